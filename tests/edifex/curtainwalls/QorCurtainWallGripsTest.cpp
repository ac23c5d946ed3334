// QorCurtainWallGripsTest.cpp - the grips of a picked curtain wall: which
// the factory builds for straight, arc, shaped and curve-following walls,
// how dragging an end stretches and turns a straight wall or bends an arc,
// and what typed lengths and turns do, refusals leaving the wall as it was.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "EdifexApp.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyGeCircArc3d.h"
#include "QorCoreServices.h"
#include "QorCurtainWallCurveGrips.h"
#include "QorCurtainWallEndGrips.h"
#include "QorCurtainWallHeightGrips.h"
#include "QorCurtainWallPlaceGrips.h"
#include "QorDbCurtainWallLayout.h"
#include "QorEdifexModuleTest.h"
#include "QorEditDimensions.h"
#include "QorGeProfile.h"
#include "QorGeShapeBuilders.h"
#include "QorGridAssemblyDisplay.h"
#include "QorGripConstraints.h"
#include "QorGripDimensionsAngle.h"
#include "QorGripDimensionsLength.h"
#include "QorGripFactoryCurtainWallLayout.h"
#include "QorGripFactoryGridAssemblyEditGrid.h"
#include "QorGripGlyph.h"
#include "QorGripHostRecords.h"
#include "QorGripManager.h"
#include "QorGripOutlineRecorder.h"
#include "QorGripTypedConstraints.h"
#include "QorStreamKymo.h"

namespace {

// Absolute tolerance, used for lengths in drawing units and for angles in radians alike. Checks on
// arcs that are fitted again through three points often use 1e-3 instead, because the circle fit
// and the trigonometry add rounding of their own.
constexpr double kCurtainTol = 1e-6;
// The view direction that gripsOf hands to the factory: along the Z axis, so the walls, whose
// baselines lie in the XY plane, are picked as seen in plan.
const KyGeVector3d kCurtainView(0, 0, 1);

// Compares x and y alone. A wrong z passes unnoticed here, so tests that care about height measure
// distanceTo against a full 3D point or look at z themselves. Both checks are EXPECT, so a failure
// reports both coordinates and the test goes on.
void expectCurtainAt(const KyGePoint3d& point, double x, double y, const std::string& what)
{
  EXPECT_NEAR(point.x, x, kCurtainTol) << what;
  EXPECT_NEAR(point.y, y, kCurtainTol) << what;
}

/// What a refused grip or value must leave as it was.
struct CurtainWallState {
  QorCurtainWallData data;
  KyGePoint3d location;
  KyGeVector3d xAxis;
  // Memberwise comparison through each member's own operator==, with no extra tolerance added
  // here. Tests take one state before a refused call and one after it, so a refusal that half
  // applies its change to the data, the location or the direction shows up.
  bool operator==(const CurtainWallState&) const = default;
};

// Base of the fixtures below. It adds walls to the test drawing, picks them through mPick and
// applies drags or typed values to them. The helpers work on object ids and open the wall
// themselves in a guard that closes on return, so a test should not keep the wall open in a
// conflicting mode while it calls one: a wall held for reading already makes the reverse grip fail
// to open it.
class QorCurtainWallGripTest : public QorEdifexDocumentTest {
protected:
  // The callback gives the wall its baseline and its status is checked here, so the straight, arc
  // and curve helpers need no check of their own. The order is baseline first, then the optional
  // boundary profile, then adding to the drawing, which means the wall is complete by the time it
  // has an id.
  KyDbObjectId addWall(const std::function<Kymo::ErrorStatus(QorDbCurtainWallLayout&)>& shape,
                       bool shaped = false)
  {
    auto wall = std::make_unique<QorDbCurtainWallLayout>();
    wall->setDatabaseDefaults(drawing());
    // EXPECT rather than ASSERT: the ASSERT macros return without a value and so can't be used in
    // a function that returns an id.
    EXPECT_EQ(shape(*wall), Kymo::eOk);
    if (shaped) {
      auto profile = std::make_unique<QorGeProfile>();
      // The rectangle is 6000 by 3000, as long as the baselines of straight() and the chord of
      // arc(), and it is shifted by half its size in both directions. Having such a profile is
      // what the tests mean by a shaped wall.
      qorAddRectangleRing(6000, 3000, 0, KyGeVector2d(3000, 1500), *profile);
      EXPECT_EQ(wall->assemblyImp()->setBoundaryProfile(std::move(profile)), Kymo::eOk);
    }
    // Ownership moves to the drawing. From here on the wall is reached through the returned id and
    // an open guard, not through the local pointer.
    return add(std::move(wall));
  }
  /// 0,0 to 6000,0.
  KyDbObjectId straight(bool shaped = false)
  {
    return addWall([](auto& wall) { return wall.setBaseline({0, 0, 0}, {6000, 0, 0}); }, shaped);
  }
  /// The lower half circle about 3000,0 of radius 3000, from 0,0 to 6000,0.
  KyDbObjectId arc(bool shaped = false)
  {
    return addWall(
        [](auto& wall) {
          // Start, a point on the way and end: the middle point decides which half of the circle
          // is taken. On the circle about 3000,0 the arc runs from the angle pi through 3 pi / 2
          // to 2 pi, and the angle tests further down count on those positions.
          return wall.setArcBaseline(KyGeCircArc3d({0, 0, 0}, {3000, -3000, 0}, {6000, 0, 0}),
                                     KyGeVector3d::kZAxis);
        },
        shaped);
  }
  // An L of two pieces, 3000 along X at y 5000 and then 3000 along Y, ending at 3000,8000. It lies
  // away from the baselines of the other walls and its two ends differ in both x and y, so a
  // mixed-up end can't go unseen.
  KyDbObjectId alongPolyline()
  {
    auto line = std::make_unique<KyDbPolyline>();
    line->addVertexAt(0, KyGePoint2d(0, 5000));
    line->addVertexAt(1, KyGePoint2d(3000, 5000));
    line->addVertexAt(2, KyGePoint2d(3000, 8000));
    // The polyline has to be in the drawing first, since the wall's baseline refers to it by its
    // object id.
    const KyDbObjectId curve = add(std::move(line));
    return addWall([&](auto& wall) { return wall.setCurveBaseline(curve); });
  }

  // The second argument of createGrips, 10.0, is the grip size; distances such as the 20 below a
  // curve's ends follow from it. The entity is closed again on return while the grips live on, so
  // a test can open the wall for writing and still use grips that remember where they were picked.
  QorGripPointArray2 gripsOf(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    QorGripPointArray2 grips;
    EXPECT_EQ(mPick.createGrips(entity.get(), 10.0, kCurtainView, grips), Kymo::eOk);
    return grips;
  }
  /// The grips of the class among the wall's, in the factory's order.
  template <class Grip> static std::vector<Grip*> gripsOfClass(const QorGripPointArray2& grips)
  {
    // The class must match exactly, so a grip of a derived class is passed over and the
    // static_cast fits what was found. The pointers belong to the array given in, which has to
    // outlive them.
    std::vector<Grip*> found;
    for (const auto& grip : grips)
      if (grip->isA() == Grip::desc())
        found.push_back(static_cast<Grip*>(grip.get()));
    return found;
  }
  // End 0 is the start of the wall and 1 its end, the order in which the factory lists them. at()
  // throws when the factory built fewer grips, which fails the test instead of reading past the
  // vector.
  QorGripCurtainWallLayoutStartAndEnd& endGrip(const QorGripPointArray2& grips, int end)
  {
    return *gripsOfClass<QorGripCurtainWallLayoutStartAndEnd>(grips).at(std::size_t(end));
  }
  // The offset is the whole drag counted from where the grip was picked, not a step from the last
  // sample. Calling this twice with the same grip therefore replaces the first result. The wall is
  // closed again before the status returns, so the caller can read it straight away.
  Kymo::ErrorStatus move(KyDbObjectId id, QorGrip& grip, const KyGeVector3d& offset)
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
    return grip.applyGripMove(wall.get(), offset);
  }
  /// The setter's value on the wall opened for write; its grip offset.
  Kymo::ErrorStatus type(KyDbObjectId id, QorGripDimSetValue& setter, double value,
                         KyGeVector3d* moved = nullptr)
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
    KyGeVector3d offset;
    // The setter changes the wall and reports through the offset how far the grip's own point
    // travelled. Callers that pass no pointer check the wall alone.
    const Kymo::ErrorStatus es = setter.applyValue(wall.get(), value, offset);
    if (moved)
      *moved = offset;
    return es;
  }
  /// The setter typed into a live dimension that takes signed values or not.
  template <class Setter>
  std::shared_ptr<Setter> typedInto(QorGrip& grip, QorEditDimension* dimension)
  {
    // The dimension may be null, which stands for a value that does not come from a live
    // dimension. Setters differ in what they make of that: some refuse, one turns nothing and
    // reports success, and the change of the base height counts the value as a rise.
    auto setter = std::make_shared<Setter>(&grip);
    setter->setEditDimension(dimension);
    return setter;
  }
  // Returns copies, so a state taken before a drag stays as it was while the wall changes.
  CurtainWallState state(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
    return {wall->data(), wall->location(), wall->xAxis()};
  }
  // Opens the wall for each call, so it gives the end as it is now and not as it was when the
  // grips were picked.
  KyGePoint3d endPoint(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
    return wall->endPoint();
  }

  void SetUp() override
  {
    // The base fixture goes first because it sets up the drawing that the helpers add to.
    // mUnsigned is left at its default, and the tests rely on that default not accepting signed
    // values: it is the counterpart of mSigned wherever a setter must tell the two apart.
    QorEdifexDocumentTest::SetUp();
    mSigned.setAllowsNegative(true);
  }

  // A member rather than a local, because tests that build a grip by hand pass it the factory's
  // address, and the factory then lives as long as the test does.
  QorGripFactoryCurtainWallLayoutPick mPick;
  QorEditDimensionLength mSigned;
  QorEditDimensionLength mUnsigned;
};

// ---- the factory ----

struct CurtainWallFactoryCase {
  // Becomes the last part of the test's name, so it has to be unique within its suite and made of
  // letters and digits; GoogleTest rejects blanks and punctuation there. The same holds for the
  // name in the other case tables.
  const char* name;
  bool arcWall;
  bool shaped;
  // A function and not a class pointer: the case tables are built before a test runs, and desc()
  // is called when the test compares, by which time the classes are registered.
  KyRxClass* (*constraint)();
  /// The classes of the dimension sets of each end grip, in order.
  std::vector<KyRxClass* (*)()> dimensions;
};

// Stands in the table for a grip without a constraint. The test compares its null with the null it
// puts in place of a missing constraint's class, so both sorts of case go through one check.
KyRxClass* noCurtainWallClass()
{
  return nullptr;
}

class QorCurtainWallFactoryTest : public QorCurtainWallGripTest,
                                  public ::testing::WithParamInterface<CurtainWallFactoryCase> {};

// Goes over both ends of one wall and checks the grip's kind, its place, its constraint and its
// dimension sets in order. Straight and arc walls share the ends 0,0 and 6000,0, which is why a
// single expected point serves all four cases.
TEST_P(QorCurtainWallFactoryTest, EachEndGetsItsConstraintAndDimensions)
{
  const CurtainWallFactoryCase& c = GetParam();
  const KyDbObjectId id = c.arcWall ? arc(c.shaped) : straight(c.shaped);
  const QorGripPointArray2 grips = gripsOf(id);
  // An ASSERT, since endGrip indexes the same list in the loop below.
  ASSERT_EQ(gripsOfClass<QorGripCurtainWallLayoutStartAndEnd>(grips).size(), 2u);
  for (int end = 0; end < 2; ++end) {
    const auto& grip = endGrip(grips, end);
    EXPECT_EQ(grip.endKind(), end);
    expectCurtainAt(grip.gripPoint(), end == 0 ? 0.0 : 6000.0, 0.0, "on its end");
    EXPECT_EQ(grip.constraint() ? grip.constraint()->isA() : nullptr, c.constraint());
    // The count must agree before the loop indexes the expected classes with the grip's own number
    // of dimensions. An empty list in the case thus says that the grip shows no dimensions.
    ASSERT_EQ(grip.numDimensions(), int(c.dimensions.size()));
    for (int at = 0; at < grip.numDimensions(); ++at)
      EXPECT_EQ(grip.dimensionsAt(at)->isA(), c.dimensions[std::size_t(at)]()) << at;
  }
}

