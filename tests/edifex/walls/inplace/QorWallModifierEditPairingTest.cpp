// QorWallModifierEditPairingTest.cpp - which wall modifier each entry of the
// in-place edit stands for when the first of them, index 0, is the one
// meant: equal modifiers saved, a save as a new style of a modifier the edit
// removed, and a profile asked for while its wall is not held.
#include "QorWallModifierEditTest.h"

namespace {

/// A post 100 along and 50 out in its style's own frame.
const std::vector<KyGePoint2d> kPost = {{0, 0}, {0, 50}, {100, 50}, {100, 0}};

} // namespace

TEST_F(QorWallModifierEditTest, ASaveLetsEveryEqualModifierDrawnAsItsDepthDrawTheProfile)
{
  // Equal modifiers stand for one place each: the first, at index 0, is
  // not taken for the later one.
  QorWallModifier plain = rib();
  plain.usesStyle = 0;
  plain.depth = 100;
  setOnlyModifier(plain);
  addModifier(mWall, plain);
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  EXPECT_EQ(qorEndInplaceEdits(drawing(), true), Kymo::eOk);
  ASSERT_EQ(modifierCount(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(modifierAt(i).usesStyle, 1) << "the modifier now draws its style's profile";
  }
}

TEST_F(QorWallModifierEditTest, ASaveAsNewMeansTheModifierGivenAndRefusesOneTheEditRemoved)
{
  const KyDbObjectId post = addModStyle("Post", kPost);
  QorWallModifier second = rib(2000);
  second.styleId = post;
  addModifier(mWall, second);
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  ASSERT_TRUE(qorSetPickfirst(shown.front()));
  const std::string said = runCommand("QorInplaceEditRemoveModifier", {at(1200, 200)});
  const std::vector<std::string> before = styleNames();
  const auto saveAsNew = [&](int index) {
    QorUiWallModifierEditorCmdHandler handler;
    handler.editedObject = mWall;
    handler.mode = QorUiWallModifierEditorCmdHandler::kSaveAsNew;
    handler.targetObject = shown.front();
    handler.wallModifierIndex = index;
    return handler.run();
  };
  // The rib, the wall's first modifier, leaves at the save: the post's
  // entry, the first active one, is not the one meant.
  EXPECT_FALSE(saveAsNew(0)) << said;
  EXPECT_TRUE(qorHasInplaceEditsFor(mWall)) << "nothing ended";
  EXPECT_EQ(styleNames(), before) << "no new style";
  KyWinScript()
      .dialog(QorUiDlgSymbolName::kTemplate)
      .set(QorUiDlgSymbolName::kNameBox, "Wide Post")
      .click(IDOK);
  EXPECT_TRUE(saveAsNew(1));
  EXPECT_FALSE(qorHasInplaceEditsFor(mWall));
  QorDictWallModStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  KyDbObjectId made;
  ASSERT_EQ(styles.getAt("Wide Post", made), Kymo::eOk);
  EXPECT_TRUE(sameOutline(profileOf(made), kPost)) << "a copy of the post's style";
  EXPECT_EQ(modifierAt(1).styleId, made) << "the post takes the new style";
  EXPECT_EQ(modifierAt(0).styleId, mStyle);
}

TEST_F(QorWallModifierEditTest, AProfileAskedForWhileTheWallIsNotHeldIsRefused)
{
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  {
    // The edit has begun: its editor no longer holds the wall open.
    KyDbOpenGuard<QorDbWallModifierEditor> editor(editorId(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(editor);
    QorWallModifierEditorComponent* component = editor->modifierComponentAt(0);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->beginEdit(), Kymo::eInvalidInput);
    EXPECT_EQ(component->objectId(), shown.front()) << "the profile shown stays its own";
  }
}
