// KyWinImageFile.cpp - picture files read: PNG through libpng, JPEG through
// libjpeg, TIFF through libtiff, BMP by hand, each into straight
// blue-green-red-alpha pixels and so into a bitmap.
#include "KyWinImageFile.h"

#include <csetjmp>
#include <cstring>
#include <fstream>
#include <iterator>

#include <jpeglib.h>
#include <png.h>

#include "KyWinTiffMemory.h"

// Refused sizes empty the whole object, so width, height and `bgra` always agree after the call.
// Accepted ones give zeroed pixels, with the product computed in size_t so that it doesn't
// overflow an int.
bool KyPicturePixels::resize(int w, int h)
{
  if (w < 1 || h < 1 || w > kKyPictureMaxSide || h > kKyPictureMaxSide) {
    *this = {};
    return false;
  }
  width = w;
  height = h;
  bgra.assign(std::size_t(w) * h * 4, 0);
  return true;
}

namespace {

// Lets a decoder set the reason and return the error in one statement; `why` may be null when the
// caller doesn't want the text.
KyPictureError pictureRefused(std::string* why, const std::string& text, KyPictureError error)
{
  if (why)
    *why = text;
  return error;
}

// Meant for sizes already refused: anything with both sides at least 1 is reported as too large,
// without a look at the limit.
KyPictureError pictureSizeError(long width, long height, std::string* why)
{
  if (width < 1 || height < 1)
    return pictureRefused(why, "no pixels", KyPictureError::Damaged);
  return pictureRefused(
      why, std::to_string(width) + " by " + std::to_string(height) + " pixels is too large",
      KyPictureError::TooLarge);
}

// ---- PNG ----

KyPictureError decodePng(const std::uint8_t* data, std::size_t size, KyPicturePixels& pixels,
                         std::string* why)
{
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // Both calls free what they made when they fail.
  if (!png_image_begin_read_from_memory(&image, data, size))
    return pictureRefused(why, std::string("PNG: ") + image.message, KyPictureError::Damaged);
  // The sides are clamped before the cast so that they fit an int; the message below still gets
  // the unclamped numbers.
  if (!pixels.resize(static_cast<int>(std::min<png_uint_32>(image.width, 1u << 30)),
                     static_cast<int>(std::min<png_uint_32>(image.height, 1u << 30)))) {
    // Reading has begun but png_image_finish_read, which would free libpng's state, is not reached
    // on this path.
    png_image_free(&image);
    return pictureSizeError(image.width, image.height, why);
  }
  // Set between the two calls, this makes libpng convert palette, grey and 16-bit files to four
  // straight 8-bit channels. The row stride of 0 below means rows packed without gaps.
  image.format = PNG_FORMAT_BGRA;
  if (!png_image_finish_read(&image, nullptr, pixels.bgra.data(), 0, nullptr))
    return pictureRefused(why, std::string("PNG: ") + image.message, KyPictureError::Damaged);
  return KyPictureError::None;
}

// ---- JPEG ----

struct JpegFailure {
  // Must stay the first member, since the handlers cast libjpeg's pointer to it back to
  // JpegFailure.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX] = "";
};

[[noreturn]] void failJpeg(j_common_ptr info)
{
  auto* failure = reinterpret_cast<JpegFailure*>(info->err);
  // The text is made before the jump because it needs `info`, which decodeJpeg destroys as soon as
  // it lands.
  info->err->format_message(info, failure->message);
  std::longjmp(failure->jump, 1);
}

// A warning (a file that ends early, a bad marker) still counts: the rows it
// fills with grey are no picture the user made.
void noteJpegWarning(j_common_ptr info, int level)
{
  // Negative levels are warnings, the others are trace messages and are dropped. Only the first
  // warning's text is kept, while the count goes on and is checked by decodeJpeg at the end.
  auto* failure = reinterpret_cast<JpegFailure*>(info->err);
  if (level < 0 && info->err->num_warnings++ == 0)
    info->err->format_message(info, failure->message);
}

// Nothing with a destructor lives between setjmp and a jump back to it: the
// rows are written into memory the caller owns.
KyPictureError readJpegRows(jpeg_decompress_struct& info, KyPicturePixels& pixels, std::string* why)
{
  if (!pixels.resize(static_cast<int>(std::min(info.image_width, 1u << 30)),
                     static_cast<int>(std::min(info.image_height, 1u << 30))))
    return pictureSizeError(info.image_width, info.image_height, why);
  // Has to come after the header is read, which sets a default, and before decompression starts.
  // Rows then arrive as four bytes a pixel with alpha 255, the layout of `pixels`.
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  // libjpeg advances output_scanline itself. All rows must be fetched before
  // jpeg_finish_decompress, which reports an error when some are left.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels.at(0, static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return KyPictureError::None;
}

KyPictureError decodeJpeg(const std::uint8_t* data, std::size_t size, KyPicturePixels& pixels,
                          std::string* why)
{
  jpeg_decompress_struct info{};
  JpegFailure failure{};
  // As in encodeJpeg, the manager is filled first and its handlers replaced after that, all before
  // the decompressor is created.
  info.err = jpeg_std_error(&failure.manager);
  failure.manager.error_exit = failJpeg;
  failure.manager.emit_message = noteJpegWarning;
  // Fatal errors in any libjpeg call below, including those inside readJpegRows, arrive here with
  // their text in failure.message.
  if (setjmp(failure.jump)) {
    jpeg_destroy_decompress(&info);
    return pictureRefused(why, std::string("JPEG: ") + failure.message, KyPictureError::Damaged);
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  KyPictureError error = readJpegRows(info, pixels, why);
  jpeg_destroy_decompress(&info);
  // The warning count lives in `failure`, not in `info`, so it can still be read after the destroy
  // call. A size error from readJpegRows takes precedence over it.
  if (error == KyPictureError::None && failure.manager.num_warnings)
    error = pictureRefused(why, std::string("JPEG: ") + failure.message, KyPictureError::Damaged);
  return error;
}

// ---- BMP ----

std::uint32_t little32(const std::uint8_t* p)
{
  // Each byte is widened before the shift, so a top byte of 0x80 or more doesn't run into an int's
  // sign bit. The bytes C4 0E 00 00 give 3780.
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

std::uint16_t little16(const std::uint8_t* p)
{
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Filled and checked by readBmpHeader; decodeBmp indexes the file by these values without checking
// the bounds again, apart from the colour index.
struct BmpLayout {
  std::uint32_t offset = 0;
  std::size_t table = 0; // where the colour table starts
  std::uint32_t colours = 0;
  int bits = 0;
  bool topDown = false;
  std::size_t stride = 0;
};

KyPictureError readBmpHeader(const std::uint8_t* data, std::size_t size, KyPicturePixels& pixels,
                             BmpLayout& layout, std::string* why)
{
  constexpr std::size_t kFileHeader = 14;
  // The fixed offsets read below reach no further than these 54 bytes.
  if (size < kFileHeader + 40)
    return pictureRefused(why, "BMP: header cut short", KyPictureError::Damaged);
  const std::uint8_t* info = data + kFileHeader;
  const std::uint32_t infoSize = little32(info);
  const auto width = static_cast<std::int32_t>(little32(info + 4));
  const auto rawHeight = static_cast<std::int32_t>(little32(info + 8));
  layout.bits = little16(info + 14);
  layout.offset = little32(data + 10);
  layout.topDown = rawHeight < 0;
  const long height = layout.topDown ? -static_cast<long>(rawHeight) : rawHeight;
  // The value at offset 16 is the compression, where 0 means plain rows. Longer info headers pass,
  // as their first 40 bytes are laid out alike.
  if (infoSize < 40 || little32(info + 16) != 0 ||
      (layout.bits != 8 && layout.bits != 24 && layout.bits != 32))
    return pictureRefused(why, "BMP: only uncompressed 8, 24 and 32 bits are read",
                          KyPictureError::UnknownKind);
  if (width < 1 || height < 1 || width > kKyPictureMaxSide || height > kKyPictureMaxSide)
    return pictureSizeError(width, height, why);
  // The rows must be in the file before the picture's memory is taken: a
  // header alone must not cost hundreds of megabytes.
  layout.stride = (std::size_t(width) * layout.bits + 31) / 32 * 4;
  // The offset is compared first, so the subtraction can't wrap below zero.
  if (layout.offset > size || size - layout.offset < layout.stride * std::size_t(height))
    return pictureRefused(why, "BMP: rows cut short", KyPictureError::Damaged);
  layout.colours = layout.bits == 8 ? little32(info + 32) : 0;
  // A count of 0 stands for the full table of 256 colours.
  if (layout.bits == 8 && layout.colours == 0)
    layout.colours = 256;
  layout.table = kFileHeader + infoSize;
  // The table has to end before the rows begin. With a 40-byte info header and 256 colours of 4
  // bytes it ends at 14 + 40 + 1024 = 1078, so the offset must be at least that.
  if (layout.bits == 8 &&
      (layout.colours > 256 || layout.table + layout.colours * 4 > layout.offset))
    return pictureRefused(why, "BMP: colour table out of place", KyPictureError::Damaged);
  // The result needs no check: the same limits were tested above.
  pixels.resize(width, static_cast<int>(height));
  return KyPictureError::None;
}

// Rows bottom-up or (negative height) top-down.
KyPictureError decodeBmp(const std::uint8_t* data, std::size_t size, KyPicturePixels& pixels,
                         std::string* why)
{
  BmpLayout layout;
  if (const KyPictureError error = readBmpHeader(data, size, pixels, layout, why);
      error != KyPictureError::None)
    return error;
  for (int y = 0; y < pixels.height; ++y) {
    // Output row 0 of a bottom-up picture is the last one in the file: with a height of 3, y = 0
    // reads stored row 2.
    const std::uint8_t* row =
        data + layout.offset + layout.stride * (layout.topDown ? y : pixels.height - 1 - y);
    for (int x = 0; x < pixels.width; ++x) {
      const std::uint8_t* pixel = row + x * (layout.bits / 8);
      if (layout.bits == 8) {
        // The table may be shorter than 256 entries: with 16 colours, index 16 would read past it.
        if (row[x] >= layout.colours)
          return pictureRefused(why, "BMP: colour index beyond its table", KyPictureError::Damaged);
        // A table entry starts with blue, green and red like a stored pixel, so both cases share
        // the copy below.
        pixel = data + layout.table + row[x] * 4;
      }
      std::uint8_t* out = pixels.at(x, y);
      std::memcpy(out, pixel, 3);
      // The fourth byte of a 32-bit pixel or a table entry is ignored, so BMP pictures come out
      // opaque.
      out[3] = 0xFF;
    }
  }
  return KyPictureError::None;
}

// ---- TIFF ----

// Rows from the top or from the bottom, each left to right; pictures turned
// or mirrored are refused rather than shown wrong.
KyPictureError readTiffRowOrder(TIFF* tiff, bool& bottomUp, std::string* why)
{
  // The defaulted call yields top-left when the file has no such tag, so those files are accepted.
  std::uint16_t orientation = 0;
  TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &orientation);
  if (orientation != ORIENTATION_TOPLEFT && orientation != ORIENTATION_BOTLEFT)
    return pictureRefused(why, "TIFF: only rows top-down or bottom-up, left to right, are read",
                          KyPictureError::UnknownKind);
  bottomUp = orientation == ORIENTATION_BOTLEFT;
  return KyPictureError::None;
}

KyPictureError readTiffRows(TIFF* tiff, KyPicturePixels& pixels, std::string* why)
{
  std::uint32_t width = 0, height = 0;
  std::uint16_t bits = 0, samples = 0, planar = 0, photometric = 0, extraCount = 0;
  std::uint16_t* extras = nullptr;
  if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) ||
      !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height))
    return pictureRefused(why, "TIFF: no picture size", KyPictureError::Damaged);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extras);
  // The photometric tag is read with the plain call, so a file without it is refused instead of
  // being taken for RGB.
  if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric) || photometric != PHOTOMETRIC_RGB ||
      bits != 8 || (samples != 3 && samples != 4) || planar != PLANARCONFIG_CONTIG ||
      TIFFIsTiled(tiff))
    return pictureRefused(why, "TIFF: only RGB and RGBA of 8 bits in strips are read",
                          KyPictureError::UnknownKind);
  bool bottomUp = false;
  if (const KyPictureError error = readTiffRowOrder(tiff, bottomUp, why);
      error != KyPictureError::None)
    return error;
  if (!pixels.resize(static_cast<int>(std::min(width, 1u << 30)),
                     static_cast<int>(std::min(height, 1u << 30))))
    return pictureSizeError(width, height, why);
  // TIFFReadScanline fills as many bytes as libtiff computes for a row, so that number must equal
  // the size of the `row` buffer below.
  if (TIFFScanlineSize(tiff) != tmsize_t(width) * samples)
    return pictureRefused(why, "TIFF: rows of the wrong length", KyPictureError::Damaged);
  // The colours are divided by alpha only when the file declares them premultiplied; a fourth
  // sample of another kind is taken as straight alpha.
  const bool premultiplied = samples == 4 && extraCount > 0 && extras[0] == EXTRASAMPLE_ASSOCALPHA;
  std::vector<std::uint8_t> row(std::size_t(width) * samples);
  for (int y = 0; y < pixels.height; ++y) {
    if (TIFFReadScanline(tiff, row.data(), static_cast<std::uint32_t>(y)) < 0)
      return pictureRefused(why, "TIFF: rows cut short", KyPictureError::Damaged);
    for (int x = 0; x < pixels.width; ++x) {
      const std::uint8_t* in = &row[std::size_t(x) * samples];
      // Rows are read in the order they are stored, which compressed strips need, and a bottom-up
      // picture is turned over here on writing.
      std::uint8_t* out = pixels.at(x, bottomUp ? pixels.height - 1 - y : y);
      const int alpha = samples == 4 ? in[3] : 255;
      for (int c = 0; c < 3; ++c) {
        // Undoes the premultiplication: 64 at alpha 128 becomes 64 * 255 / 128 = 127. A colour
        // above its alpha, such as 200 at 100, would give 510 and is capped at 255. Alpha 0 skips
        // the division.
        const int value = premultiplied && alpha ? std::min(255, in[c] * 255 / alpha) : in[c];
        out[2 - c] = static_cast<std::uint8_t>(value);
      }
      out[3] = static_cast<std::uint8_t>(alpha);
    }
  }
  return KyPictureError::None;
}

