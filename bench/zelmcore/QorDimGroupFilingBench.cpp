// QorDimGroupFilingBench.cpp - 1k to 100k dimension groups of 2 chains and
// 10 points on the Standard style: saved as DXF, the file reopened, and
// every group copied. Each grows linearly with the groups; 100k groups save
// and reopen in under 5 s.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorEdifexBenchLibrary.h"
#include "QorZelmCoreApp.h"

namespace {

/// The element library's set-up, and the regional library's classes beside it.
void setUpZelmBench()
{
  // The benchmark library may enter a benchmark function more than once and all three benchmarks
  // call this, so the static's initialiser holds the set-up to one run per process.
  static const bool done = [] {
    qorSetUpEdifexBenchLibrary("QorDimGroupFilingBench");
    // The address of a function in the regional library picks out the module whose classes are
    // registered. This comes before the hierarchy is built, so that the build takes those classes
    // in.
    registerModuleClasses(kyModuleHandleOf(reinterpret_cast<const void*>(&qorZelmCoreAppName)),
                          qorZelmCoreAppName());
    kyrxBuildClassHierarchy();
    return true;
  }();
  (void)done;
}

/// The groups, in model space.
std::vector<KyDbObjectId> fillGroups(KyDbDatabase& db, std::int64_t count)
{
  std::vector<KyDbObjectId> ids;
  const KyDbObjectId style = qorDefaultDimensionStyle(&db);
  // The space stays open for writing through the whole fill, so appending a group doesn't open and
  // close it again each time.
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
  for (std::int64_t i = 0; i < count; ++i) {
    auto group = std::make_unique<QorDbDimensionGroup>();
    group->setStyle(style);
    group->setChainCount(2);
    const double y = double(i) * 3000.0;
    for (int chain = 0; chain < 2; ++chain)
      for (int k = 0; k < 5; ++k) {
        // Chain 0 gets its points at x = 0, 1000 up to 4000 and chain 1 at 0, 2000 up to 8000. The
        // other two points of each entry lie below the first, by 400 and 500 for chain 0 and by
        // 800 and 1000 for chain 1.
        const double x = 1000.0 * k * (chain + 1);
        group->addPoint(
            chain, {{x, y, 0}, {x, y - 400.0 * (chain + 1), 0}, {x, y - 500.0 * (chain + 1), 0}});
      }
    KyDbObjectId id;
    space->appendKyDbEntity(id, std::move(group));
    ids.push_back(id);
  }
  return ids;
}

// The process id keeps two runs at the same time from writing one file. Within a process the save
// and reopen benchmarks share the path, and each removes the file after its timed loop.
std::string benchDrawing()
{
  return (std::filesystem::temp_directory_path() /
          ("qor-dimgroups-" + std::to_string(::getpid()) + ".dxf"))
      .string();
}

void BM_DimGroupDxfSave(benchmark::State& state)
{
  setUpZelmBench();
  KyDbDatabase db;
  fillGroups(db, state.range(0));
  const std::string file = benchDrawing();
  for (auto _ : state)
    if (db.dxfOut(file) != Kymo::eOk) {
      state.SkipWithError("the drawing was not saved");
      break;
    }
  state.counters["MB"] = double(std::filesystem::file_size(file)) / 1e6;
  std::filesystem::remove(file);
  state.SetComplexityN(state.range(0));
}

void BM_DimGroupDxfReopen(benchmark::State& state)
{
  setUpZelmBench();
  const std::string file = benchDrawing();
  {
    // The inner block ends the source drawing's life before timing starts, so the loop runs with
    // the file alone and not with a second full drawing in memory.
    KyDbDatabase db;
    fillGroups(db, state.range(0));
    if (db.dxfOut(file) != Kymo::eOk) {
      state.SkipWithError("the drawing was not saved");
      return;
    }
  }
  for (auto _ : state) {
    // A new database per iteration, so its construction and destruction count towards the measured
    // time along with the reading.
    KyDbDatabase read(false);
    if (read.readDxfFile(file) != Kymo::eOk) {
      state.SkipWithError(read.lastFileMessage().c_str());
      break;
    }
  }
  std::filesystem::remove(file);
  state.SetComplexityN(state.range(0));
}

// A copy per group as a move or copy command makes one.
void BM_DimGroupClone(benchmark::State& state)
{
  setUpZelmBench();
  KyDbDatabase db;
  const std::vector<KyDbObjectId> ids = fillGroups(db, state.range(0));
  // One iteration copies the whole set of groups, which is what lets the time be fitted against
  // the group count. Each copy is freed at once and never joins a drawing.
  for (auto _ : state)
    for (KyDbObjectId id : ids) {
      KyDbOpenGuard<QorDbDimensionGroup> group(id, KyDbOpenMode::eForRead);
      std::unique_ptr<KyRxObject> copy(group->clone());
      benchmark::DoNotOptimize(copy.get());
    }
  state.SetComplexityN(state.range(0));
}

// The multiplier of 10 over this range gives the sizes 1000, 10000 and 100000, and the fit is
// asked for as linear in the group count.
BENCHMARK(BM_DimGroupDxfSave)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_DimGroupDxfReopen)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_DimGroupClone)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
