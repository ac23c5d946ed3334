// KyGeContext.cpp - the global tolerance and the default perpendicular rule.
#include "KyGeContext.h"

#include "KyGeVector3d.h"

#include <cmath>

namespace {

KyGeVector3d arbitraryAxisPerpendicular(const KyGeVector3d& v)
{
  const double len = v.length();
  if (len == 0.0)
    return KyGeVector3d::kIdentity;
  // The drawing format's arbitrary-axis threshold: near the z axis, cross with y instead.
  constexpr double kNearZ = 1.0 / 64.0;
  const bool nearZ = std::abs(v.x) / len < kNearZ && std::abs(v.y) / len < kNearZ;
  return (nearZ ? KyGeVector3d::kYAxis : KyGeVector3d::kZAxis).crossProduct(v);
}

} // namespace

KyGeTol KyGeContext::gTol;
KyGeVector3d (*KyGeContext::gOrthoVector)(const KyGeVector3d&) = arbitraryAxisPerpendicular;
