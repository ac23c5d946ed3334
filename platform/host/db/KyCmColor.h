// KyCmColor.h - entity colours (by layer, by block, index, true colour),
// lineweights and plot-style types.
#pragma once
#include <cstdint>

#include "KyErrorStatus.h"

namespace KyCm {
/// How a colour is given; the numbers are stored.
enum ColorMethod : std::uint8_t {
  kByLayer = 0xC0,
  kByBlock = 0xC1,
  kByColor = 0xC2, ///< true colour (194)
  kByACI = 0xC3,   ///< colour index
  kForeground = 0xC5,
  kNone = 0xC8, ///< 200
};
constexpr std::uint16_t kIndexByBlock = 0;
constexpr std::uint16_t kIndexByLayer = 256;
} // namespace KyCm

/// A 32-bit entity colour: method in the high byte, then RGB or the index.
class KyCmEntityColor {
public:
  constexpr KyCmEntityColor() = default;
  constexpr explicit KyCmEntityColor(std::uint32_t value) : mValue(value) {}
  constexpr std::uint32_t value() const { return mValue; }
  constexpr bool operator==(const KyCmEntityColor&) const = default;
  KyCm::ColorMethod colorMethod() const { return KyCm::ColorMethod(mValue >> 24); }
  /// RGB of an index colour from the 256-entry palette (index 0 and 256 give white).
  static std::uint32_t lookUpRGB(std::uint16_t colorIndex);
  /// The palette index (1..255) nearest to the colour.
  static std::uint16_t lookUpACI(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

private:
  std::uint32_t mValue = std::uint32_t(KyCm::kByLayer) << 24;
};

/// An entity or layer colour. Default: by layer.
class KyCmColor {
public:
  KyCm::ColorMethod colorMethod() const { return mColor.colorMethod(); }
  /// Index 0 by block, 256 by layer, 1..255 palette; true colours answer their nearest index.
  std::uint16_t colorIndex() const;
  /// Accepts 0..256; other values give eOutOfRange and change nothing.
  Kymo::ErrorStatus setColorIndex(std::uint16_t index);
  Kymo::ErrorStatus setRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  Kymo::ErrorStatus setColorMethod(KyCm::ColorMethod method);
  std::uint8_t red() const;
  std::uint8_t green() const;
  std::uint8_t blue() const;
  bool isByLayer() const { return colorMethod() == KyCm::kByLayer; }
  bool isByBlock() const { return colorMethod() == KyCm::kByBlock; }
  bool isByColor() const { return colorMethod() == KyCm::kByColor; }
  bool isByACI() const { return colorMethod() == KyCm::kByACI; }
  bool isNone() const { return colorMethod() == KyCm::kNone; }
  KyCmEntityColor entityColor() const { return mColor; }
  /// Restores a filed colour; refuses (eInvalidInput) a value of no known method.
  Kymo::ErrorStatus setEntityColor(KyCmEntityColor color);
  bool operator==(const KyCmColor& other) const { return mColor.value() == other.mColor.value(); }

private:
  KyCmEntityColor mColor;
};

namespace KyDb {
/// Lineweights in hundredths of a millimetre, plus three special values.
enum LineWeight : std::int16_t {
  kLnWt000 = 0,
  kLnWtByLayer = -1,
  kLnWtByBlock = -2,
  kLnWtByLwDefault = -3,
};
/// True for the special values and the standard weights (0, 5, 9, 13, ... 211).
bool isValidLineWeight(int weight);

/// Plot-style name types.
enum PlotStyleNameType : std::uint8_t {
  kPlotStyleNameByLayer = 0,
  kPlotStyleNameByBlock = 1,
  kPlotStyleNameIsDictDefault = 2,
  kPlotStyleNameById = 3,
};
} // namespace KyDb
