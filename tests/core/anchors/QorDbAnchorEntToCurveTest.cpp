// QorDbAnchorEntToCurveTest.cpp - entities anchored to curves: placements per
// curve kind and justification, the inverse of a placement, switching the
// base end, reversing, flips, refused placements and filing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "KyDb2dPolyline.h"
#include "KyDbCircle.h"
#include "KyDbEllipse.h"
#include "KyDbLine.h"
#include "KyDbPoint.h"
#include "KyDbPolyline.h"
#include "KyDbQdfFiler.h"
#include "KyDbSpline.h"
#include "KyRxDictionary.h"
#include "QorAnchorsTestEnv.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbBlockRef.h"
#include "QorDesc.h"
#include "QorScaleInfo.h"

namespace {

constexpr double kWidth = 0.9;

class QorAnchorEntToCurveTest : public QorAnchorsTest {
protected:
  /// An entity 0.9 wide, 0.2 deep and 2 high, centred on its location in X
  /// and Y, anchored to the curve with the X part's settings.
  KyDbObjectId addAnchored(KyDbObjectId curve, double offset, int justification, int base)
  {
    // No block is assigned; the scale alone gives the extents that the expected numbers count on.
    auto entity = std::make_unique<QorDbBlockRef>();
    entity->setScale(KyGeScale3d(kWidth, 0.2, 2));
    auto anchor = std::make_unique<QorDbAnchorEntToCurve>();
    // EXPECT is used because a gtest ASSERT returns without a value and can't stand in a function
    // that returns an id.
    EXPECT_EQ(anchor->setCurve(curve), Kymo::eOk);
    anchor->xAnchor().setOffset(offset);
    anchor->xAnchor().setObjectJustification(justification);
    anchor->xAnchor().setBaseReference(base);
    // The entity owns the anchor from here on, so the settings have to be made before this line.
    EXPECT_EQ(entity->setAnchor(std::move(anchor)), Kymo::eOk);
    const KyDbObjectId id = append(std::move(entity));
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
    // Placement happens here, once the entity is in the database. The guard closes the entity on
    // return, so that callers can open it again.
    geo->updateEcs(true);
    return id;
  }

  KyGePoint3d locationOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    return geo->location();
  }

  /// Runs `use` on the entity's anchor with the entity open for write.
  template <class Use> void withAnchor(KyDbObjectId id, Use use)
  {
    // The entity stays open for write during the whole call, so code inside `use` must work on the
    // geo it is handed and not open the id again for write.
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
    auto* anchor = QorDbAnchorEntToCurve::cast(geo->openAnchor());
    ASSERT_NE(anchor, nullptr);
    // The anchor has to be raised to write before its settings may change. The status is kept so
    // that the raise is undone below only if it was made here.
    const Kymo::ErrorStatus upgraded = anchor->upgradeOpen();
    // An ASSERT that fails inside `use` leaves just that lambda; the closing steps below and the
    // rest of the test still run.
    use(*geo, *anchor);
    if (upgraded == Kymo::eOk && anchor->isWriteEnabled())
      anchor->downgradeOpen();
    // Pairs with openAnchor above. An open left behind would keep the anchor from being opened for
    // write later.
    geo->closeAnchor();
  }

  KyDbObjectId addLine(double length)
  {
    return append(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(length, 0, 0)));
  }
};

TEST_F(QorAnchorEntToCurveTest, SwitchingTheBaseEndKeepsTheDoorWhereItIs)
{
  const KyDbObjectId line = addLine(5);
  const KyDbObjectId door = addAnchored(line, 1.0, 1, 0);
  // Its start side lies 1.0 from the line's start: its middle at 1.45.
  EXPECT_TRUE(locationOf(door).isEqualTo(KyGePoint3d(1.45, 0, 0))) << locationOf(door).x;
  withAnchor(door, [](QorDbGeo& geo, QorDbAnchorEntToCurve& anchor) {
    // The end side lies at 1.0 + 0.9 = 1.9, which is 1.9 - 5 = -3.1 from the line's end. The
    // switch rewrites offset, base and justification together, so that the middle stays at 5 - 3.1
    // - 0.45 = 1.45.
    ASSERT_EQ(anchor.switchBaseEnd(&geo), Kymo::eOk);
    EXPECT_NEAR(anchor.xAnchor().offset(), -3.1, 1e-12);
    EXPECT_EQ(anchor.xAnchor().baseReference(), 1);
    EXPECT_EQ(anchor.xAnchor().objectJustification(), 2);
    geo.updateEcs(true);
  });
  EXPECT_TRUE(locationOf(door).isEqualTo(KyGePoint3d(1.45, 0, 0))) << locationOf(door).x;
  // Measured from the end now, it follows the end when the line grows.
  {
    KyDbOpenGuard<KyDbLine> opened(line, KyDbOpenMode::eForWrite);
    opened->setEndPoint(KyGePoint3d(8, 0, 0));
  }
  // The end is at 8 now, so the middle is at 8 - 3.1 - 0.45 = 4.45. No updateEcs is called:
  // changing and closing the line is enough to move what is anchored to it.
  EXPECT_TRUE(locationOf(door).isEqualTo(KyGePoint3d(4.45, 0, 0))) << locationOf(door).x;
}

struct PlacementCase {
  const char* name;
  int curveKind; // 0 line of length 10, 1 circle of radius 5, 2 polyline (0,0) (4,0) (4,6)
  // Signed length along the curve from the base; a negative offset from the end runs back into the
  // curve.
  double offset;
  // The part of the entity that sits at the offset: 0 its middle, 1 its start side, 2 its end
  // side.
  int justification;
  // 0 measures from the curve's start, 1 from its end, 2 from its middle.
  int base;
  // The entity's location, which is its middle along the curve and not the side named by the
  // justification.
  KyGePoint3d want;
};

// On the circle the chord of half the entity (0.45) is the arc 10 asin(0.045).
const double kChordArc = 10 * std::asin(0.045);

