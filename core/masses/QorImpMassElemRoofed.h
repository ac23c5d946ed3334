// QorImpMassElemRoofed.h - keyed shapes with a roof or a vault: the gable (a
// prism of a house outline), the barrel vault (a half cylinder lying along
// X) and the arch (a box with a half-cylindrical opening through its base).
#pragma once
#include "QorImpMassElemKeyed.h"

/// Width, depth, height and rise; the walls are height - rise high.
class QorImpMassElemGable : public QorImpMassElemKeyed<QorFourDistancesRCKey> {
  QOR_KEYED_SHAPE_MEMBERS(QorImpMassElemGable, kQorMassElemGable)
  double width() const { return distance(0); }
  double depth() const { return distance(1); }
  double height() const { return distance(2); }
  double rise() const { return distance(3); }
  Kymo::ErrorStatus getLocalExtents(KyGeBoundBlock3d& extents) const override;
  /// Flags 1, 2, 4 keep width, depth, height; the rise becomes half the height.
  Kymo::ErrorStatus setLocalExtents(const KyGeBoundBlock3d& extents, int flags) override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  /// The footprint, counter-clockwise from (-w/2, -d/2).
  std::unique_ptr<KyDbCurve> createCurve() const override;
};

/// Width along X and radius: 2 r deep and r high.
class QorImpMassElemBarrelVault : public QorImpMassElemKeyed<QorTwoDistancesRCKey> {
  QOR_KEYED_SHAPE_MEMBERS(QorImpMassElemBarrelVault, kQorMassElemBarrelVault)
  double width() const { return distance(0); }
  double radius() const { return distance(1); }
  Kymo::ErrorStatus getLocalExtents(KyGeBoundBlock3d& extents) const override;
  /// Flag 1 keeps the width, 2 and 4 leave Y and Z out; radius := min (Y/2, Z).
  Kymo::ErrorStatus setLocalExtents(const KyGeBoundBlock3d& extents, int flags) override;
  /// The radius follows the Y factor.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  /// The footprint from its left rear corner, clockwise.
  std::unique_ptr<KyDbCurve> createCurve() const override;
  void invalidateCache() override { releaseEntry(); }
};

/// Width, depth, height and the radius of the opening.
class QorImpMassElemArch : public QorImpMassElemKeyed<QorFourDistancesRCKey> {
  QOR_KEYED_SHAPE_MEMBERS(QorImpMassElemArch, kQorMassElemArch)
  double width() const { return distance(0); }
  double depth() const { return distance(1); }
  double height() const { return distance(2); }
  double radius() const { return distance(3); }
  Kymo::ErrorStatus getLocalExtents(KyGeBoundBlock3d& extents) const override;
  /// As the box; the radius keeps its proportion to the width.
  Kymo::ErrorStatus setLocalExtents(const KyGeBoundBlock3d& extents, int flags) override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  std::unique_ptr<KyDbCurve> createCurve() const override;
  /// The creation defaults, with a quarter of the default radius.
  void applyObjectDefaults(KyDbDatabase* database) override;
  void invalidateCache() override { releaseEntry(); }
};
