// QorGripFactoryRailing.cpp - which grips a selected railing gets, where
// they stand and how each is held to its path, run or direction.
#include "QorGripFactoryRailing.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "KyGeCurve2d.h"
#include "KyGeInterval.h"
#include "KyGeLineSeg2d.h"
#include "QorDbRailing.h"
#include "QorDbRailingStyle.h"
#include "QorDbStair.h"
#include "QorGripConstraints.h"
#include "QorGripDimensionsAngle.h"
#include "QorGripDimensionsLength.h"
#include "QorGripDimensionsRailingPost.h"
#include "QorRailingAnchors.h"
#include "QorRailingGripSetters.h"
#include "QorRailingGrips.h"
#include "QorWorkingPlaneUCS.h"

// The path answers for the index: a null segment or a segment without a curve is caught here, so
// callers need not test either before asking for a point.
KyGePoint2d qorCompCurvePointAt(const QorGeCompCurve2d& path, int segment, double parameter)
{
  const QorGeSegment2d* piece = path.segmentAt(segment);
  if (!piece || !piece->curve())
    return KyGePoint2d();
  return piece->curve()->evalPoint(parameter);
}

KyGeMatrix3d qorRailingEcs(const QorDbRailing& railing)
{
  KyGeMatrix3d ecs;
  railing.getEcs(ecs);
  return ecs;
}

// The stored distance runs from whichever end the post counts from, so it is mirrored for a post
// held from the end. On a path 10 long, a post wanted 3 from the start is stored as 7 when
// kFromEnd is set, else as 3.
Kymo::ErrorStatus qorRailingSetPostPosition(QorDbRailing& railing, int post, double fromStart)
{
  int flags = 0;
  // A post whose flags cannot be read keeps its old distance; without the flags there is no
  // telling which end the stored value would count from.
  if (const Kymo::ErrorStatus es = railing.getFixedPostFlags(post, flags); es != Kymo::eOk)
    return es;
  const bool fromEnd = flags & QorRailingFixedPost::kFromEnd;
  return railing.setFixedPostDistance(post, fromEnd ? railing.pathLength() - fromStart : fromStart);
}

