// QorUiDlgRoofEditEdge.cpp - the edit-edges dialog of roofs, its lists and
// the command that picks the edges it opens on.
#include "QorUiDlgRoofEditEdge.h"

#include <algorithm>
#include <cstdio>

#include "EdifexApp.h"
#include "KyDbHostApplicationServices.h"
#include "KyGeContext.h"
#include "QorDbAccessUtils.h"
#include "QorDbRoof.h"
#include "QorPromptMessage.h"
#include "QorUiCtrlNotification.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"

namespace {

enum RoofEditEdgeText : unsigned {
  kRoofEditEdgePick = 4144,
  kRoofEditEdgeRefused = 6214,
};

constexpr int kRoofEditEdgeLabels[] = {2319, 2320};
constexpr int kRoofEditEdgeHint = 1136;
constexpr int kRoofEditEdgeHelp = 57670;

/// The edge columns a header click derives, by the edges list's column.
constexpr int roofEditEdgeModeOfColumn(int column)
{
  // Slope has no column here. It becomes the derived value when the header of the current mode is
  // clicked a second time, as onEdgeColumn does. For a column outside 1 to 3 the answer is -1,
  // which no EdgeMode value uses.
  switch (column) {
  case 1:
    return QorUiDlgRoofEditEdge::kPlateGreyed;
  case 2:
    return QorUiDlgRoofEditEdge::kOverhangDerived;
  case 3:
    return QorUiDlgRoofEditEdge::kRiseDerived;
  default:
    return -1;
  }
}

std::string roofEditEdgeLabel(int row)
{
  // Labels count table rows from 0 and say nothing of the edge's own number: with edges 4 and 7
  // loaded, the rows read 0 and 1.
  char text[16];
  std::snprintf(text, sizeof text, "%d", row);
  return text;
}

void roofEditEdgeMark(QorUiCellBase& cell, bool on)
{
  // A derived value is both locked and disabled. Both flags follow `on`, so a cell that was
  // derived under the last mode is freed when the mode changes.
  cell.setLocked(on);
  cell.setDisabled(on);
}

/// Highlights the roof's edges of those numbers, or takes the highlight off.
void roofEditEdgeHighlight(KyDbObjectId roofId, const std::vector<int>& indexes, bool on)
{
  // The command calls this before a first roof is known and again with nothing picked, so a null
  // id or an empty list has to pass quietly.
  if (roofId.isNull() || indexes.empty())
    return;
  KyDbOpenGuard<QorDbRoof> roof(roofId, KyDbOpenMode::eForRead);
  if (!roof)
    return;
  if (on)
    roof->highlightEdges(indexes);
  else
    roof->unhighlightEdges(indexes);
}

} // namespace

// ---- the two lists

QorRoofEdgeLists::QorRoofEdgeLists(KyDbDatabase* database) : edgeCell(database)
{
  // The tables and cells are members that exist by the time this body runs. Each list is joined to
  // its own table through one cell, which holds a single row at a time; that is why the methods
  // below bracket their work with loadRow and storeRow.
  edgeCell.setupList(edgesList, edgesTable);
  faceCell.setupList(facesList, facesTable);
}

void QorRoofEdgeLists::load(const QorRoofEdges& edges, const std::vector<int>* picked)
{
  // The row count is fixed before filling. Rows follow the roof's order, not that of the picks:
  // picked 5, 2 gives edge 2 in row 0 and edge 5 in row 1. A number picked twice still counts
  // twice here, which leaves an empty row at the end.
  edgesTable.setRowCount(picked ? static_cast<int>(picked->size()) : edges.count());
  int row = 0;
  for (const QorRoofEdge& edge : edges.edges()) {
    if (picked && std::find(picked->begin(), picked->end(), edge.index()) == picked->end())
      continue;
    // Keeps the writing inside the table should more edges match than numbers were picked.
    if (row >= edgesTable.rowCount())
      break;
    edgesTable.loadRow(row);
    edgeCell.loadFromEdge(&edge);
    edgesTable.storeRow(row);
    edgesTable.setRowLabel(row, roofEditEdgeLabel(row));
    ++row;
  }
}

