// bench/panels/QorAnchorPagesBench.cpp - the curve-anchor worksheet over 1k
// to 100k mass elements anchored to one line: opening loads every anchor,
// OK with a typed Y offset writes it into every anchor and places every
// element again, each anchor opened once per pass inside the worksheet's one
// transaction, so the time per element stays flat (10k open in under 500 ms
// and apply in under 1 s).
#include <benchmark/benchmark.h>

#include <string>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyWinDriver.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorUiWshtAnchorCurve.h"

#include "../QorBenchCounters.h"
#include "../QorBenchModules.h"
#include "../QorMassElemBenchDrawing.h"

namespace {

/// The boxes, each anchored to one line along its length.
KyDbObjectIdArray addAnchoredBoxes(KyDbDatabase& db, std::int64_t count)
{
  const KyDbObjectIdArray ids = qorAddBenchBoxes(db, count);
  KyDbObjectId line;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    space->appendKyDbEntity(
        line, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(5000.0 * count, 0, 0)));
  }
  for (std::size_t i = 0; i < ids.size(); ++i) {
    auto anchor = std::make_unique<QorDbAnchorEntToCurve>();
    anchor->setCurve(line);
    anchor->xAnchor().setOffset(5000.0 * static_cast<double>(i));
    KyDbOpenGuard<QorDbGeo> box(ids[i], KyDbOpenMode::eForWrite);
    box->setAnchor(std::move(anchor));
    box->updateEcs(true);
  }
  return ids;
}

/// Runs the worksheet over the boxes; with an offset typed it ends with OK.
bool runSheet(const KyDbObjectIdArray& ids, const std::string& offset)
{
  QorUiWshtCurveAnchor sheet(nullptr, ids);
  KyWinScript script;
  script.dialog(QorUiWshtCurveAnchor::kTemplate);
  if (offset.empty())
    script.click(IDCANCEL);
  else
    script.set(QorUiWshtCurveAnchor::kOffset[1], offset).click(IDOK);
  return sheet.DoModal() == (offset.empty() ? IDCANCEL : IDOK);
}

template <bool Apply> void BM_CurveWorksheetOverAnchoredBoxes(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorPanels40")) {
    state.SkipWithError("the panel module didn't load");
    return;
  }
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  const KyDbObjectIdArray ids = addAnchoredBoxes(*document->database(), state.range(0));
  int offset = 0;
  for (auto _ : state)
    if (!runSheet(ids, Apply ? std::to_string(++offset * 10) : std::string())) {
      state.SkipWithError("the worksheet did not run");
      break;
    }
  // A worksheet that applied nothing would time only the loading.
  if (Apply) {
    KyDbOpenGuard<QorDbGeo> last(ids.back(), KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorEntToCurve> anchor(last ? last->anchorId() : KyDbObjectId(),
                                                KyDbOpenMode::eForRead);
    if (!anchor || anchor->yAnchor().offset() != offset * 10)
      state.SkipWithError("the anchors did not take the offset");
  }
  KyWinDriver::instance().reset();
  kyDocManagerPtr()->closeAll();
  qorBenchPerItem(state, "per element");
}

// Cancel: every anchor loaded, nothing written.
void BM_CurveWorksheetOpened(benchmark::State& state)
{
  BM_CurveWorksheetOverAnchoredBoxes<false>(state);
}
BENCHMARK(BM_CurveWorksheetOpened)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// OK after a typed Y offset: the loading, then every anchor written and every box placed.
void BM_CurveWorksheetAppliedAnOffset(benchmark::State& state)
{
  BM_CurveWorksheetOverAnchoredBoxes<true>(state);
}
BENCHMARK(BM_CurveWorksheetAppliedAnOffset)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
