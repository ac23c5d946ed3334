// bench/edifex/railings/QorRailingJigBench.cpp - "-QorRailingAdd" dragging a
// railing of 1k to 100k posts through 1,000 samples, each laying the one
// preview railing out again (O(p) in its posts), and "-QorRailingConvert" of
// 1k to 100k polylines, each converted on its own, so the time per polyline
// stays flat (10k well under 2 s).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbPolyline.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyEdCommandStack.h"
#include "KyEdTestInput.h"
#include "KyRxHost.h"

#include "../../QorBenchModules.h"

namespace {

constexpr int kSamples = 1000;
/// The creation default of a metric drawing: a post at most this far from the next.
constexpr double kPostSpacing = 1500.0;

/// The command answered line by line, as a script answers it.
bool runRailingCommand(const char* name, const std::vector<std::string>& lines)
{
  const KyEdCommand* command = kyedRegCmds()->lookupGlobalCmd(name);
  if (!command)
    return false;
  KyEdTestLines input(lines);
  // Unread, the command line would cost each sample the text of its picture.
  const KyutSink shown = kyutSetOutputSink(nullptr);
  command->function();
  kyutSetOutputSink(shown);
  return true;
}

void BM_RailingAddSamples(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  // The end swings about a point a railing of the posts asked for away.
  const double length = double(state.range(0)) * kPostSpacing;
  std::string drag = "drag";
  for (int i = 0; i < kSamples; ++i)
    drag += " " + std::to_string(length) + "," + std::to_string(i);
  for (auto _ : state) {
    state.PauseTiming();
    kyDocManagerPtr()->newDocument();
    state.ResumeTiming();
    if (!runRailingCommand("-QorRailingAdd",
                           {"Attach", "None", "0,0", drag, std::to_string(length) + ",0", "", ""}))
      state.SkipWithError("no -QorRailingAdd");
    state.PauseTiming();
    kyDocManagerPtr()->closeAll();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RailingAddSamples)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oN);

/// Polylines of three vertices, 100 to a row.
void drawPolylines(KyDbDatabase* db, std::int64_t count)
{
  KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
  for (std::int64_t i = 0; i < count; ++i) {
    const double x = double(i % 100) * 5000, y = double(i / 100) * 5000;
    auto polyline = std::make_unique<KyDbPolyline>();
    polyline->setDatabaseDefaults(db);
    polyline->addVertexAt(0, {x, y});
    polyline->addVertexAt(1, {x + 3000, y});
    polyline->addVertexAt(2, {x + 3000, y + 2000});
    KyDbObjectId id;
    space->appendKyDbEntity(id, std::move(polyline));
  }
}

void BM_RailingConvertPolylines(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    KyApDocument* document = kyDocManagerPtr()->newDocument();
    drawPolylines(document->database(), state.range(0));
    state.ResumeTiming();
    document->database()->undoController()->beginGroup();
    if (!runRailingCommand("-QorRailingConvert", {"all", "", "No"}))
      state.SkipWithError("no -QorRailingConvert");
    document->database()->undoController()->endGroup();
    state.PauseTiming();
    kyDocManagerPtr()->closeAll();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
  state.counters["per polyline"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RailingConvertPolylines)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
