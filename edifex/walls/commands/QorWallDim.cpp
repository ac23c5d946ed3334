// QorWallDim.cpp - "QorWallDim": the ends of each wall's face on the side
// of the first point, per piece of its plan cut, and its doors, windows and
// openings, dimensioned as one chain along a line through that point.
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "EdifexApp.h"
#include "KyDbHostApplicationServices.h"
#include "KyGeContext.h"
#include "KyGeLine3d.h"
#include "QorCoordSystems.h"
#include "QorCoreServices.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepWallPlan.h"
#include "QorDbOpenings.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorDimPoint.h"
#include "QorDispRepMgr.h"
#include "QorGePoints.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorKeywordArray.h"
#include "QorObjRelGraph.h"
#include "QorOpeningPlacement.h"
#include "QorTextUtils.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorWallInterference.h"
#include "QorWallPicks.h"

namespace {

// Collects points from the selected walls and hands them to one QorDimPointList, which makes the
// dimensions. The two prompts fix a line through the first point; its side of each wall then
// decides which face of that wall is measured. Face ends are read from the wall's plan profile and
// openings from the relation graph, both worked out in the wall's own coordinates and turned into
// world points in addWallDimPoints. Each point also gets its parameter on the shared line, so
// points of different walls can stand in one chain.
constexpr unsigned kWallDimSelectText = 6196;
constexpr unsigned kWallDimFirstPointText = 3823;
constexpr unsigned kWallDimSecondPointText = 3824;
constexpr QorWallKeywordRow kWallDimKeywords[] = {{5315, "Parallel", 4728, 1}};
constexpr int kWallDimFaceKind = 0;
constexpr int kWallDimOpeningCentreKind = 2;

/// The face the points lie on, in the wall's own coordinates: a line along
/// X, or the circle of the face round the arc's centre.
struct WallDimFace {
  bool arc = false;
  double offset = 0.0; // line: its Y
  KyGePoint2d centre;  // arc
  double radius = 0.0;

