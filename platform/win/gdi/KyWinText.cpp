// KyWinText.cpp - text through FreeType on the shipped face: metrics, glyphs
// drawn one bit a pixel, text output and the formatted-text call.
#include "KyWinGdiInternal.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string_view>
#include <tuple>

// Measures and draws text from one-bit FreeType glyphs. Callers' bytes are first decoded to
// UTF-32; kyGdiFace then finds or opens the face for the device context's font, and kyGdiGlyph
// renders each character on first use and keeps it in that face. Widths are sums of the glyph
// advances, and drawing moves its pen by the same advances unless the caller gives its own, so
// layout and output agree. Faces and glyphs stay cached until the program ends, in maps whose
// references survive later insertions. A face needs its pixel size set before it is measured or
// its glyphs are rendered.
struct KyGdiFace {
  FT_Face face = nullptr;
  int em = 0;
  TEXTMETRIC metrics;
  std::map<char32_t, KyGdiGlyph> glyphs;
};

namespace {

// Owns the FreeType library and the faces opened from it, keyed by bold, italic and asked height.
struct Library {
  FT_Library library = nullptr;
  std::map<std::tuple<bool, bool, int>, KyGdiFace> faces;
  Library()
  {
    if (FT_Init_FreeType(&library))
      throw std::runtime_error("the font library does not start");
  }
  ~Library()
  {
    // Faces go before the library, since FT_Done_FreeType frees what they still depend on.
    for (auto& [key, face] : faces)
      FT_Done_Face(face.face);
    FT_Done_FreeType(library);
  }
};

Library& library()
{
  // Started at first use, so a failure to start reaches the first caller that needs text as an
  // exception.
  static Library lib;
  return lib;
}

const char* faceFile(bool bold, bool italic)
{
  if (bold)
    return italic ? KY_WIN_FONT_DIR "/DejaVuSans-BoldOblique.ttf"
                  : KY_WIN_FONT_DIR "/DejaVuSans-Bold.ttf";
  return italic ? KY_WIN_FONT_DIR "/DejaVuSans-Oblique.ttf" : KY_WIN_FONT_DIR "/DejaVuSans.ttf";
}

FT_Face openFace(bool bold, bool italic)
{
  // FT_New_Face returns non-zero on failure, so the regular face is tried only when the wanted one
  // fails, and the throw needs both to fail. The caller takes over the open face.
  FT_Face face = nullptr;
  // The bold and oblique faces ship with the regular one; fall back to it all the same.
  if (FT_New_Face(library().library, faceFile(bold, italic), 0, &face) &&
      FT_New_Face(library().library, faceFile(false, false), 0, &face))
    throw std::runtime_error(std::string("the shipped font is missing: ") + faceFile(false, false));
  return face;
}

/// The em size in pixels of a logical font's height.
int emPixels(FT_Face face, LONG height)
{
  // A negative height is the em size itself: -16 gives 16 pixels.
  if (height < 0)
    return std::clamp<int>(-height, 1, 400);
  if (height == 0)
    return 11;
  // A positive height is the cell: ascent plus descent.
  const double cell = face->ascender - face->descender;
  // The descender is negative in font units, so subtracting it adds its depth. In a face of 2000
  // units per em with a 2400-unit cell, a height of 24 gives an em of 20.
  return std::clamp(static_cast<int>(std::lround(height * face->units_per_EM / cell)), 1, 400);
}

// Reads the metrics of the size currently set on the face, so FT_Set_Pixel_Sizes must come first.
// The average width is left to kyGdiFace, which needs a rendered glyph for it.
TEXTMETRIC measure(FT_Face face, int em, LONG weight)
{
  TEXTMETRIC tm;
  const FT_Size_Metrics& m = face->size->metrics;
  // FreeType gives 26.6 fixed point, 64 to the pixel; adding 63 rounds up so that no part of a row
  // is lost: 705 becomes 12.
  tm.tmAscent = static_cast<LONG>((m.ascender + 63) >> 6);
  tm.tmDescent = static_cast<LONG>((-m.descender + 63) >> 6);
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = std::max<LONG>(tm.tmHeight - em, 0);
  tm.tmExternalLeading = std::max<LONG>(static_cast<LONG>((m.height + 63) >> 6) - tm.tmHeight, 0);
  tm.tmMaxCharWidth = static_cast<LONG>((m.max_advance + 63) >> 6);
  tm.tmWeight = weight;
  return tm;
}

// A line of text with its prefixes removed; underline is an index into that stripped text, or -1
// for none.
struct Prefixed {
  std::u32string text;
  int underline = -1;
};

/// Strips '&' prefixes: "&&" stands for '&', "&x" underlines x.
Prefixed stripPrefix(std::u32string_view text, bool keepPrefix)
{
  Prefixed out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A lone '&' at the very end has nothing to mark and is kept as a character.
    if (keepPrefix || text[i] != U'&' || i + 1 == text.size()) {
      out.text += text[i];
      continue;
    }
    ++i;
    // The index is taken before the character is added, so it points at it: "Save && E&xit"
    // becomes "Save & Exit" with underline 8. With several marks the last one wins.
    if (text[i] != U'&')
      out.underline = static_cast<int>(out.text.size());
    out.text += text[i];
  }
  return out;
}

