// QorEntityCurves.cpp - entities to 2d curves and grid segments from entities.
#include "QorEntityCurves.h"

#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyGeCircArc2d.h"
#include "KyGeCircArc3d.h"
#include "KyGeInterval.h"
#include "KyGeLine3d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeLineSeg3d.h"
#include "QorCoreServices.h"
#include "QorDbAccessUtils.h"
#include "QorDbDispRepConfig.h"
#include "QorDbLayoutGrid.h"
#include "QorDispRepMgr.h"
#include "QorEdUtils.h"
#include "QorGeCustomGrid.h"
#include "QorPanelsApp.h"
#include "QorPanelsRecordHelpers.h"
#include "QorSpaces.h"
#include "QorStreamCurves.h"
#include "QorTextUtils.h"
#include "QorUiPrEntity.h"

namespace {

enum QorEntityCurvesText : unsigned { kEraseQuestion = 23425, kPickPrompt = 23638 };

// Where the third plane point lies along a segment: off its middle, so that
// a point of a symmetric figure rarely falls on the reference line.
constexpr double kThirdPointShare = 0.3194888178913738;

using Lines = std::vector<std::unique_ptr<KyGeLineSeg3d>>;
using Arcs = std::vector<std::unique_ptr<KyGeCircArc3d>>;

/// Draws the entities into the stream as the configuration in force shows them.
bool collect(const KyDbObjectIdArray& ids, QorStreamCurves& stream, KyDbDatabase* database)
{
  // The stream needs a display configuration to know how entities are drawn. Failing to find, open
  // or enter one returns false before anything is drawn.
  QorDispRepMgr* manager = QorCoreServices::instance()->dispRepMgr(database);
  if (!manager)
    return false;
  KyDbObjectId configurationId;
  manager->currentConfigurationId(configurationId);
  KyDbOpenGuard<QorDbDispRepConfig> configuration(configurationId, KyDbOpenMode::eForRead);
  if (!configuration) {
    qorTraceErrorStatus(configuration.status());
    return false;
  }
  if (stream.enterDisplayConfiguration(configuration.get()) != Kymo::eOk)
    return false;
  // Entities that can't be opened are skipped without failing the whole call. The configuration
  // stays open until the stream has left it, since its guard lives to the end of the function.
  for (const KyDbObjectId& id : ids)
    if (KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead); entity)
      stream.drawEntity(entity.get(), true);
  stream.leaveDisplayConfiguration();
  return true;
}

double middleParam(const KyGeCurve3d& curve, double share)
{
  KyGeInterval interval(1e-12);
  curve.getInterval(interval);
  return (interval.lowerBound() + interval.upperBound()) * share;
}

/// The third plane point off the reference line: from a later segment,
/// else from an arc's start, end or middle.
bool findThirdPoint(const Lines& lines, std::size_t reference, const Arcs& arcs, KyGePoint3d& third)
{
  const KyGeLineSeg3d& line = *lines[reference];
  const KyGeLine3d carrier(line.startPoint(), line.endPoint());
  // Starts after the reference because findPlanePoints picked the first segment long enough, so
  // all earlier ones are too short. Parallel segments are skipped, which also passes over
  // collinear ones.
  for (std::size_t i = reference + 1; i < lines.size(); ++i) {
    const KyGeLineSeg3d& other = *lines[i];
    if (other.length() <= kQorMinimumCurveLength || other.isParallelTo(line))
      continue;
    const KyGePoint3d point = other.evalPoint(middleParam(other, kThirdPointShare));
    if (point != line.startPoint() && point != line.endPoint() && !carrier.isOn(point)) {
      third = point;
      return true;
    }
  }
  // Reached when no later segment helps. One arc point off the carrier is enough, so a line plus
  // an arc can define the plane.
  for (const auto& arc : arcs)
    for (const KyGePoint3d& point : {arc->startPoint(), arc->endPoint(), qorCurveMidPoint(*arc)})
      if (!carrier.isOn(point)) {
        third = point;
        return true;
      }
  return false;
}

/// Three points of the plane; false when the geometry gives none.
bool findPlanePoints(const Lines& lines, const Arcs& arcs, KyGePoint3d points[3])
{
  // The first segment long enough decides: if no third point is found for it, the search fails
  // without trying another reference or the arcs alone.
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i]->length() > kQorMinimumCurveLength) {
      points[0] = lines[i]->startPoint();
      points[1] = lines[i]->endPoint();
      return findThirdPoint(lines, i, arcs, points[2]);
    }
  // Arcs define the plane on their own only when there is no usable segment. The end point isn't
  // used, because on a full circle it coincides with the start.
  for (const auto& arc : arcs) {
    KyGeInterval interval(1e-12);
    arc->getInterval(interval);
    const double lower = interval.lowerBound();
    const KyGePoint3d other = arc->evalPoint(lower + (lower + interval.upperBound()) / 3);
    if (arc->startPoint() != other) {
      points[0] = arc->startPoint();
      points[1] = qorCurveMidPoint(*arc);
      points[2] = other;
      return true;
    }
  }
  return false;
}

