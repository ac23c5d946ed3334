// QorCoordSystemsTest.cpp - UCS helpers and object coordinate systems.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "QorCoordSystems.h"

namespace {

// Compares the components one at a time, so a failure names the axis that is off. The margin of
// 1e-12 takes up the rounding of a square root, yet a swapped or flipped axis still fails.
void expectVector(const KyGeVector3d& v, double x, double y, double z)
{
  EXPECT_NEAR(v.x, x, 1e-12);
  EXPECT_NEAR(v.y, y, 1e-12);
  EXPECT_NEAR(v.z, z, 1e-12);
}

TEST(QorCoordSystemsTest, ArbitraryAxisPicksItsReferenceByTheNormalsSlope)
{
  // Near world z: from world y; a little further off: from world z.
  KyGeMatrix3d matrix;
  // World y crossed with (0.01, 0.01, 1) is (1, 0, -0.01). The normal's own y part drops out,
  // which is why n holds 0.01 squared just once.
  qorMakeMatrixForNormal(KyGePoint3d::kOrigin, KyGeVector3d(0.01, 0.01, 1), matrix);
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  matrix.getCoordSystem(origin, x, y, z);
  const double n = std::sqrt(1 + 0.01 * 0.01);
  expectVector(x, 1 / n, 0, -0.01 / n);
  // A slope of 0.02 is past the limit, so world z is crossed with the normal instead: (0, 0.02,
  // 0), which is world y once made a unit vector. The limit lies somewhere between 0.01 and 0.02.
  qorMakeMatrixForNormal(KyGePoint3d::kOrigin, KyGeVector3d(0.02, 0, 1), matrix);
  matrix.getCoordSystem(origin, x, y, z);
  expectVector(x, 0, 1, 0);
  // The y axis is the unit normal crossed with x: (0.02, 0, 1) with (0, 1, 0) gives (-1, 0, 0.02),
  // divided by the normal's length.
  expectVector(y, -1 / std::sqrt(1.0004), 0, 0.02 / std::sqrt(1.0004));
  // World z gives the identity even with an origin.
  qorMakeMatrixForNormal(KyGePoint3d(5, 5, 0), KyGeVector3d::kZAxis, matrix);
  // The origin (5, 5, 0) leaves no translation behind. The matrix of qorGetEcsToWorldMatrix does
  // keep its origin with a normal along z, so the two can't stand in for each other.
  EXPECT_TRUE(matrix.isEqualTo(KyGeMatrix3d()));
}

TEST(QorCoordSystemsTest, EcsToWorldMatrixUsesTheUnitNormalAndOrigin)
{
  KyGeMatrix3d matrix;
  // The normal has length 2 but must not scale: z comes out as 1 + 3 = 4, where an unscaled normal
  // would give 2 + 3 = 5.
  qorGetEcsToWorldMatrix(matrix, KyGeVector3d(0, 0, 2), KyGePoint3d(1, 2, 3));
  const KyGePoint3d p = KyGePoint3d(1, 1, 1).transformBy(matrix);
  EXPECT_NEAR(p.x, 2, 1e-12);
  EXPECT_NEAR(p.y, 3, 1e-12);
  EXPECT_NEAR(p.z, 4, 1e-12);
  // With world x as the normal, the reference is world z, so the x axis of the entity system is
  // world y and its y axis is world z.
  expectVector(qorEcsToWorldVector(KyGeVector3d::kXAxis, KyGeVector3d(1, 0, 0)), 0, 1, 0);
  // A point, unlike the matrix above, is taken from the world origin.
  const KyGePoint3d q = qorEcsToWorldPoint(KyGePoint3d(1, 2, 3), KyGeVector3d(1, 0, 0));
  // One step along world y, two along world z and three along the normal, world x: (3, 1, 2).
  EXPECT_NEAR(q.x, 3, 1e-12);
  EXPECT_NEAR(q.y, 1, 1e-12);
  EXPECT_NEAR(q.z, 2, 1e-12);
}

TEST(QorCoordSystemsTest, ClockwiseSeenAlongTheAxis)
{
  EXPECT_FALSE(
      qorIsClockwiseAbout(KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis));
  EXPECT_TRUE(
      qorIsClockwiseAbout(KyGeVector3d::kYAxis, KyGeVector3d::kXAxis, KyGeVector3d::kZAxis));
  // Opposite directions have a zero cross product and so no turning sense; the answer for them is
  // false.
  EXPECT_FALSE(
      qorIsClockwiseAbout(KyGeVector3d::kXAxis, KyGeVector3d(-2, 0, 0), KyGeVector3d::kZAxis));
}

TEST(QorCoordSystemsTest, WorldUcsAndNoDatabaseGiveWorldValues)
{
  KyDbDatabase db;
  for (const KyDbDatabase* database :
       {static_cast<const KyDbDatabase*>(&db), static_cast<const KyDbDatabase*>(nullptr)}) {
    expectVector(qorGetUcsXAxis(database), 1, 0, 0);
    expectVector(qorGetUcsYAxis(database), 0, 1, 0);
    expectVector(qorGetUcsZAxis(database), 0, 0, 1);
    EXPECT_EQ(qorGetUcsRotationAngle(database), 0);
    KyGeMatrix3d toUcs;
    qorGetWorldToUcsMatrix(toUcs, database);
    EXPECT_TRUE(toUcs.isEqualTo(KyGeMatrix3d()));
  }
  // These two take no database and go by the host's working one, so the check holds while that one
  // has the world UCS or there is none.
  const KyGePoint3d p(1, 2, 3);
  EXPECT_EQ(qorUcsToWorldPoint(p), p);
  EXPECT_EQ(qorWorldToUcsPoint(p), p);
}

} // namespace