// For text already known to be too wide, as the dots are added in any case. When not even they
// fit, they are returned alone and exceed the width.
std::u32string endEllipsis(KyGdiFace& face, std::u32string text, int width)
{
  while (!text.empty() && kyGdiTextWidth(face, text + U"...") > width)
    text.pop_back();
  return text + U"...";
}

std::u32string wordEllipsis(KyGdiFace& face, std::u32string text, int width)
{
  while (!text.empty() && kyGdiTextWidth(face, text + U"...") > width) {
    // Cuts at the last blank and drops it, so "open the file" shrinks to "open the", then "open".
    // Without a blank nothing is left but the dots.
    const auto space = text.find_last_of(U' ');
    text.resize(space == std::u32string::npos ? 0 : space);
  }
  return text + U"...";
}

std::u32string pathEllipsis(KyGdiFace& face, const std::u32string& text, int width)
{
  const auto separator = text.find_last_of(U"\\/");
  if (separator == std::u32string::npos)
    return endEllipsis(face, text, width);
  std::u32string head = text.substr(0, separator);
  // The tail keeps its separator, so "C:\docs\a.txt" can become "C:\do...\a.txt": the directory
  // part shrinks and the file name stays whole.
  const std::u32string tail = text.substr(separator);
  while (!head.empty() && kyGdiTextWidth(face, head + U"..." + tail) > width)
    head.pop_back();
  const std::u32string shortened = head + U"..." + tail;
  // With the head used up and the name still too wide, the name itself is cut from its end.
  return kyGdiTextWidth(face, shortened) <= width ? shortened
                                                  : endEllipsis(face, U"..." + tail, width);
}

/// Greedy breaking at blanks; a word wider than the line stays whole.
std::vector<Prefixed> breakWords(KyGdiFace& face, const Prefixed& line, int width)
{
  std::vector<Prefixed> lines;
  std::size_t start = 0;
  while (start < line.text.size()) {
    // `end` is where the search for the next word begins, `fit` the end of the last word accepted
    // for this line. For "one two three" in a width of seven characters, `fit` goes from 3 to 7,
    // the third word is refused, and the next line starts at 8.
    std::size_t end = start, fit = std::u32string::npos;
    while (end < line.text.size()) {
      const std::size_t next = line.text.find(U' ', end);
      const std::size_t wordEnd = next == std::u32string::npos ? line.text.size() : next;
      // The whole line from its start is measured again with each word. The first word is accepted
      // at any width, because `fit` is still unset; without that an overlong word would never be
      // passed.
      if (kyGdiTextWidth(face, std::u32string_view(line.text).substr(start, wordEnd - start)) >
              width &&
          fit != std::u32string::npos)
        break;
      fit = wordEnd;
      end = wordEnd == line.text.size() ? wordEnd : wordEnd + 1;
    }
    Prefixed part{line.text.substr(start, fit - start), -1};
    // The underline moves to the part that holds its character, counted from that part's start.
    if (line.underline >= static_cast<int>(start) && line.underline < static_cast<int>(fit))
      part.underline = line.underline - static_cast<int>(start);
    lines.push_back(part);
    start = fit;
    // The blanks at a break belong to neither line.
    while (start < line.text.size() && line.text[start] == U' ')
      ++start;
  }
  // An empty line still yields one entry, so it keeps its height in the layout.
  if (lines.empty())
    lines.push_back({});
  return lines;
}

