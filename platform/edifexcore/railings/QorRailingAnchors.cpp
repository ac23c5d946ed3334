// QorRailingAnchors.cpp - the railing anchors: following a stair's flight
// and standing on objects, with their refusals and filing.
#include "QorRailingAnchors.h"

#include <algorithm>
#include <cmath>

#include "KyDbEntity.h"
#include "KyGeContext.h"
#include "QorDbRailing.h"
#include "QorDbStair.h"
#include "QorDesc.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexFields.h"

// Turns what a railing is anchored to into the railing's path and vertex heights. For a stair, the
// riser lines of one flight or of all flights become nosing points, which are then cut back by the
// end and start offsets. For objects, the vertices are the caller's and only their heights are
// worked out, from the tops of the objects' bounding boxes. The stair path is built in the stair's
// coordinates, so it fits the railing once updateEcs has given the railing the stair's frame.
// Offsets picked by point go through that same path builder with both offsets set to zero, so they
// are measured from the uncut ends.
QOR_EDIFEX_DEFINE_CLASS(QorDbAnchorRailingBase, QorDbAnchorToRef, 129, "QOR_ANCHOR_RAILING_BASE")
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbAnchorRailingToStair, QorDbAnchorRailingBase, 129,
                                   "QOR_ANCHOR_RAILING_TO_STAIR")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbAnchorRailingToStair, QorDbAnchorRailingBase)
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbAnchorRailingToObjects, QorDbAnchorRailingBase, 129,
                                   "QOR_ANCHOR_RAILING_TO_OBJECTS")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbAnchorRailingToObjects, QorDbAnchorRailingBase)

Kymo::ErrorStatus qorOpenAnchorRailingToStair(QorDbAnchorRailingToStair*& anchor, KyDbObjectId id,
                                              KyDbOpenMode mode, bool openErased)
{
  return QorDbAnchorRailingToStair::open(anchor, id, mode, openErased);
}

namespace {

/// The relation under which an anchored object follows its target.
constexpr int kRailingFollowsRelation = 5;

/// The flight `index` of the stair's flights, or null.
const QorStairFlight* railingFlightOf(const QorDbStair& stair, int index)
{
  // Counts flights alone, so the index is not a component index: with components flight, landing,
  // flight, index 1 is the third component. An index past the last flight gives null.
  int seen = 0;
  for (int i = 0; i < stair.componentCount(); ++i) {
    const QorStairFlight* flight = QorStairFlight::cast(stair.component(i));
    if (flight && seen++ == index)
      return flight;
  }
  return nullptr;
}

/// The flight `index`, or every flight for the whole stair, in order.
std::vector<const QorStairFlight*> railingFlightsOf(const QorDbStair& stair, int index)
{
  // The pointers belong to the stair, so use them only while it is open. An index that names no
  // flight gives an empty list, which callers treat as a refusal.
  if (index != QorRailingStairAnchorData::kWholeStair) {
    const QorStairFlight* flight = railingFlightOf(stair, index);
    return flight ? std::vector<const QorStairFlight*>{flight}
                  : std::vector<const QorStairFlight*>{};
  }
  std::vector<const QorStairFlight*> flights;
  for (int i = 0; i < stair.componentCount(); ++i) {
    if (const QorStairFlight* flight = QorStairFlight::cast(stair.component(i)))
      flights.push_back(flight);
  }
  return flights;
}

// For the whole stair this asks for at least one flight. A stair that can't be opened for read
// counts as having none.
bool stairHasFlight(KyDbObjectId stairId, int index)
{
  KyDbOpenGuard<QorDbStair> stair(stairId, KyDbOpenMode::eForRead);
  return stair.status() == Kymo::eOk && !railingFlightsOf(*stair, index).empty();
}

/// Leaves `length` off the path at its start (or its end), the new end
/// on the path at the height there; false when nothing would be left.
bool shortenRailingPath(std::vector<KyGePoint2d>& vertices, std::vector<double>& elevations,
                        double length, bool atStart)
{
  // Reversing puts the start at the back, so one loop that pops from the back serves both ends.
  // The order is restored below even when too little is left.
  if (atStart) {
    std::reverse(vertices.begin(), vertices.end());
    std::reverse(elevations.begin(), elevations.end());
  }
  // With vertices at 0, 280, 560 and 840 and a length of 300, the last segment (280) is dropped
  // whole and 20 remain. The next segment is longer than that, so its end moves by t = 20/280 and
  // the path ends at 540.
  double left = length;
  while (left > 0.0 && vertices.size() >= 2) {
    const std::size_t last = vertices.size() - 1;
    const double segment = vertices[last].distanceTo(vertices[last - 1]);
    // The tolerance keeps a cut from leaving a last segment too short to tell from a point: a
    // segment that is longer than the rest by no more than that is dropped whole, and the
    // remaining length may then end slightly below 0.
    if (segment > left + KyGeContext::gTol.equalPoint()) {
      const double t = left / segment;
      vertices[last] = vertices[last] + (vertices[last - 1] - vertices[last]) * t;
      // The height moves by the same share as the point, which keeps the shortened end on the
      // slope. Both vectors must stay equally long, so each pop above is done on both.
      elevations[last] += (elevations[last - 1] - elevations[last]) * t;
      break;
    }
    left -= segment;
    vertices.pop_back();
    elevations.pop_back();
  }
  if (atStart) {
    std::reverse(vertices.begin(), vertices.end());
    std::reverse(elevations.begin(), elevations.end());
  }
  return vertices.size() >= 2;
}

} // namespace

