// bench/edifex/roofs/QorRoofConvertBench.cpp - the plate outline of a roof
// over 1k to 100k walls in a closed chain round an ellipse: the walls'
// cleaned plan outlines, their union and the heights each edge takes from
// the wall it lies on, without the roof's own faces.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "QorDbWall.h"
#include "QorSpaces.h"
#include "QorUiPromptRoofConvert.h"

#include "../../QorBenchModules.h"

namespace {

KyDbObjectIdArray addWallChain(KyDbDatabase* database, std::int64_t count)
{
  KyDbObjectIdArray ids;
  const auto corner = [count](std::int64_t i) {
    const double angle = 2.0 * std::numbers::pi * double(i % count) / double(count);
    return KyGePoint3d(600000.0 * std::cos(angle), 400000.0 * std::sin(angle), 0.0);
  };
  for (std::int64_t i = 0; i < count; ++i) {
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(database);
    wall->setLine(corner(i), corner(i + 1), KyGeVector3d::kZAxis);
    wall->setWidth(200.0);
    wall->setBaseHeight(2500.0);
    KyDbObjectId id;
    if (qorAppendToCurrentSpace(std::move(wall), id) == Kymo::eOk)
      ids.push_back(id);
  }
  return ids;
}

void BM_RoofConvertWallChain(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    KyApDocument* document = kyDocManagerPtr()->newDocument();
    const KyDbObjectIdArray walls = addWallChain(document->database(), state.range(0));
    state.ResumeTiming();
    QorRoofEdges outline;
    if (qorRoofOutlineFromSources(walls, 1e-6, outline) != Kymo::eOk)
      state.SkipWithError("no outline");
    benchmark::DoNotOptimize(outline.count());
    state.PauseTiming();
    kyDocManagerPtr()->closeAll();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RoofConvertWallChain)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
