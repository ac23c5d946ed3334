// KyWinImageFileTest.cpp - image files read into bitmaps and pictures: each
// kind gives the same pixels, a damaged or foreign file gives none.
#include <gtest/gtest.h>

#include <functional>
#include <sys/resource.h>

#include "KyWinImageFile.h"
#include "KyWinPicture.h"
#include "KyWinTestImages.h"

namespace {

/// The bitmap's pixel at (x, y) as 0xRRGGBB.
std::uint32_t pixelAt(HBITMAP bitmap, int x, int y)
{
  // Reads go through a memory DC of the helper's own. A bitmap can be selected into only one DC at
  // a time, so callers must have deselected theirs first, and the old object goes back before
  // DeleteDC so that the caller can still delete the bitmap.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ before = SelectObject(dc, bitmap);
  const COLORREF c = GetPixel(dc, x, y);
  SelectObject(dc, before);
  DeleteDC(dc);
  // COLORREF keeps red in its lowest byte, so the channels are put together again with red on top;
  // pure red, 0x0000FF as a COLORREF, comes back as 0xFF0000.
  return std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}

// One encoder and the largest difference per channel its pixels may show. The encoder is called
// with the width and height the test wants.
struct ImageKindCase {
  const char* name;
  std::function<std::vector<std::uint8_t>(int, int)> make;
  int tolerance; // JPEG only comes near the colours
};
const ImageKindCase kImageKinds[] = {
    {"png", kyTestPng, 0},
    {"jpeg", kyTestJpeg, 24},
    {"bmpBottomUp", [](int w, int h) { return kyTestBmp(w, h); }, 0},
    {"bmpTopDown", [](int w, int h) { return kyTestBmp(w, h, true); }, 0},
    {"bmpOddWidth", [](int w, int h) { return kyTestBmp(w + 1, h); }, 0},
    {"bmpColourTable", kyTestBmp8, 0},
    {"tiffRgb", [](int w, int h) { return kyTestTiff(w, h); }, 0},
    {"tiffPremultipliedAlpha", [](int w, int h) { return kyTestTiff(w, h, true); }, 0},
    {"tiffOddWidth", [](int w, int h) { return kyTestTiff(w + 1, h); }, 0},
};

class KyWinImageKinds : public ::testing::TestWithParam<ImageKindCase> {};

// Compares blue, green and red one by one and leaves the top byte out, so callers that care about
// alpha must check it themselves. The channels become int before subtracting, as an unsigned
// difference would wrap. With a tolerance of 24, 0xE7 (231) still passes for 0xFF and 230 does
// not.
bool near(std::uint32_t got, std::uint32_t want, int tolerance)
{
  for (int shift : {0, 8, 16})
    if (std::abs(int(got >> shift & 0xFF) - int(want >> shift & 0xFF)) > tolerance)
      return false;
  return true;
}

TEST_P(KyWinImageKinds, EveryKindReadsToTheSamePixels)
{
  const ImageKindCase& c = GetParam();
  const std::vector<std::uint8_t> bytes = c.make(32, 16);
  HBITMAP bitmap = kyGdiBitmapFromImageData(bytes.data(), bytes.size());
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  ASSERT_EQ(GetObject(bitmap, sizeof info, &info), int(sizeof info));
  // A lower bound, because the odd-width cases encode 33 columns where the others encode 32.
  EXPECT_GE(info.bmWidth, 32);
  EXPECT_EQ(info.bmHeight, 16);
  EXPECT_EQ(info.bmBitsPixel, 32);
  // Top left red, bottom right blue: rows come the right way up.
  EXPECT_TRUE(near(pixelAt(bitmap, 2, 1), 0xFF0000, c.tolerance))
      << std::hex << pixelAt(bitmap, 2, 1);
  // Column 29, row 14 lies inside both the 32 and the 33 pixel wide pictures, so one pair of
  // sample points serves all kinds.
  EXPECT_TRUE(near(pixelAt(bitmap, 29, 14), 0x0000FF, c.tolerance))
      << std::hex << pixelAt(bitmap, 29, 14);
  DeleteObject(bitmap);
}
// The case name becomes the end of the test name, so it must be unique in its table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, KyWinImageKinds, ::testing::ValuesIn(kImageKinds),
                         [](const auto& info) { return std::string(info.param.name); });