KyPictureError decodeTiff(const std::uint8_t* data, std::size_t size, KyPicturePixels& pixels,
                          std::string* why)
{
  KyWinTiffMemory memory(data, size);
  // The "m" tells libtiff not to map the file into memory, so it reads through the supplied
  // functions.
  TIFF* tiff = memory.open("rm");
  if (!tiff)
    return pictureRefused(why, "TIFF: " + memory.message(), KyPictureError::Damaged);
  KyPictureError error = readTiffRows(tiff, pixels, why);
  TIFFClose(tiff);
  // libtiff can complain and still deliver rows, so a message left behind counts as damage even
  // when readTiffRows succeeded. It is read after TIFFClose, while `memory` still exists.
  if (error == KyPictureError::None && !memory.message().empty())
    error = pictureRefused(why, "TIFF: " + memory.message(), KyPictureError::Damaged);
  return error;
}

bool startsWith(const std::uint8_t* data, std::size_t size, const char* magic, std::size_t length)
{
  return size >= length && std::memcmp(data, magic, length) == 0;
}

using PictureDecoder = KyPictureError (*)(const std::uint8_t*, std::size_t, KyPicturePixels&,
                                          std::string*);

// The kind is chosen by the first bytes alone, so a wrong file name extension does no harm. Null
// means that no decoder fits.
PictureDecoder pictureDecoderFor(const std::uint8_t* data, std::size_t size)
{
  if (startsWith(data, size, "\x89PNG\r\n\x1a\n", 8))
    return decodePng;
  if (startsWith(data, size, "\xFF\xD8\xFF", 3))
    return decodeJpeg;
  if (startsWith(data, size, "BM", 2))
    return decodeBmp;
  // The two byte orders of TIFF. The lengths are passed explicitly because both marks contain a
  // zero byte, which would end a C string early.
  if (startsWith(data, size, "II*\0", 4) || startsWith(data, size, "MM\0*", 4))
    return decodeTiff;
  return nullptr;
}

} // namespace

