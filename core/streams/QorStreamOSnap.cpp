// QorStreamOSnap.cpp - snap points from what an object draws.
#include "QorStreamOSnap.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "FormixBody.h"
#include "FormixTopology.h"
#include "FormixValues.h"
#include "KyDbDatabase.h"
#include "KyDbHatch.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbMText.h"
#include "KyDbPoint.h"
#include "KyDbSymbolTable.h"
#include "KyGeCircArc3d.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoordSystems.h"
#include "QorCoreApp.h"

// Turns the lines, arcs and bodies an object draws into the points of one snap mode. A request
// starts with init, which stores the mode, the pick and last points and the output array, and
// builds an index over that array. The drawing overrides then route each primitive to lineSnap,
// circleSnap, arcSnap or bodySnap, which switch on mSnapMode. Their results pass through add to
// addSnapPoint, which drops a point the array already has. The in-block stack, kept by pushObject
// and popObject, decides which axes the quadrant points use.
KYRX_DEFINE_MEMBERS(QorStreamOSnap, QorStreamKymo, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorStreamOSnap; })
QOR_CLASS_INFO(QorStreamOSnap, QorStreamKymo, gQorCoreModule, -1, -1);

namespace {

// Shared by all streams of the module and read anew at each lineSnap, so a change takes effect
// even in the middle of a drawing.
bool gLineSnapsIgnoreMarkers = false;

constexpr std::int32_t kIndexCapacity = 64;

/// Angles of an arc closer than this make no arc.
constexpr double kAngleTolerance = 1e-8;

} // namespace

bool qorLineSnapsIgnoreMarkers()
{
  return gLineSnapsIgnoreMarkers;
}

void qorSetLineSnapsIgnoreMarkers(bool on)
{
  gLineSnapsIgnoreMarkers = on;
}

bool qorClosestPointOnSegment(const KyGePoint3d& start, const KyGePoint3d& end,
                              const KyGePoint3d& point, KyGePoint3d& closest)
{
  const KyGeVector3d along = end - start;
  const double squared = along.lengthSqrd();
  // Only an exactly zero length is caught here; it would make the division below 0/0.
  if (squared == 0.0) {
    closest = start;
    return true;
  }
  // The fraction along the segment, held to its ends. For (0,0,0) to (10,0,0) and the point
  // (12,5,0) it is 120/100 = 1.2, clamped to 1, so the end is the answer.
  const double t = std::clamp((point - start).dotProduct(along) / squared, 0.0, 1.0);
  closest = start + along * t;
  return true;
}

QorStreamOSnap::QorStreamOSnap() : QorStreamOSnap(nullptr) {}

QorStreamOSnap::QorStreamOSnap(KyDbDatabase* database)
    : QorStreamNoText(database), mIndex(std::make_unique<QorPointOctree>(nullptr, kIndexCapacity))
{
}

QorStreamOSnap::QorStreamOSnap(KyDbDatabase* database, int snapMode, std::intptr_t selectionMark,
                               const KyGePoint3d& pickPoint, const KyGePoint3d& lastPoint,
                               const KyGeMatrix3d& viewTransform, std::vector<KyGePoint3d>* points,
                               std::vector<int>* geometryIds)
    : QorStreamNoText(database)
{
  // This constructor leaves mIndex empty itself and relies on init to create it.
  init(database, snapMode, selectionMark, pickPoint, lastPoint, viewTransform, points, geometryIds);
}

QorStreamOSnap::~QorStreamOSnap() = default;

void QorStreamOSnap::init(KyDbDatabase* database, int snapMode, std::intptr_t selectionMark,
                          const KyGePoint3d& pickPoint, const KyGePoint3d& lastPoint,
                          const KyGeMatrix3d& viewTransform, std::vector<KyGePoint3d>* points,
                          std::vector<int>* geometryIds)
{
  // The former output array is not read here, whereas setOutputArrays does touch it.
  setDatabase(database);
  mSnapMode = snapMode;
  mSelectionMark = selectionMark;
  mPickPoint = mInitialPickPoint = pickPoint;
  mLastPoint = lastPoint;
  mViewTransform = viewTransform;
  // The third row of the transform's rotation part: the world direction that becomes depth in the
  // view. An identity transform gives (0,0,1).
  mViewDirection = KyGeVector3d(viewTransform(2, 0), viewTransform(2, 1), viewTransform(2, 2));
  mPoints = points;
  mGeometryIds = geometryIds;
  // The index works on one array, so it is rebuilt whenever mPoints changes; addSnapPoint relies
  // on the two matching.
  mIndex = std::make_unique<QorPointOctree>(mPoints, kIndexCapacity);
}

