// QorUiButtonsTest.cpp - icons on the family's buttons and statics: an owned
// icon destroyed exactly once as it is replaced or its window goes, a shared
// one never, a missing icon leaving the button as it was, and the static's
// icon from its module's resources.
#include <gtest/gtest.h>

#include <algorithm>

#include "KyDbHostApplicationServices.h"
#include "KyWinImage.h"
#include "KyWinPaint.h"
#include "KyWinRegistry.h"
#include "KyWinResources.h"
#include "QorCommonImages.h"
#include "QorPanelsApp.h"
#include "QorUiControlsTestDialog.h"
#include "QorUiDlgTrueColorPicker.h"

namespace {

constexpr UINT kPanelIcon = 22721; // an icon of the panel module's resources

// Asks for the icon's size only to learn whether the handle is still good: the call fails once the
// icon is destroyed. The size and hot spot it fills in are not used.
bool alive(HICON icon)
{
  SIZE size;
  POINT hot;
  return kyGdiIconSize(icon, size, hot) != FALSE;
}

class QorUiButtonsTest : public QorUiControlsTest {
protected:
  HINSTANCE panels() const { return kyWinResourceModule("QorPanels40"); }
};

TEST_F(QorUiButtonsTest, AnOwnedIconGoesOnceAndASharedOneNever)
{
  QorUiButtonIcon& button = dialog->iconButton;
  ASSERT_TRUE(button.setIconFromResource(panels(), kPanelIcon));
  // The handle is kept in a local, since after the next call GetIcon answers the new icon and the
  // old one could no longer be asked about.
  HICON owned = button.GetIcon();
  ASSERT_TRUE(alive(owned));
  EXPECT_TRUE(button.ownsIcon());
  ASSERT_TRUE(button.setCommonIcon(11));
  EXPECT_FALSE(alive(owned)) << "replaced, the owned icon is destroyed";
  // A second QorCommonImages object answers the same handle for image 11 as the button holds, so
  // destroying it with one button would take it from all its other users.
  HICON shared = QorCommonImages().getIconHandle(11);
  EXPECT_EQ(button.GetIcon(), shared);
  EXPECT_FALSE(button.ownsIcon());
  button.DestroyWindow();
  EXPECT_TRUE(alive(shared)) << "the shared icon outlives the button";
}

TEST_F(QorUiButtonsTest, AnIconKeptByTheCallerIsNotTheButtonsToDestroy)
{
  QorUiTrackButton& button = dialog->trackButton;
  HICON mine = QorCommonImages::iconFromResource(panels(), kPanelIcon, 16, 16);
  // The false leaves the icon with the caller, so the test has to destroy it itself once the
  // button has gone.
  ASSERT_TRUE(button.setIcon(mine, false));
  button.DestroyWindow();
  EXPECT_TRUE(alive(mine));
  DestroyIcon(mine);
}

TEST_F(QorUiButtonsTest, AnOwnedIconGoesWithTheWindowAndTheKeptImageComesBack)
{
  QorUiTrackButton& button = dialog->trackButton;
  ASSERT_TRUE(button.setIconFromResource(panels(), kPanelIcon));
  // The second call puts one owned icon in place of another. The image kept for the end must still
  // be the one from before the first call, here none, and not the first owned icon, which is
  // replaced by now.
  ASSERT_TRUE(button.setIconFromResource(panels(), kPanelIcon));
  HICON owned = button.GetIcon();
  // The message is sent by itself, without DestroyWindow, so the button's clean-up runs while its
  // window still exists and GetIcon can be asked afterwards.
  SendMessage(button.m_hWnd, WM_DESTROY, 0, 0);
  EXPECT_FALSE(alive(owned));
  EXPECT_EQ(button.GetIcon(), nullptr) << "the image it showed first is back";
}

TEST_F(QorUiButtonsTest, AMissingIconLeavesTheButtonAsItWas)
{
  QorUiButtonIcon& button = dialog->iconButton;
  ASSERT_TRUE(button.setCommonIcon(12));
  HICON before = button.GetIcon();
  EXPECT_FALSE(button.setIconFromResource(panels(), 1));
  EXPECT_EQ(button.GetIcon(), before);
  // This button was never created, so there is no window to show an icon in, and the same image
  // that worked above is refused.
  QorUiButtonIcon windowless;
  EXPECT_FALSE(windowless.setCommonIcon(12));
}

TEST_F(QorUiButtonsTest, TheTrackButtonMayTakeTheSharedImagesText)
{
  ASSERT_TRUE(dialog->trackButton.setCommonIcon(29, true));
  EXPECT_EQ(dialog->trackButton.GetWindowText(), QorCommonImages().getIconText(29));
}

TEST_F(QorUiButtonsTest, TheStaticShowsItsModulesIconOnceTheDataAreLoaded)
{
  QorUiStaticIcon& icon = dialog->staticIcon;
  icon.setIcon(qorPanelsApp(), kPanelIcon);
  dialog->UpdateData(FALSE);
  EXPECT_NE(icon.GetIcon(), nullptr);
  // The style is masked before it is compared, so any further bits the static carries make no
  // difference.
  EXPECT_EQ(icon.GetStyle() & 0x50000203u, 0x50000203u);
  // setIcon gives no answer about an id the module lacks; the failure shows only when loadIcon
  // looks for it.
  icon.setIcon(qorPanelsApp(), 1);
  EXPECT_FALSE(icon.loadIcon());
}

class QorUiButtonTrueColorTest : public QorUiControlsTest {
protected:
  QorUiButtonTrueColor& button() const { return dialog->colorButton; }
  COLORREF pixel(int x, int y) const
  {
    // Invalidating and updating make the button paint at once. Without them GetPixel could read
    // the face as it was before the test changed the colour or the state.
    InvalidateRect(button().m_hWnd, nullptr, TRUE);
    UpdateWindow(button().m_hWnd);
    HDC dc = GetDC(button().m_hWnd);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(button().m_hWnd, dc);
    return c;
  }
  RECT client() const
  {
    RECT r;
    button().GetClientRect(&r);
    return r;
  }
};

TEST_F(QorUiButtonTrueColorTest, AnEnabledButtonShowsItsColourAndADarkArrow)
{
  button().color = RGB(10, 200, 30);
  const RECT r = client();
  // The swatch lies between 5 pixels from the left and 15 from the right, the rest being the
  // arrow's. In a button 60 wide the pixel read is (5 + 45) / 2 = 25, well inside it.
  EXPECT_EQ(pixel((r.left + 5 + r.right - 15) / 2, r.bottom / 2), RGB(10, 200, 30));
  EXPECT_EQ(pixel(r.right - 6, r.bottom / 2 + 1), 0u) << "the arrow's tip";
}

TEST_F(QorUiButtonTrueColorTest, ADisabledButtonShowsNoSwatchAndAnEtchedArrow)
{
  button().color = RGB(10, 200, 30);
  button().EnableWindow(FALSE);
  const RECT r = client();
  EXPECT_EQ(pixel((r.left + 5 + r.right - 15) / 2, r.bottom / 2), GetSysColor(COLOR_BTNFACE));
  // The same pixel that is black in the enabled arrow is white here, from the light half of the
  // etched one.
  EXPECT_EQ(pixel(r.right - 6, r.bottom / 2 + 1), RGB(255, 255, 255));
}

TEST_F(QorUiButtonTrueColorTest, AClickTakesThePickersChoice)
{
  QorUiButtonTrueColor::resetColorTable();
  // The script must be in place before the click, because the picker opens and is answered while
  // the click is handled, and the colour is checked straight after it.
  KyWinScript()
      .dialog(QorUiDlgTrueColorPicker::kTemplate)
      .click(QorUiDlgTrueColorPicker::kFirstCell + 3);
  ASSERT_TRUE(act({"click", std::to_string(QorUiControlsTestDialog::kColorButton)})) << last;
  EXPECT_EQ(button().color, qorTrueColorTable().colours[3]);
}

// Pressed, the button's edges turn inwards and its face moves one pixel down
// and right; released, it is drawn as before.
TEST_F(QorUiButtonTrueColorTest, APressedButtonsFaceMovesDownAndRight)
{
  button().color = RGB(10, 200, 30);
  const RECT r = client();
  const int middle = r.bottom / 2;
  EXPECT_EQ(pixel(r.left + 5, middle), 0u) << "the swatch's outline";
  // BM_SETSTATE changes only the pressed look and makes no click, so the picker stays closed. The
  // outline goes from column 5 to column 6, which leaves the face colour at 5 and starts the
  // swatch at 7.
  SendMessage(button().m_hWnd, BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(pixel(r.left, r.top), RGB(0x80, 0x80, 0x80)) << "a gray edge at the top left";
  EXPECT_EQ(pixel(r.left + 5, middle), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(pixel(r.left + 6, middle), 0u) << "the outline, moved";
  EXPECT_EQ(pixel(r.left + 7, r.top + 6), RGB(10, 200, 30));
  SendMessage(button().m_hWnd, BM_SETSTATE, FALSE, 0);
  EXPECT_EQ(pixel(r.left + 5, middle), 0u);
}

// The picker opens on the button's colour: taking the system colour dialog's
// answer as it opened keeps the colour, which then has an entry of its own.
TEST_F(QorUiButtonTrueColorTest, TheMoreColoursDialogOpensOnTheButtonsColour)
{
  QorUiButtonTrueColor::resetColorTable();
  button().color = RGB(1, 2, 3);
  KyWinScript()
      .dialog(QorUiDlgTrueColorPicker::kTemplate)
      .click(QorUiDlgTrueColorPicker::kMoreColors)
      .color("ok");
  ASSERT_TRUE(act({"click", std::to_string(QorUiControlsTestDialog::kColorButton)})) << last;
  EXPECT_EQ(button().color, RGB(1, 2, 3));
  const auto& colours = qorTrueColorTable().colours;
  EXPECT_NE(std::find(colours.begin(), colours.end(), RGB(1, 2, 3)), colours.end());
  // The colour table is shared by all the buttons of the process, so the added colour is taken out
  // again before another test reads the table.
  QorUiButtonTrueColor::resetColorTable();
}

// With the focus the button shows a dotted frame inside its edges.
TEST_F(QorUiButtonTrueColorTest, AFocusedButtonShowsADottedFrame)
{
  const RECT r = client();
  EXPECT_EQ(pixel(r.left + 3, r.top + 3), GetSysColor(COLOR_BTNFACE)) << "no focus yet";
  button().SetFocus();
  EXPECT_EQ(pixel(r.left + 3, r.top + 3), 0u);
  EXPECT_EQ(pixel(r.left + 4, r.top + 3), GetSysColor(COLOR_BTNFACE)) << "every second pixel";
  EXPECT_EQ(pixel(r.left + 3, r.bottom - 5), 0u);
  // Since r.right lies one past the last pixel, right - 4 mirrors left + 3: both columns stand
  // three pixels in from their edge.
  EXPECT_EQ(pixel(r.right - 4, r.top + 5), 0u);
}

TEST_F(QorUiButtonTrueColorTest, TheColourTableComesBackOnlyWhole)
{
  QorUiButtonTrueColor::resetColorTable();
  const QorTrueColorTable defaults = qorTrueColorTable();
  EXPECT_FALSE(QorUiButtonTrueColor::loadColorTable()) << "nothing stored yet";
  qorTrueColorTable().colours[0] = RGB(1, 2, 3);
  // The line above changes the colours and this one the ranks, so both parts of the table differ
  // from the defaults and each must really be stored to come back.
  qorUseTrueColorEntry(5);
  ASSERT_TRUE(QorUiButtonTrueColor::saveColorTable());
  const QorTrueColorTable saved = qorTrueColorTable();
  // Resetting between saving and loading makes sure that the values compared below came from the
  // store and were not simply left in memory.
  QorUiButtonTrueColor::resetColorTable();
  ASSERT_TRUE(QorUiButtonTrueColor::loadColorTable());
  EXPECT_EQ(qorTrueColorTable().colours, saved.colours);
  EXPECT_EQ(qorTrueColorTable().ranks, saved.ranks);
  // One value gone: both fall back to the defaults.
  HKEY key = nullptr;
  ASSERT_EQ(kyRegOpenKey(HKEY_CURRENT_USER,
                         (hostApplicationServices()->userProductRootKey() + "\\ColorData").c_str(),
                         KEY_ALL_ACCESS, &key),
            ERROR_SUCCESS);
  // Only one of the stored values is removed, while the table in memory still holds the saved
  // state. The failed load must therefore put both parts back to the defaults itself, not keep the
  // half it could read.
  kyRegDeleteValue(key, "MRU");
  kyRegCloseKey(key);
  EXPECT_FALSE(QorUiButtonTrueColor::loadColorTable());
  EXPECT_EQ(qorTrueColorTable().colours, defaults.colours);
  EXPECT_EQ(qorTrueColorTable().ranks, defaults.ranks);
}

} // namespace
