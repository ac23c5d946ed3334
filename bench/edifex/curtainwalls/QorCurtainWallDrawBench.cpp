// QorCurtainWallDrawBench.cpp - what drawing a curtain wall costs: Standard
// walls of 1k to 100k cells, ten rows of bays, and one of 100 x 100 cells,
// laid out once and drawn in the model and in plan into a stream that
// records what reaches its primitives. Linear in the members and cells: the
// time per cell stays flat; the aim is 100k cells under 2 s each way. The
// counter "bytes per cell" is the memory the wall took at its most while it
// was laid out (aim: 5 KB a cell). The wall of 100 x 100 cells is also
// rendered shaded into a PNG picture, kept in the folder that
// QOR_BENCH_PICTURE_DIR names (for comparing pictures before and after a
// change), else in the temporary folder and removed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "../QorEdifexBenchLibrary.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyGiRenderer.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDispRepMgr.h"
#include "QorEdifexStyles.h"
#include "QorGridAssemblyCells.h"
#include "QorGridAssemblyDisplay.h"
#include "QorSpaces.h"

#include "../../BenchMemory.h"
#include "../../QorBenchEntityDrawing.h"
#include "../../QorBenchPicture.h"

namespace {

/// The time per cell, which stays flat when the work grows linearly.
benchmark::Counter perCell(std::int64_t cells)
{
  return benchmark::Counter(static_cast<double>(cells),
                            benchmark::Counter::kIsIterationInvariantRate |
                                benchmark::Counter::kInvert);
}

/// A laid-out Standard wall of `cells` cells in `rows` rows: bays of 1500, rows of 1250.
KyDbObjectId addLaidOutWall(KyDbDatabase& db, std::int64_t cells, std::int64_t rows)
{
  QorDictCurtainWallLayoutStyle walls(&db);
  if (!walls.isValid())
    return {};
  auto wall = std::make_unique<QorDbCurtainWallLayout>();
  const double bays = static_cast<double>(cells / rows);
  wall->setBaseline({0, 0, 0}, {1500.0 * bays, 0, 0});
  wall->setBaseHeight(1250.0 * static_cast<double>(rows));
  wall->setStyleId(walls.getStandardRecordId());
  KyDbObjectId id;
  if (qorAppendToModelSpace(std::move(wall), id, &db) != Kymo::eOk)
    return {};
  KyDbOpenGuard<QorDbCurtainWallLayout> placed(id, KyDbOpenMode::eForWrite);
  return placed && placed->update() == Kymo::eOk ? id : KyDbObjectId();
}

template <class Rep> void drawCurtainWall(benchmark::State& state)
{
  qorSetUpEdifexBenchLibrary("QorCurtainWallDrawBench");
  KyDbDatabase db;
  hostApplicationServices()->setWorkingDatabase(&db);
  KyDbObjectId id;
  const double bytes = BenchMemory::firstPeakBytes(state.range(0) * 1000 + state.range(1), [&] {
    id = addLaidOutWall(db, state.range(0), state.range(1));
  });
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
  if (!wall) {
    state.SkipWithError("the wall was not laid out");
    hostApplicationServices()->setWorkingDatabase(nullptr);
    return;
  }
  Rep rep;
  for (auto _ : state) {
    QorBenchPrimitiveCounter sink;
    sink.pushObject(wall.get());
    benchmark::DoNotOptimize(rep.draw(&sink));
    sink.popObject();
    benchmark::DoNotOptimize(sink.lines + sink.faces);
  }
  const double cells = wall->assemblyImp()->cellCount();
  state.counters["cells"] = cells;
  state.counters["bytes per cell"] = bytes / std::max(cells, 1.0);
  state.counters["per cell"] = perCell(state.range(0));
  state.SetComplexityN(state.range(0));
  wall.close();
  hostApplicationServices()->setWorkingDatabase(nullptr);
}

void BM_CurtainWallModel(benchmark::State& state)
{
  drawCurtainWall<QorDbDispRepCurtainWallModel>(state);
}

void BM_CurtainWallPlan(benchmark::State& state)
{
  drawCurtainWall<QorDbDispRepCurtainWallPlan>(state);
}

/// The curtain wall's representations and the host's drawing through them,
/// as the library registers them when it loads.
void registerCurtainWallDrawing()
{
  static const bool done = [] {
    QorDispRepMgr::registerDispRep(QorDbDispRepCurtainWallModel::desc(), "Model");
    QorDispRepMgr::registerDispRep(QorDbDispRepCurtainWallPlan::desc(), "Plan");
    qorBenchRegisterEntityDrawing();
    return true;
  }();
  (void)done;
}

void BM_CurtainWallShadedPicture(benchmark::State& state)
{
  qorSetUpEdifexBenchLibrary("QorCurtainWallDrawBench");
  registerCurtainWallDrawing();
  KyDbDatabase db;
  hostApplicationServices()->setWorkingDatabase(&db);
  if (addLaidOutWall(db, state.range(0), state.range(1)).isNull()) {
    state.SkipWithError("the wall was not laid out");
    hostApplicationServices()->setWorkingDatabase(nullptr);
    return;
  }
  const QorBenchPicture picture("QorCurtainWallDrawBench-" + std::to_string(state.range(0)));
  KyGiRenderOptions options;
  options.view = KyGiNamedView::kSWIso;
  options.mode = KyGiRenderMode::kShaded;
  KyGiRenderReport report;
  for (auto _ : state)
    if (kygiRenderDatabase(&db, picture.path(), options, &report) != Kymo::eOk) {
      state.SkipWithError("the picture could not be written");
      break;
    }
  if (report.drawn != 1 || report.notDrawnCount() != 0)
    state.SkipWithError("the wall was not drawn into the picture");
  hostApplicationServices()->setWorkingDatabase(nullptr);
}

} // namespace

BENCHMARK(BM_CurtainWallModel)
    ->ArgNames({"cells", "rows"})
    ->Args({1000, 10})
    ->Args({10000, 10})
    ->Args({10000, 100})
    ->Args({100000, 10})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_CurtainWallPlan)
    ->ArgNames({"cells", "rows"})
    ->Args({1000, 10})
    ->Args({10000, 10})
    ->Args({10000, 100})
    ->Args({100000, 10})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK(BM_CurtainWallShadedPicture)
    ->ArgNames({"cells", "rows"})
    ->Args({10000, 100})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
