// bench/edifex/slabs/QorSlabConvertBench.cpp - "QorSlabConvert" over 1k to
// 100k closed polylines (one slab each, a direct conversion), and over a
// closed chain of 1k to 100k walls given in shuffled order (one slab of the
// whole chain: the walls are put end to start through a hash of their end
// points). Both should grow linearly: 10k polylines well under 2 s, a chain
// of 100k walls under 5 s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <numbers>
#include <random>
#include <string>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbPolyline.h"
#include "KyDbTransactionManager.h"
#include "KyEdCommandStack.h"
#include "KyEdTestInput.h"
#include "QorDbWall.h"
#include "QorSpaces.h"

#include "../../QorBenchModules.h"

namespace {

const KyEdCommand* slabConvertCommand(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return nullptr;
  }
  const KyEdCommand* command = kyedRegCmds()->lookupGlobalCmd("QorSlabConvert");
  if (!command)
    state.SkipWithError("no QorSlabConvert");
  return command;
}

/// Squares of 1 m side in rows, apart from each other.
void addSquares(std::int64_t count)
{
  for (std::int64_t i = 0; i < count; ++i) {
    const double x = 2000.0 * double(i % 1000), y = 2000.0 * double(i / 1000);
    auto square = std::make_unique<KyDbPolyline>();
    square->addVertexAt(0, KyGePoint2d(x, y));
    square->addVertexAt(1, KyGePoint2d(x + 1000.0, y));
    square->addVertexAt(2, KyGePoint2d(x + 1000.0, y + 1000.0));
    square->addVertexAt(3, KyGePoint2d(x, y + 1000.0));
    square->setClosed(true);
    KyDbObjectId id;
    qorAppendToCurrentSpace(std::move(square), id);
  }
}

/// Walls round an ellipse 120 by 80 m, end to start, in a shuffled order of the drawing.
void addWallChain(KyDbDatabase* db, std::int64_t count)
{
  std::vector<std::int64_t> order(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i)
    order[static_cast<std::size_t>(i)] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  const auto at = [count](std::int64_t i) {
    const double angle = 2.0 * std::numbers::pi * double(i % count) / double(count);
    return KyGePoint3d(60000.0 * std::cos(angle), 40000.0 * std::sin(angle), 0.0);
  };
  for (std::int64_t i : order) {
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(db);
    wall->setLine(at(i), at(i + 1), KyGeVector3d::kZAxis);
    KyDbObjectId id;
    qorAppendToCurrentSpace(std::move(wall), id);
  }
}

/// Runs the command over everything in the drawing with the answers after the selection.
void convertAll(const KyEdCommand& command, KyApDocument& document, std::deque<std::string> answers)
{
  answers.push_front("");
  answers.push_front("ALL");
  KyEdTestInput input(std::move(answers));
  document.database()->undoController()->beginGroup();
  command.function();
  document.database()->undoController()->endGroup();
}

void BM_SlabConvertPolylines(benchmark::State& state)
{
  const KyEdCommand* command = slabConvertCommand(state);
  if (!command)
    return;
  for (auto _ : state) {
    state.PauseTiming();
    KyApDocument* document = kyDocManagerPtr()->newDocument();
    addSquares(state.range(0));
    state.ResumeTiming();
    convertAll(*command, *document, {"No", "Direct", "Bottom"});
    state.PauseTiming();
    kyDocManagerPtr()->closeAll();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SlabConvertPolylines)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oN);

void BM_SlabConvertWallChain(benchmark::State& state)
{
  const KyEdCommand* command = slabConvertCommand(state);
  if (!command)
    return;
  for (auto _ : state) {
    state.PauseTiming();
    KyApDocument* document = kyDocManagerPtr()->newDocument();
    addWallChain(document->database(), state.range(0));
    state.ResumeTiming();
    convertAll(*command, *document, {"No", "Bottom", "Baseline", "Left"});
    state.PauseTiming();
    kyDocManagerPtr()->closeAll();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SlabConvertWallChain)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
