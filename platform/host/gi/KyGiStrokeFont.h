// KyGiStrokeFont.h - the stroke font this host draws every text with, so a
// picture of a drawing is the same on every machine.
#pragma once
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "KyGePoint2d.h"

/// Strokes of a text whose capitals are 1 high, starting at the origin on the
/// base line; each character advances by 1. Lower case stands 2/3 as high,
/// descenders reach 1/3 below the base line; characters the font lacks draw
/// as a box.
std::vector<std::vector<KyGePoint2d>> kygiStrokeText(std::string_view text);
/// Takes one stroke: its points, for the length of the call.
using KyGiStrokeVisitor = std::function<void(const KyGePoint2d* points, std::size_t count)>;
/// The strokes of `kygiStrokeText`, one at a time, without keeping them.
void kygiForEachStroke(std::string_view text, const KyGiStrokeVisitor& visit);
/// The advance of the text: its character count (UTF-8 sequences count once).
double kygiStrokeTextWidth(std::string_view text);
/// The box every point of a glyph drawn at the origin lies in: a text's
/// points lie in it stretched to the right by the text's width less one.
struct KyGiStrokeBox {
  double minX, minY, maxX, maxY;
};
const KyGiStrokeBox& kygiStrokeGlyphBox();
