// QorSpaceBoundaryGenerate.cpp - boundaries merged, spaces taken in and made,
// and walls made from a boundary's edges.
#include "QorSpaceBoundaryGenerate.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "EdifexApp.h"
#include "KyDbDatabase.h"
#include "KyDbIdMapping.h"
#include "KyGeCircArc3d.h"
#include "KyGeContext.h"
#include "KyGeCurve2d.h"
#include "KyGeLineSeg3d.h"
#include "KyGeMatrix3d.h"
#include "QorCoreServices.h"
#include "QorDbAccessUtils.h"
#include "QorDbAnchorOpeningBaseToSpaceBoundary.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbSpace.h"
#include "QorDbSpaceBoundary.h"
#include "QorDbWall.h"
#include "QorEdUtils.h"
#include "QorGeCurveSampling.h"
#include "QorGeProfile.h"
#include "QorLayers.h"
#include "QorObjRelGraph.h"
#include "QorSpaceGeometryCommands.h"
#include "QorSpaces.h"
#include "QorTextUtils.h"
#include "QorUiPrEntity.h"
#include "QorWallAdd.h"
#include "QorWallJoin.h"
#include "QorWallRecords.h"

namespace {

enum SpaceBoundaryGenerateText : unsigned {
  kGenerateMergeItself = 5847,
  kGenerateMergeKept = 5848,
  kGenerateMergeGone = 5849,
  kGenerateTakeSpacesBoundary = 5850,
  kGenerateTakeSpacesNote = 5851,
  kGenerateSelectSpaces = 6154,
  kGenerateSpacesAdded = 6132,
  kGenerateSpacesThere = 6133,
  kGenerateSpacesFailed = 6134,
  kGenerateSpacesMade = 6135,
  kGeneratePickBoundary = 6150,
  kGenerateCopyQuestion = 4319,
};

KyDbObjectId generatePickBoundary(unsigned prompt, bool lockedLayersAccepted)
{
  QorUiPrEntitySetSingle pick(qorEdifexText(prompt).c_str());
  pick.addClass(QorDbSpaceBoundary::desc(), 0);
  pick.setOptionC(!lockedLayersAccepted);
  if (pick.acquire() != kQorPromptValue)
    return {};
  return pick.objectId();
}

/// An object anchored to one of the boundary's edges.
struct GenerateAnchored {
  KyDbObjectId object;
  int edgeId;
};

/// The objects that the relation graph knows to refer to the boundary and
/// whose anchor stands on one of its edges, in the graph's order.
std::vector<GenerateAnchored> generateAnchoredTo(const QorDbSpaceBoundary& boundary)
{
  std::vector<GenerateAnchored> anchored;
  const QorCoreServices* services = QorCoreServices::existingInstance();
  const QorObjRelGraph* graph = services ? services->relationGraph(boundary.database()) : nullptr;
  if (!graph)
    return anchored;
  KyDbObjectIdArray related;
  std::vector<int> kinds;
  graph->getRelatedObjects(&boundary, related, kinds);
  std::sort(related.begin(), related.end());
  related.erase(std::unique(related.begin(), related.end()), related.end());
  for (KyDbObjectId id : related) {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    if (!geo)
      continue;
    const KyDbOpenGuard<QorDbAnchorEntToSpaceBoundary> anchor(geo->anchorId(),
                                                              KyDbOpenMode::eForRead);
    if (anchor && anchor->firstReferenceId() == boundary.objectId())
      anchored.push_back({id, anchor->edgeId()});
  }
  return anchored;
}

/// The object's anchor follows no boundary for a while: the boundary it
/// followed is erased by the merge, and would take the object with it.
void generateDetach(KyDbObjectId objectId)
{
  KyDbOpenGuard<QorDbGeo> geo(objectId, KyDbOpenMode::eForWrite);
  if (!geo) {
    qorTraceErrorStatus(geo.status());
    return;
  }
  KyDbOpenGuard<QorDbAnchorEntToSpaceBoundary> anchor(geo->anchorId(), KyDbOpenMode::eForWrite);
  if (anchor)
    anchor->setReference(KyDbObjectId(), 5);
  geo->setReferencesChanged();
}

/// The object's anchor is set to stand on the edge of the boundary; the
/// object is placed again by it.
void generateReanchor(KyDbObjectId objectId, KyDbObjectId boundaryId, int edgeId)
{
  KyDbOpenGuard<QorDbGeo> geo(objectId, KyDbOpenMode::eForWrite);
  if (!geo) {
    qorTraceErrorStatus(geo.status());
    return;
  }
  {
    KyDbOpenGuard<QorDbAnchorEntToSpaceBoundary> anchor(geo->anchorId(), KyDbOpenMode::eForWrite);
    if (!anchor)
      return;
    if (const Kymo::ErrorStatus es = anchor->setBoundary(boundaryId); es != Kymo::eOk)
      qorTraceErrorStatus(es);
    anchor->setEdgeId(edgeId);
  }
  geo->setReferencesChanged();
  geo->setUpdateNeeded(true);
  geo->updateEcs(true);
}

/// The edges of `gone` into `kept`, `gone` erased; false, both left, when the
/// kept boundary can't be opened or refuses. The merged edges follow the
/// kept ones in order; an id the kept boundary had already is given anew,
/// so each is read after the merge.
bool generateMergeInto(KyDbObjectId kept, KyDbObjectId gone, const std::vector<int>& goneEdgeIds,
                       std::map<int, int>& newEdgeIds)
{
  KyDbOpenGuard<QorDbSpaceBoundary> target(kept, KyDbOpenMode::eForWrite);
  if (!target) {
    qorTraceErrorStatus(target.status());
    return false;
  }
  const int before = target->edgeCount();
  if (const Kymo::ErrorStatus es = target->mergeBoundary(gone); es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    return false;
  }
  for (std::size_t k = 0; k < goneEdgeIds.size(); ++k)
    if (const QorBoundaryEdge* edge = target->edgeAt(before + static_cast<int>(k)))
      newEdgeIds[goneEdgeIds[k]] = edge->id();
  target->updateEdges();
  return true;
}

void generateMerge()
{
  const KyDbObjectId kept = generatePickBoundary(kGenerateMergeKept, false);
  if (kept.isNull())
    return;
  const KyDbObjectId gone = generatePickBoundary(kGenerateMergeGone, false);
  if (gone.isNull())
    return;
  if (kept == gone) {
    qorPrintMessage(qorEdifexAppName(), kGenerateMergeItself);
    return;
  }
  std::vector<GenerateAnchored> anchored;
  std::vector<int> goneEdgeIds;
  {
    const KyDbOpenGuard<QorDbSpaceBoundary> merged(gone, KyDbOpenMode::eForRead);
    if (!merged) {
      qorTraceErrorStatus(merged.status());
      return;
    }
    anchored = generateAnchoredTo(*merged.get());
    for (const QorBoundaryEdge& edge : merged->data().edges)
      goneEdgeIds.push_back(edge.id());
  }
  for (const GenerateAnchored& each : anchored)
    generateDetach(each.object);
  std::map<int, int> newEdgeIds;
  if (!generateMergeInto(kept, gone, goneEdgeIds, newEdgeIds)) {
    // Nothing merged: each object stands on its own boundary again.
    for (const GenerateAnchored& each : anchored)
      generateReanchor(each.object, gone, each.edgeId);
    return;
  }
  for (const GenerateAnchored& each : anchored)
    if (const auto found = newEdgeIds.find(each.edgeId); found != newEdgeIds.end())
      generateReanchor(each.object, kept, found->second);
}

void generateTakeSpaces()
{
  const KyDbObjectId id = generatePickBoundary(kGenerateTakeSpacesBoundary, false);
  if (id.isNull())
    return;
  qorPrintMessage(qorEdifexAppName(), kGenerateTakeSpacesNote);
  QorUiPrEntitySet select(qorEdifexText(kGenerateSelectSpaces).c_str());
  select.addClass(QorDbSpace::desc(), 0);
  select.setOptionC(true);
  if (select.acquire() != kQorPromptValue)
    return;
  KyDbOpenGuard<QorDbSpaceBoundary> boundary(id, KyDbOpenMode::eForWrite);
  if (!boundary) {
    qorTraceErrorStatus(boundary.status());
    return;
  }
  int added = 0, there = 0, failed = 0;
  for (KyDbObjectId spaceId : select.objectIds()) {
    KyDbObjectId owner;
    {
      const KyDbOpenGuard<QorDbSpace> space(spaceId, KyDbOpenMode::eForRead);
      if (!space) {
        qorTraceErrorStatus(space.status());
        ++failed;
        continue;
      }
      owner = space->shapeOwnerId();
    }
    if (owner == id)
      ++there;
    else if (boundary->addSpace(spaceId) == Kymo::eOk)
      ++added;
    else
      ++failed;
  }
  boundary->updateEdges();
  boundary.close();
  qorPrintMessage(qorEdifexAppName(), kGenerateSpacesAdded, added);
  if (there > 0)
    qorPrintMessage(qorEdifexAppName(), kGenerateSpacesThere, there);
  if (failed > 0)
    qorPrintMessage(qorEdifexAppName(), kGenerateSpacesFailed, failed);
}

void generateSpaces()
{
  const KyDbObjectId id = generatePickBoundary(kGeneratePickBoundary, true);
  if (id.isNull())
    return;
  KyGeMatrix3d ecs;
  std::vector<std::unique_ptr<QorGeProfile>> areas;
  {
    const KyDbOpenGuard<QorDbSpaceBoundary> boundary(id, KyDbOpenMode::eForRead);
    if (!boundary) {
      qorTraceErrorStatus(boundary.status());
      return;
    }
    boundary->getEcs(ecs);
    areas = boundary->enclosedAreas(QorDbSpaceBoundary::kClearOfBands);
  }
  KyDbDatabase* db = qorWorkingDatabase();
  int made = 0;
  // Area 0 is the outline round them all.
  for (std::size_t i = 1; i < areas.size(); ++i) {
    std::unique_ptr<QorDbSpace> space = qorNewSpaceIn(db, ecs);
    KyDbObjectId spaceId;
    if (areas[i] && space->setProfile(*areas[i]) == Kymo::eOk &&
        qorAppendToCurrentSpace(std::move(space), spaceId) == Kymo::eOk)
      ++made;
  }
  qorPrintMessage(qorEdifexAppName(), kGenerateSpacesMade, made);
}

// The walls ------------------------------------------------------------------

/// The justification code of a wall whose baseline is an edge of the
/// justification, left and right seen the boundary's way round.
int wallsJustificationOf(double justification, bool mirrored)
{
  if (justification == 1.0)
    return mirrored ? QorDbWall::kRight : QorDbWall::kLeft;
  if (justification == 0.0)
    return mirrored ? QorDbWall::kLeft : QorDbWall::kRight;
  return QorDbWall::kCentre;
}

/// A roof or floor line that runs the wall's length at the offset from the
/// wall's top (roof) or bottom (floor).
std::unique_ptr<QorWallCutLine> wallsCutLine(int kind, double offset, int reference)
{
  auto line = std::make_unique<QorWallCutLine>(kind);
  line->addVertex({0.0, QorWallCutLineVertex::kFromStart, offset, reference});
  line->addVertex({0.0, QorWallCutLineVertex::kFromEnd, offset, reference});
  return line;
}

/// The wall along one edge; null for an edge that gives none.
std::unique_ptr<QorDbWall> wallsWallOf(const QorBoundaryEdge& edge, const KyGeMatrix3d& ecs,
                                       const KyGeVector3d& normal, bool mirrored, KyDbDatabase* db)
{
  if (edge.boundaryType() == QorBoundaryEdge::kSeparation || edge.width() == 0.0)
    return nullptr;
  const std::unique_ptr<KyGeCurve2d> flat = edge.curve();
  std::unique_ptr<KyGeCurve3d> curve = flat ? qorCurve2dTo3d(*flat) : nullptr;
  if (!curve)
    return nullptr;
  curve->transformBy(ecs);
  // The drawing's standard style and cleanup group, as a wall drawn by hand.
  auto wall = std::make_unique<QorDbWall>();
  qorPrepareWallTemplate(*wall, db);
  Kymo::ErrorStatus es = Kymo::eInvalidInput;
  if (curve->isKindOf(KyGe::kLineSeg3d)) {
    const auto& line = static_cast<const KyGeLineSeg3d&>(*curve);
    es = wall->setLine(line.startPoint(), line.endPoint(), normal);
  } else if (curve->isKindOf(KyGe::kCircArc3d)) {
    const auto& arc = static_cast<const KyGeCircArc3d&>(*curve);
    const KyGePoint3d middle = arc.evalPoint((arc.startAng() + arc.endAng()) / 2.0);
    es = wall->setArc(arc.startPoint(), middle, arc.endPoint(), normal);
  }
  if (es != Kymo::eOk)
    return nullptr;
  wall->setWidth(edge.width());
  wall->setBaseHeight(edge.height());
  qorApplyDefaultLayerKey(wall.get());
  if (edge.firstRuleExtends() && edge.firstRuleDistance() != 0.0)
    wall->setRoofLine(wallsCutLine(QorWallCutLine::kRoof, edge.firstRuleDistance(),
                                   QorWallCutLineVertex::kFromTop));
  if (edge.secondRuleExtends() && edge.secondRuleDistance() != 0.0)
    wall->setFloorLine(wallsCutLine(QorWallCutLine::kFloor, -edge.secondRuleDistance(),
                                    QorWallCutLineVertex::kFromBottom));
  wall->setJustification(wallsJustificationOf(edge.justification(), mirrored));
  return wall;
}

/// Where the object stands, how high over its edge and how an opening is
/// turned on it.
struct WallsPlace {
  KyGePoint3d location;
  double up = 0.0;
  bool flipX = false, flipY = false;
};
bool wallsPlaceOf(KyDbObjectId objectId, WallsPlace& place)
{
  const KyDbOpenGuard<QorDbGeo> geo(objectId, KyDbOpenMode::eForRead);
  if (!geo) {
    qorTraceErrorStatus(geo.status());
    return false;
  }
  place.location = geo->location();
  if (const KyDbOpenGuard<QorDbAnchorEntToSpaceBoundary> anchor(geo->anchorId(),
                                                                KyDbOpenMode::eForRead);
      anchor)
    place.up = anchor->upOffset();
  if (const KyDbOpenGuard<QorDbAnchorOpeningBaseToSpaceBoundary> opening(geo->anchorId(),
                                                                         KyDbOpenMode::eForRead);
      opening) {
    place.flipX = opening->flipX();
    place.flipY = opening->flipY();
  }
  return true;
}

/// The object (or its copy in the wall's block) anchored in the wall where
/// the object stood, at the height it stood over the edge.
void wallsAnchorToWall(KyDbObjectId objectId, KyDbObjectId wallId, bool copy)
{
  WallsPlace place;
  if (!wallsPlaceOf(objectId, place))
    return;
  KyDbObjectId anchoredId = objectId;
  if (copy) {
    KyDbObjectId owner;
    if (const KyDbOpenGuard<KyDbEntity> wall(wallId, KyDbOpenMode::eForRead); wall)
      owner = wall->ownerId();
    KyDbIdMapping mapping;
    if (const Kymo::ErrorStatus es =
            qorWorkingDatabase()->deepCloneObjects({objectId}, owner, mapping);
        es != Kymo::eOk) {
      qorTraceErrorStatus(es);
      return;
    }
    anchoredId = mapping.translated(objectId);
    if (anchoredId.isNull() || !mapping.isClone(anchoredId))
      return;
  }
  KyDbOpenGuard<QorDbGeo> geo(anchoredId, KyDbOpenMode::eForWrite);
  if (!geo) {
    qorTraceErrorStatus(geo.status());
    return;
  }
  qorApplyDefaultLayerKey(geo.get());
  auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
  anchor->zAnchor().setOffset(place.up);
  anchor->zAnchor().setObjectJustification(0);
  anchor->zAnchor().setBaseReference(0);
  // The wall runs the edge's way: the opening keeps its hinge and swing.
  anchor->setFlipX(place.flipX);
  anchor->setFlipY(place.flipY);
  if (const Kymo::ErrorStatus es = anchor->setCurve(wallId); es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    return;
  }
  geo->setAnchor(std::move(anchor));
  geo->setLocation(place.location);
  geo->setUpdateNeeded(true);
  geo->updateEcs(true);
}

/// A key of a wall end, for finding the walls that may join there.
using WallsEndKey = std::tuple<long long, long long, long long>;
WallsEndKey wallsEndKey(const KyGePoint3d& point)
{
  const double cell = std::max(KyGeContext::gTol.equalPoint(), 1e-9) * 10.0;
  return {std::llround(point.x / cell), std::llround(point.y / cell), std::llround(point.z / cell)};
}

/// Each wall in turn takes in the later walls that join it end to end,
/// tried only where one of their ends meets one of its ends: the same joins
/// as trying every later wall, without opening walls that can't join.
void wallsJoin(const KyDbObjectIdArray& walls)
{
  std::map<WallsEndKey, std::vector<std::size_t>> atEnd;
  const auto ends = [&](std::size_t i, KyGePoint3d& start, KyGePoint3d& end) {
    const KyDbOpenGuard<QorDbWall> wall(walls[i], KyDbOpenMode::eForRead);
    if (!wall)
      return false;
    start = wall->startPoint();
    end = wall->endPoint();
    return true;
  };
  const auto index = [&](std::size_t i) {
    if (KyGePoint3d start, end; ends(i, start, end))
      for (const KyGePoint3d& point : {start, end}) {
        std::vector<std::size_t>& list = atEnd[wallsEndKey(point)];
        if (std::find(list.begin(), list.end(), i) == list.end())
          list.push_back(i);
      }
  };
  for (std::size_t i = 0; i < walls.size(); ++i)
    index(i);
  std::vector<bool> joined(walls.size(), false);
  for (std::size_t i = 0; i < walls.size(); ++i) {
    for (bool again = true; again && !joined[i];) {
      again = false;
      KyGePoint3d start, end;
      if (!ends(i, start, end))
        break;
      // Ends within the tolerance may fall either side of a cell's border:
      // the neighbouring cells are looked in too.
      std::vector<std::size_t> candidates;
      for (const KyGePoint3d& point : {start, end}) {
        const auto [x, y, z] = wallsEndKey(point);
        for (long long dx = -1; dx <= 1; ++dx)
          for (long long dy = -1; dy <= 1; ++dy)
            for (long long dz = -1; dz <= 1; ++dz)
              if (const auto found = atEnd.find({x + dx, y + dy, z + dz}); found != atEnd.end())
                for (std::size_t j : found->second)
                  if (j > i && !joined[j])
                    candidates.push_back(j);
      }
      std::sort(candidates.begin(), candidates.end());
      candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
      for (std::size_t j : candidates) {
        QorDbWall* first = nullptr;
        QorDbWall* second = nullptr;
        if (qorOpenWall(first, walls[i], KyDbOpenMode::eForWrite) != Kymo::eOk)
          break;
        const bool opened = qorOpenWall(second, walls[j], KyDbOpenMode::eForWrite) == Kymo::eOk;
        const bool ok = opened && qorWallJoin(first, second) == Kymo::eOk;
        if (second)
          second->close();
        if (first)
          first->close();
        if (ok) {
          joined[j] = true;
          index(i);
          again = true;
          break;
        }
      }
    }
  }
}

void generateWalls()
{
  const KyDbObjectId id = generatePickBoundary(kGeneratePickBoundary, true);
  if (id.isNull())
    return;
  KyDbOpenGuard<QorDbSpaceBoundary> boundary(id, KyDbOpenMode::eForRead);
  if (!boundary) {
    qorTraceErrorStatus(boundary.status());
    return;
  }
  KyGeMatrix3d ecs;
  boundary->getEcs(ecs);
  const KyGeVector3d normal = boundary->normal();
  const bool mirrored = boundary->xAxis().crossProduct(boundary->yAxis()).isEqualTo(-normal);
  std::vector<GenerateAnchored> candidates = generateAnchoredTo(*boundary.get());
  int copy = 1;
  if (!candidates.empty() &&
      qorAskYesNo(qorEdifexText(kGenerateCopyQuestion).c_str(), copy, 1) != kQorPromptValue)
    return;
  KyDbDatabase* db = qorWorkingDatabase();
  KyDbObjectIdArray walls;
  for (int e = 0; e < boundary->edgeCount(); ++e) {
    const QorBoundaryEdge& edge = *std::as_const(*boundary.get()).edgeAt(e);
    std::unique_ptr<QorDbWall> wall = wallsWallOf(edge, ecs, normal, mirrored, db);
    KyDbObjectId wallId;
    if (!wall || qorAppendToCurrentSpace(std::move(wall), wallId) != Kymo::eOk)
      continue;
    walls.push_back(wallId);
    // Last to first, as the candidates were found.
    KyDbObjectIdArray onEdge;
    for (std::size_t k = candidates.size(); k-- > 0;)
      if (candidates[k].edgeId == edge.id()) {
        onEdge.push_back(candidates[k].object);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k));
      }
    for (KyDbObjectId objectId : onEdge)
      wallsAnchorToWall(objectId, wallId, copy != 0);
  }
  boundary.close();
  wallsJoin(walls);
}

} // namespace

void qorSpaceBoundaryMergeCommand()
{
  generateMerge();
}

void qorSpaceBoundaryMergeSpaceCommand()
{
  generateTakeSpaces();
}

void qorSpaceBoundaryGenerateSpacesCommand()
{
  generateSpaces();
}

void qorSpaceBoundaryGenerateWallsCommand()
{
  generateWalls();
}