std::u32string expandTabs(std::u32string_view text)
{
  std::u32string out;
  for (char32_t c : text) {
    if (c != U'\t') {
      out += c;
      continue;
    }
    // The body runs before the test, so a tab adds at least one blank: after two characters it
    // adds six, after eight it adds eight.
    do
      out += U' ';
    while (out.size() % 8);
  }
  return out;
}

} // namespace

KyGdiFace& kyGdiFace(const LOGFONT& font)
{
  // Only two weights are told apart: 600 and above is bold, all else regular.
  const bool bold = font.lfWeight >= 600, italic = font.lfItalic != 0;
  auto& faces = library().faces;
  // Sizes are keyed by the asked height; the em size follows from the face.
  const auto key = std::make_tuple(bold, italic, static_cast<int>(font.lfHeight));
  if (auto it = faces.find(key); it != faces.end())
    return it->second;
  // Opened before the map entry is made, so that a throw leaves no half-built face in the cache.
  FT_Face probe = openFace(bold, italic);
  KyGdiFace& face = faces[key];
  face.face = probe;
  face.em = emPixels(probe, font.lfHeight);
  // measure and kyGdiGlyph both work at the size set here, so it must precede them.
  FT_Set_Pixel_Sizes(probe, 0, static_cast<FT_UInt>(face.em));
  face.metrics = measure(probe, face.em, bold ? FW_BOLD : FW_NORMAL);
  face.metrics.tmAveCharWidth = kyGdiGlyph(face, U'x').advance;
  return face;
}

const KyGdiGlyph& kyGdiGlyph(KyGdiFace& face, char32_t code)
{
  if (auto it = face.glyphs.find(code); it != face.glyphs.end())
    return it->second;
  // The entry is made before loading, so a character that fails to load stays cached as an empty
  // glyph and is not tried again.
  KyGdiGlyph& glyph = face.glyphs[code];
  if (FT_Load_Char(face.face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME))
    return glyph; // an unknown character takes no room
  const FT_GlyphSlot slot = face.face->glyph;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = static_cast<int>(slot->bitmap.width);
  glyph.rows = static_cast<int>(slot->bitmap.rows);
  glyph.pitch = std::abs(slot->bitmap.pitch);
  // Rounds the 26.6 advance to the nearest pixel: 480, or 7.5 pixels, gives 8.
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  // The bits are copied because the next load into this face overwrites its glyph slot.
  glyph.bits.assign(slot->bitmap.buffer, slot->bitmap.buffer + glyph.pitch * glyph.rows);
  return glyph;
}

TEXTMETRIC kyGdiMetrics(KyGdiFace& face)
{
  return face.metrics;
}

const LOGFONT& kyGdiDcFont(KyGdiDc& dc)
{
  // With no valid font selected, the stock system font stands in.
  const auto* font = kyGdiGet<KyGdiFont>(dc.state.font, OBJ_FONT);
  if (!font)
    font = kyGdiGet<KyGdiFont>(GetStockObject(SYSTEM_FONT), OBJ_FONT);
  return font->log;
}

std::u32string kyGdiDecode(const char* text, std::size_t length)
{
  std::u32string out;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  for (std::size_t i = 0; i < length;) {
    const unsigned char c = s[i];
    // The lead byte tells how many continuation bytes follow. 0x80 to 0xc1 get none, being
    // continuation bytes or leads of overlong forms, and so take the Latin-1 path.
    const int extra = c >= 0xf0 && c < 0xf8 ? 3 : c >= 0xe0 ? 2 : c >= 0xc2 && c < 0xe0 ? 1 : 0;
    bool ok = extra > 0;
    // The lead's payload bits come first and each continuation adds six: C3 A9 gives 3, then 3 *
    // 64 + 0x29 = 0xE9.
    char32_t code = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0f : c & 0x1f;
    for (int k = 1; ok && k <= extra; ++k) {
      if (i + k >= length || (s[i + k] & 0xc0) != 0x80)
        ok = false;
      else
        code = (code << 6) | (s[i + k] & 0x3f);
    }
    // Only one byte is used up here, so decoding starts afresh at the next one. A sequence cut off
    // by the end of the text also lands here.
    if (c < 0x80 || !ok) {
      out += static_cast<char32_t>(c); // not UTF-8: the byte as a Latin-1 character
      ++i;
      continue;
    }
    out += code;
    i += extra + 1;
  }
  return out;
}

