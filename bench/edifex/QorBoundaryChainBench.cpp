// QorBoundaryChainBench.cpp - "-QorSpaceBoundaryAdd" given a zigzag chain of
// 1k to 100k edges, then Enter: each point reshapes the rubber edge and
// commits one edge, so the time per edge should stay flat (10k edges under
// 1 s). Then "-QorSpaceBoundaryModify" on one boundary of 1k to 100k edges
// giving them all a width: the dialog loads every edge and writes each once
// (100k edges under 1 s).
#include <benchmark/benchmark.h>

#include <deque>
#include <string>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbTransactionManager.h"
#include "KyEdCommandStack.h"
#include "KyEdTestInput.h"
#include "QorDbSpaceBoundary.h"
#include "QorSpaces.h"

#include "../QorBenchModules.h"

namespace {

/// A zigzag of `edges` edges 1 m long, every other one 0.5 m up; no two in line.
std::deque<std::string> zigzag(std::int64_t edges)
{
  std::deque<std::string> answers{"Width", "100"};
  for (std::int64_t i = 0; i <= edges; ++i)
    answers.push_back(std::to_string(1000 * i) + "," + (i % 2 ? "500" : "0"));
  answers.push_back("");
  return answers;
}

const KyEdCommand* boundaryCommand(benchmark::State& state, const char* name)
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

void BM_BoundaryChainAdd(benchmark::State& state)
{
  const KyEdCommand* command = boundaryCommand(state, "-QorSpaceBoundaryAdd");
  if (!command)
    return;
  for (auto _ : state) {
    state.PauseTiming();
    KyApDocument* document = kyDocManagerPtr()->newDocument();
    KyEdTestInput answers(zigzag(state.range(0)));
    state.ResumeTiming();
    document->database()->undoController()->beginGroup();
    command->function();
    document->database()->undoController()->endGroup();
    state.PauseTiming();
    kyDocManagerPtr()->closeAll();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BoundaryChainAdd)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

/// One boundary of `edges` edges in the document's current space.
KyDbObjectId zigzagBoundary(KyApDocument* document, std::int64_t edges)
{
  auto boundary = std::make_unique<QorDbSpaceBoundary>();
  boundary->setDatabaseDefaults(document->database());
  std::vector<QorBoundaryEdge> chain(static_cast<std::size_t>(edges));
  for (std::int64_t i = 0; i < edges; ++i)
    chain[std::size_t(i)].setLine({1000.0 * double(i), i % 2 ? 500.0 : 0.0},
                                  {1000.0 * double(i + 1), i % 2 ? 0.0 : 500.0});
  KyDbObjectId id;
  if (boundary->appendEdges(chain) != Kymo::eOk ||
      qorAppendToCurrentSpace(std::move(boundary), id) != Kymo::eOk)
    return {};
  return id;
}

void BM_BoundaryModifyWidth(benchmark::State& state)
{
  const KyEdCommand* command = boundaryCommand(state, "-QorSpaceBoundaryModify");
  if (!command)
    return;
  for (auto _ : state) {
    state.PauseTiming();
    KyApDocument* document = kyDocManagerPtr()->newDocument();
    const KyDbObjectId id = zigzagBoundary(document, state.range(0));
    if (id.isNull()) {
      state.SkipWithError("the boundary was refused");
      return;
    }
    KyEdTestInput answers({id.handle().text(), "", "Width", "150", ""});
    state.ResumeTiming();
    command->function();
    state.PauseTiming();
    kyDocManagerPtr()->closeAll();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BoundaryModifyWidth)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
