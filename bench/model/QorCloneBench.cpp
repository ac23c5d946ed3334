// bench/model/QorCloneBench.cpp - family objects cloned between drawings: a
// metric drawing of n family entities, each showing one of a few styles,
// inserted into an imperial drawing (rescaled on the way) and written out
// as a block. Both must stay within O(n log n).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbDictRecord.h"
#include "QorDbEntity.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDictionaryUtils.h"
#include "QorGenericOverride.h"
#include "QorUnitType.h"

namespace {

void setUpLibrary()
{
  static QorAppOvx app("QorCloneBench", nullptr, nullptr, QOR_CORE_TEXTS);
  static const bool done = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    return QorCoreServices::acquire(&app) == 0;
  }();
  (void)done;
}

void setUnit(KyDbDatabase& db, int unit)
{
  if (QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &db)) {
    setUp->setLinearUnit(unit);
    setUp->close();
  }
}

/// A metric drawing of `count` family entities over ten styles.
class FamilyDrawing {
public:
  explicit FamilyDrawing(int count)
  {
    setUnit(mDb, QorUnitCode::kMillimeter);
    KyDbDictionary* styles = qorOpenOrCreateNamedDictionary("QOR_BENCH_STYLES", true, &mDb);
    KyDbObjectIdArray styleIds;
    for (int i = 0; i < 10; ++i) {
      KyDbObjectId id;
      styles->setAt("Style " + std::to_string(i), std::make_unique<QorDbDictRecord>(), id);
      styleIds.push_back(id);
    }
    styles->close();
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDb.modelSpaceId(), KyDbOpenMode::eForWrite);
    mEntities.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      auto entity = std::make_unique<QorDbEntity>();
      auto shows = std::make_unique<QorGenericOverride>();
      shows->addReference(styleIds[static_cast<std::size_t>(i) % styleIds.size()],
                          QorGenericOverride::kDisplay);
      entity->addOverride(std::move(shows));
      KyDbObjectId id;
      space->appendKyDbEntity(id, std::move(entity));
      mEntities.push_back(id);
    }
  }
  KyDbDatabase& database() { return mDb; }
  const KyDbObjectIdArray& entities() const { return mEntities; }

private:
  KyDbDatabase mDb;
  KyDbObjectIdArray mEntities;
};

/// An imperial drawing that the source is inserted into.
std::unique_ptr<KyDbDatabase> imperialDrawing()
{
  auto destination = std::make_unique<KyDbDatabase>();
  setUnit(*destination, QorUnitCode::kInch);
  return destination;
}

// Each size is measured warm: one untimed run first, so that the largest size,
// run once, doesn't alone carry the process's first growth of its heap.
void BM_InsertFamilyDrawing(benchmark::State& state)
{
  setUpLibrary();
  FamilyDrawing source(static_cast<int>(state.range(0)));
  KyDbObjectId block;
  imperialDrawing()->insert(block, "Inserted", &source.database());
  for (auto _ : state) {
    state.PauseTiming();
    auto destination = imperialDrawing();
    state.ResumeTiming();
    benchmark::DoNotOptimize(destination->insert(block, "Inserted", &source.database()));
    state.PauseTiming();
    destination.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_InsertFamilyDrawing)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_WriteBlockFamilyEntities(benchmark::State& state)
{
  setUpLibrary();
  FamilyDrawing source(static_cast<int>(state.range(0)));
  std::unique_ptr<KyDbDatabase> warmUp;
  source.database().wblock(warmUp, source.entities(), KyGePoint3d());
  warmUp.reset();
  for (auto _ : state) {
    std::unique_ptr<KyDbDatabase> written;
    benchmark::DoNotOptimize(source.database().wblock(written, source.entities(), KyGePoint3d()));
    state.PauseTiming();
    written.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WriteBlockFamilyEntities)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
