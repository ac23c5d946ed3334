// KyWinPicture.h - OLE picture objects: an icon or bitmap handed across COM
// interfaces, owning its handle or only lending it.
#pragma once
#include "KyComObject.h"
#include "KyWinGdi.h"
#include "KyWinImage.h"

using OLE_HANDLE = std::uintptr_t;
/// Sizes in 0.01 mm, as pictures measure themselves.
using OLE_XSIZE_HIMETRIC = LONG;
using OLE_YSIZE_HIMETRIC = LONG;
inline constexpr std::int16_t PICTYPE_BITMAP = 1;
inline constexpr std::int16_t PICTYPE_ICON = 3;

/// A picture: its kind and the icon or bitmap handle it shows.
struct IPicture : IUnknown {
  static constexpr IID iid = {
      0x7BF80980, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};
  virtual HRESULT get_Handle(OLE_HANDLE* handle) = 0;
  virtual HRESULT get_Type(std::int16_t* type) = 0;
  /// The picture's size in 0.01 mm, at 96 pixels an inch.
  virtual HRESULT get_Width(OLE_XSIZE_HIMETRIC* width) = 0;
  virtual HRESULT get_Height(OLE_YSIZE_HIMETRIC* height) = 0;
  /// Draws the source part, given in 0.01 mm with y growing upward from the
  /// picture's bottom (so `ySrc` is the top and `cySrc` negative for an
  /// upright copy), into the device's rectangle (x, y, cx, cy).
  virtual HRESULT Render(HDC dc, LONG x, LONG y, LONG cx, LONG cy, OLE_XSIZE_HIMETRIC xSrc,
                         OLE_YSIZE_HIMETRIC ySrc, OLE_XSIZE_HIMETRIC cxSrc,
                         OLE_YSIZE_HIMETRIC cySrc, const RECT* bounds) = 0;
};

/// What a picture is made over.
struct PICTDESC {
  UINT cbSizeofstruct = sizeof(PICTDESC);
  std::int16_t picType = 0;
  HBITMAP hbitmap = nullptr; // PICTYPE_BITMAP
  HICON hicon = nullptr;     // PICTYPE_ICON
};

/// A picture over a handle; with `own` the picture destroys the handle when
/// it goes, else the handle's owner keeps it alive longer than the picture.
/// E_INVALIDARG for another kind or a null handle.
HRESULT OleCreatePictureIndirect(const PICTDESC* desc, REFIID iid, bool own, void** picture);

/// A picture of the image file's bytes (PNG, JPEG or BMP), owning its
/// bitmap; E_POINTER without `picture`, E_FAIL for bytes that hold no
/// readable image.
HRESULT kyWinLoadPicture(const std::uint8_t* data, std::size_t size, REFIID iid, void** picture);
