// QorGeBooleanBench.cpp - cost of profile Booleans as the outlines grow,
// next to the bare exact polygon-set call on the same outlines (the core the
// profiles call, linked in as compiled for the library), and of filling the
// segment graph. Each size warms up first and runs a few
// passes: the first passes pay for fresh memory, and a lone cold pass at
// the large sizes measures page faults rather than the operation.
#include <cmath>
#include <numbers>
#include <vector>

#include <benchmark/benchmark.h>

#include "KyGeLineSeg2d.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorGeBooleanCore.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegmentGraph.h"

namespace {

// The library's classes, once per process as its start-up registers them.
void setUpLibrary()
{
  static const bool done = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    return true;
  }();
  (void)done;
}

/// A wavy closed outline of n corners about the centre: the two operands
/// cross each other about once per wave.
std::vector<KyGePoint2d> wavyOutline(int n, double cx)
{
  std::vector<KyGePoint2d> points;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * std::numbers::pi * i / n;
    const double r = 100 + 3 * std::sin(a * 50);
    points.emplace_back(cx + r * std::cos(a), r * std::sin(a));
  }
  return points;
}

std::unique_ptr<QorGeProfile> profileOf(const std::vector<KyGePoint2d>& points)
{
  setUpLibrary();
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::make_unique<QorGeRing>(points));
  return profile;
}

void BM_ProfileUnion(benchmark::State& state)
{
  const int n = static_cast<int>(state.range(0));
  const auto a = profileOf(wavyOutline(n, 0)), b = profileOf(wavyOutline(n, 40));
  const KyGeTol tol(1e-9, 1e-9);
  for (auto _ : state)
    benchmark::DoNotOptimize(a->unionWith(*b, tol));
  state.SetComplexityN(n);
}
BENCHMARK(BM_ProfileUnion)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->MinWarmUpTime(3.0)
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

/// The outline as the exact core takes it: straight pieces corner to corner.
QorGeBooleanRing coreRing(const std::vector<KyGePoint2d>& points)
{
  QorGeBooleanRing ring;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const KyGePoint2d& p = points[i];
    ring.push_back({p, p, points[(i + 1) % points.size()]});
  }
  return ring;
}

// The same outlines from doubles to the joined set and back to doubles,
// with nothing of the profiles around it.
void BM_BareExactUnion(benchmark::State& state)
{
  const int n = static_cast<int>(state.range(0));
  const std::vector<KyGePoint2d> a = wavyOutline(n, 0), b = wavyOutline(n, 40);
  for (auto _ : state) {
    const auto rings = qorGeBooleanCore({coreRing(a)}, {coreRing(b)}, QorGeBooleanOp::kUnion);
    double sum = 0;
    for (const QorGeBooleanResultRing& ring : rings)
      for (const QorGeBooleanResultPiece& piece : ring)
        sum += piece.start.x;
    benchmark::DoNotOptimize(sum);
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_BareExactUnion)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->MinWarmUpTime(3.0)
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// Both outlines into the graph with cutting, then traced: n log n + k.
void BM_SegmentGraphFillAndTrace(benchmark::State& state)
{
  const int n = static_cast<int>(state.range(0));
  const std::vector<KyGePoint2d> a = wavyOutline(n, 0), b = wavyOutline(n, 40);
  setUpLibrary();
  for (auto _ : state) {
    QorGeSegmentGraph graph;
    for (const auto* points : {&a, &b})
      for (std::size_t i = 0; i < points->size(); ++i)
        graph.addSegment(std::make_unique<QorGeSegment2d>(
            std::make_unique<KyGeLineSeg2d>((*points)[i], (*points)[(i + 1) % points->size()])));
    std::vector<std::unique_ptr<QorGeRing>> rings;
    graph.extractRings(rings, false);
    benchmark::DoNotOptimize(rings.size());
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_SegmentGraphFillAndTrace)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->MinWarmUpTime(3.0)
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

} // namespace
BENCHMARK_MAIN();
