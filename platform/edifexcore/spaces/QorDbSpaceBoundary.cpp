// QorDbSpaceBoundary.cpp - boundary edges and their refusals, the boundary's
// edge list, its enclosed areas and managed spaces, its filing; the anchor
// on a boundary edge.
#include "QorDbSpaceBoundary.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "KyDbSymbolTable.h"
#include "KyGeCircArc2d.h"
#include "KyGeContext.h"
#include "KyGeLineSeg2d.h"
#include "KyGeMatrix3d.h"
#include "QorDbSpace.h"
#include "QorDbSpaceStyle.h"
#include "QorDesc.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexFields.h"
#include "QorEdifexStyles.h"
#include "QorGeProfile.h"
#include "QorRegDefs.h"
#include "QorSpaceAutomation.h"
#include "QorSpaceBoundaryAreas.h"
#include "QorSpaceBoundaryBands.h"
#include "QorSpaces.h"

// Keeps a boundary as a list of numbered edges, works out which rooms those edges enclose, and
// reshapes the listed spaces to fit them. Edges are plain values that check their own input, while
// the boundary hands out their ids and asserts write access before it changes its lists. Room work
// runs the same way throughout: the edges become areas, a point inside a space picks its area, and
// that area, cleared of the edges' bands, becomes the space's outline. Areas are numbered from 1,
// and the numbers hold only until the edges change, so they are worked out again after an edit. A
// boundary and its spaces name each other, and adding, merging and auditing keep the two sides in
// step. Anchors find their edge by id, not by its place in the list.
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbSpaceBoundary, QorDbGeo, 893, "QOR_SPACE_BOUNDARY")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbSpaceBoundary, QorDbGeo)
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbAnchorEntToSpaceBoundary, QorDbAnchorToRef, 129,
                                   "QOR_ANCHOR_ENT_TO_SPACE_BOUNDARY")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbAnchorEntToSpaceBoundary, QorDbAnchorToRef)

Kymo::ErrorStatus qorOpenSpaceBoundary(QorDbSpaceBoundary*& boundary, KyDbObjectId id,
                                       KyDbOpenMode mode, bool openErased)
{
  return QorDbSpaceBoundary::open(boundary, id, mode, openErased);
}

Kymo::ErrorStatus qorOpenConstSpaceBoundary(const QorDbSpaceBoundary*& boundary, KyDbObjectId id,
                                            bool openErased)
{
  // A const pointer can't be passed to `open`, so the object is opened through a plain one and
  // handed on. The caller's pointer is set on failure too, so the status has to be looked at
  // first.
  QorDbSpaceBoundary* opened = nullptr;
  const Kymo::ErrorStatus es =
      QorDbSpaceBoundary::open(opened, id, KyDbOpenMode::eForRead, openErased);
  boundary = opened;
  return es;
}

Kymo::ErrorStatus qorOpenAnchorEntToSpaceBoundary(QorDbAnchorEntToSpaceBoundary*& anchor,
                                                  KyDbObjectId id, KyDbOpenMode mode,
                                                  bool openErased)
{
  return QorDbAnchorEntToSpaceBoundary::open(anchor, id, mode, openErased);
}

