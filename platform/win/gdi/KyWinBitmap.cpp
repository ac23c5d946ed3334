// KyWinBitmap.cpp - bitmaps at 1 to 32 bits a pixel, conversions between
// their bits and surfaces, and block transfers with raster operations.
#include "KyWinGdiInternal.h"

#include <algorithm>
#include <cstring>

namespace {

// Holds each bitmap as a 32-bit cairo surface whatever its depth, and converts packed bits of 1 to
// 32 bits a pixel to that form and back. readPixel and writePixel code single pixels, transfer
// runs them over DIB scan lines, and new bitmaps are built by newBitmap and handed to the handle
// table. A DIB section has a second copy of its picture that the program writes directly, so
// kyGdiSyncFromBits belongs before a use of its surface and kyGdiSyncToBits after a change. BitBlt
// and PatBlt end in StretchBlt, which combines pattern, source and destination pixel by pixel
// inside the clip.
bool validDepth(int bpp)
{
  return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}

/// Device bitmaps are top-down with rows padded to 16 bits.
std::size_t deviceStride(int width, int bpp)
{
  // Rounds up to whole 16-bit words: 3 pixels at 24 bits are 72 bits, (72 + 15) / 16 = 5 words, so
  // 10 bytes.
  return ((static_cast<std::size_t>(width) * bpp + 15) / 16) * 2;
}

// DIB rows are padded to 32 bits instead: 3 pixels at 24 bits take (72 + 31) / 32 = 3 units of 4
// bytes, so 12. Using one stride for the other kind of bits would skew the picture.
std::size_t dibStride(int width, int bpp)
{
  return ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
}

/// The colours a bitmap of a depth takes when nothing else is given.
std::vector<RGBQUAD> defaultColors(int bpp)
{
  std::vector<RGBQUAD> colors;
  auto add = [&](int r, int g, int b) {
    colors.push_back({static_cast<BYTE>(b), static_cast<BYTE>(g), static_cast<BYTE>(r), 0});
  };
  if (bpp == 1) {
    // Index 0 is black and 1 is white, so a set bit in a monochrome bitmap means white.
    add(0, 0, 0);
    add(255, 255, 255);
  } else if (bpp <= 8) {
    PALETTEENTRY entries[16];
    GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 16, entries);
    for (const PALETTEENTRY& e : entries)
      add(e.peRed, e.peGreen, e.peBlue);
    // A 6x6x6 cube in steps of 51 brings the table to 16 + 216 = 232 entries, and 24 greys from 8
    // to 8 + 23 * 10 = 238 fill it to 256, so no byte value is left without a colour.
    if (bpp == 8) {
      for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
          for (int b = 0; b < 6; ++b)
            add(r * 51, g * 51, b * 51);
      for (int i = 0; colors.size() < 256; ++i)
        add(8 + i * 10, 8 + i * 10, 8 + i * 10);
    }
  }
  return colors;
}

std::uint32_t tableColor(const std::vector<RGBQUAD>& colors, unsigned index)
{
  // Tables can be shorter than the depth allows, since infoColors keeps just biClrUsed entries: a
  // 4-bit picture with 10 colours may still contain index 12, which becomes opaque black.
  if (index >= colors.size())
    return 0xff000000u;
  const RGBQUAD& q = colors[index];
  return 0xff000000u | (q.rgbRed << 16) | (q.rgbGreen << 8) | q.rgbBlue;
}

