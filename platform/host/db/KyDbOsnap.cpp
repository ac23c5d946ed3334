// KyDbOsnap.cpp - the object-snap points and intersections of the host's own
// entities: what a point prompt's object snaps ask of each entity near the pick.
#include "KyDbEntity.h"

#include <cmath>
#include <numbers>

#include "KyDbAngles.h"
#include "KyDbBlockReference.h"
#include "KyDbCircle.h"
#include "KyDbGeCurveEntity.h"
#include "KyDbLine.h"
#include "KyDbPoint.h"
#include "KyDbPolyline.h"
#include "KyDbSymbolTable.h"
#include "KyGeCircArc3d.h"
#include "KyGeContext.h"
#include "KyGeLineSeg3d.h"

namespace {

/// Appends the point placed by the insertion transform.
void addPlaced(std::vector<KyGePoint3d>& points, KyGePoint3d point, const KyGeMatrix3d& insertion)
{
  // The point is the function's own copy, so transforming it in place does not touch the caller's.
  points.push_back(point.transformBy(insertion));
}

/// The nearest and perpendicular snaps every curve answers the same way: the
/// pick or last point is carried into the curve's own coordinates, and the
/// answer back out. The perpendicular foot may lie on the curve's extension:
/// beyond a line's end its end point would not be perpendicular.
bool addFollowingSnap(const KyDbCurve& curve, int snapMode, const KyGePoint3d& pickPoint,
                      const KyGePoint3d& lastPoint, std::vector<KyGePoint3d>& points,
                      const KyGeMatrix3d& insertion)
{
  // False tells the caller that the mode is not handled here and that it should go on with its own
  // cases.
  if (snapMode != KyDb::kOsModeNear && snapMode != KyDb::kOsModePerp)
    return false;
  // With an insertion that moves by (10,0,0), a pick at (12,1,0) is put to the curve as (2,1,0);
  // an answer of (2,0,0) goes back out as (12,0,0).
  const KyGePoint3d from = KyGePoint3d(snapMode == KyDb::kOsModeNear ? pickPoint : lastPoint)
                               .transformBy(insertion.inverse());
  KyGePoint3d closest;
  if (curve.getClosestPointTo(from, closest, snapMode == KyDb::kOsModePerp) == Kymo::eOk)
    addPlaced(points, closest, insertion);
  // True means the mode was dealt with, even when the curve found no point, so the caller tries
  // nothing else.
  return true;
}

/// The curve's geometry as ge curves in world coordinates; empty for an entity without it.
std::vector<std::unique_ptr<KyGeCurve3d>> geometryOf(const KyDbEntity& entity)
{
  std::vector<std::unique_ptr<KyGeCurve3d>> curves;
  if (const KyDbLine* line = KyDbLine::cast(&entity)) {
    // A line whose ends coincide has no direction to intersect with. It yields no curve and is
    // treated like an entity without geometry.
    if (!line->startPoint().isEqualTo(line->endPoint()))
      curves.push_back(std::make_unique<KyGeLineSeg3d>(line->startPoint(), line->endPoint()));
  } else if (const KyDbArc* arc = KyDbArc::cast(&entity)) {
    // The parameters run from the start angle up past it, as the ge arc's do.
    KyGeMatrix3d ecs;
    // The arc's own x axis is handed over as the reference direction, so that the start and end
    // parameters are measured from the same place in the ge arc.
    arc->getEcs(ecs);
    double from = 0.0, to = 0.0;
    arc->getStartParam(from);
    arc->getEndParam(to);
    curves.push_back(std::make_unique<KyGeCircArc3d>(
        arc->center(), arc->normal(), KyGeVector3d(KyGeVector3d::kXAxis).transformBy(ecs),
        arc->radius(), from, to));
  } else if (const KyDbCircle* circle = KyDbCircle::cast(&entity)) {
    curves.push_back(
        std::make_unique<KyGeCircArc3d>(circle->center(), circle->normal(), circle->radius()));
  } else if (const auto* shaped = dynamic_cast<const KyDbGeCurveEntity*>(&entity)) {
    std::unique_ptr<KyGeCurve3d> curve;
    // Success alone is not enough: a null curve is left out too, because intersectWith
    // dereferences every entry.
    if (shaped->getKyGeCurve(curve) == Kymo::eOk && curve)
      curves.push_back(std::move(curve));
  }
  return curves;
}

} // namespace

