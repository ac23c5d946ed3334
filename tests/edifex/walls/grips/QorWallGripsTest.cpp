// QorWallGripsTest.cpp - the grips of a selected wall: where the factories
// put them, how the end, location and lengthen grips move and stretch a
// straight wall, how the curve grips reshape an arc wall, and what the
// typed lengths, angles and radii do, refusals leaving the wall as it was.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>

#include "KyDbLine.h"
#include "KyGeCircArc3d.h"
#include "KyWinUser.h"
#include "QorDbWallStyle.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorEditDimensions.h"
#include "QorEditState.h"
#include "QorGripDimensionsAngle.h"
#include "QorGripDimensionsLength.h"
#include "QorGripEditMode.h"
#include "QorGripFactoryWall.h"
#include "QorGripManager.h"
#include "QorGripOutlineRecorder.h"
#include "QorStreamKymo.h"
#include "QorWallCleanupGrips.h"
#include "QorWallCurveGrips.h"
#include "QorWallEditModes.h"
#include "QorWallFaceGrips.h"
#include "QorWallGeometry.h"
#include "QorWallGripGeometry.h"
#include "QorWallJustificationGrips.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Absolute tolerance in drawing units for coordinates and straight lengths. Arc lengths are
// checked to 1e-3 instead, being a radius of 2000 and more multiplied by an angle.
constexpr double kTol = 1e-6;
const KyGeVector3d kView(0, 0, 1);

// Looks at x and y only, so a point at the wrong height passes; cases where height matters check z
// or the full distance themselves. The checks sit in this helper, so a failure is reported at
// these lines and what is needed to tell which point was meant.
void expectAt(const KyGePoint3d& point, double x, double y, const char* what)
{
  EXPECT_NEAR(point.x, x, kTol) << what;
  EXPECT_NEAR(point.y, y, kTol) << what;
}

// Each case puts a wall into the drawing, keeps just its id, and reaches it again through helpers
// that open it for the length of one call. gripsOf() builds the grips from the wall as it then is;
// move() and type() open it for write and drive one grip or one setter; data() and baseline() read
// the result. A guard still open in the case itself therefore has to end before a helper opens the
// same wall in a conflicting mode.
class QorWallGripTest : public QorEdifexDocumentTest {
protected:
  // A straight wall 200 wide in the plane with normal +Z. Justification 0 puts the baseline on the
  // left face, 1 in the middle, 2 on the right face and 3 on the style's zero line. With the
  // default, a wall along +x has face 1 at y 0 and face 2 at y -200, numbers many cases below rely
  // on. The steps are checked with EXPECT because ASSERT can't be used in a function that returns
  // a value.
  KyDbObjectId addWall(const KyGePoint3d& start, const KyGePoint3d& end, int justification = 0)
  {
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(wall->setLine(start, end, KyGeVector3d::kZAxis), Kymo::eOk);
    EXPECT_EQ(wall->setWidth(200.0), Kymo::eOk);
    EXPECT_EQ(wall->setJustification(justification), Kymo::eOk);
    // The drawing takes the wall over here; from now on it is reached by id and an open guard, not
    // by the pointer.
    return add(std::move(wall));
  }
  // The middle point fixes both the circle and the way the arc turns: the same two ends with a
  // middle at y 2000 turn clockwise seen from +Z, at y -2000 counter-clockwise. The justification
  // stays as a new wall has it, and the arc cases count on that being the left face.
  KyDbObjectId addArc(const KyGePoint3d& start, const KyGePoint3d& mid, const KyGePoint3d& end)
  {
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(wall->setArc(start, mid, end, KyGeVector3d::kZAxis), Kymo::eOk);
    EXPECT_EQ(wall->setWidth(200.0), Kymo::eOk);
    return add(std::move(wall));
  }
  /// 0,0 to 4000,0, left justified.
  KyDbObjectId straight() { return addWall({0, 0, 0}, {4000, 0, 0}); }
  /// The upper half circle about 8000,0 of radius 2000, turning clockwise.
  KyDbObjectId clockwiseArc() { return addArc({6000, 0, 0}, {8000, 2000, 0}, {10000, 0, 0}); }
  /// The lower half circle about 8000,0, turning counter-clockwise.
  KyDbObjectId counterClockwiseArc()
  {
    return addArc({6000, 0, 0}, {8000, -2000, 0}, {10000, 0, 0});
  }

  // The wall is open for read only while the factory runs, and the grips are used after it is
  // closed. The 10.0 is the grip extent: the justification and graph-line cases expect grips to
  // step aside by twice that, 20.
  QorGripPointArray2 gripsOf(KyDbObjectId id, QorGripFactory& factory)
  {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    QorGripPointArray2 grips;
    EXPECT_EQ(factory.createGrips(entity.get(), 10.0, kView, grips), Kymo::eOk);
    return grips;
  }
  QorGripPointArray2 gripsOf(KyDbObjectId id) { return gripsOf(id, mPick); }
  /// The grip's move on the wall opened for write.
  Kymo::ErrorStatus move(KyDbObjectId id, QorGrip& grip, const KyGeVector3d& offset)
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    return grip.applyGripMove(wall.get(), offset);
  }
  /// The setter's value on the wall opened for write; its grip offset.
  Kymo::ErrorStatus type(KyDbObjectId id, QorGripDimSetValue& setter, double value,
                         KyGeVector3d* moved = nullptr)
  {
    // The wall is handed to the setter open for write, so the setter changes this one and doesn't
    // have to open it by id.
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    KyGeVector3d offset;
    // A setter with no applyValue of its own answers eNotImplemented and gets its value through
    // setValue instead. That path reports no grip offset, so a caller that passes moved must use a
    // setter that has applyValue. Any other status, refusals included, is returned as it is.
    Kymo::ErrorStatus es = setter.applyValue(wall.get(), value, offset);
    if (es == Kymo::eNotImplemented)
      es = setter.setValue(wall.get(), value);
    if (moved)
      *moved = offset;
    return es;
  }
  /// Typed into a live dimension.
  template <class Setter> std::shared_ptr<Setter> attached(QorGrip& grip)
  {
    // The setter is given the grip's address, so the grip array must live as long as the setter.
    // Attaching mLive is what makes it count as typed into a dimension: several setters refuse a
    // value, or take it without effect, when none is set. Cases that want this build the setter
    // directly and call it loose.
    auto setter = std::make_shared<Setter>(&grip);
    setter->setEditDimension(&mLive);
    return setter;
  }
  QorWallData data(KyDbObjectId id)
  {
    // Returned by value, so it is a snapshot taken before the guard ends and can be compared with
    // a later one.
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
    return wall->data();
  }
  /// 0,0 to 4000,0 in the style.
  KyDbObjectId bandedWall(KyDbObjectId style, int justification)
  {
    // addWall() has already handed the wall to the drawing, so the style is set by opening it
    // again for write. Width and justification are in place by then.
    const KyDbObjectId id = addWall({0, 0, 0}, {4000, 0, 0}, justification);
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(wall->setStyleId(style), Kymo::eOk);
    return id;
  }
  QorWallBaseline baseline(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
    return wall->baselineGeometry();
  }

  QorGripFactoryWallPick mPick;
  // One dimension shared by every attached setter of a case. It is declared in the fixture so that
  // it outlives the setters that point to it.
  QorEditDimensionLength mLive;
};

// ---- the factories ----

TEST_F(QorWallGripTest, AStraightWallShowsItsEndsLocationAndLengthenGripsInOrder)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  // The 13 are two ends, the location, two lengthen grips, two cleanup radii, the reverse grip,
  // the base height, two roof line ends and two floor line ends, in that order. Other cases index
  // into this array: 5 and 6 are the cleanup radii, 7 reverse, 8 base height, 9 and 10 the roof
  // line, 11 and 12 the floor line. A grip added in the middle shifts all of them.
  ASSERT_EQ(grips.size(), 13u);
  EXPECT_TRUE(QorGripWallStartandEnd::cast(grips[0].get()));
  EXPECT_TRUE(QorGripWallStartandEnd::cast(grips[1].get()));
  EXPECT_TRUE(QorGripWallLocation::cast(grips[2].get()));
  EXPECT_TRUE(QorGripWallLengthen::cast(grips[3].get()));
  EXPECT_TRUE(QorGripWallLengthen::cast(grips[4].get()));
  expectAt(grips[0]->gripPoint(), 0, 0, "start");
  expectAt(grips[1]->gripPoint(), 4000, 0, "end");
  expectAt(grips[2]->gripPoint(), 2000, 0, "location in the middle");
  expectAt(grips[3]->gripPoint(), 0, 0, "start lengthen");
  expectAt(grips[4]->gripPoint(), 4000, 0, "end lengthen");
  EXPECT_NEAR(grips[3]->xAxis().x, -1.0, kTol) << "the start grips point away from the wall";
  EXPECT_NEAR(grips[4]->xAxis().x, 1.0, kTol);
  EXPECT_TRUE(QorGripWallCleanupRadius::cast(grips[5].get()));
  EXPECT_TRUE(QorGripWallCleanupRadius::cast(grips[6].get()));
  EXPECT_TRUE(QorGripWallReverse::cast(grips[7].get()));
  ASSERT_TRUE(QorGripWallBaseHeight::cast(grips[8].get()));
  // expectAt() ignores z, so the height of the grip is checked apart from its place in plan.
  EXPECT_NEAR(grips[8]->gripPoint().z, data(id).baseHeight, kTol) << "on the top";
  expectAt(grips[8]->gripPoint(), 2000, 0, "base height over the middle");
}

TEST_F(QorWallGripTest, AnArcWallShowsMiddleRadiusAndAngleGripsInPlaceOfLengthening)
{
  const QorGripPointArray2 grips = gripsOf(clockwiseArc());
  // Two more than on a straight wall: the middle point, the radius and two angle grips stand where
  // the two lengthen grips were. What follows them moves up by two, which is why the base height
  // grip is at 10 here and at 8 on a straight wall.
  ASSERT_EQ(grips.size(), 15u);
  EXPECT_TRUE(QorGripWallStartandEnd::cast(grips[0].get()));
  EXPECT_TRUE(QorGripWallStartandEnd::cast(grips[1].get()));
  EXPECT_TRUE(QorGripWallLocation::cast(grips[2].get()));
  EXPECT_TRUE(QorGripWallCurve3rdPoint::cast(grips[3].get()));
  EXPECT_TRUE(QorGripWallCurveRadius::cast(grips[4].get()));
  EXPECT_TRUE(QorGripWallCurveAngle::cast(grips[5].get()));
  EXPECT_TRUE(QorGripWallCurveAngle::cast(grips[6].get()));
  expectAt(grips[2]->gripPoint(), 8000, 0, "location at the centre");
  expectAt(grips[3]->gripPoint(), 8000, 2000, "middle point");
  // The radius grip and the middle-point grip stand on the same spot of an arc, so position can't
  // tell them apart; the classes checked above do.
  expectAt(grips[4]->gripPoint(), 8000, 2000, "radius at the middle");
  EXPECT_NEAR(grips[4]->xAxis().y, 1.0, kTol) << "the radius grip points away from the centre";
  expectAt(grips[5]->gripPoint(), 6000, 0, "start angle");
  expectAt(grips[6]->gripPoint(), 10000, 0, "end angle");
  EXPECT_TRUE(QorGripWallBaseHeight::cast(grips[10].get()));
  expectAt(grips[10]->gripPoint(), 8000, 2000, "base height over the middle point");
  EXPECT_STREQ(grips[0]->toolTip(nullptr), "Start");
  EXPECT_STREQ(grips[1]->toolTip(nullptr), "End");
  EXPECT_STREQ(grips[5]->toolTip(nullptr), "Start angle");
  EXPECT_STREQ(grips[6]->toolTip(nullptr), "End angle");
  EXPECT_STREQ(grips[2]->toolTip(nullptr), "Move") << "the class's name";
}

TEST_F(QorWallGripTest, TheModeFactoriesShowTheEndGripsAndTheirChoices)
{
  QorGripFactoryWallJustification justification;
  QorGripFactoryWallGraphlinePosition graphLine;
  // The two mode factories are called directly here, so no edit state is needed. Which of them a
  // wall's state selects is checked in the case after this one.
  const KyDbObjectId id = straight();
  const QorGripPointArray2 justifying = gripsOf(id, justification);
  ASSERT_EQ(justifying.size(), 6u) << "two ends, the current and three others";
  EXPECT_TRUE(QorGripWallStartandEnd::cast(justifying[1].get()));
  EXPECT_TRUE(QorGripWallJustification::cast(justifying[2].get()));
  for (int i = 3; i < 6; ++i)
    EXPECT_TRUE(QorGripWallPotentialJustification::cast(justifying[std::size_t(i)].get()));
  const QorGripPointArray2 graphing = gripsOf(id, graphLine);
  // Two ends, the current position and the one other: a graph line has two positions, 0 in the
  // middle of the wall and 1 on the baseline.
  ASSERT_EQ(graphing.size(), 4u);
  EXPECT_TRUE(QorGripWallGraphLinePosition::cast(graphing[2].get()));
  EXPECT_TRUE(QorGripWallPotentialGraphLinePosition::cast(graphing[3].get()));
  std::vector<const KyRxClass*> classes;
  mPick.getGripClasses(classes);
  // The list covers what the factory can make for any wall, not what one wall shows: lengthen and
  // curve classes stand side by side, and so do width and merge-remove, which a plain wall lacks.
  // Vectors compare element by element, so a changed order fails as well as a missing class.
  const std::vector<const KyRxClass*> expected{
      QorGripWallStartandEnd::desc(),   QorGripWallLocation::desc(),
      QorGripWallCurve3rdPoint::desc(), QorGripWallLengthen::desc(),
      QorGripWallCurveAngle::desc(),    QorGripWallCurveRadius::desc(),
      QorGripWallReverse::desc(),       QorGripWallWidth::desc(),
      QorGripWallBaseHeight::desc(),    QorGripWallRoofLine::desc(),
      QorGripWallFloorLine::desc(),     QorGripWallCleanupRadius::desc(),
      QorGripWallMergeRemove::desc()};
  EXPECT_EQ(classes, expected);
}

// The module registers the three factories: a wall in the justification
// state gets the justification factory's grips, back in no state the pick ones.
TEST_F(QorWallGripTest, TheWallsEditStateChoosesTheFactory)
{
  const KyDbObjectId id = straight();
  // Counts just the grips whose factory carries this module's name, since the manager may gather
  // grips from other factories too, and a grip may have no factory. The number is what the manager
  // hands out, 8 for a plain wall, not the 13 that createGrips() gives.
  auto collect = [&] {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    QorGripPointArray2 grips;
    EXPECT_EQ(qorGripManager()->collectGrips(entity.get(), grips, 1.0, 5, kView, 0, true),
              Kymo::eOk);
    return std::ranges::count_if(grips, [](const auto& grip) {
      return grip->gripFactory() && grip->gripFactory()->name() == qorEdifexAppName();
    });
  };
  EXPECT_EQ(collect(), 8);
  ASSERT_EQ((new QorEditStateGripJustification)->attachToObject(id), Kymo::eOk);
  EXPECT_EQ(collect(), 6);
  // The states are kept by a shared manager instance, outside the wall, so the state is taken off
  // by id again and the pick grips come back.
  QorEditStateManager::instance().removeState(id);
  EXPECT_EQ(collect(), 8);
}

