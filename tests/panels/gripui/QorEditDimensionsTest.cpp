// QorEditDimensionsTest.cpp - the angle, length and rotated-length editable
// dimensions: where their host dimensions go, the sign of what they show,
// how a typed value is taken and the grip offset that gives it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "KyDbDimension.h"
#include "QorEditDimensions.h"
#include "QorUnitType.h"

namespace {

constexpr double kPi = std::numbers::pi;
// The case tables below copy or negate these axes while static objects are being initialised.
// Within one file that runs in order of declaration, so the axes have to stay above the tables.
const KyGeVector3d kEdX = KyGeVector3d::kXAxis, kEdY = KyGeVector3d::kYAxis,
                   kEdZ = KyGeVector3d::kZAxis;
// Absorbs the rounding of sines, cosines and square roots in the expected points. Directions that
// should come out as an axis itself are compared with == instead.
const KyGeTol kEdTol(1e-9, 1e-9);

::testing::AssertionResult samePoint(const KyGePoint3d& got, const KyGePoint3d& want)
{
  // Returning an AssertionResult rather than a bool lets EXPECT_TRUE print both points when they
  // differ.
  if (got.isEqualTo(want, kEdTol))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << got.x << ", " << got.y << ", " << got.z << ") is not (" << want.x << ", "
         << want.y << ", " << want.z << ")";
}

// Looks up the dimension an edit has put in its record and casts it to the kind the test expects.
// The result is a reference, so a test can fetch it once and then watch later setters change it.
// The callers run appendDimData first.
template <class Dimension> Dimension& hostDimension(QorEditDimension& edit)
{
  KyDbDimData* record = edit.dimData();
  // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning a
  // reference can't do.
  EXPECT_NE(record, nullptr);
  auto* dimension = record ? Dimension::cast(record->dimension()) : nullptr;
  EXPECT_NE(dimension, nullptr);
  // Stand-by for a failed lookup. The failure is already recorded, and the test can go on reading
  // a default dimension instead of following a null pointer. It is static because the reference
  // outlives this call.
  static Dimension none;
  return dimension ? *dimension : none;
}

/// A right angle at the origin from (10, 0) to (0, 10), the arc between them.
QorEditDimensionAngle quarterAngle(int placement, double offset)
{
  // The arc point (7, 7) lies about 9.9 from the origin while the legs end at 10, so the circle
  // through the three points is not centred on the origin. That is harmless while the centre is
  // taken as given, but it shows as soon as a test moves the second point.
  return QorEditDimensionAngle({10, 0, 0}, {7, 7, 0}, {0, 10, 0}, KyGePoint3d::kOrigin, placement,
                               kEdZ, offset, nullptr, {}, true);
}

// ---- angle ----

struct QorAnglePlacementCase {
  // Becomes the suffix of the test's name, so it must be unique in its table and hold just
  // letters, digits and underscores, or GoogleTest rejects the suite. The same goes for the other
  // case structs whose table is instantiated.
  const char* name;
  // As the table expects: 0 adds the offset beyond the legs' ends, 1 takes it off, 2 measures from
  // the centre.
  int placement;
  double offset;
  // Where the extension lines should start on the first and on the second leg.
  KyGePoint3d first, second;
  double arcDistance; ///< from the centre, past the gap
};

class QorEditDimensionAnglePlacement : public ::testing::TestWithParam<QorAnglePlacementCase> {};

// Offset and gap are added up separately for the legs and for the arc. With placement 0 and offset
// 1 the feet go from 10 to 11, while the arc goes from its own radius of about 9.9 to 9.9 + 1 + 2
// = 12.9. The angle shown has to stay a quarter turn whatever the placement.
TEST_P(QorEditDimensionAnglePlacement, ExtensionPointsAndArcSitAsTheModeSays)
{
  const QorAnglePlacementCase& c = GetParam();
  QorEditDimensionAngle angle = quarterAngle(c.placement, c.offset);
  angle.setLineOffset(2.0);
  KyDbDimDataPtrArray records;
  angle.appendDimData(records);
  auto& dimension = hostDimension<KyDb3PointAngularDimension>(angle);
  EXPECT_TRUE(samePoint(dimension.centerPoint(), KyGePoint3d::kOrigin));
  EXPECT_TRUE(samePoint(dimension.xLine1Point(), c.first));
  EXPECT_TRUE(samePoint(dimension.xLine2Point(), c.second));
  // Just the distance is compared, so the case leaves open where along the arc the point sits.
  const double arcDistance = dimension.arcPoint().distanceTo(KyGePoint3d::kOrigin);
  EXPECT_NEAR(arcDistance, c.arcDistance, 1e-9);
  EXPECT_NEAR(angle.measuredValue(), kPi / 2, 1e-9);
}

// Distance of quarterAngle's arc point from the centre, about 9.9. It has to be defined before the
// table below, which reads it during static initialisation, and has to change along with that arc
// point.
const double kArcRadius = std::hypot(7.0, 7.0);
// The 3.0 is the offset of 1 plus the gap of 2. Placement 1 subtracts both, giving 10 - 1 = 9 on
// the legs and 9.9 - 3 = 6.9 for the arc. Placement 2 ignores the legs' length: the feet stand
// 0.025 from the centre plus the offset, and the arc lies the gap of 2 beyond them, at 2.025 or
// 3.025.
const QorAnglePlacementCase kAnglePlacements[] = {
    {"onTheLegsPushedOutByTheOffset", 0, 1.0, {11, 0, 0}, {0, 11, 0}, kArcRadius + 3.0},
    {"legsReversedPullTheOffsetIn", 1, 1.0, {9, 0, 0}, {0, 9, 0}, kArcRadius - 3.0},
    {"fromTheCentreWithNoOffsetKeepsAClearance", 2, 0.0, {0.025, 0, 0}, {0, 0.025, 0}, 2.0 + 0.025},
    {"fromTheCentreAddsTheOffset", 2, 1.0, {1.025, 0, 0}, {0, 1.025, 0}, 2.0 + 1.025},
};
INSTANTIATE_TEST_SUITE_P(Cases, QorEditDimensionAnglePlacement,
                         ::testing::ValuesIn(kAnglePlacements),
                         [](const auto& info) { return std::string(info.param.name); });

struct QorAngleTypedCase {
  const char* name;
  bool isSigned;
  // Read only when isSigned is set.
  bool reversed;
  bool signFromDrag;
  KyGeVector3d dragged; ///< the drag so far, from the second point
  // Typed and wanted values are in radians.
  double typed;
  double want;
};

class QorEditDimensionAngleTyped : public ::testing::TestWithParam<QorAngleTypedCase> {};

// Checks convertValue by itself: no record is appended and no point is moved, the drag is handed
// in as an argument.
TEST_P(QorEditDimensionAngleTyped, TypedValueIsTakenInTheMeasuredSense)
{
  const QorAngleTypedCase& c = GetParam();
  QorEditDimensionAngle angle = quarterAngle(0, 0.0);
  // Calling setSigned(false) is not the same as leaving it out. The argument is the reversed flag,
  // and the call itself makes the angle signed: a typed 1 becomes -1 after setSigned(false) but
  // stays 1 without the call.
  if (c.isSigned)
    angle.setSigned(c.reversed);
  angle.setSignFromDrag(c.signFromDrag);
  EXPECT_NEAR(angle.convertValue(c.dragged, c.typed), c.want, 1e-12);
}

// Whole turns are dropped towards zero, so 7 gives 7 - 6.283 = 0.717 and -7 gives -0.717, not
// 5.566. With the sign taken from the drag, (0, 10) + (0, -20) = (0, -10) stands 270 degrees from
// the first leg, past half a turn, and negates. (0, 10) + (5, 0) stands at about 63 degrees and
// keeps the sign, or negates when signed and not reversed. A drag onto the centre has no bearing,
// so the sign is left alone.
const QorAngleTypedCase kAngleTyped[] = {
    {"withinATurnStays", false, false, false, {}, 1.0, 1.0},
    {"sevenLosesAFullTurn", false, false, false, {}, 7.0, 7.0 - 2 * kPi},
    {"minusSevenTruncatesTowardsZero", false, false, false, {}, -7.0, -(7.0 - 2 * kPi)},
    {"signedNegates", true, false, false, {}, 1.0, -1.0},
    {"signedReversedKeepsTheSign", true, true, false, {}, 1.0, 1.0},
    // The second point (0, 10) dragged below the first leg: past half a turn.
    {"dragBelowTheLegNegates", false, false, true, {0, -20, 0}, 1.0, -1.0},
    {"dragAboveTheLegKeeps", false, false, true, {5, 0, 0}, 1.0, 1.0},
    // Signed and not reversed the half turns change places.
    {"signedDragAboveTheLegNegates", true, false, true, {5, 0, 0}, 1.0, -1.0},
    {"dragOntoTheCentreKeepsTheSign", false, false, true, {0, -10, 0}, 1.0, 1.0},
};
INSTANTIATE_TEST_SUITE_P(Cases, QorEditDimensionAngleTyped, ::testing::ValuesIn(kAngleTyped),
                         [](const auto& info) { return std::string(info.param.name); });

struct QorAngleSignCase {
  const char* name;
  // Picks which way round the angle is measured: the arc runs through this point.
  KyGePoint3d arc;
  bool reversed;
  // Signed angle in radians, which may exceed half a turn.
  double want;
};

class QorEditDimensionAngleSign : public ::testing::TestWithParam<QorAngleSignCase> {};

// The legs are the same in all the cases, and just the arc point and the reversed flag vary. An
// arc point at 45 degrees lies between the legs and gives a quarter turn. One at 225 degrees lies
// outside them, so the angle goes the long way round, three quarters of a turn.
TEST_P(QorEditDimensionAngleSign, SignedAngleShowsTheSenseOfTheArc)
{
  const QorAngleSignCase& c = GetParam();
  QorEditDimensionAngle angle({10, 0, 0}, c.arc, {0, 10, 0}, KyGePoint3d::kOrigin, 0, kEdZ, 0.0,
                              nullptr, {}, true);
  angle.setSigned(c.reversed);
  KyDbDimDataPtrArray records;
  angle.appendDimData(records);
  EXPECT_NEAR(angle.measuredValue(), c.want, 1e-9);
}

// Not reversed, the short way counts as negative and the long way as positive. The reversed flag
// swaps the signs and leaves the sizes as they are.
const QorAngleSignCase kAngleSigns[] = {
    {"arcBeforeTheSecondLegIsNegative", {7, 7, 0}, false, -kPi / 2},
    {"arcPastTheSecondLegIsPositive", {-7, -7, 0}, false, 3 * kPi / 2},
    {"reversedArcBeforeIsPositive", {7, 7, 0}, true, kPi / 2},
    {"reversedArcPastIsNegative", {-7, -7, 0}, true, -3 * kPi / 2},
};
INSTANTIATE_TEST_SUITE_P(Cases, QorEditDimensionAngleSign, ::testing::ValuesIn(kAngleSigns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorEditDimensionAngle, TypedValueMovesTheGripToThatAngle)
{
  // The arc point on the legs' circle, so the centre stays as the grip moves.
  const double r = 10 / std::sqrt(2.0);
  // r is about 7.07, which puts the arc point exactly 10 from the origin like the ends of the
  // legs. With quarterAngle's (7, 7) the centre would shift at setPoint and the angle would no
  // longer be 60 degrees.
  QorEditDimensionAngle angle({10, 0, 0}, {r, r, 0}, {0, 10, 0}, KyGePoint3d::kOrigin, 0, kEdZ, 0.0,
                              nullptr, {}, true);
  KyDbDimDataPtrArray records;
  angle.appendDimData(records);
  // From (0, 10) to the point at 60 degrees on the same radius, (5, 8.66), the offset is (5,
  // -1.34).
  const KyGeVector3d offset = angle.offsetForValue(kPi / 3);
  const KyGePoint3d moved = angle.secondPoint() + offset;
  EXPECT_TRUE(samePoint(moved, {10 * std::cos(kPi / 3), 10 * std::sin(kPi / 3), 0}));
  // Feeds the offset back as a drag would, closing the loop from typed value to grip offset, new
  // point and measured value.
  angle.setPoint(moved);
  EXPECT_TRUE(samePoint(angle.centre(), KyGePoint3d::kOrigin));
  EXPECT_NEAR(angle.measuredValue(), kPi / 3, 1e-9);
  // Measured from where the drag started, not from where the grip is now.
  EXPECT_TRUE(angle.offsetForValue(kPi / 2).isZeroLength());
}

// offsetForValue has to use the same sign rule as convertValue. A typed 60 degrees on a signed
// angle that is not reversed puts the grip at -60 degrees, (5, -8.66). Reversed, it lands at (5,
// 8.66).
TEST(QorEditDimensionAngle, SignedTypedValueTurnsTheOtherWay)
{
  for (const bool reversed : {false, true}) {
    // Names the pass in a failure message, as both passes run the same assertion.
    SCOPED_TRACE(reversed ? "reversed" : "not reversed");
    QorEditDimensionAngle angle = quarterAngle(0, 0.0);
    angle.setSigned(reversed);
    const double turn = reversed ? kPi / 3 : -kPi / 3;
    EXPECT_TRUE(samePoint(angle.secondPoint() + angle.offsetForValue(kPi / 3),
                          {10 * std::cos(turn), 10 * std::sin(turn), 0}));
  }
}

// Moving the second point refits the circle through the first, arc and second points, so the
// centre is derived here and not kept. Input that gives no usable circle or leg has to leave the
// old points in place.
TEST(QorEditDimensionAngle, DraggedPointMovesTheCentreOntoTheCircle)
{
  QorEditDimensionAngle angle = quarterAngle(0, 0.0);
  angle.setPoint({10, 0, 0}); // onto the first point: ignored
  EXPECT_TRUE(samePoint(angle.secondPoint(), {0, 10, 0}));
  angle.setPoint({-10, 0, 0});
  EXPECT_TRUE(samePoint(angle.secondPoint(), {-10, 0, 0}));
  // The centre (0, c) is equally far from (10, 0) and (7, 7): 100 + c * c = 49 + (7 - c) * (7 -
  // c), so 14c = -2 and c = -1/7.
  EXPECT_TRUE(samePoint(angle.centre(), {0, -1.0 / 7.0, 0}));
  // Points on a line have no circle: the centre stays.
  angle.setArcPoints({0, 0, 0}, {1, 0, 0}, {2, 0, 0});
  // The arc point stands for the whole refused call: had the new points been taken, it would be
  // (1, 0, 0).
  EXPECT_TRUE(samePoint(angle.arcPoint(), {7, 7, 0}));
  // The last argument is the centre, here equal to the second point, so the second leg has no
  // length. The call is refused as a whole and the first point stays as well.
  angle.setPoints({1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 0});
  EXPECT_TRUE(samePoint(angle.firstPoint(), {10, 0, 0}));
}

// The host dimension is fetched once and read again after each setter, so the setters must update
// that same object and not put another in its place.
TEST(QorEditDimensionAngle, NewPointsReachTheHostDimension)
{
  QorEditDimensionAngle angle = quarterAngle(0, 0.0);
  KyDbDimDataPtrArray records;
  angle.appendDimData(records);
  auto& dimension = hostDimension<KyDb3PointAngularDimension>(angle);
  // Three points on a circle about (0, 0): the centre is found from them.
  angle.setArcPoints({0, 5, 0}, {5, 0, 0}, {0, -5, 0});
  EXPECT_TRUE(samePoint(angle.centre(), KyGePoint3d::kOrigin));
  EXPECT_TRUE(samePoint(dimension.xLine1Point(), {0, 5, 0}));
  // From (0, 5) through (5, 0) to (0, -5) is half a turn.
  EXPECT_NEAR(angle.measuredValue(), kPi, 1e-9);
  // Here the centre is passed in and not worked out. Seen from (1, 1) the legs are (2, 0) and (0,
  // 2), a right angle.
  angle.setPoints({3, 1, 0}, {2, 2, 0}, {1, 3, 0}, {1, 1, 0});
  EXPECT_TRUE(samePoint(dimension.centerPoint(), {1, 1, 0}));
  EXPECT_NEAR(angle.measuredValue(), kPi / 2, 1e-9);
  // The first flag goes to dimse1 and the second to dimse2. Unequal values would show up a swap.
  angle.setDimensionModes(false, true);
  EXPECT_EQ(dimension.dimse1Override(), 0);
  EXPECT_EQ(dimension.dimse2Override(), 1);
}

// The last argument of init is the vector the normal has to face. A normal of +Z with a vector of
// -Z is turned round, and one that already agrees is kept. Each kind of dimension has its own
// init, and the length has two, so all four are called.
TEST(QorEditDimensions, InitTurnsTheNormalTowardsTheVector)
{
  QorEditDimensionAngle angle;
  angle.init({10, 0, 0}, {7, 7, 0}, {0, 10, 0}, KyGePoint3d::kOrigin, 0, kEdZ, 0.0, nullptr, {},
             true, -kEdZ);
  EXPECT_EQ(angle.normal(), -kEdZ);
  QorEditDimensionLength length;
  // A bool as third argument is the flip switch. The next call passes a vector in that place, the
  // offset direction, and so picks the other overload.
  length.init(KyGePoint3d::kOrigin, {10, 0, 0}, false, kEdZ, 0.0, nullptr, {}, true, kEdZ);
  EXPECT_EQ(length.normal(), kEdZ);
  length.init(KyGePoint3d::kOrigin, {10, 0, 0}, kEdY, kEdZ, 0.0, nullptr, {}, true, -kEdZ);
  EXPECT_EQ(length.normal(), -kEdZ);
  QorEditDimensionLengthRotated rotated;
  // The rotated form takes its two offsets before the extension direction and the normal, unlike
  // the length's init.
  rotated.init(KyGePoint3d::kOrigin, {10, 0, 0}, 0.0, 0.0, kEdY, kEdZ, nullptr, {}, false, -kEdZ);
  EXPECT_EQ(rotated.normal(), -kEdZ);
}

// Points set after the records were handed out must still change the value shown. The length
// starts from its default points, the rotated one from a slanted line.
TEST(QorEditDimensions, NewPointsChangeWhatTheLengthsShow)
{
  QorEditDimensionLength length;
  QorEditDimensionLengthRotated rotated({0, 0, 0}, {6, 8, 0}, 0.0, 0.0, kEdY, kEdZ, nullptr, {},
                                        true);
  KyDbDimDataPtrArray records;
  length.appendDimData(records);
  rotated.appendDimData(records);
  length.setPoints({1, 1, 0}, {1, 4, 0});
  EXPECT_NEAR(length.measuredValue(), 3.0, 1e-9);
  // The line now runs along +Y, and its left side, seen against the +Z normal, is -X. The side
  // follows the line because no offset direction was given.
  EXPECT_TRUE(length.offsetDirection().isEqualTo(-kEdX, kEdTol));
  // With extension lines along Y just the X part counts: 4 - 1 = 3, whatever the 9 in Y.
  rotated.setPoints({1, 0, 0}, {4, 9, 0});
  EXPECT_NEAR(rotated.measuredValue(), 3.0, 1e-9);
  rotated.setDimensionModes(true, true);
  auto& dimension = hostDimension<KyDbRotatedDimension>(rotated);
  EXPECT_EQ(dimension.dimse1Override(), 1);
  EXPECT_EQ(dimension.dimse2Override(), 1);
}

struct QorAngleLimitCase {
  const char* name;
  // An empty limit means its setter isn't called, which differs from a limit of zero.
  std::optional<double> low, high;
  double value;
  // One of QorEditDimension's range codes, held as an int.
  int want;
};

// The two limits are given in different length units on purpose. If either were converted as a
// length, 0.5 or pi would change size and the cases would land in another range. A limit is
// inclusive, so a value equal to the maximum is in range, and a negative angle is accepted when
// there is just a maximum.
TEST(QorEditDimensionAngle, LimitsAreRadiansWhateverTheUnit)
{
  const QorAngleLimitCase cases[] = {
      {"noLimits", {}, {}, 1.0, QorEditDimension::kNoLimits},
      {"negativeIsNoFault", {}, kPi, -1.0, QorEditDimension::kInRange},
      {"belowTheMinimum", 0.5, {}, 0.25, QorEditDimension::kBelowMinimum},
      {"aboveTheMaximum", {}, kPi, 4.0, QorEditDimension::kAboveMaximum},
      {"atTheMaximum", 0.5, kPi, kPi, QorEditDimension::kInRange},
  };
  for (const QorAngleLimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh angle for each case, so limits from the one before don't carry over.
    QorEditDimensionAngle angle;
    if (c.low)
      angle.setMinimum(*c.low, QorUnitCode::kMillimeter);
    if (c.high)
      angle.setMaximum(*c.high, QorUnitCode::kMeter);
    EXPECT_EQ(angle.checkValue(c.value), c.want);
  }
}

// Any unit number is accepted, even the arbitrary 12345. A scale too near zero also returns eOk
// but is dropped, so callers can't tell from the status that the old scale still holds.
TEST(QorEditDimensionAngle, ScaleOfAnyUnitButNotOfNoSize)
{
  QorEditDimensionAngle angle;
  EXPECT_EQ(angle.setScale(2.0, 12345), Kymo::eOk);
  EXPECT_EQ(angle.scale(), 2.0);
  EXPECT_EQ(angle.setScale(1e-9, QorUnitCode::kMeter), Kymo::eOk);
  EXPECT_EQ(angle.scale(), 2.0);
  // Display divides by the scale: 3 / 2 = 1.5. A stored scale of 1e-9 would have given three
  // thousand million.
  EXPECT_EQ(angle.toDisplayValue(3.0), 1.5);
}

// The quarter turn is 1.5708 radians, written as 1.57: the text is in radians and not in degrees.
TEST(QorEditDimensionAngle, ValueIsWrittenWithTwoDecimals)
{
  QorEditDimensionAngle angle = quarterAngle(0, 0.0);
  KyDbDimDataPtrArray records;
  angle.appendDimData(records);
  EXPECT_EQ(angle.formatValue(), "1.57");
}

// ---- length ----

struct QorLengthSideCase {
  const char* name;
  bool sideGiven; ///< made with the offset direction -Y, else with the flip switch
  // Read only when sideGiven is false.
  bool flip;
  KyGePoint3d end; ///< where the end is dragged
  // The side as a unit vector. With the start at the origin and an offset of 1 it is also the
  // expected first foot.
  KyGeVector3d want;
};

class QorEditDimensionLengthSide : public ::testing::TestWithParam<QorLengthSideCase> {};

// Covers both ways to choose the side. A given direction is fixed, while the flip switch is
// relative to the line and turns with it when the end crosses the start.
TEST_P(QorEditDimensionLengthSide, DraggedEndKeepsTheSide)
{
  const QorLengthSideCase& c = GetParam();
  // The two constructors differ in the type of the third argument, a vector or a bool.
  QorEditDimensionLength length =
      c.sideGiven ? QorEditDimensionLength(KyGePoint3d::kOrigin, {10, 0, 0}, -kEdY, kEdZ, 1.0,
                                           nullptr, {}, true)
                  : QorEditDimensionLength(KyGePoint3d::kOrigin, {10, 0, 0}, c.flip, kEdZ, 1.0,
                                           nullptr, {}, true);
  KyDbDimDataPtrArray records;
  length.appendDimData(records);
  length.setPoint(c.end);
  EXPECT_TRUE(length.offsetDirection().isEqualTo(c.want, kEdTol))
      << length.offsetDirection().x << "," << length.offsetDirection().y;
  // The host dimension follows: its first foot is the offset along the side.
  auto& dimension = hostDimension<KyDbAlignedDimension>(length);
  EXPECT_TRUE(samePoint(dimension.xLine1Point(), KyGePoint3d::kOrigin + c.want));
}

// Left of a line along +X is +Y, and left of one along -X is -Y, so the unflipped side changes
// when the end goes from (10, 0) to (-10, 0). The flipped side is the opposite, +Y for the line
// along -X. With the end on the start the line has no direction and the last side, +Y, is kept.
const QorLengthSideCase kLengthSides[] = {
    {"sideGivenAheadOfTheStart", true, false, {20, 0, 0}, -kEdY},
    {"sideGivenAcrossTheStartStays", true, false, {-10, 0, 0}, -kEdY},
    {"leftOfTheLineWithoutFlip", false, false, {20, 0, 0}, kEdY},
    {"acrossTheStartTurnsWithTheLine", false, false, {-10, 0, 0}, -kEdY},
    {"flippedAcrossTheStartStaysOnTheFlipSide", false, true, {-10, 0, 0}, kEdY},
    {"ontoTheStartKeepsTheDirection", false, false, {0, 0, 0}, kEdY},
};
INSTANTIATE_TEST_SUITE_P(Cases, QorEditDimensionLengthSide, ::testing::ValuesIn(kLengthSides),
                         [](const auto& info) { return std::string(info.param.name); });

struct QorLengthSignCase {
  const char* name;
  // Handed to setPositiveDirection. The length itself runs from the origin to the end below.
  KyGeVector3d positive;
  KyGePoint3d end;
  double shown;
  double typedBecomes; ///< of a typed 1
};

class QorEditDimensionLengthSign : public ::testing::TestWithParam<QorLengthSignCase> {};

// The value shown and the typed value get their signs separately, so both are checked.
TEST_P(QorEditDimensionLengthSign, PositiveDirectionGivesTheSign)
{
  const QorLengthSignCase& c = GetParam();
  QorEditDimensionLength length(KyGePoint3d::kOrigin, c.end, false, kEdZ, 0.0, nullptr, {}, true);
  length.setPositiveDirection(c.positive);
  KyDbDimDataPtrArray records;
  length.appendDimData(records);
  EXPECT_NEAR(length.measuredValue(), c.shown, 1e-9);
  // The drag is empty as the sign here comes from the positive direction. The result can be
  // compared exactly, since a typed 1 just keeps or changes its sign.
  EXPECT_EQ(length.convertValue({}, 1.0), c.typedBecomes);
}

// In the oblique case the line (6, 8) leans away from -X, its dot product with it being -6. That
// is enough to negate a typed value, but the length shown stays +10. A line exactly opposite to
// the direction shows -10.
const QorLengthSignCase kLengthSigns[] = {
    {"alongIsPositive", kEdX, {10, 0, 0}, 10.0, 1.0},
    {"againstIsNegative", -kEdX, {10, 0, 0}, -10.0, -1.0},
    {"obliqueAgainstShowsPositiveButNegatesTyping", -kEdX, {6, 8, 0}, 10.0, -1.0},
    {"zeroDirectionIsIgnored", {}, {-10, 0, 0}, 10.0, 1.0},
};
INSTANTIATE_TEST_SUITE_P(Cases, QorEditDimensionLengthSign, ::testing::ValuesIn(kLengthSigns),
                         [](const auto& info) { return std::string(info.param.name); });

// The first direction also fixes the line that is measured along, normalised from (0, 2, 0) to +Y.
// The second replaces the positive direction but leaves the measuring line on Y.
TEST(QorEditDimensionLength, OnlyTheFirstPositiveDirectionMeasuresAlongIt)
{
  QorEditDimensionLength length(KyGePoint3d::kOrigin, {10, 0, 0}, false, kEdZ, 0.0, nullptr, {},
                                true);
  KyGeVector3d positive;
  // False until a direction has been set, so the vector passed in can't be taken as an answer
  // here.
  EXPECT_FALSE(length.positiveDirection(positive));
  length.setPositiveDirection({0, 2, 0});
  EXPECT_EQ(length.measuringDirection(), kEdY);
  length.setPositiveDirection(kEdX);
  EXPECT_EQ(length.measuringDirection(), kEdY);
  ASSERT_TRUE(length.positiveDirection(positive));
  EXPECT_EQ(positive, kEdX);
}

TEST(QorEditDimensionLength, ALaterPositiveDirectionSignsTypedValues)
{
  // The first direction sets the measuring line; the last one the sign.
  QorEditDimensionLength length(KyGePoint3d::kOrigin, {10, 0, 0}, false, kEdZ, 0.0, nullptr, {},
                                true);
  length.setPositiveDirection(kEdY);
  length.setPositiveDirection(-kEdX);
  KyDbDimDataPtrArray records;
  length.appendDimData(records);
  // The end lies along +X, against the last direction -X, so a typed 1 turns into -1. The first
  // direction, +Y, lies square to the line and would give no such sign.
  EXPECT_EQ(length.convertValue({}, 1.0), -1.0);
}

TEST(QorEditDimensionLength, AnOffsetDirectionAtOneEndMeasuresAcrossIt)
{
  // With no length yet, the line runs across the offset direction in the plane.
  QorEditDimensionLength length(KyGePoint3d::kOrigin, KyGePoint3d::kOrigin, kEdX, kEdZ, 0.0,
                                nullptr, {}, true);
  // -Y and not +Y: the offset direction +X then lies on the left of the measuring line, as seen
  // against the +Z normal.
  EXPECT_TRUE(length.measuringDirection().isEqualTo(-kEdY, kEdTol));
  KyDbDimDataPtrArray records;
  length.appendDimData(records);
  EXPECT_TRUE(length.offsetForValue(5.0).isEqualTo({0, -5, 0}, kEdTol));
}

// The line is (3, 4), 5 long, with direction (0.6, 0.8). Typing 8 adds 3 along it, an offset of
// (1.8, 2.4), and the end goes from (4, 5) to (5.8, 7.4).
TEST(QorEditDimensionLength, TypedValueMovesTheEndToThatLength)
{
  QorEditDimensionLength length({1, 1, 0}, {4, 5, 0}, false, kEdZ, 0.0, nullptr, {}, true);
  KyDbDimDataPtrArray records;
  length.appendDimData(records);
  EXPECT_NEAR(length.measuredValue(), 5.0, 1e-9);
  const KyGeVector3d offset = length.offsetForValue(8.0);
  length.setPoint(length.end() + offset);
  EXPECT_NEAR(length.measuredValue(), 8.0, 1e-9);
  EXPECT_TRUE(samePoint(length.end(), {1 + 8 * 0.6, 1 + 8 * 0.8, 0}));
  // From the points the drag started with, wherever the end is now.
  EXPECT_TRUE(length.offsetForValue(5.0).isZeroLength());
}

// The feet stand at the offset, y = 1, and the dimension line a gap of 2 further out, y = 3. The
// flip has to mirror offset and gap together on the dimension already handed out.
TEST(QorEditDimensionLength, LineSitsAtTheGapPastTheOffset)
{
  QorEditDimensionLength length(KyGePoint3d::kOrigin, {10, 0, 0}, kEdY, kEdZ, 1.0, nullptr, {},
                                true);
  length.setLineOffset(2.0);
  KyDbDimDataPtrArray records;
  length.appendDimData(records);
  auto& dimension = hostDimension<KyDbAlignedDimension>(length);
  EXPECT_TRUE(samePoint(dimension.xLine2Point(), {10, 1, 0}));
  EXPECT_TRUE(samePoint(dimension.dimLinePoint(), {0, 3, 0}));
  length.flipSide();
  EXPECT_TRUE(samePoint(dimension.dimLinePoint(), {0, -3, 0}));
}

// Two equal points give no line to derive a side from, so fixed axes stand in: the offset goes
// along Y and the measure along X.
TEST(QorEditDimensionLength, CoincidentPointsMeasureAcrossWorldY)
{
  QorEditDimensionLength length(KyGePoint3d::kOrigin, KyGePoint3d::kOrigin, false, kEdZ, 0.0,
                                nullptr, {}, true);
  EXPECT_EQ(length.offsetDirection(), kEdY);
  EXPECT_EQ(length.measuringDirection(), kEdX);
}

// A repeated call must not list the record twice, as the array holds plain pointers and the same
// record would then be handled twice.
TEST(QorEditDimensionLength, AppendedTwiceGivesOneRecord)
{
  QorEditDimensionLength length;
  KyDbDimDataPtrArray records;
  length.appendDimData(records);
  length.appendDimData(records);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0], length.dimData());
}

