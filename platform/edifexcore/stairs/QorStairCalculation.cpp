// QorStairCalculation.cpp - the limits, the rule set's setters and its
// recalculation.
#include "QorStairCalculation.h"

#include <algorithm>
#include <cmath>

namespace {

// A height of exactly n maximum risers has n risers, not n + 1 for the last
// bit of rounding in the division.
constexpr double kStairCountSlack = 1e-9;
// Values on a limit pass: the limit is met, not broken.
constexpr double kStairLimitSlack = 1e-9;

// Infinity and NaN fail here as well as zero and negatives, so a value that passes can be divided
// by without a further check.
bool isStairPositive(double value)
{
  return std::isfinite(value) && value > 0.0;
}

bool isWithin(double value, double lower, double upper)
{
  // The slack grows with the larger bound but is never below 1e-9: for 550 to 720 it is 7.2e-7,
  // enough for rounding in sums of that size.
  const double slack = kStairLimitSlack * std::max({1.0, std::fabs(lower), std::fabs(upper)});
  return value >= lower - slack && value <= upper + slack;
}

bool isOrderedRange(double minimum, double optimum, double maximum)
{
  // Only the minimum is tested against zero; the ordering then makes the optimum and the maximum
  // positive too.
  return isStairPositive(minimum) && std::isfinite(optimum) && std::isfinite(maximum) &&
         minimum <= optimum && optimum <= maximum;
}

} // namespace

double QorStairLimits::optimumTreadFor(double riser) const
{
  // A tread factor of 0 takes the tread out of the rule, and the division below would have no
  // result.
  if (ruleOff || treadFactor <= 0.0)
    return optimumTread;
  // With the default limits a riser of 176.47 gives (635 - 352.94) / 1 = 282.06. A riser of 100
  // gives 435, which the clamp brings down to 350.
  const double tread = ((ruleLower + ruleUpper) / 2.0 - riserFactor * riser) / treadFactor;
  return std::clamp(tread, minimumTread, maximumTread);
}

bool QorStairLimits::isValid() const
{
  return isOrderedRange(minimumRiser, optimumRiser, maximumRiser) &&
         isOrderedRange(minimumTread, optimumTread, maximumTread) && std::isfinite(ruleLower) &&
         std::isfinite(ruleUpper) && ruleLower <= ruleUpper && std::isfinite(riserFactor) &&
         std::isfinite(treadFactor) && riserFactor >= 0.0 && treadFactor >= 0.0 &&
         maximumFlightRisers >= 1;
}

