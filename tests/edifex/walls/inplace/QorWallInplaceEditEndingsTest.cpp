// QorWallInplaceEditEndingsTest.cpp - the wall group ending an in-place
// edit of a wall's body modifier or of its sweep's profile as the edit's
// tool window asks: a save keeps the change, a discard drops it, a save as
// new of a profile asks for the new definition's name and, cancelled,
// leaves the edit running and the drawing as it was; an erased edit entity
// ends the edit only when no other stands, and an erased wall takes its
// edit and the edit's entities with it.
#include "QorDbProfileDefEditor.h"
#include "QorEditInPlaceProfile.h"
#include "QorGeProfileGrips.h"
#include "QorGeShapeBuilders.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditMessages.h"
#include "QorInplaceEditor.h"
#include "QorTestRectangleProfile.h"
#include "QorUiCmdWall.h"
#include "QorUiDlgSymbolName.h"
#include "QorWallBodyEditor.h"
#include "QorWallBoxBodyModifier.h"
#include "QorWallErasedEditCases.h"
#include "QorWallSweepProfileEdit.h"
#include "walls/modifiers/QorWallSweepTest.h"

namespace {

constexpr int kSaveAsNew = 1, kDiscard = 2, kSave = 3;

/// A wall 3000 along X with a "Cornice" 100 wide swept along its one
/// component and a body modifier whose middle stands 200 up.
class QorWallInplaceEditEndingsTest : public QorWallSweepTest {
protected:
  void SetUp() override
  {
    QorWallSweepTest::SetUp();
    mCornice = qorAddTestRectangleProfile(drawing(), "Cornice", 100, 50);
    mStyle = addStyle("Swept", {{1, 200, 0, 2500}});
    mWall = addStyledWall({0, 0, 0}, {3000, 0, 0}, mStyle);
    addSweep(mWall, 1, mCornice);
    ASSERT_EQ(qorSetTestBoxBodyModifier(mWall), Kymo::eOk);
  }
  void TearDown() override
  {
    qorEndInplaceEdits(drawing(), false);
    QorWallSweepTest::TearDown();
  }
  /// The running edit's editor and the one object it shows.
  std::pair<KyDbObjectId, KyDbObjectId> runningEdit() const
  {
    KyDbObjectId editorId;
    KyDbObjectIdArray shown;
    if (qorGetInplaceEditorForObject(mWall, editorId)) {
      KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
      editor->componentObjectIds(shown);
    }
    return {editorId, shown.size() == 1 ? shown.front() : KyDbObjectId()};
  }
  /// The edit entities of the wall's running edit.
  KyDbObjectIdArray editEntities() const
  {
    KyDbObjectId editorId;
    KyDbObjectIdArray shown;
    if (qorGetInplaceEditorForObject(mWall, editorId)) {
      KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
      editor->componentObjectIds(shown);
    }
    return shown;
  }
  static void erase(KyDbObjectId id) { qorEraseForTest(id); }
  /// Begins the body modifier's edit and raises its mass element by 1000.
  void editBody()
  {
    const std::string said = runCommand("QorWallBodyEdit", {at(1500, 0)});
    KyDbOpenGuard<KyDbEntity> element(runningEdit().second, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(element) << said;
    KyGeMatrix3d up;
    up.setToTranslation({0, 0, 1000});
    ASSERT_EQ(element->transformBy(up), Kymo::eOk);
  }
  /// Begins the sweep profile's edit and widens its edit profile to 180.
  void editProfile()
  {
    ASSERT_TRUE(qorBeginWallSweepProfileEdit(mWall, {1500, 0, 0}));
    KyDbOpenGuard<QorDbEditInPlaceProfile> shown(runningEdit().second, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(shown);
    QorGeProfile wider;
    ASSERT_EQ(qorAddRectangleRing(180, 50, 0.0, KyGeVector2d(), wider), Kymo::eOk);
    ASSERT_EQ(shown->setProfile(&wider), Kymo::eOk);
  }
  /// The group's in-place operation on the running edit of the editor class.
  bool endThroughGroup(const KyRxClass* editorClass, int code)
  {
    auto [editorId, component] = runningEdit();
    QorUiCmdWall group;
    return group.handleClassAction(
        editorClass, QorDbWall::desc(), code, reinterpret_cast<std::intptr_t>(&component),
        reinterpret_cast<std::intptr_t>(&editorId), reinterpret_cast<std::intptr_t>(&mWall));
  }
  static double widthOf(KyDbObjectId profile)
  {
    double width = 0, height = 0;
    return qorGetProfileDefSize(profile, width, height) == Kymo::eOk ? width : -1;
  }
  std::vector<std::string> definitionNames() const
  {
    QorDictProfileDef definitions(drawing());
    std::vector<std::string> names;
    if (definitions.isValid())
      definitions.getNames(names);
    return names;
  }

  KyDbObjectId mCornice, mWall;
};

TEST_F(QorWallInplaceEditEndingsTest, TheBodyModifiersEditEndsAsTheToolWindowAsks)
{
  const struct {
    const char* name;
    int code;
    double middle;
  } cases[] = {
      {"saved", kSave, 1200},
      {"saved as new: a body modifier has no style, so it is saved", kSaveAsNew, 1200},
      {"discarded", kDiscard, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    editBody();
    EXPECT_TRUE(endThroughGroup(QorDbWallBodyEditor::desc(), c.code));
    EXPECT_FALSE(qorHasInplaceEditsFor(mWall)) << "the edit ended";
    EXPECT_NEAR(qorBodyModifierMiddleHeight(mWall), c.middle, 1e-6);
    // Back where it stood for the next case.
    ASSERT_EQ(qorSetTestBoxBodyModifier(mWall), Kymo::eOk);
  }
}

TEST_F(QorWallInplaceEditEndingsTest, TheSweepProfilesEditEndsAsTheToolWindowAsks)
{
  const std::vector<std::string> before = definitionNames();
  const struct {
    const char* name;
    int code;
    double width;
  } cases[] = {
      {"discarded: the definition as it was", kDiscard, 100},
      {"saved: the definition reshaped", kSave, 180},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    editProfile();
    EXPECT_TRUE(endThroughGroup(QorDbProfileDefEditor::desc(), c.code));
    EXPECT_FALSE(qorHasInplaceEditsFor(mWall)) << "the edit ended";
    EXPECT_NEAR(widthOf(mCornice), c.width, 1e-6);
    EXPECT_EQ(sweepsOf(mWall).front().profileId, mCornice);
    EXPECT_EQ(definitionNames(), before) << "no definition added";
  }
}

TEST_F(QorWallInplaceEditEndingsTest, ACancelledNameForANewProfileLeavesTheEditRunning)
{
  editProfile();
  const std::vector<std::string> before = definitionNames();
  KyWinScript().dialog(QorUiDlgSymbolName::kTemplate).click(IDCANCEL);
  endThroughGroup(QorDbProfileDefEditor::desc(), kSaveAsNew);
  EXPECT_TRUE(qorHasInplaceEditsFor(mWall)) << "the user may still save or discard";
  EXPECT_NEAR(widthOf(mCornice), 100, 1e-6) << "nothing saved into the edited definition";
  EXPECT_EQ(definitionNames(), before);
  EXPECT_EQ(sweepsOf(mWall).front().profileId, mCornice);
  // The edit goes on to a save as new under a name.
  KyWinScript()
      .dialog(QorUiDlgSymbolName::kTemplate)
      .set(QorUiDlgSymbolName::kNameBox, "Deep Cornice")
      .click(IDOK);
  EXPECT_TRUE(endThroughGroup(QorDbProfileDefEditor::desc(), kSaveAsNew));
  EXPECT_FALSE(qorHasInplaceEditsFor(mWall));
  QorDictProfileDef definitions(drawing());
  ASSERT_TRUE(definitions.isValid());
  KyDbObjectId made;
  ASSERT_EQ(definitions.getAt("Deep Cornice", made), Kymo::eOk);
  EXPECT_NEAR(widthOf(made), 180, 1e-6);
  EXPECT_EQ(sweepsOf(mWall).front().profileId, made);
}

TEST_F(QorWallInplaceEditEndingsTest, AnErasedEditEntityEndsTheEditOnlyWhenNoneStands)
{
  const struct {
    const char* name;
    const KyRxClass* editorClass;
    bool body;
  } editors[] = {
      // The body edit first: it begins by a pick on the wall.
      {"body modifier", QorDbWallBodyEditor::desc(), true},
      {"sweep profile", QorDbProfileDefEditor::desc(), false},
  };
  for (const auto& editor : editors)
    for (const QorWallErasedEditCase& c : kQorWallErasedEditCases) {
      SCOPED_TRACE(std::string(editor.name) + ", " + c.name);
      editor.body ? editBody() : editProfile();
      auto [editorId, entity] = runningEdit();
      ASSERT_FALSE(entity.isNull());
      qorCheckWallErasedEditCase(c, editor.editorClass, mWall, editorId, entity);
      // A fresh wall for the next case.
      qorEndInplaceEdits(drawing(), false);
      if (!mWall.isErased())
        erase(mWall);
      mWall = addStyledWall({0, 0, 0}, {3000, 0, 0}, mStyle);
      addSweep(mWall, 1, mCornice);
      ASSERT_EQ(qorSetTestBoxBodyModifier(mWall), Kymo::eOk);
    }
}

TEST_F(QorWallInplaceEditEndingsTest, ErasingOneOfTwoBodiesInTheEditLeavesTheEditOnTheOther)
{
  {
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForWrite);
    QorWallBodyModifier second = *wall->bodyModifiers().at(0);
    second.solid = QorWallSolid(Formix::Body::box({2000, -50, 0}, {200, 100, 400}));
    ASSERT_EQ(wall->addBodyModifier(second), Kymo::eOk);
  }
  runCommand("QorWallBodyEdit", {at(1500, 0)});
  const KyDbObjectIdArray shown = editEntities();
  ASSERT_EQ(shown.size(), 2u) << "one mass element a body modifier";
  // As an ERASE of the first mass element hands it to the edit.
  erase(shown[0]);
  qorEraseInplaceComponent(mWall, shown[0]);
  EXPECT_TRUE(qorHasInplaceEditsFor(mWall)) << "the other body is still being edited";
  EXPECT_FALSE(shown[1].isErased());
  erase(shown[1]);
  qorEraseInplaceComponent(mWall, shown[1]);
  EXPECT_FALSE(qorHasInplaceEditsFor(mWall)) << "nothing is left to edit";
}

TEST_F(QorWallInplaceEditEndingsTest, OnlyTheSaveAsNewOfAWallsProfileIsOffered)
{
  const struct {
    const char* name;
    const KyRxClass* editor;
    int query;
    bool answered, before, after;
  } cases[] = {
      {"the profile's save as new", QorDbProfileDefEditor::desc(), kSaveAsNew, true, false, true},
      {"another query leaves a no", QorDbProfileDefEditor::desc(), kDiscard, true, false, false},
      {"another query leaves a yes", QorDbProfileDefEditor::desc(), kSave, true, true, true},
      {"the body modifier's editor is not asked", QorDbWallBodyEditor::desc(), kSaveAsNew, false,
       false, false},
  };
  QorUiCmdWall group;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool allowed = c.before;
    EXPECT_EQ(group.queryClassAction(c.editor, QorDbWall::desc(), c.query, &allowed), c.answered);
    EXPECT_EQ(allowed, c.after);
  }
}

} // namespace
