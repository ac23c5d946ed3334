// KyWinImage.cpp - icons and image lists as 32-bit pictures with alpha,
// composited without smoothing.
#include "KyWinImage.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "KyWinGdiInternal.h"

namespace {

// Turns PNG files, raw pixels and mask/colour bitmap pairs into premultiplied cairo surfaces,
// keeps them behind icon and image list handles, and paints them onto device contexts. Icons live
// in the shared drawing object table, image lists in a table of their own. Work passes between the
// two by copying: scaled makes a new surface whenever a picture goes from an icon to a list, from
// a list to an icon or to the screen, so each holder frees just its own. Icon and list drawing
// ends in composite, which clips, paints and makes the touched pixels opaque again. Code that
// reads or writes pixels directly flushes the surface first and marks it dirty after writing.
inline constexpr DWORD OBJ_ICON = 14; // our own kind: icons share the drawing objects' table

// Owns its surface: the destructor releases it, so a surface put here must not be destroyed by
// whoever made it. An icon without a monoMask is treated as a colour icon by GetIconInfo.
struct KyGdiIcon : KyGdiObject {
  KyGdiIcon() : KyGdiObject(OBJ_ICON) {}
  ~KyGdiIcon() override { cairo_surface_destroy(surface); }
  cairo_surface_t* surface = nullptr; // premultiplied ARGB
  POINT hotSpot;
  bool isIcon = true; // else a cursor
  // A monochrome icon's AND rows over its XOR rows, as it was made: its
  // picture shows them (AND 0: black or white; AND 1: transparent).
  std::vector<BYTE> monoMask;
};

// Owns its pictures, each exactly cx by cy: addStrip cuts them to that size and
// ImageList_ReplaceIcon scales to it. ImageList_Draw relies on this when it walks cy rows of cx
// pixels without asking the surface for its size. A picture's place in the vector is the index
// callers use.
struct ImageList {
  int cx = 0, cy = 0;
  UINT flags = 0;
  COLORREF background = CLR_NONE;
  std::vector<cairo_surface_t*> images;
  ~ImageList()
  {
    for (cairo_surface_t* s : images)
      cairo_surface_destroy(s);
  }
};

KyWinHandleTable<ImageList>& lists()
{
  static KyWinHandleTable<ImageList> table;
  return table;
}

// Null for a handle the table doesn't know, which is why callers test the result before anything
// else.
ImageList* listOf(HIMAGELIST handle)
{
  return lists().get(reinterpret_cast<std::uintptr_t>(handle));
}

// Returns a new surface that the caller must destroy or hand to an owner, even when the size stays
// the same. A width or height of 0 or less means the source's own, each judged apart: a 32x32
// source asked for 16x0 becomes 16x32.
cairo_surface_t* scaled(cairo_surface_t* source, int cx, int cy)
{
  const int w = cairo_image_surface_get_width(source), h = cairo_image_surface_get_height(source);
  cairo_surface_t* out =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cx > 0 ? cx : w, cy > 0 ? cy : h);
  cairo_t* cr = cairo_create(out);
  // The scale has to be set before the source, since cairo fixes a source to the coordinates in
  // force when it is set.
  cairo_scale(cr, static_cast<double>(cairo_image_surface_get_width(out)) / w,
              static_cast<double>(cairo_image_surface_get_height(out)) / h);
  cairo_set_source_surface(cr, source, 0, 0);
  // The filter belongs to the source pattern, so it can only be chosen once the source is set.
  // Nearest keeps hard pixel edges and mixes no colours.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_destroy(cr);
  return out;
}