// Linear search for the least squared RGB distance. Only a strictly smaller distance replaces the
// best, so the first of equal entries wins; -1 means none measured yet, and an empty table yields
// 0.
unsigned nearestIndex(const std::vector<RGBQUAD>& colors, std::uint32_t pixel)
{
  unsigned best = 0;
  long bestDistance = -1;
  for (unsigned i = 0; i < colors.size(); ++i) {
    const long dr = colors[i].rgbRed - static_cast<long>((pixel >> 16) & 0xff);
    const long dg = colors[i].rgbGreen - static_cast<long>((pixel >> 8) & 0xff);
    const long db = colors[i].rgbBlue - static_cast<long>(pixel & 0xff);
    const long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

/// Pixel x of a row of bits in a depth.
std::uint32_t readPixel(const BYTE* row, int x, int bpp, const std::vector<RGBQUAD>& colors)
{
  switch (bpp) {
  case 1:
    // The leftmost pixel sits in the highest bit: x = 10 reads byte 1 shifted right by 7 - 2 = 5.
    return tableColor(colors, (row[x / 8] >> (7 - x % 8)) & 1);
  case 4:
    return tableColor(colors, (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xf);
  case 8:
    return tableColor(colors, row[x]);
  case 16: {
    const unsigned v = row[2 * x] | (row[2 * x + 1] << 8);
    // Repeats the top three bits below the five so the full range is reached: 31 becomes 248 | 7 =
    // 255, where a bare shift would leave white at 248.
    auto expand = [](unsigned five) { return (five << 3) | (five >> 2); };
    return 0xff000000u | (expand((v >> 10) & 31) << 16) | (expand((v >> 5) & 31) << 8) |
           expand(v & 31);
  }
  case 24:
    return 0xff000000u | (row[3 * x + 2] << 16) | (row[3 * x + 1] << 8) | row[3 * x];
  default:
    // The fourth byte is ignored and alpha forced to opaque; a zero there would make the pixel
    // transparent on the ARGB32 surface.
    return 0xff000000u | (row[4 * x + 2] << 16) | (row[4 * x + 1] << 8) | row[4 * x];
  }
}

// Inverse of readPixel. At 1 and 4 bits the neighbours in the same byte are kept by masking, so
// pixels may be written in any order. Depths up to 8 take the nearest table entry, and 16 bits
// drop the low three bits of each channel.
void writePixel(BYTE* row, int x, int bpp, const std::vector<RGBQUAD>& colors, std::uint32_t p)
{
  const BYTE r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
  switch (bpp) {
  case 1: {
    const BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
    row[x / 8] = nearestIndex(colors, p) ? (row[x / 8] | bit) : (row[x / 8] & ~bit);
    return;
  }
  case 4: {
    const unsigned i = nearestIndex(colors, p);
    row[x / 2] = x % 2 ? static_cast<BYTE>((row[x / 2] & 0xf0) | i)
                       : static_cast<BYTE>((row[x / 2] & 0x0f) | (i << 4));
    return;
  }
  case 8:
    row[x] = static_cast<BYTE>(nearestIndex(colors, p));
    return;
  case 16: {
    const unsigned v = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
    row[2 * x] = static_cast<BYTE>(v & 0xff);
    row[2 * x + 1] = static_cast<BYTE>(v >> 8);
    return;
  }
  case 24:
    row[3 * x] = b;
    row[3 * x + 1] = g;
    row[3 * x + 2] = r;
    return;
  default:
    row[4 * x] = b;
    row[4 * x + 1] = g;
    row[4 * x + 2] = r;
    row[4 * x + 3] = 0;
    return;
  }
}

// Points straight into cairo's pixel memory, so the surface has to be flushed before the pixels
// are used and marked dirty after they are written.
std::uint32_t* surfaceRow(cairo_surface_t* s, int y)
{
  return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) +
                                          y * cairo_image_surface_get_stride(s));
}

/// Copies scan lines between DIB bits and a surface; `toSurface` picks the way.
void transfer(cairo_surface_t* surface, BYTE* bits, int bpp, bool topDown,
              const std::vector<RGBQUAD>& colors, int start, int lines, bool toSurface)
{
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  // The stride comes from the surface's width, so the bits must be laid out for exactly that
  // width; SetDIBits rejects others and GetDIBits puts this width into the header.
  const std::size_t stride = dibStride(width, bpp);
  cairo_surface_flush(surface);
  for (int line = 0; line < lines; ++line) {
    const int scan = start + line; // scan lines count from the bottom for bottom-up bits
    if (scan < 0 || scan >= height)
      continue;
    const int y = topDown ? scan : height - 1 - scan;
    BYTE* row = bits + static_cast<std::size_t>(line) * stride;
    std::uint32_t* pixels = surfaceRow(surface, y);
    for (int x = 0; x < width; ++x)
      if (toSurface)
        pixels[x] = readPixel(row, x, bpp, colors);
      else
        writePixel(row, x, bpp, colors, pixels[x]);
  }
  cairo_surface_mark_dirty(surface);
}

// Ownership passes to the handle table, and the handle is the table's key in pointer form.
HBITMAP addBitmap(std::unique_ptr<KyGdiBitmap> bitmap)
{
  return reinterpret_cast<HBITMAP>(kyGdiTable().add(std::move(bitmap), OBJ_BITMAP));
}

std::unique_ptr<KyGdiBitmap> newBitmap(int width, int height, int bpp)
{
  // A negative height is accepted because DIB headers use it for top-down pictures. Only its
  // absolute value counts here; the caller has to note the direction.
  if (width <= 0 || height == 0 || width > 32768 || std::abs(height) > 32768 || !validDepth(bpp))
    return nullptr;
  auto bitmap = std::make_unique<KyGdiBitmap>();
  bitmap->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, std::abs(height));
  if (cairo_surface_status(bitmap->surface) != CAIRO_STATUS_SUCCESS)
    return nullptr;
  bitmap->bitsPerPixel = bpp;
  // New bitmaps are black, as on the screen driver.
  const int h = std::abs(height);
  for (int y = 0; y < h; ++y)
    std::fill_n(surfaceRow(bitmap->surface, y), width, 0xff000000u);
  cairo_surface_mark_dirty(bitmap->surface);
  return bitmap;
}

