// QorWallJoinTest.cpp - "QorWallJoin" makes one wall of two that meet end to
// end, what either carried kept in place, and refuses walls that differ.
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "KyDbHighlight.h"
#include "KyDbLine.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorWallJoin.h"
#include "QorWallTest.h"

namespace {

using QorWallJoinTest = QorWallTest;

// The door's place in the drawing is taken before the command and compared after it, rather than
// an offset along the wall. An offset from the wall's start has to grow by 4000, because the wall
// that carries the door now starts at x 0 instead of x 4000.
TEST_F(QorWallJoinTest, TwoCollinearWallsBecomeOneAndTheDoorOfTheSecondKeepsItsPlace)
{
  const KyDbObjectId first = addWall({0, 0, 0}, {4000, 0, 0});
  const KyDbObjectId second = addWall({4000, 0, 0}, {8000, 0, 0});
  const KyDbObjectId door = addOpening(second, 2000.0);
  const KyGePoint3d before = location(door);
  // Each pick lies on one wall only, x 1000 within 0 to 4000 and x 7500 within 4000 to 8000. The
  // wall picked first is the one that lives on under its own id.
  const std::string said = runCommand("QorWallJoin", {at(1000, 0), at(7500, 0)});
  EXPECT_NE(said.find("joined"), std::string::npos) << said;
  EXPECT_EQ(walls(), (KyDbObjectIdArray{first})) << said;
  const auto [start, end] = ends(first);
  EXPECT_TRUE(start.isEqualTo({0, 0, 0}));
  EXPECT_TRUE(end.isEqualTo({8000, 0, 0}));
  // Opening the door by its old id shows that it was not erased along with its wall. The assertion
  // below has to end the test on failure, since geo is dereferenced after it.
  KyDbOpenGuard<QorDbGeo> geo(door, KyDbOpenMode::eForRead);
  ASSERT_TRUE(geo) << "the door stays: " << geo.status() << said;
  EXPECT_NEAR(geo->location().distanceTo(before), 0.0, 1e-9);
}

} // namespace

