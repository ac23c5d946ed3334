// QorGripGlyph.cpp - glyph outlines, drawing by grip draw type, and the
// colour conversions of the grip colour rows.
#include "QorGripGlyph.h"

#include <cmath>
#include <map>
#include <memory>

#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorGrip.h"
#include "QorGripManager.h"
#include "QorStreamKyGi.h"

// Draws a grip's small marker on a stream and does the colour arithmetic behind the grip colour
// rows. A glyph picks its outline by kind from a shared store when it is built and keeps only a
// pointer to it; drawForType then chooses the colour and calls drawShape with it. The colour
// functions go from a packed colour to hue, saturation and value and back, and qorDeriveColorRow
// joins both ways to make three related colours from one. The outline store and the default colour
// are shared by the whole library.
KYRX_DEFINE_MEMBERS(QorGripGlyph, QorDrawShape, 0, []() -> KyRxObject* { return new QorGripGlyph; })
QOR_CLASS_INFO(QorGripGlyph, QorDrawShape, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripGlyphKymo, QorGripGlyph, 0, nullptr)
QOR_CLASS_INFO(QorGripGlyphKymo, QorGripGlyph, gQorCoreModule, 13494, -1);

namespace {

using Outline = std::vector<KyGePoint3d>;
// Growing the map moves no stored outline, so the plain pointer a glyph holds stays good until
// clearOutlines runs.
std::map<int, std::unique_ptr<Outline>> gOutlines;
KyCmEntityColor gDefaultColor = qorIndexColor(4);

// The outlines' exact decimal points, closed from the last back to the first.
const std::map<int, std::vector<std::pair<double, double>>>& outlineTable()
{
  static const std::vector<std::pair<double, double>> square{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  static const std::vector<std::pair<double, double>> diamond{
      {0, -1.4142}, {1.4142, 0}, {0, 1.4142}, {-1.4142, 0}};
  // Units are half the side of the square. The diamond is that square turned by 45 degrees, its
  // corners at the square root of 2, and kind 2 is a circle of radius 1 in twelve steps of 30
  // degrees.
  static const std::map<int, std::vector<std::pair<double, double>>> table{
      {0, square},
      {1, {{0, 1.5}, {0, 0.5}, {-1.5, 0.5}, {-1.5, -0.5}, {0, -0.5}, {0, -1.5}, {1.5, 0}}},
      {2,
       {{1, 0},
        {0.866, 0.5},
        {0.5, 0.866},
        {0, 1},
        {-0.5, 0.866},
        {-0.866, 0.5},
        {-1, 0},
        {-0.866, -0.5},
        {-0.5, -0.866},
        {0, -1},
        {0.5, -0.866},
        {0.866, -0.5}}},
      {3, {{0, 0.81}, {2.43, 0}, {0, -0.81}, {-2.43, 0}}},
      {4, {{-1, -0.2}, {1, -0.2}, {1, 0.2}, {-1, 0.2}}},
      {5, {{-1, -0.3333}, {1, -0.3333}, {1, 0.3333}, {-1, 0.3333}}},
      {6,
       {{0.3333, 1},
        {-0.3333, 1},
        {-0.3333, 0.3333},
        {-1, 0.3333},
        {-1, -0.3333},
        {-0.3333, -0.3333},
        {-0.3333, -1},
        {0.3333, -1},
        {0.3333, -0.3333},
        {1, -0.3333},
        {1, 0.3333},
        {0.3333, 0.3333}}},
      {7, diamond},
      {8, square},
      {9, diamond},
      {10,
       {{0.45, -0.45},
        {0, -1.8},
        {-0.45, -0.45},
        {-1.8, 0},
        {-0.45, 0.45},
        {0, 1.8},
        {0.45, 0.45},
        {1.8, 0}}},
      {11, {{1, 0}, {-0.5, 0.866}, {-0.5, -0.866}}},
      {12, {{-1, -1}, {2, 0}, {-1, 1}}},
  };
  return table;
}

std::uint32_t trueColorRgb(KyCmEntityColor color)
{
  // An index colour holds no channels, so its RGB comes from the lookup; any other method is read
  // as RGB in the low 24 bits.
  if (color.colorMethod() == KyCm::kByACI)
    return KyCmEntityColor::lookUpRGB(std::uint16_t(color.value() & 0xFFFF));
  return color.value() & 0xFFFFFF;
}

} // namespace

KyCmEntityColor qorIndexColor(std::uint16_t index)
{
  // The method sits in the top byte and the value below it, the layout that trueColorRgb and
  // qorIsValidGripColor take apart again.
  return KyCmEntityColor((std::uint32_t(KyCm::kByACI) << 24) | index);
}

KyCmEntityColor qorTrueColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
  return KyCmEntityColor((std::uint32_t(KyCm::kByColor) << 24) | (std::uint32_t(red) << 16) |
                         (std::uint32_t(green) << 8) | blue);
}

