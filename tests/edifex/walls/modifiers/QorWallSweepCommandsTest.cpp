// QorWallSweepCommandsTest.cpp - sweeps put on walls and mitred where they
// meet, profiles made from a wall's component (a pick off the wall makes
// none), and endcaps chosen for a wall's end or an opening's jamb, by command
// as a user runs them: a jamb's own endcap comes first, and an opening's own
// endcap style takes the first free numbered name.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "KyDbLine.h"
#include "KyWinDriver.h"
#include "QorDbProfileDef.h"
#include "QorDbWallStyle.h"
#include "QorEdifexStyles.h"
#include "QorEndcapPolylines.h"
#include "QorGePolyline2d.h"
#include "QorGeProfile.h"
#include "QorStreamKymo.h"
#include "QorUiDlgApplyWallSweep.h"
#include "QorUiDlgEndcapSelect.h"
#include "QorWallApplyEndcap.h"
#include "QorWallEndcaps.h"
#include "QorWallOpenings.h"
#include "QorWallPartStyles.h"
#include "QorWallSweepCommands.h"
#include "walls/modifiers/QorWallSweepTest.h"

namespace {

// Runs the sweep and endcap commands, or the functions beneath them, on walls built by the
// fixture, and checks what the drawing holds afterwards. Where a dialog is expected, its answers
// are queued with KyWinScript before runCommand or DoModal, because the dialog opens inside that
// call. Walls are opened in short scopes and read back as copies through sweepsOf or overridesAt,
// so a test holds no wall open while a command works on it. Miter angles are stored in radians, so
// the expected degrees are multiplied by this constant.
constexpr double kDeg = std::numbers::pi / 180.0;

// Adds what the endcap tests need beyond the shared fixture: a way to make an opening endcap
// style, and a way to see which one an opening holds itself.
class QorWallSweepCommandsTest : public QorWallSweepTest {
protected:
  // The first id is for jamb 0 and the second for jamb 1; a null id leaves that jamb without an
  // endcap. The record is filled before setAt, which takes over its ownership.
  KyDbObjectId addOpeningEndcapStyle(const char* name, KyDbObjectId first, KyDbObjectId second)
  {
    QorDictOpeningEndcapStyle styles(drawing());
    EXPECT_TRUE(styles.isValid(false));
    auto made = std::make_unique<QorDbOpeningEndcapStyle>();
    EXPECT_EQ(made->setEndcapStyleId1(first), Kymo::eOk);
    EXPECT_EQ(made->setEndcapStyleId2(second), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(made), &id), Kymo::eOk);
    return id;
  }
  // Reads the style id from the opening's anchor to its wall, so a default that comes from the
  // wall style does not show here. The result is null when there is no anchor, when it is of
  // another kind or when no style is set on it. The id passed must be that of an object that opens
  // as QorDbGeo.
  KyDbObjectId ownOpeningEndcapStyle(KyDbObjectId opening) const
  {
    KyDbOpenGuard<QorDbGeo> geo(opening, KyDbOpenMode::eForRead);
    KyDbObjectId own;
    if (QorDbAnchor* anchor = geo->openAnchor()) {
      if (const auto* toWall = QorDbAnchorOpeningBaseToWall::cast(anchor))
        own = toWall->openingEndcapStyleId();
      // Stands outside the cast test so that an anchor of another kind is closed too.
      geo->closeAnchor();
    }
    return own;
  }
};

