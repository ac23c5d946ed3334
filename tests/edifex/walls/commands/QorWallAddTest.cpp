// QorWallAddTest.cpp - walls drawn with the wall creation prompt as a user
// answers it: chains and their joins at the offset baselines, the keywords,
// the last-used values in the registry, and the walls a command starts from.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "KyApLongTransaction.h"
#include "KyDbCircle.h"
#include "KyDbIdMapping.h"
#include "KyDbLine.h"
#include "KyEdSelection.h"
#include "KyPiDynamicProperty.h"
#include "KyPpPropertyPalette.h"
#include "KyWinDriver.h"
#include "QorCommonResources.h"
#include "QorDbWallStyle.h"
#include "QorEdifexCoreDatabaseData.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexRecordNames.h"
#include "QorEdifexStyles.h"
#include "QorObjExPtr.h"
#include "QorPanelsDocReactor.h"
#include "QorRegDefs.h"
#include "QorRegistryInfo.h"
#include "QorToolBase.h"
#include "QorUiPromptWallCreateEx.h"
#include "QorUnitType.h"
#include "QorWallAdd.h"
#include "QorWallAutomation.h"

namespace {

// A copy of what the chain tests compare, so no wall stays open while they do. Any curve type
// other than straight counts as an arc.
struct WallEnds {
  bool arc;
  KyGePoint3d start, end;
};

// The helpers open a wall for read and let it go before they return. Tests can therefore call them
// between two commands without standing in the way of one that needs the wall for write.
class QorWallAddTest : public QorEdifexDocumentTest {
protected:
  // Takes in all the walls of the drawing in the order walls() gives, which the tests read as the
  // order of drawing. A wall that a test added itself is in the list too and shifts the indices.
  std::vector<WallEnds> chain() const
  {
    std::vector<WallEnds> ends;
    for (KyDbObjectId id : walls()) {
      KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
      ends.push_back(
          {wall->curveType() != QorDbWall::kStraight, wall->startPoint(), wall->endPoint()});
    }
    return ends;
  }
  // Uses at(), so an index past the last wall throws and fails the test instead of reading beyond
  // the array.
  double widthOf(std::size_t index) const
  {
    KyDbOpenGuard<QorDbWall> wall(walls().at(index), KyDbOpenMode::eForRead);
    return wall->width();
  }
  /// A value of the command's registry section, NaN when there is none (nothing written).
  double storedLength(const char* name) const
  {
    // Lengths are read under the key that depends on the drawing's unit, texts under the plain
    // key, so the answer changes when a test changes the unit. A NaN compares unequal even to
    // itself, so a missing value has to be tested with isnan and makes any EXPECT_EQ on it fail.
    const QorRegDefsUi registry(drawing(), qorEdifexApp(), "WallAdd");
    return registry.registryInfo()->getDouble(registry.unitKey(), name, std::nan(""), false);
  }
  bool storedText(const char* name, std::string& text) const
  {
    const QorRegDefsUi registry(drawing(), qorEdifexApp(), "WallAdd");
    // The default is a text no setting would hold, which tells a missing value from one stored as
    // empty. When the function returns false, text holds that marker and should not be used.
    text = registry.registryInfo()->getString(registry.key(), name, "\x01", false);
    return text != "\x01";
  }
  /// A wall style whose only band has a fixed width, so walls of it can't have their own.
  KyDbObjectId addFixedStyle()
  {
    // The style is put together from the inside out: the band gets its number, name and width,
    // moves into the record, and the record moves into the drawing's styles under the name
    // "Block". After each move the old pointer is empty, so the order can't be changed.
    QorDictWallStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    auto band = std::make_unique<QorWallStyleComp>();
    band->setId(1);
    band->setName("Block");
    // The fixed value is what makes the style decide the width; the match test relies on it to
    // have a matched width turned down.
    EXPECT_EQ(band->setWidth(QorInstanceBasedValue::fixed(190)), Kymo::eOk);
    EXPECT_EQ(QorDbWallStyle::cast(record.get())->addComponent(std::move(band)), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt("Block", std::move(record), &id), Kymo::eOk);
    return id;
  }
};

// Leaves z out, so a test that cares about height has to check it separately. The tolerance allows
// for rounding in computed joints.
void expectAt(const KyGePoint3d& got, double x, double y)
{
  EXPECT_NEAR(got.x, x, 1e-9);
  EXPECT_NEAR(got.y, y, 1e-9);
}

// The closing keyword supplies the fourth wall: three are picked, and Close runs from (0, 6000)
// back to (0, 0).
TEST_F(QorWallAddTest, WithoutOffsetFourWallsCloseWithEndsMeetingExactly)
{
  const std::string said =
      runCommand("-QorWallAdd", {"0,0", "8000,0", "8000,6000", "0,6000", "Close"});
  const std::vector<WallEnds> got = chain();
  ASSERT_EQ(got.size(), 4u) << said;
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    // The remainder wraps the last wall round to the first, so i = 3 compares the closing wall's
    // end with the start of wall 0.
    const WallEnds& next = got[(i + 1) % got.size()];
    // Exactly: no trimming happens without an offset.
    EXPECT_EQ(got[i].end.x, next.start.x);
    EXPECT_EQ(got[i].end.y, next.start.y);
  }
  EXPECT_EQ(got[0].start.x, 0.0);
  EXPECT_EQ(got[2].end.y, 6000.0);
}

// The offset is given after two walls exist, so the joint changes a wall already drawn: the second
// one ends at y = 5900, not at the picked 6000. The first wall, two joints back, must stay as it
// was.
TEST_F(QorWallAddTest, AnOffsetFromTheThirdSegmentTrimsBothToTheOffsetBaselines)
{
  const std::string said = runCommand(
      "-QorWallAdd", {"0,0", "8000,0", "8000,6000", "OFfset", "100", "0,6000", "0,1000", ""});
  const std::vector<WallEnds> got = chain();
  ASSERT_EQ(got.size(), 4u) << said;
  // The third runs west, so its left is south: 100 below the picked points.
  expectAt(got[1].end, 8000, 5900);
  expectAt(got[2].start, 8000, 5900);
  expectAt(got[2].end, 100, 5900);
  // The fourth runs south 100 to its left, east of x = 0.
  expectAt(got[3].start, 100, 5900);
  // The chain's open end is moved sideways to x = 100 but not shortened; with no neighbour to
  // join, it keeps the picked y of 1000.
  expectAt(got[3].end, 100, 1000);
  expectAt(got[0].end, 8000, 0);
}

// Closing has to go back to the first wall and trim its start as well, for until then that end was
// open. Both it and the last wall's end land on (100, 100), and the far corner is 8000 - 100 =
// 7900 by 6000 - 100 = 5900.
TEST_F(QorWallAddTest, ClosingWithAnOffsetJoinsTheLastWallToTheFirstAtTheirBaselines)
{
  const std::string said =
      runCommand("-QorWallAdd", {"OFfset", "100", "0,0", "8000,0", "8000,6000", "0,6000", "Close"});
  const std::vector<WallEnds> got = chain();
  ASSERT_EQ(got.size(), 4u) << said;
  // Drawn anticlockwise, every wall moves 100 inwards.
  expectAt(got[0].start, 100, 100);
  expectAt(got[0].end, 7900, 100);
  expectAt(got[1].end, 7900, 5900);
  expectAt(got[2].end, 100, 5900);
  expectAt(got[3].end, 100, 100);
}

TEST_F(QorWallAddTest, ALineThenAnArcMeetAtTheNearerPointOfTheOffsetCircle)
{
  // The arc runs anticlockwise about (9000, 3000), radius root 10^7; moved
  // 100 to its left it shrinks towards the centre.
  const std::string said = runCommand(
      "-QorWallAdd", {"0,0", "8000,0", "OFfset", "100", "Arc", "12000,4000", "10000,6000", ""});
  const std::vector<WallEnds> got = chain();
  ASSERT_EQ(got.size(), 2u) << said;
  ASSERT_TRUE(got[1].arc);
  const double radius = std::sqrt(1e7) - 100;
  // The straight wall lies on y = 0, which is 3000 below the centre, so half the chord is the root
  // of radius² - 3000². With a radius of about 3062.3 that is about 614.4, giving crossings near x
  // = 8385.6 and 9614.4; the first is nearer the picked corner at x = 8000.
  const double nearer = 9000 - std::sqrt(radius * radius - 9e6);
  expectAt(got[0].end, nearer, 0);
  expectAt(got[1].start, nearer, 0);
  // Only the distance from the centre is checked for the free end, as that is what the offset
  // determines; the looser tolerance is for the square roots on the way.
  EXPECT_NEAR(got[1].end.distanceTo(KyGePoint3d(9000, 3000, 0)), radius, 1e-6);
}

// A row with one wall is one where Close was refused. The end and curve of the last wall are then
// not looked at, since it is the wall drawn before the keyword.
struct CloseCase {
  const char* name;
  std::deque<std::string> answers;
  std::size_t walls;
  bool closingArc = false;
};
// One straight wall can't be closed, as the way back would lie on it, but one arc can. In the
// fourth row the last pick is already the start, so Close adds nothing to the three walls. In the
// last row (4000, 3000) is the midpoint between (8000, 6000) and (0, 0), so the three points make
// no arc and the closing wall is straight.
const CloseCase kCloseCases[] = {
    {"RefusedAfterOneStraightWall", {"0,0", "8000,0", "Close", ""}, 1},
    {"TakenAfterOneArc", {"0,0", "Arc", "4000,4000", "8000,0", "Close"}, 2},
    {"TakenInArcModeBeforeTheArcsSecondPoint", {"0,0", "8000,0", "8000,6000", "Arc", "Close"}, 3},
    {"WhereTheChainStartedDrawsNothing", {"0,0", "8000,0", "8000,6000", "0,0", "Close"}, 3},
    {"TakenAfterOneArcBackInLineMode", {"0,0", "Arc", "4000,4000", "8000,0", "Line", "Close"}, 2},
    {"AlongAnArcThroughItsSecondPoint", {"0,0", "8000,0", "Arc", "4000,-4000", "Close"}, 2, true},
    {"StraightWithTheArcsSecondPointOnTheChord",
     {"0,0", "8000,0", "8000,6000", "Arc", "4000,3000", "Close"},
     3},
};
class QorWallAddClose : public QorWallAddTest, public ::testing::WithParamInterface<CloseCase> {};

