// QorRailingAnchors.cpp - the railing anchors: following a stair's flight
// and standing on objects, with their refusals and filing.
#include "QorRailingAnchors.h"

#include <algorithm>
#include <cmath>

#include "KyDbEntity.h"
#include "QorDbStair.h"
#include "QorDesc.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexFields.h"

// Gives a railing its path and vertex heights from whatever it is anchored to. The setters check a
// value against the data rules, and a flight index also against the stair. The railing calls
// evaluate through the base class: the stair anchor replaces the path with one built from a
// flight's risers, while the objects anchor keeps the path and only computes heights. Both open
// their targets for read at each call and cache nothing, so a changed target shows at the next
// evaluate.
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
  // Counts only components that are flights, so with flight, other, flight as components, index 1
  // finds the component at 2. A negative index matches nothing and gives null.
  int seen = 0;
  for (int i = 0; i < stair.componentCount(); ++i) {
    const QorStairFlight* flight = QorStairFlight::cast(stair.component(i));
    if (flight && seen++ == index)
      return flight;
  }
  return nullptr;
}

// False both when the stair cannot be opened and when it has no such flight; callers report either
// case as eInvalidIndex.
bool stairHasFlight(KyDbObjectId stairId, int index)
{
  KyDbOpenGuard<QorDbStair> stair(stairId, KyDbOpenMode::eForRead);
  return stair.status() == Kymo::eOk && railingFlightOf(*stair, index);
}

} // namespace

Kymo::ErrorStatus QorDbAnchorRailingBase::evaluate(std::vector<KyGePoint2d>&,
                                                   std::vector<double>&) const
{
  return Kymo::eNotApplicable;
}

bool QorRailingStairAnchorData::isValid() const
{
  // The side offset may be negative, which moves the path out past the edge, but the two reaches
  // may not. The flight index has no upper limit here, because that depends on the stair and is
  // checked in the setters and again in evaluate.
  return flightIndex >= 0 && (side == kLeft || side == kRight) && std::isfinite(sideOffset) &&
         std::isfinite(startOffset) && startOffset >= 0.0 && std::isfinite(endOffset) &&
         endOffset >= 0.0 && (automaticPlacement == 0 || automaticPlacement == 1);
}

Kymo::ErrorStatus QorDbAnchorRailingToStair::setStair(KyDbObjectId id)
{
  // A null id is refused too, so this method cannot be used to detach the anchor.
  if (id.isNull() || qorCheckNullOr<QorDbStair>(id) != Kymo::eOk)
    return Kymo::eNotThatKindOfClass;
  // The flight already chosen must exist on the new stair: an anchor set to flight 1 is refused by
  // a stair with a single flight until its index is set to 0.
  if (!stairHasFlight(id, mData.flightIndex))
    return Kymo::eInvalidIndex;
  return setReference(id, kRailingFollowsRelation);
}

