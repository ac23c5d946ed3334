// QorGeCustomGridTest.cpp - custom grids: ids that are never reused, the
// rebuild into nodes and cells with their loops (judged against CGAL's
// arrangement), the same result on every run, node keeping, the node and
// cell queries, and filing that refuses damaged loops and oversize records.
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>

#include <CGAL/Arr_segment_traits_2.h>
#include <CGAL/Arrangement_2.h>
#include <CGAL/Exact_rational.h>
#include <CGAL/Simple_cartesian.h>
#include <gtest/gtest.h>

#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeMatrix3d.h"
#include "QorCoreServices.h"
#include "QorGaRecordTestKit.h"
#include "QorGeCustomGrid.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorModelTestClasses.h"
#include "QorScaleInfo.h"

namespace {

using Line = std::array<double, 4>;

// A Line is read as start x, start y, end x, end y, so the order of the numbers also sets the
// segment's direction.
std::unique_ptr<QorGeCustomGridSegment> segment(const Line& l)
{
  return std::make_unique<QorGeCustomGridSegment>(
      std::make_unique<KyGeLineSeg2d>(KyGePoint2d(l[0], l[1]), KyGePoint2d(l[2], l[3])));
}

// Sides come counter-clockwise from the lower left corner: bottom, right, top, left. Tests rely on
// this order, for example when they take segment 0 as the bottom.
std::vector<Line> square(double x, double y, double size)
{
  return {{x, y, x + size, y},
          {x + size, y, x + size, y + size},
          {x + size, y + size, x, y + size},
          {x, y + size, x, y}};
}

// Takes the first list by value, so a chain of sums appends to a copy and leaves its inputs alone.
// Order is kept, and with it the segment ids: two squares give ids 1 to 4 and 5 to 8.
std::vector<Line> operator+(std::vector<Line> a, const std::vector<Line>& b)
{
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::unique_ptr<QorGeCustomGrid> gridOf(const std::vector<Line>& lines)
{
  // The grid is handed back not yet rebuilt: it has segments but no nodes or cells until the
  // caller runs rebuild(). Segment ids follow the order of the lines, from 1.
  auto grid = std::make_unique<QorGeCustomGrid>();
  for (const Line& l : lines)
    EXPECT_EQ(grid->addSegment(segment(l)), Kymo::eOk);
  return grid;
}

/// Each cell's loop counts, in cell order.
std::vector<std::vector<int>> loopCounts(const QorGeCustomGrid& grid)
{
  // A cell files its loops in one flat array: a count, then that many node ids, then the next
  // count. A negative count marks a hole, so the step is its absolute value plus one. From {4, 1,
  // 2, 3, 4, -3, 5, 6, 7} the walk reads places 0 and 5 and gives {4, -3}.
  std::vector<std::vector<int>> result;
  for (int i = 0; i < grid.cellCount(); ++i) {
    const auto& loops = grid.cellAt(i)->loops();
    result.emplace_back();
    for (size_t k = 0; k < loops.size(); k += std::abs(loops[k]) + 1)
      result.back().push_back(loops[k]);
  }
  return result;
}

/// Each cell's loops as the points of their nodes, ids left out.
std::vector<std::vector<KyGePoint2d>> loopPoints(const QorGeCustomGrid& grid)
{
  std::vector<std::vector<KyGePoint2d>> result;
  for (int i = 0; i < grid.cellCount(); ++i) {
    result.emplace_back();
    const auto& loops = grid.cellAt(i)->loops();
    // Outer loop and holes run together into one list for each cell; loopCounts() is what tells
    // where one ends and the next begins.
    for (size_t k = 0; k < loops.size(); k += std::abs(loops[k]) + 1)
      for (int j = 1; j <= std::abs(loops[k]); ++j) {
        KyGePoint3d point;
        EXPECT_EQ(grid.nodePoint(static_cast<std::uint32_t>(loops[k + j]), point), Kymo::eOk);
        result.back().emplace_back(point.x, point.y);
      }
  }
  return result;
}

// GoogleTest takes ownership of the environment and sets it up before the first test runs. The
// variable is there only so that the registration happens during static initialization, ahead of
// RUN_ALL_TESTS.
const auto* const gGeCustomGridEnvironment = ::testing::AddGlobalTestEnvironment(
    new QorServicesEnvironment("QorGeCustomGridTest", QOR_CORE_TEXTS));

} // namespace

// Ids -----------------------------------------------------------------------------

TEST(QorGeCustomGrid, SegmentIdsAreNeverReused)
{
  QorGeCustomGrid grid;
  EXPECT_EQ(grid.nextSegmentId(), 1u);
  EXPECT_EQ(grid.nextNodeId(), 1u);
  EXPECT_EQ(grid.nextCellId(), 1u);
  EXPECT_EQ(grid.flags(), 0u);
  for (int i = 0; i < 3; ++i)
    grid.addSegment(segment({0, 0, 1.0 + i, 0}));
  EXPECT_TRUE(grid.needsRebuild());
  EXPECT_EQ(grid.segmentAt(2)->id(), 3u);
  // Cleared by hand, so that the next check shows the removal itself asking for a rebuild and not
  // the earlier additions.
  grid.setNeedsRebuild(false);
  EXPECT_EQ(grid.removeSegmentAt(1), Kymo::eOk);
  EXPECT_TRUE(grid.needsRebuild());
  grid.addSegment(segment({0, 0, 0, 5}));
  // Ids 1 and 3 are left after the removal, and the new segment gets 4: neither the freed 2 nor a
  // number taken from the count of segments.
  EXPECT_EQ(grid.segmentAt(2)->id(), 4u);
  EXPECT_EQ(grid.segmentById(2), nullptr);
  EXPECT_EQ(grid.segmentById(4), grid.segmentAt(2));
  // Three segments remain, so index 3 is the first one past the end.
  EXPECT_EQ(grid.removeSegmentAt(3), Kymo::eInvalidIndex);
  EXPECT_EQ(grid.removeSegmentAt(-1), Kymo::eInvalidIndex);
  EXPECT_EQ(grid.removeSegmentAt(0), Kymo::eOk);
  // Removing the first segment moves the others down one index, while their ids stay as they were.
  EXPECT_EQ(grid.segmentAt(0)->id(), 3u);
}

// Rebuild -------------------------------------------------------------------------

struct QorRebuildCase {
  // Also becomes the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::vector<Line> lines;
  // Nodes expected after the rebuild, counting both segment ends and crossings; ends that meet
  // count once.
  int nodes;
  // One list for each cell in cell order, in the form loopCounts() returns: a positive count for
  // the outer loop, a negative one for a hole.
  std::vector<std::vector<int>> loops;
};

// The overlapping squares show how the numbers arise: eight corners and crossings at (10, 5) and
// (5, 10) make 10 nodes. The shared square has 4 corners, and each L-shaped rest has 6. For the
// nested squares the inner one appears twice, as the hole of the first cell and as a cell of its
// own. The tiny triangles have a doubled area of 0.05 * 0.05 = 0.0025, below the 0.01 that a loop
// must exceed to be a cell.
const QorRebuildCase kRebuilds[] = {
    {"TwoCrossingLines", {{0, 0, 10, 0}, {5, -5, 5, 5}}, 5, {}},
    {"SquareDrawnCounterClockwise", square(0, 0, 10), 4, {{4}}},
    {"NestedSquaresGiveAnOuterCellWithAHole",
     square(0, 0, 10) + square(3, 3, 4),
     8,
     {{4, -4}, {4}}},
    {"SquareSplitByALine", square(0, 0, 10) + std::vector<Line>{{5, 0, 5, 10}}, 6, {{4}, {4}}},
    {"OverlappingSquaresGiveThreeCells", square(0, 0, 10) + square(5, 5, 10), 10, {{6}, {4}, {6}}},
    {"TwoSquaresSideBySide", square(0, 0, 10) + square(20, 0, 10), 8, {{4}, {4}}},
    {"ATinyTriangleIsNoCell", {{0, 0, 0.05, 0}, {0.05, 0, 0, 0.05}, {0, 0.05, 0, 0}}, 3, {}},
    // Its outside, traced on the right, is no cell either.
    {"ATinyClockwiseTriangleIsNoCell",
     {{0, 0, 0, 0.05}, {0, 0.05, 0.05, 0}, {0.05, 0, 0, 0}},
     3,
     {}},
    {"ASquareDrawnClockwise",
     {{0, 0, 0, 10}, {0, 10, 10, 10}, {10, 10, 10, 0}, {10, 0, 0, 0}},
     4,
     {{4}}},
    // Doubled areas of exactly 0.01 and just above: traced on the left when
    // drawn counter-clockwise, on the right when drawn clockwise.
    {"ATriangleOfDoubledAreaAHundredthIsNoCell",
     {{0, 0, 0.01, 0}, {0.01, 0, 0, 1}, {0, 1, 0, 0}},
     3,
     {}},
    {"ATriangleJustOverAHundredthIsACell",
     {{0, 0, 0.0101, 0}, {0.0101, 0, 0, 1}, {0, 1, 0, 0}},
     3,
     {{3}}},
    {"AClockwiseTriangleOfDoubledAreaAHundredthIsNoCell",
     {{0, 0, 0, 1}, {0, 1, 0.01, 0}, {0.01, 0, 0, 0}},
     3,
     {}},
    {"AClockwiseTriangleJustOverAHundredthIsACell",
     {{0, 0, 0, 1}, {0, 1, 0.0101, 0}, {0.0101, 0, 0, 0}},
     3,
     {{3}}},
};

class QorCustomGridRebuild : public ::testing::TestWithParam<QorRebuildCase> {};

// Runs one case of the table through a rebuild, then releases the result, so that both the making
// and the dropping of nodes and cells are checked on every shape.
TEST_P(QorCustomGridRebuild, GivesItsNodesAndCellLoops)
{
  const auto grid = gridOf(GetParam().lines);
  grid->rebuild();
  EXPECT_EQ(grid->nodeCount(), GetParam().nodes);
  EXPECT_EQ(loopCounts(*grid), GetParam().loops);
  for (int i = 0; i < grid->cellCount(); ++i) {
    // Cell ids on a fresh grid start at 1 and follow cell order.
    EXPECT_EQ(grid->cellAt(i)->id(), static_cast<std::uint32_t>(i + 1));
    const auto& loops = grid->cellAt(i)->loops();
    for (size_t k = 0; k < loops.size(); k += std::abs(loops[k]) + 1)
      for (int j = 1; j <= std::abs(loops[k]); ++j)
        EXPECT_NE(grid->nodeById(static_cast<std::uint32_t>(loops[k + j])), nullptr);
  }
  // The outside cell is kept apart from the counted cells: two crossing lines give a cell count of
  // 0 and still have one.
  ASSERT_NE(grid->outsideCell(), nullptr);
  // Without kept nodes, releasing empties the nodes too. KeptNodesKeepTheirIdsThroughRebuilds
  // shows the other case, where they outlive the call.
  grid->releaseDerivedData();
  EXPECT_EQ(grid->nodeCount(), 0);
  EXPECT_EQ(grid->cellCount(), 0);
  EXPECT_EQ(grid->outsideCell(), nullptr);
}

// GoogleTest builds the names of these tests from the case names, so a failure names the shape and
// not an index.
INSTANTIATE_TEST_SUITE_P(Cases, QorCustomGridRebuild, ::testing::ValuesIn(kRebuilds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorGeCustomGrid, ACrossingNodeListsBothSegmentsAtTheirParameters)
{
  const auto grid = gridOf({{0, 0, 10, 0}, {5, -5, 5, 5}});
  grid->rebuild();
  int ends = 0, crossings = 0;
  for (int i = 0; i < grid->nodeCount(); ++i) {
    const QorCustomGridNode& node = *grid->nodeAt(i);
    // A node of any other kind sits at the start or end of a segment and has no list of crossed
    // segments to check.
    if (node.kind() != QorCustomGridNode::kOnSegments) {
      ++ends;
      continue;
    }
    ++crossings;
    std::vector<std::uint32_t> ids;
    std::vector<double> params;
    node.getSegments(ids, params);
    // The sizes are asserted, not just expected, because the loop below indexes both arrays at 0
    // and 1.
    ASSERT_EQ(ids.size(), 2u);
    ASSERT_EQ(params.size(), 2u);
    for (int k = 0; k < 2; ++k) {
      // Each parameter belongs to the curve of the segment with the same index in ids, so
      // evaluating either curve there must give the crossing at (5, 0).
      const KyGePoint2d at = grid->segmentById(ids[k])->curve()->evalPoint(params[k]);
      EXPECT_TRUE(at.isEqualTo({5, 0})) << at.x << "," << at.y;
    }
    KyGePoint3d point;
    ASSERT_EQ(grid->nodePoint(node.id(), point), Kymo::eOk);
    EXPECT_TRUE(point.isEqualTo({5, 0, 0}));
  }
  EXPECT_EQ(ends, 4);
  EXPECT_EQ(crossings, 1);
  // A split piece leaves its ends: the line ends hold one end each, the crossing four.
  for (int i = 0; i < grid->nodeCount(); ++i) {
    const QorCustomGridNode& node = *grid->nodeAt(i);
    // The crossing cuts two lines into four pieces, which have eight ends in all: one at each of
    // the four line ends and four at the crossing.
    EXPECT_EQ(node.ends().size(), node.kind() == QorCustomGridNode::kOnSegments ? 4u : 1u);
  }
}

TEST(QorGeCustomGrid, TheOuterCellOfNestedSquaresHoldsTheInnerCornersAsAClockwiseHole)
{
  const auto grid = gridOf(square(0, 0, 10) + square(3, 3, 4));
  grid->rebuild();
  ASSERT_EQ(grid->cellCount(), 2);
  const auto points = loopPoints(*grid);
  // Compares within the point tolerance, since the nodes' points are computed and need not match
  // to the last bit.
  const auto has = [&](const std::vector<KyGePoint2d>& list, const KyGePoint2d& p) {
    return std::any_of(list.begin(), list.end(), [&](const auto& q) { return q.isEqualTo(p); });
  };
  EXPECT_TRUE(has(points[0], {10, 10}));
  // (3, 7) is a corner of the inner square. It is in the outer cell's list because that list also
  // holds the hole's points.
  EXPECT_TRUE(has(points[0], {3, 7}));
  EXPECT_FALSE(has(points[1], {10, 10}));
  QorGeProfile profile;
  KyGeMatrix3d matrix;
  ASSERT_EQ(grid->cellProfile(grid->cellAt(0)->id(), profile, matrix), Kymo::eOk);
  // Ring 0 is the outer loop and ring 1 the hole, running the opposite way round; the area of the
  // profile already has the hole taken off, 100 - 16 = 84.
  ASSERT_EQ(profile.numRings(), 2);
  EXPECT_FALSE(profile.ringAt(0)->isClockwise());
  EXPECT_TRUE(profile.ringAt(1)->isClockwise());
  EXPECT_NEAR(profile.area(), 100.0 - 16.0, 1e-9);
  // The profile is moved to its centroid, which the matrix puts back.
  EXPECT_TRUE(matrix.translation().isEqualTo({5, 5, 0}));
  // Hole corners count as well as outer ones: 4 + 4.
  EXPECT_EQ(grid->cellAt(0)->loopVertexCount(), 8);
}

TEST(QorGeCustomGrid, NestedSquaresSmallerThanAUnitStillHoldTheirHole)
{
  // 12 by 12 centimetres in a drawing in metres: the ray that finds what holds
  // the inner square must reach past the outer one however small they are.
  const auto grid = gridOf(square(0, 0, 0.12) + square(0.02, 0.02, 0.08));
  grid->rebuild();
  // The inner square is still large enough to be a cell: its doubled area is 2 * 0.08 * 0.08 =
  // 0.0128, just over the limit of 0.01.
  ASSERT_EQ(grid->cellCount(), 2);
  QorGeProfile profile;
  KyGeMatrix3d matrix;
  ASSERT_EQ(grid->cellProfile(grid->cellAt(0)->id(), profile, matrix), Kymo::eOk);
  ASSERT_EQ(profile.numRings(), 2);
  EXPECT_NEAR(profile.area(), 0.0144 - 0.0064, 1e-12);
}

TEST(QorGeCustomGrid, EveryRunGivesTheSameLoops)
{
  // Many holes: each is placed by random rays.
  std::vector<Line> lines = square(0, 0, 100);
  // The 25 squares of side 10 start at 5, 24, 43, 62 and 81 in each direction, so they stay apart
  // and end at 91, inside the square of 100. Each holds a smaller square of side 3.
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j)
      lines = lines + square(5 + 19 * i, 5 + 19 * j, 10) + square(7 + 19 * i, 7 + 19 * j, 3);
  // Two separate grids from the same lines, so that nothing left over from a first rebuild can
  // make the second agree.
  const auto first = gridOf(lines);
  const auto second = gridOf(lines);
  first->rebuild();
  second->rebuild();
  // The big square with 25 holes, 25 squares with one hole each, and the 25 small squares: 51
  // cells.
  EXPECT_EQ(first->cellCount(), 1 + 25 + 25);
  EXPECT_EQ(loopCounts(*first), loopCounts(*second));
  EXPECT_EQ(loopPoints(*first), loopPoints(*second));
  // loopPoints() leaves ids out, so the raw arrays are compared as well: node ids, and the node
  // each loop starts at, must agree too.
  for (int i = 0; i < first->cellCount(); ++i)
    EXPECT_EQ(first->cellAt(i)->loops(), second->cellAt(i)->loops());
}

TEST(QorGeCustomGrid, SegmentsOffEveryFinitePlaceBoundNothing)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double far = std::numeric_limits<double>::infinity();
  // gridOf() expects each addSegment() to succeed, so the lines with a NaN or an infinite
  // coordinate are accepted into the grid and have to be dealt with by the rebuild.
  const auto grid = gridOf(square(0, 0, 10) + std::vector<Line>{{nan, 0, 5, 5}, {0, -far, 0, 5}});
  grid->rebuild();
  // The infinite line lies along the left side and ends at (0, 5). Were that end to split the
  // side, the loop would count 5 nodes instead of 4.
  EXPECT_EQ(loopCounts(*grid), (std::vector<std::vector<int>>{{4}}));
}

