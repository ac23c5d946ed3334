// QorUiWshtNodesBays.cpp - nodes and bays of a layout curve or grid direction.
#include "QorUiWshtNodesBays.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "KyDbEntity.h"
#include "KyGeContext.h"
#include "QorDbLayoutCurve.h"
#include "QorDbLayoutGrid.h"
#include "QorGeGridUV.h"
#include "QorLayoutPlaces.h"
#include "QorPanelsApp.h"
#include "QorTextUtils.h"
#include "QorUiCellValues.h"
#include "QorUiCtrlNotification.h"

namespace {

// The three kPast texts are formats filled in by sayRefused(); the others are labels and titles.
enum QorUiWshtNodesBaysText : unsigned {
  kCurveLabel = 23609,
  kPastStart = 23273,
  kPastPrevious = 23274,
  kPastNext = 23275,
  kPositionTitle = 23608,
  kAngleTitle = 23606,
  kGridLabelTitle = 23607,
  kCurveLabelTitle = 23611,
  kBayTitle = 23612,
  kGridUTitle = 23613,
  kGridVTitle = 23614,
  kGridWTitle = 23615,
  kCurveTitle = 23616,
};

constexpr int kAddNodeIcon = 29;
constexpr int kDeleteNodeIcon = 30;
constexpr int kNodesHelpButton = 57670;

std::string nodeLabel(int node)
{
  char label[32];
  std::snprintf(label, sizeof label, "- %d -", node);
  return label;
}

/// The cell takes what the object holds, whatever its check says: the
/// table shows the drawing as it is, and a refusal box while filling would
/// only leave the previous row's value behind.
void setCellUnchecked(QorUiCellMeasure& cell, double value)
{
  // The column's own check is put back afterwards, so what the user types later is still checked.
  const int kind = cell.checkKind();
  cell.setCheckKind(0);
  cell.setValue(value);
  cell.setCheckKind(kind);
}

/// The lines of one axis of the grid the object holds; null for others.
QorGeGridUV* layoutGridOf(KyDbObject* object)
{
  if (QorDbLayoutGrid2d* grid = QorDbLayoutGrid2d::cast(object))
    return grid->gridUV();
  if (QorDbLayoutGrid3d* grid = QorDbLayoutGrid3d::cast(object))
    return grid->grid();
  return nullptr;
}

Kymo::ErrorStatus updateLayoutGridOf(KyDbObject* object)
{
  if (QorDbLayoutGrid2d* grid = QorDbLayoutGrid2d::cast(object))
    return grid->gridImp()->updateGrid();
  if (QorDbLayoutGrid3d* grid = QorDbLayoutGrid3d::cast(object))
    return grid->gridImp()->updateGrid();
  return Kymo::eInvalidInput;
}

/// The length of the curve the layout follows, start to end; the last
/// node's position when that curve is gone or no curve.
double followedLength(const QorDbLayoutCurve& layout)
{
  const QorOpenedCurve curve(layout.curveId());
  double startParam = 0.0, endParam = 0.0, length = 0.0;
  // Each call runs only if the one before it succeeded. Any failure falls through to the last
  // node's position, or to 0 when there are no nodes.
  if (curve && curve->getStartParam(startParam) == Kymo::eOk &&
      curve->getEndParam(endParam) == Kymo::eOk &&
      curve->getDistAtParam(endParam, length) == Kymo::eOk)
    return length;
  const int nodes = layout.nodeCount();
  return nodes > 0 ? layout.nodeDistanceAt(nodes - 1) : 0.0;
}

} // namespace

QorUiWshtNodesBays::QorUiWshtNodesBays(CWnd* parent, const KyDbObject* object, bool radialAllowed)
    : QorUiDlgWorksheetObject(qorPanelsApp(), kTemplate, parent,
                              {object ? object->objectId() : KyDbObjectId()})
{
  classify(object, radialAllowed);
}

QorUiWshtNodesBays::QorUiWshtNodesBays(CWnd* parent, KyDbObjectId id, bool radialAllowed)
    : QorUiDlgWorksheetObject(qorPanelsApp(), kTemplate, parent, {id})
{
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
  classify(object.get(), radialAllowed);
}

// An object of no listed type leaves kNone. mRadial can become true for a 2d grid alone, and it
// later decides whether cells and messages use angles or lengths.
void QorUiWshtNodesBays::classify(const KyDbObject* object, bool radialAllowed)
{
  if (QorDbLayoutCurve::cast(object))
    mKind = Kind::kCurve;
  else if (const QorDbLayoutGrid2d* grid = QorDbLayoutGrid2d::cast(object)) {
    mKind = Kind::kGrid2d;
    mRadial = radialAllowed && grid->shapeType() == QorImpLayoutGrid2d::kRadial;
  } else if (QorDbLayoutGrid3d::cast(object))
    mKind = Kind::kGrid3d;
}

