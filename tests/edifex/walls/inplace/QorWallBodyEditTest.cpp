// QorWallBodyEditTest.cpp - a wall's body modifiers edited in place: each
// shown as a mass element where the wall shows it; a save gives the
// modifier the element's solid, a discard leaves it as it was.
#include "KyGeMatrix3d.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"
#include "QorWallBodyEditor.h"
#include "QorWallBoxBodyModifier.h"
#include "walls/commands/QorWallTest.h"

namespace {

// Gives each test a wall 3000 long on the x axis with a box modifier whose middle stands 200 up.
class QorWallBodyEditTest : public QorWallTest {
protected:
  void SetUp() override
  {
    QorWallTest::SetUp();
    mWall = addWall({0, 0, 0}, {3000, 0, 0});
    ASSERT_EQ(qorSetTestBoxBodyModifier(mWall), Kymo::eOk);
  }
  void TearDown() override
  {
    // Any edit still running is discarded before the base class takes the drawing down, because a
    // failed ASSERT leaves a test before its own call that ends the edit.
    qorEndInplaceEdits(drawing(), false);
    QorWallTest::TearDown();
  }

  KyDbObjectId mWall;
};

TEST_F(QorWallBodyEditTest, AMovedElementSavedRaisesTheModifierAndADiscardLeavesIt)
{
  // The discard runs first because it leaves the modifier's middle at 200. The save then starts
  // from the same height and ends at 200 + 1000 = 1200.
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "saved" : "discarded");
    const std::string said = runCommand("QorWallBodyEdit", {at(1500, 0)});
    KyDbObjectId editorId;
    ASSERT_TRUE(qorGetInplaceEditorForObject(mWall, editorId)) << said;
    KyDbObjectIdArray shown;
    {
      KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
      editor->componentObjectIds(shown);
    }
    ASSERT_EQ(shown.size(), 1u);
    {
      // The block closes the element before the edit ends, since the end has to read its solid and
      // erase it.
      KyDbOpenGuard<KyDbEntity> element(shown.front(), KyDbOpenMode::eForWrite);
      ASSERT_TRUE(element);
      KyGeMatrix3d up;
      up.setToTranslation({0, 0, 1000});
      ASSERT_EQ(element->transformBy(up), Kymo::eOk);
    }
    EXPECT_EQ(qorEndInplaceEdits(drawing(), save), Kymo::eOk);
    EXPECT_NEAR(qorBodyModifierMiddleHeight(mWall), save ? 1200 : 200, 1e-6);
    // An erased object can't be opened this way, so the guard comes out empty.
    KyDbOpenGuard<KyDbEntity> gone(shown.front(), KyDbOpenMode::eForRead);
    EXPECT_FALSE(gone) << "the element goes with the edit";
  }
}

TEST_F(QorWallBodyEditTest, AWallWithoutABodyModifierIsRefused)
{
  const KyDbObjectId plain = addWall({0, 5000, 0}, {3000, 5000, 0});
  const std::string said = runCommand("QorWallBodyEdit", {at(1500, 5000)});
  EXPECT_NE(said.find("The wall has no body modifier to edit."), std::string::npos) << said;
  // Besides the message, no edit may be left on the wall, as one would block or confuse a later
  // command.
  EXPECT_FALSE(qorHasInplaceEditsFor(plain));
}

} // namespace