// The first wall runs along +x and the table varies the second. Where an end meets a start, both
// miters have the same sign, negative for a left turn; where two starts or two ends meet, the
// signs are opposite.
TEST_F(QorWallSweepCommandsTest, MiterAnglesAreHalfTheCornersTurnWithTheirSignsAndNoneWhenStraight)
{
  // The direction (1500, 1500√3) lies 60 degrees off the first wall. The corner between the walls
  // is then 120 degrees, the turn is 60, and each miter is half of that, 30.
  const double r3 = std::sqrt(3.0);
  const struct {
    const char* name;
    KyGePoint3d bStart, bEnd;
    // Tells which end of each wall lies at the corner, and so which of a sweep's two miter angles
    // should change.
    bool aAtStart, bAtStart;
    /// None: no miter is set.
    std::optional<double> a, b;
  } cases[] = {
      {"a right angle, turning left", {3000, 0, 0}, {3000, 3000, 0}, false, true, -45, -45},
      {"a right angle, turning right", {3000, 0, 0}, {3000, -3000, 0}, false, true, 45, 45},
      {"a 120 degree corner, turning left",
       {3000, 0, 0},
       {4500, 1500 * r3, 0},
       false,
       true,
       -30,
       -30},
      {"a 120 degree corner, turning right",
       {3000, 0, 0},
       {4500, -1500 * r3, 0},
       false,
       true,
       30,
       30},
      {"a right angle, start at start", {0, 0, 0}, {0, 3000, 0}, true, true, -45, 45},
      {"a right angle, end at end", {3000, 3000, 0}, {3000, 0, 0}, false, false, -45, 45},
      {"collinear, the second going on", {3000, 0, 0}, {6000, 0, 0}, false, true, {}, {}},
      {"folding back onto the first", {3000, 0, 0}, {1000, 0, 0}, false, true, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId a = addWall({0, 0, 0}, {3000, 0, 0});
    const KyDbObjectId b = addWall(c.bStart, c.bEnd);
    addSweep(a, 5);
    addSweep(b, 5);
    // A control: the call below names component 5, so this sweep of component 9 on the same wall
    // has to keep its zero angles.
    addSweep(b, 9);
    {
      // Both walls are open for writing during the call, and the block closes them before sweepsOf
      // opens them again for reading.
      KyDbOpenGuard<QorDbWall> first(a, KyDbOpenMode::eForWrite);
      KyDbOpenGuard<QorDbWall> second(b, KyDbOpenMode::eForWrite);
      qorSetSweepMiterAngles(*first, c.aAtStart, *second, c.bAtStart, 5);
    }
    // Sweeps come back in the order they were added: index 0 is component 5 on both walls, and
    // index 1 on the second wall is component 9.
    const std::vector<QorWallSweep> onA = sweepsOf(a), onB = sweepsOf(b);
    const double gotA = c.aAtStart ? onA[0].startMiterAngle : onA[0].endMiterAngle;
    const double gotB = c.bAtStart ? onB[0].startMiterAngle : onB[0].endMiterAngle;
    // A case without a miter expects 0, the angle a new sweep starts with. Collinear walls and
    // walls folded back have no corner to halve.
    EXPECT_NEAR(gotA, c.a.value_or(0) * kDeg, 1e-9);
    EXPECT_NEAR(gotB, c.b.value_or(0) * kDeg, 1e-9);
    EXPECT_EQ((c.aAtStart ? onA[0].endMiterAngle : onA[0].startMiterAngle), 0.0)
        << "the far end stays";
    EXPECT_EQ(onB[1].startMiterAngle + onB[1].endMiterAngle, 0.0) << "another component's sweep";
  }
}

// Checks the whole path of the sweep command: selection, dialog, one sweep per wall and the miter
// at the shared corner. It then clears the miters and has the separate miter command set them
// again.
TEST_F(QorWallSweepCommandsTest, TwoWallsAtARightAngleGetTheProfileMitredAtTheirCorner)
{
  const KyDbObjectId style = addStyle("Two", {{5, 100, 0, 3000}, {9, 100, 0, 3000}});
  const KyDbObjectId cornice = addProfile("Cornice");
  const KyDbObjectId a = addStyledWall({0, 0, 0}, {3000, 0, 0}, style);
  const KyDbObjectId b = addStyledWall({3000, 0, 0}, {3000, 3000, 0}, style);
  // Queued before the command runs, since the command opens the dialog itself once the walls are
  // selected.
  KyWinScript()
      .dialog(QorUiDlgApplyWallSweep::kTemplate)
      .select(QorUiDlgApplyWallSweep::kProfile, "Cornice")
      .click(IDOK);
  // Each point lies halfway along its wall, away from the shared corner where a pick could mean
  // either. The empty answer ends the selection.
  runCommand("QorWallSweep", {at(1500, 0), at(3000, 1500), ""});
  const std::vector<QorWallSweep> onA = sweepsOf(a), onB = sweepsOf(b);
  ASSERT_EQ(onA.size(), 1u);
  ASSERT_EQ(onB.size(), 1u);
  for (const QorWallSweep& sweep : {onA[0], onB[0]}) {
    EXPECT_EQ(sweep.profileId, cornice);
    EXPECT_EQ(sweep.componentId, 5) << "the style's first component";
    EXPECT_EQ(sweep.operation, QorWallBodyModifier::kReplace);
  }
  // The second wall turns left by 90 degrees from the first, so both angles at the corner are -45.
  // They sit at the first wall's end and the second wall's start.
  EXPECT_NEAR(onA[0].endMiterAngle, -45 * kDeg, 1e-9);
  EXPECT_NEAR(onB[0].startMiterAngle, -45 * kDeg, 1e-9);
  EXPECT_EQ(onA[0].startMiterAngle, 0.0);
  EXPECT_EQ(onB[0].endMiterAngle, 0.0);

  // The miter command sets the same again from scratch.
  for (const KyDbObjectId& id : {a, b}) {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    // A copy is changed and written back with setSweep, so the profile, component and operation
    // stay and just the angles are cleared. Without this, the checks below would pass on the
    // angles from the first command.
    QorWallSweep plain = *wall->sweeps().at(0);
    plain.startMiterAngle = plain.endMiterAngle = 0;
    ASSERT_EQ(wall->setSweep(0, plain), Kymo::eOk);
  }
  runCommand("QorWallSweepMiterAngles", {at(1500, 0), at(3000, 1500)});
  EXPECT_NEAR(sweepsOf(a)[0].endMiterAngle, -45 * kDeg, 1e-9);
  EXPECT_NEAR(sweepsOf(b)[0].startMiterAngle, -45 * kDeg, 1e-9);
}

// Takes the miters at the origin as the reference and expects the same four numbers after the
// corner is turned or moved, since a miter depends on the angle between the walls and not on where
// they lie.
TEST_F(QorWallSweepCommandsTest, TheMiterCommandMitresMovedAndTurnedWallsAsAtTheOrigin)
{
  const KyDbObjectId style = addStyle("One", {{5, 100, 0, 3000}});
  const KyDbObjectId cornice = addProfile("Cornice");
  /// The miters (start, end of the first wall; start, end of the second)
  /// the command sets on a right-angled corner turned and moved so.
  const auto mitred = [&](double turn, const KyGeVector3d& moved, bool secondReversed) {
    // Turns about the origin first and moves afterwards; the other order would swing the move
    // round as well. With a turn of 30 degrees and no move, (3000, 0) becomes about (2598, 1500).
    const auto place = [&](double x, double y) {
      return KyGePoint3d(x * std::cos(turn) - y * std::sin(turn),
                         x * std::sin(turn) + y * std::cos(turn), 0) +
             moved;
    };
    const KyGePoint3d corner = place(3000, 0), far = place(3000, 3000);
    const KyDbObjectId a = addStyledWall(place(0, 0), corner, style);
    // Reversing swaps the second wall's start and end but leaves its line where it is, so the same
    // pick point serves both ways.
    const KyDbObjectId b =
        secondReversed ? addStyledWall(far, corner, style) : addStyledWall(corner, far, style);
    addSweep(a, 5, cornice);
    addSweep(b, 5, cornice);
    const KyGePoint3d onA = place(1500, 0), onB = place(3000, 1500);
    runCommand("QorWallSweepMiterAngles", {at(onA.x, onA.y), at(onB.x, onB.y)});
    // Copied before the walls are erased below, because the result is built from these values.
    const QorWallSweep first = sweepsOf(a).at(0), second = sweepsOf(b).at(0);
    // Both directions of the second wall are tried at the origin, on the same spot. Walls left
    // from an earlier call would lie under the later picks.
    for (const KyDbObjectId& id : {a, b})
      KyDbOpenGuard<KyDbObject>(id, KyDbOpenMode::eForWrite)->erase();
    return std::array{first.startMiterAngle, first.endMiterAngle, second.startMiterAngle,
                      second.endMiterAngle};
  };
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "the second wall ends at the corner" : "the second wall starts there");
    // The four angles are the first wall's start and end at 0 and 1, and the second wall's start
    // and end at 2 and 3.
    const auto atOrigin = mitred(0, {}, reversed);
    EXPECT_NEAR(std::abs(atOrigin[1]), 45 * kDeg, 1e-9) << "the first wall's end is mitred";
    // The corner is at the second wall's end when it is reversed, index 3, and otherwise at its
    // start, index 2. Just the size is checked, as the sign changes with the direction.
    EXPECT_NEAR(std::abs(atOrigin[reversed ? 3 : 2]), 45 * kDeg, 1e-9);
    const struct {
      const char* name;
      double turn;
      KyGeVector3d moved;
    } placements[] = {
        {"moved", 0, {20000, -7000, 0}},
        {"turned a third of a right angle", 30 * kDeg, {}},
        {"turned past a half turn and moved", 200 * kDeg, {-5000, 12000, 0}},
    };
    // The 200 degree turn brings in angles that wrap. With the second wall reversed, the walls run
    // at 200 and 110 degrees; if the first is read as -160, the plain difference is 270 instead of
    // 90, and the miter comes out right only when that is brought back into range.
    for (const auto& p : placements) {
      SCOPED_TRACE(p.name);
      const auto got = mitred(p.turn, p.moved, reversed);
      for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], atOrigin[i], 1e-9) << "miter " << i;
    }
  }
}

