// QorBitmapTest.cpp - the bitmap and its device: the line rasteriser, spans,
// fills and circles, the bitmap made on first drawing and dropped with a new
// size, the BMP file byte by byte and as the picture reader sees it, and the
// clipboard's device-independent bitmap.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "KyWinClipboard.h"
#include "KyWinImageFile.h"
#include "QorBitmapDevice.h"
#include "QorTestFile.h"

namespace {

// Draws into bitmaps and bitmap devices, then compares pixels, file bytes and clipboard memory
// with values worked out by hand. setPixels reduces a bitmap to the coordinates that are not
// black, and linePixels uses it to give a line's pixels in the line's own coordinates, negative
// ones included. The line, tie and span tests run over tables of cases, while the others build
// their own small bitmaps. Black, the default QorColor, is both the colour of an untouched pixel
// and the answer for a pixel outside.
const QorColor kRed(255, 0, 0);
const QorColor kBlue(0, 0, 255);

using Pixels = std::set<std::pair<int, int>>;

// A pixel painted black cannot be told from an untouched one, so tests that count pixels have to
// draw in another colour.
Pixels setPixels(QorBitmap& bitmap)
{
  Pixels set;
  for (int y = 0; y < bitmap.height(); ++y)
    for (int x = 0; x < bitmap.width(); ++x)
      if (bitmap.pixel(x, y) != QorColor())
        set.insert({x, y});
  return set;
}

/// The line's pixels, drawn in a bitmap large enough to hold it whole.
Pixels linePixels(int x0, int y0, int x1, int y1)
{
  // With the shift of 20, a 40 x 40 bitmap holds coordinates from -20 to 19 on both axes. A case
  // beyond that range would be clipped and its pixel count would be wrong.
  QorBitmap bitmap(40, 40);
  bitmap.drawLine(kRed, x0 + 20, y0 + 20, x1 + 20, y1 + 20);
  Pixels moved;
  for (auto [x, y] : setPixels(bitmap))
    moved.insert({x - 20, y - 20});
  return moved;
}

struct LineCase {
  const char* name;
  int x0, y0, x1, y1;
};

// The first eight lines take one octant each, with slopes of 3 to 7 or 7 to 3; the rest are the
// axes, a diagonal and a single point.
const LineCase kLineCases[] = {
    {"steepUp", 0, 0, 3, 7},    {"flat", 0, 0, 7, 3},         {"leftDown", 0, 0, -7, 3},
    {"leftUp", 0, 0, -7, -3},   {"steepLeft", 0, 0, -3, 7},   {"steepBack", 0, 0, -3, -7},
    {"downRight", 0, 0, 3, -7}, {"shallowBack", 0, 0, 7, -3}, {"horizontal", 0, 0, 9, 0},
    {"vertical", 0, 0, 0, -9},  {"diagonal", 0, 0, 5, 5},     {"point", 4, 4, 4, 4},
};

class QorBitmapLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(QorBitmapLines, SetOnePixelPerStepOfTheLongerAxisBothEndsIncluded)
{
  const LineCase& c = GetParam();
  const Pixels pixels = linePixels(c.x0, c.y0, c.x1, c.y1);
  // One pixel per step plus the starting one: (0,0) to (3,7) takes 7 steps and sets 8 pixels, and
  // the point takes 0 steps and sets 1.
  const int steps = std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0));
  EXPECT_EQ(pixels.size(), std::size_t(steps + 1));
  EXPECT_TRUE(pixels.count({c.x0, c.y0}));
  EXPECT_TRUE(pixels.count({c.x1, c.y1}));
  // Each pixel lies within half a pixel of the true line across its longer axis.
  for (auto [x, y] : pixels) {
    // A single point has no direction, and the division for t below would be by zero.
    if (steps == 0)
      break;
    const bool steep = std::abs(c.y1 - c.y0) > std::abs(c.x1 - c.x0);
    // t is how far along the longer axis the pixel lies. For (0,0) to (7,3) at x = 2, t is 2/7 and
    // the true y about 0.86, so pixel y = 1 is 0.14 away. Dividing by the longer extent keeps the
    // divisor from being zero.
    const double t = steep ? double(y - c.y0) / (c.y1 - c.y0) : double(x - c.x0) / (c.x1 - c.x0);
    const double across = steep ? c.x0 + t * (c.x1 - c.x0) - x : c.y0 + t * (c.y1 - c.y0) - y;
    EXPECT_LE(std::abs(across), 0.5 + 1e-9) << x << "," << y;
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, QorBitmapLines, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Holds the exact pixels expected, because the half-pixel tolerance of the line test above would
// accept either neighbour at a tie.
struct TieCase {
  const char* name;
  int x0, y0, x1, y1;
  Pixels pixels;
};

// Where the true line passes exactly between two pixels, the step goes
// along the longer axis first, in every octant alike.
const TieCase kTieCases[] = {
    {"flat", 0, 0, 2, 1, {{0, 0}, {1, 0}, {2, 1}}},
    {"flatBack", 0, 0, -2, -1, {{0, 0}, {-1, 0}, {-2, -1}}},
    {"steep", 0, 0, 1, 2, {{0, 0}, {0, 1}, {1, 2}}},
    {"steepLeftDown", 0, 0, -1, -2, {{0, 0}, {0, -1}, {-1, -2}}},
    {"longFlat", 0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}},
};