// A biClrUsed of 0, or one not below the full size, stands for all 2^bpp entries, so the memory
// behind the header must hold that many, 256 at 8 bits. The depth serves as a shift count and must
// be checked before the call.
std::vector<RGBQUAD> infoColors(const BITMAPINFO* info)
{
  const int bpp = info->bmiHeader.biBitCount;
  if (bpp > 8)
    return {};
  const DWORD max = 1u << bpp;
  const DWORD used = info->bmiHeader.biClrUsed && info->bmiHeader.biClrUsed < max
                         ? info->bmiHeader.biClrUsed
                         : max;
  return std::vector<RGBQUAD>(info->bmiColors, info->bmiColors + used);
}

// A 1-bit DIB section does not count as monochrome: it keeps its own two colours and is neither
// reduced to black and white nor recoloured by StretchBlt.
bool monochrome(const KyGdiBitmap* b)
{
  return b && b->bitsPerPixel == 1 && !b->dibSection;
}

/// One raster operation on 24-bit colours: each result bit is looked up in
/// the operation's truth table by its pattern, source and destination bits.
std::uint32_t rop3(std::uint32_t p, std::uint32_t s, std::uint32_t d, BYTE table)
{
  // Table bit i covers the case pattern = i & 4, source = i & 2, destination = i & 1, and the
  // terms of the set bits are ORed. SRCCOPY's table 0xCC has bits 2, 3, 6 and 7, exactly the cases
  // with the source set, so the result is s. The final mask drops the alpha bits, which StretchBlt
  // sets again.
  std::uint32_t result = 0;
  for (int i = 0; i < 8; ++i)
    if (table & (1 << i))
      result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  return result & 0xffffff;
}

bool usesSource(BYTE t)
{
  // Compares the entries with the source bit set (2, 3, 6, 7) with their partners where it is
  // clear (0, 1, 4, 5). PATCOPY, 0xF0, gives 0x30 on both sides, so the source has no effect;
  // SRCCOPY gives 0x33 against 0.
  return ((t >> 2) & 0x33) != (t & 0x33);
}

} // namespace

// A program can write a section's bits through the pointer from CreateDIBSection without any call,
// so the whole surface is rebuilt from them. Drawing that has not been written back by
// kyGdiSyncToBits is lost here.
void kyGdiSyncFromBits(KyGdiBitmap& b)
{
  if (b.dibSection)
    transfer(b.surface, b.bits.data(), b.bitsPerPixel, b.topDown, b.colors, 0,
             cairo_image_surface_get_height(b.surface), true);
}