Kymo::ErrorStatus QorRoofEdgeLists::apply(QorRoofEdges& edges)
{
  Kymo::ErrorStatus refused = Kymo::eOk;
  for (int row = 0; row < edgesTable.rowCount(); ++row) {
    edgesTable.loadRow(row);
    // Rows are matched by edge number, since a table loaded from picks holds a subset and its row
    // 0 may be the roof's fifth edge.
    const int index = edgeCell.edgeIndex.value();
    for (int i = 0; i < edges.count(); ++i)
      if (edges.at(i)->index() == index) {
        // A refusal doesn't stop the loop: later rows are still applied, and the first error is
        // the one kept for the caller.
        if (const Kymo::ErrorStatus es = edgeCell.applyToEdge(edges.at(i));
            es != Kymo::eOk && refused == Kymo::eOk)
          refused = es;
        break;
      }
  }
  return refused;
}

void QorRoofEdgeLists::showEdgeFaces()
{
  const int current = edgesTable.currentRow();
  if (current >= 0 && current < edgesTable.rowCount()) {
    edgesTable.loadRow(current);
    edgeCell.fillFaceTable(facesTable, faceCell);
  } else {
    // Without a current edge the faces of the edge shown before must not stay behind.
    facesTable.setRowCount(0);
  }
}

void QorRoofEdgeLists::commitFaces()
{
  const int current = edgesTable.currentRow();
  if (current < 0 || current >= edgesTable.rowCount())
    return;
  // The edge's row goes into the cell first, because storeRow writes the whole cell back. Without
  // this load the row would take the values of whichever edge the shared cell held last.
  edgesTable.loadRow(current);
  edgeCell.loadFacesFromTable(facesTable, faceCell);
  edgesTable.storeRow(current);
}

// ---- the dialog

BEGIN_MESSAGE_MAP(QorUiDlgRoofEditEdge, QorUiDlgWorksheet)
ON_NOTIFY(LVN_COLUMNCLICK, QorRoofEdgeLists::kEdgesList, onEdgeColumnClick)
ON_NOTIFY(LVN_COLUMNCLICK, QorRoofEdgeLists::kFacesList, onFaceColumnClick)
END_MESSAGE_MAP()

QorUiDlgRoofEditEdge::QorUiDlgRoofEditEdge(KyDbObjectId roofId, std::vector<int> edgeIndices,
                                           CWnd* parent)
    : QorUiDlgWorksheet(qorEdifexApp(), kTemplate, parent),
      mLists(hostApplicationServices()->workingDatabase()), mRoofId(roofId),
      mEdgeIndices(std::move(edgeIndices))
{
  // The tables are filled before there is a window, so the rows can be read and changed through
  // lists() without showing the dialog. OnInitDialog later attaches the list controls to these
  // tables.
  loadEdges();
}

INT_PTR QorUiDlgRoofEditEdge::DoModal()
{
  const INT_PTR result = QorUiDlgWorksheet::DoModal();
  // The rows live in members, not in the controls, so they can still be read once the window has
  // closed.
  if (result == IDOK)
    applyToRoof();
  return result;
}