  // Whether the point lies on the face within the tolerance: its distance from the centre is
  // compared with the radius for an arc, its Y with the offset for a line.
  bool holds(const KyGePoint2d& point, double tolerance) const
  {
    return arc ? std::fabs(point.distanceTo(centre) - radius) <= tolerance
               : std::fabs(point.y - offset) <= tolerance;
  }
  /// Its parameter on the face: X along a line, the angle round an arc.
  double parameterOf(const KyGePoint2d& point) const
  {
    return arc ? std::atan2(point.y - centre.y, point.x - centre.x) : point.x;
  }
  KyGePoint2d closestTo(const KyGePoint2d& point) const
  {
    if (!arc)
      return {point.x, offset};
    const KyGeVector2d radial = point - centre;
    // A point exactly at the centre has no direction to follow, so the face point at angle 0 is
    // taken. Otherwise the point moves along its radius: with centre (0,0) and radius 10, (3,4)
    // becomes (6,8).
    return radial.isZeroLength() ? KyGePoint2d(centre.x + radius, centre.y)
                                 : centre + radial.normal() * radius;
  }
};

/// The face of the wall on the side of the point.
WallDimFace wallDimFace(const QorDbWall& wall, const QorDbWallStyle* style, bool left)
{
  const QorWallFaceOffsets faces = wall.getFaceOffsets(style);
  WallDimFace face;
  face.offset = left ? faces.first : faces.second;
  const QorWallBaseline baseline = wall.baselineGeometry();
  if (!baseline.isArc())
    return face;
  face.arc = true;
  // The centre is taken through the inverse coordinate system because the profile's segments,
  // which are tested against this face, are in the wall's coordinates.
  const KyGePoint3d centre =
      KyGePoint3d(baseline.centre()).transformBy(baseline.inverseCoordinateSystem());
  face.centre = {centre.x, centre.y};
  // The sign of the turn decides whether an offset makes the circle smaller or larger. With a
  // baseline radius of 5 and an offset of 0.1, a turn of 1 gives 4.9 and a turn of -1 gives 5.1.
  face.radius = baseline.radius() - baseline.turn() * face.offset;
  return face;
}

/// The wall's plan cut at its display's height, or at 0 when that misses it.
std::unique_ptr<QorGeProfile> wallDimProfile(const QorDbWall& wall)
{
  double height = 0.0;
  bool hideOffFaces = true, onFaces = true;
  qorGetWallCutPlaneSettings(wall, height, hideOffFaces, onFaces);
  // Only a cut without rings leads to the second height. An error from the wall ends the search at
  // once, and the caller gets null in both cases when nothing was found.
  for (double at : {height, 0.0}) {
    auto profile = std::make_unique<QorGeProfile>();
    if (wall.getPlanProfile(at, hideOffFaces, onFaces, *profile) != Kymo::eOk)
      return nullptr;
    if (profile->numRings() > 0)
      return profile;
  }
  return nullptr;
}

/// Per ring with segments along the face: its two ends on the face.
std::vector<std::pair<KyGePoint2d, int>> wallFacePoints(const QorGeProfile& profile,
                                                        const WallDimFace& face)
{
  const double tolerance = KyGeContext::gTol.equalPoint();
  std::vector<std::pair<KyGePoint2d, int>> points;
  for (int r = 0; r < profile.numRings(); ++r) {
    const QorGeRing* ring = profile.ringAt(r);
    std::optional<std::pair<double, KyGePoint2d>> low, high;
    for (int s = 0; s < ring->numSegments(); ++s) {
      const QorGeSegment2d* segment = ring->segmentAt(s);
      // The middle is tested as well as the ends because a straight segment can have both ends on
      // an arc's circle and still cut across inside it.
      if (!segment || !segment->isVisible() || !face.holds(segment->startPoint(), tolerance) ||
          !face.holds(segment->midPoint(), tolerance) ||
          !face.holds(segment->endPoint(), tolerance))
        continue;
      // Both ends are compared, since a segment may run either way along the face. Only the
      // extremes of the ring remain: segments from 0 to 2 and from 3 to 5 give the points 0 and 5,
      // while two separate rings would give all four.
      for (const KyGePoint2d& end : {segment->startPoint(), segment->endPoint()}) {
        const double parameter = face.parameterOf(end);
        if (!low || parameter < low->first)
          low = std::pair{parameter, end};
        if (!high || parameter > high->first)
          high = std::pair{parameter, end};
      }
    }
    // low and high are set by the same first segment, so testing one covers both. A ring that
    // never touches the face adds nothing.
    if (low) {
      points.emplace_back(low->second, kWallDimFaceKind);
      points.emplace_back(high->second, kWallDimFaceKind);
    }
  }
  return points;
}

/// The centres of the doors, windows and openings anchored in the wall, on
/// the face. The drawing keeps no choice of dimensioning their edges instead.
std::vector<std::pair<KyGePoint2d, int>> wallOpeningPoints(const QorDbWall& wall,
                                                           const WallDimFace& face)
{
  std::vector<std::pair<KyGePoint2d, int>> points;
  KyDbObjectIdArray related;
  std::vector<int> kinds;
  // Without the services or a graph the list stays empty, and the wall is dimensioned by its face
  // ends alone.
  if (const QorCoreServices* services = QorCoreServices::existingInstance())
    if (const QorObjRelGraph* graph = services->relationGraph(wall.database()))
      graph->getRelatedObjects(&wall, related, kinds);
  KyGeMatrix3d inverse;
  wall.getInverseEcs(inverse);
  for (KyDbObjectId id : related) {
    const KyDbOpenGuard<QorDbOpeningBase> opening(id, KyDbOpenMode::eForRead);
    // The graph is asked for all related objects, so whatever doesn't open as an opening is passed
    // over.
    if (!opening)
      continue;
    // The centre is reached from the location along the opening's X axis. For a width of 0.9 and a
    // frame inset of 0.05 that is 0.05 + 0.45 = 0.5.
    const KyGeVector3d x = opening->xAxis();
    // A door or window measured inside its frame starts a frame width in.
    const KyGePoint3d centre =
        opening->location() + x * (qorFrameInset(*opening.get()) + opening->width() * 0.5);
    const KyGePoint3d local = KyGePoint3d(centre).transformBy(inverse);
    points.emplace_back(face.closestTo({local.x, local.y}), kWallDimOpeningCentreKind);
  }
  return points;
}

/// Every point of the wall, in world coordinates, put on the list.
void addWallDimPoints(QorDimPointList& list, const KyGeLine3d& line, KyDbObjectId wallId,
                      const KyGePoint3d& firstPoint)
{
  const KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
  if (!wall)
    return;
  QorDbWallStyle* style = wall->openStyle();
  if (!style)
    return;
  const std::unique_ptr<QorGeProfile> profile = wallDimProfile(*wall.get());
  // The side is judged for each wall on its own, by the straight line from its start to its end
  // even when the wall is curved. With the first point between two parallel walls, the faces
  // turned towards each other are measured.
  const bool left = qorIsLeftOfLine3d(firstPoint, KyGeLine3d(wall->startPoint(), wall->endPoint()));
  const WallDimFace face = wallDimFace(*wall.get(), style, left);
  // The style is needed only for the face offsets. Closing it before the profile is tested means
  // the early return below doesn't leave it open.
  wall->closeStyle(style);
  if (!profile)
    return;
  std::vector<std::pair<KyGePoint2d, int>> points = wallFacePoints(*profile, face);
  for (const auto& opening : wallOpeningPoints(*wall.get(), face))
    points.push_back(opening);
  KyGeMatrix3d ecs;
  wall->getEcs(ecs);
  for (const auto& [local, kind] : points) {
    auto point = std::make_unique<QorDimPoint>();
    const KyGePoint3d world = KyGePoint3d(local.x, local.y, 0.0).transformBy(ecs);
    point->setPoint(world);
    point->setKind(kind);
    // The point is projected onto the dimension line. On a line along X, world points (3,0) and
    // (3,0.2) therefore get the same parameter.
    point->setParam(line.paramOf(line.closestPointTo(world)));
    list.add(std::move(point));
  }
}

/// The dimension line's direction: across the picked direction, or along
/// the first wall, away from the side of the first point.
std::optional<KyGePoint3d> wallDimSecondPoint(const KyDbObjectIdArray& walls,
                                              const KyGePoint3d& first,
                                              const std::optional<KyGePoint3d>& second,
                                              KyGeVector3d& normal)
{
  // A second point equal to the first gives no direction and is treated like the keyword, so the
  // first wall decides.
  if (second && !second->isEqualTo(first)) {
    const KyGeVector3d towards = first - *second;
    // The command later takes perpVector of this same difference for the line's direction, which
    // keeps the normal square to the line.
    normal = towards.crossProduct(towards.perpVector()).normal();
    return *second;
  }
  const KyDbOpenGuard<QorDbWall> wall(walls.front(), KyDbOpenMode::eForRead);
  if (!wall) {
    qorTraceErrorStatus(wall.status());
    return std::nullopt;
  }
  normal = wall->normal();
  const KyGeLine3d along(wall->startPoint(), wall->endPoint());
  // For a wall from (0,0) to (4,0) with normal Z this is (0,-4), which points to its right. A
  // first point at (1,1) is on the left, so the vector is turned round and the result is (1,5),
  // further from the wall than the first point.
  KyGeVector3d across = (wall->endPoint() - wall->startPoint()).crossProduct(normal);
  if (qorIsLeftOfLine3d(first, along))
    across = -across;
  return first + across;
}

} // namespace

