// QorDrawingUnitsBench.cpp - a drawing of n mass elements scaled from
// millimetres to metres and back; `x_save` compares one scaling with saving
// the same drawing to a native file, which it should stay within 3 times of.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbMassElem.h"
#include "QorDrawingUnits.h"

namespace {

void setUpLibrary()
{
  // The benchmark library may call a benchmark function several times, so statics limit this
  // set-up to the first call. The app object also has to outlast that call, as the services are
  // acquired with its address.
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
    // The integer division i / 1000 starts a new row every 1000 boxes: box 2500 lands at x = 500 *
    // 5000 = 2500000 and y = 2 * 5000 = 10000.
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

void BM_RescaleDrawingUnits(benchmark::State& state)
{
  setUpLibrary();
  KyDbDatabase db;
  hostApplicationServices()->setWorkingDatabase(&db);
  addBoxes(db, state.range(0));
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "QorDrawingUnitsBench.qdf";
  // Timed once, before any scaling, as the yardstick for x_save.
  const double save = secondsOf([&] { db.saveAs(file.string()); });
  std::filesystem::remove(file);
  bool toMetres = true;
  double scaled = 0.0;
  for (auto _ : state) {
    scaled = secondsOf([&] {
      qorRescaleDrawingUnits(toMetres ? 25 : 2, toMetres ? 2 : 25, false, &db);
    });
    // Each pass undoes the one before: a width of 2000 becomes 2, then 2000 again. Without the
    // flip the sizes would drift further with every pass.
    toMetres = !toMetres;
  }
  // This uses the last pass alone: 0.3 s against a save of 0.1 s reports 3.
  state.counters["x_save"] = scaled / save;
  state.SetComplexityN(state.range(0));
  // Cleared before db is destroyed at the end of this function, so that the host services keep no
  // pointer to it.
  hostApplicationServices()->setWorkingDatabase(nullptr);
}
BENCHMARK(BM_RescaleDrawingUnits)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
