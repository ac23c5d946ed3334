// QorGaSpecifierBench.cpp - one cell assignment added from the command
// line to a curtain wall whose grid holds 1k to 100k assignments already,
// named as the command names them: the names are gathered into a hashed
// validator and the first free numbered name taken, so an add grows
// linearly in the assignments (aim: under 50 ms at 100k, layout included).
#include <benchmark/benchmark.h>

#include <memory>

#include "../../QorBenchModules.h"
#include "../QorGaBenchWall.h"
#include "EdifexApp.h"
#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyEdTestInput.h"
#include "QorDbCurtainWallLayout.h"
#include "QorEdifexStyles.h"
#include "QorGaSpecifierCommands.h"
#include "QorGeIndexSpecifier.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNgAssignments.h"
#include "QorRmCString.h"
#include "QorSpaces.h"

namespace {

/// A standard curtain wall with a grid of its own whose top level lists
/// `count` assignments choosing no cell.
KyDbObjectId addWall(KyDbDatabase* database, std::int64_t count)
{
  std::unique_ptr<QorDbCurtainWallLayout> wall = qorBenchStandardWall(database);
  if (!wall)
    return {};
  wall->setBaseline(KyGePoint3d::kOrigin, KyGePoint3d(6000, 0, 0), KyGeVector3d::kZAxis);
  wall->setUsesStyleDefinition(false);
  QorGeGridAssemblyDef& top = *wall->gridDefinition();
  QorRmNameSequence names(qorEdifexText(3778), 0, 2, -1);
  for (std::int64_t i = 0; i < count; ++i, names.next()) {
    auto assignment = std::make_unique<QorGeNgCellAssignment>();
    assignment->setName(names.current().c_str());
    auto none = std::make_unique<QorIndexSpecifierExplicit>();
    none->indices().push_back(-1);
    assignment->setIndexSpecifier(std::move(none));
    top.addCellAssignment(std::move(assignment));
  }
  wall->updateLayout();
  KyDbObjectId id;
  qorAppendToCurrentSpace(std::move(wall), id);
  return id;
}

void BM_AddCellSpecifier(benchmark::State& state)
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
  for (auto _ : state) {
    {
      KyEdTestInput answers({"750,0,625", "Index", "", "Infill", ""});
      qorGaAddCellSpecifierCommand();
    }
    state.PauseTiming();
    bool added = false;
    {
      // Taken out again, laid out as the command left it, for the next add.
      KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForWrite);
      QorGeGridAssemblyDef* column = wall->gridDefinition()->defaultCellAssignment()->nestedGrid();
      added = column && column->cellAssignmentCount() == 1;
      if (added) {
        column->removeCellAssignmentAt(0);
        wall->setNeedsUpdate(true);
      }
    }
    state.ResumeTiming();
    if (!added) {
      state.SkipWithError("the assignment was not added");
      break;
    }
  }
  kyDocManagerPtr()->closeDocument(document);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AddCellSpecifier)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
