// KyGePoint3d.cpp - 3d point operations.
#include "KyGePoint3d.h"

#include "KyGeMatrix3d.h"
#include "KyGePlanarEnt.h"

#include <cmath>

// Compares, moves and projects points with vector arithmetic on their public coordinates.
// Transforming, rotating, scaling and mirroring overwrite the point and return it for chaining,
// while both projections leave it alone and return a new point. Rotation goes through a matrix and
// transformBy, and mirroring builds on orthoProject.
const KyGePoint3d KyGePoint3d::kOrigin{0.0, 0.0, 0.0};

double KyGePoint3d::distanceTo(const KyGePoint3d& p) const
{
  return (*this - p).length();
}

bool KyGePoint3d::isEqualTo(const KyGePoint3d& p, const KyGeTol& tol) const
{
  return distanceTo(p) <= tol.equalPoint();
}

KyGePoint3d& KyGePoint3d::transformBy(const KyGeMatrix3d& m)
{
  // All four sums are finished before the assignment, since each needs the old x, y and z.
  const double px = m(0, 0) * x + m(0, 1) * y + m(0, 2) * z + m(0, 3);
  const double py = m(1, 0) * x + m(1, 1) * y + m(1, 2) * z + m(1, 3);
  const double pz = m(2, 0) * x + m(2, 1) * y + m(2, 2) * z + m(2, 3);
  const double w = m(3, 0) * x + m(3, 1) * y + m(3, 2) * z + m(3, 3);
  // Only a perspective row gives w != 1; a w of 0 has no finite image, so keep the affine part.
  if (w == 1.0 || w == 0.0)
    return *this = {px, py, pz};
  return *this = {px / w, py / w, pz / w};
}

KyGePoint3d& KyGePoint3d::rotateBy(double angle, const KyGeVector3d& axis,
                                   const KyGePoint3d& center)
{
  KyGeMatrix3d m;
  m.setToRotation(angle, axis, center);
  return transformBy(m);
}

KyGePoint3d& KyGePoint3d::scaleBy(double factor, const KyGePoint3d& center)
{
  // Factor 2 about (1, 0, 0) takes (3, 0, 0) to (5, 0, 0).
  return *this = center + (*this - center) * factor;
}

KyGePoint3d& KyGePoint3d::mirror(const KyGePlanarEnt& plane)
{
  const KyGePoint3d foot = orthoProject(plane);
  return *this = foot + (foot - *this);
}

KyGePoint3d KyGePoint3d::orthoProject(const KyGePlanarEnt& plane) const
{
  const KyGeVector3d n = plane.normal();
  // The dot product is the signed distance to the plane only if n has length 1.
  return *this - n * (*this - plane.pointOnPlane()).dotProduct(n);
}

KyGePoint3d KyGePoint3d::project(const KyGePlanarEnt& plane, const KyGeVector3d& direction,
                                 const KyGeTol& tol) const
{
  const KyGeVector3d n = plane.normal();
  const KyGeVector3d d = direction.normal(tol);
  const double along = d.dotProduct(n);
  if (d.isZeroLength(tol) || std::abs(along) <= tol.equalVector())
    return *this;
  // From 5 above the plane with along = -0.5, the step is -5 / -0.5 = 10 lengths of d.
  return *this + d * ((plane.pointOnPlane() - *this).dotProduct(n) / along);
}
