// KyWinImageEncode.cpp - picture files written: PNG through libpng, JPEG
// through libjpeg, TIFF through libtiff, BMP by hand. No writer puts a time,
// a program name or a machine into the file.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "KyWinImageFile.h"

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "KyWinTiffMemory.h"

namespace {

// libpng hands over the file in pieces; the io pointer is the vector given to png_set_write_fn,
// and each piece goes behind the bytes already there.
void appendPngBytes(png_structp png, png_bytep data, png_size_t length)
{
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + length);
}

// Nothing with a destructor lives between setjmp and a jump back to it. The
// fastest compression with one filter for every row: a large rendered
// picture is written in a fraction of the time the thorough settings take,
// and is hardly larger.
bool writePngRows(png_structp png, png_infop info, const KyPicturePixels& pixels, int channels,
                  std::vector<std::uint8_t>& bytes)
{
  // No error handler was given to png_create_write_struct, so an error in a libpng call below
  // jumps back here with a non-zero value. The structs are left for encodePng to destroy.
  if (setjmp(png_jmpbuf(png)))
    return false;
  bytes.reserve(pixels.bgra.size() / 8); // rendered pictures pack at least that well
  png_set_write_fn(png, &bytes, appendPngBytes, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width),
               static_cast<png_uint_32>(pixels.height), 8,
               channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_RLE);
  // This filter stores each byte as its difference from the pixel to the left, so an evenly
  // coloured stretch becomes zeros, which run-length matching packs well. Four equal RGB pixels at
  // the start of a row become three colour bytes and nine zeros.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_write_info(png, info);
  // The rows hold blue first and PNG wants red first. The rows also stay four bytes a pixel when
  // three channels are written: a row two pixels wide is read as 8 bytes and stored as 6.
  png_set_bgr(png);
  if (channels == 3)
    png_set_filler(png, 0, PNG_FILLER_AFTER); // the alpha byte is left out
  for (int y = 0; y < pixels.height; ++y)
    png_write_row(png, pixels.at(0, y));
  png_write_end(png, info);
  return true;
}

// On failure `bytes` may hold the start of a file, so callers must go by the returned error. Both
// structs are destroyed on either outcome, and the destroy call copes with one that was never
// made.
KyPictureError encodePng(const KyPicturePixels& pixels, int channels,
                         std::vector<std::uint8_t>& bytes)
{
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool written = info && writePngRows(png, info, pixels, channels, bytes);
  png_destroy_write_struct(&png, &info);
  return written ? KyPictureError::None : KyPictureError::WriteFailed;
}