void kyGdiSyncToBits(KyGdiBitmap& b)
{
  if (b.dibSection) {
    transfer(b.surface, b.bits.data(), b.bitsPerPixel, b.topDown, b.colors, 0,
             cairo_image_surface_get_height(b.surface), false);
    return;
  }
  if (!monochrome(&b))
    return;
  // Drawing on a monochrome bitmap leaves only black and white.
  cairo_surface_flush(b.surface);
  for (int y = 0; y < cairo_image_surface_get_height(b.surface); ++y) {
    std::uint32_t* row = surfaceRow(b.surface, y);
    for (int x = 0; x < cairo_image_surface_get_width(b.surface); ++x) {
      // The threshold is 3 * 128: grey 128 sums to 384 and turns white, grey 127 sums to 381 and
      // turns black.
      const unsigned sum = ((row[x] >> 16) & 0xff) + ((row[x] >> 8) & 0xff) + (row[x] & 0xff);
      row[x] = sum >= 384 ? 0xffffffffu : 0xff000000u;
    }
  }
  cairo_surface_mark_dirty(b.surface);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bpp, const void* bits)
{
  if (planes != 1 || !validDepth(static_cast<int>(bpp)) || height < 0)
    return nullptr;
  auto bitmap = newBitmap(width, height, static_cast<int>(bpp));
  if (!bitmap)
    return nullptr;
  if (bits) {
    const std::size_t stride = deviceStride(width, static_cast<int>(bpp));
    const auto* in = static_cast<const BYTE*>(bits);
    // The caller's bytes are kept as given so that GetBitmapBits can return them unchanged,
    // padding and fourth bytes included. SelectObject clears them, as drawing would outdate them.
    // The input must hold stride * height bytes.
    bitmap->deviceBits.assign(in, in + stride * static_cast<std::size_t>(height));
    const auto colors = defaultColors(static_cast<int>(bpp));
    for (int y = 0; y < height; ++y) {
      const BYTE* row = in + y * stride;
      std::uint32_t* pixels = surfaceRow(bitmap->surface, y);
      if (bpp == 32) {
        std::memcpy(pixels, row, static_cast<std::size_t>(width) * 4);
        for (int x = 0; x < width; ++x)
          pixels[x] |= 0xff000000u;
        continue;
      }
      for (int x = 0; x < width; ++x)
        pixels[x] = readPixel(row, x, static_cast<int>(bpp), colors);
    }
    cairo_surface_mark_dirty(bitmap->surface);
  }
  return addBitmap(std::move(bitmap));
}

LONG GetBitmapBits(HBITMAP handle, LONG size, void* out)
{
  auto* bitmap = kyGdiGet<KyGdiBitmap>(handle, OBJ_BITMAP);
  if (!bitmap || size <= 0 || !out)
    return 0;
  std::vector<BYTE> bits = bitmap->deviceBits;
  // Without saved bytes the surface is encoded afresh, using the same default colours that
  // CreateBitmap decodes with.
  if (bits.empty()) {
    cairo_surface_flush(bitmap->surface);
    const int width = cairo_image_surface_get_width(bitmap->surface);
    const int height = cairo_image_surface_get_height(bitmap->surface);
    const std::size_t stride = deviceStride(width, bitmap->bitsPerPixel);
    bits.assign(stride * static_cast<std::size_t>(height), 0);
    const auto colors = defaultColors(bitmap->bitsPerPixel);
    for (int y = 0; y < height; ++y) {
      BYTE* row = bits.data() + y * stride;
      const std::uint32_t* pixels = surfaceRow(bitmap->surface, y);
      if (bitmap->bitsPerPixel == 32) {
        for (int x = 0; x < width; ++x) {
          const std::uint32_t p = pixels[x] & 0x00ffffffu;
          std::memcpy(row + 4 * x, &p, 4);
        }
        continue;
      }
      for (int x = 0; x < width; ++x)
        writePixel(row, x, bitmap->bitsPerPixel, colors, pixels[x]);
    }
  }
  const std::size_t n = std::min(bits.size(), static_cast<std::size_t>(size));
  std::memcpy(out, bits.data(), n);
  return static_cast<LONG>(n);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
  KyGdiDc* d = kyGdiDc(dc);
  if (!d)
    return nullptr;
  const auto* selected = kyGdiGet<KyGdiBitmap>(d->bitmap, OBJ_BITMAP);
  // The 1x1 bitmap of a new memory DC is monochrome, so a colour bitmap must be selected there
  // before this returns a 32-bit one.
  return CreateBitmap(width, height, 1, monochrome(selected) ? 1 : 32, nullptr);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE, DWORD)
{
  // Cleared first so that the failing returns below leave the program a null pointer.
  if (bits)
    *bits = nullptr;
  if (!info || info->bmiHeader.biCompression != BI_RGB)
    return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  auto bitmap = newBitmap(h.biWidth, h.biHeight, h.biBitCount);
  if (!bitmap)
    return nullptr;
  bitmap->dibSection = true;
  bitmap->topDown = h.biHeight < 0;
  bitmap->colors = infoColors(info);
  bitmap->bits.assign(dibStride(h.biWidth, h.biBitCount) * std::abs(h.biHeight), 0);
  // The program keeps this pointer into the vector, so the bits must not be resized or reassigned
  // while the bitmap lives. Moving the unique_ptr into the table does not move them.
  if (bits)
    *bits = bitmap->bits.data();
  return addBitmap(std::move(bitmap));
}