namespace {

TEST(QorCoordSystemsTest, TurnedUcsMovesPointsOfTheWorkingDrawing)
{
  KyDbDatabase db;
  ASSERT_EQ(db.setUcs(KyGePoint3d(10, 0, 0), KyGeVector3d::kYAxis, -KyGeVector3d::kXAxis),
            Kymo::eOk);
  // The angle is the turn from the UCS x axis to world x. The UCS x is world y, so the turn
  // counterclockwise is 3/2 pi and not pi/2.
  EXPECT_NEAR(qorGetUcsRotationAngle(&db), 3 * std::numbers::pi / 2, 1e-12);
  KyDbDatabase* saved = hostApplicationServices()->workingDatabase();
  hostApplicationServices()->setWorkingDatabase(&db);
  const KyGePoint3d world = qorUcsToWorldPoint(KyGePoint3d(1, 0, 0));
  const KyGeVector3d direction = qorUcsToWorldVector(KyGeVector3d(1, 0, 0));
  std::vector<KyGePoint3d> points{world};
  qorWorldToUcsPoints(points);
  std::vector<KyGePoint3d> many{KyGePoint3d(1, 0, 0), KyGePoint3d(0, 2, 0)};
  qorUcsToWorldPoints(many);
  // Put back before the local database ends, or the host would be left with a pointer to a
  // destroyed drawing.
  hostApplicationServices()->setWorkingDatabase(saved);
  EXPECT_NEAR(world.x, 10, 1e-12);
  EXPECT_NEAR(world.y, 1, 1e-12);
  // A direction takes the axes but not the origin, so x stays 0 where the point has 10.
  expectVector(direction, 0, 1, 0);
  EXPECT_NEAR(points[0].x, 1, 1e-12);
  EXPECT_NEAR(many[0].x, 10, 1e-12);
  EXPECT_NEAR(many[0].y, 1, 1e-12);
  // Two steps along the UCS y, which is world -x, from the origin at 10: 10 - 2 = 8.
  EXPECT_NEAR(many[1].x, 8, 1e-12);
  EXPECT_NEAR(many[1].y, 0, 1e-12);
  EXPECT_NEAR(points[0].y, 0, 1e-12);
}

} // namespace

namespace {

TEST(QorCoordSystemsTest, UcsAlignMatrixTakesUcsPointsToWorld)
{
  KyDbDatabase db;
  ASSERT_EQ(db.setUcs(KyGePoint3d(10, 0, 0), KyGeVector3d::kYAxis, -KyGeVector3d::kXAxis),
            Kymo::eOk);
  KyGeMatrix3d align;
  // The length of the vector counts: 2 along z lifts the origin from (10, 0, 0) to (10, 0, 2), the
  // point that lands on the world origin.
  ASSERT_TRUE(qorGetUcsAlignMatrix(align, KyGeVector3d(0, 0, 2), &db));
  // (10, 0, 2) is the new origin; one step along the UCS x (world y) is world x.
  const KyGePoint3d origin = KyGePoint3d(10, 0, 2).transformBy(align);
  const KyGePoint3d along = KyGePoint3d(10, 1, 2).transformBy(align);
  EXPECT_TRUE(origin.isEqualTo(KyGePoint3d::kOrigin));
  EXPECT_TRUE(along.isEqualTo(KyGePoint3d(1, 0, 0)));
  // The matrix still holds the alignment from above, so the identity found next shows that a
  // refusal resets it.
  EXPECT_FALSE(qorGetUcsAlignMatrix(align, KyGeVector3d(0, 0, 2), nullptr));
  EXPECT_TRUE(align.isEqualTo(KyGeMatrix3d()));
}

TEST(QorCoordSystemsTest, EntityMovesIntoAndOutOfTheUcs)
{
  KyDbDatabase db;
  ASSERT_EQ(db.setUcs(KyGePoint3d(10, 0, 0), KyGeVector3d::kYAxis, -KyGeVector3d::kXAxis),
            Kymo::eOk);
  KyDbLine line(KyGePoint3d(1, 0, 0), KyGePoint3d(2, 0, 0));
  ASSERT_EQ(qorTransformByUcs(line, &db), Kymo::eOk);
  // UCS (1, 0, 0) is one step along world y from (10, 0, 0). The line belongs to no drawing; the
  // database passed gives the UCS alone.
  EXPECT_TRUE(line.startPoint().isEqualTo(KyGePoint3d(10, 1, 0)));
  ASSERT_EQ(qorTransformByWorldToUcs(line, &db), Kymo::eOk);
  EXPECT_TRUE(line.endPoint().isEqualTo(KyGePoint3d(2, 0, 0)));
}

TEST(QorCoordSystemsTest, EcsPlanePassesThroughTheWorldOrigin)
{
  KyGePlane plane;
  qorGetEcsPlane(KyGeVector3d(1, 0, 0), plane);
  EXPECT_TRUE(plane.pointOnPlane().isEqualTo(KyGePoint3d::kOrigin));
  EXPECT_TRUE(plane.normal().isParallelTo(KyGeVector3d::kXAxis));
}

} // namespace
