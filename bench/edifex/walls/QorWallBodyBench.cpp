// QorWallBodyBench.cpp - wall solids on the grid of k x k bays of 3000 with
// walls 200 wide and 2700 high (2k(k+1) walls, clean joins), 1k to 100k
// walls: every wall's solid made from its cleaned bands and drawn into a
// recording stream (the cleanups made before), and one inner wall of the
// cleaned grid moved, cleaned again, with its own and its neighbours' solids
// made again. Then one wall 100 000 long with 1 to 1000 boxes cut out of it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "FormixBody.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbWall.h"
#include "QorEdifexCoreApp.h"
#include "QorStreamKymo.h"
#include "QorWallBody.h"
#include "QorWallPlan.h"

namespace {

/// The run-time classes of core and the element library, as a host's load makes them.
void registerWallBodyClasses()
{
  static const bool done = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    registerModuleClasses(kyModuleHandleOf(reinterpret_cast<const void*>(&qorEdifexCoreAppName)),
                          qorEdifexCoreAppName());
    kyrxBuildClassHierarchy();
    return true;
  }();
  (void)done;
}

/// Counts the faces of the solids drawn into it.
class QorWallBodyCounter : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  void body(const Formix::Body& body, const QorStreamColorToPropsMap*) override
  {
    faces += static_cast<std::size_t>(body.faceCount());
  }
  std::size_t faces = 0;
};

/// The grid's walls, outside any drawing, and their plan values.
struct QorWallBodyGrid {
  std::vector<std::unique_ptr<QorDbWall>> walls;
  std::vector<QorWallPlanWall> plans;
  /// The wall whose plan values have the id.
  const QorDbWall& wallOf(KyDbObjectId id) const
  {
    return *walls[std::size_t(id.handle().value() - 1)];
  }
};

QorWallBodyGrid wallBodyGrid(int k)
{
  registerWallBodyClasses();
  QorWallBodyGrid grid;
  std::uint64_t handle = 1;
  const auto add = [&](double x0, double y0, double x1, double y1) {
    auto wall = std::make_unique<QorDbWall>();
    wall->setLine({x0, y0, 0}, {x1, y1, 0}, KyGeVector3d::kZAxis);
    wall->setWidth(200.0);
    wall->setJustification(QorDbWall::kCentre);
    wall->setBaseHeight(2700.0);
    QorWallPlanWall plan = QorWallPlanWall::of(*wall);
    plan.id = KyDbObjectId(1, KyDbHandle(handle++));
    grid.plans.push_back(std::move(plan));
    grid.walls.push_back(std::move(wall));
  };
  for (int i = 0; i <= k; ++i)
    for (int j = 0; j < k; ++j) {
      add(j * 3000.0, i * 3000.0, (j + 1) * 3000.0, i * 3000.0);
      add(i * 3000.0, j * 3000.0, i * 3000.0, (j + 1) * 3000.0);
    }
  return grid;
}

/// The bays on a side for about n walls: 2k(k+1) >= n.
int wallBodyBaysFor(std::int64_t walls)
{
  return static_cast<int>(std::ceil((-1.0 + std::sqrt(1.0 + 2.0 * double(walls))) / 2.0));
}

std::size_t drawWallBodies(const QorWallBodies& bodies, QorWallBodyCounter& stream)
{
  for (const QorWallBodyPiece& piece : bodies.pieces)
    stream.body(piece.body, nullptr);
  return stream.faces;
}

void BM_WallBodiesOfTheGrid(benchmark::State& state)
{
  const QorWallBodyGrid grid = wallBodyGrid(wallBodyBaysFor(state.range(0)));
  // Cleaned once: the cleanups' own cost is QorWallCleanupBench's.
  QorWallCleanup cleanup;
  for (const QorWallPlanWall& plan : grid.plans)
    cleanup.setWall(plan);
  for (const QorWallPlanWall& plan : grid.plans)
    cleanup.cells(plan.id);
  for (auto _ : state) {
    QorWallBodyCounter stream;
    for (std::size_t i = 0; i < grid.walls.size(); ++i)
      drawWallBodies(*qorMakeWallBodies(*grid.walls[i], nullptr, cleanup.cells(grid.plans[i].id)),
                     stream);
    benchmark::DoNotOptimize(stream.faces);
  }
  state.counters["walls"] = double(grid.walls.size());
  state.SetComplexityN(static_cast<std::int64_t>(grid.walls.size()));
}

void BM_WallBodiesOfOneMovedWall(benchmark::State& state)
{
  const int k = wallBodyBaysFor(state.range(0));
  QorWallBodyGrid grid = wallBodyGrid(k);
  QorWallCleanup cleanup;
  for (const QorWallPlanWall& plan : grid.plans)
    cleanup.setWall(plan);
  // Cleaned once, as the drawing's first regeneration cleans every wall: the
  // first query places every wall in the cleanup's spatial index (a one-off
  // of about 170 ms at 100k walls, QorWallCleanupBench's first recompute),
  // which no move pays for again.
  for (const QorWallPlanWall& plan : grid.plans)
    cleanup.cells(plan.id);
  cleanup.takeStaleWalls();
  const std::size_t index = std::size_t((k / 2) * 2 * k + k);
  QorWallPlanWall moved = grid.plans[index];
  const KyGePoint3d start = moved.base.start(), end = moved.base.end();
  double shift = 10.0;
  for (auto _ : state) {
    moved.base = QorWallBaseline(start + KyGeVector3d(shift, 0, 0), end + KyGeVector3d(shift, 0, 0),
                                 KyGeVector3d::kZAxis);
    shift = -shift;
    cleanup.setWall(moved);
    QorWallBodyCounter stream;
    drawWallBodies(*qorMakeWallBodies(*grid.walls[index], nullptr, cleanup.cells(moved.id)),
                   stream);
    for (KyDbObjectId id : cleanup.neighbours(moved.id))
      drawWallBodies(*qorMakeWallBodies(grid.wallOf(id), nullptr, cleanup.cells(id)), stream);
    benchmark::DoNotOptimize(stream.faces);
  }
  state.counters["walls"] = double(grid.walls.size());
}

void BM_WallWithSubtractiveBoxes(benchmark::State& state)
{
  registerWallBodyClasses();
  const int boxes = static_cast<int>(state.range(0));
  QorDbWall wall;
  wall.setLine({0, 0, 0}, {100.0 * boxes + 100.0, 0, 0}, KyGeVector3d::kZAxis);
  wall.setWidth(200.0);
  wall.setJustification(QorDbWall::kCentre);
  QorWallPlanWall plan = QorWallPlanWall::of(wall);
  QorWallCleanup cleanup;
  cleanup.setWall(plan);
  const std::vector<QorWallPlanCell> cells = cleanup.cells(plan.id);
  // Boxes 50 wide, 100 apart, through the wall from 1000 to 1500 high.
  QorWallInterferenceBodies objects;
  for (int i = 0; i < boxes; ++i)
    objects.cut.push_back(Formix::Body::box(Formix::Point3d(100.0 * i + 50.0, -500, 1000),
                                            Formix::Vector3d(50.0, 1000.0, 500.0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(qorMakeWallBodies(wall, nullptr, cells, objects)->pieces.size());
  state.SetComplexityN(boxes);
}

} // namespace

BENCHMARK(BM_WallBodiesOfTheGrid)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_WallBodiesOfOneMovedWall)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WallWithSubtractiveBoxes)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK_MAIN();
