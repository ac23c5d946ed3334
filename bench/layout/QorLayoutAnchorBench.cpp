// QorLayoutAnchorBench.cpp - objects anchored to the cells of a layout grid
// placed again after the grid's bay size changes, 100 to 10k objects; and a
// grid of 10 to 1,000 lines drawn clipped to a boundary of as many edges (with
// its nodes and cells, and its lines alone) or of 10k edges. Target for the
// lines alone: O((lines + edges) log(lines + edges)).
// Each object finds its cell by id, so time per object stays flat.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbPolyline.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbAnchorEntToLayout.h"
#include "QorDbBlockRef.h"
#include "QorDbDispRepLayoutGrid.h"
#include "QorDbLayoutGrid.h"
#include "QorStreamKymo.h"

namespace {

/// Counts the line pieces that reach it and keeps nothing.
class CountingStream : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  void circArc3d(const KyGeCircArc3d&) override {}
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override { ++pieces; }
  std::int64_t pieces = 0;
};

void setUpLibrary()
{
  static QorAppOvx app("QorLayoutAnchorBench", nullptr, nullptr, QOR_CORE_TEXTS);
  static const bool done = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    return QorCoreServices::acquire(&app) == 0;
  }();
  (void)done;
}

/// An empty drawing, the working drawing while it lives.
struct Drawing {
  Drawing()
  {
    if (KyDbHostApplicationServices* host = hostApplicationServices())
      host->setWorkingDatabase(&db);
  }
  ~Drawing()
  {
    if (KyDbHostApplicationServices* host = hostApplicationServices())
      host->setWorkingDatabase(nullptr);
  }
  KyDbObjectId append(std::unique_ptr<KyDbEntity> entity)
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    space->appendKyDbEntity(id, std::move(entity));
    return id;
  }
  KyDbDatabase db;
};

/// A rectangular grid of `bays` by `bays` repeated bays.
std::unique_ptr<QorDbLayoutGrid2d> squareGrid(std::int64_t bays, double bay)
{
  auto grid = std::make_unique<QorDbLayoutGrid2d>();
  QorGeGridUV& uv = *grid->gridUV();
  for (const int axis : {QorGeGridUV::kU, QorGeGridUV::kV}) {
    uv.setLayoutType(axis, 1);
    uv.setBaySize(axis, bay);
    uv.setLength(axis, bay * static_cast<double>(bays));
  }
  uv.update();
  uv.update();
  return grid;
}

/// One object sized to each cell; each round changes the U bay size, and
/// every object is placed and sized again as the grid closes.
void BM_PlaceCellAnchoredObjectsAgain(benchmark::State& state)
{
  setUpLibrary();
  Drawing drawing;
  const auto bays = static_cast<std::int64_t>(std::lround(std::sqrt(double(state.range(0)))));
  const KyDbObjectId grid = drawing.append(squareGrid(bays, 100));
  std::vector<std::uint32_t> cells;
  {
    KyDbOpenGuard<QorDbLayoutGrid2d> opened(grid, KyDbOpenMode::eForRead);
    opened->getCellIds(cells);
  }
  KyDbObjectId last;
  for (const std::uint32_t cell : cells) {
    auto anchor = std::make_unique<QorDbAnchorEntToLayoutCell>();
    anchor->setLayoutTool(grid);
    anchor->setTargetId(cell);
    anchor->setMargin(-5);
    auto entity = std::make_unique<QorDbBlockRef>();
    entity->setAnchor(std::move(anchor));
    last = drawing.append(std::move(entity));
    KyDbOpenGuard<QorDbGeo> geo(last, KyDbOpenMode::eForWrite);
    geo->updateEcs(true);
  }
  int round = 0;
  std::int64_t resized = 0;
  for (auto _ : state) {
    const double bay = ++round % 2 ? 120.0 : 100.0;
    {
      KyDbOpenGuard<QorDbLayoutGrid2d> opened(grid, KyDbOpenMode::eForWrite);
      opened->gridUV()->setBaySize(QorGeGridUV::kU, bay);
      opened->gridUV()->setLength(QorGeGridUV::kU, bay * double(bays));
    }
    KyDbOpenGuard<QorDbBlockRef> ref(last, KyDbOpenMode::eForRead);
    KyGeScale3d size;
    ref->scale(size);
    resized += std::abs(size.sx - (bay - 10)) < 1e-6 ? 1 : 0;
  }
  state.counters["rounds_that_resized_the_objects"] = double(resized) / double(state.iterations());
  state.SetItemsProcessed(state.iterations() * std::int64_t(cells.size()));
  state.SetComplexityN(std::int64_t(cells.size()));
}

