// QorSlabConvertTest.cpp - slabs from closed polylines and walls as a user
// answers QorSlabConvert, the wall geometry they are made of (sides, chains,
// squares) and the base height a drawing offers.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "KyDbPolyline.h"
#include "KyGeCircArc3d.h"
#include "KyGeLineSeg3d.h"
#include "QorDbAccessUtils.h"
#include "QorDbSlabBase.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDbWall.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorPromptTestInput.h"
#include "QorSlabConvert.h"
#include "QorSlabHelpers.h"
#include "QorSlabStyles.h"
#include "QorSlabWallOutline.h"

namespace {

// Checks how closed polylines and walls become slabs, both through the QorSlabConvert command with
// scripted answers and by calling the helpers behind it. The fixture puts source objects into the
// test drawing and, after a run, reads the slabs back from the current space, so a test needs only
// ids and the printed text. Tests of the helpers pass a template slab and collect the ids of used
// and made objects instead. Scripted answers are consumed in the order the questions are asked, so
// a question added, dropped or moved breaks the scripts.
class QorSlabConvertTest : public QorEdifexDocumentTest {
protected:
  /// A wall from `start` to `end`, 200 wide, 2500 high, its left face on the
  /// baseline and its right face 200 to the right.
  KyDbObjectId addWall(KyGePoint3d start, KyGePoint3d end, double width = 200.0,
                       int justification = QorDbWall::kLeft)
  {
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    // EXPECT and not ASSERT: the ASSERT macros return without a value, which a method that returns
    // an id cannot do.
    EXPECT_EQ(wall->setLine(start, end, KyGeVector3d::kZAxis), Kymo::eOk);
    EXPECT_EQ(wall->setWidth(width), Kymo::eOk);
    EXPECT_EQ(wall->setBaseHeight(2500.0), Kymo::eOk);
    EXPECT_EQ(wall->setJustification(justification), Kymo::eOk);
    return add(std::move(wall));
  }
  /// Four walls round the 6000 x 4000 rectangle at the origin, counter-clockwise.
  KyDbObjectIdArray addRoom()
  {
    // Each wall starts where the one before ends and the last returns to the first start, so the
    // ids are already in chain order. Walked counter-clockwise, the right of every wall is outside
    // the room: the first runs along +x and its right face lies at y = -200.
    return {addWall({0, 0, 0}, {6000, 0, 0}), addWall({6000, 0, 0}, {6000, 4000, 0}),
            addWall({6000, 4000, 0}, {0, 4000, 0}), addWall({0, 4000, 0}, {0, 0, 0})};
  }
  /// A flat slab every converted slab copies.
  static std::unique_ptr<QorDbSlabBase> flatTemplate()
  {
    std::unique_ptr<QorDbSlabBase> slab;
    // The slab is never added to the drawing, so slabs() does not count it. Callers that write
    // *flatTemplate() in an argument list rely on the temporary living until that call has
    // returned.
    EXPECT_EQ(qorCreateSlabObject(0, slab), Kymo::eOk);
    return slab;
  }
  /// A polyline through the points, `bulges` (by vertex) making arcs.
  KyDbObjectId addPolyline(const std::vector<KyGePoint2d>& points, bool closed = true,
                           const std::vector<double>& bulges = {})
  {
    auto polyline = std::make_unique<KyDbPolyline>();
    // A bulge belongs to the segment that leaves its vertex, and the list may be shorter than the
    // points: vertices past its end get 0.0, a straight side.
    for (unsigned i = 0; i < points.size(); ++i)
      EXPECT_EQ(polyline->addVertexAt(i, points[i], i < bulges.size() ? bulges[i] : 0.0),
                Kymo::eOk);
    polyline->setClosed(closed);
    return add(std::move(polyline));
  }
  /// The slabs of the current space.
  std::vector<KyDbObjectId> slabs() const
  {
    std::vector<KyDbObjectId> found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    // The space also holds the walls and polylines of the test. Opening as a slab doubles as the
    // type check, since the guard is false for everything else.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbSlabBase> slab(it.objectId(), KyDbOpenMode::eForRead); slab)
        found.push_back(it.objectId());
    return found;
  }
  static double areaOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForRead);
    // An id that does not open gives 0.0, which fails the area checks instead of crashing the
    // test.
    return slab ? slab->outline().area() : 0.0;
  }
  static double topOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForRead);
    // NAN fails every EXPECT_NEAR, because comparisons with it are false. Zero would not do here,
    // as it is a height some tests expect.
    return slab ? slab->pivot().z : NAN;
  }
  static bool isThere(KyDbObjectId id)
  {
    // Opened as the general entity class, so that one check serves walls and polylines alike; an
    // erased object is expected not to open with eOk.
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    return entity.status() == Kymo::eOk;
  }
  static std::string handle(KyDbObjectId id) { return id.handle().text(); }
  /// QorSlabConvert over the objects; the answers after the selection.
  std::string convert(const std::vector<KyDbObjectId>& objects, std::deque<std::string> answers)
  {
    std::deque<std::string> all;
    for (KyDbObjectId id : objects)
      all.push_back(handle(id));
    // The empty answer ends the selection; without it the next answer would be taken for another
    // object. Two objects and {"No", "Direct", "Top"} are sent as handle, handle, "", "No",
    // "Direct", "Top".
    all.push_back("");
    all.insert(all.end(), answers.begin(), answers.end());
    return runCommand("QorSlabConvert", all);
  }
  void setUnit(int unit)
  {
    // ASSERT_NE below may stand here only because the method returns void. The record is opened
    // for write and has to be closed again before the code under test reads the unit from the
    // drawing.
    QorDbVarsQdfSetup* setUp =
        QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, drawing());
    ASSERT_NE(setUp, nullptr);
    EXPECT_EQ(setUp->setLinearUnit(unit), Kymo::eOk);
    setUp->close();
  }
  static bool says(const std::string& said, unsigned message)
  {
    // The text is looked up by its number, so a reworded message does not break the tests. One
    // leading line break is cut off before the search, and an empty text answers false, since
    // find() would otherwise match it anywhere.
    std::string text = qorEdifexText(message);
    if (!text.empty() && text.front() == '\n')
      text.erase(0, 1);
    return !text.empty() && said.find(text) != std::string::npos;
  }
};

