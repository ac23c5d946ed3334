// bench/edifex/openings/QorOpeningRepositionBench.cpp - "QorRepositionAlong"
// moving 1k to 100k selected windows 500 along their walls in one command,
// a hundred windows to a wall. The reference line is chosen by one scan of
// the selection and each window is moved on its own, so the time per window
// stays flat (aim: 100k windows under 2 s).
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbTransactionManager.h"
#include "KyEdCommandStack.h"
#include "KyEdTestInput.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorDbWall.h"
#include "QorSpaces.h"

#include "../../QorBenchModules.h"

namespace {

constexpr int kWindowsPerWall = 100;

/// The windows, 1000 apart in walls 100000 long one above the other.
void appendWindows(std::int64_t count)
{
  KyDbObjectId wallId;
  for (std::int64_t i = 0; i < count; ++i) {
    if (i % kWindowsPerWall == 0) {
      auto wall = std::make_unique<QorDbWall>();
      const double y = double(i / kWindowsPerWall) * 3000.0;
      wall->setLine({0, y, 0}, {100000, y, 0}, KyGeVector3d::kZAxis);
      qorAppendToCurrentSpace(std::move(wall), wallId);
    }
    KyDbObjectId id;
    qorAppendToCurrentSpace(std::make_unique<QorDbWindow>(), id);
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    anchor->setCurve(wallId);
    anchor->xAnchor().setOffset(1000.0 * double(i % kWindowsPerWall));
    KyDbOpenGuard<QorDbWindow>(id, KyDbOpenMode::eForWrite)->setAnchor(std::move(anchor));
  }
}

void BM_RepositionWindowsAlong(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  const KyEdCommand* command = kyedRegCmds()->lookupGlobalCmd("QorRepositionAlong");
  if (!command) {
    state.SkipWithError("no QorRepositionAlong");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    KyApDocument* document = kyDocManagerPtr()->newDocument();
    appendWindows(state.range(0));
    // Every window selected; the first one's start line, 500 on, nothing back.
    KyEdTestInput answers({"ALL", "", "0,0", "500,0", "dim", "1", "0"});
    state.ResumeTiming();
    document->database()->undoController()->beginGroup();
    command->function();
    document->database()->undoController()->endGroup();
    state.PauseTiming();
    kyDocManagerPtr()->closeAll();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
  state.counters["per window"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_RepositionWindowsAlong)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
