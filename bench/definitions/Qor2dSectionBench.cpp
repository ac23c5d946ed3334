// bench/definitions/Qor2dSectionBench.cpp - 2d sections of 1k to 100k
// segments (ten pieces on each of s/10 parallel lines) taking over s/100
// edits of an earlier result: half recoloured lines found exactly, half
// added lines overlaid on the pieces they cross.
#include <benchmark/benchmark.h>

#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorClassNumbers.h"
#include "QorCoreApp.h"
#include "QorDb2dSection.h"

namespace {

void registerClasses()
{
  static const bool done = [] {
    qorAddClassNumberTableRef();
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    qorRegisterCoreClassNumbers();
    return true;
  }();
  (void)done;
}

/// Ten pieces of 10 on each of s/10 lines one unit apart.
void generate(QorDb2dSection& section, int segments)
{
  for (int i = 0; i < segments; ++i) {
    const double y = i / 10, x = 10.0 * (i % 10);
    section.addSegment({x, y}, {x + 10, y}, KyDbObjectId(), 0, 0, QorSectionList::eLinework, false,
                       false);
  }
}

/// The purged copy of an edited result: every 100th piece recoloured, and
/// as many added lines across two pieces each.
void edits(QorDb2dSection& copy, int segments)
{
  for (int i = 0; i < segments; i += 100) {
    const double y = i / 10, x = 10.0 * (i % 10);
    copy.addSegment({x, y}, {x + 10, y}, KyDbObjectId(), 4, 0, QorSectionList::eLinework, false,
                    true);
    copy.addSegment({x + 5, y + 5}, {x + 15, y + 5}, KyDbObjectId(), 5, 0,
                    QorSectionList::eLinework, true, false);
  }
}

void BM_TransferEdits(benchmark::State& state)
{
  registerClasses();
  const int segments = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    QorDb2dSection section, copy;
    generate(section, segments);
    edits(copy, segments);
    state.ResumeTiming();
    section.transferEdits(copy, true, true, true);
    benchmark::DoNotOptimize(copy.segmentCount());
  }
  state.SetComplexityN(segments);
}
BENCHMARK(BM_TransferEdits)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
