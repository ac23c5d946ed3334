// QorWallStyleBrowserBench.cpp - the wall style browser over a drawing of 1k
// to 100k wall styles of 5 components: its tree and style list filled
// (linear in the styles and components; aim: 10k under 300 ms, 100k under
// 3 s), and 1,000 ticks of its 200 ms timer, which only read the right pane's
// kind (aim: a tick under 10 us at every size).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../QorBenchModules.h"
#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyWinUser.h"
#include "QorDbWallStyle.h"
#include "QorEdifexStyles.h"
#include "QorUiDlgWallStyleBrowser.h"
#include "QorWallStyleBenchStyles.h"

namespace {

/// The browser opened over a drawing of `state.range(0)` styles, for the step.
template <class Step> void withBrowser(benchmark::State& state, Step step)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  KyDbDatabase* database = document->database();
  const std::vector<KyDbObjectId> ids = qorBenchFillWallStyles(database, state.range(0));
  const KyDbObjectId first = ids.empty() ? KyDbObjectId() : ids.front();
  CWnd owner;
  owner.CreateEx(0, "Static", "Components", WS_POPUP, RECT{0, 0, 400, 300}, nullptr, 0);
  {
    QorUiDlgWallStyleBrowser browser(&owner, database, first);
    if (first.isNull() || !browser.create() || !browser.frame())
      state.SkipWithError("no wall styles or no browser");
    else
      step(state, browser);
    if (browser.GetSafeHwnd())
      browser.DestroyWindow();
  }
  owner.DestroyWindow();
  kyDocManagerPtr()->closeDocument(document);
  state.SetComplexityN(state.range(0));
}

void BM_FillTreeAndList(benchmark::State& state)
{
  withBrowser(state, [](benchmark::State& s, QorUiDlgWallStyleBrowser& browser) {
    for (auto _ : s)
      benchmark::DoNotOptimize(browser.document().showCurrentStyle());
  });
}

void BM_ThousandTicks(benchmark::State& state)
{
  withBrowser(state, [](benchmark::State& s, QorUiDlgWallStyleBrowser& browser) {
    for (auto _ : s)
      for (int tick = 0; tick < 1000; ++tick)
        kyWinAdvanceClock(QorUiDlgWallStyleBrowser::kTimerPeriod);
    benchmark::DoNotOptimize(browser.document().rightPaneKind());
  });
}

BENCHMARK(BM_FillTreeAndList)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_ThousandTicks)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