namespace {

TEST_F(QorWallJoinTest, AWallPickedTwiceIsRefusedAndNothingChanges)
{
  // This one wall covers both picks, x 1000 and x 2000, so the command gets the same object for
  // both answers.
  addWall({0, 0, 0}, {4000, 0, 0});
  const std::string before = entities();
  const std::string said = runCommand("QorWallJoin", {at(1000, 0), at(2000, 0)});
  EXPECT_NE(said.find("can't be joined"), std::string::npos) << said;
  EXPECT_TRUE(entities() == before);
}

/// Walls that may not become one; the drawing stays as it was.
struct RefusedCase {
  const char* name;
  KyGePoint3d start2, end2;
  double width2;
};
// Every row is set against a first wall from x 0 to 4000 of width 100. A width only 1e-7 greater
// is already refused. "Overlapping" shares the point 4000 but runs back over the first wall,
// "NotTouching" leaves a gap of 500, "NotCollinear" touches at 4000 and then drifts 10 sideways,
// and the last row is the first wall reversed, which touches it at both ends.
const RefusedCase kRefusedCases[] = {
    {"WidthsARoundingApart", {4000, 0, 0}, {8000, 0, 0}, 100.0000001},
    {"Overlapping", {4000, 0, 0}, {2000, 0, 0}, 100.0},
    {"NotTouching", {4500, 0, 0}, {8000, 0, 0}, 100.0},
    {"NotCollinear", {4000, 0, 0}, {8000, 10, 0}, 100.0},
    {"TheSameSegment", {4000, 0, 0}, {0, 0, 0}, 100.0},
};

// The parameter interface is added beside the common fixture, so a parameterized test can still
// call addWall() and entities().
class QorWallJoinRefused : public QorWallJoinTest,
                           public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(QorWallJoinRefused, NothingChanges)
{
  const RefusedCase& c = GetParam();
  const KyDbObjectId first = addWall({0, 0, 0}, {4000, 0, 0}, 100.0);
  const KyDbObjectId second = addWall(c.start2, c.end2, c.width2);
  const std::string before = entities();
  QorDbWall* one = nullptr;
  QorDbWall* two = nullptr;
  // The join works on two walls that are already open for write, and it leaves closing them to the
  // caller, after a refusal as after a success. Both are closed here before entities() reads the
  // drawing again.
  ASSERT_EQ(kyDbOpenObject(one, first, KyDbOpenMode::eForWrite), Kymo::eOk);
  ASSERT_EQ(kyDbOpenObject(two, second, KyDbOpenMode::eForWrite), Kymo::eOk);
  EXPECT_EQ(qorWallJoin(one, two), Kymo::eInvalidInput);
  one->close();
  two->close();
  EXPECT_TRUE(entities() == before);
}
// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, QorWallJoinRefused, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both walls start at x 4000, so one has to be reversed. The second is read as 9000 to 4000 and
// the first carries on from 4000 to 0, so the joined wall keeps the first's direction and runs
// from 9000 to 0.
TEST_F(QorWallJoinTest, WallsThatTouchAtTheirStartsJoinWithTheSecondTurnedFirst)
{
  const KyDbObjectId first = addWall({4000, 0, 0}, {0, 0, 0});
  addWall({4000, 0, 0}, {9000, 0, 0});
  runCommand("QorWallJoin", {at(1000, 0), at(7500, 0)});
  ASSERT_EQ(walls(), (KyDbObjectIdArray{first}));
  const auto [start, end] = ends(first);
  EXPECT_TRUE(start.isEqualTo({9000, 0, 0})) << start.x;
  EXPECT_TRUE(end.isEqualTo({0, 0, 0})) << end.x;
}

TEST_F(QorWallJoinTest, TwoArcsOfOneCircleJoinIntoOneArcThroughTheJoint)
{
  // The middle points lie at 45 and 135 degrees, with h about 707.107. The walls are thus two
  // quarters of one circle round the origin, 0 to 90 and 90 to 180 degrees, and meet at (0, 1000).
  const double r = 1000.0, h = r / std::sqrt(2.0);
  KyDbObjectIdArray ids;
  for (const auto& [a, b, c] :
       {std::tuple(KyGePoint3d(r, 0, 0), KyGePoint3d(h, h, 0), KyGePoint3d(0, r, 0)),
        std::tuple(KyGePoint3d(0, r, 0), KyGePoint3d(-h, h, 0), KyGePoint3d(-r, 0, 0))}) {
    auto made = std::make_unique<QorDbWall>();
    made->setDatabaseDefaults(drawing());
    ASSERT_EQ(made->setArc(a, b, c, KyGeVector3d::kZAxis), Kymo::eOk);
    // The wall is handed over to add() and only its id is kept. ids[0] is the quarter that starts
    // on the X axis, and it is the one joined into.
    ids.push_back(add(std::move(made)));
  }
  QorDbWall* one = nullptr;
  QorDbWall* two = nullptr;
  ASSERT_EQ(kyDbOpenObject(one, ids[0], KyDbOpenMode::eForWrite), Kymo::eOk);
  ASSERT_EQ(kyDbOpenObject(two, ids[1], KyDbOpenMode::eForWrite), Kymo::eOk);
  ASSERT_EQ(qorWallJoin(one, two), Kymo::eOk);
  // The baseline is copied while the wall is open, so the checks can run after both walls are
  // closed.
  const QorWallBaseline joined = one->baselineGeometry();
  one->close();
  two->close();
  EXPECT_TRUE(joined.isArc());
  EXPECT_NEAR(joined.radius(), r, 1e-9);
  EXPECT_TRUE(joined.end().isEqualTo({-r, 0, 0}));
  // Two quarters of about 1570.796 each make half the circle, about 3141.593. A join that left the
  // first arc as it was would give only one quarter.
  EXPECT_NEAR(joined.length(), std::numbers::pi * r, 1e-6);
}

TEST_F(QorWallJoinTest, RoofLinesJoinWithTheEqualJointHeightKeptOnce)
{
  const KyDbObjectId first = addWall({0, 0, 0}, {4000, 0, 0});
  const KyDbObjectId second = addWall({4000, 0, 0}, {8000, 0, 0});
  {
    // A gable 1000 high 2000 along the second wall.
    auto roof = std::make_unique<QorWallCutLine>(QorWallCutLine::kRoof);
    // The first and last vertices sit at the wall top, one at each end of the second wall, and the
    // last is measured from the end. On the joined wall the peak at 2000 moves to 4000 + 2000 =
    // 6000.
    roof->addVertex({0, QorWallCutLineVertex::kFromStart, 0, QorWallCutLineVertex::kFromTop});
    roof->addVertex({2000, QorWallCutLineVertex::kFromStart, 1000, QorWallCutLineVertex::kFromTop});
    roof->addVertex({0, QorWallCutLineVertex::kFromEnd, 0, QorWallCutLineVertex::kFromTop});
    // The enclosing block ends this guard before the command opens the same wall.
    KyDbOpenGuard<QorDbWall> wall(second, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->setRoofLine(std::move(roof)), Kymo::eOk);
  }
  runCommand("QorWallJoin", {at(1000, 0), at(7500, 0)});
  KyDbOpenGuard<QorDbWall> wall(first, KyDbOpenMode::eForRead);
  ASSERT_TRUE(wall->roofLine());
  // evaluate() resolves the vertices, each measured from the start or the end and from a height
  // reference, into distances along the wall and heights, here for the joined length of 8000.
  const auto points = wall->roofLine()->evaluate(wall->baseHeight(), wall->length());
  const double top = wall->baseHeight();
  // The flat line of the first wall gives two points and the gable three, and the two at x 4000
  // have equal height and count once: 2 + 3 - 1 = 4. The loop below indexes four points, so a
  // different count must end the test.
  ASSERT_EQ(points.size(), 4u);
  const std::pair<double, double> expected[] = {
      {0, top}, {4000, top}, {6000, top + 1000}, {8000, top}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(points[i].along, expected[i].first, 1e-9) << i;
    EXPECT_NEAR(points[i].height, expected[i].second, 1e-9) << i;
  }
  EXPECT_FALSE(wall->floorLine()) << "two default floor lines make the default line";
}

TEST_F(QorWallJoinTest, EndOverridesAtTheJointGoAndTheFreeEndsStay)
{
  const KyDbObjectId first = addWall({0, 0, 0}, {4000, 0, 0});
  const KyDbObjectId second = addWall({4000, 0, 0}, {8000, 0, 0});
  // The tens digit of a priority tells the wall and the units digit the end, so a kept record
  // shows where it came from. 12 and 21 both sit at the joint, x 4000.
  for (const auto& [id, end, priority] :
       {std::tuple(first, kQorWallStart, 11), std::tuple(first, kQorWallEnd, 12),
        std::tuple(second, kQorWallStart, 21), std::tuple(second, kQorWallEnd, 22)}) {
    QorWallComponentOverride record;
    record.kind = QorWallComponentOverride::kPriority;
    record.end = end;
    record.priority = priority;
    // The temporary guard lasts only to the end of this expression, so the wall is closed again
    // before the next round opens it.
    ASSERT_EQ(KyDbOpenGuard<QorDbWall>(id, KyDbOpenMode::eForWrite)->addOverride(record),
              Kymo::eOk);
  }
  runCommand("QorWallJoin", {at(1000, 0), at(7500, 0)});
  KyDbOpenGuard<QorDbWall> wall(first, KyDbOpenMode::eForRead);
  std::vector<std::pair<int, int>> kept;
  for (int i = 0; i < wall->overrides().count(); ++i)
    kept.emplace_back(wall->overrides().at(i)->end, wall->overrides().at(i)->priority);
  EXPECT_EQ(kept, (std::vector<std::pair<int, int>>{{kQorWallStart, 11}, {kQorWallEnd, 22}}));
}

} // namespace

