// KyGeLinearEnt3d.cpp - straight 3d curves in closed form.
#include "KyGeLinearEnt3d.h"

#include "KyGeLine3d.h"
#include "KyGeLineSeg3d.h"
#include "KyGeMatrix3d.h"
#include "KyGePlane.h"
#include "KyGeRay3d.h"
#include "KyGeUnbounded.h"

#include <algorithm>
#include <cmath>

// Does the geometry of lines, rays and segments in closed form from a point, a direction and two
// parameter limits. Crossing and overlap are worked out on the carrier lines first and then
// restricted to the limits. The direction keeps its given length, so a distance must be divided by
// that length to become a parameter. Infinite limits stand for missing ends and are tested before
// a point is evaluated there.
bool KyGeLinearEnt3d::isParallelTo(const KyGeLinearEnt3d& line, const KyGeTol& tol) const
{
  return mDir.isParallelTo(line.mDir, tol);
}

bool KyGeLinearEnt3d::isPerpendicularTo(const KyGeLinearEnt3d& line, const KyGeTol& tol) const
{
  return mDir.isPerpendicularTo(line.mDir, tol);
}

bool KyGeLinearEnt3d::isColinearTo(const KyGeLinearEnt3d& line, const KyGeTol& tol) const
{
  if (!isParallelTo(line, tol))
    return false;
  // Distance of the other's point from this carrier line.
  const KyGeVector3d d = line.mPoint - mPoint;
  // Removing the part of d along u leaves the perpendicular offset: u = (1, 0, 0) and d = (5, 0.5,
  // 0) give a distance of 0.5.
  const KyGeVector3d u = direction();
  return (d - u * d.dotProduct(u)).length() <= tol.equalPoint();
}

bool KyGeLinearEnt3d::intersectWith(const KyGeLinearEnt3d& line, KyGePoint3d& point,
                                    const KyGeTol& tol) const
{
  // Must come first: the cross product of parallel directions vanishes, and its squared length is
  // a divisor below.
  if (isParallelTo(line, tol))
    return false;
  // The carrier lines meet when they are no farther apart than the
  // tolerance along their common normal; the meeting point comes from cross
  // products, which stay exact to rounding far from the origin, where the
  // difference of two separately computed closest points does not.
  const KyGeVector3d u = direction();
  const KyGeVector3d v = line.direction();
  const KyGeVector3d normal = u.crossProduct(v);
  const double normalSqrd = normal.lengthSqrd();
  const KyGeVector3d w = line.mPoint - mPoint;
  // The dot product is the gap times the normal's length, so the tolerance is scaled by that
  // length too.
  if (std::abs(w.dotProduct(normal)) > tol.equalPoint() * std::sqrt(normalSqrd))
    return false;
  // For the x axis and a line through (2, -1, 0) along y, w x v is (0, 0, 2) and the normal (0, 0,
  // 1), which gives 2 and the point (2, 0, 0).
  const KyGePoint3d onThis = mPoint + u * (w.crossProduct(v).dotProduct(normal) / normalSqrd);
  // Carriers may cross beyond the end of a ray or segment.
  if (!isOn(onThis, tol) || !line.isOn(onThis, tol))
    return false;
  point = onThis;
  return true;
}

bool KyGeLinearEnt3d::intersectWith(const KyGePlanarEnt& plane, KyGePoint3d& point,
                                    const KyGeTol& tol) const
{
  return plane.intersectWith(*this, point, tol);
}

bool KyGeLinearEnt3d::overlap(const KyGeLinearEnt3d& line,
                              std::unique_ptr<KyGeLinearEnt3d>& overlap, const KyGeTol& tol) const
{
  if (!isColinearTo(line, tol))
    return false;
  // The other's range in this entity's parameters.
  const double scale = mDir.lengthSqrd();
  // For a segment from x = 0 to 2 and another from x = 3 to 1, s is 1.5 and r is -1. The other's
  // range becomes 0.5..1.5, clipped to 0.5..1, which is x = 1 to 2.
  const double s = (line.mPoint - mPoint).dotProduct(mDir) / scale;
  const double r = line.mDir.dotProduct(mDir) / scale;
  double a = s + r * line.mLower;
  double b = s + r * line.mUpper;
  // An opposed direction maps the lower limit to the larger value.
  if (r < 0.0)
    std::swap(a, b);
  const double lo = std::max(mLower, a);
  const double hi = std::min(mUpper, b);
  const double paramTol = tol.equalPoint() / std::sqrt(scale);
  if (lo > hi + paramTol)
    return false;
  // Within the tolerance lo may exceed hi; raising the upper end then gives a zero-length segment
  // instead of a reversed one.
  const double upper = std::max(lo, hi);
  if (!std::isfinite(lo) && !std::isfinite(upper))
    overlap = std::make_unique<KyGeLine3d>(mPoint, mDir);
  else if (!std::isfinite(upper))
    overlap = std::make_unique<KyGeRay3d>(evalPoint(lo), mDir);
  else if (!std::isfinite(lo))
    overlap = std::make_unique<KyGeRay3d>(evalPoint(upper), -mDir);
  else
    overlap = std::make_unique<KyGeLineSeg3d>(evalPoint(lo), evalPoint(upper));
  return true;
}