Kymo::ErrorStatus KyDbEntity::getOsnapPoints(int, std::intptr_t, const KyGePoint3d&,
                                             const KyGePoint3d&, const KyGeMatrix3d&,
                                             std::vector<KyGePoint3d>&, std::vector<int>&,
                                             const KyGeMatrix3d&) const
{
  // Having no snap points is not an error. This lets a block reference ask each of its entities
  // without knowing which kinds answer.
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbEntity::intersectWith(const KyDbEntity*, int, std::vector<KyGePoint3d>&,
                                            std::intptr_t, std::intptr_t) const
{
  // Unlike an eOk with no points, which says that nothing meets, this says that the entity cannot
  // answer the question.
  return Kymo::eNotApplicable;
}

Kymo::ErrorStatus KyDbCurve::getOsnapPoints(int snapMode, std::intptr_t,
                                            const KyGePoint3d& pickPoint,
                                            const KyGePoint3d& lastPoint, const KyGeMatrix3d&,
                                            std::vector<KyGePoint3d>& points, std::vector<int>&,
                                            const KyGeMatrix3d& insertion) const
{
  if (addFollowingSnap(*this, snapMode, pickPoint, lastPoint, points, insertion))
    return Kymo::eOk;
  KyGePoint3d point;
  // A closed curve offers no end points. On an open one each end is tried by itself, so failure at
  // one does not lose the other.
  if (snapMode == KyDb::kOsModeEnd && !isClosed()) {
    if (getStartPoint(point) == Kymo::eOk)
      addPlaced(points, point, insertion);
    if (getEndPoint(point) == Kymo::eOk)
      addPlaced(points, point, insertion);
  }
  // The middle is taken by length and not by parameter, since equal parameter steps need not cover
  // equal lengths: a curve 10 long is asked for its point at distance 5. The start parameter only
  // has to exist; its value is not used.
  double start = 0.0, end = 0.0, length = 0.0;
  if (snapMode == KyDb::kOsModeMid && !isClosed() && getStartParam(start) == Kymo::eOk &&
      getEndParam(end) == Kymo::eOk && getDistAtParam(end, length) == Kymo::eOk &&
      getPointAtDist(length / 2, point) == Kymo::eOk)
    addPlaced(points, point, insertion);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbCurve::intersectWith(const KyDbEntity* other, int type,
                                           std::vector<KyGePoint3d>& points, std::intptr_t,
                                           std::intptr_t) const
{
  if (!other)
    return Kymo::eInvalidInput;
  // Only type 0 is answered here. The test comes before any geometry is built.
  if (type != 0)
    return Kymo::eNotApplicable;
  // This must be tested before the other entity is asked: handing over to it is sound only because
  // this curve is known to have geometry.
  const auto mine = geometryOf(*this);
  if (mine.empty())
    return Kymo::eNotApplicable;
  const auto theirs = geometryOf(*other);
  // A curve of the family draws itself: it knows where it meets ours. It never
  // asks back, since ours has geometry.
  if (theirs.empty())
    return other->intersectWith(this, type, points);
  for (const auto& a : mine)
    for (const auto& b : theirs) {
      // Each pair collects into its own list, which is then appended, so points already gathered
      // survive whatever the call does to its output. geometryOf gives at most one curve per
      // entity, so the loops cover a single pair.
      std::vector<KyGePoint3d> met;
      a->intersectWith(*b, met);
      points.insert(points.end(), met.begin(), met.end());
    }
  return Kymo::eOk;
}

Kymo::ErrorStatus
KyDbCircle::getOsnapPoints(int snapMode, std::intptr_t marker, const KyGePoint3d& pickPoint,
                           const KyGePoint3d& lastPoint, const KyGeMatrix3d& viewTransform,
                           std::vector<KyGePoint3d>& points, std::vector<int>& geometryIds,
                           const KyGeMatrix3d& insertion) const
{
  if (snapMode == KyDb::kOsModeCen) {
    addPlaced(points, center(), insertion);
    return Kymo::eOk;
  }
  if (snapMode == KyDb::kOsModeTan) {
    // addTangents works in the circle's own coordinates, so the last point is carried in here; the
    // touching points are carried back out there.
    addTangents(KyGePoint3d(lastPoint).transformBy(insertion.inverse()), points, insertion);
    return Kymo::eOk;
  }
  // Modes not handled here fall to the base class, which also serves the nearest and perpendicular
  // snaps.
  if (snapMode != KyDb::kOsModeQuad)
    return KyDbCurve::getOsnapPoints(snapMode, marker, pickPoint, lastPoint, viewTransform, points,
                                     geometryIds, insertion);
  // The quarters of the turn from the plane's x axis, where the curve runs through them.
  const double from = startAngleOf(), to = endAngleOf();
  // Two turns of quarters are tried because an arc's end angle may run past a full turn: one from
  // 270 to 450 degrees gets 270, 360 and 450. On a full circle the second turn would repeat the
  // first, so only the first four count.
  for (int quarter = 0; quarter < 8; ++quarter) {
    const double angle = quarter * std::numbers::pi / 2;
    KyGePoint3d point;
    if (angle >= from && angle <= to && (to - from < 2 * std::numbers::pi || quarter < 4) &&
        getPointAtParam(angle, point) == Kymo::eOk)
      addPlaced(points, point, insertion);
  }
  return Kymo::eOk;
}

void KyDbCircle::addTangents(const KyGePoint3d& from, std::vector<KyGePoint3d>& points,
                             const KyGeMatrix3d& insertion) const
{
  // A line from the last point touches the circle where the radius stands square to it:
  // at the angle acos(r/d) either side of the way to that point, in the circle's plane.
  KyGeVector3d toFrom = from - mCenter;
  // Dropping the part along the normal leaves the distance within the circle's plane, so a last
  // point above or below that plane still gives tangents.
  toFrom -= mNormal * toFrom.dotProduct(mNormal);
  const double distance = toFrom.length();
  // From inside the circle or on it there is no pair of tangents. Leaving here also keeps the
  // ratio given to acos below 1.
  if (distance <= mRadius + KyGeContext::gTol.equalPoint())
    return;
  // For a radius of 1 and a last point 2 away the spread is acos(0.5), or 60 degrees. With the
  // point at (2,0) about a centre at the origin, the line touches at (0.5, 0.866) and (0.5,
  // -0.866).
  const double toward = angleOf(from), spread = std::acos(mRadius / distance);
  for (const double angle : {toward - spread, toward + spread}) {
    double param = normalizedAngle(angle);
    // The range runs upward from the start angle, so a smaller angle is raised by a turn before
    // the end test. On an arc from 270 to 450 degrees, 30 becomes 390 and is kept, while 200
    // becomes 560 and is dropped.
    if (param < startAngleOf())
      param += kTwoPi;
    KyGePoint3d point;
    if (param <= endAngleOf() && getPointAtParam(param, point) == Kymo::eOk)
      addPlaced(points, point, insertion);
  }
}

Kymo::ErrorStatus
KyDbPolyline::getOsnapPoints(int snapMode, std::intptr_t marker, const KyGePoint3d& pickPoint,
                             const KyGePoint3d& lastPoint, const KyGeMatrix3d& viewTransform,
                             std::vector<KyGePoint3d>& points, std::vector<int>& geometryIds,
                             const KyGeMatrix3d& insertion) const
{
  // Every vertex counts as an end, also on a closed polyline, where the base class would offer
  // none.
  if (snapMode == KyDb::kOsModeEnd) {
    KyGePoint3d point;
    for (unsigned i = 0; i < numVerts(); ++i)
      if (getPointAt(i, point) == Kymo::eOk)
        addPlaced(points, point, insertion);
    return Kymo::eOk;
  }
  if (snapMode != KyDb::kOsModeMid && snapMode != KyDb::kOsModeCen)
    return KyDbCurve::getOsnapPoints(snapMode, marker, pickPoint, lastPoint, viewTransform, points,
                                     geometryIds, insertion);
  // Middles and centres are offered for each segment, not once for the whole polyline as the base
  // class would do for the middle.
  for (unsigned i = 0; i < numSegments(); ++i) {
    KyGeLineSeg3d line;
    KyGeCircArc3d arc;
    // An arc segment gives its centre, or the point at its mean angle: from 0 to 180 degrees that
    // is the point at 90. A straight segment has no centre and adds nothing in that mode.
    if (segType(i) == kArc && getArcSegAt(i, arc) == Kymo::eOk)
      addPlaced(points,
                snapMode == KyDb::kOsModeCen ? arc.center()
                                             : arc.evalPoint((arc.startAng() + arc.endAng()) / 2),
                insertion);
    else if (snapMode == KyDb::kOsModeMid && getLineSegAt(i, line) == Kymo::eOk)
      addPlaced(points, line.midPoint(), insertion);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbPoint::getOsnapPoints(int snapMode, std::intptr_t, const KyGePoint3d&,
                                            const KyGePoint3d&, const KyGeMatrix3d&,
                                            std::vector<KyGePoint3d>& points, std::vector<int>&,
                                            const KyGeMatrix3d& insertion) const
{
  if (snapMode == KyDb::kOsModeNode)
    addPlaced(points, position(), insertion);
  return Kymo::eOk;
}

Kymo::ErrorStatus
KyDbBlockReference::getOsnapPoints(int snapMode, std::intptr_t marker, const KyGePoint3d& pickPoint,
                                   const KyGePoint3d& lastPoint, const KyGeMatrix3d& viewTransform,
                                   std::vector<KyGePoint3d>& points, std::vector<int>& geometryIds,
                                   const KyGeMatrix3d& insertion) const
{
  // The insertion snap gives this reference's own position and returns before the block is opened,
  // so references nested inside it are not asked for theirs.
  if (snapMode == KyDb::kOsModeIns) {
    addPlaced(points, position(), insertion);
    return Kymo::eOk;
  }
  KyDbOpenGuard<KyDbBlockTableRecord> block(blockTableRecord(), KyDbOpenMode::eForRead);
  if (!block)
    return block.status();
  // The block's transform acts first and the insertion around it second. If they move by 2 and 10
  // along x, a point at 1 shows at 13. Nested references multiply on in the same way.
  const KyGeMatrix3d inner = insertion * blockTransform();
  for (KyDbIdIterator it = block->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead);
    // An entity that cannot be opened is passed over, and a failing one does not stop the rest.
    // The pick and last points go down unchanged, since each entity carries them in through the
    // inverse of the combined transform.
    if (entity)
      entity->getOsnapPoints(snapMode, marker, pickPoint, lastPoint, viewTransform, points,
                             geometryIds, inner);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbBlockReference::intersectWith(const KyDbEntity* other, int type,
                                                    std::vector<KyGePoint3d>& points, std::intptr_t,
                                                    std::intptr_t) const
{
  if (!other)
    return Kymo::eInvalidInput;
  KyDbOpenGuard<KyDbBlockTableRecord> block(blockTableRecord(), KyDbOpenMode::eForRead);
  if (!block)
    return block.status();
  // The block's entities where the reference shows them; one that cannot be placed
  // so (a circle under an uneven scale) meets nothing.
  const KyGeMatrix3d placed = blockTransform();
  for (KyDbIdIterator it = block->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead);
    KyDbEntity* made = nullptr;
    // The source entity is open only for reading, so a transformed copy is intersected in its
    // place.
    if (!entity || entity->getTransformedCopy(placed, made) != Kymo::eOk)
      continue;
    // The copy belongs to this loop and is freed at the end of each round, whether or not it met
    // anything.
    const std::unique_ptr<KyDbEntity> copy(made);
    std::vector<KyGePoint3d> met;
    // Points are taken over only on success. A nested reference comes back into this method
    // through its copy, so deeper blocks are covered too.
    if (copy->intersectWith(other, type, met) == Kymo::eOk)
      points.insert(points.end(), met.begin(), met.end());
  }
  // Finding no meeting point is still eOk; the caller tells by the points, which are added to
  // those already in the list.
  return Kymo::eOk;
}
