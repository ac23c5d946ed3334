// bench/edifex/QorCurtainWallStyleEditBench.cpp - one change of a
// curtain-wall style's bay (its repeat divisions' cell size, as the style
// sheet's components page writes it) in a drawing of 1k to 100k curtain
// walls of that style and as many of another. The walls of the style are
// told through the relation graph and laid out again at once: the time
// follows them only (aim: linear, 1k under 1 s); the counter
// "othersLaidOut" stays 0 and "laidOut" is the count of the style's walls.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>

#include "QorCurtainWallStyles.h"
#include "QorDbCurtainWallLayout.h"
#include "QorEdifexStyles.h"
#include "QorGaComponentSet.h"
#include "QorGeNestedGridDivision.h"
#include "QorOpenFillerStyleEditBench.h"

namespace {

KyDbObjectId addStyle(KyDbDatabase* database, const char* name)
{
  QorDictCurtainWallLayoutStyle styles(database);
  KyDbObjectId id;
  if (styles.isValid())
    styles.setAt(name, styles.createRecord(), &id);
  return id;
}

/// Curtain walls of the style, 3000 long and 1000 high, laid out.
std::set<KyDbObjectId> addWalls(KyDbDatabase* database, KyDbObjectId style, std::int64_t count)
{
  std::set<KyDbObjectId> walls;
  for (std::int64_t i = 0; i < count; ++i) {
    auto wall = std::make_unique<QorDbCurtainWallLayout>();
    wall->setDatabaseDefaults(database);
    wall->setStyleId(style);
    const double y = 2000.0 * static_cast<double>(i);
    wall->setBaseline(KyGePoint3d(0, y, 0), KyGePoint3d(3000, y, 0), KyGeVector3d::kZAxis);
    wall->setBaseHeight(1000.0);
    KyDbObjectId id;
    qorAppendToCurrentSpace(std::move(wall), id);
    if (KyDbOpenGuard<QorDbGridAssembly> added(id, KyDbOpenMode::eForWrite); added)
      added->updateLayout();
    walls.insert(id);
  }
  return walls;
}

/// Every repeat division of the style made `size` wide, as one change.
void setBay(KyDbObjectId styleId, double size)
{
  KyDbOpenGuard<QorDbCurtainWallLayoutStyle> style(styleId, KyDbOpenMode::eForWrite);
  auto set = std::make_unique<QorGaComponentSet>();
  if (!style || set->copyFrom(style->componentSet()) != Kymo::eOk)
    return;
  for (int i = 0; i < set->divisionCount(); ++i)
    if (auto* repeat = dynamic_cast<QorGeNestedGridDivisionRepeat*>(set->divisionAt(i)))
      repeat->setFixedCellSize(size);
  style->setComponentSet(std::move(set));
}

void BM_ChangeCurtainWallStyleBay(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  KyDbDatabase* database = document->database();
  const KyDbObjectId edited = addStyle(database, "Edited"), other = addStyle(database, "Other");
  const std::set<KyDbObjectId> ours = addWalls(database, edited, state.range(0));
  const std::set<KyDbObjectId> theirs = addWalls(database, other, state.range(0));
  QorRedrawnElements<QorDbCurtainWallLayout> laidOut;
  database->addReactor(&laidOut);
  double bay = 1500.0;
  for (auto _ : state) {
    bay = bay == 1500.0 ? 1200.0 : 1500.0;
    setBay(edited, bay);
  }
  database->removeReactor(&laidOut);
  qorBenchCountReached(state, laidOut.ids, ours, theirs, "laidOut");
}
BENCHMARK(BM_ChangeCurtainWallStyleBay)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
