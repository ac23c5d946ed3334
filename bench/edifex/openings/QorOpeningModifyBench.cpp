// bench/edifex/openings/QorOpeningModifyBench.cpp - changing selected windows
// at once, as "-QorWindowModify" does: 1k to 100k windows, a hundred to a
// wall, loaded into the modify dialog, given a new sill and written back.
// Load and apply open each window once, so the time per window stays flat
// (aim: 10k windows under 1 s, 100k under 10 s).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorDbWall.h"
#include "QorSpaces.h"
#include "QorUiDlgOpenFillerModify.h"

#include "../../QorBenchModules.h"

namespace {

constexpr int kWindowsPerWall = 100;

/// The windows on 900 sills, in walls 150000 long one above the other.
KyDbObjectIdArray appendWindows(std::int64_t count)
{
  KyDbObjectIdArray windows;
  KyDbObjectId wallId;
  for (std::int64_t i = 0; i < count; ++i) {
    if (i % kWindowsPerWall == 0) {
      auto wall = std::make_unique<QorDbWall>();
      const double y = double(i / kWindowsPerWall) * 3000.0;
      wall->setLine({0, y, 0}, {150000, y, 0}, KyGeVector3d::kZAxis);
      qorAppendToCurrentSpace(std::move(wall), wallId);
    }
    KyDbObjectId id;
    qorAppendToCurrentSpace(std::make_unique<QorDbWindow>(), id);
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    anchor->setCurve(wallId);
    anchor->xAnchor().setOffset(1500.0 * double(i % kWindowsPerWall));
    anchor->zAnchor().setOffset(900.0);
    KyDbOpenGuard<QorDbWindow>(id, KyDbOpenMode::eForWrite)->setAnchor(std::move(anchor));
    windows.push_back(id);
  }
  return windows;
}

void BM_RaiseWindowSills(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  kyDocManagerPtr()->newDocument();
  const KyDbObjectIdArray windows = appendWindows(state.range(0));
  double sill = 900.0;
  for (auto _ : state) {
    QorUiDlgOpenFillerModify dialog(windows, false);
    dialog.loadFromObjects();
    sill = sill == 900.0 ? 1000.0 : 900.0;
    dialog.verticalBox().setValue(sill, true);
    dialog.applyToObjects();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RaiseWindowSills)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
