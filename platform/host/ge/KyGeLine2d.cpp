// KyGeLine2d.cpp - unbounded 2d lines.
#include "KyGeLine2d.h"

#include "KyGeLift.h"

using KyGeLift::lift;

// Keeps an unbounded 2d line as a 3d line, mLine, in the z = 0 plane. Constructors and set() lift
// their points and directions with z = 0, and set() returns the status mLine gives.
const KyGeLine2d KyGeLine2d::kXAxis;
const KyGeLine2d KyGeLine2d::kYAxis(KyGePoint2d::kOrigin, KyGeVector2d::kYAxis);

KyGeLine2d::KyGeLine2d(const KyGePoint2d& point, const KyGeVector2d& direction)
    : mLine(lift(point), lift(direction))
{
}

KyGeLine2d::KyGeLine2d(const KyGePoint2d& point1, const KyGePoint2d& point2)
    : mLine(lift(point1), lift(point2))
{
}

Kymo::ErrorStatus KyGeLine2d::set(const KyGePoint2d& point, const KyGeVector2d& direction)
{
  return mLine.set(lift(point), lift(direction));
}

Kymo::ErrorStatus KyGeLine2d::set(const KyGePoint2d& point1, const KyGePoint2d& point2)
{
  return mLine.set(lift(point1), lift(point2));
}
