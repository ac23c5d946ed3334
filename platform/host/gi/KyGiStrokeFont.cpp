// KyGiStrokeFont.cpp - glyphs on a grid 4 wide and 6 high (lower case 4
// high): a stroke is a run of "xy" digit pairs ('a' and 'b' are y = -1 and
// -2, below the base line).
#include "KyGiStrokeFont.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

constexpr double kGrid = 6.0; // grid units per capital height (and per advance)

/// Strokes of the printable ASCII characters from ' ' on; null for none.
const char* glyph(unsigned char c)
{
  static const std::array<const char*, 95> glyphs = {
      "",                                 // ' '
      "2622 2021",                        // !
      "1614 3634",                        // "
      "1016 3036 0242 0444",              // #
      "453616050413334241301001 2620",    // $
      "0046 0616 3040",                   // %
      nullptr,                            // &
      "2624",                             // '
      "36141230",                         // (
      "16343210",                         // )
      "0145 0541 2125",                   // *
      "0343 2125",                        // +
      "211a",                             // ,
      "1333",                             // -
      "2021",                             // .
      "0046",                             // /
      "100105163645413010 0145",          // 0
      "152620 1030",                      // 1
      "05163645440040",                   // 2
      "0516364544334241301001 1333",      // 3
      "30360242",                         // 4
      "460603334241301001",               // 5
      "4536160501103041423303",           // 6
      "064610",                           // 7
      "13040516364544331302011030414233", // 8
      "0110304145361605041343",           // 9
      "2122 2425",                        // :
      "2425 221a",                        // ;
      "460340",                           // <
      "0242 0444",                        // =
      "064300",                           // >
      "05163645442322 2021",              // ?
      nullptr,                            // @
      "0004264440 0343",                  // A
      "00063645443303 3342413000",        // B
      "4536160501103041",                 // C
      "00062644422000",                   // D
      "40000646 0333",                    // E
      "000646 0333",                      // F
      "45361605011030414323",             // G
      "0006 4046 0343",                   // H
      "1636 2620 1030",                   // I
      "4641301001",                       // J
      "0006 4602 1340",                   // K
      "060040",                           // L
      "0006234640",                       // M
      "00064046",                         // N
      "100105163645413010",               // O
      "00063645443303",                   // P
      "100105163645413010 2240",          // Q
      "00063645443303 2340",              // R
      "453616050413334241301001",         // S
      "0646 2620",                        // T
      "060110304146",                     // U
      "062046",                           // V
      "0610233046",                       // W
      "0046 0640",                        // X
      "0623 4623 2320",                   // Y
      "06464000",                         // Z
      "36161030",                         // [
      "0640",                             // backslash
      "16363010",                         // ]
      "042604",                           // ^ (drawn as a roof)
      "0040",                             // _
      "1624",                             // `
      "4440 4334140301103041",            // a
      "0600 0110304143341403",            // b
      "4334140301103041",                 // c
      "4640 4334140301103041",            // d
      "02424334140301103041",             // e
      "1015263645 0434",                  // f
      "444a3b1b0a 4334140301103041",      // g
      "0600 0314344340",                  // h
      "2420 2526",                        // i
      "242a1b0b 2526",                    // j
      "0600 4401 1240",                   // k
      "1626 2620",                        // l
      "0400 03142320 23344340",           // m
      "0400 0314344340",                  // n
      "100103143443413010",               // o
      "040b 0110304143341403",            // p
      "444b 4334140301103041",            // q
      "0400 03143443",                    // r
      "43341403123241301001",             // s
      "1611203041 0434",                  // t
      "0401103041 4440",                  // u
      "042044",                           // v
      "0410223044",                       // w
      "0440 0044",                        // x
      "0420 441b",                        // y
      "04444000",                         // z
      "36252413222130",                   // {
      "2620",                             // |
      "16252433222110",                   // }
      "03142334",                         // ~
  };
  if (c < ' ' || c >= ' ' + glyphs.size())
    return nullptr;
  return glyphs[c - ' '];
}