void KyGeLinearEnt3d::getInterval(KyGeInterval& interval) const
{
  interval.set(mLower, mUpper);
}

KyGeVector3d KyGeLinearEnt3d::derivAt(double, int order) const
{
  return order == 1 ? mDir : KyGeVector3d::kIdentity;
}

double KyGeLinearEnt3d::paramOf(const KyGePoint3d& point, const KyGeTol&) const
{
  const double len2 = mDir.lengthSqrd();
  // With a zero direction every parameter names the same point, so the value nearest 0 inside the
  // limits serves.
  if (len2 == 0.0)
    return std::clamp(0.0, mLower, mUpper);
  return std::clamp((point - mPoint).dotProduct(mDir) / len2, mLower, mUpper);
}

double KyGeLinearEnt3d::length(double fromParam, double toParam, double) const
{
  return std::abs(toParam - fromParam) * mDir.length();
}

double KyGeLinearEnt3d::paramAtLength(double datumParam, double length, bool posParamDir,
                                      double) const
{
  const double speed = mDir.length();
  if (speed == 0.0)
    return datumParam;
  // With a direction of length 2, moving 1 forward from parameter 0.5 gives 1.0.
  const double t = datumParam + (posParamDir ? length : -length) / speed;
  return std::clamp(t, mLower, mUpper);
}

bool KyGeLinearEnt3d::isClosed(const KyGeTol&) const
{
  return false;
}

bool KyGeLinearEnt3d::isPlanar(KyGePlane& plane, const KyGeTol&) const
{
  return plane.set(mPoint, mDir, mDir.perpVector()) == Kymo::eOk;
}

Kymo::ErrorStatus KyGeLinearEnt3d::getSamplePoints(double fromParam, double toParam,
                                                   double approxEps,
                                                   std::vector<KyGePoint3d>& points,
                                                   std::vector<double>* params) const
{
  // Refusal happens before the output vectors are touched.
  if (!std::isfinite(fromParam) || !std::isfinite(toParam) || !std::isfinite(approxEps) ||
      approxEps <= 0.0)
    return Kymo::eInvalidInput;
  points = {evalPoint(fromParam), evalPoint(toParam)};
  if (params)
    *params = {fromParam, toParam};
  return Kymo::eOk;
}

KyGeBoundBlock3d KyGeLinearEnt3d::orthoBoundBlock() const
{
  // An unbounded side runs to infinity on every axis the direction moves along.
  const auto end = [this](double t, double sign) {
    if (std::isfinite(t))
      return evalPoint(t);
    // A zero component keeps the point's coordinate, because zero times infinity is NaN.
    const auto far = [&](double p, double d) { return d == 0.0 ? p : sign * d * kInf; };
    return KyGePoint3d(far(mPoint.x, mDir.x), far(mPoint.y, mDir.y), far(mPoint.z, mDir.z));
  };
  return KyGeBoundBlock3d(end(mLower, -1.0), end(mUpper, 1.0));
}

Kymo::ErrorStatus KyGeLinearEnt3d::transformBy(const KyGeMatrix3d& m)
{
  const KyGeVector3d dir = KyGeVector3d(mDir).transformBy(m);
  // Tested before any member changes, so a collapsing transform leaves the entity as it was.
  if (dir.isZeroLength())
    return Kymo::eInvalidInput;
  mPoint.transformBy(m);
  mDir = dir;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyGeLinearEnt3d::reverseParam()
{
  mDir = -mDir;
  // Limits are negated and swapped so that the same points remain covered: 0..3 becomes -3..0,
  // while mPoint stays at parameter 0.
  const double lower = -mUpper;
  mUpper = -mLower;
  mLower = lower;
  return Kymo::eOk;
}