int kyGdiTextWidth(KyGdiFace& face, std::u32string_view text)
{
  int width = 0;
  for (char32_t c : text)
    width += kyGdiGlyph(face, c).advance;
  return width;
}

void kyGdiDrawGlyphs(KyGdiDc& dc, KyGdiFace& face, int x, int y, std::u32string_view text,
                     const int* dx)
{
  cairo_surface_t* surface = kyGdiSurface(dc);
  if (!surface)
    return;
  const auto clip = kyGdiClip(dc);
  // Logical coordinates become surface coordinates by adding the context's place on the surface
  // and its origin.
  const int ox = dc.bounds.left + dc.state.origin.x, oy = dc.bounds.top + dc.state.origin.y;
  const std::uint32_t pixel = kyGdiPixel(dc.state.textColor);
  // Cairo must finish its pending drawing before the pixels are touched directly, and must be told
  // afterwards through cairo_surface_mark_dirty.
  cairo_surface_flush(surface);
  auto* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // `y` is the top of the character cell, while glyphs are placed from the baseline.
  const int baseline = y + face.metrics.tmAscent;
  int pen = x;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const KyGdiGlyph& g = kyGdiGlyph(face, text[i]);
    for (int row = 0; row < g.rows; ++row)
      for (int col = 0; col < g.width; ++col) {
        // Eight pixels to a byte, leftmost in the highest bit: column 10 is bit 0x20 of the row's
        // second byte.
        if (!(g.bits[row * g.pitch + col / 8] & (0x80 >> (col % 8))))
          continue;
        const int px = ox + pen + g.left + col, py = oy + baseline - g.top + row;
        if (cairo_region_contains_point(clip.get(), px, py))
          reinterpret_cast<std::uint32_t*>(data + py * stride)[px] = pixel;
      }
    // A given `dx` replaces the advances and must hold one entry for each decoded character.
    pen += dx ? dx[i] : g.advance;
  }
  cairo_surface_mark_dirty(surface);
  kyGdiSurfaceChanged(dc);
}

BOOL GetTextMetrics(HDC handle, TEXTMETRIC* metrics)
{
  KyGdiDc* dc = kyGdiDc(handle);
  if (!dc || !metrics)
    return FALSE;
  *metrics = kyGdiMetrics(kyGdiFace(kyGdiDcFont(*dc)));
  return TRUE;
}

static std::size_t textLength(const char* text, int length)
{
  // A negative length means the text ends at its zero byte.
  return length < 0 ? std::char_traits<char>::length(text) : static_cast<std::size_t>(length);
}

BOOL GetTextExtentPoint32(HDC handle, const char* text, int length, SIZE* size)
{
  KyGdiDc* dc = kyGdiDc(handle);
  // Null text is accepted with length 0 only; the extent is then 0 wide and one line high.
  if (!dc || !size || (!text && length))
    return FALSE;
  KyGdiFace& face = kyGdiFace(kyGdiDcFont(*dc));
  size->cx =
      kyGdiTextWidth(face, kyGdiDecode(text ? text : "", text ? textLength(text, length) : 0));
  size->cy = face.metrics.tmHeight;
  return TRUE;
}

