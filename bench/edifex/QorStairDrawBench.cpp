// QorStairDrawBench.cpp - what drawing a stair costs: the plan's outlines,
// tread lines and walking line, and the model's blocks and plates, for one
// multi-landing stair of 1k to 100k risers. Linear in the risers; the aim is
// 100k risers under 1 s each way.
#include <benchmark/benchmark.h>

#include "FormixBody.h"
#include "QorStairBenchStairs.h"
#include "QorStairDisplay.h"

namespace {

/// The stair laid out once, as a drawn stair is: drawing reads its components.
std::unique_ptr<QorDbStair> laidOutStair(benchmark::State& state)
{
  setUpStairLibrary();
  std::unique_ptr<QorDbStair> stair = stairWithRisers(int(state.range(0)));
  if (!stair || stair->update() != Kymo::eOk) {
    state.SkipWithError("the stair was refused");
    return nullptr;
  }
  return stair;
}

void BM_StairPlan(benchmark::State& state)
{
  const std::unique_ptr<QorDbStair> stair = laidOutStair(state);
  if (!stair)
    return;
  for (auto _ : state)
    benchmark::DoNotOptimize(qorStairPlanLines(*stair).treads.size());
  state.SetComplexityN(state.range(0));
}

void BM_StairModel(benchmark::State& state)
{
  const std::unique_ptr<QorDbStair> stair = laidOutStair(state);
  if (!stair)
    return;
  for (auto _ : state)
    benchmark::DoNotOptimize(qorStairModelBodies(*stair).size());
  state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_StairPlan)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_StairModel)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
