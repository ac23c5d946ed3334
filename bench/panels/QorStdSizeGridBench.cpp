// bench/panels/QorStdSizeGridBench.cpp - the standard-size grid of a door
// style over 1k to 10k sizes (the most a collection takes): filled and
// sorted, then a width suggested for the whole column and the grid reloaded
// (aim: 10k under 0.2 s).
#include <benchmark/benchmark.h>

#include <memory>

#include "KyWinDriver.h"
#include "QorStdSizeOpeningSpreadCtrl.h"
#include "QorStdSizes.h"
#include "QorUiSpreadSheet.h"

#include "../QorBenchModules.h"

namespace {

/// Sizes in no order, so that the fill sorts them.
std::unique_ptr<QorStdSizeCollection> shuffledSizes(std::int64_t count)
{
  auto sizes = std::make_unique<QorStdSizeCollection>();
  for (std::int64_t i = 0; i < count; ++i) {
    const double width = double((i * 7919) % count) + 1.0;
    auto size = std::make_unique<QorStdSizeRecord>(width, 80.0, 0.0, 0.0);
    sizes->append(size);
  }
  return sizes;
}

void BM_FillAndSuggestWidth(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  KyWinDriver::instance().setStrict(false);
  CWnd page;
  page.CreateEx(0, "Static", "", WS_POPUP, RECT{0, 0, 600, 400}, nullptr, 0);
  QorUiSpreadSheet sheet;
  sheet.CreateEx(0, QorUiSpreadSheet::kClassName, "", WS_CHILD, RECT{0, 0, 560, 300}, &page,
                 QorStdSizeOpeningSpreadCtrl::kGridId);
  for (auto _ : state) {
    state.PauseTiming();
    const std::unique_ptr<QorStdSizeCollection> sizes = shuffledSizes(state.range(0));
    QorStdSizeDoorSpreadCtrl grid;
    grid.attachCollection(sizes.get(), 2, 0);
    grid.init(&sheet, sizes.get(), QorStdSizeOpeningSpreadCtrl::kGridId, &page);
    grid.setupGrid();
    state.ResumeTiming();
    grid.loadGrid();
    // The width header's menu, its first suggestion chosen.
    KyWinDriver::instance().queue(
        {"menu", std::to_string(QorStdSizeOpeningSpreadCtrl::kFirstSuggestion)});
    grid.showContextMenu(1, 2, 0, 0, 0);
    grid.onSuggestionCommand(QorStdSizeOpeningSpreadCtrl::kFirstSuggestion);
    benchmark::DoNotOptimize(sheet.GetDataRowCnt());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FillAndSuggestWidth)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(QorStdSizeCollection::kMaxSizes)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

} // namespace

BENCHMARK_MAIN();