BOOL ExtTextOut(HDC handle, int x, int y, UINT options, const RECT* rect, const char* text,
                UINT length, const int* dx)
{
  KyGdiDc* dc = kyGdiDc(handle);
  if (!dc)
    return FALSE;
  // Filled before the check for empty text, so a call without text can still paint its rectangle.
  if (rect && (options & ETO_OPAQUE))
    kyGdiFillLogical(*dc, *rect, dc->state.bkColor);
  if (!text || length == 0)
    return TRUE;
  KyGdiFace& face = kyGdiFace(kyGdiDcFont(*dc));
  const std::u32string codes = kyGdiDecode(text, length);
  int width = 0;
  for (std::size_t i = 0; i < codes.size(); ++i)
    width += dx ? dx[i] : kyGdiGlyph(face, codes[i]).advance;
  const UINT align = dc->state.textAlign;
  // TA_CENTER contains the bit of TA_RIGHT, so it has to be tested first and against its full
  // mask; TA_BASELINE and TA_BOTTOM below are related in the same way.
  if ((align & TA_CENTER) == TA_CENTER)
    x -= width / 2;
  else if (align & TA_RIGHT)
    x -= width;
  if ((align & TA_BASELINE) == TA_BASELINE)
    y -= face.metrics.tmAscent;
  else if (align & TA_BOTTOM)
    y -= face.metrics.tmHeight;
  // Saved before clipping, so that restoring the state at the end also undoes the narrowed clip.
  const KyGdiDcState saved = dc->state;
  if (rect && (options & ETO_CLIPPED))
    IntersectClipRect(handle, rect->left, rect->top, rect->right, rect->bottom);
  // The background goes behind the text cell only when ETO_OPAQUE was not asked for.
  if (dc->state.bkMode == OPAQUE && !(options & ETO_OPAQUE))
    kyGdiFillLogical(*dc, {x, y, x + width, y + face.metrics.tmHeight}, dc->state.bkColor);
  kyGdiDrawGlyphs(*dc, face, x, y, codes, dx);
  const LOGFONT& log = kyGdiDcFont(*dc);
  if (log.lfUnderline)
    kyGdiFillLogical(*dc,
                     {x, y + face.metrics.tmAscent + 1, x + width, y + face.metrics.tmAscent + 2},
                     dc->state.textColor);
  // The strike line lies two thirds of the ascent below the top: 8 pixels down for an ascent of
  // 12.
  if (log.lfStrikeOut)
    kyGdiFillLogical(
        *dc,
        {x, y + face.metrics.tmAscent * 2 / 3, x + width, y + face.metrics.tmAscent * 2 / 3 + 1},
        dc->state.textColor);
  dc->state = saved;
  return TRUE;
}

BOOL TextOut(HDC handle, int x, int y, const char* text, int length)
{
  return text && ExtTextOut(handle, x, y, 0, nullptr, text,
                            static_cast<UINT>(textLength(text, length)), nullptr);
}

int DrawText(HDC handle, const char* text, int length, RECT* rect, UINT format)
{
  KyGdiDc* dc = kyGdiDc(handle);
  if (!dc || !rect || !text)
    return 0;
  KyGdiFace& face = kyGdiFace(kyGdiDcFont(*dc));
  const TEXTMETRIC& tm = face.metrics;
  const int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
  const int width = rect->right - rect->left;
  const bool single = format & DT_SINGLELINE;
  std::u32string all = kyGdiDecode(text, textLength(text, length));
  if (format & DT_EXPANDTABS)
    all = expandTabs(all);

  std::vector<Prefixed> lines;
  std::size_t start = 0;
  while (true) {
    // A single line takes the whole text at once; otherwise each pass handles the text up to the
    // next newline.
    const std::size_t end = single ? std::u32string::npos : all.find(U'\n', start);
    std::u32string raw =
        all.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
    // Carriage returns are dropped in either mode, and newlines too in a single line, so
    // "ab\r\ncd" is then drawn as "abcd".
    std::erase_if(raw, [&](char32_t c) { return c == U'\r' || (single && c == U'\n'); });
    const Prefixed line = stripPrefix(raw, format & DT_NOPREFIX);
    if (!single && (format & DT_WORDBREAK)) {
      for (const Prefixed& part : breakWords(face, line, width))
        lines.push_back(part);
    } else {
      lines.push_back(line);
    }
    if (end == std::u32string::npos)
      break;
    start = end + 1;
  }
  int widest = 0;
  for (Prefixed& line : lines) {
    // Only lines that are too wide are shortened, and path beats end beats word when several flags
    // are set. The underline is dropped because its index no longer matches the text.
    if (kyGdiTextWidth(face, line.text) > width) {
      if (format & DT_PATH_ELLIPSIS)
        line = {pathEllipsis(face, line.text, width), -1};
      else if (format & DT_END_ELLIPSIS)
        line = {endEllipsis(face, line.text, width), -1};
      else if (format & DT_WORD_ELLIPSIS)
        line = {wordEllipsis(face, line.text, width), -1};
    }
    widest = std::max(widest, kyGdiTextWidth(face, line.text));
  }
  const int total = lineHeight * static_cast<int>(lines.size());
  // Measuring ends here: the rectangle takes the widest line and the total height, and nothing is
  // drawn.
  if (format & DT_CALCRECT) {
    rect->right = rect->left + widest;
    rect->bottom = rect->top + total;
    return total;
  }
  int y = rect->top;
  // Vertical placement applies to single lines only: a 14-pixel line in a rectangle 20 high starts
  // 3 below its top.
  if (single && (format & DT_VCENTER))
    y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
  else if (single && (format & DT_BOTTOM))
    y = rect->bottom - lineHeight;
  const int firstY = y;
  const KyGdiDcState saved = dc->state;
  if (!(format & DT_NOCLIP))
    IntersectClipRect(handle, rect->left, rect->top, rect->right, rect->bottom);
  for (const Prefixed& line : lines) {
    const int lw = kyGdiTextWidth(face, line.text);
    int x = rect->left;
    if (format & DT_CENTER)
      x = rect->left + (width - lw) / 2;
    else if (format & DT_RIGHT)
      x = rect->right - lw;
    if (dc->state.bkMode == OPAQUE)
      kyGdiFillLogical(*dc, {x, y, x + lw, y + lineHeight}, dc->state.bkColor);
    kyGdiDrawGlyphs(*dc, face, x, y, line.text);
    if (line.underline >= 0 && !(format & DT_HIDEPREFIX)) {
      // The underline starts after the width of the text before the marked character and is as
      // wide as that character's advance.
      const int ux =
          x + kyGdiTextWidth(face, std::u32string_view(line.text).substr(0, line.underline));
      const int uw = kyGdiGlyph(face, line.text[line.underline]).advance;
      kyGdiFillLogical(*dc, {ux, y + tm.tmAscent + 1, ux + uw, y + tm.tmAscent + 2},
                       dc->state.textColor);
    }
    y += lineHeight;
  }
  dc->state = saved;
  // The distance from the rectangle's top to the bottom of the last line; for the centred line
  // above, 3 + 14 = 17.
  return firstY - rect->top + total;
}

