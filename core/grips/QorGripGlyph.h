// QorGripGlyph.h - the small shape a grip draws at its point, its thirteen
// outlines and the colour rows derived by hue, saturation and value.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "KyCmColor.h"
#include "KyGePoint3d.h"
#include "QorDrawShape.h"

class QorGrip;
class QorStreamKymo;

/// A grip's glyph; outlines are shared by kind, never owned by a glyph.
class QorGripGlyph : public QorDrawShape {
public:
  KYRX_DECLARE_MEMBERS(QorGripGlyph)
  static constexpr int kNoOutline = 13;
  /// The grip may be null (the colour then never follows the settings).
  QorGripGlyph(QorGrip* grip = nullptr, int kind = 0);

  /// The outline as one closed point array; nothing without an outline.
  void drawShape(QorStreamKymo* stream) override;
  /// Filled in the hover (1), hot (2, 3) or own colour, the own one outlined
  /// in colour 251; only on a stream drawing to the host.
  virtual void drawForType(QorStreamKymo* stream, int drawType);
  /// The manager's colour of the kind and entry, for a glyph with a grip.
  void setColorFromSettings(int colorKind, int entry);

  double scale() const { return mScale; }
  void setScale(double scale) { mScale = scale; }
  KyCmEntityColor color() const { return mColor; }
  void setColor(KyCmEntityColor color) { mColor = color; }
  int kind() const { return mKind; }
  const std::vector<KyGePoint3d>* outline() const { return mOutline; }

  /// The outline of a kind, built on first use; kinds past 12 are empty.
  static const std::vector<KyGePoint3d>& outlineOf(int kind);
  /// Drops every outline (the library unloads).
  static void clearOutlines();
  static void setDefaultColor(KyCmEntityColor color);
  static KyCmEntityColor defaultColor();

private:
  double mScale = 1.0;
  QorGrip* mGrip;
  KyCmEntityColor mColor;
  int mKind;
  const std::vector<KyGePoint3d>* mOutline = nullptr;
};

/// Registered for the host; nothing makes one.
class QorGripGlyphKymo : public QorGripGlyph {
public:
  KYRX_DECLARE_MEMBERS(QorGripGlyphKymo)
};

/// Hue in degrees [0, 360), saturation and value in [0, 1], in single precision.
void qorColorToHsv(KyCmEntityColor color, float& hue, float& saturation, float& value);
/// Channels truncated, not rounded; an index colour when the nearest index is exactly the colour.
KyCmEntityColor qorHsvToColor(float hue, float saturation, float value);
/// Full, pale and dark colours of a base; an auxiliary row is grey, the
/// others take the fallback's hue for black and at least half saturation.
std::array<KyCmEntityColor, 3> qorDeriveColorRow(KyCmEntityColor base, KyCmEntityColor fallback,
                                                 bool isAuxiliary);
/// A colour of a known method: an index 1..255 or a true colour.
bool qorIsValidGripColor(std::uint32_t value);
KyCmEntityColor qorIndexColor(std::uint16_t index);
KyCmEntityColor qorTrueColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
