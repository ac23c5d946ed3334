// bench/anchors/QorBlockRefPathBench.cpp - block-reference paths as drawings
// grow: a path found by its elements among 1k to 100k paths (O(log P) each),
// and 1k to 100k objects anchored through paths copied with their outer block
// references, each copy getting a new path (linear; 30k shows where the growth bends).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbIdMapping.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbAnchorToRef.h"
#include "QorDbBlockRefPath.h"
#include "QorDbGeo.h"

namespace {

void setUpLibrary()
{
  static QorAppOvx app("QorBlockRefPathBench", nullptr, nullptr, QOR_CORE_TEXTS);
  static const bool done = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    return QorCoreServices::acquire(&app) == 0;
  }();
  (void)done;
}

/// A block "Box" holding a line and `count` references to it in model space,
/// the working drawing while it lives.
class BoxDrawing {
public:
  explicit BoxDrawing(std::int64_t count)
  {
    if (KyDbHostApplicationServices* host = hostApplicationServices())
      host->setWorkingDatabase(&mDb);
    KyDbObjectId box;
    {
      KyDbOpenGuard<KyDbBlockTable> table(mDb.blockTableId(), KyDbOpenMode::eForWrite);
      auto record = std::make_unique<KyDbBlockTableRecord>();
      record->setName("Box");
      table->add(std::move(record), box);
    }
    {
      KyDbOpenGuard<KyDbBlockTableRecord> block(box, KyDbOpenMode::eForWrite);
      block->appendKyDbEntity(mLine,
                              std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(2, 0, 0)));
    }
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDb.modelSpaceId(), KyDbOpenMode::eForWrite);
    for (std::int64_t i = 0; i < count; ++i) {
      KyDbObjectId id;
      space->appendKyDbEntity(
          id, std::make_unique<KyDbBlockReference>(KyGePoint3d(double(i), 0, 0), box));
      mRefs.push_back(id);
    }
  }
  ~BoxDrawing()
  {
    if (KyDbHostApplicationServices* host = hostApplicationServices())
      host->setWorkingDatabase(nullptr);
  }
  BoxDrawing(const BoxDrawing&) = delete;
  BoxDrawing& operator=(const BoxDrawing&) = delete;

  /// One object anchored to the line as each reference shows it.
  KyDbObjectIdArray anchorThroughEachReference()
  {
    KyDbObjectIdArray anchored;
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDb.modelSpaceId(), KyDbOpenMode::eForWrite);
    for (KyDbObjectId ref : mRefs) {
      auto anchor = std::make_unique<QorDbAnchorToRef>();
      anchor->addReference(QorDbPathRefId(mLine, {ref}, &mDb), 5);
      auto geo = std::make_unique<QorDbGeo>();
      geo->setAnchor(std::move(anchor));
      KyDbObjectId id;
      space->appendKyDbEntity(id, std::move(geo));
      anchored.push_back(id);
    }
    return anchored;
  }

  KyDbDatabase mDb;
  KyDbObjectId mLine;
  KyDbObjectIdArray mRefs;
};

void BM_FindBlockRefPath(benchmark::State& state)
{
  setUpLibrary();
  BoxDrawing drawing(state.range(0));
  std::vector<std::vector<QorDbRefId>> chains;
  for (KyDbObjectId ref : drawing.mRefs) {
    chains.push_back({ref});
    KyDbObjectId id;
    qorGetOrCreateBlockRefPath(&drawing.mDb, chains.back(), id);
  }
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> pick(0, chains.size() - 1);
  for (auto _ : state) {
    KyDbObjectId id;
    benchmark::DoNotOptimize(qorFindBlockRefPath(&drawing.mDb, chains[pick(random)], id));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FindBlockRefPath)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

/// COPY: every anchored object with its outer block reference.
void BM_CopyAnchoredObjects(benchmark::State& state)
{
  setUpLibrary();
  for (auto _ : state) {
    state.PauseTiming();
    auto drawing = std::make_unique<BoxDrawing>(state.range(0));
    KyDbObjectIdArray ids = drawing->anchorThroughEachReference();
    ids.insert(ids.end(), drawing->mRefs.begin(), drawing->mRefs.end());
    KyDbIdMapping mapping;
    state.ResumeTiming();
    benchmark::DoNotOptimize(
        drawing->mDb.deepCloneObjects(ids, drawing->mDb.modelSpaceId(), mapping));
    state.PauseTiming();
    drawing.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CopyAnchoredObjects)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