// Covers two refusals: the walls have to share one style, and at least one component must not be
// replaced by a body. In both cases the command prints its reason and leaves the walls without
// sweeps.
TEST_F(QorWallSweepCommandsTest, WallsThatCantTakeTheSweepSayWhyAndGetNone)
{
  const KyDbObjectId one = addStyle("One", {{5, 100, 0, 3000}});
  const KyDbObjectId other = addStyle("Other", {{5, 100, 0, 3000}});
  const struct {
    const char* name;
    KyDbObjectId secondStyle;
    bool replaced;
    const char* said;
  } cases[] = {
      {"walls of two styles", other, false, "different styles"},
      {"every component replaced by a body", one, true, "All components of the selected walls"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId a = addStyledWall({0, 10000, 0}, {3000, 10000, 0}, one);
    const KyDbObjectId b = addStyledWall({0, 12000, 0}, {3000, 12000, 0}, c.secondStyle);
    for (const KyDbObjectId& id : {a, b})
      if (c.replaced) {
        KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
        QorWallBodyModifier body;
        // Component 5 is the one component of the style "One", so replacing it by a body leaves
        // nothing on these walls for a sweep to take.
        body.componentId = 5;
        body.operation = QorWallBodyModifier::kReplace;
        ASSERT_EQ(wall->addBodyModifier(body), Kymo::eOk);
      }
    // No dialog answer is queued, so the refusal has to come before the command needs one.
    const std::string said = runCommand("QorWallSweep", {at(1500, 10000), at(1500, 12000), ""});
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_TRUE(sweepsOf(a).empty());
    EXPECT_TRUE(sweepsOf(b).empty());
    // The next case puts its walls on the same lines and picks at the same points, so these have
    // to go first.
    for (const KyDbObjectId& id : {a, b}) {
      KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
      wall->erase();
    }
  }
}

// A component with a width gives a rectangle of that width. Component 9 has none, so a quarter of
// its height stands in: from 500 to 2500 is 2000 high, which gives a width of 500.
TEST_F(QorWallSweepCommandsTest, ANewProfileIsTheComponentsRectangleAQuarterOfItsHeightWithNoWidth)
{
  const KyDbObjectId style = addStyle("Bands", {{5, 150, 0, 2000}, {9, 0, 500, 2500}});
  const KyDbObjectId wall = addStyledWall({0, 0, 0}, {3000, 0, 0}, style);
  addProfile("Taken");
  const struct {
    const char* name;
    int componentId;
    const char* profileName;
    bool made;
    double width, height;
  } cases[] = {
      {"a component 150 wide", 5, "Wide", true, 150, 2000},
      {"a component of no width", 9, "Narrow", true, 500, 2000},
      {"a name already taken", 5, "Taken", false, 0, 0},
      {"a component the style does not have", 7, "Missing", false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbObjectId made;
    // The result tells whether a profile was made, and the id counts only when it is true. The two
    // failing cases stop here, as there is nothing to open.
    ASSERT_EQ(qorCreateSweepProfileFromComponent(wall, made, c.componentId, c.profileName), c.made);
    if (!c.made)
      continue;
    KyDbOpenGuard<QorDbProfileDef> profile(made, KyDbOpenMode::eForRead);
    ASSERT_TRUE(profile);
    KyGePoint2d upperLeft, lowerRight;
    profile->profile()->getExtents(upperLeft, lowerRight);
    // The absolute value checks the size alone; which way up the profile lies is checked through
    // the insertion point below.
    EXPECT_NEAR(std::abs(lowerRight.x - upperLeft.x), c.width, 1e-9);
    EXPECT_NEAR(std::abs(upperLeft.y - lowerRight.y), c.height, 1e-9);
    // The top lies higher than the bottom: the insertion point is the profile's upper left.
    EXPECT_NEAR(profile->insertionPoint().y, c.height, 1e-9);
  }
}

// After the selection, the new-profile entry asks for a further pick that names the wall to copy
// from. A wall outside the selection is refused even though it has the same style.
TEST_F(QorWallSweepCommandsTest, ANewProfileIsTakenFromThePickedWallOnlyWhenItIsSelected)
{
  // A component of no width next to one that draws the wall, for the pick to find it.
  const KyDbObjectId style = addStyle("Bands", {{5, 0, 0, 2000}, {9, 200, 0, 2000}});
  const KyDbObjectId a = addStyledWall({0, 0, 0}, {3000, 0, 0}, style);
  const KyDbObjectId b = addStyledWall({0, 5000, 0}, {3000, 5000, 0}, style);
  // The dialog opens on the new-profile entry.
  KyWinScript().dialog(QorUiDlgApplyWallSweep::kTemplate).click(IDOK);
  // The first point selects the first wall, the empty answer ends the selection, and the last
  // point picks the second wall, which was not selected.
  std::string said = runCommand("QorWallSweep", {at(1500, 0), "", at(1500, 5000)});
  EXPECT_NE(said.find("not one of the selected walls"), std::string::npos) << said;
  EXPECT_TRUE(sweepsOf(a).empty());

  // The first script was used up by the refused run, so the second run needs its own.
  KyWinScript().dialog(QorUiDlgApplyWallSweep::kTemplate).click(IDOK);
  said = runCommand("QorWallSweep", {at(1500, 0), "", at(1500, 0)});
  ASSERT_EQ(sweepsOf(a).size(), 1u) << said;
  EXPECT_TRUE(sweepsOf(b).empty());
  KyDbOpenGuard<QorDbProfileDef> profile(sweepsOf(a)[0].profileId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(profile) << said;
  KyGePoint2d upperLeft, lowerRight;
  profile->profile()->getExtents(upperLeft, lowerRight);
  // The width shows which component was used: component 5 has none and gives 2000 / 4 = 500, while
  // component 9, which the pick can hit, would have given 200.
  EXPECT_NEAR(std::abs(lowerRight.x - upperLeft.x), 500, 1e-9) << "a quarter of 2000";
}

// Two ties are settled here: halfway between the ends counts as the end, and a point as far from a
// jamb as from the wall's end counts as the wall's end.
TEST_F(QorWallSweepCommandsTest, APointPicksTheNearerEndHalfwayTheEndAndAJambOnlyWhenNearer)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {6000, 0, 0});
  const KyDbObjectId opening = addOpening(wall, 4000);
  // Read through a lambda so that the wall is closed again before qorWallEndcapPlaceAt is called
  // with its id.
  const std::vector<QorWallOpeningSpan> spans = [&] {
    KyDbOpenGuard<QorDbWall> open(wall, KyDbOpenMode::eForRead);
    return qorWallOpeningSpans(*open);
  }();
  ASSERT_EQ(spans.size(), 1u);
  // The jambs are taken from the computed span, so the points below follow the opening whatever
  // its width.
  const double jamb0 = spans[0].start, jamb1 = spans[0].end;
  // A wall without openings: halfway, no jamb is nearer than its ends.
  const KyDbObjectId plain = addWall({0, 5000, 0}, {6000, 5000, 0});
  const struct {
    const char* name;
    KyDbObjectId wall;
    KyGePoint3d point;
    bool atOpening;
    int index;
  } cases[] = {
      {"halfway between the ends, no opening", plain, {3000, 5050, 0}, false, kQorWallEnd},
      {"near the start", plain, {2999, 5000, 0}, false, kQorWallStart},
      {"near the start, the opening farther", wall, {100, 0, 0}, false, kQorWallStart},
      {"by the opening's first jamb", wall, {jamb0 - 20, 0, 0}, true, 0},
      {"by the opening's second jamb", wall, {jamb1 + 20, 0, 0}, true, 1},
      {"as near the end as the second jamb", wall, {(jamb1 + 6000) / 2, 0, 0}, false, kQorWallEnd},
  };
  // The first point lies 50 off its wall and still counts as halfway, so distance is taken along
  // the wall. The last point is the midpoint between the second jamb and the end: with a jamb at
  // 4500 it would be 5250, 750 from both.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QorWallEndcapPlace place = qorWallEndcapPlaceAt(c.wall, c.point);
    // A null opening id means a wall end, and the index is then kQorWallStart or kQorWallEnd. With
    // an opening id, the index is the jamb, 0 or 1.
    EXPECT_EQ(place.openingId, c.atOpening ? opening : KyDbObjectId());
    EXPECT_EQ(place.index, c.index);
  }
}

