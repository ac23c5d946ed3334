// QorDimGripBench.cpp - the grips of one dimension group over 1k to 100k
// points (two per wall, the walls in a row): the override grips built, two
// per chain and one per text and extension line (under 20 ms at 10k points,
// linear in them), the pick grips built (the chains still measured), and
// 1,000 drag samples of a chain grip (each under 5 us whatever the count,
// as a sample reads the kept offset and sets one chain's).
#include <map>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbHostApplicationServices.h"
#include "QorBenchModules.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorDbWall.h"
#include "QorGripFactoryDimension.h"
#include "QorSpaces.h"

namespace {

constexpr int kDragSamples = 1000;
constexpr double kGripSize = 10.0;

/// One group measuring the ends of walls 6000 long, 1000 apart, in one row.
struct GripBenchDrawing {
  KyDbDatabase db;
  KyDbObjectId group;
};

/// The Standard style with one chain on the walls' ends.
KyDbObjectId gripBenchStyle(KyDbDatabase& db)
{
  auto props = std::make_unique<QorDbDispPropsDimGroup>();
  props->setChainCount(1);
  props->addContentsKey(0, "QOR_WALL_LENGTH_BOUNDARIES");
  KyDbObjectId propsId;
  KyDbOpenGuard<KyDbDictionary>(db.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite)
      ->setAt("QOR_BENCH_GRIP_PROPS", std::move(props), propsId);
  const KyDbObjectId style = qorDefaultDimensionStyle(&db);
  KyDbOpenGuard<QorDbDimensionStyle> opened(style, KyDbOpenMode::eForWrite);
  opened->setChainCount(1);
  opened->setDispPropsId(propsId);
  return style;
}

GripBenchDrawing& gripBenchDrawing(int points)
{
  static std::map<int, std::unique_ptr<GripBenchDrawing>> drawings;
  auto& made = drawings[points];
  if (made)
    return *made;
  made = std::make_unique<GripBenchDrawing>();
  GripBenchDrawing& d = *made;
  hostApplicationServices()->setWorkingDatabase(&d.db);
  auto group = std::make_unique<QorDbDimensionGroup>();
  group->setStyle(gripBenchStyle(d.db));
  group->setLocation({0, -1000, 0});
  qorAppendToModelSpace(std::move(group), d.group, &d.db);
  KyDbOpenGuard<QorDbDimensionGroup> placed(d.group, KyDbOpenMode::eForWrite);
  placed->complete();
  std::vector<QorDimAttachedObject> walls;
  for (int i = 0; i < points / 2; ++i) {
    auto wall = std::make_unique<QorDbWall>();
    wall->setLine({7000.0 * i, 0, 0}, {7000.0 * i + 6000.0, 0, 0}, {0, 0, 1});
    wall->setWidth(200);
    KyDbObjectId id;
    qorAppendToModelSpace(std::move(wall), id, &d.db);
    walls.push_back({id, {}});
  }
  std::vector<Kymo::ErrorStatus> statuses;
  placed->attachAll(walls, statuses);
  return d;
}

bool gripBenchReady(benchmark::State& state, int points)
{
  if (!qorBenchLoadModule("QorZelm40")) {
    state.SkipWithError("the regional plug-in does not load");
    return false;
  }
  hostApplicationServices()->setWorkingDatabase(&gripBenchDrawing(points).db);
  return true;
}

/// The group in the override mode while this lives.
struct GripBenchOverrides {
  explicit GripBenchOverrides(KyDbObjectId group) : group(group)
  {
    QorEditStateManager::instance().attach(
        group, std::make_unique<QorEditStateGripDimensionEditOverride>());
  }
  ~GripBenchOverrides() { QorEditStateManager::instance().removeState(group); }
  GripBenchOverrides(const GripBenchOverrides&) = delete;
  GripBenchOverrides& operator=(const GripBenchOverrides&) = delete;
  KyDbObjectId group;
};

/// The grips of the group as the factory builds them for one request.
QorGripPointArray2 gripBenchGrips(QorGripFactoryDimension& factory, KyDbObjectId group)
{
  KyDbOpenGuard<KyDbEntity> opened(group, KyDbOpenMode::eForRead);
  QorGripPointArray2 grips;
  factory.createGrips(opened.get(), kGripSize, KyGeVector3d::kZAxis, grips);
  return grips;
}

void gripBenchRequests(benchmark::State& state, QorGripFactoryDimension& factory,
                       std::size_t expected)
{
  const KyDbObjectId group = gripBenchDrawing(int(state.range(0))).group;
  std::size_t made = 0;
  for (auto _ : state)
    made = gripBenchGrips(factory, group).size();
  if (made < expected)
    state.SkipWithError("the factory made fewer grips than the group has");
  state.counters["grips"] = double(made);
  state.SetComplexityN(state.range(0));
}

void BM_OverrideGripsOfAGroup(benchmark::State& state)
{
  if (!gripBenchReady(state, int(state.range(0))))
    return;
  const GripBenchOverrides overrides(gripBenchDrawing(int(state.range(0))).group);
  QorGripFactoryDimensionEditOverride factory;
  // Each point's extension line, each dimension's text, two chain ends.
  gripBenchRequests(state, factory, 2 * std::size_t(state.range(0)));
}
BENCHMARK(BM_OverrideGripsOfAGroup)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_PickGripsOfAGroup(benchmark::State& state)
{
  if (!gripBenchReady(state, int(state.range(0))))
    return;
  QorGripFactoryDimensionPick factory;
  gripBenchRequests(state, factory, 2);
}
BENCHMARK(BM_PickGripsOfAGroup)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

/// The drag of the first chain grip, each sample a step further, on the
/// group open for write as the grip framework holds it.
void BM_ChainGripDragSamples(benchmark::State& state)
{
  if (!gripBenchReady(state, int(state.range(0))))
    return;
  const KyDbObjectId group = gripBenchDrawing(int(state.range(0))).group;
  const GripBenchOverrides overrides(group);
  QorGripFactoryDimensionEditOverride factory;
  const QorGripPointArray2 grips = gripBenchGrips(factory, group);
  QorGrip* chain = nullptr;
  for (const auto& grip : grips)
    if (!chain && QorGripDimensionChain::cast(grip.get()))
      chain = grip.get();
  if (!chain) {
    state.SkipWithError("the group shows no chain grip");
    return;
  }
  KyDbOpenGuard<KyDbEntity> opened(group, KyDbOpenMode::eForWrite);
  Kymo::ErrorStatus es = Kymo::eOk;
  for (auto _ : state)
    for (int i = 1; i <= kDragSamples && es == Kymo::eOk; ++i)
      es = chain->applyGripMove(opened.get(), {0, -0.5 * i, 0});
  if (es != Kymo::eOk)
    state.SkipWithError("a drag sample was refused");
  state.counters["sample"] =
      benchmark::Counter(double(kDragSamples) * double(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ChainGripDragSamples)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
