// KyWinImage.h - icons and cursors (pictures with transparency and a hot
// spot) and image lists: rows of same-sized pictures drawn by index.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "KyWinGdi.h"

using HIMAGELIST = struct KyWinImageListHandle*;

/// An icon from a PNG file, scaled to cx by cy (its own size when 0); null
/// when the file is missing or no PNG.
HICON kyGdiIconFromPng(const std::string& file, int cx, int cy, POINT hotSpot = {});
/// An icon from straight (not premultiplied) 8-bit RGBA pixels, rows top to
/// bottom; null for an empty size or no pixels.
HICON kyGdiIconFromPixels(int width, int height, const std::uint8_t* rgba);
/// The pixels of an icon as straight 8-bit RGBA, rows top to bottom; false
/// for a stale icon.
BOOL kyGdiIconPixels(HICON icon, int& width, int& height, std::vector<std::uint8_t>& rgba);
/// A 32-bit bitmap from a PNG file (transparent pixels on white); null when unreadable.
HBITMAP kyGdiBitmapFromPng(const std::string& file);
BOOL DestroyIcon(HICON icon);

/// An icon's or cursor's planes. A colour one has a 32-bit colour bitmap and
/// a 1-bit mask of its size (1 where transparent); a monochrome one no
/// colour bitmap and a mask twice its height, AND rows over XOR rows.
struct ICONINFO {
  BOOL fIcon = TRUE;
  DWORD xHotspot = 0;
  DWORD yHotspot = 0;
  HBITMAP hbmMask = nullptr;
  HBITMAP hbmColor = nullptr;
};
/// The planes as new bitmaps, the caller's to delete.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
HICON CreateIconIndirect(const ICONINFO* info);
inline BOOL DestroyCursor(HCURSOR cursor)
{
  return DestroyIcon(cursor);
}

inline constexpr UINT DI_MASK = 0x1;
inline constexpr UINT DI_IMAGE = 0x2;
inline constexpr UINT DI_NORMAL = 0x3;
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flicker,
                UINT flags);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
/// Size and hot spot of an icon; false for a stale one.
BOOL kyGdiIconSize(HICON icon, SIZE& size, POINT& hotSpot);

inline constexpr UINT ILC_MASK = 0x0001;
inline constexpr UINT ILC_COLOR24 = 0x0018;
inline constexpr UINT ILC_COLOR32 = 0x0020;
inline constexpr UINT ILD_NORMAL = 0x0000;
inline constexpr UINT ILD_TRANSPARENT = 0x0001;
inline constexpr UINT ILD_BLEND25 = 0x0002;
inline constexpr UINT ILD_BLEND50 = 0x0004;
inline constexpr UINT ILD_MASK = 0x0010;
inline constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000;

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
/// Adds the images of a bitmap strip; a mask bitmap's white pixels are transparent.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
/// Adds the images of a strip with one colour as transparent.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask);
/// Replaces image `index`, or adds when it is -1.
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
inline int ImageList_AddIcon(HIMAGELIST list, HICON icon)
{
  return ImageList_ReplaceIcon(list, -1, icon);
}
BOOL ImageList_Remove(HIMAGELIST list, int index);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
/// A new icon of image `index` that the caller destroys; null for no such image.
HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT flags);
/// The drawing objects the live image lists hold: a picture bitmap each and
/// a mask bitmap for a masked one.
DWORD kyGdiLiveImageListObjects();
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color);
/// ILD_BLEND50 mixes the picture half and half with the highlight colour;
/// ILD_MASK draws the mask (black where the picture shows).
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
