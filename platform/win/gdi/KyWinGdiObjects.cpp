// KyWinGdiObjects.cpp - drawing objects, their handles and live counts,
// stock objects, regions, palettes, rectangles and the system tables.
#include "KyWinGdiInternal.h"
#include "KyWinGdiplus.h"
#include "KyWinImage.h"
#include "KyWinMonitor.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Hands a new object to the shared table and returns the table's key as its handle. The brush,
// pen, font, palette and region makers below end here, so the table owns what they make, and
// DeleteObject, GetObject and the live count all find it there.
template <class T> HGDIOBJ addObject(std::unique_ptr<T> object)
{
  // The type is read before the call: arguments may be evaluated in either order, and once the
  // pointer has been moved from, object is null.
  const DWORD type = object->type;
  return reinterpret_cast<HGDIOBJ>(kyGdiTable().add(std::move(object), type));
}

// The stock flag settles two things later: DeleteObject leaves a stock object in place, and
// kyGdiLiveObjectCount passes over it.
HBRUSH makeBrush(UINT style, COLORREF color, bool stock)
{
  auto brush = std::make_unique<KyGdiBrush>();
  brush->log.lbStyle = style;
  brush->log.lbColor = color;
  brush->stock = stock;
  return static_cast<HBRUSH>(addObject(std::move(brush)));
}

HPEN makePen(int style, int width, COLORREF color, bool stock)
{
  auto pen = std::make_unique<KyGdiPen>();
  pen->log.lopnStyle = static_cast<UINT>(style);
  // A negative width is raised to 0, so -3 and 0 give the same pen; the width lives in the x half
  // of the point.
  pen->log.lopnWidth.x = std::max(width, 0);
  pen->log.lopnColor = color;
  pen->stock = stock;
  return static_cast<HPEN>(addObject(std::move(pen)));
}

HFONT makeFont(const LOGFONT& log, bool stock)
{
  auto font = std::make_unique<KyGdiFont>();
  font->log = log;
  font->stock = stock;
  return static_cast<HFONT>(addObject(std::move(font)));
}

// The classic colour scheme; fixed so pictures never depend on a desktop.
constexpr std::array<COLORREF, 25> kSysColors = {
    RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128),
    RGB(212, 208, 200), RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(0, 0, 0),       RGB(255, 255, 255), RGB(212, 208, 200), RGB(212, 208, 200),
    RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255), RGB(212, 208, 200),
    RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),
    RGB(255, 255, 225)};

// The fixed objects, indexed by the stock constants. Slots 9, 10, 11, 14 and 16 are given no
// object and stay null, so GetStockObject answers null for them even though they are in range.
struct StockObjects {
  std::array<HGDIOBJ, 18> objects{};
  // Runs parallel to kSysColors: brush i is solid in colour i, and the size is taken from that
  // table so the two can't drift apart.
  std::array<HBRUSH, kSysColors.size()> sysBrushes{};
  StockObjects()
  {
    objects[WHITE_BRUSH] = makeBrush(BS_SOLID, RGB(255, 255, 255), true);
    objects[LTGRAY_BRUSH] = makeBrush(BS_SOLID, RGB(192, 192, 192), true);
    objects[GRAY_BRUSH] = makeBrush(BS_SOLID, RGB(128, 128, 128), true);
    objects[DKGRAY_BRUSH] = makeBrush(BS_SOLID, RGB(64, 64, 64), true);
    objects[BLACK_BRUSH] = makeBrush(BS_SOLID, RGB(0, 0, 0), true);
    objects[NULL_BRUSH] = makeBrush(BS_NULL, 0, true);
    objects[WHITE_PEN] = makePen(PS_SOLID, 0, RGB(255, 255, 255), true);
    objects[BLACK_PEN] = makePen(PS_SOLID, 0, RGB(0, 0, 0), true);
    objects[NULL_PEN] = makePen(PS_NULL, 0, 0, true);
    // The fields not set here keep the defaults of LOGFONT, such as normal weight and no italics.
    LOGFONT gui;
    gui.lfHeight = -11;
    std::strcpy(gui.lfFaceName, "MS Shell Dlg");
    objects[DEFAULT_GUI_FONT] = makeFont(gui, true);
    objects[ANSI_VAR_FONT] = makeFont(gui, true);
    // Starts as a copy of the dialog font, then replaces height, weight and face; changes to gui
    // above this line therefore reach the system font too, unless it overrides them.
    LOGFONT system = gui;
    system.lfHeight = 16;
    system.lfWeight = FW_BOLD;
    std::strcpy(system.lfFaceName, "System");
    objects[SYSTEM_FONT] = makeFont(system, true);
    // Sixteen colours, and their order is their index: black is 0, pure red is 9 and white is 15.
    // Reordering them changes what index lookups answer.
    auto palette = std::make_unique<KyGdiPalette>();
    palette->stock = true;
    for (COLORREF c : {RGB(0, 0, 0), RGB(128, 0, 0), RGB(0, 128, 0), RGB(128, 128, 0),
                       RGB(0, 0, 128), RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
                       RGB(128, 128, 128), RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 0),
                       RGB(0, 0, 255), RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)})
      palette->entries.push_back({GetRValue(c), GetGValue(c), GetBValue(c), 0});
    objects[DEFAULT_PALETTE] = addObject(std::move(palette));
    for (std::size_t i = 0; i < kSysColors.size(); ++i)
      sysBrushes[i] = makeBrush(BS_SOLID, kSysColors[i], true);
  }
};

