// QorSpatialTreeTest.cpp - the octree index: sizes and snapping, growth,
// cell tests, queries with lazy refinement, tracking and statistics.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "FormixBody.h"
#include "KyGeBoundBlock3d.h"
#include "KyGeContext.h"
#include "QorGeExtents.h"
#include "QorSpatialTree.h"
#include "QorStreamSpatialTree.h"
#include "QorStreamTestDrawing.h"
#include "QorUnitType.h"

namespace {
// Shared by the growth, base size, extents and block query cases as an input that must be refused,
// skipped or kept away from finite arithmetic.
constexpr double kInf = std::numeric_limits<double>::infinity();

/// A tree over boxes; an object with a body draws it when drawn in full,
/// one without draws only line work.
class QorTestSpatialTree : public QorSpatialTree {
public:
  // What the tree draws for one id. The extents pass turns low and high into a block unless
  // samples are given; the full pass draws the body, or just the line from low to high when there
  // is none.
  struct Object {
    KyGePoint3d low, high;
    std::optional<Formix::Body> body{};
    /// When given, drawn by its extents as these samples of edge `sampleSize`.
    std::vector<KyGePoint3d> samples{};
    double sampleSize = 0.0;
  };

  // The root starts as a cube of edge `base` centred at the origin, so a base of 2 gives a root
  // from -1 to 1 on each axis. Many expected values below rest on that.
  explicit QorTestSpatialTree(double base = 1.0) : QorSpatialTree(nullptr, base) {}

  // Only stores the object and marks its id; no cell changes until a flush. The object has to be
  // in the map before that flush, because the indexing callbacks look it up with operator[], which
  // would quietly create a default one. Calling this with id 0 fails the expectation, as
  // markPending refuses it.
  void add(std::int32_t id, const KyGePoint3d& low, const KyGePoint3d& high,
           std::optional<Formix::Body> body = std::nullopt)
  {
    objects[id] = Object{low, high, std::move(body)};
    EXPECT_EQ(markPending(id), Kymo::eOk);
  }

  // The coarse pass the tree calls back when it flushes pending ids, and again as a fallback when
  // an object's full drawing left no entries. What is drawn between pushId and popId is recorded
  // for that id.
  Kymo::ErrorStatus indexByExtents(const std::vector<std::int32_t>& ids,
                                   QorStreamSpatialTree& recorder) override
  {
    // Counted before the early return, so this counts calls and not objects drawn.
    ++extentsPasses;
    // Returning eOk without drawing leaves the ids tracked but with no entries. Tests use that to
    // place entries by hand with insert, which refuses untracked ids, or to index later through
    // refine.
    if (skipExtents)
      return Kymo::eOk;
    // The order matters: expectFlushedAsInsertedOneByOne replays exactly this list on a second
    // tree.
    drawn.insert(drawn.end(), ids.begin(), ids.end());
    for (std::int32_t id : ids) {
      const Object& object = objects[id];
      recorder.pushId(id);
      if (object.samples.empty())
        recorder.boundBlock(KyGeBoundBlock3d(object.low, object.high));
      else
        recorder.recordSamples(object.samples, object.sampleSize, true);
      recorder.popId();
    }
    return Kymo::eOk;
  }

  // The exact pass, called when coarse entries are refined. A body leaves exact entries; a line
  // leaves none, which makes the tree fall back to indexByExtents for that object. An object
  // without a body is therefore how these tests provoke the fallback.
  Kymo::ErrorStatus indexByGeometry(const std::vector<std::int32_t>& ids,
                                    QorStreamSpatialTree& recorder) override
  {
    // Counted ahead of the failure switch, so a failed pass counts as well.
    ++geometryPasses;
    if (failGeometry)
      return Kymo::eInvalidInput;
    for (std::int32_t id : ids) {
      recorder.pushId(id);
      const Object& object = objects[id];
      if (object.body)
        recorder.body(*object.body, nullptr);
      else
        recorder.line3d(object.low, object.high);
      recorder.popId();
    }
    return Kymo::eOk;
  }

