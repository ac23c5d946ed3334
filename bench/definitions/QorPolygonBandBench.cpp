// QorPolygonBandBench.cpp - a polygon's edge band as the display makes it:
// the outer and inner outlines of a regular n-gon and the band's pieces,
// for 1k to 100k vertices; the time should grow as n log n or better.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "KyRxClass.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbDispRepPolygon.h"
#include "QorDbPolygon.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"

namespace {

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
  style.setEdgeWidth(20);
  for (auto _ : state) {
    std::unique_ptr<QorGeProfile> outer, inner;
    QorDbDispRepPolygon::computeEdgeOutlines(*outline, style, outer, inner);
    std::vector<std::unique_ptr<QorGeProfile>> pieces;
    qorSplitEdgeBand(outer.get(), inner.get(), pieces);
    benchmark::DoNotOptimize(pieces.data());
  }
  state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_PolygonBandAndPieces)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

BENCHMARK_MAIN();
