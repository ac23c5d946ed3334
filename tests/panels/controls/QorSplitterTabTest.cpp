// QorSplitterTabTest.cpp - the splitter tab control in a frame and in a
// splitter pane: tab widths from their captions, selection that skips
// hidden and disabled tabs, hit tests by row, and clicks as the user gives them.
#include <gtest/gtest.h>

#include <vector>

#include "KyWinPaint.h"
#include "QorChildFrame.h"
#include "QorSplitViewsTestSupport.h"
#include "QorSplitterTab.h"

namespace {

// `click` names the control by this id when it scripts the mouse.
constexpr UINT kTabs = 4300;

/// A tab control that counts what it is asked and may refuse a change.
class CountingTab : public QorSplitterTab {
public:
  // The count goes up before the answer, so refused changes are counted too. A test can thus tell
  // a change that was refused from one that was never put to the control.
  BOOL canChangeTab(CWnd* oldPage, CWnd* newPage) override
  {
    ++asked;
    return refuse ? FALSE : QorSplitterTab::canChangeTab(oldPage, newPage);
  }
  // Each entry is one completed change, old page first. The base is not called.
  void onTabChanged(CWnd* oldPage, CWnd* newPage) override
  {
    changes.push_back({oldPage, newPage});
  }
  // Every pane gets a plain view, and the order of the calls is kept so that a test can check how
  // the grid is walked.
  void createSplitterPane(CSplitterWnd* splitter, int row, int column,
                          CCreateContext* context) override
  {
    panes.push_back({row, column});
    splitter->CreateView(row, column, RUNTIME_CLASS(CView), {50, 50}, context);
  }
  int asked = 0;
  bool refuse = false;
  std::vector<std::pair<CWnd*, CWnd*>> changes;
  std::vector<std::pair<int, int>> panes;
};

class QorSplitterTabTest : public QorSplitViewsTest {
protected:
  // The frame is a second top-level window beside the dialog, and `click` finds it by its title
  // "Tabs". The control is created with an empty rectangle, to be sized by the frame, and with
  // WS_BORDER, so that a test can see the border being taken off.
  void SetUp() override
  {
    QorSplitViewsTest::SetUp();
    frame = new CFrameWnd;
    const RECT place = {0, 0, 500, 300};
    ASSERT_TRUE(frame->Create(nullptr, "Tabs", WS_OVERLAPPEDWINDOW | WS_VISIBLE, place));
    const RECT none = {0, 0, 0, 0};
    ASSERT_TRUE(
        tabs.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, none, frame, kTabs));
  }
  void TearDown() override
  {
    // Destroying the frame also destroys the control's window, while the `tabs` object stays a
    // member and goes with the fixture. The frame object deletes itself here, so it must not be
    // touched afterwards.
    if (::IsWindow(frame->m_hWnd))
      frame->DestroyWindow();
    QorSplitViewsTest::TearDown();
  }
  // A fatal assertion ends only this helper, not the test that called it.
  void addViews(std::initializer_list<const char*> captions)
  {
    for (const char* caption : captions)
      ASSERT_NE(tabs.addViewTab(caption, RUNTIME_CLASS(CView), nullptr), nullptr);
  }
  // `UpdateWindow` paints at once instead of waiting for the message loop. Every test that reads a
  // tab's width paints first, and must paint again after changing a caption or hiding a tab.
  void paint()
  {
    ::InvalidateRect(tabs.m_hWnd, nullptr, TRUE);
    ::UpdateWindow(tabs.m_hWnd);
  }
  /// Clicks the control at a point as the user does.
  void click(int x, int y)
  {
    std::string output, error;
    // The window has to be chosen before the mouse action, because the dialog is open as well. The
    // point is then taken in the control's client coordinates.
    ASSERT_TRUE(KyWinDriver::instance().perform({"window", "Tabs"}, output, error)) << error;
    ASSERT_TRUE(KyWinDriver::instance().perform(
        {"mouse", std::to_string(kTabs), std::to_string(x) + "," + std::to_string(y)}, output,
        error))
        << error;
  }
  CFrameWnd* frame = nullptr; // deletes itself with its window
  CountingTab tabs;
};