int SetDIBits(HDC, HBITMAP handle, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT)
{
  auto* bitmap = kyGdiGet<KyGdiBitmap>(handle, OBJ_BITMAP);
  if (!bitmap || !bits || !info || info->bmiHeader.biCompression != BI_RGB ||
      !validDepth(info->bmiHeader.biBitCount) ||
      info->bmiHeader.biWidth != cairo_image_surface_get_width(bitmap->surface))
    return 0;
  // Fetches the program's direct writes first: kyGdiSyncToBits at the end rewrites the whole
  // section, and lines outside this call's range would otherwise fall back to an older state.
  if (bitmap->dibSection)
    kyGdiSyncFromBits(*bitmap);
  const int height = cairo_image_surface_get_height(bitmap->surface);
  const int n = std::min<int>(static_cast<int>(lines), height - static_cast<int>(start));
  if (n <= 0)
    return 0;
  // The cast only satisfies the shared signature; with toSurface true the bits are just read.
  transfer(bitmap->surface, const_cast<BYTE*>(static_cast<const BYTE*>(bits)),
           info->bmiHeader.biBitCount, info->bmiHeader.biHeight < 0, infoColors(info),
           static_cast<int>(start), n, true);
  kyGdiSyncToBits(*bitmap);
  return n;
}

int GetDIBits(HDC, HBITMAP handle, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT)
{
  auto* bitmap = kyGdiGet<KyGdiBitmap>(handle, OBJ_BITMAP);
  if (!bitmap || !info)
    return 0;
  if (bitmap->dibSection)
    kyGdiSyncFromBits(*bitmap);
  BITMAPINFOHEADER& h = info->bmiHeader;
  const int width = cairo_image_surface_get_width(bitmap->surface);
  const int height = cairo_image_surface_get_height(bitmap->surface);
  if (h.biBitCount == 0) {
    // Asked for the format only.
    h.biWidth = width;
    h.biHeight = height;
    h.biBitCount = static_cast<WORD>(bitmap->bitsPerPixel);
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(dibStride(width, bitmap->bitsPerPixel) * height);
    return height;
  }
  if (!validDepth(h.biBitCount) || h.biCompression != BI_RGB)
    return 0;
  const int bpp = h.biBitCount;
  std::vector<RGBQUAD> colors;
  // A section read in its own depth hands out its own table; otherwise pixels are matched to the
  // default one. The caller needs room for these entries behind the header, even when it passes no
  // bits.
  if (bpp <= 8) {
    colors =
        bitmap->dibSection && bitmap->bitsPerPixel == bpp ? bitmap->colors : defaultColors(bpp);
    std::copy(colors.begin(), colors.end(), info->bmiColors);
  }
  h.biWidth = width;
  h.biSizeImage = static_cast<DWORD>(dibStride(width, bpp) * height);
  if (!bits)
    return height;
  const int n = std::min<int>(static_cast<int>(lines), height - static_cast<int>(start));
  if (n <= 0)
    return 0;
  transfer(bitmap->surface, static_cast<BYTE*>(bits), bpp, h.biHeight < 0, colors,
           static_cast<int>(start), n, false);
  return n;
}

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage)
{
  // Only the full header is understood; the core header's fields lie elsewhere.
  if (!header || header->biSize < sizeof(BITMAPINFOHEADER))
    return nullptr;
  HBITMAP bitmap = CreateBitmap(header->biWidth, std::abs(header->biHeight), 1, 32, nullptr);
  // Copying no line counts as failure, and the bitmap is deleted so that its table entry does not
  // stay behind.
  if (bitmap && (init & CBM_INIT) &&
      !SetDIBits(dc, bitmap, 0, std::abs(header->biHeight), bits, info, usage)) {
    DeleteObject(bitmap);
    return nullptr;
  }
  return bitmap;
}

BOOL GdiFlush()
{
  return TRUE;
}

