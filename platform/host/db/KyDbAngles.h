// KyDbAngles.h - private to the db library: the full turn, and angles brought
// into it, as the curve entities file and compare them.
#pragma once
#include <cmath>
#include <numbers>

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// The same direction as `angle`, in [0, 2 pi).
inline double normalizedAngle(double angle)
{
  angle = std::fmod(angle, kTwoPi);
  return angle < 0 ? angle + kTwoPi : angle;
}
