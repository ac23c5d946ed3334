// QorMassGroupBench.cpp - mass groups and slices: the body of a group of 10
// to 1,000 overlapping boxes built once, a slice's cut through 1k to 100k
// attached boxes, and a redraw of an unchanged slice, which cuts nothing.
// Targets: the 1,000-box group under 10 s; the cut grows linearly, 10k
// boxes under 1 s; the unchanged redraw costs a copy of the kept cut.
#include <benchmark/benchmark.h>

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
#include "QorDbMassGroup.h"
#include "QorDbSlice.h"

namespace {

void setUpLibrary()
{
  static QorAppOvx app("QorMassGroupBench", nullptr, nullptr, QOR_CORE_TEXTS);
  static const bool done = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    return QorCoreServices::acquire(&app) == 0;
  }();
  (void)done;
}

/// A drawing of `count` boxes in a row, each overlapping the next by half,
/// and one entity of class T holding them all; each box stands `rise` above
/// the one before.
template <class T> struct Drawing {
  Drawing(std::int64_t count, double step, double rise = 0.0)
  {
    setUpLibrary();
    if (KyDbHostApplicationServices* host = hostApplicationServices())
      host->setWorkingDatabase(&db);
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectIdArray boxes;
    for (std::int64_t i = 0; i < count; ++i) {
      auto box = QorDbMassElem::create(kQorMassElemBox);
      box->setWidth(2);
      box->setDepth(2);
      box->setHeight(2);
      box->setLocation(KyGePoint3d(double(i) * step, double(i % 7) * 0.3, double(i) * rise));
      KyDbObjectId id;
      space->appendKyDbEntity(id, std::move(box));
      boxes.push_back(id);
    }
    auto holder = std::make_unique<T>();
    holder->setLocation(KyGePoint3d(-1, -1, 1));
    holder->setDatabaseDefaults(&db);
    space->appendKyDbEntity(holderId, std::move(holder));
    KyDbOpenGuard<T> opened(holderId, KyDbOpenMode::eForWrite);
    for (KyDbObjectId id : boxes)
      add(*opened, id);
  }
  ~Drawing()
  {
    if (KyDbHostApplicationServices* host = hostApplicationServices())
      host->setWorkingDatabase(nullptr);
  }
  static void add(QorDbMassGroup& group, KyDbObjectId id) { group.addMember(id, 0); }
  static void add(QorDbSlice& slice, KyDbObjectId id) { slice.addObject(id); }

  KyDbDatabase db;
  KyDbObjectId holderId;
};

void BM_GroupOfOverlappingBoxes(benchmark::State& state)
{
  Drawing<QorDbMassGroup> drawing(state.range(0), 1.0);
  double volume = 0;
  for (auto _ : state) {
    KyDbOpenGuard<QorDbMassGroup> group(drawing.holderId, KyDbOpenMode::eForWrite);
    int operation = 0;
    // A reorder drops the body, so each round builds it anew.
    group->moveMemberToBack(group->memberAt(0, operation));
    volume = group->volume();
  }
  state.counters["volume"] = volume;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GroupOfOverlappingBoxes)
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_SliceThroughAttachedBoxes(benchmark::State& state)
{
  Drawing<QorDbSlice> drawing(state.range(0), 3.0);
  std::int64_t rings = 0;
  for (auto _ : state) {
    KyDbOpenGuard<QorDbSlice> slice(drawing.holderId, KyDbOpenMode::eForRead);
    slice->sliceImp()->invalidateProfile();
    rings = slice->getSectionProfile()->numRings();
  }
  state.counters["rings"] = static_cast<double>(rings);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SliceThroughAttachedBoxes)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

/// A stair of boxes: the plate meets the first alone, and the others are
/// passed by without a Boolean.
void BM_SliceMissingAllButOneBox(benchmark::State& state)
{
  Drawing<QorDbSlice> drawing(state.range(0), 3.0, 3.0);
  std::int64_t rings = 0;
  for (auto _ : state) {
    KyDbOpenGuard<QorDbSlice> slice(drawing.holderId, KyDbOpenMode::eForRead);
    slice->sliceImp()->invalidateProfile();
    rings = slice->getSectionProfile()->numRings();
  }
  state.counters["rings"] = static_cast<double>(rings);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SliceMissingAllButOneBox)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_UnchangedSliceRedraw(benchmark::State& state)
{
  Drawing<QorDbSlice> drawing(state.range(0), 3.0);
  KyDbOpenGuard<QorDbSlice> slice(drawing.holderId, KyDbOpenMode::eForRead);
  slice->getSectionProfile();
  for (auto _ : state)
    benchmark::DoNotOptimize(slice->getSectionProfile());
  state.counters["kept"] = slice->sliceImp()->hasCachedProfile() ? 1 : 0;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UnchangedSliceRedraw)->RangeMultiplier(10)->Range(1000, 10000)->Complexity();

} // namespace

BENCHMARK_MAIN();
