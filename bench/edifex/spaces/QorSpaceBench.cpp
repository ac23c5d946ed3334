// QorSpaceBench.cpp - what spaces cost as they grow: the area of an outline
// of n vertices (linear) and the regions of a boundary of n edges laid out as
// a grid of rooms (n log n; the aim: under 2 s at 100k). Their export to a
// schedule is QorSpaceInfoExportBench's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "../QorEdifexBenchLibrary.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorClassNumbers.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbSpace.h"
#include "QorDbSpaceBoundary.h"
#include "QorDbSpaceStyle.h"
#include "QorEdifexCoreApp.h"
#include "QorEdifexStyles.h"
#include "QorSpaceInfo.h"
#include "QorSpaces.h"

namespace {

/// A ring of n vertices round a circle of radius 10 m.
std::unique_ptr<QorGeProfile> polygonOf(std::int64_t vertices)
{
  std::vector<KyGePoint2d> points;
  for (std::int64_t i = 0; i < vertices; ++i) {
    const double angle = 2.0 * M_PI * double(i) / double(vertices);
    points.emplace_back(10000.0 * std::cos(angle), 10000.0 * std::sin(angle));
  }
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::make_unique<QorGeRing>(points));
  return profile;
}

void BM_SpaceArea(benchmark::State& state)
{
  qorSetUpEdifexBenchLibrary("QorSpaceBench");
  QorDbSpace space;
  if (space.setProfile(*polygonOf(state.range(0))) != Kymo::eOk)
    state.SkipWithError("outline refused");
  double step = 1.0;
  for (auto _ : state) {
    // A moved outline finds its area again: the move and the area, both linear.
    space.profile()->translateBy({step, 0.0});
    step = -step;
    benchmark::DoNotOptimize(space.area());
  }
  state.SetComplexityN(state.range(0));
}

/// A grid of k x k rooms of 4 x 3 m, each wall an edge of its own: about
/// `edges` edges.
std::vector<QorBoundaryEdge> gridOfRooms(std::int64_t edges)
{
  const int k = int(std::lround(std::sqrt(double(edges) / 2.0)));
  std::vector<QorBoundaryEdge> made;
  const auto add = [&](double x0, double y0, double x1, double y1) {
    QorBoundaryEdge edge;
    edge.setLine({x0, y0}, {x1, y1});
    made.push_back(edge);
  };
  for (int i = 0; i <= k; ++i)
    for (int j = 0; j < k; ++j) {
      add(4000.0 * j, 3000.0 * i, 4000.0 * (j + 1), 3000.0 * i);
      add(4000.0 * i, 3000.0 * j, 4000.0 * i, 3000.0 * (j + 1));
    }
  return made;
}

void BM_BoundaryAreas(benchmark::State& state)
{
  qorSetUpEdifexBenchLibrary("QorSpaceBench");
  QorDbSpaceBoundary boundary;
  const std::vector<QorBoundaryEdge> edges = gridOfRooms(state.range(0));
  boundary.appendEdges(edges);
  for (auto _ : state)
    benchmark::DoNotOptimize(boundary.enclosedAreas().size());
  state.counters["edges"] = double(edges.size());
  state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_SpaceArea)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);
BENCHMARK(BM_BoundaryAreas)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK_MAIN();
