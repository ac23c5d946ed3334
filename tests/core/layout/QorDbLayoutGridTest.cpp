// QorDbLayoutGridTest.cpp - the 2d and 3d layout grids in a drawing: their
// first shape, the nodes and sides found at points, boundary and holes, the
// property setters, extents, audit and what a saved drawing keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "FormixBody.h"
#include "KyDbDxfFiler.h"
#include "KyDbPolyline.h"
#include "KyDbQdfFiler.h"
#include "KyGeBoundBlock3d.h"
#include "QorDbLayoutGrid.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGridUVTestLines.h"
#include "QorLayoutPlaces.h"
#include "QorModelTestClasses.h"
#include "QorScaleInfo.h"

namespace {

using Lines = std::vector<double>;

// The helpers hand back object ids and leave the objects closed, so a test opens what it needs
// through KyDbOpenGuard and ends the guard's scope when it wants the close, and the update that
// comes with it, to run. append, path and mDb come from the base fixture.
class QorLayoutGridTest : public QorWorkingDrawingTest {
protected:
  /// A new grid added to the drawing and closed once more after a change,
  /// which gives it its second update.
  template <class Grid> KyDbObjectId addGrid(std::unique_ptr<Grid> grid = std::make_unique<Grid>())
  {
    // The append closes the grid once, and one update is not enough to give it cells: a 3d grid
    // that is merely appended still reports 0 volumes. The second close, when the guard goes out
    // of scope on return, brings that number to 1.
    const KyDbObjectId id = append(std::move(grid));
    KyDbOpenGuard<Grid> opened(id, KyDbOpenMode::eForWrite);
    // This marks the layout itself as changed, which is what makes the coming close update it. A
    // change recorded for the graphics alone would leave the grid without its cell.
    EXPECT_EQ(opened->assertWriteEnabled(), Kymo::eOk);
    return id;
  }

  /// A rectangular grid with the lines at the world origin, manual on both axes.
  KyDbObjectId addManualGrid(const Lines& us, const Lines& vs)
  {
    // Nodes are added for every pair of the given values, so three U values and three V values
    // make nine addNode calls and a grid of 3 by 3 nodes.
    auto grid = std::make_unique<QorDbLayoutGrid2d>();
    grid->setShapeType(0); // an empty grid in manual layout
    for (const double u : us)
      for (const double v : vs)
        grid->gridUV()->addNode(u, v);
    // The update is run by hand because this grid, unlike one from addGrid, isn't reopened and
    // closed a second time after the append.
    grid->gridUV()->update();
    return append(std::move(grid));
  }

  // Vertices keep the order of the vector, so the caller decides which way the outline turns. The
  // closed flag matters to the boundary tests, since a polyline left open yields no ring.
  KyDbObjectId addPolyline(const std::vector<KyGePoint2d>& points, bool closed)
  {
    auto polyline = std::make_unique<KyDbPolyline>();
    for (unsigned i = 0; i < points.size(); ++i)
      polyline->addVertexAt(i, points[i]);
    polyline->setClosed(closed);
    return append(std::move(polyline));
  }

  // The corners run counter-clockwise from the lower left. A hole made from this square therefore
  // has to be turned round by the grid before its ring comes out clockwise.
  KyDbObjectId addSquare(double low, double high, bool closed = true)
  {
    return addPolyline({{low, low}, {high, low}, {high, high}, {low, high}}, closed);
  }
};

// The default lengths of 350 along U and 500 along V give two lines on each axis, hence 2 x 2 = 4
// nodes and a single cell. The same defaults are the starting values in the setter and extents
// tests below.
TEST_F(QorLayoutGridTest, ANewGridClosedOnceMoreHasItsFirstCell)
{
  const KyDbObjectId id = addGrid<QorDbLayoutGrid2d>();
  KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(grid);
  EXPECT_EQ(qorTestGridLines(*grid->gridUV(), QorGeGridUV::kU), (Lines{0, 350}));
  EXPECT_EQ(qorTestGridLines(*grid->gridUV(), QorGeGridUV::kV), (Lines{0, 500}));
  std::vector<std::uint32_t> nodes, cells;
  grid->getNodeIds(nodes);
  grid->getCellIds(cells);
  EXPECT_EQ(nodes.size(), 4u);
  EXPECT_EQ(cells.size(), 1u);
  EXPECT_EQ(grid->shapeType(), 0);
  std::string key;
  EXPECT_EQ(grid->defaultLayerKey(key), "LAYGRID");
}

// In the radial shape U is the distance from the centre and V the angle, so the cell spans radii 0
// to 350 and angles 0 to pi. The inner radius is 0, so the inner arc has no length and the profile
// has three segments instead of four: two straight sides and the outer arc.
TEST_F(QorLayoutGridTest, TheRadialShapeGivesOneSectorCell)
{
  auto made = std::make_unique<QorDbLayoutGrid2d>();
  ASSERT_EQ(qorSetLayoutGrid2dShape(made.get(), 1), S_OK);
  const KyDbObjectId id = addGrid(std::move(made));
  KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(grid->shapeType(), 1);
  EXPECT_EQ(qorTestGridLines(*grid->gridUV(), QorGeGridUV::kU), (Lines{0, 350}));
  const Lines angles = qorTestGridLines(*grid->gridUV(), QorGeGridUV::kV);
  ASSERT_EQ(angles.size(), 2u);
  EXPECT_NEAR(angles[1], std::numbers::pi, 1e-12);
  std::vector<std::uint32_t> cells;
  grid->getCellIds(cells);
  ASSERT_EQ(cells.size(), 1u);
  QorGeProfile profile;
  KyGeMatrix3d ecs;
  ASSERT_EQ(grid->getCellProfile(cells[0], profile, ecs), Kymo::eOk);
  EXPECT_EQ(profile.ringAt(0)->numSegments(), 3);
  EXPECT_EQ(qorSetLayoutGrid2dShape(nullptr, 0), E_POINTER);
}

// The 2d database class turns down shape type 2 and still has its geometry afterwards. The 3d
// implementation class used further down behaves differently: it accepts shape type 5 with eOk and
// ends up without a grid.
TEST_F(QorLayoutGridTest, AShapeOfNoKnownKindIsRefusedAndTheGridKept)
{
  QorDbLayoutGrid2d grid;
  EXPECT_EQ(grid.setShapeType(2), Kymo::eNotApplicable);
  EXPECT_EQ(grid.shapeType(), 0);
  EXPECT_NE(grid.gridUV(), nullptr);
  const KyDbObjectId id = addGrid<QorDbLayoutGrid2d>();
  EXPECT_FALSE(qorIsCustomLayoutGrid2d(id));
  // The null id in the list must not count as a custom grid, nor upset the check of the other id.
  EXPECT_FALSE(qorHasCustomLayoutGrid2d({id, KyDbObjectId()}));
}

// The side is an angle in radians in the plane of the grid: 0 points to the last U line, pi/2 to
// the last V line, pi to the first U line and 3 pi/2 to the first V line. A node inside the grid
// lies on no outer side and answers pi/4.
struct SideCase {
  const char* name;
  KyGePoint3d point;
  KyGePoint3d node;
  double side;
};

const SideCase kSideCases[] = {
    {"belowTheFirstCorner", {-1, -5, 0}, {0, 0, 0}, 3 * std::numbers::pi / 2},
    {"leftOfTheFirstCorner", {-5, -1, 0}, {0, 0, 0}, std::numbers::pi},
    {"onTheDiagonalGoesToTheVSide", {-3, -3, 0}, {0, 0, 0}, 3 * std::numbers::pi / 2},
    {"farAlongTheFirstULine", {-10, 100, 0}, {0, 0, 0}, 3 * std::numbers::pi / 2},
    {"nearTheTopLeftCorner", {-1, 505, 0}, {0, 500, 0}, std::numbers::pi / 2},
    {"leftOfTheTopLeftCorner", {-6, 501, 0}, {0, 500, 0}, std::numbers::pi},
    {"rightOfTheBottomRightCorner", {360, 1, 0}, {350, 0, 0}, 0},
    {"belowTheBottomRightCorner", {351, -6, 0}, {350, 0, 0}, 3 * std::numbers::pi / 2},
    {"rightOfTheTopRightCorner", {360, 499, 0}, {350, 500, 0}, 0},
    {"aboveTheTopRightCorner", {351, 510, 0}, {350, 500, 0}, std::numbers::pi / 2},
    {"theMiddleOfTheFirstULine", {-1, 250, 0}, {0, 250, 0}, std::numbers::pi},
    {"theMiddleOfTheLastULine", {351, 250, 0}, {350, 250, 0}, 0},
    {"theMiddleOfTheFirstVLine", {175, -1, 0}, {175, 0, 0}, 3 * std::numbers::pi / 2},
    {"theMiddleOfTheLastVLine", {175, 501, 0}, {175, 500, 0}, std::numbers::pi / 2},
    {"theInnerNode", {176, 251, 0}, {175, 250, 0}, std::numbers::pi / 4},
};

// Both bases are needed: the fixture supplies the drawing and addManualGrid, and
// WithParamInterface supplies GetParam. The other parameterized fixtures below are built the same
// way.
class QorLayoutGridSideTest : public QorLayoutGridTest,
                              public ::testing::WithParamInterface<SideCase> {};

TEST_P(QorLayoutGridSideTest, FindsTheNearestNodeAndItsSide)
{
  const SideCase& c = GetParam();
  const KyDbObjectId id = addManualGrid({0, 175, 350}, {0, 250, 500});
  KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForRead);
  std::uint32_t node = 0;
  // No side has the value -1, so an answer that was never written would show up in the comparison
  // below.
  double side = -1;
  ASSERT_TRUE(grid->findNodeAndSide(c.point, node, side));
  KyGePoint3d at;
  ASSERT_EQ(grid->getNodePosition(node, at), Kymo::eOk);
  EXPECT_TRUE(at.isEqualTo(c.node)) << at.x << ", " << at.y;
  // The sides are compared exactly, without a tolerance, so the grid has to return the very same
  // doubles as expressions such as 3 * pi / 2 in the table.
  EXPECT_EQ(side, c.side);
}

