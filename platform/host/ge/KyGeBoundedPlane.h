// KyGeBoundedPlane.h - a planar parallelogram: an origin and two sides.
#pragma once
#include "KyGePlanarEnt.h"

/// The points origin + a*side1 + b*side2 with a and b in [0, 1]; the sides are kept as given.
class KyGeBoundedPlane : public KyGePlanarEnt {
public:
  /// The unit square in the world xy plane.
  KyGeBoundedPlane() = default;
  /// Parallel or zero sides give a degenerate face that contains nothing (set() reports it).
  KyGeBoundedPlane(const KyGePoint3d& origin, const KyGeVector3d& side1, const KyGeVector3d& side2);

  KyGe::EntityId type() const override { return KyGe::kBoundedPlane; }
  bool isKindOf(KyGe::EntityId kind) const override
  {
    return kind == KyGe::kBoundedPlane || KyGePlanarEnt::isKindOf(kind);
  }
  std::unique_ptr<KyGeBoundedPlane> copy() const
  {
    return std::make_unique<KyGeBoundedPlane>(*this);
  }

  /// eInvalidInput (unchanged) for zero or parallel sides.
  Kymo::ErrorStatus set(const KyGePoint3d& origin, const KyGeVector3d& side1,
                        const KyGeVector3d& side2);

  /// On the carrier plane and inside the parallelogram, edges included within tolerance.
  bool isOn(const KyGePoint3d& point, const KyGeTol& tol = KyGeContext::gTol) const override;
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& m) override;

private:
  std::unique_ptr<KyGeEntity3d> copyEntity() const override { return copy(); }
};