// Worked examples: the end side at 10 - 1 = 9 puts the middle at 8.55; an offset of 1 from the
// middle gives 5 + 1 = 6; 6 along the polyline is 4 on the first leg and 2 up the second. Offsets
// of 20 and -3 are held to the line's ends. The table uses kChordArc, which is computed at run
// time, so it must stay below it.
const PlacementCase kPlacements[] = {
    {"lineMiddleFromStart", 0, 2, 0, 0, {2, 0, 0}},
    {"lineStartSideFromStart", 0, 2, 1, 0, {2.45, 0, 0}},
    {"lineEndSideFromStart", 0, 2, 2, 0, {1.55, 0, 0}},
    {"lineEndSideFromEnd", 0, -1, 2, 1, {8.55, 0, 0}},
    {"lineMiddleFromMiddle", 0, 1, 0, 2, {6, 0, 0}},
    {"lineBeyondTheEnd", 0, 20, 0, 0, {10, 0, 0}},
    {"lineBeforeTheStart", 0, -3, 0, 0, {0, 0, 0}},
    {"circleMiddle", 1, 5 * std::numbers::pi / 2, 0, 0, {0, 5, 0}},
    {"circleStartSide", 1, 0, 1, 0, {5 * std::cos(kChordArc / 5), 5 * std::sin(kChordArc / 5), 0}},
    {"polylineSecondLeg", 2, 6, 0, 0, {4, 2, 0}},
    {"polylineEndSideFromEnd", 2, 0, 2, 1, {4, 5.55, 0}},
};

// gtest finds this by the argument's type and prints the name instead of the struct's bytes. It
// has to stay in the same namespace as the struct.
void PrintTo(const PlacementCase& c, std::ostream* os)
{
  *os << c.name;
}

// Joins the helpers of the plain fixture with gtest's parameter interface, which TEST_P needs.
class QorAnchorEntToCurvePlacements : public QorAnchorEntToCurveTest,
                                      public ::testing::WithParamInterface<PlacementCase> {
protected:
  // Kinds other than 0 and 1 give the polyline. It is 4 + 6 = 10 long, the same as the line.
  KyDbObjectId addCurve(int kind)
  {
    if (kind == 0)
      return addLine(10);
    if (kind == 1)
      return append(std::make_unique<KyDbCircle>(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 5));
    auto polyline = std::make_unique<KyDbPolyline>();
    polyline->addVertexAt(0, KyGePoint2d(0, 0));
    polyline->addVertexAt(1, KyGePoint2d(4, 0));
    polyline->addVertexAt(2, KyGePoint2d(4, 6));
    return append(std::move(polyline));
  }
};

TEST_P(QorAnchorEntToCurvePlacements, PutTheEntityWhereItsJustificationSays)
{
  const PlacementCase& c = GetParam();
  const KyDbObjectId entity = addAnchored(addCurve(c.curveKind), c.offset, c.justification, c.base);
  const KyGePoint3d got = locationOf(entity);
  EXPECT_NEAR(got.x, c.want.x, 1e-9);
  EXPECT_NEAR(got.y, c.want.y, 1e-9);
  EXPECT_NEAR(got.z, c.want.z, 1e-9);
}

TEST_P(QorAnchorEntToCurvePlacements, SettingTheLocationOfAPlacementGivesItBack)
{
  const PlacementCase& c = GetParam();
  // Worked back, the entity's side is measured straight; on an arc its chord differs.
  if (c.curveKind == 1 && c.justification != 0)
    GTEST_SKIP();
  const KyDbObjectId entity = addAnchored(addCurve(c.curveKind), c.offset, c.justification, c.base);
  const KyGePoint3d placed = locationOf(entity);
  // The fixed seed gives the same sequence of lifts on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> lift(-2, 2);
  for (int i = 0; i < 4; ++i) {
    // Each target is measured from the first placement, so the lifts don't add up. It differs just
    // in Z, which leaves the place along the curve as it was.
    const KyGePoint3d target = placed + KyGeVector3d(0, 0, lift(random));
    {
      // The inner scope closes the entity before locationOf opens it again.
      KyDbOpenGuard<QorDbGeo> geo(entity, KyDbOpenMode::eForWrite);
      ASSERT_EQ(geo->setLocation(target), Kymo::eOk);
      geo->updateEcs(true);
    }
    const KyGePoint3d got = locationOf(entity);
    // Places beyond the curve's ends come back at the ends.
    if (std::string(c.name).find("Beyond") == std::string::npos &&
        std::string(c.name).find("Before") == std::string::npos)
      EXPECT_TRUE(got.isEqualTo(target)) << got.x << " " << got.y << " " << got.z;
    else
      EXPECT_NEAR(got.z, target.z, 1e-9);
  }
}

// Both TEST_P bodies above run over this table, so a new row has to hold for placing and for
// working back.
INSTANTIATE_TEST_SUITE_P(Cases, QorAnchorEntToCurvePlacements, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorAnchorEntToCurveTest, AnEntityTooWideForItsArcKeepsItsPlaceInsteadOfANaN)
{
  // Half the entity (0.45) is no chord of a circle of radius 0.2.
  const KyDbObjectId circle =
      append(std::make_unique<KyDbCircle>(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 0.2));
  // Both side justifications need the chord. The circle is 0.4 across and the chord 0.45, so the
  // arc sine would be asked for 0.45/0.4 = 1.125, which has no real answer.
  for (const int justification : {1, 2}) {
    SCOPED_TRACE(justification);
    const KyDbObjectId entity = addAnchored(circle, 0.1, justification, 0);
    const KyGePoint3d got = locationOf(entity);
    EXPECT_TRUE(std::isfinite(got.x) && std::isfinite(got.y) && std::isfinite(got.z));
    // The location expected is the origin, the place of an entity that was never put on the
    // circle.
    EXPECT_TRUE(got.isEqualTo(KyGePoint3d(0, 0, 0)));
  }
}