// The steps share one wall and run in order: the second removes what the first put on, and the
// third needs the second to have left nothing.
TEST_F(QorWallSweepCommandsTest, AnEndcapChosenForAWallEndIsItsOverrideAndNoneTakesItOff)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {3000, 0, 0});
  const KyDbObjectId pointed = addEndcapStyle("Pointed");
  addEndcapStyle("Round");
  const struct {
    const char* name;
    const char* chosen;
    std::vector<KyDbObjectId> atEnd;
  } steps[] = {
      {"a style put on the end", "Pointed", {pointed}},
      {"none takes the override off", "*NONE*", {}},
      {"none where there is none changes nothing", "*NONE*", {}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    KyWinScript()
        .dialog(QorUiDlgGenericSelect::kTemplate)
        .select(QorUiDlgGenericSelect::kList, step.chosen)
        .click(IDOK);
    // Halfway along the wall: its end.
    const std::string said = runCommand("QorWallApplyEndcap", {at(1000, 0), at(1500, 0)});
    // The whole list is compared, so a second override added beside the first would fail as well
    // as a missing one.
    EXPECT_EQ(overridesAt(wall, kQorWallEnd), step.atEnd) << said;
    EXPECT_TRUE(overridesAt(wall, kQorWallStart).empty());
  }
}