void qorGetWallCutPlaneSettings(const QorDbWall& wall, double& cutHeight, bool& hideOffFaces,
                                bool& onFaces)
{
  // The results are set before anything is looked up, so each early return below leaves usable
  // values: height 0 and both flags true.
  cutHeight = 0.0;
  hideOffFaces = onFaces = true;
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = services ? services->dispRepMgr(wall.database()) : nullptr;
  KyDbObjectId repId;
  if (!manager || manager->getDispRepId(QorDbDispRepWallPlan::desc(), repId) != Kymo::eOk)
    return;
  const KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
  if (!rep)
    return;
  QorDbWallStyle* style = wall.openStyle();
  QorDbDispProps* props = nullptr;
  const Kymo::ErrorStatus opened = rep->openDispPropsForPath({&wall, style}, props);
  // The style was opened only for the property lookup and is closed before the result is tested,
  // so a failed lookup doesn't leave it open.
  if (style)
    wall.closeStyle(style);
  if (opened != Kymo::eOk || !props)
    return;
  if (const auto* plan = QorDbDispPropsWallPlan::cast(props)) {
    cutHeight = plan->cutPlaneHeight();
    // Both flags are stored the other way round from the results: a set flag turns its result to
    // false.
    hideOffFaces = !plan->cutPlaneFlagA();
    onFaces = !plan->cutPlaneFlagB();
  }
  // Properties that turn out to be of another class must be closed too, so this stands outside the
  // cast.
  props->close();
}

void qorWallDimCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  QorUiPrEntitySet select(qorEdifexText(kWallDimSelectText).c_str());
  select.addClass(QorDbWall::desc(), 0);
  if (select.acquire() != kQorPromptValue || select.objectIds().empty())
    return;
  const KyDbObjectIdArray walls = select.objectIds();
  QorUiPrPoint askFirst(qorEdifexText(kWallDimFirstPointText).c_str(), nullptr);
  if (askFirst.acquire() != kQorPromptValue)
    return;
  const KyGePoint3d first = qorUcsToWorldPoint(askFirst.point());
  const QorWallKeywords keywords(kWallDimKeywords);
  const std::string message = qorEdifexText(kWallDimSecondPointText) + " " + keywords.options();
  QorUiPrPoint askSecond(message.c_str(), keywords.accepted().c_str());
  // The base point goes back to the prompt as it was answered, in UCS coordinates; only the
  // geometry works with the world point.
  askSecond.setBasePoint(askFirst.point());
  const int answered = askSecond.acquire();
  std::optional<KyGePoint3d> second;
  // The keyword leaves second empty, and wallDimSecondPoint takes that as the sign to follow the
  // first wall. An answer that is neither a point nor a keyword ends the command.
  if (answered == kQorPromptValue)
    second = qorUcsToWorldPoint(askSecond.point());
  else if (answered != kQorPromptKeyword)
    return;
  KyGeVector3d normal = KyGeVector3d::kZAxis;
  const std::optional<KyGePoint3d> towards = wallDimSecondPoint(walls, first, second, normal);
  if (!towards)
    return;
  // The chain runs at right angles to the direction from the first point to the second, so the
  // second point only steers the line and doesn't lie on it.
  const KyGeVector3d along = (first - *towards).perpVector();
  const KyGeLine3d line(first, first + along);
  QorDimPointList list;
  list.setCurve(std::make_unique<KyGeLine3d>(line), normal);
  // All walls fill the same list before the dimensions are made, which gives one chain instead of
  // one for each wall. A wall that can't be read adds no points and doesn't stop the others.
  for (KyDbObjectId id : walls)
    addWallDimPoints(list, line, id, first);
  list.createDimensions(true);
}
