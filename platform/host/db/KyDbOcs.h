// KyDbOcs.h - the coordinate system of planar entities (2d points in the plane
// of a normal at an elevation), what a transform does to it, and bulged
// segments in it.
#pragma once
#include <memory>

#include "KyErrorStatus.h"
#include "KyGeCurve3d.h"
#include "KyGeMatrix3d.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

class KyGeCircArc3d;

/// The plane of a planar entity: its x axis is the normal's arbitrary axis.
struct KyDbOcs {
  KyGeVector3d normal{0, 0, 1};
  double elevation = 0.0;

  KyGeMatrix3d toWorld() const;
  KyGePoint3d toWorld(const KyGePoint2d& point) const;
  /// The point's coordinates in the plane (its height above the plane dropped).
  KyGePoint2d toPlane(const KyGePoint3d& point) const;
};

/// A transform of a planar entity: the plane it goes to and how its 2d points
/// move. A mirroring transform keeps the normal the matrix gives and reverses
/// the turning sense of arcs (`mirrored`).
class KyDbOcsTransform {
public:
  /// eInvalidInput for a singular transform, one that doesn't keep the plane a
  /// plane, or (with `similarityOnly`, for entities with arcs) one that isn't
  /// a uniform scale with rotation, mirror and move.
  Kymo::ErrorStatus set(const KyDbOcs& from, const KyGeMatrix3d& xform, bool similarityOnly);
  KyGePoint2d apply(const KyGePoint2d& point) const;
  const KyDbOcs& to() const { return mTo; }
  bool mirrored() const { return mMirrored; }
  double scale() const { return mScale; }

private:
  KyDbOcs mFrom, mTo;
  KyGeMatrix3d mXform;
  bool mMirrored = false;
  double mScale = 1.0;
};

/// The segment from a to b in the plane as a world curve: straight for a zero
/// bulge, else the arc whose bulge is the tangent of a quarter of its included
/// angle (positive counter-clockwise about the normal).
std::unique_ptr<KyGeCurve3d> kydbBulgeSegment(const KyDbOcs& ocs, const KyGePoint2d& a,
                                              const KyGePoint2d& b, double bulge);
/// The arc of a bulged segment in the plane of its points: its centre and
/// radius, the angle it turns through from its start and which way.
struct KyDbBulgeArc {
  KyGePoint2d center;
  double radius = 0.0, angle = 0.0;
  bool counterClockwise = true;
};
/// Whether a segment of length `chord` with `bulge` is an arc: a bulge of zero,
/// of no number, or so small the radius would be none leaves it straight.
bool kydbIsBulgeArc(double chord, double bulge);
/// The arc of a bulged segment in its plane, set in place; false (and the arc
/// untouched) when the segment is straight.
bool kydbBulgeArc(const KyGePoint2d& a, const KyGePoint2d& b, double bulge, KyDbBulgeArc& arc);
/// The arc of a bulged segment, set in place; false (and the arc untouched)
/// when the segment is straight.
bool kydbBulgeArc(const KyDbOcs& ocs, const KyGePoint2d& a, const KyGePoint2d& b, double bulge,
                  KyGeCircArc3d& arc);

/// True for finite coordinates.
bool kydbIsFinite(const KyGePoint3d& point);
bool kydbIsFinite(const KyGeVector3d& vector);
/// How far from the origin a coordinate may lie: past it a double no longer
/// holds a drawing unit's fractions, and sums of such points overflow.
constexpr double kKyDbCoordinateBound = 1e15;
/// What prompts, readers and edits say of a point past the coordinate bound.
inline constexpr const char* kKyDbOutsideCoordinateRange =
    "Point lies outside the drawing's coordinate range.";
/// True for finite coordinates within the drawing's coordinate bound.
bool kydbIsWithinBound(const KyGePoint3d& point);
/// True for a finite length, size or factor within the coordinate bound: past it
/// the points it puts in the drawing would lie past the bound.
bool kydbIsWithinBound(double value);
/// True for a length no bigger than the global point tolerance: points that
/// far apart are one point, so such a length, width or distance is none.
bool kydbIsZeroLength(double length);
/// True for a finite vector of some length: one that can give a direction.
bool kydbIsDirection(const KyGeVector3d& vector);
/// A direction read back from text: kept as written when already of unit
/// length, so that saving and reading again changes nothing.
KyGeVector3d kydbUnitOf(const KyGeVector3d& vector);
