// QorUiWallStyleCompGridView.cpp - the component grid: its columns, rows and
// values, and its answers to the grid's editing notifications.
#include "QorUiWallStyleCompGridView.h"

#include <cstdlib>
#include <utility>

#include "EdifexApp.h"
#include "KyAfxCollections.h"
#include "KyDbUnits.h"
#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "KyWinUser.h"
#include "QorDbWallStyle.h"
#include "QorEditBoxDist.h"
#include "QorInstanceBasedValueText.h"
#include "QorUiDocWallStyleCompBase.h"
#include "QorUiInstBasedValCal.h"

// Shows the components of the document's current style in a child grid and turns what the user
// does there into calls on the document. Data comes in through OnUpdate, which picks a full
// rebuild, a refill of the rows or a refresh of the values by the hint. It goes out through
// OnNotify, where a committed cell, a click, a drag or a key becomes a document call. A row's
// index is its component's index, so the row count must match the style before edits are sent. The
// refresh methods close the style before going on to code that opens it again or calls the
// document.
IMPLEMENT_DYNCREATE(QorUiWallStyleCompGridView, CView)

namespace {

using Doc = QorUiDocWallStyleCompBase;
using Grid = QorUiGroupedListCtrl;

constexpr DWORD kGridStyle = WS_CHILD | WS_VISIBLE | 0xD086;
constexpr DWORD kTitlesAtBottom = 0x20;
constexpr COLORREF kBandColor = RGB(190, 231, 214);
constexpr unsigned kGridName = 3811;
constexpr int kWantsNoEdit = 1;
// Modifier bits of a key notification's high word.
constexpr int kAlt = 1, kCtrl = 2;

/// The reference codes in the order the choice list offers them.
constexpr int kChoiceOrder[] = {
    QorWallModifierElevation::kWallTop, QorWallModifierElevation::kBaseHeight,
    QorWallModifierElevation::kBaseline, QorWallModifierElevation::kWallBottom};
// Indexed by the reference code itself, not by the place in kChoiceOrder.
constexpr unsigned kReferenceTexts[] = {6723, 6722, 6725, 6724};

/// How each value column is made: title, editor kind, its box's label and
/// check kind, and the header it stands under (0 for none).
struct GridColumn {
  // Serves both as the slot in mColumns and as the column's key, which commitValue switches on.
  int index;
  unsigned title;
  // A negative kind makes a header group instead of a value column.
  int kind;
  // Non-zero picks addLabelledColumn and names the label's text; zero picks addColumn.
  unsigned label;
  int checkKind;
  // 0 is also kRowTitle, so column(0) hands over the grid's title node as the parent of a column
  // without a header.
  int header;
};
// A header must stand before the columns that name it: buildColumns walks the table in order and
// takes the parent from mColumns, where a header not yet made is still null.
constexpr GridColumn kValueColumns[] = {
    {QorUiWallStyleCompGridView::kName, 3812, Grid::kTextEditor, 0, 0, 0},
    {QorUiWallStyleCompGridView::kPriority, 3813, Grid::kNumberEditor, 3813, 1, 0},
    {QorUiWallStyleCompGridView::kWidth, 3814, Grid::kDropDownEditor, 0, 0, 0},
    {QorUiWallStyleCompGridView::kEdgeOffset, 3810, Grid::kDropDownEditor, 0, 0, 0},
    {QorUiWallStyleCompGridView::kBottomHeader, 3663, -1, 0, 0, 0},
    {QorUiWallStyleCompGridView::kBottomOffset, 5893, Grid::kDistanceEditor, 5893, 0,
     QorUiWallStyleCompGridView::kBottomHeader},
    {QorUiWallStyleCompGridView::kBottomReference, 4296, Grid::kChoiceEditor, 0, 0,
     QorUiWallStyleCompGridView::kBottomHeader},
    {QorUiWallStyleCompGridView::kTopHeader, 7208, -1, 0, 0, 0},
    {QorUiWallStyleCompGridView::kTopOffset, 5893, Grid::kDistanceEditor, 5893, 0,
     QorUiWallStyleCompGridView::kTopHeader},
    {QorUiWallStyleCompGridView::kTopReference, 4296, Grid::kChoiceEditor, 0, 0,
     QorUiWallStyleCompGridView::kTopHeader},
};

std::string gridText(const CLgcData* value)
{
  std::string text;
  Grid::textFromValue(value, text);
  return text;
}

/// The index the hint carries, -1 without one.
int gridHintIndex(CObject* hintObject)
{
  // The cast gives null for a missing hint object as well as for one of another type. Both end as
  // -1, which selectRow and rowRemoved ignore.
  const auto* said = dynamic_cast<const Doc::CHint*>(hintObject);
  return said ? said->index : -1;
}

} // namespace

