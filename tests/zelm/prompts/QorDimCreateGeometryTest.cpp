// QorDimCreateGeometryTest.cpp - the preview of the dimension creation
// prompt: the placeholder before any pick, the side of the first object the
// cursor lies on, the turns and the extension-line points.
#include <gtest/gtest.h>

#include <vector>

#include "QorDimCreateGeometry.h"

namespace {

constexpr double kLength = 0.1;    // the minimum length
// No test here passes this length to the geometry: 0.7 has to equal the one QorDimCreateGeometry
// starts with, so changing that default shifts the expected points.
constexpr double kExtension = 0.7; // the extension-line length

void expectPoint(const KyGePoint3d& actual, const KyGePoint3d& expected)
{
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

void expectVector(const KyGeVector3d& actual, const KyGeVector3d& expected)
{
  EXPECT_TRUE(qorVectorsCloserThan(actual, expected, 1e-9))
      << actual.x << "," << actual.y << "," << actual.z;
}

/// A model in world axes over one object whose box runs from (0,0) to (10,2).
struct BoxGeometry {
  QorDimCreateGeometry geometry;
  BoxGeometry()
  {
    geometry.setMinimumLength(kLength);
    geometry.addObjectPoints(KyGeMatrix3d(), {{0, 0, 0}, {10, 0, 0}, {10, 2, 0}, {0, 2, 0}});
  }
};

TEST(QorDimCreateGeometryTest, BeforeAnyPickThePreviewIsTwiceTheMinimumAlongWorldX)
{
  QorDimCreateGeometry geometry;
  geometry.setMinimumLength(kLength);
  // A turned UCS changes nothing of the placeholder.
  geometry.setPlane({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
  geometry.setDimLinePoint({5, 5, 0});
  const KyDbAlignedDimension& preview = *geometry.dimension();
  // The cursor (5,5) gives (4.9,5.7) and (5.1,5.7): the points lie 2 x 0.1 apart along world X and
  // 0.7 up world Y, although the plane's x axis is world Y.
  expectPoint(preview.xLine1Point(), {5 - kLength, 5 + kExtension, 0});
  expectPoint(preview.xLine2Point(), {5 + kLength, 5 + kExtension, 0});
  expectPoint(preview.dimLinePoint(), {5, 5, 0});
  EXPECT_EQ(preview.dimensionText(), " ");
}

TEST(QorDimCreateGeometryTest, ASinglePointObjectGetsTheMinimumLengthAlongTheDirection)
{
  QorDimCreateGeometry geometry;
  geometry.setMinimumLength(kLength);
  geometry.addObjectPoints(KyGeMatrix3d(), {{1, 1, 0}});
  geometry.setDimLinePoint({1, -2, 0});
  const KyDbAlignedDimension& preview = *geometry.dimension();
  const KyGePoint3d p1 = preview.xLine1Point();
  // Compared with the first point instead of fixed coordinates, so the check depends on neither
  // the side chosen nor the extension length.
  expectPoint(preview.xLine2Point(), p1 + geometry.xDirection() * kLength);
  // A zero direction would also satisfy the line above, with both points in one place; this rules
  // that out.
  EXPECT_GT(preview.xLine1Point().distanceTo(preview.xLine2Point()), 0.0);
}

struct SideCase {
  const char* name;
  KyGePoint3d cursor;
  int side;
};

TEST(QorDimCreateGeometryTest, TheCursorFallsOnASideOfTheFirstObjectsBox)
{
  // The comparisons are strict: x < 0 is left and y > 2 is above, so a cursor exactly on the left
  // or top edge is neither. Below is the fallback, which is why (5,1) inside the box and (0,1) on
  // its edge end there.
  const SideCase cases[] = {
      {"left of the box", {-1, 1, 0}, QorDimSideClassifier::kLeft},
      {"right of the box", {11, 1, 0}, QorDimSideClassifier::kRight},
      {"above the box", {5, 3, 0}, QorDimSideClassifier::kAbove},
      {"below the box", {5, -3, 0}, QorDimSideClassifier::kBelow},
      {"inside counts as below", {5, 1, 0}, QorDimSideClassifier::kBelow},
      {"on the left edge is not left", {0, 1, 0}, QorDimSideClassifier::kBelow},
      {"on the left edge above is above", {0, 5, 0}, QorDimSideClassifier::kAbove},
      {"on the top edge is not above", {5, 2, 0}, QorDimSideClassifier::kBelow},
  };
  BoxGeometry box;
  for (const SideCase& c : cases) {
    SCOPED_TRACE(c.name);
    int side = -1;
    // A failed classification leaves the whole test and skips the remaining cases, while a wrong
    // side is reported under its case name and the loop goes on.
    ASSERT_EQ(box.geometry.classifier().sideOf(c.cursor, side), Kymo::eOk);
    EXPECT_EQ(side, c.side);
  }
}

TEST(QorDimCreateGeometryTest, LeftOfTheBoxMeasuresUpWithItsExtensionLinesTowardsTheBox)
{
  BoxGeometry box;
  box.geometry.setDimLinePoint({-1, 1, 0});
  // d x n for d = X: the direction of side 3.
  expectVector(box.geometry.xDirection(), {0, -1, 0});
  expectVector(box.geometry.yDirection(), {1, 0, 0});
  const KyDbAlignedDimension& preview = *box.geometry.dimension();
  // The box's extremes along the line, e from it towards the box.
  expectPoint(preview.xLine1Point(), {-1 + kExtension, 2, 0});
  // Measured along -Y, the height 2 comes first and 0 second, so the upper extreme is the first
  // point. Both have x = -1 + 0.7 = -0.3, still short of the box.
  expectPoint(preview.xLine2Point(), {-1 + kExtension, 0, 0});
}

TEST(QorDimCreateGeometryTest, RotatingTwiceReversesTheDirectionAndKeepsItLocked)
{
  BoxGeometry box;
  box.geometry.setDimLinePoint({5, -3, 0});
  expectVector(box.geometry.xDirection(), {1, 0, 0});
  // Each turn is a quarter counterclockwise, X to Y to -X, and also locks the direction.
  box.geometry.rotate90();
  expectVector(box.geometry.xDirection(), {0, 1, 0});
  box.geometry.rotate90();
  expectVector(box.geometry.xDirection(), {-1, 0, 0});
  EXPECT_TRUE(box.geometry.isDirectionLocked());
  // Locked, a cursor on another side keeps the direction.
  box.geometry.setDimLinePoint({-1, 1, 0});
  // Unlocked, this cursor left of the box would give (0,-1,0).
  expectVector(box.geometry.xDirection(), {-1, 0, 0});
}

TEST(QorDimCreateGeometryTest, AGivenYDirectionUnlocksAndAZeroOneChangesNothing)
{
  BoxGeometry box;
  box.geometry.rotate90();
  // Taken by value, because the geometry's direction changes below and the last check needs the
  // turned one.
  const KyGeVector3d before = box.geometry.xDirection();
  // A zero vector gives no direction to measure across, so both the direction and the lock have to
  // survive it.
  box.geometry.setYDirection({0, 0, 0});
  EXPECT_TRUE(box.geometry.isDirectionLocked());
  box.geometry.setYDirection({0, 2, 0});
  EXPECT_FALSE(box.geometry.isDirectionLocked());
  expectVector(box.geometry.yDirection(), {0, 1, 0});
  // The given (0,2,0) is brought to unit length, and x follows as y turned a quarter clockwise.
  expectVector(box.geometry.xDirection(), {1, 0, 0});
  EXPECT_FALSE(qorVectorsCloserThan(before, box.geometry.xDirection(), 1e-9));
}

TEST(QorDimCreateGeometryTest, ADiagonalBaseDirectionClassifiesByQuadrant)
{
  BoxGeometry box;
  // The base direction is parallel to neither axis of the box, which makes the classifier judge by
  // quadrant around the box's middle (5,1). The cursors lie straight out from there: (20,1) is 15
  // to the right, (5,20) is 19 above.
  box.geometry.setBaseDirection(KyGeVector3d(1, 1, 0).normal());
  EXPECT_EQ(box.geometry.classifier().mode(), QorDimSideClassifier::kQuadrantTest);
  const SideCase cases[] = {
      {"right of the middle", {20, 1, 0}, QorDimSideClassifier::kRight},
      {"above the middle", {5, 20, 0}, QorDimSideClassifier::kAbove},
      {"left of the middle", {-20, 1, 0}, QorDimSideClassifier::kLeft},
      {"below the middle", {5, -20, 0}, QorDimSideClassifier::kBelow},
  };
  for (const SideCase& c : cases) {
    SCOPED_TRACE(c.name);
    int side = -1;
    ASSERT_EQ(box.geometry.classifier().sideOf(c.cursor, side), Kymo::eOk);
    EXPECT_EQ(side, c.side);
  }
  // Back along the object's axis, the box decides again.
  box.geometry.setBaseDirection({-1, 0, 0});
  EXPECT_EQ(box.geometry.classifier().mode(), QorDimSideClassifier::kBoxTest);
}

TEST(QorDimCreateGeometryTest, ReachingExtensionLinesBringTheFartherPointToTheNearerDistance)
{
  QorDimCreateGeometry geometry;
  geometry.setMinimumLength(kLength);
  geometry.setFixedExtensionLines(false);
  geometry.addObjectPoints(KyGeMatrix3d(), {{0, 0, 0}, {10, 3, 0}});
  geometry.setDimLinePoint({5, -2, 0});
  const KyDbAlignedDimension& preview = *geometry.dimension();
  // The points lie 2 and 5 from the line at y = -2. The nearer distance, 2, holds for both, so
  // (0,0) stays and (10,3) comes down to (10,0).
  expectPoint(preview.xLine1Point(), {0, 0, 0});
  expectPoint(preview.xLine2Point(), {10, 0, 0});
}

TEST(QorDimCreateGeometryTest, PointsOnBothSidesOfALockedLineComeToTheNearerSide)
{
  QorDimCreateGeometry geometry;
  geometry.setMinimumLength(kLength);
  geometry.setFixedExtensionLines(false);
  geometry.addObjectPoints(KyGeMatrix3d(), {{0, 0, 0}, {10, 4, 0}});
  geometry.setDimLinePoint({5, -2, 0});
  geometry.rotate90();
  geometry.rotate90(); // measuring along -X, locked
  // This line runs between the two points. The lock matters here: the cursor is inside the box,
  // which counts as below, so an unlocked geometry would measure along +X again.
  geometry.setDimLinePoint({5, 1, 0});
  const KyDbAlignedDimension& preview = *geometry.dimension();
  // Along -X the first point is (10,4), 3 to the right; (0,0) lies 1 to
  // the left and is the nearer: (10,4) comes to 1 on the left.
  expectPoint(preview.xLine1Point(), {10, 0, 0});
  expectPoint(preview.xLine2Point(), {0, 0, 0});
}

} // namespace
