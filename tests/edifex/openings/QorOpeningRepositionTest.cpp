// QorOpeningRepositionTest.cpp - doors, windows and openings moved along or
// within their wall as a user moves them: by a measured distance from a
// reference line, and to a remembered offset from the wall's end or face.
#include <gtest/gtest.h>
#include <strings.h>

#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorEdifexModuleTest.h"
#include "QorOpeningReposition.h"
#include "QorPromptTestInput.h"
#include "QorRegDefs.h"
#include "QorUiCmdOpeningBase.h"

namespace {

// One row for the choice between a start at 50, a centre at 500 and an end at 950. The limits lie
// halfway, at 275 and 725, and a position exactly on one goes to the later reference: 275 gives
// 500 and 725 gives 950. Positions outside the opening take its nearer end.
struct NearestCase {
  const char* name;
  double at;
  double expected;
};
// The door measured inside a frame of 50, 900 wide: 50, 500 and 950.
const NearestCase kNearestCases[] = {
    {"beforeTheStart", -100, 50},
    {"nearTheStart", 200, 50},
    {"midwayStartAndCentreGoesToTheCentre", 275, 500},
    {"atTheCentre", 500, 500},
    {"midwayCentreAndEndGoesToTheEnd", 725, 950},
    {"pastTheEnd", 2000, 950},
};
class QorOpeningNearestReference : public ::testing::TestWithParam<NearestCase> {};

TEST_P(QorOpeningNearestReference, OfStartCentreAndEnd)
{
  EXPECT_DOUBLE_EQ(qorNearestReference(50, 950, GetParam().at), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorOpeningNearestReference, ::testing::ValuesIn(kNearestCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Moves are driven by answers to prompts: run() calls an operation directly, runCommand() goes by
// a command's name, and the tests then read the location, the curve anchor or the remembered
// settings back. Walls run along X from the origin, so an offset along a wall is also a world x,
// and y runs across it.
class QorOpeningRepositionTest : public QorEdifexDocumentTest {
protected:
  KyDbObjectId addWall(double length = 5000)
  {
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(wall->setWidth(200), Kymo::eOk);
    EXPECT_EQ(wall->setLine({0, 0, 0}, {length, 0, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
    return add(std::move(wall));
  }
  /// An opening in the wall (none: free), its start side `along` from the wall's start.
  template <class Opening>
  KyDbObjectId addOpening(KyDbObjectId wall, double along, double width = 900, double frame = 0.0,
                          bool flipX = false)
  {
    auto opening = std::make_unique<Opening>();
    EXPECT_EQ(opening->setWidth(width), Kymo::eOk);
    // A plain opening is no QorDbOpenFiller, so this call is left out for it when the template is
    // compiled, and a `frame` passed for it has no effect.
    if constexpr (std::is_base_of_v<QorDbOpenFiller, Opening>)
      EXPECT_EQ(opening->setFrameWidth(frame), Kymo::eOk);
    // A free opening gets its place directly and returns before an anchor is made; one in a wall
    // takes its location from the anchor.
    if (wall.isNull())
      opening->setLocation({along, 0, 0});
    const KyDbObjectId id = add(std::move(opening));
    if (wall.isNull())
      return id;
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    anchor->setCurve(wall);
    anchor->xAnchor().setOffset(along);
    anchor->setFlipX(flipX);
    KyDbOpenGuard<Opening> opened(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(opened->setAnchor(std::move(anchor)), Kymo::eOk);
    return id;
  }
  static KyGePoint3d locationOf(KyDbObjectId id)
  {
    return KyDbOpenGuard<QorDbGeo>(id, KyDbOpenMode::eForRead)->location();
  }
  /// The Y part of the object's curve anchor: offset, reference and justification.
  static std::tuple<double, int, int> acrossOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    // The result of the cast is used unchecked, so the object passed must be anchored to a curve;
    // a free one must not come here.
    auto* curve = QorDbAnchorEntToCurve::cast(geo->openAnchor());
    const QorAnchorToCurveY& y = curve->yAnchor();
    // `y` refers into the open anchor, so its values are copied out before closeAnchor().
    const std::tuple<double, int, int> got{y.offset(), y.baseReference(), y.objectJustification()};
    geo->closeAnchor();
    return got;
  }
  /// Runs an operation that is no registered command with the answers.
  std::string run(void (*operation)(), std::deque<std::string> answers)
  {
    // The answers are in place before the operation starts. The recorded prompts are appended
    // after the output, each behind "asked: ", so one returned string serves to look for messages
    // and for prompts.
    QorPromptTestInput input(std::move(answers));
    operation();
    std::string said = mOutput.take();
    for (const std::string& prompt : input.asked)
      said += "\nasked: " + prompt;
    return said;
  }
  QorRegDefsUi settings(const char* section) const
  {
    return QorRegDefsUi(drawing(), qorEdifexApp(), section);
  }
  static std::string handleOf(KyDbObjectId id) { return id.handle().text(); }
};

// With the offset 300, a 5000 wall and a 900 wide opening: the side point in
// the first third puts its start 300 from the wall's start, in the last
// third its far edge 300 from the wall's end, else it is centred; exactly a
// third in is centred too.
struct AlongCase {
  const char* name;
  double side;
  double start;
};
// The starts are 300 in the first third, 5000 - 300 - 900 = 3800 in the last and (5000 - 900) / 2
// = 2050 in the middle.
const AlongCase kAlongCases[] = {
    {"firstThird", 1000, 300},
    {"lastThird", 4000, 3800},
    {"middle", 2500, 2050},
    {"exactlyOneThird", 5000.0 / 3.0, 2050},
    {"exactlyTwoThirds", 10000.0 / 3.0, 2050},
};
// WithParamInterface adds just the parameter: the fixture already derives from ::testing::Test,
// and TestWithParam would bring in that base a second time.
class QorOpeningAlongWall : public QorOpeningRepositionTest,
                            public ::testing::WithParamInterface<AlongCase> {};

TEST_P(QorOpeningAlongWall, StandsAtTheOffsetFromTheNearerEndOrCentred)
{
  const KyDbObjectId opening = addOpening<QorDbOpening>(addWall(), 1200);
  const std::string side = std::to_string(GetParam().side) + ",300";
  // The answers in order: the pick, the Offset option with its value, the point that tells the
  // side, and an empty answer to end the operation, which goes on to another object after each
  // move.
  const std::string said = run(&QorUiCmdOpeningBase::repositionAlongWall,
                               {handleOf(opening), "Offset", "300", side, ""});
  EXPECT_NEAR(locationOf(opening).x, GetParam().start, 1e-6) << said;
  EXPECT_NEAR(locationOf(opening).y, 0, 1e-6) << said;
  EXPECT_NEAR(settings("RepositionAlongWall").getUnitDouble("Offset", 0), 300, 1e-9);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorOpeningAlongWall, ::testing::ValuesIn(kAlongCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorOpeningRepositionTest, ADoorMeasuredInsideItsFrameStandsAFrameNearerTheEnd)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectId door = addOpening<QorDbDoor>(wall, 2000, 900, 50);
  const KyDbObjectId window = addOpening<QorDbWindow>(wall, 2000, 900, 50);
  KyDbOpenGuard<QorDbWindow>(window, KyDbOpenMode::eForWrite)->setMeasureToOutside(true);
  // Both openings stand at 2000, so without Ignore each would count as the other's neighbour.
  // Offset and Ignore are answered once, at the door, and still hold for the window picked later
  // in the same run.
  run(&QorUiCmdOpeningBase::repositionAlongWall, {handleOf(door), "Offset", "300", "Ignore", "Yes",
                                                  "4000,300", handleOf(window), "4000,300", ""});
  // The expected location is 3850, which is the window's 3800 plus the frame of 50, though both
  // are given the same width, offset and side point.
  EXPECT_NEAR(locationOf(door).x, 5000 - 300 - 900 + 50, 1e-6) << "its far jamb's inside 300 in";
  EXPECT_NEAR(locationOf(window).x, 3800, 1e-6) << "measured outside its frame";
}

TEST_F(QorOpeningRepositionTest, TheNeighboursLimitTheWallUnlessIgnored)
{
  const KyDbObjectId wall = addWall();
  addOpening<QorDbOpening>(wall, 2000); // 2000 to 2900
  const KyDbObjectId moved = addOpening<QorDbOpening>(wall, 500);
  // The free stretch from 2900 to 5000 is 2100 long, with thirds of 700. The point at 3500 is 600
  // into it, so the opening goes 300 from the neighbour's end: 2900 + 300 = 3200.
  run(&QorUiCmdOpeningBase::repositionAlongWall,
      {handleOf(moved), "Offset", "300", "3500,300", ""});
  EXPECT_NEAR(locationOf(moved).x, 3200, 1e-6) << "the gap from 2900 to 5000, its first third";
  // Offset is not answered again, so the 300 remembered from the first run applies. On the whole
  // wall 3500 lies past two thirds, about 3333, which gives 5000 - 300 - 900 = 3800.
  run(&QorUiCmdOpeningBase::repositionAlongWall,
      {handleOf(moved), "Ignore", "Yes", "3500,300", ""});
  EXPECT_NEAR(locationOf(moved).x, 3800, 1e-6) << "the whole wall, its last third";
  EXPECT_EQ(settings("RepositionAlongWall").getInt("IgnoreOpenings", 0), 1);
}

TEST_F(QorOpeningRepositionTest, AnOffsetPastTheFreeWallLeavesTheObjectWhereItWas)
{
  const KyDbObjectId opening = addOpening<QorDbOpening>(addWall(), 1200);
  // An offset of 4500 and a width of 900 need 5400, more than the wall's 5000, so the move must be
  // turned down.
  const std::string said = run(&QorUiCmdOpeningBase::repositionAlongWall,
                               {handleOf(opening), "Offset", "4500", "4000,300", ""});
  // The message is looked up by its number, so the test follows the text table. substr(1) leaves
  // the first character out of the comparison and would throw on an empty text.
  EXPECT_NE(said.find(qorEdifexText(9678).substr(1)), std::string::npos) << said;
  EXPECT_NEAR(locationOf(opening).x, 1200, 1e-6) << said;
  KyDbOpenGuard<QorDbGeo> geo(opening, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbAnchorEntToCurve> anchor(geo->anchorId(), KyDbOpenMode::eForRead);
  ASSERT_EQ(anchor.status(), Kymo::eOk);
  EXPECT_EQ(anchor->xAnchor().objectJustification(), 1) << "its justification kept too";
}

TEST_F(QorOpeningRepositionTest, AlongWallSaysAFreeObjectIsNotInAWallAndGoesOn)
{
  const KyDbObjectId free = addOpening<QorDbDoor>({}, 700);
  const KyDbObjectId inWall = addOpening<QorDbOpening>(addWall(), 1200);
  // The free door is reported and passed over, and the next pick still has the offset answered
  // before: 1000 is in the first third of 5000, so the opening in the wall starts at 300.
  const std::string said =
      run(&QorUiCmdOpeningBase::repositionAlongWall,
          {handleOf(free), "Offset", "300", "1000,300", handleOf(inWall), "1000,300", ""});
  EXPECT_NE(said.find(qorEdifexText(3724).substr(1)), std::string::npos) << said;
  EXPECT_NEAR(locationOf(free).x, 700, 1e-9);
  EXPECT_NEAR(locationOf(inWall).x, 300, 1e-6) << said;
}

TEST_F(QorOpeningRepositionTest, SettingsThatMovedNothingAreNotRemembered)
{
  settings("RepositionAlongWall").setUnitDouble("Offset", 100);
  const KyDbObjectId free = addOpening<QorDbDoor>({}, 700);
  run(&QorUiCmdOpeningBase::repositionAlongWall, {handleOf(free), "Offset", "300", "1000,300", ""});
  EXPECT_NEAR(settings("RepositionAlongWall").getUnitDouble("Offset", 0), 100, 1e-9);
}

TEST_F(QorOpeningRepositionTest, WithWallCentredSetsTheOffsetAcrossOnEverySelected)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectId door = addOpening<QorDbDoor>(wall, 500);
  const KyDbObjectId window = addOpening<QorDbWindow>(wall, 2000);
  const std::string said = run(&QorUiCmdOpeningBase::repositionWithWall,
                               {handleOf(door), handleOf(window), "", "Offset", "100", "Center"});
  // In the anchor, Center shows as reference 0 with justification 0, and the typed 100 is stored
  // as -100.
  for (KyDbObjectId id : {door, window})
    EXPECT_EQ(acrossOf(id), std::make_tuple(-100.0, 0, 0)) << said;
  EXPECT_NE(said.find("2 objects repositioned"), std::string::npos) << said;
  EXPECT_NEAR(settings("RepositionWithWall").getUnitDouble("Offset", 0), 100, 1e-9);
}

TEST_F(QorOpeningRepositionTest, WithWallFromAFaceMeasuresFromTheSidePointedAt)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectId left = addOpening<QorDbDoor>(wall, 500);
  const KyDbObjectId right = addOpening<QorDbDoor>(wall, 2000);
  run(&QorUiCmdOpeningBase::repositionWithWall, {handleOf(left), "", "Offset", "40", "600,800"});
  // This run takes the 40 the first one stored. A point at y 800 gives 40 with reference 1 and
  // justification 2, one at y -800 gives -40 with 2 and 1: sign, reference and justification
  // change together with the side.
  run(&QorUiCmdOpeningBase::repositionWithWall, {handleOf(right), "", "2100,-800"});
  EXPECT_EQ(acrossOf(left), std::make_tuple(40.0, 1, 2));
  EXPECT_EQ(acrossOf(right), std::make_tuple(-40.0, 2, 1));
}

TEST_F(QorOpeningRepositionTest, WithWallChangingNothingKeepsTheRememberedOffset)
{
  settings("RepositionWithWall").setUnitDouble("Offset", 77);
  const KyDbObjectId free = addOpening<QorDbDoor>({}, 700);
  // A free door has no wall to be set across, so it is selected but not counted as repositioned,
  // and a run that moved nothing must leave the stored 77 alone.
  const std::string said = run(&QorUiCmdOpeningBase::repositionWithWall,
                               {handleOf(free), "", "Offset", "100", "Center"});
  EXPECT_NE(said.find("0 objects repositioned"), std::string::npos) << said;
  EXPECT_NEAR(settings("RepositionWithWall").getUnitDouble("Offset", 0), 77, 1e-9);
}

// The measured moves: the reference line picked, the first drag to the point
// measured from, the distance from it typed into the dimension.
TEST_F(QorOpeningRepositionTest, AlongMovesEachObjectAlongItsOwnDirection)
{
  const KyDbObjectId wall = addWall(8000);
  const KyDbObjectId forward = addOpening<QorDbWindow>(wall, 1000);
  const KyDbObjectId backward = addOpening<QorDbWindow>(wall, 4000, 900, 0, true);
  const KyDbObjectId free = addOpening<QorDbOpening>({}, 6000);
  const KyGePoint3d backWas = locationOf(backward);
  // From the forward window's end (1900) to 2500, then 100 back from there.
  const std::string said =
      runCommand("QorRepositionAlong", {handleOf(forward), handleOf(backward), handleOf(free), "",
                                        "1850,0", "2500,0", "dim", "1", "100"});
  // The pick at 1850 takes the nearest reference, the window's end at 1900. Dragging that to 2500
  // makes 600, the typed 100 is taken off, and each object moves the remaining 500 along its own
  // X.
  EXPECT_NEAR(locationOf(forward).x, 1500, 1e-6) << said;
  EXPECT_NEAR(locationOf(backward).x, backWas.x - 500, 1e-6) << "its X runs the other way";
  EXPECT_NEAR(locationOf(free).x, 6500, 1e-6) << "a free one moves too";
}

TEST_F(QorOpeningRepositionTest, TheFirstDragSnapsToTheReferenceOfTheOpeningUnderTheCursor)
{
  const KyDbObjectId wall = addWall(8000);
  const KyDbObjectId moved = addOpening<QorDbWindow>(wall, 1000);
  addOpening<QorDbDoor>(wall, 3000);
  // From the window's end (1900) to the door's start (3000), 100 back.
  const std::string said = runCommand("QorRepositionAlong",
                                      {handleOf(moved), "", "1850,0", "3001,0", "dim", "1", "100"});
  // The drag ends at 3001 but snaps to the door's start at 3000: 3000 - 1900 - 100 = 1000, so the
  // window goes from 1000 to 2000. Without the snap it would stand at 2001.
  EXPECT_NEAR(locationOf(moved).x, 2000, 1e-6) << said;
}

TEST_F(QorOpeningRepositionTest, EnterInTheSecondDragTakesTheRememberedDistance)
{
  // DefaultOffset is a separate entry beside Offset in the same section: the measured move reads
  // this one, the move to a set offset from the wall's end the other.
  settings("RepositionAlongWall").setUnitDouble("DefaultOffset", 200);
  const KyDbObjectId door = addOpening<QorDbDoor>(addWall(), 1000);
  const std::string said =
      runCommand("QorRepositionAlong", {handleOf(door), "", "1000,0", "2000,0", ""});
  EXPECT_NEAR(locationOf(door).x, 1800, 1e-6) << said;
  EXPECT_NE(said.find("<200"), std::string::npos) << said;
}

TEST_F(QorOpeningRepositionTest, ATypedDistanceIsRememberedForTheNextMove)
{
  const KyDbObjectId door = addOpening<QorDbDoor>(addWall(), 1000);
  runCommand("QorRepositionAlong", {handleOf(door), "", "1000,0", "2000,0", "dim", "1", "250"});
  EXPECT_NEAR(settings("RepositionAlongWall").getUnitDouble("DefaultOffset", 0), 250, 1e-9);
  // The typed distance stays between the door's start and the point dragged to: 2000 - 250 = 1750.
  EXPECT_NEAR(locationOf(door).x, 1750, 1e-6);
}

TEST_F(QorOpeningRepositionTest, WithinChangesTheOffsetAcrossOfOneInAWallAndTranslatesAFreeOne)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectId door = addOpening<QorDbDoor>(wall, 1000);
  const KyDbObjectId free = addOpening<QorDbWindow>({}, 3000);
  const KyGePoint3d freeWas = locationOf(free);
  const KyDbObjectId opening = addOpening<QorDbOpening>(wall, 2500);
  const std::string said =
      runCommand("QorRepositionWithin", {handleOf(door), handleOf(free), handleOf(opening), "",
                                         "1000,0", "1000,100", "dim", "1", "0"});
  const auto [offset, reference, justification] = acrossOf(door);
  // The drag runs 100 across at the same x and the typed distance is 0, so the full 100 goes into
  // the door's offset, while the reference it is measured from stays 0.
  EXPECT_NEAR(offset, 100, 1e-6) << said;
  EXPECT_EQ(reference, 0);
  EXPECT_NEAR(locationOf(free).distanceTo(freeWas), 100, 1e-6) << "a free one is translated";
  EXPECT_EQ(std::get<0>(acrossOf(opening)), 0.0) << "plain openings are not taken";
}

TEST_F(QorOpeningRepositionTest, CancellingThePickOrTheDragMovesNothing)
{
  const KyDbObjectId door = addOpening<QorDbDoor>(addWall(), 1000);
  // This run is cancelled in the first drag, after the reference was picked, and the next one at
  // the pick itself; neither may leave part of a move behind.
  runCommand("QorRepositionAlong", {handleOf(door), "", "1000,0", "^C"});
  runCommand("QorRepositionAlong", {handleOf(door), "", "^C"});
  EXPECT_NEAR(locationOf(door).x, 1000, 1e-9);
}

TEST_F(QorOpeningRepositionTest, ANewerDrawingIsRefused)
{
  const KyDbObjectId door = addOpening<QorDbDoor>(addWall(), 1000);
  markNewer();
  for (const char* name : {"QorRepositionAlong", "QorRepositionWithin"}) {
    const std::string said = runCommand(name, {handleOf(door), "", "1000,0", "2000,0", ""});
    // No "asked:" in the output means the command stopped before its first prompt, so not even the
    // selection was requested.
    EXPECT_EQ(said.find("asked:"), std::string::npos) << said;
  }
  EXPECT_NEAR(locationOf(door).x, 1000, 1e-9);
}

TEST_F(QorOpeningRepositionTest, AFirstDragAgainstTheAxisMeasuresBackFromWhereItEnded)
{
  const KyDbObjectId door = addOpening<QorDbDoor>(addWall(), 1000);
  // From the door's start (1000) back to 500, then 100 from there.
  const std::string said =
      runCommand("QorRepositionAlong", {handleOf(door), "", "1000,0", "500,0", "dim", "1", "100"});
  // The typed distance runs back towards where the drag began, whichever way it went: 500 + 100 =
  // 600, a move of -400.
  EXPECT_NEAR(locationOf(door).x, 600, 1e-6) << said;
}

// Each measured move keeps its own last distance: Enter takes that one.
struct RememberedCase {
  const char* name;
  const char* command;
  const char* drag;
  // The x expected after the move, not the distance moved: the door begins at 1000, and a drag to
  // 2000 less the remembered 200 leaves it at 1800.
  double along;
  double across;
};
const RememberedCase kRememberedCases[] = {
    {"along", "QorRepositionAlong", "2000,0", 1000 + 800, 0},
    {"within", "QorRepositionWithin", "1000,300", 1000, 300 - 50},
};
class QorOpeningRememberedDistance : public QorOpeningRepositionTest,
                                     public ::testing::WithParamInterface<RememberedCase> {};

TEST_P(QorOpeningRememberedDistance, EnterTakesTheOneOfTheSameCommand)
{
  // The two stored distances differ, so reading the wrong section would show: 50 would put the
  // door at 1950 along the wall, and 200 would give 100 across in place of 250.
  settings("RepositionAlongWall").setUnitDouble("DefaultOffset", 200);
  settings("RepositionWithinWall").setUnitDouble("DefaultOffset", 50);
  const KyDbObjectId door = addOpening<QorDbDoor>(addWall(), 1000);
  const KyGePoint3d was = locationOf(door);
  const std::string said =
      runCommand(GetParam().command, {handleOf(door), "", "1000,0", GetParam().drag, ""});
  EXPECT_NEAR(std::get<0>(acrossOf(door)), GetParam().across, 1e-6) << said;
  EXPECT_NEAR(locationOf(door).x - was.x, GetParam().along - 1000, 1e-6) << said;
}
INSTANTIATE_TEST_SUITE_P(Cases, QorOpeningRememberedDistance, ::testing::ValuesIn(kRememberedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorOpeningRepositionTest, ATypedDistanceWithinIsRememberedForTheNextMoveWithin)
{
  settings("RepositionAlongWall").setUnitDouble("DefaultOffset", 200);
  const KyDbObjectId door = addOpening<QorDbDoor>(addWall(), 1000);
  runCommand("QorRepositionWithin", {handleOf(door), "", "1000,0", "1000,300", "dim", "1", "120"});
  EXPECT_NEAR(settings("RepositionWithinWall").getUnitDouble("DefaultOffset", 0), 120, 1e-9);
  EXPECT_NEAR(settings("RepositionAlongWall").getUnitDouble("DefaultOffset", 0), 200, 1e-9)
      << "the move along keeps its own";
}

TEST_F(QorOpeningRepositionTest, WithinMeasuresFromTheReferenceAcrossNearestThePick)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectId door = addOpening<QorDbDoor>(wall, 1000);
  ASSERT_EQ(KyDbOpenGuard<QorDbDoor>(door, KyDbOpenMode::eForWrite)->setFrameDepth(200), Kymo::eOk);
  const KyGePoint3d at = locationOf(door);
  // Picked near its front (200 across, just inside its start), dragged to
  // 500 across and taken there: the front moves 300.
  const auto point = [&](double along, double across) {
    return std::to_string(at.x + along) + "," + std::to_string(at.y + across);
  };
  const std::string said = runCommand(
      "QorRepositionWithin", {handleOf(door), "", point(30, 190), point(30, 500), "dim", "1", "0"});
  // The pick at 190 across takes the front at 200, so the offset grows by 500 - 200 = 300.
  // Measuring from the picked point itself would give 310.
  EXPECT_NEAR(std::get<0>(acrossOf(door)), 300, 1e-6) << said;
}

TEST_F(QorOpeningRepositionTest, WithinFollowsTheReferenceDoorFlippedAcrossItsWall)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectId door = addOpening<QorDbDoor>(wall, 1000);
  {
    KyDbOpenGuard<QorDbGeo> geo(door, KyDbOpenMode::eForWrite);
    auto* curve = QorDbAnchorEntToCurve::cast(geo->openAnchor());
    ASSERT_NE(curve, nullptr);
    // The anchor is upgraded for writing before it is changed. After closeAnchor(),
    // updateEcs(true) brings the door's placement in line with the flip, so the location read
    // below is the one the command starts from.
    ASSERT_EQ(curve->upgradeOpen(), Kymo::eOk);
    curve->setFlipY(true);
    geo->closeAnchor();
    geo->updateEcs(true);
  }
  const KyGePoint3d was = locationOf(door);
  const std::string at = std::to_string(was.x) + "," + std::to_string(was.y);
  const std::string to = std::to_string(was.x) + "," + std::to_string(was.y + 300);
  const std::string said =
      runCommand("QorRepositionWithin", {handleOf(door), "", at, to, "dim", "1", "0"});
  // The check is made in drawing coordinates on purpose: the flip turns the door's own Y round,
  // and a move that ignored this would carry the door to -300, away from the drag.
  EXPECT_NEAR(locationOf(door).y - was.y, 300, 1e-6) << "moved where it was dragged: " << said;
  EXPECT_NEAR(locationOf(door).x, was.x, 1e-6) << said;
}

TEST_F(QorOpeningRepositionTest, WithinAddsToTheOffsetAcrossADoorHadAndMovesAFreeOneAcross)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectId door = addOpening<QorDbDoor>(wall, 1000);
  {
    KyDbOpenGuard<QorDbGeo> geo(door, KyDbOpenMode::eForWrite);
    auto* curve = QorDbAnchorEntToCurve::cast(geo->openAnchor());
    ASSERT_NE(curve, nullptr);
    ASSERT_EQ(curve->upgradeOpen(), Kymo::eOk);
    // A starting offset other than 0 tells adding from replacing: 150 + 100 = 250, where a
    // replaced offset would read 100.
    curve->yAnchor().setOffset(150);
    geo->closeAnchor();
    geo->updateEcs(true);
  }
  const KyDbObjectId free = addOpening<QorDbWindow>({}, 3000);
  const KyGePoint3d freeWas = locationOf(free);
  const KyGePoint3d was = locationOf(door);
  const std::string at = std::to_string(was.x) + "," + std::to_string(was.y);
  const std::string to = std::to_string(was.x) + "," + std::to_string(was.y + 100);
  const std::string said = runCommand(
      "QorRepositionWithin", {handleOf(door), handleOf(free), "", at, to, "dim", "1", "0"});
  EXPECT_NEAR(std::get<0>(acrossOf(door)), 250, 1e-6) << said;
  const KyGeVector3d moved = locationOf(free) - freeWas;
  EXPECT_NEAR(moved.x, 0, 1e-6) << said;
  EXPECT_NEAR(moved.y, 100, 1e-6) << "across, as the door's Y points: " << said;
}

// Placed at the offset from the wall's end, an opening keeps its height and
// which way it faces.
struct KeptCase {
  const char* name;
  bool flipX;
  bool flipY;
};
const KeptCase kKeptCases[] = {
    {"flippedAlong", true, false},
    {"flippedAcross", false, true},
    {"flippedBothWays", true, true},
};
class QorOpeningAlongWallKeeps : public QorOpeningRepositionTest,
                                 public ::testing::WithParamInterface<KeptCase> {};

TEST_P(QorOpeningAlongWallKeeps, ItsSillAndItsFlips)
{
  const KyDbObjectId window = addOpening<QorDbWindow>(addWall(), 2000);
  {
    KyDbOpenGuard<QorDbGeo> geo(window, KyDbOpenMode::eForWrite);
    auto* curve = QorDbAnchorEntToCurve::cast(geo->openAnchor());
    ASSERT_NE(curve, nullptr);
    ASSERT_EQ(curve->upgradeOpen(), Kymo::eOk);
    curve->zAnchor().setOffset(900);
    curve->setFlipX(GetParam().flipX);
    curve->setFlipY(GetParam().flipY);
    geo->closeAnchor();
    geo->updateEcs(true);
  }
  // The move changes where the window stands along the wall. The sill and the flips were set
  // beforehand, so an anchor rebuilt with default values would be noticed.
  const std::string said = run(&QorUiCmdOpeningBase::repositionAlongWall,
                               {handleOf(window), "Offset", "300", "1000,300", ""});
  KyDbOpenGuard<QorDbGeo> geo(window, KyDbOpenMode::eForRead);
  auto* curve = QorDbAnchorEntToCurve::cast(geo->openAnchor());
  ASSERT_NE(curve, nullptr);
  EXPECT_NEAR(curve->zAnchor().offset(), 900, 1e-9) << said;
  EXPECT_EQ(curve->flipX(), GetParam().flipX) << said;
  EXPECT_EQ(curve->flipY(), GetParam().flipY) << said;
  geo->closeAnchor();
  EXPECT_NEAR(geo->location().z, 900, 1e-6) << "still at its sill: " << said;
}
INSTANTIATE_TEST_SUITE_P(Cases, QorOpeningAlongWallKeeps, ::testing::ValuesIn(kKeptCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorOpeningRepositionTest, WithWallLeavesOpeningsOnLockedLayers)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectId open = addOpening<QorDbDoor>(wall, 500);
  const KyDbObjectId kept = addOpening<QorDbDoor>(wall, 2500);
  addLockedLayer();
  ASSERT_EQ(KyDbOpenGuard<QorDbDoor>(kept, KyDbOpenMode::eForWrite)->setLayer("Locked"), Kymo::eOk);
  const std::string said = run(&QorUiCmdOpeningBase::repositionWithWall,
                               {handleOf(open), handleOf(kept), "", "Offset", "100", "Center"});
  EXPECT_EQ(acrossOf(open), std::make_tuple(-100.0, 0, 0)) << said;
  EXPECT_EQ(std::get<0>(acrossOf(kept)), 0.0) << "on a locked layer: " << said;
  // Here the locked door is the sole pick. It is filtered out, the selection ends up empty and the
  // operation stops without even a count of 0, unlike a free opening, which is selected and then
  // counted as 0.
  const std::string none =
      run(&QorUiCmdOpeningBase::repositionWithWall, {handleOf(kept), "", "Center"});
  EXPECT_EQ(none.find("objects repositioned"), std::string::npos)
      << "nothing selected, nothing more asked: " << none;
}

TEST_F(QorOpeningRepositionTest, TheGroupsCommandsGoByTheirOwnLocalNames)
{
  for (const char* name : {"QorOpeningFlipHinge", "QorRepositionAlong", "QorRepositionWithin"}) {
    const KyEdCommand* registered = command(name);
    ASSERT_NE(registered, nullptr) << name;
    // strcasecmp() returns 0 for names that are equal apart from case, so a local name may differ
    // from the name looked up in case alone.
    EXPECT_EQ(strcasecmp(registered->localName.c_str(), name), 0) << registered->localName;
  }
}

} // namespace

namespace {

TEST_F(QorOpeningRepositionTest, ADoorMeasuredInsideItsFrameOffersItsInsideAndCentre)
{
  QorDbDoor door;
  ASSERT_EQ(door.setWidth(900), Kymo::eOk);
  ASSERT_EQ(door.setFrameWidth(50), Kymo::eOk);
  // A depth of 0 brings in the fallback for `ya`, which is half of `x1`: 950 / 2 = 475 for this
  // door and 1000 / 2 = 500 for the plain opening below.
  ASSERT_EQ(door.setFrameDepth(0), Kymo::eOk);
  const QorOpeningReferences refs = qorOpeningReferences(door);
  EXPECT_DOUBLE_EQ(refs.x0, 50);
  EXPECT_DOUBLE_EQ(refs.x1, 950);
  EXPECT_DOUBLE_EQ(refs.ya, 475) << "without depth: half its reach across";
  QorDbOpening opening;
  ASSERT_EQ(opening.setWidth(1000), Kymo::eOk);
  const QorOpeningReferences plain = qorOpeningReferences(opening);
  EXPECT_DOUBLE_EQ(plain.x0, 0);
  EXPECT_DOUBLE_EQ(plain.ya, 500) << "across: 0, a quarter and a half of its width";
}

} // namespace
