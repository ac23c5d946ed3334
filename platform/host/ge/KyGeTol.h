// KyGeTol.h - the pair of tolerances every geometric comparison takes.
#pragma once

/// Equal-point tolerance (a distance) and equal-vector tolerance (a difference of unit
/// vectors, roughly an angle in radians). Values within a tolerance compare equal: a
/// difference exactly at the tolerance is still equal.
class KyGeTol {
public:
  /// The host's defaults: 1e-10 for both.
  static constexpr double kDefault = 1e-10;

  constexpr KyGeTol() = default;
  constexpr KyGeTol(double equalPoint, double equalVector)
      : mEqualPoint(equalPoint), mEqualVector(equalVector)
  {
  }

  constexpr double equalPoint() const { return mEqualPoint; }
  constexpr double equalVector() const { return mEqualVector; }
  constexpr void setEqualPoint(double value) { mEqualPoint = value; }
  constexpr void setEqualVector(double value) { mEqualVector = value; }

private:
  double mEqualPoint = kDefault;
  double mEqualVector = kDefault;
};