BOOL QorUiDlgRoofEditEdge::OnInitDialog()
{
  QorUiDlgWorksheet::OnInitDialog();
  // The list objects need their windows before the theme and refresh calls below can reach them.
  mLists.edgesList.SubclassDlgItem(QorRoofEdgeLists::kEdgesList, this);
  mLists.facesList.SubclassDlgItem(QorRoofEdgeLists::kFacesList, this);
  SetControlProperty(kRoofEditEdgeLabels[0], NUUI_SIZE_X | NUUI_SIZE_Y);
  SetControlProperty(QorRoofEdgeLists::kEdgesList, NUUI_SIZE_X | NUUI_SIZE_Y);
  SetControlProperty(kRoofEditEdgeLabels[1], NUUI_SIZE_X | NUUI_MOVE_Y);
  SetControlProperty(QorRoofEdgeLists::kFacesList, NUUI_SIZE_X | NUUI_MOVE_Y);
  SetControlProperty(kRoofEditEdgeHint, NUUI_MOVE_Y);
  for (int id : {IDOK, IDCANCEL, kRoofEditEdgeHelp})
    SetControlProperty(id, NUUI_MOVE_X | NUUI_MOVE_Y);
  // The current row is set before showEdgeFaces, which reads it to decide whose faces to list;
  // updateFaceRows then marks the rows that it put there.
  mLists.edgesTable.setCurrentRow(0);
  mLists.facesTable.setCurrentRow(0);
  mLists.edgesList.setTheme(GetTheme());
  mLists.facesList.setTheme(GetTheme());
  mLists.showEdgeFaces();
  updateFaceRows();
  mLists.edgesList.refresh();
  mLists.facesList.refresh();
  return TRUE;
}

LRESULT QorUiDlgRoofEditEdge::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  QorUiCtrlNotification notice(0, nullptr);
  // Cell notices that onCellNotify knows end here with 1. Other messages, and notices with codes
  // it doesn't handle, go on to the worksheet.
  if (QorUiCtrlNotification::fromMessage(message, wParam, lParam, notice) &&
      onCellNotify(notice.control(), notice.code()))
    return 1;
  return QorUiDlgWorksheet::WindowProc(message, wParam, lParam);
}

bool QorUiDlgRoofEditEdge::onCellNotify(HWND list, int code)
{
  const bool faces = list == mLists.facesList.m_hWnd;
  const bool edges = list == mLists.edgesList.m_hWnd;
  switch (code) {
  case QorUiCtrlNotification::kChanged:
    if (faces) {
      // The typed value's partner first, so that the edge takes both.
      updateFaceRows();
      // The faces are committed before the edges are recalculated, as recalcEdgeRows works from
      // the stored edge rows and would otherwise miss the value just typed.
      mLists.commitFaces();
      recalcEdgeRows();
      updateFaceRows();
      mLists.edgesList.refresh();
      mLists.facesList.refresh();
    } else if (edges) {
      mLists.showEdgeFaces();
      updateFaceRows();
      mLists.facesList.refresh();
    }
    return true;
  case QorUiCtrlNotification::kCurrentCellMoved:
    if (edges) {
      mLists.showEdgeFaces();
      updateFaceRows();
      mLists.facesList.refresh();
    }
    return true;
  case QorUiCtrlNotification::kItemInserted:
  case QorUiCtrlNotification::kItemsDeleted:
    if (faces)
      updateFaceRows();
    return true;
  default:
    return false;
  }
}

void QorUiDlgRoofEditEdge::loadEdges()
{
  KyDbOpenGuard<QorDbRoof> roof(mRoofId, KyDbOpenMode::eForRead);
  QorRoofEdges edges;
  if (!roof || !roof->getEdges(edges))
    return;
  // The edges have been read into a local set, so the roof needn't stay open while the tables are
  // built.
  roof.close();
  mLists.load(edges, &mEdgeIndices);
  recalcEdgeRows();
  mLists.showEdgeFaces();
  updateFaceRows();
}

void QorUiDlgRoofEditEdge::applyToRoof()
{
  // The edges are read afresh and the rows laid over them, so edges that weren't picked go back
  // into setEdges as the roof has them now.
  KyDbOpenGuard<QorDbRoof> roof(mRoofId, KyDbOpenMode::eForWrite);
  QorRoofEdges edges;
  if (!roof || !roof->getEdges(edges))
    return;
  const Kymo::ErrorStatus refused = mLists.apply(edges);
  // The set is written even after a row was refused, so the accepted rows still reach the roof.
  // Either failure gives the same single message.
  const Kymo::ErrorStatus set = roof->setEdges(edges);
  if (refused != Kymo::eOk || set != Kymo::eOk)
    qorPrintMessage(qorEdifexAppName(), kRoofEditEdgeRefused);
}