// The four combinations of straight or arc with and without a shape. A shape takes away what would
// change the length: the straight wall loses its length dimension and is held to a circle, and the
// arc loses both its dimensions.
INSTANTIATE_TEST_SUITE_P(
    Walls, QorCurtainWallFactoryTest,
    ::testing::Values(
        CurtainWallFactoryCase{
            "StraightStretchesAndTurns",
            false,
            false,
            &QorGripConstrainToPlaneLineCircle::desc,
            {&QorGripDimensionsLengthDelta::desc, &QorGripDimensionsAngle::desc}},
        CurtainWallFactoryCase{"ShapedStraightOnlyTurns",
                               false,
                               true,
                               &QorGripConstrainToCircle::desc,
                               {&QorGripDimensionsAngle::desc}},
        CurtainWallFactoryCase{"ArcShowsItsAngleAndRadius",
                               true,
                               false,
                               &noCurtainWallClass,
                               {&QorGripDimensionsAngle::desc, &QorGripDimensionsLength::desc}},
        CurtainWallFactoryCase{"ShapedArcShowsNothing", true, true, &noCurtainWallClass, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct CurtainWallArcCase {
  const char* name;
  // The height of the arc's middle point. Its sign picks the lower or the upper half circle
  // between the same two ends.
  double midY;
  double arcAngle;
};

class QorCurtainWallArcPlacesTest : public QorCurtainWallGripTest,
                                    public ::testing::WithParamInterface<CurtainWallArcCase> {};

// Reads the factory's intermediate data directly instead of the finished grips. Both cases share
// start, end and centre; the side of the middle point alone changes the sense of the arc. Through
// 3000,-3000 it runs counterclockwise and the angle is +pi, through 3000,3000 it runs clockwise
// and the angle is -pi.
TEST_P(QorCurtainWallArcPlacesTest, TheGripsOfAnArcStandOnItsEndsAboutItsCentre)
{
  const CurtainWallArcCase& c = GetParam();
  const KyDbObjectId id = addWall([&](auto& wall) {
    return wall.setArcBaseline(KyGeCircArc3d({0, 0, 0}, {3000, c.midY, 0}, {6000, 0, 0}),
                               KyGeVector3d::kZAxis);
  });
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
  QorGripFactoryCurtainWallLayoutPickTData at;
  ASSERT_EQ(at.init(wall.get()), Kymo::eOk);
  expectCurtainAt(at.startPoint, 0, 0, "start");
  expectCurtainAt(at.baseMidPoint, 3000, c.midY, "middle");
  expectCurtainAt(at.endPoint, 6000, 0, "end");
  expectCurtainAt(at.centerPoint, 3000, 0, "centre");
  EXPECT_NEAR(at.arcAngle, c.arcAngle, kCurtainTol);
  // False for the clockwise arc as well, so the direction has to be read from the sign of arcAngle
  // and not from this flag.
  EXPECT_FALSE(at.isReversed);
  // The tangents run along the arc from its start to its end.
  EXPECT_NEAR(at.startTangent.y, c.midY < 0 ? -1.0 : 1.0, kCurtainTol);
  // The same for both cases: whichever half is taken, the arc passes its middle heading from x 0
  // towards x 6000.
  EXPECT_NEAR(at.midTangent.x, 1.0, kCurtainTol);
  EXPECT_NEAR(at.endTangent.y, c.midY < 0 ? 1.0 : -1.0, kCurtainTol);
}

INSTANTIATE_TEST_SUITE_P(
    Arcs, QorCurtainWallArcPlacesTest,
    ::testing::Values(CurtainWallArcCase{"CounterClockwise", -3000, std::numbers::pi},
                      CurtainWallArcCase{"Clockwise", 3000, -std::numbers::pi}),
    [](const auto& info) { return std::string(info.param.name); });

struct CurtainWallAxesCase {
  const char* name;
  bool arcWall;
  int end;
  /// Away from the wall along its baseline at the grip's end.
  double outX, outY;
};

class QorCurtainWallAxesTest : public QorCurtainWallGripTest,
                               public ::testing::WithParamInterface<CurtainWallAxesCase> {};

// Checks the grip's axes as a pair. The X axis has to point out of the wall at that end, and the Y
// axis has to make a right-handed plane with it that faces up; if Y were flipped the cross product
// would give z -1.
TEST_P(QorCurtainWallAxesTest, EachEndGripPointsAwayFromTheWallWithItsPlaneFacingUp)
{
  const CurtainWallAxesCase& c = GetParam();
  const QorGripPointArray2 grips = gripsOf(c.arcWall ? arc() : straight());
  const auto& grip = endGrip(grips, c.end);
  // Adding the vector to the origin turns it into a point, so that the point helper can compare
  // it.
  expectCurtainAt(KyGePoint3d() + grip.xAxis(), c.outX, c.outY, "x axis");
  const KyGeVector3d up = grip.xAxis().crossProduct(grip.yAxis());
  EXPECT_NEAR(up.z, 1.0, kCurtainTol) << "the grip's plane faces up";
}

// On the straight wall the two ends point opposite ways. On the lower half circle both point to
// +Y: the start heads down into the arc, so away from it is up, and the end is reached going up,
// so away from it is up too.
INSTANTIATE_TEST_SUITE_P(
    Ends, QorCurtainWallAxesTest,
    ::testing::Values(CurtainWallAxesCase{"StraightStart", false, 0, -1, 0},
                      CurtainWallAxesCase{"StraightEnd", false, 1, 1, 0},
                      // The lower half circle leaves its start downwards and comes back up.
                      CurtainWallAxesCase{"ArcStart", true, 0, 0, 1},
                      CurtainWallAxesCase{"ArcEnd", true, 1, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The straight wall's end grip lets a typed value switch its constraint during the drag, which the
// hold test below puts to use. The arc's end grip has dimensions as well but no such switch, in
// line with its having no constraint.
TEST_F(QorCurtainWallGripTest, OnlyTheStraightEndsTakeTypedValues)
{
  const QorGripPointArray2 grips = gripsOf(straight());
  const auto* length = QorGripDimensionsLengthDelta::cast(endGrip(grips, 1).dimensionsAt(0));
  ASSERT_TRUE(length);
  EXPECT_TRUE(endGrip(grips, 1).dynamicConstraintSwitch());
  const QorGripPointArray2 arcGrips = gripsOf(arc());
  EXPECT_FALSE(endGrip(arcGrips, 1).dynamicConstraintSwitch());
}

struct CurtainWallHoldCase {
  const char* name;
  bool shaped;
  /// The live dimension typed into, -1 for none: a plain drag.
  int typedInto;
  // A change of length in drawing units when the first dimension set is typed into, and a turn in
  // radians when it is the second.
  double value;
  /// Where the cursor goes after the value, and where the end grip follows.
  KyGePoint3d cursor;
  double heldX, heldY;
};

class QorCurtainWallHoldTest : public QorCurtainWallGripTest,
                               public ::testing::WithParamInterface<CurtainWallHoldCase> {};

// The wall runs from 0,0 to 6000,0; its end grip is dragged on after the value.
TEST_P(QorCurtainWallHoldTest, AfterATypedValueTheEndFollowsTheCursorOnlyWhereTheValueHolds)
{
  const CurtainWallHoldCase& c = GetParam();
  const KyDbObjectId id = straight(c.shaped);
  const QorGripPointArray2 grips = gripsOf(id);
  auto& grip = endGrip(grips, 1);
  ASSERT_TRUE(grip.constraint());
  // Starts the drag with nothing typed, so the plain cases show how the constraint behaves when no
  // value holds it.
  grip.constraint()->onBeginDrag();
  if (c.typedInto >= 0) {
    QorGripHostRecords host;
    KyDbDimDataPtrArray& records = host.records;
    // Makes the dimension hot, which fills the host's records. Typing goes through such a record,
    // so without this step there would be nothing to type into.
    grip.dimensionsAt(c.typedInto)->hotGripDimension(id, 1.0, records);
    ASSERT_FALSE(records.empty());
    // The first editable record takes the change of length or the turn.
    KyDbDimData* typed = nullptr;
    for (KyDbDimData* record : records)
      if (!typed && record->isEditable())
        typed = record;
    ASSERT_TRUE(typed);
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
    // The same callback a host calls after a value was typed into a dimension. It reaches the
    // setter, the wall and the grip's constraint from the record alone, so the test covers that
    // whole path and not just the setter.
    QorEditDimension::setDimValueCallback(typed, wall.get(), c.value, {});
  }
  grip.constraint()->setInputPoint(c.cursor);
  KyGePoint3d held;
  // The cursor is held to the curve by projection. With the radius at 7500, the cursor 0,9000 lies
  // straight above the start and gives 0,7500; with the direction at a quarter turn, the cursor
  // 500,2000 drops onto the Y axis at 0,2000.
  ASSERT_EQ(grip.constraint()->constrainPoint(held), Kymo::eOk);
  expectCurtainAt(held, c.heldX, c.heldY, "held end");
}

INSTANTIATE_TEST_SUITE_P(
    Values, QorCurtainWallHoldTest,
    ::testing::Values(
        // A change of 1500, the value typed first, keeps the end on the circle of
        // radius 7500 about the start.
        CurtainWallHoldCase{"ChangeKeepsTheRadius", false, 0, 1500, {0, 9000, 0}, 0, 7500},
        // A quarter turn keeps the end on the line from the start through 0,6000.
        CurtainWallHoldCase{
            "TurnKeepsTheDirection", false, 1, std::numbers::pi / 2.0, {500, 2000, 0}, 0, 2000},
        CurtainWallHoldCase{
            "NothingTypedFollowsTheCursor", false, -1, 0, {500, 2000, 0}, 500, 2000},
        // A shaped wall keeps its length: its end only turns about the start.
        CurtainWallHoldCase{"ShapedEndTurnsAboutTheStart", true, -1, 0, {0, 9000, 0}, 0, 6000}),
    [](const auto& info) { return std::string(info.param.name); });

// The pick itself succeeds, as gripsOf checks, and merely holds no end grips. The test for the
// grip set lists what such a wall gets instead.
TEST_F(QorCurtainWallGripTest, AWallAlongACurveGetsNoEndGrips)
{
  EXPECT_TRUE(gripsOfClass<QorGripCurtainWallLayoutStartAndEnd>(gripsOf(alongPolyline())).empty());
}

// A plain polyline is turned down with a status, and the caller's array must stay empty so that no
// half-built grip is left in it.
TEST_F(QorCurtainWallGripTest, AnythingButACurtainWallIsRefused)
{
  auto line = std::make_unique<KyDbPolyline>();
  line->addVertexAt(0, KyGePoint2d(0, 0));
  line->addVertexAt(1, KyGePoint2d(10, 0));
  const KyDbObjectId id = add(std::move(line));
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  QorGripPointArray2 grips;
  EXPECT_EQ(mPick.createGrips(entity.get(), 10.0, kCurtainView, grips), Kymo::eWrongObjectType);
  EXPECT_TRUE(grips.empty());
}

// The texts are not spelled out here. It is enough that there is one and that the two ends differ,
// since two grips with the same hint could not be told apart.
TEST_F(QorCurtainWallGripTest, TheStartAndTheEndSayWhichTheyAre)
{
  const QorGripPointArray2 grips = gripsOf(straight());
  const std::string start = endGrip(grips, 0).toolTip(nullptr);
  const std::string end = endGrip(grips, 1).toolTip(nullptr);
  EXPECT_FALSE(start.empty());
  EXPECT_NE(start, end);
}

// Checks what the host reads from the grip's data: the stretch flag, one display class in the list
// and the class of graphics to draw while dragging. The number of classes is asserted before
// anything else could rely on it.
TEST_F(QorCurtainWallGripTest, TheEndGripsShowInPlanAndComeWithThePlainGripPoints)
{
  const QorGripPointArray2 grips = gripsOf(straight());
  const QorGripData* data = endGrip(grips, 0).gripData();
  EXPECT_TRUE(data->flag(QorGripData::kStretchGrip));
  ASSERT_EQ(data->classList().size(), 1u);
  EXPECT_EQ(endGrip(grips, 0).additionalGraphicsClass(),
            QorGripAdditionalGraphicsCurtainWallLayoutLocation::desc());
}

// ---- dragging a straight wall's ends ----

struct CurtainWallDragCase {
  const char* name;
  int end;
  // From the picked point. It may have a z part, which the end grips drop.
  KyGeVector3d offset;
  double startX, startY, endX, endY;
};

class QorCurtainWallDragTest : public QorCurtainWallGripTest,
                               public ::testing::WithParamInterface<CurtainWallDragCase> {};

// The end that was not picked must stay exactly where it was, so both ends are compared after the
// drag. The z check catches a vertical part that slipped through, as with the 700 in
// StartUpIgnored.
TEST_P(QorCurtainWallDragTest, TheDraggedEndMovesInThePlanAndTheOtherStays)
{
  const CurtainWallDragCase& c = GetParam();
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  ASSERT_EQ(move(id, endGrip(grips, c.end), c.offset), Kymo::eOk);
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
  expectCurtainAt(wall->startPoint(), c.startX, c.startY, "start");
  expectCurtainAt(wall->endPoint(), c.endX, c.endY, "end");
  EXPECT_NEAR(wall->location().z, 0.0, kCurtainTol) << "a move up is not taken";
}

// StartPastTheEnd is accepted: with the start at 9000 and the end still at 6000 the wall simply
// runs the other way and is 3000 long. A drag is refused when the two ends meet, not when they
// cross.
INSTANTIATE_TEST_SUITE_P(
    Ends, QorCurtainWallDragTest,
    ::testing::Values(CurtainWallDragCase{"EndFurther", 1, {1000, 0, 0}, 0, 0, 7000, 0},
                      CurtainWallDragCase{"EndTurned", 1, {-6000, 6000, 0}, 0, 0, 0, 6000},
                      CurtainWallDragCase{"StartBack", 0, {-500, 0, 0}, -500, 0, 6000, 0},
                      CurtainWallDragCase{"StartUpIgnored", 0, {1000, 0, 700}, 1000, 0, 6000, 0},
                      CurtainWallDragCase{"StartPastTheEnd", 0, {9000, 0, 0}, 9000, 0, 6000, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The second sample gives 6000 + 1000 = 7000. If the offsets were added up it would be 6000 + 500
// + 1000 = 7500, and the wall would run ahead of the cursor during a drag.
TEST_F(QorCurtainWallGripTest, ADragSampleMovesTheEndFromWhereItWasPicked)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  ASSERT_EQ(move(id, endGrip(grips, 1), {500, 0, 0}), Kymo::eOk);
  ASSERT_EQ(move(id, endGrip(grips, 1), {1000, 0, 0}), Kymo::eOk);
  expectCurtainAt(endPoint(id), 7000, 0, "each sample is the whole drag so far");
}

// Coming back to the picked point must still refresh what is on screen. If a zero offset returned
// early, the outline and the angle of the previous sample would stay visible.
TEST_F(QorCurtainWallGripTest, AZeroDragChangesNothingYetRefreshesTheTurnAndTheOutline)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  auto& grip = endGrip(grips, 1);
  auto outline = std::make_shared<QorGripAdditionalGraphicsCurtainWallLayoutLocation>();
  {
    // This guard sits in a block of its own so that the wall is closed before move() opens it for
    // writing.
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(outline->setUp(wall.get()), Kymo::eOk);
  }
  // Marks the outline as already drawn, by hand, so that the cleared bit after the drag proves
  // that a new drawing was asked for.
  outline->bits |= QorGripAdditionalGraphics::kDrawn;
  grip.setAdditionalGraphics(outline);
  const CurtainWallState before = state(id);
  EXPECT_EQ(move(id, grip, {0, 0, 0}), Kymo::eOk);
  EXPECT_EQ(state(id), before);
  EXPECT_FALSE(outline->bits & QorGripAdditionalGraphics::kDrawn) << "drawn again";
  expectCurtainAt(outline->midPoint(), 3000, 0, "outline middle");
}

// The outline is attached without setUp, so the points checked here can come only from the drag.
// The start goes to -2000 and the end stays at 6000, which puts the middle at (-2000 + 6000) / 2 =
// 2000.
TEST_F(QorCurtainWallGripTest, TheOutlineFollowsTheDraggedEnd)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  auto& grip = endGrip(grips, 0);
  auto outline = std::make_shared<QorGripAdditionalGraphicsCurtainWallLayoutLocation>();
  grip.setAdditionalGraphics(outline);
  ASSERT_EQ(move(id, grip, {-2000, 0, 0}), Kymo::eOk);
  expectCurtainAt(outline->startPoint(), -2000, 0, "start");
  expectCurtainAt(outline->midPoint(), 2000, 0, "middle");
  expectCurtainAt(outline->endPoint(), 6000, 0, "end");
}

// Both drags would leave a wall of no length: the end moved by -6000 lands on 0,0 and the start
// moved by 6000 lands on 6000,0. The second one tests anything only because the first left the
// wall unchanged.
TEST_F(QorCurtainWallGripTest, AnEndDroppedOnTheOtherIsRefused)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  const CurtainWallState before = state(id);
  EXPECT_EQ(move(id, endGrip(grips, 1), {-6000, 0, 0}), Kymo::eInvalidInput);
  EXPECT_EQ(move(id, endGrip(grips, 0), {6000, 0, 0}), Kymo::eInvalidInput);
  EXPECT_EQ(state(id), before);
}

// A null entity is answered with a status. The grip itself is a valid one from the factory, so the
// refusal is due to the missing entity and to nothing else.
TEST_F(QorCurtainWallGripTest, AGripWithoutAnEntityAnswers34)
{
  const QorGripPointArray2 grips = gripsOf(straight());
  EXPECT_EQ(endGrip(grips, 0).applyGripMove(nullptr, {1, 0, 0}), Kymo::eWrongObjectType);
}

// The factory builds no end grip for such a wall, so one is made by hand. Dragging it reports
// success but changes nothing, because the ends follow from the referenced curve. Callers can't
// tell from the status that the drag had no effect.
TEST_F(QorCurtainWallGripTest, AWallAlongACurveIgnoresAnEndGrip)
{
  const KyDbObjectId id = alongPolyline();
  const CurtainWallState before = state(id);
  std::unique_ptr<QorGripCurtainWallLayoutStartAndEnd> grip;
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
    // The constructor takes what it needs from the open wall. The guard closes at the end of the
    // block, before move() opens the wall for writing.
    grip = std::make_unique<QorGripCurtainWallLayoutStartAndEnd>(&mPick, wall.get(), 1);
  }
  EXPECT_EQ(move(id, *grip, {1000, 0, 0}), Kymo::eOk);
  EXPECT_EQ(state(id), before);
}

struct CurtainWallTurnCase {
  const char* name;
  KyGeVector3d offset;
  /// Where the arc of the angle starts and passes.
  double fromX, fromY, arcX, arcY;
};

/// Keeps the points it is given while its grip is dragged.
class CurtainWallRecordedAngle : public QorGripDimensionsAngle {
public:
  // The geometry given to the base is a placeholder. The test looks only at what the grip passes
  // in later through setPointsAndCentre.
  explicit CurtainWallRecordedAngle(QorGrip* grip)
      : QorGripDimensionsAngle(grip, nullptr, {}, {}, {}, {}, KyGeVector3d::kZAxis,
                               KyGeVector3d::kZAxis, 0.0, 0u, 0u)
  {
  }
  void setPointsAndCentre(const KyGePoint3d& first, const KyGePoint3d& arc,
                          const KyGePoint3d& second, const KyGePoint3d& centre) override
  {
    // Stored in the order of the parameters, so index 0 is where the angle's arc starts, 1 a point
    // it passes, 2 where it ends and 3 its centre. The call is then passed on, so the dimension
    // behaves as it would without the recording.
    points = {first, arc, second, centre};
    QorGripDimensionsAngle::setPointsAndCentre(first, arc, second, centre);
  }
  // Empty until the grip updates the angle. Asserting a size of 4 therefore also proves that the
  // update happened, before the tests index into it.
  std::vector<KyGePoint3d> points;
};

class QorCurtainWallTurnTest : public QorCurtainWallGripTest,
                               public ::testing::WithParamInterface<CurtainWallTurnCase> {
protected:
  /// The end grip of the straight wall with a length set and a recording angle set.
  std::unique_ptr<QorGripCurtainWallLayoutStartAndEnd> recordingEnd(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
    auto grip = std::make_unique<QorGripCurtainWallLayoutStartAndEnd>(&mPick, wall.get(), 1);
    // The length set is added first so that the angle is the second set, the same order as the
    // factory gives a straight wall's end grip.
    grip->addDimensions(std::make_unique<QorGripDimensionsLength>(
        grip.get(), nullptr, KyGePoint3d(), KyGeVector3d::kYAxis, KyGeVector3d::kZAxis,
        KyGeVector3d::kZAxis, 0.0, 0u, 0u));
    auto recorded = std::make_unique<CurtainWallRecordedAngle>(grip.get());
    // The raw pointer is taken before ownership moves to the grip. It is good as long as the
    // returned grip lives, so a test must keep that grip while it reads the recorded points.
    mAngle = recorded.get();
    grip->addDimensions(std::move(recorded));
    return grip;
  }
  CurtainWallRecordedAngle* mAngle = nullptr;
};

// The angle runs from the old direction of the wall to the new one, about the end that stays. Its
// radius is the longer of the old and the new length: an end dragged to 0,8000 starts the arc at
// 8000,0, while one dragged to 0,3000 leaves it at 6000,0.
TEST_P(QorCurtainWallTurnTest, TheTurnIsDrawnAboutTheFixedEndTheShortWayRound)
{
  const CurtainWallTurnCase& c = GetParam();
  const KyDbObjectId id = straight();
  auto grip = recordingEnd(id);
  ASSERT_EQ(move(id, *grip, c.offset), Kymo::eOk);
  ASSERT_EQ(mAngle->points.size(), 4u);
  expectCurtainAt(mAngle->points[3], 0, 0, "about the start");
  expectCurtainAt(mAngle->points[0], c.fromX, c.fromY, "from");
  expectCurtainAt(mAngle->points[1], c.arcX, c.arcY, "through");
}

// With no turn the arc starts and ends at the same point, 6000,0. The points must still be sent,
// or the dimension would go on showing the angle of the sample before.
TEST_F(QorCurtainWallTurnTest, AZeroDragStillShowsTheTurn)
{
  const KyDbObjectId id = straight();
  auto grip = recordingEnd(id);
  ASSERT_EQ(move(id, *grip, {0, 0, 0}), Kymo::eOk);
  ASSERT_EQ(mAngle->points.size(), 4u);
  expectCurtainAt(mAngle->points[0], 6000, 0, "from the end");
  expectCurtainAt(mAngle->points[2], 6000, 0, "to the end");
}

// About 0.7071, the cosine and sine of 45 degrees, which is halfway through the quarter turns
// below. It puts the point the arc passes at about 5657 for a radius of 8000 and at about 4243 for
// a radius of 6000.
const double kCurtainHalfRoot2 = std::sqrt(0.5);

INSTANTIATE_TEST_SUITE_P(
    Drags, QorCurtainWallTurnTest,
    ::testing::Values(
        // Further out: the arc starts on the old line pushed out to the new length.
        CurtainWallTurnCase{"FurtherAndLeft",
                            {-6000, 8000, 0},
                            8000,
                            0,
                            8000 * kCurtainHalfRoot2,
                            8000 * kCurtainHalfRoot2},
        // Closer in: the arc stays at the old length.
        CurtainWallTurnCase{"CloserAndLeft",
                            {-6000, 3000, 0},
                            6000,
                            0,
                            6000 * kCurtainHalfRoot2,
                            6000 * kCurtainHalfRoot2},
        // A turn to the right is drawn below the wall, not round the long way.
        CurtainWallTurnCase{"ShortWayRound",
                            {-6000, -6000, 0},
                            6000,
                            0,
                            6000 * kCurtainHalfRoot2,
                            -6000 * kCurtainHalfRoot2}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- dragging an arc's ends ----

TEST_F(QorCurtainWallGripTest, AnArcKeepsPassingThroughItsOldMiddle)
{
  const KyDbObjectId id = arc();
  const QorGripPointArray2 grips = gripsOf(id);
  ASSERT_EQ(move(id, endGrip(grips, 1), {2000, 1000, 0}), Kymo::eOk);
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(wall->baselineKind(), QorCurtainWallData::kArc);
  expectCurtainAt(wall->startPoint(), 0, 0, "start stays");
  expectCurtainAt(wall->endPoint(), 8000, 1000, "end moved");
  // The expected circle, fitted here on its own from the same three points. Its centre is near
  // 3944,944 and its radius about 4056, against 3000 before the drag.
  const KyGeCircArc3d through({0, 0, 0}, {3000, -3000, 0}, {8000, 1000, 0});
  // Compared without its sign, so the check holds whichever way the stored radius is signed, and
  // with the looser tolerance for a fitted circle.
  EXPECT_NEAR(std::abs(wall->data().radius), through.radius(), 1e-3);
}

struct CurtainWallArcDragCase {
  const char* name;
  int end;
  KyGeVector3d offset;
};

class QorCurtainWallArcDragTest : public QorCurtainWallGripTest,
                                  public ::testing::WithParamInterface<CurtainWallArcDragCase> {};

// Follows the radius dimension through a drag. The arc gets a new centre with every sample, so a
// dimension still anchored at 3000,0 would show a length that is no longer the radius.
TEST_P(QorCurtainWallArcDragTest, TheRadiusShownRunsFromTheNewCentreToTheDraggedEnd)
{
  const CurtainWallArcDragCase& c = GetParam();
  const KyDbObjectId id = arc();
  const QorGripPointArray2 grips = gripsOf(id);
  auto& grip = endGrip(grips, c.end);
  auto* radius = QorGripDimensionsLength::cast(grip.dimensionsAt(1));
  ASSERT_TRUE(radius);
  QorGripHostRecords host;
  // The dimension has to be hot before the drag, because its live edit dimension is asserted just
  // below and is what the drag updates. The host records are kept in a local that outlives the
  // drag.
  radius->hotGripDimension(id, 1.0, host.records);
  ASSERT_TRUE(radius->hotEditDimension());
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(grip.applyGripMove(wall.get(), c.offset), Kymo::eOk);
    // Moving the end changes the wall; this call then tells the dimensions about it. It runs while
    // the wall is still open, since the wall is passed along.
    grip.notifyDimensions(wall.get(), 0);
  }
  // The grip keeps its picked point during the drag, so the place under the cursor is that point
  // plus the whole offset.
  const KyGePoint3d dragged = grip.gripPoint() + c.offset;
  const KyGePoint3d start = c.end == 0 ? dragged : KyGePoint3d(0, 0, 0);
  const KyGePoint3d end = c.end == 1 ? dragged : KyGePoint3d(6000, 0, 0);
  // Worked out on its own from the fixed end, the old middle and the dragged end, so the
  // dimension's start is compared with a centre that does not come from the wall.
  const KyGeCircArc3d bent(start, {3000, -3000, 0}, end);
  const QorEditDimensionLength& shown = *radius->hotEditDimension();
  expectCurtainAt(shown.start(), bent.center().x, bent.center().y, "from the centre");
  expectCurtainAt(shown.end(), dragged.x, dragged.y, "to the dragged end");
}

INSTANTIATE_TEST_SUITE_P(
    Ends, QorCurtainWallArcDragTest,
    ::testing::Values(CurtainWallArcDragCase{"StartOutwards", 0, {-1000, 500, 0}},
                      CurtainWallArcDragCase{"EndOutwards", 1, {2000, 1000, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorCurtainWallGripTest, AnArcWithItsMiddleOnTheNewChordIsRefused)
{
  const KyDbObjectId id = arc();
  const QorGripPointArray2 grips = gripsOf(id);
  const CurtainWallState before = state(id);
  // The end dropped at 6000,-6000: start, old middle and end in one line.
  EXPECT_EQ(move(id, endGrip(grips, 1), {0, -6000, 0}), Kymo::eInvalidInput);
  // The start dropped on the end, and then the start dropped on the old middle. In both cases two
  // of the three points coincide and no single circle passes through them, just as none does when
  // the three lie in one line.
  EXPECT_EQ(move(id, endGrip(grips, 0), {6000, 0, 0}), Kymo::eInvalidInput);
  EXPECT_EQ(move(id, endGrip(grips, 0), {3000, -3000, 0}), Kymo::eInvalidInput);
  EXPECT_EQ(state(id), before);
}

// A zero drag on an arc goes through the same three-point fit as other drags, unlike the straight
// wall, whose state is compared with ==. The fit may round, so length and radius are compared with
// a tolerance here.
TEST_F(QorCurtainWallGripTest, AZeroDragSetsTheSameArcAgain)
{
  const KyDbObjectId id = arc();
  const QorGripPointArray2 grips = gripsOf(id);
  const CurtainWallState before = state(id);
  EXPECT_EQ(move(id, endGrip(grips, 0), {0, 0, 0}), Kymo::eOk);
  const CurtainWallState after = state(id);
  EXPECT_NEAR(after.data.length, before.data.length, kCurtainTol);
  EXPECT_NEAR(after.data.radius, before.data.radius, kCurtainTol);
  expectCurtainAt(after.location, 0, 0, "location");
}

// ---- typed values ----

TEST_F(QorCurtainWallGripTest, ANewLengthMovesTheGripsEndAlongTheWall)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  QorGripDimSetValueCurtainWallLayoutStartAndEndNew atEnd(&endGrip(grips, 1));
  KyGeVector3d moved;
  ASSERT_EQ(type(id, atEnd, 4500, &moved), Kymo::eOk);
  expectCurtainAt(endPoint(id), 4500, 0, "end");
  expectCurtainAt(KyGePoint3d() + moved, -1500, 0, "the end's offset");
  QorGripDimSetValueCurtainWallLayoutStartAndEndNew atStart(&endGrip(grips, 0));
  ASSERT_EQ(type(id, atStart, 1500, &moved), Kymo::eOk);
  expectCurtainAt(state(id).location, 3000, 0, "start");
  expectCurtainAt(endPoint(id), 4500, 0, "the end stays");
}

// Zero would leave no wall and a negative length would turn it round. Both are refused with the
// wall untouched; the loop builds a new setter for each value, so one refusal can't affect the
// next.
TEST_F(QorCurtainWallGripTest, ANewLengthOfZeroOrLessIsRefused)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  const CurtainWallState before = state(id);
  for (const double length : {0.0, -5.0}) {
    QorGripDimSetValueCurtainWallLayoutStartAndEndNew setter(&endGrip(grips, 1));
    EXPECT_EQ(type(id, setter, length), Kymo::eInvalidInput) << length;
  }
  EXPECT_EQ(state(id), before);
}

struct CurtainWallDeltaCase {
  const char* name;
  // Matters when a dimension is attached at all; the case without one sets it to false and passes
  // null to the setter.
  bool signedDimension;
  bool attached;
  Kymo::ErrorStatus status;
  double endX;
};

class QorCurtainWallDeltaTest : public QorCurtainWallGripTest,
                                public ::testing::WithParamInterface<CurtainWallDeltaCase> {};

// Types -1000 in all three cases. With a signed dimension the end goes from 6000 to 5000. With an
// unsigned one, or with none, the setter refuses, so a change of length never falls back to being
// read as a new length.
TEST_P(QorCurtainWallDeltaTest, AChangeOfLengthNeedsASignedLiveDimension)
{
  const CurtainWallDeltaCase& c = GetParam();
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  auto setter = typedInto<QorGripDimSetValueCurtainWallLayoutStartAndEndDelta>(
      endGrip(grips, 1), c.attached ? (c.signedDimension ? &mSigned : &mUnsigned) : nullptr);
  EXPECT_EQ(type(id, *setter, -1000), c.status);
  expectCurtainAt(endPoint(id), c.endX, 0, "end");
}

INSTANTIATE_TEST_SUITE_P(
    Dimensions, QorCurtainWallDeltaTest,
    ::testing::Values(CurtainWallDeltaCase{"Signed", true, true, Kymo::eOk, 5000},
                      CurtainWallDeltaCase{"Unsigned", false, true, Kymo::eInvalidInput, 6000},
                      CurtainWallDeltaCase{"NoDimension", false, false, Kymo::eInvalidInput, 6000}),
    [](const auto& info) { return std::string(info.param.name); });

// A change of -6000 on a wall 6000 long gives a length of zero. The dimension takes signed values
// here, so the refusal comes from the result and not from the dimension.
TEST_F(QorCurtainWallGripTest, AChangeThatLeavesNoWallIsRefused)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  const CurtainWallState before = state(id);
  auto setter =
      typedInto<QorGripDimSetValueCurtainWallLayoutStartAndEndDelta>(endGrip(grips, 0), &mSigned);
  EXPECT_EQ(type(id, *setter, -6000), Kymo::eInvalidInput);
  EXPECT_EQ(state(id), before);
}

// The angle is in radians, counterclockwise, and relative to the wall's present direction. The
// first quarter turn takes the end from 6000,0 to 0,6000 about the start, so the grip's offset is
// -6000,6000.
TEST_F(QorCurtainWallGripTest, ATypedAngleTurnsTheWallAboutItsFixedEnd)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  auto atEnd =
      typedInto<QorGripDimSetValueCurtainWallLayoutStartAndEndAngle>(endGrip(grips, 1), &mSigned);
  KyGeVector3d moved;
  ASSERT_EQ(type(id, *atEnd, std::numbers::pi / 2.0, &moved), Kymo::eOk);
  expectCurtainAt(state(id).location, 0, 0, "the start stays");
  expectCurtainAt(endPoint(id), 0, 6000, "the end turned a quarter left");
  expectCurtainAt(KyGePoint3d() + moved, -6000, 6000, "the end's offset");
  // Relative to the present direction: the start now turns about 0,6000.
  const QorGripPointArray2 turned = gripsOf(id);
  // The grips are picked again because both the end's place and the wall's direction have changed.
  // Seen from the end at 0,6000 the start lies straight down; a quarter turn to the left swings it
  // to the right, to 6000,6000.
  auto atStart =
      typedInto<QorGripDimSetValueCurtainWallLayoutStartAndEndAngle>(endGrip(turned, 0), &mSigned);
  ASSERT_EQ(type(id, *atStart, std::numbers::pi / 2.0), Kymo::eOk);
  expectCurtainAt(state(id).location, 6000, 6000, "the start turned about the end");
}

// Without a live dimension the angle setter reports success and leaves the wall alone. The setter
// for a change of length answers the same situation with eInvalidInput, so the two statuses can't
// be treated alike.
TEST_F(QorCurtainWallGripTest, AnAngleOutsideALiveDimensionTurnsNothing)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  const CurtainWallState before = state(id);
  auto setter =
      typedInto<QorGripDimSetValueCurtainWallLayoutStartAndEndAngle>(endGrip(grips, 1), nullptr);
  EXPECT_EQ(type(id, *setter, 1.0), Kymo::eOk);
  EXPECT_EQ(state(id), before);
}

// Covers both pointers a setter depends on. The first setter has its grip but gets no wall, the
// second gets a wall but has no grip to say which end to move.
TEST_F(QorCurtainWallGripTest, ASetterWithoutAWallOrItsGripIsRefused)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  QorGripDimSetValueCurtainWallLayoutStartAndEndNew noWall(&endGrip(grips, 1));
  KyGeVector3d offset;
  EXPECT_EQ(noWall.applyValue(nullptr, 4000, offset), Kymo::eInvalidInput);
  QorGripDimSetValueCurtainWallLayoutStartAndEndNew noGrip(nullptr);
  EXPECT_EQ(type(id, noGrip, 4000), Kymo::eInvalidInput);
}

// ---- the grips a wall gets ----

/// Stands for the in-place grid editing: it says whether it can edit and
/// keeps what it was asked.
class RecordingEditGridMode : public QorCurtainWallEditGridMode {
public:
  // The factory asks this while it builds the grips, so editable has to be set before the wall is
  // picked.
  bool canEditInPlace(const KyDbEntity*) const override { return editable; }
  // Records the request and then reports a failure on purpose. The tests can thus check that the
  // grip asked for the right wall without any editing being started, and see how the grip answers
  // a mode that refuses.
  Kymo::ErrorStatus enter(KyDbObjectId entity) override
  {
    entered.push_back(entity);
    return Kymo::eInvalidInput;
  }
  // Gets the drawing, not the wall. It fails on purpose as well, which lets the test show that the
  // leaving grip does not pass the mode's status on.
  Kymo::ErrorStatus leave(KyDbDatabase* drawing) override
  {
    left.push_back(drawing);
    return Kymo::eInvalidInput;
  }
  bool editable = true;
  std::vector<KyDbObjectId> entered;
  std::vector<KyDbDatabase*> left;
};

/// Registered for one test in place of the module's, which comes back at its end.
class QorCurtainWallModeGripTest : public QorCurtainWallGripTest {
protected:
  void SetUp() override
  {
    QorCurtainWallGripTest::SetUp();
    // The module's mode is read before it is replaced. Swapping the two lines would save the
    // test's own mode, and TearDown would then put back a pointer to an object that is about to be
    // destroyed.
    mModuleMode = qorCurtainWallEditGridMode();
    qorSetCurtainWallEditGridMode(&mMode);
  }
  void TearDown() override
  {
    // The registered mode is a plain pointer to a member of this fixture, so it has to be replaced
    // before the fixture goes away; otherwise the next pick would call into a dead object.
    qorSetCurtainWallEditGridMode(mModuleMode);
    QorCurtainWallGripTest::TearDown();
  }
  RecordingEditGridMode mMode;
  QorCurtainWallEditGridMode* mModuleMode = nullptr;
};

enum class CurtainWallShape { kStraight, kArc, kShapedStraight, kShapedArc, kAlongPolyline };

struct CurtainWallGripSetCase {
  const char* name;
  CurtainWallShape shape;
  bool gridEditable;
  // In the order the factory returns the grips, with a class repeated where a wall has one grip
  // per end.
  std::vector<KyRxClass* (*)()> classes;
};

class QorCurtainWallGripSetTest : public QorCurtainWallModeGripTest,
                                  public ::testing::WithParamInterface<CurtainWallGripSetCase> {
protected:
  KyDbObjectId wallOf(CurtainWallShape shape)
  {
    switch (shape) {
    case CurtainWallShape::kStraight:
      return straight();
    case CurtainWallShape::kArc:
      return arc();
    case CurtainWallShape::kShapedStraight:
      return straight(true);
    case CurtainWallShape::kShapedArc:
      return arc(true);
    case CurtainWallShape::kAlongPolyline:
      return alongPolyline();
    }
    // Reached only with a value outside the enumeration. It gives a null id and keeps the compiler
    // from seeing a path without a return.
    return {};
  }
};

// Checks the order as well as the set, since other tests address grips by their position within a
// class. The sizes are asserted first because the loop indexes the expected classes with the
// grips' count.
TEST_P(QorCurtainWallGripSetTest, TheWallGetsItsGripsInOrder)
{
  const CurtainWallGripSetCase& c = GetParam();
  // Set before the wall is picked, because the factory asks the mode during the pick and the
  // answer decides whether the edit-grid grip is built.
  mMode.editable = c.gridEditable;
  const QorGripPointArray2 grips = gripsOf(wallOf(c.shape));
  ASSERT_EQ(grips.size(), c.classes.size());
  for (std::size_t at = 0; at < grips.size(); ++at)
    EXPECT_EQ(grips[at]->isA(), c.classes[at]()) << at;
}

using Cw = KyRxClass* (*)();
// Short names for the desc functions, so that a wall's whole grip list can be read in a line or
// two of the table. They are called in the tests and not here, which keeps the class lookup out of
// static initialization.
const Cw kCwLocation = &QorGripCurtainWallLayoutLocation::desc;
const Cw kCwEnd = &QorGripCurtainWallLayoutStartAndEnd::desc;
const Cw kCwReverse = &QorGripCurtainWallLayoutReverse::desc;
const Cw kCwThird = &QorGripCurtainWallLayoutCurve3rdPoint::desc;
const Cw kCwRadius = &QorGripCurtainWallLayoutCurveRadius::desc;
const Cw kCwAngle = &QorGripCurtainWallLayoutCurveAngle::desc;
const Cw kCwLengthen = &QorGripCurtainWallLayoutLengthen::desc;
const Cw kCwEditGrid = &QorGripCurtainWallLayoutEditGrid::desc;
const Cw kCwHeight = &QorGripCurtainWallLayoutBaseHeight::desc;
const Cw kCwFloor = &QorGripCurtainWallLayoutFloorLine::desc;
const Cw kCwRoof = &QorGripCurtainWallLayoutRoofLine::desc;

// The edit-grid grip comes between the lengthen and the height grips, and only where the mode
// allows it. An arc has the middle, radius and two angle grips where a straight wall has its two
// lengthen grips. Shaped walls lose the height and line grips, and the edit-grid grip too although
// their cases allow editing. A wall along a curve keeps just the height and line grips.
INSTANTIATE_TEST_SUITE_P(
    Walls, QorCurtainWallGripSetTest,
    ::testing::Values(
        CurtainWallGripSetCase{"Straight",
                               CurtainWallShape::kStraight,
                               false,
                               {kCwLocation, kCwEnd, kCwEnd, kCwReverse, kCwLengthen, kCwLengthen,
                                kCwHeight, kCwFloor, kCwFloor, kCwRoof, kCwRoof}},
        CurtainWallGripSetCase{"StraightWithGridEditing",
                               CurtainWallShape::kStraight,
                               true,
                               {kCwLocation, kCwEnd, kCwEnd, kCwReverse, kCwLengthen, kCwLengthen,
                                kCwEditGrid, kCwHeight, kCwFloor, kCwFloor, kCwRoof, kCwRoof}},
        CurtainWallGripSetCase{"Arc",
                               CurtainWallShape::kArc,
                               false,
                               {kCwLocation, kCwEnd, kCwEnd, kCwReverse, kCwThird, kCwRadius,
                                kCwAngle, kCwAngle, kCwHeight, kCwFloor, kCwFloor, kCwRoof,
                                kCwRoof}},
        CurtainWallGripSetCase{"ShapedStraightIsOnlyPlaced",
                               CurtainWallShape::kShapedStraight,
                               true,
                               {kCwLocation, kCwEnd, kCwEnd, kCwReverse}},
        CurtainWallGripSetCase{"ShapedArcIsOnlyPlacedAndBent",
                               CurtainWallShape::kShapedArc,
                               true,
                               {kCwLocation, kCwEnd, kCwEnd, kCwReverse, kCwThird}},
        CurtainWallGripSetCase{"AlongACurveOnlyHeights",
                               CurtainWallShape::kAlongPolyline,
                               true,
                               {kCwHeight, kCwFloor, kCwFloor, kCwRoof, kCwRoof}}),
    [](const auto& info) { return std::string(info.param.name); });

// Outside edit-grid mode the mode's factory finds no division to grip: the
// grip that leaves the mode alone, and not even that for a wall with a shape
// or along a referenced curve.
TEST_F(QorCurtainWallGripTest, TheEditGridFactoryLeavesShapesAndCurvesWithoutGrips)
{
  // One row per combination of baseline and shape. Each row makes its own wall, so nothing is
  // carried over from one to the next.
  const struct {
    const char* name;
    bool arc;
    bool shaped;
    std::size_t expected;
  } cases[] = {
      {"a straight wall", false, false, 1},
      {"a straight wall with a shape", false, true, 0},
      {"an arc", true, false, 1},
      {"an arc with a shape", true, true, 0},
  };
  QorGripFactoryGridAssemblyEditGridCurtainWallLayout factory;
  // Picks with the edit-grid factory in place of mPick. The pick must succeed in all cases,
  // including those that give no grips, so an empty array can't be a hidden failure.
  const auto editGrips = [&](KyDbObjectId id) {
    KyDbOpenGuard<KyDbEntity> wall(id, KyDbOpenMode::eForRead);
    QorGripPointArray2 grips;
    EXPECT_EQ(factory.createGrips(wall.get(), 10.0, KyGeVector3d::kZAxis, grips), Kymo::eOk);
    return grips;
  };
  for (const auto& c : cases) {
    // Adds the row's name to a failure inside the loop, which would otherwise not say which wall
    // it was about.
    SCOPED_TRACE(c.name);
    const QorGripPointArray2 grips = editGrips(c.arc ? arc(c.shaped) : straight(c.shaped));
    ASSERT_EQ(grips.size(), c.expected);
    if (!grips.empty())
      EXPECT_EQ(grips[0]->isA(), QorGripCurtainWallLayoutEditGrid::desc());
  }
  EXPECT_TRUE(editGrips(alongPolyline()).empty());
}

// Declared ahead because the test below needs it, while its definition stands with the other
// helpers for arcs.
KyGeCircArc3d curtainArcOf(KyDbObjectId id);

// The arc's leave grip stands on its middle, turned along the arc there.
TEST_F(QorCurtainWallGripTest, TheLeaveGripOfAnArcStandsOnItsMiddleAlongIt)
{
  QorGripFactoryGridAssemblyEditGridCurtainWallLayout factory;
  const KyDbObjectId id = arc();
  KyDbOpenGuard<KyDbEntity> wall(id, KyDbOpenMode::eForRead);
  QorGripPointArray2 grips;
  ASSERT_EQ(factory.createGrips(wall.get(), 10.0, KyGeVector3d::kZAxis, grips), Kymo::eOk);
  ASSERT_EQ(grips.size(), 1u);
  const KyGeCircArc3d baseline = curtainArcOf(id);
  const KyGePoint3d middle = grips[0]->gripPoint();
  // Two checks pin the grip to the middle: it lies on the arc, and it is equally far from the
  // arc's start and end.
  EXPECT_NEAR(baseline.distanceTo(middle), 0.0, 1e-6);
  EXPECT_NEAR(middle.distanceTo(baseline.startPoint()), middle.distanceTo(baseline.endPoint()),
              1e-6);
  // A tangent is at right angles to the radius, so the dot product with the line from the centre
  // is zero. The check holds for both senses of the tangent and does not say which one is used.
  EXPECT_NEAR(grips[0]->xAxis().dotProduct(middle - baseline.center()), 0.0, 1e-6)
      << "the X axis is the arc's tangent at the middle";
}

TEST_F(QorCurtainWallGripTest, WithoutGridEditingNoWallOffersIt)
{
  // The module's own mode is kept and put back by hand, as this test runs on the plain fixture.
  // The assertion comes before the mode is cleared, so leaving early there can't leave it cleared
  // for later tests.
  QorCurtainWallEditGridMode* moduleMode = qorCurtainWallEditGridMode();
  ASSERT_NE(moduleMode, nullptr) << "the module edits grids in place";
  qorSetCurtainWallEditGridMode(nullptr);
  EXPECT_TRUE(gripsOfClass<QorGripCurtainWallLayoutEditGrid>(gripsOf(straight())).empty());
  qorSetCurtainWallEditGridMode(moduleMode);
}

TEST_F(QorCurtainWallGripTest, TheFactoryNamesEveryGripClassItBuilds)
{
  std::vector<const KyRxClass*> classes;
  mPick.getGripClasses(classes);
  // In alphabetical order of the class names, which the vector comparison insists on. A class the
  // factory builds but leaves out of this list, or lists elsewhere, fails the test.
  const std::vector<const KyRxClass*> expected = {
      kCwHeight(),   kCwThird(),    kCwAngle(),   kCwRadius(), kCwEditGrid(), kCwFloor(),
      kCwLengthen(), kCwLocation(), kCwReverse(), kCwRoof(),   kCwEnd()};
  EXPECT_EQ(classes, expected);
}

TEST_F(QorCurtainWallGripTest, HeightGripsStandOnTheTopAndTheEnds)
{
  // Base height 2500, no roof or floor line: roof grips at the top, floor grips on the ends.
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  const auto height = gripsOfClass<QorGripCurtainWallLayoutBaseHeight>(grips);
  ASSERT_EQ(height.size(), 1u);
  // The full 3D distance is used here because the height is what matters and expectCurtainAt
  // ignores z. The grip stands over the middle of the baseline, at the base height.
  EXPECT_LT(height[0]->gripPoint().distanceTo({3000, 0, 2500}), kCurtainTol);
  const auto roof = gripsOfClass<QorGripCurtainWallLayoutRoofLine>(grips);
  ASSERT_EQ(roof.size(), 2u);
  EXPECT_LT(roof[0]->gripPoint().distanceTo({0, 0, 2500}), kCurtainTol);
  EXPECT_LT(roof[1]->gripPoint().distanceTo({6000, 0, 2500}), kCurtainTol);
  const auto floor = gripsOfClass<QorGripCurtainWallLayoutFloorLine>(grips);
  ASSERT_EQ(floor.size(), 2u);
  EXPECT_LT(floor[0]->gripPoint().distanceTo({0, 0, 0}), kCurtainTol);
  EXPECT_LT(floor[1]->gripPoint().distanceTo({6000, 0, 0}), kCurtainTol);
  // A floor end that is not raised points down and a roof end points up, away from the wall in
  // both cases. The next test shows a raised floor end turning to point up.
  EXPECT_TRUE(floor[0]->direction().isCodirectionalTo(-KyGeVector3d::kZAxis)) << "none: down";
  EXPECT_TRUE(roof[0]->direction().isCodirectionalTo(KyGeVector3d::kZAxis));
  // A line end without a height of its own takes only a new height.
  EXPECT_EQ(roof[0]->dimensionsAt(0)->isA(), QorGripDimensionsLength::desc());
}

// Gives each line end a different height and reference. The heights are all above the baseline of
// a wall 2500 high, so an end measured from the top and one measured from the bottom can be told
// apart by where their grips stand.
TEST_F(QorCurtainWallGripTest, LineEndsWithHeightsStandThereAndTakeChangesToo)
{
  const KyDbObjectId id = straight();
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
    auto roof = std::make_unique<QorWallCutLine>(QorWallCutLine::kRoof);
    // A vertex is its distance along the wall, the end that distance is counted from, its height,
    // and what the height is counted from. This one stands at the start, 500 above the top, which
    // is at 2500 + 500 = 3000. The next stands at the end, 2000 above the baseline.
    roof->addVertex({0, QorWallCutLineVertex::kFromStart, 500, QorWallCutLineVertex::kFromTop});
    roof->addVertex({0, QorWallCutLineVertex::kFromEnd, 2000, QorWallCutLineVertex::kFromBottom});
    ASSERT_EQ(wall->setRoofLine(std::move(roof)), Kymo::eOk);
    auto floor = std::make_unique<QorWallCutLine>(QorWallCutLine::kFloor);
    floor->addVertex({0, QorWallCutLineVertex::kFromStart, 300, QorWallCutLineVertex::kFromBottom});
    // This end has a vertex, but its height is zero. The checks below show that such an end is
    // treated like one without a height: its grip points down and takes a new height only.
    floor->addVertex({0, QorWallCutLineVertex::kFromEnd, 0, QorWallCutLineVertex::kFromBottom});
    ASSERT_EQ(wall->setFloorLine(std::move(floor)), Kymo::eOk);
  }
  const QorGripPointArray2 grips = gripsOf(id);
  const auto roof = gripsOfClass<QorGripCurtainWallLayoutRoofLine>(grips);
  EXPECT_LT(roof[0]->gripPoint().distanceTo({0, 0, 3000}), kCurtainTol) << "500 over the top";
  EXPECT_LT(roof[1]->gripPoint().distanceTo({6000, 0, 2000}), kCurtainTol);
  EXPECT_EQ(roof[0]->dimensionsAt(0)->isA(), QorGripDimensionsLengthDelta::desc());
  const auto floor = gripsOfClass<QorGripCurtainWallLayoutFloorLine>(grips);
  EXPECT_LT(floor[0]->gripPoint().distanceTo({0, 0, 300}), kCurtainTol);
  EXPECT_TRUE(floor[0]->direction().isCodirectionalTo(KyGeVector3d::kZAxis)) << "raised: up";
  EXPECT_TRUE(floor[1]->direction().isCodirectionalTo(-KyGeVector3d::kZAxis));
  EXPECT_EQ(floor[0]->dimensionsAt(0)->isA(), QorGripDimensionsLengthDelta::desc());
  EXPECT_EQ(floor[1]->dimensionsAt(0)->isA(), QorGripDimensionsLength::desc());
}

TEST_F(QorCurtainWallGripTest, OnACurveTheFloorGripsStandBelowTheEnds)
{
  // Grip size 10: twice it is 20 below the baseline's ends.
  const QorGripPointArray2 grips = gripsOf(alongPolyline());
  // The ends are those of the polyline itself, 0,5000 and 3000,8000, which shows that the grips
  // read the referenced curve rather than a baseline stored in the wall.
  const auto floor = gripsOfClass<QorGripCurtainWallLayoutFloorLine>(grips);
  ASSERT_EQ(floor.size(), 2u);
  EXPECT_LT(floor[0]->gripPoint().distanceTo({0, 5000, -20}), kCurtainTol);
  EXPECT_LT(floor[1]->gripPoint().distanceTo({3000, 8000, -20}), kCurtainTol);
}

TEST_F(QorCurtainWallGripTest, TheReverseGripStandsBesideTheMiddleClearOfTheFrame)
{
  const QorGripPointArray2 grips = gripsOf(straight());
  const auto reverse = gripsOfClass<QorGripCurtainWallLayoutReverse>(grips);
  ASSERT_EQ(reverse.size(), 1u);
  // The x is exact, but y is checked only against a lower limit. The grip clears half the frame as
  // well, and the frame's width is not fixed by this test.
  const KyGePoint3d& at = reverse[0]->gripPoint();
  EXPECT_NEAR(at.x, 3000, kCurtainTol);
  // Half the frame plus twice the grip size, on the left of the baseline.
  EXPECT_GT(at.y, 20.0 - kCurtainTol);
}

// ---- the base height ----

/// The curtain wall's base height.
double curtainHeightOf(KyDbObjectId id)
{
  // Opens the wall for reading, so it can't be called while a test still holds the wall for
  // writing.
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
  return wall->baseHeight();
}

struct CurtainWallHeightDragCase {
  const char* name;
  double rise;
  Kymo::ErrorStatus status;
  // The base height after the drag; for a refused drag the 2500 the wall started with.
  double height;
};

class QorCurtainWallHeightDragTest
    : public QorCurtainWallGripTest,
      public ::testing::WithParamInterface<CurtainWallHeightDragCase> {};

TEST_P(QorCurtainWallHeightDragTest, TheTopMovesAlongTheNormal)
{
  const CurtainWallHeightDragCase& c = GetParam();
  const KyDbObjectId id = straight();
  // The expected heights are worked out from 2500. Should the default height of a new wall change,
  // this line fails and says why, instead of each case failing with a puzzling number.
  ASSERT_NEAR(curtainHeightOf(id), 2500, kCurtainTol);
  const QorGripPointArray2 grips = gripsOf(id);
  auto& grip = *gripsOfClass<QorGripCurtainWallLayoutBaseHeight>(grips).at(0);
  // Applies a purely vertical drag. A new height of 2500 - 300 = 2200 is taken, while a drag of
  // -2500 or more downwards would put the top on or below the baseline and is refused.
  EXPECT_EQ(move(id, grip, {0, 0, c.rise}), c.status);
  EXPECT_NEAR(curtainHeightOf(id), c.height, kCurtainTol);
}

INSTANTIATE_TEST_SUITE_P(Drags, QorCurtainWallHeightDragTest,
                         ::testing::Values(CurtainWallHeightDragCase{"Up", 300, Kymo::eOk, 2800},
                                           CurtainWallHeightDragCase{"Down", -300, Kymo::eOk, 2200},
                                           CurtainWallHeightDragCase{"NoMove", 0, Kymo::eOk, 2500},
                                           CurtainWallHeightDragCase{"ToTheBaseline", -2500,
                                                                     Kymo::eInvalidInput, 2500},
                                           CurtainWallHeightDragCase{"BelowTheBaseline", -3000,
                                                                     Kymo::eInvalidInput, 2500}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second sample gives 2500 + 1000 = 3500. Counted from the first sample's height it would be
// 4000, so the grip has to remember the height at which it was picked.
TEST_F(QorCurtainWallGripTest, ABaseHeightSampleCountsFromWhereItWasPicked)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  auto& grip = *gripsOfClass<QorGripCurtainWallLayoutBaseHeight>(grips).at(0);
  ASSERT_EQ(move(id, grip, {0, 0, 500}), Kymo::eOk);
  ASSERT_EQ(move(id, grip, {0, 0, 1000}), Kymo::eOk);
  EXPECT_NEAR(curtainHeightOf(id), 3500, kCurtainTol);
}

struct CurtainWallHeightTypedCase {
  const char* name;
  // Chooses between the setter that takes the typed value as the height and the one that adds it
  // to the present height.
  bool newHeight;
  /// Null: no live dimension; else signed or not.
  bool hasDimension;
  bool signedValues;
  double value;
  Kymo::ErrorStatus status;
  double height;
};

class QorCurtainWallHeightTypedTest
    : public QorCurtainWallGripTest,
      public ::testing::WithParamInterface<CurtainWallHeightTypedCase> {};

TEST_P(QorCurtainWallHeightTypedTest, ATypedHeightIsSetOrRefused)
{
  const CurtainWallHeightTypedCase& c = GetParam();
  const KyDbObjectId id = straight();
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
    // A low wall, so that a fall of 500 goes below the baseline. It is set before the grips are
    // picked, so that the grip starts from 400.
    ASSERT_EQ(wall->setBaseHeight(400), Kymo::eOk);
  }
  const QorGripPointArray2 grips = gripsOf(id);
  auto& grip = *gripsOfClass<QorGripCurtainWallLayoutBaseHeight>(grips).at(0);
  QorEditDimension* dimension = c.hasDimension ? (c.signedValues ? &mSigned : &mUnsigned) : nullptr;
  // Declared with the base class, so that either setter can be held and the check below is the
  // same for both.
  std::shared_ptr<QorGripDimSetValue> setter;
  if (c.newHeight)
    setter = typedInto<QorGripDimSetValueCurtainWallLayoutBaseHeightNew>(grip, dimension);
  else
    setter = typedInto<QorGripDimSetValueCurtainWallLayoutBaseHeightDelta>(grip, dimension);
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
  // Calls setValue on the wall that is already open and not the type() helper, which would try to
  // open it a second time.
  EXPECT_EQ(setter->setValue(wall.get(), c.value), c.status);
  EXPECT_NEAR(wall->baseHeight(), c.height, kCurtainTol);
}

// The change setter reads the sign according to the dimension. With a signed one, -100 gives 400 -
// 100 = 300, and -500, which would give -100, reports success but leaves 400. With an unsigned one
// or none the size alone counts, so -500 gives 400 + 500 = 900. A new height must be a positive
// number; zero, negatives and NaN are refused.
INSTANTIATE_TEST_SUITE_P(
    Values, QorCurtainWallHeightTypedTest,
    ::testing::Values(
        CurtainWallHeightTypedCase{"New", true, true, true, 3000, Kymo::eOk, 3000},
        CurtainWallHeightTypedCase{"NewZero", true, true, true, 0, Kymo::eInvalidInput, 400},
        CurtainWallHeightTypedCase{"NewNegative", true, true, true, -10, Kymo::eInvalidInput, 400},
        CurtainWallHeightTypedCase{"NewNotANumber", true, true, true, std::nan(""),
                                   Kymo::eInvalidInput, 400},
        CurtainWallHeightTypedCase{"SignedRise", false, true, true, 100, Kymo::eOk, 500},
        CurtainWallHeightTypedCase{"SignedFall", false, true, true, -100, Kymo::eOk, 300},
        CurtainWallHeightTypedCase{"SignedFallBelowTheBaselineIsNone", false, true, true, -500,
                                   Kymo::eOk, 400},
        CurtainWallHeightTypedCase{"UnsignedFallIsARise", false, true, false, -500, Kymo::eOk, 900},
        CurtainWallHeightTypedCase{"WithoutDimensionFallIsARise", false, false, false, -500,
                                   Kymo::eOk, 900}),
    [](const auto& info) { return std::string(info.param.name); });

// The two setters and the grip all cope with a missing wall, but with different statuses: the
// setters answer eInvalidInput and the drag eWrongObjectType.
TEST_F(QorCurtainWallGripTest, ATypedHeightWithoutAWallIsRefused)
{
  const QorGripPointArray2 grips = gripsOf(straight());
  auto& grip = *gripsOfClass<QorGripCurtainWallLayoutBaseHeight>(grips).at(0);
  QorGripDimSetValueCurtainWallLayoutBaseHeightNew newHeight(&grip);
  QorGripDimSetValueCurtainWallLayoutBaseHeightDelta change(&grip);
  EXPECT_EQ(newHeight.setValue(nullptr, 3000), Kymo::eInvalidInput);
  EXPECT_EQ(change.setValue(nullptr, 30), Kymo::eInvalidInput);
  EXPECT_EQ(grip.applyGripMove(nullptr, {0, 0, 1}), Kymo::eWrongObjectType);
}

/// The graphics set up from the wall.
template <class Graphics>
Kymo::ErrorStatus setUpCurtainGraphics(KyDbObjectId id, Graphics& graphics)
{
  // Opens the entity through the base class. The graphics check for themselves that it is a
  // curtain wall they can show, and return the status when it is not.
  KyDbOpenGuard<KyDbEntity> wall(id, KyDbOpenMode::eForRead);
  return graphics.setUp(wall.get());
}

double curtainLineLength(const std::pair<KyGePoint3d, KyGePoint3d>& line)
{
  return line.first.distanceTo(line.second);
}

// Follows the outline of the top through one drag. At rest it is a single line; once raised it
// gets a connector at each end, as long as the rise. The graphics remember the height at setUp, so
// the line lies at 2500 + 300 = 2800 even though the wall itself is 2800 high by then.
TEST_F(QorCurtainWallGripTest, ARaisedTopIsDrawnWithConnectorsAsLongAsTheRise)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  auto& grip = *gripsOfClass<QorGripCurtainWallLayoutBaseHeight>(grips).at(0);
  auto top = std::make_shared<QorGripAdditionalGraphicsCurtainWallLayoutBaseHeight>();
  ASSERT_EQ(setUpCurtainGraphics(id, *top), Kymo::eOk);
  grip.setAdditionalGraphics(top);
  OutlineRecorder still;
  // Draws into a recorder that keeps the lines and arcs, so the picture can be compared as
  // geometry.
  top->drawFor(id, &still);
  EXPECT_EQ(still.lines.size(), 1u) << "no change: the top alone";
  // Set by hand as if the outline had been shown. The drag has to clear it, or the outline would
  // stay at the old height on screen.
  top->bits |= QorGripAdditionalGraphics::kDrawn;
  ASSERT_EQ(move(id, grip, {0, 0, 300}), Kymo::eOk);
  EXPECT_FALSE(top->bits & QorGripAdditionalGraphics::kDrawn) << "to be drawn again";
  OutlineRecorder raised;
  top->drawFor(id, &raised);
  ASSERT_EQ(raised.lines.size(), 3u);
  EXPECT_LT(raised.lines[0].first.distanceTo({0, 0, 2800}), kCurtainTol);
  EXPECT_LT(raised.lines[0].second.distanceTo({6000, 0, 2800}), kCurtainTol);
  EXPECT_NEAR(curtainLineLength(raised.lines[1]), 300, kCurtainTol);
  EXPECT_NEAR(curtainLineLength(raised.lines[2]), 300, kCurtainTol);
}