TEST(QorGeCustomGrid, NothingHappensWhileNoRebuildIsNeeded)
{
  const auto grid = gridOf(square(0, 0, 10));
  // Adding segments had set the flag. With it cleared, rebuild() returns without making nodes,
  // cells or even the segments' pieces, which is why a test that wants another rebuild must set
  // the flag or change a segment.
  grid->setNeedsRebuild(false);
  grid->rebuild();
  EXPECT_EQ(grid->nodeCount(), 0);
  EXPECT_EQ(grid->cellCount(), 0);
  EXPECT_EQ(grid->segmentAt(0)->pieces().size(), 0u);
}

TEST(QorGeCustomGrid, SegmentsStartingTogetherShareANodeUnlessNodesAreKept)
{
  const std::vector<Line> lines{{0, 0, 10, 0}, {0, 0, 0, 10}};
  const auto shared = gridOf(lines);
  shared->rebuild();
  // The two lines have four ends, and the two at the origin share one node.
  ASSERT_EQ(shared->nodeCount(), 3);
  int atOrigin = 0;
  for (int i = 0; i < shared->nodeCount(); ++i)
    if (shared->nodeAt(i)->location()->isEqualTo({0, 0})) {
      ++atOrigin;
      EXPECT_EQ(shared->nodeAt(i)->kind(), QorCustomGridNode::kStart);
      // The +X end comes first in angle order.
      EXPECT_EQ(shared->nodeAt(i)->segmentId(), 1u);
    }
  EXPECT_EQ(atOrigin, 1);

  const auto kept = gridOf(lines);
  // Must be set before the rebuild. Each segment end then holds a node of its own, 2 * 2 = 4, even
  // where two ends lie on the same point.
  kept->setKeepsNodes(true);
  kept->rebuild();
  EXPECT_EQ(kept->nodeCount(), 4);
  EXPECT_EQ(kept->cellCount(), 0);
}

