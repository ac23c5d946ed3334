// bench/edifex/stairs/QorStairGripBench.cpp - stair grips: the grips of 1k to
// 100k selected U stairs, each request reading its one stair (linear in the
// stairs; aim: 10k stairs under 1 s), and 1,000 drag samples of a landing's
// leg on a multi-landing stair of 100 vertices, each laying out that one
// stair again (aim: under 0.5 s).
#include <benchmark/benchmark.h>

#include <memory>

#include "KyApDocManager.h"
#include "QorGripFactoryStair.h"
#include "QorSpaces.h"
#include "QorStairBenchStairs.h"
#include "QorStairGrips.h"

#include "../../QorBenchModules.h"

namespace {

std::unique_ptr<QorDbStair> uStairAt(double x)
{
  auto u = std::make_unique<QorStairShapeU>();
  u->setStartPoint({x, 0});
  u->setEndPoint({x + 1200, 0});
  auto stair = std::make_unique<QorDbStair>();
  stair->setShape(std::move(u));
  stair->update();
  return stair;
}

/// A new drawing while this lives, with the plug-in loaded and its factory.
class StairDrawing {
public:
  explicit StairDrawing(benchmark::State& state)
  {
    if (!qorBenchLoadModule("QorEdifex40")) {
      state.SkipWithError("the building-element plug-in didn't load");
      return;
    }
    kyDocManagerPtr()->newDocument();
    mFactory = std::make_unique<QorGripFactoryStairPick>();
  }
  ~StairDrawing()
  {
    if (mFactory)
      kyDocManagerPtr()->closeAll();
  }
  StairDrawing(const StairDrawing&) = delete;
  StairDrawing& operator=(const StairDrawing&) = delete;
  bool ready() const { return mFactory != nullptr; }
  KyDbObjectId add(std::unique_ptr<QorDbStair> stair)
  {
    KyDbObjectId id;
    qorAppendToCurrentSpace(std::move(stair), id);
    return id;
  }
  QorGripPointArray2 grips(KyDbEntity* stair) const
  {
    QorGripPointArray2 made;
    mFactory->createGrips(stair, 10.0, -KyGeVector3d::kZAxis, made);
    return made;
  }

private:
  std::unique_ptr<QorGripFactoryStairPick> mFactory;
};

void BM_StairGripsOfSelectedUStairs(benchmark::State& state)
{
  StairDrawing drawing(state);
  if (!drawing.ready())
    return;
  std::vector<KyDbObjectId> stairs;
  for (std::int64_t i = 0; i < state.range(0); ++i)
    stairs.push_back(drawing.add(uStairAt(double(i) * 3000.0)));
  for (auto _ : state)
    for (KyDbObjectId id : stairs) {
      KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
      benchmark::DoNotOptimize(drawing.grips(stair.get()).size());
    }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StairGripsOfSelectedUStairs)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_StairLandingLegDrag1000Samples(benchmark::State& state)
{
  StairDrawing drawing(state);
  if (!drawing.ready())
    return;
  auto made = stairWithRisers(400);
  if (!made || made->update() != Kymo::eOk) {
    state.SkipWithError("the 100-vertex stair didn't lay out");
    return;
  }
  KyDbOpenGuard<QorDbStair> stair(drawing.add(std::move(made)), KyDbOpenMode::eForWrite);
  const QorGripPointArray2 grips = drawing.grips(stair.get());
  QorGripStairMoveMultiLanding* leg = nullptr;
  for (const auto& grip : grips)
    if (auto* found = QorGripStairMoveMultiLanding::cast(grip.get()); found && !leg)
      leg = found;
  if (!leg) {
    state.SkipWithError("the stair has no landing leg grip");
    return;
  }
  // Out and back by turns, so the stair keeps its path.
  for (auto _ : state) {
    double step = 10.0;
    for (int sample = 0; sample < 1000; ++sample) {
      benchmark::DoNotOptimize(leg->applyGripMove(stair.get(), leg->yAxis() * step));
      step = -step;
    }
  }
}
BENCHMARK(BM_StairLandingLegDrag1000Samples)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
