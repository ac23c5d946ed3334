// QorWallOffsetAuditFacesTest.cpp - the face the offset monitor finds on
// walls of several bands and of every justification, the walls it takes from
// under the aperture, and where offset copies land beside the face picked.
#include <initializer_list>

#include "KyDbLine.h"
#include "KyWinUser.h"
#include "QorDbWallStyle.h"
#include "QorEdifexStyles.h"
#include "QorWallOffset.h"
#include "QorWallTest.h"

namespace {

/// A band of a wall style: its edge offset from the style's zero line and its width.
struct OffsetFacesBand {
  const char* name;
  // The band fills the strip from edge to edge + width across the wall, larger values lying
  // further to its left: edge -100 with width 200 covers -100 to 100.
  double edge;
  double width;
};

class QorWallOffsetFacesTest : public QorWallTest {
protected:
  // Builds a style from the bands and returns its id. It uses EXPECT_ checks since gtest's fatal
  // ASSERT_ macros need a function returning void, so a failed step is reported and the building
  // goes on.
  KyDbObjectId addStyle(const char* name, std::initializer_list<OffsetFacesBand> bands)
  {
    QorDictWallStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    // Ids count from 1 in list order, while the monitor's componentIndex counts from 0: of Brick
    // then Block, Brick has id 1 and index 0. The order of the bands matters to the tests, as a
    // tie between two faces goes to the earlier band.
    int id = 1;
    for (const OffsetFacesBand& band : bands) {
      auto component = std::make_unique<QorWallStyleComp>();
      component->setId(id++);
      component->setName(band.name);
      EXPECT_EQ(component->setWidth(QorInstanceBasedValue::fixed(band.width)), Kymo::eOk);
      EXPECT_EQ(component->setEdgeOffset(QorInstanceBasedValue::fixed(band.edge)), Kymo::eOk);
      // The style takes over the component here, so the id, name, width and offset have to be set
      // before; after the move the local pointer is empty.
      EXPECT_EQ(QorDbWallStyle::cast(record.get())->addComponent(std::move(component)), Kymo::eOk);
    }
    KyDbObjectId styleId;
    // The record is handed over last, once it holds all its bands, and the new id comes back
    // through styleId.
    EXPECT_EQ(styles.setAt(name, std::move(record), &styleId), Kymo::eOk);
    return styleId;
  }
  /// One band "Core" 200 wide round the style's zero line.
  KyDbObjectId coreStyle() { return addStyle("Core", {{"Core", -100, 200}}); }
  KyDbObjectId addStyledWall(const KyGePoint3d& start, const KyGePoint3d& end, KyDbObjectId style,
                             QorDbWall::Justification justification = QorDbWall::kCentre)
  {
    // The fixture's addWall puts the wall in the drawing first, then the guard opens it to set the
    // style and justification. The guard ends with the function, so it no longer holds the wall
    // when a test runs a command on it.
    const KyDbObjectId id = addWall(start, end);
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(wall->setStyleId(style), Kymo::eOk);
    EXPECT_EQ(wall->setJustification(justification), Kymo::eOk);
    return id;
  }
  /// An arc wall of radius 2000 round the origin through (0, -2000).
  KyDbObjectId addArcWall(const KyGePoint3d& start, const KyGePoint3d& end, KyDbObjectId style)
  {
    // The middle point is fixed, so start and end decide the turn: from (-2000, 0) to (2000, 0)
    // the arc runs anticlockwise with its centre on the left, and with the two swapped it runs
    // clockwise with its centre on the right.
    auto made = std::make_unique<QorDbWall>();
    made->setDatabaseDefaults(drawing());
    EXPECT_EQ(made->setArc(start, {0, -2000, 0}, end, KyGeVector3d::kZAxis), Kymo::eOk);
    // This wall doesn't pass through addWall, so width and justification are set here. With the
    // Core style centred on the baseline its faces lie at radius 1900 and 2100.
    EXPECT_EQ(made->setWidth(200.0), Kymo::eOk);
    EXPECT_EQ(made->setJustification(QorDbWall::kCentre), Kymo::eOk);
    EXPECT_EQ(made->setStyleId(style), Kymo::eOk);
    return add(std::move(made));
  }
  /// The monitor's status for a cursor at the point; the tooltip it asks for.
  int monitorAt(QorWallOffsetMonitor& monitor, const KyGePoint3d& at, std::string& tooltip)
  {
    KyEdInputPoint input;
    input.rawPoint = at;
    bool append = false;
    // Emptied first, so that text from an earlier call can't pass for this call's answer.
    tooltip.clear();
    // A status of 0 doesn't by itself mean that a wall was found: the test with a line crossing
    // the wall expects 0 together with a null wallId.
    return monitor.monitorInputPoint(append, tooltip, input);
  }
  double radiusOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
    return wall->baselineGeometry().radius();
  }
};

