// QorGripDimensionsLengthTest.cpp - the scaled, labelled length set: what
// its host dimensions show and how large they are drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "KyDbDimension.h"
#include "QorGripDimensionSetsTestSupport.h"
#include "QorGripDimensionsLength.h"

namespace {

/// From (0, 0) to the grip at (10, 0), the line above, shown at the factor.
std::unique_ptr<QorGripDimensionsLengthScale> scaledSet(SetTestGrip& g, double scaleFactor,
                                                        double sizeFactor = 1.0, unsigned flags = 0)
{
  return std::make_unique<QorGripDimensionsLengthScale>(
      &g.grip, newSetter(g.grip), KyGePoint3d::kOrigin, kSetY, kSetZ, kSetZ, 1.0, scaleFactor,
      sizeFactor, flags, QorGripDimensionsLength::kFocal);
}

/// The label's place holder stands last, where the host writes the
/// measurement (the label's own word comes from the module's texts).
bool labelled(const KyDbDimension& dimension)
{
  return dimension.dimensionText().ends_with(" <>");
}

TEST(QorGripDimensionsLengthScale, HoverAndHotShowTheScaledMeasurementAfterTheLabel)
{
  SetTestGrip g({10, 0, 0});
  auto set = scaledSet(g, 0.001);
  SetHostRecords host;
  set->hoverDimension({}, 1.0, host.records);
  set->hotGripDimension({}, 1.0, host.records);
  ASSERT_EQ(host.records.size(), 2u);
  for (const QorEditDimension* edit :
       {static_cast<const QorEditDimension*>(set->hoverEditDimension()),
        static_cast<const QorEditDimension*>(set->hotEditDimension())}) {
    const KyDbAlignedDimension& shown = alignedOf(*edit);
    EXPECT_EQ(shown.measurementScale(), 0.001);
    EXPECT_EQ(shown.dimlunitOverride(), 2);
    EXPECT_EQ(shown.dimdecOverride(), 2);
    EXPECT_TRUE(labelled(shown)) << shown.dimensionText();
    // The measurement itself, and so a typed length, stays unscaled.
    double measured = 0.0;
    ASSERT_EQ(shown.measurement(measured), Kymo::eOk);
    EXPECT_NEAR(measured, 10.0, 1e-9);
    EXPECT_NEAR(edit->measuredValue(), 10.0, 1e-9);
  }
  EXPECT_TRUE(host.records[1]->isEditable());
  EXPECT_TRUE(host.records[1]->isFocal());
  EXPECT_FALSE(host.records[0]->isEditable());
}

// The host's dimension scale reaches the set and its dimensions times the
// size factor; a scale of no size leaves the set's size alone.
TEST(QorGripDimensionsLengthScale, TheSizeFactorMultipliesTheHostsScale)
{
  SetTestGrip g({10, 0, 0});
  auto set = scaledSet(g, 2.0, 0.5);
  EXPECT_EQ(set->scaleFactor(), 2.0);
  EXPECT_EQ(set->sizeFactor(), 0.5);
  SetHostRecords host;
  set->hotGripDimension({}, 4.0, host.records);
  EXPECT_EQ(set->hotEditDimension()->size(), 2.0);
  EXPECT_EQ(set->requestedTextSize(), 2.0);
  set->hoverDimension({}, 6.0, host.records);
  EXPECT_EQ(set->hoverEditDimension()->size(), 3.0);
  EXPECT_EQ(set->requestedTextSize(), 3.0);
}

// What the flag word forbids stays unbuilt, so there is nothing to label.
TEST(QorGripDimensionsLengthScale, AForbiddenCallbackBuildsAndLabelsNothing)
{
  SetTestGrip g({10, 0, 0});
  auto hidden = scaledSet(g, 2.0, 1.0, QorGripDimensions::kHidden);
  auto disabled = scaledSet(g, 2.0, 1.0, QorGripDimensions::kDisabled);
  SetHostRecords host;
  hidden->hoverDimension({}, 1.0, host.records);
  disabled->hotGripDimension({}, 1.0, host.records);
  EXPECT_TRUE(host.records.empty());
  EXPECT_EQ(hidden->hoverEditDimension(), nullptr);
  EXPECT_EQ(disabled->hotEditDimension(), nullptr);
}

// A factor the host would not show (zero, not finite) leaves the measurement
// unscaled; the label stays.
TEST(QorGripDimensionsLengthScale, AFactorTheHostRefusesShowsTheMeasurementAsItIs)
{
  for (double refused : {0.0, std::nan(""), HUGE_VAL}) {
    SCOPED_TRACE(refused);
    SetTestGrip g({10, 0, 0});
    auto set = scaledSet(g, refused);
    SetHostRecords host;
    set->hotGripDimension({}, 1.0, host.records);
    const KyDbAlignedDimension& shown = alignedOf(*set->hotEditDimension());
    EXPECT_EQ(shown.measurementScale(), 1.0);
    EXPECT_TRUE(labelled(shown));
  }
}

// The form with an end point starts in fixed-points mode, as the plain set does.
TEST(QorGripDimensionsLengthScale, TheEndPointFormMeasuresToTheGivenEnd)
{
  SetTestGrip g({10, 0, 0});
  QorGripDimensionsLengthScale set(&g.grip, newSetter(g.grip), KyGePoint3d::kOrigin, {4, 0, 0},
                                   kSetY, kSetZ, kSetZ, 1.0, 10.0, 1.0, 0,
                                   QorGripDimensionsLength::kEditable);
  EXPECT_TRUE(set.isFixedPointsMode());
  SetHostRecords host;
  set.hotGripDimension({}, 1.0, host.records);
  EXPECT_NEAR(set.hotEditDimension()->measuredValue(), 4.0, 1e-9);
  EXPECT_EQ(alignedOf(*set.hotEditDimension()).measurementScale(), 10.0);
  EXPECT_FALSE(host.records[0]->isFocal());
}

// ---- the plain and delta sets: hiding, letting go, turning to the view ----

TEST(QorGripDimensionsLengthPins, HidingTheSetHidesItsHotDimension)
{
  SetTestGrip g({10, 0, 0});
  QorGripDimensionsLength set(&g.grip, newSetter(g.grip), KyGePoint3d::kOrigin, kSetY, kSetZ, kSetZ,
                              1.0, 0, QorGripDimensionsLength::kFocal);
  set.setSwitchedOff(true); // nothing hot yet: only the switch
  SetHostRecords host;
  set.hotGripDimension({}, 1.0, host.records);
  set.setSwitchedOff(false);
  EXPECT_EQ(set.hotEditDimension()->flags() & QorEditDimension::kInvisible, 0u);
  set.setSwitchedOff(true);
  EXPECT_NE(set.hotEditDimension()->flags() & QorEditDimension::kInvisible, 0u);
  EXPECT_TRUE(set.isHidden());
}

// Hidden before the grip goes hot, the length and delta sets hand the host
// invisible dimensions only.
TEST(QorGripDimensionsLengthPins, ASetHiddenBeforeItGoesHotShowsNothing)
{
  SetTestGrip g({10, 0, 0});
  QorGripDimensionsLength length(&g.grip, newSetter(g.grip), KyGePoint3d::kOrigin, kSetY, kSetZ,
                                 kSetZ, 1.0, 0, QorGripDimensionsLength::kFocal);
  QorGripDimensionsLengthDelta delta(&g.grip, newSetter(g.grip), newSetter(g.grip),
                                     KyGePoint3d::kOrigin, kSetY, kSetZ, kSetZ, 1.0, false);
  for (QorGripDimensions* set : {static_cast<QorGripDimensions*>(&length),
                                 static_cast<QorGripDimensions*>(&delta)}) {
    set->setSwitchedOff(true);
    SetHostRecords host;
    set->hotGripDimension({}, 1.0, host.records);
    ASSERT_FALSE(host.records.empty());
    for (const KyDbDimData* record : host.records)
      EXPECT_TRUE(record->isInvisible());
  }
}

// With nothing measured, the view's x axis is compared with the direction
// across the offset side: along it the set takes the view's y axis.
TEST(QorGripDimensionsLengthPins, ReorientWithoutLengthUsesTheDirectionAcrossTheOffset)
{
  SetTestGrip g(KyGePoint3d::kOrigin);
  QorGripDimensionsLength set(&g.grip, newSetter(g.grip), KyGePoint3d::kOrigin, kSetY, kSetZ, kSetZ,
                              1.0, 0, 0);
  ASSERT_TRUE(set.measuringDirection().isZeroLength());
  set.setAxes(kSetY, kSetX); // y is not along y × z: nothing changes
  EXPECT_TRUE(set.offsetDirection().isEqualTo(kSetY));
  set.setAxes(-kSetX, -kSetY);
  EXPECT_TRUE(set.offsetDirection().isEqualTo(-kSetY));
  EXPECT_TRUE(set.normal().isEqualTo(kSetZ)); // x × −y turned to the reference
}

TEST(QorGripDimensionsLengthDeltaPins, ReorientAlongTheLengthTakesTheViewsYAxis)
{
  SetTestGrip g({10, 0, 0});
  QorGripDimensionsLengthDelta set(&g.grip, newSetter(g.grip), newSetter(g.grip),
                                   KyGePoint3d::kOrigin, kSetY, kSetZ, kSetZ, 1.0, false);
  set.setAxes(kSetY, kSetX); // across the length: nothing
  EXPECT_TRUE(set.offsetDirection().isEqualTo(kSetY));
  set.setAxes(kSetX, -kSetY);
  EXPECT_TRUE(set.offsetDirection().isEqualTo(-kSetY));
  EXPECT_TRUE(set.normal().isEqualTo(kSetZ));
}

// In the shifting modes the shorter of the two lengths stands further out.
TEST(QorGripDimensionsLengthDeltaPins, TheShorterLengthStandsFurtherOut)
{
  for (int mode : {2, 3, 4}) {
    SCOPED_TRACE(mode);
    SetTestGrip g({10, 0, 0});
    QorGripDimensionsLengthDelta set(&g.grip, newSetter(g.grip), newSetter(g.grip),
                                     KyGePoint3d::kOrigin, kSetY, kSetZ, kSetZ, 1.0, false);
    set.setUpdateMode(mode);
    SetHostRecords host;
    set.hotGripDimension({}, 1.0, host.records);
    g.dragTo({6, 0, 0});
    set.update(nullptr, 0);
    EXPECT_EQ(set.referenceDimension()->size(), 2.0);
    EXPECT_EQ(set.newLengthDimension()->size(), 1.0);
    g.dragTo({14, 0, 0});
    set.update(nullptr, 0);
    EXPECT_EQ(set.referenceDimension()->size(), 1.0);
    EXPECT_EQ(set.newLengthDimension()->size(), 2.0);
  }
}

// Discarding the dimension data lets go of all three and of both setters'
// pointers to them; hiding a hot set hides all three.
TEST(QorGripDimensionsLengthDeltaPins, DiscardingLetsGoOfBothSetters)
{
  SetTestGrip g({10, 0, 0});
  auto newLength = newSetter(g.grip), delta = newSetter(g.grip);
  QorGripDimensionsLengthDelta set(&g.grip, newLength, delta, KyGePoint3d::kOrigin, kSetY, kSetZ,
                                   kSetZ, 1.0, true);
  SetHostRecords host;
  set.hotGripDimension({}, 1.0, host.records);
  ASSERT_EQ(newLength->editDimension(), set.newLengthDimension());
  ASSERT_EQ(delta->editDimension(), set.deltaDimension());
  set.setSwitchedOff(true);
  for (const QorEditDimension* dimension :
       {static_cast<const QorEditDimension*>(set.referenceDimension()),
        static_cast<const QorEditDimension*>(set.newLengthDimension()),
        static_cast<const QorEditDimension*>(set.deltaDimension())})
    EXPECT_NE(dimension->flags() & QorEditDimension::kInvisible, 0u);
  set.dimDataDeleted();
  EXPECT_EQ(set.referenceDimension(), nullptr);
  EXPECT_EQ(set.deltaDimension(), nullptr);
  EXPECT_EQ(newLength->editDimension(), nullptr);
  EXPECT_EQ(delta->editDimension(), nullptr);
}

/// The extension lines a kept dimension suppresses, first and second.
std::pair<bool, bool> suppressedOf(const QorEditDimension& dimension)
{
  const KyDbAlignedDimension& shown = alignedOf(dimension);
  return {shown.dimse1Override().value_or(0) == 1, shown.dimse2Override().value_or(0) == 1};
}

// Going hot, a set turning about its start (mode 1) draws only the change's
// first extension line; other modes draw the reference's two and the
// change's first.
TEST(QorGripDimensionsLengthDeltaPins, HotExtensionLinesFollowTheUpdateMode)
{
  using Lines = std::pair<bool, bool>;
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    SetTestGrip g({10, 0, 0});
    QorGripDimensionsLengthDelta set(&g.grip, newSetter(g.grip), newSetter(g.grip),
                                     KyGePoint3d::kOrigin, kSetY, kSetZ, kSetZ, 1.0, false);
    set.setUpdateMode(mode);
    SetHostRecords host;
    set.hotGripDimension({}, 1.0, host.records);
    const bool turning = mode == 1;
    EXPECT_EQ(suppressedOf(*set.referenceDimension()),
              turning ? Lines(false, false) : Lines(true, true));
    EXPECT_EQ(suppressedOf(*set.newLengthDimension()), Lines(false, false));
    EXPECT_EQ(suppressedOf(*set.deltaDimension()),
              turning ? Lines(true, false) : Lines(false, true));
  }
}

