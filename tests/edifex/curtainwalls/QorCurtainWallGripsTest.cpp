// QorCurtainWallGripsTest.cpp - the grips of a picked curtain wall: which
// the factory builds for straight, arc, shaped and curve-following walls,
// how dragging an end stretches and turns a straight wall or bends an arc,
// and what typed lengths and turns do, refusals leaving the wall as it was.
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>

#include "KyDbPolyline.h"
#include "KyGeCircArc3d.h"
#include "QorCurtainWallEndGrips.h"
#include "QorDbCurtainWallLayout.h"
#include "QorEdifexModuleTest.h"
#include "QorGripHostRecords.h"
#include "QorEditDimensions.h"
#include "QorGeProfile.h"
#include "QorGeShapeBuilders.h"
#include "QorGripConstraints.h"
#include "QorGripDimensionsAngle.h"
#include "QorGripDimensionsLength.h"
#include "QorGripFactoryCurtainWallLayout.h"
#include "QorGripTypedConstraints.h"

namespace {

constexpr double kCurtainTol = 1e-6;
const KyGeVector3d kCurtainView(0, 0, 1);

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
  bool operator==(const CurtainWallState&) const = default;
};

class QorCurtainWallGripTest : public QorEdifexDocumentTest {
protected:
  KyDbObjectId addWall(const std::function<Kymo::ErrorStatus(QorDbCurtainWallLayout&)>& shape,
                       bool shaped = false)
  {
    auto wall = std::make_unique<QorDbCurtainWallLayout>();
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(shape(*wall), Kymo::eOk);
    if (shaped) {
      auto profile = std::make_unique<QorGeProfile>();
      qorAddRectangleRing(6000, 3000, 0, KyGeVector2d(3000, 1500), *profile);
      EXPECT_EQ(wall->assemblyImp()->setBoundaryProfile(std::move(profile)), Kymo::eOk);
    }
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
          return wall.setArcBaseline(KyGeCircArc3d({0, 0, 0}, {3000, -3000, 0}, {6000, 0, 0}),
                                     KyGeVector3d::kZAxis);
        },
        shaped);
  }
  KyDbObjectId alongPolyline()
  {
    auto line = std::make_unique<KyDbPolyline>();
    line->addVertexAt(0, KyGePoint2d(0, 5000));
    line->addVertexAt(1, KyGePoint2d(3000, 5000));
    line->addVertexAt(2, KyGePoint2d(3000, 8000));
    const KyDbObjectId curve = add(std::move(line));
    return addWall([&](auto& wall) { return wall.setCurveBaseline(curve); });
  }

  QorGripPointArray2 gripsOf(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    QorGripPointArray2 grips;
    EXPECT_EQ(mPick.createGrips(entity.get(), 10.0, kCurtainView, grips), Kymo::eOk);
    return grips;
  }
  QorGripCurtainWallLayoutStartAndEnd& endGrip(const QorGripPointArray2& grips, int end)
  {
    return *QorGripCurtainWallLayoutStartAndEnd::cast(grips.at(std::size_t(end)).get());
  }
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
    const Kymo::ErrorStatus es = setter.applyValue(wall.get(), value, offset);
    if (moved)
      *moved = offset;
    return es;
  }
  /// The setter typed into a live dimension that takes signed values or not.
  template <class Setter>
  std::shared_ptr<Setter> typedInto(QorGrip& grip, QorEditDimension* dimension)
  {
    auto setter = std::make_shared<Setter>(&grip);
    setter->setEditDimension(dimension);
    return setter;
  }
  CurtainWallState state(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
    return {wall->data(), wall->location(), wall->xAxis()};
  }
  KyGePoint3d endPoint(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
    return wall->endPoint();
  }

  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    mSigned.setAllowsNegative(true);
  }

  QorGripFactoryCurtainWallLayoutPick mPick;
  QorEditDimensionLength mSigned;
  QorEditDimensionLength mUnsigned;
};

// ---- the factory ----