// The answers after the selection are: erase the walls or not, what the outline is to the slab,
// the wall side, and the side a square would lie on. The last has no effect on a closed chain,
// whose outline follows the wall side alone.
TEST_F(QorSlabConvertTest, FourFlatWallsMeetingEndToStartGiveOneSlabOfOneOutline)
{
  const KyDbObjectIdArray room = addRoom();
  // The walls in no order: the chain puts them end to start.
  const std::string said =
      convert({room[2], room[0], room[3], room[1]}, {"No", "Bottom", "Right", "Left"});
  const std::vector<KyDbObjectId> made = slabs();
  ASSERT_EQ(made.size(), 1u) << said;
  KyDbOpenGuard<QorDbSlabBase> slab(made.front(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(slab);
  EXPECT_EQ(slab->outline().ringCount(), 1);
  EXPECT_EQ(slab->outline().ringAt(0)->count(), 4) << "the offset sides meet at the corners";
  // The walls' right faces run 200 outside the rectangle drawn counter-clockwise.
  EXPECT_NEAR(slab->outline().area(), 6400.0 * 4400.0, 1e-6);
  // Bottom: the slab lies on the walls' tops, its top a thickness above.
  EXPECT_NEAR(slab->pivot().z, 2500.0 + slab->thickness(), 1e-9);
  EXPECT_TRUE(says(said, 6403)) << said;
  for (KyDbObjectId wall : room)
    EXPECT_TRUE(isThere(wall)) << "not asked to erase";
}

// The expected area is that of the 6000 x 4000 room grown by the offset d on all four sides, (6000
// + 2d) x (4000 + 2d), with d = 0, 100 or 200 for walls 200 wide.
struct SlabWallSideCase {
  const char* name;
  const char* side;
  double area;
};

class QorSlabConvertSideCases : public QorSlabConvertTest,
                                public ::testing::WithParamInterface<SlabWallSideCase> {};

TEST_P(QorSlabConvertSideCases, TheChainIsOffsetToTheWallSide)
{
  const SlabWallSideCase& c = GetParam();
  const KyDbObjectIdArray room = addRoom();
  // The empty last answer accepts whatever the question about the square's side offers.
  const std::string said = convert(room, {"No", "Top", c.side, ""});
  const std::vector<KyDbObjectId> made = slabs();
  ASSERT_EQ(made.size(), 1u) << said;
  EXPECT_NEAR(areaOf(made.front()), c.area, 1e-6);
  // The walls are 2500 high and the outline lies on their tops, so with "Top" the thickness does
  // not enter the height.
  EXPECT_NEAR(topOf(made.front()), 2500.0, 1e-9) << "Top: the outline is the slab's top";
}

// Left and Baseline give the same area because addWall() justifies to the left, which puts the
// left face on the baseline. The lambda turns the case name into the test's suffix, so names have
// to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Sides, QorSlabConvertSideCases,
                         ::testing::Values(SlabWallSideCase{"Baseline", "Baseline",
                                                            6000.0 * 4000.0},
                                           SlabWallSideCase{"Left", "Left", 6000.0 * 4000.0},
                                           SlabWallSideCase{"Right", "Right", 6400.0 * 4400.0},
                                           SlabWallSideCase{"Center", "Center", 6200.0 * 4200.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three walls round the right triangle of sides 3000, 4000 and 5000 (its
// inner circle 1000 in radius), counter-clockwise: the side offset outward
// gives the similar triangle of a wider inner circle, every corner mitred.
TEST_F(QorSlabConvertTest, ATriangleOfWallsIsOffsetAtEveryCorner)
{
  // The area grows with the square of the inner radius. Half the wall width makes it 1000 + 100,
  // so 6.0e6 x 1.21 = 7.26e6; the full width makes it 1200, so 6.0e6 x 1.44 = 8.64e6.
  const struct {
    const char* side;
    double area;
  } cases[] = {{"Baseline", 6.0e6}, {"Center", 6.0e6 * 1.1 * 1.1}, {"Right", 6.0e6 * 1.2 * 1.2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    const KyDbObjectIdArray walls = {addWall({0, 0, 0}, {3000, 0, 0}),
                                     addWall({3000, 0, 0}, {0, 4000, 0}),
                                     addWall({0, 4000, 0}, {0, 0, 0})};
    KyDbObjectIdArray used, made;
    // Called below the command, the conversion asks neither for a selection nor about erasing, so
    // the script starts at the justification. The input stays in scope until the questions have
    // been answered.
    QorPromptTestInput input({"Top", c.side, ""});
    EXPECT_TRUE(qorConvertWallsToSlabs(walls, used, *flatTemplate(), made, nullptr));
    ASSERT_EQ(made.size(), 1u) << mOutput.take();
    // Opened for write because the slab is erased at the end of the pass.
    KyDbOpenGuard<QorDbSlabBase> slab(made.front(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(slab);
    EXPECT_EQ(slab->outline().ringAt(0)->count(), 3);
    EXPECT_NEAR(slab->outline().area(), c.area, 1e-3);
    slab->erase();
  }
}

// The room would close into one chain, as the flat slab shows; a slope on the template alone
// switches the conversion to one slab for each wall.
TEST_F(QorSlabConvertTest, WithASlopedSlabEveryWallGivesASquareOfItsLength)
{
  const KyDbObjectIdArray room = addRoom();
  std::unique_ptr<QorDbSlabBase> slope;
  ASSERT_EQ(qorCreateSlabObject(0, slope), Kymo::eOk);
  ASSERT_EQ(slope->setSlope(0.3), Kymo::eOk);
  KyDbObjectIdArray used, made;
  QorPromptTestInput input({"Bottom", "Baseline", "Left"});
  EXPECT_TRUE(qorConvertWallsToSlabs(room, used, *slope, made, nullptr));
  ASSERT_EQ(made.size(), 4u) << mOutput.take();
  std::vector<double> areas;
  for (KyDbObjectId id : made)
    areas.push_back(areaOf(id));
  // Sorted so that the check does not depend on the order the slabs were made in: the two walls of
  // 4000 come first, the two of 6000 last.
  std::sort(areas.begin(), areas.end());
  EXPECT_NEAR(areas[0], 4000.0 * 4000.0, 1e-6);
  EXPECT_NEAR(areas[1], 4000.0 * 4000.0, 1e-6);
  EXPECT_NEAR(areas[2], 6000.0 * 6000.0, 1e-6);
  EXPECT_NEAR(areas[3], 6000.0 * 6000.0, 1e-6);
  // Every wall gave a slab, so all four are reported as used, in the order they were passed.
  EXPECT_EQ(used, room);
}

// A single wall cannot form a chain, so even a flat slab becomes a square on the wall's length,
// here 3000 x 3000. The wall runs along +x, so left is +y and the middle of the square lies at y =
// 1500 or -1500.
TEST_F(QorSlabConvertTest, OneWallAlwaysGoesWallByWallOnTheSideAsked)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {3000, 0, 0});
  for (const auto& [side, y] : {std::pair{"Left", 1500.0}, std::pair{"Right", -1500.0}}) {
    SCOPED_TRACE(side);
    // "No" keeps the wall, which the second pass converts again.
    const std::string said = convert({wall}, {"No", "Bottom", "Baseline", side});
    std::vector<KyDbObjectId> made = slabs();
    ASSERT_EQ(made.size(), 1u) << said;
    KyDbOpenGuard<QorDbSlabBase> slab(made.front(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(slab);
    EXPECT_NEAR(slab->outline().area(), 3000.0 * 3000.0, 1e-6);
    // The square lies on the side asked: its middle is inside it.
    const std::vector<KyGePoint2d> corners = slab->outline().ringAt(0)->sampledPoints(0.0, 8);
    double sumY = 0.0;
    for (const KyGePoint2d& p : corners)
      sumY += p.y;
    // The mean of the four corners is the middle of the square: on the left (0 + 0 + 3000 + 3000)
    // / 4 = 1500.
    EXPECT_NEAR(sumY / corners.size(), y, 1e-6);
    // Without this the second pass would find two slabs where it expects one.
    slab->erase();
  }
}

TEST_F(QorSlabConvertTest, ErasingTakesOnlyTheObjectsThatGaveASlab)
{
  const KyDbObjectId square = addPolyline({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
  const KyDbObjectId open = addPolyline({{0, 0}, {1000, 0}, {1000, 1000}}, false);
  // Closed, but with its three points on one straight line, so it passes the test for being closed
  // and fails only for want of an area.
  const KyDbObjectId line = addPolyline({{0, 0}, {500, 0}, {1000, 0}});
  const std::string said = convert({square, open, line}, {"Yes", "Direct", "Bottom"});
  EXPECT_EQ(slabs().size(), 1u) << said;
  EXPECT_FALSE(isThere(square)) << said;
  EXPECT_TRUE(isThere(open)) << "an open polyline is skipped";
  EXPECT_TRUE(isThere(line)) << "a polyline with no area gives no slab";
  EXPECT_TRUE(says(said, 6410)) << said;
  EXPECT_TRUE(says(said, 6406)) << said;
  // Two objects gave no slab but the count is 1: the open polyline is left out of it, while the
  // flat one is counted.
  EXPECT_NE(said.find("1 of the selected objects gave no slab."), std::string::npos) << said;
}

// The count names the slabs made, none among them, and the objects that gave none.
TEST_F(QorSlabConvertTest, TheReportCountsTheSlabsMadeAndTheObjectsThatGaveNone)
{
  const std::vector<KyGePoint2d> square = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
  const std::vector<KyGePoint2d> flat = {{0, 0}, {500, 0}, {1000, 0}};
  // The exact wording is compared because singular and plural differ: "1 slab made." but "0 slabs
  // made." and "2 slabs made.".
  const struct {
    const char* name;
    std::vector<std::vector<KyGePoint2d>> outlines;
    const char* made;
    const char* failed; // null: no line of failures
  } cases[] = {{"None", {flat}, "0 slabs made.", "1 of the selected objects gave no slab."},
               {"One", {square}, "1 slab made.", nullptr},
               {"TwoAndAFailure",
                {square, square, flat},
                "2 slabs made.",
                "1 of the selected objects gave no slab."}};
  // Slabs of earlier passes stay in the drawing. The last case still expects 2, so the report has
  // to count the slabs of its own run and not those in the space.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<KyDbObjectId> objects;
    for (const std::vector<KyGePoint2d>& outline : c.outlines)
      objects.push_back(addPolyline(outline));
    const std::string said = convert(objects, {"No", "Direct", "Bottom"});
    EXPECT_NE(said.find(c.made), std::string::npos) << said;
    // Compares presence with expectation both ways, so a line of failures in a run that had none
    // is caught too.
    EXPECT_EQ(said.find("gave no slab") != std::string::npos, c.failed != nullptr) << said;
    if (c.failed)
      EXPECT_NE(said.find(c.failed), std::string::npos) << said;
  }
}

// Polylines and walls are counted together.
TEST_F(QorSlabConvertTest, APolylineThatGaveNoSlabIsCountedBesideAWallThatGaveOne)
{
  const KyDbObjectId flat = addPolyline({{0, 0}, {500, 0}, {1000, 0}});
  const KyDbObjectId wall = addWall({0, 0, 0}, {3000, 0, 0});
  // The erase question is answered once for both kinds. "Direct" and "Bottom" then go to the
  // polylines, and "Bottom", "Baseline" and "Left" to the walls, so this order depends on
  // polylines being converted first.
  const std::string said =
      convert({flat, wall}, {"No", "Direct", "Bottom", "Bottom", "Baseline", "Left"});
  EXPECT_EQ(slabs().size(), 1u) << said;
  EXPECT_NE(said.find("1 slab made."), std::string::npos) << said;
  EXPECT_NE(said.find("1 of the selected objects gave no slab."), std::string::npos) << said;
}

// If the height were asked after all, that question would take the answer "Top" and the script
// would run short.
TEST_F(QorSlabConvertTest, ADirectConversionNeverAsksABaseHeight)
{
  const KyDbObjectId square = addPolyline({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
  const std::string said = convert({square}, {"No", "Direct", "Top"});
  ASSERT_EQ(slabs().size(), 1u) << said;
  EXPECT_EQ(said.find("Base height"), std::string::npos) << said;
  EXPECT_NEAR(topOf(slabs().front()), 0.0, 1e-9) << "its base is the polyline's own height";
}

// The 1000 square with a half circle of radius 500 bulging from one of its
// sides: the slab takes the arc in, whichever segment carries it.
TEST_F(QorSlabConvertTest, AnArcOfAPolylineBecomesPartOfTheSlab)
{
  // About 392,699, so the tolerance of one per cent used below allows the facets to lose roughly
  // 3,927.
  const double halfCircle = std::numbers::pi * 500.0 * 500.0 / 2.0;
  // A bulge is the tangent of a quarter of the arc's angle, so 1.0 is a half circle, and on a side
  // of 1000 its radius is 500. Positive bulges curve to the right of the segment, which is outward
  // on a counter-clockwise square. The fourth bulge belongs to the side from the last vertex back
  // to the first.
  const struct {
    const char* name;
    std::vector<double> bulges;
  } cases[] = {{"OnTheFirstSide", {1.0}}, {"OnTheClosingSide", {0.0, 0.0, 0.0, 1.0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId square =
        addPolyline({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, true, c.bulges);
    KyDbObjectIdArray converted, made;
    QorPromptTestInput input({"Direct", "Top"});
    EXPECT_TRUE(qorConvertPolylinesToSlabs({square}, converted, *flatTemplate(), made, nullptr));
    ASSERT_EQ(made.size(), 1u) << mOutput.take();
    // The polyline has to be named as converted, since that list tells a caller which sources gave
    // a slab.
    EXPECT_EQ(converted, KyDbObjectIdArray{square});
    // The arc is taken in facets, each cutting a little off the circle.
    EXPECT_NEAR(areaOf(made.front()), 1000.0 * 1000.0 + halfCircle, 0.01 * halfCircle);
  }
}

struct SlabBaseHeightCase {
  const char* name;
  int unit;
  double height;
};

class QorSlabBaseHeightCases : public QorSlabConvertTest,
                               public ::testing::WithParamInterface<SlabBaseHeightCase> {};

// The unit is set before anything else because the height offered is derived from it.
TEST_P(QorSlabBaseHeightCases, TheHeightOfferedFollowsTheDrawingsUnit)
{
  const SlabBaseHeightCase& c = GetParam();
  setUnit(c.unit);
  EXPECT_EQ(qorSlabDefaultBaseHeight(drawing()), c.height);
  // Enter takes the height offered: the slab's top stands there.
  const KyDbObjectId square = addPolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  // After "Projected" comes the question for the base height, which the empty answer accepts. The
  // polyline lies at height 0 and is the slab's top, so the top ends up at exactly the height
  // offered.
  const std::string said = convert({square}, {"No", "Projected", "", "Top"});
  ASSERT_EQ(slabs().size(), 1u) << said;
  EXPECT_NEAR(topOf(slabs().front()), c.height, 1e-9) << said;
}

INSTANTIATE_TEST_SUITE_P(Units, QorSlabBaseHeightCases,
                         ::testing::Values(SlabBaseHeightCase{"Millimetres", 25, 2400.0},
                                           SlabBaseHeightCase{"Metres", 2, 2.4},
                                           SlabBaseHeightCase{"Decimetres", 23, 24.0},
                                           SlabBaseHeightCase{"Inches", 31, 96.0},
                                           SlabBaseHeightCase{"Feet", 30, 96.0},
                                           SlabBaseHeightCase{"Centimetres", 24, 240.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorSlabConvertTest, AClockwisePolylineIsTurnedRoundAndItsRepeatedEndDropped)
{
  // Five points for four corners, running up the y axis first and so clockwise. The slab is to
  // have four vertices and a positive signed area, which is how the ring tells its direction.
  std::vector<KyGePoint3d> points = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {0, 0, 0}};
  std::unique_ptr<QorDbSlabBase> slab;
  ASSERT_EQ(qorCreateSlabObject(0, slab), Kymo::eOk);
  KyDbObjectIdArray made;
  ASSERT_TRUE(qorMakeSlabFromPoints(points, *slab, false, 0.0, kQorSlabTop, made));
  ASSERT_EQ(made.size(), 1u);
  KyDbOpenGuard<QorDbSlabBase> added(made.front(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(added);
  EXPECT_EQ(added->outline().ringAt(0)->count(), 4);
  EXPECT_GT(added->outline().ringAt(0)->area(), 0.0) << "counter-clockwise";
}

TEST_F(QorSlabConvertTest, FewerThanThreePointsArePlacedNowhere)
{
  std::vector<KyGePoint3d> two = {{0, 0, 0}, {1, 0, 0}};
  // A value no placement would produce, so that the last check shows the base was not written to.
  // The height of 100 and the projection would otherwise move the points as well.
  KyGePoint3d base(7, 7, 7);
  EXPECT_FALSE(qorPlaceSlabOutline(two, base, {}, 200.0, kQorSlabBottom, 100.0, true));
  EXPECT_EQ(two[0], KyGePoint3d(0, 0, 0));
  EXPECT_EQ(base, KyGePoint3d(7, 7, 7));
}

// The outline raised by the base height (projected only), the slab's top
// above it by what the justification says the outline is.
TEST_F(QorSlabConvertTest, APlacedOutlineGivesTheTopFaceByJustification)
{
  // The top is the outline's height plus the part of the 200 thickness above it: nothing for top
  // and slopeline, half for center, all for bottom. CenterProjected gives 0 + 100 + 100 = 200.
  // BottomDirect ignores the base height of 100 and gives 0 + 200 = 200.
  struct Case {
    const char* name;
    int justification;
    bool projected;
    double outlineZ, topZ;
  } cases[] = {{"TopProjected", kQorSlabTop, true, 100, 100},
               {"CenterProjected", kQorSlabCenter, true, 100, 200},
               {"BottomProjected", kQorSlabBottom, true, 100, 300},
               {"SlopelineProjected", kQorSlabSlopeline, true, 100, 100},
               {"BottomDirect", kQorSlabBottom, false, 0, 200}};
  for (const Case& c : cases) {
    std::vector<KyGePoint3d> points = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    KyGePoint3d top;
    ASSERT_TRUE(qorPlaceSlabOutline(points, top, {}, 200.0, c.justification, 100.0, c.projected))
        << c.name;
    EXPECT_EQ(points[2].z, c.outlineZ) << c.name;
    EXPECT_EQ(top, KyGePoint3d(0, 0, c.topZ)) << c.name;
  }
}

// The first component of the style hangs below the slab's top by its
// offset: the outline gives that component's face, not the slab's.
TEST_F(QorSlabConvertTest, TheStylesFirstComponentOffsetMovesTheTop)
{
  QorDictSlabStyle styles(drawing());
  ASSERT_TRUE(styles.isValid());
  KyDbObjectId styleId;
  ASSERT_EQ(styles.setAt("Deck", styles.createRecord(), &styleId), Kymo::eOk);
  {
    // openStyle() hands back a raw pointer to a style opened for write, so it has to be closed by
    // hand, and before the placement below reads the same style.
    QorSlabStyleBase* style = nullptr;
    ASSERT_EQ(QorSlabStyleBase::openStyle(style, styleId, KyDbOpenMode::eForWrite), Kymo::eOk);
    QorSlabStyleComp deck;
    deck.id = 1;
    deck.name = "Deck";
    deck.offset = 50.0;
    EXPECT_EQ(style->addComponent(deck), Kymo::eOk);
    style->close();
  }
  // With the outline at 0 the offset of 50 is taken off the usual top: 0 - 50 = -50 for top, and
  // 200 - 50 = 150 for bottom. The slopeline leaves the offset out and stays at 0.
  for (const auto& [justification, top] :
       {std::pair{kQorSlabTop, -50.0}, std::pair{kQorSlabBottom, 150.0},
        std::pair{kQorSlabSlopeline, 0.0}}) {
    std::vector<KyGePoint3d> points = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    KyGePoint3d base;
    ASSERT_TRUE(qorPlaceSlabOutline(points, base, styleId, 200.0, justification, 0.0, true));
    EXPECT_EQ(base.z, top) << justification;
  }
}

TEST_F(QorSlabConvertTest, ACancelledQuestionMakesNoSlab)
{
  const KyDbObjectIdArray room = addRoom();
  // The cancel comes at the wall side, after two questions were answered, and has to end the whole
  // run and not just fall back to a default.
  const std::string said = convert(room, {"No", "Bottom", "*Cancel*"});
  EXPECT_TRUE(slabs().empty()) << said;
  EXPECT_EQ(said.find("slab made"), std::string::npos) << said;
}

// Walls in any order are put end to start; a gap leaves the list as it was.
TEST_F(QorSlabConvertTest, WallsAreChainedEndToStartAndAGapAnswersFalse)
{
  const KyDbObjectId a = addWall({0, 0, 0}, {1000, 0, 0});
  const KyDbObjectId b = addWall({1000, 0, 0}, {1000, 1000, 0});
  const KyDbObjectId c = addWall({1000, 1000, 0}, {0, 1000, 0});
  const KyDbObjectId apart = addWall({0, 2000, 0}, {0, 3000, 0});
  // The three walls do not close, so a is the only one that starts where no other ends, and a, b,
  // c is the only right order. The loop copies each list, as qorChainWalls() sorts it in place;
  // the cases include both rotations and the full reversal.
  for (KyDbObjectIdArray order : {KyDbObjectIdArray{c, a, b}, KyDbObjectIdArray{b, c, a},
                                  KyDbObjectIdArray{a, b, c}, KyDbObjectIdArray{c, b, a}}) {
    ASSERT_TRUE(qorChainWalls(order));
    EXPECT_EQ(order, (KyDbObjectIdArray{a, b, c}));
  }
  // a and b would join, but nothing reaches the wall that stands apart. The list must come back
  // exactly as given, without a partly sorted chain.
  KyDbObjectIdArray gap = {b, apart, a};
  EXPECT_FALSE(qorChainWalls(gap));
  EXPECT_EQ(gap, (KyDbObjectIdArray{b, apart, a}));
  KyDbObjectIdArray one = {a};
  EXPECT_FALSE(qorChainWalls(one)) << "a chain needs two walls";
}

TEST_F(QorSlabConvertTest, TheSideOffsetsOfAWallFromItsBaseline)
{
  // 6 wide, its left face 6 left of the baseline and its right face on it.
  const KyDbObjectId wall = addWall({0, 0, 0}, {100, 0, 0}, 6.0, QorDbWall::kBaseline);
  // Offsets are measured from the baseline with left as positive; the center is the mean of both
  // faces, (6 + 0) / 2 = 3. A null id gives 0.0, the same answer as a face on the baseline, so a
  // caller cannot tell the two apart by the value.
  EXPECT_EQ(qorWallSideOffset(wall, kQorWallSideLeft), 6.0);
  EXPECT_EQ(qorWallSideOffset(wall, kQorWallSideRight), 0.0);
  EXPECT_EQ(qorWallSideOffset(wall, kQorWallSideCenter), 3.0);
  EXPECT_EQ(qorWallSideOffset(wall, kQorWallSideBaseline), 0.0);
  EXPECT_EQ(qorWallSideOffset(KyDbObjectId(), kQorWallSideLeft), 0.0) << "no wall";
}

TEST_F(QorSlabConvertTest, AnArcWallsFaceLineKeepsItsRadiusWhenTheOffsetWouldEndIt)
{
  // A half circle of radius 100 about the origin, counter-clockwise: its
  // left side faces the centre.
  auto arc = std::make_unique<QorDbWall>();
  arc->setDatabaseDefaults(drawing());
  ASSERT_EQ(arc->setArc({100, 0, 0}, {0, 100, 0}, {-100, 0, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
  // Justified to the right, the wall has its whole width between baseline and left face. A width
  // of 30 leaves a radius of 100 - 30 = 70, but 100 and 150 would leave 0 and -50, which are no
  // arcs, so the line stays on the baseline's radius of 100.
  for (const auto& [width, radius] :
       {std::pair{30.0, 70.0}, std::pair{150.0, 100.0}, std::pair{100.0, 100.0}}) {
    ASSERT_EQ(arc->setWidth(width), Kymo::eOk);
    ASSERT_EQ(arc->setJustification(QorDbWall::kRight), Kymo::eOk);
    std::vector<KyGePoint3d> points;
    ASSERT_EQ(qorWallFaceLine(*arc, kQorWallSideLeft, points), 1);
    ASSERT_GE(points.size(), 3u);
    for (const KyGePoint3d& p : points)
      EXPECT_NEAR(p.distanceTo({0, 0, 0}), radius, 1e-9) << width;
    EXPECT_NEAR(points.front().x, radius, 1e-9) << "from the wall's start";
  }
}

// A half circle of radius 100 about the origin, 30 wide: its left side
// faces the centre when the wall runs anticlockwise, the outside when it
// runs clockwise.
TEST_F(QorSlabConvertTest, AnArcWallsFaceLineFollowsTheWayItRuns)
{
  // Both directions pass through the same middle point (0, 100, 0); only swapping the ends
  // reverses the run. The justification puts the face opposite the one asked for on the baseline,
  // so the full width counts: 100 - 30 = 70 toward the centre, 100 + 30 = 130 away from it.
  const struct {
    const char* name;
    KyGePoint3d start, end;
    int justification, side;
    double radius;
  } cases[] = {
      {"AnticlockwiseLeft", {100, 0, 0}, {-100, 0, 0}, QorDbWall::kRight, kQorWallSideLeft, 70},
      {"ClockwiseLeft", {-100, 0, 0}, {100, 0, 0}, QorDbWall::kRight, kQorWallSideLeft, 130},
      {"AnticlockwiseRight", {100, 0, 0}, {-100, 0, 0}, QorDbWall::kLeft, kQorWallSideRight, 130},
      {"ClockwiseRight", {-100, 0, 0}, {100, 0, 0}, QorDbWall::kLeft, kQorWallSideRight, 70},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorDbWall arc;
    arc.setDatabaseDefaults(drawing());
    ASSERT_EQ(arc.setArc(c.start, {0, 100, 0}, c.end, KyGeVector3d::kZAxis), Kymo::eOk);
    ASSERT_EQ(arc.setWidth(30.0), Kymo::eOk);
    ASSERT_EQ(arc.setJustification(c.justification), Kymo::eOk);
    std::vector<KyGePoint3d> points;
    ASSERT_EQ(qorWallFaceLine(arc, c.side, points), 1);
    ASSERT_GE(points.size(), 3u);
    for (const KyGePoint3d& p : points)
      EXPECT_NEAR(p.distanceTo({0, 0, 0}), c.radius, 1e-9);
    // The start is scaled out to the face's radius: the clockwise left face begins at -100 / 100 x
    // 130 = -130. Points listed anticlockwise regardless of the wall's direction would begin at
    // +130 and fail here.
    EXPECT_TRUE(points.front().isEqualTo(KyGePoint3d(c.start.x / 100.0 * c.radius, 0, 0)))
        << "from the wall's start";
  }
}

// The flag chooses left (true) or right (false) as seen along the segment with the normal pointing
// up. The two given points stay first and the far corners are appended, so a square on the right
// comes out clockwise.
TEST_F(QorSlabConvertTest, ASquareIsLaidOnTheSegmentsSide)
{
  std::vector<KyGePoint3d> right = {{0, 0, 0}, {10, 0, 0}};
  ASSERT_TRUE(qorSquareOnSegment(KyGeVector3d::kZAxis, false, right));
  EXPECT_EQ(right, (std::vector<KyGePoint3d>{{0, 0, 0}, {10, 0, 0}, {10, -10, 0}, {0, -10, 0}}));
  std::vector<KyGePoint3d> left = {{0, 0, 0}, {10, 0, 0}};
  ASSERT_TRUE(qorSquareOnSegment(KyGeVector3d::kZAxis, true, left));
  EXPECT_EQ(left[2], KyGePoint3d(10, 10, 0));
  // Two equal points give no direction to build on, so the answer is false, and a message is
  // printed.
  std::vector<KyGePoint3d> point = {{5, 5, 0}, {5, 5, 0}};
  EXPECT_FALSE(qorSquareOnSegment(KyGeVector3d::kZAxis, false, point));
  EXPECT_TRUE(says(mOutput.take(), 4259));
  // A zero normal leaves the side undefined; the call fails and must not append corners to the two
  // points.
  std::vector<KyGePoint3d> noNormal = {{0, 0, 0}, {10, 0, 0}};
  EXPECT_FALSE(qorSquareOnSegment(KyGeVector3d(0, 0, 0), false, noNormal));
  EXPECT_EQ(noNormal.size(), 2u);
}

TEST_F(QorSlabConvertTest, ACurveGivesItsPoints)
{
  std::vector<KyGePoint3d> points;
  EXPECT_FALSE(qorCurveToPoints(nullptr, points));
  const KyGeLineSeg3d line({0, 0, 0}, {5, 0, 0});
  ASSERT_TRUE(qorCurveToPoints(&line, points));
  EXPECT_EQ(points, (std::vector<KyGePoint3d>{{0, 0, 0}, {5, 0, 0}}));
  // A quarter circle: a quarter of a full turn's facets, both ends in.
  const KyGeCircArc3d quarter(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis,
                              1000.0, 0.0, std::numbers::pi / 2.0);
  // Emptied so that the size checked below counts the points of the quarter circle alone.
  points.clear();
  ASSERT_TRUE(qorCurveToPoints(&quarter, points));
  const int facets = qorCountCircleFacets(qorGetFacetDeviation(drawing()), 1000.0, 128);
  // A full circle of 64 facets would give the quarter 64 / 4 = 16 facets and 17 points. The lower
  // limit of 2 keeps at least one point between the ends, however coarse the drawing's deviation
  // is.
  EXPECT_EQ(points.size(), std::size_t(std::max(2, facets / 4) + 1));
  // Compared within a tolerance, since the end point comes from the sine and cosine of a rounded
  // angle and need not be exactly (0, 1000, 0).
  EXPECT_TRUE(points.back().isEqualTo({0, 1000, 0}));
}

} // namespace