TEST_F(QorSplitterTabTest, LaterViewTabsStartDisabledAndHiddenWithTheNextIds)
{
  addViews({"Plan", "Section", "Elevation"});
  // Pages take consecutive ids in the order they are added: 13576, then 13577.
  EXPECT_EQ(tabs.getPage(0)->GetDlgCtrlID(), 13576);
  CWnd* second = tabs.getPage(1);
  EXPECT_EQ(second->GetDlgCtrlID(), 13577);
  // This concerns the page window, not the tab: a tab whose page starts hidden and disabled can
  // still be selected, and selecting it shows and enables the page.
  EXPECT_FALSE(second->IsWindowVisible());
  EXPECT_FALSE(second->IsWindowEnabled());
  EXPECT_TRUE(tabs.getPage(0)->IsWindowVisible());
  EXPECT_EQ(frame->GetActiveView(), tabs.getPage(0)) << "the first view is the frame's";
  EXPECT_EQ(tabs.getItem(1)->getFlags(), 7);
  EXPECT_EQ(tabs.findPage(second), 1);
  EXPECT_EQ(tabs.findPage(nullptr), -1);
  // Three tabs have the indexes 0 to 2, so 3 is the first one out of range: `getPage` answers null
  // and `getCaption` false, without an assertion.
  EXPECT_EQ(tabs.getPage(3), nullptr);
  std::string caption;
  EXPECT_TRUE(tabs.getCaption(2, caption));
  EXPECT_EQ(caption, "Elevation");
  EXPECT_FALSE(tabs.getCaption(3, caption));
}

TEST_F(QorSplitterTabTest, TheControlTakesTheFramesRoomAndThePagesTheirsInside)
{
  addViews({"Plan"});
  RECT client, control;
  frame->GetClientRect(&client);
  tabs.GetClientRect(&control);
  EXPECT_EQ(control.right, client.right);
  EXPECT_EQ(control.bottom, client.bottom);
  EXPECT_FALSE(tabs.GetStyle() & WS_BORDER);
  RECT page;
  ::GetWindowRect(tabs.getPage(0)->m_hWnd, &page);
  tabs.ScreenToClient(&page);
  EXPECT_EQ(page.left, 5);
  EXPECT_EQ(page.top, 33);
  // The page keeps 5 pixels free at the left and right, 33 above for the strip and 4 below. A
  // control of 480 by 260 gives a page from 5 to 475 across and from 33 to 256 down.
  EXPECT_EQ(page.right - page.left, control.right - 10);
  EXPECT_EQ(page.bottom - page.top, control.bottom - 37);
}

TEST_F(QorSplitterTabTest, AsTheFrameIsSizedTheControlAndItsPagesFollowAndNeverGoNegative)
{
  addViews({"Plan", "Section"});
  // The rectangle is in screen coordinates, so the tests below use only differences of its edges.
  const auto pageOf = [&](int index) {
    RECT page;
    ::GetWindowRect(tabs.getPage(index)->m_hWnd, &page);
    return page;
  };
  frame->MoveWindow(0, 0, 400, 260);
  RECT client, control;
  frame->GetClientRect(&client);
  tabs.GetClientRect(&control);
  EXPECT_EQ(control.right, client.right) << "the control takes the frame's new room";
  EXPECT_EQ(control.bottom, client.bottom);
  // Pages that are not shown are sized along with the current one, so they already fit when their
  // tab is selected.
  EXPECT_EQ(pageOf(1).right - pageOf(1).left, client.right - 10) << "hidden pages too";
  EXPECT_EQ(pageOf(1).bottom - pageOf(1).top, client.bottom - 37);
  // Lower than the strip: the pages keep no height at all.
  RECT outer;
  // Outer height less client height is what the frame's caption and borders take. Adding 20 leaves
  // a client area 20 pixels high, and 20 - 37 = -17 would be the page's height if it were not held
  // at zero.
  frame->GetWindowRect(&outer);
  frame->MoveWindow(0, 0, 400, (outer.bottom - outer.top) - client.bottom + 20);
  tabs.GetClientRect(&control);
  // This makes sure the frame really became that low; with a taller client area the next check
  // would prove nothing.
  ASSERT_LT(control.bottom, 37);
  EXPECT_EQ(pageOf(0).bottom - pageOf(0).top, 0);
}