TEST_F(QorCurtainWallGripTest, AnArcsTopIsAnArcThroughTheRaisedPoints)
{
  const KyDbObjectId id = arc();
  QorGripAdditionalGraphicsCurtainWallLayoutBaseHeight top;
  ASSERT_EQ(setUpCurtainGraphics(id, top), Kymo::eOk);
  // Raises the graphics alone; the wall keeps its height of 2500. The arc is therefore expected at
  // 2500 + 500 = 3000, with its ends and centre moved straight up.
  top.setDelta(500);
  OutlineRecorder drawn;
  top.drawFor(id, &drawn);
  ASSERT_EQ(drawn.arcs.size(), 1u);
  EXPECT_LT(drawn.arcs[0].startPoint().distanceTo({0, 0, 3000}), kCurtainTol);
  EXPECT_LT(drawn.arcs[0].endPoint().distanceTo({6000, 0, 3000}), kCurtainTol);
  EXPECT_LT(drawn.arcs[0].center().distanceTo({3000, 0, 3000}), kCurtainTol);
}

/// The roof line of two vertices, heights from the baseline, or three.
void setCurtainRoof(KyDbObjectId id, std::vector<double> heights)
{
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
  auto roof = std::make_unique<QorWallCutLine>(QorWallCutLine::kRoof);
  // The last vertex is counted from the wall's end at distance 0 and the others from its start,
  // 1000 apart. The heights 2000, 2500 and 3000 thus give vertices at the start, 1000 along and at
  // the end.
  for (std::size_t at = 0; at < heights.size(); ++at)
    roof->addVertex({at + 1 == heights.size() ? 0.0 : 1000.0 * double(at),
                     at + 1 == heights.size() ? QorWallCutLineVertex::kFromEnd
                                              : QorWallCutLineVertex::kFromStart,
                     heights[at], QorWallCutLineVertex::kFromBottom});
  // In a helper an ASSERT leaves only the helper, not the test that called it. The test would go
  // on with the wall's old roof line.
  ASSERT_EQ(wall->setRoofLine(std::move(roof)), Kymo::eOk);
}