void QorStreamOSnap::setOutputArrays(std::vector<KyGePoint3d>* points,
                                     std::vector<int>* geometryIds)
{
  // The array being left must still exist at this point, since its spare capacity is released.
  if (mPoints)
    mPoints->shrink_to_fit();
  mPoints = points;
  mGeometryIds = geometryIds;
  mIndex = std::make_unique<QorPointOctree>(mPoints, kIndexCapacity);
}

int QorStreamOSnap::addSnapPoint(std::vector<KyGePoint3d>* array, const KyGePoint3d& point)
{
  if (!array)
    return 0;
  // Another array than the indexed one is searched by itself.
  if (array != mPoints) {
    const QorPointOctree other(array, kIndexCapacity);
    if (const int found = other.find(point); found >= 0)
      return found;
    array->push_back(point);
    return int(array->size() - 1);
  }
  if (const int found = mIndex->find(point); found >= 0)
    return found;
  // The point is stored before its index goes into the octree, which knows points by their place
  // in the array. Anything else that appended to the array directly would leave the index behind.
  array->push_back(point);
  const int index = int(array->size() - 1);
  mIndex->insert(index);
  return index;
}

bool qorPerpendicularFootOnSegment(const KyGePoint3d& start, const KyGePoint3d& end,
                                   const KyGePoint3d& point, KyGePoint3d& foot)
{
  const Formix::Point3d s(start.x, start.y, start.z), e(end.x, end.y, end.z);
  const Formix::Line3d line(s, e);
  if (!line.isValid())
    return false;
  // The foot on the endless line. Between the ends, the vectors from it to them point opposite
  // ways and their product is negative: with ends at 0 and 10, a foot at 4 gives -4 * 6 = -24 and
  // is kept, while one at 12 gives -12 * -2 = 24 and is refused.
  const Formix::Point3d d = line.project(Formix::Point3d(point.x, point.y, point.z));
  // On the segment: at an end within the modeller's tolerance, or strictly between.
  if (!d.isEqual(s) && !d.isEqual(e) && (s - d) % (e - d) >= 0)
    return false;
  foot = KyGePoint3d(d.x, d.y, d.z);
  return true;
}

void QorStreamOSnap::drawEntity(const KyDbEntity* entity, bool)
{
  if (!entity || KyDbMText::cast(entity) || KyDbPoint::cast(entity))
    return;
  if (KyDbHatch::cast(entity) && !qorHatchSelectionMarkers())
    return;
  // The base is given true whatever the caller passed for the second argument.
  QorStreamKymo::drawEntity(entity, true);
}

bool QorStreamOSnap::drawsHatching() const
{
  // The same switch that lets hatches through drawEntity, so the two answers agree.
  return qorHatchSelectionMarkers();
}

void QorStreamOSnap::pushObject(const KyDbObject* object)
{
  QorStreamKymo::pushObject(object);
  // An object that is no entity, or whose owner can't be opened as a block record, counts as
  // outside a block. An entry is pushed even then, because popObject takes one off for each
  // object.
  bool inBlock = false;
  if (const auto* entity = KyDbEntity::cast(object)) {
    KyDbOpenGuard<KyDbBlockTableRecord> owner(entity->ownerId(), KyDbOpenMode::eForRead);
    inBlock = owner && !owner->isLayout();
  }
  pushInBlock(inBlock);
}

void QorStreamOSnap::popObject()
{
  QorStreamKymo::popObject();
  popInBlock();
}

void QorStreamOSnap::pushInBlock(bool inBlock)
{
  mInBlock.push_back(inBlock);
}

void QorStreamOSnap::popInBlock()
{
  // The bottom entry stays, so isInBlock can read back() even after one pop too many.
  if (mInBlock.size() > 1)
    mInBlock.pop_back();
}

