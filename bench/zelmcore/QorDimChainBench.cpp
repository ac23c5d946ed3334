// QorDimChainBench.cpp - dimension chains over walls with two openings each:
// 1k to 100k walls, one group per ten of them; one wall moved and the group
// attached to it measured anew (under 5 ms at every size, as the move reaches
// that group alone), and one group over 10k walls measured anew by their
// outer boundaries, 40k points before those at one place merge (under 100 ms),
// and by its openings' edges with up to 800 of them taken out.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyGeMatrix3d.h"
#include "QorBenchModules.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorDbOpenings.h"
#include "QorDbWall.h"
#include "QorDimChains.h"
#include "QorSpaces.h"
#include "QorZelmServices.h"

namespace {

constexpr int kWallsPerGroup = 10;

/// Walls 6000 long in rows of 100, each with two openings of 900.
struct ChainBenchDrawing {
  KyDbDatabase db;
  std::vector<KyDbObjectId> walls;
  std::vector<KyDbObjectId> openings;
  std::vector<KyDbObjectId> groups;
};

KyDbObjectId chainBenchWall(KyDbDatabase& db, int index)
{
  const double x = 7000.0 * (index % 100), y = 5000.0 * (index / 100);
  auto wall = std::make_unique<QorDbWall>();
  wall->setLine({x, y, 0}, {x + 6000.0, y, 0}, {0, 0, 1});
  wall->setWidth(200);
  KyDbObjectId id;
  qorAppendToModelSpace(std::move(wall), id, &db);
  return id;
}

KyDbObjectId chainBenchOpening(KyDbDatabase& db, KyDbObjectId wall, double along)
{
  auto opening = std::make_unique<QorDbOpening>();
  opening->setWidth(900);
  KyDbObjectId id;
  qorAppendToModelSpace(std::move(opening), id, &db);
  auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
  anchor->setCurve(wall);
  anchor->xAnchor().setOffset(along);
  KyDbOpenGuard<QorDbGeo>(id, KyDbOpenMode::eForWrite)->setAnchor(std::move(anchor));
  return id;
}

/// The Standard style with chains on the walls overall and on their ends and openings.
KyDbObjectId chainBenchStyle(KyDbDatabase& db)
{
  auto props = std::make_unique<QorDbDispPropsDimGroup>();
  props->setChainCount(2);
  props->addContentsKey(0, "QOR_WALL_OUTER_BOUNDARIES_COMPLETE");
  props->addContentsKey(1, "QOR_WALL_LENGTH_BOUNDARIES");
  props->addContentsKey(1, "QOR_STANDALONEOPENINGBASE_EDGES");
  KyDbObjectId propsId;
  KyDbOpenGuard<KyDbDictionary>(db.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite)
      ->setAt("QOR_BENCH_CHAIN_PROPS", std::move(props), propsId);
  const KyDbObjectId style = qorDefaultDimensionStyle(&db);
  KyDbOpenGuard<QorDbDimensionStyle> opened(style, KyDbOpenMode::eForWrite);
  opened->setChainCount(2);
  opened->setDispPropsId(propsId);
  return style;
}

KyDbObjectId chainBenchGroup(KyDbDatabase& db, KyDbObjectId style,
                             const std::vector<KyDbObjectId>& objects, double y)
{
  auto group = std::make_unique<QorDbDimensionGroup>();
  group->setStyle(style);
  group->setLocation({0, y - 1000.0, 0});
  KyDbObjectId id;
  qorAppendToModelSpace(std::move(group), id, &db);
  KyDbOpenGuard<QorDbDimensionGroup> placed(id, KyDbOpenMode::eForWrite);
  placed->complete();
  for (KyDbObjectId object : objects)
    placed->attach(object);
  return id;
}

/// The drawing of `walls` walls, made once per size.
ChainBenchDrawing& chainBenchDrawing(int walls)
{
  static std::map<int, std::unique_ptr<ChainBenchDrawing>> drawings;
  auto& made = drawings[walls];
  if (made)
    return *made;
  made = std::make_unique<ChainBenchDrawing>();
  ChainBenchDrawing& d = *made;
  const KyDbObjectId style = chainBenchStyle(d.db);
  std::vector<KyDbObjectId> attached;
  for (int i = 0; i < walls; ++i) {
    d.walls.push_back(chainBenchWall(d.db, i));
    attached.push_back(d.walls.back());
    for (double along : {1000.0, 3500.0}) {
      d.openings.push_back(chainBenchOpening(d.db, d.walls.back(), along));
      attached.push_back(d.openings.back());
    }
    if ((i + 1) % kWallsPerGroup == 0) {
      d.groups.push_back(chainBenchGroup(d.db, style, attached, 5000.0 * (i / 100)));
      attached.clear();
    }
  }
  return d;
}

bool chainBenchReady(benchmark::State& state)
{
  if (qorBenchLoadModule("QorZelmCore40") && qorZelmServices())
    return true;
  state.SkipWithError("the regional library does not load");
  return false;
}

void BM_MoveOneWallAndMeasureItsGroupAnew(benchmark::State& state)
{
  if (!chainBenchReady(state))
    return;
  ChainBenchDrawing& d = chainBenchDrawing(int(state.range(0)));
  hostApplicationServices()->setWorkingDatabase(&d.db);
  const std::size_t moved = d.walls.size() / 2;
  double shift = 10.0;
  std::size_t points = 0;
  for (auto _ : state) {
    KyDbOpenGuard<QorDbWall>(d.walls[moved], KyDbOpenMode::eForWrite)
        ->transformBy(KyGeMatrix3d::translation({0, shift, 0}));
    shift = -shift;
    KyDbOpenGuard<QorDbDimensionGroup> group(d.groups[moved / kWallsPerGroup],
                                             KyDbOpenMode::eForRead);
    const QorDimGroupUpdater updater(*group);
    points = updater.info().points(1).size();
    benchmark::DoNotOptimize(points);
  }
  state.counters["points"] = double(points);
}
BENCHMARK(BM_MoveOneWallAndMeasureItsGroupAnew)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

/// Measures the group's first chain anew by `props` each iteration.
void chainBenchMeasure(benchmark::State& state, KyDbObjectId id, const QorDimGroupDispData& props)
{
  std::size_t points = 0;
  for (auto _ : state) {
    KyDbOpenGuard<QorDbDimensionGroup> group(id, KyDbOpenMode::eForRead);
    const QorDimGroupUpdater updater(*group, props);
    points = updater.info().points(0).size();
    benchmark::DoNotOptimize(points);
  }
  state.counters["points"] = double(points);
}

void BM_OneGroupOverTenThousandWallsMeasuredAnew(benchmark::State& state)
{
  if (!chainBenchReady(state))
    return;
  ChainBenchDrawing& d = chainBenchDrawing(10000);
  hostApplicationServices()->setWorkingDatabase(&d.db);
  static const KyDbObjectId whole =
      chainBenchGroup(d.db, qorDefaultDimensionStyle(&d.db), d.walls, 0.0);
  QorDimGroupDispData outline;
  outline.chains.resize(1);
  outline.chains[0].keys = {"QOR_WALL_OUTER_BOUNDARIES_COMPLETE"};
  chainBenchMeasure(state, whole, outline);
}
BENCHMARK(BM_OneGroupOverTenThousandWallsMeasuredAnew)->Unit(benchmark::kMillisecond);

/// The same group with the openings' edges of its first `removed` walls
/// taken out: each point looks among the removed ones near its parameter.
void BM_OneGroupWithRemovedPointsMeasuredAnew(benchmark::State& state)
{
  if (!chainBenchReady(state))
    return;
  ChainBenchDrawing& d = chainBenchDrawing(10000);
  hostApplicationServices()->setWorkingDatabase(&d.db);
  const std::size_t removed = std::size_t(state.range(0));
  std::vector<KyDbObjectId> objects = d.walls;
  objects.insert(objects.end(), d.openings.begin(), d.openings.end());
  const KyDbObjectId id = chainBenchGroup(d.db, qorDefaultDimensionStyle(&d.db), objects, 0.0);
  QorDimGroupDispData edges;
  edges.chains.resize(1);
  edges.chains[0].keys = {"QOR_STANDALONEOPENINGBASE_EDGES"};
  {
    KyDbOpenGuard<QorDbDimensionGroup> group(id, KyDbOpenMode::eForWrite);
    for (std::size_t i = 0; i < removed && i < d.openings.size(); ++i)
      for (const KyGePoint3d& point : qorDimPointsOfObject(d.openings[i], edges.chains[0].keys[0]))
        group->addPointRecord({point, QorDimPointRecord::kRemoved});
  }
  chainBenchMeasure(state, id, edges);
  state.counters["removed"] = double(2 * removed);
  KyDbOpenGuard<QorDbDimensionGroup>(id, KyDbOpenMode::eForWrite)->erase();
}
BENCHMARK(BM_OneGroupWithRemovedPointsMeasuredAnew)
    ->Arg(0)
    ->Arg(100)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
