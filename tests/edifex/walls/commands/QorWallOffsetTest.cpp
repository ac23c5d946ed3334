// QorWallOffsetTest.cpp - walls moved and copied sideways by a distance from
// a face: each along its own Y, curved ones to a new radius, end connections
// joined again; the monitor's face and point; interference objects added.
#include <algorithm>
#include <array>

#include "KyDbDimension.h"
#include "KyWinUser.h"
#include "QorCoreServices.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepWallPlan.h"
#include "QorDbMassElem.h"
#include "QorDbWallStyle.h"
#include "QorDispRepMgr.h"
#include "QorEdifexStyles.h"
#include "QorWallInterference.h"
#include "QorWallOffset.h"
#include "QorWallTest.h"

namespace {

struct OffsetWallCase {
  const char* name;
  bool arc;
  bool clockwise; // the arc turns right about its normal
  double distance;
  // When true, referenceArcReversed has no arc to describe, and the table leaves it false.
  bool referenceIsStraight;
  bool referenceArcReversed;
  bool accepted;
  double expected; // the straight wall's Y after, or the arc's radius
};
// By a straight reference a positive distance goes to the wall's own left, so an arc turning left
// shrinks (2000 - 300 = 1700) and one turning right grows to 2300. By a curved reference it goes
// away from the centre: an arc of the same turn grows, one of the opposite turn shrinks, and a
// straight wall is negated unless the reference is reversed. In the last row 2000 - 2000 leaves no
// radius, so the wall is refused and keeps its 2000.
const OffsetWallCase kOffsetWallCases[] = {
    {"StraightWithStraightReferenceMovesAlongItsY", false, false, 300, true, false, true, 300},
    {"StraightWithCurvedReferenceIsNegated", false, false, 300, false, false, true, -300},
    {"StraightWithReversedCurvedReferenceIsNot", false, false, 300, false, true, true, 300},
    {"ArcTurningLeftWithStraightReferenceShrinks", true, false, 300, true, false, true, 1700},
    {"ArcTurningRightWithStraightReferenceGrows", true, true, 300, true, false, true, 2300},
    {"ArcWithReferenceOfItsOrientationGrows", true, false, 300, false, false, true, 2300},
    {"ArcWithReferenceOfTheOtherOrientationShrinks", true, false, 300, false, true, true, 1700},
    {"ReversedArcWithReferenceOfItsOrientationGrows", true, true, 300, false, true, true, 2300},
    {"ReversedArcWithReferenceOfTheOtherOrientationShrinks", true, true, 300, false, false, true,
     1700},
    {"ArcThatWouldFoldThroughItsCentreStays", true, false, 2000, true, false, false, 2000},
};

class QorOffsetWallCases : public QorWallTest,
                           public ::testing::WithParamInterface<OffsetWallCase> {};

// Calls qorOffsetWall directly on a wall that is never added to the drawing, so the sign rules are
// checked apart from selection, picking and joining.
TEST_P(QorOffsetWallCases, TheWallMovesByTheSignRules)
{
  const OffsetWallCase& c = GetParam();
  auto wall = std::make_unique<QorDbWall>();
  wall->setDatabaseDefaults(drawing());
  // Start and end are the same for both turns; the middle point decides. From (-2000, 0) through
  // (0, -2000) the arc runs anticlockwise, through (0, 2000) clockwise.
  if (c.arc) {
    // Radius 2000 round the origin.
    const double y = c.clockwise ? 2000 : -2000;
    ASSERT_EQ(wall->setArc(KyGePoint3d(-2000, 0, 0), KyGePoint3d(0, y, 0), KyGePoint3d(2000, 0, 0),
                           KyGeVector3d::kZAxis),
              Kymo::eOk);
  } else {
    ASSERT_EQ(wall->setLine(KyGePoint3d(0, 0, 0), KyGePoint3d(5000, 0, 0), KyGeVector3d::kZAxis),
              Kymo::eOk);
  }
  EXPECT_EQ(qorOffsetWall(*wall, c.distance, c.referenceIsStraight, c.referenceArcReversed),
            c.accepted);
  // Checked for the refused case too: its expected value is the starting radius, so a wall changed
  // before the refusal would fail here.
  if (c.arc)
    EXPECT_NEAR(wall->baselineGeometry().radius(), c.expected, 1e-6);
  else
    EXPECT_NEAR(wall->startPoint().y, c.expected, 1e-9);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorOffsetWallCases, ::testing::ValuesIn(kOffsetWallCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// Walls of a style of one band "Core" 200 wide round the baseline: the
/// monitor measures from a style's faces.
class QorWallOffsetTest : public QorWallTest {
protected:
  // The base's SetUp runs first, as the style is built in the drawing it provides. A fatal failure
  // here keeps gtest from running the test body, so no test goes on without its style.
  void SetUp() override
  {
    QorWallTest::SetUp();
    QorDictWallStyle styles(drawing());
    ASSERT_TRUE(styles.isValid());
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    auto band = std::make_unique<QorWallStyleComp>();
    band->setId(1);
    band->setName("Core");
    ASSERT_EQ(band->setWidth(QorInstanceBasedValue::fixed(200)), Kymo::eOk);
    // The offset is the band's right edge: -100 with a width of 200 puts the faces at -100 and
    // 100, the numbers the tests below count with.
    ASSERT_EQ(band->setEdgeOffset(QorInstanceBasedValue::fixed(-100)), Kymo::eOk);
    ASSERT_EQ(QorDbWallStyle::cast(record.get())->addComponent(std::move(band)), Kymo::eOk);
    ASSERT_EQ(styles.setAt("Core", std::move(record), &mStyle), Kymo::eOk);
  }
  // Adds the Core style to what the base's addWall makes. The call has to name QorWallTest, or the
  // function would call itself without end.
  KyDbObjectId addWall(const KyGePoint3d& start, const KyGePoint3d& end)
  {
    const KyDbObjectId id = QorWallTest::addWall(start, end);
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(wall->setStyleId(mStyle), Kymo::eOk);
    return id;
  }
  // Filled in SetUp and given to the walls that addWall makes; the arc test sets it by hand on the
  // wall it builds.
  KyDbObjectId mStyle;
  /// A closed rectangle, anticlockwise: every wall's left is inside.
  KyDbObjectIdArray addRectangle()
  {
    const KyGePoint3d corners[] = {{0, 0, 0}, {6000, 0, 0}, {6000, 4000, 0}, {0, 4000, 0}};
    KyDbObjectIdArray ids;
    // The modulo closes the ring: wall 3 runs from corner 3 to corner (3 + 1) % 4 = 0. The ids
    // stay in order round the rectangle, which expectClosed relies on.
    for (int i = 0; i < 4; ++i)
      ids.push_back(addWall(corners[i], corners[(i + 1) % 4]));
    return ids;
  }
  /// Every wall's end meets the next one's start.
  void expectClosed(const KyDbObjectIdArray& ids)
  {
    for (std::size_t i = 0; i < ids.size(); ++i)
      EXPECT_TRUE(ends(ids[i]).second.isEqualTo(ends(ids[(i + 1) % ids.size()]).first))
          << "wall " << i << " meets the next";
  }
  /// The monitor's answer for a cursor at the point.
  void monitorAt(QorWallOffsetMonitor& monitor, const KyGePoint3d& at, std::string& tooltip)
  {
    // Unlike a helper that returns the status, this one expects 0 itself. It doesn't clear the
    // tooltip, so a test that reuses the string also relies on the monitor replacing the old text.
    KyEdInputPoint input;
    input.rawPoint = at;
    bool append = false;
    EXPECT_EQ(monitor.monitorInputPoint(append, tooltip, input), 0);
  }
};

// Each wall's left is inside, so one distance shrinks the whole ring by 500 a side: the east wall
// goes from 6000 to 5500, the north one from 4000 to 3500. A move carries the picked face itself
// over the distance, so no wall width is added as it is for a copy.
TEST_F(QorWallOffsetTest, WallsInEveryDirectionMoveAlongTheirOwnYAndStillMeet)
{
  const KyDbObjectIdArray ids = addRectangle();
  // The south wall's inner face (100 in) picked; 500 further in.
  runCommand("QorWallOffsetMove", {"all", "", at(3000, 160), "dim", "1", "500"});
  EXPECT_NEAR(ends(ids[0]).first.y, 500.0, 1e-9);
  EXPECT_NEAR(ends(ids[1]).first.x, 5500.0, 1e-9);
  EXPECT_NEAR(ends(ids[2]).first.y, 3500.0, 1e-9);
  EXPECT_NEAR(ends(ids[3]).first.x, 500.0, 1e-9);
  // Shifting alone would leave the walls crossing near the corners; their ends must also be
  // trimmed to meet again.
  expectClosed(ids);
}

TEST_F(QorWallOffsetTest, CopyCyclesLeaveCopiesJoinedAsTheOriginalsAtTheTotal)
{
  const KyDbObjectId south = addWall({0, 0, 0}, {6000, 0, 0});
  addWall({6000, 0, 0}, {6000, 4000, 0});
  // Ctrl: the centre line is picked, so each step is the distance typed.
  kyWinSetKeyDown(VK_CONTROL, true);
  runCommand("QorWallOffsetCopy",
             {"all", "", at(3000, 60), "dim", "1", "100", "dim", "1", "200", "dim", "1", "300"});
  kyWinSetKeyDown(VK_CONTROL, false);
  const KyDbObjectIdArray all = walls();
  // Fatal, since the loop reads up to all[7]. Places 0 and 1 are the originals, and cycle n has
  // its south copy at 2 + 2n and its east copy at 3 + 2n.
  ASSERT_EQ(all.size(), 8u) << "three copies of each wall";
  // Each cycle's copies, south then east, the south one the total inside.
  for (std::size_t cycle = 0; cycle < 3; ++cycle) {
    // Distances add up over the cycles: 100, then 100 + 200 = 300, then 300 + 300 = 600.
    const double total = std::array{100.0, 300.0, 600.0}[cycle];
    const auto southCopy = ends(all[2 + 2 * cycle]), eastCopy = ends(all[3 + 2 * cycle]);
    EXPECT_NEAR(southCopy.first.y, total, 1e-9) << "cycle " << cycle;
    // The east wall runs upwards, so its left is -X and the total is taken off 6000.
    EXPECT_NEAR(eastCopy.first.x, 6000.0 - total, 1e-9) << "cycle " << cycle;
    EXPECT_TRUE(southCopy.second.isEqualTo(eastCopy.first)) << "joined, cycle " << cycle;
  }
  EXPECT_TRUE(ends(south).second.isEqualTo({6000, 0, 0})) << "the original stays";
}

// The answers stop after the third one, before any distance is given, and that counts as the
// cancel. The three commands share one drawing and one snapshot, so a change left by one would
// show up in the checks of the later ones too.
TEST_F(QorWallOffsetTest, ACancelledFirstDragLeavesTheDrawingAsItWas)
{
  addRectangle();
  const std::string before = entities();
  for (const char* command : {"QorWallOffsetCopy", "QorWallOffsetMove", "QorWallOffsetSet"}) {
    runCommand(command, {"all", "", at(3000, 160)});
    EXPECT_EQ(entities(), before) << command;
  }
}

TEST_F(QorWallOffsetTest, TheMonitorClampsThePointToTheWallAndDrawsBeyond)
{
  const KyDbObjectId id = addWall({0, 0, 0}, {5000, 0, 0});
  QorWallOffsetMonitor monitor({id});
  std::string tooltip;
  // The cursor is 800 before the wall's start: x is held at 0, while the side and face are still
  // taken from y 150.
  monitorAt(monitor, {-800, 150, 0}, tooltip);
  EXPECT_EQ(monitor.wallId, id);
  EXPECT_TRUE(monitor.point.isEqualTo({0, 100, 0})) << "x clamped to the start, on the left face";
  monitorAt(monitor, {5900, -150, 0}, tooltip);
  EXPECT_TRUE(monitor.point.isEqualTo({5000, -100, 0})) << "x clamped to the end, right face";
  // The last cursor was on the right side, and the direction is still +Y: it follows the wall's
  // left and not the side of the cursor, so an offset to the right is a negative number.
  EXPECT_TRUE(monitor.direction.isEqualTo(KyGeVector3d::kYAxis));
}

// At y 90 the nearest face is 100, so a point at y 0 can come only from the centre line. The
// band's middle is 100 from either face, hence the equal distances.
TEST_F(QorWallOffsetTest, WithCtrlTheMonitorPicksCentreLinesAndSaysSo)
{
  const KyDbObjectId id = addWall({0, 0, 0}, {5000, 0, 0});
  QorWallOffsetMonitor monitor({id});
  std::string tooltip;
  kyWinSetKeyDown(VK_CONTROL, true);
  monitorAt(monitor, {2000, 90, 0}, tooltip);
  kyWinSetKeyDown(VK_CONTROL, false);
  EXPECT_NEAR(monitor.point.y, 0.0, 1e-9) << "the component's centre line";
  // rfind with position 0 is a starts-with test: it can match only at the beginning of the text.
  EXPECT_EQ(tooltip.rfind("Centre line of", 0), 0u) << tooltip;
  EXPECT_NEAR(monitor.firstFaceDistance, monitor.secondFaceDistance, 1e-9);
  // The same monitor, cursor and string with the key up: the key is read at each call, not once
  // when the monitor is made.
  monitorAt(monitor, {2000, 90, 0}, tooltip);
  EXPECT_EQ(tooltip.rfind("Face of", 0), 0u) << tooltip;
}

// At y 500 both walls are equally far and the first in the list, low, is taken. At 700 the
// distances to the baselines are 700 and 300, so high wins.
TEST_F(QorWallOffsetTest, TheNearestCandidateWallIsChosenTheEarlierOnATie)
{
  const KyDbObjectId low = addWall({0, 0, 0}, {5000, 0, 0});
  const KyDbObjectId high = addWall({0, 1000, 0}, {5000, 1000, 0});
  QorWallOffsetMonitor monitor({low, high});
  std::string tooltip;
  monitorAt(monitor, {2000, 500, 0}, tooltip);
  EXPECT_EQ(monitor.wallId, low);
  monitorAt(monitor, {2000, 700, 0}, tooltip);
  EXPECT_EQ(monitor.wallId, high);
}

using QorWallInterferenceTest = QorWallOffsetTest;

// The answer "all" takes in both the receiving wall and a second one, so neither a wall itself nor
// another wall may be added as its interference.
TEST_F(QorWallInterferenceTest, AWallAmongTheObjectsIsNeverAdded)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {5000, 0, 0});
  addWall({0, 1000, 0}, {5000, 1000, 0});
  const std::string said =
      runCommand("QorWallInterferenceAdd", {at(2500, 0), "", "all", "", "Subtractive"});
  KyDbOpenGuard<QorDbWall> open(wall, KyDbOpenMode::eForRead);
  EXPECT_EQ(open->interferences().count(), 0) << said;
  EXPECT_NE(said.find("0 interference(s) added"), std::string::npos) << said;
}

TEST_F(QorWallInterferenceTest, ANoAnswerSkipsTheObjectsThatDontTouchAndCountsThem)
{
  // Selected first as the wall to receive objects, then swept up again by "all". The count of 2
  // further down holds that it isn't reckoned among the objects that don't touch.
  const KyDbObjectId wall = addWall({0, 0, 0}, {5000, 0, 0});
  // Two boxes well away from the wall; the wall itself among the objects is passed over.
  for (double y : {3000.0, 6000.0}) {
    // Boxes 1000 wide and deep, moved to y 3000 and 6000, are far clear of a wall that reaches 100
    // to each side of y 0. Two are needed to show that the question isn't repeated for each
    // object.
    auto mass = std::make_unique<QorDbMassElem>();
    ASSERT_EQ(mass->setWidth(1000.0), Kymo::eOk);
    ASSERT_EQ(mass->setDepth(1000.0), Kymo::eOk);
    ASSERT_EQ(mass->setHeight(1000.0), Kymo::eOk);
    ASSERT_EQ(mass->transformBy(KyGeMatrix3d::translation({0, y, 0})), Kymo::eOk);
    add(std::move(mass));
  }
  const std::string said =
      runCommand("QorWallInterferenceAdd", {at(2500, 0), "", "all", "", "Additive", "No"});
  KyDbOpenGuard<QorDbWall> open(wall, KyDbOpenMode::eForRead);
  EXPECT_EQ(open->interferences().count(), 0) << said;
  EXPECT_NE(said.find("2 object(s) that do not touch"), std::string::npos) << said;
  const std::string question = "Add objects that do not touch the wall";
  const std::size_t first = said.find(question);
  // Must be fatal: npos + 1 wraps round to 0, and the search below would start over from the
  // beginning of the text.
  ASSERT_NE(first, std::string::npos) << said;
  EXPECT_EQ(said.find(question, first + 1), std::string::npos) << "asked once: " << said;
}

} // namespace

