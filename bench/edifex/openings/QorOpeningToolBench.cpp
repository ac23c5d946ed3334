// bench/edifex/openings/QorOpeningToolBench.cpp - palettes of 1k to 100k door
// and window tools, each naming its style, sizes and placing values, saved and
// loaded again: a tool's round trip reads and writes only its own XML, so the
// time per tool stays flat (aim: under 100 us a tool).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "KyApDocManager.h"
#include "KyComBase.h"
#include "KyTcCatalog.h"
#include "QorToolOpenFiller.h"

#include "../../QorBenchModules.h"

namespace {

std::filesystem::path benchFolder()
{
  const auto folder = std::filesystem::temp_directory_path() / "qor-opening-tool-bench";
  std::filesystem::create_directories(folder);
  return folder;
}

/// A palette file of n tools, doors and windows in turn, of the standard style.
std::filesystem::path paletteOf(std::int64_t count)
{
  const auto file = benchFolder() / ("openings-" + std::to_string(count) + ".xml");
  std::ofstream out(file);
  out << "<ToolPalette Name=\"Openings\">";
  for (std::int64_t i = 0; i < count; ++i) {
    const bool door = i % 2 == 0;
    char id[64];
    std::snprintf(id, sizeof id, "{%08X-0000-4000-8000-%012llX}", static_cast<unsigned>(i),
                  static_cast<unsigned long long>(i));
    const char* element = door ? "QorDbDoor" : "QorDbWindow";
    out << "<Tool ID=\"" << id << "\"><Name>Opening " << i << "</Name><StockToolRef idValue=\""
        << kyGuidText(door ? kQorDoorToolClass : kQorWindowToolClass)
        << "\"/><Data><Units>mm</Units><QorDbOpeningBase><Width>" << 800 + i % 400
        << "</Width><Height>2100</Height></QorDbOpeningBase><QorDbOpenFiller><OpenPct>30"
           "</OpenPct></QorDbOpenFiller><"
        << element << "><Style>Standard</Style><Dimension MeasureTo=\"1\" "
        << (door ? "ThresholdHeight" : "SillHeight")
        << "=\"100\" HeadHeight=\"2200\" SwingAngle=\"90\"/></" << element << "></Data></Tool>";
  }
  out << "</ToolPalette>";
  return file;
}

bool setUp(benchmark::State& state)
{
  static const bool ready = [] {
    if (!qorBenchLoadModule("QorEdifex40"))
      return false;
    kyDocManagerPtr()->newDocument("bench.qdf");
    return true;
  }();
  if (!ready)
    state.SkipWithError("the building-element plug-in didn't load");
  return ready;
}

void BM_OpeningToolRoundTrips(benchmark::State& state)
{
  if (!setUp(state))
    return;
  std::string why;
  const auto in = paletteOf(state.range(0));
  const auto out = benchFolder() / "saved.xml";
  for (auto _ : state)
    if (!kytcPalette().load(in, why) || !kytcPalette().save(out, why))
      state.SkipWithError(why.c_str());
  kytcPalette().clear();
  state.SetComplexityN(state.range(0));
  state.counters["perTool"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_OpeningToolRoundTrips)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
