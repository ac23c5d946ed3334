// bench/edifex/curtainwalls/QorWindowAssemblyModifyBench.cpp - changing
// selected window assemblies at once, as "-QorDoorWinAssemblyModify" does:
// 1k to 100k free-standing assemblies of the standard grid loaded into the
// modify dialog and given a new sill, each laid out again as it is written.
// Each assembly is opened once and laid out once, so the time per assembly
// stays flat (aim: 10k under 2 s).
#include <benchmark/benchmark.h>

#include <memory>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "QorDbAccessUtils.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexRecordNames.h"
#include "QorEdifexStyles.h"
#include "QorSpaces.h"
#include "QorUiDlgWinAssemblyModify.h"

#include "../../QorBenchModules.h"

namespace {

/// The assemblies side by side, 1200 wide, of the standard style, each laid out.
KyDbObjectIdArray appendAssemblies(std::int64_t count)
{
  KyDbObjectId standard;
  qorRecordNamed<QorDictWindowAssemblyStyle>(qorWorkingDatabase(), QorDict::standardName(),
                                             standard);
  KyDbObjectIdArray assemblies;
  for (std::int64_t i = 0; i < count; ++i) {
    auto assembly = std::make_unique<QorDbWindowAssembly>();
    assembly->setDatabaseDefaults(qorWorkingDatabase());
    assembly->setStyleId(standard);
    assembly->setWidth(1200.0);
    assembly->setLocation({double(i) * 2000.0, 0, 600});
    KyDbObjectId id;
    qorAppendToCurrentSpace(std::move(assembly), id);
    if (KyDbOpenGuard<QorDbWindowAssembly> added(id, KyDbOpenMode::eForWrite); added)
      added->updateLayout();
    assemblies.push_back(id);
  }
  return assemblies;
}

void BM_ApplyWindowAssemblySill(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  kyDocManagerPtr()->newDocument();
  const KyDbObjectIdArray assemblies = appendAssemblies(state.range(0));
  double sill = 900.0;
  for (auto _ : state) {
    QorUiDlgWinAssemblyModify dialog(assemblies);
    dialog.loadFromObjects();
    sill = sill == 900.0 ? 750.0 : 900.0;
    dialog.verticalBox().setValue(sill, true);
    dialog.applyToObjects();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ApplyWindowAssemblySill)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
