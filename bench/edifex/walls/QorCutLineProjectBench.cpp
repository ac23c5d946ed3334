// QorCutLineProjectBench.cpp - roof lines from one polyline drawn in
// elevation over a row of 1k to 100k walls 100 long: the polyline of 1k
// vertices projected onto every wall, each wall taking only the points over
// its own extent. And a wall's elevation outline with a roof line of 1k
// vertices, one of its vertices dragged 100 samples, each sample checked and
// kept. The aims: 100k walls projected under 2 s; a sample under 1 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbPolyline.h"
#include "KyDbSymbolTable.h"
#include "QorDbWall.h"
#include "QorEditInPlaceProfile.h"
#include "QorGeProfile.h"
#include "QorGripFactoryInPlaceEditWallCutLine.h"
#include "QorRoofFloorLine.h"
#include "QorWallCutLineShape.h"

#include "../../QorBenchModules.h"

namespace {

constexpr double kCutLineBenchWallLength = 100.0;
constexpr int kCutLineBenchVertices = 1000;
constexpr int kCutLineBenchSamples = 100;

/// A row of walls along X in a new drawing and a zigzag polyline of 1k
/// vertices upright over the whole row; the walls' ids.
KyDbObjectIdArray drawRow(std::int64_t count, KyDbObjectId& polylineId)
{
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  KyDbOpenGuard<KyDbBlockTableRecord> space(document->database()->modelSpaceId(),
                                            KyDbOpenMode::eForWrite);
  KyDbObjectIdArray ids;
  for (std::int64_t i = 0; i < count; ++i) {
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(document->database());
    wall->setLine({double(i) * kCutLineBenchWallLength, 0, 0},
                  {double(i + 1) * kCutLineBenchWallLength, 0, 0}, KyGeVector3d::kZAxis);
    KyDbObjectId id;
    space->appendKyDbEntity(id, std::move(wall));
    ids.push_back(id);
  }
  auto polyline = std::make_unique<KyDbPolyline>();
  const double total = double(count) * kCutLineBenchWallLength;
  for (int v = 0; v < kCutLineBenchVertices; ++v)
    polyline->addVertexAt(unsigned(v), {-50.0 + (total + 100.0) * v / (kCutLineBenchVertices - 1),
                                        2700.0 + (v % 2) * 300.0});
  // Its own x and y along world X and Z.
  polyline->setNormal(-KyGeVector3d::kYAxis);
  space->appendKyDbEntity(polylineId, std::move(polyline));
  return ids;
}

void BM_CutLineProjectOntoARowOfWalls(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  KyDbObjectId polylineId;
  const KyDbObjectIdArray ids = drawRow(state.range(0), polylineId);
  bool all = false;
  for (auto _ : state)
    all = qorProjectCutLinesOnPolyline(ids, polylineId, true);
  if (!all)
    state.SkipWithError("a wall took no line");
  state.counters["walls"] = double(ids.size());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CutLineProjectOntoARowOfWalls)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_CutLineVertexDragOfALongRoofLine(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  QorDbWall wall;
  const double length = 100000.0;
  wall.setLine({0, 0, 0}, {length, 0, 0}, KyGeVector3d::kZAxis);
  std::vector<QorWallCutLine::Point> points;
  for (int v = 0; v < kCutLineBenchVertices; ++v)
    points.push_back({length * v / (kCutLineBenchVertices - 1), 2700.0 + (v % 2) * 300.0});
  wall.setRoofLine(qorCutLineThroughPoints(points, true, wall.baseHeight()));
  QorGeProfile outline;
  outline.addRing(qorCutLineOutlineRing(&wall));
  QorDbEditInPlaceProfile entity;
  entity.setProfile(&outline);
  // A roof vertex near the middle: ring 0 runs along the floor line first.
  QorGripInPlaceEditWallCutLineVertex grip(nullptr, &entity, 0);
  grip.setGripIndex(2 * (2 + kCutLineBenchVertices / 2));
  for (auto _ : state)
    for (int sample = 0; sample < kCutLineBenchSamples; ++sample)
      grip.moveProfilePoints(&entity, {0.0, sample % 2 ? 1.0 : -1.0});
  state.counters["sample_us"] = benchmark::Counter(
      double(kCutLineBenchSamples) * double(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_CutLineVertexDragOfALongRoofLine)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
