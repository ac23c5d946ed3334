// QorRoofBench.cpp - roof faces against the number of edges: regular and
// comb-shaped outlines of one slope through the straight skeleton (1k to
// 10k edges regular, 1k to 100k a comb), regular outlines of alternating
// slopes through the lowest of the face planes (1k to 100k; a comb is not
// convex, so it has no such roof); and 1k to 100k four-edge roofs drawn in
// plan into a recording stream. The aims: 10k regular and 100k comb edges
// of skeleton and 100k envelope edges each under 2 s, 100k roofs drawn
// under 3 s.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "../QorEdifexBenchLibrary.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbRoof.h"
#include "QorEdifexCoreApp.h"
#include "QorRoofDisplay.h"
#include "QorStreamKymo.h"

namespace {

QorRoofEdges roofThrough(const std::vector<KyGePoint2d>& corners, bool alternateSlopes)
{
  QorRoofEdges edges;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    QorRoofEdge edge(corners[i], corners[(i + 1) % corners.size()]);
    if (alternateSlopes && i % 2 == 1)
      edge.setSlope(40.0 * std::numbers::pi / 180.0);
    edges.append(edge);
  }
  return edges;
}

/// `n` corners on a circle of radius 100000.
QorRoofEdges regularRoof(int n, bool alternateSlopes)
{
  std::vector<KyGePoint2d> corners;
  for (int i = 0; i < n; ++i) {
    const double angle = 2.0 * std::numbers::pi * i / n;
    corners.emplace_back(100000.0 * std::cos(angle), 100000.0 * std::sin(angle));
  }
  return roofThrough(corners, alternateSlopes);
}

/// A back 1000 deep with n / 4 teeth 1000 wide and 3000 long on its front,
/// 1000 apart: an outline of n edges with as many inward corners as teeth.
QorRoofEdges combRoof(int n)
{
  const int teeth = n / 4;
  std::vector<KyGePoint2d> corners;
  for (int t = 0; t < teeth; ++t) {
    const double x = 2000.0 * t;
    corners.insert(corners.end(), {{x, 0}, {x + 1000, 0}, {x + 1000, 3000}, {x + 2000, 3000}});
  }
  corners.back() = {2000.0 * teeth - 1000, 4000};
  corners.emplace_back(0, 4000);
  return roofThrough(corners, false);
}

void runFaces(benchmark::State& state, const QorRoofEdges& edges)
{
  for (auto _ : state) {
    QorRoofGeometry geometry;
    if (qorRoofFaces(edges, 1e-9, geometry) != Kymo::eOk)
      state.SkipWithError("no faces");
    benchmark::DoNotOptimize(geometry.faces.size());
  }
  state.SetComplexityN(state.range(0));
}

void BM_RoofSkeletonRegular(benchmark::State& state)
{
  runFaces(state, regularRoof(static_cast<int>(state.range(0)), false));
}

void BM_RoofSkeletonComb(benchmark::State& state)
{
  runFaces(state, combRoof(static_cast<int>(state.range(0))));
}

void BM_RoofEnvelopeRegular(benchmark::State& state)
{
  runFaces(state, regularRoof(static_cast<int>(state.range(0)), true));
}

void BM_RoofPlanDraw(benchmark::State& state)
{
  qorSetUpEdifexBenchLibrary("QorRoofBench");
  const int count = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<QorDbRoof>> roofs;
  for (int i = 0; i < count; ++i) {
    const double x = 12000.0 * (i % 1000), y = 10000.0 * (i / 1000);
    auto roof = std::make_unique<QorDbRoof>();
    if (roof->setEdges(roofThrough({{x, y}, {x + 8000, y}, {x + 8000, y + 6000}, {x, y + 6000}},
                                   false)) != Kymo::eOk)
      state.SkipWithError("no roof");
    roofs.push_back(std::move(roof));
  }
  for (auto _ : state) {
    QorBenchRecordingStream stream;
    for (const auto& roof : roofs)
      for (const std::vector<KyGePoint3d>& line : qorRoofPlanLines(*roof))
        stream.polyline(std::uint32_t(line.size()), line.data(), nullptr, -1);
    benchmark::DoNotOptimize(stream.recorded.size());
  }
  state.SetComplexityN(count);
}

} // namespace

BENCHMARK(BM_RoofSkeletonRegular)
    ->RangeMultiplier(10)
    ->Range(1000, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_RoofSkeletonComb)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_RoofEnvelopeRegular)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_RoofPlanDraw)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