namespace {

bool isFinitePoint2d(const KyGePoint2d& p)
{
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// Zero is a size an edge may have; NaN and infinity fail the first test.
bool isBandSize(double value)
{
  return std::isfinite(value) && value >= 0.0;
}

// Ends that coincide make no edge, since the edge would have no direction to lay its band or an
// anchor along.
bool isEdgeLine(const KyGePoint2d& start, const KyGePoint2d& end)
{
  return isFinitePoint2d(start) && isFinitePoint2d(end) && !start.isEqualTo(end);
}

// A trial arc is built from the three points, and its status tells whether they define one.
// Because the ends must differ as well, a full circle can't be an edge.
bool isEdgeArc(const KyGePoint2d& start, const KyGePoint2d& through, const KyGePoint2d& end)
{
  KyGeCircArc2d arc;
  return isEdgeLine(start, end) && isFinitePoint2d(through) &&
         arc.set(start, through, end) == Kymo::eOk;
}

bool isZeroOrOne(int value)
{
  return value == 0 || value == 1;
}

} // namespace

// A new curve is built at each call and belongs to the caller; changing it doesn't change the
// edge.
std::unique_ptr<KyGeCurve2d> QorBoundaryEdge::curve() const
{
  if (mArc != 0)
    return std::make_unique<KyGeCircArc2d>(mStart, mThrough, mEnd);
  return std::make_unique<KyGeLineSeg2d>(mStart, mEnd);
}

// The curve is reduced to the points an edge stores. Its type is checked first, so the interval
// asked for below is that of a segment or an arc. The setters then apply their own checks, so a
// full circle, whose two ends meet, is refused there.
Kymo::ErrorStatus QorBoundaryEdge::setCurve(const KyGeCurve2d& curve)
{
  if (curve.type() != KyGe::kLineSeg2d && curve.type() != KyGe::kCircArc2d)
    return Kymo::eNotThatKindOfClass;
  KyGeInterval interval;
  curve.getInterval(interval);
  const KyGePoint2d start = curve.evalPoint(interval.lowerBound());
  const KyGePoint2d end = curve.evalPoint(interval.upperBound());
  if (curve.type() == KyGe::kLineSeg2d)
    return setLine(start, end);
  // The point at the middle parameter tells which way round the arc runs: for an interval from 0
  // to 2 it is the point at 1. The ends alone would fit arcs on both sides of the chord.
  const double middle = (interval.lowerBound() + interval.upperBound()) / 2.0;
  return setArc(start, curve.evalPoint(middle), end);
}

Kymo::ErrorStatus QorBoundaryEdge::setLine(const KyGePoint2d& start, const KyGePoint2d& end)
{
  if (!isEdgeLine(start, end))
    return Kymo::eInvalidInput;
  mArc = 0;
  mStart = start;
  // A line keeps its midpoint as the through point, (2, 0) for a line from (0, 0) to (4, 0). This
  // replaces what an earlier arc left there and keeps the point finite, which isValid asks of
  // lines too.
  mThrough = start + (end - start) / 2.0;
  mEnd = end;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorBoundaryEdge::setArc(const KyGePoint2d& start, const KyGePoint2d& through,
                                          const KyGePoint2d& end)
{
  // All three points are checked before the first is stored, so a refused arc leaves the edge as
  // it was.
  if (!isEdgeArc(start, through, end))
    return Kymo::eInvalidInput;
  mArc = 1;
  mStart = start;
  mThrough = through;
  mEnd = end;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorBoundaryEdge::setWidth(double width)
{
  if (!isBandSize(width))
    return Kymo::eInvalidInput;
  mWidth = width;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorBoundaryEdge::setHeight(double height)
{
  if (!isBandSize(height))
    return Kymo::eInvalidInput;
  mHeight = height;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorBoundaryEdge::setJustification(double fraction)
{
  // Written as a negated range so that NaN, which fails every comparison, is refused as well.
  if (!(fraction >= 0.0 && fraction <= 1.0))
    return Kymo::eInvalidInput;
  mJustification = fraction;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorBoundaryEdge::setBoundaryType(int type)
{
  if (!isZeroOrOne(type))
    return Kymo::eInvalidInput;
  mBoundaryType = type;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorBoundaryEdge::setRuleFlag(int rule, bool on)
{
  mRuleFlags[std::size_t(rule)] = on ? 1 : 0;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorBoundaryEdge::setRuleMode(int rule, int mode)
{
  if (mode < 0 || mode > 3)
    return Kymo::eInvalidInput;
  mRuleModes[std::size_t(rule)] = mode;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorBoundaryEdge::setRuleDistance(int rule, double distance)
{
  // Unlike a width or height, a rule distance may be negative; it only has to be finite.
  if (!std::isfinite(distance))
    return Kymo::eInvalidInput;
  mRuleDistances[std::size_t(rule)] = distance;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorBoundaryEdge::setEdgeFlag(int flag)
{
  mEdgeFlag = flag;
  return Kymo::eOk;
}

void QorBoundaryEdge::getEdgeFlags(int& first, int& second) const
{
  first = mEdgeFlags[0];
  second = mEdgeFlags[1];
}

Kymo::ErrorStatus QorBoundaryEdge::setEdgeFlags(int first, int second)
{
  mEdgeFlags = {first, second};
  return Kymo::eOk;
}

Kymo::ErrorStatus QorBoundaryEdge::setInitialFlag(int flag)
{
  if (!isZeroOrOne(flag))
    return Kymo::eInvalidInput;
  mInitialFlag = flag;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorBoundaryEdge::setId(int id)
{
  // 0 is accepted and marks an edge that has no number yet: takeEdge gives it one when it joins a
  // boundary.
  if (id < 0)
    return Kymo::eInvalidInput;
  mId = id;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorBoundaryEdge::copyFrom(const QorBoundaryEdge& other)
{
  *this = other;
  return Kymo::eOk;
}

// Each value goes through its setter and the status is dropped, so a stored default out of range
// leaves the edge's present value in place. Without a stored height the edge gets 96 in an
// imperial drawing and 2500 otherwise.
void QorBoundaryEdge::applyObjectDefaults(KyDbDatabase* database)
{
  const QorRegDefsStandardObj defaults(database, qorEdifexCoreApp(), "SpaceBoundaryEdge", true);
  setWidth(defaults.getUnitDouble("Width", 0.0));
  setHeight(defaults.getUnitDouble("Height", defaults.isImperial() ? 96.0 : 2500.0));
  setJustification(defaults.getDouble("Justification", 0.5));
  setBoundaryType(defaults.getInt("BoundaryType", kSolid));
}

Kymo::ErrorStatus QorBoundaryEdge::copySettingsFrom(const QorBoundaryEdge& other)
{
  // Everything is copied first and the edge's own id and curve are put back after, so a setting
  // added to the class later is copied without a change here. A new member that belongs to the
  // edge's geometry must be added to those put back.
  QorBoundaryEdge settings = other;
  settings.mId = mId;
  settings.mArc = mArc;
  settings.mStart = mStart;
  settings.mThrough = mThrough;
  settings.mEnd = mEnd;
  *this = settings;
  return Kymo::eOk;
}

// Repeats the setters' limits for edges whose values did not come through them. The kind of curve
// must be exactly 0 or 1, although `curve` takes any value but 0 for an arc. An id of 0 passes
// here, while the boundary's own check asks for 1 or more.
bool QorBoundaryEdge::isValid() const
{
  const bool curve =
      mArc == 0 ? isEdgeLine(mStart, mEnd) : mArc == 1 && isEdgeArc(mStart, mThrough, mEnd);
  return curve && mId >= 0 && isBandSize(mWidth) && isBandSize(mHeight) && mJustification >= 0.0 &&
         mJustification <= 1.0 && isZeroOrOne(mBoundaryType) && isZeroOrOne(mRuleFlags[0]) &&
         isZeroOrOne(mRuleFlags[1]) && mRuleModes[0] >= 0 && mRuleModes[0] <= 3 &&
         mRuleModes[1] >= 0 && mRuleModes[1] <= 3 && std::isfinite(mRuleDistances[0]) &&
         std::isfinite(mRuleDistances[1]) && isZeroOrOne(mInitialFlag) && isFinitePoint2d(mThrough);
}

bool QorSpaceBoundaryData::isValid() const
{
  if (!isZeroOrOne(manageContainedSpaces) || nextEdgeId < 1)
    return false;
  // Ids must be unique and lie from 1 to nextEdgeId - 1. With nextEdgeId at 4, the ids 3 and 1 are
  // valid in that order; a second 1 or a 4 is not, since 4 is the number the next edge will get.
  std::set<int> ids;
  for (const QorBoundaryEdge& edge : edges)
    if (!edge.isValid() || edge.id() < 1 || edge.id() >= nextEdgeId ||
        !ids.insert(edge.id()).second)
      return false;
  return true;
}

// Runs the edit only once the object is known to be open for write; otherwise nothing is touched
// and the status goes back to the caller. Input is checked before this call, because the edit
// itself can't report a refusal.
template <class Change> Kymo::ErrorStatus QorDbSpaceBoundary::change(Change&& apply)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  apply();
  return Kymo::eOk;
}

const QorBoundaryEdge* QorDbSpaceBoundary::edgeAt(int index) const
{
  return index >= 0 && index < edgeCount() ? &mData.edges[std::size_t(index)] : nullptr;
}

QorBoundaryEdge* QorDbSpaceBoundary::edgeAt(int index)
{
  // as_const picks the const overload; a plain call would come back to this method without end.
  // The index is checked first, so a wrong one doesn't ask for write access.
  if (!std::as_const(*this).edgeAt(index) || assertWriteEnabled() != Kymo::eOk)
    return nullptr;
  return &mData.edges[std::size_t(index)];
}

const QorBoundaryEdge* QorDbSpaceBoundary::edgeById(int id) const
{
  // Edges keep the ids they were numbered with until some are removed: the
  // edge at the id's place is most often the one.
  if (id >= 1 && std::size_t(id) <= mData.edges.size() &&
      mData.edges[std::size_t(id) - 1].id() == id)
    return &mData.edges[std::size_t(id) - 1];
  // Removed edges and inserted joints break the match between id and place. Once edge 1 is removed
  // from 1, 2, 3, the second place holds id 3, so id 2 is found by this search.
  const auto found = std::find_if(mData.edges.begin(), mData.edges.end(),
                                  [id](const QorBoundaryEdge& edge) { return edge.id() == id; });
  return found == mData.edges.end() ? nullptr : &*found;
}

QorBoundaryEdge* QorDbSpaceBoundary::edgeById(int id)
{
  const QorBoundaryEdge* found = std::as_const(*this).edgeById(id);
  if (!found || assertWriteEnabled() != Kymo::eOk)
    return nullptr;
  // The distance from the start of the list turns the const pointer into an index, and so into an
  // edge that may be changed.
  return &mData.edges[std::size_t(found - mData.edges.data())];
}

// Keeps an edge's id when it was handed out earlier and is free now, else gives the next number.
// With edges 1, 2, 4 and nextEdgeId 5, an incoming 3 stays 3, a 2 becomes 5, and a 7 then becomes
// 6. The caller must have asserted write access: the edgeById called here returns null without it,
// and a duplicate id would pass as free.
void QorDbSpaceBoundary::takeEdge(QorBoundaryEdge edge)
{
  if (edge.id() == 0 || edge.id() >= mData.nextEdgeId || edgeById(edge.id()))
    edge.setId(mData.nextEdgeId++);
  mData.edges.push_back(edge);
}

Kymo::ErrorStatus QorDbSpaceBoundary::appendEdges(const std::vector<QorBoundaryEdge>& edges)
{
  // All edges are checked before the first is taken, so one invalid edge refuses the whole list
  // and leaves the boundary unchanged.
  if (!std::all_of(edges.begin(), edges.end(),
                   [](const QorBoundaryEdge& edge) { return edge.isValid(); }))
    return Kymo::eInvalidInput;
  return change([&] {
    // Room for exactly these would copy the list at every append: a chain
    // appended edge by edge grows it as push_back does.
    if (const std::size_t needed = mData.edges.size() + edges.size();
        needed > mData.edges.capacity())
      mData.edges.reserve(std::max(needed, 2 * mData.edges.capacity()));
    // Edges are numbered one after another, so two that carry the same id within one call also end
    // up with different ones.
    for (const QorBoundaryEdge& edge : edges)
      takeEdge(edge);
  });
}

Kymo::ErrorStatus QorDbSpaceBoundary::appendEdge(const QorBoundaryEdge& edge)
{
  return appendEdges({edge});
}

Kymo::ErrorStatus QorDbSpaceBoundary::removeEdge(int index)
{
  if (!std::as_const(*this).edgeAt(index))
    return Kymo::eInvalidIndex;
  // nextEdgeId is not lowered, so an unnumbered edge added later doesn't take over the removed id.
  // An anchor that names the removed edge then finds none rather than a wrong one.
  return change([&] { mData.edges.erase(mData.edges.begin() + index); });
}

namespace {

/// The edge's curve from `from` to `to` of its parameters: a line, or an arc
/// through the point halfway.
QorBoundaryEdge edgePart(const QorBoundaryEdge& edge, const KyGeCurve2d& curve, double from,
                         double to)
{
  // The part starts as a copy and so carries the edge's width, height, rules and id; the caller
  // has to renumber one of the two halves.
  QorBoundaryEdge part = edge;
  if (edge.isArc())
    part.setArc(curve.evalPoint(from), curve.evalPoint((from + to) / 2.0), curve.evalPoint(to));
  else
    part.setLine(curve.evalPoint(from), curve.evalPoint(to));
  return part;
}

} // namespace

// Splits the edge nearest to the point in two. The point may lie anywhere within the reach of the
// edge's faces, and the joint is put at the closest point on its curve. Of edges equally near, the
// first in the list is split.
Kymo::ErrorStatus QorDbSpaceBoundary::insertJoint(const KyGePoint2d& point)
{
  if (!isFinitePoint2d(point))
    return Kymo::eInvalidInput;
  int nearest = -1;
  double nearestDistance = 0.0;
  for (int i = 0; i < edgeCount(); ++i) {
    const double distance =
        mData.edges[std::size_t(i)].curve()->closestPointTo(point).distanceTo(point);
    if (nearest < 0 || distance < nearestDistance) {
      nearest = i;
      nearestDistance = distance;
    }
  }
  // Still -1 only when the boundary has no edges.
  if (nearest < 0)
    return Kymo::eInvalidInput;
  const QorBoundaryEdge& edge = mData.edges[std::size_t(nearest)];
  // The right face's offset is negated because it counts the other way: offsets of 100 and -100
  // give a reach of 100. The point tolerance is the least reach, so an edge without width can
  // still be hit.
  const double reach =
      std::max({edge.leftFaceOffset(), -edge.rightFaceOffset(), KyGeContext::gTol.equalPoint()});
  const std::unique_ptr<KyGeCurve2d> curve = edge.curve();
  const KyGePoint2d at = curve->closestPointTo(point);
  // A joint at either end would leave one half without length.
  if (nearestDistance > reach || at.isEqualTo(edge.startPoint()) || at.isEqualTo(edge.endPoint()))
    return Kymo::eInvalidInput;
  KyGeInterval interval;
  curve->getInterval(interval);
  const double split = curve->paramOf(at);
  // Both halves are built as values before the list changes: `edge` refers into the list, and the
  // insertion below may move its contents.
  QorBoundaryEdge first = edgePart(edge, *curve, interval.lowerBound(), split);
  QorBoundaryEdge second = edgePart(edge, *curve, split, interval.upperBound());
  if (!first.isValid() || !second.isValid())
    return Kymo::eInvalidInput;
  return change([&] {
    // The first half keeps the id, so what names the edge stays on it, and the second gets a new
    // one. A joint at 4 on edge 1, 10 long, with nextEdgeId 5 leaves edge 1 with length 4,
    // followed directly by edge 5 with length 6.
    second.setId(mData.nextEdgeId++);
    mData.edges[std::size_t(nearest)] = first;
    mData.edges.insert(mData.edges.begin() + nearest + 1, second);
  });
}

// For use after edges were edited in place. The redraw is recorded even when the edges turn out
// invalid; the status reports that, and the edit stays.
Kymo::ErrorStatus QorDbSpaceBoundary::refreshEdges()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  recordGraphicsModified(true);
  return mData.isValid() ? Kymo::eOk : Kymo::eInvalidInput;
}

// Looks at the one edge only: its values and the range of its id. Whether another edge has the
// same id is left to refreshEdges.
Kymo::ErrorStatus QorDbSpaceBoundary::refreshEdge(int index)
{
  const QorBoundaryEdge* edge = std::as_const(*this).edgeAt(index);
  if (!edge)
    return Kymo::eInvalidIndex;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  recordGraphicsModified(true);
  return edge->isValid() && edge->id() >= 1 && edge->id() < mData.nextEdgeId ? Kymo::eOk
                                                                             : Kymo::eInvalidInput;
}

// Invalid edges stop this before any space is touched. The areas are worked out once and serve all
// the spaces. Each space is matched to its new room by a point inside its old outline, so one
// whose point now lies in no room keeps its outline.
Kymo::ErrorStatus QorDbSpaceBoundary::updateEdges()
{
  if (auto es = refreshEdges(); es != Kymo::eOk)
    return es;
  if (!manageContainedSpaces() || mData.spaceIds.empty())
    return Kymo::eOk;
  const std::vector<std::unique_ptr<QorGeProfile>> areas = enclosedAreas();
  for (KyDbObjectId spaceId : mData.spaceIds)
    fitSpace(spaceId, areas);
  return Kymo::eOk;
}

namespace {

/// A point inside the outline: the centroid of its outer ring when it lies
/// inside, else a point just inside that ring's first segment.
KyGePoint2d pointInside(const QorGeProfile& outline, const QorGeRing& outer)
{
  // The centroid of an L-shaped or U-shaped ring, or of one round a hole, may lie outside the
  // outline, so it is tested before it is used.
  const KyGePoint2d centroid = outer.centroid();
  if (outline.classifyPoint(centroid) == QorGeProfile::kInside)
    return centroid;
  const QorGeSegment2d& first = *outer.segmentAt(0);
  const KyGeVector2d along = (first.endPoint() - first.startPoint()).normal();
  const KyGePoint2d middle = first.startPoint() + (first.endPoint() - first.startPoint()) / 2.0;
  // The step goes to the left of the segment, which is the inner side because outer rings run
  // counter-clockwise. It is a thousandth of the segment's length: 4 for one of 4000.
  return middle + along.perpVector() * 1e-3 * first.length();
}

/// A point inside the space's outline, in world coordinates.
bool pointInsideSpace(const QorDbSpace& space, KyGePoint3d& point)
{
  const QorGeRing* outer = space.outerRing();
  if (!outer || outer->numSegments() == 0)
    return false;
  const KyGePoint2d inside = pointInside(*space.profile(), *outer);
  KyGeMatrix3d ecs;
  space.getEcs(ecs);
  point = KyGePoint3d(inside.x, inside.y, 0.0).transformBy(ecs);
  return true;
}

/// The distance the space's style keeps it off the bands; 0 without a style.
double additionalDistanceOf(const QorDbSpace& space)
{
  QorDbSpaceStyle* style = nullptr;
  if (qorOpenSpaceStyle(style, space.styleId(), KyDbOpenMode::eForRead) != Kymo::eOk)
    return 0.0;
  // Read before the style is closed, since the pointer must not be used after that.
  const double distance = style->additionalDistance();
  style->close();
  return distance;
}

/// The region, of the boundary's along-curve areas, that the point lies in; 0 for none.
std::size_t regionAt(const std::vector<std::unique_ptr<QorGeProfile>>& areas,
                     const KyGePoint3d& local)
{
  // Counting starts at 1 because the first entry is not a room, which leaves 0 free to mean none.
  // A point exactly on an outline counts as in no region, and the height of the point is ignored.
  for (std::size_t i = 1; i < areas.size(); ++i)
    if (areas[i]->classifyPoint({local.x, local.y}) == QorGeProfile::kInside)
      return i;
  return 0;
}

} // namespace

std::vector<std::unique_ptr<QorGeProfile>> QorDbSpaceBoundary::bands() const
{
  std::vector<std::unique_ptr<QorGeProfile>> bands;
  bands.reserve(mData.edges.size());
  for (const QorBoundaryEdge& edge : mData.edges)
    bands.push_back(edge.band());
  return bands;
}

// Takes a point inside the space to the world and from there into the boundary's coordinates, in
// which the areas are given. The answer is an index into the very list passed in, and 0 when the
// space has no outline or lies in no room.
std::size_t
QorDbSpaceBoundary::roomOf(const QorDbSpace& space,
                           const std::vector<std::unique_ptr<QorGeProfile>>& areas) const
{
  KyGePoint3d world;
  if (!pointInsideSpace(space, world))
    return 0;
  KyGeMatrix3d inverse;
  getInverseEcs(inverse);
  return regionAt(areas, world.transformBy(inverse));
}

void QorDbSpaceBoundary::fitSpaceToRoom(QorDbSpace& space, const QorGeProfile& room) const
{
  // The bands of all edges are cut away, not only those round the room, so an edge that ends
  // within the room is left out too.
  std::unique_ptr<QorGeProfile> fitted =
      qorRegionClearOfBands(room, bands(), additionalDistanceOf(space));
  // Into the space's coordinates: from ours through the world.
  KyGeMatrix3d ecs, inverse;
  getEcs(ecs);
  space.getInverseEcs(inverse);
  // The right-hand matrix acts first. With the boundary's origin at (100, 0) and the space's at
  // (30, 0), both unrotated, the boundary's point (5, 0) is (105, 0) in the world and (75, 0) in
  // the space.
  fitted->transformBy(inverse * ecs);
  // Bands that cover the room leave no ring; the space then keeps the outline it had.
  if (fitted->numRings() > 0)
    space.setProfile(*fitted);
}

void QorDbSpaceBoundary::fitSpace(KyDbObjectId spaceId,
                                  const std::vector<std::unique_ptr<QorGeProfile>>& areas)
{
  QorDbSpace* space = nullptr;
  // A space that doesn't open is passed over without a status, so that one lost space doesn't keep
  // the others from being fitted.
  if (QorDbSpace::open(space, spaceId, KyDbOpenMode::eForWrite) != Kymo::eOk)
    return;
  if (const std::size_t room = roomOf(*space, areas); room != 0)
    fitSpaceToRoom(*space, *areas[room]);
  space->close();
}

bool QorDbSpaceBoundary::hasSpace(KyDbObjectId spaceId) const
{
  return !spaceId.isNull() &&
         std::find(mData.spaceIds.begin(), mData.spaceIds.end(), spaceId) != mData.spaceIds.end();
}

// Appends one room number for each space, in the order given, and stops at the first failure:
// eKeyNotFound for a space not listed, eInvalidInput for one in no room. Each space is closed
// again before the next step, because the callers open the same ones for write later.
Kymo::ErrorStatus
QorDbSpaceBoundary::openRoomsOf(std::initializer_list<KyDbObjectId> spaceIds,
                                const std::vector<std::unique_ptr<QorGeProfile>>& areas,
                                std::vector<std::size_t>& rooms) const
{
  for (KyDbObjectId spaceId : spaceIds) {
    if (!hasSpace(spaceId))
      return Kymo::eKeyNotFound;
    QorDbSpace* space = nullptr;
    if (auto es = QorDbSpace::open(space, spaceId, KyDbOpenMode::eForRead); es != Kymo::eOk)
      return es;
    rooms.push_back(roomOf(*space, areas));
    space->close();
    if (rooms.back() == 0)
      return Kymo::eInvalidInput;
  }
  return Kymo::eOk;
}

namespace {

/// A copy of the space in the same block, for a part of its room.
Kymo::ErrorStatus appendCopyOf(const QorDbSpace& space, KyDbObjectId& copyId)
{
  std::unique_ptr<KyRxObject> copy(space.clone());
  std::unique_ptr<KyDbEntity> entity(QorDbSpace::cast(copy.get()));
  if (!entity)
    return Kymo::eNotThatKindOfClass;
  // Up to here `copy` owned the clone, so a failed cast still freed it. Now `entity` is its only
  // owner and frees it if the block doesn't open.
  copy.release();
  KyDbBlockTableRecord* block = nullptr;
  if (auto es = kyDbOpenObject(block, space.ownerId(), KyDbOpenMode::eForWrite); es != Kymo::eOk)
    return es;
  const Kymo::ErrorStatus es = qorAppendToBlock(std::move(entity), copyId, block);
  block->close();
  return es;
}

} // namespace

// Finds the space's room, adds the edges and collects the new rooms that lie within the old one.
// The space takes one of them, and each other gets a copy of the space. Edges that divide nothing
// leave a single part and make no copy, but they stay in the boundary.
Kymo::ErrorStatus QorDbSpaceBoundary::divideSpace(KyDbObjectId spaceId,
                                                  const std::vector<QorBoundaryEdge>& edges)
{
  if (edges.empty() || !std::all_of(edges.begin(), edges.end(),
                                    [](const QorBoundaryEdge& edge) { return edge.isValid(); }))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  std::vector<std::size_t> rooms;
  const std::vector<std::unique_ptr<QorGeProfile>> before = enclosedAreas();
  if (auto es = openRoomsOf({spaceId}, before, rooms); es != Kymo::eOk)
    return es;
  // The edges are added only now, after the space's room was found, so that a refusal above leaves
  // the boundary as it was.
  appendEdges(edges);
  const std::vector<std::unique_ptr<QorGeProfile>> after = enclosedAreas();
  std::vector<std::size_t> parts;
  // The old and the new areas are numbered independently, so the parts are found by position: a
  // new room belongs to the old one when a point inside it lies there.
  for (std::size_t i = 1; i < after.size(); ++i)
    if (before[rooms[0]]->classifyPoint(pointInside(*after[i], *after[i]->ringAt(0))) ==
        QorGeProfile::kInside)
      parts.push_back(i);
  QorDbSpace* space = nullptr;
  if (auto es = QorDbSpace::open(space, spaceId, KyDbOpenMode::eForWrite); es != Kymo::eOk)
    return es;
  // The space keeps the part it lies in (the first when it straddles the
  // new edges); each other part gets a copy of it.
  std::size_t kept = roomOf(*space, after);
  if (std::find(parts.begin(), parts.end(), kept) == parts.end())
    kept = parts.empty() ? 0 : parts.front();
  std::vector<KyDbObjectId> copies;
  // The space itself is shaped to each other part and then cloned, so a copy starts with the
  // space's style, heights and its own outline.
  for (std::size_t part : parts) {
    if (part == kept)
      continue;
    fitSpaceToRoom(*space, *after[part]);
    KyDbObjectId copyId;
    if (appendCopyOf(*space, copyId) == Kymo::eOk)
      copies.push_back(copyId);
  }
  // Must come after the copies: the space still has the outline of the last part copied.
  if (kept != 0)
    fitSpaceToRoom(*space, *after[kept]);
  space->close();
  for (KyDbObjectId copyId : copies)
    if (std::find(mData.spaceIds.begin(), mData.spaceIds.end(), copyId) == mData.spaceIds.end())
      mData.spaceIds.push_back(copyId);
  return Kymo::eOk;
}

// Removes the edges between the two rooms and fits the first space to what they enclose together;
// the second space is erased. All refusals come before the first change.
Kymo::ErrorStatus QorDbSpaceBoundary::joinSpaces(KyDbObjectId secondId, KyDbObjectId firstId)
{
  if (secondId == firstId)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  const std::vector<std::unique_ptr<QorGeProfile>> areas = enclosedAreas();
  std::vector<std::size_t> rooms;
  if (auto es = openRoomsOf({secondId, firstId}, areas, rooms); es != Kymo::eOk)
    return es;
  // The edges with one room on either side; probed just off their middles.
  const auto between = [&](const QorBoundaryEdge& edge) {
    const std::unique_ptr<KyGeCurve2d> curve = edge.curve();
    KyGeInterval interval;
    curve->getInterval(interval);
    std::vector<KyGeVector2d> derivs;
    const KyGePoint2d middle =
        curve->evalPoint((interval.lowerBound() + interval.upperBound()) / 2.0, 1, derivs);
    // The probe goes to both sides of the edge's middle, by a ten-thousandth of its length but at
    // least 1e-6: 0.3 for an edge of 3000. That is far enough to leave the curve and near enough
    // not to reach past the adjoining rooms in ordinary plans.
    const KyGeVector2d across =
        derivs.front().normal().perpVector() *
        std::max(1e-6, 1e-4 * curve->length(interval.lowerBound(), interval.upperBound()));
    const std::size_t left =
        regionAt(areas, KyGePoint3d(middle.x + across.x, middle.y + across.y, 0));
    const std::size_t right =
        regionAt(areas, KyGePoint3d(middle.x - across.x, middle.y - across.y, 0));
    // An edge may run either way, so both orders of the rooms count.
    return (left == rooms[0] && right == rooms[1]) || (left == rooms[1] && right == rooms[0]);
  };
  // Two spaces in the same room have no edge to remove, and rooms that only meet at a corner, or
  // not at all, can't become one.
  if (rooms[0] == rooms[1] || std::none_of(mData.edges.begin(), mData.edges.end(), between))
    return Kymo::eInvalidInput;
  std::erase_if(mData.edges, between);
  // Taken off the list before it is erased, so the boundary doesn't go on naming an erased space.
  std::erase(mData.spaceIds, secondId);
  QorDbSpace* second = nullptr;
  if (QorDbSpace::open(second, secondId, KyDbOpenMode::eForWrite) == Kymo::eOk) {
    second->erase();
    second->close();
  }
  recordGraphicsModified(true);
  // The areas are worked out anew because the earlier ones still show two rooms. The first space's
  // inside point now falls in the joined room.
  fitSpace(firstId, enclosedAreas());
  return Kymo::eOk;
}

// Only the outlines change places; each space keeps its own style and heights, and is fitted with
// its own style's distance.
Kymo::ErrorStatus QorDbSpaceBoundary::swapSpaces(KyDbObjectId firstId, KyDbObjectId secondId)
{
  if (firstId == secondId)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  const std::vector<std::unique_ptr<QorGeProfile>> areas = enclosedAreas();
  std::vector<std::size_t> rooms;
  if (auto es = openRoomsOf({firstId, secondId}, areas, rooms); es != Kymo::eOk)
    return es;
  // Both rooms were found before either space moves. Looked up after the first move, the first
  // space would already lie in the second's room. With the rooms 2 and 5, the first space goes to
  // 5 and the second to 2.
  const std::pair<KyDbObjectId, std::size_t> moves[] = {{firstId, rooms[1]}, {secondId, rooms[0]}};
  for (const auto& [spaceId, room] : moves) {
    QorDbSpace* space = nullptr;
    if (auto es = QorDbSpace::open(space, spaceId, KyDbOpenMode::eForWrite); es != Kymo::eOk)
      return es;
    fitSpaceToRoom(*space, *areas[room]);
    space->close();
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbSpaceBoundary::setManageContainedSpaces(bool manage)
{
  // Only the flag changes here; switching it on fits no space until updateEdges runs or a space is
  // added.
  return change([&] { mData.manageContainedSpaces = manage ? 1 : 0; });
}

KyDbObjectId QorDbSpaceBoundary::spaceIdAt(int index) const
{
  return index >= 0 && index < spaceCount() ? mData.spaceIds[std::size_t(index)] : KyDbObjectId();
}

// Takes the space over from the boundary that had it, if any, so that it is listed by one at a
// time. A space already listed is refused, and so is an id that doesn't open as a space.
Kymo::ErrorStatus QorDbSpaceBoundary::addSpace(KyDbObjectId spaceId)
{
  if (std::find(mData.spaceIds.begin(), mData.spaceIds.end(), spaceId) != mData.spaceIds.end())
    return Kymo::eDuplicateKey;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  QorDbSpace* space = nullptr;
  if (spaceId.isNull() || QorDbSpace::open(space, spaceId, KyDbOpenMode::eForWrite) != Kymo::eOk)
    return Kymo::eNotThatKindOfClass;
  // Read before the next call overwrites it, since it is the only way to find the boundary that
  // has to drop the space.
  const KyDbObjectId formerId = space->shapeOwnerId();
  const Kymo::ErrorStatus es = space->setShapeOwnerId(objectId());
  // Closed before fitSpace below opens the same space for write again.
  space->close();
  if (es != Kymo::eOk)
    return es;
  // A space is one boundary's: the one it leaves lists it no more.
  QorDbSpaceBoundary* former = nullptr;
  // A space may name this boundary without being in its list; there is no former owner to clear
  // then.
  if (!formerId.isNull() && formerId != objectId() &&
      QorDbSpaceBoundary::open(former, formerId, KyDbOpenMode::eForWrite) == Kymo::eOk) {
    std::erase(former->mData.spaceIds, spaceId);
    former->close();
  }
  // Listed only after the space has accepted its owner, so a refusal leaves the list unchanged.
  mData.spaceIds.push_back(spaceId);
  if (manageContainedSpaces())
    fitSpace(spaceId, enclosedAreas());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbSpaceBoundary::getClassID(GUID& classId) const
{
  classId = qorSpaceBoundaryAutomationClass().classId();
  return Kymo::eOk;
}

// Moves the other boundary's edges and spaces into this one and erases the other. A space that
// can't be added is left out, and the merge still succeeds.
Kymo::ErrorStatus QorDbSpaceBoundary::mergeBoundary(KyDbObjectId otherId)
{
  if (otherId == objectId())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  QorDbSpaceBoundary* other = nullptr;
  if (otherId.isNull() ||
      QorDbSpaceBoundary::open(other, otherId, KyDbOpenMode::eForWrite) != Kymo::eOk)
    return Kymo::eNotThatKindOfClass;
  // Its edges come into our coordinates.
  KyGeMatrix3d theirs, inverse;
  other->getEcs(theirs);
  getInverseEcs(inverse);
  const KyGeMatrix3d into = inverse * theirs;
  // Points are lifted to height 0, moved and flattened again: a boundary at another height has its
  // edges laid onto this one's plane.
  const auto moved = [&](const KyGePoint2d& p) {
    const KyGePoint3d q = KyGePoint3d(p.x, p.y, 0.0).transformBy(into);
    return KyGePoint2d(q.x, q.y);
  };
  // Copied because the other's own list is emptied before the spaces are added here.
  std::vector<KyDbObjectId> spaces = other->mData.spaceIds;
  for (QorBoundaryEdge edge : other->mData.edges) {
    if (edge.isArc())
      edge.setArc(moved(edge.startPoint()), moved(edge.throughPoint()), moved(edge.endPoint()));
    else
      edge.setLine(moved(edge.startPoint()), moved(edge.endPoint()));
    // Ids already in use here are replaced. When both boundaries have edges 1 to 4 and nextEdgeId
    // is 5, the incoming ones become 5 to 8.
    takeEdge(edge);
  }
  other->mData.edges.clear();
  other->mData.spaceIds.clear();
  other->erase();
  // Closed before addSpace runs, which looks up each space's former boundary and tries to open it
  // for write.
  other->close();
  // When this boundary manages its spaces, each one is fitted as it is added, by which time all
  // the merged edges are in place.
  for (KyDbObjectId spaceId : spaces)
    if (std::find(mData.spaceIds.begin(), mData.spaceIds.end(), spaceId) == mData.spaceIds.end())
      addSpace(spaceId);
  return Kymo::eOk;
}

// The first entry is no room and is returned untouched; the rooms start at 1. Clearing the bands
// replaces each room in its place, so a room has the same number in either kind.
std::vector<std::unique_ptr<QorGeProfile>> QorDbSpaceBoundary::enclosedAreas(AreaKind kind) const
{
  std::vector<QorSpaceBoundaryPiece> pieces;
  pieces.reserve(mData.edges.size());
  for (const QorBoundaryEdge& edge : mData.edges)
    pieces.push_back({edge.startPoint(), edge.throughPoint(), edge.endPoint(), edge.isArc()});
  std::vector<std::unique_ptr<QorGeProfile>> areas = qorSpaceBoundaryAreas(pieces);
  if (kind == kAlongCurves)
    return areas;
  const std::vector<std::unique_ptr<QorGeProfile>> edgeBands = bands();
  for (std::size_t i = 1; i < areas.size(); ++i)
    areas[i] = qorRegionClearOfBands(*areas[i], edgeBands, 0.0);
  return areas;
}

namespace {

/// The lowest foot and the highest head of the spaces, over the boundary's
/// plane; false when none of them opens.
bool spacesVerticalExtents(const std::vector<KyDbObjectId>& spaceIds,
                           const KyGeMatrix3d& toBoundary, double& bottom, double& top)
{
  bool found = false;
  for (KyDbObjectId id : spaceIds) {
    QorDbSpace* space = nullptr;
    if (id.isNull() || QorDbSpace::open(space, id, KyDbOpenMode::eForRead) != Kymo::eOk)
      continue;
    KyGeMatrix3d ecs;
    space->getEcs(ecs);
    // The space's origin seen from the boundary gives the foot. The head adds the space's layers
    // to it: a foot at 0 with a floor of 200, a height of 2500, a ceiling of 50 and 250 above it
    // gives 3000.
    const double foot = KyGePoint3d(KyGePoint3d::kOrigin).transformBy(toBoundary * ecs).z;
    const double head = foot + space->floorThickness() + space->height() +
                        space->ceilingThickness() + space->heightAboveCeiling();
    space->close();
    // The first space sets both values, so what the caller passed in doesn't count.
    bottom = found ? std::min(bottom, foot) : foot;
    top = found ? std::max(top, head) : head;
    found = true;
  }
  return found;
}

} // namespace

Kymo::ErrorStatus QorDbSpaceBoundary::getEdgeVerticalExtents(int index, double& bottom,
                                                             double& top) const
{
  const QorBoundaryEdge* edge = edgeAt(index);
  if (!edge)
    return Kymo::eInvalidIndex;
  // The edge's own extents come first and stay wherever no rule replaces them, also when none of
  // the spaces opens.
  edge->getVerticalExtents(bottom, top);
  if (!edge->firstRuleFlag() && !edge->secondRuleFlag())
    return Kymo::eOk;
  KyGeMatrix3d toBoundary;
  getInverseEcs(toBoundary);
  double spacesBottom = 0.0, spacesTop = 0.0;
  if (!spacesVerticalExtents(mData.spaceIds, toBoundary, spacesBottom, spacesTop))
    return Kymo::eOk;
  // Each rule replaces one end alone. For an edge from 0 to 2500 and spaces from -200 to 3000, the
  // first rule by itself gives 0 to 3000, the second by itself -200 to 2500.
  if (edge->firstRuleFlag())
    top = spacesTop;
  if (edge->secondRuleFlag())
    bottom = spacesBottom;
  return Kymo::eOk;
}

namespace {

/// A space of the list that no longer opens as one or names another boundary.
bool isLostSpace(KyDbObjectId spaceId, KyDbObjectId boundaryId)
{
  QorDbSpace* space = nullptr;
  if (spaceId.isNull() || QorDbSpace::open(space, spaceId, KyDbOpenMode::eForRead) != Kymo::eOk)
    return true;
  // The link has to hold from both sides: a space that opens but names another boundary counts as
  // lost to this one.
  const bool ours = space->shapeOwnerId() == boundaryId;
  space->close();
  return !ours;
}

} // namespace

// A space erased, lost from a damaged file or taken over by another
// boundary would be fitted by a boundary that no longer owns it.
Kymo::ErrorStatus QorDbSpaceBoundary::audit(KyDbAuditInfo* info)
{
  if (auto es = QorDbGeo::audit(info); es != Kymo::eOk)
    return es;
  // Only the first pass counts, so an error isn't reported twice. Without a database there are no
  // spaces to look up.
  if (!info || info->pass() != 1 || !database())
    return Kymo::eOk;
  // One test serves both the count and the removal, so the number reported as fixed is the number
  // dropped. Only this list changes; a space that names another boundary is left as it is.
  const auto lost = [this](KyDbObjectId id) { return isLostSpace(id, objectId()); };
  const int errors =
      static_cast<int>(std::count_if(mData.spaceIds.begin(), mData.spaceIds.end(), lost));
  if (errors == 0)
    return Kymo::eOk;
  info->errorsFound(errors);
  info->printError("Space boundary", "lost space or space of another boundary",
                   "spaces that name it", "dropped");
  if (!info->fixErrors() || assertWriteEnabled() != Kymo::eOk)
    return Kymo::eOk;
  std::erase_if(mData.spaceIds, lost);
  info->errorsFixed(errors);
  return Kymo::eOk;
}

void QorDbSpaceBoundary::describe(QorDesc& list) const
{
  QorDbGeo::describe(list);
  list.addInteger("Edges", edgeCount());
  list.addText("Manages its spaces", manageContainedSpaces() ? "yes" : "no");
  list.addInteger("Spaces", spaceCount());
}

// An edge id of 0 is valid here and means that no edge is chosen yet, though setEdgeId doesn't
// accept it. Edge ids start at 1, so such an anchor finds no edge when it is placed.
bool QorSpaceBoundaryAnchorData::isValid() const
{
  return edgeId >= 0 && std::isfinite(alongOffset) && std::isfinite(acrossOffset) &&
         std::isfinite(upOffset);
}

Kymo::ErrorStatus QorDbAnchorEntToSpaceBoundary::setEdgeId(int id)
{
  // Whether the boundary has such an edge isn't checked here; placementAt returns eKeyNotFound
  // when it doesn't.
  if (id < 1)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData.edgeId = id;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbAnchorEntToSpaceBoundary::setOffsets(double along, double across, double up)
{
  // All three are checked before any is stored, so the offsets change together or not at all.
  if (!std::isfinite(along) || !std::isfinite(across) || !std::isfinite(up))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData.alongOffset = along;
  mData.acrossOffset = across;
  mData.upOffset = up;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbAnchorEntToSpaceBoundary::setBoundary(KyDbObjectId id)
{
  if (id.isNull() || qorCheckNullOr<QorDbSpaceBoundary>(id) != Kymo::eOk)
    return Kymo::eNotThatKindOfClass;
  return setReference(id, 5);
}

Kymo::ErrorStatus QorDbAnchorEntToSpaceBoundary::placementOn(const QorDbSpaceBoundary& boundary,
                                                             KyGePoint3d& point) const
{
  KyGeVector3d along;
  return placementOn(boundary, point, along);
}

Kymo::ErrorStatus QorDbAnchorEntToSpaceBoundary::placementOn(const QorDbSpaceBoundary& boundary,
                                                             KyGePoint3d& point,
                                                             KyGeVector3d& along) const
{
  return placementAt(boundary, mData.alongOffset, point, along);
}

// Gives a point and a direction in the boundary's coordinates, not the world's. Only the distance
// along the edge comes from the caller; the offsets across and up are the anchor's own. For an
// edge from (0, 0) to (10, 0), a distance of 4, 1 across and 2 up, the point is (4, 1, 2) and the
// direction (1, 0, 0).
Kymo::ErrorStatus QorDbAnchorEntToSpaceBoundary::placementAt(const QorDbSpaceBoundary& boundary,
                                                             double distance, KyGePoint3d& point,
                                                             KyGeVector3d& along) const
{
  const QorBoundaryEdge* edge = boundary.edgeById(mData.edgeId);
  if (!edge)
    return Kymo::eKeyNotFound;
  const std::unique_ptr<KyGeCurve2d> curve = edge->curve();
  KyGeInterval interval;
  curve->getInterval(interval);
  // A length along the curve isn't its parameter in general, on an arc for instance, so it is
  // converted before the curve is evaluated.
  const double param = curve->paramAtLength(interval.lowerBound(), distance);
  std::vector<KyGeVector2d> derivs;
  const KyGePoint2d on = curve->evalPoint(param, 1, derivs);
  // Brought to unit length, so that the offset across is a true distance. On an arc the direction
  // turns with the point, and the offset is measured along the radius there.
  const KyGeVector2d tangent = derivs.front().normal();
  const KyGePoint2d placed = on + tangent.perpVector() * mData.acrossOffset;
  point = KyGePoint3d(placed.x, placed.y, mData.upOffset);
  along = KyGeVector3d(tangent.x, tangent.y, 0.0);
  return Kymo::eOk;
}
