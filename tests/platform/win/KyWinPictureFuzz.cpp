// KyWinPictureFuzz.cpp - the picture file readers (PNG, JPEG, BMP, TIFF) on
// arbitrary bytes: they must read or refuse with a reason, never crash; a
// refusal keeps no pixels; what they read writes out as PNG and reads back
// the same; the bitmap made of it is the only drawing object left, and goes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "KyWinImageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  KyPicturePixels pixels;
  std::string why;
  if (kyPictureDecode(data, size, pixels, &why) != KyPictureError::None) {
    if (!pixels.bgra.empty() || why.empty())
      std::abort();
    if (kyGdiBitmapFromImageData(data, size))
      std::abort();
    return 0;
  }
  if (pixels.width < 1 || pixels.height < 1 || pixels.width > kKyPictureMaxSide ||
      pixels.height > kKyPictureMaxSide ||
      pixels.bgra.size() != std::size_t(pixels.width) * pixels.height * 4)
    std::abort();
  std::vector<std::uint8_t> png;
  KyPicturePixels again;
  if (kyPictureEncode(pixels, KyPictureFormat::Png, 4, png) != KyPictureError::None ||
      kyPictureDecode(png.data(), png.size(), again) != KyPictureError::None ||
      again.bgra != pixels.bgra)
    std::abort();
  const DWORD live = kyGdiLiveObjectCount();
  HBITMAP bitmap = kyGdiBitmapFromImageData(data, size);
  if (!bitmap || kyGdiLiveObjectCount() != live + 1 || !DeleteObject(bitmap) ||
      kyGdiLiveObjectCount() != live)
    std::abort();
  return 0;
}
