// bench/edifex/walls/QorWallChainBench.cpp - "-QorWallAdd" drawing a zigzag chain
// of 1k to 100k segments, 50 off its picked points so that every wall is
// joined to the one before: a commit touches the new and the previous wall
// only, so the time per segment stays flat (10k segments in under 1 s).
#include <benchmark/benchmark.h>

#include <deque>
#include <string>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbTransactionManager.h"
#include "KyEdCommandStack.h"
#include "KyEdTestInput.h"

#include "../../QorBenchModules.h"

namespace {

/// The answers of a chain of `segments` legs of 1000 up and across in turn.
std::deque<std::string> zigzag(std::int64_t segments)
{
  std::deque<std::string> answers = {"OFfset", "50", "0,0"};
  for (std::int64_t i = 1; i <= segments; ++i)
    answers.push_back(std::to_string((i + 1) / 2 * 1000) + "," + std::to_string(i / 2 * 1000));
  answers.push_back("");
  return answers;
}

void BM_WallChainSegments(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  const KyEdCommand* command = kyedRegCmds()->lookupGlobalCmd("-QorWallAdd");
  if (!command) {
    state.SkipWithError("no -QorWallAdd");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    KyApDocument* document = kyDocManagerPtr()->newDocument();
    KyEdTestInput answers(zigzag(state.range(0)));
    state.ResumeTiming();
    document->database()->undoController()->beginGroup();
    command->function();
    document->database()->undoController()->endGroup();
    state.PauseTiming();
    kyDocManagerPtr()->closeAll();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
  state.counters["per segment"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_WallChainSegments)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
