// KyWinImageFile.h - image files read into bitmaps: PNG, JPEG and BMP, told
// apart by their first bytes, never by a file name.
#pragma once
#include <cstddef>
#include <cstdint>

#include "KyWinGdi.h"

/// A 32-bit bitmap of the image the bytes hold (PNG transparency over
/// white); null for bytes of another kind or a damaged image.
HBITMAP kyGdiBitmapFromImageData(const std::uint8_t* data, std::size_t size);