QorUiWallStyleCompGridView::QorUiWallStyleCompGridView()
    : mFont(QorUiGridView::copyDefaultGuiFont())
{
}

// Defaulted here and not in the header, where QorUiInstBasedValCal is only declared: the
// unique_ptr needs the full type to delete the calculator.
QorUiWallStyleCompGridView::~QorUiWallStyleCompGridView() = default;

// The layout is saved on WM_DESTROY and loaded in rebuild under this same name, so an override
// moves both together.
std::string QorUiWallStyleCompGridView::layoutSection() const
{
  static const std::string section =
      std::string("Dialogs\\WallStyleManager") + "\\" + "WallStyleCompGridView";
  return section;
}

// Null when the view has no document or one of another type, so callers must allow for null.
QorUiDocWallStyleCompBase* QorUiWallStyleCompGridView::document() const
{
  return dynamic_cast<Doc*>(GetDocument());
}

// Null for an index outside the table, and for a slot that buildColumns has not filled yet.
CListGroup* QorUiWallStyleCompGridView::column(int index) const
{
  return index >= 0 && index < kColumnCount ? mColumns[std::size_t(index)] : nullptr;
}

std::string QorUiWallStyleCompGridView::referenceText(int code)
{
  // Code 1 gives text 6722; codes 3, 7 and -1 all take entry 3, text 6724.
  return qorEdifexText(kReferenceTexts[code >= 0 && code <= 2 ? code : 3]);
}

int QorUiWallStyleCompGridView::referenceCode(const std::string& text)
{
  // Builds each code's text and compares it, so the way back from text to code works only while
  // the four texts differ. If two were equal, the one earlier in kChoiceOrder would win.
  for (int code : kChoiceOrder)
    if (text == referenceText(code))
      return code;
  return QorWallModifierElevation::kWallBottom;
}

LRESULT QorUiWallStyleCompGridView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_CREATE: {
    // The base class handles the message first; -1 from it or a failure in onCreate makes the
    // creation of the window fail.
    const LRESULT created = CView::WindowProc(message, wParam, lParam);
    return created == -1 || !onCreate() ? -1 : 0;
  }
  case WM_SIZE: {
    const LRESULT result = CView::WindowProc(message, wParam, lParam);
    onSize();
    return result;
  }
  // A parent gets WM_DESTROY before its child windows are destroyed, so the grid can still be
  // asked for its layout here.
  case WM_DESTROY:
    if (mGrid.GetSafeHwnd())
      mGrid.saveLayout(layoutSection(), false);
    break;
  default:
    break;
  }
  return CView::WindowProc(message, wParam, lParam);
}

bool QorUiWallStyleCompGridView::onCreate()
{
  if (mFont)
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(mFont.get()), FALSE);
  RECT client;
  GetClientRect(&client);
  if (!mGrid.create(kGridStyle, client, this, kGridId))
    return false;
  mGrid.ModifyStyleEx(0, WS_EX_DLGMODALFRAME);
  // A setReadOnly call made before the control existed could only set mReadOnly; this carries the
  // mode over to the new control.
  setReadOnly(mReadOnly);
  if (mFont)
    mGrid.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(mFont.get()), TRUE);
  mGrid.getTitleNode()->flags |= kTitlesAtBottom;
  // The starting width of a column follows the text height: a height of 16 gives 30. Without a
  // device context it stays 0.
  if (HDC dc = ::GetDC(mGrid.m_hWnd)) {
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    mColumnWidth = int(metrics.tmHeight) + 14;
    ::ReleaseDC(mGrid.m_hWnd, dc);
  }
  mGrid.setAltRowColor(kBandColor);
  mGrid.setGridColors(kBandColor, GetSysColor(COLOR_WINDOWTEXT));
  mImages.Create(16, 16, ILC_MASK, 1, 1);
  mGrid.setImageList(&mImages);
  mDropTarget.Register(this);
  return true;
}