bool QorStreamOSnap::otherSubentity() const
{
  // A mark of 0 means no filter, and geometry drawn under marker 0 passes. With mark 5, geometry
  // under 7 is refused, while that under 5 or 0 is kept.
  const std::intptr_t current = currentSelectionMarker();
  return familyGeometry() && mSelectionMark != 0 && current != 0 && current != mSelectionMark;
}

void QorStreamOSnap::linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to)
{
  lineSnap(from, to);
}

void QorStreamOSnap::circArcPrimitive(const KyGeCircArc3d& arc)
{
  // A closed arc is taken as a whole circle, which has no end or middle points: circleSnap has no
  // case for those modes.
  if (arc.isClosed())
    circleSnap(arc);
  else
    arcSnap(arc);
}

void QorStreamOSnap::body(const Formix::Body& body, const QorStreamColorToPropsMap* colors)
{
  // Tested first, so that no body is cut or drawn through the base for modes in which its edges
  // give nothing.
  if (mSnapMode == kQorOsnapTangent || mSnapMode == kQorOsnapQuadrant)
    return;
  if (cutsBodies() || qorHatchSelectionMarkers()) {
    QorStreamKymo::body(body, colors);
    return;
  }
  bodySnap(body, modelTransform());
}

void QorStreamOSnap::drawBody(const Formix::Body& body, const QorStreamColorToPropsMap*)
{
  // No test of the mode is needed here, since bodySnap returns for those it has no case for.
  bodySnap(body, KyGeMatrix3d::kIdentity);
}

void QorStreamOSnap::bodySnap(const Formix::Body& body, const KyGeMatrix3d& placement)
{
  auto placed = [&](const Formix::Point3d& p) {
    return KyGePoint3d(p.x, p.y, p.z).transformBy(placement);
  };
  std::vector<std::vector<Formix::Edge*>> chains;
  std::vector<Formix::Vertex*> vertices;
  switch (mSnapMode) {
  case kQorOsnapEnd:
    // Vertices are added directly, without the marker test that lines go through.
    body.getPhysicalEdgesAndVertices(chains, vertices, false, true);
    for (const Formix::Vertex* vertex : vertices)
      add(placed(vertex->point()));
    return;
  case kQorOsnapMid:
  case kQorOsnapPerpendicular:
    // A sharp edge may run over several modeller edges in line: one segment.
    body.getPhysicalEdgesAndVertices(chains, vertices, true, false);
    // An edge holds its start point only, so the chain ends where the edge after its last one
    // begins. Two edges in line, 0 to 2 and 2 to 6, give one midpoint at 3 instead of two at 1 and
    // 4.
    for (const auto& chain : chains)
      if (!chain.empty())
        lineSnap(placed(chain.front()->point()), placed(chain.back()->next()->point()));
    return;
  case kQorOsnapCenter:
  case kQorOsnapNearest:
    break;
  default:
    return;
  }
  // Spares the walk over all faces. Unlike the test in lineSnap, this one holds whatever
  // qorLineSnapsIgnoreMarkers says.
  if (mSnapMode == kQorOsnapNearest && otherSubentity())
    return;
  // Used by the nearest mode only; in centre mode an edge met from both its faces gives equal
  // centres, which add reduces to one.
  std::set<const Formix::Edge*> met;
  const Formix::Face* first = body.faceList();
  // The face list is a ring, so the walk ends on coming back to the first face.
  for (const Formix::Face* face = first; face;
       face = face->next() == first ? nullptr : face->next()) {
    const Formix::Edge* start = face->edgeLoop();
    const Formix::Edge* edge = start;
    do {
      Formix::Circle3d circle;
      if (mSnapMode == kQorOsnapCenter) {
        if (!edge->isBridge() && edge->circle(circle))
          add(placed(circle.centre));
      } else if (met.insert(edge).second) {
        // Each edge shared by two faces once, its partner marked with it.
        met.insert(edge->partner());
        if (!edge->isBridge())
          lineSnap(placed(edge->point()), placed(edge->next()->point()));
      }
      edge = edge->next();
    } while (edge && edge != start);
  }
}

