// bench/model/QorObjRelGraphBench.cpp - the relation graph of a drawing whose
// entities all show one style: every entity records its references anew, and
// the style changes and the change is relayed to every entity. Both must grow
// linearly with the number of entities. The counters give the heap the graph
// holds, and the heap and the allocations the relay of one change takes, per
// referrer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "KyDbBenchHeap.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbEntity.h"
#include "QorDbObject.h"
#include "QorGenericOverride.h"

namespace {

// The library's classes and services, once per process as in the host.
void setUpLibrary()
{
  static QorAppOvx app("QorGraphBench", nullptr, nullptr, QOR_CORE_TEXTS);
  static const bool done = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    return QorCoreServices::acquire(&app) == 0;
  }();
  (void)done;
}

/// A drawing of `count` entities that each show the one style.
class SharedStyleDrawing {
public:
  explicit SharedStyleDrawing(int count)
  {
    hostApplicationServices()->setWorkingDatabase(&mDb);
    mDb.addObject(std::make_unique<QorDbObject>(), mStyle);
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDb.modelSpaceId(), KyDbOpenMode::eForWrite);
    mEntities.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      auto entity = std::make_unique<QorDbEntity>();
      auto shows = std::make_unique<QorGenericOverride>();
      shows->addReference(mStyle, QorGenericOverride::kDisplay);
      entity->addOverride(std::move(shows));
      KyDbObjectId id;
      space->appendKyDbEntity(id, std::move(entity));
      mEntities.push_back(id);
    }
    space.close();
    for (KyDbObjectId id : mEntities)
      KyDbOpenGuard<KyDbObject> registering(id, KyDbOpenMode::eForWrite);
  }
  ~SharedStyleDrawing() { hostApplicationServices()->setWorkingDatabase(nullptr); }

  void reregisterEveryEntity()
  {
    for (KyDbObjectId id : mEntities) {
      KyDbOpenGuard<QorDbEntity> entity(id, KyDbOpenMode::eForWrite);
      entity->setReferencesChanged();
    }
  }
  void changeTheStyle()
  {
    KyDbOpenGuard<QorDbObject> style(mStyle, KyDbOpenMode::eForWrite);
    style->setDescription(style->description() == "a" ? "b" : "a");
  }
  KyDbDatabase& database() { return mDb; }

private:
  KyDbDatabase mDb;
  KyDbObjectId mStyle;
  KyDbObjectIdArray mEntities;
};

/// From ten thousand to a million referrers, expected to grow linearly.
void overReferrerCounts(benchmark::internal::Benchmark* benchmark)
{
  benchmark->RangeMultiplier(10)
      ->Range(10'000, 1'000'000)
      ->Unit(benchmark::kMillisecond)
      ->Complexity(benchmark::oN);
}

/// Every referrer records its references again, dropping the old ones.
void BM_RecordEveryReferrerAnew(benchmark::State& state)
{
  setUpLibrary();
  const std::size_t referrers = static_cast<std::size_t>(state.range(0));
  const std::size_t bare = KyDbBenchHeap::live();
  SharedStyleDrawing drawing(static_cast<int>(referrers));
  for (auto _ : state)
    drawing.reregisterEveryEntity();
  state.counters["drawing_bytes_per_referrer"] =
      double(KyDbBenchHeap::live() - bare) / double(referrers);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RecordEveryReferrerAnew)->Apply(overReferrerCounts);

/// The style's change reaches every referrer, which is queued to be drawn anew.
void BM_RelayOneSharedStyleChange(benchmark::State& state)
{
  setUpLibrary();
  const std::size_t referrers = static_cast<std::size_t>(state.range(0));
  SharedStyleDrawing drawing(static_cast<int>(referrers));
  std::size_t relayPeak = 0;
  std::size_t relayAllocations = 0;
  for (auto _ : state) {
    const std::size_t before = KyDbBenchHeap::live();
    const std::size_t allocationsBefore = KyDbBenchHeap::allocations();
    KyDbBenchHeap::resetPeak();
    drawing.changeTheStyle();
    benchmark::DoNotOptimize(drawing.database().takeRegenQueue());
    relayPeak = std::max(relayPeak, KyDbBenchHeap::peak() - before);
    relayAllocations = KyDbBenchHeap::allocations() - allocationsBefore;
  }
  state.counters["relay_peak_bytes_per_referrer"] = double(relayPeak) / double(referrers);
  state.counters["relay_allocations_per_referrer"] = double(relayAllocations) / double(referrers);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RelayOneSharedStyleChange)->Apply(overReferrerCounts);

} // namespace

BENCHMARK_MAIN();
