// bench/display/QorDispRepMgrBench.cpp - the display manager on the paths
// every regeneration takes: 1k to 100k family entities drawn through their
// set (time per entity stays flat: no dictionary scan per object), an orbit
// of up to 100k view directions through the viewport cache (the cache stays
// at its bound), and a registration update of a drawing with 100 sets.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepSet.h"
#include "QorDbEntity.h"
#include "QorDispRepDicts.h"
#include "QorDispRepMgr.h"
#include "QorDisplayCache.h"
#include "QorStreamKymo.h"

/// Draws one line, as a light representation would.
class QorBenchRep : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorBenchRep)
  const KyRxClass* objectClass() const override { return QorDbEntity::desc(); }
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData*) override
  {
    stream->line3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
    return 1;
  }
};
KYRX_DEFINE_MEMBERS(QorBenchRep, QorDbDispRep, 0, []() -> KyRxObject* { return new QorBenchRep; })

namespace {

/// Counts what reaches it and keeps nothing.
class CountingStream : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override { ++lines; }
  std::int64_t lines = 0;
};

void setUpLibrary()
{
  static QorAppOvx app("QorDispRepMgrBench", nullptr, nullptr, QOR_CORE_TEXTS);
  static const bool done = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    QorBenchRep::rxInit();
    kyrxBuildClassHierarchy();
    return QorCoreServices::acquire(&app) == 0;
  }();
  (void)done;
}

QorDispRepMgr& managerOf(KyDbDatabase& db)
{
  return *QorCoreServices::instance()->dispRepMgr(&db);
}

/// A drawing of `count` family entities and a set that draws them.
struct EntityDrawing {
  explicit EntityDrawing(int count)
  {
    QorDictDispRep reps(&db);
    KyDbObjectId repId;
    reps.isValid();
    reps.setAt("", std::make_unique<QorBenchRep>(), &repId);
    QorDictDispRepSet sets(&db);
    sets.isValid();
    auto set = std::make_unique<QorDbDispRepSet>();
    set->addDispRep(repId);
    sets.setAt("Bench", std::move(set), &setId);
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    for (int i = 0; i < count; ++i) {
      KyDbObjectId id;
      space->appendKyDbEntity(id, std::make_unique<QorDbEntity>());
      ids.push_back(id);
    }
  }
  KyDbDatabase db;
  KyDbObjectId setId;
  KyDbObjectIdArray ids;
};

void BM_DrawEntities(benchmark::State& state)
{
  setUpLibrary();
  EntityDrawing drawing(int(state.range(0)));
  QorDispRepMgr& manager = managerOf(drawing.db);
  manager.ensureReady();
  CountingStream stream(&drawing.db);
  KyDbOpenGuard<QorDbDispRepSet> set(drawing.setId, KyDbOpenMode::eForRead);
  stream.pushDisplayRepSet(set.get());
  std::vector<KyDbOpenGuard<QorDbEntity>> open;
  open.reserve(drawing.ids.size());
  for (KyDbObjectId id : drawing.ids)
    open.emplace_back(id, KyDbOpenMode::eForRead);
  for (auto _ : state) {
    for (const auto& entity : open) {
      stream.pushObject(entity.get());
      benchmark::DoNotOptimize(manager.draw(&stream));
      stream.popObject();
    }
  }
  stream.popDisplayRepSet();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DrawEntities)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

void BM_OrbitDirections(benchmark::State& state)
{
  setUpLibrary();
  KyDbDatabase db;
  QorDispRepMgr& manager = managerOf(db);
  manager.flushViewportCache(true);
  const int steps = int(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < steps; ++i) {
      const double angle = 2 * M_PI * i / steps;
      KyDbObjectId configId, setId;
      KyGeVector3d effective;
      manager.getSetForViewport({}, KyGeVector3d(std::cos(angle), std::sin(angle), 0.5), configId,
                                setId, effective);
      benchmark::DoNotOptimize(setId);
    }
  }
  state.counters["cacheSize"] = double(manager.viewportCache()->size());
  state.SetItemsProcessed(state.iterations() * steps);
  state.SetComplexityN(steps);
}
BENCHMARK(BM_OrbitDirections)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

/// The update after a registration: every record joins the sets of its
/// registered names, in a drawing of 100 sets.
void BM_RegistrationUpdate(benchmark::State& state)
{
  setUpLibrary();
  const int added = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto db = std::make_unique<KyDbDatabase>();
    QorDictDispRepSet sets(db.get());
    sets.isValid();
    for (int i = 0; i < 100; ++i) {
      KyDbObjectId id;
      sets.setAt(("Set " + std::to_string(i)).c_str(), std::make_unique<QorDbDispRepSet>(), &id);
    }
    for (int i = 0; i < added; ++i)
      QorDispRepMgr::registerDispRep(QorBenchRep::desc(),
                                     std::vector<std::string>{"Set " + std::to_string(i % 100)});
    state.ResumeTiming();
    benchmark::DoNotOptimize(managerOf(*db).ensureReady());
    state.PauseTiming();
    for (int i = 0; i < added; ++i)
      QorDispRepMgr::unregisterDispRep(QorBenchRep::desc());
    db.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(added);
}
BENCHMARK(BM_RegistrationUpdate)->RangeMultiplier(10)->Range(1, 100)->Complexity();

} // namespace

BENCHMARK_MAIN();