// "*NONE*" at a jamb has to be stored as a deliberate empty entry; otherwise the wall style's
// default would go on applying there. The opening therefore gets a style of its own, holding null
// for the picked jamb and the default's endcap for the other.
TEST_F(QorWallSweepCommandsTest, NoneAtAJambStoresAnEmptyEndcapForItAndKeepsTheOther)
{
  const KyDbObjectId style = addStyle("One", {{5, 200, 0, 3000}});
  const KyDbObjectId wall = addStyledWall({0, 0, 0}, {6000, 0, 0}, style);
  const KyDbObjectId opening = addOpening(wall, 3000);
  const KyDbObjectId first = addEndcapStyle("First"), second = addEndcapStyle("Second");
  const KyDbObjectId defaults = addOpeningEndcapStyle("Jambs", first, second);
  {
    KyDbOpenGuard<QorDbWallStyle> open(style, KyDbOpenMode::eForWrite);
    ASSERT_EQ(open->setDefaultOpeningOes(defaults), Kymo::eOk);
  }
  const double jamb0 = [&] {
    KyDbOpenGuard<QorDbWall> open(wall, KyDbOpenMode::eForRead);
    return qorWallOpeningSpans(*open).at(0).start;
  }();
  KyWinScript()
      .dialog(QorUiDlgGenericSelect::kTemplate)
      .select(QorUiDlgGenericSelect::kList, "*NONE*")
      .click(IDOK);
  // The first point selects the wall. The second lies 10 before the first jamb, far nearer to it
  // than to either wall end, so the jamb is what gets changed.
  runCommand("QorWallApplyEndcap", {at(1000, 0), at(jamb0 - 10, 0)});
  const KyDbObjectId own = ownOpeningEndcapStyle(opening);
  ASSERT_FALSE(own.isNull()) << "the opening has an opening endcap style of its own";
  // The default belongs to the wall style, which other walls can share, so the change must not be
  // made in that record.
  EXPECT_NE(own, defaults);
  KyDbOpenGuard<QorDbOpeningEndcapStyle> oes(own, KyDbOpenMode::eForRead);
  EXPECT_TRUE(oes->endcapStyleId1().isNull()) << "the picked jamb has no endcap";
  EXPECT_EQ(oes->endcapStyleId2(), second) << "the other keeps the style's";
  KyDbOpenGuard<QorDbOpeningEndcapStyle> kept(defaults, KyDbOpenMode::eForRead);
  EXPECT_EQ(kept->endcapStyleId1(), first) << "the wall style's stays as it was";
}

