// QorStreamHiddenBench.cpp - mass elements pictured in hidden mode from the
// south-west, 100 to 10k of them, in a window whose editor shows bodies as
// hidden lines: each body's faces hide what is behind them and its edges come
// from the modeller's hidden-line display. The cost grows as f log f in the
// faces; 1k elements take under 1 s.
#include <benchmark/benchmark.h>

#include <string>

#include "KyGiRecorder.h"
#include "KyGiRenderer.h"
#include "KyRxDictionary.h"
#include "QorAppEditorServices.h"
#include "QorMassBenchDrawing.h"

/// Editor services whose every window shows bodies as hidden lines, as the
/// editor does for a window in that mode. Outside the anonymous namespace, like
/// every run-time class: its class macro declares members this program need not use.
class QorHiddenLineWindows : public QorAppEditorServices {
public:
  KYRX_DECLARE_MEMBERS(QorHiddenLineWindows)
  int displayModeFor(int, int) override { return 2; }
};

KYRX_DEFINE_MEMBERS(QorHiddenLineWindows, QorAppEditorServices, 0, nullptr)

namespace {

constexpr double kTargetSecondsFor1k = 1.0;

/// Hidden-line windows from the start: the core services take the editor
/// services they find.
void installHiddenLineWindows()
{
  QorHiddenLineWindows::rxInit();
  kyrxBuildClassHierarchy();
  kyrxServiceDictionary()->atPut(qorEditorServicesName(), new QorHiddenLineWindows);
}

void BM_RenderMassesHidden(benchmark::State& state)
{
  qorMassBenchSetUpLibrary("QorStreamHiddenBench", &installHiddenLineWindows);
  QorMassBenchDrawing drawing(state.range(0), 5, 100);
  KyGiRenderOptions options;
  options.view = KyGiNamedView::kSWIso;
  options.mode = KyGiRenderMode::kHidden;
  qorMassBenchRender(state, drawing, "qor-stream-hidden-bench", options);
  state.counters["target_s_for_1k"] = kTargetSecondsFor1k;
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_RenderMassesHidden)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK_MAIN();
