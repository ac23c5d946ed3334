// QorCustomLayoutGridTest.cpp - a 2d layout grid of custom shape: segments
// that a close rebuilds into nodes in world places, keeping their ids, the
// node and side found at a point and the node at a segment's other end, and
// what copies and saved drawings keep, damaged records refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeBoundBlock3d.h"
#include "KyGeLineSeg2d.h"
#include "QorDbLayoutGrid.h"
#include "QorFilingConvention.h"
#include "QorGeCustomGrid.h"
#include "QorGeProfile.h"
#include "QorModelTestClasses.h"
#include "QorSubObjectFiling.h"

namespace {

using Line = std::array<double, 4>;
using Ids = std::vector<std::uint32_t>;

/// Where the test grids lie in the world.
const KyGePoint3d kLocation(100, 200, 0);

/// Segment A along X, segment B crossing it upwards, segment C standing
/// apart above A: nodes, but no cell.
const std::vector<Line> kCrossing{{0, 0, 1000, 0}, {500, -500, 500, 500}, {150, 60, 150, 400}};
/// A square split by an upright line: two cells.
const std::vector<Line> kSplitSquare{{0, 0, 1000, 0},
                                     {1000, 0, 1000, 1000},
                                     {1000, 1000, 0, 1000},
                                     {0, 1000, 0, 0},
                                     {400, 0, 400, 1000}};

// The four numbers of a line are start x, start y, end x and end y, in the grid's own plane. The
// grid takes ownership of the segments; callers reach one later by its place in this order, so the
// order of the list matters.
void addSegments(QorGeCustomGrid& grid, const std::vector<Line>& lines)
{
  for (const Line& l : lines)
    grid.addSegment(std::make_unique<QorGeCustomGridSegment>(
        std::make_unique<KyGeLineSeg2d>(KyGePoint2d(l[0], l[1]), KyGePoint2d(l[2], l[3]))));
}

// The ids are gathered in the order the grid lists them, and an empty result is a valid answer: a
// grid that keeps its nodes has no cells to list.
Ids cellIdsOf(const QorImpLayoutGrid2d& grid)
{
  Ids ids;
  grid.getCellIds(ids);
  return ids;
}

Ids nodeIdsOf(const QorImpLayoutGrid2d& grid)
{
  Ids ids;
  grid.getNodeIds(ids);
  return ids;
}

// Fixture for grids in a working drawing. Tests open a grid for write in an inner scope, change
// its segments and let the scope end, because the nodes are rebuilt by the close and not by the
// change itself.
class QorCustomLayoutGridTest : public QorWorkingDrawingTest {
protected:
  /// A custom grid of the segments at kLocation in the drawing, closed once.
  KyDbObjectId addCustomGrid(const std::vector<Line>& lines)
  {
    // The custom shape has to be set before anything calls customGrid(): a new grid starts with
    // another shape and has no custom grid to take segments.
    auto grid = std::make_unique<QorDbLayoutGrid2d>();
    EXPECT_EQ(qorSetLayoutGrid2dShape(grid.get(), QorImpLayoutGrid2d::kCustom), S_OK);
    grid->setLocation(kLocation);
    const KyDbObjectId id = append(std::move(grid));
    // This guard lives until the function returns, so its close, which turns the segments into
    // nodes, has run by the time the caller uses the id.
    KyDbOpenGuard<QorDbLayoutGrid2d> opened(id, KyDbOpenMode::eForWrite);
    addSegments(*opened->customGrid(), lines);
    return id;
  }

