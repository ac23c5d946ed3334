// QorMassElemBench.cpp - mass elements of one size share one body: the time
// to make n boxes and ask each for its body, and the heap each further box
// takes (its element and implementation objects, no body of its own).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <vector>

#include "KyRxClass.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbMassElem.h"
#include "QorImpMassElemBox.h"

namespace {

// Each further box may take a few hundred bytes of heap at most.
constexpr double kTargetBytesPerBox = 400;

// The library's classes and services, once per process as in the host.
void setUpLibrary()
{
  static QorAppOvx app("QorMassElemBench", nullptr, nullptr, QOR_CORE_TEXTS);
  static const bool done = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    return QorCoreServices::acquire(&app) == 0;
  }();
  (void)done;
}

std::vector<std::unique_ptr<QorDbMassElem>> equalBoxes(std::int64_t count)
{
  std::vector<std::unique_ptr<QorDbMassElem>> boxes;
  boxes.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    auto box = std::make_unique<QorDbMassElem>();
    box->setWidth(2);
    box->setDepth(3);
    box->setHeight(4);
    benchmark::DoNotOptimize(box->body());
    boxes.push_back(std::move(box));
  }
  return boxes;
}

void BM_EqualBoxesShareOneBody(benchmark::State& state)
{
  setUpLibrary();
  double perBox = 0;
  for (auto _ : state) {
    const std::size_t before = mallinfo2().uordblks;
    const auto boxes = equalBoxes(state.range(0));
    const std::size_t after = mallinfo2().uordblks;
    perBox = static_cast<double>(after - before) / static_cast<double>(state.range(0));
    state.counters["shared_bodies"] = static_cast<double>(QorImpMassElemBox::shapeCache().size());
  }
  state.counters["heap_bytes_per_box"] = perBox;
  state.counters["target_bytes_per_box"] = kTargetBytesPerBox;
  state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_EqualBoxesShareOneBody)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
