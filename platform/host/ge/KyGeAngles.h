// KyGeAngles.h - the full turn and the sweep of an arc within it. Private to the
// geometry library: the circular and elliptical arcs keep their ends alike.
#pragma once
#include <cmath>
#include <numbers>

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// An end angle at least the start angle and at most a turn beyond it.
inline double normalizedEnd(double start, double end)
{
  double sweep = std::fmod(end - start, kTwoPi);
  if (sweep < 0.0)
    sweep += kTwoPi;
  // A given sweep of a whole number of turns other than zero means the full circle.
  if (sweep == 0.0 && end != start)
    sweep = kTwoPi;
  return start + sweep;
}