  /// The node of the grid at the local point.
  static std::uint32_t nodeAt(const QorDbLayoutGrid2d& grid, double x, double y)
  {
    // Adding kLocation is enough to go from local to world here because these grids are placed
    // without rotation. For a turned grid the point has to go through the whole placing matrix, as
    // the test of a turned grid does.
    const KyGePoint3d want = kLocation + KyGeVector3d(x, y, 0);
    for (const std::uint32_t id : nodeIdsOf(*grid.gridImp())) {
      KyGePoint3d at;
      if (grid.getNodePosition(id, at) == Kymo::eOk && at.isEqualTo(want))
        return id;
    }
    // A missing node is reported as a test failure and answered with 0, so a wrong place in a test
    // shows up here and not just as an odd comparison later.
    ADD_FAILURE() << "no node at " << x << ", " << y;
    return 0;
  }
};

TEST_F(QorCustomLayoutGridTest, TheCustomShapeHoldsACustomGridThatKeepsItsNodes)
{
  QorDbLayoutGrid2d grid;
  ASSERT_EQ(grid.setShapeType(QorImpLayoutGrid2d::kCustom), Kymo::eOk);
  EXPECT_EQ(grid.shapeType(), QorImpLayoutGrid2d::kCustom);
  EXPECT_EQ(grid.gridUV(), nullptr);
  ASSERT_NE(grid.customGrid(), nullptr);
  EXPECT_TRUE(grid.customGrid()->keepsNodes());
  EXPECT_EQ(grid.customGrid()->parentImp(), grid.gridImp());
  // Going back to a rectangular shape drops the custom grid, so a pointer taken from customGrid()
  // must not be used after a change of shape.
  ASSERT_EQ(grid.setShapeType(QorImpLayoutGrid2d::kRectangular), Kymo::eOk);
  EXPECT_EQ(grid.customGrid(), nullptr);

  const KyDbObjectId custom = addCustomGrid(kSplitSquare);
  const KyDbObjectId rectangular = append(std::make_unique<QorDbLayoutGrid2d>());
  EXPECT_TRUE(qorIsCustomLayoutGrid2d(custom));
  EXPECT_FALSE(qorIsCustomLayoutGrid2d(rectangular));
  EXPECT_TRUE(qorHasCustomLayoutGrid2d({rectangular, custom}));
  // A null id in the list counts as not custom; it neither fails the call nor makes the answer
  // true.
  EXPECT_FALSE(qorHasCustomLayoutGrid2d({rectangular, KyDbObjectId()}));
}

TEST_F(QorCustomLayoutGridTest, ClosingRebuildsNodesThatLieInTheWorldAndKeepTheirIds)
{
  const KyDbObjectId id = addCustomGrid(kCrossing);
  Ids before;
  std::uint32_t startOfA = 0;
  {
    KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForRead);
    before = nodeIdsOf(*grid->gridImp());
    // The count is 3 segments x 2 ends = 6, plus A across B at (500, 0). C starts at y = 60 and so
    // never reaches A at y = 0, which is why it adds its two ends and no crossing.
    ASSERT_EQ(before.size(), 7u) << "three segments' ends and one crossing";
    EXPECT_TRUE(cellIdsOf(*grid->gridImp()).empty())
        << "a grid that keeps its nodes makes no cells";
    startOfA = nodeAt(*grid, 0, 0);
    KyGeMatrix3d ecs;
    // The node's frame is checked in world terms: its origin is the end of A moved by kLocation,
    // and its X axis runs along A, which lies along world X in this unturned grid.
    ASSERT_EQ(grid->getNodeEcs(nodeAt(*grid, 1000, 0), ecs), Kymo::eOk);
    KyGePoint3d origin;
    KyGeVector3d x, y, z;
    ecs.getCoordSystem(origin, x, y, z);
    EXPECT_TRUE(origin.isEqualTo(kLocation + KyGeVector3d(1000, 0, 0)));
    EXPECT_TRUE(x.isEqualTo(KyGeVector3d::kXAxis));
    QorGeProfile profile;
    // With no cells made, even the first likely cell id is an unknown key, and the call says so
    // instead of handing back an empty profile.
    EXPECT_EQ(grid->getCellProfile(1, profile, ecs), Kymo::eKeyNotFound);
  }
  {
    KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForWrite);
    // The new segment D runs at y = 200 from x = 0 to 1000. It meets B at (500, 200) and C at
    // (150, 200), so the rebuild goes from 7 nodes to 7 + 2 ends + 2 crossings = 11.
    addSegments(*grid->customGrid(), {{0, 200, 1000, 200}});
  }
  {
    KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForRead);
    const Ids after = nodeIdsOf(*grid->gridImp());
    EXPECT_EQ(after.size(), 11u) << "two more ends, and crossings with B and C";
    // A rebuild must match old nodes to new ones and reuse their ids, since whatever refers to a
    // node holds only its id. New nodes may be added, but none of the earlier ids may vanish while
    // their segments stay.
    for (const std::uint32_t node : before)
      EXPECT_NE(std::find(after.begin(), after.end(), node), after.end()) << node;
    EXPECT_NE(nodeAt(*grid, 500, 200), 0u) << "the new crossing";
  }
  {
    // Without B its ends and both its crossings go; A keeps its nodes.
    KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForWrite);
    // The argument is an index, not a segment id; B was added second. Of the 11 nodes its 2 ends
    // and its crossings with A and D go, which leaves 7.
    grid->customGrid()->removeSegmentAt(1);
  }
  KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(nodeIdsOf(*grid->gridImp()).size(), 7u) << "A, C and D's ends, C across D";
  EXPECT_EQ(nodeAt(*grid, 0, 0), startOfA);
}

