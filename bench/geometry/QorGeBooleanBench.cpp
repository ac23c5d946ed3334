// QorGeBooleanBench.cpp - cost of profile Booleans as the outlines grow,
// next to the bare exact polygon-set call on the same outlines, and of
// filling the segment graph. Each size warms up first and runs a few
// passes: the first passes pay for fresh memory, and a lone cold pass at
// the large sizes measures page faults rather than the operation.
#include <cmath>
#include <numbers>
#include <vector>

#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/General_polygon_set_2.h>
#include <CGAL/Gps_circle_segment_traits_2.h>
#include <benchmark/benchmark.h>

#include "KyGeLineSeg2d.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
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

using Kernel = CGAL::Exact_predicates_exact_constructions_kernel;
using Traits = CGAL::Gps_circle_segment_traits_2<Kernel>;

Traits::General_polygon_2 cgalPolygon(const std::vector<KyGePoint2d>& points)
{
  Traits::General_polygon_2 polygon;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const KyGePoint2d& p = points[i];
    const KyGePoint2d& q = points[(i + 1) % points.size()];
    polygon.push_back(
        Traits::X_monotone_curve_2(Kernel::Point_2(p.x, p.y), Kernel::Point_2(q.x, q.y)));
  }
  return polygon;
}

// The same outlines from doubles to the joined set and back to doubles,
// with nothing of ours around it.
void BM_BareExactUnion(benchmark::State& state)
{
  const int n = static_cast<int>(state.range(0));
  const std::vector<KyGePoint2d> a = wavyOutline(n, 0), b = wavyOutline(n, 40);
  for (auto _ : state) {
    CGAL::General_polygon_set_2<Traits> set(cgalPolygon(a));
    set.join(cgalPolygon(b));
    std::vector<Traits::General_polygon_with_holes_2> shapes;
    set.polygons_with_holes(std::back_inserter(shapes));
    double sum = 0;
    for (const auto& shape : shapes)
      for (auto it = shape.outer_boundary().curves_begin();
           it != shape.outer_boundary().curves_end(); ++it)
        sum += CGAL::to_double(it->source().x());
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