// The name field becomes the test's suffix, and GoogleTest requires those to be unique within the
// suite and made of letters and digits, so a new row needs a fresh name without spaces.
INSTANTIATE_TEST_SUITE_P(Sides, QorLayoutGridSideTest, ::testing::ValuesIn(kSideCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The search keeps the node's place along the side and crosses to the far outer line, and the side
// it returns is the opposite of the one passed in. From (0, 250) on side pi it reaches (350, 250)
// with side 0.
TEST_F(QorLayoutGridTest, TheOppositeNodeLiesAcrossTheGrid)
{
  const KyDbObjectId id = addManualGrid({0, 175, 350}, {0, 250, 500});
  KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForRead);
  std::uint32_t node = 0, opposite = 0;
  double side = -1, oppositeSide = -1;
  ASSERT_TRUE(grid->findNodeAndSide(KyGePoint3d(-1, 250, 0), node, side));
  ASSERT_TRUE(grid->findOppositeNode(node, side, opposite, oppositeSide));
  KyGePoint3d at;
  grid->getNodePosition(opposite, at);
  EXPECT_TRUE(at.isEqualTo(KyGePoint3d(350, 250, 0)));
  EXPECT_EQ(oppositeSide, 0);
  struct {
    double side;
    KyGePoint3d want;
    double wantSide;
  } const cases[] = {{0, {0, 250, 0}, std::numbers::pi},
                     {std::numbers::pi / 2, {175, 0, 0}, 3 * std::numbers::pi / 2},
                     {3 * std::numbers::pi / 2, {175, 500, 0}, std::numbers::pi / 2}};
  for (const auto& c : cases) {
    // Side 0 starts from the node on the last U line, the other two from the inner node at (175,
    // 250). The inner node shows that the start need not lie on the side named: with pi/2 the
    // answer is still (175, 0) on the first V line.
    const std::uint32_t from =
        grid->nearestNode(c.side == 0 ? KyGePoint3d(350, 250, 0) : KyGePoint3d(175, 250, 0));
    ASSERT_TRUE(grid->findOppositeNode(from, c.side, opposite, oppositeSide)) << c.side;
    grid->getNodePosition(opposite, at);
    EXPECT_TRUE(at.isEqualTo(c.want)) << c.side;
    EXPECT_EQ(oppositeSide, c.wantSide);
  }
  // An inner node's pi/4, an angle that is none of the four sides and an id that belongs to no
  // node each make the search fail instead of settling for the nearest match.
  EXPECT_FALSE(grid->findOppositeNode(node, std::numbers::pi / 4, opposite, oppositeSide));
  EXPECT_FALSE(grid->findOppositeNode(node, 1.0, opposite, oppositeSide));
  EXPECT_FALSE(grid->findOppositeNode(999, std::numbers::pi, opposite, oppositeSide));
}

// A failed search leaves the side as the caller set it. The node id is not checked here, so
// callers should go by the returned flag and not by the 7 passed in.
TEST_F(QorLayoutGridTest, AGridWithoutNodesFindsNoNodeAndLeavesTheSideAlone)
{
  QorDbLayoutGrid2d grid;
  grid.setShapeType(0); // an empty grid
  std::uint32_t node = 7;
  double side = -1;
  EXPECT_FALSE(grid.findNodeAndSide(KyGePoint3d(1, 1, 0), node, side));
  EXPECT_EQ(side, -1);
}

// At the centre the radial lines meet, so the outward side can't be read from the lines as at a
// corner. It depends on whether the point's x is above its y: (-2, 1) gives 3 pi/2 and (2, 1)
// gives pi.
TEST_F(QorLayoutGridTest, ARadialCentreNodeSidesByWhereThePointLies)
{
  auto made = std::make_unique<QorDbLayoutGrid2d>();
  qorSetLayoutGrid2dShape(made.get(), 1);
  const KyDbObjectId id = addGrid(std::move(made));
  KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForRead);
  std::uint32_t node = 0;
  double side = -1;
  ASSERT_TRUE(grid->findNodeAndSide(KyGePoint3d(-2, 1, 0), node, side));
  EXPECT_EQ(side, 3 * std::numbers::pi / 2) << "x not above y";
  ASSERT_TRUE(grid->findNodeAndSide(KyGePoint3d(2, 1, 0), node, side));
  EXPECT_EQ(side, std::numbers::pi);
  // Just below a full turn counts as the first angle, right on the first V line
  // of the node at (350, 0), so the point lies beyond the last U line.
  const double angle = 2 * std::numbers::pi - std::numbers::pi / 50;
  // The offset of pi/50 is 3.6 degrees, so the point lies at 356.4 degrees, about (339.3, -21.3).
  // That puts it close to the node at (350, 0) although its angle is numerically far from 0.
  ASSERT_TRUE(grid->findNodeAndSide(KyGePoint3d(340 * std::cos(angle), 340 * std::sin(angle), 0),
                                    node, side));
  EXPECT_EQ(side, 0);
}