// No setter makes a wall of no length, but a file may hold one: it still
// gets both end grips, on one point.
TEST_F(QorWallGripTest, AWallOfNoLengthHasBothEndGripsAtOnePoint)
{
  QorDbWall source;
  source.setDatabaseDefaults(drawing());
  ASSERT_EQ(source.setLine({0, 0, 0}, {4000, 0, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, drawing());
  ASSERT_EQ(source.qdfOutFields(&out), Kymo::eOk);
  std::vector<std::uint8_t> bytes = out.takeBuffer();
  // The end's 4000 becomes 0, the end on the start: the block keeps the
  // high word of the double, its low word being 0.
  const double far = 4000.0;
  // 4000.0 is 0x40AF4000 00000000 as an IEEE double: its high word is 0x40AF4000 and its low word
  // 0. Reading the high word at byte 4 holds on a little-endian machine, where the low word comes
  // first. Zeroing that word in the saved bytes turns 4000.0 into 0.0.
  std::uint32_t high = 0;
  std::memcpy(&high, reinterpret_cast<const std::uint8_t*>(&far) + 4, sizeof high);
  const auto* highBytes = reinterpret_cast<const std::uint8_t*>(&high);
  // Takes the first place where the four bytes occur. That it was really the end's x is proved
  // further down, where the wall read back must have its end on its start.
  const auto at = std::search(bytes.begin(), bytes.end(), highBytes, highBytes + sizeof high);
  ASSERT_NE(at, bytes.end());
  std::fill_n(at, sizeof high, std::uint8_t(0));
  KyDbQdfMemoryFiler in(KyDb::kFileFiler, drawing(), bytes);
  QorDbWall wall;
  ASSERT_EQ(wall.qdfInFields(&in), Kymo::eOk);
  ASSERT_TRUE(wall.startPoint().isEqualTo(wall.endPoint()));
  // This factory makes the two end grips and no others, hence the 2 below.
  QorGripFactoryWall ends;
  QorGripPointArray2 grips;
  ASSERT_EQ(ends.createGrips(&wall, 10.0, kView, grips), Kymo::eOk);
  ASSERT_EQ(grips.size(), 2u);
  EXPECT_TRUE(grips[0]->gripPoint().isEqualTo(grips[1]->gripPoint()));
  expectAt(grips[0]->gripPoint(), 0, 0, "both at the start");
  // A wall of no length has no direction of its own, and dividing a zero vector by its length
  // gives NaN. The axes must still come out as finite numbers.
  for (const auto& grip : grips)
    EXPECT_TRUE(std::isfinite(grip->xAxis().x) && std::isfinite(grip->yAxis().y));
}

TEST_F(QorWallGripTest, AnEntityThatIsNoWallGetsNoGrips)
{
  KyDbLine line(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  QorGripPointArray2 grips;
  // The type is refused before a grip is made, so the caller's array stays empty. Moving by index
  // on such an entity answers eInvalidInput instead, as BothEndGripsMovedTogetherMoveTheWall
  // shows.
  EXPECT_EQ(mPick.createGrips(&line, 10.0, kView, grips), Kymo::eWrongObjectType);
  EXPECT_TRUE(grips.empty());
}

// ---- the geometry ----

struct FaceCase {
  // Becomes the test's name in the parameter tables, where gtest allows only letters, digits and
  // underscores and wants each name once per suite.
  const char* name;
  int justification;
  bool arc;
  // Read only when arc is set: the selection below tests arc first and gives a straight wall
  // whatever this holds.
  bool clockwise;
};
const FaceCase kFaceCases[] = {
    {"LeftStraight", 0, false, false},   {"CentreStraight", 1, false, false},
    {"RightStraight", 2, false, false},  {"BaselineStraight", 3, false, false},
    {"LeftArc", 0, true, false},         {"RightArc", 2, true, false},
    {"LeftClockwiseArc", 0, true, true}, {"CentreClockwiseArc", 1, true, true},
};

class QorWallGripFaces : public QorWallGripTest, public ::testing::WithParamInterface<FaceCase> {};

// The face points are those of the wall library's offsets across its
// baseline, on straight walls and on arcs turning either way.
TEST_P(QorWallGripFaces, FacePointsLieOnTheLibrarysFaces)
{
  const FaceCase& c = GetParam();
  const KyDbObjectId id = !c.arc        ? straight()
                          : c.clockwise ? clockwiseArc()
                                        : counterClockwiseArc();
  {
    // The write guard has a block of its own so that the wall is closed again before it is opened
    // for read and measured.
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->setJustification(c.justification), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  QorWallGripGeometry geometry;
  ASSERT_EQ(geometry.setUp(wall.get()), Kymo::eOk);
  // Of these cases only the clockwise arcs have their location at the end; straight walls and
  // counter-clockwise arcs give 0.
  EXPECT_EQ(geometry.locationAtEnd, c.clockwise ? 1 : 0);
  const QorWallFaceOffsets faces = wall->getFaceOffsets(nullptr);
  EXPECT_DOUBLE_EQ(geometry.face1Offset, faces.first);
  EXPECT_DOUBLE_EQ(geometry.face2Offset, faces.second);
  const QorWallBaseline base = wall->baselineGeometry();
  for (double t : {0.0, 0.25, 1.0}) {
    KyGePoint3d face1, face2;
    geometry.facePointsAt(t, face1, face2);
    // facePointsAt() takes a fraction of the wall from 0 to 1, while offsetPoint() takes a
    // distance along the baseline, hence t times the length. Distances are taken in space, so a
    // wrong z shows here too.
    EXPECT_LT(face1.distanceTo(base.offsetPoint(t * base.length(), faces.first)), kTol) << t;
    EXPECT_LT(face2.distanceTo(base.offsetPoint(t * base.length(), faces.second)), kTol) << t;
  }
  double offsets[4];
  // The four offsets aren't in the order of the justification numbers: index 0 is face 1, 1 is
  // face 2, 2 is halfway and 3 the zero line, whereas justification 1 is the centre and 2 the
  // right face. Using a justification as an index here would swap those two.
  qorWallJustificationOffsets(*wall, offsets);
  EXPECT_DOUBLE_EQ(offsets[0], faces.first);
  EXPECT_DOUBLE_EQ(offsets[1], faces.second);
  EXPECT_DOUBLE_EQ(offsets[2], (faces.first + faces.second) / 2.0);
  double edge1 = 0.0, edge2 = 0.0;
  wall->getStyleEdges(nullptr, edge1, edge2);
  EXPECT_DOUBLE_EQ(offsets[3], qorWallJustificationShift(c.justification, edge1, edge2));
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallGripFaces, ::testing::ValuesIn(kFaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- end grips ----

TEST_F(QorWallGripTest, DraggingAnEndTurnsAndStretchesAboutTheOtherEnd)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  // From 4000,0 to 4000,3000 makes a 3-4-5 triangle with the fixed start, so the length becomes
  // 5000. The 250 in z is dropped, or the wall would tilt out of its plane.
  EXPECT_EQ(move(id, *grips[1], {0, 3000, 250}), Kymo::eOk);
  const QorWallBaseline moved = baseline(id);
  expectAt(moved.start(), 0, 0, "the start stays");
  expectAt(moved.end(), 4000, 3000, "the end went where it was dragged");
  EXPECT_NEAR(moved.end().z, 0.0, kTol) << "only the move in plan counts";
  EXPECT_NEAR(moved.length(), 5000.0, kTol);
}

TEST_F(QorWallGripTest, DroppingTheStartOntoTheEndIsRefused)
{
  const KyDbObjectId id = straight();
  // The drawing's text is taken before and compared after. A refused move must not leave even a
  // small trace in it, including in values no other check reads.
  const std::string before = dxf();
  EXPECT_EQ(move(id, *gripsOf(id)[0], {4000, 0, 0}), Kymo::eInvalidInput);
  EXPECT_EQ(dxf(), before);
}

// The interval is open at minus π and closed at π, so a wall turned straight back has one answer
// and not two.
struct TurnCase {
  const char* name;
  KyGeVector3d to;
  double angle;
};
const TurnCase kTurnCases[] = {
    {"Ahead", {1, 0, 0}, 0.0},
    {"Left", {0, 1, 0}, kPi / 2},
    {"Right", {0, -1, 0}, -kPi / 2},
    {"Back", {-1, 0, 0}, kPi},
    {"JustPastBack", {-1, -1e-9, 0}, -kPi + 1e-9},
};
// The angle is plain arithmetic on three vectors, so this suite needs no drawing and doesn't use
// the wall fixture.
class QorWallTurnAngle : public ::testing::TestWithParam<TurnCase> {};

TEST_P(QorWallTurnAngle, LiesAboveMinusPiUpToPi)
{
  const double angle = qorWallTurnAngle({1, 0, 0}, GetParam().to, KyGeVector3d::kZAxis);
  EXPECT_NEAR(angle, GetParam().angle, 1e-12);
  EXPECT_GT(angle, -kPi);
  EXPECT_LE(angle, kPi);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallTurnAngle, ::testing::ValuesIn(kTurnCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorWallGripTest, AnArcsEndDragKeepsItsMiddleAndRefusesThreePointsInLine)
{
  const KyDbObjectId id = clockwiseArc();
  const QorGripPointArray2 grips = gripsOf(id);
  // The arc is laid anew through the unchanged start, the old middle 8000,2000 and the new end
  // 10500,500. Centre and radius both change, so the middle is checked by its distance from the
  // new centre.
  EXPECT_EQ(move(id, *grips[1], {500, 500, 0}), Kymo::eOk);
  const QorWallBaseline moved = baseline(id);
  expectAt(moved.end(), 10500, 500, "the end moved");
  expectAt(moved.pointOnCircle(0.0), 6000, 0, "the start stays");
  EXPECT_NEAR(moved.centre().distanceTo({8000, 2000, 0}), moved.radius(), kTol)
      << "the arc still passes through the old middle";

  const KyDbObjectId other = clockwiseArc();
  // Taken after the second arc is added, since adding a wall changes the drawing as well.
  const std::string before = dxf();
  // The end dragged onto the line through the start and the middle.
  EXPECT_EQ(move(other, *gripsOf(other)[1], {0, 4000, 0}), Kymo::eInvalidInput);
  EXPECT_EQ(dxf(), before);
}

TEST_F(QorWallGripTest, BothEndGripsMovedTogetherMoveTheWall)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    // Taking both indices in one call moves the wall as a whole by 100,200, with length and
    // direction kept. One index alone moves just that end, as
    // OneEndGripMovedByIndexMovesThatEndOnly shows.
    EXPECT_EQ(mPick.moveGripPointsAtIndices(wall.get(), grips, {0, 1}, {100, 200, 0}), Kymo::eOk);
  }
  const QorWallBaseline moved = baseline(id);
  expectAt(moved.start(), 100, 200, "start");
  expectAt(moved.end(), 4100, 200, "end");
  KyDbLine line(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  EXPECT_EQ(mPick.moveGripPointsAtIndices(&line, grips, {0, 1}, {1, 0, 0}), Kymo::eInvalidInput);
}

// ---- the setters of the end grips ----

TEST_F(QorWallGripTest, ATypedLengthPlacesTheDraggedEnd)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  // This setter takes a value without a dimension attached. The length counts from the end that
  // isn't dragged: at the start grip, 2500 measured back from 4000 puts the start at 1500, and the
  // grip itself has moved by +1500.
  QorGripDimSetValueWallStartAndEndNew length(grips[0].get());
  KyGeVector3d moved;
  EXPECT_EQ(type(id, length, 0.0), Kymo::eInvalidInput) << "no length";
  EXPECT_EQ(type(id, length, 2500.0, &moved), Kymo::eOk);
  expectAt(baseline(id).start(), 1500, 0, "the start came nearer");
  EXPECT_NEAR(moved.x, 1500.0, kTol);
}

TEST_F(QorWallGripTest, ATypedChangeOfLengthIsRefusedWhereItLeavesNoWall)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  QorGripDimSetValueWallStartAndEndDelta loose(grips[1].get());
  EXPECT_EQ(type(id, loose, 100.0), Kymo::eInvalidInput) << "not typed into a dimension";
  auto change = attached<QorGripDimSetValueWallStartAndEndDelta>(*grips[1]);
  // 4000 less 4000 leaves a wall of no length, which is refused. The wall is unchanged after both
  // refusals, so the next change of 500 still starts from 4000 and ends at 4500.
  EXPECT_EQ(type(id, *change, -4000.0), Kymo::eInvalidInput);
  KyGeVector3d moved;
  EXPECT_EQ(type(id, *change, 500.0, &moved), Kymo::eOk);
  expectAt(baseline(id).end(), 4500, 0, "lengthened at the end");
  EXPECT_NEAR(moved.x, 500.0, kTol);

  const KyDbObjectId arc = clockwiseArc();
  const std::string before = dxf();
  const QorGripPointArray2 arcGrips = gripsOf(arc);
  auto onArc = attached<QorGripDimSetValueWallStartAndEndDelta>(*arcGrips[1]);
  // The status is eOk although nothing is done, so a caller can't tell from it that the arc took
  // no notice. The comparison of the drawing is what proves that it stayed.
  EXPECT_EQ(type(arc, *onArc, 500.0), Kymo::eOk) << "an arc has no such length";
  EXPECT_EQ(dxf(), before);
}

TEST_F(QorWallGripTest, ATypedAngleTurnsTheWallOnlyThroughItsDimension)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  const QorWallData before = data(id);
  QorGripDimSetValueWallStartAndEndAngle loose(grips[1].get());
  // Without a dimension the value is accepted and has no effect, unlike the change of length,
  // which is refused there.
  EXPECT_EQ(type(id, loose, kPi / 2), Kymo::eOk);
  EXPECT_EQ(data(id), before) << "written back unchanged";
  auto turn = attached<QorGripDimSetValueWallStartAndEndAngle>(*grips[1]);
  EXPECT_EQ(type(id, *turn, kPi / 2), Kymo::eOk);
  expectAt(baseline(id).end(), 0, 4000, "turned counter-clockwise about the start");
}

// ---- lengthen and location ----

TEST_F(QorWallGripTest, LengthenGripsMoveOneEndAlongTheWall)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  // Two different answers: no movement at all gives eZeroLength, a movement that would leave no
  // wall gives eInvalidInput.
  EXPECT_EQ(move(id, *grips[3], {}), Kymo::eZeroLength);
  EXPECT_EQ(move(id, *grips[3], {4000, 0, 0}), Kymo::eInvalidInput) << "onto the other end";
  // The start goes from 0 to -1000 while the end stays at 4000. The lengths typed at the end grip
  // below are therefore measured from -1000: 3000 puts the end at 2000.
  EXPECT_EQ(move(id, *grips[3], {-1000, 0, 0}), Kymo::eOk);
  EXPECT_NEAR(baseline(id).length(), 5000.0, kTol);

  QorGripDimSetValueWallLengthenNew loose(grips[4].get());
  EXPECT_EQ(type(id, loose, 3000.0), Kymo::eInvalidInput) << "not typed into a dimension";
  auto length = attached<QorGripDimSetValueWallLengthenNew>(*grips[4]);
  EXPECT_EQ(type(id, *length, 0.0), Kymo::eInvalidInput);
  EXPECT_EQ(type(id, *length, 3000.0), Kymo::eOk);
  expectAt(baseline(id).end(), 2000, 0, "3000 from the start");
  // Any change goes, also one past the fixed end.
  auto change = attached<QorGripDimSetValueWallLengthenDelta>(*grips[4]);
  // 4000 back from 2000 is -2000, which lies 1000 beyond the fixed start, so the wall now runs the
  // other way. A typed length of 0 is refused above, but a change isn't held back at the fixed
  // end.
  EXPECT_EQ(type(id, *change, -4000.0), Kymo::eOk);
  expectAt(baseline(id).end(), -2000, 0, "beyond the start");
}

TEST_F(QorWallGripTest, TheLocationGripMovesTheWholeWall)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  const std::string before = dxf();
  EXPECT_EQ(move(id, *grips[2], {}), Kymo::eZeroLength);
  EXPECT_EQ(dxf(), before);
  // Unlike the end grips this one keeps the z part of the move, so the ends are compared in space
  // and not with expectAt().
  EXPECT_EQ(move(id, *grips[2], {10, 20, 30}), Kymo::eOk);
  const QorWallBaseline moved = baseline(id);
  EXPECT_LT(moved.start().distanceTo({10, 20, 30}), kTol);
  EXPECT_LT(moved.end().distanceTo({4010, 20, 30}), kTol);
}

// ---- curve grips ----

TEST_F(QorWallGripTest, TheMiddlePointBendsTheArcAndRefusesTheChord)
{
  const KyDbObjectId id = clockwiseArc();
  const QorGripPointArray2 grips = gripsOf(id);
  const std::string before = dxf();
  // The middle would land on 8000,0, in line with both ends, and no circle passes through three
  // points in line. Going 1000 further, as below, is allowed again and makes the arc bulge to the
  // other side.
  EXPECT_EQ(move(id, *grips[3], {0, -2000, 0}), Kymo::eInvalidInput) << "onto the chord";
  EXPECT_EQ(dxf(), before);
  EXPECT_EQ(move(id, *grips[3], {}), Kymo::eZeroLength);
  EXPECT_EQ(move(id, *grips[3], {0, -3000, 0}), Kymo::eOk);
  const QorWallBaseline bent = baseline(id);
  // The new middle lies midway between the ends in x, so it is also the point at half the arc's
  // length and can be checked there.
  expectAt(bent.pointAt(bent.length() / 2.0), 8000, -1000, "the bulge flipped below the chord");
  expectAt(bent.start(), 6000, 0, "start");
  expectAt(bent.end(), 10000, 0, "end");
}

