// QorWallSweepChoicesTest.cpp - what the sweep command's choices do: the
// walls it passes over, mitring left off, a cancelled dialog, and where a
// profile made from a component is inserted; the ends the miter command
// finds.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "QorDbProfileDef.h"
#include "QorGeProfile.h"
#include "QorUiDlgApplyWallSweep.h"
#include "QorWallSweepCommands.h"
#include "walls/modifiers/QorWallSweepTest.h"

namespace {

// Adds to the sweep fixture a helper that gives a wall a replacing body modifier, which is what
// makes the sweep command pass over a component.
class QorWallSweepChoicesTest : public QorWallSweepTest {
protected:
  // Returns void because the ASSERT macros require it. A failed ASSERT here leaves only this
  // helper; the calling test goes on.
  void replaceComponent(KyDbObjectId wallId, int componentId)
  {
    // The wall is open for writing until the guard goes out of scope at the end of the helper, so
    // the command that follows finds it closed.
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForWrite);
    QorWallBodyModifier body;
    body.componentId = componentId;
    body.operation = QorWallBodyModifier::kReplace;
    ASSERT_EQ(wall->addBodyModifier(body), Kymo::eOk);
  }
};

TEST_F(QorWallSweepChoicesTest, AWallWithEveryComponentReplacedIsPassedOverAndTheOthersSwept)
{
  const KyDbObjectId style = addStyle("One", {{5, 100, 0, 3000}});
  addProfile("Cornice");
  const KyDbObjectId replaced = addStyledWall({0, 0, 0}, {3000, 0, 0}, style);
  const KyDbObjectId kept = addStyledWall({0, 5000, 0}, {3000, 5000, 0}, style);
  // Component 5 is the only one in the style, so this one modifier leaves nothing to sweep on the
  // first wall.
  replaceComponent(replaced, 5);
  // The dialog opens inside the command, so its script has to be set up before runCommand is
  // called.
  KyWinScript()
      .dialog(QorUiDlgApplyWallSweep::kTemplate)
      .select(QorUiDlgApplyWallSweep::kProfile, "Cornice")
      .click(IDOK);
  const std::string said = runCommand("QorWallSweep", {at(1500, 0), at(1500, 5000), ""});
  EXPECT_TRUE(sweepsOf(replaced).empty()) << said;
  EXPECT_EQ(sweepsOf(kept).size(), 1u) << said;
  // One of the two picked walls could still be swept, so the message for a selection with nothing
  // left to sweep must not appear.
  EXPECT_EQ(said.find("All components of the selected walls"), std::string::npos) << said;
}

TEST_F(QorWallSweepChoicesTest, MitringLeftOffOrACancelledDialogSetsNoMiterAngles)
{
  const struct {
    const char* name;
    bool cancel;
    std::size_t sweeps;
  } cases[] = {{"mitring left off", false, 1}, {"the dialog cancelled", true, 0}};
  const KyDbObjectId style = addStyle("One", {{5, 100, 0, 3000}});
  addProfile("Cornice");
  double y = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The two walls meet at (3000, y) at a right angle, so there is a corner that mitring would
    // act on if it were left on.
    const KyDbObjectId a = addStyledWall({0, y, 0}, {3000, y, 0}, style);
    const KyDbObjectId b = addStyledWall({3000, y, 0}, {3000, y + 3000, 0}, style);
    KyWinScript()
        .dialog(QorUiDlgApplyWallSweep::kTemplate)
        .select(QorUiDlgApplyWallSweep::kProfile, "Cornice")
        .check(QorUiDlgApplyWallSweep::kMiterWalls, false)
        .click(c.cancel ? IDCANCEL : IDOK);
    const std::string said = runCommand("QorWallSweep", {at(1500, y), at(3000, y + 1500), ""});
    for (const KyDbObjectId& id : {a, b}) {
      const std::vector<QorWallSweep> sweeps = sweepsOf(id);
      // Checked before the loop below: after a cancel there are no sweeps, and the loop alone
      // would pass without looking at anything.
      ASSERT_EQ(sweeps.size(), c.sweeps) << said;
      for (const QorWallSweep& sweep : sweeps) {
        EXPECT_EQ(sweep.startMiterAngle, 0.0);
        EXPECT_EQ(sweep.endMiterAngle, 0.0);
      }
    }
    // Moves the next pair far away, so that its walls meet only each other and the pick points hit
    // no earlier wall.
    y += 10000;
  }
}