TEST(QorGeCustomGrid, KeptNodesKeepTheirIdsThroughRebuilds)
{
  const auto grid = gridOf(square(0, 0, 10) + std::vector<Line>{{5, -5, 5, 15}});
  grid->setKeepsNodes(true);
  grid->rebuild();
  std::vector<std::uint32_t> before;
  grid->getNodeIds(before);
  // Locations are copied out under their ids now, so that they can be compared once the grid has
  // been released and rebuilt.
  std::map<std::uint32_t, KyGePoint2d> where;
  for (int i = 0; i < grid->nodeCount(); ++i)
    where[grid->nodeAt(i)->id()] = *grid->nodeAt(i)->location();
  grid->releaseDerivedData();
  // With nodes kept, releasing the derived data leaves them in place, so the next rebuild has
  // their ids to match against.
  EXPECT_EQ(grid->nodeCount(), static_cast<int>(before.size()));
  // Asked for by hand, since no segment has changed since the last rebuild and rebuild() does
  // nothing without the flag.
  grid->setNeedsRebuild(true);
  grid->rebuild();
  std::vector<std::uint32_t> after;
  grid->getNodeIds(after);
  // Compares the order as well as the ids, so kept nodes must also stay in their places.
  EXPECT_EQ(after, before);
  for (int i = 0; i < grid->nodeCount(); ++i) {
    // A kept node takes the place of the new one it matched.
    ASSERT_TRUE(grid->nodeAt(i)->location().has_value());
    EXPECT_TRUE(grid->nodeAt(i)->location()->isEqualTo(where[grid->nodeAt(i)->id()]));
    EXPECT_FALSE(grid->nodeAt(i)->ends().empty());
  }
  // A removed segment takes its own nodes; the others stay.
  grid->removeSegmentAt(4);
  // Runs without setting the flag, because removing the segment has already asked for a rebuild.
  grid->rebuild();
  std::vector<std::uint32_t> left;
  grid->getNodeIds(left);
  // Four sides with two ends each. The vertical line's own ends are gone, and so are the nodes
  // where it crossed the bottom and the top.
  EXPECT_EQ(left.size(), 8u); // each corner once per segment end
  for (const std::uint32_t id : left)
    EXPECT_NE(std::find(before.begin(), before.end(), id), before.end());
}