double coordinate(char c)
{
  return c >= 'a' ? double('a' - c - 1) : double(c - '0');
}

/// Calls `visit` with each stroke of the glyph, shifted to the origin.
template <class Visit> void visitGlyph(const char* strokes, double origin, Visit&& visit)
{
  std::array<KyGePoint2d, kKyGiMostStrokePoints> stroke;
  std::size_t count = 0;
  for (const char* p = strokes;; p += 2) {
    if (*p == ' ' || *p == '\0') {
      if (count > 1)
        visit(stroke.data(), count);
      count = 0;
      if (*p == '\0')
        return;
      --p; // a blank is one character, not a pair
      continue;
    }
    if (count < stroke.size())
      stroke[count++] = {origin + coordinate(p[0]) / kGrid, coordinate(p[1]) / kGrid};
  }
}

/// What a character the font lacks draws.
const char* const kMissingGlyph = "0006464000";

/// Every glyph's strokes read once at the origin: a text places its points
/// without reading digits again.
class GlyphTable {
public:
  GlyphTable()
  {
    // Where each stroke's points start in `mPoints`; pointers once all are read.
    std::vector<std::size_t> starts;
    for (int c = 0; c < 256; ++c) {
      const char* strokes = glyph(static_cast<unsigned char>(c));
      mGlyphs[c].first = mStrokes.size();
      visitGlyph(strokes ? strokes : kMissingGlyph, 0.0,
                 [&](const KyGePoint2d* points, std::size_t count) {
                   starts.push_back(mPoints.size());
                   mStrokes.push_back({nullptr, count});
                   mPoints.insert(mPoints.end(), points, points + count);
                 });
      mGlyphs[c].second = mStrokes.size();
    }
    for (std::size_t s = 0; s < mStrokes.size(); ++s)
      mStrokes[s].points = mPoints.data() + starts[s];
  }

  std::span<const KyGiGlyphStroke> strokes(unsigned char c) const
  {
    return {mStrokes.data() + mGlyphs[c].first, mGlyphs[c].second - mGlyphs[c].first};
  }

private:
  std::vector<KyGePoint2d> mPoints;
  std::vector<KyGiGlyphStroke> mStrokes;
  /// The strokes of each character, from and to.
  std::array<std::pair<std::size_t, std::size_t>, 256> mGlyphs;
};

} // namespace

std::span<const KyGiGlyphStroke> kygiGlyphStrokes(unsigned char c)
{
  static const GlyphTable table;
  return table.strokes(c);
}

const KyGiStrokeBox& kygiStrokeGlyphBox()
{
  static const KyGiStrokeBox box = [] {
    KyGiStrokeBox all{0.0, 0.0, 0.0, 0.0};
    auto take = [&all](const KyGePoint2d* points, std::size_t count) {
      for (std::size_t i = 0; i < count; ++i) {
        all.minX = std::min(all.minX, points[i].x);
        all.minY = std::min(all.minY, points[i].y);
        all.maxX = std::max(all.maxX, points[i].x);
        all.maxY = std::max(all.maxY, points[i].y);
      }
    };
    visitGlyph(kMissingGlyph, 0.0, take);
    for (int c = 0; c < 256; ++c)
      if (const char* strokes = glyph(static_cast<unsigned char>(c)))
        visitGlyph(strokes, 0.0, take);
    return all;
  }();
  return box;
}

std::vector<std::vector<KyGePoint2d>> kygiStrokeText(std::string_view text)
{
  std::vector<std::vector<KyGePoint2d>> strokes;
  kygiForEachStroke(text, [&strokes](const KyGePoint2d* points, std::size_t count) {
    strokes.emplace_back(points, points + count);
  });
  return strokes;
}

double kygiStrokeTextWidth(std::string_view text)
{
  double width = 0.0;
  for (char c : text)
    if (!kygiContinuesCharacter(c))
      width += 1.0;
  return width;
}
