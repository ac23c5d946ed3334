// KyGeCircArc2d.cpp - 2d circular arcs: a 3d arc with normal +z (counter-clockwise) or -z.
#include "KyGeCircArc2d.h"

#include "KyGeLift.h"

#include <numbers>

using KyGeLift::drop;
using KyGeLift::lift;

// Represents a 2d arc by a 3d arc in the xy plane: arguments are lifted, the 3d arc checks and
// stores them, and results are dropped back to 2d. The sense of rotation has no field of its own
// but lives in the sign of the normal's z. Constructors ignore the status, so refused input leaves
// the default arc.
KyGeCircArc2d::KyGeCircArc2d(const KyGePoint2d& center, double radius)
{
  set(center, radius);
}

KyGeCircArc2d::KyGeCircArc2d(const KyGePoint2d& center, double radius, double startAngle,
                             double endAngle, const KyGeVector2d& refVec, bool isClockWise)
{
  set(center, radius, startAngle, endAngle, refVec, isClockWise);
}

KyGeCircArc2d::KyGeCircArc2d(const KyGePoint2d& start, const KyGePoint2d& point,
                             const KyGePoint2d& end)
{
  set(start, point, end);
}

Kymo::ErrorStatus KyGeCircArc2d::set(const KyGePoint2d& center, double radius)
{
  // The defaulted arguments also reset the reference vector to the x axis and the sense to
  // counter-clockwise.
  return set(center, radius, 0.0, 2.0 * std::numbers::pi);
}

Kymo::ErrorStatus KyGeCircArc2d::set(const KyGePoint2d& center, double radius, double startAngle,
                                     double endAngle, const KyGeVector2d& refVec, bool isClockWise)
{
  // Angles counted clockwise are angles counted counter-clockwise about -z.
  const KyGeVector3d normal = isClockWise ? -KyGeVector3d::kZAxis : KyGeVector3d::kZAxis;
  return mArc.set(lift(center), normal, lift(refVec), radius, startAngle, endAngle);
}

Kymo::ErrorStatus KyGeCircArc2d::set(const KyGePoint2d& start, const KyGePoint2d& point,
                                     const KyGePoint2d& end)
{
  // The order of the points decides the sense: (0,1), (1,0), (0,-1) turn right, so the normal is
  // -z and the arc clockwise.
  return mArc.set(lift(start), lift(point), lift(end));
}

KyGePoint2d KyGeCircArc2d::center() const
{
  return drop(mArc.center());
}

KyGeVector2d KyGeCircArc2d::refVec() const
{
  return drop(mArc.refVec());
}

KyGePoint2d KyGeCircArc2d::startPoint() const
{
  return drop(mArc.startPoint());
}

KyGePoint2d KyGeCircArc2d::endPoint() const
{
  return drop(mArc.endPoint());
}

KyGeCircArc2d& KyGeCircArc2d::setCenter(const KyGePoint2d& center)
{
  mArc.setCenter(lift(center));
  return *this;
}

Kymo::ErrorStatus KyGeCircArc2d::setRefVec(const KyGeVector2d& refVec)
{
  // Passing the present normal keeps the sense; the angles stay, so the arc turns with the vector.
  return mArc.setAxes(mArc.normal(), lift(refVec));
}
