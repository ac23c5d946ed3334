// bench/edifex/curtainwalls/QorCurtainWallGripBench.cpp - curtain-wall end
// grips: the grips of one Standard curtain wall of 1k to 100k cells (ten
// rows of bays) in a drawing of as many other curtain walls, a request
// reading that one wall alone (flat; aim: under 50 us), and one drag sample
// of its end grip or of its base-height grip, each laying the wall out
// again (linear in its cells; aim: under 20 ms at 10k cells).
#include <benchmark/benchmark.h>

#include <memory>

#include "KyApDocManager.h"
#include "QorCurtainWallEndGrips.h"
#include "QorCurtainWallHeightGrips.h"
#include "QorDbCurtainWallLayout.h"
#include "QorEdifexStyles.h"
#include "QorGridAssemblyCells.h"
#include "QorGripFactoryCurtainWallLayout.h"
#include "QorSpaces.h"

#include "../../QorBenchModules.h"

namespace {

constexpr int kCurtainWallRows = 10;

/// A new drawing while this lives, with the plug-in loaded, a Standard wall
/// of `cells` cells and as many short walls beside it.
class CurtainWallGripDrawing {
public:
  CurtainWallGripDrawing(benchmark::State& state, std::int64_t cells)
  {
    if (!qorBenchLoadModule("QorEdifex40")) {
      state.SkipWithError("the building-element plug-in didn't load");
      return;
    }
    kyDocManagerPtr()->newDocument();
    mOpen = true;
    KyDbDatabase* db = kyDocManagerPtr()->curDocument()->database();
    QorDictCurtainWallLayoutStyle styles(db);
    if (!styles.isValid()) {
      state.SkipWithError("no curtain-wall styles");
      return;
    }
    const double bays = double(cells / kCurtainWallRows);
    mWall = add(styles.getStandardRecordId(), {0, 0, 0}, {1500.0 * bays, 0, 0}, 1250.0);
    for (std::int64_t i = 0; i < cells; ++i)
      add(styles.getStandardRecordId(), {0, 5000.0 * double(i + 1), 0},
          {3000, 5000.0 * double(i + 1), 0}, 3000.0 / kCurtainWallRows);
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(mWall, KyDbOpenMode::eForWrite);
    if (!wall || wall->update() != Kymo::eOk)
      state.SkipWithError("the wall was not laid out");
    else
      mCells = wall->assemblyImp()->cellCount();
  }
  ~CurtainWallGripDrawing()
  {
    if (mOpen)
      kyDocManagerPtr()->closeAll();
  }
  CurtainWallGripDrawing(const CurtainWallGripDrawing&) = delete;
  CurtainWallGripDrawing& operator=(const CurtainWallGripDrawing&) = delete;

  bool ready() const { return mCells > 0; }
  KyDbObjectId wall() const { return mWall; }
  int cells() const { return mCells; }
  QorGripPointArray2 grips(KyDbEntity* wall)
  {
    QorGripPointArray2 made;
    mFactory.createGrips(wall, 10.0, KyGeVector3d::kZAxis, made);
    return made;
  }
  /// The last of the wall's grips of the class; null for none.
  static QorGrip* lastOf(const QorGripPointArray2& grips, const KyRxClass* gripClass)
  {
    QorGrip* found = nullptr;
    for (const auto& grip : grips)
      if (grip->isA() == gripClass)
        found = grip.get();
    return found;
  }

private:
  static KyDbObjectId add(KyDbObjectId style, const KyGePoint3d& start, const KyGePoint3d& end,
                          double rowHeight)
  {
    auto wall = std::make_unique<QorDbCurtainWallLayout>();
    wall->setBaseline(start, end);
    wall->setBaseHeight(rowHeight * kCurtainWallRows);
    wall->setStyleId(style);
    KyDbObjectId id;
    qorAppendToCurrentSpace(std::move(wall), id);
    return id;
  }

  QorGripFactoryCurtainWallLayoutPick mFactory;
  KyDbObjectId mWall;
  int mCells = 0;
  bool mOpen = false;
};

void BM_CurtainWallGripRequest(benchmark::State& state)
{
  CurtainWallGripDrawing drawing(state, state.range(0));
  if (!drawing.ready())
    return;
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(drawing.wall(), KyDbOpenMode::eForRead);
  for (auto _ : state)
    benchmark::DoNotOptimize(drawing.grips(wall.get()).size());
  state.counters["cells"] = drawing.cells();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CurtainWallGripRequest)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::o1);

void BM_CurtainWallEndDragSample(benchmark::State& state)
{
  CurtainWallGripDrawing drawing(state, state.range(0));
  if (!drawing.ready())
    return;
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(drawing.wall(), KyDbOpenMode::eForWrite);
  const QorGripPointArray2 grips = drawing.grips(wall.get());
  QorGrip* end = drawing.lastOf(grips, QorGripCurtainWallLayoutStartAndEnd::desc());
  if (!end) {
    state.SkipWithError("the wall has no end grips");
    return;
  }
  // Out and back by turns: each sample a new length, laid out at once.
  double step = 10.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(end->applyGripMove(wall.get(), {step, 0, 0}));
    benchmark::DoNotOptimize(wall->update());
    step = -step;
  }
  state.counters["cells"] = drawing.cells();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CurtainWallEndDragSample)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_CurtainWallBaseHeightDragSample(benchmark::State& state)
{
  CurtainWallGripDrawing drawing(state, state.range(0));
  if (!drawing.ready())
    return;
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(drawing.wall(), KyDbOpenMode::eForWrite);
  const QorGripPointArray2 grips = drawing.grips(wall.get());
  QorGrip* top = drawing.lastOf(grips, QorGripCurtainWallLayoutBaseHeight::desc());
  if (!top) {
    state.SkipWithError("the wall has no base-height grip");
    return;
  }
  // Two heights by turns: each sample a new height, laid out at once.
  double step = 10.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(top->applyGripMove(wall.get(), {0, 0, step}));
    benchmark::DoNotOptimize(wall->update());
    step = step == 10.0 ? 20.0 : 10.0;
  }
  state.counters["cells"] = drawing.cells();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CurtainWallBaseHeightDragSample)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
