// QorGripGeometryTest.cpp - arcs, start directions, side views and point
// moves as grips use them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "KyGeCircArc2d.h"
#include "KyGeCircArc3d.h"
#include "KyGeContext.h"
#include "KyGeLineSeg2d.h"
#include "KyGeLineSeg3d.h"
#include "QorGripGeometry.h"

namespace {

// Checks the free functions that read arcs, give start directions and move points, comparing them
// with geometry worked out by hand. They return a status and write their results through reference
// arguments, so a case asserts eOk before it reads what was written. Within a case the same output
// variables go into several calls, and an expectation therefore speaks of the last call that wrote
// them. The cases share no fixture and can run in any order.
TEST(QorGripGeometryTest, ArcDataOfBothDimensions)
{
  // Centre, normal, reference axis, radius, then start and end angle: from angle 0 the arc starts
  // at (1 + 2, 1) and ends a quarter turn later at (1, 1 + 2).
  const KyGeCircArc3d arc(KyGePoint3d(1, 1, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 2, 0,
                          std::numbers::pi / 2);
  KyGePoint3d start, end, mid, center;
  double sweep = 0, radius = 0;
  ASSERT_EQ(qorArcDataEx3d(&arc, start, end, mid, center, sweep, radius), Kymo::eOk);
  EXPECT_TRUE(start.isEqualTo({3, 1, 0}));
  EXPECT_TRUE(end.isEqualTo({1, 3, 0}));
  // Halfway is 45 degrees, where a radius of 2 gives an offset of 2 * cos(45°) = sqrt(2) on both
  // axes.
  EXPECT_TRUE(mid.isEqualTo({1 + std::sqrt(2.0), 1 + std::sqrt(2.0), 0}));
  EXPECT_DOUBLE_EQ(sweep, std::numbers::pi / 2);
  EXPECT_EQ(radius, 2);
  EXPECT_EQ(center, KyGePoint3d(1, 1, 0));

  const KyGeCircArc2d flat(KyGePoint2d(1, 1), 2, 0, std::numbers::pi);
  KyGePoint2d start2, end2, mid2, center2;
  ASSERT_EQ(qorArcDataEx2d(&flat, start2, end2, mid2, center2, sweep, radius), Kymo::eOk);
  EXPECT_TRUE(mid2.isEqualTo({1, 3}));
  EXPECT_DOUBLE_EQ(sweep, std::numbers::pi);
  EXPECT_EQ(qorArcCenter2d(&flat, center2), Kymo::eOk);
  EXPECT_EQ(center2, KyGePoint2d(1, 1));
  // A 2d curve answers only when it is an arc.
  ASSERT_EQ(qorCurveArcDataEx(&flat, start, end, mid, center, sweep, radius), Kymo::eOk);
  // The 2d middle point comes back in 3d with z = 0. Until this call mid held the quarter arc's
  // middle, so a match shows that it was rewritten.
  EXPECT_TRUE(mid.isEqualTo({1, 3, 0}));
  const KyGeLineSeg2d segment(KyGePoint2d(0, 0), KyGePoint2d(1, 0));
  // A curve that is no arc and a null pointer are refused with the same status, so callers can't
  // tell them apart by it.
  EXPECT_EQ(qorCurveArcData(&segment, sweep, radius, center), Kymo::eInvalidInput);
  EXPECT_EQ(qorCurveArcData(nullptr, sweep, radius, center), Kymo::eInvalidInput);
  EXPECT_EQ(qorArcData3d(nullptr, sweep, radius, center), Kymo::eInvalidInput);
  EXPECT_EQ(qorArcCenter3d(nullptr, center), Kymo::eInvalidInput);
}

// The sweep runs from the start angle, the middle point is halfway between
// the start and end angles, and the start direction leaves the start point.
TEST(QorGripGeometryTest, ArcsThatStartAwayFromTheirReference)
{
  const double pi = std::numbers::pi;
  const KyGeCircArc3d arc(KyGePoint3d(1, 1, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 2,
                          pi / 2, pi);
  KyGePoint3d start, end, mid, center;
  double sweep = 0, radius = 0;
  ASSERT_EQ(qorArcData3d(&arc, sweep, radius, center), Kymo::eOk);
  EXPECT_DOUBLE_EQ(sweep, pi / 2);
  EXPECT_EQ(radius, 2);
  EXPECT_EQ(center, KyGePoint3d(1, 1, 0));
  ASSERT_EQ(qorArcDataEx3d(&arc, start, end, mid, center, sweep, radius), Kymo::eOk);
  EXPECT_TRUE(start.isEqualTo({1, 3, 0}));
  EXPECT_TRUE(end.isEqualTo({-1, 1, 0}));
  EXPECT_TRUE(mid.isEqualTo({1 - std::sqrt(2.0), 1 + std::sqrt(2.0), 0}));
  // Cleared so that the centre left by the earlier calls can't satisfy the check below.
  center = KyGePoint3d();
  ASSERT_EQ(qorArcCenter3d(&arc, center), Kymo::eOk);
  EXPECT_EQ(center, KyGePoint3d(1, 1, 0));
  // Counter-clockwise from the top: the tangent points left, reversed right.
  KyGeVector3d direction;
  ASSERT_EQ(qorStartDirection(&arc, direction), Kymo::eOk);
  EXPECT_TRUE(direction.isEqualTo({1, 0, 0}));

  // Both angles are non-zero, so the sweep, pi - pi/4 = 3pi/4, differs from the end angle.
  const KyGeCircArc2d flat(KyGePoint2d(1, 1), 3, pi / 4, pi);
  KyGePoint2d center2;
  ASSERT_EQ(qorArcData2d(&flat, sweep, radius, center2), Kymo::eOk);
  EXPECT_DOUBLE_EQ(sweep, 3 * pi / 4);
  EXPECT_EQ(radius, 3);
  EXPECT_EQ(center2, KyGePoint2d(1, 1));
  EXPECT_EQ(qorArcData2d(nullptr, sweep, radius, center2), Kymo::eInvalidInput);
  KyGePoint2d start2, end2, mid2;
  ASSERT_EQ(qorArcDataEx2d(&flat, start2, end2, mid2, center2, sweep, radius), Kymo::eOk);
  // The middle angle is the mean of the two ends: (pi/4 + pi) / 2 = 5pi/8.
  const double a = 5 * pi / 8;
  EXPECT_TRUE(mid2.isEqualTo({1 + 3 * std::cos(a), 1 + 3 * std::sin(a)}));
  EXPECT_TRUE(end2.isEqualTo({-2, 1}));
  EXPECT_EQ(qorArcDataEx2d(nullptr, start2, end2, mid2, center2, sweep, radius),
            Kymo::eInvalidInput);
  // A 2d arc read as a curve gives the same sweep, radius and centre in 3d.
  sweep = radius = 0;
  center = KyGePoint3d();
  ASSERT_EQ(qorCurveArcData(&flat, sweep, radius, center), Kymo::eOk);
  EXPECT_DOUBLE_EQ(sweep, 3 * pi / 4);
  EXPECT_EQ(radius, 3);
  EXPECT_TRUE(center.isEqualTo({1, 1, 0}));
  ASSERT_EQ(qorCurveArcDataEx(&flat, start, end, mid, center, sweep, radius), Kymo::eOk);
  EXPECT_TRUE(start.isEqualTo({1 + 3 * std::cos(pi / 4), 1 + 3 * std::sin(pi / 4), 0}));
  EXPECT_TRUE(end.isEqualTo({-2, 1, 0}));
  const KyGeLineSeg2d segment(KyGePoint2d(0, 0), KyGePoint2d(1, 0));
  EXPECT_EQ(qorCurveArcDataEx(&segment, start, end, mid, center, sweep, radius),
            Kymo::eInvalidInput);
  const KyGeLineSeg3d line(KyGePoint3d(), KyGePoint3d(1, 0, 0));
  EXPECT_EQ(qorStartDirection(&line, direction), Kymo::eOk);
  EXPECT_EQ(qorArcDataEx3d(nullptr, start, end, mid, center, sweep, radius), Kymo::eInvalidInput);
}

// A segment's direction runs from its start towards its end, while an arc's is the reverse of its
// travel at the start point.
TEST(QorGripGeometryTest, StartDirectionOfSegmentsAndArcs)
{
  KyGeVector3d direction;
  const KyGeLineSeg3d segment(KyGePoint3d(0, 0, 0), KyGePoint3d(2, 0, 0));
  ASSERT_EQ(qorStartDirection(&segment, direction), Kymo::eOk);
  // Unit length, although the segment is 2 long.
  EXPECT_EQ(direction, KyGeVector3d(1, 0, 0));
  // Counter-clockwise from (1,0): the tangent points up, reversed down.
  const KyGeCircArc3d arc(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 3, 0,
                          std::numbers::pi);
  ASSERT_EQ(qorStartDirection(&arc, direction), Kymo::eOk);
  EXPECT_TRUE(direction.isEqualTo({0, -1, 0}));
  EXPECT_EQ(qorStartDirection(nullptr, direction), Kymo::eInvalidInput);
}

TEST(QorGripGeometryTest, PointsMoveAlongAndTurnAbout)
{
  KyGePoint3d point(1, 1, 0);
  EXPECT_EQ(qorOffsetPointAlong(point, {1e-13, 0, 0}, 2), Kymo::eInvalidInput);
  EXPECT_EQ(point, KyGePoint3d(1, 1, 0));
  // Only the vector's direction counts: a length of 1e-6 still moves the point by the full
  // distance 2, from x = 1 to x = 3.
  EXPECT_EQ(qorOffsetPointAlong(point, {1e-6, 0, 0}, 2), Kymo::eOk);
  EXPECT_TRUE(point.isEqualTo({3, 1, 0}));
  // A vector exactly the equal-point tolerance long is still too short.
  const double shortest = KyGeContext::gTol.equalPoint();
  EXPECT_EQ(qorOffsetPointAlong(point, {0, shortest, 0}, 2), Kymo::eInvalidInput);
  // A negative distance moves against the vector, from y = 1 to y = 0.
  EXPECT_EQ(qorOffsetPointAlong(point, {0, 2 * shortest, 0}, -1), Kymo::eOk);
  EXPECT_TRUE(point.isEqualTo({3, 0, 0}));
  // Puts the point back at (3, 1, 0), where the turns below expect it.
  EXPECT_EQ(qorOffsetPointAlong(point, {0, 1, 0}, 1), Kymo::eOk);
  EXPECT_TRUE(point.isEqualTo({3, 1, 0}));
  // Turns of at most 1e-8 either way leave the point alone.
  for (double tiny : {1e-9, -1e-9, 1e-8, -1e-8}) {
    // The point lies sqrt(10) from the origin, so a turn of 1e-8, if applied, would shift it by
    // about 3.2e-8.
    qorRotatePointAbout(point, tiny, {0, 0, 0}, KyGeVector3d::kZAxis);
    EXPECT_EQ(point, KyGePoint3d(3, 1, 0)) << tiny;
  }
  KyGePoint3d turned(3, 1, 0);
  // By the right-hand rule about X, minus a quarter turn takes the offset (0, 1, 0) to (0, 0, -1).
  qorRotatePointAbout(turned, -std::numbers::pi / 2, {3, 0, 0}, KyGeVector3d::kXAxis);
  EXPECT_TRUE(turned.isEqualTo({3, 0, -1}));
  // The offset from the centre, (1, 0, 0), becomes (0, 1, 0), giving (2, 2, 0).
  qorRotatePointAbout(point, std::numbers::pi / 2, {2, 1, 0}, KyGeVector3d::kZAxis);
  EXPECT_TRUE(point.isEqualTo({2, 2, 0}));
  KyGePoint3d centre(2, 1, 0);
  // A point on the axis has no offset to turn, so even a full radian leaves it in place.
  qorRotatePointAbout(centre, 1, {2, 1, 0}, KyGeVector3d::kZAxis);
  EXPECT_EQ(centre, KyGePoint3d(2, 1, 0));
  // Comparing addresses shows that both calls return the same object.
  EXPECT_EQ(&qorGripHelperInstance(), &qorGripHelperInstance());
}

} // namespace
