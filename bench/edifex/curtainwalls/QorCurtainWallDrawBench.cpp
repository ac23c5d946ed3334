// QorCurtainWallDrawBench.cpp - what drawing a curtain wall costs: Standard
// walls of 1k to 100k cells, ten rows of bays, laid out once and drawn in
// the model and in plan into a stream that records what reaches its
// primitives. Linear in the members and cells: the time per cell stays
// flat; the aim is 100k cells under 2 s each way.
#include <benchmark/benchmark.h>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "QorDbCurtainWallLayout.h"
#include "../QorEdifexBenchLibrary.h"
#include "QorEdifexStyles.h"
#include "QorGridAssemblyCells.h"
#include "QorGridAssemblyDisplay.h"
#include "QorSpaces.h"

namespace {

constexpr int kRows = 10;

/// The time per cell, which stays flat when the work grows linearly.
benchmark::Counter perCell(std::int64_t cells)
{
  return benchmark::Counter(static_cast<double>(cells),
                            benchmark::Counter::kIsIterationInvariantRate |
                                benchmark::Counter::kInvert);
}

/// A laid-out Standard wall of `cells` cells: bays of 1500, rows of 1250.
KyDbObjectId addLaidOutWall(KyDbDatabase& db, std::int64_t cells)
{
  QorDictCurtainWallLayoutStyle walls(&db);
  if (!walls.isValid())
    return {};
  auto wall = std::make_unique<QorDbCurtainWallLayout>();
  const double bays = static_cast<double>(cells / kRows);
  wall->setBaseline({0, 0, 0}, {1500.0 * bays, 0, 0});
  wall->setBaseHeight(1250.0 * kRows);
  wall->setStyleId(walls.getStandardRecordId());
  KyDbObjectId id;
  if (qorAppendToModelSpace(std::move(wall), id, &db) != Kymo::eOk)
    return {};
  KyDbOpenGuard<QorDbCurtainWallLayout> placed(id, KyDbOpenMode::eForWrite);
  return placed && placed->update() == Kymo::eOk ? id : KyDbObjectId();
}

template <class Rep> void drawCurtainWall(benchmark::State& state)
{
  qorSetUpEdifexBenchLibrary("QorCurtainWallDrawBench");
  KyDbDatabase db;
  hostApplicationServices()->setWorkingDatabase(&db);
  const KyDbObjectId id = addLaidOutWall(db, state.range(0));
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
  if (!wall) {
    state.SkipWithError("the wall was not laid out");
    hostApplicationServices()->setWorkingDatabase(nullptr);
    return;
  }
  Rep rep;
  for (auto _ : state) {
    QorBenchPrimitiveCounter sink;
    sink.pushObject(wall.get());
    benchmark::DoNotOptimize(rep.draw(&sink));
    sink.popObject();
    benchmark::DoNotOptimize(sink.lines + sink.faces);
  }
  state.counters["cells"] = wall->assemblyImp()->cellCount();
  state.counters["per cell"] = perCell(state.range(0));
  state.SetComplexityN(state.range(0));
  wall.close();
  hostApplicationServices()->setWorkingDatabase(nullptr);
}

void BM_CurtainWallModel(benchmark::State& state)
{
  drawCurtainWall<QorDbDispRepCurtainWallModel>(state);
}

void BM_CurtainWallPlan(benchmark::State& state)
{
  drawCurtainWall<QorDbDispRepCurtainWallPlan>(state);
}

} // namespace

BENCHMARK(BM_CurtainWallModel)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_CurtainWallPlan)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
