// QorSpaceGeometryCommands.cpp - spaces from closed polylines and polygons;
// joining, dividing and swapping spaces, free or in a boundary; the objects
// a space's floor leaves out.
#include "QorSpaceGeometryCommands.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EdifexApp.h"
#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbPolyline.h"
#include "KyDbTransactionManager.h"
#include "KyGeContext.h"
#include "KyGeLine2d.h"
#include "KyGeMatrix3d.h"
#include "QorCoordSystems.h"
#include "QorDbAccessUtils.h"
#include "QorDbEntity.h"
#include "QorDbPolygon.h"
#include "QorDbSpace.h"
#include "QorDbSpaceBoundary.h"
#include "QorEdUtils.h"
#include "QorEdifexStyles.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeShapeBuilders.h"
#include "QorGeTolerance.h"
#include "QorKeywordArray.h"
#include "QorLayers.h"
#include "QorPanelsDocReactor.h"
#include "QorSpaces.h"
#include "QorTextUtils.h"
#include "QorToolApply.h"
#include "QorToolBase.h"
#include "QorToolSpace.h"
#include "QorUiCmd.h"
#include "QorUiCmdSpace.h"
#include "QorUiPaletteVisibility.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"

namespace {

enum SpaceGeometryText : unsigned {
  kSpaceGeoSelectPolylineText = 3802,
  kSpaceGeoPolylineOpenText = 3800,
  kSpaceGeoOutlineCrossesText = 3801,
  kSpaceGeoEraseSourceText = 3799,
  kSpaceGeoSelectPolygonText = 6457,
  kSpaceGeoConvertPromptText = 6151,
  kSpaceGeoSecondJoinText = 4555,
  kSpaceGeoJoinSameText = 4553,
  kSpaceGeoJoinTakeInFailedText = 4554,
  kSpaceGeoJoinFailedText = 4556,
  kSpaceGeoJoinTakeFirstFailedText = 9732,
  kSpaceGeoDivideFirstText = 3829,
  kSpaceGeoDivideSecondText = 3828,
  kSpaceGeoDivideEqualText = 3830,
  kSpaceGeoDivideNoRoomText = 9731,
  kSpaceGeoSecondSwapText = 6633,
  kSpaceGeoSwapSameText = 6632,
  kSpaceGeoSwapBoundariesDifferText = 6634,
  kSpaceGeoSwapNoBoundaryText = 6635,
  kSpaceGeoInterferencePromptText = 6050,
  kSpaceGeoInterferenceAddText = 6051,
  kSpaceGeoInterferenceRemoveText = 6052,
  kSpaceGeoInterferenceAddedText = 4548,
  kSpaceGeoInterferenceRemovedText = 4550,
};

constexpr double kSpaceJoinTolerance = 1e-9;

void spaceGeometryPrint(unsigned text)
{
  qorPrintMessage(qorEdifexAppName(), text);
}

/// The world displacement that puts a profile's point at the origin of the
/// coordinate system back where it was.
KyGeVector3d spaceRebase(QorGeProfile& profile, const KyGePoint2d& origin, const KyGeMatrix3d& ecs)
{
  profile.translateBy(KyGePoint2d() - origin);
  return KyGeVector3d(origin.x, origin.y, 0.0).transformBy(ecs);
}

/// Appends the space, shows it on the palette; false when it could not be added.
bool spaceAppendNew(std::unique_ptr<QorDbSpace> space)
{
  KyDbObjectId id;
  if (qorAppendToCurrentSpace(std::move(space), id) != Kymo::eOk)
    return false;
  qorShowPropertyPalette();
  qorHandIdsToPalette({id});
  return true;
}

void spaceApplyTool(QorToolBase* tool, QorDbSpace& space)
{
  if (tool)
    qorApplyToolToNewObject(tool, &space, 1, 6);
}

/// The polyline's segments as a ring in its own plane (the space turns it
/// counter-clockwise); null, with the message said, for an open polyline or
/// a crossing outline.
std::unique_ptr<QorGeRing> spaceRingOf(KyDbPolyline& polyline)
{
  if (!polyline.isClosed()) {
    spaceGeometryPrint(kSpaceGeoPolylineOpenText);
    return nullptr;
  }
  auto ring = std::make_unique<QorGeRing>();
  qorSetCurveFromPolyline(*ring, polyline);
  if (ring->numSegments() == 0 || ring->isSelfIntersecting()) {
    spaceGeometryPrint(kSpaceGeoOutlineCrossesText);
    return nullptr;
  }
  return ring;
}

void spaceEraseSource(KyDbObjectId id)
{
  KyDbObjectIdArray ids{id};
  qorEraseObjects(ids);
}

void spaceAskBoundaryOf(KyDbObjectId id, KyDbObjectId& boundary, Kymo::ErrorStatus& es)
{
  const QorDbSpace* space = nullptr;
  es = qorOpenConstSpace(space, id);
  if (es != Kymo::eOk)
    return;
  boundary = space->shapeOwnerId();
  const_cast<QorDbSpace*>(space)->close();
}

/// The second space of a join or swap, other than the first; false when
/// none was picked or the first was picked again (said).
bool spacePickSecond(unsigned prompt, unsigned samePicked, KyDbObjectId first, KyDbObjectId& second)
{
  QorUiPrEntitySetSingle pick(qorEdifexText(prompt).c_str());
  pick.addClass(QorDbSpace::desc(), 0);
  if (pick.acquire() != kQorPromptValue || pick.objectId().isNull())
    return false;
  second = pick.objectId();
  if (second == first) {
    spaceGeometryPrint(samePicked);
    return false;
  }
  return true;
}

/// The second space's outline taken into the first's, united with it; the
/// second is erased. Nothing changes when either has no outline or the
/// union gives none.
void spaceJoinFree(QorDbSpace& first, QorDbSpace& second)
{
  if (!first.profile() || !second.profile())
    return;
  QorGeProfile moved;
  moved.copyFrom(second.profile());
  KyGeMatrix3d firstEcs, secondEcs;
  first.getEcs(firstEcs);
  second.getEcs(secondEcs);
  moved.transformBy(firstEcs.inverse() * secondEcs);
  KyGeTol tol;
  qorMakeTolerance(tol, kSpaceJoinTolerance, kSpaceJoinTolerance, qorWorkingDatabase());
  std::unique_ptr<QorGeProfile> united = first.profile()->unionWith(moved, tol);
  if (!united || first.setProfile(*united) != Kymo::eOk)
    return;
  second.erase();
}

/// The boundary joins the second space into the first, after taking in the
/// one of them it does not hold yet (none when it holds both); a refusal to
/// take it in is said by `takeInFailed`. False when nothing was joined.
bool spaceJoinInBoundary(KyDbObjectId boundaryId, KyDbObjectId first, KyDbObjectId second,
                         KyDbObjectId takeIn, unsigned takeInFailed)
{
  KyDbOpenGuard<QorDbSpaceBoundary> boundary(boundaryId, KyDbOpenMode::eForWrite);
  if (!boundary) {
    qorTraceErrorStatus(boundary.status());
    return false;
  }
  if (!takeIn.isNull() && boundary->addSpace(takeIn) != Kymo::eOk) {
    spaceGeometryPrint(takeInFailed);
    return false;
  }
  if (boundary->joinSpaces(second, first) != Kymo::eOk) {
    spaceGeometryPrint(kSpaceGeoJoinFailedText);
    return false;
  }
  return true;
}

/// The join in a boundary as one change: a space taken in for a join that
/// then fails goes back to the shape and the boundary it had.
void spaceJoinInBoundaryOrNothing(KyDbObjectId boundaryId, KyDbObjectId first, KyDbObjectId second,
                                  KyDbObjectId takeIn, unsigned takeInFailed)
{
  KyDbDatabase* db = qorWorkingDatabase();
  KyDbTransactionManager* transactions = db ? db->transactionManager() : nullptr;
  if (!transactions) {
    spaceJoinInBoundary(boundaryId, first, second, takeIn, takeInFailed);
    return;
  }
  transactions->startTransaction();
  if (spaceJoinInBoundary(boundaryId, first, second, takeIn, takeInFailed))
    transactions->endTransaction();
  else
    transactions->abortTransaction();
}

/// The part of the profile on the left of the line, re-based so that its
/// first point is the origin; null when none is left there.
std::unique_ptr<QorGeProfile> spaceSideOf(const QorGeProfile& profile, const KyGeLine2d& line,
                                          const KyGeMatrix3d& ecs, KyGeVector3d& displacement)
{
  std::unique_ptr<QorGeProfile> part = profile.sliceByLine(line);
  if (!part || part->numRings() == 0 || part->ringAt(0)->numSegments() == 0)
    return nullptr;
  displacement = spaceRebase(*part, part->ringAt(0)->startPoint(), ecs);
  return part;
}

void spaceMoveBy(QorDbSpace& space, const KyGeVector3d& displacement)
{
  if (displacement.length() > 0.0)
    space.transformBy(KyGeMatrix3d::translation(displacement));
}

/// Each side of the line of a free space: the space keeps the left one, a
/// copy of it takes the right one.
void spaceDivideFree(QorDbSpace& space, KyGeLine2d line)
{
  if (!space.profile())
    return;
  KyGeMatrix3d ecs;
  space.getEcs(ecs);
  QorGeProfile whole;
  whole.copyFrom(space.profile());
  KyGeVector3d leftMove, rightMove;
  std::unique_ptr<QorGeProfile> left = spaceSideOf(whole, line, ecs, leftMove);
  line.reverseParam();
  std::unique_ptr<QorGeProfile> right = spaceSideOf(whole, line, ecs, rightMove);
  if (!left || !right)
    return;
  std::unique_ptr<KyRxObject> cloned(space.clone());
  if (auto* copy = QorDbSpace::cast(cloned.get()); copy && copy->setProfile(*right) == Kymo::eOk) {
    cloned.release();
    std::unique_ptr<QorDbSpace> part(copy);
    spaceMoveBy(*part, rightMove);
    KyDbObjectId id;
    qorAppendToCurrentSpace(std::move(part), id);
  }
  if (space.setProfile(*left) == Kymo::eOk)
    spaceMoveBy(space, leftMove);
}

/// The boundary's room (along the edges' curves) that holds the point.
const QorGeProfile* spaceRoomAt(const std::vector<std::unique_ptr<QorGeProfile>>& areas,
                                const KyGePoint2d& point)
{
  for (std::size_t i = 1; i < areas.size(); ++i)
    if (areas[i]->classifyPoint(point) == QorGeProfile::kInside)
      return areas[i].get();
  return nullptr;
}

/// The distinct parameters, ascending, where the line meets the outline's
/// rings; the points where it meets the last ring are left in `points`.
std::vector<double> spaceCrossings(const QorGeProfile& outline, const KyGeLine2d& line,
                                   std::vector<KyGePoint2d>& points)
{
  std::vector<double> params;
  for (int r = 0; r < outline.numRings(); ++r) {
    points.clear();
    outline.ringAt(r)->intersectWith(line, points);
    for (const KyGePoint2d& point : points)
      qorInsertSortedUnique(params, line.paramOf(point), KyGeContext::gTol.equalPoint());
  }
  return params;
}

/// The pieces of the line inside the room, as new edges in the boundary's
/// plane that take the settings of an edge of the room the line meets.
std::vector<QorBoundaryEdge> spaceDividingEdges(const QorDbSpaceBoundary& boundary,
                                                const QorGeProfile& room, const KyGeLine2d& line)
{
  std::vector<KyGePoint2d> points;
  const std::vector<double> params = spaceCrossings(room, line, points);
  const QorBoundaryEdge* model = nullptr;
  for (int e = 0; e < boundary.edgeCount() && !model; ++e)
    if (const std::unique_ptr<KyGeCurve2d> curve = boundary.edgeAt(e)->curve(); curve)
      for (const KyGePoint2d& point : points)
        if (curve->isOn(point)) {
          model = boundary.edgeAt(e);
          break;
        }
  std::vector<QorBoundaryEdge> edges;
  for (std::size_t i = 1; i < params.size(); ++i) {
    const KyGePoint2d from = line.evalPoint(params[i - 1]), to = line.evalPoint(params[i]);
    if (room.classifyPoint(line.evalPoint(0.5 * (params[i - 1] + params[i]))) !=
        QorGeProfile::kInside)
      continue;
    QorBoundaryEdge edge;
    edge.applyObjectDefaults(qorWorkingDatabase());
    if (model)
      edge.copySettingsFrom(*model);
    if (edge.setLine(from, to) == Kymo::eOk)
      edges.push_back(edge);
  }
  return edges;
}

/// The line through the world points, in the boundary's plane, divides the
/// room of the space (found by a world point inside it; none when the space
/// has no outline); a line that crosses it fewer than twice changes nothing.
void spaceDivideBounded(KyDbObjectId spaceId, KyDbObjectId boundaryId, const KyGePoint3d& from,
                        const KyGePoint3d& to, const std::optional<KyGePoint3d>& inside)
{
  KyDbOpenGuard<QorDbSpaceBoundary> boundary(boundaryId, KyDbOpenMode::eForWrite);
  if (!boundary) {
    qorTraceErrorStatus(boundary.status());
    return;
  }
  KyGeMatrix3d toPlane;
  boundary->getInverseEcs(toPlane);
  const KyGePoint3d a = KyGePoint3d(from).transformBy(toPlane),
                    b = KyGePoint3d(to).transformBy(toPlane);
  const std::vector<std::unique_ptr<QorGeProfile>> areas = boundary->enclosedAreas();
  const QorGeProfile* room = nullptr;
  if (inside) {
    const KyGePoint3d in = KyGePoint3d(*inside).transformBy(toPlane);
    room = spaceRoomAt(areas, {in.x, in.y});
  }
  if (!room) {
    spaceGeometryPrint(kSpaceGeoDivideNoRoomText);
    return;
  }
  const std::vector<QorBoundaryEdge> edges = spaceDividingEdges(
      *boundary, *room, KyGeLine2d(KyGePoint2d(a.x, a.y), KyGePoint2d(b.x, b.y)));
  if (!edges.empty())
    if (const Kymo::ErrorStatus es = boundary->divideSpace(spaceId, edges); es != Kymo::eOk)
      qorTraceErrorStatus(es);
}

/// A point inside the outline: its first ring's centroid where that lies
/// inside, else the middle of a piece inside of the level line through the
/// centroid (a concave outline may have its centroid in a notch or a hole).
std::optional<KyGePoint2d> spaceInteriorPoint(const QorGeProfile& outline)
{
  if (outline.numRings() == 0 || outline.ringAt(0)->numSegments() == 0)
    return std::nullopt;
  const KyGePoint2d centroid = outline.ringAt(0)->centroid();
  if (outline.classifyPoint(centroid) == QorGeProfile::kInside)
    return centroid;
  const KyGeLine2d level(centroid, centroid + KyGeVector2d::kXAxis);
  std::vector<KyGePoint2d> points;
  const std::vector<double> params = spaceCrossings(outline, level, points);
  for (std::size_t i = 1; i < params.size(); ++i)
    if (const KyGePoint2d middle = level.evalPoint(0.5 * (params[i - 1] + params[i]));
        outline.classifyPoint(middle) == QorGeProfile::kInside)
      return middle;
  return std::nullopt;
}

/// A point inside the space's outline in world coordinates; none without one.
std::optional<KyGePoint3d> spaceInsidePoint(const QorDbSpace& space)
{
  const std::optional<KyGePoint2d> inside =
      space.profile() ? spaceInteriorPoint(*space.profile()) : std::nullopt;
  if (!inside)
    return std::nullopt;
  KyGeMatrix3d ecs;
  space.getEcs(ecs);
  return KyGePoint3d(inside->x, inside->y, 0.0).transformBy(ecs);
}

/// Adds the objects to each space's interference objects, or removes them,
/// and says per space how many it took.
void spaceChangeInterference(bool adding)
{
  KyDbObjectIdArray spaces;
  if (!qorSelectSpaces(spaces) || spaces.empty())
    return;
  QorUiPrEntitySet select(
      qorEdifexText(adding ? kSpaceGeoInterferenceAddText : kSpaceGeoInterferenceRemoveText)
          .c_str());
  select.addClass(KyDbPolyline::desc(), 0);
  select.addClass(QorDbEntity::desc(), 0);
  if (select.acquire() != kQorPromptValue)
    return;
  for (KyDbObjectId spaceId : spaces) {
    KyDbOpenGuard<QorDbSpace> space(spaceId, KyDbOpenMode::eForWrite);
    if (!space) {
      qorTraceErrorStatus(space.status());
      continue;
    }
    int changed = 0;
    for (KyDbObjectId object : select.objectIds()) {
      if (adding && (object == spaceId || qorIsObjectOfClass(object, QorDbSpace::desc()) ||
                     qorIsObjectOfClass(object, QorDbSpaceBoundary::desc())))
        continue;
      const Kymo::ErrorStatus es =
          adding ? space->addInterference(object) : space->removeInterference(object);
      changed += es == Kymo::eOk ? 1 : 0;
    }
    qorPrintMessage(qorEdifexAppName(),
                    adding ? kSpaceGeoInterferenceAddedText : kSpaceGeoInterferenceRemovedText,
                    changed, spaceId.handle().text().c_str());
  }
}

} // namespace

