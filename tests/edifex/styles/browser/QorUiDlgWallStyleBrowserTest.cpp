// QorUiDlgWallStyleBrowserTest.cpp - the wall style browser: its first
// opening (300 x 300 at the top left, the panes' shares of the frame), a
// remembered pane width too wide for the frame, the toolbar's one view-mode
// button, the style list's rows and columns, the tree's choice of the right
// pane, and the view-mode buttons that follow the right pane on the timer's
// virtual clock; the toolbar's tips, its view-mode button and drop-down
// menu; the style list's Delete key and the tree's menu key.
#include "QorUiDlgWallStyleBrowser.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>

#include "EdifexApp.h"
#include "KyWinCommCtrl.h"
#include "KyWinDriver.h"
#include "KyWinMenu.h"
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
  /// Shown and active, as the page shows it.
  void openShown()
  {
    open();
    browser->ShowWindow(SW_SHOW);
    ::SetActiveWindow(browser->GetSafeHwnd());
  }
  bool act(const KyWinAction& action)
  {
    std::string out;
    return KyWinDriver::instance().perform(action, out, last);
  }
  RECT buttonRect(UINT button) const
  {
    RECT place{};
    browser->toolbar().GetItemRect(browser->toolbar().CommandToIndex(button), &place);
    return place;
  }
  /// A point of a toolbar button, in the bar's coordinates: its picture or its arrow.
  std::string onButton(UINT button, bool arrow) const
  {
    const RECT place = buttonRect(button);
    return std::to_string(arrow ? place.right - 3 : place.left + 4) + "," +
           std::to_string((place.top + place.bottom) / 2);
  }
  /// The tip the user sees over the toolbar; "" when none shows.
  std::string barTip() const
  {
    HWND tips = reinterpret_cast<HWND>(browser->toolbar().SendMessage(TB_GETTOOLTIPS, 0, 0));
    return ::IsWindowVisible(tips) ? kyWinText(tips) : std::string();
  }
  std::unique_ptr<Browser> browser;
  std::string last;
};

const std::string kBar = std::to_string(AFX_IDW_TOOLBAR);

