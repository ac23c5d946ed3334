// QorWallCleanupBench.cpp - cleanups on the grid of k x k bays of 3000 with
// walls 200 wide, one per bay side (2k(k+1) walls): every wall cleaned from
// scratch and its plan drawn, and one inner wall moved with only its
// junctions cleaned again and the walls whose bands that dropped drawn again.
// The walls are values here; the drawing's reactors add nothing but the copy.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "../QorEdifexBenchLibrary.h"
#include "QorEdifexCoreApp.h"
#include "QorStreamKymo.h"
#include "QorWallPlan.h"

namespace {

std::vector<QorWallPlanWall> bayWalls(int k)
{
  qorSetUpEdifexBenchLibrary("QorWallCleanupBench");
  std::vector<QorWallPlanWall> walls;
  std::uint64_t handle = 1;
  const auto add = [&](double x0, double y0, double x1, double y1) {
    const QorWallBaseline base({x0, y0, 0}, {x1, y1, 0}, KyGeVector3d::kZAxis);
    walls.emplace_back(KyDbObjectId(1, KyDbHandle(handle++)), base,
                       std::vector<QorWallBand>{{-1, 0, -100.0, 100.0, {0, 0}}});
  };
  for (int i = 0; i <= k; ++i)
    for (int j = 0; j < k; ++j) {
      add(j * 3000.0, i * 3000.0, (j + 1) * 3000.0, i * 3000.0);
      add(i * 3000.0, j * 3000.0, i * 3000.0, (j + 1) * 3000.0);
    }
  return walls;
}

/// The shown edges of the walls' cleaned bands, drawn as the plan draws them.
std::size_t drawPlan(QorWallCleanup& cleanup, const std::vector<KyDbObjectId>& ids)
{
  QorBenchRecordingStream stream;
  for (KyDbObjectId id : ids)
    for (const QorWallPlanCell& cell : cleanup.cells(id))
      for (const auto& edge : cell.edges)
        stream.curve2d(edge.get());
  return stream.recorded.size();
}

std::vector<KyDbObjectId> idsOf(const std::vector<QorWallPlanWall>& walls)
{
  std::vector<KyDbObjectId> ids;
  for (const QorWallPlanWall& wall : walls)
    ids.push_back(wall.id);
  return ids;
}

void BM_WallCleanupFirstRecompute(benchmark::State& state)
{
  const std::vector<QorWallPlanWall> walls = bayWalls(static_cast<int>(state.range(0)));
  const std::vector<KyDbObjectId> ids = idsOf(walls);
  for (auto _ : state) {
    auto cleanup = std::make_unique<QorWallCleanup>();
    for (const QorWallPlanWall& wall : walls)
      cleanup->setWall(wall);
    benchmark::DoNotOptimize(drawPlan(*cleanup, ids));
    // Letting go of the drawing's walls is no part of their first cleaning.
    state.PauseTiming();
    cleanup.reset();
    state.ResumeTiming();
  }
  state.counters["walls"] = double(walls.size());
  state.SetComplexityN(static_cast<std::int64_t>(walls.size()));
}

void BM_WallCleanupMoveOneInnerWall(benchmark::State& state)
{
  const int k = static_cast<int>(state.range(0));
  std::vector<QorWallPlanWall> walls = bayWalls(k);
  QorWallCleanup cleanup;
  for (const QorWallPlanWall& wall : walls)
    cleanup.setWall(wall);
  drawPlan(cleanup, idsOf(walls));
  cleanup.takeStaleWalls();
  // A wall of the middle row, moved back and forth along its line by 10.
  QorWallPlanWall moved = walls[std::size_t((k / 2) * 2 * k + k)];
  const KyGePoint3d start = moved.base.start(), end = moved.base.end();
  double shift = 10.0;
  for (auto _ : state) {
    moved.base = QorWallBaseline(start + KyGeVector3d(shift, 0, 0), end + KyGeVector3d(shift, 0, 0),
                                 KyGeVector3d::kZAxis);
    shift = -shift;
    cleanup.setWall(moved);
    std::vector<KyDbObjectId> redrawn = cleanup.takeStaleWalls();
    redrawn.push_back(moved.id);
    benchmark::DoNotOptimize(drawPlan(cleanup, redrawn));
  }
  state.counters["walls"] = double(walls.size());
  state.SetComplexityN(static_cast<std::int64_t>(walls.size()));
}

BENCHMARK(BM_WallCleanupFirstRecompute)
    ->Arg(2)
    ->Arg(5)
    ->Arg(11)
    ->Arg(22)
    ->Arg(70)
    ->Arg(224)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WallCleanupMoveOneInnerWall)
    ->Arg(2)
    ->Arg(5)
    ->Arg(11)
    ->Arg(22)
    ->Arg(70)
    ->Arg(224)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
