// QorStreamCutBench.cpp - cutting under one cut volume: 1k to 100k lines
// crossing a plan cut, and 1k to 10k boxes half above it. The volume is made
// once per pushed set; each line costs a walk down the volume's face tree,
// each box one boolean with the volume, so time per item stays flat.
#include <cstdint>

#include <benchmark/benchmark.h>

#include "FormixBody.h"
#include "KyDbDatabase.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepSet.h"
#include "QorStreamKymo.h"

namespace {

/// Counts what is left after the cut.
class CountingStream : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override { ++lines; }
  std::int64_t lines = 0;
};

/// A plan set cutting between 0 and 3 under its configuration.
struct PlanCut {
  PlanCut()
  {
    static const bool registered = [] {
      registerModuleClasses(gQorCoreModule, qorCoreAppName());
      kyrxBuildClassHierarchy();
      return true;
    }();
    (void)registered;
    set.setCutByRange(true);
    config.setBelowRange(0.0);
    config.setAboveRange(3.0);
  }
  void enter(QorStreamKymo& stream)
  {
    stream.pushDisplayConfiguration(&config);
    stream.pushDisplayRepSet(&set);
  }
  QorDbDispRepSet set;
  QorDbDispRepConfig config;
};

void cutLines(benchmark::State& state)
{
  const auto count = state.range(0);
  KyDbDatabase db;
  PlanCut cut;
  CountingStream stream(&db);
  cut.enter(stream);
  for (auto _ : state) {
    for (std::int64_t i = 0; i < count; ++i) {
      const double x = double(i % 1000), y = double(i / 1000);
      stream.line3d(KyGePoint3d(x, y, -1.0), KyGePoint3d(x + 0.5, y, 5.0));
    }
    benchmark::DoNotOptimize(stream.lines);
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void cutBodies(benchmark::State& state)
{
  const auto count = state.range(0);
  KyDbDatabase db;
  PlanCut cut;
  CountingStream stream(&db);
  cut.enter(stream);
  for (auto _ : state) {
    for (std::int64_t i = 0; i < count; ++i) {
      const double x = double(i % 100) * 2, y = double(i / 100) * 2;
      stream.body(Formix::Body::box(Formix::Point3d(x, y, 2.0), Formix::Vector3d(1, 1, 2)),
                  nullptr);
    }
    benchmark::DoNotOptimize(stream.lines);
  }
  state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(cutLines)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(cutBodies)->RangeMultiplier(10)->Range(1000, 10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
