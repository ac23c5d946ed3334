// KyGiStrokeFont.cpp - glyphs on a grid 4 wide and 6 high (lower case 4
// high): a stroke is a run of "xy" digit pairs ('a' and 'b' are y = -1 and
// -2, below the base line). Accented letters are their base letter with a
// mark, above lower case at 5 and 6, above capitals and ascenders at 7 and 8.
#include "KyGiStrokeFont.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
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

enum Mark {
  kNone,
  kGrave,
  kAcute,
  kCircumflex,
  kTilde,
  kDiaeresis,
  kRing,
  kMacron,
  kBreve,
  kDot,
  kDoubleAcute,
  kCaron,
  kCedilla,
  kOgonek
};

/// Each mark as it stands over lower case; marks below the base line stay put.
constexpr const char* kMarks[] = {"",          "1625",       "2536",     "152635",   "05163546",
                                  "1516 3536", "2516273625", "1535",     "16153536", "2526",
                                  "1526 3546", "162536",     "203a2b1b", "403a4b"};

/// A letter of the Latin-1 and Latin Extended-A blocks: a base character
/// with a mark, or strokes of its own.
struct Composed {
  char32_t code;
  char base;
  Mark mark;
  const char* strokes = nullptr;
};

/// The bases of the accented i and j.
constexpr const char* kDotlessI = "2420";
constexpr const char* kDotlessJ = "242a1b0b";

