// QorDbAnchorOpeningBaseToSpaceBoundary.cpp - the opening anchor to a space
// boundary's edge: its class, its flips and end, and its filing, which adds
// them to what every anchor to a boundary's edge files.
#include "QorDbAnchorOpeningBaseToSpaceBoundary.h"

#include <memory>
#include <utility>

#include "KyDbObjectId.h"
#include "KyGeBoundBlock3d.h"
#include "KyGeCurve2d.h"
#include "KyGeInterval.h"
#include "QorDbEntity.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexFields.h"

// Places an opening along one edge of a space boundary. Three integer flags, changed through one
// shared setter, mirror the opening along or across the edge and choose the end its offset counts
// from. The frame update combines them with the edge's curve and the opening's extents, and writes
// the result into the data it is given.
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbAnchorOpeningBaseToSpaceBoundary,
                                   QorDbAnchorEntToSpaceBoundary, 129,
                                   "QOR_ANCHOR_OPENING_BASE_TO_SPACE_BOUNDARY")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbAnchorOpeningBaseToSpaceBoundary, QorDbAnchorEntToSpaceBoundary)

Kymo::ErrorStatus
qorOpenAnchorOpeningBaseToSpaceBoundary(QorDbAnchorOpeningBaseToSpaceBoundary*& anchor,
                                        KyDbObjectId id, KyDbOpenMode mode, bool openErased)
{
  return QorDbAnchorOpeningBaseToSpaceBoundary::open(anchor, id, mode, openErased);
}

bool QorOpeningOnEdgeData::isValid() const
{
  // The flags are stored as integers, so a value such as 2 can occur and makes the record invalid.
  const auto isFlag = [](int value) { return value == 0 || value == 1; };
  return isFlag(flipX) && isFlag(flipY) && isFlag(fromEnd);
}

Kymo::ErrorStatus QorDbAnchorOpeningBaseToSpaceBoundary::setOwnFlag(int QorOpeningOnEdgeData::*flag,
                                                                    bool on)
{
  // An unchanged flag returns before write access is asked for, so repeating a setting leaves the
  // object unmodified.
  if ((mData.*flag != 0) == on)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData.*flag = on ? 1 : 0;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbAnchorOpeningBaseToSpaceBoundary::setFlipX(bool on)
{
  return setOwnFlag(&QorOpeningOnEdgeData::flipX, on);
}

Kymo::ErrorStatus QorDbAnchorOpeningBaseToSpaceBoundary::setFlipY(bool on)
{
  return setOwnFlag(&QorOpeningOnEdgeData::flipY, on);
}

Kymo::ErrorStatus QorDbAnchorOpeningBaseToSpaceBoundary::setMeasuredFromEnd(bool on)
{
  return setOwnFlag(&QorOpeningOnEdgeData::fromEnd, on);
}

double QorDbAnchorOpeningBaseToSpaceBoundary::distanceFromStart(double length, double width) const
{
  // From the end, the opening's far side keeps the offset: length 5000, width 900 and offset 200
  // give 3900, so it spans 3900 to 4800.
  return measuredFromEnd() ? length - alongOffset() - width : alongOffset();
}

void QorDbAnchorOpeningBaseToSpaceBoundary::updateEcs(QorEcsData& ecs)
{
  if (!ecs.dirty || ecs.assertWriteEnabled() != Kymo::eOk)
    return;
  // Cleared before the lookups, so when the boundary or edge is not found the earlier frame stays
  // until the data is marked dirty again.
  ecs.dirty = 0;
  KyDbOpenGuard<QorDbSpaceBoundary> boundary(boundaryId(), KyDbOpenMode::eForRead);
  const QorBoundaryEdge* edge =
      boundary ? std::as_const(*boundary.get()).edgeById(edgeId()) : nullptr;
  if (!edge)
    return;
  // The opening's own extents: the flips mirror it about its middle planes.
  KyGeBoundBlock3d box;
  const auto* entity = ecs.owner() ? QorDbEntity::cast(ecs.owner()->ownerObject()) : nullptr;
  KyGePoint3d low, high;
  if (entity && entity->getLocalExtents(box) == Kymo::eOk)
    box.getMinMaxPoints(low, high);
  const std::unique_ptr<KyGeCurve2d> curve = edge->curve();
  KyGeInterval interval;
  curve->getInterval(interval);
  const double length = curve->length(interval.lowerBound(), interval.upperBound());
  KyGePoint3d origin;
  KyGeVector3d x;
  if (placementAt(*boundary, distanceFromStart(length, high.x - low.x), origin, x) != Kymo::eOk)
    return;
  KyGeVector3d z = KyGeVector3d::kZAxis;
  if (const KyGeMatrix3d* placed = boundary->ecsMatrix()) {
    origin.transformBy(*placed);
    x.transformBy(*placed);
    z.transformBy(*placed);
  }
  // Unit length is needed before the flips, which multiply these axes by distances from the
  // extents.
  x.normalize();
  z.normalize();
  KyGeVector3d y = z.crossProduct(x);
  if (flipX()) {
    // Keeps the occupied stretch in place: with extents 0 to 900 the origin moves 900 and the axis
    // reverses, so local 0 lands at 900 and 900 at 0. One flip alone makes the frame left-handed.
    origin += x * (low.x + high.x);
    x = -x;
  }
  if (flipY()) {
    origin += y * (low.y + high.y);
    y = -y;
  }
  ecs.location = origin;
  ecs.xAxis = x;
  ecs.yAxis = y;
  ecs.normal = z;
  ecs.setCoordSystem(origin, x, y, z);
}
