// QorCacheKey.cpp - tolerant lexicographic order of dimension keys.
#include "QorCacheKey.h"

#include <cmath>

#include "KyGeContext.h"

bool qorDistancesLess(const double* a, const double* b, std::size_t count)
{
  const double tol = KyGeContext::gTol.equalPoint();
  for (std::size_t i = 0; i < count; ++i) {
    if (std::fabs(a[i] - b[i]) <= tol)
      continue;
    return a[i] < b[i];
  }
  return false;
}
