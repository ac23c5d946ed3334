// KyWinPicture.h - OLE picture objects: an icon or bitmap handed across COM
// interfaces, owning its handle or only lending it.
#pragma once
#include "KyComObject.h"
#include "KyWinGdi.h"
#include "KyWinImage.h"

using OLE_HANDLE = std::uintptr_t;
inline constexpr std::int16_t PICTYPE_BITMAP = 1;
inline constexpr std::int16_t PICTYPE_ICON = 3;

/// A picture: its kind and the icon or bitmap handle it shows.
struct IPicture : IUnknown {
  static constexpr IID iid = {
      0x7BF80980, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};
  virtual HRESULT get_Handle(OLE_HANDLE* handle) = 0;
  virtual HRESULT get_Type(std::int16_t* type) = 0;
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