namespace {

// The target is 2900 - 500 = 2400 for the upper face, and the baseline lies half a width lower, at
// 2300.
TEST_F(QorWallOffsetTest, SetMovesTheWallsToTheDistanceFromTheFacePickedFirst)
{
  const KyDbObjectId moved = addWall({0, 0, 0}, {5000, 0, 0});
  addWall({0, 3000, 0}, {5000, 3000, 0});
  // The moved wall's upper face (y 100), then the other's lower face (y 2900)
  // to measure from, then 500 from it.
  runCommand("QorWallOffsetSet",
             {at(2500, 0), "", at(2500, 160), at(2500, 2950), "dim", "1", "500"});
  EXPECT_NEAR(ends(moved).first.y, 2300.0, 1e-9) << "its upper face 500 below the other's";
}

/// The rotated dimensions' first and second extension points along X.
std::vector<std::pair<double, double>> dimensionSpans(KyDbDatabase* drawing)
{
  // Gathers the X range of each rotated dimension in the current space. Putting the smaller end
  // first and sorting the list makes the result independent of the direction and order in which
  // dimensions were drawn; equal spans are kept, so the rows can be counted.
  std::vector<std::pair<double, double>> spans;
  KyDbOpenGuard<KyDbBlockTableRecord> space(drawing->currentSpaceId(), KyDbOpenMode::eForRead);
  // The guard is tested as it is opened, so walls, openings and other entities that aren't rotated
  // dimensions are passed over.
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
    if (KyDbOpenGuard<KyDbRotatedDimension> dim(it.objectId(), KyDbOpenMode::eForRead); dim) {
      const double a = dim->xLine1Point().x, b = dim->xLine2Point().x;
      spans.emplace_back(std::min(a, b), std::max(a, b));
    }
  std::sort(spans.begin(), spans.end());
  return spans;
}

using QorWallDimTest = QorWallOffsetTest;

// The opening runs from 2000 to 2800. The row through every point gives four spans, the row
// through the face points three, and the overall one, eight in all; 0-2000 and 2800-5000 appear in
// two rows and so are listed twice, in sorted order.
TEST_F(QorWallDimTest, AWallCutByAnOpeningGivesItsFacePiecesAndTheOpeningsCentre)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {5000, 0, 0});
  addOpening(wall, 2000.0);
  runCommand("QorWallDim", {at(1000, 0), "", at(1000, -1500), "Parallel"});
  // Face points 0, 2000, 2800 and 5000, the centre 2400: a row through every
  // point, a row through the face points, and the overall.
  const std::vector<std::pair<double, double>> expected = {{0, 2000},    {0, 2000},    {0, 5000},
                                                           {2000, 2400}, {2000, 2800}, {2400, 2800},
                                                           {2800, 5000}, {2800, 5000}};
  const auto spans = dimensionSpans(drawing());
  // The spans found are written out for the failure message, since a wrong count alone wouldn't
  // tell which dimension is extra.
  std::string shown;
  for (const auto& [from, to] : spans)
    shown += " " + std::to_string(from) + "-" + std::to_string(to);
  // Fatal, so that the loop below doesn't index past the shorter of the two lists.
  ASSERT_EQ(spans.size(), expected.size()) << shown;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    EXPECT_NEAR(spans[i].first, expected[i].first, 1e-6) << i;
    EXPECT_NEAR(spans[i].second, expected[i].second, 1e-6) << i;
  }
}

