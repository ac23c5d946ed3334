// KyGeEllipArc3d.cpp - elliptical arcs.
#include "KyGeEllipArc3d.h"

#include "KyGeAngles.h"
#include "KyGeCircArc3d.h"
#include "KyGeMatrix3d.h"
#include "KyGePlane.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

/// The parametric angle of the point of the ellipse (a cos t, b sin t)
/// nearest (u, v): three steps along the evolute from the middle of the
/// point's quadrant, which never leave it, then Newton to full precision.
double nearestAngle(double a, double b, double u, double v)
{
  const double px = std::abs(u), py = std::abs(v), squares = a * a - b * b;
  double tx = std::numbers::sqrt2 / 2, ty = tx;
  for (int i = 0; i < 3; ++i) {
    const double ex = squares * tx * tx * tx / a, ey = -squares * ty * ty * ty / b;
    const double rx = a * tx - ex, ry = b * ty - ey, qx = px - ex, qy = py - ey;
    const double q = std::sqrt(qx * qx + qy * qy);
    if (q == 0.0) // the centre of curvature itself: every step stays
      break;
    const double r = std::sqrt(rx * rx + ry * ry);
    const double x = std::clamp((qx * r / q + ex) / a, 0.0, 1.0);
    const double y = std::clamp((qy * r / q + ey) / b, 0.0, 1.0);
    const double length = std::sqrt(x * x + y * y);
    tx = x / length, ty = y / length;
  }
  double t = std::atan2(std::copysign(ty, v), std::copysign(tx, u));
  for (int i = 0; i < 2; ++i) {
    // The slope of half the squared distance and its own slope, positive near a minimum.
    const double s = std::sin(t), c = std::cos(t);
    const double slope = -squares * s * c + u * a * s - v * b * c;
    const double bend = -squares * (c * c - s * s) + u * a * c + v * b * s;
    if (!(bend > 0.0))
      break;
    t -= slope / bend;
  }
  return t;
}

} // namespace

KyGeEllipArc3d::KyGeEllipArc3d() : mEnd(kTwoPi) {}

KyGeEllipArc3d::KyGeEllipArc3d(const KyGeCircArc3d& arc)
    : mCenter(arc.center()), mMajor(arc.refVec()), mMinor(arc.normal().crossProduct(arc.refVec())),
      mMajorRadius(arc.radius()), mMinorRadius(arc.radius()), mStart(arc.startAng()),
      mEnd(arc.endAng())
{
}

KyGeEllipArc3d::KyGeEllipArc3d(const KyGePoint3d& center, const KyGeVector3d& majorAxis,
                               const KyGeVector3d& minorAxis, double majorRadius,
                               double minorRadius)
    : KyGeEllipArc3d(center, majorAxis, minorAxis, majorRadius, minorRadius, 0.0, kTwoPi)
{
}

KyGeEllipArc3d::KyGeEllipArc3d(const KyGePoint3d& center, const KyGeVector3d& majorAxis,
                               const KyGeVector3d& minorAxis, double majorRadius,
                               double minorRadius, double startAngle, double endAngle)
    : KyGeEllipArc3d()
{
  set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle);
}

Kymo::ErrorStatus KyGeEllipArc3d::set(const KyGePoint3d& center, const KyGeVector3d& majorAxis,
                                      const KyGeVector3d& minorAxis, double majorRadius,
                                      double minorRadius, double startAngle, double endAngle)
{
  const auto positive = [](double r) { return std::isfinite(r) && r > 0.0; };
  if (!positive(majorRadius) || !positive(minorRadius) || !std::isfinite(startAngle) ||
      !std::isfinite(endAngle))
    return Kymo::eInvalidInput;
  if (const auto es = setAxes(majorAxis, minorAxis); es != Kymo::eOk)
    return es;
  mCenter = center;
  mMajorRadius = majorRadius;
  mMinorRadius = minorRadius;
  return setAngles(startAngle, endAngle);
}

bool KyGeEllipArc3d::isCircular(const KyGeTol& tol) const
{
  return std::abs(mMajorRadius - mMinorRadius) <= tol.equalPoint();
}

KyGeEllipArc3d& KyGeEllipArc3d::setCenter(const KyGePoint3d& center)
{
  mCenter = center;
  return *this;
}

Kymo::ErrorStatus KyGeEllipArc3d::setAxes(const KyGeVector3d& majorAxis,
                                          const KyGeVector3d& minorAxis)
{
  if (majorAxis.isZeroLength() || minorAxis.isZeroLength() ||
      !majorAxis.isPerpendicularTo(minorAxis))
    return Kymo::eInvalidInput;
  mMajor = majorAxis.normal();
  // Exactly perpendicular, on the side the caller gave.
  mMinor = mMajor.crossProduct(minorAxis).crossProduct(mMajor).normal();
  return Kymo::eOk;
}

