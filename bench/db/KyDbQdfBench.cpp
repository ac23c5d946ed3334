// KyDbQdfBench.cpp - the native file over drawings of many lines and a tenth
// as many block references: save and open time, file size and memory per line.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"

namespace {

std::string benchFile(const char* what)
{
  return (std::filesystem::temp_directory_path() /
          ("kydb-bench-" + std::to_string(::getpid()) + "-" + what + ".qdf"))
      .string();
}

/// Lines in a grid and one reference to a small block per ten lines.
std::unique_ptr<KyDbDatabase> buildDrawing(std::int64_t lines)
{
  auto db = std::make_unique<KyDbDatabase>();
  db->undoController()->setRecording(false);
  KyDbObjectId block;
  {
    KyDbOpenGuard<KyDbBlockTable> blocks(db->blockTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbBlockTableRecord>();
    record->setName("Door");
    blocks->add(std::move(record), block);
    KyDbOpenGuard<KyDbBlockTableRecord> door(block, KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    door->appendKyDbEntity(id,
                           std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(0, 1, 0)));
  }
  KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  for (std::int64_t i = 0; i < lines; ++i) {
    const double x = static_cast<double>(i % 1000), y = static_cast<double>(i / 1000);
    space->appendKyDbEntity(
        id, std::make_unique<KyDbLine>(KyGePoint3d(x, y, 0), KyGePoint3d(x + 0.5, y + 0.5, 0)));
    if (i % 10 == 0)
      space->appendKyDbEntity(id,
                              std::make_unique<KyDbBlockReference>(KyGePoint3d(x, y, 0), block));
  }
  return db;
}

void BM_QdfSave(benchmark::State& state)
{
  const auto db = buildDrawing(state.range(0));
  const std::string file = benchFile("save");
  for (auto _ : state)
    if (db->saveAs(file) != Kymo::eOk)
      state.SkipWithError(db->lastFileMessage().c_str());
  state.counters["file_bytes_per_line"] =
      static_cast<double>(std::filesystem::file_size(file)) / static_cast<double>(state.range(0));
  state.SetComplexityN(state.range(0));
  std::filesystem::remove(file);
}

void BM_QdfOpen(benchmark::State& state)
{
  const std::string file = benchFile("open");
  buildDrawing(state.range(0))->saveAs(file);
  for (auto _ : state) {
    KyDbDatabase db(false);
    if (db.readQdfFile(file) != Kymo::eOk)
      state.SkipWithError(db.lastFileMessage().c_str());
  }
  state.SetComplexityN(state.range(0));
  std::filesystem::remove(file);
}

/// Heap bytes the drawing holds per line (its references included).
void BM_MemoryPerLine(benchmark::State& state)
{
  double perLine = 0;
  for (auto _ : state) {
    const std::size_t before = mallinfo2().uordblks;
    auto db = buildDrawing(state.range(0));
    const std::size_t after = mallinfo2().uordblks;
    perLine = static_cast<double>(after - before) / static_cast<double>(state.range(0));
  }
  state.counters["heap_bytes_per_line"] = perLine;
  state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_QdfSave)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_QdfOpen)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_MemoryPerLine)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
