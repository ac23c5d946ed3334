// KyGeEllipArc2d.cpp - 2d elliptical arcs through their 3d twins.
#include "KyGeEllipArc2d.h"

#include "KyGeCircArc2d.h"
#include "KyGeLift.h"

using KyGeLift::drop;
using KyGeLift::lift;

namespace {

// Runs a 2d elliptical arc on a 3d one, mArc, that lies in the z = 0 plane. Arguments are lifted
// into that plane, mArc validates and computes, and points and vectors are dropped back to x and
// y. A circular arc is first made a 3d circular arc, from which mArc takes its axes, radius and
// angles.
KyGeCircArc3d arcIn3d(const KyGeCircArc2d& arc)
{
  // The 3d ellipse takes normal x refVec as its minor axis, so the sign of the normal carries the
  // direction of travel. With refVec (1, 0), a clockwise arc has normal -z and minor axis (0, -1),
  // and isClockWise() finds a negative z.
  const KyGeVector3d normal = arc.isClockWise() ? -KyGeVector3d::kZAxis : KyGeVector3d::kZAxis;
  return KyGeCircArc3d(lift(arc.center()), normal, lift(arc.refVec()), arc.radius(), arc.startAng(),
                       arc.endAng());
}

} // namespace

KyGeEllipArc2d::KyGeEllipArc2d(const KyGeCircArc2d& arc) : mArc(arcIn3d(arc)) {}

// Values that set() would refuse leave mArc the default unit circle, and no status reports it.
KyGeEllipArc2d::KyGeEllipArc2d(const KyGePoint2d& center, const KyGeVector2d& majorAxis,
                               const KyGeVector2d& minorAxis, double majorRadius,
                               double minorRadius, double startAngle, double endAngle)
    : mArc(lift(center), lift(majorAxis), lift(minorAxis), majorRadius, minorRadius, startAngle,
           endAngle)
{
}

Kymo::ErrorStatus KyGeEllipArc2d::set(const KyGePoint2d& center, const KyGeVector2d& majorAxis,
                                      const KyGeVector2d& minorAxis, double majorRadius,
                                      double minorRadius, double startAngle, double endAngle)
{
  return mArc.set(lift(center), lift(majorAxis), lift(minorAxis), majorRadius, minorRadius,
                  startAngle, endAngle);
}

KyGePoint2d KyGeEllipArc2d::center() const
{
  return drop(mArc.center());
}

KyGeVector2d KyGeEllipArc2d::majorAxis() const
{
  return drop(mArc.majorAxis());
}

KyGeVector2d KyGeEllipArc2d::minorAxis() const
{
  return drop(mArc.minorAxis());
}

KyGePoint2d KyGeEllipArc2d::startPoint() const
{
  return drop(mArc.startPoint());
}

KyGePoint2d KyGeEllipArc2d::endPoint() const
{
  return drop(mArc.endPoint());
}

KyGeEllipArc2d& KyGeEllipArc2d::setCenter(const KyGePoint2d& center)
{
  mArc.setCenter(lift(center));
  return *this;
}

Kymo::ErrorStatus KyGeEllipArc2d::setAxes(const KyGeVector2d& majorAxis,
                                          const KyGeVector2d& minorAxis)
{
  // mArc normalizes both axes and makes the minor one exactly perpendicular, so minorAxis() may
  // differ slightly from the argument.
  return mArc.setAxes(lift(majorAxis), lift(minorAxis));
}
