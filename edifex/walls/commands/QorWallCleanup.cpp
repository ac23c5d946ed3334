// QorWallCleanup.cpp - L and T cleanups, merge records, cleanup-radius
// overrides and the wall graph toggle.
#include "QorWallCleanup.h"

#include <array>
#include <functional>
#include <string>

#include "EdifexApp.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyRxHost.h"
#include "QorCoordSystems.h"
#include "QorCoreServices.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepSet.h"
#include "QorDbDispRepWallPlan.h"
#include "QorDbWall.h"
#include "QorDispRepMgr.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorWallPicks.h"

namespace {

constexpr unsigned kCleanupWallsText = 6196;
constexpr unsigned kBoundaryText = 6338;
constexpr unsigned kBoundarySelectedText = 6340;
constexpr unsigned kCoincidentEndsText = 5884;
constexpr unsigned kPickWallText = 3520;
constexpr unsigned kMergeWallsText = 6199;
constexpr unsigned kUnmergeWallsText = 6200;
constexpr unsigned kMergePromptText = 6190;
constexpr unsigned kMergedText = 6191;
constexpr unsigned kUnmergedText = 6192;
constexpr unsigned kAllUnmergedText = 6775;
constexpr unsigned kRadiusPointText = 6335;
constexpr unsigned kRadiusText = 3518;
constexpr unsigned kNoConfigurationText = 4270;
constexpr double kDefaultCleanupRadius = 6.0;

/// The walls picked; empty when the selection was not given.
std::vector<KyDbObjectId> selectWalls(unsigned text)
{
  QorUiPrEntitySet select(qorEdifexText(text).c_str());
  select.addClass(QorDbWall::desc(), 0);
  if (select.acquire() != kQorPromptValue)
    return {};
  return select.objectIds();
}

struct CleanupEnds {
  KyGePoint3d start, end;
};
std::optional<CleanupEnds> cleanupEndsOf(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  if (!wall)
    return std::nullopt;
  return CleanupEnds{wall->startPoint(), wall->endPoint()};
}

void printCount(unsigned text, int count)
{
  kyutPrintf(qorEdifexText(text).c_str(), count);
}

/// A wall picked and shown highlighted while the walls to work with it are
/// selected; nothing when either is not given.
struct WallAndWalls {
  KyDbObjectId wall;
  std::vector<KyDbObjectId> walls;
};
std::optional<WallAndWalls> pickWallAndWalls(unsigned wallsText)
{
  const auto wall = qorPickWall(kPickWallText);
  if (!wall)
    return std::nullopt;
  qorHighlightWall(*wall);
  std::vector<KyDbObjectId> walls = selectWalls(wallsText);
  qorUnhighlightWall(*wall);
  if (walls.empty())
    return std::nullopt;
  return WallAndWalls{*wall, std::move(walls)};
}

/// A wall picked and walls selected; `change` is given the wall, open for
/// write, and each selected wall in turn, and the number it answered true
/// for is printed with text `countText`.
void changeByWalls(unsigned wallsText, unsigned countText,
                   const std::function<bool(QorDbWall&, KyDbObjectId)>& change)
{
  const auto picked = pickWallAndWalls(wallsText);
  if (!picked)
    return;
  KyDbOpenGuard<QorDbWall> wall(picked->wall, KyDbOpenMode::eForWrite);
  if (!wall)
    return;
  int count = 0;
  for (KyDbObjectId id : picked->walls)
    if (change(*wall, id))
      ++count;
  wall.close();
  printCount(countText, count);
}

/// The merge records naming the walls leave the picked wall.
void mergeRemove()
{
  if (qorRefuseNewerDrawing())
    return;
  changeByWalls(kUnmergeWallsText, kUnmergedText, [](QorDbWall& wall, KyDbObjectId id) {
    bool removed = false;
    for (int i = wall.mergeRecords().count() - 1; i >= 0; --i)
      if (wall.mergeRecords().at(i)->wallId == id && wall.removeMergeRecord(i) == Kymo::eOk)
        removed = true;
    // The wall no longer merged cleans up on its own again.
    if (removed)
      if (KyDbOpenGuard<QorDbWall> unmerged(id, KyDbOpenMode::eForWrite); unmerged)
        unmerged->assertWriteEnabled();
    return removed;
  });
}

} // namespace

void qorWallCleanupLCommand()
{
  KyDbObjectId firstId, secondId;
  if (!qorPickTwoWalls(firstId, secondId))
    return;
  const auto one = cleanupEndsOf(firstId), two = cleanupEndsOf(secondId);
  if (!one || !two)
    return;
  // The nearest pair of ends makes the corner.
  const std::array<std::pair<KyGePoint3d, KyGePoint3d>, 4> pairs = {{{one->start, two->start},
                                                                     {one->start, two->end},
                                                                     {one->end, two->end},
                                                                     {one->end, two->start}}};
  std::array<double, 4> distances;
  for (std::size_t i = 0; i < pairs.size(); ++i)
    distances[i] = pairs[i].first.distanceTo(pairs[i].second);
  std::size_t chosen = 3;
  for (std::size_t i = 0; i < 3 && chosen == 3; ++i) {
    bool smallest = true;
    for (std::size_t j = 0; j < 4; ++j)
      smallest = smallest && (j == i || distances[i] < distances[j]);
    if (smallest)
      chosen = i;
  }
  if (chosen == 3 && one->start.isEqualTo(two->end)) {
    qorEdifexPrint(kCoincidentEndsText);
    return;
  }
  const auto& [near1, near2] = pairs[chosen];
  const KyGePoint3d middle = near1 + (near2 - near1) / 2.0;
  const KyGePoint3d far1 = near1 == one->start ? one->end : one->start;
  const KyGePoint3d far2 = near2 == two->start ? two->end : two->start;
  qorExtendWallToWall(firstId, far1, secondId, middle);
  qorExtendWallToWall(secondId, far2, firstId, middle);
}

