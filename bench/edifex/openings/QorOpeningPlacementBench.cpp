// bench/edifex/openings/QorOpeningPlacementBench.cpp - the placement of a door along
// a wall at each drag sample: the free span between the openings the wall
// holds and the thirds rule. A drawing of 1k to 100k walls, one of them
// holding k = 1 to 1,000 windows; 1,000 samples along it. A sample scans the
// wall's own openings, never the drawing: the time per sample is flat in
// the walls and grows with k (aims: under 50 us at k = 10, 2 ms at 1,000).
#include <benchmark/benchmark.h>

#include <memory>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorDbWall.h"
#include "QorOpeningPlacement.h"
#include "QorSpaces.h"

#include "../../QorBenchModules.h"

namespace {

constexpr double kWallLength = 100000.0;

KyDbObjectId appendWall(double y)
{
  auto wall = std::make_unique<QorDbWall>();
  wall->setLine({0, y, 0}, {kWallLength, y, 0}, KyGeVector3d::kZAxis);
  KyDbObjectId id;
  qorAppendToCurrentSpace(std::move(wall), id);
  return id;
}

/// Windows 50 wide on a sill of 900 spread along the wall.
void appendWindows(KyDbObjectId wall, std::int64_t count)
{
  for (std::int64_t i = 0; i < count; ++i) {
    auto window = std::make_unique<QorDbWindow>();
    window->setWidth(50.0);
    KyDbObjectId id;
    qorAppendToCurrentSpace(std::move(window), id);
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    anchor->setCurve(wall);
    anchor->xAnchor().setOffset(kWallLength * double(i + 1) / double(count + 1));
    anchor->zAnchor().setOffset(900.0);
    KyDbOpenGuard<QorDbWindow> opened(id, KyDbOpenMode::eForWrite);
    opened->setAnchor(std::move(anchor));
  }
}

/// What a drag sample does to place a door 900 wide from its sill at 0.
double placeAt(const QorDbWall& wall, const KyGePoint3d& sample)
{
  const double cursor = qorDistanceAlongWall(wall, sample);
  const QorOpeningSpan span =
      qorLimitToFreeSpan({0.0, wall.length()}, cursor, qorWallSpanNeighbours(wall, 0.0, 2100.0));
  return span.lo + qorPlaceByThirds(span.length(), cursor - span.lo, 900.0, 150.0).location;
}

void BM_OpeningPlacementSample(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  kyDocManagerPtr()->newDocument();
  const KyDbObjectId host = appendWall(0.0);
  for (std::int64_t i = 1; i < state.range(0); ++i)
    appendWall(double(i) * 1000.0);
  appendWindows(host, state.range(1));
  constexpr int kSamples = 1000;
  // The drawing's record of which openings stand in which wall is made at
  // the first question; a sample asks it once made.
  if (KyDbOpenGuard<QorDbWall> wall(host, KyDbOpenMode::eForRead); wall)
    placeAt(*wall.get(), {0, 300, 0});
  for (auto _ : state) {
    KyDbOpenGuard<QorDbWall> wall(host, KyDbOpenMode::eForRead);
    for (int i = 0; i < kSamples; ++i)
      benchmark::DoNotOptimize(placeAt(*wall.get(), {kWallLength * (i + 0.5) / kSamples, 300, 0}));
  }
  kyDocManagerPtr()->closeAll();
  state.counters["per sample"] = benchmark::Counter(
      kSamples, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OpeningPlacementSample)
    ->ArgsProduct({{1000, 10000, 100000}, {1, 10, 100, 1000}})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