namespace {

constexpr double kRailingIntervalTol = 1e-12;

// Both the point and z are in the railing's own coordinate system; the height has to go in before
// the transform, as the base plane need not be level in the world.
KyGePoint3d railingWorldPoint(const KyGePoint2d& point, double z, const KyGeMatrix3d& ecs)
{
  return KyGePoint3d(point.x, point.y, z).transformBy(ecs);
}

// Normalised after the transform, because a curve's first derivative has the length of its
// parameter speed, not 1.
KyGeVector3d railingWorldDirection(const KyGeVector2d& direction, const KyGeMatrix3d& ecs)
{
  return KyGeVector3d(direction.x, direction.y, 0.0).transformBy(ecs).normal();
}

/// Appends the point and the unit direction of the curve at the parameter.
void railingSample(const KyGeCurve2d& curve, double param, const KyGeMatrix3d& ecs,
                   std::vector<KyGePoint3d>& points, std::vector<KyGeVector3d>& tangents)
{
  // One derivative is asked for, and its first entry is the tangent. Point and direction are
  // appended together, a zero vector standing in for a missing derivative, so the two arrays keep
  // the same indices.
  std::vector<KyGeVector2d> derivatives;
  const KyGePoint2d at = curve.evalPoint(param, 1, derivatives);
  points.push_back(railingWorldPoint(at, 0.0, ecs));
  tangents.push_back(derivatives.empty() ? KyGeVector3d()
                                         : railingWorldDirection(derivatives[0], ecs));
}

// Sorts the railing into the three cases createGrips branches on: free, when no anchor opens and
// the defaults stay; anchored and automatic; anchored but not automatic. The positions and
// switches are worked out for the automatic case alone.
void railingReadAnchor(const QorDbRailing& railing, QorGripFactoryRailingTData& data)
{
  KyDbOpenGuard<QorDbAnchorRailingToStair> anchor(railing.anchorId(), KyDbOpenMode::eForRead);
  if (!anchor)
    return;
  data.isFree = false;
  // A style that does not open leaves extensionsLocked at false, so the extension grips are still
  // offered.
  if (KyDbOpenGuard<QorDbRailingStyle> style(railing.styleId(), KyDbOpenMode::eForRead); style)
    data.extensionsLocked = style->extensionsLocked();
  data.isAutomatic = anchor->isAutomatic();
  if (!data.isAutomatic)
    return;
  data.flightIndex = anchor->flightIndex();
  // Without the stair the ends count as the stair's own ends, both switched
  // by the floor-level switch.
  data.startPosition = 1;
  data.endPosition = 0;
  data.startSwitch = data.endSwitch = railing.floorExtensionSwitch();
  KyDbOpenGuard<QorDbStair> stair(anchor->stairId(), KyDbOpenMode::eForRead);
  if (!stair)
    return;
  // A flight after the first starts at a landing, so its start takes position 3 and the landing
  // switch. In a stair of three flights the start and end positions come out as 1 and 2, then 3
  // and 2, then 3 and 0.
  if (data.flightIndex > 0) {
    data.startPosition = 3;
    data.startSwitch = railing.landingExtensionSwitch();
  }
  // The last flight fails this test and keeps end position 0 with the floor switch. A negative
  // index fails it too, and is treated as the whole stair with positions 1 and 0.
  if (data.flightIndex >= 0 && data.flightIndex < stair->flightCount() - 1) {
    data.endPosition = 2;
    data.endSwitch = railing.landingExtensionSwitch();
  }
}

// Leaves one middle for each segment with length and one vertex more than that. Three segments of
// which the second has no length give two middles and three vertices.
void railingSamplePath(const QorGeCompCurve2d& path, const KyGeMatrix3d& ecs,
                       QorGripFactoryRailingTData& data)
{
  const double tol = KyGeContext::gTol.equalPoint();
  for (int i = 0; i < data.segmentCount; ++i) {
    const KyGeCurve2d* curve = path.segmentAt(i)->curve();
    if (!curve)
      continue;
    // Whether an end segment is curved decides later if that end gets a lengthen grip and if its
    // vertex grip gets dimensions; both work along a straight line.
    const bool curved = !curve->isKindOf(KyGe::kLinearEnt2d);
    if (i == 0)
      data.startCurved = curved;
    if (i == data.segmentCount - 1)
      data.endCurved = curved;
    KyGeInterval range(kRailingIntervalTol);
    curve->getInterval(range);
    const double low = range.lowerBound(), high = range.upperBound();
    // Such a segment would put two vertices on the same spot, and the directions taken between
    // neighbouring vertices would have no length to normalise.
    if (curve->length(low, high, tol) <= tol)
      continue;
    // The start point is taken for the first kept segment alone. Later segments begin where the
    // one before ended, so taking their starts as well would double each inner vertex. An inner
    // vertex therefore has the direction of the segment that arrives at it.
    if (data.vertexPoints.empty())
      railingSample(*curve, low, ecs, data.vertexPoints, data.vertexTangents);
    // This is the middle of the parameter range, which is half the length only where the curve's
    // parameter runs evenly along it.
    railingSample(*curve, (low + high) / 2.0, ecs, data.midPoints, data.midTangents);
    railingSample(*curve, high, ecs, data.vertexPoints, data.vertexTangents);
  }
}

/// Segment and parameter at distances along a path, found by halving over
/// the distances where its segments start rather than walking the path for
/// each distance.
class RailingPathDistances {
public:
  explicit RailingPathDistances(const QorGeCompCurve2d& path) : mPath(path)
  {
    // Each entry is the summed length of the segments before it, so the list never falls as long
    // as lengths are not negative, which the halving search relies on. Lengths 4, 0 and 6 give
    // starts 0, 4, 4 and a total of 10.
    double at = 0.0;
    mStarts.reserve(std::size_t(path.numSegments()));
    for (int i = 0; i < path.numSegments(); ++i) {
      mStarts.push_back(at);
      at += path.segmentAt(i)->length();
    }
    mLength = at;
  }
  double length() const { return mLength; }
  /// At a shared end, the following segment.
  bool find(double distance, int& segment, double& param) const
  {
    // With a first start of 0 and no negative distance, the search below cannot land before the
    // first segment; an empty path has to be turned away here for the same reason.
    if (mStarts.empty() || distance < 0.0 || distance > mLength)
      return false;
    // The first start beyond the distance is found and one step back is the segment. With starts
    // 0, 4, 4, distance 2 gives segment 0 and distance 4 gives segment 2, passing over the segment
    // without length.
    const auto next = std::upper_bound(mStarts.begin(), mStarts.end(), distance);
    segment = int(next - mStarts.begin()) - 1;
    const KyGeCurve2d* curve = mPath.segmentAt(segment)->curve();
    if (!curve)
      return false;
    KyGeInterval range(kRailingIntervalTol);
    curve->getInterval(range);
    // The curve is measured from its own lower bound, so the start of the segment is taken off
    // first: distance 7 with the segment starting at 4 is 3 along that curve.
    param = curve->paramAtLength(range.lowerBound(), distance - mStarts[std::size_t(segment)]);
    return true;
  }

private:
  // Held by reference, so the path must outlive this object and keep its segments while the object
  // is in use.
  const QorGeCompCurve2d& mPath;
  std::vector<double> mStarts;
  double mLength = 0.0;
};

void railingFindPosts(const QorDbRailing& railing, const KyGeMatrix3d& ecs,
                      QorGripFactoryRailingTData& data)
{
  // Dereferenced without a test because init returns before this call when the railing has no
  // path.
  const QorGeCompCurve2d& path = *railing.path();
  const RailingPathDistances distances(path);
  const double length = path.length();
  // Post tops follow the guardrail's two heights where the railing has one, otherwise the
  // handrail's.
  const bool guardrail = railing.hasComponent(QorDbRailing::kGuardrailBit);
  const double first = guardrail ? railing.guardrailHeight() : railing.handrailHeight();
  const double second =
      guardrail ? railing.guardrailSecondHeight() : railing.handrailSecondHeight();
  const double top = railing.mainPost() ? railing.mainPost()->topExtension() : 0.0;
  double furthest = 0.0;
  for (int k = 0; k < railing.fixedPostCount(); ++k) {
    double d = 0.0;
    int segment = 0;
    double param = 0.0;
    // NaN is tested by itself because it makes every comparison false and would slip past the
    // range checks. The distance is capped at the summed length since the path's own length may
    // differ from that sum by rounding, and a post at the very end would then be lost. Negative
    // distances are refused by find.
    if (railing.getFixedPostDistance(k, d) != Kymo::eOk || std::isnan(d) || d > length ||
        !distances.find(std::min(d, distances.length()), segment, param))
      continue;
    const double z = railing.railingPath()->heightAtDistance(d, first, second) + top;
    KyGeVector2d tangent;
    path.getTangentAt(tangent, segment, param);
    data.postPoints.push_back(railingWorldPoint(qorCompCurvePointAt(path, segment, param), z, ecs));
    data.postTangents.push_back(railingWorldDirection(tangent, ecs));
    // Skipped posts leave no gap in the arrays, so an entry is not a post number. If post 1 of
    // posts 0, 1 and 2 lies beyond the path, the numbers are 0 and 2, and entry 1 is post 2.
    data.postNumbers.push_back(k);
    // The first test lets a lone post at distance 0 count, as 0 is not greater than the starting
    // value. What is stored is the entry in the arrays, not the post number.
    if (data.lastPost < 0 || d > furthest) {
      data.lastPost = int(data.postNumbers.size()) - 1;
      furthest = d;
    }
  }
}

void railingPlaceReverse(const QorGeCompCurve2d& path, QorGripFactoryRailingTData& data)
{
  int segment = 0;
  double param = 0.0;
  // The half-length lookup counts every segment, the middles only those with
  // length: a lookup past the middles takes the last one.
  if (path.getParamAtDistance(path.length() / 2.0, segment, param, true) &&
      !data.midPoints.empty()) {
    const auto s = std::size_t(std::min<int>(segment, int(data.midPoints.size()) - 1));
    data.reverseDirection = data.midTangents[s].normal();
    // The side is the normal crossed with the direction: with the normal along Z and the path
    // along X, the grip stands off towards Y.
    data.reverseSide = data.normal.crossProduct(data.reverseDirection).normal();
    data.reversePoint = data.midPoints[s] + data.reverseSide * data.gripOffset;
    return;
  }
  // Without a usable middle the grip falls back on the railing's own axes, set off from its origin
  // by the same distance.
  data.reversePoint = data.origin + data.yAxis * data.gripOffset;
  data.reverseDirection = data.xAxis;
  data.reverseSide = data.yAxis;
}

} // namespace

