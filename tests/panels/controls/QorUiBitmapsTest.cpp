// QorUiBitmapsTest.cpp - pictures on buttons and the overlay window: a bitmap
// stretched from its natural size or from a corner of it, a list of bitmaps
// shown by number, and images of a strip drawn over a background with their
// transparent colour left out, the last shown on top.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyWinPaint.h"
#include "QorCommonImages.h"
#include "QorUiControlsTestDialog.h"

namespace {

constexpr UINT kHalves = 4320; // 8 by 8: left half red, right half blue
constexpr UINT kStrip = 4321;  // three 4 by 4 images on magenta: green, a black dot, yellow
constexpr COLORREF kMagenta = RGB(255, 0, 255);

COLORREF pixelOf(HWND window, int x, int y)
{
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
  HDC dc = GetDC(window);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return c;
}

class QorUiBitmapsTest : public QorUiControlsTest {
protected:
  QorUiCtrlMultiBitmap& bitmap() const { return dialog->bitmap; }
  RECT client(HWND window) const
  {
    RECT r;
    GetClientRect(window, &r);
    return r;
  }
  QorResourceSwitch resources{"QorPanelsTest"};
};

TEST_F(QorUiBitmapsTest, TheWholeBitmapOrItsCornerIsStretchedOverTheButton)
{
  ASSERT_TRUE(bitmap().setBitmap(kHalves, 0, 0));
  const RECT r = client(bitmap().m_hWnd);
  EXPECT_EQ(pixelOf(bitmap().m_hWnd, 2, r.bottom / 2), RGB(255, 0, 0));
  EXPECT_EQ(pixelOf(bitmap().m_hWnd, r.right - 3, r.bottom / 2), RGB(0, 0, 255));
  EXPECT_EQ(bitmap().width(), 8) << "the natural size is taken as it draws";
  ASSERT_TRUE(bitmap().setBitmap(kHalves, 4, 4));
  EXPECT_EQ(pixelOf(bitmap().m_hWnd, r.right - 3, r.bottom / 2), RGB(255, 0, 0));
}

TEST_F(QorUiBitmapsTest, NoIdOrAMissingBitmapIsRefused)
{
  ASSERT_TRUE(bitmap().setBitmap(kHalves, 0, 0));
  EXPECT_FALSE(bitmap().setBitmap(0, 0, 0));
  EXPECT_EQ(bitmap().getBitmapId(), kHalves) << "id 0 changes nothing";
  EXPECT_FALSE(bitmap().setBitmap(9999, 0, 0));
  EXPECT_FALSE(bitmap().setPicture(nullptr));
  EXPECT_FALSE(bitmap().setPicture("/no/such/picture.png"));
  EXPECT_EQ(bitmap().getBitmapId(), 0u);
}

TEST_F(QorUiBitmapsTest, TheBitmapsOfAListAreShownByNumber)
{
  bitmap().setBitmaps("QorPanelsTest", {kHalves, kStrip});
  EXPECT_EQ(bitmap().getBitmapId(), kHalves);
  EXPECT_FALSE(bitmap().showBitmap(2));
  EXPECT_EQ(bitmap().getBitmapId(), kHalves);
  EXPECT_TRUE(bitmap().showBitmap(1));
  EXPECT_EQ(bitmap().getBitmapId(), kStrip);
}

// A bitmap wider than high is stretched whole over the button: its first
// image at the bottom left, its last at the bottom right.
TEST_F(QorUiBitmapsTest, ABitmapWiderThanHighIsStretchedWhole)
{
  ASSERT_TRUE(bitmap().setBitmap(kStrip, 0, 0));
  const RECT r = client(bitmap().m_hWnd);
  EXPECT_EQ(pixelOf(bitmap().m_hWnd, 2, r.bottom - 3), RGB(0, 255, 0));
  EXPECT_EQ(pixelOf(bitmap().m_hWnd, r.right - 3, r.bottom - 3), RGB(255, 255, 0));
  EXPECT_EQ(bitmap().width(), 12);
  EXPECT_EQ(bitmap().height(), 4);
}

// A picture file in place of a bitmap is drawn over the whole button at
// the size it has on the screen.
TEST_F(QorUiBitmapsTest, APictureFileIsDrawnOverTheButton)
{
  ASSERT_TRUE(bitmap().setBitmap(kHalves, 4, 4));
  const std::string file = std::string(QOR_SOURCE_DIR) +
                           "/tests/panels/resources/ui/QorPanelsTest/enu/" +
                           std::to_string(kHalves) + ".png";
  ASSERT_TRUE(bitmap().setPicture(file.c_str()));
  EXPECT_EQ(bitmap().getBitmapId(), 0u);
  EXPECT_EQ(bitmap().width(), 8);
  EXPECT_EQ(bitmap().height(), 8);
  const RECT r = client(bitmap().m_hWnd);
  EXPECT_EQ(pixelOf(bitmap().m_hWnd, 2, r.bottom / 2), RGB(255, 0, 0));
  EXPECT_EQ(pixelOf(bitmap().m_hWnd, r.right - 3, r.bottom / 2), RGB(0, 0, 255));
}

class QorUiBitmapOverlayTest : public QorUiBitmapsTest {
protected:
  void SetUp() override
  {
    QorUiBitmapsTest::SetUp();
    overlay = std::make_unique<QorUiCtrlBitmapOverlay>("Diagram", kHalves, kStrip, kMagenta, 4);
    ASSERT_TRUE(overlay->create(dialog.get(), 4330, {300, 200, 342, 242}, WS_CHILD | WS_VISIBLE));
    hideControlsUnder(overlay->m_hWnd);
  }
  /// The dialog's controls the window stands over are hidden, so a repaint
  /// of theirs (a list's, whenever it comes) can't draw over its pixels.
  void hideControlsUnder(HWND window) const
  {
    RECT over{}, other{}, both{};
    GetWindowRect(window, &over);
    for (HWND child = GetWindow(dialog->m_hWnd, GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT))
      if (child != window && GetWindowRect(child, &other) && IntersectRect(&both, &over, &other))
        ShowWindow(child, SW_HIDE);
  }
  void TearDown() override
  {
    overlay.reset();
    QorUiBitmapsTest::TearDown();
  }
  std::vector<int> drawn() const
  {
    std::vector<int> out;
    overlay->getOverlays(out);
    return out;
  }
  COLORREF at(int x, int y) const { return pixelOf(overlay->m_hWnd, x, y); }
  std::unique_ptr<QorUiCtrlBitmapOverlay> overlay;
};

TEST_F(QorUiBitmapOverlayTest, AnImageShownAgainMovesOnTopOnce)
{
  EXPECT_EQ(overlay->imageCount(), 3);
  overlay->showImage(2, false);
  overlay->showImage(0, false);
  overlay->showImage(2, false);
  EXPECT_EQ(drawn(), (std::vector<int>{0, 2}));
  overlay->showImage(99, true);
  EXPECT_TRUE(drawn().empty()) << "an image the strip lacks only clears";
}

TEST_F(QorUiBitmapOverlayTest, ImagesDrawOverTheBackgroundWithoutTheirTransparentColour)
{
  EXPECT_EQ(at(10, 20), RGB(255, 0, 0)) << "the background alone";
  overlay->showImage(1, false);
  EXPECT_EQ(at(20, 20), RGB(0, 0, 0)) << "the dot";
  EXPECT_EQ(at(5, 20), RGB(255, 0, 0)) << "magenta left out";
  overlay->showImage(0, false);
  EXPECT_EQ(at(20, 20), RGB(0, 255, 0)) << "drawn last, on top";
  // The frame: dark at the top and left, white at the bottom and right.
  EXPECT_EQ(at(0, 0), RGB(0x3F, 0x3F, 0x3F));
  EXPECT_EQ(at(41, 41), RGB(255, 255, 255));
}

TEST_F(QorUiBitmapOverlayTest, WithoutABackgroundTheWindowColourShows)
{
  EXPECT_FALSE(overlay->setBitmaps(9999, kStrip, kMagenta, 4));
  EXPECT_EQ(at(10, 20), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(overlay->imageCount(), 3) << "the strip came";
}

} // namespace