KyPictureError kyPictureDecode(const std::uint8_t* data, std::size_t size, KyPicturePixels& pixels,
                               std::string* why)
{
  pixels = {};
  const PictureDecoder decode = data ? pictureDecoderFor(data, size) : nullptr;
  if (!decode)
    return pictureRefused(why, "not a PNG, JPEG, BMP or TIFF file", KyPictureError::UnknownKind);
  const KyPictureError error = decode(data, size, pixels, why);
  // A decoder can fail halfway with some rows already filled in; callers get an empty picture
  // instead.
  if (error != KyPictureError::None)
    pixels = {};
  return error;
}

KyPictureError kyPictureReadFile(const std::string& path, KyPicturePixels& pixels, std::string* why)
{
  pixels = {};
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return pictureRefused(why, "can't open " + path, KyPictureError::NotFound);
  // An empty file yields no bytes and matches no mark, so it ends as UnknownKind, not NotFound.
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  return kyPictureDecode(bytes.data(), bytes.size(), pixels, why);
}

// No `why` is passed, so a caller learns only from the null that the data was refused, not the
// reason.
HBITMAP kyGdiBitmapFromImageData(const std::uint8_t* data, std::size_t size)
{
  KyPicturePixels pixels;
  if (kyPictureDecode(data, size, pixels) != KyPictureError::None)
    return nullptr;
  // Over white, as a picture without a background is shown.
  for (std::size_t i = 0; i < pixels.bgra.size(); i += 4) {
    // Each colour is mixed with white by its alpha, and the 127 rounds to the nearest: 100 at
    // alpha 128 gives (12800 + 32385 + 127) / 255 = 177. Alpha 0 gives 255 and alpha 255 leaves
    // the colour as it was.
    const int alpha = pixels.bgra[i + 3];
    for (std::size_t c = i; c < i + 3; ++c)
      pixels.bgra[c] =
          static_cast<std::uint8_t>((pixels.bgra[c] * alpha + 255 * (255 - alpha) + 127) / 255);
    pixels.bgra[i + 3] = 0xFF;
  }
  // At 32 bits a pixel the rows need no padding, so the pixel array can be passed on as it is.
  return CreateBitmap(pixels.width, pixels.height, 1, 32, pixels.bgra.data());
}
