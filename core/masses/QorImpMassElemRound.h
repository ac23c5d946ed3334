// QorImpMassElemRound.h - the keyed shapes turned about the element's Z axis:
// cylinder, cone and doric column (height and radius), sphere and dome
// (radius). Their bodies facet by the drawing's circle facet count, their
// outline is a circle, and all but the column cut a plane across their axis
// straight into a circle.
#pragma once
#include "QorImpMassElemKeyed.h"

/// Height (distance 0) and radius (distance 1) standing on Z = 0; a
/// negative height builds downwards.
template <class Key> class QorImpMassElemAxial : public QorImpMassElemKeyed<Key> {
public:
  using Base = QorImpMassElemKeyed<Key>;
  double height() const { return this->distance(0); }
  double radius() const { return this->distance(1); }
  Kymo::ErrorStatus getLocalExtents(KyGeBoundBlock3d& extents) const override;
  /// Flags 1 and 2 leave X or Y out (both: the current diameter), 4 keeps
  /// the height; radius := min (X, Y) / 2.
  Kymo::ErrorStatus setLocalExtents(const KyGeBoundBlock3d& extents, int flags) override;
  /// The radius follows the X factor, the height the Z factor.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  /// A circle of the radius at the element's location.
  std::unique_ptr<KyDbCurve> createCurve() const override;
  /// A circle where a plane across the axis meets the shape; null off it.
  std::unique_ptr<QorGeProfile> createSectionProfile(const KyGePlane& plane) const override;
  void invalidateCache() override { this->releaseEntry(); }

protected:
  /// The section's radius at distance b from the base along the axis.
  virtual double sectionRadius(double b) const
  {
    (void)b;
    return radius();
  }
};

/// One radius; the sphere stands on Z = 0, the dome's flat face lies in it.
class QorImpMassElemBall : public QorImpMassElemKeyed<QorDistanceRCKey> {
public:
  double radius() const { return distance(0); }
  void invalidateCache() override { releaseEntry(); }
  Kymo::ErrorStatus getLocalExtents(KyGeBoundBlock3d& extents) const override;
  /// Flags 1, 2, 4 leave X, Y, Z out (1 and 2: the radius stays); the
  /// radius becomes the smallest of |X/2|, |Y/2| and |Z / zParts|.
  Kymo::ErrorStatus setLocalExtents(const KyGeBoundBlock3d& extents, int flags) override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  std::unique_ptr<KyDbCurve> createCurve() const override;
  std::unique_ptr<QorGeProfile> createSectionProfile(const KyGePlane& plane) const override;

protected:
  /// How many radii high the shape is: 2 for the sphere, 1 for the dome.
  virtual int zParts() const = 0;
  /// The section's radius at distance b above the base.
  virtual double sectionRadius(double b) const = 0;
};

class QorImpMassElemCylinder : public QorImpMassElemAxial<QorTwoDistancesRCKey> {
  QOR_KEYED_SHAPE_MEMBERS(QorImpMassElemCylinder, kQorMassElemCylinder)
};

/// The second radius only follows the radius, takes part in the key and is filed.
class QorImpMassElemCone : public QorImpMassElemAxial<QorThreeDistancesRCKey> {
  QOR_KEYED_SHAPE_MEMBERS(QorImpMassElemCone, kQorMassElemCone)
  double secondRadius() const { return distance(2); }

protected:
  /// The radius also sets the second radius; DXF sets the second radius as read.
  Kymo::ErrorStatus setDistance(std::size_t index, double value) override;
  /// A second radius read as zero becomes the radius.
  void takeReadDistances(Distances& read) override;
  double sectionRadius(double b) const override;
};

/// Built ring by ring, its slab united on top; sections are the generic ones.
class QorImpMassElemDoric : public QorImpMassElemAxial<QorTwoDistancesRCKey> {
  QOR_KEYED_SHAPE_MEMBERS(QorImpMassElemDoric, kQorMassElemDoric)
  std::unique_ptr<QorGeProfile> createSectionProfile(const KyGePlane& plane) const override;
  /// The radius and height fractions of the column's ten rings.
  static const double kRingRadius[10];
  static const double kRingHeight[10];
  /// Where the slab starts, as a fraction of the height.
  static constexpr double kSlabStart = 0.958;
};

class QorImpMassElemSphere : public QorImpMassElemBall {
  QOR_KEYED_SHAPE_MEMBERS(QorImpMassElemSphere, kQorMassElemSphere)

protected:
  int zParts() const override { return 2; }
  double sectionRadius(double b) const override;
};

/// A negative radius turns the dome over.
class QorImpMassElemDome : public QorImpMassElemBall {
  QOR_KEYED_SHAPE_MEMBERS(QorImpMassElemDome, kQorMassElemDome)

protected:
  int zParts() const override { return 1; }
  double sectionRadius(double b) const override;
};