// Here the connectors appear without any drag, because the roof ends at 2000 and 3000 don't lie on
// the top at 2500. The first connector starts on the roof's start, the second finishes on its end.
TEST_F(QorCurtainWallGripTest, TheTopMeetsTheRoofLinesEnds)
{
  const KyDbObjectId id = straight();
  setCurtainRoof(id, {2000, 3000});
  QorGripAdditionalGraphicsCurtainWallLayoutBaseHeight top;
  ASSERT_EQ(setUpCurtainGraphics(id, top), Kymo::eOk);
  OutlineRecorder drawn;
  top.drawFor(id, &drawn);
  ASSERT_EQ(drawn.lines.size(), 3u);
  EXPECT_LT(drawn.lines[1].first.distanceTo({0, 0, 2000}), kCurtainTol) << "from the roof's start";
  EXPECT_LT(drawn.lines[2].second.distanceTo({6000, 0, 3000}), kCurtainTol) << "to its end";
}

struct CurtainWallTopBelowCase {
  const char* name;
  std::vector<double> roof;
  /// Where the connectors from the roof line's ends start.
  KyGePoint3d fromStart, fromEnd;
};

class QorCurtainWallTopBelowTest : public QorCurtainWallGripTest,
                                   public ::testing::WithParamInterface<CurtainWallTopBelowCase> {};

