// bench/display/QorDispRepMgrBench.cpp - the display manager on the paths
// every regeneration takes: 1k to 100k family entities drawn through their
// set (time per entity stays flat: no dictionary scan per object), an orbit
// of up to 100k view directions through the viewport cache (the cache stays
// at its bound), and the update after 1 to 256 classes are registered, over
// 100 sets of 10 representations (linear in the classes added).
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
  /// Similar to a class no set shows.
  QorBenchRep() { setSimilarTo("QorBenchOther"); }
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

/// Registered classes of their own, each drawing by the bench representation.
const std::vector<KyRxClass*>& benchClasses(std::size_t count)
{
  static std::vector<std::string> names;
  static std::vector<KyRxClass*> classes;
  while (classes.size() < count) {
    names.push_back("QorBenchRep" + std::to_string(classes.size()));
    classes.push_back(
        newKyRxClass({names.back().c_str(), "QorBenchRep", 0, 0, 0,
                      []() -> KyRxObject* { return new QorBenchRep; }, nullptr, nullptr}));
  }
  return classes;
}

/// The update after `added` classes are registered, in a drawing of 100
/// sets of 10 representations each: every new record is looked for among
/// the representations of every set (its similar classes are in none), so
/// the time grows as added x sets x representations.
void BM_RegistrationUpdate(benchmark::State& state)
{
  setUpLibrary();
  constexpr int kSets = 100, kRepsPerSet = 10;
  const int added = int(state.range(0));
  const std::vector<KyRxClass*>& classes = benchClasses(std::size_t(added));
  for (auto _ : state) {
    state.PauseTiming();
    auto db = std::make_unique<KyDbDatabase>();
    QorDictDispRep reps(db.get());
    reps.isValid();
    KyDbObjectIdArray repIds(kRepsPerSet);
    for (KyDbObjectId& id : repIds)
      reps.setAt("", std::make_unique<QorBenchRep>(), &id);
    QorDictDispRepSet sets(db.get());
    sets.isValid();
    for (int i = 0; i < kSets; ++i) {
      auto set = std::make_unique<QorDbDispRepSet>();
      for (KyDbObjectId id : repIds)
        set->addDispRep(id);
      KyDbObjectId id;
      sets.setAt(("Set " + std::to_string(i)).c_str(), std::move(set), &id);
    }
    QorDispRepMgr& manager = managerOf(*db);
    manager.ensureReady();
    for (int i = 0; i < added; ++i)
      QorDispRepMgr::registerDispRep(classes[std::size_t(i)], nullptr);
    state.ResumeTiming();
    benchmark::DoNotOptimize(manager.ensureReady());
    state.PauseTiming();
    for (int i = 0; i < added; ++i)
      QorDispRepMgr::unregisterDispRep(classes[std::size_t(i)]);
    db.reset();
    state.ResumeTiming();
  }
  state.counters["setsTimesReps"] = kSets * kRepsPerSet;
  state.SetComplexityN(added);
}
BENCHMARK(BM_RegistrationUpdate)->RangeMultiplier(4)->Range(1, 256)->Complexity();

} // namespace

BENCHMARK_MAIN();
