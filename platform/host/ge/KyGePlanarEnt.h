// KyGePlanarEnt.h - base of planes: an origin and two in-plane axes.
#pragma once
#include "KyGeEntity3d.h"

class KyGeLinearEnt3d;

/// The normal is axis1 x axis2, normalised. Queries about the unbounded carrier plane are
/// here; a bounded plane narrows isOn and intersectWith to its own extent.
class KyGePlanarEnt : public KyGeEntity3d {
public:
  bool isKindOf(KyGe::EntityId kind) const override
  {
    return kind == KyGe::kPlanarEnt || KyGeEntity3d::isKindOf(kind);
  }
  std::unique_ptr<KyGePlanarEnt> copy() const
  {
    return KyGe::staticUniqueCast<KyGePlanarEnt>(copyEntity());
  }

  KyGePoint3d pointOnPlane() const { return mOrigin; }
  KyGeVector3d normal() const;
  void getCoordSystem(KyGePoint3d& origin, KyGeVector3d& axis1, KyGeVector3d& axis2) const;

  /// The foot of the perpendicular on the carrier plane.
  KyGePoint3d closestPointTo(const KyGePoint3d& point) const;
  double distanceTo(const KyGePoint3d& point) const;
  bool isOn(const KyGePoint3d& point, const KyGeTol& tol = KyGeContext::gTol) const override;

  bool isParallelTo(const KyGeLinearEnt3d& line, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isParallelTo(const KyGePlanarEnt& plane, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isPerpendicularTo(const KyGeLinearEnt3d& line, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isCoplanarTo(const KyGePlanarEnt& plane, const KyGeTol& tol = KyGeContext::gTol) const;
  /// The single point where the linear entity crosses this entity. False when the line is
  /// parallel to the plane (also when it lies in it) or the point lies outside either.
  bool intersectWith(const KyGeLinearEnt3d& line, KyGePoint3d& point,
                     const KyGeTol& tol = KyGeContext::gTol) const;

protected:
  KyGePlanarEnt() = default;
  KyGePlanarEnt(const KyGePoint3d& origin, const KyGeVector3d& axis1, const KyGeVector3d& axis2)
      : mOrigin(origin), mAxis1(axis1), mAxis2(axis2)
  {
  }
  /// Transforms origin and axes; eInvalidInput (unchanged) when the plane collapses.
  Kymo::ErrorStatus transformFrame(const KyGeMatrix3d& m);

  KyGePoint3d mOrigin;
  KyGeVector3d mAxis1 = KyGeVector3d::kXAxis;
  KyGeVector3d mAxis2 = KyGeVector3d::kYAxis;
};
