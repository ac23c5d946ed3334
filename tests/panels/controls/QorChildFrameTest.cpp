// QorChildFrameTest.cpp - split frames made in place of a dialog's
// placeholder: each layout's panes, pane views got and replaced, the
// refusals that leave nothing behind, and the data exchange through the panes.
#include <gtest/gtest.h>

#include "KyWinPaint.h"
#include "QorChildFrame.h"
#include "QorSplitViewsTestSupport.h"

namespace {

/// A view of its own class, to tell a replaced view from a placeholder.
class NoteView : public CView {
  DECLARE_DYNCREATE(NoteView)
public:
  // Counts the exchange before it can refuse, so a refused one is counted as well. Fail is called
  // only while saving, and it makes the UpdateData(TRUE) that began the exchange return false.
  void DoDataExchange(CDataExchange* dx) override
  {
    ++exchanges;
    if (dx->m_bSaveAndValidate && refuse)
      dx->Fail();
  }
  // The counter and the switch are static because the splitter makes the views from their runtime
  // class. They outlast a single test, so a test that reads them sets them first.
  static inline int exchanges = 0;
  static inline bool refuse = false;
};
// Lets the splitter make the view from RUNTIME_CLASS(NoteView) alone, without knowing the type.
// The class must keep a constructor without arguments for this.
IMPLEMENT_DYNCREATE(NoteView, CView)

class QorChildFrameTest : public QorSplitViewsTest {
protected:
  // Puts a split frame of the given layout where the dialog's placeholder stands. It can answer
  // null, so callers assert the pointer before they use it; they end the frame through its window
  // and do not delete it.
  QorChildSplitterFrame* split(int layout)
  {
    return QorChildSplitterFrame::createInDialog(&dialog, layout, kPlaceholder, "Views", nullptr);
  }
};

// Tells for a layout how many panes it has and where each one sits. In two-pane layouts the third
// entries are left at zero and are not read, since the loop stops at the pane count.
struct LayoutCase {
  const char* name;
  int type;
  int panes;
  // Per pane: in the nested splitter, its row and column there.
  bool nested[3];
  int row[3];
  int column[3];
};

// Layouts 3 and 4 mirror each other in the use of the nested splitter. In layout 3 pane 0 is in
// the outer splitter and panes 1 and 2 are rows 0 and 1 of the nested one; in layout 4 panes 0 and
// 1 are columns of the nested one and pane 2 is row 1 of the outer.
const LayoutCase kLayouts[] = {
    {"oneOfTwoColumns", 0, 2, {false, false}, {0, 0}, {0, 1}},
    {"twoColumns", 1, 2, {false, false}, {0, 0}, {0, 1}},
    {"twoRows", 2, 2, {false, false}, {0, 1}, {0, 0}},
    {"leftAndTwoRowsRight", 3, 3, {false, true, true}, {0, 0, 1}, {0, 0, 0}},
    {"twoColumnsAboveOneRow", 4, 3, {true, true, false}, {0, 0, 1}, {0, 1, 0}},
};

class QorChildFrameLayout : public QorChildFrameTest,
                            public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(QorChildFrameLayout, EachPaneShowsAViewWhereTheLayoutPutsIt)
{
  const LayoutCase& c = GetParam();
  QorChildSplitterFrame* frame = split(c.type);
  ASSERT_NE(frame, nullptr);
  QorSplitterWnd& splitter = frame->splitter();
  EXPECT_EQ(splitter.layoutType(), c.type);
  EXPECT_EQ(splitter.paneCount(), c.panes);
  // The nested splitter object can be asked for in any layout, but it has a window only when there
  // are three panes.
  EXPECT_EQ(::IsWindow(splitter.nested().m_hWnd) != FALSE, c.panes == 3);
  for (int pane = 0; pane < c.panes; ++pane) {
    SCOPED_TRACE(pane);
    // A row and column mean something only within one splitter. In layout 3, pane 1 is at 0,0 of
    // the nested splitter while pane 0 is at 0,0 of the outer.
    CSplitterWnd& holder = c.nested[pane] ? splitter.nested() : splitter;
    CView* view = splitter.getPaneView(pane);
    ASSERT_NE(view, nullptr);
    // The lookup by pane number must reach the same view as MFC's own lookup by row and column.
    EXPECT_EQ(view, holder.GetPane(c.row[pane], c.column[pane]));
    EXPECT_EQ(view->GetRuntimeClass(), RUNTIME_CLASS(CView)) << "a placeholder view";
  }
  // The pane numbers run from 0 to the count less one, so the count itself and -1 are the nearest
  // numbers outside.
  EXPECT_EQ(splitter.getPaneView(c.panes), nullptr);
  EXPECT_EQ(splitter.getPaneView(-1), nullptr);
  // Both start at -1, a value no real size has, so that a write by the refused call would show.
  int current = -1, minimum = -1;
  EXPECT_FALSE(splitter.getRowSize(c.panes, current, minimum));
  EXPECT_FALSE(splitter.setColumnSize(-1, 10, 0));
  EXPECT_EQ(current, -1) << "an invalid pane reads nothing";
}

INSTANTIATE_TEST_SUITE_P(Types, QorChildFrameLayout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorChildFrameTest, TheFrameTakesThePlaceholdersPlaceAndId)
{
  // Measured before the frame is made, because afterwards the placeholder's id leads to the
  // frame's window.
  const RECT placeholder = inDialog(kPlaceholder);
  QorChildSplitterFrame* frame = split(1);
  ASSERT_NE(frame, nullptr);
  // The frame takes over the control id, so a lookup by that id in the dialog now finds the frame.
  EXPECT_EQ(::GetDlgItem(dialog.m_hWnd, static_cast<int>(kPlaceholder)), frame->m_hWnd);
  const RECT at = inDialog(frame->m_hWnd);
  EXPECT_EQ(at.left, placeholder.left);
  EXPECT_EQ(at.top, placeholder.top);
  EXPECT_EQ(at.right, placeholder.right);
  EXPECT_EQ(at.bottom, placeholder.bottom);
  char name[64] = {};
  ::GetClassName(frame->m_hWnd, name, sizeof name);
  EXPECT_STREQ(name, "QorChildFrame30");
  // Masked before the comparison: the bits asked for must all be set, and other extended styles
  // may be set beside them.
  EXPECT_EQ(frame->GetExStyle() & 0x10020u, 0x10020u);
  EXPECT_EQ(frame->GetStyle() & (WS_CHILD | WS_CLIPCHILDREN | WS_TABSTOP),
            WS_CHILD | WS_CLIPCHILDREN | WS_TABSTOP);
  // This is the name of the C++ class, which differs from the window class name checked above.
  EXPECT_STREQ(QorChildSplitterFrame::className(), "QorChildSplitterFrame");
}

TEST_F(QorChildFrameTest, LayoutZeroShowsOnePaneAcrossAndLayoutOneTwoOfAHundred)
{
  QorChildSplitterFrame* frame = split(0);
  ASSERT_NE(frame, nullptr);
  RECT client;
  frame->GetClientRect(&client);
  QorSplitterWnd& one = frame->splitter();
  EXPECT_EQ(width(inDialog(one.getPaneView(0)->m_hWnd)), client.right);
  // Layout 0 still makes its second pane and view, so the pointer is valid; the view is just not
  // shown, and the first one has the whole client width.
  EXPECT_FALSE(one.getPaneView(1)->IsWindowVisible());
  frame->DestroyWindow();

  KyAfxResourceScope scope(kyWinResourceModule("QorPanelsTest"));
  // A second dialog is needed because the first one's placeholder gave way to the frame just
  // destroyed.
  SplitTestDialog second;
  ASSERT_TRUE(second.Create(kSplitTemplate));
  second.ShowWindow(SW_SHOW);
  QorChildSplitterFrame* two =
      QorChildSplitterFrame::createInDialog(&second, 1, kPlaceholder, "Views", nullptr);
  ASSERT_NE(two, nullptr);
  int current = 0, minimum = 0;
  ASSERT_TRUE(two->splitter().getColumnSize(0, current, minimum));
  EXPECT_EQ(current, 100);
  EXPECT_TRUE(two->splitter().getPaneView(1)->IsWindowVisible());
  ASSERT_TRUE(two->splitter().getColumnSize(1, current, minimum));
  // The first column is set at 100, and the second has what remains, which depends on the dialog's
  // size; so it is only checked to be above zero.
  EXPECT_GT(current, 0);
}

TEST_F(QorChildFrameTest, AViewIsReplacedOnlyByAnotherClassUnlessForced)
{
  QorChildSplitterFrame* frame = split(3);
  ASSERT_NE(frame, nullptr);
  QorSplitterWnd& splitter = frame->splitter();
  CView* placeholder = splitter.getPaneView(2);
  // MFC splitters find a pane by the control id of its child window, so the new view must carry
  // the id of the old one or the pane would be lost.
  const int id = placeholder->GetDlgCtrlID();
  // The view already is a CView and nothing forces a change, so the call answers false and the
  // same object stays in the pane.
  EXPECT_FALSE(splitter.replacePaneView(2, RUNTIME_CLASS(CView), false));
  EXPECT_EQ(splitter.getPaneView(2), placeholder) << "the view is kept";

  ASSERT_TRUE(splitter.setRowSize(2, 40, 5));
  // As in MFC, a row size that is set takes effect at the next layout. Without this call the size
  // read below would not yet be the one in use.
  splitter.RecalcLayout();
  int rowBefore = 0, rowMinimum = 0;
  // The size and minimum are noted before the replacement, since a new view must not reset the row
  // that it is put into.
  splitter.getRowSize(2, rowBefore, rowMinimum);
  ASSERT_TRUE(splitter.replacePaneView(2, RUNTIME_CLASS(NoteView), false));
  CView* note = splitter.getPaneView(2);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->GetRuntimeClass(), RUNTIME_CLASS(NoteView));
  EXPECT_EQ(note->GetDlgCtrlID(), id);
  EXPECT_EQ(note, splitter.nested().GetPane(1, 0)) << "the lower pane of the nested splitter";
  int rowAfter = 0, minimumAfter = 0;
  splitter.getRowSize(2, rowAfter, minimumAfter);
  EXPECT_EQ(rowAfter, rowBefore);
  EXPECT_EQ(minimumAfter, rowMinimum);