// Two bands: "Brick" from 0 to 100 (first), "Block" from -100 to 0.
struct NearestFaceCase {
  const char* name;
  // The sign picks the side: the wall runs along +X, so positive Y is its left.
  double cursorY;
  int component;
  double faceY;
};
// A cursor on the left is matched against each band's left face, one on the right against each
// band's right face. At y 30 the choice is Brick's 100 (70 away) or Block's 0 (30 away), so Block
// wins; at y -30 the same joint at 0 belongs to Brick. At 50 and -50 both faces are 50 away and
// the first band, Brick, is taken.
const NearestFaceCase kNearestFaceCases[] = {
    {"LeftSideNearTheOuterFace", 90, 0, 100},          {"LeftSideNearTheJoint", 30, 1, 0},
    {"LeftSideHalfwayTheEarlierBandWins", 50, 0, 100}, {"RightSideNearTheJoint", -30, 0, 0},
    {"RightSideHalfwayTheEarlierBandWins", -50, 0, 0}, {"RightSideNearTheOuterFace", -90, 1, -100},
};

class QorWallOffsetNearestFace : public QorWallOffsetFacesTest,
                                 public ::testing::WithParamInterface<NearestFaceCase> {};

TEST_P(QorWallOffsetNearestFace, TheMonitorTakesTheNearestFaceOnTheCursorsSide)
{
  const NearestFaceCase& c = GetParam();
  const KyDbObjectId style = addStyle("Layers", {{"Brick", 0, 100}, {"Block", -100, 100}});
  const KyDbObjectId id = addStyledWall({0, 0, 0}, {5000, 0, 0}, style);
  // A monitor given ids looks at those walls; one given an empty list, as in the aperture test
  // below, takes the wall from under the cursor.
  QorWallOffsetMonitor monitor({id});
  std::string tooltip;
  ASSERT_EQ(monitorAt(monitor, {2000, c.cursorY, 0}, tooltip), 0);
  EXPECT_EQ(monitor.componentIndex, c.component);
  EXPECT_TRUE(monitor.point.isEqualTo({2000, c.faceY, 0})) << monitor.point.y;
  EXPECT_EQ(tooltip, std::string("Face of ") + (c.component == 0 ? "Brick" : "Block"));
  // The wall lies from -100 to 100, so the two distances add up to its 200: a face at 0 gives 100
  // and 100, a face at 100 gives 0 and 200.
  EXPECT_NEAR(monitor.firstFaceDistance, 100 - c.faceY, 1e-9) << "from the left face";
  EXPECT_NEAR(monitor.secondFaceDistance, c.faceY + 100, 1e-9) << "to the right face";
}
// The case's name becomes part of the test's name, so it must be unique in the table and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, QorWallOffsetNearestFace, ::testing::ValuesIn(kNearestFaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One band from 0 to 200 of the style's zero line: every justification puts
// the wall elsewhere across its baseline.
struct JustifiedFaceCase {
  const char* name;
  QorDbWall::Justification justification;
  double cursorY;
  double faceY;
};
// Where the band 0 to 200 ends up: centred -100 to 100, left -200 to 0, right 0 to 200, and on the
// baseline 0 to 200 as the style has it. The cursor at -10 on the left-justified wall is below the
// baseline yet must find the left face at 0, so the side can't be told from the baseline's Y
// alone.
const JustifiedFaceCase kJustifiedFaceCases[] = {
    {"CentreLeftFace", QorDbWall::kCentre, 90, 100},
    {"CentreRightFace", QorDbWall::kCentre, -90, -100},
    {"LeftLeftFaceOnTheBaseline", QorDbWall::kLeft, -10, 0},
    {"LeftRightFace", QorDbWall::kLeft, -190, -200},
    {"RightLeftFace", QorDbWall::kRight, 190, 200},
    {"RightRightFaceOnTheBaseline", QorDbWall::kRight, 10, 0},
    {"BaselineLeftFace", QorDbWall::kBaseline, 190, 200},
    {"BaselineRightFaceOnTheBaseline", QorDbWall::kBaseline, 10, 0},
};

