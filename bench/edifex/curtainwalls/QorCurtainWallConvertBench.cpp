// bench/edifex/curtainwalls/QorCurtainWallConvertBench.cpp -
// "QorCurtainWallConvertWall" of 1k to 100k walls joined end to end in rows,
// each made a curtain wall on its baseline and laid out, the walls erased:
// every wall is converted on its own, so the time per wall stays flat
// (1,012 walls well under 2 s, 100k under 3 minutes).
#include <benchmark/benchmark.h>

#include <memory>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyEdCommandStack.h"
#include "KyEdTestInput.h"
#include "KyWinDriver.h"
#include "QorDbWall.h"

#include "../../QorBenchModules.h"

namespace {

constexpr int kStyleList = 22993;
constexpr int kStyleDialog = 22864;

/// Walls of 3000 joined end to end, 100 to a row, the rows 5000 apart.
KyApDocument* drawWalls(std::int64_t count)
{
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  KyDbDatabase* db = document->database();
  KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
  for (std::int64_t i = 0; i < count; ++i) {
    const double x = double(i % 100) * 3000, y = double(i / 100) * 5000;
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(db);
    wall->setLine(KyGePoint3d(x, y, 0), KyGePoint3d(x + 3000, y, 0), KyGeVector3d::kZAxis);
    KyDbObjectId id;
    space->appendKyDbEntity(id, std::move(wall));
  }
  return document;
}

/// The command as a user answers it: every wall, its baseline, the first
/// style, the walls erased; one undo group as the host runs it.
bool convertAll(KyDbDatabase& db)
{
  const KyEdCommand* command = kyedRegCmds()->lookupGlobalCmd("QorCurtainWallConvertWall");
  if (!command)
    return false;
  KyWinScript().dialog(kStyleDialog).selectIndex(kStyleList, 0).click(IDOK);
  KyEdTestInput answers({"all", "", "", "Yes"});
  db.undoController()->beginGroup();
  command->function();
  db.undoController()->endGroup();
  KyWinDriver::instance().reset();
  return true;
}

void BM_CurtainWallConvertWalls(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    KyApDocument* document = drawWalls(state.range(0));
    state.ResumeTiming();
    if (!convertAll(*document->database()))
      state.SkipWithError("no QorCurtainWallConvertWall");
    state.PauseTiming();
    kyDocManagerPtr()->closeAll();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
  state.counters["per wall"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CurtainWallConvertWalls)
    ->Arg(1000)
    ->Arg(1012)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
