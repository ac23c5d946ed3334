// QorGripConstraintsTest.cpp - where each constraint lets a dragged grip go
// for a raw cursor point, and the guides it draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyEdUi.h"
#include "KyGeLineSeg2d.h"
#include "KyGeMatrix3d.h"
#include "QorGeCompCurve2d.h"
#include "QorGeSegment2d.h"
#include "QorGrip.h"
#include "QorGripConstraints.h"
#include "QorStreamKymo.h"

namespace {

using Make = std::function<std::unique_ptr<QorGripConstraint>(QorGrip*)>;

/// One raw point and the point the constraint allows, or the status it gives.
struct QorConstraintCase {
  // Printed as the test's name, so the rule of unique names without spaces or punctuation holds
  // here too.
  const char* name;
  // The grip's own point, set before the constraint is made. Planes, lines and circles are laid
  // through it.
  KyGePoint3d base;
  // A factory and not a finished constraint, because a constraint needs a pointer to the grip,
  // which doesn't exist until the test runs.
  Make make;
  KyGePoint3d raw;
  KyGePoint3d allowed;
  // Defaults to success, so just the refusing cases name a status. For those the allowed point is
  // left empty and isn't compared.
  Kymo::ErrorStatus status = Kymo::eOk;
};

std::string constraintCaseName(const ::testing::TestParamInfo<QorConstraintCase>& info)
{
  return info.param.name;
}

// Turns a constraint type and its constructor arguments into a factory. The arguments are captured
// by value, since the temporaries in the tables are gone long before the factory is called.
template <class C, class... Args> Make makeConstraint(Args... args)
{
  return [=](QorGrip* grip) { return std::make_unique<C>(grip, args...); };
}

// The last one is default-constructed and serves as the zero vector in the cases about missing
// directions and normals. As with the axes, it must be declared above the tables that copy it.
const KyGeVector3d kX = KyGeVector3d::kXAxis, kY = KyGeVector3d::kYAxis, kZ = KyGeVector3d::kZAxis,
                   kNone;
const KyGePoint3d kO = KyGePoint3d::kOrigin;
constexpr double kTestPi = 3.14159265358979323846;

class QorGripConstraintPoint : public ::testing::TestWithParam<QorConstraintCase> {};

// Runs the single-point tables of all the constraint kinds: set the grip, make the constraint,
// store the raw point, ask for the allowed one.
TEST_P(QorGripConstraintPoint, RawPointGivesTheAllowedPoint)
{
  const QorConstraintCase& c = GetParam();
  // Declared before the constraint, so it is destroyed after it. The constraint has been given its
  // address.
  QorGrip grip;
  grip.setGripPoint(c.base);
  auto constraint = c.make(&grip);
  constraint->setInputPoint(c.raw);
  // A value that no case expects, so a success that leaves the point unwritten fails the
  // comparison.
  KyGePoint3d point(-99, -99, -99);
  // The status is checked first and fatally, as the point has no meaning after the wrong one.
  ASSERT_EQ(constraint->constrainPoint(point), c.status);
  if (c.status != Kymo::eOk)
    return;
  // Reports a NaN or an infinity from a division by zero as such, before the comparison.
  EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z));
  EXPECT_TRUE(point.isEqualTo(c.allowed, KyGeTol(1e-9, 1e-9)))
      << point.x << "," << point.y << "," << point.z;
}

// The plane passes through the grip's point, so with a Z normal the cursor ends at z = 3. The last
// case spans the plane by X and Z, which fixes y = 2 and leaves x and z to the cursor.
const QorConstraintCase kPlaneCases[] = {
    {"aboveThePlaneDropsOntoIt",
     {1, 2, 3},
     makeConstraint<QorGripConstrainToPlane>(kZ),
     {5, 6, 10},
     {5, 6, 3}},
    {"inThePlaneStays",
     {1, 2, 3},
     makeConstraint<QorGripConstrainToPlane>(kZ),
     {5, 6, 3},
     {5, 6, 3}},
    {"zeroNormalIsWorldZ",
     {1, 2, 3},
     makeConstraint<QorGripConstrainToPlane>(kNone),
     {5, 6, -4},
     {5, 6, 3}},
    {"twoVectorsSpanThePlane",
     {1, 2, 3},
     makeConstraint<QorGripConstrainToPlane>(kX, kZ),
     {5, 6, 10},
     {5, 2, 10}},
};
INSTANTIATE_TEST_SUITE_P(Plane, QorGripConstraintPoint, ::testing::ValuesIn(kPlaneCases),
                         constraintCaseName);

// The cursor (0, 0, 5) is 2 above the plane z = 3. Sliding back along (1, 0, 1) by 2 gives (-2, 0,
// 3), where a perpendicular drop would give (0, 0, 3).
TEST(QorGripConstrainToPlane, AProjectionDirectionSlidesTheCursorAlongIt)
{
  QorGrip grip;
  grip.setGripPoint({1, 2, 3});
  QorGripConstrainToPlane plane(&grip, kZ);
  plane.setProjectionDirection({1, 0, 1});
  plane.setInputPoint({0, 0, 5});
  KyGePoint3d point;
  ASSERT_EQ(plane.constrainPoint(point), Kymo::eOk);
  EXPECT_EQ(point, KyGePoint3d(-2, 0, 3));
}

// A projection direction along the plane never reaches it from a cursor off
// it: the move is refused and the point left, never taken off the plane.
TEST(QorGripConstrainToPlane, AProjectionDirectionAlongThePlaneIsRefused)
{
  QorGrip grip;
  grip.setGripPoint({1, 2, 3});
  QorGripConstrainToPlane plane(&grip, kZ);
  // (1, 1, 0) has no Z part, so no distance along it gets from z = 5 to z = 3.
  plane.setProjectionDirection({1, 1, 0});
  plane.setInputPoint({0, 0, 5});
  // Filled with a marker to show that a refused move leaves the caller's point alone.
  KyGePoint3d point(7, 7, 7);
  EXPECT_EQ(plane.constrainPoint(point), Kymo::eInvalidInput);
  EXPECT_EQ(point, KyGePoint3d(7, 7, 7));
  // A cursor already in the plane needs no projection.
  plane.setInputPoint({4, 4, 3});
  ASSERT_EQ(plane.constrainPoint(point), Kymo::eOk);
  EXPECT_EQ(point, KyGePoint3d(4, 4, 3));
}

// The line's cursor is first taken onto the plane with normal Z. Along (0, 1, 0) it would stay at
// z = 4 for good, so the same refusal as for a plane is expected, with the point left as it was.
TEST(QorGripConstrainToLine, AProjectionDirectionAlongItsPlaneIsRefused)
{
  QorGrip grip;
  grip.setGripPoint({1, 2, 0});
  QorGripConstrainToLine line(&grip, kX, kZ);
  line.setProjectionDirection({0, 1, 0});
  line.setInputPoint({5, 7, 4});
  KyGePoint3d point(7, 7, 7);
  EXPECT_EQ(line.constrainPoint(point), Kymo::eInvalidInput);
  EXPECT_EQ(point, KyGePoint3d(7, 7, 7));
}