class QorWallOffsetJustifiedFace : public QorWallOffsetFacesTest,
                                   public ::testing::WithParamInterface<JustifiedFaceCase> {};

TEST_P(QorWallOffsetJustifiedFace, TheMonitorFindsTheFaceWhereTheWallLies)
{
  const JustifiedFaceCase& c = GetParam();
  const KyDbObjectId style = addStyle("Leaf", {{"Leaf", 0, 200}});
  const KyDbObjectId id = addStyledWall({0, 0, 0}, {5000, 0, 0}, style, c.justification);
  QorWallOffsetMonitor monitor({id});
  std::string tooltip;
  ASSERT_EQ(monitorAt(monitor, {2000, c.cursorY, 0}, tooltip), 0);
  // The point keeps the cursor's x of 2000 and takes the face's y; it doesn't snap to an end of
  // the wall.
  EXPECT_TRUE(monitor.point.isEqualTo({2000, c.faceY, 0})) << monitor.point.y;
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallOffsetJustifiedFace,
                         ::testing::ValuesIn(kJustifiedFaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorWallOffsetFacesTest, FromUnderTheApertureOnlyAWallAloneAndAlongTheFilterIsTaken)
{
  // The line first: the wall, drawn later, is the nearer of the two under the cursor.
  add(std::make_unique<KyDbLine>(KyGePoint3d(1000, -1000, 0), KyGePoint3d(1000, 1000, 0)));
  const KyDbObjectId style = coreStyle();
  const KyDbObjectId along = addStyledWall({0, 0, 0}, {5000, 0, 0}, style);
  // It starts 1000 above the other wall, so the two don't meet and each can be found alone at a
  // point of its own.
  const KyDbObjectId across = addStyledWall({2500, 1000, 0}, {2500, 4000, 0}, style);
  QorWallOffsetMonitor monitor({});
  std::string tooltip;
  EXPECT_EQ(monitorAt(monitor, {3000, 0, 0}, tooltip), 0);
  EXPECT_EQ(monitor.wallId, along) << "a wall alone under the aperture";
  EXPECT_EQ(monitorAt(monitor, {2500, 2000, 0}, tooltip), 0);
  EXPECT_EQ(monitor.wallId, across) << "a wall alone under the aperture";
  // The same monitor found a wall in the call before, so this also holds that wallId is reset when
  // nothing qualifies.
  EXPECT_EQ(monitorAt(monitor, {1000, 0, 0}, tooltip), 0);
  EXPECT_TRUE(monitor.wallId.isNull()) << "a line crossing the wall under the aperture";
  // The wall along X lies alone at (3000, 0) and was found there without a filter. Rejected for Y
  // and taken again for X at the same point, it shows that the direction alone makes the
  // difference.
  monitor.setWallDirection(true, KyGeVector3d::kYAxis);
  monitorAt(monitor, {3000, 0, 0}, tooltip);
  EXPECT_TRUE(monitor.wallId.isNull()) << "a wall across the direction";
  monitor.setWallDirection(true, KyGeVector3d::kXAxis);
  monitorAt(monitor, {3000, 0, 0}, tooltip);
  EXPECT_EQ(monitor.wallId, along) << "a wall along the direction";
}

// A wall of Core (200 wide, centred) picked on a face, then 500 typed away
// from the wall: the copy's face nearer the original lies 500 off the face
// picked.
struct CopyOffFaceCase {
  const char* name;
  bool arc;
  KyGePoint3d start, end; // an arc's through (0, -2000)
  KyGePoint3d pick;
  const char* typed; // along the offset direction: the wall's left, away from the centre
  double expected;   // the copy's baseline Y, or its radius
};
// The expected values add the copy's half width of 100 beyond its near face. From the left face:
// 100 + 500 = 600, baseline 700. From the outer face: 2100 + 500 = 2600, radius 2700. From the
// inner face: 1900 - 500 = 1400, radius 1300. Inwards is negative whichever way the arc turns.
const CopyOffFaceCase kCopyOffFaceCases[] = {
    {"StraightFromItsLeftFace", false, {0, 0, 0}, {6000, 0, 0}, {3000, 160, 0}, "500", 700},
    {"StraightFromItsRightFace", false, {0, 0, 0}, {6000, 0, 0}, {3000, -160, 0}, "-500", -700},
    {"ArcTurningLeftFromItsOuterFace",
     true,
     {-2000, 0, 0},
     {2000, 0, 0},
     {0, -2150, 0},
     "500",
     2700},
    {"ArcTurningRightFromItsOuterFace",
     true,
     {2000, 0, 0},
     {-2000, 0, 0},
     {0, -2150, 0},
     "500",
     2700},
    {"ArcTurningLeftFromItsInnerFace",
     true,
     {-2000, 0, 0},
     {2000, 0, 0},
     {0, -1850, 0},
     "-500",
     1300},
    {"ArcTurningRightFromItsInnerFace",
     true,
     {2000, 0, 0},
     {-2000, 0, 0},
     {0, -1850, 0},
     "-500",
     1300},
};

class QorWallOffsetCopyOffFace : public QorWallOffsetFacesTest,
                                 public ::testing::WithParamInterface<CopyOffFaceCase> {};

TEST_P(QorWallOffsetCopyOffFace, TheCopysNearFaceLiesTheDistanceOffThePickedFace)
{
  const CopyOffFaceCase& c = GetParam();
  const KyDbObjectId style = coreStyle();
  const KyDbObjectId original =
      c.arc ? addArcWall(c.start, c.end, style) : addStyledWall(c.start, c.end, style);
  // The answers follow the order of the prompts: the selection and its end, the point that picks
  // the face, the distance, and an empty answer that ends the copying.
  runCommand("QorWallOffsetCopy", {"all", "", at(c.pick.x, c.pick.y), "dim", "1", c.typed, ""});
  const KyDbObjectIdArray all = walls();
  // Fatal, because all[1] is read below; the copy is expected after the original in the list.
  ASSERT_EQ(all.size(), 2u);
  ASSERT_EQ(all[0], original);
  if (c.arc)
    EXPECT_NEAR(radiusOf(all[1]), c.expected, 1e-6);
  else
    EXPECT_NEAR(ends(all[1]).first.y, c.expected, 1e-9);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallOffsetCopyOffFace, ::testing::ValuesIn(kCopyOffFaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Copies add the wall's width to the gap. First click: 400 - 100 = 300, plus 200 moves the
// baseline to 500. That copy's left face is at 600, so the second click gives 900 - 600 = 300,
// plus 200, and a baseline at 1000.
TEST_F(QorWallOffsetFacesTest, EachCopyDragIsMeasuredFromTheNewestCopy)
{
  addStyledWall({0, 0, 0}, {6000, 0, 0}, coreStyle());
  // The left face (y 100) picked; each click puts the next copy's right face there.
  runCommand("QorWallOffsetCopy", {"all", "", at(3000, 160), at(3000, 400), at(3000, 900), ""});
  const KyDbObjectIdArray all = walls();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_NEAR(ends(all[1]).first.y, 500.0, 1e-9) << "right face on the first click";
  EXPECT_NEAR(ends(all[2]).first.y, 1000.0, 1e-9) << "right face on the second click";
}

TEST_F(QorWallOffsetFacesTest, AWallThatCantTakeTheDistanceStaysAndTheOthersMove)
{
  const KyDbObjectId style = coreStyle();
  const KyDbObjectId straight = addStyledWall({0, 0, 0}, {6000, 0, 0}, style);
  // Turning left round (0, 5000) with radius 500: 600 towards its centre folds it.
  auto made = std::make_unique<QorDbWall>();
  made->setDatabaseDefaults(drawing());
  ASSERT_EQ(made->setArc({-500, 5000, 0}, {0, 4500, 0}, {500, 5000, 0}, KyGeVector3d::kZAxis),
            Kymo::eOk);
  const KyDbObjectId arc = add(std::move(made));
  // With Ctrl down the pick at y 60 takes the centre line instead of a face. The key state
  // outlives the command, so it is released straight after, or later picks would take centre lines
  // too.
  kyWinSetKeyDown(VK_CONTROL, true);
  runCommand("QorWallOffsetMove", {"all", "", at(3000, 60), "dim", "1", "600"});
  kyWinSetKeyDown(VK_CONTROL, false);
  EXPECT_NEAR(ends(straight).first.y, 600.0, 1e-9) << "the straight wall moved";
  EXPECT_NEAR(radiusOf(arc), 500.0, 1e-6) << "the curved one stays";
  // The start point is checked beside the radius, since an arc shifted as a whole would keep its
  // radius of 500.
  EXPECT_TRUE(ends(arc).first.isEqualTo({-500, 5000, 0}));
}

TEST_F(QorWallOffsetFacesTest, AWallWithoutAStyleGivesNoFace)
{
  // No style is set on this wall, so it has no bands to offer a face. It is named in the monitor's
  // list, so the null wallId can't come from a miss under the aperture.
  auto made = std::make_unique<QorDbWall>();
  ASSERT_EQ(made->setLine({0, 0, 0}, {5000, 0, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
  const KyDbObjectId id = add(std::move(made));
  QorWallOffsetMonitor monitor({id});
  std::string tooltip;
  EXPECT_EQ(monitorAt(monitor, {2000, 50, 0}, tooltip), 3);
  EXPECT_TRUE(monitor.wallId.isNull()) << "nothing to measure from";
  EXPECT_TRUE(tooltip.empty()) << tooltip;
}

// The second distance, 100, would on its own leave the arc a radius of 400, yet no copy of it is
// expected in that cycle either.
TEST_F(QorWallOffsetFacesTest, ACopyThatWouldFoldIsLeftOutAndTheOthersAreCopied)
{
  const KyDbObjectId style = coreStyle();
  addStyledWall({0, 0, 0}, {6000, 0, 0}, style);
  // Turning left round (0, 5000) with radius 500: 600 towards its centre folds it.
  auto made = std::make_unique<QorDbWall>();
  made->setDatabaseDefaults(drawing());
  ASSERT_EQ(made->setArc({-500, 5000, 0}, {0, 4500, 0}, {500, 5000, 0}, KyGeVector3d::kZAxis),
            Kymo::eOk);
  add(std::move(made));
  kyWinSetKeyDown(VK_CONTROL, true);
  runCommand("QorWallOffsetCopy",
             {"all", "", at(3000, 60), "dim", "1", "600", "dim", "1", "100", ""});
  kyWinSetKeyDown(VK_CONTROL, false);
  const KyDbObjectIdArray all = walls();
  // Two originals and two copies. The later copy stands at 600 + 100 = 700, as the second distance
  // counts on from the first copy.
  ASSERT_EQ(all.size(), 4u) << "two cycles, each copying the straight wall only";
  EXPECT_NEAR(ends(all[2]).first.y, 600.0, 1e-9);
  EXPECT_NEAR(ends(all[3]).first.y, 700.0, 1e-9);
}

// The outer face is at 2100, and 2100 - 2500 falls 400 past the centre. The test leaves open
// whether a copy is made at all: with none the loop doesn't run, and one that exists must have a
// radius more than 1 away from the original's 2000.
TEST_F(QorWallOffsetFacesTest, ATypedDistanceACurvedWallCantTakeMakesNoCopyOnTheOriginal)
{
  const KyDbObjectId arc = addArcWall({-2000, 0, 0}, {2000, 0, 0}, coreStyle());
  // The outer face picked, then 2500 towards the centre: past it.
  runCommand("QorWallOffsetCopy", {"all", "", at(0, -2150), "dim", "1", "-2500", ""});
  const KyDbObjectIdArray all = walls();
  ASSERT_EQ(all.front(), arc);
  for (std::size_t i = 1; i < all.size(); ++i)
    EXPECT_GT(std::fabs(radiusOf(all[i]) - 2000.0), 1.0) << "a copy lies on the original";
}

// Set with the walls of each direction: the moved wall's left face picked,
// then the other wall's near face, then 500 from it.
struct SetAlongCase {
  const char* name;
  KyGeVector3d along;
};
// The diagonal is brought to length 1, because the test multiplies it by distances; at its raw
// length of about 1.414 every coordinate would be stretched.
const SetAlongCase kSetAlongCases[] = {
    {"AlongX", KyGeVector3d::kXAxis},
    {"AlongY", KyGeVector3d::kYAxis},
    {"Diagonal", KyGeVector3d(1, 1, 0).normal()},
};

class QorWallOffsetSetAlong : public QorWallOffsetFacesTest,
                              public ::testing::WithParamInterface<SetAlongCase> {};

TEST_P(QorWallOffsetSetAlong, SetMeasuresFromAParallelWallInAnyDirection)
{
  const KyGeVector3d along = GetParam().along;
  // Z cross the direction is the wall's left: +Y for a wall along X, -X for one along Y.
  const KyGeVector3d left = KyGeVector3d::kZAxis.crossProduct(along);
  const KyGePoint3d origin(0, 0, 0);
  // Turns distances along and to the left of the moved wall into drawing points, so one set of
  // numbers serves all three directions.
  const auto on = [&](double x, double y) { return origin + along * x + left * y; };
  const KyDbObjectId style = coreStyle();
  const KyDbObjectId moved = addStyledWall(on(0, 0), on(5000, 0), style);
  addStyledWall(on(0, 3000), on(5000, 3000), style);
  const auto answer = [&](double x, double y) { return at(on(x, y).x, on(x, y).y); };
  // The first point selects the wall to move, the empty answer ends the selection, and the next
  // two pick the faces: 160 is nearest the moved wall's left face at 100, 2950 the other wall's
  // right face at 2900.
  runCommand("QorWallOffsetSet",
             {answer(2500, 0), "", answer(2500, 160), answer(2500, 2950), "dim", "1", "500"});
  const KyGePoint3d start = ends(moved).first;
  // 2900 - 500 = 2400 for the left face, less the half width of 100 gives 2300. The check after it
  // holds that the wall didn't slide along itself.
  EXPECT_NEAR((start - origin).dotProduct(left), 2300.0, 1e-6)
      << "its left face 500 from the other's";
  EXPECT_NEAR((start - origin).dotProduct(along), 0.0, 1e-6);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallOffsetSetAlong, ::testing::ValuesIn(kSetAlongCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