/// Composites a picture onto a DC at (x, y) logical, through the DC's clip.
void composite(KyGdiDc& dc, cairo_surface_t* picture, int x, int y, double alpha = 1.0)
{
  // Without a surface behind the DC there is nothing to paint on, and the call quietly does
  // nothing.
  cairo_surface_t* target = kyGdiSurface(dc);
  if (!target)
    return;
  cairo_t* cr = cairo_create(target);
  const auto clip = kyGdiClip(dc);
  // The clip's rectangles are gathered into one path and clipped once; clipping after each would
  // leave only their intersection. An empty region gives an empty path, and then nothing is
  // painted.
  for (int i = 0; i < cairo_region_num_rectangles(clip.get()); ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(clip.get(), i, &r);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  }
  cairo_clip(cr);
  // Logical to surface coordinates: the DC's bounds and its origin are both added. The clip
  // rectangles above are used as they come, without this shift.
  const int left = dc.bounds.left + dc.state.origin.x + x,
            top = dc.bounds.top + dc.state.origin.y + y;
  cairo_set_source_surface(cr, picture, left, top);
  cairo_paint_with_alpha(cr, alpha);
  cairo_destroy(cr);
  // cairo may still hold drawing back; the pixels are touched directly below, so it has to be
  // finished first.
  cairo_surface_flush(target);
  // Surfaces of bitmaps stay opaque, whatever was drawn on them.
  auto* data = cairo_image_surface_get_data(target);
  const int stride = cairo_image_surface_get_stride(target);
  // The loops cover the picture's rectangle cut to the target. A 16 pixel wide picture at left -3
  // touches columns 0 to 12.
  const int bottom = std::min(top + cairo_image_surface_get_height(picture),
                              cairo_image_surface_get_height(target));
  const int right = std::min(left + cairo_image_surface_get_width(picture),
                             cairo_image_surface_get_width(target));
  for (int row = std::max(top, 0); row < bottom; ++row) {
    auto* p = reinterpret_cast<std::uint32_t*>(data + row * stride);
    for (int col = std::max(left, 0); col < right; ++col)
      p[col] |= 0xff000000u;
  }
  cairo_surface_mark_dirty(target);
  kyGdiSurfaceChanged(dc);
}

// Shifts the strip left so that the wanted picture falls on the new surface: index 2 with cx 16 is
// drawn at -32, and strip columns 32 to 47 land in 0 to 15. Where the strip is lower than cy the
// rest stays transparent, as a new cairo surface starts that way. The caller owns the result.
cairo_surface_t* cut(cairo_surface_t* strip, int index, int cx, int cy)
{
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cx, cy);
  cairo_t* cr = cairo_create(image);
  cairo_set_source_surface(cr, strip, -index * cx, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return image;
}

/// Makes pixels transparent where `transparent(x, y, pixel)` says so.
template <class F> void clearWhere(cairo_surface_t* image, F transparent)
{
  // Pending drawing must reach the memory before it is read, and mark_dirty at the end tells cairo
  // that the memory changed behind its back.
  cairo_surface_flush(image);
  for (int y = 0; y < cairo_image_surface_get_height(image); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(image) +
                                                 y * cairo_image_surface_get_stride(image));
    for (int x = 0; x < cairo_image_surface_get_width(image); ++x)
      if (transparent(x, y, row[x]))
        row[x] = 0;
  }
  cairo_surface_mark_dirty(image);
}

// Shared by ImageList_Add and ImageList_AddMasked, which differ only in the test they pass. That
// test gets the picture's number within this strip (not in the list), the position within the
// picture and the pixel. Returns the list index of the first picture added, or -1.
int addStrip(HIMAGELIST handle, HBITMAP image,
             const std::function<bool(int, int, int, std::uint32_t)>& transparent)
{
  ImageList* list = listOf(handle);
  auto* bitmap = kyGdiGet<KyGdiBitmap>(image, OBJ_BITMAP);
  if (!list || !bitmap)
    return -1;
  // A DIB section's bits can be written by the program directly, so the surface is brought up to
  // date before it is cut.
  if (bitmap->dibSection)
    kyGdiSyncFromBits(*bitmap);
  // Only whole pictures count: a strip 70 wide with cx 16 gives 4, and the last 6 columns are
  // dropped. A strip narrower than cx gives 0 and fails. The division relies on ImageList_Create
  // refusing a cx below 1.
  const int count = cairo_image_surface_get_width(bitmap->surface) / list->cx;
  if (count == 0)
    return -1;
  const int first = static_cast<int>(list->images.size());
  for (int i = 0; i < count; ++i) {
    cairo_surface_t* picture = cut(bitmap->surface, i, list->cx, list->cy);
    clearWhere(picture, [&](int x, int y, std::uint32_t p) { return transparent(i, x, y, p); });
    list->images.push_back(picture);
  }
  return first;
}

} // namespace