// The constraint is made before the grip has a point. It has to refuse without settling on a wrong
// plane, and then use the point that arrives later: the grip's z = 4 shows in the result.
TEST(QorGripConstrainToPlane, WithoutABasePointThereIsNoPlaneYet)
{
  QorGrip grip;
  QorGripConstrainToPlane plane(&grip, kZ);
  KyGePoint3d point;
  EXPECT_EQ(plane.constrainPoint(point), Kymo::eInvalidInput);
  // Once the grip has its point, the plane is built on the next move.
  grip.setGripPoint({0, 0, 4});
  plane.setInputPoint({1, 1, 0});
  ASSERT_EQ(plane.constrainPoint(point), Kymo::eOk);
  EXPECT_EQ(point, KyGePoint3d(1, 1, 4));
}

// For cases needing a setter call after construction, which makeConstraint can't do.
Make lineWithProjection(const KyGeVector3d& normal, const KyGeVector3d& projection)
{
  return [=](QorGrip* grip) {
    auto line = std::make_unique<QorGripConstrainToLine>(grip, kX, normal);
    line->setProjectionDirection(projection);
    return line;
  };
}

// In the plane case (4, 0, 9) drops to (4, 0, 0), which is (3, -2) from the grip. Along (1, 1)
// that is half a step, giving (1.5, 2.5). In the projection case (5, 7, 4) slides back by 4 along
// (1, 0, 1) to (1, 7, 0), whose foot on the line is the grip's own point. With a zero plane normal
// the given direction is still used, whichever way it points.
const QorConstraintCase kLineCases[] = {
    {"offTheLineGoesToItsFoot",
     {1, 2, 0},
     makeConstraint<QorGripConstrainToLine>(kX),
     {5, 7, 9},
     {5, 2, 0}},
    {"zeroDirectionIsWorldX",
     {1, 2, 0},
     makeConstraint<QorGripConstrainToLine>(kNone),
     {5, 7, 9},
     {5, 2, 0}},
    {"planeNormalDropsTheCursorFirst",
     {1, 2, 0},
     makeConstraint<QorGripConstrainToLine>(KyGeVector3d(1, 1, 0), kZ),
     {4, 0, 9},
     {1.5, 2.5, 0}},
    {"projectionAlongADirection",
     {1, 2, 0},
     lineWithProjection(kZ, {1, 0, 1}),
     {5, 7, 4},
     {1, 2, 0}},
    {"zeroPlaneNormalKeepsTheDirection",
     {1, 2, 0},
     makeConstraint<QorGripConstrainToLine>(kY, kNone),
     {3, 9, 5},
     {1, 9, 0}},
    {"zeroPlaneNormalAlongMinusYStillSlides",
     {1, 2, 0},
     makeConstraint<QorGripConstrainToLine>(-kY, kNone),
     {3, 9, 5},
     {1, 9, 0}},
};
INSTANTIATE_TEST_SUITE_P(Line, QorGripConstraintPoint, ::testing::ValuesIn(kLineCases),
                         constraintCaseName);

// The direction (2, 0, 0) is not of unit length, which would show if a distance were scaled by it.
// Behind the origin the answer is the grip's point, (3, 0, 0), and not the origin. A ray without
// direction gets its own status, while a line falls back to world X.
const QorConstraintCase kRayCases[] = {
    {"besideTheRayGoesToItsFoot",
     {3, 0, 0},
     makeConstraint<QorGripConstrainToLineRay>(kO, KyGeVector3d(2, 0, 0)),
     {5, 4, 0},
     {5, 0, 0}},
    {"behindTheOriginGivesTheGripPoint",
     {3, 0, 0},
     makeConstraint<QorGripConstrainToLineRay>(kO, KyGeVector3d(2, 0, 0)),
     {-3, 1, 0},
     {3, 0, 0}},
    {"zeroDirectionIsDegenerate",
     {3, 0, 0},
     makeConstraint<QorGripConstrainToLineRay>(kO, kNone),
     {5, 4, 0},
     {},
     Kymo::eDegenerateGeometry},
};
INSTANTIATE_TEST_SUITE_P(Ray, QorGripConstraintPoint, ::testing::ValuesIn(kRayCases),
                         constraintCaseName);

// Beyond either end the grip goes back to its own point instead of stopping at the end. Equal ends
// are replaced by a segment from the start to one unit along X: 0.7 is on it, while 3 is past it
// and gives the grip's 0.5.
const QorConstraintCase kSegmentCases[] = {
    {"besideTheSegmentGoesToItsFoot",
     {2, 0, 0},
     makeConstraint<QorGripConstrainToLineSegment>(kO, KyGePoint3d(4, 0, 0)),
     {1, 3, 0},
     {1, 0, 0}},
    {"beyondTheEndGivesTheGripPoint",
     {2, 0, 0},
     makeConstraint<QorGripConstrainToLineSegment>(kO, KyGePoint3d(4, 0, 0)),
     {7, 1, 0},
     {2, 0, 0}},
    {"beforeTheStartGivesTheGripPoint",
     {2, 0, 0},
     makeConstraint<QorGripConstrainToLineSegment>(kO, KyGePoint3d(4, 0, 0)),
     {-2, 1, 0},
     {2, 0, 0}},
    {"equalEndsMakeAUnitSegmentAlongX",
     {0.5, 0, 0},
     makeConstraint<QorGripConstrainToLineSegment>(kO, kO),
     {0.7, 5, 0},
     {0.7, 0, 0}},
    {"equalEndsStopAtTheUnitEnd",
     {0.5, 0, 0},
     makeConstraint<QorGripConstrainToLineSegment>(kO, kO),
     {3, 0, 0},
     {0.5, 0, 0}},
};
INSTANTIATE_TEST_SUITE_P(Segment, QorGripConstraintPoint, ::testing::ValuesIn(kSegmentCases),
                         constraintCaseName);

// The ray starts at the origin along X, so a distance in the list is also the x of the allowed
// point.
Make rayByValues(std::vector<double> distances)
{
  return makeConstraint<QorGripConstrainToLineRayByValues>(kO, kX, kZ, distances);
}

// A negative entry stands at its absolute value: -2 allows x = 2. A cursor at x = -1.5 therefore
// goes to 2 and never to -2. On a tie the earlier entry wins, so 3 between 2 and 4 gives 2, and
// between 4 and 2 gives 4. Distances on a segment count from its start: x = 5 is 4 from (1, 0),
// nearer to 2 than to 7, so the result is 1 + 2 = 3.
const QorConstraintCase kByValuesCases[] = {
    {"nearTwoSnapsToTheNegativeGivenAsTwo",
     {1, 0, 0},
     rayByValues({-2, 3}),
     {1.9, 1, 0},
     {2, 0, 0}},
    {"nearThreeSnapsToThree", {1, 0, 0}, rayByValues({-2, 3}), {2.9, 0, 0}, {3, 0, 0}},
    {"behindTheOriginNeverTakesMinusTwo", {1, 0, 0}, rayByValues({-2, 3}), {-1.5, 0, 0}, {2, 0, 0}},
    {"tieKeepsTheEarlierEntry", {1, 0, 0}, rayByValues({2, 4}), {3, 0, 0}, {2, 0, 0}},
    {"tieKeepsTheEarlierEntryWhateverItsSize",
     {1, 0, 0},
     rayByValues({4, 2}),
     {3, 0, 0},
     {4, 0, 0}},
    {"emptyListAllowsNothing", {1, 0, 0}, rayByValues({}), {3, 0, 0}, {}, Kymo::eInvalidInput},
    {"segmentMeasuresFromItsStart",
     {2, 0, 0},
     makeConstraint<QorGripConstrainToLineSegmentByValues>(
         KyGePoint3d(1, 0, 0), KyGePoint3d(11, 0, 0), kZ, std::vector<double>{2, 7}),
     {5, 2, 0},
     {3, 0, 0}},
};
INSTANTIATE_TEST_SUITE_P(ByValues, QorGripConstraintPoint, ::testing::ValuesIn(kByValuesCases),
                         constraintCaseName);