// Checks the drawn plan instead of the stored ids: a jamb with an endcap shows the pointed cap's
// two edges, and a jamb without one shows none.
TEST_F(QorWallSweepCommandsTest, AJambDrawsTheEndcapThatAppliesThereInPlan)
{
  const KyDbObjectId style = addStyle("One", {{5, 200, 0, 3000}});
  const KyDbObjectId wall = addStyledWall({0, 0, 0}, {6000, 0, 0}, style);
  const KyDbObjectId opening = addOpening(wall, 3000);
  const KyDbObjectId pointed = addPointedEndcap();
  // The null first id leaves jamb 0 bare, so the two jambs can be told apart before the first one
  // is given its cap.
  const KyDbObjectId jambs = addOpeningEndcapStyle("Jambs", KyDbObjectId(), pointed);
  {
    KyDbOpenGuard<QorDbWallStyle> open(style, KyDbOpenMode::eForWrite);
    ASSERT_EQ(open->setDefaultOpeningOes(jambs), Kymo::eOk);
  }
  // Opens the wall anew for every count, so the change made further down is seen.
  const auto capsNear = [&](double along) { return jambCapEdgesNear(wall, style, along); };
  const QorWallOpeningSpan span = [&] {
    KyDbOpenGuard<QorDbWall> open(wall, KyDbOpenMode::eForRead);
    return qorWallOpeningSpans(*open).at(0);
  }();
  EXPECT_EQ(capsNear(span.start), 0) << "the first jamb has no endcap";
  // The pointed outline is open, running (0, 0), (50, 100), (0, 200), so its three points make two
  // edges.
  EXPECT_EQ(capsNear(span.end), 2) << "the second jamb's two edges";
  // An endcap chosen for the first jamb shows there too.
  qorApplyWallEndcap(wall, {opening, 0}, pointed);
  EXPECT_EQ(capsNear(span.start), 2);
  EXPECT_EQ(capsNear(span.end), 2);
}

// Fixes the order of lookup: first the endcap set for the jamb on the opening's anchor, then the
// opening endcap style, here the wall style's default. Without an opening the answer is null.
TEST_F(QorWallSweepCommandsTest,
       AJambsOwnEndcapComesBeforeTheOpeningEndcapStylesAndNoOpeningHasNone)
{
  const KyDbObjectId style = addStyle("One", {{5, 200, 0, 3000}});
  const KyDbObjectId wall = addStyledWall({0, 0, 0}, {6000, 0, 0}, style);
  const KyDbObjectId opening = addOpening(wall, 3000);
  const KyDbObjectId pointed = addPointedEndcap(), round = addEndcapStyle("Round");
  // Both jambs get "Pointed" from the default, so "Round" at jamb 0 can have come only from the
  // anchor.
  const KyDbObjectId jambs = addOpeningEndcapStyle("Jambs", pointed, pointed);
  {
    KyDbOpenGuard<QorDbWallStyle> open(style, KyDbOpenMode::eForWrite);
    ASSERT_EQ(open->setDefaultOpeningOes(jambs), Kymo::eOk);
  }
  {
    // The first jamb's own, as the endcaps page of the opening sets it.
    KyDbOpenGuard<QorDbGeo> geo(opening, KyDbOpenMode::eForWrite);
    auto* anchor = QorDbAnchorOpeningBaseToWall::cast(geo->openAnchor());
    // The anchor may come back open for reading, so it is upgraded unless it can already be
    // written to; the setter below changes it.
    ASSERT_TRUE(anchor && (anchor->isWriteEnabled() || anchor->upgradeOpen() == Kymo::eOk));
    ASSERT_EQ(anchor->setEndcapStyleId1(round), Kymo::eOk);
    geo->closeAnchor();
  }
  // A real object of another class, so the lookup has to check what the id refers to and not just
  // whether it is null.
  const KyDbObjectId line =
      add(std::make_unique<KyDbLine>(KyGePoint3d(0, 900, 0), KyGePoint3d(10, 900, 0)));
  const struct {
    const char* name;
    KyDbObjectId opening;
    int jamb;
    KyDbObjectId applies;
  } cases[] = {
      {"the jamb's own", opening, 0, round},
      {"the other jamb: the opening endcap style's", opening, 1, pointed},
      {"no object", KyDbObjectId(), 0, KyDbObjectId()},
      {"an object that is no opening", line, 0, KyDbObjectId()},
  };
  KyDbOpenGuard<QorDbWallStyle> open(style, KyDbOpenMode::eForRead);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Jamb 1 has nothing of its own on the anchor, so it falls through to "Pointed" from the
    // default.
    EXPECT_EQ(qorOpeningJambEndcapStyle(open.get(), c.opening, c.jamb), c.applies);
  }
}

