// QorLegacyCameraDrawTest.cpp - an older camera still in a drawing, drawn by
// the host once the library is loaded: its name at its eye, on the display only.
#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyGiRecorder.h"
#include "KyQorCamera.h"
#include "QorCoreModuleTest.h"

namespace {

// Puts an older camera into a drawing's model space, records what it draws for a given
// regeneration type and checks the primitives. SetUp loads the core before a camera is made;
// addOlderCamera then yields the id that drawn opens and records. The only output expected is one
// text on the standard display.
class QorLegacyCameraDrawTest : public QorCoreModuleTest {
protected:
  void SetUp() override
  {
    QorCoreModuleTest::SetUp();
    ASSERT_TRUE(loadCore());
  }
  void TearDown() override
  {
    // The break query is set through a free function and drawn does not remove it, so it is
    // cleared here, even after a failed test.
    kygiSetBreakQuery(nullptr);
    QorCoreModuleTest::TearDown();
  }
  /// An older camera of the drawing at the eye, with the name.
  KyDbObjectId addOlderCamera(const std::string& name, const KyGePoint3d& eye)
  {
    auto camera = std::make_unique<KyQorCamera>();
    camera->name = name;
    camera->position = eye;
    // Looking along +Y keeps the line of sight apart from the Z axis, so the text's normal can be
    // told from it.
    camera->direction = KyGeVector3d(0, 10, 0);
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed append is only
    // recorded.
    EXPECT_EQ(space->appendKyDbEntity(id, std::move(camera)), Kymo::eOk);
    return id;
  }
  std::vector<KyGiPrimitive> drawn(KyDbObjectId id, KyGiRegenType regen, bool broken = false)
  {
    KyGiRecorder recorder(&db, regen);
    if (broken) {
      recorder.setBreakable(true);
      // This query answers yes at once, so the drawing is broken off from the start.
      kygiSetBreakQuery([] { return true; });
    }
    KyDbOpenGuard<KyDbEntity> camera(id, KyDbOpenMode::eForRead);
    return recorder.record(*camera).primitives;
  }

  // Built with the fixture, before SetUp loads the core, and destroyed after TearDown.
  KyDbDatabase db{true};
};

TEST_F(QorLegacyCameraDrawTest, TheNameStandsAtTheEyeFlatInTheWorldPlane)
{
  const KyDbObjectId id = addOlderCamera("Porch", KyGePoint3d(1, 2, 3));
  const std::vector<KyGiPrimitive> texts = drawn(id, kKyGiStandardDisplay);
  ASSERT_EQ(texts.size(), 1u);
  const KyGiPrimitive& name = texts[0];
  EXPECT_EQ(name.kind, KyGiPrimitiveKind::kText);
  EXPECT_EQ(name.text, "Porch");
  ASSERT_FALSE(name.points.empty());
  EXPECT_TRUE(name.points[0].isEqualTo(KyGePoint3d(1, 2, 3)));
  EXPECT_TRUE(name.normal.isEqualTo(KyGeVector3d::kZAxis)) << "not the line of sight";
  EXPECT_TRUE(name.direction.isEqualTo(KyGeVector3d::kXAxis));
  // With an upper Y limit of 9 the height is 0.18.
  EXPECT_DOUBLE_EQ(name.height, 0.02 * 9.0) << "a share of the limits' upper Y";
  EXPECT_DOUBLE_EQ(name.widthFactor, 1.0);
  EXPECT_DOUBLE_EQ(name.oblique, 0.0);
}

TEST_F(QorLegacyCameraDrawTest, NothingIsDrawnButTheNameOnTheDisplay)
{
  const KyDbObjectId named = addOlderCamera("Porch", KyGePoint3d(1, 2, 3));
  // Each row differs from the drawing case above in one thing: the regeneration type, the break or
  // the empty name.
  const struct {
    const char* name;
    KyDbObjectId camera;
    KyGiRegenType regen;
    bool broken;
  } cases[] = {
      {"hidden or shaded by command", named, kKyGiHideOrShadeCommand, false},
      {"shaded display", named, kKyGiShadedDisplay, false},
      {"proxy graphics", named, kKyGiSaveWorldDrawForProxy, false},
      {"display broken off", named, kKyGiStandardDisplay, true},
      {"no name", addOlderCamera("", KyGePoint3d(1, 2, 3)), kKyGiStandardDisplay, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(drawn(c.camera, c.regen, c.broken).empty());
  }
}

} // namespace
