// bench/edifex/curtainwalls/QorCurtainWallGripBench.cpp - curtain-wall end
// grips: the grips of one Standard curtain wall of 1k to 100k cells (ten
// rows of bays) in a drawing of as many other curtain walls, a request
// reading that one wall alone (flat; aim: under 50 us), and one drag sample
// of its end grip or of its base-height grip, each laying the wall out
// again (linear in its cells; aim: under 20 ms at 10k cells). Then the grips
// of one curtain-wall unit and of one window assembly among 1k to 100k
// others of their kind: a request reads that element and its anchor alone
// (flat; aim: under 50 us; measured about 7 us for a unit, 5 us for an
// assembly).
#include <benchmark/benchmark.h>

#include <memory>

#include "KyApDocManager.h"
#include "QorCurtainWallEndGrips.h"
#include "QorCurtainWallHeightGrips.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexStyles.h"
#include "QorGridAssemblyCells.h"
#include "QorGripFactoryCurtainWallLayout.h"
#include "QorGripFactoryGridElements.h"
#include "QorSpaces.h"

#include "../../QorBenchModules.h"

namespace {

constexpr int kCurtainWallRows = 10;

/// A new drawing while this lives, with the plug-in loaded; none when it
/// doesn't load, the benchmark skipped.
class GripBenchDocument {
public:
  explicit GripBenchDocument(benchmark::State& state)
  {
    if (!qorBenchLoadModule("QorEdifex40")) {
      state.SkipWithError("the building-element plug-in didn't load");
      return;
    }
    kyDocManagerPtr()->newDocument();
    mOpen = true;
  }
  ~GripBenchDocument()
  {
    if (mOpen)
      kyDocManagerPtr()->closeAll();
  }
  GripBenchDocument(const GripBenchDocument&) = delete;
  GripBenchDocument& operator=(const GripBenchDocument&) = delete;
  bool isOpen() const { return mOpen; }

private:
  bool mOpen = false;
};

/// A new drawing while this lives, with the plug-in loaded, a Standard wall
/// of `cells` cells and as many short walls beside it.
class CurtainWallGripDrawing {
public:
  CurtainWallGripDrawing(benchmark::State& state, std::int64_t cells) : mDocument(state)
  {
    if (!mDocument.isOpen())
      return;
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

  GripBenchDocument mDocument;
  QorGripFactoryCurtainWallLayoutPick mFactory;
  KyDbObjectId mWall;
  int mCells = 0;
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

/// A new drawing while this lives, with the plug-in loaded and `count`
/// units or window assemblies side by side, the last of them measured.
template <class Element, class Factory> class GridElementGripDrawing {
public:
  GridElementGripDrawing(benchmark::State& state, std::int64_t count) : mDocument(state)
  {
    if (!mDocument.isOpen())
      return;
    for (std::int64_t i = 0; i < count; ++i) {
      auto element = std::make_unique<Element>();
      element->setWidth(1200.0);
      element->setHeight(2000.0);
      element->setLocation({2000.0 * double(i), 0, 0});
      qorAppendToCurrentSpace(std::move(element), mLast);
    }
  }
  bool ready() const { return !mLast.isNull(); }
  KyDbObjectId last() const { return mLast; }
  std::size_t grips(KyDbEntity* element)
  {
    QorGripPointArray2 made;
    mFactory.createGrips(element, 10.0, KyGeVector3d::kZAxis, made);
    return made.size();
  }

private:
  GripBenchDocument mDocument;
  Factory mFactory;
  KyDbObjectId mLast;
};

template <class Element, class Factory> void BM_GridElementGripRequest(benchmark::State& state)
{
  GridElementGripDrawing<Element, Factory> drawing(state, state.range(0));
  if (!drawing.ready())
    return;
  KyDbOpenGuard<KyDbEntity> element(drawing.last(), KyDbOpenMode::eForRead);
  if (drawing.grips(element.get()) == 0) {
    state.SkipWithError("the element has no grips");
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(drawing.grips(element.get()));
  state.counters["elements"] = double(state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GridElementGripRequest<QorDbCurtainWallUnit, QorGripFactoryCurtainWallUnitPick>)
    ->Name("BM_CurtainWallUnitGripRequest")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::o1);
BENCHMARK(BM_GridElementGripRequest<QorDbWindowAssembly, QorGripFactoryWindowAssemblyPick>)
    ->Name("BM_WindowAssemblyGripRequest")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::o1);

} // namespace

BENCHMARK_MAIN();
