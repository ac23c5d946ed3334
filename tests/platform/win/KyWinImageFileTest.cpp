// KyWinImageFileTest.cpp - image files read into bitmaps and pictures: each
// kind gives the same pixels, a damaged or foreign file gives none.
#include <gtest/gtest.h>

#include <functional>

#include "KyWinImageFile.h"
#include "KyWinPicture.h"
#include "KyWinTestImages.h"

namespace {

/// The bitmap's pixel at (x, y) as 0xRRGGBB.
std::uint32_t pixelAt(HBITMAP bitmap, int x, int y)
{
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ before = SelectObject(dc, bitmap);
  const COLORREF c = GetPixel(dc, x, y);
  SelectObject(dc, before);
  DeleteDC(dc);
  return std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}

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
  EXPECT_GE(info.bmWidth, 32);
  EXPECT_EQ(info.bmHeight, 16);
  EXPECT_EQ(info.bmBitsPixel, 32);
  // Top left red, bottom right blue: rows come the right way up.
  EXPECT_TRUE(near(pixelAt(bitmap, 2, 1), 0xFF0000, c.tolerance))
      << std::hex << pixelAt(bitmap, 2, 1);
  EXPECT_TRUE(near(pixelAt(bitmap, 29, 14), 0x0000FF, c.tolerance))
      << std::hex << pixelAt(bitmap, 29, 14);
  DeleteObject(bitmap);
}
INSTANTIATE_TEST_SUITE_P(Cases, KyWinImageKinds, ::testing::ValuesIn(kImageKinds),
                         [](const auto& info) { return std::string(info.param.name); });

struct DamagedImageCase {
  const char* name;
  std::function<std::vector<std::uint8_t>()> make;
};
std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t keep)
{
  bytes.resize(std::min(keep, bytes.size()));
  return bytes;
}
std::vector<std::uint8_t> patched(std::vector<std::uint8_t> bytes, std::size_t at, std::uint8_t to)
{
  bytes.at(at) = to;
  return bytes;
}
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
  EXPECT_EQ(picture->Render(dc, 0, 0, 10, 10, 1270, 1270, 1270, -1270, nullptr), S_OK);
  SelectObject(dc, before);
  DeleteDC(dc);
  EXPECT_EQ(pixelAt(target, 5, 5), 0x0000FFu);
  DeleteObject(target);
  EXPECT_EQ(picture->Render(nullptr, 0, 0, 10, 10, 0, 0, 1, 1, nullptr), E_INVALIDARG);
  picture->Release();
  EXPECT_EQ(kyWinLoadPicture(bytes.data(), bytes.size(), IPicture::iid, nullptr), E_POINTER);
}

} // namespace