// Queries -------------------------------------------------------------------------

TEST(QorGeCustomGrid, TheStartNodesFrameRunsAlongItsSegment)
{
  const auto grid = gridOf({{0, 0, 10, 0}});
  grid->rebuild();
  const QorCustomGridNode* start = nullptr;
  for (int i = 0; i < grid->nodeCount(); ++i)
    if (grid->nodeAt(i)->kind() == QorCustomGridNode::kStart)
      start = grid->nodeAt(i);
  ASSERT_NE(start, nullptr);
  KyGeMatrix3d matrix;
  ASSERT_EQ(grid->nodeCoordSystem(start->id(), matrix), Kymo::eOk);
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  matrix.getCoordSystem(origin, x, y, z);
  EXPECT_TRUE(origin.isEqualTo(KyGePoint3d::kOrigin));
  EXPECT_TRUE(x.isEqualTo(KyGeVector3d::kXAxis));
  EXPECT_TRUE(y.isEqualTo(-KyGeVector3d::kYAxis));
  // The frame is left-handed. Its x is +X and its y is -Y, whose cross product is -Z, while its z
  // is the negative of that, +Z.
  EXPECT_TRUE(z.isEqualTo(-x.crossProduct(y)));
  EXPECT_EQ(grid->nodeCoordSystem(99, matrix), Kymo::eKeyNotFound);
}

TEST(QorGeCustomGrid, QueriesOfMissingNodesCellsOrSegmentsAnswer22Or3)
{
  const auto grid = gridOf(square(0, 0, 10));
  grid->rebuild();
  // An unlikely value set beforehand, so that the last check of this test can show that failed
  // queries leave the point untouched.
  KyGePoint3d point(7, 7, 7);
  EXPECT_EQ(grid->nodePoint(999, point), Kymo::eKeyNotFound);
  QorGeProfile profile;
  KyGeMatrix3d matrix;
  EXPECT_EQ(grid->cellProfile(999, profile, matrix), Kymo::eKeyNotFound);
  const std::uint32_t node = grid->nodeAt(0)->id();
  grid->removeSegmentAt(grid->segmentCount() - 1);
  grid->removeSegmentAt(0);
  // There was no rebuild after the removals, so the old nodes are still listed. One whose segment
  // is gone is found by its id but has no curve to take a point from, hence a different error than
  // for an unknown id.
  for (int i = 0; i < grid->nodeCount(); ++i)
    if (!grid->segmentById(grid->nodeAt(i)->segmentId())) {
      EXPECT_EQ(grid->nodePoint(grid->nodeAt(i)->id(), point), Kymo::eInvalidInput);
    }
  EXPECT_TRUE(point.isEqualTo({7, 7, 7}));
  (void)node;
}

TEST(QorGeCustomGrid, LoopCountsAreWalkedWithinTheArray)
{
  QorCustomGridCell cell;
  cell.loops() = {4, 1, 2, 3, 4, -3, 5, 6, 7};
  // The sum of the counts without their signs, 4 + 3; the ids themselves are not looked at.
  EXPECT_EQ(cell.loopVertexCount(), 7);
  EXPECT_TRUE(QorCustomGridCell::loopsAreWhole(cell.loops()));
  // A count of zero is allowed: it takes one entry, has no ids, and adds nothing to the vertex
  // count. The walk visits places 0, 5 and 6 and ends exactly at 10, the size of the array.
  cell.loops() = {4, 1, 2, 3, 4, 0, -3, 5, 6, 7};
  EXPECT_TRUE(QorCustomGridCell::loopsAreWhole(cell.loops()));
  EXPECT_EQ(cell.loopVertexCount(), 7);
  // Each array breaks the walk in another way: a first loop that promises five ids and has two, a
  // second loop one id short, and the smallest integer, whose absolute value does not fit the
  // type.
  for (const auto& damaged : std::vector<std::vector<std::int32_t>>{
           {5, 1, 2}, {4, 1, 2, 3, 4, -2, 5}, {std::numeric_limits<std::int32_t>::min()}})
    EXPECT_FALSE(QorCustomGridCell::loopsAreWhole(damaged));
}