HICON kyGdiIconFromPng(const std::string& file, int cx, int cy, POINT hotSpot)
{
  cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
  // On failure cairo returns a surface in an error state, not null, so the status is what tells,
  // and the surface is still given back.
  if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(png);
    return nullptr;
  }
  auto icon = std::make_unique<KyGdiIcon>();
  icon->surface = scaled(png, cx, cy);
  icon->hotSpot = hotSpot;
  cairo_surface_destroy(png);
  return reinterpret_cast<HICON>(kyGdiTable().add(std::move(icon), OBJ_ICON));
}

// Takes rows of R, G, B, A bytes from the top down, without padding and with colour not yet
// multiplied by alpha. The pixels are copied, so the caller keeps its buffer.
HICON kyGdiIconFromPixels(int width, int height, const std::uint8_t* rgba)
{
  if (width < 1 || height < 1 || !rgba)
    return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Widened before multiplying, so the offset of a large picture is not computed in int.
      const std::uint8_t* p = rgba + (static_cast<std::size_t>(y) * width + x) * 4;
      // cairo keeps colour premultiplied by alpha.
      const auto mul = [a = p[3]](std::uint8_t c) { return std::uint32_t(c) * a / 255; };
      // Alpha goes in the top byte, then red, green and blue. The division rounds down: red 200 at
      // alpha 128 is stored as 100.
      reinterpret_cast<std::uint32_t*>(data + y * stride)[x] =
          std::uint32_t(p[3]) << 24 | mul(p[0]) << 16 | mul(p[1]) << 8 | mul(p[2]);
    }
  cairo_surface_mark_dirty(surface);
  auto icon = std::make_unique<KyGdiIcon>();
  icon->surface = surface;
  return reinterpret_cast<HICON>(kyGdiTable().add(std::move(icon), OBJ_ICON));
}

HBITMAP kyGdiBitmapFromPng(const std::string& file)
{
  cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
  if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(png);
    return nullptr;
  }
  HBITMAP bitmap = CreateBitmap(cairo_image_surface_get_width(png),
                                cairo_image_surface_get_height(png), 1, 32, nullptr);
  // composite draws through a DC, so a temporary one is made around the new bitmap. Deleting it
  // leaves the bitmap, which goes to the caller.
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, bitmap);
  RECT all = {0, 0, cairo_image_surface_get_width(png), cairo_image_surface_get_height(png)};
  // The white lies under the picture, so transparent parts of the PNG come out white and
  // half-transparent ones are mixed with it.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  composite(*kyGdiDc(dc), png, 0, 0);
  DeleteDC(dc);
  cairo_surface_destroy(png);
  return bitmap;
}

BOOL DestroyIcon(HICON icon)
{
  // Icons share their table with other drawing objects; the kind is checked first so that a pen or
  // bitmap handle passed here is refused, not removed.
  if (!kyGdiGet<KyGdiIcon>(icon, OBJ_ICON))
    return FALSE;
  kyGdiTable().remove(reinterpret_cast<std::uintptr_t>(icon));
  return TRUE;
}

