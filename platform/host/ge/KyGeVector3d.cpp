// KyGeVector3d.cpp - 3d vector arithmetic and tolerance tests.
#include "KyGeVector3d.h"

#include "KyGeAngles.h"
#include "KyGeMatrix3d.h"
#include "KyGePlanarEnt.h"

#include <cmath>
#include <numbers>

// Gives the 3d vector its lengths, angles, tolerance tests and in-place transforms. Angles come
// from atan2 of a sine-like and a cosine-like product, so the operands need not be unit length.
// The parallel and perpendicular tests reject zero-length operands and then compare unit copies,
// while rotateBy() builds a matrix and hands it to transformBy().
const KyGeVector3d KyGeVector3d::kIdentity{0.0, 0.0, 0.0};
const KyGeVector3d KyGeVector3d::kXAxis{1.0, 0.0, 0.0};
const KyGeVector3d KyGeVector3d::kYAxis{0.0, 1.0, 0.0};
const KyGeVector3d KyGeVector3d::kZAxis{0.0, 0.0, 1.0};

double KyGeVector3d::length() const
{
  return std::sqrt(lengthSqrd());
}

double KyGeVector3d::angleTo(const KyGeVector3d& v) const
{
  // atan2 of sine and cosine keeps full precision near 0 and pi, where acos does not.
  return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double KyGeVector3d::angleTo(const KyGeVector3d& v, const KyGeVector3d& reference) const
{
  const double a = angleTo(v);
  // A cross product pointing against the reference means the short way round is clockwise, so the
  // long way is returned: x to y about -z gives 2 pi - pi/2 = 3 pi/2. The test for 0 keeps
  // coinciding directions from reporting a full turn. For exactly opposite vectors the cross
  // product is null and the result is pi whatever the reference.
  if (crossProduct(v).dotProduct(reference) < 0.0)
    return a == 0.0 ? 0.0 : kTwoPi - a;
  return a;
}

double KyGeVector3d::angleOnPlane(const KyGePlanarEnt& plane) const
{
  KyGePoint3d origin;
  KyGeVector3d axis1, axis2;
  plane.getCoordSystem(origin, axis1, axis2);
  const KyGeVector3d u = axis1.normal();
  // The second measuring axis is rebuilt from the normal and u instead of taken from axis2, so it
  // is perpendicular to u even if the plane's own axes are not perpendicular to each other.
  const KyGeVector3d w = plane.normal().crossProduct(u);
  // The part of the vector along the plane's normal adds nothing to either dot product, so no
  // separate projection is needed.
  const double a = std::atan2(dotProduct(w), dotProduct(u));
  return a < 0.0 ? a + kTwoPi : a;
}

KyGeVector3d KyGeVector3d::perpVector() const
{
  return KyGeContext::gOrthoVector(*this);
}

KyGeVector3d KyGeVector3d::normal(const KyGeTol& tol) const
{
  KyGeVector3d v = *this;
  return v.normalize(tol);
}

KyGeVector3d& KyGeVector3d::normalize(const KyGeTol& tol)
{
  if (isZeroLength(tol))
    return *this;
  return *this /= length();
}

bool KyGeVector3d::isZeroLength(const KyGeTol& tol) const
{
  return length() <= tol.equalVector();
}

bool KyGeVector3d::isUnitLength(const KyGeTol& tol) const
{
  return std::abs(length() - 1.0) <= tol.equalVector();
}

bool KyGeVector3d::isEqualTo(const KyGeVector3d& v, const KyGeTol& tol) const
{
  return (*this - v).length() <= tol.equalVector();
}

bool KyGeVector3d::isParallelTo(const KyGeVector3d& v, const KyGeTol& tol) const
{
  if (isZeroLength(tol) || v.isZeroLength(tol))
    return false;
  // The length of the cross product of two unit vectors is the sine of their angle, so opposite
  // directions pass as well.
  return normal(tol).crossProduct(v.normal(tol)).length() <= tol.equalVector();
}

bool KyGeVector3d::isCodirectionalTo(const KyGeVector3d& v, const KyGeTol& tol) const
{
  // The parallel test accepts both senses; the sign of the dot product leaves out the opposite
  // one.
  return isParallelTo(v, tol) && dotProduct(v) > 0.0;
}

bool KyGeVector3d::isPerpendicularTo(const KyGeVector3d& v, const KyGeTol& tol) const
{
  if (isZeroLength(tol) || v.isZeroLength(tol))
    return false;
  return std::abs(normal(tol).dotProduct(v.normal(tol))) <= tol.equalVector();
}

KyGeVector3d& KyGeVector3d::transformBy(const KyGeMatrix3d& m)
{
  // The whole triple is evaluated before it is assigned, so each row works on the old x, y and z.
  return *this = {m(0, 0) * x + m(0, 1) * y + m(0, 2) * z, m(1, 0) * x + m(1, 1) * y + m(1, 2) * z,
                  m(2, 0) * x + m(2, 1) * y + m(2, 2) * z};
}

KyGeVector3d& KyGeVector3d::rotateBy(double angle, const KyGeVector3d& axis)
{
  KyGeMatrix3d m;
  m.setToRotation(angle, axis);
  // transformBy() ignores the translation column, so only the turning part of the matrix takes
  // effect.
  return transformBy(m);
}
