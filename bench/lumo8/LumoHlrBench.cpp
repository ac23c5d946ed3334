// LumoHlrBench.cpp - the hidden-line pipeline of lumo8 over the modeller's
// hidden-line benchmark scene (its grid of columns, sent as faces and
// edges), run beside that benchmark so the two times compare in one run.
#include "Lumo8Scenes.h"

#include <benchmark/benchmark.h>

namespace {

void LumoHiddenLines(benchmark::State& state, int projection)
{
  const Lumo8Scene scene = lumo8ColumnScene(static_cast<int>(state.range(0)));
  long lines = 0;
  for (auto _ : state) {
    const Lumo8Capture capture = lumo8Render(scene, projection, true, false, 100000, false);
    lines = static_cast<long>(capture.indices.size());
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["faces"] = static_cast<double>(scene.faces.size());
  state.SetComplexityN(static_cast<long>(scene.faces.size()));
}

void LumoHiddenLinesParallel(benchmark::State& state)
{
  LumoHiddenLines(state, 1);
}
void LumoHiddenLinesPerspective(benchmark::State& state)
{
  LumoHiddenLines(state, 0);
}

} // namespace

BENCHMARK(LumoHiddenLinesParallel)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 17)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(LumoHiddenLinesPerspective)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 17)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

BENCHMARK_MAIN();
