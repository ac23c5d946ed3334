// QorGripFactoryStair.cpp - where each stair grip stands, per shape.
#include "QorGripFactoryStair.h"

#include <algorithm>

#include "EdifexApp.h"
#include "KyGeCurve2d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeMatrix3d.h"
#include "QorDbStair.h"
#include "QorDbStairStyle.h"
#include "QorEdifexCoreDatabaseData.h"
#include "QorEditState.h"
#include "QorGeCompCurve2d.h"
#include "QorGePolyline2d.h"
#include "QorGripConstraints.h"
#include "QorGripDimensionsAngle.h"
#include "QorGripDimensionsLength.h"
#include "QorGripDimensionsStairFlight.h"
#include "QorGripEditMode.h"
#include "QorGripEditModeSwitch.h"
#include "QorStairGripSetters.h"
#include "QorStairGrips.h"
#include "QorStairLandingAnchor.h"
#include "QorStairLayoutGrips.h"
#include "QorWorkingPlaneUCS.h"

/// What one grip request reads of the stair, once, in world terms.
struct QorStairGripPlaces {
  // Borrowed from the entity passed to build, as are the three shape pointers below, which point
  // into the stair's own shape; this struct must not be used after the stair is closed.
  QorDbStair* stair = nullptr;
  KyGeMatrix3d toWorld;
  KyGePoint3d origin;
  KyGeVector3d xAxis, yAxis, zAxis;
  // Twice the grip size, set by readPlaces before build runs. It is the gap that keeps the
  // approach grips clear of the stair's ends.
  double gripSpan = 0.0;
  // Null stands for a missing curve and for one without segments alike, so a test of the pointer
  // is enough before asking for an end point or a direction.
  std::unique_ptr<QorGePolyline2d> path;
  std::unique_ptr<QorGePolyline2d> walk;
  const QorStairShapeU* uShape = nullptr;
  const QorStairShapeMultiLanding* multiLandingShape = nullptr;
  const QorStairShapeSpiral* spiralShape = nullptr;
  // The points of the user's path: every vertex for a multi-landing stair, start and end for a U,
  // the start alone for a spiral. Empty for another shape.
  std::vector<KyGePoint3d> pathPoints;
  KyGePoint3d locationPoint, startApproachPoint, endApproachPoint;
  bool hasLocation = false;
  bool isAnchoredToLanding = false;
  bool hasOrientation = false;
  /// A quarter along the first flight's walk, moved by the stair's own
  /// offset from its path, and three quarters along it; a spiral's walk has
  /// no direction the user-path grip faces.
  KyGePoint3d walkPoint, pathPoint;
  KyGeVector3d walkTangent, walkDirection, pathTangent;
  double pathOffset = 0.0;
  /// The narrowest the components reach to the left and to the right.
  double minLeftOffset = 0.0, minRightOffset = 0.0;

  KyGePoint3d world(const KyGePoint2d& p) const
  {
    KyGePoint3d q(p.x, p.y, 0.0);
    return q.transformBy(toWorld);
  }
  KyGeVector3d world(const KyGeVector2d& v) const
  {
    KyGeVector3d w(v.x, v.y, 0.0);
    return w.transformBy(toWorld);
  }
  /// Back along the walk at its start or its end, in world terms: out of the
  /// stair at its start, into it at its end. A U stair's path runs across
  /// its flights, so the walk tells which way they go.
  KyGeVector3d pathDirection(bool atStart) const
  {
    // Needs at least one of the two curves. Callers test path, or both, before they come here.
    return world(qorStairPathDirection(walk ? *walk : *path, atStart)).normal();
  }
  /// The stair's plane through its origin.
  std::shared_ptr<QorWorkingPlaneUCS> plane() const
  {
    return std::make_shared<QorWorkingPlaneUCS>(origin, xAxis, yAxis);
  }
  Kymo::ErrorStatus build(KyDbEntity* entity);

private:
  void readWalk(const QorStairFlight& flight);
  void readSides();
};

// The steps depend on one another: the curves come before any pathDirection, the shape pointers
// before the places that branch on them, and the anchor before the places it overrides. An entity
// that is no stair, or a stair without a shape, gives eInvalidInput.
Kymo::ErrorStatus QorStairGripPlaces::build(KyDbEntity* entity)
{
  stair = QorDbStair::cast(entity);
  if (!stair || !stair->shape())
    return Kymo::eInvalidInput;
  stair->getEcs(toWorld);
  origin = KyGePoint3d::kOrigin;
  origin.transformBy(toWorld);
  xAxis = stair->xAxis();
  yAxis = stair->yAxis();
  zAxis = stair->zAxis();
  // The anchor's type is read while it is open, and only the answer is kept; the close belongs to
  // every successful open.
  if (QorDbAnchor* anchor = stair->openAnchor()) {
    isAnchoredToLanding = QorDbAnchorEntToStairLanding::cast(anchor) != nullptr;
    stair->closeAnchor();
  }
  path = stair->shape()->clonePath();
  if (path && path->numSegments() == 0)
    path.reset();
  // Only the first run's walk is kept, as the direction and height places need just that one.
  if (const QorStairRun* run = stair->run(0))
    walk = run->path();
  if (walk && walk->numSegments() == 0)
    walk.reset();
  uShape = QorStairShapeU::cast(stair->shape());
  multiLandingShape = QorStairShapeMultiLanding::cast(stair->shape());
  spiralShape = QorStairShapeSpiral::cast(stair->shape());
  const KyGeVector3d startDirection = path ? pathDirection(true) : xAxis;
  // At most one branch applies. A stair of another shape keeps no location, no path points and no
  // orientation, and the grips that need them are left out.
  if (spiralShape) {
    hasLocation = true;
    locationPoint = world(spiralShape->center());
    pathPoints = {world(spiralShape->startPoint())};
  } else if (multiLandingShape) {
    // A multi-landing stair gets a location grip of its own only while it is a single component;
    // with landings it has none, unless the anchor rule below adds it.
    hasLocation = stair->componentCount() == 1;
    for (const KyGePoint2d& p : multiLandingShape->pathPoints())
      pathPoints.push_back(world(p));
    if (const auto* flight = QorStairFlight::cast(stair->component(0)); flight && hasLocation)
      locationPoint = world(flight->getBasePoint());
  } else if (uShape) {
    hasLocation = true;
    double standOff = 0.0;
    if (const auto* flight = QorStairFlight::cast(stair->component(0)))
      standOff = flight->getBasePoint().distanceTo(flight->getStartPoint());
    const KyGePoint2d s = uShape->startPoint(), e = uShape->endPoint();
    // The middle between the two ends, pushed out of the stair. Ends at (0, 0) and (2, 0), a
    // stand-off of 0, a grip size of 0.1 and an outward direction of (0, -1) give (1, -0.2).
    locationPoint = world(KyGePoint2d((s.x + e.x) / 2, (s.y + e.y) / 2)) +
                    startDirection * (standOff + gripSpan);
    pathPoints = {world(s), world(e)};
  }
  // Runs after the shape branches so that it replaces their result: an anchored stair is located
  // by its first path point, whatever its shape and number of components.
  if (isAnchoredToLanding && !pathPoints.empty()) {
    hasLocation = true;
    locationPoint = pathPoints.front();
  }
  if ((spiralShape || uShape) && !pathPoints.empty() && !isAnchoredToLanding) {
    hasOrientation = true;
    startApproachPoint = pathPoints.front() + startDirection * gripSpan;
  }
  // The path direction at the end points into the stair, so subtracting it moves the grip
  // outwards, whereas the start approach adds its direction.
  if (uShape && !pathPoints.empty() && path)
    endApproachPoint = pathPoints.back() - pathDirection(false) * gripSpan;
  // Defaults for a stair without a flight, or one whose walk can't be read: the origin and the X
  // axis. They have to be set before readWalk, which overwrites only what it finds.
  walkPoint = pathPoint = origin;
  walkTangent = pathTangent = xAxis;
  for (int i = 0; i < stair->componentCount(); ++i)
    if (const auto* flight = QorStairFlight::cast(stair->component(i))) {
      readWalk(*flight);
      break;
    }
  // The zero vector marks the spiral; addUserPathLocationGrip tests for it and points the grip
  // across the walk instead of along it.
  walkDirection = spiralShape ? KyGeVector3d::kIdentity : walkTangent;
  readSides();
  return Kymo::eOk;
}

