// QorGePointsTest.cpp - side tests, planes through points, polygon normals
// and local polygon planes, point-array edits.
#include <gtest/gtest.h>

#include <cmath>

#include "KyGeBoundBlock3d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeLineSeg3d.h"
#include "KyGeMatrix3d.h"
#include "KyGePlane.h"
#include "QorGePoints.h"
#include "QorGeTolerance.h"

namespace {

// Going up to 3D fills z with 0 and going down drops z. The qorSet forms write into the caller's
// object and return a reference to that same object, which is why addresses are compared. The
// outputs start at 7, so a coordinate left unwritten, z above all, would show.
TEST(QorGePoints, ConversionsCopyCoordinates)
{
  EXPECT_EQ(qorToPoint3d(KyGePoint2d(1, 2)), KyGePoint3d(1, 2, 0));
  KyGePoint3d p3(7, 7, 7);
  EXPECT_EQ(&qorSetPoint3dFrom2d(KyGePoint2d(1, 2), p3), &p3);
  EXPECT_EQ(p3, KyGePoint3d(1, 2, 0));
  EXPECT_EQ(qorToVector3d(KyGeVector2d(3, -4)), KyGeVector3d(3, -4, 0));
  KyGeVector3d v3(7, 7, 7);
  EXPECT_EQ(&qorSetVector3dFrom2d(KyGeVector2d(3, -4), v3), &v3);
  EXPECT_EQ(v3, KyGeVector3d(3, -4, 0));
  EXPECT_EQ(qorToPoint2d(KyGePoint3d(1, 2, 3)), KyGePoint2d(1, 2));
  KyGePoint2d p2(7, 7);
  EXPECT_EQ(&qorSetPoint2dFrom3d(KyGePoint3d(1, 2, 3), p2), &p2);
  EXPECT_EQ(p2, KyGePoint2d(1, 2));
  EXPECT_EQ(qorToVector2d(KyGeVector3d(3, -4, 5)), KyGeVector2d(3, -4));
  KyGeVector2d v2(7, 7);
  EXPECT_EQ(&qorSetVector2dFrom3d(KyGeVector3d(3, -4, 5), v2), &v2);
  EXPECT_EQ(v2, KyGeVector2d(3, -4));
}

// Left is judged looking from the segment's start to its end. Both segments run along +X, so a
// positive y is left and a negative y is right.
TEST(QorGePoints, LeftOfLine)
{
  const KyGeLineSeg2d seg(KyGePoint2d(0, 0), KyGePoint2d(10, 0));
  EXPECT_TRUE(qorIsLeftOfLine2d(KyGePoint2d(5, 1), seg));
  EXPECT_FALSE(qorIsLeftOfLine2d(KyGePoint2d(5, -1), seg));
  // A point on the line itself counts as not left.
  EXPECT_FALSE(qorIsLeftOfLine2d(KyGePoint2d(5, 0), seg));
  EXPECT_FALSE(qorIsLeftOfLine2d(KyGePoint2d(20, 1), seg)); // beyond the segment's end

  const KyGeLineSeg3d seg3(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0));
  EXPECT_TRUE(qorIsLeftOfLine3d(KyGePoint3d(5, 1, 0), seg3));
  EXPECT_FALSE(qorIsLeftOfLine3d(KyGePoint3d(5, -1, 0), seg3));
  EXPECT_FALSE(qorIsLeftOfLine3d(KyGePoint3d(5, 1, 2), seg3)); // the ray passes above
}

TEST(QorGePoints, AbovePlaneAndTriangleArea)
{
  const KyGePlane xy(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis);
  EXPECT_TRUE(qorIsAbovePlane(KyGePoint3d(0, 0, 1), xy));
  EXPECT_FALSE(qorIsAbovePlane(KyGePoint3d(0, 0, -1), xy));
  // The point is 1e-6 above the plane and still not reported as above, so a tiny height counts as
  // lying on it.
  EXPECT_FALSE(qorIsAbovePlane(KyGePoint3d(1000, 0, 1e-6), xy));
  EXPECT_FALSE(qorIsAbovePlane(KyGePoint3d::kOrigin, xy));

  // The area is half the cross product of the two edges from the first point: (1*1 - 0*0)/2 = 0.5.
  // Swapping the last two points flips the sign, and points in one line give 0.
  EXPECT_DOUBLE_EQ(qorSignedTriangleArea({0, 0}, {1, 0}, {0, 1}), 0.5);
  EXPECT_DOUBLE_EQ(qorSignedTriangleArea({0, 0}, {0, 1}, {1, 0}), -0.5);
  EXPECT_DOUBLE_EQ(qorSignedTriangleArea({0, 0}, {1, 1}, {2, 2}), 0.0);
  EXPECT_TRUE(qorIsOnLineThrough({0, 0}, {5, 5}, {1, 1}));
  // Moving one coordinate by 0.1 is enough to fail: the cross product of (5, 5.1) and (1, 1) is 5
  // - 5.1 = -0.1 instead of 0.
  EXPECT_FALSE(qorIsOnLineThrough({0, 0}, {5, 5.1}, {1, 1}));
}

