// KyAfxFrameTest.cpp - frames with a dialog bar and a view of their
// document, commands offered to the active view first, scroll views kept
// within their drawing, and static splitters with hidden panes, nested
// splitters and a gap the user drags.
#include <gtest/gtest.h>

#include <utility>

#include "KyAfxFrame.h"
#include "KyWinDialogFixture.h"
#include "KyWinPaint.h"

namespace {

int viewsAlive = 0;
int framesAlive = 0;

class KyTestView : public CView {
  DECLARE_DYNCREATE(KyTestView)
public:
  KyTestView() { ++viewsAlive; }
  ~KyTestView() override { --viewsAlive; }
  int refreshes = 0;
  int updates = 0;
  void OnRefresh() { ++refreshes; }
  void OnUpdate(CView*, LPARAM, CObject*) override { ++updates; }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(KyTestView, CView)

BEGIN_MESSAGE_MAP(KyTestView, CView)
ON_BN_CLICKED(1802, OnRefresh)
END_MESSAGE_MAP()

class KyTestScrollView : public CScrollView {
  DECLARE_DYNCREATE(KyTestScrollView)
public:
  POINT originDrawn = {1, 1};
  void OnDraw(CDC* dc) override { originDrawn = dc->GetViewportOrg(); }
};
IMPLEMENT_DYNCREATE(KyTestScrollView, CScrollView)

/// A viewer frame: a dialog bar along the top, the view below.
class KyTestFrame : public CFrameWnd {
public:
  KyTestFrame() { ++framesAlive; }
  ~KyTestFrame() override { --framesAlive; }
  CDialogBar bar;
  int frameCommands = 0;
  void OnFrameCommand() { ++frameCommands; }
  int OnCreate(CREATESTRUCT* cs) override
  {
    if (CFrameWnd::OnCreate(cs) == -1 ||
        !bar.Create(this, 108, CBRS_TOP | WS_VISIBLE, AFX_IDW_DIALOGBAR))
      return -1;
    bar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&bar);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(KyTestFrame, CFrameWnd)
ON_BN_CLICKED(1802, OnFrameCommand)
ON_COMMAND(4242, OnFrameCommand)
END_MESSAGE_MAP()

/// A frame whose client area is a splitter of two columns, the second
/// split again into two rows when asked.
class KyTestSplitFrame : public CFrameWnd {
public:
  CSplitterWnd outer;
  CSplitterWnd nested;
  bool split = false;
  BOOL OnCreateClient(CREATESTRUCT*, CCreateContext* context) override
  {
    const SIZE size = {100, 100};
    if (!outer.CreateStatic(this, 1, 2) ||
        !outer.CreateView(0, 0, RUNTIME_CLASS(KyTestView), size, context))
      return FALSE;
    if (!split)
      return outer.CreateView(0, 1, RUNTIME_CLASS(KyTestView), size, context);
    return nested.CreateStatic(&outer, 2, 1, WS_CHILD | WS_VISIBLE | WS_BORDER,
                               outer.IdFromRowCol(0, 1)) &&
           nested.CreateView(0, 0, RUNTIME_CLASS(KyTestView), size, context) &&
           nested.CreateView(1, 0, RUNTIME_CLASS(KyTestView), size, context);
  }
};

RECT clientRectOf(CWnd* window)
{
  RECT r;
  window->GetWindowRect(&r);
  window->GetParent()->ScreenToClient(&r);
  return r;
}

using KyAfxFrameTest = KyWinDialogFixture;

/// A view that, told of a change, deletes the other view, as a pane that
/// replaces the view of another pane does.
class KyReplacingView : public CView {
public:
  void OnUpdate(CView*, LPARAM, CObject*) override
  {
    ++updates;
    delete std::exchange(other, nullptr);
  }
  CView* other = nullptr;
  int updates = 0;
};

class KyCountingView : public CView {
public:
  void OnUpdate(CView*, LPARAM, CObject*) override { ++*updates; }
  int* updates = nullptr;
};

TEST(KyAfxDocumentTest, AViewRemovedWhileTheViewsAreToldIsToldNothing)
{
  CDocument document;
  KyReplacingView first;
  int removedUpdates = 0;
  auto* removed = new KyCountingView;
  removed->updates = &removedUpdates;
  first.other = removed;
  document.AddView(&first);
  document.AddView(removed);
  document.UpdateAllViews(nullptr);
  EXPECT_EQ(first.updates, 1);
  EXPECT_EQ(removedUpdates, 0);
  EXPECT_EQ(document.GetViews().size(), 1u);
}

TEST_F(KyAfxFrameTest, FrameLaysOutItsBarAndViewAndOffersCommandsToTheViewFirst)
{
  AFX_MANAGE_STATE(kyAfxModuleState("QorUiTest"));
  CDocument document;
  CCreateContext context;
  context.m_pNewViewClass = RUNTIME_CLASS(KyTestView);
  context.m_pCurrentDoc = &document;
  auto* frame = new KyTestFrame;
  ASSERT_TRUE(frame->Create(nullptr, "Viewer", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE,
                            {10, 10, 410, 310}, nullptr, nullptr, 0, &context));
  auto* view = dynamic_cast<KyTestView*>(frame->GetActiveView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetDocument(), &document);
  EXPECT_EQ(view->GetParentFrame(), frame);
  ASSERT_EQ(document.GetViews().size(), 1u);
  document.UpdateAllViews(nullptr);
  EXPECT_EQ(view->updates, 1);
  document.UpdateAllViews(view);
  EXPECT_EQ(view->updates, 1) << "the sender is not told";

  // The bar takes its template's height across the top; the view the rest.
  RECT client, bar = clientRectOf(&frame->bar), pane = clientRectOf(view);
  frame->GetClientRect(&client);
  EXPECT_EQ(bar.top, 0);
  EXPECT_EQ(bar.right - bar.left, client.right);
  EXPECT_GT(bar.bottom, 20);
  EXPECT_EQ(pane.top, bar.bottom);
  EXPECT_EQ(pane.bottom, client.bottom);
  EXPECT_EQ(view->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
  frame->MoveWindow(10, 10, 300, 400);
  pane = clientRectOf(view);
  frame->GetClientRect(&client);
  EXPECT_EQ(pane.right, client.right) << "a new size lays the frame out again";
  EXPECT_EQ(pane.bottom, client.bottom);

  // The bar's button goes to the frame, which offers it to the view first.
  ASSERT_TRUE(act({"window", "Viewer"}));
  ASSERT_TRUE(act({"click", "1802"}));
  EXPECT_EQ(view->refreshes, 1);
  EXPECT_EQ(frame->frameCommands, 0);
  frame->SendMessage(WM_COMMAND, 4242, 0);
  EXPECT_EQ(frame->frameCommands, 1) << "what the view does not take, the frame does";

  // Frame and view go with their window; the document forgets the view.
  frame->DestroyWindow();
  EXPECT_EQ(framesAlive, 0);
  EXPECT_EQ(viewsAlive, 0);
  EXPECT_TRUE(document.GetViews().empty());
}

TEST_F(KyAfxFrameTest, ScrollViewStaysWithinItsDrawing)
{
  CCreateContext context;
  context.m_pNewViewClass = RUNTIME_CLASS(KyTestScrollView);
  auto* frame = new CFrameWnd;
  ASSERT_TRUE(frame->Create(nullptr, "Scroll", WS_OVERLAPPED | WS_VISIBLE, {0, 0, 200, 100},
                            nullptr, nullptr, 0, &context));
  auto* view = dynamic_cast<KyTestScrollView*>(frame->GetActiveView());
  ASSERT_NE(view, nullptr);
  view->SetScrollSizes(MM_TEXT, {1000, 800});
  RECT client;
  view->GetClientRect(&client);
  EXPECT_EQ(view->GetTotalSize().cy, 800);
  struct Step {
    UINT message;
    WORD code;
    int thumb;
    POINT expected;
  };
  for (const Step& s :
       {Step{WM_VSCROLL, SB_PAGEDOWN, 0, {0, 80}}, Step{WM_VSCROLL, SB_LINEDOWN, 0, {0, 88}},
        Step{WM_HSCROLL, SB_THUMBPOSITION, 150, {150, 88}},
        Step{WM_VSCROLL, SB_LINEUP, 0, {150, 80}},
        Step{WM_VSCROLL, SB_BOTTOM, 0, {150, 800 - client.bottom}},
        Step{WM_HSCROLL, SB_TOP, 0, {0, 800 - client.bottom}}}) {
    view->SendMessage(s.message, MAKEWPARAM(s.code, static_cast<WORD>(s.thumb)), 0);
    EXPECT_EQ(view->GetScrollPosition().x, s.expected.x) << s.code;
    EXPECT_EQ(view->GetScrollPosition().y, s.expected.y) << s.code;
  }
  EXPECT_EQ(GetScrollPos(view->m_hWnd, SB_VERT), 800 - client.bottom);
  view->ScrollToPosition({-5, 5000});
  EXPECT_EQ(view->GetScrollPosition().x, 0);
  EXPECT_EQ(view->GetScrollPosition().y, 800 - client.bottom);
  // Drawing sees the drawing moved by the scroll position.
  InvalidateRect(view->m_hWnd, nullptr, TRUE);
  UpdateWindow(view->m_hWnd);
  EXPECT_EQ(view->originDrawn.x, 0);
  EXPECT_EQ(view->originDrawn.y, client.bottom - 800);
  frame->DestroyWindow();
}

TEST_F(KyAfxFrameTest, SplitterSharesItsSpaceAndTheUserDragsTheGap)
{
  CCreateContext context;
  auto* frame = new KyTestSplitFrame;
  ASSERT_TRUE(frame->Create(nullptr, "Split", WS_OVERLAPPED | WS_VISIBLE, {0, 0, 400, 300}, nullptr,
                            nullptr, 0, &context));
  CSplitterWnd& splitter = frame->outer;
  RECT client;
  splitter.GetClientRect(&client);
  ASSERT_GT(client.right, 300);
  int current = 0, minimum = -1;
  splitter.GetColumnInfo(0, current, minimum);
  EXPECT_EQ(current, 100);
  EXPECT_EQ(minimum, 0);
  splitter.GetColumnInfo(1, current, minimum);
  EXPECT_EQ(current, client.right - 100 - CSplitterWnd::kGap) << "the last column takes the rest";
  EXPECT_EQ(clientRectOf(splitter.GetPane(0, 1)).left, 100 + CSplitterWnd::kGap);
  EXPECT_EQ(splitter.GetPane(0, 1)->GetDlgCtrlID(), splitter.IdFromRowCol(0, 1));
  EXPECT_EQ(splitter.GetPane(1, 0), nullptr);
  EXPECT_FALSE(splitter.CreateView(0, 0, RUNTIME_CLASS(KyTestView), {10, 10}, &context))
      << "a pane holds one view";
  EXPECT_FALSE(splitter.CreateView(3, 0, RUNTIME_CLASS(KyTestView), {10, 10}, &context));

  // The user drags the gap from 103 to 250: the first column ends there.
  ASSERT_TRUE(act({"window", "Split"}));
  ASSERT_TRUE(act({"drag", std::to_string(AFX_IDW_PANE_FIRST), "103,50", "250,50"})) << last;
  splitter.GetColumnInfo(0, current, minimum);
  EXPECT_EQ(current, 250);
  splitter.SetActivePane(0, 1);
  int row = -1, column = -1;
  EXPECT_EQ(splitter.GetActivePane(&row, &column), splitter.GetPane(0, 1));
  EXPECT_EQ(column, 1);
  EXPECT_EQ(frame->GetActiveView(), splitter.GetPane(0, 1));
  // A column below its minimum is hidden and the first one takes what its ideal asks.
  splitter.SetColumnInfo(0, client.right, 0);
  splitter.SetColumnInfo(1, 0, 5000);
  splitter.RecalcLayout();
  EXPECT_FALSE(splitter.GetPane(0, 1)->IsWindowVisible());
  EXPECT_EQ(clientRectOf(splitter.GetPane(0, 0)).right, client.right);

  frame->DestroyWindow();
  EXPECT_EQ(viewsAlive, 0);

  // A nested splitter stands as the outer one's pane and splits it in rows.
  auto* split = new KyTestSplitFrame;
  split->split = true;
  ASSERT_TRUE(split->Create(nullptr, "Split again", WS_OVERLAPPED | WS_VISIBLE, {0, 0, 400, 300},
                            nullptr, nullptr, 0, &context));
  EXPECT_EQ(split->outer.GetPane(0, 1), CWnd::FromHandle(split->nested.m_hWnd));
  RECT nestedClient;
  split->nested.GetClientRect(&nestedClient);
  split->nested.GetRowInfo(1, current, minimum);
  EXPECT_EQ(current, nestedClient.bottom - 100 - CSplitterWnd::kGap);
  EXPECT_EQ(clientRectOf(split->nested.GetPane(1, 0)).top, 100 + CSplitterWnd::kGap);
  EXPECT_EQ(viewsAlive, 3);
  split->DestroyWindow();
  EXPECT_EQ(viewsAlive, 0);
}

} // namespace
