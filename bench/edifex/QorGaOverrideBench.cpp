// QorGaOverrideBench.cpp - 1k to 100k cell overrides written to a curtain
// wall of as many panels, in picks of 100 as the override command writes
// them: each pick replaces what overrides its cells in one hashed pass over
// the overrides written so far, so a pick grows linearly and the whole with
// the square (aim: 100k under 5 s); and a layout grid of 1,000 free by 100
// repeated bays made into a style, linear in the bays (aim: under 1 s).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "../QorBenchModules.h"
#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorEdifexStyles.h"
#include "QorGaBenchWall.h"
#include "QorGaLayoutGridConversion.h"
#include "QorGaOverrideCommands.h"
#include "QorGeGridUV.h"

namespace {

constexpr int kPick = 100;

void BM_CellOverridesInPicks(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  const KyDbObjectId id = qorBenchAddWall(document->database(), state.range(0));
  const std::vector<int> panels = qorBenchPanels(id);
  if (static_cast<std::int64_t>(panels.size()) < state.range(0)) {
    state.SkipWithError(("too few panels: " + std::to_string(panels.size())).c_str());
    return;
  }
  const QorGaCellChoice choice{1, false, 0x0C};
  for (auto _ : state) {
    state.PauseTiming();
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForWrite);
    state.ResumeTiming();
    for (std::int64_t first = 0; first < state.range(0); first += kPick) {
      const std::vector<int> pick(panels.begin() + first, panels.begin() + first + kPick);
      qorGaWriteCellOverrides(*wall, pick, choice);
    }
    state.PauseTiming();
    if (wall->assemblyImp()->cellOverrideCount() != state.range(0))
      state.SkipWithError("the overrides were not all written");
    // Taken out again for the next round, and the layout left as it was.
    while (wall->assemblyImp()->cellOverrideCount() > 0)
      wall->assemblyImp()->removeCellOverrideAt(wall->assemblyImp()->cellOverrideCount() - 1);
    wall->setNeedsUpdate(false);
    wall.close();
    state.ResumeTiming();
  }
  kyDocManagerPtr()->closeDocument(document);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CellOverridesInPicks)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_ConvertLayoutGrid(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  QorDictCurtainWallLayoutStyle styles(document->database());
  if (!styles.isValid())
    return;
  QorGeGridUVRect grid;
  const double bays[] = {1000.0, 100.0};
  for (int axis : {0, 1}) {
    grid.setLength(axis, bays[axis] * 1000.0);
    grid.setBaySize(axis, 1000.0);
    grid.setLayoutType(axis, 1);
  }
  grid.update();
  // Free lines: each inner one of U becomes a manual edge.
  grid.setLayoutType(0, 0);
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    KyDbObjectId styleId;
    styles.setAt(("Converted " + std::to_string(++round)).c_str(), styles.createRecord(), &styleId);
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(styleId, KyDbOpenMode::eForWrite);
    state.ResumeTiming();
    if (!style || qorGaStyleFromLayoutGrid(grid, false, *style) != Kymo::eOk)
      state.SkipWithError("no style");
  }
  kyDocManagerPtr()->closeDocument(document);
}
BENCHMARK(BM_ConvertLayoutGrid)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
