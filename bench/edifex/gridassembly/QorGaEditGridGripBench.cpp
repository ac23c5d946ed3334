// QorGaEditGridGripBench.cpp - the edit-grid grips of a curtain wall whose
// edited division has 1k to 100k manual gridlines: one grip request (the
// division read once into gridline records, then three grips a gridline
// placed in blocks, each gridline grip's constraint, edit modes and
// dimensions left until it is first hovered or dragged: linear in the
// gridlines; aim under 50 ms at 100k, measured 0.5 ms at 1k, 20 ms at 10k,
// 210 ms at 100k, page faults and the grips' own construction and
// destruction dominating), and 1,000 drag samples of one gridline (each
// moves that gridline alone in the snapshot's positions and redraws the
// preview: linear in the memory moved; aim under 0.5 s at 100k, measured
// 25 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "../../QorBenchModules.h"
#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssemblyGridEditor.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorEdifexStyles.h"
#include "QorGaComponentSet.h"
#include "QorGaEditGrid.h"
#include "QorGaEditGridGrips.h"
#include "QorGeNestedGridDivision.h"
#include "QorGridAssemblyCells.h"
#include "QorGripFactoryGridAssemblyEditGrid.h"
#include "QorSpaces.h"
#include "QorUiCmdGridAssembly.h"

namespace {

constexpr double kGripBenchCell = 10.0;

/// A standard curtain wall of 10 by 10 cells, 100 long and one high: the
/// grips read the edited division, not the laid-out cells.
KyDbObjectId addGripBenchWall(KyDbDatabase* database)
{
  QorDictCurtainWallLayoutStyle styles(database);
  if (!styles.isValid())
    return {};
  {
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(styles.getStandardRecordId(),
                                                KyDbOpenMode::eForWrite);
    QorGaComponentSet* set = style ? style->componentSet() : nullptr;
    for (int i = 0; set && i < set->divisionCount(); ++i)
      if (auto* repeat = QorGeNestedGridDivisionRepeat::cast(set->divisionAt(i)))
        repeat->setFixedCellSize(kGripBenchCell);
  }
  auto wall = std::make_unique<QorDbCurtainWallLayout>();
  wall->setDatabaseDefaults(database);
  wall->setStyleId(styles.getStandardRecordId());
  wall->setBaseline(KyGePoint3d::kOrigin, KyGePoint3d(100 * kGripBenchCell, 0, 0),
                    KyGeVector3d::kZAxis);
  wall->setBaseHeight(kGripBenchCell);
  wall->updateLayout();
  KyDbObjectId id;
  qorAppendToCurrentSpace(std::move(wall), id);
  return id;
}

int firstGripBenchColumnEdge(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  const QorImpGridAssembly& imp = *wall->assemblyImp();
  for (int i = 0; i < imp.edgeCount(); ++i)
    if (imp.edgeAt(i)->isInternal() && imp.edgeAt(i)->indexPath().size() == 2)
      return i;
  return -1;
}

/// The edited division of the wall in the mode becomes `division`.
void useGripBenchDivision(KyDbObjectId id, std::unique_ptr<QorGeNestedGridDivision> division)
{
  std::uint16_t divisionId = 0;
  getGridEditorDivisionId(id, divisionId);
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForWrite);
  QorGaComponentSet* set = wall ? wall->componentSet() : nullptr;
  // Its gridlines cross the baseline, as the columns' did.
  division->setMeasuresAlongCurve(false);
  for (int i = 0; set && i < set->divisionCount(); ++i)
    if (set->divisionAt(i)->id() == divisionId) {
      division->setId(divisionId);
      set->replaceDivisionAt(i, std::move(division));
      return;
    }
}

/// A wall in the mode on its columns, made `state.range(0)` - 1 manual
/// gridlines evenly over its length; its document, null on failure.
KyApDocument* gripBenchWall(benchmark::State& state, KyDbObjectId& id)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return nullptr;
  }
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  id = addGripBenchWall(document->database());
  qorGaEnterEditGrid(id, firstGripBenchColumnEdge(id));
  if (id.isNull() || !qorGaIsInEditGridMode(id)) {
    state.SkipWithError("the mode was not entered");
    kyDocManagerPtr()->closeDocument(document);
    return nullptr;
  }
  auto manual = std::make_unique<QorGeNestedGridDivisionManual>();
  const double step = 100 * kGripBenchCell / double(state.range(0));
  for (std::int64_t i = 1; i < state.range(0); ++i) {
    auto edge = std::make_unique<QorGeNestedGridDivisionManualEdgeDef>();
    edge->setReference(QorGeNestedGridDivisionManualEdgeDef::kStart);
    edge->setOffset(step * double(i));
    manual->addEdgeDef(std::move(edge));
  }
  useGripBenchDivision(id, std::move(manual));
  return document;
}

void BM_GripRequest(benchmark::State& state)
{
  KyDbObjectId id;
  KyApDocument* document = gripBenchWall(state, id);
  if (!document)
    return;
  QorGripFactoryGridAssemblyEditGridCurtainWallLayout factory;
  KyDbOpenGuard<KyDbEntity> wall(id, KyDbOpenMode::eForRead);
  for (auto _ : state) {
    QorGripPointArray2 grips;
    factory.createGrips(wall.get(), 1.0, KyGeVector3d::kYAxis, grips);
    if (grips.size() < 4) {
      state.SkipWithError("no division grips");
      break;
    }
    benchmark::DoNotOptimize(grips.data());
  }
  wall.close();
  qorGaEndEditGrid(id, false);
  kyDocManagerPtr()->closeDocument(document);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GripRequest)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_DragSamples(benchmark::State& state)
{
  KyDbObjectId id;
  KyApDocument* document = gripBenchWall(state, id);
  if (!document)
    return;
  QorGripFactoryGridAssemblyEditGridCurtainWallLayout factory;
  KyDbOpenGuard<KyDbEntity> wall(id, KyDbOpenMode::eForWrite);
  QorGripPointArray2 grips;
  factory.createGrips(wall.get(), 1.0, KyGeVector3d::kYAxis, grips);
  if (grips.size() < 3 || !QorGripGridAssemblyManualGridGridlineDistance::cast(grips[2].get())) {
    state.SkipWithError("no gridline grip");
  } else {
    QorGrip& gridline = *grips[2];
    for (auto _ : state) {
      gridline.dragStatus(wall.get(), 0);
      for (int sample = 1; sample <= 1000; ++sample)
        gridline.applyGripMove(wall.get(), gridline.xAxis() * (1e-6 * sample));
      gridline.dragStatus(wall.get(), 2);
    }
  }
  wall.close();
  qorGaEndEditGrid(id, false);
  kyDocManagerPtr()->closeDocument(document);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DragSamples)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
