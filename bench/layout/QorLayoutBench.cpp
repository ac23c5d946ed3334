// QorLayoutBench.cpp - layout curves and curve anchors at scale: 1k to 100k
// nodes laid out and drawn on a lightweight polyline and on a spline, and 1k
// to 100k objects anchored to one polyline placed again after it changes.
// The nodes of one layout share one table of the curve's lengths and each
// object reads the curve once, so time per item stays flat; 100k nodes on the
// polyline are laid out and drawn in under 1 s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbPolyline.h"
#include "KyDbSpline.h"
#include "KyDbSymbolTable.h"
#include "KyGeCircArc3d.h"
#include "KyRxClass.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbBlockRef.h"
#include "QorDbDispRepLayoutCurve.h"
#include "QorDbLayoutCurve.h"
#include "QorStreamKymo.h"

namespace {

constexpr double kTargetSecondsFor100kPolylineNodes = 1.0;
/// Vertices of the polyline and control points of the spline.
constexpr int kCurvePoints = 100;

/// Counts the circles that reach it and keeps nothing.
class CountingStream : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  void circArc3d(const KyGeCircArc3d&) override { ++circles; }
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  std::int64_t circles = 0;
};

void setUpLibrary()
{
  static QorAppOvx app("QorLayoutBench", nullptr, nullptr, QOR_CORE_TEXTS);
  static const bool done = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    return QorCoreServices::acquire(&app) == 0;
  }();
  (void)done;
}

/// A zigzag of 100 legs, each about 112 long.
std::unique_ptr<KyDbCurve> zigzagPolyline()
{
  auto polyline = std::make_unique<KyDbPolyline>();
  for (int i = 0; i < kCurvePoints; ++i)
    polyline->addVertexAt(unsigned(i), KyGePoint2d(i * 100.0, (i % 2) * 50.0));
  return polyline;
}

/// A cubic spline over the zigzag's points, clamped at both ends.
std::unique_ptr<KyDbCurve> zigzagSpline()
{
  std::vector<KyGePoint3d> points;
  for (int i = 0; i < kCurvePoints; ++i)
    points.emplace_back(i * 100.0, (i % 2) * 50.0, 0.0);
  std::vector<double> knots;
  for (int i = 0; i < kCurvePoints + 4; ++i)
    knots.push_back(double(std::clamp(i - 3, 0, kCurvePoints - 3)));
  auto spline = std::make_unique<KyDbSpline>();
  spline->setNurbsData(3, points, knots);
  return spline;
}

/// A drawing with one curve, the working drawing while it lives.
struct CurveDrawing {
  explicit CurveDrawing(std::unique_ptr<KyDbCurve> curve)
  {
    if (KyDbHostApplicationServices* host = hostApplicationServices())
      host->setWorkingDatabase(&db);
    curveId = append(std::move(curve));
  }
  ~CurveDrawing()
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
  double curveLength() const
  {
    KyDbOpenGuard<KyDbCurve> curve(curveId, KyDbOpenMode::eForRead);
    double end = 0.0, length = 0.0;
    curve->getEndParam(end);
    curve->getDistAtParam(end, length);
    return length;
  }
  KyDbDatabase db;
  KyDbObjectId curveId;
};

/// Lays `count` nodes out along the curve at a repeat spacing and draws their circles.
void layOutAndDraw(benchmark::State& state, std::unique_ptr<KyDbCurve> curve)
{
  setUpLibrary();
  CurveDrawing drawing(std::move(curve));
  const std::int64_t count = state.range(0);
  auto layout = std::make_unique<QorDbLayoutCurve>();
  layout->setCurve(drawing.curveId);
  layout->setLayoutMode(QorLayoutMode::eRepeat);
  // Just under the even step, so that the last node lands on the end.
  layout->setSpacing(drawing.curveLength() / double(count - 1) * (1.0 - 1e-9));
  const KyDbObjectId id = drawing.append(std::move(layout));
  QorDbDispRepLayoutCurve rep;
  CountingStream stream(&drawing.db);
  for (auto _ : state) {
    KyDbOpenGuard<QorDbLayoutCurve> opened(id, KyDbOpenMode::eForWrite);
    benchmark::DoNotOptimize(opened->updateNodes());
    stream.pushObject(opened.get());
    benchmark::DoNotOptimize(rep.draw(&stream));
    stream.popObject();
  }
  state.counters["circles_per_node"] = double(stream.circles) / double(state.iterations() * count);
  state.counters["target_s_for_100k_polyline_nodes"] = kTargetSecondsFor100kPolylineNodes;
  state.SetItemsProcessed(state.iterations() * count);
  state.SetComplexityN(count);
}

void BM_LayOutAndDrawNodesOnPolyline(benchmark::State& state)
{
  layOutAndDraw(state, zigzagPolyline());
}
void BM_LayOutAndDrawNodesOnSpline(benchmark::State& state)
{
  layOutAndDraw(state, zigzagSpline());
}

/// `count` objects anchored along the polyline; each round moves its last
/// vertex out and back, and every object is placed again as the polyline closes.
void BM_PlaceAnchoredObjectsAgain(benchmark::State& state)
{
  setUpLibrary();
  CurveDrawing drawing(zigzagPolyline());
  const std::int64_t count = state.range(0);
  const double step = drawing.curveLength() / double(count);
  KyDbObjectId last;
  for (std::int64_t i = 0; i < count; ++i) {
    auto anchor = std::make_unique<QorDbAnchorEntToCurve>();
    anchor->setCurve(drawing.curveId);
    // Measured from the end, so that every object moves with the last vertex.
    anchor->xAnchor().setOffset(-double(i) * step);
    anchor->xAnchor().setBaseReference(1);
    auto entity = std::make_unique<QorDbBlockRef>();
    entity->setAnchor(std::move(anchor));
    last = drawing.append(std::move(entity));
    KyDbOpenGuard<QorDbGeo> geo(last, KyDbOpenMode::eForWrite);
    geo->updateEcs(true);
  }
  const KyGePoint2d end((kCurvePoints - 1) * 100.0, 50.0);
  int round = 0;
  std::int64_t moved = 0;
  for (auto _ : state) {
    KyGePoint3d before;
    {
      KyDbOpenGuard<QorDbGeo> geo(last, KyDbOpenMode::eForRead);
      before = geo->location();
    }
    {
      KyDbOpenGuard<KyDbPolyline> polyline(drawing.curveId, KyDbOpenMode::eForWrite);
      polyline->setPointAt(kCurvePoints - 1, end + KyGeVector2d(++round % 2 * 100.0, 0.0));
    }
    KyDbOpenGuard<QorDbGeo> geo(last, KyDbOpenMode::eForRead);
    moved += geo->location().isEqualTo(before) ? 0 : 1;
  }
  state.counters["rounds_that_moved_the_objects"] = double(moved) / double(state.iterations());
  state.SetItemsProcessed(state.iterations() * count);
  state.SetComplexityN(count);
}

} // namespace

BENCHMARK(BM_LayOutAndDrawNodesOnPolyline)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_LayOutAndDrawNodesOnSpline)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_PlaceAnchoredObjectsAgain)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_MAIN();