  // Forcing replaces a view even by one of its own class. The checks look at the class and not at
  // the address, because a new view may be put in memory that the old one has freed.
  EXPECT_TRUE(splitter.replacePaneView(2, RUNTIME_CLASS(NoteView), true));
  EXPECT_NE(splitter.getPaneView(2), nullptr);
  EXPECT_EQ(splitter.getPaneView(2)->GetRuntimeClass(), RUNTIME_CLASS(NoteView));
  // A layout of type 3 has panes 0 to 2, so forcing does not help for pane 3.
  EXPECT_FALSE(splitter.replacePaneView(3, RUNTIME_CLASS(NoteView), true));
  EXPECT_FALSE(splitter.replacePaneView(2, RUNTIME_CLASS(CDocument), true))
      << "a class that makes no window";
}

/// Counts its first updates.
class UpdatedView : public CView {
  DECLARE_DYNCREATE(UpdatedView)
public:
  // Does not call the base class, so a first update does nothing here but raise the counter.
  void OnInitialUpdate() override { ++updates; }
  static inline int updates = 0;
};
IMPLEMENT_DYNCREATE(UpdatedView, CView)

TEST_F(QorChildFrameTest, AReplacedViewHandsItsDocumentOnAndTheNewOneIsUpdated)
{
  QorChildSplitterFrame* frame = split(2);
  ASSERT_NE(frame, nullptr);
  QorSplitterWnd& splitter = frame->splitter();
  CDocument document;
  CCreateContext context;
  context.m_pCurrentDoc = &document;
  UpdatedView::updates = 0;
  // Pane 1 already holds its placeholder view, so this call also shows that a pane in use can be
  // given a new view.
  ASSERT_TRUE(splitter.createPaneView(1, RUNTIME_CLASS(UpdatedView), 100, 60, &context));
  EXPECT_EQ(UpdatedView::updates, 1) << "made with a context";
  EXPECT_EQ(splitter.getPaneView(1)->GetDocument(), &document);
  // No context is passed here, so the document can only come from the view being replaced.
  ASSERT_TRUE(splitter.replacePaneView(1, RUNTIME_CLASS(NoteView), false));
  EXPECT_EQ(splitter.getPaneView(1)->GetDocument(), &document) << "the old view's document";
  // Pane 0 held a placeholder without a document and no context is given, so there is nothing to
  // update the new view from and the count stays at 1.
  ASSERT_TRUE(splitter.createPaneView(0, RUNTIME_CLASS(UpdatedView), 100, 60, nullptr));
  EXPECT_EQ(UpdatedView::updates, 1) << "no context, no document: no first update";
  EXPECT_FALSE(splitter.createPaneView(2, RUNTIME_CLASS(UpdatedView), 100, 60, nullptr));

  // Without a view given, the pane's own view gets the focus; the second call names the view
  // itself.
  splitter.setActivePane(1, nullptr);
  EXPECT_EQ(CWnd::GetFocus(), splitter.getPaneView(1));
  splitter.setActivePane(0, splitter.getPaneView(0));
  EXPECT_EQ(CWnd::GetFocus(), splitter.getPaneView(0));
  // The document is a local of this test and the views point to it, so the frame and its views
  // have to end before it does.
  frame->DestroyWindow();
}