TEST(QorGePoints, SlantAndBoundBlocks)
{
  const KyGePoint3d p(1, 3, 2);
  // An angle of 1e-9 would move x by about 3e-9, which is within the tolerance of isEqualTo.
  EXPECT_TRUE(qorSlantPoint(p, 1e-9, KyGePoint3d::kOrigin).isEqualTo(p));
  // The shift in x is the height above the base point times the tangent of the angle: (3 - 1) *
  // tan 45 = 2, so x goes from 1 to 3 while y and z stay.
  EXPECT_TRUE(qorSlantPoint(p, qorAngle45, KyGePoint3d(0, 1, 0)).isEqualTo({3, 3, 2}));
  KyGeBoundBlock3d block;
  qorSetBoundBlockSize(block, 2, 3, 4);
  double a = 0, b = 0, c = 0;
  qorGetBoundBlockSideLengths(block, a, b, c);
  EXPECT_DOUBLE_EQ(a, 2);
  EXPECT_DOUBLE_EQ(b, 3);
  EXPECT_DOUBLE_EQ(c, 4);
}

TEST(QorGePoints, ArrayEdits)
{
  QorPoint3dArray points{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 1, 0}};
  // The middle of the straight run, (1,0,0), and one of the two equal points (2,0,0) go. The
  // corner stays, so five points become three.
  qorRemoveRedundantPoints(points);
  EXPECT_EQ(points, (QorPoint3dArray{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}}));
  QorPoint2dArray spike{{0, 0}, {2, 0}, {1, 0}};
  qorRemoveRedundantPoints(spike); // turns straight back: the inner point goes
  EXPECT_EQ(spike, (QorPoint2dArray{{0, 0}, {1, 0}}));

  const KyGePoint3d P(0, 0, 0), Q(1, 0, 0), R(1, 1, 0), S(0, 1, 0);
  QorPoint3dArray loop{P, Q, R, S};
  // A plain reversal would give S, R, Q, P. The expected order starts at Q instead, so the first
  // edge still joins P and Q, only run the other way.
  EXPECT_TRUE(qorReverseLoop(loop));
  EXPECT_EQ(loop, (QorPoint3dArray{Q, P, S, R}));
  QorPoint3dArray two{P, Q};
  qorReverseLoop(two);
  EXPECT_EQ(two, (QorPoint3dArray{Q, P}));

  QorPoint3dArray moved{P, Q};
  // The order matters for the expected values: Q goes to (1,0,2) and then to (2,0,4). Scaling
  // before moving would leave z at 2.
  qorTranslatePoints(moved, KyGeVector3d(0, 0, 2));
  qorTransformPoints(moved, KyGeMatrix3d::scaling(2));
  EXPECT_EQ(moved, (QorPoint3dArray{{0, 0, 4}, {2, 0, 4}}));
  QorPoint3dArray projected{{9, 9, 9}};
  // Results are appended, so the point already in the array stays in front. From (0,0,4) along
  // (1,0,-1) the plane z = 0 is met after four steps, at (4,0,0); the second point starts 2
  // further along x and ends at 6.
  qorProjectPoints(moved, KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis),
                   KyGeVector3d(1, 0, -1), projected);
  EXPECT_EQ(projected, (QorPoint3dArray{{9, 9, 9}, {4, 0, 0}, {6, 0, 0}}));
}