void QorStreamOSnap::lineSnap(const KyGePoint3d& start, const KyGePoint3d& end)
{
  if (mSnapMode == kQorOsnapTangent || mSnapMode == kQorOsnapQuadrant)
    return;
  if (!qorLineSnapsIgnoreMarkers() && otherSubentity())
    return;
  const KyGeVector3d along = end - start;
  // A segment of no length has no direction to project on; the nearest and perpendicular modes
  // give its start instead.
  const bool point = along.isZeroLength();
  switch (mSnapMode) {
  case kQorOsnapEnd:
    add(start);
    add(end);
    break;
  case kQorOsnapMid:
    add(start + along / 2);
    break;
  case kQorOsnapNearest: {
    if (point) {
      add(start);
      break;
    }
    // The segment's point nearest the sight line through the pick point.
    const KyGeVector3d sight = mViewDirection.isZeroLength() ? KyGeVector3d() : mViewDirection;
    // Zero when the segment is seen end on. Then its points all look alike along the sight line,
    // and the one closest to the pick point in space is taken.
    const KyGeVector3d across = along.crossProduct(sight);
    KyGePoint3d nearest;
    if (sight.isZeroLength() || across.isZeroLength()) {
      qorClosestPointOnSegment(start, end, mPickPoint, nearest);
    } else {
      // Solve start + s along = pick + w sight in the least-squares sense.
      const KyGeVector3d r = start - mPickPoint;
      // The divisor a * c - b * b is the squared length of across, which the test above has kept
      // from being zero. For a segment (0,0,0) to (10,0,0), pick (4,3,5) and sight (0,0,1): a =
      // 100, b = 0, c = 1, d = -40, e = -5, so s = 40/100 and the point is (4,0,0).
      const double a = along.lengthSqrd(), b = along.dotProduct(sight), c = sight.lengthSqrd();
      const double d = along.dotProduct(r), e = sight.dotProduct(r);
      const double s = std::clamp((b * e - c * d) / (a * c - b * b), 0.0, 1.0);
      nearest = start + along * s;
    }
    add(nearest);
    break;
  }
  case kQorOsnapPerpendicular: {
    if (point) {
      add(start);
      break;
    }
    KyGePoint3d foot;
    if (qorPerpendicularFootOnSegment(start, end, mLastPoint, foot))
      add(foot);
    break;
  }
  default:
    break;
  }
}

void QorStreamOSnap::circleSnap(const KyGeCircArc3d& circle)
{
  if (otherSubentity())
    return;
  switch (mSnapMode) {
  case kQorOsnapCenter:
    add(circle.center());
    break;
  case kQorOsnapQuadrant: {
    KyGePoint3d quadrants[4];
    // A whole circle accepts a normal along or against the UCS z axis, whereas arcSnap asks for
    // the same way.
    if (quadrantPoints(circle, false, quadrants))
      for (const KyGePoint3d& p : quadrants)
        add(p);
    break;
  }
  case kQorOsnapPerpendicular:
    add(circle.closestPointTo(mLastPoint));
    break;
  case kQorOsnapTangent:
    tangentPoints(circle);
    break;
  case kQorOsnapNearest:
    add(nearestOnArc(circle));
    break;
  default:
    break;
  }
}

void QorStreamOSnap::arcSnap(const KyGeCircArc3d& arc)
{
  // An arc of hardly any sweep still gives its end points, but nothing in the other modes.
  if (std::abs(arc.endAng() - arc.startAng()) <= kAngleTolerance && mSnapMode != kQorOsnapEnd)
    return;
  if (otherSubentity())
    return;
  switch (mSnapMode) {
  case kQorOsnapEnd:
    add(arc.startPoint());
    add(arc.endPoint());
    break;
  case kQorOsnapMid:
    add(arc.evalPoint((arc.startAng() + arc.endAng()) / 2));
    break;
  case kQorOsnapCenter:
    add(arc.center());
    break;
  case kQorOsnapQuadrant: {
    KyGePoint3d quadrants[4];
    if (quadrantPoints(arc, true, quadrants))
      for (const KyGePoint3d& p : quadrants)
        if (arc.isOn(p))
          add(p);
    break;
  }
  case kQorOsnapPerpendicular:
    // Measured on the full circle, so the foot may lie off the arc; the quadrant and tangent
    // points, by contrast, are kept only where the arc runs.
    add(KyGeCircArc3d(arc.center(), arc.normal(), arc.radius()).closestPointTo(mLastPoint));
    break;
  case kQorOsnapTangent:
    tangentPoints(arc);
    break;
  case kQorOsnapNearest:
    add(nearestOnArc(arc));
    break;
  default:
    break;
  }
}

