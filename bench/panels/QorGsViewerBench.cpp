// QorGsViewerBench.cpp - an off-screen 800 by 600 viewer of 1k to 10k mass
// elements redrawn after an orbit in shaded mode: linear in the elements
// drawn, 10k under 0.5 s. The orbit itself and its undo entry cost the same
// whatever the scene holds.
#include <benchmark/benchmark.h>

#include "KyApDocManager.h"
#include "KyGsManager.h"
#include "QorGsTestDrawable.h"
#include "QorGsViewer.h"

#include "../QorBenchModules.h"
#include "../QorMassElemBenchDrawing.h"

namespace {

/// A viewer of `count` boxes from the south-west, shaded and fitted.
struct BenchViewer {
  explicit BenchViewer(std::int64_t count)
      : document(kyDocManagerPtr()->newDocument()), viewer(800, 600, document->database())
  {
    const KyDbObjectIdArray ids = qorAddBenchBoxes(*document->database(), count);
    viewer.createViews();
    viewer.setDrawable(new QorGsTestDrawable(ids));
    viewer.initialize({}, 9, 2, false, true);
  }
  ~BenchViewer() { kyDocManagerPtr()->closeDocument(document); }
  KyApDocument* document;
  QorGsViewer viewer;
};

void BM_RedrawAfterOrbit(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorPanels40")) {
    state.SkipWithError("the panel module did not load");
    return;
  }
  BenchViewer bench(state.range(0));
  QorGsViewer& viewer = bench.viewer;
  for (auto _ : state) {
    viewer.rememberView();
    QorGsManipulator(viewer.mainView(), viewer.twinView(), 800, 600, KyDbExtents(), false)
        .orbitDrag({400, 300}, {410, 300}, 240, 4);
    viewer.refreshViews(nullptr, viewer.mainView());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RedrawAfterOrbit)
    ->RangeMultiplier(10)
    ->Range(1000, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
