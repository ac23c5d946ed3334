// KyWinPaint.cpp - painting through device contexts on one screen surface:
// frames and captions drawn here, client areas by the windows themselves.
#include "KyWinPaint.h"

#include <algorithm>

#include "KyWinGdiInternal.h"
#include "KyWinUserInternal.h"

namespace {

// One surface stands in for the whole screen and is shared by the contexts made in dcFor. It is
// created on first use at the screen metrics of that moment and kept until the process ends, so
// drawing stays on it until something paints over it.
cairo_surface_t* screen()
{
  static cairo_surface_t* surface = cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  return surface;
}

/// Where a window's drawing may land: its rectangle within every ancestor's client area.
RECT visibleArea(const KyWinWindow& w, bool client)
{
  RECT area = kyWinScreenRect(w);
  if (client) {
    const RECT insets = kyWinFrameInsets(w);
    area = {area.left + insets.left, area.top + insets.top, area.right - insets.right,
            area.bottom - insets.bottom};
  }
  // The walk climbs only while the current window is a child. The first ancestor without WS_CHILD
  // still clips, but its own parent doesn't, so a top-level window isn't cut to any other window.
  for (const KyWinWindow* p = (w.style & WS_CHILD) ? kyWinWindow(w.parent) : nullptr; p;
       p = (p->style & WS_CHILD) ? kyWinWindow(p->parent) : nullptr) {
    const RECT insets = kyWinFrameInsets(*p);
    const RECT outer = kyWinScreenRect(*p);
    const RECT inner = {outer.left + insets.left, outer.top + insets.top,
                        outer.right - insets.right, outer.bottom - insets.bottom};
    // Each ancestor can only shrink the area. A child 100 wide that starts 30 before the end of
    // its parent's client area keeps 30 columns.
    IntersectRect(&area, &area, &inner);
  }
  return area;
}

// Builds a new context whose origin is the corner of the client area or of the whole window,
// clipped to what the ancestors let show. The caller owns it and must give it back through
// ReleaseDC or EndPaint, which delete it.
HDC dcFor(const KyWinWindow& w, bool client)
{
  RECT bounds = kyWinScreenRect(w);
  if (client) {
    const RECT insets = kyWinFrameInsets(w);
    bounds = {bounds.left + insets.left, bounds.top + insets.top, bounds.right - insets.right,
              bounds.bottom - insets.bottom};
  }
  HDC dc = kyGdiCreateSurfaceDc(screen(), bounds);
  const RECT area = visibleArea(w, client);
  // A window scrolled out of its parent may leave no area. The sizes are held at 0 or more, so the
  // clip region becomes empty and drawing has no effect.
  const cairo_rectangle_int_t r = {area.left, area.top, std::max<int>(area.right - area.left, 0),
                                   std::max<int>(area.bottom - area.top, 0)};
  kyGdiDc(dc)->state.clip.reset(cairo_region_create_rectangle(&r), cairo_region_destroy);
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  return dc;
}

// Draws from the outside in: r starts as the whole window at origin 0 and shrinks past each part
// drawn, so the order border, caption, client edge, scroll bars must stay. The handle must be
// live, as the lookup isn't checked here; paintTree checks it first.
void paintFrame(HWND handle)
{
  KyWinWindow* w = kyWinWindow(handle);
  const RECT insets = kyWinFrameInsets(*w);
  if (insets.left == 0 && insets.top == 0 && insets.right == 0 && insets.bottom == 0)
    return;
  HDC dc = GetWindowDC(handle);
  RECT r = {0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  // A caption style includes the WS_DLGFRAME bit, so captioned windows take this branch and the
  // thin black border is left to windows with WS_BORDER alone.
  if (w->style & (WS_THICKFRAME | WS_DLGFRAME) || (w->exStyle & WS_EX_DLGMODALFRAME)) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    if (w->style & WS_THICKFRAME)
      InflateRect(&r, -2, -2);
    else
      InflateRect(&r, -1, -1);
  } else if (w->style & WS_BORDER) {
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&r, -1, -1);
  }
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both must be set; a plain non-zero test
  // would give bordered windows a caption.
  if ((w->style & WS_CAPTION) == WS_CAPTION) {
    const bool active = kyWinUser().active == handle;
    RECT caption = {r.left, r.top, r.right, r.top + GetSystemMetrics(SM_CYCAPTION) - 1};
    FillRect(dc, &caption, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    LOGFONT bold;
    bold.lfHeight = -11;
    bold.lfWeight = FW_BOLD;
    HFONT font = CreateFontIndirect(&bold);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    RECT text = caption;
    text.left += 4;
    if (w->style & WS_SYSMENU) {
      // The close box: a raised square with a cross.
      const int size = caption.bottom - caption.top - 4;
      RECT box = {caption.right - size - 2, caption.top + 2, caption.right - 2,
                  caption.top + 2 + size};
      DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONPUSH);
      // Two diagonals, each two pixels wide, keep 3 pixels clear of the box's edges. With a
      // caption 18 high, size is 14 and i runs from 3 to 10, giving a cross of 8 rows.
      for (int i = 3; i < size - 3; ++i) {
        SetPixel(dc, box.left + i, box.top + i, 0);
        SetPixel(dc, box.left + i + 1, box.top + i, 0);
        SetPixel(dc, box.right - 1 - i, box.top + i, 0);
        SetPixel(dc, box.right - i, box.top + i, 0);
      }
      text.right = box.left - 2;
    }
    DrawText(dc, w->text.c_str(), -1, &text,
             DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    // The font has to leave the context before it is deleted, since a selected object is still in
    // use.
    SelectObject(dc, old);
    DeleteObject(font);
    r.top = caption.bottom + 1;
  }
  if (w->exStyle & WS_EX_CLIENTEDGE)
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  else if (w->exStyle & WS_EX_STATICEDGE)
    DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  if (w->style & (WS_VSCROLL | WS_HSCROLL)) {
    RECT bars = r;
    bars.left = (w->style & WS_VSCROLL) ? r.right - GetSystemMetrics(SM_CXVSCROLL) : r.right;
    FillRect(dc, &bars, GetSysColorBrush(COLOR_SCROLLBAR));
  }
  ReleaseDC(handle, dc);
}

// Paints frame, then client area, then children, so each lies over the one before. A hidden window
// ends the walk for its whole subtree. The window is looked up again after each message because
// its handler may destroy it and leave the old pointer dangling.
void paintTree(HWND handle)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w || !(w->style & WS_VISIBLE))
    return;
  paintFrame(handle);
  // The window may add to its frame: buttons drawn in its caption.
  SendMessage(handle, WM_NCPAINT, 1, 0);
  w = kyWinWindow(handle);
  if (!w)
    return;
  w->needsPaint = true;
  SendMessage(handle, WM_PAINT, 0, 0);
  w = kyWinWindow(handle);
  if (!w)
    return;
  // The bottom of the z-order first, so windows above paint over it.
  const std::vector<HWND> children = w->children;
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    paintTree(*it);
}

