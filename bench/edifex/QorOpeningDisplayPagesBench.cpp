// bench/edifex/QorOpeningDisplayPagesBench.cpp - the opening page of the
// display-properties sheet loaded from and applied to 1k to 10k door plan
// display properties, as the sheet does for a selection of them: each
// object once for the load and once for the apply (aim: linear, 10k under
// 0.2 s).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "KyApDocManager.h"
#include "QorOpeningDispProps.h"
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

} // namespace

BENCHMARK_MAIN();
