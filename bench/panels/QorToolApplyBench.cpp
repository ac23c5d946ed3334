// QorToolApplyBench.cpp - the demonstration module's mass-element tool
// applied to 1k to 100k mass elements, each opened once per carried
// property, so the time per element stays flat (100k in under 2 s); and a
// tool image rendered off screen, 100 a run (each under 50 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "KyApDocManager.h"
#include "KyTcCatalog.h"
#include "QorToolApply.h"
#include "QorToolBase.h"
#include "QorToolImages.h"

#include "../QorBenchCounters.h"
#include "../QorBenchModules.h"
#include "../QorMassElemBenchDrawing.h"

namespace {

/// The module loaded, a drawing open and a palette of one box tool that
/// carries a width and a height; the tool, or null.
QorToolBase* boxTool()
{
  static QorToolBase* const tool = []() -> QorToolBase* {
    if (!qorBenchLoadModule("QorPanelsDemo"))
      return nullptr;
    kyDocManagerPtr()->newDocument("bench.qdf");
    const auto folder = std::filesystem::temp_directory_path() / "qor-tool-apply-bench";
    std::filesystem::create_directories(folder);
    const auto file = folder / "tools.xml";
    std::ofstream(file) << "<ToolPalette Name=\"Masses\"><Tool "
                           "ID=\"{0A1B2C3D-0000-4000-8000-000000000001}\"><Name>Box</Name>"
                           "<StockToolRef idValue=\"{4C6F1D20-5B3A-4E7D-9A41-27C83E11905B}\"/>"
                           "<Data><QorDbMassElem><Width>2500</Width><Height>3500</Height>"
                           "</QorDbMassElem><Units>mm</Units></Data></Tool></ToolPalette>";
    std::string why;
    if (!kytcPalette().load(file, why))
      return nullptr;
    return static_cast<QorToolBase*>(kytcPalette().entry(1)->tool.p);
  }();
  return tool;
}

void BM_ApplyToolToMassElements(benchmark::State& state)
{
  QorToolBase* tool = boxTool();
  if (!tool) {
    state.SkipWithError("the demonstration module's tool does not load");
    return;
  }
  KyDbDatabase* db = kyDocManagerPtr()->curDocument()->database();
  const KyDbObjectIdArray ids = qorAddBenchBoxes(*db, state.range(0));
  for (auto _ : state)
    for (KyDbObjectId id : ids)
      if (!qorApplyToolToObjectId(tool, id, 2, kQorApplyExecuteHooks | kQorApplyGiveOwner))
        state.SkipWithError("an element did not take the tool");
  qorBenchPerItem(state, "perElement");
  for (KyDbObjectId id : ids)
    if (KyDbOpenGuard<KyDbEntity> box(id, KyDbOpenMode::eForWrite); box)
      box->erase();
}
BENCHMARK(BM_ApplyToolToMassElements)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_ToolImages(benchmark::State& state)
{
  QorToolBase* tool = boxTool();
  if (!tool) {
    state.SkipWithError("the demonstration module's tool does not load");
    return;
  }
  for (auto _ : state)
    for (std::int64_t i = 0; i < state.range(0); ++i) {
      std::string file;
      if (!qorCreateToolImageFile(tool, file))
        state.SkipWithError("no tool image");
      std::filesystem::remove(file);
    }
  qorBenchPerItem(state, "perImage");
}
BENCHMARK(BM_ToolImages)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
