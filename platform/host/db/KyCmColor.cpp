// KyCmColor.cpp - the colour palette and colour values.
#include "KyCmColor.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// The first ten palette entries are named colours; 250..255 are greys; the rest
// run through 24 hues at five values and two saturations each.
std::array<std::uint32_t, 256> makePalette()
{
  std::array<std::uint32_t, 256> palette{};
  const std::uint32_t named[10] = {0xFFFFFF, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                   0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
  std::copy(std::begin(named), std::end(named), palette.begin());
  const double values[5] = {1.0, 0.65, 0.5, 0.3, 0.15};
  for (int i = 10; i < 250; ++i) {
    // The integer division comes first, so ten entries in a row share a hue: 10 to 19 give 0
    // degrees, 20 to 29 give 15, and 240 to 249 give 345.
    const double hue = ((i - 10) / 10) * 15.0;
    // Entries pair up within a hue: the last digit halved picks the value, and an odd digit halves
    // the saturation. Entry 21 has hue 15, value 1.0 and saturation 0.5, which works out as
    // 0xFF9F80.
    const int shade = (i % 10) / 2;
    const double saturation = (i % 2) ? 0.5 : 1.0;
    const double v = values[shade];
    const double c = v * saturation;
    const double h = hue / 60.0;
    const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    // The hue stays below 360, so the sector runs from 0 to 5 and the default case is sector 5.
    switch (static_cast<int>(h) % 6) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
    }
    const double m = v - c;
    auto byte = [m](double channel) { return std::uint32_t(std::lround((channel + m) * 255)); };
    palette[i] = byte(r) << 16 | byte(g) << 8 | byte(b);
  }
  const std::uint32_t greys[6] = {0x333333, 0x505050, 0x696969, 0x828282, 0xBEBEBE, 0xFFFFFF};
  std::copy(std::begin(greys), std::end(greys), palette.begin() + 250);
  return palette;
}

const std::array<std::uint32_t, 256>& palette()
{
  // Built on the first call and shared from then on; the language makes this initialization happen
  // once even with several threads.
  static const auto table = makePalette();
  return table;
}

constexpr std::uint32_t packed(KyCm::ColorMethod method, std::uint32_t low)
{
  return std::uint32_t(method) << 24 | (low & 0xFFFFFF);
}
} // namespace

std::uint32_t KyCmEntityColor::lookUpRGB(std::uint16_t colorIndex)
{
  // Index 256 (by layer) and anything above it has no entry, so it takes the white of entry 7.
  return colorIndex < 256 ? palette()[colorIndex] : palette()[7];
}

std::uint16_t KyCmEntityColor::lookUpACI(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
  std::uint16_t best = 1;
  long bestDistance = -1;
  // Entry 0 is skipped because index 0 means by block. The strict comparison keeps the lowest
  // index on a tie: pure red answers 1, not the equal entry 10, and white answers 7, not 255.
  for (std::uint16_t i = 1; i < 256; ++i) {
    const std::uint32_t rgb = palette()[i];
    const long dr = long(rgb >> 16 & 0xFF) - red;
    const long dg = long(rgb >> 8 & 0xFF) - green;
    const long db = long(rgb & 0xFF) - blue;
    const long distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance)
      best = i, bestDistance = distance;
  }
  return best;
}

std::uint16_t KyCmColor::colorIndex() const
{
  switch (colorMethod()) {
  case KyCm::kByLayer:
    return KyCm::kIndexByLayer;
  case KyCm::kByBlock:
    return KyCm::kIndexByBlock;
  case KyCm::kByACI:
    return mColor.value() & 0xFFFF;
  case KyCm::kByColor:
    // This can't loop back: for a true colour red(), green() and blue() read the stored value and
    // don't ask for the index.
    return KyCmEntityColor::lookUpACI(red(), green(), blue());
  case KyCm::kForeground:
    return 7;
  default:
    // A method without an index of its own, kNone included, answers as by layer.
    return KyCm::kIndexByLayer;
  }
}

Kymo::ErrorStatus KyCmColor::setColorIndex(std::uint16_t index)
{
  if (index > KyCm::kIndexByLayer)
    return Kymo::eOutOfRange;
  if (index == KyCm::kIndexByLayer)
    mColor = KyCmEntityColor(packed(KyCm::kByLayer, 0));
  else if (index == KyCm::kIndexByBlock)
    mColor = KyCmEntityColor(packed(KyCm::kByBlock, 0));
  else
    mColor = KyCmEntityColor(packed(KyCm::kByACI, index));
  return Kymo::eOk;
}

Kymo::ErrorStatus KyCmColor::setRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
  mColor = KyCmEntityColor(packed(KyCm::kByColor, std::uint32_t(red) << 16 | green << 8 | blue));
  return Kymo::eOk;
}

Kymo::ErrorStatus KyCmColor::setColorMethod(KyCm::ColorMethod method)
{
  switch (method) {
  case KyCm::kByLayer:
  case KyCm::kByBlock:
  case KyCm::kNone:
  case KyCm::kForeground:
    mColor = KyCmEntityColor(packed(method, 0));
    return Kymo::eOk;
  case KyCm::kByACI:
    // Index 0 and 256 both leave no remainder, so a by-block or by-layer colour becomes index 7,
    // while a true colour takes its nearest entry.
    return setColorIndex(colorIndex() % 256 ? colorIndex() : 7);
  case KyCm::kByColor:
    // The three channels are read before setRGB replaces the colour. By layer and by block have no
    // RGB of their own and turn into white.
    return setRGB(red(), green(), blue());
  }
  // Reached by a number cast to the enum that names no method; the colour is unchanged.
  return Kymo::eInvalidInput;
}

std::uint8_t KyCmColor::red() const
{
  const std::uint32_t rgb = isByColor() ? mColor.value() : KyCmEntityColor::lookUpRGB(colorIndex());
  return rgb >> 16 & 0xFF;
}
std::uint8_t KyCmColor::green() const
{
  const std::uint32_t rgb = isByColor() ? mColor.value() : KyCmEntityColor::lookUpRGB(colorIndex());
  return rgb >> 8 & 0xFF;
}
std::uint8_t KyCmColor::blue() const
{
  const std::uint32_t rgb = isByColor() ? mColor.value() : KyCmEntityColor::lookUpRGB(colorIndex());
  return rgb & 0xFF;
}

Kymo::ErrorStatus KyCmColor::setEntityColor(KyCmEntityColor color)
{
  switch (color.colorMethod()) {
  case KyCm::kByACI: {
    // All 24 low bits are tested, so 0x000101 is refused rather than cut to 1. Indexes 0 and 256
    // are refused too, as by block and by layer have methods of their own.
    const std::uint32_t index = color.value() & 0xFFFFFF;
    if (index == 0 || index > 255)
      return Kymo::eInvalidInput;
    break;
  }
  case KyCm::kByLayer:
  case KyCm::kByBlock:
  case KyCm::kByColor:
  case KyCm::kForeground:
  case KyCm::kNone:
    break;
  default:
    return Kymo::eInvalidInput;
  }
  mColor = color;
  return Kymo::eOk;
}

namespace KyDb {
bool isValidLineWeight(int weight)
{
  static constexpr int kWeights[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                     53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  if (weight == kLnWtByLayer || weight == kLnWtByBlock || weight == kLnWtByLwDefault)
    return true;
  return std::find(std::begin(kWeights), std::end(kWeights), weight) != std::end(kWeights);
}
} // namespace KyDb
