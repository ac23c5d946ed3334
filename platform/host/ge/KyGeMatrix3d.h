// KyGeMatrix3d.h - 4x4 transform of 3d points and vectors (column vectors: p' = M p).
#pragma once
#include "KyErrorStatus.h"
#include "KyGePoint3d.h"

class KyGePlane;
class KyGeLine3d;

/// Affine transforms and the tests callers make on them before trusting a transform
/// (scaled orthogonal, uniformly scaled). Products read left to right as "apply the right
/// operand first".
class KyGeMatrix3d {
public:
  static const KyGeMatrix3d kIdentity;

  /// The identity.
  KyGeMatrix3d();

  double operator()(int row, int column) const { return mEntry[row][column]; }
  double& operator()(int row, int column) { return mEntry[row][column]; }

  KyGeMatrix3d operator*(const KyGeMatrix3d& right) const;
  KyGeMatrix3d& operator*=(const KyGeMatrix3d& right) { return postMultBy(right); }
  /// Entry-wise equality within the global equal-point value.
  bool operator==(const KyGeMatrix3d& m) const { return isEqualTo(m); }
  bool operator!=(const KyGeMatrix3d& m) const { return !isEqualTo(m); }

  KyGeMatrix3d& setToIdentity();
  /// this = left * this.
  KyGeMatrix3d& preMultBy(const KyGeMatrix3d& left);
  /// this = this * right.
  KyGeMatrix3d& postMultBy(const KyGeMatrix3d& right);
  KyGeMatrix3d& setToProduct(const KyGeMatrix3d& a, const KyGeMatrix3d& b);

  /// Entry-wise comparison within the equal-point value.
  bool isEqualTo(const KyGeMatrix3d& m, const KyGeTol& tol = KyGeContext::gTol) const;
  double det() const;
  bool isSingular(const KyGeTol& tol = KyGeContext::gTol) const;
  /// Inverts in place; a singular matrix gives eInvalidInput and stays unchanged.
  Kymo::ErrorStatus invert(const KyGeTol& tol = KyGeContext::gTol);
  /// The inverse; the identity for a singular matrix (use invert() to learn of that).
  KyGeMatrix3d inverse() const;
  KyGeMatrix3d transpose() const;

  /// The frame whose origin and axes (columns, taken as given) map world onto it.
  KyGeMatrix3d& setCoordSystem(const KyGePoint3d& origin, const KyGeVector3d& xAxis,
                               const KyGeVector3d& yAxis, const KyGeVector3d& zAxis);
  void getCoordSystem(KyGePoint3d& origin, KyGeVector3d& xAxis, KyGeVector3d& yAxis,
                      KyGeVector3d& zAxis) const;
  KyGeVector3d translation() const;

  KyGeMatrix3d& setToTranslation(const KyGeVector3d& offset);
  /// Counter-clockwise about the axis (right-hand rule); a zero axis gives the identity.
  KyGeMatrix3d& setToRotation(double angle, const KyGeVector3d& axis,
                              const KyGePoint3d& center = KyGePoint3d::kOrigin);
  KyGeMatrix3d& setToScaling(double scale, const KyGePoint3d& center = KyGePoint3d::kOrigin);
  /// Point reflection through the point.
  KyGeMatrix3d& setToMirroring(const KyGePoint3d& point);
  /// Reflection in the plane.
  KyGeMatrix3d& setToMirroring(const KyGePlane& plane);
  /// Mirroring in a line in space: the half turn about it (orientation is kept; z flips
  /// for a line in the xy plane).
  KyGeMatrix3d& setToMirroring(const KyGeLine3d& line);
  /// Parallel projection onto the plane along the direction; a direction parallel to the
  /// plane gives the orthogonal projection instead.
  KyGeMatrix3d& setToProjection(const KyGePlane& plane, const KyGeVector3d& direction);
  /// Maps the "from" frame onto the "to" frame (axes taken as given, not normalised).
  /// A degenerate "from" frame gives eInvalidInput and leaves the matrix unchanged.
  Kymo::ErrorStatus setToAlignCoordSys(const KyGePoint3d& fromOrigin, const KyGeVector3d& fromX,
                                       const KyGeVector3d& fromY, const KyGeVector3d& fromZ,
                                       const KyGePoint3d& toOrigin, const KyGeVector3d& toX,
                                       const KyGeVector3d& toY, const KyGeVector3d& toZ);
  /// World to the plane's own coordinates (the plane's xy plane becomes world xy). For a
  /// normal the plane passes through the origin with axes from the arbitrary perpendicular.
  KyGeMatrix3d& setToWorldToPlane(const KyGeVector3d& normal);
  KyGeMatrix3d& setToWorldToPlane(const KyGePlane& plane);
  KyGeMatrix3d& setToPlaneToWorld(const KyGeVector3d& normal);
  KyGeMatrix3d& setToPlaneToWorld(const KyGePlane& plane);

  /// The largest length of the three transformed unit axes.
  double scale() const;
  /// No perspective, and the three axes stay mutually perpendicular and of non-zero length.
  bool isScaledOrthogonal(const KyGeTol& tol = KyGeContext::gTol) const;
  /// Scaled orthogonal with the same scale on every axis (mirroring allowed).
  bool isUniScaledOrthonormal(const KyGeTol& tol = KyGeContext::gTol) const;

  static KyGeMatrix3d translation(const KyGeVector3d& offset);
  static KyGeMatrix3d rotation(double angle, const KyGeVector3d& axis,
                               const KyGePoint3d& center = KyGePoint3d::kOrigin);
  static KyGeMatrix3d scaling(double scale, const KyGePoint3d& center = KyGePoint3d::kOrigin);
  static KyGeMatrix3d alignCoordSys(const KyGePoint3d& fromOrigin, const KyGeVector3d& fromX,
                                    const KyGeVector3d& fromY, const KyGeVector3d& fromZ,
                                    const KyGePoint3d& toOrigin, const KyGeVector3d& toX,
                                    const KyGeVector3d& toY, const KyGeVector3d& toZ);

private:
  double mEntry[4][4];
};