Kymo::ErrorStatus QorDbAnchorRailingToStair::setFlightIndex(int index)
{
  // Without a stair any index from 0 up is accepted, and setStair checks it later.
  if (index < 0 || (!stairId().isNull() && !stairHasFlight(stairId(), index)))
    return Kymo::eInvalidIndex;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData.flightIndex = index;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbAnchorRailingToStair::setSide(int side)
{
  if (side != QorRailingStairAnchorData::kLeft && side != QorRailingStairAnchorData::kRight)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData.side = side;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbAnchorRailingToStair::setOffsets(double side, double start, double end)
{
  // The three offsets are tried on a copy, so one bad value leaves all of them as they were: 20,
  // 0, -1 changes nothing.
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
  // Only stored here; evaluate gives the same path whichever way it is set.
  mData.automaticPlacement = on ? 1 : 0;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbAnchorRailingToStair::evaluate(std::vector<KyGePoint2d>& vertices,
                                                      std::vector<double>& elevations) const
{
  if (stairId().isNull())
    return Kymo::eNotThatKindOfClass;
  KyDbOpenGuard<QorDbStair> stair(stairId(), KyDbOpenMode::eForRead);
  if (stair.status() != Kymo::eOk)
    return stair.status();
  const QorStairFlight* flight = railingFlightOf(*stair, mData.flightIndex);
  if (!flight)
    return Kymo::eInvalidIndex;
  // The incoming path is dropped only once the flight is found, so the returns above leave both
  // lists as they came.
  vertices.clear();
  elevations.clear();
  const bool left = mData.side == QorRailingStairAnchorData::kLeft;
  const double riser = flight->getRiserHeight();
  // Each riser's top edge is its nosing: riser j of the whole stair ends j + 1 risers up.
  for (int j = 0; j < flight->getRiserCount(); ++j) {
    QorStairLine line;
    // A riser without a line is left out, but j still counts it, so the nosings after it keep
    // their true heights.
    if (!flight->getRiser(j, line))
      continue;
    const KyGePoint2d edge = left ? line.left : line.right;
    const KyGePoint2d other = left ? line.right : line.left;
    // The offset runs from the chosen edge towards the opposite one: with the edge at (0,0), the
    // other at (1000,0) and an offset of 50, the vertex is (50,0).
    vertices.push_back(edge + (other - edge).normal() * mData.sideOffset);
    // With risers 175 high and firstRiser 10, the flight's first nosing stands at 175 * 11 = 1925.
    elevations.push_back(riser * double(flight->firstRiser() + j + 1));
  }
  // The reaches below take their direction from two neighbouring vertices, so one is not enough.
  if (vertices.size() < 2)
    return Kymo::eInvalidInput;
  // The reaches past the first and last nosings run level.
  const auto reach = [&](std::size_t end, std::size_t inner, double length, bool atStart) {
    if (length <= 0.0)
      return;
    const KyGePoint2d past = vertices[end] + (vertices[end] - vertices[inner]).normal() * length;
    // Copied before the inserts, which may move the list's storage. Both lists get their entry at
    // the same end, so they stay matched index by index.
    const double z = elevations[end];
    vertices.insert(atStart ? vertices.begin() : vertices.end(), past);
    elevations.insert(atStart ? elevations.begin() : elevations.end(), z);
  };
  const std::size_t last = vertices.size() - 1;
  // The end goes first: inserting at the start shifts every index by one, and last would then name
  // the vertex before the end.
  reach(last, last - 1, mData.endOffset, false);
  reach(0, 1, mData.startOffset, true);
  return Kymo::eOk;
}

void QorDbAnchorRailingToStair::updateEcs(QorEcsData& ecs)
{
  KyDbOpenGuard<QorDbStair> stair(stairId(), KyDbOpenMode::eForRead);
  if (stair.status() != Kymo::eOk) {
    // With no readable stair the base class decides the coordinate system.
    QorDbAnchorRailingBase::updateEcs(ecs);
    return;
  }
  if (ecs.assertWriteEnabled() != Kymo::eOk)
    return;
  KyGeMatrix3d frame;
  stair->getEcs(frame);
  // The location, axes and matrix all come from the one frame, so they agree when dirty is
  // cleared.
  frame.getCoordSystem(ecs.location, ecs.xAxis, ecs.yAxis, ecs.normal);
  ecs.setMatrix(frame);
  ecs.dirty = 0;
}

void QorDbAnchorRailingToStair::describe(QorDesc& list) const
{
  QorDbAnchorRailingBase::describe(list);
  // Flights are stored from 0 but listed from 1.
  list.addInteger("Flight", mData.flightIndex + 1);
  list.addText("Side", mData.side == QorRailingStairAnchorData::kLeft ? "left" : "right");
  list.addLength("Offset", mData.sideOffset);
}

bool QorRailingObjectsAnchorData::isValid() const
{
  return std::isfinite(elevationOffset);
}

Kymo::ErrorStatus QorDbAnchorRailingToObjects::addObject(KyDbObjectId id)
{
  // Opening the id as an entity is the test itself: whatever fails to open that way is refused.
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  if (entity.status() != Kymo::eOk)
    return Kymo::eNotThatKindOfClass;
  addReference(id, kRailingFollowsRelation);
  return Kymo::eOk;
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

Kymo::ErrorStatus QorDbAnchorRailingToObjects::evaluate(std::vector<KyGePoint2d>& vertices,
                                                        std::vector<double>& elevations) const
{
  // The boxes are gathered once, so each object is opened once and not again for every vertex. An
  // object that cannot be opened or has no extents is passed over, as if it were not referenced.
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
  elevations.assign(vertices.size(), mData.elevationOffset);
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const KyGePoint2d& at = vertices[i];
    bool over = false;
    double top = 0.0;
    for (const KyDbExtents& box : boxes) {
      // The test uses the object's bounding box, borders included, so a vertex over an empty
      // corner of an L-shaped object still counts as over it.
      if (at.x < box.minPoint().x || at.x > box.maxPoint().x || at.y < box.minPoint().y ||
          at.y > box.maxPoint().y)
        continue;
      // The first box sets the top outright, so a lone top at -500 gives -500 and is not lost to
      // the starting 0. With tops 300 and 450 and an offset of 20, the vertex stands at 470.
      top = over ? std::max(top, box.maxPoint().z) : box.maxPoint().z;
      over = true;
    }
    elevations[i] += top;
  }
  return Kymo::eOk;
}