namespace {

/// The flight's nosings at the anchor's side and offset: each riser's top
/// edge, riser j of the whole stair ending j + 1 risers up.
void addRailingNosings(const QorStairFlight& flight, const QorRailingStairAnchorData& data,
                       std::vector<KyGePoint2d>& vertices, std::vector<double>& elevations)
{
  // Heights count from the foot of the whole stair, not of the flight: with risers of 170 and
  // firstRiser() at 10, the flight's first nosing lies at 170 * 11 = 1870. This is what lets
  // several flights be joined into one path.
  const double riser = flight.getRiserHeight();
  for (int j = 0; j < flight.getRiserCount(); ++j) {
    QorStairLine line;
    // A riser without a line gives no vertex. The others keep their heights, since these come from
    // j and not from the number of vertices so far.
    if (!flight.riserLine(j, line))
      continue;
    // In the middle a positive offset goes towards the left edge; from an edge it goes inwards, to
    // the other one. With left at (0, 1000), right at (0, 0) and an offset of 100, the middle
    // gives (0, 600), the left side (0, 900) and the right side (0, 100).
    const KyGePoint2d middle = line.left + (line.right - line.left) * 0.5;
    KyGePoint2d at = middle + (line.left - line.right).normal() * data.sideOffset;
    if (data.side != QorRailingStairAnchorData::kMiddle) {
      const bool left = data.side == QorRailingStairAnchorData::kLeft;
      const KyGePoint2d edge = left ? line.left : line.right;
      const KyGePoint2d other = left ? line.right : line.left;
      at = edge + (other - edge).normal() * data.sideOffset;
    }
    vertices.push_back(at);
    elevations.push_back(riser * double(flight.firstRiser() + j + 1));
  }
}

} // namespace

// The base knows no path: it leaves both vectors as they came, and the derived anchors supply the
// heights.
Kymo::ErrorStatus QorDbAnchorRailingBase::evaluate(std::vector<KyGePoint2d>&,
                                                   std::vector<double>&) const
{
  return Kymo::eNotApplicable;
}

Kymo::ErrorStatus QorDbAnchorRailingBase::setOption(bool)
{
  return Kymo::eNotApplicable;
}

// Both ends at the floor is the answer for an anchor that knows nothing of landings; the stair
// anchor starts from it and changes single ends.
void QorDbAnchorRailingBase::extensionPositions(int& start, int& end) const
{
  start = QorRailingData::kStartAtFloor;
  end = QorRailingData::kEndAtFloor;
}

