// bench/edifex/QorOpeningDisplayPagesBench.cpp - the opening page of the
// display-properties sheet loaded from and applied to 1k to 10k door plan
// display properties, as the sheet does for a selection of them: each
// object once for the load and once for the apply (aim: linear, 10k under
// 0.2 s); and the muntins dialog's preview of a window glazed with 2 by 3
// bars redrawn 1 to 16 times as the user changes a count (aim: a redraw
// under 20 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "KyApDocManager.h"
#include "KyWinDriver.h"
#include "QorOpeningDispProps.h"
#include "QorUiDlgMuntinsBlock.h"
#include "QorUiPpDispPropsOpeningBase.h"

#include "../QorBenchModules.h"

namespace {

void BM_OpeningPageLoadAndApply(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  kyDocManagerPtr()->newDocument();
  std::vector<std::unique_ptr<QorDbDispPropsOpening>> records;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    records.push_back(std::make_unique<QorDbDispPropsOpening>());
    records.back()->setOpenPercentOverride(i % 2 == 0, double(i % 100));
  }
  QorUiPpDispPropsOpeningBase page;
  for (auto _ : state) {
    page.setLoadCount(0);
    for (const auto& record : records) {
      page.loadFromObject(record.get());
      page.setLoadCount(page.getLoadCount() + 1);
    }
    page.setApplyCount(0);
    for (const auto& record : records) {
      page.applyToObject(record.get());
      page.setApplyCount(page.getApplyCount() + 1);
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpeningPageLoadAndApply)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

/// One opening of the dialog: the drawing on opening, then one redraw per
/// value typed into the level-bar count, then Cancel. The slope over the
/// number of changes is the cost of one redraw.
void BM_MuntinsPreviewRedraw(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  kyDocManagerPtr()->newDocument();
  QorMuntinsBlock block;
  block.count1 = 2;
  block.count2 = 3;
  const QorMuntinsBlock original = block;
  const std::int64_t changes = state.range(0);
  KyWinDriver::instance().reset();
  KyWinDriver::instance().setStrict(false);
  for (auto _ : state) {
    KyWinScript script;
    script.dialog(QorUiDlgMuntinsBlock::kTemplate);
    // Alternating 2 and 3 level bars: each value differs from the one before.
    for (std::int64_t i = 0; i < changes; ++i)
      script.set(QorUiDlgMuntinsBlock::kCount2Box, i % 2 == 0 ? "2" : "3").key("Tab");
    script.click(IDCANCEL);
    QorUiDlgMuntinsBlock dialog(nullptr, block, true, 0, {});
    benchmark::DoNotOptimize(dialog.DoModal());
  }
  KyWinDriver::instance().reset();
  if (!(block == original))
    state.SkipWithError("Cancel changed the block");
  state.SetItemsProcessed(state.iterations() * changes);
}
BENCHMARK(BM_MuntinsPreviewRedraw)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