TEST_F(QorSplitterTabTest, ALongCaptionGivesTheWidestTab)
{
  addViews({"Plan", "A caption far too long to fit on any reasonable tab of this little control"});
  paint();
  // A tab is its text width plus 17, so the limit of 217 leaves 200 pixels for the text, however
  // long the caption is.
  EXPECT_EQ(tabs.getItem(1)->getWidth(), 217);
  const int plan = tabs.getItem(0)->getWidth();
  EXPECT_GT(plan, 27);
  EXPECT_LT(plan, 217);
  EXPECT_EQ(tabs.getTotalTabWidth(), plan + 217);
}

TEST_F(QorSplitterTabTest, TheTabGrowsWhenItsCaptionChangesAfterwards)
{
  addViews({"Plan", "Section"});
  paint();
  const int section = tabs.getItem(1)->getWidth();
  tabs.setCaption(0, "A caption far too long to fit on any reasonable tab of this little control");
  // With two tabs, index 2 does not exist; the call must change nothing.
  tabs.setCaption(2, "no such tab");
  std::string caption;
  ASSERT_TRUE(tabs.getCaption(0, caption));
  EXPECT_EQ(caption, "A caption far too long to fit on any reasonable tab of this little control");
  paint();
  EXPECT_EQ(tabs.getItem(0)->getWidth(), 217);
  EXPECT_EQ(tabs.getItem(1)->getWidth(), section);
  // The strip starts at x = 2 and the first tab is now 217 wide, so the second begins at 219 and
  // this point is its middle.
  EXPECT_EQ(tabs.hitTest(217 + 2 + section / 2, 20), 1) << "the next tab moved right";
}

TEST_F(QorSplitterTabTest, AHiddenTabTakesNoRoomInTheStrip)
{
  addViews({"Plan", "Section", "Elevation"});
  paint();
  const int plan = tabs.getItem(0)->getWidth();
  // This is 3 pixels into the second tab: 2 for the start of the strip, then the whole first tab.
  // The same point is asked again once that tab is hidden. Row 20 lies within the rows of current
  // and other tabs alike.
  const int inSection = 2 + plan + 3;
  ASSERT_EQ(tabs.hitTest(inSection, 20), 1);
  tabs.showTab(1, false);
  paint();
  EXPECT_EQ(tabs.hitTest(inSection, 20), 2) << "the third tab takes the hidden one's place";
  EXPECT_EQ(tabs.getCurrentTab(), 0);
}