// Needs a fresh object for each railing, since the samples are appended to arrays that are not
// emptied first. The coordinate system comes before the rest because the reverse grip uses the
// normal, origin and axes.
Kymo::ErrorStatus QorGripFactoryRailingTData::init(const KyDbEntity* entity)
{
  const auto* railing = QorDbRailing::cast(entity);
  if (!railing)
    return Kymo::eInvalidInput;
  const KyGeMatrix3d ecs = qorRailingEcs(*railing);
  ecs.getCoordSystem(origin, xAxis, yAxis, normal);
  railingReadAnchor(*railing, *this);
  const QorGeCompCurve2d* path = railing->path();
  // A railing without a path is no error: its anchor has been read, the vertex, middle and post
  // arrays stay empty and lastPost stays -1.
  if (!path)
    return Kymo::eOk;
  segmentCount = path->numSegments();
  // Has to run before railingPlaceReverse, which picks its point and direction from the middles
  // gathered here.
  railingSamplePath(*path, ecs, *this);
  railingFindPosts(*railing, ecs, *this);
  railingPlaceReverse(*path, *this);
  return Kymo::eOk;
}

// ---- the factory ----

QorGripFactoryRailing::QorGripFactoryRailing()
    : QorGripFactory("QorEdifex40", QorDbRailing::desc(), false)
{
}