bool qorIsValidGripColor(std::uint32_t value)
{
  const KyCmEntityColor color(value);
  if (color.colorMethod() == KyCm::kByColor)
    return true;
  // All 24 low bits are compared, so 257 is refused instead of being cut down to index 1.
  const std::uint32_t index = value & 0xFFFFFF;
  return color.colorMethod() == KyCm::kByACI && index >= 1 && index <= 255;
}

// ---- glyphs ----

QorGripGlyph::QorGripGlyph(QorGrip* grip, int kind)
    : mGrip(grip), mColor(gDefaultColor), mKind(kind)
{
  // With kNoOutline the pointer stays null and drawShape draws nothing. The default colour is
  // copied here, so a later setDefaultColor reaches new glyphs only.
  if (kind != kNoOutline)
    mOutline = &outlineOf(kind);
}

const std::vector<KyGePoint3d>& QorGripGlyph::outlineOf(int kind)
{
  // An unknown kind also gets an entry, an empty one, so the reference returned is valid for every
  // number.
  std::unique_ptr<Outline>& outline = gOutlines[kind];
  if (!outline) {
    outline = std::make_unique<Outline>();
    const auto& table = outlineTable();
    if (const auto it = table.find(kind); it != table.end())
      for (const auto& [x, y] : it->second)
        outline->emplace_back(x, y, 0.0);
  }
  return *outline;
}

void QorGripGlyph::clearOutlines()
{
  // Ends the life of every outline handed out so far; no glyph that still points at one may draw
  // after this.
  gOutlines.clear();
}

void QorGripGlyph::setDefaultColor(KyCmEntityColor color)
{
  gDefaultColor = color;
}

KyCmEntityColor QorGripGlyph::defaultColor()
{
  return gDefaultColor;
}

void QorGripGlyph::drawShape(QorStreamKymo* stream)
{
  if (mOutline && !mOutline->empty())
    stream->pointArray(*mOutline, true, 0);
}

void QorGripGlyph::drawForType(QorStreamKymo* stream, int drawType)
{
  // Leaves before the first push, so the stream's trait stacks stay balanced on streams that are
  // not drawing.
  const auto* host = QorStreamKyGi::cast(stream);
  if (!host || (!host->worldDraw() && !host->viewportDraw()))
    return;
  const bool ownColor = drawType < 1 || drawType > 3;
  const QorGripManager* manager = qorGripManager();
  if (drawType == 1)
    stream->pushColorIndex(manager ? manager->hoverColorIndex()
                                   : QorGripManager::kDefaultHoverColorIndex);
  else if (!ownColor)
    stream->pushColorIndex(manager ? manager->hotColorIndex()
                                   : QorGripManager::kDefaultHotColorIndex);
  else {
    KyCmColor color;
    color.setEntityColor(mColor);
    stream->pushColor(color);
  }
  // The fill is popped before the outline pass, while the colour pushed above stays on the stack
  // until the last popColor.
  stream->pushFillType(1);
  drawShape(stream);
  stream->popFillType();
  if (ownColor) {
    stream->pushFillType(2);
    stream->pushColorIndex(251);
    drawShape(stream);
    stream->popColor();
    stream->popFillType();
  }
  stream->popColor();
}

void QorGripGlyph::setColorFromSettings(int colorKind, int entry)
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  // Without a grip, the services or a manager the glyph keeps the colour it has.
  if (mGrip && services && services->gripManager())
    mColor = KyCmEntityColor(services->gripManager()->colorFor(colorKind, entry));
}

// ---- colours ----

