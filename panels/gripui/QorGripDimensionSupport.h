// QorGripDimensionSupport.h - small geometry the grip dimension sets share.
#pragma once
#include <numbers>

#include "KyGePlane.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

namespace QorGripDimensionSupport {

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// The unit vector of v; the fallback for a zero vector.
inline KyGeVector3d unitOr(const KyGeVector3d& v, const KyGeVector3d& fallback)
{
  return v.isZeroLength() ? fallback : v.normal();
}

/// v, turned over when it points away from the reference.
inline KyGeVector3d towards(const KyGeVector3d& v, const KyGeVector3d& reference)
{
  return v.dotProduct(reference) < 0.0 ? -v : v;
}

/// The angle of v in the plane through the origin spanned by x and x turned
/// a quarter about the normal, 0 up to a full turn.
inline double angleInPlane(const KyGeVector3d& v, const KyGePoint3d& origin, const KyGeVector3d& x,
                           const KyGeVector3d& normal)
{
  KyGeVector3d y = x;
  y.rotateBy(std::numbers::pi / 2, normal);
  const double angle = v.angleOnPlane(KyGePlane(origin, x, y));
  return angle > kTwoPi && angle <= 2 * kTwoPi ? angle - kTwoPi : angle;
}

} // namespace QorGripDimensionSupport