struct CurtainWallFactoryCase {
  const char* name;
  bool arcWall;
  bool shaped;
  KyRxClass* (*constraint)();
  /// The classes of the dimension sets of each end grip, in order.
  std::vector<KyRxClass* (*)()> dimensions;
};

KyRxClass* noCurtainWallClass()
{
  return nullptr;
}

class QorCurtainWallFactoryTest : public QorCurtainWallGripTest,
                                  public ::testing::WithParamInterface<CurtainWallFactoryCase> {};

TEST_P(QorCurtainWallFactoryTest, EachEndGetsItsConstraintAndDimensions)
{
  const CurtainWallFactoryCase& c = GetParam();
  const KyDbObjectId id = c.arcWall ? arc(c.shaped) : straight(c.shaped);
  const QorGripPointArray2 grips = gripsOf(id);
  ASSERT_EQ(grips.size(), 2u);
  for (int end = 0; end < 2; ++end) {
    const auto& grip = endGrip(grips, end);
    EXPECT_EQ(grip.endKind(), end);
    expectCurtainAt(grip.gripPoint(), end == 0 ? 0.0 : 6000.0, 0.0, "on its end");
    EXPECT_EQ(grip.constraint() ? grip.constraint()->isA() : nullptr, c.constraint());
    ASSERT_EQ(grip.numDimensions(), int(c.dimensions.size()));
    for (int at = 0; at < grip.numDimensions(); ++at)
      EXPECT_EQ(grip.dimensionsAt(at)->isA(), c.dimensions[std::size_t(at)]()) << at;
  }
}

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
  double midY;
  double arcAngle;
};

class QorCurtainWallArcPlacesTest : public QorCurtainWallGripTest,
                                    public ::testing::WithParamInterface<CurtainWallArcCase> {};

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
  EXPECT_FALSE(at.isReversed);
  // The tangents run along the arc from its start to its end.
  EXPECT_NEAR(at.startTangent.y, c.midY < 0 ? -1.0 : 1.0, kCurtainTol);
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

TEST_P(QorCurtainWallAxesTest, EachEndGripPointsAwayFromTheWallWithItsPlaneFacingUp)
{
  const CurtainWallAxesCase& c = GetParam();
  const QorGripPointArray2 grips = gripsOf(c.arcWall ? arc() : straight());
  const auto& grip = endGrip(grips, c.end);
  expectCurtainAt(KyGePoint3d() + grip.xAxis(), c.outX, c.outY, "x axis");
  const KyGeVector3d up = grip.xAxis().crossProduct(grip.yAxis());
  EXPECT_NEAR(up.z, 1.0, kCurtainTol) << "the grip's plane faces up";
}