TEST_P(QorCurtainWallTopBelowTest, ARoofEndBelowTheBaselineIsShownOnTheBaseline)
{
  const CurtainWallTopBelowCase& c = GetParam();
  const KyDbObjectId id = straight();
  {
    // A floor sunk below the baseline leaves room for a roof end there.
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
    auto floor = std::make_unique<QorWallCutLine>(QorWallCutLine::kFloor);
    floor->addVertex(
        {0, QorWallCutLineVertex::kFromStart, -1000, QorWallCutLineVertex::kFromBottom});
    floor->addVertex({0, QorWallCutLineVertex::kFromEnd, -1000, QorWallCutLineVertex::kFromBottom});
    // The floor has to go down before the roof line is set: with the floor at its default a roof
    // end at -500 would lie below it.
    ASSERT_EQ(wall->setFloorLine(std::move(floor)), Kymo::eOk);
  }
  setCurtainRoof(id, c.roof);
  QorGripAdditionalGraphicsCurtainWallLayoutBaseHeight top;
  ASSERT_EQ(setUpCurtainGraphics(id, top), Kymo::eOk);
  OutlineRecorder drawn;
  top.drawFor(id, &drawn);
  // The drawn ends are lifted to the baseline, so a roof start at -500 is shown at 0 while the
  // other end keeps its 3000. The wall's own roof line is not what is compared here.
  ASSERT_EQ(drawn.lines.size(), 3u);
  EXPECT_LT(drawn.lines[1].first.distanceTo(c.fromStart), kCurtainTol);
  EXPECT_LT(drawn.lines[2].second.distanceTo(c.fromEnd), kCurtainTol);
}

INSTANTIATE_TEST_SUITE_P(
    Roofs, QorCurtainWallTopBelowTest,
    ::testing::Values(
        CurtainWallTopBelowCase{"StartBelow", {-500, 3000}, {0, 0, 0}, {6000, 0, 3000}},
        CurtainWallTopBelowCase{"EndBelow", {2000, -1}, {0, 0, 2000}, {6000, 0, 0}},
        CurtainWallTopBelowCase{"OnTheBaseline", {0, 1000}, {0, 0, 0}, {6000, 0, 1000}}),
    [](const auto& info) { return std::string(info.param.name); });

// Collects the reasons for setUp to refuse. A roof line of three vertices can't be shown by either
// the top or the roof graphics, a shaped wall has no top to show, and an entity of another class
// is answered with a different status.
TEST_F(QorCurtainWallGripTest, ARoofLineThatCannotShowTheTopGivesNoGraphics)
{
  const KyDbObjectId id = straight();
  setCurtainRoof(id, {2000, 2500, 3000});
  QorGripAdditionalGraphicsCurtainWallLayoutBaseHeight top;
  EXPECT_EQ(setUpCurtainGraphics(id, top), Kymo::eInvalidInput);
  QorGripAdditionalGraphicsCurtainWallLayoutRoofLine roof;
  EXPECT_EQ(setUpCurtainGraphics(id, roof), Kymo::eInvalidInput);
  QorGripAdditionalGraphicsCurtainWallLayoutBaseHeight shaped;
  EXPECT_EQ(setUpCurtainGraphics(straight(true), shaped), Kymo::eInvalidInput);
  // Need not be in a drawing: setUp receives the entity itself and turns it down by its class.
  KyDbLine line(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  EXPECT_EQ(top.setUp(&line), Kymo::eWrongObjectType);
  EXPECT_EQ(roof.setUp(&line), Kymo::eWrongObjectType);
}

TEST_F(QorCurtainWallGripTest, OnAPolylineTheTopIsThePolylineRaised)
{
  const KyDbObjectId id = alongPolyline();
  QorGripAdditionalGraphicsCurtainWallLayoutBaseHeight top;
  ASSERT_EQ(setUpCurtainGraphics(id, top), Kymo::eOk);
  // Changes the graphics and not the wall, so the raised copy of the polyline lies at 2500 + 500 =
  // 3000 and the connectors are 500 long.
  top.setDelta(500);
  OutlineRecorder drawn;
  top.drawFor(id, &drawn);
  // Its two pieces 3000 up, then the connectors at the ends.
  ASSERT_EQ(drawn.lines.size(), 4u);
  EXPECT_LT(drawn.lines[0].first.distanceTo({0, 5000, 3000}), kCurtainTol);
  EXPECT_LT(drawn.lines[1].second.distanceTo({3000, 8000, 3000}), kCurtainTol);
  EXPECT_NEAR(curtainLineLength(drawn.lines[2]), 500, kCurtainTol);
  EXPECT_NEAR(curtainLineLength(drawn.lines[3]), 500, kCurtainTol);
}

TEST_F(QorCurtainWallGripTest, TheRoofAndFloorGraphicsShowTheLinesAsPicked)
{
  const KyDbObjectId id = straight();
  setCurtainRoof(id, {2000, 3000});
  QorGripAdditionalGraphicsCurtainWallLayoutRoofLine roof;
  ASSERT_EQ(setUpCurtainGraphics(id, roof), Kymo::eOk);
  OutlineRecorder roofDrawn;
  roof.drawFor(id, &roofDrawn);
  ASSERT_EQ(roofDrawn.lines.size(), 1u);
  EXPECT_LT(roofDrawn.lines[0].first.distanceTo({0, 0, 2000}), kCurtainTol);
  EXPECT_LT(roofDrawn.lines[0].second.distanceTo({6000, 0, 3000}), kCurtainTol);
  QorGripAdditionalGraphicsCurtainWallLayoutFloorLine floor;
  ASSERT_EQ(setUpCurtainGraphics(id, floor), Kymo::eOk);
  OutlineRecorder floorDrawn;
  floor.drawFor(id, &floorDrawn);
  // The roof is drawn as one line between its ends, but the floor as one line per end. The second
  // belongs to the wall's end, hence its start at 6000,0,0.
  ASSERT_EQ(floorDrawn.lines.size(), 2u) << "one down to each floor end";
  EXPECT_LT(floorDrawn.lines[1].first.distanceTo({6000, 0, 0}), kCurtainTol);
  OutlineRecorder closed;
  // A null id can't be opened. Drawing must cope with that, because the wall may be gone by the
  // time the graphics are drawn, and must leave the recorder empty.
  floor.drawFor(KyDbObjectId(), &closed);
  EXPECT_TRUE(closed.lines.empty()) << "a wall that can't be opened draws nothing";
}

TEST_F(QorCurtainWallGripTest, AnArcsRoofIsAnArc)
{
  const KyDbObjectId id = arc();
  QorGripAdditionalGraphicsCurtainWallLayoutRoofLine roof;
  ASSERT_EQ(setUpCurtainGraphics(id, roof), Kymo::eOk);
  OutlineRecorder drawn;
  roof.drawFor(id, &drawn);
  ASSERT_EQ(drawn.arcs.size(), 1u);
  // The wall has no roof line of its own, so the roof is drawn at the base height: the arc's
  // centre moves straight up to z 2500.
  EXPECT_LT(drawn.arcs[0].center().distanceTo({3000, 0, 2500}), kCurtainTol);
}

// ---- the roof and floor lines ----

/// The wall's line of the kind, copied; none for the default line.
std::optional<QorWallCutLine> curtainLineOf(KyDbObjectId id, bool roof)
{
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
  const QorWallCutLine* line = roof ? wall->roofLine() : wall->floorLine();
  // A copy, so the result stays good after the guard has closed the wall. An empty result means
  // that the wall has no line of its own, which the tests keep apart from a line whose ends are at
  // height zero.
  return line ? std::optional<QorWallCutLine>(*line) : std::nullopt;
}

struct CurtainWallLineDragCase {
  const char* name;
  bool roof;
  int end;
  double rise;
  // What the height of the first vertex is counted from: the top for a roof line and the bottom
  // for a floor line.
  int reference;
  double startHeight, endHeight;
};

class QorCurtainWallLineDragTest : public QorCurtainWallGripTest,
                                   public ::testing::WithParamInterface<CurtainWallLineDragCase> {};

TEST_P(QorCurtainWallLineDragTest, TheFirstDragGivesTheWallItsLineAndMovesTheEnd)
{
  const CurtainWallLineDragCase& c = GetParam();
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  // The two grip classes need a common type in the conditional, so one branch is cast to the base
  // and the other converts to it.
  QorGrip* grip =
      c.roof ? static_cast<QorGrip*>(
                   gripsOfClass<QorGripCurtainWallLayoutRoofLine>(grips).at(std::size_t(c.end)))
             : gripsOfClass<QorGripCurtainWallLayoutFloorLine>(grips).at(std::size_t(c.end));
  // The wall has no line yet, so this drag has to make one first: two vertices, one held to the
  // start and one to the end, both at height zero. Then it moves the dragged one. A roof start
  // dragged down by 300 becomes -300 from the top, and its other end stays at 0.
  ASSERT_EQ(move(id, *grip, {0, 0, c.rise}), Kymo::eOk);
  const std::optional<QorWallCutLine> line = curtainLineOf(id, c.roof);
  ASSERT_TRUE(line);
  ASSERT_EQ(line->vertexCount(), 2);
  EXPECT_EQ(line->vertexAt(0)->verticalReference, c.reference);
  EXPECT_EQ(line->vertexAt(0)->horizontalReference, QorWallCutLineVertex::kFromStart);
  EXPECT_EQ(line->vertexAt(1)->horizontalReference, QorWallCutLineVertex::kFromEnd);
  EXPECT_NEAR(line->vertexAt(0)->verticalOffset, c.startHeight, kCurtainTol);
  EXPECT_NEAR(line->vertexAt(1)->verticalOffset, c.endHeight, kCurtainTol);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, QorCurtainWallLineDragTest,
    ::testing::Values(CurtainWallLineDragCase{"FloorEndUpFromTheBaseline", false, 1, 200,
                                              QorWallCutLineVertex::kFromBottom, 0, 200},
                      CurtainWallLineDragCase{"FloorStartUp", false, 0, 300,
                                              QorWallCutLineVertex::kFromBottom, 300, 0},
                      CurtainWallLineDragCase{"RoofStartDownFromTheTop", true, 0, -300,
                                              QorWallCutLineVertex::kFromTop, -300, 0},
                      CurtainWallLineDragCase{"RoofEndUp", true, 1, 400,
                                              QorWallCutLineVertex::kFromTop, 0, 400}),
    [](const auto& info) { return std::string(info.param.name); });

struct CurtainWallFileCase {
  const char* name;
  const char* extension;
};

class QorCurtainWallFileTest : public QorCurtainWallGripTest,
                               public ::testing::WithParamInterface<CurtainWallFileCase> {};

// Takes a roof line made by a drag through a file and back, once per file format. The line is
// compared as a whole first, and then the dragged height, so a failure shows whether the value or
// some other part was lost.
TEST_P(QorCurtainWallFileTest, ARoofLineMadeByAGripReopensFromTheSavedDrawing)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  ASSERT_EQ(move(id, *gripsOfClass<QorGripCurtainWallLayoutRoofLine>(grips).at(1), {0, 0, -700}),
            Kymo::eOk);
  // Copied before saving, as the comparison is between two drawings and the original wall is not
  // open at that point.
  const std::optional<QorWallCutLine> made = curtainLineOf(id, true);
  ASSERT_TRUE(made);
  // The process id keeps test runs that go on side by side from writing to the same file, and the
  // extension keeps the two cases apart.
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("qor-curtain-roof-" + std::to_string(getpid()) + GetParam().extension))
                               .string();
  ASSERT_EQ(drawing()->saveAs(file), Kymo::eOk);
  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDrawingFile(file), Kymo::eOk);
  // Removed as soon as it has been read, so that a check failing further down does not leave the
  // file behind.
  std::filesystem::remove(file);
  KyDbObjectId back;
  // An object id belongs to its own drawing, so the wall is looked up by its handle, which is kept
  // in the file.
  ASSERT_EQ(reopened.getKyDbObjectId(back, id.handle()), Kymo::eOk);
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(back, KyDbOpenMode::eForRead);
  ASSERT_TRUE(wall && wall->roofLine());
  EXPECT_EQ(*wall->roofLine(), *made);
  EXPECT_NEAR(wall->roofLine()->vertexAt(1)->verticalOffset, -700, kCurtainTol);
}

