// bench/streams/QorSpatialTreeBench.cpp - the octree index against
// Boost.Geometry's R*-tree on the same random boxes: building (ours through
// the recorder and from arrays of boxes, the R*-tree one by one and packed),
// box queries, and ray and sphere queries as the number of objects grows.
#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "KyGeBoundBlock3d.h"
#include "QorSpatialTree.h"
#include "QorStreamSpatialTree.h"

namespace {
namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using BoostPoint = bg::model::point<double, 3, bg::cs::cartesian>;
using BoostBox = bg::model::box<BoostPoint>;
using BoostValue = std::pair<BoostBox, std::int32_t>;
using BoostTree = bgi::rtree<BoostValue, bgi::rstar<16>>;

// Boxes up to a tenth of the base size across, about one per smallest cell
// (half the base size): the base size suits the objects, as a caller picks it.
constexpr double kBase = 1.0;
// With smallest cells of 0.5, a box under 0.1 across crosses at most one cell boundary on each
// axis, so it touches at most 8 of them.
constexpr double kLargestBox = 0.1;
// This is both the number of prepared query boxes and the fixed iteration count of the two box
// query benchmarks, so each run uses every query box once.
constexpr int kQueries = 100000;

using Box = QorSpatialTreeBox;

// Edge of the cube that holds the boxes, chosen so that its volume is count cells of half the base
// size. 1000 boxes give an edge of 5.0, which is 10 cells a side; the density stays the same as
// the count grows.
double domainFor(std::size_t count)
{
  return 0.5 * kBase * std::cbrt(static_cast<double>(count));
}

// The seed fixes the sequence, so all benchmarks that pass seed 1 with the same count work on the
// same boxes. Low corners lie within the domain, but a high corner may pass its edge by up to
// `largest`.
std::vector<Box> randomBoxes(std::size_t count, double domain, double largest, unsigned seed)
{
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> where(0.0, domain), size(0.0, largest);
  std::vector<Box> boxes(count);
  for (Box& box : boxes) {
    box.low = KyGePoint3d(where(random), where(random), where(random));
    box.high = box.low + KyGeVector3d(size(random), size(random), size(random));
  }
  return boxes;
}

/// The boxes' tree: each object marks the cells its box touches, as exact
/// entries, drawn through the recorder or loaded from the arrays at once.
class BoxTree : public QorSpatialTree {
public:
  enum class Load { kDrawn, kArrays };

