// KyGeEntity3d.cpp - transforms common to every 3d entity.
#include "KyGeEntity3d.h"

#include "KyGeMatrix3d.h"

#include <cmath>

// Turns each named transform into one matrix and hands it to the virtual transformBy, where the
// derived class decides whether it can take it. A zero axis or unusable factor is refused before
// that call, so the entity stays unchanged.
Kymo::ErrorStatus KyGeEntity3d::translateBy(const KyGeVector3d& offset)
{
  return transformBy(KyGeMatrix3d::translation(offset));
}

Kymo::ErrorStatus KyGeEntity3d::rotateBy(double angle, const KyGeVector3d& axis,
                                         const KyGePoint3d& center)
{
  if (axis.isZeroLength())
    return Kymo::eInvalidInput;
  return transformBy(KyGeMatrix3d::rotation(angle, axis, center));
}

Kymo::ErrorStatus KyGeEntity3d::scaleBy(double factor, const KyGePoint3d& center)
{
  // Zero would collapse the entity to a point; negative factors pass.
  if (!std::isfinite(factor) || factor == 0.0)
    return Kymo::eInvalidInput;
  return transformBy(KyGeMatrix3d::scaling(factor, center));
}

Kymo::ErrorStatus KyGeEntity3d::mirror(const KyGePlane& plane)
{
  return transformBy(KyGeMatrix3d().setToMirroring(plane));
}