// The reverse of kyGdiIconFromPixels: R, G, B, A bytes, top row first, with the multiplication by
// alpha undone. The outputs are left alone when the handle is not an icon; otherwise earlier
// contents of rgba are replaced.
BOOL kyGdiIconPixels(HICON handle, int& width, int& height, std::vector<std::uint8_t>& rgba)
{
  auto* icon = kyGdiGet<KyGdiIcon>(handle, OBJ_ICON);
  if (!icon)
    return FALSE;
  cairo_surface_flush(icon->surface);
  width = cairo_image_surface_get_width(icon->surface);
  height = cairo_image_surface_get_height(icon->surface);
  rgba.clear();
  rgba.reserve(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(icon->surface) +
                                               y * cairo_image_surface_get_stride(icon->surface));
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x];
      const std::uint32_t a = p >> 24;
      // Back from cairo's colour premultiplied by alpha.
      const auto straight = [a](std::uint32_t c) {
        // Alpha 0 has no colour to recover and gives 0, which also avoids dividing by it.
        // Premultiplied colour never exceeds its alpha, so the result fits a byte. Rounding can
        // lose a step: 200 at alpha 128 was stored as 100 and returns as 199.
        return static_cast<std::uint8_t>(a ? (c & 0xFF) * 255 / a : 0);
      };
      rgba.insert(rgba.end(),
                  {straight(p >> 16), straight(p >> 8), straight(p), static_cast<std::uint8_t>(a)});
    }
  }
  return TRUE;
}

BOOL kyGdiIconSize(HICON handle, SIZE& size, POINT& hotSpot)
{
  auto* icon = kyGdiGet<KyGdiIcon>(handle, OBJ_ICON);
  if (!icon)
    return FALSE;
  size = {cairo_image_surface_get_width(icon->surface),
          cairo_image_surface_get_height(icon->surface)};
  hotSpot = icon->hotSpot;
  return TRUE;
}

// The unnamed arguments (animation step, brush and flags) have no effect. A cx or cy of 0 means
// the icon's own size, which is how DrawIcon asks for it.
BOOL DrawIconEx(HDC dc, int x, int y, HICON handle, int cx, int cy, UINT, HBRUSH, UINT)
{
  KyGdiDc* d = kyGdiDc(dc);
  auto* icon = kyGdiGet<KyGdiIcon>(handle, OBJ_ICON);
  if (!d || !icon)
    return FALSE;
  cairo_surface_t* picture = scaled(icon->surface, cx, cy);
  composite(*d, picture, x, y);
  cairo_surface_destroy(picture);
  return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon)
{
  return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
}

// The last two arguments, the initial and growth counts, are ignored, as the vector grows by
// itself. Sizes outside 1 to 1024 are refused; the rest of the code divides by cx and allocates by
// both.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int)
{
  if (cx <= 0 || cy <= 0 || cx > 1024 || cy > 1024)
    return nullptr;
  auto list = std::make_unique<ImageList>();
  list->cx = cx;
  list->cy = cy;
  list->flags = flags;
  return reinterpret_cast<HIMAGELIST>(lists().add(std::move(list)));
}

// The icon gets its own copy of the picture, so it outlives changes to the list and the list's
// destruction.
HICON ImageList_GetIcon(HIMAGELIST handle, int index, UINT)
{
  const ImageList* list = listOf(handle);
  if (!list || index < 0 || index >= static_cast<int>(list->images.size()))
    return nullptr;
  auto icon = std::make_unique<KyGdiIcon>();
  icon->surface = scaled(list->images[static_cast<std::size_t>(index)], list->cx, list->cy);
  return reinterpret_cast<HICON>(kyGdiTable().add(std::move(icon), OBJ_ICON));
}

// A list made with ILC_MASK counts as two objects and any other as one, however many pictures it
// holds: one masked and two plain lists give 4.
DWORD kyGdiLiveImageListObjects()
{
  DWORD count = 0;
  lists().forEach(
      [&](std::uintptr_t, const ImageList& list) { count += list.flags & ILC_MASK ? 2 : 1; });
  return count;
}

BOOL ImageList_Destroy(HIMAGELIST list)
{
  return lists().remove(reinterpret_cast<std::uintptr_t>(list)) != nullptr;
}