class QorBitmapTies : public ::testing::TestWithParam<TieCase> {};

TEST_P(QorBitmapTies, StepAlongTheLongerAxisFirst)
{
  const TieCase& c = GetParam();
  // For (0,0) to (2,1) the true line is at y = 0.5 when x = 1. The expected pixel is (1,0), since
  // the step across is put off until the next column.
  EXPECT_EQ(linePixels(c.x0, c.y0, c.x1, c.y1), c.pixels);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorBitmapTies, ::testing::ValuesIn(kTieCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorBitmap, ASteepLineSetsOnePixelPerRow)
{
  QorBitmap bitmap(8, 8);
  bitmap.drawLine(kRed, 0, 0, 3, 7);
  const Pixels pixels = setPixels(bitmap);
  ASSERT_EQ(pixels.size(), 8u);
  std::set<int> rows;
  for (auto [x, y] : pixels)
    rows.insert(y);
  // Eight pixels in eight different rows leave exactly one for each row.
  EXPECT_EQ(rows.size(), 8u);
  EXPECT_EQ(bitmap.pixel(3, 7), kRed);
}

TEST(QorBitmap, ALinePartlyOutsideSetsOnlyItsInsidePixels)
{
  QorBitmap bitmap(10, 10);
  bitmap.drawLine(kRed, -5, -2, 14, 6);
  Pixels inside;
  // The reference is the same line drawn whole and then cut to the bitmap. Clipping must therefore
  // not move the pixels that remain, as restarting the line at the bitmap's edge could.
  for (auto [x, y] : linePixels(-5, -2, 14, 6))
    if (x >= 0 && x < 10 && y >= 0 && y < 10)
      inside.insert({x, y});
  // Guards the comparison below, which would also pass if both sets were empty.
  EXPECT_FALSE(inside.empty());
  EXPECT_EQ(setPixels(bitmap), inside);
}

TEST(QorBitmap, PixelsOutsideAreBlackAndNotWritten)
{
  QorBitmap bitmap(4, 4);
  // With every inside pixel blue, a black reading can only mean outside, and a stray red write
  // shows up in the loop below.
  bitmap.fillRect(kBlue);
  EXPECT_EQ(bitmap.pixel(-1, 0), QorColor());
  EXPECT_EQ(bitmap.pixel(4, 3), QorColor());
  bitmap.setPixel(kRed, 4, 0);
  bitmap.setPixel(kRed, 0, -1);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(bitmap.pixel(x, y), kBlue);
}

struct SpanCase {
  const char* name;
  int x0, x1, y;
  std::size_t set;
};

// Both ends are included, so 1 to 3 sets three pixels. A span with an end outside is dropped whole
// rather than clipped as a line is, and reversed ends are not swapped.
const SpanCase kSpanCases[] = {
    {"inside", 1, 3, 2, 3},          {"onePixel", 2, 2, 0, 1}, {"leftEndOutside", -1, 3, 2, 0},
    {"rightEndOutside", 1, 4, 2, 0}, {"reversed", 3, 1, 2, 0}, {"rowOutside", 0, 3, 4, 0},
};

class QorBitmapSpans : public ::testing::TestWithParam<SpanCase> {};

TEST_P(QorBitmapSpans, AreDrawnOnlyWithBothEndsInsideInOrder)
{
  QorBitmap bitmap(4, 4);
  bitmap.drawSpan(kRed, GetParam().x0, GetParam().x1, GetParam().y);
  EXPECT_EQ(setPixels(bitmap).size(), GetParam().set);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorBitmapSpans, ::testing::ValuesIn(kSpanCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorBitmap, FillsKeepToTheBitmapAndCirclesDrawTheirOutline)
{
  QorBitmap bitmap(10, 10);
  // The rectangle is given as x, y, width and height. Columns -3 to 1 and rows 8 to 12 leave
  // columns 0 and 1 of rows 8 and 9 inside, which makes four pixels.
  bitmap.fillRect(kBlue, QorRectangle(-3, 8, 5, 5));
  EXPECT_EQ(bitmap.pixel(0, 9), kBlue);
  EXPECT_EQ(bitmap.pixel(1, 8), kBlue);
  EXPECT_EQ(bitmap.pixel(2, 8), QorColor());
  EXPECT_EQ(setPixels(bitmap).size(), 4u);
  QorBitmap circle(20, 20);
  circle.drawCircle(kRed, 10, 10, 5);
  EXPECT_EQ(circle.pixel(10, 5), kRed);
  EXPECT_EQ(circle.pixel(10, 10), QorColor()) << "the inside stays as it was";
}

TEST(QorBitmap, BlitsCopyItsPixelsIntoAnotherContext)
{
  QorBitmap source(4, 4);
  source.fillRect(kRed);
  source.setPixel(kBlue, 3, 3);
  QorBitmap whole(6, 6), part(6, 6);
  // The 4 x 4 source covers 1 to 4 on both axes of the target, so its blue corner (3,3) lands on
  // (4,4), and the target's own corners stay black.
  source.blitTo(whole.deviceContext(), 1, 1);
  EXPECT_EQ(whole.pixel(1, 1), kRed);
  EXPECT_EQ(whole.pixel(4, 4), kBlue);
  EXPECT_EQ(whole.pixel(0, 0), QorColor());
  EXPECT_EQ(whole.pixel(5, 5), QorColor());
  // Takes the 2 x 2 block starting at (2,2) of the source and puts it at (0,0), so the blue pixel
  // (3,3) arrives at (1,1).
  source.blitTo(part.deviceContext(), 2, 2, 2, 2, 0, 0);
  EXPECT_EQ(part.pixel(1, 1), kBlue);
  EXPECT_EQ(part.pixel(2, 2), QorColor());
  // The memory context was made anew for the target; drawing goes on.
  source.fillRect(kBlue, QorRectangle(0, 0, 1, 1));
  EXPECT_EQ(source.pixel(0, 0), kBlue);
  EXPECT_EQ(source.deviceContext(whole.deviceContext()),
            source.deviceContext(whole.deviceContext()));
}

TEST(QorBitmap, FlippingRowsTwiceGivesThemBack)
{
  QorBitmap bitmap(3, 3);
  bitmap.setPixel(kRed, 1, 0);
  bitmap.flipRows();
  // With three rows, row 0 changes places with row 2 and the middle one stays.
  EXPECT_EQ(bitmap.pixel(1, 2), kRed);
  EXPECT_EQ(bitmap.pixel(1, 0), QorColor());
  bitmap.flipRows();
  EXPECT_EQ(bitmap.pixel(1, 0), kRed);
}

TEST(QorBitmap, FlippingAnEvenNumberOfRowsReversesThemAll)
{
  QorBitmap bitmap(1, 4);
  // Each row has its own shade, so a pair left unswapped or swapped twice is seen. Row 0 trades
  // with row 3, and row 1 with row 2.
  const QorColor rows[4] = {QorColor(1, 0, 0), QorColor(2, 0, 0), QorColor(3, 0, 0),
                            QorColor(4, 0, 0)};
  for (int y = 0; y < 4; ++y)
    bitmap.setPixel(rows[y], 0, y);
  bitmap.flipRows();
  for (int y = 0; y < 4; ++y)
    EXPECT_EQ(bitmap.pixel(0, y), rows[3 - y]) << "row " << y;
}

TEST(QorBitmap, ACopyHasItsOwnPixels)
{
  QorBitmap bitmap(3, 2);
  bitmap.setPixel(kRed, 2, 1);
  QorBitmap copy(bitmap);
  // Different handles alone do not prove separate pixels, so the copy is also painted and the
  // source read again.
  EXPECT_NE(copy.handle(), bitmap.handle());
  EXPECT_EQ(copy.pixel(2, 1), kRed);
  copy.setPixel(kBlue, 2, 1);
  EXPECT_EQ(bitmap.pixel(2, 1), kRed);
}

TEST(QorBitmap, ASizeOfNoPixelsIgnoresDrawing)
{
  // The negative width becomes 0. Drawing then has no effect, and reading a pixel gives black as
  // it does outside any bitmap.
  QorBitmap bitmap(-3, 5);
  EXPECT_EQ(bitmap.width(), 0);
  bitmap.drawLine(kRed, 0, 0, 2, 2);
  bitmap.fillRect(kRed);
  EXPECT_EQ(bitmap.pixel(0, 0), QorColor());
}

std::string fileBytes(const std::string& path)
{
  // Binary mode keeps line-end bytes untranslated, which the exact sizes and offsets rely on. A
  // file that cannot be opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Goes from the highest byte down, so the bytes 3A 00 00 00 give 58. The cast stops a signed char
// of 0x80 or more from filling the upper bits with ones. The caller must make sure that four bytes
// exist at the offset.
std::uint32_t le32(const std::string& bytes, std::size_t at)
{
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = v << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return v;
}

TEST(QorBMPDevice, AOneByOneBitmapIsA58ByteFile)
{
  QorBMPDevice device(1, 1);
  device.setPixel(QorColor(10, 20, 30), 0, 0);
  const std::string path = qorTestFilePath("one.bmp");
  ASSERT_TRUE(device.saveToFile(path));
  const std::string bytes = fileBytes(path);
  // 14 bytes of file header, 40 of info header and one row: 3 bytes of colour padded to 4. The
  // check is fatal because the reads below index up to byte 56.
  ASSERT_EQ(bytes.size(), 58u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(le32(bytes, 2), 58u);
  EXPECT_EQ(le32(bytes, 10), 54u);
  EXPECT_EQ(le32(bytes, 14), 40u);
  EXPECT_EQ(le32(bytes, 22), 1u) << "a positive height: rows run bottom-up";
  // Reads two 16-bit fields at once: the planes in the low half and the bits per pixel in the high
  // half.
  EXPECT_EQ(le32(bytes, 26), 1u | 24u << 16) << "one plane of 24 bits";
  EXPECT_EQ(le32(bytes, 30), 0u) << "no compression";
  EXPECT_EQ(le32(bytes, 34), 4u);
  EXPECT_EQ(bytes.substr(54, 3), std::string("\x1e\x14\x0a", 3)) << "blue, green, red";
}

TEST(QorBMPDevice, ALargeBitmapReadsBackWithItsSizeAndPixels)
{
  // 150 x 200 x 3 bytes: more than one piece of 64000 bytes.
  QorBMPDevice device(150, 201);
  device.fillRect(kBlue, QorRectangle(0, 0, 150, 201));
  device.drawLine(kRed, 0, 0, 149, 0);
  const std::string path = qorTestFilePath("large.bmp");
  ASSERT_TRUE(device.saveToFile(path));
  // A row is 150 x 3 = 450 bytes, padded to a multiple of four. With the headers the file has 54 +
  // 90852 = 90906 bytes.
  EXPECT_EQ(fileBytes(path).size(), 54u + 452u * 201u) << "rows padded to 452 bytes";
  KyPicturePixels read;
  ASSERT_EQ(kyPictureReadFile(path, read), KyPictureError::None);
  EXPECT_EQ(read.width, 150);
  EXPECT_EQ(read.height, 201);
  // Blue, green, red, alpha: the top row red, the bottom one blue.
  EXPECT_EQ(read.at(70, 0)[2], 255);
  // Row 200 is the last one drawn, so blue here and red in row 0 show that the bottom-up storage
  // was undone on reading.
  EXPECT_EQ(read.at(70, 200)[0], 255);
  EXPECT_EQ(read.at(70, 200)[2], 0);
}

TEST(QorBMPDevice, SavesNothingWithoutABitmapOrAPlaceToWrite)
{
  // The constructor only notes the size. Until something is drawn there is no bitmap, so saving
  // fails and must not leave an empty file.
  QorBMPDevice device(4, 4);
  const std::string path = qorTestFilePath("none.bmp");
  EXPECT_FALSE(device.saveToFile(path));
  EXPECT_FALSE(std::ifstream(path).good());
  // Makes the bitmap, so that the next failure can only come from the missing folder.
  device.setPixel(kRed, 0, 0);
  EXPECT_FALSE(device.saveToFile(qorTestFilePath("no-folder") + "/x/y.bmp"));
}

TEST(QorBitmapDevice, MakesItsBitmapOnFirstDrawingAndDropsItForAnotherSize)
{
  QorBitmapDevice empty;
  // A default device has no size, so drawing makes no bitmap for it.
  empty.drawLine(kRed, 0, 0, 3, 3);
  EXPECT_EQ(empty.bitmapHandle(), nullptr);
  EXPECT_EQ(empty.pixel(0, 0), QorColor());
  EXPECT_FALSE(empty.setSize(0, 5));

  QorBitmapDevice device(5, 5);
  EXPECT_EQ(device.bitmapHandle(), nullptr) << "asking for the handle makes no bitmap";
  device.setActiveFlag();
  device.setPixel(kRed, 1, 1);
  ASSERT_NE(device.bitmapHandle(), nullptr);
  // Setting the same size must keep both the pixels and the active flag; the change to 6 x 5 below
  // loses both.
  EXPECT_TRUE(device.setSize(5, 5));
  EXPECT_EQ(device.pixel(1, 1), kRed) << "the same size keeps the content";
  EXPECT_TRUE(device.isActive());
  EXPECT_TRUE(device.setSize(6, 5));
  EXPECT_FALSE(device.isActive());
  EXPECT_EQ(device.bitmapHandle(), nullptr);
  EXPECT_EQ(device.pixel(1, 1), QorColor()) << "another size drops the content";
  EXPECT_EQ(device.width(), 6);
  EXPECT_TRUE(device.setSize(5, 1)) << "one row is a size";
  // A refused size leaves the old one in force, so the height is still 1 afterwards.
  EXPECT_FALSE(device.setSize(5, 0));
  EXPECT_EQ(device.height(), 1);
}

TEST(QorBitmapDevice, DrawsCirclesIntoItsBitmap)
{
  QorBitmapDevice device(20, 20);
  device.drawCircle(kRed, 10, 10, 5);
  device.flush();
  EXPECT_EQ(device.pixel(10, 5), kRed);
  EXPECT_EQ(device.pixel(10, 10), QorColor());
}

TEST(QorBitmapDevice, ACopyKeepsTheSizeAndTheActiveFlag)
{
  QorBitmapDevice device(3, 2);
  EXPECT_FALSE(QorBitmapDevice(device).isActive());
  device.setActiveFlag();
  const QorBitmapDevice copy(device);
  EXPECT_TRUE(copy.isActive());
  EXPECT_EQ(copy.width(), 3);
  EXPECT_EQ(copy.height(), 2);
  // The copy takes its size from the device and not from a bitmap, so copying before the first
  // drawing does not create one.
  EXPECT_EQ(copy.bitmapHandle(), nullptr) << "no bitmap to copy: none made";
}

TEST(QorBitmapDevice, CopiesKeepTheirOwnBitmapAndCopyFromPlacesPixels)
{
  QorBitmapDevice device(3, 3);
  device.drawSpan(kRed, 0, 2, 1);
  const QorBitmapDevice copy(device);
  // Painted after the copy was made: a shared bitmap would turn the copy's (0,1) blue as well.
  device.setPixel(kBlue, 0, 1);
  QorBitmapDevice& c = const_cast<QorBitmapDevice&>(copy);
  EXPECT_EQ(c.pixel(0, 1), kRed);

  QorBitmap source(3, 3);
  source.fillRect(kBlue);
  QorBitmapDevice target(3, 3);
  target.copyFrom(source, 0, 0);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(target.pixel(x, y), kBlue);
  QorBitmapDevice shifted(3, 3);
  // The 2 x 2 block goes to (2,2), the last pixel of a 3 x 3 target, so only its first pixel fits
  // and the rest is cut off.
  shifted.copyFrom(source, 1, 0, 2, 2, 2, 2);
  EXPECT_EQ(shifted.pixel(2, 2), kBlue);
  EXPECT_EQ(shifted.pixel(1, 1), QorColor());
}

TEST(QorBitmap, GoesOnTheClipboardAsABottomUpDib)
{
  QorBitmap bitmap(2, 3);
  bitmap.setPixel(kRed, 1, 0);
  ASSERT_TRUE(bitmap.copyToClipboard());
  ASSERT_TRUE(OpenClipboard(nullptr));
  // The block belongs to the clipboard, so the test locks and unlocks it but does not free it. It
  // has to be read while the clipboard is open.
  HGLOBAL block = static_cast<HGLOBAL>(GetClipboardData(CF_DIB));
  ASSERT_NE(block, nullptr);
  // A 40-byte header, then 2 x 3 pixels of 4 bytes, 64 bytes in all. At 32 bits a row of 8 bytes
  // needs no padding.
  ASSERT_EQ(GlobalSize(block), 40u + 2 * 3 * 4);
  const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(block));
  const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(bytes);
  EXPECT_EQ(header->biHeight, 3);
  EXPECT_EQ(header->biBitCount, 32);
  // The top row comes last: its second pixel is red.
  EXPECT_EQ(bytes[40 + 2 * 8 + 4 + 2], 255);
  // The same pixel of the first stored row, which is the bottom one: 40 for the header, 4 for the
  // first pixel and 2 to reach red after blue and green. It was never drawn, so it is 0.
  EXPECT_EQ(bytes[40 + 4 + 2], 0);
  GlobalUnlock(block);
  EmptyClipboard();
  CloseClipboard();
}

TEST(QorBitmap, StaysOffAClipboardItCannotOpen)
{
  ASSERT_TRUE(OpenClipboard(nullptr));
  QorBitmap bitmap(2, 2);
  EXPECT_FALSE(bitmap.copyToClipboard()) << "the clipboard is open already";
  // Closes the clipboard that the test itself held open, so that later users can open it.
  CloseClipboard();
}

TEST(QorColor, HostIndexesGiveTheirColourAndByLayerWhite)
{
  EXPECT_EQ(qorColorIndexToRgb(256), 0xFFFFFFu);
  EXPECT_EQ(qorColorIndexToRgb(1), RGB(255, 0, 0));
  EXPECT_EQ(qorColorIndexToRgb(5), RGB(0, 0, 255));
  // fromRgb takes red from the highest of the three bytes, while colorRef puts red in the lowest,
  // so (1,2,3) becomes 0x030201. The two forms cannot be exchanged without swapping red and blue.
  EXPECT_EQ(QorColor::fromRgb(0x102030), QorColor(0x10, 0x20, 0x30));
  EXPECT_EQ(QorColor(1, 2, 3).colorRef(), 0x030201u);
}

} // namespace
