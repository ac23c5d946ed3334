// QorStreamBodyFilterBench.cpp - the body filter over 1k to 100k lines that
// cross a box, and as many arcs half inside it. Each line costs one
// classification against the filter body and each kept piece one record, so
// time per line stays flat as the count grows; arcs in one plane share one
// section of the body, so an arc costs a few times a line.
#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "FormixBody.h"
#include "KyDbDatabase.h"
#include "KyGeCircArc3d.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorGraphicsStorage.h"
#include "QorStreamBodyFilter.h"

namespace {

void registerOnce()
{
  static const bool registered = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    return true;
  }();
  (void)registered;
}

std::unique_ptr<QorStreamBodyFilter> filterStream(KyDbDatabase& db)
{
  auto stream = std::make_unique<QorStreamBodyFilter>(&db);
  stream->setFilterBody(std::make_unique<Formix::Body>(
      Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(10, 10, 10))));
  return stream;
}

void BM_BodyFilterLines(benchmark::State& state)
{
  registerOnce();
  KyDbDatabase db;
  const auto count = static_cast<std::int64_t>(state.range(0));
  std::int64_t kept = 0;
  for (auto _ : state) {
    auto stream = filterStream(db);
    for (std::int64_t i = 0; i < count; ++i) {
      const double y = 10.0 * static_cast<double>(i % 997) / 997.0;
      stream->line3d(KyGePoint3d(-5, y, 5), KyGePoint3d(5, y, 5));
    }
    std::vector<std::unique_ptr<QorGraphicsStorage>> records;
    stream->copyStorages(records);
    kept = static_cast<std::int64_t>(records.size());
  }
  state.counters["kept"] = static_cast<double>(kept);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BodyFilterLines)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);

void BM_BodyFilterArcs(benchmark::State& state)
{
  registerOnce();
  KyDbDatabase db;
  const auto count = static_cast<std::int64_t>(state.range(0));
  for (auto _ : state) {
    auto stream = filterStream(db);
    for (std::int64_t i = 0; i < count; ++i) {
      const double y = 1.0 + 8.0 * static_cast<double>(i % 101) / 101.0;
      stream->circArcPrimitive(KyGeCircArc3d(KyGePoint3d(10, y, 5), KyGeVector3d::kZAxis, 0.5));
    }
    std::vector<std::unique_ptr<QorGraphicsStorage>> records;
    stream->copyStorages(records);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BodyFilterArcs)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
