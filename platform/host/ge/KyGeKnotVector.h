// KyGeKnotVector.h - the non-decreasing knot sequence of a spline, with the tolerance
// within which two knots count as one.
#pragma once
#include <utility>
#include <vector>

/// Knots closer than the tolerance are one knot of higher multiplicity. The sequence is
/// kept as given; isValid() tells whether it can carry a spline.
class KyGeKnotVector {
public:
  static constexpr double kDefaultTol = 1e-9;

  explicit KyGeKnotVector(double tol = kDefaultTol) : mTol(tol) {}
  explicit KyGeKnotVector(std::vector<double> knots, double tol = kDefaultTol)
      : mKnots(std::move(knots)), mTol(tol)
  {
  }

  int length() const { return static_cast<int>(mKnots.size()); }
  double operator[](int index) const { return mKnots[index]; }
  const std::vector<double>& knots() const { return mKnots; }
  double startParam() const { return mKnots.empty() ? 0.0 : mKnots.front(); }
  double endParam() const { return mKnots.empty() ? 0.0 : mKnots.back(); }
  double tolerance() const { return mTol; }
  void setTolerance(double tol) { mTol = tol; }
  KyGeKnotVector& set(std::vector<double> knots, double tol = kDefaultTol);

  /// Finite knots, each at or above its predecessor (a step back within the tolerance
  /// counts as equal), and a tolerance that is finite and not negative.
  bool isValid() const;
  /// How many knots lie within the tolerance of the knot at the index (itself included).
  int multiplicityAt(int index) const;
  /// The knot values once each; a knot within the tolerance of the last kept one is dropped.
  std::vector<double> distinctKnots() const;
  /// Knots within the tolerance of their predecessor take its value, so that no
  /// knot span is shorter than the tolerance without being empty.
  KyGeKnotVector& snapEqualKnots();

private:
  std::vector<double> mKnots;
  double mTol;
};