void qorColorToHsv(KyCmEntityColor color, float& hue, float& saturation, float& value)
{
  const std::uint32_t rgb = trueColorRgb(color);
  const float unit = 1.0f / 255.0f;
  const float r = float((rgb >> 16) & 0xFF) * unit;
  const float g = float((rgb >> 8) & 0xFF) * unit;
  const float b = float(rgb & 0xFF) * unit;
  const float v = std::max({r, g, b});
  const float m = std::min({r, g, b});
  // Set first because both early returns rely on it: black leaves all three at 0, a grey leaves
  // hue and saturation at 0.
  hue = saturation = value = 0.0f;
  if (v == 0.0f)
    return;
  value = v;
  saturation = (v - m) / v;
  const float d = v - m;
  if (d == 0.0f)
    return;
  float h = 0.0f;
  // Exact comparison works because v is a copy of one of the channels. On a tie red wins over
  // green: yellow gives (1 - 0) / 1 = 1, so 60 degrees.
  if (r == v)
    h = (g - b) / d;
  else if (g == v)
    h = 2.0f + (b - r) / d;
  else
    h = 4.0f + (r - g) / d;
  hue = h * 60.0f;
  // Reds leaning to blue come out negative: (255, 0, 128) gives about -30 and becomes about 330.
  if (hue < 0.0f)
    hue += 360.0f;
}

KyCmEntityColor qorHsvToColor(float hue, float saturation, float value)
{
  float r = value, g = value, b = value;
  if (saturation != 0.0f) {
    // 360 would give sector 6, which the switch lacks, and the result would be a plain grey.
    if (hue == 360.0f)
      hue = 0.0f;
    const float sixtieth = 1.0f / 60.0f;
    const float h = hue * sixtieth;
    // The sector of the hue circle and the place within it. Hue 30 at full saturation and value
    // gives i = 0, f = 0.5 and t = 0.5, so the colour is (255, 127, 0).
    const int i = int(std::floor(h));
    const float f = h - float(i);
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - saturation * f);
    const float t = value * (1.0f - saturation * (1.0f - f));
    switch (i) {
    case 0:
      r = value, g = t, b = p;
      break;
    case 1:
      r = q, g = value, b = p;
      break;
    case 2:
      r = p, g = value, b = t;
      break;
    case 3:
      r = p, g = q, b = value;
      break;
    case 4:
      r = t, g = p, b = value;
      break;
    case 5:
      r = value, g = p, b = q;
      break;
    default:
      break;
    }
  }
  const auto byte = [](float channel) { return std::uint8_t(channel * 255.0f); };
  const std::uint8_t red = byte(r), green = byte(g), blue = byte(b);
  const std::uint16_t index = KyCmEntityColor::lookUpACI(red, green, blue);
  // The nearest index is only taken if looking it up gives the same three bytes back; otherwise
  // the true colour is kept.
  if (KyCmEntityColor::lookUpRGB(index) ==
      ((std::uint32_t(red) << 16) | (std::uint32_t(green) << 8) | blue))
    return qorIndexColor(index);
  return qorTrueColor(red, green, blue);
}

std::array<KyCmEntityColor, 3> qorDeriveColorRow(KyCmEntityColor base, KyCmEntityColor fallback,
                                                 bool isAuxiliary)
{
  float h = 0.0f, s = 0.0f, v = 0.0f;
  qorColorToHsv(base, h, s, v);
  if (isAuxiliary) {
    s = 0.0f;
  } else {
    // Black has no hue to work with. An auxiliary row skips this: black there becomes a grey of
    // value 0.75, which is 191 in each channel.
    if (h == 0.0f && s == 0.0f && v == 0.0f)
      qorColorToHsv(fallback, h, s, v);
    // Raising a grey's saturation brings out its hue of 0, so white turns into the light red (255,
    // 127, 127).
    if (s < 0.5f)
      s = 0.5f;
  }
  if (v < 0.75f)
    v = 0.75f;
  const float pale = 0.35f;
  const float dark = 0.65f;
  // For cyan, hue 180, the row is (0, 255, 255), (165, 255, 255) and (0, 165, 165).
  return {qorHsvToColor(h, s, v), qorHsvToColor(h, s * pale, v), qorHsvToColor(h, s, v * dark)};
}