TEST(QorGeCustomGrid, ACellProfileOfDamagedLoopsIsRefused)
{
  const auto grid = gridOf(square(0, 0, 10));
  grid->rebuild();
  // A reference to the grid's own cell, so the damage is done to the loops that cellProfile() will
  // read.
  QorCustomGridCell& cell = *grid->cellAt(0);
  cell.loops().push_back(9); // a count with no ids after it
  QorGeProfile profile;
  KyGeMatrix3d matrix;
  EXPECT_EQ(grid->cellProfile(cell.id(), profile, matrix), Kymo::eInvalidInput);
  // The good first loop must not be left behind in the profile: a refused cell gives no rings at
  // all.
  EXPECT_EQ(profile.numRings(), 0);
}

// Filing --------------------------------------------------------------------------

TEST(QorGeCustomGrid, NativeFilingDropsTheCellsThatACopyKeeps)
{
  const auto grid = gridOf(square(0, 0, 10) + square(3, 3, 4));
  grid->rebuild();
  // The same grid goes through both forms with the same filer type, so the difference in cells
  // comes from the form: QDF leaves them out and DXF carries them.
  const auto native = qorGaQdfRoundTrip(*grid, KyDb::kCopyFiler);
  EXPECT_EQ(native->segmentCount(), 8);
  EXPECT_EQ(native->nodeCount(), 8);
  EXPECT_EQ(native->cellCount(), 0);
  // The cells are dropped but their counter is kept, so cells made later do not take ids that were
  // already given out.
  EXPECT_EQ(native->nextCellId(), grid->nextCellId());
  EXPECT_EQ(native->segmentAt(7)->id(), 8u);
  const auto copy = qorGaDxfRoundTrip(*grid, KyDb::kCopyFiler);
  EXPECT_EQ(loopCounts(*copy), loopCounts(*grid));
  EXPECT_EQ(copy->nextSegmentId(), 9u);
  EXPECT_EQ(copy->nextNodeId(), grid->nextNodeId());
  // Two cells were made, with ids 1 and 2, so the next is 3.
  EXPECT_EQ(copy->nextCellId(), 3u);
  EXPECT_EQ(copy->flags(), grid->flags());
  EXPECT_EQ(copy->nodeCount(), 8);
  // Compares the whole records, which covers fields that the checks above do not name.
  EXPECT_EQ(qorGaDxfImage(*copy), qorGaDxfImage(*grid));
}

TEST(QorGeCustomGrid, ACopyKeepsTheCellsLoopsAndRefusesAnotherClass)
{
  const auto grid = gridOf(square(0, 0, 10) + square(3, 3, 4));
  grid->rebuild();
  QorGeCustomGrid copy;
  // Gives the target a segment beforehand, so that a count of 8 rather than 9 shows that copying
  // replaces what was there.
  copy.addSegment(segment({0, 0, 1, 1}));
  ASSERT_EQ(copy.copyFrom(grid.get()), Kymo::eOk);
  EXPECT_EQ(copy.segmentCount(), 8);
  EXPECT_EQ(loopCounts(copy), loopCounts(*grid));
  EXPECT_EQ(qorGaDxfImage(copy), qorGaDxfImage(*grid));
  QorCustomGridCell cell;
  ASSERT_EQ(cell.copyFrom(grid->cellAt(0)), Kymo::eOk);
  EXPECT_EQ(cell.id(), grid->cellAt(0)->id());
  EXPECT_EQ(cell.loops(), grid->cellAt(0)->loops());
  EXPECT_EQ(qorGaDxfImage(cell), qorGaDxfImage(*grid->cellAt(0)));
  EXPECT_EQ(cell.copyFrom(grid->nodeAt(0)), Kymo::eInvalidInput);
  // The refused copy must leave the cell as it was, with the loops taken over from the earlier
  // one.
  EXPECT_EQ(cell.loops(), grid->cellAt(0)->loops());
}

TEST(QorGeCustomGrid, ANodeIsFoundAtItsLocationWithinThePointTolerance)
{
  const auto grid = gridOf(square(0, 0, 10));
  EXPECT_EQ(grid->nodeAtLocation(KyGePoint2d(10, 0)), nullptr); // not rebuilt: no locations
  grid->rebuild();
  QorCustomGridNode* corner = grid->nodeAtLocation(KyGePoint2d(10, 1e-12));
  ASSERT_NE(corner, nullptr);
  ASSERT_TRUE(corner->location().has_value());
  EXPECT_TRUE(corner->location()->isEqualTo(KyGePoint2d(10, 0)));
  // The opposite corner must give another node, so the lookup does not just return the first one
  // it has.
  EXPECT_NE(grid->nodeAtLocation(KyGePoint2d(0, 10)), corner);
  EXPECT_EQ(grid->nodeAtLocation(KyGePoint2d(5, 5)), nullptr);
}

TEST(QorGeCustomGrid, ScalingTheAssemblyDefinitionScalesItsGridsSegments)
{
  QorGeCustomAssemblyDef definition;
  // A definition without a grid has nothing to scale, and that counts as success.
  EXPECT_EQ(definition.scaleBy(QorScaleInfo(2.0)), Kymo::eOk); // no grid yet
  // The square starts at (1, 1) and not at the origin, so the test tells scaling about the origin
  // from scaling about the square's own corner: (1, 1) must move to (2, 2) while the side grows
  // from 10 to 20.
  ASSERT_EQ(definition.setCustomGrid(gridOf(square(1, 1, 10))), Kymo::eOk);
  ASSERT_EQ(definition.scaleBy(QorScaleInfo(2.0)), Kymo::eOk);
  const QorGeCustomGrid& grid = *definition.customGrid();
  ASSERT_EQ(grid.segmentCount(), 4);
  for (int i = 0; i < 4; ++i) {
    // square() lists its sides in the order in which gridOf() added them, so index i names the
    // same side in both.
    const Line want = square(2, 2, 20)[i];
    EXPECT_TRUE(grid.segmentAt(i)->startPoint().isEqualTo(KyGePoint2d(want[0], want[1]))) << i;
    EXPECT_TRUE(grid.segmentAt(i)->endPoint().isEqualTo(KyGePoint2d(want[2], want[3]))) << i;
  }
}

