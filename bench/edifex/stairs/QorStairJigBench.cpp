// bench/edifex/stairs/QorStairJigBench.cpp - "-QorStairAdd" dragged through
// 1,000 samples before its last point: a straight stair of 1k to 100k risers
// (the drawing's limits relaxed) and a multi-landing stair of 100 vertices.
// Each sample reshapes the working stair, so a sample costs time linear in
// the risers (under 1 ms at 1k risers).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbTransactionManager.h"
#include "KyEdCommandStack.h"
#include "KyEdTestInput.h"
#include "KyRxHost.h"

#include "../../QorBenchModules.h"

namespace {

constexpr int kSamples = 1000;

/// "drag" and the samples, on one line.
std::string dragLine(double x0, double y0, double dx, double dy)
{
  std::string line = "drag";
  for (int i = 1; i <= kSamples; ++i)
    line += " " + std::to_string(x0 + dx * i) + "," + std::to_string(y0 + dy * i);
  return line;
}

/// Runs the command over the lines in a new drawing whose limits are relaxed.
void runStairAdd(benchmark::State& state, const std::vector<std::string>& lines)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  const KyEdCommand* command = kyedRegCmds()->lookupGlobalCmd("-QorStairAdd");
  const KyEdCommand* limits = kyedRegCmds()->lookupGlobalCmd("QorStairCalculatorLimits");
  if (!command || !limits) {
    state.SkipWithError("no -QorStairAdd");
    return;
  }
  // Nobody reads the command line here: what a sample costs is reshaping
  // and drawing the stair, not printing its picture.
  const KyutSink shown = kyutSetOutputSink(nullptr);
  for (auto _ : state) {
    state.PauseTiming();
    KyApDocument* document = kyDocManagerPtr()->newDocument();
    {
      KyEdTestLines relaxed({"Relaxed"});
      limits->function();
    }
    KyEdTestLines answers(lines);
    state.ResumeTiming();
    document->database()->undoController()->beginGroup();
    command->function();
    document->database()->undoController()->endGroup();
    state.PauseTiming();
    kyDocManagerPtr()->closeAll();
    state.ResumeTiming();
  }
  kyutSetOutputSink(shown);
  state.counters["per sample"] = benchmark::Counter(
      kSamples, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_StraightStairSamples(benchmark::State& state)
{
  // Risers of 180, the standard style's highest.
  const std::string height = std::to_string(state.range(0) * 180);
  runStairAdd(state,
              {"SHape", "sTraight", "Height", height, "0,0", dragLine(0, 0, 10, 7), "0,100", ""});
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StraightStairSamples)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oN);

void BM_MultiLandingStairOf100VertexSamples(benchmark::State& state)
{
  // Quarter-turn corners of a zigzag, too short for the risers until the
  // 100th vertex, whose point is dragged to.
  std::vector<std::string> lines = {"SHape", "Multi-landing", "Next", "QTurn", "Height", "100000"};
  for (int i = 0; i < 99; ++i)
    lines.push_back(std::to_string((i + 1) / 2 * 300) + "," + std::to_string(i / 2 * 300));
  lines.push_back(dragLine(15000, 15000, 1, 1));
  lines.push_back("");
  runStairAdd(state, lines);
}
BENCHMARK(BM_MultiLandingStairOf100VertexSamples)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
