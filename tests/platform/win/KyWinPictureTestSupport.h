// KyWinPictureTestSupport.h - what the picture tests share: files read back
// with the format libraries themselves (not our readers, except for BMP,
// which we read by hand), and a picture-library session whose live objects
// must all be gone when the test ends.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "KyWinGdi.h"
#include "KyWinGdiplus.h"
#include "KyWinImageFile.h"

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

inline std::vector<std::uint8_t> kyTestReadFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

/// PNG through libpng's own reader; empty pixels when it refuses the file.
inline KyPicturePixels kyTestLibpngRead(const std::string& path)
{
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  KyPicturePixels pixels;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    return pixels;
  image.format = PNG_FORMAT_BGRA;
  pixels.resize(int(image.width), int(image.height));
  if (!png_image_finish_read(&image, nullptr, pixels.bgra.data(), 0, nullptr))
    pixels = {};
  return pixels;
}

/// JPEG through libjpeg; alpha 255 everywhere.
inline KyPicturePixels kyTestLibjpegRead(const std::string& path)
{
  KyPicturePixels pixels;
  const std::vector<std::uint8_t> bytes = kyTestReadFile(path);
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  pixels.resize(int(info.output_width), int(info.output_height));
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels.at(0, int(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return pixels;
}

/// TIFF through libtiff's RGBA reader, which premultiplies: colours are
/// given back straight where alpha is 255 and as they come elsewhere.
inline KyPicturePixels kyTestLibtiffRead(const std::string& path, bool& hasAlpha)
{
  KyPicturePixels pixels;
  TIFF* tiff = TIFFOpen(path.c_str(), "r");
  if (!tiff)
    return pixels;
  std::uint32_t width = 0, height = 0;
  std::uint16_t samples = 0;
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
  hasAlpha = samples == 4;
  std::vector<std::uint32_t> raster(std::size_t(width) * height);
  if (pixels.resize(int(width), int(height)) &&
      TIFFReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, 0))
    for (std::size_t i = 0; i < raster.size(); ++i) {
      const std::uint32_t p = raster[i];
      pixels.bgra[i * 4 + 0] = std::uint8_t(TIFFGetB(p));
      pixels.bgra[i * 4 + 1] = std::uint8_t(TIFFGetG(p));
      pixels.bgra[i * 4 + 2] = std::uint8_t(TIFFGetR(p));
      pixels.bgra[i * 4 + 3] = std::uint8_t(TIFFGetA(p));
    }
  TIFFClose(tiff);
  return pixels;
}

/// A file under the tests' temporary folder.
inline std::string kyTestPicturePath(const std::string& name)
{
  return ::testing::TempDir() + name;
}

/// A started picture library; every picture, surface and drawing object a
/// test makes must be gone when it ends.
class KyWinPictureSession : public ::testing::Test {
protected:
  void SetUp() override
  {
    mLiveBefore = kyGdiLiveObjectCount();
    Gdiplus::GdiplusStartupInput input;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&mToken, &input, nullptr), Gdiplus::Ok);
  }
  void TearDown() override
  {
    Gdiplus::GdiplusShutdown(mToken);
    EXPECT_EQ(kyGdiLiveObjectCount(), mLiveBefore) << "a picture or drawing object was kept";
  }

  /// The index of the encoder of that type, with its identifier; -1 when
  /// none has it: how a caller finds the encoder to save with.
  static int encoderIndex(const WCHAR* mimeType, GUID* id = nullptr)
  {
    UINT count = 0, size = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0)
      return -1;
    std::vector<Gdiplus::ImageCodecInfo> encoders(count);
    if (Gdiplus::GetImageEncoders(count, size, encoders.data()) != Gdiplus::Ok)
      return -1;
    for (UINT i = 0; i < count; ++i)
      if (std::wstring(encoders[i].MimeType) == mimeType) {
        if (id)
          *id = encoders[i].Clsid;
        return int(i);
      }
    return -1;
  }

private:
  std::uintptr_t mToken = 0;
  DWORD mLiveBefore = 0;
};