bool QorStreamOSnap::quadrantPoints(const KyGeCircArc3d& arc, bool sameWay,
                                    KyGePoint3d (&out)[4]) const
{
  KyDbDatabase* db = database();
  // A stream without a database of its own falls back on the host's working one; with neither, or
  // without a UCS, there are no quadrant points and out stays untouched.
  if (!db)
    if (KyDbHostApplicationServices* host = hostApplicationServices())
      db = host->workingDatabase();
  KyGeMatrix3d ucs;
  if (!db || kydbUcsMatrix(ucs, db) != Kymo::eOk)
    return false;
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  ucs.getCoordSystem(origin, x, y, z);
  const bool along = sameWay ? z.isCodirectionalTo(arc.normal()) : z.isParallelTo(arc.normal());
  if (!along)
    return false;
  // Inside a block the axes follow from the normal alone, so a UCS turned about its z axis doesn't
  // turn the quadrant points.
  if (isInBlock()) {
    x = qorGetXAxisForNormal(z);
    y = z.crossProduct(x);
  }
  // Made unit length before scaling, whatever length the axes came with. Radius 2 about (5,5,0)
  // with world axes gives (7,5,0), (3,5,0), (5,7,0) and (5,3,0).
  x = x.normal() * arc.radius();
  y = y.normal() * arc.radius();
  const KyGePoint3d c = arc.center();
  out[0] = c + x;
  out[1] = c - x;
  out[2] = c + y;
  out[3] = c - y;
  return true;
}

void QorStreamOSnap::tangentPoints(const KyGeCircArc3d& arc)
{
  const KyGeVector3d normal = arc.normal().normal();
  const KyGePoint3d c = arc.center();
  // The last point seen in the circle's plane.
  const KyGePoint3d q = mLastPoint - normal * (mLastPoint - c).dotProduct(normal);
  const KyGeVector3d out = q - c;
  const double d = out.length(), r = arc.radius();
  // From inside the circle no line can touch it.
  if (d < r - KyGeContext::gTol.equalPoint())
    return;
  // Taken before the general case, which needs d greater than r: otherwise cosA could pass 1 and
  // the root below would be of a negative number.
  if (d <= r + KyGeContext::gTol.equalPoint()) {
    // On the circle: the one tangent touches there.
    const KyGePoint3d touch = c + out / d * r;
    if (arc.isOn(touch))
      add(touch);
    return;
  }
  const KyGeVector3d u = out / d;
  const KyGeVector3d w = normal.crossProduct(u);
  // The angle at the centre between the direction to q and a touching point. With r = 3 and q at
  // distance 5 along x, cosA = 0.6 and sinA = 0.8, so the points are (1.8, 2.4) and (1.8, -2.4)
  // from the centre.
  const double cosA = r / d, sinA = std::sqrt(1 - cosA * cosA);
  for (double side : {1.0, -1.0}) {
    const KyGePoint3d touch = c + (u * cosA + w * (side * sinA)) * r;
    if (arc.isOn(touch))
      add(touch);
  }
}

KyGePoint3d QorStreamOSnap::nearestOnArc(const KyGeCircArc3d& arc) const
{
  const KyGeVector3d normal = arc.normal().normal();
  const double across = mViewDirection.dotProduct(normal);
  // Stays the pick point itself when the plane is seen edge on, where the division by across would
  // run away. Otherwise, a pick at (3,4,10) seen along z onto an arc in the plane z = 0 moves by
  // -10 to (3,4,0).
  KyGePoint3d seen = mInitialPickPoint;
  // Along the sight line into the arc's plane, unless the plane is seen edge on.
  if (!mViewDirection.isZeroLength() && std::abs(across) > KyGeContext::gTol.equalVector())
    seen = mInitialPickPoint +
           mViewDirection * ((arc.center() - mInitialPickPoint).dotProduct(normal) / across);
  return arc.closestPointTo(seen);
}