TEST(QorEditDimensionLength, RecordCarriesSetterAndFlags)
{
  // Just its address matters: the test checks that the pointer comes back unchanged in the
  // record's app data.
  int setter = 0;
  QorEditDimensionLength length(KyGePoint3d::kOrigin, {3, 0, 0}, false, kEdZ, 0.0, &setter, {},
                                true);
  length.setEditable(true);
  KyDbDimDataPtrArray records;
  length.appendDimData(records);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->appData(), &setter);
  EXPECT_TRUE(records[0]->isEditable());
}

// The modes are set once before the record is handed out and once after, with the flags swapped,
// so both routes to the host dimension are checked.
TEST(QorEditDimensionLength, SuppressedExtensionLinesReachTheHostDimension)
{
  QorEditDimensionLength length;
  length.setDimensionModes(true, false);
  KyDbDimDataPtrArray records;
  length.appendDimData(records);
  auto& dimension = hostDimension<KyDbAlignedDimension>(length);
  EXPECT_EQ(dimension.dimse1Override(), 1);
  EXPECT_EQ(dimension.dimse2Override(), 0);
  length.setDimensionModes(false, true);
  EXPECT_EQ(dimension.dimse1Override(), 0);
  EXPECT_EQ(dimension.dimse2Override(), 1);
}

