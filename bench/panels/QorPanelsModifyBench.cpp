// bench/panels/QorPanelsModifyBench.cpp - a modify dialog applied to 1k to
// 100k selected mass elements through its prompt: each element is opened
// once to load the dialog and once to take its values, inside the prompt's
// one transaction, so the time per element stays flat (10k in under 1 s).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyWinDialog.h"
#include "QorDbMassElem.h"
#include "QorPanelsApp.h"
#include "QorUiDlgObjDialogs.h"
#include "QorUiPromptModify.h"

#include "../QorBenchModules.h"
#include "../QorMassElemBenchDrawing.h"

namespace {

bool loadModules()
{
  return qorBenchLoadModule("QorPanels40");
}

/// The demo's dialog of mass elements: each load reads a width, each apply writes one.
class QorBenchModifyDialog : public QorUiDlgObjModify {
public:
  QorBenchModifyDialog(const KyDbObjectIdArray& ids, double width)
      : QorUiDlgObjModify(qorPanelsApp(), 123, ids), mWidth(width)
  {
  }
  HINSTANCE AppResourceInstance() const override { return kyWinResourceModule("QorPanelsDemo"); }
  void defaultSectionName(std::string& out) const override { out = "BenchModify"; }
  void loadFromObject(KyDbObject* object) override
  {
    if (const QorDbMassElem* element = QorDbMassElem::cast(object))
      element->getWidth(mLoaded);
  }
  void applyToObject(KyDbObject* object) override
  {
    if (QorDbMassElem* element = QorDbMassElem::cast(object))
      element->setWidth(mWidth);
  }

private:
  double mWidth;
  double mLoaded = 0;
};

/// A prompt whose user pressed OK at once.
class QorBenchModifyPrompt : public QorUiPromptModify {
public:
  explicit QorBenchModifyPrompt(QorBenchModifyDialog* dialog)
      : QorUiPromptModify(false), mDialog(dialog)
  {
  }
  ~QorBenchModifyPrompt() override { mDialog->DestroyWindow(); }
  int prompt() override { return 3; }
  QorUiDlgObjModify* dialog() override { return mDialog; }
  void onDialogAction() override {}

private:
  QorBenchModifyDialog* mDialog;
};

void BM_ModifyDialogAppliedToMassElements(benchmark::State& state)
{
  if (!loadModules()) {
    state.SkipWithError("the panel module didn't load");
    return;
  }
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  const KyDbObjectIdArray ids = qorAddBenchBoxes(*document->database(), state.range(0));
  double width = 2500;
  for (auto _ : state) {
    QorBenchModifyPrompt prompt(new QorBenchModifyDialog(ids, width));
    if (prompt.run() != 3) {
      state.SkipWithError("the modify prompt did not apply");
      break;
    }
    width += 1;
  }
  // A dialog that applied nothing (its lock refused) would time only the loading.
  double applied = 0;
  if (KyDbOpenGuard<QorDbMassElem> last(ids.back(), KyDbOpenMode::eForRead); last)
    last->getWidth(applied);
  if (applied != width - 1)
    state.SkipWithError("the elements did not take the dialog's width");
  kyDocManagerPtr()->closeAll();
  state.SetComplexityN(state.range(0));
  state.counters["per element"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_ModifyDialogAppliedToMassElements)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