  // The base class is built first, then mBoxes is bound, and only then are objects indexed,
  // because the overrides below read mBoxes. Calls to them from this constructor body already
  // reach BoxTree's versions.
  explicit BoxTree(const std::vector<Box>& boxes, Load load = Load::kDrawn)
      : QorSpatialTree(nullptr, kBase), mBoxes(boxes)
  {
    if (load == Load::kArrays) {
      // Ids start at 1, so boxes[0] has id 1, the same numbering as the drawn path.
      std::vector<std::int32_t> ids(boxes.size());
      std::iota(ids.begin(), ids.end(), 1);
      addBoxes(ids, boxes, true);
      return;
    }
    // All ids are marked before the single flush, so the objects are indexed as a batch and not
    // one at a time.
    for (std::size_t i = 0; i < boxes.size(); ++i)
      markPending(static_cast<std::int32_t>(i + 1));
    flushPending();
  }
  // Each box is recorded between pushId and popId, which ties it to its object. Ids are one above
  // the index: id 7 reads mBoxes[6], and an id of 0 or beyond the box count would read outside the
  // vector.
  Kymo::ErrorStatus indexByExtents(const std::vector<std::int32_t>& ids,
                                   QorStreamSpatialTree& recorder) override
  {
    recorder.setExact(true);
    for (std::int32_t id : ids) {
      const Box& box = mBoxes[static_cast<std::size_t>(id - 1)];
      recorder.pushId(id);
      recorder.boundBlock(KyGeBoundBlock3d(box.low, box.high));
      recorder.popId();
    }
    return Kymo::eOk;
  }
  // A box is its own exact geometry, so there is nothing finer to draw than its extents.
  Kymo::ErrorStatus indexByGeometry(const std::vector<std::int32_t>& ids,
                                    QorStreamSpatialTree& recorder) override
  {
    return indexByExtents(ids, recorder);
  }

private:
  // Held by reference, so the caller's vector must outlive the tree and keep its order; the
  // benchmarks declare it before the tree.
  const std::vector<Box>& mBoxes;
};

// The corners must be ordered low to high on each axis, which randomBoxes ensures by adding sizes
// that are never negative.
BoostBox toBoost(const Box& box)
{
  return {{box.low.x, box.low.y, box.low.z}, {box.high.x, box.high.y, box.high.z}};
}

/// The distinct ids of the cells a query returned.
std::size_t countIds(const QorSpatialTreeCellArray& cells, std::vector<std::int32_t>& ids)
{
  // Clearing keeps the capacity, so the caller's vector stops allocating once it has reached its
  // largest size.
  ids.clear();
  for (const QorSpatialTreeCell* cell : cells)
    if (cell->entries())
      for (const QorSpatialTreeEntry& entry : cell->entries()->entries())
        ids.push_back(entry.id());
  // A box that spans several cells is listed in each, and unique drops only adjacent repeats,
  // hence the sort: 4, 7, 4 becomes 4, 4, 7 and counts as 2.
  std::sort(ids.begin(), ids.end());
  return static_cast<std::size_t>(std::unique(ids.begin(), ids.end()) - ids.begin());
}

/// Ids and cells per query, to weigh a query's time against what it returns.
void setQueryCounters(benchmark::State& state, std::size_t found, std::size_t visited)
{
  // kAvgIterations divides the total by the iterations: 250000 ids over 100000 queries show as
  // 2.5.
  state.counters["ids"] =
      benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
  state.counters["cells"] =
      benchmark::Counter(static_cast<double>(visited), benchmark::Counter::kAvgIterations);
}

void buildTree(benchmark::State& state, BoxTree::Load load)
{
  const auto count = static_cast<std::size_t>(state.range(0));
  const std::vector<Box> boxes = randomBoxes(count, domainFor(count), kLargestBox, 1);
  int cells = 0;
  for (auto _ : state) {
    // The tree lives for one iteration, so its destruction is timed along with the build.
    BoxTree tree(boxes, load);
    // Read while the tree is still alive, since its cells go with it; the counter shows the last
    // iteration's value.
    cells = QorSpatialTreeCell::liveCount();
    benchmark::DoNotOptimize(tree.trackedCount());
  }
  state.counters["cells"] = cells;
  state.SetComplexityN(state.range(0));
}

void BM_SpatialTreeBuild(benchmark::State& state)
{
  buildTree(state, BoxTree::Load::kDrawn);
}

/// The arrays' build, against BM_RStarBulkLoad; the box queries use its tree.
void BM_SpatialTreeBulkLoad(benchmark::State& state)
{
  buildTree(state, BoxTree::Load::kArrays);
}

void BM_RStarInsertOneByOne(benchmark::State& state)
{
  const auto count = static_cast<std::size_t>(state.range(0));
  const std::vector<Box> boxes = randomBoxes(count, domainFor(count), kLargestBox, 1);
  for (auto _ : state) {
    BoostTree tree;
    // Each insertion may split or rebalance nodes, the cost that the packed build avoids.
    for (std::size_t i = 0; i < boxes.size(); ++i)
      tree.insert({toBoost(boxes[i]), static_cast<std::int32_t>(i + 1)});
    benchmark::DoNotOptimize(tree.size());
  }
  state.SetComplexityN(state.range(0));
}

/// The packing build of the R*-tree that BM_RStarBoxQuery queries.
void BM_RStarBulkLoad(benchmark::State& state)
{
  const auto count = static_cast<std::size_t>(state.range(0));
  const std::vector<Box> boxes = randomBoxes(count, domainFor(count), kLargestBox, 1);
  for (auto _ : state) {
    // Converting the boxes is part of the timed work here, just as filling the id array is in the
    // octree's build from arrays.
    std::vector<BoostValue> values;
    values.reserve(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i)
      values.push_back({toBoost(boxes[i]), static_cast<std::int32_t>(i + 1)});
    // The range constructor packs all values at once instead of inserting them in turn.
    const BoostTree tree(values);
    benchmark::DoNotOptimize(tree.size());
  }
  state.SetComplexityN(state.range(0));
}

void BM_SpatialTreeBoxQuery(benchmark::State& state)
{
  const auto count = static_cast<std::size_t>(state.range(0));
  const double domain = domainFor(count);
  const std::vector<Box> boxes = randomBoxes(count, domain, kLargestBox, 1);
  // A different seed keeps the queries from coinciding with the stored boxes, though they have the
  // same size range and domain.
  const std::vector<Box> queries = randomBoxes(kQueries, domain, kLargestBox, 2);
  BoxTree tree(boxes, BoxTree::Load::kArrays);
  QorSpatialTreeCellArray cells;
  std::vector<std::int32_t> ids;
  std::size_t next = 0, found = 0, visited = 0;
  for (auto _ : state) {
    const Box& q = queries[next++ % queries.size()];
    cells.clear();
    tree.root()->queryBox(cells, q.low, q.high, true);
    // Collecting, sorting and counting the ids is timed too. Every id in a returned cell counts,
    // whether or not its box meets the query, so this figure can exceed the R*-tree's.
    found += countIds(cells, ids);
    visited += cells.size();
  }
  setQueryCounters(state, found, visited);
  state.SetComplexityN(state.range(0));
}

void BM_RStarBoxQuery(benchmark::State& state)
{
  const auto count = static_cast<std::size_t>(state.range(0));
  const double domain = domainFor(count);
  const std::vector<Box> boxes = randomBoxes(count, domain, kLargestBox, 1);
  const std::vector<Box> queries = randomBoxes(kQueries, domain, kLargestBox, 2);
  std::vector<BoostValue> values;
  for (std::size_t i = 0; i < boxes.size(); ++i)
    values.push_back({toBoost(boxes[i]), static_cast<std::int32_t>(i + 1)});
  const BoostTree tree(values);
  std::vector<BoostValue> hits;
  std::size_t next = 0, found = 0;
  for (auto _ : state) {
    hits.clear();
    // Boxes that only touch the query also match. Each value comes back once, so the number of
    // hits needs no removal of duplicates.
    tree.query(bgi::intersects(toBoost(queries[next++ % queries.size()])),
               std::back_inserter(hits));
    found += hits.size();
  }
  state.counters["ids"] =
      benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
  state.SetComplexityN(state.range(0));
}

void BM_SpatialTreeRayQuery(benchmark::State& state)
{
  const auto count = static_cast<std::size_t>(state.range(0));
  const double domain = domainFor(count);
  const std::vector<Box> boxes = randomBoxes(count, domain, kLargestBox, 1);
  // Built through the recorder, unlike the tree of the box queries; the build lies outside the
  // timed loop.
  BoxTree tree(boxes);
  std::mt19937 random(3);
  std::uniform_real_distribution<double> where(0.0, domain), turn(-1.0, 1.0);
  QorSpatialTreeCellArray cells;
  std::vector<std::int32_t> ids;
  std::size_t found = 0, visited = 0;
  for (auto _ : state) {
    // Rays are drawn inside the loop, so the random numbers are a small part of each measured
    // query.
    const KyGePoint3d origin(where(random), where(random), where(random));
    // The direction is passed without normalising; its length varies up to about 1.73.
    const KyGeVector3d direction(turn(random), turn(random), turn(random));
    cells.clear();
    tree.root()->queryRay(cells, origin, direction, true);
    found += countIds(cells, ids);
    visited += cells.size();
  }
  setQueryCounters(state, found, visited);
  state.SetComplexityN(state.range(0));
}

void BM_SpatialTreeSphereQuery(benchmark::State& state)
{
  const auto count = static_cast<std::size_t>(state.range(0));
  const double domain = domainFor(count);
  const std::vector<Box> boxes = randomBoxes(count, domain, kLargestBox, 1);
  BoxTree tree(boxes);
  std::mt19937 random(4);
  std::uniform_real_distribution<double> where(0.0, domain);
  QorSpatialTreeCellArray cells;
  std::vector<std::int32_t> ids;
  std::size_t found = 0, visited = 0;
  for (auto _ : state) {
    const KyGePoint3d centre(where(random), where(random), where(random));
    cells.clear();
    // The sphere has a radius of 0.1, so its width of 0.2 stays below a smallest cell's 0.5 and
    // the result stays small at every count.
    tree.root()->querySphere(cells, centre, kLargestBox, true);
    found += countIds(cells, ids);
    visited += cells.size();
  }
  setQueryCounters(state, found, visited);
  state.SetComplexityN(state.range(0));
}
} // namespace

// The sizes run 1000, 10000, 100000 and 1000000. Complexity without an argument lets the library
// choose the curve that fits the times best.
BENCHMARK(BM_SpatialTreeBuild)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_SpatialTreeBulkLoad)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_RStarInsertOneByOne)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_RStarBulkLoad)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
// The fixed iteration count makes this and the R*-tree benchmark average over the same 100000
// queries.
BENCHMARK(BM_SpatialTreeBoxQuery)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(kQueries);
BENCHMARK(BM_RStarBoxQuery)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(kQueries);
// The library picks the iteration count here, so compare the averaged counters and not totals.
BENCHMARK(BM_SpatialTreeRayQuery)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity();
BENCHMARK(BM_SpatialTreeSphereQuery)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity();
BENCHMARK_MAIN();
