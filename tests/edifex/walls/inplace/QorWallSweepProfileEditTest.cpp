// QorWallSweepProfileEditTest.cpp - a wall sweep's profile edited in place:
// the edit shows the sweep's definition across the wall where it is picked;
// a save reshapes the definition, a save as a new profile adds a definition
// that the wall's sweep then names, and the wall group answers the edit's
// operations.
#include "QorDbProfileDefEditor.h"
#include "QorEditInPlaceProfile.h"
#include "QorGeProfileGrips.h"
#include "QorGeShapeBuilders.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"
#include "QorTestRectangleProfile.h"
#include "QorUiCmdWall.h"
#include "QorUiDlgSymbolName.h"
#include "QorUiWallSweepModifierProfEditorCmdHandler.h"
#include "QorWallEditors.h"
#include "walls/modifiers/QorWallSweepTest.h"

namespace {

// Each test starts from one wall whose sweep names the definition "Cornice", 100 wide and 50 high.
// Tests begin the edit, change the shown profile with widen(), finish it one way or another, then
// compare the definition's width and the id the sweep holds.
class QorWallSweepProfileEditTest : public QorWallSweepTest {
protected:
  void SetUp() override
  {
    QorWallSweepTest::SetUp();
    mCornice = addRectangleProfile("Cornice", 100, 50);
    // The definition and the style both have to exist first: the wall is made from the style, and
    // the sweep added next refers to the definition by id.
    mWall = addStyledWall({0, 0, 0}, {3000, 0, 0}, addStyle("Swept", {{1, 200, 0, 2500}}));
    addSweep(mWall, 1, mCornice);
  }
  void TearDown() override
  {
    // Drops an edit that a failed test left open, before the base fixture takes the drawing down.
    qorEndInplaceEdits(drawing(), false);
    QorWallSweepTest::TearDown();
  }
  KyDbObjectId addRectangleProfile(const char* name, double width, double height)
  {
    return qorAddTestRectangleProfile(drawing(), name, width, height);
  }
  /// Begins the edit picked on the wall's baseline; its edit profile.
  KyDbObjectId beginEdit()
  {
    // The pick at 1500 along also decides where the profile stands, which the first test checks.
    // The command's output is kept in mSaid to explain a null result.
    mSaid = runCommand("QorWallSweepProfileEdit", {at(1500, 0)});
    KyDbObjectId editorId;
    KyDbObjectIdArray shown;
    if (qorGetInplaceEditorForObject(mWall, editorId)) {
      KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
      editor->componentObjectIds(shown);
    }
    return shown.empty() ? KyDbObjectId() : shown.front();
  }
  /// The edit profile takes a rectangle of the width, as grips would give it.
  void widen(KyDbObjectId shownId, double width)
  {
    KyDbOpenGuard<QorDbEditInPlaceProfile> shown(shownId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(shown);
    QorGeProfile wider;
    // The height stays at the 50 of the original definition, so only the width tells an edited
    // profile from an unedited one.
    ASSERT_EQ(qorAddRectangleRing(width, 50, 0.0, KyGeVector2d(), wider), Kymo::eOk);
    ASSERT_EQ(shown->setProfile(&wider), Kymo::eOk);
  }
  static double widthOf(KyDbObjectId profile)
  {
    // A size that can't be read gives -1, which no expected width matches, so the comparison
    // fails.
    double width = 0, height = 0;
    return qorGetProfileDefSize(profile, width, height) == Kymo::eOk ? width : -1;
  }

  KyDbObjectId mCornice, mWall;
  std::string mSaid;
};

TEST_F(QorWallSweepProfileEditTest, TheProfileStandsAcrossTheWallWherePickedAndASaveReshapesIt)
{
  const KyDbObjectId shown = beginEdit();
  ASSERT_FALSE(shown.isNull()) << mSaid;
  {
    // The block closes the profile again before widen() opens it for write.
    KyDbOpenGuard<KyDbEntity> profile(shown, KyDbOpenMode::eForRead);
    KyGeMatrix3d placement;
    profile->getEcs(placement);
    KyGePoint3d origin;
    KyGeVector3d x, y, z;
    placement.getCoordSystem(origin, x, y, z);
    EXPECT_NEAR(origin.x, 1500, 1e-6) << "at the picked point along the wall";
    EXPECT_TRUE(y.isEqualTo(KyGeVector3d::kZAxis)) << "upright";
    EXPECT_TRUE(z.isParallelTo(KyGeVector3d::kXAxis)) << "across the wall";
  }
  widen(shown, 180);
  // True saves the edit; TearDown passes false to drop it.
  EXPECT_EQ(qorEndInplaceEdits(drawing(), true), Kymo::eOk);
  EXPECT_NEAR(widthOf(mCornice), 180, 1e-6);
  // The sweep still names the same id, so the save changed the definition itself and did not put a
  // new one in its place.
  EXPECT_EQ(sweepsOf(mWall).front().profileId, mCornice);
}

TEST_F(QorWallSweepProfileEditTest, ASaveAsNewAddsADefinitionTheSweepNamesAndLeavesTheOldOne)
{
  const KyDbObjectId shown = beginEdit();
  ASSERT_FALSE(shown.isNull()) << mSaid;
  widen(shown, 180);
  // The answers are scripted before the action is called, because the name dialog comes up inside
  // handleClassAction() and has to find them waiting.
  KyWinScript()
      .dialog(QorUiDlgSymbolName::kTemplate)
      .set(QorUiDlgSymbolName::kNameBox, "Deep Cornice")
      .click(IDOK);
  QorUiCmdWall group;
  KyDbObjectId editorId;
  ASSERT_TRUE(qorGetInplaceEditorForObject(mWall, editorId));
  bool allowed = false;
  // The return value says whether the group answers for this pair of classes at all; the answer
  // itself comes back in allowed.
  EXPECT_TRUE(
      group.queryClassAction(QorDbProfileDefEditor::desc(), QorDbWall::desc(), 1, &allowed));
  EXPECT_TRUE(allowed) << "the sweep's profile may be saved as new";
  KyDbObjectId component = shown;
  // The ids travel as the addresses of local variables cast to integers, in the order component,
  // editor, wall, so all three must live until the call returns.
  EXPECT_TRUE(group.handleClassAction(QorDbProfileDefEditor::desc(), QorDbWall::desc(), 1,
                                      reinterpret_cast<std::intptr_t>(&component),
                                      reinterpret_cast<std::intptr_t>(&editorId),
                                      reinterpret_cast<std::intptr_t>(&mWall)));
  EXPECT_FALSE(qorHasInplaceEditsFor(mWall));
  QorDictProfileDef definitions(drawing());
  ASSERT_TRUE(definitions.isValid(false));
  KyDbObjectId made;
  ASSERT_EQ(definitions.getAt("Deep Cornice", made), Kymo::eOk);
  EXPECT_NEAR(widthOf(made), 180, 1e-6);
  EXPECT_NEAR(widthOf(mCornice), 100, 1e-6) << "the edited definition stays";
  // The new definition has the width 180 and the old one keeps 100; only the sweep's reference
  // moves from one to the other.
  EXPECT_EQ(sweepsOf(mWall).front().profileId, made);
}

TEST_F(QorWallSweepProfileEditTest,
       AWallWithoutASweepIsRefusedAndOtherEditorsAreNotTheWallsToAnswer)
{
  // This wall lies 5000 away from the fixture's, so the pick can't land on the one that has a
  // sweep.
  const KyDbObjectId plain = addWall({0, 5000, 0}, {3000, 5000, 0});
  const std::string said = runCommand("QorWallSweepProfileEdit", {at(1500, 5000)});
  EXPECT_NE(said.find("The wall has no sweep to edit."), std::string::npos) << said;
  EXPECT_FALSE(qorHasInplaceEditsFor(plain));
  QorUiCmdWall group;
  bool allowed = false;
  // Here the editor's class is right but the object is a door; the call below has a wall but
  // another editor's class. Both parts of the pair must match before the group answers.
  EXPECT_FALSE(
      group.queryClassAction(QorDbProfileDefEditor::desc(), QorDbDoor::desc(), 1, &allowed));
  EXPECT_FALSE(group.handleClassAction(QorDbCutLineEditor::desc(), QorDbWall::desc(), 1, 0, 0, 0));
}

} // namespace