// The radius is the distance from the centre to the grip. A centre on the grip would give radius
// 0, so it is moved: to the origin, here for a radius of 2, or to (1, 0, 0) when the grip itself
// stands at the origin. In that last case the radius is 1, and (1, 5) comes down to (1, 1).
const QorConstraintCase kCircleCases[] = {
    {"offTheCircleGoesToItsNearestPoint",
     {2, 0, 0},
     makeConstraint<QorGripConstrainToCircle>(kO, kZ),
     {3, 3, 0},
     {std::sqrt(2.0), std::sqrt(2.0), 0}},
    {"aboveThePlaneDropsFirst",
     {2, 0, 0},
     makeConstraint<QorGripConstrainToCircle>(kO, kZ),
     {0, 5, 3},
     {0, 2, 0}},
    {"zeroNormalIsWorldZ",
     {2, 0, 0},
     makeConstraint<QorGripConstrainToCircle>(kO, kNone),
     {0, 5, 3},
     {0, 2, 0}},
    {"centreOnTheGripMovesToTheOrigin",
     {2, 0, 0},
     makeConstraint<QorGripConstrainToCircle>(KyGePoint3d(2, 0, 0), kZ),
     {0, 5, 0},
     {0, 2, 0}},
    {"centreOnAGripAtTheOriginMovesToUnitX",
     {0, 0, 0},
     makeConstraint<QorGripConstrainToCircle>(kO, kZ),
     {1, 5, 0},
     {1, 1, 0}},
};
INSTANTIATE_TEST_SUITE_P(Circle, QorGripConstraintPoint, ::testing::ValuesIn(kCircleCases),
                         constraintCaseName);

// The upper half of the circle of radius 2 about the origin, from (2, 0)
// over (0, 2) to (-2, 0).
Make upperArc()
{
  // Start, a point on the way, and end. The middle point picks the upper half and not the lower.
  return makeConstraint<QorGripConstrainToCircleSegment>(KyGePoint3d(2, 0, 0), KyGePoint3d(0, 2, 0),
                                                         KyGePoint3d(-2, 0, 0));
}

// Below the arc, (-1, -3) is about 3.2 from (-2, 0) and 4.2 from (2, 0), so it stops at the
// former. In the last case the arc's centre works out as (5, 0), the grip itself. The expected
// point (0, -5) lies on a full circle of radius 5 about the origin, well off the arc that was
// given.
const QorConstraintCase kCircleSegmentCases[] = {
    {"offTheArcGoesToItsNearestPoint",
     {2, 0, 0},
     upperArc(),
     {3, 3, 4},
     {std::sqrt(2.0), std::sqrt(2.0), 0}},
    {"belowTheArcStopsAtItsNearerEnd", {0, 2, 0}, upperArc(), {-1, -3, 0}, {-2, 0, 0}},
    {"threePointsOnALineMakeNoArc",
     {0, 2, 0},
     makeConstraint<QorGripConstrainToCircleSegment>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0),
                                                     KyGePoint3d(2, 0, 0)),
     {1, 1, 0},
     {},
     Kymo::eInvalidInput},
    {"centreOnTheGripTakesTheFullCircleAboutTheOrigin",
     {5, 0, 0},
     makeConstraint<QorGripConstrainToCircleSegment>(KyGePoint3d(7, 0, 0), KyGePoint3d(5, 2, 0),
                                                     KyGePoint3d(3, 0, 0)),
     {0, -9, 0},
     {0, -5, 0}},
};
INSTANTIATE_TEST_SUITE_P(CircleSegment, QorGripConstraintPoint,
                         ::testing::ValuesIn(kCircleSegmentCases), constraintCaseName);

// The plane goes through the grip and not through the pivot or centre: with the pivot at the
// origin the second case still gives y = 2, and the radial ray keeps the grip's z = 1. The radial
// ray is free in its plane despite its name. Without a reference direction or a normal, or with
// the two parallel, it has no plane and refuses.
const QorConstraintCase kPivotAndRadialCases[] = {
    {"pivotedPlaneDropsTheCursor",
     {1, 2, 3},
     makeConstraint<QorGripConstrainLinearCurvesToPlane>(kZ, KyGePoint3d(0, 0, 3)),
     {5, 6, 10},
     {5, 6, 3}},
    {"pivotedPlaneOfTwoVectors",
     {1, 2, 3},
     makeConstraint<QorGripConstrainLinearCurvesToPlane>(kX, kZ, kO),
     {5, 6, 10},
     {5, 2, 10}},
    {"radialRayMovesFreelyInThePlane",
     {4, 0, 1},
     makeConstraint<QorGripConstrainToRadialRay>(kO, kX, kZ),
     {-3, 7, 9},
     {-3, 7, 1}},
    {"radialRayWithoutAReferenceHasNoPlane",
     {4, 0, 0},
     makeConstraint<QorGripConstrainToRadialRay>(kO, kNone, kZ),
     {1, 1, 0},
     {},
     Kymo::eInvalidInput},
    {"radialRayWithoutANormalHasNoPlane",
     {4, 0, 0},
     makeConstraint<QorGripConstrainToRadialRay>(kO, kX, kNone),
     {1, 1, 0},
     {},
     Kymo::eInvalidInput},
    {"radialRayAlongItsNormalHasNoPlane",
     {4, 0, 0},
     makeConstraint<QorGripConstrainToRadialRay>(kO, KyGeVector3d(0, 0, -2), kZ),
     {1, 1, 0},
     {},
     Kymo::eInvalidInput},
};
INSTANTIATE_TEST_SUITE_P(PivotAndRadial, QorGripConstraintPoint,
                         ::testing::ValuesIn(kPivotAndRadialCases), constraintCaseName);

/// An L-shaped path: (0,0) to (10,0) to (10,10).
std::shared_ptr<QorGeCompCurve2d> lPath()
{
  auto path = std::make_shared<QorGeCompCurve2d>();
  path->addPoints({{0, 0}, {10, 0}, {10, 10}});
  return path;
}

// The two flags say which ends run on in a straight line past the path. The transform places the
// flat path in space, and the default leaves it where it is.
Make pathConstraint(bool atStart, bool atEnd, const KyGeMatrix3d& transform = KyGeMatrix3d())
{
  return [=](QorGrip* grip) {
    return std::make_unique<QorGripConstrainToPolyline>(grip, *lPath(), transform, atStart, atEnd);
  };
}

