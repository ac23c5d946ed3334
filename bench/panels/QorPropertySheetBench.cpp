// bench/panels/QorPropertySheetBench.cpp - the object sheet of five pages
// (General, Layer, Colour, Linetype, Notes) over 1k to 100k selected mass
// elements: opening loads every page from every element, OK applies the
// shown pages to every element, each element opened once per pass inside the
// sheet's one transaction, so the time per element stays flat (10k open in
// under 1 s and apply in under 2 s).
#include <benchmark/benchmark.h>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyWinDriver.h"
#include "QorPanelsApp.h"
#include "QorUiPpColor.h"
#include "QorUiPpGeneral.h"
#include "QorUiPpLayer.h"
#include "QorUiPpLtype.h"
#include "QorUiPpNotes.h"
#include "QorUiPs.h"

#include "../QorBenchCounters.h"
#include "../QorBenchModules.h"
#include "../QorMassElemBenchDrawing.h"

namespace {

constexpr int kCaption = 23348; // "Properties"

class QorBenchSheet : public QorUiPsObject {
public:
  explicit QorBenchSheet(const KyDbObjectIdArray& ids)
      : QorUiPsObject(qorPanelsApp(), kCaption, nullptr, "KYMOPROPS", ids, 3)
  {
    addObjectPage(new QorUiPpGeneralEnt);
    addObjectPage(new QorUiPpLayer(1));
    addObjectPage(mColor = new QorUiPpColor(1));
    addObjectPage(new QorUiPpLtype(1));
    addObjectPage(new QorUiPpNotesText);
    addCustomPages();
  }
  QorUiPpColor* mColor;
};

/// Opens the sheet and closes it with `button`, the colour page shown with a colour chosen.
bool runSheet(const KyDbObjectIdArray& ids, int color, int button)
{
  QorBenchSheet sheet(ids);
  KyWinScript()
      .window("Properties")
      .select(AFX_IDC_TAB_CONTROL, "Color")
      .set(QorUiPpColor::kColorBox, std::to_string(color))
      .key("Tab")
      .click(button);
  return sheet.DoModal() == button;
}

// Cancel: only the loading of every page from every element (and the roll-back of nothing).
void BM_SheetOpenedOverMassElements(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorPanels40")) {
    state.SkipWithError("the panel module didn't load");
    return;
  }
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  const KyDbObjectIdArray ids = qorAddBenchBoxes(*document->database(), state.range(0));
  for (auto _ : state)
    if (!runSheet(ids, 3, IDCANCEL)) {
      state.SkipWithError("the sheet did not open");
      break;
    }
  KyWinDriver::instance().reset();
  kyDocManagerPtr()->closeAll();
  qorBenchPerItem(state, "per element");
}
BENCHMARK(BM_SheetOpenedOverMassElements)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// OK: the loading, then the shown pages applied to every element.
void BM_SheetAppliedToMassElements(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorPanels40")) {
    state.SkipWithError("the panel module didn't load");
    return;
  }
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  const KyDbObjectIdArray ids = qorAddBenchBoxes(*document->database(), state.range(0));
  int color = 1;
  for (auto _ : state) {
    color = color % 200 + 1;
    if (!runSheet(ids, color, IDOK)) {
      state.SkipWithError("the sheet did not apply");
      break;
    }
  }
  // A sheet that applied nothing would time only the loading.
  if (KyDbOpenGuard<KyDbEntity> last(ids.back(), KyDbOpenMode::eForRead);
      !last || last->colorIndex() != color)
    state.SkipWithError("the elements did not take the sheet's colour");
  KyWinDriver::instance().reset();
  kyDocManagerPtr()->closeAll();
  qorBenchPerItem(state, "per element");
}
BENCHMARK(BM_SheetAppliedToMassElements)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
