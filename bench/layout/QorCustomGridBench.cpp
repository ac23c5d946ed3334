// bench/layout/QorCustomGridBench.cpp - custom grids of 100 to 10k segments
// rebuilt into nodes and cells: a mesh of k x k squares, every side drawn
// as a segment of its own, so crossings and nodes grow with the segments.
#include <benchmark/benchmark.h>

#include <memory>

#include "KyGeLineSeg2d.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorClassNumbers.h"
#include "QorCoreApp.h"
#include "QorGeCustomGrid.h"

namespace {

void registerClasses()
{
  static const bool done = [] {
    qorAddClassNumberTableRef();
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    qorRegisterCoreClassNumbers();
    return true;
  }();
  (void)done;
}

void addLine(QorGeCustomGrid& grid, double x0, double y0, double x1, double y1)
{
  grid.addSegment(std::make_unique<QorGeCustomGridSegment>(
      std::make_unique<KyGeLineSeg2d>(KyGePoint2d(x0, y0), KyGePoint2d(x1, y1))));
}

/// 2k(k + 1) segments bounding k x k cells of 100 x 100.
std::unique_ptr<QorGeCustomGrid> mesh(int k)
{
  auto grid = std::make_unique<QorGeCustomGrid>();
  for (int i = 0; i <= k; ++i)
    for (int j = 0; j < k; ++j) {
      addLine(*grid, 100.0 * j, 100.0 * i, 100.0 * (j + 1), 100.0 * i);
      addLine(*grid, 100.0 * i, 100.0 * j, 100.0 * i, 100.0 * (j + 1));
    }
  return grid;
}

void BM_CustomGridRebuild(benchmark::State& state)
{
  registerClasses();
  const auto grid = mesh(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    grid->setNeedsRebuild(true);
    grid->rebuild();
    benchmark::DoNotOptimize(grid->cellCount());
    grid->releaseDerivedData();
  }
  state.counters["segments"] = grid->segmentCount();
  state.SetComplexityN(grid->segmentCount());
}

} // namespace

// k = 7, 22, 70: 112, 1012 and 9940 segments.
BENCHMARK(BM_CustomGridRebuild)
    ->Arg(7)
    ->Arg(22)
    ->Arg(70)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK_MAIN();
