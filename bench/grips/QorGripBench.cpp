// QorGripBench.cpp - collecting the grips and stretch points of 1k to 100k
// selected entities through the grip manager: linear in the entities.
#include <benchmark/benchmark.h>

#include <memory>

#include "KyDbDatabase.h"
#include "KyDbGripData.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorGripManager.h"

namespace {

/// Four grips a line: its ends, its middle and its start again.
class QorBenchFactory : public QorGripFactory {
public:
  QorBenchFactory() : QorGripFactory("QorBench", KyDbLine::desc(), false) {}
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double, const KyGeVector3d&,
                                QorGripPointArray2& grips) override
  {
    const auto* line = KyDbLine::cast(entity);
    const KyGePoint3d middle = line->startPoint() + (line->endPoint() - line->startPoint()) / 2;
    for (const KyGePoint3d& point :
         {line->startPoint(), middle, line->endPoint(), line->startPoint()}) {
      auto grip = std::make_shared<QorGrip>(this, entity);
      grip->setGripPoint(point);
      grips.push_back(std::move(grip));
    }
    return Kymo::eOk;
  }
};

void collectGrips(benchmark::State& state)
{
  registerModuleClasses(gQorCoreModule, qorCoreAppName());
  KyDbDatabase db(true);
  std::vector<KyDbObjectId> ids;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    for (int i = 0; i < state.range(0); ++i) {
      KyDbObjectId id;
      space->appendKyDbEntity(
          id, std::make_unique<KyDbLine>(KyGePoint3d(i, 0, 0), KyGePoint3d(i, 1, 0)));
      ids.push_back(id);
    }
  }
  QorGripManager manager;
  manager.registerGripFactory(std::make_unique<QorBenchFactory>());
  for (auto _ : state) {
    std::size_t records = 0;
    for (KyDbObjectId id : ids) {
      KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
      KyDbGripDataArray grips;
      manager.getGripPoints(entity.get(), grips, 0.01, 5, KyGeVector3d::kZAxis, 0);
      std::vector<KyGePoint3d> points;
      manager.getStretchPoints(entity.get(), points);
      records += grips.size() + points.size();
      manager.gripStatus(entity.get(), KyDbGrip::kGripsToBeDeleted);
    }
    benchmark::DoNotOptimize(records);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(collectGrips)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
