// QorUiWshtCurtainWallComponentsFirstObjectTest.cpp - the component worksheet
// opened on several curtain walls edits the first of them only: it starts
// from the first wall's components, and OK makes the typed bay that wall's
// own grid while the others keep theirs, whether they follow the style or
// have a grid of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QorCwStyleTestWalls.h"
#include "QorUiWshtCurtainWallComponents.h"
#include "gridassembly/QorUiDocGaCompFixture.h"

namespace {

constexpr int kDivisionPaneCellSize = 2102; // the repeat division's cell size on the division pane

struct FirstObjectCase {
  const char* name;
  /// Whether the wall listed first is the one with a grid of its own.
  bool ownGridFirst;
};

class QorUiWshtCurtainWallComponentsFirstObjectTest
    : public QorUiDocGaCompBaseTest,
      public ::testing::WithParamInterface<FirstObjectCase> {
protected:
  static bool followsStyle(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    return wall && wall->usesStyleDefinition();
  }
};

TEST_P(QorUiWshtCurtainWallComponentsFirstObjectTest, OnlyTheFirstWallTakesTheTypedBay)
{
  const FirstObjectCase& c = GetParam();
  const KyDbObjectId following = wallId;
  const KyDbObjectId own = qorAddLaidOutCurtainWall(drawing(), styleId, 5000);
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(own, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(wall);
    ASSERT_EQ(wall->setUsesStyleDefinition(false), Kymo::eOk);
  }
  const KyDbObjectId first = c.ownGridFirst ? own : following;
  const KyDbObjectId second = c.ownGridFirst ? following : own;
  const int firstBefore = qorGridAssemblyCells(first);
  const int secondBefore = qorGridAssemblyCells(second);
  ASSERT_GT(firstBefore, 0);

  QorUiWshtCurtainWallComponents sheet(nullptr, std::vector<KyDbObjectId>{first, second});
  bool ownDefinitionShown = !c.ownGridFirst;
  DriverSteps steps{[&] {
                      ownDefinitionShown = sheet.hasObjectDefinition();
                      return KyWinAction{"set", std::to_string(kDivisionPaneCellSize), "1200"};
                    },
                    [] {
                      return KyWinAction{"key", "Tab"};
                    },
                    [] {
                      return KyWinAction{"click", "IDOK"};
                    }};
  EXPECT_EQ(runWithDriverSteps(steps, [&] { return sheet.DoModal(); }), IDOK);

  EXPECT_EQ(ownDefinitionShown, c.ownGridFirst) << "the worksheet starts from the first wall";
  // Five bays of 1200 where four of 1500 were.
  EXPECT_GT(qorGridAssemblyCells(first), firstBefore);
  EXPECT_FALSE(followsStyle(first)) << "the edit is the first wall's own";
  EXPECT_EQ(qorGridAssemblyCells(second), secondBefore) << "the second wall keeps its grid";
  EXPECT_EQ(followsStyle(second), c.ownGridFirst);
}

INSTANTIATE_TEST_SUITE_P(Walls, QorUiWshtCurtainWallComponentsFirstObjectTest,
                         ::testing::Values(FirstObjectCase{"FollowingStyleFirst", false},
                                           FirstObjectCase{"OwnGridFirst", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
