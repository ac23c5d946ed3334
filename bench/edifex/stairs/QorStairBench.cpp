// QorStairBench.cpp - the cost of laying out, saving and reopening stairs:
// one multi-landing stair of 100 vertices with 1k to 100k risers, and 1k to
// 100k straight stairs. Each grows linearly; the aim is 100k risers under
// 0.5 s and 100k stairs under 3 s for the whole round.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "QorDbStair.h"
#include "QorStairBenchStairs.h"

namespace {

// The name is fixed, so a later iteration writes over the file of the one before; each benchmark
// that saves passes a name of its own.
std::string stairFile(const char* name)
{
  return (std::filesystem::temp_directory_path() / name).string();
}

/// Saves the drawing and reads it back; false when either fails.
bool saveAndReopen(KyDbDatabase& db, const std::string& file)
{
  if (db.saveAs(file) != Kymo::eOk)
    return false;
  // Read into a database of its own, not over the one just saved. It is destroyed on return, and
  // since the callers time this whole function, that teardown is in the result too.
  KyDbDatabase read(false);
  return read.readQdfFile(file) == Kymo::eOk;
}

// Layout alone: the stair is never appended to a database, so the loop has no opening, saving or
// reading in it.
void BM_StairRisersUpdate(benchmark::State& state)
{
  setUpStairLibrary();
  const std::unique_ptr<QorDbStair> stair = stairWithRisers(int(state.range(0)));
  if (!stair) {
    state.SkipWithError("the stair was refused");
    return;
  }
  for (auto _ : state) {
    if (stair->update() != Kymo::eOk)
      state.SkipWithError("update failed");
    benchmark::DoNotOptimize(stair->componentCount());
  }
  state.SetComplexityN(state.range(0));
}

void BM_StairRisersUpdateSaveReopen(benchmark::State& state)
{
  setUpStairLibrary();
  KyDbDatabase db;
  hostApplicationServices()->setWorkingDatabase(&db);
  KyDbObjectId id;
  {
    // The inner block ends this guard before the timed loop starts, so the space isn't still open
    // for write when the drawing is saved.
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    std::unique_ptr<QorDbStair> stair = stairWithRisers(int(state.range(0)));
    if (!stair || space->appendKyDbEntity(id, std::move(stair)) != Kymo::eOk) {
      state.SkipWithError("the stair was refused");
      return;
    }
  }
  const std::string file = stairFile("QorStairBenchRisers.qdf");
  for (auto _ : state) {
    {
      // The append took the stair over, so each iteration opens it again by id. The block closes
      // it before the save, and the status is tested before the stair is used.
      KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
      if (stair.status() != Kymo::eOk || stair->update() != Kymo::eOk)
        state.SkipWithError("update failed");
    }
    if (!saveAndReopen(db, file))
      state.SkipWithError("save or reopen failed");
  }
  std::filesystem::remove(file);
  hostApplicationServices()->setWorkingDatabase(nullptr);
  state.SetComplexityN(state.range(0));
}

void BM_StraightStairsUpdateSaveReopen(benchmark::State& state)
{
  setUpStairLibrary();
  KyDbDatabase db;
  hostApplicationServices()->setWorkingDatabase(&db);
  KyDbObjectIdArray ids;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    for (std::int64_t i = 0; i < state.range(0); ++i) {
      auto stair = std::make_unique<QorDbStair>();
      auto path = std::make_unique<QorStairShapeMultiLanding>();
      // Stairs stand side by side 1500 apart, each on a two-point path 4480 long: number 2 runs
      // from (3000, 0) to (3000, 4480).
      const double x = static_cast<double>(i) * 1500.0;
      path->setPathPoints({{x, 0}, {x, 4480}});
      stair->setShape(std::move(path));
      KyDbObjectId id;
      space->appendKyDbEntity(id, std::move(stair));
      ids.push_back(id);
    }
  }
  const std::string file = stairFile("QorStairBenchStraight.qdf");
  for (auto _ : state) {
    // Opening and closing each stair is timed along with its layout, so the largest size includes
    // 100k opens per iteration.
    for (const KyDbObjectId& id : ids) {
      KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
      if (stair.status() != Kymo::eOk || stair->update() != Kymo::eOk)
        state.SkipWithError("update failed");
    }
    if (!saveAndReopen(db, file))
      state.SkipWithError("save or reopen failed");
  }
  std::filesystem::remove(file);
  // The host would otherwise keep pointing at db, a local that is destroyed when this function
  // returns.
  hostApplicationServices()->setWorkingDatabase(nullptr);
  state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_StairRisersUpdate)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_StairRisersUpdateSaveReopen)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_StraightStairsUpdateSaveReopen)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
