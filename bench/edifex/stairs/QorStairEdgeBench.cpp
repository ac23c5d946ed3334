// bench/edifex/stairs/QorStairEdgeBench.cpp - "QorStairOffset" and
// "QorStairProject" on a straight stair of 1k to 100k risers. An offset
// walks the stair's components and a projection its edges, whose points are
// the flights' and not the risers': a straight stair's cost stays flat as its
// risers grow (the aim: 10k risers under 100 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbPolyline.h"
#include "KyDbSymbolTable.h"
#include "KyEdCommandStack.h"
#include "KyEdTestInput.h"
#include "KyRxHost.h"
#include "QorDbStair.h"

#include "../../QorBenchModules.h"

namespace {

constexpr double kStairEdgeTread = 280.0;

/// A straight stair of the risers along +x from the origin, 1000 wide.
std::unique_ptr<QorDbStair> straightStairOf(KyDbDatabase* db, int risers)
{
  auto stair = std::make_unique<QorDbStair>();
  stair->setDatabaseDefaults(db);
  auto path = std::make_unique<QorStairShapeMultiLanding>();
  QorStairCalculationRules rules;
  if (path->setPathPoints({{0, 0}, {risers * kStairEdgeTread, 0}}) != Kymo::eOk ||
      stair->setShape(std::move(path)) != Kymo::eOk ||
      rules.setHeight(risers * 175.0) != Kymo::eOk || rules.setRiserCount(risers) != Kymo::eOk ||
      rules.recalculate(QorStairLimits(), QorStairCalculationRules::kRiserCountInput) !=
          Kymo::eOk ||
      stair->setCalculationRules(rules) != Kymo::eOk ||
      stair->setWidthChecked(1000.0) != Kymo::eOk || stair->update() != Kymo::eOk)
    return nullptr;
  return stair;
}

std::string handleText(KyDbObjectId id)
{
  return "#" + id.handle().text();
}

/// The stair (and, for a projection, a line beside it) in a new drawing;
/// false when the module or the stair is refused.
bool setUpEdgeDrawing(benchmark::State& state, KyDbObjectId& stairId, KyDbObjectId& lineId)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return false;
  }
  KyDbDatabase* db = kyDocManagerPtr()->newDocument()->database();
  KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
  std::unique_ptr<QorDbStair> stair = straightStairOf(db, int(state.range(0)));
  auto line = std::make_unique<KyDbPolyline>();
  line->addVertexAt(0, {-100.0, -800.0});
  line->addVertexAt(1, {state.range(0) * kStairEdgeTread + 100.0, -800.0});
  line->setDatabaseDefaults(db);
  if (!stair || space->appendKyDbEntity(stairId, std::move(stair)) != Kymo::eOk ||
      space->appendKyDbEntity(lineId, std::move(line)) != Kymo::eOk) {
    state.SkipWithError("the stair was refused");
    return false;
  }
  return true;
}

void runStairEdgeCommand(const char* name, const std::vector<std::string>& answers)
{
  if (const KyEdCommand* command = kyedRegCmds()->lookupGlobalCmd(name)) {
    KyEdTestInput input({answers.begin(), answers.end()});
    command->function();
  }
}

void BM_StairOffsetRisers(benchmark::State& state)
{
  KyDbObjectId stair, line;
  if (!setUpEdgeDrawing(state, stair, line))
    return;
  const KyutSink shown = kyutSetOutputSink(nullptr);
  for (auto _ : state) {
    runStairEdgeCommand("QorStairOffset", {handleText(stair), "100"});
    runStairEdgeCommand("QorStairOffset", {handleText(stair), "-100"});
  }
  kyutSetOutputSink(shown);
  kyDocManagerPtr()->closeAll();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StairOffsetRisers)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::o1);

void BM_StairProjectRisers(benchmark::State& state)
{
  KyDbObjectId stair, line;
  if (!setUpEdgeDrawing(state, stair, line))
    return;
  const KyutSink shown = kyutSetOutputSink(nullptr);
  for (auto _ : state)
    runStairEdgeCommand("QorStairProject", {handleText(stair), handleText(line), ""});
  kyutSetOutputSink(shown);
  kyDocManagerPtr()->closeAll();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StairProjectRisers)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::o1);

} // namespace

BENCHMARK_MAIN();