TEST_F(QorAnchorEntToCurveTest, AFlipMirrorsTheFrameAboutTheEntitysMiddle)
{
  const KyDbObjectId entity = addAnchored(addLine(10), 2, 1, 0);
  withAnchor(entity, [](QorDbGeo& geo, QorDbAnchorEntToCurve& anchor) {
    anchor.setFlipX(true);
    geo.updateEcs(true);
  });
  KyDbOpenGuard<QorDbGeo> geo(entity, KyDbOpenMode::eForRead);
  // Centred extents: the middle stays, X turns and the frame is left-handed.
  EXPECT_TRUE(geo->location().isEqualTo(KyGePoint3d(2.45, 0, 0)));
  // Only X is reversed. Turning one axis of a right-handed frame makes its determinant negative,
  // which the last check relies on.
  EXPECT_TRUE(geo->xAxis().isEqualTo(KyGeVector3d(-1, 0, 0)));
  EXPECT_TRUE(geo->yAxis().isEqualTo(KyGeVector3d(0, 1, 0)));
  EXPECT_TRUE(geo->zAxis().isEqualTo(KyGeVector3d(0, 0, 1)));
  KyGeMatrix3d ecs;
  geo->getEcs(ecs);
  EXPECT_LT(ecs.det(), 0.0);
}

TEST_F(QorAnchorEntToCurveTest, AFlippedEntityMovedToAPlaceIsPlacedThere)
{
  // One row for each set of flips that is on while the entity is moved.
  struct Row {
    const char* name;
    bool flipX, flipY, flipZ;
  };
  const Row rows[] = {
      {"flippedInY", false, true, false},
      {"flippedInZ", false, false, true},
      {"flippedInXAndY", true, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Built here and not by addAnchored, which takes no flips: they have to be set before the
    // anchor is handed over and the entity first placed.
    auto flipped = std::make_unique<QorDbBlockRef>();
    flipped->setScale(KyGeScale3d(kWidth, 0.2, 2));
    auto anchor = std::make_unique<QorDbAnchorEntToCurve>();
    ASSERT_EQ(anchor->setCurve(addLine(10)), Kymo::eOk);
    anchor->xAnchor().setOffset(2);
    anchor->setFlipX(row.flipX);
    anchor->setFlipY(row.flipY);
    anchor->setFlipZ(row.flipZ);
    ASSERT_EQ(flipped->setAnchor(std::move(anchor)), Kymo::eOk);
    const KyDbObjectId entity = append(std::move(flipped));
    {
      KyDbOpenGuard<QorDbGeo> geo(entity, KyDbOpenMode::eForWrite);
      geo->updateEcs(true);
    }
    // The start is read back and not assumed, since a flip about the entity's middle can itself
    // shift the location.
    const KyGePoint3d target = locationOf(entity) + KyGeVector3d(1, 0, 0.5);
    {
      KyDbOpenGuard<QorDbGeo> geo(entity, KyDbOpenMode::eForWrite);
      // The wanted location has to be turned back into offsets with the flips taken into account.
      // If they were ignored, the next update would put the entity somewhere else.
      ASSERT_EQ(geo->setLocation(target), Kymo::eOk);
      geo->updateEcs(true);
    }
    const KyGePoint3d got = locationOf(entity);
    EXPECT_TRUE(got.isEqualTo(target)) << got.x << " " << got.y << " " << got.z;
  }
}

TEST_F(QorAnchorEntToCurveTest, ReversingMeasuresTheSamePlaceTheOtherWay)
{
  // Reversing needs neither a curve nor a database, as it just rewrites the settings.
  QorDbAnchorEntToCurve anchor;
  anchor.xAnchor().setOffset(1.5);
  anchor.xAnchor().setBaseReference(2);
  anchor.xAnchor().setObjectJustification(1);
  // The offset changes sign and the start side becomes the end side, while the middle stays the
  // middle. X and Y flip together, which is a half turn about Z and keeps the handedness.
  ASSERT_EQ(anchor.reverse(), Kymo::eOk);
  EXPECT_EQ(anchor.xAnchor().offset(), -1.5);
  EXPECT_EQ(anchor.xAnchor().baseReference(), 2);
  EXPECT_EQ(anchor.xAnchor().objectJustification(), 2);
  EXPECT_TRUE(anchor.flipX());
  EXPECT_TRUE(anchor.flipY());
  EXPECT_FALSE(anchor.flipZ());
  anchor.xAnchor().setBaseReference(0);
  // From the start, the base moves to the end. The second reversal also takes the flips off again,
  // so they toggle and aren't simply set.
  anchor.reverse();
  EXPECT_EQ(anchor.xAnchor().baseReference(), 1);
  EXPECT_FALSE(anchor.flipX());
}

TEST_F(QorAnchorEntToCurveTest, AnglesChangeOnlyBeyondTheirTolerance)
{
  const KyDbObjectId entity = addAnchored(addLine(10), 2, 0, 0);
  withAnchor(entity, [](QorDbGeo&, QorDbAnchorEntToCurve& anchor) {
    ASSERT_EQ(anchor.setTiltAngle(0.5), Kymo::eOk);
    // A change of 5e-9 is dropped and the old value kept, while 2e-8 below goes through, so the
    // tolerance lies between the two. Several small steps, each below it, would not add up.
    anchor.setTiltAngle(0.5 + 5e-9);
    EXPECT_EQ(anchor.tiltAngle(), 0.5);
    anchor.setRotationAngle(2e-8);
    EXPECT_EQ(anchor.rotationAngle(), 2e-8);
  });
}

TEST_F(QorAnchorEntToCurveTest, CurvesThatCantBeFollowedAreRefused)
{
  QorDbAnchorEntToCurve anchor;
  const KyDbObjectId line = addLine(3);
  ASSERT_EQ(anchor.setCurve(line), Kymo::eOk);
  EXPECT_EQ(anchor.setCurve(append(std::make_unique<KyDbPoint>(KyGePoint3d()))),
            Kymo::eInvalidInput);
  EXPECT_EQ(anchor.setCurve(KyDbObjectId()), Kymo::eInvalidInput);
  // A refused curve must leave the previous reference in place.
  EXPECT_EQ(anchor.curveId(), line);
}

TEST_F(QorAnchorEntToCurveTest, TheCurvesWidthThicknessAndNormalAreAskedOfTheCurveItself)
{
  QorDbAnchorEntToCurve anchor;
  // Without a curve the anchor answers with defaults: no thickness, no width and the Z axis as
  // normal.
  EXPECT_EQ(anchor.anchoredCurveThickness(), 0.0) << "no curve";
  EXPECT_EQ(anchor.anchoredCurveWidth(), 0.0);
  EXPECT_EQ(anchor.anchoredCurveNormal(), KyGeVector3d::kZAxis);

  auto polyline = std::make_unique<KyDbPolyline>();
  polyline->addVertexAt(0, KyGePoint2d(0, 0));
  polyline->addVertexAt(1, KyGePoint2d(4, 0));
  polyline->setConstantWidth(0.3);
  polyline->setThickness(2.5);
  // A normal other than Z shows that the answer comes from the curve and isn't the default.
  polyline->setNormal(KyGeVector3d(0, -1, 0));
  ASSERT_EQ(anchor.setCurve(append(std::move(polyline))), Kymo::eOk);
  EXPECT_EQ(anchor.anchoredCurveThickness(), 2.5);
  EXPECT_EQ(anchor.anchoredCurveWidth(), 0.3);
  EXPECT_TRUE(anchor.anchoredCurveNormal().isEqualTo(KyGeVector3d(0, -1, 0)));

  auto line = std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(3, 0, 0));
  line->setThickness(4);
  ASSERT_EQ(anchor.setCurve(append(std::move(line))), Kymo::eOk);
  EXPECT_EQ(anchor.anchoredCurveThickness(), 4.0);
  EXPECT_EQ(anchor.anchoredCurveWidth(), 0.0) << "a line has no width";

  // An upright ellipse answers its own normal; a spline its bend at its middle.
  ASSERT_EQ(anchor.setCurve(append(std::make_unique<KyDbEllipse>(
                KyGePoint3d(1, 2, 3), KyGeVector3d(0, 1, 0), KyGeVector3d(2, 0, 0), 0.5))),
            Kymo::eOk);
  EXPECT_TRUE(anchor.anchoredCurveNormal().isEqualTo(KyGeVector3d(0, 1, 0)));
  auto spline = std::make_unique<KyDbSpline>();
  // Degree 2 with three control points needs 3 + 2 + 1 = 6 knots. At the middle the first
  // derivative is (2,0,0) and the second (0,-4,0); their cross product is (0,0,-8), which points
  // down and is longer than 1.
  ASSERT_EQ(spline->setNurbsData(2, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {0, 0, 0, 1, 1, 1}),
            Kymo::eOk);
  ASSERT_EQ(anchor.setCurve(append(std::move(spline))), Kymo::eOk);
  // Bending to the right: its normal points down, as long as the derivatives make it.
  const KyGeVector3d bend = anchor.anchoredCurveNormal();
  EXPECT_TRUE(bend.isCodirectionalTo(-KyGeVector3d::kZAxis))
      << bend.x << ", " << bend.y << ", " << bend.z;
  EXPECT_GT(bend.length(), 1.0) << "not made unit length";
}

