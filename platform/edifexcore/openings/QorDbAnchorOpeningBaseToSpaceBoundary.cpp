// QorDbAnchorOpeningBaseToSpaceBoundary.cpp - the opening anchor to a space
// boundary's edge: its class and its filing, which adds only its version to
// what every anchor to a boundary's edge files.
#include "QorDbAnchorOpeningBaseToSpaceBoundary.h"

#include "KyDbObjectId.h"
#include "QorEdifexClassDefs.h"

QOR_EDIFEX_DEFINE_CLASS(QorDbAnchorOpeningBaseToSpaceBoundary, QorDbAnchorEntToSpaceBoundary, 129,
                        "QOR_ANCHOR_OPENING_BASE_TO_SPACE_BOUNDARY")

Kymo::ErrorStatus
qorOpenAnchorOpeningBaseToSpaceBoundary(QorDbAnchorOpeningBaseToSpaceBoundary*& anchor,
                                        KyDbObjectId id, KyDbOpenMode mode, bool openErased)
{
  return QorDbAnchorOpeningBaseToSpaceBoundary::open(anchor, id, mode, openErased);
}

void QorDbAnchorOpeningBaseToSpaceBoundary::updateEcs(QorEcsData& ecs)
{
  if (!ecs.dirty || ecs.assertWriteEnabled() != Kymo::eOk)
    return;
  ecs.dirty = 0;
  KyDbOpenGuard<QorDbSpaceBoundary> boundary(boundaryId(), KyDbOpenMode::eForRead);
  KyGePoint3d origin;
  KyGeVector3d x;
  if (!boundary || placementOn(*boundary, origin, x) != Kymo::eOk)
    return;
  KyGeVector3d z = KyGeVector3d::kZAxis;
  if (const KyGeMatrix3d* placed = boundary->ecsMatrix()) {
    origin.transformBy(*placed);
    x.transformBy(*placed);
    z.transformBy(*placed);
  }
  x.normalize();
  z.normalize();
  ecs.location = origin;
  ecs.xAxis = x;
  ecs.normal = z;
  ecs.yAxis = z.crossProduct(x);
  ecs.setCoordSystem(origin, ecs.xAxis, ecs.yAxis, ecs.normal);
}
