// QorBenchCounters.h - the time a benchmark takes for each of the items it
// ran over, beside its complexity.
#pragma once
#include <benchmark/benchmark.h>

/// The run's size (its first argument) as its complexity, and the time an
/// item under `name`.
inline void qorBenchPerItem(benchmark::State& state, const char* name)
{
  state.SetComplexityN(state.range(0));
  state.counters[name] = benchmark::Counter(static_cast<double>(state.range(0)),
                                            benchmark::Counter::kIsIterationInvariantRate |
                                                benchmark::Counter::kInvert);
}
