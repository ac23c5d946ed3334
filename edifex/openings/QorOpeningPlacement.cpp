// QorOpeningPlacement.cpp - the free span and the thirds rule.
#include "QorOpeningPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "KyDbObjectId.h"
#include "KyGeBoundBlock2d.h"
#include "KyGeCurve2d.h"
#include "KyGeInterval.h"
#include "KyGeMatrix3d.h"
#include "QorCoreServices.h"
#include "QorDbAnchorOpeningBaseToSpaceBoundary.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorDbWall.h"
#include "QorObjRelGraph.h"
#include "QorWallOpenings.h"
#include "QorWallPlanCache.h"

namespace {

// Turns the openings hosted in a wall or on a boundary's edge into centre and width pairs measured
// along that host, then narrows a span around the cursor with them. The measuring functions read
// the drawing and its geometry, while the span and thirds rules work on plain numbers and so serve
// both hosts. Span, cursor and neighbours must therefore be distances along the same line from the
// same start. Only the edge index keeps state between calls. The tolerance is in those same length
// units.
constexpr double kSpanEndTolerance = 1e-8;

/// A neighbour's place and widths, its measured edge moved in by its frame.
struct NeighbourShape {
  KyGePoint3d location;
  KyGeVector3d xDirection;
  double width = 0.0;
  double height = 0.0;
};

bool shapeOf(const QorDbGeo& insert, NeighbourShape& shape)
{
  // Openings and window assemblies alike stand in the wall by their size.
  if (!qorWallInsertSize(insert, shape.width, shape.height))
    return false;
  shape.location = insert.location();
  shape.xDirection = insert.xDirection();
  const double inset = qorFrameInset(insert);
  // The frame comes off both sides while the location moves in by one, so the centre stays put: a
  // width of 1.0 with a frame of 0.05 becomes 0.9, starting 0.05 further along, and its centre is
  // still at 0.5.
  shape.width -= 2.0 * inset;
  shape.location += shape.xDirection.normal() * inset;
  // Without a width there are no edges to bound a span with, so callers skip the neighbour.
  return shape.width != 0.0;
}

bool shapeOf(KyDbObjectId id, NeighbourShape& shape)
{
  // A neighbour that can't be opened does not limit the span.
  const KyDbOpenGuard<QorDbGeo> insert(id, KyDbOpenMode::eForRead);
  return insert && shapeOf(*insert.get(), shape);
}

KyGePoint3d centreOf(const NeighbourShape& shape)
{
  return shape.location + shape.xDirection.normal() * (shape.width / 2.0);
}

/// The point (world) in the boundary's plane, in its coordinates.
KyGePoint2d inBoundaryPlane(const QorDbSpaceBoundary& boundary, const KyGePoint3d& point)
{
  KyGePoint3d local = point;
  // Without a matrix the point is taken as already in the plane's coordinates. Dropping z
  // afterwards projects it along the plane's normal, so its height has no effect on distances.
  if (const KyGeMatrix3d* placed = boundary.ecsMatrix())
    local.transformBy(placed->inverse());
  return {local.x, local.y};
}

/// Whether the opening stands on the boundary's edge `edgeId`.
bool standsOnEdge(const QorDbOpeningBase& opening, KyDbObjectId boundaryId, int edgeId)
{
  const KyDbOpenGuard<QorDbAnchorOpeningBaseToSpaceBoundary> anchor(opening.anchorId(),
                                                                    KyDbOpenMode::eForRead);
  return anchor && anchor->boundaryId() == boundaryId && anchor->edgeId() == edgeId;
}

} // namespace

double qorFrameInset(const QorDbGeo& insert)
{
  const auto* filler = QorDbOpenFiller::cast(&insert);
  // A frame width of zero or less counts as no inset, so shapeOf can never widen a neighbour.
  return filler && !filler->measureToOutside() && filler->frameWidth() > 0.0 ? filler->frameWidth()
                                                                             : 0.0;
}