// Without running on, (-3, 1) stops at the start (0, 0). With the start running on it reaches (-3,
// 0) along the first segment's line, and past the end (11, 14) reaches (10, 14) along the last. In
// the case on the grip both the cursor and the grip stand at the start, so there is no distance to
// run and the point must stay finite. The transform lifts the whole result by 5.
const QorConstraintCase kPathCases[] = {
    {"nearTheFirstSegment", {5, 0, 0}, pathConstraint(false, false), {4, 3, 0}, {4, 0, 0}},
    {"nearTheSecondSegment", {5, 0, 0}, pathConstraint(false, false), {12, 5, 0}, {10, 5, 0}},
    {"aboveThePlaneDropsFirst", {5, 0, 0}, pathConstraint(false, false), {12, 5, 7}, {10, 5, 0}},
    {"beforeTheStartStopsThere", {5, 0, 0}, pathConstraint(false, false), {-3, 1, 0}, {0, 0, 0}},
    {"beforeTheStartRunsOnWhenExtended",
     {5, 0, 0},
     pathConstraint(true, false),
     {-3, 1, 0},
     {-3, 0, 0}},
    {"pastTheEndRunsOnWhenExtended",
     {5, 0, 0},
     pathConstraint(false, true),
     {11, 14, 0},
     {10, 14, 0}},
    {"onTheGripTheRunOutsHaveNoLength",
     {0, 0, 0},
     pathConstraint(true, true),
     {0, 0, 0},
     {0, 0, 0}},
    {"placedByTheTransform",
     {5, 0, 5},
     pathConstraint(false, false, KyGeMatrix3d::translation({0, 0, 5})),
     {4, 3, 0},
     {4, 0, 5}},
    {"emptyPathAllowsNothing",
     {5, 0, 0},
     [](QorGrip* grip) {
       // Written out because pathConstraint uses the L-shaped path and can't give an empty one.
       return std::make_unique<QorGripConstrainToPolyline>(grip, QorGeCompCurve2d(), KyGeMatrix3d(),
                                                           false, false);
     },
     {4, 3, 0},
     {},
     Kymo::eInvalidInput},
};
INSTANTIATE_TEST_SUITE_P(Path, QorGripConstraintPoint, ::testing::ValuesIn(kPathCases),
                         constraintCaseName);

// From the centre all points of the circle are equally near, so the test does not ask which one is
// chosen, just that it is finite and 2 from the centre.
TEST(QorGripConstrainToCircle, ACursorOnTheCentreStillGivesAPointOnTheCircle)
{
  QorGrip grip;
  grip.setGripPoint({2, 0, 0});
  QorGripConstrainToCircle circle(&grip, kO, kZ);
  circle.setInputPoint(kO);
  KyGePoint3d point;
  ASSERT_EQ(circle.constrainPoint(point), Kymo::eOk);
  ASSERT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
  EXPECT_NEAR(point.distanceTo(kO), 2.0, 1e-9);
}

// The axes turn by the same angle as the point does about the centre. From (2, 0) to (0, 2) is a
// quarter turn, which takes X to Y and Y to -X.
TEST(QorGripConstrainToCircle, TheAxesTurnWithTheDragAboutTheCentre)
{
  QorGrip grip;
  grip.setGripPoint({2, 0, 0});
  QorGripConstrainToCircle circle(&grip, kO, kZ);
  grip.setDraggedPoint({0, 2, 0});
  KyGeVector3d x, y;
  ASSERT_EQ(circle.getGripAxes(x, y), Kymo::eOk);
  EXPECT_EQ(x, kY);
  EXPECT_EQ(y, -kX);
}

// A dragged point on the centre has no bearing, so there is no angle to turn by. Both vectors
// start as Z, which no result in this plane could be, to show that neither is written.
TEST(QorGripConstrainToCircle, ADragOntoTheCentreLeavesTheAxesAlone)
{
  QorGrip grip;
  grip.setGripPoint({2, 0, 0});
  QorGripConstrainToCircle circle(&grip, kO, kZ);
  grip.setDraggedPoint(kO);
  KyGeVector3d x = kZ, y = kZ;
  EXPECT_EQ(circle.getGripAxes(x, y), Kymo::eDegenerateGeometry);
  EXPECT_EQ(x, kZ);
  EXPECT_EQ(y, kZ);
}

/// Keeps every line drawn with its colour.
class QorConstraintRecorder : public QorStreamKymo {
public:
  struct Line {
    KyGePoint3d from, to;
    // Colour index in force when the line was drawn. The tests expect 253 for a normal guide and 1
    // for a highlighted one.
    std::uint16_t color;
  };
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override
  {
    // The colour is read now, since the drawing code may change it before the next line.
    lines.push_back({from, to, currentColorIndex()});
  }
  void circArcPrimitive(const KyGeCircArc3d& arc) override
  {
    arcs.push_back({arc, currentColorIndex()});
  }
  // The direction counts: a line drawn from B to A doesn't match one asked for from A to B. Other
  // lines in the recording are ignored, so tests that need to exclude extras check the size of the
  // list as well.
  bool drew(const KyGePoint3d& from, const KyGePoint3d& to, std::uint16_t color) const
  {
    for (const Line& line : lines)
      if (line.from == from && line.to == to && line.color == color)
        return true;
    return false;
  }
  /// An arc about the centre with the radius that runs through both points
  /// and whose sweep is the turn given (either way round).
  bool drewArc(const KyGePoint3d& centre, const KyGePoint3d& a, const KyGePoint3d& b,
               double sweep) const
  {
    const KyGeTol tol(1e-9, 1e-9);
    for (const Arc& arc : arcs) {
      const KyGePoint3d s = arc.arc.startPoint(), e = arc.arc.endPoint();
      // An arc's start and end change places with its normal, so both orders are accepted.
      const bool ends = (s.isEqualTo(a, tol) && e.isEqualTo(b, tol)) ||
                        (s.isEqualTo(b, tol) && e.isEqualTo(a, tol));
      // The same two ends bound a short and a long arc on one circle. The sweep tells them apart,
      // for instance a quarter turn from three quarters.
      if (arc.arc.center().isEqualTo(centre, tol) && ends &&
          std::fabs(arc.arc.endAng() - arc.arc.startAng() - sweep) < 1e-9)
        return true;
    }
    return false;
  }
  // It may stand below the functions that use it, because member function bodies are compiled as
  // if after the whole class.
  struct Arc {
    KyGeCircArc3d arc;
    std::uint16_t color;
  };
  // Recordings add up over several draw calls, so a test that compares two drawings uses two
  // recorders.
  std::vector<Line> lines;
  std::vector<Arc> arcs;
};

/// The grip is moved as the framework moves it: the raw point stored, the
/// constrained point made the dragged point.
void dragTo(QorGrip& grip, QorGripConstraint& constraint, const KyGePoint3d& raw)
{
  constraint.setInputPoint(raw);
  KyGePoint3d point;
  // A fatal failure here ends just this helper and not the calling test, which then goes on with
  // the old dragged point.
  ASSERT_EQ(constraint.constrainPoint(point), Kymo::eOk);
  grip.setDraggedPoint(point);
}

