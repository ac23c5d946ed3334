// QorWallFilletTest.cpp - "QorFillet" and "QorChamfer" on walls: arcs,
// sharp corners and chamfer walls, the refusals that change nothing, and
// other objects handed to the host's commands with their pick.
#include <deque>
#include <numbers>

#include "KyDbLine.h"
#include "QorEdVars.h"
#include "QorWallFillet.h"
#include "QorWallTest.h"

namespace {

// Gives each test the same settings to start from: radius and chamfer values of 0, trimming on,
// and chamfers by two distances. A test then sets just what it is about, and a value left by an
// earlier test can't reach it.
class QorWallFilletTest : public QorWallTest {
protected:
  void SetUp() override
  {
    // The base set-up runs first, so that the settings are made on top of whatever it prepares.
    QorWallTest::SetUp();
    for (const char* name : {"FILLETRAD", "CHAMFERA", "CHAMFERB", "CHAMFERC", "CHAMFERD"})
      qorSetSysVarReal(name, 0.0);
    qorSetSysVarInt("TRIMMODE", 1);
    qorSetSysVarInt("CHAMMODE", 0);
  }
  /// The walls added after the first `count`.
  KyDbObjectIdArray added(std::size_t count) const
  {
    const KyDbObjectIdArray all = walls();
    // The smaller of the two numbers keeps the iterator within the list: with fewer walls than
    // expected the result is empty instead of reading past the end.
    return {all.begin() + std::min(count, all.size()), all.end()};
  }
};

TEST_F(QorWallFilletTest, TwoParallelWallsGetAHalfCircleWallAcrossTheirEnds)
{
  const KyDbObjectId a = addWall({0, 0, 0}, {4000, 0, 0});
  const KyDbObjectId b = addWall({0, 2000, 0}, {5000, 2000, 0});
  // Set to a value that would show if it were used: between parallel walls the radius is half
  // their distance, 2000 / 2 = 1000.
  qorSetSysVarReal("FILLETRAD", 300.0);
  // The second pick is nearer the start of its wall, 2000 against 3000, yet the end is what gets
  // cut. The end of the first wall, at x = 4000, decides where the half circle goes, and the
  // second is shortened from 5000 to the point square across from it.
  runCommand("QorFillet", {at(3500, 0), at(2000, 2000)});
  const KyDbObjectIdArray arcs = added(2);
  ASSERT_EQ(arcs.size(), 1u);
  KyDbOpenGuard<QorDbWall> arc(arcs[0], KyDbOpenMode::eForRead);
  const QorWallBaseline line = arc->baselineGeometry();
  EXPECT_TRUE(line.isArc());
  EXPECT_NEAR(line.radius(), 1000.0, 1e-6) << "the radius setting plays no part";
  EXPECT_TRUE(line.centre().isEqualTo({4000, 1000, 0}));
  EXPECT_TRUE(ends(a).second.isEqualTo({4000, 0, 0})) << "the first wall stays";
  EXPECT_TRUE(ends(b).second.isEqualTo({4000, 2000, 0})) << "the second is cut to the foot point";
}

// The baselines y = 0 and x = 5000 cross at (5000, 0). Both walls grow by 1000 to reach it, and
// with no arc to draw, no third wall is added.
TEST_F(QorWallFilletTest, RadiusZeroWithTrimMakesASharpCorner)
{
  const KyDbObjectId a = addWall({0, 0, 0}, {4000, 0, 0});
  const KyDbObjectId b = addWall({5000, 1000, 0}, {5000, 5000, 0});
  runCommand("QorFillet", {at(2000, 0), at(5000, 3000)});
  EXPECT_TRUE(ends(a).second.isEqualTo({5000, 0, 0}));
  EXPECT_TRUE(ends(b).first.isEqualTo({5000, 0, 0}));
  EXPECT_TRUE(added(2).empty());
}

// The second wall lies 1000 higher, so the baselines don't meet in space. The corner is found in
// plan, and each moved end keeps the z of its own wall.
TEST_F(QorWallFilletTest, EachWallKeepsItsOwnHeightAtTheCorner)
{
  const KyDbObjectId a = addWall({0, 0, 0}, {4000, 0, 0});
  const KyDbObjectId b = addWall({5000, 1000, 1000}, {5000, 5000, 1000});
  runCommand("QorFillet", {at(2000, 0), at(5000, 3000)});
  EXPECT_TRUE(ends(a).second.isEqualTo({5000, 0, 0}));
  EXPECT_TRUE(ends(b).first.isEqualTo({5000, 0, 1000})) << "the second stays a storey up";
  EXPECT_TRUE(ends(b).second.isEqualTo({5000, 5000, 1000}));
}

TEST_F(QorWallFilletTest, RadiusZeroWithoutTrimDoesNothingAndSaysNothing)
{
  addWall({0, 0, 0}, {4000, 0, 0});
  addWall({5000, 1000, 0}, {5000, 5000, 0});
  qorSetSysVarInt("TRIMMODE", 0);
  const std::string before = entities();
  const std::string said = runCommand("QorFillet", {at(2000, 0), at(5000, 3000)});
  EXPECT_TRUE(entities() == before);
  // Cuts the output off at the record of the prompts and takes its last line. That line must be
  // the settings, so nothing was printed after them. With no line break before it, rfind gives
  // npos, and npos + 1 is 0, the start of the text.
  const std::string printed = said.substr(0, said.find("\nasked:"));
  EXPECT_EQ(printed.substr(printed.rfind('\n') + 1), "Current settings: Mode = No, Radius = 0.0000")
      << said;
}

// At a right angle the tangent points lie one radius from the corner: 5000 - 500 = 4500 on the
// first wall and y = 500 on the second. The centre is 500 from both baselines, at (4500, 500).
TEST_F(QorWallFilletTest, AnArcWallJoinsTheTangentPointsAndTheWallsRunToThem)
{
  const KyDbObjectId a = addWall({0, 0, 0}, {4000, 0, 0});
  const KyDbObjectId b = addWall({5000, 1000, 0}, {5000, 5000, 0});
  qorSetSysVarReal("FILLETRAD", 500.0);
  runCommand("QorFillet", {at(2000, 0), at(5000, 3000)});
  EXPECT_TRUE(ends(a).second.isEqualTo({4500, 0, 0}));
  EXPECT_TRUE(ends(b).first.isEqualTo({5000, 500, 0}));
  const KyDbObjectIdArray arcs = added(2);
  ASSERT_EQ(arcs.size(), 1u);
  KyDbOpenGuard<QorDbWall> arc(arcs[0], KyDbOpenMode::eForRead);
  EXPECT_NEAR(arc->baselineGeometry().radius(), 500.0, 1e-6);
  EXPECT_TRUE(arc->baselineGeometry().centre().isEqualTo({4500, 500, 0}));
}

TEST_F(QorWallFilletTest, ARadiusThatDoesNotFitSaysSoAndChangesNothing)
{
  addWall({0, 0, 0}, {4000, 0, 0});
  addWall({5000, 1000, 0}, {5000, 5000, 0});
  // The tangent points would lie 6000 from the corner, but the far ends of both walls are only
  // 5000 from it, so the arc would need more wall than there is.
  qorSetSysVarReal("FILLETRAD", 6000.0);
  const std::string before = entities();
  const std::string said = runCommand("QorFillet", {at(2000, 0), at(5000, 3000)});
  EXPECT_NE(said.find("arc doesn't fit"), std::string::npos) << said;
  EXPECT_TRUE(entities() == before);
}

TEST_F(QorWallFilletTest, AChamferOfDistancesZeroAndTenRunsTheFirstToTheCorner)
{
  const KyDbObjectId a = addWall({0, 0, 0}, {4000, 0, 0});
  const KyDbObjectId b = addWall({5000, 1000, 0}, {5000, 5000, 0});
  // The first distance stays 0 from the set-up, so the first wall runs right to the corner at
  // (5000, 0) and the second starts 10 above it. The joining wall is just those 10 long: one zero
  // distance doesn't make it a sharp corner.
  qorSetSysVarReal("CHAMFERB", 10.0);
  runCommand("QorChamfer", {at(2000, 0), at(5000, 3000)});
  EXPECT_TRUE(ends(a).second.isEqualTo({5000, 0, 0}));
  EXPECT_TRUE(ends(b).first.isEqualTo({5000, 10, 0}));
  const KyDbObjectIdArray joining = added(2);
  ASSERT_EQ(joining.size(), 1u);
  const auto [start, end] = ends(joining[0]);
  EXPECT_TRUE(start.isEqualTo({5000, 0, 0})) << start.x << "," << start.y;
  EXPECT_TRUE(end.isEqualTo({5000, 10, 0})) << end.x << "," << end.y;
}

TEST_F(QorWallFilletTest, AChamferLongerThanTheWallSaysSoAndChangesNothing)
{
  addWall({0, 0, 0}, {4000, 0, 0});
  addWall({5000, 1000, 0}, {5000, 5000, 0});
  // Measured from the corner, the first wall is 5000 long and can't give up 8000. The second
  // distance would fit by itself; the command has to refuse before it moves either wall.
  qorSetSysVarReal("CHAMFERA", 8000.0);
  qorSetSysVarReal("CHAMFERB", 100.0);
  const std::string before = entities();
  const std::string said = runCommand("QorChamfer", {at(2000, 0), at(5000, 3000)});
  EXPECT_NE(said.find("chamfer doesn't fit"), std::string::npos) << said;
  EXPECT_TRUE(entities() == before);
}

TEST_F(QorWallFilletTest, APickedLineGoesToTheHostsCommandWithItsPointAndUnitModeComesBack)
{
  add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(4000, 0, 0)));
  // Set to a known value first, so that the last check can tell whether the command put it back
  // after queuing text for the host.
  qorSetSysVarInt("UNITMODE", 0);
  runCommand("QorFillet", {"mUltiple", at(1000, 0)});
  const std::string queued = mDocument->takeQueuedText();
  // A position of 0 means that the queued text begins this way: the host's command, then the
  // option already chosen, then the picked point. Without the last two the user would have to
  // answer again.
  EXPECT_EQ(queued.find("._fillet\n_mUltiple\n1000"), 0u) << queued;
  // Starts at a value the setting doesn't have, so a failed read can't pass for 0.
  int unitMode = -1;
  qorGetSysVarInt("UNITMODE", &unitMode);
  EXPECT_EQ(unitMode, 0);
}

