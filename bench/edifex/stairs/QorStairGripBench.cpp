// bench/edifex/stairs/QorStairGripBench.cpp - stair grips: the grips of 1k to
// 100k selected U stairs, each request reading its one stair (linear in the
// stairs; aim: 10k stairs under 1 s), and 1,000 drag samples of a landing's
// leg on a multi-landing stair of 100 vertices, each laying out that one
// stair again (aim: under 0.5 s), and 1,000 samples of the height grip on
// straight stairs of 1k to 100k risers (aim: linear, a sample under 1 ms at
// 1k risers).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "KyApDocManager.h"
#include "QorEdifexCoreDatabaseData.h"
#include "QorGripFactoryStair.h"
#include "QorSpaces.h"
#include "QorStairBenchStairs.h"
#include "QorStairGrips.h"
#include "QorStairLayoutGrips.h"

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

/// A straight stair of the risers at the height of 175 a riser.
std::unique_ptr<QorDbStair> straightStairOf(int risers)
{
  auto path = std::make_unique<QorStairShapeMultiLanding>();
  if (path->setPath({{{0, 0}, kQorStairPlain}, {{risers * 280.0, 0}, kQorStairPlain}}) != Kymo::eOk)
    return nullptr;
  auto stair = std::make_unique<QorDbStair>();
  QorStairCalculationRules rules;
  if (stair->setShape(std::move(path)) != Kymo::eOk ||
      rules.setHeight(risers * 175.0) != Kymo::eOk || rules.setRiserCount(risers) != Kymo::eOk ||
      rules.recalculate(QorStairLimits(), QorStairCalculationRules::kRiserCountInput) !=
          Kymo::eOk ||
      stair->setCalculationRules(rules) != Kymo::eOk)
    return nullptr;
  return stair;
}

/// 1,000 samples of the height grip, up and down by a riser's worth in
/// turns, on a straight stair of 1k to 100k risers in a drawing that relaxes
/// the limits: each sample calculates and lays out the one stair again
/// (linear in the risers; aim: a sample under 1 ms at 1k risers).
void BM_StairHeightDrag1000Samples(benchmark::State& state)
{
  StairDrawing drawing(state);
  if (!drawing.ready())
    return;
  KyDbDatabase* database = kyDocManagerPtr()->curDocument()->database();
  QorEdifexCoreDatabaseData::setStairRelaxedLimits(database, true);
  auto made = straightStairOf(int(state.range(0)));
  if (!made || made->update() != Kymo::eOk) {
    state.SkipWithError("the straight stair didn't lay out");
    return;
  }
  KyDbOpenGuard<QorDbStair> stair(drawing.add(std::move(made)), KyDbOpenMode::eForWrite);
  QorGripStairHeight grip;
  grip.setXAxis(KyGeVector3d::kZAxis);
  // A sample that changed nothing would time nothing.
  const double before = stair->calculator().height();
  grip.applyGripMove(stair.get(), KyGeVector3d(0, 0, 175.0));
  if (std::abs(stair->calculator().height() - before - 175.0) > 1e-6) {
    state.SkipWithError("the height grip didn't change the height");
    return;
  }
  for (auto _ : state) {
    double step = 175.0;
    for (int sample = 0; sample < 1000; ++sample) {
      benchmark::DoNotOptimize(grip.applyGripMove(stair.get(), KyGeVector3d(0, 0, step)));
      step = -step;
    }
  }
  if (stair->calculator().riserCount() < state.range(0))
    state.SkipWithError("the height samples changed the risers");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StairHeightDrag1000Samples)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
