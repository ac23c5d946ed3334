// KyWinPicture.cpp - picture objects over icon and bitmap handles.
#include "KyWinPicture.h"

#include "KyWinImageFile.h"

namespace {

constexpr LONG kHimetricPerInch = 2540;
constexpr LONG kPixelsPerInch = 96;

// Adds half the divisor to round to nearest for sizes of 0 or more: 16 pixels give (40640 + 48) /
// 96 = 423.
LONG toHimetric(LONG pixels)
{
  return (pixels * kHimetricPerInch + kPixelsPerInch / 2) / kPixelsPerInch;
}

// Integer division cuts toward zero, so the half added takes the sign of the value. 423 gives
// 41878 / 2540 = 16 and -423 gives -16, which Render needs for its negative heights.
LONG toPixels(LONG himetric)
{
  return (himetric * kPixelsPerInch +
          (himetric < 0 ? -kHimetricPerInch / 2 : kHimetricPerInch / 2)) /
         kHimetricPerInch;
}

class Picture : public IPicture {
public:
  using Interfaces = KyInterfaces<IPicture>;
  // The description is copied but the handle in it is shared, so a picture that doesn't own it
  // relies on the lender to keep it alive.
  Picture(const PICTDESC& desc, bool own) : mDesc(desc), mOwn(own) {}
  ~Picture()
  {
    if (!mOwn)
      return;
    if (mDesc.picType == PICTYPE_ICON)
      DestroyIcon(mDesc.hicon);
    else
      DeleteObject(mDesc.hbitmap);
  }
  // Hands out the picture's own handle, not a duplicate; an owning picture still destroys it in
  // its destructor.
  HRESULT get_Handle(OLE_HANDLE* handle) override
  {
    if (!handle)
      return E_POINTER;
    *handle = mDesc.picType == PICTYPE_ICON ? reinterpret_cast<OLE_HANDLE>(mDesc.hicon)
                                            : reinterpret_cast<OLE_HANDLE>(mDesc.hbitmap);
    return S_OK;
  }
  HRESULT get_Type(std::int16_t* type) override
  {
    if (!type)
      return E_POINTER;
    *type = mDesc.picType;
    return S_OK;
  }
  HRESULT get_Width(OLE_XSIZE_HIMETRIC* width) override
  {
    if (!width)
      return E_POINTER;
    *width = toHimetric(pixelSize().cx);
    return S_OK;
  }
  HRESULT get_Height(OLE_YSIZE_HIMETRIC* height) override
  {
    if (!height)
      return E_POINTER;
    *height = toHimetric(pixelSize().cy);
    return S_OK;
  }
  HRESULT Render(HDC dc, LONG x, LONG y, LONG cx, LONG cy, OLE_XSIZE_HIMETRIC xSrc,
                 OLE_YSIZE_HIMETRIC ySrc, OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc,
                 const RECT*) override
  {
    if (!dc || cx == 0 || cy == 0)
      return E_INVALIDARG;
    // Icons are drawn whole into the target rectangle; the source part is ignored for them.
    if (mDesc.picType == PICTYPE_ICON)
      return DrawIconEx(dc, x, y, mDesc.hicon, cx, cy, 0, nullptr, DI_NORMAL) ? S_OK : E_FAIL;
    // The source counts upward from the picture's bottom edge.
    const LONG height = pixelSize().cy;
    // Turns the upward source into rows counted from the top. For a 16 pixel high bitmap, ySrc 423
    // gives top 16 - 16 = 0, and cySrc -423 gives a height of 16, an upright copy of the whole.
    const LONG left = toPixels(xSrc);
    const LONG top = height - toPixels(ySrc);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ before = SelectObject(source, mDesc.hbitmap);
    const BOOL drawn =
        StretchBlt(dc, x, y, cx, cy, source, left, top, toPixels(cxSrc), -toPixels(cySrc), SRCCOPY);
    // The bitmap must be out of the memory context before that is deleted, so that it can be
    // selected again in the next call.
    SelectObject(source, before);
    DeleteDC(source);
    return drawn ? S_OK : E_FAIL;
  }

private:
  // Both structures start zeroed, so a handle that can't be read measures 0 by 0.
  SIZE pixelSize() const
  {
    if (mDesc.picType == PICTYPE_ICON) {
      SIZE size{};
      POINT hotSpot{};
      kyGdiIconSize(mDesc.hicon, size, hotSpot);
      return size;
    }
    BITMAP bitmap{};
    GetObject(mDesc.hbitmap, sizeof bitmap, &bitmap);
    return {bitmap.bmWidth, bitmap.bmHeight};
  }
  PICTDESC mDesc;
  bool mOwn;
};

} // namespace

HRESULT OleCreatePictureIndirect(const PICTDESC* desc, REFIID iid, bool own, void** picture)
{
  if (!picture)
    return E_POINTER;
  *picture = nullptr;
  // The handle is checked only for the kind named, so a stray handle in the other field does no
  // harm.
  if (!desc || (desc->picType == PICTYPE_ICON && !desc->hicon) ||
      (desc->picType == PICTYPE_BITMAP && !desc->hbitmap) ||
      (desc->picType != PICTYPE_ICON && desc->picType != PICTYPE_BITMAP))
    return E_INVALIDARG;
  return CComObject<Picture>::create(*desc, own)->QueryInterface(iid, picture);
}

HRESULT kyWinLoadPicture(const std::uint8_t* data, std::size_t size, REFIID iid, void** picture)
{
  if (!picture)
    return E_POINTER;
  *picture = nullptr;
  HBITMAP bitmap = kyGdiBitmapFromImageData(data, size);
  if (!bitmap)
    return E_FAIL;
  PICTDESC desc;
  desc.picType = PICTYPE_BITMAP;
  desc.hbitmap = bitmap;
  // Passing true hands the new bitmap over to the picture, which deletes it when it goes.
  return OleCreatePictureIndirect(&desc, iid, true, picture);
}
