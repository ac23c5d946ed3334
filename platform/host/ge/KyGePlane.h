// KyGePlane.h - an unbounded plane with its own orthonormal coordinate system.
#pragma once
#include "KyGePlanarEnt.h"

class KyGeLine3d;

/// The axes are kept unit length and perpendicular: axis1 is the given first axis (or the
/// normal's arbitrary perpendicular), axis2 = normal x axis1.
class KyGePlane : public KyGePlanarEnt {
public:
  static const KyGePlane kXYPlane;
  static const KyGePlane kYZPlane;
  static const KyGePlane kZXPlane;

  /// The world xy plane.
  KyGePlane() = default;
  /// Through the point with the normal; a zero normal gives the plane parallel to world xy
  /// (set() reports it instead).
  KyGePlane(const KyGePoint3d& point, const KyGeVector3d& normal);
  /// Through the origin spanned by the two axes (normal = u x v).
  KyGePlane(const KyGePoint3d& origin, const KyGeVector3d& uAxis, const KyGeVector3d& vAxis);
  /// Through three points (normal = (p2 - p1) x (p3 - p1)).
  KyGePlane(const KyGePoint3d& p1, const KyGePoint3d& p2, const KyGePoint3d& p3);

  KyGe::EntityId type() const override { return KyGe::kPlane; }
  bool isKindOf(KyGe::EntityId kind) const override
  {
    return kind == KyGe::kPlane || KyGePlanarEnt::isKindOf(kind);
  }
  std::unique_ptr<KyGePlane> copy() const { return std::make_unique<KyGePlane>(*this); }

  /// eInvalidInput (unchanged) for a zero normal.
  Kymo::ErrorStatus set(const KyGePoint3d& point, const KyGeVector3d& normal);
  /// eInvalidInput (unchanged) for parallel or zero axes.
  Kymo::ErrorStatus set(const KyGePoint3d& origin, const KyGeVector3d& uAxis,
                        const KyGeVector3d& vAxis);
  /// eInvalidInput (unchanged) for coincident or collinear points.
  Kymo::ErrorStatus set(const KyGePoint3d& p1, const KyGePoint3d& p2, const KyGePoint3d& p3);

  /// Positive on the side the normal points to.
  double signedDistanceTo(const KyGePoint3d& point) const;
  /// Same carrier plane (normals parallel either way, origin on the other plane).
  bool isEqualTo(const KyGePlane& plane, const KyGeTol& tol = KyGeContext::gTol) const;
  /// The line in which two planes meet; false for parallel planes.
  bool intersectWith(const KyGePlane& plane, KyGeLine3d& line,
                     const KyGeTol& tol = KyGeContext::gTol) const;
  using KyGePlanarEnt::intersectWith;

  /// Affine transforms keep a plane; eInvalidInput when it collapses to a line.
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& m) override;

private:
  std::unique_ptr<KyGeEntity3d> copyEntity() const override { return copy(); }
  void orthonormalize();
};