void QorUiWshtNodesBays::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheetObject::DoDataExchange(dx);
  DDX_Control(dx, kAddButton, mAddButton);
  DDX_Control(dx, kDeleteButton, mDeleteButton);
}

// ---- loading

void QorUiWshtNodesBays::loadCurveOrU(KyDbObject* object)
{
  if (const QorDbLayoutCurve* curve = QorDbLayoutCurve::cast(object)) {
    // Without this test a further object would replace the positions of the first one.
    if (!isFirstObjectLoad())
      return;
    mPositions.clear();
    curve->getNodeDistances(mPositions);
    mExtents[kCurveOrU] = followedLength(*curve);
    mNotLoaded = false;
    return;
  }
  loadGridAxis(object, QorGeGridUV::kU);
}

void QorUiWshtNodesBays::loadV(KyDbObject* object)
{
  loadGridAxis(object, QorGeGridUV::kV);
}

void QorUiWshtNodesBays::loadW(KyDbObject* object)
{
  if (QorDbLayoutGrid3d::cast(object))
    loadGridAxis(object, QorGeGridUV::kW);
}

// All directions share mPositions, so a worksheet edits the direction it loaded last. mExtents has
// a place for each; it is written by axis number here and read by Direction in fillInserted(), so
// the two numberings must agree.
void QorUiWshtNodesBays::loadGridAxis(KyDbObject* object, int axis)
{
  const QorGeGridUV* grid = layoutGridOf(object);
  if (!grid || axis >= grid->axisCount())
    return;
  mPositions = grid->lines(axis);
  mExtents[axis] = grid->axis(axis).length;
  // Clearing this flag is what lets the appliers write; an object whose load was skipped is left
  // untouched.
  mNotLoaded = false;
}

// ---- applying

Kymo::ErrorStatus QorUiWshtNodesBays::applyCurveOrU(KyDbObject* object)
{
  if (QorDbLayoutCurve::cast(object))
    return applyCurve(object);
  return applyGridAxis(object, QorGeGridUV::kU);
}

Kymo::ErrorStatus QorUiWshtNodesBays::applyV(KyDbObject* object)
{
  return applyGridAxis(object, QorGeGridUV::kV);
}

Kymo::ErrorStatus QorUiWshtNodesBays::applyW(KyDbObject* object)
{
  return applyGridAxis(object, QorGeGridUV::kW);
}

// Existing nodes are moved by index, the surplus is removed and missing ones are added. With nodes
// at 0, 10, 20, 30 and wanted 0, 12, nodes 0 and 1 are set to 0 and 12, then nodes 3 and 2 are
// removed. An error returns at once and leaves the earlier changes in place.
Kymo::ErrorStatus QorUiWshtNodesBays::applyCurve(KyDbObject* object)
{
  QorDbLayoutCurve* curve = QorDbLayoutCurve::cast(object);
  if (mNotLoaded || !curve)
    return Kymo::eOk;
  if (auto es = curve->setLayoutMode(QorLayoutMode::eManual); es != Kymo::eOk)
    return es;
  std::vector<double> present;
  curve->getNodeDistances(present);
  // An empty list means no positions to impose, so the present ones are written back and no node
  // is lost.
  const std::vector<double> wanted = mPositions.empty() ? present : mPositions;
  const int n = static_cast<int>(wanted.size());
  // Removal below runs from the end, since taking out a node would shift the indexes of those
  // after it.
  const int m = static_cast<int>(present.size());
  // Node by node, not by value: a node moved onto the place of a later one
  // must not take that one along when its turn comes.
  for (int i = 0; i < std::min(n, m); ++i)
    if (auto es = curve->nodeAt(i)->setDistance(wanted[i]); es != Kymo::eOk)
      return es;
  for (int i = m - 1; i >= n; --i)
    if (auto es = curve->removeNodeAt(i); es != Kymo::eOk)
      return es;
  for (int i = m; i < n; ++i)
    if (auto es = curve->addNode(wanted[i]); es != Kymo::eOk)
      return es;
  // The first wanted position is also the curve's start offset, so the two are kept equal.
  if (n > 0)
    curve->setStartOffset(wanted.front());
  const Kymo::ErrorStatus es = curve->updateNodes();
  // The positions are read back even when the update fails, so the worksheet holds what the curve
  // now has, not what was asked for.
  mPositions.clear();
  curve->getNodeDistances(mPositions);
  return es;
}

