// QorSlabCrossCutTest.cpp - the slab "QorSlabXCut" makes across the slabs
// selected: of the first one's kind, style and thickness, mitred with each.
#include <numbers>

#include "QorEdifexStyles.h"
#include "QorPromptTestInput.h"
#include "QorSlabReshapeCommands.h"
#include "QorSlabReshapeTestDrawing.h"

namespace {

struct CrossCutCase {
  const char* name;
  int kind;
};

class QorSlabCrossCutCases : public QorSlabReshapeTest,
                             public ::testing::WithParamInterface<CrossCutCase> {
protected:
  /// A style of the kind other than the one new slabs take.
  KyDbObjectId addStyle(int kind)
  {
    KyDbObjectId id;
    if (kind == 0) {
      QorDictSlabStyle styles(drawing());
      EXPECT_TRUE(styles.isValid(false));
      EXPECT_EQ(styles.setAt("Cast", std::make_unique<QorDbSlabStyle>(), &id), Kymo::eOk);
    } else {
      QorDictRoofSlabStyle styles(drawing());
      EXPECT_TRUE(styles.isValid(false));
      EXPECT_EQ(styles.setAt("Slate", std::make_unique<QorDbRoofSlabStyle>(), &id), Kymo::eOk);
    }
    return id;
  }
};

// Two slabs side by side, the first of its own style and thickness; the
// outline rises at 45 degrees across both from x = 3000.
TEST_P(QorSlabCrossCutCases, TheNewSlabTakesTheFirstSlabsKindStyleAndThickness)
{
  const CrossCutCase& c = GetParam();
  const KyDbObjectId style = addStyle(c.kind);
  const KyDbObjectId first = addSlab({{0, 0}, {5000, 0}, {5000, 4000}, {0, 4000}}, c.kind);
  const KyDbObjectId second = addSlab({{0, 4000}, {5000, 4000}, {5000, 8000}, {0, 8000}}, c.kind);
  {
    KyDbOpenGuard<QorDbSlabBase> own(first, KyDbOpenMode::eForWrite);
    ASSERT_EQ(own->setStyleId(style), Kymo::eOk);
    ASSERT_EQ(own->setThickness(321.0), Kymo::eOk);
  }
  const KyDbObjectId outline = add3dPolyline(
      {{2000, -500, -1000}, {5000, -500, 2000}, {5000, 8500, 2000}, {2000, 8500, -1000}}, true);
  QorPromptTestInput input({handle(first), handle(second), "", handle(outline)});
  qorSlabXCutCommand(c.kind);
  const std::string said = mOutput.take();
  EXPECT_TRUE(says(said, 6432, "2")) << said;
  const KyDbObjectIdArray made = slabs();
  ASSERT_EQ(made.size(), 3u) << said;
  KyDbOpenGuard<QorDbSlabBase> cut(made[2], KyDbOpenMode::eForRead);
  ASSERT_TRUE(cut);
  EXPECT_EQ(QorDbRoofSlab::cast(cut.get()) != nullptr, c.kind == 1);
  EXPECT_EQ(cut->styleId(), style);
  EXPECT_DOUBLE_EQ(cut->thickness(), 321.0);
  EXPECT_NEAR(cut->slope(), std::numbers::pi / 4.0, 1e-9);
  EXPECT_NEAR(xRange(cut->outline()).first, 3000.0, 1e-6) << said;
  for (KyDbObjectId mitred : {first, second})
    EXPECT_NEAR(xRange(outlineOf(mitred)).second, 3000.0, 1e-6) << said;
}

INSTANTIATE_TEST_SUITE_P(Kinds, QorSlabCrossCutCases,
                         ::testing::Values(CrossCutCase{"Slab", 0}, CrossCutCase{"RoofSlab", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

class QorSlabCrossCut : public QorSlabReshapeTest {};

// An outline asked for but never given leaves the slabs and adds none.
TEST_F(QorSlabCrossCut, WithoutAnOutlineNothingChanges)
{
  const KyDbObjectId slab = addFloor();
  const QorSlabOutline before = outlineOf(slab);
  QorPromptTestInput input({handle(slab), ""});
  qorSlabXCutCommand(0);
  const std::string said = mOutput.take();
  EXPECT_TRUE(says(said, 6432, "1")) << said;
  EXPECT_EQ(slabs().size(), 1u) << said;
  EXPECT_EQ(outlineOf(slab), before);
}

} // namespace