TEST_F(QorWallGripTest, AnAngleGripDraggedBackPastTheMiddleTakesTheMiddleAlong)
{
  // This arc runs from π at the start over minus π/2 in the middle to 0 at the end. An end dragged
  // to minus 3π/4 has passed the old middle, which can then no longer lie on the arc; the new
  // middle is taken halfway between start and new end, at minus 7π/8. What is left is a quarter of
  // π, about 1571 long.
  const KyDbObjectId id = counterClockwiseArc();
  const QorGripPointArray2 grips = gripsOf(id);
  // The end slides round the circle to the start's side of the middle.
  const KyGePoint3d onCircle(8000 + 2000 * std::cos(-3 * kPi / 4), 2000 * std::sin(-3 * kPi / 4),
                             0);
  EXPECT_EQ(move(id, *grips[6], onCircle - KyGePoint3d(10000, 0, 0)), Kymo::eOk);
  const QorWallBaseline shorter = baseline(id);
  EXPECT_NEAR(shorter.length(), 2000 * kPi / 4, 1e-3);
  expectAt(shorter.pointAt(shorter.length() / 2.0), 8000 + 2000 * std::cos(-7 * kPi / 8),
           2000 * std::sin(-7 * kPi / 8), "the middle of the shorter arc");

  const KyDbObjectId away = counterClockwiseArc();
  const KyGePoint3d further(8000 + 2000 * std::cos(kPi / 4), 2000 * std::sin(kPi / 4), 0);
  // Dragged away from the start instead, from 0 on to π/4, the arc grows from π to 5π/4. The old
  // middle still lies between the ends, so it is kept.
  EXPECT_EQ(move(away, *gripsOf(away)[6], further - KyGePoint3d(10000, 0, 0)), Kymo::eOk);
  const QorWallBaseline longer = baseline(away);
  EXPECT_NEAR(longer.length(), 2000 * 5 * kPi / 4, 1e-3);
  EXPECT_NEAR(longer.centre().distanceTo({8000, -2000, 0}), longer.radius(), kTol)
      << "the old middle stays on the arc";
}

struct AngleCase {
  const char* name;
  bool clockwise;
  int grip; ///< 5 the start, 6 the end
};
const AngleCase kAngleCases[] = {
    {"CounterClockwiseEnd", false, 6},
    {"CounterClockwiseStart", false, 5},
    {"ClockwiseEnd", true, 6},
    {"ClockwiseStart", true, 5},
};
class QorWallGripAngles : public QorWallGripTest,
                          public ::testing::WithParamInterface<AngleCase> {};

