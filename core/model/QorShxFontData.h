// QorShxFontData.h - compiled shape fonts: loads one and turns text into the
// plane lines and arcs of its shapes, so text in such a font draws as geometry.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "KyGiShapeFont.h"

class KyGeCurve3d;

/// One shape: its number and definition bytes (and its name, for shapes).
using QorShxCharacterData = KyGiShape;

/// A shape font, read and interpreted by the host's shape-file reader; this
/// adds the fallback font and the diagnostics messages.
class QorShxFontData {
public:
  /// Loads the named font from the font search path, or "txt.shx" when it is
  /// missing or damaged; test `isValid` afterwards.
  explicit QorShxFontData(std::string_view fontName);
  /// An empty font, for reading bytes.
  QorShxFontData() = default;

  bool isValid() const { return mFont.isValid(); }
  bool usedFallback() const { return mUsedFallback; }
  const std::string& fontName() const { return mFont.fontName(); }
  const std::map<std::uint16_t, QorShxCharacterData>& characters() const { return mFont.shapes(); }

  /// Reads a font file's bytes; false (and no font) when they are damaged.
  bool read(std::span<const std::uint8_t> bytes);

  /// Appends the curves of `text` (lines and arcs in the plane z = 0) drawn from
  /// the origin at `scale`; characters without a shape draw nothing. Text
  /// bytes are shape numbers (0-255).
  void drawText(std::string_view text, std::vector<std::unique_ptr<KyGeCurve3d>>& curves,
                bool vertical, double scale) const;

private:
  bool readFile(const std::string& path);

  KyGiShapeFont mFont;
  bool mUsedFallback = false;
};
