// bench/edifex/walls/QorWallConvertBench.cpp - "-QorWallConvert" of 1k to 100k
// closed four-sided polylines, four walls each, as one UNDO step, and that
// UNDO: each append is cleaned up against its neighbours only, so the time
// per polyline stays flat (10k polylines, 40k walls, in under 2 s; the UNDO
// in under 1 s).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbPolyline.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyEdCommandStack.h"
#include "KyEdTestInput.h"

#include "../../QorBenchModules.h"

namespace {

bool loadModules()
{
  return qorBenchLoadModule("QorEdifex40");
}

/// Rooms of 4000 by 3000 on a grid, 1000 to a row, apart from each other.
KyApDocument* drawRooms(std::int64_t count)
{
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  KyDbOpenGuard<KyDbBlockTableRecord> space(document->database()->modelSpaceId(),
                                            KyDbOpenMode::eForWrite);
  for (std::int64_t i = 0; i < count; ++i) {
    const double x = double(i % 1000) * 6000, y = double(i / 1000) * 5000;
    auto room = std::make_unique<KyDbPolyline>();
    room->addVertexAt(0, KyGePoint2d(x, y));
    room->addVertexAt(1, KyGePoint2d(x + 4000, y));
    room->addVertexAt(2, KyGePoint2d(x + 4000, y + 3000));
    room->addVertexAt(3, KyGePoint2d(x, y + 3000));
    room->setClosed(true);
    KyDbObjectId id;
    space->appendKyDbEntity(id, std::move(room));
  }
  return document;
}

/// The command as a user answers it, in one undo group as the host runs it.
bool convertAll(KyDbDatabase& db)
{
  const KyEdCommand* command = kyedRegCmds()->lookupGlobalCmd("-QorWallConvert");
  if (!command)
    return false;
  KyEdTestInput answers({"all", "", "No", ""});
  db.undoController()->beginGroup();
  command->function();
  db.undoController()->endGroup();
  return true;
}

void setComplexity(benchmark::State& state)
{
  state.SetComplexityN(state.range(0));
  state.counters["per polyline"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_WallConvertPolylines(benchmark::State& state)
{
  if (!loadModules()) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    KyApDocument* document = drawRooms(state.range(0));
    state.ResumeTiming();
    if (!convertAll(*document->database()))
      state.SkipWithError("no -QorWallConvert");
    state.PauseTiming();
    kyDocManagerPtr()->closeAll();
    state.ResumeTiming();
  }
  setComplexity(state);
}
BENCHMARK(BM_WallConvertPolylines)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oN);

void BM_WallConvertUndo(benchmark::State& state)
{
  if (!loadModules()) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    KyApDocument* document = drawRooms(state.range(0));
    KyDbDatabase& db = *document->database();
    const std::size_t before = db.undoController()->undoSteps();
    convertAll(db);
    state.ResumeTiming();
    if (db.undoController()->undoSteps() != before + 1 || db.undoController()->undo() != Kymo::eOk)
      state.SkipWithError("the conversion was not one undo step");
    state.PauseTiming();
    kyDocManagerPtr()->closeAll();
    state.ResumeTiming();
  }
  setComplexity(state);
}
BENCHMARK(BM_WallConvertUndo)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