void QorGripFactoryRailing::getGripClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorGripRailingFixedPostPosition::desc());
  classes.push_back(QorGripRailingLengthen::desc());
  classes.push_back(QorGripRailingEdge::desc());
  classes.push_back(QorGripRailingReverse::desc());
  classes.push_back(QorGripRailingVertex::desc());
}

Kymo::ErrorStatus QorGripFactoryRailing::createGrips(KyDbEntity* entity, double gripSize,
                                                     const KyGeVector3d& viewDirection,
                                                     QorGripPointArray2& grips)
{
  // Tested ahead of init so that a foreign entity is reported as eWrongObjectType rather than with
  // init's eInvalidInput. The builders below cast the entity again without a test and depend on
  // this one.
  if (!QorDbRailing::cast(entity))
    return Kymo::eWrongObjectType;
  QorGripFactoryRailingTData data;
  data.gripOffset = 2.0 * gripSize;
  if (const Kymo::ErrorStatus es = data.init(entity); es != Kymo::eOk)
    return es;
  // The builders' results are not looked at: a disabled grip class or a path with too few vertices
  // costs its own grips while the others are still made. Post grips are made whether or not the
  // railing is anchored.
  createLastFixedPostGrip(entity, viewDirection, grips, data);
  createFixedPostGrips(entity, viewDirection, grips, data);
  if (data.isFree) {
    createLengthenGrips(entity, viewDirection, grips, data);
    createEdgeGrips(entity, viewDirection, grips, data);
    createReverseGrip(entity, viewDirection, grips, data);
    createVertexGrips(entity, viewDirection, grips, data);
  } else if (data.isAutomatic) {
    if (!data.extensionsLocked)
      createExtensionGrips(entity, viewDirection, grips, data);
  } else {
    createOffsetGrips(entity, viewDirection, grips, data);
  }
  return Kymo::eOk;
}

