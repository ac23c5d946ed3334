// QorStairDrawBench.cpp - what drawing a stair costs: one multi-landing stair
// of 1k to 100k risers drawn by its plan and model representations into a
// stream that counts what reaches the primitives. The model is timed as it
// is made after a change and as it is drawn again from the bodies the stair
// keeps. Linear in the risers; the aim is 100k risers under 1 s each way.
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

/// Draws the stair by the representation; `changed` drops the model the
/// stair keeps first, as a change of the stair does.
template <class Rep> void drawStair(benchmark::State& state, bool changed)
{
  const std::unique_ptr<QorDbStair> stair = laidOutStair(state);
  if (!stair)
    return;
  Rep rep;
  const auto drawOnce = [&] {
    QorBenchPrimitiveCounter sink;
    sink.pushObject(stair.get());
    benchmark::DoNotOptimize(rep.draw(&sink));
    sink.popObject();
    benchmark::DoNotOptimize(sink.lines + sink.faces);
  };
  // A draw of an unchanged stair finds what the first one made: make it
  // before the clock runs, or one timed round of many risers is all making.
  if (!changed)
    drawOnce();
  for (auto _ : state) {
    if (changed)
      stair->keepModelCache(nullptr);
    drawOnce();
  }
  state.SetComplexityN(state.range(0));
}

void BM_StairPlan(benchmark::State& state)
{
  drawStair<QorDbDispRepStairPlan>(state, false);
}

void BM_StairModelMade(benchmark::State& state)
{
  drawStair<QorDbDispRepStairModel>(state, true);
}

void BM_StairModelKept(benchmark::State& state)
{
  drawStair<QorDbDispRepStairModel>(state, false);
}

} // namespace

BENCHMARK(BM_StairPlan)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_StairModelMade)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_StairModelKept)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
