// KyGiStrokeFont.h - the stroke font this host draws every text with, so a
// picture of a drawing is the same on every machine.
#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "KyGePoint2d.h"

/// Strokes of a text whose capitals are 1 high, starting at the origin on the
/// base line; each character advances by 1. Lower case stands 2/3 as high,
/// descenders reach 1/3 below the base line; characters the font lacks draw
/// as a box.
std::vector<std::vector<KyGePoint2d>> kygiStrokeText(std::string_view text);
/// What a byte that starts no UTF-8 character, or a cut sequence, reads as.
constexpr char32_t kKyGiNoCharacter = 0xFFFD;
/// The character of the UTF-8 text at `at`, which moves past it; a byte
/// that starts no character reads as kKyGiNoCharacter and moves one on.
char32_t kygiNextCharacter(std::string_view text, std::size_t& at);
/// A stroke of a glyph drawn at the origin.
struct KyGiGlyphStroke {
  const KyGePoint2d* points;
  std::size_t count;
};
/// The most points a stroke has.
constexpr std::size_t kKyGiMostStrokePoints = 32;
/// The strokes of the character's glyph drawn at the origin: ASCII and the
/// Latin-1 and Latin Extended-A letters; a box for others.
std::span<const KyGiGlyphStroke> kygiGlyphStrokes(char32_t c);
/// Calls `visit(points, count)` with each stroke of `kygiStrokeText`, one at
/// a time, without keeping them: the points are the visit's for its call.
template <class Visit> void kygiForEachStroke(std::string_view text, Visit&& visit)
{
  std::array<KyGePoint2d, kKyGiMostStrokePoints> placed;
  double origin = 0.0;
  for (std::size_t at = 0; at < text.size();) {
    for (const KyGiGlyphStroke& stroke : kygiGlyphStrokes(kygiNextCharacter(text, at))) {
      for (std::size_t i = 0; i < stroke.count; ++i)
        placed[i] = {origin + stroke.points[i].x, stroke.points[i].y};
      visit(placed.data(), stroke.count);
    }
    origin += 1.0;
  }
}
/// The advance of the text: its character count (a UTF-8 sequence counts once).
double kygiStrokeTextWidth(std::string_view text);
/// The box every point of a glyph drawn at the origin lies in: a text's
/// points lie in it stretched to the right by the text's width less one.
struct KyGiStrokeBox {
  double minX, minY, maxX, maxY;
};
const KyGiStrokeBox& kygiStrokeGlyphBox();
