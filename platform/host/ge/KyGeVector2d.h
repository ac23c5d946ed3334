// KyGeVector2d.h - a 2d displacement or direction, compared within a tolerance.
#pragma once
#include "KyGeContext.h"

class KyGeMatrix2d;

/// A plain value: x and y are public. Tolerance arguments default to KyGeContext::gTol.
class KyGeVector2d {
public:
  static const KyGeVector2d kIdentity; ///< the null vector
  static const KyGeVector2d kXAxis;
  static const KyGeVector2d kYAxis;

  double x = 0.0;
  double y = 0.0;

  constexpr KyGeVector2d() = default;
  constexpr KyGeVector2d(double xx, double yy) : x(xx), y(yy) {}

  constexpr KyGeVector2d operator+(const KyGeVector2d& v) const { return {x + v.x, y + v.y}; }
  constexpr KyGeVector2d operator-(const KyGeVector2d& v) const { return {x - v.x, y - v.y}; }
  constexpr KyGeVector2d operator-() const { return {-x, -y}; }
  constexpr KyGeVector2d operator*(double s) const { return {x * s, y * s}; }
  constexpr KyGeVector2d operator/(double s) const { return {x / s, y / s}; }
  KyGeVector2d& operator+=(const KyGeVector2d& v) { return *this = *this + v; }
  KyGeVector2d& operator-=(const KyGeVector2d& v) { return *this = *this - v; }
  KyGeVector2d& operator*=(double s) { return *this = *this * s; }
  KyGeVector2d& operator/=(double s) { return *this = *this / s; }
  /// Equality within the global tolerance (equal-vector value).
  bool operator==(const KyGeVector2d& v) const { return isEqualTo(v); }
  bool operator!=(const KyGeVector2d& v) const { return !isEqualTo(v); }

  double length() const;
  constexpr double lengthSqrd() const { return x * x + y * y; }
  constexpr double dotProduct(const KyGeVector2d& v) const { return x * v.x + y * v.y; }
  /// The z component of the 3d cross product: positive when v lies counter-clockwise.
  constexpr double crossProduct(const KyGeVector2d& v) const { return x * v.y - y * v.x; }
  /// Angle between the two vectors, 0 to pi; 0 when either is the null vector.
  double angleTo(const KyGeVector2d& v) const;
  /// Angle from the x axis, counter-clockwise, 0 to 2 pi.
  double angle() const;
  /// The vector turned a quarter turn counter-clockwise: (-y, x).
  constexpr KyGeVector2d perpVector() const { return {-y, x}; }
  KyGeVector2d& negate() { return *this = -*this; }

  /// A unit copy; a vector of zero length (within the equal-vector tolerance) is returned as is.
  KyGeVector2d normal(const KyGeTol& tol = KyGeContext::gTol) const;
  /// Makes the vector unit length; a zero-length vector stays unchanged.
  KyGeVector2d& normalize(const KyGeTol& tol = KyGeContext::gTol);
  bool isZeroLength(const KyGeTol& tol = KyGeContext::gTol) const;
  bool isUnitLength(const KyGeTol& tol = KyGeContext::gTol) const;
  bool isEqualTo(const KyGeVector2d& v, const KyGeTol& tol = KyGeContext::gTol) const;
  /// Same or opposite direction; a zero-length vector is parallel to nothing.
  bool isParallelTo(const KyGeVector2d& v, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isCodirectionalTo(const KyGeVector2d& v, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isPerpendicularTo(const KyGeVector2d& v, const KyGeTol& tol = KyGeContext::gTol) const;

  /// Applies the linear part of the matrix (translation does not move a vector).
  KyGeVector2d& transformBy(const KyGeMatrix2d& m);
  KyGeVector2d& rotateBy(double angle);
};

constexpr KyGeVector2d operator*(double s, const KyGeVector2d& v)
{
  return v * s;
}