INSTANTIATE_TEST_SUITE_P(
    Ends, QorCurtainWallAxesTest,
    ::testing::Values(CurtainWallAxesCase{"StraightStart", false, 0, -1, 0},
                      CurtainWallAxesCase{"StraightEnd", false, 1, 1, 0},
                      // The lower half circle leaves its start downwards and comes back up.
                      CurtainWallAxesCase{"ArcStart", true, 0, 0, 1},
                      CurtainWallAxesCase{"ArcEnd", true, 1, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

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
  grip.constraint()->onBeginDrag();
  if (c.typedInto >= 0) {
    QorGripHostRecords host;
    KyDbDimDataPtrArray& records = host.records;
    grip.dimensionsAt(c.typedInto)->hotGripDimension(id, 1.0, records);
    ASSERT_FALSE(records.empty());
    // The first editable record takes the change of length or the turn.
    KyDbDimData* typed = nullptr;
    for (KyDbDimData* record : records)
      if (!typed && record->isEditable())
        typed = record;
    ASSERT_TRUE(typed);
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
    QorEditDimension::setDimValueCallback(typed, wall.get(), c.value, {});
  }
  grip.constraint()->setInputPoint(c.cursor);
  KyGePoint3d held;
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

TEST_F(QorCurtainWallGripTest, AWallAlongACurveGetsNoEndGrips)
{
  EXPECT_TRUE(gripsOf(alongPolyline()).empty());
}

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

TEST_F(QorCurtainWallGripTest, TheStartAndTheEndSayWhichTheyAre)
{
  const QorGripPointArray2 grips = gripsOf(straight());
  const std::string start = endGrip(grips, 0).toolTip(nullptr);
  const std::string end = endGrip(grips, 1).toolTip(nullptr);
  EXPECT_FALSE(start.empty());
  EXPECT_NE(start, end);
}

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
  KyGeVector3d offset;
  double startX, startY, endX, endY;
};

class QorCurtainWallDragTest : public QorCurtainWallGripTest,
                               public ::testing::WithParamInterface<CurtainWallDragCase> {};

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

INSTANTIATE_TEST_SUITE_P(
    Ends, QorCurtainWallDragTest,
    ::testing::Values(CurtainWallDragCase{"EndFurther", 1, {1000, 0, 0}, 0, 0, 7000, 0},
                      CurtainWallDragCase{"EndTurned", 1, {-6000, 6000, 0}, 0, 0, 0, 6000},
                      CurtainWallDragCase{"StartBack", 0, {-500, 0, 0}, -500, 0, 6000, 0},
                      CurtainWallDragCase{"StartUpIgnored", 0, {1000, 0, 700}, 1000, 0, 6000, 0},
                      CurtainWallDragCase{"StartPastTheEnd", 0, {9000, 0, 0}, 9000, 0, 6000, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorCurtainWallGripTest, ADragSampleMovesTheEndFromWhereItWasPicked)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  ASSERT_EQ(move(id, endGrip(grips, 1), {500, 0, 0}), Kymo::eOk);
  ASSERT_EQ(move(id, endGrip(grips, 1), {1000, 0, 0}), Kymo::eOk);
  expectCurtainAt(endPoint(id), 7000, 0, "each sample is the whole drag so far");
}

TEST_F(QorCurtainWallGripTest, AZeroDragChangesNothingYetRefreshesTheTurnAndTheOutline)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  auto& grip = endGrip(grips, 1);
  auto outline = std::make_shared<QorGripAdditionalGraphicsCurtainWallLayoutLocation>();
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(outline->setUp(wall.get()), Kymo::eOk);
  }
  outline->bits |= QorGripAdditionalGraphics::kDrawn;
  grip.setAdditionalGraphics(outline);
  const CurtainWallState before = state(id);
  EXPECT_EQ(move(id, grip, {0, 0, 0}), Kymo::eOk);
  EXPECT_EQ(state(id), before);
  EXPECT_FALSE(outline->bits & QorGripAdditionalGraphics::kDrawn) << "drawn again";
  expectCurtainAt(outline->midPoint(), 3000, 0, "outline middle");
}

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

TEST_F(QorCurtainWallGripTest, AnEndDroppedOnTheOtherIsRefused)
{
  const KyDbObjectId id = straight();
  const QorGripPointArray2 grips = gripsOf(id);
  const CurtainWallState before = state(id);
  EXPECT_EQ(move(id, endGrip(grips, 1), {-6000, 0, 0}), Kymo::eInvalidInput);
  EXPECT_EQ(move(id, endGrip(grips, 0), {6000, 0, 0}), Kymo::eInvalidInput);
  EXPECT_EQ(state(id), before);
}

TEST_F(QorCurtainWallGripTest, AGripWithoutAnEntityAnswers34)
{
  const QorGripPointArray2 grips = gripsOf(straight());
  EXPECT_EQ(endGrip(grips, 0).applyGripMove(nullptr, {1, 0, 0}), Kymo::eWrongObjectType);
}

TEST_F(QorCurtainWallGripTest, AWallAlongACurveIgnoresAnEndGrip)
{
  const KyDbObjectId id = alongPolyline();
  const CurtainWallState before = state(id);
  std::unique_ptr<QorGripCurtainWallLayoutStartAndEnd> grip;
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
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
  explicit CurtainWallRecordedAngle(QorGrip* grip)
      : QorGripDimensionsAngle(grip, nullptr, {}, {}, {}, {}, KyGeVector3d::kZAxis,
                               KyGeVector3d::kZAxis, 0.0, 0u, 0u)
  {
  }
  void setPointsAndCentre(const KyGePoint3d& first, const KyGePoint3d& arc,
                          const KyGePoint3d& second, const KyGePoint3d& centre) override
  {
    points = {first, arc, second, centre};
    QorGripDimensionsAngle::setPointsAndCentre(first, arc, second, centre);
  }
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
    grip->addDimensions(std::make_unique<QorGripDimensionsLength>(
        grip.get(), nullptr, KyGePoint3d(), KyGeVector3d::kYAxis, KyGeVector3d::kZAxis,
        KyGeVector3d::kZAxis, 0.0, 0u, 0u));
    auto recorded = std::make_unique<CurtainWallRecordedAngle>(grip.get());
    mAngle = recorded.get();
    grip->addDimensions(std::move(recorded));
    return grip;
  }
  CurtainWallRecordedAngle* mAngle = nullptr;
};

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