void QorUiWallStyleCompGridView::onSize()
{
  if (!GetSafeHwnd() || !mGrid.GetSafeHwnd())
    return;
  RECT client;
  GetClientRect(&client);
  // Drawing is held back during the move. Turning it on again does not repaint by itself, hence
  // the explicit invalidation afterwards.
  mGrid.SendMessage(WM_SETREDRAW, FALSE);
  mGrid.MoveWindow(0, 0, client.right - client.left, client.bottom - client.top, TRUE);
  mGrid.SendMessage(WM_SETREDRAW, TRUE);
  ::InvalidateRect(mGrid.m_hWnd, nullptr, TRUE);
}

void QorUiWallStyleCompGridView::setReadOnly(bool on)
{
  // The mode is kept twice: calculator and keyDown test the control's GLS_READONLY,
  // dropTargetRecord tests mReadOnly. Change both together.
  if (mGrid.GetSafeHwnd())
    mGrid.ModifyStyle(on ? 0 : GLS_READONLY, on ? GLS_READONLY : 0);
  mReadOnly = on;
}

void QorUiWallStyleCompGridView::selectRow(int index)
{
  // An index out of range, such as the -1 of a hint without an index, leaves the selection as it
  // is.
  if (index >= 0 && index < mGrid.getRowCount())
    mGrid.setCurSel(index);
}

// Columns and rows.

bool QorUiWallStyleCompGridView::buildColumns()
{
  mGrid.resetContent();
  mGrid.setName(qorEdifexText(kGridName).c_str());
  // No pointer from before the reset may stay in use, so the slots are emptied before the new
  // columns are made.
  mColumns.fill(nullptr);
  mColumns[kRowTitle] = mGrid.getTitleNode();
  for (const GridColumn& made : kValueColumns) {
    const std::string title = qorEdifexText(made.title);
    CListGroup* header = column(made.header);
    // A reference, so that the new column lands in mColumns, where later table rows find their
    // header.
    CListGroup*& slot = mColumns[std::size_t(made.index)];
    if (made.kind < 0)
      slot = mGrid.addHeaderGroup(title, 1, nullptr, VT_BSTR);
    else if (made.label)
      slot = mGrid.addLabelledColumn(title, mColumnWidth, made.index, made.kind, made.checkKind,
                                     qorEdifexText(made.label), header);
    else
      slot = mGrid.addColumn(title, mColumnWidth, made.index, made.kind, header, VT_BSTR);
  }
  return true;
}

bool QorUiWallStyleCompGridView::fillRows()
{
  mGrid.deleteAllRows();
  Doc* doc = document();
  QorWallStyleAccess style(doc ? doc->currentStyleId() : KyDbObjectId(), KyDbOpenMode::eForRead);
  if (!style)
    return false;
  // Titles count from 1 while indices count from 0: component 0 stands in the row titled "1".
  for (int i = 0; i < style->componentCount(); ++i)
    mGrid.insertRow(std::to_string(i + 1), mGrid.getRowCount());
  // refreshValues opens the style again, so this access is closed first.
  style.close();
  refreshValues();
  return true;
}

void QorUiWallStyleCompGridView::rebuild()
{
  if (!mGrid.GetSafeHwnd())
    return;
  mGrid.resetContent();
  mGrid.SendMessage(WM_SETREDRAW, FALSE);
  // The order matters: rows need the columns, and the saved layout needs both in place. Without a
  // saved layout the widths are fitted to the content, which works only once the values are filled
  // in.
  buildColumns();
  fillRows();
  if (!mGrid.loadLayout(layoutSection(), false))
    mGrid.autoSizeColumns();
  mGrid.SendMessage(WM_SETREDRAW, TRUE);
  ::InvalidateRect(mGrid.m_hWnd, nullptr, TRUE);
}

void QorUiWallStyleCompGridView::refillRows()
{
  if (!mGrid.GetSafeHwnd())
    return;
  // Only the rows go; the columns and the widths the user gave them stay. If fillRows then finds
  // no style, the grid is left empty rather than showing the previous style's rows.
  mGrid.deleteAllRows();
  mGrid.SendMessage(WM_SETREDRAW, FALSE);
  fillRows();
  mGrid.SendMessage(WM_SETREDRAW, TRUE);
  ::InvalidateRect(mGrid.m_hWnd, nullptr, TRUE);
}