namespace {

/// The point and the unit tangent at `share` of the curve's length, the
/// point moved `left` to the left of the tangent; false when the curve has
/// no such point.
bool stairGripPointAlong(const QorGeCompCurve2d& curve, double share, double left,
                         KyGePoint2d& point, KyGeVector2d& tangent)
{
  // An empty curve is turned away before the distance lookup, and a failed lookup leaves both
  // outputs as they were, so callers keep their defaults.
  int segment = 0;
  double param = 0.0;
  if (curve.numSegments() == 0 ||
      !curve.getParamAtDistance(share * curve.length(), segment, param, true, true))
    return false;
  curve.getTangentAt(tangent, segment, param);
  // Normalised before the sideways move, otherwise the offset would be scaled by the tangent's
  // length. With a tangent of (1, 0) and left 0.5 the point moves by (0, 0.5); a negative left
  // moves it to the right.
  tangent = tangent.normal();
  point = curve.segmentAt(segment)->curve()->evalPoint(param) + tangent.perpVector() * left;
  return true;
}

} // namespace

void QorStairGripPlaces::readWalk(const QorStairFlight& flight)
{
  stair->getPathOffset(pathOffset);
  QorGePolyline2d walkLine;
  if (flight.getPath(walkLine) != Kymo::eOk)
    return;
  // The stair's walk lies its path offset to the left of the user path, so
  // the user path lies that far to the walk's right: a line moved sideways,
  // or an arc about the same centre.
  KyGePoint2d p;
  KyGeVector2d t;
  if (stairGripPointAlong(walkLine, 0.25, stair->hasPathOffset() ? -pathOffset : 0.0, p, t)) {
    walkPoint = world(p);
    walkTangent = world(t).normal();
  }
  // Not shifted, unlike the quarter point: this place serves the grip on the walk itself. Each of
  // the two reads can fail alone and then leaves its own default in place.
  if (stairGripPointAlong(walkLine, 0.75, 0.0, p, t)) {
    pathPoint = world(p);
    pathTangent = world(t).normal();
  }
}

// Takes the minimum over all components, since the grips that use it move the path along the whole
// stair and must stay inside its narrowest part.
void QorStairGripPlaces::readSides()
{
  bool leftRead = false, rightRead = false;
  auto least = [](const QorStairComponent& component, int start, int end, double& least,
                  bool& read) {
    double a = 0.0, b = 0.0;
    // A component counts for a side only if both of its ends can be read; otherwise that side
    // skips it altogether.
    if (component.edgeOffset(start, a) != Kymo::eOk || component.edgeOffset(end, b) != Kymo::eOk)
      return;
    // The flag tells the initial zero from a real minimum, which a plain min would never rise
    // above. Offsets of 1.0 and 1.2, then 0.9 and 1.1, give 1.0 and then 0.9. If no component can
    // be read the side stays 0.
    least = read ? std::min({least, a, b}) : std::min(a, b);
    read = true;
  };
  for (int i = 0; i < stair->componentCount(); ++i) {
    least(*stair->component(i), 0, 2, minLeftOffset, leftRead);
    least(*stair->component(i), 1, 3, minRightOffset, rightRead);
  }
}

