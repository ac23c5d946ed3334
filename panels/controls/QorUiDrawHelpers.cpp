// QorUiDrawHelpers.cpp - drawing helpers of the owner-drawn controls.
#include "QorUiDrawHelpers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "KyWinGdi.h"
#include "KyWinImage.h"
#include "KyWinPaint.h"
#include "QorBitmap.h"
#include "QorPanelsApp.h"
#include "QorWinHelpers.h"

// Draws and measures the text, icons, swatches and markers of owner-drawn controls, and builds
// rotated bitmaps, drag-style frames and overlaid cursors. Helpers given a CDC take its handle
// first and fall back to doing nothing or to a default result when there is none. Off-screen work
// selects a bitmap into a QorMemoryCanvas, paints it, and ends the canvas before the bitmap is
// used elsewhere or deleted. Measuring uses the same cleaned text and format flags as drawing, so
// the two must change together. Colour indexes and names convert through the id table here.
const std::array<unsigned, 8> kQorColorNameIds = {23755, 23761, 23763, 23759,
                                                  23758, 23756, 23760, 23762};

namespace {

constexpr unsigned kColorNumberedName = 23775;
constexpr unsigned kColorNoneName = 23757;
constexpr DWORD kRopBrushWhereSourceBlack = 0x00B8074A;

HDC handleOf(CDC* dc)
{
  return dc ? dc->GetSafeHdc() : nullptr;
}

// A text of nothing but white space gives an empty string. For " ab " the first kept position is 1
// and the last 2, so 2 characters are taken.
std::string trimmed(const std::string& text)
{
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos)
    return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

// Cleans a copy, as the cleaning works in place, and trims afterwards. Both drawing and measuring
// go through here, so they see the same characters.
std::string shownText(const std::string& text)
{
  std::string copy = text;
  qorCleanDisplayText(copy);
  return trimmed(copy);
}

int textWidth(HDC dc, const std::string& text)
{
  SIZE size = {0, 0};
  GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

/// Fills with the context's own background colour, as an opaque empty text does.
void fillWithBackground(HDC dc, const RECT& rect)
{
  ExtTextOut(dc, 0, 0, ETO_OPAQUE, &rect, "", 0, nullptr);
}

/// The text colour, background colour and mode of one context given to another.
void copyTextColors(HDC from, HDC to)
{
  // A new memory context starts as black on opaque white; without this copy the off-screen part
  // would not match its surroundings.
  SetTextColor(to, GetTextColor(from));
  SetBkColor(to, GetBkColor(from));
  SetBkMode(to, GetBkMode(from));
}

/// A memory context holding a bitmap until it goes out of scope.
class QorMemoryCanvas {
public:
  // The bitmap stays the caller's. It has to outlive the canvas and must not be selected in
  // another context meanwhile.
  QorMemoryCanvas(HDC compatible, HBITMAP bitmap) : mDc(CreateCompatibleDC(compatible))
  {
    if (mDc && bitmap)
      mOld = SelectObject(mDc, bitmap);
  }
  ~QorMemoryCanvas()
  {
    // The old bitmap goes back first, which frees the caller's bitmap for deletion or for another
    // context.
    if (mOld)
      SelectObject(mDc, mOld);
    if (mDc)
      DeleteDC(mDc);
  }
  QorMemoryCanvas(const QorMemoryCanvas&) = delete;
  QorMemoryCanvas& operator=(const QorMemoryCanvas&) = delete;
  HDC dc() const { return mDc; }
  // False when the context, the bitmap or the selection failed, so one test covers all three.
  bool ready() const { return mDc && mOld; }

private:
  HDC mDc;
  HGDIOBJ mOld = nullptr;
};

// A pixel of fewer than 8 bits (1 or 4) in a device row, read and written
// unchanged; wider pixels are whole bytes, copied as they are.
std::uint32_t pixelBits(const BYTE* row, int column, int bpp)
{
  // The leftmost pixel is the highest bit: column 10 is in byte 1, shifted right by 5.
  if (bpp == 1)
    return (row[column / 8] >> (7 - column % 8)) & 1;
  // Two pixels share a byte, the even column in the high half: column 3 is the low half of byte 1.
  return (row[column / 2] >> (column % 2 ? 0 : 4)) & 0xf;
}

void setPixelBits(BYTE* row, int column, int bpp, std::uint32_t v)
{
  if (bpp == 1) {
    const BYTE bit = static_cast<BYTE>(0x80 >> (column % 8));
    row[column / 8] = v ? (row[column / 8] | bit) : (row[column / 8] & ~bit);
    return;
  }
  BYTE& b = row[column / 2];
  // Replaces one half of the byte and keeps the neighbour's; v must fit in 4 bits.
  b = column % 2 ? static_cast<BYTE>((b & 0xf0) | v) : static_cast<BYTE>((b & 0x0f) | (v << 4));
}

bool copiesExactly(int bpp)
{
  return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}

// Rows are padded to 16 bits, as GetBitmapBits and CreateBitmap expect. 17 pixels of 1 bit take 4
// bytes; 3 pixels of 24 bits take 10, one of them padding.
std::size_t deviceRowBytes(int width, int bpp)
{
  return ((static_cast<std::size_t>(width) * bpp + 15) / 16) * 2;
}

} // namespace

UINT qorTextDrawFormat(bool endEllipsis)
{
  const UINT format = DT_SINGLELINE | DT_EXTERNALLEADING | DT_NOPREFIX;
  return endEllipsis ? format | DT_END_ELLIPSIS : format;
}

bool qorDrawItemText(CDC* dc, const RECT& rect, const std::string& text, HFONT font, bool selected,
                     bool endEllipsis)
{
  HDC h = handleOf(dc);
  if (!h)
    return true;
  const std::string shown = shownText(text);
  const int oldMode = GetBkMode(h);
  const COLORREF oldText = GetTextColor(h);
  const COLORREF oldBack = GetBkColor(h);
  // The colours are set before the fill below, which paints the whole rectangle in the context's
  // background colour. Unselected text uses the colours the caller has set.
  if (selected) {
    SetBkMode(h, OPAQUE);
    SetTextColor(h, GetSysColor(COLOR_HIGHLIGHTTEXT));
    SetBkColor(h, GetSysColor(COLOR_HIGHLIGHT));
  }
  HGDIOBJ oldFont = font ? SelectObject(h, font) : nullptr;
  fillWithBackground(h, rect);
  RECT inside = rect;
  // Moves the text 2 pixels in from both sides; the fill above still reaches the edges.
  inside.left += 2;
  inside.right -= 2;
  DrawText(h, shown.c_str(), -1, &inside, qorTextDrawFormat(endEllipsis));
  if (oldFont)
    SelectObject(h, oldFont);
  // Mode and colours are put back, so drawing a selected row does not colour the next one.
  SetBkMode(h, oldMode);
  SetTextColor(h, oldText);
  SetBkColor(h, oldBack);
  return true;
}

SIZE qorMeasureItemText(CDC* dc, const RECT& rect, const std::string& text, HFONT font,
                        bool endEllipsis, bool addMargin)
{
  HDC h = handleOf(dc);
  // An empty text measures 0 by 0 even when a margin is asked for.
  if (!h || text.empty())
    return {0, 0};
  const std::string shown = shownText(text);
  HGDIOBJ oldFont = font ? SelectObject(h, font) : nullptr;
  RECT r = rect;
  // DT_CALCRECT only adjusts the rectangle and draws nothing, so the size is read from r
  // afterwards.
  DrawText(h, shown.c_str(), -1, &r, qorTextDrawFormat(endEllipsis) | DT_CALCRECT);
  if (oldFont)
    SelectObject(h, oldFont);
  const int margin = addMargin ? 2 : 0;
  return {r.right - r.left + margin, r.bottom - r.top + margin};
}

SIZE qorImageListIconSize(CImageList* images, const RECT& rect, bool addMargin)
{
  int cx = 0, cy = 0;
  // Without a usable image list the system's small icon size stands in, which keeps the text
  // column in the same kind of place.
  if (!images || images->GetImageCount() <= 0 ||
      !ImageList_GetIconSize(images->GetSafeHandle(), &cx, &cy)) {
    cx = GetSystemMetrics(SM_CXSMICON);
    cy = GetSystemMetrics(SM_CYSMICON);
  }
  if (addMargin) {
    cx += 4;
    // The height grows only if the icon is lower than the row: a 16 by 16 icon gives 20 by 20 in a
    // row of 24, but 20 by 16 in a row of 16.
    if (cy < rect.bottom - rect.top)
      cy += 4;
  }
  return {cx, cy};
}

int qorImageListDrawIcon(CDC* dc, const RECT& rect, CImageList* images, int index, bool blended)
{
  const SIZE size = qorImageListIconSize(images, rect, false);
  HDC h = handleOf(dc);
  if (images && h) {
    const int saved = SaveDC(h);
    const int y = size.cy < rect.bottom - rect.top ? rect.top + 2 : rect.top;
    ImageList_Draw(images->GetSafeHandle(), index, h, rect.left + 2, y,
                   blended ? ILD_BLEND50 : ILD_TRANSPARENT);
    RestoreDC(h, saved);
  }
  // Returned even when nothing was drawn, so text without an icon still lines up with text beside
  // one. The 4 matches the width margin of qorImageListIconSize.
  return size.cx + 4;
}

bool qorDrawIconAndText(CDC* dc, RECT rect, const std::string& text, int index, CImageList* images,
                        HFONT font, bool selected, bool endEllipsis)
{
  HDC h = handleOf(dc);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (!h || width <= 0 || height <= 0)
    return false;
  HBITMAP picture = CreateCompatibleBitmap(h, width, height);
  if (!picture)
    return false;
  bool result = false;
  {
    // The inner block ends the canvas before DeleteObject, since a bitmap still selected in a
    // context cannot be deleted.
    const QorMemoryCanvas canvas(h, picture);
    if (canvas.ready()) {
      HDC m = canvas.dc();
      BitBlt(m, 0, 0, width, height, h, rect.left, rect.top, SRCCOPY);
      const RECT local = {0, 0, width, height};
      copyTextColors(h, m);
      fillWithBackground(m, local);
      CDC memory(m);
      RECT textRect = local;
      // The icon's return value is the text's offset; a 16 pixel icon moves the text 20 to the
      // right. A selected icon is drawn blended.
      textRect.left += qorImageListDrawIcon(&memory, local, images, index, selected);
      textRect.top += 1;
      result = qorDrawItemText(&memory, textRect, text, font, selected, endEllipsis);
      BitBlt(h, rect.left, rect.top, width, height, m, 0, 0, SRCCOPY);
    }
  }
  DeleteObject(picture);
  return result;
}

SIZE qorMeasureIconAndText(CDC* dc, const RECT& rect, const std::string& text, CImageList* images,
                           HFONT font, bool endEllipsis, bool addMargin)
{
  if (!handleOf(dc))
    return {0, 0};
  const SIZE icon = qorImageListIconSize(images, rect, addMargin);
  const SIZE words = qorMeasureItemText(dc, rect, text, font, endEllipsis, addMargin);
  // Icon and text stand side by side, so widths add and the taller one sets the height: 20 by 20
  // and 52 by 15 give 72 by 20.
  return {icon.cx + words.cx, std::max(icon.cy, words.cy)};
}

std::string qorFitTextWithEllipsis(CDC* dc, int maxWidth, const std::string& text)
{
  HDC h = handleOf(dc);
  if (!h || textWidth(h, text) <= maxWidth)
    return text;
  std::string fitted = text + "...";
  // Each pass drops the dots and the byte before them, then adds the dots again: "Layer..."
  // becomes "Laye...". Once the dots alone are left they are returned, even if they are wider than
  // maxWidth.
  while (textWidth(h, fitted) > maxWidth) {
    if (fitted.size() < 4)
      return "...";
    fitted = fitted.substr(0, fitted.size() - 4) + "...";
  }
  return fitted;
}

// Writes the text flat and then turns the picture. A rectangle 20 wide and 100 high uses a flat
// bitmap of 100 by 20, which comes back from qorRotateBitmap as 20 by 100. The text is drawn as
// given, without the cleaning used for item text.
void qorDrawVerticalText(CDC* dc, const RECT& rect, const std::string& text, bool upward,
                         UINT format)
{
  HDC h = handleOf(dc);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (!h || width < 1 || height < 1)
    return;
  // Written along the bitmap's width, which becomes the rectangle's height.
  HBITMAP flat = CreateCompatibleBitmap(h, height, width);
  if (!flat)
    return;
  {
    const QorMemoryCanvas canvas(h, flat);
    if (!canvas.ready()) {
      DeleteObject(flat);
      return;
    }
    HDC m = canvas.dc();
    copyTextColors(h, m);
    // A memory context has its own default font, so the target's current one must be selected for
    // the text to match.
    SelectObject(m, GetCurrentObject(h, OBJ_FONT));
    RECT along = {0, 0, height, width};
    HBRUSH back = CreateSolidBrush(GetBkColor(h));
    FillRect(m, &along, back);
    DeleteObject(back);
    DrawText(m, text.c_str(), -1, &along, format);
  }
  // 270 makes the text read from bottom to top, 90 from top to bottom.
  HBITMAP turned = qorRotateBitmap(flat, upward ? 270 : 90);
  DeleteObject(flat);
  if (!turned)
    return;
  {
    const QorMemoryCanvas canvas(h, turned);
    if (canvas.ready())
      StretchBlt(h, rect.left, rect.top, width, height, canvas.dc(), 0, 0, width, height, SRCCOPY);
  }
  DeleteObject(turned);
}

// Returns a new bitmap with width and height exchanged, which the caller must delete; the source
// is left as it was. Null is returned for a missing or empty source, for lack of memory or for a
// failed read.
HBITMAP qorRotateBitmap(HBITMAP bitmap, int angle)
{
  BITMAP source;
  if (!bitmap || !GetObject(bitmap, sizeof source, &source) || source.bmWidth <= 0 ||
      source.bmHeight <= 0)
    return nullptr;
  const int bpp = source.bmBitsPixel;
  const int width = source.bmWidth, height = source.bmHeight;
  const std::size_t sourceRow = deviceRowBytes(width, bpp);
  const std::size_t turnedRow = deviceRowBytes(height, bpp);
  const std::size_t inSize = sourceRow * static_cast<std::size_t>(height);
  const std::size_t outSize = turnedRow * static_cast<std::size_t>(width);
  std::unique_ptr<BYTE[]> in, out;
  try {
    in = std::make_unique_for_overwrite<BYTE[]>(inSize);
    out = std::make_unique_for_overwrite<BYTE[]>(outSize);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  // Every byte is written below but a row's padding and other depths' pixels.
  if (!copiesExactly(bpp) || turnedRow * 8 != static_cast<std::size_t>(height) * bpp)
    std::memset(out.get(), 0, outSize);
  // A short read counts as failure, so rows that were not filled in are not turned into a picture.
  if (GetBitmapBits(bitmap, static_cast<LONG>(inSize), in.get()) != static_cast<LONG>(inSize))
    return nullptr;
  // Other depths get a bitmap of the turned size holding only the zeroes set above.
  if (!copiesExactly(bpp))
    return CreateBitmap(height, width, source.bmPlanes, static_cast<UINT>(bpp), out.get());
  // Source rows in order, each pixel to its column of the turned bitmap:
  // turned row i, column j holds source row (90: height - 1 - j, else j),
  // column (270: width - 1 - i, else i).
  // In tiles, so that the turned rows a tile writes stay in the cache.
  constexpr int kTile = 64;
  // Zero for 1 and 4 bits, which sends the inner loop to the bit-wise copy.
  const int bytes = bpp / 8;
  for (int top = 0; top < height; top += kTile)
    for (int left = 0; left < width; left += kTile)
      for (int row = top; row < std::min(top + kTile, height); ++row) {
        const BYTE* from = in.get() + row * sourceRow;
        // In a picture 3 wide and 2 high, the pixel at row 0, column 2 goes to row 2, column 1 for
        // 90, and to row 0, column 0 for 270.
        const int j = angle == 90 ? height - 1 - row : row;
        for (int column = left; column < std::min(left + kTile, width); ++column) {
          const int i = angle == 270 ? width - 1 - column : column;
          BYTE* to = out.get() + i * turnedRow;
          if (bytes)
            std::memcpy(to + j * bytes, from + column * bytes, static_cast<std::size_t>(bytes));
          else
            setPixelBits(to, j, bpp, pixelBits(from, column, bpp));
        }
      }
  return CreateBitmap(height, width, source.bmPlanes, static_cast<UINT>(bpp), out.get());
}

// Darkens a light colour and lightens a dark one, holding each part within 0 to 255. With amount
// 40, (200, 100, 100) averages 133 and becomes (160, 60, 60); a part of 20 in a light colour stops
// at 0.
COLORREF qorContrastColor(COLORREF color, int amount)
{
  const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
  const bool light = (r + g + b) / 3 >= 128;
  auto shift = [&](int c) {
    return static_cast<BYTE>(light ? std::max(c - amount, 0) : std::min(c + amount, 255));
  };
  return RGB(shift(r), shift(g), shift(b));
}

// Draws a filled triangle pointing to the chosen side and narrows rect by the space it takes, so
// the caller can put its text in what is left. Without a context rect stays unchanged.
void qorDrawTriangleMarker(CDC* dc, RECT& rect, COLORREF color, bool atLeft)
{
  HDC h = handleOf(dc);
  if (!h)
    return;
  const int saved = SaveDC(h);
  TEXTMETRIC metrics;
  GetTextMetrics(h, &metrics);
  // Two thirds of the font height or of the row, whichever is less. Font height 16 in a row of 20
  // gives 10, so the triangle is 5 wide; drawn at the left from 0 it spans 2 to 7 and rect.left
  // becomes 9.
  const int size = std::min(2 * metrics.tmHeight / 3, 2 * (rect.bottom - rect.top) / 3);
  RECT work = {rect.left + 2, 0, rect.right - 2, 0};
  work.top = rect.top + (rect.bottom - rect.top - size) / 2;
  work.bottom = work.top + size;
  const int w = size / 2;
  int x0, x1;
  if (atLeft) {
    x0 = work.left + w;
    x1 = work.left;
    rect.left = work.left + w + 2;
  } else {
    x0 = work.right - w;
    x1 = work.right;
    rect.right = work.right - w - 2;
  }
  // An even height puts the tip exactly halfway between the two other corners.
  if ((work.bottom - work.top) % 2)
    work.top += 1;
  const POINT points[4] = {{x0, work.top},
                           {x1, work.top + (work.bottom - work.top) / 2},
                           {x0, work.bottom},
                           {x0, work.top}};
  HBRUSH brush = CreateSolidBrush(color);
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  SelectObject(h, brush);
  SelectObject(h, pen);
  Polygon(h, points, 4);
  // Takes the brush and pen out of the context, which must happen before they are deleted.
  RestoreDC(h, saved);
  DeleteObject(brush);
  DeleteObject(pen);
}

// The bitmap passed in is replaced, and the caller owns the new one. Without a context the old
// bitmap is left alone.
bool qorMakeColorSwatch(HBITMAP& bitmap, KyCmColor color, bool threeBands, CDC* dc, int size)
{
  HDC h = handleOf(dc);
  if (!h)
    return false;
  if (bitmap) {
    DeleteObject(bitmap);
    // Cleared at once, so that a failure further down does not leave the caller with a deleted
    // handle.
    bitmap = nullptr;
  }
  HBITMAP made = CreateCompatibleBitmap(h, size, size);
  if (!made)
    return false;
  const QorMemoryCanvas canvas(h, made);
  if (!canvas.ready()) {
    DeleteObject(made);
    return false;
  }
  HDC m = canvas.dc();
  const int saved = SaveDC(m);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  SelectObject(m, pen);
  // A colour given by its parts is used directly, another one is looked up by index. With three
  // bands this value is not used.
  const COLORREF fill = color.isByColor() ? RGB(color.red(), color.green(), color.blue())
                                          : qorColorIndexToRgb(color.colorIndex());
  HBRUSH brush = CreateSolidBrush(threeBands ? RGB(255, 255, 255) : fill);
  SelectObject(m, brush);
  Rectangle(m, 0, 0, size, size);
  if (threeBands) {
    const int t = size / 3, u = 2 * size / 3, s1 = size - 1;
    const RECT whole = {0, 0, size, size};
    const struct {
      int x, y, width, height;
      COLORREF color;
    } bands[] = {{1, 1, t, s1, RGB(255, 0, 0)},
                 {1, t, u, s1, RGB(0, 255, 0)},
                 {1, u, s1, s1, RGB(0, 0, 255)}};
    for (const auto& band : bands) {
      const RECT wanted = {band.x, band.y, band.x + band.width, band.y + band.height};
      RECT clipped;
      // The bands reach past the square and are cut to it: at size 16 the green one would run from
      // 5 to 20 and ends at 16. Later bands paint over earlier ones.
      IntersectRect(&clipped, &wanted, &whole);
      HBRUSH solid = CreateSolidBrush(band.color);
      FillRect(m, &clipped, solid);
      DeleteObject(solid);
    }
  }
  RestoreDC(m, saved);
  DeleteObject(pen);
  DeleteObject(brush);
  bitmap = made;
  return true;
}

bool qorMakeColorIndexSwatch(HBITMAP& bitmap, int colorIndex, CDC* dc, int size)
{
  KyCmColor color;
  color.setColorIndex(static_cast<std::uint16_t>(colorIndex));
  // Index 256 is drawn as the three bands, other indexes as one filled square.
  return qorMakeColorSwatch(bitmap, color, colorIndex == 256, dc, size);
}

std::string qorColorIndexName(int colorIndex)
{
  // The position in the id table is the colour index, so its order must not change;
  // qorColorIndexFromName relies on it too.
  if (colorIndex >= 0 && colorIndex < 8)
    return qorPanelsText(kQorColorNameIds[static_cast<std::size_t>(colorIndex)]);
  if (colorIndex >= 8 && colorIndex <= 255) {
    char text[64];
    std::snprintf(text, sizeof text, qorPanelsText(kColorNumberedName).c_str(), colorIndex);
    return text;
  }
  // Reached by negative indexes and by 256 and above.
  return qorPanelsText(kColorNoneName);
}

// Accepts the eight names in any ASCII case, or a whole number from 0 to 256, and answers -1 for
// anything else. " 42 " gives 42.
int qorColorIndexFromName(const std::string& name)
{
  const std::string wanted = trimmed(name);
  auto sameIgnoringCase = [&](const std::string& other) {
    return other.size() == wanted.size() &&
           std::equal(other.begin(), other.end(), wanted.begin(), [](char a, char b) {
             // Bytes of multibyte letters are compared as they are.
             return std::tolower(static_cast<unsigned char>(a)) ==
                    std::tolower(static_cast<unsigned char>(b));
           });
  };
  for (std::size_t i = 0; i < kQorColorNameIds.size(); ++i)
    if (sameIgnoringCase(qorPanelsText(kQorColorNameIds[i])))
      return static_cast<int>(i);
  int number = -1;
  const char* end = wanted.data() + wanted.size();
  const auto [stop, error] = std::from_chars(wanted.data(), end, number);
  // Comparing stop with end refuses trailing characters: "12a" parses as 12 but does not count.
  if (wanted.empty() || error != std::errc() || stop != end || number < 0 || number > 256)
    return -1;
  return number;
}

// Copies the bitmap without the pixels of one colour, using a one-bit mask. The order of the blits
// matters: the mask comes from the untouched copy, then the copy is blackened where transparent,
// the target is blackened where opaque, and the two are joined by OR.
void qorDrawTransparentBitmap(HDC dest, int x, int y, int width, int height, HBITMAP bitmap,
                              int sourceX, int sourceY, COLORREF transparent, HPALETTE palette)
{
  if (!dest || !bitmap || width <= 0 || height <= 0)
    return;
  HBITMAP copy = CreateCompatibleBitmap(dest, width, height);
  HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
  {
    const QorMemoryCanvas source(dest, bitmap), copied(dest, copy), masked(dest, mask);
    if (source.ready() && copied.ready() && masked.ready()) {
      if (palette && (GetDeviceCaps(dest, RASTERCAPS) & RC_PALETTE)) {
        SelectPalette(dest, palette, FALSE);
        RealizePalette(dest);
        SelectPalette(copied.dc(), palette, FALSE);
      }
      BitBlt(copied.dc(), 0, 0, width, height, source.dc(), sourceX, sourceY, SRCCOPY);
      // The mask is 1 where the copy shows the transparent colour.
      SetBkColor(copied.dc(), transparent);
      BitBlt(masked.dc(), 0, 0, width, height, copied.dc(), 0, 0, SRCCOPY);
      // A one-bit source is painted with the target's colours, 1 as background and 0 as text.
      // Black for 1 and white for 0 make the AND clear the transparent pixels and keep the others.
      SetBkColor(copied.dc(), RGB(0, 0, 0));
      SetTextColor(copied.dc(), RGB(255, 255, 255));
      BitBlt(copied.dc(), 0, 0, width, height, masked.dc(), 0, 0, SRCAND);
      // The colours are the other way round here: the target keeps its pixels under the
      // transparent part and turns black where the picture goes.
      const COLORREF oldBack = SetBkColor(dest, RGB(255, 255, 255));
      const COLORREF oldText = SetTextColor(dest, RGB(0, 0, 0));
      BitBlt(dest, x, y, width, height, masked.dc(), 0, 0, SRCAND);
      // One side of every OR is black by now: a transparent pixel leaves the target's colour, an
      // opaque one gives the picture's.
      BitBlt(dest, x, y, width, height, copied.dc(), 0, 0, SRCPAINT);
      SetBkColor(dest, oldBack);
      SetTextColor(dest, oldText);
    }
  }
  if (copy)
    DeleteObject(copy);
  if (mask)
    DeleteObject(mask);
}

int qorDrawDisabledBitmap(HDC dest, int x, int y, int width, int height, HBITMAP bitmap,
                          int sourceX, int sourceY)
{
  HDC mono = CreateCompatibleDC(dest);
  HDC source = CreateCompatibleDC(dest);
  if (!mono || !source) {
    if (mono)
      DeleteDC(mono);
    if (source)
      DeleteDC(source);
    return 0;
  }
  const int savedMono = SaveDC(mono), savedSource = SaveDC(source);
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[2];
  } info = {};
  info.header.biSize = sizeof info.header;
  info.header.biWidth = width;
  info.header.biHeight = height;
  info.header.biPlanes = 1;
  info.header.biBitCount = 1;
  // Entry 0 stays black from the zeroed structure, so the section's two colours are black and
  // white.
  info.colors[1] = {255, 255, 255, 0};
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(dest, reinterpret_cast<const BITMAPINFO*>(&info),
                                     DIB_RGB_COLORS, &bits, nullptr, 0);
  if (section && bitmap) {
    SelectObject(mono, section);
    SelectObject(source, bitmap);
    BitBlt(mono, 0, 0, width, height, source, sourceX, sourceY, SRCCOPY);
    const RECT area = {x, y, x + width, y + height};
    FillRect(dest, &area, GetSysColorBrush(COLOR_BTNFACE));
    const int savedDest = SaveDC(dest);
    HBRUSH light = CreateSolidBrush(GetSysColor(COLOR_BTNHIGHLIGHT));
    SelectObject(dest, light);
    // The highlight copy goes first, one pixel down and right, so the shadow copy drawn over it
    // leaves a light edge. It reaches one pixel beyond the given area.
    BitBlt(dest, x + 1, y + 1, width, height, mono, 0, 0, kRopBrushWhereSourceBlack);
    HBRUSH shadow = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
    SelectObject(dest, shadow);
    BitBlt(dest, x, y, width, height, mono, 0, 0, kRopBrushWhereSourceBlack);
    // Releases both brushes from the target before they are deleted below.
    RestoreDC(dest, savedDest);
    DeleteObject(light);
    DeleteObject(shadow);
  }
  RestoreDC(mono, savedMono);
  RestoreDC(source, savedSource);
  if (section)
    DeleteObject(section);
  DeleteDC(mono);
  DeleteDC(source);
  return 1;
}

// Inverts a border along the window's edges; a second call with the same size restores the screen.
// Only the size of rect counts, because a window context has its origin at the window's own
// corner.
void qorDrawInvertedFrame(HWND window, const RECT* rect)
{
  if (!window)
    return;
  RECT r;
  if (rect)
    r = *rect;
  else
    GetWindowRect(window, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  // The border is 3 thick, or 1 where it would not fit: a window 40 high and 5 wide gets 1, since
  // 5 is less than 6.
  int t = height < 6 ? 1 : 3;
  if (width < 2 * t)
    t = 1;
  HDC dc = GetWindowDC(window);
  if (!dc)
    return;
  // Each corner belongs to one strip only, as a part inverted twice would look untouched.
  const RECT sides[4] = {{0, 0, width, t},
                         {0, t, t, height},
                         {t, height - t, width, height},
                         {width - t, t, width, height - t}};
  for (const RECT& side : sides)
    InvertRect(dc, &side);
  ReleaseDC(window, dc);
}

namespace {

/// The bitmaps that reading an icon's planes made, deleted with it.
struct QorIconPlanes {
  ICONINFO info;
  bool read = false;
  explicit QorIconPlanes(HICON icon) : read(icon && GetIconInfo(icon, &info)) {}
  ~QorIconPlanes()
  {
    if (info.hbmMask)
      DeleteObject(info.hbmMask);
    if (info.hbmColor)
      DeleteObject(info.hbmColor);
  }
  QorIconPlanes(const QorIconPlanes&) = delete;
  QorIconPlanes& operator=(const QorIconPlanes&) = delete;
  BITMAP mask() const
  {
    BITMAP b;
    GetObject(info.hbmMask, sizeof b, &b);
    return b;
  }
};

// A row of 32 pixels takes 4 bytes, so y = 2 starts at byte 8. A set bit in the AND part means
// transparent.
bool monoBit(const std::vector<BYTE>& bits, int width, int x, int y)
{
  return pixelBits(bits.data() + y * deviceRowBytes(width, 1), x, 1) != 0;
}

} // namespace

// Lays a one-colour overlay on the base, both aligned at the top left, and makes a black and white
// cursor of them. When that is not possible the base itself is returned, so a caller must compare
// before destroying the result as a separate cursor.
HCURSOR qorMakeOverlayCursor(HICON base, HICON overlay)
{
  const QorIconPlanes under(base), over(overlay);
  if (!under.read || !over.read || over.info.hbmColor)
    return base;
  const BITMAP overMask = over.mask(), baseMask = under.mask();
  // An icon without a colour bitmap keeps its AND and XOR parts one above the other in the mask,
  // so a mask 64 high is an icon of 32.
  const int overHeight = overMask.bmHeight / 2;
  const int baseHeight = under.info.hbmColor ? baseMask.bmHeight : baseMask.bmHeight / 2;
  const int width = std::max<int>(baseMask.bmWidth, overMask.bmWidth);
  const int height = std::max(baseHeight, overHeight);
  if (width <= 0 || height <= 0)
    return base;
  // The base drawn into a picture a screen memory context makes: one bit a pixel.
  HDC screen = CreateCompatibleDC(nullptr);
  HBITMAP image = CreateCompatibleBitmap(screen, width, height);
  {
    const QorMemoryCanvas canvas(screen, image);
    if (canvas.ready())
      DrawIconEx(canvas.dc(), 0, 0, base, 0, 0, 0, nullptr, DI_NORMAL);
  }
  DeleteDC(screen);
  // The AND rows come first and the XOR rows after them. For 32 by 32 that is 4 bytes a row, 64
  // rows and 256 bytes, with the XOR part starting at byte 128.
  const std::size_t stride = deviceRowBytes(width, 1);
  std::vector<BYTE> planes(stride * 2 * static_cast<std::size_t>(height), 0);
  // AND rows: the base's transparency, transparent beyond it.
  std::vector<BYTE> baseBits(deviceRowBytes(baseMask.bmWidth, 1) * baseMask.bmHeight);
  GetBitmapBits(under.info.hbmMask, static_cast<LONG>(baseBits.size()), baseBits.data());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      setPixelBits(planes.data() + y * stride, x, 1,
                   x >= baseMask.bmWidth || y >= baseHeight ||
                       monoBit(baseBits, baseMask.bmWidth, x, y));
  // XOR rows: the base's picture.
  GetBitmapBits(image, static_cast<LONG>(stride * height), planes.data() + stride * height);
  DeleteObject(image);
  // The overlay's opaque pixels, white or black, and opaque in the mask.
  std::vector<BYTE> overBits(deviceRowBytes(overMask.bmWidth, 1) * overMask.bmHeight);
  GetBitmapBits(over.info.hbmMask, static_cast<LONG>(overBits.size()), overBits.data());
  for (int y = 0; y < overHeight; ++y)
    for (int x = 0; x < (overMask.bmWidth / 8) * 8; ++x) {
      // A transparent overlay pixel leaves the base's two bits as they are.
      if (monoBit(overBits, overMask.bmWidth, x, y))
        continue;
      // The colour comes from the overlay's lower half and goes to the lower half of the result;
      // the two offsets differ when the heights do.
      setPixelBits(planes.data() + (y + height) * stride, x, 1,
                   monoBit(overBits, overMask.bmWidth, x, y + overHeight));
      setPixelBits(planes.data() + y * stride, x, 1, 0);
    }
  HBITMAP mask = CreateBitmap(width, 2 * height, 1, 1, planes.data());
  ICONINFO made;
  made.fIcon = FALSE;
  // The base's hotspot is kept, so the overlay does not move the point the cursor aims at.
  made.xHotspot = under.info.xHotspot;
  made.yHotspot = under.info.yHotspot;
  made.hbmMask = mask;
  HCURSOR cursor = CreateIconIndirect(&made);
  // CreateIconIndirect makes its own copy of the mask, so this one can go at once.
  DeleteObject(mask);
  return cursor ? cursor : base;
}
