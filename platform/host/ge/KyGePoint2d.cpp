// KyGePoint2d.cpp - 2d point operations.
#include "KyGePoint2d.h"

#include "KyGeLinearEnt2d.h"
#include "KyGeMatrix2d.h"

#include <cmath>

// Moves and compares 2d points; the transforming functions overwrite the point and return it, so
// calls can be chained.
const KyGePoint2d KyGePoint2d::kOrigin{0.0, 0.0};

double KyGePoint2d::distanceTo(const KyGePoint2d& p) const
{
  return (*this - p).length();
}

bool KyGePoint2d::isEqualTo(const KyGePoint2d& p, const KyGeTol& tol) const
{
  return distanceTo(p) <= tol.equalPoint();
}

KyGePoint2d& KyGePoint2d::transformBy(const KyGeMatrix2d& m)
{
  // Both coordinates are computed from the old x and y before the assignment.
  return *this = {m(0, 0) * x + m(0, 1) * y + m(0, 2), m(1, 0) * x + m(1, 1) * y + m(1, 2)};
}

KyGePoint2d& KyGePoint2d::rotateBy(double angle, const KyGePoint2d& center)
{
  return *this = center + (*this - center).rotateBy(angle);
}

KyGePoint2d& KyGePoint2d::scaleBy(double factor, const KyGePoint2d& center)
{
  return *this = center + (*this - center) * factor;
}

KyGePoint2d& KyGePoint2d::mirror(const KyGeLinearEnt2d& line)
{
  // The projection uses the direction twice, so it relies on unit length. Mirroring (3, 4) in the
  // x axis gives foot (3, 0) and result (3, -4).
  const KyGePoint2d foot =
      line.pointOnLine() +
      line.direction() * (*this - line.pointOnLine()).dotProduct(line.direction());
  return *this = foot + (foot - *this);
}
