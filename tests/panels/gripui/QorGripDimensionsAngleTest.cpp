// QorGripDimensionsAngleTest.cpp - the angle sets hovered, hidden and let
// go of, and the signed dimensions an angle option asks for.
#include <gtest/gtest.h>

#include <memory>

#include "KyDbDimension.h"
#include "QorGripDimensionSetsTestSupport.h"
#include "QorGripDimensionsAngle.h"

namespace {

/// About the origin from (10, 0) to a grip at (0, 10), the arc at 45°.
std::unique_ptr<QorGripDimensionsAngle> quarterAngleSet(SetTestGrip& g,
                                                        QorRefPtr<QorGripDimSetValue> setter)
{
  return std::make_unique<QorGripDimensionsAngle>(
      &g.grip, std::move(setter), KyGePoint3d(10, 0, 0), KyGePoint3d(7.0710678, 7.0710678, 0),
      KyGePoint3d::kOrigin, kSetZ, kSetZ, 1.0, 0, QorGripDimensionsAngle::kFocal);
}

/// The turn from (10, 0) about the origin, the grip starting at (0, 10).
std::unique_ptr<QorGripDimensionsAngleDelta> quarterTurnSet(SetTestGrip& g,
                                                            QorRefPtr<QorGripDimSetValue> total,
                                                            QorRefPtr<QorGripDimSetValue> change)
{
  return std::make_unique<QorGripDimensionsAngleDelta>(
      &g.grip, std::move(total), std::move(change), KyGePoint3d(10, 0, 0),
      KyGePoint3d(7.0710678, 7.0710678, 0), KyGePoint3d::kOrigin, kSetZ, kSetZ, 1.0, false);
}

TEST(QorGripDimensionsAnglePins, HidingAndDiscardingReachTheKeptDimension)
{
  SetTestGrip g({0, 10, 0});
  auto setter = newSetter(g.grip);
  auto set = quarterAngleSet(g, setter);
  SetHostRecords host;
  set->hotGripDimension({}, 1.0, host.records);
  ASSERT_EQ(setter->editDimension(), set->editDimension());
  set->setSwitchedOff(true);
  EXPECT_NE(set->editDimension()->flags() & QorEditDimension::kInvisible, 0u);
  set->setSwitchedOff(false);
  EXPECT_EQ(set->editDimension()->flags() & QorEditDimension::kInvisible, 0u);
  set->dimDataDeleted();
  EXPECT_EQ(set->editDimension(), nullptr);
  EXPECT_EQ(setter->editDimension(), nullptr);
}

// An angle option makes the dimensions the set creates signed.
TEST(QorGripDimensionsAnglePins, AnAngleOptionMakesTheDimensionSigned)
{
  for (int option : {0, 1, 2}) {
    SCOPED_TRACE(option);
    SetTestGrip g({0, 10, 0});
    auto set = quarterAngleSet(g, newSetter(g.grip));
    if (option)
      set->setAngleOption(std::uint8_t(option - 1));
    SetHostRecords host;
    set->hotGripDimension({}, 1.0, host.records);
    EXPECT_EQ(set->editDimension()->allowsNegative(), option != 0);
  }
}

// Hovered, the turn shows the angle the grip starts at; hidden or let go
// of, its three hot dimensions follow.
TEST(QorGripDimensionsAngleDeltaPins, HoverShowsTheStartingAngleAndTheThreeFollowTheSet)
{
  SetTestGrip g({0, 10, 0});
  auto total = newSetter(g.grip), change = newSetter(g.grip);
  auto set = quarterTurnSet(g, total, change);
  SetHostRecords hover;
  set->hoverDimension({}, 1.0, hover.records);
  ASSERT_EQ(hover.records.size(), 1u);
  EXPECT_FALSE(hover.records[0]->isEditable());
  double angle = 0.0;
  ASSERT_EQ(KyDbDimension::cast(hover.records[0]->dimension())->measurement(angle), Kymo::eOk);
  EXPECT_NEAR(angle, kSetPi / 2, 1e-6);
  SetHostRecords hot;
  set->hotGripDimension({}, 1.0, hot.records);
  ASSERT_EQ(hot.records.size(), 3u);
  set->setSwitchedOff(true);
  for (const KyDbDimData* record : hot.records)
    EXPECT_TRUE(record->isInvisible());
  set->dimDataDeleted();
  EXPECT_EQ(set->referenceDimension(), nullptr);
  EXPECT_EQ(set->changeDimension(), nullptr);
  EXPECT_EQ(total->editDimension(), nullptr);
  EXPECT_EQ(change->editDimension(), nullptr);
}

// A set built without setters lets go of its dimensions all the same.
TEST(QorGripDimensionsAnglePins, SetsWithoutSettersLetGoOfTheirDimensions)
{
  SetTestGrip g({0, 10, 0});
  auto angle = quarterAngleSet(g, nullptr);
  auto turn = quarterTurnSet(g, nullptr, nullptr);
  SetHostRecords host;
  angle->hotGripDimension({}, 1.0, host.records);
  turn->hotGripDimension({}, 1.0, host.records);
  angle->dimDataDeleted();
  turn->dimDataDeleted();
  EXPECT_EQ(angle->editDimension(), nullptr);
  EXPECT_EQ(turn->totalDimension(), nullptr);
  EXPECT_EQ(turn->changeDimension(), nullptr);
}

// The reference axis the set was given is kept as its second direction.
TEST(QorGripDimensionsAnglePins, TheReferenceAxisIsKept)
{
  SetTestGrip g({0, 10, 0});
  QorGripDimensionsAngle set(&g.grip, newSetter(g.grip), KyGePoint3d(10, 0, 0),
                             KyGePoint3d(7.0710678, 7.0710678, 0), KyGePoint3d(0, 10, 0),
                             KyGePoint3d::kOrigin, kSetZ, -kSetZ, 1.0, 0, 0);
  EXPECT_TRUE(set.secondDirection().isEqualTo(-kSetZ));
  EXPECT_TRUE(set.angleNormal().isEqualTo(-kSetZ));
}

// Points the owner gives move the centre to the circle through them; two
// that coincide keep the centre; an angle of zero closes onto the first leg.
TEST(QorGripDimensionsAnglePins, OwnerPointsMoveTheCentreOntoTheirCircle)
{
  SetTestGrip g({0, 10, 0});
  QorGripDimensionsAngle set(&g.grip, newSetter(g.grip), {10, 0, 0}, {7, 7, 0}, {0, 10, 0},
                             KyGePoint3d::kOrigin, kSetZ, kSetZ, 1.0, 0, 0);
  SetHostRecords host;
  set.hotGripDimension({}, 1.0, host.records);
  set.setPoints({15, 5, 0}, {10, 10, 0}, {5, 5, 0}); // on the circle of radius 5 about (10, 5)
  set.update(nullptr, 0);
  EXPECT_TRUE(sameSetPoint(set.editDimension()->centre(), {10, 5, 0}));
  set.setPoints({12, 0, 0}, {12, 0, 0}, {0, 12, 0});
  set.update(nullptr, 0);
  EXPECT_TRUE(sameSetPoint(set.editDimension()->centre(), {10, 5, 0}));
  set.setAngle(0.0);
  set.update(nullptr, 0);
  EXPECT_TRUE(sameSetPoint(set.editDimension()->secondPoint(), set.editDimension()->firstPoint()));
}

} // namespace
