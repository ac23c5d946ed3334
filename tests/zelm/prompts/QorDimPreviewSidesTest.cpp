// QorDimPreviewSidesTest.cpp - the preview of the dimension creation prompt
// seen from every side of the first object: the direction each side measures
// in, extension lines that start towards the objects, a first object turned
// in the working plane or standing out of it, and one that gives no points.
#include <gtest/gtest.h>

#include <vector>

#include "QorDimCreateGeometry.h"

namespace {

constexpr double kLength = 0.1;    // the minimum length
constexpr double kExtension = 0.7; // the extension-line length

void expectPoint(const KyGePoint3d& actual, const KyGePoint3d& expected)
{
  EXPECT_TRUE(actual.distanceTo(expected) < 1e-9)
      << actual.x << "," << actual.y << "," << actual.z << " wanted " << expected.x << ","
      << expected.y << "," << expected.z;
}

void expectVector(const KyGeVector3d& actual, const KyGeVector3d& expected)
{
  EXPECT_TRUE(qorVectorsCloserThan(actual, expected, 1e-9))
      << actual.x << "," << actual.y << "," << actual.z << " wanted " << expected.x << ","
      << expected.y << "," << expected.z;
}

/// The system of an object at `origin` whose x axis runs along `x`.
KyGeMatrix3d objectSystem(const KyGePoint3d& origin, const KyGeVector3d& x, const KyGeVector3d& y,
                          const KyGeVector3d& z)
{
  KyGeMatrix3d system;
  system.setCoordSystem(origin, x, y, z);
  return system;
}

struct SideDirectionCase {
  const char* name;
  KyGePoint3d cursor;
  KyGeVector3d xDirection, yDirection;
  KyGePoint3d xLine1, xLine2;
};

// One object in world axes whose box runs from (0,0) to (10,2).
TEST(QorDimPreviewSidesTest, EachSideOfTheBoxMeasuresItsOwnWayWithExtensionLinesTowardsTheBox)
{
  const double e = kExtension;
  const SideDirectionCase cases[] = {
      {"below measures along the object",
       {5, -3, 0},
       {1, 0, 0},
       {0, 1, 0},
       {0, -3 + e, 0},
       {10, -3 + e, 0}},
      {"above measures back along it",
       {5, 3, 0},
       {-1, 0, 0},
       {0, -1, 0},
       {10, 3 - e, 0},
       {0, 3 - e, 0}},
      {"left measures down across it",
       {-1, 1, 0},
       {0, -1, 0},
       {1, 0, 0},
       {-1 + e, 2, 0},
       {-1 + e, 0, 0}},
      {"right measures up across it",
       {11, 1, 0},
       {0, 1, 0},
       {-1, 0, 0},
       {11 - e, 0, 0},
       {11 - e, 2, 0}},
  };
  for (const SideDirectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    QorDimCreateGeometry geometry;
    geometry.setMinimumLength(kLength);
    geometry.addObjectPoints(KyGeMatrix3d(), {{0, 0, 0}, {10, 0, 0}, {10, 2, 0}, {0, 2, 0}});
    geometry.setDimLinePoint(c.cursor);
    expectVector(geometry.xDirection(), c.xDirection);
    expectVector(geometry.yDirection(), c.yDirection);
    const KyDbAlignedDimension& preview = *geometry.dimension();
    expectPoint(preview.xLine1Point(), c.xLine1);
    expectPoint(preview.xLine2Point(), c.xLine2);
    expectPoint(preview.dimLinePoint(), c.cursor);
  }
}

struct TurnedSideCase {
  const char* name;
  KyGePoint3d cursor; // in world coordinates
  int side;
};

TEST(QorDimPreviewSidesTest, AFirstObjectTurnedInThePlaneJudgesTheCursorInItsOwnAxes)
{
  // Turned a quarter at (20,30): its local box (0,0)-(10,2) lies at world
  // x 18..20, y 30..40.
  QorDimCreateGeometry geometry;
  geometry.setMinimumLength(kLength);
  geometry.addObjectPoints(objectSystem({20, 30, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}),
                           {{20, 30, 0}, {20, 40, 0}, {18, 40, 0}, {18, 30, 0}});
  // It measures along its own x axis, the extension lines across it.
  expectVector(geometry.xDirection(), {0, 1, 0});
  expectVector(geometry.yDirection(), {-1, 0, 0});
  const TurnedSideCase cases[] = {
      {"beyond its top edge is above", {17, 35, 0}, QorDimSideClassifier::kAbove},
      {"beyond its far end is right", {19, 41, 0}, QorDimSideClassifier::kRight},
      {"before its start is left", {19, 29, 0}, QorDimSideClassifier::kLeft},
      {"under its bottom edge is below", {23, 35, 0}, QorDimSideClassifier::kBelow},
  };
  for (const TurnedSideCase& c : cases) {
    SCOPED_TRACE(c.name);
    int side = -1;
    ASSERT_EQ(geometry.classifier().sideOf(c.cursor, side), Kymo::eOk);
    EXPECT_EQ(side, c.side);
  }
  // Left of it (in its own axes) the dimension measures against its y axis.
  geometry.setDimLinePoint({19, 29, 0});
  expectVector(geometry.xDirection(), {1, 0, 0});
}

TEST(QorDimPreviewSidesTest, AFirstObjectStandingOutOfThePlaneMeasuresAlongThePlaneAxes)
{
  QorDimCreateGeometry geometry;
  geometry.setMinimumLength(kLength);
  geometry.setPlane({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
  // Upright: its own normal is world X.
  geometry.addObjectPoints(objectSystem({2, 3, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}),
                           {{2, 3, 0}, {2, 8, 0}, {2, 8, 4}});
  expectVector(geometry.xDirection(), {0, 1, 0});
  expectVector(geometry.yDirection(), {-1, 0, 0});
  // The box lies in the plane's axes: from (2,3) it runs 5 along the plane's
  // x axis, so a cursor at world x 1 lies beyond its top edge.
  int side = -1;
  ASSERT_EQ(geometry.classifier().sideOf({1, 5, 0}, side), Kymo::eOk);
  EXPECT_EQ(side, QorDimSideClassifier::kAbove);
  ASSERT_EQ(geometry.classifier().sideOf({2, 9, 0}, side), Kymo::eOk);
  EXPECT_EQ(side, QorDimSideClassifier::kRight);
}

TEST(QorDimPreviewSidesTest, AnObjectWithoutPointsIsMeasuredFromItsOrigin)
{
  QorDimCreateGeometry geometry;
  geometry.setMinimumLength(kLength);
  geometry.addObjectPoints(KyGeMatrix3d::translation({5, 5, 0}), {});
  // Its box is the origin and the origin moved 0.1 along both axes.
  int side = -1;
  ASSERT_EQ(geometry.classifier().sideOf({5.05, 5.2, 0}, side), Kymo::eOk);
  EXPECT_EQ(side, QorDimSideClassifier::kAbove);
  geometry.setDimLinePoint({5.05, -1, 0});
  const KyDbAlignedDimension& preview = *geometry.dimension();
  expectPoint(preview.xLine1Point(), {5, -1 + kExtension, 0});
  expectPoint(preview.xLine2Point(), {5.1, -1 + kExtension, 0});
}

} // namespace
