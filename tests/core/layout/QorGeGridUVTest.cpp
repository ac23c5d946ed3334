// QorGeGridUVTest.cpp - the UV and UVW grid geometry on its own: lines from
// node values, the three layouts, the placeholder line, cells and volumes
// that keep their ids, node, cell and volume geometry, scaling and filing.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <span>

#include "FormixBody.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorDesc.h"
#include "QorGeGridUV.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGridUVTestLines.h"
#include "QorLayoutPlaces.h"
#include "QorModelTestClasses.h"
#include "QorScaleInfo.h"

namespace {

// Exercises two-axis and three-axis grids through their public calls: a test puts nodes or
// settings into a grid, calls update() to lay the axes out and rebuild cells and volumes, then
// compares lines, ids, frames or statuses with literal values. Line edits act on nodes at once,
// while cells and volumes keep their old state until the next update(), so many tests depend on
// where that call stands. Ids come from one counter shared by nodes, cells and volumes. The tests
// share no grid; what they have in common is this environment, registered before main() runs and
// owned by the test framework from then on.
const auto* const gGeGridUVEnvironment = ::testing::AddGlobalTestEnvironment(
    new QorServicesEnvironment("QorLayoutGridTest", QOR_CORE_TEXTS));

using Lines = std::vector<double>;
using Ids = std::vector<std::uint32_t>;

// Compares two line lists in order, each value within 1e-9, so positions computed by division or
// scaling needn't match to the last bit.
void expectLines(const Lines& got, const Lines& want)
{
  // A failed size check leaves this helper but not the calling test. It has to come before the
  // loop, which indexes both lists by the wanted size and would otherwise read past the end of a
  // shorter result.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_NEAR(got[i], want[i], 1e-9) << "line " << i;
}

/// A grid of nodes on every crossing of the lines, in manual layout.
void addCrossings(QorGeGridUV& grid, const Lines& us, const Lines& vs)
{
  // V varies fastest, so with m V lines the node on U line i and V line j has index i * m + j. In
  // a fresh grid its id is one more than that. Tests pick nodes by this order, and swapping the
  // loops would make them look at other nodes. No cells exist until update() runs.
  for (const double u : us)
    for (const double v : vs)
      grid.addNode(u, v);
}

/// The ring's lowest and highest corners.
void boxOf(const QorGeRing& ring, KyGePoint2d& low, KyGePoint2d& high)
{
  // The ring reports its upper left and lower right corners. The lowest corner takes x from the
  // first and y from the second, the highest corner the other way round.
  KyGePoint2d upperLeft, lowerRight;
  ring.getExtents(upperLeft, lowerRight);
  low = KyGePoint2d(upperLeft.x, lowerRight.y);
  high = KyGePoint2d(lowerRight.x, upperLeft.y);
}

Ids cellIds(const QorGeGridUV& grid)
{
  // The id getters append to the vector they are given, so it must start empty for the result to
  // hold cell ids alone. The ids stay in the grid's own order, which the callers compare as well.
  Ids ids;
  grid.getCellIds(ids);
  return ids;
}

/// The ids of the cells by their (U, V) indices.
std::map<std::pair<int, int>, std::uint32_t> cellsByIndex(const QorGeGridUV& grid)
{
  // Two cells with the same index pair would fall onto one key, so a caller that checks the map's
  // size also checks that the pairs are distinct.
  std::map<std::pair<int, int>, std::uint32_t> cells;
  for (int i = 0; i < grid.cellCount(); ++i)
    cells[{grid.cellAt(i)->uIndex(), grid.cellAt(i)->vIndex()}] = grid.cellAt(i)->id();
  return cells;
}

// Pins down that a repeat grid without nodes needs two updates. After the first, V has a single
// line at 500, hence no V bay and no cell. The second brings the line at 0 and with it the cell.
TEST(QorGeGridUVTest, ANewRepeatGridReachesItsSecondVLineOnlyAtTheSecondUpdate)
{
  QorGeGridUVRect grid;
  grid.setULength(350);
  grid.setVLength(500);
  grid.setUBaySize(350);
  grid.setVBaySize(500);
  grid.setULayoutType(1);
  grid.setVLayoutType(1);
  ASSERT_EQ(grid.update(), Kymo::eOk);
  expectLines(qorTestGridLines(grid, QorGeGridUV::kU), {0, 350});
  expectLines(qorTestGridLines(grid, QorGeGridUV::kV), {500});
  EXPECT_EQ(grid.cellCount(), 0);

  ASSERT_EQ(grid.update(), Kymo::eOk);
  expectLines(qorTestGridLines(grid, QorGeGridUV::kU), {0, 350});
  expectLines(qorTestGridLines(grid, QorGeGridUV::kV), {0, 500});
  // Two U lines by two V lines make four nodes. They hold ids 1 to 4 and the cell holds 5, so the
  // two passes together spent no id on a node that was later thrown away, and the counter stands
  // at 6.
  EXPECT_EQ(grid.nodeCount(), 4);
  Ids nodes;
  grid.getNodeIds(nodes);
  EXPECT_EQ(nodes, (Ids{1, 2, 3, 4}));
  EXPECT_EQ(cellIds(grid), (Ids{5}));
  EXPECT_EQ(grid.nextId(), 6u);
}

// One layout of the U axis: the settings, the U lines before the update and the lines wanted after
// it. Cases that leave out the status expect success.
struct LayoutCase {
  const char* name;
  std::int32_t type;
  double length, start, end, bay;
  Lines lines;
  Lines want;
  Kymo::ErrorStatus status = Kymo::eOk;
};

// Spacing evenly over 100 with offsets of 5 runs from 5 to 95, so three lines stand 45 apart at 5,
// 50 and 95. Repeating a bay of 300 in 1000 fits three whole bays, which takes four lines, the
// last at 900. With offsets of 300 each in a length of 100, the first line still moves to 300 and
// the line at 10 stays, so the sorted result is 10, 300. A bay of 1e-9 would ask for about 1e12
// lines and is refused with the old lines kept.
const LayoutCase kLayoutCases[] = {
    {"evenlyFirstOnStartLastOnLengthLessEnd", 2, 100, 5, 5, 0, {0, 10, 50}, {5, 50, 95}},
    {"evenlyOneLineStays", 2, 100, 5, 5, 0, {40}, {40}},
    {"repeatFourBaysInAThousand", 1, 1000, 0, 0, 300, {0, 300}, {0, 300, 600, 900}},
    {"repeatRemovesSurplusFromTheEnd", 1, 1000, 0, 0, 500, {0, 10, 20, 30, 40}, {0, 500, 1000}},
    // m = 1: the last line goes, the second is refused (two left) and stays put.
    {"repeatOneWantedKeepsTwoLines", 1, 100, 3, 0, 500, {0, 10, 20}, {3, 10}},
    // Offsets longer than the grid: the count never drops below the first line.
    {"repeatOffsetsBeyondTheLengthKeepTwoLines", 1, 100, 300, 300, 50, {0, 10, 20, 30}, {10, 300}},
    {"repeatZeroBayChangesNothing", 1, 100, 0, 0, 0, {0, 7}, {0, 7}},
    {"repeatNegativeBayChangesNothing", 1, 100, 0, 0, -5, {0, 7}, {0, 7}},
    {"repeatTinyBayIsRefused", 1, 1000, 0, 0, 1e-9, {0, 7}, {0, 7}, Kymo::eInvalidInput},
    {"manualLinesStay", 0, 10, 5, 5, 3, {0, 7, 40}, {0, 7, 40}},
    {"unknownTypeChangesNothing", 7, 100, 5, 5, 3, {0, 7}, {0, 7}},
};

class QorGeGridLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Lays out one axis from known lines and checks the status, the lines and the counts that follow
// from them. The other axis stays manual, so it can't add to the outcome.
TEST_P(QorGeGridLayoutTest, LaysTheULinesOut)
{
  const LayoutCase& c = GetParam();
  QorGeGridUVRect grid;
  // Two V lines make exactly one V bay. That is why the cell count below is the number of U lines
  // less one and the node count is twice the number of U lines.
  addCrossings(grid, c.lines, {0, 1});
  grid.setULayoutType(c.type);
  grid.setULength(c.length);
  grid.setUStartOffset(c.start);
  grid.setUEndOffset(c.end);
  grid.setUBaySize(c.bay);
  EXPECT_EQ(grid.update(), c.status);
  expectLines(qorTestGridLines(grid, QorGeGridUV::kU), c.want);
  // This holds for the refused tiny bay too: its grid has had no earlier update, yet one cell is
  // expected for its two lines. A refused layout therefore still lets update() build the cells for
  // the lines that were kept.
  EXPECT_EQ(grid.cellCount(), static_cast<int>(c.want.size()) - 1);
  EXPECT_EQ(grid.nodeCount(), 2 * static_cast<int>(c.want.size()));
}

// The case name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, QorGeGridLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorGeGridUVTest, AManualAxisGrowsItsLengthToItsGreatestLine)
{
  QorGeGridUVRect grid;
  addCrossings(grid, {0, 40}, {0, 1});
  // Shorter than the greatest U line at 40. On a manual axis the lines win, so the update raises
  // the length from 10 to 40 and leaves the lines where they are.
  grid.setULength(10);
  grid.update();
  EXPECT_EQ(grid.uLength(), 40);
}

// A node needs a value on both axes. While V has no line of its own, nodes made by adding U lines
// stand at V = -1, and the first real V line takes that place instead of joining it.
TEST(QorGeGridUVTest, ThePlaceholderLineIsReplacedByTheNextLine)
{
  QorGeGridUVRect grid;
  ASSERT_EQ(grid.addULine(0), Kymo::eOk);
  ASSERT_EQ(grid.addULine(10), Kymo::eOk);
  expectLines(qorTestGridLines(grid, QorGeGridUV::kV), {-1});
  ASSERT_EQ(grid.addVLine(5), Kymo::eOk);
  // Still two nodes: the line at 5 took over the placeholder's nodes. The line at 7 is the first
  // that adds to V, one node for each of the two U lines, which makes four.
  EXPECT_EQ(grid.nodeCount(), 2);
  expectLines(qorTestGridLines(grid, QorGeGridUV::kV), {5});
  ASSERT_EQ(grid.addVLine(7), Kymo::eOk);
  EXPECT_EQ(grid.nodeCount(), 4);
  expectLines(qorTestGridLines(grid, QorGeGridUV::kV), {5, 7});
  // A real line at -1 counts as the placeholder too.
  QorGeGridUVRect real;
  addCrossings(real, {-1, 3}, {0});
  ASSERT_EQ(real.addULine(8), Kymo::eOk);
  expectLines(qorTestGridLines(real, QorGeGridUV::kU), {3, 8});
  EXPECT_EQ(real.nodeCount(), 2);
}

// Each refusal must leave the nodes as they were, which the count of four after the failed calls
// confirms.
TEST(QorGeGridUVTest, LineEditsRefuseWhatTheyCantDo)
{
  QorGeGridUVRect grid;
  EXPECT_EQ(grid.moveULine(0, 1), Kymo::eInvalidInput) << "no nodes";
  addCrossings(grid, {0, 10}, {0, 5});
  EXPECT_EQ(grid.addULine(10), Kymo::eInvalidInput);
  // Removal stops at two lines on an axis, so a grid that has a bay can't lose its last one this
  // way.
  EXPECT_EQ(grid.removeULine(10), Kymo::eInvalidInput) << "two lines are kept";
  EXPECT_EQ(grid.moveVLine(3, 4), Kymo::eInvalidInput);
  EXPECT_EQ(grid.nodeCount(), 4);
  // Only an exact value is refused; within the tolerance it is the same line.
  EXPECT_EQ(grid.addULine(10 + 1e-12), Kymo::eOk);
  // The add was accepted, yet lines that lie within the tolerance are listed as one. The cells
  // follow that list, so no sliver cell appears between 10 and 10 + 1e-12.
  expectLines(qorTestGridLines(grid, QorGeGridUV::kU), {0, 10});
  grid.update();
  EXPECT_EQ(grid.cellCount(), 1);
  // A moved node keeps its id.
  ASSERT_EQ(grid.moveVLine(5, 9), Kymo::eOk);
  // Node 2 is the second crossing added, U = 0 with V = 5. Moving the line changes its value in
  // place, so anything that refers to the node by id still finds it.
  EXPECT_EQ(grid.findNode(2)->v(), 9);
}

// Cells are matched across updates by their index pair, not by their extent. The cell at index 0
// first spans 0 to 10, then 0 to 20 once the line at 10 is gone, and keeps its id. The pair (1, 0)
// drops out.
TEST(QorGeGridUVTest, RemovingAnInnerLineKeepsTheIdsOfSurvivingCells)
{
  QorGeGridUVRect grid;
  addCrossings(grid, {0, 10, 20}, {0, 5});
  grid.update();
  const auto before = cellsByIndex(grid);
  ASSERT_EQ(before.size(), 2u);
  ASSERT_EQ(grid.removeULine(10), Kymo::eOk);
  grid.update();
  const auto after = cellsByIndex(grid);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after.at({0, 0}), before.at({0, 0}));
  // A new index pair gets an id never handed out before.
  const std::uint32_t next = grid.nextId();
  // The new line's two nodes take next and next + 1 at once, and the update then gives next + 2 to
  // the cell at (1, 0). The id that pair had before the removal isn't brought back, so an old
  // reference can't land on a new cell.
  grid.addULine(30);
  grid.update();
  EXPECT_EQ(cellsByIndex(grid).at({1, 0}), next + 2) << "the line's two nodes came first";
  EXPECT_EQ(cellsByIndex(grid).at({0, 0}), before.at({0, 0}));
}