/// Base '\x01' is the dotless i, '\x02' the dotless j; strokes of their own
/// add to the base, or make the whole glyph where it has none.
// clang-format off
constexpr Composed kComposed[] = {
    {0xA0, ' ', kNone}, {0xB0, 0, kNone, "2516273625"}, {0xD7, 0, kNone, "1133 1331"},
    {0xF7, 0, kNone, "0343 2122 2425"}, {0xC0, 'A', kGrave}, {0xC1, 'A', kAcute},
    {0xC2, 'A', kCircumflex}, {0xC3, 'A', kTilde}, {0xC4, 'A', kDiaeresis}, {0xC5, 'A', kRing},
    {0xC6, 0, kNone, "0026 2646 2620 2040 1343"}, {0xC7, 'C', kCedilla}, {0xC8, 'E', kGrave},
    {0xC9, 'E', kAcute}, {0xCA, 'E', kCircumflex}, {0xCB, 'E', kDiaeresis}, {0xCC, 'I', kGrave},
    {0xCD, 'I', kAcute}, {0xCE, 'I', kCircumflex}, {0xCF, 'I', kDiaeresis},
    {0xD0, 0, kNone, "10162644422010 0323"}, {0xD1, 'N', kTilde}, {0xD2, 'O', kGrave},
    {0xD3, 'O', kAcute}, {0xD4, 'O', kCircumflex}, {0xD5, 'O', kTilde}, {0xD6, 'O', kDiaeresis},
    {0xD8, 0, kNone, "100105163645413010 0a47"}, {0xD9, 'U', kGrave}, {0xDA, 'U', kAcute},
    {0xDB, 'U', kCircumflex}, {0xDC, 'U', kDiaeresis}, {0xDD, 'Y', kAcute},
    {0xDE, 0, kNone, "0006 053544423101"}, {0xDF, 0, kNone, "0005163645443342413020"},
    {0xE0, 'a', kGrave}, {0xE1, 'a', kAcute}, {0xE2, 'a', kCircumflex}, {0xE3, 'a', kTilde},
    {0xE4, 'a', kDiaeresis}, {0xE5, 'a', kRing},
    {0xE6, 0, kNone, "142420 2212011020 2242433424 203041"}, {0xE7, 'c', kCedilla},
    {0xE8, 'e', kGrave}, {0xE9, 'e', kAcute}, {0xEA, 'e', kCircumflex}, {0xEB, 'e', kDiaeresis},
    {0xEC, '\x01', kGrave}, {0xED, '\x01', kAcute}, {0xEE, '\x01', kCircumflex},
    {0xEF, '\x01', kDiaeresis}, {0xF0, 0, kNone, "100103143443413010 443526 1536"},
    {0xF1, 'n', kTilde}, {0xF2, 'o', kGrave}, {0xF3, 'o', kAcute}, {0xF4, 'o', kCircumflex},
    {0xF5, 'o', kTilde}, {0xF6, 'o', kDiaeresis}, {0xF8, 0, kNone, "100103143443413010 0a45"},
    {0xF9, 'u', kGrave}, {0xFA, 'u', kAcute}, {0xFB, 'u', kCircumflex}, {0xFC, 'u', kDiaeresis},
    {0xFD, 'y', kAcute}, {0xFE, 0, kNone, "060b 0110304143341403"}, {0xFF, 'y', kDiaeresis},
    {0x100, 'A', kMacron}, {0x101, 'a', kMacron}, {0x102, 'A', kBreve}, {0x103, 'a', kBreve},
    {0x104, 'A', kOgonek}, {0x105, 'a', kOgonek}, {0x106, 'C', kAcute}, {0x107, 'c', kAcute},
    {0x108, 'C', kCircumflex}, {0x109, 'c', kCircumflex}, {0x10A, 'C', kDot}, {0x10B, 'c', kDot},
    {0x10C, 'C', kCaron}, {0x10D, 'c', kCaron}, {0x10E, 'D', kCaron}, {0x10F, 'd', kCaron},
    {0x110, 0, kNone, "10162644422010 0323"}, {0x111, 'd', kNone, "3555"}, {0x112, 'E', kMacron},
    {0x113, 'e', kMacron}, {0x114, 'E', kBreve}, {0x115, 'e', kBreve}, {0x116, 'E', kDot},
    {0x117, 'e', kDot}, {0x118, 'E', kOgonek}, {0x119, 'e', kOgonek}, {0x11A, 'E', kCaron},
    {0x11B, 'e', kCaron}, {0x11C, 'G', kCircumflex}, {0x11D, 'g', kCircumflex},
    {0x11E, 'G', kBreve}, {0x11F, 'g', kBreve}, {0x120, 'G', kDot}, {0x121, 'g', kDot},
    {0x122, 'G', kCedilla}, {0x123, 'g', kAcute}, {0x124, 'H', kCircumflex},
    {0x125, 'h', kCircumflex}, {0x126, 'H', kNone, "0545"}, {0x127, 'h', kNone, "0515"},
    {0x128, 'I', kTilde}, {0x129, '\x01', kTilde}, {0x12A, 'I', kMacron},
    {0x12B, '\x01', kMacron}, {0x12C, 'I', kBreve}, {0x12D, '\x01', kBreve},
    {0x12E, 'I', kOgonek}, {0x12F, 'i', kOgonek}, {0x130, 'I', kDot}, {0x131, '\x01', kNone},
    {0x132, 0, kNone, "0006 4641302021"}, {0x133, 0, kNone, "0400 0506 343a2b1b 3536"},
    {0x134, 'J', kCircumflex}, {0x135, '\x02', kCircumflex}, {0x136, 'K', kCedilla},
    {0x137, 'k', kCedilla}, {0x138, 0, kNone, "0400 4401 1240"}, {0x139, 'L', kAcute},
    {0x13A, 'l', kAcute}, {0x13B, 'L', kCedilla}, {0x13C, 'l', kCedilla}, {0x13D, 'L', kCaron},
    {0x13E, 'l', kCaron}, {0x13F, 'L', kNone, "3233"}, {0x140, 'l', kNone, "4243"},
    {0x141, 0, kNone, "161040 0224"}, {0x142, 'l', kNone, "1234"}, {0x143, 'N', kAcute},
    {0x144, 'n', kAcute}, {0x145, 'N', kCedilla}, {0x146, 'n', kCedilla}, {0x147, 'N', kCaron},
    {0x148, 'n', kCaron}, {0x149, 'n', kNone, "0506"}, {0x14A, 0, kNone, "0006 051636454a3b2b"},
    {0x14B, 0, kNone, "0400 031434434a3b2b"}, {0x14C, 'O', kMacron}, {0x14D, 'o', kMacron},
    {0x14E, 'O', kBreve}, {0x14F, 'o', kBreve}, {0x150, 'O', kDoubleAcute},
    {0x151, 'o', kDoubleAcute}, {0x152, 0, kNone, "461605011040 2620 2333"},
    {0x153, 0, kNone, "241403011020 2420 2242433424 203041"}, {0x154, 'R', kAcute},
    {0x155, 'r', kAcute}, {0x156, 'R', kCedilla}, {0x157, 'r', kCedilla}, {0x158, 'R', kCaron},
    {0x159, 'r', kCaron}, {0x15A, 'S', kAcute}, {0x15B, 's', kAcute}, {0x15C, 'S', kCircumflex},
    {0x15D, 's', kCircumflex}, {0x15E, 'S', kCedilla}, {0x15F, 's', kCedilla},
    {0x160, 'S', kCaron}, {0x161, 's', kCaron}, {0x162, 'T', kCedilla}, {0x163, 't', kCedilla},
    {0x164, 'T', kCaron}, {0x165, 't', kCaron}, {0x166, 'T', kNone, "1333"},
    {0x167, 't', kNone, "0222"}, {0x168, 'U', kTilde}, {0x169, 'u', kTilde},
    {0x16A, 'U', kMacron}, {0x16B, 'u', kMacron}, {0x16C, 'U', kBreve}, {0x16D, 'u', kBreve},
    {0x16E, 'U', kRing}, {0x16F, 'u', kRing}, {0x170, 'U', kDoubleAcute},
    {0x171, 'u', kDoubleAcute}, {0x172, 'U', kOgonek}, {0x173, 'u', kOgonek},
    {0x174, 'W', kCircumflex}, {0x175, 'w', kCircumflex}, {0x176, 'Y', kCircumflex},
    {0x177, 'y', kCircumflex}, {0x178, 'Y', kDiaeresis}, {0x179, 'Z', kAcute},
    {0x17A, 'z', kAcute}, {0x17B, 'Z', kDot}, {0x17C, 'z', kDot}, {0x17D, 'Z', kCaron},
    {0x17E, 'z', kCaron}, {0x17F, 0, kNone, "20253646"}};
