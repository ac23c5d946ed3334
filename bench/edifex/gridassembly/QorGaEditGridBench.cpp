// QorGaEditGridBench.cpp - one round of edit-grid mode on a curtain wall of
// 1k to 100k cells that follows its style: entered from an edge (the wall
// takes its own copy of the style's grid), its division of columns made
// manual, and the edit discarded (the wall takes the style's grid again).
// Each step copies one grid definition and lays the wall out once: linear in
// the cells, nothing per sample (aim: a round under 1 s at 100k cells).
#include <benchmark/benchmark.h>

#include <memory>

#include "../../QorBenchModules.h"
#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorEdifexStyles.h"
#include "QorGaComponentSet.h"
#include "QorGaEditGrid.h"
#include "QorGridAssemblyCells.h"
#include "QorGaEditedDivision.h"
#include "QorGeNestedGridDivision.h"
#include "QorSpaces.h"
#include "QorUiCmdGridAssembly.h"

namespace {

constexpr double kCellSize = 10.0;
constexpr int kRows = 100;

/// A standard curtain wall of `count` cells of 10 by 10, 100 rows high: its
/// style's columns and rows are made 10 wide.
KyDbObjectId addWall(KyDbDatabase* database, std::int64_t count)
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
        repeat->setFixedCellSize(kCellSize);
  }
  auto wall = std::make_unique<QorDbCurtainWallLayout>();
  wall->setDatabaseDefaults(database);
  wall->setStyleId(styles.getStandardRecordId());
  const double length = kCellSize * double(count / kRows);
  wall->setBaseline(KyGePoint3d::kOrigin, KyGePoint3d(length, 0, 0), KyGeVector3d::kZAxis);
  wall->setBaseHeight(kCellSize * kRows);
  wall->updateLayout();
  KyDbObjectId id;
  qorAppendToCurrentSpace(std::move(wall), id);
  return id;
}

/// The marker index of an edge between two columns of the outer grid.
int firstColumnEdge(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  const QorImpGridAssembly& imp = *wall->assemblyImp();
  for (int i = 0; i < imp.edgeCount(); ++i)
    if (imp.edgeAt(i)->isInternal() && imp.edgeAt(i)->indexPath().size() == 2)
      return i;
  return -1;
}

void BM_EnterConvertDiscard(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  const KyDbObjectId id = addWall(document->database(), state.range(0));
  if (id.isNull()) {
    state.SkipWithError("no curtain wall");
    return;
  }
  const int edge = firstColumnEdge(id);
  for (auto _ : state) {
    // As the command goes on once the edge is picked: a pick's own cost is the host's.
    qorGaEnterEditGrid(id, edge);
    if (!qorGaIsInEditGridMode(id)) {
      state.SkipWithError("the mode was not entered");
      break;
    }
    qorGaConvertToManualCommand();
    qorGaEndEditGrid(id, false);
    if (qorGaIsInEditGridMode(id)) {
      state.SkipWithError("the edit was not discarded");
      break;
    }
  }
  kyDocManagerPtr()->closeDocument(document);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EnterConvertDiscard)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