/// A closed polyline of `edges` edges round a circle inside a square of `size`.
KyDbObjectId appendRoundBoundary(Drawing& drawing, std::int64_t edges, double size)
{
  auto boundary = std::make_unique<KyDbPolyline>();
  for (std::int64_t i = 0; i < edges; ++i) {
    const double angle = 2 * std::numbers::pi * double(i) / double(edges);
    boundary->addVertexAt(unsigned(i), KyGePoint2d(size / 2 * (1 + 0.9 * std::cos(angle)),
                                                   size / 2 * (1 + 0.9 * std::sin(angle))));
  }
  boundary->setClosed(true);
  return drawing.append(std::move(boundary));
}

/// A grid of `lines` lines (half on each axis) clipped by a regular polygon
/// of as many edges inscribed in it; nodes and cells drawn too.
void BM_DrawGridClippedByBoundary(benchmark::State& state)
{
  setUpLibrary();
  Drawing drawing;
  const std::int64_t lines = state.range(0);
  const std::int64_t bays = lines / 2 - 1;
  auto grid = squareGrid(bays, 100);
  grid->setBoundary(appendRoundBoundary(drawing, lines, 100.0 * double(bays)));
  const KyDbObjectId id = drawing.append(std::move(grid));
  QorDbDispRepLayoutGrid2d rep;
  CountingStream stream(&drawing.db);
  for (auto _ : state) {
    KyDbOpenGuard<QorDbLayoutGrid2d> opened(id, KyDbOpenMode::eForRead);
    stream.pushObject(opened.get());
    benchmark::DoNotOptimize(rep.draw(&stream));
    stream.popObject();
  }
  state.counters["pieces_per_line"] = double(stream.pieces) / double(state.iterations() * lines);
  state.SetComplexityN(lines);
}

/// Only the lines of a grid of `lines` lines, clipped by a polygon of `edges`
/// edges: the nodes and cells, as many as the lines squared, stay hidden as
/// their components are by default.
void BM_DrawGridLinesClippedByBoundary(benchmark::State& state)
{
  setUpLibrary();
  Drawing drawing;
  const std::int64_t lines = state.range(0), edges = state.range(1);
  const std::int64_t bays = lines / 2 - 1;
  auto grid = squareGrid(bays, 100);
  grid->setBoundary(appendRoundBoundary(drawing, edges, 100.0 * double(bays)));
  const KyDbObjectId id = drawing.append(std::move(grid));
  const QorDbDispPropsLayoutGrid2d props;
  QorDbDispRepLayoutGrid2d rep;
  CountingStream stream(&drawing.db);
  for (auto _ : state) {
    KyDbOpenGuard<QorDbLayoutGrid2d> opened(id, KyDbOpenMode::eForRead);
    QorDispRepTDataLayoutGrid2d data;
    data.grid = opened.get();
    data.uLineComponent = props.uLineComponent();
    data.vLineComponent = props.vLineComponent();
    data.nodeComponent = props.nodeComponent();
    data.cellComponent = props.cellComponent();
    benchmark::DoNotOptimize(rep.drawGeometry(&stream, &data));
  }
  state.counters["pieces_per_line"] = double(stream.pieces) / double(state.iterations() * lines);
  state.SetComplexityN(lines + edges);
}

} // namespace

BENCHMARK(BM_PlaceCellAnchoredObjectsAgain)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_DrawGridClippedByBoundary)
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_DrawGridLinesClippedByBoundary)
    ->Args({10, 10})
    ->Args({100, 100})
    ->Args({1000, 1000})
    ->Args({10, 10000})
    ->Args({100, 10000})
    ->Args({1000, 10000})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK_MAIN();