namespace {

/// Walls of different lengths joined with a door on one of them: the door
/// keeps its place whichever wall comes first along the joined wall.
struct DoorCase {
  const char* name;
  KyGePoint3d start1, end1, start2, end2;
  bool onSecond;
};
// The walls always meet at x 3000 and are 3000 and 5000 long, so a shift by the wrong wall's
// length would move the door by 2000. When the second wall comes first, the joined wall starts at
// 0 instead of 3000, and offsets from the start of the first wall must grow by 3000.
const DoorCase kDoorCases[] = {
    {"OnTheSecondAfterAShorterFirst", {0, 0, 0}, {3000, 0, 0}, {3000, 0, 0}, {8000, 0, 0}, true},
    {"OnTheFirstWhenTheSecondComesFirst",
     {3000, 0, 0},
     {8000, 0, 0},
     {0, 0, 0},
     {3000, 0, 0},
     false},
    {"OnTheSecondWhenItComesFirst", {3000, 0, 0}, {8000, 0, 0}, {0, 0, 0}, {3000, 0, 0}, true},
    {"OnTheFirstBeforeALongerSecond", {0, 0, 0}, {3000, 0, 0}, {3000, 0, 0}, {8000, 0, 0}, false},
};

class QorWallJoinDoor : public QorWallJoinTest, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(QorWallJoinDoor, StaysWhereItWas)
{
  const DoorCase& c = GetParam();
  const KyDbObjectId first = addWall(c.start1, c.end1);
  const KyDbObjectId second = addWall(c.start2, c.end2);
  const KyDbObjectId door = addOpening(c.onSecond ? second : first, 1000.0);
  const KyGePoint3d before = location(door);
  QorDbWall* one = nullptr;
  QorDbWall* two = nullptr;
  ASSERT_EQ(kyDbOpenObject(one, first, KyDbOpenMode::eForWrite), Kymo::eOk);
  ASSERT_EQ(kyDbOpenObject(two, second, KyDbOpenMode::eForWrite), Kymo::eOk);
  ASSERT_EQ(qorWallJoin(one, two), Kymo::eOk);
  one->close();
  two->close();
  // The first wall survives even where the second lies before it, since the argument order decides
  // and not the position. The join itself takes the second wall out of the drawing.
  ASSERT_EQ(walls(), (KyDbObjectIdArray{first}));
  EXPECT_NEAR(location(door).distanceTo(before), 0.0, 1e-9)
      << location(door).x << " was " << before.x;
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallJoinDoor, ::testing::ValuesIn(kDoorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorWallJoinTest, TheJoinedWallTakesTheSecondsInterferencesWhereItIgnoredOrLackedThem)
{
  const KyDbObjectId first = addWall({0, 0, 0}, {4000, 0, 0});
  const KyDbObjectId second = addWall({4000, 0, 0}, {8000, 0, 0});
  // The three lines are identical, so only their ids tell them apart.
  const auto object = [&] {
    return add(std::make_unique<KyDbLine>(KyGePoint3d(0, 500, 0), KyGePoint3d(100, 500, 0)));
  };
  const KyDbObjectId ignored = object(), cutting = object(), onlySecond = object();
  {
    KyDbOpenGuard<QorDbWall> one(first, KyDbOpenMode::eForWrite);
    ASSERT_EQ(one->addInterference({ignored, QorWallInterference::kIgnore}), Kymo::eOk);
    ASSERT_EQ(one->addInterference({cutting, QorWallInterference::kSubtractive}), Kymo::eOk);
    KyDbOpenGuard<QorDbWall> two(second, KyDbOpenMode::eForWrite);
    for (KyDbObjectId id : {ignored, cutting, onlySecond})
      ASSERT_EQ(two->addInterference({id, QorWallInterference::kAdditive}), Kymo::eOk);
  }
  runCommand("QorWallJoin", {at(1000, 0), at(7500, 0)});
  KyDbOpenGuard<QorDbWall> wall(first, KyDbOpenMode::eForRead);
  // Keyed by object id, the comparison doesn't depend on the order in which the join stores the
  // records.
  std::map<KyDbObjectId, int> kinds;
  for (int i = 0; i < wall->interferences().count(); ++i)
    kinds[wall->interferences().at(i)->objectId] = wall->interferences().at(i)->kind;
  // An ignored object gives way to the second wall's additive record, a subtractive one stays
  // although the second wall has it as additive, and an object known only to the second wall is
  // taken over.
  EXPECT_EQ(kinds, (std::map<KyDbObjectId, int>{{ignored, QorWallInterference::kAdditive},
                                                {cutting, QorWallInterference::kSubtractive},
                                                {onlySecond, QorWallInterference::kAdditive}}));
}

} // namespace

namespace {

/// A wall modifier from 1000 to 2000 along its wall, its bottom 100 above
/// the base height and its top at the wall top; `componentId` tells whose.
QorWallModifier modifierOf(int componentId)
{
  QorWallModifier modifier;
  modifier.componentId = componentId;
  modifier.startOffset = 1000.0;
  modifier.startReference = QorWallModifier::kFromStart;
  modifier.endOffset = 2000.0;
  modifier.endReference = QorWallModifier::kFromStart;
  modifier.bottom.setReference(QorWallModifierElevation::kBaseHeight);
  modifier.bottom.setOffset(100.0);
  modifier.top.setReference(QorWallModifierElevation::kWallTop);
  modifier.top.setOffset(0.0);
  return modifier;
}

TEST_F(QorWallJoinTest, WallModifiersOfBothWallsKeepTheirPlaceOnAJoinedWallOfTwoHeights)
{
  // The second wall stands 500 taller: the joined wall's top is the second's.
  const KyDbObjectId first = addWall({0, 0, 0}, {3000, 0, 0});
  const KyDbObjectId second = addWall({3000, 0, 0}, {8000, 0, 0});
  for (const auto& [id, component] : {std::pair(first, 1), std::pair(second, 2)}) {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->addWallModifier(modifierOf(component)), Kymo::eOk);
    // The modifier's offsets are relative, so raising the base height after adding it lifts its
    // bottom edge by 500 as well.
    if (id == second)
      ASSERT_EQ(wall->setBaseHeight(wall->baseHeight() + 500.0), Kymo::eOk);
  }
  runCommand("QorWallJoin", {at(1000, 0), at(7500, 0)});
  KyDbOpenGuard<QorDbWall> wall(first, KyDbOpenMode::eForRead);
  ASSERT_EQ(wall->wallModifiers().count(), 2);
  // (component, start, end, bottom above the base height, top below the wall top)
  std::vector<std::tuple<int, double, double, double, double>> kept;
  for (int i = 0; i < wall->wallModifiers().count(); ++i) {
    const QorWallModifier& m = *wall->wallModifiers().at(i);
    kept.emplace_back(m.componentId, m.startOffset, m.endOffset, m.bottom.offset(), m.top.offset());
  }
  // With H the first wall's base height, the joined wall keeps H but has a top 500 higher. The
  // first modifier's top therefore becomes -500. The second moves along by 3000, from 1000 and
  // 2000 to 4000 and 5000, and its bottom at H + 500 + 100 becomes 600 above H.
  EXPECT_EQ(kept, (std::vector<std::tuple<int, double, double, double, double>>{
                      {1, 1000.0, 2000.0, 100.0, -500.0}, {2, 4000.0, 5000.0, 600.0, 0.0}}));
}

} // namespace
