// bench/ge/KyGeBench.cpp - cost of the geometry library's hot queries as inputs grow:
// closed-form intersections, closest points, chord sampling, matrix products and NURBS
// evaluation and sampling.
#include "KyGeCircArc3d.h"
#include "KyGeEllipArc3d.h"
#include "KyGeLine3d.h"
#include "KyGeLineSeg3d.h"
#include "KyGeMatrix3d.h"
#include "KyGeNurbCurve3d.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

/// n segments fanned across a circle of radius 5: every one crosses it twice.
std::vector<KyGeLineSeg3d> fan(int n)
{
  std::vector<KyGeLineSeg3d> segs;
  for (int i = 0; i < n; ++i) {
    const double a = 3.0 * i / n;
    segs.emplace_back(KyGePoint3d(-10, a - 1.5, 0), KyGePoint3d(10, 1.5 - a, 0));
  }
  return segs;
}

void BM_LineArcIntersection(benchmark::State& state)
{
  const KyGeCircArc3d arc(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, 5.0);
  const std::vector<KyGeLineSeg3d> segs = fan(static_cast<int>(state.range(0)));
  for (auto _ : state)
    for (const KyGeLineSeg3d& seg : segs) {
      int count = 0;
      KyGePoint3d p1, p2;
      benchmark::DoNotOptimize(arc.intersectWith(seg, count, p1, p2));
    }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LineArcIntersection)->RangeMultiplier(10)->Range(10, 10000)->Complexity();

void BM_ClosestPointOnArc(benchmark::State& state)
{
  const KyGeCircArc3d arc(KyGePoint3d(1e7, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 5.0,
                          0.0, 3.0);
  std::vector<KyGePoint3d> probes;
  for (int i = 0; i < state.range(0); ++i)
    probes.emplace_back(1e7 + std::cos(i) * 7.0, std::sin(i) * 7.0, 1.0);
  for (auto _ : state)
    for (const KyGePoint3d& p : probes)
      benchmark::DoNotOptimize(arc.closestPointTo(p));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ClosestPointOnArc)->RangeMultiplier(10)->Range(10, 10000)->Complexity();

void BM_ClosestPointOnEllipse(benchmark::State& state)
{
  const KyGeEllipArc3d ellipse(KyGePoint3d::kOrigin, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis,
                               4.0, 1.0);
  std::vector<KyGePoint3d> probes;
  for (int i = 0; i < state.range(0); ++i)
    probes.emplace_back(std::cos(i) * 6.0, std::sin(i) * 3.0, 0.0);
  for (auto _ : state)
    for (const KyGePoint3d& p : probes)
      benchmark::DoNotOptimize(ellipse.closestPointTo(p));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ClosestPointOnEllipse)->RangeMultiplier(10)->Range(10, 1000)->Complexity();

/// Chord deviation 10^-k of the radius: the point count grows as 1/sqrt(deviation).
template <class Curve> void sampleAtDecreasingDeviation(benchmark::State& state, const Curve& c)
{
  const double eps = std::pow(10.0, -static_cast<double>(state.range(0)));
  std::vector<KyGePoint3d> points;
  for (auto _ : state) {
    c.getSamplePoints(eps, points);
    benchmark::DoNotOptimize(points.data());
  }
  state.counters["points"] = static_cast<double>(points.size());
}

void BM_SampleArc(benchmark::State& state)
{
  sampleAtDecreasingDeviation(state,
                              KyGeCircArc3d(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, 1.0));
}
BENCHMARK(BM_SampleArc)->DenseRange(1, 9, 2);

void BM_SampleEllipse(benchmark::State& state)
{
  sampleAtDecreasingDeviation(state, KyGeEllipArc3d(KyGePoint3d::kOrigin, KyGeVector3d::kXAxis,
                                                    KyGeVector3d::kYAxis, 1.0, 0.25));
}
BENCHMARK(BM_SampleEllipse)->DenseRange(1, 7, 2);

void BM_MatrixProducts(benchmark::State& state)
{
  std::vector<KyGeMatrix3d> chain;
  for (int i = 0; i < state.range(0); ++i)
    chain.push_back(KyGeMatrix3d::rotation(0.001 * i, KyGeVector3d(1, 2, 3), KyGePoint3d(i, 0, 0)));
  for (auto _ : state) {
    KyGeMatrix3d m;
    for (const KyGeMatrix3d& r : chain)
      m.postMultBy(r);
    benchmark::DoNotOptimize(m);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MatrixProducts)->RangeMultiplier(10)->Range(10, 10000)->Complexity();

/// A rational cubic wave through n control points with uniform inner knots.
KyGeNurbCurve3d wave(int n)
{
  std::vector<double> knots(4, 0.0);
  for (int i = 1; i < n - 3; ++i)
    knots.push_back(i);
  knots.insert(knots.end(), 4, n - 3);
  std::vector<KyGePoint3d> points;
  std::vector<double> weights;
  for (int i = 0; i < n; ++i) {
    points.emplace_back(i, std::sin(0.7 * i), std::cos(0.3 * i));
    weights.push_back(1.0 + 0.5 * (i % 3));
  }
  return KyGeNurbCurve3d(3, KyGeKnotVector(knots), points, weights);
}

/// 1000 points and first derivatives along curves of n control points: the span search
/// grows as log n, the rest is fixed by the degree.
void BM_NurbsEvaluate(benchmark::State& state)
{
  const int n = static_cast<int>(state.range(0));
  const KyGeNurbCurve3d curve = wave(n);
  std::vector<KyGeVector3d> derivs;
  for (auto _ : state)
    for (int i = 0; i < 1000; ++i)
      benchmark::DoNotOptimize(curve.evalPoint((n - 3) * i / 1000.0, 1, derivs));
  state.SetComplexityN(n);
}
BENCHMARK(BM_NurbsEvaluate)->RangeMultiplier(10)->Range(10, 100000)->Complexity();

/// Sampling a curve of n control points at a fixed deviation: linear in the spans.
void BM_NurbsSample(benchmark::State& state)
{
  const KyGeNurbCurve3d curve = wave(static_cast<int>(state.range(0)));
  std::vector<KyGePoint3d> points;
  for (auto _ : state) {
    curve.getSamplePoints(1e-3, points);
    benchmark::DoNotOptimize(points.data());
  }
  state.counters["points"] = static_cast<double>(points.size());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NurbsSample)->RangeMultiplier(10)->Range(10, 10000)->Complexity();

/// Closest points on curves of n control points: seeds grow with the spans.
void BM_NurbsClosestPoint(benchmark::State& state)
{
  const int n = static_cast<int>(state.range(0));
  const KyGeNurbCurve3d curve = wave(n);
  for (auto _ : state)
    for (int i = 0; i < 10; ++i)
      benchmark::DoNotOptimize(curve.closestPointTo(KyGePoint3d(n * i / 10.0, 2.0, 0.0)));
  state.SetComplexityN(n);
}
BENCHMARK(BM_NurbsClosestPoint)->RangeMultiplier(10)->Range(10, 10000)->Complexity();

} // namespace

BENCHMARK_MAIN();
