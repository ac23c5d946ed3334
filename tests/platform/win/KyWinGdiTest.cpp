// KyWinGdiTest.cpp - drawing: formatted text (ellipses, measuring), live
// object counts and stale handles, raster operations, bitmaps at every
// depth, monochrome conversions and regions.
#include "KyWinGdi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

/// A memory DC with a 32-bit bitmap and the dialog font, freed at the end.
struct Canvas {
  // The white fill gives a known background: a bitmap created without bits has no defined
  // contents, and inkRight() looks for black text on it. The font is a stock object, so nothing
  // has to be freed for it.
  explicit Canvas(int width = 200, int height = 60)
  {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateBitmap(width, height, 1, 32, nullptr);
    oldBitmap = SelectObject(dc, bitmap);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    RECT all = {0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  ~Canvas()
  {
    // The bitmap has to leave the DC before it is deleted, because an object that is still
    // selected is refused by DeleteObject.
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  int width(const char* text) const
  {
    SIZE size;
    GetTextExtentPoint32(dc, text, -1, &size);
    return size.cx;
  }
  /// Columns holding any dark pixel, as the text really drawn spans them.
  int inkRight() const
  {
    // The answer is the rightmost column with a pure black pixel, or -1 when there is none; x only
    // grows, so the last assignment wins. The bounds are those of the default canvas. On a smaller
    // one GetPixel gives CLR_INVALID outside the bitmap, which does not count as ink.
    int right = -1;
    for (int x = 0; x < 200; ++x)
      for (int y = 0; y < 60; ++y)
        if (GetPixel(dc, x, y) == RGB(0, 0, 0))
          right = x;
    return right;
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ oldBitmap;
};

TEST(KyWinGdi, FontMetricsAreFixed)
{
  Canvas c;
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(c.dc, &tm));
  // The shipped face at 11 pixels: these numbers are part of every layout.
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  EXPECT_EQ(tm.tmHeight, 14);
  // Splitting a word must not change its width, so advances are whole pixels that add up, with no
  // kerning between the two halves.
  EXPECT_EQ(c.width("Wall"), c.width("Wa") + c.width("ll"));
  EXPECT_GT(c.width("WWW"), c.width("iii"));
}

// One call of DrawText with the size it must report. The height is wantLines times the font
// height. The width is that of the measured string, which is the text as it appears once prefixes
// and line breaks have been dealt with.
struct TextCase {
  const char* name;
  const char* text;
  UINT format;
  int rectWidth;
  int wantWidth; // -1: the full width of `measured`
  int wantLines;
  const char* measured;
};

// A lone & is dropped, && leaves one &, and DT_NOPREFIX keeps the character. Under DT_SINGLELINE a
// newline takes no width, so "one\ntwo" measures as "onetwo". The case wider than its 40 pixels
// has no ellipsis flag and must still report its full width.
const TextCase kTextCases[] = {
    {"fits", "Wall style", DT_SINGLELINE, 150, -1, 1, "Wall style"},
    {"prefixStripped", "&File", DT_SINGLELINE, 150, -1, 1, "File"},
    {"prefixKept", "&File", DT_SINGLELINE | DT_NOPREFIX, 150, -1, 1, "&File"},
    {"doubledPrefix", "R&&D", DT_SINGLELINE, 150, -1, 1, "R&D"},
    {"tooWideNoEllipsis", "A rather long wall style name", DT_SINGLELINE, 40, -1, 1,
     "A rather long wall style name"},
    {"lines", "one\ntwo\nthree", 0, 150, -1, 3, "three"},
    {"singleLineJoins", "one\ntwo", DT_SINGLELINE, 150, -1, 1, "onetwo"},
    {"wordBreak", "alpha beta gamma", DT_WORDBREAK, 45, -1, 3, "gamma"},
};

TEST(KyWinGdi, DrawTextMeasuresWhatItDraws)
{
  for (const TextCase& c : kTextCases) {
    SCOPED_TRACE(c.name);
    Canvas canvas;
    TEXTMETRIC tm;
    GetTextMetrics(canvas.dc, &tm);
    // The rectangle starts away from the origin, so a result that forgets left or top shows up.
    // With three lines of 14 pixels the call answers 42 and bottom becomes 5 + 42 = 47.
    RECT calc = {10, 5, 10 + c.rectWidth, 50};
    const int height = DrawText(canvas.dc, c.text, -1, &calc, c.format | DT_CALCRECT);
    EXPECT_EQ(height, c.wantLines * tm.tmHeight);
    EXPECT_EQ(calc.bottom - calc.top, height);
    // A single line must match exactly. With several lines the measured word is just the last one
    // and another may be wider, so it gives a lower bound.
    if (c.wantLines == 1)
      EXPECT_EQ(calc.right - calc.left, canvas.width(c.measured));
    else
      EXPECT_GE(calc.right - calc.left, canvas.width(c.measured));
    // Drawing leaves the rectangle and the canvas outside it alone.
    RECT draw = {10, 5, 10 + c.rectWidth, 50};
    // The same flags without DT_CALCRECT really draw. The overlong text must then be cut at the
    // right edge: with a width of 40 the last column that may hold ink is 49.
    DrawText(canvas.dc, c.text, -1, &draw, c.format);
    EXPECT_EQ(draw.right, 10 + c.rectWidth);
    EXPECT_LT(canvas.inkRight(), 10 + c.rectWidth);
  }
}

TEST(KyWinGdi, EllipsisKeepsTextInsideItsRectangle)
{
  const char* path = "C:\\Projects\\Marvolen\\Styles\\Walls.qdf";
  for (UINT flag : {DT_END_ELLIPSIS, DT_PATH_ELLIPSIS, DT_WORD_ELLIPSIS}) {
    SCOPED_TRACE(flag);
    Canvas c;
    // Half the path's width forces each of the three flags to shorten the text. As left is 0,
    // calc.right is the measured width itself: no more than the rectangle, no less than the three
    // dots.
    const int width = c.width(path) / 2;
    RECT calc = {0, 0, width, 20};
    DrawText(c.dc, path, -1, &calc, DT_SINGLELINE | DT_NOPREFIX | flag | DT_CALCRECT);
    EXPECT_LE(calc.right, width);
    EXPECT_GE(calc.right, c.width("..."));
  }
  Canvas c;
  // The path form keeps the file name whole.
  RECT calc = {0, 0, c.width("...\\Walls.qdf") + 2, 20};
  // The two spare pixels tell the width of the shortened text from that of the rectangle: the
  // answer has to be the text's own width, two less than what was offered.
  DrawText(c.dc, path, -1, &calc, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_CALCRECT);
  EXPECT_EQ(calc.right, c.width("...\\Walls.qdf"));
  // Text that fits keeps its width with any ellipsis flag.
  RECT fits = {0, 0, 190, 20};
  DrawText(c.dc, "Walls", -1, &fits, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
  EXPECT_EQ(fits.right, c.width("Walls"));
}

TEST(KyWinGdi, ExternalLeadingAndCentring)
{
  Canvas c;
  TEXTMETRIC tm;
  GetTextMetrics(c.dc, &tm);
  RECT r = {0, 0, 100, 40};
  // External leading is added to both lines, the last one included.
  EXPECT_EQ(DrawText(c.dc, "a\nb", -1, &r, DT_EXTERNALLEADING | DT_CALCRECT),
            2 * (tm.tmHeight + tm.tmExternalLeading));
  // Vertically centred single line: the answer counts from the top of the rectangle.
  RECT box = {0, 0, 100, 41};
  // With a height of 14 the spare space is 41 - 14 = 27, halved and rounded down to 13, so the
  // answer is 13 + 14 = 27.
  EXPECT_EQ(DrawText(c.dc, "a", -1, &box, DT_SINGLELINE | DT_VCENTER),
            (41 - tm.tmHeight) / 2 + tm.tmHeight);
}

TEST(KyWinGdi, TabbedTextGoesToItsStopsAndAnswersItsSize)
{
  Canvas c;
  const int a = c.width("a");
  TEXTMETRIC tm;
  GetTextMetrics(c.dc, &tm);
  // No stops: every eight average characters from the origin.
  LONG packed = TabbedTextOut(c.dc, 0, 0, "a\tb", -1, 0, nullptr, 0);
  // The low word of the answer is the width and the high word the height. The tab moves "b" to the
  // first stop, so the width of "a" does not appear in the sum.
  EXPECT_EQ(packed & 0xFFFF, 8 * tm.tmAveCharWidth + c.width("b"));
  EXPECT_EQ(packed >> 16, tm.tmHeight);
  // One stop: that spacing; several: each in turn, then the spacing of eight.
  const int one[] = {30};
  // A single stop repeats: "b" starts at 30 and "c" at 60, which holds as long as each letter is
  // narrower than 30 pixels.
  EXPECT_EQ(TabbedTextOut(c.dc, 0, 0, "a\tb\tc", -1, 1, one, 0) & 0xFFFF, 60 + c.width("c"));
  const int several[] = {a + 2, 50};
  // Stops count from the tab origin, here equal to the starting x of 10. The first lies two pixels
  // past "a", the second at 50. The answer is an extent, so the 10 is not part of it.
  EXPECT_EQ(TabbedTextOut(c.dc, 10, 0, "a\tb\tc", -1, 2, several, 10) & 0xFFFF, 50 + c.width("c"));
  EXPECT_EQ(TabbedTextOut(nullptr, 0, 0, "a", -1, 0, nullptr, 0), 0);
}

TEST(KyWinGdi, DrawTextExKeepsItsMarginsAndTabLength)
{
  Canvas c;
  // The text is an array and not a literal because DrawTextEx takes a writable buffer.
  char text[] = "a\tb";
  DRAWTEXTPARAMS params;
  params.iTabLength = 2;
  params.iLeftMargin = 5;
  params.iRightMargin = 7;
  RECT r = {0, 0, 0, 0};
  DrawTextEx(c.dc, text, -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP, &params);
  // Both margins are part of the measured width, 5 on the left and 7 on the right. With a tab
  // length of two characters, the tab after one letter takes the room of one space, hence "a b".
  EXPECT_EQ(r.right, 5 + c.width("a b") + 7);
  // The tab counts as one character, so "a", tab and "b" make three.
  EXPECT_EQ(params.uiLengthDrawn, 3u);
  DRAWTEXTPARAMS wrongSize;
  // The size field is the one thing changed here, and a structure of the wrong size must be
  // refused with 0.
  wrongSize.cbSize = 1;
  EXPECT_EQ(DrawTextEx(c.dc, text, -1, &r, DT_SINGLELINE, &wrongSize), 0);
}

TEST(KyWinGdi, GrayTextVisibilityStretchModesAndEscapes)
{
  Canvas c;
  EXPECT_TRUE(
      GrayString(c.dc, nullptr, nullptr, reinterpret_cast<LONG_PTR>("Wall"), 0, 0, 0, 0, 0));
  // With no output function and a count of 0, GrayString takes its data as a null-terminated
  // string and draws it itself. One pixel in the system's grey near the origin is proof enough, so
  // both loops stop at the first.
  bool gray = false;
  for (int x = 0; x < 40 && !gray; ++x)
    for (int y = 0; y < 20 && !gray; ++y)
      gray = GetPixel(c.dc, x, y) == GetSysColor(COLOR_GRAYTEXT);
  EXPECT_TRUE(gray);
  EXPECT_EQ(GetTextColor(c.dc), RGB(0, 0, 0)); // the colour comes back
  // The canvas is 200 by 60, so (199, 59) is its last pixel and x = 200 the first one beyond it.
  EXPECT_TRUE(PtVisible(c.dc, 199, 59));
  EXPECT_FALSE(PtVisible(c.dc, 200, 0));
  IntersectClipRect(c.dc, 10, 10, 20, 20);
  const RECT inside = {15, 15, 30, 30}, outside = {25, 25, 30, 30}, empty = {15, 15, 15, 30};
  // The clip now covers 10 to 19 both ways. A rectangle that overlaps it in part counts as
  // visible; one that starts at 25 does not, nor does one of no width, even though it lies within
  // the clip.
  EXPECT_TRUE(RectVisible(c.dc, &inside));
  EXPECT_FALSE(RectVisible(c.dc, &outside));
  EXPECT_FALSE(RectVisible(c.dc, &empty));
  // The setter answers the mode that was in force before, which for a fresh DC is BLACKONWHITE,
  // and it answers 0 for a mode it does not know.
  EXPECT_EQ(SetStretchBltMode(c.dc, COLORONCOLOR), BLACKONWHITE);
  EXPECT_EQ(GetStretchBltMode(c.dc), COLORONCOLOR);
  EXPECT_EQ(SetStretchBltMode(c.dc, 9), 0);
  EXPECT_EQ(Escape(c.dc, 1, 0, nullptr, nullptr), 0);
  EXPECT_EQ(Escape(nullptr, 1, 0, nullptr, nullptr), -1);
}

TEST(KyWinGdi, ObjectsAreCountedAndStaleHandlesRefused)
{
  // Counts are compared with this starting value and not with zero, so objects alive from
  // elsewhere do not matter.
  const DWORD before = kyGdiLiveObjectCount();
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
  HFONT font = CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  EXPECT_EQ(kyGdiLiveObjectCount(), before + 3);
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, brush);
  EXPECT_FALSE(DeleteObject(brush)); // still selected
  // Selecting another brush releases the first one, which is what lets the following DeleteObject
  // succeed.
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  EXPECT_TRUE(DeleteObject(brush));
  // From here on the handle is stale: it has no type, cannot be deleted twice and cannot be
  // selected.
  EXPECT_EQ(GetObjectType(brush), 0u);
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_EQ(SelectObject(dc, brush), nullptr);
  LOGFONT log;
  ASSERT_EQ(GetObject(font, sizeof log, &log), static_cast<int>(sizeof log));
  EXPECT_EQ(log.lfWeight, FW_BOLD);
  EXPECT_STREQ(log.lfFaceName, "Arial");
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(kyGdiLiveObjectCount(), before);
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN))); // harmless, and it stays
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), OBJ_PEN);
}

