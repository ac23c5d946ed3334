// QorUiPictureTest.cpp - pictures read from image files: sizes, drawing a
// part of one, and missing or damaged files leaving the holder empty.
#include <gtest/gtest.h>

#include "KyAfxWnd.h"
#include "KyWinDialogFixture.h"
#include "KyWinPaint.h"
#include "KyWinTestImages.h"
#include "QorTestFile.h"
#include "QorUiPicture.h"

namespace {

// Reads one pixel through a memory DC of its own. A bitmap can be selected into only one DC at a
// time, so the caller must have taken it out of its own DC first.
COLORREF pixelOf(HBITMAP bitmap, int x, int y)
{
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ before = SelectObject(dc, bitmap);
  const COLORREF c = GetPixel(dc, x, y);
  SelectObject(dc, before);
  DeleteDC(dc);
  return c;
}

TEST(QorUiPictureTest, APictureFileIsMeasuredAndDrawnInParts)
{
  const std::string path = qorTestFilePath("halves.png");
  kyTestWriteFile(path, kyTestPng(96, 48));
  QorUiPicture picture;
  EXPECT_FALSE(picture.hasPicture());
  // Without a picture, sizes are -1 rather than 0.
  EXPECT_EQ(picture.himetricWidth(), -1);
  ASSERT_TRUE(picture.load(path.c_str()));
  ASSERT_TRUE(picture.hasPicture());
  // HIMETRIC counts 2540 units to the inch, so at 96 pixels per inch 96 pixels give 2540 and 48
  // give 1270.
  EXPECT_EQ(picture.himetricWidth(), 2540);
  EXPECT_EQ(picture.himetricHeight(), 1270);
  HBITMAP target = CreateBitmap(20, 20, 1, 32, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ before = SelectObject(dc, target);
  EXPECT_EQ(picture.pixelWidth(dc), 96);
  EXPECT_EQ(picture.pixelHeight(dc), 48);
  // Pixel sizes depend on a device's resolution; without a DC the answer is -1 even though a
  // picture is loaded.
  EXPECT_EQ(picture.pixelWidth(nullptr), -1);
  // The left half into the target's top half, the right half below it.
  const RECT top{0, 0, 20, 10}, bottom{0, 10, 20, 20};
  // Source parts are in picture pixels with exclusive right and bottom edges: columns 0 to 47,
  // then 48 to 95.
  const RECT left{0, 0, 48, 48}, right{48, 0, 96, 48};
  EXPECT_TRUE(picture.render(dc, &top, &left));
  EXPECT_TRUE(picture.render(dc, &bottom, &right));
  EXPECT_FALSE(picture.render(nullptr, &top, &left));
  // Frees the bitmap for pixelOf, which selects it into another DC.
  SelectObject(dc, before);
  DeleteDC(dc);
  EXPECT_EQ(pixelOf(target, 10, 2), RGB(255, 0, 0));
  EXPECT_EQ(pixelOf(target, 10, 17), RGB(0, 0, 255));
  DeleteObject(target);
}

TEST(QorUiPictureTest, PixelSizesComeBackThroughHundredthsOfMillimetres)
{
  // 100 pixels are 2645.83 hundredths of a millimetre: truncating either way loses a pixel.
  const std::string path = qorTestFilePath("odd.bmp");
  kyTestWriteFile(path, kyTestBmp(100, 75));
  QorUiPicture picture;
  ASSERT_TRUE(picture.load(path.c_str()));
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(picture.pixelWidth(dc), 100);
  // At 96 per inch, 75 pixels are 1984.375 units. Stored as 1984 they convert back to 74.99, which
  // must be rounded to give 75.
  EXPECT_EQ(picture.pixelHeight(dc), 75);
  DeleteDC(dc);
}

TEST(QorUiPictureTest, WithoutPictureNothingIsDrawn)
{
  QorUiPicture picture;
  HDC dc = CreateCompatibleDC(nullptr);
  const RECT target{0, 0, 10, 10};
  EXPECT_FALSE(picture.render(dc, &target));
  EXPECT_EQ(picture.pixelHeight(dc), -1);
  DeleteDC(dc);
  EXPECT_FALSE(picture.paint(nullptr, &target));
}

using QorUiPictureWindowTest = KyWinDialogFixture;

TEST_F(QorUiPictureWindowTest, APicturePaintsIntoItsWindowWhole)
{
  const std::string path = qorTestFilePath("window.png");
  kyTestWriteFile(path, kyTestPng(40, 20));
  QorUiPicture picture;
  ASSERT_TRUE(picture.load(path.c_str()));
  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, "#32770", "Preview", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 100},
                              nullptr, 0));
  const RECT target{0, 0, 80, 40};
  EXPECT_TRUE(picture.paint(&window, &target));
  HDC dc = GetDC(window.GetSafeHwnd());
  // The whole picture, doubled: its last column lands at the target's right edge.
  EXPECT_EQ(GetPixel(dc, 10, 20), RGB(255, 0, 0));
  // The target's edges are exclusive, so 79,39 is the last pixel inside 80 by 40.
  EXPECT_EQ(GetPixel(dc, 79, 39), RGB(0, 0, 255));
  ReleaseDC(window.GetSafeHwnd(), dc);
  EXPECT_FALSE(picture.paint(nullptr, &target));
  window.DestroyWindow();
}

struct UnreadableCase {
  const char* name;
  const char* file;
  std::vector<std::uint8_t> bytes; // written unless empty
  // What load must return: true once the file's bytes could be read, even if they make no picture.
  bool readWhole;
};

TEST(QorUiPictureTest, AMissingOrDamagedFileLeavesTheHolderEmpty)
{
  const std::vector<std::uint8_t> jpeg = kyTestJpeg(32, 32);
  const UnreadableCase cases[] = {
      {"missing", "no-such-picture.png", {}, false},
      {"jpegCutShort", "cut.jpg", {jpeg.begin(), jpeg.begin() + 50}, true},
      {"notAnImage",
       "words.bmp",
       {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'},
       true},
  };
  for (const UnreadableCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = qorTestFilePath(c.file);
    // The "missing" case has no bytes, so its file is never created.
    if (!c.bytes.empty())
      kyTestWriteFile(path, c.bytes);
    QorUiPicture picture;
    const std::string good = qorTestFilePath("good.bmp");
    kyTestWriteFile(good, kyTestBmp(8, 8));
    // A good picture goes in first, so that an empty holder afterwards shows that the failing load
    // cleared it.
    ASSERT_TRUE(picture.load(good.c_str()));
    ASSERT_TRUE(picture.hasPicture());
    // The return value alone doesn't tell whether there is a picture: the cut JPEG gives true here
    // and still leaves hasPicture false.
    EXPECT_EQ(picture.load(path.c_str()), c.readWhole);
    EXPECT_FALSE(picture.hasPicture()) << "the earlier picture went too";
    EXPECT_EQ(picture.himetricHeight(), -1);
  }
  QorUiPicture none;
  EXPECT_FALSE(none.load(nullptr));
}

} // namespace