Kymo::ErrorStatus QorStairCalculationRules::setHeight(double height)
{
  if (!isStairPositive(height))
    return Kymo::eInvalidInput;
  mHeight = height;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStairCalculationRules::setHeightOffsets(double offsetA, double offsetB)
{
  if (!std::isfinite(offsetA) || !std::isfinite(offsetB))
    return Kymo::eInvalidInput;
  mOffsetA = offsetA;
  mOffsetB = offsetB;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStairCalculationRules::setRiserCount(int count)
{
  if (count < 1 || count > kMaximumRiserCount)
    return Kymo::eInvalidInput;
  mRiserCount = count;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStairCalculationRules::setRiserHeight(double height)
{
  if (!isStairPositive(height))
    return Kymo::eInvalidInput;
  mRiserHeight = height;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStairCalculationRules::setRunLength(double length)
{
  // Zero is allowed, unlike for the other lengths: a stair of one riser has no treads and so no
  // run.
  if (!std::isfinite(length) || length < 0.0)
    return Kymo::eInvalidInput;
  mRunLength = length;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStairCalculationRules::setTread(double tread)
{
  if (!isStairPositive(tread))
    return Kymo::eInvalidInput;
  mTread = tread;
  return Kymo::eOk;
}

bool QorStairCalculationRules::validateCalculationFlags(std::int32_t flags)
{
  constexpr std::int32_t kKnown =
      kBase | kStraightLengthInput | kRiserCountInput | kRiserHeightInput | kTreadInput;
  if ((flags & ~kKnown) != 0)
    return false;
  const bool countOrRiser = (flags & (kRiserCountInput | kRiserHeightInput)) != 0;
  if ((flags & kRiserCountInput) != 0 && (flags & kRiserHeightInput) != 0)
    return false;
  // Length and tread together already fix the count, so a count or riser beside them would
  // determine the stair twice.
  const bool lengthAndTread = (flags & kStraightLengthInput) != 0 && (flags & kTreadInput) != 0;
  return !(lengthAndTread && countOrRiser);
}

Kymo::ErrorStatus QorStairCalculationRules::setCalculationFlags(std::int32_t flags)
{
  if (!validateCalculationFlags(flags))
    return Kymo::eInvalidInput;
  mFlags = flags;
  return Kymo::eOk;
}

bool QorStairCalculationRules::countAndRiser(const QorStairLimits& limits, std::int32_t flags,
                                             int& count, double& riser) const
{
  // The offsets are only checked for being finite, so they can bring a positive height down to
  // nothing left to climb.
  const double climbed = climbedHeight();
  if (!isStairPositive(climbed))
    return false;
  double wanted = 0.0;
  if ((flags & kRiserCountInput) != 0) {
    wanted = mRiserCount;
  } else if ((flags & kRiserHeightInput) != 0) {
    // A riser input is an upper bound, not the final value: 170 on a climb of 3000 gives 17.65, so
    // 18 risers, and the riser becomes 166.67 below.
    wanted = std::ceil(climbed / mRiserHeight - kStairCountSlack);
  } else if ((flags & kStraightLengthInput) != 0 && (flags & kTreadInput) != 0) {
    // The run holds one tread fewer than there are risers: 4480 / 280 = 16 treads, hence 17
    // risers.
    wanted = std::round(mRunLength / mTread) + 1.0;
  } else {
    wanted = std::ceil(climbed / limits.maximumRiser - kStairCountSlack);
  }
  // Tested while still a double, since converting an out-of-range value to int is undefined; the
  // negated form also refuses NaN.
  if (!(wanted >= 1.0 && wanted <= kMaximumRiserCount))
    return false;
  count = static_cast<int>(wanted);
  riser = climbed / count;
  return true;
}

Kymo::ErrorStatus QorStairCalculationRules::recalculate(const QorStairLimits& limits,
                                                        std::int32_t flags, std::int32_t* limitBits)
{
  if (!validateCalculationFlags(flags) || !limits.isValid())
    return Kymo::eInvalidInput;
  // All work goes into a copy, which replaces the rules only after the last check, so each refusal
  // leaves them as they were.
  QorStairCalculationRules result = *this;
  if (!countAndRiser(limits, flags, result.mRiserCount, result.mRiserHeight))
    return Kymo::eInvalidInput;
  const int treads = result.treadCount();
  const bool lengthInput = (flags & kStraightLengthInput) != 0;
  // A length input sets the tread, except on a stair of one riser, where there is nothing to
  // divide by and the rule's optimum is used.
  if ((flags & kTreadInput) == 0)
    result.mTread = lengthInput && treads > 0 ? mRunLength / treads
                                              : limits.optimumTreadFor(result.mRiserHeight);
  if (!lengthInput)
    result.mRunLength = treads * result.mTread;
  result.mFlags = flags;
  // Catches what the inputs lead to together, such as a length input of 0 over 16 treads, which
  // gives a tread of 0.
  if (!result.isValid())
    return Kymo::eInvalidInput;
  const std::int32_t bits = result.checkLimits(limits);
  // Written before the limits can refuse the result, so the caller learns which ones broke. The
  // earlier eInvalidInput returns leave it untouched.
  if (limitBits)
    *limitBits = bits;
  if (bits != 0 && !limits.relaxed)
    return Kymo::eOutOfRange;
  *this = result;
  return Kymo::eOk;
}

std::int32_t QorStairCalculationRules::checkLimits(const QorStairLimits& limits) const
{
  std::int32_t bits = 0;
  if (!isWithin(mRiserHeight, limits.minimumRiser, limits.maximumRiser))
    bits |= kRiserRange;
  if (!isWithin(mTread, limits.minimumTread, limits.maximumTread))
    bits |= kTreadRange;
  // The default stair gives 2 × 176.47 + 280 = 632.94, inside 550 to 720.
  const double rule = limits.riserFactor * mRiserHeight + limits.treadFactor * mTread;
  if (!limits.ruleOff && !isWithin(rule, limits.ruleLower, limits.ruleUpper))
    bits |= kStairRule;
  return bits;
}

bool QorStairCalculationRules::isValid() const
{
  return isStairPositive(mHeight) && std::isfinite(mOffsetA) && std::isfinite(mOffsetB) &&
         mRiserCount >= 1 && mRiserCount <= kMaximumRiserCount && isStairPositive(mRiserHeight) &&
         std::isfinite(mRunLength) && mRunLength >= 0.0 && isStairPositive(mTread) &&
         validateCalculationFlags(mFlags);
}
