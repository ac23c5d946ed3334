// QorEntityGeometry.cpp - lightweight polyline queries, and the nearest
// point of a family entity.
#include "QorEntityGeometry.h"

#include <limits>
#include <vector>

#include "KyDbPolyline.h"
#include "KyGeLine3d.h"
#include "QorCoordSystems.h"
#include "QorDbEntity.h"
#include "QorStreamOSnap.h"

// Answers questions about a lightweight polyline by walking its vertices or segments, and chooses
// one snap point of a family entity for a pick. The width test of a whole polyline is the range
// test from 0 to the vertex count, and the degenerate test takes its bound from the segment count.
// Nothing is kept between calls.
bool qorPolylineHasWidth(const KyDbPolyline& polyline)
{
  return qorPolylineRangeHasWidth(polyline, 0, polyline.numVerts());
}

bool qorPolylineRangeHasWidth(const KyDbPolyline& polyline, unsigned first, unsigned end)
{
  for (unsigned i = first; i < end; ++i) {
    double startWidth = 0, endWidth = 0;
    if (polyline.getWidthsAt(i, startWidth, endWidth) == Kymo::eOk &&
        (startWidth > 0 || endWidth > 0))
      return true;
  }
  return false;
}

unsigned qorPolylineSegmentCount(const KyDbPolyline& polyline)
{
  const unsigned vertices = polyline.numVerts();
  // The closing segment runs from the last vertex back to the first: 4 vertices make 4 segments
  // when closed and 3 when open.
  if (polyline.isClosed())
    return vertices;
  // The count is unsigned, so taking 1 from 0 would wrap to a huge number and send the loop over
  // segments far past the end.
  return vertices > 0 ? vertices - 1 : 0;
}

bool qorPolylineHasDegenerateSegment(const KyDbPolyline& polyline)
{
  const unsigned segments = qorPolylineSegmentCount(polyline);
  for (unsigned i = 0; i < segments; ++i) {
    const KyDbPolyline::SegType type = polyline.segType(i);
    if (type == KyDbPolyline::kCoincident || type == KyDbPolyline::kPoint ||
        type == KyDbPolyline::kEmpty)
      return true;
  }
  return false;
}

bool qorGetNearestPointOnEntity(KyDbObjectId id, const KyGePoint3d& pickPoint,
                                const KyGeVector3d& lineDirection, std::intptr_t gsMarker,
                                KyGePoint3d& nearestPoint)
{
  const KyDbOpenGuard<KyDbEntity> opened(id, KyDbOpenMode::eForRead);
  const QorDbEntity* entity = QorDbEntity::cast(opened.get());
  if (!entity)
    return false;
  std::vector<KyGePoint3d> points;
  std::vector<int> geometryIds;
  if (entity->getOsnapPoints(kQorOsnapNearest, gsMarker, pickPoint, KyGePoint3d::kOrigin,
                             qorGetCurrentViewTransform(), points, geometryIds,
                             KyGeMatrix3d::kIdentity) != Kymo::eOk ||
      points.empty())
    return false;
  // Stands as the answer when there is only one point, or when a zero direction gives no line to
  // measure from.
  nearestPoint = points.front();
  if (points.size() == 1 || lineDirection.isZeroLength())
    return true;
  const KyGeLine3d line(pickPoint, lineDirection);
  double best = std::numeric_limits<double>::infinity();
  // The strict comparison keeps the earlier of equal points: distances 3, 1, 1 give the second
  // point.
  for (const KyGePoint3d& point : points)
    if (const double distance = line.distanceTo(point); distance < best) {
      best = distance;
      nearestPoint = point;
    }
  return true;
}
