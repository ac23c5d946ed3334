// QorSplitterWnd.cpp - the split frame's splitter: its layouts, pane views
// and the sizes of their rows and columns.
#include "QorSplitterWnd.h"

#include "KyWinMonitor.h"
#include "QorPanelsModuleState.h"

// Builds a static splitter in one of five fixed layouts and lets callers address panes by number,
// whichever of two splitter windows holds them. setLayout copies a table entry into the members,
// and create makes the windows from those members and fills the panes through createPaneView.
// Later calls look a pane up in mPanes for its cell, or in mRowSizes and mColumnSizes for the row
// and column that give its size, and splitterOf turns the entry into the outer or the nested
// window. The layout has to be chosen before the windows exist, since setLayout changes numbers
// only.
IMPLEMENT_DYNAMIC(QorSplitterWnd, CSplitterWnd)

namespace {

struct LayoutTable {
  int rows, columns;
  int nestedRows, nestedColumns, nestedInRow, nestedInColumn;
  // Per pane: nested (1) or outer (0), row, column; then the row and column
  // size entries: nested or outer, index.
  int panes[3][3];
  // A pane's size may belong to another splitter than its cell. In type 3, pane 1 sits in nested
  // cell (0, 0), but its width entry is {0, 1}, outer column 1, which pane 2 names too, so setting
  // the width of one sets it for both.
  int rowSizes[3][2];
  int columnSizes[3][2];
};

constexpr LayoutTable kLayouts[5] = {
    {1,
     2,
     0,
     0,
     0,
     0,
     {{0, 0, 0}, {0, 0, 1}, {0, 0, 0}},
     {{0, 0}, {0, 0}, {0, 0}},
     {{0, 0}, {0, 1}, {0, 0}}},
    {1,
     2,
     0,
     0,
     0,
     0,
     {{0, 0, 0}, {0, 0, 1}, {0, 0, 0}},
     {{0, 0}, {0, 0}, {0, 0}},
     {{0, 0}, {0, 1}, {0, 0}}},
    {2,
     1,
     0,
     0,
     0,
     0,
     {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}},
     {{0, 0}, {0, 1}, {0, 0}},
     {{0, 0}, {0, 0}, {0, 0}}},
    {1,
     2,
     2,
     1,
     0,
     1,
     {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}},
     {{0, 0}, {1, 0}, {1, 1}},
     {{0, 0}, {0, 1}, {0, 1}}},
    {2,
     1,
     1,
     2,
     0,
     0,
     {{1, 0, 0}, {1, 0, 1}, {0, 1, 0}},
     {{0, 0}, {0, 0}, {0, 1}},
     {{1, 0}, {1, 1}, {0, 0}}},
};

int workAreaWidth()
{
  // Zeroed first, so a failed query gives width 0 and not a random number.
  RECT area = {0, 0, 0, 0};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  return area.right - area.left;
}

} // namespace

void QorSplitterWnd::setLayout(int type)
{
  // A bad type is ignored without a report, so create then goes on with the layout set before,
  // type 1 for a new object.
  if (type < 0 || type > 4)
    return;
  const LayoutTable& t = kLayouts[type];
  const auto which = [](int nested) { return nested ? Which::kNested : Which::kOuter; };
  mType = type;
  mRows = t.rows;
  mColumns = t.columns;
  mNestedRows = t.nestedRows;
  mNestedColumns = t.nestedColumns;
  mNestedInRow = t.nestedInRow;
  mNestedInColumn = t.nestedInColumn;
  for (std::size_t i = 0; i < 3; ++i) {
    mPanes[i] = {which(t.panes[i][0]), t.panes[i][1], t.panes[i][2]};
    // 100 is the starting size that create hands to createPaneView for both directions.
    mRowSizes[i] = {which(t.rowSizes[i][0]), t.rowSizes[i][1], 100};
    mColumnSizes[i] = {which(t.columnSizes[i][0]), t.columnSizes[i][1], 100};
  }
}