// A raster operation with a plain function that works out the expected pixel from source s and
// destination d. The lambdas in the table capture nothing, so they convert to this pointer type.
struct RopCase {
  const char* name;
  DWORD rop;
  COLORREF (*want)(COLORREF s, COLORREF d);
};

// A COLORREF holds its colour in the low 24 bits. The entries that use ~ mask with 0xffffff, as
// the complement would otherwise set the top byte, which GetPixel leaves at zero.
const RopCase kRops[] = {
    {"copy", SRCCOPY, [](COLORREF s, COLORREF) { return s; }},
    {"and", SRCAND, [](COLORREF s, COLORREF d) { return s & d; }},
    {"or", SRCPAINT, [](COLORREF s, COLORREF d) { return s | d; }},
    {"xor", SRCINVERT, [](COLORREF s, COLORREF d) { return s ^ d; }},
    {"notSource", NOTSRCCOPY, [](COLORREF s, COLORREF) { return ~s & 0xffffff; }},
    {"invert", DSTINVERT, [](COLORREF, COLORREF d) { return ~d & 0xffffff; }},
    {"erase", SRCERASE, [](COLORREF s, COLORREF d) { return s & ~d & 0xffffff; }},
    {"black", BLACKNESS, [](COLORREF, COLORREF) { return COLORREF(0); }},
};