TEST_F(QorCurtainWallTurnTest, AZeroDragStillShowsTheTurn)
{
  const KyDbObjectId id = straight();
  auto grip = recordingEnd(id);
  ASSERT_EQ(move(id, *grip, {0, 0, 0}), Kymo::eOk);
  ASSERT_EQ(mAngle->points.size(), 4u);
  expectCurtainAt(mAngle->points[0], 6000, 0, "from the end");
  expectCurtainAt(mAngle->points[2], 6000, 0, "to the end");
}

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
  const KyGeCircArc3d through({0, 0, 0}, {3000, -3000, 0}, {8000, 1000, 0});
  EXPECT_NEAR(std::abs(wall->data().radius), through.radius(), 1e-3);
}

struct CurtainWallArcDragCase {
  const char* name;
  int end;
  KyGeVector3d offset;
};

class QorCurtainWallArcDragTest : public QorCurtainWallGripTest,
                                  public ::testing::WithParamInterface<CurtainWallArcDragCase> {};

TEST_P(QorCurtainWallArcDragTest, TheRadiusShownRunsFromTheNewCentreToTheDraggedEnd)
{
  const CurtainWallArcDragCase& c = GetParam();
  const KyDbObjectId id = arc();
  const QorGripPointArray2 grips = gripsOf(id);
  auto& grip = endGrip(grips, c.end);
  auto* radius = QorGripDimensionsLength::cast(grip.dimensionsAt(1));
  ASSERT_TRUE(radius);
  QorGripHostRecords host;
  radius->hotGripDimension(id, 1.0, host.records);
  ASSERT_TRUE(radius->hotEditDimension());
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(grip.applyGripMove(wall.get(), c.offset), Kymo::eOk);
    grip.notifyDimensions(wall.get(), 0);
  }
  const KyGePoint3d dragged = grip.gripPoint() + c.offset;
  const KyGePoint3d start = c.end == 0 ? dragged : KyGePoint3d(0, 0, 0);
  const KyGePoint3d end = c.end == 1 ? dragged : KyGePoint3d(6000, 0, 0);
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
  EXPECT_EQ(move(id, endGrip(grips, 0), {6000, 0, 0}), Kymo::eInvalidInput);
  EXPECT_EQ(move(id, endGrip(grips, 0), {3000, -3000, 0}), Kymo::eInvalidInput);
  EXPECT_EQ(state(id), before);
}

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
  bool signedDimension;
  bool attached;
  Kymo::ErrorStatus status;
  double endX;
};

class QorCurtainWallDeltaTest : public QorCurtainWallGripTest,
                                public ::testing::WithParamInterface<CurtainWallDeltaCase> {};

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
  auto atStart =
      typedInto<QorGripDimSetValueCurtainWallLayoutStartAndEndAngle>(endGrip(turned, 0), &mSigned);
  ASSERT_EQ(type(id, *atStart, std::numbers::pi / 2.0), Kymo::eOk);
  expectCurtainAt(state(id).location, 6000, 6000, "the start turned about the end");
}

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

} // namespace
