// QorPolygonBandBench.cpp - a polygon's edge band as the display makes it:
// the outer and inner outlines of a regular n-gon and the band's pieces,
// and the whole true-colour draw of such a polygon into a host viewport,
// for 1k to 100k vertices; the time should grow as n log n or better.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyGiRecorder.h"
#include "KyRxClass.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbDispRepPolygon.h"
#include "QorDbPolygon.h"
#include "QorDict.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorStreamKyGi.h"

namespace {

// Called at the start of both benchmarks, but the statics do their work once per process, with the
// application object built before its address is passed on.
void setUpLibrary()
{
  static QorAppOvx app("QorPolygonBandBench", nullptr, nullptr, QOR_CORE_TEXTS);
  static const bool done = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    return QorCoreServices::acquire(&app) == 0;
  }();
  (void)done;
}

// Makes count + 1 points, and count must be above zero because it is a divisor. The modulo brings
// the last index back to 0, so the ring closes on exactly its first point, without the rounding
// that the sine of a full turn would leave. A count of 4 gives angles of 0, 90, 180, 270 and again
// 0 degrees.
std::unique_ptr<QorGeProfile> regularPolygon(std::int64_t count)
{
  std::vector<KyGePoint2d> points;
  const double radius = 1000.0;
  for (std::int64_t i = 0; i <= count; ++i) {
    const double angle = 2 * std::numbers::pi * double(i % count) / double(count);
    points.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
  }
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::make_unique<QorGeRing>(points));
  return profile;
}

void BM_PolygonBandAndPieces(benchmark::State& state)
{
  setUpLibrary();
  const std::unique_ptr<QorGeProfile> outline = regularPolygon(state.range(0));
  QorDbPolygonStyle style;
  // The band is wider than the sides of the polygon at every size run: on a radius of 1000, a side
  // is about 6.28 long with 1000 vertices and 0.063 with 100000.
  style.setEdgeWidth(20);
  for (auto _ : state) {
    // Declared inside the loop, so each pass starts with null outlines and the time includes
    // freeing the results. The split then works on the two outlines made from the same style.
    std::unique_ptr<QorGeProfile> outer, inner;
    QorDbDispRepPolygon::computeEdgeOutlines(*outline, style, outer, inner);
    std::vector<std::unique_ptr<QorGeProfile>> pieces;
    qorSplitEdgeBand(outer.get(), inner.get(), pieces);
    benchmark::DoNotOptimize(pieces.data());
  }
  state.SetComplexityN(state.range(0));
}

/// A drawing with one n-gon polygon whose band and area fill in true colour.
struct ColourDrawing {
  // Builds in order of dependence: the display representation and its properties, the style, then
  // the polygon that refers to the style. An early return leaves both ids as they were first
  // constructed, which the benchmark notices when it opens them.
  explicit ColourDrawing(std::int64_t count)
  {
    QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &db);
    QorDictPolygonStyle styles(&db);
    if (!reps.isValid() || !styles.isValid())
      return;
    reps.setAt("QorDbDispRepPolygonTrueColourBench",
               std::make_unique<QorDbDispRepPolygonTrueColour>(), &repId);
    KyDbObjectId propsId;
    // The guard lives only as long as this if statement, so the representation is closed again
    // before its properties are opened for writing.
    if (KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead); rep)
      propsId = rep->dispPropsId();
    if (KyDbOpenGuard<QorDbDispPropsPolygonTrueColour> props(propsId, KyDbOpenMode::eForWrite);
        props) {
      props->setEdgeFillMode(1);
      props->setAreaFillMode(1);
    }
    auto style = std::make_unique<QorDbPolygonStyle>();
    style->setEdgeWidth(20);
    KyDbObjectId styleId;
    styles.setAt("Bench", std::move(style), &styleId);
    auto polygon = std::make_unique<QorDbPolygon>();
    polygon->setStyleId(styleId);
    std::unique_ptr<QorGeProfile> outline = regularPolygon(count);
    polygon->setProfile(outline);
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    if (space)
      space->appendKyDbEntity(polygonId, std::move(polygon));
  }
  KyDbDatabase db;
  KyDbObjectId repId, polygonId;
};

void BM_TrueColourPolygonDraw(benchmark::State& state)
{
  setUpLibrary();
  ColourDrawing drawing(state.range(0));
  // Both guards are declared after the drawing and so are destroyed before it, closing the objects
  // while their database still exists. They stay open across all passes, which keeps the opening
  // out of the measured loop.
  KyDbOpenGuard<QorDbPolygon> polygon(drawing.polygonId, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbDispRep> rep(drawing.repId, KyDbOpenMode::eForRead);
  if (!polygon || !rep) {
    state.SkipWithError("the drawing could not be made");
    return;
  }
  for (auto _ : state) {
    // A new recorder for each pass keeps primitives from piling up between passes; its
    // construction is timed with the draw.
    KyGiRecorder recorder(&drawing.db);
    recorder.begin(drawing.polygonId);
    {
      // The inner scope destroys the stream before the recording is ended and its primitives are
      // counted.
      QorStreamKyGi stream(&drawing.db, &recorder.viewportDraw());
      stream.pushObject(polygon.get());
      benchmark::DoNotOptimize(rep->draw(&stream));
      stream.popObject();
    }
    benchmark::DoNotOptimize(recorder.end().primitives.size());
  }
  state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_TrueColourPolygonDraw)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

BENCHMARK(BM_PolygonBandAndPieces)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

BENCHMARK_MAIN();