TEST_F(QorAnchorEntToCurveTest, TheSettingsSurviveNativeFilingAndOldRecordsKeepTheirTilt)
{
  // Works on the implementation object, whose filing methods are called directly.
  QorImpAnchorEntToCurve anchor;
  anchor.xAnchor().setOffset(1.25);
  anchor.yAnchor().setOffset(-0.5);
  anchor.yAnchor().setBaseReference(1);
  anchor.zAnchor().setObjectJustification(0);
  anchor.zAnchor().setBaseReference(2);
  anchor.setFlag(QorImpAnchorEntToCurve::kFlipZ, true);
  anchor.setRotationAngle(0.75);
  anchor.setTiltAngle(0.25);
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(anchor.qdfOutFields(&filer), Kymo::eOk);
  // Writing and reading share one position, so the filer has to go back to the start before the
  // second object reads.
  filer.rewind();
  QorImpAnchorEntToCurve read;
  ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
  EXPECT_EQ(read.xAnchor().offset(), 1.25);
  // Never set above, so 1 is the part's own default, and it has to survive the trip as well.
  EXPECT_EQ(read.xAnchor().objectJustification(), 1);
  EXPECT_EQ(read.yAnchor().offset(), -0.5);
  EXPECT_EQ(read.yAnchor().baseReference(), 1);
  EXPECT_EQ(read.zAnchor().objectJustification(), 0);
  EXPECT_EQ(read.zAnchor().baseReference(), 2);
  EXPECT_TRUE(read.hasFlag(QorImpAnchorEntToCurve::kFlipZ));
  // Checked beside the flag that was set, to show that the flags aren't mixed up or all turned on.
  EXPECT_FALSE(read.hasFlag(QorImpAnchorEntToCurve::kFlipX));
  EXPECT_EQ(read.rotationAngle(), 0.75);
  EXPECT_EQ(read.tiltAngle(), 0.25);
}

