// QorUiControlHelpersTest.cpp - the helpers the family's windows share, on a
// window of the test's own: scrolling by codes (which directions move and
// which messages the window gets), keeping a window on the screen, the
// caption's button area by frame and boxes, menu points beside list rows and
// tree items, redrawing and focusing children, image lists and button
// bitmaps from resources, and combo boxes filled from lists.
#include <gtest/gtest.h>

#include <cstring>

#include "KyAfxModule.h"
#include "KyAfxWnd.h"
#include "KyWinCommCtrl.h"
#include "KyWinDialogFixture.h"
#include "KyWinGdi.h"
#include "KyWinMenu.h"
#include "QorUiControlHelpers.h"

namespace {

constexpr int kHelpersList = 4111;
constexpr int kHelpersTree = 4112;
constexpr int kHelpersCombo = 4113;
constexpr int kHelpersButton = 4114;
constexpr int kHelpersHidden = 4115;

/// The test window: logs the scroll messages it gets, as "v CODE" and "h CODE".
class ScrollLoggingDialog : public CDialog {
public:
  ScrollLoggingDialog() : CDialog(411) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    if (message == WM_VSCROLL || message == WM_HSCROLL)
      log.push_back((message == WM_VSCROLL ? "v " : "h ") + std::to_string(LOWORD(wParam)));
    return CDialog::WindowProc(message, wParam, lParam);
  }
  std::vector<std::string> log;
};

class QorUiControlHelpersTest : public KyWinDialogFixture {
protected:
  void SetUp() override
  {
    KyWinDialogFixture::SetUp();
    setenv("QOR_RESOURCE_DIR", QOR_PANELS_TEST_RESOURCES, 1);
    AfxSetResourceHandle(kyWinResourceModule("QorPanelsTest"));
    ASSERT_TRUE(mDialog.Create(411));
    mDialog.ShowWindow(SW_SHOW);
  }
  void TearDown() override
  {
    mDialog.DestroyWindow();
    KyWinDialogFixture::TearDown();
  }
  /// Both of the window's scroll bars run 0..100 with a page of 10.
  void scrollTo(int vertical, int horizontal)
  {
    for (const auto& [bar, position] : {std::pair{SB_VERT, vertical}, {SB_HORZ, horizontal}}) {
      SCROLLINFO info;
      info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
      info.nMin = 0;
      info.nMax = 100;
      info.nPage = 10;
      info.nPos = position;
      SetScrollInfo(mDialog.GetSafeHwnd(), bar, &info, FALSE);
    }
  }
  template <class Control> Control* control(int id)
  {
    static Control attached;
    attached.Detach();
    attached.Attach(::GetDlgItem(mDialog.GetSafeHwnd(), id));
    return &attached;
  }
  POINT screenOf(int id, POINT client)
  {
    ::ClientToScreen(::GetDlgItem(mDialog.GetSafeHwnd(), id), &client);
    return client;
  }
  ScrollLoggingDialog mDialog;
};

struct ScrollCase {
  const char* name;
  int vertical, horizontal; // where the window stands (the last position is 91)
  UINT codes;
  bool moves;
  std::vector<std::string> messages;
};

class QorUiScrollByCode : public QorUiControlHelpersTest,
                          public testing::WithParamInterface<ScrollCase> {};

