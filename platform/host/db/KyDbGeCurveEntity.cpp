// KyDbGeCurveEntity.cpp - curve queries answered by the entity's ge curve.
#include "KyDbGeCurveEntity.h"

#include <algorithm>
#include <cmath>

#include "KyGeContext.h"
#include "KyGeCurve3d.h"
#include "KyGePlane.h"

// Answers curve queries by asking the entity for its geometry as a ge curve, which each call
// obtains and owns for itself. Every query starts in this function, which checks read access,
// turns a missing curve into eNotApplicable and gives the parameter bounds. Queries that take a
// parameter come through curveAt, which adds a range test. Parameters are the ge curve's own, and
// distances count from its lower bound.
Kymo::ErrorStatus KyDbGeCurveEntity::curveAndRange(std::unique_ptr<KyGeCurve3d>& curve,
                                                   double& lower, double& upper) const
{
  if (auto es = assertReadEnabled(); es != Kymo::eOk)
    return es;
  curve = geCurve();
  if (!curve)
    return Kymo::eNotApplicable;
  KyGeInterval interval;
  curve->getInterval(interval);
  interval.getBounds(lower, upper);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbGeCurveEntity::curveAt(double param, std::unique_ptr<KyGeCurve3d>& curve,
                                             double& lower) const
{
  double upper = 0;
  if (auto es = curveAndRange(curve, lower, upper); es != Kymo::eOk)
    return es;
  const double tol = KyGeContext::gTol.equalPoint();
  // NaN compares false with both bounds, so it needs its own test. A parameter less than the
  // tolerance outside the range is accepted and passed on unclamped, which callers must allow for.
  if (!std::isfinite(param) || param < lower - tol || param > upper + tol)
    return Kymo::eInvalidInput;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbGeCurveEntity::getStartParam(double& param) const
{
  std::unique_ptr<KyGeCurve3d> curve;
  double upper = 0;
  // The lower bound goes straight into the caller's variable, which stays untouched when there is
  // no curve.
  return curveAndRange(curve, param, upper);
}

Kymo::ErrorStatus KyDbGeCurveEntity::getEndParam(double& param) const
{
  std::unique_ptr<KyGeCurve3d> curve;
  double lower = 0;
  return curveAndRange(curve, lower, param);
}

Kymo::ErrorStatus KyDbGeCurveEntity::getPointAtParam(double param, KyGePoint3d& point) const
{
  std::unique_ptr<KyGeCurve3d> curve;
  double lower = 0;
  if (auto es = curveAt(param, curve, lower); es != Kymo::eOk)
    return es;
  point = curve->evalPoint(param);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbGeCurveEntity::getParamAtPoint(const KyGePoint3d& point, double& param) const
{
  double lower = 0, upper = 0;
  std::unique_ptr<KyGeCurve3d> curve;
  if (auto es = curveAndRange(curve, lower, upper); es != Kymo::eOk)
    return es;
  // A local takes the result, so a point off the curve leaves the caller's parameter as it was,
  // whatever isOn puts here.
  double found = 0;
  if (!curve->isOn(point, found))
    return Kymo::eInvalidInput;
  param = found;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbGeCurveEntity::getDistAtParam(double param, double& dist) const
{
  std::unique_ptr<KyGeCurve3d> curve;
  double lower = 0;
  if (auto es = curveAt(param, curve, lower); es != Kymo::eOk)
    return es;
  // A parameter accepted just below the start counts as the start, giving distance 0 instead of a
  // length over a reversed range.
  dist = curve->length(lower, std::max(param, lower));
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbGeCurveEntity::getParamAtDist(double dist, double& param) const
{
  double lower = 0, upper = 0;
  std::unique_ptr<KyGeCurve3d> curve;
  if (auto es = curveAndRange(curve, lower, upper); es != Kymo::eOk)
    return es;
  const double length = curve->length(lower, upper);
  const double tol = KyGeContext::gTol.equalPoint();
  if (!std::isfinite(dist) || dist < -tol || dist > length + tol)
    return Kymo::eInvalidInput;
  // On a curve 10 long, a distance a hair over 10 passes the check and is brought back to 10
  // before the curve is asked.
  param = curve->paramAtLength(lower, std::clamp(dist, 0.0, length));
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbGeCurveEntity::getKyGeCurve(std::unique_ptr<KyGeCurve3d>& curve) const
{
  double lower = 0, upper = 0;
  return curveAndRange(curve, lower, upper);
}

Kymo::ErrorStatus KyDbGeCurveEntity::getFirstDeriv(double param, KyGeVector3d& deriv) const
{
  std::unique_ptr<KyGeCurve3d> curve;
  double lower = 0;
  if (auto es = curveAt(param, curve, lower); es != Kymo::eOk)
    return es;
  deriv = curve->derivAt(param, 1);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbGeCurveEntity::getSecondDeriv(double param, KyGeVector3d& deriv) const
{
  std::unique_ptr<KyGeCurve3d> curve;
  double lower = 0;
  if (auto es = curveAt(param, curve, lower); es != Kymo::eOk)
    return es;
  deriv = curve->derivAt(param, 2);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbGeCurveEntity::getClosestPointTo(const KyGePoint3d& given,
                                                       KyGePoint3d& closest, bool) const
{
  double lower = 0, upper = 0;
  std::unique_ptr<KyGeCurve3d> curve;
  if (auto es = curveAndRange(curve, lower, upper); es != Kymo::eOk)
    return es;
  closest = curve->closestPointTo(given);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbGeCurveEntity::getArea(double& area) const
{
  double lower = 0, upper = 0;
  std::unique_ptr<KyGeCurve3d> curve;
  if (auto es = curveAndRange(curve, lower, upper); es != Kymo::eOk)
    return es;
  // An open or non-planar curve, or one that can't be sampled, reports area 0 with eOk, so the
  // status alone doesn't show that an area was found.
  area = 0.0;
  KyGePlane plane;
  if (!isClosed() || !curve->isPlanar(plane))
    return Kymo::eOk;
  // The polygon of fine samples, its area taken in the curve's plane.
  KyGePoint3d low, high;
  curve->orthoBoundBlock().getMinMaxPoints(low, high);
  std::vector<KyGePoint3d> points;
  // The sampling tolerance grows with the curve's box: a diagonal of 9 gives 1e-6, and a tiny
  // curve stays near 1e-7. A fixed value would make the samples of a huge curve needlessly dense.
  if (curve->getSamplePoints(lower, upper, 1e-7 * (1.0 + low.distanceTo(high)), points) !=
      Kymo::eOk)
    return Kymo::eOk;
  // The cross products of neighbouring points add up to twice the area vector: for the unit square
  // they are 0, 1, 1 and 0, so 2, halved to 1.
  KyGeVector3d sum;
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    sum += points[i].asVector().crossProduct(points[i + 1].asVector());
  // Closes the polygon; without this term the sum would depend on where the origin lies. It adds
  // nothing if the last sample repeats the first.
  sum += points.back().asVector().crossProduct(points.front().asVector());
  // The sign depends on which way the curve runs, so it is dropped.
  area = std::fabs(sum.dotProduct(plane.normal())) / 2.0;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbGeCurveEntity::getCurveExtents(KyDbExtents& extents) const
{
  double lower = 0, upper = 0;
  std::unique_ptr<KyGeCurve3d> curve;
  if (auto es = curveAndRange(curve, lower, upper); es != Kymo::eOk)
    return es;
  KyGePoint3d low, high;
  curve->orthoBoundBlock().getMinMaxPoints(low, high);
  extents = KyDbExtents(low, high);
  return Kymo::eOk;
}