void QorUiDlgRoofEditEdge::recalcEdgeRows()
{
  QorUiCellRoofEdge& cell = mLists.edgeCell;
  QorUiCellTable& table = mLists.edgesTable;
  for (int i = 0; i < table.rowCount(); ++i) {
    table.loadRow(i);
    cell.recalc(mEdgeMode);
    // The marks are set while the row is in the cell, so that storeRow keeps them with it. Each of
    // the four modes marks exactly one of these cells and frees the other three.
    roofEditEdgeMark(cell.plateHeight, mEdgeMode == kPlateGreyed);
    roofEditEdgeMark(cell.slope, mEdgeMode == kSlopeDerived);
    roofEditEdgeMark(cell.overhang, mEdgeMode == kOverhangDerived);
    roofEditEdgeMark(cell.overhangRise, mEdgeMode == kRiseDerived);
    table.storeRow(i);
    table.setRowLabel(i, roofEditEdgeLabel(i));
  }
}

void QorUiDlgRoofEditEdge::updateFaceRows()
{
  QorUiCellRoofFace& cell = mLists.faceCell;
  QorUiCellTable& table = mLists.facesTable;
  const int current = mLists.edgesTable.currentRow();
  if (current >= 0 && current < mLists.edgesTable.rowCount()) {
    for (int i = 0; i < table.rowCount(); ++i) {
      table.loadRow(i);
      // Row 0 is the lower face, whose height is the edge's plate height; that has its own cell in
      // the edges list.
      cell.height.setDisabled(i == 0);
      // While the edge's slope is derived, neither slope nor rise can be typed for a face.
      // Otherwise mFaceMode locks one of the two and leaves its partner open.
      roofEditEdgeMark(cell.slope,
                       mFaceMode == QorUiCellRoofFace::kDeriveSlope || mEdgeMode == kSlopeDerived);
      roofEditEdgeMark(cell.rise,
                       mFaceMode == QorUiCellRoofFace::kDeriveRise || mEdgeMode == kSlopeDerived);
      cell.run.setLocked(true);
      // The unlocked partner is the source, so the pair agrees before the row is stored.
      if (mFaceMode == QorUiCellRoofFace::kDeriveSlope)
        cell.slopeFromRise();
      else
        cell.riseFromSlope();
      table.storeRow(i);
      table.setRowLabel(i, roofEditEdgeLabel(i));
    }
    // An edge holds at most two faces: a third row would be dropped unsaid.
    mLists.facesList.setAllowInsert(table.rowCount() < QorRoofEdge::kMaxFaces);
    // The last face can't be deleted: an edge keeps at least one.
    mLists.facesList.setAllowDelete(table.rowCount() > 1);
  } else {
    mLists.facesList.setAllowInsert(false);
    mLists.facesList.setAllowDelete(false);
  }
  if (table.currentRow() > table.rowCount() + 1)
    table.setCurrentRow(0);
}

void QorUiDlgRoofEditEdge::onEdgeColumn(int column)
{
  // A second click on the same header goes back to a derived slope. From the initial kRiseDerived
  // (2), column 3 gives kSlopeDerived (0), and column 3 again gives 2; column 2 would give
  // kOverhangDerived (1) from either.
  const int mode = roofEditEdgeModeOfColumn(column);
  if (mode < 0)
    MessageBeep(0);
  else
    mEdgeMode = mEdgeMode == mode ? kSlopeDerived : mode;
  afterModeChange();
}

