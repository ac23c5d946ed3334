// QorCurtainWallBench.cpp - curtain walls of 1k to 100k panels, ten rows of
// bays, whose panels are filled with curtain-wall units of the Standard
// unit style: laid out and placed (each unit laid out in turn), then the
// drawing saved and reopened in the native format; and the wall moved with
// all its units selected, as MOVE moves them. All grow linearly; the aim is
// 100k panels laid out and placed within 3 s, saved and reopened within 2 s.
// The counter "bytes per panel" is the memory the drawing took at its most
// while the wall was laid out and its units placed (aim: 5 KB a panel).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "../QorEdifexBenchLibrary.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyEdSelection.h"
#include "KyGeMatrix3d.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxHost.h"
#include "QorAppEditorServices.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorClassNumbers.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorCurtainWallGridParts.h"
#include "QorDbCurtainWallLayout.h"
#include "QorEdifexCoreApp.h"
#include "QorEdifexStyles.h"
#include "QorGaComponentSet.h"
#include "QorGridAssemblyCells.h"
#include "QorSpaces.h"

#include "../../BenchMemory.h"

namespace {

constexpr int kRows = 10;

/// The time per panel, which stays flat when the work grows linearly.
benchmark::Counter perPanel(std::int64_t panels)
{
  return benchmark::Counter(static_cast<double>(panels),
                            benchmark::Counter::kIsIterationInvariantRate |
                                benchmark::Counter::kInvert);
}

/// A Standard wall of `panels` panels (bays of 1500, rows of 1250) whose
/// panels hold units, appended; not yet laid out.
KyDbObjectId addUnitWall(KyDbDatabase& db, std::int64_t panels)
{
  QorDictCurtainWallLayoutStyle walls(&db);
  QorDictCurtainWallUnitStyle units(&db);
  if (!walls.isValid() || !units.isValid())
    return {};
  {
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(walls.getStandardRecordId(),
                                                KyDbOpenMode::eForWrite);
    auto* panel = QorGeNestedGridInfillStyled::cast(style->componentSet()->infillAt(0));
    panel->setStyleId(units.getStandardRecordId());
  }
  auto wall = std::make_unique<QorDbCurtainWallLayout>();
  const double bays = static_cast<double>(panels / kRows);
  wall->setBaseline({0, 0, 0}, {1500.0 * bays, 0, 0});
  wall->setBaseHeight(1250.0 * kRows);
  wall->setStyleId(walls.getStandardRecordId());
  KyDbObjectId id;
  qorAppendToModelSpace(std::move(wall), id, &db);
  return id;
}

void BM_CurtainWallLayOutAndPlaceUnits(benchmark::State& state)
{
  qorSetUpEdifexBenchLibrary("QorCurtainWallBench");
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<KyDbDatabase> db;
    std::optional<KyDbOpenGuard<QorDbCurtainWallLayout>> wall;
    const double bytes = BenchMemory::firstPeakBytes(state.range(0), [&] {
      db = std::make_unique<KyDbDatabase>();
      hostApplicationServices()->setWorkingDatabase(db.get());
      const KyDbObjectId id = addUnitWall(*db, state.range(0));
      state.ResumeTiming();
      wall.emplace(id, KyDbOpenMode::eForWrite);
      if (!*wall || (*wall)->update() != Kymo::eOk)
        state.SkipWithError("layout failed");
      state.PauseTiming();
    });
    const QorImpGridAssembly* assembly = *wall ? (*wall)->assemblyImp() : nullptr;
    int placed = 0;
    for (int i = 0; assembly && i < assembly->cellCount(); ++i)
      placed += assembly->cellAt(i)->infillObjectId().isNull() ? 0 : 1;
    state.counters["units"] = placed;
    state.counters["bytes per panel"] = bytes / double(std::max(placed, 1));
    wall.reset();
    hostApplicationServices()->setWorkingDatabase(nullptr);
    db.reset();
    state.ResumeTiming();
  }
  state.counters["per panel"] = perPanel(state.range(0));
  state.SetComplexityN(state.range(0));
}

