// KyGeLine3d.cpp - unbounded 3d lines.
#include "KyGeLine3d.h"

#include "KyGeUnbounded.h"

// Builds unbounded 3d lines by giving the linear base a point, a direction and an infinite range.
// The set() overloads test their input before assigning a freshly built line, so a rejected call
// changes nothing.
const KyGeLine3d KyGeLine3d::kXAxis;
const KyGeLine3d KyGeLine3d::kYAxis(KyGePoint3d::kOrigin, KyGeVector3d::kYAxis);
const KyGeLine3d KyGeLine3d::kZAxis(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis);

KyGeLine3d::KyGeLine3d() : KyGeLinearEnt3d(KyGePoint3d::kOrigin, KyGeVector3d::kXAxis, -kInf, kInf)
{
}

KyGeLine3d::KyGeLine3d(const KyGePoint3d& point, const KyGeVector3d& direction)
    : KyGeLinearEnt3d(point, direction, -kInf, kInf)
{
}

// The unnormalized difference becomes the direction, which puts parameter 0 on point1 and
// parameter 1 on point2.
KyGeLine3d::KyGeLine3d(const KyGePoint3d& point1, const KyGePoint3d& point2)
    : KyGeLine3d(point1, point2 - point1)
{
}

Kymo::ErrorStatus KyGeLine3d::set(const KyGePoint3d& point, const KyGeVector3d& direction)
{
  if (direction.isZeroLength())
    return Kymo::eInvalidInput;
  *this = KyGeLine3d(point, direction);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyGeLine3d::set(const KyGePoint3d& point1, const KyGePoint3d& point2)
{
  if (point1.isEqualTo(point2))
    return Kymo::eInvalidInput;
  return set(point1, point2 - point1);
}

Kymo::ErrorStatus KyGeLine3d::setInterval(const KyGeInterval& interval)
{
  // A bound on even one side is refused; acceptance changes no member.
  return interval.isBoundedBelow() || interval.isBoundedAbove() ? Kymo::eInvalidInput : Kymo::eOk;
}