// A turned grid answers its nodes and their frames turned with it: the ends
// of a segment by its start and end, a crossing by its parameter.
TEST_F(QorCustomLayoutGridTest, ATurnedGridsNodesAndFramesTurnWithIt)
{
  auto entity = std::make_unique<QorDbLayoutGrid2d>();
  ASSERT_EQ(qorSetLayoutGrid2dShape(entity.get(), QorImpLayoutGrid2d::kCustom), S_OK);
  // The product applies the rotation first and the move second. The end of A at local (1000, 0)
  // turns to (0, 1000) and then lands at (100, 1200) in the world; in the other order the location
  // itself would be turned too.
  const KyGeMatrix3d placing = KyGeMatrix3d::translation(kLocation - KyGePoint3d::kOrigin) *
                               KyGeMatrix3d::rotation(std::numbers::pi / 2, KyGeVector3d::kZAxis);
  ASSERT_EQ(entity->setEcs(placing), Kymo::eOk);
  const KyDbObjectId id = append(std::move(entity));
  {
    KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForWrite);
    addSegments(*grid->customGrid(), kCrossing);
  }
  KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForRead);
  const QorGeCustomGrid& custom = *grid->customGrid();
  // One expected node: its place in the grid's plane, how it is tied to its segments, and the X
  // axis its frame should have in the world after the quarter turn.
  struct Want {
    const char* name;
    KyGePoint2d local;
    int kind;
    KyGeVector3d x;
  };
  // The expected axes are the segments' directions after the turn: A runs along +X and becomes +Y,
  // B runs along +Y and becomes -X. Both ends of B give the same axis, so the frame follows the
  // segment's direction and doesn't point inwards from each end.
  const Want wants[] = {
      {"end of A", {1000, 0}, QorCustomGridNode::kEnd, KyGeVector3d::kYAxis},
      {"start of B", {500, -500}, QorCustomGridNode::kStart, -KyGeVector3d::kXAxis},
      {"end of B", {500, 500}, QorCustomGridNode::kEnd, -KyGeVector3d::kXAxis},
      {"A across B", {500, 0}, QorCustomGridNode::kOnSegments, KyGeVector3d::kYAxis},
  };
  for (const Want& want : wants) {
    SCOPED_TRACE(want.name);
    const KyGePoint3d world = KyGePoint3d(want.local.x, want.local.y, 0).transformBy(placing);
    const QorCustomGridNode* node = nullptr;
    // The node is looked up by its world point because ids are handed out by the rebuild and can't
    // be written into the table. The loop stops at the first match.
    for (int i = 0; i < custom.nodeCount() && !node; ++i) {
      KyGePoint3d at;
      if (custom.nodePoint(custom.nodeAt(i)->id(), at) == Kymo::eOk && at.isEqualTo(world))
        node = custom.nodeAt(i);
    }
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->kind(), want.kind);
    if (want.kind == QorCustomGridNode::kOnSegments)
      continue; // its frame runs along whichever segment it names first
    KyGeMatrix3d frame;
    ASSERT_EQ(custom.nodeCoordSystem(node->id(), frame), Kymo::eOk);
    KyGePoint3d origin;
    KyGeVector3d x, y, z;
    frame.getCoordSystem(origin, x, y, z);
    EXPECT_TRUE(origin.isEqualTo(world));
    EXPECT_TRUE(x.isEqualTo(want.x)) << x.x << " " << x.y << " " << x.z;
    EXPECT_TRUE(z.isEqualTo(KyGeVector3d::kZAxis)) << "the grid's normal";
  }
}

// One query: a local point, the local place of the node it should find, and the side it should
// report, which is kUntouched where the call is to leave the caller's value alone.
struct CustomSideCase {
  const char* name;
  KyGePoint2d point;
  /// Local place of the node found.
  KyGePoint2d node;
  double side;
};

/// The side the caller sets, which an end node leaves as it is.
constexpr double kUntouched = -1.0;