TEST_F(QorWallFilletTest, TheJoiningWallTakesNoneOfTheSecondWallsRecords)
{
  const KyDbObjectId a = addWall({0, 0, 0}, {4000, 0, 0});
  const KyDbObjectId b = addWall({5000, 1000, 0}, {5000, 5000, 0});
  {
    KyDbOpenGuard<QorDbWall> second(b, KyDbOpenMode::eForWrite);
    ASSERT_EQ(second->addMergeRecord({a, 0}), Kymo::eOk);
    ASSERT_EQ(second->addInterference({a, QorWallInterference::kAdditive}), Kymo::eOk);
    ASSERT_EQ(second->addSweep({0, {}, 0, 0}), Kymo::eOk);
  }
  qorSetSysVarReal("FILLETRAD", 500.0);
  runCommand("QorFillet", {at(2000, 0), at(5000, 3000)});
  const KyDbObjectIdArray arcs = added(2);
  ASSERT_EQ(arcs.size(), 1u);
  KyDbOpenGuard<QorDbWall> arc(arcs[0], KyDbOpenMode::eForRead);
  EXPECT_EQ(arc->mergeRecords().count(), 0);
  EXPECT_EQ(arc->interferences().count(), 0);
  EXPECT_EQ(arc->sweeps().count(), 1) << "sweeps stay";
}

