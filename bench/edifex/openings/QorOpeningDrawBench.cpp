// QorOpeningDrawBench.cpp - what drawing doors and windows costs: 1k to
// 100k of them, doors and windows by turns in four sizes, standing where
// walls of 200 on a grid of bays of 3000 place them, drawn in plan and in
// the model into a stream that records what reaches its primitives. The
// solids are made once per size, so the time per opening stays flat; the
// aim is 100k under 2 s each way.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "KyRxClass.h"
#include "KyRxHost.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorClassNumbers.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbOpenings.h"
#include "../QorEdifexBenchLibrary.h"
#include "QorEdifexCoreApp.h"
#include "QorOpeningDisplay.h"
#include "QorStreamKymo.h"

namespace {

/// Doors (half open) and windows by turns, 800 to 1100 wide, one in each
/// bay of a grid's walls running along X and along Y.
std::vector<std::unique_ptr<QorDbOpenFiller>> openingsInWalls(std::int64_t count)
{
  std::vector<std::unique_ptr<QorDbOpenFiller>> openings;
  openings.reserve(std::size_t(count));
  const std::int64_t row = 300;
  for (std::int64_t i = 0; i < count; ++i) {
    std::unique_ptr<QorDbOpenFiller> opening;
    if (i % 2 == 0)
      opening = std::make_unique<QorDbDoor>();
    else
      opening = std::make_unique<QorDbWindow>();
    opening->setWidth(800.0 + 100.0 * double(i % 4));
    opening->setFrameWidth(50.0);
    opening->setOpenPercent(i % 2 == 0 ? 50.0 : 0.0);
    const double x = double(i % row) * 3000.0 + 1000.0, y = double(i / row) * 3000.0;
    const bool along = (i / 2) % 2 == 0;
    KyGeMatrix3d ecs;
    ecs.setCoordSystem(along ? KyGePoint3d(x, y, 0) : KyGePoint3d(y, x, 0),
                       along ? KyGeVector3d::kXAxis : KyGeVector3d::kYAxis,
                       along ? KyGeVector3d::kYAxis : -KyGeVector3d::kXAxis, KyGeVector3d::kZAxis);
    opening->setEcs(ecs);
    openings.push_back(std::move(opening));
  }
  return openings;
}

template <class DoorRep, class WindowRep> void drawOpenings(benchmark::State& state)
{
  qorSetUpEdifexBenchLibrary("QorOpeningDrawBench");
  const std::vector<std::unique_ptr<QorDbOpenFiller>> openings = openingsInWalls(state.range(0));
  DoorRep doorRep;
  WindowRep windowRep;
  for (auto _ : state) {
    QorBenchPrimitiveCounter sink;
    for (const std::unique_ptr<QorDbOpenFiller>& opening : openings) {
      sink.pushObject(opening.get());
      QorDbDispRep& rep = QorDbDoor::cast(opening.get()) ? static_cast<QorDbDispRep&>(doorRep)
                                                         : static_cast<QorDbDispRep&>(windowRep);
      benchmark::DoNotOptimize(rep.draw(&sink));
      sink.popObject();
    }
    benchmark::DoNotOptimize(sink.lines + sink.faces);
  }
  state.counters["solids"] = double(qorOpeningSolidCount());
  state.counters["perOpening"] =
      benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
  state.SetComplexityN(state.range(0));
}

void BM_OpeningPlan(benchmark::State& state)
{
  drawOpenings<QorDbDispRepDoorPlan, QorDbDispRepWindowPlan>(state);
}

void BM_OpeningModel(benchmark::State& state)
{
  drawOpenings<QorDbDispRepDoorModel, QorDbDispRepWindowModel>(state);
}

} // namespace

BENCHMARK(BM_OpeningPlan)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_OpeningModel)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
