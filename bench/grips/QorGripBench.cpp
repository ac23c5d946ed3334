// QorGripBench.cpp - collecting the grips and stretch points of 1k to 100k
// selected entities through the grip manager: linear in the entities; what
// one mouse move costs each grip constraint: constant, a path linear in its
// segments; and a hover and a hot-grip update of each live dimension set:
// constant, whatever the size of the drawing.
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
#include "QorGripDimensionsAngle.h"
#include "QorGripDimensionsLength.h"
#include "QorGripDimensionsPosition.h"
#include "QorGripManager.h"
#include "QorGripTypedConstraints.h"

namespace {

/// Four grips a line: its ends, its middle and its start again.
class QorBenchFactory : public QorGripFactory {
public:
  // The base class is given KyDbLine's class descriptor, which ties the factory to lines.
  QorBenchFactory() : QorGripFactory("QorBench", KyDbLine::desc(), false) {}
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double, const KyGeVector3d&,
                                QorGripPointArray2& grips) override
  {
    // The result of the cast is used without a null check, so the entity passed in must be a
    // KyDbLine; collectGrips fills its drawing with nothing else.
    const auto* line = KyDbLine::cast(entity);
    const KyGePoint3d middle = line->startPoint() + (line->endPoint() - line->startPoint()) / 2;
    // The line from (7, 0, 0) to (7, 1, 0) gives grips at (7, 0, 0), (7, 0.5, 0), (7, 1, 0) and
    // (7, 0, 0), so two grips of each line coincide.
    for (const KyGePoint3d& point :
         {line->startPoint(), middle, line->endPoint(), line->startPoint()}) {
      auto grip = std::make_shared<QorGrip>(this, entity);
      grip->setGripPoint(point);
      grips.push_back(std::move(grip));
    }
    return Kymo::eOk;
  }
};

// Filling the drawing and registering the factory happen before the timed loop. One iteration is a
// full pass over the selection: each line is opened for reading, asked for its grips and stretch
// points, and released again.
void collectGrips(benchmark::State& state)
{
  registerModuleClasses(gQorCoreModule, qorCoreAppName());
  KyDbDatabase db(true);
  std::vector<KyDbObjectId> ids;
  {
    // The inner block closes model space before the timed loop starts to open its lines for
    // reading.
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    for (int i = 0; i < state.range(0); ++i) {
      KyDbObjectId id;
      // Lines stand one unit apart along X, so grips of different lines never share a point.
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
      // A fresh array for each entity keeps the sizes added below to that entity alone; its
      // allocations are part of the measured time.
      KyDbGripDataArray grips;
      manager.getGripPoints(entity.get(), grips, 0.01, 5, KyGeVector3d::kZAxis, 0);
      std::vector<KyGePoint3d> points;
      manager.getStretchPoints(entity.get(), points);
      records += grips.size() + points.size();
      // The manager hears that the grips go while the entity is still open and the array still
      // holds them; both leave scope at the end of this loop body.
      manager.gripStatus(entity.get(), KyDbGrip::kGripsToBeDeleted);
    }
    benchmark::DoNotOptimize(records);
  }
  // N is the number of lines, not of grips, and is what the linear fit in the registration is made
  // against.
  state.SetComplexityN(state.range(0));
}
BENCHMARK(collectGrips)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

/// One mouse move after another: the raw point walks, the constraint answers.
void moveUnder(benchmark::State& state, QorGripConstraint& constraint)
{
  KyGePoint3d point;
  double step = 0.0;
  for (auto _ : state) {
    // The walk runs 0.37, 0.74 and so on to 50.32, the first value above 50, then restarts at 0: a
    // cycle of 137 points. Meanwhile y falls from 3 to about -4.2, changing sign at step 21, and z
    // stays at 1.5, off the XY plane.
    step = step > 50.0 ? 0.0 : step + 0.37;
    constraint.setInputPoint({step, 3.0 - step / 7.0, 1.5});
    // Both the returned status and the point written through the argument are kept alive, so the
    // compiler can't drop the work as unused.
    benchmark::DoNotOptimize(constraint.constrainPoint(point));
    benchmark::DoNotOptimize(point);
  }
}

