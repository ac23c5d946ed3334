// QorWallTrimToRoofPlaneTest.cpp - a dormer wall ended at the roof plane for
// each pair of outline edges the plane can cross: where the wall then runs,
// the heights its floor line takes at the two ends, and the roof line's end
// offsets, which both shape the outline that is cut and follow the new ends.
#include "KyGePlane.h"
#include "QorDbWall.h"
#include "QorEdifexModuleTest.h"
#include "QorSlabDormerWalls.h"

namespace {

using Vertex = QorWallCutLineVertex;

/// The heights of a cut line's two end vertices, -1 where it has none;
/// every end vertex is measured as `reference` says.
struct LineEnds {
  double start = -1.0;
  double end = -1.0;
};

LineEnds lineEnds(const QorWallCutLine* line, int reference)
{
  LineEnds ends;
  for (int i = 0; line && i < line->vertexCount(); ++i) {
    const Vertex& v = *line->vertexAt(i);
    if (v.horizontalOffset != 0.0 || v.horizontalReference == Vertex::kFromMiddle)
      continue;
    EXPECT_EQ(v.verticalReference, reference) << "vertex " << i;
    (v.horizontalReference == Vertex::kFromStart ? ends.start : ends.end) = v.verticalOffset;
  }
  return ends;
}

class QorWallTrimToRoofPlaneTest : public QorEdifexDocumentTest {
protected:
  /// 4000 long along x from the origin, 2500 high; with a roof line whose
  /// ends lie `topAtStart` and `topAtEnd` above the wall's top when asked.
  KyDbObjectId addWall(std::optional<LineEnds> roof = std::nullopt)
  {
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(wall->setLine({0, 0, 0}, {4000, 0, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
    EXPECT_EQ(wall->setBaseHeight(2500.0), Kymo::eOk);
    if (roof) {
      auto line = std::make_unique<QorWallCutLine>(QorWallCutLine::kRoof);
      EXPECT_EQ(line->addVertex({0.0, Vertex::kFromStart, roof->start, Vertex::kFromTop}),
                Kymo::eOk);
      EXPECT_EQ(line->addVertex({0.0, Vertex::kFromEnd, roof->end, Vertex::kFromTop}), Kymo::eOk);
      EXPECT_EQ(wall->setRoofLine(std::move(line)), Kymo::eOk);
    }
    return add(std::move(wall));
  }
};

struct RoofPlaneCase {
  const char* name;
  KyGePoint3d onPlane;
  KyGeVector3d up; // the plane's normal, its upward side
  std::optional<LineEnds> roofLine;
  double startX, endX;    // where the wall runs after
  LineEnds floor;         // the floor line's end heights after
  LineEnds roofLineAfter; // the roof line's end offsets after, when it has one
};

class QorWallTrimToRoofPlaneCases : public QorWallTrimToRoofPlaneTest,
                                    public ::testing::WithParamInterface<RoofPlaneCase> {};

TEST_P(QorWallTrimToRoofPlaneCases, TheWallEndsAtThePlane)
{
  const RoofPlaneCase& c = GetParam();
  KyDbOpenGuard<QorDbWall> wall(addWall(c.roofLine), KyDbOpenMode::eForWrite);
  ASSERT_TRUE(qorTrimWallToPlane(KyGePlane(c.onPlane, c.up), *wall));
  EXPECT_NEAR(wall->startPoint().x, c.startX, 1e-9);
  EXPECT_NEAR(wall->endPoint().x, c.endX, 1e-9);
  EXPECT_NEAR(wall->baseHeight(), 2500.0, 1e-9);
  const LineEnds floor = lineEnds(wall->floorLine(), Vertex::kFromBottom);
  EXPECT_NEAR(floor.start, c.floor.start, 1e-9);
  EXPECT_NEAR(floor.end, c.floor.end, 1e-9);
  if (!c.roofLine) {
    EXPECT_EQ(wall->roofLine(), nullptr);
    return;
  }
  const LineEnds roof = lineEnds(wall->roofLine(), Vertex::kFromTop);
  EXPECT_NEAR(roof.start, c.roofLineAfter.start, 1e-9);
  EXPECT_NEAR(roof.end, c.roofLineAfter.end, 1e-9);
}

// The wall is 4000 long and 2500 high; each plane is named by the outline
// edges it crosses first, in the order bottom, end side, top, start side.
INSTANTIATE_TEST_SUITE_P(
    Planes, QorWallTrimToRoofPlaneCases,
    ::testing::Values(
        // z = 1000 + x / 2: the top at x = 3000, the start side at 1000.
        RoofPlaneCase{"TopAndStartSide", {0, 0, 1000}, {-0.5, 0, 1}, {}, 0, 3000, {1000, 2500}, {}},
        // z = x / 2 - 1000: the bottom at x = 2000, the end side at 1000.
        RoofPlaneCase{"BottomAndEndSide", {2000, 0, 0}, {-0.5, 0, 1}, {}, 0, 4000, {0, 1000}, {}},
        // z = 1000 - x / 2: the bottom at x = 2000, the start side at 1000.
        RoofPlaneCase{"BottomAndStartSide", {2000, 0, 0}, {0.5, 0, 1}, {}, 0, 4000, {1000, 0}, {}},
        // z = x - 1000, the top's start above it: the part from the start
        // to under the top's crossing at x = 3500 stays.
        RoofPlaneCase{"BottomAndTopRising", {1000, 0, 0}, {-1, 0, 1}, {}, 0, 3500, {0, 2500}, {}},
        // z = 3000 - x, the top's start under it: the part from under the
        // top's crossing at x = 500 to the end stays.
        RoofPlaneCase{"BottomAndTopFalling", {3000, 0, 0}, {1, 0, 1}, {}, 500, 4000, {2500, 0}, {}},
        // The roof line raises the top to 3000 at the start and lowers it
        // to 2000 at the end: z = 500 + x / 4 cuts both sides under it.
        RoofPlaneCase{"BothSidesUnderARoofLine",
                      {0, 0, 500},
                      {-0.25, 0, 1},
                      LineEnds{500, -500},
                      0,
                      4000,
                      {500, 1500},
                      {500, -500}},
        // The same roof line, its top z = 3000 - x / 4, and z = 3500 - x / 2:
        // the end side at 1500 and the top at x = 2000, 2500 high, where the
        // wall starts now with its roof line's start offset 0.
        RoofPlaneCase{"EndSideAndTheTopOfARoofLine",
                      {0, 0, 3500},
                      {0.5, 0, 1},
                      LineEnds{500, -500},
                      2000,
                      4000,
                      {2500, 1500},
                      {0, -500}},
        // The same roof line, and z = 1500 + x / 2: the top at x = 2000,
        // 2500 high, where the wall ends now with its roof line's end
        // offset 0; the start side at 1500.
        RoofPlaneCase{"TopOfARoofLineAndStartSide",
                      {0, 0, 1500},
                      {-0.5, 0, 1},
                      LineEnds{500, -500},
                      0,
                      2000,
                      {1500, 2500},
                      {500, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the line's end vertices follow the plane: one set along the wall
// keeps its place and height.
TEST_F(QorWallTrimToRoofPlaneTest, AFloorLineKeepsItsVerticesBetweenTheEnds)
{
  KyDbOpenGuard<QorDbWall> wall(addWall(), KyDbOpenMode::eForWrite);
  auto floor = std::make_unique<QorWallCutLine>(QorWallCutLine::kFloor);
  const Vertex middle{0.0, Vertex::kFromMiddle, 300.0, Vertex::kFromBottom};
  ASSERT_EQ(floor->addVertex(middle), Kymo::eOk);
  ASSERT_EQ(wall->setFloorLine(std::move(floor)), Kymo::eOk);
  ASSERT_TRUE(qorTrimWallToPlane(KyGePlane({0, 0, 1000}, {-0.25, 0, 1}), *wall));
  const QorWallCutLine* after = wall->floorLine();
  ASSERT_NE(after, nullptr);
  ASSERT_EQ(after->vertexCount(), 3);
  EXPECT_EQ(*after->vertexAt(0), middle);
  const LineEnds ends = lineEnds(after, Vertex::kFromBottom);
  EXPECT_NEAR(ends.start, 1000.0, 1e-9);
  EXPECT_NEAR(ends.end, 2000.0, 1e-9);
}

// A plane that only touches the outline's top corner over the start finds
// it on the top and on the start side; it leaves no wall to keep, and the
// wall stays as it was.
TEST_F(QorWallTrimToRoofPlaneTest, APlaneTouchingACornerLeavesTheWall)
{
  KyDbOpenGuard<QorDbWall> wall(addWall(), KyDbOpenMode::eForWrite);
  EXPECT_FALSE(qorTrimWallToPlane(KyGePlane({0, 0, 2500}, {-0.5, 0, 1}), *wall));
  EXPECT_EQ(wall->startPoint(), KyGePoint3d(0, 0, 0));
  EXPECT_EQ(wall->endPoint(), KyGePoint3d(4000, 0, 0));
  EXPECT_EQ(wall->floorLine(), nullptr);
}

} // namespace