Kymo::ErrorStatus QorUiWshtNodesBays::applyGridAxis(KyDbObject* object, int axis)
{
  QorGeGridUV* grid = layoutGridOf(object);
  // Applying before a load, or along an axis the grid lacks, counts as success and changes
  // nothing.
  if (mNotLoaded || !grid || axis >= grid->axisCount())
    return Kymo::eOk;
  if (auto es = grid->setLayoutType(axis, 0); es != Kymo::eOk)
    return es;
  const std::vector<double> present = grid->lines(axis);
  const std::vector<double> wanted = mPositions.empty() ? present : mPositions;
  const std::size_t n = wanted.size();
  const std::size_t m = present.size();
  // The surplus lines go before any line moves, so that none of them can be
  // taken for a line that moved onto its place; the grid keeps two at least.
  for (std::size_t i = m; i-- > n;)
    grid->removeLine(axis, present[i]);
  // Only the lines present on both sides are moved, all in one call with old and new places paired
  // by index. Lines still missing are added after that.
  const std::size_t moved = std::min(n, m);
  if (auto es = grid->moveLines(axis, {present.begin(), present.begin() + moved},
                                {wanted.begin(), wanted.begin() + moved});
      es != Kymo::eOk)
    return es;
  for (std::size_t i = m; i < n; ++i)
    if (auto es = grid->addLine(axis, wanted[i]); es != Kymo::eOk)
      return es;
  const Kymo::ErrorStatus es = updateLayoutGridOf(object);
  // The lines are read back because the grid may keep more of them than were wanted.
  mPositions = grid->lines(axis);
  return es;
}

// ---- the window

BOOL QorUiWshtNodesBays::initCurveOrU()
{
  return initDirection(kCurveOrU, isCurve() ? kCurveTitle : kGridUTitle);
}

BOOL QorUiWshtNodesBays::initV()
{
  return initDirection(kV, kGridVTitle);
}

BOOL QorUiWshtNodesBays::initW()
{
  return initDirection(kW, kGridWTitle);
}

BOOL QorUiWshtNodesBays::initDirection(int direction, unsigned title)
{
  // The direction chooses the extent that fillInserted() gives a first node. A worksheet that
  // calls initCommon() directly keeps kCurveOrU.
  mDirection = direction;
  const BOOL result = initCommon();
  SetWindowText(qorPanelsText(title).c_str());
  return result;
}

BOOL QorUiWshtNodesBays::initCommon()
{
  const BOOL result = QorUiDlgWorksheetObject::OnInitDialog();
  mAddButton.setCommonIcon(kAddNodeIcon, true);
  mDeleteButton.setCommonIcon(kDeleteNodeIcon, true);
  getToolTip()->addTool(&mAddButton);
  getToolTip()->addTool(&mDeleteButton);
  std::unique_ptr<QorUiCellMeasure> position, bay;
  // Each kind of cell takes the check of its own kind.
  int check = kDistPositive;
  if (mRadial) {
    position = std::make_unique<QorUiCellAngle>();
    bay = std::make_unique<QorUiCellAngle>();
    check = kAngleNotZero;
  } else {
    position = std::make_unique<QorUiCellDist>();
    bay = std::make_unique<QorUiCellDist>();
  }
  position->setCheckKind(check);
  bay->setCheckKind(check);
  // Refusals name the value by its column.
  position->setTitle(qorPanelsText(mRadial ? kAngleTitle : kPositionTitle));
  bay->setTitle(qorPanelsText(kBayTitle));
  // Plain pointers are taken before the cells are moved into the table. They serve as column keys
  // for cellOf() and columnIndexOf() and hold only as long as the table keeps those cells.
  mPosition = position.get();
  mBay = bay.get();
  mList.setTheme(GetTheme());
  mTable.addColumn(std::move(position));
  mTable.addColumn(std::move(bay));
  mList.setTable(&mTable);
  mList.SubclassDlgItem(kList, this);
  if (isCurve()) {
    mList.addColumn(0, qorPanelsText(kCurveLabelTitle), nullptr, 0.2);
    SetDlgItemText(kTitleLabel, qorPanelsText(kCurveLabel).c_str());
  } else {
    mList.addColumn(0, qorPanelsText(kGridLabelTitle), nullptr, 0.2);
  }
  // The shares of the three columns, 0.2, 0.4 and 0.4, add up to the whole width. The numbers 0, 1
  // and 2 follow the table, where the label comes before the two added columns.
  mList.addColumn(1, mPosition->title(), mPosition, 0.4);
  mList.addColumn(2, mBay->title(), mBay, 0.4);
  // Labels are numbered by nodeLabel() and are not for typing.
  mTable.setColumnDisabled(0, true);
  mList.setAllowDetail(false);
  mList.EnableWindow(TRUE);
  // The rows come from mPositions, so the positions must be loaded by now and both columns must
  // exist.
  fill();
  SetControlProperty(kTitleLabel, NUUI_SIZE_X);
  SetControlProperty(kList, NUUI_SIZE_X | NUUI_SIZE_Y);
  SetControlProperty(kAddButton, NUUI_MOVE_X);
  SetControlProperty(kDeleteButton, NUUI_MOVE_X);
  SetControlProperty(kStatusLabel, NUUI_SIZE_X | NUUI_MOVE_Y);
  for (const int button : {IDOK, IDCANCEL, kNodesHelpButton})
    SetControlProperty(button, NUUI_MOVE_X | NUUI_MOVE_Y);
  return result;
}

