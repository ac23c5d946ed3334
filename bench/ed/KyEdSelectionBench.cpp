// KyEdSelectionBench.cpp - window, crossing and pick selection and object snaps
// at a point as the drawing grows from 1k to 1M entities: through the spatial
// index each should cost about O(log n + k) with k, the entities found, held
// near 10. The index's plan queries run beside Boost.Geometry's bulk-loaded
// R*-tree on the same boxes. What a stretch asks of a crossing window grows
// with the entities the window meets, whatever the drawing holds.
#include <benchmark/benchmark.h>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyEdInput.h"
#include "KyEdOsnap.h"
#include "KyEdSelection.h"
#include "KyEdSpatialIndex.h"
#include "KyEdSysVar.h"
#include "KyUtWcMatch.h"

namespace {

/// A square grid of unit-long lines, one per cell of side 2.
std::unique_ptr<KyDbDatabase> gridDrawing(long count)
{
  auto db = std::make_unique<KyDbDatabase>();
  const long side = long(std::ceil(std::sqrt(double(count))));
  KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
  for (long i = 0; i < count; ++i) {
    const double x = 2.0 * double(i % side), y = 2.0 * double(i / side);
    KyDbObjectId id;
    space->appendKyDbEntity(
        id, std::make_unique<KyDbLine>(KyGePoint3d(x, y, 0), KyGePoint3d(x + 1, y + 0.5, 0)));
  }
  return db;
}

/// The middle of the grid and a box around it that holds about ten lines.
struct Probe {
  KyGePoint3d a, b, middle;
};

Probe probe(long count)
{
  // Lines start at even coordinates: an odd middle would pick between them.
  const double half = 2.0 * std::floor(std::ceil(std::sqrt(double(count))) / 2.0);
  const KyGePoint3d middle(half, half, 0);
  return {middle + KyGeVector3d(-3.2, -2.2, 0), middle + KyGeVector3d(3.2, 2.2, 0), middle};
}

template <class Select> void run(benchmark::State& state, Select select)
{
  const auto db = gridDrawing(state.range(0));
  hostApplicationServices()->setWorkingDatabase(db.get());
  const Probe p = probe(state.range(0));
  kyedSpatialIndex(*db).size(); // built before timing: the first query reads the drawing
  std::size_t found = 0;
  for (auto _ : state)
    found = select(*db, p);
  state.counters["found"] = double(found);
  state.SetComplexityN(state.range(0));
  hostApplicationServices()->setWorkingDatabase(nullptr);
}

void BM_WindowSelection(benchmark::State& state)
{
  run(state,
      [](KyDbDatabase& db, const Probe& p) { return kyedSelectWindow(db, p.a, p.b).size(); });
}

void BM_CrossingSelection(benchmark::State& state)
{
  run(state,
      [](KyDbDatabase& db, const Probe& p) { return kyedSelectCrossing(db, p.a, p.b).size(); });
}

void BM_PickSelection(benchmark::State& state)
{
  run(state, [](KyDbDatabase& db, const Probe& p) {
    return std::size_t(!kyedSelectPick(db, p.middle + KyGeVector3d(0.5, 0.25, 0)).isNull());
  });
}

/// Probes spread over the grid, each a box around about ten lines, visited in
/// turn so that a query does not always find the same nodes in the cache.
std::vector<KyEdBox> spreadProbes(long count)
{
  const long side = long(std::ceil(std::sqrt(double(count))));
  std::vector<KyEdBox> boxes;
  std::uint64_t state = 88172645463325252u;
  for (int i = 0; i < 256; ++i) {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    const double x = 2.0 * double(state % std::uint64_t(side));
    const double y = 2.0 * double((state >> 32) % std::uint64_t(side));
    boxes.push_back({{x - 3.2, y - 2.2}, {x + 3.2, y + 2.2}});
  }
  return boxes;
}

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using RPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using RBox = bg::model::box<RPoint>;
using REntry = std::pair<RBox, std::uint64_t>;
using RStarTree = bgi::rtree<REntry, bgi::rstar<16>>;

RBox rboxOf(const KyEdBox& box)
{
  return {{box.min.x, box.min.y}, {box.max.x, box.max.y}};
}

/// The yardstick: the entities' plan extents, the boxes the index holds,
/// bulk-loaded into Boost.Geometry's R*-tree.
RStarTree rstarTreeOf(KyDbDatabase& db)
{
  std::vector<REntry> entries;
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead);
    KyDbExtents extents;
    if (entity && entity->getGeomExtents(extents) == Kymo::eOk)
      entries.push_back({rboxOf({{extents.minPoint().x, extents.minPoint().y},
                                 {extents.maxPoint().x, extents.maxPoint().y}}),
                         it.objectId().handle().value()});
  }
  return RStarTree(entries.begin(), entries.end());
}