// `manager` must stay the first member: libjpeg only knows a pointer to it, and failJpegWrite
// casts that pointer back to the whole struct to find `jump`.
struct JpegWriteFailure {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// Takes the place of libjpeg's own error_exit, which ends the process. libjpeg doesn't expect this
// function to return, so it jumps to the setjmp in encodeJpeg.
[[noreturn]] void failJpegWrite(j_common_ptr info)
{
  std::longjmp(reinterpret_cast<JpegWriteFailure*>(info->err)->jump, 1);
}

// Nothing with a destructor lives between setjmp and a jump back to it.
bool compressJpeg(jpeg_compress_struct& info, const KyPicturePixels& pixels)
{
  info.image_width = static_cast<JDIMENSION>(pixels.width);
  info.image_height = static_cast<JDIMENSION>(pixels.height);
  info.input_components = 4;
  info.in_color_space = JCS_EXT_BGRX; // the format has no alpha
  // The defaults depend on in_color_space, so that has to be set before this call, and the quality
  // after it, since the defaults would overwrite it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  // jpeg_write_scanlines moves next_scanline on by the rows it took, so the loop needs no counter
  // of its own.
  while (info.next_scanline < info.image_height) {
    auto row = const_cast<JSAMPROW>(pixels.at(0, static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  return true;
}

KyPictureError encodeJpeg(const KyPicturePixels& pixels, std::vector<std::uint8_t>& bytes)
{
  jpeg_compress_struct info{};
  JpegWriteFailure failure{};
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // jpeg_std_error fills the whole manager, so the handler is replaced after it. Both come before
  // jpeg_create_compress, which can already report an error.
  info.err = jpeg_std_error(&failure.manager);
  failure.manager.error_exit = failJpegWrite;
  // Set before the compressor is created, so a failure there has somewhere to land; `info` starts
  // zeroed, which lets jpeg_destroy_compress run on it even then.
  if (setjmp(failure.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return KyPictureError::WriteFailed;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  compressJpeg(info, pixels);
  jpeg_destroy_compress(&info);
  // `buffer` and `size` are final only after the jpeg_finish_compress in compressJpeg. libjpeg
  // allocated the buffer with malloc and doesn't release it in the destroy call, hence the free
  // below.
  bytes.assign(buffer, buffer + size);
  std::free(buffer);
  return KyPictureError::None;
}

// Lowest byte first, whatever the machine's own byte order: 3780 (0x0EC4) in four bytes becomes C4
// 0E 00 00.
void putLittle(std::vector<std::uint8_t>& bytes, std::uint32_t value, int length)
{
  for (int i = 0; i < length; ++i)
    bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// 24 bits, rows bottom-up, each padded to four bytes.
KyPictureError encodeBmp(const KyPicturePixels& pixels, std::vector<std::uint8_t>& bytes)
{
  // Rounds the row up to a multiple of four: 5 pixels are 15 bytes and take 16, 4 pixels are 12
  // and stay 12.
  const std::size_t stride = (std::size_t(pixels.width) * 3 + 3) / 4 * 4;
  const auto imageSize = static_cast<std::uint32_t>(stride * pixels.height);
  constexpr std::uint32_t kHeaders = 14 + 40;
  bytes.clear();
  bytes.reserve(kHeaders + imageSize);
  bytes.push_back('B');
  bytes.push_back('M');
  putLittle(bytes, kHeaders + imageSize, 4);
  putLittle(bytes, 0, 4);
  // The rows follow straight after the two headers, so their offset equals the size of both, 54.
  putLittle(bytes, kHeaders, 4);
  putLittle(bytes, 40, 4);
  putLittle(bytes, static_cast<std::uint32_t>(pixels.width), 4);
  // A positive height says that the rows run bottom-up, which the loop below must match.
  putLittle(bytes, static_cast<std::uint32_t>(pixels.height), 4);
  putLittle(bytes, 1, 2);
  putLittle(bytes, 24, 2);
  putLittle(bytes, 0, 4); // uncompressed
  putLittle(bytes, imageSize, 4);
  putLittle(bytes, 3780, 4); // 96 dots per inch
  putLittle(bytes, 3780, 4);
  putLittle(bytes, 0, 4);
  putLittle(bytes, 0, 4);
  for (int y = pixels.height - 1; y >= 0; --y) {
    for (int x = 0; x < pixels.width; ++x)
      bytes.insert(bytes.end(), pixels.at(x, y), pixels.at(x, y) + 3);
    bytes.resize(bytes.size() + stride - std::size_t(pixels.width) * 3, 0);
  }
  return KyPictureError::None;
}

// The tags must all be set before the first row is written, because libtiff fixes the layout then.
bool writeTiffRows(TIFF* tiff, const KyPicturePixels& pixels, int channels)
{
  // Marks the fourth sample as straight alpha; readTiffRows would otherwise divide the colours by
  // it when reading the file back.
  const std::uint16_t alpha[] = {EXTRASAMPLE_UNASSALPHA};
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(pixels.width));
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(pixels.height));
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, channels);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  if (channels == 4)
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, alpha);
  // The default strip size is worked out from the row length, so the width, bits and samples must
  // be set already.
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
  std::vector<std::uint8_t> row(std::size_t(pixels.width) * channels);
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      const std::uint8_t* in = pixels.at(x, y);
      std::uint8_t* out = &row[std::size_t(x) * channels];
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
      if (channels == 4)
        out[3] = in[3];
    }
    if (TIFFWriteScanline(tiff, row.data(), static_cast<std::uint32_t>(y), 0) < 0)
      return false;
  }
  return TIFFWriteDirectory(tiff) == 1;
}

// The order at the end matters: TIFFClose may still write into `memory`, so its message is checked
// and its bytes are taken only afterwards. `memory` has to outlive `tiff`.
KyPictureError encodeTiff(const KyPicturePixels& pixels, int channels,
                          std::vector<std::uint8_t>& bytes)
{
  KyWinTiffMemory memory;
  TIFF* tiff = memory.open("w");
  if (!tiff)
    return KyPictureError::WriteFailed;
  const bool written = writeTiffRows(tiff, pixels, channels);
  TIFFClose(tiff);
  if (!written || !memory.message().empty())
    return KyPictureError::WriteFailed;
  bytes = std::move(memory.written());
  return KyPictureError::None;
}

} // namespace

KyPictureError kyPictureEncode(const KyPicturePixels& pixels, KyPictureFormat format, int channels,
                               std::vector<std::uint8_t>& bytes)
{
  bytes.clear();
  // The encoders walk rows by width and height without checking the buffer, so its size must fit
  // exactly. JPEG and BMP ignore `channels`, yet a value other than 3 or 4 is refused for them
  // too.
  if (pixels.width < 1 || pixels.height < 1 ||
      pixels.bgra.size() != std::size_t(pixels.width) * pixels.height * 4 ||
      (channels != 3 && channels != 4))
    return KyPictureError::WriteFailed;
  switch (format) {
  case KyPictureFormat::Png:
    return encodePng(pixels, channels, bytes);
  case KyPictureFormat::Jpeg:
    return encodeJpeg(pixels, bytes);
  case KyPictureFormat::Bmp:
    return encodeBmp(pixels, bytes);
  case KyPictureFormat::Tiff:
    return encodeTiff(pixels, channels, bytes);
  }
  return KyPictureError::WriteFailed;
}

// The picture is encoded completely before the path is opened, so an encoding failure leaves a
// file already there untouched.
KyPictureError kyPictureWriteFile(const std::string& path, const KyPicturePixels& pixels,
                                  KyPictureFormat format, int channels)
{
  std::vector<std::uint8_t> bytes;
  if (const KyPictureError error = kyPictureEncode(pixels, format, channels, bytes);
      error != KyPictureError::None) {
    std::fprintf(stderr, "picture: can't encode %s\n", path.c_str());
    return error;
  }
  // Kept outside the block so that the stream is closed before the file is removed; Windows won't
  // delete a file that is still open this way. When opening failed it stays false, and whatever is
  // at the path is left alone.
  bool opened = false;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    opened = bool(out);
    if (out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size())) &&
        out.flush())
      return KyPictureError::None;
  }
  // Half a picture is no picture: a file begun and not finished goes again.
  if (opened)
    std::remove(path.c_str());
  std::fprintf(stderr, "picture: can't write %s\n", path.c_str());
  return KyPictureError::WriteFailed;
}