TEST(KyWinGdi, RasterOperationsCombinePixelsBitwise)
{
  // The two colours mix set and clear bits in each channel, so the operations give different
  // results. For red, 0xC3 and 0x96 give 0x82 with "and", 0x55 with "xor" and 0x41 with "erase".
  const COLORREF source = RGB(0xC3, 0x5A, 0x0F), dest = RGB(0x96, 0xF0, 0x33);
  for (const RopCase& c : kRops) {
    SCOPED_TRACE(c.name);
    Canvas from(4, 4), to(4, 4);
    // Source and destination pixels sit at different places, so a blit that mixes up the two
    // offsets would pick up white.
    SetPixel(from.dc, 1, 1, source);
    SetPixel(to.dc, 2, 3, dest);
    ASSERT_TRUE(BitBlt(to.dc, 2, 3, 1, 1, from.dc, 1, 1, c.rop));
    EXPECT_EQ(GetPixel(to.dc, 2, 3), c.want(source, dest));
    EXPECT_EQ(GetPixel(to.dc, 0, 0), RGB(255, 255, 255)); // outside the block: untouched
  }
}

TEST(KyWinGdi, BitmapsKeepTheirBitsAtEveryDepth)
{
  for (WORD bpp : {1, 4, 8, 16, 24, 32}) {
    SCOPED_TRACE(bpp);
    BITMAPINFO info;
    info.bmiHeader.biWidth = 7;
    info.bmiHeader.biHeight = 3; // bottom-up
    info.bmiHeader.biBitCount = bpp;
    for (int i = 0; i < 256; ++i)
      info.bmiColors[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i),
                           static_cast<BYTE>(i * 7), 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    // Rows are padded to a multiple of four bytes. Seven pixels at 24 bits are 168 bits, so (168 +
    // 31) / 32 = 6 words or 24 bytes, of which 21 hold pixels. At 1 bit the row is 4 bytes.
    const std::size_t stride = ((7 * bpp + 31) / 32) * 4;
    // A pattern that stays within what each depth can hold.
    auto* bytes = static_cast<BYTE*>(bits);
    // At 16 bits the mask 0x7f keeps the top bit of each pixel clear, since a 5-5-5 pixel does not
    // use it and it could be lost on the way through a colour.
    for (std::size_t i = 0; i < stride * 3; ++i)
      bytes[i] = static_cast<BYTE>((i * 37 + 11) & (bpp == 16 ? 0x7f : 0xff));
    for (int y = 0; y < 3; ++y) // padding bytes and a 32-bit pixel's spare byte stay zero
      for (std::size_t x = (7 * bpp + 7) / 8; x < stride; ++x)
        bytes[y * stride + x] = 0;
    if (bpp == 32)
      for (std::size_t i = 3; i < stride * 3; i += 4)
        bytes[i] = 0;
    // The leftmost pixel sits in the highest bits. At 1 bit, 7 bits are in use and the mask is
    // 0xfe; at 4 bits, 28 are in use and byte 3 keeps its upper half with 0xf0.
    if (bpp == 1 || bpp == 4) // bits past the last pixel of a row are padding too
      for (int y = 0; y < 3; ++y)
        bytes[y * stride + (7 * bpp) / 8] &= static_cast<BYTE>(0xff << (8 - (7 * bpp) % 8));
    const std::vector<BYTE> original(bytes, bytes + stride * 3);
    // Drawing through a DC reads the bits; writing them back must not change them.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    // The bitmap is copied onto itself, so each pixel is read and written in place at its own
    // depth.
    BitBlt(dc, 0, 0, 7, 3, dc, 0, 0, SRCCOPY);
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_EQ(std::vector<BYTE>(bytes, bytes + stride * 3), original);
    // Read out at the same depth, the bits come back as they were.
    BITMAPINFO out = info;
    std::vector<BYTE> copy(stride * 3);
    ASSERT_EQ(GetDIBits(nullptr, dib, 0, 3, copy.data(), &out, DIB_RGB_COLORS), 3);
    EXPECT_EQ(copy, original);
    DeleteObject(dib);
  }
}

