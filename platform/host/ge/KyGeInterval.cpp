// KyGeInterval.cpp - parameter ranges.
#include "KyGeInterval.h"

#include "KyGeUnbounded.h"

#include <algorithm>
#include <cmath>

// Keeps a parameter range as two ordered bounds, with infinities for open sides, so that
// comparisons, min and max need no special case for them. Both set() and the two-bound constructor
// sort their arguments, and the single-bound setters go through set().
KyGeInterval::KyGeInterval(double tol) : mLower(-kInf), mUpper(kInf), mTol(tol) {}

KyGeInterval::KyGeInterval(double lower, double upper, double tol)
    : mLower(std::min(lower, upper)), mUpper(std::max(lower, upper)), mTol(tol)
{
}

void KyGeInterval::getBounds(double& lower, double& upper) const
{
  lower = mLower;
  upper = mUpper;
}

bool KyGeInterval::isBoundedBelow() const
{
  return std::isfinite(mLower);
}

bool KyGeInterval::isBoundedAbove() const
{
  return std::isfinite(mUpper);
}

void KyGeInterval::set(double lower, double upper)
{
  mLower = std::min(lower, upper);
  mUpper = std::max(lower, upper);
}

void KyGeInterval::set()
{
  mLower = -kInf;
  mUpper = kInf;
}

// A bound beyond the other one swaps roles with it: setLower(5) on [0, 3] gives [3, 5].
void KyGeInterval::setLower(double lower)
{
  set(lower, mUpper);
}

void KyGeInterval::setUpper(double upper)
{
  set(mLower, upper);
}

bool KyGeInterval::contains(double value) const
{
  return value >= mLower - mTol && value <= mUpper + mTol;
}

bool KyGeInterval::isEqualTo(const KyGeInterval& other) const
{
  // The exact test must come first: two equal infinities differ by NaN, which fails the tolerance
  // test.
  const auto same = [this](double a, double b) { return a == b || std::abs(a - b) <= mTol; };
  return same(mLower, other.mLower) && same(mUpper, other.mUpper);
}

bool KyGeInterval::intersectWith(const KyGeInterval& other, KyGeInterval& result) const
{
  const double lower = std::max(mLower, other.mLower);
  const double upper = std::min(mUpper, other.mUpper);
  if (lower > upper + mTol)
    return false;
  // Ranges that miss by no more than mTol give a zero-length result at the higher lower bound:
  // with tolerance 0.1, [0, 1] and [1.05, 2] give [1.05, 1.05].
  result = KyGeInterval(lower, std::max(lower, upper), mTol);
  return true;
}
