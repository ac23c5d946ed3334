// KyGeCircArc3d.cpp - circular arcs in closed form.
#include "KyGeCircArc3d.h"

#include "KyGeAngles.h"
#include "KyGeLine3d.h"
#include "KyGeMatrix3d.h"
#include "KyGePlane.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Describes an arc by centre, radius, a unit normal, a unit reference vector perpendicular to it,
// and a start and end angle. Points come from the cosine along the reference vector and the sine
// along the second axis, and the other queries are closed forms over the same fields. Setters
// check their input before storing it, and keep the end angle at most one turn past the start,
// which the parameter search and the bounding box rely on.
KyGeCircArc3d::KyGeCircArc3d() : mEnd(kTwoPi) {}

KyGeCircArc3d::KyGeCircArc3d(const KyGePoint3d& center, const KyGeVector3d& normal, double radius)
    : KyGeCircArc3d()
{
  // Stored ahead of the checked call, whose status is dropped: a refused radius or normal still
  // leaves a unit circle about this centre.
  mCenter = center;
  set(center, normal, radius);
}

KyGeCircArc3d::KyGeCircArc3d(const KyGePoint3d& center, const KyGeVector3d& normal,
                             const KyGeVector3d& refVec, double radius, double startAngle,
                             double endAngle)
    : KyGeCircArc3d()
{
  mCenter = center;
  set(center, normal, refVec, radius, startAngle, endAngle);
}

KyGeCircArc3d::KyGeCircArc3d(const KyGePoint3d& start, const KyGePoint3d& point,
                             const KyGePoint3d& end)
    : KyGeCircArc3d()
{
  set(start, point, end);
}

Kymo::ErrorStatus KyGeCircArc3d::set(const KyGePoint3d& center, const KyGeVector3d& normal,
                                     double radius)
{
  // The caller gives no reference vector, so angle zero lies in whichever perpendicular direction
  // perpVector() picks.
  return set(center, normal, normal.perpVector(), radius, 0.0, kTwoPi);
}

Kymo::ErrorStatus KyGeCircArc3d::set(const KyGePoint3d& center, const KyGeVector3d& normal,
                                     const KyGeVector3d& refVec, double radius, double startAngle,
                                     double endAngle)
{
  // The finiteness test also stops NaN, which would pass the comparison with zero. With the angles
  // checked here, setAxes() is the last step that can refuse, so nothing is half stored.
  if (!std::isfinite(radius) || radius <= 0.0 || !std::isfinite(startAngle) ||
      !std::isfinite(endAngle))
    return Kymo::eInvalidInput;
  if (const auto es = setAxes(normal, refVec); es != Kymo::eOk)
    return es;
  mCenter = center;
  mRadius = radius;
  return setAngles(startAngle, endAngle);
}

Kymo::ErrorStatus KyGeCircArc3d::set(const KyGePoint3d& start, const KyGePoint3d& point,
                                     const KyGePoint3d& end)
{
  if (start.isEqualTo(point) || start.isEqualTo(end) || point.isEqualTo(end))
    return Kymo::eInvalidInput;
  // Circumcentre relative to the start point keeps precision far from the origin.
  const KyGeVector3d a = point - start;
  const KyGeVector3d b = end - start;
  const KyGeVector3d n = a.crossProduct(b);
  // The cross product's length over the longer chord is the third point's distance from that
  // chord, so this refuses points within tolerance of one line.
  if (n.length() <= KyGeContext::gTol.equalPoint() * std::max(a.length(), b.length()))
    return Kymo::eInvalidInput;
  // For (0,0), (1,1), (2,0): a = (1,1), b = (2,0) and n = (0,0,-2), so the sum is (8,-8) + (0,8) =
  // (8,0), and divided by 8 it puts the centre at (1,0).
  const KyGeVector3d toCenter =
      (n.crossProduct(a) * b.lengthSqrd() + b.crossProduct(n) * a.lengthSqrd()) /
      (2.0 * n.lengthSqrd());
  const KyGePoint3d center = start + toCenter;
  const KyGeVector3d ref = start - center;
  const KyGeVector3d normal = n.normal();
  // The reference vector points at the start, so the arc begins at angle 0. The normal comes from
  // the order of the points, so sweeping about it passes the middle point before the end.
  const double sweep = ref.angleTo(end - center, normal);
  return set(center, normal, ref, ref.length(), 0.0, sweep == 0.0 ? kTwoPi : sweep);
}

KyGeCircArc3d& KyGeCircArc3d::setCenter(const KyGePoint3d& center)
{
  mCenter = center;
  return *this;
}

