// KyWinImageFile.cpp - PNG through cairo, JPEG through libjpeg, BMP by hand,
// each into top-down blue-green-red-alpha pixels and so into a bitmap.
#include "KyWinImageFile.h"

#include <cairo.h>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace {

/// Pixels of a decoded image: four bytes (blue, green, red, alpha) each,
/// rows top to bottom.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgra;
};

// Images larger than this are taken for damaged headers rather than read.
constexpr long kMaxImageSide = 1 << 15;

bool sensibleSize(long width, long height)
{
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

// ---- PNG ----

struct PngReader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
};

cairo_status_t readPngBytes(void* closure, unsigned char* out, unsigned int length)
{
  auto* reader = static_cast<PngReader*>(closure);
  if (reader->size - reader->at < length)
    return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, reader->data + reader->at, length);
  reader->at += length;
  return CAIRO_STATUS_SUCCESS;
}

bool decodePng(const std::uint8_t* data, std::size_t size, DecodedImage& image)
{
  PngReader reader{data, size};
  cairo_surface_t* png = cairo_image_surface_create_from_png_stream(readPngBytes, &reader);
  const bool read = cairo_surface_status(png) == CAIRO_STATUS_SUCCESS;
  if (read) {
    // Over white, as a picture without a background is shown.
    const int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
    cairo_surface_t* flat = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(flat);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_surface(cr, png, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(flat);
    image.width = w;
    image.height = h;
    image.bgra.resize(std::size_t(w) * h * 4);
    const int stride = cairo_image_surface_get_stride(flat);
    const unsigned char* pixels = cairo_image_surface_get_data(flat);
    for (int y = 0; y < h; ++y)
      std::memcpy(&image.bgra[std::size_t(y) * w * 4], pixels + std::size_t(y) * stride,
                  std::size_t(w) * 4);
    for (std::size_t i = 3; i < image.bgra.size(); i += 4)
      image.bgra[i] = 0xFF;
    cairo_surface_destroy(flat);
  }
  cairo_surface_destroy(png);
  return read && sensibleSize(image.width, image.height);
}

// ---- JPEG ----

struct JpegFailure {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void failJpeg(j_common_ptr info)
{
  std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->jump, 1);
}

void ignoreJpegMessage(j_common_ptr) {}

// Nothing with a destructor lives between setjmp and a jump back to it: the
// rows are written into memory the caller owns.
bool readJpegRows(jpeg_decompress_struct& info, DecodedImage& image)
{
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  if (!sensibleSize(info.output_width, info.output_height))
    return false;
  image.width = static_cast<int>(info.output_width);
  image.height = static_cast<int>(info.output_height);
  image.bgra.resize(std::size_t(image.width) * image.height * 4);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = &image.bgra[std::size_t(info.output_scanline) * image.width * 4];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return true;
}

bool decodeJpeg(const std::uint8_t* data, std::size_t size, DecodedImage& image)
{
  jpeg_decompress_struct info{};
  JpegFailure failure{};
  info.err = jpeg_std_error(&failure.manager);
  failure.manager.error_exit = failJpeg;
  failure.manager.output_message = ignoreJpegMessage;
  if (setjmp(failure.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  const bool read = readJpegRows(info, image);
  jpeg_destroy_decompress(&info);
  return read;
}

// ---- BMP ----

std::uint32_t little32(const std::uint8_t* p)
{
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

std::uint16_t little16(const std::uint8_t* p)
{
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Uncompressed files of 8 bits with a colour table, 24 and 32 bits, rows
// bottom-up or (negative height) top-down.
bool decodeBmp(const std::uint8_t* data, std::size_t size, DecodedImage& image)
{
  constexpr std::size_t kFileHeader = 14;
  if (size < kFileHeader + 40)
    return false;
  const std::uint8_t* info = data + kFileHeader;
  const std::uint32_t infoSize = little32(info);
  const auto width = static_cast<std::int32_t>(little32(info + 4));
  const auto rawHeight = static_cast<std::int32_t>(little32(info + 8));
  const int bits = little16(info + 14);
  const std::uint32_t compression = little32(info + 16);
  const std::uint32_t offset = little32(data + 10);
  const bool topDown = rawHeight < 0;
  const long height = topDown ? -static_cast<long>(rawHeight) : rawHeight;
  if (infoSize < 40 || compression != 0 || !sensibleSize(width, height) ||
      (bits != 8 && bits != 24 && bits != 32))
    return false;
  const std::size_t stride = (std::size_t(width) * bits + 31) / 32 * 4;
  if (offset > size || size - offset < stride * height)
    return false;
  std::uint32_t colours = bits == 8 ? little32(info + 32) : 0;
  if (bits == 8 && colours == 0)
    colours = 256;
  const std::size_t table = kFileHeader + infoSize;
  if (bits == 8 && (colours > 256 || table + colours * 4 > offset))
    return false;
  image.width = width;
  image.height = static_cast<int>(height);
  image.bgra.resize(std::size_t(width) * height * 4);
  for (long y = 0; y < height; ++y) {
    const std::uint8_t* row = data + offset + stride * (topDown ? y : height - 1 - y);
    std::uint8_t* out = &image.bgra[std::size_t(y) * width * 4];
    for (long x = 0; x < width; ++x, out += 4) {
      const std::uint8_t* pixel = bits == 8 ? nullptr : row + x * (bits / 8);
      if (bits == 8) {
        const std::uint8_t index = row[x];
        if (index >= colours)
          return false;
        pixel = data + table + index * 4;
      }
      out[0] = pixel[0];
      out[1] = pixel[1];
      out[2] = pixel[2];
      out[3] = 0xFF;
    }
  }
  return true;
}

bool startsWith(const std::uint8_t* data, std::size_t size, const char* magic, std::size_t length)
{
  return size >= length && std::memcmp(data, magic, length) == 0;
}

} // namespace

HBITMAP kyGdiBitmapFromImageData(const std::uint8_t* data, std::size_t size)
{
  if (!data)
    return nullptr;
  DecodedImage image;
  bool read = false;
  if (startsWith(data, size, "\x89PNG\r\n\x1a\n", 8))
    read = decodePng(data, size, image);
  else if (startsWith(data, size, "\xFF\xD8\xFF", 3))
    read = decodeJpeg(data, size, image);
  else if (startsWith(data, size, "BM", 2))
    read = decodeBmp(data, size, image);
  if (!read)
    return nullptr;
  return CreateBitmap(image.width, image.height, 1, 32, image.bgra.data());
}
