// QorWallBench.cpp - n plain walls (empty lists, default lines) saved and
// reopened in the native format and deep-cloned, 1k to 100k, beside n lines
// saved and reopened; the save and the reopen are also timed alone. Each
// grows linearly, and a wall's save and reopen is read beside a line's (the
// aim: within twice). The counter "bytesPerWall" is the heap a drawing holds
// per wall beyond what it holds per host entity, counted by this program's
// allocator.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbIdMapping.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorClassNumbers.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbWall.h"
#include "../QorEdifexBenchLibrary.h"
#include "QorEdifexCoreApp.h"

namespace {

/// The bytes live on the heap, as the allocator measures each block.
std::atomic<std::int64_t> gLiveBytes{0};

} // namespace

void* operator new(std::size_t size)
{
  void* block = std::malloc(size ? size : 1);
  if (!block)
    throw std::bad_alloc();
  gLiveBytes += static_cast<std::int64_t>(malloc_usable_size(block));
  return block;
}

void* operator new[](std::size_t size)
{
  return operator new(size);
}

// Out of line: inlined into a caller, its free meets the caller's call of
// operator new, and the compiler takes that pair for a mismatch.
[[gnu::noinline]] void operator delete(void* block) noexcept
{
  if (!block)
    return;
  gLiveBytes -= static_cast<std::int64_t>(malloc_usable_size(block));
  std::free(block);
}

void operator delete[](void* block) noexcept
{
  operator delete(block);
}

void operator delete(void* block, std::size_t) noexcept
{
  operator delete(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
  operator delete(block);
}

namespace {

std::unique_ptr<KyDbEntity> makeWall(std::int64_t i)
{
  auto wall = std::make_unique<QorDbWall>();
  const double x = static_cast<double>(i) * 10.0;
  wall->setLine({x, 0, 0}, {x, 5000, 0}, {0, 0, 1});
  return wall;
}

std::unique_ptr<KyDbEntity> makeLine(std::int64_t i)
{
  const double x = static_cast<double>(i) * 10.0;
  return std::make_unique<KyDbLine>(KyGePoint3d(x, 0, 0), KyGePoint3d(x, 5000, 0));
}

KyDbObjectIdArray fill(KyDbDatabase& db, std::int64_t count,
                       std::unique_ptr<KyDbEntity> (*make)(std::int64_t))
{
  KyDbObjectIdArray ids;
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
  for (std::int64_t i = 0; i < count; ++i) {
    KyDbObjectId id;
    space->appendKyDbEntity(id, make(i));
    ids.push_back(id);
  }
  return ids;
}

std::string fileFor(const char* name)
{
  return (std::filesystem::temp_directory_path() / name).string();
}

/// What a timed round does: the save and the reopen, or one of them alone.
enum class Round { kSaveAndReopen, kSave, kReopen };

void fileRounds(benchmark::State& state, std::unique_ptr<KyDbEntity> (*make)(std::int64_t),
                const char* name, Round round)
{
  qorSetUpEdifexBenchLibrary("QorWallBench");
  KyDbDatabase db;
  hostApplicationServices()->setWorkingDatabase(&db);
  fill(db, state.range(0), make);
  const std::string file = fileFor(name);
  if (round == Round::kReopen && db.saveAs(file) != Kymo::eOk)
    state.SkipWithError("save failed");
  for (auto _ : state) {
    if (round != Round::kReopen && db.saveAs(file) != Kymo::eOk)
      state.SkipWithError("save failed");
    if (round == Round::kSave)
      continue;
    KyDbDatabase read(false);
    if (read.readQdfFile(file) != Kymo::eOk)
      state.SkipWithError("reopen failed");
  }
  hostApplicationServices()->setWorkingDatabase(nullptr);
  std::filesystem::remove(file);
  state.SetComplexityN(state.range(0));
}

/// The heap a drawing holds per entity that `make` makes, for n of them.
double liveBytesPerEntity(std::int64_t count, std::unique_ptr<KyDbEntity> (*make)(std::int64_t))
{
  KyDbDatabase db;
  hostApplicationServices()->setWorkingDatabase(&db);
  const std::int64_t before = gLiveBytes;
  fill(db, count, make);
  const std::int64_t after = gLiveBytes;
  hostApplicationServices()->setWorkingDatabase(nullptr);
  return static_cast<double>(after - before) / static_cast<double>(count);
}

void BM_WallSaveReopen(benchmark::State& state)
{
  fileRounds(state, &makeWall, "QorWallBench-walls.qdf", Round::kSaveAndReopen);
  // A line is a host entity and its two points.
  const double perEntity = liveBytesPerEntity(state.range(0), &makeLine) -
                           static_cast<double>(sizeof(KyDbLine) - sizeof(KyDbEntity));
  state.counters["bytesPerWall"] = liveBytesPerEntity(state.range(0), &makeWall) - perEntity;
}

void BM_LineSaveReopen(benchmark::State& state)
{
  fileRounds(state, &makeLine, "QorWallBench-lines.qdf", Round::kSaveAndReopen);
}

// The two halves alone, to see which one a wall pays for.
void BM_WallSave(benchmark::State& state)
{
  fileRounds(state, &makeWall, "QorWallBench-walls.qdf", Round::kSave);
}

void BM_LineSave(benchmark::State& state)
{
  fileRounds(state, &makeLine, "QorWallBench-lines.qdf", Round::kSave);
}

void BM_WallReopen(benchmark::State& state)
{
  fileRounds(state, &makeWall, "QorWallBench-walls.qdf", Round::kReopen);
}

void BM_LineReopen(benchmark::State& state)
{
  fileRounds(state, &makeLine, "QorWallBench-lines.qdf", Round::kReopen);
}

void BM_WallClone(benchmark::State& state)
{
  qorSetUpEdifexBenchLibrary("QorWallBench");
  KyDbDatabase db;
  hostApplicationServices()->setWorkingDatabase(&db);
  const KyDbObjectIdArray ids = fill(db, state.range(0), &makeWall);
  for (auto _ : state) {
    KyDbIdMapping mapping;
    if (db.deepCloneObjects(ids, db.modelSpaceId(), mapping) != Kymo::eOk)
      state.SkipWithError("clone failed");
  }
  hostApplicationServices()->setWorkingDatabase(nullptr);
  state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_WallSaveReopen)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_LineSaveReopen)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_WallSave)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_LineSave)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_WallReopen)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_LineReopen)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_WallClone)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
