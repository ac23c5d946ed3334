// bench/geometry/QorGeCurveBench.cpp - cost of the composite curve's pair
// searches as curves grow: self-intersection of a long curve that never
// crosses itself (every pair must be ruled out), and crossings between two
// long curves.
#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "QorGeCompCurve2d.h"

namespace {

/// A saw-tooth of n segments with a half-circle arc every tenth tooth: no
/// segment meets any but its neighbours.
std::unique_ptr<QorGeCompCurve2d> sawTooth(int n, double lift = 0.0)
{
  auto curve = std::make_unique<QorGeCompCurve2d>();
  KyGePoint2d at(0, lift);
  for (int i = 0; i < n; ++i) {
    const KyGePoint2d next(i + 1.0, lift + (i % 2 ? 0.0 : 1.0));
    std::unique_ptr<KyGeCurve2d> piece;
    if (i % 10 == 5)
      piece =
          std::make_unique<KyGeCircArc2d>(at, at + (next - at) / 2 + KyGeVector2d(0.2, 0.2), next);
    else
      piece = std::make_unique<KyGeLineSeg2d>(at, next);
    curve->addSegment(std::make_unique<QorGeSegment2d>(std::move(piece)));
    at = curve->endPoint(); // an arc's end is computed: the next piece starts there
  }
  if (curve->numSegments() != n)
    throw std::logic_error("the saw-tooth did not join up");
  return curve;
}

void BM_SelfIntersection(benchmark::State& state)
{
  const auto curve = sawTooth(static_cast<int>(state.range(0)));
  if (curve->isSelfIntersecting())
    throw std::logic_error("the saw-tooth must not cross itself, or the search stops early");
  for (auto _ : state)
    benchmark::DoNotOptimize(curve->isSelfIntersecting());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SelfIntersection)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void BM_CrossingsBetweenCurves(benchmark::State& state)
{
  const auto a = sawTooth(static_cast<int>(state.range(0)));
  const auto b = sawTooth(static_cast<int>(state.range(0)), 0.5);
  for (auto _ : state) {
    std::vector<KyGePoint2d> points;
    benchmark::DoNotOptimize(a->intersectWithCurve(*b, points));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CrossingsBetweenCurves)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

} // namespace

BENCHMARK_MAIN();
