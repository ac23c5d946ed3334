// QorRailingBench.cpp - the cost of laying a railing's posts out: paths of
// 1k to 100k vertices carrying as many posts, one fixed post in ten, and a
// straight railing with 1k to 100k fixed posts. Each grows linearly (the
// fixed posts are sorted once); the aim is 100k posts under 0.5 s.
#include <benchmark/benchmark.h>

#include "KyRxClass.h"
#include "KyRxHost.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorClassNumbers.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbRailing.h"
#include "../QorEdifexBenchLibrary.h"
#include "QorEdifexCoreApp.h"

namespace {

/// A zigzag of `vertices` vertices, 1000 apart in x, with posts no more than
/// 1100 apart (about one a vertex) and a fixed post near every tenth vertex.
std::unique_ptr<QorDbRailing> zigzagRailing(std::int64_t vertices)
{
  std::vector<KyGePoint2d> points;
  for (std::int64_t i = 0; i < vertices; ++i)
    points.emplace_back(double(i) * 1000.0, (i % 2) * 300.0);
  auto railing = std::make_unique<QorDbRailing>();
  if (railing->setPathPoints(points) != Kymo::eOk || railing->setPostSpacing(1100) != Kymo::eOk ||
      railing->setBalusterSpacing(600) != Kymo::eOk)
    return nullptr;
  const double step = railing->pathLength() / double(vertices);
  for (std::int64_t i = 0; i < vertices; i += 10)
    railing->addFixedPost(double(i) * step, 0, false);
  return railing;
}

void BM_RailingPathRecompute(benchmark::State& state)
{
  qorSetUpEdifexBenchLibrary("QorRailingBench");
  const std::unique_ptr<QorDbRailing> railing = zigzagRailing(state.range(0));
  if (!railing) {
    state.SkipWithError("the railing was refused");
    return;
  }
  for (auto _ : state) {
    if (railing->recompute() != Kymo::eOk)
      state.SkipWithError("recompute failed");
    benchmark::DoNotOptimize(railing->postCount());
  }
  state.counters["posts"] = railing->postCount();
  state.SetComplexityN(state.range(0));
}

void BM_RailingFixedPostsRecompute(benchmark::State& state)
{
  qorSetUpEdifexBenchLibrary("QorRailingBench");
  auto railing = std::make_unique<QorDbRailing>();
  const double length = double(state.range(0)) * 1000.0;
  railing->setPathPoints({{0, 0}, {length, 0}});
  railing->setPostSpacing(2000);
  // Added in an order far from sorted, from either end in turn, none on another.
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    const bool fromEnd = i % 2 == 1;
    railing->addFixedPost(double(i) * 1000.0 + (fromEnd ? 250.0 : 500.0),
                          fromEnd ? QorRailingFixedPost::kFromEnd : 0, false);
  }
  for (auto _ : state) {
    if (railing->recompute() != Kymo::eOk)
      state.SkipWithError("recompute failed");
    benchmark::DoNotOptimize(railing->postCount());
  }
  state.counters["posts"] = railing->postCount();
  state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_RailingPathRecompute)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_RailingFixedPostsRecompute)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

BENCHMARK_MAIN();