TEST(QorGeCustomGrid, NodesFileTheirSegmentsByKind)
{
  QorCustomGridNode crossing;
  crossing.setId(7);
  crossing.setKind(QorCustomGridNode::kOnSegments);
  crossing.setSegments({3, 9}, {0.25, 0.75});
  QorCustomGridNode bare;
  // A start node with no segment set, to see what is filed when there is none.
  bare.setKind(QorCustomGridNode::kStart);
  for (const auto& filer : kQorGaFilers) {
    for (const auto& read :
         {qorGaQdfRoundTrip(crossing, filer.type), qorGaDxfRoundTrip(crossing, filer.type)}) {
      std::vector<std::uint32_t> ids;
      std::vector<double> params;
      read->getSegments(ids, params);
      EXPECT_EQ(read->id(), 7u) << filer.name;
      EXPECT_EQ(ids, (std::vector<std::uint32_t>{3, 9})) << filer.name;
      EXPECT_EQ(params, (std::vector<double>{0.25, 0.75})) << filer.name;
    }
    const auto read = qorGaQdfRoundTrip(bare, filer.type);
    EXPECT_EQ(read->kind(), QorCustomGridNode::kStart);
    // Segment ids start at 1, so 0 cannot be mistaken for a real segment.
    EXPECT_EQ(read->segmentId(), 0u);
  }
  // Reading into a node that had segments replaces them.
  QorCustomGridNode reused;
  reused.setSegments({1, 2, 3}, {0.5, 0.6, 0.7});
  // Loads the memory filer with the record of the crossing node, ready for reading. If reading
  // added to the old lists, the node would end with five segments instead of two.
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr, qorGaDxfImage(crossing));
  ASSERT_EQ(reused.dxfInFields(&filer), Kymo::eOk);
  std::vector<std::uint32_t> ids;
  std::vector<double> params;
  reused.getSegments(ids, params);
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{3, 9}));
  EXPECT_EQ(params, (std::vector<double>{0.25, 0.75}));
}

TEST(QorGeCustomGrid, KindsReadAsTheFlagsSay)
{
  QorCustomGridNode node;
  // 3 is none of the kinds, and it reads as a start node with no flags set, instead of setting the
  // flags of both 1 and 2.
  node.setKind(3);
  EXPECT_EQ(node.kind(), QorCustomGridNode::kStart);
  EXPECT_EQ(node.flags(), 0u);
  node.setKind(1);
  EXPECT_EQ(node.kind(), QorCustomGridNode::kEnd);
  // Set on a node that was an end node just before, so the new kind must replace the old one.
  node.setKind(2);
  EXPECT_EQ(node.kind(), QorCustomGridNode::kOnSegments);
}

TEST(QorGeCustomGrid, ACellWithLoopsRunningPastTheirEndIsNotRead)
{
  QorCustomGridCell damaged;
  damaged.setId(3);
  // The count promises four ids and two follow. Writing accepts this; the check is made on
  // reading.
  damaged.loops() = {4, 1, 2};
  {
    KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
    ASSERT_EQ(damaged.qdfOutFields(&filer), Kymo::eOk);
    // Puts the filer back to the start of what was just written, so that the same memory can be
    // read.
    filer.rewind();
    QorCustomGridCell read;
    EXPECT_EQ(read.qdfInFields(&filer), Kymo::eInvalidInput);
    // A refused record must leave no loops in the cell, since code walking them relies on each
    // count being followed by all its ids.
    EXPECT_TRUE(read.loops().empty());
  }
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr, qorGaDxfImage(damaged));
  QorCustomGridCell read;
  EXPECT_NE(read.dxfInFields(&filer), Kymo::eOk);
  EXPECT_TRUE(read.loops().empty());
}

TEST(QorGeCustomGrid, RecordsTooLargeForTheirCountsAreNotWritten)
{
  QorCustomGridCell cell;
  // One entry more than a cell may file, so writing must fail.
  cell.loops().assign(QorCustomGridCell::kMaxLoopEntries + 1, 1);
  KyDbQdfMemoryFiler cells(KyDb::kCopyFiler, nullptr);
  EXPECT_EQ(cell.qdfOutFields(&cells), Kymo::eOutOfRange);
  cell.loops().resize(QorCustomGridCell::kMaxLoopEntries);
  // Makes the array one whole loop: a count of the limit minus one, followed by exactly that many
  // ids. Without it the entries would all be counts and ids of 1, and whether they come out whole
  // would depend on the limit being even. Reading refuses loops that are not whole.
  cell.loops().front() = QorCustomGridCell::kMaxLoopEntries - 1;
  EXPECT_EQ(qorGaQdfRoundTrip(cell, KyDb::kCopyFiler)->loops().size(),
            QorCustomGridCell::kMaxLoopEntries);

  QorCustomGridNode node;
  node.setKind(QorCustomGridNode::kOnSegments);
  // 0x10000 is 65,536, one more than an unsigned 16-bit number can hold.
  node.setSegments(std::vector<std::uint32_t>(0x10000, 1), {});
  KyDbQdfMemoryFiler nodes(KyDb::kCopyFiler, nullptr);
  EXPECT_EQ(node.qdfOutFields(&nodes), Kymo::eOutOfRange);
}

TEST(QorGeCustomGrid, TheAssemblyDefinitionFilesAndCopiesItsGrid)
{
  QorGeCustomAssemblyDef definition;
  EXPECT_EQ(definition.customGrid(), nullptr);
  ASSERT_EQ(definition.setCustomGrid(gridOf(square(0, 0, 10))), Kymo::eOk);
  // Setting the grid also links it back to the definition that now holds it.
  EXPECT_EQ(definition.customGrid()->parentImp(), &definition);
  for (const auto& filer : kQorGaFilers) {
    const auto read = qorGaQdfRoundTrip(definition, filer.type);
    ASSERT_NE(read->customGrid(), nullptr) << filer.name;
    EXPECT_EQ(read->customGrid()->segmentCount(), 4) << filer.name;
    EXPECT_EQ(qorGaDxfImage(*qorGaDxfRoundTrip(definition, filer.type)), qorGaDxfImage(definition))
        << filer.name;
  }
  QorGeCustomAssemblyDef copy;
  ASSERT_EQ(copy.copyFrom(&definition), Kymo::eOk);
  ASSERT_NE(copy.customGrid(), nullptr);
  // The copy must have a grid of its own, so that changing one definition's grid does not change
  // the other's.
  EXPECT_NE(copy.customGrid(), definition.customGrid());
  EXPECT_EQ(copy.customGrid()->segmentCount(), 4);
  QorGeCustomGrid grid;
  EXPECT_EQ(copy.copyFrom(&grid), Kymo::eInvalidInput);
}