// 0 and a full turn leave the ends on one another; π makes a half circle
// and 90 degrees a quarter, whichever way the arc runs.
TEST_P(QorWallGripAngles, ATypedAngleSetsTheIncludedAngle)
{
  // The sizes follow from the radius of 2000, which typing an angle doesn't change: a quarter
  // circle is 1000π long, about 3141.6, and a half circle 2000π with its ends one diameter, 4000,
  // apart.
  const AngleCase& c = GetParam();
  const KyDbObjectId id = c.clockwise ? clockwiseArc() : counterClockwiseArc();
  const QorGripPointArray2 grips = gripsOf(id);
  auto angle = attached<QorGripDimSetValueWallCurveAngleNew>(*grips[std::size_t(c.grip)]);
  const std::string before = dxf();
  EXPECT_EQ(type(id, *angle, 0.0), Kymo::eInvalidInput);
  EXPECT_EQ(type(id, *angle, 2 * kPi), Kymo::eInvalidInput);
  EXPECT_EQ(dxf(), before);
  EXPECT_EQ(type(id, *angle, kPi / 2), Kymo::eOk);
  const QorWallBaseline quarter = baseline(id);
  EXPECT_NEAR(quarter.length(), 2000 * kPi / 2, 1e-3);
  EXPECT_NEAR(quarter.radius(), 2000.0, 1e-6);
  EXPECT_EQ(quarter.turn(), c.clockwise ? -1 : 1) << "the arc still turns the same way";
  // Typing at the start grip, index 5, must leave the end where it was, and at the end grip the
  // start.
  const KyGePoint3d fixed = c.grip == 5 ? quarter.end() : quarter.start();
  expectAt(fixed, c.grip == 5 ? 10000 : 6000, 0, "the other end stays");
  // The second angle is typed at grips made from the quarter arc, not at the ones that belonged to
  // the half circle.
  const QorGripPointArray2 again = gripsOf(id);
  auto half = attached<QorGripDimSetValueWallCurveAngleNew>(*again[std::size_t(c.grip)]);
  EXPECT_EQ(type(id, *half, kPi), Kymo::eOk);
  const QorWallBaseline semicircle = baseline(id);
  EXPECT_NEAR(semicircle.start().distanceTo(semicircle.end()), 4000.0, 1e-6);
  EXPECT_NEAR(semicircle.length(), 2000 * kPi, 1e-3);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallGripAngles, ::testing::ValuesIn(kAngleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorWallGripTest, ATypedChangeOfAngleWidensTheArcAtTheDraggedEnd)
{
  // Both ways of turning run through the same start grip. In a dimension a positive change widens
  // the included angle whichever way the arc runs: π plus π/2 is 3π/2, a length of about 9425.
  for (const bool clockwise : {false, true}) {
    const KyDbObjectId id = clockwise ? clockwiseArc() : counterClockwiseArc();
    const QorGripPointArray2 grips = gripsOf(id);
    auto change = attached<QorGripDimSetValueWallCurveAngleDelta>(*grips[5]);
    EXPECT_EQ(type(id, *change, 1e-9), Kymo::eInvalidInput) << "too small a change";
    EXPECT_EQ(type(id, *change, kPi / 2), Kymo::eOk);
    const QorWallBaseline wider = baseline(id);
    EXPECT_NEAR(wider.length(), 2000 * 3 * kPi / 2, 1e-3) << clockwise;
    expectAt(wider.end(), 10000, 0, "the end stays");
  }
}

TEST_F(QorWallGripTest, ARadiusIsTypedOrDraggedAboutTheCentre)
{
  const KyDbObjectId id = clockwiseArc();
  const QorGripPointArray2 grips = gripsOf(id);
  const std::string before = dxf();
  auto radius = attached<QorGripDimSetValueWallCurveRadiusNew>(*grips[4]);
  // Typing 0 is taken without effect, a negative radius is refused, and so is a change that brings
  // the radius down to 0, here 2000 less 2000.
  EXPECT_EQ(type(id, *radius, 0.0), Kymo::eOk) << "no radius changes nothing";
  EXPECT_EQ(dxf(), before);
  EXPECT_EQ(type(id, *radius, -1.0), Kymo::eInvalidInput);
  auto change = attached<QorGripDimSetValueWallCurveRadiusDelta>(*grips[4]);
  EXPECT_EQ(type(id, *change, -2000.0), Kymo::eInvalidInput);
  EXPECT_EQ(dxf(), before);
  KyGeVector3d moved;
  // The radius changes about a fixed centre, so both ends move outwards along their own radii, the
  // start from 6000 to 5000. The reported offset is that of the grip at the middle, 1000 up.
  EXPECT_EQ(type(id, *radius, 3000.0, &moved), Kymo::eOk);
  const QorWallBaseline typed = baseline(id);
  EXPECT_NEAR(typed.radius(), 3000.0, 1e-6);
  expectAt(typed.centre(), 8000, 0, "the centre stays");
  expectAt(typed.start(), 5000, 0, "the start moved along its radius");
  EXPECT_NEAR(moved.y, 1000.0, kTol) << "the middle moved out";

  // The drag from the same grips: its offset gives the same wall.
  EXPECT_EQ(move(id, *grips[4], {0, 1000, 0}), Kymo::eOk);
  EXPECT_NEAR(baseline(id).radius(), 3000.0, 1e-6);
  EXPECT_EQ(move(id, *grips[4], {0, -2000, 0}), Kymo::eZeroLength) << "onto the centre";
}

// ---- the drag outline ----

TEST_F(QorWallGripTest, TheDragOutlineFollowsTheArcsMiddlePoint)
{
  const KyDbObjectId id = clockwiseArc();
  const QorGripPointArray2 grips = gripsOf(id);
  // The outline is set up from the wall once and then hung on the grip. A move of that grip
  // updates it, so what it draws follows the drag.
  auto outline = std::make_shared<QorGripAdditionalGraphicsWallLocation>();
  {
    KyDbOpenGuard<KyDbEntity> wall(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(outline->setUp(wall.get()), Kymo::eOk);
  }
  grips[3]->setAdditionalGraphics(outline);
  OutlineRecorder before;
  outline->drawFor(id, &before);
  EXPECT_EQ(before.lines.size(), 2u) << "both radii";
  ASSERT_EQ(before.arcs.size(), 1u);
  EXPECT_NEAR(before.arcs[0].radius(), 2000.0, kTol);
  // Set by hand to stand for an outline that is already on the screen. The move has to clear the
  // bit, or the old shape would be kept.
  outline->bits |= QorGripAdditionalGraphics::kDrawn;
  ASSERT_EQ(move(id, *grips[3], {0, 1000, 0}), Kymo::eOk);
  EXPECT_FALSE(outline->bits & QorGripAdditionalGraphics::kDrawn) << "to be drawn again";
  expectAt(outline->midPoint(), 8000, 3000, "the dragged middle");
  OutlineRecorder after;
  outline->drawFor(id, &after);
  ASSERT_EQ(after.arcs.size(), 1u);
  // Through 6000,0, 8000,3000 and 10000,0: 4000000 + c² = (3000 − c)².
  expectAt(after.arcs[0].center(), 8000, 2500.0 / 3.0, "the new arc's centre");
  ASSERT_EQ(after.lines.size(), 2u);
  EXPECT_LT(after.lines[0].first.distanceTo(after.arcs[0].center()), kTol) << "radius to the start";
}

TEST_F(QorWallGripTest, TheDragOutlineOfAStraightWallIsItsBaseline)
{
  const KyDbObjectId id = straight();
  QorGripAdditionalGraphicsWallLocation outline;
  {
    KyDbOpenGuard<KyDbEntity> wall(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(outline.setUp(wall.get()), Kymo::eOk);
  }
  OutlineRecorder drawn;
  outline.drawFor(id, &drawn);
  ASSERT_EQ(drawn.lines.size(), 1u);
  expectAt(drawn.lines[0].first, 0, 0, "from the start");
  expectAt(drawn.lines[0].second, 4000, 0, "to the end");
  EXPECT_TRUE(drawn.arcs.empty());
  KyDbLine line(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  // An entity that isn't a wall is refused at setUp(), where the shape is read.
  EXPECT_EQ(outline.setUp(&line), Kymo::eWrongObjectType);
}

// ---- what the grips show and which are built ----

struct SwitchedOffCase {
  const char* name;
  bool arc;
  // A pointer to the class's desc() function, called only when the case runs. The table is built
  // at static initialisation and so doesn't depend on the grip classes being ready by then.
  KyRxClass* (*gripClass)();
  // Grips left of the 13 of a straight or the 15 of an arc wall. Classes that stand at both ends
  // take two away, such as the end, lengthen, angle, roof line and cleanup grips; the others take
  // one.
  std::size_t left;
};
const SwitchedOffCase kSwitchedOffCases[] = {
    {"EndGrips", false, &QorGripWallStartandEnd::desc, 11},
    {"Location", false, &QorGripWallLocation::desc, 12},
    {"Lengthen", false, &QorGripWallLengthen::desc, 11},
    {"MiddlePoint", true, &QorGripWallCurve3rdPoint::desc, 14},
    {"Radius", true, &QorGripWallCurveRadius::desc, 14},
    {"Angle", true, &QorGripWallCurveAngle::desc, 13},
    {"BaseHeight", false, &QorGripWallBaseHeight::desc, 12},
    {"RoofLine", false, &QorGripWallRoofLine::desc, 11},
    {"CleanupRadius", false, &QorGripWallCleanupRadius::desc, 11},
    {"Reverse", true, &QorGripWallReverse::desc, 14},
};
class QorWallGripSwitchedOff : public QorWallGripTest,
                               public ::testing::WithParamInterface<SwitchedOffCase> {};

// A grip class switched off in the grip settings loses its grips; every
// other grip of the wall is still there.
TEST_P(QorWallGripSwitchedOff, LeavesOutOnlyThatClassesGrips)
{
  const SwitchedOffCase& c = GetParam();
  const KyDbObjectId id = c.arc ? clockwiseArc() : straight();
  QorGripManager* manager = qorGripManager();
  ASSERT_NE(manager, nullptr);
  const KyRxClass* off = c.gripClass();
  // Made now, the factory knows the wall class the settings are kept for.
  QorGripFactoryWallPick pick;
  // The setting lives in the shared manager and would reach later cases. It is switched back right
  // after the grips are made and before any check, and gripsOf() has no fatal check that could
  // skip that step.
  manager->setGripEnabled(off, QorDbWall::desc(), false, false);
  const QorGripPointArray2 grips = gripsOf(id, pick);
  manager->setGripEnabled(off, QorDbWall::desc(), true, false);
  EXPECT_EQ(grips.size(), c.left);
  for (const auto& grip : grips)
    EXPECT_NE(grip->isA(), off);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallGripSwitchedOff, ::testing::ValuesIn(kSwitchedOffCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct EndViewCase {
  const char* name;
  std::size_t grip;
  // Where the width stands among the grip's dimensions: third on an end grip, second on a lengthen
  // grip. The length is first on both, which is why the test reads index 0 for it.
  std::size_t dimension;
  double x; ///< of the end, where the faces lie at y 0 and -200
};
const EndViewCase kEndViewCases[] = {
    {"StartGrip", 0, 2, 0},
    {"EndGrip", 1, 2, 4000},
    {"StartLengthen", 3, 1, 0},
    {"EndLengthen", 4, 1, 4000},
};
class QorWallGripEndViews : public QorWallGripTest,
                            public ::testing::WithParamInterface<EndViewCase> {};

// The grips at an end show the wall's width across that end, and measure
// the wall's length from the other end.
TEST_P(QorWallGripEndViews, ShowTheWidthThereAndTheLengthFromTheOtherEnd)
{
  const EndViewCase& c = GetParam();
  const QorGripPointArray2 grips = gripsOf(straight());
  const QorGrip& grip = *grips[c.grip];
  const auto* width = QorGripDimensionsLength::cast(grip.dimensionsAt(int(c.dimension)));
  ASSERT_NE(width, nullptr);
  expectAt(width->startPoint(), c.x, 0, "face 1 at this end");
  expectAt(width->endPoint(), c.x, -200, "face 2 at this end");
  const auto* length = QorGripDimensionsLength::cast(grip.dimensionsAt(0));
  ASSERT_NE(length, nullptr);
  // The length starts at the end that stays fixed, so its start mirrors the grip's own place: a
  // grip at 0 measures from 4000 and one at 4000 from 0.
  expectAt(length->startPoint(), 4000 - c.x, 0, "from the other end");
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallGripEndViews, ::testing::ValuesIn(kEndViewCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The start, end and angle grips of an arc point away from the wall along
// the arc at their own end, and across it as the arc bends there.
TEST_F(QorWallGripTest, AnArcsEndGripsFollowTheArcAtTheirOwnEnd)
{
  for (const bool clockwise : {false, true}) {
    const QorGripPointArray2 grips = gripsOf(clockwise ? clockwiseArc() : counterClockwiseArc());
    // Both half circles leave the start upwards (clockwise) or downwards
    // and come into the end the other way, so both ends point alike.
    const double away = clockwise ? -1.0 : 1.0;
    for (const std::size_t index : {0u, 1u, 5u, 6u}) {
      const QorGrip& grip = *grips[index];
      EXPECT_NEAR(grip.xAxis().x, 0.0, kTol) << clockwise << " grip " << index;
      EXPECT_NEAR(grip.xAxis().y, away, kTol) << clockwise << " grip " << index;
      // Only the size is compared, because the sign of this axis depends on which way the arc
      // bends.
      EXPECT_NEAR(std::abs(grip.yAxis().x), 1.0, kTol) << clockwise << " grip " << index;
    }
  }
}

// The arc's angle runs along the face away from the centre, whichever
// way the arc turns: left justified, face 2 on a counter-clockwise arc and
// the baseline (face 1) on a clockwise one.
TEST_F(QorWallGripTest, AnArcsAngleDimensionsRunAlongItsOuterFace)
{
  for (const bool clockwise : {false, true}) {
    const QorGripPointArray2 grips = gripsOf(clockwise ? clockwiseArc() : counterClockwiseArc());
    // Face 2 lies 200 to the right of the way the arc runs. On a counter-clockwise arc the centre
    // is to the left, so face 2 is the outer one at 200; on a clockwise arc the centre is on the
    // right, so the baseline at 0 is outermost.
    const double outer = clockwise ? 0.0 : 200.0;
    // The end, middle-point and angle grips, which have the angle as their first dimension. The
    // location grip at 2 and the radius grip at 4 are left out.
    for (const std::size_t index : {0u, 1u, 3u, 5u, 6u}) {
      const auto* angle = QorGripDimensionsAngle::cast(grips[index]->dimensionsAt(0));
      ASSERT_NE(angle, nullptr) << index;
      EXPECT_NEAR(angle->offset(), outer, kTol) << clockwise << " grip " << index;
    }
  }
}

/// Keeps the points it is given while its grip is dragged.
class RecordedAngle : public QorGripDimensionsAngle {
public:
  // Starts with empty points, so what is found in points later can come only from a drag.
  explicit RecordedAngle(QorGrip* grip)
      : QorGripDimensionsAngle(grip, nullptr, {}, {}, {}, {}, KyGeVector3d::kZAxis,
                               KyGeVector3d::kZAxis, 0.0, 0u, 0u)
  {
  }
  void setPointsAndCentre(const KyGePoint3d& first, const KyGePoint3d& arc,
                          const KyGePoint3d& second, const KyGePoint3d& centre) override
  {
    // Overwrites what was kept, so after several calls the last set remains. The call is then
    // passed on, and the dimension behaves as it would without the recording.
    points = {first, arc, second, centre};
    QorGripDimensionsAngle::setPointsAndCentre(first, arc, second, centre);
  }
  std::vector<KyGePoint3d> points;
};

struct TurnShownCase {
  const char* name;
  KyGeVector3d offset;
  // Shortened: the end goes to 2000,3000, 3605.6 from the start, so the old length of 4000 is the
  // larger. Lengthened: it goes to 5000,3000, and the new length of about 5831 is the larger.
  double radius; ///< the larger of the old and the new length
};
const TurnShownCase kTurnShownCases[] = {
    {"Shortened", {-2000, 3000, 0}, 4000.0},
    {"Lengthened", {1000, 3000, 0}, std::sqrt(5000.0 * 5000.0 + 3000.0 * 3000.0)},
};
class QorWallGripTurnShown : public QorWallGripTest,
                             public ::testing::WithParamInterface<TurnShownCase> {};

// Dragging a straight wall's end shows its turn about the other end as an
// arc from the old direction to the new one, at the larger of the old and
// the new length, its middle half way round.
TEST_P(QorWallGripTurnShown, AtTheLongerLengthAboutTheFixedEnd)
{
  const TurnShownCase& c = GetParam();
  const KyDbObjectId id = straight();
  // Stays open for write through the whole case, because the grip is built on this pointer and the
  // move is applied to it directly. The helpers that open the wall by id aren't used here for that
  // reason.
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
  // Index 1 takes the wall's end; the start would be 0.
  QorGripWallStartandEnd grip(&mPick, wall.get(), 1);
  grip.addDimensions(std::make_unique<QorGripDimensionsLength>(
      &grip, nullptr, KyGePoint3d(), KyGeVector3d::kYAxis, KyGeVector3d::kZAxis,
      KyGeVector3d::kZAxis, 0.0, 0u, 0u));
  auto recorded = std::make_unique<RecordedAngle>(&grip);
  // The unique_ptr is given up to the grip on the next line. This pointer stays good while the
  // grip lives, which is to the end of the case.
  RecordedAngle* angle = recorded.get();
  grip.addDimensions(std::move(recorded));
  ASSERT_EQ(grip.applyGripMove(wall.get(), c.offset), Kymo::eOk);
  ASSERT_EQ(angle->points.size(), 4u);
  const KyGePoint3d fixed(0, 0, 0);
  expectAt(angle->points[3], 0, 0, "about the start");
  // The first three recorded points, old direction, middle and new direction, all lie on one
  // circle about the fixed end; the fourth is that end itself.
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(angle->points[std::size_t(i)].distanceTo(fixed), c.radius, 1e-6) << i;
  EXPECT_NEAR(angle->points[0].y, 0.0, kTol) << "from the old direction";
  const KyGeVector3d now = (KyGePoint3d(4000, 0, 0) + c.offset) - fixed;
  EXPECT_LT(((angle->points[2] - fixed).normal() - now.normal()).length(), kTol)
      << "to the new one";
  // The middle of the shown arc lies at half the turn. In the shortened case the wall turns by
  // atan2(3000, 2000), about 56.3 degrees, so the middle is expected at about 28.2 degrees.
  const double half = std::atan2(now.y, now.x) / 2.0;
  EXPECT_LT(angle->points[1].distanceTo(
                KyGePoint3d(c.radius * std::cos(half), c.radius * std::sin(half), 0)),
            1e-6)
      << "half way round";
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallGripTurnShown, ::testing::ValuesIn(kTurnShownCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TypedChangeCase {
  const char* name;
  std::size_t grip;
  bool lengthen;
  // At the start a lengthening by 500 runs against the wall's direction, hence -500, while the end
  // stays at 4000. At the end it adds to 4000.
  double startX, endX; ///< after typing +500
};
const TypedChangeCase kTypedChangeCases[] = {
    {"AtTheStartGrip", 0, false, -500, 4000},
    {"AtTheEndGrip", 1, false, 0, 4500},
    {"AtTheStartLengthen", 3, true, -500, 4000},
    {"AtTheEndLengthen", 4, true, 0, 4500},
};
class QorWallGripTypedChange : public QorWallGripTest,
                               public ::testing::WithParamInterface<TypedChangeCase> {};

// A positive change typed at either end lengthens the wall at that end.
TEST_P(QorWallGripTypedChange, LengthensTheWallAtThatEnd)
{
  const TypedChangeCase& c = GetParam();
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  QorGrip& grip = *grips[c.grip];
  // Held by the common base, since which setter is made depends on the kind of grip. Both are
  // attached to the live dimension; the change of length at an end grip is refused without it.
  std::shared_ptr<QorGripDimSetValue> change;
  if (c.lengthen)
    change = attached<QorGripDimSetValueWallLengthenDelta>(grip);
  else
    change = attached<QorGripDimSetValueWallStartAndEndDelta>(grip);
  EXPECT_EQ(type(id, *change, 500.0), Kymo::eOk);
  const QorWallBaseline longer = baseline(id);
  expectAt(longer.start(), c.startX, 0, "start");
  expectAt(longer.end(), c.endX, 0, "end");
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallGripTypedChange, ::testing::ValuesIn(kTypedChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BackPastCase {
  const char* name;
  std::size_t grip; ///< 5 the start, 6 the end
  // Each end is dragged past the middle at minus π/2 and leaves a quarter of π. The end goes to
  // minus 3π/4 and leaves the piece from minus π, with its middle at minus 7π/8. The start goes to
  // minus π/4 and leaves the piece up to 0, with its middle at minus π/8.
  double from, to;  ///< angles about the centre, of the dragged end
  double middle;    ///< the angle of the shorter arc's middle
};
// The lower half circle runs counter-clockwise from π (the start) over
// −π/2 (the middle) to 0 (the end).
const BackPastCase kBackPastCases[] = {
    {"End", 6, 0.0, -3 * kPi / 4, -7 * kPi / 8},
    {"Start", 5, kPi, -kPi / 4, -kPi / 8},
};
class QorWallGripBackPast : public QorWallGripTest,
                            public ::testing::WithParamInterface<BackPastCase> {};

TEST_P(QorWallGripBackPast, AnAngleGripDraggedBackPastTheMiddleTakesTheMiddleAlong)
{
  const BackPastCase& c = GetParam();
  const KyDbObjectId id = counterClockwiseArc();
  const QorGripPointArray2 grips = gripsOf(id);
  auto onCircle = [](double angle) {
    return KyGePoint3d(8000 + 2000 * std::cos(angle), 2000 * std::sin(angle), 0);
  };
  // The grip wants an offset, so the old place on the circle is taken from the new one.
  EXPECT_EQ(move(id, *grips[c.grip], onCircle(c.to) - onCircle(c.from)), Kymo::eOk);
  const QorWallBaseline shorter = baseline(id);
  EXPECT_NEAR(shorter.length(), 2000 * kPi / 4, 1e-3);
  const KyGePoint3d middle = onCircle(c.middle);
  expectAt(shorter.pointAt(shorter.length() / 2.0), middle.x, middle.y,
           "the middle of the shorter arc");
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallGripBackPast, ::testing::ValuesIn(kBackPastCases),
                         [](const auto& info) { return std::string(info.param.name); });

// As for the ends, only the move in plan bends the arc: the wall stays in
// its plane.
TEST_F(QorWallGripTest, TheMiddlePointMovesOnlyInPlan)
{
  const KyDbObjectId id = clockwiseArc();
  const QorGripPointArray2 grips = gripsOf(id);
  EXPECT_EQ(move(id, *grips[3], {0, 1000, 500}), Kymo::eOk);
  const QorWallBaseline bent = baseline(id);
  const KyGePoint3d middle = bent.pointAt(bent.length() / 2.0);
  expectAt(middle, 8000, 3000, "the dragged middle");
  EXPECT_NEAR(middle.z, 0.0, kTol);
  // The normal is checked as well, since a middle point lifted out of the plane would tilt the
  // whole arc even if its place in plan were right.
  EXPECT_NEAR(bent.normal().z, 1.0, kTol);
}

// Grips moved by index one at a time: a single end grip moves its own end
// only; the wall moves as a whole only when both ends are taken.
TEST_F(QorWallGripTest, OneEndGripMovedByIndexMovesThatEndOnly)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(mPick.moveGripPointsAtIndices(wall.get(), grips, {0}, {-1000, 0, 0}), Kymo::eOk);
  }
  const QorWallBaseline moved = baseline(id);
  expectAt(moved.start(), -1000, 0, "the start moved");
  expectAt(moved.end(), 4000, 0, "the end stays");
}

TEST_F(QorWallGripTest, ATypedTurnAtTheStartTurnsTheWallAboutItsEnd)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  auto turn = attached<QorGripDimSetValueWallStartAndEndAngle>(*grips[0]);
  KyGeVector3d moved;
  EXPECT_EQ(type(id, *turn, kPi / 2, &moved), Kymo::eOk);
  const QorWallBaseline turned = baseline(id);
  // Turning about the end takes the start's arm of -4000,0 by 90 degrees counter-clockwise to
  // 0,-4000, which puts the start at 4000,-4000. The reported offset is the way from the old start
  // at 0,0.
  expectAt(turned.start(), 4000, -4000, "turned counter-clockwise about the end");
  expectAt(turned.end(), 4000, 0, "the end stays");
  EXPECT_NEAR(moved.x, 4000.0, kTol);
  EXPECT_NEAR(moved.y, -4000.0, kTol);
}

TEST_F(QorWallGripTest, ARadiusChangeIsTakenOnlyFromItsDimension)
{
  const KyDbObjectId id = clockwiseArc();
  const QorGripPointArray2 grips = gripsOf(id);
  const std::string before = dxf();
  QorGripDimSetValueWallCurveRadiusDelta loose(grips[4].get());
  // The change is refused without a dimension, while attached below 2000 plus 500 gives 2500 about
  // the same centre.
  EXPECT_EQ(type(id, loose, 500.0), Kymo::eInvalidInput) << "not typed into a dimension";
  EXPECT_EQ(dxf(), before);
  auto change = attached<QorGripDimSetValueWallCurveRadiusDelta>(*grips[4]);
  KyGeVector3d moved;
  EXPECT_EQ(type(id, *change, 500.0, &moved), Kymo::eOk);
  const QorWallBaseline wider = baseline(id);
  EXPECT_NEAR(wider.radius(), 2500.0, 1e-6);
  expectAt(wider.centre(), 8000, 0, "the centre stays");
  EXPECT_NEAR(moved.y, 500.0, kTol) << "the middle moved out";
}

// Outside a live dimension a change of angle is a plain counter-clockwise
// turn of the grip's end about the centre, however the arc runs: on a
// clockwise half circle it shortens the arc at its end.
TEST_F(QorWallGripTest, AnAngleChangeOutsideADimensionTurnsCounterClockwise)
{
  const KyDbObjectId id = clockwiseArc();
  const QorGripPointArray2 grips = gripsOf(id);
  QorGripDimSetValueWallCurveAngleDelta loose(grips[6].get());
  // The end lies at angle 0 and goes up to π/4. The clockwise arc runs from π down to the end, so
  // 3π/4 of it remains. Typed into a dimension a positive change widens the arc instead.
  EXPECT_EQ(type(id, loose, kPi / 4), Kymo::eOk);
  const QorWallBaseline turned = baseline(id);
  expectAt(turned.end(), 8000 + 2000 * std::cos(kPi / 4), 2000 * std::sin(kPi / 4),
           "the end turned counter-clockwise");
  expectAt(turned.start(), 6000, 0, "the start stays");
  EXPECT_NEAR(turned.length(), 2000 * 3 * kPi / 4, 1e-3);
}

// ---- base height ----

TEST_F(QorWallGripTest, TheBaseHeightGripMovesTheTopAlongTheNormalAndNeverBelowTheBaseline)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  QorGrip& grip = *grips[8];
  const double height = data(id).baseHeight;
  EXPECT_EQ(move(id, grip, {0, 0, 500}), Kymo::eOk);
  EXPECT_NEAR(data(id).baseHeight, height + 500, kTol);
  // The second drag adds to the height the wall has now: 500 up and then 300 down leaves 200 more
  // than at first, although the grip was made before either drag.
  EXPECT_EQ(move(id, grip, {0, 0, -300}), Kymo::eOk) << "against the normal lowers it";
  EXPECT_NEAR(data(id).baseHeight, height + 200, kTol);
  const std::string before = dxf();
  // Exactly the present height downwards would leave a height of 0, which is refused too, so the
  // limit itself isn't allowed. No movement at all is told apart by eZeroLength.
  EXPECT_EQ(move(id, grip, {0, 0, -(height + 200)}), Kymo::eInvalidInput) << "down to the baseline";
  EXPECT_EQ(move(id, grip, {0, 0, 0}), Kymo::eZeroLength);
  EXPECT_EQ(dxf(), before);
}

TEST_F(QorWallGripTest, ATypedBaseHeightMustStayAboveTheBaseline)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  const double height = data(id).baseHeight;
  auto newHeight = attached<QorGripDimSetValueWallBaseHeightNew>(*grips[8]);
  auto change = attached<QorGripDimSetValueWallBaseHeightDelta>(*grips[8]);
  QorGripDimSetValueWallBaseHeightDelta loose(grips[8].get());
  const std::string before = dxf();
  struct Case {
    const char* name;
    QorGripDimSetValue* setter;
    double value;
  };
  // Each refused value is tried on the untouched wall and the drawing compared after it. NaN has a
  // case of its own because every ordered comparison with it is false, so a check of the form
  // value <= 0 alone would let it through.
  for (const Case& c :
       {Case{"zero", newHeight.get(), 0.0}, Case{"negative", newHeight.get(), -100.0},
        Case{"not a number", newHeight.get(), std::nan("")},
        Case{"a change down to the baseline", change.get(), -height},
        Case{"a change outside a dimension", &loose, 100.0}}) {
    EXPECT_EQ(type(id, *c.setter, c.value), Kymo::eInvalidInput) << c.name;
    EXPECT_EQ(dxf(), before) << c.name;
  }
  EXPECT_EQ(type(id, *newHeight, 3000.0), Kymo::eOk);
  EXPECT_NEAR(data(id).baseHeight, 3000.0, kTol);
  // The change counts from the height as it now is, 3000, and not from the one the grip was made
  // with.
  EXPECT_EQ(type(id, *change, -500.0), Kymo::eOk);
  EXPECT_NEAR(data(id).baseHeight, 2500.0, kTol);
}

// ---- width ----

struct WidthDrag {
  const char* name;
  int justification;
  int side;
  // The two faces' distances from the baseline, positive to the left, handed to the grip directly.
  // Their signs decide the rule: equal on both sides, all on one side, or straddling unevenly.
  double edgeA, edgeB;
  double drag; ///< along the grip's X axis
  Kymo::ErrorStatus status;
  double widthAfter; ///< from 200
};

class QorWallWidthDragTest : public QorWallGripTest,
                             public ::testing::WithParamInterface<WidthDrag> {};

TEST_P(QorWallWidthDragTest, ChangesTheWidthByTheJustificationsRule)
{
  const WidthDrag& c = GetParam();
  const KyDbObjectId id = addWall({0, 0, 0}, {4000, 0, 0}, c.justification);
  // The grip is built by hand so that the edges can be chosen freely without a style to match. The
  // last argument leaves the edit modes off, and the drag follows the justification's rule alone.
  QorGripWallWidth grip(&mPick, nullptr, c.side, c.justification, {0, 1, 0}, false, c.edgeA,
                        c.edgeB, false);
  // The grip's X axis points out of the wall at its own face, left for side 0 and right for side
  // 1. A positive drag therefore widens the wall on either side.
  grip.setXAxis(c.side == 0 ? KyGeVector3d(0, 1, 0) : KyGeVector3d(0, -1, 0));
  const std::string before = dxf();
  EXPECT_EQ(move(id, grip, grip.xAxis() * c.drag), c.status);
  EXPECT_NEAR(data(id).width, c.widthAfter, kTol);
  // Holds for refused drags and also for the one that is accepted without effect: in both the
  // drawing must be the same as before.
  if (c.widthAfter == 200.0)
    EXPECT_EQ(dxf(), before);
}

// The rules in numbers, from a width of 200. Centred, both faces move, so 50 adds 100 and makes
// 300. On one side the drag counts once: 200 plus 50 is 250. Straddling with edges 150 and -50, a
// drag of 60 takes the dragged edge to 210, and the whole width grows by the same ratio: 200 * 210
// / 150 = 280.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorWallWidthDragTest,
    ::testing::Values(
        WidthDrag{"CentredChangesByTwiceTheDrag", 1, 0, 100, -100, 50, Kymo::eOk, 300},
        WidthDrag{"CentredInwards", 1, 1, 100, -100, -25, Kymo::eOk, 150},
        WidthDrag{"OnOneSideByTheDrag", 0, 0, 200, 0, 50, Kymo::eOk, 250},
        WidthDrag{"StraddlingKeepsItsProportions", 3, 0, 150, -50, 60, Kymo::eOk, 280},
        WidthDrag{"RightFaceOnTheRightSide", 2, 1, 0, -200, 40, Kymo::eOk, 240},
        WidthDrag{"EdgeOnTheWrongSideChangesNothing", 0, 0, 0, -200, 50, Kymo::eOk, 200},
        WidthDrag{"DownToZeroIsRefused", 0, 0, 200, 0, -200, Kymo::eInvalidInput, 200},
        WidthDrag{"NoDragAnswers157", 0, 0, 200, 0, 0, Kymo::eZeroLength, 200}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorWallGripTest, AWidthGripWithModesButNoSwitchChangesNothing)
{
  const KyDbObjectId id = straight();
  // The last argument says that the grip uses edit modes, but one built by hand has no switch to
  // name the active mode. The move then answers eZeroLength and leaves the width alone.
  QorGripWallWidth grip(&mPick, nullptr, 0, 1, {0, 1, 0}, false, 100, -100, true);
  grip.setXAxis({0, 1, 0});
  EXPECT_EQ(move(id, grip, {0, 50, 0}), Kymo::eZeroLength);
  EXPECT_NEAR(data(id).width, 200.0, kTol);
}

/// The left and right face of the wall across its middle.
void facesAcross(KyDbObjectId id, KyGePoint3d& face1, KyGePoint3d& face2)
{
  // Opens the wall for read, so a caller must have closed its own write guard first. Being void it
  // may use ASSERT, but a failure there ends just this helper: the caller goes on with the points
  // it passed in.
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  QorWallGripGeometry geometry;
  ASSERT_EQ(geometry.setUp(wall.get()), Kymo::eOk);
  geometry.facePointsAt(0.5, face1, face2);
}

TEST_F(QorWallGripTest, KeepingTheOppositeFaceMovesTheWallAcross)
{
  for (int justification : {0, 1, 2}) {
    for (int side : {0, 1}) {
      const KyDbObjectId id = addWall({0, 0, 0}, {4000, 0, 0}, justification);
      KyGePoint3d face1, face2;
      facesAcross(id, face1, face2);
      QorGripWallWidth grip(&mPick, nullptr, side, justification, {0, 1, 0}, false, 200, 0, true);
      grip.setXAxis(side == 0 ? KyGeVector3d(0, 1, 0) : KyGeVector3d(0, -1, 0));
      KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
      double before1 = 0, before2 = 0, edge1 = 0, edge2 = 0;
      // Measured before the width changes, because the setter needs the old place of the opposite
      // face to bring it back there.
      qorWallFaceAndEdgeValues(*wall, before1, before2, edge1, edge2);
      // Left justified and dragged at the left face: the faces lie at y 0 and -200. With face 2
      // kept at -200 and a width of 300, face 1 goes to 100, and the baseline, which lies on it,
      // moves there too.
      EXPECT_EQ(grip.setWidthKeepingOppositeFace(*wall, 300.0, before1, before2), Kymo::eOk);
      // Closed by hand, since facesAcross() opens the same wall for read and this guard would
      // otherwise last to the end of the loop's body.
      wall.close();
      KyGePoint3d after1, after2;
      facesAcross(id, after1, after2);
      const std::string what =
          "justification " + std::to_string(justification) + " side " + std::to_string(side);
      EXPECT_NEAR(data(id).width, 300.0, kTol) << what;
      // Side 0 drags face 1 and keeps face 2; side 1 does it the other way round.
      const KyGePoint3d& kept = side == 0 ? face2 : face1;
      const KyGePoint3d& keptAfter = side == 0 ? after2 : after1;
      EXPECT_NEAR(kept.distanceTo(keptAfter), 0.0, kTol) << what << ": the opposite face stays";
      EXPECT_NEAR(after1.distanceTo(after2), 300.0, kTol) << what;
    }
  }
}

TEST_F(QorWallGripTest, KeepingTheOppositeFaceOfAnArcChangesItsRadius)
{
  for (bool clockwise : {true, false}) {
    const KyDbObjectId id = clockwise ? clockwiseArc() : counterClockwiseArc();
    KyGePoint3d face1, face2;
    facesAcross(id, face1, face2);
    QorGripWallWidth grip(&mPick, nullptr, 0, 0, {0, 1, 0}, false, 200, 0, true);
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    double before1 = 0, before2 = 0, edge1 = 0, edge2 = 0;
    qorWallFaceAndEdgeValues(*wall, before1, before2, edge1, edge2);
    // An arc can't be shifted across without losing its centre, so the radius of the baseline
    // changes. Face 1 lies on the baseline at 2000. Clockwise, face 2 is the inner one at 1800 and
    // face 1 goes out to 2300; counter-clockwise, face 2 is the outer one at 2200 and face 1 goes
    // in to 1700.
    EXPECT_EQ(grip.setWidthKeepingOppositeFace(*wall, 500.0, before1, before2), Kymo::eOk);
    wall.close();
    KyGePoint3d after1, after2;
    facesAcross(id, after1, after2);
    EXPECT_NEAR(face2.distanceTo(after2), 0.0, kTol) << "clockwise " << clockwise;
    EXPECT_NEAR(after1.distanceTo(after2), 500.0, kTol) << "clockwise " << clockwise;
    EXPECT_NEAR(baseline(id).centre().distanceTo({8000, 0, 0}), 0.0, kTol) << "centre stays";
  }
}

TEST_F(QorWallGripTest, TypedThicknessesKeepTheOppositeFaceOrTheBaseline)
{
  const KyDbObjectId id = straight();
  QorGripWallWidth grip(&mPick, nullptr, 0, 0, {0, 1, 0}, false, 200, 0, true);
  grip.setXAxis({0, 1, 0});
  KyGePoint3d face1, face2;
  facesAcross(id, face1, face2);
  // Two kinds of setter on one grip: the alternate ones keep the opposite face and move the
  // baseline, the plain one keeps the baseline and lets the faces move.
  auto alternate = attached<QorGripDimSetValueWallAlternateWidthNew>(grip);
  auto change = attached<QorGripDimSetValueWallAlternateWidthDelta>(grip);
  auto byBaseline = attached<QorGripDimSetValueWallWidthNew>(grip);
  QorGripDimSetValueWallAlternateWidthDelta loose(&grip);
  const std::string before = dxf();
  EXPECT_EQ(type(id, loose, 50.0), Kymo::eInvalidInput) << "outside a dimension";
  EXPECT_EQ(type(id, *alternate, 0.0), Kymo::eInvalidInput);
  EXPECT_EQ(type(id, *change, -200.0), Kymo::eInvalidInput) << "down to nothing";
  EXPECT_EQ(type(id, *byBaseline, -5.0), Kymo::eInvalidInput);
  EXPECT_EQ(type(id, *alternate, 200.0), Kymo::eOk) << "the same thickness";
  EXPECT_EQ(dxf(), before);

  // Face 2 stays at y -200, so a thickness of 350 puts face 1 and the baseline at 150. The change
  // of -100 that follows takes them back to 50 and the thickness to 250.
  EXPECT_EQ(type(id, *alternate, 350.0), Kymo::eOk);
  KyGePoint3d after1, after2;
  facesAcross(id, after1, after2);
  EXPECT_NEAR(face2.distanceTo(after2), 0.0, kTol) << "the right face stays";
  EXPECT_NEAR(after1.distanceTo(after2), 350.0, kTol);
  EXPECT_EQ(type(id, *change, -100.0), Kymo::eOk);
  facesAcross(id, after1, after2);
  EXPECT_NEAR(face2.distanceTo(after2), 0.0, kTol) << "the right face stays";
  EXPECT_NEAR(data(id).width, 250.0, kTol);
  // Read after the two changes above, which have moved the baseline; it is this later place that
  // the next value must keep.
  const KyGePoint3d start = baseline(id).start();
  EXPECT_EQ(type(id, *byBaseline, 400.0), Kymo::eOk);
  EXPECT_NEAR(data(id).width, 400.0, kTol);
  EXPECT_NEAR(baseline(id).start().distanceTo(start), 0.0, kTol) << "the baseline stays";
}

/// A style of one band as wide as the wall, from the baseline to its left.
KyDbObjectId addWallWidthBandStyle(KyDbDatabase* drawing)
{
  QorDictWallStyle styles(drawing);
  EXPECT_TRUE(styles.isValid());
  std::unique_ptr<KyDbObject> record = styles.createRecord();
  auto band = std::make_unique<QorWallStyleComp>();
  band->setId(1);
  band->setName("Band");
  // The band goes in while the record is still held here, because setAt() below takes the record
  // over and hands back only its id.
  EXPECT_EQ(QorDbWallStyle::cast(record.get())->addComponent(std::move(band)), Kymo::eOk);
  KyDbObjectId id;
  EXPECT_EQ(styles.setAt("Band", std::move(record), &id), Kymo::eOk);
  return id;
}

// A style of one band that follows the wall's width gives a width grip on
// each face; the face a justification holds still has no edit modes.
TEST_F(QorWallGripTest, AOneBandStyleGivesAWidthGripOnEachFace)
{
  const KyDbObjectId style = addWallWidthBandStyle(drawing());
  struct Case {
    int justification;
    // Whether side 0 and side 1 offer edit modes. With the left face on the baseline, dragging the
    // right face keeps the baseline and the opposite face at once, so there is nothing to choose;
    // the left face does have the choice. Right justified it is the mirror image, and centred both
    // faces have it.
    bool modes0, modes1;
  };
  for (const Case& c : {Case{0, true, false}, Case{1, true, true}, Case{2, false, true}}) {
    const KyDbObjectId id = bandedWall(style, c.justification);
    const QorGripPointArray2 grips = gripsOf(id);
    // The 13 of a plain wall and two width grips, which stand at 5 and 6 and push the cleanup,
    // reverse and height grips up by two.
    ASSERT_EQ(grips.size(), 15u) << "justification " << c.justification;
    auto* side0 = QorGripWallWidth::cast(grips[5].get());
    auto* side1 = QorGripWallWidth::cast(grips[6].get());
    ASSERT_TRUE(side0 && side1);
    EXPECT_TRUE(QorGripWallBaseHeight::cast(grips[10].get()));
    KyGePoint3d face1, face2;
    facesAcross(id, face1, face2);
    EXPECT_NEAR(side0->gripPoint().distanceTo(face1), 0.0, kTol);
    EXPECT_NEAR(side1->gripPoint().distanceTo(face2), 0.0, kTol);
    // The way from the opposite face to the grip's own, measured along the grip's axis. A result
    // of +200 proves both that the axis points outwards and that it runs squarely across the wall.
    EXPECT_NEAR((face1 - face2).dotProduct(side0->xAxis()), 200.0, kTol) << "outwards";
    EXPECT_NEAR((face2 - face1).dotProduct(side1->xAxis()), 200.0, kTol) << "outwards";
    EXPECT_EQ(side0->usesEditModes(), c.modes0);
    EXPECT_EQ(side1->usesEditModes(), c.modes1);
    EXPECT_EQ(side0->editModeSwitch() != nullptr, c.modes0);
    EXPECT_STREQ(side0->toolTip(nullptr), "Change width");
  }
}

// Dragged in its first mode a centred wall's face grip widens the wall by
// twice the drag about its baseline; in the second the other face stays.
TEST_F(QorWallGripTest, AWidthGripsModesWidenAboutTheBaselineOrKeepTheOtherFace)
{
  const KyDbObjectId id = bandedWall(addWallWidthBandStyle(drawing()), 1);
  const QorGripPointArray2 grips = gripsOf(id);
  auto* grip = QorGripWallWidth::cast(grips[5].get());
  ASSERT_TRUE(grip && grip->editModeSwitch());
  QorGripEditModeSwitchBase& modes = *grip->editModeSwitch();
  // The modes are prepared before they are counted or chosen. Mode 0 widens about the baseline and
  // mode 1 keeps the other face.
  ASSERT_EQ(modes.prepare(), Kymo::eOk);
  ASSERT_EQ(modes.modeCount(), 2);
  modes.setActive(true);
  ASSERT_EQ(modes.setMode(0), Kymo::eOk);
  const QorWallBaseline before = baseline(id);
  // Centred in the first mode, 50 at one face counts for both: 200 becomes 300, with the faces at
  // y 150 and -150.
  EXPECT_EQ(move(id, *grip, {0, 50, 0}), Kymo::eOk);
  EXPECT_NEAR(data(id).width, 300.0, kTol);
  EXPECT_NEAR(baseline(id).start().distanceTo(before.start()), 0.0, kTol) << "the baseline stays";

  KyGePoint3d face1, face2;
  facesAcross(id, face1, face2);
  // Starts a new drag, so that the grip takes the faces as they are now. The ones it was made with
  // are from the width of 200, and keeping the opposite face by them would put it in the wrong
  // place.
  grip->gripOpStatus(0);
  ASSERT_EQ(modes.setMode(1), Kymo::eOk);
  // Face 2 stays at -150 and face 1 goes from 150 to 250, a width of 400. In the first mode the
  // same drag would have given 500.
  EXPECT_EQ(move(id, *grip, {0, 100, 0}), Kymo::eOk);
  KyGePoint3d after1, after2;
  facesAcross(id, after1, after2);
  EXPECT_NEAR(data(id).width, 400.0, kTol);
  EXPECT_NEAR(face2.distanceTo(after2), 0.0, kTol) << "the right face stays";
  EXPECT_NEAR(after1.y - face1.y, 100.0, kTol) << "the left face followed the drag";
}

// The host holds the wall open while a drag starts: the faces the grip was
// made with stand in for those it can't read then.
TEST_F(QorWallGripTest, AWidthDragKeepsTheOppositeFaceWhenTheStartCantReadTheWall)
{
  const KyDbObjectId id = bandedWall(addWallWidthBandStyle(drawing()), 1);
  const QorGripPointArray2 grips = gripsOf(id);
  auto* grip = QorGripWallWidth::cast(grips[6].get());
  ASSERT_TRUE(grip);
  KyGePoint3d face1, face2;
  facesAcross(id, face1, face2);
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    // Called while the write guard is open, which is what keeps the grip from reading the wall at
    // the start of the drag. Nothing has changed since the grip was made, so its own faces at y
    // 100 and -100 are right.
    grip->gripOpStatus(0);
    // Side 1 points to -y, so this drags outwards: face 2 goes from -100 to -200 and face 1 stays
    // at 100.
    EXPECT_EQ(grip->moveWidthKeepingOppositeFace(wall.get(), {0, -100, 0}), Kymo::eOk);
  }
  KyGePoint3d after1, after2;
  facesAcross(id, after1, after2);
  EXPECT_NEAR(face1.distanceTo(after1), 0.0, kTol) << "the left face stays";
  EXPECT_NEAR(face2.y - after2.y, 100.0, kTol) << "the right face followed the drag";
}

// ---- roof and floor lines ----

TEST_F(QorWallGripTest, TheFirstRoofLineDragMakesTheDefaultLineAndMovesOnlyThatEnd)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  auto* start = QorGripWallRoofLine::cast(grips[9].get());
  auto* end = QorGripWallRoofLine::cast(grips[10].get());
  ASSERT_TRUE(start && end);
  const double height = data(id).baseHeight;
  EXPECT_NEAR(end->gripPoint().z, height, kTol) << "on the top without a roof line";
  expectAt(end->gripPoint(), 4000, 0, "over the end");
  EXPECT_STREQ(end->toolTip(nullptr), "Roof line at the end");
  const std::string before = dxf();
  // A click without a drag must not create the default roof line, which is why the drawing is
  // compared as well as the status.
  EXPECT_EQ(move(id, *end, {0, 0, 0}), Kymo::eZeroLength);
  EXPECT_EQ(dxf(), before);
  EXPECT_EQ(move(id, *end, {0, 0, 600}), Kymo::eOk);
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  const QorWallCutLine* roof = wall->roofLine();
  ASSERT_TRUE(roof);
  // The first real drag makes a line of two vertices, one at each end of the wall. Heights are
  // kept as offsets from the wall's top and not as absolute heights, so the undragged start stands
  // at 0 and the dragged end at 600.
  ASSERT_EQ(roof->vertexCount(), 2);
  EXPECT_EQ(roof->vertexAt(0)->verticalReference, QorWallCutLineVertex::kFromTop);
  EXPECT_NEAR(roof->vertexAt(0)->verticalOffset, 0.0, kTol) << "the start stays";
  EXPECT_EQ(roof->vertexAt(1)->horizontalReference, QorWallCutLineVertex::kFromEnd);
  EXPECT_NEAR(roof->vertexAt(1)->verticalOffset, 600.0, kTol);
}

TEST_F(QorWallGripTest, AFloorLineGripMovesItsEndAlongTheNormal)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  auto* start = QorGripWallFloorLine::cast(grips[11].get());
  ASSERT_TRUE(start);
  EXPECT_NEAR(start->gripPoint().z, 0.0, kTol) << "on the bottom without a floor line";
  // Unlike the base height, which must stay above the baseline, a floor line may go below it. Its
  // offsets count from the wall's bottom.
  EXPECT_EQ(move(id, *start, {0, 0, -150}), Kymo::eOk) << "below the baseline is no bound";
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  const QorWallCutLine* floor = wall->floorLine();
  ASSERT_TRUE(floor && floor->vertexCount() == 2);
  EXPECT_EQ(floor->vertexAt(0)->verticalReference, QorWallCutLineVertex::kFromBottom);
  EXPECT_NEAR(floor->vertexAt(0)->verticalOffset, -150.0, kTol);
  EXPECT_NEAR(floor->vertexAt(1)->verticalOffset, 0.0, kTol);
}

TEST_F(QorWallGripTest, AShapedRoofLineHasNoEndGrips)
{
  const KyDbObjectId id = straight();
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    auto roof = std::make_unique<QorWallCutLine>(QorWallCutLine::kRoof);
    // A third vertex makes the line more than a plain slope between the two ends, and the wall
    // then offers no grips for it. 13 less the two roof line grips leaves 11; the floor line grips
    // aren't affected.
    for (double along : {0.0, 2000.0, 4000.0}) {
      QorWallCutLineVertex vertex;
      vertex.horizontalOffset = along;
      vertex.verticalOffset = 2500.0;
      ASSERT_EQ(roof->addVertex(vertex), Kymo::eOk);
    }
    ASSERT_EQ(wall->setRoofLine(std::move(roof)), Kymo::eOk);
  }
  const QorGripPointArray2 grips = gripsOf(id);
  EXPECT_EQ(grips.size(), 11u);
  for (const auto& grip : grips)
    EXPECT_FALSE(QorGripWallRoofLine::cast(grip.get()));
}

// ---- cleanup radius, reverse and merge remove ----

/// The wall's cleanup-radius overrides, in order.
std::vector<QorWallComponentOverride> radiusOverrides(KyDbObjectId id)
{
  // The overrides are copied out, so the result can be used after the wall is closed and compared
  // with a later reading.
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  std::vector<QorWallComponentOverride> found;
  for (int i = 0; i < wall->overrides().count(); ++i)
    if (wall->overrides().at(i)->kind == QorWallComponentOverride::kRadius)
      found.push_back(*wall->overrides().at(i));
  return found;
}

TEST_F(QorWallGripTest, ACleanupRadiusDragMakesOneOverrideAtItsEndAndASecondChangesIt)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  auto* end = QorGripWallCleanupRadius::cast(grips[6].get());
  ASSERT_TRUE(end);
  EXPECT_EQ(end->endIndex(), 1);
  // The states seen in these cases are 0 for no radius, 1 for a radius of the wall's own and 2
  // where an override is in force at that end.
  EXPECT_EQ(end->radiusState(), 0) << "no radius yet";
  EXPECT_STREQ(end->toolTip(nullptr), "No cleanup radius");
  EXPECT_EQ(move(id, *end, end->xAxis() * 300.0), Kymo::eOk);
  std::vector<QorWallComponentOverride> overrides = radiusOverrides(id);
  ASSERT_EQ(overrides.size(), 1u);
  EXPECT_EQ(overrides[0].end, 1);
  EXPECT_NEAR(overrides[0].radius, 300.0, kTol);
  // The second drag gives 120 and not 420: it counts from the radius the grip was made with, 0,
  // and not from the override the first drag left. The override already there for this end is
  // changed, so none is added.
  EXPECT_EQ(move(id, *end, end->xAxis() * 120.0), Kymo::eOk) << "the grip's drag starts again";
  overrides = radiusOverrides(id);
  ASSERT_EQ(overrides.size(), 1u) << "the same override changes";
  EXPECT_NEAR(overrides[0].radius, 120.0, kTol);
  const std::string before = dxf();
  EXPECT_EQ(move(id, *end, {}), Kymo::eInvalidInput) << "no drag";
  EXPECT_EQ(dxf(), before);
  const QorGripPointArray2 again = gripsOf(id);
  auto* overridden = QorGripWallCleanupRadius::cast(again[6].get());
  EXPECT_EQ(overridden->radiusState(), 2);
  EXPECT_NEAR(overridden->radius(), 0.0, kTol) << "the wall's own radius, not the override's";
}

TEST_F(QorWallGripTest, TheCleanupCirclesShowTheDraggedEndsNewRadiusAndTheOthersOwn)
{
  const KyDbObjectId id = straight();
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->setCleanupRadius(0, 400.0), Kymo::eOk);
    ASSERT_EQ(wall->setCleanupRadius(1, 300.0), Kymo::eOk);
    // Puts the graph line on the baseline. The circles stand on the graph line, so this gives
    // centres at y 0; in the middle position they would lie at -100.
    ASSERT_EQ(wall->setGraphLinePosition(1), Kymo::eOk);
  }
  const QorGripPointArray2 grips = gripsOf(id);
  auto circles = std::make_shared<QorGripAdditionalGraphicsWallCleanupRadius>();
  {
    KyDbOpenGuard<KyDbEntity> wall(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(circles->setUp(wall.get()), Kymo::eOk);
  }
  QorGrip& end = *grips[6];
  EXPECT_EQ(end.additionalGraphicsClass(), QorGripAdditionalGraphicsWallCleanupRadius::desc());
  end.setAdditionalGraphics(circles);
  ASSERT_EQ(move(id, end, end.xAxis() * 150.0), Kymo::eOk);
  OutlineRecorder drawn;
  circles->drawFor(id, &drawn);
  ASSERT_EQ(drawn.arcs.size(), 2u);
  EXPECT_NEAR(drawn.arcs[0].radius(), 400.0, kTol) << "the start as it is";
  // The two circles come in the order of the ends. The dragged one shows 300 plus 150, and the
  // other keeps its own 400.
  expectAt(drawn.arcs[0].center(), 0, 0, "about the start");
  EXPECT_NEAR(drawn.arcs[1].radius(), 450.0, kTol) << "the end as dragged";
  expectAt(drawn.arcs[1].center(), 4000, 0, "about the end");
}

TEST_F(QorWallGripTest, ATypedCleanupRadiusCountsByItsSizeAndTheInitialOneChangesNothing)
{
  const KyDbObjectId id = straight();
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->setCleanupRadius(0, 400.0), Kymo::eOk);
    ASSERT_EQ(wall->setGraphLinePosition(1), Kymo::eOk);
  }
  const QorGripPointArray2 grips = gripsOf(id);
  auto* start = QorGripWallCleanupRadius::cast(grips[5].get());
  ASSERT_TRUE(start);
  EXPECT_EQ(start->radiusState(), 1);
  EXPECT_NEAR(start->gripPoint().distanceTo(KyGePoint3d(0, 0, 0)), 400.0, kTol)
      << "on the circle about the start";
  // These two setters take values without a dimension attached. Both refuse the value that would
  // change nothing: 400, which the grip already has, and a change of 0.
  QorGripDimSetValueWallCleanupRadiusNew newRadius(start);
  QorGripDimSetValueWallCleanupRadiusDelta change(start);
  const std::string before = dxf();
  EXPECT_EQ(type(id, newRadius, 400.0), Kymo::eInvalidInput);
  EXPECT_EQ(type(id, change, 0.0), Kymo::eInvalidInput);
  EXPECT_EQ(dxf(), before) << "nothing made";
  // The sign is dropped, so -250 gives a radius of 250.
  EXPECT_EQ(type(id, newRadius, -250.0), Kymo::eOk);
  ASSERT_EQ(radiusOverrides(id).size(), 1u);
  EXPECT_NEAR(radiusOverrides(id)[0].radius, 250.0, kTol);
  // 400 plus 100 is 500. The change counts from the radius the grip was made with and not from the
  // override of 250 typed just before, which would give 350.
  EXPECT_EQ(type(id, change, 100.0), Kymo::eOk) << "from the grip's radius";
  EXPECT_NEAR(radiusOverrides(id)[0].radius, 500.0, kTol);
}