// A null mask is allowed, but a mask handle that is not a bitmap fails the call. The mask only
// takes effect when the list was created with ILC_MASK; otherwise the pictures go in unchanged.
int ImageList_Add(HIMAGELIST handle, HBITMAP image, HBITMAP mask)
{
  ImageList* list = listOf(handle);
  auto* maskBitmap = kyGdiGet<KyGdiBitmap>(mask, OBJ_BITMAP);
  if (!list || (mask && !maskBitmap))
    return -1;
  const bool masked = maskBitmap && (list->flags & ILC_MASK);
  return addStrip(handle, image, [&](int index, int x, int y, std::uint32_t) {
    if (!masked)
      return false;
    cairo_surface_t* m = maskBitmap->surface;
    // The mask is laid out as a strip like the image, so the column counts from the strip's start:
    // picture 2, cx 16, x 3 reads mask column 35. Pixels beyond the mask's edge are kept as they
    // are.
    const int mx = index * list->cx + x;
    if (mx >= cairo_image_surface_get_width(m) || y >= cairo_image_surface_get_height(m))
      return false;
    const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(m) +
                                                             y * cairo_image_surface_get_stride(m));
    // White in the mask means transparent. The alpha byte is left out of the comparison.
    return (row[mx] & 0xffffff) == 0xffffff;
  });
}

int ImageList_AddMasked(HIMAGELIST handle, HBITMAP image, COLORREF mask)
{
  // The alpha byte is removed here and from each pixel below, so only colour decides. The match is
  // exact; a shade one step away stays visible.
  const std::uint32_t key = kyGdiPixel(mask) & 0xffffff;
  return addStrip(handle, image,
                  [&](int, int, int, std::uint32_t p) { return (p & 0xffffff) == key; });
}

// Index -1 appends and returns the new index; an existing index is replaced in place and returned.
// The icon is copied at the list's size, so the caller still owns it and may destroy it.
int ImageList_ReplaceIcon(HIMAGELIST handle, int index, HICON handleIcon)
{
  ImageList* list = listOf(handle);
  auto* icon = kyGdiGet<KyGdiIcon>(handleIcon, OBJ_ICON);
  if (!list || !icon || index < -1 || index >= static_cast<int>(list->images.size()))
    return -1;
  cairo_surface_t* picture = scaled(icon->surface, list->cx, list->cy);
  if (index == -1) {
    list->images.push_back(picture);
    return static_cast<int>(list->images.size()) - 1;
  }
  cairo_surface_destroy(list->images[index]);
  list->images[index] = picture;
  return index;
}

