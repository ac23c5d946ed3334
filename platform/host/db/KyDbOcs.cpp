// KyDbOcs.cpp - planar coordinate systems and bulged segments.
#include "KyDbOcs.h"

#include <cmath>

#include "KyGeCircArc3d.h"
#include "KyGeContext.h"
#include "KyGeLineSeg3d.h"

// Carries points between an entity's 2d plane and the world, and turns bulged segments into arcs.
// The matrix built here serves the outward point conversion, the arc code and KyDbOcsTransform.
// That class first works out in set() which plane a transform leads to; apply() then takes a 2d
// point out to the world, through the transform and into the new plane, so it relies on a set()
// that succeeded. The small tests at the end judge finite, bounded and zero-length values.
KyGeMatrix3d KyDbOcs::toWorld() const
{
  // Most planes lie flat: their arbitrary axes are the world's, and the
  // product below is the lift alone (a negative zero lift comes out positive).
  if (normal.x == 0.0 && normal.y == 0.0 && normal.z == 1.0)
    return KyGeMatrix3d::translation(KyGeVector3d(0.0, 0.0, elevation + 0.0));
  KyGeMatrix3d matrix;
  matrix.setToPlaneToWorld(normal);
  // The rotation acts first and the lift second, along the world normal. The normal must be of
  // unit length, or the lift would be scaled by its length.
  return KyGeMatrix3d::translation(normal * elevation) * matrix;
}

KyGePoint3d KyDbOcs::toWorld(const KyGePoint2d& point) const
{
  KyGePoint3d world(point.x, point.y, 0.0);
  return world.transformBy(toWorld());
}

KyGePoint2d KyDbOcs::toPlane(const KyGePoint3d& point) const
{
  KyGeMatrix3d toPlane;
  // The elevation is not needed here: it would shift only the local z, which is dropped.
  toPlane.setToWorldToPlane(normal);
  KyGePoint3d local = point;
  local.transformBy(toPlane);
  return {local.x, local.y};
}

Kymo::ErrorStatus KyDbOcsTransform::set(const KyDbOcs& from, const KyGeMatrix3d& xform,
                                        bool similarityOnly)
{
  if (xform.isSingular() || (similarityOnly && !xform.isUniScaledOrthonormal()))
    return Kymo::eInvalidInput;
  KyGeMatrix3d axes = from.toWorld();
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  axes.getCoordSystem(origin, x, y, z);
  x.transformBy(xform);
  y.transformBy(xform);
  // The new normal comes from the two carried axes, because under an uneven scale the carried old
  // normal need not be square to the plane.
  KyGeVector3d normal = x.crossProduct(y);
  if (normal.isZeroLength())
    return Kymo::eInvalidInput;
  mMirrored = xform.det() < 0;
  normal.normalize();
  // Mirroring x turns the axes (1,0,0) and (0,1,0) into a cross product of (0,0,-1); negating it
  // keeps a flat plane facing up.
  mTo.normal = mMirrored ? -normal : normal;
  origin.transformBy(xform);
  mTo.elevation = origin.asVector().dotProduct(mTo.normal);
  // Members are written only after the last check, so a failed call leaves the earlier transform
  // in place.
  mFrom = from;
  mXform = xform;
  mScale = xform.scale();
  return Kymo::eOk;
}

KyGePoint2d KyDbOcsTransform::apply(const KyGePoint2d& point) const
{
  KyGePoint3d world = mFrom.toWorld(point);
  return mTo.toPlane(world.transformBy(mXform));
}

bool kydbIsBulgeArc(double chord, double bulge)
{
  // The radius is about chord / 4|bulge|: a chord over the bulge that is a
  // number keeps it one (and rules out a bulge of zero).
  return chord != 0.0 && std::isfinite(bulge) && std::isfinite(chord / std::fabs(bulge));
}

bool kydbBulgeArc(const KyGePoint2d& a, const KyGePoint2d& b, double bulge, KyDbBulgeArc& arc)
{
  const double chord = a.distanceTo(b);
  if (!kydbIsBulgeArc(chord, bulge))
    return false;
  // From (0,0) to (2,0) with bulge 0.4142 the angle is 90 degrees, the radius 1.414 and the offset
  // 1, which puts the centre at (1,1). Past a bulge of 1 the cosine turns negative and the centre
  // changes sides.
  arc.angle = 4.0 * std::atan(std::fabs(bulge));
  arc.radius = chord / (2.0 * std::sin(arc.angle / 2.0));
  // The centre lies off the chord's middle, to the left for a counter-clockwise arc.
  const KyGeVector2d along = (b - a) * (1.0 / chord);
  const KyGeVector2d left(-along.y, along.x);
  const double offset = arc.radius * std::cos(arc.angle / 2.0) * (bulge > 0 ? 1.0 : -1.0);
  arc.center = a + (b - a) * 0.5 + left * offset;
  arc.counterClockwise = bulge > 0;
  return true;
}

bool kydbBulgeArc(const KyDbOcs& ocs, const KyGePoint2d& a, const KyGePoint2d& b, double bulge,
                  KyGeCircArc3d& arc)
{
  KyDbBulgeArc inPlane;
  if (!kydbBulgeArc(a, b, bulge, inPlane))
    return false;
  const KyGeMatrix3d toWorld = ocs.toWorld();
  KyGeVector3d reference(a.x - inPlane.center.x, a.y - inPlane.center.y, 0.0);
  reference.transformBy(toWorld);
  // Angles run from the start point's direction, from 0 up to the included angle; a clockwise arc
  // gets this by flipping the normal.
  const KyGeVector3d normal = inPlane.counterClockwise ? ocs.normal : -ocs.normal;
  arc = KyGeCircArc3d(KyGePoint3d(inPlane.center.x, inPlane.center.y, 0.0).transformBy(toWorld),
                      normal, reference, inPlane.radius, 0.0, inPlane.angle);
  return true;
}

std::unique_ptr<KyGeCurve3d> kydbBulgeSegment(const KyDbOcs& ocs, const KyGePoint2d& a,
                                              const KyGePoint2d& b, double bulge)
{
  auto arc = std::make_unique<KyGeCircArc3d>();
  if (!kydbBulgeArc(ocs, a, b, bulge, *arc))
    return std::make_unique<KyGeLineSeg3d>(ocs.toWorld(a), ocs.toWorld(b));
  return arc;
}

bool kydbIsFinite(const KyGePoint3d& p)
{
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool kydbIsFinite(const KyGeVector3d& v)
{
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool kydbIsWithinBound(const KyGePoint3d& p)
{
  return kydbIsWithinBound(p.x) && kydbIsWithinBound(p.y) && kydbIsWithinBound(p.z);
}

bool kydbIsWithinBound(double value)
{
  // A NaN fails this comparison and infinity exceeds the bound, so no separate finite test is
  // needed.
  return std::fabs(value) <= kKyDbCoordinateBound;
}

bool kydbIsZeroLength(double length)
{
  return std::fabs(length) <= KyGeContext::gTol.equalPoint();
}

bool kydbIsDirection(const KyGeVector3d& vector)
{
  return kydbIsFinite(vector) && !vector.isZeroLength();
}

KyGeVector3d kydbUnitOf(const KyGeVector3d& vector)
{
  return vector.isUnitLength() ? vector : vector.normal();
}
