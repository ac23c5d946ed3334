// QorGaCompDocBench.cpp - the component editor's document over a curtain-wall
// style of 1k to 100k infills and as many cells, half the infills used by a
// cell: attached (the style copied, every name and use counted), 1,000
// renames, and a purge of the unused half. Names and uses are hashed, so each
// is linear in the components and cells (aim: under 1 s at 100k).
#include <benchmark/benchmark.h>

#include <memory>

#include "../QorBenchModules.h"
#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorEdifexStyles.h"
#include "QorGaComponentSet.h"
#include "QorGeGridAssemblyDef.h"
#include "QorGeIndexSpecifier.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNgAssignments.h"
#include "QorUiDocGaStyleComponents.h"

namespace {

/// The standard style given `count` infills, the even ones each in a cell.
KyDbObjectId fillStyle(KyDbDatabase* database, std::int64_t count)
{
  QorDictCurtainWallLayoutStyle styles(database);
  if (!styles.isValid())
    return {};
  const KyDbObjectId id = styles.getStandardRecordId();
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(id, KyDbOpenMode::eForWrite);
  if (!style)
    return {};
  QorGaComponentSet& set = *style->componentSet();
  QorGeGridAssemblyDef& top = *style->gridDefinition();
  for (std::int64_t i = 0; i < count; ++i) {
    auto infill = std::make_unique<QorGeNestedGridInfillDef>();
    infill->setName(("Panel " + std::to_string(i)).c_str());
    QorGeNestedGridInfillDef* made = infill.get();
    set.addInfill(std::move(infill));
    if (i % 2)
      continue;
    auto cell = std::make_unique<QorGeNgCellAssignment>();
    cell->setInfillId(made->id());
    cell->setName(("Cell " + std::to_string(i)).c_str());
    cell->setIndexSpecifier(std::make_unique<QorIndexSpecifierLocation>());
    top.addCellAssignment(std::move(cell));
  }
  return id;
}

template <class Step> void runOnStyle(benchmark::State& state, Step step)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  const KyDbObjectId style = fillStyle(document->database(), state.range(0));
  if (style.isNull())
    state.SkipWithError("no curtain-wall style");
  else
    step(state, style);
  kyDocManagerPtr()->closeDocument(document);
  state.SetComplexityN(state.range(0));
}

void BM_AttachToStyle(benchmark::State& state)
{
  runOnStyle(state, [](benchmark::State& s, KyDbObjectId style) {
    for (auto _ : s) {
      QorUiDocGaStyleComponents doc;
      benchmark::DoNotOptimize(doc.attach(style));
    }
  });
}

void BM_ThousandRenames(benchmark::State& state)
{
  runOnStyle(state, [](benchmark::State& s, KyDbObjectId style) {
    QorUiDocGaStyleComponents doc;
    doc.attach(style);
    QorGaComponentSet& set = *doc.componentSet();
    int round = 0;
    for (auto _ : s) {
      ++round;
      for (int i = 0; i < 1000; ++i)
        doc.renameInfill(nullptr, set.infillAt(i % set.infillCount()),
                         "Renamed " + std::to_string(round) + "-" + std::to_string(i));
    }
  });
}

void BM_PurgeUnused(benchmark::State& state)
{
  runOnStyle(state, [](benchmark::State& s, KyDbObjectId style) {
    const auto confirm = [](auto&, unsigned, unsigned) { return true; };
    for (auto _ : s) {
      s.PauseTiming();
      auto doc = std::make_unique<QorUiDocGaStyleComponents>();
      doc->attach(style);
      s.ResumeTiming();
      benchmark::DoNotOptimize(doc->purgeUnused(nullptr, {kQorGaCompInfill}, confirm));
      s.PauseTiming();
      doc.reset();
      s.ResumeTiming();
    }
  });
}

BENCHMARK(BM_AttachToStyle)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_ThousandRenames)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_PurgeUnused)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
