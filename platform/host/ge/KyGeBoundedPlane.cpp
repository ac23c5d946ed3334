// KyGeBoundedPlane.cpp - planar parallelograms.
#include "KyGeBoundedPlane.h"

#include "KyGeMatrix3d.h"

#include <cmath>

// Reads the inherited origin and axes as a corner and two full-length sides, so the face ends
// where both side coordinates reach 1. Membership narrows the carrier plane's own test to that
// range, and transforms go to the shared frame code.
KyGeBoundedPlane::KyGeBoundedPlane(const KyGePoint3d& origin, const KyGeVector3d& side1,
                                   const KyGeVector3d& side2)
    : KyGePlanarEnt(origin, side1, side2)
{
}

Kymo::ErrorStatus KyGeBoundedPlane::set(const KyGePoint3d& origin, const KyGeVector3d& side1,
                                        const KyGeVector3d& side2)
{
  // Checked before any field is written, so a refused call leaves the face as it was.
  if (side1.isZeroLength() || side2.isZeroLength() || side1.isParallelTo(side2))
    return Kymo::eInvalidInput;
  mOrigin = origin;
  mAxis1 = side1;
  mAxis2 = side2;
  return Kymo::eOk;
}

bool KyGeBoundedPlane::isOn(const KyGePoint3d& point, const KyGeTol& tol) const
{
  const KyGeVector3d n = mAxis1.crossProduct(mAxis2);
  if (n.isZeroLength(tol) || !KyGePlanarEnt::isOn(point, tol))
    return false;
  // Coordinates along the sides; the edge tolerance is a distance, so scale it per side.
  const KyGeVector3d d = point - mOrigin;
  const double nn = n.lengthSqrd();
  // For d = a*side1 + b*side2, crossing with side2 leaves a times n.
  const double a = d.crossProduct(mAxis2).dotProduct(n) / nn;
  const double b = mAxis1.crossProduct(d).dotProduct(n) / nn;
  // For a 4 by 2 rectangle and tolerance 0.01, ta is 0.01 * 2 / 8 = 0.0025, which is 0.01 along
  // the side of length 4.
  const double ta = tol.equalPoint() * mAxis2.length() / std::sqrt(nn);
  const double tb = tol.equalPoint() * mAxis1.length() / std::sqrt(nn);
  return a >= -ta && a <= 1.0 + ta && b >= -tb && b <= 1.0 + tb;
}

Kymo::ErrorStatus KyGeBoundedPlane::transformBy(const KyGeMatrix3d& m)
{
  return transformFrame(m);
}
