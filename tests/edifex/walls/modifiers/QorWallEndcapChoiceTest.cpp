// QorWallEndcapChoiceTest.cpp - an endcap chosen again for a wall end, and
// the jamb of an opening, placed either way round, that a pick is nearest.
#include <vector>

#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorEdifexStyles.h"
#include "QorUiDlgEndcapSelect.h"
#include "QorWallApplyEndcap.h"
#include "QorWallEndcaps.h"
#include "QorWallOpenings.h"
#include "walls/modifiers/QorWallSweepTest.h"

namespace {

// Runs the endcap command and the endcap calls against real walls and checks which end or opening
// jamb receives the chosen style. One test picks points along a single wall and reads back the
// overrides held at its start and end. The other resolves a pick beside an opening to a place,
// applies a style there and counts the cap's edges at both jambs. The flip helper mirrors an
// opening through its anchor, so that jamb choice is checked in both orientations.
class QorWallEndcapChoiceTest : public QorWallSweepTest {
protected:
  void flip(KyDbObjectId opening)
  {
    KyDbOpenGuard<QorDbGeo> geo(opening, KyDbOpenMode::eForWrite);
    QorDbAnchor* anchor = geo->openAnchor();
    ASSERT_NE(anchor, nullptr);
    auto* toWall = QorDbAnchorOpeningBaseToWall::cast(anchor);
    ASSERT_NE(toWall, nullptr);
    // The anchor may come back open without write access, and setFlipX changes it, so it is
    // upgraded first.
    if (!toWall->isWriteEnabled())
      ASSERT_EQ(toWall->upgradeOpen(), Kymo::eOk);
    EXPECT_EQ(toWall->setFlipX(!toWall->flipX()), Kymo::eOk);
    geo->closeAnchor();
    // The opening's placement is derived from its anchor, so it is updated after the flip is set
    // and the anchor is closed.
    geo->updateEcs(true);
  }
};

TEST_F(QorWallEndcapChoiceTest, ChoosingAnotherEndcapForAnEndReplacesItsOverride)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {3000, 0, 0});
  const KyDbObjectId pointed = addEndcapStyle("Pointed");
  const KyDbObjectId round = addEndcapStyle("Round");
  // The steps share one wall and build on each other, so their order matters: the third expects
  // the start to still hold the style that the second put there.
  const struct {
    const char* name;
    const char* chosen;
    /// The point picked along the wall.
    double along;
    std::vector<KyDbObjectId> atStart, atEnd;
  } steps[] = {
      {"a style put on the start", "Pointed", 200, {pointed}, {}},
      {"another style for the start replaces it", "Round", 200, {round}, {}},
      {"the end gets its own", "Pointed", 2800, {round}, {pointed}},
      {"the end changed, the start kept", "Round", 2800, {round}, {round}},
  };
  // On a wall 3000 long, a pick at 200 is nearer the start and one at 2800 nearer the end. Each
  // list holds at most one style, so an override added beside the old one instead of replacing it
  // would fail.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    KyWinScript()
        .dialog(QorUiDlgGenericSelect::kTemplate)
        .select(QorUiDlgGenericSelect::kList, step.chosen)
        .click(IDOK);
    const std::string said = runCommand("QorWallApplyEndcap", {at(1000, 0), at(step.along, 0)});
    EXPECT_EQ(overridesAt(wall, kQorWallStart), step.atStart) << said;
    EXPECT_EQ(overridesAt(wall, kQorWallEnd), step.atEnd) << said;
  }
}

TEST_F(QorWallEndcapChoiceTest, AnEndcapChosenByAJambShowsAtThatJambEitherWayRound)
{
  const KyDbObjectId style = addStyle("One", {{5, 200, 0, 3000}});
  const KyDbObjectId pointed = addPointedEndcap();
  const struct {
    const char* name;
    bool flipped;
    /// Which jamb is picked near: the lower or the higher along the wall.
    bool pickHigher;
  } cases[] = {
      {"as placed, by the lower jamb", false, false},
      {"as placed, by the higher jamb", false, true},
      {"flipped, by the lower jamb", true, false},
      {"flipped, by the higher jamb", true, true},
  };
  double y = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own wall 5000 further up, so caps applied in one case are not counted in
    // the next.
    y += 5000;
    const KyDbObjectId wall = addStyledWall({0, y, 0}, {6000, y, 0}, style);
    const KyDbObjectId opening = addOpening(wall, 3000);
    if (c.flipped)
      flip(opening);
    // The span is read after any flip, and the lambda's guard closes the wall again before the
    // endcap calls work on it by id.
    const QorWallOpeningSpan span = [&] {
      KyDbOpenGuard<QorDbWall> open(wall, KyDbOpenMode::eForRead);
      return qorWallOpeningSpans(*open).at(0);
    }();
    // The pick lies 20 outside the opening, on the wall beside the jamb, so the jamb has to be
    // found by nearness.
    const double picked = c.pickHigher ? span.end + 20 : span.start - 20;
    const QorWallEndcapPlace place = qorWallEndcapPlaceAt(wall, {picked, y, 0});
    // Shows that the pick resolved to the opening's jamb and not to an end of the wall.
    ASSERT_EQ(place.openingId, opening);
    qorApplyWallEndcap(wall, place, pointed);
    const double chosen = c.pickHigher ? span.end : span.start;
    const double other = c.pickHigher ? span.start : span.end;
    EXPECT_EQ(jambCapEdgesNear(wall, style, chosen), 2)
        << "the picked jamb shows the cap's two edges";
    EXPECT_EQ(jambCapEdgesNear(wall, style, other), 0) << "the other jamb has none";
  }
}

} // namespace
