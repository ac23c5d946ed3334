// QorUiDlgWallStyleBrowserTest.cpp - the wall style browser: its first
// opening (300 x 300 at the top left, the panes' shares of the frame), a
// remembered pane width too wide for the frame, the toolbar's one view-mode
// button, the style list's rows and columns, the tree's choice of the right
// pane, and the view-mode buttons that follow the right pane on the timer's
// virtual clock.
#include "QorUiDlgWallStyleBrowser.h"

#include <ostream>
#include <string>

#include "EdifexApp.h"
#include "KyWinCommCtrl.h"
#include "QorChildFrame.h"
#include "QorRegDefs.h"
#include "QorUiDocWallStyleCompFixture.h"
#include "QorUiWallStyleBrowserTree.h"
#include "QorUiWallStyleListView.h"

namespace {

using Browser = QorUiDlgWallStyleBrowser;
using Doc = QorUiDocWallStyleCompBase;
using Toolbar = QorUiToolbarWallStyleBrowser;

class QorUiDlgWallStyleBrowserTest : public QorUiDocWallStyleCompFixture {
protected:
  void SetUp() override
  {
    QorUiDocWallStyleCompFixture::SetUp();
    style = qorTestAddStyle(drawing(), "Layers", "PQR");
    qorTestAddStyle(drawing(), "Brick", "B");
  }
  void TearDown() override
  {
    browser.reset();
    QorUiDocWallStyleCompFixture::TearDown();
  }
  static QorRegDefsUi settings()
  {
    return QorRegDefsUi(nullptr, qorEdifexApp(), "WallStyleBrowser");
  }
  void open()
  {
    browser = std::make_unique<Browser>(&owner, drawing(), style);
    ASSERT_TRUE(browser->create());
    ASSERT_NE(browser->frame(), nullptr);
  }
  RECT frameClient() const
  {
    RECT client{};
    browser->frame()->GetClientRect(&client);
    return client;
  }
  CView* pane(int index) const { return browser->frame()->splitter().getPaneView(index); }
  bool hidden(UINT button) const
  {
    return browser->toolbar().SendMessage(TB_ISBUTTONHIDDEN, button, 0) != 0;
  }
  bool enabled(UINT button) const
  {
    return browser->toolbar().SendMessage(TB_ISBUTTONENABLED, button, 0) != 0;
  }
  std::unique_ptr<Browser> browser;
};

TEST_F(QorUiDlgWallStyleBrowserTest, TheFirstOpeningIs300SquareAtTheTopLeftWithThePanesShares)
{
  open();
  RECT window;
  browser->GetWindowRect(&window);
  EXPECT_EQ(window.left, 0);
  EXPECT_EQ(window.top, 0);
  EXPECT_EQ(window.right - window.left, 300);
  EXPECT_EQ(window.bottom - window.top, 300);
  // The panes' shares were taken from the frame as it first stood.
  EXPECT_GT(browser->paneWidth(), 0);
  EXPECT_GT(browser->paneHeight(), 0);
  EXPECT_NE(dynamic_cast<QorUiWallStyleBrowserTree*>(pane(0)), nullptr);
  EXPECT_NE(dynamic_cast<QorUiWallStyleListView*>(pane(1)), nullptr);
}

struct PaneCase {
  const char* name;
  int stored; // -1 stores nothing
  int fifths; // the width expected, in fifths of the frame's width
};

void PrintTo(const PaneCase& c, std::ostream* out)
{
  *out << c.name;
}

class PaneWidth : public QorUiDlgWallStyleBrowserTest,
                  public testing::WithParamInterface<PaneCase> {};

TEST_P(PaneWidth, ComesFromTheFrameOrTheRegistry)
{
  // The frame's width as the browser first lays it out.
  open();
  const int width = browser->paneWidth() * 5;
  browser.reset();
  const int stored[] = {-1, width, width * 2};
  settings().setInt("PaneWidth", stored[GetParam().stored + 1]);
  open();
  EXPECT_NEAR(browser->paneWidth(), width * GetParam().fifths / 5, 1);
}

INSTANTIATE_TEST_SUITE_P(Remembered, PaneWidth,
                         testing::Values(PaneCase{"NothingStoredGivesAFifth", -1, 1},
                                         PaneCase{"TheFramesWidthGivesItLessAFifth", 0, 4},
                                         PaneCase{"WiderThanTheFrameGivesItLessAFifth", 1, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDlgWallStyleBrowserTest, ASizeOfZeroOrLessGivesThe300SquareAtTheRememberedPlace)
{
  settings().setInt("BrowserWidth", 0);
  settings().setInt("BrowserHeight", 500);
  settings().setInt("BrowserXPos", 40);
  settings().setInt("BrowserYPos", 30);
  open();
  RECT window;
  browser->GetWindowRect(&window);
  EXPECT_EQ(window.left, 40);
  EXPECT_EQ(window.top, 30);
  EXPECT_EQ(window.right - window.left, 300);
}

struct ModeCase {
  const char* name;
  int mode;
  UINT shown;
  int kept;
};

void PrintTo(const ModeCase& c, std::ostream* out)
{
  *out << c.name;
}

class ViewMode : public QorUiDlgWallStyleBrowserTest,
                 public testing::WithParamInterface<ModeCase> {};

TEST_P(ViewMode, ShowsOnlyTheButtonOfTheMode)
{
  open();
  browser->toolbar().setViewMode(GetParam().mode);
  for (const UINT button : Toolbar::kModeButtons)
    EXPECT_EQ(hidden(button), button != GetParam().shown) << button;
  EXPECT_EQ(browser->toolbar().viewMode(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Toolbar, ViewMode,
                         testing::Values(ModeCase{"DetailsShows6920", 3, 6920, 3},
                                         ModeCase{"SevenShowsLargeIconsAndIsZero", 7, 6922, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDlgWallStyleBrowserTest, TheStyleListHasItsRowsInOrderAndTwoColumnsAfterTwoRebuilds)
{
  open();
  auto* list = dynamic_cast<QorUiWallStyleListView*>(pane(1));
  ASSERT_NE(list, nullptr);
  browser->document().showCurrentStyle();
  browser->document().showCurrentStyle();
  CListCtrl& rows = list->GetListCtrl();
  EXPECT_EQ(rows.GetHeaderCtrl()->GetItemCount(), 2);
  std::string names;
  for (int i = 0; i < rows.GetItemCount(); ++i)
    names += rows.GetItemText(i, 0).str() + " ";
  EXPECT_EQ(names, "Brick Layers Standard ");
}

TEST_F(QorUiDlgWallStyleBrowserTest, ChoosingAStyleAfterTheDrawingTurnsTheListIntoTheGrid)
{
  open();
  auto* tree = dynamic_cast<QorUiWallStyleBrowserTree*>(pane(0));
  ASSERT_NE(tree, nullptr);
  CTreeCtrl& items = tree->GetTreeCtrl();
  HTREEITEM drawingItem = items.GetRootItem();
  ASSERT_NE(drawingItem, nullptr);
  HTREEITEM brick = items.GetChildItem(drawingItem);
  ASSERT_NE(brick, nullptr);
  EXPECT_EQ(items.GetItemText(brick).str(), "Brick");
  // The user's clicks: the drawing, then a style.
  const auto click = [&](HTREEITEM item) {
    RECT place{};
    *reinterpret_cast<HTREEITEM*>(&place) = item;
    ASSERT_TRUE(items.SendMessage(TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&place)));
    const LPARAM at = MAKELPARAM(place.left + 2, (place.top + place.bottom) / 2);
    items.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    items.SendMessage(WM_LBUTTONUP, 0, at);
  };
  click(drawingItem);
  EXPECT_EQ(browser->document().rightPaneKind(), Doc::kListPane);
  click(brick);
  EXPECT_EQ(browser->document().rightPaneKind(), Doc::kGridPane);
  EXPECT_EQ(browser->document().currentStyleName(), "Brick");
  // Within 200 ms the view-mode buttons know the list has gone.
  ASSERT_TRUE(enabled(6920));
  kyWinAdvanceClock(200);
  EXPECT_FALSE(enabled(6920));
  click(drawingItem);
  kyWinAdvanceClock(200);
  EXPECT_TRUE(enabled(6920));
}

TEST_F(QorUiDlgWallStyleBrowserTest, ARightClickChoosesTheItemAndItsMenuButNotTheDocumentsStyle)
{
  open();
  // Shown, as the page shows it.
  browser->ShowWindow(SW_SHOW);
  ::SetActiveWindow(browser->GetSafeHwnd());
  auto* tree = dynamic_cast<QorUiWallStyleBrowserTree*>(pane(0));
  ASSERT_NE(tree, nullptr);
  CTreeCtrl& items = tree->GetTreeCtrl();
  HTREEITEM brick = items.GetChildItem(items.GetRootItem());
  RECT place{};
  *reinterpret_cast<HTREEITEM*>(&place) = brick;
  ASSERT_TRUE(items.SendMessage(TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&place)));
  std::string out, error;
  // Over "Brick": its style menu, whose Expand the user takes.
  KyWinDriver::instance().queue({"menu", "Expand"});
  const std::string onBrick =
      std::to_string(place.left + 2) + "," + std::to_string((place.top + place.bottom) / 2);
  ASSERT_TRUE(KyWinDriver::instance().perform({"mouse", "Drawings", onBrick, "right"}, out, error))
      << error;
  EXPECT_EQ(items.GetSelectedItem(), brick);
  EXPECT_EQ(browser->document().currentStyleName(), "Layers");
  EXPECT_FALSE(KyWinDriver::instance().next("menu").has_value()) << "the menu was shown";
  // Below the items: nothing chosen and no menu (an unanswered one would fail).
  ASSERT_TRUE(KyWinDriver::instance().perform({"mouse", "Drawings", "20,220", "right"}, out, error))
      << error;
  EXPECT_EQ(items.GetSelectedItem(), nullptr);
}

} // namespace