// Shrinking in a shifting mode, the reference draws both its lines and the
// new length none; growing, the other way round.
TEST(QorGripDimensionsLengthDeltaPins, ShiftingLinesFollowWhichLengthIsLonger)
{
  using Lines = std::pair<bool, bool>;
  SetTestGrip g({10, 0, 0});
  QorGripDimensionsLengthDelta set(&g.grip, newSetter(g.grip), newSetter(g.grip),
                                   KyGePoint3d::kOrigin, kSetY, kSetZ, kSetZ, 1.0, false);
  set.setUpdateMode(3);
  SetHostRecords host;
  set.hotGripDimension({}, 1.0, host.records);
  g.dragTo({6, 0, 0});
  set.update(nullptr, 0);
  EXPECT_EQ(suppressedOf(*set.referenceDimension()), Lines(false, false));
  EXPECT_EQ(suppressedOf(*set.newLengthDimension()), Lines(true, true));
  EXPECT_EQ(suppressedOf(*set.deltaDimension()), Lines(true, false));
  g.dragTo({14, 0, 0});
  set.update(nullptr, 0);
  EXPECT_EQ(suppressedOf(*set.referenceDimension()), Lines(true, true));
  EXPECT_EQ(suppressedOf(*set.newLengthDimension()), Lines(false, false));
  EXPECT_EQ(suppressedOf(*set.deltaDimension()), Lines(false, true));
}