// Built on the first call, which also puts the stock objects into the table. The constructor must
// not call stock() or GetStockObject, since entering a static again during its own initialisation
// is undefined.
StockObjects& stock()
{
  static StockObjects objects;
  return objects;
}

// Looks a handle up as a region. The callers below test the result for null before they touch the
// cairo region inside.
KyGdiRegion* region(HRGN handle)
{
  return kyGdiGet<KyGdiRegion>(handle, OBJ_REGION);
}

// Turns edges into the origin and size cairo wants. Reversed edges give size 0 rather than a
// negative one: left 10 and right 4 become x 10, width 0.
cairo_rectangle_int_t cairoRect(int left, int top, int right, int bottom)
{
  return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

// Classifies by the number of rectangles cairo needs to cover the area: none is empty, one is
// simple, more is complex. An L shape needs two, so it is complex although it is in one piece.
int regionKind(const cairo_region_t* r)
{
  const int n = cairo_region_num_rectangles(r);
  return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace

// One table holds the drawing objects and the device contexts alike, so code that walks it must
// check the type before casting. Being a local static, it exists as soon as anyone asks for it.
KyWinHandleTable<KyGdiObject>& kyGdiTable()
{
  static KyWinHandleTable<KyGdiObject> table;
  return table;
}

// Leaves stock objects out, so the figure doesn't jump when the first use of stock() creates them.
// Image lists and the picture library keep their own counts, which are added at the end.
DWORD kyGdiLiveObjectCount()
{
  DWORD count = 0;
  kyGdiTable().forEach([&](std::uintptr_t, const KyGdiObject& object) {
    if (!object.stock)
      ++count;
  });
  return count + kyGdiLiveImageListObjects() + kyGdiplusLiveObjects();
}

HGDIOBJ GetStockObject(int which)
{
  // The range is checked before indexing; -1 and 18 both give null.
  if (which < 0 || which >= static_cast<int>(stock().objects.size()))
    return nullptr;
  return stock().objects[which];
}

// Removes an object unless it is a device context, a stock object or still selected somewhere. The
// checks run from cheap to costly, and the walk over the whole table comes last.
BOOL DeleteObject(HGDIOBJ handle)
{
  KyGdiObject* object = kyGdiTable().get(reinterpret_cast<std::uintptr_t>(handle));
  if (!object || object->type == OBJ_DC || object->type == OBJ_MEMDC)
    return FALSE;
  if (object->stock)
    return TRUE; // deleting a stock object is harmless and does nothing
  // An object selected into a DC stays alive, as the call is documented to refuse it.
  if (object->type == OBJ_BITMAP && static_cast<KyGdiBitmap*>(object)->selectedIn)
    return FALSE;
  // Bitmaps answer for themselves through selectedIn; for the other kinds the current state of
  // each device context is compared with the handle.
  bool selected = false;
  kyGdiTable().forEach([&](std::uintptr_t, const KyGdiObject& o) {
    // This test must come before the cast below, because the other kinds of object are not a
    // KyGdiDc and have no state to read.
    if (o.type != OBJ_DC && o.type != OBJ_MEMDC)
      return;
    const auto& s = static_cast<const KyGdiDc&>(o).state;
    selected =
        selected || s.pen == handle || s.brush == handle || s.font == handle || s.palette == handle;
  });
  if (selected)
    return FALSE;
  kyGdiTable().remove(reinterpret_cast<std::uintptr_t>(handle));
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ handle)
{
  const KyGdiObject* object = kyGdiTable().get(reinterpret_cast<std::uintptr_t>(handle));
  return object ? object->type : 0;
}

// Copies out the description of an object. A null buffer asks for the size needed, a buffer that
// is too small gets 0 and is left untouched, and otherwise the result is the number of bytes
// written.
int GetObject(HGDIOBJ handle, int size, void* out)
{
  const KyGdiObject* object = kyGdiTable().get(reinterpret_cast<std::uintptr_t>(handle));
  if (!object)
    return 0;
  // Generic, so sizeof is that of the structure passed in; each case below only has to choose the
  // right one.
  auto copy = [&](const auto& value) {
    const int n = static_cast<int>(sizeof(value));
    if (!out)
      return n;
    if (size < n)
      return 0;
    std::memcpy(out, &value, n);
    return n;
  };
  switch (object->type) {
  case OBJ_PEN:
    return copy(static_cast<const KyGdiPen*>(object)->log);
  case OBJ_BRUSH:
    return copy(static_cast<const KyGdiBrush*>(object)->log);
  case OBJ_FONT:
    return copy(static_cast<const KyGdiFont*>(object)->log);
  case OBJ_BITMAP: {
    const auto* b = static_cast<const KyGdiBitmap*>(object);
    BITMAP bm;
    bm.bmWidth = cairo_image_surface_get_width(b->surface);
    bm.bmHeight = cairo_image_surface_get_height(b->surface);
    bm.bmBitsPixel = static_cast<WORD>(b->bitsPerPixel);
    // Rows are rounded up to whole 16-bit words: 3 pixels at 24 bits are 72 bits, (72 + 15) / 16
    // is 5 words, so 10 bytes.
    bm.bmWidthBytes = ((bm.bmWidth * b->bitsPerPixel + 15) / 16) * 2;
    // For a DIB section this points straight into the bitmap's own storage, so it must not be used
    // after the bitmap is deleted. Other bitmaps report null.
    bm.bmBits = b->dibSection ? const_cast<BYTE*>(b->bits.data()) : nullptr;
    return copy(bm);
  }
  case OBJ_PAL: {
    // A palette reports its number of entries as a WORD, not its colours; those come from
    // GetPaletteEntries.
    const WORD n = static_cast<WORD>(static_cast<const KyGdiPalette*>(object)->entries.size());
    return copy(n);
  }
  // Regions and device contexts have no structure to copy and end here with 0.
  default:
    return 0;
  }
}

HPEN CreatePen(int style, int width, COLORREF color)
{
  return makePen(style, width, color, false);
}
HBRUSH CreateSolidBrush(COLORREF color)
{
  return makeBrush(BS_SOLID, color, false);
}
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush)
{
  return brush ? makeBrush(brush->lbStyle, brush->lbColor, false) : nullptr;
}
HFONT CreateFontIndirect(const LOGFONT* font)
{
  return font ? makeFont(*font, false) : nullptr;
}

// Packs the arguments into a LOGFONT. The flag and quality arguments keep their low byte, so an
// italic of 256 would arrive as 0. A null face leaves the name empty.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, const char* face)
{
  LOGFONT log;
  log.lfHeight = height;
  log.lfWidth = width;
  log.lfEscapement = escapement;
  log.lfOrientation = orientation;
  log.lfWeight = weight;
  log.lfItalic = static_cast<BYTE>(italic);
  log.lfUnderline = static_cast<BYTE>(underline);
  log.lfStrikeOut = static_cast<BYTE>(strikeOut);
  log.lfCharSet = static_cast<BYTE>(charSet);
  log.lfOutPrecision = static_cast<BYTE>(outPrecision);
  log.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  log.lfQuality = static_cast<BYTE>(quality);
  log.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // At most 31 characters are copied into the 32-byte name. strncpy adds no terminator when it
  // cuts a name short, but the array starts out zeroed, so its last byte still ends the string.
  if (face)
    std::strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
  return makeFont(log, false);
}

// Refuses an empty palette as well as one over 256 entries, the size of the array in LOGPALETTE.
// Having at least one entry is what lets GetNearestColor index the result of its search.
HPALETTE CreatePalette(const LOGPALETTE* log)
{
  if (!log || log->palNumEntries == 0 || log->palNumEntries > 256)
    return nullptr;
  auto palette = std::make_unique<KyGdiPalette>();
  // The entries are copied, so the caller may free or reuse the LOGPALETTE afterwards.
  palette->entries.assign(log->palPalEntry, log->palPalEntry + log->palNumEntries);
  return static_cast<HPALETTE>(addObject(std::move(palette)));
}

// With a null buffer it returns the total number of entries, whatever start and count say.
// Otherwise it copies what is there: start 14 and count 5 on a palette of 16 copies two and
// returns 2.
UINT GetPaletteEntries(HPALETTE handle, UINT start, UINT count, PALETTEENTRY* entries)
{
  const auto* palette = kyGdiGet<KyGdiPalette>(handle, OBJ_PAL);
  if (!palette)
    return 0;
  if (!entries)
    return static_cast<UINT>(palette->entries.size());
  UINT n = 0;
  for (; n < count && start + n < palette->entries.size(); ++n)
    entries[n] = palette->entries[start + n];
  return n;
}

// Scans all entries and measures red, green and blue alike. For RGB(200, 0, 0) in the default
// palette, dark red is 72 squared, or 5184, away and pure red 55 squared, or 3025, so the answer
// is 9.
UINT GetNearestPaletteIndex(HPALETTE handle, COLORREF color)
{
  const auto* palette = kyGdiGet<KyGdiPalette>(handle, OBJ_PAL);
  if (!palette)
    return CLR_INVALID;
  // Nearest by squared distance; the first of equals wins, as lookups by
  // index must be stable.
  UINT best = 0;
  // Starting at the largest long lets the first entry win its comparison. The greatest real
  // distance is 3 times 255 squared, 195075, which fits easily.
  long bestDistance = std::numeric_limits<long>::max();
  for (UINT i = 0; i < palette->entries.size(); ++i) {
    const PALETTEENTRY& e = palette->entries[i];
    const long dr = e.peRed - GetRValue(color), dg = e.peGreen - GetGValue(color),
               db = e.peBlue - GetBValue(color);
    const long d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

COLORREF GetNearestColor(HDC dc, COLORREF color)
{
  KyGdiDc* d = kyGdiDc(dc);
  if (!d)
    return CLR_INVALID;
  // True-colour surfaces show every colour; only a selected palette narrows them.
  if (!d->state.palette || d->state.palette == GetStockObject(DEFAULT_PALETTE))
    return color & 0xffffff;
  // The lookup isn't tested for null, because SelectPalette stores a handle only after it proved
  // to be a palette and DeleteObject refuses one that is still selected. Code that weakens either
  // check must add a test here.
  const auto* palette = kyGdiGet<KyGdiPalette>(d->state.palette, OBJ_PAL);
  const PALETTEENTRY& e = palette->entries[GetNearestPaletteIndex(d->state.palette, color)];
  return RGB(e.peRed, e.peGreen, e.peBlue);
}

// Returns the previous palette so the caller can put it back. A context that never had one answers
// with the stock default, which GetNearestColor treats the same as none. The last argument is
// ignored.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL)
{
  KyGdiDc* d = kyGdiDc(dc);
  if (!d || !kyGdiGet<KyGdiPalette>(palette, OBJ_PAL))
    return nullptr;
  HPALETTE old =
      d->state.palette ? d->state.palette : static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  d->state.palette = palette;
  return old;
}

// There is no hardware palette to load, so a valid context reports 0 entries changed; a bad one
// gets -1 as an unsigned value.
UINT RealizePalette(HDC dc)
{
  return kyGdiDc(dc) ? 0 : static_cast<UINT>(-1);
}

// The corners may come in any order: (10, 10, 0, 0) makes the same region as (0, 0, 10, 10).
HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
  auto r = std::make_unique<KyGdiRegion>();
  const cairo_rectangle_int_t rect = cairoRect(std::min(left, right), std::min(top, bottom),
                                               std::max(left, right), std::max(top, bottom));
  cairo_region_union_rectangle(r->region, &rect);
  return static_cast<HRGN>(addObject(std::move(r)));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

// Stores a combined with b in dest and returns the kind of the result. Squares (0, 0, 10, 10) and
// (5, 5, 15, 15) under RGN_AND leave one square, a simple region; under RGN_DIFF they leave an L,
// a complex one.
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode)
{
  KyGdiRegion* d = region(dest);
  KyGdiRegion* ra = region(a);
  // A plain copy ignores b, which may then be null; using a in its place lets the one check below
  // serve every mode.
  KyGdiRegion* rb = mode == RGN_COPY ? ra : region(b);
  if (!d || !ra || !rb)
    return ERROR;
  // Work on a copy: dest may be one of the sources.
  cairo_region_t* result = cairo_region_copy(ra->region);
  switch (mode) {
  case RGN_AND:
    cairo_region_intersect(result, rb->region);
    break;
  case RGN_OR:
    cairo_region_union(result, rb->region);
    break;
  case RGN_XOR:
    cairo_region_xor(result, rb->region);
    break;
  case RGN_DIFF:
    cairo_region_subtract(result, rb->region);
    break;
  case RGN_COPY:
    break;
  default:
    // An unknown mode must release the copy before leaving; dest has not been touched yet.
    cairo_region_destroy(result);
    return ERROR;
  }
  // The old region is freed only now, since it may have been read as a source above.
  cairo_region_destroy(d->region);
  d->region = result;
  return regionKind(result);
}

// Replaces the shape behind an existing handle, so whoever holds that handle sees the new
// rectangle.
BOOL SetRectRgn(HRGN handle, int left, int top, int right, int bottom)
{
  KyGdiRegion* r = region(handle);
  if (!r)
    return FALSE;
  cairo_region_destroy(r->region);
  const cairo_rectangle_int_t rect = cairoRect(left, top, right, bottom);
  r->region = cairo_region_create_rectangle(&rect);
  return TRUE;
}

int OffsetRgn(HRGN handle, int dx, int dy)
{
  KyGdiRegion* r = region(handle);
  if (!r)
    return ERROR;
  cairo_region_translate(r->region, dx, dy);
  return regionKind(r->region);
}

// A bad handle gives the same FALSE as a point outside.
BOOL PtInRegion(HRGN handle, int x, int y)
{
  KyGdiRegion* r = region(handle);
  return r && cairo_region_contains_point(r->region, x, y);
}

// Compares the areas covered, not the handles: two separate regions with the same shape are equal.
BOOL EqualRgn(HRGN a, HRGN b)
{
  KyGdiRegion* ra = region(a);
  KyGdiRegion* rb = region(b);
  return ra && rb && cairo_region_equal(ra->region, rb->region);
}

// Turns cairo's origin and size back into edges: x 5 with width 10 gives left 5 and right 15. A
// failure is ERROR, which is 0 and so differs from NULLREGION.
int GetRgnBox(HRGN handle, RECT* box)
{
  KyGdiRegion* r = region(handle);
  if (!r || !box)
    return ERROR;
  cairo_rectangle_int_t extents;
  cairo_region_get_extents(r->region, &extents);
  *box = {extents.x, extents.y, extents.x + extents.width, extents.y + extents.height};
  return regionKind(r->region);
}

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom)
{
  if (!rect)
    return FALSE;
  *rect = {left, top, right, bottom};
  return TRUE;
}
BOOL SetRectEmpty(RECT* rect)
{
  return SetRect(rect, 0, 0, 0, 0);
}
// A null pointer counts as empty, and so does a rectangle whose edges have crossed.
BOOL IsRectEmpty(const RECT* rect)
{
  return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}
// Right and bottom edges are outside, so rectangles that share an edge never both claim a point:
// in (0, 0, 10, 10), x 9 is inside and x 10 is not.
BOOL PtInRect(const RECT* rect, POINT p)
{
  return rect && p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom;
}
BOOL OffsetRect(RECT* rect, int dx, int dy)
{
  return rect &&
         SetRect(rect, rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy);
}
// Negative amounts shrink, and nothing stops the edges from crossing: (0, 0, 10, 10) by -6 becomes
// (6, 6, 4, 4), which IsRectEmpty then reports as empty.
BOOL InflateRect(RECT* rect, int dx, int dy)
{
  return rect &&
         SetRect(rect, rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy);
}
// The result is worked out in a local first, so out may be the same rectangle as a or b.
// Rectangles that merely touch don't intersect, and out is then set to all zeros.
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b)
{
  if (!out || !a || !b)
    return FALSE;
  const RECT r = {std::max(a->left, b->left), std::max(a->top, b->top),
                  std::min(a->right, b->right), std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    SetRectEmpty(out);
    return FALSE;
  }
  *out = r;
  return TRUE;
}
// An empty rectangle adds nothing, so a zeroed one doesn't drag the box to the origin. FALSE means
// that both were empty. The new edges are all computed before out is written, so out may also be
// an input, as virtualScreen does.
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b)
{
  if (!out || !a || !b)
    return FALSE;
  if (IsRectEmpty(a) || IsRectEmpty(b)) {
    *out = IsRectEmpty(a) ? *b : *a;
    return !IsRectEmpty(out);
  }
  *out = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
          std::max(a->bottom, b->bottom)};
  return TRUE;
}
BOOL EqualRect(const RECT* a, const RECT* b)
{
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
         a->bottom == b->bottom;
}
BOOL CopyRect(RECT* out, const RECT* in)
{
  // The comma expression copies first and then yields TRUE; with either pointer null, nothing is
  // copied.
  return out && in && (*out = *in, TRUE);
}