TEST_F(QorAnchorEntToCurveTest, ACopyKeepsEverySettingAndOnlyUnitChangesScaleTheOffsets)
{
  QorImpAnchorEntToCurve anchor;
  anchor.xAnchor().setOffset(1.25);
  anchor.xAnchor().setBaseReference(2);
  anchor.yAnchor().setOffset(-0.5);
  anchor.yAnchor().setObjectJustification(2);
  anchor.zAnchor().setOffset(3);
  anchor.zAnchor().setBaseReference(1);
  anchor.setFlag(QorImpAnchorEntToCurve::kFlipY, true);
  anchor.setRotationAngle(0.75);
  anchor.setTiltAngle(0.25);
  // A fresh object with defaults in it, so that each value checked below must have come through
  // copyFrom.
  QorImpAnchorEntToCurve copy;
  ASSERT_EQ(copy.copyFrom(&anchor), Kymo::eOk);
  EXPECT_EQ(copy.xAnchor().offset(), 1.25);
  EXPECT_EQ(copy.xAnchor().baseReference(), 2);
  EXPECT_EQ(copy.yAnchor().offset(), -0.5);
  EXPECT_EQ(copy.yAnchor().objectJustification(), 2);
  EXPECT_EQ(copy.zAnchor().offset(), 3);
  EXPECT_EQ(copy.zAnchor().baseReference(), 1);
  EXPECT_TRUE(copy.hasFlag(QorImpAnchorEntToCurve::kFlipY));
  EXPECT_EQ(copy.rotationAngle(), 0.75);
  EXPECT_EQ(copy.tiltAngle(), 0.25);
  KyDbAuditInfo info(true);
  // An audit of valid settings reports success and must not alter them.
  EXPECT_EQ(copy.audit(&info), Kymo::eOk);
  EXPECT_EQ(copy.xAnchor().offset(), 1.25);

  // A scale that comes from a transformation matrix is accepted but ignored.
  ASSERT_EQ(copy.scaleBy(QorScaleInfo(KyGeMatrix3d::scaling(3.0))), Kymo::eOk);
  EXPECT_EQ(copy.xAnchor().offset(), 1.25) << "a transformation leaves the offsets";
  QorScaleInfo units(1.0);
  // The three factors differ to show which one counts: the offsets are multiplied by the size of
  // the X factor, 2, without its sign. So 1.25 becomes 2.5, -0.5 becomes -1 and 3 becomes 6; the
  // factors 5 and 7 are not used.
  units.scale = KyGeScale3d(-2, 5, 7);
  ASSERT_EQ(copy.scaleBy(units), Kymo::eOk);
  EXPECT_EQ(copy.xAnchor().offset(), 2.5);
  EXPECT_EQ(copy.yAnchor().offset(), -1.0);
  EXPECT_EQ(copy.zAnchor().offset(), 6.0);
}

/// Collects the texts a description gives.
class TextSink : public QorDesc {
public:
  void addText(const std::string& label, const std::string& text) override
  {
    texts += label + ": " + text + "\n";
  }
  // Entities in a description are accepted and left out, so descriptions are compared by their
  // texts alone.
  Kymo::ErrorStatus addEntity(const std::string&, KyDbObjectId) override { return Kymo::eOk; }
  std::string texts;
};

/// The descriptions of a part for each base reference (or justification) 0 to 2.
template <class Part> std::set<std::string> descriptions(bool ofBase)
{
  // A set drops equal texts, so a size of 3 proves that the three codes read differently.
  std::set<std::string> found;
  for (int code = 0; code < 3; ++code) {
    // A new part for each code, so that just the one setting under test differs from the defaults.
    Part part;
    if (ofBase)
      part.setBaseReference(code);
    else
      part.setObjectJustification(code);
    TextSink sink;
    part.describe(sink);
    found.insert(sink.texts);
  }
  return found;
}

TEST_F(QorAnchorEntToCurveTest, EachReferenceAndJustificationIsDescribedInWordsOfItsOwn)
{
  // The template argument picks the part and the bool picks what varies: true the base reference,
  // false the justification.
  EXPECT_EQ(descriptions<QorAnchorToCurveX>(true).size(), 3u);
  EXPECT_EQ(descriptions<QorAnchorToCurveX>(false).size(), 3u);
  EXPECT_EQ(descriptions<QorAnchorToCurveY>(true).size(), 3u);
  EXPECT_EQ(descriptions<QorAnchorToCurveY>(false).size(), 3u);
  EXPECT_EQ(descriptions<QorAnchorToCurveZ>(true).size(), 3u);
  EXPECT_EQ(descriptions<QorAnchorToCurveZ>(false).size(), 3u);
}

TEST_F(QorAnchorEntToCurveTest, TheTiltIsReadFromRecordsOfTheVersionThatBroughtItOn)
{
  struct Record {
    std::int16_t version;
    double tilt; // read back
  };
  // Versions 29 and 30 lie on either side of the change, and 40 shows that later records are read
  // like 30.
  for (const Record record : {Record{29, 0.0}, Record{30, 0.25}, Record{40, 0.25}}) {
    SCOPED_TRACE(record.version);
    QorImpAnchorEntToCurve written;
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
    // The qualified call writes the base class's fields alone. The rest of the record is laid out
    // by hand below, in the order in which qdfInFields reads it; a field moved or left out would
    // shift the ones after it.
    written.QorImpAnchorToRef::qdfOutFields(&filer);
    filer.writeInt16(record.version);
    if (record.version < 30)
      filer.writeBool(false); // the flag records of the twenties carry
    written.xAnchor().qdfOutFields(&filer);
    written.yAnchor().qdfOutFields(&filer);
    written.zAnchor().qdfOutFields(&filer);
    filer.writeUInt16(0);
    filer.writeDouble(0.5);
    // Records below 30 end with the rotation. The tilt then has to stay at 0 and must not be
    // looked for past the end.
    if (record.version >= 30)
      filer.writeDouble(0.25);
    filer.rewind();
    QorImpAnchorEntToCurve read;
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
    EXPECT_EQ(read.rotationAngle(), 0.5);
    EXPECT_EQ(read.tiltAngle(), record.tilt);
  }
}

} // namespace