void BM_CurtainWallSaveReopen(benchmark::State& state)
{
  qorSetUpEdifexBenchLibrary("QorCurtainWallBench");
  KyDbDatabase db;
  hostApplicationServices()->setWorkingDatabase(&db);
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(addUnitWall(db, state.range(0)),
                                               KyDbOpenMode::eForWrite);
    if (!wall || wall->update() != Kymo::eOk)
      state.SkipWithError("layout failed");
  }
  const std::string file =
      (std::filesystem::temp_directory_path() / "QorCurtainWallBench.qdf").string();
  for (auto _ : state) {
    if (db.saveAs(file) != Kymo::eOk)
      state.SkipWithError("save failed");
    KyDbDatabase read(false);
    if (read.readQdfFile(file) != Kymo::eOk)
      state.SkipWithError("reopen failed");
  }
  hostApplicationServices()->setWorkingDatabase(nullptr);
  std::filesystem::remove(file);
  state.counters["per panel"] = perPanel(state.range(0));
  state.SetComplexityN(state.range(0));
}

} // namespace

/// Editor services that answer from the host's selection, as the command
/// module's do outside grip edits. Outside the anonymous namespace, like every
/// run-time class: its class macro declares members this program need not use.
class QorBenchHostSelection : public QorAppEditorServices {
public:
  KYRX_DECLARE_MEMBERS(QorBenchHostSelection)
  Kymo::ErrorStatus getCurrentSelection(KyDbObjectIdArray& ids, KyDbDatabase*) override
  {
    kyedGetCurrentSelectionSet(ids);
    return Kymo::eOk;
  }
  bool isInCurrentSelection(KyDbObjectId id, KyDbDatabase*) override
  {
    return kyedCurrentSelectionHolds(id);
  }
};

KYRX_DEFINE_MEMBERS(QorBenchHostSelection, QorAppEditorServices, 0, nullptr)

namespace {

/// The wall and the units in its cells, in that order.
KyDbObjectIdArray wallAndUnits(KyDbObjectId id)
{
  KyDbObjectIdArray ids{id};
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
  for (int i = 0; wall && i < wall->assemblyImp()->cellCount(); ++i)
    if (const KyDbObjectId unit = wall->assemblyImp()->cellAt(i)->infillObjectId(); !unit.isNull())
      ids.push_back(unit);
  return ids;
}

// MOVE of a wall selected with its units: each object moved in turn while
// the selection names them all, the units left for the wall to place.
void BM_CurtainWallMoveWithUnits(benchmark::State& state)
{
  qorSetUpEdifexBenchLibrary("QorCurtainWallBench");
  static const bool registered = [] {
    QorBenchHostSelection::rxInit();
    kyrxBuildClassHierarchy();
    kyrxServiceDictionary()->atPut(qorEditorServicesName(), new QorBenchHostSelection);
    return true;
  }();
  (void)registered;
  KyDbDatabase db;
  hostApplicationServices()->setWorkingDatabase(&db);
  const KyDbObjectId id = addUnitWall(db, state.range(0));
  if (KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
      !wall || wall->update() != Kymo::eOk)
    state.SkipWithError("layout failed");
  const KyDbObjectIdArray ids = wallAndUnits(id);
  const KyGeMatrix3d step = KyGeMatrix3d::translation({0, 100, 0});
  for (auto _ : state) {
    const KyEdWorkingSelection moving(ids);
    for (const KyDbObjectId object : ids)
      if (KyDbOpenGuard<KyDbEntity> entity(object, KyDbOpenMode::eForWrite);
          !entity || entity->transformBy(step) != Kymo::eOk)
        state.SkipWithError("move failed");
  }
  state.counters["units"] = static_cast<double>(ids.size() - 1);
  hostApplicationServices()->setWorkingDatabase(nullptr);
  state.counters["per panel"] = perPanel(state.range(0));
  state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_CurtainWallLayOutAndPlaceUnits)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_CurtainWallSaveReopen)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_CurtainWallMoveWithUnits)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_MAIN();