// Scales a number as number * numerator / denominator. MulDiv(8, 96, 72) is 768 / 72, with half
// the divisor added 804 / 72, so 11. It returns -1 for a zero divisor or a result beyond int,
// which looks the same as a true -1.
int MulDiv(int number, int numerator, int denominator)
{
  if (denominator == 0)
    return -1;
  // Rounds half away from zero, on 64 bits so the product cannot overflow.
  long long p = static_cast<long long>(number) * numerator;
  long long d = denominator;
  // Moves the sign to the product, so that the half added below is positive. Division truncates
  // toward zero, hence a negative product is negated, rounded and negated back: -5 / 2 gives -3,
  // as 5 / 2 gives 3.
  if (d < 0) {
    p = -p;
    d = -d;
  }
  const long long q = p >= 0 ? (p + d / 2) / d : -((-p + d / 2) / d);
  if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min())
    return -1;
  return static_cast<int>(q);
}

namespace {

/// The rectangle around every monitor.
RECT virtualScreen()
{
  // Starts from a real monitor, so the list must not be empty. With monitors at 0 to 1920 and
  // -1280 to 0 across, the result runs from -1280 to 1920.
  RECT all = kyWinMonitors().front().monitor;
  for (const KyWinMonitorLayout& monitor : kyWinMonitors())
    UnionRect(&all, &all, &monitor.monitor);
  return all;
}

} // namespace

