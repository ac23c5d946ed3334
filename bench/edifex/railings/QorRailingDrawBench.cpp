// QorRailingDrawBench.cpp - what drawing a railing costs: a zigzag railing
// of 1k to 100k posts and balusters (a post every 1000, three balusters
// between, a bend every 4000), drawn in plan and in the model into a stream
// that records what reaches its primitives. Linear in the posts, balusters
// and rail stretches; the aim is 100k under 2 s each way.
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
#include "QorRailingDisplay.h"
#include "QorStreamKymo.h"

namespace {

/// Posts 1000 apart with three balusters between: `count` of both together.
std::unique_ptr<QorDbRailing> railingOfUprights(std::int64_t count)
{
  const std::int64_t bends = std::max<std::int64_t>(1, count / 16);
  std::vector<KyGePoint2d> points;
  for (std::int64_t i = 0; i <= bends; ++i)
    points.emplace_back(double(i) * 4000.0, (i % 2) * 500.0);
  auto railing = std::make_unique<QorDbRailing>();
  if (railing->setPathPoints(points) != Kymo::eOk || railing->setPostSpacing(1000) != Kymo::eOk ||
      railing->setBalusterSpacing(250) != Kymo::eOk)
    return nullptr;
  railing->postCount();
  return railing;
}

template <class Rep> void drawRailing(benchmark::State& state)
{
  qorSetUpEdifexBenchLibrary("QorRailingDrawBench");
  const std::unique_ptr<QorDbRailing> railing = railingOfUprights(state.range(0));
  if (!railing) {
    state.SkipWithError("the railing was refused");
    return;
  }
  Rep rep;
  for (auto _ : state) {
    QorBenchPrimitiveCounter sink;
    sink.pushObject(railing.get());
    benchmark::DoNotOptimize(rep.draw(&sink));
    sink.popObject();
    benchmark::DoNotOptimize(sink.lines + sink.faces);
  }
  state.counters["uprights"] = double(railing->postCount() + railing->balusterInstanceCount());
  state.SetComplexityN(state.range(0));
}

void BM_RailingPlan(benchmark::State& state)
{
  drawRailing<QorDbDispRepRailingPlan>(state);
}

void BM_RailingModel(benchmark::State& state)
{
  drawRailing<QorDbDispRepRailingModel>(state);
}

} // namespace

BENCHMARK(BM_RailingPlan)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_RailingModel)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
