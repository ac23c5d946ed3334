// QorClassificationFilterBench.cpp - filtering n styles (1k to 100k) by k
// classifications (1 and 8), half of them holding one that is not asked
// for: the time should grow as n k.
#include <benchmark/benchmark.h>

#include <string>

#include "KyDbDatabase.h"
#include "KyRxClass.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorClassificationFilter.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbClassificationSystemDef.h"
#include "QorDbMassElemStyle.h"

namespace {

// Both statics are initialised on the first call only, so running the benchmark again for each
// size repeats none of this work. The application object comes first because the services are
// acquired with its address.
void setUpLibrary()
{
  static QorAppOvx app("QorClassificationFilterBench", nullptr, nullptr, QOR_CORE_TEXTS);
  static const bool done = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    return QorCoreServices::acquire(&app) == 0;
  }();
  (void)done;
}

/// A system of k + 1 classifications: the first k are asked for, the last is not.
KyDbObjectIdArray addClassifications(KyDbDatabase& db, std::int64_t k)
{
  QorDictClassificationSystemDef systems(&db);
  (void)systems.isValid();
  KyDbObjectId systemId;
  systems.setAt("Fire", systems.createRecord(), &systemId);
  KyDbOpenGuard<QorDbClassificationSystemDef> system(systemId, KyDbOpenMode::eForWrite);
  KyDbObjectIdArray ids;
  // The bound is inclusive, so k = 8 makes nine classifications, named 0 to 8, and the last id
  // returned is the one left out of the filter.
  for (std::int64_t i = 0; i <= k; ++i) {
    KyDbObjectId added;
    system->addClassification(std::to_string(i).c_str(), added);
    ids.push_back(added);
  }
  return ids;
}

// Even styles take the first of the kinds and odd ones the last, so kinds must not be empty. With
// k = 8, Style0 holds classification 0 and Style1 holds classification 8.
KyDbObjectIdArray addStyles(KyDbDatabase& db, std::int64_t count, const KyDbObjectIdArray& kinds)
{
  QorDictMassElemStyle styles(&db);
  (void)styles.isValid();
  KyDbObjectIdArray ids;
  for (std::int64_t i = 0; i < count; ++i) {
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    // The classification goes on while the record is still held here; setAt below takes ownership
    // of it.
    QorDbDictRecord::cast(record.get())
        ->recordImp()
        ->addClassificationId(i % 2 ? kinds.back() : kinds.front());
    KyDbObjectId id;
    styles.setAt(("Style" + std::to_string(i)).c_str(), std::move(record), &id);
    ids.push_back(id);
  }
  return ids;
}

void BM_FilterByClassifications(benchmark::State& state, std::int64_t k)
{
  setUpLibrary();
  KyDbDatabase db;
  KyDbObjectIdArray asked = addClassifications(db, k);
  const KyDbObjectIdArray styles = addStyles(db, state.range(0), asked);
  // Drops the extra classification only after the styles are made, since addStyles finds it at the
  // back of the list.
  asked.pop_back();
  for (auto _ : state) {
    // A new copy gives each pass the full list of styles; its linear cost is part of the time
    // measured.
    KyDbObjectIdArray ids = styles;
    qorFilterByClassifications(ids, asked, false);
    benchmark::DoNotOptimize(ids.data());
  }
  // Only the number of styles counts as N, because k is fixed within each family registered below.
  state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK_CAPTURE(BM_FilterByClassifications, one, 1)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_FilterByClassifications, eight, 8)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