INSTANTIATE_TEST_SUITE_P(Files, QorCurtainWallFileTest,
                         ::testing::Values(CurtainWallFileCase{"Qdf", ".qdf"},
                                           CurtainWallFileCase{"Dxf", ".dxf"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first sample also makes the roof line, and the second must count from the height at the pick
// and not from that new line: 250 is right, 350 would be the two samples added up.
TEST_F(QorCurtainWallGripTest, ALineEndSampleCountsFromWhereItWasPicked)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  auto& grip = *gripsOfClass<QorGripCurtainWallLayoutRoofLine>(grips).at(1);
  ASSERT_EQ(move(id, grip, {0, 0, 100}), Kymo::eOk);
  ASSERT_EQ(move(id, grip, {0, 0, 250}), Kymo::eOk);
  EXPECT_NEAR(curtainLineOf(id, true)->vertexAt(1)->verticalOffset, 250, kCurtainTol);
}

struct CurtainWallLineEndDragCase {
  const char* name;
  bool roof;
  int end;
  double rise;
  /// The dragged end's height after; the other end keeps its own.
  double height, otherHeight;
};

class QorCurtainWallLineEndDragTest
    : public QorCurtainWallGripTest,
      public ::testing::WithParamInterface<CurtainWallLineEndDragCase> {};

// The counterpart of the first-drag test, for a wall that already has both lines. The drag adds to
// the end's own offset and keeps its reference: the roof start at 500 from the top goes to 600,
// and the roof end at 2000 from the bottom goes down to 1700.
TEST_P(QorCurtainWallLineEndDragTest, ADraggedEndMovesFromItsOwnHeight)
{
  // Each end of each line has a height of its own.
  const CurtainWallLineEndDragCase& c = GetParam();
  const KyDbObjectId id = straight();
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
    auto roof = std::make_unique<QorWallCutLine>(QorWallCutLine::kRoof);
    roof->addVertex({0, QorWallCutLineVertex::kFromStart, 500, QorWallCutLineVertex::kFromTop});
    roof->addVertex({0, QorWallCutLineVertex::kFromEnd, 2000, QorWallCutLineVertex::kFromBottom});
    ASSERT_EQ(wall->setRoofLine(std::move(roof)), Kymo::eOk);
    auto floor = std::make_unique<QorWallCutLine>(QorWallCutLine::kFloor);
    floor->addVertex({0, QorWallCutLineVertex::kFromStart, 300, QorWallCutLineVertex::kFromBottom});
    floor->addVertex({0, QorWallCutLineVertex::kFromEnd, 100, QorWallCutLineVertex::kFromBottom});
    ASSERT_EQ(wall->setFloorLine(std::move(floor)), Kymo::eOk);
  }
  const QorGripPointArray2 grips = gripsOf(id);
  QorGrip* grip =
      c.roof ? static_cast<QorGrip*>(
                   gripsOfClass<QorGripCurtainWallLayoutRoofLine>(grips).at(std::size_t(c.end)))
             : gripsOfClass<QorGripCurtainWallLayoutFloorLine>(grips).at(std::size_t(c.end));
  ASSERT_EQ(move(id, *grip, {0, 0, c.rise}), Kymo::eOk);
  const std::optional<QorWallCutLine> line = curtainLineOf(id, c.roof);
  ASSERT_TRUE(line);
  EXPECT_NEAR(line->vertexAt(c.end)->verticalOffset, c.height, kCurtainTol);
  // 1 - end is the other vertex of a line of two. It is checked so that a drag of one end can't
  // level or shift the whole line.
  EXPECT_NEAR(line->vertexAt(1 - c.end)->verticalOffset, c.otherHeight, kCurtainTol);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, QorCurtainWallLineEndDragTest,
    ::testing::Values(CurtainWallLineEndDragCase{"RoofStartUp", true, 0, 100, 600, 2000},
                      CurtainWallLineEndDragCase{"RoofEndDown", true, 1, -300, 1700, 500},
                      CurtainWallLineEndDragCase{"FloorStartUp", false, 0, 100, 400, 100},
                      CurtainWallLineEndDragCase{"FloorEndDown", false, 1, -50, 50, 300}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorCurtainWallGripTest, ALineEndGripOfNoEndRefusesEveryDrag)
{
  const KyDbObjectId id = straight();
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
  // End 2 is neither start nor end; the factory doesn't build such a grip, so it is made by hand.
  // The refusal has to come before a missing roof line is made, which the next check on the wall
  // confirms.
  QorGripCurtainWallLayoutRoofLine grip(&mPick, wall.get(), 2);
  EXPECT_EQ(grip.applyGripMove(wall.get(), {0, 0, 100}), Kymo::eInvalidInput);
  EXPECT_FALSE(wall->roofLine()) << "no line given either";
  EXPECT_EQ(grip.applyGripMove(nullptr, {0, 0, 100}), Kymo::eWrongObjectType);
  // A zero drag is accepted even by this grip, so nothing is looked up when there is nothing to
  // move.
  EXPECT_EQ(grip.applyGripMove(wall.get(), {0, 0, 0}), Kymo::eOk);
}

// The floor's start at 4000 would lie above the top at 2500. The test leaves open whether the wall
// has been given a floor line by then; what counts is that its start is still at height zero.
TEST_F(QorCurtainWallGripTest, AFloorEndDraggedThroughTheRoofIsRefused)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  auto& grip = *gripsOfClass<QorGripCurtainWallLayoutFloorLine>(grips).at(0);
  EXPECT_EQ(move(id, grip, {0, 0, 4000}), Kymo::eInvalidInput);
  const std::optional<QorWallCutLine> floor = curtainLineOf(id, false);
  EXPECT_TRUE(!floor || floor->vertexAt(0)->verticalOffset == 0.0) << "the floor stays down";
}

struct CurtainWallLineTypedCase {
  const char* name;
  bool roof;
  bool newHeight;
  bool signedValues;
  int end;
  double value;
  Kymo::ErrorStatus status;
  /// The end vertex's height after, and how far the grip moved up.
  double height, moved;
};

class QorCurtainWallLineTypedTest : public QorCurtainWallGripTest,
                                    public ::testing::WithParamInterface<CurtainWallLineTypedCase> {
protected:
  std::shared_ptr<QorGripDimSetValue> setterFor(QorGrip& grip, const CurtainWallLineTypedCase& c)
  {
    // Signed or not matters to the floor setters: the table has a new floor height refused because
    // its dimension is unsigned, while the roof setters take values through an unsigned one.
    QorEditDimension* dimension = c.signedValues ? &mSigned : &mUnsigned;
    // The conditional needs one type for both results, so the first is wrapped in a pointer to the
    // base setter and the second converts to it.
    if (c.roof)
      return c.newHeight
                 ? std::shared_ptr<QorGripDimSetValue>(
                       typedInto<QorGripDimSetValueCurtainWallLayoutRoofLineNew>(grip, dimension))
                 : typedInto<QorGripDimSetValueCurtainWallLayoutRoofLineDelta>(grip, dimension);
    return c.newHeight
               ? std::shared_ptr<QorGripDimSetValue>(
                     typedInto<QorGripDimSetValueCurtainWallLayoutFloorLineNew>(grip, dimension))
               : typedInto<QorGripDimSetValueCurtainWallLayoutFloorLineDelta>(grip, dimension);
  }
};

// A typed height is in terms of the vertex's own reference, not of the baseline. The floor start
// lies 2000 below the top of 2500, at 500; typing -1800 puts it at 700, so the grip moves up by
// 200.
TEST_P(QorCurtainWallLineTypedTest, ATypedHeightMovesTheEndFromItsOwnReference)
{
  const CurtainWallLineTypedCase& c = GetParam();
  const KyDbObjectId id = straight();
  {
    // A floor line whose start is measured from the top: 2000 below it.
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
    auto floor = std::make_unique<QorWallCutLine>(QorWallCutLine::kFloor);
    floor->addVertex({0, QorWallCutLineVertex::kFromStart, -2000, QorWallCutLineVertex::kFromTop});
    floor->addVertex({0, QorWallCutLineVertex::kFromEnd, 100, QorWallCutLineVertex::kFromBottom});
    ASSERT_EQ(wall->setFloorLine(std::move(floor)), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
  // Built by hand and not picked, so that the table can ask for an end number the factory would
  // not give.
  std::unique_ptr<QorGrip> grip;
  if (c.roof)
    grip = std::make_unique<QorGripCurtainWallLayoutRoofLine>(&mPick, wall.get(), c.end);
  else
    grip = std::make_unique<QorGripCurtainWallLayoutFloorLine>(&mPick, wall.get(), c.end);
  const auto setter = setterFor(*grip, c);
  KyGeVector3d moved;
  EXPECT_EQ(setter->applyValue(wall.get(), c.value, moved), c.status);
  const QorWallCutLine* line = c.roof ? wall->roofLine() : wall->floorLine();
  // Holds for the refused roof case too: the wall is given its default roof line before the value
  // is tried, and keeps that line after the refusal.
  ASSERT_TRUE(line) << "a missing line is given first";
  // The same rule as in the setters: 0 is the first vertex and another number the last, so end 5
  // lands on the end vertex.
  const QorWallCutLineVertex* vertex = line->vertexAt(c.end == 0 ? 0 : line->vertexCount() - 1);
  EXPECT_NEAR(vertex->verticalOffset, c.height, kCurtainTol);
  // The offset is the difference between the new and the old height, straight up: typing 400 over
  // 100 moves the grip by 300. A refused value must report no movement.
  EXPECT_LT((moved - KyGeVector3d(0, 0, c.moved)).length(), kCurtainTol);
}

// In RoofThroughTheFloorIsRefused the roof start would be at 2500 - 2400 = 100, below the floor's
// start at 500, so the wall refuses and the vertex stays at 0 from the top. RoofChange passes -400
// through an unsigned dimension and it still counts as a fall.
INSTANTIATE_TEST_SUITE_P(
    Values, QorCurtainWallLineTypedTest,
    ::testing::Values(
        CurtainWallLineTypedCase{"FloorNewFromTheTop", false, true, true, 0, -1800, Kymo::eOk,
                                 -1800, 200},
        CurtainWallLineTypedCase{"FloorNewFromTheBaseline", false, true, true, 1, 400, Kymo::eOk,
                                 400, 300},
        CurtainWallLineTypedCase{"FloorChange", false, false, true, 1, -50, Kymo::eOk, 50, -50},
        CurtainWallLineTypedCase{"FloorUnsignedIsRefused", false, true, false, 1, 400,
                                 Kymo::eInvalidInput, 100, 0},
        CurtainWallLineTypedCase{"FloorAnyOtherEndIsTheEnd", false, true, true, 5, 300, Kymo::eOk,
                                 300, 200},
        CurtainWallLineTypedCase{"RoofNewOnAWallWithoutOne", true, true, false, 1, 500, Kymo::eOk,
                                 500, 500},
        CurtainWallLineTypedCase{"RoofChange", true, false, false, 0, -400, Kymo::eOk, -400, -400},
        CurtainWallLineTypedCase{"RoofThroughTheFloorIsRefused", true, true, true, 0, -2400,
                                 Kymo::eDegenerateGeometry, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The texts are looked up by number, so the test checks that start and end are not swapped without
// depending on the wording. The graphics classes tie each kind of grip to the outline drawn for
// it.
TEST_F(QorCurtainWallGripTest, LineEndGripsSayWhichEndTheyHold)
{
  const QorGripPointArray2 grips = gripsOf(straight());
  const auto roof = gripsOfClass<QorGripCurtainWallLayoutRoofLine>(grips);
  const auto floor = gripsOfClass<QorGripCurtainWallLayoutFloorLine>(grips);
  EXPECT_EQ(std::string(roof[0]->toolTip(nullptr)), qorEdifexText(4515));
  EXPECT_EQ(std::string(roof[1]->toolTip(nullptr)), qorEdifexText(4514));
  EXPECT_EQ(std::string(floor[0]->toolTip(nullptr)), qorEdifexText(4493));
  EXPECT_EQ(std::string(floor[1]->toolTip(nullptr)), qorEdifexText(4492));
  EXPECT_EQ(roof[0]->additionalGraphicsClass(),
            QorGripAdditionalGraphicsCurtainWallLayoutRoofLine::desc());
  EXPECT_EQ(floor[0]->additionalGraphicsClass(),
            QorGripAdditionalGraphicsCurtainWallLayoutFloorLine::desc());
  EXPECT_EQ(roof[0]->gripData()->classList().front(), QorDbDispRepCurtainWallModel::desc())
      << "shown with the model";
}

// ---- the arc ----

/// The wall's arc now: through its start, middle and end.
KyGeCircArc3d curtainArcOf(KyDbObjectId id)
{
  QorCurtainWallEnds ends;
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
  EXPECT_TRUE(ends.read(wall.get()));
  // Fits a new circle through the three points, so the result carries the fit's rounding. That is
  // why many checks made on it allow 1e-3.
  return KyGeCircArc3d(ends.start, ends.mid, ends.end);
}

/// The point of the test arc's circle (about 3000,0, radius 3000) at the angle.
KyGePoint3d onCurtainCircle(double angle)
{
  // The angle pi gives the arc's start 0,0, 3 pi / 2 its middle 3000,-3000 and 2 pi its end
  // 6000,0. Angles over a full turn give the same points as the angle less the turn.
  return {3000 + 3000 * std::cos(angle), 3000 * std::sin(angle), 0};
}

struct CurtainWallThirdPointCase {
  const char* name;
  // Counted from the old middle, 3000,-3000. An offset of 0,1000 puts the middle at 3000,-2000,
  // and one of 0,3000 puts it on the chord.
  KyGeVector3d offset;
  Kymo::ErrorStatus status;
  /// The middle after; the old one (3000,-3000) when refused.
  KyGePoint3d middle;
};

class QorCurtainWallThirdPointTest
    : public QorCurtainWallGripTest,
      public ::testing::WithParamInterface<CurtainWallThirdPointCase> {};

TEST_P(QorCurtainWallThirdPointTest, TheArcBendsThroughTheNewMiddle)
{
  const CurtainWallThirdPointCase& c = GetParam();
  const KyDbObjectId id = arc();
  const QorGripPointArray2 grips = gripsOf(id);
  auto& grip = *gripsOfClass<QorGripCurtainWallLayoutCurve3rdPoint>(grips).at(0);
  const CurtainWallState before = state(id);
  auto outline = std::make_shared<QorGripAdditionalGraphicsCurtainWallLayoutLocation>();
  grip.setAdditionalGraphics(outline);
  EXPECT_EQ(move(id, grip, c.offset), c.status);
  // A refused case has no new arc to look at and gives no expected middle, so it ends once the
  // wall is seen to be unchanged.
  if (c.status != Kymo::eOk) {
    EXPECT_EQ(state(id), before);
    return;
  }
  const KyGeCircArc3d now = curtainArcOf(id);
  EXPECT_LT(now.startPoint().distanceTo({0, 0, 0}), kCurtainTol);
  EXPECT_LT(now.endPoint().distanceTo({6000, 0, 0}), kCurtainTol);
  // Asks that the new point lies on the arc. Both ends stay fixed, so together with them it
  // settles the whole circle.
  EXPECT_LT(now.distanceTo(c.middle), 1e-3);
  // Left out for the case without a move, which fixes the arc and not what happens to the outline.
  if (!c.offset.isZeroLength())
    expectCurtainAt(outline->midPoint(), c.middle.x, c.middle.y, "the outline follows");
}

// The three refused cases put the middle in line with the ends or on one of them: 3000,0, then
// 0,0, then 6000,0. None of these gives a circle through three separate points.
INSTANTIATE_TEST_SUITE_P(
    Drags, QorCurtainWallThirdPointTest,
    ::testing::Values(
        CurtainWallThirdPointCase{"Flatter", {0, 1000, 0}, Kymo::eOk, {3000, -2000, 0}},
        CurtainWallThirdPointCase{"NoMove", {0, 0, 0}, Kymo::eOk, {3000, -3000, 0}},
        CurtainWallThirdPointCase{"OntoTheChord", {0, 3000, 0}, Kymo::eInvalidInput, {}},
        CurtainWallThirdPointCase{"OntoTheStart", {-3000, 3000, 0}, Kymo::eInvalidInput, {}},
        CurtainWallThirdPointCase{"OntoTheEnd", {3000, 3000, 0}, Kymo::eInvalidInput, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct CurtainWallAngleDragCase {
  const char* name;
  int end;
  /// Where on the circle the end is dragged to.
  double angle;
  Kymo::ErrorStatus status;
  /// Where the arc's middle is after, on the circle.
  double middle;
};

class QorCurtainWallAngleDragTest : public QorCurtainWallGripTest,
                                    public ::testing::WithParamInterface<CurtainWallAngleDragCase> {
};

TEST_P(QorCurtainWallAngleDragTest, TheEndMovesRoundTheCircleTheMiddleBetweenTheEnds)
{
  // The arc runs from pi (0,0) through 3 pi / 2 (3000,-3000) to 2 pi (6000,0).
  const CurtainWallAngleDragCase& c = GetParam();
  const KyDbObjectId id = arc();
  const QorGripPointArray2 grips = gripsOf(id);
  auto& grip = *gripsOfClass<QorGripCurtainWallLayoutCurveAngle>(grips).at(std::size_t(c.end));
  const KyGePoint3d from = grip.gripPoint();
  const CurtainWallState before = state(id);
  auto outline = std::make_shared<QorGripAdditionalGraphicsCurtainWallLayoutLocation>();
  grip.setAdditionalGraphics(outline);
  // The offset is worked out from the angle wanted, so the table can speak of places on the circle
  // and not of vectors. The end lands on the circle exactly, without relying on a constraint.
  EXPECT_EQ(move(id, grip, onCurtainCircle(c.angle) - from), c.status);
  if (c.status != Kymo::eOk) {
    EXPECT_EQ(state(id), before);
    // The outline was never set up, so its points are still at their defaults. A refused drag that
    // had updated it would show an arc the wall does not have.
    EXPECT_EQ(outline->endPoint(), KyGePoint3d()) << "a refused drag leaves the outline alone";
    return;
  }
  QorCurtainWallEnds ends;
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(ends.read(wall.get()));
  EXPECT_LT((c.end == 1 ? ends.end : ends.start).distanceTo(onCurtainCircle(c.angle)), 1e-3);
  // Asks that the arc passes through the expected angle, which tells the two ways round the circle
  // apart. An arc with the right ends that ran the other way would miss that point.
  EXPECT_LT(KyGeCircArc3d(ends.start, ends.mid, ends.end).distanceTo(onCurtainCircle(c.middle)),
            1e-3);
  // The outline drawn while dragging shows the arc the wall now has.
  EXPECT_LT(outline->startPoint().distanceTo(ends.start), 1e-3);
  EXPECT_LT(outline->endPoint().distanceTo(ends.end), 1e-3);
  // The outline's middle must lie on the wall's arc too. Its ends alone would fit either of the
  // two arcs between them.
  EXPECT_LT(KyGeCircArc3d(ends.start, ends.mid, ends.end).distanceTo(outline->midPoint()), 1e-3);
}

constexpr double kCurtainPi = std::numbers::pi;

// With the end dragged back to 1.25 pi the arc is left with a quarter of its sweep, from pi to
// 1.25 pi, and no longer contains its old middle, so that point can't be used to refit it. With
// the end at 0.25 pi the arc grows past a half circle, from pi to 2.25 pi. Dropping one end on the
// other is refused.
INSTANTIATE_TEST_SUITE_P(
    Drags, QorCurtainWallAngleDragTest,
    ::testing::Values(
        CurtainWallAngleDragCase{"EndBackPastTheMiddle", 1, 1.25 * kCurtainPi, Kymo::eOk,
                                 1.125 * kCurtainPi},
        CurtainWallAngleDragCase{"EndFurtherRound", 1, 0.25 * kCurtainPi, Kymo::eOk,
                                 1.5 * kCurtainPi},
        CurtainWallAngleDragCase{"StartBackPastTheMiddle", 0, 1.75 * kCurtainPi, Kymo::eOk,
                                 1.875 * kCurtainPi},
        CurtainWallAngleDragCase{"EndOntoTheStart", 1, kCurtainPi, Kymo::eInvalidInput, 0},
        CurtainWallAngleDragCase{"StartOntoTheEnd", 0, 2 * kCurtainPi, Kymo::eInvalidInput, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct CurtainWallAngleTypedCase {
  const char* name;
  bool newAngle;
  int end;
  double value;
  Kymo::ErrorStatus status;
  /// Where the moved end is after, on the circle.
  double at;
};

class QorCurtainWallAngleTypedTest
    : public QorCurtainWallGripTest,
      public ::testing::WithParamInterface<CurtainWallAngleTypedCase> {};

// A typed angle moves the grip's end round the circle while the other end stays. A new angle is
// the arc's whole sweep, a change is added to the present sweep, and both work outwards from the
// fixed end, so the same value turns the two ends in opposite directions.
TEST_P(QorCurtainWallAngleTypedTest, ATypedAngleTurnsTheEndAboutTheCentre)
{
  const CurtainWallAngleTypedCase& c = GetParam();
  const KyDbObjectId id = arc();
  const QorGripPointArray2 grips = gripsOf(id);
  auto& grip = *gripsOfClass<QorGripCurtainWallLayoutCurveAngle>(grips).at(std::size_t(c.end));
  std::shared_ptr<QorGripDimSetValue> setter;
  if (c.newAngle)
    setter = typedInto<QorGripDimSetValueCurtainWallLayoutCurveAngleNew>(grip, &mSigned);
  else
    setter = typedInto<QorGripDimSetValueCurtainWallLayoutCurveAngleDelta>(grip, &mSigned);
  const CurtainWallState before = state(id);
  KyGeVector3d moved;
  EXPECT_EQ(type(id, *setter, c.value, &moved), c.status);
  if (c.status != Kymo::eOk) {
    EXPECT_EQ(state(id), before);
    return;
  }
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
  const KyGePoint3d now = c.end == 1 ? wall->endPoint() : wall->startPoint();
  EXPECT_LT(now.distanceTo(onCurtainCircle(c.at)), 1e-3);
  // The grip object keeps its picked point, so that point plus the reported offset must be the
  // place the end has now.
  EXPECT_LT((grip.gripPoint() + moved).distanceTo(now), 1e-3) << "the grip goes with the end";
}

// Examples: a new sweep of pi / 2 puts the end at pi + pi / 2, or the start at 2 pi - pi / 2. The
// value 7.0 is over a full turn, so the sweep becomes 7 - 2 pi, about 0.717. A change of 0.5 takes
// the end to 2 pi + 0.5 but the start to pi - 0.5. Zero, negative sweeps and a change as small as
// 1e-9 are refused.
INSTANTIATE_TEST_SUITE_P(
    Values, QorCurtainWallAngleTypedTest,
    ::testing::Values(
        CurtainWallAngleTypedCase{"NewAngleAtTheEnd", true, 1, kCurtainPi / 2, Kymo::eOk,
                                  1.5 * kCurtainPi + 0.0},
        CurtainWallAngleTypedCase{"NewAngleAtTheStartOntoTheMiddle", true, 0, kCurtainPi / 2,
                                  Kymo::eOk, 1.5 * kCurtainPi},
        CurtainWallAngleTypedCase{"NewAngleAtTheStart", true, 0, kCurtainPi / 3, Kymo::eOk,
                                  (2.0 - 1.0 / 3.0) * kCurtainPi},
        CurtainWallAngleTypedCase{"SevenIsSevenLessATurn", true, 1, 7.0, Kymo::eOk,
                                  kCurtainPi + 7.0 - 2 * kCurtainPi},
        CurtainWallAngleTypedCase{"NewZero", true, 1, 0.0, Kymo::eInvalidInput, 0},
        CurtainWallAngleTypedCase{"NewNegative", true, 1, -1.0, Kymo::eInvalidInput, 0},
        CurtainWallAngleTypedCase{"ChangeAtTheEnd", false, 1, 0.5, Kymo::eOk, 2 * kCurtainPi + 0.5},
        CurtainWallAngleTypedCase{"ChangeAtTheStart", false, 0, 0.5, Kymo::eOk, kCurtainPi - 0.5},
        CurtainWallAngleTypedCase{"ChangeTooSmall", false, 1, 1e-9, Kymo::eInvalidInput, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Here too the start's grip comes first, so a swapped pair of texts would be noticed.
TEST_F(QorCurtainWallGripTest, TheAngleGripsSayWhichEndTheyTurn)
{
  const QorGripPointArray2 grips = gripsOf(arc());
  const auto angles = gripsOfClass<QorGripCurtainWallLayoutCurveAngle>(grips);
  EXPECT_EQ(std::string(angles[0]->toolTip(nullptr)), qorEdifexText(4520));
  EXPECT_EQ(std::string(angles[1]->toolTip(nullptr)), qorEdifexText(4484));
}

struct CurtainWallRadiusDragCase {
  const char* name;
  /// Along the grip's radius, outwards.
  double outwards;
  Kymo::ErrorStatus status;
  double radius;
};

class QorCurtainWallRadiusDragTest
    : public QorCurtainWallGripTest,
      public ::testing::WithParamInterface<CurtainWallRadiusDragCase> {};

// Dragging the radius keeps the centre, unlike dragging the middle point, which keeps the ends.
// The ends therefore can't stay put: 0,0 is 3000 from the centre and is not on a circle of radius
// 4000.
TEST_P(QorCurtainWallRadiusDragTest, TheRadiusChangesAboutTheSameCentre)
{
  const CurtainWallRadiusDragCase& c = GetParam();
  const KyDbObjectId id = arc();
  const QorGripPointArray2 grips = gripsOf(id);
  auto& grip = *gripsOfClass<QorGripCurtainWallLayoutCurveRadius>(grips).at(0);
  // The grip stands on the arc's middle straight below the centre, so outwards is towards -Y.
  EXPECT_EQ(move(id, grip, KyGeVector3d(0, -c.outwards, 0)), c.status);
  const KyGeCircArc3d now = curtainArcOf(id);
  EXPECT_NEAR(now.radius(), c.radius, 1e-3);
  EXPECT_LT(now.center().distanceTo({3000, 0, 0}), 1e-3);
}

// Dragged onto the centre the radius would be zero, and this grip reports that as eZeroLength
// where others answer eInvalidInput. The arc keeps its 3000.
INSTANTIATE_TEST_SUITE_P(Drags, QorCurtainWallRadiusDragTest,
                         ::testing::Values(CurtainWallRadiusDragCase{"Out", 1000, Kymo::eOk, 4000},
                                           CurtainWallRadiusDragCase{"In", -1000, Kymo::eOk, 2000},
                                           CurtainWallRadiusDragCase{"OntoTheCentre", -3000,
                                                                     Kymo::eZeroLength, 3000}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CurtainWallRadiusTypedCase {
  const char* name;
  bool newRadius;
  bool signedValues;
  double value;
  Kymo::ErrorStatus status;
  double radius;
};

class QorCurtainWallRadiusTypedTest
    : public QorCurtainWallGripTest,
      public ::testing::WithParamInterface<CurtainWallRadiusTypedCase> {};

// Both radius setters want a signed dimension, even for a new radius, which could not be negative
// anyway. The radius is compared for refused values too, where it has to stay 3000.
TEST_P(QorCurtainWallRadiusTypedTest, ATypedRadiusMovesTheMiddleAlongItsRadius)
{
  const CurtainWallRadiusTypedCase& c = GetParam();
  const KyDbObjectId id = arc();
  const QorGripPointArray2 grips = gripsOf(id);
  auto& grip = *gripsOfClass<QorGripCurtainWallLayoutCurveRadius>(grips).at(0);
  QorEditDimension* dimension = c.signedValues ? &mSigned : &mUnsigned;
  std::shared_ptr<QorGripDimSetValue> setter;
  if (c.newRadius)
    setter = typedInto<QorGripDimSetValueCurtainWallLayoutCurveRadiusNew>(grip, dimension);
  else
    setter = typedInto<QorGripDimSetValueCurtainWallLayoutCurveRadiusDelta>(grip, dimension);
  KyGeVector3d moved;
  EXPECT_EQ(type(id, *setter, c.value, &moved), c.status);
  const KyGeCircArc3d now = curtainArcOf(id);
  EXPECT_NEAR(now.radius(), c.radius, 1e-3);
  // The middle lies straight below the centre 3000,0, so a radius of 4000 puts it at 3000,-4000
  // and the grip's offset is 1000 downwards.
  if (c.status == Kymo::eOk)
    EXPECT_LT((grip.gripPoint() + moved).distanceTo({3000, -c.radius, 0}), 1e-3)
        << "the grip lands on the new middle";
}

// A change of zero is refused and not taken as success, and so is one of -3000, which would leave
// no radius.
INSTANTIATE_TEST_SUITE_P(
    Values, QorCurtainWallRadiusTypedTest,
    ::testing::Values(
        CurtainWallRadiusTypedCase{"New", true, true, 4000, Kymo::eOk, 4000},
        CurtainWallRadiusTypedCase{"NewZero", true, true, 0, Kymo::eInvalidInput, 3000},
        CurtainWallRadiusTypedCase{"NewUnsignedIsRefused", true, false, 4000, Kymo::eInvalidInput,
                                   3000},
        CurtainWallRadiusTypedCase{"Grows", false, true, 500, Kymo::eOk, 3500},
        CurtainWallRadiusTypedCase{"Shrinks", false, true, -500, Kymo::eOk, 2500},
        CurtainWallRadiusTypedCase{"ShrinksToNothing", false, true, -3000, Kymo::eInvalidInput,
                                   3000},
        CurtainWallRadiusTypedCase{"NoChange", false, true, 0, Kymo::eInvalidInput, 3000},
        CurtainWallRadiusTypedCase{"ChangeUnsignedIsRefused", false, false, 500,
                                   Kymo::eInvalidInput, 3000}),
    [](const auto& info) { return std::string(info.param.name); });

// The arc grips are made by hand on a straight wall, which the factory doesn't do. They must
// refuse a real drag and leave the baseline straight, so a grip that outlives a change of the
// wall's kind can't bend it.
TEST_F(QorCurtainWallGripTest, ArcGripsOnAStraightWallOrWithoutOneRefuse)
{
  const KyDbObjectId id = straight();
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
  QorGripCurtainWallLayoutCurve3rdPoint third(&mPick, wall.get());
  QorGripCurtainWallLayoutCurveAngle angle(&mPick, wall.get(), 1, false);
  QorGripCurtainWallLayoutCurveRadius radius(&mPick, wall.get(), {0, -3000, 0});
  for (QorGrip* grip : std::initializer_list<QorGrip*>{&third, &angle, &radius}) {
    EXPECT_EQ(grip->applyGripMove(wall.get(), {0, 100, 0}), Kymo::eInvalidInput);
    EXPECT_EQ(grip->applyGripMove(nullptr, {0, 100, 0}), Kymo::eWrongObjectType);
  }
  EXPECT_EQ(wall->baselineKind(), QorCurtainWallData::kStraight);
}

// ---- lengthen, move and reverse ----

struct CurtainWallLengthenCase {
  const char* name;
  int end;
  KyGeVector3d offset;
  Kymo::ErrorStatus status;
  // The trailing underscore keeps the expected end point apart from the field end, which is the
  // number of the dragged end.
  KyGePoint3d start, end_;
};

class QorCurtainWallLengthenTest : public QorCurtainWallGripTest,
                                   public ::testing::WithParamInterface<CurtainWallLengthenCase> {};

// The grip itself moves the end wherever the offset says in the plan and drops the z part, so
// 0,500,800 puts the end at 6000,500,0. Staying on the wall's line is the work of its constraint,
// which the hold test below checks.
TEST_P(QorCurtainWallLengthenTest, TheDraggedEndMovesInThePlan)
{
  const CurtainWallLengthenCase& c = GetParam();
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  auto& grip = *gripsOfClass<QorGripCurtainWallLayoutLengthen>(grips).at(std::size_t(c.end));
  EXPECT_EQ(grip.endKind(), c.end);
  EXPECT_EQ(move(id, grip, c.offset), c.status);
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
  EXPECT_LT(wall->startPoint().distanceTo(c.start), kCurtainTol);
  EXPECT_LT(wall->endPoint().distanceTo(c.end_), kCurtainTol);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, QorCurtainWallLengthenTest,
    ::testing::Values(
        CurtainWallLengthenCase{"EndOut", 1, {1000, 0, 0}, Kymo::eOk, {0, 0, 0}, {7000, 0, 0}},
        CurtainWallLengthenCase{"StartIn", 0, {1000, 0, 0}, Kymo::eOk, {1000, 0, 0}, {6000, 0, 0}},
        CurtainWallLengthenCase{
            "SidewaysOnlyInThePlan", 1, {0, 500, 800}, Kymo::eOk, {0, 0, 0}, {6000, 500, 0}},
        CurtainWallLengthenCase{
            "OntoTheOtherEnd", 1, {-6000, 0, 0}, Kymo::eInvalidInput, {0, 0, 0}, {6000, 0, 0}},
        CurtainWallLengthenCase{"NoMove", 0, {0, 0, 0}, Kymo::eOk, {0, 0, 0}, {6000, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct CurtainWallLengthenHoldCase {
  const char* name;
  int end;
  KyGePoint3d cursor;
  double heldX;
};

class QorCurtainWallLengthenHoldTest
    : public QorCurtainWallGripTest,
      public ::testing::WithParamInterface<CurtainWallLengthenHoldCase> {};

// The wall runs from 0,0 to 6000,0; a lengthen grip follows the cursor only
// along the wall's line, shortening the wall as readily as lengthening it.
TEST_P(QorCurtainWallLengthenHoldTest, TheDraggedEndStaysOnTheWallsLine)
{
  // Asks the constraint alone and does not move the wall: begin the drag, feed the cursor, read
  // the held point. The cursor's y is dropped, so 7000,400 is held at 7000,0, and points inside
  // the wall are accepted as well as points beyond its ends.
  const CurtainWallLengthenHoldCase& c = GetParam();
  const QorGripPointArray2 grips = gripsOf(straight());
  auto& grip = *gripsOfClass<QorGripCurtainWallLayoutLengthen>(grips).at(std::size_t(c.end));
  ASSERT_TRUE(grip.constraint());
  grip.constraint()->onBeginDrag();
  grip.constraint()->setInputPoint(c.cursor);
  KyGePoint3d held;
  ASSERT_EQ(grip.constraint()->constrainPoint(held), Kymo::eOk);
  expectCurtainAt(held, c.heldX, 0, "held end");
}

INSTANTIATE_TEST_SUITE_P(
    Drags, QorCurtainWallLengthenHoldTest,
    ::testing::Values(CurtainWallLengthenHoldCase{"EndPulledOut", 1, {7000, 400, 0}, 7000},
                      CurtainWallLengthenHoldCase{"EndPushedIn", 1, {4000, 300, 0}, 4000},
                      CurtainWallLengthenHoldCase{"StartPulledOut", 0, {-1000, -200, 0}, -1000},
                      CurtainWallLengthenHoldCase{"StartPushedIn", 0, {2000, -300, 0}, 2000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorCurtainWallGripTest, ALengthenGripOfNoEndRefuses)
{
  const KyDbObjectId id = straight();
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
  // End 2 is neither start nor end, and the factory builds no such grip. The drag must be refused
  // rather than taken as a drag of one of the real ends.
  QorGripCurtainWallLayoutLengthen grip(&mPick, wall.get(), 2);
  EXPECT_EQ(grip.applyGripMove(wall.get(), {100, 0, 0}), Kymo::eInvalidInput);
  EXPECT_EQ(grip.applyGripMove(nullptr, {100, 0, 0}), Kymo::eWrongObjectType);
}

struct CurtainWallLengthTypedCase {
  const char* name;
  bool newLength;
  int end;
  double value;
  Kymo::ErrorStatus status;
  double startX, endX;
};

class QorCurtainWallLengthTypedTest
    : public QorCurtainWallGripTest,
      public ::testing::WithParamInterface<CurtainWallLengthTypedCase> {};

// The other end stays and the typed length is counted from it: at the start a new length of 4000
// gives 6000 - 4000 = 2000, and a change of 500 moves the start outwards to -500.
TEST_P(QorCurtainWallLengthTypedTest, ATypedLengthMovesTheGripsEnd)
{
  const CurtainWallLengthTypedCase& c = GetParam();
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  auto& grip = *gripsOfClass<QorGripCurtainWallLayoutLengthen>(grips).at(std::size_t(c.end));
  std::shared_ptr<QorGripDimSetValue> setter;
  if (c.newLength)
    setter = typedInto<QorGripDimSetValueCurtainWallLayoutLengthenNew>(grip, &mSigned);
  else
    setter = typedInto<QorGripDimSetValueCurtainWallLayoutLengthenDelta>(grip, &mSigned);
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
  EXPECT_EQ(setter->setValue(wall.get(), c.value), c.status);
  expectCurtainAt(wall->startPoint(), c.startX, 0, "start");
  expectCurtainAt(wall->endPoint(), c.endX, 0, "end");
}

// A change that leaves no length, -6000 or -7000, reports success but changes nothing. The change
// setter of the start and end grips refuses the same thing with eInvalidInput, so the two should
// not be swapped for each other without care.
INSTANTIATE_TEST_SUITE_P(
    Values, QorCurtainWallLengthTypedTest,
    ::testing::Values(
        CurtainWallLengthTypedCase{"NewAtTheEnd", true, 1, 4000, Kymo::eOk, 0, 4000},
        CurtainWallLengthTypedCase{"NewAtTheStart", true, 0, 4000, Kymo::eOk, 2000, 6000},
        CurtainWallLengthTypedCase{"NewZero", true, 1, 0, Kymo::eInvalidInput, 0, 6000},
        CurtainWallLengthTypedCase{"NewNegative", true, 1, -1000, Kymo::eInvalidInput, 0, 6000},
        CurtainWallLengthTypedCase{"ChangeAtTheEnd", false, 1, 500, Kymo::eOk, 0, 6500},
        CurtainWallLengthTypedCase{"ChangeAtTheStart", false, 0, 500, Kymo::eOk, -500, 6000},
        CurtainWallLengthTypedCase{"ChangeToNothingChangesNothing", false, 1, -6000, Kymo::eOk, 0,
                                   6000},
        CurtainWallLengthTypedCase{"ChangePastTheOtherEndChangesNothing", false, 0, -7000,
                                   Kymo::eOk, 0, 6000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorCurtainWallGripTest, TheLocationGripMovesTheWholeWallInSpace)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  auto& grip = *gripsOfClass<QorGripCurtainWallLayoutLocation>(grips).at(0);
  expectCurtainAt(grip.gripPoint(), 3000, 0, "in the middle");
  const CurtainWallState before = state(id);
  // Unlike the end grips, which accept a zero drag, this one answers it with eZeroLength, and the
  // wall stays as it was.
  EXPECT_EQ(move(id, grip, {0, 0, 0}), Kymo::eZeroLength);
  EXPECT_EQ(state(id), before);
  EXPECT_EQ(grip.applyGripMove(nullptr, {1, 0, 0}), Kymo::eWrongObjectType);
  // The z part is kept here, while the end and lengthen grips drop it: the whole wall moves in
  // space and its data stay the same.
  EXPECT_EQ(move(id, grip, {100, 200, 300}), Kymo::eOk);
  const CurtainWallState after = state(id);
  EXPECT_LT(after.location.distanceTo({100, 200, 300}), kCurtainTol);
  EXPECT_EQ(after.data, before.data) << "the same wall elsewhere";
}

struct CurtainWallLocationPlaceCase {
  const char* name;
  bool arcWall;
  double x, y;
};

class QorCurtainWallLocationPlaceTest
    : public QorCurtainWallGripTest,
      public ::testing::WithParamInterface<CurtainWallLocationPlaceCase> {};

TEST_P(QorCurtainWallLocationPlaceTest, TheLocationGripStandsAtTheWallsCentre)
{
  const CurtainWallLocationPlaceCase& c = GetParam();
  // Checks the place alone, for a plain straight wall and a plain arc; the move itself is tested
  // above.
  const QorGripPointArray2 grips = gripsOf(c.arcWall ? arc() : straight());
  const auto location = gripsOfClass<QorGripCurtainWallLayoutLocation>(grips);
  ASSERT_EQ(location.size(), 1u);
  expectCurtainAt(location[0]->gripPoint(), c.x, c.y, "location grip");
}

INSTANTIATE_TEST_SUITE_P(
    Walls, QorCurtainWallLocationPlaceTest,
    ::testing::Values(CurtainWallLocationPlaceCase{"StraightAtItsMiddle", false, 3000, 0},
                      // The lower half circle's middle is 3000,-3000; its centre 3000,0.
                      CurtainWallLocationPlaceCase{"ArcAtItsCircleCentre", true, 3000, 0}),
    [](const auto& info) { return std::string(info.param.name); });

/// What reversing turns about: the ends and both miters.
struct CurtainWallEnds {
  KyGePoint3d start, end;
  // Whether a miter is set at that end. The angle next to it means something only when this is
  // true.
  bool startMiter, endMiter;
  double startAngle = 0.0, endAngle = 0.0;
};

CurtainWallEnds curtainEndsOf(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
  CurtainWallEnds ends{wall->startPoint(), wall->endPoint(), false, false};
  // One call gives both answers: the return value says whether there is a miter and the argument
  // receives its angle.
  ends.startMiter = wall->assemblyImp()->startMiterAngle(ends.startAngle);
  ends.endMiter = wall->assemblyImp()->endMiterAngle(ends.endAngle);
  return ends;
}

// Only the start gets a miter, so the test can see it change ends. After one click the 0.25 sits
// at the end and the start has none; after the second it is back at the start.
TEST_F(QorCurtainWallGripTest, ReversingTwiceRestoresTheEndsAndMiters)
{
  const KyDbObjectId id = straight();
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->assemblyImp()->setStartMiterAngle(true, 0.25), Kymo::eOk);
  }
  const QorGripPointArray2 grips = gripsOf(id);
  auto& grip = *gripsOfClass<QorGripCurtainWallLayoutReverse>(grips).at(0);
  // A click and not a drag: the grip opens the wall itself, so no guard may be open here. The same
  // grip object serves for both clicks, although the first has turned the wall round under it.
  ASSERT_EQ(grip.hotGrip(0), Kymo::eHandledGripClick);
  const CurtainWallEnds once = curtainEndsOf(id);
  EXPECT_LT(once.start.distanceTo({6000, 0, 0}), kCurtainTol);
  EXPECT_LT(once.end.distanceTo({0, 0, 0}), kCurtainTol);
  EXPECT_FALSE(once.startMiter);
  EXPECT_TRUE(once.endMiter);
  EXPECT_NEAR(once.endAngle, 0.25, kCurtainTol);
  ASSERT_EQ(grip.hotGrip(0), Kymo::eHandledGripClick);
  const CurtainWallEnds twice = curtainEndsOf(id);
  EXPECT_LT(twice.start.distanceTo({0, 0, 0}), kCurtainTol);
  EXPECT_LT(twice.end.distanceTo({6000, 0, 0}), kCurtainTol);
  EXPECT_TRUE(twice.startMiter);
  EXPECT_NEAR(twice.startAngle, 0.25, kCurtainTol);
  EXPECT_FALSE(twice.endMiter);
}

TEST_F(QorCurtainWallGripTest, AReversedArcRunsBackThroughTheSamePoints)
{
  const KyDbObjectId id = arc();
  const QorGripPointArray2 grips = gripsOf(id);
  ASSERT_EQ(gripsOfClass<QorGripCurtainWallLayoutReverse>(grips).at(0)->hotGrip(0),
            Kymo::eHandledGripClick);
  const KyGeCircArc3d now = curtainArcOf(id);
  EXPECT_LT(now.startPoint().distanceTo({6000, 0, 0}), 1e-3);
  EXPECT_LT(now.endPoint().distanceTo({0, 0, 0}), 1e-3);
  // The ends alone would also fit the upper half circle, so the old middle has to lie on the
  // reversed arc as well.
  EXPECT_LT(now.distanceTo({3000, -3000, 0}), 1e-3);
}

TEST_F(QorCurtainWallGripTest, AWallHeldOpenElsewhereIsNotReversed)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  // Held open for reading, which keeps the grip from opening the wall for writing. The click has
  // to report the failure and leave the wall running the same way.
  KyDbOpenGuard<QorDbCurtainWallLayout> held(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(gripsOfClass<QorGripCurtainWallLayoutReverse>(grips).at(0)->hotGrip(0),
            Kymo::eInvalidInput);
  EXPECT_LT(held->startPoint().distanceTo({0, 0, 0}), kCurtainTol);
}

// ---- grid editing ----

TEST_F(QorCurtainWallModeGripTest, TheEnteringGripAsksTheModeToEnter)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  auto& grip = *gripsOfClass<QorGripCurtainWallLayoutEditGrid>(grips).at(0);
  EXPECT_EQ(grip.state(), 0);
  EXPECT_EQ(std::string(grip.toolTip(nullptr)), qorEdifexText(4482));
  // Empties the recorded output, so that the next take() holds only what the click printed.
  mOutput.take();
  EXPECT_EQ(grip.hotGrip(0), Kymo::eInvalidInput) << "the hot grip turns warm again";
  // The text is searched without its first character, so the check does not hang on how the
  // message begins.
  EXPECT_EQ(mOutput.take().find(qorEdifexText(1605).substr(1)), std::string::npos)
      << "the mode sends the command; the grip prints nothing";
  ASSERT_EQ(mMode.entered.size(), 1u);
  EXPECT_EQ(mMode.entered[0], id);
  EXPECT_TRUE(mMode.left.empty());
}

TEST_F(QorCurtainWallModeGripTest, TheLeavingGripLeavesWhateverTheModeSays)
{
  const KyDbObjectId id = straight();
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
  // The third argument is the flag and the last the state: 1 makes it the grip that leaves the
  // mode, 0 the one that enters. Among leaving grips the flag picks between two hints.
  QorGripCurtainWallLayoutEditGrid flagged(&mPick, wall.get(), true, 1);
  QorGripCurtainWallLayoutEditGrid plain(&mPick, wall.get(), false, 1);
  EXPECT_EQ(std::string(flagged.toolTip(nullptr)), qorEdifexText(4486));
  EXPECT_EQ(std::string(plain.toolTip(nullptr)), qorEdifexText(7347));
  mOutput.take();
  // The recording mode reports a failure, yet the click counts as handled. The leaving grip
  // therefore does not pass the mode's status on.
  EXPECT_EQ(flagged.hotGrip(0), Kymo::eHandledGripClick) << "the host asks for new grips";
  EXPECT_EQ(mOutput.take().find(qorEdifexText(1606).substr(1)), std::string::npos)
      << "the mode sends the command; the grip prints nothing";
  ASSERT_EQ(mMode.left.size(), 1u);
  // Leaving is asked of the wall's drawing and not of the wall, so the mode gets the database
  // where enter() gets the object id.
  EXPECT_EQ(mMode.left[0], drawing());
  EXPECT_TRUE(mMode.entered.empty());
}

TEST_F(QorCurtainWallModeGripTest, OnlyTheClickGripsRunAsOneUndoStep)
{
  // A click changes the wall inside one undo group; a drag is undone as the host's move.
  const QorGripPointArray2 grips = gripsOf(straight());
  for (const auto& grip : grips) {
    const bool click = grip->isA() == kCwReverse() || grip->isA() == kCwEditGrid();
    EXPECT_EQ(grip->gripData()->flag(QorGripData::kActionGrip), click) << grip->isA();
  }
}

// The two states answer a click differently: 0, the entering grip, with eInvalidInput, and 1, the
// leaving grip, with eHandledGripClick.
TEST_F(QorCurtainWallGripTest, WithoutAModeTheClickStillSaysSoAndAnswers)
{
  const KyDbObjectId id = straight();
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
  QorGripCurtainWallLayoutEditGrid entering(&mPick, wall.get(), false, 0);
  QorGripCurtainWallLayoutEditGrid leaving(&mPick, wall.get(), false, 1);
  EXPECT_EQ(entering.hotGrip(0), Kymo::eInvalidInput);
  EXPECT_EQ(leaving.hotGrip(0), Kymo::eHandledGripClick);
}

struct CurtainWallEditGridColourCase {
  const char* name;
  bool flag;
  // The kind of colour asked of the grip manager: 1 for a grip with the flag set and 2 for one
  // without.
  int colourKind;
};

class QorCurtainWallEditGridColourTest
    : public QorCurtainWallGripTest,
      public ::testing::WithParamInterface<CurtainWallEditGridColourCase> {};

TEST_P(QorCurtainWallEditGridColourTest, TheFlagPicksTheGripsColour)
{
  const CurtainWallEditGridColourCase& c = GetParam();
  const QorGripManager* manager = QorCoreServices::existingInstance()->gripManager();
  ASSERT_TRUE(manager);
  // If both kinds had the same colour the comparison below would pass whatever the grip chose, so
  // this is settled first.
  ASSERT_NE(manager->colorFor(1, 0), manager->colorFor(2, 0)) << "the two kinds must differ";
  const KyDbObjectId id = straight();
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
  // Goes through both states with the same expected colour: the flag decides it, not whether the
  // grip enters or leaves.
  for (const int state : {0, 1}) {
    QorGripCurtainWallLayoutEditGrid grip(&mPick, wall.get(), c.flag, state);
    ASSERT_TRUE(grip.glyph());
    EXPECT_EQ(grip.glyph()->color().value(), manager->colorFor(c.colourKind, 0)) << state;
  }
}

INSTANTIATE_TEST_SUITE_P(Flags, QorCurtainWallEditGridColourTest,
                         ::testing::Values(CurtainWallEditGridColourCase{"FlagClear", false, 2},
                                           CurtainWallEditGridColourCase{"FlagSet", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CurtainWallEditGridTurnCase {
  const char* name;
  KyGeVector3d direction;
  KyGeVector3d after;
};

class QorCurtainWallEditGridTurnTest
    : public QorCurtainWallGripTest,
      public ::testing::WithParamInterface<CurtainWallEditGridTurnCase> {};

// Turning the grip to the view replaces its Y axis, and a direction along that axis has to be
// replaced with it, or it would stay pointing up out of the plan. The test shows where each of the
// directions ends up.
TEST_P(QorCurtainWallEditGridTurnTest, AGripAlongItsYAxisIsTurnedRound)
{
  const CurtainWallEditGridTurnCase& c = GetParam();
  const KyDbObjectId id = straight();
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
  QorGripCurtainWallLayoutEditGrid grip(&mPick, wall.get(), false, 0);
  // The axes are set by hand to stand the grip upright in the wall's plane, with X along the wall
  // and Y up. The direction is set after them, since the cases are described relative to the Y
  // axis.
  grip.setGripPoint({3000, 0, 0});
  grip.setXAxis(KyGeVector3d::kXAxis);
  grip.setYAxis(KyGeVector3d::kZAxis);
  grip.setDirection(c.direction);
  // Seen from above the grip standing in the wall's plane is laid down: its
  // Y axis becomes the wall's face normal, 0,-1,0.
  ASSERT_TRUE(grip.reorientToView({0, 0, 1}));
  EXPECT_TRUE(grip.yAxis().isCodirectionalTo({0, -1, 0}));
  // A direction of 0,0,1, along the old Y axis, becomes 0,1,0, against the new one at 0,-1,0, and
  // the opposite direction becomes 0,-1,0. The direction 1,0,0 lies along the X axis and is left
  // alone. The message prints the direction found, as the check itself would only say false.
  EXPECT_TRUE(grip.direction().isCodirectionalTo(c.after))
      << grip.direction().x << "," << grip.direction().y << "," << grip.direction().z;
}

INSTANTIATE_TEST_SUITE_P(
    Turns, QorCurtainWallEditGridTurnTest,
    ::testing::Values(
        CurtainWallEditGridTurnCase{"WithTheYAxisIsTurnedAgainstTheNewOne", {0, 0, 1}, {0, 1, 0}},
        CurtainWallEditGridTurnCase{"AgainstTheYAxisIsTurnedWithTheNewOne", {0, 0, -1}, {0, -1, 0}},
        CurtainWallEditGridTurnCase{"AnyOtherWayIsLeft", {1, 0, 0}, {1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