// The ring directions don't depend on how the polylines were drawn. The boundary's points run
// clockwise and the hole's counter-clockwise, and both come out reversed. Ring 0 is the boundary
// and the holes follow.
TEST_F(QorLayoutGridTest, TheBoundaryRunsCounterClockwiseAndHolesClockwiseInGridCoordinates)
{
  auto made = std::make_unique<QorDbLayoutGrid2d>();
  made->setLocation(KyGePoint3d(100, 0, 0));
  const KyDbObjectId id = append(std::move(made));
  const KyDbObjectId boundary = addPolyline({{100, 0}, {100, 50}, {150, 50}, {150, 0}}, true);
  const KyDbObjectId hole = addSquare(110, 120);
  const KyDbObjectId open = addSquare(0, 10, false);
  KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForWrite);
  // With neither a boundary nor a hole there is no profile at all, so callers have to check for
  // null before asking for rings.
  EXPECT_EQ(grid->getBoundaryProfile(), nullptr);
  ASSERT_EQ(grid->setBoundary(boundary), Kymo::eOk);
  ASSERT_EQ(grid->addHole(hole), Kymo::eOk);
  auto profile = grid->getBoundaryProfile();
  ASSERT_NE(profile, nullptr);
  ASSERT_EQ(profile->numRings(), 2);
  EXPECT_FALSE(profile->ringAt(0)->isClockwise());
  EXPECT_TRUE(profile->ringAt(1)->isClockwise());
  KyGePoint2d upperLeft, lowerRight;
  profile->ringAt(0)->getExtents(upperLeft, lowerRight);
  // The rings are moved into the grid's system: the grid sits at x = 100, so the boundary's left
  // edge at world x = 100 becomes 0, and its top stays at 50.
  EXPECT_TRUE(upperLeft.isEqualTo(KyGePoint2d(0, 50)));
  // An open polyline bounds nothing: only the hole's ring is left.
  ASSERT_EQ(grid->setBoundary(open), Kymo::eOk);
  profile = grid->getBoundaryProfile();
  ASSERT_NE(profile, nullptr);
  ASSERT_EQ(profile->numRings(), 1);
  EXPECT_TRUE(profile->ringAt(0)->isClockwise());
}