namespace {

struct AcrossUpCase {
  const char* name;
  bool polyline; // else a line; both run from (0,0) to (10,0) with thickness 3
  // Y bases are 0 centre line, 1 and 2 the two sides of the width; Z bases are 0 bottom, 1 top, 2
  // half the thickness. The justifications don't share one meaning: in Y 0 is the middle, but in Z
  // 0 is the entity's top, 1 its middle and 2 its bottom.
  int yBase, yJustification, zBase, zJustification;
  // Worked for widthSideAndTop: y is half the width plus half the depth, 0.2 + 0.1 = 0.3, and z is
  // the top, 3, with the entity standing on it. For otherSideAndHalfThickness z is 1.5 - 1 = 0.5.
  double y, z;
};

// The entity is 0.2 deep centred on its location and 2 high standing on it;
// the polyline is 0.4 wide, a line has no width.
const AcrossUpCase kAcrossUp[] = {
    {"centreLineAndBase", true, 0, 0, 0, 0, 0.0, -2.0},
    {"widthSideAndTop", true, 1, 1, 1, 2, 0.3, 3.0},
    {"otherSideAndHalfThickness", true, 2, 2, 2, 1, -0.3, 0.5},
    {"widthSideMiddleAndHalfThicknessTop", true, 1, 0, 2, 0, 0.2, -0.5},
    {"lineHasNoWidthButThickness", false, 1, 1, 1, 2, 0.1, 3.0},
};

class QorAnchorEntToCurveAcrossUp : public QorAnchorEntToCurveTest,
                                    public ::testing::WithParamInterface<AcrossUpCase> {};

TEST_P(QorAnchorEntToCurveAcrossUp, MeasureFromTheCurvesWidthAndThickness)
{
  const AcrossUpCase& c = GetParam();
  KyDbObjectId curve;
  if (c.polyline) {
    auto polyline = std::make_unique<KyDbPolyline>();
    polyline->addVertexAt(0, KyGePoint2d(0, 0));
    polyline->addVertexAt(1, KyGePoint2d(10, 0));
    // Half of this width, 0.2, is what the side bases add or take away.
    ASSERT_EQ(polyline->setConstantWidth(0.4), Kymo::eOk);
    ASSERT_EQ(polyline->setThickness(3), Kymo::eOk);
    curve = append(std::move(polyline));
  } else {
    auto line = std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0));
    ASSERT_EQ(line->setThickness(3), Kymo::eOk);
    curve = append(std::move(line));
  }
  // Placed first with the default Y and Z settings; the row's own are then set through the open
  // anchor and take effect at updateEcs.
  const KyDbObjectId entity = addAnchored(curve, 2, 0, 0);
  withAnchor(entity, [&](QorDbGeo& geo, QorDbAnchorEntToCurve& anchor) {
    anchor.yAnchor().setBaseReference(c.yBase);
    anchor.yAnchor().setObjectJustification(c.yJustification);
    anchor.zAnchor().setBaseReference(c.zBase);
    anchor.zAnchor().setObjectJustification(c.zJustification);
    geo.updateEcs(true);
  });
  // X stays at 2 in each row: the across and up settings must not move the entity along the curve.
  qorExpectPoint(locationOf(entity), KyGePoint3d(2, c.y, c.z));
}

INSTANTIATE_TEST_SUITE_P(Cases, QorAnchorEntToCurveAcrossUp, ::testing::ValuesIn(kAcrossUp),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorAnchorEntToCurveTest, AnEntityPlacedWhileItsAnchorIsHeldOpenMovesAgainAfterwards)
{
  const KyDbObjectId entity = addAnchored(addLine(10), 2, 0, 0);
  // The update opens the anchor a second time inside the caller's open.
  withAnchor(entity, [](QorDbGeo& geo, QorDbAnchorEntToCurve& anchor) {
    // Changed while the anchor is open for write here, so the update has to work with an anchor
    // that is already open.
    anchor.xAnchor().setOffset(3);
    geo.updateEcs(true);
  });
  EXPECT_NEAR(locationOf(entity).x, 3, 1e-9);
  // Two moves in a row, since an open left over by the first would show in the second.
  for (const double x : {6.0, 7.5}) {
    SCOPED_TRACE(x);
    {
      KyDbOpenGuard<QorDbGeo> geo(entity, KyDbOpenMode::eForWrite);
      ASSERT_TRUE(geo);
      // No updateEcs follows: setLocation and closing the entity have to be enough. Just X is
      // compared afterwards.
      EXPECT_EQ(geo->setLocation(KyGePoint3d(x, 1, 0)), Kymo::eOk);
    }
    EXPECT_NEAR(locationOf(entity).x, x, 1e-9);
  }
  KyDbObjectId anchorId;
  {
    KyDbOpenGuard<QorDbGeo> geo(entity, KyDbOpenMode::eForRead);
    anchorId = geo->anchorId();
  }
  KyDbOpenGuard<QorDbAnchorEntToCurve> anchor(anchorId, KyDbOpenMode::eForWrite);
  // Opening for write fails while another open of the object remains, which makes it a test for
  // leftovers.
  EXPECT_TRUE(anchor) << "no open of the anchor was left behind";
}