void qorWallCleanupTCommand()
{
  const std::vector<KyDbObjectId> walls = selectWalls(kCleanupWallsText);
  if (walls.empty())
    return;
  const auto boundary = qorPickWall(kBoundaryText);
  if (!boundary)
    return;
  if (std::ranges::find(walls, *boundary) != walls.end()) {
    qorEdifexPrint(kBoundarySelectedText);
    return;
  }
  for (KyDbObjectId id : walls) {
    const auto ends = cleanupEndsOf(id);
    KyDbOpenGuard<QorDbWall> edge(*boundary, KyDbOpenMode::eForRead);
    if (!edge || !ends)
      return;
    KyGePoint3d onStart, onEnd;
    edge->getClosestPointTo(ends->start, onStart, false);
    edge->getClosestPointTo(ends->end, onEnd, false);
    edge.close();
    const bool startNear = onStart.distanceTo(ends->start) <= onEnd.distanceTo(ends->end);
    qorExtendWallToWall(id, startNear ? ends->end : ends->start, *boundary,
                        startNear ? onStart : onEnd);
  }
}

void qorWallMergeCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  constexpr QorWallKeywordRow rows[] = {
      {5302, "Add", 4715, 1}, {5317, "Remove", 4730, 1}, {5318, "RemoveAll", 4731, 1}};
  static void (*const handlers[])() = {&qorWallMergeAddCommand, &mergeRemove,
                                       &qorWallMergeRemoveAllCommand};
  qorRunWallKeywords(kMergePromptText, rows, handlers);
}

void qorWallMergeAddCommand()
{
  changeByWalls(kMergeWallsText, kMergedText, [](QorDbWall& wall, KyDbObjectId id) {
    return id != wall.objectId() && wall.addMergeRecord({id, 0}) == Kymo::eOk;
  });
}

void qorWallMergeRemoveAllCommand()
{
  const std::vector<KyDbObjectId> walls = selectWalls(kCleanupWallsText);
  if (walls.empty())
    return;
  int count = 0;
  std::vector<KyDbObjectId> unmerged;
  for (KyDbObjectId id : walls) {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    if (!wall)
      continue;
    for (int i = wall->mergeRecords().count() - 1; i >= 0; --i) {
      unmerged.push_back(wall->mergeRecords().at(i)->wallId);
      if (wall->removeMergeRecord(i) == Kymo::eOk)
        ++count;
    }
  }
  // The walls let go clean up on their own again.
  for (KyDbObjectId id : unmerged)
    if (KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite); wall)
      wall->recordGraphicsModified(true);
  printCount(kAllUnmergedText, count);
}

void qorWallApplyCleanupRadiusOverrideCommand()
{
  const auto picked = qorPickWall(kPickWallText);
  if (!picked)
    return;
  qorHighlightWall(*picked);
  QorUiPrPoint where(qorEdifexText(kRadiusPointText).c_str(), "");
  if (where.acquire() != kQorPromptValue) {
    qorUnhighlightWall(*picked);
    return;
  }
  QorUiPrDistDef radius(qorEdifexText(kRadiusText).c_str(), "", kQorNotNegative,
                        kDefaultCleanupRadius);
  radius.setBasePoint(where.point());
  const int given = radius.acquire();
  qorUnhighlightWall(*picked);
  if (given != kQorPromptValue)
    return;
  const KyGePoint3d point = qorUcsToWorldPoint(where.point());
  KyDbOpenGuard<QorDbWall> wall(*picked, KyDbOpenMode::eForWrite);
  if (!wall)
    return;
  QorWallComponentOverride record;
  record.kind = QorWallComponentOverride::kRadius;
  // A tie goes to the end.
  record.end = point.distanceTo(wall->endPoint()) <= point.distanceTo(wall->startPoint())
                   ? kQorWallEnd
                   : kQorWallStart;
  record.radius = radius.value();
  wall->addOverride(record);
}

void qorWallGraphDisplayToggleCommand()
{
  KyDbDatabase* drawing = hostApplicationServices()->workingDatabase();
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = services && drawing ? services->dispRepMgr(drawing) : nullptr;
  if (!manager)
    return;
  KyDbObjectId configId, setId, graphId;
  manager->currentConfigurationId(configId);
  KyDbOpenGuard<QorDbDispRepConfig> config(configId, KyDbOpenMode::eForRead);
  if (!config) {
    qorEdifexPrint(kNoConfigurationText);
    return;
  }
  KyGeVector3d direction;
  config->getDispRepSetFor(qorGetCurrentViewDirection(), setId, direction);
  config.close();
  KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForWrite);
  if (!set || manager->getDispRepId(QorDbDispRepWallGraph::desc(), graphId) != Kymo::eOk)
    return;
  int index = -1;
  if (set->findDispRep(graphId, index))
    set->removeDispRepAt(index);
  else
    set->addDispRep(graphId);
  set.close();
  // Every wall draws anew with the set as it is now.
  KyDbOpenGuard<KyDbBlockTableRecord> space(drawing->currentSpaceId(), KyDbOpenMode::eForRead);
  if (!space)
    return;
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
    if (KyDbOpenGuard<QorDbWall> wall(it.objectId(), KyDbOpenMode::eForWrite); wall)
      wall->recordGraphicsModified(true);
}
