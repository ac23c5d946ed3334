// KyGeRay2d.cpp - 2d half lines.
#include "KyGeRay2d.h"

#include "KyGeLift.h"

using KyGeLift::lift;

KyGeRay2d::KyGeRay2d(const KyGePoint2d& point, const KyGeVector2d& direction)
    : mRay(lift(point), lift(direction))
{
}

KyGeRay2d::KyGeRay2d(const KyGePoint2d& point1, const KyGePoint2d& point2)
    : mRay(lift(point1), lift(point2))
{
}

// The status is the 3d ray's own: a zero-length direction gives eInvalidInput and leaves the ray
// as it was.
Kymo::ErrorStatus KyGeRay2d::set(const KyGePoint2d& point, const KyGeVector2d& direction)
{
  return mRay.set(lift(point), lift(direction));
}

Kymo::ErrorStatus KyGeRay2d::set(const KyGePoint2d& point1, const KyGePoint2d& point2)
{
  // Points equal within the tolerance are refused there too.
  return mRay.set(lift(point1), lift(point2));
}