// The second grid is bounded by the first and so depends on it. Letting the first take the second
// as boundary or hole would close a loop of dependencies, so both calls are refused and the first
// grid's references stay empty.
TEST_F(QorLayoutGridTest, AnEntityThatDependsOnTheGridCantBoundIt)
{
  const KyDbObjectId first = addGrid<QorDbLayoutGrid2d>();
  const KyDbObjectId second = addGrid<QorDbLayoutGrid2d>();
  {
    KyDbOpenGuard<QorDbLayoutGrid2d> grid(second, KyDbOpenMode::eForWrite);
    ASSERT_EQ(grid->setBoundary(first), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbLayoutGrid2d> grid(first, KyDbOpenMode::eForWrite);
  EXPECT_EQ(grid->setBoundary(second), Kymo::eInvalidInput);
  EXPECT_EQ(grid->addHole(second), Kymo::eInvalidInput);
  EXPECT_TRUE(grid->boundaryId().isNull());
  EXPECT_EQ(grid->holeCount(), 0);
}

// The grid is closed before the entities are erased and is next opened for reading, so the missing
// references come from the erasing itself and not from a call on the grid.
TEST_F(QorLayoutGridTest, ErasingTheBoundaryOrAHoleTakesItOutOfTheGrid)
{
  const KyDbObjectId id = addGrid<QorDbLayoutGrid2d>();
  const KyDbObjectId boundary = addSquare(-10, 400);
  const KyDbObjectId holes[] = {addSquare(1, 2), addSquare(3, 4)};
  {
    KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForWrite);
    grid->setBoundary(boundary);
    grid->addHole(holes[0]);
    grid->addHole(holes[1]);
  }
  for (const KyDbObjectId erased : {boundary, holes[0]}) {
    KyDbOpenGuard<KyDbEntity> entity(erased, KyDbOpenMode::eForWrite);
    ASSERT_EQ(entity->erase(), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForRead);
  EXPECT_TRUE(grid->boundaryId().isNull());
  ASSERT_EQ(grid->holeCount(), 1);
  // Taking out the first hole moves the later ones down, so the hole that was at index 1 is now at
  // 0. An index kept from before an erase no longer names the same hole.
  EXPECT_EQ(grid->holeAt(0), holes[1]);
}

// The null id goes in through the implementation object. The audit counts it as one error in both
// passes, and the erased square adds none.
TEST_F(QorLayoutGridTest, TheAuditDropsANullHoleAndLetsErasedOnesPass)
{
  const KyDbObjectId id = addGrid<QorDbLayoutGrid2d>();
  const KyDbObjectId hole = addSquare(1, 2);
  {
    KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForWrite);
    grid->gridImp()->addHole(KyDbObjectId());
    grid->addHole(hole);
  }
  {
    KyDbOpenGuard<KyDbEntity> entity(hole, KyDbOpenMode::eForWrite);
    entity->erase();
  }
  // The pass that only reports comes first, because the fixing pass removes the null hole and
  // would leave nothing to find. A fixing audit changes the grid, hence the open for write. The
  // count is taken anew in each pass, so the check is about the difference and not about how many
  // holes are listed.
  for (const bool fix : {false, true}) {
    KyDbAuditInfo info(fix);
    KyDbOpenGuard<QorDbLayoutGrid2d> grid(id,
                                          fix ? KyDbOpenMode::eForWrite : KyDbOpenMode::eForRead);
    const int before = grid->holeCount();
    EXPECT_EQ(grid->gridImp()->audit(&info), Kymo::eOk);
    EXPECT_EQ(info.numErrors(), 1) << fix;
    EXPECT_EQ(info.numFixes(), fix ? 1 : 0);
    EXPECT_EQ(grid->holeCount(), fix ? before - 1 : before);
  }
}

// A row holds the state of the U axis before the call, the value handed to the setter, and the
// result and state afterwards. Type 0 is the manual layout and 1 the repeating one. The pointer's
// signature selects the 2d form of setters that also exist for 3d grids.
struct SetterCase {
  const char* name;
  HRESULT (*setter)(QorDbLayoutGrid2d*, const double*);
  std::int32_t type;
  double length, start, end, bay;
  double value;
  HRESULT want;
  double wantLength, wantStart, wantEnd, wantBay;
};

// Setting a length on a repeating axis: 300 is below a bay of 400, so the bay shrinks to 300 and
// the offsets go to 0. With a bay of 250 the 300 holds the bay but not the offsets of 200 too, so
// just the offsets go, and the result is still S_OK. On a manual axis the length has to exceed the
// offsets: 400 against 100 + 300 resets them with S_FALSE, 401 keeps them. A refused value changes
// nothing.
const SetterCase kSetterCases[] = {
    {"lengthBelowTheBayShrinksIt", qorSetLayoutGridULength, 1, 1000, 100, 100, 400, 300, S_FALSE,
     300, 0, 0, 300},
    {"lengthAboveTheBayResetsOffsetsOnly", qorSetLayoutGridULength, 1, 1000, 100, 100, 250, 300,
     S_OK, 300, 0, 0, 250},
    {"lengthWithRoomKeepsOffsets", qorSetLayoutGridULength, 1, 1000, 100, 100, 250, 900, S_OK, 900,
     100, 100, 250},
    {"manualLengthWithinTheOffsetsResetsThem", qorSetLayoutGridULength, 0, 1000, 100, 300, 0, 400,
     S_FALSE, 400, 0, 0, 0},
    {"manualLengthBeyondTheOffsets", qorSetLayoutGridULength, 0, 1000, 100, 300, 0, 401, S_OK, 401,
     100, 300, 0},
    {"zeroLengthIsRefused", qorSetLayoutGridULength, 1, 1000, 0, 0, 10, 0, E_INVALIDARG, 1000, 0, 0,
     10},
    {"bayBeyondTheRoomGrowsTheLength", qorSetLayoutGridUBaySize, 1, 1000, 100, 100, 400, 900,
     S_FALSE, 1100, 100, 100, 900},
    {"bayWithinTheRoom", qorSetLayoutGridUBaySize, 1, 1000, 100, 100, 400, 800, S_OK, 1000, 100,
     100, 800},
    {"manualBayNeverGrowsTheLength", qorSetLayoutGridUBaySize, 0, 1000, 100, 100, 400, 900, S_OK,
     1000, 100, 100, 900},
    {"negativeBayIsRefused", qorSetLayoutGridUBaySize, 1, 1000, 0, 0, 10, -1, E_INVALIDARG, 1000, 0,
     0, 10},
    {"manualStartOffsetPastTheEndGrowsTheLength", qorSetLayoutGridUStartOffset, 0, 1000, 0, 300, 0,
     800, S_FALSE, 1800, 800, 300, 0},
    {"manualStartOffsetShortOfTheEnd", qorSetLayoutGridUStartOffset, 0, 1000, 0, 300, 0, 600, S_OK,
     1000, 600, 300, 0},
    {"repeatStartOffsetLeavingNoBayGrowsTheLength", qorSetLayoutGridUStartOffset, 1, 1000, 0, 100,
     400, 600, S_FALSE, 1100, 600, 100, 400},
    {"negativeStartOffsetIsRefused", qorSetLayoutGridUStartOffset, 1, 1000, 0, 0, 10, -1,
     E_INVALIDARG, 1000, 0, 0, 10},
    {"zeroStartOffsetIsAllowed", qorSetLayoutGridUStartOffset, 1, 1000, 5, 0, 10, 0, S_OK, 1000, 0,
     0, 10},
    {"manualEndOffsetPastTheStartGrowsTheLength", qorSetLayoutGridUEndOffset, 0, 1000, 300, 100, 0,
     800, S_FALSE, 1700, 300, 800, 0},
    {"repeatEndOffsetLeavingNoBayGrowsTheLength", qorSetLayoutGridUEndOffset, 1, 1000, 100, 0, 400,
     600, S_FALSE, 1100, 100, 600, 400},
    {"repeatEndOffsetWithRoom", qorSetLayoutGridUEndOffset, 1, 1000, 100, 0, 400, 500, S_OK, 1000,
     100, 500, 400},
};

class QorLayoutGridSetterTest : public QorLayoutGridTest,
                                public ::testing::WithParamInterface<SetterCase> {};

// Growth follows the layout type. A repeating axis grows to both offsets plus one bay: 600 + 100 +
// 400 = 1100, while 100 + 500 + 400 = 1000 just fits and leaves the length alone. A manual axis
// has no bay to hold, so it grows once the offsets collide, by the change of the offset: an end
// offset going from 100 to 800 turns 1000 into 1700.
TEST_P(QorLayoutGridSetterTest, KeepsTheSettingsOfAnAxisConsistent)
{
  const SetterCase& c = GetParam();
  QorDbLayoutGrid2d grid;
  QorGeGridUV* uv = grid.gridUV();
  // The starting state is written straight to the geometry, not through the property setters under
  // test, so the call below is the one place where the settings are fitted to each other.
  uv->setULayoutType(c.type);
  uv->setULength(c.length);
  uv->setUStartOffset(c.start);
  uv->setUEndOffset(c.end);
  uv->setUBaySize(c.bay);
  EXPECT_EQ(c.setter(&grid, &c.value), c.want);
  EXPECT_DOUBLE_EQ(uv->uLength(), c.wantLength);
  EXPECT_DOUBLE_EQ(uv->uStartOffset(), c.wantStart);
  EXPECT_DOUBLE_EQ(uv->uEndOffset(), c.wantEnd);
  EXPECT_DOUBLE_EQ(uv->uBaySize(), c.wantBay);
  EXPECT_EQ(uv->vLength(), 500) << "the other axis stays";
  // Both pointers are checked, and a null one gives E_POINTER, as distinct from the E_INVALIDARG
  // of a value out of range.
  EXPECT_EQ(c.setter(nullptr, &c.value), E_POINTER);
  EXPECT_EQ(c.setter(&grid, nullptr), E_POINTER);
}

INSTANTIATE_TEST_SUITE_P(Setters, QorLayoutGridSetterTest, ::testing::ValuesIn(kSetterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorLayoutGridTest, EachAxisHasItsOwnSetters)
{
  QorDbLayoutGrid3d grid;
  const double bay = 200;
  // The new grid is 150 high, which can't hold a bay of 200, so the length grows to 200 and
  // S_FALSE reports it.
  EXPECT_EQ(qorSetLayoutGridWBaySize(&grid, &bay), S_FALSE);
  EXPECT_EQ(grid.grid()->wLength(), 200);
  const double value = 7;
  struct {
    HRESULT (*setter)(QorDbLayoutGrid3d*, const double*);
    double (QorGeGridUVW::*getter)() const;
  } const cases[] = {{qorSetLayoutGridVLength, &QorGeGridUVW::vLength},
                     {qorSetLayoutGridWLength, &QorGeGridUVW::wLength},
                     {qorSetLayoutGridUBaySize, &QorGeGridUVW::uBaySize},
                     {qorSetLayoutGridULength, &QorGeGridUVW::uLength},
                     {qorSetLayoutGridUStartOffset, &QorGeGridUVW::uStartOffset},
                     {qorSetLayoutGridUEndOffset, &QorGeGridUVW::uEndOffset},
                     {qorSetLayoutGridVBaySize, &QorGeGridUVW::vBaySize},
                     {qorSetLayoutGridVStartOffset, &QorGeGridUVW::vStartOffset},
                     {qorSetLayoutGridWStartOffset, &QorGeGridUVW::wStartOffset},
                     {qorSetLayoutGridVEndOffset, &QorGeGridUVW::vEndOffset},
                     {qorSetLayoutGridWEndOffset, &QorGeGridUVW::wEndOffset}};
  // The getter is read straight after its setter because the settings of an axis affect each
  // other. On a repeating axis with length and bay both 7, a start offset of 7 pushes the length
  // to 14, so checking all lengths after the loop would fail.
  for (const auto& c : cases) {
    c.setter(&grid, &value);
    EXPECT_EQ((grid.grid()->*c.getter)(), value);
  }
  QorDbLayoutGrid2d flat;
  qorSetLayoutGridVStartOffset(&flat, &value);
  qorSetLayoutGridVEndOffset(&flat, &value);
  qorSetLayoutGridVBaySize(&flat, &value);
  EXPECT_EQ(flat.gridUV()->vStartOffset(), value);
  EXPECT_EQ(flat.gridUV()->vEndOffset(), value);
  EXPECT_EQ(flat.gridUV()->vBaySize(), value);
  // The V setters have run with 7, and the U offset still at 0 shows that they didn't reach the
  // other axis.
  EXPECT_EQ(flat.gridUV()->uStartOffset(), 0);
}

// Two lines on each of three axes give 8 nodes, 6 cells as the faces of the box, and one volume.
// The volume's frame has its origin in the middle of the box, at half of 350, 500 and 150, and not
// in a corner, so code that places something by a corner must first step back by half of each
// side.
TEST_F(QorLayoutGridTest, ANew3dGridHasOneVolumeCentredInItsBox)
{
  const KyDbObjectId id = addGrid<QorDbLayoutGrid3d>();
  KyDbOpenGuard<QorDbLayoutGrid3d> grid(id, KyDbOpenMode::eForRead);
  std::vector<std::uint32_t> nodes, cells, volumes;
  grid->getNodeIds(nodes);
  grid->getCellIds(cells);
  grid->getVolumeIds(volumes);
  EXPECT_EQ(nodes.size(), 8u);
  EXPECT_EQ(cells.size(), 6u);
  ASSERT_EQ(volumes.size(), 1u);
  double du = 0, dv = 0, dw = 0;
  KyGeMatrix3d ecs;
  ASSERT_EQ(grid->getVolumeBox(volumes[0], du, dv, dw, ecs), Kymo::eOk);
  EXPECT_EQ(du, 350);
  EXPECT_EQ(dv, 500);
  EXPECT_EQ(dw, 150);
  EXPECT_TRUE(KyGePoint3d().transformBy(ecs).isEqualTo(KyGePoint3d(175, 250, 75)));
  KyGeMatrix3d centre;
  ASSERT_EQ(grid->getVolumeEcs(volumes[0], centre), Kymo::eOk);
  EXPECT_TRUE(centre.isEqualTo(ecs));
  EXPECT_EQ(grid->nearestVolume(KyGePoint3d(100, 100, 100)), volumes[0]);
}

// The calls build on each other on one grid. The refused height leaves W at 150, the width of -2
// is stored as it is, and the flags 1 | 2 then keep U at -2 and V at 20 while W takes the new 40.
TEST_F(QorLayoutGridTest, ThreeDimensionalExtentsRefuseANegativeHeightButNotANegativeWidth)
{
  QorDbLayoutGrid3d grid;
  QorImpLayoutGrid3d* imp = grid.gridImp();
  const auto block = [](double w, double d, double h) {
    return KyGeBoundBlock3d(KyGePoint3d(), KyGeVector3d(w, 0, 0), KyGeVector3d(0, d, 0),
                            KyGeVector3d(0, 0, h));
  };
  EXPECT_EQ(imp->setLocalExtents(block(10, 20, -2), 0), Kymo::eInvalidInput);
  EXPECT_EQ(grid.grid()->wLength(), 150);
  EXPECT_EQ(imp->setLocalExtents(block(-2, 20, 30), 0), Kymo::eOk);
  EXPECT_EQ(grid.grid()->uLength(), -2);
  EXPECT_EQ(imp->setLocalExtents(block(1, 1, 40), 1 | 2), Kymo::eOk);
  EXPECT_EQ(grid.grid()->uLength(), -2);
  EXPECT_EQ(grid.grid()->vLength(), 20);
  EXPECT_EQ(grid.grid()->wLength(), 40);
  KyGeBoundBlock3d extents;
  ASSERT_EQ(imp->getLocalExtents(extents), Kymo::eOk);
  KyGePoint3d base;
  KyGeVector3d u, v, w;
  extents.get(base, u, v, w);
  EXPECT_EQ(w.z, 40);

  QorDbLayoutGrid2d flat;
  // A 2d grid refuses a width that is practically zero as well, and flag 2 keeps its V length at
  // 500 while U takes the 30.
  EXPECT_EQ(flat.gridImp()->setLocalExtents(block(1e-12, 20, 1), 0), Kymo::eInvalidInput);
  EXPECT_EQ(flat.gridImp()->setLocalExtents(block(30, 20, 1), 2), Kymo::eOk);
  EXPECT_EQ(flat.gridUV()->uLength(), 30);
  EXPECT_EQ(flat.gridUV()->vLength(), 500);
}

// The flags add up the sides to keep: 1 for the width, 2 for the depth and 4 for the height, so 7
// keeps all three. The wanted values are the grid's lengths after the call, and for a refused
// block they are the defaults 350, 500 and 150, since no side may be changed before all have been
// checked.
struct ExtentsCase {
  const char* name;
  double width, depth, height;
  int flags;
  Kymo::ErrorStatus want;
  double wantU, wantV, wantW;
};

// Each kept side comes from the grid before the sizes are checked; a mirrored
// width or depth is a size, a mirrored height is not.
const ExtentsCase kExtentsCases[] = {
    {"allThreeSidesTaken", 10, 20, 30, 0, Kymo::eOk, 10, 20, 30},
    {"negativeDepthTaken", 10, -20, 30, 0, Kymo::eOk, 10, -20, 30},
    {"flatWidthRefused", 1e-12, 20, 30, 0, Kymo::eInvalidInput, 350, 500, 150},
    {"flatDepthRefused", 10, -1e-12, 30, 0, Kymo::eInvalidInput, 350, 500, 150},
    {"flatHeightRefused", 10, 20, 1e-12, 0, Kymo::eInvalidInput, 350, 500, 150},
    {"keptWidthStandsForAFlatOne", 1e-12, 20, 30, 1, Kymo::eOk, 350, 20, 30},
    {"keptDepthStandsForAFlatOne", 10, 1e-12, 30, 2, Kymo::eOk, 10, 500, 30},
    {"keptHeightStandsForANegativeOne", 10, 20, -2, 4, Kymo::eOk, 10, 20, 150},
    {"allThreeKept", 1, 2, 3, 7, Kymo::eOk, 350, 500, 150},
};

class QorLayoutGrid3dExtentsTest : public QorLayoutGridTest,
                                   public ::testing::WithParamInterface<ExtentsCase> {};

// The grid is never added to a drawing: setting the extents works on the geometry the object has
// from its construction.
TEST_P(QorLayoutGrid3dExtentsTest, SetsTheSidesItIsGivenAndKeepsTheFlaggedOnes)
{
  const ExtentsCase& c = GetParam();
  QorDbLayoutGrid3d grid;
  const KyGeBoundBlock3d block(KyGePoint3d(), KyGeVector3d(c.width, 0, 0),
                               KyGeVector3d(0, c.depth, 0), KyGeVector3d(0, 0, c.height));
  EXPECT_EQ(grid.gridImp()->setLocalExtents(block, c.flags), c.want);
  EXPECT_EQ(grid.grid()->uLength(), c.wantU);
  EXPECT_EQ(grid.grid()->vLength(), c.wantV);
  EXPECT_EQ(grid.grid()->wLength(), c.wantW);
}

INSTANTIATE_TEST_SUITE_P(Sides, QorLayoutGrid3dExtentsTest, ::testing::ValuesIn(kExtentsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The far corner and the volume's centre are where the grid's own points (350, 500, 150) and (175,
// 250, 75) land in the world, and x, y and z are the directions its axes take there.
struct OwnerCase {
  const char* name;
  KyGeMatrix3d ecs;
  KyGePoint3d farCorner, volumeCentre;
  KyGeVector3d x, y, z;
};

// The product turns first and moves second: (350, 500, 150) becomes (-500, 350, 150) and then
// (500, 350, 150). Swapping the factors would swing the shift of 1000 round as well. In the second
// case the half turn about X negates y and z.
const OwnerCase kOwnerCases[] = {
    {"turnedAQuarterAndMoved",
     KyGeMatrix3d::translation(KyGeVector3d(1000, 0, 0)) *
         KyGeMatrix3d::rotation(std::numbers::pi / 2, KyGeVector3d::kZAxis),
     KyGePoint3d(500, 350, 150), KyGePoint3d(750, 175, 75), KyGeVector3d::kYAxis,
     -KyGeVector3d::kXAxis, KyGeVector3d::kZAxis},
    {"facingDown", KyGeMatrix3d::rotation(std::numbers::pi, KyGeVector3d::kXAxis),
     KyGePoint3d(350, -500, -150), KyGePoint3d(175, -250, -75), KyGeVector3d::kXAxis,
     -KyGeVector3d::kYAxis, -KyGeVector3d::kZAxis},
};

class QorLayoutGrid3dOwnerTest : public QorLayoutGridTest,
                                 public ::testing::WithParamInterface<OwnerCase> {};

// Nodes, cells and volumes are laid out in the grid's own system and answered
// in the world's.
TEST_P(QorLayoutGrid3dOwnerTest, PlacesFollowTheGridsCoordinateSystem)
{
  const OwnerCase& c = GetParam();
  QorDbLayoutGrid3d grid;
  // No close runs for a grid outside a drawing, so the layout is made by hand. The system is set
  // afterwards without another update, because the nodes stay in grid coordinates and are
  // transformed when they are asked for.
  grid.grid()->update();
  ASSERT_EQ(grid.setEcs(c.ecs), Kymo::eOk);
  const QorImpLayoutGrid3d& imp = *grid.gridImp();
  std::vector<std::uint32_t> nodes, volumes;
  imp.getNodeIds(nodes);
  imp.getVolumeIds(volumes);
  ASSERT_EQ(nodes.size(), 8u);
  ASSERT_EQ(volumes.size(), 1u);
  KyGePoint3d corner;
  // The last id is taken to be the corner with the highest U, V and W. This relies on the order in
  // which the grid lists its nodes.
  ASSERT_EQ(imp.getNodePosition(nodes.back(), corner), Kymo::eOk);
  EXPECT_TRUE(corner.isEqualTo(c.farCorner)) << corner.x << " " << corner.y << " " << corner.z;
  // Checking the axes as well as the origin matters, since a frame that was moved but not turned
  // would have the right place and the wrong directions.
  const auto expectFrame = [&](const KyGeMatrix3d& frame, const KyGePoint3d& at,
                               const KyGeVector3d& x, const KyGeVector3d& y,
                               const KyGeVector3d& z) {
    KyGePoint3d origin;
    KyGeVector3d fx, fy, fz;
    frame.getCoordSystem(origin, fx, fy, fz);
    EXPECT_TRUE(origin.isEqualTo(at));
    EXPECT_TRUE(fx.isEqualTo(x));
    EXPECT_TRUE(fy.isEqualTo(y));
    EXPECT_TRUE(fz.isEqualTo(z));
  };
  KyGeMatrix3d frame;
  ASSERT_EQ(imp.getNodeEcs(nodes.back(), frame), Kymo::eOk);
  expectFrame(frame, c.farCorner, c.x, c.y, c.z);
  double du = 0, dv = 0, dw = 0;
  ASSERT_EQ(imp.getVolumeBox(volumes[0], du, dv, dw, frame), Kymo::eOk);
  EXPECT_EQ(du, 350);
  expectFrame(frame, c.volumeCentre, c.x, c.y, c.z);
  Formix::Body body;
  ASSERT_EQ(imp.getVolumeBody(volumes[0], body, frame), Kymo::eOk);
  expectFrame(frame, c.volumeCentre, c.x, c.y, c.z);
  // An upright cell along V turns with the grid: X against its Y, Z along its X.
  const QorGeGridUVW& uvw = *grid.grid();
  for (int i = 0; i < uvw.cellCount(); ++i) {
    const QorLayoutGrid3dCell& cell = *uvw.cell3dAt(i);
    if (cell.orientation() != 2 || cell.uIndex() != 0)
      continue;
    QorGeProfile profile;
    ASSERT_EQ(imp.getCellProfile(cell.id(), profile, frame), Kymo::eOk);
    // The cell on the first U line has its middle at (0, 250, 75) in the grid. The quarter turn
    // and the move take that to (750, 0, 75).
    const KyGePoint3d middle = KyGePoint3d(0, 250, 75).transformBy(c.ecs);
    expectFrame(frame, middle, -c.y, c.z, c.x);
  }
}

INSTANTIATE_TEST_SUITE_P(Systems, QorLayoutGrid3dOwnerTest, ::testing::ValuesIn(kOwnerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each change sits in a block of its own, because the update happens when the guard closes the
// grid. The count goes 0, 0, 1: the append gives one update, the graphics-only change adds none,
// and the full change brings the second one, which makes the volume.
TEST_F(QorLayoutGridTest, AClosePaintingTheGridOnlyLeavesItsLayoutAlone)
{
  const KyDbObjectId id = append(std::make_unique<QorDbLayoutGrid3d>());
  // Counting opens the grid for reading, so that looking at it doesn't itself add an update.
  const auto volumeCount = [&] {
    KyDbOpenGuard<QorDbLayoutGrid3d> grid(id, KyDbOpenMode::eForRead);
    std::vector<std::uint32_t> volumes;
    grid->getVolumeIds(volumes);
    return volumes.size();
  };
  ASSERT_EQ(volumeCount(), 0u) << "one update only";
  {
    KyDbOpenGuard<QorDbLayoutGrid3d> grid(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(grid->recordGraphicsOnlyModified(), Kymo::eOk);
  }
  EXPECT_EQ(volumeCount(), 0u);
  {
    KyDbOpenGuard<QorDbLayoutGrid3d> grid(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(grid->assertWriteEnabled(), Kymo::eOk);
  }
  EXPECT_EQ(volumeCount(), 1u);
}

TEST_F(QorLayoutGridTest, SavingAndOpeningKeepsIdsAndTheNextId)
{
  const KyDbObjectId flatId = addGrid<QorDbLayoutGrid2d>();
  const KyDbObjectId boxId = addGrid<QorDbLayoutGrid3d>();
  const KyDbObjectId hole = addSquare(1, 2);
  std::vector<std::uint32_t> flatCells, boxVolumes;
  std::uint32_t flatNext = 0, boxNext = 0;
  {
    KyDbOpenGuard<QorDbLayoutGrid2d> flat(flatId, KyDbOpenMode::eForWrite);
    // The line at 700 joins those at 0 and 350, which makes two cells out of one. The switch to
    // the manual layout goes with it, so the added line is kept when the close updates the grid.
    flat->gridUV()->addULine(700);
    flat->gridUV()->setULayoutType(0);
    flat->addHole(hole);
  }
  {
    // The ids are collected after the close above, once its update has made the second cell.
    // Collected inside the writing block they could miss it.
    KyDbOpenGuard<QorDbLayoutGrid2d> flat(flatId, KyDbOpenMode::eForRead);
    flat->getCellIds(flatCells);
    // The next id is compared along with the cells because a file that lost it could let a later
    // node or cell take an id that is already in use.
    flatNext = flat->gridUV()->nextId();
    KyDbOpenGuard<QorDbLayoutGrid3d> box(boxId, KyDbOpenMode::eForRead);
    box->getVolumeIds(boxVolumes);
    boxNext = box->grid()->nextId();
  }
  ASSERT_EQ(flatCells.size(), 2u);
  const std::string file = path("grids.qdf");
  ASSERT_EQ(mDb.saveAs(file), Kymo::eOk);
  KyDbDatabase read(false);
  ASSERT_EQ(read.readDrawingFile(file), Kymo::eOk) << read.lastFileMessage();
  KyDbObjectId found;
  // An object id belongs to one open database, while the handle is saved with the drawing, so the
  // handle is what leads from the old grid to the one read back.
  ASSERT_EQ(read.getKyDbObjectId(found, flatId.handle()), Kymo::eOk);
  QorDbLayoutGrid2d* flat = nullptr;
  ASSERT_EQ(QorDbLayoutGrid2d::open(flat, found, KyDbOpenMode::eForRead), Kymo::eOk);
  std::vector<std::uint32_t> cells;
  flat->getCellIds(cells);
  EXPECT_EQ(cells, flatCells);
  EXPECT_EQ(flat->gridUV()->nextId(), flatNext);
  EXPECT_EQ(flat->holeCount(), 1);
  // This pointer comes from a plain open and has no guard, so it has to be closed by hand, as does
  // the box below.
  flat->close();
  QorDbLayoutGrid3d* box = nullptr;
  // The id still names the 2d grid here. Opening it as a 3d grid has to fail with a status instead
  // of giving a pointer of the wrong class.
  ASSERT_EQ(QorDbLayoutGrid3d::open(box, found, KyDbOpenMode::eForRead), Kymo::eNotThatKindOfClass);
  ASSERT_EQ(read.getKyDbObjectId(found, boxId.handle()), Kymo::eOk);
  ASSERT_EQ(QorDbLayoutGrid3d::open(box, found, KyDbOpenMode::eForRead), Kymo::eOk);
  std::vector<std::uint32_t> volumes;
  box->getVolumeIds(volumes);
  EXPECT_EQ(volumes, boxVolumes);
  EXPECT_EQ(box->grid()->nextId(), boxNext);
  box->close();
}

// Equal ids with a different geometry object mean a deep copy: references by id stay valid in the
// copy, and changing one grid can't alter the other.
TEST_F(QorLayoutGridTest, ACopyOwnsItsOwnGridWithTheSameIds)
{
  QorDbLayoutGrid3d source;
  source.grid()->update();
  QorImpLayoutGrid3d copy;
  ASSERT_EQ(copy.copyFrom(source.gridImp()), Kymo::eOk);
  ASSERT_NE(copy.grid(), nullptr);
  EXPECT_NE(copy.grid(), source.grid());
  std::vector<std::uint32_t> want, got;
  source.gridImp()->getVolumeIds(want);
  copy.getVolumeIds(got);
  EXPECT_EQ(got, want);
  // The copied geometry has to point back to its new owner. If it still pointed to the source, it
  // would refer to an object that may be gone before the copy is.
  EXPECT_EQ(copy.grid()->parentImp(), &copy);
  QorImpLayoutGrid2d flat;
  EXPECT_EQ(copy.copyFrom(&flat), Kymo::eInvalidInput);
  // An implementation object starts without geometry, and copying from one takes away the grid the
  // target had, so a successful copyFrom doesn't promise a non-null grid.
  const QorImpLayoutGrid3d gridless;
  ASSERT_EQ(copy.copyFrom(&gridless), Kymo::eOk);
  EXPECT_EQ(copy.grid(), nullptr) << "a copy of a grid without geometry has none either";
  ASSERT_EQ(copy.setShapeType(QorImpLayoutGrid3d::kShape), Kymo::eOk);
  // Without a grid the place queries have nothing to answer from.
  ASSERT_EQ(copy.setShapeType(5), Kymo::eOk);
  EXPECT_EQ(copy.getVolumeIds(got), Kymo::eNotApplicable);
}

// The round trip runs in memory. The grid holds a null hole and a real one, and the reader already
// has a hole of its own, so a final count of 1 shows both that the null was left out and that the
// old list was dropped.
TEST_F(QorLayoutGridTest, DxfThroughACopyFilerKeepsTheGridBoundaryAndHoles)
{
  const KyDbObjectId id = addGrid<QorDbLayoutGrid2d>();
  const KyDbObjectId boundary = addSquare(-10, 400);
  const KyDbObjectId hole = addSquare(1, 2);
  KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForWrite);
  grid->setBoundary(boundary);
  grid->gridImp()->addHole(KyDbObjectId());
  grid->addHole(hole);
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(grid->gridImp()->dxfOutFields(&filer), Kymo::eOk);
  // Writing leaves the filer at the end of its items, so it has to go back to the start before the
  // same filer can be read.
  filer.rewind();
  QorImpLayoutGrid2d read;
  read.addHole(boundary); // reading replaces the holes
  ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk);
  EXPECT_EQ(read.boundaryId(), boundary);
  ASSERT_EQ(read.holeCount(), 1) << "a null hole is not written";
  EXPECT_EQ(read.holeAt(0), hole);
  ASSERT_NE(read.gridUV(), nullptr);
  EXPECT_EQ(read.shapeType(), 0);
  std::vector<std::uint32_t> want, got;
  grid->getCellIds(want);
  read.getCellIds(got);
  EXPECT_EQ(got, want);
  EXPECT_EQ(read.gridUV()->parentImp(), &read);
  // The fields are written for copies only. A filer of the file kind gets eNotImplemented, and
  // callers must be ready for that status.
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &mDb);
  EXPECT_EQ(grid->gridImp()->dxfOutFields(&file), Kymo::eNotImplemented);
}

// The grid's own level tells the version the object was read with.
TEST_F(QorLayoutGridTest, AnOlderDxfGridLevelIsReadWithItsVersion)
{
  QorDbLayoutGrid2d source;
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(source.gridImp()->dxfOutFields(&out), Kymo::eOk);
  std::vector<KyDbDxfItem> items = out.items();
  // The version is the item right after the class marker with code 100, so that item is
  // overwritten with 30. Testing i + 1 against the size keeps items[i + 1] in range and, unlike
  // size() - 1, doesn't wrap round for an empty list.
  for (std::size_t i = 0; i + 1 < items.size(); ++i)
    if (items[i].code == 100 && items[i].asString() == "QorImpLayoutGrid2d")
      items[i + 1].value = std::int64_t(30);
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, items);
  QorImpLayoutGrid2d read;
  ASSERT_EQ(read.dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  EXPECT_EQ(read.version(), 30);
}

// The grid keeps its default system here, so world and grid coordinates agree and the numbers can
// be read directly: the far corner is (350, 500, 150), and the body's volume is the product of the
// three sides, 26,250,000.
TEST_F(QorLayoutGridTest, A3dGridAnswersNodeFramesAndVolumeBodiesThroughItsGrid)
{
  QorDbLayoutGrid3d source;
  source.grid()->update();
  const QorImpLayoutGrid3d& grid = *source.gridImp();
  std::vector<std::uint32_t> nodes, volumes;
  grid.getNodeIds(nodes);
  grid.getVolumeIds(volumes);
  ASSERT_EQ(nodes.size(), 8u);
  ASSERT_EQ(volumes.size(), 1u);
  KyGePoint3d corner;
  ASSERT_EQ(grid.getNodePosition(nodes.back(), corner), Kymo::eOk);
  EXPECT_TRUE(corner.isEqualTo(KyGePoint3d(350, 500, 150)));
  KyGeMatrix3d frame;
  ASSERT_EQ(grid.getNodeEcs(nodes.back(), frame), Kymo::eOk);
  EXPECT_TRUE(KyGePoint3d().transformBy(frame).isEqualTo(corner));
  Formix::Body body;
  KyGeMatrix3d placing;
  ASSERT_EQ(grid.getVolumeBody(volumes[0], body, placing), Kymo::eOk);
  EXPECT_NEAR(body.volume(), 350.0 * 500 * 150, 1e-3);
  // The body comes with a separate matrix that places it, whose origin is the centre of the
  // volume. The matrix is needed to put the body where the volume lies.
  EXPECT_TRUE(KyGePoint3d().transformBy(placing).isEqualTo(KyGePoint3d(175, 250, 75)));
  QorImpLayoutGrid3d none;
  // Without a grid the answer is eNotApplicable. The node and volume ids come from the other grid,
  // but with no geometry to search they make no difference.
  ASSERT_EQ(none.setShapeType(5), Kymo::eOk);
  EXPECT_EQ(none.getNodeEcs(nodes.back(), frame), Kymo::eNotApplicable);
  EXPECT_EQ(none.getVolumeBody(volumes[0], body, placing), Kymo::eNotApplicable);
}

TEST_F(QorLayoutGridTest, DxfThroughACopyFilerKeepsA3dGridsVolumes)
{
  QorDbLayoutGrid3d source;
  source.grid()->update();
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(source.gridImp()->dxfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  QorImpLayoutGrid3d read;
  // The reader is stripped of its geometry first, so the grid found afterwards must have been made
  // by dxfInFields.
  ASSERT_EQ(read.setShapeType(5), Kymo::eOk); // reading gives it a grid again
  ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
  ASSERT_NE(read.grid(), nullptr);
  EXPECT_EQ(read.grid()->parentImp(), &read);
  std::vector<std::uint32_t> want, got;
  source.gridImp()->getVolumeIds(want);
  read.getVolumeIds(got);
  ASSERT_EQ(got, want);
  double du = 0, dv = 0, dw = 0;
  KyGeMatrix3d ecs;
  ASSERT_EQ(read.getVolumeBox(got[0], du, dv, dw, ecs), Kymo::eOk);
  EXPECT_EQ(du, 350);
  EXPECT_EQ(dw, 150);
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &mDb);
  EXPECT_EQ(source.gridImp()->dxfOutFields(&file), Kymo::eNotImplemented);
  // The refusal comes before anything is written, so the filer holds no half record.
  EXPECT_TRUE(file.items().empty());
  // The same items that were read above are now offered through a file filer. They are refused
  // because of the kind of filer, and the grid the object already had survives the failed read.
  KyDbDxfMemoryFiler fileIn(KyDb::kFileFiler, &mDb, filer.items());
  EXPECT_NE(read.dxfInFields(&fileIn), Kymo::eOk);
  EXPECT_NE(read.grid(), nullptr);
}

TEST_F(QorLayoutGridTest, ScalingAGridScalesItsLinesInEveryDirection)
{
  QorDbLayoutGrid3d solid;
  solid.grid()->update();
  // No update follows the scaling: the lines themselves are moved, and the volume can be measured
  // at once with its sides doubled to 700, 1000 and 300.
  ASSERT_EQ(solid.gridImp()->scaleBy(QorScaleInfo(2.0)), Kymo::eOk);
  std::vector<std::uint32_t> volumes;
  solid.getVolumeIds(volumes);
  ASSERT_EQ(volumes.size(), 1u);
  double du = 0, dv = 0, dw = 0;
  KyGeMatrix3d ecs;
  ASSERT_EQ(solid.getVolumeBox(volumes[0], du, dv, dw, ecs), Kymo::eOk);
  EXPECT_DOUBLE_EQ(du, 700);
  EXPECT_DOUBLE_EQ(dv, 1000);
  EXPECT_DOUBLE_EQ(dw, 300);

  QorDbLayoutGrid2d flat;
  flat.setShapeType(0);
  // One node needs one line on each axis and makes no cell, which shows that scaling reaches grids
  // without cells too. Its id, fetched before the scaling, still finds it afterwards at (30, 60).
  flat.gridUV()->addNode(10, 20);
  flat.gridUV()->update();
  std::vector<std::uint32_t> nodes;
  flat.getNodeIds(nodes);
  ASSERT_EQ(nodes.size(), 1u);
  ASSERT_EQ(flat.gridImp()->scaleBy(QorScaleInfo(3.0)), Kymo::eOk);
  KyGePoint3d point;
  ASSERT_EQ(flat.getNodePosition(nodes[0], point), Kymo::eOk);
  EXPECT_TRUE(point.isEqualTo(KyGePoint3d(30, 60, 0)));
}

TEST_F(QorLayoutGridTest, ANewerGridRecordIsRefusedAndTheGridKept)
{
  QorDbLayoutGrid2d written;
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
  // The qualified call writes just the base class's part of the record. The 41 that follows then
  // stands where the reader expects the version of the grid's own part, and it is higher than the
  // reader accepts.
  written.gridImp()->QorImpCellLayoutTool::qdfOutFields(&filer);
  filer.writeInt16(41);
  filer.rewind();
  QorImpLayoutGrid2d read;
  // The shape is made radial first because the written grid has shape 0. A reader that replaced
  // its grid before checking the version would end up with 0 instead of 1.
  read.setShapeType(1);
  EXPECT_NE(read.qdfInFields(&filer), Kymo::eOk);
  EXPECT_EQ(read.shapeType(), 1);
}

// A flat grid has no third length, so its box is given a depth of 1. In the radial shape V is an
// angle and says nothing about size, so the U length of 350 serves for both sides.
TEST_F(QorLayoutGridTest, A2dGridsExtentsAreItsLengthsAndOneUnitDeepAndARadialOneIsSquare)
{
  QorDbLayoutGrid2d grid;
  const auto sides = [&] {
    KyGeBoundBlock3d extents;
    EXPECT_EQ(grid.gridImp()->getLocalExtents(extents), Kymo::eOk);
    KyGePoint3d base;
    KyGeVector3d u, v, w;
    extents.get(base, u, v, w);
    return std::vector<double>{u.length(), v.length(), w.length()};
  };
  EXPECT_EQ(sides(), (std::vector<double>{350, 500, 1}));
  qorSetLayoutGrid2dShape(&grid, 1);
  EXPECT_EQ(sides(), (std::vector<double>{350, 350, 1}));
}

// The block starts at the grid's origin and its edges carry the full lengths. This differs from a
// volume's frame, which sits in the middle of the box.
TEST_F(QorLayoutGridTest, A3dGridsExtentsRunAlongItsOwnAxes)
{
  QorDbLayoutGrid3d grid;
  KyGeBoundBlock3d extents;
  ASSERT_EQ(grid.gridImp()->getLocalExtents(extents), Kymo::eOk);
  KyGePoint3d base;
  KyGeVector3d u, v, w;
  extents.get(base, u, v, w);
  EXPECT_TRUE(base.isEqualTo(KyGePoint3d()));
  EXPECT_TRUE(u.isEqualTo(KyGeVector3d(350, 0, 0)));
  EXPECT_TRUE(v.isEqualTo(KyGeVector3d(0, 500, 0)));
  EXPECT_TRUE(w.isEqualTo(KyGeVector3d(0, 0, 150)));
}

TEST_F(QorLayoutGridTest, WithoutAnAutomationClassTheGridsHaveNoClassIdAsEntities)
{
  // An object class would fall back on the default object class id instead.
  GUID id{};
  // The 7 is there to be overwritten: without it a call that left the id alone would look the same
  // as one that cleared it. The status is eOk even though the class has no id, so a caller has to
  // look at the id itself.
  id.Data1 = 7;
  ASSERT_EQ(QorDbLayoutGrid2d().getClassID(id), Kymo::eOk);
  EXPECT_EQ(id.Data1, 0u);
  id.Data1 = 7;
  ASSERT_EQ(QorDbLayoutGrid3d().getClassID(id), Kymo::eOk);
  EXPECT_EQ(id.Data1, 0u);
}

} // namespace
