// bench/edifex/QorAnchorSetWallBench.cpp - "QorWallAnchorSetWall" on 1k to
// 100k columns anchored to one wall, moved to another wall and back by
// turns: linear in the columns (aim: 1k under 0.2 s, 100k under 20 s).
#include <benchmark/benchmark.h>

#include <memory>

#include "KyApDocManager.h"
#include "KyEdTestInput.h"
#include "QorAnchorPlacementCommands.h"
#include "QorDbAccessUtils.h"
#include "QorDbMassElem.h"
#include "QorDbWall.h"
#include "QorEdifexAnchors.h"
#include "QorSpaces.h"

#include "../QorBenchModules.h"

namespace {

// Builds a drawing with two parallel walls 10000 apart and a row of columns anchored to the first,
// then times the command that moves the anchors, feeding it scripted answers. The helpers append
// to the current space, so the benchmark opens a document before calling them. They report a
// refusal as a null id or false, and the benchmark then skips before its timed loop. The
// iterations share one drawing, so each starts from where the last left the columns.
KyDbObjectId appendWall(double y)
{
  auto wall = std::make_unique<QorDbWall>();
  wall->setDatabaseDefaults(qorWorkingDatabase());
  KyDbObjectId id;
  if (wall->setLine({0, y, 0}, {100000, y, 0}, KyGeVector3d::kZAxis) != Kymo::eOk ||
      qorAppendToCurrentSpace(std::move(wall), id) != Kymo::eOk)
    return {};
  return id;
}

/// A 100 square column anchored to the wall, `along` from its start.
bool appendColumn(KyDbObjectId wall, double along)
{
  auto column = std::make_unique<QorDbMassElem>();
  column->setDatabaseDefaults(qorWorkingDatabase());
  column->setWidth(100.0);
  column->setDepth(100.0);
  column->setHeight(2500.0);
  auto anchor = std::make_unique<QorDbAnchorEntToWall>();
  anchor->setCurve(wall);
  anchor->xAnchor().setOffset(along);
  anchor->yAnchor().setOffset(150.0);
  if (column->setAnchor(std::move(anchor)) != Kymo::eOk)
    return false;
  KyDbObjectId id;
  return qorAppendToCurrentSpace(std::move(column), id) == Kymo::eOk;
}

void BM_AnchorSetWallOfColumns(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  kyDocManagerPtr()->newDocument();
  const int columns = int(state.range(0));
  const KyDbObjectId south = appendWall(0.0);
  const KyDbObjectId north = appendWall(10000.0);
  bool made = !south.isNull() && !north.isNull();
  // Each offset is the middle of an equal share of the wall: 1000 columns give 50, 150 and so on
  // to 99950, never a wall end.
  for (int i = 0; made && i < columns; ++i)
    made = appendColumn(south, 100000.0 * (i + 0.5) / columns);
  if (!made) {
    state.SkipWithError("the walls and columns weren't made");
    kyDocManagerPtr()->closeAll();
    return;
  }
  bool toNorth = true;
  for (auto _ : state) {
    // The point is midway along the target wall and must alternate, or later passes would name the
    // wall the columns already have.
    KyEdTestInput answers({"all", "", toNorth ? "50000,10000" : "50000,0"});
    qorAnchorSetWall();
    toNorth = !toNorth;
  }
  state.SetComplexityN(columns);
  kyDocManagerPtr()->closeAll();
}
BENCHMARK(BM_AnchorSetWallOfColumns)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
