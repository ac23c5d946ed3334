// QorDrawingUnitsBench.cpp - a drawing of n mass elements scaled from
// millimetres to metres and back, and zoomed to all its objects; `x_save`
// compares one scaling or zoom with saving the same drawing to a native
// file, which each should stay within 3 times of.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyRxClass.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbMassElem.h"
#include "QorDrawingUnits.h"
#include "QorZoomToObjects.h"

namespace {

void setUpLibrary()
{
  static QorAppOvx app("QorDrawingUnitsBench", nullptr, nullptr, QOR_CORE_TEXTS);
  static const bool done = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    return QorCoreServices::acquire(&app) == 0;
  }();
  (void)done;
}

void addBoxes(KyDbDatabase& db, std::int64_t count)
{
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
  for (std::int64_t i = 0; i < count; ++i) {
    auto box = std::make_unique<QorDbMassElem>();
    box->setWidth(2000);
    box->setDepth(3000);
    box->setHeight(4000 + double(i % 7));
    box->setLocation(KyGePoint3d(double(i % 1000) * 5000, double(i / 1000) * 5000, 0));
    KyDbObjectId id;
    space->appendKyDbEntity(id, std::move(box));
  }
}

double secondsOf(const auto& work)
{
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double secondsToSave(KyDbDatabase& db)
{
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "QorDrawingUnitsBench.qdf";
  const double save = secondsOf([&] { db.saveAs(file.string()); });
  std::filesystem::remove(file);
  return save;
}

void BM_RescaleDrawingUnits(benchmark::State& state)
{
  setUpLibrary();
  KyDbDatabase db;
  hostApplicationServices()->setWorkingDatabase(&db);
  addBoxes(db, state.range(0));
  const double save = secondsToSave(db);
  bool toMetres = true;
  double scaled = 0.0;
  for (auto _ : state) {
    scaled = secondsOf(
        [&] { qorRescaleDrawingUnits(toMetres ? 25 : 2, toMetres ? 2 : 25, false, &db); });
    toMetres = !toMetres;
  }
  state.counters["x_save"] = scaled / save;
  state.SetComplexityN(state.range(0));
  hostApplicationServices()->setWorkingDatabase(nullptr);
}
BENCHMARK(BM_RescaleDrawingUnits)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The host's zoom only takes its window here: the measuring is what grows.
void BM_ZoomToObjects(benchmark::State& state)
{
  setUpLibrary();
  kyedRegCmds()->addCommand("QorZoomBench", "ZOOM", "ZOOM", 0, [] {
    std::string answer;
    for (int i = 0; i < 3; ++i)
      kyedGetString(0, "", answer);
  });
  KyDbDatabase db;
  hostApplicationServices()->setWorkingDatabase(&db);
  addBoxes(db, state.range(0));
  KyDbObjectIdArray ids;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      ids.push_back(it.objectId());
  }
  const double save = secondsToSave(db);
  QorZoomToObjects zoom(&db);
  double zoomed = 0.0;
  for (auto _ : state)
    zoomed = secondsOf([&] { benchmark::DoNotOptimize(zoom.zoomToObjects(ids)); });
  state.counters["x_save"] = zoomed / save;
  state.SetComplexityN(state.range(0));
  hostApplicationServices()->setWorkingDatabase(nullptr);
  kyedRegCmds()->removeGroup("QorZoomBench");
}
BENCHMARK(BM_ZoomToObjects)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
