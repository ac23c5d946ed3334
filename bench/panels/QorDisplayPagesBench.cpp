// bench/panels/QorDisplayPagesBench.cpp - the host-properties sheet (Layer,
// Colour, Linetype) over 1k to 100k selected lines: opening loads every page
// from every line, OK with a layer chosen applies it to every line, each line
// opened once per pass inside the sheet's one transaction, so the time per
// line stays flat (10k open in under 500 ms and apply in under 1 s).
#include <benchmark/benchmark.h>

#include <string>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyWinDriver.h"
#include "QorUiPpLayer.h"
#include "QorUiPsKymo.h"

#include "../QorBenchCounters.h"
#include "../QorBenchModules.h"

namespace {

const char* const kLayers[] = {"Walls", "Doors"};

KyDbObjectIdArray addLines(KyDbDatabase& db, std::int64_t count)
{
  {
    KyDbOpenGuard<KyDbSymbolTable> table(db.layerTableId(), KyDbOpenMode::eForWrite);
    for (const char* name : kLayers) {
      auto layer = std::make_unique<KyDbLayerTableRecord>();
      layer->setName(name);
      KyDbObjectId id;
      table->add(std::move(layer), id);
    }
  }
  KyDbObjectIdArray ids;
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
  for (std::int64_t i = 0; i < count; ++i) {
    const double y = double(i) * 10;
    KyDbObjectId id;
    space->appendKyDbEntity(
        id, std::make_unique<KyDbLine>(KyGePoint3d(0, y, 0), KyGePoint3d(1000, y, 0)));
    ids.push_back(id);
  }
  return ids;
}

/// Opens the sheet and closes it with `button`, `layer` chosen on the Layer page.
bool runSheet(const KyDbObjectIdArray& ids, const char* layer, int button)
{
  QorUiPsKymo sheet(nullptr, ids);
  KyWinScript().window("Entity Properties").select(QorUiPpLayer::kList, layer).click(button);
  return sheet.DoModal() == button;
}

std::string layerOf(const KyDbObjectId& id)
{
  KyDbOpenGuard<KyDbEntity> line(id, KyDbOpenMode::eForRead);
  KyDbOpenGuard<KyDbLayerTableRecord> layer(line ? line->layerId() : KyDbObjectId(),
                                            KyDbOpenMode::eForRead);
  return layer ? layer->getName() : std::string();
}

// Cancel: only the loading of every page from every line.
void BM_HostSheetOpenedOverLines(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorPanels40")) {
    state.SkipWithError("the panel module didn't load");
    return;
  }
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  const KyDbObjectIdArray ids = addLines(*document->database(), state.range(0));
  for (auto _ : state)
    if (!runSheet(ids, kLayers[0], IDCANCEL)) {
      state.SkipWithError("the sheet did not open");
      break;
    }
  KyWinDriver::instance().reset();
  kyDocManagerPtr()->closeAll();
  qorBenchPerItem(state, "per line");
}
BENCHMARK(BM_HostSheetOpenedOverLines)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// OK: the loading, then the chosen layer applied to every line.
void BM_HostSheetAppliesALayerToLines(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorPanels40")) {
    state.SkipWithError("the panel module didn't load");
    return;
  }
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  const KyDbObjectIdArray ids = addLines(*document->database(), state.range(0));
  std::size_t pass = 0;
  for (auto _ : state)
    if (!runSheet(ids, kLayers[++pass % 2], IDOK)) {
      state.SkipWithError("the sheet did not apply");
      break;
    }
  // A sheet that applied nothing would time only the loading.
  if (layerOf(ids.back()) != kLayers[pass % 2])
    state.SkipWithError("the lines did not take the sheet's layer");
  KyWinDriver::instance().reset();
  kyDocManagerPtr()->closeAll();
  qorBenchPerItem(state, "per line");
}
BENCHMARK(BM_HostSheetAppliesALayerToLines)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