void QorUiDlgRoofEditEdge::onFaceColumn(int column)
{
  constexpr int kSlopeColumn = 2, kRiseColumn = 3;
  if (column != kSlopeColumn && column != kRiseColumn) {
    MessageBeep(0);
  } else if (mEdgeMode == kSlopeDerived) {
    // The face slope is the edge's: typing it makes the overhang the derived value.
    mEdgeMode = kOverhangDerived;
    // The clicked column becomes the one to type in: a click on slope derives the rise, and a
    // click on rise derives the slope. In the branch below, a click on either column just swaps
    // the two.
    mFaceMode =
        column == kSlopeColumn ? QorUiCellRoofFace::kDeriveRise : QorUiCellRoofFace::kDeriveSlope;
  } else {
    mFaceMode = mFaceMode == QorUiCellRoofFace::kDeriveSlope ? QorUiCellRoofFace::kDeriveRise
                                                             : QorUiCellRoofFace::kDeriveSlope;
  }
  afterModeChange();
}

void QorUiDlgRoofEditEdge::afterModeChange()
{
  recalcEdgeRows();
  updateFaceRows();
  // The modes can also change through onEdgeColumn and onFaceColumn while no window exists; the
  // tables are then updated and there is nothing to redraw.
  if (mLists.facesList.m_hWnd)
    mLists.facesList.refresh();
  if (mLists.edgesList.m_hWnd)
    mLists.edgesList.refresh();
}

void QorUiDlgRoofEditEdge::onEdgeColumnClick(NMHDR* header, LRESULT* result)
{
  onEdgeColumn(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
  *result = 0;
}

void QorUiDlgRoofEditEdge::onFaceColumnClick(NMHDR* header, LRESULT* result)
{
  onFaceColumn(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
  *result = 0;
}

// ---- the command

int qorRoofEdgeIndexAtPoint(KyDbObjectId roofId, const KyGePoint3d& point)
{
  KyDbOpenGuard<QorDbRoof> roof(roofId, KyDbOpenMode::eForRead);
  if (!roof)
    return 0;
  const double tol = KyGeContext::gTol.equalPoint();
  // A direct hit wins over the eaves search below, even if another edge's overhang also covers the
  // point.
  if (QorRoofEdge edge; roof->getEdgeAtPoint(edge, point, tol))
    return edge.index();
  // The plan shows the eaves, out by the overhang: a pick there is on its
  // edge too, the nearest when two are that close.
  const KyGePoint2d plan(point.x, point.y);
  int nearest = 0;
  double nearestDistance = 0.0;
  for (const QorRoofEdge& edge : roof->data().edges.edges())
    if (const double d = edge.distanceTo(plan);
        d <= edge.overhang() + tol && (nearest == 0 || d < nearestDistance))
      nearest = edge.index(), nearestDistance = d;
  return nearest;
}

void qorRoofEditEdgesCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  QorUiPrEntity prompt(qorEdifexText(kRoofEditEdgePick).c_str(), "");
  prompt.addClass(QorDbRoof::desc(), 0);
  prompt.setAllowNone(1);
  KyDbObjectId roofId;
  std::vector<int> picked;
  int status = prompt.acquire();
  for (; status == kQorPromptValue; status = prompt.acquire()) {
    // On the first pick roofId is still null, so this branch also sets the roof.
    if (prompt.objectId() != roofId) {
      // Edges are picked on one roof: another roof starts over.
      roofEditEdgeHighlight(roofId, picked, false);
      picked.clear();
      roofId = prompt.objectId();
    }
    const int index = qorRoofEdgeIndexAtPoint(roofId, prompt.pickPoint());
    // A pick that hits no edge, or one already chosen, is passed over and the prompt goes on.
    if (index <= 0 || std::find(picked.begin(), picked.end(), index) != picked.end())
      continue;
    roofEditEdgeHighlight(roofId, picked, false);
    picked.push_back(index);
    roofEditEdgeHighlight(roofId, picked, true);
  }
  // The highlight comes off before either way out, so no edge stays lit after a cancel or behind
  // the dialog.
  roofEditEdgeHighlight(roofId, picked, false);
  // A failed prompt drops the edges picked so far; another ending, such as Enter, opens the dialog
  // if there are any.
  if (status == kQorPromptFailed || picked.empty())
    return;
  QorUiDlgRoofEditEdge dialog(roofId, picked);
  dialog.DoModal();
}