void QorUiWallStyleCompGridView::refreshValues()
{
  Doc* doc = document();
  // doc is used further down without a test of its own, which relies on a null id opening no
  // style.
  QorWallStyleAccess style(doc ? doc->currentStyleId() : KyDbObjectId(), KyDbOpenMode::eForRead);
  if (!style)
    return;
  showComponents(*style);
  const int count = style->componentCount();
  style.close();
  // With no current component the first one becomes current. This view passes itself as the sender
  // and OnUpdate skips its own kHintComponentChanged, so the row has to be selected here directly.
  // A style without components selects nothing.
  if (doc->currentComponent() < 0 && count > 0) {
    doc->setCurrentComponent(this, 0, true);
    selectRow(0);
  } else if (doc->currentComponent() >= 0) {
    selectRow(doc->currentComponent());
  }
}

void QorUiWallStyleCompGridView::showComponents(const QorDbWallStyle& style)
{
  // Lengths as the drawing's units and precision write them.
  QorEditBoxDist lengths("updateComponentValue", 0);
  // The lambda shares one box for all lengths and returns its text for the value just set.
  const auto length = [&lengths](double value) {
    lengths.setValue(value, false);
    return lengths.valueText();
  };
  const auto set = [this](int index, int row, const std::string& text) {
    // A column that was not made is passed over.
    if (CListGroup* cell = column(index))
      mGrid.setItemText(cell, row, text.c_str());
  };
  // Bounded by both counts, since a hint can arrive while rows and components differ: with 5
  // components and 4 rows, 4 rows are written.
  for (int i = 0; i < style.componentCount() && i < mGrid.getRowCount(); ++i) {
    // Refers into the open style, so the caller must not close it before this method returns.
    const QorWallStyleComp& component = *style.componentAt(i);
    std::string width, edge;
    qorInstanceBasedValueText(component.width(), width);
    qorInstanceBasedValueText(component.edgeOffset(), edge);
    set(kName, i, component.name());
    set(kPriority, i, std::to_string(component.priority()));
    set(kWidth, i, width);
    set(kEdgeOffset, i, edge);
    set(kBottomOffset, i, length(component.bottomElevation().offset()));
    set(kBottomReference, i, referenceText(component.bottomElevation().reference()));
    set(kTopOffset, i, length(component.topElevation().offset()));
    set(kTopReference, i, referenceText(component.topElevation().reference()));
  }
}

void QorUiWallStyleCompGridView::renumberRows()
{
  // Rewrites each title from its position, because a row put in or taken out leaves the old
  // numbers with gaps or repeats.
  for (int row = 0; row < mGrid.getRowCount(); ++row)
    mGrid.setRowText(row, std::to_string(row + 1));
}

void QorUiWallStyleCompGridView::rowsAdded()
{
  Doc* doc = document();
  QorWallStyleAccess style(doc ? doc->currentStyleId() : KyDbObjectId(), KyDbOpenMode::eForRead);
  if (!style)
    return;
  // Adds rows until the counts agree: 3 rows and 5 components give insertions at 2 and then at 3,
  // and an empty grid starts at 0. Where a row lands does not matter, because the titles and
  // values of all rows are written again below.
  while (mGrid.getRowCount() < style->componentCount())
    mGrid.insertRow("new row", std::max(mGrid.getRowCount() - 1, 0));
  renumberRows();
  style.close();
  refreshValues();
}

void QorUiWallStyleCompGridView::rowRemoved(int index)
{
  Doc* doc = document();
  QorWallStyleAccess style(doc ? doc->currentStyleId() : KyDbObjectId(), KyDbOpenMode::eForRead);
  if (!style)
    return;
  // A row goes only while the grid has more rows than the style has components. With 4 rows, 3
  // components and index 1, row 1 is deleted; the same hint again finds 3 and 3 and deletes
  // nothing.
  if (style->componentCount() < mGrid.getRowCount() && index >= 0 && index < mGrid.getRowCount())
    mGrid.deleteRow(index);
  renumberRows();
  style.close();
  refreshValues();
}

