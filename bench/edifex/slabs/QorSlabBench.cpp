// QorSlabBench.cpp - slab outlines of 1k to 100k vertices, half of their
// edges arcs: the union with a copy shifted by a third of an edge, a trim by
// a plane through the middle, the update that makes the body, and the plan's
// shell, each against the outline's size. The aim: each under 2 s at 100k,
// growing as n log n.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "../QorEdifexBenchLibrary.h"
#include "../QorSlabBenchOutline.h"
#include "FormixBody.h"
#include "KyGeLine2d.h"
#include "KyGePlane.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorEdifexCoreApp.h"
#include "QorGeCompCurve2d.h"
#include "QorGeProfile.h"
#include "QorSlabBody.h"
#include "QorSlabOutline.h"

namespace {

QorSlabOutline starOutline(int n, double dx = 0.0)
{
  qorSetUpEdifexBenchLibrary("QorSlabBench");
  return qorBenchStarOutline(n, dx);
}

void BM_SlabUnion(benchmark::State& state)
{
  const int n = static_cast<int>(state.range(0));
  const QorSlabOutline outline = starOutline(n);
  const QorSlabOutline shifted = starOutline(n, 2.0 * std::numbers::pi * 10000.0 / n / 3.0);
  for (auto _ : state) {
    QorSlabOutline united = outline;
    benchmark::DoNotOptimize(united.combine(shifted, QorSlabOutline::Boolean::kUnion));
  }
  state.SetComplexityN(n);
}

void BM_SlabTrim(benchmark::State& state)
{
  const int n = static_cast<int>(state.range(0));
  const QorSlabOutline outline = starOutline(n);
  const KyGeLine2d middle(KyGePoint2d(100.0, 0.0), KyGeVector2d(0.0, 1.0));
  for (auto _ : state) {
    QorSlabOutline trimmed = outline;
    benchmark::DoNotOptimize(trimmed.keepLeftOf(middle));
  }
  state.SetComplexityN(n);
}

void BM_SlabUpdate(benchmark::State& state)
{
  const int n = static_cast<int>(state.range(0));
  const QorSlabOutline outline = starOutline(n);
  const KyGePlane top({0, 0, 0}, KyGeVector3d(-0.5, 0, 1).normal());
  for (auto _ : state) {
    Formix::Body body;
    benchmark::DoNotOptimize(qorMakeSlabBody(outline, top, 200.0, body));
  }
  state.SetComplexityN(n);
}

void BM_SlabPlanShell(benchmark::State& state)
{
  const int n = static_cast<int>(state.range(0));
  const QorSlabOutline outline = starOutline(n);
  for (auto _ : state) {
    std::vector<KyGePoint3d> vertices;
    std::vector<std::int32_t> faces;
    outline.profile()->getShellLoops(QorGeSampleRequest(), vertices, faces);
    benchmark::DoNotOptimize(faces.size());
  }
  state.SetComplexityN(n);
}

} // namespace

BENCHMARK(BM_SlabUnion)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_SlabTrim)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_SlabUpdate)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_SlabPlanShell)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

BENCHMARK_MAIN();
