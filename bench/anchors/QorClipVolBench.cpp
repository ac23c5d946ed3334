// bench/anchors/QorClipVolBench.cpp - a clip volume cutting 1k to 100k listed
// boxes of which 1k lie in the volume: the boxes the zone meets come from the
// drawing's spatial index, so the others cost one progress call each and the
// cut stays near the cost of the 1k Booleans.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "KyDb3dSolid.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyEdSpatialIndex.h"
#include "KyRxClass.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorClassNumbers.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbClipVol.h"
#include "QorDbDispRepSet.h"
#include "QorDispRepDicts.h"
#include "QorGraphicsStorage.h"

namespace {

constexpr std::int64_t kBoxesInside = 1000;

void setUpClipVolLibrary()
{
  static QorAppOvx app("QorClipVolBench", nullptr, nullptr, QOR_CORE_TEXTS);
  static const bool done = [] {
    qorAddClassNumberTableRef();
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    qorRegisterCoreClassNumbers();
    return QorCoreServices::acquire(&app) == 0;
  }();
  (void)done;
}

std::unique_ptr<KyDb3dSolid> unitBox(KyDbDatabase& db, double x, double y)
{
  auto solid = std::make_unique<KyDb3dSolid>();
  solid->setDatabaseDefaults(&db);
  KyDbExtents box;
  box.addPoint(KyGePoint3d(x, y, 0));
  box.addPoint(KyGePoint3d(x + 1, y + 1, 1));
  solid->setBody({1, 2, 3}, box);
  return solid;
}

/// `count` boxes in rows of 100, the first 1k of them crossing the vertex
/// line of a volume 2 deep, the others far behind it; the working drawing.
class ClipVolDrawing {
public:
  explicit ClipVolDrawing(std::int64_t count)
  {
    if (KyDbHostApplicationServices* host = hostApplicationServices())
      host->setWorkingDatabase(&mDb);
    KyDbObjectId set;
    {
      QorDictDispRepSet sets(&mDb);
      if (sets.isValid())
        sets.setAt("Cut", std::make_unique<QorDbDispRepSet>(), &set);
    }
    KyDbObjectIdArray boxes;
    {
      KyDbOpenGuard<KyDbBlockTableRecord> space(mDb.modelSpaceId(), KyDbOpenMode::eForWrite);
      for (std::int64_t i = 0; i < count; ++i) {
        const double x = 2.0 * static_cast<double>(i % kBoxesInside);
        const double y = i < kBoxesInside ? -0.5 : 10.0 + 2.0 * static_cast<double>(i / 1000);
        KyDbObjectId id;
        space->appendKyDbEntity(id, unitBox(mDb, x, y));
        boxes.push_back(id);
      }
    }
    auto volume = std::make_unique<QorDbClipVol>();
    volume->setVertices({{-1, 0}, {2.0 * kBoxesInside + 1, 0}});
    volume->setLength1(2);
    volume->setLength2(2);
    volume->setHeight(5);
    volume->setLowerExtension(1);
    volume->setDispRepSetId(set);
    volume->setObjectIds(boxes);
    {
      KyDbOpenGuard<KyDbBlockTableRecord> space(mDb.modelSpaceId(), KyDbOpenMode::eForWrite);
      space->appendKyDbEntity(mVolume, std::move(volume));
    }
    // Built before the timing, as an editing session has it.
    kyedSpatialIndex(mDb).size();
  }
  ~ClipVolDrawing()
  {
    KyDbHostApplicationServices* host = hostApplicationServices();
    if (host && host->workingDatabase() == &mDb)
      host->setWorkingDatabase(nullptr);
  }

  KyDbObjectId volume() const { return mVolume; }

private:
  KyDbDatabase mDb;
  KyDbObjectId mVolume;
};

void BM_ClipVolCut(benchmark::State& state)
{
  setUpClipVolLibrary();
  ClipVolDrawing drawing(state.range(0));
  std::size_t records = 0;
  for (auto _ : state) {
    KyDbOpenGuard<QorDbClipVol> volume(drawing.volume(), KyDbOpenMode::eForRead);
    std::vector<std::unique_ptr<QorGraphicsStorage>> cut;
    KyGeMatrix3d section;
    if (volume->generateResult(cut, {}, section) != Kymo::eOk) {
      state.SkipWithError("the cut failed");
      continue;
    }
    records = cut.size();
    benchmark::DoNotOptimize(records);
  }
  state.counters["records"] = static_cast<double>(records);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ClipVolCut)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