// The profile is drawn about the cell's own centre and the matrix carries it into the grid. The
// right cell spans U 10 to 30 and V 0 to 4, so its corners are at plus and minus (10, 2) and its
// centre is at (20, 2, 0).
TEST(QorGeGridUVTest, ARectangularCellIsARingAboutItsCentre)
{
  QorGeGridUVRect grid;
  addCrossings(grid, {0, 10, 30}, {0, 4});
  grid.update();
  const std::uint32_t right = cellsByIndex(grid).at({1, 0});
  QorGeProfile profile;
  KyGeMatrix3d ecs;
  ASSERT_EQ(grid.getCellProfile(right, profile, ecs), Kymo::eOk);
  ASSERT_EQ(profile.numRings(), 1);
  KyGePoint2d low, high;
  boxOf(*profile.ringAt(0), low, high);
  EXPECT_TRUE(low.isEqualTo(KyGePoint2d(-10, -2)));
  EXPECT_TRUE(high.isEqualTo(KyGePoint2d(10, 2)));
  EXPECT_FALSE(profile.ringAt(0)->isClockwise());
  EXPECT_TRUE(KyGePoint3d().transformBy(ecs).isEqualTo(KyGePoint3d(20, 2, 0)));
  EXPECT_EQ(grid.getCellProfile(999, profile, ecs), Kymo::eKeyNotFound);
  KyGePoint3d at;
  ASSERT_EQ(grid.getNodePosition(grid.nodeAt(5)->id(), at), Kymo::eOk);
  EXPECT_TRUE(at.isEqualTo(KyGePoint3d(30, 4, 0)));
  EXPECT_EQ(grid.getNodePosition(999, at), Kymo::eKeyNotFound);
}