// The number counts the styles in the drawing, not jambs or openings: the first opening gets 1
// through its jamb 0, and the second gets 2 through its jamb 1 because 1 is then taken.
TEST_F(QorWallSweepCommandsTest, AnOpeningGivenItsOwnEndcapsGetsTheFirstFreeNumberedName)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {9000, 0, 0});
  const KyDbObjectId first = addOpening(wall, 2000), second = addOpening(wall, 6000);
  const KyDbObjectId pointed = addPointedEndcap();
  // Gives an empty name when the id opens no record, so an opening without its own style fails the
  // comparison with a readable message.
  const auto nameOf = [](KyDbObjectId id) {
    KyDbOpenGuard<QorDbDictRecord> record(id, KyDbOpenMode::eForRead);
    std::string name;
    if (record)
      record->getEntryName(name);
    return name;
  };
  qorApplyWallEndcap(wall, {first, 0}, pointed);
  EXPECT_EQ(nameOf(ownOpeningEndcapStyle(first)), "Opening Endcap Style 1");
  qorApplyWallEndcap(wall, {second, 1}, pointed);
  EXPECT_EQ(nameOf(ownOpeningEndcapStyle(second)), "Opening Endcap Style 2");
}

// The counterpart of the test with the unselected wall: here the last pick hits nothing, and
// neither a sweep nor a profile may be left behind.
TEST_F(QorWallSweepCommandsTest, APickOffTheWallForANewProfileEndsTheCommandWithNothingMade)
{
  const KyDbObjectId style = addStyle("Bands", {{5, 0, 0, 2000}, {9, 200, 0, 2000}});
  const KyDbObjectId wall = addStyledWall({0, 0, 0}, {3000, 0, 0}, style);
  KyWinScript().dialog(QorUiDlgApplyWallSweep::kTemplate).click(IDOK);
  // Nothing of the wall is there: the prompt asks again, and the user ends it.
  const std::string said = runCommand("QorWallSweep", {at(1500, 0), "", at(1500, 4000)});
  EXPECT_TRUE(sweepsOf(wall).empty()) << said;
  QorDictProfileDef definitions(drawing());
  ASSERT_TRUE(definitions.isValid());
  QorStrObjIdList profiles;
  definitions.getNameIdList(profiles);
  // This test adds no profile itself, so one left over from the abandoned command would show up in
  // the count.
  EXPECT_EQ(profiles.count(), 0) << "no profile made: " << said;
}