// CGAL's arrangement as the judge -------------------------------------------------

namespace {

// Plain rationals: the judge's grids are small, and the filtered lazy kernel
// cost most of this file's compile.
using Kernel = CGAL::Simple_cartesian<CGAL::Exact_rational>;
using Traits = CGAL::Arr_segment_traits_2<Kernel>;
using Arrangement = CGAL::Arrangement_2<Traits>;

// Signed area by the shoelace formula: positive when the boundary runs counter-clockwise, negative
// when clockwise. For a square of side 10 at the origin the four terms are 0, 100, 100 and 0, and
// half their sum is 100. An edge walked in both directions cancels itself out.
double ccbArea(Arrangement::Ccb_halfedge_const_circulator first)
{
  double sum = 0.0;
  auto edge = first;
  // A circulator has no end value, only its starting place, so the test has to come after the
  // step; a plain while loop would stop before the first edge.
  do {
    const auto& a = edge->source()->point();
    const auto& b = edge->target()->point();
    sum += CGAL::to_double(a.x() * b.y() - b.x() * a.y());
  } while (++edge != first);
  return sum / 2.0;
}

/// (area, holes) of every bounded face, sorted.
std::vector<std::pair<double, int>> cgalFaces(const std::vector<Line>& lines)
{
  Arrangement arrangement;
  std::vector<Traits::Segment_2> segments;
  for (const Line& l : lines)
    segments.emplace_back(Kernel::Point_2(l[0], l[1]), Kernel::Point_2(l[2], l[3]));
  // Splits the segments where they cross or overlap, so the faces read below are bounded by whole
  // edges.
  CGAL::insert(arrangement, segments.begin(), segments.end());
  std::vector<std::pair<double, int>> faces;
  for (auto face = arrangement.faces_begin(); face != arrangement.faces_end(); ++face) {
    // The unbounded face matches our outside cell, which is not among the counted cells either.
    if (face->is_unbounded())
      continue;
    // The absolute value makes the direction of the walk unimportant, for the outer boundary and
    // for the holes taken off below.
    double area = std::fabs(ccbArea(face->outer_ccb()));
    int holes = 0;
    for (auto hole = face->inner_ccbs_begin(); hole != face->inner_ccbs_end(); ++hole, ++holes)
      area -= std::fabs(ccbArea(*hole));
    faces.emplace_back(area, holes);
  }
  // The two sides number their faces differently. Sorting by area, then holes, lets
  // expectSameFaces() compare them index by index.
  std::sort(faces.begin(), faces.end());
  return faces;
}

std::vector<std::pair<double, int>> ourFaces(const std::vector<Line>& lines)
{
  const auto grid = gridOf(lines);
  grid->rebuild();
  std::vector<std::pair<double, int>> faces;
  // Holes are counted from the loops, as the negative counts, and the area comes from the profile,
  // so both ways of reading a cell are held against CGAL.
  const auto counts = loopCounts(*grid);
  for (int i = 0; i < grid->cellCount(); ++i) {
    QorGeProfile profile;
    KyGeMatrix3d matrix;
    EXPECT_EQ(grid->cellProfile(grid->cellAt(i)->id(), profile, matrix), Kymo::eOk);
    int holes = 0;
    for (const int count : counts[i])
      holes += count < 0 ? 1 : 0;
    faces.emplace_back(profile.area(), holes);
  }
  std::sort(faces.begin(), faces.end());
  return faces;
}

/// Rectangles of random places and sizes, some inside others, some crossing.
std::vector<Line> randomRectangles(unsigned seed, int count)
{
  // Seeded by the test's parameter, so a failing seed gives the same rectangles again with the
  // same standard library.
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> at(0, 90), size(2, 40);
  std::vector<Line> lines;
  for (int i = 0; i < count; ++i) {
    // Fractions of their own keep sides of different rectangles off one line.
    const double x = at(random) + 0.013 * i, y = at(random) + 0.017 * i;
    // The offsets add up differently for far sides: rectangle 1 has its left side at a whole
    // number plus 0.013 and its right side at a whole number plus 0.024. With six rectangles no
    // two of these fractions meet.
    const double w = size(random) + 0.011 * i, h = size(random) + 0.019 * i;
    lines = lines + std::vector<Line>{{x, y, x + w, y},
                                      {x + w, y, x + w, y + h},
                                      {x + w, y + h, x, y + h},
                                      {x, y + h, x, y}};
  }
  return lines;
}

} // namespace

/// Holes touching each other are one of the arrangement's holes but loops of their own here.
void expectSameFaces(const std::vector<Line>& lines, bool countHoles = true)
{
  const auto ours = ourFaces(lines), judged = cgalFaces(lines);
  // Stops here when the numbers differ, since the loop reads both lists up to the size of the
  // first.
  ASSERT_EQ(ours.size(), judged.size());
  for (size_t i = 0; i < ours.size(); ++i) {
    EXPECT_NEAR(ours[i].first, judged[i].first, 1e-6) << i;
    if (countHoles) {
      EXPECT_EQ(ours[i].second, judged[i].second) << i;
    }
  }
}

// The parameter is the seed for randomRectangles().
class QorCustomGridOracle : public ::testing::TestWithParam<unsigned> {};

TEST_P(QorCustomGridOracle, CellsAndHolesAreTheArrangementsBoundedFaces)
{
  expectSameFaces(randomRectangles(GetParam(), 6));
}