// Whichever wall came last must end at the first point and have the curve the row names. In the
// row where the chain had already returned, that last wall is the picked third one.
TEST_P(QorWallAddClose, ClosesBackToTheFirstPointWhenItMay)
{
  const CloseCase& c = GetParam();
  const std::string said = runCommand("-QorWallAdd", c.answers);
  const std::vector<WallEnds> got = chain();
  ASSERT_EQ(got.size(), c.walls) << said;
  if (c.walls > 1) {
    expectAt(got.back().end, 0, 0);
    EXPECT_EQ(got.back().arc, c.closingArc);
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallAddClose, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The offset in force at Close is 0 and differs from the first wall's 100, so the joint has to be
// worked out from the first wall's own baseline. The closing wall comes down x = 0 and stops at y
// = 100, not at the picked start.
TEST_F(QorWallAddTest, ClosingAfterAnOffsetFirstWallJoinsAtThatWallsBaseline)
{
  const std::string said = runCommand("-QorWallAdd", {"0,0", "OFfset", "100", "8000,0", "OFfset",
                                                      "0", "8000,6000", "0,6000", "Close"});
  const std::vector<WallEnds> got = chain();
  ASSERT_EQ(got.size(), 4u) << said;
  // Only the first wall sits 100 to its left, north of y = 0.
  expectAt(got[0].start, 0, 100);
  expectAt(got[3].end, 0, 100);
}

TEST_F(QorWallAddTest, AClosingArcWithAnOffsetMeetsTheFirstWallNearerItsOwnEnd)
{
  // The arc runs anticlockwise over the top about (4000, 0), radius 4000;
  // 100 to its left it shrinks to 3900, and the first wall moves up to y = 100.
  const std::string said =
      runCommand("-QorWallAdd", {"OFfset", "100", "0,0", "8000,0", "Arc", "4000,4000", "Close"});
  const std::vector<WallEnds> got = chain();
  ASSERT_EQ(got.size(), 2u) << said;
  ASSERT_TRUE(got[1].arc);
  // Half the chord that y = 100 cuts from a circle of radius 3900: the root of 15,210,000 -
  // 10,000, about 3898.7. The joints are therefore near x = 7898.7 and x = 101.3. Line and circle
  // cross at both, so picking the wrong crossing at Close would swap the ends.
  const double half = std::sqrt(3900.0 * 3900.0 - 100.0 * 100.0);
  expectAt(got[0].end, 4000 + half, 100);
  expectAt(got[1].start, 4000 + half, 100);
  // The last joint: the arc's end and the first wall's start meet too.
  expectAt(got[1].end, 4000 - half, 100);
  expectAt(got[0].start, 4000 - half, 100);
}

// The second wall would run from (8000, 0) to (8000, 100), and trimming its start to the first
// baseline at y = 100 leaves nothing. The picked end is dropped, and the next answer, (8000,
// 3000), is taken for the same segment.
TEST_F(QorWallAddTest, ASegmentTheJoinsLeaveWithoutLengthIsSaidAndAskedAgain)
{
  // Moved 100 up, the first wall's baseline runs through the second's end.
  const std::string said = runCommand("-QorWallAdd", {"OFfset", "100", "0,0", "8000,0", "OFfset",
                                                      "0", "8000,100", "8000,3000", ""});
  EXPECT_NE(said.find("would have no length"), std::string::npos) << said;
  const std::vector<WallEnds> got = chain();
  ASSERT_EQ(got.size(), 2u) << said;
  expectAt(got[0].end, 8000, 100);
  expectAt(got[1].start, 8000, 100);
  expectAt(got[1].end, 8000, 3000);
}

// The first segment goes 4000 across and 4000 up, hence a quarter of pi; the second goes straight
// up, hence half of pi. So the rotation changes from wall to wall while the location stays the
// same, even for a wall that starts elsewhere.
TEST_F(QorWallAddTest, EachWallTakesThePreviewsLocationAndTheRotationOfItsSegment)
{
  const std::string said = runCommand("-QorWallAdd", {"1000,2000", "5000,6000", "5000,9000", ""});
  ASSERT_EQ(walls().size(), 2u) << said;
  const double expected[] = {M_PI / 4, M_PI / 2};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    KyDbOpenGuard<QorDbWall> wall(walls()[i], KyDbOpenMode::eForRead);
    // The location is where the chain started, picked before any segment.
    expectAt(wall->location(), 1000, 2000);
    EXPECT_NEAR(wall->rotation(), expected[i], 1e-12);
  }
}

// One pick draws two walls and ends the command, so no closing Enter is in the list. The pick
// gives the direction: from (8000, 6000) the leg runs west and stops at x = 0, where a square turn
// leads to the first wall's start, not at the picked x = -100.
TEST_F(QorWallAddTest, OrthoEndsTheLastLegSquareToTheFirstWallThenCloses)
{
  const std::string said =
      runCommand("-QorWallAdd", {"0,0", "8000,0", "8000,6000", "ORtho", "-100,6000"});
  const std::vector<WallEnds> got = chain();
  ASSERT_EQ(got.size(), 4u) << said;
  expectAt(got[2].end, 0, 6000);
  expectAt(got[3].end, 0, 0);
}

// ORtho arrives when the arc already has its second point, (4000, 7000). That point must be
// dropped, or the leg would bend through it.
TEST_F(QorWallAddTest, OrthoAtAnArcsEndPointEndsWithStraightLegs)
{
  const std::string said = runCommand(
      "-QorWallAdd", {"0,0", "8000,0", "8000,6000", "Arc", "4000,7000", "ORtho", "-100,6000"});
  const std::vector<WallEnds> got = chain();
  ASSERT_EQ(got.size(), 4u) << said;
  EXPECT_FALSE(got[2].arc);
  EXPECT_FALSE(got[3].arc) << "not through the arc point given before";
  expectAt(got[2].end, 0, 6000);
  expectAt(got[3].end, 0, 0);
}

// The leg from (8000, 6000) to (8000, 9000) runs parallel to the line x = 0 it would have to meet,
// so there is no corner to turn at.
TEST_F(QorWallAddTest, OrthoParallelToTheSquareWarnsAndDrawsNoWall)
{
  // The warning is a message box whose text reaches standard output in the tests. Capture must
  // begin before the command, and the scripted "ok" must be ready, since the box waits for an
  // answer in the middle of the command.
  testing::internal::CaptureStdout();
  KyWinScript().answer("ok");
  const std::string said =
      runCommand("-QorWallAdd", {"0,0", "8000,0", "8000,6000", "ORtho", "8000,9000", ""});
  KyWinDriver::instance().reset();
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_NE(shown.find("can't end square to the first wall"), std::string::npos) << shown;
  EXPECT_EQ(chain().size(), 2u);
}

struct WallAddArcOffsetCase {
  const char* name;
  const char* offset;
};
// Drawn anticlockwise about (4000, 0), radius 4000: a positive offset moves inwards.
const WallAddArcOffsetCase kWallAddArcOffsetCases[] = {
    {"OfTheRadius", "4000"},
    {"BeyondTheCentre", "5000"},
};
class QorWallAddArcOffset : public QorWallAddTest,
                            public ::testing::WithParamInterface<WallAddArcOffsetCase> {};

// The arc is the first segment here, from (8000, 0) over (4000, 4000) to (0, 0), so refusing it
// leaves the drawing without walls.
TEST_P(QorWallAddArcOffset, AnOffsetSwallowingTheArcIsRefusedAndDrawsNoWall)
{
  testing::internal::CaptureStdout();
  KyWinScript().answer("ok");
  const std::string said =
      runCommand("-QorWallAdd", {"8000,0", "OFfset", std::string(GetParam().offset), "Arc",
                                 "4000,4000", "0,0", ""});
  KyWinDriver::instance().reset();
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_NE(shown.find("The offset reaches the arc's centre"), std::string::npos) << shown;
  EXPECT_TRUE(walls().empty()) << said;
}
// The first wall is drawn before the offset is set and stays. The arc that Close would add is the
// one refused, so the count is 1.
TEST_P(QorWallAddArcOffset, AtCloseIsRefusedAndLeavesTheChainOpen)
{
  testing::internal::CaptureStdout();
  KyWinScript().answer("ok");
  const std::string said =
      runCommand("-QorWallAdd", {"0,0", "8000,0", "OFfset", std::string(GetParam().offset), "Arc",
                                 "4000,4000", "Close", ""});
  KyWinDriver::instance().reset();
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_NE(shown.find("The offset reaches the arc's centre"), std::string::npos) << shown;
  // Neither a straight wall in the arc's place nor an arc turned inside out.
  EXPECT_EQ(walls().size(), 1u) << said;
}
// Goes one step further than the test above: after the refusal the command must still take the
// Line keyword and a point. Had it ended, these answers would be left over and the second wall
// missing.
TEST_P(QorWallAddArcOffset, AtCloseLetsTheUserGoOnDrawing)
{
  testing::internal::CaptureStdout();
  KyWinScript().answer("ok");
  const std::string said =
      runCommand("-QorWallAdd", {"0,0", "8000,0", "OFfset", std::string(GetParam().offset), "Arc",
                                 "4000,4000", "Close", "Line", "0,0", ""});
  KyWinDriver::instance().reset();
  // The text is not needed, but the call ends the capture; googletest allows one capture of
  // standard output at a time, and the next test would otherwise fail to start its own.
  testing::internal::GetCapturedStdout();
  const std::vector<WallEnds> got = chain();
  ASSERT_EQ(got.size(), 2u) << "the refused close ended the command: " << said;
  EXPECT_FALSE(got[1].arc);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallAddArcOffset, ::testing::ValuesIn(kWallAddArcOffsetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Undo takes back the wall and the width set after it. The end (6000, 0) is then drawn from (0, 0)
// again with 250, the width that the first wall had, and not with the 300 typed in between.
TEST_F(QorWallAddTest, UndoPutsTheFirstWallsSettingsBack)
{
  const std::string said = runCommand(
      "-QorWallAdd", {"WIdth", "250", "0,0", "8000,0", "WIdth", "300", "Undo", "6000,0", ""});
  const std::vector<WallEnds> got = chain();
  ASSERT_EQ(got.size(), 1u) << said;
  EXPECT_EQ(widthOf(0), 250.0);
  expectAt(got[0].end, 6000, 0);
}

// Were the mode left at lines, the two points after Undo would make two straight walls. In arc
// mode they are the second point and the end, which make a single arc.
TEST_F(QorWallAddTest, UndoOfAnArcGoesOnDrawingArcs)
{
  // Switched to lines after the arc, Undo brings arcs back with the arc's settings.
  const std::string said = runCommand("-QorWallAdd", {"0,0", "Arc", "4000,4000", "8000,0", "Line",
                                                      "Undo", "4000,-4000", "8000,0", ""});
  const std::vector<WallEnds> got = chain();
  ASSERT_EQ(got.size(), 1u) << said;
  EXPECT_TRUE(got[0].arc);
  expectAt(got[0].end, 8000, 0);
}

// A segment from (0, 0) to (0, 0) has no length. It must neither make a wall nor end the chain, so
// (5000, 0) is measured from the same start.
TEST_F(QorWallAddTest, AnEndOnTheStartCommitsNothingAndAsksAgain)
{
  const std::string said = runCommand("-QorWallAdd", {"0,0", "0,0", "5000,0", ""});
  const std::vector<WallEnds> got = chain();
  ASSERT_EQ(got.size(), 1u) << said;
  expectAt(got[0].end, 5000, 0);
}

TEST_F(QorWallAddTest, AnArcEndedOnItsSecondPointCommitsNothingSilentlyAndAsksAgain)
{
  const std::string said = runCommand(
      "-QorWallAdd", {"0,0", "Arc", "4000,4000", "4000,4000", "4000,4000", "8000,0", ""});
  const std::vector<WallEnds> got = chain();
  ASSERT_EQ(got.size(), 1u) << said;
  EXPECT_TRUE(got[0].arc);
  expectAt(got[0].end, 8000, 0);
  // Repeating the point passes without a message, in contrast to three different points on a line,
  // which a later test expects to be reported.
  EXPECT_EQ(said.find("must differ"), std::string::npos) << said;
}

// A valid width is set first so there is something to fall back on: after 0 is turned down the
// preview must still have 240 and not a default.
TEST_F(QorWallAddTest, AWidthTheWallRefusesLeavesThePreviewAndSaysSo)
{
  const std::string said =
      runCommand("-QorWallAdd", {"WIdth", "240", "WIdth", "0", "0,0", "5000,0", ""});
  EXPECT_NE(said.find("can't take that value"), std::string::npos) << said;
  ASSERT_EQ(walls().size(), 1u);
  EXPECT_EQ(widthOf(0), 240.0);
}

// Leaving at once must undo whatever the command set for its own use. The drawing's elevation is
// compared exactly, as it should be the same value put back.
TEST_F(QorWallAddTest, EnterAtTheFirstPromptDrawsNothingAndKeepsTheElevation)
{
  const double before = drawing()->elevation();
  runCommand("-QorWallAdd", {""});
  EXPECT_TRUE(walls().empty());
  EXPECT_EQ(drawing()->elevation(), before);
}

// The second point is typed with z = 0 and still ends at 500, for the start point sets the height
// of the chain. The drawing's own elevation must be back at its earlier value once the command is
// over.
TEST_F(QorWallAddTest, AStartPointAboveTheDrawingLiftsTheNextPointsAndKeepsTheElevation)
{
  const double before = drawing()->elevation();
  const std::string said = runCommand("-QorWallAdd", {"0,0,500", "4000,0,0", ""});
  const std::vector<WallEnds> got = chain();
  ASSERT_EQ(got.size(), 1u) << said;
  EXPECT_NEAR(got[0].start.z, 500, 1e-9);
  EXPECT_NEAR(got[0].end.z, 500, 1e-9);
  EXPECT_EQ(drawing()->elevation(), before);
}

// The order of answers matters: Block is the style in force and 150 the width before the match is
// asked for. The picked wall's 420 is then refused because of that style, with a message, and 150
// remains.
TEST_F(QorWallAddTest, MatchWidthAgainstAStyleThatSetsTheWidthKeepsTheWidth)
{
  const KyDbObjectId fixed = addFixedStyle();
  auto source = std::make_unique<QorDbWall>();
  source->setDatabaseDefaults(drawing());
  ASSERT_EQ(source->setLine({0, 5000, 0}, {4000, 5000, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
  ASSERT_EQ(source->setWidth(420), Kymo::eOk);
  const KyDbObjectId picked = add(std::move(source));
  const std::string pick = picked.handle().text();
  // Style first, so the width test asks the style just matched.
  const std::string said = runCommand("-QorWallAdd", {"STyle", "Block", "WIdth", "150", "Match",
                                                      pick, "Width", "0,0", "3000,0", ""});
  EXPECT_NE(said.find("style sets its width"), std::string::npos) << said;
  // The picked wall was added before the command ran, so the new one is at the back of the list.
  KyDbOpenGuard<QorDbWall> made(walls().back(), KyDbOpenMode::eForRead);
  EXPECT_EQ(made->styleId(), fixed);
  EXPECT_EQ(made->width(), 150.0);
}

// The empty answer after the pick takes the default of the match question, which is everything.
// Width, height and justification are all set to values of their own on the source, so one that
// was not carried over can be told apart.
TEST_F(QorWallAddTest, MatchAllTakesThePickedWallsSettings)
{
  auto source = std::make_unique<QorDbWall>();
  source->setDatabaseDefaults(drawing());
  ASSERT_EQ(source->setLine({0, 5000, 0}, {4000, 5000, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
  ASSERT_EQ(source->setWidth(420), Kymo::eOk);
  ASSERT_EQ(source->setBaseHeight(2800), Kymo::eOk);
  ASSERT_EQ(source->setJustification(QorDbWall::kRight), Kymo::eOk);
  // Of a style that lets walls have their own width.
  QorDictWallStyle styles(drawing());
  ASSERT_TRUE(styles.isValid());
  ASSERT_EQ(source->setStyleId(styles.getStandardRecordId()), Kymo::eOk);
  const KyDbObjectId picked = add(std::move(source));
  const std::string pick = picked.handle().text();
  const std::string said = runCommand("-QorWallAdd", {"Match", pick, "", "0,0", "3000,0", ""});
  KyDbOpenGuard<QorDbWall> made(walls().back(), KyDbOpenMode::eForRead);
  EXPECT_EQ(made->width(), 420.0) << said;
  EXPECT_EQ(made->baseHeight(), 2800.0);
  EXPECT_EQ(made->justification(), QorDbWall::kRight);
}

struct KeywordCase {
  const char* name;
  std::deque<std::string> answers;
  // Takes a plain function, which a lambda without captures turns into. The check can therefore
  // use nothing but the wall it is given.
  bool (*holds)(const QorDbWall& wall);
};
// Rows differ in when the keyword comes. Arc given before the start point must not swallow the
// point after it: (0, 0) is still the start, (4000, 4000) the second point and (8000, 0) the end.
// Line at the arc's second point goes back to a plain end point.
const KeywordCase kKeywordCases[] = {
    {"Height",
     {"Height", "3100", "0,0", "3000,0", ""},
     [](const QorDbWall& w) { return w.baseHeight() == 3100.0; }},
    {"JustifyRight",
     {"Justify", "Right", "0,0", "3000,0", ""},
     [](const QorDbWall& w) { return w.justification() == QorDbWall::kRight; }},
    {"JustifyEnterKeepsLeft",
     {"Justify", "", "0,0", "3000,0", ""},
     [](const QorDbWall& w) { return w.justification() == QorDbWall::kLeft; }},
    {"NoCleanupsUnlisted",
     {"NOcleanups", "0,0", "3000,0", ""},
     [](const QorDbWall& w) { return w.cleanupsDisabled(); }},
    {"LineAtTheArcsSecondPoint",
     {"0,0", "Arc", "Line", "3000,0", ""},
     [](const QorDbWall& w) { return w.curveType() == QorDbWall::kStraight; }},
    {"ArcAtTheFirstPromptAsksForTheStartAgain",
     {"Arc", "0,0", "4000,4000", "8000,0", ""},
     [](const QorDbWall& w) { return w.curveType() != QorDbWall::kStraight; }},
};
class QorWallAddKeyword : public QorWallAddTest,
                          public ::testing::WithParamInterface<KeywordCase> {};

// The count must be exactly 1, which also catches a keyword that was misread as the end of a
// segment or of the command.
TEST_P(QorWallAddKeyword, ReachesTheNextWall)
{
  const KeywordCase& c = GetParam();
  const std::string said = runCommand("-QorWallAdd", c.answers);
  ASSERT_EQ(walls().size(), 1u) << said;
  KyDbOpenGuard<QorDbWall> made(walls().front(), KyDbOpenMode::eForRead);
  EXPECT_TRUE(c.holds(*made.get())) << said;
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallAddKeyword, ::testing::ValuesIn(kKeywordCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorWallAddTest, GroupTakesADefinitionOfTheDrawingByNameAndSaysWhenThereIsNone)
{
  QorDictCleanupGroupDef groups(drawing());
  ASSERT_TRUE(groups.isValid());
  KyDbObjectId exterior;
  ASSERT_EQ(groups.setAt("Exterior", groups.createRecord(), &exterior), Kymo::eOk);
  // Three visits to the same keyword: a name in another case that is found, a name that is
  // missing, and Enter. The second must leave the first choice alone, and the third must not be
  // looked up as a name, which would give a message with empty quotes.
  const std::string said = runCommand(
      "-QorWallAdd", {"Group", "exterior", "Group", "Interior", "Group", "", "0,0", "3000,0", ""});
  EXPECT_NE(said.find("There is no cleanup group definition \"Interior\"."), std::string::npos)
      << said;
  EXPECT_EQ(said.find("definition \"\""), std::string::npos) << "Enter keeps it: " << said;
  KyDbOpenGuard<QorDbWall> made(walls().back(), KyDbOpenMode::eForRead);
  EXPECT_EQ(made->cleanupGroupDefId(), exterior) << "found in any case, kept by the others";
}

/// The keywords a prompt lists between its brackets.
std::vector<std::string> listedKeywords(const std::string& prompt)
{
  // Returns the words as printed, cut at each slash, from the first bracket to the next closing
  // one. A prompt without brackets gives an empty list, in which no keyword counts as listed.
  std::vector<std::string> words;
  const std::size_t open = prompt.find('['), close = prompt.find(']', open);
  if (open == std::string::npos || close == std::string::npos)
    return words;
  std::stringstream list(prompt.substr(open + 1, close - open - 1));
  for (std::string word; std::getline(list, word, '/');)
    words.push_back(word);
  return words;
}

TEST_F(QorWallAddTest, EachModeListsTheKeywordThatSwitchesToTheOther)
{
  // Runs the command's function directly and not through runCommand, since the prompts themselves
  // are wanted and this object records them in asked. It has to stay alive for the whole command.
  QorPromptTestInput input({"0,0", "3000,0", "Arc", "5000,2000", "7000,0", "Line", "9000,0", ""});
  command("QorWallAdd")->function();
  ASSERT_EQ(walls().size(), 3u) << mOutput.take();
  // Straight: the start, the first end, the end after a wall; then the arc's
  // second point, its end and the next second point; then straight again.
  const bool arcMode[] = {false, false, false, true, true, true, false, false};
  // Eight answers must mean eight prompts. A prompt too many or too few would shift the rows below
  // against the table of modes.
  ASSERT_EQ(input.asked.size(), std::size(arcMode));
  for (std::size_t i = 0; i < input.asked.size(); ++i) {
    SCOPED_TRACE(input.asked[i]);
    const std::vector<std::string> words = listedKeywords(input.asked[i]);
    // Compares whole words and wants exactly one match, so a keyword printed twice fails too.
    const auto listed = [&](const char* word) { return std::ranges::count(words, word) == 1; };
    EXPECT_EQ(listed("Arc"), !arcMode[i]);
    EXPECT_EQ(listed("Line"), arcMode[i]);
  }
}

struct RefusedKeywordCase {
  const char* name;
  std::deque<std::string> answers;
  std::size_t walls;
};
// A keyword refused is asked again; a point given next is taken as asked.
const RefusedKeywordCase kRefusedKeywordCases[] = {
    {"CloseUndoOrthoBeforeAnyWall", {"Close", "Undo", "ORtho", "0,0", "3000,0", ""}, 1},
    {"OrthoAfterOneWall", {"0,0", "3000,0", "ORtho", "3000,3000", ""}, 2},
};
class QorWallAddRefusedKeyword : public QorWallAddTest,
                                 public ::testing::WithParamInterface<RefusedKeywordCase> {};

TEST_P(QorWallAddRefusedKeyword, IsAskedAgainAndChangesNothing)
{
  const RefusedKeywordCase& c = GetParam();
  const std::string said = runCommand("-QorWallAdd", c.answers);
  const std::vector<WallEnds> got = chain();
  ASSERT_EQ(got.size(), c.walls) << said;
  expectAt(got.front().start, 0, 0);
  // The expected height follows from the number of walls: 3000 * 0 = 0 for the row with one wall
  // and 3000 * 1 = 3000 for the row with two.
  expectAt(got.back().end, 3000, 3000 * double(c.walls - 1));
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallAddRefusedKeyword, ::testing::ValuesIn(kRefusedKeywordCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// Answers the prompts and holds the current space open for write while the
/// answer `from` is taken, so that the drawing refuses a wall then.
class QorSpaceHeldInput : public QorPromptTestInput {
public:
  // from counts answers starting at 0, the start point being answer 0 in a plain chain.
  QorSpaceHeldInput(std::deque<std::string> answers, std::size_t from, KyDbObjectId space)
      : QorPromptTestInput(std::move(answers)), mFrom(from), mSpace(space)
  {
  }
  std::optional<std::string> answer(const std::string& prompt) override
  {
    // The number of prompts asked so far, read before the base class handles this one, is the
    // index of the answer about to be given. The space is opened just before answer mFrom goes
    // out, and let go at the next prompt, by which time the command has tried to add its wall.
    const std::size_t index = asked.size();
    if (index == mFrom)
      held.emplace(mSpace, KyDbOpenMode::eForWrite);
    else if (index == mFrom + 1)
      held.reset();
    return QorPromptTestInput::answer(prompt);
  }
  // Optional, so the guard can be opened and released in the middle of the command while this
  // object lives on.
  std::optional<KyDbOpenGuard<KyDbBlockTableRecord>> held;

private:
  std::size_t mFrom;
  KyDbObjectId mSpace;
};

TEST_F(QorWallAddTest, AWallTheDrawingRefusesIsDroppedAndTheSameSegmentAskedAgain)
{
  {
    // Answer 2 is the first "5000,0", given while the space is held; answer 3 repeats it after the
    // release. The block ends the input object, and any hold it still has, before the walls are
    // read.
    QorSpaceHeldInput input({"0,0", "3000,0", "5000,0", "5000,0", "5000,4000", ""}, 2,
                            drawing()->currentSpaceId());
    command("-QorWallAdd")->function();
  }
  const std::vector<WallEnds> got = chain();
  ASSERT_EQ(got.size(), 3u);
  // The refused one left no trace: the same end given again makes it.
  expectAt(got[1].start, 3000, 0);
  expectAt(got[1].end, 5000, 0);
  expectAt(got[2].end, 5000, 4000);
}

/// Answers the prompts and, at the first, reads the wall class's palette
/// mode as the running command left it.
class QorClassModeProbe : public QorPromptTestInput {
public:
  using QorPromptTestInput::QorPromptTestInput;
  std::optional<std::string> answer(const std::string& prompt) override
  {
    if (asked.empty())
      during = wallClassMode();
    return QorPromptTestInput::answer(prompt);
  }
  // Static, so the test can ask again after the command with no probe in place. It gives -1 when
  // the service can't be had, which matches none of the expected modes.
  static std::int32_t wallClassMode()
  {
    CComPtr<IQorCommonResourcesService> resources;
    std::int32_t mode = -1;
    if (qorGetCommonResources(resources, true))
      resources->getClassMode(CComBSTR::fromUtf8("QorDbWall"), &mode);
    return mode;
  }
  std::int32_t during = -1;
};

// The mode set before the command and the one wanted after it. While it runs, the mode is to be 2
// in both rows, which is why that has no column.
struct ClassModeCase {
  const char* name;
  std::int32_t before, after;
};
// A mode of 4 is put back, while 0 is not and the class stays at 2 after the command.
const ClassModeCase kClassModeCases[] = {
    {"ModeOfTheClassComesBack", 4, 4},
    {"ModeZeroIsLeftAtTwo", 0, 2},
};
class QorWallAddClassMode : public QorWallAddTest,
                            public ::testing::WithParamInterface<ClassModeCase> {};

TEST_P(QorWallAddClassMode, IsTwoWhileTheCommandRuns)
{
  const ClassModeCase& c = GetParam();
  CComPtr<IQorCommonResourcesService> resources;
  ASSERT_TRUE(qorGetCommonResources(resources, true));
  const CComBSTR wall = CComBSTR::fromUtf8("QorDbWall");
  std::int32_t saved = 0;
  // The mode is held by a shared service and not by this drawing, so the value found here is put
  // back further down, ahead of the checks.
  resources->getClassMode(wall, &saved);
  ASSERT_EQ(resources->setClassMode(wall, c.before, drawing()), S_OK);
  std::int32_t during = -1;
  {
    QorClassModeProbe probe({"0,0", "3000,0", ""});
    command("QorWallAdd")->function();
    during = probe.during;
  }
  const std::int32_t after = QorClassModeProbe::wallClassMode();
  resources->setClassMode(wall, saved, drawing());
  EXPECT_EQ(during, 2);
  EXPECT_EQ(after, c.after);
  EXPECT_EQ(walls().size(), 1u);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallAddClassMode, ::testing::ValuesIn(kClassModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// Hears the settings object of the running command from the second prompt
/// (the value asked after the keyword) to the third.
class QorSettingsListener : public QorPromptTestInput {
public:
  // Notes the ids of changed properties while listening is on. The switch is needed because
  // setting up the command and drawing the wall may announce changes that have nothing to do with
  // the typed value.
  class Sink : public IPropertyNotifySink {
  public:
    using Interfaces = KyInterfaces<IPropertyNotifySink>;
    HRESULT OnChanged(DISPID id) override
    {
      if (listening)
        changed.push_back(id);
      return S_OK;
    }
    HRESULT OnRequestEdit(DISPID) override { return S_OK; }
    bool listening = false;
    std::vector<DISPID> changed;
  };
  using QorPromptTestInput::QorPromptTestInput;
  // Ends the subscription made at the first prompt. A null mPoint means none was made, and then
  // the cookie has no meaning either.
  ~QorSettingsListener() override
  {
    if (mPoint)
      mPoint->Unadvise(mCookie);
  }
  std::optional<std::string> answer(const std::string& prompt) override
  {
    // The subscription has to wait for the first prompt, as the settings object belongs to a
    // running command. Listening is on when one prompt has been asked: prompt 0 takes the keyword,
    // prompt 1 the value, and from prompt 2 on changes are ignored again.
    if (asked.empty())
      connect();
    sink->listening = asked.size() == 1;
    return QorPromptTestInput::answer(prompt);
  }
  CComPtr<CComObject<Sink>> sink = CComObject<Sink>::create();

private:
  void connect()
  {
    // If there is no settings object or it offers no such connection point, nothing is connected
    // and the list stays empty. The rows that expect a property id would then fail.
    CComPtr<IConnectionPointContainer> container =
        kyComQuery<IConnectionPointContainer>(kyedGetIUnknownForCurrentCommand());
    if (container && container->FindConnectionPoint(IPropertyNotifySink::iid, &mPoint) == S_OK)
      mPoint->Advise(sink->GetUnknown(), &mCookie);
  }
  CComPtr<IConnectionPoint> mPoint;
  DWORD mCookie = 0;
};

// Enter as the value means the setting is left as it is, which must not be announced any more than
// a refused value.
struct NotifiedValueCase {
  const char* name;
  const char* keyword;
  const char* value;
  DISPID heard; // 0: nothing
};
const NotifiedValueCase kNotifiedValueCases[] = {
    {"WidthTaken", "WIdth", "250", kQorWallWidth},
    {"WidthRefused", "WIdth", "0", 0},
    {"WidthUnchanged", "WIdth", "", 0},
    {"HeightTaken", "Height", "3100", kQorWallHeight},
    {"HeightUnchanged", "Height", "", 0},
};
class QorWallAddNotifies : public QorWallAddTest,
                           public ::testing::WithParamInterface<NotifiedValueCase> {};

TEST_P(QorWallAddNotifies, ThePaletteOnlyOfAValueTaken)
{
  const NotifiedValueCase& c = GetParam();
  std::vector<DISPID> changed;
  {
    // The ids are copied out before the listener goes at the end of the block, together with its
    // subscription.
    QorSettingsListener listener({c.keyword, c.value, "0,0", "3000,0", ""});
    command("QorWallAdd")->function();
    changed = listener.sink->changed;
  }
  ASSERT_EQ(walls().size(), 1u);
  // The message reads changed.front(), which is evaluated only when the check fails, so when the
  // list is not empty. The other branch looks for the id among the others, because a new value may
  // bring further changes with it.
  if (c.heard == 0)
    EXPECT_TRUE(changed.empty()) << changed.front();
  else
    EXPECT_NE(std::find(changed.begin(), changed.end(), c.heard), changed.end());
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallAddNotifies, ::testing::ValuesIn(kNotifiedValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The creation properties ---------------------------------------------------

struct CreationValueCase {
  const char* name;
  std::int32_t id;
  double value;
  HRESULT want;
};
// Covers the sign of offsets, which may be negative, the values for the segment type, where 1 is
// taken and 2 refused, and an infinite offset, which is refused as well.
const CreationValueCase kCreationValueCases[] = {
    {"BaselineOffsetNegative", kQorWallBaselineOffset, -120.5, S_OK},
    {"RooflineOffset", kQorWallRooflineOffset, 300, S_OK},
    {"FloorlineOffset", kQorWallFloorlineOffset, -50, S_OK},
    {"SegmentTypeArc", kQorWallSegmentType, 1, S_OK},
    {"SegmentTypeOther", kQorWallSegmentType, 2, E_INVALIDARG},
    {"OffsetNotFinite", kQorWallBaselineOffset, HUGE_VAL, E_INVALIDARG},
};
class QorWallCreationProperties : public QorWallAddTest,
                                  public ::testing::WithParamInterface<CreationValueCase> {};

// Two settings objects go through the same property handler. A value kept in the handler itself
// would show up in the second object, which has to stay at 0.
TEST_P(QorWallCreationProperties, EachSettingsObjectKeepsItsOwnValue)
{
  const CreationValueCase& c = GetParam();
  CComPtr<IQorCommonResourcesService> resources;
  ASSERT_TRUE(qorGetCommonResources(resources, true));
  CComPtr<IUnknown> handler;
  ASSERT_EQ(resources->getPropertyHandler(CComBSTR::fromUtf8("QorDbWall"), c.id, &handler), S_OK);
  CComPtr<IDynamicProperty2> property = kyComQuery<IDynamicProperty2>(handler);
  ASSERT_TRUE(property);
  auto first = CComObject<QorWallSettings>::create();
  auto second = CComObject<QorWallSettings>::create();
  // The handler is given the object with each call. After a refusal the first object must still
  // read 0.0, so a bad value is not stored before it is checked.
  EXPECT_EQ(property->SetCurrentValueData(first->GetUnknown(), CComVariant(c.value)), c.want);
  CComVariant got, other;
  ASSERT_EQ(property->GetCurrentValueData(first->GetUnknown(), &got), S_OK);
  ASSERT_EQ(property->GetCurrentValueData(second->GetUnknown(), &other), S_OK);
  // A segment type need not come back as a floating-point number, so both results are converted
  // before dblVal is read; reading that member of another variant type would give rubbish.
  ASSERT_EQ(got.ChangeType(VT_R8), S_OK);
  ASSERT_EQ(other.ChangeType(VT_R8), S_OK);
  EXPECT_EQ(got.dblVal, c.want == S_OK ? c.value : 0.0);
  EXPECT_EQ(other.dblVal, 0.0) << "the other object's value is its own";
  EXPECT_EQ(property->SetCurrentValueData(nullptr, CComVariant(c.value)), E_INVALIDARG);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallCreationProperties, ::testing::ValuesIn(kCreationValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Drawn from west to east, the wall has north on its left, so -200 puts it south at y = -200. Both
// ends move and the length stays 4000.
TEST_F(QorWallAddTest, ANegativeOffsetMovesTheWallToTheRight)
{
  const std::string said = runCommand("-QorWallAdd", {"0,0", "OFfset", "-200", "4000,0", ""});
  ASSERT_EQ(walls().size(), 1u) << said;
  expectAt(chain()[0].start, 0, -200);
  expectAt(chain()[0].end, 4000, -200);
}

/// Answers the prompts and, at the first, sets a creation property of the
/// running command's settings as a user does on the palette.
class QorWallPaletteInput : public QorPromptTestInput {
public:
  /// Set at the answer `at` (the first by default).
  QorWallPaletteInput(std::deque<std::string> answers, std::int32_t id, double value,
                      std::size_t at = 0)
      : QorPromptTestInput(std::move(answers)), mId(id), mValue(value), mAt(at)
  {
  }
  std::optional<std::string> answer(const std::string& prompt) override
  {
    // mSet marks that the attempt was made, set tells whether it worked. The attempt is not
    // repeated, so a failed one stays visible to the test as false.
    if (!mSet && asked.size() == mAt) {
      mSet = true;
      set = setOnCommand();
    }
    return QorPromptTestInput::answer(prompt);
  }
  bool set = false;

private:
  // Takes the same route as the palette: the property handler registered for the wall class is
  // applied to the running command's settings object. It returns false if the service, the
  // handler, the property interface or the command's object is missing, or if the value is
  // refused.
  bool setOnCommand() const
  {
    CComPtr<IQorCommonResourcesService> resources;
    CComPtr<IUnknown> handler;
    if (!qorGetCommonResources(resources, true) ||
        resources->getPropertyHandler(CComBSTR::fromUtf8("QorDbWall"), mId, &handler) != S_OK)
      return false;
    CComPtr<IDynamicProperty2> property = kyComQuery<IDynamicProperty2>(handler);
    const CComPtr<IUnknown> settings = kyedGetIUnknownForCurrentCommand();
    return property && settings &&
           property->SetCurrentValueData(settings, CComVariant(mValue)) == S_OK;
  }
  std::int32_t mId;
  double mValue;
  std::size_t mAt;
  bool mSet = false;
};

struct CutLineCase {
  const char* name;
  std::int32_t id;
  // A pointer to the member function that returns the line, so that one test body serves roof and
  // floor.
  const QorWallCutLine* (QorDbWall::*line)() const;
  int reference;
};
const CutLineCase kCutLineCases[] = {
    {"RoofMeasuredFromTheTop", kQorWallRooflineOffset, &QorDbWall::roofLine,
     QorWallCutLineVertex::kFromTop},
    {"FloorMeasuredFromTheBottom", kQorWallFloorlineOffset, &QorDbWall::floorLine,
     QorWallCutLineVertex::kFromBottom},
};
class QorWallAddCutLine : public QorWallAddTest,
                          public ::testing::WithParamInterface<CutLineCase> {};

// The new wall must have a line at all, which is null otherwise, and all its points must be at
// -300, measured from the top for the roof and from the bottom for the floor.
TEST_P(QorWallAddCutLine, AnOffsetOnThePaletteGivesTheNewWallALineAtIt)
{
  const CutLineCase& c = GetParam();
  {
    QorWallPaletteInput input({"0,0", "4000,0", ""}, c.id, -300);
    command("QorWallAdd")->function();
    // Without this a value that never reached the command would look like a wall drawn without its
    // line.
    ASSERT_TRUE(input.set);
  }
  ASSERT_EQ(walls().size(), 1u);
  KyDbOpenGuard<QorDbWall> made(walls().front(), KyDbOpenMode::eForRead);
  const QorWallCutLine* line = (made.get()->*c.line)();
  ASSERT_NE(line, nullptr);
  ASSERT_GT(line->vertexCount(), 0);
  for (int i = 0; i < line->vertexCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(line->vertexAt(i)->verticalOffset, -300.0);
    EXPECT_EQ(line->vertexAt(i)->verticalReference, c.reference);
  }
}

// The points are tied to the wall's ends and not to fixed distances: the first has offset 0 from
// the start, the second offset 0 from the end. A line given as 0 and 4000 from the start would fit
// this wall just as well, yet fail here.
TEST_P(QorWallAddCutLine, TheNewLineRunsFromTheWallsStartToItsEnd)
{
  const CutLineCase& c = GetParam();
  {
    QorWallPaletteInput input({"0,0", "4000,0", ""}, c.id, 250);
    command("QorWallAdd")->function();
    ASSERT_TRUE(input.set);
  }
  ASSERT_EQ(walls().size(), 1u);
  KyDbOpenGuard<QorDbWall> made(walls().front(), KyDbOpenMode::eForRead);
  const QorWallCutLine* line = (made.get()->*c.line)();
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->vertexCount(), 2);
  // One point at each end of the wall, both right at it.
  EXPECT_EQ(line->vertexAt(0)->horizontalReference, QorWallCutLineVertex::kFromStart);
  EXPECT_EQ(line->vertexAt(1)->horizontalReference, QorWallCutLineVertex::kFromEnd);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(line->vertexAt(i)->horizontalOffset, 0.0) << i;
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallAddCutLine, ::testing::ValuesIn(kCutLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// Answers the prompts; at the first it reads the palette and sets a value
/// by the name the palette shows, as a user does.
class QorWallPaletteUser : public QorPromptTestInput {
public:
  QorWallPaletteUser(std::deque<std::string> answers, std::string name, std::string value)
      : QorPromptTestInput(std::move(answers)), mName(std::move(name)), mValue(std::move(value))
  {
  }
  std::optional<std::string> answer(const std::string& prompt) override
  {
    // An empty shown stands for "not read yet". The rows are dumped before the value is set, so
    // the test sees what the command started with.
    if (shown.empty()) {
      shown = kyppDump(kyppRows());
      why = kyppSetValue(mName, mValue);
    }
    return QorPromptTestInput::answer(prompt);
  }
  std::string shown;
  // An empty text is what the setter returns on success. Starting with another text keeps a
  // command that never asked anything from passing as one.
  std::string why = "not set";

private:
  std::string mName, mValue;
};

TEST_F(QorWallAddTest, ThePaletteListsTheCreationPropertiesAndSetsThem)
{
  {
    // The name is given in lower case on purpose, while the palette shows BaselineOffset, so the
    // lookup must not depend on case.
    QorWallPaletteUser user({"0,0", "4000,0", ""}, "baselineoffset", "100");
    command("QorWallAdd")->function();
    for (const char* row : {"  BaselineOffset = 0\n", "  RooflineOffset = 0\n",
                            "  FloorlineOffset = 0\n", "  SegmentType = 0\n"})
      EXPECT_NE(user.shown.find(row), std::string::npos) << row << user.shown;
    EXPECT_NE(user.shown.find("  StyleName = Standard\n"), std::string::npos) << user.shown;
    EXPECT_EQ(user.why, "");
  }
  ASSERT_EQ(walls().size(), 1u);
  expectAt(chain()[0].start, 0, 100);
  // A wall of the drawing, selected, has no creation properties of its own.
  ads_name set, entity;
  // Builds a selection of one wall: an empty set is made first, then the entity is added to it.
  // The set is freed once it has been made current, and the selection is cleared again after the
  // palette has been read.
  kyedSSAdd(nullptr, nullptr, set);
  kydbGetAdsName(entity, walls()[0]);
  kyedSSAdd(entity, set, set);
  kyedSSSetFirst(set, set);
  kyedSSFree(set);
  const std::string selected = kyppDump(kyppRows());
  kyedSSSetFirst(nullptr, nullptr);
  EXPECT_EQ(selected.find("Offset"), std::string::npos) << selected;
  // Shows that the palette did list the wall. An empty palette would pass the check for the
  // missing offsets just as well.
  EXPECT_NE(selected.find("Layer"), std::string::npos) << selected;
}

// Checks an open edit out with one unrelated line, then draws two walls. Both must have become
// part of the edit, which the last step confirms: discarding the edit removes them, so the next
// single wall is the only one left.
TEST_F(QorWallAddTest, AWallDrawnDuringAnInPlaceEditJoinsItsWorkSet)
{
  const KyDbObjectId line =
      add(std::make_unique<KyDbLine>(KyGePoint3d(0, 9000, 0), KyGePoint3d(5000, 9000, 0)));
  KyDbObjectId editing;
  KyDbIdMapping copies(drawing(), KyDb::kDcCopy);
  KyApLongTransactionManager& edits = *kyapLongTransactionManagerPtr();
  ASSERT_EQ(edits.checkOut(editing, {line}, drawing()->modelSpaceId(), copies), Kymo::eOk);
  const std::string said = runCommand("-QorWallAdd", {"0,0", "4000,0", "4000,3000", ""});
  const KyDbObjectIdArray made = walls();
  ASSERT_EQ(made.size(), 2u) << said;
  {
    // Opened in a block of its own, as the transaction must be closed again before the edit is
    // aborted.
    KyDbOpenGuard<KyDbLongTransaction> transaction(editing, KyDbOpenMode::eForRead);
    ASSERT_TRUE(transaction);
    for (KyDbObjectId id : made)
      EXPECT_TRUE(transaction->workSetHas(id, true));
  }
  ASSERT_EQ(edits.abortLongTransaction(editing), Kymo::eOk);
  runCommand("-QorWallAdd", {"0,0", "4000,0", ""});
  EXPECT_EQ(walls().size(), 1u) << "the discarded edit took its walls; the next is drawn alone";
}

TEST_F(QorWallAddTest, ThePreviewIsMeantForTheCurrentSpaceOfTheDrawing)
{
  // Derived from the prompt to get at its settings and its preview entity, which are looked at
  // without running a command.
  class Probe : public QorUiPromptWallCreateEx {
  public:
    KyDbDatabase* drawingOfPreview() const
    {
      return QorObjExPtr<QorDbWall>(settingsUnknown(), KyDbOpenMode::eForWrite).database();
    }
    KyDbObjectId ownerOfPreview() const { return entity()->ownerId(); }
  } probe;
  EXPECT_EQ(probe.drawingOfPreview(), drawing());
  // The preview has an owner and a drawing to take its settings from, though it has no id there. A
  // wall that simply belonged to nothing would have a null owner.
  EXPECT_EQ(probe.ownerOfPreview(), drawing()->currentSpaceId());
  EXPECT_TRUE(probe.entity()->objectId().isNull()) << "still in no drawing";
}

struct WallDistanceCase {
  const char* name;
  bool applied;
  double y;
};
// The distance of 300 is stored in the drawing for both rows, so the difference comes from the
// switch alone. The wall is picked along y = 0 and ends up at y = 300 when the switch is on.
const WallDistanceCase kWallDistanceCases[] = {
    {"MovedWhenTheDrawingSaysSo", true, 300},
    {"LeftWhereDrawnOtherwise", false, 0},
};
class QorWallAddDistance : public QorWallAddTest,
                           public ::testing::WithParamInterface<WallDistanceCase> {};

TEST_P(QorWallAddDistance, TheDrawingsWallDistanceMovesANewWall)
{
  const WallDistanceCase& c = GetParam();
  ASSERT_EQ(QorEdifexCoreDatabaseData::setWallDefaultDistance(drawing(), 300), Kymo::eOk);
  ASSERT_EQ(QorEdifexCoreDatabaseData::setApplyDistanceOnWallCreate(drawing(), c.applied),
            Kymo::eOk);
  const std::string said = runCommand("-QorWallAdd", {"0,0", "4000,0", ""});
  ASSERT_EQ(walls().size(), 1u) << said;
  // Drawn east, its left is north.
  expectAt(chain()[0].start, 0, c.y);
  expectAt(chain()[0].end, 4000, c.y);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallAddDistance, ::testing::ValuesIn(kWallDistanceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Last-used values ---------------------------------------------------------

TEST_F(QorWallAddTest, FirstUseWritesTheDefaultsAndTheNextCommandStartsWithThem)
{
  // The test means something only if no width is stored yet, so this stops it otherwise.
  ASSERT_TRUE(std::isnan(storedLength("Width")));
  // Enter at the first prompt draws nothing, yet the defaults must be written. Later tests use
  // this same call to fill the registry before they read the starting value.
  runCommand("-QorWallAdd", {""});
  const double width = storedLength("Width");
  EXPECT_FALSE(std::isnan(width));
  EXPECT_EQ(storedLength("Offset"), 0.0);
  std::string style;
  EXPECT_TRUE(storedText("StyleName", style));
  EXPECT_EQ(style, "Standard");
  runCommand("-QorWallAdd", {"0,0", "3000,0", ""});
  EXPECT_EQ(widthOf(0), width);
}

// The first run stops after the width with no further wall, so the registry must keep the loaded
// value. The second draws one more wall with 275, and this is what gets the width written.
TEST_F(QorWallAddTest, AWidthChangedMidCommandIsWrittenAfterEachWall)
{
  runCommand("-QorWallAdd", {""});
  const double loaded = storedLength("Width");
  runCommand("-QorWallAdd", {"0,0", "3000,0", "WIdth", "275"});
  EXPECT_EQ(storedLength("Width"), loaded) << "nothing written before the wall";
  runCommand("-QorWallAdd", {"0,0", "3000,0", "WIdth", "275", "3000,3000", ""});
  EXPECT_EQ(storedLength("Width"), 275.0);
  runCommand("-QorWallAdd", {"0,0", "3000,0", ""});
  EXPECT_EQ(widthOf(walls().size() - 1), 275.0) << "the next command starts with it";
}

// The comparison with the loaded value must not decide whether to write: 275 has been stored in
// the meantime, so going back to the first width is a change too. Skipping it would leave 275 for
// the next command.
TEST_F(QorWallAddTest, AWidthSetBackToTheLoadedOneIsWrittenBackToo)
{
  runCommand("-QorWallAdd", {""});
  const double loaded = storedLength("Width");
  ASSERT_NE(loaded, 275.0);
  // std::to_string writes six decimals, which is enough here only for a default width that needs
  // no more.
  const std::string back = std::to_string(loaded);
  runCommand("-QorWallAdd",
             {"0,0", "3000,0", "WIdth", "275", "3000,3000", "WIdth", back.c_str(), "0,3000", ""});
  EXPECT_EQ(storedLength("Width"), loaded);
}

// The second command names no style and has to pick up Block from the first. The last one changes
// the style by matching a wall, without the style keyword, and that must be remembered in the same
// way.
TEST_F(QorWallAddTest, AStyleUsedLastIsTheNextCommandsAndAMatchedOneIsWritten)
{
  addFixedStyle();
  runCommand("-QorWallAdd", {"STyle", "Block", "0,0", "3000,0", ""});
  runCommand("-QorWallAdd", {"0,0", "0,3000", ""});
  ASSERT_EQ(walls().size(), 2u);
  KyDbObjectId block;
  ASSERT_EQ(qorRecordNamed<QorDictWallStyle>(drawing(), "Block", block), Kymo::eOk);
  EXPECT_EQ(KyDbOpenGuard<QorDbWall>(walls()[1], KyDbOpenMode::eForRead)->styleId(), block);
  // Matched from a wall of the standard style, the style written is that one.
  auto source = std::make_unique<QorDbWall>();
  source->setDatabaseDefaults(drawing());
  ASSERT_EQ(source->setLine({0, 5000, 0}, {4000, 5000, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
  QorDictWallStyle styles(drawing());
  ASSERT_TRUE(styles.isValid());
  ASSERT_EQ(source->setStyleId(styles.getStandardRecordId()), Kymo::eOk);
  const std::string pick = add(std::move(source)).handle().text();
  runCommand("-QorWallAdd", {"Match", pick, "Style", "0,0", "-3000,0", ""});
  std::string style;
  ASSERT_TRUE(storedText("StyleName", style));
  EXPECT_EQ(style, "Standard");
}

// A value changed on the palette, not typed at a prompt, must reach the registry when the wall is
// made.
TEST_F(QorWallAddTest, ACleanupRadiusSetOnThePaletteIsWrittenAfterTheWall)
{
  QorWallPaletteUser user({"0,0", "3000,0", ""}, "CleanupRadius", "45");
  command("QorWallAdd")->function();
  EXPECT_EQ(user.why, "");
  ASSERT_EQ(walls().size(), 1u);
  EXPECT_EQ(storedLength("CleanupRadius"), 45.0);
}

/// The working drawing measured in `unit`.
void measureWallDrawingIn(KyDbDatabase* drawing, int unit)
{
  // Opened for write, so it has to be closed by hand before a command reads the unit. A failed
  // ASSERT here leaves only this function, and the calling test goes on.
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, drawing);
  ASSERT_NE(setUp, nullptr);
  EXPECT_EQ(setUp->setLinearUnit(unit), Kymo::eOk);
  setUp->close();
}

// first is the whole dialogue of the command that sets the value; holds judges the wall of the
// command after it.
struct LastUsedCase {
  const char* name;
  std::deque<std::string> first;
  bool (*holds)(const QorDbWall& next);
};
// The next command, answered with no keyword, draws from (0, 0) to (3000, 0).
const LastUsedCase kLastUsedCases[] = {
    {"Justification",
     {"Justify", "Right", "0,0", "3000,0", ""},
     [](const QorDbWall& w) { return w.justification() == QorDbWall::kRight; }},
    {"Height",
     {"Height", "3100", "0,0", "3000,0", ""},
     [](const QorDbWall& w) { return w.baseHeight() == 3100.0; }},
    {"BaselineOffset",
     {"OFfset", "100", "0,0", "3000,0", ""},
     [](const QorDbWall& w) { return w.startPoint().isEqualTo(KyGePoint3d(0, 100, 0)); }},
};
class QorWallAddLastUsed : public QorWallAddTest,
                           public ::testing::WithParamInterface<LastUsedCase> {};

// Both commands draw the same segment, so the second wall can differ from a default one only
// through what was remembered. For the offset row that means a start at (0, 100) without the
// keyword being given again.
TEST_P(QorWallAddLastUsed, IsTheNextCommandsStart)
{
  const LastUsedCase& c = GetParam();
  runCommand("-QorWallAdd", c.first);
  const std::string said = runCommand("-QorWallAdd", {"0,0", "3000,0", ""});
  ASSERT_EQ(walls().size(), 2u) << said;
  KyDbOpenGuard<QorDbWall> next(walls().back(), KyDbOpenMode::eForRead);
  EXPECT_TRUE(c.holds(*next.get())) << said;
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallAddLastUsed, ::testing::ValuesIn(kLastUsedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorWallAddTest, ACleanupRadiusSetOnThePaletteIsTheNextCommandsToo)
{
  {
    QorWallPaletteUser user({"0,0", "3000,0", ""}, "CleanupRadius", "45");
    command("QorWallAdd")->function();
  }
  runCommand("-QorWallAdd", {"0,3000", "3000,3000", ""});
  ASSERT_EQ(walls().size(), 2u);
  // The second wall is drawn in a separate place, and its radius is read at its start; 45 was
  // never given to this second command.
  KyDbOpenGuard<QorDbWall> next(walls().back(), KyDbOpenMode::eForRead);
  EXPECT_EQ(next->cleanupRadius(kQorWallStart), 45.0);
}

TEST_F(QorWallAddTest, FirstUseInAMetreDrawingDrawsItsOwnDefaultWidth)
{
  measureWallDrawingIn(drawing(), QorUnitCode::kMeter);
  // A wall that was not added to the drawing supplies the expected width in metres. Comparing with
  // a fixed number would tie the test to one set of defaults.
  QorDbWall defaults;
  defaults.setDatabaseDefaults(drawing());
  const std::string said = runCommand("-QorWallAdd", {"0,0", "3,0", ""});
  ASSERT_EQ(walls().size(), 1u) << said;
  EXPECT_NEAR(widthOf(0), defaults.width(), 1e-12);
}

// The points (0, 0), (4000, 0) and (8000, 0) fix no circle. After the message the second point is
// asked for again and not just the end: (4000, 4000) replaces (4000, 0), and one arc results.
TEST_F(QorWallAddTest, AnArcOfThreePointsOnALineIsSaidAndAskedAgain)
{
  const std::string said =
      runCommand("-QorWallAdd", {"0,0", "Arc", "4000,0", "8000,0", "4000,4000", "8000,0", ""});
  EXPECT_NE(said.find("must differ and not lie on one line"), std::string::npos) << said;
  const std::vector<WallEnds> got = chain();
  ASSERT_EQ(got.size(), 1u) << said;
  EXPECT_TRUE(got[0].arc);
}

// Four walls, one per command, in millimetres, metres, inches and millimetres again. The width 275
// is read back as 0.275 in metres. The 6 typed in the inch drawing must not come back as 152.4, so
// the fourth wall has 275 once more.
TEST_F(QorWallAddTest, MetricDrawingsShareTheirLengthsAndImperialOnesKeepTheirOwn)
{
  runCommand("-QorWallAdd", {"WIdth", "275", "0,0", "3000,0", ""});
  measureWallDrawingIn(drawing(), QorUnitCode::kMeter);
  runCommand("-QorWallAdd", {"0,0", "3,0", ""});
  EXPECT_NEAR(widthOf(1), 0.275, 1e-12) << "the same width, in metres";
  measureWallDrawingIn(drawing(), QorUnitCode::kInch);
  runCommand("-QorWallAdd", {"WIdth", "6", "0,0", "120,0", ""});
  measureWallDrawingIn(drawing(), QorUnitCode::kMillimeter);
  runCommand("-QorWallAdd", {"0,0", "3000,0", ""});
  EXPECT_NEAR(widthOf(3), 275.0, 1e-9) << "the inch drawing's width is its own";
}

// A width that comes from a picked wall is no choice to remember: the walls get 333, and the
// registry keeps the width loaded before. Index 0 is the picked wall, 1 and 2 are the new ones.
TEST_F(QorWallAddTest, ASeededCommandWritesNoLastUsedValues)
{
  runCommand("-QorWallAdd", {""});
  const double loaded = storedLength("Width");
  auto source = std::make_unique<QorDbWall>();
  source->setDatabaseDefaults(drawing());
  ASSERT_EQ(source->setLine({0, 5000, 0}, {4000, 5000, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
  ASSERT_EQ(source->setWidth(333), Kymo::eOk);
  const KyDbObjectId picked = add(std::move(source));
  const std::string said =
      runCommand("QorWallAddSelected", {picked.handle().text(), "0,0", "3000,0", "3000,3000", ""});
  const KyDbObjectIdArray made = walls();
  ASSERT_EQ(made.size(), 3u) << said;
  EXPECT_EQ(widthOf(1), 333.0) << "the picked wall's width";
  EXPECT_EQ(storedLength("Width"), loaded);
  // The copy/match service heard of each new wall with the one it is like.
  const auto& told = qorElementCopyRecords();
  // The list may hold entries from earlier work, so the last two are looked at. The length is
  // checked first, as told.size() - 2 would wrap round for a shorter list.
  ASSERT_GE(told.size(), 2u);
  EXPECT_EQ(told[told.size() - 2], std::make_pair(picked, made[1]));
  EXPECT_EQ(told.back(), std::make_pair(picked, made[2]));
}

// The walls a command starts from ------------------------------------------

TEST_F(QorWallAddTest, ASeededCommandKeepsTheRoofLineHeightAndDropsTheInterferences)
{
  const KyDbObjectId box =
      add(std::make_unique<KyDbLine>(KyGePoint3d(0, 9000, 0), KyGePoint3d(10, 9000, 0)));
  auto source = std::make_unique<QorDbWall>();
  source->setDatabaseDefaults(drawing());
  ASSERT_EQ(source->setLine({0, 5000, 0}, {4000, 5000, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
  // Two points, one at each end, both 400 below the top, make a level roof line.
  auto roof = std::make_unique<QorWallCutLine>(QorWallCutLine::kRoof);
  for (int end : {QorWallCutLineVertex::kFromStart, QorWallCutLineVertex::kFromEnd})
    ASSERT_EQ(roof->addVertex({0.0, end, -400.0, QorWallCutLineVertex::kFromTop}), Kymo::eOk);
  ASSERT_EQ(source->setRoofLine(std::move(roof)), Kymo::eOk);
  ASSERT_EQ(source->addInterference({box, QorWallInterference::kSubtractive}), Kymo::eOk);
  const KyDbObjectId picked = add(std::move(source));
  const std::string said =
      runCommand("QorWallAddSelected", {picked.handle().text(), "0,0", "3000,0", ""});
  ASSERT_EQ(walls().size(), 2u) << said;
  KyDbOpenGuard<QorDbWall> made(walls().back(), KyDbOpenMode::eForRead);
  // Interferences point at another object, the line added above, which has nothing to do with the
  // new wall; the roof line is a matter of the wall's own shape.
  EXPECT_EQ(made->interferences().count(), 0);
  const QorWallCutLine* line = made->roofLine();
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->vertexCount(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(line->vertexAt(i)->verticalOffset, -400.0) << "the picked wall's height, kept";
    EXPECT_EQ(line->vertexAt(i)->verticalReference, QorWallCutLineVertex::kFromTop);
  }
}

// The value must replace the height copied from the picked wall and not be added to it: -400
// becomes -100, not -500, with the reference still at the top.
TEST_F(QorWallAddTest, ARoofLineHeightSetOnThePaletteMovesThePickedWallsRoofLine)
{
  auto source = std::make_unique<QorDbWall>();
  source->setDatabaseDefaults(drawing());
  ASSERT_EQ(source->setLine({0, 5000, 0}, {4000, 5000, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
  auto roof = std::make_unique<QorWallCutLine>(QorWallCutLine::kRoof);
  for (int end : {QorWallCutLineVertex::kFromStart, QorWallCutLineVertex::kFromEnd})
    ASSERT_EQ(roof->addVertex({0.0, end, -400.0, QorWallCutLineVertex::kFromTop}), Kymo::eOk);
  ASSERT_EQ(source->setRoofLine(std::move(roof)), Kymo::eOk);
  const KyDbObjectId picked = add(std::move(source));
  {
    // Set at answer 1, since answer 0 picks the wall and the settings to change come with the
    // prompts after that.
    QorWallPaletteInput input({picked.handle().text(), "0,0", "3000,0", ""}, kQorWallRooflineOffset,
                              -100, 1);
    command("QorWallAddSelected")->function();
    ASSERT_TRUE(input.set);
  }
  ASSERT_EQ(walls().size(), 2u);
  KyDbOpenGuard<QorDbWall> made(walls().back(), KyDbOpenMode::eForRead);
  const QorWallCutLine* line = made->roofLine();
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->vertexCount(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(line->vertexAt(i)->verticalOffset, -100.0);
    EXPECT_EQ(line->vertexAt(i)->verticalReference, QorWallCutLineVertex::kFromTop);
  }
}

// The source has one of each kind of addition. Those that depend on its place or on its neighbours
// must be gone from the new wall, while the sweep must come over with its contents, shown by
// mirrorX.
TEST_F(QorWallAddTest, ASeededWallKeepsItsSweepsAndDropsWhatTiedItToItsNeighbours)
{
  const KyDbObjectId box =
      add(std::make_unique<KyDbLine>(KyGePoint3d(0, 9000, 0), KyGePoint3d(10, 9000, 0)));
  auto source = std::make_unique<QorDbWall>();
  source->setDatabaseDefaults(drawing());
  ASSERT_EQ(source->setLine({0, 5000, 0}, {4000, 5000, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
  QorWallComponentOverride priority;
  priority.kind = QorWallComponentOverride::kPriority;
  priority.priority = 700;
  ASSERT_EQ(source->addOverride(priority), Kymo::eOk);
  ASSERT_EQ(source->addMergeRecord(QorWallMergeRecord{}), Kymo::eOk);
  ASSERT_EQ(source->addWallModifier(QorWallModifier{}), Kymo::eOk);
  ASSERT_EQ(source->addInterference({box, QorWallInterference::kAdditive}), Kymo::eOk);
  QorWallSweep sweep;
  sweep.mirrorX = 1;
  ASSERT_EQ(source->addSweep(sweep), Kymo::eOk);
  const KyDbObjectId picked = add(std::move(source));
  const std::string said =
      runCommand("QorWallAddSelected", {picked.handle().text(), "0,0", "3000,0", ""});
  ASSERT_EQ(walls().size(), 2u) << said;
  KyDbOpenGuard<QorDbWall> made(walls().back(), KyDbOpenMode::eForRead);
  EXPECT_EQ(made->overrides().count(), 0);
  EXPECT_EQ(made->mergeRecords().count(), 0);
  EXPECT_EQ(made->wallModifiers().count(), 0);
  EXPECT_EQ(made->interferences().count(), 0);
  ASSERT_EQ(made->sweeps().count(), 1);
  EXPECT_EQ(made->sweeps().at(0)->mirrorX, 1);
}

// The picked wall gives its settings but not its curve. Otherwise (3000, 0) would be read as an
// arc's second point and no new wall would result.
TEST_F(QorWallAddTest, ACurvedWallPickedToStartFromStillStartsAStraightSegment)
{
  auto source = std::make_unique<QorDbWall>();
  source->setDatabaseDefaults(drawing());
  ASSERT_EQ(source->setArc({0, 5000, 0}, {2000, 7000, 0}, {4000, 5000, 0}, KyGeVector3d::kZAxis),
            Kymo::eOk);
  const KyDbObjectId picked = add(std::move(source));
  const std::string said =
      runCommand("QorWallAddSelected", {picked.handle().text(), "0,0", "3000,0", ""});
  const std::vector<WallEnds> got = chain();
  ASSERT_EQ(got.size(), 2u) << said;
  EXPECT_FALSE(got.back().arc);
  expectAt(got.back().end, 3000, 0);
}

/// Answers the prompts and reads the width-derived length of the running
/// command's settings as they first show.
class QorDerivedLengthProbe : public QorPromptTestInput {
public:
  using QorPromptTestInput::QorPromptTestInput;
  std::optional<std::string> answer(const std::string& prompt) override
  {
    // From the first prompt that has the command's settings on the palette.
    if (length < 0.0)
      if (const QorWallSettings* settings = qorWallSettingsOf(kyedGetIUnknownForCurrentCommand()))
        length = settings->realProperty(kQorWallWidthDerivedLength);
    return QorPromptTestInput::answer(prompt);
  }
  // Negative until a value has been read, which makes the probe try again at the next prompt. For
  // the command that asks for a wall first, the settings appear later than the first prompt.
  double length = -1.0;
};

struct DerivedLengthCase {
  const char* name;
  const char* command;
  bool picked; // the command is answered a wall 333 wide first
  double length;
};
// The last-used width is 300.
const DerivedLengthCase kDerivedLengthCases[] = {
    {"OfTheLastUsedWidth", "QorWallAdd", false, 50.0},
    {"OfThePickedWallsWidth", "QorWallAddSelected", true, 55.5},
};
class QorWallAddDerivedLength : public QorWallAddTest,
                                public ::testing::WithParamInterface<DerivedLengthCase> {};

TEST_P(QorWallAddDerivedLength, IsASixthOfTheWidthTheCommandStartsWith)
{
  const DerivedLengthCase& c = GetParam();
  // Puts 300 into the registry as the last-used width for the command under test.
  runCommand("-QorWallAdd", {"WIdth", "300", "0,0", "3000,0", ""});
  auto source = std::make_unique<QorDbWall>();
  source->setDatabaseDefaults(drawing());
  ASSERT_EQ(source->setLine({0, 5000, 0}, {4000, 5000, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
  ASSERT_EQ(source->setWidth(333), Kymo::eOk);
  const std::string pick = add(std::move(source)).handle().text();
  // The segment is the same for both rows; the pick goes in front for the command that begins by
  // asking for a wall.
  std::deque<std::string> answers = {"0,8000", "3000,8000", ""};
  if (c.picked)
    answers.push_front(pick);
  QorDerivedLengthProbe probe(answers);
  command(c.command)->function();
  EXPECT_EQ(probe.length, c.length);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallAddDerivedLength, ::testing::ValuesIn(kDerivedLengthCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// Answers the prompts and, at each, notes where the preview of the running
/// command starts.
class QorPreviewProbe : public QorPromptTestInput {
public:
  using QorPromptTestInput::QorPromptTestInput;
  std::optional<std::string> answer(const std::string& prompt) override
  {
    const QorObjExPtr<QorDbWall> preview(kyedGetIUnknownForCurrentCommand(),
                                         KyDbOpenMode::eForRead);
    // Notes a point far from any expected one when there is no preview, so the list still has one
    // entry per prompt and the indices below stay right.
    starts.push_back(preview ? preview->startPoint() : KyGePoint3d(-1, -1, -1));
    return QorPromptTestInput::answer(prompt);
  }
  std::vector<KyGePoint3d> starts;
};

TEST_F(QorWallAddTest, AfterEachWallThePreviewStartsAtItsEnd)
{
  std::vector<KyGePoint3d> starts;
  {
    QorPreviewProbe probe({"0,0", "3000,0", "3000,4000", ""});
    command("QorWallAdd")->function();
    starts = probe.starts;
  }
  ASSERT_EQ(walls().size(), 2u);
  // Four answers, four prompts: 0 asks for the start, 1 for the first end, 2 and 3 follow a
  // finished wall. Those last two must already show the preview at (3000, 0) and at (3000, 4000).
  ASSERT_EQ(starts.size(), 4u);
  // Asked for the second and the third end, before the cursor moves.
  expectAt(starts[2], 3000, 0);
  expectAt(starts[3], 3000, 4000);
}

// The second wall is built without the command, on the same points and with the standard style set
// by name. Comparing data() as a whole means that a setting the command adds or forgets will show,
// not just the ones named below it.
TEST_F(QorWallAddTest, AWallDrawnAtTheCommandLineEqualsTheOneTheLibraryPlaces)
{
  const std::string said = runCommand("-QorWallAdd", {"0,0", "0,8000", ""});
  // What the library places with the drawing's defaults and its standard style.
  KyDbObjectId standard;
  ASSERT_EQ(qorRecordNamed<QorDictWallStyle>(drawing(), "Standard", standard), Kymo::eOk);
  auto library = std::make_unique<QorDbWall>();
  library->setDatabaseDefaults(drawing());
  ASSERT_EQ(library->setLine(KyGePoint3d(0, 0, 0), KyGePoint3d(0, 8000, 0), KyGeVector3d::kZAxis),
            Kymo::eOk);
  ASSERT_EQ(library->setStyleId(standard), Kymo::eOk);
  add(std::move(library));
  const KyDbObjectIdArray made = walls();
  ASSERT_EQ(made.size(), 2u) << said;
  KyDbOpenGuard<QorDbWall> drawn(made[0], KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbWall> placed(made[1], KyDbOpenMode::eForRead);
  EXPECT_TRUE(placed->data() == drawn->data());
  EXPECT_EQ(placed->styleId(), drawn->styleId());
  EXPECT_EQ(placed->width(), drawn->width());
  EXPECT_EQ(placed->layerId(), drawn->layerId());
}

// Walls come from two commands, one converting a line and one drawing, and both must follow the
// drawing's setting, which is seen as graph line position 1.
TEST_F(QorWallAddTest, NewWallsPutTheirGraphLineOnTheBaselineWhenTheDrawingDoes)
{
  ASSERT_EQ(QorEdifexCoreDatabaseData::setGraphLineOnBaseline(drawing(), true), Kymo::eOk);
  add(std::make_unique<KyDbLine>(KyGePoint3d(0, 9000, 0), KyGePoint3d(5000, 9000, 0)));
  runCommand("QorWallConvert", {"all", "", "No"});
  runCommand("-QorWallAdd", {"0,0", "3000,0", ""});
  const KyDbObjectIdArray made = walls();
  ASSERT_EQ(made.size(), 2u);
  for (KyDbObjectId id : made) {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(wall->graphLinePosition(), 1);
  }
}

// The document's tool -------------------------------------------------------

/// A palette tool for walls: its held settings stand for a wall of its own,
/// every property carried.
class QorTestWallTool : public QorToolBase {
public:
  // The wall must be prepared from the drawing before the settings are attached to it and take
  // their values from it.
  explicit QorTestWallTool(KyDbDatabase* database)
      : mSettings(CComObject<QorWallSettings>::create())
  {
    qorPrepareWallTemplate(mWall, database);
    mSettings->holdObject(&mWall);
    mSettings->takeFrom(mWall, database);
  }
  // Others may still hold a reference to the settings when the tool goes, as
  // propertyStateInterface hands them out. The link to mWall is therefore cut first, or they would
  // point at a member that no longer exists.
  ~QorTestWallTool() override { mSettings->holdObject(nullptr); }
  QorWallSettings& settings() { return *mSettings; }
  bool propertyStateInterface(CComPtr<IUnknown>& held, bool) override
  {
    // Assigning to the smart pointer adds a reference, so the caller's hold on the settings is its
    // own.
    held = mSettings->GetUnknown();
    return true;
  }
  bool entityClass(const KyRxClass*& cls) override
  {
    cls = QorDbWall::desc();
    return true;
  }
  HRESULT loadFromXml(pugi::xml_node) override { return S_OK; }
  HRESULT saveToXml(pugi::xml_node) override { return S_OK; }
  // Does nothing, as the tests start the commands themselves and use the tool just for the
  // settings it carries.
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override
  {
    return S_OK;
  }
  HRESULT onPropertiesAttached() override { return S_OK; }

private:
  QorDbWall mWall;
  CComPtr<CComObject<QorWallSettings>> mSettings;
};

struct ConvertToolCase {
  const char* name;
  // Whether the tool is made the document's; it is built in both rows.
  bool recorded; // a tool 250 wide, justified right, with a cleanup group, is the document's
  bool wide;
};
const ConvertToolCase kConvertToolCases[] = {
    {"TheDocumentsToolShapesEveryWall", true, true},
    {"WithoutOneTheDrawingsDefaults", false, false},
};
class QorWallConvertTool : public QorWallAddTest,
                           public ::testing::WithParamInterface<ConvertToolCase> {};

// The line and the circle together give three walls, and all three must have the tool's width,
// justification and group. Without a recorded tool the same objects must get the drawing's values,
// so the existence of a tool alone changes nothing.
TEST_P(QorWallConvertTool, GivesTheTemplateItsValues)
{
  const ConvertToolCase& c = GetParam();
  KyDbObjectId group;
  {
    QorDictCleanupGroupDef groups(drawing());
    ASSERT_TRUE(groups.isValid());
    ASSERT_EQ(groups.setAt("Outer", groups.createRecord(), &group), Kymo::eOk);
  }
  auto* made = new QorTestWallTool(drawing());
  // From here the reference in tool keeps the object alive; made is a plain pointer to the same
  // object and may be used as long as tool is held.
  CComPtr<IKymoTool> tool;
  made->QueryInterface(IKymoTool::iid, reinterpret_cast<void**>(&tool));
  ASSERT_EQ(made->settings().putProperty(kQorWallWidth, CComVariant(250.0)), S_OK);
  ASSERT_EQ(made->settings().putProperty(kQorWallJustification, CComVariant(2)), S_OK);
  ASSERT_EQ(made->settings().putTextProperty(kQorWallCleanupGroupDef, "Outer"), S_OK);
  QorPanelsDocReactor* map = qorToolDocuments();
  ASSERT_NE(map, nullptr);
  if (c.recorded) {
    ASSERT_EQ(map->setPendingTool(mDocument, tool), 0);
  }
  add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(5000, 0, 0)));
  add(std::make_unique<KyDbCircle>(KyGePoint3d(0, 9000, 0), KyGeVector3d::kZAxis, 2000.0));
  const std::string said = runCommand("QorWallConvert", {"all", "", "No"});
  CComPtr<IUnknown> still;
  // Asked before the next line clears it, to see whether the command left the tool in place. The
  // clearing keeps this tool from shaping walls in later commands on the document.
  map->getPendingTool(mDocument, &still);
  map->setPendingTool(mDocument, nullptr);
  QorDbWall defaults;
  qorPrepareWallTemplate(defaults, drawing());
  const KyDbObjectIdArray converted = walls();
  ASSERT_EQ(converted.size(), 3u) << said;
  for (KyDbObjectId id : converted) {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(wall->width(), c.wide ? 250.0 : defaults.width());
    EXPECT_EQ(wall->justification(), c.wide ? QorDbWall::kRight : defaults.justification());
    EXPECT_EQ(wall->cleanupGroupDefId(), c.wide ? group : defaults.cleanupGroupDefId());
    // The same in both rows, for the tool was not given another style.
    EXPECT_EQ(wall->styleId(), defaults.styleId());
  }
  EXPECT_EQ(bool(still), c.recorded) << "the tool stays the document's";
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallConvertTool, ::testing::ValuesIn(kConvertToolCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The tool gives a width of 250 and an offset of 100, and the wall shows both: it is 250 wide and
// starts at y = 100. The registry must still hold the earlier width and an offset of 0, so that
// the next command without a tool starts from what the user chose.
TEST_F(QorWallAddTest, TheDocumentsToolShapesTheWallsAndIsNoChoiceOfTheUsers)
{
  runCommand("-QorWallAdd", {""});
  const double loaded = storedLength("Width");
  ASSERT_NE(loaded, 250.0);
  auto* made = new QorTestWallTool(drawing());
  CComPtr<IKymoTool> tool;
  made->QueryInterface(IKymoTool::iid, reinterpret_cast<void**>(&tool));
  ASSERT_EQ(made->settings().putProperty(kQorWallWidth, CComVariant(250.0)), S_OK);
  ASSERT_EQ(made->settings().setCreationValue(kQorWallBaselineOffset, 100), S_OK);
  QorPanelsDocReactor* map = qorToolDocuments();
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->setPendingTool(mDocument, tool), 0);
  const std::string said = runCommand("-QorWallAdd", {"0,0", "3000,0", ""});
  CComPtr<IUnknown> recorded;
  // Read between the command and the clearing, the one moment that shows whether the command has
  // used up the tool.
  map->getPendingTool(mDocument, &recorded);
  map->setPendingTool(mDocument, nullptr);
  ASSERT_EQ(walls().size(), 1u) << said;
  EXPECT_EQ(widthOf(0), 250.0);
  expectAt(chain()[0].start, 0, 100);
  // Remembered as in force, the tool's values are not written as the user's.
  EXPECT_EQ(storedLength("Width"), loaded);
  EXPECT_EQ(storedLength("Offset"), 0.0);
  EXPECT_TRUE(recorded) << "the tool stays the document's for the command it started";
}

} // namespace
