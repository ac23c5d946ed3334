// bench/edifex/QorSlabGripBench.cpp - slab grips on slabs of 1k to 100k
// edges: the grips of one selected slab (linear in the edges; aim: under
// 100 ms at 100k), and 1,000 drag samples of one vertex grip, each moving
// that vertex and checking the outline again (aim: under 0.5 s at 100k).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "KyApDocManager.h"
#include "QorDbSlabBase.h"
#include "QorGripFactorySlabBasePick.h"
#include "QorSlabBaseGrips.h"
#include "QorSpaces.h"

#include "../QorBenchModules.h"

namespace {

/// A slab on a circle of the vertices, 10 m across.
std::unique_ptr<QorDbSlab> slabOf(int vertices)
{
  std::vector<KyGePoint2d> points;
  points.reserve(std::size_t(vertices));
  for (int i = 0; i < vertices; ++i) {
    const double a = 2.0 * std::numbers::pi * i / vertices;
    points.emplace_back(5000.0 * std::cos(a), 5000.0 * std::sin(a));
  }
  QorSlabOutline outline;
  auto slab = std::make_unique<QorDbSlab>();
  if (outline.addRing(QorSlabOutline::ringOf(points)) != Kymo::eOk ||
      slab->setOutline(outline) != Kymo::eOk)
    return nullptr;
  return slab;
}

/// A new drawing while this lives, with the plug-in loaded, and one slab.
class SlabDrawing {
public:
  SlabDrawing(benchmark::State& state, int vertices)
  {
    if (!qorBenchLoadModule("QorEdifex40")) {
      state.SkipWithError("the building-element plug-in didn't load");
      return;
    }
    kyDocManagerPtr()->newDocument();
    std::unique_ptr<QorDbSlab> slab = slabOf(vertices);
    if (!slab || qorAppendToCurrentSpace(std::move(slab), mSlab) != Kymo::eOk) {
      state.SkipWithError("the slab wasn't made");
      return;
    }
    mFactory = std::make_unique<QorGripFactorySlabBasePickSlab>();
  }
  ~SlabDrawing()
  {
    if (mFactory)
      kyDocManagerPtr()->closeAll();
  }
  SlabDrawing(const SlabDrawing&) = delete;
  SlabDrawing& operator=(const SlabDrawing&) = delete;
  bool ready() const { return mFactory != nullptr; }
  KyDbObjectId slab() const { return mSlab; }
  QorGripPointArray2 grips(KyDbEntity* slab) const
  {
    QorGripPointArray2 made;
    mFactory->createGrips(slab, 10.0, KyGeVector3d(-1, -1, 1).normal(), made);
    return made;
  }

private:
  std::unique_ptr<QorGripFactorySlabBasePickSlab> mFactory;
  KyDbObjectId mSlab;
};

void BM_SlabGripsOfOneSlab(benchmark::State& state)
{
  SlabDrawing drawing(state, int(state.range(0)));
  if (!drawing.ready())
    return;
  KyDbOpenGuard<QorDbSlab> slab(drawing.slab(), KyDbOpenMode::eForRead);
  for (auto _ : state)
    benchmark::DoNotOptimize(drawing.grips(slab.get()).size());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SlabGripsOfOneSlab)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_SlabVertexDrag1000Samples(benchmark::State& state)
{
  SlabDrawing drawing(state, int(state.range(0)));
  if (!drawing.ready())
    return;
  KyDbOpenGuard<QorDbSlab> slab(drawing.slab(), KyDbOpenMode::eForWrite);
  const QorGripPointArray2 grips = drawing.grips(slab.get());
  QorGripSlabBaseVertex* vertex =
      grips.empty() ? nullptr : QorGripSlabBaseVertex::cast(grips[0].get());
  if (!vertex) {
    state.SkipWithError("the slab has no vertex grip");
    return;
  }
  // Out and back by turns, so the outline keeps its shape.
  for (auto _ : state) {
    double step = 0.01;
    for (int sample = 0; sample < 1000; ++sample) {
      benchmark::DoNotOptimize(vertex->applyGripMove(slab.get(), {step, 0.0, 0.0}));
      step = -step;
    }
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SlabVertexDrag1000Samples)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