Kymo::ErrorStatus KyGeCircArc3d::setRadius(double radius)
{
  if (!std::isfinite(radius) || radius <= 0.0)
    return Kymo::eInvalidInput;
  mRadius = radius;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyGeCircArc3d::setAxes(const KyGeVector3d& normal, const KyGeVector3d& refVec)
{
  if (normal.isZeroLength() || refVec.isZeroLength() || normal.isParallelTo(refVec))
    return Kymo::eInvalidInput;
  mNormal = normal.normal();
  // Taking out the part along the normal makes the two perpendicular: (1,0,1) with normal z
  // becomes (1,0,0). It needs the normal already at unit length.
  mRefVec = (refVec - mNormal * refVec.dotProduct(mNormal)).normal();
  return Kymo::eOk;
}

Kymo::ErrorStatus KyGeCircArc3d::setAngles(double startAngle, double endAngle)
{
  if (!std::isfinite(startAngle) || !std::isfinite(endAngle))
    return Kymo::eInvalidInput;
  mStart = startAngle;
  // From 3pi/2 to pi/2 the end is stored as 5pi/2, a sweep of pi; equal angles give an empty
  // sweep.
  mEnd = normalizedEnd(startAngle, endAngle);
  return Kymo::eOk;
}

bool KyGeCircArc3d::isClosed(const KyGeTol& tol) const
{
  return mEnd - mStart >= kTwoPi - tol.equalVector();
}

bool KyGeCircArc3d::tangent(const KyGePoint3d& point, KyGeLine3d& line, const KyGeTol& tol) const
{
  double t;
  if (!isOn(point, t, tol))
    return false;
  // The line goes through the evaluated point, so it touches the arc even if the given point is
  // off by the tolerance.
  line.set(evalPoint(t), derivAt(t, 1));
  return true;
}

void KyGeCircArc3d::getInterval(KyGeInterval& interval) const
{
  interval.set(mStart, mEnd);
}

Kymo::ErrorStatus KyGeCircArc3d::setInterval(const KyGeInterval& interval)
{
  if (!interval.isBounded() || interval.length() > kTwoPi + interval.tolerance())
    return Kymo::eInvalidInput;
  mStart = interval.lowerBound();
  // A length over one turn but within the interval's tolerance is accepted above and trimmed here.
  mEnd = std::min(interval.upperBound(), mStart + kTwoPi);
  return Kymo::eOk;
}

KyGePoint3d KyGeCircArc3d::evalPoint(double param) const
{
  return mCenter + (mRefVec * std::cos(param) + yAxis() * std::sin(param)) * mRadius;
}

KyGeVector3d KyGeCircArc3d::derivAt(double param, int order) const
{
  // Each derivative turns the radius vector a quarter turn further.
  const double t = param + order * 0.5 * std::numbers::pi;
  // At parameter 0 the first derivative is the second axis times the radius; every order has the
  // radius as its length.
  return (mRefVec * std::cos(t) + yAxis() * std::sin(t)) * mRadius;
}

double KyGeCircArc3d::paramOf(const KyGePoint3d& point, const KyGeTol&) const
{
  // Both axes lie in the arc's plane, so any offset along the normal drops out of the two
  // products.
  const KyGeVector3d d = point - mCenter;
  const double a = std::atan2(d.dotProduct(yAxis()), d.dotProduct(mRefVec));
  // The same direction as an angle in [start, start + 2 pi).
  double t = mStart + std::fmod(a - mStart, kTwoPi);
  // fmod keeps the sign of its argument: with start 3pi/2 and a = 0, t comes out as 0 and is
  // lifted to 2pi.
  if (t < mStart)
    t += kTwoPi;
  // For an arc from 0 to pi/2, direction pi is pi/2 past the end and pi short of the start, so it
  // gives the end; 7pi/4 gives the start.
  if (t <= mEnd)
    return t;
  // Outside the sweep the nearer end wins; a point on the centre line has no direction.
  return t - mEnd <= mStart + kTwoPi - t ? mEnd : mStart;
}

double KyGeCircArc3d::length(double fromParam, double toParam, double) const
{
  return std::abs(toParam - fromParam) * mRadius;
}

double KyGeCircArc3d::paramAtLength(double datumParam, double length, bool posParamDir,
                                    double) const
{
  // The inverse of length(): distance over radius is the angle. The result is not held to the
  // arc's sweep.
  return datumParam + (posParamDir ? length : -length) / mRadius;
}

bool KyGeCircArc3d::isPlanar(KyGePlane& plane, const KyGeTol&) const
{
  return plane.set(mCenter, mRefVec, yAxis()) == Kymo::eOk;
}

Kymo::ErrorStatus KyGeCircArc3d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                                 std::vector<KyGePoint3d>& points,
                                                 std::vector<double>* params) const
{
  if (!std::isfinite(approxEps) || approxEps <= 0.0 || !std::isfinite(fromParam) ||
      !std::isfinite(toParam))
    return Kymo::eInvalidInput;
  // A chord over angle a strays r (1 - cos(a/2)) from the arc.
  const double sweep = std::abs(toParam - fromParam);
  // Radius 10 and deviation 0.1 give steps of about 0.283, so a full turn takes 23 spans. A
  // deviation of the radius or more is capped at half a turn, as acos has no value once its
  // argument drops below -1.
  const double maxStep =
      approxEps >= mRadius ? std::numbers::pi : 2.0 * std::acos(1.0 - approxEps / mRadius);
  const double wanted = std::ceil(sweep / maxStep);
  // Clamped while still a double, because a tiny deviation can make the count too large for an
  // int.
  const int spans =
      static_cast<int>(std::clamp(wanted, 1.0, static_cast<double>(kMaxSamplePoints - 1)));
  points.resize(static_cast<size_t>(spans) + 1);
  if (params)
    params->resize(points.size());
  for (int i = 0; i <= spans; ++i) {
    // The last parameter is taken as given, so rounding cannot move the end point. The signed
    // difference lets the samples run backwards too.
    const double t = i == spans ? toParam : fromParam + (toParam - fromParam) * i / spans;
    points[i] = evalPoint(t);
    if (params)
      (*params)[i] = t;
  }
  return Kymo::eOk;
}