struct DamagedImageCase {
  const char* name;
  std::function<std::vector<std::uint8_t>()> make;
};
// Keeps the first bytes of a file. The min matters: resize to more than the present size would
// append zeros instead of leaving the file as it was.
std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t keep)
{
  bytes.resize(std::min(keep, bytes.size()));
  return bytes;
}
// Changes one byte of a copy. at() throws when the offset lies past the end, so a case with a
// wrong offset fails instead of writing outside the vector.
std::vector<std::uint8_t> patched(std::vector<std::uint8_t> bytes, std::size_t at, std::uint8_t to)
{
  bytes.at(at) = to;
  return bytes;
}
// The BMP cases patch little-endian header fields: pixel offset at 10, width at 18, height at 22,
// bits per pixel at 28, compression at 30, colours used at 46. Writing 0x7F at 21, the top byte of
// the width, turns 32 into 0x7F000020; 0x21 at 23 makes a height of 16 into 0x2110, or 8464. A
// colour count of 200 needs 800 bytes of table from offset 54, far beyond the pixels at 62. In a
// TIFF, byte 7 is the last of the first directory's offset.
const DamagedImageCase kDamagedImages[] = {
    {"empty", [] { return std::vector<std::uint8_t>{}; }},
    {"text",
     [] {
       return std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'};
     }},
    {"pngCutShort", [] { return cut(kyTestPng(32, 16), 60); }},
    {"pngSignatureOnly", [] { return cut(kyTestPng(32, 16), 8); }},
    {"jpegCutShort", [] { return cut(kyTestJpeg(32, 16), 40); }},
    {"jpegMarkerOnly", [] { return cut(kyTestJpeg(32, 16), 3); }},
    {"bmpCutShort", [] { return cut(kyTestBmp(32, 16), 300); }},
    {"bmpHeaderOnly", [] { return cut(kyTestBmp(32, 16), 20); }},
    {"bmpCompressed", [] { return patched(kyTestBmp(32, 16), 30, 1); }},
    {"bmpFourBits", [] { return patched(kyTestBmp(32, 16), 28, 4); }},
    {"bmpHugeWidth", [] { return patched(kyTestBmp(32, 16), 21, 0x7F); }},
    {"bmpIndexPastTheTable", [] { return patched(kyTestBmp8(32, 16), 62, 7); }},
    {"bmpTablePastThePixels", [] { return patched(kyTestBmp8(32, 16), 46, 200); }},
    {"bmpPixelsPastTheEnd", [] { return patched(kyTestBmp(32, 16), 11, 0x40); }},
    {"bmpTallerThanPicturesGo", [] { return patched(kyTestBmp(32, 16), 23, 0x21); }},
    {"bmpNoWidth", [] { return patched(kyTestBmp(32, 16), 18, 0); }},
    {"jpegScanCutShort", [] { return cut(kyTestJpeg(32, 16), kyTestJpeg(32, 16).size() - 40); }},
    {"tiffCutShort", [] { return cut(kyTestTiff(32, 16), 200); }},
    {"tiffHeaderOnly", [] { return cut(kyTestTiff(32, 16), 8); }},
    {"tiffDirectoryOutside", [] { return patched(kyTestTiff(32, 16), 7, 0x7F); }},
};

class KyWinDamagedImages : public ::testing::TestWithParam<DamagedImageCase> {};