namespace {

/// The next tab stop right of `pen`: the given stops in turn, then (or with
/// fewer than two) every `spacing` pixels from `origin`.
int nextTabStop(int pen, int origin, int tabCount, const int* tabStops, int spacing)
{
  // Past the last given stop the search falls through to the even spacing below.
  if (tabCount > 1 && tabStops)
    for (int i = 0; i < tabCount; ++i)
      if (origin + tabStops[i] > pen)
        return origin + tabStops[i];
  if (tabCount == 1 && tabStops && tabStops[0] > 0)
    spacing = tabStops[0];
  // Keeps the division below from dividing by zero.
  spacing = std::max(spacing, 1);
  // The added 1 moves on even from a stop: with origin 0 and spacing 40, a pen at 40 goes to 80.
  return origin + ((pen - origin) / spacing + 1) * spacing;
}

} // namespace

LONG TabbedTextOut(HDC handle, int x, int y, const char* text, int length, int tabCount,
                   const int* tabStops, int origin)
{
  KyGdiDc* dc = kyGdiDc(handle);
  if (!dc || !text)
    return 0;
  KyGdiFace& face = kyGdiFace(kyGdiDcFont(*dc));
  const std::string_view all(text, textLength(text, length));
  // The default tab spacing is eight average character widths.
  const int spacing = 8 * face.metrics.tmAveCharWidth;
  int pen = x;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = all.find('\t', start);
    const std::string_view piece =
        all.substr(start, tab == std::string_view::npos ? tab : tab - start);
    ExtTextOut(handle, pen, y, 0, nullptr, piece.data(), static_cast<UINT>(piece.size()), nullptr);
    pen += kyGdiTextWidth(face, kyGdiDecode(piece.data(), piece.size()));
    if (tab == std::string_view::npos)
      break;
    // Stops are counted from `origin`, not from `x`, so calls starting at different places can
    // share their columns.
    pen = nextTabStop(pen, origin, tabCount, tabStops, spacing);
    start = tab + 1;
  }
  const int width = pen - x;
  // Height goes in the high word and width in the low: 14 by 100 gives 14 * 65536 + 100.
  return static_cast<LONG>((static_cast<DWORD>(face.metrics.tmHeight & 0xFFFF) << 16) |
                           static_cast<DWORD>(width & 0xFFFF));
}