TEST_F(QorWallFilletTest, ACurvedWallIsRefusedAtTheFirstPick)
{
  auto made = std::make_unique<QorDbWall>();
  made->setDatabaseDefaults(drawing());
  // A half circle from (0, 0) over (1000, 1000) to (2000, 0); the first pick is the top of it.
  made->setArc({0, 0, 0}, {1000, 1000, 0}, {2000, 0, 0}, KyGeVector3d::kZAxis);
  add(std::move(made));
  // The last point is an answer that should stay unused. Even with "mUltiple" on, the refusal ends
  // the command instead of asking for another wall.
  const std::string said = runCommand("QorFillet", {"mUltiple", at(1000, 1000), at(0, 0)});
  EXPECT_NE(said.find("Curved walls can't be filleted"), std::string::npos) << said;
  EXPECT_EQ(said.find("Select second wall"), std::string::npos) << "the command ends: " << said;
}

} // namespace

namespace {

/// A chamfer by a length of 500 on the first wall and an angle of 45
/// degrees, the second wall rising from or falling to the corner: both
/// chamfer points lie 500 from the corner.
struct AngleCase {
  const char* name;
  KyGePoint3d start2, end2, pick2, onSecond;
};
// The second wall lies on x = 5000 in both rows, once above and once below the first, so the angle
// has to be turned towards the side on which the second wall lies.
const AngleCase kAngleCases[] = {
    {"SecondWallAbove", {5000, 1000, 0}, {5000, 5000, 0}, {5000, 3000, 0}, {5000, 500, 0}},
    {"SecondWallBelow", {5000, -1000, 0}, {5000, -5000, 0}, {5000, -3000, 0}, {5000, -500, 0}},
};

class QorWallChamferAngle : public QorWallFilletTest,
                            public ::testing::WithParamInterface<AngleCase> {};

TEST_P(QorWallChamferAngle, CutsBothWallsAtTheTurnedRay)
{
  const AngleCase& c = GetParam();
  const KyDbObjectId a = addWall({0, 0, 0}, {4000, 0, 0});
  const KyDbObjectId b = addWall(c.start2, c.end2);
  qorSetSysVarInt("CHAMMODE", 1);
  qorSetSysVarReal("CHAMFERC", 500.0);
  // The angle is stored in radians. From (4500, 0) a ray at 45 degrees reaches x = 5000 after
  // rising or falling 500 * tan(45) = 500, which gives the second chamfer point.
  qorSetSysVarReal("CHAMFERD", std::numbers::pi / 4);
  const std::string said = runCommand("QorChamfer", {at(2000, 0), at(c.pick2.x, c.pick2.y)});
  EXPECT_TRUE(ends(a).second.isEqualTo({4500, 0, 0})) << ends(a).second.x << said;
  EXPECT_TRUE(ends(b).first.isEqualTo(c.onSecond)) << ends(b).first.y;
  const KyDbObjectIdArray joining = added(2);
  ASSERT_EQ(joining.size(), 1u) << said;
  const auto [start, end] = ends(joining[0]);
  EXPECT_TRUE(start.isEqualTo({4500, 0, 0})) << start.x << "," << start.y;
  EXPECT_TRUE(end.isEqualTo(c.onSecond)) << end.x << "," << end.y;
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallChamferAngle, ::testing::ValuesIn(kAngleCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// Which way the chamfer wall runs, the corner at either end of either
/// wall: from the second wall's point to the first's only when the corner
/// is the first wall's start and the second wall's end.
struct ChamferDirectionCase {
  const char* name;
  KyGePoint3d start1, end1, start2, end2;
  bool fromSecond;
};
// The walls cover the same two segments in each row, with the corner at (0, 0), and only their
// directions change. The picks and the two chamfer points therefore stay the same, and any
// difference comes from which ends are at the corner.
const ChamferDirectionCase kChamferDirectionCases[] = {
    {"FirstEndSecondStart", {-4000, 0, 0}, {-1000, 0, 0}, {0, 1000, 0}, {0, 4000, 0}, false},
    {"FirstEndSecondEnd", {-4000, 0, 0}, {-1000, 0, 0}, {0, 4000, 0}, {0, 1000, 0}, false},
    {"FirstStartSecondStart", {-1000, 0, 0}, {-4000, 0, 0}, {0, 1000, 0}, {0, 4000, 0}, false},
    {"FirstStartSecondEnd", {-1000, 0, 0}, {-4000, 0, 0}, {0, 4000, 0}, {0, 1000, 0}, true},
};

class QorWallChamferDirection : public QorWallFilletTest,
                                public ::testing::WithParamInterface<ChamferDirectionCase> {};

TEST_P(QorWallChamferDirection, JoinsTheTwoChamferPoints)
{
  const ChamferDirectionCase& c = GetParam();
  addWall(c.start1, c.end1);
  addWall(c.start2, c.end2);
  // Unequal distances, so that swapping them between the walls would show: the points lie 100 from
  // the corner on the first wall and 200 on the second.
  qorSetSysVarReal("CHAMFERA", 100.0);
  qorSetSysVarReal("CHAMFERB", 200.0);
  runCommand("QorChamfer", {at(-2000, 0), at(0, 2000)});
  const KyDbObjectIdArray joining = added(2);
  ASSERT_EQ(joining.size(), 1u);
  const KyGePoint3d k1(-100, 0, 0), k2(0, 200, 0);
  const auto [start, end] = ends(joining[0]);
  EXPECT_TRUE(start.isEqualTo(c.fromSecond ? k2 : k1)) << start.x << "," << start.y;
  EXPECT_TRUE(end.isEqualTo(c.fromSecond ? k1 : k2)) << end.x << "," << end.y;
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallChamferDirection,
                         ::testing::ValuesIn(kChamferDirectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// The trim prompt's answer is kept for the next fillet or chamfer.
struct TrimAnswerCase {
  const char* name;
  int before;
  const char* answer;
  int after;
};
// Enter is tried from both states, because a prompt with a fixed default would pass one of those
// rows and fail the other.
const TrimAnswerCase kTrimAnswerCases[] = {
    {"NoTurnsTrimmingOff", 1, "No", 0},
    {"TrimTurnsTrimmingOn", 0, "Trim", 1},
    {"EnterKeepsTrimming", 1, "", 1},
    {"EnterKeepsNoTrimming", 0, "", 0},
};

class QorWallFilletTrimAnswer : public QorWallFilletTest,
                                public ::testing::WithParamInterface<TrimAnswerCase> {};

TEST_P(QorWallFilletTrimAnswer, SetsTheTrimMode)
{
  const TrimAnswerCase& c = GetParam();
  qorSetSysVarInt("TRIMMODE", c.before);
  // "Trim" opens the prompt and the case's answer replies to it; the last empty answer leaves the
  // command at the question for the first wall, so no walls are needed.
  const std::string said = runCommand("QorFillet", {"Trim", c.answer, ""});
  int trimMode = -1;
  qorGetSysVarInt("TRIMMODE", &trimMode);
  EXPECT_EQ(trimMode, c.after) << said;
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallFilletTrimAnswer, ::testing::ValuesIn(kTrimAnswerCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

/// A settings answer, then the two walls picked: the command asks for the
/// first wall again and works with the new setting.
struct SettingsThenWallsCase {
  // The settings before the command, the answers that change one of them, and where the two wall
  // ends at the corner should finish. The picks are the same for every case and are added by the
  // test.
  const char* name;
  const char* command;
  int trimBefore, methodBefore;
  std::deque<std::string> answers;
  KyGePoint3d firstEnd, secondStart;
};
// Each row would end differently if its answer were ignored. With trimming off the walls would
// stay apart, with the old radius or distances of 0 they would meet at (5000, 0), and with the
// angle method the first wall would stop at 4700.
const SettingsThenWallsCase kSettingsThenWallsCases[] = {
    {"FilletRadius", "QorFillet", 1, 0, {"Radius", "500"}, {4500, 0, 0}, {5000, 500, 0}},
    {"FilletTrim", "QorFillet", 0, 0, {"Trim", "Trim"}, {5000, 0, 0}, {5000, 0, 0}},
    {"ChamferTrim", "QorChamfer", 0, 0, {"Trim", "Trim"}, {5000, 0, 0}, {5000, 0, 0}},
    {"ChamferDistances", "QorChamfer", 1, 0, {"Distance", "0", "10"}, {5000, 0, 0}, {5000, 10, 0}},
    {"ChamferMethod", "QorChamfer", 1, 1, {"Method", "Distance"}, {5000, 0, 0}, {5000, 0, 0}},
};

class QorWallFilletSettingsThenWalls : public QorWallFilletTest,
                                       public ::testing::WithParamInterface<SettingsThenWallsCase> {
};

TEST_P(QorWallFilletSettingsThenWalls, TakesTheWallsWithTheNewSetting)
{
  const SettingsThenWallsCase& c = GetParam();
  const KyDbObjectId a = addWall({0, 0, 0}, {4000, 0, 0});
  const KyDbObjectId b = addWall({5000, 1000, 0}, {5000, 5000, 0});
  qorSetSysVarInt("TRIMMODE", c.trimBefore);
  // The angle method would cut the corner: only the answer turns it off.
  qorSetSysVarInt("CHAMMODE", c.methodBefore);
  qorSetSysVarReal("CHAMFERC", 300.0);
  qorSetSysVarReal("CHAMFERD", 0.5);
  // The case is constant, so the answers are copied before the picks are added. The order counts:
  // the setting comes first, and the points answer the question for the first wall asked again
  // afterwards.
  std::deque<std::string> answers = c.answers;
  answers.push_back(at(2000, 0));
  answers.push_back(at(5000, 3000));
  const std::string said = runCommand(c.command, answers);
  EXPECT_TRUE(ends(a).second.isEqualTo(c.firstEnd)) << ends(a).second.x << said;
  EXPECT_TRUE(ends(b).first.isEqualTo(c.secondStart)) << ends(b).first.y;
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallFilletSettingsThenWalls,
                         ::testing::ValuesIn(kSettingsThenWallsCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
