// KyUiButtonsTest.cpp - the host's self-drawn buttons: a check box keeps
// its state and changes it before the dialog hears the click, draws itself,
// and a track button lights while the mouse is over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "KyUiButtons.h"
#include "KyWinDialogFixture.h"

namespace {

/// A self-drawn button that counts its drawings and the check state each showed.
class CountingButton : public CNuUiOwnerDrawButton {
public:
  void DrawItem(const DRAWITEMSTRUCT* item) override
  {
    drawnChecks.push_back(GetCheck());
    CNuUiOwnerDrawButton::DrawItem(item);
  }
  std::vector<int> drawnChecks;
};

/// The wall dialog with its check box and OK button self-drawn.
class ButtonDialog : public CDialog {
public:
  ButtonDialog() : CDialog(100) {}
  void DoDataExchange(CDataExchange* dx) override
  {
    DDX_Control(dx, 1004, bearing);
    DDX_Control(dx, IDOK, ok);
    DDX_Control(dx, 1005, inside);
    DDX_Control(dx, IDCANCEL, cancel);
    DDX_Check(dx, 1004, bearingValue);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
  {
    // The button hears its click first, as the class library reflects it.
    const BOOL handled = CDialog::OnCommand(wParam, lParam);
    if (LOWORD(wParam) == 1004 && HIWORD(wParam) == BN_CLICKED)
      checksHeard.push_back(bearing.GetCheck());
    okClicks += LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED;
    return handled;
  }
  CountingButton bearing;
  CNuUiTrackButton ok;
  CNuUiOwnerDrawButton inside; // the first radio button
  CNuUiOwnerDrawButton cancel;
  int bearingValue = 0;
  std::vector<int> checksHeard;
  int okClicks = 0;
};

/// A button's face drawn into a picture of its own, 60 by 20 pixels.
class Face {
public:
  explicit Face(CNuUiOwnerDrawButton& button, UINT state = 0)
  {
    mDc = CreateCompatibleDC(nullptr);
    mBitmap = CreateBitmap(60, 20, 1, 32, nullptr);
    mOld = SelectObject(mDc, mBitmap);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.itemState = state;
    item.hwndItem = button.m_hWnd;
    item.hDC = mDc;
    item.rcItem = {0, 0, 60, 20};
    button.DrawItem(&item);
  }
  ~Face()
  {
    SelectObject(mDc, mOld);
    DeleteObject(mBitmap);
    DeleteDC(mDc);
  }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  COLORREF at(int x, int y) const { return GetPixel(mDc, x, y); }
  /// The pixels where a box goes at the left (13 by 13, centred in height).
  std::vector<COLORREF> box() const
  {
    std::vector<COLORREF> pixels;
    for (int y = 3; y < 16; ++y)
      for (int x = 0; x < 13; ++x)
        pixels.push_back(at(x, y));
    return pixels;
  }

private:
  HDC mDc;
  HBITMAP mBitmap;
  HGDIOBJ mOld;
};

class KyUiButtonsTest : public KyWinDialogFixture {
protected:
  void SetUp() override
  {
    KyWinDialogFixture::SetUp();
    AfxSetResourceHandle(kyWinResourceModule("QorUiTest"));
    ASSERT_TRUE(dialog.Create(100));
    dialog.ShowWindow(SW_SHOW);
  }
  void TearDown() override
  {
    ::DestroyWindow(dialog.m_hWnd);
    KyWinDialogFixture::TearDown();
  }
  ButtonDialog dialog;
};

TEST_F(KyUiButtonsTest, CheckBoxChangesBeforeTheDialogHearsTheClickAndKeepsItsState)
{
  EXPECT_EQ(dialog.bearing.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
  EXPECT_EQ(dialog.bearing.GetOriginalStyle(), static_cast<UINT>(BS_AUTOCHECKBOX));
  ASSERT_TRUE(act({"click", "1004"})) << last;
  ASSERT_TRUE(act({"click", "1004"})) << last;
  ASSERT_TRUE(act({"click", "1004"})) << last;
  EXPECT_EQ(dialog.checksHeard, (std::vector<int>{1, 0, 1}));
  ASSERT_TRUE(dialog.UpdateData(TRUE));
  EXPECT_EQ(dialog.bearingValue, 1);
  // The data exchange sets it as well, and the face shows the state.
  dialog.bearingValue = 0;
  dialog.UpdateData(FALSE);
  EXPECT_EQ(dialog.bearing.GetCheck(), 0);
  const std::string picture =
      (std::filesystem::temp_directory_path() / "KyUiButtonsTest.png").string();
  ASSERT_TRUE(act({"snapshot", picture})) << last;
  std::filesystem::remove(picture);
  ASSERT_FALSE(dialog.bearing.drawnChecks.empty());
  EXPECT_EQ(dialog.bearing.drawnChecks.back(), 0);
}

TEST_F(KyUiButtonsTest, TrackButtonIsHotWhileTheMouseIsOverIt)
{
  EXPECT_EQ(dialog.ok.GetOriginalStyle(), static_cast<UINT>(BS_DEFPUSHBUTTON));
  EXPECT_FALSE(dialog.ok.IsHot());
  ASSERT_TRUE(act({"hover", "IDOK", "3,3"})) << last;
  EXPECT_TRUE(dialog.ok.IsHot());
  ASSERT_TRUE(act({"hover", "1004", "3,3"})) << last;
  EXPECT_FALSE(dialog.ok.IsHot());
  // Still the dialog's OK.
  ASSERT_TRUE(act({"click", "IDOK"})) << last;
  EXPECT_EQ(dialog.okClicks, 1);
}

TEST_F(KyUiButtonsTest, FacesShowTheirKindStateAndTheMouse)
{
  // A check box shows its box, marked when checked; a radio button its circle; a push button none.
  const std::vector<COLORREF> unchecked = Face(dialog.bearing).box();
  dialog.bearing.SetCheck(BST_CHECKED);
  EXPECT_NE(Face(dialog.bearing).box(), unchecked);
  EXPECT_NE(Face(dialog.inside).box(), unchecked);
  const std::vector<COLORREF> plain(unchecked.size(), GetSysColor(COLOR_BTNFACE));
  EXPECT_NE(unchecked, plain);
  EXPECT_EQ(Face(dialog.cancel).at(6, 10), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(Face(dialog.bearing).at(58, 1), GetSysColor(COLOR_BTNFACE)); // beside the text too
  // The face is filled, and lit only while the mouse is over a track button.
  EXPECT_EQ(Face(dialog.ok).at(5, 10), GetSysColor(COLOR_BTNFACE));
  EXPECT_NE(Face(dialog.ok).at(0, 0), GetSysColor(COLOR_HIGHLIGHT));
  ASSERT_TRUE(act({"hover", "IDOK", "3,3"})) << last;
  EXPECT_EQ(Face(dialog.ok).at(0, 0), GetSysColor(COLOR_HIGHLIGHT));
  dialog.bearing.DrawItem(nullptr); // nothing to draw on: nothing happens
}

TEST_F(KyUiButtonsTest, RadioButtonStaysOnWhenClickedAgainAndPushButtonsKeepNoState)
{
  EXPECT_EQ(dialog.inside.GetOriginalStyle(), static_cast<UINT>(BS_AUTORADIOBUTTON));
  ASSERT_TRUE(act({"click", "1005"})) << last;
  EXPECT_EQ(dialog.inside.GetCheck(), BST_CHECKED);
  ASSERT_TRUE(act({"click", "1005"})) << last;
  EXPECT_EQ(dialog.inside.GetCheck(), BST_CHECKED);
  ASSERT_TRUE(act({"click", "IDCANCEL"})) << last;
  EXPECT_EQ(dialog.cancel.GetCheck(), BST_UNCHECKED);
}

} // namespace
