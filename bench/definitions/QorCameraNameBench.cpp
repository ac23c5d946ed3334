// QorCameraNameBench.cpp - naming an unnamed camera: one pass over a view
// table of 100 to 10k views, whose names take the numbers below the free
// one, so the search runs through them all; n log n or better.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbCamera.h"

namespace {

void setUpLibrary()
{
  static QorAppOvx app("QorCameraNameBench", nullptr, nullptr, QOR_CORE_TEXTS);
  static const bool done = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    return QorCoreServices::acquire(&app) == 0;
  }();
  (void)done;
}

/// Views named as the cameras before would have named them.
void addViews(KyDbDatabase& db, std::int64_t count)
{
  std::string prefix;
  qorMakeUniqueCameraName(&db, prefix);
  prefix.resize(prefix.size() - 2);
  KyDbOpenGuard<KyDbViewTable> table(db.viewTableId(), KyDbOpenMode::eForWrite);
  for (std::int64_t n = 1; n <= count; ++n) {
    auto view = std::make_unique<KyDbViewTableRecord>();
    char number[24];
    std::snprintf(number, sizeof number, "%.2lld", static_cast<long long>(n));
    view->setName(prefix + number);
    KyDbObjectId id;
    table->add(std::move(view), id);
  }
}

void BM_NameAnUnnamedCamera(benchmark::State& state)
{
  setUpLibrary();
  KyDbDatabase db;
  addViews(db, state.range(0));
  std::string name;
  for (auto _ : state) {
    qorMakeUniqueCameraName(&db, name);
    benchmark::DoNotOptimize(name.data());
  }
  state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_NameAnUnnamedCamera)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

BENCHMARK_MAIN();
