// bench/panels/QorAnchorPageSheetBench.cpp - the object sheet with the
// curve-anchor page over 1k to 100k boxes anchored to one line: opening
// loads every anchor, OK writes a typed offset into every anchor and places
// every box again, each anchor opened once per pass inside the sheet's one
// transaction, so the time per box stays flat.
#include <benchmark/benchmark.h>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyWinDriver.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorPanelsApp.h"
#include "QorSpaces.h"
#include "QorUiPpAnchorToCurve.h"
#include "QorUiPs.h"

#include "../QorBenchCounters.h"
#include "../QorBenchModules.h"
#include "../QorMassElemBenchDrawing.h"

namespace {

constexpr int kCaption = 23348; // "Properties"

/// The boxes anchored along one line, 10 apart.
bool anchorToOneLine(const KyDbObjectIdArray& ids)
{
  KyDbObjectId line;
  if (qorAppendToCurrentSpace(
          std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1e7, 0, 0)), line) !=
      Kymo::eOk)
    return false;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    auto anchor = std::make_unique<QorDbAnchorEntToCurve>();
    anchor->setCurve(line);
    anchor->xAnchor().setOffset(10.0 * static_cast<double>(i));
    KyDbOpenGuard<QorDbGeo> geo(ids[i], KyDbOpenMode::eForWrite);
    if (!geo || geo->setAnchor(std::move(anchor)) != Kymo::eOk)
      return false;
    geo->updateEcs(true);
  }
  return true;
}

/// Opens the sheet and closes it with `button`, an offset across the line typed.
bool runSheet(const KyDbObjectIdArray& ids, int offset, int button)
{
  QorUiPsObject sheet(qorPanelsApp(), kCaption, nullptr, "ANCHORPROPS", ids, 3);
  sheet.addObjectPage(new QorUiPpAnchorToCurve);
  sheet.addCustomPages();
  KyWinScript()
      .window("Properties")
      .set(QorUiPpAnchorToCurve::kYOffset, std::to_string(offset))
      .click(button);
  return sheet.DoModal() == button;
}

/// The drawing of the benchmark: empty ids when the module or the anchors fail.
KyDbObjectIdArray anchoredBoxes(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorPanels40")) {
    state.SkipWithError("the panel module didn't load");
    return {};
  }
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  KyDbObjectIdArray ids = qorAddBenchBoxes(*document->database(), state.range(0));
  if (!anchorToOneLine(ids)) {
    state.SkipWithError("the boxes weren't anchored");
    return {};
  }
  return ids;
}

double offsetAcross(const KyDbObjectId& id)
{
  KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbAnchorEntToCurve> anchor(geo->anchorId(), KyDbOpenMode::eForRead);
  return anchor ? anchor->yAnchor().offset() : -1;
}

// Cancel: only the loading of every anchor.
void BM_CurveAnchorPageOpened(benchmark::State& state)
{
  const KyDbObjectIdArray ids = anchoredBoxes(state);
  for (auto _ : state)
    if (ids.empty() || !runSheet(ids, 1, IDCANCEL)) {
      state.SkipWithError("the sheet did not open");
      break;
    }
  KyWinDriver::instance().reset();
  kyDocManagerPtr()->closeAll();
  qorBenchPerItem(state, "per box");
}
BENCHMARK(BM_CurveAnchorPageOpened)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// OK: the loading, then the offset written into every anchor and every box placed again.
void BM_CurveAnchorPageApplied(benchmark::State& state)
{
  const KyDbObjectIdArray ids = anchoredBoxes(state);
  int offset = 0;
  for (auto _ : state) {
    offset = offset % 200 + 1;
    if (ids.empty() || !runSheet(ids, offset, IDOK)) {
      state.SkipWithError("the sheet did not apply");
      break;
    }
  }
  // A sheet that wrote nothing would time only the loading.
  if (!ids.empty() && offsetAcross(ids.back()) != offset)
    state.SkipWithError("the anchors did not take the typed offset");
  KyWinDriver::instance().reset();
  kyDocManagerPtr()->closeAll();
  qorBenchPerItem(state, "per box");
}
BENCHMARK(BM_CurveAnchorPageApplied)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