// The end of the range is left out, so this runs seeds 1 to 12.
INSTANTIATE_TEST_SUITE_P(Seeds, QorCustomGridOracle, ::testing::Range(1u, 13u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

TEST(QorGeCustomGridOracle, NestedAndCornerTouchingSquaresMatchTheArrangement)
{
  // Squares touching at a corner share its node.
  const auto lines = square(0, 0, 100) + square(10, 10, 30) + square(40, 40, 30) +
                     square(20, 20, 5) + square(80, 80, 10) + square(82, 82, 2);
  // Holes are not compared: the squares at (10, 10) and (40, 40) touch at (40, 40), which makes
  // them one hole for CGAL and two loops here. The areas must agree all the same.
  expectSameFaces(lines, false);
}

namespace {

/// Rectangles on a coarse lattice, so that their sides often lie over each other.
std::vector<Line> latticeRectangles(unsigned seed, int count)
{
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> at(0, 9), size(1, 4);
  std::vector<Line> lines;
  for (int i = 0; i < count; ++i) {
    // Corners fall on multiples of 10 from 0 to 90 and sides are 10 to 40 long, so with a few
    // rectangles shared lines are common, the opposite of what randomRectangles() aims for.
    const double x = 10.0 * at(random), y = 10.0 * at(random);
    const double w = 10.0 * size(random), h = 10.0 * size(random);
    lines = lines + std::vector<Line>{{x, y, x + w, y},
                                      {x + w, y, x + w, y + h},
                                      {x + w, y + h, x, y + h},
                                      {x, y + h, x, y}};
  }
  return lines;
}

// Only the lines are given: the expected faces are not written down but come from cgalFaces().
struct OverlapCase {
  const char* name;
  std::vector<Line> lines;
};

// Each case lays one segment over another in its own way: whole and in the same direction, whole
// but reversed, inside a side, as part of a neighbour's side, staggered so that each sticks out
// beyond the other, and one line over two sides. In the last case the line runs 50 past the
// squares at both ends, and those loose ends bound nothing.
const OverlapCase kOverlaps[] = {
    {"sideDrawnTwice", square(0, 0, 100) + std::vector<Line>{{100, 0, 100, 100}}},
    {"sideDrawnBackwards", square(0, 0, 100) + std::vector<Line>{{100, 100, 100, 0}}},
    {"pieceInsideASide", square(0, 0, 100) + std::vector<Line>{{0, 20, 0, 60}}},
    {"neighbourSharingPartOfASide", square(0, 0, 100) + std::vector<Line>{{100, 20, 150, 20},
                                                                          {150, 20, 150, 60},
                                                                          {150, 60, 100, 60},
                                                                          {100, 60, 100, 20}}},
    {"squaresStaggeredOnOneLine", square(0, 0, 100) + square(50, 100, 100)},
    {"lineAlongTwoBottomsAndBeyond",
     square(0, 0, 100) + square(100, 0, 100) + std::vector<Line>{{-50, 0, 250, 0}}},
};

class QorCustomGridOverlap : public ::testing::TestWithParam<OverlapCase> {};

} // namespace

TEST_P(QorCustomGridOverlap, SegmentsLyingOverEachOtherBoundTheArrangementsFaces)
{
  // Holes are compared here too, unlike in the lattice test.
  expectSameFaces(GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Drawn, QorCustomGridOverlap, ::testing::ValuesIn(kOverlaps),
                         [](const auto& info) { return std::string(info.param.name); });

class QorCustomGridLatticeOracle : public ::testing::TestWithParam<unsigned> {};

TEST_P(QorCustomGridLatticeOracle, RectanglesSharingSidesMatchTheArrangement)
{
  // Five rectangles. Holes are left out of the comparison because rectangles on a lattice can
  // touch at corners or along sides, where the two sides count holes differently.
  expectSameFaces(latticeRectangles(GetParam(), 5), false);
}

// Runs seeds 1 to 8, the end being left out.
INSTANTIATE_TEST_SUITE_P(Seeds, QorCustomGridLatticeOracle, ::testing::Range(1u, 9u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

TEST(QorGeCustomGridOverlap, ArcsOfOneCircleLyingOverEachOtherBoundOneHalfDisc)
{
  // A half circle over its diameter, and a second arc of the circle over its top.
  const double r = 100.0, c = r * std::sqrt(0.5);
  // The order fixes the indices used below: segment 0 is the diameter, 1 the half circle and 2 the
  // arc over its top.
  const auto grid = gridOf({{-r, 0, r, 0}});
  grid->addSegment(std::make_unique<QorGeCustomGridSegment>(
      std::make_unique<KyGeCircArc2d>(KyGePoint2d(r, 0), KyGePoint2d(0, r), KyGePoint2d(-r, 0))));
  grid->addSegment(std::make_unique<QorGeCustomGridSegment>(
      std::make_unique<KyGeCircArc2d>(KyGePoint2d(-c, c), KyGePoint2d(0, r), KyGePoint2d(c, c))));
  grid->rebuild();
  // The half circle is split where the second arc ends, which keeps none of its own.
  EXPECT_EQ(grid->segmentAt(1)->pieces().size(), 3u);
  EXPECT_TRUE(grid->segmentAt(2)->pieces().empty());
  ASSERT_EQ(grid->cellCount(), 1);
  // One loop through both ends of the diameter and the two split points.
  EXPECT_EQ(loopCounts(*grid), (std::vector<std::vector<int>>{{4}}));
  double area = 0.0;
  for (int s = 0; s < grid->segmentCount(); ++s)
    for (const auto& piece : grid->segmentAt(s)->pieces()) {
      // The half disc lies on one side of each piece, so the two sides cannot name the same cell.
      EXPECT_NE(piece->cells[0], piece->cells[1]);
      // The shoelace term of the chord and, for an arc, its segment of the disc.
      KyGePoint2d a, b;
      const auto curve = piece->curve();
      curve->hasStartPoint(a);
      curve->hasEndPoint(b);
      // The angle an arc piece spans, taken from its chord. The middle piece has a chord of about
      // 141.42, so the angle is 2 * asin(0.7071), a quarter turn.
      const double chord = (b - a).length(), turn = 2 * std::asin(chord / (2 * r));
      // Area between chord and arc, zero for the straight diameter. For the middle piece it is
      // 10000 * (1.5708 - 1) / 2, about 2854.
      const double bulge = s == 0 ? 0.0 : r * r * (turn - std::sin(turn)) / 2;
      area += (a.x * b.y - b.x * a.y) / 2 + (piece->cells[0] ? bulge : -bulge);
    }
  // The sum's sign depends on which way the pieces run, so only its size is compared with half the
  // disc, about 15708.
  EXPECT_NEAR(std::fabs(area), std::numbers::pi * r * r / 2, 1e-6);
}

TEST(QorGeCustomGrid, EndsWithinTheToleranceOfEachOtherSplitASideOnce)
{
  // Two lines end on the bottom a hair apart: one split point, one node, no piece from it to
  // itself.
  const auto grid =
      gridOf(square(0, 0, 10) + std::vector<Line>{{5, 0, 5, 10}, {5 + 1e-12, 0, 10, 5}});
  grid->rebuild();
  // Split once at (5, 0), the bottom has two pieces; taking the two ends as different points would
  // give a third, 1e-12 long.
  EXPECT_EQ(grid->segmentAt(0)->pieces().size(), 2u);
  for (int s = 0; s < grid->segmentCount(); ++s)
    for (const auto& piece : grid->segmentAt(s)->pieces())
      EXPECT_NE(piece->startNode(), piece->endNode()) << s;
  // The upright line halves the square, and the slanted one cuts the corner triangle off the right
  // half: areas 50, 12.5 and 37.5.
  EXPECT_EQ(grid->cellCount(), 3);
}
