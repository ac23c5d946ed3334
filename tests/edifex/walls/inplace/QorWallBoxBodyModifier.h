// QorWallBoxBodyModifier.h - a wall's body modifier of a box, for the tests
// of its in-place edit, and the height of the middle of its solid.
#pragma once
#include "FormixBody.h"
#include "QorDbWall.h"

/// The wall's first body modifier becomes (or, when it has none, gets added
/// as) a box 200 x 100 x 400 whose middle stands 200 up.
inline Kymo::ErrorStatus qorSetTestBoxBodyModifier(KyDbObjectId wallId)
{
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForWrite);
  if (!wall)
    return Kymo::eNullObjectId;
  QorWallBodyModifier modifier =
      wall->bodyModifiers().count() > 0 ? *wall->bodyModifiers().at(0) : QorWallBodyModifier();
  modifier.solid = QorWallSolid(Formix::Body::box({100, -50, 0}, {200, 100, 400}));
  return wall->bodyModifiers().count() > 0 ? wall->setBodyModifier(0, modifier)
                                           : wall->addBodyModifier(modifier);
}

/// The height of the middle of the wall's first body modifier.
inline double qorBodyModifierMiddleHeight(KyDbObjectId wallId)
{
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
  double area = 0, volume = 0;
  Formix::Point3d centroid;
  Formix::Vector3d moments, products;
  wall->bodyModifiers().at(0)->solid.body()->massProperties(area, volume, centroid, moments,
                                                            products);
  return centroid.z;
}
