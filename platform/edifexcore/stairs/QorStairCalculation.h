// QorStairCalculation.h - how many risers a stair has, how high they are and
// how deep its treads: the limits its style sets and the rule set each stair
// keeps.
#pragma once
#include <cstdint>

#include "KyErrorStatus.h"
#include "QorEdifexCore.h"

/// The design rules of a stair style as the calculation reads them: the
/// riser range (first), the tread range (second), each with an optimum, and
/// the stair rule riserFactor × riser + treadFactor × tread between two
/// bounds, unless the rule is off.
struct QOR_EDIFEX_API QorStairLimits {
  double minimumRiser = 100.0;
  double optimumRiser = 175.0;
  double maximumRiser = 180.0;
  double minimumTread = 250.0;
  double optimumTread = 280.0;
  double maximumTread = 350.0;
  double ruleLower = 550.0;
  double ruleUpper = 720.0;
  double riserFactor = 2.0;
  double treadFactor = 1.0;
  bool ruleOff = false;
  /// The most risers one flight climbs before a landing. A longer flight
  /// is built all the same, but lies beyond the limits.
  int maximumFlightRisers = 18;
  /// A drawing with relaxed limits calculates and answers the limit bits,
  /// but keeps a result outside them.
  bool relaxed = false;

  /// The least a stair can climb: one riser of the smallest height.
  double minimumHeight() const { return minimumRiser; }
  /// The tread that the rule asks for at a riser: the middle of its bounds,
  /// or the tread range's optimum with the rule off; kept within the range.
  double optimumTreadFor(double riser) const;
  /// Ranges in order (minimum ≤ optimum ≤ maximum, all above 0), finite
  /// bounds in order and factors not negative.
  bool isValid() const;
  bool operator==(const QorStairLimits&) const = default;
};

/// The rule set of one stair: the height it climbs and the values that
/// follow from it. The flag word says which values are inputs.
class QOR_EDIFEX_API QorStairCalculationRules {
public:
  enum Flag : std::int32_t {
    kBase = 1,
    kStraightLengthInput = 4,
    kRiserCountInput = 8,
    kRiserHeightInput = 16,
    kTreadInput = 32,
  };
  /// What the limit check answers, bit by bit.
  enum LimitBit : std::int32_t { kRiserRange = 1, kTreadRange = 2, kStairRule = 4 };
  /// More risers than any flight of stairs has: a count past it is refused.
  static constexpr int kMaximumRiserCount = 1000000;

  double height() const { return mHeight; }
  /// Refuses a height that is not finite or not above 0.
  Kymo::ErrorStatus setHeight(double height);
  double heightOffsetA() const { return mOffsetA; }
  double heightOffsetB() const { return mOffsetB; }
  /// Offset A lowers the stair's foot below its base, offset B its head
  /// below the height: the stair climbs height + A - B. Refuses offsets
  /// that are not finite.
  Kymo::ErrorStatus setHeightOffsets(double offsetA, double offsetB);
  /// The height the risers share.
  double climbedHeight() const { return mHeight + mOffsetA - mOffsetB; }
  int riserCount() const { return mRiserCount; }
  /// Refuses a count below 1 or past kMaximumRiserCount.
  Kymo::ErrorStatus setRiserCount(int count);
  double riserHeight() const { return mRiserHeight; }
  Kymo::ErrorStatus setRiserHeight(double height);
  /// One tread fewer than risers: the top riser lands on the floor above.
  int treadCount() const { return mRiserCount > 0 ? mRiserCount - 1 : 0; }
  double runLength() const { return mRunLength; }
  Kymo::ErrorStatus setRunLength(double length);
  double tread() const { return mTread; }
  /// Refuses a tread at or below 0: no stair has one.
  Kymo::ErrorStatus setTread(double tread);
  std::int32_t calculationFlags() const { return mFlags; }
  /// Refuses a word that validateCalculationFlags refuses.
  Kymo::ErrorStatus setCalculationFlags(std::int32_t flags);
  /// Whether a flag word can be calculated: only the bits above, riser count
  /// and riser height not both inputs (each gives the other), and length and
  /// tread together (which give the count) beside neither of them.
  static bool validateCalculationFlags(std::int32_t flags);

  /// Calculates the values that are not inputs of `flags`. Without inputs
  /// the count is ceil(climbed / maximum riser) and the riser climbed / count;
  /// the tread comes from the rule's optimum. A result outside the limits is
  /// refused (eOutOfRange) unless the limits are relaxed; `limitBits` gets
  /// the limit check of the result either way. A refusal changes nothing.
  Kymo::ErrorStatus recalculate(const QorStairLimits& limits, std::int32_t flags,
                                std::int32_t* limitBits = nullptr);
  /// The LimitBit bits that the current values break.
  std::int32_t checkLimits(const QorStairLimits& limits) const;

  bool isValid() const;
  bool operator==(const QorStairCalculationRules&) const = default;
  template <class F> void fields(F& f)
  {
    f.real(40, mHeight);
    f.real(41, mOffsetA);
    f.real(42, mOffsetB);
    f.integer(90, mRiserCount);
    f.real(43, mRiserHeight);
    f.real(44, mRunLength);
    f.real(45, mTread);
    f.integer(91, mFlags);
  }

private:
  /// The count and riser of the flags' inputs, or none when they can't be had.
  bool countAndRiser(const QorStairLimits& limits, std::int32_t flags, int& count,
                     double& riser) const;

  double mHeight = 3000.0;
  double mOffsetA = 0.0;
  double mOffsetB = 0.0;
  int mRiserCount = 17;
  double mRiserHeight = 3000.0 / 17.0;
  double mRunLength = 16 * 280.0;
  double mTread = 280.0;
  std::int32_t mFlags = kBase;
};
