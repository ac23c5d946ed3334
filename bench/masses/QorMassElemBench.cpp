// QorMassElemBench.cpp - mass elements of one size share one body: the time
// to make n boxes and ask each for its body, and the heap each further box
// takes (its element and implementation objects, no body of its own). And a
// drawing read before the library loaded taking its n elements back from
// their proxies when it loads: linear, 100k under 2 s.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <vector>

#include "KyDbAccess.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbProxy.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbMassElem.h"
#include "QorImpMassElemBox.h"

namespace {

// Each further box may take a few hundred bytes of heap at most.
constexpr double kTargetBytesPerBox = 400;

// The library's classes and services, once per process as in the host.
void setUpLibrary()
{
  static QorAppOvx app("QorMassElemBench", nullptr, nullptr, QOR_CORE_TEXTS);
  static const bool done = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    return QorCoreServices::acquire(&app) == 0;
  }();
  (void)done;
}

std::vector<std::unique_ptr<QorDbMassElem>> equalBoxes(std::int64_t count)
{
  std::vector<std::unique_ptr<QorDbMassElem>> boxes;
  boxes.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    auto box = std::make_unique<QorDbMassElem>();
    box->setWidth(2);
    box->setDepth(3);
    box->setHeight(4);
    benchmark::DoNotOptimize(box->body());
    boxes.push_back(std::move(box));
  }
  return boxes;
}

void BM_EqualBoxesShareOneBody(benchmark::State& state)
{
  setUpLibrary();
  double perBox = 0;
  for (auto _ : state) {
    const std::size_t before = mallinfo2().uordblks;
    const auto boxes = equalBoxes(state.range(0));
    const std::size_t after = mallinfo2().uordblks;
    perBox = static_cast<double>(after - before) / static_cast<double>(state.range(0));
    state.counters["shared_bodies"] = static_cast<double>(QorImpMassElemBox::shapeCache().size());
  }
  state.counters["heap_bytes_per_box"] = perBox;
  state.counters["target_bytes_per_box"] = kTargetBytesPerBox;
  state.SetComplexityN(state.range(0));
}

constexpr double kTargetSecondsFor100kRevived = 2.0;

/// A drawing of `count` boxes in model space.
struct BoxDrawing {
  explicit BoxDrawing(std::int64_t count)
  {
    if (KyDbHostApplicationServices* host = hostApplicationServices())
      host->setWorkingDatabase(&db);
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    for (std::int64_t i = 0; i < count; ++i) {
      auto box = std::make_unique<QorDbMassElem>();
      box->setWidth(2);
      box->setDepth(3);
      box->setHeight(4);
      box->setLocation(KyGePoint3d(double(i % 300) * 12, double(i / 300) * 12, 0));
      box->setDatabaseDefaults(&db);
      KyDbObjectId id;
      space->appendKyDbEntity(id, std::move(box));
      handles.push_back(id.handle().value());
    }
  }
  ~BoxDrawing()
  {
    if (KyDbHostApplicationServices* host = hostApplicationServices())
      host->setWorkingDatabase(nullptr);
  }
  /// Each box becomes the proxy a read without the library makes of it.
  void toProxies()
  {
    KyDbObjectTable& table = KyDbAccess::contents(db).objects;
    for (std::uint64_t handle : handles) {
      KyDbObject& box = *table.get(handle);
      KyDbProxyImage image;
      KyDbAccess::beginInternalRead(box);
      kydbMakeProxyImage(box, KyDb::kFileFiler, image);
      KyDbAccess::endInternalRead(box);
      const KyRxClass* cls = box.isA();
      auto proxy =
          kydbMakeProxy(true, {cls->name(), cls->dxfName(), cls->appName(), 0}, std::move(image));
      KyDbAccess::standIn(*proxy, box, true);
      const auto gone = table.replace(handle, std::move(proxy));
      // What watched the box (the drawing's relation graph) lets go of it.
      KyDbAccess::notifyObject(*gone, [&gone](KyDbObjectReactor& r) { r.goodbye(gone.get()); });
    }
  }
  KyDbDatabase db;
  std::vector<std::uint64_t> handles;
};

void BM_ProxiesRevivedWhenTheLibraryLoads(benchmark::State& state)
{
  setUpLibrary();
  BoxDrawing drawing(state.range(0));
  std::size_t revived = 0;
  for (auto _ : state) {
    state.PauseTiming();
    drawing.toProxies();
    state.ResumeTiming();
    revived = kydbReviveProxies(drawing.db).revived;
  }
  state.counters["revived"] = static_cast<double>(revived);
  state.counters["target_seconds_for_100k"] = kTargetSecondsFor100kRevived;
  state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_ProxiesRevivedWhenTheLibraryLoads)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK(BM_EqualBoxesShareOneBody)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
