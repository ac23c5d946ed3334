// KyWinImageFile.h - image files read into bitmaps and pictures and written
// from them: PNG, JPEG, BMP and TIFF, told apart by their first bytes when
// read, never by a file name.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "KyWinGdi.h"

/// A picture's pixels: blue, green, red and alpha bytes (alpha straight, not
/// premultiplied), rows top to bottom. Every picture layer keeps its pixels so.
struct KyPicturePixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgra;

  std::uint8_t* at(int x, int y) { return &bgra[(std::size_t(y) * width + x) * 4]; }
  const std::uint8_t* at(int x, int y) const { return &bgra[(std::size_t(y) * width + x) * 4]; }
  /// A picture of that size, every byte 0; false (and empty) for a size the
  /// readers would refuse.
  bool resize(int w, int h);
};

/// Pictures larger than this on a side are refused, read or made: beyond it
/// a header is more likely damaged than the picture real.
inline constexpr int kKyPictureMaxSide = 8192;

enum class KyPictureFormat { Bmp, Jpeg, Tiff, Png };

enum class KyPictureError {
  None,
  NotFound,    // the file can't be opened
  UnknownKind, // the bytes are none of the four formats
  Damaged,     // truncated or malformed
  TooLarge,    // a side beyond kKyPictureMaxSide
  WriteFailed, // the file can't be written whole
};

/// Reads the picture the bytes hold; on failure `why` (when given) says what
/// went wrong for the trace and `pixels` is left empty.
KyPictureError kyPictureDecode(const std::uint8_t* data, std::size_t size, KyPicturePixels& pixels,
                               std::string* why = nullptr);
KyPictureError kyPictureReadFile(const std::string& path, KyPicturePixels& pixels,
                                 std::string* why = nullptr);

/// The file bytes of a picture in a format. With 3 channels alpha is left
/// out; JPEG and BMP never keep it. Nothing in the bytes depends on the time
/// or the machine, so the same picture gives the same bytes.
KyPictureError kyPictureEncode(const KyPicturePixels& pixels, KyPictureFormat format, int channels,
                               std::vector<std::uint8_t>& bytes);
/// Encodes and writes the file whole; a file that can't be finished is
/// removed again.
KyPictureError kyPictureWriteFile(const std::string& path, const KyPicturePixels& pixels,
                                  KyPictureFormat format, int channels);

/// A 32-bit bitmap of the image the bytes hold (transparency over white);
/// null for bytes of another kind or a damaged image.
HBITMAP kyGdiBitmapFromImageData(const std::uint8_t* data, std::size_t size);
