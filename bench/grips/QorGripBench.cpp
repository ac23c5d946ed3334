// QorGripBench.cpp - collecting the grips and stretch points of 1k to 100k
// selected entities through the grip manager: linear in the entities; and
// what one mouse move costs each grip constraint: constant, a path linear
// in its segments.
#include <benchmark/benchmark.h>

#include <memory>

#include "KyDbDatabase.h"
#include "KyDbGripData.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyGeMatrix3d.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorGeCompCurve2d.h"
#include "QorGripConstraints.h"
#include "QorGripManager.h"
#include "QorGripTypedConstraints.h"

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

/// One mouse move after another: the raw point walks, the constraint answers.
void moveUnder(benchmark::State& state, QorGripConstraint& constraint)
{
  KyGePoint3d point;
  double step = 0.0;
  for (auto _ : state) {
    step = step > 50.0 ? 0.0 : step + 0.37;
    constraint.setInputPoint({step, 3.0 - step / 7.0, 1.5});
    benchmark::DoNotOptimize(constraint.constrainPoint(point));
    benchmark::DoNotOptimize(point);
  }
}

/// The grip every constraint below holds.
QorGrip& benchGrip()
{
  static QorGrip grip;
  grip.setGripPoint({2, 0, 0});
  return grip;
}

void constrainToPlane(benchmark::State& state)
{
  QorGripConstrainToPlane c(&benchGrip(), KyGeVector3d::kZAxis);
  moveUnder(state, c);
}
BENCHMARK(constrainToPlane);

void constrainToLine(benchmark::State& state)
{
  QorGripConstrainToLine c(&benchGrip(), KyGeVector3d(1, 1, 0), KyGeVector3d::kZAxis);
  moveUnder(state, c);
}
BENCHMARK(constrainToLine);

void constrainToRay(benchmark::State& state)
{
  QorGripConstrainToLineRay c(&benchGrip(), KyGePoint3d::kOrigin, KyGeVector3d::kXAxis,
                              KyGeVector3d::kZAxis);
  moveUnder(state, c);
}
BENCHMARK(constrainToRay);

void constrainToSegment(benchmark::State& state)
{
  QorGripConstrainToLineSegment c(&benchGrip(), KyGePoint3d::kOrigin, {40, 0, 0},
                                  KyGeVector3d::kZAxis);
  moveUnder(state, c);
}
BENCHMARK(constrainToSegment);

void constrainByValues(benchmark::State& state)
{
  QorGripConstrainToLineRayByValues c(&benchGrip(), KyGePoint3d::kOrigin, KyGeVector3d::kXAxis,
                                      KyGeVector3d::kZAxis, {-2, 3, 5, 8, 13, 21});
  moveUnder(state, c);
}
BENCHMARK(constrainByValues);

void constrainToCircle(benchmark::State& state)
{
  QorGripConstrainToCircle c(&benchGrip(), KyGePoint3d::kOrigin, KyGeVector3d::kZAxis);
  moveUnder(state, c);
}
BENCHMARK(constrainToCircle);

void constrainToArc(benchmark::State& state)
{
  QorGripConstrainToCircleSegment c(&benchGrip(), {40, 0, 0}, {0, 40, 0}, {-40, 0, 0});
  moveUnder(state, c);
}
BENCHMARK(constrainToArc);

void constrainAboutPivot(benchmark::State& state)
{
  QorGripConstrainLinearCurvesToPlane c(&benchGrip(), KyGeVector3d::kZAxis, KyGePoint3d::kOrigin);
  moveUnder(state, c);
}
BENCHMARK(constrainAboutPivot);

void constrainToRadialRay(benchmark::State& state)
{
  QorGripConstrainToRadialRay c(&benchGrip(), KyGePoint3d::kOrigin, KyGeVector3d::kXAxis,
                                KyGeVector3d::kZAxis);
  moveUnder(state, c);
}
BENCHMARK(constrainToRadialRay);

void constrainPolar(benchmark::State& state)
{
  QorGripConstrainToPlaneLineCircle c(&benchGrip(), KyGePoint3d::kOrigin, KyGeVector3d::kZAxis);
  c.setPart(1, {-2, 2, 0});
  c.setPart(0, {-2, 2, 0});
  moveUnder(state, c);
}
BENCHMARK(constrainPolar);

/// A zigzag path of n line segments.
void constrainToPath(benchmark::State& state)
{
  std::vector<KyGePoint2d> points;
  for (int i = 0; i <= state.range(0); ++i)
    points.emplace_back(0.5 * i, (i % 2) ? 1.0 : 0.0);
  QorGeCompCurve2d path;
  path.addPoints(points);
  QorGripConstrainToPolyline c(&benchGrip(), path, KyGeMatrix3d(), true, true);
  moveUnder(state, c);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(constrainToPath)->RangeMultiplier(10)->Range(10, 100000)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