TEST_F(QorSplitterTabTest, TheTabsAndThePageFrameAreDrawnInTheirColours)
{
  addViews({"Plan", "Section"});
  paint();
  RECT client;
  tabs.GetClientRect(&client);
  // The selected first tab starts at 2, the other right after it; w is a tab's text width.
  const int a0 = 2, w0 = tabs.getItem(0)->getWidth() - 17;
  // A tab's last column is its left edge + text width + 16, and the next tab begins one pixel
  // later, at left edge + text width + 17. That is why the table finds the shadow at + 15 and the
  // black line at + 16.
  const int a1 = a0 + tabs.getItem(0)->getWidth(), w1 = tabs.getItem(1)->getWidth() - 17;
  // System colour indexes start at 0, so black, which is no system colour here, is marked with a
  // negative number.
  const int right = client.right, bottom = client.bottom, black = -1;
  // The selected tab's top edge is at row 6 and the other's at row 9, so the selected one stands 3
  // pixels higher. At the left the two page frames lie at 3 and 4, directly outside the page,
  // which begins at 5.
  const struct {
    const char* name;
    int x, y, color;
  } points[] = {
      {"selectedLeftEdge", a0, 15, COLOR_BTNHIGHLIGHT},
      {"selectedTopEdge", a0 + 5, 6, COLOR_BTNHIGHLIGHT},
      {"selectedRightShadow", a0 + w0 + 15, 15, COLOR_BTNSHADOW},
      {"selectedRightBlack", a0 + w0 + 16, 15, black},
      {"otherLeftEdge", a1, 20, COLOR_BTNHIGHLIGHT},
      {"otherTopEdge", a1 + 5, 9, COLOR_BTNHIGHLIGHT},
      {"otherRightShadow", a1 + w1 + 15, 20, COLOR_BTNSHADOW},
      {"otherRightBlack", a1 + w1 + 16, 20, black},
      {"baselineDownTheLeft", 1, 100, COLOR_BTNHIGHLIGHT},
      {"baselineToTheRight", right - 2, 27, COLOR_BTNHIGHLIGHT},
      {"pageOuterFrameLeft", 3, 100, COLOR_BTNSHADOW},
      {"pageInnerFrameLeft", 4, 100, black},
      {"pageOuterFrameBottom", right / 2, bottom - 3, COLOR_BTNHIGHLIGHT},
      {"pageInnerFrameBottom", right / 2, bottom - 4, COLOR_3DLIGHT},
  };
  HDC dc = ::GetDC(tabs.m_hWnd);
  for (const auto& p : points) {
    // The trace adds the point's name to a failure, which would otherwise show only coordinates
    // and colours.
    SCOPED_TRACE(p.name);
    const COLORREF want = p.color == black ? RGB(0, 0, 0) : ::GetSysColor(p.color);
    EXPECT_EQ(GetPixel(dc, p.x, p.y), want) << p.x << "," << p.y;
  }
  ::ReleaseDC(tabs.m_hWnd, dc);
}

TEST_F(QorSplitterTabTest, AClassThatIsNoViewMakesNoTab)
{
  // The class is checked before anything is made: one not derived from a view, or none at all,
  // gives null, adds no tab and uses up no page id.
  EXPECT_EQ(tabs.addViewTab("Doc", RUNTIME_CLASS(CDocument), nullptr), nullptr);
  EXPECT_EQ(tabs.addViewTab("None", nullptr, nullptr), nullptr);
  EXPECT_EQ(tabs.getTabCount(), 0);
  addViews({"Plan"});
  EXPECT_EQ(tabs.getPage(0)->GetDlgCtrlID(), 13576) << "the refused ones took no id";
}

TEST_F(QorSplitterTabTest, HitsFollowTheRowsOfTheCurrentAndOtherTabs)
{
  addViews({"Plan", "Section"});
  paint();
  const QorSplitterTabItem& current = *tabs.getItem(0);
  const QorSplitterTabItem& other = *tabs.getItem(1);
  // The first point is the middle of the current tab. Adding that tab's full width moves it as far
  // into the next one: with a width of 40 the points are 22 and 62, and the second tab starts at
  // 42.
  const int inCurrent = (current.getWidth()) / 2 + 2, inOther = inCurrent + current.getWidth();
  struct Hit {
    int x, y, want;
  };
  // The current tab is hit from row 6 to row 28, the others from row 8 to row 28. Row 7 therefore
  // hits only the current tab, and row 29 hits neither.
  for (const Hit& h : {Hit{inCurrent, 7, 0}, Hit{inOther, 7, -1}, Hit{inOther, 8, 1},
                       Hit{inCurrent, 6, 0}, Hit{inCurrent, 5, -1}, Hit{inCurrent, 28, 0},
                       Hit{inCurrent, 29, -1}, Hit{inOther, 29, -1}}) {
    SCOPED_TRACE(std::to_string(h.x) + "," + std::to_string(h.y));
    EXPECT_EQ(tabs.hitTest(h.x, h.y), h.want);
  }
  EXPECT_EQ(tabs.hitTest(POINT{inOther, 20}), 1);
  (void)other;
}

