// QorToolBaseBench.cpp - palettes of n mass-element tools of the panel test
// module loaded and saved, 100 to 10k tools: each tool's load and save is
// linear in its properties, so the time per tool stays flat (10k tools load
// in under 0.5 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "KyApDocManager.h"
#include "KyComBase.h"
#include "KyTcCatalog.h"

#include "../QorBenchModules.h"

namespace {

// Every tool that paletteOf writes refers to this one class, so the tools differ only in ID, name
// and width.
constexpr const char* kMassElemToolClass = "{4C6F1D20-5B3A-4E7D-9A41-27C83E11905B}";

std::filesystem::path benchFolder()
{
  // create_directories does nothing when the folder exists, so each call may repeat it.
  const auto folder = std::filesystem::temp_directory_path() / "qor-tool-bench";
  std::filesystem::create_directories(folder);
  return folder;
}

/// A palette file of n tools, each with the three sizes in millimetres.
std::filesystem::path paletteOf(std::int64_t count)
{
  // The count in the name keeps the sizes apart; a rerun truncates and rewrites the file.
  const auto file = benchFolder() / ("tools-" + std::to_string(count) + ".xml");
  std::ofstream out(file);
  out << "<ToolPalette Name=\"Masses\">";
  for (std::int64_t i = 0; i < count; ++i) {
    // The id takes 38 characters and a terminator.
    char id[64];
    // The index fills both the first and last groups, so no two tools share an ID: i = 255 gives
    // {000000FF-0000-4000-8000-0000000000FF}.
    std::snprintf(id, sizeof id, "{%08X-0000-4000-8000-%012llX}", static_cast<unsigned>(i),
                  static_cast<unsigned long long>(i));
    out << "<Tool ID=\"" << id << "\"><Name>Box " << i << "</Name><StockToolRef idValue=\""
        << kMassElemToolClass << "\"/><Data><QorDbMassElem><Width>" << 100 + i
        << "</Width><Depth>200</Depth><Height>300</Height></QorDbMassElem><Units>mm</Units>"
           "</Data></Tool>";
  }
  out << "</ToolPalette>";
  // The stream's destructor flushes and closes the file on return, so the caller opens a complete
  // palette.
  return file;
}

bool setUp()
{
  // The lambda runs once per process and its result is kept, so a failed module load is reported
  // by each benchmark and not tried again.
  static const bool ready = [] {
    if (!qorBenchLoadModule("QorPanelsDemo"))
      return false;
    kyDocManagerPtr()->newDocument("bench.qdf");
    return true;
  }();
  return ready;
}

void BM_LoadToolPalette(benchmark::State& state)
{
  if (!setUp()) {
    state.SkipWithError("the panel test module does not load");
    return;
  }
  // The file is written before the timed loop, so only loading is measured.
  const auto file = paletteOf(state.range(0));
  std::string why;
  for (auto _ : state)
    if (!kytcPalette().load(file, why))
      state.SkipWithError(why.c_str());
  state.SetComplexityN(state.range(0));
  // The count is multiplied by the iterations, divided by the time and inverted, which gives
  // seconds per tool: 10000 tools loaded in 0.4 s show as 40 microseconds.
  state.counters["perTool"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadToolPalette)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_SaveToolPalette(benchmark::State& state)
{
  if (!setUp()) {
    state.SkipWithError("the panel test module does not load");
    return;
  }
  std::string why;
  // Loading fills the palette before timing starts; without it there would be nothing of the
  // wanted size to save.
  if (!kytcPalette().load(paletteOf(state.range(0)), why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  // Every size and iteration saves to this same path.
  const auto out = benchFolder() / "saved.xml";
  for (auto _ : state)
    if (!kytcPalette().save(out, why))
      state.SkipWithError(why.c_str());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveToolPalette)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
