// KyWinDc.cpp - device contexts: selected objects, drawing state, clipping,
// and the filling, line and edge calls.
#include "KyWinGdiInternal.h"

#include <algorithm>
#include <cmath>

namespace {

// Keeps the state of device contexts and draws through them, on a surface handed to
// kyGdiCreateSurfaceDc or on the bitmap selected into a memory DC. Logical coordinates become
// surface pixels by adding the DC's bounds and viewport origin. Plain fills go through
// kyGdiFillLogical, which writes pixels itself, while shapes run as callbacks of drawWithCairo on
// a context made for that call. Both fetch surface and clip first, draw, then call
// kyGdiSurfaceChanged; the order matters because fetching the surface reloads a DIB section from
// its bits.
struct Cairo {
  explicit Cairo(cairo_surface_t* surface) : cr(cairo_create(surface))
  {
    // With antialiasing, edge pixels would become blends with the background instead of the exact
    // pen or brush colour.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  }
  ~Cairo() { cairo_destroy(cr); }
  Cairo(const Cairo&) = delete;
  Cairo& operator=(const Cairo&) = delete;
  cairo_t* cr;
};

HDC addDc(std::unique_ptr<KyGdiDc> dc)
{
  dc->state.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
  dc->state.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  dc->state.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  // Read before the move: the evaluation order of the arguments below is not fixed, and dc is null
  // once it has been moved from.
  const DWORD type = dc->type;
  return reinterpret_cast<HDC>(kyGdiTable().add(std::move(dc), type));
}

/// Device pixel offset of logical (0, 0).
POINT deviceOrigin(const KyGdiDc& dc)
{
  // With bounds.left 100 and a viewport origin of 5, logical x 0 falls on surface pixel 105.
  return {dc.bounds.left + dc.state.origin.x, dc.bounds.top + dc.state.origin.y};
}

COLORREF brushColor(HBRUSH handle, bool& hollow)
{
  const auto* brush = kyGdiGet<KyGdiBrush>(handle, OBJ_BRUSH);
  // Set for a null-style brush and also for a handle that is no brush, so callers must look at it
  // before they use the colour. FillRect tells the two cases apart itself.
  hollow = !brush || brush->log.lbStyle == BS_NULL;
  return brush ? brush->log.lbColor : 0;
}

/// Clips cairo to the DC's clip and moves it to logical coordinates.
void prepare(cairo_t* cr, KyGdiDc& dc)
{
  // The clip is in surface pixels, so its rectangles have to go in before the translation. If it
  // has none, cairo clips to an empty path and nothing is drawn.
  const auto clip = kyGdiClip(dc);
  for (int i = 0; i < cairo_region_num_rectangles(clip.get()); ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(clip.get(), i, &r);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  }
  cairo_clip(cr);
  const POINT o = deviceOrigin(dc);
  cairo_translate(cr, o.x, o.y);
}

void setColor(cairo_t* cr, COLORREF c)
{
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

/// Strokes the current path with the DC's pen; false for a null pen.
bool strokeWithPen(cairo_t* cr, KyGdiDc& dc)
{
  // On success cairo_stroke uses up the path. On the false return the path is still there, so
  // callers drop it with cairo_new_path. A pen width of 0 draws one pixel wide.
  const auto* pen = kyGdiGet<KyGdiPen>(dc.state.pen, OBJ_PEN);
  if (!pen || pen->log.lopnStyle == PS_NULL)
    return false;
  setColor(cr, pen->log.lopnColor);
  cairo_set_line_width(cr, std::max<LONG>(pen->log.lopnWidth.x, 1));
  cairo_stroke(cr);
  return true;
}

void fillWithBrush(cairo_t* cr, KyGdiDc& dc)
{
  bool hollow = false;
  const COLORREF color = brushColor(dc.state.brush, hollow);
  if (hollow)
    return;
  setColor(cr, color);
  // Keeps the path so that the pen can stroke the same outline next.
  cairo_fill_preserve(cr);
}

/// Runs a cairo drawing on the DC's surface.
template <class F> BOOL drawWithCairo(HDC handle, F&& draw)
{
  KyGdiDc* dc = kyGdiDc(handle);
  if (!dc)
    return FALSE;
  cairo_surface_t* surface = kyGdiSurface(*dc);
  if (!surface)
    return TRUE; // nothing to draw on is not a failure
  {
    // The block ends the context before the surface is flushed and written back. A callback should
    // draw through cr alone: kyGdiFillLogical on the same DC would fetch the surface again and,
    // for a DIB section, overwrite what cairo has drawn so far.
    Cairo c(surface);
    prepare(c.cr, *dc);
    draw(c.cr, *dc);
  }
  cairo_surface_flush(surface);
  kyGdiSurfaceChanged(*dc);
  return TRUE;
}

// The upper-left lines stop one pixel short, so the two shared corners belong to the lower-right
// lines. For a 10x10 rectangle at 0 the top covers x 0 to 8 and the left y 0 to 8, while pixel (9,
// 0) goes to the right side and (0, 9) to the bottom.
void edgeLine(KyGdiDc& dc, const RECT& r, bool topLeft, COLORREF color, UINT flags)
{
  if (topLeft) {
    if (flags & BF_TOP)
      kyGdiFillLogical(dc, {r.left, r.top, r.right - 1, r.top + 1}, color);
    if (flags & BF_LEFT)
      kyGdiFillLogical(dc, {r.left, r.top, r.left + 1, r.bottom - 1}, color);
    return;
  }
  if (flags & BF_BOTTOM)
    kyGdiFillLogical(dc, {r.left, r.bottom - 1, r.right, r.bottom}, color);
  if (flags & BF_RIGHT)
    kyGdiFillLogical(dc, {r.right - 1, r.top, r.right, r.bottom}, color);
}

} // namespace

// The table also holds pens, brushes, bitmaps and regions, so the type is checked before the cast;
// a handle to one of those gives null.
KyGdiDc* kyGdiDc(HDC handle)
{
  KyGdiObject* object = kyGdiTable().get(reinterpret_cast<std::uintptr_t>(handle));
  return object && (object->type == OBJ_DC || object->type == OBJ_MEMDC)
             ? static_cast<KyGdiDc*>(object)
             : nullptr;
}

// The pointer is stored without taking a cairo reference, so the surface must stay alive while the
// DC is drawn on. `bounds` is the DC's area in surface pixels, and its upper-left corner is device
// point (0, 0).
HDC kyGdiCreateSurfaceDc(cairo_surface_t* surface, const RECT& bounds)
{
  auto dc = std::make_unique<KyGdiDc>(OBJ_DC);
  dc->target = surface;
  dc->bounds = bounds;
  return addDc(std::move(dc));
}

// A fixed target wins over a selected bitmap. For a DIB section each call reloads the surface from
// the program's bits, so finish a drawing with kyGdiSurfaceChanged before calling this again,
// directly or through kyGdiClip.
cairo_surface_t* kyGdiSurface(KyGdiDc& dc)
{
  if (dc.target)
    return dc.target;
  auto* bitmap = kyGdiGet<KyGdiBitmap>(dc.bitmap, OBJ_BITMAP);
  if (!bitmap)
    return nullptr;
  if (bitmap->dibSection)
    kyGdiSyncFromBits(*bitmap);
  return bitmap->surface;
}

// To be called after drawing, so that a DIB section's bits follow the surface and a monochrome
// bitmap goes back to black and white.
void kyGdiSurfaceChanged(KyGdiDc& dc)
{
  auto* bitmap = kyGdiGet<KyGdiBitmap>(dc.bitmap, OBJ_BITMAP);
  if (bitmap)
    kyGdiSyncToBits(*bitmap);
}

// Builds a new region in surface pixels from the DC's area and its clip, so a caller may cut it
// down without changing the DC. A memory DC uses its bitmap's current size; without a surface the
// region is empty.
std::shared_ptr<cairo_region_t> kyGdiClip(KyGdiDc& dc)
{
  RECT bounds = dc.bounds;
  if (!dc.target) {
    cairo_surface_t* s = kyGdiSurface(dc);
    bounds = {0, 0, s ? cairo_image_surface_get_width(s) : 0,
              s ? cairo_image_surface_get_height(s) : 0};
  }
  const cairo_rectangle_int_t r = {bounds.left, bounds.top, bounds.right - bounds.left,
                                   bounds.bottom - bounds.top};
  std::shared_ptr<cairo_region_t> clip(cairo_region_create_rectangle(&r), cairo_region_destroy);
  if (dc.state.clip)
    cairo_region_intersect(clip.get(), dc.state.clip.get());
  return clip;
}

// Replaces pixels with an opaque colour inside the clip, without blending. Empty or reversed
// rectangles draw nothing.
void kyGdiFillLogical(KyGdiDc& dc, const RECT& rect, COLORREF color)
{
  cairo_surface_t* surface = kyGdiSurface(dc);
  if (!surface || IsRectEmpty(&rect))
    return;
  const POINT o = deviceOrigin(dc);
  const cairo_rectangle_int_t r = {rect.left + o.x, rect.top + o.y, rect.right - rect.left,
                                   rect.bottom - rect.top};
  const auto clip = kyGdiClip(dc);
  cairo_region_intersect_rectangle(clip.get(), &r);
  cairo_surface_flush(surface);
  auto* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const std::uint32_t pixel = kyGdiPixel(color);
  for (int i = 0; i < cairo_region_num_rectangles(clip.get()); ++i) {
    cairo_rectangle_int_t part;
    cairo_region_get_rectangle(clip.get(), i, &part);
    for (int y = part.y; y < part.y + part.height; ++y)
      std::fill_n(reinterpret_cast<std::uint32_t*>(data + y * stride) + part.x, part.width, pixel);
  }
  cairo_surface_mark_dirty(surface);
  kyGdiSurfaceChanged(dc);
}

HDC CreateCompatibleDC(HDC)
{
  auto dc = std::make_unique<KyGdiDc>(OBJ_MEMDC);
  // A fresh memory DC holds a 1x1 monochrome bitmap, so a bitmap made
  // "compatible" with it is monochrome too.
  HDC handle = addDc(std::move(dc));
  KyGdiDc* d = kyGdiDc(handle);
  d->bitmap = CreateBitmap(1, 1, 1, 1, nullptr);
  // The handle has to exist before the bitmap can be tied to it. The mark keeps other DCs from
  // selecting the bitmap, and `stock` lets DeleteDC remove it.
  kyGdiGet<KyGdiBitmap>(d->bitmap, OBJ_BITMAP)->selectedIn = handle;
  kyGdiGet<KyGdiBitmap>(d->bitmap, OBJ_BITMAP)->stock = true;
  return handle;
}

BOOL DeleteDC(HDC handle)
{
  KyGdiDc* dc = kyGdiDc(handle);
  if (!dc)
    return FALSE;
  // A bitmap of the program's own stays in the table; only its tie to this DC is cut, so another
  // memory DC can select it.
  if (auto* bitmap = kyGdiGet<KyGdiBitmap>(dc->bitmap, OBJ_BITMAP)) {
    bitmap->selectedIn = nullptr;
    if (bitmap->stock) // the DC's own default bitmap goes with it
      kyGdiTable().remove(reinterpret_cast<std::uintptr_t>(dc->bitmap));
  }
  kyGdiTable().remove(reinterpret_cast<std::uintptr_t>(handle));
  return TRUE;
}

// The object's type picks the slot, and the handle it replaces is returned so that the program can
// select it back later. An unknown object or unsupported type gives null and changes nothing.
HGDIOBJ SelectObject(HDC handle, HGDIOBJ object)
{
  KyGdiDc* dc = kyGdiDc(handle);
  const DWORD type = GetObjectType(object);
  if (!dc || !type)
    return nullptr;
  auto swap = [](auto& slot, HGDIOBJ value) {
    HGDIOBJ old = slot;
    slot = static_cast<std::remove_reference_t<decltype(slot)>>(value);
    return old;
  };
  switch (type) {
  case OBJ_PEN:
    return swap(dc->state.pen, object);
  case OBJ_BRUSH:
    return swap(dc->state.brush, object);
  case OBJ_FONT:
    return swap(dc->state.font, object);
  case OBJ_REGION: {
    SelectClipRgn(handle, static_cast<HRGN>(object));
    return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(SIMPLEREGION));
  }
  case OBJ_BITMAP: {
    auto* bitmap = kyGdiGet<KyGdiBitmap>(object, OBJ_BITMAP);
    if (dc->type != OBJ_MEMDC || (bitmap->selectedIn && bitmap->selectedIn != handle))
      return nullptr; // a bitmap lives in one memory DC at a time
    // Clearing comes before marking because both may be the same bitmap: selecting it again in the
    // other order would leave it unmarked and open to a second DC.
    if (auto* old = kyGdiGet<KyGdiBitmap>(dc->bitmap, OBJ_BITMAP))
      old->selectedIn = nullptr;
    bitmap->selectedIn = handle;
    // Drawing can change the surface from now on, so the bytes kept by CreateBitmap are dropped
    // and GetBitmapBits encodes the surface instead.
    bitmap->deviceBits.clear();
    return swap(dc->bitmap, object);
  }
  default:
    return nullptr;
  }
}

HGDIOBJ GetCurrentObject(HDC handle, UINT type)
{
  KyGdiDc* dc = kyGdiDc(handle);
  if (!dc)
    return nullptr;
  switch (type) {
  case OBJ_PEN:
    return dc->state.pen;
  case OBJ_BRUSH:
    return dc->state.brush;
  case OBJ_FONT:
    return dc->state.font;
  case OBJ_BITMAP:
    return dc->bitmap;
  case OBJ_PAL:
    return dc->state.palette;
  default:
    return nullptr;
  }
}

int SaveDC(HDC handle)
{
  KyGdiDc* dc = kyGdiDc(handle);
  if (!dc)
    return 0;
  // The new depth doubles as the level RestoreDC takes, counted from 1. The selected bitmap and
  // the bounds lie outside `state` and are not saved. Saved copies share the clip region through
  // its shared_ptr, so a clip change must install a new region and not edit the old one.
  dc->saved.push_back(dc->state);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC handle, int saved)
{
  KyGdiDc* dc = kyGdiDc(handle);
  if (!dc)
    return FALSE;
  const int depth = static_cast<int>(dc->saved.size());
  // Negative values count back from the latest save, positive ones up from the first. At depth 3,
  // -1 gives index 2 and 1 gives index 0; 0 gives -1 and fails.
  const int index = saved < 0 ? depth + saved : saved - 1;
  if (index < 0 || index >= depth)
    return FALSE;
  dc->state = dc->saved[index];
  // Drops the restored level together with those saved after it, so a level can be restored once.
  dc->saved.resize(index);
  return TRUE;
}

// Shared body of the plain setters: `member` picks the field, and `failed` is returned for an
// invalid handle.
template <class T> static T swapState(HDC handle, T KyGdiDcState::*member, T value, T failed)
{
  KyGdiDc* dc = kyGdiDc(handle);
  if (!dc)
    return failed;
  T old = dc->state.*member;
  dc->state.*member = value;
  return old;
}

COLORREF SetTextColor(HDC dc, COLORREF c)
{
  return swapState(dc, &KyGdiDcState::textColor, c, CLR_INVALID);
}
COLORREF SetBkColor(HDC dc, COLORREF c)
{
  return swapState(dc, &KyGdiDcState::bkColor, c, CLR_INVALID);
}
int SetBkMode(HDC dc, int mode)
{
  return swapState(dc, &KyGdiDcState::bkMode, mode, 0);
}
UINT SetTextAlign(HDC dc, UINT align)
{
  // Zero is a valid alignment, TA_LEFT with TA_TOP, so failure needs another value.
  return swapState(dc, &KyGdiDcState::textAlign, align, 0xffffffffu);
}
COLORREF GetTextColor(HDC dc)
{
  return kyGdiDc(dc) ? kyGdiDc(dc)->state.textColor : CLR_INVALID;
}
COLORREF GetBkColor(HDC dc)
{
  return kyGdiDc(dc) ? kyGdiDc(dc)->state.bkColor : CLR_INVALID;
}
int GetBkMode(HDC dc)
{
  return kyGdiDc(dc) ? kyGdiDc(dc)->state.bkMode : 0;
}

BOOL SetViewportOrgEx(HDC handle, int x, int y, POINT* old)
{
  KyGdiDc* dc = kyGdiDc(handle);
  if (!dc)
    return FALSE;
  if (old)
    *old = dc->state.origin;
  // An existing clip does not move with the origin, because it is stored in surface pixels.
  dc->state.origin = {x, y};
  return TRUE;
}

BOOL OffsetViewportOrgEx(HDC handle, int dx, int dy, POINT* old)
{
  KyGdiDc* dc = kyGdiDc(handle);
  return dc && SetViewportOrgEx(handle, dc->state.origin.x + dx, dc->state.origin.y + dy, old);
}

BOOL GetViewportOrgEx(HDC handle, POINT* origin)
{
  KyGdiDc* dc = kyGdiDc(handle);
  if (!dc || !origin)
    return FALSE;
  *origin = dc->state.origin;
  return TRUE;
}

int SelectClipRgn(HDC handle, HRGN region)
{
  KyGdiDc* dc = kyGdiDc(handle);
  if (!dc)
    return ERROR;
  if (!region) {
    // A null region lifts the clip, leaving the DC's own area as the limit.
    dc->state.clip.reset();
    return SIMPLEREGION;
  }
  auto* r = kyGdiGet<KyGdiRegion>(region, OBJ_REGION);
  if (!r)
    return ERROR;
  // The region is in device units relative to the DC's own area; it is copied.
  cairo_region_t* copy = cairo_region_copy(r->region);
  // The viewport origin plays no part here, unlike in changeClip, which takes logical coordinates.
  cairo_region_translate(copy, dc->bounds.left, dc->bounds.top);
  dc->state.clip.reset(copy, cairo_region_destroy);
  const int n = cairo_region_num_rectangles(copy);
  return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

static int changeClip(HDC handle, int left, int top, int right, int bottom, bool exclude)
{
  KyGdiDc* dc = kyGdiDc(handle);
  if (!dc)
    return ERROR;
  const POINT o = deviceOrigin(*dc);
  // A reversed rectangle becomes empty: intersecting with it clips everything away, excluding it
  // changes nothing.
  const cairo_rectangle_int_t r = {left + o.x, top + o.y, std::max(right - left, 0),
                                   std::max(bottom - top, 0)};
  // This fresh region already includes the DC's present area, and storing it leaves the clips held
  // by SaveDC as they were.
  auto clip = kyGdiClip(*dc);
  if (exclude)
    cairo_region_subtract_rectangle(clip.get(), &r);
  else
    cairo_region_intersect_rectangle(clip.get(), &r);
  dc->state.clip = clip;
  const int n = cairo_region_num_rectangles(clip.get());
  return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int IntersectClipRect(HDC dc, int l, int t, int r, int b)
{
  return changeClip(dc, l, t, r, b, false);
}
int ExcludeClipRect(HDC dc, int l, int t, int r, int b)
{
  return changeClip(dc, l, t, r, b, true);
}

int GetClipBox(HDC handle, RECT* box)
{
  KyGdiDc* dc = kyGdiDc(handle);
  if (!dc || !box)
    return ERROR;
  const auto clip = kyGdiClip(*dc);
  cairo_rectangle_int_t e;
  cairo_region_get_extents(clip.get(), &e);
  const POINT o = deviceOrigin(*dc);
  *box = {e.x - o.x, e.y - o.y, e.x - o.x + e.width, e.y - o.y + e.height};
  const int n = cairo_region_num_rectangles(clip.get());
  return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL FillRgn(HDC handle, HRGN region, HBRUSH brush)
{
  KyGdiDc* dc = kyGdiDc(handle);
  auto* r = kyGdiGet<KyGdiRegion>(region, OBJ_REGION);
  if (!dc || !r)
    return FALSE;
  // The rectangles go through FillRect as logical coordinates, so the filled area shifts with the
  // viewport origin, while a clip region does not.
  for (int i = 0; i < cairo_region_num_rectangles(r->region); ++i) {
    cairo_rectangle_int_t part;
    cairo_region_get_rectangle(r->region, i, &part);
    const RECT rect = {part.x, part.y, part.x + part.width, part.y + part.height};
    FillRect(handle, &rect, brush);
  }
  return TRUE;
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brush)
{
  KyGdiDc* dc = kyGdiDc(handle);
  if (!dc || !rect)
    return 0;
  // A small number stands for the system colour one below it, as in a class background.
  const auto value = reinterpret_cast<std::uintptr_t>(brush);
  // COLOR_WINDOW + 1 = 6, for example, selects system colour 5. This relies on real brush handles
  // lying above 31.
  if (value > 0 && value <= 31)
    brush = GetSysColorBrush(static_cast<int>(value) - 1);
  bool hollow = false;
  const COLORREF color = brushColor(brush, hollow);
  // A null-style brush is valid and reports success without painting; a handle that is no brush
  // fails.
  if (!kyGdiGet<KyGdiBrush>(brush, OBJ_BRUSH))
    return 0;
  if (!hollow)
    kyGdiFillLogical(*dc, *rect, color);
  return 1;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brush)
{
  KyGdiDc* dc = kyGdiDc(handle);
  if (!dc || !rect || IsRectEmpty(rect))
    return 0;
  const RECT& r = *rect;
  // The sides overlap at the corners, which does not show with a solid colour.
  for (const RECT& side :
       {RECT{r.left, r.top, r.right, r.top + 1}, RECT{r.left, r.bottom - 1, r.right, r.bottom},
        RECT{r.left, r.top, r.left + 1, r.bottom}, RECT{r.right - 1, r.top, r.right, r.bottom}})
    if (!FillRect(handle, &side, brush))
      return 0;
  return 1;
}

BOOL InvertRect(HDC handle, const RECT* rect)
{
  return rect && PatBlt(handle, rect->left, rect->top, rect->right - rect->left,
                        rect->bottom - rect->top, DSTINVERT);
}

BOOL DrawFocusRect(HDC handle, const RECT* rect)
{
  KyGdiDc* dc = kyGdiDc(handle);
  if (!dc || !rect)
    return FALSE;
  // A dotted frame drawn by inverting every other pixel: drawing it twice removes it.
  const RECT& r = *rect;
  // No pixel may be inverted twice, or it would vanish from the frame. The bottom row is therefore
  // skipped when it is also the top row, and the sides start at top + 2 and stop before the bottom
  // row. A 5x5 rectangle at 0 gets x 0, 2 and 4 in both rows and y 2 on both sides.
  for (int x = r.left; x < r.right; x += 2) {
    PatBlt(handle, x, r.top, 1, 1, DSTINVERT);
    if (r.bottom - 1 > r.top)
      PatBlt(handle, x, r.bottom - 1, 1, 1, DSTINVERT);
  }
  for (int y = r.top + 2; y < r.bottom - 1; y += 2) {
    PatBlt(handle, r.left, y, 1, 1, DSTINVERT);
    if (r.right - 1 > r.left)
      PatBlt(handle, r.right - 1, y, 1, 1, DSTINVERT);
  }
  return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom)
{
  // The half pixel puts a one-pixel pen on pixel centres: left 0 and right 10 give an outline from
  // 0.5 to 9.5, which covers columns 0 and 9.
  return drawWithCairo(handle, [&](cairo_t* cr, KyGdiDc& dc) {
    // The pen runs just inside the right and bottom edges.
    cairo_rectangle(cr, left + 0.5, top + 0.5, right - left - 1, bottom - top - 1);
    // The brush goes first so that the outline lies on top of the fill.
    fillWithBrush(cr, dc);
    if (!strokeWithPen(cr, dc))
      cairo_new_path(cr);
  });
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom)
{
  return drawWithCairo(handle, [&](cairo_t* cr, KyGdiDc& dc) {
    const double w = right - left - 1, h = bottom - top - 1;
    // A scale of zero would put the cairo context into an error state, so flat ellipses draw
    // nothing.
    if (w <= 0 || h <= 0)
      return;
    cairo_save(cr);
    cairo_translate(cr, left + 0.5 + w / 2, top + 0.5 + h / 2);
    cairo_scale(cr, w / 2, h / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path survives the restore but the scaling does not, so the pen keeps an even width all
    // round.
    cairo_restore(cr);
    fillWithBrush(cr, dc);
    if (!strokeWithPen(cr, dc))
      cairo_new_path(cr);
  });
}

static void pathOf(cairo_t* cr, const POINT* points, int count)
{
  // On an empty path the first cairo_line_to acts as a move, so no separate start is needed. The
  // half pixel aims at pixel centres.
  for (int i = 0; i < count; ++i)
    cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
}

BOOL Polygon(HDC handle, const POINT* points, int count)
{
  if (!points || count < 2)
    return FALSE;
  return drawWithCairo(handle, [&](cairo_t* cr, KyGdiDc& dc) {
    pathOf(cr, points, count);
    cairo_close_path(cr);
    // Where the outline crosses itself, areas enclosed an even number of times stay unfilled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillWithBrush(cr, dc);
    if (!strokeWithPen(cr, dc))
      cairo_new_path(cr);
  });
}

BOOL Polyline(HDC handle, const POINT* points, int count)
{
  if (!points || count < 2)
    return FALSE;
  return drawWithCairo(handle, [&](cairo_t* cr, KyGdiDc& dc) {
    pathOf(cr, points, count);
    if (!strokeWithPen(cr, dc))
      cairo_new_path(cr);
  });
}

BOOL MoveToEx(HDC handle, int x, int y, POINT* old)
{
  KyGdiDc* dc = kyGdiDc(handle);
  if (!dc)
    return FALSE;
  if (old)
    *old = dc->state.position;
  dc->state.position = {x, y};
  return TRUE;
}

BOOL LineTo(HDC handle, int x, int y)
{
  KyGdiDc* dc = kyGdiDc(handle);
  if (!dc)
    return FALSE;
  const POINT from = dc->state.position;
  // The end point itself is not drawn.
  const int dx = x - from.x, dy = y - from.y;
  // One pixel is set per step along the longer axis. From (0, 0) to (4, 2) there are 4 steps, and
  // rounding halves away from zero gives (0, 0), (1, 1), (2, 1) and (3, 2). A line of no length
  // has 0 steps, so the loop never divides by zero.
  const int steps = std::max(std::abs(dx), std::abs(dy));
  const auto* pen = kyGdiGet<KyGdiPen>(dc->state.pen, OBJ_PEN);
  if (pen && pen->log.lopnStyle != PS_NULL && pen->log.lopnWidth.x <= 1)
    for (int i = 0; i < steps; ++i) {
      const int px = from.x + static_cast<int>(std::lround(static_cast<double>(dx) * i / steps));
      const int py = from.y + static_cast<int>(std::lround(static_cast<double>(dy) * i / steps));
      kyGdiFillLogical(*dc, {px, py, px + 1, py + 1}, pen->log.lopnColor);
    }
  else if (pen && pen->log.lopnStyle != PS_NULL) {
    const POINT points[2] = {from, {x, y}};
    Polyline(handle, points, 2);
  }
  // Moves on even when a null pen drew nothing, so the next LineTo starts from here.
  dc->state.position = {x, y};
  return TRUE;
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color)
{
  KyGdiDc* dc = kyGdiDc(handle);
  if (!dc)
    return CLR_INVALID;
  kyGdiFillLogical(*dc, {x, y, x + 1, y + 1}, color);
  // Reads the pixel back so that the caller learns what was stored: a monochrome bitmap reports
  // black or white, and a point outside the clip CLR_INVALID.
  return GetPixel(handle, x, y);
}

COLORREF GetPixel(HDC handle, int x, int y)
{
  KyGdiDc* dc = kyGdiDc(handle);
  cairo_surface_t* surface = dc ? kyGdiSurface(*dc) : nullptr;
  if (!surface)
    return CLR_INVALID;
  const POINT o = deviceOrigin(*dc);
  const auto clip = kyGdiClip(*dc);
  if (!cairo_region_contains_point(clip.get(), x + o.x, y + o.y))
    return CLR_INVALID;
  cairo_surface_flush(surface);
  const auto* row =
      cairo_image_surface_get_data(surface) + (y + o.y) * cairo_image_surface_get_stride(surface);
  return kyGdiColor(reinterpret_cast<const std::uint32_t*>(row)[x + o.x]);
}

BOOL DrawEdge(HDC handle, RECT* rect, UINT edge, UINT flags)
{
  KyGdiDc* dc = kyGdiDc(handle);
  if (!dc || !rect)
    return FALSE;
  RECT r = *rect;
  // Outer ring first, then the inner one a pixel inside it.
  struct Ring {
    UINT raised, sunken;
    int light, dark;
  };
  const Ring rings[2] = {{BDR_RAISEDOUTER, BDR_SUNKENOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW},
                         {BDR_RAISEDINNER, BDR_SUNKENINNER, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW}};
  // The loop has to bind by reference: the tests against &rings[0] compare addresses, and a copy
  // would never match.
  for (const Ring& ring : rings) {
    const bool raised = edge & ring.raised, sunken = edge & ring.sunken;
    if (!raised && !sunken)
      continue;
    // A sunken ring swaps the colours: its light side is the outer ring's shadow.
    const int topLeft =
        raised ? ring.light : (&ring == &rings[0] ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW);
    const int bottomRight =
        raised ? ring.dark : (&ring == &rings[0] ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT);
    edgeLine(*dc, r, true, GetSysColor(topLeft), flags);
    edgeLine(*dc, r, false, GetSysColor(bottomRight), flags);
    // Only sides that were drawn shrink, so the inner ring still reaches the edge where a side is
    // left out. With BF_ADJUST the caller gets back what remains, two pixels less on each side for
    // a full double edge.
    if (flags & BF_LEFT)
      ++r.left;
    if (flags & BF_TOP)
      ++r.top;
    if (flags & BF_RIGHT)
      --r.right;
    if (flags & BF_BOTTOM)
      --r.bottom;
  }
  if (flags & BF_ADJUST)
    *rect = r;
  return TRUE;
}

BOOL DrawFrameControl(HDC handle, RECT* rect, UINT type, UINT state)
{
  KyGdiDc* dc = kyGdiDc(handle);
  if (!dc || !rect || type != DFC_BUTTON)
    return FALSE;
  RECT r = *rect;
  if (state & DFCS_BUTTONPUSH) {
    // The face is filled over the whole rectangle first, and the edge is then drawn on top of its
    // rim.
    kyGdiFillLogical(*dc, r, GetSysColor(COLOR_BTNFACE));
    DrawEdge(handle, &r, (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    return TRUE;
  }
  // Check boxes and radio buttons: a 13-pixel box centred on the rectangle.
  const int size = 13;
  // In a rectangle from 0 to 20 the box starts at (20 - 13) / 2 = 3 and ends at 16.
  RECT box = {r.left + (r.right - r.left - size) / 2, r.top + (r.bottom - r.top - size) / 2, 0, 0};
  box.right = box.left + size;
  box.bottom = box.top + size;
  const COLORREF fill = (state & DFCS_INACTIVE) ? GetSysColor(COLOR_BTNFACE) : RGB(255, 255, 255);
  const COLORREF mark = (state & DFCS_INACTIVE) ? GetSysColor(COLOR_GRAYTEXT) : RGB(0, 0, 0);
  if (state & DFCS_BUTTONRADIO) {
    // A round well: shadow on the upper left, light on the lower right, a dot when checked.
    return drawWithCairo(handle, [&](cairo_t* cr, KyGdiDc&) {
      const double cx = box.left + size / 2.0, cy = box.top + size / 2.0;
      cairo_arc(cr, cx, cy, size / 2.0 - 1, 0, 2 * M_PI);
      setColor(cr, fill);
      cairo_fill(cr);
      cairo_set_line_width(cr, 1);
      // Cairo's angles run clockwise on screen, since y points down: 0.75 pi is the lower left and
      // 1.75 pi the upper right, so this arc passes over the left and top. The next one takes the
      // other half.
      cairo_arc(cr, cx, cy, size / 2.0 - 0.5, M_PI * 0.75, M_PI * 1.75);
      setColor(cr, GetSysColor(COLOR_BTNSHADOW));
      cairo_stroke(cr);
      cairo_arc(cr, cx, cy, size / 2.0 - 0.5, M_PI * 1.75, M_PI * 2.75);
      setColor(cr, GetSysColor(COLOR_BTNHIGHLIGHT));
      cairo_stroke(cr);
      if (state & DFCS_CHECKED) {
        cairo_arc(cr, cx, cy, 2.5, 0, 2 * M_PI);
        setColor(cr, mark);
        cairo_fill(cr);
      }
    });
  }
  // BF_ADJUST shrinks the box from 13 to 9 pixels, so the fill and the tick below are placed
  // inside the edge.
  DrawEdge(handle, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  kyGdiFillLogical(*dc, box, fill);
  if (state & DFCS_CHECKED)
    // A tick: down two pixels, then up four, three pixels thick.
    for (int i = 0; i < 7; ++i) {
      const int x = box.left + 1 + i;
      const int y = box.top + (i < 3 ? 3 + i : 7 - (i - 2));
      kyGdiFillLogical(*dc, {x, y, x + 1, y + 3}, mark);
    }
  return TRUE;
}

int GetDeviceCaps(HDC dc, int index)
{
  if (!kyGdiDc(dc))
    return 0;
  switch (index) {
  case BITSPIXEL:
    return 32;
  case RASTERCAPS:
    return RC_BITBLT | RC_STRETCHBLT;
  case LOGPIXELSX:
  case LOGPIXELSY:
    return 96;
  default:
    // Other capabilities read as 0, the same answer an invalid DC gets.
    return 0;
  }
}

BOOL PtVisible(HDC handle, int x, int y)
{
  KyGdiDc* dc = kyGdiDc(handle);
  if (!dc)
    return FALSE;
  const POINT o = deviceOrigin(*dc);
  return cairo_region_contains_point(kyGdiClip(*dc).get(), x + o.x, y + o.y) ? TRUE : FALSE;
}

BOOL RectVisible(HDC handle, const RECT* rect)
{
  KyGdiDc* dc = kyGdiDc(handle);
  if (!dc || !rect || rect->right <= rect->left || rect->bottom <= rect->top)
    return FALSE;
  const POINT o = deviceOrigin(*dc);
  const cairo_rectangle_int_t r = {rect->left + o.x, rect->top + o.y, rect->right - rect->left,
                                   rect->bottom - rect->top};
  // A partial overlap counts as visible; only a rectangle wholly outside the clip gives FALSE.
  return cairo_region_contains_rectangle(kyGdiClip(*dc).get(), &r) == CAIRO_REGION_OVERLAP_OUT
             ? FALSE
             : TRUE;
}

int SetStretchBltMode(HDC handle, int mode)
{
  KyGdiDc* dc = kyGdiDc(handle);
  // Valid modes run from 1 to 4, so 0 can stand for failure.
  if (!dc || mode < 1 || mode > 4)
    return 0;
  const int old = dc->state.stretchMode;
  dc->state.stretchMode = mode;
  return old;
}

int GetStretchBltMode(HDC handle)
{
  KyGdiDc* dc = kyGdiDc(handle);
  return dc ? dc->state.stretchMode : 0;
}