// Index -1 empties the list but keeps the list itself. Removing one picture moves the later ones
// down: after removing 1, the former 2 answers to 1.
BOOL ImageList_Remove(HIMAGELIST handle, int index)
{
  ImageList* list = listOf(handle);
  if (!list || index < -1 || index >= static_cast<int>(list->images.size()))
    return FALSE;
  if (index == -1) {
    for (cairo_surface_t* s : list->images)
      cairo_surface_destroy(s);
    list->images.clear();
    return TRUE;
  }
  cairo_surface_destroy(list->images[index]);
  list->images.erase(list->images.begin() + index);
  return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST handle)
{
  ImageList* list = listOf(handle);
  return list ? static_cast<int>(list->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy)
{
  ImageList* list = listOf(handle);
  if (!list || !cx || !cy)
    return FALSE;
  *cx = list->cx;
  *cy = list->cy;
  return TRUE;
}

// Returns the colour set before. CLR_NONE comes back both for an unknown handle and for a list
// that had no background yet.
COLORREF ImageList_SetBkColor(HIMAGELIST handle, COLORREF color)
{
  ImageList* list = listOf(handle);
  return list ? std::exchange(list->background, color) : CLR_NONE;
}

BOOL ImageList_Draw(HIMAGELIST handle, int index, HDC dc, int x, int y, UINT style)
{
  ImageList* list = listOf(handle);
  KyGdiDc* d = kyGdiDc(dc);
  if (!list || !d || index < 0 || index >= static_cast<int>(list->images.size()))
    return FALSE;
  cairo_surface_t* image = list->images[index];
  // Mask drawing stands alone: it returns before background and blending are considered. The mask
  // is opaque throughout, so it overwrites the whole cell.
  if (style & ILD_MASK) {
    // The mask: black where the picture shows, white where it is transparent.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, list->cx, list->cy);
    cairo_surface_flush(image);
    for (int row = 0; row < list->cy; ++row) {
      const auto* in = reinterpret_cast<const std::uint32_t*>(
          cairo_image_surface_get_data(image) + row * cairo_image_surface_get_stride(image));
      auto* out = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(mask) +
                                                   row * cairo_image_surface_get_stride(mask));
      for (int col = 0; col < list->cx; ++col)
        out[col] = (in[col] >> 24) ? 0xff000000u : 0xffffffffu;
    }
    cairo_surface_mark_dirty(mask);
    composite(*d, mask, x, y);
    cairo_surface_destroy(mask);
    return TRUE;
  }
  // The background has to be painted before the picture, so that it shows through the transparent
  // parts.
  if (list->background != CLR_NONE && !(style & ILD_TRANSPARENT))
    kyGdiFillLogical(*d, {x, y, x + list->cx, y + list->cy}, list->background);
  composite(*d, image, x, y);
  if (style & (ILD_BLEND50 | ILD_BLEND25)) {
    // Selected pictures show through the highlight colour, only where they are opaque.
    cairo_surface_t* tint = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, list->cx, list->cy);
    const std::uint32_t highlight = kyGdiPixel(GetSysColor(COLOR_HIGHLIGHT));
    cairo_surface_flush(image);
    for (int row = 0; row < list->cy; ++row) {
      const auto* in = reinterpret_cast<const std::uint32_t*>(
          cairo_image_surface_get_data(image) + row * cairo_image_surface_get_stride(image));
      auto* out = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(tint) +
                                                   row * cairo_image_surface_get_stride(tint));
      // Pixels that are even slightly transparent get no tint, so soft edges keep their own
      // colour.
      for (int col = 0; col < list->cx; ++col)
        out[col] = (in[col] >> 24) == 0xff ? highlight : 0;
    }
    cairo_surface_mark_dirty(tint);
    // ILD_BLEND50 wins when both flags are given. At 0.25 a channel of 200 under a highlight
    // channel of 0 ends as 150.
    composite(*d, tint, x, y, (style & ILD_BLEND50) ? 0.5 : 0.25);
    cairo_surface_destroy(tint);
  }
  return TRUE;
}

namespace {

// The leftmost pixel is the highest bit of its byte: x 10 is in byte 1, shifted down by 5.
// setMaskBit uses the same order (0x80 >> 2 is 0x20), and the two must stay in step.
bool maskBit(const std::vector<BYTE>& bits, std::size_t stride, int x, int y)
{
  return (bits[static_cast<std::size_t>(y) * stride + x / 8] >> (7 - x % 8)) & 1;
}

void setMaskBit(std::vector<BYTE>& bits, std::size_t stride, int x, int y, bool on)
{
  BYTE& b = bits[static_cast<std::size_t>(y) * stride + x / 8];
  const BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
  b = on ? (b | bit) : (b & ~bit);
}

// Rows of a 1-bit bitmap are padded to 16 bits: width 16 takes 2 bytes and width 17 takes 4.
// CreateBitmap and GetBitmapBits expect this layout.
std::size_t monoStride(int width)
{
  return ((static_cast<std::size_t>(width) + 15) / 16) * 2;
}

} // namespace

