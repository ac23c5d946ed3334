// KyDbCircle.cpp - circle and arc geometry and filing.
#include "KyDbCircle.h"

#include <cmath>
#include <numbers>

#include "KyDbAngles.h"
#include "KyDbOcs.h"
#include "KyDbQdfFiler.h"
#include "KyDbUnits.h"
#include "KyGeContext.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

// Defines circles and circular arcs as curves whose parameter is an angle in radians, measured in
// the plane of the normal. The base class does the curve arithmetic and asks the virtual
// startAngleOf and endAngleOf for its range, so most of its methods serve an arc unchanged. World
// points come from turning an in-plane offset through getEcs and adding the centre; angleOf goes
// the other way. The formulas count on a unit normal and a positive radius. Filing runs base class
// first, then the circle's fields, then the arc's two angles.
KYRX_DEFINE_MEMBERS_DXF(KyDbCircle, KyDbCurve, 0, 0, 0, KYDB_CREATOR(KyDbCircle), "CIRCLE", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbArc, KyDbCircle, 0, 0, 0, KYDB_CREATOR(KyDbArc), "ARC", nullptr)

namespace {
bool isFinite(const KyGeVector3d& v)
{
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

// A constructor has no status to return, so bad arguments fall back to defaults where the setters
// refuse them: a zero-length normal becomes +Z, and a radius of -5 or infinity becomes 1.
KyDbCircle::KyDbCircle(const KyGePoint3d& center, const KyGeVector3d& normal, double radius)
    : mCenter(center), mNormal(normal.isZeroLength() ? KyGeVector3d(0, 0, 1) : normal.normal()),
      mRadius(std::isfinite(radius) && radius > 0 ? radius : 1.0)
{
}

Kymo::ErrorStatus KyDbCircle::setRadius(double radius)
{
  // Zero can't be let in: getPointAtParam and getParamAtDist divide by the radius.
  if (!kydbIsWithinBound(radius) || radius <= 0.0)
    return Kymo::eInvalidInput;
  return setField(mRadius, radius);
}

Kymo::ErrorStatus KyDbCircle::setNormal(const KyGeVector3d& normal)
{
  if (!isFinite(normal) || normal.isZeroLength())
    return Kymo::eInvalidInput;
  // Stored at unit length, because the extents and closest-point formulas use its components
  // directly.
  return setField(mNormal, normal.normal());
}

// A negative thickness is accepted; it extrudes against the normal.
Kymo::ErrorStatus KyDbCircle::setThickness(double thickness)
{
  if (!std::isfinite(thickness))
    return Kymo::eInvalidInput;
  return setField(mThickness, thickness);
}

void KyDbCircle::getEcs(KyGeMatrix3d& ecs) const
{
  // Built from the normal alone, so the centre plays no part: callers transform an offset and then
  // add mCenter.
  ecs.setToPlaneToWorld(mNormal);
}

Kymo::ErrorStatus KyDbCircle::getPlane(KyGePlane& plane) const
{
  plane = KyGePlane(mCenter, mNormal);
  return Kymo::eOk;
}

double KyDbCircle::endAngleOf() const
{
  return kTwoPi;
}

// Any height above the plane is ignored, so a point off the plane gets the angle of its
// projection. atan2 answers from -pi to pi, hence the normalizing: in-plane (0, -1) gives -pi/2,
// which becomes 3 pi/2.
double KyDbCircle::angleOf(const KyGePoint3d& point) const
{
  KyGeMatrix3d toPlane;
  toPlane.setToWorldToPlane(mNormal);
  KyGeVector3d v = point - mCenter;
  v.transformBy(toPlane);
  return normalizedAngle(std::atan2(v.y, v.x));
}

Kymo::ErrorStatus KyDbCircle::transformBy(const KyGeMatrix3d& xform)
{
  if (!xform.isUniScaledOrthonormal())
    return Kymo::eInvalidInput;
  // The fields are changed directly below, so write access is settled first; both refusals leave
  // the circle untouched.
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  const double scale = xform.scale();
  mCenter.transformBy(xform);
  mNormal.transformBy(xform);
  // A scaling transform stretches the normal too; this restores unit length.
  mNormal.normalize();
  mRadius *= scale;
  mThickness *= scale;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbCircle::getGeomExtents(KyDbExtents& extents) const
{
  // Per axis the circle reaches r * sqrt(1 - n_i^2) from its centre.
  const KyGeVector3d reach(mRadius * std::sqrt(std::max(0.0, 1 - mNormal.x * mNormal.x)),
                           mRadius * std::sqrt(std::max(0.0, 1 - mNormal.y * mNormal.y)),
                           mRadius * std::sqrt(std::max(0.0, 1 - mNormal.z * mNormal.z)));
  // With normal +Z and radius 2 the reach is (2, 2, 0). The clamp to zero above keeps a normal
  // component that rounds to just over 1 from giving the square root of a negative number.
  extents = KyDbExtents(mCenter - reach, mCenter + reach);
  if (mThickness != 0.0) {
    // The extruded shape is bounded by its two end circles, whichever way the thickness points.
    const KyGeVector3d rise = mNormal * mThickness;
    extents.addExt(KyDbExtents(mCenter - reach + rise, mCenter + reach + rise));
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbCircle::getStartParam(double& param) const
{
  param = startAngleOf();
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbCircle::getEndParam(double& param) const
{
  param = endAngleOf();
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbCircle::getPointAtParam(double param, KyGePoint3d& point) const
{
  // The point tolerance is a length; divided by the radius it becomes an angle. A tolerance of
  // 0.001 on radius 10 would allow 0.0001 radians past either end.
  const double tol = KyGeContext::gTol.equalPoint() / mRadius;
  // NaN needs its own test, since both range comparisons are false for it. Parameters aren't
  // wrapped: an arc from 270 to 90 degrees takes 270 to 450, so 45 is refused and 405 accepted.
  if (!std::isfinite(param) || param < startAngleOf() - tol || param > endAngleOf() + tol)
    return Kymo::eInvalidInput;
  KyGeMatrix3d ecs;
  getEcs(ecs);
  KyGeVector3d offset(mRadius * std::cos(param), mRadius * std::sin(param), 0.0);
  offset.transformBy(ecs);
  point = mCenter + offset;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbCircle::getParamAtPoint(const KyGePoint3d& point, double& param) const
{
  KyGePoint3d closest;
  // The virtual call makes this work for arcs: a point on the circle but off the arc comes back as
  // one of the arc's ends and fails the comparison.
  getClosestPointTo(point, closest);
  if (!closest.isEqualTo(point))
    return Kymo::eInvalidInput;
  double angle = angleOf(point);
  // Lifts the angle into the arc's range: on an arc from 270 to 90 degrees, a point at 45 gets
  // parameter 405.
  if (angle < startAngleOf())
    angle += kTwoPi;
  param = angle;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbCircle::getDistAtParam(double param, double& dist) const
{
  KyGePoint3d point;
  // Called for its range check only; the point isn't used.
  if (auto es = getPointAtParam(param, point); es != Kymo::eOk)
    return es;
  dist = (param - startAngleOf()) * mRadius;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbCircle::getParamAtDist(double dist, double& param) const
{
  // A distance that is negative or longer than the curve gives an angle outside the range, which
  // getPointAtParam then refuses.
  const double angle = startAngleOf() + dist / mRadius;
  KyGePoint3d point;
  if (auto es = getPointAtParam(angle, point); es != Kymo::eOk)
    return es;
  param = angle;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbCircle::getFirstDeriv(double param, KyGeVector3d& deriv) const
{
  KyGePoint3d point;
  if (auto es = getPointAtParam(param, point); es != Kymo::eOk)
    return es;
  KyGeMatrix3d ecs;
  getEcs(ecs);
  deriv = KyGeVector3d(-mRadius * std::sin(param), mRadius * std::cos(param), 0.0);
  deriv.transformBy(ecs);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbCircle::getSecondDeriv(double param, KyGeVector3d& deriv) const
{
  KyGePoint3d point;
  if (auto es = getPointAtParam(param, point); es != Kymo::eOk)
    return es;
  // Differentiating the offset twice gives the offset negated, which is the vector from the point
  // to the centre.
  deriv = mCenter - point;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbCircle::getClosestPointTo(const KyGePoint3d& given, KyGePoint3d& closest,
                                                bool) const
{
  KyGeVector3d inPlane = given - mCenter;
  // Drops the part along the normal, leaving the offset of the point's projection onto the plane.
  inPlane -= mNormal * inPlane.dotProduct(mNormal);
  // On the axis every point of the circle is equally near and there is no direction to normalize,
  // so the start point is the answer.
  if (inPlane.isZeroLength()) {
    return getPointAtParam(startAngleOf(), closest);
  }
  closest = mCenter + inPlane.normal() * mRadius;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbCircle::getArea(double& area) const
{
  area = std::numbers::pi * mRadius * mRadius;
  return Kymo::eOk;
}

void KyDbCircle::listData() const
{
  kyutPrintf("  center point, %s\n  radius %s\n", kydbPointText(mCenter).c_str(),
             kydbLengthText(mRadius).c_str());
}

void KyDbArc::listData() const
{
  KyDbCircle::listData();
  const double degrees = 180.0 / std::numbers::pi;
  kyutPrintf("  start angle %g\n  end angle %g\n", mStart * degrees, mEnd * degrees);
}

// The values carry no tags, so qdfInFields must read them in exactly this order. Clones are copied
// through this pair as well: a new field has to be added to both, or copies lose it.
Kymo::ErrorStatus KyDbCircle::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbCurve::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writePoint3d(mCenter);
  filer->writeVector3d(mNormal);
  filer->writeDouble(mRadius);
  return filer->writeDouble(mThickness);
}

Kymo::ErrorStatus KyDbCircle::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbCurve::qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readPoint3d(&mCenter);
  filer->readVector3d(&mNormal);
  filer->readDouble(&mRadius);
  return filer->readDouble(&mThickness);
}

Kymo::ErrorStatus KyDbCircle::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbCurve::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbCircle");
  filer->writeDouble(39, mThickness);
  filer->writePoint3d(10, mCenter);
  filer->writeDouble(40, mRadius);
  return filer->writeVector3d(210, mNormal);
}

Kymo::ErrorStatus KyDbCircle::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbCurve::dxfInFields(filer); es != Kymo::eOk)
    return es;
  if (!filer->atSubclassData("KyDbCircle")) {
    filer->setError(Kymo::eDxfNotSupported, "subclass marker KyDbCircle missing");
    return filer->filerStatus();
  }
  KyDbDxfItem room;
  // Groups may come in any order, and one that is absent leaves its field as it was: a new circle
  // read without group 210 keeps the normal +Z.
  while (const KyDbDxfItem* lent = filer->lendInSubclass(room)) {
    const KyDbDxfItem& item = *lent;
    switch (item.code) {
    case 39:
      mThickness = item.asDouble();
      break;
    case 10:
      mCenter = item.asPoint();
      break;
    case 40:
      mRadius = item.asDouble();
      break;
    case 210:
      mNormal = item.asPoint().asVector();
      break;
    default: // groups of other programs are skipped
      break;
    }
  }
  return filer->filerStatus();
}

// ---- arc ----

KyDbArc::KyDbArc(const KyGePoint3d& center, const KyGeVector3d& normal, double radius,
                 double startAngle, double endAngle)
    : KyDbCircle(center, normal, radius),
      mStart(std::isfinite(startAngle) ? normalizedAngle(startAngle) : 0.0),
      mEnd(std::isfinite(endAngle) ? normalizedAngle(endAngle) : 0.0)
{
}

// The end angle stays as stored, and endAngleOf works out the sweep afresh: moving the start of a
// 0 to 90 degree arc to 180 makes it run from 180 to 450.
Kymo::ErrorStatus KyDbArc::setStartAngle(double angle)
{
  if (!std::isfinite(angle))
    return Kymo::eInvalidInput;
  return setField(mStart, normalizedAngle(angle));
}

Kymo::ErrorStatus KyDbArc::setEndAngle(double angle)
{
  if (!std::isfinite(angle))
    return Kymo::eInvalidInput;
  return setField(mEnd, normalizedAngle(angle));
}

double KyDbArc::endAngleOf() const
{
  // Keeps the end above the start: 270 to 90 degrees ends at 450. Equal angles mean a full turn,
  // not an empty arc.
  return mEnd > mStart ? mEnd : mEnd + kTwoPi;
}

Kymo::ErrorStatus KyDbArc::transformBy(const KyGeMatrix3d& xform)
{
  // The ends are taken before the base class changes centre, normal and radius, and their angles
  // are measured afterwards, because the plane's x direction can change with the normal. Mirroring
  // x on a 0 to 90 degree arc sends its ends to 180 and 90; swapped, they give 90 to 180.
  KyGePoint3d start, end;
  getStartPoint(start);
  getEndPoint(end);
  if (auto es = KyDbCircle::transformBy(xform); es != Kymo::eOk)
    return es;
  start.transformBy(xform);
  end.transformBy(xform);
  // A mirror turns the arc clockwise; swapping its ends keeps it counter-clockwise.
  if (xform.det() < 0)
    std::swap(start, end);
  mStart = angleOf(start);
  mEnd = angleOf(end);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbArc::getGeomExtents(KyDbExtents& extents) const
{
  // Points are accumulated below, so whatever box the caller passed in must be cleared first.
  extents = KyDbExtents();
  KyGePoint3d point;
  const double from = startAngleOf(), to = endAngleOf();
  // The ends plus every quarter point the arc passes, in the arc's own plane.
  getPointAtParam(from, point);
  extents.addPoint(point);
  getPointAtParam(to, point);
  extents.addPoint(point);
  // Starts at the first quarter not before the start: 100 to 300 degrees visits 180 and 270. An
  // arc from 300 to 45 runs to 405 and visits 360.
  for (double quarter = std::ceil(from / (std::numbers::pi / 2)) * (std::numbers::pi / 2);
       quarter < to; quarter += std::numbers::pi / 2) {
    getPointAtParam(quarter, point);
    extents.addPoint(point);
  }
  if (thickness() != 0.0) {
    const KyGeVector3d rise = normal() * thickness();
    extents.addExt(KyDbExtents(extents.minPoint() + rise, extents.maxPoint() + rise));
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbArc::getClosestPointTo(const KyGePoint3d& given, KyGePoint3d& closest,
                                             bool extend) const
{
  // With extend the whole circle counts, so the base answer stands.
  if (auto es = KyDbCircle::getClosestPointTo(given, closest, extend); es != Kymo::eOk || extend)
    return es;
  double angle = angleOf(closest);
  if (angle < mStart)
    angle += kTwoPi;
  if (angle <= endAngleOf())
    return Kymo::eOk;
  KyGePoint3d start, end;
  getStartPoint(start);
  getEndPoint(end);
  // A tie goes to the start, in line with the circle's choice for a point on the axis.
  closest = given.distanceTo(start) <= given.distanceTo(end) ? start : end;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbArc::getArea(double& area) const
{
  const double sweep = endAngleOf() - startAngleOf();
  // Sector less triangle: a half circle of radius 2 gives 2 pi. Past a half turn the sine is
  // negative, so the triangle is added instead.
  area = 0.5 * radius() * radius() * (sweep - std::sin(sweep));
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbArc::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbCircle::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeDouble(mStart);
  return filer->writeDouble(mEnd);
}

Kymo::ErrorStatus KyDbArc::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbCircle::qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readDouble(&mStart);
  return filer->readDouble(&mEnd);
}

// Arc angles are degrees in DXF.
Kymo::ErrorStatus KyDbArc::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbCircle::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbArc");
  // The fields hold radians; dxfInFields converts back.
  filer->writeDouble(50, mStart * 180.0 / std::numbers::pi);
  return filer->writeDouble(51, mEnd * 180.0 / std::numbers::pi);
}

Kymo::ErrorStatus KyDbArc::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbCircle::dxfInFields(filer); es != Kymo::eOk)
    return es;
  if (!filer->atSubclassData("KyDbArc")) {
    filer->setError(Kymo::eDxfNotSupported, "subclass marker KyDbArc missing");
    return filer->filerStatus();
  }
  KyDbDxfItem room;
  while (const KyDbDxfItem* lent = filer->lendInSubclass(room)) {
    const KyDbDxfItem& item = *lent;
    const double angle = item.asDouble() * std::numbers::pi / 180.0;
    // The conversion runs for every group, so only the two angle codes may raise this error.
    if ((item.code == 50 || item.code == 51) && !std::isfinite(angle)) {
      filer->setError(Kymo::eInvalidDxfCode, "arc angle is not a number");
      break;
    }
    // Files may hold angles outside one turn: 450 degrees is kept as 90, and -90 as 270.
    if (item.code == 50)
      mStart = normalizedAngle(angle);
    else if (item.code == 51)
      mEnd = normalizedAngle(angle);
  }
  return filer->filerStatus();
}
