// QorUiButtonsTest.cpp - icons on the family's buttons and statics: an owned
// icon destroyed exactly once as it is replaced or its window goes, a shared
// one never, a missing icon leaving the button as it was, and the static's
// icon from its module's resources.
#include <gtest/gtest.h>

#include "KyWinImage.h"
#include "KyWinResources.h"
#include "QorCommonImages.h"
#include "QorPanelsApp.h"
#include "QorUiControlsTestDialog.h"

namespace {

constexpr UINT kPanelIcon = 22721; // an icon of the panel module's resources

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
  HICON owned = button.GetIcon();
  ASSERT_TRUE(alive(owned));
  EXPECT_TRUE(button.ownsIcon());
  ASSERT_TRUE(button.setCommonIcon(11));
  EXPECT_FALSE(alive(owned)) << "replaced, the owned icon is destroyed";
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
  ASSERT_TRUE(button.setIcon(mine, false));
  button.DestroyWindow();
  EXPECT_TRUE(alive(mine));
  DestroyIcon(mine);
}

TEST_F(QorUiButtonsTest, AnOwnedIconGoesWithTheWindowAndTheKeptImageComesBack)
{
  QorUiTrackButton& button = dialog->trackButton;
  ASSERT_TRUE(button.setIconFromResource(panels(), kPanelIcon));
  ASSERT_TRUE(button.setIconFromResource(panels(), kPanelIcon));
  HICON owned = button.GetIcon();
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
  EXPECT_EQ(icon.GetStyle() & 0x50000203u, 0x50000203u);
  icon.setIcon(qorPanelsApp(), 1);
  EXPECT_FALSE(icon.loadIcon());
}

} // namespace