enum class Query { kWithin, kIntersecting };

/// The index's plan query, each call a new list as the index hands it.
void indexQuery(benchmark::State& state, Query query)
{
  const auto db = gridDrawing(state.range(0));
  KyEdSpatialIndex& index = kyedSpatialIndex(*db);
  index.size(); // built before timing
  const KyDbObjectId layout = db->modelSpaceId();
  const std::vector<KyEdBox> probes = spreadProbes(state.range(0));
  std::size_t found = 0, next = 0;
  for (auto _ : state) {
    const KyEdBox& box = probes[next++ % probes.size()];
    const auto ids =
        query == Query::kWithin ? index.within(layout, box) : index.intersecting(layout, box);
    found += ids.size();
  }
  state.counters["found"] = double(found) / double(std::max<std::size_t>(next, 1));
  state.SetComplexityN(state.range(0));
}

/// The same queries of the R*-tree, each into a new list.
void rstarQuery(benchmark::State& state, Query query)
{
  const auto db = gridDrawing(state.range(0));
  const RStarTree tree = rstarTreeOf(*db);
  const std::vector<KyEdBox> probes = spreadProbes(state.range(0));
  std::size_t found = 0, next = 0;
  for (auto _ : state) {
    const RBox box = rboxOf(probes[next++ % probes.size()]);
    std::vector<REntry> hits;
    if (query == Query::kWithin)
      tree.query(bgi::covered_by(box), std::back_inserter(hits));
    else
      tree.query(bgi::intersects(box), std::back_inserter(hits));
    found += hits.size();
  }
  state.counters["found"] = double(found) / double(std::max<std::size_t>(next, 1));
  state.SetComplexityN(state.range(0));
}

void BM_IndexWithin(benchmark::State& state)
{
  indexQuery(state, Query::kWithin);
}

void BM_RStarWithin(benchmark::State& state)
{
  rstarQuery(state, Query::kWithin);
}

void BM_IndexIntersecting(benchmark::State& state)
{
  indexQuery(state, Query::kIntersecting);
}

void BM_RStarIntersecting(benchmark::State& state)
{
  rstarQuery(state, Query::kIntersecting);
}

/// The one-time cost of the first query: reading every entity into the index.
void BM_IndexBuild(benchmark::State& state)
{
  const auto db = gridDrawing(state.range(0));
  for (auto _ : state) {
    KyEdSpatialIndex index(*db);
    benchmark::DoNotOptimize(index.size());
  }
  state.SetComplexityN(state.range(0));
}

/// "ALL" through a class and a layer-wildcard filter: one pass over the drawing.
void BM_FilteredAll(benchmark::State& state)
{
  const auto db = gridDrawing(state.range(0));
  hostApplicationServices()->setWorkingDatabase(db.get());
  resbuf* filter = kyutBuildList(RTDXF0, "LINE,CIRCLE", 8, "~A-*,0,WALL*", 0);
  std::int32_t found = 0;
  for (auto _ : state) {
    ads_name set;
    if (kyedSSGet("_X", nullptr, nullptr, filter, set) == kKyEdNormal) {
      kyedSSLength(set, &found);
      kyedSSFree(set);
    }
  }
  kyutRelRb(filter);
  state.counters["found"] = double(found);
  state.SetComplexityN(state.range(0));
  hostApplicationServices()->setWorkingDatabase(nullptr);
}

/// Thirty stars against a name of the longest length, matched or not.
void BM_WildcardManyStars(benchmark::State& state)
{
  std::string pattern;
  for (int i = 0; i < 30; ++i)
    pattern += "*a";
  pattern += state.range(0) ? "*a" : "*b";
  const std::string name(255, 'a');
  for (auto _ : state)
    benchmark::DoNotOptimize(kyutWcMatch(name.c_str(), pattern.c_str()));
}

/// Makes the view 60 units high, so the snap aperture of 10 pixels is 1 unit and
/// a pick box of 3 pixels 0.3: a few of the grid's lines lie under either.
void viewSixtyHigh(KyDbDatabase& db)
{
  KyDbOpenGuard<KyDbViewportTable> viewports(db.viewportTableId(), KyDbOpenMode::eForRead);
  KyDbObjectId active;
  viewports->getAt("*Active", active);
  KyDbOpenGuard<KyDbViewportTableRecord> view(active, KyDbOpenMode::eForWrite);
  view->setHeight(60.0);
}

/// Points by the start of lines spread over the grid, visited in turn.
std::vector<KyGePoint3d> spreadPicks(long count)
{
  std::vector<KyGePoint3d> picks;
  for (const KyEdBox& box : spreadProbes(count))
    picks.emplace_back(box.min.x + 3.2 + 0.1, box.min.y + 2.2 + 0.1, 0.0);
  return picks;
}

