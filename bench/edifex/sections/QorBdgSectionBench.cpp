// QorBdgSectionBench.cpp - building sections through the grid of k x k bays
// of 3000 with walls 200 wide and 2700 high (2k(k+1) walls), 1k to 100k
// walls, all of them selected: a section line across the middle row of bays
// cuts k + 1 walls. Made again into its 2d section, and made again after one
// wall it cuts moved; objects beyond the line's volume cost one extents test.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbTransactionManager.h"
#include "KyGePlane.h"
#include "KyRxClass.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorClassNumbers.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDb2dSection.h"
#include "QorDbBdgSection.h"
#include "QorDbBdgSectionLine.h"
#include "QorDbDispRepWallModel.h"
#include "QorDbDispRepWallPlan.h"
#include "QorDbWall.h"
#include "QorDispRepMgr.h"
#include "QorEdifexCore.h"
#include "QorEdifexCoreApp.h"
#include "QorGraphicsStorage.h"
#include "QorSpaces.h"

namespace {

void setUpSectionLibraries()
{
  static QorAppOvx app("QorBdgSectionBench", nullptr, nullptr, QOR_CORE_TEXTS);
  static const bool done = [] {
    qorAddClassNumberTableRef();
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    registerModuleClasses(kyModuleHandleOf(reinterpret_cast<const void*>(&qorEdifexCoreAppName)),
                          qorEdifexCoreAppName());
    kyrxBuildClassHierarchy();
    qorRegisterCoreClassNumbers();
    // What the library's load registers: walls draw their solids in the model.
    QorDispRepMgr::registerDispRep(QorDbDispRepWallPlan::desc(), "Plan");
    QorDispRepMgr::registerDispRep(QorDbDispRepWallModel::desc(), "Model");
    return QorCoreServices::acquire(&app) == 0 && qorCreateEdifexServices(&app) == 0;
  }();
  (void)done;
}

/// The grid's walls and a 2d section of them; the working drawing.
class SectionDrawing {
public:
  explicit SectionDrawing(int k)
  {
    setUpSectionLibraries();
    if (KyDbHostApplicationServices* host = hostApplicationServices())
      host->setWorkingDatabase(&mDb);
    KyDbObjectIdArray walls;
    const auto add = [&](double x0, double y0, double x1, double y1) {
      auto wall = std::make_unique<QorDbWall>();
      wall->setLine({x0, y0, 0}, {x1, y1, 0}, KyGeVector3d::kZAxis);
      wall->setWidth(200.0);
      wall->setJustification(QorDbWall::kCentre);
      wall->setBaseHeight(2700.0);
      KyDbObjectId id;
      qorAppendToModelSpace(std::move(wall), id, &mDb);
      walls.push_back(id);
    };
    for (int i = 0; i <= k; ++i)
      for (int j = 0; j < k; ++j) {
        add(j * 3000.0, i * 3000.0, (j + 1) * 3000.0, i * 3000.0);
        add(i * 3000.0, j * 3000.0, i * 3000.0, (j + 1) * 3000.0);
      }
    // Across the middle row, between its walls, looking at the row behind.
    const double y = (k / 2) * 3000.0 + 1500.0;
    auto line = std::make_unique<QorDbBdgSectionLine>();
    line->setPath({{-1000, y, 0}, {k * 3000.0 + 1000, y, 0}},
                  KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis));
    line->setLength1(1000);
    line->setLength2(1000);
    line->setHeight(3000);
    line->setLowerExtension(100);
    KyDbObjectId lineId;
    qorAppendToModelSpace(std::move(line), lineId, &mDb);
    mStatus = qorGenerateBdgSection(lineId, walls, {0, -10000, 0}, QorBdgSectionKind::k2d, mSection);
    mMoved = walls[2 * (k / 2) * k + 1];
  }
  ~SectionDrawing()
  {
    KyDbHostApplicationServices* host = hostApplicationServices();
    if (host && host->workingDatabase() == &mDb)
      host->setWorkingDatabase(nullptr);
  }
  int segments()
  {
    KyDbOpenGuard<QorDb2dSection> section(mSection, KyDbOpenMode::eForRead);
    return section ? section->segmentCount() : 0;
  }
  void moveWall(double by)
  {
    KyDbOpenGuard<KyDbEntity> wall(mMoved, KyDbOpenMode::eForWrite);
    KyGeMatrix3d shift;
    shift.setToTranslation(KyGeVector3d(by, 0, 0));
    if (wall)
      wall->transformBy(shift);
  }

  KyDbDatabase mDb;
  KyDbObjectId mSection, mMoved;
  Kymo::ErrorStatus mStatus = Kymo::eOk;
};

int gridSize(std::int64_t walls)
{
  // 2k(k + 1) walls.
  return static_cast<int>(std::lround(std::sqrt(static_cast<double>(walls) / 2.0)));
}

void BM_BdgSectionMake(benchmark::State& state)
{
  SectionDrawing drawing(gridSize(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(qorUpdateBdgSection(drawing.mSection));
  state.counters["segments"] = drawing.segments();
  state.counters["status"] = drawing.mStatus;
}

void BM_BdgSectionAfterAWallMoved(benchmark::State& state)
{
  SectionDrawing drawing(gridSize(state.range(0)));
  double by = 100.0;
  for (auto _ : state) {
    state.PauseTiming();
    drawing.moveWall(by);
    by = -by;
    state.ResumeTiming();
    benchmark::DoNotOptimize(qorUpdateBdgSection(drawing.mSection));
  }
}

} // namespace

BENCHMARK(BM_BdgSectionMake)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_BdgSectionAfterAWallMoved)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK_MAIN();
