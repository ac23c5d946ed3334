// QorWallSweepProfilePickTest.cpp - which of a wall's sweeps a pick edits
// and where its profile then stands: across the wall at the picked point,
// from the right face of the sweep's component, at its top, moved by the
// sweep's offsets.
#include "QorDbProfileDefEditor.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"
#include "QorTestRectangleProfile.h"
#include "QorUiWallSweepModifierProfEditorCmdHandler.h"
#include "QorWallPlan.h"
#include "QorWallSweepProfileEdit.h"
#include "walls/modifiers/QorWallSweepTest.h"

namespace {

/// A wall 3000 along X of the bands 5 and 9, each 100 wide, side by side,
/// 3000 and 2000 high; "Cornice" swept along band 5, "Base" along band 9
/// stood off by 30 across and 40 down.
class QorWallSweepProfilePickTest : public QorWallSweepTest {
protected:
  void SetUp() override
  {
    QorWallSweepTest::SetUp();
    mCornice = qorAddTestRectangleProfile(drawing(), "Cornice", 100, 50);
    mBase = qorAddTestRectangleProfile(drawing(), "Base", 60, 30);
    const KyDbObjectId style = addStyle("Two", {{5, 100, 0, 3000}, {9, 100, 0, 2000}});
    {
      KyDbOpenGuard<QorDbWallStyle> two(style, KyDbOpenMode::eForWrite);
      ASSERT_EQ(two->componentAt(1)->setEdgeOffset(QorInstanceBasedValue::fixed(100)), Kymo::eOk);
    }
    mWall = addStyledWall({0, 0, 0}, {3000, 0, 0}, style);
    addSweep(mWall, 5, mCornice);
    addSweep(mWall, 9, mBase);
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForWrite);
    QorWallSweep base = *wall->sweeps().at(1);
    base.xOffset = 30;
    base.yOffset = -40;
    ASSERT_EQ(wall->setSweep(1, base), Kymo::eOk);
  }
  void TearDown() override
  {
    qorEndInplaceEdits(drawing(), false);
    QorWallSweepTest::TearDown();
  }
  /// The band of the component across the wall.
  QorWallBand band(int componentId) const
  {
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbWallStyle> style(wall->styleId(), KyDbOpenMode::eForRead);
    for (const QorWallBand& found : qorWallBands(*wall, style.get()))
      if (found.id == componentId)
        return found;
    ADD_FAILURE() << "no band " << componentId;
    return {};
  }
  /// The running edit's one component: the definition it edits and where
  /// its edit profile stands.
  struct Edited {
    KyDbObjectId definition;
    KyGePoint3d origin;
    KyGeVector3d x, y, z;
  };
  Edited edited() const
  {
    Edited found;
    KyDbObjectId editorId;
    if (!qorGetInplaceEditorForObject(mWall, editorId))
      return found;
    KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
    if (!editor || editor->editor()->componentCount() != 1)
      return found;
    const auto* component = QorProfileDefEditorComponent::cast(editor->editor()->componentAt(0));
    KyDbObjectIdArray shown;
    editor->componentObjectIds(shown);
    if (!component || shown.size() != 1)
      return found;
    found.definition = component->profileDefId();
    KyDbOpenGuard<KyDbEntity> profile(shown.front(), KyDbOpenMode::eForRead);
    KyGeMatrix3d placement;
    profile->getEcs(placement);
    placement.getCoordSystem(found.origin, found.x, found.y, found.z);
    return found;
  }

  KyDbObjectId mWall;
};

TEST_F(QorWallSweepProfilePickTest, ThePickedComponentsSweepIsEditedFromItsRightFaceAndTop)
{
  const QorWallBand band5 = band(5), band9 = band(9);
  ASSERT_NE(band5.right, band9.right) << "the bands lie side by side";
  const struct {
    const char* name;
    double pickAcross;
    KyDbObjectId profile;
    double originAcross, originUp;
  } cases[] = {
      {"on band 5: its cornice, no offsets", (band5.right + band5.left) / 2, mCornice, band5.right,
       3000},
      {"on band 9: its base, stood off across and down", (band9.right + band9.left) / 2, mBase,
       band9.right + 30, 2000 - 40},
      {"beside the wall: the first sweep", 500, mCornice, band5.right, 3000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(qorBeginWallSweepProfileEdit(mWall, {1200, c.pickAcross, 0}));
    const Edited shown = edited();
    EXPECT_EQ(shown.definition, c.profile);
    EXPECT_TRUE(shown.origin.isEqualTo({1200, c.originAcross, c.originUp}))
        << shown.origin.x << "," << shown.origin.y << "," << shown.origin.z;
    EXPECT_TRUE(shown.x.isEqualTo(KyGeVector3d::kYAxis)) << "from the right face to the left";
    EXPECT_TRUE(shown.y.isEqualTo(KyGeVector3d::kZAxis)) << "upright";
    EXPECT_TRUE(shown.z.isEqualTo(KyGeVector3d::kXAxis)) << "along the wall";
    EXPECT_EQ(qorEndInplaceEdits(drawing(), false), Kymo::eOk);
  }
}

TEST_F(QorWallSweepProfilePickTest, AWallWithoutSweepsBeginsNoEdit)
{
  const KyDbObjectId plain = addWall({0, 5000, 0}, {3000, 5000, 0});
  EXPECT_EQ(qorWallSweepAt(plain, {1500, 5000, 0}), -1);
  EXPECT_FALSE(qorBeginWallSweepProfileEdit(plain, {1500, 5000, 0}));
  EXPECT_FALSE(qorHasInplaceEditsFor(plain));
}

} // namespace
