// QorSpaceInfoExportBench.cpp - what writing the space information sheet's
// rows to a schedule costs: s spaces of 100 styles read into entries as
// QorSpaceQuery reads them (linear) and written in one transaction, first
// into a new file and then again into the same one (s log r in the r
// records; the aim: under 5 s at 100k each time, the second adding no row).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "QorDbSpace.h"
#include "QorDbSpaceStyle.h"
#include "QorEdifexBenchLibrary.h"
#include "QorEdifexStyles.h"
#include "QorGeRing.h"
#include "QorSpaceInfo.h"
#include "QorSpaces.h"

namespace {

/// s spaces on 100 styles of 10 categories.
std::vector<KyDbObjectId> fillSpaces(KyDbDatabase& db, std::int64_t count)
{
  QorDictSpaceStyle styles(&db);
  std::vector<KyDbObjectId> styleIds;
  if (!styles.isValid())
    return {};
  for (int i = 0; i < 100; ++i) {
    auto style = std::make_unique<QorDbSpaceStyle>();
    style->setCategoryName("Category " + std::to_string(i % 10));
    KyDbObjectId id;
    styles.setAt(("Room " + std::to_string(i)).c_str(), std::move(style), &id);
    styleIds.push_back(id);
  }
  QorGeProfile room;
  room.addRing(std::make_unique<QorGeRing>(
      std::vector<KyGePoint2d>{{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}));
  std::vector<KyDbObjectId> spaces;
  for (std::int64_t i = 0; i < count; ++i) {
    auto space = std::make_unique<QorDbSpace>();
    space->setProfile(room);
    space->setStyleId(styleIds[std::size_t(i % 100)]);
    KyDbObjectId id;
    qorAppendToModelSpace(std::move(space), id, &db);
    spaces.push_back(id);
  }
  return spaces;
}

/// The sheet's rows: one entry a space.
QorSpaceInfoEntryList entriesOf(const std::vector<KyDbObjectId>& spaces)
{
  QorSpaceInfoEntryList entries;
  for (KyDbObjectId id : spaces)
    if (QorSpaceInfoEntry entry; qorSpaceInfoEntryOf(id, entry))
      entries.append(entry);
  return entries;
}

void exportRounds(benchmark::State& state, bool again)
{
  qorSetUpEdifexBenchLibrary("QorSpaceInfoExportBench");
  KyDbDatabase db;
  hostApplicationServices()->setWorkingDatabase(&db);
  const std::vector<KyDbObjectId> spaces = fillSpaces(db, state.range(0));
  if (spaces.empty())
    state.SkipWithError("no space styles");
  const std::string file =
      (std::filesystem::temp_directory_path() / "QorSpaceInfoExportBench.sqlite").string();
  std::filesystem::remove(file);
  int rows = 0, first = 0;
  if (again && qorExportSpaceInfoEntries(entriesOf(spaces), file, first) != Kymo::eOk)
    state.SkipWithError("export failed");
  for (auto _ : state) {
    if (!again) {
      state.PauseTiming();
      std::filesystem::remove(file);
      state.ResumeTiming();
    }
    if (qorExportSpaceInfoEntries(entriesOf(spaces), file, rows) != Kymo::eOk)
      state.SkipWithError("export failed");
  }
  // Written again, every record is one the file has: none is added.
  QorSpaceInfoDatabase written;
  std::int64_t records = 0;
  if (written.open(file) == Kymo::eOk)
    for (int category = 0; category < 10; ++category) {
      std::int64_t id = 0;
      if (written.categories().find("Category " + std::to_string(category), id) != Kymo::eOk)
        continue;
      for (Kymo::ErrorStatus es = written.records().findFirst(id); es == Kymo::eOk;
           es = written.records().findNext())
        ++records;
    }
  state.counters["rows"] = rows;
  state.counters["records"] = double(records);
  hostApplicationServices()->setWorkingDatabase(nullptr);
  std::filesystem::remove(file);
  state.SetComplexityN(state.range(0));
}

void BM_SpaceInfoSheetExportNew(benchmark::State& state)
{
  exportRounds(state, false);
}

void BM_SpaceInfoSheetExportAgain(benchmark::State& state)
{
  exportRounds(state, true);
}

} // namespace

BENCHMARK(BM_SpaceInfoSheetExportNew)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_SpaceInfoSheetExportAgain)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

BENCHMARK_MAIN();