KyGeBoundBlock3d KyGeCircArc3d::orthoBoundBlock() const
{
  KyGeBoundBlock3d box(startPoint(), endPoint());
  const KyGeVector3d y = yAxis();
  // Extremes along each world axis k: where the tangent is perpendicular to that axis.
  for (int k = 0; k < 3; ++k) {
    const double a = k == 0 ? mRefVec.x : k == 1 ? mRefVec.y : mRefVec.z;
    const double b = k == 0 ? y.x : k == 1 ? y.y : y.z;
    // This axis is perpendicular to the arc's plane, so the coordinate is constant and the end
    // points already cover it.
    if (a == 0.0 && b == 0.0)
      continue;
    // The coordinate varies as a cos t + b sin t, greatest at atan2(b, a) and least half a turn
    // on.
    const double t0 = std::atan2(b, a);
    for (double t : {t0, t0 + std::numbers::pi}) {
      double u = mStart + std::fmod(t - mStart, kTwoPi);
      if (u < mStart)
        u += kTwoPi;
      // Only extremes inside the sweep count: a unit arc from pi/4 to 3pi/4 has ends at height
      // 0.707, and its extreme at pi/2 raises the box to 1.
      if (u <= mEnd)
        box.extend(evalPoint(u));
    }
  }
  return box;
}

Kymo::ErrorStatus KyGeCircArc3d::transformBy(const KyGeMatrix3d& m)
{
  const KyGeVector3d x = KyGeVector3d(mRefVec).transformBy(m);
  // Taken before any field changes, since the second axis is derived from the arc's present axes.
  const KyGeVector3d y = yAxis().transformBy(m);
  const double sx = x.length();
  const double sy = y.length();
  // Still a circle only when the arc's own plane is scaled equally in every direction.
  const KyGeTol& tol = KyGeContext::gTol;
  // Equal lengths are not enough, as a skewing matrix can keep them and lose the right angle.
  // Scaling along the normal does not matter here.
  if (sx == 0.0 || std::abs(sx - sy) > tol.equalVector() * sx || !x.isPerpendicularTo(y, tol))
    return Kymo::eInvalidInput;
  mCenter.transformBy(m);
  mRefVec = x / sx;
  // The normal follows the transformed axes: a mirror turns it over, so angles keep their
  // points and the arc lands on the mirrored side.
  mNormal = x.crossProduct(y).normal();
  mRadius *= sx;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyGeCircArc3d::reverseParam()
{
  // Seen from the flipped normal, the old end angle e lies at -e.
  mNormal = -mNormal;
  // An arc from 0 to pi/2 becomes -pi/2 to 0 with the same reference vector, so it covers the same
  // points in the opposite order. The new start is held aside because both ends are still needed.
  const double start = -mEnd;
  mEnd = -mStart;
  mStart = start;
  return Kymo::eOk;
}
