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

class KyGeCurve3d;

/// One shape: its number and definition bytes (its name is not kept).
struct QorShxCharacterData {
  std::uint16_t code = 0;
  std::vector<std::uint8_t> bytes;
};

/// A shape font. Files come from outside: every read is bounds-checked and a
/// damaged file is refused whole; interpreting a damaged shape stops at its end.
class QorShxFontData {
public:
  /// Loads the named font from the font search path, or "txt.shx" when it is
  /// missing or damaged; test `isValid` afterwards.
  explicit QorShxFontData(std::string_view fontName);
  /// An empty font, for reading bytes.
  QorShxFontData() = default;

  bool isValid() const { return mIsValid; }
  bool usedFallback() const { return mUsedFallback; }
  const std::string& fontName() const { return mFontName; }
  const std::map<std::uint16_t, QorShxCharacterData>& characters() const { return mCharacters; }

  /// Reads a font file's bytes; false (and no font) when they are damaged.
  bool read(std::span<const std::uint8_t> bytes);

  /// Appends the curves of `text` (lines and arcs in the plane z = 0) drawn from
  /// the origin at `scale`; characters without a shape draw nothing. Text
  /// bytes are shape numbers (0-255).
  void drawText(std::string_view text, std::vector<std::unique_ptr<KyGeCurve3d>>& curves,
                bool vertical, double scale) const;

private:
  bool readFile(const std::string& path);

  std::string mFontName;
  std::vector<std::uint8_t> mFontInfo;
  std::map<std::uint16_t, QorShxCharacterData> mCharacters;
  bool mIsValid = false;
  bool mUsedFallback = false;
};
