// bench/edifex/walls/QorWallModifyBench.cpp - changing selected walls at
// once, as "-QorWallModify" does: 1k to 100k walls loaded into the modify
// dialog, and given a new width and written back. Load and apply open each
// wall once, so the time per wall stays flat (aim: 10k loaded under 300 ms,
// 100k applied under 2 s).
#include <benchmark/benchmark.h>

#include <memory>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "QorDbWall.h"
#include "QorSpaces.h"
#include "QorUiDlgWallModify.h"

#include "../../QorBenchModules.h"

namespace {

/// The walls side by side, 5000 long.
KyDbObjectIdArray appendWalls(std::int64_t count)
{
  KyDbObjectIdArray walls;
  for (std::int64_t i = 0; i < count; ++i) {
    auto wall = std::make_unique<QorDbWall>();
    const double y = double(i) * 1000.0;
    wall->setLine({0, y, 0}, {5000, y, 0}, KyGeVector3d::kZAxis);
    KyDbObjectId id;
    qorAppendToCurrentSpace(std::move(wall), id);
    walls.push_back(id);
  }
  return walls;
}

bool wallModifyBenchReady(benchmark::State& state)
{
  if (qorBenchLoadModule("QorEdifex40"))
    return true;
  state.SkipWithError("the building-element plug-in didn't load");
  return false;
}

void BM_LoadWallModify(benchmark::State& state)
{
  if (!wallModifyBenchReady(state))
    return;
  kyDocManagerPtr()->newDocument();
  const KyDbObjectIdArray walls = appendWalls(state.range(0));
  for (auto _ : state) {
    QorUiDlgWallModify dialog(walls);
    dialog.loadFromObjects();
    dialog.initControls();
    dialog.enableControls();
    benchmark::DoNotOptimize(dialog.hasMixedValues());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadWallModify)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_ApplyWallWidth(benchmark::State& state)
{
  if (!wallModifyBenchReady(state))
    return;
  kyDocManagerPtr()->newDocument();
  const KyDbObjectIdArray walls = appendWalls(state.range(0));
  double width = 100.0;
  for (auto _ : state) {
    QorUiDlgWallModify dialog(walls);
    dialog.loadFromObjects();
    width = width == 100.0 ? 150.0 : 100.0;
    dialog.widthBox().setValue(width, true);
    dialog.applyToObjects();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ApplyWallWidth)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