TEST_F(QorWallGripTest, CleanupCirclesStandOnTheGraphLine)
{
  const KyDbObjectId id = addWall({0, 0, 0}, {4000, 0, 0}, 0);
  for (int position : {0, 1}) {
    {
      KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
      ASSERT_EQ(wall->setGraphLinePosition(position), Kymo::eOk);
    }
    QorWallPickGripGeometry geometry;
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(geometry.setUp(wall.get()), Kymo::eOk);
    // With the left face on the baseline the faces lie at 0 and -200, so the middle position puts
    // the circles at y -100. Position 1 is on the baseline, at 0.
    const double across = position == 0 ? (geometry.face1Offset + geometry.face2Offset) / 2 : 0;
    expectAt(geometry.cleanupOrigin[0], 0, across, "start origin");
    expectAt(geometry.cleanupOrigin[1], 4000, across, "end origin");
    expectAt(geometry.cleanupPoint[0], 0, across, "a radius of 0 puts the grip on its origin");
  }
}

TEST_F(QorWallGripTest, AMergeRemoveClickTakesOneMergedWallOut)
{
  const KyDbObjectId id = straight();
  const KyDbObjectId first = addWall({0, 3000, 0}, {4000, 3000, 0});
  const KyDbObjectId second = addWall({0, -3000, 0}, {4000, -3000, 0});
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->addMergeRecord({first, 0}), Kymo::eOk);
    ASSERT_EQ(wall->addMergeRecord({second, 0}), Kymo::eOk);
  }
  const QorGripPointArray2 grips = gripsOf(id);
  std::vector<QorGripWallMergeRemove*> removers;
  for (const auto& grip : grips)
    if (auto* remover = QorGripWallMergeRemove::cast(grip.get()))
      removers.push_back(remover);
  ASSERT_EQ(removers.size(), 2u);
  // On a bow from the merged wall's middle to this one's, a sixth of the way aside.
  expectAt(removers[0]->gripPoint(), 2000 + 500, 1500, "the first bow");
  QorGripAdditionalGraphicsWallMergeArrows bows;
  OutlineRecorder drawn;
  bows.drawFor(id, &drawn);
  ASSERT_EQ(drawn.arcs.size(), 2u) << "a bow from each merged wall";
  // The product is 0 when either end of the bow lies on the merged wall's middle, so the check
  // doesn't depend on which way the arc is stored.
  EXPECT_NEAR(drawn.arcs[0].startPoint().distanceTo(KyGePoint3d(2000, 3000, 0)) *
                  drawn.arcs[0].endPoint().distanceTo(KyGePoint3d(2000, 3000, 0)),
              0.0, kTol)
      << "from the merged wall's middle";
  // The click opens the wall by itself, so no guard is held around it. Clicking the second grip
  // must leave the first merged wall in the list, which shows that each grip knows its own.
  EXPECT_EQ(removers[1]->hotGrip(0), Kymo::eHandledGripClick);
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  ASSERT_EQ(wall->mergeRecords().count(), 1);
  EXPECT_EQ(wall->mergeRecords().at(0)->wallId, first);
}