TEST(QorGePoints, PlaneThroughPoints)
{
  // One point, or points that all coincide, give no direction and are refused. Distinct points in
  // one line are enough, although many planes contain them.
  KyGePlane plane;
  const KyGePoint3d one[] = {{1, 2, 3}};
  EXPECT_EQ(qorPlaneThroughPoints(one, 1, plane), Kymo::eInvalidInput);
  const KyGePoint3d same[] = {{1, 2, 3}, {1, 2, 3}};
  EXPECT_EQ(qorPlaneThroughPoints(same, 2, plane), Kymo::eInvalidInput);
  const KyGePoint3d line[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
  ASSERT_EQ(qorPlaneThroughPoints(line, 3, plane), Kymo::eOk);
  for (const auto& p : line)
    EXPECT_TRUE(plane.isOn(p));

  const KyGePoint3d square[] = {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  ASSERT_EQ(qorPlaneThroughPoints(square, 4, plane), Kymo::eOk);
  EXPECT_TRUE(plane.normal().isParallelTo(KyGeVector3d::kZAxis));
  KyGePoint3d origin;
  KyGeVector3d u, v;
  plane.getCoordSystem(origin, u, v);
  EXPECT_TRUE(origin.isEqualTo(square[0]));
  EXPECT_TRUE(u.isCodirectionalTo(KyGeVector3d::kXAxis)); // p0-p1 is the first axis
  EXPECT_TRUE(plane.normal().isCodirectionalTo(KyGeVector3d::kZAxis));

  // Collinear points: the plane runs along their line.
  ASSERT_EQ(qorPlaneThroughPoints(line, 3, plane), Kymo::eOk);
  plane.getCoordSystem(origin, u, v);
  EXPECT_TRUE(u.isCodirectionalTo(KyGeVector3d(1, 1, 1)));
  // Repeated points are passed over; a clockwise square keeps its downward normal.
  const KyGePoint3d clockwise[] = {{0, 0, 1}, {0, 0, 1}, {0, 1, 1}, {0, 1, 1},
                                   {0, 2, 1}, {1, 1, 1}, {1, 0, 1}};
  // The first three distinct points lie on x = 0, so they give the first axis but no turn. The
  // turn shows at (1,1,1): +Y crossed with a direction towards +X points along -Z.
  ASSERT_EQ(qorPlaneThroughPoints(clockwise, 7, plane), Kymo::eOk);
  plane.getCoordSystem(origin, u, v);
  EXPECT_TRUE(origin.isEqualTo(clockwise[0]));
  EXPECT_TRUE(u.isCodirectionalTo(KyGeVector3d::kYAxis));
  EXPECT_TRUE(plane.normal().isCodirectionalTo(-KyGeVector3d::kZAxis));

  // The last corner is 0.5 above the plane z = 1 of the other three, so no single plane holds all
  // four.
  const KyGePoint3d bent[] = {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1.5}};
  EXPECT_EQ(qorPlaneThroughPoints(bent, 4, plane), Kymo::eInvalidInput);
}

TEST(QorGePoints, PolygonNormal)
{
  const QorPoint3dArray ccw{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const QorPoint3dArray cw{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  const KyGeVector3d up = KyGeVector3d::kZAxis, down = -KyGeVector3d::kZAxis;
  // The reference chooses which side the normal points to, and the flag says how the points run
  // when seen from that side. A reference lying in the polygon's plane cannot choose, so in
  // "sideways" the points' own winding decides.
  const struct {
    const char* name;
    const QorPoint3dArray& points;
    KyGeVector3d reference, normal;
    bool ccw;
  } cases[] = {{"ccwUp", ccw, up, up, true},
               {"ccwDown", ccw, down, down, false},
               {"cwUp", cw, up, up, false},
               {"sideways", ccw, KyGeVector3d::kXAxis, up, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyGeVector3d normal;
    bool counterClockwise = false;
    ASSERT_TRUE(qorGetPolygonNormal(c.points, c.reference, normal, counterClockwise));
    EXPECT_TRUE(normal.isEqualTo(c.normal));
    EXPECT_EQ(counterClockwise, c.ccw);
  }
  // Repeating the first point at the end must not change the answer.
  QorPoint3dArray closed = ccw;
  closed.push_back(ccw.front());
  KyGeVector3d normal;
  bool counterClockwise = false;
  ASSERT_TRUE(qorGetPolygonNormal(closed, up, normal, counterClockwise));
  EXPECT_TRUE(counterClockwise);
  // Without three distinct points that are not in one line there is no normal, and the call
  // returns false.
  EXPECT_FALSE(
      qorGetPolygonNormal({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}}, up, normal, counterClockwise));
  EXPECT_FALSE(
      qorGetPolygonNormal({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, up, normal, counterClockwise));

  // The lowest corner decides, the right-most of a tie, not the first point
  // (here a dent) nor the middle of a straight bottom edge.
  const QorPoint3dArray dentFirst{{2, 1, 0}, {4, 0, 0}, {2, 3, 0}, {0, 0, 0}};
  const QorPoint3dArray flatBottom{{1, 0, 0}, {2, 0, 0}, {1, 2, 0}, {0, 0, 0}};
  // In dentFirst the turn at (2,1) is clockwise (cross product -4), while at (4,0) it is +4. In
  // flatBottom the turn at (1,0) is 0, while at (2,0) it is +2. Judging by the first point would
  // fail for both.
  for (const QorPoint3dArray* polygon : {&dentFirst, &flatBottom}) {
    counterClockwise = false;
    ASSERT_TRUE(qorGetPolygonNormal(*polygon, up, normal, counterClockwise));
    EXPECT_TRUE(normal.isEqualTo(up));
    EXPECT_TRUE(counterClockwise);
  }
}

TEST(QorGePoints, PolygonInItsOwnPlane)
{
  // A square standing in the XZ plane, listed so that its normal is -Y.
  const QorPoint3dArray wall{{1, 0, 0}, {3, 0, 0}, {3, 0, 2}, {1, 0, 2}};
  KyGeMatrix3d matrix;
  QorPoint3dArray local;
  bool ccw = false;
  // The local origin is the first point and local x runs along the first edge. Local y is the
  // normal crossed with x, here -Y cross +X = +Z, so world (3,0,2) becomes (2,2,0).
  ASSERT_TRUE(qorToPolygonPlane(wall, -KyGeVector3d::kYAxis, matrix, local, ccw));
  EXPECT_TRUE(ccw);
  ASSERT_EQ(local.size(), 4u);
  EXPECT_TRUE(local[0].isEqualTo(KyGePoint3d::kOrigin));
  EXPECT_TRUE(local[1].isEqualTo({2, 0, 0}));
  EXPECT_TRUE(local[2].isEqualTo({2, 2, 0}));
  for (std::size_t i = 0; i < wall.size(); ++i) {
    // The matrix leads from local back to world coordinates. transformBy changes the point itself,
    // so a copy is used to keep the local array as it is.
    KyGePoint3d back = local[i];
    EXPECT_TRUE(back.transformBy(matrix).isEqualTo(wall[i]));
  }

  // Clockwise about the reference: the normal turns to it and local y with it.
  local.clear();
  ASSERT_TRUE(qorToPolygonPlane(wall, KyGeVector3d::kYAxis, matrix, local, ccw));
  EXPECT_FALSE(ccw);
  ASSERT_EQ(local.size(), 4u);
  EXPECT_TRUE(local[2].isEqualTo({2, -2, 0}));

  // A flat square tilted by 30 degrees about its first edge: its far edge rises.
  const QorPoint3dArray flat{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  local.clear();
  ASSERT_TRUE(qorToSlopedPolygonPlane(flat, KyGeVector3d::kZAxis, qorPi / 6, matrix, local, ccw));
  ASSERT_EQ(local.size(), 4u);
  for (const auto& p : local)
    EXPECT_NEAR(p.z, 0.0, 1e-12); // flat in the tilted plane
  // The tilt sits in the matrix and not in the local points. The far edge is 1 from the axis, so
  // in world coordinates it rises by sin 30 = 0.5 and reaches y = cos 30, about 0.866.
  KyGePoint3d far = local[2];
  far.transformBy(matrix);
  EXPECT_NEAR(far.z, std::sin(qorPi / 6), 1e-12);
  EXPECT_NEAR(far.y, std::cos(qorPi / 6), 1e-12);

  // Listed clockwise, the square lies on the other side of its first edge:
  // the angle turns with it, so that the far edge rises all the same.
  const QorPoint3dArray flatClockwise{{0, 0, 0}, {1, 0, 0}, {1, -1, 0}, {0, -1, 0}};
  local.clear();
  ASSERT_TRUE(
      qorToSlopedPolygonPlane(flatClockwise, KyGeVector3d::kZAxis, qorPi / 6, matrix, local, ccw));
  EXPECT_FALSE(ccw);
  ASSERT_EQ(local.size(), 4u);
  for (const auto& p : local)
    EXPECT_NEAR(p.z, 0.0, 1e-12);
  far = local[2];
  far.transformBy(matrix);
  EXPECT_NEAR(far.z, std::sin(qorPi / 6), 1e-12);
  EXPECT_NEAR(far.y, -std::cos(qorPi / 6), 1e-12);
}

} // namespace