TEST_F(QorWallDimTest, ADoorMeasuredInsideItsFrameIsDimensionedAtTheCentreInside)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {5000, 0, 0});
  auto door = std::make_unique<QorDbDoor>();
  ASSERT_EQ(door->setWidth(800.0), Kymo::eOk);
  ASSERT_EQ(door->setFrameWidth(50.0), Kymo::eOk);
  // With the width of 800 measured inside a frame of 50, the centre is 50 + 400 = 450 from the
  // door's corner rather than 400, a gap far wider than the tolerance used below.
  ASSERT_EQ(door->setMeasureToOutside(false), Kymo::eOk);
  const KyDbObjectId id = add(std::move(door));
  // The anchor ties the door to the wall's curve, 2000 along it, and is handed to the door once
  // both are set.
  auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
  ASSERT_EQ(anchor->setCurve(wall), Kymo::eOk);
  anchor->xAnchor().setOffset(2000.0);
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(geo->setAnchor(std::move(anchor)), Kymo::eOk);
    // Brings the door's position up to date with its new anchor; the location and X axis read
    // below depend on it. The block closes the write guard before the door is opened again for
    // reading.
    geo->updateEcs(true);
  }
  // The centre 50 + 400 along the door's X from its location, whichever way X runs.
  double along = 0.0;
  {
    const KyDbOpenGuard<QorDbGeo> placed(id, KyDbOpenMode::eForRead);
    // The wall runs along X, so the axis's x part is 1 or -1 and gives the sign of the 450.
    along = placed->location().x + 450.0 * placed->xAxis().x;
  }
  runCommand("QorWallDim", {at(1000, 0), "", at(1000, -1500), "Parallel"});
  bool found = false;
  // The centre may be the left or the right end of a span, so either end counts as a find.
  for (const auto& [from, to] : dimensionSpans(drawing()))
    found = found || std::fabs(from - along) < 1e-6 || std::fabs(to - along) < 1e-6;
  EXPECT_TRUE(found) << "no dimension ends at the centre inside the frame, " << along;
}