/// Ctrl held while the block runs.
template <class Run> void withCtrl(bool held, Run run)
{
  // The key is let go again after the block, so that a later case doesn't run as if Ctrl were
  // still held.
  kyWinSetKeyDown(VK_CONTROL, held);
  run();
  kyWinSetKeyDown(VK_CONTROL, false);
}

TEST_F(QorWallGripTest, TheReverseGripReversesInPlaceWithCtrlAndElseKeepsTheBand)
{
  for (bool ctrl : {false, true}) {
    const KyDbObjectId id = straight();
    KyGePoint3d face1, face2;
    facesAcross(id, face1, face2);
    const QorGripPointArray2 grips = gripsOf(id);
    auto* reverse = QorGripWallReverse::cast(grips[7].get());
    ASSERT_TRUE(reverse);
    EXPECT_STREQ(reverse->toolTip(nullptr), "Reverse the wall\nPress Ctrl to reverse it in place");
    withCtrl(ctrl, [&] { EXPECT_EQ(reverse->hotGrip(0), Kymo::eHandledGripClick); });
    const QorWallBaseline after = baseline(id);
    KyGePoint3d reversed1, reversed2;
    facesAcross(id, reversed1, reversed2);
    if (ctrl) {
      // With Ctrl the baseline keeps its line and only its direction turns, so the body of this
      // left-justified wall changes to the other side of it.
      expectAt(after.start(), 4000, 0, "turned about its baseline");
      expectAt(after.end(), 0, 0, "turned about its baseline");
    } else {
      EXPECT_NEAR(after.start().x, 4000, kTol);
      // Without Ctrl the body stays where it is. The wall now runs the other way, so what was its
      // right face is its left one, and the baseline lies on the former face 2. That is why only x
      // of the start is checked above.
      EXPECT_NEAR(reversed1.distanceTo(face2), 0.0, kTol) << "the faces trade places";
      EXPECT_NEAR(reversed2.distanceTo(face1), 0.0, kTol);
    }
    KyDbObjectId asked;
    // Set to the opposite of what is expected, so the check passes only if the call really writes
    // it.
    bool held = !ctrl;
    double distance = 0.0;
    qorGetWallReverseRequest(asked, held, distance);
    EXPECT_EQ(asked, id);
    EXPECT_EQ(held, ctrl);
    EXPECT_NEAR(distance, reverse->distance(), kTol);
  }
}

TEST_F(QorWallGripTest, ReverseUsingGripRepeatsTheRequestAndForgetsAWallThatIsGone)
{
  const KyDbObjectId id = straight();
  qorSetWallReverseRequest(id, false, -200.0);
  qorWallReverseUsingGripCommand();
  expectAt(baseline(id).start(), 4000, 0, "reversed");
  expectAt(baseline(id).end(), 0, 0, "without Ctrl only reversed");
  qorSetWallReverseRequest(id, true, -200.0);
  qorWallReverseUsingGripCommand();
  // The wall ran from 4000 to 0 and is turned back to run along +x, with its left towards +y. A
  // distance of -200 to the left is then y -200. The request's second value is what brings the
  // distance in.
  expectAt(baseline(id).start(), 0, -200, "reversed back and moved by the distance to its left");
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->erase(), Kymo::eOk);
  }
  // The request still names the erased wall. The command must cope with an id it can't open any
  // more and clear the request, so that the next call has nothing to repeat.
  qorWallReverseUsingGripCommand();
  KyDbObjectId asked;
  // Both start with values other than the expected ones, to prove that the call fills them in.
  bool ctrl = true;
  double distance = 1.0;
  qorGetWallReverseRequest(asked, ctrl, distance);
  EXPECT_TRUE(asked.isNull());
  EXPECT_FALSE(ctrl);
  EXPECT_EQ(distance, 0.0);
}

// ---- the justification and graph-line modes ----

