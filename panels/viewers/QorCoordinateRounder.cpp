// QorCoordinateRounder.cpp - rounding to significant digits over a span.
#include "QorCoordinateRounder.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kNothingToRound = 1e-10;
}

QorCoordinateRounder::QorCoordinateRounder(double digits, double low, double high) : mDigits(digits)
{
  const double largest = std::max(std::abs(low), std::abs(high));
  if (largest <= kNothingToRound)
    return;
  const double e = std::floor(digits - std::log10(largest));
  mFactor = std::pow(10.0, std::abs(e));
  if (e < 0)
    mFactor = 1.0 / mFactor;
}

double QorCoordinateRounder::round(double value) const
{
  if (mFactor == -1.0)
    return value;
  return std::copysign(std::floor(std::abs(value) * mFactor + 0.5) / mFactor, value);
}