// The first monitor in the list stands for the main screen, while the virtual sizes span all of
// them. The other measures are fixed numbers, so layouts come out the same on every machine.
int GetSystemMetrics(int index)
{
  switch (index) {
  case SM_CXSCREEN:
    return kyWinMonitors().front().monitor.right - kyWinMonitors().front().monitor.left;
  case SM_CYSCREEN:
    return kyWinMonitors().front().monitor.bottom - kyWinMonitors().front().monitor.top;
  case SM_XVIRTUALSCREEN:
    return virtualScreen().left;
  case SM_YVIRTUALSCREEN:
    return virtualScreen().top;
  case SM_CXVIRTUALSCREEN:
    return virtualScreen().right - virtualScreen().left;
  case SM_CYVIRTUALSCREEN:
    return virtualScreen().bottom - virtualScreen().top;
  case SM_CXVSCROLL:
  case SM_CYHSCROLL:
    return 16;
  case SM_CYCAPTION:
    return 18;
  case SM_CXBORDER:
  case SM_CYBORDER:
    return 1;
  case SM_CXDLGFRAME:
  case SM_CYDLGFRAME:
    return 3;
  case SM_CXICON:
  case SM_CYICON:
  case SM_CXCURSOR:
  case SM_CYCURSOR:
    return 32;
  case SM_CYMENU:
    return 19;
  case SM_CXSIZE:
  case SM_CYSIZE:
    return 18; // a caption button fills the caption's height
  case SM_CXFRAME:
  case SM_CYFRAME:
    return 4;
  case SM_CXMINTRACK:
    return 112;
  case SM_CYMINTRACK:
    return 27;
  case SM_CXEDGE:
  case SM_CYEDGE:
    return 2;
  case SM_CXSMICON:
  case SM_CYSMICON:
    return 16;
  case SM_CYSMCAPTION:
    return 15;
  case SM_CMONITORS:
    return static_cast<int>(kyWinMonitors().size());
  // Unknown indexes give 0, which a caller can't tell from a measure that really is zero.
  default:
    return 0;
  }
}

// An index outside the table gives 0, the same value as black.
DWORD GetSysColor(int index)
{
  return index >= 0 && index < static_cast<int>(kSysColors.size()) ? kSysColors[index] : 0;
}

// Returns a shared stock brush, so callers need not delete it; if they do, DeleteObject says TRUE
// and keeps it.
HBRUSH GetSysColorBrush(int index)
{
  return index >= 0 && index < static_cast<int>(kSysColors.size()) ? stock().sysBrushes[index]
                                                                   : nullptr;
}