// The first run's dimensions stay in the drawing, so the second count covers both runs. The two
// points (1000, -1500) and (1000, -3000) must give as many dimensions as Parallel did, hence
// exactly twice the number.
TEST_F(QorWallDimTest, TwoPointsAndParallelGiveTheSameLineAlongAStraightWall)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {5000, 0, 0});
  addOpening(wall, 2000.0);
  runCommand("QorWallDim", {at(1000, 0), "", at(1000, -1500), "Parallel"});
  const auto parallel = dimensionSpans(drawing());
  runCommand("QorWallDim", {at(1000, 0), "", at(1000, -1500), at(1000, -3000)});
  const auto both = dimensionSpans(drawing());
  EXPECT_EQ(both.size(), 2 * parallel.size()) << "the same chain again";
}

} // namespace

namespace {

// Puts a set of display properties on the wall's plan representation and reads it back through
// qorGetWallCutPlaneSettings. The properties must be in the drawing first, because the
// representation refers to them by id.
TEST_F(QorWallDimTest, TheCutSettingsComeFromTheWallsPlanDisplay)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {5000, 0, 0});
  QorDispRepMgr* manager = QorCoreServices::existingInstance()->dispRepMgr(drawing());
  ASSERT_NE(manager, nullptr);
  KyDbObjectId repId;
  ASSERT_EQ(manager->getDispRepId(QorDbDispRepWallPlan::desc(), repId), Kymo::eOk);
  auto made = std::make_unique<QorDbDispPropsWallPlan>();
  ASSERT_EQ(made->setCutPlaneHeight(1800.0), Kymo::eOk);
  // Only the second flag is switched on, the first keeps its default. Both results are the
  // opposite of their flag: first off gives hideOffFaces true, second on gives onFaces false.
  ASSERT_EQ(made->setCutPlaneFlagB(true), Kymo::eOk);
  KyDbObjectId propsId;
  ASSERT_EQ(drawing()->addObject(std::move(made), propsId), Kymo::eOk);
  {
    // The block ends the write access before the settings are looked up.
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(rep->setDispPropsId(propsId), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbWall> open(wall, KyDbOpenMode::eForRead);
  double height = 0.0;
  // Each variable starts with a value other than the one expected, so an output the function left
  // untouched would fail its check.
  bool hideOffFaces = false, onFaces = true;
  qorGetWallCutPlaneSettings(*open.get(), height, hideOffFaces, onFaces);
  EXPECT_DOUBLE_EQ(height, 1800.0);
  EXPECT_TRUE(hideOffFaces) << "its first flag is off";
  EXPECT_FALSE(onFaces) << "its second flag is on";
}

// A cut at 5000 passes above the wall, so there is no section at that height and the face is taken
// at height 0 instead.
TEST_F(QorWallDimTest, AWallThePlanDisplayCutsAboveIsDimensionedAtItsFoot)
{
  addWall({0, 0, 0}, {5000, 0, 0});
  QorDispRepMgr* manager = QorCoreServices::existingInstance()->dispRepMgr(drawing());
  ASSERT_NE(manager, nullptr);
  KyDbObjectId repId;
  ASSERT_EQ(manager->getDispRepId(QorDbDispRepWallPlan::desc(), repId), Kymo::eOk);
  auto made = std::make_unique<QorDbDispPropsWallPlan>();
  ASSERT_EQ(made->setCutPlaneHeight(5000.0), Kymo::eOk);
  KyDbObjectId propsId;
  ASSERT_EQ(drawing()->addObject(std::move(made), propsId), Kymo::eOk);
  {
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(rep->setDispPropsId(propsId), Kymo::eOk);
  }
  // Cut above it, the wall shows nothing in plan to pick: all of the drawing.
  runCommand("QorWallDim", {"all", "", at(1000, -1500), "Parallel"});
  const auto spans = dimensionSpans(drawing());
  // Without an opening the face has just its two ends, so the rows that an opening would split
  // fall together into one dimension from 0 to 5000. The check is fatal because spans[0] is read
  // next.
  ASSERT_EQ(spans.size(), 1u) << "the ends of the face cut at 0";
  EXPECT_NEAR(spans[0].first, 0.0, 1e-6);
  EXPECT_NEAR(spans[0].second, 5000.0, 1e-6);
}

} // namespace