Kymo::ErrorStatus KyGeEllipArc3d::setMajorRadius(double radius)
{
  if (!std::isfinite(radius) || radius <= 0.0)
    return Kymo::eInvalidInput;
  mMajorRadius = radius;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyGeEllipArc3d::setMinorRadius(double radius)
{
  if (!std::isfinite(radius) || radius <= 0.0)
    return Kymo::eInvalidInput;
  mMinorRadius = radius;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyGeEllipArc3d::setAngles(double startAngle, double endAngle)
{
  if (!std::isfinite(startAngle) || !std::isfinite(endAngle))
    return Kymo::eInvalidInput;
  mStart = startAngle;
  mEnd = normalizedEnd(startAngle, endAngle);
  return Kymo::eOk;
}

bool KyGeEllipArc3d::isClosed(const KyGeTol& tol) const
{
  return mEnd - mStart >= kTwoPi - tol.equalVector();
}

void KyGeEllipArc3d::getInterval(KyGeInterval& interval) const
{
  interval.set(mStart, mEnd);
}

Kymo::ErrorStatus KyGeEllipArc3d::setInterval(const KyGeInterval& interval)
{
  if (!interval.isBounded() || interval.length() > kTwoPi + interval.tolerance())
    return Kymo::eInvalidInput;
  mStart = interval.lowerBound();
  mEnd = std::min(interval.upperBound(), mStart + kTwoPi);
  return Kymo::eOk;
}

KyGePoint3d KyGeEllipArc3d::evalPoint(double param) const
{
  return mCenter + mMajor * (mMajorRadius * std::cos(param)) +
         mMinor * (mMinorRadius * std::sin(param));
}

double KyGeEllipArc3d::paramOf(const KyGePoint3d& point, const KyGeTol& tol) const
{
  if (!(mMajorRadius > 0.0 && mMinorRadius > 0.0))
    return KyGeCurve3d::paramOf(point, tol);
  const KyGeVector3d d = point - mCenter;
  const double a =
      nearestAngle(mMajorRadius, mMinorRadius, d.dotProduct(mMajor), d.dotProduct(mMinor));
  // The same angle in [start, start + 2 pi).
  double t = mStart + std::fmod(a - mStart, kTwoPi);
  if (t < mStart)
    t += kTwoPi;
  // Off the arc, either end or another point near in its own right may be nearest.
  return t <= mEnd ? t : KyGeCurve3d::paramOf(point, tol);
}

KyGeVector3d KyGeEllipArc3d::derivAt(double param, int order) const
{
  const double t = param + order * 0.5 * std::numbers::pi;
  return mMajor * (mMajorRadius * std::cos(t)) + mMinor * (mMinorRadius * std::sin(t));
}

bool KyGeEllipArc3d::isPlanar(KyGePlane& plane, const KyGeTol&) const
{
  return plane.set(mCenter, mMajor, mMinor) == Kymo::eOk;
}

Kymo::ErrorStatus KyGeEllipArc3d::transformBy(const KyGeMatrix3d& m)
{
  // The images of the two semi-axes are conjugate semi-diameters P, Q of the new ellipse:
  // point = c + P cos t + Q sin t. Its principal axes lie at t0 with
  // tan 2 t0 = 2 P.Q / (P.P - Q.Q); the parameter then shifts by t0.
  const KyGeVector3d p = (mMajor * mMajorRadius).transformBy(m);
  const KyGeVector3d q = (mMinor * mMinorRadius).transformBy(m);
  if (p.crossProduct(q).isZeroLength())
    return Kymo::eInvalidInput;
  const double t0 = 0.5 * std::atan2(2.0 * p.dotProduct(q), p.lengthSqrd() - q.lengthSqrd());
  KyGeVector3d a = p * std::cos(t0) + q * std::sin(t0);
  KyGeVector3d b = q * std::cos(t0) - p * std::sin(t0);
  double shift = t0;
  if (a.length() < b.length()) {
    // Keep the longer axis as major: move the parameter a further quarter turn.
    const KyGeVector3d major = b;
    b = -a;
    a = major;
    shift += 0.5 * std::numbers::pi;
  }
  mCenter.transformBy(m);
  mMajorRadius = a.length();
  mMinorRadius = b.length();
  mMajor = a / mMajorRadius;
  mMinor = b / mMinorRadius;
  mStart -= shift;
  mEnd -= shift;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyGeEllipArc3d::reverseParam()
{
  // Flipping the minor axis mirrors the parameter: the old angle t lies at -t.
  mMinor = -mMinor;
  const double start = -mEnd;
  mEnd = -mStart;
  mStart = start;
  return Kymo::eOk;
}