// The cursor's foot on the ray's line is (-3, 0), behind the origin. The guide goes from the
// cursor to that foot and on to the origin, both parts in the highlight colour, since the grip
// can't follow there.
TEST(QorGripConstrainToLineRay, BehindTheOriginTheGuideRunsThroughTheFootHighlighted)
{
  QorGrip grip;
  grip.setGripPoint({3, 0, 0});
  QorGripConstrainToLineRay ray(&grip, kO, kX);
  dragTo(grip, ray, {-3, 1, 0});
  QorConstraintRecorder stream;
  ray.draw(&stream);
  ASSERT_EQ(stream.lines.size(), 2u);
  EXPECT_TRUE(stream.drew({-3, 1, 0}, {-3, 0, 0}, 1));
  EXPECT_TRUE(stream.drew({-3, 0, 0}, kO, 1));
}

// The size check matters as much as the line itself: with the foot on the ray there is no second
// part to the origin.
TEST(QorGripConstrainToLineRay, BesideTheRayOneGuideInNormalColour)
{
  QorGrip grip;
  grip.setGripPoint({3, 0, 0});
  QorGripConstrainToLineRay ray(&grip, kO, kX);
  dragTo(grip, ray, {5, 4, 0});
  QorConstraintRecorder stream;
  ray.draw(&stream);
  ASSERT_EQ(stream.lines.size(), 1u);
  EXPECT_TRUE(stream.drew({5, 4, 0}, {5, 0, 0}, 253));
}

// The second direction Z gives a plane, z = 0 here, so the way from (5, 4, 7) to the ray has two
// legs: the drop to (5, 4, 0), then the foot at (5, 0, 0).
TEST(QorGripConstrainToLineRay, ASecondDirectionDrawsTheDropOntoItsPlane)
{
  QorGrip grip;
  grip.setGripPoint({3, 0, 0});
  QorGripConstrainToLineRay ray(&grip, kO, kX, kZ);
  dragTo(grip, ray, {5, 4, 7});
  QorConstraintRecorder stream;
  ray.draw(&stream);
  ASSERT_EQ(stream.lines.size(), 2u);
  EXPECT_TRUE(stream.drew({5, 4, 7}, {5, 4, 0}, 253));
  EXPECT_TRUE(stream.drew({5, 4, 0}, {5, 0, 0}, 253));
}

// Two parallel directions leave no usable plane. The projected cursor then has to be the raw point
// itself, with its z of 7.
TEST(QorGripConstrainToLineRay, ASecondDirectionAlongTheRayMakesNoPlane)
{
  QorGrip grip;
  grip.setGripPoint({3, 0, 0});
  QorGripConstrainToLineRay ray(&grip, kO, kX, kX);
  dragTo(grip, ray, {5, 4, 7});
  EXPECT_EQ(ray.projectedCursorPoint(), KyGePoint3d(5, 4, 7));
}

// The drag goes to the grip's own point, so cursor, foot and grip coincide.
TEST(QorGripConstrainToLineRay, NothingIsDrawnWhileTheCursorIsOnTheGrip)
{
  QorGrip grip;
  grip.setGripPoint({3, 0, 0});
  QorGripConstrainToLineRay ray(&grip, kO, kX);
  dragTo(grip, ray, {3, 0, 0});
  QorConstraintRecorder stream;
  ray.draw(&stream);
  EXPECT_TRUE(stream.lines.empty());
}

// An entry's sign survives in its mark even though it doesn't change where the grip may go. The
// mark at 2, from -2, is 3 long each way in colour 1, and the one at 3 is 6 long in colour 253.
TEST(QorGripConstrainToLineRayByValues, MarksAreHalfRedForANegativeAndFullForAPositiveDistance)
{
  QorGrip grip;
  grip.setGripPoint({1, 0, 0});
  QorGripConstrainToLineRayByValues ray(&grip, kO, kX, kZ, {-2, 3});
  // With no offset the marks start on the ray itself, which keeps the expected end points simple.
  ray.setMarkOffset(0);
  dragTo(grip, ray, {1, 0, 0});
  QorConstraintRecorder stream;
  ray.draw(&stream);
  // Read from the constraint and not assumed, as the test has no need to know which of the two
  // perpendicular directions was chosen. Each mark is looked for on both sides.
  const KyGeVector3d m = ray.marks().markDirection();
  ASSERT_TRUE(m.isPerpendicularTo(kX) && m.isPerpendicularTo(kZ));
  EXPECT_TRUE(stream.drew({2, 0, 0}, KyGePoint3d(2, 0, 0) + m * 3, 1));
  EXPECT_TRUE(stream.drew({2, 0, 0}, KyGePoint3d(2, 0, 0) - m * 3, 1));
  EXPECT_TRUE(stream.drew({3, 0, 0}, KyGePoint3d(3, 0, 0) + m * 6, 253));
  EXPECT_TRUE(stream.drew({3, 0, 0}, KyGePoint3d(3, 0, 0) - m * 6, 253));
}

// The shift is added to the absolute distances: -2 counts as 2 and becomes 2.5, not -1.5. The
// cursor at 2.4 then snaps to 2.5, which shows that the shifted list is the one used for the drag.
TEST(QorGripConstrainToLineRayByValues, AShiftMovesEveryAllowedDistance)
{
  QorGrip grip;
  grip.setGripPoint({1, 0, 0});
  QorGripConstrainToLineRayByValues ray(&grip, kO, kX, kZ, {-2, 3});
  ray.shiftDistances(0.5);
  EXPECT_EQ(ray.marks().distances(), (std::vector<double>{2.5, 3.5}));
  ray.setInputPoint({2.4, 0, 0});
  KyGePoint3d point;
  ASSERT_EQ(ray.constrainPoint(point), Kymo::eOk);
  EXPECT_EQ(point, KyGePoint3d(2.5, 0, 0));
}