TEST_P(QorUiScrollByCode, TellsWhichWayCanMoveAndScrollsOnlyThose)
{
  const ScrollCase& c = GetParam();
  scrollTo(c.vertical, c.horizontal);
  EXPECT_EQ(qorScrollByCode(mDialog.GetSafeHwnd(), c.codes, false), c.moves);
  EXPECT_TRUE(mDialog.log.empty());
  EXPECT_EQ(qorScrollByCode(&mDialog, c.codes, true), c.moves);
  EXPECT_EQ(mDialog.log, c.messages);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiScrollByCode,
    testing::Values(
        // A low byte of 0 is line left, which can't move at the left end.
        ScrollCase{"PageDownAtTheBottomAndLeftEnd", 91, 0, SB_PAGEDOWN << 8, false, {}},
        ScrollCase{"LineDownAndRightFromTheTopLeft", 0, 0, 0x0101, true, {"v 1", "h 1"}},
        ScrollCase{"LineUpAtTheTopMovesOnlyAcross", 0, 50, 0x0000, true, {"h 0"}},
        ScrollCase{"LineUpBelowTheTop", 30, 0, 0x0000, true, {"v 0"}},
        ScrollCase{
            "TopAndLeftEndFromTheMiddle", 50, 50, (SB_TOP << 8) | SB_LEFT, true, {"v 6", "h 6"}},
        ScrollCase{"BottomAndRightEndAtTheirEnds", 91, 91, (SB_BOTTOM << 8) | SB_RIGHT, false, {}},
        ScrollCase{
            "PageRightJustBeforeTheEnd", 0, 90, (SB_PAGEUP << 8) | SB_PAGERIGHT, true, {"h 3"}},
        ScrollCase{"OtherCodesDontScroll", 50, 50, (SB_ENDSCROLL << 8) | SB_THUMBTRACK, false, {}}),
    [](const testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

TEST_F(QorUiControlHelpersTest, AWindowIsKeptOnTheScreen)
{
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  RECT own;
  mDialog.GetWindowRect(&own);
  int x = -1, y = -1;
  qorKeepWindowOnScreen(&mDialog, -5, -7, 100, 50, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  qorKeepWindowOnScreen(&mDialog, screenWidth + 1, screenHeight + 1, 100, 50, x, y);
  EXPECT_EQ(x, screenWidth - 100);
  EXPECT_EQ(y, screenHeight - 50);
  // A corner exactly on the screen's edge shows nothing of the window either.
  qorKeepWindowOnScreen(&mDialog, screenWidth, screenHeight, 100, 50, x, y);
  EXPECT_EQ(x, screenWidth - 100);
  EXPECT_EQ(y, screenHeight - 50);
  qorKeepWindowOnScreen(&mDialog, screenWidth - 1, screenHeight - 1, 100, 50, x, y);
  EXPECT_EQ(x, screenWidth - 1) << "one pixel of the window still shows";
  EXPECT_EQ(y, screenHeight - 1);
  // No size given: the window's own.
  qorKeepWindowOnScreen(&mDialog, screenWidth + 1, 20, 0, -1, x, y);
  EXPECT_EQ(x, screenWidth - (own.right - own.left));
  EXPECT_EQ(y, 20);
  qorKeepWindowOnScreen(&mDialog, 20, screenHeight + 1, 100, 0, x, y);
  EXPECT_EQ(y, screenHeight - (own.bottom - own.top)) << "no height given: the window's own";
  // On the screen it stays where asked; without a window nothing is given.
  qorKeepWindowOnScreen(&mDialog, 40, 30, 100, 50, x, y);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 30);
  x = y = -9;
  qorKeepWindowOnScreen(nullptr, 40, 30, 100, 50, x, y);
  EXPECT_EQ(x, -9);
}

struct CaptionCase {
  const char* name;
  DWORD style, extended;
  bool closeGrayed;
  int left, top, widthLost, height, takenOff; // in caption-button widths (bw), borders (b)
};

class QorUiCaptionArea : public QorUiControlHelpersTest,
                         public testing::WithParamInterface<CaptionCase> {};

TEST_P(QorUiCaptionArea, LeavesOutTheFrameTheSystemMenuAndTheButtons)
{
  const CaptionCase& c = GetParam();
  HWND window = mDialog.GetSafeHwnd();
  ::SetWindowLong(window, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_CAPTION | c.style));
  ::SetWindowLong(window, GWL_EXSTYLE, static_cast<LONG>(c.extended));
  if (c.closeGrayed)
    EnableMenuItem(::GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  RECT r;
  mDialog.GetWindowRect(&r);
  const int width = r.right - r.left;
  QorCaptionArea area;
  const int taken = qorGetCaptionButtonsArea(&mDialog, area);
  // The stand-in's metrics: sizing frame 4, dialog frame 3, border 1, buttons 18 by 18.
  EXPECT_EQ(area.left, c.left);
  EXPECT_EQ(area.top, c.top);
  EXPECT_EQ(area.width, width - c.widthLost);
  EXPECT_EQ(area.height, c.height);
  EXPECT_EQ(taken, c.takenOff);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiCaptionArea,
    testing::Values(
        // Close alone: one button, nothing taken off.
        CaptionCase{"PlainWithSystemMenu", WS_SYSMENU, 0, false, 19, 0, 0, 21, 0},
        CaptionCase{"SizingFrameAndBothBoxes",
                    WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, false, 23, 4,
                    4 + 2 * 18 + 1, 18, 2 * 18 + 1},
        CaptionCase{"DialogFrame", WS_SYSMENU, WS_EX_DLGMODALFRAME, false, 22, 3, 3 + 18 + 1, 18,
                    18 + 1},
        // A grayed close item is no button; with no button at all the area grows by one.
        CaptionCase{"GrayedCloseNoSystemMenu", 0, 0, true, 0, 0, -18, 21, -18},
        CaptionCase{"GrayedCloseWithMaximizeBox", WS_SYSMENU | WS_MAXIMIZEBOX, 0, true, 19, 0, 1,
                    21, 1},
        CaptionCase{"MinimizeBoxAlone", WS_SYSMENU | WS_MINIMIZEBOX, 0, false, 19, 0, 18 + 1, 21,
                    18 + 1}),
    [](const testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.name); });

TEST_F(QorUiControlHelpersTest, NoWindowHasNoCaptionArea)
{
  QorCaptionArea area{1, 2, 3, 4};
  EXPECT_EQ(qorGetCaptionButtonsArea(nullptr, area), 0);
  EXPECT_EQ(area.width, 3);
}

TEST_F(QorUiControlHelpersTest, AFocusedRowOutOfSightIsScrolledIntoViewForItsMenu)
{
  auto* list = control<CListCtrl>(kHelpersList);
  list->InsertColumn(0, "Name", LVCFMT_LEFT, 120);
  for (int row = 0; row < 200; ++row)
    list->InsertItem(row, ("Row " + std::to_string(row)).c_str());
  ASSERT_EQ(list->GetTopIndex(), 0);
  list->SetItemState(150, LVIS_FOCUSED, LVIS_FOCUSED);
  POINT p;
  qorMenuPointForFocusedRow(p, list);
  EXPECT_GT(list->GetTopIndex(), 0);
  RECT row, client;
  list->GetItemRect(150, &row, LVIR_BOUNDS);
  list->GetClientRect(&client);
  EXPECT_GE(row.top, client.top);
  EXPECT_LE(row.bottom, client.bottom) << "the menu opens below a row the user sees";
  ScreenToClient(list->GetSafeHwnd(), &p);
  EXPECT_GT(p.y, row.top);
  EXPECT_LE(p.y, row.bottom);
}

TEST_F(QorUiControlHelpersTest, MenusOpenBelowTheFocusedRowOrTheTreeSelection)
{
  auto* list = control<CListCtrl>(kHelpersList);
  POINT p;
  // No row has the focus: client point (20, 20).
  qorMenuPointForFocusedRow(p, list);
  EXPECT_EQ(p.x, screenOf(kHelpersList, {20, 20}).x);
  EXPECT_EQ(p.y, screenOf(kHelpersList, {20, 20}).y);

  list->InsertColumn(0, "Name", LVCFMT_LEFT, 120);
  list->InsertItem(0, "First");
  list->InsertItem(1, "A longer second row");
  list->SetItemState(1, LVIS_FOCUSED, LVIS_FOCUSED);
  RECT icon;
  list->GetItemRect(1, &icon, LVIR_ICON);
  const int textWidth = static_cast<int>(::SendMessage(
      list->GetSafeHwnd(), LVM_GETSTRINGWIDTH, 0, reinterpret_cast<LPARAM>("A longer second row")));
  ASSERT_GT(textWidth, 0);
  qorMenuPointForFocusedRow(p, list);
  const POINT below =
      screenOf(kHelpersList, {(icon.left + icon.right + textWidth) / 2, icon.bottom - 3});
  EXPECT_EQ(p.x, below.x);
  EXPECT_EQ(p.y, below.y);

  auto* tree = control<CTreeCtrl>(kHelpersTree);
  qorMenuPointForTreeSelection(p, tree);
  EXPECT_EQ(p.x, screenOf(kHelpersTree, {20, 20}).x);
  HTREEITEM item = tree->InsertItem("Walls");
  tree->SelectItem(item);
  RECT text;
  // The message takes the item in the rectangle it fills.
  std::memcpy(static_cast<void*>(&text), &item, sizeof item);
  ASSERT_TRUE(
      ::SendMessage(tree->GetSafeHwnd(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&text)));
  qorMenuPointForTreeSelection(p, tree);
  const POINT underItem = screenOf(kHelpersTree, {(text.left + text.right) / 2, text.bottom - 3});
  EXPECT_EQ(p.x, underItem.x);
  EXPECT_EQ(p.y, underItem.y);
}

TEST_F(QorUiControlHelpersTest, ChildrenAreRedrawnAndFocused)
{
  EXPECT_FALSE(qorRedrawChild(&mDialog, 9999));
  EXPECT_TRUE(qorRedrawChild(&mDialog, kHelpersButton));
  ::ShowWindow(::GetDlgItem(mDialog.GetSafeHwnd(), kHelpersHidden), SW_HIDE);
  EXPECT_TRUE(qorRedrawChild(&mDialog, kHelpersHidden));
  EXPECT_FALSE(qorRedrawChild(nullptr, kHelpersButton));

  CWnd* button = mDialog.GetDlgItem(kHelpersButton);
  EXPECT_FALSE(qorFocusControl(&mDialog, nullptr));
  EXPECT_FALSE(qorFocusControl(nullptr, button));
  // Posted: the focus moves once the message is taken.
  ASSERT_TRUE(qorFocusControl(&mDialog, button));
  ASSERT_TRUE(act({"wait", "0"})) << last;
  EXPECT_EQ(::GetFocus(), button->GetSafeHwnd());
}

TEST_F(QorUiControlHelpersTest, ImageListsAndButtonBitmapsComeFromResources)
{
  CImageList list;
  EXPECT_TRUE(qorCreateImageList(list, 4120, 4121, 16));
  EXPECT_EQ(list.GetImageCount(), 10);
  CImageList missing;
  EXPECT_FALSE(qorCreateImageList(missing, 4120, 4999, 16));

  auto* button = control<CButton>(kHelpersButton);
  HBITMAP held = nullptr;
  EXPECT_TRUE(qorSetButtonBitmap(button, held, 4120, "QorPanelsTest"));
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(button->GetBitmap(), held);
  // A second bitmap frees the first.
  const HBITMAP first = held;
  EXPECT_TRUE(qorSetButtonBitmap(button, held, 4121, "QorPanelsTest"));
  EXPECT_NE(held, first);
  EXPECT_EQ(button->GetBitmap(), held);
  // A missing picture leaves the button with the one it shows, still alive.
  const HBITMAP shown = held;
  EXPECT_FALSE(qorSetButtonBitmap(button, held, 4999, "QorPanelsTest"));
  EXPECT_EQ(held, shown);
  EXPECT_EQ(button->GetBitmap(), shown);
  BITMAP alive;
  EXPECT_TRUE(GetObject(shown, sizeof alive, &alive));
}

TEST_F(QorUiControlHelpersTest, CombosAreFilledFromListsAndSemicolonTexts)
{
  auto* combo = control<CComboBox>(kHelpersCombo);
  qorFillComboFromList(combo, {"stale"});
  qorFillComboFromString(combo, "Walls;Doors;Windows");
  ASSERT_EQ(combo->GetCount(), 3);
  CString text;
  combo->GetLBText(2, text);
  EXPECT_STREQ(static_cast<const char*>(text), "Windows");
  // Empty pieces are left out.
  qorFillComboFromString(combo, ";Walls;;Doors;");
  EXPECT_EQ(combo->GetCount(), 2);
  qorFillComboFromString(combo, "");
  EXPECT_EQ(combo->GetCount(), 0);
}

} // namespace
