// QorWallModifierEditAnswersTest.cpp - what the in-place edit of a wall's
// modifiers answers where a user's step cannot be taken: a pick on a
// modifier its markers can't name, a replacing polyline that crosses
// itself; and the elevation grips switched off in the grip settings.
#include "QorWallModifierEditTest.h"

TEST_F(QorWallModifierEditTest, APickOnAModifierPastTheMarkersReachNamesNone)
{
  // A face's markers name its first 99 modifiers: the hundredth, 20 long
  // from 2970, draws in the profile under a marker naming none.
  {
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->removeWallModifier(0), Kymo::eOk);
    for (int i = 0; i < 100; ++i) {
      QorWallModifier modifier = rib(30.0 * i);
      modifier.length = 20;
      ASSERT_EQ(wall->addWallModifier(modifier), Kymo::eOk);
    }
  }
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  const struct {
    const char* name;
    std::string pick;
    int index;
  } cases[] = {
      {"the 99th modifier's outer edge", at(2950, 200), 98},
      {"the hundredth modifier's outer edge", at(2980, 200), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(modifierPicked(shown.front(), c.pick), c.index);
    const std::string said = mOutput.take();
    EXPECT_EQ(said.find("is no wall modifier") != std::string::npos, c.index < 0) << said;
  }
}

TEST_F(QorWallModifierEditTest, AReplacingPolylineThatCrossesItselfIsRefusedAndKept)
{
  KyDbObjectId drawn;
  const std::string said = replaceByPolyline(
      {{1000, 100}, {1300, 250}, {1300, 150}, {1100, 250}, {1400, 100}}, "Yes", drawn);
  EXPECT_NE(said.find("can't be the wall modifier's profile"), std::string::npos) << said;
  KyDbOpenGuard<KyDbPolyline> polyline(drawn, KyDbOpenMode::eForRead);
  EXPECT_TRUE(polyline) << "the polyline stays";
  EXPECT_TRUE(qorHasInplaceEditsFor(mWall)) << "the edit goes on";
  EXPECT_EQ(qorEndInplaceEdits(drawing(), true), Kymo::eOk);
  EXPECT_TRUE(sameOutline(profileOf(mStyle), kRib)) << "the style keeps its outline";
  EXPECT_EQ(modifierAt(0), rib());
}

TEST_F(QorWallModifierEditTest, ElevationGripsSwitchedOffInTheGripSettingsAreNotMade)
{
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  const auto elevations = [&] {
    return std::ranges::count_if(gripsOf(shown.front()), [](const auto& grip) {
      return QorGripInPlaceEditWallModifierElevation::cast(grip.get()) != nullptr;
    });
  };
  const KyRxClass* elevation = QorGripInPlaceEditWallModifierElevation::desc();
  const std::size_t all = gripsOf(shown.front()).size();
  qorGripManager()->setGripEnabled(elevation, QorDbEditInPlaceProfile::desc(), false, false);
  const std::size_t without = gripsOf(shown.front()).size();
  const auto left = elevations();
  qorGripManager()->setGripEnabled(elevation, QorDbEditInPlaceProfile::desc(), true, false);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(without, all - 2) << "the outline and along grips stay";
  EXPECT_EQ(elevations(), 2) << "switched on again, the bottom and top grips come back";
}
