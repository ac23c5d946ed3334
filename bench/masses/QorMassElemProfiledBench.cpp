// QorMassElemProfiledBench.cpp - extrusion and revolution bodies of an own
// profile of n vertices, 10 to 10k vertices. Target: growing no worse than
// n log n.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyRxClass.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorImpMassElemProfiled.h"

namespace {

void setUpLibrary()
{
  static QorAppOvx app("QorMassElemProfiledBench", nullptr, nullptr, QOR_CORE_TEXTS);
  static const bool done = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    return QorCoreServices::acquire(&app) == 0;
  }();
  (void)done;
}

/// A star-free wavy outline of n vertices above the X axis (a vase's half
/// section when revolved), its bottom edge on the axis.
std::unique_ptr<QorGeProfile> wavyOutline(std::int64_t n)
{
  std::vector<KyGePoint2d> points{{0, 0}, {10, 0}};
  for (std::int64_t i = 0; i + 2 < n; ++i) {
    const double x = 10.0 - 10.0 * double(i) / double(n - 3);
    points.emplace_back(x, 2.0 + std::sin(x * 3.0) * 0.5);
  }
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::make_unique<QorGeRing>(points));
  return profile;
}

template <class Shape> void buildBody(benchmark::State& state)
{
  setUpLibrary();
  KyDbDatabase db;
  hostApplicationServices()->setWorkingDatabase(&db);
  const auto profile = wavyOutline(state.range(0));
  Shape shape;
  shape.setProfile(*profile);
  for (auto _ : state) {
    shape.invalidateBody();
    benchmark::DoNotOptimize(shape.body());
  }
  state.SetComplexityN(state.range(0));
  hostApplicationServices()->setWorkingDatabase(nullptr);
}

void BM_ExtrusionBody(benchmark::State& state)
{
  buildBody<QorImpMassElemExtrusion>(state);
}
BENCHMARK(BM_ExtrusionBody)->RangeMultiplier(10)->Range(10, 10000)->Complexity();

void BM_RevolutionBody(benchmark::State& state)
{
  buildBody<QorImpMassElemRevolution>(state);
}
BENCHMARK(BM_RevolutionBody)->RangeMultiplier(10)->Range(10, 10000)->Complexity();

} // namespace

BENCHMARK_MAIN();
