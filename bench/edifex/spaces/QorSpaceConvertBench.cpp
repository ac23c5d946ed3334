// bench/edifex/spaces/QorSpaceConvertBench.cpp - "QorSpaceConvert" run on
// each of 1k to 100k closed eight-sided polylines in turn, as a user picks
// them one after another: each conversion reads one outline and adds one
// space, so the time per polyline stays flat (10k in under 2 s).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbPolyline.h"
#include "KyDbSymbolTable.h"
#include "KyEdCommandStack.h"
#include "KyEdTestInput.h"

#include "../../QorBenchModules.h"

namespace {

/// Octagons of radius 1500 on a grid, 1000 to a row; their handles.
std::vector<std::string> drawOctagons(KyApDocument& document, std::int64_t count)
{
  std::vector<std::string> handles;
  // One write guard spans the loop, so the space is opened once however many octagons are drawn.
  // It ends with the function, so the record is closed again before the command runs.
  KyDbOpenGuard<KyDbBlockTableRecord> space(document.database()->modelSpaceId(),
                                            KyDbOpenMode::eForWrite);
  for (std::int64_t i = 0; i < count; ++i) {
    // Number 2345 lands at x = 345 * 4000 = 1380000 and y = 2 * 4000 = 8000. An octagon is 3000
    // across, which leaves 1000 between neighbours, so none touch.
    const double x = double(i % 1000) * 4000, y = double(i / 1000) * 4000;
    auto room = std::make_unique<KyDbPolyline>();
    for (unsigned k = 0; k < 8; ++k) {
      const double angle = k * std::numbers::pi / 4.0;
      room->addVertexAt(k, KyGePoint2d(x + 1500 * std::cos(angle), y + 1500 * std::sin(angle)));
    }
    room->setClosed(true);
    KyDbObjectId id;
    space->appendKyDbEntity(id, std::move(room));
    handles.push_back(id.handle().text());
  }
  return handles;
}

std::int64_t entityCount(KyApDocument& document)
{
  std::int64_t count = 0;
  KyDbOpenGuard<KyDbBlockTableRecord> space(document.database()->modelSpaceId(),
                                            KyDbOpenMode::eForRead);
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
    ++count;
  return count;
}

// False means only that the command isn't registered. A conversion that fails goes unnoticed here
// and shows up in the caller's entity count.
bool convertEach(const std::vector<std::string>& handles)
{
  const KyEdCommand* command = kyedRegCmds()->lookupGlobalCmd("QorSpaceConvert");
  if (!command)
    return false;
  for (const std::string& handle : handles) {
    // Each run gets a fresh set of answers, which lives until the command returns; the handle
    // names the one polyline to convert.
    KyEdTestInput answers({"", handle, "No"});
    command->function();
  }
  return true;
}

void BM_SpaceConvertPolylines(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    KyApDocument* document = kyDocManagerPtr()->newDocument();
    const std::vector<std::string> handles = drawOctagons(*document, state.range(0));
    state.ResumeTiming();
    if (!convertEach(handles))
      state.SkipWithError("no QorSpaceConvert");
    state.PauseTiming();
    // The count expects each source polyline to be kept beside its new space: 1000 polylines must
    // leave 2000 entities.
    if (entityCount(*document) != 2 * state.range(0))
      state.SkipWithError("not every polyline became a space");
    kyDocManagerPtr()->closeAll();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
  // The rate counts polylines per second over all iterations, and the inversion turns it into
  // seconds for one: 1000 polylines in 0.5 s of CPU time show as 0.0005.
  state.counters["per polyline"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SpaceConvertPolylines)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
