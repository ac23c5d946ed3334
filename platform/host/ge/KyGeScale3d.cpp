// KyGeScale3d.cpp - 3d scale factors.
#include "KyGeScale3d.h"

#include <cmath>

// Compares three factors within the equal-point tolerance and writes them to a matrix diagonal.
const KyGeScale3d KyGeScale3d::kIdentity;

bool KyGeScale3d::isEqualTo(const KyGeScale3d& s, const KyGeTol& tol) const
{
  return std::abs(sx - s.sx) <= tol.equalPoint() && std::abs(sy - s.sy) <= tol.equalPoint() &&
         std::abs(sz - s.sz) <= tol.equalPoint();
}

bool KyGeScale3d::isProportional(const KyGeTol& tol) const
{
  // Signs count: sx = 2 with sz = -2 is a difference of 4.
  return isEqualTo(KyGeScale3d(sx), tol);
}

KyGeMatrix3d KyGeScale3d::matrix() const
{
  KyGeMatrix3d m;
  m(0, 0) = sx;
  m(1, 1) = sy;
  m(2, 2) = sz;
  return m;
}