/// The window and, over it as on the screen, the shown popups it owns (a
/// tip, a drop-down list), the bottom of the z-order first.
void paintWithOwnedPopups(HWND handle)
{
  paintTree(handle);
  // A copy, since the handlers run by paintTree may open or close windows and so change the live
  // list. Handles that went stale meanwhile fail the lookup and are skipped.
  const std::vector<HWND> topLevels = kyWinUser().topLevels;
  for (auto it = topLevels.rbegin(); it != topLevels.rend(); ++it)
    if (const KyWinWindow* w = kyWinWindow(*it); w && *it != handle && w->owner == handle)
      paintTree(*it);
}

} // namespace

BOOL kyWinEraseBackground(HWND handle, HDC dc)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w || !w->windowClass->background)
    return FALSE;
  RECT client;
  GetClientRect(handle, &client);
  FillRect(dc, &client, w->windowClass->background);
  return TRUE;
}

void kyWinValidate(HWND handle)
{
  if (KyWinWindow* w = kyWinWindow(handle))
    w->needsPaint = false;
}

// Marks the whole window whatever rectangle is passed, and sends nothing: the flag waits for
// UpdateWindow or another paint.
BOOL InvalidateRect(HWND handle, const RECT*, BOOL)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w)
    return FALSE;
  w->needsPaint = true;
  return TRUE;
}

