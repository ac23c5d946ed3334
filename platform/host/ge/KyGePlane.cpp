// KyGePlane.cpp - unbounded planes.
#include "KyGePlane.h"

#include "KyGeLine3d.h"
#include "KyGeMatrix3d.h"

// Builds planes from a normal, two axes or three points and reduces each to a unit, perpendicular
// frame. The three-point form goes through the two-axis form, which shares orthonormalize() with
// transformBy. Every set() checks its input before writing, so a failed call leaves the plane as
// it was.
const KyGePlane KyGePlane::kXYPlane;
// Axis order fixes the normal: y x z gives +x here, and z x x gives +y for the next plane.
const KyGePlane KyGePlane::kYZPlane(KyGePoint3d::kOrigin, KyGeVector3d::kYAxis,
                                    KyGeVector3d::kZAxis);
const KyGePlane KyGePlane::kZXPlane(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis,
                                    KyGeVector3d::kXAxis);

KyGePlane::KyGePlane(const KyGePoint3d& point, const KyGeVector3d& normal)
{
  // Stored first because a failing set() changes nothing: the plane then keeps this origin with
  // the default x and y axes.
  mOrigin = point;
  set(point, normal);
}

KyGePlane::KyGePlane(const KyGePoint3d& origin, const KyGeVector3d& uAxis,
                     const KyGeVector3d& vAxis)
{
  mOrigin = origin;
  set(origin, uAxis, vAxis);
}

KyGePlane::KyGePlane(const KyGePoint3d& p1, const KyGePoint3d& p2, const KyGePoint3d& p3)
{
  mOrigin = p1;
  set(p1, p2, p3);
}

Kymo::ErrorStatus KyGePlane::set(const KyGePoint3d& point, const KyGeVector3d& normal)
{
  if (normal.isZeroLength())
    return Kymo::eInvalidInput;
  const KyGeVector3d n = normal.normal();
  mOrigin = point;
  mAxis1 = n.perpVector().normal();
  // This order makes axis1 x axis2 equal n, so normal() returns the given direction.
  mAxis2 = n.crossProduct(mAxis1);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyGePlane::set(const KyGePoint3d& origin, const KyGeVector3d& uAxis,
                                 const KyGeVector3d& vAxis)
{
  if (uAxis.isZeroLength() || vAxis.isZeroLength() || uAxis.isParallelTo(vAxis))
    return Kymo::eInvalidInput;
  mOrigin = origin;
  mAxis1 = uAxis;
  mAxis2 = vAxis;
  orthonormalize();
  return Kymo::eOk;
}

Kymo::ErrorStatus KyGePlane::set(const KyGePoint3d& p1, const KyGePoint3d& p2,
                                 const KyGePoint3d& p3)
{
  if (p1.isEqualTo(p2) || p1.isEqualTo(p3) || p2.isEqualTo(p3))
    return Kymo::eInvalidInput;
  // Distinct but collinear points are rejected there, as their difference vectors are parallel.
  return set(p1, p2 - p1, p3 - p1);
}

void KyGePlane::orthonormalize()
{
  // Taken before the axes change, since both define it. With axes (2, 0, 0) and (1, 3, 0), n is
  // (0, 0, 1) and the axes become (1, 0, 0) and (0, 1, 0).
  const KyGeVector3d n = mAxis1.crossProduct(mAxis2).normal();
  mAxis1 = mAxis1.normal();
  mAxis2 = n.crossProduct(mAxis1);
}

double KyGePlane::signedDistanceTo(const KyGePoint3d& point) const
{
  return (point - mOrigin).dotProduct(normal());
}

bool KyGePlane::isEqualTo(const KyGePlane& plane, const KyGeTol& tol) const
{
  return isCoplanarTo(plane, tol);
}

bool KyGePlane::intersectWith(const KyGePlane& plane, KyGeLine3d& line, const KyGeTol& tol) const
{
  if (isParallelTo(plane, tol))
    return false;
  const KyGeVector3d n1 = normal();
  const KyGeVector3d n2 = plane.normal();
  const KyGeVector3d dir = n1.crossProduct(n2);
  // The point of the line nearest this plane's origin: solve n1.p = d1, n2.p = d2, dir.p = dir.o.
  const double d1 = n1.dotProduct(mOrigin.asVector());
  const double d2 = n2.dotProduct(plane.mOrigin.asVector());
  // dir is not unit length, hence the division by its square. For the planes z = 2 and x = 3, dir
  // is (0, 1, 0) and p = (0, 0, 2) + (3, 0, 0) = (3, 0, 2).
  const KyGeVector3d p = (n2.crossProduct(dir) * d1 + dir.crossProduct(n1) * d2) / dir.lengthSqrd();
  line.set(KyGePoint3d::kOrigin + p, dir.normal());
  return true;
}

Kymo::ErrorStatus KyGePlane::transformBy(const KyGeMatrix3d& m)
{
  if (const auto es = transformFrame(m); es != Kymo::eOk)
    return es;
  // Scaling or shear can leave the axes stretched or skewed.
  orthonormalize();
  return Kymo::eOk;
}
