// KyGiShapeFont.h - compiled shape files (fonts and shape libraries): reads
// one and turns its shapes into plane lines and arcs, for text and shapes alike.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class KyGeCurve3d;

/// One shape: its number, name and definition bytes.
struct KyGiShape {
  std::uint16_t code = 0;
  std::string name;
  std::vector<std::uint8_t> bytes;
};

/// A compiled shape file. Files come from outside: every read is
/// bounds-checked and a damaged file is refused whole; interpreting a damaged
/// shape stops at its end.
class KyGiShapeFont {
public:
  enum class ReadStatus { eOk, eNotAShapeFile, eDamaged };
  /// What drawing a damaged shape met; the drawing goes on without the step.
  enum class DrawProblem { ePushOnFullStack, ePopOfEmptyStack };
  /// Hears each problem with the number of the shape being drawn.
  using ProblemSink = std::function<void(DrawProblem, std::uint16_t)>;
  using Curves = std::vector<std::unique_ptr<KyGeCurve3d>>;

  /// The path of the compiled shape file of that bare name in the support
  /// folders; empty when not found or when the name is a path (names come
  /// from drawings and never reach files outside the search folders).
  static std::string findFile(std::string_view name);

  /// Reads the file (at most 64 MB); no font on failure.
  ReadStatus readFile(const std::string& path);
  /// Reads a file's bytes; no font on failure.
  ReadStatus read(std::span<const std::uint8_t> bytes);

  bool isValid() const { return mIsValid; }
  /// The name stored in the file's header.
  const std::string& fontName() const { return mFontName; }
  const std::map<std::uint16_t, KyGiShape>& shapes() const { return mShapes; }
  /// The shape of that name (names compare without case); null when none.
  const KyGiShape* shapeNamed(std::string_view name) const;
  /// The height of a character above its base line in shape units (the
  /// header's first information byte); 0 for a shape library without one.
  int above() const { return mFontInfo.empty() ? 0 : mFontInfo[0]; }

  /// Appends the curves of the shapes (lines and arcs in the plane z = 0)
  /// drawn one after the other from the origin at `scale`; numbers without a
  /// shape draw nothing.
  void drawShapes(std::span<const std::uint16_t> codes, Curves& curves, bool vertical, double scale,
                  const ProblemSink& problems = {}) const;
  /// The same for text: each byte is a shape number (0-255).
  void drawText(std::string_view text, Curves& curves, bool vertical, double scale,
                const ProblemSink& problems = {}) const;

private:
  void clear();

  std::string mFontName;
  std::vector<std::uint8_t> mFontInfo;
  std::map<std::uint16_t, KyGiShape> mShapes;
  bool mIsValid = false;
};

/// The shape file at the path, read once and kept while the file keeps its
/// size and time; null when it can't be read.
std::shared_ptr<const KyGiShapeFont> kygiShapeFileAt(const std::string& path);