int DrawTextEx(HDC handle, char* text, int length, RECT* rect, UINT format, DRAWTEXTPARAMS* params)
{
  KyGdiDc* dc = kyGdiDc(handle);
  if (!dc || !rect || !text || (params && params->cbSize != sizeof(DRAWTEXTPARAMS)))
    return 0;
  std::string drawn(text, textLength(text, length));
  if (params && (format & DT_TABSTOP) && (format & DT_EXPANDTABS)) {
    // Our DrawText expands to every eight characters; other lengths are expanded here.
    const int every = std::max(params->iTabLength, 1);
    std::string expanded;
    std::size_t column = 0;
    for (char c : drawn) {
      if (c == '\n')
        column = 0;
      if (c != '\t') {
        expanded += c;
        ++column;
        continue;
      }
      do {
        expanded += ' ';
        ++column;
      } while (column % static_cast<std::size_t>(every));
    }
    drawn = std::move(expanded);
  }
  // DT_EXPANDTABS is cleared when the tabs were already expanded above; DT_TABSTOP is not passed
  // on at all.
  const UINT plain = format & ~DT_TABSTOP & ~(params && (format & DT_TABSTOP) ? DT_EXPANDTABS : 0u);
  RECT inner = *rect;
  if (params) {
    inner.left += params->iLeftMargin;
    inner.right -= params->iRightMargin;
  }
  const int height = DrawText(handle, drawn.c_str(), static_cast<int>(drawn.size()), &inner, plain);
  if (format & DT_CALCRECT) {
    // DrawText set the right edge from the inner left one, so only the right margin is added back:
    // left 10, margins 4 and 6 and text 50 wide give 14 + 50 + 6 = 70.
    rect->right = inner.right + (params ? params->iRightMargin : 0);
    rect->bottom = inner.bottom;
  }
  // Counts the caller's text, not the blanks put in for tabs.
  if (params)
    params->uiLengthDrawn = static_cast<UINT>(textLength(text, length));
  return height;
}

BOOL GrayString(HDC handle, HBRUSH brush, GRAYSTRINGPROC output, LONG_PTR data, int length, int x,
                int y, int width, int height)
{
  KyGdiDc* dc = kyGdiDc(handle);
  // Without an output function `data` is the text itself and must not be null.
  if (!dc || (!output && !data))
    return FALSE;
  const auto* text = reinterpret_cast<const char*>(data);
  if (!output) {
    const COLORREF old = SetTextColor(handle, GetSysColor(COLOR_GRAYTEXT));
    // Length 0 means text that ends at its zero byte, hence -1.
    const BOOL done = TextOut(handle, x, y, text, length == 0 ? -1 : length);
    SetTextColor(handle, old);
    return done;
  }
  // A zero width or height is measured from `data`, which must then be text even when an output
  // function is given.
  if (width == 0 || height == 0) {
    SIZE size{};
    if (!text || !GetTextExtentPoint32(handle, text, length == 0 ? -1 : length, &size))
      return FALSE;
    width = width ? width : size.cx;
    height = height ? height : size.cy;
  }
  // The function draws black on white; its black pixels come out in the brush's colour.
  HDC memory = CreateCompatibleDC(handle);
  HBITMAP bitmap = CreateCompatibleBitmap(handle, width, height);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  // The memory context gets the caller's font, so the function draws in the size measured above.
  SelectObject(memory, GetCurrentObject(handle, OBJ_FONT));
  const RECT all = {0, 0, width, height};
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextColor(memory, RGB(0, 0, 0));
  SetBkMode(memory, TRANSPARENT);
  const BOOL done = output(memory, data, length);
  LOGBRUSH log{};
  const COLORREF gray =
      brush && GetObject(brush, sizeof log, &log) ? log.lbColor : GetSysColor(COLOR_GRAYTEXT);
  // Only pure black pixels are carried over, so the target's background stays visible between the
  // strokes; nothing is copied when the function reports failure.
  if (done)
    for (int py = 0; py < height; ++py)
      for (int px = 0; px < width; ++px)
        if (GetPixel(memory, px, py) == RGB(0, 0, 0))
          SetPixel(handle, x + px, y + py, gray);
  // The bitmap is taken out of the context first, since GDI does not delete one that is still
  // selected.
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return done;
}

int Escape(HDC handle, int, int, const char*, void*)
{
  // No escape is supported: 0 is GDI's answer for one not implemented, and -1 marks an invalid
  // context.
  return kyGdiDc(handle) ? 0 : -1;
}
