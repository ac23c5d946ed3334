// bench/edifex/walls/QorWallOffsetBench.cpp - walls moved sideways as
// QorWallOffsetMove moves them once the distance is given: a zigzag chain of
// 1k to 100k walls of a one-band style, its end connections noted, every
// wall moved 300 along its own Y, and the connections joined again (the aim:
// 100k under 2 s); and 100 samples of the offset monitor over the grid of
// k x k bays, each finding the wall under the aperture and its face (the
// aim: under 1 ms a sample at every size).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorEdifexStyles.h"
#include "QorWallEndConnections.h"
#include "QorWallOffset.h"

#include "../../QorBenchModules.h"

namespace {

constexpr int kOffsetSamples = 100;

/// A style of one band 200 wide round the baseline in the drawing.
KyDbObjectId offsetBandStyle(KyDbDatabase* drawing)
{
  QorDictWallStyle styles(drawing);
  if (!styles.isValid())
    return {};
  std::unique_ptr<KyDbObject> record = styles.createRecord();
  auto band = std::make_unique<QorWallStyleComp>();
  band->setId(1);
  band->setName("Core");
  band->setWidth(QorInstanceBasedValue::fixed(200));
  band->setEdgeOffset(QorInstanceBasedValue::fixed(-100));
  QorDbWallStyle::cast(record.get())->addComponent(std::move(band));
  KyDbObjectId id;
  styles.setAt("Core", std::move(record), &id);
  return id;
}

/// Walls in a new drawing's model space, of the one-band style.
class OffsetWalls {
public:
  OffsetWalls()
      : mDocument(kyDocManagerPtr()->newDocument()), mStyle(offsetBandStyle(mDocument->database()))
  {
  }
  KyDbObjectId add(const KyGePoint3d& start, const KyGePoint3d& end)
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDocument->database()->modelSpaceId(),
                                              KyDbOpenMode::eForWrite);
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(mDocument->database());
    wall->setLine(start, end, KyGeVector3d::kZAxis);
    wall->setWidth(200.0);
    wall->setJustification(QorDbWall::kCentre);
    wall->setStyleId(mStyle);
    KyDbObjectId id;
    space->appendKyDbEntity(id, std::move(wall));
    return id;
  }

private:
  KyApDocument* mDocument;
  KyDbObjectId mStyle;
};

/// Whether every wall meets the next.
bool chained(const KyDbObjectIdArray& ids)
{
  for (std::size_t i = 1; i < ids.size(); ++i) {
    KyDbOpenGuard<QorDbWall> before(ids[i - 1], KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbWall> after(ids[i], KyDbOpenMode::eForRead);
    if (!before->endPoint().isEqualTo(after->startPoint()))
      return false;
  }
  return true;
}

void BM_WallOffsetMoveChain(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    OffsetWalls drawing;
    KyDbObjectIdArray ids;
    KyGePoint3d at = KyGePoint3d::kOrigin;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
      const KyGePoint3d next =
          at + (i % 2 == 0 ? KyGeVector3d(1000, 0, 0) : KyGeVector3d(0, 1000, 0));
      ids.push_back(drawing.add(at, next));
      at = next;
    }
    state.ResumeTiming();
    const QorWallEndConnections connections(ids);
    for (KyDbObjectId id : ids)
      if (KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite); wall)
        qorOffsetWall(*wall, 300.0, true, false);
    connections.rejoin();
    state.PauseTiming();
    if (!chained(ids))
      state.SkipWithError("a joint was lost");
    kyDocManagerPtr()->closeAll();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WallOffsetMoveChain)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oN);

/// The bays on a side for about n walls: 2k(k+1) >= n.
int offsetBaysFor(std::int64_t walls)
{
  return static_cast<int>(std::ceil((-1.0 + std::sqrt(1.0 + 2.0 * double(walls))) / 2.0));
}

void BM_WallOffsetMonitorSamples(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  OffsetWalls drawing;
  const int k = offsetBaysFor(state.range(0));
  for (int i = 0; i <= k; ++i)
    for (int j = 0; j < k; ++j) {
      drawing.add({j * 3000.0, i * 3000.0, 0}, {(j + 1) * 3000.0, i * 3000.0, 0});
      drawing.add({i * 3000.0, j * 3000.0, 0}, {i * 3000.0, (j + 1) * 3000.0, 0});
    }
  // The cursor along a middle row of the grid, on the walls' upper faces,
  // the view zoomed to a few bays there as a user zooms to pick.
  const double row = (k / 2) * 3000.0;
  {
    KyDbDatabase* db = kyDocManagerPtr()->curDocument()->database();
    KyDbOpenGuard<KyDbViewportTable> viewports(db->viewportTableId(), KyDbOpenMode::eForRead);
    KyDbObjectId active;
    viewports->getAt("*Active", active);
    KyDbOpenGuard<KyDbViewportTableRecord> view(active, KyDbOpenMode::eForWrite);
    view->setCenterPoint({1500.0, row});
    view->setHeight(12000.0);
  }
  // One sample first, as the drawing is shown before anyone points: the
  // host builds its index of what lies where then.
  {
    QorWallOffsetMonitor warm({});
    std::string tooltip;
    bool append = false;
    KyEdInputPoint input;
    input.rawPoint = {1500.0, row + 90.0, 0.0};
    warm.monitorInputPoint(append, tooltip, input);
  }
  for (auto _ : state) {
    QorWallOffsetMonitor monitor({});
    std::string tooltip;
    bool append = false;
    int found = 0;
    for (int s = 0; s < kOffsetSamples; ++s) {
      KyEdInputPoint input;
      input.rawPoint = {1500.0 + (s % k) * 3000.0 + s, row + 90.0, 0.0};
      monitor.monitorInputPoint(append, tooltip, input);
      found += monitor.wallId.isNull() ? 0 : 1;
    }
    if (found != kOffsetSamples)
      state.SkipWithError("a sample found no wall");
  }
  state.SetItemsProcessed(state.iterations() * kOffsetSamples);
  kyDocManagerPtr()->closeAll();
}
BENCHMARK(BM_WallOffsetMonitorSamples)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
