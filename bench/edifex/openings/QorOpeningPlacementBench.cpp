// bench/edifex/openings/QorOpeningPlacementBench.cpp - the placement of a door along
// a wall at each drag sample: the free span between the openings the wall
// holds and the thirds rule. A drawing of 1k to 100k walls, one of them
// holding k = 1 to 1,000 windows, plain openings or window assemblies; 1,000
// samples along it.
// A sample scans the wall's own openings, never the drawing: the time per
// sample is flat in the walls and grows with k (aims: under 50 us at k = 10,
// 2 ms at 1,000). On a space boundary of 1k to 100k edges, k = 10 plain
// openings on one of them, a sample first finds the edge nearest the cursor
// through the edges' index: flat in the edges beyond that O(log e) search.
// 506 plain openings in walls turned into window assemblies by one command:
// O(n), under 0.5 s.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "QorDbAccessUtils.h"
#include "QorDbAnchorOpeningBaseToSpaceBoundary.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDbSpaceBoundary.h"
#include "QorDbWall.h"
#include "QorOpeningPlacement.h"
#include "QorSpaces.h"
#include "QorUiCmdWindowAssembly.h"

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

/// Openings of the kind 50 wide, each given its anchor by `anchored`.
template <class Opening, class Anchor>
void appendOpenings(std::int64_t count, const Anchor& anchored)
{
  for (std::int64_t i = 0; i < count; ++i) {
    auto opening = std::make_unique<Opening>();
    opening->setWidth(50.0);
    KyDbObjectId id;
    qorAppendToCurrentSpace(std::move(opening), id);
    KyDbOpenGuard<Opening> opened(id, KyDbOpenMode::eForWrite);
    opened->setAnchor(anchored(double(i + 1) / double(count + 1)));
  }
}

/// Windows (kind 0), plain openings (1) or window assemblies (2) on a sill of
/// 900 spread along the wall.
void appendWallOpenings(KyDbObjectId wall, std::int64_t count, std::int64_t kind)
{
  const auto anchored = [wall](double at) {
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    anchor->setCurve(wall);
    anchor->xAnchor().setOffset(kWallLength * at);
    anchor->zAnchor().setOffset(900.0);
    return anchor;
  };
  if (kind == 0)
    appendOpenings<QorDbWindow>(count, anchored);
  else if (kind == 1)
    appendOpenings<QorDbOpening>(count, anchored);
  else
    appendOpenings<QorDbWindowAssembly>(count, anchored);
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
  appendWallOpenings(host, state.range(1), state.range(2));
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
    ->ArgsProduct({{1000, 10000, 100000}, {1, 10, 100, 1000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

/// The plain openings of the drawing, 46 in each of 11 walls, each time anew.
void BM_OpeningsConvertedToWindowAssemblies(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  constexpr int kWalls = 11, kPerWall = 46;
  for (auto _ : state) {
    state.PauseTiming();
    kyDocManagerPtr()->newDocument();
    for (int i = 0; i < kWalls; ++i)
      appendWallOpenings(appendWall(double(i) * 1000.0), kPerWall, 1);
    KyDbObjectIdArray openings;
    {
      KyDbOpenGuard<KyDbBlockTableRecord> space(qorWorkingDatabase()->currentSpaceId(),
                                                KyDbOpenMode::eForRead);
      for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
        if (KyDbOpenGuard<QorDbOpening> opening(it.objectId(), KyDbOpenMode::eForRead); opening)
          openings.push_back(it.objectId());
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(qorConvertOpeningsToWindowAssemblies(openings));
    state.PauseTiming();
    kyDocManagerPtr()->closeAll();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpeningsConvertedToWindowAssemblies)->Unit(benchmark::kMillisecond);

constexpr double kEdgeLength = 1000.0;

/// A boundary of `count` edges 1000 long zig-zagging along x.
KyDbObjectId appendBoundary(std::int64_t count)
{
  std::vector<QorBoundaryEdge> edges(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i)
    edges[std::size_t(i)].setLine({double(i) * kEdgeLength, double(i % 2) * 100.0},
                                  {double(i + 1) * kEdgeLength, double((i + 1) % 2) * 100.0});
  auto boundary = std::make_unique<QorDbSpaceBoundary>();
  boundary->appendEdges(edges);
  KyDbObjectId id;
  qorAppendToCurrentSpace(std::move(boundary), id);
  return id;
}

/// What a drag sample on the boundary does: the nearest edge, the span its
/// openings leave and the thirds rule.
double placeOnBoundaryAt(QorBoundaryEdgeIndex& index, const QorDbSpaceBoundary& boundary,
                         const KyGePoint3d& sample)
{
  const int edgeId = index.nearestEdge(boundary, sample);
  const QorBoundaryEdge* edge = boundary.edgeById(edgeId);
  if (!edge)
    return 0.0;
  const double cursor = qorDistanceAlongEdge(boundary, *edge, sample);
  const QorOpeningSpan span =
      qorLimitToFreeSpan({0.0, kEdgeLength}, cursor, qorBoundarySpanNeighbours(boundary, edgeId));
  return span.lo + qorPlaceByThirds(span.length(), cursor - span.lo, 900.0, 150.0).location;
}

void BM_OpeningPlacementOnBoundarySample(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  kyDocManagerPtr()->newDocument();
  const KyDbObjectId host = appendBoundary(state.range(0));
  int edgeId = 0;
  if (KyDbOpenGuard<QorDbSpaceBoundary> boundary(host, KyDbOpenMode::eForRead); boundary)
    edgeId = std::as_const(*boundary.get()).edgeAt(0)->id();
  appendOpenings<QorDbOpening>(10, [&](double at) {
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToSpaceBoundary>();
    anchor->setBoundary(host);
    anchor->setEdgeId(edgeId);
    anchor->setOffsets(kEdgeLength * at, 0.0, 900.0);
    return anchor;
  });
  constexpr int kSamples = 100;
  // The prompt builds the index once, at the first sample; the samples after it count.
  QorBoundaryEdgeIndex index;
  if (KyDbOpenGuard<QorDbSpaceBoundary> boundary(host, KyDbOpenMode::eForRead); boundary)
    placeOnBoundaryAt(index, *boundary.get(), {0, 20, 0});
  for (auto _ : state) {
    KyDbOpenGuard<QorDbSpaceBoundary> boundary(host, KyDbOpenMode::eForRead);
    for (int i = 0; i < kSamples; ++i)
      benchmark::DoNotOptimize(
          placeOnBoundaryAt(index, *boundary.get(), {kEdgeLength * (i + 0.5) / kSamples, 20, 0}));
  }
  kyDocManagerPtr()->closeAll();
  state.counters["per sample"] = benchmark::Counter(
      kSamples, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OpeningPlacementOnBoundarySample)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