void QorUiWshtNodesBays::fill()
{
  mTable.removeAllRows();
  // Position 0 is the start and gets no row. Positions 0, 10, 25 give row "- 1 -" with 10 and bay
  // 10, and row "- 2 -" with 25 and bay 15; a single position gives no rows.
  for (std::size_t i = 1; i < mPositions.size(); ++i) {
    // The column cells are set before insertRow(), as the new row takes its values from them.
    setCellUnchecked(*mPosition, mPositions[i]);
    setCellUnchecked(*mBay, mPositions[i] - mPositions[i - 1]);
    mTable.insertRow(mTable.rowCount(), nodeLabel(static_cast<int>(i)));
  }
  mList.refresh();
}

void QorUiWshtNodesBays::OnOK()
{
  // The start has no row, so it is saved before the list is cleared. It is put back if there was
  // one or if rows exist: rows 10 and 25 added to an empty list give 0, 10, 25. With neither, the
  // list stays empty and the appliers keep the present positions.
  const bool keepStart = !mPositions.empty() || mTable.rowCount() > 0;
  const double first = start();
  mPositions.clear();
  if (keepStart)
    mPositions.push_back(first);
  for (int row = 0; row < mTable.rowCount(); ++row)
    mPositions.push_back(valueOf(row, mPosition));
  QorUiDlgWorksheetObject::OnOK();
}

BOOL QorUiWshtNodesBays::OnCommand(WPARAM wParam, LPARAM lParam)
{
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kAddButton) {
    addNode();
    return TRUE;
  }
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kDeleteButton) {
    deleteNodes();
    return TRUE;
  }
  return QorUiDlgWorksheetObject::OnCommand(wParam, lParam);
}

LRESULT QorUiWshtNodesBays::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // The list's notifications are tried first, and one that was handled doesn't reach the base
  // class.
  if (onReportListNotification(message, wParam, lParam))
    return TRUE;
  return QorUiDlgWorksheetObject::WindowProc(message, wParam, lParam);
}

void QorUiWshtNodesBays::addNode()
{
  // The new item carries no values; fillInserted() writes them when the list reports the
  // insertion.
  mList.insertItem({});
  mList.SetFocus();
}

void QorUiWshtNodesBays::deleteNodes()
{
  mList.deleteSelectedItems();
}

// ---- the report list's notifications

bool QorUiWshtNodesBays::onReportListNotification(UINT message, WPARAM wParam, LPARAM lParam)
{
  QorUiCtrlNotification notice(0, nullptr);
  // The window test comes before the comparison, as a null control would otherwise match a list
  // that has no window yet.
  if (!QorUiCtrlNotification::fromMessage(message, wParam, lParam, notice) ||
      !mList.GetSafeHwnd() || notice.control() != mList.m_hWnd)
    return false;
  switch (notice.code()) {
  case QorUiCtrlNotification::kChanged:
    // The edited cell already holds the typed value here, so recalculate() either carries it to
    // its neighbours or takes it back.
    recalculate(mTable.currentRow(), mList.currentColumn());
    mList.refresh();
    return true;
  case QorUiCtrlNotification::kCurrentCellMoved:
    // A refusal concerns the cell just edited, so it is cleared when the user moves on.
    SetDlgItemText(kStatusLabel, "");
    return true;
  case QorUiCtrlNotification::kItemInserted:
    fillInserted();
    return true;
  case QorUiCtrlNotification::kItemsDeleted:
    return true;
  default:
    return false;
  }
}

