// bench/edifex/QorWallSweepMiterBench.cpp - the sweeps of a closed chain of
// 1k to 100k swept walls, the sides of a regular polygon, mitred where each
// wall meets the next, as "QorWallSweep" mitres them: the joints are found
// through the walls' end connections, so the time grows with the walls.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "QorDbWall.h"
#include "QorSpaces.h"
#include "QorWallSweepCommands.h"

#include "../QorBenchModules.h"

namespace {

/// A closed chain of `count` walls 1000 long, each with a sweep of
/// component 1, in a new drawing.
KyDbObjectIdArray sweptPolygon(std::int64_t count)
{
  kyDocManagerPtr()->newDocument();
  const double turn = 2 * std::numbers::pi / double(count);
  const double radius = 500.0 / std::sin(turn / 2);
  const auto corner = [&](std::int64_t i) {
    const double angle = turn * double(i % count);
    return KyGePoint3d(radius * std::cos(angle), radius * std::sin(angle), 0);
  };
  KyDbObjectIdArray ids;
  ids.reserve(static_cast<std::size_t>(count));
  QorWallSweep sweep;
  sweep.componentId = 1;
  for (std::int64_t i = 0; i < count; ++i) {
    auto wall = std::make_unique<QorDbWall>();
    wall->setLine(corner(i), corner(i + 1), KyGeVector3d::kZAxis);
    wall->addSweep(sweep);
    KyDbObjectId id;
    qorAppendToCurrentSpace(std::move(wall), id);
    ids.push_back(id);
  }
  return ids;
}

/// Whether every sweep is mitred at both ends.
bool allMitred(const KyDbObjectIdArray& ids)
{
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
    const QorWallSweep& sweep = *wall->sweeps().at(0);
    if (sweep.startMiterAngle == 0.0 || sweep.endMiterAngle == 0.0)
      return false;
  }
  return true;
}

void BM_WallSweepMiters(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    const KyDbObjectIdArray ids = sweptPolygon(state.range(0));
    state.ResumeTiming();
    qorMiterSweptWalls(ids, 1);
    state.PauseTiming();
    if (!allMitred(ids))
      state.SkipWithError("a joint was not mitred");
    kyDocManagerPtr()->closeAll();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WallSweepMiters)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
