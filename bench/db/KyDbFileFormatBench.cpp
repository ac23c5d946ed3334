// KyDbFileFormatBench.cpp - the same drawing (lines and a tenth as many block
// references) saved and opened as a native file and as DXF, side by side:
// file MB/s, file bytes per line, and the heap an open takes per line, per file
// byte and per byte of the file and the drawing together.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "KyDbBenchDrawings.h"
#include "KyDbBenchHeap.h"
#include "KyDbDatabase.h"

namespace {
enum Format { kQdf, kDxf };

std::string benchFile(const benchmark::State& state, const char* what)
{
  const char* extension = state.range(0) == kQdf ? ".qdf" : ".dxf";
  return (std::filesystem::temp_directory_path() /
          ("kydb-format-" + std::to_string(::getpid()) + "-" + what + extension))
      .string();
}

void setLabels(benchmark::State& state, double fileBytes)
{
  state.SetLabel(state.range(0) == kQdf ? "qdf" : "dxf");
  state.SetBytesProcessed(std::int64_t(double(state.iterations()) * fileBytes));
  state.counters["file_bytes_per_line"] = fileBytes / double(state.range(1));
}

void BM_FileSave(benchmark::State& state)
{
  const auto db = linesAndReferences(state.range(1));
  const std::string file = benchFile(state, "save");
  for (auto _ : state)
    if (db->saveAs(file) != Kymo::eOk)
      state.SkipWithError(db->lastFileMessage().c_str());
  setLabels(state, double(std::filesystem::file_size(file)));
  std::filesystem::remove(file);
}

void BM_FileOpen(benchmark::State& state)
{
  const std::string file = benchFile(state, "open");
  if (linesAndReferences(state.range(1))->saveAs(file) != Kymo::eOk) {
    state.SkipWithError("can't save the drawing");
    return;
  }
  const double bytes = double(std::filesystem::file_size(file));
  std::size_t growth = 0, held = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto db = std::make_unique<KyDbDatabase>(false);
    const std::size_t before = KyDbBenchHeap::live();
    KyDbBenchHeap::resetPeak();
    state.ResumeTiming();
    if (db->readDrawingFile(file) != Kymo::eOk)
      state.SkipWithError(db->lastFileMessage().c_str());
    state.PauseTiming();
    growth = std::max(growth, KyDbBenchHeap::peak() - before);
    held = KyDbBenchHeap::live() - before;
    db.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove(file);
  setLabels(state, bytes);
  state.counters["heap_bytes_per_line"] = double(held) / double(state.range(1));
  // Both files are read through windows on the heap: the growth is all the open takes.
  const double peak = double(growth);
  state.counters["peak_per_file_byte"] = peak / bytes;
  // What an open needs at its peak beside what it keeps: the file and the drawing.
  state.counters["peak_per_file_and_drawing"] = peak / (bytes + double(held));
}

void sizes(benchmark::internal::Benchmark* family)
{
  family->ArgNames({"qdf0dxf1", "lines"})->Unit(benchmark::kMillisecond);
}
} // namespace

BENCHMARK(BM_FileSave)->Apply(sizes)->ArgsProduct({{kQdf, kDxf}, {10'000, 100'000}});
BENCHMARK(BM_FileOpen)->Apply(sizes)->ArgsProduct({{kQdf, kDxf}, {10'000, 100'000}});
// A drawing of a million lines takes seconds a pass: a few passes tell enough.
// Where first touch of fresh memory is slow (virtual machines), these passes time
// page faults more than filing; GLIBC_TUNABLES=glibc.malloc.hugetlb=1 shows the filing.
BENCHMARK(BM_FileSave)->Apply(sizes)->ArgsProduct({{kQdf, kDxf}, {1'000'000}})->Iterations(3);
BENCHMARK(BM_FileOpen)->Apply(sizes)->ArgsProduct({{kQdf, kDxf}, {1'000'000}})->Iterations(3);
BENCHMARK_MAIN();