/// The matrix into the plane through the points: origin the first, X toward
/// the second, Z the normal turned up.
bool findPlane(const Lines& lines, const Arcs& arcs, KyGeMatrix3d& toPlane)
{
  KyGePoint3d points[3];
  if (!findPlanePoints(lines, arcs, points))
    return false;
  KyGeVector3d xAxis = (points[1] - points[0]).normal();
  KyGeVector3d zAxis = xAxis.crossProduct(points[2] - points[0]).normal();
  // A zero cross product means the three points lie on one line and span no plane.
  if (zAxis.isZeroLength())
    return false;
  // Turning both axes leaves Y = Z x X unchanged and the system right-handed. For points (0,0,0),
  // (1,0,0), (0,-1,0) Z comes out as (0,0,-1); after the turn Z is (0,0,1), X is (-1,0,0) and Y is
  // (0,-1,0). A vertical plane, with z equal to 0, is left as it is.
  if (zAxis.z < 0) {
    zAxis = -zAxis;
    xAxis = -xAxis;
  }
  KyGeMatrix3d plane;
  plane.setCoordSystem(points[0], xAxis, zAxis.crossProduct(xAxis), zAxis);
  toPlane = plane.inverse();
  return true;
}

// Takes the point by value, so the caller's copy isn't transformed. Dropping z projects geometry
// outside the plane straight onto it.
KyGePoint2d flatten(KyGePoint3d point, const KyGeMatrix3d& toPlane)
{
  point.transformBy(toPlane);
  return KyGePoint2d(point.x, point.y);
}

void appendArc(const KyGeCircArc3d& arc, const KyGeMatrix3d& toPlane,
               std::vector<std::unique_ptr<KyGeCurve2d>>& out)
{
  const KyGePoint2d start = flatten(arc.startPoint(), toPlane);
  const KyGePoint2d middle = flatten(qorCurveMidPoint(arc), toPlane);
  const KyGePoint2d end = flatten(arc.endPoint(), toPlane);
  // Equal ends would give a full circle or nothing, and three points can't tell which; closed arcs
  // must therefore be halved before they come here.
  if (start == middle || start == end)
    return;
  // Three points on one line (an arc seen edge-on) make no arc.
  const KyGeVector2d chord = end - start;
  // The cross product divided by the chord length is the middle point's distance from the chord.
  // Multiplying the tolerance by the length makes the same test without a division. With start
  // (0,0), end (10,0) and middle (5,0) the product is 0 and the arc is dropped.
  const KyGeVector2d toMiddle = middle - start;
  if (std::abs(chord.x * toMiddle.y - chord.y * toMiddle.x) <=
      KyGeContext::gTol.equalPoint() * chord.length())
    return;
  out.push_back(std::make_unique<KyGeCircArc2d>(start, middle, end));
}

} // namespace

// Returns 0 when at least one curve was added and 3 otherwise. toPlane is an output when
// findPlaneFirst is set, else the caller must supply it. Curves are appended after what out
// already holds.
int qorEntitiesToCurves2d(const KyDbObjectIdArray& ids,
                          std::vector<std::unique_ptr<KyGeCurve2d>>& out, KyGeMatrix3d& toPlane,
                          bool findPlaneFirst)
{
  KyDbDatabase* database = qorWorkingDatabase();
  if (!database)
    return 3;
  QorStreamCurves stream(database);
  if (!collect(ids, stream, database))
    return 3;
  const Lines& lines = stream.lines();
  // Copied because the halving below changes angles and adds arcs; the stream's own arcs stay as
  // drawn.
  Arcs arcs;
  for (const auto& arc : stream.arcs())
    arcs.push_back(std::make_unique<KyGeCircArc3d>(*arc));
  if (findPlaneFirst && !findPlane(lines, arcs, toPlane))
    return 3;
  const std::size_t before = out.size();
  for (const auto& line : lines) {
    const KyGePoint2d start = flatten(line->startPoint(), toPlane);
    const KyGePoint2d end = flatten(line->endPoint(), toPlane);
    // A segment perpendicular to the plane shrinks to one point and is left out.
    if (start != end)
      out.push_back(std::make_unique<KyGeLineSeg2d>(start, end));
  }
  // A full circle has no three distinct points to span it: it goes as two halves.
  for (std::size_t i = 0; i < arcs.size(); ++i) {
    // A circle from 0 to 2 pi becomes 0 to pi and pi to 2 pi. The second half goes to the end of
    // arcs, where this same loop reaches it because size() is read again on each pass. Access goes
    // through arcs[i] since push_back may move the elements.
    if (arcs[i]->isClosed()) {
      const double start = arcs[i]->startAng();
      const double half = start + (arcs[i]->endAng() - start) / 2;
      auto second = std::make_unique<KyGeCircArc3d>(*arcs[i]);
      second->setAngles(half, arcs[i]->endAng());
      arcs[i]->setAngles(start, half);
      arcs.push_back(std::move(second));
    }
    appendArc(*arcs[i], toPlane, out);
  }
  // Compared with the earlier size so that curves already in out don't pass for success.
  return out.size() > before ? 0 : 3;
}

