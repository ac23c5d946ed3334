// QorSlabReshapeBench.cpp - slabs of 1k to 100k vertices, half of their
// edges arcs, reshaped as the reshaping commands do: trimmed along an open
// path across the middle, cut along a closed ring and again along it
// reversed (the slab and its copy), and two sloped slabs mitred where their
// top faces meet. The aim: each under 1 s at 100k, growing as n log n.
#include <benchmark/benchmark.h>

#include <numbers>
#include <vector>

#include "QorDbSlabBase.h"
#include "QorEdifexBenchLibrary.h"
#include "QorSlabBenchOutline.h"

namespace {

/// A slab on the bench outline about (dx, 0), rising at `slope` along +x
/// from a pivot at (pivotX, 0, 0).
std::unique_ptr<QorDbSlab> benchSlab(int n, double dx = 0.0, double slope = 0.0,
                                     double pivotX = 0.0)
{
  qorSetUpEdifexBenchLibrary("QorSlabReshapeBench");
  auto slab = std::make_unique<QorDbSlab>();
  if (slab->setOutline(qorBenchStarOutline(n, dx)) != Kymo::eOk ||
      slab->setPivot({pivotX, 0, 0}) != Kymo::eOk || slab->setSlope(slope) != Kymo::eOk)
    std::abort();
  return slab;
}

void BM_SlabTrimAlongPath(benchmark::State& state)
{
  const int n = static_cast<int>(state.range(0));
  const std::unique_ptr<QorDbSlab> whole = benchSlab(n);
  const std::vector<KyGePoint3d> path{{100, -12000, 0}, {300, 0, 0}, {100, 12000, 0}};
  for (auto _ : state) {
    state.PauseTiming();
    QorDbSlab slab;
    slab.setOutline(whole->outline());
    state.ResumeTiming();
    if (slab.cutAlong(path, {0, 0, 1}) != Kymo::eOk)
      state.SkipWithError("the trim was refused");
  }
  state.SetComplexityN(n);
}

void BM_SlabCutAndCopy(benchmark::State& state)
{
  const int n = static_cast<int>(state.range(0));
  const std::unique_ptr<QorDbSlab> whole = benchSlab(n);
  const std::vector<KyGePoint3d> ring{{-2000, -12000, 0},
                                      {2000, -12000, 0},
                                      {2000, 12000, 0},
                                      {-2000, 12000, 0},
                                      {-2000, -12000, 0}};
  const std::vector<KyGePoint3d> back(ring.rbegin(), ring.rend());
  for (auto _ : state) {
    state.PauseTiming();
    QorDbSlab slab, copy;
    slab.setOutline(whole->outline());
    copy.setOutline(whole->outline());
    std::vector<QorSlabOutline> parts;
    state.ResumeTiming();
    if (copy.cutAlong(ring, {0, 0, 1}, &parts) != Kymo::eOk ||
        slab.cutAlong(back, {0, 0, 1}, &parts) != Kymo::eOk)
      state.SkipWithError("a cut was refused");
  }
  state.SetComplexityN(n);
}

void BM_SlabMiter(benchmark::State& state)
{
  const int n = static_cast<int>(state.range(0));
  // Rising at 30 degrees towards each other, they meet over x = 0.
  const double slope = std::numbers::pi / 6.0;
  const std::unique_ptr<QorDbSlab> left = benchSlab(n, -5000, slope, -15000);
  const std::unique_ptr<QorDbSlab> right = benchSlab(n, 5000, -slope, 15000);
  for (auto _ : state) {
    state.PauseTiming();
    QorDbSlab a, b;
    a.setOutline(left->outline());
    a.setPivot(left->pivot());
    a.setSlope(slope);
    b.setOutline(right->outline());
    b.setPivot(right->pivot());
    b.setSlope(-slope);
    state.ResumeTiming();
    if (qorMiterSlabs(a, b) != Kymo::eOk)
      state.SkipWithError("the mitre was refused");
  }
  state.SetComplexityN(n);
}

} // namespace

BENCHMARK(BM_SlabTrimAlongPath)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_SlabCutAndCopy)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_SlabMiter)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

BENCHMARK_MAIN();