namespace {

// The margin that keeps a constraint's end just short of a walk or side, and the shortest edge
// piece still worth a direction.
const double kTol = 1e-4;

/// The grip at the point with its axes.
void place(QorGrip& grip, const KyGePoint3d& point, const KyGeVector3d& x, const KyGeVector3d& y)
{
  grip.setGripPoint(point);
  grip.setXAxis(x);
  grip.setYAxis(y);
}

KyGePoint2d midPoint(const KyGePoint2d& a, const KyGePoint2d& b)
{
  return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

/// The points a landing's walk turns at, without the ends it shares with
/// the flights before and after it.
std::vector<KyGePoint2d> turnPointsOf(const QorDbStair& stair, int index)
{
  std::vector<KyGePoint2d> points;
  const auto* landing = QorStairLanding::cast(stair.component(index));
  KyGePoint2d p;
  // Runs until the landing has no further turn point. A component that is no landing gives an
  // empty list.
  for (int k = 0; landing && landing->turnPoint(k, p); ++k)
    points.push_back(p);
  const auto* before = QorStairFlight::cast(stair.component(index - 1));
  // Only a point that coincides with the neighbouring flight's end is dropped. Turn points A, B,
  // C, D between a flight ending at A and one starting at D leave B and C.
  if (!points.empty() && before && points.front().isEqualTo(before->getEndPoint()))
    points.erase(points.begin());
  const auto* after = QorStairFlight::cast(stair.component(index + 1));
  // Emptiness is tested again because the step above may have removed the only point.
  if (!points.empty() && after && points.back().isEqualTo(after->getStartPoint()))
    points.pop_back();
  return points;
}

/// Where a landing's turn grips point from its centre: its one turn point,
/// or the middle of its two.
KyGePoint2d turnAimOf(const QorDbStair& stair, int index)
{
  // The index must name a landing, since it is used without a check; both callers have tested
  // that.
  const auto* landing = QorStairLanding::cast(stair.component(index));
  const std::vector<KyGePoint2d> turns = turnPointsOf(stair, index);
  // The centre is the starting value, so if no turn point replaces it the aim equals the centre,
  // which the callers take as having no direction.
  KyGePoint2d aim = landing->turnCenter();
  if (turns.size() > 1)
    aim = midPoint(turns[0], turns[1]);
  else if (turns.size() == 1)
    aim = turns[0];
  else
    landing->turnPoint(0, aim);
  return aim;
}

/// Four corners with square turns: a landing whose sides run straight.
bool isRectangle(const std::vector<KyGePoint2d>& outline)
{
  if (outline.size() != 4)
    return false;
  // Three sides in a row with a right angle at both corners between them. For (0, 0), (4, 0), (4,
  // 2), (0, 2) they are (4, 0), (0, 2) and (-4, 0), and both dot products are 0. A side without
  // length is refused, since its dot product would be 0 as well.
  const KyGeVector2d a = outline[1] - outline[0], b = outline[2] - outline[1],
                     c = outline[3] - outline[2];
  return !a.isZeroLength() && !b.isZeroLength() && !c.isZeroLength() &&
         std::abs(a.dotProduct(b)) <= 1e-8 && std::abs(b.dotProduct(c)) <= 1e-8;
}

/// The two turn points of a landing that has them.
bool turnPoints(const QorDbStair& stair, int index, KyGePoint2d& first, KyGePoint2d& second)
{
  // With more than two points the first two are used; with fewer, the outputs are left untouched.
  const std::vector<KyGePoint2d> points = turnPointsOf(stair, index);
  if (points.size() < 2)
    return false;
  first = points[0];
  second = points[1];
  return true;
}

} // namespace

QorGripFactoryStair::QorGripFactoryStair()
    : QorGripFactory(qorEdifexAppName(), QorDbStair::desc(), false)
{
  setEditState(std::make_unique<QorEditStateGripPick>());
}

// Separates two ways of having no grips: a wrong entity is an error, while a grip mode other than
// 0 returns eOk with wanted false, and the caller must then stop without reporting anything.
Kymo::ErrorStatus QorGripFactoryStair::readPlaces(KyDbEntity* entity, double gripSize,
                                                  QorStairGripPlaces& at, bool& wanted)
{
  wanted = false;
  if (!QorDbStair::cast(entity))
    return Kymo::eWrongObjectType;
  if (QorStairSettings(entity->database(), KyDbOpenMode::eForRead).gripMode() != 0)
    return Kymo::eOk;
  wanted = true;
  // Has to precede build, which already uses the span for the location and approach points.
  at.gripSpan = 2.0 * gripSize;
  return at.build(entity);
}

QorGripFactoryStairPick::QorGripFactoryStairPick()
{
  setEditState(std::make_unique<QorEditStateGripPick>());
}

Kymo::ErrorStatus QorGripFactoryStairPick::createGrips(KyDbEntity* entity, double gripSize,
                                                       const KyGeVector3d& viewDirection,
                                                       QorGripPointArray2& grips)
{
  QorStairGripPlaces at;
  bool wanted = false;
  // Leaves with eOk and no grips when the grip mode doesn't want them; the places are not filled
  // in then and must not be used.
  if (auto es = readPlaces(entity, gripSize, at, wanted); es != Kymo::eOk || !wanted)
    return es;
  // The places are read once and passed to every step below. Each step tests for itself whether
  // its grip class is enabled and whether the shape suits it, so the calls need no conditions
  // here.
  addLocationGrip(entity, at, grips);
  addOrientationGrip(entity, at, grips);
  addMoveFlightGrips(entity, at, grips);
  addMoveMultiLandingGrips(entity, at, grips);
  addLandingWidthGripsMultiLanding(entity, at, grips);
  addLandingWidthGripsU(entity, at, grips);
  addWalkPathGripU(entity, at, grips);
  addUShapeFlipGrip(entity, at, grips);
  addWalkPathGripMultiLanding(entity, at, grips);
  addUserPathLocationGrip(entity, at, grips);
  addAutoLandingGrips(entity, at, grips);
  addHeightGrip(entity, at, viewDirection, grips);
  addEditTurnsGrips(entity, at, grips);
  addRadiusGrip(entity, at, viewDirection, grips);
  addRotateFlightGrip(entity, at, viewDirection, grips);
  addFlightStartEndGrips(entity, at, viewDirection, grips);
  addLengthenGrips(entity, at, viewDirection, grips);
  addFlightWidthGrips(entity, at, viewDirection, grips);
  addEdgeGrips(entity, at, grips);
  return Kymo::eOk;
}

void QorGripFactoryStairPick::getGripClasses(std::vector<const KyRxClass*>& classes) const
{
  for (const KyRxClass* cls :
       {QorGripStairHorizontalOrientation::desc(), QorGripStairLandingWidth::desc(),
        QorGripStairLocation::desc(), QorGripStairLocationModel::desc(),
        QorGripStairMoveAutoLanding::desc(), QorGripStairMoveFlight::desc(),
        QorGripStairMoveMultiLanding::desc(), QorGripStairWalkPathLocation::desc(),
        QorGripStairUShapeFlip::desc(), QorGripStairHeight::desc(), QorGripStairEditTurns::desc(),
        QorGripStairRadius::desc(), QorGripStairRotateFlight::desc(),
        QorGripStairFlightStartEnd::desc(), QorGripStairLengthen::desc(),
        QorGripStairFlightWidth::desc(), QorGripStairVertex::desc(),
        QorGripStairCustomEdge::desc()})
    classes.push_back(cls);
}

void QorGripFactoryStairPick::addLocationGrip(KyDbEntity* entity, const QorStairGripPlaces& at,
                                              QorGripPointArray2& grips)
{
  if (!at.hasLocation || !isGripEnabled(QorGripStairLocation::desc()))
    return;
  auto grip = std::make_shared<QorGripStairLocation>(this, entity);
  place(*grip, at.locationPoint, at.xAxis, at.yAxis);
  grips.push_back(std::move(grip));
}

void QorGripFactoryStairPick::addOrientationGrip(KyDbEntity* entity, const QorStairGripPlaces& at,
                                                 QorGripPointArray2& grips)
{
  if (!at.hasOrientation || !isGripEnabled(QorGripStairHorizontalOrientation::desc()))
    return;
  auto grip = std::make_shared<QorGripStairHorizontalOrientation>(this, entity);
  // Reversed because the path direction at the start leads out of the stair; the grip's X axis
  // therefore points into it. Y follows from Z and X and completes a right-handed frame.
  const KyGeVector3d x = at.path ? -at.pathDirection(true) : at.xAxis;
  place(*grip, at.startApproachPoint, x, at.path ? at.zAxis.crossProduct(x) : at.yAxis);
  grip->setDirection(x);
  grips.push_back(std::move(grip));
}

void QorGripFactoryStairPick::addUShapeFlipGrip(KyDbEntity* entity, const QorStairGripPlaces& at,
                                                QorGripPointArray2& grips)
{
  if (!at.uShape || !at.path || !isGripEnabled(QorGripStairUShapeFlip::desc()))
    return;
  auto grip = std::make_shared<QorGripStairUShapeFlip>(this, entity);
  // Needs the path test above, as the direction is taken from the walk or, failing that, the path.
  KyGeVector3d v = at.pathDirection(false);
  if (at.uShape->horizontalOrientation())
    v = -v;
  // For v along +Y and Z upwards this is +X, to the right of v. The stair's other orientation
  // reverses v and so sends the arrow to the other side.
  const KyGeVector3d x = v.crossProduct(at.zAxis);
  place(*grip, at.endApproachPoint, x, v);
  grip->setDirection(x);
  grips.push_back(std::move(grip));
}

void QorGripFactoryStairPick::addLandingWidthGripsU(KyDbEntity* entity,
                                                    const QorStairGripPlaces& at,
                                                    QorGripPointArray2& grips)
{
  // The landing is expected as component 1, after the first flight, so a U with fewer than two
  // components has none to widen.
  if (!at.uShape || at.stair->componentCount() < 2 ||
      !isGripEnabled(QorGripStairLandingWidth::desc()))
    return;
  const auto* landing = QorStairLanding::cast(at.stair->component(1));
  if (!landing)
    return;
  // A fixed turn keeps the side its walk-path grip doesn't reach.
  const bool inner = !at.uShape->horizontalOrientation();
  // A landing whose turn isn't fixed gets both sides. A fixed one gets a single side: the left
  // when the orientation is 0, the right otherwise.
  for (bool left : {true, false})
    if (!landing->isTurnCenterFixed() || left == inner)
      addLandingWidthGrip(entity, at, 1, left, grips);
}

void QorGripFactoryStairPick::addLandingWidthGripsMultiLanding(KyDbEntity* entity,
                                                               const QorStairGripPlaces& at,
                                                               QorGripPointArray2& grips)
{
  if (!at.multiLandingShape || !isGripEnabled(QorGripStairLandingWidth::desc()))
    return;
  for (int i = 0; i < at.stair->componentCount(); ++i) {
    const auto* landing = QorStairLanding::cast(at.stair->component(i));
    // Only a fixed turn with exactly two inner turn points and a rectangular outline qualifies, so
    // that both side edges run parallel to the line between those points.
    if (!landing || !landing->isTurnCenterFixed() || turnPointsOf(*at.stair, i).size() != 2 ||
        !isRectangle(landing->getOutlinePoints()))
      continue;
    addLandingWidthGrip(entity, at, i, true, grips);
    addLandingWidthGrip(entity, at, i, false, grips);
  }
}

void QorGripFactoryStairPick::addLandingWidthGrip(KyDbEntity* entity, const QorStairGripPlaces& at,
                                                  int index, bool left, QorGripPointArray2& grips)
{
  const auto* landing = QorStairLanding::cast(at.stair->component(index));
  KyGePoint2d t0, t1;
  if (!landing || !turnPoints(*at.stair, index, t0, t1))
    return;
  // A custom edge has no single width to drag, so that side gets no grip here.
  if (left ? landing->hasCustomLeftEdge() : landing->hasCustomRightEdge())
    return;
  const std::vector<KyGePoint2d> edge = left ? landing->getLeftEdge() : landing->getRightEdge();
  const KyGeVector2d u = (t1 - t0).normal();
  // The middle of the edge's first piece that runs along the turn points.
  const KyGePoint2d* from = nullptr;
  // The length test comes first so that a vanishing piece isn't normalised. For two unit vectors
  // the cross product is the sine of the angle between them, so near zero means parallel in either
  // direction.
  for (std::size_t k = 0; k + 1 < edge.size() && !from; ++k) {
    const KyGeVector2d piece = edge[k + 1] - edge[k];
    if (piece.length() > kTol && std::abs(piece.normal().crossProduct(u)) < 1e-8)
      from = &edge[k];
  }
  if (!from)
    return;
  // from[1] is the edge's next point; the loop bound guarantees it exists.
  const KyGePoint3d p = at.world(midPoint(from[0], from[1]));
  // Makes X point outwards on either side. For turn points along +X, the left side has Y = (-1, 0)
  // and X = (0, 1); the right side reverses Y and gets X = (0, -1).
  KyGeVector3d y = at.world(t0 - t1).normal();
  if (!left)
    y = -y;
  const KyGeVector3d x = y.crossProduct(at.zAxis);
  auto grip = std::make_shared<QorGripStairLandingWidth>(this, entity);
  place(*grip, p, x, y);
  grip->setComponent(index, left);
  grip->setWorkingPlane(at.plane());
  grip->setDirection(x);
  double side = 0.0;
  landing->edgeOffset(left ? 6 : 7, side);
  // The inner limit of the drag lies back at the walk, short of it by the tolerance: an offset of
  // 1.2 allows 1.1999 inwards. The max keeps a tiny offset from turning into a move outwards.
  const KyGePoint3d inner = p - x * std::max(side - kTol, 0.0);
  // Up to the nearer of the flights before and after it, along the axis.
  const auto* before = QorStairFlight::cast(at.stair->component(index - 1));
  const auto* after = QorStairFlight::cast(at.stair->component(index + 1));
  // Measured from the inner limit along X, so a flight on the other side comes out negative. A
  // missing flight gives -1, the same as one that sets no limit.
  const double a = before ? (at.world(before->getStartPoint()) - inner).dotProduct(x) - kTol : -1;
  const double b = after ? (at.world(after->getEndPoint()) - inner).dotProduct(x) - kTol : -1;
  // The smaller of two positive distances, or the one that is positive. With 3.0 and 2.4 the reach
  // is 2.4, with -1 and 2.4 it is 2.4 too; with -1 twice it stays -1 and the grip gets an open ray
  // instead of a segment.
  const double reach = a > 0 && b > 0 ? std::min(a, b) : a > 0 ? a : b;
  if (reach < -kTol)
    grip->setConstraint(std::make_shared<QorGripConstrainToLineRay>(grip.get(), inner, x));
  else
    grip->setConstraint(
        std::make_shared<QorGripConstrainToLineSegment>(grip.get(), inner, inner + x * reach));
  grips.push_back(std::move(grip));
}

void QorGripFactoryStairPick::addMoveFlightGrips(KyDbEntity* entity, const QorStairGripPlaces& at,
                                                 QorGripPointArray2& grips)
{
  if (!at.multiLandingShape || at.stair->componentCount() == 1 ||
      !isGripEnabled(QorGripStairMoveFlight::desc()))
    return;
  // Index of the path point at which the current component begins. A flight uses up one segment
  // and a landing one fewer than its turn points: flight, landing with two turn points, flight
  // gives 0, 1, 2. addMoveMultiLandingGrips counts the same way, and the two must stay in step.
  int vertex = 0;
  for (int i = 0; i < at.stair->componentCount(); ++i) {
    const QorStairComponent* component = at.stair->component(i);
    if (QorStairLanding::cast(component))
      vertex += std::max(int(turnPointsOf(*at.stair, i).size()) - 1, 0);
    const auto* flight = QorStairFlight::cast(component);
    if (!flight)
      continue;
    // The first flight of an anchored stair gets no grip, as its start is held by the landing.
    if (!(i == 0 && at.isAnchoredToLanding)) {
      // Halfway along the flight's walk, facing the way it climbs there: a
      // curved flight's walk bows away from the line between its ends.
      std::unique_ptr<KyGeCurve2d> walk = flight->newWalkCurve();
      // A flight without a walk curve is treated as the straight line between its ends, so the
      // code below needs no second case.
      if (!walk)
        walk = std::make_unique<KyGeLineSeg2d>(flight->getStartPoint(), flight->getEndPoint());
      KyGeInterval interval(1e-12);
      walk->getInterval(interval);
      std::vector<KyGeVector2d> derivatives;
      // The middle is taken in the curve's parameter. Asking for one derivative yields the
      // climbing direction in the same call.
      const KyGePoint2d middle =
          walk->evalPoint((interval.lowerBound() + interval.upperBound()) / 2, 1, derivatives);
      // If the curve returns no derivative, the line between the flight's ends gives the
      // direction.
      const KyGeVector2d along = derivatives.empty()
                                     ? flight->getEndPoint() - flight->getStartPoint()
                                     : derivatives.front();
      const KyGeVector3d x = at.world(along).normal();
      auto grip = std::make_shared<QorGripStairMoveFlight>(this, entity);
      place(*grip, at.world(middle), x, at.zAxis.crossProduct(x));
      grip->setPathVertex(vertex);
      grip->setWorkingPlane(at.plane());
      grips.push_back(std::move(grip));
    }
    // Outside the condition on purpose: a flight left without a grip still uses up its segment,
    // and the later indices would shift if it weren't counted.
    ++vertex;
  }
}

void QorGripFactoryStairPick::addMoveMultiLandingGrips(KyDbEntity* entity,
                                                       const QorStairGripPlaces& at,
                                                       QorGripPointArray2& grips)
{
  if (!at.multiLandingShape || !isGripEnabled(QorGripStairMoveMultiLanding::desc()))
    return;
  int vertex = 0;
  for (int i = 0; i < at.stair->componentCount(); ++i) {
    const QorStairComponent* component = at.stair->component(i);
    // Counted before the landing that follows, so the landing's grip gets the index of its own
    // first path point.
    if (QorStairFlight::cast(component))
      ++vertex;
    if (!QorStairLanding::cast(component))
      continue;
    const std::vector<KyGePoint2d> turns = turnPointsOf(*at.stair, i);
    // A landing with a single turn point has no segment of its own to move, so it gets no grip.
    if (turns.size() > 1) {
      const KyGePoint2d t0 = turns[0], t1 = turns[1];
      const KyGeVector3d x = at.world(t1 - t0).normal();
      auto grip = std::make_shared<QorGripStairMoveMultiLanding>(this, entity);
      place(*grip, at.world(midPoint(t0, t1)), x, at.zAxis.crossProduct(x));
      grip->setPathVertex(vertex);
      grip->setWorkingPlane(at.plane());
      grips.push_back(std::move(grip));
    }
    // Added after the grip is made, as the grip wants the index at the landing's beginning. The
    // max keeps a landing without turn points from counting backwards.
    vertex += std::max(int(turns.size()) - 1, 0);
  }
}

void QorGripFactoryStairPick::addWalkPathGripU(KyDbEntity* entity, const QorStairGripPlaces& at,
                                               QorGripPointArray2& grips)
{
  if (!at.uShape || at.stair->componentCount() < 2 ||
      !isGripEnabled(QorGripStairWalkPathLocation::desc()))
    return;
  const auto* landing = QorStairLanding::cast(at.stair->component(1));
  KyGePoint2d t0, t1;
  // Complements addLandingWidthGripsU: this grip exists just for a fixed turn, where the width
  // grip is left out on the side this one points to.
  if (!landing || !landing->isTurnCenterFixed() || !turnPoints(*at.stair, 1, t0, t1))
    return;
  const bool flipped = at.uShape->horizontalOrientation() != 0;
  // The same axes as in addLandingWidthGrip: X points to the left of the turn points in the plain
  // orientation and to the right in the flipped one.
  KyGeVector3d y = at.world(t0 - t1).normal();
  if (flipped)
    y = -y;
  const KyGeVector3d x = y.crossProduct(at.zAxis);
  const KyGePoint3d p = at.world(midPoint(t0, t1));
  auto grip = std::make_shared<QorGripStairWalkPathLocation>(this, entity);
  place(*grip, p, x, y);
  grip->setDirection(x);
  grip->setComponent(1, !flipped);
  grip->setWorkingPlane(at.plane());
  double a = 0.0, b = 0.0;
  landing->edgeOffset(6, a);
  landing->edgeOffset(7, b);
  // Swapped with the orientation, because X changes sides. With 1.2 on the left and 0.9 on the
  // right, unflipped, the path may go 0.8999 back and 1.1999 ahead and so stays between the
  // landing's edges.
  const double back = flipped ? a : b, ahead = flipped ? b : a;
  grip->setConstraint(std::make_shared<QorGripConstrainToLineSegment>(
      grip.get(), p - x * (back - kTol), p + x * (ahead - kTol)));
  grips.push_back(std::move(grip));
}

void QorGripFactoryStairPick::addWalkPathGripMultiLanding(KyDbEntity* entity,
                                                          const QorStairGripPlaces& at,
                                                          QorGripPointArray2& grips)
{
  if (!at.multiLandingShape || !isGripEnabled(QorGripStairWalkPathLocation::desc()))
    return;
  // X is to the right of the walk, so the constraint below reaches the narrowest left offset
  // against X and the narrowest right offset along it.
  const KyGeVector3d y = at.pathTangent.normal();
  const KyGeVector3d x = y.crossProduct(at.zAxis);
  auto grip = std::make_shared<QorGripStairWalkPathLocation>(this, entity);
  place(*grip, at.pathPoint, x, y);
  // The grip moves the path of all components together, which is why its limits come from the
  // minimum over the stair and not from one landing.
  grip->setWholeStair();
  grip->setWorkingPlane(at.plane());
  grip->setConstraint(std::make_shared<QorGripConstrainToLineSegment>(
      grip.get(), at.pathPoint - x * (at.minLeftOffset - kTol),
      at.pathPoint + x * (at.minRightOffset - kTol)));
  grip->setDirection(-at.pathTangent);
  grips.push_back(std::move(grip));
}

void QorGripFactoryStairPick::addUserPathLocationGrip(KyDbEntity* entity,
                                                      const QorStairGripPlaces& at,
                                                      QorGripPointArray2& grips)
{
  if (!isGripEnabled(QorGripStairUserPathLocation::desc()))
    return;
  // The quarter point has been moved to the right by the path offset, so the left side is that
  // much farther and the right side that much nearer. Offsets of 0.6 on both sides and a path
  // offset of 0.2 leave 0.8 to the left and 0.4 to the right.
  const KyGeVector3d y = at.walkTangent.normal();
  const KyGeVector3d x = y.crossProduct(at.zAxis);
  auto grip = std::make_shared<QorGripStairUserPathLocation>(this, entity);
  place(*grip, at.walkPoint, x, y);
  grip->setWorkingPlane(at.plane());
  // The stair's path stays between its sides.
  grip->setConstraint(std::make_shared<QorGripConstrainToLineSegment>(
      grip.get(), at.walkPoint - x * (at.minLeftOffset + at.pathOffset - kTol),
      at.walkPoint + x * (at.minRightOffset - at.pathOffset - kTol)));
  // The spiral's zero direction selects X, across the walk; the other shapes use the walk's
  // tangent.
  grip->setDirection(at.walkDirection.isZeroLength() ? x : at.walkTangent);
  grips.push_back(std::move(grip));
}

void QorGripFactoryStairPick::addAutoLandingGrips(KyDbEntity* entity, const QorStairGripPlaces& at,
                                                  QorGripPointArray2& grips)
{
  if (!isGripEnabled(QorGripStairMoveAutoLanding::desc()))
    return;
  // Goes through the landings the runs themselves report, not the landing components the other
  // grips look at, so one run can yield several grips.
  for (int j = 0; j < at.stair->runCount(); ++j) {
    const QorStairRun* run = at.stair->run(j);
    const std::unique_ptr<QorGePolyline2d> path = run->path();
    if (!path)
      continue;
    for (int k = 0; k < run->landingCount(); ++k) {
      const int riser = run->landingStartRiser(k);
      // The middle of the landing measured along the walk: a start riser at 2.8 and a landing
      // length of 1.2 give 3.4.
      const double d = run->distanceAtRiser(riser) + 0.5 * run->landingLength(k);
      int segment = 0;
      double param = 0.0;
      // A landing whose middle isn't found on the path gets no grip; the others still do.
      if (!path->getParamAtDistance(d, segment, param, true, true))
        continue;
      KyGeVector2d tangent;
      path->getTangentAt(tangent, segment, param);
      const KyGePoint2d p = path->segmentAt(segment)->curve()->evalPoint(param);
      // Risers count from 0, so the height needs one more than the index: a landing starting on
      // riser 9 with risers of 0.175 lies at 1.75. The height is applied before the transform, in
      // the stair's own coordinates.
      const double h = at.stair->calculator().riserHeight();
      // The landing's floor: on top of the riser it starts on.
      KyGePoint3d point(p.x, p.y, (riser + 1) * h);
      point.transformBy(at.toWorld);
      const KyGeVector3d x = at.world(tangent).normal();
      // The run's index and the landing's index within that run together identify the landing,
      // since the landing numbers start again for each run.
      auto grip = std::make_shared<QorGripStairMoveAutoLanding>(this, entity, j, k);
      place(*grip, point, x, at.zAxis.crossProduct(x));
      grip->setWorkingPlane(at.plane());
      grips.push_back(std::move(grip));
    }
  }
}

namespace {

/// Edit-mode texts of the width grips: the side's width, or its edge.
struct StairModeTexts {
  unsigned mode, prompt;
};
// Numbers of module texts: the name of the mode first, its prompt second. The width and edge modes
// differ in nothing else until a caller adds constraints or dimensions.
constexpr StairModeTexts kStairWidthMode{7247, 7227}, kStairEdgeMode{7240, 7291};

// Builds a new object at every call, because each mode of each grip owns its data and may get its
// own constraint.
std::unique_ptr<QorGripEditModeData> stairEditMode(const QorStairGripPlaces& at,
                                                   StairModeTexts texts)
{
  auto data = std::make_unique<QorGripEditModeData>();
  data->setWorkingPlane(at.plane());
  data->setModeText(qorEdifexText(texts.mode));
  data->setPromptText(qorEdifexText(texts.prompt));
  return data;
}

/// The first flight's total, landing extension and riser count.
template <class Total, class Extension, class Count>
std::unique_ptr<QorGripDimensions> stairFlightDimensions(QorGrip& grip,
                                                         const QorStairGripPlaces& at,
                                                         const KyGeVector3d& viewDirection)
{
  // The last two arguments choose the first flight and put the focus on the total. Each setter is
  // given the grip it writes to, and all three are shared with the dimension set.
  return std::make_unique<QorGripDimensionsStairFlight>(
      &grip, std::make_shared<Total>(&grip), std::make_shared<Extension>(&grip),
      std::make_shared<Count>(&grip), at.zAxis, viewDirection, 0, 0);
}

/// The turn of an end segment about its neighbouring point, typed as a turn.
std::unique_ptr<QorGripDimensions> stairTurnDimension(QorGripStairFlightStartEnd& grip,
                                                      const QorStairGripPlaces& at,
                                                      const KyGeVector3d& viewDirection)
{
  const KyGePoint3d g = grip.gripPoint();
  // Only the first dimension set of a grip may take the focus. A start grip that already carries
  // the flight dimensions keeps it on their total, so those have to be added before this function
  // is called.
  const unsigned edit = QorGripDimensionsAngle::kEditable |
                        (grip.numDimensions() == 0 ? QorGripDimensionsAngle::kFocal : 0u);
  // Passing the grip point three times makes the turn begin at zero; the neighbouring point is the
  // centre it is measured about.
  auto angle = std::make_unique<QorGripDimensionsAngle>(
      &grip, std::make_shared<QorGripDimSetValueStairFlightStartEndAngle>(&grip), g, g, g,
      grip.neighbourPoint(), at.zAxis, viewDirection, 0.0, 0u, edit);
  angle->setAngleOption(1);
  return angle;
}

} // namespace

void QorGripFactoryStairPick::addHeightGrip(KyDbEntity* entity, const QorStairGripPlaces& at,
                                            const KyGeVector3d& viewDirection,
                                            QorGripPointArray2& grips)
{
  // One curve is enough, but without either there is no end point to raise and pathDirection would
  // have nothing to read.
  if (!isGripEnabled(QorGripStairHeight::desc()) || (!at.walk && !at.path))
    return;
  const QorStairCalculator& calculator = at.stair->calculator();
  const double h = calculator.totalHeight();
  const double least = calculator.limits(0).minimumHeight();
  const QorGePolyline2d& walk = at.walk ? *at.walk : *at.path;
  // The walk is flat, so the total height lifts its end to the upper floor.
  const KyGePoint3d top = at.world(walk.endPoint()) + at.zAxis * h;
  const KyGeVector3d x = at.zAxis, y = at.pathDirection(false);
  auto grip = std::make_shared<QorGripStairHeight>(this, entity);
  place(*grip, top, x, y);
  // A vertical plane, with X upwards and Y along the walk's end; the flat plane the other grips
  // use would not hold a change of height.
  grip->setWorkingPlane(std::make_shared<QorWorkingPlaneUCS>(at.origin, x, y));
  // The ray begins at the least height the calculator's limits allow. With a height of 3.0 and a
  // minimum of 0.5 it starts 2.5 below the top and runs upwards without an end.
  grip->setConstraint(std::make_shared<QorGripConstrainToLineRay>(grip.get(), top - x * (h - least),
                                                                  x, x.crossProduct(y)));
  // Measured from the foot of the walk's end, so one dimension shows the whole height and the
  // other the change; each has its own setter for typed values.
  auto dimensions = std::make_unique<QorGripDimensionsLengthDelta>(
      grip.get(), std::make_shared<QorGripDimSetValueStairHeightNew>(grip.get()),
      std::make_shared<QorGripDimSetValueStairHeightDelta>(grip.get()), top - x * h, -y,
      x.crossProduct(y), viewDirection, 0.0, false);
  dimensions->setPositiveDirection(grip->xAxis());
  grip->addDimensions(std::move(dimensions));
  grips.push_back(std::move(grip));
}

void QorGripFactoryStairPick::addEditTurnsGrips(KyDbEntity* entity, const QorStairGripPlaces& at,
                                                QorGripPointArray2& grips)
{
  if (!isGripEnabled(QorGripStairEditTurns::desc()))
    return;
  for (int i = 0; i < at.stair->componentCount(); ++i) {
    const auto* landing = QorStairLanding::cast(at.stair->component(i));
    // A fixed turn can't be edited. addExitEditTurnsGrips applies the same test, so each landing
    // that offers a way into turn editing also offers the way out.
    if (!landing || landing->isTurnCenterFixed())
      continue;
    auto grip = std::make_shared<QorGripStairEditTurns>(this, entity);
    place(*grip, at.world(landing->turnCenter()), at.xAxis, at.yAxis);
    const KyGePoint2d aim = turnAimOf(*at.stair, i);
    // Without this test a landing with no separate turn point would normalise a zero vector; its
    // grip keeps its default direction instead.
    if (!aim.isEqualTo(landing->turnCenter()))
      grip->setDirection(at.world(aim - landing->turnCenter()).normal());
    grips.push_back(std::move(grip));
  }
}

void QorGripFactoryStairPick::addRadiusGrip(KyDbEntity* entity, const QorStairGripPlaces& at,
                                            const KyGeVector3d& viewDirection,
                                            QorGripPointArray2& grips)
{
  // A spiral with a fixed radius has nothing to drag.
  if (!at.spiralShape || at.spiralShape->isRadiusFixed() ||
      !isGripEnabled(QorGripStairRadius::desc()))
    return;
  // On the walk, halfway round.
  KyGePoint2d p;
  KyGeVector2d t;
  // Needs the first run's walk; without it there is no point on the circle, and the grip is left
  // out.
  if (!at.walk || !stairGripPointAlong(*at.walk, 0.5, 0.0, p, t))
    return;
  const KyGePoint3d point = at.world(p);
  const KyGeVector3d x = (point - at.locationPoint).normal();
  const KyGeVector3d y = x.crossProduct(at.zAxis);
  auto grip = std::make_shared<QorGripStairRadius>(this, entity);
  place(*grip, point, x, y);
  grip->setWorkingPlane(at.plane());
  grip->setDirection(x);
  grip->setConstraint(
      std::make_shared<QorGripConstrainToRadialRay>(grip.get(), at.locationPoint, x, at.zAxis));
  auto dimensions = std::make_unique<QorGripDimensionsLengthDelta>(
      grip.get(), std::make_shared<QorGripDimSetValueStairRadiusNew>(grip.get()),
      std::make_shared<QorGripDimSetValueStairRadiusDelta>(grip.get()), at.locationPoint, y,
      at.zAxis, viewDirection, 0.0, false);
  // The radius slides round with the grip.
  dimensions->setUpdateMode(2);
  grip->addDimensions(std::move(dimensions));
  grips.push_back(std::move(grip));
}

void QorGripFactoryStairPick::addRotateFlightGrip(KyDbEntity* entity, const QorStairGripPlaces& at,
                                                  const KyGeVector3d& viewDirection,
                                                  QorGripPointArray2& grips)
{
  if (!at.spiralShape || !isGripEnabled(QorGripStairRotateFlight::desc()))
    return;
  const KyGePoint3d c = at.world(at.spiralShape->center());
  const KyGePoint3d p = at.world(at.spiralShape->startPoint());
  // Y points from the start to the centre, which makes X the tangent of the circle. For a centre
  // at (0, 0) and a start at (1, 0), Y is (-1, 0) and X is (0, 1); the other orientation reverses
  // both.
  KyGeVector3d y = (c - p).normal();
  if (at.spiralShape->horizontalOrientation())
    y = -y;
  const KyGeVector3d x = y.crossProduct(at.zAxis).normal();
  auto grip = std::make_shared<QorGripStairRotateFlight>(this, entity);
  place(*grip, p, x, y);
  grip->setWorkingPlane(at.plane());
  // Dragging only swings the start about the centre, so the radius stays as it is.
  grip->setConstraint(std::make_shared<QorGripConstrainToCircle>(grip.get(), c, at.zAxis));
  auto angle = std::make_unique<QorGripDimensionsAngle>(
      grip.get(), std::make_shared<QorGripDimSetValueStairRotateFlightDelta>(grip.get()), p, p, p,
      c, at.zAxis, viewDirection, 0.0, 0u,
      QorGripDimensionsAngle::kEditable | QorGripDimensionsAngle::kFocal);
  angle->setAngleOption(1);
  grip->addDimensions(std::move(angle));
  grips.push_back(std::move(grip));
}

void QorGripFactoryStairPick::addFlightStartEndGrips(KyDbEntity* entity,
                                                     const QorStairGripPlaces& at,
                                                     const KyGeVector3d& viewDirection,
                                                     QorGripPointArray2& grips)
{
  // Two points are the minimum, because the end grips read their neighbours at index 1 and k - 1.
  // A spiral is excluded by shape.
  if ((!at.uShape && !at.multiLandingShape) || at.pathPoints.size() < 2 ||
      !isGripEnabled(QorGripStairFlightStartEnd::desc()))
    return;
  const int n = int(at.pathPoints.size());
  const bool hasComponents = at.stair->componentCount() > 0;
  // An anchored stair keeps its first point on the landing, so the loop starts at the second one.
  for (int i = at.isAnchoredToLanding ? 1 : 0; i < n; ++i) {
    const std::size_t k = std::size_t(i);
    auto grip = std::make_shared<QorGripStairFlightStartEnd>(this, entity);
    place(*grip, at.pathPoints[k], at.xAxis, at.yAxis);
    // An end grip gets the point next to it, about which its turn is measured. An inner grip is
    // given its own point, and no turn dimension is added for it below.
    if (i == 0)
      grip->setVertex(0, false, at.pathPoints[1]);
    else if (i == n - 1)
      grip->setVertex(i, true, at.pathPoints[k - 1]);
    else
      grip->setVertex(i, false, at.pathPoints[k]);
    grip->setWorkingPlane(at.plane());
    grip->setConstraint(std::make_shared<QorGripConstrainLinearCurvesToPlane>(grip.get(), at.zAxis,
                                                                              at.pathPoints[k]));
    // Only the start of a path with more than two points shows the flight's values. This comes
    // before the turn dimension, which looks at the number of sets to decide whether it takes the
    // focus.
    if (at.multiLandingShape && n > 2 && i == 0 && hasComponents)
      grip->addDimensions(
          stairFlightDimensions<QorGripDimSetValueStairFlightStartEndTotal,
                                QorGripDimSetValueStairFlightStartEndLandingExtension,
                                QorGripDimSetValueStairFlightStartEndRiserCount>(*grip, at,
                                                                                 viewDirection));
    if ((i == 0 || i == n - 1) && hasComponents)
      grip->addDimensions(stairTurnDimension(*grip, at, viewDirection));
    grips.push_back(std::move(grip));
  }
}

void QorGripFactoryStairPick::addLengthenGrips(KyDbEntity* entity, const QorStairGripPlaces& at,
                                               const KyGeVector3d& viewDirection,
                                               QorGripPointArray2& grips)
{
  const int count = at.stair->componentCount();
  if (!at.multiLandingShape || count == 0 || !isGripEnabled(QorGripStairLengthen::desc()))
    return;
  const std::vector<KyGePoint2d> p = at.multiLandingShape->pathPoints();
  const int m = int(p.size());
  if (m < 2)
    return;
  std::vector<std::pair<int, KyGeVector2d>> handles;
  // Each handle pairs a path index with the outward direction of its segment. An anchored stair
  // can't move its first point, so its first flight is lengthened at index 1, away from the start.
  if (!at.isAnchoredToLanding)
    handles.emplace_back(0, p[0] - p[1]);
  else if (m > 2)
    handles.emplace_back(1, p[1] - p[0]);
  // A single component is also lengthened at its far end: a free stair of two points gets handles
  // 0 and 1, an anchored one just handle 1.
  if (count == 1)
    handles.emplace_back(m - 1, p[std::size_t(m - 1)] - p[std::size_t(m - 2)]);
  const double tread = at.stair->calculator().treadDepth();
  for (const auto& [v, d] : handles) {
    const KyGePoint3d point = at.world(p[std::size_t(v)]);
    const KyGeVector3d x = at.world(d.normal()).normal();
    auto grip = std::make_shared<QorGripStairLengthen>(this, entity);
    place(*grip, point, x, at.zAxis.crossProduct(x));
    grip->setVertex(v);
    grip->setWorkingPlane(at.plane());
    grip->setDirection(x);
    const auto* flight = QorStairFlight::cast(at.stair->component(v < 2 ? 0 : count - 1));
    // Limits how far the handle may come back: a flight of 2.8 with treads of 0.28 can lose 2.52.
    // If the component is no flight the length is 0, the max holds the limit at the grip's own
    // point, and the handle can only go outwards.
    const double length = flight ? flight->getStartPoint().distanceTo(flight->getEndPoint()) : 0;
    // No shorter than one tread.
    grip->setConstraint(std::make_shared<QorGripConstrainToLineRay>(
        grip.get(), point - x * std::max(length - tread, 0.0), x, at.zAxis));
    // The flight dimensions always describe component 0, so they are attached only to handles at
    // the first flight, and only when something follows it.
    if (count > 1 && v < 2)
      grip->addDimensions(stairFlightDimensions<QorGripDimSetValueStairLengthenTotal,
                                                QorGripDimSetValueStairLengthenLandingExtension,
                                                QorGripDimSetValueStairLengthenRiserCount>(
          *grip, at, viewDirection));
    grips.push_back(std::move(grip));
  }
}

void QorGripFactoryStairPick::addFlightWidthGrips(KyDbEntity* entity, const QorStairGripPlaces& at,
                                                  const KyGeVector3d& viewDirection,
                                                  QorGripPointArray2& grips)
{
  if (!isGripEnabled(QorGripStairFlightWidth::desc()))
    return;
  for (int i = 0; i < at.stair->componentCount(); ++i) {
    const auto* flight = QorStairFlight::cast(at.stair->component(i));
    if (!flight)
      continue;
    // Across the flight at its middle, its start and its end.
    KyGeVector3d middle = at.xAxis, start = at.xAxis, end = at.xAxis;
    QorGePolyline2d walk;
    KyGePoint2d p;
    KyGeVector2d t;
    // The three directions point to the left of the walk, and each is read for itself because a
    // curved flight turns between its ends. One that can't be read stays at the stair's X axis.
    if (flight->getPath(walk) == Kymo::eOk && stairGripPointAlong(walk, 0.5, 0.0, p, t))
      middle = at.world(t.perpVector()).normal();
    if (flight->getDirection(t, 0.0, true) == Kymo::eOk)
      start = at.world(t.normal().perpVector()).normal();
    if (flight->getDirection(t, 0.0, false) == Kymo::eOk)
      end = at.world(t.normal().perpVector()).normal();
    for (bool left : {true, false}) {
      QorGePolyline2d edge;
      // A side without an edge curve gets none of its three grips; the other side is still
      // handled.
      if (flight->edgeCurve(left ? 0 : 1, 0.0, edge) != Kymo::eOk || edge.numSegments() == 0)
        continue;
      double w0 = 0.0, w2 = 0.0;
      flight->getSideOffset(left ? 0 : 1, w0);
      flight->getSideOffset(left ? 2 : 3, w2);
      // The directions above point left, so they are reversed for the right side to lead outwards
      // there too.
      const double sign = left ? 1.0 : -1.0;
      // The middle grip moves a whole side, which a custom edge doesn't have. The test also fills
      // in the point used in the call, so it has to come before it. Its width is the smaller of
      // the two end offsets, as the side moves at both ends.
      if (!(left ? flight->hasCustomLeftEdge() : flight->hasCustomRightEdge()) &&
          stairGripPointAlong(edge, 0.5, 0.0, p, t))
        addFlightWidthGrip(entity, at, i, at.world(p), middle * sign, left ? 6 : 7,
                           std::min(w0, w2) - kTol, viewDirection, grips);
      // The end grips are made for custom edges as well. Kinds: 0 and 1 are left and right at the
      // start, 2 and 3 at the end, 6 and 7 the whole side.
      addFlightWidthGrip(entity, at, i, at.world(edge.startPoint()), start * sign, left ? 0 : 1,
                         w0 - kTol, viewDirection, grips);
      addFlightWidthGrip(entity, at, i, at.world(edge.endPoint()), end * sign, left ? 2 : 3,
                         w2 - kTol, viewDirection, grips);
    }
  }
}

void QorGripFactoryStairPick::addFlightWidthGrip(KyDbEntity* entity, const QorStairGripPlaces& at,
                                                 int index, const KyGePoint3d& point,
                                                 const KyGeVector3d& direction, int kind,
                                                 double width, const KyGeVector3d& viewDirection,
                                                 QorGripPointArray2& grips)
{
  auto grip = std::make_shared<QorGripStairFlightWidth>(this, entity);
  place(*grip, point, direction, at.zAxis.crossProduct(direction));
  grip->setSide(index, kind);
  grip->setDirection(direction);
  auto modes = std::make_unique<QorGripEditModeSwitch>(grip.get());
  // The reference stays valid after the move below: the switch itself stays where it is and just
  // passes to the grip, while the modes are still to be added.
  QorGripEditModeSwitch& sw = *modes;
  grip->setEditModeSwitch(std::move(modes));
  // The side can't be dragged across the walk.
  const KyGePoint3d inner = point - direction * std::max(width - kTol, 0.0);
  const auto* flight = QorStairFlight::cast(at.stair->component(index));
  double offset = 0.0;
  // If the offset can't be read the grip still gets its modes and constraint, but no dimensions,
  // as there is no base point to measure from.
  const bool measured = flight && flight->getSideOffset(kind, offset) == Kymo::eOk;
  auto mode = [&](StairModeTexts texts, bool positive) {
    std::unique_ptr<QorGripEditModeData> data = stairEditMode(at, texts);
    data->setConstraint(
        std::make_shared<QorGripConstrainToLineRay>(grip.get(), inner, direction, at.zAxis));
    if (measured) {
      KyGeVector3d across = at.zAxis.crossProduct(direction);
      // Keeps an end's dimension off the flight. With the walk along +X, kinds 0 and 1 come out as
      // -X, before the start, and kinds 2 and 3 as +X, past the end; without the change of sign, 1
      // and 2 would lie over the flight.
      if (kind == 1 || kind == 2)
        across = -across;
      auto dimensions = std::make_unique<QorGripDimensionsLengthDelta>(
          grip.get(), std::make_shared<QorGripDimSetValueStairFlightWidthNew>(grip.get()),
          std::make_shared<QorGripDimSetValueStairFlightWidthDelta>(grip.get()),
          point - direction * offset, across, at.zAxis, viewDirection, 0.0, false);
      dimensions->setUpdateMode(2);
      // Only the width mode fixes which way counts as positive.
      if (positive)
        dimensions->setPositiveDirection(direction);
      // The pointer is given up here, so nothing in this function deletes the set afterwards.
      data->addDimensionSet(dimensions.release());
    }
    sw.addMode(std::move(data));
  };
  mode(kStairWidthMode, true);
  // Moving the edge is offered just for the middle grips; an end grip has the width mode alone.
  if (kind == 6 || kind == 7)
    mode(kStairEdgeMode, false);
  grips.push_back(std::move(grip));
}

void QorGripFactoryStairPick::addEdgeGrips(KyDbEntity* entity, const QorStairGripPlaces& at,
                                           QorGripPointArray2& grips)
{
  // Both switches are read once, since the loops below run over every side of every component.
  const bool vertices = isGripEnabled(QorGripStairVertex::desc());
  const bool segments = isGripEnabled(QorGripStairCustomEdge::desc());
  for (int i = 0; i < at.stair->componentCount(); ++i) {
    const QorStairComponent* component = at.stair->component(i);
    for (bool left : {true, false}) {
      QorGePolyline2d edge;
      if (component->edgeCurve(left ? 0 : 1, 0.0, edge) != Kymo::eOk)
        continue;
      // Gives the edge's direction at a point, in world terms. The segment index goes in as a
      // start and comes back as the one found; a point not found on the edge falls back to the X
      // axis.
      auto along = [&](int k, const KyGePoint2d& p) {
        int segment = k;
        double param = 0.0;
        KyGeVector2d t = KyGeVector2d::kXAxis;
        if (edge.getParamAtPoint(p, segment, param, false))
          edge.getTangentAt(t, segment, param);
        return at.world(t).normal();
      };
      // Inner vertices only: an edge of three segments has them at the ends of segments 0 and 1,
      // numbered 1 and 2. A straight edge of one segment has none.
      for (int k = 0; vertices && k + 1 < edge.numSegments(); ++k) {
        const KyGePoint2d p = edge.segmentAt(k)->endPoint();
        const KyGeVector3d x = along(k, p);
        auto grip = std::make_shared<QorGripStairVertex>(this, entity);
        place(*grip, at.world(p), x, at.zAxis.crossProduct(x));
        grip->setVertex(i, k + 1, left);
        grip->setWorkingPlane(at.plane());
        grips.push_back(std::move(grip));
      }
      const bool custom = left ? component->hasCustomLeftEdge() : component->hasCustomRightEdge();
      // Segment grips are for custom edges of components other than landings; a landing's edge
      // keeps just its vertex grips from above.
      if (!segments || !custom || QorStairLanding::cast(component))
        continue;
      for (int k = 0; k < edge.numSegments(); ++k) {
        const KyGeCurve2d* curve = edge.segmentAt(k)->curve();
        KyGeInterval interval;
        curve->getInterval(interval);
        // Halfway in the curve's parameter, so on an arc the grip lies on the arc and not on its
        // chord.
        const KyGePoint2d p = curve->evalPoint((interval.lowerBound() + interval.upperBound()) / 2);
        const KyGeVector3d x = along(k, p);
        auto grip = std::make_shared<QorGripStairCustomEdge>(this, entity);
        place(*grip, at.world(p), x, at.zAxis.crossProduct(x));
        grip->setSegment(i, k, left);
        auto modes = std::make_unique<QorGripEditModeSwitch>(grip.get());
        // Both modes are offered for each segment, without the constraint and dimensions the
        // flight width grips add to theirs.
        modes->addMode(stairEditMode(at, kStairWidthMode));
        modes->addMode(stairEditMode(at, kStairEdgeMode));
        grip->setEditModeSwitch(std::move(modes));
        grips.push_back(std::move(grip));
      }
    }
  }
}

QorGripFactoryStairTurn::QorGripFactoryStairTurn()
{
  // Runs after the base constructor and replaces the picking state set there by the one for
  // editing turns.
  setEditState(std::make_unique<QorEditStateGripStairTurn>());
}

Kymo::ErrorStatus QorGripFactoryStairTurn::createGrips(KyDbEntity* entity, double gripSize,
                                                       const KyGeVector3d&,
                                                       QorGripPointArray2& grips)
{
  QorStairGripPlaces at;
  bool wanted = false;
  // The same early leave as in the picking factory: with another grip mode this gives eOk and no
  // grips.
  if (auto es = readPlaces(entity, gripSize, at, wanted); es != Kymo::eOk || !wanted)
    return es;
  addExitEditTurnsGrips(entity, at, grips);
  addTreadEndGrips(entity, at, grips);
  addTurnCenterGrips(entity, at, grips);
  return Kymo::eOk;
}

void QorGripFactoryStairTurn::getGripClasses(std::vector<const KyRxClass*>& classes) const
{
  for (const KyRxClass* cls : {QorGripStairExitEditTurns::desc(), QorGripStairTreadEnd::desc(),
                               QorGripStairTurnCenter::desc()})
    classes.push_back(cls);
}

void QorGripFactoryStairTurn::addExitEditTurnsGrips(KyDbEntity* entity,
                                                    const QorStairGripPlaces& at,
                                                    QorGripPointArray2& grips)
{
  if (!isGripEnabled(QorGripStairExitEditTurns::desc()))
    return;
  // Stands at the same centre and points the same way as the grip that begins turn editing, for
  // the same landings.
  for (int i = 0; i < at.stair->componentCount(); ++i) {
    const auto* landing = QorStairLanding::cast(at.stair->component(i));
    if (!landing || landing->isTurnCenterFixed())
      continue;
    auto grip = std::make_shared<QorGripStairExitEditTurns>(this, entity);
    place(*grip, at.world(landing->turnCenter()), at.xAxis, at.yAxis);
    const KyGePoint2d aim = turnAimOf(*at.stair, i);
    if (!aim.isEqualTo(landing->turnCenter()))
      grip->setDirection(at.world(aim - landing->turnCenter()).normal());
    grips.push_back(std::move(grip));
  }
}

void QorGripFactoryStairTurn::addTreadEndGrips(KyDbEntity* entity, const QorStairGripPlaces& at,
                                               QorGripPointArray2& grips)
{
  if (!isGripEnabled(QorGripStairTreadEnd::desc()))
    return;
  // Both objects stay open for the whole function, because the style is asked again for each line
  // in the loop.
  KyDbOpenGuard<QorDbStairWinderStyle> style(at.stair->winderStyleId(), KyDbOpenMode::eForRead);
  if (!style)
    return;
  KyDbOpenGuard<QorStairWinder> winder(style->winderId(), KyDbOpenMode::eForRead);
  QorGePolyline2d left, right, walk;
  // Only a manually laid out winder has line ends to drag one by one. The plan curves are needed
  // too, as they give each end its edge.
  if (!winder || !QorStairWinderManual::cast(winder.get()) ||
      at.stair->getPlanCurves(left, right, walk) != Kymo::eOk)
    return;
  for (int t = 1; t <= at.stair->treadCount() - 2; ++t) {
    const std::unique_ptr<QorGePolyline2d> line =
        style->isTreadBased() ? at.stair->treadLine(t) : at.stair->riserLine(t);
    if (!line || line->numSegments() == 0)
      continue;
    // Every line runs from the left edge to the right one, so its start is paired with the left
    // curve and false, its end with the right curve and true.
    addTreadEndGrip(entity, at, t, false, line->startPoint(), left, grips);
    addTreadEndGrip(entity, at, t, true, line->endPoint(), right, grips);
  }
}

void QorGripFactoryStairTurn::addTreadEndGrip(KyDbEntity* entity, const QorStairGripPlaces& at,
                                              int tread, bool side, const KyGePoint2d& end,
                                              const QorGePolyline2d& edge,
                                              QorGripPointArray2& grips)
{
  // Along the side edge the end lies on.
  int segment = 0;
  double param = 0.0;
  KyGeVector2d along = KyGeVector2d::kXAxis;
  if (edge.numSegments() > 0) {
    // Looks for the closest segment instead of an exact hit, so an end lying slightly off the edge
    // still gets a direction. An edge without segments leaves the X axis.
    edge.getClosestSegment(end, segment, param);
    edge.getTangentAt(along, segment, param);
  }
  const KyGeVector3d x = at.world(along).normal();
  auto grip = std::make_shared<QorGripStairTreadEnd>(this, entity);
  place(*grip, at.world(end), x, at.zAxis.crossProduct(x));
  grip->setTread(tread, side);
  grip->setWorkingPlane(at.plane());
  grips.push_back(std::move(grip));
}

void QorGripFactoryStairTurn::addTurnCenterGrips(KyDbEntity* entity, const QorStairGripPlaces& at,
                                                 QorGripPointArray2& grips)
{
  if (!isGripEnabled(QorGripStairTurnCenter::desc()))
    return;
  // Only winders that fan out from one point have a centre to move.
  KyDbOpenGuard<QorDbStairWinderStyle> style(at.stair->winderStyleId(), KyDbOpenMode::eForRead);
  if (!style)
    return;
  KyDbOpenGuard<QorStairWinder> winder(style->winderId(), KyDbOpenMode::eForRead);
  if (!winder || !QorStairWinderSinglePoint::cast(winder.get()))
    return;
  // The winder belongs to the whole stair, so its type is tested once above and only the landing
  // is tested here. The component index tells the grip whose centre it moves.
  for (int i = 0; i < at.stair->componentCount(); ++i) {
    const auto* landing = QorStairLanding::cast(at.stair->component(i));
    if (!landing || landing->isTurnCenterFixed())
      continue;
    auto grip = std::make_shared<QorGripStairTurnCenter>(this, entity);
    place(*grip, at.world(landing->turnCenter()), at.xAxis, at.yAxis);
    grip->setComponent(i);
    grip->setWorkingPlane(at.plane());
    grips.push_back(std::move(grip));
  }
}