// ---- rotated length ----

TEST(QorEditDimensionLengthRotated, MeasuresAcrossTheExtensionLines)
{
  // The extension direction (0, 3, 0) is normalised to Y, and the measure runs across it along X.
  // Of the line (6, 8) it shows 6, and with the extension lines along X it shows 8.
  QorEditDimensionLengthRotated rotated({0, 0, 0}, {6, 8, 0}, 0.0, 0.0, {0, 3, 0}, kEdZ, nullptr,
                                        {}, true);
  EXPECT_EQ(rotated.extensionDirection(), kEdY);
  EXPECT_TRUE(rotated.measuringDirection().isEqualTo(kEdX, kEdTol));
  KyDbDimDataPtrArray records;
  rotated.appendDimData(records);
  EXPECT_NEAR(rotated.measuredValue(), 6.0, 1e-9);
  // Turned: the extension lines along X measure the Y part.
  rotated.setExtensionDirection(kEdX);
  EXPECT_NEAR(rotated.measuredValue(), 8.0, 1e-9);
}

// The first offset is 1, the second 3 and the gap 2. If the end lies further out along the
// extension direction than the start, the line has to clear it: 5 + 2 + 3 = 10, placed at the
// end's x. Otherwise it is set from the start: 2 + 1 = 3 at x = 0. An end level with the start
// counts as the second kind.
TEST(QorEditDimensionLengthRotated, EndOutAlongTheExtensionCarriesTheLinePastIt)
{
  struct Case {
    const char* name;
    KyGePoint3d end;
    KyGePoint3d line;
  };
  const Case cases[] = {
      {"endOutAlongTheLinesUsesTheSecondOffset", {10, 5, 0}, {10, 5 + 2 + 3, 0}},
      {"endBackFromTheLinesUsesTheFirstOffset", {10, -5, 0}, {0, 2 + 1, 0}},
      {"endAcrossUsesTheFirstOffset", {10, 0, 0}, {0, 2 + 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorEditDimensionLengthRotated rotated(KyGePoint3d::kOrigin, c.end, 1.0, 3.0, kEdY, kEdZ,
                                          nullptr, {}, true);
    rotated.setLineOffset(2.0);
    KyDbDimDataPtrArray records;
    rotated.appendDimData(records);
    auto& dimension = hostDimension<KyDbRotatedDimension>(rotated);
    // The first foot depends on the first offset alone, so it is the same in the three cases.
    EXPECT_TRUE(samePoint(dimension.xLine1Point(), {0, 1, 0}));
    EXPECT_TRUE(samePoint(dimension.dimLinePoint(), c.line));
  }
}

// Unlike the plain length, where the first direction fixes the measuring line, each later non-zero
// direction replaces it here. A zero vector is ignored and the last one is kept.
TEST(QorEditDimensionLengthRotated, EveryPositiveDirectionMeasuresAlongIt)
{
  QorEditDimensionLengthRotated rotated;
  rotated.setPositiveDirection(-kEdX);
  EXPECT_EQ(rotated.measuringDirection(), -kEdX);
  rotated.setPositiveDirection({0, 0, 0});
  EXPECT_EQ(rotated.measuringDirection(), -kEdX);
  rotated.setPositiveDirection(kEdX);
  EXPECT_EQ(rotated.measuringDirection(), kEdX);
  EXPECT_TRUE(rotated.allowsNegative());
}

// The X part of (6, 8) is 6 and runs against -X, so it shows as -6, and a typed 2 is taken as -2.
TEST(QorEditDimensionLengthRotated, AgainstThePositiveDirectionShowsNegative)
{
  QorEditDimensionLengthRotated rotated({0, 0, 0}, {6, 8, 0}, 0.0, 0.0, kEdY, kEdZ, nullptr, {},
                                        true);
  rotated.setPositiveDirection(-kEdX);
  KyDbDimDataPtrArray records;
  rotated.appendDimData(records);
  EXPECT_NEAR(rotated.measuredValue(), -6.0, 1e-9);
  EXPECT_EQ(rotated.convertValue({}, 2.0), -2.0);
}

// The end moves just along the measuring direction: from 6 to 10 is (4, 0, 0), and its Y of 8 is
// untouched.
TEST(QorEditDimensionLengthRotated, TypedValueMovesTheEndToThatLength)
{
  QorEditDimensionLengthRotated rotated({0, 0, 0}, {6, 8, 0}, 0.0, 0.0, kEdY, kEdZ, nullptr, {},
                                        true);
  KyDbDimDataPtrArray records;
  rotated.appendDimData(records);
  const KyGeVector3d offset = rotated.offsetForValue(10.0);
  EXPECT_TRUE(offset.isEqualTo({4, 0, 0}, kEdTol));
  rotated.setPoint(KyGePoint3d(6, 8, 0) + offset);
  EXPECT_NEAR(rotated.measuredValue(), 10.0, 1e-9);
  // From the points the drag started with, wherever the end is now.
  EXPECT_TRUE(rotated.offsetForValue(6.0).isZeroLength());
}

// The offsets are set after the record was handed out. Each is counted along the extension
// direction from its own point: 0 + 2 = 2 for the first, -5 + 4 = -1 for the second. The flip
// turns the first foot to -2.
TEST(QorEditDimensionLengthRotated, OffsetsChangeTheFeet)
{
  QorEditDimensionLengthRotated rotated(KyGePoint3d::kOrigin, {10, -5, 0}, 0.0, 0.0, kEdY, kEdZ,
                                        nullptr, {}, true);
  KyDbDimDataPtrArray records;
  rotated.appendDimData(records);
  auto& dimension = hostDimension<KyDbRotatedDimension>(rotated);
  rotated.setFirstOffset(2.0);
  rotated.setSecondOffset(4.0);
  EXPECT_TRUE(samePoint(dimension.xLine1Point(), {0, 2, 0}));
  EXPECT_TRUE(samePoint(dimension.xLine2Point(), {10, -1, 0}));
  EXPECT_NEAR(dimension.elevation(), 0.0, 1e-12);
  rotated.flipSide();
  EXPECT_TRUE(samePoint(dimension.xLine1Point(), {0, -2, 0}));
}

TEST(QorEditDimensions, DefaultsOwnTheirRecordExceptTheRotated)
{
  // The class factories make these defaults; a rotated one leaves its record to the host.
  KyDbDimDataPtrArray records;
  {
    QorEditDimensionLengthRotated rotated;
    rotated.appendDimData(records);
  }
  // Fatal on purpose: the lines below read and delete records[0].
  ASSERT_EQ(records.size(), 1u);
  EXPECT_NE(KyDbRotatedDimension::cast(records[0]->dimension()), nullptr);
  // The dimension goes first, since it is reached through the record.
  delete records[0]->dimension();
  delete records[0];
}

} // namespace