TEST_F(QorAnchorEntToCurveTest, ReleasingTheAnchorClosesEveryOpenOfIt)
{
  const KyDbObjectId entity = addAnchored(addLine(10), 2, 0, 0);
  KyDbObjectId anchorId;
  {
    KyDbOpenGuard<QorDbGeo> geo(entity, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(geo);
    anchorId = geo->anchorId();
    ASSERT_NE(geo->openAnchor(), nullptr);
    ASSERT_NE(geo->openAnchor(), nullptr); // a request inside the caller's open
    // One release has to undo both requests above, unlike closeAnchor, which withAnchor pairs with
    // a single openAnchor.
    EXPECT_EQ(geo->releaseAnchor(), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbAnchorEntToCurve> anchor(anchorId, KyDbOpenMode::eForWrite);
  EXPECT_TRUE(anchor) << "the release left an open of the anchor behind";
}

TEST_F(QorAnchorEntToCurveTest, MovingAlongTheNormalRaisesTheUpOffset)
{
  const KyDbObjectId entity = addAnchored(addLine(10), 2, 0, 0);
  const double before = locationOf(entity).z;
  withAnchor(entity, [](QorDbGeo& geo, QorDbAnchorEntToCurve& anchor) {
    QorEcsData ecs;
    // Changes the Z part's offset and marks the frame data as out of date. The entity itself moves
    // at the updateEcs below.
    ASSERT_EQ(anchor.moveAlongNormal(1.5, ecs), Kymo::eOk);
    EXPECT_EQ(ecs.dirty, 1);
    EXPECT_NEAR(anchor.zAnchor().offset(), 1.5, 1e-12);
    geo.updateEcs(true);
  });
  EXPECT_NEAR(locationOf(entity).z, before + 1.5, 1e-9);
}

} // namespace

namespace {

TEST_F(QorAnchorEntToCurveTest, AnEntityWhoseTargetIsAnOldStylePolylineIsErasedWhenPlaced)
{
  const KyDbObjectId line = addLine(10);
  const KyDbObjectId entity = addAnchored(line, 2, 0, 0);
  const KyDbObjectId old = append(std::make_unique<KyDb2dPolyline>());
  // The target turned into an old-style polyline, as a reference record
  // read back or translated may name one.
  withAnchor(entity, [&](QorDbGeo& geo, QorDbAnchorEntToCurve& anchor) {
    // The reference is set directly and not through setCurve, so the target changes without that
    // method's check of the curve.
    ASSERT_EQ(anchor.setReference(old, 5), Kymo::eOk);
    geo.updateEcs(true);
  });
  // The last argument lets the guard open an erased object; without it there would be nothing to
  // ask.
  KyDbOpenGuard<QorDbGeo> geo(entity, KyDbOpenMode::eForRead, true);
  ASSERT_TRUE(geo);
  EXPECT_TRUE(geo->isErased());
}

TEST_F(QorAnchorEntToCurveTest, MirroringAnEntityAloneFlipsItAndPlacesItFromTheMirroredPlace)
{
  const KyDbObjectId entity = addAnchored(addLine(10), 2, 0, 0);
  const KyGePoint3d before = locationOf(entity);
  // The mirror about the plane x = 5; nothing is selected, so the curve
  // stays where it is.
  KyGeMatrix3d mirror;
  // Origin (10,0,0) with X reversed sends x to 10 - x, so the entity at 2 has to arrive at 8.
  mirror.setCoordSystem(KyGePoint3d(10, 0, 0), KyGeVector3d(-1, 0, 0), KyGeVector3d(0, 1, 0),
                        KyGeVector3d(0, 0, 1));
  {
    KyDbOpenGuard<QorDbGeo> geo(entity, KyDbOpenMode::eForWrite);
    // The reflection can't be kept as a matrix on an anchored entity. It has to end up in the
    // anchor as a flip and a new offset.
    ASSERT_EQ(geo->transformBy(mirror), Kymo::eOk);
  }
  withAnchor(entity, [](QorDbGeo&, QorDbAnchorEntToCurve& anchor) { EXPECT_TRUE(anchor.flipX()); });
  EXPECT_NEAR(locationOf(entity).x, 10 - before.x, 1e-9);
}

} // namespace

/// Editor services with a STRETCH the test runs: its selection and the
/// command module's lists, each absent until the test makes it.
class QorStretchingServices : public QorAppEditorServices {
public:
  KYRX_DECLARE_MEMBERS(QorStretchingServices)
  Kymo::ErrorStatus getCurrentSelection(KyDbObjectIdArray& ids, KyDbDatabase*) override
  {
    // Hands out a copy, so the caller can't change the test's selection. The database argument is
    // ignored, as the test uses just one.
    ids = selection;
    return Kymo::eOk;
  }
  bool documentStateJ(KyDbDatabase*) override { return stretching; }
  KyDbObjectIdArray* documentIdListA(KyDbDatabase*) override { return listed(stretched); }
  KyDbObjectIdArray* documentIdListB(KyDbDatabase*) override { return listed(modified); }
  KyDbObjectIdArray* documentIdListC(KyDbDatabase*) override { return listed(replace); }

  bool stretching = false;
  KyDbObjectIdArray selection;
  // Optional, because a missing list and an empty one mean different things to the code under
  // test. Call emplace() for a list that exists but holds nothing.
  std::optional<KyDbObjectIdArray> stretched, modified, replace;

private:
  static KyDbObjectIdArray* listed(std::optional<KyDbObjectIdArray>& list)
  {
    // Points at the list itself, so that ids added by the code under test show up in the test's
    // member. The pointer is valid until the list is reset.
    return list ? &*list : nullptr;
  }
};

KYRX_DEFINE_MEMBERS(QorStretchingServices, QorAppEditorServices, 0, nullptr)

namespace {

bool holdsId(const std::optional<KyDbObjectIdArray>& list, KyDbObjectId id)
{
  // A list that doesn't exist holds nothing, so this is false for it.
  return list && std::find(list->begin(), list->end(), id) != list->end();
}

class QorAnchorEntToCurveStretchTest : public QorAnchorEntToCurveTest {
protected:
  void SetUp() override
  {
    QorAnchorEntToCurveTest::SetUp();
    // Registers the class once per process, on the first test's set-up. The hierarchy has to be
    // built after rxInit for the new class to be known.
    static const bool registered = [] {
      QorStretchingServices::rxInit();
      kyrxBuildClassHierarchy();
      return true;
    }();
    (void)registered;
    // Done before the entity is added, so that its first placement already meets these services.
    // No stretch is running yet, and the entity lands at (2,0,0).
    kyrxServiceDictionary()->atPut(qorEditorServicesName(), mServices);
    mLine = addLine(10);
    mEntity = addAnchored(mLine, 2, 0, 0);
    mPlaced = locationOf(mEntity);
  }
  void TearDown() override
  {
    // Remove gives the services back and they are deleted here, so mServices dangles from this
    // point on. The entry must go before the next test puts in its own.
    delete kyrxServiceDictionary()->remove(qorEditorServicesName());
    QorAnchorEntToCurveTest::TearDown();
  }

  /// Moves the entity 3 along the curve by its offset and places it again.
  void shiftAndPlace()
  {
    // The offset changes in any case; whether the location follows is up to the stretch rules
    // asked during updateEcs.
    withAnchor(mEntity, [](QorDbGeo& geo, QorDbAnchorEntToCurve& anchor) {
      anchor.xAnchor().setOffset(anchor.xAnchor().offset() + 3);
      geo.updateEcs(true);
    });
  }

  double offsetOf()
  {
    double offset = 0.0;
    withAnchor(mEntity, [&](QorDbGeo&, QorDbAnchorEntToCurve& anchor) {
      offset = anchor.xAnchor().offset();
    });
    return offset;
  }

  // Created anew with each test's fixture and freed in TearDown through the dictionary.
  QorStretchingServices* mServices = new QorStretchingServices;
  KyDbObjectId mLine, mEntity;
  KyGePoint3d mPlaced;
};

// The state of a list: missing, present with the curve alone, or present with the entity as well.
enum class Listed { kNone, kLacking, kHolding };

struct StretchGuardCase {
  const char* name;
  bool stretching, selected;
  Listed stretched, replace;
  // True if the update moves the entity at once, false if it has to stay until the command ends.
  bool placed;
};

void PrintTo(const StretchGuardCase& c, std::ostream* os)
{
  *os << c.name;
}

class QorAnchorEntToCurveStretchGuard : public QorAnchorEntToCurveStretchTest,
                                        public ::testing::WithParamInterface<StretchGuardCase> {
protected:
  std::optional<KyDbObjectIdArray> listOf(Listed listed) const
  {
    if (listed == Listed::kNone)
      return std::nullopt;
    // The curve is in the list either way, so a lacking list isn't empty and the entity's own id
    // must be looked for.
    KyDbObjectIdArray ids{mLine};
    if (listed == Listed::kHolding)
      ids.push_back(mEntity);
    return ids;
  }
};

TEST_P(QorAnchorEntToCurveStretchGuard, AStretchedEntityWaitsForTheCommandsEnd)
{
  const StretchGuardCase& c = GetParam();
  // The services have to be set up before shiftAndPlace, which is where they are consulted.
  mServices->stretching = c.stretching;
  if (c.selected)
    mServices->selection = {mLine, mEntity};
  mServices->stretched = listOf(c.stretched);
  mServices->replace = listOf(c.replace);
  shiftAndPlace();
  // Placed means 2 + 3 = 5 along the line; waiting means still at 2, though the offset is already
  // 5.
  const KyGePoint3d want = c.placed ? mPlaced + KyGeVector3d(3, 0, 0) : mPlaced;
  EXPECT_TRUE(locationOf(mEntity).isEqualTo(want)) << locationOf(mEntity).x;
}

// The rows add up to one rule: the entity waits if a stretch runs, it is selected, and either a
// stretched list exists without it or the replace list holds it. Otherwise it is placed at once.
const StretchGuardCase kStretchGuards[] = {
    {"noStretchIsPlaced", false, true, Listed::kLacking, Listed::kHolding, true},
    {"anUnselectedEntityIsPlaced", true, false, Listed::kLacking, Listed::kHolding, true},
    {"notYetStretchedWaits", true, true, Listed::kLacking, Listed::kNone, false},
    {"stretchedIsPlaced", true, true, Listed::kHolding, Listed::kNone, true},
    {"stretchedAndNotToBeReplacedIsPlaced", true, true, Listed::kHolding, Listed::kLacking, true},
    {"toBePlacedAgainWaits", true, true, Listed::kHolding, Listed::kHolding, false},
    {"toBePlacedAgainWaitsWithoutAStretchedList", true, true, Listed::kNone, Listed::kHolding,
     false},
    {"noListsIsPlaced", true, true, Listed::kNone, Listed::kNone, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, QorAnchorEntToCurveStretchGuard,
                         ::testing::ValuesIn(kStretchGuards),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorAnchorEntToCurveStretchTest, AnEntityStretchedWithoutItsCurveGoesWhereItWasDragged)
{
  mServices->stretching = true;
  mServices->selection = {mEntity};
  mServices->stretched.emplace();
  // Empty, so the curve counts as not modified by the command. That is what sends the entity down
  // the path of being moved freely.
  mServices->modified.emplace();
  mServices->replace.emplace();
  const double offset = offsetOf();
  const KyGeVector3d drag(1, 4, 0);
  {
    KyDbOpenGuard<QorDbGeo> geo(mEntity, KyDbOpenMode::eForWrite);
    ASSERT_EQ(geo->transformBy(KyGeMatrix3d::translation(drag)), Kymo::eOk);
  }
  // Off the curve, where no placement could put it: the command places it
  // again at its end.
  EXPECT_TRUE(locationOf(mEntity).isEqualTo(mPlaced + drag));
  // The anchor's offset still says 2. Location and anchor disagree on purpose until the command
  // handles the entity it finds in the replace list.
  EXPECT_DOUBLE_EQ(offsetOf(), offset);
  EXPECT_TRUE(holdsId(mServices->stretched, mEntity));
  EXPECT_TRUE(holdsId(mServices->replace, mEntity));
}

TEST_F(QorAnchorEntToCurveStretchTest, AnEntityStretchedWithItsCurveIsMeasuredAlongIt)
{
  mServices->stretching = true;
  mServices->selection = {mEntity};
  mServices->stretched.emplace();
  // The one difference from the test before: the curve is among the modified objects, though it
  // isn't selected here.
  mServices->modified = KyDbObjectIdArray{mLine};
  mServices->replace.emplace();
  const double offset = offsetOf();
  {
    KyDbOpenGuard<QorDbGeo> geo(mEntity, KyDbOpenMode::eForWrite);
    ASSERT_EQ(geo->transformBy(KyGeMatrix3d::translation(KyGeVector3d(1, 4, 0))), Kymo::eOk);
  }
  // Just the drag's part along the line, 1 of (1,4,0), goes into the X offset.
  EXPECT_NEAR(offsetOf(), offset + 1, 1e-9);
  EXPECT_TRUE(holdsId(mServices->stretched, mEntity));
  // The new offset already accounts for the drag, so there is nothing left to place again.
  EXPECT_FALSE(holdsId(mServices->replace, mEntity));
}

TEST_F(QorAnchorEntToCurveStretchTest, MirroringAnEntityTogetherWithItsCurveKeepsItsFlip)
{
  // With the curve selected too, the mirror is taken to reach the curve as well, and a flip of the
  // entity would be one too many. Mirrored alone, the same entity gets its X flip.
  mServices->selection = {mLine, mEntity};
  KyGeMatrix3d mirror;
  mirror.setCoordSystem(KyGePoint3d(10, 0, 0), KyGeVector3d(-1, 0, 0), KyGeVector3d(0, 1, 0),
                        KyGeVector3d(0, 0, 1));
  {
    KyDbOpenGuard<QorDbGeo> geo(mEntity, KyDbOpenMode::eForWrite);
    ASSERT_EQ(geo->transformBy(mirror), Kymo::eOk);
  }
  withAnchor(mEntity,
             [](QorDbGeo&, QorDbAnchorEntToCurve& anchor) { EXPECT_FALSE(anchor.flipX()); });
}

} // namespace