// The segment is chosen first and the node second. At (150, 25) A is 25 away and C is 35 away, so
// A wins and its start at (0, 0) is taken, though C's own end at (150, 60) is much nearer. At
// (150, 30) both are 30 away and the earlier segment, A, is kept.
const CustomSideCase kCustomSideCases[] = {
    {"nearTheStartOfA", {10, 5}, {0, 0}, std::numbers::pi},
    {"nearTheEndOfA", {990, 3}, {1000, 0}, kUntouched},
    {"nearTheCrossingAlongB", {495, 20}, {500, 0}, std::numbers::pi / 4},
    {"nearTheEndOfB", {520, 480}, {500, 500}, kUntouched},
    {"nearerToANodeOfCButOnA", {150, 25}, {0, 0}, std::numbers::pi},
    {"asNearToAAsToCTakesTheFirstSegment", {150, 30}, {0, 0}, std::numbers::pi},
};

class QorCustomSideTest : public QorCustomLayoutGridTest,
                          public ::testing::WithParamInterface<CustomSideCase> {};

TEST_P(QorCustomSideTest, TakesTheNearestNodeOnTheNearestSegment)
{
  const KyDbObjectId id = addCustomGrid(kCrossing);
  KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForRead);
  const CustomSideCase& c = GetParam();
  std::uint32_t node = 0;
  // Seeding with a negative value tells an untouched side from a written one, as the sides
  // expected in the table are otherwise pi or pi / 4.
  double side = kUntouched;
  ASSERT_TRUE(grid->findNodeAndSide(kLocation + KyGeVector3d(c.point.x, c.point.y, 0), node, side));
  EXPECT_EQ(node, nodeAt(*grid, c.node.x, c.node.y));
  // The comparison is exact on purpose: sides are fixed values handed through, not the result of a
  // measurement.
  EXPECT_EQ(side, c.side);
}

// The case names become part of the test names, so they have to be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Cases, QorCustomSideTest, ::testing::ValuesIn(kCustomSideCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorCustomLayoutGridTest, OfTwoNodesAsNearOnTheSegmentTheFirstIsTaken)
{
  const KyDbObjectId id = addCustomGrid(kCrossing);
  KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForRead);
  const std::uint32_t start = nodeAt(*grid, 0, 0), crossing = nodeAt(*grid, 500, 0);
  // Which of the two nodes comes first depends on the order the rebuild lists them in, so the test
  // reads that order instead of assuming it.
  const Ids order = nodeIdsOf(*grid->gridImp());
  const bool startFirst = std::find(order.begin(), order.end(), start) <
                          std::find(order.begin(), order.end(), crossing);
  std::uint32_t node = 0;
  double side = kUntouched;
  // The point (250, 1) lies midway between the nodes at x = 0 and x = 500, so both distances are
  // the same and only the listing order can decide.
  ASSERT_TRUE(grid->findNodeAndSide(kLocation + KyGeVector3d(250, 1, 0), node, side));
  EXPECT_EQ(node, startFirst ? start : crossing);
}

TEST_F(QorCustomLayoutGridTest, TheOppositeNodeIsAtTheOtherEndOfTheSegment)
{
  const KyDbObjectId id = addCustomGrid(kCrossing);
  KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForRead);
  const std::uint32_t start = nodeAt(*grid, 0, 0), end = nodeAt(*grid, 1000, 0);
  std::uint32_t opposite = 0;
  double side = 0;
  // The side tells which end the question starts from: pi at the start leads to the end with side
  // 2 * pi, and 0 at the end leads back to the start with side pi.
  ASSERT_TRUE(grid->findOppositeNode(start, std::numbers::pi, opposite, side));
  EXPECT_EQ(opposite, end);
  EXPECT_EQ(side, 2 * std::numbers::pi);
  ASSERT_TRUE(grid->findOppositeNode(end, 0.0, opposite, side));
  EXPECT_EQ(opposite, start);
  EXPECT_EQ(side, std::numbers::pi);
  EXPECT_FALSE(grid->findOppositeNode(nodeAt(*grid, 500, 0), std::numbers::pi / 4, opposite, side))
      << "a crossing has no opposite";
  // An id that no node has is answered with false, like a crossing, so callers need to check the
  // result before using the node and side.
  EXPECT_FALSE(grid->findOppositeNode(9999, std::numbers::pi, opposite, side));
  std::uint32_t node = 0;
  QorDbLayoutGrid2d empty;
  empty.setShapeType(QorImpLayoutGrid2d::kCustom);
  EXPECT_FALSE(empty.gridImp()->findNodeAndSide(kLocation, node, side))
      << "a grid without nodes finds none";
}

