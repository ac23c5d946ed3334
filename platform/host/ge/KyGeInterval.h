// KyGeInterval.h - a parameter range, possibly unbounded on either side, with its own tolerance.
#pragma once

/// Bounds are kept ordered. An unbounded side reports an infinite bound. Membership and
/// equality use the interval's tolerance (1e-12 unless given).
class KyGeInterval {
public:
  static constexpr double kDefaultTol = 1e-12;

  /// Unbounded on both sides.
  explicit KyGeInterval(double tol = kDefaultTol);
  /// [lower, upper]; reversed bounds are swapped.
  KyGeInterval(double lower, double upper, double tol = kDefaultTol);

  double lowerBound() const { return mLower; }
  double upperBound() const { return mUpper; }
  void getBounds(double& lower, double& upper) const;
  /// upper - lower; infinite when unbounded.
  double length() const { return mUpper - mLower; }
  double tolerance() const { return mTol; }

  bool isBounded() const { return isBoundedBelow() && isBoundedAbove(); }
  bool isBoundedBelow() const;
  bool isBoundedAbove() const;

  /// [lower, upper]; reversed bounds are swapped. The tolerance stays.
  void set(double lower, double upper);
  /// Unbounded on both sides.
  void set();
  void setLower(double lower);
  void setUpper(double upper);
  void setTolerance(double tol) { mTol = tol; }

  /// Within the bounds widened by the tolerance.
  bool contains(double value) const;
  /// Bounds equal within the tolerance.
  bool isEqualTo(const KyGeInterval& other) const;
  /// The common part; false (result unchanged) when they do not meet within the tolerance.
  bool intersectWith(const KyGeInterval& other, KyGeInterval& result) const;

private:
  double mLower;
  double mUpper;
  double mTol;
};