void qorConvertPolylineToSpace(QorToolBase* tool)
{
  if (qorRefuseNewerDrawing())
    return;
  QorUiPrEntity pick(qorEdifexText(kSpaceGeoSelectPolylineText).c_str(), nullptr);
  pick.addClass(KyDbPolyline::desc(), 0);
  pick.setRejectLockedLayers(1);
  while (pick.acquire() == kQorPromptValue) {
    KyDbOpenGuard<KyDbPolyline> polyline(pick.objectId(), KyDbOpenMode::eForRead);
    if (!polyline) {
      qorTraceErrorStatus(polyline.status());
      continue;
    }
    std::unique_ptr<QorGeRing> ring = spaceRingOf(*polyline);
    if (!ring)
      continue;
    int erase = 0;
    if (qorAskYesNo(qorEdifexText(kSpaceGeoEraseSourceText).c_str(), erase, 0) != kQorPromptValue)
      return;
    KyGeMatrix3d ecs;
    polyline->getEcs(ecs);
    auto profile = std::make_unique<QorGeProfile>();
    const KyGePoint2d reference = ring->startPoint();
    profile->addRing(std::move(ring));
    const KyGeVector3d displacement =
        spaceRebase(*profile, reference, ecs) + polyline->normal() * polyline->elevation();
    polyline.close();
    std::unique_ptr<QorDbSpace> space = qorNewSpaceIn(qorWorkingDatabase(), ecs);
    spaceMoveBy(*space, displacement);
    spaceApplyTool(tool, *space);
    if (space->setProfile(*profile) != Kymo::eOk) {
      spaceGeometryPrint(kSpaceGeoOutlineCrossesText);
      continue;
    }
    if (spaceAppendNew(std::move(space)) && erase)
      spaceEraseSource(pick.objectId());
    return;
  }
}