// Following the drag (mode 0), a shorter length gives the reference both
// its lines and the new length none.
TEST(QorGripDimensionsLengthDeltaPins, FollowingAShorterLengthDrawsTheReferencesLines)
{
  using Lines = std::pair<bool, bool>;
  SetTestGrip g({10, 0, 0});
  QorGripDimensionsLengthDelta set(&g.grip, newSetter(g.grip), newSetter(g.grip),
                                   KyGePoint3d::kOrigin, kSetY, kSetZ, kSetZ, 1.0, false);
  SetHostRecords host;
  set.hotGripDimension({}, 1.0, host.records);
  g.dragTo({7, 0, 0});
  set.update(nullptr, 0);
  EXPECT_EQ(suppressedOf(*set.referenceDimension()), Lines(false, false));
  EXPECT_EQ(suppressedOf(*set.newLengthDimension()), Lines(true, true));
  EXPECT_EQ(set.referenceDimension()->size(), 2.0);
}

// Turning about the start (mode 1) with the offset against the sense of
// the turn: the new length flips to the other side in the first quarter,
// and stays where it was in the last.
TEST(QorGripDimensionsLengthDeltaPins, TurningFlipsTheNewLengthByQuarter)
{
  const struct {
    const char* name;
    KyGePoint3d to;
    bool flipped;
  } cases[] = {
      {"firstQuarter", {8.660254, 5, 0}, true},
      {"lastQuarter", {5, -8.660254, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetTestGrip g({10, 0, 0});
    QorGripDimensionsLengthDelta set(&g.grip, newSetter(g.grip), newSetter(g.grip),
                                     KyGePoint3d::kOrigin, -kSetY, kSetZ, kSetZ, 1.0, false);
    set.setUpdateMode(1);
    SetHostRecords host;
    set.hotGripDimension({}, 1.0, host.records);
    g.dragTo(c.to);
    set.update(nullptr, 0);
    // Which side of the new length its line stands on, looking down the normal:
    // built on the right (the offset against the turn), flipped to the left.
    const QorEditDimensionLength& length = *set.newLengthDimension();
    const KyGeVector3d left = kSetZ.crossProduct(length.end() - length.start()).normal();
    EXPECT_EQ(length.offsetDirection().dotProduct(left) > 0.0, c.flipped);
  }
}

} // namespace
