// KyGeRay3d.cpp - 3d half lines.
#include "KyGeRay3d.h"

#include "KyGeUnbounded.h"

// Builds half lines as linear entities with parameters from 0 to infinity. Both set() overloads
// test their input before assigning, so a refused call changes nothing.
KyGeRay3d::KyGeRay3d() : KyGeLinearEnt3d(KyGePoint3d::kOrigin, KyGeVector3d::kXAxis, 0.0, kInf) {}

KyGeRay3d::KyGeRay3d(const KyGePoint3d& point, const KyGeVector3d& direction)
    : KyGeLinearEnt3d(point, direction, 0.0, kInf)
{
}

KyGeRay3d::KyGeRay3d(const KyGePoint3d& point1, const KyGePoint3d& point2)
    : KyGeRay3d(point1, point2 - point1)
{
}

// Success also puts the range back to 0 to infinity, dropping one given by setInterval().
Kymo::ErrorStatus KyGeRay3d::set(const KyGePoint3d& point, const KyGeVector3d& direction)
{
  if (direction.isZeroLength())
    return Kymo::eInvalidInput;
  *this = KyGeRay3d(point, direction);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyGeRay3d::set(const KyGePoint3d& point1, const KyGePoint3d& point2)
{
  if (point1.isEqualTo(point2))
    return Kymo::eInvalidInput;
  return set(point1, point2 - point1);
}

Kymo::ErrorStatus KyGeRay3d::setInterval(const KyGeInterval& interval)
{
  // Equal flags mean bounded on both sides or on neither.
  if (interval.isBoundedBelow() == interval.isBoundedAbove())
    return Kymo::eInvalidInput;
  mLower = interval.lowerBound();
  mUpper = interval.upperBound();
  return Kymo::eOk;
}