void QorUiWallStyleCompGridView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
  const bool mine = sender == this;
  switch (hint) {
  // Among these hints only this one makes the columns. The others fill cells through mColumns, so
  // it has to come before them.
  case Doc::kHintShowStyle:
    rebuild();
    break;
  case Doc::kHintStyleReloaded:
    refillRows();
    break;
  case Doc::kHintStyleSelected:
  case Doc::kHintDrawingClosed:
    if (mine)
      return;
    refillRows();
    break;
  // These leave the number of components alone, so writing the values again is enough; after a
  // move up or down the rows stay and their contents change places.
  case Doc::kHintStyleModified:
  case Doc::kHintComponentUp:
  case Doc::kHintComponentDown:
    refreshValues();
    break;
  case Doc::kHintComponentChanged:
    if (mine)
      return;
    selectRow(gridHintIndex(hintObject));
    break;
  case Doc::kHintComponentsInserted:
    rowsAdded();
    break;
  case Doc::kHintComponentRemoved:
    rowRemoved(gridHintIndex(hintObject));
    break;
  default:
    CView::OnUpdate(sender, hint, hintObject);
    return;
  }
  // Paints at once instead of waiting for the next paint message. Hints that returned early above
  // skip this.
  if (GetSafeHwnd())
    ::UpdateWindow(m_hWnd);
}

// The grid's notifications.

BOOL QorUiWallStyleCompGridView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* record = reinterpret_cast<const GLNMHDR*>(lParam);
  LRESULT answer = 0;
  // Other controls send records that may hold no more than the common header, so only idFrom is
  // read until the id shows that the record is the grid's.
  if (!record || record->hdr.idFrom != kGridId || !onNotify(*record, answer))
    return CView::OnNotify(wParam, lParam, result);
  // The answer travels through result; TRUE says only that the message was handled.
  if (result)
    *result = answer;
  return TRUE;
}

bool QorUiWallStyleCompGridView::onNotify(const GLNMHDR& record, LRESULT& result)
{
  Doc* doc = document();
  switch (record.hdr.code) {
  case GLN_CANEDIT:
    // Row titles are numbers, not names; cells keep the grid's own answer.
    if (record.row < 0 || record.row >= mGrid.getRowCount() || record.column)
      return false;
    result = kWantsNoEdit;
    return true;
  case GLN_VALIDATE:
    return checkTypedText(record, result);
  case GLN_BEFORECHANGE:
    result = commitValue(record);
    return true;
  case GLN_GETCHOICES:
    result = referenceChoices(record);
    return true;
  case GLN_GETDROPDOWN:
    result = calculator(record);
    return true;
  case GLN_LBUTTONUP:
    // A click beside the rows leaves the current component as it was.
    if (record.row >= 0 && doc)
      doc->setCurrentComponent(this, record.row, true);
    return true;
  case GLN_BEGINDRAG:
    // The document runs the drag, so the control runs none of its own.
    if (record.row < 0 || !record.column || !doc)
      return false;
    qorSetWallStyleCompDragSource(m_hWnd);
    doc->copyComponents(this, 0, record.row);
    result = 0;
    return true;
  case GLN_RBUTTONUP:
  case GLN_CONTEXTMENU:
    contextRow(record.row);
    return true;
  case GLN_KEYDOWN:
    keyDown(record.extra);
    return true;
  default:
    return false;
  }
}

// The return value says whether the text was judged here; result holds the verdict, 0 to accept it
// and 1 to refuse it.
bool QorUiWallStyleCompGridView::checkTypedText(const GLNMHDR& record, LRESULT& result)
{
  const auto* value = reinterpret_cast<const CLgcData*>(record.extra);
  std::string text = gridText(value);
  // An edit left empty changes no cell: there is nothing to refuse.
  if (!value || !record.column || record.row < 0 || text.empty())
    return false;
  // While Escape is held the text is refused without a message, since the user is abandoning the
  // edit.
  if (GetKeyState(VK_ESCAPE) < 0) {
    result = 1;
  } else if (record.column == column(kWidth) || record.column == column(kEdgeOffset)) {
    QorInstanceBasedValue parsed;
    result = qorParseInstanceBasedValue(parsed, text) ? 0 : 1;
    if (result)
      ::MessageBox(m_hWnd, qorEdifexText(kBadValueText).c_str(), qorEdifexText(kGridName).c_str(),
                   MB_ICONEXCLAMATION | MB_OK);
  } else if (record.column == column(kPriority)) {
    // atoi gives 0 for "0" and for text that is no number, so "0" is let through by comparison:
    // "12" and "0" pass, "abc" is refused.
    result = text != "0" && std::atoi(text.c_str()) == 0 ? 1 : 0;
  } else {
    // The other boxes' own checks stand.
    return false;
  }
  return true;
}