  std::map<std::int32_t, Object> objects;
  int extentsPasses = 0;
  int geometryPasses = 0;
  bool failGeometry = false;
  /// Objects are tracked but not drawn by their extents.
  bool skipExtents = false;
  /// The ids drawn by their extents, in order.
  std::vector<std::int32_t> drawn;
};

// Sorted so that answers can be compared whatever order the cells came in. Nothing here removes
// duplicates: an object filling several cells shows up once in the expected lists only because
// collectIds adds an id that is already there no second time.
std::vector<std::int32_t> idsOf(const QorSpatialTreeCellArray& cells)
{
  std::vector<std::int32_t> ids;
  for (const QorSpatialTreeCell* cell : cells)
    cell->collectIds(ids);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The query of most tests: index what is pending, walk from the root, return the ids found. The
// walk also refines the coarse entries it reaches, so calling this can raise geometryPasses and
// change the entries.
std::vector<std::int32_t> boxQuery(QorSpatialTree& tree, const KyGePoint3d& low,
                                   const KyGePoint3d& high)
{
  // Flush before asking for the root: a flush may grow the tree, and growing puts a new cell in
  // the root's place.
  tree.flushPending();
  QorSpatialTreeCellArray cells;
  tree.root()->queryBox(cells, low, high, true);
  return idsOf(cells);
}

// Counts entries in the cell and everything below it, not cells or objects. An id held twice by
// one cell counts twice. Comparing the count with exactOnly against the count without it shows
// whether coarse entries are left.
int entryCount(const QorSpatialTreeCell* cell, std::int32_t id, bool exactOnly = false)
{
  int count = 0;
  // A cell may have no entry list at all, in which case entries() is null.
  if (cell->entries())
    for (const QorSpatialTreeEntry& entry : cell->entries()->entries())
      count += entry.id() == id && (!exactOnly || entry.isExact());
  // The leaf test sits in the loop condition so that child(k) is not asked of a cell without
  // children.
  for (int k = 0; k < QorSpatialTreeCell::kChildren && !cell->isLeaf(); ++k)
    count += entryCount(cell->child(k), id, exactOnly);
  return count;
}

// `corner` is the low corner: cube({0, 0, 0}, 2.0) spans 0 to 2 on each axis.
Formix::Body cube(const KyGePoint3d& corner, double edge)
{
  return Formix::Body::box(Formix::Point3d(corner.x, corner.y, corner.z),
                           Formix::Vector3d(edge, edge, edge));
}

// Keeps each report as a pair at the same index of both vectors. The tests read the statistics by
// position, and take an empty list from the checking methods as a sound tree.
class CollectingSink : public QorSpatialTreeSink {
public:
  void report(const std::string& title, const std::string& message) override
  {
    titles.push_back(title);
    messages.push_back(message);
  }
  std::vector<std::string> titles, messages;
};
} // namespace

TEST(QorSpatialTreeTest, AFreshTreeReportsOneCellOfDepthOne)
{
  QorTestSpatialTree tree;
  CollectingSink sink;
  tree.printStatistics(sink);
  // The order of the five messages is part of what is checked, as later tests pick them by index.
  // The 68 bytes are 64 for the single cell plus a fixed 4.
  EXPECT_EQ(sink.messages, (std::vector<std::string>{
                               "number of entities being tracked: 0\n", "number of cells: 1\n",
                               "max depth: 1\n", "average depth: 1.000000\n", "bytes used: 68\n"}));
  EXPECT_EQ(sink.titles.front(), "Tree Stats");
}

TEST(QorSpatialTreeTest, AverageDepthIsAnIntegerQuotient)
{
  QorTestSpatialTree tree(4.0);
  // Splitting the root and then one child gives 1 + 8 + 8 = 17 cells, of which 7 + 8 = 15 are
  // leaves.
  tree.root()->split();
  tree.root()->child(0)->split();
  CollectingSink sink;
  tree.printStatistics(sink);
  // 7 leaves at depth 2 and 8 at depth 3: 38 over 15.
  ASSERT_GE(sink.messages.size(), 5u);
  EXPECT_EQ(sink.messages[1], "number of cells: 17\n");
  EXPECT_EQ(sink.messages[2], "max depth: 3\n");
  // 7 * 2 + 8 * 3 = 38, and 38 / 15 is 2 in whole numbers. The quotient is cut before it is
  // printed as a floating-point value, so 2.533333 would be wrong here.
  EXPECT_EQ(sink.messages[3], "average depth: 2.000000\n");
  EXPECT_EQ(sink.messages[4], "bytes used: " + std::to_string(17 * 64 + 4) + "\n");
  EXPECT_EQ(sink.messages.size(), 5u) << "a sound tree has no self-check messages";
  // True on a tree that was only split and is sound: children that merely touch each other count,
  // so this answer alone is no sign of damage.
  EXPECT_TRUE(tree.root()->hasOverlappingChildren());
}

struct RoundCase {
  const char* name;
  double base, x, want;
};
// Sizes are the base times a power of two, with half the base as the floor. For base 32, 100 lies
// between 64 and 128, at distances 36 and 28, so 128 is taken. With base 1, 3 lies midway between
// 2 and 4 and goes to the larger, while 2.9 goes to 2.
const RoundCase kRoundCases[] = {
    {"tieGivesTheLarger", 1, 3, 4},
    {"nearerTheSmaller", 1, 2.9, 2},
    {"neverBelowHalfBase", 1, 0.2, 0.5},
    {"zero", 1, 0, 0.5},
    {"negativeByMagnitude", 1, -3, 4},
    {"exactPower", 1, 1, 1},
    {"base32", 32, 100, 128},
    {"halfWayTie", 1, 1.5, 2},
};
class QorSpatialTreeRoundSize : public ::testing::TestWithParam<RoundCase> {};
TEST_P(QorSpatialTreeRoundSize, GivesTheNearestPowerOfTwo)
{
  const RoundCase& c = GetParam();
  QorTestSpatialTree tree(c.base);
  EXPECT_DOUBLE_EQ(tree.roundSize(c.x), c.want);
}
// GoogleTest builds the test names from this function, so the names in the table must be unique
// and made of letters, digits or underscores. The same holds for the other tables in these tests.
INSTANTIATE_TEST_SUITE_P(Cases, QorSpatialTreeRoundSize, ::testing::ValuesIn(kRoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorSpatialTreeTest, CellSizeAveragesTheRoundedQuarters)
{
  QorTestSpatialTree tree(32.0);
  // Each extent is quartered and rounded first: 100 / 4 = 25 gives 32, and 10 / 4 = 2.5 is raised
  // to the floor of 16. The mean of 32, 32 and 16 is about 26.7, which rounds to 32 again.
  EXPECT_DOUBLE_EQ(tree.cellSizeFor(100, 100, 10, false), 32.0);
  EXPECT_DOUBLE_EQ(tree.cellSizeFor(100, 100, 10, true), 32.0);
  // With the last argument true, the long side decides: 1000 / 4 = 250 rounds to 256, and the two
  // short sides don't pull the size down.
  EXPECT_DOUBLE_EQ(tree.cellSizeFor(1000, 10, 10, true), 256.0);
  // (256 + 16 + 16) / 3 is nearer 64 than 128.
  EXPECT_DOUBLE_EQ(tree.cellSizeFor(1000, 10, 10, false), 64.0);
}

// One axis of a span, the origin and cell size of the grid, and the centres of the first and last
// candidate cells expected.
struct SnapCase {
  const char* name;
  double min, max, origin, size, wantMin, wantMax;
};
// The minimum is rounded down and the maximum up to a multiple of the size, then both are shifted
// by the origin and half a cell. For 10 to 50 with size 32 that is 0 and 64, and the shift is -16
// + 16 = 0. For 0.2 to 0.7 with size 1 it is 0 and 1, shifted by 0.25 + 0.5 to 0.75 and 1.75. At
// 1e12 the cell number doesn't fit a 32-bit integer, so it must not be narrowed to one.
const SnapCase kSnapCases[] = {
    {"spanOverThreeCells", 10, 50, -16, 32, 0, 64},
    {"negativeSpan", -50, -10, -16, 32, -64, 0},
    {"originOffset", 0.2, 0.7, 0.25, 1, 0.75, 1.75},
    {"beyondThirtyTwoBits", 1e12, 1e12 + 0.5, 0, 1, 1e12 + 0.5, 1e12 + 1.5},
};
class QorSpatialTreeSnapAxis : public ::testing::TestWithParam<SnapCase> {};
TEST_P(QorSpatialTreeSnapAxis, GivesCellCentres)
{
  const SnapCase& c = GetParam();
  // snapAxis works in place on its first two arguments, so it gets copies and the case stays
  // untouched.
  double min = c.min, max = c.max;
  QorSpatialTree::snapAxis(min, max, c.origin, c.size);
  EXPECT_DOUBLE_EQ(min, c.wantMin);
  EXPECT_DOUBLE_EQ(max, c.wantMax);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorSpatialTreeSnapAxis, ::testing::ValuesIn(kSnapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorSpatialTreeTest, SnappingUsesTheGridOfTheRootsCorner)
{
  QorTestSpatialTree tree(32.0);
  // The root of edge 32 has its low corner at -16, so centres of cells of that size fall on
  // multiples of 32. On z, -40 / 32 = -1.25 goes down to -2, which is -64.
  double x0 = 10, x1 = 50, y0 = 10, y1 = 50, z0 = -40, z1 = 0;
  tree.snapToGrid(x0, x1, y0, y1, z0, z1, 32);
  EXPECT_DOUBLE_EQ(x0, 0);
  EXPECT_DOUBLE_EQ(x1, 64);
  EXPECT_DOUBLE_EQ(z0, -64);
  EXPECT_DOUBLE_EQ(z1, 0);
}

// `oldRootSlot` is the child number the former root must have under the new one.
struct GrowCase {
  const char* name;
  KyGePoint3d point;
  KyGePoint3d wantCentre;
  int oldRootSlot;
};
// Each axis grows toward the point, and a coordinate on the centre plane counts as negative.
// Growing negative leaves the old root in the upper half, which sets a bit in its slot: 4 for x, 2
// for y, 1 for z. For (-5, 5, -5) that is 4 + 1 = 5.
const GrowCase kGrowCases[] = {
    {"allPositive", {5, 5, 5}, {0.5, 0.5, 0.5}, 0},
    {"allNegative", {-5, -5, -5}, {-0.5, -0.5, -0.5}, 7},
    {"onTheCentrePlanesGrowsNegative", {5, 0, 0}, {0.5, -0.5, -0.5}, 3},
    {"onTheXCentrePlaneGrowsNegative", {0, 5, 5}, {-0.5, 0.5, 0.5}, 4},
    {"mixed", {-5, 5, -5}, {-0.5, 0.5, -0.5}, 5},
};
class QorSpatialTreeGrowRoot : public ::testing::TestWithParam<GrowCase> {};
TEST_P(QorSpatialTreeGrowRoot, DoublesTowardThePointKeepingTheOldRoot)
{
  const GrowCase& c = GetParam();
  QorTestSpatialTree tree;
  QorSpatialTreeCell* old = tree.root();
  // One call doubles the root once, and it succeeds even though the point stays outside: growing
  // toward 5 from edge 1 reaches only 1.5. Repeating until the point fits is what
  // growUntilContains does.
  ASSERT_TRUE(tree.growRoot(c.point));
  EXPECT_DOUBLE_EQ(tree.root()->edge(), 2.0);
  EXPECT_DOUBLE_EQ(tree.root()->halfEdge(), 1.0);
  EXPECT_EQ(tree.root()->centre(), c.wantCentre);
  // Compares addresses: the old cell itself has to be hung under the new root, so that pointers to
  // it, and whatever lies below it, stay valid.
  EXPECT_EQ(tree.root()->child(c.oldRootSlot), old);
  EXPECT_EQ(old->centre(), KyGePoint3d(0, 0, 0));
  // The seven new siblings must be as large as the old root, or the eight children would not fill
  // the new one.
  for (int k = 0; k < 8; ++k)
    EXPECT_DOUBLE_EQ(tree.root()->child(k)->edge(), 1.0);
  CollectingSink sink;
  // Both checks report only what they find wrong, so the empty sink is the proof that the regrown
  // tree is sound.
  tree.root()->checkChildren(sink);
  tree.root()->checkOrganization(&sink, true);
  EXPECT_TRUE(sink.messages.empty());
}
INSTANTIATE_TEST_SUITE_P(Cases, QorSpatialTreeGrowRoot, ::testing::ValuesIn(kGrowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorSpatialTreeTest, GrowthRefusesPointsItCanNeverReach)
{
  QorTestSpatialTree tree;
  const QorSpatialTreeCell* root = tree.root();
  for (const KyGePoint3d& p :
       {KyGePoint3d(kInf, 0, 0), KyGePoint3d(0, std::nan(""), 0), KyGePoint3d(0, 0, -kInf)}) {
    // Infinity or a NaN on one axis is enough to refuse, and the refusal has to come before any
    // cell is replaced.
    EXPECT_FALSE(tree.growRoot(p));
    EXPECT_EQ(tree.root(), root) << "a point that isn't finite leaves the root as it is";
  }
  // -1e308 is finite but still out of reach. The largest edge that is a power of two and fits a
  // double is 2^1023, about 9e307, and one more doubling overflows to infinity. The growth has to
  // stop there and report failure, where a loop testing only for containment would have no end.
  for (const KyGePoint3d& p :
       {KyGePoint3d(kInf, 0, 0), KyGePoint3d(std::nan(""), 0, 0), KyGePoint3d(0, 0, -1e308)}) {
    EXPECT_FALSE(tree.growUntilContains(p));
    // cellFor passes the failure on as null, so its callers must test for it.
    EXPECT_EQ(tree.cellFor(p, 1.0), nullptr);
  }
  // The attempts may have enlarged the root, but its edge has to stay finite for the sizes and
  // centres of cells to keep a meaning.
  EXPECT_TRUE(tree.root()->edge() < kInf);
}

TEST(QorSpatialTreeTest, APointOnASharedFaceGoesToTheLowerNumberedChild)
{
  QorTestSpatialTree tree(2.0);
  QorSpatialTreeCell* root = tree.root();
  QorSpatialTreeCell* origin = root->findOrCreate({0, 0, 0}, 1.0, true);
  // The origin lies on all three dividing planes, so all eight children touch it. Each plane
  // resolves to the lower half, which gives child 0.
  EXPECT_EQ(origin, root->child(0));
  // x = 0 lies on the plane and takes the lower half, while y and z are above it: 0 + 2 + 1 = 3.
  EXPECT_EQ(root->findOrCreate({0, 0.5, 0.5}, 1.0, true), root->child(3));
  EXPECT_EQ(root->findOrCreate({0.5, 0, -0.5}, 1.0, true), root->child(4));
  // The root is closed at its upper faces, so its far corner still has a cell, whereas 1.01 is
  // outside and gives null.
  EXPECT_EQ(root->findOrCreate({1, 1, 1}, 1.0, true), root->child(7));
  EXPECT_EQ(root->findOrCreate({1.01, 0, 0}, 1.0, true), nullptr);
  // A size not below the cell's own edge ends the descent at once: nothing is split and the cell
  // returns itself.
  EXPECT_EQ(root->findOrCreate({0.5, 0.5, 0.5}, 4.0, true), root);
  // Without creation a leaf answers for itself.
  EXPECT_EQ(root->child(7)->findOrCreate({0.9, 0.9, 0.9}, 0.25, false), root->child(7));
  // Goes down through child 0 at each level and splits where needed. Until this call child 0 was a
  // leaf, so child(0)->child(0) exists only from here on.
  EXPECT_EQ(root->firstCellOfSize(0.5)->edge(), 0.5);
  EXPECT_EQ(root->firstCellOfSize(0.5), root->child(0)->child(0));
}

struct BoxTestCase {
  const char* name;
  KyGePoint3d low, high;
  bool want;
};
// The cell: centre origin, edge 2.
const BoxTestCase kBoxTestCases[] = {
    {"upperFaceTouchesMinimum", {1, -5, -5}, {5, 5, 5}, false},
    {"lowerFaceTouchesMaximum", {-5, -5, -5}, {-1, 5, 5}, true},
    {"inside", {-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}, true},
    {"apartOnZ", {-5, -5, 1.5}, {5, 5, 9}, false},
    {"overlapsOnAllAxes", {0.9, 0.9, 0.9}, {3, 3, 3}, true},
    {"upperFaceTouchesMinimumOnY", {-5, 1, -5}, {5, 5, 5}, false},
    {"upperFaceTouchesMinimumOnZ", {-5, -5, 1}, {5, 5, 5}, false},
    {"lowerFaceTouchesMaximumOnY", {-5, -5, -5}, {5, -1, 5}, true},
    {"lowerFaceTouchesMaximumOnZ", {-5, -5, -5}, {5, 5, -1}, true},
    {"belowOnX", {-5, -5, -5}, {-1.5, 5, 5}, false},
    {"belowOnY", {-5, -5, -5}, {5, -1.5, 5}, false},
    {"belowOnZ", {-5, -5, -5}, {5, 5, -1.5}, false},
    {"aboveOnY", {-5, 1.5, -5}, {5, 9, 5}, false},
};
class QorSpatialTreeCellBox : public ::testing::TestWithParam<BoxTestCase> {};
TEST_P(QorSpatialTreeCellBox, MeetsAsTheFacesSay)
{
  const BoxTestCase& c = GetParam();
  QorTestSpatialTree tree(2.0);
  EXPECT_EQ(tree.root()->intersectsBox(c.low, c.high), c.want);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorSpatialTreeCellBox, ::testing::ValuesIn(kBoxTestCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Blocks are closed on all sides, unlike the boxes of intersectsBox. The box from (1, -5, -5) to
// (5, 5, 5) touches the upper face and is a miss there but a hit here.
TEST(QorSpatialTreeTest, BoundBlocksMeetCellsUnlessDisjoint)
{
  QorTestSpatialTree tree(2.0);
  const QorSpatialTreeCell& cell = *tree.root();
  EXPECT_FALSE(cell.intersectsBoundBlock(KyGeBoundBlock3d({2, 2, 2}, {3, 3, 3})));
  EXPECT_TRUE(cell.intersectsBoundBlock(KyGeBoundBlock3d({0.5, 0.5, 0.5}, {3, 3, 3})));
  EXPECT_TRUE(cell.intersectsBoundBlock(KyGeBoundBlock3d({1, -5, -5}, {5, 5, 5})))
      << "a closed block touching the upper face";
  // A slab along the diagonal just past the corner (1, 1): its axis box
  // meets the cell, the slab does not.
  const KyGeBoundBlock3d slab(KyGePoint3d(2.5, 0, -5), KyGeVector3d(-2.5, 2.5, 0),
                              KyGeVector3d(0.2, 0.2, 0), KyGeVector3d(0, 0, 10));
  // Within the slab x + y runs from 2.5 to 2.9, while the cell's corner at (1, 1) reaches only 2.
  // Comparing axis-aligned bounds would wrongly report a hit, as both the slab's x and y start at
  // 0.
  EXPECT_FALSE(cell.intersectsBoundBlock(slab));
  // The same slab moved in by one, so that x + y runs from 1.5 to 1.9 and it cuts across the
  // corner.
  const KyGeBoundBlock3d across(KyGePoint3d(1.5, 0, -5), KyGeVector3d(-1.5, 1.5, 0),
                                KyGeVector3d(0.2, 0.2, 0), KyGeVector3d(0, 0, 10));
  EXPECT_TRUE(cell.intersectsBoundBlock(across));
}

struct RayCase {
  const char* name;
  KyGePoint3d origin;
  KyGeVector3d direction;
  bool want;
};
// Directions need not have unit length, and nothing behind the origin counts.
// "enteringByTheLaterAxis": x is inside the cell for parameters 1 to 3 and y for 1.5 to 2.5, so
// the ray enters at 1.5, when the later axis does. An axis with direction 0 has no such range and
// must be decided by the origin alone. Both faces are closed for rays.
const RayCase kRayCases[] = {
    {"fromInside", {0, 0, 0}, {1, 0, 0}, true},
    {"towardTheCell", {-5, 0.5, 0.5}, {1, 0, 0}, true},
    {"awayFromTheCell", {-5, 0.5, 0.5}, {-1, 0, 0}, false},
    {"passesBeside", {-5, 2, 0}, {1, 0, 0}, false},
    {"diagonalThroughACorner", {-3, -3, -3}, {1, 1, 1}, true},
    {"diagonalMissing", {-3, -3, 3}, {1, 1, 1}, false},
    {"parallelOutside", {-5, 3, 0}, {0, 0, 1}, false},
    {"throughAnEdgeFromAbove", {0.5, 0.5, 5}, {0, 0, -1}, true},
    {"enteringByTheLaterAxis", {-2, -4, 0}, {1, 2, 0}, true},
    {"outsideOnTheMiddleAxisOnly", {0, 5, 0}, {1, 0, 0}, false},
    {"fromTheUpperFaceAlongIt", {1, 0, 0}, {0, 1, 0}, true},
    {"fromTheLowerFaceAlongIt", {0, -1, 0}, {0, 0, 1}, true},
};
class QorSpatialTreeCellRay : public ::testing::TestWithParam<RayCase> {};
TEST_P(QorSpatialTreeCellRay, CountsOnlyTheHalfLine)
{
  const RayCase& c = GetParam();
  QorTestSpatialTree tree(2.0);
  EXPECT_EQ(tree.root()->intersectsRay(c.origin, c.direction), c.want);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorSpatialTreeCellRay, ::testing::ValuesIn(kRayCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorSpatialTreeTest, SpheresMeetCellsWithinTheirRadius)
{
  QorTestSpatialTree tree(2.0);
  const QorSpatialTreeCell& cell = *tree.root();
  // The face at x = 1 is exactly 2 away from (3, 0, 0), and a distance equal to the radius counts.
  EXPECT_TRUE(cell.intersectsSphere({3, 0, 0}, 2.0)) << "touching";
  EXPECT_FALSE(cell.intersectsSphere({3, 0, 0}, 1.99));
  // The nearest edge is sqrt(2) away; the tiny surplus keeps rounding in the root and the squares
  // from deciding the result.
  EXPECT_TRUE(cell.intersectsSphere({-2, -2, 0}, std::sqrt(2.0) + 1e-12)) << "at an edge";
  // The corner (-1, -1, -1) is sqrt(3), about 1.732, away, so 1.7 falls short and 1.74 reaches it.
  // Comparing axis by axis would accept both, as each axis is only 1 apart.
  EXPECT_FALSE(cell.intersectsSphere({-2, -2, -2}, 1.7)) << "short of a corner";
  EXPECT_TRUE(cell.intersectsSphere({-2, -2, -2}, 1.74));
  EXPECT_TRUE(cell.intersectsSphere({0.2, 0.3, 0}, 0.0)) << "centre inside";
  // contains is closed on upper and lower faces alike, so a point on a shared face belongs to more
  // than one cell. The descent in findOrCreate has to choose one of them, this test doesn't.
  EXPECT_TRUE(cell.contains({1, -1, 1}));
  EXPECT_FALSE(cell.contains({1.0001, 0, 0}));
}

TEST(QorSpatialTreeTest, BodiesMeetCellsTheyShareAPointWith)
{
  QorTestSpatialTree tree(2.0);
  const QorSpatialTreeCell& cell = *tree.root();
  const Formix::Body inside = cube({-0.5, -0.5, -0.5}, 1.0);
  const Formix::Body away = cube({3, 3, 3}, 1.0);
  const Formix::Body overlapping = cube({0.5, 0.5, 0.5}, 1.0);
  EXPECT_TRUE(cell.interferesWithBody(&inside));
  EXPECT_FALSE(cell.interferesWithBody(&away));
  EXPECT_TRUE(cell.interferesWithBody(&overlapping));
  // A null body is allowed and meets nothing.
  EXPECT_FALSE(cell.interferesWithBody(nullptr));
}

TEST(QorSpatialTreeTest, InsertionRefusesIdZeroAndUntrackedIds)
{
  QorTestSpatialTree tree;
  // Starts at an arbitrary nonzero value, so that the 0 afterwards shows that a refused insertion
  // writes the count too.
  int added = 7;
  EXPECT_EQ(tree.insert(0, {{0, 0, 0}}, 1.0, &added, true), Kymo::eInvalidInput);
  EXPECT_EQ(added, 0);
  added = 7;
  // Id 5 was not indexed by any flush. Accepting it would leave entries of an id that the tree
  // doesn't track.
  EXPECT_EQ(tree.insert(5, {{0, 0, 0}}, 1.0, &added, true), Kymo::eInvalidInput);
  EXPECT_EQ(added, 0);
  EXPECT_FALSE(tree.root()->hasEntries());
  // markPending reports id 0 with another error than insert does.
  EXPECT_EQ(tree.markPending(0), Kymo::eInvalidIndex);
}

TEST(QorSpatialTreeTest, CoarseEntriesAreRefinedOnTheFirstQueryThatReachesThem)
{
  QorTestSpatialTree tree(1.0);
  // A body covering only the lower half of its box: the exact pass drops
  // the cells of the upper half.
  tree.add(1, {0, 0, 0}, {4, 4, 4}, cube({0, 0, 0}, 2.0));
  tree.add(2, {10, 10, 10}, {11, 11, 11});
  tree.flushPending();
  EXPECT_EQ(tree.trackedCount(), 2);
  // One extents call per pending object, not one for the whole flush.
  EXPECT_EQ(tree.extentsPasses, 2);
  const int coarse = entryCount(tree.root(), 1);
  EXPECT_GT(coarse, 0);
  // What a flush records from extents is coarse until a query comes by.
  EXPECT_EQ(entryCount(tree.root(), 1, true), 0);

  // The walk draws object 1 in full in a single pass, although its box is spread over many cells.
  // Object 2, ten units off, isn't in the answer.
  EXPECT_EQ(boxQuery(tree, {0.5, 0.5, 0.5}, {1, 1, 1}), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(tree.geometryPasses, 1);
  const int exact = entryCount(tree.root(), 1, true);
  // Equal counts mean the coarse entries were replaced; had the exact ones been added beside them,
  // the second count would be larger.
  EXPECT_EQ(exact, entryCount(tree.root(), 1));
  // Nothing of the body reaches the box's far corner any more.
  EXPECT_EQ(boxQuery(tree, {3.6, 3.6, 3.6}, {4, 4, 4}), std::vector<std::int32_t>{});
  // The object is known exactly by now, so a further query costs no drawing.
  EXPECT_EQ(tree.geometryPasses, 1);
}

TEST(QorSpatialTreeTest, RefineAllMakesEveryEntryBelowTheCellExactInOnePass)
{
  QorTestSpatialTree tree(1.0);
  tree.add(1, {0, 0, 0}, {4, 4, 4}, cube({0, 0, 0}, 2.0));
  tree.flushPending();
  ASSERT_GT(entryCount(tree.root(), 1), 0);
  ASSERT_EQ(entryCount(tree.root(), 1, true), 0);
  // Refines without any query shape. The object occupies many cells, yet is drawn once, since one
  // drawing replaces its entries in all of them.
  tree.root()->refineAll();
  EXPECT_EQ(tree.geometryPasses, 1);
  EXPECT_GT(entryCount(tree.root(), 1, true), 0);
  EXPECT_EQ(entryCount(tree.root(), 1, true), entryCount(tree.root(), 1))
      << "a coarse entry left in a descendant";
  tree.root()->refineAll();
  EXPECT_EQ(tree.geometryPasses, 1) << "exact entries are not refined again";
}

TEST(QorSpatialTreeTest, ACellBoxQueryFindsWhatTheOtherCellsBoxMeets)
{
  QorTestSpatialTree tree(1.0);
  tree.add(1, {0, 0, 0}, {1, 1, 1});
  tree.add(2, {10, 10, 10}, {11, 11, 11});
  tree.flushPending();
  QorSpatialTreeCellArray path;
  // Parents are listed before their children, and a cell with children that holds the point is
  // followed by a child that holds it. The last cell is therefore a leaf.
  tree.root()->queryPoint(path, {10.5, 10.5, 10.5}, true);
  ASSERT_FALSE(path.empty());
  const QorSpatialTreeCell& leaf = *path.back();
  QorSpatialTreeCellArray byCell, byBox;
  tree.root()->queryCellBox(byCell, leaf, true);
  KyGePoint3d low, high;
  leaf.getMinMax(low, high);
  tree.root()->queryBox(byBox, low, high, true);
  // The same cells in the same order: a cell used as the query shape follows the rules of its box,
  // including those for touching faces.
  EXPECT_EQ(byCell, byBox);
  EXPECT_EQ(idsOf(byCell), std::vector<std::int32_t>{2});
}

TEST(QorSpatialTreeTest, AnObjectDrawingOnlyLineWorkFallsBackToExactExtents)
{
  QorTestSpatialTree tree(1.0);
  // Without a body the full drawing is a line, which the recorder ignores.
  tree.add(4, {0, 0, 0}, {1, 1, 1});
  tree.flushPending();
  EXPECT_EQ(boxQuery(tree, {0, 0, 0}, {1, 1, 1}), (std::vector<std::int32_t>{4}));
  EXPECT_EQ(tree.geometryPasses, 1);
  // One call from the flush and one from the fallback: the exact pass left no entry, so the object
  // was drawn by its extents again and those entries were marked exact. Without that mark each
  // later query would repeat both passes.
  EXPECT_EQ(tree.extentsPasses, 2);
  EXPECT_GT(entryCount(tree.root(), 4, true), 0);
  EXPECT_EQ(entryCount(tree.root(), 4, true), entryCount(tree.root(), 4));
  boxQuery(tree, {0, 0, 0}, {1, 1, 1});
  EXPECT_EQ(tree.geometryPasses, 1) << "exact entries are not refined again";
  EXPECT_FALSE(tree.isPending(4));
}

TEST(QorSpatialTreeTest, AFailedExactPassLeavesTheObjectPending)
{
  QorTestSpatialTree tree(1.0);
  tree.add(4, {0, 0, 0}, {1, 1, 1});
  tree.flushPending();
  tree.failGeometry = true;
  // Refining drops the old entries before drawing. When the drawing fails, the id must go back to
  // the pending ones, or the object would be tracked and yet not found by any query.
  tree.refine({4});
  EXPECT_TRUE(tree.isPending(4));
  EXPECT_EQ(entryCount(tree.root(), 4), 0);
  tree.failGeometry = false;
  // The flush in boxQuery indexes the pending object again, and the query then refines it, this
  // time with success.
  EXPECT_EQ(boxQuery(tree, {0, 0, 0}, {1, 1, 1}), (std::vector<std::int32_t>{4}));
}

TEST(QorSpatialTreeTest, RayAndSphereQueriesFindTheObjectsTheyReach)
{
  QorTestSpatialTree tree(1.0);
  tree.add(1, {0, 0, 0}, {1, 1, 1}, cube({0, 0, 0}, 1.0));
  tree.add(2, {5, 0, 0}, {6, 1, 1}, cube({5, 0, 0}, 1.0));
  tree.add(3, {0, 5, 0}, {1, 6, 1}, cube({0, 5, 0}, 1.0));
  tree.flushPending();
  QorSpatialTreeCellArray cells;
  // Follows the x axis at y = z = 0.5 and passes through cubes 1 and 2; cube 3 begins at y = 5.
  tree.root()->queryRay(cells, {-10, 0.5, 0.5}, {1, 0, 0}, true);
  EXPECT_EQ(idsOf(cells), (std::vector<std::int32_t>{1, 2}));
  cells.clear();
  tree.root()->queryRay(cells, {0.5, 20, 0.5}, {0, -1, 0}, true);
  EXPECT_EQ(idsOf(cells), (std::vector<std::int32_t>{1, 3}));
  cells.clear();
  tree.root()->querySphere(cells, {5.5, 0.5, 0.5}, 0.4, true);
  EXPECT_EQ(idsOf(cells), (std::vector<std::int32_t>{2}));
  cells.clear();
  tree.root()->queryPoint(cells, {0.5, 5.5, 0.5}, true);
  EXPECT_EQ(idsOf(cells), (std::vector<std::int32_t>{3}));
  cells.clear();
  // The probe spans 4.5 to 5.5, -0.5 to 0.5 and 0.2 to 1.2, so it overlaps only a corner region of
  // cube 2.
  const Formix::Body probe = cube({4.5, -0.5, 0.2}, 1.0);
  tree.root()->queryBody(cells, &probe, true);
  EXPECT_EQ(idsOf(cells), (std::vector<std::int32_t>{2}));
  // Three passes for three objects, though the later queries come back to cells already visited.
  // Refining again on each visit would give more.
  EXPECT_EQ(tree.geometryPasses, 3);
}

TEST(QorSpatialTreeTest, QueriesListParentsBeforeChildrenAndStopWhenAsked)
{
  QorTestSpatialTree tree(1.0);
  tree.add(1, {0, 0, 0}, {1, 1, 1});
  tree.flushPending();
  QorSpatialTreeCellArray cells;
  // With the last argument false the walk ends at the cell it was called on.
  tree.root()->queryBox(cells, {-100, -100, -100}, {100, 100, 100}, false);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0], tree.root());
  cells.clear();
  tree.root()->queryBox(cells, {-100, -100, -100}, {100, 100, 100}, true);
  ASSERT_GT(cells.size(), 1u);
  EXPECT_EQ(cells[0], tree.root());
  for (std::size_t i = 1; i < cells.size(); ++i) {
    // Searches only the cells listed before the i-th one for a cell that has it as a child.
    // Callers may rely on this order, for instance to take the last cell of a point query as the
    // deepest.
    const auto parent = std::find_if(cells.begin(), cells.begin() + i, [&](auto* c) {
      for (int k = 0; k < 8 && !c->isLeaf(); ++k)
        if (c->child(k) == cells[i])
          return true;
      return false;
    });
    EXPECT_NE(parent, cells.begin() + i) << "cell " << i << " comes before its parent";
  }
  cells.clear();
  // When the starting cell itself misses the shape, not even that cell is listed.
  tree.root()->queryBox(cells, {200, 200, 200}, {300, 300, 300}, true);
  EXPECT_TRUE(cells.empty());
}

TEST(QorSpatialTreeTest, RemoveTakesOneEntryPerCellAndForgetsTheObject)
{
  QorTestSpatialTree tree(1.0);
  tree.add(1, {0, 0, 0}, {3, 3, 3});
  tree.add(2, {0, 0, 0}, {3, 3, 3});
  tree.flushPending();
  QorSpatialTreeCellArray cells;
  ASSERT_EQ(tree.cellsOf(1, cells), Kymo::eOk);
  EXPECT_GT(cells.size(), 1u);
  // The second object covers the same box, so it has entries in the same cells. Its unchanged
  // count proves that only the entries of the removed id go.
  const int others = entryCount(tree.root(), 2);
  EXPECT_EQ(tree.remove(1), Kymo::eOk);
  EXPECT_EQ(entryCount(tree.root(), 1), 0);
  EXPECT_EQ(entryCount(tree.root(), 2), others);
  EXPECT_EQ(tree.trackedCount(), 1);
  // The id is no longer tracked after the first removal, which the second one reports.
  EXPECT_EQ(tree.remove(1), Kymo::eKeyNotFound);
  cells.clear();
  EXPECT_EQ(tree.cellsOf(1, cells), Kymo::eNothingToClear);
  // The box is still in the test tree's own map, so marking the id again is enough for the flush
  // to index it anew.
  tree.markPending(1);
  tree.flushPending();
  EXPECT_EQ(tree.trackedCount(), 2);
  EXPECT_GT(entryCount(tree.root(), 1), 0);
}

TEST(QorSpatialTreeTest, InvalidateDropsEntriesAndIndexesAgainAtTheNextFlush)
{
  QorTestSpatialTree tree(1.0);
  tree.add(1, {0, 0, 0}, {1, 1, 1});
  tree.flushPending();
  const int before = entryCount(tree.root(), 1);
  // The new box is stored first, then the entries are dropped. invalidate draws nothing itself: it
  // only marks the id, and the flush inside boxQuery reads the box that is current by then.
  tree.objects[1] = {{20, 20, 20}, {21, 21, 21}, std::nullopt};
  tree.invalidate(1);
  EXPECT_EQ(entryCount(tree.root(), 1), 0);
  EXPECT_TRUE(tree.isPending(1));
  EXPECT_EQ(boxQuery(tree, {0, 0, 0}, {1, 1, 1}), std::vector<std::int32_t>{});
  EXPECT_EQ(boxQuery(tree, {20, 20, 20}, {21, 21, 21}), (std::vector<std::int32_t>{1}));
  EXPECT_GT(before, 0);
  // The object's cells are its new ones only.
  QorSpatialTreeCellArray cells;
  ASSERT_EQ(tree.cellsOf(1, cells), Kymo::eOk);
  // The tree keeps a list of cells per object. Equal counts show that the cells of the old
  // position have left that list; stale ones would make it longer than the entries found.
  EXPECT_EQ(static_cast<int>(cells.size()), entryCount(tree.root(), 1));
  for (const QorSpatialTreeCell* cell : cells)
    EXPECT_GT(cell->centre().x, 19.0);
}

TEST(QorSpatialTreeTest, ClearAndResetIndexEveryObjectAgain)
{
  QorTestSpatialTree tree(1.0);
  tree.add(1, {0, 0, 0}, {1, 1, 1});
  tree.add(2, {5, 5, 5}, {6, 6, 6});
  tree.flushPending();
  // Clearing drops entries and tracking but turns each tracked id into a pending one, so the next
  // flush rebuilds the index without the owner adding anything.
  EXPECT_EQ(tree.clear(), Kymo::eOk);
  EXPECT_EQ(tree.trackedCount(), 0);
  EXPECT_TRUE(tree.isPending(1) && tree.isPending(2));
  tree.flushPending();
  EXPECT_EQ(tree.trackedCount(), 2);
  EXPECT_EQ(boxQuery(tree, {5, 5, 5}, {6, 6, 6}), (std::vector<std::int32_t>{2}));

  // Goes further than clear: the grown cells are gone as well, and the root is again a single
  // empty cell of the base size.
  tree.reset();
  EXPECT_EQ(tree.root()->edge(), 1.0);
  EXPECT_TRUE(tree.root()->isEmptyLeaf());
  EXPECT_EQ(boxQuery(tree, {0, 0, 0}, {1, 1, 1}), (std::vector<std::int32_t>{1}));
}

struct BaseSizeCase {
  const char* name;
  double size;
  Kymo::ErrorStatus want;
};
const BaseSizeCase kBaseSizeCases[] = {
    {"positive", 4.0, Kymo::eOk},
    {"zero", 0.0, Kymo::eInvalidInput},
    {"negative", -2.0, Kymo::eInvalidInput},
    {"infinite", kInf, Kymo::eInvalidInput},
    {"notANumber", std::nan(""), Kymo::eInvalidInput},
};
class QorSpatialTreeBaseSize : public ::testing::TestWithParam<BaseSizeCase> {};
TEST_P(QorSpatialTreeBaseSize, IsRefusedUnlessPositiveAndFinite)
{
  const BaseSizeCase& c = GetParam();
  QorTestSpatialTree tree(1.0);
  tree.add(1, {0, 0, 0}, {3, 3, 3});
  tree.flushPending();
  EXPECT_EQ(tree.setBaseSize(c.size), c.want);
  // An accepted size throws the index away and leaves the object pending under a root of the new
  // edge. A refused one must change nothing, neither the size in force nor the object's entries.
  const bool taken = c.want == Kymo::eOk;
  EXPECT_DOUBLE_EQ(tree.baseSize(), taken ? c.size : 1.0);
  EXPECT_EQ(tree.isPending(1), taken);
  if (taken) {
    EXPECT_DOUBLE_EQ(tree.root()->edge(), c.size);
  }
  // Rounding ends whatever was asked.
  EXPECT_GT(tree.roundSize(1e6), 0.0);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorSpatialTreeBaseSize, ::testing::ValuesIn(kBaseSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorSpatialTreeTest, ATreeMadeWithABadBaseSizeUsesOneInch)
{
  QorTestSpatialTree tree(0.0);
  EXPECT_DOUBLE_EQ(tree.baseSize(), 1.0);
  // 3 is midway between 2 and 4 and goes up, the result for base 1, so the replaced base is really
  // the one in use.
  EXPECT_DOUBLE_EQ(tree.roundSize(3.0), 4.0);
}

TEST(QorSpatialTreeTest, ObjectsWithNonFiniteExtentsAreSkipped)
{
  QorTestSpatialTree tree(1.0);
  // Only one coordinate is infinite here, and one is NaN in the next object; a single bad value is
  // enough to leave out the whole box.
  tree.add(1, {0, 0, 0}, {kInf, 1, 1});
  tree.add(2, {std::nan(""), 0, 0}, {1, 1, 1});
  tree.add(3, {0, 0, 0}, {1, 1, 1});
  tree.flushPending();
  EXPECT_EQ(entryCount(tree.root(), 1), 0);
  EXPECT_EQ(entryCount(tree.root(), 2), 0);
  // Bad objects in the same flush must not keep a good one from being indexed.
  EXPECT_EQ(boxQuery(tree, {0, 0, 0}, {2, 2, 2}), (std::vector<std::int32_t>{3}));
  // Growing toward an infinite corner would enlarge the root up to the limit of a double, so a
  // small edge shows that the bad boxes were dropped before any growth.
  EXPECT_LT(tree.root()->edge(), 1e6);
}

TEST(QorSpatialTreeTest, AFarAwayObjectGrowsTheRootUntilItFits)
{
  QorTestSpatialTree tree(1.0);
  tree.add(1, {1e6, 1e6, 1e6}, {1e6 + 2, 1e6 + 2, 1e6 + 2});
  tree.flushPending();
  // From edge 1 it takes twenty doublings: growing upward, the high faces lie at 2^n - 0.5, and
  // 2^20 - 0.5 = 1048575.5 is the first of these beyond 1000002.
  EXPECT_TRUE(tree.root()->contains({1e6 + 2, 1e6 + 2, 1e6 + 2}));
  EXPECT_EQ(boxQuery(tree, {1e6, 1e6, 1e6}, {1e6 + 1, 1e6 + 1, 1e6 + 1}),
            (std::vector<std::int32_t>{1}));
  EXPECT_EQ(boxQuery(tree, {0, 0, 0}, {1, 1, 1}), std::vector<std::int32_t>{});
}

TEST(QorSpatialTreeTest, PruningDropsOnlyEmptyLeaves)
{
  QorTestSpatialTree tree(1.0);
  tree.add(1, {0.1, 0.1, 0.1}, {0.2, 0.2, 0.2});
  tree.flushPending();
  // Splits down to edge 0.125 only to make empty cells, and the growth after it adds seven more.
  // Pruning has something to drop at both ends of the tree.
  tree.root()->firstCellOfSize(0.125);
  tree.growRoot({-5, -5, -5});
  int before = 0;
  // cellCount is given a counter that starts at 0, and a fresh one is used for the second count.
  tree.root()->cellCount(before);
  tree.prune();
  int after = 0;
  tree.root()->cellCount(after);
  EXPECT_LT(after, before);
  // The cell holding the entry and its ancestors survive, and the entry with them.
  EXPECT_EQ(entryCount(tree.root(), 1), 1);
  tree.remove(1);
  // With the last entry gone, dropping empty leaves empties their parents in turn, until the root
  // alone is left.
  tree.prune();
  EXPECT_TRUE(tree.root()->isEmptyLeaf());
}

/// Each cell's centre, edge and entry ids in their order, depth first.
void describe(const QorSpatialTreeCell* cell, std::vector<std::string>& out)
{
  // std::to_string writes six decimals, so positions that differ by less than that read the same.
  // The exact flags of the entries are not written at all: trees that differ only in those count
  // as equal.
  std::string text = std::to_string(cell->centre().x) + " " + std::to_string(cell->centre().y) +
                     " " + std::to_string(cell->centre().z) + " " + std::to_string(cell->edge());
  if (cell->entries())
    for (const QorSpatialTreeEntry& entry : cell->entries()->entries())
      text += " " + std::to_string(entry.id());
  // Added before the children, so the position in the list also fixes the cell's place in the
  // tree. Two equal lists mean the same subdivision.
  out.push_back(text);
  for (int k = 0; k < QorSpatialTreeCell::kChildren && !cell->isLeaf(); ++k)
    describe(cell->child(k), out);
}

using ObjectList = std::vector<QorTestSpatialTree::Object>;

// The same seed repeats the same boxes within one build, but the standard fixes neither what the
// distributions return nor the order in which the arguments below are evaluated. Tests should
// therefore compare two trees made from one list, and not expect particular coordinates. Sizes are
// not negative, so high is at or above low.
ObjectList randomBoxes(unsigned seed, int count, double domain, double largest)
{
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> where(-domain, domain), size(0.0, largest);
  ObjectList boxes;
  for (int i = 0; i < count; ++i) {
    const KyGePoint3d low(where(random), where(random), where(random));
    boxes.push_back({low, low + KyGeVector3d(size(random), size(random), size(random))});
  }
  return boxes;
}

/// The same cells with the same entries, and each object's cells in the same order.
void expectSameTree(QorSpatialTree& a, QorSpatialTree& b, const std::vector<std::int32_t>& ids)
{
  std::vector<std::string> cellsOfA, cellsOfB;
  describe(a.root(), cellsOfA);
  describe(b.root(), cellsOfB);
  EXPECT_EQ(cellsOfA, cellsOfB);
  for (std::int32_t id : ids) {
    QorSpatialTreeCellArray cellsA, cellsB;
    // Compares the per-object cell lists as well, which the walk over the cells doesn't see. A
    // failed ASSERT leaves only this helper, not the calling test.
    ASSERT_EQ(a.cellsOf(id, cellsA), Kymo::eOk);
    ASSERT_EQ(b.cellsOf(id, cellsB), Kymo::eOk);
    ASSERT_EQ(cellsA.size(), cellsB.size()) << id;
    // Compares centres and not addresses, since each tree owns its own cells.
    for (std::size_t k = 0; k < cellsA.size(); ++k)
      EXPECT_TRUE(cellsA[k]->centre().isEqualTo(cellsB[k]->centre())) << id;
  }
}

/// The tree of the objects as a flush makes it, and as inserting them one
/// after another in the order the flush drew them makes it.
void expectFlushedAsInsertedOneByOne(const ObjectList& objects)
{
  QorTestSpatialTree flushed(1.0), oneByOne(1.0);
  std::vector<std::int32_t> ids;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Ids start at 1 because the tree refuses 0.
    const auto id = static_cast<std::int32_t>(i + 1);
    for (QorTestSpatialTree* tree : {&flushed, &oneByOne}) {
      tree->objects[id] = objects[i];
      ASSERT_EQ(tree->markPending(id), Kymo::eOk);
    }
    ids.push_back(id);
  }
  // Has to run first: it fills `drawn`, the order in which the other tree must insert.
  flushed.flushPending();
  // With drawing switched off, this flush only makes the ids tracked. No cell is touched, so the
  // root doesn't grow before the insertions that are to be compared.
  oneByOne.skipExtents = true;
  oneByOne.flushPending();
  // Must be off again before refining, or the fallback to extents would record nothing and the
  // second tree would stay empty.
  oneByOne.skipExtents = false;
  // Drawn in full the objects draw only line work, and are then inserted by
  // their extents one after another.
  oneByOne.refine(flushed.drawn);
  expectSameTree(flushed, oneByOne, ids);
}

// Flushing finds the cells of all the objects drawn at once, in an order of
// its own; the tree must come out as inserting each object in turn makes it,
// also where the root grows on the way and points lie on the faces of cells.
TEST(QorSpatialTreeTest, FlushingBuildsTheTreeThatInsertingOneByOneBuilds)
{
  // Boxes far apart grow the root on the way; larger ones take several cells.
  ObjectList boxes{{{0, 0, 0}, {0.5, 0.5, 0.5}},
                   {{-3, 2, 1}, {-2, 2.5, 1}},
                   {{7, -9, 4}, {8, -8, 4.5}},
                   {{1, 1, 1}, {1, 1, 1}},
                   {{-20, 30, -11}, {-19.5, 31, -10}}};
  // Sixty boxes scattered up to 25 units from the origin, added after the hand-made ones so that
  // those decide the first growths of the root.
  const ObjectList scattered = randomBoxes(7, 60, 25.0, 2.0);
  boxes.insert(boxes.end(), scattered.begin(), scattered.end());
  expectFlushedAsInsertedOneByOne(boxes);
}

// Where cells hold many entries, each keeps them in the order they were drawn.
TEST(QorSpatialTreeTest, FlushedCellsKeepTheirEntriesInDrawingOrder)
{
  // A hundred and fifty boxes within about 1.5 units of the origin and up to 1 long have to share
  // cells, which makes the order inside each cell visible.
  expectFlushedAsInsertedOneByOne(randomBoxes(8, 150, 1.5, 1.0));
}

// A tree may record samples that aren't its cells' centres: points apart
// in one cell, and a sample larger than the root that every point's cell is.
TEST(QorSpatialTreeTest, FlushedSamplesAwayFromCellCentresKeepTheirOrder)
{
  ObjectList objects = randomBoxes(9, 20, 1.5, 0.4);
  const std::vector<std::vector<KyGePoint3d>> samples{
      {{0.1, 0.1, 0.1}, {0.4, 0.2, 0.3}}, {{0.3, 0.1, 0.2}}, {{0.2, 0.4, 0.1}, {1.3, 0.2, 0.2}}};
  // Places the sampled objects at positions 0, 3 and 6, between ordinary boxes. Their entries then
  // meet others from before and after in the same cells, and a wrong order would show.
  for (std::size_t i = 0; i < samples.size(); ++i)
    objects.insert(objects.begin() + static_cast<std::ptrdiff_t>(3 * i),
                   QorTestSpatialTree::Object{{}, {}, std::nullopt, samples[i], 0.5});
  // An edge of 64 exceeds the root's, so findOrCreate stops at the root for both points instead of
  // going down to a cell.
  objects.push_back({{}, {}, std::nullopt, {{-0.2, 0.3, 0.1}, {0.9, -0.7, 0.2}}, 64.0});
  expectFlushedAsInsertedOneByOne(objects);
}

/// The ids in the cells a box query on the tree returns, sorted once each.
std::vector<std::int32_t> idsMeeting(QorSpatialTree& tree, const KyGePoint3d& low,
                                     const KyGePoint3d& high)
{
  // Asks the cells directly and doesn't flush, so objects still pending are not found. That suits
  // the loading tests, which check what addBoxes alone has done.
  QorSpatialTreeCellArray cells;
  tree.root()->queryBox(cells, low, high, true);
  std::vector<std::int32_t> ids;
  for (const QorSpatialTreeCell* cell : cells)
    if (cell->entries())
      for (const QorSpatialTreeEntry& entry : cell->entries()->entries())
        ids.push_back(entry.id());
  std::sort(ids.begin(), ids.end());
  // unique removes only neighbours, hence the sort before it. An object with entries in several of
  // the cells would otherwise be listed once for each.
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

namespace {
struct LoadCase {
  const char* name;
  ObjectList boxes;
};

// Loading boxes from arrays must leave the tree that inserting their
// objects one after another in the same order leaves: the same cells, each
// with the same entries in the same order, and the same ids for any query.
class QorSpatialTreeLoad : public ::testing::TestWithParam<LoadCase> {};
TEST_P(QorSpatialTreeLoad, LeavesTheTreeInsertingOneByOneLeaves)
{
  const ObjectList& objects = GetParam().boxes;
  QorTestSpatialTree loaded(1.0), oneByOne(1.0);
  std::vector<std::int32_t> ids;
  std::vector<QorSpatialTreeBox> boxes;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const auto id = static_cast<std::int32_t>(i + 1);
    oneByOne.objects[id] = objects[i];
    // Only the tree filled one by one needs the objects and marks: its indexing calls back for
    // them. The loaded tree gets ids and boxes directly, and its object map stays empty.
    ASSERT_EQ(oneByOne.markPending(id), Kymo::eOk);
    ids.push_back(id);
    // Ids and boxes are matched by position, so both vectors must grow together.
    boxes.push_back({objects[i].low, objects[i].high});
  }
  ASSERT_EQ(loaded.addBoxes(ids, boxes, true), Kymo::eOk);
  // The same steps as in expectFlushedAsInsertedOneByOne: track without drawing, then let refine
  // insert in a given order. Here it is the order of the arrays, which addBoxes has to reproduce.
  oneByOne.skipExtents = true;
  oneByOne.flushPending();
  oneByOne.skipExtents = false;
  oneByOne.refine(ids);
  // Asks for the cells of each id, including those whose boxes aren't finite. Such objects must
  // still be tracked in both trees, with as many cells in one as in the other.
  expectSameTree(loaded, oneByOne, ids);
  EXPECT_EQ(loaded.trackedCount(), oneByOne.trackedCount());
  // The two hundred query boxes reach beyond the loaded space, so some of them meet nothing in
  // either tree.
  for (const QorTestSpatialTree::Object& query : randomBoxes(11, 200, 30.0, 3.0))
    EXPECT_EQ(idsMeeting(loaded, query.low, query.high),
              idsMeeting(oneByOne, query.low, query.high));
}

// Takes the given boxes by value and appends the random ones, so the hand-made boxes get the
// lowest ids and are inserted first.
ObjectList withRandomBoxes(ObjectList boxes, unsigned seed, int count, double domain,
                           double largest)
{
  const ObjectList more = randomBoxes(seed, count, domain, largest);
  boxes.insert(boxes.end(), more.begin(), more.end());
  return boxes;
}

INSTANTIATE_TEST_SUITE_P(
    , QorSpatialTreeLoad,
    ::testing::Values(
        // Far apart, the root grows on the way; larger boxes take several cells.
        LoadCase{"GrowingRoot", withRandomBoxes({{{0, 0, 0}, {0.5, 0.5, 0.5}},
                                                 {{-3, 2, 1}, {-2, 2.5, 1}},
                                                 {{7, -9, 4}, {8, -8, 4.5}},
                                                 {{-20, 30, -11}, {-19.5, 31, -10}}},
                                                7, 60, 25.0, 2.0)},
        LoadCase{"CrowdedCells", randomBoxes(8, 400, 1.5, 1.0)},
        LoadCase{"SmallBoxesOverALargeSpace", randomBoxes(12, 3000, 20.0, 0.1)},
        // Corners given the wrong way round, a point, a flat box, boxes that
        // aren't finite (left out) and a high corner that isn't a number
        // (whose low corner is taken for it).
        LoadCase{"OddBoxes",
                 {{{1, 1, 1}, {-1, -1, -1}},
                  {{2, 2, 2}, {2, 2, 2}},
                  {{0, 0, 3}, {4, 4, 3}},
                  {{0, 0, 0}, {kInf, 1, 1}},
                  {{-kInf, 0, 0}, {1, 1, 1}},
                  {{0.25, 0.25, 0.25}, {std::nan(""), 0.5, 0.5}}}}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });
} // namespace

TEST(QorSpatialTreeTest, LoadingBoxesRefusesBadInputAndKeepsTheRest)
{
  QorTestSpatialTree tree(1.0);
  const std::vector<QorSpatialTreeBox> boxes{
      {{0, 0, 0}, {0.1, 0.1, 0.1}}, {{1, 1, 1}, {1.1, 1.1, 1.1}}, {{2, 2, 2}, {2.1, 2.1, 2.1}}};
  const std::vector<std::int32_t> two{1, 2};
  // Two ids for three boxes: a mismatch is found before anything is loaded, so there is no
  // half-filled tree to clean up.
  EXPECT_EQ(tree.addBoxes(two, boxes, true), Kymo::eInvalidInput);
  EXPECT_EQ(tree.trackedCount(), 0);
  EXPECT_TRUE(tree.root()->isEmptyLeaf());

  const std::vector<std::int32_t> withZero{1, 0, 3};
  // A zero id costs only its own box. The call reports the error, yet ids 1 and 3 are loaded, and
  // 3 keeps the third box: leaving out an entry must not shift the matching of the rest.
  EXPECT_EQ(tree.addBoxes(withZero, boxes, true), Kymo::eInvalidIndex);
  EXPECT_EQ(tree.trackedCount(), 2);
  EXPECT_EQ(idsMeeting(tree, {1, 1, 1}, {1.1, 1.1, 1.1}), std::vector<std::int32_t>{});
  EXPECT_EQ(idsMeeting(tree, {2, 2, 2}, {2.1, 2.1, 2.1}), std::vector<std::int32_t>{3});

  const std::vector<std::int32_t> far{4};
  // Finite, but beyond what doubling the root can reach, as with the growth tests.
  const std::vector<QorSpatialTreeBox> unreachable{{{0, 0, 0}, {1e308, 1e308, 1e308}}};
  EXPECT_EQ(tree.addBoxes(far, unreachable, true), Kymo::eInvalidInput);
  // 2 + 1 = 3: the object stays tracked although its box was refused and the call returned an
  // error.
  EXPECT_EQ(tree.trackedCount(), 3);
}

TEST(QorSpatialTreeTest, LoadingABoxAgainMovesTheObjectAndClearsItsPendingMark)
{
  QorTestSpatialTree tree(1.0);
  const std::vector<std::int32_t> ids{1};
  ASSERT_EQ(tree.addBoxes(ids, std::vector<QorSpatialTreeBox>{{{0, 0, 0}, {0.1, 0.1, 0.1}}}, true),
            Kymo::eOk);
  // Drops the entries and marks the id, so that the second load finds a pending object.
  tree.invalidate(1);
  ASSERT_TRUE(tree.isPending(1));
  ASSERT_EQ(tree.addBoxes(ids, std::vector<QorSpatialTreeBox>{{{3, 3, 3}, {3.1, 3.1, 3.1}}}, true),
            Kymo::eOk);
  // Without clearing the mark, the flush below would index id 1 once more from the test tree's
  // map, where it has no box, and the loaded position would be lost or doubled.
  EXPECT_FALSE(tree.isPending(1));
  tree.add(2, {0, 0, 0}, {0.1, 0.1, 0.1});
  tree.flushPending();
  EXPECT_EQ(idsMeeting(tree, {0, 0, 0}, {0.1, 0.1, 0.1}), std::vector<std::int32_t>{2});
  EXPECT_EQ(idsMeeting(tree, {3, 3, 3}, {3.1, 3.1, 3.1}), std::vector<std::int32_t>{1});
  QorSpatialTreeCellArray cells;
  ASSERT_EQ(tree.cellsOf(1, cells), Kymo::eOk);
  // A single cell shows that nothing of the first load is left in the object's list.
  EXPECT_EQ(cells.size(), 1u);
}

TEST(QorSpatialTreeTest, CellsAreCountedWhileTheyLive)
{
  // The count covers the live cells of the whole process, so only differences from this value are
  // meaningful.
  const int before = QorSpatialTreeCell::liveCount();
  {
    QorTestSpatialTree tree(1.0);
    tree.root()->split();
    // The root and its eight children.
    EXPECT_EQ(QorSpatialTreeCell::liveCount(), before + 9);
    // A new root and seven new children: the old root takes the eighth slot.
    ASSERT_TRUE(tree.growRoot({5, 5, 5}));
    // 9 + 1 + 7 = 17. One more would mean that a new child was made for the old root's slot and
    // not freed.
    EXPECT_EQ(QorSpatialTreeCell::liveCount(), before + 17);
  }
  // The tree left its scope above, and the whole subdivision must have gone with it.
  EXPECT_EQ(QorSpatialTreeCell::liveCount(), before);
}

TEST(QorSpatialTreeRecorderTest, KeepsItsIdStackAboveMinusOne)
{
  QorTestSpatialTree tree;
  QorStreamSpatialTree& recorder = tree.recorder();
  EXPECT_EQ(recorder.currentId(), -1);
  recorder.pushId(5);
  EXPECT_EQ(recorder.currentId(), 5);
  recorder.popId();
  // One more pop than pushes: it has no effect, and the empty stack keeps answering -1.
  recorder.popId();
  EXPECT_EQ(recorder.currentId(), -1);
  recorder.popId();
  EXPECT_EQ(recorder.currentId(), -1);
}

/// Object 9 tracked over the unit box with its entries dropped, its id
/// pushed on the tree's recorder.
QorStreamSpatialTreeAdd& recorderForObject9(QorTestSpatialTree& tree)
{
  // insert refuses untracked ids, so the object is first indexed properly and then invalidated:
  // tracked, but without entries, so counts start from 0. The flush has also grown the root over
  // the unit box. The caller has to pop the id when done, and the reference lives only as long as
  // the tree.
  tree.add(9, {0, 0, 0}, {1, 1, 1});
  tree.flushPending();
  tree.invalidate(9);
  tree.recorder().pushId(9);
  return tree.recorder();
}

TEST(QorSpatialTreeRecorderTest, ABlockGivesTheCellsItTouchesAndExtentsEveryCandidate)
{
  QorTestSpatialTree tree(1.0);
  auto& recorder = recorderForObject9(tree);
  // A small block inside one cell of edge 0.5.
  recorder.boundBlock(KyGeBoundBlock3d({0.1, 0.1, 0.1}, {0.2, 0.2, 0.2}));
  // lastAdded covers the latest drawing call alone; it goes from 1 to 2 below, not to 3.
  EXPECT_EQ(recorder.lastAdded(), 1);
  // Straddling the face x = 0: two cells.
  recorder.boundBlock(KyGeBoundBlock3d({-0.1, 0.1, 0.1}, {0.1, 0.2, 0.2}));
  EXPECT_EQ(recorder.lastAdded(), 2);
  // Extents take every candidate of the snapped span, with no touch test.
  recorder.drawExtents(QorGeExtents3d({0.1, 0.1, 0.1}, {0.2, 0.2, 0.2}));
  // Snapping 0.1 to 0.2 gives two centres on each axis, 0.25 and 0.75, and so 2 * 2 * 2 = 8
  // candidates. The block with the same corners took only the one it touches.
  EXPECT_EQ(recorder.lastAdded(), 8);
  // Line work leaves nothing.
  recorder.line3d({0, 0, 0}, {5, 5, 5});
  recorder.circle({0, 0, 0}, 3.0, KyGeVector3d::kZAxis);
  // Still the 8 of the extents: calls that record nothing don't reset the value.
  EXPECT_EQ(recorder.lastAdded(), 8);
  // 1 + 2 + 8 = 11. Entries of separate calls add up, also where the same cell was taken before.
  EXPECT_EQ(entryCount(tree.root(), 9), 11);
  recorder.popId();
}

// Cells of edge 0.5 around the origin: a block meets the cells it shares a
// point with, touching within the equal-point tolerance included.
TEST(QorSpatialTreeRecorderTest, BlocksTakeTheCellsTheyMeet)
{
  struct Case {
    const char* name;
    KyGeBoundBlock3d block;
    int cells;
  };
  const double tol = KyGeContext::gTol.equalPoint();
  // Along an axis the cells run from -0.5 to 0, 0 to 0.5 and 0.5 to 1. A block ending at 0 fills
  // part of the first and touches the second, so it takes two; one ending at -0.001 takes one. The
  // slab rises from (0.05, 0) to (0.95, 0.6): it crosses x = 0.5 near y = 0.3 and y = 0.5 near x =
  // 0.8, and so misses the upper left cell.
  const Case cases[] = {
      {"ending on the face x = 0", KyGeBoundBlock3d({-0.2, 0.1, 0.1}, {0, 0.2, 0.2}), 2},
      {"ending within the tolerance of it",
       KyGeBoundBlock3d({-0.2, 0.1, 0.1}, {-tol / 2, 0.2, 0.2}), 2},
      {"ending short of it", KyGeBoundBlock3d({-0.2, 0.1, 0.1}, {-0.001, 0.2, 0.2}), 1},
      {"starting short of the face y = 0.5", KyGeBoundBlock3d({0.1, 0.1, 0.1}, {0.2, 0.499, 0.2}),
       1},
      {"starting on it: the snapped span leaves the cell below out",
       KyGeBoundBlock3d({0.1, 0.5, 0.1}, {0.2, 0.6, 0.2}), 1},
      // A slanted slab crosses three of the four cells its box covers.
      {"slanted across the cells",
       KyGeBoundBlock3d({0.05, 0.0, 0.1}, {0.9, 0.6, 0}, {-0.01, 0.015, 0}, {0, 0, 0.1}), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new tree for each case keeps the root's size and the entries of one block from influencing
    // the next.
    QorTestSpatialTree tree(1.0);
    auto& recorder = recorderForObject9(tree);
    recorder.boundBlock(c.block);
    EXPECT_EQ(recorder.lastAdded(), c.cells);
    recorder.popId();
  }
}

// The tree's own block query indexes what is pending before it walks.
TEST(QorSpatialTreeTest, ATreeBlockQueryFindsObjectsStillPending)
{
  QorTestSpatialTree tree(1.0);
  tree.add(1, {0.1, 0.1, 0.1}, {0.2, 0.2, 0.2});
  tree.add(2, {5.1, 5.1, 5.1}, {5.2, 5.2, 5.2});
  QorSpatialTreeCellArray cells;
  // No flush has been called here. The query on the tree does it itself, in contrast to the
  // queries on a cell, before which boxQuery has to flush.
  tree.queryBoundBlock(cells, KyGeBoundBlock3d({0, 0, 0}, {0.3, 0.3, 0.3}));
  // The object far from the block is indexed as well: all pending ids are flushed, not just those
  // the query would meet.
  EXPECT_FALSE(tree.isPending(2));
  EXPECT_EQ(idsOf(cells), std::vector<std::int32_t>{1});
}

TEST(QorSpatialTreeTest, ANewBaseUnitConvertsTheSizeAndIndexesAgain)
{
  QorTestSpatialTree tree(12.0);
  tree.add(1, {0, 0, 0}, {3, 3, 3});
  tree.flushPending();
  // The size is converted from the unit in force, inches at the start: 12 inches become 1 foot. As
  // this is a new base size, the tree starts over with a root of that edge and the object pending.
  tree.setBaseUnit(QorUnitCode::kFoot);
  EXPECT_DOUBLE_EQ(tree.baseSize(), 1.0);
  EXPECT_TRUE(tree.isPending(1));
  EXPECT_DOUBLE_EQ(tree.root()->edge(), 1.0);
  tree.setBaseUnit(QorUnitCode::kMeter);
  // One foot is 0.3048 metres, so this conversion starts from the foot set before and not from the
  // original inches.
  EXPECT_NEAR(tree.baseSize(), 0.3048, 1e-12);
  tree.setBaseUnit(QorUnitCode::kDimensionless); // no conversion: the value stays
  EXPECT_NEAR(tree.baseSize(), 0.3048, 1e-12);
}

TEST(QorSpatialTreeTest, CellsWithEntriesDrawTheirBoxes)
{
  QorTestSpatialTree tree(4.0);
  tree.add(1, {0.5, 0.5, 0.5}, {0.6, 0.6, 0.6});
  tree.flushPending();
  // The object itself is small and sits in a cell far below. This entry is put straight into the
  // root, so that the root is drawn too and can be told from the leaves.
  tree.root()->entryList().append(QorSpatialTreeEntry(1, true));
  QorRecordingStream stream(nullptr);
  tree.root()->drawCells(stream, false, false);
  ASSERT_EQ(stream.lines.size(), 12u) << "the root alone when not recursing";
  // Bottom square first, then the top, then the verticals; 0.95 of the half edge.
  EXPECT_TRUE(stream.lines[0].from.isEqualTo({-1.9, -1.9, -1.9}));
  EXPECT_TRUE(stream.lines[0].to.isEqualTo({1.9, -1.9, -1.9}));
  EXPECT_TRUE(stream.lines[3].to.isEqualTo({-1.9, -1.9, -1.9}));
  EXPECT_TRUE(stream.lines[4].from.isEqualTo({-1.9, -1.9, 1.9}));
  EXPECT_TRUE(stream.lines[8].from.isEqualTo({-1.9, -1.9, -1.9}));
  EXPECT_TRUE(stream.lines[8].to.isEqualTo({-1.9, -1.9, 1.9}));
  EXPECT_TRUE(stream.lines[11].from.isEqualTo({-1.9, 1.9, -1.9}));
  stream.lines.clear();
  tree.root()->drawCells(stream, true, false);
  // Twelve lines for each cell drawn, hence the remainder test. The exact number depends on how
  // many cells the small box took.
  const std::size_t all = stream.lines.size();
  EXPECT_EQ(all % 12, 0u);
  EXPECT_GT(all, 12u);
  stream.lines.clear();
  tree.root()->drawLeafCells(stream, true);
  EXPECT_EQ(stream.lines.size(), all - 12) << "leaves only leave the root out";
}

TEST(QorSpatialTreeTest, ACornerCountsOnlyInsideTheOtherCell)
{
  QorTestSpatialTree tree(4.0);
  QorSpatialTreeCell* root = tree.root();
  root->split();
  root->child(0)->split();
  // Opposite children meet in the centre point alone.
  EXPECT_TRUE(root->child(0)->cornerInside(*root->child(7)));
  // Child 0 of child 0 spans -2 to -1 and so stays clear of child 7, which begins at 0. Child 7 of
  // child 0 spans -1 to 0 and touches it at the origin.
  EXPECT_FALSE(root->child(0)->child(0)->cornerInside(*root->child(7)));
  EXPECT_FALSE(root->child(7)->cornerInside(*root->child(0)->child(0)));
  EXPECT_TRUE(root->child(0)->child(7)->cornerInside(*root->child(7)));
  EXPECT_FALSE(root->child(7)->hasOverlappingChildren()) << "a leaf";
}

namespace {
/// A tree whose objects are indexed exactly from their boxes, so that walks
/// refine nothing and two walks over it see the same cells.
class QorExactBoxTree : public QorTestSpatialTree {
public:
  Kymo::ErrorStatus indexByExtents(const std::vector<std::int32_t>& ids,
                                   QorStreamSpatialTree& recorder) override
  {
    // Set on the recorder before drawing, so that what the base class records is exact from the
    // start. A coarse entry would be refined by the first of the two walks compared and could
    // change the cells the second one sees.
    recorder.setExact(true);
    return QorTestSpatialTree::indexByExtents(ids, recorder);
  }
};

/// Every cell that passes the test under parents that pass it, parents
/// first and children in order, read from the cells themselves.
template <class Test>
void walkEveryCell(QorSpatialTreeCell* cell, const Test& test, QorSpatialTreeCellArray& out)
{
  // A cell that fails hides its whole subtree, so the expected list obeys the same pruning as the
  // tree's own walk. Only the test and this order are taken as given; no shortcut of the walk is
  // used.
  if (!test(cell->centre(), cell->halfEdge()))
    return;
  out.push_back(cell);
  for (int k = 0; k < QorSpatialTreeCell::kChildren && !cell->isLeaf(); ++k)
    walkEveryCell(cell->child(k), test, out);
}

struct WalkCase {
  const char* name;
  unsigned seed;
  /// Objects far out on both sides make the root grow, so old roots sit
  /// among their new siblings at several levels.
  double farOut;
};

// The second and third case grow the root by different amounts; the first leaves out the far
// objects and shows the walk without them.
const WalkCase kWalkCases[] = {
    {"nearTheOrigin", 1, 0.0},
    {"afterGrowingBothWays", 2, 300.0},
    {"afterGrowingFar", 3, 5000.0},
};

class QorSpatialTreeWalk : public ::testing::TestWithParam<WalkCase> {
protected:
  void SetUp() override
  {
    // Seeded before anything else, because onGrid and size both draw from this generator, and the
    // queries of the tests go on from where the set-up leaves it.
    random.seed(GetParam().seed);
    for (std::int32_t id = 1; id <= 300; ++id) {
      const KyGePoint3d low = onGrid(20.0);
      tree.add(id, low, low + KyGeVector3d(size(), size(), size()));
    }
    const double far = GetParam().farOut;
    // One object lies far out on the negative side of all axes, the other positive in x and y but
    // negative in z. The root must grow in opposite directions to take in both.
    if (far > 0) {
      tree.add(301, {-far, -far, -far}, {1 - far, 1 - far, 1 - far});
      tree.add(302, {far, 0.5 * far, -far}, {far + 1, 0.5 * far + 1, 1 - far});
    }
    tree.flushPending();
  }

  /// Coordinates on a quarter grid, so that query faces often lie on cell faces.
  KyGePoint3d onGrid(double reach)
  {
    // Whole numbers times 0.25 are exact in binary. A query face therefore lies exactly on a cell
    // face or clearly off it, with no rounding in between.
    std::uniform_int_distribution<int> where(static_cast<int>(-4 * reach),
                                             static_cast<int>(4 * reach));
    return KyGePoint3d(0.25 * where(random), 0.25 * where(random), 0.25 * where(random));
  }
  // From 0 to 3 in steps of 0.25. Zero is possible, so flat boxes, single points and spheres of
  // radius 0 occur among objects and queries.
  double size() { return 0.25 * std::uniform_int_distribution<int>(0, 12)(random); }

  // Both lists hold pointers into the same tree, so this compares the very cells and their order.
  // It requires that the query leaves the tree unchanged.
  template <class Query, class Test> void expectSameWalk(const Query& query, const Test& test)
  {
    QorSpatialTreeCellArray walked, expected;
    query(walked);
    walkEveryCell(tree.root(), test, expected);
    ASSERT_EQ(walked, expected);
  }

  std::mt19937 random;
  QorExactBoxTree tree;
};

TEST_P(QorSpatialTreeWalk, BoxWalksVisitTheCellsEveryCellTestPasses)
{
  for (int i = 0; i < 60; ++i) {
    const KyGePoint3d low = onGrid(24.0);
    // Up to 12 by 3 by 6, so the spans of the three axes differ and mixing two axes up would show.
    const KyGePoint3d high = low + KyGeVector3d(4 * size(), size(), 2 * size());
    expectSameWalk(
        [&](QorSpatialTreeCellArray& out) { tree.root()->queryBox(out, low, high, true); },
        [&](const KyGePoint3d& c, double h) {
          return QorSpatialTreeCell::intersectsBox(c, h, low, high);
        });
  }
  // The root's own cube, which reaches every cell, and its neighbour, which
  // touches it only with the box's minimum.
  KyGePoint3d low, high;
  tree.root()->getMinMax(low, high);
  // The second box is the root's cube moved by its full width along x. It begins on the root's
  // upper face, which intersectsBox treats as a miss, so both walks must come out empty.
  for (const KyGePoint3d& from : {low, KyGePoint3d(high.x, low.y, low.z)})
    expectSameWalk(
        [&](QorSpatialTreeCellArray& out) {
          tree.root()->queryBox(out, from, from + (high - low), true);
        },
        [&](const KyGePoint3d& c, double h) {
          return QorSpatialTreeCell::intersectsBox(c, h, from, from + (high - low));
        });
}

// A box's walk takes the spans' shortcut; it must visit exactly the cells
// the general block test passes, also where faces come within the
// tolerance of cell faces, and the same block as a parallelepiped too.
TEST_P(QorSpatialTreeWalk, BoundBlockWalksOfABoxVisitTheCellsTheGeneralTestPasses)
{
  // Builds each cell as a block and asks for disjointness, the definition the shortcut is measured
  // against. The returned function holds the block by reference, so the block must outlive it.
  const auto generalTest = [](const KyGeBoundBlock3d& block) {
    return [&block](const KyGePoint3d& c, double h) {
      const double e = 2.0 * h;
      const KyGeBoundBlock3d cube(KyGePoint3d(c.x - h, c.y - h, c.z - h), KyGeVector3d(e, 0, 0),
                                  KyGeVector3d(0, e, 0), KyGeVector3d(0, 0, e));
      return !cube.isDisjoint(block);
    };
  };
  const double tol = KyGeContext::gTol.equalPoint();
  for (int i = 0; i < 60; ++i) {
    // Off the quarter grid by half, once and twice the tolerance, or not at all.
    const double shift = std::array{0.0, 0.5 * tol, -tol, 2.0 * tol}[std::size_t(i % 4)];
    const KyGePoint3d low = onGrid(24.0) + KyGeVector3d(shift, -shift, shift);
    const KyGeBoundBlock3d box(low, low + KyGeVector3d(4 * size(), size(), 2 * size()));
    expectSameWalk(
        [&](QorSpatialTreeCellArray& out) { tree.root()->queryBoundBlock(out, box, true); },
        generalTest(box));
    KyGeBoundBlock3d block = box;
    // Gives the same shape as a general parallelepiped, for which the walk can't take the shortcut
    // for boxes. The cells must still be the same in the same order.
    block.setToBox(false);
    QorSpatialTreeCellArray asBox, asBlock;
    tree.root()->queryBoundBlock(asBox, box, true);
    tree.root()->queryBoundBlock(asBlock, block, true);
    ASSERT_EQ(asBox, asBlock);
  }
}

TEST_P(QorSpatialTreeWalk, SphereRayAndPointWalksVisitTheCellsEveryCellTestPasses)
{
  std::uniform_real_distribution<double> turn(-1.0, 1.0);
  for (int i = 0; i < 100; ++i) {
    const KyGePoint3d at = onGrid(24.0);
    const double radius = size();
    expectSameWalk(
        [&](QorSpatialTreeCellArray& out) { tree.root()->querySphere(out, at, radius, true); },
        [&](const KyGePoint3d& c, double h) {
          return QorSpatialTreeCell::intersectsSphere(c, h, at, radius);
        });
    // Components of either sign and unequal length, so rays leave in arbitrary directions and are
    // not normalized.
    const KyGeVector3d direction(turn(random), turn(random), turn(random));
    expectSameWalk(
        [&](QorSpatialTreeCellArray& out) { tree.root()->queryRay(out, at, direction, true); },
        [&](const KyGePoint3d& c, double h) {
          return QorSpatialTreeCell::intersectsRay(c, h, at, direction);
        });
    // contains is closed, so a point on a cell face leads into several children at once, not down
    // a single path.
    expectSameWalk(
        [&](QorSpatialTreeCellArray& out) { tree.root()->queryPoint(out, at, true); },
        [&](const KyGePoint3d& c, double h) { return QorSpatialTreeCell::contains(c, h, at); });
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, QorSpatialTreeWalk, ::testing::ValuesIn(kWalkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorSpatialTreeTest, AWalkRefinesCoarseEntriesAddedAfterItLastPassedTheirCells)
{
  QorTestSpatialTree tree(1.0);
  tree.add(1, {0, 0, 0}, {1, 1, 1});
  tree.add(2, {0.1, 0.1, 0.1}, {0.2, 0.2, 0.2});
  tree.flushPending();
  // The first query refines both objects. The second finds nothing coarse left, so a tree that
  // remembers which subtrees are all exact will have noted it by now.
  boxQuery(tree, {0, 0, 0}, {1, 1, 1});
  boxQuery(tree, {0, 0, 0}, {1, 1, 1});
  const int passes = tree.geometryPasses;
  // Indexed again from its extents, in cells below the root that walks
  // have found all exact.
  tree.invalidate(2);
  tree.flushPending();
  ASSERT_EQ(entryCount(tree.root(), 2, true), 0);
  // The coarse entries lie only further down. If adding them did not undo such a note on the
  // ancestors, the next walk would pass them by unrefined.
  ASSERT_FALSE(tree.root()->hasEntries());
  EXPECT_EQ(boxQuery(tree, {0.1, 0.1, 0.1}, {0.2, 0.2, 0.2}), (std::vector<std::int32_t>{1, 2}));
  // One more pass, for the object indexed again; the other one is still exact.
  EXPECT_EQ(tree.geometryPasses, passes + 1);
  EXPECT_GT(entryCount(tree.root(), 2, true), 0);
  EXPECT_EQ(entryCount(tree.root(), 2, true), entryCount(tree.root(), 2));
}

TEST(QorSpatialTreeTest, AnEntryKeepsItsExactFlagAndComparesFlagsAndId)
{
  const QorSpatialTreeEntry none;
  EXPECT_TRUE(none.isNull());
  EXPECT_FALSE(none.isExact());
  EXPECT_EQ(none.id(), 0);
  QorSpatialTreeEntry entry(5);
  EXPECT_FALSE(entry.isNull());
  EXPECT_FALSE(entry.isExact());
  entry.setExact(true);
  EXPECT_TRUE(entry.isExact());
  EXPECT_EQ(entry, QorSpatialTreeEntry(5, true));
  // The flag takes part in the comparison, so an entry search by value would tell a coarse entry
  // from an exact one of the same id. The lists therefore search by id.
  EXPECT_NE(entry, QorSpatialTreeEntry(5));
  EXPECT_NE(entry, QorSpatialTreeEntry(6, true));
  entry.setExact(false);
  EXPECT_EQ(entry, QorSpatialTreeEntry(5));
  EXPECT_FALSE(QorSpatialTreeEntry(0, true).isNull()) << "an exact flag makes it no null entry";
}

TEST(QorSpatialTreeTest, AnEntryListFindsAndRemovesTheFirstEntryOfAnId)
{
  QorSpatialTreeEntryList list;
  EXPECT_EQ(list.append(QorSpatialTreeEntry(3)).id(), 3);
  list.append(QorSpatialTreeEntry(5, true));
  list.append(QorSpatialTreeEntry(3, true));
  int index = 7;
  // Id 3 is in the list twice; the coarse entry at index 0 comes first and wins.
  EXPECT_EQ(list.find(3, index), QorSpatialTreeEntry(3));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(list.find(5, index), QorSpatialTreeEntry(5, true));
  EXPECT_EQ(index, 1);
  // A failed search gives a null entry and resets the index to -1, so the position of the previous
  // hit can't be used by mistake.
  EXPECT_TRUE(list.find(9, index).isNull());
  EXPECT_EQ(index, -1);
  EXPECT_FALSE(list.removeId(9));
  EXPECT_TRUE(list.removeId(3));
  ASSERT_EQ(list.size(), 2);
  // The remaining entries close up and keep their order: coarse 3, exact 5, exact 3 becomes exact
  // 5, exact 3.
  EXPECT_EQ(list.entries()[0], QorSpatialTreeEntry(5, true));
  EXPECT_EQ(list.entries()[1], QorSpatialTreeEntry(3, true)) << "the later entry of 3 stays";
  EXPECT_EQ(list.find(3, index), QorSpatialTreeEntry(3, true));
  EXPECT_EQ(index, 1);
}

TEST(QorSpatialTreeTest, ACellMadeAloneIsAnEmptyLeafAtTheOriginOfNoTree)
{
  const int before = QorSpatialTreeCell::liveCount();
  {
    // Such a cell has no tree to call back, but is counted among the live cells like the rest.
    const QorSpatialTreeCell cell;
    EXPECT_EQ(QorSpatialTreeCell::liveCount(), before + 1);
    EXPECT_EQ(cell.centre(), KyGePoint3d(0, 0, 0));
    EXPECT_TRUE(cell.isEmptyLeaf());
    EXPECT_EQ(cell.entries(), nullptr);
    EXPECT_EQ(cell.tree(), nullptr);
  }
  EXPECT_EQ(QorSpatialTreeCell::liveCount(), before);
}

TEST(QorSpatialTreeTest, SplittingPlacesChildKByTheBitsOfK)
{
  QorTestSpatialTree tree(2.0);
  QorSpatialTreeCell* root = tree.root();
  root->split();
  // Bit 4 of k chooses the upper half in x, bit 2 in y and bit 1 in z. Child 5 = 4 + 1 is
  // therefore upper in x and z and lower in y. The slots of growRoot and the descent of
  // findOrCreate use the same numbering.
  const KyGePoint3d want[8] = {{-0.5, -0.5, -0.5}, {-0.5, -0.5, 0.5}, {-0.5, 0.5, -0.5},
                               {-0.5, 0.5, 0.5},   {0.5, -0.5, -0.5}, {0.5, -0.5, 0.5},
                               {0.5, 0.5, -0.5},   {0.5, 0.5, 0.5}};
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    const QorSpatialTreeCell* child = root->child(k);
    EXPECT_EQ(child->centre(), want[k]);
    EXPECT_DOUBLE_EQ(child->edge(), 1.0);
    EXPECT_DOUBLE_EQ(child->halfEdge(), 0.5);
    EXPECT_EQ(child->tree(), &tree);
    EXPECT_TRUE(child->isEmptyLeaf());
  }
  // A split alone gives the cells below nothing to hold; filling them is up to later insertions.
  EXPECT_FALSE(root->hasEntries()) << "splitting moves no entries";
}

TEST(QorSpatialTreeTest, SnappingTakesEachAxisPair)
{
  QorTestSpatialTree tree(32.0);
  // Three different spans, so exchanged arguments would show. 70 goes down to 64 and 75 up to 96,
  // although both lie within one multiple of 32.
  double x0 = -40, x1 = 0, y0 = 10, y1 = 50, z0 = 70, z1 = 75;
  tree.snapToGrid(x0, x1, y0, y1, z0, z1, 32);
  EXPECT_DOUBLE_EQ(x0, -64);
  EXPECT_DOUBLE_EQ(x1, 0);
  EXPECT_DOUBLE_EQ(y0, 0);
  EXPECT_DOUBLE_EQ(y1, 64);
  EXPECT_DOUBLE_EQ(z0, 64);
  EXPECT_DOUBLE_EQ(z1, 96);
}

// The root alone, of edge 1: whatever is inserted with size 1 goes in it.
TEST(QorSpatialTreeTest, StatisticsCountTrackedIdsAndEntrySlots)
{
  QorTestSpatialTree tree(1.0);
  // Keeps the flush from adding entries, so the lists hold only what is inserted by hand below.
  tree.skipExtents = true;
  tree.add(1, {0, 0, 0}, {1, 1, 1});
  tree.add(2, {0, 0, 0}, {1, 1, 1});
  tree.flushPending();
  int added = 0;
  ASSERT_EQ(tree.insert(1, {{0.1, 0.1, 0.1}}, 1.0, &added, false), Kymo::eOk);
  const auto bytes = [&tree] {
    CollectingSink sink;
    tree.printStatistics(sink);
    // Both ids count as tracked from the start, even while the second one has no entry.
    EXPECT_EQ(sink.messages[0], "number of entities being tracked: 2\n");
    return sink.messages[4];
  };
  // 64 for the cell, 4 per slot of its list, 8 per tracked id and 4.
  EXPECT_EQ(bytes(), "bytes used: " + std::to_string(64 + 4 * 2 + 8 * 2 + 4) + "\n");
  ASSERT_EQ(tree.insert(2, {{0.2, 0.2, 0.2}}, 1.0, &added, false), Kymo::eOk);
  // The second entry fills the free slot, so the size stays at 64 + 8 + 16 + 4 = 92. The third
  // needs a longer list and brings it to 100: memory is counted by slots and not by entries.
  EXPECT_EQ(bytes(), "bytes used: " + std::to_string(64 + 4 * 2 + 8 * 2 + 4) + "\n");
  ASSERT_EQ(tree.insert(2, {{0.3, 0.3, 0.3}}, 1.0, &added, false), Kymo::eOk);
  EXPECT_EQ(bytes(), "bytes used: " + std::to_string(64 + 4 * 4 + 8 * 2 + 4) + "\n")
      << "a full list grows by two slots";
}

TEST(QorSpatialTreeTest, InsertionAddsOneEntryPerPointWithTheGivenFlag)
{
  QorTestSpatialTree tree(2.0);
  tree.skipExtents = true;
  tree.add(1, {0, 0, 0}, {1, 1, 1});
  tree.add(2, {0, 0, 0}, {1, 1, 1});
  tree.flushPending();
  int added = 0;
  // Two points in one cell of edge 1, a third in another.
  ASSERT_EQ(tree.insert(1, {{0.5, 0.5, 0.5}, {0.6, 0.6, 0.6}, {-0.5, 0.5, 0.5}}, 1.0, &added, true),
            Kymo::eOk);
  EXPECT_EQ(added, 3);
  QorSpatialTreeCell* root = tree.root();
  ASSERT_FALSE(root->isLeaf());
  // Both points fall in child 7, which then holds the id twice. A caller that wants one entry per
  // cell has to pass one point per cell.
  EXPECT_EQ(entryCount(root->child(7), 1, true), 2) << "no test for a repeated cell";
  EXPECT_EQ(entryCount(root->child(3), 1, true), 1);
  // Starts with the root in the list to show that cellsOf appends and doesn't clear what the
  // caller passes in.
  QorSpatialTreeCellArray cells{root};
  ASSERT_EQ(tree.cellsOf(1, cells), Kymo::eOk);
  EXPECT_EQ(cells, (QorSpatialTreeCellArray{root, root->child(7), root->child(7), root->child(3)}))
      << "appended in the order added";
  // A size not below the root's edge puts every point in the root.
  ASSERT_EQ(tree.insert(2, {{0.5, 0.5, 0.5}, {-0.5, -0.5, -0.5}}, 2.0, &added, false), Kymo::eOk);
  EXPECT_EQ(added, 2);
  ASSERT_TRUE(root->entries());
  EXPECT_EQ(root->entries()->size(), 2);
  EXPECT_EQ(entryCount(root, 2), 2);
  EXPECT_EQ(entryCount(root, 2, true), 0);
}

TEST(QorSpatialTreeTest, RemoveAndInvalidateTakeCareOfPendingIds)
{
  QorTestSpatialTree tree(1.0);
  tree.add(1, {0, 0, 0}, {1, 1, 1});
  // The result says that the id was not tracked, yet the call has an effect: it takes away the
  // pending mark. Without that, the next flush would bring a removed object back.
  EXPECT_EQ(tree.remove(1), Kymo::eKeyNotFound);
  EXPECT_FALSE(tree.isPending(1)) << "a pending id is forgotten though not yet tracked";
  tree.flushPending();
  EXPECT_EQ(tree.trackedCount(), 0);
  tree.invalidate(2);
  EXPECT_TRUE(tree.isPending(2)) << "an untracked id is indexed at the next flush";
  tree.add(3, {0, 0, 0}, {1, 1, 1});
  tree.flushPending();
  tree.invalidate(3);
  // The reverse state: tracked, without entries and pending. Removal succeeds and clears the mark
  // too, so the flush below has nothing to index.
  EXPECT_EQ(tree.remove(3), Kymo::eOk);
  EXPECT_FALSE(tree.isPending(3));
  tree.flushPending();
  EXPECT_EQ(entryCount(tree.root(), 3), 0);
}

TEST(QorSpatialTreeTest, ResettingMakesANewRootAtTheOriginAndLeavesEveryIdPending)
{
  QorTestSpatialTree tree(1.0);
  tree.add(1, {5, 5, 5}, {6, 6, 6});
  tree.flushPending();
  // The object lies outside the first root, so the tree grew and its centre moved; otherwise the
  // reset would have nothing to undo.
  ASSERT_NE(tree.root()->centre(), KyGePoint3d(0, 0, 0));
  tree.reset();
  EXPECT_EQ(tree.root()->centre(), KyGePoint3d(0, 0, 0));
  EXPECT_DOUBLE_EQ(tree.root()->halfEdge(), 0.5);
  EXPECT_TRUE(tree.isPending(1));
  QorSpatialTreeCellArray cells;
  // The id is pending at this point and no flush is called in between, so cellsOf itself indexes
  // pending objects before it answers.
  ASSERT_EQ(tree.cellsOf(1, cells), Kymo::eOk);
  EXPECT_EQ(static_cast<int>(cells.size()), entryCount(tree.root(), 1));
  // Setting the size in force keeps the tree as it is.
  const QorSpatialTreeCell* root = tree.root();
  // Rebuilding for an unchanged size would throw away a valid index, so the same root and no
  // pending mark are expected.
  EXPECT_EQ(tree.setBaseSize(1.0), Kymo::eOk);
  EXPECT_EQ(tree.root(), root);
  EXPECT_FALSE(tree.isPending(1));
}

TEST(QorSpatialTreeTest, PruningIgnoresAParentsOwnEntries)
{
  QorTestSpatialTree tree(2.0);
  tree.skipExtents = true;
  tree.add(1, {0, 0, 0}, {1, 1, 1});
  tree.flushPending();
  int added = 0;
  // Size 2 equals the root's edge, so the entry goes in the root itself, which is split only
  // afterwards.
  ASSERT_EQ(tree.insert(1, {{0.5, 0.5, 0.5}}, 2.0, &added, false), Kymo::eOk);
  tree.root()->split();
  tree.root()->child(7)->split();
  tree.prune();
  // Child 7 loses its empty children first and then is an empty leaf like its siblings. The root's
  // entry doesn't protect those children, and stays where it is when they go.
  EXPECT_TRUE(tree.root()->isLeaf());
  EXPECT_EQ(entryCount(tree.root(), 1), 1);
}

/// A tree that logs the ids it draws in full and may fail its extents.
class QorLoggingSpatialTree : public QorTestSpatialTree {
public:
  using QorTestSpatialTree::QorTestSpatialTree;
  Kymo::ErrorStatus indexByExtents(const std::vector<std::int32_t>& ids,
                                   QorStreamSpatialTree& recorder) override
  {
    // Fails before the base class is reached, so neither extentsPasses nor `drawn` records such a
    // call.
    if (failExtents)
      return Kymo::eInvalidInput;
    return QorTestSpatialTree::indexByExtents(ids, recorder);
  }
  Kymo::ErrorStatus indexByGeometry(const std::vector<std::int32_t>& ids,
                                    QorStreamSpatialTree& recorder) override
  {
    // Keeps each call as a list of its own, which shows both how ids are grouped and in what
    // order. It is logged before drawing, so a failed pass is included.
    refined.push_back(ids);
    return QorTestSpatialTree::indexByGeometry(ids, recorder);
  }
  bool failExtents = false;
  std::vector<std::vector<std::int32_t>> refined;
};
} // namespace

TEST(QorSpatialTreeTest, ACellRefinesOnlyItsCoarseIdsInListOrder)
{
  QorLoggingSpatialTree tree(1.0);
  tree.skipExtents = true;
  for (std::int32_t id : {1, 2, 3})
    tree.add(id, {0, 0, 0}, {1, 1, 1});
  tree.flushPending();
  int added = 0;
  // Inserted as 3, 2, 1, against the order of the ids, to tell the order of the list from a sorted
  // one. Only 2 is exact.
  tree.insert(3, {{0.5, 0.5, 0.5}}, 1.0, &added, false);
  tree.insert(2, {{0.5, 0.5, 0.5}}, 1.0, &added, true);
  tree.insert(1, {{0.5, 0.5, 0.5}}, 1.0, &added, false);
  tree.root()->refineEntries();
  // A single call with both coarse ids, and 2 left out of it.
  EXPECT_EQ(tree.refined, (std::vector<std::vector<std::int32_t>>{{3, 1}}));
  EXPECT_EQ(entryCount(tree.root(), 2, true), 1) << "an exact entry is left alone";
}

TEST(QorSpatialTreeTest, AFailedExtentsPassAfterTheExactPassLeavesTheObjectPending)
{
  QorLoggingSpatialTree tree(1.0);
  tree.add(4, {0, 0, 0}, {1, 1, 1});
  tree.flushPending();
  // Switched on only after the flush, so the coarse entries exist and it is the fallback after the
  // exact pass that fails. The outcome must equal that of a failed exact pass: no entries, but
  // pending for another try.
  tree.failExtents = true;
  tree.refine({4});
  EXPECT_TRUE(tree.isPending(4));
  EXPECT_EQ(entryCount(tree.root(), 4), 0);
}

// Line work and a body sharing cells: the body's exact entries must not
// leave the line work's object out of the index.
TEST(QorSpatialTreeTest, AnObjectDrawingOnlyLineWorkBesideABodyKeepsItsPlace)
{
  QorLoggingSpatialTree tree(1.0);
  // The two objects cover the same box, one with a body and one with line work only. Both are
  // refined from the same cells, so deciding the fallback by cell and not by object would lose the
  // second.
  tree.add(1, {0, 0, 0}, {1, 1, 1}, cube({0, 0, 0}, 1.0));
  tree.add(2, {0, 0, 0}, {1, 1, 1});
  tree.flushPending();
  EXPECT_EQ(boxQuery(tree, {0, 0, 0}, {1, 1, 1}), (std::vector<std::int32_t>{1, 2}));
  EXPECT_GT(entryCount(tree.root(), 2, true), 0);
  EXPECT_EQ(entryCount(tree.root(), 2, true), entryCount(tree.root(), 2));
  EXPECT_EQ(entryCount(tree.root(), 1, true), entryCount(tree.root(), 1));
  const std::size_t passes = tree.refined.size();
  EXPECT_EQ(boxQuery(tree, {0, 0, 0}, {1, 1, 1}), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(tree.refined.size(), passes) << "exact entries are not refined again";
  // Only the object the exact pass left out is drawn by its extents.
  EXPECT_EQ(std::count(tree.drawn.begin(), tree.drawn.end(), 1), 1);
  EXPECT_EQ(std::count(tree.drawn.begin(), tree.drawn.end(), 2), 2);
}

TEST(QorSpatialTreeTest, InsertionRefusesPointsOutOfReachButKeepsTheOthers)
{
  QorTestSpatialTree tree(1.0);
  tree.skipExtents = true;
  tree.add(1, {0, 0, 0}, {1, 1, 1});
  tree.flushPending();
  int added = 0;
  // The bad point stands between two good ones. The call goes on past it, so an error result
  // doesn't mean that nothing was added, and the count has to be read as well.
  EXPECT_EQ(tree.insert(1, {{0.2, 0.2, 0.2}, {kInf, 0, 0}, {0.3, 0.3, 0.3}}, 1.0, &added, true),
            Kymo::eInvalidInput);
  EXPECT_EQ(added, 2);
  EXPECT_EQ(entryCount(tree.root(), 1), 2);
  // A size of 0 is refused as a whole, before any point is placed, and the count of the previous
  // call is overwritten.
  EXPECT_EQ(tree.insert(1, {{0.2, 0.2, 0.2}}, 0.0, &added, true), Kymo::eInvalidInput);
  EXPECT_EQ(added, 0) << "a size that isn't positive";
}

TEST(QorSpatialTreeTest, ACellsBoxIsTwelveEdgesJustInsideIt)
{
  QorTestSpatialTree tree(2.0);
  tree.root()->split();
  QorRecordingStream stream(nullptr);
  // The cell has no entries: drawBox draws regardless, unlike drawCells, which draws the cells
  // with entries.
  tree.root()->child(5)->drawBox(stream);
  // Child 5 is centred at (0.5, -0.5, 0.5) with half edge 0.5.
  const auto at = [](int x, int y, int z) {
    // 0.95 * 0.5 = 0.475, the shortened half edge; x, y and z are given as -1 or 1 to name a
    // corner.
    return KyGePoint3d(0.5 + 0.475 * x, -0.5 + 0.475 * y, 0.5 + 0.475 * z);
  };
  // The order and direction of the lines are checked too: four around the bottom, four around the
  // top, then the verticals in the order of the bottom corners.
  const std::pair<KyGePoint3d, KyGePoint3d> want[12] = {
      {at(-1, -1, -1), at(1, -1, -1)}, {at(1, -1, -1), at(1, 1, -1)},
      {at(1, 1, -1), at(-1, 1, -1)},   {at(-1, 1, -1), at(-1, -1, -1)},
      {at(-1, -1, 1), at(1, -1, 1)},   {at(1, -1, 1), at(1, 1, 1)},
      {at(1, 1, 1), at(-1, 1, 1)},     {at(-1, 1, 1), at(-1, -1, 1)},
      {at(-1, -1, -1), at(-1, -1, 1)}, {at(1, -1, -1), at(1, -1, 1)},
      {at(1, 1, -1), at(1, 1, 1)},     {at(-1, 1, -1), at(-1, 1, 1)}};
  ASSERT_EQ(stream.lines.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(stream.lines[i].from.isEqualTo(want[i].first));
    EXPECT_TRUE(stream.lines[i].to.isEqualTo(want[i].second));
  }
}

// A box reaching infinity on one axis only: the spans' shortcut must not
// take it, the general test answers.
TEST(QorSpatialTreeTest, ABoundBlockQueryOfABoxNotFiniteTakesTheGeneralTest)
{
  QorExactBoxTree tree;
  tree.add(1, {0, 0, 0}, {1, 1, 1});
  tree.add(2, {3, 0, 0}, {4, 1, 1});
  tree.flushPending();
  // Only the low y is infinite, so a check of one other axis, or of the high corner alone, would
  // let the box through to the shortcut.
  const KyGeBoundBlock3d box(KyGePoint3d(0.2, -kInf, 0.2), KyGePoint3d(0.4, 0.4, 0.4));
  QorSpatialTreeCellArray walked, expected;
  tree.root()->queryBoundBlock(walked, box, true);
  // The expected cells come from the disjointness test on each cell, as for the finite boxes. The
  // tree's entries are exact, so the walk above has not altered what is read here.
  walkEveryCell(
      tree.root(),
      [&box](const KyGePoint3d& c, double h) {
        const double e = 2.0 * h;
        const KyGeBoundBlock3d cube(KyGePoint3d(c.x - h, c.y - h, c.z - h), KyGeVector3d(e, 0, 0),
                                    KyGeVector3d(0, e, 0), KyGeVector3d(0, 0, e));
        return !cube.isDisjoint(box);
      },
      expected);
  EXPECT_EQ(walked, expected);
}
