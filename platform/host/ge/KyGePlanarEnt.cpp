// KyGePlanarEnt.cpp - queries on the carrier plane.
#include "KyGePlanarEnt.h"

#include "KyGeLinearEnt3d.h"
#include "KyGeMatrix3d.h"

#include <cmath>

// Answers distance, containment, parallelism and intersection questions from an origin and two
// in-plane axes. The unit normal is not stored but recomputed from the axes on every call, so it
// cannot go stale when they change. transformFrame is the one function here that alters the frame,
// and it does not renormalise the axes.
KyGeVector3d KyGePlanarEnt::normal() const
{
  return mAxis1.crossProduct(mAxis2).normal();
}

void KyGePlanarEnt::getCoordSystem(KyGePoint3d& origin, KyGeVector3d& axis1,
                                   KyGeVector3d& axis2) const
{
  origin = mOrigin;
  axis1 = mAxis1;
  axis2 = mAxis2;
}

KyGePoint3d KyGePlanarEnt::closestPointTo(const KyGePoint3d& point) const
{
  return point.orthoProject(*this);
}

double KyGePlanarEnt::distanceTo(const KyGePoint3d& point) const
{
  return std::abs((point - mOrigin).dotProduct(normal()));
}

bool KyGePlanarEnt::isOn(const KyGePoint3d& point, const KyGeTol& tol) const
{
  return distanceTo(point) <= tol.equalPoint();
}

bool KyGePlanarEnt::isParallelTo(const KyGeLinearEnt3d& line, const KyGeTol& tol) const
{
  return line.direction().isPerpendicularTo(normal(), tol);
}

bool KyGePlanarEnt::isParallelTo(const KyGePlanarEnt& plane, const KyGeTol& tol) const
{
  return normal().isParallelTo(plane.normal(), tol);
}

bool KyGePlanarEnt::isPerpendicularTo(const KyGeLinearEnt3d& line, const KyGeTol& tol) const
{
  return line.direction().isParallelTo(normal(), tol);
}

bool KyGePlanarEnt::isCoplanarTo(const KyGePlanarEnt& plane, const KyGeTol& tol) const
{
  // The qualified call tests the unbounded carrier plane even where a derived class overrides
  // isOn.
  return isParallelTo(plane, tol) && KyGePlanarEnt::isOn(plane.mOrigin, tol);
}

bool KyGePlanarEnt::intersectWith(const KyGeLinearEnt3d& line, KyGePoint3d& point,
                                  const KyGeTol& tol) const
{
  if (isParallelTo(line, tol))
    return false;
  const KyGeVector3d n = normal();
  const KyGeVector3d d = line.direction();
  const KyGePoint3d p = line.pointOnLine();
  // The parallel test above keeps d.n away from zero. For the plane z = 5, p = (1, 2, 0) and d =
  // (0, 0, 1) the factor is 5 / 1, giving (1, 2, 5).
  const KyGePoint3d hit = p + d * ((mOrigin - p).dotProduct(n) / d.dotProduct(n));
  // isOn is virtual here, so a bounded entity can reject a hit outside its extent.
  if (!line.isOn(hit, tol) || !isOn(hit, tol))
    return false;
  point = hit;
  return true;
}

Kymo::ErrorStatus KyGePlanarEnt::transformFrame(const KyGeMatrix3d& m)
{
  const KyGeVector3d a1 = KyGeVector3d(mAxis1).transformBy(m);
  const KyGeVector3d a2 = KyGeVector3d(mAxis2).transformBy(m);
  // Tested on transformed copies before any member is written, so a collapse leaves the frame
  // intact.
  if (a1.crossProduct(a2).isZeroLength())
    return Kymo::eInvalidInput;
  mOrigin.transformBy(m);
  mAxis1 = a1;
  mAxis2 = a2;
  return Kymo::eOk;
}
