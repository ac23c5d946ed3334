// bench/edifex/slabs/QorSlabCreateBench.cpp - "QorSlabAdd" given the points
// of an elliptic outline of 1k to 100k vertices, then Enter (the second
// argument 0: the points alone) or Close (1): each point is checked against
// the outline's plane and adds its temporary edge line, and Close builds the
// slab of them. The time per vertex should stay flat (10k vertices well
// under 1 s).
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

/// The vertices of an ellipse 120 by 80 m: no three in a row on one line.
std::deque<std::string> slabOutline(std::int64_t vertices, bool close)
{
  std::deque<std::string> answers;
  for (std::int64_t i = 0; i < vertices; ++i) {
    const double angle = 2.0 * std::numbers::pi * double(i) / double(vertices);
    answers.push_back(std::to_string(60000.0 * std::cos(angle)) + "," +
                      std::to_string(40000.0 * std::sin(angle)));
  }
  // Enter on the open outline ends the command: the points alone.
  if (close)
    answers.push_back("Close");
  answers.push_back("");
  return answers;
}

void BM_SlabCreateVertices(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  const KyEdCommand* command = kyedRegCmds()->lookupGlobalCmd("QorSlabAdd");
  if (!command) {
    state.SkipWithError("no QorSlabAdd");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    KyApDocument* document = kyDocManagerPtr()->newDocument();
    KyEdTestInput answers(slabOutline(state.range(0), state.range(1) != 0));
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
BENCHMARK(BM_SlabCreateVertices)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