QorUiCellMeasure* QorUiWshtNodesBays::cellOf(int row, const QorUiCellMeasure* column) const
{
  // The cast gives null for a cell that holds no measure, which valueOf() turns into 0.
  return dynamic_cast<QorUiCellMeasure*>(mTable.cellAt(row, mTable.columnIndexOf(column)));
}

double QorUiWshtNodesBays::valueOf(int row, const QorUiCellMeasure* column) const
{
  const QorUiCellMeasure* cell = cellOf(row, column);
  return cell ? cell->value() : 0.0;
}

// Keeps each bay equal to its position less the one before, and moves no node but the edited one.
// With start 0 and rows 10, 25, 40, typing a bay of 20 in the second row puts it at 30 and cuts
// the third bay to 10. Typing position 45 there is refused, since the next node stands at 40.
void QorUiWshtNodesBays::recalculate(int row, int tableColumn)
{
  const int rows = mTable.rowCount();
  if (row < 0 || row >= rows)
    return;
  const bool positionEdited = tableColumn == mTable.columnIndexOf(mPosition);
  if (!positionEdited && tableColumn != mTable.columnIndexOf(mBay))
    return;
  // p is the node before, or the start for the first row; t and b are the row's cells, one of them
  // just typed and the other still old.
  const double p = row == 0 ? start() : valueOf(row - 1, mPosition);
  const double t = valueOf(row, mPosition);
  const double b = valueOf(row, mBay);
  const bool last = row == rows - 1;
  // The last node has no neighbour after it, so no bound worth the name.
  const double u = last ? t + b + 1 : valueOf(row + 1, mPosition);
  const double wanted = positionEdited ? t : p + b;
  // Both bounds are strict, so a node can't land on its neighbour and no accepted bay is zero.
  if (p < wanted && wanted < u) {
    if (!positionEdited)
      setCellUnchecked(*cellOf(row, mPosition), wanted);
    else
      setCellUnchecked(*cellOf(row, mBay), wanted - p);
    if (!last)
      setCellUnchecked(*cellOf(row + 1, mBay), valueOf(row + 1, mPosition) - wanted);
    return;
  }
  // The typed value is already in its cell, but the other cell still has the old one, and the old
  // value follows from that. In the example above, position 45 goes back to 10 + 15 = 25.
  if (positionEdited)
    setCellUnchecked(*cellOf(row, mPosition), p + b);
  else
    setCellUnchecked(*cellOf(row, mBay), t - p);
  sayRefused(wanted, p, u);
}

void QorUiWshtNodesBays::sayRefused(double refused, double previous, double upper)
{
  unsigned id = kPastNext;
  double bound = upper;
  // A value at or below the node before is measured against that node; any other refusal is
  // against the next one.
  if (refused <= previous) {
    // The start has no row of its own, so it gets its own message. Positions are compared within
    // the point tolerance and not bit by bit.
    const bool atStart = std::abs(previous - start()) <= KyGeContext::gTol.equalPoint();
    id = atStart ? kPastStart : kPastPrevious;
    bound = previous;
  }
  char text[512];
  // The text found is itself the format and must take two strings, the refused value first and the
  // bound second. Longer results are cut to fit the buffer.
  std::snprintf(text, sizeof text, qorPanelsText(id).c_str(), lengthText(refused).c_str(),
                lengthText(bound).c_str());
  SetDlgItemText(kStatusLabel, text);
}

std::string QorUiWshtNodesBays::lengthText(double value) const
{
  std::string text;
  return mRadial ? qorFormatAngle(value, text) : qorFormatLength(value, text);
}

void QorUiWshtNodesBays::fillInserted()
{
  // The new row is taken to be the last one.
  const int row = mTable.rowCount() - 1;
  if (row < 0)
    return;
  double position = 0.0, bay = 0.0;
  if (row > 0) {
    // A later node repeats the bay before it: after a row at 25 with bay 15, the new one stands at
    // 40 with bay 15.
    position = valueOf(row - 1, mPosition);
    bay = valueOf(row - 1, mBay);
  } else {
    // A first node spans the direction from its start.
    position = start();
    bay = mExtents[mDirection] - position;
  }
  if (QorUiCellMeasure* cell = cellOf(row, mPosition))
    setCellUnchecked(*cell, position + bay);
  if (QorUiCellMeasure* cell = cellOf(row, mBay))
    setCellUnchecked(*cell, bay);
  // Rows count from 0 and labels from 1, as in fill(), because node 0 is the start.
  mTable.setRowLabel(row, nodeLabel(row + 1));
  mList.refresh();
}