void qorConvertPolygonToSpace(QorToolBase* tool)
{
  if (qorRefuseNewerDrawing())
    return;
  QorUiPrEntity pick(qorEdifexText(kSpaceGeoSelectPolygonText).c_str(), nullptr);
  pick.addClass(QorDbPolygon::desc(), 0);
  pick.setRejectLockedLayers(1);
  if (pick.acquire() != kQorPromptValue)
    return;
  int erase = 0;
  if (qorAskYesNo(qorEdifexText(kSpaceGeoEraseSourceText).c_str(), erase, 0) != kQorPromptValue)
    return;
  KyDbOpenGuard<QorDbPolygon> polygon(pick.objectId(), KyDbOpenMode::eForRead);
  if (!polygon) {
    qorTraceErrorStatus(polygon.status());
    return;
  }
  if (!polygon->profile())
    return;
  QorGeProfile outline;
  outline.copyFrom(polygon->profile());
  KyGeMatrix3d ecs;
  polygon->getEcs(ecs);
  std::unique_ptr<QorDbSpace> space = qorNewSpaceIn(polygon->database(), ecs);
  polygon.close();
  spaceApplyTool(tool, *space);
  if (space->setProfile(outline) != Kymo::eOk) {
    spaceGeometryPrint(kSpaceGeoOutlineCrossesText);
    return;
  }
  if (spaceAppendNew(std::move(space)) && erase)
    spaceEraseSource(pick.objectId());
}