TEST_F(QorSplitterTabTest, AClickOnAnotherTabShowsItsPage)
{
  addViews({"Plan", "Section"});
  paint();
  // Leaving out the strip's start at 2 puts the point two pixels left of the second tab's middle,
  // still well inside it.
  const int inOther = tabs.getItem(0)->getWidth() + tabs.getItem(1)->getWidth() / 2;
  click(inOther, 20);
  EXPECT_EQ(tabs.getCurrentTab(), 1);
  EXPECT_TRUE(tabs.getPage(1)->IsWindowVisible());
  EXPECT_TRUE(tabs.getPage(1)->IsWindowEnabled());
  EXPECT_FALSE(tabs.getPage(0)->IsWindowVisible());
  // Changing the tab also makes the new page the frame's active view, and `onTabChanged` is called
  // once with both pages.
  EXPECT_EQ(frame->GetActiveView(), tabs.getPage(1));
  ASSERT_EQ(tabs.changes.size(), 1u);
  EXPECT_EQ(tabs.changes[0].first, tabs.getPage(0));
  EXPECT_EQ(tabs.changes[0].second, tabs.getPage(1));
  click(inOther, 30);
  EXPECT_EQ(tabs.getCurrentTab(), 1) << "below the strip nothing is hit";
}

TEST_F(QorSplitterTabTest, DisabledHiddenOrCurrentTabsAreNeverSelected)
{
  addViews({"Plan", "Section", "Elevation"});
  tabs.enableTab(1, false);
  tabs.showTab(2, false);
  // Each index fails for its own reason: 0 is already current, 1 is disabled, 2 is hidden, and -1
  // and 7 are out of range.
  for (int index : {0, 1, 2, -1, 7}) {
    SCOPED_TRACE(index);
    tabs.selectTab(index);
    EXPECT_EQ(tabs.getCurrentTab(), 0);
  }
  // These cases are turned away before `canChangeTab`, so an override hears only of changes that
  // could take place.
  EXPECT_EQ(tabs.asked, 0) << "nothing was asked";
  EXPECT_TRUE(tabs.changes.empty());
  tabs.refuse = true;
  tabs.enableTab(1, true);
  tabs.selectTab(1);
  EXPECT_EQ(tabs.asked, 1);
  EXPECT_EQ(tabs.getCurrentTab(), 0) << "a refused change keeps the tab";
  EXPECT_TRUE(tabs.changes.empty());
}

TEST_F(QorSplitterTabTest, HidingTheCurrentLastTabSelectsTheFirst)
{
  addViews({"Plan", "Section", "Elevation"});
  tabs.selectTab(2);
  ASSERT_EQ(tabs.getCurrentTab(), 2);
  // With the middle tab disabled, the search for a replacement has to pass over it and reach the
  // first.
  tabs.enableTab(1, false);
  tabs.showTab(2, false);
  EXPECT_EQ(tabs.getCurrentTab(), 0);
  EXPECT_TRUE(tabs.getPage(0)->IsWindowVisible());
  EXPECT_FALSE(tabs.getItem(2)->label().IsWindowVisible());
  // With no other tab to go to the current one stays.
  tabs.enableTab(2, false);
  // Tab 1 is disabled and tab 2 is both hidden and disabled, so hiding tab 0 leaves nothing to
  // select. The index stays at 0 and does not become -1.
  tabs.showTab(0, false);
  EXPECT_EQ(tabs.getCurrentTab(), 0);
}

TEST_F(QorSplitterTabTest, SplitterTabsFillTheirPanesInRowOrder)
{
  addViews({"Plan"});
  QorSplitterTabItem* item = tabs.addSplitterTab("Grid", 2, 2, nullptr, 4400);
  ASSERT_NE(item, nullptr);
  // Columns run fastest: a row is filled before the next one begins.
  const std::vector<std::pair<int, int>> order = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  EXPECT_EQ(tabs.panes, order);
  auto* splitter = dynamic_cast<CSplitterWnd*>(item->getPage());
  ASSERT_NE(splitter, nullptr);
  EXPECT_FALSE(splitter->IsWindowVisible()) << "not the first tab";
  // A grid without rows is refused with null and adds no tab, so the count stays at 2.
  EXPECT_EQ(tabs.addSplitterTab("None", 0, 1, nullptr, 4401), nullptr);
  EXPECT_EQ(tabs.getTabCount(), 2);
  tabs.selectTab(1);
  EXPECT_EQ(tabs.getCurrentTab(), 1);
  // A splitter is no view itself, so its top left pane becomes the frame's active view.
  EXPECT_EQ(frame->GetActiveView(), splitter->GetPane(0, 0));
}