TEST_F(QorUiDlgWallStyleBrowserTest, TheFirstOpeningIs300SquareAtTheTopLeftWithThePanesShares)
{
  open();
  RECT window;
  browser->GetWindowRect(&window);
  EXPECT_EQ(window.left, 0);
  EXPECT_EQ(window.top, 0);
  EXPECT_EQ(window.right - window.left, 300);
  EXPECT_EQ(window.bottom - window.top, 300);
  // Its caption keeps the close box the user closes it by.
  EXPECT_TRUE(browser->GetStyle() & WS_SYSMENU);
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

// The tip over a toolbar button is its text's tip line; the bar's own
// command turns the tips off while it shows.
struct BarTipCase {
  const char* name;
  UINT button;
  bool toggled;
  const char* shown;
};
const BarTipCase kBarTipCases[] = {
    {"openShowsItsTipLine", Toolbar::kOpen, false, "Open a drawing file in the browser"},
    {"theViewModeButtonShowsItsMode", 6920, false, "Details"},
    {"afterTheBarsOwnCommandNone", Toolbar::kOpen, true, ""},
};
void PrintTo(const BarTipCase& c, std::ostream* out)
{
  *out << c.name;
}

class BarTips : public QorUiDlgWallStyleBrowserTest,
                public testing::WithParamInterface<BarTipCase> {};

TEST_P(BarTips, TheMouseRestingOverAButton)
{
  const BarTipCase& c = GetParam();
  openShown();
  if (c.toggled)
    browser->toolbar().SendMessage(WM_COMMAND, Toolbar::kToolbar, 0);
  ASSERT_TRUE(act({"hover", kBar, onButton(c.button, false)})) << last;
  ASSERT_TRUE(act({"wait", "600"})) << last;
  EXPECT_EQ(barTip(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Toolbar, BarTips, testing::ValuesIn(kBarTipCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Text requests as a tooltip sends them, narrow or wide, by id or by window:
// to the toolbar about its buttons, answered where the tip is; to the dialog
// about its child windows, the tip then under the window's middle. The
// dialog's child here has the id of a button, so that an answer of the
// dialog's to the toolbar's request would show.
struct TipRequestCase {
  const char* name;
  bool toDialog;
  bool wide;
  int id; // 0: the dialog's child window, by its handle
  const char* text;
};
const TipRequestCase kTipRequestCases[] = {
    {"aButtonNarrow", false, false, 6923, "List"},
    {"aButtonWide", false, true, 6925, "Small icons"},
    {"anIdBelowTenWithoutText", false, false, 7, ""},
    {"aWindowByItsControlId", false, false, 0, "List"},
    {"theDialogsChildNarrow", true, false, 0, "List"},
    {"theDialogsChildWide", true, true, 0, "List"},
    {"theDialogBelowTenWithoutText", true, false, 2, ""},
    {"theDialogAnIdWithoutAText", true, false, int(Browser::kFrame), ""},
};
void PrintTo(const TipRequestCase& c, std::ostream* out)
{
  *out << c.name;
}

class TipRequests : public QorUiDlgWallStyleBrowserTest,
                    public testing::WithParamInterface<TipRequestCase> {};

TEST_P(TipRequests, AreAnsweredWithTheTipLine)
{
  const TipRequestCase& c = GetParam();
  open();
  HWND child = ::CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 20, 60, 80, 20,
                                browser->GetSafeHwnd(), reinterpret_cast<HMENU>(UINT_PTR(6923)),
                                nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  CWnd& to = c.toDialog ? static_cast<CWnd&>(*browser) : browser->toolbar();
  HWND tips = c.toDialog
                  ? browser->getToolTip()->GetSafeHwnd()
                  : reinterpret_cast<HWND>(browser->toolbar().SendMessage(TB_GETTOOLTIPS, 0, 0));
  ASSERT_NE(tips, nullptr);
  const UINT_PTR tool = c.id ? UINT_PTR(c.id) : reinterpret_cast<UINT_PTR>(child);
  const UINT flags = c.id ? 0 : TTF_IDISHWND;
  std::string text;
  if (c.wide) {
    NMTTDISPINFOW request;
    request.hdr = {tips, tool, TTN_NEEDTEXTW};
    request.uFlags = flags;
    to.SendMessage(WM_NOTIFY, tool, reinterpret_cast<LPARAM>(&request));
    for (const char16_t* at = request.lpszText; at && *at; ++at)
      text += char(*at);
  } else {
    NMTTDISPINFOA request;
    request.hdr = {tips, tool, TTN_NEEDTEXTA};
    request.uFlags = flags;
    to.SendMessage(WM_NOTIFY, tool, reinterpret_cast<LPARAM>(&request));
    text = request.lpszText ? request.lpszText : "";
  }
  EXPECT_EQ(text, c.text);
  // Its top left corner at the middle of the child's bottom edge, for the dialog's only.
  RECT under, tip;
  ::GetWindowRect(child, &under);
  ::GetWindowRect(tips, &tip);
  const bool placedUnder = tip.left == (under.left + under.right) / 2 && tip.top == under.bottom;
  EXPECT_EQ(placedUnder, c.toDialog && !text.empty());
  ::DestroyWindow(child);
}

INSTANTIATE_TEST_SUITE_P(Tips, TipRequests, testing::ValuesIn(kTipRequestCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDlgWallStyleBrowserTest, FourClicksOnTheViewModeButtonComeBackToTheFirstMode)
{
  openShown();
  // Details first; each click on the one button shown goes on to the next mode.
  const int expected[] = {0, 1, 2, 3};
  for (const int mode : expected) {
    const UINT shown = Toolbar::kModeButtons[(mode + 3) % 4];
    ASSERT_FALSE(hidden(shown));
    ASSERT_TRUE(act({"mouse", kBar, onButton(shown, false)})) << last;
    EXPECT_EQ(browser->toolbar().viewMode(), mode);
    EXPECT_EQ(browser->document().listViewMode(), mode);
  }
}

// The drop-down arrow of the view-mode button offers the four modes, the
// dropped button's checked, under the button; the choice sets its mode.
struct ModeMenuCase {
  const char* name;
  int mode;
  const char* choice; // nullptr: the menu is dismissed
  int chosen;
};
const ModeMenuCase kModeMenuCases[] = {
    {"anotherModeIsSet", 3, "Small Icons", 1},
    {"theCheckedModeIsKept", 0, "Large Icons", 0},
    {"noChoiceChangesNothing", 2, nullptr, 2},
};
void PrintTo(const ModeMenuCase& c, std::ostream* out)
{
  *out << c.name;
}

class ModeMenu : public QorUiDlgWallStyleBrowserTest,
                 public testing::WithParamInterface<ModeMenuCase> {};

TEST_P(ModeMenu, OffersTheFourModes)
{
  const ModeMenuCase& c = GetParam();
  openShown();
  browser->setListMode(c.mode);
  const UINT dropped = Toolbar::kModeButtons[c.mode];
  // Where the button is while it shows.
  RECT place = buttonRect(dropped);
  browser->toolbar().ClientToScreen(&place);
  if (c.choice)
    KyWinDriver::instance().queue({"menu", c.choice});
  else
    KyWinDriver::instance().setFailureHandler([](const std::string&) {});
  ASSERT_TRUE(act({"mouse", kBar, onButton(dropped, true)})) << last;
  const KyWinDriver::ShownMenu& menu = KyWinDriver::instance().lastPopupMenu();
  std::string items;
  for (const UINT command : Toolbar::kModeButtons)
    items += "\"" + qorEdifexText(command).substr(0, qorEdifexText(command).find('\n')) +
             "\" id=" + std::to_string(command) + (command == dropped ? " checked" : "") + "\n";
  EXPECT_EQ(menu.items, items);
  EXPECT_EQ(menu.at.x, place.left);
  EXPECT_EQ(menu.at.y, place.bottom);
  EXPECT_EQ(menu.flags, 0x182u);
  EXPECT_EQ(browser->toolbar().viewMode(), c.chosen);
  EXPECT_EQ(browser->document().listViewMode(), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Toolbar, ModeMenu, testing::ValuesIn(kModeMenuCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys over the style list with a row chosen: Delete alone opens the list's
// menu at the screen's top left corner; with a modifier, or another key, nothing.
struct ListKeyCase {
  const char* name;
  const char* key;
  bool menu;
};
const ListKeyCase kListKeyCases[] = {
    {"deleteAlone", "Delete", true},
    {"ctrlDelete", "Ctrl+Delete", false},
    {"shiftDelete", "Shift+Delete", false},
    {"altDelete", "Alt+Delete", false},
    {"insert", "Insert", false},
};
void PrintTo(const ListKeyCase& c, std::ostream* out)
{
  *out << c.name;
}

class ListKeys : public QorUiDlgWallStyleBrowserTest,
                 public testing::WithParamInterface<ListKeyCase> {};

TEST_P(ListKeys, OpenTheMenuOnlyForDeleteAlone)
{
  const ListKeyCase& c = GetParam();
  openShown();
  auto* list = dynamic_cast<QorUiWallStyleListView*>(pane(1));
  ASSERT_NE(list, nullptr);
  LVITEM chosen;
  chosen.state = chosen.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  list->GetListCtrl().SendMessage(LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&chosen));
  ::SetFocus(list->GetSafeHwnd());
  ASSERT_GE(list->selectedRow(), 0);
  // The style list's one entry copies the row's style.
  if (c.menu)
    KyWinDriver::instance().queue({"menu", "Copy"});
  ASSERT_TRUE(act({"key", c.key})) << last;
  const KyWinDriver::ShownMenu& menu = KyWinDriver::instance().lastPopupMenu();
  EXPECT_EQ(!menu.items.empty(), c.menu);
  if (c.menu) {
    EXPECT_EQ(menu.at.x, 0);
    EXPECT_EQ(menu.at.y, 0);
  }
  EXPECT_FALSE(KyWinDriver::instance().next("menu").has_value()) << "the menu was not shown";
}

INSTANTIATE_TEST_SUITE_P(StyleList, ListKeys, testing::ValuesIn(kListKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDlgWallStyleBrowserTest, TheMenuKeyOpensTheTreesMenuUnderTheChosenItem)
{
  openShown();
  auto* tree = dynamic_cast<QorUiWallStyleBrowserTree*>(pane(0));
  ASSERT_NE(tree, nullptr);
  CTreeCtrl& items = tree->GetTreeCtrl();
  ::SetFocus(items.GetSafeHwnd());
  // Nothing chosen: no menu (an unanswered one would fail).
  items.SelectItem(nullptr);
  ASSERT_TRUE(act({"key", "Apps"})) << last;
  EXPECT_TRUE(KyWinDriver::instance().lastPopupMenu().items.empty());
  HTREEITEM brick = items.GetChildItem(items.GetRootItem());
  items.SelectItem(brick);
  KyWinDriver::instance().queue({"menu", "Expand"});
  ASSERT_TRUE(act({"key", "Apps"})) << last;
  RECT text{};
  *reinterpret_cast<HTREEITEM*>(&text) = brick;
  ASSERT_TRUE(items.SendMessage(TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&text)));
  POINT at{(text.left + text.right) / 2, text.bottom - 3};
  ::ClientToScreen(items.GetSafeHwnd(), &at);
  const KyWinDriver::ShownMenu& menu = KyWinDriver::instance().lastPopupMenu();
  EXPECT_NE(menu.items.find("Expand"), std::string::npos);
  EXPECT_EQ(menu.at.x, at.x);
  EXPECT_EQ(menu.at.y, at.y);
}

TEST_F(QorUiDlgWallStyleBrowserTest, TheTreesPicturesTellDrawingsOpenInTheHostFromFiles)
{
  open();
  browser->document().openDrawing(drawingFile("browsed.qdf"), true);
  auto* tree = dynamic_cast<QorUiWallStyleBrowserTree*>(pane(0));
  ASSERT_NE(tree, nullptr);
  CTreeCtrl& items = tree->GetTreeCtrl();
  const auto image = [&](HTREEITEM item) {
    TVITEM info;
    info.mask = TVIF_IMAGE | TVIF_HANDLE;
    info.hItem = item;
    items.SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&info));
    return info.iImage;
  };
  std::string seen;
  for (HTREEITEM drawing = items.GetRootItem(); drawing;
       drawing = items.GetNextSiblingItem(drawing)) {
    HTREEITEM style = items.GetChildItem(drawing);
    ASSERT_NE(style, nullptr);
    HTREEITEM component = items.GetChildItem(style);
    ASSERT_NE(component, nullptr);
    const bool host = tree->drawingOfItem(drawing) == this->drawing();
    seen += std::string(host ? "host " : "file ") + std::to_string(image(drawing)) + " " +
            std::to_string(image(style)) + " " + std::to_string(image(component)) + "\n";
  }
  // After the strip's seven pictures the style class's icon; components show the sixth.
  EXPECT_NE(seen.find("host 0 7 6\n"), std::string::npos) << seen;
  EXPECT_NE(seen.find("file 1 7 6\n"), std::string::npos) << seen;
}

TEST_F(QorUiDlgWallStyleBrowserTest, TheToolbarsFixedWidthHoldsTheButtonsItShows)
{
  open();
  Toolbar& bar = browser->toolbar();
  int right = 0;
  const int count = int(bar.SendMessage(TB_BUTTONCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    RECT place{};
    bar.GetItemRect(i, &place);
    if (!hidden(bar.GetItemID(i)))
      right = std::max(right, int(place.right));
  }
  // Open, copy and the one view-mode button side by side, and no longer than
  // a button more: the bar as laid out unstretched.
  ASSERT_GT(right, 3 * LOWORD(bar.SendMessage(TB_GETBUTTONSIZE, 0, 0)));
  EXPECT_GE(bar.fixedWidth(), right);
  EXPECT_LT(bar.fixedWidth(), right + LOWORD(bar.SendMessage(TB_GETBUTTONSIZE, 0, 0)));
}

/// A browser whose document cannot be bound: its set-up throws.
class BrowserOverABrokenDocument : public Browser {
public:
  using Browser::Browser;
  void initDocument() override { throw std::runtime_error("the document cannot be bound"); }
};

TEST_F(QorUiDlgWallStyleBrowserTest, APanesSetUpThatFailsShowsTheMessageInsteadAndSavesNothingOfIts)
{
  settings().setInt("PaneWidth", 123);
  settings().setInt("BrowserXPos", 40);
  browser = std::make_unique<BrowserOverABrokenDocument>(&owner, drawing(), style);
  browser->create();
  ASSERT_NE(browser->GetSafeHwnd(), nullptr);
  EXPECT_EQ(browser->frame(), nullptr);
  CWnd* message = browser->GetDlgItem(Browser::kFrame);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(kyWinText(message->GetSafeHwnd()), qorEdifexText(4397));
  EXPECT_TRUE(message->GetStyle() & WS_VISIBLE);
  EXPECT_TRUE(message->GetStyle() & SS_ENDELLIPSIS);
  EXPECT_EQ(message->GetFont(), browser->GetFont());
  // The toolbar and the list mode still start, and the message stands below the bar.
  ASSERT_NE(browser->toolbar().GetSafeHwnd(), nullptr);
  EXPECT_FALSE(hidden(Toolbar::kModeButtons[3]));
  RECT bar{}, text{};
  browser->toolbar().GetWindowRect(&bar);
  message->GetWindowRect(&text);
  EXPECT_GE(text.top, bar.bottom);
  EXPECT_GT(text.bottom, text.top);
  // Closing keeps the values the browser found.
  browser->MoveWindow(90, 70, 300, 300);
  browser.reset();
  EXPECT_EQ(settings().getInt("PaneWidth", -1), 123);
  EXPECT_EQ(settings().getInt("BrowserXPos", -1), 40);
}

} // namespace