namespace {

/// Where a grip shows: in a plan, dropped into the railing's base plane.
KyGePoint3d railingGripPlace(const KyGePoint3d& point, const QorGripFactoryRailingTData& data,
                             const KyGeVector3d& viewDirection)
{
  // Outside a plan view the grip stays on the point itself, so a post grip is shown at the top of
  // its post.
  if (!data.normal.isParallelTo(viewDirection))
    return point;
  // Takes off the part of the offset from the origin that runs along the normal. A post top 2.7
  // above the base plane comes down by 2.7 and keeps its place in plan.
  return point - data.normal * (point - data.origin).dotProduct(data.normal);
}

/// Point, axes and working plane; the direction along X where asked.
void railingPlaceGrip(QorGrip& grip, const KyGePoint3d& point, const KyGeVector3d& x,
                      const KyGeVector3d& y, const QorGripFactoryRailingTData& data,
                      bool workingPlane, bool direction)
{
  grip.setGripPoint(point);
  grip.setXAxis(x);
  grip.setYAxis(y);
  // The plane goes through the railing's origin, not through the grip, and is turned to the grip's
  // axes. The reverse grip is the one that goes without it.
  if (workingPlane)
    grip.setWorkingPlane(std::make_shared<QorWorkingPlaneUCS>(data.origin, x, y));
  if (direction)
    grip.setDirection(x);
}

void railingKeepGrip(QorRefPtr<QorGrip> grip, QorGripPointArray2& grips)
{
  grips.push_back(std::move(grip));
}

} // namespace