TEST_F(QorSplitterTabTest, InEitherPaneTheControlTakesThePaneAtOnceAndItsPagesFollow)
{
  QorChildSplitterFrame* split =
      QorChildSplitterFrame::createInDialog(&dialog, 1, kPlaceholder, "Views", nullptr);
  ASSERT_NE(split, nullptr);
  QorSplitterWnd& splitter = split->splitter();
  RECT inside;
  splitter.GetClientRect(&inside);
  std::vector<QorSplitterTab*> made;
  for (int column : {0, 1}) {
    SCOPED_TRACE(column);
    // The pane's view has to go first, because the control takes over its child id from
    // `IdFromRowCol`, and the splitter finds its panes by that id.
    splitter.GetPane(0, column)->DestroyWindow();
    auto* inPane = new QorSplitterTab; // deletes itself with its window
    const RECT none = {0, 0, 0, 0};
    ASSERT_TRUE(inPane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, none, &splitter,
                               static_cast<UINT>(splitter.IdFromRowCol(0, column))));
    RECT control;
    inPane->GetClientRect(&control);
    // This is checked before any `RecalcLayout`, so the size can only come from the control's
    // creation.
    EXPECT_EQ(control.bottom, inside.bottom) << "laid out by the splitter as it was made";
    ASSERT_NE(inPane->addViewTab("Plan", RUNTIME_CLASS(CView), nullptr), nullptr);
    made.push_back(inPane);
  }
  // The new column width takes effect with `RecalcLayout`, not when it is set.
  splitter.SetColumnInfo(0, 60, 0);
  splitter.RecalcLayout();
  RECT control, page;
  made[0]->GetClientRect(&control);
  ::GetWindowRect(made[0]->getPage(0)->m_hWnd, &page);
  EXPECT_EQ(page.right - page.left, control.right - 10) << "the page follows the pane's new width";
  // This destroys both controls as well, and they delete themselves with their windows, so the
  // pointers in `made` are dead from here on.
  split->DestroyWindow();
}

TEST_F(QorSplitterTabTest, InASplitterPaneTheControlFollowsTheSplitter)
{
  QorChildSplitterFrame* split =
      QorChildSplitterFrame::createInDialog(&dialog, 1, kPlaceholder, "Views", nullptr);
  ASSERT_NE(split, nullptr);
  QorSplitterWnd& splitter = split->splitter();
  // Only the second pane is replaced. The first keeps its own view, which the focus check below
  // relies on.
  splitter.GetPane(0, 1)->DestroyWindow();
  auto* inPane = new QorSplitterTab; // deletes itself with its window
  const RECT none = {0, 0, 0, 0};
  ASSERT_TRUE(inPane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, none, &splitter,
                             static_cast<UINT>(splitter.IdFromRowCol(0, 1))));
  ASSERT_NE(inPane->addViewTab("Section", RUNTIME_CLASS(CView), nullptr), nullptr);
  EXPECT_FALSE(inPane->getPage(0)->GetStyle() & WS_BORDER) << "no border inside a pane";
  EXPECT_EQ(CWnd::GetFocus(), splitter.GetPane(0, 0)) << "the splitter's first pane is active";
  splitter.RecalcLayout();
  RECT pane, control;
  splitter.GetClientRect(&pane);
  inPane->GetClientRect(&control);
  EXPECT_GT(control.right, 0);
  EXPECT_EQ(control.bottom, pane.bottom);
  // Without a frame the pages change alone.
  ASSERT_NE(inPane->addViewTab("Plan", RUNTIME_CLASS(CView), nullptr), nullptr);
  // The pages must swap even though no frame takes part in the change as the control's parent;
  // here that parent is the splitter.
  inPane->selectTab(1);
  EXPECT_EQ(inPane->getCurrentTab(), 1);
  EXPECT_TRUE(inPane->getPage(1)->IsWindowVisible());
  EXPECT_FALSE(inPane->getPage(0)->IsWindowVisible());
  split->DestroyWindow(); // takes the control with it
}

} // namespace
