// bench/edifex/roofs/QorRoofCreateBench.cpp - "QorRoofAdd" given the corners
// of a convex outline of 1k to 10k corners, then Enter: every corner adds
// its edge, and up to 1k edges the roof is made again for the preview at
// each (1k corners in under 2 s); beyond, only the closed outline is roofed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <deque>
#include <numbers>
#include <string>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbTransactionManager.h"
#include "KyEdCommandStack.h"
#include "KyEdTestInput.h"

#include "../../QorBenchModules.h"

namespace {

/// The corners of a convex outline 120 by 80 m: on an ellipse, unevenly
/// spaced, as no corner of a regular one is (whose skeleton events all meet
/// at its middle and take the exact skeleton's quadratic way).
std::deque<std::string> outline(std::int64_t corners)
{
  std::deque<std::string> answers = {"PHeight", "2700", "PSlope", "30"};
  for (std::int64_t i = 0; i < corners; ++i) {
    const double step = double(i) + 0.3 * std::sin(double(i));
    const double angle = 2.0 * std::numbers::pi * step / double(corners);
    answers.push_back(std::to_string(60000.0 * std::cos(angle)) + "," +
                      std::to_string(40000.0 * std::sin(angle)));
  }
  answers.push_back("");
  return answers;
}

void BM_RoofCreateCorners(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  const KyEdCommand* command = kyedRegCmds()->lookupGlobalCmd("QorRoofAdd");
  if (!command) {
    state.SkipWithError("no QorRoofAdd");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    KyApDocument* document = kyDocManagerPtr()->newDocument();
    KyEdTestInput answers(outline(state.range(0)));
    state.ResumeTiming();
    document->database()->undoController()->beginGroup();
    command->function();
    document->database()->undoController()->endGroup();
    state.PauseTiming();
    kyDocManagerPtr()->closeAll();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RoofCreateCorners)
    ->RangeMultiplier(10)
    ->Range(1000, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