TEST_F(QorChildFrameTest, AMissingControlOrDialogMakesNoFrame)
{
  // The children are counted before and after the refused calls, so a half-made frame left in the
  // dialog would show as a difference.
  const int childrenBefore = [&] {
    int n = 0;
    // GW_CHILD and GW_HWNDNEXT walk the dialog's direct children only, which is where a frame
    // would be placed.
    for (HWND c = ::GetWindow(dialog.m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
      ++n;
    return n;
  }();
  EXPECT_EQ(QorChildSplitterFrame::createInDialog(&dialog, 1, 9999, "Views", nullptr), nullptr);
  EXPECT_EQ(QorChildSplitterFrame::createInDialog(nullptr, 1, kPlaceholder, "Views", nullptr),
            nullptr);
  EXPECT_EQ(QorChildFrame::createChildFrameInDialog(&dialog, 9999, "Views", nullptr), nullptr);
  EXPECT_EQ(QorChildFrame::createInDialog(RUNTIME_CLASS(CView), &dialog, kPlaceholder, "Views",
                                          true, nullptr),
            nullptr)
      << "a class that is no frame of the family";
  EXPECT_EQ(QorChildFrame::createFrameObject(nullptr), nullptr);
  int childrenAfter = 0;
  for (HWND c = ::GetWindow(dialog.m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
    ++childrenAfter;
  EXPECT_EQ(childrenAfter, childrenBefore);
  // The refused calls that named the placeholder's id must not have removed it on their way to the
  // refusal.
  EXPECT_TRUE(::IsWindow(::GetDlgItem(dialog.m_hWnd, static_cast<int>(kPlaceholder))));
  EXPECT_FALSE(QorChildFrame::replaceDialogControl(nullptr, &dialog, kPlaceholder, "V", nullptr));
}

TEST_F(QorChildFrameTest, AFrameNotMadeNowIsLeftForTheCallerToPlace)
{
  // The false argument asks for the frame object alone. It has no window yet, and the placeholder
  // stays until replaceDialogControl puts the frame there.
  QorChildFrame* frame = QorChildFrame::createInDialog(RUNTIME_CLASS(QorChildFrame), &dialog,
                                                       kPlaceholder, "View", false, nullptr);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->m_hWnd, nullptr);
  ASSERT_TRUE(QorChildFrame::replaceDialogControl(frame, &dialog, kPlaceholder, "View",
                                                  RUNTIME_CLASS(NoteView)));
  // MFC gives the view of a frame the id AFX_IDW_PANE_FIRST. The cast gives null for a missing
  // window as well as for a view of another class, so one check covers both.
  auto* view = dynamic_cast<NoteView*>(frame->GetDlgItem(AFX_IDW_PANE_FIRST));
  EXPECT_NE(view, nullptr) << "the frame holds a view of the class asked";
}

TEST_F(QorChildFrameTest, APlainChildFrameHoldsItsViewInThePlaceholdersPlace)
{
  const RECT placeholder = inDialog(kPlaceholder);
  QorChildFrame* frame = QorChildFrame::createChildFrameInDialog(&dialog, kPlaceholder, "View",
                                                                 RUNTIME_CLASS(NoteView));
  ASSERT_NE(frame, nullptr);
  // This call makes the object and its window in one step, so the id leads to the frame at once.
  EXPECT_EQ(::GetDlgItem(dialog.m_hWnd, static_cast<int>(kPlaceholder)), frame->m_hWnd);
  EXPECT_EQ(inDialog(frame->m_hWnd).right, placeholder.right);
  EXPECT_NE(dynamic_cast<NoteView*>(frame->GetDlgItem(AFX_IDW_PANE_FIRST)), nullptr);
}

/// Counts the paints it gets.
class PaintedView : public CView {
  DECLARE_DYNCREATE(PaintedView)
public:
  // Counts and then passes the message on. The base class has to handle WM_PAINT, because a window
  // whose update region is not validated is sent the message again and again.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    if (message == WM_PAINT)
      ++paints;
    return CView::WindowProc(message, wParam, lParam);
  }
  // One counter per view, not a static one, since the test compares two panes of the same class.
  int paints = 0;
};
IMPLEMENT_DYNCREATE(PaintedView, CView)

TEST_F(QorChildFrameTest, TheFocusedPaneIsDrawnAgainAfterTheSplitFramePaints)
{
  QorChildSplitterFrame* frame = split(1);
  ASSERT_NE(frame, nullptr);
  QorSplitterWnd& splitter = frame->splitter();
  ASSERT_TRUE(splitter.replacePaneView(0, RUNTIME_CLASS(PaintedView), false));
  ASSERT_TRUE(splitter.replacePaneView(1, RUNTIME_CLASS(PaintedView), false));
  auto* focused = static_cast<PaintedView*>(splitter.getPaneView(1));
  auto* other = static_cast<PaintedView*>(splitter.getPaneView(0));
  focused->SetFocus();
  ASSERT_EQ(CWnd::GetFocus(), focused);
  ::UpdateWindow(focused->m_hWnd);
  ::UpdateWindow(other->m_hWnd);
  // The updates above use up paints still pending from the creation, so what is counted from here
  // on comes from the frame's repaint alone.
  focused->paints = other->paints = 0;
  ::InvalidateRect(frame->m_hWnd, nullptr, TRUE);
  ::UpdateWindow(frame->m_hWnd);
  ::UpdateWindow(focused->m_hWnd);
  ::UpdateWindow(other->m_hWnd);
  // Only the frame was invalidated, and it clips its children, so this paint is one that the frame
  // asked for.
  EXPECT_EQ(focused->paints, 1);
  EXPECT_EQ(other->paints, 0) << "only the pane with the focus";
}

TEST_F(QorChildFrameTest, APaneViewRefusingItsDataFailsTheFramesExchange)
{
  QorChildSplitterFrame* frame = split(1);
  ASSERT_NE(frame, nullptr);
  // Just one of the two panes gets a NoteView, so a single exchange of the frame counts as 1.
  ASSERT_TRUE(frame->splitter().replacePaneView(1, RUNTIME_CLASS(NoteView), false));
  NoteView::exchanges = 0;
  NoteView::refuse = false;
  EXPECT_TRUE(frame->UpdateData(TRUE));
  EXPECT_EQ(NoteView::exchanges, 1);
  NoteView::refuse = true;
  EXPECT_FALSE(frame->UpdateData(TRUE));
  EXPECT_TRUE(frame->UpdateData(FALSE)) << "loading never fails";
  // The refusal is still switched on here, so a true result shows that the pane was not asked at
  // all.
  frame->splitter().EnableWindow(FALSE);
  NoteView::exchanges = 0;
  EXPECT_TRUE(frame->UpdateData(TRUE)) << "a disabled splitter asks no pane";
  EXPECT_EQ(NoteView::exchanges, 0);
  // The switch is static and would make saves fail in later tests that use a NoteView.
  NoteView::refuse = false;
}

struct SharedLineCase {
  const char* name;
  int type;
  // Sizes are set through the first pane and read back through the second.
  int set, read; // two panes
  bool sameRow, sameColumn;
};
// Panes side by side share their row and not their column; panes one above
// the other their column and not their row; panes of the two splitters neither.
const SharedLineCase kSharedLines[] = {
    {"twoColumns", 1, 0, 1, true, false},
    {"twoRows", 2, 0, 1, false, true},
    {"rightRowsOneAboveTheOther", 3, 1, 2, false, true},
    {"leftBesideTheNestedSplitter", 3, 0, 1, false, false},
    {"upperColumnsSideBySide", 4, 0, 1, true, false},
    {"upperSecondAboveTheLowerRow", 4, 1, 2, false, false},
};

class QorChildFrameSharedLines : public QorChildFrameTest,
                                 public ::testing::WithParamInterface<SharedLineCase> {};

TEST_P(QorChildFrameSharedLines, APanesSizeIsSharedOnlyWithThePanesOfItsRowOrColumn)
{
  const SharedLineCase& c = GetParam();
  QorChildSplitterFrame* frame = split(c.type);
  ASSERT_NE(frame, nullptr);
  QorSplitterWnd& splitter = frame->splitter();
  // The minimums 7 and 9 serve as marks. In layout 1, setting through pane 0 and reading through
  // pane 1 gives 7 for the row both share, but not 9, as their columns differ. The current size is
  // not compared.
  ASSERT_TRUE(splitter.setRowSize(c.set, 60, 7));
  ASSERT_TRUE(splitter.setColumnSize(c.set, 60, 9));
  int current = 0, rowMinimum = 0, columnMinimum = 0;
  ASSERT_TRUE(splitter.getRowSize(c.read, current, rowMinimum));
  ASSERT_TRUE(splitter.getColumnSize(c.read, current, columnMinimum));
  EXPECT_EQ(rowMinimum == 7, c.sameRow);
  EXPECT_EQ(columnMinimum == 9, c.sameColumn);
}

INSTANTIATE_TEST_SUITE_P(Types, QorChildFrameSharedLines, ::testing::ValuesIn(kSharedLines),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