TEST(QorGeGridUVTest, ACellWhoseLinesAreGoneIsRefusedAndTheProfileLeftAlone)
{
  QorGeGridUVRect grid;
  addCrossings(grid, {0, 10, 20}, {0, 5});
  grid.update();
  const std::uint32_t right = cellsByIndex(grid).at({1, 0});
  grid.removeULine(20); // the cell stays until the next update
  QorGeProfile profile;
  // The matrix starts as a shift that isn't the identity, so a failed call that reset it would
  // show up below.
  KyGeMatrix3d ecs = KyGeMatrix3d::translation(KyGeVector3d(1, 2, 3));
  // The id is still known, so the answer is invalid input and not key not found. Callers can tell
  // a stale cell from an id the grid doesn't have.
  EXPECT_EQ(grid.getCellProfile(right, profile, ecs), Kymo::eInvalidInput);
  EXPECT_EQ(profile.numRings(), 0);
  EXPECT_TRUE(ecs.isEqualTo(KyGeMatrix3d::translation(KyGeVector3d(1, 2, 3))));
}

// A cell between an inner radius and radius 10. At inner radius 0 the inner arc shrinks to a
// point, which leaves two straight sides and the outer arc, three segments in place of four.
struct RadialCase {
  const char* name;
  double innerRadius;
  int segments;
};

class QorGeGridRadialTest : public ::testing::TestWithParam<RadialCase> {};