BOOL StretchBlt(HDC destHandle, int x, int y, int width, int height, HDC sourceHandle, int sx,
                int sy, int sWidth, int sHeight, DWORD rop)
{
  KyGdiDc* dest = kyGdiDc(destHandle);
  if (!dest)
    return FALSE;
  const BYTE table = static_cast<BYTE>((rop >> 16) & 0xff);
  KyGdiDc* source = usesSource(table) ? kyGdiDc(sourceHandle) : nullptr;
  if (usesSource(table) && !source)
    return FALSE;
  cairo_surface_t* out = kyGdiSurface(*dest);
  cairo_surface_t* in = source ? kyGdiSurface(*source) : nullptr;
  if (!out || (source && !in))
    return TRUE;
  if (width == 0 || height == 0 || (source && (sWidth == 0 || sHeight == 0)))
    return TRUE;
  const auto* brush = kyGdiGet<KyGdiBrush>(dest->state.brush, OBJ_BRUSH);
  const std::uint32_t pattern = brush ? kyGdiPixel(brush->log.lbColor) : 0;
  // Colours cross between monochrome and colour by the DCs' text and background colours.
  const bool monoIn = source && monochrome(kyGdiGet<KyGdiBitmap>(source->bitmap, OBJ_BITMAP));
  const bool monoOut = monochrome(kyGdiGet<KyGdiBitmap>(dest->bitmap, OBJ_BITMAP));
  const POINT dOrigin = {dest->bounds.left + dest->state.origin.x,
                         dest->bounds.top + dest->state.origin.y};
  const POINT sOrigin = source ? POINT{source->bounds.left + source->state.origin.x,
                                       source->bounds.top + source->state.origin.y}
                               : POINT{};
  // Taken before any pixel is written: for a memory DC kyGdiClip fetches the surface again, which
  // reloads a DIB section from its bits and would wipe out fresh drawing.
  const auto clip = kyGdiClip(*dest);
  cairo_surface_flush(out);
  if (in)
    cairo_surface_flush(in);
  // Copy the source first: source and destination may be the same surface.
  const int w = std::abs(width), h = std::abs(height);
  std::vector<std::uint32_t> sourcePixels;
  if (in) {
    sourcePixels.resize(static_cast<std::size_t>(w) * h, 0xff000000u);
    const int iw = cairo_image_surface_get_width(in), ih = cairo_image_surface_get_height(in);
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        // A negative extent mirrors the picture: with w = 4, the first sample is stored in column
        // 3.
        const int di = width < 0 ? w - 1 - i : i, dj = height < 0 ? h - 1 - j : j;
        // Takes the nearest sample, rounding towards zero: stretching 3 pixels to 6, step 5 reads
        // offset 5 * 3 / 6 = 2. The product is formed in long long because two large extents can
        // overflow an int.
        const int px = sOrigin.x + sx + static_cast<int>(static_cast<long long>(i) * sWidth / w);
        const int py = sOrigin.y + sy + static_cast<int>(static_cast<long long>(j) * sHeight / h);
        std::uint32_t p =
            px >= 0 && py >= 0 && px < iw && py < ih ? surfaceRow(in, py)[px] : 0xffffffffu;
        // Black source pixels take the destination's text colour, others its background colour. In
        // the other direction only pixels of the source's background colour turn white, the usual
        // way to make a mask.
        if (monoIn && !monoOut)
          p = kyGdiPixel((p & 0xffffff) ? dest->state.bkColor : dest->state.textColor);
        else if (!monoIn && monoOut)
          p = (p & 0xffffff) == (kyGdiPixel(source->state.bkColor) & 0xffffff) ? 0xffffffffu
                                                                               : 0xff000000u;
        sourcePixels[static_cast<std::size_t>(dj) * w + di] = p;
      }
  }
  // With x = 20 and width = -10 the area covers columns 10 to 19.
  const int left = std::min(x, x + width), top = std::min(y, y + height);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const int px = dOrigin.x + left + i, py = dOrigin.y + top + j;
      if (!cairo_region_contains_point(clip.get(), px, py))
        continue;
      std::uint32_t& d = surfaceRow(out, py)[px];
      const std::uint32_t s = in ? sourcePixels[static_cast<std::size_t>(j) * w + i] : 0;
      d = 0xff000000u | rop3(pattern, s, d, table);
    }
  cairo_surface_mark_dirty(out);
  // Without this the next kyGdiSurface on a DIB section would replace the result with the old
  // bits.
  kyGdiSurfaceChanged(*dest);
  return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop)
{
  return StretchBlt(dest, x, y, width, height, source, sx, sy, width, height, rop);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
  return StretchBlt(dc, x, y, width, height, nullptr, 0, 0, width, height, rop);
}