double qorDistanceAlongWall(const QorDbWall& wall, const KyGePoint3d& point)
{
  KyGePoint3d closest;
  double along = 0.0;
  // The baseline's parameter serves as the distance. A point that can't be resolved counts as the
  // wall's start; in a span from 0, such a neighbour is then passed over as standing at its end.
  if (wall.getClosestPointTo(point, closest, false) != Kymo::eOk ||
      wall.getParamAtPoint(closest, along) != Kymo::eOk)
    return 0.0;
  return along;
}

QorOpeningSpan qorLimitToFreeSpan(QorOpeningSpan span, double cursor,
                                  std::span<const QorSpanNeighbour> neighbours)
{
  // Neighbours are tested against the untouched span and narrow only this copy, so their order
  // doesn't matter. For a span of 0 to 10 and the cursor at 4, a neighbour centred at 2 and 1 wide
  // gives lo 2.5, and one at 7 and 2 wide gives hi 6.
  QorOpeningSpan limited = span;
  for (const QorSpanNeighbour& neighbour : neighbours) {
    const double t = neighbour.centre;
    // One standing at an end is the wall's end as far as the span goes.
    if (std::fabs(t - span.lo) <= kSpanEndTolerance || std::fabs(t - span.hi) <= kSpanEndTolerance)
      continue;
    const double edge = t < cursor ? t + neighbour.width / 2.0 : t - neighbour.width / 2.0;
    // The edge's side of the cursor picks the bound, not the centre's. With the cursor at 4, a
    // neighbour centred at 4.5 and 2 wide has its edge at 3.5 and raises lo. An edge exactly at
    // the cursor bounds neither side.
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
    // Ranges that merely touch still overlap: an opening whose bottom is exactly at the given top
    // counts.
    if (z > top || z + shape.height < bottom)
      continue;
    neighbours.push_back({qorDistanceAlongWall(wall, centreOf(shape)), shape.width});
  }
  return neighbours;
}

QorOpeningSpan qorLimitCurveToOpeningGap(const QorDbWall& wall, QorOpeningSpan span,
                                         const KyGePoint3d& point)
{
  const double everywhere = std::numeric_limits<double>::infinity();
  // Infinite bounds make both height tests false, so no opening is left out for its height.
  return qorLimitToFreeSpan(span, qorDistanceAlongWall(wall, point),
                            qorWallSpanNeighbours(wall, -everywhere, everywhere));
}

QorThirdsPlacement qorPlaceByThirds(double length, double cursor, double width, double offset)
{
  // With length 9, width 1 and offset 0.5, the thirds meet at 3 and 6. A cursor at 2 gives
  // location 0.5, one at 4.5 gives 4, and one at 8 gives 7.5.
  const double third = length / 3.0;
  if (cursor < third)
    return {offset, 1, !(cursor < width / 2.0 + offset)};
  if (cursor > length - third)
    return {length - (width + offset), 2, !(width / 2.0 + offset < length - cursor)};
  return {(length - width) / 2.0, 0, !(length / 2.0 > cursor)};
}

int qorNearestBoundaryEdge(const QorDbSpaceBoundary& boundary, const KyGePoint3d& point)
{
  const KyGePoint2d at = inBoundaryPlane(boundary, point);
  int nearest = 0;
  double best = 0.0;
  for (int i = 0; i < boundary.edgeCount(); ++i) {
    const QorBoundaryEdge& edge = *boundary.edgeAt(i);
    const double distance = edge.curve()->distanceTo(at);
    // Zero means that no edge is held yet, which lets the first one in whatever best says; this
    // relies on edge ids not being zero.
    if (nearest == 0 || distance < best) {
      nearest = edge.id();
      best = distance;
    }
  }
  return nearest;
}

struct QorBoundaryEdgeIndex::Tree {
  using Point = boost::geometry::model::d2::point_xy<double>;
  using Box = boost::geometry::model::box<Point>;
  using Entry = std::pair<Box, int>; // an edge's extents and its place
  boost::geometry::index::rtree<Entry, boost::geometry::index::rstar<16>> edges;
  KyDbObjectId boundaryId;
  int count = -1;
};

QorBoundaryEdgeIndex::QorBoundaryEdgeIndex() = default;
// Defined here because deleting the tree through its unique_ptr needs the complete type.
QorBoundaryEdgeIndex::~QorBoundaryEdgeIndex() = default;

