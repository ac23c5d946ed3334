// bench/edifex/QorRailingModifyBench.cpp - 1k to 100k railings of 6 posts
// loaded into the railing modify dialog, their handrail switched and the
// dialog applied to every one, each railing laid out anew (linear; aim:
// under 2 s at 10k).
#include <benchmark/benchmark.h>

#include <memory>

#include "KyApDocManager.h"
#include "QorDbRailing.h"
#include "QorSpaces.h"
#include "QorUiDlgRailingModify.h"

#include "../QorBenchModules.h"

namespace {

/// A new drawing while this lives, with the plug-in loaded, and the railings.
class RailingsDrawing {
public:
  RailingsDrawing(benchmark::State& state, int count)
  {
    if (!qorBenchLoadModule("QorEdifex40")) {
      state.SkipWithError("the building-element plug-in didn't load");
      return;
    }
    kyDocManagerPtr()->newDocument();
    mIds.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
      // 5000 long with a post every 1000: 6 posts.
      auto railing = std::make_unique<QorDbRailing>();
      const double y = 500.0 * i;
      KyDbObjectId id;
      if (railing->setPathPoints({{0.0, y}, {5000.0, y}}) != Kymo::eOk ||
          railing->setPostSpacing(1000.0) != Kymo::eOk ||
          railing->setComponentFlags(QorDbRailing::kHandrailBit | QorDbRailing::kGuardrailBit |
                                     QorDbRailing::kMainPostBit) != Kymo::eOk ||
          qorAppendToCurrentSpace(std::move(railing), id) != Kymo::eOk) {
        state.SkipWithError("a railing wasn't made");
        return;
      }
      mIds.push_back(id);
    }
  }
  ~RailingsDrawing()
  {
    if (!mIds.empty())
      kyDocManagerPtr()->closeAll();
  }
  RailingsDrawing(const RailingsDrawing&) = delete;
  RailingsDrawing& operator=(const RailingsDrawing&) = delete;
  const KyDbObjectIdArray& ids() const { return mIds; }

private:
  KyDbObjectIdArray mIds;
};

void BM_RailingModifyLoadAndApply(benchmark::State& state)
{
  RailingsDrawing drawing(state, int(state.range(0)));
  if (drawing.ids().size() != std::size_t(state.range(0)))
    return;
  bool handrail = false;
  for (auto _ : state) {
    QorUiDlgRailingModify dialog(drawing.ids());
    dialog.loadFromObjects();
    dialog.setComponentState(QorUiDlgRailingModify::kHandrail, handrail ? 1 : 0);
    dialog.applyToObjects();
    handrail = !handrail;
  }
  // The last run switched the handrails to the opposite of `handrail`.
  KyDbOpenGuard<QorDbRailing> last(drawing.ids().back(), KyDbOpenMode::eForRead);
  if (!last || last->hasComponent(QorDbRailing::kHandrailBit) == handrail)
    state.SkipWithError("the dialog was not applied");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RailingModifyLoadAndApply)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
