// QorUiDrawHelpersTest.cpp - the owner-drawn controls' drawing helpers on a
// memory canvas: bitmaps turned pixel for pixel at every depth, contrasting
// colours, colour names both ways, text fitted with an ellipsis, cell text
// in selection colours, icon sizes, the triangle marker, swatches,
// transparent and embossed bitmaps, the inverted frame and text on its side.
#include <gtest/gtest.h>

#include <vector>

#include "KyEdUi.h"
#include "KyWinGdi.h"
#include "KyWinImage.h"
#include "KyWinPaint.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorUiDrawHelpers.h"

namespace {

/// A memory DC over a white 32-bit bitmap with the dialog font.
struct DrawCanvas {
  // The previous bitmap is kept in old because a bitmap can't be deleted while it is selected.
  // wrapper carries the same handle as dc, so helpers that take a CDC draw on the very pixels at()
  // reads.
  explicit DrawCanvas(int width = 120, int height = 40)
      : dc(CreateCompatibleDC(nullptr)), bitmap(CreateBitmap(width, height, 1, 32, nullptr))
  {
    old = SelectObject(dc, bitmap);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    RECT all = {0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    wrapper.m_hDC = dc;
  }
  // The order matters: the old bitmap goes back in first, which frees ours for deletion, and the
  // DC goes last.
  ~DrawCanvas()
  {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  COLORREF at(int x, int y) const { return GetPixel(dc, x, y); }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
  CDC wrapper;
};

// Device bits of a depth, packed and read the simple way: a row is the
// pixel values one after the other, high bits first, rows padded to 16 bits.
std::size_t rowBytes(int width, int bpp)
{
  // Rounds the row up to whole 16-bit words. Five pixels take 2 bytes at 1 bit, 4 bytes at 4 bits
  // and 16 bytes at 24 bits, where the pixels themselves fill only 15.
  return ((static_cast<std::size_t>(width) * bpp + 15) / 16) * 2;
}

std::uint32_t bitsAt(const std::vector<BYTE>& bits, int width, int bpp, int row, int column)
{
  std::uint32_t v = 0;
  // A position in bits from the start of the buffer. With 5 pixels of 4 bits, row 1 column 1
  // starts at 4 * 8 + 4 = 36, the low half of byte 4.
  const std::size_t first = row * rowBytes(width, bpp) * 8 + static_cast<std::size_t>(column) * bpp;
  if (bpp >= 8) { // whole bytes, low byte first
    for (int b = 0; b < bpp / 8; ++b)
      v |= static_cast<std::uint32_t>(bits[first / 8 + b]) << (8 * b);
    return v;
  }
  // Below 8 bits a pixel is part of a byte, and the leftmost pixel sits in the highest bits, so
  // the bits are gathered from the top down.
  for (int b = 0; b < bpp; ++b)
    v = (v << 1) | ((bits[(first + b) / 8] >> (7 - (first + b) % 8)) & 1);
  return v;
}

// Since 37 is odd, the byte values don't repeat within 256 bytes, and the largest buffer here has
// 60. A pixel of 8 bits or more taken from the wrong place therefore shows up as a different
// value.
std::vector<BYTE> pattern(int width, int height, int bpp)
{
  std::vector<BYTE> bits(rowBytes(width, bpp) * height);
  for (std::size_t i = 0; i < bits.size(); ++i)
    bits[i] = static_cast<BYTE>(i * 37 + 11);
  return bits;
}

struct TurnCase {
  const char* name;
  int bpp;
  int angle;
};

class QorUiRotateBitmap : public testing::TestWithParam<TurnCase> {};

TEST_P(QorUiRotateBitmap, EveryPixelLandsWhereTheTurnPutsIt)
{
  const TurnCase& c = GetParam();
  const int width = 5, height = 3; // odd, so 4-bit pixels change their half of a byte
  std::vector<BYTE> in = pattern(width, height, c.bpp);
  // The bits past each row's last pixel are padding.
  HBITMAP source = CreateBitmap(width, height, 1, static_cast<UINT>(c.bpp), in.data());
  ASSERT_NE(source, nullptr);
  // The bits are read back from the bitmap, so the comparison below is with what it really holds,
  // padding included, and not with what was passed in.
  GetBitmapBits(source, static_cast<LONG>(in.size()), in.data());
  HBITMAP turned = qorRotateBitmap(source, c.angle);
  ASSERT_NE(turned, nullptr);
  BITMAP info;
  ASSERT_TRUE(GetObject(turned, sizeof info, &info));
  EXPECT_EQ(info.bmWidth, height);
  EXPECT_EQ(info.bmHeight, width);
  EXPECT_EQ(info.bmBitsPixel, c.bpp);
  // A turned row is height pixels long, 3 here, so its padding differs from the source's and both
  // buffers need their own row size.
  std::vector<BYTE> out(rowBytes(height, c.bpp) * width);
  ASSERT_EQ(GetBitmapBits(turned, static_cast<LONG>(out.size()), out.data()),
            static_cast<LONG>(out.size()));
  for (int i = 0; i < width; ++i)
    for (int j = 0; j < height; ++j) {
      // Turned row i, column j is traced back to its source. At 90 the turned top left comes from
      // row 2, column 0, the source's bottom left; at 270 from row 0, column 4, its top right. Any
      // other angle leaves both as they are, so 180 gives the mirror image across the diagonal,
      // not a half turn.
      const int row = c.angle == 90 ? height - 1 - j : j;
      const int column = c.angle == 270 ? width - 1 - i : i;
      EXPECT_EQ(bitsAt(out, height, c.bpp, i, j), bitsAt(in, width, c.bpp, row, column))
          << "turned row " << i << " column " << j;
    }
  DeleteObject(source);
  DeleteObject(turned);
}

std::vector<TurnCase> turnCases()
{
  std::vector<TurnCase> cases;
  // The names follow the loops below, depth outside and angle inside: 6 depths by 3 angles make
  // 18. A new depth or angle needs its names at the matching place, or n++ runs past the end and
  // the labels shift.
  static const char* names[] = {"Mono90",       "Mono270",       "MonoOther",       "Four90",
                                "Four270",      "FourOther",     "Eight90",         "Eight270",
                                "EightOther",   "Sixteen90",     "Sixteen270",      "SixteenOther",
                                "TwentyFour90", "TwentyFour270", "TwentyFourOther", "ThirtyTwo90",
                                "ThirtyTwo270", "ThirtyTwoOther"};
  int n = 0;
  for (int bpp : {1, 4, 8, 16, 24, 32})
    for (int angle : {90, 270, 180})
      cases.push_back({names[n++], bpp, angle});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Depths, QorUiRotateBitmap, testing::ValuesIn(turnCases()),
                         [](const testing::TestParamInfo<TurnCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(QorUiRotateBitmapCases, AThreeByTwoBitmapTurnedBothWays)
{
  // 32-bit pixels numbered by row and column: 0xRC.
  std::vector<std::uint32_t> pixels = {0x00, 0x01, 0x02, 0x10, 0x11, 0x12};
  HBITMAP source = CreateBitmap(3, 2, 1, 32, pixels.data());
  HBITMAP clockwise = qorRotateBitmap(source, 90);
  HBITMAP counter = qorRotateBitmap(source, 270);
  // The turned bitmaps are 2 wide and 3 high, and 32-bit rows have no padding, so six values hold
  // all of one.
  std::uint32_t first[6], second[6];
  GetBitmapBits(clockwise, sizeof first, first);
  GetBitmapBits(counter, sizeof second, second);
  // The source rows are 00 01 02 and 10 11 12. Clockwise, the left column read upwards becomes the
  // top row: 10 00. The other way, the right column read downwards does: 02 12.
  EXPECT_EQ(first[0], 0x10u);
  EXPECT_EQ(first[1], 0x00u);
  EXPECT_EQ(second[0], 0x02u);
  EXPECT_EQ(second[1], 0x12u);
  EXPECT_EQ(qorRotateBitmap(nullptr, 90), nullptr);
  for (HBITMAP b : {source, clockwise, counter})
    DeleteObject(b);
}

TEST(QorUiDrawHelpers, ContrastingColoursDarkenLightOnesAndLightenDarkOnes)
{
  // 128 in each channel already counts as light and is lowered by 32 to 96.
  EXPECT_EQ(qorContrastColor(RGB(128, 128, 128), 32), RGB(96, 96, 96));
  EXPECT_EQ(qorContrastColor(RGB(0, 0, 0), 32), RGB(32, 32, 32));
  // The direction is chosen for the colour as a whole: the dark channel goes down with the light
  // ones, and 16 - 32 stops at 0 and doesn't wrap.
  EXPECT_EQ(qorContrastColor(RGB(240, 240, 16), 32), RGB(208, 208, 0));
  // One below the grey above counts as dark and is raised; 127 + 200 = 327 stops at 255.
  EXPECT_EQ(qorContrastColor(RGB(127, 127, 127), 200), RGB(255, 255, 255));
  // The fourth byte is dropped.
  EXPECT_EQ(qorContrastColor(0xff000000u | RGB(10, 10, 10), 1), RGB(11, 11, 11));
}

TEST(QorUiDrawHelpers, TheTextFormatAsksForTheEllipsisOnlyWhenWanted)
{
  // The two formats differ in one bit only, 0x8000, so asking for the ellipsis leaves the rest of
  // the format unchanged.
  EXPECT_EQ(qorTextDrawFormat(false), 0x0A20u);
  EXPECT_EQ(qorTextDrawFormat(true), 0x8A20u);
}

TEST(QorUiDrawHelpers, TextIsFittedWithAnEllipsis)
{
  DrawCanvas c;
  EXPECT_EQ(qorFitTextWithEllipsis(&c.wrapper, 200, "Walls"), "Walls");
  // The dots come back whole even where they are wider than the room given, so a caller can't
  // count on the result fitting at very small widths.
  EXPECT_EQ(qorFitTextWithEllipsis(&c.wrapper, 1, "Walls"), "...");
  SIZE dots, shortened;
  GetTextExtentPoint32(c.dc, "...", 3, &dots);
  const std::string fitted = qorFitTextWithEllipsis(&c.wrapper, dots.cx + 12, "Curtain walls");
  // More than three characters means at least one letter was kept. It also keeps size() - 3 below
  // from wrapping round.
  ASSERT_GT(fitted.size(), 3u);
  EXPECT_EQ(fitted.substr(fitted.size() - 3), "...");
  // rfind with position 0 matches only at the start, so this says that what stands before the dots
  // is an unchanged beginning of the text.
  EXPECT_EQ(std::string("Curtain walls").rfind(fitted.substr(0, fitted.size() - 3), 0), 0u);
  GetTextExtentPoint32(c.dc, fitted.c_str(), static_cast<int>(fitted.size()), &shortened);
  EXPECT_LE(shortened.cx, dots.cx + 12);
}

TEST(QorUiDrawHelpers, TheInvertedFrameIsThinOnSmallRectanglesAndGoesAgain)
{
  // Each case: the size, its thickness, a pixel the frame inverts and one it
  // leaves ((-1, -1) for none); a frame of the other thickness gets one wrong.
  struct {
    // Either side can thin the frame: 5 high or 4 wide gives 1 pixel, while 6 still gives 3. On a
    // side of 6 the two bands of 3 meet and leave no pixel inside, hence the (-1, -1).
    int width, height, thickness;
    POINT inverted, left;
  } cases[] = {{20, 20, 3, {2, 10}, {3, 10}},
               {10, 5, 1, {0, 2}, {1, 2}},
               {4, 20, 1, {0, 10}, {1, 10}},
               {20, 6, 3, {2, 2}, {-1, -1}},
               {6, 20, 3, {2, 10}, {-1, -1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    HWND window = CreateWindowEx(0, WC_DIALOG, "Frame", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40,
                                 nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // The rectangle lies at (100, 100), outside the 40 by 40 window, yet the pixels are read near
    // (0, 0): only its size counts, and the frame starts at the window's own corner.
    const RECT size = {100, 100, 100 + c.width, 100 + c.height};
    HDC dc = GetWindowDC(window);
    const COLORREF before = GetPixel(dc, c.inverted.x, c.inverted.y);
    const COLORREF untouched = c.left.x < 0 ? 0 : GetPixel(dc, c.left.x, c.left.y);
    qorDrawInvertedFrame(window, &size);
    EXPECT_NE(GetPixel(dc, c.inverted.x, c.inverted.y), before);
    if (c.left.x >= 0) {
      EXPECT_EQ(GetPixel(dc, c.left.x, c.left.y), untouched);
    }
    // The frame inverts what is there, so drawing it again with the same size is how it is
    // removed.
    qorDrawInvertedFrame(window, &size);
    EXPECT_EQ(GetPixel(dc, c.inverted.x, c.inverted.y), before);
    ReleaseDC(window, dc);
    DestroyWindow(window);
  }
  // There is nothing to compare here; with neither window nor rectangle the call just has to
  // return.
  qorDrawInvertedFrame(nullptr, nullptr);
  // Without a rectangle, the window's own size: 40 by 40 takes 3.
  HWND window = CreateWindowEx(0, WC_DIALOG, "Frame", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr,
                               nullptr, nullptr, nullptr);
  HDC dc = GetWindowDC(window);
  // The right band covers columns 37 to 39, so 39 changes and 36 doesn't. The one colour read here
  // serves for both, as they start out alike.
  const COLORREF before = GetPixel(dc, 39, 20);
  qorDrawInvertedFrame(window, nullptr);
  EXPECT_NE(GetPixel(dc, 39, 20), before);
  EXPECT_EQ(GetPixel(dc, 36, 20), before);
  ReleaseDC(window, dc);
  DestroyWindow(window);
}

TEST(QorUiDrawHelpers, TheTriangleMarkerTakesItsWidthOffTheRectangle)
{
  DrawCanvas c(100, 16);
  TEXTMETRIC metrics;
  GetTextMetrics(c.dc, &metrics);
  // The triangle's height is two thirds of the font's or of the row's, whichever is less. With a
  // font 13 high that is min(8, 10) = 8.
  const int h = std::min(2 * metrics.tmHeight / 3, 2 * 16 / 3);
  RECT left = {0, 0, 100, 16};
  // The rectangle is passed by reference and comes back as the room left for the text. With h = 8
  // the left edge moves to 2 + 4 + 2 = 8: a gap, half the height as width, and another gap.
  qorDrawTriangleMarker(&c.wrapper, left, RGB(255, 0, 0), true);
  EXPECT_EQ(left.left, 2 + h / 2 + 2);
  EXPECT_EQ(left.right, 100);
  RECT right = {0, 0, 100, 16};
  qorDrawTriangleMarker(&c.wrapper, right, RGB(0, 0, 255), false);
  // The mirror image on the right: with h = 8 the edge moves in to 98 - 4 - 2 = 92, while the
  // sample for the colour lies at 95.
  EXPECT_EQ(right.right, 98 - h / 2 - 2);
  // Filled: the middle of each triangle's base takes its colour.
  EXPECT_EQ(c.at(2 + h / 2 - 1, 8), RGB(255, 0, 0));
  EXPECT_EQ(c.at(98 - h / 2 + 1, 8), RGB(0, 0, 255));
  EXPECT_EQ(c.at(50, 8), RGB(255, 255, 255));
}

TEST(QorUiDrawHelpers, CellTextFillsItsBackgroundInTheSelectionColoursAndRestoresThem)
{
  DrawCanvas c;
  SetBkColor(c.dc, RGB(255, 255, 0));
  const RECT cell = {10, 5, 110, 25};
  // The point looked at is one pixel in from the cell's corner, where background is expected and
  // not ink. The DC's own yellow must be back afterwards, since the unselected call below fills
  // with it.
  EXPECT_TRUE(qorDrawItemText(&c.wrapper, cell, "\tWalls\n", nullptr, true, false));
  EXPECT_EQ(c.at(11, 6), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(GetBkColor(c.dc), RGB(255, 255, 0));
  EXPECT_TRUE(qorDrawItemText(&c.wrapper, cell, "Walls", nullptr, false, false));
  EXPECT_EQ(c.at(11, 6), RGB(255, 255, 0));

  // Blanks round the text don't count: the result is as wide as "Walls" alone. The last argument
  // asks for a margin, which adds 2 pixels in each direction.
  const SIZE plain = qorMeasureItemText(&c.wrapper, cell, "  Walls ", nullptr, false, false);
  const SIZE margin = qorMeasureItemText(&c.wrapper, cell, "Walls", nullptr, false, true);
  SIZE extent;
  GetTextExtentPoint32(c.dc, "Walls", 5, &extent);
  EXPECT_EQ(plain.cx, extent.cx);
  EXPECT_EQ(margin.cx, extent.cx + 2);
  EXPECT_EQ(margin.cy, plain.cy + 2);
  // Empty text has no width even when a margin is asked for, so the margin isn't added blindly.
  EXPECT_EQ(qorMeasureItemText(&c.wrapper, cell, "", nullptr, false, true).cx, 0);
  // A font given is used for the text and given back after.
  HFONT bold = CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
  const HGDIOBJ before = GetCurrentObject(c.dc, OBJ_FONT);
  // Only compared as taller, since the exact height depends on the font the system picks.
  EXPECT_GT(qorMeasureItemText(&c.wrapper, cell, "Walls", bold, false, false).cy, plain.cy);
  EXPECT_TRUE(qorDrawItemText(&c.wrapper, cell, "Walls", bold, false, false));
  // The handle must be the one from before; if bold were still selected, it would be deleted while
  // in use.
  EXPECT_EQ(GetCurrentObject(c.dc, OBJ_FONT), before);
  DeleteObject(bold);
  // Without a DC nothing can be measured, and the size comes back as zero.
  EXPECT_EQ(qorMeasureItemText(nullptr, cell, "Walls", nullptr, false, true).cy, 0);
}

TEST(QorUiDrawHelpers, RowsWithoutAnIconKeepTheirTextWhereAnIconWouldEnd)
{
  DrawCanvas c;
  const RECT tall = {0, 0, 100, 30}, low = {0, 0, 100, 16};
  const int small = GetSystemMetrics(SM_CXSMICON);
  // The result is the width the icon takes, the same with no list at all, so texts line up in rows
  // with and without a picture.
  EXPECT_EQ(qorImageListDrawIcon(&c.wrapper, tall, nullptr, 0, false), small + 4);
  // The margin of 4 is added only where the row has room for it: the row of 30 gets it, the one of
  // 16 below gets the bare icon height.
  EXPECT_EQ(qorImageListIconSize(nullptr, tall, true).cy, GetSystemMetrics(SM_CYSMICON) + 4);
  EXPECT_EQ(qorImageListIconSize(nullptr, low, true).cy, GetSystemMetrics(SM_CYSMICON));
  CImageList images;
  ASSERT_TRUE(images.Create(24, 20, ILC_COLOR32, 0, 1));
  // A list without pictures counts as no list: the width is the system's small icon, not the 24
  // the list was created with.
  EXPECT_EQ(qorImageListIconSize(&images, tall, false).cx, small) << "an empty list";
  // A picture of the list: its size, drawn 2 pixels in from the corner.
  std::vector<std::uint32_t> red(24 * 20, 0xff0000);
  HBITMAP picture = CreateBitmap(24, 20, 1, 32, red.data());
  ASSERT_GE(images.Add(picture, nullptr), 0);
  // Add has copied the pixels into the list, so the picture can go at once.
  DeleteObject(picture);
  // 24 pixels of picture plus the margin of 4.
  EXPECT_EQ(qorImageListIconSize(&images, tall, true).cx, 28);
  EXPECT_EQ(qorImageListDrawIcon(&c.wrapper, tall, &images, 0, false), 28);
  EXPECT_EQ(c.at(2, 2), RGB(255, 0, 0));
  // One pixel further out is still margin, so the picture may not reach it.
  EXPECT_NE(c.at(1, 1), RGB(255, 0, 0));
  // With no list, the icon's place of small + 4 still goes in front of the text, which matches
  // what qorImageListDrawIcon returns above.
  const SIZE both = qorMeasureIconAndText(&c.wrapper, tall, "Walls", nullptr, nullptr, false, true);
  EXPECT_EQ(both.cx,
            small + 4 + qorMeasureItemText(&c.wrapper, tall, "Walls", nullptr, false, true).cx);
  EXPECT_EQ(qorMeasureIconAndText(nullptr, tall, "Walls", nullptr, nullptr, false, true).cx, 0);
  // The taller of icon and text: a small font leaves the icon's height with its margin.
  HFONT tiny = CreateFont(-6, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
  // The height is the larger of the two, not their sum, so a 6-pixel font leaves the icon to
  // decide.
  EXPECT_EQ(qorMeasureIconAndText(&c.wrapper, tall, "Walls", nullptr, tiny, false, true).cy,
            GetSystemMetrics(SM_CYSMICON) + 4);
  DeleteObject(tiny);
  // Drawn off screen and copied in: the text starts past the icon's place.
  SetBkColor(c.dc, RGB(255, 255, 255));
  EXPECT_TRUE(qorDrawIconAndText(&c.wrapper, tall, "Walls", 0, nullptr, nullptr, false, false));
  bool inkBeforeIcon = false, inkAfter = false;
  // Only pure black counts as ink, so softened edges of letters are ignored. The limit lies 2
  // pixels past the icon's place; with a small icon of 16 that is x = 22.
  for (int x = 0; x < 100; ++x)
    for (int y = 0; y < 30; ++y)
      if (c.at(x, y) == RGB(0, 0, 0))
        (x < small + 4 + 2 ? inkBeforeIcon : inkAfter) = true;
  EXPECT_FALSE(inkBeforeIcon);
  EXPECT_TRUE(inkAfter);
}

TEST(QorUiDrawHelpers, VerticalTextStandsUpright)
{
  DrawCanvas c(30, 100);
  SetBkColor(c.dc, RGB(255, 255, 255));
  SetTextColor(c.dc, RGB(0, 0, 0));
  const RECT strip = {5, 5, 25, 95};
  qorDrawVerticalText(&c.wrapper, strip, "Walls and doors", true, DT_SINGLELINE);
  // The limits start the wrong way round, so the first inked pixel sets all four. If nothing was
  // drawn, bottom stays -1 and the check after the loop stops the test.
  int top = 100, bottom = -1, leftmost = 30, rightmost = -1;
  for (int x = 0; x < 30; ++x)
    for (int y = 0; y < 100; ++y)
      if (c.at(x, y) == RGB(0, 0, 0)) {
        top = std::min(top, y), bottom = std::max(bottom, y);
        leftmost = std::min(leftmost, x), rightmost = std::max(rightmost, x);
      }
  ASSERT_GE(bottom, 0);
  // Text lying flat would be wider than high; more than twice as high as wide means that it was
  // turned.
  EXPECT_GT(bottom - top, 2 * (rightmost - leftmost));
  EXPECT_GE(leftmost, 5);
  // A RECT's bottom edge is not part of it, so 94 is the last row of a strip that ends at 95.
  EXPECT_LE(bottom, 94);
  // Read upwards, the text starts at the bottom.
  EXPECT_GT(bottom, 60);
}

class QorUiDrawHelpersTexts : public QorPanelsDocumentTest {
protected:
  // As a member it exists before the test's SetUp runs and lasts until the fixture goes, which
  // covers the whole test body.
  QorPanelsResourceDir mResources;
};

TEST_F(QorUiDrawHelpersTexts, ColourIndexesHaveNamesAndNamesIndexes)
{
  EXPECT_EQ(qorColorIndexName(1), "Red");
  EXPECT_EQ(qorColorIndexName(0), "ByBlock");
  EXPECT_EQ(qorColorIndexName(8), "Color 8");
  // 256 is a real index, while values outside the range on either side fall back to the same name.
  // The name alone therefore doesn't tell which of them was given.
  EXPECT_EQ(qorColorIndexName(256), "ByLayer");
  EXPECT_EQ(qorColorIndexName(-5), "ByLayer");
  EXPECT_EQ(qorColorIndexName(300), "ByLayer");
  // The eight named colours are found again whatever the case of the letters and with blanks round
  // them.
  for (int i = 0; i < 8; ++i) {
    std::string upper = qorColorIndexName(i);
    // toupper is undefined for negative values, which a plain char can hold, so each character
    // goes through unsigned char.
    for (char& ch : upper)
      ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(qorColorIndexFromName(upper), i) << upper;
    EXPECT_EQ(qorColorIndexFromName(" " + qorColorIndexName(i) + " "), i);
  }
  // A number may have blanks round it but has to be the whole text and lie within 0 to 256;
  // otherwise the answer is -1.
  EXPECT_EQ(qorColorIndexFromName(" 12 "), 12);
  EXPECT_EQ(qorColorIndexFromName("256"), 256);
  EXPECT_EQ(qorColorIndexFromName("300"), -1);
  EXPECT_EQ(qorColorIndexFromName("-3"), -1);
  EXPECT_EQ(qorColorIndexFromName("12 walls"), -1);
  EXPECT_EQ(qorColorIndexFromName("Purple"), -1);
  EXPECT_EQ(qorColorIndexFromName(""), -1);
  // So the way back isn't complete: index 256 is reached by its number, but not by the name that
  // qorColorIndexName gives it.
  EXPECT_EQ(qorColorIndexFromName("ByLayer"), -1) << "none's name is no index";
}

TEST(QorUiDrawHelpers, SwatchesArePlainSquaresOrTheThreeBands)
{
  DrawCanvas c;
  HBITMAP swatch = nullptr;
  ASSERT_TRUE(qorMakeColorIndexSwatch(swatch, 1, &c.wrapper, 12));
  {
    DrawCanvas look(1, 1);
    // The canvas's own bitmap is taken out and the swatch put in, so that GetPixel reads the
    // swatch directly.
    SelectObject(look.dc, look.old);
    HGDIOBJ was = SelectObject(look.dc, swatch);
    // This value holds red in bits 16 to 23, while a COLORREF has red lowest, so the channels are
    // taken apart and put together again.
    const unsigned long red = kyedGetRGB(1);
    EXPECT_EQ(GetPixel(look.dc, 6, 6), RGB((red >> 16) & 0xff, (red >> 8) & 0xff, red & 0xff));
    EXPECT_EQ(GetPixel(look.dc, 0, 0), RGB(0, 0, 0));
    // A bitmap can be in only one DC at a time. The swatch has to leave this one before the second
    // call below gets to replace it.
    SelectObject(look.dc, was);
    SelectObject(look.dc, look.bitmap);
  }
  const HBITMAP first = swatch;
  // The handle passed in is replaced by that of a new bitmap, so a caller must not go on using a
  // copy of the old one.
  ASSERT_TRUE(qorMakeColorIndexSwatch(swatch, 256, &c.wrapper, 12));
  EXPECT_NE(swatch, first);
  DrawCanvas look(1, 1);
  SelectObject(look.dc, look.old);
  HGDIOBJ was = SelectObject(look.dc, swatch);
  // The bands lie one below the other and differ in length: in row 2 the red has ended by column 7
  // and white shows, while the blue in row 9 still covers column 10.
  EXPECT_EQ(GetPixel(look.dc, 2, 2), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(look.dc, 7, 2), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(look.dc, 2, 5), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(look.dc, 10, 9), RGB(0, 0, 255));
  SelectObject(look.dc, was);
  SelectObject(look.dc, look.bitmap);
  DeleteObject(swatch);
  EXPECT_FALSE(qorMakeColorIndexSwatch(swatch, 1, nullptr, 12));
}

TEST(QorUiDrawHelpers, TransparentPixelsLeaveTheDestinationAndDisabledOnesAreEmbossed)
{
  const std::uint32_t magenta = 0xff00ff, red = 0xff0000, blue = 0x0000ff;
  std::vector<std::uint32_t> row = {red, magenta, blue, magenta};
  HBITMAP source = CreateBitmap(4, 1, 1, 32, row.data());
  DrawCanvas c(10, 4);
  RECT all = {0, 0, 10, 4};
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  FillRect(c.dc, &all, green);
  DeleteObject(green);
  // Source pixel k lands at x = 2 + k, so red and blue fall on 2 and 4. The magenta at 3 and 5 is
  // left out and the green stays.
  qorDrawTransparentBitmap(c.dc, 2, 1, 4, 1, source, 0, 0, RGB(255, 0, 255), nullptr);
  EXPECT_EQ(c.at(2, 1), RGB(255, 0, 0));
  EXPECT_EQ(c.at(3, 1), RGB(0, 255, 0));
  EXPECT_EQ(c.at(4, 1), RGB(0, 0, 255));
  EXPECT_EQ(c.at(5, 1), RGB(0, 255, 0));
  DeleteObject(source);

  // Black ink on white: shadow where the ink is, the face elsewhere.
  std::vector<std::uint32_t> ink = {0x000000, 0xffffff, 0xffffff, 0xffffff};
  HBITMAP mark = CreateBitmap(4, 1, 1, 32, ink.data());
  DrawCanvas d(10, 4);
  RECT whole = {0, 0, 10, 4};
  HBRUSH greenToo = CreateSolidBrush(RGB(0, 255, 0));
  FillRect(d.dc, &whole, greenToo);
  DeleteObject(greenToo);
  EXPECT_NE(qorDrawDisabledBitmap(d.dc, 2, 1, 4, 1, mark, 0, 0), 0);
  // The ink is the source's first pixel, so the shadow falls on (2, 1). The white pixels become
  // the face colour up to (5, 1), so unlike the transparent drawing above this one covers the
  // destination.
  EXPECT_EQ(d.at(2, 1), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(d.at(5, 1), GetSysColor(COLOR_BTNFACE));
  // The highlight one pixel down and right, past the face where it runs over.
  EXPECT_EQ(d.at(3, 2), GetSysColor(COLOR_BTNHIGHLIGHT));
  // Row 2 lies below the 1-pixel-high bitmap. Only the shifted highlight of the ink reaches it, so
  // the pixel next to that keeps the green.
  EXPECT_EQ(d.at(4, 2), RGB(0, 255, 0));
  DeleteObject(mark);
}

} // namespace

namespace {

/// A monochrome 16 x 16 icon: AND rows over XOR rows, each row two bytes.
HICON monoIcon(const std::vector<std::pair<POINT, bool>>& opaque)
{
  // 16 rows of 2 bytes for each of the two planes, 64 bytes in all; the zeros left in the XOR half
  // mean black wherever a pixel is made opaque.
  std::vector<BYTE> planes(2 * 16 * 2, 0);
  for (int y = 0; y < 16; ++y)
    planes[y * 2] = planes[y * 2 + 1] = 0xff; // transparent everywhere
  for (const auto& [at, white] : opaque) {
    // The leftmost pixel is the highest bit. For (12, 12) the bit is 0x80 >> 4 = 0x08, in byte 25
    // of the AND plane and byte 57 of the XOR plane.
    const BYTE bit = static_cast<BYTE>(0x80 >> (at.x % 8));
    // A cleared AND bit makes the pixel opaque; the XOR bit then decides between white, when set,
    // and black.
    planes[at.y * 2 + at.x / 8] &= static_cast<BYTE>(~bit);
    if (white)
      planes[(16 + at.y) * 2 + at.x / 8] |= bit;
  }
  // Twice as high as the icon, because without a colour bitmap the mask has to hold both planes,
  // AND above XOR.
  HBITMAP mask = CreateBitmap(16, 32, 1, 1, planes.data());
  ICONINFO info;
  info.hbmMask = mask;
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect makes its own copies of the bitmaps, so the mask still belongs to this
  // function and is deleted here.
  DeleteObject(mask);
  return icon;
}

// Rows 0 to 15 are the AND plane and 16 to 31 the XOR plane, so the colour bit of a pixel is read
// at y + 16.
bool planeBit(const std::vector<BYTE>& planes, int x, int y)
{
  return (planes[y * 2 + x / 8] >> (7 - x % 8)) & 1;
}

TEST(QorUiOverlayCursor, TheOverlaysOpaquePixelsGoOverTheBase)
{
  // All zero means fully transparent. Setting only the alpha byte below makes a pixel opaque and
  // leaves its colour at black.
  std::vector<std::uint8_t> rgba(16 * 16 * 4, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      rgba[(y * 16 + x) * 4 + 3] = 255; // a black square, top left
  HICON base = kyGdiIconFromPixels(16, 16, rgba.data());
  // Both overlay pixels lie outside the base's 8 by 8 square, so each can only have come from the
  // overlay.
  HICON overlay = monoIcon({{{12, 12}, true}, {{1, 12}, false}});
  HCURSOR cursor = qorMakeOverlayCursor(base, overlay);
  // A new cursor is expected, not the base handed back; the clean-up at the end, which destroys
  // both handles, counts on that too.
  ASSERT_NE(cursor, base);
  ICONINFO info;
  ASSERT_TRUE(GetIconInfo(cursor, &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.hbmColor, nullptr) << "a monochrome cursor";
  std::vector<BYTE> planes(2 * 32);
  GetBitmapBits(info.hbmMask, static_cast<LONG>(planes.size()), planes.data());
  // GetIconInfo hands out a copy of the mask that the caller has to delete.
  DeleteObject(info.hbmMask);
  EXPECT_FALSE(planeBit(planes, 12, 12)) << "the overlay's white pixel is opaque";
  EXPECT_TRUE(planeBit(planes, 12, 12 + 16));
  EXPECT_FALSE(planeBit(planes, 1, 12));
  EXPECT_FALSE(planeBit(planes, 1, 12 + 16)) << "and its black one black";
  EXPECT_FALSE(planeBit(planes, 2, 2)) << "the base shows where it is opaque";
  // Here neither picture is opaque, so the AND bit stays set and the screen shows through.
  EXPECT_TRUE(planeBit(planes, 12, 2)) << "and nothing where neither is";

  // A colour overlay leaves the base as it is.
  EXPECT_EQ(qorMakeOverlayCursor(base, base), base);
  EXPECT_EQ(qorMakeOverlayCursor(nullptr, overlay), nullptr);
  // The colour overlay's call returned base itself and made nothing new, so these three handles
  // are all there is to destroy.
  for (HICON icon : {base, overlay, cursor})
    DestroyIcon(icon);
}

} // namespace
