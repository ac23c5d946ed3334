// bench/edifex/QorStairModifyBench.cpp - "-QorStairModify" over 1k to 100k
// selected straight stairs of 17 risers, their width changed in one apply:
// the dialog loads each stair once, settles its controls over the selection
// and writes each once, so the time grows with the stairs (the aim: 10k
// under 2 s, 100k under 20 s).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyEdCommandStack.h"
#include "KyEdTestInput.h"
#include "KyRxHost.h"
#include "QorDbStair.h"

#include "../QorBenchModules.h"

namespace {

constexpr int kModifyBenchRisers = 17;
constexpr double kModifyBenchTread = 280.0;

/// A straight stair of 17 risers along +x from the point, 1000 wide.
std::unique_ptr<QorDbStair> modifyBenchStair(KyDbDatabase* db, double y)
{
  auto stair = std::make_unique<QorDbStair>();
  stair->setDatabaseDefaults(db);
  auto path = std::make_unique<QorStairShapeMultiLanding>();
  QorStairCalculationRules rules;
  const double length = (kModifyBenchRisers - 1) * kModifyBenchTread;
  if (path->setPathPoints({{0, y}, {length, y}}) != Kymo::eOk ||
      stair->setShape(std::move(path)) != Kymo::eOk || rules.setHeight(3000.0) != Kymo::eOk ||
      rules.setRiserCount(kModifyBenchRisers) != Kymo::eOk ||
      rules.recalculate(QorStairLimits(), QorStairCalculationRules::kRiserCountInput) !=
          Kymo::eOk ||
      stair->setCalculationRules(rules) != Kymo::eOk ||
      stair->setWidthChecked(1000.0) != Kymo::eOk || stair->update() != Kymo::eOk)
    return nullptr;
  return stair;
}

/// The stairs in a new drawing, 1500 apart, the last one's id kept; false
/// when one is refused.
bool setUpModifyDrawing(benchmark::State& state, KyDbObjectId& last)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return false;
  }
  KyDbDatabase* db = kyDocManagerPtr()->newDocument()->database();
  KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    std::unique_ptr<QorDbStair> stair = modifyBenchStair(db, 1500.0 * double(i));
    if (!stair || space->appendKyDbEntity(last, std::move(stair)) != Kymo::eOk) {
      state.SkipWithError("a stair was refused");
      return false;
    }
  }
  return true;
}

void BM_StairModifyWidth(benchmark::State& state)
{
  KyDbObjectId last;
  if (!setUpModifyDrawing(state, last))
    return;
  const KyEdCommand* command = kyedRegCmds()->lookupGlobalCmd("-QorStairModify");
  if (!command) {
    state.SkipWithError("no -QorStairModify");
    return;
  }
  const KyutSink shown = kyutSetOutputSink(nullptr);
  bool wide = false;
  for (auto _ : state) {
    wide = !wide;
    KyEdTestInput input({"ALL", "", "Width", wide ? "1200" : "1000", ""});
    command->function();
  }
  // The last stair selected took the last width given.
  if (KyDbOpenGuard<QorDbStair> stair(last, KyDbOpenMode::eForRead);
      !stair || stair->getWidth() != (wide ? 1200.0 : 1000.0))
    state.SkipWithError("the stairs were not changed");
  kyutSetOutputSink(shown);
  kyDocManagerPtr()->closeAll();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StairModifyWidth)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