namespace {

/// Picks entities and adds their curves to the open grid; the picked ids in `picked`.
int addPickedCurves(QorDbLayoutGrid2d& grid, KyDbObjectIdArray& picked)
{
  QorGeCustomGrid* custom = grid.gridImp() ? grid.gridImp()->customGrid() : nullptr;
  if (!custom)
    return 3;
  // The inverse of the grid's coordinate system takes world points into the grid's plane. Passing
  // false below keeps this matrix instead of deriving a plane from the picked entities.
  KyGeMatrix3d ecs;
  grid.getEcs(ecs);
  KyGeMatrix3d toGrid = ecs.inverse();
  QorUiPrEntitySet ask(qorPanelsText(kPickPrompt).c_str());
  ask.addClass(KyDbEntity::desc(), 0);
  ask.setIgnorePickfirst(1);
  if (ask.acquire() != kQorPromptValue)
    return 3;
  picked = ask.objectIds();
  std::vector<std::unique_ptr<KyGeCurve2d>> curves;
  if (qorEntitiesToCurves2d(picked, curves, toGrid, false) != 0)
    return 3;
  // A grid that is already open for writing may refuse the upgrade, so that failure counts only
  // when writing isn't possible. It comes after picking and conversion, so a cancelled pick never
  // asks for write access.
  if (grid.upgradeOpen() != Kymo::eOk && !grid.isWriteEnabled())
    return 3;
  // Each segment takes ownership of its curve, leaving curves with null pointers. updateGrid
  // follows once, after the last segment.
  for (auto& curve : curves)
    custom->addSegment(std::make_unique<QorGeCustomGridSegment>(std::move(curve)));
  grid.gridImp()->updateGrid();
  return 0;
}

void offerToErase(const KyDbObjectIdArray& picked)
{
  int answer = 0;
  // Only an explicit yes (status 3 with answer 1) erases; a cancelled question keeps the entities.
  if (qorAskYesNoDefaultNo(qorPanelsText(kEraseQuestion).c_str(), answer) != 3 || answer != 1)
    return;
  // Entities that can't be opened for writing are skipped and stay in the drawing.
  for (const KyDbObjectId& id : picked)
    if (KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite); entity)
      entity->erase();
}

} // namespace

// Takes ownership of a new grid: on any failure before the append it is destroyed with the pointer
// and newId isn't set here. The erase question comes last, so the source entities can go only once
// the grid has been added.
int qorAddGridSegmentsFromEntities(std::unique_ptr<QorDbLayoutGrid2d> grid, KyDbObjectId& newId)
{
  if (!grid)
    return 3;
  KyDbObjectIdArray picked;
  if (addPickedCurves(*grid, picked) != 0)
    return 3;
  KyGeMatrix3d ecs;
  grid->getEcs(ecs);
  grid->transformBy(ecs);
  if (qorAppendToCurrentSpace(std::move(grid), newId) != Kymo::eOk)
    return 3;
  offerToErase(picked);
  return 0;
}

int qorAddGridSegmentsFromEntities(const KyDbObjectId& gridId)
{
  KyDbObjectIdArray picked;
  {
    // The inner block ends the guard before the erase question, so the grid isn't held open while
    // the user answers. It is opened for reading, and addPickedCurves upgrades it only when there
    // are curves to add.
    KyDbOpenGuard<QorDbLayoutGrid2d> grid(gridId, KyDbOpenMode::eForRead);
    if (!grid || addPickedCurves(*grid, picked) != 0)
      return 3;
  }
  offerToErase(picked);
  return 0;
}
