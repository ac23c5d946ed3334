// QorWallStyleDocBench.cpp - the wall style component document over a drawing
// of 1k to 100k wall styles of 5 components, selecting them in turn, the
// component grid refilling its rows for each. A selection opens only the
// style selected, so it stays flat in the number of styles (aim: under 1 ms
// at every size).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../QorBenchModules.h"
#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyWinUser.h"
#include "QorDbWallStyle.h"
#include "QorEdifexStyles.h"
#include "QorUiDocWallStyleCompBase.h"
#include "QorUiWallStyleCompGridView.h"
#include "QorWallStyleBenchStyles.h"

namespace {

void BM_SelectStylesInTurn(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  KyDbDatabase* database = document->database();
  const std::vector<KyDbObjectId> ids = qorBenchFillWallStyles(database, state.range(0));
  CWnd owner;
  owner.CreateEx(0, "Static", "Components", WS_POPUP, RECT{0, 0, 400, 300}, nullptr, 0);
  {
    QorUiDocWallStyleCompBase doc;
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    context.m_pNewViewClass = RUNTIME_CLASS(QorUiWallStyleCompGridView);
    // The view goes with its window, at the end of the scope.
    auto* grid = new QorUiWallStyleCompGridView;
    if (ids.empty() || !doc.init(&owner, ids.front(), database) ||
        !grid->Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300}, &owner, 1,
                      &context)) {
      state.SkipWithError("no wall styles or no grid");
    } else {
      doc.showCurrentStyle();
      std::size_t next = 0;
      for (auto _ : state) {
        doc.selectStyle(nullptr, database, ids[next], true);
        next = (next + 1) % ids.size();
      }
      benchmark::DoNotOptimize(grid->grid().getRowCount());
    }
    owner.DestroyWindow();
  }
  kyDocManagerPtr()->closeDocument(document);
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_SelectStylesInTurn)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