// clang-format on

/// The characters the font has a glyph for: ASCII and the two Latin blocks.
constexpr char32_t kGlyphCount = 0x180;

const char* baseStrokes(char base)
{
  return base == '\x01'   ? kDotlessI
         : base == '\x02' ? kDotlessJ
                          : glyph(static_cast<unsigned char>(base));
}

/// Calls `visit(x, y)` with the digits of each point of the strokes.
template <class Strokes, class Visit> void forEachPoint(Strokes& strokes, Visit visit)
{
  for (std::size_t i = 0; i + 1 < strokes.size();)
    if (strokes[i] == ' ')
      ++i;
    else
      visit(strokes[i], strokes[i + 1]), i += 2;
}

/// The mark raised over a capital or an ascender (anything reaching above 4).
std::string markOver(std::string_view base, Mark mark)
{
  std::string strokes = kMarks[mark];
  bool tall = false;
  forEachPoint(base, [&tall](char, char y) { tall |= y > '4' && y <= '9'; });
  if (tall && mark != kCedilla && mark != kOgonek)
    forEachPoint(strokes, [](char, char& y) { y = char(y + 2); });
  return strokes;
}

/// The strokes of a letter of the two Latin blocks; empty for a code without one.
std::string composedGlyph(char32_t code)
{
  const auto* found = std::ranges::find(kComposed, code, &Composed::code);
  if (found == std::end(kComposed))
    return {};
  std::string strokes = found->base ? baseStrokes(found->base) : "";
  auto append = [&strokes](const std::string& part) {
    strokes += (strokes.empty() ? "" : " ") + part;
  };
  if (found->mark != kNone)
    append(markOver(strokes, found->mark));
  if (found->strokes)
    append(found->strokes);
  return strokes;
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
    for (char32_t c = 0; c <= kGlyphCount; ++c) {
      const std::string strokes = c == kGlyphCount ? std::string(kMissingGlyph) : strokesOf(c);
      mGlyphs[c].first = mStrokes.size();
      visitGlyph(strokes.empty() && c != ' ' && c != 0xA0 ? kMissingGlyph : strokes.c_str(), 0.0,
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

  /// A character the font lacks draws as a box.
  std::span<const KyGiGlyphStroke> strokes(char32_t c) const
  {
    const auto& [from, to] = mGlyphs[std::min(c, kGlyphCount)];
    return {mStrokes.data() + from, to - from};
  }

  const std::vector<KyGePoint2d>& points() const { return mPoints; }

private:
  static std::string strokesOf(char32_t c)
  {
    if (c < 0x80)
      return glyph(static_cast<unsigned char>(c)) ? glyph(static_cast<unsigned char>(c)) : "";
    return composedGlyph(c);
  }

  std::vector<KyGePoint2d> mPoints;
  std::vector<KyGiGlyphStroke> mStrokes;
  /// The strokes of each character, from and to; the last is the missing glyph's.
  std::array<std::pair<std::size_t, std::size_t>, kGlyphCount + 1> mGlyphs;
};

/// How many bytes go on with a UTF-8 sequence that starts with the byte; -1
/// for a byte that starts none.
int continuationBytes(unsigned char lead)
{
  if (lead < 0x80)
    return 0;
  if (lead < 0xC2)
    return -1; // a continuation byte, or the start of an overlong form
  return lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : lead < 0xF5 ? 3 : -1;
}

const GlyphTable& glyphTable()
{
  static const GlyphTable table;
  return table;
}

} // namespace

std::span<const KyGiGlyphStroke> kygiGlyphStrokes(char32_t c)
{
  return glyphTable().strokes(c);
}

char32_t kygiNextCharacter(std::string_view text, std::size_t& at)
{
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at++);
  const int more = continuationBytes(lead);
  if (more < 0)
    return kKyGiNoCharacter;
  char32_t code = more == 0 ? lead : lead & (0x3F >> more);
  for (int i = 0; i < more; ++i, ++at) {
    if (at >= text.size() || (byte(at) & 0xC0) != 0x80)
      return kKyGiNoCharacter; // a cut sequence: what follows starts afresh
    code = (code << 6) | (byte(at) & 0x3F);
  }
  return code;
}

const KyGiStrokeBox& kygiStrokeGlyphBox()
{
  static const KyGiStrokeBox box = [] {
    KyGiStrokeBox all{0.0, 0.0, 0.0, 0.0};
    for (const KyGePoint2d& p : glyphTable().points()) {
      all.minX = std::min(all.minX, p.x);
      all.minY = std::min(all.minY, p.y);
      all.maxX = std::max(all.maxX, p.x);
      all.maxY = std::max(all.maxY, p.y);
    }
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
  for (std::size_t at = 0; at < text.size(); width += 1.0)
    kygiNextCharacter(text, at);
  return width;
}
