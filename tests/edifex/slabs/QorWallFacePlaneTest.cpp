// QorWallFacePlaneTest.cpp - the wall face a slab is trimmed or extended
// to: trimming takes the face away from the point, facing away from it;
// extending the face towards it, facing it.
#include "QorSlabReshapeCommands.h"
#include "QorSlabReshapeTestDrawing.h"

namespace {

struct WallFaceCase {
  const char* name;
  KyGePoint3d point;
  bool trim;
  double faceX;   // the faces of the wall along x = 3000 lie at 2900 and 3100
  double facingX; // the plane's normal along x
};

class QorWallFacePlaneCases : public QorSlabReshapeTest,
                              public ::testing::WithParamInterface<WallFaceCase> {};

TEST_P(QorWallFacePlaneCases, TakeTheFaceOnTheSideAsked)
{
  const WallFaceCase& c = GetParam();
  const KyDbObjectId id = addWall({3000, -500, 0}, {3000, 4500, 0});
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(wall);
  KyGePlane plane;
  ASSERT_TRUE(qorWallFacePlane(*wall, c.point, c.trim, plane));
  EXPECT_NEAR(plane.pointOnPlane().x, c.faceX, 1e-9);
  EXPECT_NEAR(plane.normal().x, c.facingX, 1e-12);
  EXPECT_NEAR(plane.normal().y, 0.0, 1e-12);
  EXPECT_NEAR(plane.normal().z, 0.0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, QorWallFacePlaneCases,
    ::testing::Values(WallFaceCase{"TrimFromTheRight", {5000, 1000, 0}, true, 2900, -1},
                      WallFaceCase{"TrimFromTheLeft", {1000, 1000, 0}, true, 3100, 1},
                      WallFaceCase{"ExtendFromTheRight", {5000, 1000, 0}, false, 3100, 1},
                      WallFaceCase{"ExtendFromTheLeft", {1000, 1000, 0}, false, 2900, -1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