TEST_F(QorWallSweepChoicesTest, ANewProfileIsInsertedAtTheCornerOnTheComponentsTopSide)
{
  // Band 9's top is given below its bottom: the profile hangs from its lower side.
  const KyDbObjectId style = addStyle("Bands", {{5, 150, 0, 2000}, {9, 150, 2000, 0}});
  const KyDbObjectId wall = addStyledWall({0, 0, 0}, {3000, 0, 0}, style);
  // The same rule is tried on both bands: band 5 runs from 0 up to 2000, band 9 from 2000 down to
  // 0.
  const struct {
    const char* name;
    int componentId;
    const char* profileName;
    bool atUpperSide;
  } cases[] = {
      {"top above the bottom", 5, "Upright", true},
      {"top below the bottom", 9, "Hung", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbObjectId made;
    ASSERT_TRUE(qorCreateSweepProfileFromComponent(wall, made, c.componentId, c.profileName));
    KyDbOpenGuard<QorDbProfileDef> profile(made, KyDbOpenMode::eForRead);
    ASSERT_TRUE(profile);
    KyGePoint2d upperLeft, lowerRight;
    profile->profile()->getExtents(upperLeft, lowerRight);
    // Lowest and highest values are worked out here, so the check does not depend on which corner
    // getExtents puts in which point.
    const double lowX = std::min(upperLeft.x, lowerRight.x);
    const double lowY = std::min(upperLeft.y, lowerRight.y);
    const double highY = std::max(upperLeft.y, lowerRight.y);
    EXPECT_NEAR(profile->insertionPoint().x, lowX, 1e-9);
    // The insertion point is at the least x in both cases, and at the greatest y only when the
    // component's top lies above its bottom.
    EXPECT_NEAR(profile->insertionPoint().y, c.atUpperSide ? highY : lowY, 1e-9);
  }
}

TEST_F(QorWallSweepChoicesTest, TheMiterCommandMitresTheEndsThatMeetWhicheverTheyAre)
{
  // Four pairs cover each combination of ends. The flags say which end of each wall lies in the
  // corner.
  const struct {
    const char* name;
    KyGePoint3d aStart, aEnd, bStart, bEnd;
    bool aAtStart, bAtStart;
  } cases[] = {
      {"start meets start", {0, 0, 0}, {3000, 0, 0}, {0, 0, 0}, {0, 3000, 0}, true, true},
      {"start meets end", {0, 0, 0}, {3000, 0, 0}, {0, 3000, 0}, {0, 0, 0}, true, false},
      {"end meets end", {0, 0, 0}, {3000, 0, 0}, {3000, 3000, 0}, {3000, 0, 0}, false, false},
      {"end meets start", {0, 0, 0}, {3000, 0, 0}, {3000, 0, 0}, {3000, 3000, 0}, false, true},
  };
  const KyDbObjectId style = addStyle("One", {{5, 100, 0, 3000}});
  double y = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyGeVector3d shift(0, y, 0);
    const KyDbObjectId a = addStyledWall(c.aStart + shift, c.aEnd + shift, style);
    const KyDbObjectId b = addStyledWall(c.bStart + shift, c.bEnd + shift, style);
    addSweep(a, 5);
    addSweep(b, 5);
    // Picks each wall at its middle: wall a at x 1500, wall b on its own x, 1500 above the shift.
    // For "end meets end" the second point is (3000, y + 1500).
    runCommand("QorWallSweepMiterAngles", {at(1500, y), at(c.bStart.x, y + 1500)});
    const QorWallSweep onA = sweepsOf(a).at(0), onB = sweepsOf(b).at(0);
    const double quarter = std::numbers::pi / 4;
    // The walls meet at 90 degrees and share the corner evenly, 45 degrees each. The sign depends
    // on the end and the side, so the size alone is compared.
    EXPECT_NEAR(std::abs(c.aAtStart ? onA.startMiterAngle : onA.endMiterAngle), quarter, 1e-9);
    // The end away from the corner must keep exactly 0, which shows that the command mitred the
    // right end.
    EXPECT_EQ(c.aAtStart ? onA.endMiterAngle : onA.startMiterAngle, 0.0);
    EXPECT_NEAR(std::abs(c.bAtStart ? onB.startMiterAngle : onB.endMiterAngle), quarter, 1e-9);
    EXPECT_EQ(c.bAtStart ? onB.endMiterAngle : onB.startMiterAngle, 0.0);
    y += 10000;
  }
}

} // namespace