/// A snap of the modes at points spread over the grid, as a point prompt asks it.
void snapAtPoints(benchmark::State& state, int modes)
{
  const auto db = gridDrawing(state.range(0));
  hostApplicationServices()->setWorkingDatabase(db.get());
  viewSixtyHigh(*db);
  kyedSpatialIndex(*db).size(); // built before timing
  const std::vector<KyGePoint3d> picks = spreadPicks(state.range(0));
  std::size_t snapped = 0, next = 0;
  for (auto _ : state) {
    const KyGePoint3d& pick = picks[next++ % picks.size()];
    snapped += kyedSnapPoint(*db, modes, pick, pick + KyGeVector3d(0, 3, 0)).has_value();
  }
  state.counters["snapped"] = double(snapped) / double(std::max<std::size_t>(next, 1));
  state.SetComplexityN(state.range(0));
  hostApplicationServices()->setWorkingDatabase(nullptr);
}

/// "end" typed before a point.
void BM_SnapEndpoint(benchmark::State& state)
{
  snapAtPoints(state, kKyEdOsnapEnd);
}

/// Every running snap of OSMODE at once, intersections of the lines under the aperture included.
void BM_SnapRunning(benchmark::State& state)
{
  snapAtPoints(state, kKyEdOsnapEnd | kKyEdOsnapMid | kKyEdOsnapCen | kKyEdOsnapNode |
                          kKyEdOsnapQuad | kKyEdOsnapInt | kKyEdOsnapIns | kKyEdOsnapPerp |
                          kKyEdOsnapNear);
}

/// A pick at points spread over the grid, as "Select objects:" takes one.
void BM_PickAtSpreadPoints(benchmark::State& state)
{
  const auto db = gridDrawing(state.range(0));
  hostApplicationServices()->setWorkingDatabase(db.get());
  viewSixtyHigh(*db);
  kyedSpatialIndex(*db).size();
  const std::vector<KyGePoint3d> picks = spreadPicks(state.range(0));
  std::size_t found = 0, next = 0;
  for (auto _ : state)
    found += !kyedSelectPick(*db, picks[next++ % picks.size()]).isNull();
  state.counters["found"] = double(found) / double(std::max<std::size_t>(next, 1));
  state.SetComplexityN(state.range(0));
  hostApplicationServices()->setWorkingDatabase(nullptr);
}

/// What a stretch asks before it moves anything: the spatial index's crossing query of a
/// window and the stretch points of every entity it takes. The drawing holds 100k lines;
/// the window grows to meet about `range(0)` of them.
void BM_StretchCrossingQueryAndStretchPoints(benchmark::State& state)
{
  constexpr long kLines = 100000;
  const auto db = gridDrawing(kLines);
  hostApplicationServices()->setWorkingDatabase(db.get());
  KyEdSpatialIndex& index = kyedSpatialIndex(*db);
  index.size();
  // A window of side s meets about (s / 2)^2 cells' lines.
  const double side = 2.0 * std::sqrt(double(state.range(0)));
  const KyEdBox window{{0.5, 0.5}, {0.5 + side, 0.5 + side}};
  const auto meets = [](KyDbObjectId) { return true; };
  std::size_t met = 0, points = 0;
  for (auto _ : state) {
    const std::vector<KyDbObjectId> ids = index.crossing(db->modelSpaceId(), window, meets);
    met = ids.size();
    points = 0;
    for (KyDbObjectId id : ids) {
      KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
      std::vector<KyGePoint3d> stretch;
      if (entity && entity->getStretchPoints(stretch) == Kymo::eOk)
        points += stretch.size();
    }
  }
  state.counters["met"] = double(met);
  state.counters["points"] = double(points);
  state.SetComplexityN(std::int64_t(met));
  hostApplicationServices()->setWorkingDatabase(nullptr);
}

BENCHMARK(BM_WindowSelection)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity();
BENCHMARK(BM_CrossingSelection)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity();
BENCHMARK(BM_PickSelection)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity();
BENCHMARK(BM_IndexWithin)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity();
BENCHMARK(BM_RStarWithin)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity();
BENCHMARK(BM_IndexIntersecting)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity();
BENCHMARK(BM_RStarIntersecting)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity();
BENCHMARK(BM_IndexBuild)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_FilteredAll)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_SnapEndpoint)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity();
BENCHMARK(BM_SnapRunning)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity();
BENCHMARK(BM_PickAtSpreadPoints)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity();
BENCHMARK(BM_StretchCrossingQueryAndStretchPoints)
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_WildcardManyStars)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
