// KyPaletteBench.cpp - the property palette over n selected mass elements:
// listing its rows and setting the layer of all of them, 1k to 100k objects,
// each object opened once per call (O(n·p) for p properties); and a tool
// palette file of n tools loaded, 100 to 10k tools (O(n)).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "KyComBase.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyEdSelection.h"
#include "KyPpPropertyPalette.h"
#include "KyRxClass.h"
#include "KyTcCatalog.h"
#include "KyTcCommandTool.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbMassElem.h"

namespace {

// The function-local statics are initialised on the first call only, in the order written, so the
// app exists before the lambda hands its address to the core services. Later benchmarks in the
// same process pass straight through.
void setUpLibrary()
{
  static QorAppOvx app("KyPaletteBench", nullptr, nullptr, QOR_CORE_TEXTS);
  static const bool done = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    return QorCoreServices::acquire(&app) == 0;
  }();
  (void)done;
}

/// A drawing of n boxes on layers A and B in turn, all selected; layer C too.
class SelectedBoxes {
public:
  // Runs the library setup before any box is made and leaves the boxes as the current selection,
  // which the palette calls below work on without being passed any ids.
  explicit SelectedBoxes(std::int64_t count)
  {
    setUpLibrary();
    hostApplicationServices()->setWorkingDatabase(&mDb);
    for (const char* name : {"A", "B", "C"}) {
      // The guard lives for one turn of the loop, so the layer table is closed again before the
      // next layer and before model space is opened.
      KyDbOpenGuard<KyDbLayerTable> layers(mDb.layerTableId(), KyDbOpenMode::eForWrite);
      auto layer = std::make_unique<KyDbLayerTableRecord>();
      layer->setName(name);
      KyDbObjectId id;
      layers->add(std::move(layer), id);
    }
    ads_name set;
    kyedSSAdd(nullptr, nullptr, set);
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDb.modelSpaceId(), KyDbOpenMode::eForWrite);
    for (std::int64_t i = 0; i < count; ++i) {
      auto box = std::make_unique<QorDbMassElem>();
      box->setDatabaseDefaults(&mDb);
      // Even boxes go on A and odd ones on B, so 1000 boxes give 500 on each and the selection
      // starts with mixed layers. C stays empty.
      box->setLayer(i % 2 ? "B" : "A");
      KyDbObjectId id;
      space->appendKyDbEntity(id, std::move(box));
      ads_name entity;
      kydbGetAdsName(entity, id);
      kyedSSAdd(entity, set, set);
    }
    // Closed by hand, as the guard would otherwise keep model space open for write until the
    // constructor ends.
    space.close();
    kyedSSSetFirst(set, set);
    kyedSSFree(set);
  }
  // The body runs before mDb is destroyed, so the selection and the working database are let go
  // while the drawing still exists.
  ~SelectedBoxes()
  {
    kyedSSSetFirst(nullptr, nullptr);
    hostApplicationServices()->setWorkingDatabase(nullptr);
  }

private:
  KyDbDatabase mDb;
};

void BM_PaletteDump(benchmark::State& state)
{
  SelectedBoxes boxes(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(kyppDump(kyppRows()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PaletteDump)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_PaletteSetLayer(benchmark::State& state)
{
  SelectedBoxes boxes(state.range(0));
  // Starting with C makes the first pass move every box; starting with A would leave half of them
  // where they are. After that the passes alternate A, C, A, so each one is a real change.
  bool toC = true;
  for (auto _ : state) {
    // An empty result means success; other text counts as a failure.
    if (!kyppSetValue("Layer", toC ? "C" : "A").empty())
      state.SkipWithError("the layer was not set");
    toC = !toC;
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PaletteSetLayer)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_ToolPaletteLoad(benchmark::State& state)
{
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("KyPaletteBench-" + std::to_string(state.range(0)) + ".xml");
  {
    // The inner block closes the stream, so the whole file is on disk before the first load.
    std::ofstream out(file);
    out << "<ToolPalette Name=\"Bench\">\n";
    for (std::int64_t i = 0; i < state.range(0); ++i) {
      GUID id{};
      // Each tool gets an id of its own, while all of them refer to the same stock tool class.
      CoCreateGuid(&id);
      out << "<Tool ID=\"" << kyGuidText(id) << "\"><Name>Tool " << i
          << "</Name><StockToolRef idValue=\"" << kyGuidText(CLSID_KyTcCommandTool)
          << "\"/><Data><Command>LINE</Command></Data></Tool>\n";
    }
    out << "</ToolPalette>\n";
  }
  std::string why;
  for (auto _ : state)
    if (!kytcPalette().load(file, why))
      state.SkipWithError(why.c_str());
  kytcPalette().clear();
  std::filesystem::remove(file);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ToolPaletteLoad)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