bool QorSplitterWnd::create(CWnd* parent, int layoutType, CCreateContext* context)
{
  AFX_MANAGE_STATE(qorPanelsModuleState());
  if (!parent)
    return false;
  setLayout(layoutType);
  if (!CreateStatic(parent, mRows, mColumns, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
    return false;
  ModifyStyleEx(0, WS_EX_CONTROLPARENT);
  if (mNestedRows > 0) {
    // CSplitterWnd finds a pane by its child id, so the nested splitter takes the id of the outer
    // cell it fills: cell (0, 1) in type 3, (0, 0) in type 4.
    if (!mNested.CreateStatic(this, mNestedRows, mNestedColumns, WS_CHILD | WS_VISIBLE | WS_BORDER,
                              static_cast<UINT>(IdFromRowCol(mNestedInRow, mNestedInColumn))))
      return false;
    mNested.ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    // No view is created in outer row 0 of type 4, so nothing else would give that row a height
    // and it would stay at 0. In type 3 the nested splitter is in the last column, which takes the
    // space left over.
    if (mType == 4) {
      SetRowInfo(mNestedInRow, 100, 0);
      SetColumnInfo(mNestedInColumn, 100, 0);
    }
  }
  // A static splitter needs a window in every cell before it is laid out, so all panes are filled
  // here.
  for (int pane = 0; pane < paneCount(); ++pane) {
    const auto i = static_cast<std::size_t>(pane);
    if (!createPaneView(pane, RUNTIME_CLASS(CView), mColumnSizes[i].size, mRowSizes[i].size,
                        context))
      return false;
  }
  if (mType == 0) {
    // Only the first pane shows: the second can never reach its minimum.
    RECT client;
    parent->GetClientRect(&client);
    setColumnSize(0, client.right - client.left, 0);
    setColumnSize(1, 0, workAreaWidth());
    // SetColumnInfo only stores sizes; the panes move at the next layout.
    RecalcLayout();
  }
  setActivePane(0, nullptr);
  return true;
}

bool QorSplitterWnd::createPaneView(int pane, const CRuntimeClass* viewClass, int width, int height,
                                    CCreateContext* context)
{
  AFX_MANAGE_STATE(qorPanelsModuleState());
  if (!validPane(pane))
    return false;
  const Place& at = mPanes[static_cast<std::size_t>(pane)];
  CSplitterWnd& splitter = splitterOf(at.splitter);
  // The document of the view replaced goes on in the new one.
  CCreateContext own;
  // The cell has to be emptied first because CreateView refuses an occupied one. The document is
  // read before DestroyWindow, as the view object doesn't outlive its window.
  if (CWnd* old = splitter.GetPane(at.row, at.column)) {
    if (auto* view = dynamic_cast<CView*>(old))
      own.m_pCurrentDoc = view->GetDocument();
    old->DestroyWindow();
  }
  own.m_pNewViewClass = viewClass;
  // The caller's context wins over the old view's document. With neither, the view is created
  // without a context and OnInitialUpdate is not called below.
  CCreateContext* used = context ? context : (own.m_pCurrentDoc ? &own : nullptr);
  if (!splitter.CreateView(at.row, at.column, viewClass, {width, height}, used))
    return false;
  if (used)
    if (auto* view = dynamic_cast<CView*>(splitter.GetPane(at.row, at.column)))
      view->OnInitialUpdate();
  return true;
}

bool QorSplitterWnd::replacePaneView(int pane, const CRuntimeClass* viewClass, bool force)
{
  if (!validPane(pane))
    return false;
  const Place& at = mPanes[static_cast<std::size_t>(pane)];
  CSplitterWnd& splitter = splitterOf(at.splitter);
  CView* old = getPaneView(pane);
  if (!force && old && old->GetRuntimeClass() == viewClass)
    return false;
  const int id = old ? old->GetDlgCtrlID() : splitter.IdFromRowCol(at.row, at.column);
  int rowSize = 0, rowMinimum = 0, columnSize = 0, columnMinimum = 0;
  // Read before the new view is made, since CreateView overwrites the ideal sizes of its row and
  // column.
  getRowSize(pane, rowSize, rowMinimum);
  getColumnSize(pane, columnSize, columnMinimum);
  if (!createPaneView(pane, viewClass, columnSize, rowSize, nullptr))
    return false;
  splitter.GetPane(at.row, at.column)->SetDlgCtrlID(id);
  // Puts back the minimum as well, and reaches the right splitter where the pane's row or column
  // isn't in the one that holds its cell.
  setRowSize(pane, rowSize, rowMinimum);
  setColumnSize(pane, columnSize, columnMinimum);
  splitter.RecalcLayout();
  return true;
}

CWnd* QorSplitterWnd::getPaneWindow(int pane) const
{
  if (!validPane(pane))
    return nullptr;
  const Place& at = mPanes[static_cast<std::size_t>(pane)];
  const CSplitterWnd& splitter = splitterOf(at.splitter);
  // GetPane needs a live window, so this covers calls before create, after destruction and for
  // layouts without a nested splitter.
  return ::IsWindow(splitter.m_hWnd) ? splitter.GetPane(at.row, at.column) : nullptr;
}

CView* QorSplitterWnd::getPaneView(int pane) const
{
  return dynamic_cast<CView*>(getPaneWindow(pane));
}

void QorSplitterWnd::setActivePane(int pane, CWnd* view)
{
  // A given view makes the pane number irrelevant, even one out of range.
  if (view) {
    SetActivePane(0, 0, view);
    return;
  }
  if (!validPane(pane))
    return;
  const Place& at = mPanes[static_cast<std::size_t>(pane)];
  splitterOf(at.splitter).SetActivePane(at.row, at.column);
}

bool QorSplitterWnd::getRowSize(int pane, int& current, int& minimum) const
{
  // On a bad pane number both outputs keep the caller's values.
  if (!validPane(pane))
    return false;
  const Line& line = mRowSizes[static_cast<std::size_t>(pane)];
  splitterOf(line.splitter).GetRowInfo(line.index, current, minimum);
  return true;
}

bool QorSplitterWnd::getColumnSize(int pane, int& current, int& minimum) const
{
  if (!validPane(pane))
    return false;
  const Line& line = mColumnSizes[static_cast<std::size_t>(pane)];
  splitterOf(line.splitter).GetColumnInfo(line.index, current, minimum);
  return true;
}

bool QorSplitterWnd::setRowSize(int pane, int ideal, int minimum)
{
  if (!validPane(pane))
    return false;
  const Line& line = mRowSizes[static_cast<std::size_t>(pane)];
  // Stored only; the caller runs RecalcLayout to make the change visible.
  splitterOf(line.splitter).SetRowInfo(line.index, ideal, minimum);
  return true;
}

bool QorSplitterWnd::setColumnSize(int pane, int ideal, int minimum)
{
  if (!validPane(pane))
    return false;
  const Line& line = mColumnSizes[static_cast<std::size_t>(pane)];
  splitterOf(line.splitter).SetColumnInfo(line.index, ideal, minimum);
  return true;
}

void QorSplitterWnd::RecalcLayout()
{
  // The outer layout comes first because it resizes the nested window, which then divides its new
  // area among its own panes.
  CSplitterWnd::RecalcLayout();
  if (::IsWindow(mNested.m_hWnd))
    mNested.RecalcLayout();
}

void qorDdxSplitterWnd(CDataExchange* dx, int controlId, QorSplitterWnd& splitter)
{
  DDX_Control(dx, controlId, splitter);
  if (!::IsWindow(splitter.m_hWnd) || !splitter.IsWindowEnabled() || splitter.layoutType() < 0 ||
      splitter.layoutType() > 4)
    return;
  for (int pane = 0; pane < splitter.paneCount(); ++pane) {
    CView* view = splitter.getPaneView(pane);
    // A refusal matters only while saving. Fail throws, so the panes after the refusing one are
    // not asked.
    if (view && !view->UpdateData(dx->m_bSaveAndValidate) && dx->m_bSaveAndValidate)
      dx->Fail();
  }
}