// The bitmaps handed out are new ones, which the caller must delete.
BOOL GetIconInfo(HICON handle, ICONINFO* info)
{
  auto* icon = kyGdiGet<KyGdiIcon>(handle, OBJ_ICON);
  if (!icon || !info)
    return FALSE;
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  kyGdiIconPixels(handle, width, height, rgba);
  info->fIcon = icon->isIcon;
  info->xHotspot = static_cast<DWORD>(icon->hotSpot.x);
  info->yHotspot = static_cast<DWORD>(icon->hotSpot.y);
  // A monochrome icon returns the rows it was made from, both halves in one bitmap: 32x32 gives a
  // 32x64 mask. The null colour bitmap marks it as monochrome, and CreateIconIndirect reads it the
  // same way.
  if (!icon->monoMask.empty()) {
    info->hbmColor = nullptr;
    info->hbmMask = CreateBitmap(width, 2 * height, 1, 1, icon->monoMask.data());
    return info->hbmMask != nullptr;
  }
  // A colour icon: its colours, and a mask that is 1 where it is transparent.
  const std::size_t stride = monoStride(width);
  std::vector<BYTE> mask(stride * height, 0);
  std::vector<std::uint32_t> colours(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
      // Fully transparent pixels are written as black. Only alpha 0 sets the mask bit; a
      // half-transparent pixel counts as shown, and its alpha is not passed on.
      colours[static_cast<std::size_t>(y) * width + x] =
          p[3] ? (std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]) : 0;
      setMaskBit(mask, stride, x, y, p[3] == 0);
    }
  info->hbmColor = CreateBitmap(width, height, 1, 32, colours.data());
  info->hbmMask = CreateBitmap(width, height, 1, 1, mask.data());
  return info->hbmColor && info->hbmMask;
}

// The mask is required even for a colour icon, and its size decides the icon's. The bitmaps are
// only read, so the caller keeps them.
HICON CreateIconIndirect(const ICONINFO* info)
{
  BITMAP mask;
  if (!info || !info->hbmMask || !GetObject(info->hbmMask, sizeof mask, &mask))
    return nullptr;
  const int width = mask.bmWidth;
  const std::size_t stride = monoStride(width);
  std::vector<BYTE> maskBits(stride * mask.bmHeight);
  GetBitmapBits(info->hbmMask, static_cast<LONG>(maskBits.size()), maskBits.data());
  const bool monochrome = !info->hbmColor;
  // Without colours the mask holds two pictures, AND rows above XOR rows, so the icon is half as
  // high: 32x64 gives 32x32. A mask one row high gives 0 and is refused.
  const int height = monochrome ? mask.bmHeight / 2 : mask.bmHeight;
  if (height < 1)
    return nullptr;
  // Starts as transparent black, so pixels skipped in the loop need no writing.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
  std::vector<std::uint32_t> colours;
  if (!monochrome) {
    colours.resize(static_cast<std::size_t>(width) * height);
    GetBitmapBits(info->hbmColor, static_cast<LONG>(colours.size() * 4), colours.data());
  }
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
      if (maskBit(maskBits, stride, x, y))
        continue; // transparent (an inverting pixel shows nothing here)
      // In a monochrome icon the XOR bit lies height rows further down: for a 32x64 mask, pixel
      // (5, 3) takes its colour from row 35, white for 1 and black for 0.
      const std::uint32_t c = monochrome
                                  ? (maskBit(maskBits, stride, x, y + height) ? 0xffffffu : 0u)
                                  : colours[static_cast<std::size_t>(y) * width + x];
      p[0] = static_cast<std::uint8_t>(c >> 16);
      p[1] = static_cast<std::uint8_t>(c >> 8);
      p[2] = static_cast<std::uint8_t>(c);
      p[3] = 255;
    }
  HICON made = kyGdiIconFromPixels(width, height, rgba.data());
  // kyGdiIconFromPixels knows nothing of kind, hot spot or mask, so they are added to the finished
  // icon. The mask rows are moved in last, once the loop no longer needs them.
  if (auto* icon = kyGdiGet<KyGdiIcon>(made, OBJ_ICON)) {
    icon->isIcon = info->fIcon;
    icon->hotSpot = {static_cast<LONG>(info->xHotspot), static_cast<LONG>(info->yHotspot)};
    if (monochrome)
      icon->monoMask = std::move(maskBits);
  }
  return made;
}