namespace {

/// The conversion with the space tool that the current drawing recorded.
void spaceConvertWithDocumentTool(void (*convert)(QorToolBase*))
{
  QorPanelsDocReactor* map = qorToolDocuments();
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  CComPtr<IUnknown> recorded;
  if (!map || !document || FAILED(map->getPendingTool(document, &recorded)) || !recorded)
    return;
  if (auto* tool = dynamic_cast<QorToolSpace*>(qorToolOf(recorded)))
    convert(tool);
}

} // namespace

void qorSpaceToolToLineworkCommand()
{
  spaceConvertWithDocumentTool(&qorConvertPolylineToSpace);
}

void qorSpaceToolToQorPolygonCommand()
{
  spaceConvertWithDocumentTool(&qorConvertPolygonToSpace);
}

void qorSpaceConvertCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  QorKeywordArray keywords(qorEdifexAppName().c_str());
  keywords.add(5341u, "Polyline", 4753u, 1, 1);
  keywords.add(5342u, "Qorpolygon", 4754u, 1, 1);
  keywords.setDefault(0);
  std::string list, defaultGlobal, defaultShown, keywordString;
  keywords.bracketList(list, defaultGlobal, defaultShown, true);
  keywords.keywordString(keywordString);
  const std::string prompt = qorEdifexText(kSpaceGeoConvertPromptText) + " " + list;
  QorUiPrKeyWordDef ask(prompt.c_str(), keywordString.c_str(), defaultGlobal.c_str(),
                        defaultShown.c_str());
  if (ask.acquire() != kQorPromptValue)
    return;
  int index = -1;
  if (!keywords.findGlobal(ask.keyword() ? ask.keyword() : defaultGlobal.c_str(), index))
    return;
  if (index == 0)
    qorConvertPolylineToSpace(nullptr);
  else
    qorConvertPolygonToSpace(nullptr);
}

void qorSpaceJoinCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  KyDbObjectId firstId, secondId;
  if (!qorSelectSpace(firstId) ||
      !spacePickSecond(kSpaceGeoSecondJoinText, kSpaceGeoJoinSameText, firstId, secondId))
    return;
  KyDbOpenGuard<QorDbSpace> first(firstId, KyDbOpenMode::eForWrite);
  if (!first) {
    qorTraceErrorStatus(first.status());
    return;
  }
  KyDbOpenGuard<QorDbSpace> second(secondId, KyDbOpenMode::eForWrite);
  if (!second) {
    qorTraceErrorStatus(second.status());
    return;
  }
  const KyDbObjectId b1 = first->shapeOwnerId(), b2 = second->shapeOwnerId();
  if (b1.isNull() && b2.isNull()) {
    spaceJoinFree(*first, *second);
    return;
  }
  first.close();
  second.close();
  // A bounded second space is its boundary's to erase: erased here, it would
  // stay listed there. That boundary takes the free first one in instead.
  if (b1.isNull())
    spaceJoinInBoundaryOrNothing(b2, firstId, secondId, firstId, kSpaceGeoJoinTakeFirstFailedText);
  else
    spaceJoinInBoundaryOrNothing(b1, firstId, secondId, b2 != b1 ? secondId : KyDbObjectId(),
                                 kSpaceGeoJoinTakeInFailedText);
}

void qorSpaceDivideCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  KyDbObjectId spaceId;
  if (!qorSelectSpace(spaceId))
    return;
  QorUiPrPoint firstPick(qorEdifexText(kSpaceGeoDivideFirstText).c_str(), nullptr);
  if (firstPick.acquire() != kQorPromptValue)
    return;
  QorUiPrPoint secondPick(qorEdifexText(kSpaceGeoDivideSecondText).c_str(), nullptr,
                          firstPick.point());
  if (secondPick.acquire() != kQorPromptValue)
    return;
  const KyGePoint3d from = qorUcsToWorldPoint(firstPick.point());
  const KyGePoint3d to = qorUcsToWorldPoint(secondPick.point());
  KyDbOpenGuard<QorDbSpace> space(spaceId, KyDbOpenMode::eForWrite);
  if (!space) {
    qorTraceErrorStatus(space.status());
    return;
  }
  KyGeMatrix3d toSpace;
  space->getInverseEcs(toSpace);
  const KyGePoint3d a = KyGePoint3d(from).transformBy(toSpace);
  const KyGePoint3d b = KyGePoint3d(to).transformBy(toSpace);
  if (KyGePoint2d(a.x, a.y).isEqualTo(KyGePoint2d(b.x, b.y))) {
    spaceGeometryPrint(kSpaceGeoDivideEqualText);
    return;
  }
  const KyDbObjectId boundary = space->shapeOwnerId();
  if (boundary.isNull()) {
    spaceDivideFree(*space, KyGeLine2d(KyGePoint2d(a.x, a.y), KyGePoint2d(b.x, b.y)));
    return;
  }
  const std::optional<KyGePoint3d> inside = spaceInsidePoint(*space);
  space.close();
  spaceDivideBounded(spaceId, boundary, from, to, inside);
}

void qorSpaceSwapCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  KyDbObjectId firstId, secondId;
  if (!qorSelectSpace(firstId) ||
      !spacePickSecond(kSpaceGeoSecondSwapText, kSpaceGeoSwapSameText, firstId, secondId))
    return;
  KyDbObjectId b1, b2;
  Kymo::ErrorStatus es = Kymo::eOk;
  spaceAskBoundaryOf(firstId, b1, es);
  if (es == Kymo::eOk)
    spaceAskBoundaryOf(secondId, b2, es);
  if (es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    return;
  }
  if (b1 != b2) {
    spaceGeometryPrint(kSpaceGeoSwapBoundariesDifferText);
    return;
  }
  if (b1.isNull()) {
    spaceGeometryPrint(kSpaceGeoSwapNoBoundaryText);
    return;
  }
  KyDbOpenGuard<QorDbSpaceBoundary> boundary(b1, KyDbOpenMode::eForWrite);
  if (!boundary) {
    qorTraceErrorStatus(boundary.status());
    return;
  }
  if (const Kymo::ErrorStatus swapped = boundary->swapSpaces(firstId, secondId);
      swapped != Kymo::eOk)
    qorTraceErrorStatus(swapped);
}

void qorSpaceInterferenceCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  QorKeywordArray keywords(qorEdifexAppName().c_str());
  keywords.add(5302u, "Add", 4715u, 1, 1);
  keywords.add(5317u, "Remove", 4730u, 1, 1);
  std::string list, keywordString;
  keywords.bracketList(list);
  keywords.keywordString(keywordString);
  const std::string prompt = qorEdifexText(kSpaceGeoInterferencePromptText) + " " + list;
  for (;;) {
    QorUiPrKeyWord ask(prompt.c_str(), keywordString.c_str());
    ask.setAllowNone(1);
    int index = -1;
    if (ask.acquire() != kQorPromptValue || !ask.keyword() ||
        !keywords.findGlobal(ask.keyword(), index))
      return;
    spaceChangeInterference(index == 0);
  }
}

std::unique_ptr<QorDbSpace> qorNewSpaceIn(KyDbDatabase* db, const KyGeMatrix3d& ecs)
{
  auto space = std::make_unique<QorDbSpace>();
  space->setObjectDefaults(db);
  space->setDatabaseDefaults(db);
  space->setEcs(ecs);
  // A space with no style is one AUDIT reports; the drawing's standard one
  // is what a space placed by the jig starts with too.
  if (QorDictSpaceStyle styles(db); styles.isValid() && space->styleId().isNull())
    space->setStyleId(styles.getStandardRecordId());
  qorApplyDefaultLayerKey(space.get());
  return space;
}
