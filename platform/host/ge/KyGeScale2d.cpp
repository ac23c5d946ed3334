// KyGeScale2d.cpp - 2d scale factors.
#include "KyGeScale2d.h"

#include <cmath>

// Compares factors within the equal-point tolerance and writes them to a matrix diagonal; a scale
// is proportional when it equals sx on both axes.
const KyGeScale2d KyGeScale2d::kIdentity;

bool KyGeScale2d::isEqualTo(const KyGeScale2d& s, const KyGeTol& tol) const
{
  return std::abs(sx - s.sx) <= tol.equalPoint() && std::abs(sy - s.sy) <= tol.equalPoint();
}

bool KyGeScale2d::isProportional(const KyGeTol& tol) const
{
  return isEqualTo(KyGeScale2d(sx), tol);
}

KyGeMatrix2d KyGeScale2d::matrix() const
{
  KyGeMatrix2d m;
  m(0, 0) = sx;
  m(1, 1) = sy;
  return m;
}
