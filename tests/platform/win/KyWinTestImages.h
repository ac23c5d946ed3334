// KyWinTestImages.h - small image files made in memory for tests: a picture
// whose left half is red and right half blue, as PNG, JPEG, BMP and TIFF bytes.
#pragma once
#include <algorithm>
#include <cairo.h>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

// The window system's TRUE and FALSE first: the JPEG library defines its own.
#include "KyWinGdiTypes.h"

#include <jpeglib.h>
#include <tiffio.h>
#include <unistd.h>

/// Straight RGB pixels, rows top to bottom: red left, blue right.
inline std::vector<std::uint8_t> kyTestHalvesRgb(int width, int height)
{
  std::vector<std::uint8_t> rgb(std::size_t(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &rgb[(std::size_t(y) * width + x) * 3];
      const bool left = x < width / 2;
      p[0] = left ? 255 : 0;
      p[2] = left ? 0 : 255;
    }
  return rgb;
}

inline std::vector<std::uint8_t> kyTestPng(int width, int height)
{
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_rectangle(cr, 0, 0, width / 2, height);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 1);
  cairo_rectangle(cr, width / 2, 0, width - width / 2, height);
  cairo_fill(cr);
  cairo_destroy(cr);
  std::vector<std::uint8_t> bytes;
  cairo_surface_write_to_png_stream(
      surface,
      [](void* out, const unsigned char* data, unsigned int length) {
        auto* v = static_cast<std::vector<std::uint8_t>*>(out);
        v->insert(v->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
      },
      &bytes);
  cairo_surface_destroy(surface);
  return bytes;
}

inline std::vector<std::uint8_t> kyTestJpeg(int width, int height)
{
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> rgb = kyTestHalvesRgb(width, height);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = &rgb[std::size_t(info.next_scanline) * width * 3];
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<std::uint8_t> bytes(out, out + size);
  jpeg_destroy_compress(&info);
  std::free(out);
  return bytes;
}

/// 24 bits a pixel, rows bottom-up (or top-down with a negative height).
inline std::vector<std::uint8_t> kyTestBmp(int width, int height, bool topDown = false)
{
  const std::size_t stride = (std::size_t(width) * 3 + 3) / 4 * 4;
  const std::size_t pixels = stride * height;
  std::vector<std::uint8_t> bytes(54 + pixels);
  const auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, static_cast<std::uint32_t>(bytes.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(topDown ? -height : height));
  bytes[26] = 1;
  bytes[28] = 24;
  const std::vector<std::uint8_t> rgb = kyTestHalvesRgb(width, height);
  for (int y = 0; y < height; ++y) {
    const int row = topDown ? y : height - 1 - y;
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = &rgb[(std::size_t(y) * width + x) * 3];
      std::uint8_t* out = &bytes[54 + stride * row + std::size_t(x) * 3];
      out[0] = p[2];
      out[1] = p[1];
      out[2] = p[0];
    }
  }
  return bytes;
}

/// 8 bits a pixel with a table of two colours, red (0) and blue (1); rows bottom-up.
inline std::vector<std::uint8_t> kyTestBmp8(int width, int height)
{
  const std::size_t stride = (std::size_t(width) + 3) / 4 * 4;
  const std::size_t offset = 54 + 2 * 4;
  std::vector<std::uint8_t> bytes(offset + stride * height);
  const auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, static_cast<std::uint32_t>(bytes.size()));
  put32(10, static_cast<std::uint32_t>(offset));
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  bytes[26] = 1;
  bytes[28] = 8;
  put32(46, 2);
  bytes[54 + 2] = 0xFF; // red: blue, green, red, unused
  bytes[58 + 0] = 0xFF; // blue
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      bytes[offset + stride * y + x] = x < width / 2 ? 0 : 1;
  return bytes;
}

inline void kyTestWriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

/// Straight RGBA pixels (rows as shown, top first) as a TIFF in strips
/// written by libtiff itself: RGB without `alphaKind`, else RGBA with that
/// extra sample, colours premultiplied for associated alpha; the rows stored
/// bottom first for a bottom-left `orientation`.
inline std::vector<std::uint8_t> kyTestTiffPixels(int width, int height,
                                                  const std::vector<std::uint8_t>& rgba,
                                                  std::optional<std::uint16_t> alphaKind,
                                                  std::uint16_t orientation = ORIENTATION_TOPLEFT)
{
  const std::string path = "/tmp/ky-test-" + std::to_string(::getpid()) + ".tif";
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  const int samples = alphaKind ? 4 : 3;
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, std::uint32_t(width));
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, std::uint32_t(height));
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_ORIENTATION, orientation);
  if (alphaKind) {
    const std::uint16_t extra[] = {*alphaKind};
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
  }
  const bool premultiply = alphaKind == EXTRASAMPLE_ASSOCALPHA;
  std::vector<std::uint8_t> row(std::size_t(width) * samples);
  for (int r = 0; r < height; ++r) {
    const int y = orientation == ORIENTATION_BOTLEFT ? height - 1 - r : r;
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* in = &rgba[(std::size_t(y) * width + x) * 4];
      std::uint8_t* out = &row[std::size_t(x) * samples];
      for (int c = 0; c < samples; ++c)
        out[c] = premultiply && c < 3 ? std::uint8_t((in[c] * in[3] + 127) / 255) : in[c];
    }
    TIFFWriteScanline(tiff, row.data(), std::uint32_t(r), 0);
  }
  TIFFClose(tiff);
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  std::remove(path.c_str());
  return bytes;
}

/// RGB, or with alpha RGBA with associated alpha: the top right quarter half
/// transparent, the bottom left quarter clear, the other two opaque.
inline std::vector<std::uint8_t> kyTestTiff(int width, int height, bool alpha = false)
{
  const std::vector<std::uint8_t> rgb = kyTestHalvesRgb(width, height);
  std::vector<std::uint8_t> rgba(std::size_t(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::size_t at = std::size_t(y) * width + x;
      const bool right = x >= width / 2, bottom = y >= height / 2;
      std::copy_n(&rgb[at * 3], 3, &rgba[at * 4]);
      rgba[at * 4 + 3] = !alpha || right == bottom ? 255 : right ? 128 : 0;
    }
  return kyTestTiffPixels(width, height, rgba,
                          alpha ? std::optional<std::uint16_t>(EXTRASAMPLE_ASSOCALPHA)
                                : std::nullopt);
}
