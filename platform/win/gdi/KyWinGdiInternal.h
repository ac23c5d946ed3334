// KyWinGdiInternal.h - what the drawing interface's files and the window
// system share: the object records behind the handles and the surfaces that
// device contexts draw on.
#pragma once
#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "KyWinGdi.h"
#include "KyWinHandleTable.h"

/// Every drawing object and device context; `type` is an OBJ_ value.
struct KyGdiObject {
  explicit KyGdiObject(DWORD t) : type(t) {}
  virtual ~KyGdiObject() = default;
  DWORD type;
  bool stock = false;
};

struct KyGdiPen : KyGdiObject {
  KyGdiPen() : KyGdiObject(OBJ_PEN) {}
  LOGPEN log;
};

struct KyGdiBrush : KyGdiObject {
  KyGdiBrush() : KyGdiObject(OBJ_BRUSH) {}
  LOGBRUSH log;
};

struct KyGdiFont : KyGdiObject {
  KyGdiFont() : KyGdiObject(OBJ_FONT) {}
  LOGFONT log;
};

struct KyGdiPalette : KyGdiObject {
  KyGdiPalette() : KyGdiObject(OBJ_PAL) {}
  std::vector<PALETTEENTRY> entries;
};

struct KyGdiRegion : KyGdiObject {
  KyGdiRegion() : KyGdiObject(OBJ_REGION), region(cairo_region_create()) {}
  ~KyGdiRegion() override { cairo_region_destroy(region); }
  cairo_region_t* region;
};

/// Pixels live in an opaque 32-bit image surface; a bitmap of another depth
/// also keeps its own bits in its own layout, converted to and from the
/// surface when it is drawn on or read (`syncFromBits`/`syncToBits`).
struct KyGdiBitmap : KyGdiObject {
  KyGdiBitmap() : KyGdiObject(OBJ_BITMAP) {}
  ~KyGdiBitmap() override
  {
    if (surface)
      cairo_surface_destroy(surface);
  }
  cairo_surface_t* surface = nullptr;
  int bitsPerPixel = 32;
  bool dibSection = false;
  bool topDown = false;
  std::vector<RGBQUAD> colors;
  std::vector<BYTE> bits; // a DIB section's own bits, bottom-up unless topDown
  // A device bitmap's bits as it was made, kept exact until it is selected
  // for drawing (a palette depth can't always be read back from colours).
  std::vector<BYTE> deviceBits;
  HDC selectedIn = nullptr;
};

/// Drawing state kept by SaveDC.
struct KyGdiDcState {
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  HFONT font = nullptr;
  HPALETTE palette = nullptr;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP;
  int stretchMode = 1;
  POINT origin;
  POINT position;
  std::shared_ptr<cairo_region_t> clip; // device pixels; null: whole surface
};

struct KyGdiDc : KyGdiObject {
  KyGdiDc(DWORD type) : KyGdiObject(type) {}
  HBITMAP bitmap = nullptr;          // a memory DC's selected bitmap
  cairo_surface_t* target = nullptr; // a window DC's surface, borrowed
  RECT bounds;                       // a window DC's part of its surface, device pixels
  KyGdiDcState state;
  std::vector<KyGdiDcState> saved;
};

KyWinHandleTable<KyGdiObject>& kyGdiTable();
template <class T> T* kyGdiGet(const void* handle, DWORD type)
{
  KyGdiObject* object = kyGdiTable().get(reinterpret_cast<std::uintptr_t>(handle));
  return object && object->type == type ? static_cast<T*>(object) : nullptr;
}
KyGdiDc* kyGdiDc(HDC dc);

/// A DC drawing on `surface` within `bounds` (device pixels), its origin at
/// the bounds' top left; the window system paints windows through these.
HDC kyGdiCreateSurfaceDc(cairo_surface_t* surface, const RECT& bounds);

/// The surface a DC draws on now, with the DIB section's bits made current;
/// null for a memory DC without a bitmap.
cairo_surface_t* kyGdiSurface(KyGdiDc& dc);
/// Marks the surface changed: a DIB section's own bits follow it.
void kyGdiSurfaceChanged(KyGdiDc& dc);

/// The device-pixel clip of a DC: its region, or its bounds.
std::shared_ptr<cairo_region_t> kyGdiClip(KyGdiDc& dc);

/// Fills device pixels of `rect` (logical) through the clip with a colour.
void kyGdiFillLogical(KyGdiDc& dc, const RECT& rect, COLORREF color);

/// Opaque surface pixel of a colour, and back.
inline std::uint32_t kyGdiPixel(COLORREF c)
{
  return 0xff000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}
inline COLORREF kyGdiColor(std::uint32_t pixel)
{
  return RGB((pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
}

void kyGdiSyncFromBits(KyGdiBitmap& bitmap);
void kyGdiSyncToBits(KyGdiBitmap& bitmap);

// Fonts: the shipped face at the logical font's size.
struct KyGdiGlyph {
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  int pitch = 0;
  int advance = 0;
  std::vector<BYTE> bits; // 1 bit a pixel, most significant first
};
struct KyGdiFace;
/// The face and size a logical font maps onto; never null.
KyGdiFace& kyGdiFace(const LOGFONT& font);
const KyGdiGlyph& kyGdiGlyph(KyGdiFace& face, char32_t code);
TEXTMETRIC kyGdiMetrics(KyGdiFace& face);
/// The logical font a DC draws text with.
const LOGFONT& kyGdiDcFont(KyGdiDc& dc);
/// Code points of UTF-8 text; bytes that are not UTF-8 stand for themselves.
std::u32string kyGdiDecode(const char* text, std::size_t length);
int kyGdiTextWidth(KyGdiFace& face, std::u32string_view text);
/// Draws text with its cell's top left at (x, y) logical, in the text colour.
void kyGdiDrawGlyphs(KyGdiDc& dc, KyGdiFace& face, int x, int y, std::u32string_view text,
                     const int* dx = nullptr);