TEST(KyWinGdi, MonochromeBlitsUseTextAndBackgroundColours)
{
  HDC mono = CreateCompatibleDC(nullptr);
  HBITMAP mask = CreateCompatibleBitmap(mono, 2, 1); // compatible with a fresh DC: monochrome
  BITMAP bm;
  GetObject(mask, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  SelectObject(mono, mask);
  SetPixel(mono, 0, 0, RGB(255, 255, 255));
  // A dark grey is no monochrome colour; it has to land on black, the nearer of the two.
  SetPixel(mono, 1, 0, RGB(10, 10, 10));
  Canvas colour(2, 1);
  SetTextColor(colour.dc, RGB(200, 0, 0));
  SetBkColor(colour.dc, RGB(0, 0, 200));
  BitBlt(colour.dc, 0, 0, 2, 1, mono, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(colour.dc, 0, 0), RGB(0, 0, 200)); // white takes the background colour
  EXPECT_EQ(GetPixel(colour.dc, 1, 0), RGB(200, 0, 0)); // black the text colour
  // Colour to monochrome: the source's background colour becomes white.
  SetBkColor(colour.dc, RGB(0, 0, 200));
  // Pixel 0 now has exactly the background colour and turns white, and pixel 1 turns black, so the
  // mask comes back as it was first set.
  BitBlt(mono, 0, 0, 2, 1, colour.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(mono, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(mono, 1, 0), RGB(0, 0, 0));
  // The mask is still selected, so the DC has to go first; after that the bitmap can be deleted.
  DeleteDC(mono);
  DeleteObject(mask);
}

struct RegionCase {
  const char* name;
  int mode;
  int kind;
  POINT inside;
  POINT outside;
};

// The squares cover 0 to 9 and 5 to 14. Their overlap is one rectangle, hence SIMPLEREGION; the
// other results need several. The point (12, 2) lies within the bounding box of the union but in
// neither square, so testing the box alone would fail.
const RegionCase kRegions[] = {
    {"and", RGN_AND, SIMPLEREGION, {7, 7}, {2, 2}},
    {"or", RGN_OR, COMPLEXREGION, {2, 2}, {12, 2}},
    {"xor", RGN_XOR, COMPLEXREGION, {2, 2}, {7, 7}},
    {"diff", RGN_DIFF, COMPLEXREGION, {2, 2}, {7, 7}},
};

TEST(KyWinGdi, RegionsCombineAndClip)
{
  for (const RegionCase& c : kRegions) {
    SCOPED_TRACE(c.name);
    // CombineRgn writes into a region that already exists, so out is created empty beforehand.
    HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15),
         out = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.kind);
    EXPECT_TRUE(PtInRegion(out, c.inside.x, c.inside.y));
    EXPECT_FALSE(PtInRegion(out, c.outside.x, c.outside.y));
    // Drawing through the region as a clip touches only its pixels.
    Canvas canvas(20, 20);
    SelectClipRgn(canvas.dc, out);
    RECT all = {0, 0, 20, 20};
    FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // The clip must be lifted before reading back, because GetPixel answers CLR_INVALID for a
    // point outside it and the check for white would fail.
    SelectClipRgn(canvas.dc, nullptr);
    EXPECT_EQ(GetPixel(canvas.dc, c.inside.x, c.inside.y), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(canvas.dc, c.outside.x, c.outside.y), RGB(255, 255, 255));
    for (HRGN r : {a, b, out})
      DeleteObject(r);
  }
}

TEST(KyWinGdi, EdgesUseTheSystemColours)
{
  Canvas c(10, 10);
  RECT r = {0, 0, 10, 10};
  // A sunken edge is two rings, each one pixel wide, and BF_ADJUST shrinks the rectangle by both:
  // 0 becomes 2 and 10 becomes 8. Row 5 is read because it stays clear of the corners, where the
  // sides meet.
  DrawEdge(c.dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(r.bottom, 8);
  EXPECT_EQ(GetPixel(c.dc, 0, 5), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(GetPixel(c.dc, 1, 5), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(GetPixel(c.dc, 9, 5), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(GetPixel(c.dc, 8, 5), GetSysColor(COLOR_3DLIGHT));
}

TEST(KyWinGdi, MulDivRoundsHalfAwayFromZero)
{
  EXPECT_EQ(MulDiv(3, 1, 2), 2);
  EXPECT_EQ(MulDiv(-3, 1, 2), -2);
  // 8 * 96 / 72 is 10.67 and rounds to 11. A divisor of zero and a result beyond 32 bits both
  // answer -1.
  EXPECT_EQ(MulDiv(8, 96, 72), 11);
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
  EXPECT_EQ(MulDiv(0x40000000, 8, 1), -1); // overflow
}

} // namespace
