// QorZoomToObjectsBench.cpp - zooming to every one of n mass elements, which
// are measured as they draw; `x_save` compares one zoom with saving the same
// drawing to a native file, which it should stay within 3 times of.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyRxDynamicLinker.h"
#include "QorTestRegistryDir.h"
#include "QorZoomToObjects.h"

#include "../QorMassElemBenchDrawing.h"

namespace {

/// The command module and the library as the host loads them, with a
/// registry folder of their own, and a ZOOM that only takes its window:
/// the measuring is what grows.
bool loadModules()
{
  static QorTestRegistryDir registry;
  static const bool loaded = [] {
    kyrxDynamicLinker()->setModuleSearchPath({QOR_MODULES});
    kyedRegCmds()->addCommand("QorZoomBench", "ZOOM", "ZOOM", 0, [] {
      std::string answer;
      for (int i = 0; i < 3; ++i)
        kyedGetString(0, "", answer);
    });
    return kyrxDynamicLinker()->loadApp("QorVerbix40", KyRx::kOnLoadRequest, true, false);
  }();
  return loaded;
}

double secondsOf(const auto& work)
{
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ZoomToObjects(benchmark::State& state)
{
  if (!loadModules()) {
    state.SkipWithError("the command module didn't load");
    return;
  }
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  KyDbDatabase& db = *document->database();
  const KyDbObjectIdArray ids = qorAddBenchBoxes(db, state.range(0));
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "QorZoomToObjectsBench.qdf";
  const double save = secondsOf([&] { db.saveAs(file.string()); });
  std::filesystem::remove(file);
  QorZoomToObjects zoom(&db);
  double zoomed = 0.0;
  for (auto _ : state)
    zoomed = secondsOf([&] {
      if (zoom.zoomToObjects(ids) != Kymo::eOk)
        state.SkipWithError("nothing was measured");
    });
  state.counters["x_save"] = zoomed / save;
  state.SetComplexityN(state.range(0));
  kyDocManagerPtr()->closeAll();
}
BENCHMARK(BM_ZoomToObjects)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
