// QorGaOverridesPageBench.cpp - the overrides list of a curtain wall with
// 1k to 100k cell overrides, one a panel: its rows filled, each place named
// through the wall's cells (aim: linear, under 1 s at 100k); and one
// selected row removed with its entry, the other rows left as they are.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "../QorBenchModules.h"
#include "KyApDocManager.h"
#include "KyWinCommCtrl.h"
#include "QorGaBenchWall.h"
#include "QorGaComponentSet.h"
#include "QorGaOverridesList.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNgOverrides.h"
#include "QorUiGaCompImages.h"
#include "QorUiGaUnnamedComponents.h"

namespace {

/// A wall of `count` panels, each given the style's first infill by an override.
KyDbObjectId wallWithOverrides(KyDbDatabase* database, std::int64_t count)
{
  const KyDbObjectId id = qorBenchAddWall(database, count);
  const std::vector<int> panels = qorBenchPanels(id);
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForWrite);
  if (!wall || static_cast<std::int64_t>(panels.size()) < count)
    return {};
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(wall->styleId(), KyDbOpenMode::eForRead);
  const std::uint16_t infill = style->componentSet()->infillAt(0)->id();
  QorImpGridAssembly& imp = *wall->assemblyImp();
  for (std::int64_t i = 0; i < count; ++i) {
    auto record = std::make_unique<QorGeNgCellOverride>();
    record->setCellPath(imp.cellAt(panels[static_cast<std::size_t>(i)])->indexPath());
    record->setInfillId(infill);
    imp.addCellOverride(std::move(record));
  }
  // Filed as laid out: the overrides change no panel's infill.
  wall->setNeedsUpdate(false);
  return id;
}

/// The list over the wall of `count` overrides in a window of its own;
/// `step` runs with the wall open for write.
template <class Step> void withList(benchmark::State& state, Step step)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  const KyDbObjectId id = wallWithOverrides(document->database(), state.range(0));
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForWrite);
    QorUiGaCompImages images;
    QorUiGaUnnamedComponents unnamed;
    QorGaOverridesList list(&images, &unnamed, document->database());
    CWnd host;
    if (wall &&
        host.CreateEx(0, "Static", "Overrides", WS_POPUP, RECT{0, 0, 600, 400}, nullptr, 0) &&
        CreateWindowEx(0, "SysListView32", "", WS_CHILD | LVS_REPORT, 0, 0, 600, 360,
                       host.GetSafeHwnd(), reinterpret_cast<HMENU>(QorGaOverridesList::kListId),
                       nullptr, nullptr) &&
        list.tree().SubclassDlgItem(QorGaOverridesList::kListId, &host)) {
      list.load(wall.get());
      list.setUp(host, CATS_MULTISELECT | CATS_KEEPEMPTYCATEGORIES);
      step(list);
    } else {
      state.SkipWithError("no wall of that many overrides, or no window");
    }
    if (host.GetSafeHwnd())
      host.DestroyWindow();
  }
  kyDocManagerPtr()->closeDocument(document);
  state.SetComplexityN(state.range(0));
}

void BM_OverridesListFill(benchmark::State& state)
{
  withList(state, [&](QorGaOverridesList& list) {
    for (auto _ : state) {
      list.fill();
      if (list.rows().getItemCount() != state.range(0))
        state.SkipWithError("not every override was listed");
    }
  });
}
BENCHMARK(BM_OverridesListFill)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_OverridesListRemoveOne(benchmark::State& state)
{
  withList(state, [&](QorGaOverridesList& list) {
    list.fill();
    for (auto _ : state) {
      state.PauseTiming();
      // A row in the middle, as the user picks one.
      list.rows().selectByIndex(list.rows().getItemCount() / 2, true);
      const int before = list.rows().getItemCount();
      state.ResumeTiming();
      list.removeSelected();
      if (list.rows().getItemCount() != before - 1)
        state.SkipWithError("the row didn't go alone");
    }
  });
}
BENCHMARK(BM_OverridesListRemoveOne)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(50)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