TEST_F(QorWallGripTest, TheZeroLinesGripStandsOneSpacingBackUnlessItIsTheCurrentOne)
{
  QorGripFactoryWallJustification factory;
  for (int justification : {0, 3}) {
    const KyDbObjectId id = addWall({0, 0, 0}, {4000, 0, 0}, justification);
    double offsets[4];
    {
      KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
      qorWallJustificationOffsets(*wall, offsets);
    }
    const QorGripPointArray2 grips = gripsOf(id, factory);
    ASSERT_EQ(grips.size(), 6u);
    // Keyed by the justification each grip offers, so this case doesn't depend on the order they
    // are shown in. The order has its own table in kOfferedCases.
    std::map<int, KyGePoint3d> at;
    for (std::size_t i = 3; i < 6; ++i)
      at[QorGripWallPotentialJustification::cast(grips[i].get())->value()] = grips[i]->gripPoint();
    const double spacing = 20.0; // twice the grip extent
    // Only the place along the wall shifts, to 1980 or 2020; across the wall each grip keeps its
    // true offset. If the zero line's grip is the current one it stays at 2000 and the others step
    // on instead.
    if (justification == 0) {
      expectAt(at.at(3), 2000 - spacing, offsets[3], "position 3 one spacing back");
      expectAt(at.at(2), 2000, offsets[1], "face 2 where it is");
      expectAt(grips[2]->gripPoint(), 2000, offsets[0], "current at face 1");
    } else {
      expectAt(at.at(0), 2000 + spacing, offsets[0], "the others one spacing on");
      expectAt(grips[2]->gripPoint(), 2000, offsets[3], "current on the zero line");
    }
  }
}

TEST_F(QorWallGripTest, APotentialJustificationWithCtrlKeepsTheFacesAndWithoutKeepsTheBaseline)
{
  QorGripFactoryWallJustification factory;
  for (bool ctrl : {false, true}) {
    const KyDbObjectId id = addWall({0, 0, 0}, {4000, 0, 0}, 0);
    ASSERT_EQ((new QorEditStateGripJustification)->attachToObject(id), Kymo::eOk);
    KyGePoint3d face1, face2;
    facesAcross(id, face1, face2);
    const QorGripPointArray2 grips = gripsOf(id, factory);
    QorGripWallPotentialJustification* centre = nullptr;
    for (const auto& grip : grips)
      if (auto* offered = QorGripWallPotentialJustification::cast(grip.get());
          offered && offered->value() == 1)
        centre = offered;
    ASSERT_TRUE(centre);
    // From the left face at 0 to the centre at -100. With Ctrl the baseline is moved by this much
    // so that the body can stay.
    EXPECT_NEAR(centre->shift(), (face1.y + face2.y) / 2, kTol);
    withCtrl(ctrl, [&] { EXPECT_EQ(centre->hotGrip(0), Kymo::eHandledGripClick); });
    EXPECT_EQ(data(id).justification, 1);
    // Choosing a justification ends the mode, so the state set above is gone and needn't be
    // removed here.
    EXPECT_EQ(QorEditStateManager::instance().stateFor(id), nullptr) << "back to plain grips";
    KyGePoint3d now1, now2;
    facesAcross(id, now1, now2);
    if (ctrl) {
      EXPECT_NEAR(now1.distanceTo(face1), 0.0, kTol) << "the body stays";
      EXPECT_NEAR(now2.distanceTo(face2), 0.0, kTol);
    } else {
      expectAt(baseline(id).start(), 0, 0, "the baseline stays");
      // The faces lie equally far on either side of the baseline at y 0, so their y values add up
      // to 0.
      EXPECT_NEAR(now1.y + now2.y, 0.0, kTol) << "centred on it";
    }
  }
}

TEST_F(QorWallGripTest, APotentialJustificationWithCtrlKeepsAnArcsFacesWhicheverWayItTurns)
{
  QorGripFactoryWallJustification factory;
  for (bool clockwise : {false, true}) {
    const KyDbObjectId id = clockwise ? clockwiseArc() : counterClockwiseArc();
    KyGePoint3d face1, face2;
    facesAcross(id, face1, face2);
    const QorGripPointArray2 grips = gripsOf(id, factory);
    QorGripWallPotentialJustification* offered = nullptr;
    for (const auto& grip : grips)
      if (auto* potential = QorGripWallPotentialJustification::cast(grip.get());
          potential && potential->value() == 2)
        offered = potential;
    ASSERT_TRUE(offered);
    // Going from the left face to the right one without moving the body puts the baseline on face
    // 2, so its radius must change: from 2000 to 2200 on the counter-clockwise arc and to 1800 on
    // the clockwise one. The sign depends on the way the arc turns, which is why both are tried.
    withCtrl(true, [&] { EXPECT_EQ(offered->hotGrip(0), Kymo::eHandledGripClick); });
    EXPECT_EQ(data(id).justification, 2);
    KyGePoint3d now1, now2;
    facesAcross(id, now1, now2);
    EXPECT_NEAR(now1.distanceTo(face1), 0.0, 1e-6) << "clockwise " << clockwise;
    EXPECT_NEAR(now2.distanceTo(face2), 0.0, 1e-6) << "clockwise " << clockwise;
  }
}

TEST_F(QorWallGripTest, TheCurrentJustificationGripGoesBackAndOfferedOnesCanBeSwitchedOff)
{
  const KyDbObjectId id = straight();
  QorGripManager* manager = qorGripManager();
  QorGripFactoryWallJustification factory;
  // The offered class is switched off just while the grips are made and on again before the first
  // check, so that the shared setting doesn't reach other cases.
  manager->setGripEnabled(QorGripWallPotentialJustification::desc(), QorDbWall::desc(), false,
                          false);
  const QorGripPointArray2 grips = gripsOf(id, factory);
  manager->setGripEnabled(QorGripWallPotentialJustification::desc(), QorDbWall::desc(), true,
                          false);
  ASSERT_EQ(grips.size(), 3u) << "the end grips and the current one";
  auto* current = QorGripWallJustification::cast(grips[2].get());
  ASSERT_TRUE(current);
  ASSERT_EQ((new QorEditStateGripJustification)->attachToObject(id), Kymo::eOk);
  const std::string before = dxf();
  EXPECT_EQ(current->hotGrip(0), Kymo::eHandledGripClick);
  // Clicking the current grip leaves the wall in a pick state, where choosing an offered one
  // leaves it with none. The state is therefore removed by hand at the end.
  EXPECT_TRUE(QorEditStateGripPick::cast(QorEditStateManager::instance().stateFor(id)));
  EXPECT_EQ(dxf(), before) << "the wall unchanged";
  QorEditStateManager::instance().removeState(id);
}

TEST_F(QorWallGripTest, TheOtherGraphLineGripStepsAsideFromABaselineInTheMiddle)
{
  QorGripFactoryWallGraphlinePosition factory;
  const KyDbObjectId id = addWall({0, 0, 0}, {4000, 0, 0}, 1);
  // The order matters for what follows the loop: it ends with position 0, so the last grips offer
  // position 1 and the click there must set it.
  for (int position : {1, 0}) {
    {
      KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
      ASSERT_EQ(wall->setGraphLinePosition(position), Kymo::eOk);
    }
    const QorGripPointArray2 grips = gripsOf(id, factory);
    ASSERT_EQ(grips.size(), 4u);
    expectAt(grips[2]->gripPoint(), 2000, 0, "current");
    // Centred, the baseline and the middle are the same line, and both grips would stand at
    // 2000,0. The grip for the middle steps 20 forward and the one for the baseline 20 back, so
    // they can be told apart and picked.
    expectAt(grips[3]->gripPoint(), position == 1 ? 2020 : 1980, 0, "forward from the baseline");
    auto* other = QorGripWallPotentialGraphLinePosition::cast(grips[3].get());
    ASSERT_TRUE(other);
    EXPECT_EQ(other->value(), 1 - position);
  }
  const QorGripPointArray2 grips = gripsOf(id, factory);
  ASSERT_EQ((new QorEditStateGripGraphLinePosition)->attachToObject(id), Kymo::eOk);
  EXPECT_EQ(grips[3]->hotGrip(0), Kymo::eHandledGripClick);
  EXPECT_EQ(data(id).graphLinePosition, 1);
  EXPECT_EQ(QorEditStateManager::instance().stateFor(id), nullptr);
}

// What the justification mode offers, by the wall's justification: the
// other three, in the order shown, each across the wall where it would put
// the baseline; the zero line's grip steps back, or the others step on.
struct OfferedCase {
  const char* name;
  int justification;
  // In the order the factory shows them, which isn't plain counting: at the left face the right
  // one comes before the centre, and at the zero line the centre comes last.
  int offered[3];
};
const OfferedCase kOfferedCases[] = {
    {"LeftFace", 0, {2, 1, 3}},
    {"Centre", 1, {0, 2, 3}},
    {"RightFace", 2, {0, 1, 3}},
    {"ZeroLine", 3, {0, 2, 1}},
};
class QorWallJustificationOffered : public QorWallGripTest,
                                    public ::testing::WithParamInterface<OfferedCase> {};

