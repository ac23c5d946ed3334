// QorLayoutGridBench.cpp - layout grids of n x n bays laid out from nothing
// (two updates), updated again with a moved bay size, and asked for every
// cell's profile; 3d grids up to 30 x 30 x 100 updated. Target: linear growth
// in the nodes, a 100 x 100 grid updated and every cell profile asked under 0.1 s.
#include <benchmark/benchmark.h>

#include "KyGeMatrix3d.h"
#include "KyRxClass.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorGeGridUV.h"
#include "QorGeProfile.h"

namespace {

// The library's classes and services, once per process as in the host.
void setUpLibrary()
{
  static QorAppOvx app("QorLayoutGridBench", nullptr, nullptr, QOR_CORE_TEXTS);
  static const bool done = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    return QorCoreServices::acquire(&app) == 0;
  }();
  (void)done;
}

void repeatAxis(QorGeGridUV& grid, int axis, std::int64_t bays, double bay)
{
  grid.setLayoutType(axis, 1);
  grid.setBaySize(axis, bay);
  grid.setLength(axis, bay * static_cast<double>(bays));
}

void BM_Grid2dLayOutAndAskEveryCell(benchmark::State& state)
{
  setUpLibrary();
  const std::int64_t bays = state.range(0);
  for (auto _ : state) {
    QorGeGridUVRect grid;
    repeatAxis(grid, QorGeGridUV::kU, bays, 100);
    repeatAxis(grid, QorGeGridUV::kV, bays, 50);
    grid.update();
    grid.update();
    std::vector<std::uint32_t> cells;
    grid.getCellIds(cells);
    for (const std::uint32_t id : cells) {
      QorGeProfile profile;
      KyGeMatrix3d ecs;
      grid.getCellProfile(id, profile, ecs);
      benchmark::DoNotOptimize(profile.numRings());
    }
  }
  state.SetComplexityN((bays + 1) * (bays + 1));
  state.counters["nodes"] = static_cast<double>((bays + 1) * (bays + 1));
}
BENCHMARK(BM_Grid2dLayOutAndAskEveryCell)
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_Grid2dUpdateKeepingIds(benchmark::State& state)
{
  setUpLibrary();
  const std::int64_t bays = state.range(0);
  QorGeGridUVRect grid;
  repeatAxis(grid, QorGeGridUV::kU, bays, 100);
  repeatAxis(grid, QorGeGridUV::kV, bays, 50);
  grid.update();
  grid.update();
  double bay = 100;
  for (auto _ : state) {
    bay = bay == 100 ? 90 : 100;
    grid.setBaySize(QorGeGridUV::kU, bay);
    grid.update();
  }
  state.SetComplexityN((bays + 1) * (bays + 1));
}
BENCHMARK(BM_Grid2dUpdateKeepingIds)
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_Grid3dLayOut(benchmark::State& state)
{
  setUpLibrary();
  const std::int64_t bays = state.range(0), levels = state.range(1);
  for (auto _ : state) {
    QorGeGridUVWRect grid;
    repeatAxis(grid, QorGeGridUV::kU, bays, 100);
    repeatAxis(grid, QorGeGridUV::kV, bays, 100);
    repeatAxis(grid, QorGeGridUV::kW, levels, 30);
    grid.update();
    grid.update();
    benchmark::DoNotOptimize(grid.volumeCount());
    state.counters["nodes"] = grid.nodeCount();
  }
  state.SetComplexityN((bays + 1) * (bays + 1) * (levels + 1));
}
BENCHMARK(BM_Grid3dLayOut)
    ->Args({10, 10})
    ->Args({30, 30})
    ->Args({30, 100})
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
