// KyGeVector3d.h - a 3d displacement or direction, compared within a tolerance.
#pragma once
#include "KyGeContext.h"

class KyGeMatrix3d;
class KyGePlanarEnt;

/// A plain value: x, y and z are public. Tolerance arguments default to KyGeContext::gTol,
/// read at the moment of the call.
class KyGeVector3d {
public:
  static const KyGeVector3d kIdentity; ///< the null vector
  static const KyGeVector3d kXAxis;
  static const KyGeVector3d kYAxis;
  static const KyGeVector3d kZAxis;

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  constexpr KyGeVector3d() = default;
  constexpr KyGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  constexpr KyGeVector3d operator+(const KyGeVector3d& v) const
  {
    return {x + v.x, y + v.y, z + v.z};
  }
  constexpr KyGeVector3d operator-(const KyGeVector3d& v) const
  {
    return {x - v.x, y - v.y, z - v.z};
  }
  constexpr KyGeVector3d operator-() const { return {-x, -y, -z}; }
  constexpr KyGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  constexpr KyGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
  KyGeVector3d& operator+=(const KyGeVector3d& v) { return *this = *this + v; }
  KyGeVector3d& operator-=(const KyGeVector3d& v) { return *this = *this - v; }
  KyGeVector3d& operator*=(double s) { return *this = *this * s; }
  KyGeVector3d& operator/=(double s) { return *this = *this / s; }
  /// Equality within the global tolerance (equal-vector value).
  bool operator==(const KyGeVector3d& v) const { return isEqualTo(v); }
  bool operator!=(const KyGeVector3d& v) const { return !isEqualTo(v); }

  double length() const;
  constexpr double lengthSqrd() const { return x * x + y * y + z * z; }
  constexpr double dotProduct(const KyGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  constexpr KyGeVector3d crossProduct(const KyGeVector3d& v) const
  {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  /// Angle between the two vectors, 0 to pi; 0 when either is the null vector.
  double angleTo(const KyGeVector3d& v) const;
  /// Angle from this vector to v, counter-clockwise about the reference axis, 0 to 2 pi.
  double angleTo(const KyGeVector3d& v, const KyGeVector3d& reference) const;
  /// Angle of the vector's projection onto the plane, measured from the plane's first
  /// axis towards its second, 0 to 2 pi.
  double angleOnPlane(const KyGePlanarEnt& plane) const;
  /// The library's arbitrary perpendicular (KyGeContext::gOrthoVector); not normalised.
  /// A horizontal vector is turned a quarter turn counter-clockwise about world z.
  KyGeVector3d perpVector() const;
  KyGeVector3d& negate() { return *this = -*this; }

  /// A unit copy; a vector of zero length (within the equal-vector tolerance) is returned as is.
  KyGeVector3d normal(const KyGeTol& tol = KyGeContext::gTol) const;
  /// Makes the vector unit length; a zero-length vector stays unchanged.
  KyGeVector3d& normalize(const KyGeTol& tol = KyGeContext::gTol);
  bool isZeroLength(const KyGeTol& tol = KyGeContext::gTol) const;
  bool isUnitLength(const KyGeTol& tol = KyGeContext::gTol) const;
  bool isEqualTo(const KyGeVector3d& v, const KyGeTol& tol = KyGeContext::gTol) const;
  /// Same or opposite direction, compared as unit vectors; a zero-length vector is parallel
  /// (and perpendicular) to nothing.
  bool isParallelTo(const KyGeVector3d& v, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isCodirectionalTo(const KyGeVector3d& v, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isPerpendicularTo(const KyGeVector3d& v, const KyGeTol& tol = KyGeContext::gTol) const;

  /// Applies the linear part of the matrix (translation does not move a vector).
  KyGeVector3d& transformBy(const KyGeMatrix3d& m);
  KyGeVector3d& rotateBy(double angle, const KyGeVector3d& axis);
};

constexpr KyGeVector3d operator*(double s, const KyGeVector3d& v)
{
  return v * s;
}
