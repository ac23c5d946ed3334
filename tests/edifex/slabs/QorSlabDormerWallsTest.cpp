// QorSlabDormerWallsTest.cpp - a dormer's walls ended at the roof plane they
// stand on: the floor line follows the plane, and a plane across the top
// shortens the wall to the part under it.
#include "QorSlabDormerWalls.h"
#include "KyGePlane.h"
#include "QorDbWall.h"
#include "QorEdifexModuleTest.h"

namespace {

class QorSlabDormerWallsTest : public QorEdifexDocumentTest {
protected:
  /// 4000 long along x from the origin, 2500 high.
  KyDbObjectId addWall()
  {
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(wall->setLine({0, 0, 0}, {4000, 0, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
    EXPECT_EQ(wall->setBaseHeight(2500.0), Kymo::eOk);
    return add(std::move(wall));
  }
  /// The floor line's heights at the start and the end.
  static std::pair<double, double> floorEnds(const QorDbWall& wall)
  {
    const QorWallCutLine* floor = wall.floorLine();
    double start = -1.0, end = -1.0;
    for (int i = 0; floor && i < floor->vertexCount(); ++i) {
      const QorWallCutLineVertex& v = *floor->vertexAt(i);
      EXPECT_EQ(v.verticalReference, QorWallCutLineVertex::kFromBottom);
      (v.horizontalReference == QorWallCutLineVertex::kFromStart ? start : end) = v.verticalOffset;
    }
    return {start, end};
  }
};

struct DormerWallCase {
  const char* name;
  KyGePoint3d a, b, c; // three points of the roof plane
  double startX;       // where the wall starts after
  double floorAtStart, floorAtEnd;
};

class QorDormerWallCases : public QorSlabDormerWallsTest,
                           public ::testing::WithParamInterface<DormerWallCase> {};

TEST_P(QorDormerWallCases, TheFloorLineFollowsThePlane)
{
  const DormerWallCase& c = GetParam();
  KyDbOpenGuard<QorDbWall> wall(addWall(), KyDbOpenMode::eForWrite);
  KyGePlane plane;
  ASSERT_EQ(plane.set(c.a, c.b, c.c), Kymo::eOk);
  ASSERT_TRUE(qorTrimWallToPlane(plane, *wall));
  EXPECT_NEAR(wall->startPoint().x, c.startX, 1e-9);
  EXPECT_NEAR(wall->endPoint().x, 4000.0, 1e-9);
  const auto [start, end] = floorEnds(*wall);
  EXPECT_NEAR(start, c.floorAtStart, 1e-9);
  EXPECT_NEAR(end, c.floorAtEnd, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Planes, QorDormerWallCases,
    ::testing::Values(
        // Rising from 1000 over the start to 2000 over the end: both sides cut.
        DormerWallCase{
            "AcrossBothSides", {0, 0, 1000}, {4000, 0, 2000}, {0, 1, 1000}, 0.0, 1000.0, 2000.0},
        // Falling from 3000 over the start to 1000 over the end: it meets the
        // top at x = 1000, where the wall starts now.
        DormerWallCase{"AcrossTheEndAndTheTop",
                       {0, 0, 3000},
                       {4000, 0, 1000},
                       {0, 1, 3000},
                       1000.0,
                       2500.0,
                       1000.0}),
    [](const auto& info) { return std::string(info.param.name); });

// A dormer cut again after its roof slab moved: the wall's floor line takes
// the new plane at both ends, in place of the heights the first trim gave.
TEST_F(QorSlabDormerWallsTest, ASecondTrimReplacesTheFloorLineEnds)
{
  KyDbOpenGuard<QorDbWall> wall(addWall(), KyDbOpenMode::eForWrite);
  KyGePlane first, second;
  ASSERT_EQ(first.set(KyGePoint3d(0, 0, 1000), KyGePoint3d(4000, 0, 2000), KyGePoint3d(0, 1, 1000)),
            Kymo::eOk);
  ASSERT_EQ(second.set(KyGePoint3d(0, 0, 500), KyGePoint3d(4000, 0, 1500), KyGePoint3d(0, 1, 500)),
            Kymo::eOk);
  ASSERT_TRUE(qorTrimWallToPlane(first, *wall));
  ASSERT_TRUE(qorTrimWallToPlane(second, *wall));
  ASSERT_NE(wall->floorLine(), nullptr);
  EXPECT_EQ(wall->floorLine()->vertexCount(), 2);
  const auto [start, end] = floorEnds(*wall);
  EXPECT_NEAR(start, 500.0, 1e-9);
  EXPECT_NEAR(end, 1500.0, 1e-9);
}

TEST_F(QorSlabDormerWallsTest, APlaneThatMissesTheWallLeavesIt)
{
  KyDbOpenGuard<QorDbWall> wall(addWall(), KyDbOpenMode::eForWrite);
  const KyGePoint3d start = wall->startPoint();
  EXPECT_FALSE(qorTrimWallToPlane(KyGePlane({0, 0, 5000}, {0, 0, 1}), *wall));
  EXPECT_EQ(wall->startPoint(), start);
  EXPECT_EQ(wall->floorLine(), nullptr);
}

} // namespace