// An end that meets another flight lies at a landing. Of three flights, index 0 runs from floor to
// landing, index 1 from landing to landing and index 2 from landing to floor; a stair's only
// flight keeps the floor at both ends. The whole stair, or one that can't be opened, keeps the
// base's answer.
void QorDbAnchorRailingToStair::extensionPositions(int& start, int& end) const
{
  QorDbAnchorRailingBase::extensionPositions(start, end);
  const int flight = mData.flightIndex;
  if (flight <= QorRailingStairAnchorData::kWholeStair)
    return;
  KyDbOpenGuard<QorDbStair> stair(stairId(), KyDbOpenMode::eForRead);
  if (stair.status() != Kymo::eOk)
    return;
  const int flights = int(railingFlightsOf(*stair, QorRailingStairAnchorData::kWholeStair).size());
  if (flight > 0)
    start = QorRailingData::kStartAtLanding;
  if (flight < flights - 1)
    end = QorRailingData::kEndAtLanding;
}

// The side offset may be negative, but the start and end offsets may not: they can shorten the
// path and never lengthen it. The finite checks also refuse NaN, which would otherwise get into
// every vertex.
bool QorRailingStairAnchorData::isValid() const
{
  return flightIndex >= kWholeStair && side >= kLeft && side <= kRight &&
         std::isfinite(sideOffset) && std::isfinite(startOffset) && startOffset >= 0.0 &&
         std::isfinite(endOffset) && endOffset >= 0.0 &&
         (automaticPlacement == 0 || automaticPlacement == 1);
}

Kymo::ErrorStatus QorDbAnchorRailingToStair::setStair(KyDbObjectId id)
{
  if (id.isNull() || qorCheckNullOr<QorDbStair>(id) != Kymo::eOk)
    return Kymo::eNotThatKindOfClass;
  // The flight index already set must exist on the new stair too, so a change to a stair with
  // fewer flights can be refused because of the index.
  if (!stairHasFlight(id, mData.flightIndex))
    return Kymo::eInvalidIndex;
  return setReference(id, kRailingFollowsRelation);
}

