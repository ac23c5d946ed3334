// QorWallChainGeometryTest.cpp - baselines moved to the left of their
// direction, and where two neighbours' baselines meet.
#include <cmath>

#include <gtest/gtest.h>

#include "QorWallChainGeometry.h"

namespace {

const KyGeVector3d kUp = KyGeVector3d::kZAxis;

void expectPoint(const KyGePoint3d& got, double x, double y)
{
  EXPECT_NEAR(got.x, x, 1e-9);
  EXPECT_NEAR(got.y, y, 1e-9);
  EXPECT_NEAR(got.z, 0.0, 1e-9);
}

struct LineOffsetCase {
  const char* name;
  KyGePoint3d start, end;
  double offset;
  KyGePoint3d wantStart, wantEnd;
};
const LineOffsetCase kLineOffsetCases[] = {
    {"PositiveGoesLeftOfEast", {0, 0, 0}, {10, 0, 0}, 2, {0, 2, 0}, {10, 2, 0}},
    {"PositiveGoesLeftOfNorth", {0, 0, 0}, {0, 10, 0}, 2, {-2, 0, 0}, {-2, 10, 0}},
    {"NegativeGoesRight", {0, 0, 0}, {10, 0, 0}, -3, {0, -3, 0}, {10, -3, 0}},
    {"ZeroKeepsThePoints", {1, 1, 0}, {5, 4, 0}, 0, {1, 1, 0}, {5, 4, 0}},
    {"NoDirectionKeepsThePoints", {1, 1, 0}, {1, 1, 0}, 5, {1, 1, 0}, {1, 1, 0}},
};
class QorWallChainLineOffset : public ::testing::TestWithParam<LineOffsetCase> {};

TEST_P(QorWallChainLineOffset, MovesBothEndsSideways)
{
  const LineOffsetCase& c = GetParam();
  const QorChainBaseline got = qorOffsetLine(c.start, c.end, kUp, c.offset);
  EXPECT_FALSE(got.arc);
  expectPoint(got.start, c.wantStart.x, c.wantStart.y);
  expectPoint(got.end, c.wantEnd.x, c.wantEnd.y);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallChainLineOffset, ::testing::ValuesIn(kLineOffsetCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ArcOffsetCase {
  const char* name;
  KyGePoint3d start, through, end;
  double offset;
  double wantRadius; // about the origin
  KyGePoint3d wantMiddle;
};
const ArcOffsetCase kArcOffsetCases[] = {
    // Anticlockwise, the centre lies to the left: a positive offset shrinks the arc.
    {"AnticlockwiseShrinks", {10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, 2, 8, {0, 8, 0}},
    {"ClockwiseGrows", {-10, 0, 0}, {0, 10, 0}, {10, 0, 0}, 2, 12, {0, 12, 0}},
    // The middle is the arc's own, not the point it was drawn through.
    {"MiddleOfAQuarter",
     {10, 0, 0},
     {6, 8, 0},
     {0, 10, 0},
     -1,
     11,
     {11 / std::sqrt(2.0), 11 / std::sqrt(2.0), 0}},
    {"MiddleOfAMajorArc",
     {0, -10, 0},
     {10, 0, 0},
     {-10, 0, 0},
     0.5,
     9.5,
     {9.5 / std::sqrt(2.0), 9.5 / std::sqrt(2.0), 0}},
};
class QorWallChainArcOffset : public ::testing::TestWithParam<ArcOffsetCase> {};

TEST_P(QorWallChainArcOffset, KeepsTheCentreAndMovesTheRadius)
{
  const ArcOffsetCase& c = GetParam();
  const QorChainBaseline got = qorOffsetArc(c.start, c.through, c.end, kUp, c.offset);
  ASSERT_TRUE(got.arc);
  for (const KyGePoint3d& p : {got.start, got.mid, got.end})
    EXPECT_NEAR(p.distanceTo(KyGePoint3d::kOrigin), c.wantRadius, 1e-9);
  expectPoint(got.mid, c.wantMiddle.x, c.wantMiddle.y);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallChainArcOffset, ::testing::ValuesIn(kArcOffsetCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ArcCollapseCase {
  const char* name;
  KyGePoint3d start, through, end;
  double offset;
  bool collapses;
};
const ArcCollapseCase kArcCollapseCases[] = {
    {"AnticlockwiseByTheRadius", {10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, 10, true},
    {"AnticlockwiseShortOfTheCentre", {10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, 9.5, false},
    {"ClockwiseInwardsPastTheCentre", {-10, 0, 0}, {0, 10, 0}, {10, 0, 0}, -12, true},
    {"ClockwiseOutwardsAnyDistance", {-10, 0, 0}, {0, 10, 0}, {10, 0, 0}, 50, false},
    {"PointsOnALine", {0, 0, 0}, {5, 0, 0}, {10, 0, 0}, 50, false},
};
class QorWallChainArcCollapse : public ::testing::TestWithParam<ArcCollapseCase> {};

TEST_P(QorWallChainArcCollapse, OnlyAnOffsetReachingTheCentreLeavesNoArc)
{
  const ArcCollapseCase& c = GetParam();
  EXPECT_EQ(qorOffsetCollapsesArc(c.start, c.through, c.end, kUp, c.offset), c.collapses);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallChainArcCollapse, ::testing::ValuesIn(kArcCollapseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorWallChainGeometry, AnArcWithoutOffsetIsTheArcAsDrawn)
{
  const QorChainBaseline got = qorOffsetArc({10, 0, 0}, {6, 8, 0}, {0, 10, 0}, kUp, 0.0);
  expectPoint(got.mid, 6, 8);
}

QorChainBaseline line(double x1, double y1, double x2, double y2)
{
  return {false, {x1, y1, 0}, {x1, y1, 0}, {x2, y2, 0}};
}
QorChainBaseline arc(KyGePoint3d a, KyGePoint3d b, KyGePoint3d c)
{
  return {true, a, b, c};
}

struct JoinCase {
  const char* name;
  QorChainBaseline previous, next;
  bool meets;
  KyGePoint3d want;
};
const JoinCase kJoinCases[] = {
    {"SquareLinesMeetBeyondTheirEnds", line(0, 0, 10, 0), line(12, 1, 12, 9), true, {12, 0, 0}},
    {"CollinearLinesDoNotMeet", line(0, 0, 10, 0), line(10, 0, 20, 0), false, {}},
    {"ParallelLinesDoNotMeet", line(0, 0, 10, 0), line(10, 1, 0, 1), false, {}},
    // The line y = 0 cuts the circle about (9, 3) of radius 3.5 at 9 +- 1.8028.
    {"LineThenArcTakesTheNearerPoint",
     line(0, 0, 8, 0),
     arc({9 - 3.5, 3, 0}, {9, 6.5, 0}, {12.5, 3, 0}),
     true,
     {9 - std::sqrt(3.25), 0, 0}},
    {"ArcThenLineTakesTheNearerPoint",
     arc({12.5, 3, 0}, {9, 6.5, 0}, {5.5, 3, 0}),
     line(4, 0, 0, 0),
     true,
     {9 - std::sqrt(3.25), 0, 0}},
    {"LineMissingTheCircle", line(0, 0, 8, 0), arc({0, 10, 0}, {1, 11, 0}, {2, 10, 0}), false, {}},
    // Circles of radius 5 about (0, 0) and (8, 0) meet at (4, +-3).
    {"ArcThenArcTakesTheNearerPoint",
     arc({0, -5, 0}, {5, 0, 0}, {3, 4, 0}),
     arc({8, 5, 0}, {3, 0, 0}, {8, -5, 0}),
     true,
     {4, 3, 0}},
    // A line that only touches the circle about the origin of radius 5.
    {"LineTouchingAnArcMeetsItWhereItTouches",
     line(-10, 5, -8, 5),
     arc({5, 0, 0}, {0, 5, 0}, {-5, 0, 0}),
     true,
     {0, 5, 0}},
    // Radius 5 about the origin and 3 about (8, 0) touch from outside; 2
    // about (3, 0) touches it from inside.
    {"ArcsTouchingOutsideMeetWhereTheyTouch",
     arc({0, -5, 0}, {5, 0, 0}, {0, 5, 0}),
     arc({8, 3, 0}, {11, 0, 0}, {8, -3, 0}),
     true,
     {5, 0, 0}},
    {"ArcsTouchingInsideMeetWhereTheyTouch",
     arc({0, -5, 0}, {5, 0, 0}, {0, 5, 0}),
     arc({3, 2, 0}, {1, 0, 0}, {3, -2, 0}),
     true,
     {5, 0, 0}},
    // Two arcs of one circle, as when a curved wall goes on round: no corner.
    {"ArcsOfOneCircleDoNotMeet",
     arc({5, 0, 0}, {0, 5, 0}, {-5, 0, 0}),
     arc({-5, 0, 0}, {0, -5, 0}, {5, 0, 0}),
     false,
     {}},
    {"ArcsApartDoNotMeet",
     arc({0, -5, 0}, {5, 0, 0}, {0, 5, 0}),
     arc({20, -5, 0}, {25, 0, 0}, {20, 5, 0}),
     false,
     {}},
    {"ArcInsideAnotherDoesNotMeetIt",
     arc({0, -5, 0}, {5, 0, 0}, {0, 5, 0}),
     arc({1, -1, 0}, {2, 0, 0}, {1, 1, 0}),
     false,
     {}},
    // A line without length has no direction to meet along.
    {"LineWithoutLengthDoesNotMeet", line(0, 0, 10, 0), line(5, 5, 5, 5), false, {}},
};
class QorWallChainJoin : public ::testing::TestWithParam<JoinCase> {};

TEST_P(QorWallChainJoin, FindsWhereTheBaselinesMeet)
{
  const JoinCase& c = GetParam();
  const auto got = qorChainJoinPoint(c.previous, c.next, kUp);
  ASSERT_EQ(got.has_value(), c.meets);
  if (got)
    expectPoint(*got, c.want.x, c.want.y);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallChainJoin, ::testing::ValuesIn(kJoinCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorWallChainGeometry, TheClosingLineMeetsACurvedFirstWallOnlyWhereItIsDrawn)
{
  // The upper half circle of radius 5; the line y = -3 meets its circle
  // only below, off the arc, and y = 3 meets the arc twice.
  const QorChainBaseline first = arc({5, 0, 0}, {0, 5, 0}, {-5, 0, 0});
  EXPECT_FALSE(qorChainClosingPoint(first, line(-10, -3, 10, -3), kUp));
  const auto got = qorChainClosingPoint(first, line(-10, 3, 10, 3), kUp);
  ASSERT_TRUE(got);
  expectPoint(*got, -4, 3);
}

TEST(QorWallChainGeometry, TheClosingLineAlongACurvedFirstWallsChordMeetsItAtItsEnd)
{
  // The line y = 0 meets the upper half circle only at its two ends; the
  // first along the line, from the left, is where the arc ends.
  const QorChainBaseline first = arc({5, 0, 0}, {0, 5, 0}, {-5, 0, 0});
  const auto got = qorChainClosingPoint(first, line(-10, 0, 10, 0), kUp);
  ASSERT_TRUE(got);
  expectPoint(*got, -5, 0);
}

TEST(QorWallChainGeometry, ThreePointsOnALineMakeNoCircle)
{
  EXPECT_FALSE(qorChainCircle({0, 0, 0}, {5, 0, 0}, {10, 0, 0}, kUp));
  const auto circle = qorChainCircle({5, 0, 0}, {0, 5, 0}, {-5, 0, 0}, kUp);
  ASSERT_TRUE(circle);
  expectPoint(circle->centre, 0, 0);
  EXPECT_NEAR(circle->radius, 5, 1e-12);
}

} // namespace
