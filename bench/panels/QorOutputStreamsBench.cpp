// QorOutputStreamsBench.cpp - the panel module's output streams as what is
// drawn grows: 1k to 100k lines rasterised into a 1024 by 1024 picture
// (100k under 0.3 s, the time per line flat), 1k to 100k primitives made
// into toolkit geometry of a part (100k under 0.5 s), and 10 to 1k separate
// boxes converted into one solid in the drawing (1k under 1 s, no worse
// than n log n).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "FormixBody.h"
#include "KyApDocManager.h"
#include "QorPvkPart.h"
#include "QorStreamBitmap.h"
#include "QorStreamGeoToAcis.h"
#include "QorStreamPVK.h"

#include "../QorBenchModules.h"

namespace {

/// Short lines at random across a square of 1000 units: each sets about the
/// same number of pixels, so the work grows with the count alone.
std::vector<KyGePoint3d> benchLines(int count)
{
  std::mt19937 random(7);
  std::uniform_real_distribution<double> at(0, 1000), step(-10, 10);
  std::vector<KyGePoint3d> ends;
  for (int i = 0; i < count; ++i) {
    const KyGePoint3d from(at(random), at(random), 0);
    ends.push_back(from);
    ends.push_back(from + KyGeVector3d(step(random), step(random), 0));
  }
  return ends;
}

void BM_BitmapLines(benchmark::State& state)
{
  const std::vector<KyGePoint3d> ends = benchLines(int(state.range(0)));
  QorStreamBitmap stream(nullptr, 1024, 1024);
  QorGsCamera& camera = *stream.camera();
  camera.storeViewport(0, 0, 1024, 1024);
  camera.setTarget(KyGePoint3d(500, 500, 0));
  camera.setDirection(KyGeVector3d(0, 0, 10));
  stream.fit(KyGePoint3d(500, 500, 0), 1000, 1000, 0, 3);
  for (auto _ : state) {
    for (std::size_t i = 0; i < ends.size(); i += 2)
      stream.linePrimitive(ends[i], ends[i + 1]);
    stream.flush();
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BitmapLines)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_ToolkitPrimitives(benchmark::State& state)
{
  const std::vector<KyGePoint3d> ends = benchLines(int(state.range(0)));
  for (auto _ : state) {
    auto* part = new QorPvkPart;
    QorStreamPVK stream;
    stream.setOwnerPart(part);
    for (std::size_t i = 0; i < ends.size(); i += 2)
      stream.linePrimitive(ends[i], ends[i + 1]);
    benchmark::DoNotOptimize(part->geometryCount());
    state.PauseTiming();
    part->release();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ToolkitPrimitives)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_BoxesIntoOneSolid(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorPanels40")) {
    state.SkipWithError("the panel module did not load");
    return;
  }
  const int side = int(std::ceil(std::sqrt(double(state.range(0)))));
  std::vector<Formix::Body> boxes;
  for (int i = 0; i < state.range(0); ++i)
    boxes.push_back(Formix::Body::box(Formix::Point3d(3.0 * (i % side), 3.0 * (i / side), 0),
                                      Formix::Vector3d(2, 2, 1 + i % 3)));
  for (auto _ : state) {
    state.PauseTiming();
    KyApDocument* document = kyDocManagerPtr()->newDocument();
    state.ResumeTiming();
    QorStreamGeoToAcis stream(document->database());
    for (const Formix::Body& box : boxes)
      stream.drawBody(box, nullptr);
    stream.convert();
    if (stream.converted() != 1)
      state.SkipWithError("the boxes did not convert");
    state.PauseTiming();
    kyDocManagerPtr()->closeDocument(document);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BoxesIntoOneSolid)
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

} // namespace

BENCHMARK_MAIN();
