// bench/edifex/openings/QorOpeningToolBench.cpp - 1k to 100k round trips of a
// door tool and a window tool through their XML, each naming its style, sizes
// and placing values: a round trip reads and writes only the tool's own XML
// (and readies its settings object anew), so the time per round trip stays
// flat (aim: under 100 us).
#include <benchmark/benchmark.h>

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

/// A palette file of one door tool and one window tool, each naming its
/// style, sizes and placing values.
std::filesystem::path paletteFile()
{
  const auto file = benchFolder() / "openings.xml";
  std::ofstream out(file);
  out << "<ToolPalette Name=\"Openings\">";
  for (const bool door : {true, false}) {
    const char* element = door ? "QorDbDoor" : "QorDbWindow";
    out << "<Tool ID=\"{0A1B2C3D-0000-4000-8000-00000000000" << (door ? 1 : 2)
        << "}\"><Name>Opening</Name><StockToolRef idValue=\""
        << kyGuidText(door ? kQorDoorToolClass : kQorWindowToolClass)
        << "\"/><Data><Units>mm</Units><QorDbOpeningBase><Width>900</Width><Height>2100"
           "</Height></QorDbOpeningBase><QorDbOpenFiller><OpenPct>30</OpenPct>"
           "</QorDbOpenFiller><"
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

/// n round trips, doors and windows in turn: the tool written into an
/// emptied node and loaded from it again, as the palette saves and reloads it.
void BM_OpeningToolRoundTrips(benchmark::State& state)
{
  if (!setUp(state))
    return;
  std::string why;
  if (!kytcPalette().load(paletteFile(), why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  IKymoTool* tools[] = {kytcPalette().entry(1)->tool, kytcPalette().entry(2)->tool};
  pugi::xml_document document;
  pugi::xml_node node = document.append_child("Data");
  for (auto _ : state)
    for (std::int64_t i = 0; i < state.range(0); ++i) {
      IKymoTool* tool = tools[i % 2];
      if (FAILED(tool->save(node)) || FAILED(tool->load(node))) {
        state.SkipWithError("a round trip failed");
        break;
      }
    }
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