// The allowed point goes back to the grip in both cases, but the guide still leads to the end that
// was overrun: from the cursor to its foot on the line, then to that end.
TEST(QorGripConstrainToLineSegment, AtEitherEndTheGuideIsHighlighted)
{
  const struct {
    const char* name;
    KyGePoint3d cursor, onLine, end;
  } cases[] = {
      {"pastTheEnd", {7, 1, 0}, {7, 0, 0}, {4, 0, 0}},
      {"beforeTheStart", {-3, 1, 0}, {-3, 0, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Grip, constraint and recorder are new for each case, so a line from the first can't satisfy
    // the second.
    QorGrip grip;
    grip.setGripPoint({2, 0, 0});
    QorGripConstrainToLineSegment segment(&grip, kO, {4, 0, 0});
    dragTo(grip, segment, c.cursor);
    QorConstraintRecorder stream;
    segment.draw(&stream);
    EXPECT_TRUE(stream.drew(c.cursor, c.onLine, 1));
    EXPECT_TRUE(stream.drew(c.onLine, c.end, 1));
  }
}

// The guide shows the three steps of the constraint: from the cursor down to the plane, across to
// the line, and along the line back to the grip.
TEST(QorGripConstrainToLine, DrawsThePlaneCursorAndGripLines)
{
  QorGrip grip;
  grip.setGripPoint({1, 2, 0});
  QorGripConstrainToLine line(&grip, kX, kZ);
  dragTo(grip, line, {5, 7, 9});
  QorConstraintRecorder stream;
  line.draw(&stream);
  EXPECT_TRUE(stream.drew({5, 7, 9}, {5, 7, 0}, 253));
  EXPECT_TRUE(stream.drew({5, 7, 0}, {5, 2, 0}, 253));
  EXPECT_TRUE(stream.drew({5, 2, 0}, {1, 2, 0}, 253));
}

// The start of the path is a stop when it doesn't run on, so the cursor at (-3, 1) is joined to it
// directly and in the highlight colour.
TEST(QorGripConstrainToPolyline, AtAnEndThatDoesNotRunOnTheGuideIsHighlighted)
{
  QorGrip grip;
  grip.setGripPoint({5, 0, 0});
  QorGripConstrainToPolyline path(&grip, *lPath(), KyGeMatrix3d(), false, false);
  dragTo(grip, path, {-3, 1, 0});
  QorConstraintRecorder stream;
  path.draw(&stream);
  EXPECT_TRUE(stream.drew({-3, 1, 0}, kO, 1));
}

TEST(QorGripConstraintCursorBased, ADragEndClearsTheHostsCursorBitmap)
{
  QorGrip grip;
  grip.setGripPoint({3, 0, 0});
  QorGripConstrainToLineRay ray(&grip, kO, kX);
  // An arbitrary non-null handle, set so that the null read back below has to come from the calls
  // in between.
  kyedSetSupplementalCursorBitmap(reinterpret_cast<HBITMAP>(std::uintptr_t(0x40)));
  ray.gripOpStatus(0);
  ray.gripOpStatus(1);
  EXPECT_EQ(kyedGetSupplementalCursorBitmap(), nullptr);
  EXPECT_FALSE(ray.isCursorBadgeShown());
}

// The second direction is recomputed as the X axis crossed with the other axis, but just when the
// new X axis points the ray's way. Both refused cases come first, so a change made by mistake
// would show before the one that is wanted.
TEST(QorGripConstrainToLineRay, TheSecondDirectionFollowsAnXAxisRunningTheRaysWay)
{
  QorGrip grip;
  grip.setGripPoint({3, 0, 0});
  QorGripConstrainToLineRay ray(&grip, kO, kX, kZ);
  ray.setGripAxes(kY, kZ);
  // Fatal, because the next lines dereference the result.
  ASSERT_TRUE(ray.secondDirection());
  EXPECT_TRUE(ray.secondDirection()->isParallelTo(kZ))
      << "an X axis across the ray changes nothing";
  ray.setGripAxes(-kX, kZ);
  EXPECT_TRUE(ray.secondDirection()->isParallelTo(kZ))
      << "an X axis running back along the ray changes nothing";
  ray.setGripAxes(kX, kZ);
  // X crossed with Z is -Y, so the second direction has visibly left Z.
  EXPECT_EQ(*ray.secondDirection(), kX.crossProduct(kZ));
}

// A constraint made before the grip has a point has no plane, and must leave the caller's origin
// alone. Once built, the system's origin is the grip's point.
TEST(QorGripConstrainToPlane, ThePlanesCoordinateSystemStandsAtTheGripPoint)
{
  QorGrip grip;
  QorGripConstrainToPlane early(&grip, kZ);
  KyGePoint3d origin(7, 7, 7);
  KyGeVector3d x, y;
  early.getCoordSystem(origin, x, y);
  EXPECT_EQ(origin, KyGePoint3d(7, 7, 7)) << "no plane yet: untouched";
  grip.setGripPoint({1, 2, 3});
  QorGripConstrainToPlane plane(&grip, kZ);
  plane.getCoordSystem(origin, x, y);
  EXPECT_EQ(origin, KyGePoint3d(1, 2, 3));
  // Just that the axes lie in the plane and are square to each other is required, as a normal
  // alone doesn't say how they are turned.
  EXPECT_TRUE(x.isPerpendicularTo(kZ) && y.isPerpendicularTo(kZ) && x.isPerpendicularTo(y));
}

// An explicit mark direction is kept as it is. The short form without one gives a direction square
// to both the segment and its normal. The distances 1 and -4 become 1 + 1 = 2 and 4 + 1 = 5, and
// the shift itself can be read back.
TEST(QorGripConstrainToLineSegmentByValues, MarkOffsetsAreKeptAsGiven)
{
  QorGrip grip;
  grip.setGripPoint({2, 0, 0});
  QorGripConstrainToLineSegmentByValues segment(&grip, kO, {10, 0, 0}, kZ, {1, -4});
  segment.setMarkOffsets(1.5, 2.5, kY);
  EXPECT_EQ(segment.marks().markDirection(), kY);
  segment.setMarkOffset(0.5);
  EXPECT_TRUE(segment.marks().markDirection().isPerpendicularTo(kX));
  EXPECT_TRUE(segment.marks().markDirection().isPerpendicularTo(kZ));
  segment.shiftDistances(1.0);
  EXPECT_EQ(segment.marks().distances(), (std::vector<double>{2, 5}));
  EXPECT_EQ(segment.marks().valueShift(), 1.0);
}

// From above, the guide has two legs, cursor to plane and plane to grip. With the cursor at z = 3
// the first would have no length and is left out, so a single line remains.
TEST(QorGripConstrainToPlane, DrawsFromTheCursorWhileItIsOffThePlaneAndBackToTheGrip)
{
  QorGrip grip;
  grip.setGripPoint({1, 2, 3});
  QorGripConstrainToPlane plane(&grip, kZ);
  dragTo(grip, plane, {5, 6, 10});
  QorConstraintRecorder above;
  plane.draw(&above);
  EXPECT_TRUE(above.drew({5, 6, 10}, {5, 6, 3}, 253));
  EXPECT_TRUE(above.drew({5, 6, 3}, {1, 2, 3}, 253));
  dragTo(grip, plane, {5, 6, 3});
  QorConstraintRecorder inPlane;
  plane.draw(&inPlane);
  ASSERT_EQ(inPlane.lines.size(), 1u) << "no cursor line while the cursor is in the plane";
}

// The cursor (0, 5, 3) drops to (0, 5, 0) and then goes in to (0, 2, 0) on the circle. The order
// of the ends matters to the recorder: the drop is drawn from the plane up to the cursor, and the
// middle line from the circle outwards.
TEST(QorGripConstrainToCircle, DrawsTheRadiusAndTheDropFromTheCursor)
{
  QorGrip grip;
  grip.setGripPoint({2, 0, 0});
  QorGripConstrainToCircle circle(&grip, kO, kZ);
  dragTo(grip, circle, {0, 5, 3});
  QorConstraintRecorder stream;
  circle.draw(&stream);
  EXPECT_TRUE(stream.drew(kO, {0, 2, 0}, 253));
  EXPECT_TRUE(stream.drew({0, 5, 0}, {0, 5, 3}, 253));
  EXPECT_TRUE(stream.drew({0, 2, 0}, {0, 5, 0}, 253));
}

// The first mark offset moves its mark out along the mark direction, the
// second its mark the other way: the two stand apart on either side.
TEST(QorGripConstrainToLineRayByValues, TheSecondMarkOffsetRunsAgainstTheMarkDirection)
{
  QorGrip grip;
  grip.setGripPoint({1, 0, 0});
  QorGripConstrainToLineRayByValues ray(&grip, kO, kX, kZ, {3});
  // With the mark direction Y and a mark length of 6, the first mark runs from 0 + 1 to 1 + 6 = 7,
  // the second from -2 to -2 - 6 = -8.
  ray.setMarkOffsets(1, 2, kY);
  dragTo(grip, ray, {1, 0, 0});
  QorConstraintRecorder stream;
  ray.draw(&stream);
  EXPECT_TRUE(stream.drew({3, 1, 0}, {3, 7, 0}, 253));
  EXPECT_TRUE(stream.drew({3, -2, 0}, {3, -8, 0}, 253));
}

// The cursor at x = 4 snaps to the one value, 5, so the guide has a corner: level from the cursor
// to x = 5, then down to the segment.
TEST(QorGripConstrainToLineSegmentByValues, DrawsTheGuideAcrossAndTheMarks)
{
  QorGrip grip;
  grip.setGripPoint({2, 0, 0});
  QorGripConstrainToLineSegmentByValues segment(&grip, kO, {10, 0, 0}, kZ, {5});
  segment.setMarkOffset(0);
  dragTo(grip, segment, {4, 3, 0});
  QorConstraintRecorder stream;
  segment.draw(&stream);
  // Q snapped to 5: the guide across it meets the cursor's line at (5, 3).
  EXPECT_TRUE(stream.drew({5, 3, 0}, {4, 3, 0}, 253));
  EXPECT_TRUE(stream.drew({5, 3, 0}, {5, 0, 0}, 253));
  // Taken from the constraint, since just the mark's position and length are fixed here.
  const KyGeVector3d m = segment.marks().markDirection();
  EXPECT_TRUE(stream.drew({5, 0, 0}, KyGePoint3d(5, 0, 0) + m * 6, 253));
}

// A ray's and a path's line back to the grip, and a circle's swept arc, are
// off unless the plug-in switches them on.
TEST(QorGripConstrainToLineRay, TheGripLineRunsBackToTheGripOnlyWhenSwitchedOn)
{
  QorGrip grip;
  grip.setGripPoint({3, 0, 0});
  QorGripConstrainToLineRay ray(&grip, kO, kX);
  // One drag serves both drawings, so the switch is the one thing that differs between them.
  dragTo(grip, ray, {5, 4, 0});
  QorConstraintRecorder off;
  ray.draw(&off);
  EXPECT_FALSE(off.drew({5, 0, 0}, {3, 0, 0}, 253));
  ray.setDrawGripLine(true);
  QorConstraintRecorder on;
  ray.draw(&on);
  EXPECT_TRUE(on.drew({5, 0, 0}, {3, 0, 0}, 253));
}

// Until the cursor leaves the grip there is no drag to guide.
TEST(QorGripConstrainToPolyline, NothingIsDrawnWhileTheCursorIsOnTheGrip)
{
  QorGrip grip;
  grip.setGripPoint({5, 0, 0});
  QorGripConstrainToPolyline path(&grip, *lPath(), KyGeMatrix3d(), false, false);
  // Switched on so that the empty drawing below comes from the cursor's place and not from the
  // line being off by default.
  path.setDrawGripLine(true);
  dragTo(grip, path, {5, 0, 0});
  QorConstraintRecorder stream;
  path.draw(&stream);
  EXPECT_TRUE(stream.lines.empty());
  dragTo(grip, path, {5, 2, 0});
  QorConstraintRecorder moved;
  path.draw(&moved);
  // Two units off the path is enough to bring the guide back, so the empty result above was no
  // lasting state.
  EXPECT_FALSE(moved.lines.empty());
}

// The line goes straight from (10, 5) to the grip at (5, 0), cutting the corner of the path
// instead of following it.
TEST(QorGripConstrainToPolyline, TheGripLineRunsBackToTheGripOnlyWhenSwitchedOn)
{
  QorGrip grip;
  grip.setGripPoint({5, 0, 0});
  QorGripConstrainToPolyline path(&grip, *lPath(), KyGeMatrix3d(), false, false);
  dragTo(grip, path, {12, 5, 0});
  QorConstraintRecorder off;
  path.draw(&off);
  EXPECT_FALSE(off.drew({10, 5, 0}, {5, 0, 0}, 253));
  path.setDrawGripLine(true);
  QorConstraintRecorder on;
  path.draw(&on);
  EXPECT_TRUE(on.drew({10, 5, 0}, {5, 0, 0}, 253));
}

TEST(QorGripConstrainToCircle, TheSweptArcRunsFromTheGripToQOnlyWhenSwitchedOn)
{
  QorGrip grip;
  grip.setGripPoint({2, 0, 0});
  QorGripConstrainToCircle circle(&grip, kO, kZ);
  // Three quarters round one way is a quarter the other: the shorter arc.
  dragTo(grip, circle, {0, -5, 0});
  QorConstraintRecorder off;
  circle.draw(&off);
  EXPECT_TRUE(off.arcs.empty());
  circle.setDrawSweptArc(true);
  QorConstraintRecorder on;
  circle.draw(&on);
  ASSERT_EQ(on.arcs.size(), 1u);
  EXPECT_TRUE(on.drewArc(kO, {2, 0, 0}, {0, -2, 0}, kTestPi / 2));
}

// (-1, -3) is off the arc and is held at the end (-2, 0), so the radius line there is highlighted.
// (1, 3) falls within the arc, and then not a single line may have the highlight colour.
TEST(QorGripConstrainToCircleSegment, AtEitherEndOfTheArcTheGuideIsHighlighted)
{
  QorGrip grip;
  grip.setGripPoint({0, 2, 0});
  QorGripConstrainToCircleSegment arc(&grip, {2, 0, 0}, {0, 2, 0}, {-2, 0, 0});
  dragTo(grip, arc, {-1, -3, 0});
  QorConstraintRecorder atEnd;
  arc.draw(&atEnd);
  EXPECT_TRUE(atEnd.drew(kO, {-2, 0, 0}, 1)) << "the radius line, highlighted";
  EXPECT_TRUE(atEnd.arcs.empty()) << "no swept arc on a three-point arc";
  dragTo(grip, arc, {1, 3, 0});
  QorConstraintRecorder within;
  arc.draw(&within);
  EXPECT_FALSE(within.lines.empty());
  // The loop alone would pass on an empty recording, which is why the list is first required to
  // hold something.
  for (const auto& line : within.lines)
    EXPECT_EQ(line.color, 253);
}

// The centre is not given but follows from the three points, here the origin. From (2, 0) to (0,
// 2) the axes make a quarter turn about it.
TEST(QorGripConstrainToCircleSegment, TheAxesTurnAboutTheArcsCentre)
{
  QorGrip grip;
  grip.setGripPoint({2, 0, 0});
  QorGripConstrainToCircleSegment arc(&grip, {2, 0, 0}, {0, 2, 0}, {-2, 0, 0});
  grip.setDraggedPoint({0, 2, 0});
  KyGeVector3d x, y;
  ASSERT_EQ(arc.getGripAxes(x, y), Kymo::eOk);
  EXPECT_TRUE(x.isEqualTo(kY));
  EXPECT_TRUE(y.isEqualTo(-kX));
}

// The turn is measured from the pivot (1, 1), not from the origin: the grip lies at (2, 0) from it
// and the dragged point at (0, 3), a quarter turn. The two radii differ, and just the bearings
// count.
TEST(QorGripConstrainLinearCurvesToPlane, TheAxesTurnAboutThePivot)
{
  QorGrip grip;
  grip.setGripPoint({3, 1, 0});
  QorGripConstrainLinearCurvesToPlane plane(&grip, kZ, {1, 1, 0});
  grip.setDraggedPoint({1, 4, 0});
  KyGeVector3d x, y;
  ASSERT_EQ(plane.getGripAxes(x, y), Kymo::eOk);
  EXPECT_TRUE(x.isEqualTo(kY));
  EXPECT_TRUE(y.isEqualTo(-kX));
  grip.setDraggedPoint({1, 1, 0});
  // Both are set to Z again, as the earlier call has written to them and unchanged values would
  // prove nothing.
  x = y = kZ;
  EXPECT_EQ(plane.getGripAxes(x, y), Kymo::eDegenerateGeometry);
  EXPECT_EQ(x, kZ);
}

// B at radius 2 from the pivot, Q a quarter turn on at radius 4: the arc
// sweeps at 4 from B's bearing to Q, the radial line runs out from B.
TEST(QorGripConstrainLinearCurvesToPlane, DrawsTheSweptArcAndTheRadialLineButNoGripLine)
{
  QorGrip grip;
  grip.setGripPoint({2, 0, 0});
  QorGripConstrainLinearCurvesToPlane plane(&grip, kZ, kO);
  // The cursor's z of 3 is dropped first, so Q is (0, 4, 0).
  dragTo(grip, plane, {0, 4, 3});
  QorConstraintRecorder stream;
  plane.draw(&stream);
  EXPECT_TRUE(stream.drew({0, 4, 3}, {0, 4, 0}, 253)) << "the cursor line";
  EXPECT_TRUE(stream.drew({2, 0, 0}, {4, 0, 0}, 253)) << "the radial line";
  EXPECT_EQ(stream.lines.size(), 2u) << "nothing back to the grip";
  ASSERT_EQ(stream.arcs.size(), 1u);
  EXPECT_TRUE(stream.drewArc(kO, {4, 0, 0}, {0, 4, 0}, kTestPi / 2));
  // Dragged back onto B's bearing the turn is none: no arc.
  dragTo(grip, plane, {3, 0, 0});
  QorConstraintRecorder noTurn;
  plane.draw(&noTurn);
  EXPECT_TRUE(noTurn.arcs.empty());
}

// A grip standing on the pivot has no bearing to sweep from or run out along.
TEST(QorGripConstrainLinearCurvesToPlane, AGripOnThePivotDrawsNeitherArcNorRadialLine)
{
  QorGrip grip;
  grip.setGripPoint(kO);
  QorGripConstrainLinearCurvesToPlane plane(&grip, kZ, kO);
  // The same drag as in the test above, so the missing arc and radial line are due to the grip's
  // place alone.
  dragTo(grip, plane, {0, 4, 3});
  QorConstraintRecorder stream;
  plane.draw(&stream);
  EXPECT_TRUE(stream.arcs.empty());
  EXPECT_TRUE(stream.drew({0, 4, 3}, {0, 4, 0}, 253)) << "the cursor line";
  // The count rules out a radial line of no length, which the check of the cursor line wouldn't
  // notice.
  EXPECT_EQ(stream.lines.size(), 1u);
}

// From (2, 0) to (0, 5) is a quarter turn although the distance from the centre changes, which
// this constraint allows. A drag onto the centre leaves no bearing and is reported as degenerate.
TEST(QorGripConstrainToRadialRay, TheAxesTurnAboutTheCentre)
{
  QorGrip grip;
  grip.setGripPoint({2, 0, 0});
  QorGripConstrainToRadialRay radial(&grip, kO, kX, kZ);
  grip.setDraggedPoint({0, 5, 0});
  KyGeVector3d x, y;
  ASSERT_EQ(radial.getGripAxes(x, y), Kymo::eOk);
  EXPECT_TRUE(x.isEqualTo(kY));
  grip.setDraggedPoint(kO);
  EXPECT_EQ(radial.getGripAxes(x, y), Kymo::eDegenerateGeometry);
}

// Centre O, reference along X, B at (0, 2): Q dragged to (-3, 0, 0) at radius 3.
TEST(QorGripConstrainToRadialRay, DrawsTheRadiusTheReferenceAndTheTurn)
{
  QorGrip grip;
  grip.setGripPoint({0, 2, 0});
  QorGripConstrainToRadialRay radial(&grip, kO, kX, kZ);
  // Two radii are in play: B's, 2, and Q's, 3. The swept arc is drawn at 2 from B round to (-2,
  // 0), a quarter turn, and the extension covers the rest from 2 to 3. The reference arc is drawn
  // at 3 between (3, 0) and Q, half a turn.
  dragTo(grip, radial, {-3, 0, 5});
  QorConstraintRecorder stream;
  radial.draw(&stream);
  EXPECT_TRUE(stream.drew({-3, 0, 0}, {-3, 0, 5}, 253)) << "the plane line";
  EXPECT_TRUE(stream.drew(kO, {0, 2, 0}, 253)) << "the centre line";
  EXPECT_TRUE(stream.drew({0, 2, 0}, {3, 0, 0}, 253)) << "B to the reference at Q's radius";
  EXPECT_TRUE(stream.drew(kO, {-2, 0, 0}, 253)) << "the swept radius on Q's bearing";
  EXPECT_TRUE(stream.drew({-2, 0, 0}, {-3, 0, 0}, 253)) << "the radial extension";
  // The reference arc and the swept arc have different radii and sweeps, so neither can pass for
  // the other below.
  ASSERT_EQ(stream.arcs.size(), 2u);
  EXPECT_TRUE(stream.drewArc(kO, {-3, 0, 0}, {3, 0, 0}, kTestPi)) << "the reference arc";
  EXPECT_TRUE(stream.drewArc(kO, {0, 2, 0}, {-2, 0, 0}, kTestPi / 2)) << "the swept arc";
}

// Lines and arcs are both checked, since this constraint draws both kinds.
TEST(QorGripConstrainToRadialRay, NothingIsDrawnWhileTheCursorIsOnTheGrip)
{
  QorGrip grip;
  grip.setGripPoint({0, 2, 0});
  QorGripConstrainToRadialRay radial(&grip, kO, kX, kZ);
  dragTo(grip, radial, {0, 2, 0});
  QorConstraintRecorder stream;
  radial.draw(&stream);
  EXPECT_TRUE(stream.lines.empty() && stream.arcs.empty());
}

} // namespace
