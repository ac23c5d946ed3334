// QorGripDimensionSetsTest.cpp - the live dimension sets of grips: which
// dimensions they hand the host hovered and hot, where an update moves them,
// and how a typed value is taken.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "KyDbDimension.h"
#include "QorGripDimensionSetsTestSupport.h"
#include "QorGripDimensionsAngle.h"
#include "QorGripDimensionsLength.h"
#include "QorGripDimensionsPosition.h"
#include "QorStreamKymo.h"

namespace {

// ---- one length ----

/// From (0, 0) to the grip at (10, 0), the line above.
std::unique_ptr<QorGripDimensionsLength> lengthSet(SetTestGrip& g, unsigned flags = 0)
{
  // The set works on the grip inside g, so g must outlive the set and a later dragTo on g is what
  // the next update sees. The flags argument is the word that hides or disables the set. The edit
  // flag is fixed at focal, so hot dimensions made through this helper are focal and editable.
  return std::make_unique<QorGripDimensionsLength>(&g.grip, newSetter(g.grip), KyGePoint3d::kOrigin,
                                                   kSetY, kSetZ, kSetZ, 1.0, flags,
                                                   QorGripDimensionsLength::kFocal);
}

// A zero vector counts as having no positive direction, and a later non-zero one is taken again.
// The vector need not be a unit vector: (-3, 0, 0) is accepted.
TEST(QorGripDimensionsLength, AZeroPositiveDirectionLeavesTheSetWithout)
{
  SetTestGrip g({10, 0, 0});
  auto set = lengthSet(g);
  set->setPositiveDirection(KyGeVector3d());
  EXPECT_FALSE(set->hasPositiveDirection());
  set->setPositiveDirection({-3, 0, 0});
  EXPECT_TRUE(set->hasPositiveDirection());
}

// The link between set and setter is followed through its whole life here: made when the hot
// dimension is built, unchanged by a second hot call, and cleared when the host reports its
// records deleted.
TEST(QorGripDimensionsLength, HotDimensionIsFocalAndEditableAndTellsItsSetter)
{
  SetTestGrip g({10, 0, 0});
  auto valueSetter = newSetter(g.grip);
  // The normal is given as +Z and the reference axis as -Z, opposite on purpose: the check on
  // normal() further down could not tell a turned normal from an untouched one if the two agreed.
  QorGripDimensionsLength set(&g.grip, valueSetter, KyGePoint3d::kOrigin, kSetY, kSetZ, -kSetZ, 1.0,
                              0, QorGripDimensionsLength::kFocal);
  SetHostRecords host;
  set.hotGripDimension({}, 4.0, host.records);
  ASSERT_EQ(host.records.size(), 1u);
  EXPECT_TRUE(host.records[0]->isEditable());
  EXPECT_TRUE(host.records[0]->isFocal());
  EXPECT_EQ(valueSetter->editDimension(), set.hotEditDimension());
  // The normal turns to the reference axis.
  EXPECT_TRUE(set.normal().isEqualTo(-kSetZ));
  // A second call only reconfigures: the host has the record already.
  set.hotGripDimension({}, 4.0, host.records);
  EXPECT_EQ(host.records.size(), 1u);
  // After this call the setter must answer null. A setter that still pointed at the old dimension
  // would send a typed value to something the host has already dropped.
  set.dimDataDeleted();
  EXPECT_EQ(valueSetter->editDimension(), nullptr);
}

// The two flags are independent. Hidden stops hovering but leaves the hot dimension, and disabled
// stops the hot dimension but leaves hovering. The first pair of calls must therefore add nothing
// and the second pair one record each.
TEST(QorGripDimensionsLength, FlagWordStopsHoverAndHot)
{
  SetTestGrip g({10, 0, 0});
  auto hidden = lengthSet(g, QorGripDimensions::kHidden);
  auto disabled = lengthSet(g, QorGripDimensions::kDisabled);
  SetHostRecords host;
  hidden->hoverDimension({}, 1.0, host.records);
  disabled->hotGripDimension({}, 1.0, host.records);
  EXPECT_TRUE(host.records.empty());
  hidden->hotGripDimension({}, 1.0, host.records);
  disabled->hoverDimension({}, 1.0, host.records);
  EXPECT_EQ(host.records.size(), 2u);
}

// The hover dimension is drawn past the grip along the measuring direction: 10 to the grip plus an
// extension of 2 gives 12. With the grip on the base point there is no direction to extend along,
// so the end must stay at the origin instead of moving by 2.
TEST(QorGripDimensionsLength, HoverReachesPastTheGripUnlessNothingIsMeasured)
{
  SetTestGrip g({10, 0, 0});
  auto set = lengthSet(g);
  set->setHoverExtension(2.0);
  SetHostRecords host;
  set->hoverDimension({}, 1.0, host.records);
  EXPECT_NEAR(set->hoverEditDimension()->measuredValue(), 12.0, 1e-9);
  // Start on the base point: no measuring direction, no extension.
  SetTestGrip onStart(KyGePoint3d::kOrigin);
  auto zero = lengthSet(onStart);
  zero->setHoverExtension(2.0);
  EXPECT_TRUE(zero->measuringDirection().isZeroLength());
  zero->hoverDimension({}, 1.0, host.records);
  EXPECT_TRUE(sameSetPoint(zero->hoverEditDimension()->end(), KyGePoint3d::kOrigin));
}

// One drag of the grip that starts at (10, 0), with the start and end the hot dimension must have
// afterwards. Both points are given because the modes differ in whether they carry the start along
// or leave it.
struct LengthUpdateCase {
  const char* name;
  int mode;
  KyGePoint3d dragged;
  KyGePoint3d start, end; ///< of the hot dimension after the update
};

// TEST_P needs a fixture class of its own. This one has no body because the whole case comes from
// GetParam().
class QorGripDimensionsLengthUpdate : public ::testing::TestWithParam<LengthUpdateCase> {};

// Traced for a drag to (14, 3): modes 0 and 1 leave the start at the origin, while modes 2 and 3
// lift it by the 3 along the offset direction to (0, 3). For (14, -3) mode 3 does not let the
// start go below the base, so the -3 is dropped from the end, which becomes (14, 0).
TEST_P(QorGripDimensionsLengthUpdate, ModeMovesTheHotDimension)
{
  const LengthUpdateCase& c = GetParam();
  SetTestGrip g({10, 0, 0});
  auto set = lengthSet(g);
  set->setUpdateMode(c.mode);
  SetHostRecords host;
  set->hotGripDimension({}, 1.0, host.records);
  // Dragging alone moves just the grip. The hot dimension takes the new position in the update
  // call, so the order build, drag, update matters throughout these tests.
  g.dragTo(c.dragged);
  set->update(nullptr, 0);
  EXPECT_TRUE(sameSetPoint(set->hotEditDimension()->start(), c.start));
  EXPECT_TRUE(sameSetPoint(set->hotEditDimension()->end(), c.end));
}

// The offset direction is +Y: sliding modes carry the start along it.
const LengthUpdateCase kLengthUpdates[] = {
    {"followTakesTheDraggedPoint", 0, {14, 3, 0}, {0, 0, 0}, {14, 3, 0}},
    {"followAlignedTakesTheDraggedPoint", 1, {14, 3, 0}, {0, 0, 0}, {14, 3, 0}},
    {"slidingCarriesTheStart", 2, {14, 3, 0}, {0, 3, 0}, {14, 3, 0}},
    {"clampedUpCarriesTheStart", 3, {14, 3, 0}, {0, 3, 0}, {14, 3, 0}},
    {"clampedDownBringsTheEndBack", 3, {14, -3, 0}, {0, 0, 0}, {14, 0, 0}},
    {"modeFourChangesNothing", 4, {14, 3, 0}, {0, 0, 0}, {10, 0, 0}},
    {"negativeModeChangesNothing", -1, {14, 3, 0}, {0, 0, 0}, {10, 0, 0}},
};
// The case name becomes part of the test name. GoogleTest accepts only letters, digits and
// underscores there and wants the names unique, so names in the table must be single words without
// spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Modes, QorGripDimensionsLengthUpdate, ::testing::ValuesIn(kLengthUpdates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorGripDimensionsLength, FixedPointsShowForOneUpdateOnly)
{
  SetTestGrip g({10, 0, 0});
  // This constructor takes a second point, (10, 0), after the base point. That is what puts the
  // set into fixed points mode, and it is also the pair of points the set falls back to.
  QorGripDimensionsLength set(&g.grip, newSetter(g.grip), KyGePoint3d::kOrigin, {10, 0, 0}, kSetY,
                              kSetZ, kSetZ, 1.0, 0, QorGripDimensionsLength::kFocal);
  ASSERT_TRUE(set.isFixedPointsMode());
  SetHostRecords host;
  set.hotGripDimension({}, 1.0, host.records);
  set.setFixedPoints({2, 0, 0}, {7, 0, 0});
  set.update(nullptr, 0);
  EXPECT_TRUE(sameSetPoint(set.hotEditDimension()->end(), {7, 0, 0}));
  // Nothing new was set since the last update, so the points (2, 0) and (7, 0) are used up and the
  // dimension goes back to the pair given at construction, (0, 0) to (10, 0). An owner that wants
  // its points to stay must set them before every update.
  set.update(nullptr, 0);
  EXPECT_TRUE(sameSetPoint(set.hotEditDimension()->start(), KyGePoint3d::kOrigin));
  EXPECT_TRUE(sameSetPoint(set.hotEditDimension()->end(), {10, 0, 0}));
  // Outside that mode the points are ignored.
  auto free = lengthSet(g);
  // A set built without the second point follows its grip. Setting fixed points on it has no
  // effect, so the end lands on the dragged (12, 0) and not on (7, 0).
  free->hotGripDimension({}, 1.0, host.records);
  free->setFixedPoints({2, 0, 0}, {7, 0, 0});
  g.dragTo({12, 0, 0});
  free->update(nullptr, 0);
  EXPECT_TRUE(sameSetPoint(free->hotEditDimension()->end(), {12, 0, 0}));
}

TEST(QorGripDimensionsLength, ReorientTakesTheViewAxesWhenAlongTheLength)
{
  SetTestGrip g({10, 0, 0});
  auto set = lengthSet(g);
  set->setAxes(kSetY, -kSetX); // not along the length: nothing
  EXPECT_TRUE(set->offsetDirection().isEqualTo(kSetY));
  // The first axis may run against the length as well as along it: -X is accepted for a length
  // measured along +X. The second axis then becomes the offset direction, where the earlier call
  // with Y as first axis left it at +Y.
  set->setAxes(-kSetX, -kSetZ);
  EXPECT_TRUE(set->offsetDirection().isEqualTo(-kSetZ));
  EXPECT_TRUE(set->normal().isEqualTo(kSetY)); // X × −Z, turned to the Z reference: +Y has 0 dot
}

// ---- before, after and the change ----

/// From (0, 0) to the grip at (10, 0); positive along X.
std::unique_ptr<QorGripDimensionsLengthDelta> deltaSet(SetTestGrip& g, bool deltaFocal = false)
{
  // The set gets two setters since two of its three dimensions take a typed value, the new length
  // and the change. The length before is for reference and has none.
  auto set = std::make_unique<QorGripDimensionsLengthDelta>(&g.grip, newSetter(g.grip),
                                                            newSetter(g.grip), KyGePoint3d::kOrigin,
                                                            kSetY, kSetZ, kSetZ, 1.0, deltaFocal);
  // With a positive direction along X, a grip dragged to the far side of the start can give a
  // signed length. That is why tests on this helper compare absolute values where the drag goes
  // there.
  set->setPositiveDirection(kSetX);
  return set;
}

// The order of the records is part of the contract with the host: the reference is first whatever
// happens, and the focal dimension comes before the other editable one. Running both values of
// deltaFocal shows that the second and third records change places while the first stays.
TEST(QorGripDimensionsLengthDelta, HotGripHandsTheReferenceThenTheFocalThenTheOther)
{
  for (const bool deltaFocal : {false, true}) {
    SCOPED_TRACE(deltaFocal);
    SetTestGrip g({10, 0, 0});
    auto set = deltaSet(g, deltaFocal);
    SetHostRecords host;
    set->hotGripDimension({}, 1.0, host.records);
    ASSERT_EQ(host.records.size(), 3u);
    EXPECT_EQ(host.records[0], set->referenceDimension()->dimData());
    EXPECT_TRUE(host.records[0]->isInvisible());
    QorEditDimensionLength* focal = deltaFocal ? set->deltaDimension() : set->newLengthDimension();
    EXPECT_EQ(host.records[1], focal->dimData());
    EXPECT_TRUE(host.records[1]->isFocal());
    EXPECT_FALSE(host.records[2]->isFocal());
    EXPECT_TRUE(host.records[2]->isEditable());
    double limit = 0;
    int unit = 0;
    // The return value says whether a limit exists at all, and the limit and its unit come back
    // through the arguments. The change has a lower limit and the new length an upper one. The
    // second call overwrites both variables, so each result is checked before the next call.
    EXPECT_TRUE(set->deltaDimension()->minimum(limit, unit));
    EXPECT_EQ(unit, 30);
    EXPECT_TRUE(set->newLengthDimension()->maximum(limit, unit));
    EXPECT_DOUBLE_EQ(limit, 240.0);
  }
}

// The three lengths are magnitudes, compared without sign. The two sizes are factors, so a case
// reads the same whatever size the test passes when it builds the dimensions.
struct DeltaUpdateCase {
  const char* name;
  int mode;
  KyGePoint3d dragged;
  double reference, newLength, delta; ///< measured after the update
  double newLengthSize, deltaSize;    ///< × the set's size
};

class QorGripDimensionsLengthDeltaUpdate : public ::testing::TestWithParam<DeltaUpdateCase> {};

// With the size 4 used here a factor of 2 means 8. In mode 0 a drag to 14 draws the new length at
// 8 and the change at 4. A drag to -15 passes the start, the change becomes 10 + 15 = 25, longer
// than the new length of 15, and it is the change that is drawn at 8.
TEST_P(QorGripDimensionsLengthDeltaUpdate, ModeMovesAndSizesTheThree)
{
  const DeltaUpdateCase& c = GetParam();
  SetTestGrip g({10, 0, 0});
  auto set = deltaSet(g);
  set->setUpdateMode(c.mode);
  SetHostRecords host;
  set->hotGripDimension({}, 4.0, host.records);
  g.dragTo(c.dragged);
  set->update(nullptr, 0);
  EXPECT_NEAR(std::abs(set->referenceDimension()->measuredValue()), c.reference, 1e-9);
  // Modes 3 and 4 measure along the original line and not to the dragged point itself. A drag to
  // (14, 3) or (14, -3) gives 14, where the straight distance from the start would be about 14.32.
  EXPECT_NEAR(std::abs(set->newLengthDimension()->measuredValue()), c.newLength, 1e-9);
  EXPECT_NEAR(std::abs(set->deltaDimension()->measuredValue()), c.delta, 1e-9);
  EXPECT_DOUBLE_EQ(set->newLengthDimension()->size(), 4.0 * c.newLengthSize);
  EXPECT_DOUBLE_EQ(set->deltaDimension()->size(), 4.0 * c.deltaSize);
  EXPECT_FALSE(host.records[0]->isInvisible()); // the reference shows once dragged
}

const DeltaUpdateCase kDeltaUpdates[] = {
    {"followLongerDrawsTheNewLengthLarger", 0, {14, 0, 0}, 10, 14, 4, 2, 1},
    {"followShorterDrawsTheReferenceLarger", 0, {8, 0, 0}, 10, 8, 2, 1, 1},
    {"followPastTheStartDrawsTheChangeLarger", 0, {-15, 0, 0}, 10, 15, 25, 1, 2},
    // Turned about the start a quarter: lengths stay, the reference turns with it.
    {"turningKeepsTheLengths", 2, {0, 14, 0}, 10, 14, 4, 2, 1},
    {"shiftedUpCarriesAllThree", 3, {14, 3, 0}, 10, 14, 4, 2, 1},
    {"clampedDownKeepsTheStart", 4, {14, -3, 0}, 10, 14, 4, 2, 1},
    {"alignedTurnKeepsTheLengthsAndSizes", 1, {0, 14, 0}, 10, 14, 4, 1, 1},
};
INSTANTIATE_TEST_SUITE_P(Modes, QorGripDimensionsLengthDeltaUpdate,
                         ::testing::ValuesIn(kDeltaUpdates),
                         [](const auto& info) { return std::string(info.param.name); });

// This set takes modes 0 to 4, one more than the single length, so 5 is the first value above the
// range. The grip is at 14 after the drag, but the new length must still read 10.
TEST(QorGripDimensionsLengthDelta, ModeOutsideItsRangeChangesNothing)
{
  SetTestGrip g({10, 0, 0});
  auto set = deltaSet(g);
  set->setUpdateMode(5);
  SetHostRecords host;
  set->hotGripDimension({}, 1.0, host.records);
  g.dragTo({14, 0, 0});
  set->update(nullptr, 0);
  EXPECT_NEAR(set->newLengthDimension()->measuredValue(), 10.0, 1e-9);
}

// When the grip starts on the base point the length before is zero, so the change equals the new
// length, 6 after this drag. Showing both would repeat the same number, and the set hides the
// change.
TEST(QorGripDimensionsLengthDelta, StartOnTheBasePointHidesTheChange)
{
  SetTestGrip g(KyGePoint3d::kOrigin);
  auto set = deltaSet(g);
  ASSERT_TRUE(set->startsAtBase());
  SetHostRecords host;
  set->hotGripDimension({}, 1.0, host.records);
  // Turning needs a direction: reorient does nothing without one.
  set->setAxes(kSetX, kSetZ);
  EXPECT_TRUE(set->offsetDirection().isEqualTo(kSetY));
  g.dragTo({6, 0, 0});
  set->update(nullptr, 0);
  EXPECT_TRUE(set->deltaDimension()->dimData()->isInvisible());
  EXPECT_NEAR(set->newLengthDimension()->measuredValue(), 6.0, 1e-9);
}

// Mode 1 turns the set towards the dragged point. On the base point, the origin, there is no
// direction to turn to, and on the start, (10, 0), there is no change to measure. In both cases
// the change must keep its end at (10, 0) instead of being built on a zero vector.
TEST(QorGripDimensionsLengthDelta, AlignedModeOnTheStartOrTheBaseChangesNothing)
{
  for (const KyGePoint3d at : {KyGePoint3d::kOrigin, KyGePoint3d(10, 0, 0)}) {
    SetTestGrip g({10, 0, 0});
    auto set = deltaSet(g);
    set->setUpdateMode(1);
    SetHostRecords host;
    set->hotGripDimension({}, 1.0, host.records);
    g.dragTo(at);
    set->update(nullptr, 0);
    EXPECT_TRUE(sameSetPoint(set->deltaDimension()->end(), {10, 0, 0}));
  }
}

// Switching off differs from the hidden and disabled flags: the dimensions are still built and
// handed over, one for the hover and three for the hot grip, but they are invisible. The host can
// then show them later without asking again.
TEST(QorGripDimensionsLengthDelta, HiddenSetBuildsInvisibleDimensions)
{
  SetTestGrip g({10, 0, 0});
  auto set = deltaSet(g);
  set->setSwitchedOff(true);
  SetHostRecords host;
  set->hoverDimension({}, 1.0, host.records);
  set->hotGripDimension({}, 1.0, host.records);
  // The state is set a second time, now that the records exist. Repeating it must not turn any of
  // the four visible.
  set->setSwitchedOff(true);
  ASSERT_EQ(host.records.size(), 4u);
  for (const KyDbDimData* record : host.records)
    EXPECT_TRUE(record->isInvisible());
}

// Both the grip and the offset direction are dropped onto the plane with normal Z: (10, 0, 5)
// becomes (10, 0, 0) and (0, 1, 1) becomes +Y. After the drag to (13, 0, 9) the new length is 13.
// Measured in space it would be about 15.81.
TEST(QorGripDimensionsLengthDeltaProjected, MeasuresInThePlane)
{
  SetTestGrip g({10, 0, 5});
  QorGripDimensionsLengthDeltaProjected set(&g.grip, newSetter(g.grip), newSetter(g.grip),
                                            KyGePoint3d::kOrigin, {0, 1, 1}, kSetZ, kSetZ, kSetZ,
                                            1.0, false);
  EXPECT_TRUE(sameSetPoint(set.gripPoint(), {10, 0, 0}));
  EXPECT_TRUE(set.offsetDirection().isEqualTo(kSetY));
  SetHostRecords host;
  set.hotGripDimension({}, 1.0, host.records);
  g.dragTo({13, 0, 9});
  set.update(nullptr, 0);
  EXPECT_NEAR(set.newLengthDimension()->measuredValue(), 13.0, 1e-9);
}

// ---- angles ----

/// About the origin from (10, 0) to a grip at (0, 10), the arc at 45°.
std::unique_ptr<QorGripDimensionsAngle> angleSet(SetTestGrip& g, double offset = 1.0)
{
  // The first leg ends at (10, 0) and the arc point lies at 7.0710678 on both axes, which is 10
  // from the centre. The rounded coordinates are the reason the measured angles are compared with
  // a tolerance of 1e-6 and not 1e-9.
  return std::make_unique<QorGripDimensionsAngle>(
      &g.grip, newSetter(g.grip), KyGePoint3d(10, 0, 0), KyGePoint3d(7.0710678, 7.0710678, 0),
      KyGePoint3d::kOrigin, kSetZ, kSetZ, offset, 0, QorGripDimensionsAngle::kFocal);
}

TEST(QorGripDimensionsAngle, HiddenSetKeepsMakingInvisibleDimensions)
{
  SetTestGrip g({0, 10, 0});
  auto set = angleSet(g);
  // Switched off before anything is built, so the invisible state has to be applied while the
  // records are made. They keep their focal and editable marks, so showing them again needs
  // nothing more.
  set->setSwitchedOff(true);
  SetHostRecords host;
  set->hoverDimension({}, 1.0, host.records);
  set->hotGripDimension({}, 1.0, host.records);
  ASSERT_EQ(host.records.size(), 2u);
  EXPECT_TRUE(host.records[0]->isInvisible());
  EXPECT_TRUE(host.records[1]->isInvisible());
  EXPECT_TRUE(host.records[1]->isFocal() && host.records[1]->isEditable());
}

// The arc distance of 10 is compared with the gap plus the offset. With offset 1 the sum is 3, so
// the arc stays where it is with its own offset. With offset 20 the sum is 22, there is no room
// inside the arc, and the placement changes to the legs with the second offset.
TEST(QorGripDimensionsAngle, AnArcNearTheCentreGoesBackOntoTheLegs)
{
  for (const double offset : {1.0, 20.0}) {
    SCOPED_TRACE(offset);
    SetTestGrip g({0, 10, 0});
    auto set = angleSet(g, offset);
    SetHostRecords host;
    set->hotGripDimension({}, 4.0, host.records);
    g.dragTo({-10, 0, 0});
    set->update(nullptr, 0);
    // The arc is 10 from the centre: the gap 2 plus an offset of 20 is further.
    const bool near = 10.0 < 2.0 + offset;
    EXPECT_EQ(set->editDimension()->placement(),
              near ? QorEditDimensionAngle::kOnLegs : QorEditDimensionAngle::kLegsReversed);
    EXPECT_DOUBLE_EQ(set->editDimension()->offset(), near ? set->secondOffset() : offset);
    EXPECT_TRUE(sameSetPoint(set->editDimension()->secondPoint(), {-10, 0, 0}));
    // The measured angle does not depend on the placement: the grip at (-10, 0) is half a turn
    // from the first leg in both runs.
    EXPECT_NEAR(set->editDimension()->measuredValue(), kSetPi, 1e-6);
  }
}

TEST(QorGripDimensionsAngle, OwnerGeometryIsIgnoredWhenTheSetFollowsTheGrip)
{
  SetTestGrip g({0, 10, 0});
  // Here the second leg's point is passed in as well, (0, 10), so the angle belongs to the owner
  // of the set. The sets from the helper lack that argument and read the grip instead.
  QorGripDimensionsAngle owned(&g.grip, newSetter(g.grip), {10, 0, 0}, {7, 7, 0}, {0, 10, 0},
                               KyGePoint3d::kOrigin, kSetZ, kSetZ, 1.0, 0, 0);
  SetHostRecords host;
  owned.hotGripDimension({}, 1.0, host.records);
  // The second point is rebuilt at the radius of the first leg: 60 degrees at radius 10 gives (10
  // * 0.5, 10 * 0.866), about (5, 8.66). The grip itself has not moved.
  owned.setAngle(kSetPi / 3);
  owned.update(nullptr, 0);
  EXPECT_TRUE(sameSetPoint(owned.editDimension()->secondPoint(), {5, 10 * std::sqrt(3.0) / 2, 0}));
  // Points along the first leg collapse onto it.
  owned.setPointsAndCentre({10, 0, 0}, {5, 0, 0}, {20, 0, 0}, KyGePoint3d::kOrigin);
  owned.update(nullptr, 0);
  EXPECT_TRUE(sameSetPoint(owned.editDimension()->secondPoint(), {10, 0, 0}));
  auto follows = angleSet(g);
  follows->hotGripDimension({}, 1.0, host.records);
  // The angle set here must have no effect, since this set follows its grip. The second point ends
  // at the dragged (-10, 0) and not at 60 degrees.
  follows->setAngle(kSetPi / 3);
  g.dragTo({-10, 0, 0});
  follows->update(nullptr, 0);
  EXPECT_TRUE(sameSetPoint(follows->editDimension()->secondPoint(), {-10, 0, 0}));
}

/// About the origin from (10, 0); the grip starts at 90°, the arc at 45°.
std::unique_ptr<QorGripDimensionsAngleDelta>
turnSet(SetTestGrip& g, QorRefPtr<QorGripDimSetValue>& total, QorRefPtr<QorGripDimSetValue>& change)
{
  // Both setters are handed back through the arguments, replacing whatever was there, so that a
  // test can ask which dimension each is linked to and pass them to convertValue.
  total = newSetter(g.grip);
  change = newSetter(g.grip);
  return std::make_unique<QorGripDimensionsAngleDelta>(
      &g.grip, total, change, KyGePoint3d(10, 0, 0), KyGePoint3d(7.0710678, 7.0710678, 0),
      KyGePoint3d::kOrigin, kSetZ, kSetZ, 1.0, false);
}

// The change is judged by angle, not by distance. Moving the grip from (0, 10) out to (0, 20)
// leaves it at 90 degrees, so the change collapses onto the start point with its arc point there
// too, and the radius stays 10.
TEST(QorGripDimensionsAngleDelta, AGripThatHasNotTurnedShowsNoChange)
{
  SetTestGrip g({0, 10, 0});
  QorRefPtr<QorGripDimSetValue> total, change;
  auto set = turnSet(g, total, change);
  EXPECT_FALSE(set->sense());
  SetHostRecords host;
  set->hotGripDimension({}, 4.0, host.records);
  ASSERT_EQ(host.records.size(), 3u);
  EXPECT_EQ(total->dimensionSet(), set.get());
  EXPECT_EQ(change->editDimension(), set->changeDimension());
  g.dragTo({0, 20, 0}); // further out on the start ray
  set->update(nullptr, 0);
  EXPECT_TRUE(sameSetPoint(set->changeDimension()->secondPoint(), {0, 10, 0}));
  EXPECT_TRUE(sameSetPoint(set->changeDimension()->arcPoint(), {0, 10, 0}));
  // Reference and total are equal: the reference is drawn larger.
  EXPECT_DOUBLE_EQ(set->referenceDimension()->size(), 8.0);
  EXPECT_DOUBLE_EQ(set->totalDimension()->size(), 4.0);
  g.dragTo({-10, 0, 0}); // turned on to 180°: the total is the larger
  set->update(nullptr, 0);
  // At 180 degrees the total exceeds the reference of 90 and takes over the double size, 2 * 4 =
  // 8. The change is the difference, 180 - 90 = 90 degrees.
  EXPECT_DOUBLE_EQ(set->totalDimension()->size(), 8.0);
  EXPECT_NEAR(set->changeDimension()->measuredValue(), kSetPi / 2, 1e-6);
}

// convertValue tells the total from the change by which setter asks. A typed total of 7.0 radians
// comes back one full turn lower, about 0.717. For the change the drag point decides the sign:
// with the start at 90 degrees, (-1, 0) lies further on and keeps +30 degrees, while (1, 0) lies
// back and gives -30.
TEST(QorGripDimensionsAngleDelta, TypedValuesTakeTheSenseOfTheDrag)
{
  SetTestGrip g({0, 10, 0});
  QorRefPtr<QorGripDimSetValue> total, change;
  auto set = turnSet(g, total, change);
  const double thirty = kSetPi / 6;
  double result = 0;
  ASSERT_TRUE(set->convertValue(total.get(), {}, 7.0, result));
  EXPECT_NEAR(result, 7.0 - 2 * kSetPi, 1e-12);
  // Dragged on, the change keeps its sign; dragged back, it is negated.
  ASSERT_TRUE(set->convertValue(change.get(), {-1, 0, 0}, thirty, result));
  EXPECT_NEAR(result, thirty, 1e-12);
  ASSERT_TRUE(set->convertValue(change.get(), {1, 0, 0}, thirty, result));
  EXPECT_NEAR(result, -thirty, 1e-12);
  // A setter that belongs to neither of the set's dimensions is refused with false, so the caller
  // must check the return value before using the result.
  auto other = std::make_shared<QorNullSetter>(&g.grip);
  EXPECT_FALSE(set->convertValue(other.get(), {}, thirty, result));
}

// ---- width, height, position, vertex ----

TEST(QorGripDimensionsLengthWidth, LengthAndWidthFromTheCorner)
{
  // The grip lies at negative X while the length direction is passed as +X. The set reverses the
  // direction, so the length measures +10 and, after the drag to -12, +12 instead of negative
  // values.
  SetTestGrip g({-10, 6, 0});
  QorGripDimensionsLengthWidth set(&g.grip, newSetter(g.grip), newSetter(g.grip),
                                   KyGePoint3d::kOrigin, kSetX, kSetY, kSetZ, 1.0, true);
  // The length direction turns to the grip's side.
  EXPECT_TRUE(set.lengthDirection().isEqualTo(-kSetX));
  SetHostRecords host;
  set.hotGripDimension({}, 1.0, host.records);
  // The order is length, then width. The last constructor argument moves the focus to the width
  // without changing that order, so the second record is the focal one.
  ASSERT_EQ(host.records.size(), 2u);
  EXPECT_FALSE(host.records[0]->isFocal());
  EXPECT_TRUE(host.records[1]->isFocal());
  EXPECT_NEAR(set.lengthDimension()->measuredValue(), 10.0, 1e-9);
  EXPECT_NEAR(set.widthDimension()->measuredValue(), 6.0, 1e-9);
  g.dragTo({-12, 9, 0});
  set.update(nullptr, 0);
  EXPECT_NEAR(set.lengthDimension()->measuredValue(), 12.0, 1e-9);
  EXPECT_NEAR(set.widthDimension()->measuredValue(), 9.0, 1e-9);
}

// The height stands on one of four corners, chosen by the facing direction. Earlier means the
// order in which corners are compared, not their number: the cases together need 0, 1, 3, 2, which
// is why corner 3 wins its tie with corner 2. Changing that order would make the height jump to
// another corner in tied views.
TEST(QorGripDimensionsLengthWidthHeight, TiesKeepTheEarlierCorner)
{
  struct Case {
    const char* name;
    KyGeVector3d facing;
    int corner;
  };
  const Case cases[] = {
      {"straightDownTiesAllFour", kSetZ, 0},
      {"gripsSideTiesKeepCornerOneBeforeThree", {1, 1, 1}, 1},
      {"lengthSideTiesKeepCornerThreeBeforeTwo", {1, 0, 1}, 3},
      {"lengthFootSideTakesCornerTwo", {1, -1, 1}, 2},
      {"widthSideTiesKeepCornerZeroBeforeOne", {0, 1, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetTestGrip g({10, 6, 3});
    QorGripDimensionsLengthWidthHeight set(&g.grip, newSetter(g.grip), newSetter(g.grip),
                                           newSetter(g.grip), KyGePoint3d::kOrigin, kSetX, kSetY,
                                           kSetZ, c.facing, 1.0);
    SetHostRecords host;
    set.hotGripDimension({}, 1.0, host.records);
    ASSERT_EQ(host.records.size(), 3u);
    EXPECT_EQ(set.heightCorner(), c.corner);
    EXPECT_NEAR(set.heightDimension()->measuredValue(), 3.0, 1e-9);
    // Only the third coordinate changes, from 3 to 5, so the height must follow the grip even
    // where it stands on a corner away from it.
    g.dragTo({10, 6, 5});
    set.update(nullptr, 0);
    EXPECT_NEAR(set.heightDimension()->measuredValue(), 5.0, 1e-9);
    // Once the records are deleted the set must not offer its old dimension any more, and the
    // accessor answers null.
    set.dimDataDeleted();
    EXPECT_EQ(set.heightDimension(), nullptr);
  }
}

/// The side an X or Y dimension stands on: the sign of its offset direction along the axis.
double sideAlong(const QorEditDimensionLength& dimension, const KyGeVector3d& axis)
{
  return dimension.offsetDirection().dotProduct(axis);
}

// The planar and the 3D form are built by different constructors but must choose sides alike. An X
// dimension takes its side from the sign of the grip's Y, and a Y dimension from the sign of its
// X.
TEST(QorGripDimensionsPosition, DimensionsChangeSidesWhenTheGripCrossesTheirAxis)
{
  for (const bool planar : {true, false}) {
    SCOPED_TRACE(planar);
    SetTestGrip g({4, 3, planar ? 0.0 : 2.0});
    std::unique_ptr<QorGripDimensionsPosition> set =
        planar
            ? std::make_unique<QorGripDimensionsPosition>(&g.grip, newSetter(g.grip),
                                                          newSetter(g.grip), KyGePoint3d::kOrigin,
                                                          kSetX, kSetY, kSetZ, 1.0, false)
            : std::make_unique<QorGripDimensionsPosition>(
                  &g.grip, newSetter(g.grip), newSetter(g.grip), newSetter(g.grip),
                  KyGePoint3d::kOrigin, kSetX, kSetY, kSetZ, kSetZ, 1.0, 0);
    SetHostRecords host;
    set->hotGripDimension({}, 1.0, host.records);
    ASSERT_EQ(host.records.size(), planar ? 2u : 3u);
    EXPECT_TRUE(host.records[0]->isFocal());
    // Outside the L: the X dimension below its leg, the Y dimension right of its.
    EXPECT_LT(sideAlong(*set->xDimension(), kSetY), 0);
    EXPECT_GT(sideAlong(*set->yDimension(), kSetX), 0);
    // From (4, 3) to (5, -2) only Y changes sign, so the X dimension moves to the other side and
    // the Y dimension stays. Its value reads -2 because position is measured with a sign along the
    // axis.
    g.dragTo({5, -2, 0}); // across the X axis
    set->update(nullptr, 0);
    EXPECT_GT(sideAlong(*set->xDimension(), kSetY), 0);
    EXPECT_GT(sideAlong(*set->yDimension(), kSetX), 0);
    EXPECT_NEAR(set->yDimension()->measuredValue(), -2.0, 1e-9);
    // Both signs change in this single step, so both dimensions must change sides in one update.
    // The X dimension returns to the side it began on.
    g.dragTo({-5, 2, 0}); // back over it, and across the Y axis
    set->update(nullptr, 0);
    EXPECT_LT(sideAlong(*set->xDimension(), kSetY), 0);
    EXPECT_LT(sideAlong(*set->yDimension(), kSetX), 0);
  }
}

// The leg order decides where the height of the step stands: at the reference point for 3 and 5,
// elsewhere for 0, 1, 2 and 4. The comparison with fromReference checks both ways, so a height
// wrongly placed at the reference fails as well.
TEST(QorGripDimensionsPosition, ZStartsAtTheReferenceForOrdersThreeAndFive)
{
  for (int order = 0; order < 6; ++order) {
    SCOPED_TRACE(order);
    SetTestGrip g({4, 3, 2});
    QorGripDimensionsPosition set(&g.grip, newSetter(g.grip), newSetter(g.grip), newSetter(g.grip),
                                  KyGePoint3d::kOrigin, kSetX, kSetY, kSetZ, kSetZ, 1.0, order);
    SetHostRecords host;
    set.hotGripDimension({}, 1.0, host.records);
    const bool fromReference = order == 3 || order == 5;
    EXPECT_EQ(sameSetPoint(set.zDimension()->start(), KyGePoint3d::kOrigin), fromReference);
    const auto& dimension = alignedOf(*set.zDimension());
    // The two overrides suppress the first and the second extension line. One of the two is
    // suppressed in each order: the second when the height starts at the reference, otherwise the
    // first. An override that is not set counts as 0, not suppressed.
    EXPECT_EQ(dimension.dimse1Override().value_or(0) == 1, !fromReference);
    EXPECT_EQ(dimension.dimse2Override().value_or(0) == 1, fromReference);
    EXPECT_NEAR(set.zDimension()->measuredValue(), 2.0, 1e-9);
    EXPECT_NEAR(set.xDimension()->measuredValue(), 4.0, 1e-9);
  }
}

/// Counts the lines a set draws.
class QorLineCounter : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Lines are counted at this call and not passed on. The primitive below does nothing, so the
  // counter needs no real output behind it.
  void line3d(const KyGePoint3d&, const KyGePoint3d&) override { ++lines; }
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  int lines = 0;
};

TEST(QorGripDimensionsPosition, GuidesDrawTheLegsOfTheGripUnlessHidden)
{
  SetTestGrip g({4, 3, 0});
  QorGripDimensionsPosition set(&g.grip, newSetter(g.grip), newSetter(g.grip), KyGePoint3d::kOrigin,
                                kSetX, kSetY, kSetZ, 1.0, false);
  QorLineCounter shown;
  // No hover or hot call comes first: the guides are drawn from the grip's present position and do
  // not depend on the dimensions having been built.
  set.draw(&shown);
  EXPECT_EQ(shown.lines, 2); // the grip lies in the plane: no drop line
  g.dragTo({4, 0, 2});       // on the X axis, above the plane
  // A fresh counter is used for each drawing because the count is never reset.
  QorLineCounter dropped;
  set.draw(&dropped);
  EXPECT_EQ(dropped.lines, 2); // the drop and the X leg; the Y leg has no length
  set.setGuidesShown(false);
  QorLineCounter hidden;
  set.draw(&hidden);
  EXPECT_EQ(hidden.lines, 0);
}

TEST(QorGripDimensionsLengthDeltaProjected, DrawsTheGripAndItsDrop)
{
  SetTestGrip g({10, 0, 5});
  QorGripDimensionsLengthDeltaProjected set(&g.grip, newSetter(g.grip), newSetter(g.grip),
                                            KyGePoint3d::kOrigin, kSetY, kSetZ, kSetZ, kSetZ, 1.0,
                                            false);
  QorLineCounter stream;
  set.draw(&stream);
  EXPECT_EQ(stream.lines, 3);
}

// Size and focus can change while the dimensions are already with the host, so the set must pass
// both on to those it keeps. Losing the focus does not take away the right to edit.
TEST(QorGripDimensionsLength, SizeAndFocalReachTheKeptDimensions)
{
  SetTestGrip g({10, 0, 0});
  auto set = deltaSet(g, true);
  SetHostRecords host;
  set->hotGripDimension({}, 4.0, host.records);
  set->setTextSize(6.0);
  set->setFocal(false);
  EXPECT_FALSE(set->deltaDimension()->dimData()->isFocal());
  EXPECT_TRUE(set->newLengthDimension()->dimData()->isEditable());
  auto one = lengthSet(g);
  one->hoverDimension({}, 4.0, host.records);
  // Hover and hot dimensions are both kept at this point, and one call to change the size must
  // reach the two of them: 4 becomes 6 in each.
  one->hotGripDimension({}, 4.0, host.records);
  one->setTextSize(6.0);
  EXPECT_DOUBLE_EQ(one->hotEditDimension()->size(), 6.0);
  EXPECT_DOUBLE_EQ(one->hoverEditDimension()->size(), 6.0);
  one->setFocal(false);
  // The host list is shared by the two sets. The last record in it is the hot dimension of the
  // second set, since that was built last.
  EXPECT_FALSE(host.records.back()->isFocal());
}

// A grip without anything to measure still needs a set that can be called like the others. It
// hands over no records, yet it remembers being switched off.
TEST(QorGripDimensionsVertex, AnswersEveryCallbackAndShowsNothing)
{
  SetTestGrip g({1, 2, 0});
  QorGripDimensionsVertex set(&g.grip);
  SetHostRecords host;
  set.hoverDimension({}, 1.0, host.records);
  set.hotGripDimension({}, 1.0, host.records);
  set.update(nullptr, 0);
  set.setSwitchedOff(true);
  EXPECT_TRUE(host.records.empty());
  EXPECT_TRUE(set.isSwitchedOff());
}

// ---- which dimension shows what, and on which side ----

TEST(QorGripDimensionsLength, EditFlagsMakeTheHotDimensionEditableAndFocal)
{
  // Focal implies editable, but editable does not imply focal. These edit flags are a separate
  // argument from the flag word that hides or disables, which stays 0 here.
  struct Case {
    const char* name;
    unsigned flags;
    bool editable, focal;
  };
  const Case cases[] = {
      {"none", 0, false, false},
      {"editableOnly", QorGripDimensionsLength::kEditable, true, false},
      {"focalMakesItEditable", QorGripDimensionsLength::kFocal, true, true},
      {"both", QorGripDimensionsLength::kEditable | QorGripDimensionsLength::kFocal, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetTestGrip g({10, 0, 0});
    QorGripDimensionsLength set(&g.grip, newSetter(g.grip), KyGePoint3d::kOrigin, kSetY, kSetZ,
                                kSetZ, 1.0, 0, c.flags);
    SetHostRecords host;
    set.hotGripDimension({}, 1.0, host.records);
    ASSERT_EQ(host.records.size(), 1u);
    EXPECT_EQ(host.records[0]->isEditable(), c.editable);
    EXPECT_EQ(host.records[0]->isFocal(), c.focal);
  }
}

/// The side of its measured line a length dimension stands on, looking down Z: +1 left, -1 right.
int sideOfLine(const QorEditDimensionLength& dimension)
{
  // The cross product of the line and the offset direction points up when the offset is on the
  // left. For a line along +X and an offset of +Y the result is +Z, so +1. An offset parallel to
  // the line would give 0 and be reported as -1.
  const KyGeVector3d along = dimension.end() - dimension.start();
  const double turn = along.crossProduct(dimension.offsetDirection()).dotProduct(kSetZ);
  return turn > 0 ? 1 : -1;
}

// The drag is given in polar form so that angle and length can be varied apart: a radius of 14 is
// longer than the original 10, and 6 is shorter.
struct TurnSideCase {
  const char* name;
  double degrees, radius; ///< where the grip is dragged, about the start
  KyGeVector3d offsetDirection;
};

class QorGripDimensionsLengthDeltaTurnSides : public ::testing::TestWithParam<TurnSideCase> {};

// A grip that turns about the start (update mode 1): the length before, the
// new length and the change stand outside the angle the grip has swept, so
// none of them is drawn across the others, whichever side the set's offset
// direction named.
TEST_P(QorGripDimensionsLengthDeltaTurnSides, DimensionsStayOutsideTheSweptAngle)
{
  const TurnSideCase& c = GetParam();
  SetTestGrip g({10, 0, 0});
  QorGripDimensionsLengthDelta set(&g.grip, newSetter(g.grip), newSetter(g.grip),
                                   KyGePoint3d::kOrigin, c.offsetDirection, kSetZ, kSetZ, 1.0,
                                   false);
  // Mode 1 is the aligned mode, in which the dimensions turn with the grip. The offset direction
  // passed at construction is only a starting side, so the cases run it both above and below.
  set.setUpdateMode(1);
  SetHostRecords host;
  set.hotGripDimension({}, 1.0, host.records);
  const double angle = c.degrees * kSetPi / 180;
  g.dragTo({c.radius * std::cos(angle), c.radius * std::sin(angle), 0});
  set.update(nullptr, 0);
  // Turned anticlockwise the swept angle lies left of the line before and
  // right of the new one; turned clockwise, the other way round.
  const int outside = c.degrees < 180 ? -1 : 1;
  EXPECT_EQ(sideOfLine(*set.referenceDimension()), outside);
  EXPECT_EQ(sideOfLine(*set.newLengthDimension()), -outside);
  // The change runs on from the line before when longer, back along the new
  // line towards the start when shorter: outside the swept angle either way.
  EXPECT_EQ(sideOfLine(*set.deltaDimension()), outside);
  EXPECT_NEAR(std::abs(set.newLengthDimension()->measuredValue()), c.radius, 1e-9);
}

const TurnSideCase kTurnSides[] = {
    {"longerSixtyAnticlockwise", 60, 14, kSetY},
    {"longerPastAQuarter", 150, 14, kSetY},
    {"longerPastAHalfTurn", 240, 14, kSetY},
    {"longerThirtyClockwise", 330, 14, kSetY},
    {"shorterSixtyAnticlockwise", 60, 6, kSetY},
    {"shorterPastAQuarter", 150, 6, kSetY},
    {"shorterPastAHalfTurn", 240, 6, kSetY},
    {"shorterThirtyClockwise", 330, 6, kSetY},
    {"offsetBelowLongerSixty", 60, 14, -kSetY},
    {"offsetBelowLongerPastAHalfTurn", 240, 14, -kSetY},
    {"offsetBelowShorterPastAQuarter", 150, 6, -kSetY},
    {"offsetBelowShorterThirtyClockwise", 330, 6, -kSetY},
};
INSTANTIATE_TEST_SUITE_P(Turns, QorGripDimensionsLengthDeltaTurnSides,
                         ::testing::ValuesIn(kTurnSides),
                         [](const auto& info) { return std::string(info.param.name); });

/// The measured points of a rotated dimension: its extension lines' origins (offset 0).
std::pair<KyGePoint3d, KyGePoint3d> measuredPoints(const QorEditDimensionLengthRotated& edit)
{
  const auto* dimension =
      edit.dimData() ? KyDbRotatedDimension::cast(edit.dimData()->dimension()) : nullptr;
  // GoogleTest's ASSERT macros return without a value and cannot be used in a function that
  // returns one. The failure is therefore recorded here, and the check below leaves before the
  // null pointer is used.
  EXPECT_NE(dimension, nullptr);
  if (!dimension)
    return {};
  return {dimension->xLine1Point(), dimension->xLine2Point()};
}

// Start and end of both dimensions are checked, not just their lengths, because two dimensions can
// measure the same and still have their extension lines begin in different places.
struct CornerDragCase {
  const char* name;
  KyGePoint3d dragged;
  KyGePoint3d lengthStart, lengthEnd, widthStart, widthEnd;
};

class QorGripDimensionsLengthWidthDrag : public ::testing::TestWithParam<CornerDragCase> {};

// The corner (10, 6) of a rectangle on the origin: the extension lines of
// each dimension start from the rectangle's edge or from the grip, and a
// grip dragged across an axis keeps that dimension's end on the axis.
TEST_P(QorGripDimensionsLengthWidthDrag, ExtensionLinesFollowTheGripAndStopAtTheAxes)
{
  const CornerDragCase& c = GetParam();
  SetTestGrip g({10, 6, 0});
  // The offset is 0 here, where other tests use 1. The extension line origins are then the
  // measured points themselves and can be compared directly.
  QorGripDimensionsLengthWidth set(&g.grip, newSetter(g.grip), newSetter(g.grip),
                                   KyGePoint3d::kOrigin, kSetX, kSetY, kSetZ, 0.0, false);
  SetHostRecords host;
  set.hotGripDimension({}, 1.0, host.records);
  g.dragTo(c.dragged);
  set.update(nullptr, 0);
  const auto [lengthStart, lengthEnd] = measuredPoints(*set.lengthDimension());
  const auto [widthStart, widthEnd] = measuredPoints(*set.widthDimension());
  // The length dimension starts at the larger of the edge height 6 and the grip's Y: a grip at Y 9
  // gives (0, 9), one at Y 2 gives (0, 6). Its end follows the grip but stops at the axis, so (12,
  // -3) ends at (12, 0).
  EXPECT_TRUE(sameSetPoint(lengthStart, c.lengthStart));
  EXPECT_TRUE(sameSetPoint(lengthEnd, c.lengthEnd));
  // The same rule holds with the axes exchanged. The width starts at the larger of 10 and the
  // grip's X, 12 for a grip at (12, 9) and 10 for one at (5, 2). Its end stops at X 0, so (-4, 9)
  // ends at (0, 9).
  EXPECT_TRUE(sameSetPoint(widthStart, c.widthStart));
  EXPECT_TRUE(sameSetPoint(widthEnd, c.widthEnd));
}

const CornerDragCase kCornerDrags[] = {
    {"outwardBothFollowTheGrip", {12, 9, 0}, {0, 9, 0}, {12, 9, 0}, {12, 0, 0}, {12, 9, 0}},
    {"inwardBothStartAtTheEdges", {5, 2, 0}, {0, 6, 0}, {5, 2, 0}, {10, 0, 0}, {5, 2, 0}},
    {"acrossTheLengthAxis", {12, -3, 0}, {0, 6, 0}, {12, 0, 0}, {12, 0, 0}, {12, -3, 0}},
    {"acrossTheWidthAxis", {-4, 9, 0}, {0, 9, 0}, {-4, 9, 0}, {10, 0, 0}, {0, 9, 0}},
};
INSTANTIATE_TEST_SUITE_P(Drags, QorGripDimensionsLengthWidthDrag, ::testing::ValuesIn(kCornerDrags),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorGripDimensionsLengthWidthHeight, LengthWidthAndHeightAllTakeTypedValues)
{
  SetTestGrip g({10, 6, 3});
  // Three separate setters are kept so that the test can prove each is linked to its own
  // dimension. A mix-up would send a typed height to the length or the width without any visible
  // sign before the value is applied.
  const auto length = newSetter(g.grip), width = newSetter(g.grip), height = newSetter(g.grip);
  QorGripDimensionsLengthWidthHeight set(&g.grip, length, width, height, KyGePoint3d::kOrigin,
                                         kSetX, kSetY, kSetZ, kSetZ, 1.0);
  SetHostRecords host;
  set.hotGripDimension({}, 1.0, host.records);
  ASSERT_EQ(host.records.size(), 3u);
  for (const KyDbDimData* record : host.records)
    EXPECT_TRUE(record->isEditable());
  // One focal dimension, the length; the height is typed after tabbing to it.
  EXPECT_TRUE(host.records[0]->isFocal());
  EXPECT_FALSE(host.records[1]->isFocal());
  EXPECT_FALSE(host.records[2]->isFocal());
  EXPECT_EQ(length->editDimension(), set.lengthDimension());
  EXPECT_EQ(width->editDimension(), set.widthDimension());
  EXPECT_EQ(height->editDimension(), set.heightDimension());
}

// The flags say whether a dimension must end on the opposite side from where it began. A false is
// checked as strictly as a true, so a needless change of side also fails.
struct StepCrossCase {
  const char* name;
  int legOrder;
  KyGePoint3d dragged;
  bool xFlips, yFlips, zFlips;
};

class QorGripDimensionsPositionSteps : public ::testing::TestWithParam<StepCrossCase> {};

// In the 3D form each dimension, the height of the step too, goes over to the
// other side of its leg when the grip crosses the axis whose sign chose that
// side, and only then.
TEST_P(QorGripDimensionsPositionSteps, EachDimensionChangesSidesWithItsAxis)
{
  const StepCrossCase& c = GetParam();
  SetTestGrip g({4, 3, 2});
  QorGripDimensionsPosition set(&g.grip, newSetter(g.grip), newSetter(g.grip), newSetter(g.grip),
                                KyGePoint3d::kOrigin, kSetX, kSetY, kSetZ, kSetZ, 1.0, c.legOrder);
  SetHostRecords host;
  set.hotGripDimension({}, 1.0, host.records);
  // The directions are copied before the drag, since the same dimension objects are moved by the
  // update. Comparing with the negated copy tests the change of side without fixing which side is
  // the right one to begin with.
  const KyGeVector3d x0 = set.xDimension()->offsetDirection();
  const KyGeVector3d y0 = set.yDimension()->offsetDirection();
  const KyGeVector3d z0 = set.zDimension()->offsetDirection();
  g.dragTo(c.dragged);
  set.update(nullptr, 0);
  EXPECT_EQ(set.xDimension()->offsetDirection().isEqualTo(-x0), c.xFlips);
  EXPECT_EQ(set.yDimension()->offsetDirection().isEqualTo(-y0), c.yFlips);
  EXPECT_EQ(set.zDimension()->offsetDirection().isEqualTo(-z0), c.zFlips);
  // The drags keep the grip's height at 2, so a change of side must not alter the measured height.
  // The sign is left out of the comparison.
  EXPECT_NEAR(std::abs(set.zDimension()->measuredValue()), 2.0, 1e-9);
}

// The Z dimension takes its side from the Y dimension for orders 0, 4 and 5,
// from the X dimension for 1, 2 and 3.
const StepCrossCase kStepCrossings[] = {
    {"order0AcrossX", 0, {4, -3, 2}, true, false, false},
    {"order0AcrossY", 0, {-4, 3, 2}, false, true, true},
    {"order1AcrossX", 1, {4, -3, 2}, true, false, true},
    {"order1AcrossY", 1, {-4, 3, 2}, false, true, false},
    {"order2AcrossX", 2, {4, -3, 2}, true, false, true},
    {"order2AcrossY", 2, {-4, 3, 2}, false, true, false},
    {"order3AcrossX", 3, {4, -3, 2}, true, false, true},
    {"order3AcrossY", 3, {-4, 3, 2}, false, true, false},
    {"order4AcrossX", 4, {4, -3, 2}, true, false, false},
    {"order4AcrossY", 4, {-4, 3, 2}, false, true, true},
    {"order5AcrossX", 5, {4, -3, 2}, true, false, false},
    {"order5AcrossY", 5, {-4, 3, 2}, false, true, true},
    {"order2StaysOnItsSide", 2, {6, 5, 2}, false, false, false},
};
INSTANTIATE_TEST_SUITE_P(Crossings, QorGripDimensionsPositionSteps,
                         ::testing::ValuesIn(kStepCrossings),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