namespace {

struct ArcFaceCase {
  const char* name;
  KyGePoint3d start, through, end;
};
// The same half circle of radius 2000 drawn both ways, so the outer face is the wall's right in
// the first case and its left in the second.
const ArcFaceCase kArcFaceCases[] = {
    {"TurningLeft", {-2000, 0, 0}, {0, -2000, 0}, {2000, 0, 0}},
    {"TurningRight", {2000, 0, 0}, {0, -2000, 0}, {-2000, 0, 0}},
};

class QorWallOffsetArcFace : public QorWallOffsetTest,
                             public ::testing::WithParamInterface<ArcFaceCase> {};

TEST_P(QorWallOffsetArcFace, TheOuterFaceIsFoundAndOffsetsCountAwayFromTheCentre)
{
  const ArcFaceCase& c = GetParam();
  auto made = std::make_unique<QorDbWall>();
  made->setDatabaseDefaults(drawing());
  ASSERT_EQ(made->setArc(c.start, c.through, c.end, KyGeVector3d::kZAxis), Kymo::eOk);
  // This wall is built without addWall, so width, justification and style are set here; they put
  // its faces at radius 1900 and 2100.
  ASSERT_EQ(made->setWidth(200.0), Kymo::eOk);
  ASSERT_EQ(made->setJustification(QorDbWall::kCentre), Kymo::eOk);
  ASSERT_EQ(made->setStyleId(mStyle), Kymo::eOk);
  const KyDbObjectId id = add(std::move(made));
  QorWallOffsetMonitor monitor({id});
  std::string tooltip;
  // The cursor lies at radius 2150, outside the wall and 50 from its outer face.
  monitorAt(monitor, {0, -2150, 0}, tooltip);
  EXPECT_NEAR(monitor.point.distanceTo({0, -2100, 0}), 0.0, 1e-6) << "on the face of radius 2100";
  // Both turns expect the same direction, away from the centre. For the arc turning left that is
  // opposite to the wall's own left, so the direction can't be taken from the left side as it is
  // for a straight wall.
  EXPECT_TRUE(monitor.direction.isEqualTo({0, -1, 0}));
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallOffsetArcFace, ::testing::ValuesIn(kArcFaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The wall has no interferences and is itself the one entity that "all" can find, so the removal
// runs to its end and reports a count of 0.
TEST_F(QorWallInterferenceTest, RemovingAnObjectThatIsNoInterferenceCountsNothing)
{
  addWall({0, 0, 0}, {5000, 0, 0});
  const std::string said =
      runCommand("QorWallInterference", {"Remove", at(2500, 0), "", "all", "", ""});
  EXPECT_NE(said.find("0 interference(s) removed from wall"), std::string::npos) << said;
}

} // namespace