TEST_P(QorWallJustificationOffered, TheOtherThreeStandWhereTheyWouldPutTheBaseline)
{
  const OfferedCase& c = GetParam();
  QorGripFactoryWallJustification factory;
  const KyDbObjectId id = addWall({0, 0, 0}, {4000, 0, 0}, c.justification);
  KyGePoint3d face1, face2;
  facesAcross(id, face1, face2);
  // Indexed by the justification itself: left face, centre, right face. This isn't the order
  // qorWallJustificationOffsets() uses, where the right face is 1.
  const double across[3] = {face1.y, (face1.y + face2.y) / 2, face2.y};
  const double spacing = 20.0;
  const QorGripPointArray2 grips = gripsOf(id, factory);
  ASSERT_EQ(grips.size(), 6u);
  auto* current = QorGripWallJustification::cast(grips[2].get());
  ASSERT_TRUE(current);
  EXPECT_EQ(current->value(), c.justification);
  EXPECT_NEAR(grips[2]->gripPoint().x, 2000, kTol) << "the current one where it is";
  // The zero line has no entry in across, so for justification 3 only the place along the wall is
  // checked.
  if (c.justification < 3)
    EXPECT_NEAR(grips[2]->gripPoint().y, across[c.justification], kTol);
  for (int i = 0; i < 3; ++i) {
    auto* offered = QorGripWallPotentialJustification::cast(grips[std::size_t(3 + i)].get());
    ASSERT_TRUE(offered);
    const int k = offered->value();
    EXPECT_EQ(k, c.offered[i]) << "grip " << i;
    const KyGePoint3d at = offered->gripPoint();
    if (k == 3) {
      EXPECT_NEAR(at.x, 2000 - spacing, kTol) << "the zero line steps back";
    } else {
      EXPECT_NEAR(at.x, c.justification == 3 ? 2000 + spacing : 2000, kTol) << "position " << k;
      EXPECT_NEAR(at.y, across[k], kTol) << "position " << k;
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallJustificationOffered, ::testing::ValuesIn(kOfferedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A wall justified at a face: the graph line on the baseline is on that
// face, in the middle it is halfway across, whichever is the current one.
TEST_F(QorWallGripTest, TheGraphLineGripsStandOnTheBaselineAndHalfwayAcross)
{
  QorGripFactoryWallGraphlinePosition factory;
  const KyDbObjectId id = addWall({0, 0, 0}, {4000, 0, 0}, 0);
  KyGePoint3d face1, face2;
  facesAcross(id, face1, face2);
  const double middle = (face1.y + face2.y) / 2;
  // Makes sure the two positions really lie apart, at 0 and -100. If they fell together the grips
  // would step aside as in the case with a centred wall, and the checks below would mean something
  // else.
  ASSERT_GT(std::abs(middle), 1.0);
  for (int position : {1, 0}) {
    {
      KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
      ASSERT_EQ(wall->setGraphLinePosition(position), Kymo::eOk);
    }
    const QorGripPointArray2 grips = gripsOf(id, factory);
    ASSERT_EQ(grips.size(), 4u);
    const double onBaseline = 0.0;
    expectAt(grips[2]->gripPoint(), 2000, position == 1 ? onBaseline : middle, "current");
    expectAt(grips[3]->gripPoint(), 2000, position == 1 ? middle : onBaseline, "the other");
  }
}

struct JustificationTipCase {
  const char* name;
  int value;
  const char* current;
  const char* offered;
};
const JustificationTipCase kJustificationTipCases[] = {
    {"LeftFace", 0, "Justified at the left face", "Justify at the left face"},
    {"Centre", 1, "Justified at the centre", "Justify at the centre"},
    {"RightFace", 2, "Justified at the right face", "Justify at the right face"},
    {"ZeroLine", 3, "Justified at the baseline", "Justify at the baseline"},
    {"NoJustification", 7, "", ""},
};
class QorWallJustificationTips : public QorWallGripTest,
                                 public ::testing::WithParamInterface<JustificationTipCase> {};

TEST_P(QorWallJustificationTips, NameTheJustificationAndWhatAClickDoes)
{
  const JustificationTipCase& c = GetParam();
  QorGripFactoryWallJustification factory;
  KyDbOpenGuard<KyDbEntity> wall(straight(), KyDbOpenMode::eForRead);
  auto current = std::make_shared<QorGripWallJustification>(&factory, wall.get(), c.value);
  // Compared as std::string, so the text counts and not the address of the characters.
  EXPECT_EQ(std::string(current->toolTip(nullptr)),
            std::string(c.current) + "\nClick to stop choosing the justification");
  auto offered = std::make_shared<QorGripWallPotentialJustification>(&factory, wall.get(), c.value,
                                                                     0.0, 0.0, 0.0);
  EXPECT_EQ(std::string(offered->toolTip(nullptr)),
            std::string(c.offered) + "\nPress Ctrl to keep the wall in place");
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallJustificationTips,
                         ::testing::ValuesIn(kJustificationTipCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorWallGripTest, TheGraphLineTipsNameThePosition)
{
  QorGripFactoryWallGraphlinePosition factory;
  KyDbOpenGuard<KyDbEntity> wall(straight(), KyDbOpenMode::eForRead);
  for (int value : {0, 1}) {
    const std::string where =
        value == 1 ? "Graph line on the baseline" : "Graph line in the middle of the wall";
    // The current grip's tip has a heading line, and the offered one is just the position. Both
    // use the same words for it.
    auto current = std::make_shared<QorGripWallGraphLinePosition>(&factory, wall.get(), value);
    EXPECT_EQ(std::string(current->toolTip(nullptr)), "Graph line\n" + where);
    auto other =
        std::make_shared<QorGripWallPotentialGraphLinePosition>(&factory, wall.get(), value);
    EXPECT_EQ(std::string(other->toolTip(nullptr)), where);
  }
}

// Hovering the centre offered on a wall justified at its left face shows
// the body as the centre would place it about the unmoved baseline.
TEST_F(QorWallGripTest, HoveringAnOfferedJustificationOutlinesTheBodyItWouldGive)
{
  QorGripFactoryWallJustification factory;
  const KyDbObjectId id = addWall({0, 0, 0}, {4000, 0, 0}, 0);
  KyGePoint3d face1, face2;
  facesAcross(id, face1, face2);
  const double half = std::abs(face1.y - face2.y) / 2;
  const QorGripPointArray2 grips = gripsOf(id, factory);
  QorGripWallPotentialJustification* centre = nullptr;
  for (const auto& grip : grips)
    if (auto* offered = QorGripWallPotentialJustification::cast(grip.get());
        offered && offered->value() == 1)
      centre = offered;
  ASSERT_TRUE(centre);
  auto outline = std::make_shared<QorGripAdditionalGraphicsWallJustification>();
  {
    KyDbOpenGuard<KyDbEntity> wall(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(outline->setUp(wall.get()), Kymo::eOk);
  }
  centre->setAdditionalGraphics(outline);
  OutlineRecorder before;
  outline->drawFor(id, &before);
  EXPECT_TRUE(before.lines.empty()) << "nothing before a hover";
  // Hovering is what tells the outline which justification to show; before it the outline is set
  // up but draws nothing. The wall itself isn't changed.
  EXPECT_EQ(centre->hover(0), Kymo::eOk);
  OutlineRecorder drawn;
  outline->drawFor(id, &drawn);
  ASSERT_EQ(drawn.lines.size(), 4u);
  double lowest = 1e9, highest = -1e9;
  // The order of the four lines isn't fixed here, so just the lowest and highest y of their ends
  // are compared: -100 and 100, where the body now lies from -200 to 0.
  for (const auto& [from, to] : drawn.lines)
    for (const KyGePoint3d& p : {from, to}) {
      lowest = std::min(lowest, p.y);
      highest = std::max(highest, p.y);
    }
  EXPECT_NEAR(lowest, -half, kTol) << "centred on the baseline";
  EXPECT_NEAR(highest, half, kTol);
}

TEST_F(QorWallGripTest, TheTriggerGripPutsTheWallIntoTheJustificationMode)
{
  const KyDbObjectId id = straight();
  QorGripFactoryWallPick factory;
  std::shared_ptr<QorGripWallTriggerJustification> trigger;
  {
    KyDbOpenGuard<KyDbEntity> wall(id, KyDbOpenMode::eForRead);
    // The grip is made while the wall is open and clicked after it is closed, as the click sets an
    // edit state on the wall by itself.
    trigger = std::make_shared<QorGripWallTriggerJustification>(&factory, wall.get());
  }
  EXPECT_STREQ(trigger->toolTip(nullptr), "Temporary Edit Justification Grip");
  const std::string before = dxf();
  EXPECT_EQ(trigger->hotGrip(0), Kymo::eHandledGripClick);
  EXPECT_TRUE(QorEditStateGripJustification::cast(QorEditStateManager::instance().stateFor(id)));
  EXPECT_EQ(dxf(), before) << "the wall unchanged";
  QorEditStateManager::instance().removeState(id);
}

// ---- the top drawn while the height grips are dragged ----

TEST_F(QorWallGripTest, TheTopFollowsTheBaseHeightDragWithLinesToTheRoofLinesEnds)
{
  const KyDbObjectId id = straight();
  const double height = data(id).baseHeight;
  const QorGripPointArray2 grips = gripsOf(id);
  auto* end = QorGripWallRoofLine::cast(grips[10].get());
  ASSERT_TRUE(end);
  // Makes the roof line by dragging its end, so that its two ends lie at different heights: the
  // start on the old top and the end 600 above it.
  ASSERT_EQ(move(id, *end, {0, 0, 600}), Kymo::eOk) << "the end of the roof line 600 higher";
  auto top = std::make_shared<QorGripAdditionalGraphicsWallBaseHeight>();
  {
    KyDbOpenGuard<KyDbEntity> wall(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(top->setUp(wall.get()), Kymo::eOk);
  }
  QorGrip& raise = *grips[8];
  EXPECT_EQ(raise.additionalGraphicsClass(), QorGripAdditionalGraphicsWallBaseHeight::desc());
  raise.setAdditionalGraphics(top);
  ASSERT_EQ(move(id, raise, {0, 0, 200}), Kymo::eOk);
  EXPECT_NEAR(top->heightChange(), 200.0, kTol);
  OutlineRecorder drawn;
  top->drawFor(id, &drawn);
  // The first line is the new top, 200 up. The other two join it to the ends of the roof line,
  // which are drawn where they were before the drag: at the old height over the start and 600
  // above that over the end.
  ASSERT_EQ(drawn.lines.size(), 3u) << "the top and a line to each of the roof line's ends";
  EXPECT_NEAR(drawn.lines[0].first.z, height + 200, kTol);
  EXPECT_NEAR(drawn.lines[0].second.distanceTo(KyGePoint3d(4000, 0, height + 200)), 0.0, kTol);
  EXPECT_NEAR(drawn.lines[1].first.distanceTo(KyGePoint3d(0, 0, height)), 0.0, kTol)
      << "down to the start's, on the old top";
  EXPECT_NEAR(drawn.lines[2].second.distanceTo(KyGePoint3d(4000, 0, height + 600)), 0.0, kTol);
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    auto roof = std::make_unique<QorWallCutLine>(QorWallCutLine::kRoof);
    for (double along : {0.0, 2000.0, 4000.0}) {
      QorWallCutLineVertex vertex;
      vertex.horizontalOffset = along;
      ASSERT_EQ(roof->addVertex(vertex), Kymo::eOk);
    }
    ASSERT_EQ(wall->setRoofLine(std::move(roof)), Kymo::eOk);
  }
  KyDbOpenGuard<KyDbEntity> wall(id, KyDbOpenMode::eForRead);
  // With more than two vertices there is no single line to join the top to, so the outline refuses
  // at setUp(), before a drag begins.
  EXPECT_EQ(top->setUp(wall.get()), Kymo::eInvalidInput) << "a shaped roof line";
}

// ---- typed roof and floor line heights ----

TEST_F(QorWallGripTest, ATypedRoofLineHeightFromTheTopMayBeNegativeWhileTheWallStaysStanding)
{
  const KyDbObjectId id = straight();
  const double height = data(id).baseHeight;
  const QorGripPointArray2 grips = gripsOf(id);
  auto* end = QorGripWallRoofLine::cast(grips[10].get());
  ASSERT_TRUE(end);
  ASSERT_TRUE(QorGripDimensionsLength::cast(end->firstDimensions()))
      << "on its reference point: the one-point form";
  auto newHeight = attached<QorGripDimSetValueWallRoofLineNew>(*end);
  auto change = attached<QorGripDimSetValueWallRoofLineDelta>(*end);
  QorGripDimSetValueWallRoofLineNew loose(end);
  const std::string before = dxf();
  EXPECT_EQ(type(id, loose, 100.0), Kymo::eInvalidInput) << "not typed into a dimension";
  // A typed height counts from the top, so minus the whole height reaches the bottom and is
  // refused.
  EXPECT_EQ(type(id, *newHeight, -height), Kymo::eInvalidInput) << "down to the bottom";
  EXPECT_EQ(dxf(), before);
  KyGeVector3d moved;
  EXPECT_EQ(type(id, *newHeight, -500.0, &moved), Kymo::eOk);
  EXPECT_NEAR(moved.z, -500.0, kTol);
  // From -500 this change goes to exactly minus the height. The change accepts that limit, while
  // the same height typed as a new value is refused above.
  EXPECT_EQ(type(id, *change, 500.0 - height), Kymo::eOk) << "exactly the bottom by a change";
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  EXPECT_NEAR(wall->roofLine()->vertexAt(1)->verticalOffset, -height, kTol);
  EXPECT_NEAR(wall->roofLine()->vertexAt(0)->verticalOffset, 0.0, kTol);
}

TEST_F(QorWallGripTest, ATypedFloorLineHeightIsNeverBounded)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  auto* start = QorGripWallFloorLine::cast(grips[11].get());
  ASSERT_TRUE(start);
  auto newHeight = attached<QorGripDimSetValueWallFloorLineNew>(*start);
  auto change = attached<QorGripDimSetValueWallFloorLineDelta>(*start);
  KyGeVector3d moved;
  EXPECT_EQ(type(id, *newHeight, -10000.0, &moved), Kymo::eOk);
  EXPECT_NEAR(moved.z, -10000.0, kTol);
  // The change adds to the offset as it now is: -10000 plus 30000 is 20000. The reported offset is
  // that of this step alone, 30000.
  EXPECT_EQ(type(id, *change, 30000.0, &moved), Kymo::eOk);
  EXPECT_NEAR(moved.z, 30000.0, kTol);
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  EXPECT_NEAR(wall->floorLine()->vertexAt(0)->verticalOffset, 20000.0, kTol);
}

// ---- what the user sees of the cleanup, merge and height grips ----

TEST_F(QorWallGripTest, RemovingAMergedWallRedrawsThatWallOnly)
{
  const KyDbObjectId id = straight();
  const KyDbObjectId first = addWall({0, 3000, 0}, {4000, 3000, 0});
  const KyDbObjectId second = addWall({0, -3000, 0}, {4000, -3000, 0});
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->addMergeRecord({first, 0}), Kymo::eOk);
    ASSERT_EQ(wall->addMergeRecord({second, 0}), Kymo::eOk);
  }
  const QorGripPointArray2 grips = gripsOf(id);
  QorGripWallMergeRemove* remover = nullptr;
  for (const auto& grip : grips)
    if (auto* found = QorGripWallMergeRemove::cast(grip.get()); found && !remover)
      remover = found;
  ASSERT_TRUE(remover);
  // Empties the queue first. Adding the walls and the merge records may have put them there, and
  // the checks below must see just what the click itself queued.
  drawing()->takeRegenQueue();
  EXPECT_EQ(remover->hotGrip(0), Kymo::eHandledGripClick);
  EXPECT_TRUE(drawing()->isQueuedForRegen(first)) << "it cleans up on its own again";
  EXPECT_FALSE(drawing()->isQueuedForRegen(second)) << "still merged";
}

TEST_F(QorWallGripTest, TheCleanupCircleOfEitherDraggedEndGrowsWhileTheOtherStays)
{
  struct Case {
    const char* name;
    std::size_t grip;
    // The circles' radii after a drag of 150 outwards: 400 plus 150 at the start or 300 plus 150
    // at the end, with the other end's radius unchanged.
    double startRadius, endRadius;
  };
  for (const Case& c :
       {Case{"the start dragged", 5, 550.0, 300.0}, Case{"the end dragged", 6, 400.0, 450.0}}) {
    const KyDbObjectId id = straight();
    {
      KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
      ASSERT_EQ(wall->setCleanupRadius(0, 400.0), Kymo::eOk);
      ASSERT_EQ(wall->setCleanupRadius(1, 300.0), Kymo::eOk);
      ASSERT_EQ(wall->setGraphLinePosition(1), Kymo::eOk);
    }
    const QorGripPointArray2 grips = gripsOf(id);
    auto circles = std::make_shared<QorGripAdditionalGraphicsWallCleanupRadius>();
    {
      KyDbOpenGuard<KyDbEntity> wall(id, KyDbOpenMode::eForRead);
      ASSERT_EQ(circles->setUp(wall.get()), Kymo::eOk);
    }
    QorGrip& dragged = *grips[c.grip];
    dragged.setAdditionalGraphics(circles);
    ASSERT_EQ(move(id, dragged, dragged.xAxis() * 150.0), Kymo::eOk) << c.name;
    OutlineRecorder drawn;
    circles->drawFor(id, &drawn);
    ASSERT_EQ(drawn.arcs.size(), 2u) << c.name;
    EXPECT_NEAR(drawn.arcs[0].radius(), c.startRadius, kTol) << c.name;
    EXPECT_NEAR(drawn.arcs[1].radius(), c.endRadius, kTol) << c.name;
  }
}

TEST_F(QorWallGripTest, ATypedRoofLineHeightMovesTheGripFromWhereTheEndWas)
{
  const KyDbObjectId id = straight();
  {
    const QorGripPointArray2 grips = gripsOf(id);
    ASSERT_EQ(move(id, *grips[10], {0, 0, 600}), Kymo::eOk) << "the end 600 over the top";
  }
  // Made anew after the drag, so the grip starts 600 above the top. The typed height is a place
  // and not a distance, so going to 200 moves the grip by -400.
  const QorGripPointArray2 grips = gripsOf(id);
  auto* end = QorGripWallRoofLine::cast(grips[10].get());
  ASSERT_TRUE(end);
  auto newHeight = attached<QorGripDimSetValueWallRoofLineNew>(*end);
  KyGeVector3d moved;
  EXPECT_EQ(type(id, *newHeight, 200.0, &moved), Kymo::eOk);
  EXPECT_NEAR(moved.z, -400.0, kTol) << "down from 600 to 200";
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  EXPECT_NEAR(wall->roofLine()->vertexAt(1)->verticalOffset, 200.0, kTol);
}

TEST_F(QorWallGripTest, ALineEndDraggedUpOrDownComesBackOverTheWallsEnd)
{
  struct Case {
    const char* name;
    int kind;
    std::size_t grip;
    // The vertex that belongs to the dragged grip, 0 at the start and 1 at the end; 1 minus it is
    // the one that must not change.
    int vertex;
  };
  for (const Case& c : {Case{"roof line end", QorWallCutLine::kRoof, 10, 1},
                        Case{"floor line start", QorWallCutLine::kFloor, 11, 0}}) {
    const KyDbObjectId id = straight();
    {
      KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
      auto line = std::make_unique<QorWallCutLine>(c.kind);
      // Each vertex lies 300 from its own reference, the start or the end of the wall, so neither
      // of them stands over the wall's end yet.
      for (int reference : {QorWallCutLineVertex::kFromStart, QorWallCutLineVertex::kFromEnd}) {
        QorWallCutLineVertex vertex;
        vertex.horizontalReference = reference;
        vertex.horizontalOffset = 300.0;
        vertex.verticalReference = c.kind == QorWallCutLine::kRoof
                                       ? QorWallCutLineVertex::kFromTop
                                       : QorWallCutLineVertex::kFromBottom;
        ASSERT_EQ(line->addVertex(vertex), Kymo::eOk);
      }
      ASSERT_EQ(c.kind == QorWallCutLine::kRoof ? wall->setRoofLine(std::move(line))
                                                : wall->setFloorLine(std::move(line)),
                Kymo::eOk);
    }
    const QorGripPointArray2 grips = gripsOf(id);
    ASSERT_EQ(move(id, *grips[c.grip], {0, 0, 250}), Kymo::eOk) << c.name;
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
    const QorWallCutLine* line =
        c.kind == QorWallCutLine::kRoof ? wall->roofLine() : wall->floorLine();
    ASSERT_TRUE(line && line->vertexCount() == 2) << c.name;
    // A drag along the normal resets the horizontal offset of the dragged vertex from 300 to 0,
    // while its height goes from 0 to 250. The other vertex keeps its 300.
    EXPECT_NEAR(line->vertexAt(c.vertex)->horizontalOffset, 0.0, kTol) << c.name;
    EXPECT_NEAR(line->vertexAt(c.vertex)->verticalOffset, 250.0, kTol) << c.name;
    EXPECT_NEAR(line->vertexAt(1 - c.vertex)->horizontalOffset, 300.0, kTol)
        << c.name << ": the other end stays";
  }
}

TEST_F(QorWallGripTest, TheTopOfAnArcWallFollowsTheBaseHeightDrag)
{
  const KyDbObjectId id = clockwiseArc();
  const double height = data(id).baseHeight;
  const QorGripPointArray2 grips = gripsOf(id);
  QorGrip* raise = nullptr;
  // Looked up by class because the index differs between arc and straight walls.
  for (const auto& grip : grips)
    if (QorGripWallBaseHeight::cast(grip.get()))
      raise = grip.get();
  ASSERT_TRUE(raise);
  auto top = std::make_shared<QorGripAdditionalGraphicsWallBaseHeight>();
  {
    KyDbOpenGuard<KyDbEntity> wall(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(top->setUp(wall.get()), Kymo::eOk);
  }
  raise->setAdditionalGraphics(top);
  ASSERT_EQ(move(id, *raise, {0, 0, 200}), Kymo::eOk);
  OutlineRecorder drawn;
  top->drawFor(id, &drawn);
  ASSERT_EQ(drawn.arcs.size(), 1u) << "the top is an arc";
  EXPECT_NEAR(drawn.arcs[0].radius(), 2000.0, kTol);
  // The height is checked on its own, since expectAt() below compares only x and y.
  EXPECT_NEAR(drawn.arcs[0].center().z, height + 200, kTol) << "at the dragged top";
  expectAt(drawn.arcs[0].center(), 8000, 0, "over the wall's centre");
}

TEST_F(QorWallGripTest, LineEndGripsMeasureFromTheirReferenceAndPointTheWayTheEndLies)
{
  const KyDbObjectId id = straight();
  const double height = data(id).baseHeight;
  {
    const QorGripPointArray2 grips = gripsOf(id);
    // Both drags use one set of grips and then let it go. The grips that are measured are made
    // afterwards, from the lines at their new heights.
    ASSERT_EQ(move(id, *grips[10], {0, 0, 600}), Kymo::eOk) << "roof line end over the top";
    ASSERT_EQ(move(id, *grips[11], {0, 0, 300}), Kymo::eOk) << "floor line start raised";
  }
  const QorGripPointArray2 grips = gripsOf(id);
  struct Case {
    const char* name;
    std::size_t grip;
    bool onReference;  // the one-point form, taking a new height only
    double referenceZ; // where the height is measured from
    // Which way the grip points along the normal. The roof line grips point up. A floor line end
    // points down while it lies on the bottom and up once it is raised above it.
    double directionZ;
  };
  for (const Case& c : {Case{"roof start on the top", 9, true, height, 1.0},
                        Case{"roof end above the top", 10, false, height, 1.0},
                        Case{"floor start raised", 11, false, 0.0, 1.0},
                        Case{"floor end on the bottom", 12, true, 0.0, -1.0}}) {
    const QorGrip& grip = *grips[c.grip];
    auto* length = QorGripDimensionsLength::cast(grip.firstDimensions());
    ASSERT_TRUE(length) << c.name;
    // A grip that stands on its reference has no height to show yet and carries the plain length.
    // Off the reference it carries the kind that takes a change as well, so the cast gives a
    // pointer there and null otherwise.
    EXPECT_EQ(QorGripDimensionsLengthDelta::cast(length) == nullptr, c.onReference) << c.name;
    EXPECT_NEAR(length->startPoint().z, c.referenceZ, kTol) << c.name;
    EXPECT_NEAR(grip.direction().z, c.directionZ, kTol) << c.name;
  }
}

} // namespace
