// bench/edifex/QorRailingGripBench.cpp - railing grips on free railings of
// 1k to 100k vertices and as many fixed posts: the grips of one selected
// railing (linear; aim: under 0.5 s at 10k), and 1,000 drag samples of one
// fixed post on a railing of 10k posts (aim: under 2 s).
#include <benchmark/benchmark.h>

#include <memory>

#include "KyApDocManager.h"
#include "QorDbRailing.h"
#include "QorGripFactoryRailing.h"
#include "QorRailingGrips.h"
#include "QorSpaces.h"

#include "../QorBenchModules.h"

namespace {

/// A zigzag of the vertices, 100 apart, with a fixed post at each vertex.
std::unique_ptr<QorDbRailing> railingOf(int vertices)
{
  std::vector<KyGePoint2d> points;
  points.reserve(std::size_t(vertices));
  for (int i = 0; i < vertices; ++i)
    points.emplace_back(100.0 * i, (i % 2) * 50.0);
  auto railing = std::make_unique<QorDbRailing>();
  if (railing->setPathPoints(points) != Kymo::eOk || railing->removeAllFixedPosts() != Kymo::eOk)
    return nullptr;
  const double step = railing->pathLength() / vertices;
  for (int i = 0; i < vertices; ++i)
    if (railing->addFixedPost(step * (i + 0.5), 0, false) != Kymo::eOk)
      return nullptr;
  return railing->update() == Kymo::eOk ? std::move(railing) : nullptr;
}

/// A new drawing while this lives, with the plug-in loaded, and one railing.
class RailingDrawing {
public:
  RailingDrawing(benchmark::State& state, int vertices)
  {
    if (!qorBenchLoadModule("QorEdifex40")) {
      state.SkipWithError("the building-element plug-in didn't load");
      return;
    }
    kyDocManagerPtr()->newDocument();
    std::unique_ptr<QorDbRailing> railing = railingOf(vertices);
    if (!railing || qorAppendToCurrentSpace(std::move(railing), mRailing) != Kymo::eOk) {
      state.SkipWithError("the railing wasn't made");
      return;
    }
    mFactory = std::make_unique<QorGripFactoryRailing>();
  }
  ~RailingDrawing()
  {
    if (mFactory)
      kyDocManagerPtr()->closeAll();
  }
  RailingDrawing(const RailingDrawing&) = delete;
  RailingDrawing& operator=(const RailingDrawing&) = delete;
  bool ready() const { return mFactory != nullptr; }
  KyDbObjectId railing() const { return mRailing; }
  QorGripPointArray2 grips(KyDbEntity* railing) const
  {
    QorGripPointArray2 made;
    mFactory->createGrips(railing, 10.0, -KyGeVector3d::kZAxis, made);
    return made;
  }

private:
  std::unique_ptr<QorGripFactoryRailing> mFactory;
  KyDbObjectId mRailing;
};

void BM_RailingGripsOfOneRailing(benchmark::State& state)
{
  RailingDrawing drawing(state, int(state.range(0)));
  if (!drawing.ready())
    return;
  KyDbOpenGuard<QorDbRailing> railing(drawing.railing(), KyDbOpenMode::eForRead);
  for (auto _ : state)
    benchmark::DoNotOptimize(drawing.grips(railing.get()).size());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RailingGripsOfOneRailing)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_RailingFixedPostDrag1000Samples(benchmark::State& state)
{
  RailingDrawing drawing(state, int(state.range(0)));
  if (!drawing.ready())
    return;
  KyDbOpenGuard<QorDbRailing> railing(drawing.railing(), KyDbOpenMode::eForWrite);
  QorGripRailingFixedPostPosition post(nullptr, railing.get());
  post.setPostIndex(int(state.range(0)) / 2);
  // Out and back by turns, so the post keeps its place.
  for (auto _ : state) {
    double step = 10.0;
    for (int sample = 0; sample < 1000; ++sample) {
      benchmark::DoNotOptimize(post.applyGripMove(railing.get(), {step, 0.0, 0.0}));
      step = -step;
    }
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RailingFixedPostDrag1000Samples)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