int QorBoundaryEdgeIndex::nearestEdge(const QorDbSpaceBoundary& boundary, const KyGePoint3d& point)
{
  namespace bgi = boost::geometry::index;
  // Only another boundary or another number of edges causes a rebuild. Moving an edge without
  // changing the count keeps the old extents.
  if (!mTree || mTree->boundaryId != boundary.objectId() || mTree->count != boundary.edgeCount()) {
    std::vector<Tree::Entry> entries;
    entries.reserve(std::size_t(boundary.edgeCount()));
    for (int i = 0; i < boundary.edgeCount(); ++i) {
      const KyGeBoundBlock2d box = boundary.edgeAt(i)->curve()->boundBlock();
      KyGePoint2d low, high;
      box.getMinMaxPoints(low, high);
      // The entry holds the edge's place, not its id, because edgeAt and the tie rule below both
      // work by place.
      entries.emplace_back(Tree::Box({low.x, low.y}, {high.x, high.y}), i);
    }
    mTree = std::make_unique<Tree>();
    mTree->edges = decltype(mTree->edges)(entries); // packed: O(e log e)
    mTree->boundaryId = boundary.objectId();
    mTree->count = boundary.edgeCount();
  }
  if (mTree->edges.empty())
    return 0;
  const KyGePoint2d at = inBoundaryPlane(boundary, point);
  const Tree::Point p(at.x, at.y);
  int nearest = -1;
  double best = 0.0;
  // By the distance to their extents: none farther than the nearest edge
  // found can hold a nearer one (or, as near, an earlier one).
  for (auto it = mTree->edges.qbegin(bgi::nearest(p, unsigned(mTree->edges.size())));
       it != mTree->edges.qend(); ++it) {
    // Extents are never farther away than the curve inside them. With a best of 1.5, extents 3
    // away end the search, since the rest are at least as far.
    if (nearest >= 0 && boost::geometry::distance(p, it->first) > best)
      break;
    const int i = it->second;
    const double distance = boundary.edgeAt(i)->curve()->distanceTo(at);
    if (nearest < 0 || distance < best || (distance == best && i < nearest)) {
      nearest = i;
      best = distance;
    }
  }
  return nearest < 0 ? 0 : boundary.edgeAt(nearest)->id();
}

double qorDistanceAlongEdge(const QorDbSpaceBoundary& boundary, const QorBoundaryEdge& edge,
                            const KyGePoint3d& point)
{
  const std::unique_ptr<KyGeCurve2d> curve = edge.curve();
  KyGeInterval interval;
  curve->getInterval(interval);
  const double param = curve->paramOf(curve->closestPointTo(inBoundaryPlane(boundary, point)));
  // The parameter need not be a length, so the curve is measured from its lower bound up to it; a
  // curved edge is thus measured along its bend.
  return curve->length(interval.lowerBound(), param);
}

std::vector<QorSpanNeighbour> qorBoundarySpanNeighbours(const QorDbSpaceBoundary& boundary,
                                                        int edgeId)
{
  std::vector<QorSpanNeighbour> neighbours;
  const QorBoundaryEdge* edge = boundary.edgeById(edgeId);
  const QorCoreServices* services = QorCoreServices::existingInstance();
  const QorObjRelGraph* graph = services ? services->relationGraph(boundary.database()) : nullptr;
  // Without the edge or a relation graph the list is empty, and the span is then not narrowed.
  if (!edge || !graph)
    return neighbours;
  KyDbObjectIdArray related;
  std::vector<int> kinds;
  graph->getRelatedObjects(&boundary, related, kinds);
  for (KyDbObjectId id : related) {
    const KyDbOpenGuard<QorDbOpeningBase> opening(id, KyDbOpenMode::eForRead);
    NeighbourShape shape;
    // Related objects can be of other kinds or stand on other edges of this boundary, so each must
    // open as an opening and match the edge before it is measured.
    if (!opening || !standsOnEdge(*opening.get(), boundary.objectId(), edgeId) ||
        !shapeOf(*opening.get(), shape))
      continue;
    neighbours.push_back({qorDistanceAlongEdge(boundary, *edge, centreOf(shape)), shape.width});
  }
  return neighbours;
}
