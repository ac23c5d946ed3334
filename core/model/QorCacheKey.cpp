// QorCacheKey.cpp - the order of dimension keys on the tolerance grid.
#include "QorCacheKey.h"

#include <cmath>
#include <compare>

#include "KyGeContext.h"

namespace {
// Rounding to one grid makes "equal" transitive, which a plain tolerance
// test is not; values closer than the tolerance may still fall into
// neighbouring cells, and then count as different sizes.
double gridCell(double value, double tol)
{
  return tol > 0.0 ? std::round(value / tol) : value;
}
} // namespace

bool qorDistancesLess(const double* a, const double* b, std::size_t count)
{
  const double tol = KyGeContext::gTol.equalPoint();
  for (std::size_t i = 0; i < count; ++i) {
    // The weak order keeps damaged values (NaN) in one place at the end.
    const auto order = std::weak_order(gridCell(a[i], tol), gridCell(b[i], tol));
    if (order != 0)
      return order < 0;
  }
  return false;
}

bool qorDistancesNonZero(const double* distances, std::size_t count)
{
  const double tol = KyGeContext::gTol.equalPoint();
  for (std::size_t i = 0; i < count; ++i)
    if (std::fabs(distances[i]) <= tol)
      return false;
  return true;
}
