// KyGeVector2d.cpp - 2d vector arithmetic and tolerance tests.
#include "KyGeVector2d.h"

#include "KyGeMatrix2d.h"

#include <cmath>
#include <numbers>

// Gives the 2d vector its lengths, angles, tolerance tests and in-place transforms. The tolerance
// tests compare with equalVector() inclusively, and the parallel and perpendicular tests first
// reject zero-length operands, then compare unit copies made by normal(), so operand size does not
// sway the result. The axis constants are built by a constexpr constructor from literals, so they
// are ready before any dynamic initialisation runs.
const KyGeVector2d KyGeVector2d::kIdentity{0.0, 0.0};
const KyGeVector2d KyGeVector2d::kXAxis{1.0, 0.0};
const KyGeVector2d KyGeVector2d::kYAxis{0.0, 1.0};

double KyGeVector2d::length() const
{
  return std::hypot(x, y);
}

double KyGeVector2d::angleTo(const KyGeVector2d& v) const
{
  // Dropping the sign of the cross product loses the turning sense and keeps the result in 0 to
  // pi: from (1, 0) to (0, -1) the cross product is -1 and the angle is pi/2.
  return std::atan2(std::abs(crossProduct(v)), dotProduct(v));
}

double KyGeVector2d::angle() const
{
  const double a = std::atan2(y, x);
  // atan2 returns -pi to pi, so the lower half plane is shifted by a full turn: (0, -1) gives
  // -pi/2, returned as 3 pi/2.
  return a < 0.0 ? a + 2.0 * std::numbers::pi : a;
}

KyGeVector2d KyGeVector2d::normal(const KyGeTol& tol) const
{
  KyGeVector2d v = *this;
  return v.normalize(tol);
}

KyGeVector2d& KyGeVector2d::normalize(const KyGeTol& tol)
{
  // Keeps the division below away from zero; callers cannot assume a unit result for very short
  // input.
  if (isZeroLength(tol))
    return *this;
  return *this /= length();
}

bool KyGeVector2d::isZeroLength(const KyGeTol& tol) const
{
  return length() <= tol.equalVector();
}

bool KyGeVector2d::isUnitLength(const KyGeTol& tol) const
{
  return std::abs(length() - 1.0) <= tol.equalVector();
}

bool KyGeVector2d::isEqualTo(const KyGeVector2d& v, const KyGeTol& tol) const
{
  return (*this - v).length() <= tol.equalVector();
}

bool KyGeVector2d::isParallelTo(const KyGeVector2d& v, const KyGeTol& tol) const
{
  if (isZeroLength(tol) || v.isZeroLength(tol))
    return false;
  // For unit vectors the cross product is the sine of the angle between them, near zero for both
  // equal and opposite directions.
  return std::abs(normal(tol).crossProduct(v.normal(tol))) <= tol.equalVector();
}

bool KyGeVector2d::isCodirectionalTo(const KyGeVector2d& v, const KyGeTol& tol) const
{
  return isParallelTo(v, tol) && dotProduct(v) > 0.0;
}

bool KyGeVector2d::isPerpendicularTo(const KyGeVector2d& v, const KyGeTol& tol) const
{
  if (isZeroLength(tol) || v.isZeroLength(tol))
    return false;
  return std::abs(normal(tol).dotProduct(v.normal(tol))) <= tol.equalVector();
}

KyGeVector2d& KyGeVector2d::transformBy(const KyGeMatrix2d& m)
{
  // Both components are computed before the assignment, so the second row still reads the old x.
  return *this = {m(0, 0) * x + m(0, 1) * y, m(1, 0) * x + m(1, 1) * y};
}

KyGeVector2d& KyGeVector2d::rotateBy(double angle)
{
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return *this = {c * x - s * y, s * x + c * y};
}