LRESULT QorUiWallStyleCompGridView::commitValue(const GLNMHDR& record)
{
  // Refused before the cell or the document is touched, so an edit left with Escape changes
  // neither.
  if (GetKeyState(VK_ESCAPE) < 0)
    return 1;
  Doc* doc = document();
  const auto* value = reinterpret_cast<const CLgcData*>(record.extra);
  if (!doc || !value)
    return 0;
  std::string text = gridText(value);
  const int row = record.row;
  // The typed text goes into the cell before the document is called, so it cannot overwrite the
  // formatted value that a refresh from the document's hint puts there.
  mGrid.setItemText(record.column, row, text.c_str());
  // False when the text does not read as a length; the offset cases then leave the component
  // alone.
  const auto distance = [&text](double& out) { return kydbDisToF(text, -1, out) == kKyDbRtNorm; };
  QorInstanceBasedValue parsed;
  double length = 0.0;
  // The key is the Column value given when the column was made, so the cases hold wherever the
  // column stands in the grid.
  switch (mGrid.keyOfColumn(record.column)) {
  case kName:
    doc->setComponentName(row, text, true);
    break;
  case kPriority:
    doc->setComponentPriority(row, std::atoi(text.c_str()), true);
    break;
  case kWidth:
    if (qorParseInstanceBasedValue(parsed, text))
      doc->setComponentWidth(row, parsed, true);
    break;
  case kEdgeOffset:
    if (qorParseInstanceBasedValue(parsed, text))
      doc->setComponentEdgeOffset(row, parsed, true);
    break;
  case kBottomOffset:
    if (distance(length))
      doc->setComponentBottomElevation(row, length, true);
    break;
  case kBottomReference:
    doc->setComponentBottomReference(row, referenceCode(text), true);
    break;
  case kTopOffset:
    if (distance(length))
      doc->setComponentTopElevation(row, length, true);
    break;
  case kTopReference:
    doc->setComponentTopReference(row, referenceCode(text), true);
    break;
  default:
    break;
  }
  return 0;
}

LRESULT QorUiWallStyleCompGridView::referenceChoices(const GLNMHDR& record)
{
  auto* entries = reinterpret_cast<CStringArray*>(record.extra);
  if (!entries ||
      (record.column != column(kBottomReference) && record.column != column(kTopReference)))
    return 0;
  std::string current;
  mGrid.getItemText(record.column, record.row, current);
  // The answer is the place of the cell's present text in the list, -1 if it is not among the
  // choices.
  LRESULT found = -1;
  for (int code : kChoiceOrder) {
    const std::string text = referenceText(code);
    if (text == current && found < 0)
      found = entries->GetSize();
    // Added after the size was read, so that size is the entry's own index: into an empty list, a
    // cell showing the kBaseHeight text gives 1.
    entries->Add(text);
  }
  return found;
}

LRESULT QorUiWallStyleCompGridView::calculator(const GLNMHDR& record)
{
  auto* box = reinterpret_cast<CWnd*>(record.extra);
  Doc* doc = document();
  const bool widthColumn = record.column == column(kWidth);
  if (!box || !doc || (mGrid.GetStyle() & GLS_READONLY) ||
      (!widthColumn && record.column != column(kEdgeOffset)))
    return 0;
  QorWallStyleAccess style(doc->currentStyleId(), KyDbOpenMode::eForRead);
  const QorWallStyleComp* component =
      style && record.row >= 0 && record.row < style->componentCount()
          ? std::as_const(*style).componentAt(record.row)
          : nullptr;
  if (!component)
    return 0;
  // The calculator works on a copy: the component changes when the cell is committed.
  mCalculated = widthColumn ? component->width() : component->edgeOffset();
  // Both the value and the calculator are members because the control uses the calculator after
  // this method has returned. mCalculated is declared first and so outlives the calculator that
  // points to it. A new calculator replaces the previous one.
  mCalculator =
      std::make_unique<QorUiInstBasedValCal>(box->m_hWnd, &mCalculated, QorEditBoxDist::kInRange);
  mCalculator->baseValueBox().setRange(-1000000, 1000000);
  mCalculator->operandBox().setRange(-1000000, 1000000);
  mCalculator->operandBox().checkKind = QorEditBoxDist::kInRange;
  // The pointer passes through an integer, so it is turned into the base class pointer first; the
  // receiver cannot adjust the address afterwards.
  return reinterpret_cast<LRESULT>(static_cast<QorUiDlgDropdown*>(mCalculator.get()));
}

