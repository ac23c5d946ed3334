// bench/edifex/walls/QorWallEndConnectionsBench.cpp - the end connections of a
// zigzag chain of 1k to 100k walls, each meeting the next at a right angle:
// found through a hash of the end points, then, with every wall shortened by
// 10 at both ends, every pair joined again (each end extended back).
// Finding takes time in step with the walls (each is opened once); each
// rejoin opens its two walls.
#include <benchmark/benchmark.h>

#include <memory>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "QorDbWall.h"
#include "QorSpaces.h"
#include "QorWallEndConnections.h"

#include "../../QorBenchModules.h"

namespace {

/// A chain of `count` walls 1000 long, up and across in turn, in a new drawing.
KyDbObjectIdArray zigzag(std::int64_t count)
{
  kyDocManagerPtr()->newDocument();
  KyDbObjectIdArray ids;
  ids.reserve(static_cast<std::size_t>(count));
  KyGePoint3d at = KyGePoint3d::kOrigin;
  for (std::int64_t i = 0; i < count; ++i) {
    const KyGePoint3d next =
        at + (i % 2 == 0 ? KyGeVector3d(1000, 0, 0) : KyGeVector3d(0, 1000, 0));
    auto wall = std::make_unique<QorDbWall>();
    wall->setLine(at, next, KyGeVector3d::kZAxis);
    KyDbObjectId id;
    qorAppendToCurrentSpace(std::move(wall), id);
    ids.push_back(id);
    at = next;
  }
  return ids;
}

/// Every wall 10 shorter at each end: no two meet any more.
void shorten(const KyDbObjectIdArray& ids)
{
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    const KyGeVector3d along = (wall->endPoint() - wall->startPoint()).normal() * 10.0;
    wall->setLine(wall->startPoint() + along, wall->endPoint() - along, KyGeVector3d::kZAxis);
  }
}

/// Whether every wall meets the next again.
bool chained(const KyDbObjectIdArray& ids)
{
  for (std::size_t i = 1; i < ids.size(); ++i) {
    KyDbOpenGuard<QorDbWall> before(ids[i - 1], KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbWall> after(ids[i], KyDbOpenMode::eForRead);
    if (!before->endPoint().isEqualTo(after->startPoint()))
      return false;
  }
  return true;
}

template <bool Rejoin> void BM_WallEndConnections(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    const KyDbObjectIdArray ids = zigzag(state.range(0));
    state.ResumeTiming();
    const QorWallEndConnections connections(ids);
    if constexpr (Rejoin) {
      state.PauseTiming();
      shorten(ids);
      state.ResumeTiming();
      connections.rejoin();
    }
    benchmark::DoNotOptimize(connections.records().size());
    state.PauseTiming();
    if (connections.records().size() != 2 * ids.size() - 2 || (Rejoin && !chained(ids)))
      state.SkipWithError("a joint was missed");
    kyDocManagerPtr()->closeAll();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WallEndConnections<false>)
    ->Name("BM_WallEndConnectionsFind")
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_WallEndConnections<true>)
    ->Name("BM_WallEndConnectionsFindAndRejoin")
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