BOOL ValidateRect(HWND handle, const RECT*)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w)
    return FALSE;
  w->needsPaint = false;
  return TRUE;
}

BOOL UpdateWindow(HWND handle)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w)
    return FALSE;
  // The flag isn't cleared here; BeginPaint or a validate call does that. A hidden window keeps
  // its flag and can be painted once shown.
  if (w->needsPaint && IsWindowVisible(handle))
    SendMessage(handle, WM_PAINT, 0, 0);
  return TRUE;
}

BOOL RedrawWindow(HWND handle, const RECT* rect, HRGN, UINT)
{
  return InvalidateRect(handle, rect, TRUE) && UpdateWindow(handle);
}

// Validates the window itself, so EndPaint only has to delete the context. The paint rectangle is
// always the full client area, and the window's own font, if set, replaces the default one.
HDC BeginPaint(HWND handle, PAINTSTRUCT* paint)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w || !paint)
    return nullptr;
  HDC dc = dcFor(*w, true);
  if (w->font)
    SelectObject(dc, w->font);
  paint->hdc = dc;
  GetClientRect(handle, &paint->rcPaint);
  // A zero answer means nobody erased the background, and fErase then tells the painter to do it.
  // The handler may also destroy the window, hence the new lookup before the flag is cleared.
  paint->fErase = !SendMessage(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  if (KyWinWindow* again = kyWinWindow(handle))
    again->needsPaint = false;
  return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint)
{
  return paint && DeleteDC(paint->hdc);
}

HDC GetDC(HWND handle)
{
  KyWinWindow* w = kyWinWindow(handle);
  return w ? dcFor(*w, true) : nullptr;
}

HDC GetWindowDC(HWND handle)
{
  KyWinWindow* w = kyWinWindow(handle);
  return w ? dcFor(*w, false) : nullptr;
}

// Contexts aren't pooled: each one is deleted here, so fonts and colours set in it don't carry
// over to the next GetDC.
int ReleaseDC(HWND, HDC dc)
{
  return DeleteDC(dc) ? 1 : 0;
}

bool kyWinSnapshot(HWND handle, const std::string& file, std::string& error)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w) {
    error = "no such window";
    return false;
  }
  const RECT r = kyWinScreenRect(*w);
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (width <= 0 || height <= 0) {
    error = "the window has no area";
    return false;
  }
  // Start from the desktop colour so nothing of an earlier picture shows through.
  cairo_t* cr = cairo_create(screen());
  const COLORREF desk = GetSysColor(COLOR_BACKGROUND);
  cairo_set_source_rgb(cr, GetRValue(desk) / 255.0, GetGValue(desk) / 255.0,
                       GetBValue(desk) / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  // The window is marked visible for the picture, as paintTree would skip it otherwise. Hidden
  // children and owned popups aren't forced and stay out.
  const bool wasVisible = w->style & WS_VISIBLE;
  w->style |= WS_VISIBLE;
  paintWithOwnedPopups(handle);
  // Painting ran the window's handlers, so it is looked up afresh, and the bit is removed only if
  // it was added above.
  if (KyWinWindow* again = kyWinWindow(handle); again && !wasVisible)
    again->style &= ~WS_VISIBLE;
  cairo_surface_flush(screen());
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* copy = cairo_create(picture);
  // Shifts the screen so the window's corner lands on the picture's origin: for a window at left
  // 100, screen column 100 becomes column 0. Parts beyond the screen surface stay transparent.
  cairo_set_source_surface(copy, screen(), -r.left, -r.top);
  cairo_paint(copy);
  cairo_destroy(copy);
  const cairo_status_t status = cairo_surface_write_to_png(picture, file.c_str());
  cairo_surface_destroy(picture);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = "cannot write " + file;
    return false;
  }
  return true;
}