void QorUiWallStyleCompGridView::keyDown(LPARAM keys)
{
  Doc* doc = document();
  const int modifiers = HIWORD(keys);
  // Insert, Delete and F2 are left alone when held with Alt or Ctrl, and the whole method does
  // nothing in a read-only grid.
  if (!doc || (mGrid.GetStyle() & GLS_READONLY) || modifiers == kAlt || modifiers == kCtrl)
    return;
  switch (LOWORD(keys)) {
  case VK_INSERT:
    doc->addComponent(true);
    break;
  case VK_DELETE:
    doc->removeComponent(-1, true);
    break;
  case VK_F2:
    // The grid's own F2, which follows, edits the current column: the name.
    if (mGrid.getCurSel() >= 0)
      mGrid.setHeaderColumn(column(kName));
    break;
  default:
    break;
  }
}

void QorUiWallStyleCompGridView::contextRow(int row)
{
  // The row under the pointer, or the last one, becomes current; then the
  // document's menu at the pointer.
  Doc* doc = document();
  if (!doc)
    return;
  // The component is made current before the menu opens, so the menu meets the row the user
  // pointed at. In an empty grid none becomes current, yet the menu still opens.
  if (mGrid.getRowCount() > 0)
    doc->setCurrentComponent(this, row >= 0 ? row : mGrid.getRowCount() - 1, true);
  POINT at{};
  ::GetCursorPos(&at);
  doc->showContextMenu(this, at);
}

// Dropped components.

QorUiWallStyleCompDropData
QorUiWallStyleCompGridView::dropTargetRecord(const QorUiWallStyleCompDropDataArray&, POINT point)
{
  using Data = QorUiWallStyleCompDropData;
  if (!mGrid.GetSafeHwnd() || mReadOnly)
    return Data({-1}, Data::kRefused);
  const GLHITTEST hit = mGrid.hitTest(point.x, point.y);
  // A column's title (row -1) counts as a part of the grid that is no row.
  if (hit.node && hit.row < mGrid.getRowCount()) {
    // The highlight is more than a visual cue: dropCopy and dropMove read their row back from it.
    if (hit.code == GLHT_CELL || hit.code == GLHT_ROWTITLE)
      mGrid.setDropHighlight(hit.row, nullptr);
    else
      clearDropHighlight();
  }
  return Data({hit.row}, Data::kComponents);
}

bool QorUiWallStyleCompGridView::dropCopy(const QorUiWallStyleCompDropDataArray& data,
                                          const QorUiWallStyleCompDropData& target)
{
  int row = -1;
  mGrid.getDropHighlight(row);
  // Without a highlight, a selection of rows 2 and 4 gives 2; with nothing selected among 5 rows
  // it is 4, and in an empty grid -1.
  if (row < 0) {
    const std::vector<int> selected = mGrid.getSelectedRows();
    row = selected.empty() ? mGrid.getRowCount() - 1 : selected.front();
  }
  QorUiDocWallStyleCompBase* doc = document();
  // A target that dropTargetRecord marked kRefused fails this test, and the document is not
  // called.
  return doc && target.itemKind() == QorUiWallStyleCompDropData::kComponents &&
         doc->dropComponentsCopy(this, data, target, row);
}

bool QorUiWallStyleCompGridView::dropMove(const QorUiWallStyleCompDropDataArray& data,
                                          const QorUiWallStyleCompDropData& target)
{
  int row = -1;
  mGrid.getDropHighlight(row);
  // Unlike dropCopy, a move does not look at the selection: with 5 rows and no highlight the row
  // is 4.
  if (row < 0)
    row = mGrid.getRowCount() - 1;
  QorUiDocWallStyleCompBase* doc = document();
  return doc && target.itemKind() == QorUiWallStyleCompDropData::kComponents &&
         doc->dropComponentsMove(this, data, target, row);
}

void QorUiWallStyleCompGridView::clearDropHighlight()
{
  // Row -1 stands for no row, which sends the next drop to the fallback rows above.
  if (mGrid.GetSafeHwnd())
    mGrid.setDropHighlight(-1, nullptr);
}
