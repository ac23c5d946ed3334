// QorWallGripBench.cpp - grips of one inner wall of the grid of k x k bays of
// 3000 with walls 200 wide (2k(k+1) walls, joined), 1k to 100k walls: the
// grips the grip manager builds for it, and its end grip, a width grip and
// its base-height grip each dragged 100 samples, each sample written to the
// wall and its junctions cleaned again. The aim: under 5 ms a sample at
// every size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "QorDbWall.h"
#include "QorGripManager.h"
#include "QorWallEndGrips.h"
#include "QorWallFaceGrips.h"
#include "QorWallPlanCache.h"

#include "../../QorBenchModules.h"

namespace {

constexpr int kSamples = 100;

/// The bays on a side for about n walls: 2k(k+1) >= n.
int baysFor(std::int64_t walls)
{
  return static_cast<int>(std::ceil((-1.0 + std::sqrt(1.0 + 2.0 * double(walls))) / 2.0));
}

/// The grid's walls in a new drawing; the id of a wall of its middle row.
KyDbObjectId drawBays(int k, std::int64_t& count)
{
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  KyDbOpenGuard<KyDbBlockTableRecord> space(document->database()->modelSpaceId(),
                                            KyDbOpenMode::eForWrite);
  const std::size_t inner = std::size_t((k / 2) * 2 * k + k);
  KyDbObjectId chosen;
  count = 0;
  const auto add = [&](double x0, double y0, double x1, double y1) {
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(document->database());
    wall->setLine({x0, y0, 0}, {x1, y1, 0}, KyGeVector3d::kZAxis);
    wall->setWidth(200.0);
    wall->setJustification(QorDbWall::kCentre);
    KyDbObjectId id;
    space->appendKyDbEntity(id, std::move(wall));
    if (std::size_t(count++) == inner)
      chosen = id;
  };
  for (int i = 0; i <= k; ++i)
    for (int j = 0; j < k; ++j) {
      add(j * 3000.0, i * 3000.0, (j + 1) * 3000.0, i * 3000.0);
      add(i * 3000.0, j * 3000.0, i * 3000.0, (j + 1) * 3000.0);
    }
  return chosen;
}

/// The grips the manager hands out for the wall.
QorGripPointArray2 gripsOf(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbEntity> wall(id, KyDbOpenMode::eForRead);
  QorGripPointArray2 grips;
  qorGripManager()->collectGrips(wall.get(), grips, 1.0, 5, KyGeVector3d::kZAxis, 0, true);
  return grips;
}

/// The wall of the middle row of the bays for the state's size, cleaned
/// once as the drawing is when it is first shown; null when the plug-in
/// didn't load.
KyDbObjectId innerWall(benchmark::State& state, std::int64_t& walls)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return {};
  }
  const KyDbObjectId id = drawBays(baysFor(state.range(0)), walls);
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  benchmark::DoNotOptimize(qorWallPlanCells(*wall).size());
  return id;
}

/// Each iteration drags the grip `gripFor` gives (null: skipped) by the
/// offset of each sample, the wall cleaned again after each.
template <class GripFor, class OffsetOf>
void dragSamples(benchmark::State& state, GripFor gripFor, OffsetOf offsetOf)
{
  std::int64_t walls = 0;
  const KyDbObjectId id = innerWall(state, walls);
  for (auto _ : state) {
    if (id.isNull())
      break;
    const QorRefPtr<QorGrip> grip = gripFor(id);
    if (!grip) {
      state.SkipWithError("the wall has no such grip");
      break;
    }
    for (int sample = 1; sample <= kSamples; ++sample) {
      KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
      if (grip->applyGripMove(wall.get(), offsetOf(sample)) != Kymo::eOk) {
        state.SkipWithError("a drag was refused");
        break;
      }
      benchmark::DoNotOptimize(qorWallPlanCells(*wall).size());
    }
  }
  state.counters["walls"] = double(walls);
  state.counters["per sample"] = benchmark::Counter(
      kSamples, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  kyDocManagerPtr()->closeAll();
}

void BM_WallGripDragInnerWallEnd(benchmark::State& state)
{
  dragSamples(
      state,
      [](KyDbObjectId id) -> QorRefPtr<QorGrip> {
        const QorGripPointArray2 grips = gripsOf(id);
        return grips.size() > 1 && QorGripWallStartandEnd::cast(grips[1].get()) ? grips[1]
                                                                                : nullptr;
      },
      [](int sample) { return KyGeVector3d(0.0, 3.0 * sample, 0.0); });
}
BENCHMARK(BM_WallGripDragInnerWallEnd)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// The left face of the centred wall dragged out, the wall widening about its baseline.
void BM_WallGripDragInnerWallWidth(benchmark::State& state)
{
  dragSamples(
      state,
      [](KyDbObjectId id) -> QorRefPtr<QorGrip> {
        KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
        auto grip =
            std::make_shared<QorGripWallWidth>(nullptr, wall.get(), 0, QorDbWall::kCentre,
                                               KyGeVector3d::kYAxis, false, 100.0, -100.0, false);
        grip->setXAxis(KyGeVector3d::kYAxis);
        return grip;
      },
      // Each sample widens the wall by 1 from where the last left it.
      [](int) { return KyGeVector3d(0.0, 0.5, 0.0); });
}
BENCHMARK(BM_WallGripDragInnerWallWidth)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// The top of the wall raised.
void BM_WallGripDragInnerWallHeight(benchmark::State& state)
{
  dragSamples(
      state,
      [](KyDbObjectId id) -> QorRefPtr<QorGrip> {
        KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
        return std::make_shared<QorGripWallBaseHeight>(nullptr, wall.get());
      },
      // Each sample raises it by 2 from where the last left it.
      [](int) { return KyGeVector3d(0.0, 0.0, 2.0); });
}
BENCHMARK(BM_WallGripDragInnerWallHeight)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