Kymo::ErrorStatus QorGripFactoryRailing::addFixedPostGrip(KyDbEntity* entity,
                                                          const KyGeVector3d& viewDirection,
                                                          QorGripPointArray2& grips,
                                                          const QorGripFactoryRailingTData& data,
                                                          int entry, bool furthest)
{
  // The entry indexes the post arrays of the data; the grip itself is given the real post number
  // found there.
  const auto j = std::size_t(entry);
  auto grip = std::make_shared<QorGripRailingFixedPostPosition>(this, entity);
  grip->setPostIndex(data.postNumbers[j]);
  const KyGePoint3d point = railingGripPlace(data.postPoints[j], data, viewDirection);
  // The furthest post's X axis points back along the path, the others' forward along it. The same
  // flag reaches the dimensions as 1 or 0.
  const KyGeVector3d x = furthest ? -data.postTangents[j] : data.postTangents[j];
  railingPlaceGrip(*grip, point, x, x.crossProduct(data.normal), data, true, true);
  // The grip slides along the path at its own height, held there once taken.
  grip->setPathLift((point - data.origin).dotProduct(data.normal));
  grip->setDimensions(std::make_unique<QorGripDimensionsRailingPost>(
      grip.get(), std::make_shared<QorGripDimSetValueRailingFixedPostPreviousLengthNew>(grip.get()),
      std::make_shared<QorGripDimSetValueRailingFixedPostNextLengthNew>(grip.get()), data.normal,
      viewDirection, point, furthest ? 1 : 0));
  // Comes last because the grip is moved away here, while the dimensions above still take its raw
  // pointer.
  railingKeepGrip(std::move(grip), grips);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactoryRailing::createLastFixedPostGrip(
    KyDbEntity* entity, const KyGeVector3d& viewDirection, QorGripPointArray2& grips,
    const QorGripFactoryRailingTData& data)
{
  if (!isGripEnabled(QorGripRailingFixedPostPosition::desc()))
    return Kymo::eOk;
  if (data.lastPost < 0 || data.lastPost >= int(data.postNumbers.size()))
    return Kymo::eOk;
  return addFixedPostGrip(entity, viewDirection, grips, data, data.lastPost, true);
}

Kymo::ErrorStatus
QorGripFactoryRailing::createFixedPostGrips(KyDbEntity* entity, const KyGeVector3d& viewDirection,
                                            QorGripPointArray2& grips,
                                            const QorGripFactoryRailingTData& data)
{
  if (!isGripEnabled(QorGripRailingFixedPostPosition::desc()))
    return Kymo::eOk;
  // The furthest post is left out because createLastFixedPostGrip has already given it a reversed
  // grip; a second one would stand on the same spot.
  for (int j = 0; j < int(data.postNumbers.size()); ++j)
    if (j != data.lastPost)
      addFixedPostGrip(entity, viewDirection, grips, data, j, false);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactoryRailing::createLengthenGrips(KyDbEntity* entity,
                                                             const KyGeVector3d& viewDirection,
                                                             QorGripPointArray2& grips,
                                                             const QorGripFactoryRailingTData& data)
{
  if (!isGripEnabled(QorGripRailingLengthen::desc()))
    return Kymo::eOk;
  const std::size_t n = data.vertexPoints.size();
  if (n < 2)
    return Kymo::eNotApplicable;
  for (const bool atStart : {true, false}) {
    if (atStart ? data.startCurved : data.endCurved)
      continue;
    // Each end is paired with its neighbour: with five vertices the start uses 0 and 1, the end 4
    // and 3. With two vertices both grips use the same pair in opposite roles.
    const std::size_t at = atStart ? 0 : n - 1, next = atStart ? 1 : n - 2;
    auto grip = std::make_shared<QorGripRailingLengthen>(this, entity);
    grip->setAtStart(atStart);
    const KyGePoint3d point = railingGripPlace(data.vertexPoints[at], data, viewDirection);
    // Directions follow the path, so the one at the start points into it and is negated; X then
    // leads out of the railing at either end.
    const KyGeVector3d x = atStart ? -data.vertexTangents[0] : data.vertexTangents[n - 1];
    railingPlaceGrip(*grip, point, x, data.normal.crossProduct(x), data, true, true);
    // The neighbour is placed by the same rule as the grip, so the line between them stays in one
    // plane in any view. It is the fixed point from which both the constraint and the length are
    // taken.
    const KyGePoint3d a = railingGripPlace(data.vertexPoints[next], data, viewDirection);
    const KyGeVector3d r = (point - a).normal();
    grip->setConstraint(std::make_shared<QorGripConstrainToLineRay>(grip.get(), a, r, data.normal));
    auto dimensions = std::make_unique<QorGripDimensionsLengthDelta>(
        grip.get(), std::make_shared<QorGripDimSetValueRailingLengthenNew>(grip.get()),
        std::make_shared<QorGripDimSetValueRailingLengthenDelta>(grip.get()), a,
        data.normal.crossProduct(r), data.normal, viewDirection, 0.0, false);
    // Outward counts as positive, so a positive change makes the end segment longer at the start
    // as well as at the end.
    dimensions->setPositiveDirection(r);
    grip->setDimensions(std::move(dimensions));
    railingKeepGrip(std::move(grip), grips);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactoryRailing::createEdgeGrips(KyDbEntity* entity, const KyGeVector3d&,
                                                         QorGripPointArray2& grips,
                                                         const QorGripFactoryRailingTData& data)
{
  if (!isGripEnabled(QorGripRailingEdge::desc()))
    return Kymo::eOk;
  // The view direction is not needed: the middles were sampled at height 0 of the railing's system
  // and already lie in the base plane.
  for (std::size_t j = 0; j < data.midPoints.size(); ++j) {
    auto grip = std::make_shared<QorGripRailingEdge>(this, entity);
    grip->setSegment(int(j), data.segmentCount);
    const KyGeVector3d& x = data.midTangents[j];
    railingPlaceGrip(*grip, data.midPoints[j], x, x.crossProduct(data.normal), data, true, false);
    railingKeepGrip(std::move(grip), grips);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactoryRailing::createReverseGrip(KyDbEntity* entity,
                                                           const KyGeVector3d& viewDirection,
                                                           QorGripPointArray2& grips,
                                                           const QorGripFactoryRailingTData& data)
{
  if (!isGripEnabled(QorGripRailingReverse::desc()))
    return Kymo::eOk;
  auto grip = std::make_shared<QorGripRailingReverse>(this, entity);
  // X runs along the path and Y towards the side the grip was set off to; it gets neither a
  // working plane nor a direction.
  railingPlaceGrip(*grip, railingGripPlace(data.reversePoint, data, viewDirection),
                   data.reverseDirection, data.reverseSide, data, false, false);
  railingKeepGrip(std::move(grip), grips);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactoryRailing::createVertexGrips(KyDbEntity* entity,
                                                           const KyGeVector3d& viewDirection,
                                                           QorGripPointArray2& grips,
                                                           const QorGripFactoryRailingTData& data)
{
  if (!isGripEnabled(QorGripRailingVertex::desc()))
    return Kymo::eOk;
  const int n = int(data.vertexPoints.size());
  for (int i = 0; i < n; ++i) {
    const auto at = std::size_t(i);
    auto grip = std::make_shared<QorGripRailingVertex>(this, entity);
    grip->setVertex(i, n);
    const KyGePoint3d point = railingGripPlace(data.vertexPoints[at], data, viewDirection);
    const KyGeVector3d& x = data.vertexTangents[at];
    railingPlaceGrip(*grip, point, x, x.crossProduct(data.normal), data, true, false);
    // Dimensions go to the first and last vertex, and there only if the end segment is straight.
    // With four vertices, those are 0 and 3; the inner vertices get a bare grip.
    const bool dimensioned =
        n >= 2 && ((i == 0 && !data.startCurved) || (i == n - 1 && !data.endCurved));
    if (dimensioned) {
      // The neighbour is vertex 1 for the first vertex and the one before for the last. The index
      // 0 case is split off, as subtracting 1 from an unsigned 0 would wrap round.
      const KyGePoint3d& b = data.vertexPoints[i == 0 ? 1 : at - 1];
      // Away from the fixed end: a change grows the end segment at either end
      // of the path, as the setters take it (the first vertex's X axis points
      // into the path).
      const KyGeVector3d out = (data.vertexPoints[at] - b).normal();
      const KyGeVector3d p = data.normal.crossProduct(out);
      auto length = std::make_unique<QorGripDimensionsLengthDelta>(
          grip.get(), std::make_shared<QorGripDimSetValueRailingVertexNew>(grip.get()),
          std::make_shared<QorGripDimSetValueRailingVertexDelta>(grip.get()), b, p, data.normal,
          viewDirection, 0.0, true);
      length->setPositiveDirection(out);
      // An end vertex carries two dimensions, a length and an angle, so each is added; the
      // builders with a single dimension set it instead.
      grip->addDimensions(std::move(length));
      auto angle = std::make_unique<QorGripDimensionsAngle>(
          grip.get(), std::make_shared<QorGripDimSetValueRailingVertexAngle>(grip.get()), point,
          point, point, b, data.normal, viewDirection, 0.0, 1u, 1u);
      angle->setAngleOption(1);
      grip->addDimensions(std::move(angle));
    }
    railingKeepGrip(std::move(grip), grips);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus
QorGripFactoryRailing::createExtensionGrips(KyDbEntity* entity, const KyGeVector3d& viewDirection,
                                            QorGripPointArray2& grips,
                                            const QorGripFactoryRailingTData& data)
{
  if (!isGripEnabled(QorGripRailingExtension::desc()))
    return Kymo::eOk;
  const auto* railing = QorDbRailing::cast(entity);
  // Rail 2 stands for the guardrail and 1 for the handrail, the same numbers the grip and the
  // extension lookup are given. A run that yields no grips does not stop the runs after it.
  for (const int rail : {2, 1}) {
    const int count = rail == 2 ? railing->guardrailCount() : railing->handrailCount();
    for (int run = 0; run < count; ++run)
      createRunExtensionGrips(entity, viewDirection, grips, data, run, rail);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactoryRailing::createRunExtensionGrips(
    KyDbEntity* entity, const KyGeVector3d& viewDirection, QorGripPointArray2& grips,
    const QorGripFactoryRailingTData& data, int run, int rail)
{
  const auto* railing = QorDbRailing::cast(entity);
  // The outward directions come from the railing's path while the end points come from the run, so
  // both need at least two points.
  const std::size_t n = data.vertexPoints.size();
  if (n < 2)
    return Kymo::eNotApplicable;
  const QorRailingPath* runPath = rail == 2 ? railing->guardrail(run) : railing->handrail(run);
  if (!runPath)
    return Kymo::eNullObjectPointer;
  std::vector<KyGePoint3d> points;
  runPath->getPoints(points);
  if (points.size() < 2)
    return Kymo::eNotApplicable;
  const KyGeMatrix3d ecs = qorRailingEcs(*railing);
  for (const bool atStart : {true, false}) {
    // A set switch leaves that end's extension alone, so no grip is offered there; the other end
    // is still considered.
    if (atStart ? data.startSwitch : data.endSwitch)
      continue;
    auto grip = std::make_shared<QorGripRailingExtension>(this, entity);
    // Must come before the extension is read below, which asks the grip for the position and rail.
    grip->setExtension(atStart, rail, data);
    // The run's points are in the railing's own system and have to be brought into the world,
    // unlike the vertices in the data.
    const KyGePoint3d end = (atStart ? points.front() : points.back()).transformBy(ecs);
    const KyGePoint3d point = railingGripPlace(end, data, viewDirection);
    const KyGeVector3d x = atStart ? -data.vertexTangents[0] : data.vertexTangents[n - 1];
    railingPlaceGrip(*grip, point, x, data.normal.crossProduct(x), data, true, true);
    const double length = railing->extension(grip->position(), grip->rail());
    // Steps back from the run's end by the current extension to where the extension begins. With
    // the end at 12, X pointing outward and an extension of 2, this is 10, so the distance from
    // here to the grip is the extension itself.
    const KyGePoint3d o = point - x * length;
    grip->setConstraint(std::make_shared<QorGripConstrainToLineRay>(grip.get(), o, x, data.normal));
    auto dimensions = std::make_unique<QorGripDimensionsLengthDelta>(
        grip.get(), std::make_shared<QorGripDimSetValueRailingExtensionNew>(grip.get()),
        std::make_shared<QorGripDimSetValueRailingExtensionDelta>(grip.get()), o,
        data.normal.crossProduct(x), data.normal, viewDirection, 0.0, false);
    dimensions->setPositiveDirection(x);
    grip->setDimensions(std::move(dimensions));
    railingKeepGrip(std::move(grip), grips);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactoryRailing::createOffsetGrips(KyDbEntity* entity,
                                                           const KyGeVector3d& viewDirection,
                                                           QorGripPointArray2& grips,
                                                           const QorGripFactoryRailingTData& data)
{
  if (!isGripEnabled(QorGripRailingStartAndEndOffset::desc()))
    return Kymo::eOk;
  const std::size_t n = data.vertexPoints.size();
  if (n < 2)
    return Kymo::eNotApplicable;
  for (const bool atStart : {true, false}) {
    auto grip = std::make_shared<QorGripRailingStartAndEndOffset>(this, entity);
    grip->setAtStart(atStart);
    // A railing held to a stair by its start and end gets these two grips, one at each outer
    // vertex. They get axes, a working plane and a direction but no constraint or dimensions here.
    const KyGePoint3d point =
        railingGripPlace(data.vertexPoints[atStart ? 0 : n - 1], data, viewDirection);
    // Points out of the railing at both ends, as for the lengthen grips, so the grip's direction
    // at the start is against the path.
    const KyGeVector3d x = atStart ? -data.vertexTangents[0] : data.vertexTangents[n - 1];
    railingPlaceGrip(*grip, point, x, data.normal.crossProduct(x), data, true, true);
    railingKeepGrip(std::move(grip), grips);
  }
  return Kymo::eOk;
}