// The list is in order of name, so "Angled" comes before "Round" although it was added later. When
// offered, "*NONE*" stands ahead of both and becomes the fallback.
TEST_F(QorWallSweepCommandsTest, TheEndcapListSelectsTheCurrentStyleElseTheFirstEntry)
{
  const KyDbObjectId round = addEndcapStyle("Round");
  addEndcapStyle("Angled");
  // Erased below while its id is kept, to stand for a current style that the list can no longer
  // offer.
  const KyDbObjectId gone = addEndcapStyle("Gone");
  {
    KyDbOpenGuard<QorDbEndcapStyle> erased(gone, KyDbOpenMode::eForWrite);
    ASSERT_EQ(erased->erase(), Kymo::eOk);
  }
  const struct {
    const char* name;
    KyDbObjectId current;
    bool noneEntry;
    std::string selected;
  } cases[] = {
      {"the current style", round, true, "Round"},
      {"a current style no longer in the drawing", gone, true, "*NONE*"},
      {"none current, without the none entry", KyDbObjectId(), false, "Angled"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorUiDlgEndcapSelect dialog(nullptr, c.current, c.noneEntry, KyDbObjectId());
    // The script clicks OK without selecting anything, so the name read back is the one the dialog
    // selected by itself.
    KyWinScript().dialog(QorUiDlgGenericSelect::kTemplate).click(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.getSelectedName(), c.selected);
  }
}

// A shift is relative to the outline before it. For the heights 1, 2 and 3 the shifts are -1, -2
// and -3, adding up to -1, -3 and -6, so each top meets the bottom above it.
TEST_F(QorWallSweepCommandsTest, ThePreviewStacksTheOutlinesFromZeroDownWithoutGaps)
{
  QorDbEndcapStyle style;
  for (int i = 0; i < 3; ++i) {
    const double height = i + 1.0;
    auto outline = std::make_unique<QorGePolyline2d>();
    ASSERT_EQ(outline->addPoints({{0, 0}, {1, 0}, {1, height}, {0, height}}), Kymo::eOk);
    ASSERT_EQ(style.addComponent(std::move(outline), i), Kymo::eOk);
  }
  const std::vector<double> shifts = qorEndcapPreviewShifts(style);
  ASSERT_EQ(shifts.size(), 3u);
  // Each outline spans 0 to its height: the shifts add up to where it is drawn.
  double shift = 0.0;
  const double heights[] = {1, 2, 3}, tops[] = {0, -1, -3}, bottoms[] = {-1, -3, -6};
  for (std::size_t i = 0; i < shifts.size(); ++i) {
    shift += shifts[i];
    EXPECT_NEAR(heights[i] + shift, tops[i], 1e-12) << "outline " << i;
    EXPECT_NEAR(shift, bottoms[i], 1e-12) << "outline " << i;
  }
}

/// Keeps the y range of each outline the preview draws: a new outline starts
/// wherever the drawing's transform changes.
class OutlineSpans : public QorStreamKymo {
public:
  Kymo::ErrorStatus pushModelTransform(const KyGeMatrix3d& matrix) override
  {
    // The range starts inverted, so the first point drawn replaces both limits. An outline that
    // draws no line would keep these values and fail the comparison.
    spans.push_back({1e300, -1e300});
    return QorStreamKymo::pushModelTransform(matrix);
  }
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override
  {
    // Lines drawn before the first transform belong to no outline and are left out.
    if (spans.empty())
      return;
    for (const KyGePoint3d& p : {from, to}) {
      // The points arrive with the pushed transforms applied, which is why an outline built from 0
      // upwards can give a range below zero.
      spans.back().first = std::min(spans.back().first, p.y);
      spans.back().second = std::max(spans.back().second, p.y);
    }
  }
  std::vector<std::pair<double, double>> spans;
};

// Draws the preview into a recording stream and compares the y range of every outline. The
// fallback is used just when no style is chosen, and then stacked in the same way.
TEST_F(QorWallSweepCommandsTest, TheChoicesPreviewDrawsTheChosenOutlinesStackedOrTheFallbackForNone)
{
  // Hides the fixture's addStyle, which makes wall styles; this one makes an endcap style with one
  // rectangle, 1 wide, for each height.
  const auto addStyle = [&](const char* name, std::vector<double> heights) {
    QorDictEndcapStyle styles(drawing());
    EXPECT_TRUE(styles.isValid(false));
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    for (std::size_t i = 0; i < heights.size(); ++i) {
      auto outline = std::make_unique<QorGePolyline2d>();
      EXPECT_EQ(outline->addPoints({{0, 0}, {1, 0}, {1, heights[i]}, {0, heights[i]}}), Kymo::eOk);
      EXPECT_EQ(QorDbEndcapStyle::cast(record.get())->addComponent(std::move(outline), int(i)),
                Kymo::eOk);
    }
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(record), &id), Kymo::eOk);
    return id;
  };
  const KyDbObjectId stacked = addStyle("Stacked", {1, 2});
  const KyDbObjectId single = addStyle("Single", {4});
  using Spans = std::vector<std::pair<double, double>>;
  const struct {
    const char* name;
    KyDbObjectId current, fallback;
    Spans drawn;
  } cases[] = {
      {"the chosen style's outlines hang one below the other",
       stacked,
       single,
       {{-1, 0}, {-3, -1}}},
      {"none draws the fallback", KyDbObjectId(), single, {{-4, 0}}},
      {"none without a fallback draws nothing", KyDbObjectId(), KyDbObjectId(), {}},
  };
  // "Stacked" has the heights 1 and 2: the first outline is shifted by -1 to lie from -1 to 0, the
  // second by a further -2 to lie from -3 to -1. "Single", 4 high, lies from -4 to 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorUiDlgEndcapSelect dialog(nullptr, c.current, true, c.fallback);
    KyWinScript().dialog(QorUiDlgGenericSelect::kTemplate).click(IDOK);
    // Closing the dialog with OK settles the choice before the preview is drawn from it.
    ASSERT_EQ(dialog.DoModal(), IDOK);
    OutlineSpans viewer;
    dialog.drawInViewer(&viewer);
    // Has to stop the test on a mismatch, since the loop below indexes both lists by the expected
    // count.
    ASSERT_EQ(viewer.spans.size(), c.drawn.size());
    for (std::size_t i = 0; i < c.drawn.size(); ++i) {
      EXPECT_NEAR(viewer.spans[i].first, c.drawn[i].first, 1e-9) << "outline " << i;
      EXPECT_NEAR(viewer.spans[i].second, c.drawn[i].second, 1e-9) << "outline " << i;
    }
    // A shift left on the stack would move whatever is drawn into the same stream next.
    EXPECT_TRUE(viewer.modelTransform().isEqualTo(KyGeMatrix3d())) << "every shift popped";
  }
}

} // namespace
