// KyDbQdfBench.cpp - the native file over drawings of many lines and a tenth
// as many block references: save and open time, file size and memory per line.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "KyDbBenchDrawings.h"
#include "KyDbBenchHeap.h"
#include "KyDbDatabase.h"

namespace {

std::string benchFile(const char* what)
{
  return (std::filesystem::temp_directory_path() /
          ("kydb-bench-" + std::to_string(::getpid()) + "-" + what + ".qdf"))
      .string();
}

void BM_QdfSave(benchmark::State& state)
{
  const auto db = linesAndReferences(state.range(0));
  const std::string file = benchFile("save");
  for (auto _ : state)
    if (db->saveAs(file) != Kymo::eOk)
      state.SkipWithError(db->lastFileMessage().c_str());
  state.counters["file_bytes_per_line"] =
      static_cast<double>(std::filesystem::file_size(file)) / static_cast<double>(state.range(0));
  state.SetComplexityN(state.range(0));
  std::filesystem::remove(file);
}

void BM_QdfOpen(benchmark::State& state)
{
  const std::string file = benchFile("open");
  linesAndReferences(state.range(0))->saveAs(file);
  for (auto _ : state) {
    KyDbDatabase db(false);
    if (db.readQdfFile(file) != Kymo::eOk)
      state.SkipWithError(db.lastFileMessage().c_str());
  }
  state.SetComplexityN(state.range(0));
  std::filesystem::remove(file);
}

/// Heap bytes the drawing holds per line (its references included), as the
/// counting allocator the drawing's memory comes through sees them.
void BM_MemoryPerLine(benchmark::State& state)
{
  double perLine = 0;
  for (auto _ : state) {
    const std::size_t before = KyDbBenchHeap::live();
    auto db = linesAndReferences(state.range(0));
    const std::size_t after = KyDbBenchHeap::live();
    perLine = static_cast<double>(after - before) / static_cast<double>(state.range(0));
  }
  state.counters["heap_bytes_per_line"] = perLine;
  state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_QdfSave)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_QdfOpen)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_MemoryPerLine)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
