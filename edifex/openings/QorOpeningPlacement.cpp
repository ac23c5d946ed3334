// QorOpeningPlacement.cpp - the free span and the thirds rule.
#include "QorOpeningPlacement.h"

#include <algorithm>
#include <cmath>

#include "KyDbObjectId.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorDbWall.h"
#include "QorWallOpenings.h"
#include "QorWallPlanCache.h"

namespace {

constexpr double kSpanEndTolerance = 1e-8;

/// A neighbour's place and widths, its measured edge moved in by its frame.
struct NeighbourShape {
  KyGePoint3d location;
  KyGeVector3d xDirection;
  double width = 0.0;
  double height = 0.0;
};

bool shapeOf(KyDbObjectId id, NeighbourShape& shape)
{
  // Openings and window assemblies alike stand in the wall by their size.
  KyDbOpenGuard<QorDbGeo> insert(id, KyDbOpenMode::eForRead);
  if (!insert || !qorWallInsertSize(*insert.get(), shape.width, shape.height))
    return false; // a neighbour that can't be opened does not limit the span
  shape.location = insert->location();
  shape.xDirection = insert->xDirection();
  if (const auto* filler = QorDbOpenFiller::cast(insert.get());
      filler && !filler->measureToOutside() && filler->frameWidth() > 0.0) {
    shape.width -= 2.0 * filler->frameWidth();
    shape.location += shape.xDirection.normal() * filler->frameWidth();
  }
  return shape.width != 0.0;
}

} // namespace

double qorDistanceAlongWall(const QorDbWall& wall, const KyGePoint3d& point)
{
  KyGePoint3d closest;
  double along = 0.0;
  if (wall.getClosestPointTo(point, closest, false) != Kymo::eOk ||
      wall.getParamAtPoint(closest, along) != Kymo::eOk)
    return 0.0;
  return along;
}

QorOpeningSpan qorLimitToFreeSpan(QorOpeningSpan span, double cursor,
                                  std::span<const QorSpanNeighbour> neighbours)
{
  QorOpeningSpan limited = span;
  for (const QorSpanNeighbour& neighbour : neighbours) {
    const double t = neighbour.centre;
    // One standing at an end is the wall's end as far as the span goes.
    if (std::fabs(t - span.lo) <= kSpanEndTolerance || std::fabs(t - span.hi) <= kSpanEndTolerance)
      continue;
    const double edge = t < cursor ? t + neighbour.width / 2.0 : t - neighbour.width / 2.0;
    if (edge < cursor)
      limited.lo = std::max(limited.lo, edge);
    else if (edge > cursor)
      limited.hi = std::min(limited.hi, edge);
  }
  if (std::fabs(limited.hi - limited.lo) <= kSpanEndTolerance)
    return span;
  return limited;
}

std::vector<QorSpanNeighbour> qorWallSpanNeighbours(const QorDbWall& wall, double bottom,
                                                    double top)
{
  std::vector<QorSpanNeighbour> neighbours;
  const KyGeVector3d up = wall.baselineNormal().normal();
  for (KyDbObjectId id : qorWallOpeningIds(wall)) {
    NeighbourShape shape;
    if (!shapeOf(id, shape))
      continue;
    const double z = (shape.location - wall.startPoint()).dotProduct(up);
    if (z > top || z + shape.height < bottom)
      continue;
    const KyGePoint3d centre = shape.location + shape.xDirection.normal() * (shape.width / 2.0);
    neighbours.push_back({qorDistanceAlongWall(wall, centre), shape.width});
  }
  return neighbours;
}

QorThirdsPlacement qorPlaceByThirds(double length, double cursor, double width, double offset)
{
  const double third = length / 3.0;
  if (cursor < third)
    return {offset, 1, !(cursor < width / 2.0 + offset)};
  if (cursor > length - third)
    return {length - (width + offset), 2, !(width / 2.0 + offset < length - cursor)};
  return {(length - width) / 2.0, 0, !(length / 2.0 > cursor)};
}
