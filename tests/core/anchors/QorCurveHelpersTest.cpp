// QorCurveHelpersTest.cpp - turns, pseudo-angles, areas, planarity and the
// meeting of planes with curves.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "KyGeCircArc3d.h"
#include "KyGeCompositeCurve3d.h"
#include "KyGeEllipArc3d.h"
#include "KyGeLine3d.h"
#include "KyGeLineSeg3d.h"
#include "KyGeMatrix3d.h"
#include "KyGePlane.h"
#include "KyGeRay3d.h"
#include "QorAnchorsTestEnv.h"
#include "QorCurveHelpers.h"

namespace {

// Checks free geometry functions against small cases whose answers can be worked out by hand:
// pseudo-angles, turns, handedness, areas, planarity, plane and curve intersections, and end
// parameters. The angle cases come from a table run through a parameterized test, while the others
// are written out one by one. The intersection tests share one pattern: a caller's vector goes in,
// new points are appended to it, and the returned bool tells whether the curve met the plane.
// Those tests therefore check the vector's size before indexing it, and often reuse it from one
// call to the next.
struct AngleCase {
  const char* name;
  double x2, y2;
  // Counted in quarter turns, not radians: 1 is +Y, 2 is -X, 3 is -Y. Within a quarter the value
  // is the share of the coordinates' absolute sum, so (1,1) gives 1/(1+1) = 0.5 and (-1,-1) gives
  // 2 + 0.5.
  double want;
};

const AngleCase kAngleCases[] = {
    {"PlusX", 1, 0, 0},
    {"Diagonal", 1, 1, 0.5},
    {"PlusY", 0, 1, 1},
    {"MinusX", -1, 0, 2},
    {"ThirdQuadrant", -1, -1, 2.5},
    {"MinusY", 0, -1, 3},
    {"FourthQuadrant", 1, -1, 3.5},
    {"NoDirection", 0, 0, 0},
    {"BelowTolerance", 1e-12, 0, 0},
};

class QorPseudoAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(QorPseudoAngle, GrowsWithTheAngle)
{
  const AngleCase& c = GetParam();
  // The base point is the origin, so x2 and y2 are the direction itself. A missing direction gives
  // 0, the same as +X, so a caller can't tell the two apart by the result.
  EXPECT_DOUBLE_EQ(qorPseudoAngle2d(0, 0, c.x2, c.y2), c.want);
}

// The row names become test names, which gtest wants unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, QorPseudoAngle, ::testing::ValuesIn(kAngleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorCurveHelpers, TurnsOfThreePoints)
{
  // The turn is the sign of the cross product of a-b with b-c. For left it is 1*1 = 1, for right
  // -1, and for ahead and back 0.
  const KyGePoint2d a(0, 0), b(1, 0), left(1, 1), right(1, -1), ahead(2, 0), back(-1, 0);
  EXPECT_TRUE(qorIsLeftTurn2d(a, b, left));
  EXPECT_FALSE(qorIsRightTurn2d(a, b, left));
  EXPECT_TRUE(qorIsRightTurn2d(a, b, right));
  EXPECT_FALSE(qorIsLeftTurn2d(a, b, right));
  // Going straight on and doubling back both count as no turn, so neither function may simply be
  // the negation of the other.
  for (const KyGePoint2d& straight : {ahead, back}) {
    EXPECT_FALSE(qorIsLeftTurn2d(a, b, straight));
    EXPECT_FALSE(qorIsRightTurn2d(a, b, straight));
  }
}

TEST(QorCurveHelpers, HandednessOfAFrame)
{
  KyGeMatrix3d frame;
  EXPECT_TRUE(qorIsRightHandedMatrix(frame));
  // Y cross X is -Z, but the frame's third axis is +Z, which makes it left-handed. The origin
  // plays no part.
  frame.setCoordSystem(KyGePoint3d(1, 2, 3), KyGeVector3d::kYAxis, KyGeVector3d::kXAxis,
                       KyGeVector3d::kZAxis);
  EXPECT_FALSE(qorIsRightHandedMatrix(frame));
  // A mirror in Z alone is left-handed too; axes X and Y that coincide count as right.
  frame.setCoordSystem(KyGePoint3d(1, 2, 3), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis,
                       -KyGeVector3d::kZAxis);
  EXPECT_FALSE(qorIsRightHandedMatrix(frame));
  // X cross 2X is the zero vector, so there is no side for the third axis to be on. True therefore
  // doesn't prove that a frame is usable.
  frame.setCoordSystem(KyGePoint3d(1, 2, 3), KyGeVector3d::kXAxis, KyGeVector3d::kXAxis * 2,
                       -KyGeVector3d::kZAxis);
  EXPECT_TRUE(qorIsRightHandedMatrix(frame));
}

TEST(QorCurveHelpers, SignedAreasOfTheUnitSquare)
{
  std::vector<KyGePoint2d> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  EXPECT_DOUBLE_EQ(qorSignedArea2d(square), 1.0);
  EXPECT_EQ(square.size(), 4u); // the working copies are taken off again
  EXPECT_EQ(qorIsCounterClockwise2d(square), 1);
  std::vector<KyGePoint2d> clockwise(square.rbegin(), square.rend());
  // The same corners walked backwards change only the sign. The orientation function answers with
  // the ints 1 and 0.
  EXPECT_DOUBLE_EQ(qorSignedArea2d(clockwise), -1.0);
  EXPECT_EQ(qorIsCounterClockwise2d(clockwise), 0);
  std::vector<KyGePoint2d> none;
  // An empty polygon is valid input and has exactly zero area.
  EXPECT_EQ(qorSignedArea2d(none), 0.0);
}

TEST(QorCurveHelpers, ALiftedSquareIsPositiveWhicheverWayItRuns)
{
  KyGeMatrix3d lift;
  // The three axes are unit length, perpendicular and right-handed, as (0,0.6,0.8) cross
  // (0,-0.8,0.6) is (1,0,0). The lift therefore keeps lengths, and the square, now in the plane x
  // = 3, still has area 1.
  lift.setCoordSystem(KyGePoint3d(3, -2, 5), KyGeVector3d(0, 0.6, 0.8), KyGeVector3d(0, -0.8, 0.6),
                      KyGeVector3d(1, 0, 0));
  std::vector<KyGePoint3d> square{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  for (KyGePoint3d& p : square)
    p.transformBy(lift);
  EXPECT_NEAR(qorSignedArea3d(square), 1.0, 1e-9);
  std::vector<KyGePoint3d> reversed(square.rbegin(), square.rend());
  // In space there is no fixed side to look from, so the sign is relative to the polygon's own
  // first turn. Reversing the corners reverses that turn too, and the area stays positive.
  EXPECT_NEAR(qorSignedArea3d(reversed), 1.0, 1e-9);
  EXPECT_EQ(qorIsCounterClockwise3d(reversed), 1);
  // A first corner turning against the rest makes the polygon negative.
  std::vector<KyGePoint3d> dented{{0, 0, 0}, {1, 0, 0}, {0.5, 0.2, 0}, {0.5, -1, 0}};
  // The first three points turn left, with a cross product of 0.2, but the whole outline sums to
  // -0.4/2 = -0.2 seen from that same side.
  EXPECT_LT(qorSignedArea3d(dented), 0.0);
  // Points on one line, or fewer than three, span no plane and must give exactly zero rather than
  // a division by a zero normal.
  EXPECT_EQ(qorSignedArea3d({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), 0.0);
  EXPECT_EQ(qorSignedArea3d({{0, 0, 0}, {1, 0, 0}}), 0.0);
}

TEST(QorCurveHelpers, PlanarPolylines)
{
  // Starts with a plane none of the polylines lies in, so that a write to it on failure would
  // show.
  KyGePlane plane(KyGePoint3d(9, 9, 9), KyGeVector3d::kXAxis);
  EXPECT_FALSE(qorIsPlanarPolyline({{0, 0, 0}, {1, 0, 0}}, &plane));
  EXPECT_TRUE(plane.normal().isParallelTo(KyGeVector3d::kXAxis)); // untouched
  EXPECT_TRUE(qorIsPlanarPolyline({{0, 0, 2}, {1, 0, 2}, {1, 1, 2}}, &plane));
  // Parallel accepts either direction, so the sign of the normal isn't fixed here.
  EXPECT_TRUE(plane.normal().isParallelTo(KyGeVector3d::kZAxis));
  EXPECT_NEAR(plane.pointOnPlane().z, 2.0, 1e-9);
  // The last point is 1 above the plane of the first three. The plane argument may be null when
  // just the answer is wanted.
  EXPECT_FALSE(qorIsPlanarPolyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}, nullptr));
}

TEST_F(QorAnchorsTest, PlanesMeetLinesAndArcs)
{
  const KyGePlane plane(KyGePoint3d(0, 0, 0), KyGeVector3d::kXAxis);
  std::vector<KyGePoint3d> points;
  EXPECT_TRUE(qorIntersectPlaneWithCurve(
      plane, KyGeLineSeg3d(KyGePoint3d(-1, 2, 0), KyGePoint3d(1, 2, 0)), points, &mDb));
  // The unbounded line through this segment would meet the plane at the origin, so the hit has to
  // be checked against the segment's ends.
  EXPECT_FALSE(qorIntersectPlaneWithCurve(
      plane, KyGeLineSeg3d(KyGePoint3d(1, 0, 0), KyGePoint3d(2, 0, 0)), points, &mDb));
  ASSERT_EQ(points.size(), 1u);
  qorExpectPoint(points[0], KyGePoint3d(0, 2, 0));
  // A circle about the origin crosses x = 0 at (0, ±1); one point was there already.
  points = {KyGePoint3d(0, 1, 0)};
  const KyGeCircArc3d circle(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 1.0);
  EXPECT_TRUE(qorIntersectPlaneWithCurve(plane, circle, points, &mDb));
  // One old point plus two crossings minus the duplicate (0,1,0) leaves two.
  EXPECT_EQ(points.size(), 2u);
  const KyGeCircArc3d away(KyGePoint3d(5, 0, 0), KyGeVector3d::kZAxis, 1.0);
  EXPECT_FALSE(qorIntersectPlaneWithCurve(plane, away, points, &mDb));
  // An ellipse 4 long and 2 wide about (1,0,0) meets x = 0 at y = ±sqrt(3)/2.
  const KyGeEllipArc3d ellipse(KyGePoint3d(1, 0, 0), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis,
                               2.0, 1.0);
  points.clear();
  EXPECT_TRUE(qorIntersectPlaneWithCurve(plane, ellipse, points, &mDb));
  ASSERT_EQ(points.size(), 2u);
  // The order of the two crossings isn't fixed, so only the size of y is compared.
  for (const KyGePoint3d& p : points) {
    EXPECT_NEAR(p.x, 0.0, 1e-9);
    EXPECT_NEAR(std::fabs(p.y), std::sqrt(3.0) / 2, 1e-9);
  }
}

TEST_F(QorAnchorsTest, ASampledCurveMeetingThePlaneAtASampleAddsThePointOnce)
{
  // A bent path whose two pieces share their end on the plane x = 0.
  KyGeCompositeCurve3d::Curves pieces;
  pieces.push_back(std::make_unique<KyGeLineSeg3d>(KyGePoint3d(-2, 0, 0), KyGePoint3d(0, 1, 0)));
  pieces.push_back(std::make_unique<KyGeLineSeg3d>(KyGePoint3d(0, 1, 0), KyGePoint3d(2, 0, 0)));
  // The pieces are owned by the path from here on, and the vector must not be used again.
  const KyGeCompositeCurve3d path(std::move(pieces));
  std::vector<KyGePoint3d> samples;
  qorSampleCurveByDeviation(path, samples, &mDb);
  // The start, the joint and the end are the fewest samples that can follow the bend; how many
  // more there are is left open.
  ASSERT_GE(samples.size(), 3u);
  qorExpectPoint(samples.front(), KyGePoint3d(-2, 0, 0));
  qorExpectPoint(samples.back(), KyGePoint3d(2, 0, 0));
  const KyGePlane plane(KyGePoint3d(0, 0, 0), KyGeVector3d::kXAxis);
  std::vector<KyGePoint3d> points;
  EXPECT_TRUE(qorIntersectPlaneWithCurve(plane, path, points, &mDb));
  // Both pieces touch the plane at the joint, yet it may be reported just once.
  ASSERT_EQ(points.size(), 1u);
  qorExpectPoint(points[0], KyGePoint3d(0, 1, 0));
}

TEST_F(QorAnchorsTest, UnboundedLinesMeetThePlaneBeyondTheirPoints)
{
  const KyGePlane plane(KyGePoint3d(0, 0, 0), KyGeVector3d::kXAxis);
  std::vector<KyGePoint3d> points;
  EXPECT_TRUE(qorIntersectPlaneWithCurve(
      plane, KyGeLine3d(KyGePoint3d(5, 0, 0), KyGeVector3d(1, 1, 0)), points, &mDb));
  ASSERT_EQ(points.size(), 1u);
  // The line reaches x = 0 at parameter -5, behind its base point: (5,0,0) - 5*(1,1,0) = (0,-5,0).
  qorExpectPoint(points[0], KyGePoint3d(0, -5, 0));
  // A ray runs one way only: away from the plane it meets nothing.
  EXPECT_FALSE(qorIntersectPlaneWithCurve(
      plane, KyGeRay3d(KyGePoint3d(5, 0, 0), KyGeVector3d(1, 1, 0)), points, &mDb));
  EXPECT_TRUE(qorIntersectPlaneWithCurve(
      plane, KyGeRay3d(KyGePoint3d(5, 0, 0), KyGeVector3d(-1, 1, 0)), points, &mDb));
  // The refused ray added nothing, so the second ray's point, 5 steps along (-1,1,0), comes right
  // after the line's.
  ASSERT_EQ(points.size(), 2u);
  qorExpectPoint(points[1], KyGePoint3d(0, 5, 0));
}

TEST_F(QorAnchorsTest, AnArcMeetsThePlaneOnlyWhereItRuns)
{
  const KyGePlane plane(KyGePoint3d(0, 0, 0), KyGeVector3d::kXAxis);
  // The upper half of the unit circle: of (0, 1) and (0, -1) only the first is on it.
  const KyGeCircArc3d upper(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 1.0,
                            0.0, M_PI);
  std::vector<KyGePoint3d> points;
  EXPECT_TRUE(qorIntersectPlaneWithCurve(plane, upper, points, &mDb));
  ASSERT_EQ(points.size(), 1u);
  qorExpectPoint(points[0], KyGePoint3d(0, 1, 0));
  // The right quarter of an ellipse about (1, 0, 0), 4 long, stays on the far side.
  const KyGeEllipArc3d right(KyGePoint3d(1, 0, 0), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 2.0,
                             1.0, -M_PI / 4, M_PI / 4);
  // On this arc x is 1 + 2 cos t, at least 1 + 2*0.707 = 2.41 for t within a quarter of pi, so x =
  // 0 isn't reached.
  EXPECT_FALSE(qorIntersectPlaneWithCurve(plane, right, points, &mDb));
  EXPECT_EQ(points.size(), 1u);
}

TEST_F(QorAnchorsTest, ASampledCurveOnOneSideOfThePlaneMeetsNothing)
{
  KyGeCompositeCurve3d::Curves pieces;
  pieces.push_back(std::make_unique<KyGeLineSeg3d>(KyGePoint3d(1, 0, 0), KyGePoint3d(2, 1, 0)));
  pieces.push_back(std::make_unique<KyGeLineSeg3d>(KyGePoint3d(2, 1, 0), KyGePoint3d(3, 0, 0)));
  const KyGeCompositeCurve3d path(std::move(pieces));
  const KyGePlane plane(KyGePoint3d(0, 0, 0), KyGeVector3d::kXAxis);
  // A point that lies on neither plane is put in first, to show that a miss leaves the vector as
  // it was.
  std::vector<KyGePoint3d> points{KyGePoint3d(7, 7, 7)};
  EXPECT_FALSE(qorIntersectPlaneWithCurve(plane, path, points, &mDb));
  EXPECT_EQ(points.size(), 1u);
  // The plane x = 1.5 crosses its first piece halfway.
  const KyGePlane across(KyGePoint3d(1.5, 0, 0), KyGeVector3d::kXAxis);
  EXPECT_TRUE(qorIntersectPlaneWithCurve(across, path, points, &mDb));
  ASSERT_EQ(points.size(), 2u);
  qorExpectPoint(points[1], KyGePoint3d(1.5, 0.5, 0));
}

TEST(QorCurveHelpers, EndParametersFollowTheStartPoint)
{
  KyGeLineSeg3d segment(KyGePoint3d(0, 0, 0), KyGePoint3d(4, 0, 0));
  // Both start at a value the call has to overwrite. The results are compared through evalPoint,
  // so the test doesn't depend on the range the segment uses for its parameter.
  double start = -1, end = -1;
  qorGetCurveEndParams(segment, start, end);
  qorExpectPoint(segment.evalPoint(start), KyGePoint3d(0, 0, 0));
  qorExpectPoint(segment.evalPoint(end), KyGePoint3d(4, 0, 0));
}

} // namespace