TEST_F(QorCustomLayoutGridTest, ExtentsOfACustomGridAreLeftAlone)
{
  QorDbLayoutGrid2d grid;
  grid.setShapeType(QorImpLayoutGrid2d::kCustom);
  KyGeBoundBlock3d block(KyGePoint3d(1, 2, 3), KyGeVector3d(4, 0, 0), KyGeVector3d(0, 5, 0),
                         KyGeVector3d(0, 0, 6));
  // The call is given a filled block so that leaving it alone can be seen. Its corners are the
  // base (1, 2, 3) and the base plus the three edges, (5, 7, 9), and both must come back unchanged
  // along with a success code.
  KyGeBoundBlock3d seen = block;
  EXPECT_EQ(grid.gridImp()->getLocalExtents(seen), Kymo::eOk);
  KyGePoint3d low, high;
  seen.getMinMaxPoints(low, high);
  EXPECT_TRUE(low.isEqualTo(KyGePoint3d(1, 2, 3)));
  EXPECT_TRUE(high.isEqualTo(KyGePoint3d(5, 7, 9)));
  // Setting extents is accepted too, without turning the grid into a shape that could be fitted to
  // the block.
  EXPECT_EQ(grid.gridImp()->setLocalExtents(block, 0), Kymo::eOk);
  EXPECT_EQ(grid.shapeType(), QorImpLayoutGrid2d::kCustom);
}

TEST_F(QorCustomLayoutGridTest, ACopyOwnsACustomGridWithTheSameIds)
{
  const KyDbObjectId id = addCustomGrid(kSplitSquare);
  KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForWrite);
  // A copy keeps its nodes even from a grid that was let make cells.
  grid->customGrid()->setKeepsNodes(false);
  // The copy is taken while the source is still open for write, so no close has rebuilt the source
  // between the change of its setting and the comparison of ids.
  QorImpLayoutGrid2d copy;
  ASSERT_EQ(copy.copyFrom(grid->gridImp()), Kymo::eOk);
  ASSERT_NE(copy.customGrid(), nullptr);
  EXPECT_NE(copy.customGrid(), grid->customGrid());
  // The copied grid must point at its new holder. A parent pointer carried over from the source
  // would tie the copy to an object with its own lifetime.
  EXPECT_EQ(copy.customGrid()->parentImp(), &copy);
  EXPECT_TRUE(copy.customGrid()->keepsNodes());
  EXPECT_EQ(nodeIdsOf(copy), nodeIdsOf(*grid->gridImp()));
  EXPECT_EQ(copy.customGrid()->segmentCount(), 5);
}

TEST_F(QorCustomLayoutGridTest, SavingAndOpeningKeepsTheShapeIdsAndNextIds)
{
  const KyDbObjectId id = addCustomGrid(kSplitSquare);
  Ids nodes;
  std::uint32_t nextSegment = 0, nextNode = 0;
  {
    KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForRead);
    nodes = nodeIdsOf(*grid->gridImp());
    // The counters are noted besides the ids, because equal ids alone wouldn't show that segments
    // and nodes added after opening go on from the same numbers.
    nextSegment = grid->customGrid()->nextSegmentId();
    nextNode = grid->customGrid()->nextNodeId();
  }
  ASSERT_FALSE(nodes.empty());
  const std::string file = path("custom.qdf");
  ASSERT_EQ(mDb.saveAs(file), Kymo::eOk);
  KyDbDatabase read(false);
  ASSERT_EQ(read.readDrawingFile(file), Kymo::eOk) << read.lastFileMessage();
  KyDbObjectId found;
  // An object id belongs to one database, so the grid is found again in the second database by its
  // handle, which the file keeps.
  ASSERT_EQ(read.getKyDbObjectId(found, id.handle()), Kymo::eOk);
  KyDbOpenGuard<QorDbLayoutGrid2d> grid(found, KyDbOpenMode::eForRead);
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->shapeType(), QorImpLayoutGrid2d::kCustom);
  EXPECT_EQ(nodeIdsOf(*grid->gridImp()), nodes);
  EXPECT_EQ(grid->customGrid()->nextSegmentId(), nextSegment);
  EXPECT_EQ(grid->customGrid()->nextNodeId(), nextNode);
  EXPECT_TRUE(grid->customGrid()->keepsNodes());
  EXPECT_EQ(grid->customGrid()->parentImp(), grid->gridImp());
}