TEST_P(KyWinDamagedImages, GiveNoBitmapAndNoPicture)
{
  const std::vector<std::uint8_t> bytes = GetParam().make();
  EXPECT_EQ(kyGdiBitmapFromImageData(bytes.data(), bytes.size()), nullptr);
  // Starts as a non-null value that is never dereferenced, so the null check below proves that the
  // loader itself clears the pointer when it fails.
  IPicture* picture = reinterpret_cast<IPicture*>(1);
  EXPECT_EQ(kyWinLoadPicture(bytes.data(), bytes.size(), IPicture::iid,
                             reinterpret_cast<void**>(&picture)),
            E_FAIL);
  EXPECT_EQ(picture, nullptr);
}
INSTANTIATE_TEST_SUITE_P(Cases, KyWinDamagedImages, ::testing::ValuesIn(kDamagedImages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyWinPictureFromFile, APictureMeasuresAndDrawsItsImage)
{
  const std::vector<std::uint8_t> bytes = kyTestPng(96, 48);
  IPicture* picture = nullptr;
  ASSERT_EQ(kyWinLoadPicture(bytes.data(), bytes.size(), IPicture::iid,
                             reinterpret_cast<void**>(&picture)),
            S_OK);
  // HIMETRIC units are hundredths of a millimetre, 2540 to the inch. At 96 pixels to the inch, the
  // 48 rows give 48 * 2540 / 96 = 1270.
  OLE_XSIZE_HIMETRIC width = 0;
  OLE_YSIZE_HIMETRIC height = 0;
  EXPECT_EQ(picture->get_Width(&width), S_OK);
  EXPECT_EQ(picture->get_Height(&height), S_OK);
  EXPECT_EQ(width, 2540) << "96 pixels are an inch";
  EXPECT_EQ(height, 1270);
  // The right half, upright, into a 10 by 10 target.
  HBITMAP target = CreateBitmap(10, 10, 1, 32, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ before = SelectObject(dc, target);
  // The source rectangle is in HIMETRIC with its origin at the bottom left. Starting at y 1270,
  // the top edge, with a height of -1270 therefore draws upright; x from 1270 over 1270 units is
  // the right half of the 2540.
  EXPECT_EQ(picture->Render(dc, 0, 0, 10, 10, 1270, 1270, 1270, -1270, nullptr), S_OK);
  // The target must leave this DC before pixelAt selects it into another one.
  SelectObject(dc, before);
  DeleteDC(dc);
  EXPECT_EQ(pixelAt(target, 5, 5), 0x0000FFu);
  DeleteObject(target);
  // The sizes are all non-zero here, which leaves the null DC as the argument to refuse.
  EXPECT_EQ(picture->Render(nullptr, 0, 0, 10, 10, 0, 0, 1, 1, nullptr), E_INVALIDARG);
  picture->Release();
  // The bytes are the same ones that loaded above, so the error can only come from the missing out
  // pointer.
  EXPECT_EQ(kyWinLoadPicture(bytes.data(), bytes.size(), IPicture::iid, nullptr), E_POINTER);
}

// ---- what the readers make of their formats' details ----

/// The decoded pixel at (x, y) as 0xAARRGGBB.
std::uint32_t decodedAt(const KyPicturePixels& pixels, int x, int y)
{
  // Pixels are stored as blue, green, red, alpha. Alpha is widened before the shift because a
  // value of 128 or more shifted by 24 would not fit a signed int.
  const std::uint8_t* p = pixels.at(x, y);
  return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

struct TiffAlphaCase {
  const char* name;
  std::uint16_t kind;
  std::uint8_t alpha;
  std::uint32_t want; // straight 0xAARRGGBB of the colour (200, 100, 50)
  int tolerance;      // premultiplied colours lose a little at low alpha
};
// At alpha 0 a premultiplied colour is lost and comes back black, while an unassociated one keeps
// 0xC86432. At alpha 128, 200 is stored as 200 * 128 / 255 = 100 and comes back as 100 * 255 / 128
// = 199, hence the tolerance of 2.
const TiffAlphaCase kTiffAlphas[] = {
    {"associatedClear", EXTRASAMPLE_ASSOCALPHA, 0, 0x00000000, 0},
    {"associatedHalf", EXTRASAMPLE_ASSOCALPHA, 128, 0x80C86432, 2},
    {"associatedOpaque", EXTRASAMPLE_ASSOCALPHA, 255, 0xFFC86432, 0},
    {"unassociatedClear", EXTRASAMPLE_UNASSALPHA, 0, 0x00C86432, 0},
    {"unassociatedHalf", EXTRASAMPLE_UNASSALPHA, 128, 0x80C86432, 0},
    {"unassociatedOpaque", EXTRASAMPLE_UNASSALPHA, 255, 0xFFC86432, 0},
};

class KyWinTiffAlpha : public ::testing::TestWithParam<TiffAlphaCase> {};

TEST_P(KyWinTiffAlpha, ReadsToStraightColours)
{
  const TiffAlphaCase& c = GetParam();
  const std::vector<std::uint8_t> bytes = kyTestTiffPixels(1, 1, {200, 100, 50, c.alpha}, c.kind);
  KyPicturePixels pixels;
  ASSERT_EQ(kyPictureDecode(bytes.data(), bytes.size(), pixels), KyPictureError::None);
  const std::uint32_t got = decodedAt(pixels, 0, 0);
  // Alpha is compared exactly and on its own, since near() looks at the three colour channels
  // only.
  EXPECT_EQ(got >> 24, c.want >> 24);
  EXPECT_TRUE(near(got, c.want, c.tolerance)) << std::hex << got;
}
INSTANTIATE_TEST_SUITE_P(Cases, KyWinTiffAlpha, ::testing::ValuesIn(kTiffAlphas),
                         [](const auto& info) { return std::string(info.param.name); });

struct TiffOrientationCase {
  const char* name;
  std::uint16_t orientation;
  KyPictureError want;
};
// Both accepted orientations run their columns from left to right and differ only in row order.
// Top right mirrors the columns and left top swaps rows with columns; these are refused as an
// unknown kind, not as damage.
const TiffOrientationCase kTiffOrientations[] = {
    {"topLeft", ORIENTATION_TOPLEFT, KyPictureError::None},
    {"bottomLeft", ORIENTATION_BOTLEFT, KyPictureError::None},
    {"topRightRefused", ORIENTATION_TOPRIGHT, KyPictureError::UnknownKind},
    {"leftTopRefused", ORIENTATION_LEFTTOP, KyPictureError::UnknownKind},
};

class KyWinTiffOrientation : public ::testing::TestWithParam<TiffOrientationCase> {};

TEST_P(KyWinTiffOrientation, ReadsUprightOrIsRefused)
{
  const TiffOrientationCase& c = GetParam();
  // Red above blue, however the file stores its rows.
  const std::vector<std::uint8_t> bytes =
      kyTestTiffPixels(1, 2, {255, 0, 0, 255, 0, 0, 255, 255}, std::nullopt, c.orientation);
  KyPicturePixels pixels;
  std::string why;
  ASSERT_EQ(kyPictureDecode(bytes.data(), bytes.size(), pixels, &why), c.want) << why;
  // A refusal must leave the pixels empty and name the format in its message; there is nothing
  // further to read.
  if (c.want != KyPictureError::None) {
    EXPECT_TRUE(pixels.bgra.empty());
    EXPECT_NE(why.find("TIFF"), std::string::npos) << why;
    return;
  }
  // The file has three samples per pixel and no alpha, so the decoder has to fill in 0xFF.
  EXPECT_EQ(decodedAt(pixels, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(decodedAt(pixels, 0, 1), 0xFF0000FFu);
}
INSTANTIATE_TEST_SUITE_P(Cases, KyWinTiffOrientation, ::testing::ValuesIn(kTiffOrientations),
                         [](const auto& info) { return std::string(info.param.name); });

struct BmpIndexCase {
  const char* name;
  std::uint8_t index; // of the first pixel, in a table of two colours
  KyPictureError want;
};
const BmpIndexCase kBmpIndices[] = {
    {"firstColour", 0, KyPictureError::None},
    {"lastColour", 1, KyPictureError::None},
    {"justPastTheTable", 2, KyPictureError::Damaged},
};

class KyWinBmpIndex : public ::testing::TestWithParam<BmpIndexCase> {};

TEST_P(KyWinBmpIndex, IsReadWithinItsTableAndRefusedBeyond)
{
  const BmpIndexCase& c = GetParam();
  // 14 bytes of file header, 40 of info header and two table entries of 4 bytes put the first
  // pixel at 62. With a single row, that byte is the top left pixel whichever way the rows run.
  const std::vector<std::uint8_t> bytes = patched(kyTestBmp8(4, 1), 62, c.index);
  KyPicturePixels pixels;
  ASSERT_EQ(kyPictureDecode(bytes.data(), bytes.size(), pixels), c.want);
  if (c.want == KyPictureError::None) {
    EXPECT_EQ(decodedAt(pixels, 0, 0), c.index ? 0xFF0000FFu : 0xFFFF0000u);
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, KyWinBmpIndex, ::testing::ValuesIn(kBmpIndices),
                         [](const auto& info) { return std::string(info.param.name); });

// A header alone claiming the largest picture must be refused before its
// quarter of a gigabyte is taken (its own suite, so the peak is its own).
TEST(KyWinBmpHeaderMemory, AHugeHeaderWithoutRowsTakesNoPictureMemory)
{
  std::vector<std::uint8_t> bytes = kyTestBmp(2, 2);
  // Offsets 18 and 22 are width and height, low byte first: 0x00 then 0x20 is 0x2000. The upper
  // two bytes are already zero in a 2 by 2 file, whose few pixel bytes stay as they are.
  for (const std::size_t at : {18u, 22u}) {
    bytes[at] = 0x00;
    bytes[at + 1] = 0x20; // 8192
  }
  rusage before{};
  ASSERT_EQ(::getrusage(RUSAGE_SELF, &before), 0);
  KyPicturePixels pixels;
  EXPECT_EQ(kyPictureDecode(bytes.data(), bytes.size(), pixels), KyPictureError::Damaged);
  rusage after{};
  ASSERT_EQ(::getrusage(RUSAGE_SELF, &after), 0);
  // ru_maxrss is a high-water mark of resident memory that never falls, so the difference shows
  // what decoding added. 8192 * 8192 pixels of 4 bytes are 256 MiB, four times the limit of 64
  // MiB.
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64L * 1024) << "kilobytes taken at the peak";
}

} // namespace