// On a radial grid U is the distance from the centre and V the angle in radians. The cell spans 0
// to 90 degrees, so its local x axis points outward at 45 degrees.
TEST_P(QorGeGridRadialTest, ACellRunsFromItsInnerToItsOuterArcAlongTheMiddleAngle)
{
  const RadialCase& c = GetParam();
  QorGeGridUVRadial grid;
  addCrossings(grid, {c.innerRadius, 10}, {0, std::numbers::pi / 2});
  grid.update();
  ASSERT_EQ(grid.cellCount(), 1);
  QorGeProfile profile;
  KyGeMatrix3d ecs;
  ASSERT_EQ(grid.getCellProfile(grid.cellAt(0)->id(), profile, ecs), Kymo::eOk);
  ASSERT_EQ(profile.numRings(), 1);
  EXPECT_EQ(profile.ringAt(0)->numSegments(), c.segments);
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  ecs.getCoordSystem(origin, x, y, z);
  // The frame sits halfway between the two radii on the middle angle: at radius 5 for the sector
  // and radius 7 for the ring segment. Both coordinates of the origin are that radius times the
  // square root of one half.
  const double middle = (c.innerRadius + 10) / 2;
  const double diagonal = std::sqrt(0.5);
  EXPECT_TRUE(x.isEqualTo(KyGeVector3d(diagonal, diagonal, 0)));
  EXPECT_TRUE(y.isEqualTo(KyGeVector3d(-diagonal, diagonal, 0)));
  EXPECT_TRUE(origin.isEqualTo(KyGePoint3d(middle * diagonal, middle * diagonal, 0)));
  // The outer arc's middle lies at the outer radius along the local x axis.
  KyGePoint2d low, high;
  boxOf(*profile.ringAt(0), low, high);
  // The extents must include the bulge of the arc. For the sector the outer end points reach just
  // 7.07 - 5 = 2.07 along local x, while the middle of the arc reaches 10 - 5 = 5.
  EXPECT_NEAR(high.x, 10 - middle, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Radial, QorGeGridRadialTest,
                         ::testing::Values(RadialCase{"sectorAtTheCentre", 0, 3},
                                           RadialCase{"ringSegment", 4, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// A node away from the centre gets a frame with x pointing outward and y along the growing angle.
// Index 3 is radius 10 at 90 degrees, so x is the world's y axis and y is its negative x axis.
TEST(QorGeGridUVTest, ARadialNodeFacesOutwardAndTheCentreNodeKeepsTheFrameItWasGiven)
{
  QorGeGridUVRadial grid;
  addCrossings(grid, {0, 10}, {0, std::numbers::pi / 2});
  KyGePoint3d at;
  ASSERT_EQ(grid.getNodePosition(grid.nodeAt(3)->id(), at), Kymo::eOk);
  EXPECT_TRUE(at.isEqualTo(KyGePoint3d(0, 10, 0)));
  KyGeMatrix3d ecs;
  ASSERT_EQ(grid.getNodeEcs(grid.nodeAt(3)->id(), ecs), Kymo::eOk);
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  ecs.getCoordSystem(origin, x, y, z);
  EXPECT_TRUE(x.isEqualTo(KyGeVector3d::kYAxis));
  EXPECT_TRUE(y.isEqualTo(-KyGeVector3d::kXAxis));
  EXPECT_TRUE(z.isEqualTo(KyGeVector3d::kZAxis));
  // Without an owner the centre node has no frame to give.
  const KyGeMatrix3d given = KyGeMatrix3d::translation(KyGeVector3d(5, 5, 5));
  ecs = given;
  // The call succeeds without writing to the matrix, because at radius 0 no direction is outward.
  // A caller must therefore set the matrix before asking.
  ASSERT_EQ(grid.getNodeEcs(grid.nodeAt(0)->id(), ecs), Kymo::eOk);
  EXPECT_TRUE(ecs.isEqualTo(given));
}

// The factors for x and y go to U and V on a rectangular grid. On a radial grid U is a length and
// scales, but V is an angle and must stay, or the sectors would open or close.
TEST(QorGeGridUVTest, ScalingScalesEachAxisByItsOwnFactorAndNeverAnAngle)
{
  QorGeGridUVRect rect;
  addCrossings(rect, {0, 10}, {0, 5});
  rect.setUEndOffset(1);
  rect.setVEndOffset(1);
  QorScaleInfo scale(2.0);
  // Replaces the uniform factor of 2 with one for each axis. The negative x factor mirrors, yet
  // the U end offset goes from 1 to 2 and not to -2, so offsets take the factor's size without its
  // sign.
  scale.scale = KyGeScale3d(-2, 3, 4);
  ASSERT_EQ(rect.scaleBy(scale), Kymo::eOk);
  EXPECT_EQ(rect.uEndOffset(), 2);
  EXPECT_EQ(rect.vEndOffset(), 3);
  expectLines(qorTestGridLines(rect, QorGeGridUV::kV), {0, 15});

  QorGeGridUVRadial radial;
  addCrossings(radial, {0, 10}, {0, 1});
  radial.setULength(10);
  radial.setVLength(1);
  radial.setUStartOffset(1);
  ASSERT_EQ(radial.scaleBy(QorScaleInfo(2.0)), Kymo::eOk);
  EXPECT_EQ(radial.uLength(), 20);
  EXPECT_EQ(radial.uStartOffset(), 2);
  EXPECT_EQ(radial.vLength(), 1);
  expectLines(qorTestGridLines(radial, QorGeGridUV::kU), {0, 20});
  expectLines(qorTestGridLines(radial, QorGeGridUV::kV), {0, 1});
}

// The counter has to travel with the ids. A copy that started its own count again could give a new
// node or cell an id already in use.
TEST(QorGeGridUVTest, ACopyHasTheSameIdsAndNextId)
{
  QorGeGridUVRadial grid;
  addCrossings(grid, {0, 10, 20}, {0, 1});
  grid.setUBaySize(7);
  grid.update();
  QorGeGridUVRadial copy;
  ASSERT_EQ(copy.copyFrom(&grid), Kymo::eOk);
  EXPECT_EQ(cellIds(copy), cellIds(grid));
  EXPECT_EQ(copy.nextId(), grid.nextId());
  EXPECT_EQ(copy.uBaySize(), 7);
  expectLines(qorTestGridLines(copy, QorGeGridUV::kU), {0, 10, 20});
  QorLayoutGrid2dCell other;
  // The source must be a grid; an object of another class is turned down.
  EXPECT_EQ(copy.copyFrom(&other), Kymo::eInvalidInput);
}

/// Writes the grid and reads it into a fresh grid of the same class.
template <class Grid> std::unique_ptr<Grid> throughDxf(const Grid& grid, KyDb::FilerType type)
{
  KyDbDxfMemoryFiler filer(type, nullptr);
  // These checks let the function go on after a failure, since a fatal check can't be used in a
  // function that returns a value. The filer must be rewound between writing and reading, or
  // reading would begin at the end.
  EXPECT_EQ(grid.dxfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  auto read = std::make_unique<Grid>();
  EXPECT_EQ(read->dxfInFields(&filer), Kymo::eOk);
  return read;
}

// The two bay sizes and four offsets are different numbers, so a field written or read in the
// wrong order, or a U value swapped with its V twin, can't go unnoticed.
TEST(QorGeGridUVTest, DxfThroughACopyOrBagFilerKeepsIdsLinesAndSettings)
{
  QorGeGridUVRect grid;
  addCrossings(grid, {0, 10, 20}, {0, 5});
  grid.setULength(20);
  grid.setVLength(5);
  grid.setUBaySize(11);
  grid.setVBaySize(12);
  grid.setUStartOffset(1);
  grid.setVStartOffset(2);
  grid.setUEndOffset(3);
  grid.setVEndOffset(4);
  grid.setVLayoutType(2);
  grid.update();
  for (const auto type : {KyDb::kCopyFiler, KyDb::kBagFiler}) {
    const auto read = throughDxf(grid, type);
    EXPECT_EQ(cellIds(*read), cellIds(grid));
    EXPECT_EQ(read->nextId(), grid.nextId());
    // V is spaced evenly here, so the update may have moved its lines away from 0 and 5. The
    // wanted values are therefore taken from the grid itself.
    expectLines(qorTestGridLines(*read, QorGeGridUV::kV), qorTestGridLines(grid, QorGeGridUV::kV));
    EXPECT_EQ(read->uBaySize(), 11);
    EXPECT_EQ(read->vBaySize(), 12);
    EXPECT_EQ(read->uStartOffset(), 1);
    EXPECT_EQ(read->vStartOffset(), 2);
    EXPECT_EQ(read->uEndOffset(), 3);
    EXPECT_EQ(read->vEndOffset(), 4);
    EXPECT_EQ(read->vLayoutType(), 2);
    EXPECT_EQ(read->uLayoutType(), 0);
  }
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, nullptr);
  // A filer for a drawing file is turned down before a single item goes out, so no half-written
  // record is left behind.
  EXPECT_EQ(grid.dxfOutFields(&file), Kymo::eNotImplemented);
  EXPECT_TRUE(file.items().empty());
}

// Reading must be all or nothing: a record that breaks off returns an error and the grid keeps the
// lines it had before the call.
TEST(QorGeGridUVTest, ADamagedNativeRecordIsRefusedAndTheGridKept)
{
  QorGeGridUVRect written;
  addCrossings(written, {0, 10}, {0, 5});
  written.update();
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  ASSERT_EQ(written.qdfOutFields(&filer), Kymo::eOk);
  const std::vector<std::uint8_t>& whole = filer.buffer();
  // Cut the record inside its cells: the counts promise more than the data holds.
  KyDbQdfMemoryFiler cut(KyDb::kFileFiler, nullptr,
                         std::span<const std::uint8_t>(whole.data(), whole.size() - 6));
  QorGeGridUVRect read;
  // Three U lines by two V lines give six nodes, while the record holds four. The count checked
  // below thus tells the kept grid from a partly read one.
  addCrossings(read, {0, 1, 2}, {0, 3});
  EXPECT_NE(read.qdfInFields(&cut), Kymo::eOk);
  EXPECT_EQ(read.nodeCount(), 6);
  expectLines(qorTestGridLines(read, QorGeGridUV::kU), {0, 1, 2});

  // The full record is then read from the start by a fresh grid. Its success shows that the cut
  // alone caused the error above.
  filer.rewind();
  QorGeGridUVRect whole2;
  ASSERT_EQ(whole2.qdfInFields(&filer), Kymo::eOk);
  EXPECT_EQ(cellIds(whole2), cellIds(written));
  EXPECT_EQ(whole2.nextId(), written.nextId());
}

// ---- three axes ----

/// A repeat grid 350 x 500 x 150, one bay each, updated twice.
void defaultBox(QorGeGridUVWRect& grid)
{
  const double sizes[3] = {350, 500, 150};
  for (int axis = 0; axis < 3; ++axis) {
    grid.setLength(axis, sizes[axis]);
    grid.setBaySize(axis, sizes[axis]);
    grid.setLayoutType(axis, 1);
  }
  // A repeat grid that starts without nodes doesn't have its full set of lines after one pass, so
  // the second call is needed before the box has its cells and its volume.
  grid.update();
  grid.update();
}

// Two lines on each of three axes give 2 * 2 * 2 = 8 nodes. Each orientation has one bay pair
// repeated on two lines, which makes six cells, the faces of the single volume.
TEST(QorGeGridUVWTest, OneBayOnEachAxisHasEightNodesSixCellsAndOneVolume)
{
  QorGeGridUVWRect grid;
  defaultBox(grid);
  expectLines(qorTestGridLines(grid, QorGeGridUV::kW), {0, 150});
  EXPECT_EQ(grid.nodeCount(), 8);
  ASSERT_EQ(grid.cellCount(), 6);
  int perOrientation[3] = {};
  for (int i = 0; i < grid.cellCount(); ++i)
    ++perOrientation[grid.cell3dAt(i)->orientation()];
  EXPECT_EQ(perOrientation[0], 2);
  EXPECT_EQ(perOrientation[1], 2);
  EXPECT_EQ(perOrientation[2], 2);
  ASSERT_EQ(grid.volumeCount(), 1);
  const std::uint32_t volume = grid.volumeAt(0)->id();
  double du = 0, dv = 0, dw = 0;
  KyGeMatrix3d ecs;
  ASSERT_EQ(grid.getVolumeBox(volume, du, dv, dw, ecs), Kymo::eOk);
  EXPECT_DOUBLE_EQ(du, 350);
  EXPECT_DOUBLE_EQ(dv, 500);
  EXPECT_DOUBLE_EQ(dw, 150);
  // The box frame stands at the volume's centre, half of 350, 500 and 150. The body is built about
  // its own origin, as the centroid at x = 0 shows, and the matrix places it in the grid.
  EXPECT_TRUE(KyGePoint3d().transformBy(ecs).isEqualTo(KyGePoint3d(175, 250, 75)));
  Formix::Body body;
  KyGeMatrix3d placing;
  ASSERT_EQ(grid.getVolumeBody(volume, body, placing), Kymo::eOk);
  EXPECT_TRUE(placing.isEqualTo(ecs));
  double area = 0, size = 0;
  Formix::Point3d centroid;
  Formix::Vector3d moments, products;
  body.massProperties(area, size, centroid, moments, products);
  EXPECT_NEAR(size, 350.0 * 500 * 150, 1e-3);
  EXPECT_NEAR(centroid.x, 0, 1e-9);
  EXPECT_EQ(grid.getVolumeBox(999, du, dv, dw, ecs), Kymo::eKeyNotFound);
  // Ids: nodes first, then cells by orientation, then the volume.
  EXPECT_EQ(volume, grid.nextId() - 1);
}

// With one W line there is no W bay. Upright cells and volumes both need one, so what remains is
// the flat cell over the single U and V bay.
TEST(QorGeGridUVWTest, ASingleWLineGivesFlatCellsAndNoVolume)
{
  QorGeGridUVWRect grid;
  for (const double u : {0.0, 10.0})
    for (const double v : {0.0, 5.0})
      grid.addNode(u, v, 2);
  grid.update();
  ASSERT_EQ(grid.cellCount(), 1);
  EXPECT_EQ(grid.cell3dAt(0)->orientation(), 0);
  EXPECT_EQ(grid.volumeCount(), 0);
}

// The last line goes to 30 - 3 = 27 and the first to 2. The one between lands at 2 + 25 / 2 =
// 14.5, wherever it stood before.
TEST(QorGeGridUVWTest, SpacingWEvenlyEndsOnTheLengthLessTheEndOffset)
{
  QorGeGridUVWRect grid;
  for (const double w : {0.0, 1.0, 9.0})
    grid.addNode(0, 0, w);
  grid.setWLayoutType(2);
  grid.setWLength(30);
  grid.setWStartOffset(2);
  grid.setWEndOffset(3);
  grid.update();
  expectLines(qorTestGridLines(grid, QorGeGridUV::kW), {2, 14.5, 27});
}

// The frame wanted for one orientation. The origin is the cell's centre, and width and height run
// along the local x and y axes, not along the world's.
struct FrameCase {
  const char* name;
  int orientation;
  KyGeVector3d x, y, z;
  KyGePoint3d origin;
  double width, height;
};

class QorGeGridUVWFrameTest : public ::testing::TestWithParam<FrameCase> {};

// Orientations 1 and 2 are left-handed on purpose: anchors and files rely on them.
TEST_P(QorGeGridUVWFrameTest, ACellLiesInItsPlaneWithTheFrameItHasAlwaysHad)
{
  const FrameCase& c = GetParam();
  QorGeGridUVWRect grid;
  defaultBox(grid);
  const QorLayoutGrid3dCell* found = nullptr;
  // Takes the first cell of the orientation in the grid's order. The wanted origins have that cell
  // on the first W, V or U line at 0, so a change in the order of cells would break these cases.
  for (int i = 0; i < grid.cellCount() && !found; ++i)
    if (grid.cell3dAt(i)->orientation() == c.orientation)
      found = grid.cell3dAt(i);
  ASSERT_NE(found, nullptr);
  QorGeProfile profile;
  KyGeMatrix3d ecs;
  ASSERT_EQ(grid.getCellProfile(found->id(), profile, ecs), Kymo::eOk);
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  ecs.getCoordSystem(origin, x, y, z);
  EXPECT_TRUE(x.isEqualTo(c.x));
  EXPECT_TRUE(y.isEqualTo(c.y));
  EXPECT_TRUE(z.isEqualTo(c.z));
  EXPECT_TRUE(origin.isEqualTo(c.origin));
  KyGePoint2d low, high;
  boxOf(*profile.ringAt(0), low, high);
  EXPECT_TRUE(high.isEqualTo(KyGePoint2d(c.width / 2, c.height / 2)));
}

// In orientation 1, x cross z gives negative y while the frame has positive y. In orientation 2,
// negative y cross z gives negative x while the frame has positive x. Turning either into a
// right-handed frame would flip whatever is placed by it.
INSTANTIATE_TEST_SUITE_P(
    Orientations, QorGeGridUVWFrameTest,
    ::testing::Values(
        FrameCase{"flatOnTheFirstWLine", 0, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis,
                  KyGeVector3d::kZAxis, KyGePoint3d(175, 250, 0), 350, 500},
        FrameCase{"uprightAlongUWithZAlongY", 1, KyGeVector3d::kXAxis, KyGeVector3d::kZAxis,
                  KyGeVector3d::kYAxis, KyGePoint3d(175, 0, 75), 350, 150},
        FrameCase{"uprightAlongVWithXAgainstY", 2, -KyGeVector3d::kYAxis, KyGeVector3d::kZAxis,
                  KyGeVector3d::kXAxis, KyGePoint3d(0, 250, 75), 500, 150}),
    [](const auto& info) { return std::string(info.param.name); });

// Cells and volumes are matched by their indices in three axes as well. Removing the V line at 9
// drops the second V bay, and what lies in the first must come through with its ids.
TEST(QorGeGridUVWTest, RemovingAVLineKeepsTheIdsOfCellsAndVolumesThatStillExist)
{
  QorGeGridUVWRect grid;
  for (const double u : {0.0, 10.0})
    for (const double v : {0.0, 5.0, 9.0})
      for (const double w : {0.0, 3.0})
        grid.addNode(u, v, w);
  grid.update();
  ASSERT_EQ(grid.volumeCount(), 2);
  const std::uint32_t firstVolume = grid.findVolume(grid.volumeAt(0)->id())->id();
  // The orientation belongs in the key, because a flat and an upright cell can start at the same
  // U, V and W lines and would otherwise overwrite each other.
  std::map<std::array<int, 4>, std::uint32_t> before;
  for (int i = 0; i < grid.cellCount(); ++i) {
    const auto* cell = grid.cell3dAt(i);
    before[{cell->uIndex(), cell->vIndex(), cell->wIndex(), cell->orientation()}] = cell->id();
  }
  ASSERT_EQ(grid.removeVLine(9), Kymo::eOk);
  grid.update();
  ASSERT_EQ(grid.volumeCount(), 1);
  EXPECT_EQ(grid.volumeAt(0)->id(), firstVolume);
  for (int i = 0; i < grid.cellCount(); ++i) {
    const auto* cell = grid.cell3dAt(i);
    // Looking up a key that wasn't there before throws, so a cell with new indices would fail the
    // test as surely as a changed id.
    EXPECT_EQ(cell->id(),
              before.at({cell->uIndex(), cell->vIndex(), cell->wIndex(), cell->orientation()}));
  }
}

// The node limit counts the crossings with every other axis, the first one too.
TEST(QorGeGridUVTest, ARepeatLayoutCrossingTooManyLinesIsRefusedAndTheAxisKept)
{
  // A length of 500,000 at a bay of 1 asks for 500,001 V lines, and ten U lines turn that into
  // about five million nodes. The layout must be refused up front, with the two old V lines and
  // all 20 nodes kept.
  QorGeGridUVRect grid;
  Lines us;
  for (int i = 0; i < 10; ++i)
    us.push_back(i);
  addCrossings(grid, us, {0, 5});
  grid.setVLayoutType(1);
  grid.setVLength(500'000);
  grid.setVBaySize(1); // half a million V lines by ten U lines
  EXPECT_EQ(grid.update(), Kymo::eInvalidInput);
  expectLines(qorTestGridLines(grid, QorGeGridUV::kV), {0, 5});
  EXPECT_EQ(grid.nodeCount(), 20);
}

// A new line needs a node for each pair of lines on the other two axes: four for the U line, then
// 3 * 2 = 6 for the W line, which takes the count from 8 to 12 to 18.
TEST(QorGeGridUVWTest, ANewLineCrossesEveryLineOfTheOtherTwoAxes)
{
  QorGeGridUVWRect grid;
  for (const double u : {0.0, 10.0})
    for (const double v : {0.0, 5.0})
      for (const double w : {0.0, 3.0})
        grid.addNode(u, v, w);
  ASSERT_EQ(grid.addULine(20), Kymo::eOk);
  ASSERT_EQ(grid.nodeCount(), 12);
  std::set<std::pair<double, double>> crossings;
  // New nodes are appended, so those of the added line are at indices 8 to 11. Collecting their V
  // and W values in a set shows four different crossings, where a repeated one would lower the
  // count.
  for (int i = 8; i < 12; ++i) {
    EXPECT_EQ(grid.node3dAt(i)->distance(), 20);
    crossings.insert({grid.node3dAt(i)->v(), grid.node3dAt(i)->w()});
  }
  EXPECT_EQ(crossings.size(), 4u);
  ASSERT_EQ(grid.addWLine(9), Kymo::eOk);
  EXPECT_EQ(grid.nodeCount(), 18) << "three U lines by two V lines";
  expectLines(qorTestGridLines(grid, QorGeGridUV::kW), {0, 3, 9});
  EXPECT_EQ(grid.addWLine(9), Kymo::eInvalidInput);
  EXPECT_EQ(grid.moveWLine(77, 1), Kymo::eInvalidInput);
  ASSERT_EQ(grid.moveWLine(9, 6), Kymo::eOk);
  expectLines(qorTestGridLines(grid, QorGeGridUV::kW), {0, 3, 6});
  ASSERT_EQ(grid.removeWLine(3), Kymo::eOk);
  EXPECT_EQ(grid.nodeCount(), 12);
  EXPECT_EQ(grid.removeWLine(6), Kymo::eInvalidInput) << "two W lines are kept";
  expectLines(qorTestGridLines(grid, QorGeGridUV::kW), {0, 6});
}

// The upper volume spans W 3 to 7, so its depth is 4 and its centre is at W = 5. Removing the line
// at 7 makes it stale, and it answers with invalid input until the update drops it and its id is
// unknown.
TEST(QorGeGridUVWTest, AVolumeWhoseLinesAreGoneIsRefusedUntilTheUpdateDropsIt)
{
  QorGeGridUVWRect grid;
  for (const double u : {0.0, 10.0})
    for (const double v : {0.0, 5.0})
      for (const double w : {0.0, 3.0, 7.0})
        grid.addNode(u, v, w);
  grid.update();
  ASSERT_EQ(grid.volumeCount(), 2);
  // Zero can mark "not found" because the ids handed out start at 1.
  std::uint32_t upper = 0;
  for (int i = 0; i < grid.volumeCount(); ++i)
    if (grid.volumeAt(i)->wIndex() == 1)
      upper = grid.volumeAt(i)->id();
  ASSERT_NE(upper, 0u);
  double du = 0, dv = 0, dw = 0;
  KyGeMatrix3d ecs;
  ASSERT_EQ(grid.getVolumeBox(upper, du, dv, dw, ecs), Kymo::eOk);
  EXPECT_EQ(dw, 4);
  EXPECT_TRUE(KyGePoint3d().transformBy(ecs).isEqualTo(KyGePoint3d(5, 2.5, 5)));
  ASSERT_EQ(grid.removeWLine(7), Kymo::eOk);
  EXPECT_EQ(grid.getVolumeBox(upper, du, dv, dw, ecs), Kymo::eInvalidInput);
  EXPECT_EQ(grid.getVolumeEcs(upper, ecs), Kymo::eInvalidInput);
  grid.update();
  EXPECT_EQ(grid.getVolumeBox(upper, du, dv, dw, ecs), Kymo::eKeyNotFound);
}

TEST(QorGeGridUVWTest, ACopyTakesEveryWSettingAndTheVolumes)
{
  QorGeGridUVWRect source;
  defaultBox(source);
  // The W settings change after the last update and no further one follows. The copy must take the
  // stored values as they are, together with the existing volume, without laying anything out.
  source.setWLength(31);
  source.setWBaySize(7);
  source.setWStartOffset(2);
  source.setWEndOffset(3);
  source.setWLayoutType(2);
  QorGeGridUVWRect copy;
  ASSERT_EQ(copy.copyFrom(&source), Kymo::eOk);
  EXPECT_EQ(copy.wLength(), 31);
  EXPECT_EQ(copy.wBaySize(), 7);
  EXPECT_EQ(copy.wStartOffset(), 2);
  EXPECT_EQ(copy.wEndOffset(), 3);
  EXPECT_EQ(copy.wLayoutType(), 2);
  ASSERT_EQ(copy.volumeCount(), 1);
  EXPECT_EQ(copy.volumeAt(0)->id(), source.volumeAt(0)->id());
}

// Three different factors show which one reached which axis. The W end offset must become 4; if
// both the two-axis and the three-axis step scaled it, it would be 16.
TEST(QorGeGridUVWTest, ScalingScalesWByItsOwnFactorOnce)
{
  QorGeGridUVWRect grid;
  grid.addNode(1, 1, 1);
  grid.setUEndOffset(1);
  grid.setVEndOffset(1);
  grid.setWEndOffset(1);
  QorScaleInfo scale(1.0);
  scale.scale = KyGeScale3d(2, 3, 4);
  ASSERT_EQ(grid.scaleBy(scale), Kymo::eOk);
  EXPECT_EQ(grid.uEndOffset(), 2);
  EXPECT_EQ(grid.vEndOffset(), 3);
  EXPECT_EQ(grid.wEndOffset(), 4);
  EXPECT_EQ(grid.node3dAt(0)->w(), 4);
}

TEST(QorGeGridUVWTest, FilingBothWaysKeepsVolumesAndWSettings)
{
  QorGeGridUVWRect grid;
  defaultBox(grid);
  // Set after the last update, so the offset is filed but the W lines still stand at 0 and 150.
  // Reading must restore both as they are and not lay the axis out afresh.
  grid.setWStartOffset(5);
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  ASSERT_EQ(grid.qdfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  QorGeGridUVWRect native;
  ASSERT_EQ(native.qdfInFields(&filer), Kymo::eOk);
  const auto dxf = throughDxf(grid, KyDb::kCopyFiler);
  for (const QorGeGridUVWRect* read : {&native, dxf.get()}) {
    ASSERT_EQ(read->volumeCount(), 1);
    EXPECT_EQ(read->volumeAt(0)->id(), grid.volumeAt(0)->id());
    EXPECT_EQ(read->wLength(), 150);
    EXPECT_EQ(read->wStartOffset(), 5);
    EXPECT_EQ(read->wLayoutType(), 1);
    EXPECT_EQ(read->nextId(), grid.nextId());
    expectLines(qorTestGridLines(*read, QorGeGridUV::kW), {0, 150});
  }
  QorGeGridUVW base;
  double du = 0, dv = 0, dw = 0;
  KyGeMatrix3d ecs;
  // The plain three-axis class gives no volume geometry and answers with invalid input, where the
  // rectangular grid reports an unknown id as key not found. It also refuses to copy from a
  // two-axis grid, which has no W values.
  EXPECT_EQ(base.getVolumeBox(1, du, dv, dw, ecs), Kymo::eInvalidInput);
  QorGeGridUVRect flat;
  EXPECT_EQ(base.copyFrom(&flat), Kymo::eInvalidInput);
}

// On a rectangular grid a node's frame is a plain shift to the node without any turn. A two-axis
// grid puts it at Z = 0.
TEST(QorGeGridUVWTest, ANodeFrameStandsAtTheNodeAndAnUnknownNodeLeavesTheMatrix)
{
  QorGeGridUVWRect grid;
  defaultBox(grid);
  const QorLayoutGrid3dNode* far = nullptr;
  for (int i = 0; i < grid.nodeCount(); ++i)
    if (grid.node3dAt(i)->distance() == 350 && grid.node3dAt(i)->v() == 500 &&
        grid.node3dAt(i)->w() == 150)
      far = grid.node3dAt(i);
  ASSERT_NE(far, nullptr);
  KyGeMatrix3d ecs;
  ASSERT_EQ(grid.getNodeEcs(far->id(), ecs), Kymo::eOk);
  EXPECT_TRUE(ecs.isEqualTo(KyGeMatrix3d::translation(KyGeVector3d(350, 500, 150))));
  // A shift unlike any node's position, so a matrix overwritten by the failed lookup can't pass
  // for an untouched one.
  const KyGeMatrix3d given = KyGeMatrix3d::translation(KyGeVector3d(1, 2, 3));
  ecs = given;
  EXPECT_EQ(grid.getNodeEcs(999, ecs), Kymo::eKeyNotFound);
  EXPECT_TRUE(ecs.isEqualTo(given));
  QorGeGridUVRect flat;
  flat.addNode(3, 4);
  ecs = given;
  EXPECT_EQ(flat.getNodeEcs(999, ecs), Kymo::eKeyNotFound);
  ASSERT_EQ(flat.getNodeEcs(flat.nodeAt(0)->id(), ecs), Kymo::eOk);
  EXPECT_TRUE(ecs.isEqualTo(KyGeMatrix3d::translation(KyGeVector3d(3, 4, 0))));
}

// Both ways of reading must replace the grid's lines entirely, not merge them with those already
// there.
TEST(QorGeGridUVTest, ReadingReplacesTheLinesAskedForBefore)
{
  QorGeGridUVRect written;
  addCrossings(written, {0, 10}, {0, 5});
  KyDbQdfMemoryFiler native(KyDb::kFileFiler, nullptr);
  ASSERT_EQ(written.qdfOutFields(&native), Kymo::eOk);
  native.rewind();
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(written.dxfOutFields(&dxf), Kymo::eOk);
  dxf.rewind();
  QorGeGridUVRect fromNative, fromDxf;
  for (QorGeGridUVRect* read : {&fromNative, &fromDxf}) {
    addCrossings(*read, {0, 1, 2}, {0, 3});
    // Asking for the lines before reading is the point of this step. If a grid holds on to a line
    // list between queries, reading has to discard it, or the checks below would still see 0, 1,
    // 2.
    expectLines(qorTestGridLines(*read, QorGeGridUV::kU), {0, 1, 2});
  }
  ASSERT_EQ(fromNative.qdfInFields(&native), Kymo::eOk);
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Kymo::eOk);
  for (const QorGeGridUVRect* read : {&fromNative, &fromDxf}) {
    expectLines(qorTestGridLines(*read, QorGeGridUV::kU), {0, 10});
    expectLines(qorTestGridLines(*read, QorGeGridUV::kV), {0, 5});
  }
}

// One layout type and the U labels it should list, in order. The layout entry carries its value
// too, so the wording shown to the user is checked along with the choice of settings.
struct DescribeCase {
  const char* name;
  std::int32_t type;
  std::vector<std::string> uItems;
};

class QorGeGridDescribeTest : public ::testing::TestWithParam<DescribeCase> {};

// Settings that a layout doesn't use stay out of the list: manual shows no offsets or bay size,
// and spacing evenly shows the offsets but no bay size.
TEST_P(QorGeGridDescribeTest, ListsTheSettingsItsLayoutUses)
{
  const DescribeCase& c = GetParam();
  QorGeGridUVWRect grid;
  grid.setULayoutType(c.type);
  QorDescInfo list;
  grid.describe(list);
  std::vector<std::string> uItems;
  for (int i = 0; i < list.length(); ++i)
    if (list.label(i).starts_with("U "))
      uItems.push_back(list.label(i) == "U layout" ? "U layout=" + list.value(i) : list.label(i));
  EXPECT_EQ(uItems, c.uItems);
  // W was left at its default manual layout, so the list ends with the W layout entry and no W
  // offsets follow it.
  EXPECT_EQ(list.label(list.length() - 1), "W layout") << "manual W lists no offsets";
}

// The W axis lists its settings by the same rule as U.
TEST_P(QorGeGridDescribeTest, ListsTheWSettingsItsWLayoutUses)
{
  // Uses the same cases as the U test. The wanted labels are made by changing the first letter, so
  // "U bay size" becomes "W bay size", and the two axes can't drift apart unnoticed.
  const DescribeCase& c = GetParam();
  QorGeGridUVWRect grid;
  grid.setWLayoutType(c.type);
  QorDescInfo list;
  grid.describe(list);
  std::vector<std::string> wItems, want;
  for (int i = 0; i < list.length(); ++i)
    if (list.label(i).starts_with("W "))
      wItems.push_back(list.label(i) == "W layout" ? "W layout=" + list.value(i) : list.label(i));
  // Each label is taken by value because the replacement changes it in place, and the cases are
  // shared and constant.
  for (std::string item : c.uItems)
    want.push_back(item.replace(0, 1, "W"));
  EXPECT_EQ(wItems, want);
}

// Type 9 is no known layout and is described as manual, with the short list that goes with it.
INSTANTIATE_TEST_SUITE_P(
    Layouts, QorGeGridDescribeTest,
    ::testing::Values(DescribeCase{"manual", 0, {"U length", "U layout=Manual"}},
                      DescribeCase{"repeat",
                                   1,
                                   {"U length", "U layout=Repeat", "U start offset", "U end offset",
                                    "U bay size"}},
                      DescribeCase{
                          "spaceEvenly",
                          2,
                          {"U length", "U layout=Space evenly", "U start offset", "U end offset"}},
                      DescribeCase{"unknownTypeAsManual", 9, {"U length", "U layout=Manual"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