TEST_F(QorCustomLayoutGridTest, DxfThroughACopyFilerKeepsTheCustomGrid)
{
  const KyDbObjectId id = addCustomGrid(kSplitSquare);
  KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForRead);
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(grid->gridImp()->dxfOutFields(&filer), Kymo::eOk);
  // Writing leaves the filer at the end of its items; without the rewind the read would find
  // nothing there.
  filer.rewind();
  QorImpLayoutGrid2d read;
  ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk);
  ASSERT_NE(read.customGrid(), nullptr);
  EXPECT_EQ(read.customGrid()->parentImp(), &read);
  EXPECT_EQ(nodeIdsOf(read), nodeIdsOf(*grid->gridImp()));
  EXPECT_EQ(read.customGrid()->segmentCount(), 5);
}

/// A 2d grid's record holding the given grid geometry.
void writeGridRecord(KyDbQdfMemoryFiler& filer, const QorImpObj& geometry)
{
  // Builds the record by hand so that a test can put in geometry the grid itself would not write.
  // The qualified call files only the base class part, and the grid's own version, geometry and
  // remaining fields follow in the order they are read.
  QorDbLayoutGrid2d written;
  written.gridImp()->QorImpCellLayoutTool::qdfOutFields(&filer);
  filer.writeInt16(40);
  qorQdfOutSubObject(&filer, &geometry, 40);
  filer.writeSoftPointerId(KyDbObjectId());
  filer.writeUInt32(0);
  filer.rewind();
}

TEST_F(QorCustomLayoutGridTest, AGridRecordOfAnotherGeometryIsRefusedAndTheGridKept)
{
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
  QorGeGridUVWRect box;
  writeGridRecord(filer, box);
  QorImpLayoutGrid2d read;
  // A new grid isn't custom, so starting from the custom shape shows that a failed read leaves the
  // old grid in place and doesn't fall back to a fresh one.
  read.setShapeType(QorImpLayoutGrid2d::kCustom);
  EXPECT_NE(read.qdfInFields(&filer), Kymo::eOk);
  EXPECT_NE(read.customGrid(), nullptr);
}

TEST_F(QorCustomLayoutGridTest, ADxfGridRecordOfAnotherGeometryIsRefusedAndTheGridKept)
{
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  QorDbLayoutGrid2d written;
  // As in the binary case, only the base part comes from the grid itself; the version and a
  // geometry of the wrong class are then written under the grid's class name.
  written.gridImp()->QorImpCellLayoutTool::dxfOutFields(&filer);
  qorDxfOutVersion(&filer, "QorImpLayoutGrid2d", 40);
  QorGeGridUVWRect box;
  qorDxfOutSubObject(&filer, &box);
  filer.rewind();
  QorImpLayoutGrid2d read;
  read.setShapeType(QorImpLayoutGrid2d::kCustom);
  EXPECT_NE(read.dxfInFields(&filer), Kymo::eOk);
  EXPECT_NE(read.customGrid(), nullptr);
}

TEST_F(QorCustomLayoutGridTest, ACustomCellWithLoopsPastItsDataIsRefusedAndTheGridKept)
{
  // A grid that makes cells, rebuilt and written before its cells are let go.
  QorGeCustomGrid damaged;
  addSegments(damaged, kSplitSquare);
  damaged.rebuild();
  // The square split at x = 400 gives two cells. The check also guards the next step, which needs
  // a first cell to damage, and cells exist only once rebuild() has run.
  ASSERT_EQ(damaged.cellCount(), 2);
  damaged.cellAt(0)->loops().push_back(5);
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
  writeGridRecord(filer, damaged);
  QorImpLayoutGrid2d read;
  // The reader starts as radial because the record holds a custom grid: a read that swapped the
  // grid in before checking its cells would show up as a changed shape.
  read.setShapeType(QorImpLayoutGrid2d::kRadial);
  EXPECT_NE(read.qdfInFields(&filer), Kymo::eOk);
  EXPECT_EQ(read.shapeType(), QorImpLayoutGrid2d::kRadial);
}

} // namespace
