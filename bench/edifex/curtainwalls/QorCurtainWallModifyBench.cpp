// bench/edifex/curtainwalls/QorCurtainWallModifyBench.cpp - changing selected
// curtain walls at once, as "-QorCurtainWallModify" does: 1k to 100k curtain
// walls of the standard grid loaded into the modify dialog and given a new
// height, each laid out again as it is written. Each wall is opened once and
// laid out once, so the time per wall stays flat (aim: 10k under 2 s).
#include <benchmark/benchmark.h>

#include <memory>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "QorDbAccessUtils.h"
#include "QorDbCurtainWallLayout.h"
#include "QorSpaces.h"
#include "QorUiDlgCurtainWallModify.h"

#include "../../QorBenchModules.h"

namespace {

/// The curtain walls side by side, 4500 long, of the drawing's standard grid.
KyDbObjectIdArray appendCurtainWalls(std::int64_t count)
{
  KyDbObjectIdArray walls;
  for (std::int64_t i = 0; i < count; ++i) {
    auto wall = std::make_unique<QorDbCurtainWallLayout>();
    wall->setDatabaseDefaults(qorWorkingDatabase());
    const double y = double(i) * 1000.0;
    wall->setBaseline({0, y, 0}, {4500, y, 0}, KyGeVector3d::kZAxis);
    KyDbObjectId id;
    qorAppendToCurrentSpace(std::move(wall), id);
    if (KyDbOpenGuard<QorDbCurtainWallLayout> added(id, KyDbOpenMode::eForWrite); added)
      added->update();
    walls.push_back(id);
  }
  return walls;
}

void BM_ApplyCurtainWallHeight(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  kyDocManagerPtr()->newDocument();
  const KyDbObjectIdArray walls = appendCurtainWalls(state.range(0));
  double height = 3000.0;
  for (auto _ : state) {
    QorUiDlgCurtainWallModify dialog(walls);
    dialog.loadFromObjects();
    height = height == 3000.0 ? 3200.0 : 3000.0;
    dialog.heightBox().setValue(height, true);
    dialog.applyToObjects();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ApplyCurtainWallHeight)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
