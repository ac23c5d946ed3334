// QorBoundaryWallsBench.cpp - a grid of k by k rooms 3 m square: its boundary
// of 2k(k + 1) edges, 100 wide, made walls by "QorSpaceBoundaryGenerateWalls"
// (k = 22 gives 1,012 edges, to be under 2 s; 100k edges under 120 s), the
// walls of each grid line joined into one; and the same grid's lines made a
// boundary by "QorSpaceBoundaryConvertEdge". Both should grow as n log n.
#include <benchmark/benchmark.h>

#include <cmath>
#include <deque>
#include <string>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyEdCommandStack.h"
#include "KyEdTestInput.h"
#include "QorDbAccessUtils.h"
#include "QorDbSpaceBoundary.h"
#include "QorDbWall.h"
#include "QorSpaces.h"

#include "../QorBenchModules.h"

namespace {

/// The side of the grid whose edges come nearest the count.
std::int64_t wallsBenchSide(std::int64_t edges)
{
  return std::max<std::int64_t>(1,
                                std::llround((-2.0 + std::sqrt(4.0 + 8.0 * double(edges))) / 4.0));
}

/// Each side of each room once: the rows' pieces, then the columns'.
template <class Piece> void wallsBenchGrid(std::int64_t side, Piece piece)
{
  constexpr double kRoom = 3000.0;
  for (std::int64_t row = 0; row <= side; ++row)
    for (std::int64_t i = 0; i < side; ++i)
      piece(KyGePoint2d(kRoom * double(i), kRoom * double(row)),
            KyGePoint2d(kRoom * double(i + 1), kRoom * double(row)));
  for (std::int64_t column = 0; column <= side; ++column)
    for (std::int64_t i = 0; i < side; ++i)
      piece(KyGePoint2d(kRoom * double(column), kRoom * double(i)),
            KyGePoint2d(kRoom * double(column), kRoom * double(i + 1)));
}

const KyEdCommand* wallsBenchCommand(benchmark::State& state, const char* name)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return nullptr;
  }
  const KyEdCommand* command = kyedRegCmds()->lookupGlobalCmd(name);
  if (!command)
    state.SkipWithError(name);
  return command;
}

/// The walls of the current space.
double wallsBenchWallCount()
{
  double count = 0;
  KyDbOpenGuard<KyDbBlockTableRecord> space(qorWorkingDatabase()->currentSpaceId(),
                                            KyDbOpenMode::eForRead);
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
    if (KyDbOpenGuard<QorDbWall> wall(it.objectId(), KyDbOpenMode::eForRead); wall)
      ++count;
  return count;
}

KyDbObjectId wallsBenchBoundary(std::int64_t side)
{
  auto boundary = std::make_unique<QorDbSpaceBoundary>();
  boundary->setDatabaseDefaults(qorWorkingDatabase());
  std::vector<QorBoundaryEdge> edges;
  wallsBenchGrid(side, [&](KyGePoint2d from, KyGePoint2d to) {
    QorBoundaryEdge edge;
    edge.setLine(from, to);
    edge.setWidth(100);
    edges.push_back(edge);
  });
  KyDbObjectId id;
  if (boundary->appendEdges(edges) != Kymo::eOk ||
      qorAppendToCurrentSpace(std::move(boundary), id) != Kymo::eOk)
    return {};
  return id;
}

void BM_BoundaryGridToWalls(benchmark::State& state)
{
  const KyEdCommand* command = wallsBenchCommand(state, "QorSpaceBoundaryGenerateWalls");
  if (!command)
    return;
  const std::int64_t side = wallsBenchSide(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    kyDocManagerPtr()->newDocument();
    const KyDbObjectId id = wallsBenchBoundary(side);
    if (id.isNull()) {
      state.SkipWithError("the boundary was refused");
      return;
    }
    KyEdTestInput answers({id.handle().text()});
    state.ResumeTiming();
    command->function();
    state.PauseTiming();
    // Each grid line's walls join into one.
    state.counters["walls"] = wallsBenchWallCount();
    kyDocManagerPtr()->closeAll();
    state.ResumeTiming();
  }
  state.counters["edges"] = double(2 * side * (side + 1));
  state.SetComplexityN(2 * side * (side + 1));
}
BENCHMARK(BM_BoundaryGridToWalls)
    ->Arg(1012)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oNLogN);

void BM_BoundaryGridFromLinework(benchmark::State& state)
{
  const KyEdCommand* command = wallsBenchCommand(state, "QorSpaceBoundaryConvertEdge");
  if (!command)
    return;
  const std::int64_t side = wallsBenchSide(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    kyDocManagerPtr()->newDocument();
    wallsBenchGrid(side, [](KyGePoint2d from, KyGePoint2d to) {
      KyDbObjectId id;
      qorAppendToCurrentSpace(std::make_unique<KyDbLine>(KyGePoint3d(from.x, from.y, 0.0),
                                                         KyGePoint3d(to.x, to.y, 0.0)),
                              id);
    });
    KyEdTestInput answers({"all", "", "No"});
    state.ResumeTiming();
    command->function();
    state.PauseTiming();
    kyDocManagerPtr()->closeAll();
    state.ResumeTiming();
  }
  state.SetComplexityN(2 * side * (side + 1));
}
BENCHMARK(BM_BoundaryGridFromLinework)
    ->Arg(1012)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oNLogN);

} // namespace

BENCHMARK_MAIN();