/// The grip every constraint below holds.
QorGrip& benchGrip()
{
  // Static, because the constraints are given its address; the grip point is set again on each
  // call, so every benchmark starts from the same place.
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
  // The raw x passes the segment's end at 40 for the last 28 points of each cycle, so positions
  // beyond the end are timed along with those beside the segment.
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
  // The three points lie on a circle of radius 40 about the origin, on its half with y at or above
  // 0; the raw point dips below that half once the step exceeds 21.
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
  // The bound is inclusive because n segments need n + 1 points: (0, 0), (0.5, 1), (1, 0) and on.
  // With n = 10 the path ends at x = 5, so most of the walk lies beyond it; with n = 100 it ends
  // at x = 50.
  for (int i = 0; i <= state.range(0); ++i)
    points.emplace_back(0.5 * i, (i % 2) ? 1.0 : 0.0);
  QorGeCompCurve2d path;
  path.addPoints(points);
  QorGripConstrainToPolyline c(&benchGrip(), path, KyGeMatrix3d(), true, true);
  moveUnder(state, c);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(constrainToPath)->RangeMultiplier(10)->Range(10, 100000)->Complexity(benchmark::oN);

/// The dimension sets, each on a grip at (10, 6, 3) about the origin.
enum class BenchSet {
  kLength,
  kDelta,
  kAngle,
  kTurn,
  kWidth,
  kHeight,
  kPosition,
  kPosition3d,
  kScaled
};

// The set is given the grip's address, so the grip must outlive it; callers declare the grip
// first, which destroys it last.
std::unique_ptr<QorGripDimensions> makeSet(BenchSet kind, QorGrip& grip)
{
  const KyGePoint3d o = KyGePoint3d::kOrigin, first(10, 0, 0), arc(7, 7, 0);
  const KyGeVector3d x = KyGeVector3d::kXAxis, y = KyGeVector3d::kYAxis, z = KyGeVector3d::kZAxis;
  // Each call makes a new setter on the same grip, so a set with several dimensions gets a
  // separate one for each.
  auto setter = [&] { return std::make_shared<QorGripDimSetValue>(&grip); };
  switch (kind) {
  case BenchSet::kLength:
    return std::make_unique<QorGripDimensionsLength>(&grip, setter(), o, y, z, z, 1.0, 0, 3);
  case BenchSet::kDelta: {
    auto delta = std::make_unique<QorGripDimensionsLengthDelta>(&grip, setter(), setter(), o, y, z,
                                                                z, 1.0, false);
    delta->setPositiveDirection(x);
    return delta;
  }
  case BenchSet::kAngle:
    return std::make_unique<QorGripDimensionsAngle>(&grip, setter(), first, arc, o, z, z, 1.0, 0,
                                                    3);
  case BenchSet::kTurn:
    return std::make_unique<QorGripDimensionsAngleDelta>(&grip, setter(), setter(), first, arc, o,
                                                         z, z, 1.0, false);
  case BenchSet::kWidth:
    return std::make_unique<QorGripDimensionsLengthWidth>(&grip, setter(), setter(), o, x, y, z,
                                                          1.0, false);
  case BenchSet::kHeight:
    return std::make_unique<QorGripDimensionsLengthWidthHeight>(&grip, setter(), setter(), setter(),
                                                                o, x, y, z, z, 1.0);
  case BenchSet::kPosition:
    return std::make_unique<QorGripDimensionsPosition>(&grip, setter(), setter(), o, x, y, z, 1.0,
                                                       false);
  // The same class as kPosition: the third setter selects the constructor that also takes a third
  // dimension.
  case BenchSet::kPosition3d:
    return std::make_unique<QorGripDimensionsPosition>(&grip, setter(), setter(), setter(), o, x, y,
                                                       z, z, 1.0, 0);
  case BenchSet::kScaled:
    return std::make_unique<QorGripDimensionsLengthScale>(&grip, setter(), o, y, z, z, 1.0, 0.001,
                                                          0.5, 0, 3);
  }
  // Reached only for a value outside the enumerators. The callers use the result unchecked, so a
  // new enumerator needs its own case above.
  return nullptr;
}

/// A drawing of that many lines, so the cost can be seen not to grow with it.
std::unique_ptr<KyDbDatabase> drawingOf(std::int64_t lines)
{
  auto db = std::make_unique<KyDbDatabase>(true);
  // The guard closes model space as the function returns; the database lives on the heap, so
  // handing over its pointer doesn't disturb that.
  KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
  for (std::int64_t i = 0; i < lines; ++i) {
    KyDbObjectId id;
    space->appendKyDbEntity(
        id, std::make_unique<KyDbLine>(KyGePoint3d(double(i), 0, 0), KyGePoint3d(double(i), 1, 0)));
  }
  return db;
}

void freeRecords(KyDbDimDataPtrArray& records)
{
  for (KyDbDimData* record : records) {
    // The dimension is reached through its record, so it has to go first. The set must already
    // have let go of both through dimDataDeleted.
    delete record->dimension();
    delete record;
  }
  records.clear();
}

/// Hovering: the set hands the host its dimensions, which the host frees.
void hoverSet(benchmark::State& state, BenchSet kind)
{
  // Nothing below reads the drawing; holding the pointer keeps its lines in memory while the set
  // is timed.
  const auto db = drawingOf(state.range(0));
  QorGrip grip;
  grip.setGripPoint({10, 6, 3});
  const auto set = makeSet(kind, grip);
  KyDbDimDataPtrArray records;
  for (auto _ : state) {
    // Records are made and freed within each iteration, so the time covers the whole life of a
    // hover's dimensions.
    set->hoverDimension({}, 4.0, records);
    benchmark::DoNotOptimize(records.data());
    // As the host does: the set lets go of its dimensions before the records go.
    set->dimDataDeleted();
    freeRecords(records);
  }
  state.SetComplexityN(state.range(0));
}

/// Dragging: each mouse move updates the kept hot dimensions.
void updateSet(benchmark::State& state, BenchSet kind)
{
  const auto db = drawingOf(state.range(0));
  QorGrip grip;
  grip.setGripPoint({10, 6, 3});
  const auto set = makeSet(kind, grip);
  KyDbDimDataPtrArray records;
  // Made hot once, outside the timing; the loop then measures updates alone, and the records stay
  // alive until it ends.
  set->hotGripDimension({}, 4.0, records);
  double step = 0.0;
  for (auto _ : state) {
    // The step climbs from 0 to just above 30, then sweeps from -30 up again. The dragged x
    // therefore runs between -20 and about 40.3, passing to the other side of the origin.
    step = step > 30.0 ? -30.0 : step + 0.37;
    grip.setDraggedPoint({10 + step, 6 - step / 3, 3 + step / 7});
    set->update(nullptr, 0);
  }
  set->dimDataDeleted();
  freeRecords(records);
  state.SetComplexityN(state.range(0));
}

// Each use registers a hover and an update benchmark under NAME, at 100, 1000 and 10000 lines,
// fitted to constant time. The last line has no semicolon because the use supplies it.
#define QOR_BENCH_SET(NAME, KIND)                                                                  \
  BENCHMARK_CAPTURE(hoverSet, NAME, BenchSet::KIND)                                                \
      ->RangeMultiplier(10)                                                                        \
      ->Range(100, 10000)                                                                          \
      ->Complexity(benchmark::o1);                                                                 \
  BENCHMARK_CAPTURE(updateSet, NAME, BenchSet::KIND)                                               \
      ->RangeMultiplier(10)                                                                        \
      ->Range(100, 10000)                                                                          \
      ->Complexity(benchmark::o1)

// One use for each enumerator of BenchSet; a set without a line here is never timed.
QOR_BENCH_SET(length, kLength);
QOR_BENCH_SET(lengthDelta, kDelta);
QOR_BENCH_SET(angle, kAngle);
QOR_BENCH_SET(angleDelta, kTurn);
QOR_BENCH_SET(lengthWidth, kWidth);
QOR_BENCH_SET(lengthWidthHeight, kHeight);
QOR_BENCH_SET(position, kPosition);
QOR_BENCH_SET(position3d, kPosition3d);
QOR_BENCH_SET(lengthScale, kScaled);

} // namespace

BENCHMARK_MAIN();
