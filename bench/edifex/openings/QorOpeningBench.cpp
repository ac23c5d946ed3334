// QorOpeningBench.cpp - windows of 1000 x 1200 on a sill of 900 in every
// second wall of the grid of k x k bays of 3000 (walls 200 wide and 2700
// high, 2k(k+1) walls, clean joins), 1k to 100k walls: each window placed
// in its wall by its anchor, the walls' bands cut by their gaps and drawn
// in plan, and the walls' solids made with their windows cut out.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbWall.h"
#include "QorEdifexCoreApp.h"
#include "QorWallBody.h"
#include "QorWallOpenings.h"
#include "QorWallPlan.h"

namespace {

/// The run-time classes of core and the element library, as a host's load makes them.
void registerOpeningBenchClasses()
{
  static const bool done = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    registerModuleClasses(kyModuleHandleOf(reinterpret_cast<const void*>(&qorEdifexCoreAppName)),
                          qorEdifexCoreAppName());
    kyrxBuildClassHierarchy();
    return true;
  }();
  (void)done;
}

/// The grid's walls outside any drawing, cleaned once, and the anchor of
/// the window of every second wall (1000 from its start).
struct QorOpeningBenchGrid {
  std::vector<std::unique_ptr<QorDbWall>> walls;
  std::vector<QorWallPlanWall> plans;
  std::vector<std::unique_ptr<QorDbAnchorOpeningBaseToWall>> anchors;
  QorWallCleanup cleanup;
};

std::unique_ptr<QorOpeningBenchGrid> openingBenchGrid(std::int64_t wallCount)
{
  registerOpeningBenchClasses();
  const int k =
      static_cast<int>(std::ceil((-1.0 + std::sqrt(1.0 + 2.0 * double(wallCount))) / 2.0));
  auto grid = std::make_unique<QorOpeningBenchGrid>();
  std::uint64_t handle = 1;
  const auto add = [&](double x0, double y0, double x1, double y1) {
    auto wall = std::make_unique<QorDbWall>();
    wall->setLine({x0, y0, 0}, {x1, y1, 0}, KyGeVector3d::kZAxis);
    wall->setWidth(200.0);
    wall->setJustification(QorDbWall::kCentre);
    wall->setBaseHeight(2700.0);
    QorWallPlanWall plan = QorWallPlanWall::of(*wall);
    plan.id = KyDbObjectId(1, KyDbHandle(handle++));
    grid->plans.push_back(std::move(plan));
    grid->walls.push_back(std::move(wall));
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    anchor->xAnchor().setOffset(1000.0);
    anchor->zAnchor().setOffset(900.0);
    grid->anchors.push_back(grid->walls.size() % 2 == 0 ? std::move(anchor) : nullptr);
  };
  for (int i = 0; i <= k; ++i)
    for (int j = 0; j < k; ++j) {
      add(j * 3000.0, i * 3000.0, (j + 1) * 3000.0, i * 3000.0);
      add(i * 3000.0, j * 3000.0, i * 3000.0, (j + 1) * 3000.0);
    }
  for (const QorWallPlanWall& plan : grid->plans)
    grid->cleanup.setWall(plan);
  for (const QorWallPlanWall& plan : grid->plans)
    grid->cleanup.cells(plan.id);
  return grid;
}

/// The window's span in wall i, or none.
std::vector<QorWallOpeningSpan> spansOf(const QorOpeningBenchGrid& grid, std::size_t i)
{
  if (!grid.anchors[i])
    return {};
  return {qorOpeningSpan(*grid.anchors[i], grid.walls[i]->length(), 1000.0, 1200.0)};
}

void BM_OpeningsPlacedInTheirWalls(benchmark::State& state)
{
  const auto grid = openingBenchGrid(state.range(0));
  for (auto _ : state) {
    double along = 0.0;
    for (std::size_t i = 0; i < grid->walls.size(); ++i)
      for (const QorWallOpeningSpan& span : spansOf(*grid, i))
        along += span.start;
    benchmark::DoNotOptimize(along);
  }
  state.counters["walls"] = double(grid->walls.size());
  state.SetComplexityN(state.range(0));
}

void BM_OpeningGapsCutAndDrawnInPlan(benchmark::State& state)
{
  const auto grid = openingBenchGrid(state.range(0));
  for (auto _ : state) {
    std::size_t edges = 0;
    for (std::size_t i = 0; i < grid->walls.size(); ++i)
      for (const QorWallPlanCell& cell : qorWallCellsWithGaps(
               *grid->walls[i], grid->cleanup.cells(grid->plans[i].id), spansOf(*grid, i), 1000.0))
        edges += cell.edges.size();
    benchmark::DoNotOptimize(edges);
  }
  state.counters["walls"] = double(grid->walls.size());
  state.SetComplexityN(state.range(0));
}

void BM_OpeningHolesCutInTheModel(benchmark::State& state)
{
  const auto grid = openingBenchGrid(state.range(0));
  for (auto _ : state) {
    double volume = 0.0;
    for (std::size_t i = 0; i < grid->walls.size(); ++i) {
      QorWallInterferenceBodies objects;
      qorWallSpanCutters(*grid->walls[i], spansOf(*grid, i), objects.cut);
      volume += qorMakeWallBodies(*grid->walls[i], nullptr, grid->cleanup.cells(grid->plans[i].id),
                                  objects)
                    ->volume();
    }
    benchmark::DoNotOptimize(volume);
  }
  state.counters["walls"] = double(grid->walls.size());
  state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_OpeningsPlacedInTheirWalls)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_OpeningGapsCutAndDrawnInPlan)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
// Each hole goes through the modeller: the larger grids take minutes.
BENCHMARK(BM_OpeningHolesCutInTheModel)
    ->RangeMultiplier(10)
    ->Range(1000, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_MAIN();
