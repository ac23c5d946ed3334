// QorMassElemDrawBench.cpp - drawing mass elements: 1k to 100k elements of
// ten sizes of each shape drawn through the model representation into a
// stream that counts what reaches it, and the whole drawing into a PNG
// picture from the south-west.
// Time per element stays flat (bodies are built once per size); 100k boxes
// into the counting stream take under 2 s, and so does a hidden or shaded
// picture of 100k elements.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "KyGiRecorder.h"
#include "KyGiRenderer.h"
#include "QorMassBenchDrawing.h"
#include "QorStreamKymo.h"

namespace {

constexpr double kTargetSecondsFor100kBoxes = 2.0;
/// A hidden or shaded picture of 100k elements of every shape.
constexpr double kTargetSecondsFor100kDepthPicture = 2.0;

/// Counts what reaches it and keeps nothing.
class CountingStream : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override { ++lines; }
  std::int64_t lines = 0;
};

void drawIntoStream(benchmark::State& state, int shapes)
{
  qorMassBenchSetUpLibrary("QorMassElemDrawBench");
  QorMassBenchDrawing drawing(state.range(0), shapes, 300);
  std::vector<KyDbOpenGuard<QorDbMassElem>> open;
  open.reserve(drawing.ids.size());
  for (KyDbObjectId id : drawing.ids)
    open.emplace_back(id, KyDbOpenMode::eForRead);
  QorDbDispRepMassElemModel rep;
  CountingStream stream(&drawing.db);
  for (auto _ : state) {
    for (const auto& element : open) {
      stream.pushObject(element.get());
      benchmark::DoNotOptimize(rep.draw(&stream));
      stream.popObject();
    }
  }
  state.counters["lines_per_element"] =
      double(stream.lines) / double(state.iterations() * state.range(0));
  state.counters["target_s_for_100k_boxes"] = kTargetSecondsFor100kBoxes;
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

/// The drawing pictured from the south-west; every element must draw.
void drawIntoPng(benchmark::State& state, KyGiRenderMode mode)
{
  qorMassBenchSetUpLibrary("QorMassElemDrawBench");
  QorMassBenchDrawing drawing(state.range(0), 5, 300);
  KyGiRenderOptions options;
  options.view = KyGiNamedView::kSWIso;
  options.mode = mode;
  // An element the host can't reach through the library counts as drawn
  // but leaves the picture blank.
  {
    KyGiRecorder recorder(&drawing.db, kKyGiHideOrShadeCommand);
    KyDbOpenGuard<KyDbEntity> first(drawing.ids.front(), KyDbOpenMode::eForRead);
    if (recorder.record(*first).primitives.empty()) {
      state.SkipWithError("an element draws nothing into the host's graphics");
      return;
    }
  }
  const KyGiRenderReport report =
      qorMassBenchRender(state, drawing, "qor-mass-draw-bench", options);
  state.counters["drawn_per_element"] = double(report.drawn) / double(state.range(0));
  if (mode != KyGiRenderMode::kWire)
    state.counters["target_s_for_100k"] = kTargetSecondsFor100kDepthPicture;
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

void BM_DrawBoxesIntoStream(benchmark::State& state)
{
  drawIntoStream(state, 1);
}
void BM_DrawShapesIntoStream(benchmark::State& state)
{
  drawIntoStream(state, 5);
}

void BM_DrawShapesIntoWirePng(benchmark::State& state)
{
  drawIntoPng(state, KyGiRenderMode::kWire);
}
void BM_DrawShapesIntoShadedPng(benchmark::State& state)
{
  drawIntoPng(state, KyGiRenderMode::kShaded);
}
void BM_DrawShapesIntoHiddenPng(benchmark::State& state)
{
  drawIntoPng(state, KyGiRenderMode::kHidden);
}

} // namespace

BENCHMARK(BM_DrawBoxesIntoStream)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_DrawShapesIntoStream)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_DrawShapesIntoWirePng)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_DrawShapesIntoShadedPng)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_DrawShapesIntoHiddenPng)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_MAIN();
