// QorWallSweepChoicesTest.cpp - what the sweep command's choices do: the
// walls it passes over, mitring left off, and a cancelled dialog.
#include <string>
#include <vector>

#include "QorUiDlgApplyWallSweep.h"
#include "walls/modifiers/QorWallSweepTest.h"

namespace {

class QorWallSweepChoicesTest : public QorWallSweepTest {
protected:
  void replaceComponent(KyDbObjectId wallId, int componentId)
  {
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
  replaceComponent(replaced, 5);
  KyWinScript()
      .dialog(QorUiDlgApplyWallSweep::kTemplate)
      .select(QorUiDlgApplyWallSweep::kProfile, "Cornice")
      .click(IDOK);
  const std::string said = runCommand("QorWallSweep", {at(1500, 0), at(1500, 5000), ""});
  EXPECT_TRUE(sweepsOf(replaced).empty()) << said;
  EXPECT_EQ(sweepsOf(kept).size(), 1u) << said;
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
      ASSERT_EQ(sweeps.size(), c.sweeps) << said;
      for (const QorWallSweep& sweep : sweeps) {
        EXPECT_EQ(sweep.startMiterAngle, 0.0);
        EXPECT_EQ(sweep.endMiterAngle, 0.0);
      }
    }
    y += 10000;
  }
}

} // namespace