// Without a stair, an index from kWholeStair up is accepted unchecked, and setStair tests it
// later. The value is tested before write access is asked for, so a refused index leaves the
// anchor untouched.
Kymo::ErrorStatus QorDbAnchorRailingToStair::setFlightIndex(int index)
{
  if (index < QorRailingStairAnchorData::kWholeStair ||
      (!stairId().isNull() && !stairHasFlight(stairId(), index)))
    return Kymo::eInvalidIndex;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData.flightIndex = index;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbAnchorRailingToStair::setSide(int side)
{
  if (side < QorRailingStairAnchorData::kLeft || side > QorRailingStairAnchorData::kRight)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData.side = side;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbAnchorRailingToStair::setOffsets(double side, double start, double end)
{
  // The three offsets are tried on a copy and taken together, so one bad value leaves all of them
  // as they were. Whether they leave any path is not tested here; that shows when the path is
  // built.
  QorRailingStairAnchorData changed = mData;
  changed.sideOffset = side;
  changed.startOffset = start;
  changed.endOffset = end;
  if (!changed.isValid())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData = changed;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbAnchorRailingToStair::setAutomaticPlacement(bool on)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData.automaticPlacement = on ? 1 : 0;
  return Kymo::eOk;
}

namespace {

/// The path along the stair's flights as `data` says, less its start and
/// end offsets; see QorDbAnchorRailingToStair::evaluate.
Kymo::ErrorStatus railingStairPath(const QorDbStair& stair, const QorRailingStairAnchorData& data,
                                   std::vector<KyGePoint2d>& vertices,
                                   std::vector<double>& elevations)
{
  // The vectors are cleared only after a flight was found, and a later failure can leave a partly
  // built path in them. Use them only on eOk.
  const std::vector<const QorStairFlight*> flights = railingFlightsOf(stair, data.flightIndex);
  if (flights.empty())
    return Kymo::eInvalidIndex;
  vertices.clear();
  elevations.clear();
  for (const QorStairFlight* flight : flights)
    addRailingNosings(*flight, data, vertices, elevations);
  if (vertices.size() < 2)
    return Kymo::eInvalidInput;
  // Each cut fails when fewer than two vertices remain, so offsets that together use up the path
  // are refused rather than giving a railing of no length.
  if (!shortenRailingPath(vertices, elevations, data.endOffset, false) ||
      !shortenRailingPath(vertices, elevations, data.startOffset, true))
    return Kymo::eInvalidInput;
  return Kymo::eOk;
}

Kymo::ErrorStatus railingStairPath(KyDbObjectId stairId, const QorRailingStairAnchorData& data,
                                   std::vector<KyGePoint2d>& vertices,
                                   std::vector<double>& elevations)
{
  if (stairId.isNull())
    return Kymo::eNotThatKindOfClass;
  // The guard stays open while the path is built, since the builder works on pointers to the
  // stair's own flights.
  KyDbOpenGuard<QorDbStair> stair(stairId, KyDbOpenMode::eForRead);
  if (stair.status() != Kymo::eOk)
    return stair.status();
  return railingStairPath(*stair, data, vertices, elevations);
}

} // namespace

Kymo::ErrorStatus QorDbAnchorRailingToStair::evaluate(std::vector<KyGePoint2d>& vertices,
                                                      std::vector<double>& elevations) const
{
  return railingStairPath(stairId(), mData, vertices, elevations);
}

// Uses the stair the caller has open instead of opening it by id. It must be the anchored one, as
// the flight index and offsets were set for that stair. The railing is not touched until the path
// has been built without error.
Kymo::ErrorStatus QorDbAnchorRailingToStair::evaluate(QorDbRailing* railing,
                                                      const QorDbStair* stair) const
{
  if (!railing || !stair)
    return Kymo::eNullPtr;
  if (stair->objectId() != stairId())
    return Kymo::eInvalidInput;
  std::vector<KyGePoint2d> vertices;
  std::vector<double> elevations;
  if (auto es = railingStairPath(*stair, mData, vertices, elevations); es != Kymo::eOk)
    return es;
  return railing->setPathAndElevations(qorRailingPolyline(vertices), elevations);
}

namespace {

/// How far along the path the point nearest to `point` lies, and the
/// path's length.
void railingDistanceAlong(const std::vector<KyGePoint2d>& vertices, const KyGePoint2d& point,
                          double& along, double& length)
{
  // A negative value means no segment was measured yet. On a tie the earlier segment stays, as
  // only a smaller distance replaces it.
  double nearest = -1.0;
  length = 0.0;
  along = 0.0;
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
    const KyGeVector2d way = vertices[i + 1] - vertices[i];
    const double span = way.length();
    // Clamping keeps the foot of the perpendicular on the segment, and a segment of no length
    // takes its start, which avoids a division by 0. On the path (0, 0), (100, 0), (100, 100), the
    // point (120, 50) is nearest to the second segment at t = 0.5, so it lies 150 along a length
    // of 200.
    const double t =
        span > 0.0 ? std::clamp((point - vertices[i]).dotProduct(way) / (span * span), 0.0, 1.0)
                   : 0.0;
    const double off = point.distanceTo(vertices[i] + way * t);
    if (nearest < 0.0 || off < nearest) {
      nearest = off;
      along = length + span * t;
    }
    length += span;
  }
}

} // namespace

Kymo::ErrorStatus QorDbAnchorRailingToStair::setStartOffsetFromPoint(const KyDbEntity* railing,
                                                                     const KyGePoint2d& point)
{
  return setOffsetFromPoint(railing, point, true);
}

Kymo::ErrorStatus QorDbAnchorRailingToStair::setEndOffsetFromPoint(const KyDbEntity* railing,
                                                                   const KyGePoint2d& point)
{
  return setOffsetFromPoint(railing, point, false);
}

Kymo::ErrorStatus QorDbAnchorRailingToStair::setOffsetFromPoint(const KyDbEntity* railing,
                                                                const KyGePoint2d& point,
                                                                bool atStart)
{
  if (!railing)
    return Kymo::eNullPtr;
  // The inner block closes the stair again before railingStairPath opens it by id.
  KyGeMatrix3d toStair;
  {
    KyDbOpenGuard<QorDbStair> stair(stairId(), KyDbOpenMode::eForRead);
    if (stair.status() != Kymo::eOk)
      return Kymo::eNotThatKindOfClass;
    stair->getEcs(toStair);
  }
  // The offsets count from the uncut ends, so the point is measured on a path without them.
  // Measured on the shortened path, each pick would lose the offset already set.
  QorRailingStairAnchorData whole = mData;
  whole.startOffset = whole.endOffset = 0.0;
  std::vector<KyGePoint2d> vertices;
  std::vector<double> elevations;
  if (auto es = railingStairPath(stairId(), whole, vertices, elevations); es != Kymo::eOk)
    return es;
  // The point lies in the railing's coordinates, the stair's path in the
  // stair's: they differ until the railing has taken the stair's.
  KyGeMatrix3d fromRailing;
  railing->getEcs(fromRailing);
  // Goes from the railing's coordinates to the world's and on to the stair's; the height is then
  // dropped, as the distance is measured in plan.
  const KyGePoint3d at =
      KyGePoint3d(point.x, point.y, 0.0).transformBy(toStair.inverse() * fromRailing);
  double along = 0.0;
  double length = 0.0;
  railingDistanceAlong(vertices, {at.x, at.y}, along, length);
  // Only the picked end changes. On a path of 2000, a point 1700 along gives a start offset of
  // 1700 or an end offset of 300. The pick is refused when, with the other end's offset, no more
  // than the tolerance would be left.
  const double start = atStart ? along : mData.startOffset;
  const double end = atStart ? mData.endOffset : length - along;
  if (length - start - end <= KyGeContext::gTol.equalPoint())
    return Kymo::eInvalidInput;
  return setOffsets(mData.sideOffset, start, end);
}

// The path is in the stair's coordinates, so the railing takes the stair's frame whole. With no
// stair to open, the base decides the frame.
void QorDbAnchorRailingToStair::updateEcs(QorEcsData& ecs)
{
  KyDbOpenGuard<QorDbStair> stair(stairId(), KyDbOpenMode::eForRead);
  if (stair.status() != Kymo::eOk) {
    QorDbAnchorRailingBase::updateEcs(ecs);
    return;
  }
  if (ecs.assertWriteEnabled() != Kymo::eOk)
    return;
  KyGeMatrix3d frame;
  stair->getEcs(frame);
  frame.getCoordSystem(ecs.location, ecs.xAxis, ecs.yAxis, ecs.normal);
  ecs.setMatrix(frame);
  ecs.dirty = 0;
}

void QorDbAnchorRailingToStair::describe(QorDesc& list) const
{
  QorDbAnchorRailingBase::describe(list);
  // Flights are stored from 0 and listed from 1: index 0 reads as flight 1.
  if (mData.flightIndex == QorRailingStairAnchorData::kWholeStair)
    list.addText("Flight", "whole stair");
  else
    list.addInteger("Flight", mData.flightIndex + 1);
  constexpr const char* kSides[] = {"left", "middle", "right"};
  // The side value is the index into the names, so a new side needs its name at the same position.
  list.addText("Side", kSides[mData.side]);
  list.addLength("Offset", mData.sideOffset);
}

bool QorRailingObjectsAnchorData::isValid() const
{
  return std::isfinite(elevationOffset) && (option == 0 || option == 1) &&
         (atPostLocationsOnly == 0 || atPostLocationsOnly == 1);
}

Kymo::ErrorStatus QorDbAnchorRailingToObjects::addObject(KyDbObjectId id, int relation)
{
  // Opening the id for read is the test that it names an entity; when that fails, no reference is
  // added.
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  if (entity.status() != Kymo::eOk)
    return Kymo::eNotThatKindOfClass;
  addReference(id, relation);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbAnchorRailingToObjects::setOption(bool on)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData.option = on ? 1 : 0;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbAnchorRailingToObjects::setAtPostLocationsOnly(bool on)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData.atPostLocationsOnly = on ? 1 : 0;
  return Kymo::eOk;
}

// The caller supplies the railing and its frame, whereas evaluate looks the railing up by the
// anchor's owner id. When the heights can't be found, the railing keeps its own.
Kymo::ErrorStatus QorDbAnchorRailingToObjects::attach(QorDbRailing* railing,
                                                      const KyGeMatrix3d& ecs) const
{
  if (!railing)
    return Kymo::eNullPtr;
  std::vector<double> elevations;
  if (auto es = railing->objectElevations(*this, ecs, elevations); es != Kymo::eOk)
    return es;
  return railing->setVertexElevations(elevations);
}

Kymo::ErrorStatus QorDbAnchorRailingToObjects::setElevationOffset(double offset)
{
  if (!std::isfinite(offset))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData.elevationOffset = offset;
  return Kymo::eOk;
}

// The vertices are input here, while the stair anchor fills them. With the option off, the
// elevations are left as they came.
Kymo::ErrorStatus QorDbAnchorRailingToObjects::evaluate(std::vector<KyGePoint2d>& vertices,
                                                        std::vector<double>& elevations) const
{
  if (!option())
    return Kymo::eNotApplicable;
  // The vertices lie in the railing's coordinates, the objects in the world's.
  KyGeMatrix3d toWorld;
  if (KyDbOpenGuard<QorDbRailing> railing(ownerId(), KyDbOpenMode::eForRead);
      railing.status() == Kymo::eOk)
    railing->getEcs(toWorld);
  elevations = heightsAt(vertices, toWorld);
  return Kymo::eOk;
}

std::vector<double> QorDbAnchorRailingToObjects::heightsAt(const std::vector<KyGePoint2d>& points,
                                                           const KyGeMatrix3d& toWorld) const
{
  // The boxes are gathered once, before the loop over the points, so each object is opened a
  // single time for each of its references. A reference that can't be read or opened, or has no
  // extents, is passed over and the rest still count.
  std::vector<KyDbExtents> boxes;
  for (int i = 0; i < referenceCount(); ++i) {
    KyDbObjectId id;
    int relation = 0;
    KyDbExtents box;
    if (getReference(i, id, relation) != Kymo::eOk)
      continue;
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    if (entity.status() == Kymo::eOk && entity->getGeomExtents(box) == Kymo::eOk && !box.isEmpty())
      boxes.push_back(box);
  }
  // A point over no object keeps the bare offset. With an offset of 50, a vertex at world height
  // 100 over tops of 400 and 700 gets 50 + 700 - 100 = 650.
  std::vector<double> elevations(points.size(), mData.elevationOffset);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const KyGePoint3d at = KyGePoint3d(points[i].x, points[i].y, 0.0).transformBy(toWorld);
    bool over = false;
    double top = 0.0;
    for (const KyDbExtents& box : boxes) {
      // The test is against the box in plan, edges included, so a slanted or round object also
      // counts at its box corners, and with its highest point everywhere.
      if (at.x < box.minPoint().x || at.x > box.maxPoint().x || at.y < box.minPoint().y ||
          at.y > box.maxPoint().y)
        continue;
      // The first box sets the top instead of being compared with the initial 0, so objects below
      // the world's origin work: tops of -500 and -300 give -300.
      top = over ? std::max(top, box.maxPoint().z) : box.maxPoint().z;
      over = true;
    }
    // The railing's heights are its own, above its plane: a top is measured
    // from where the vertex stands, not from the world's origin.
    if (over)
      elevations[i] += top - at.z;
  }
  return elevations;
}

// Reads none of the anchor's values; the railing's own recompute does the work and its status is
// returned.
Kymo::ErrorStatus qorRailingAnchorUpdated(QorDbRailing* railing,
                                          const QorDbAnchorRailingToStair* anchor)
{
  if (!railing || !anchor)
    return Kymo::eNullPtr;
  return railing->recompute();
}
