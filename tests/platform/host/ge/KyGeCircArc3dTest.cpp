// Lines and circular arcs: closed-form intersections at tangency, overlap and tolerance
// boundaries, three-point arcs, mirrors, unequal scaling, sampling, huge coordinates.
#include "KyGeCircArc3d.h"
#include "KyGeCircArc2d.h"
#include "KyGeEllipArc2d.h"
#include "KyGeEllipArc3d.h"
#include "KyGeLine2d.h"
#include "KyGeLine3d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeLineSeg3d.h"
#include "KyGeMatrix2d.h"
#include "KyGeRay3d.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>

namespace {

// Neighbouring doubles near 1e7 lie about 1.9e-9 apart, which is wider than kTol. Code that
// subtracts or squares such coordinates carelessly loses the accuracy these tests ask for.
constexpr double kBig = 1e7; // coordinates far from the origin
const KyGeTol kTol(1e-9, 1e-9);

// The arc has radius 5, so an offset of 5 touches it and a larger one misses, apart from the
// tolerance.
struct LineArcCase {
  const char* name;
  double offset; // line y = offset (relative to the centre) cut against the arc
  double startAngle;
  double endAngle;
  int count;
};

// At offset 3 the line meets the full circle at x = -4 and x = 4, both on the upper half and
// neither on the lower. In "quarterKeepsOne" the hits lie at angles 0 and pi, and only the first
// is within the quarter.
const LineArcCase kLineArcCases[] = {
    {"throughCentre", 0.0, 0.0, 2 * std::numbers::pi, 2},
    {"secant", 3.0, 0.0, 2 * std::numbers::pi, 2},
    {"tangentGivesOnePoint", 5.0, 0.0, 2 * std::numbers::pi, 1},
    {"tangentWithinTolerance", 5.0 + 0.5e-9, 0.0, 2 * std::numbers::pi, 1},
    {"missJustBeyondTolerance", 5.0 + 2e-9, 0.0, 2 * std::numbers::pi, 0},
    {"upperHalfOnly", 3.0, 0.0, std::numbers::pi, 2},
    {"lowerHalfMissesUpperLine", 3.0, std::numbers::pi, 2 * std::numbers::pi, 0},
    {"quarterKeepsOne", 0.0, 0.0, std::numbers::pi / 2, 1},
};

TEST(KyGeCircArc3d, LineIntersectionAtTangencyAndBounds)
{
  // The same cases run at the origin and far out. Near 1e7 an offset of 5 + 0.5e-9 rounds to 5 and
  // still touches, while 5 + 2e-9 rounds to about 1.9e-9 beyond 5 and still misses.
  for (const KyGePoint3d c : {KyGePoint3d(0, 0, 0), KyGePoint3d(kBig, kBig, 0)}) {
    for (const auto& tc : kLineArcCases) {
      SCOPED_TRACE(tc.name);
      const KyGeCircArc3d arc(c, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 5.0, tc.startAngle,
                              tc.endAngle);
      const KyGeLine3d line(c + KyGeVector3d(0, tc.offset, 0), KyGeVector3d::kXAxis);
      // Starts at -1 so that a call which leaves the count unset fails the comparison.
      int count = -1;
      KyGePoint3d p1, p2;
      arc.intersectWith(line, count, p1, p2, kTol);
      EXPECT_EQ(count, tc.count);
      for (int i = 0; i < count; ++i) {
        const KyGePoint3d& p = i == 0 ? p1 : p2;
        // The count alone could hide wrong points, so each point must also lie on the arc and at
        // the height of the line.
        EXPECT_TRUE(arc.isOn(p, kTol));
        EXPECT_NEAR(p.y - c.y, tc.offset, 1e-9);
      }
    }
  }
}

// The vertical line pierces the plane of the circle at (1,0,0), which is on it. The segment on the
// same line stops at z = 1, above the plane, and must set the count back from 1 to 0.
TEST(KyGeCircArc3d, LineCrossingThePlaneHitsAtMostOnce)
{
  const KyGeCircArc3d circle(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, 1.0);
  int count = 0;
  KyGePoint3d p1, p2;
  EXPECT_TRUE(
      circle.intersectWith(KyGeLine3d(KyGePoint3d(1, 0, 5), KyGeVector3d(0, 0, 1)), count, p1, p2));
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(p1.isEqualTo({1, 0, 0}));
  EXPECT_FALSE(circle.intersectWith(KyGeLineSeg3d({1, 0, 5}, {1, 0, 1}), count, p1, p2));
  EXPECT_EQ(count, 0);
}

// The first circle has radius 5 and its centre at offset 0; `dx` and `r2` describe the second.
struct ArcArcCase {
  const char* name;
  double dx; // second centre offset along x
  double r2;
  int count;
};

// Outer tangency is at 5 + 5 = 10 and inner tangency at 5 - 3 = 2. "nested" has its centre 1 away,
// less than 5 - 2 = 3, so the small circle stays inside. Equal circles share all their points,
// which is reported as none.
const ArcArcCase kArcArcCases[] = {
    {"twoPoints", 6.0, 5.0, 2},
    {"outerTangent", 10.0, 5.0, 1},
    {"innerTangent", 2.0, 3.0, 1},
    {"apart", 10.5, 5.0, 0},
    {"nested", 1.0, 2.0, 0},
    {"concentric", 0.0, 3.0, 0},
    {"coincidentOverlapGivesNoPoints", 0.0, 5.0, 0},
};

TEST(KyGeCircArc3d, ArcArcIntersections)
{
  for (const auto& tc : kArcArcCases) {
    SCOPED_TRACE(tc.name);
    const KyGePoint3d c(kBig, -kBig, 0);
    const KyGeCircArc3d a(c, KyGeVector3d::kZAxis, 5.0);
    const KyGeCircArc3d b(c + KyGeVector3d(tc.dx, 0, 0), KyGeVector3d::kZAxis, tc.r2);
    int count = -1;
    KyGePoint3d p1, p2;
    a.intersectWith(b, count, p1, p2, kTol);
    EXPECT_EQ(count, tc.count);
    for (int i = 0; i < count; ++i) {
      EXPECT_TRUE(a.isOn(i == 0 ? p1 : p2, kTol));
      EXPECT_TRUE(b.isOn(i == 0 ? p1 : p2, kTol));
    }
  }
}

// The planes z = 0 and y = 0 meet in the x axis, so the unit circles cross at x = -1 and x = 1.
// The absolute value leaves the order of the points open.
TEST(KyGeCircArc3d, ArcsInCrossingPlanes)
{
  const KyGeCircArc3d flat(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, 1.0);
  const KyGeCircArc3d upright(KyGePoint3d::kOrigin, KyGeVector3d::kYAxis, 1.0);
  std::vector<KyGePoint3d> points;
  EXPECT_TRUE(flat.intersectWith(upright, points));
  ASSERT_EQ(points.size(), 2u);
  EXPECT_NEAR(std::abs(points[0].x), 1.0, 1e-12);
}

TEST(KyGeCircArc3d, ThreePointArcAndItsRefusals)
{
  const KyGePoint3d base(kBig, kBig, 0);
  KyGeCircArc3d arc;
  // Three points of a half circle about `base`, through its top. (3,4) and (3,-4) are both at
  // distance 5, but only the first is on the side of the middle point.
  ASSERT_EQ(arc.set(base + KyGeVector3d(5, 0, 0), base + KyGeVector3d(0, 5, 0),
                    base + KyGeVector3d(-5, 0, 0)),
            Kymo::eOk);
  EXPECT_TRUE(arc.center().isEqualTo(base, kTol));
  EXPECT_NEAR(arc.radius(), 5.0, 1e-9);
  EXPECT_NEAR(arc.endAng() - arc.startAng(), std::numbers::pi, 1e-12);
  EXPECT_TRUE(arc.isOn(base + KyGeVector3d(3, 4, 0), kTol));
  EXPECT_FALSE(arc.isOn(base + KyGeVector3d(3, -4, 0), kTol));
  // Kept to show that a refused set() leaves the arc as it was. The first refusal is for points on
  // one line, the second for two equal points.
  const KyGeCircArc3d before = arc;
  EXPECT_EQ(arc.set({0, 0, 0}, {1, 1, 0}, {2, 2, 0}), Kymo::eInvalidInput);
  EXPECT_EQ(arc.set({0, 0, 0}, {0, 0, 0}, {2, 2, 0}), Kymo::eInvalidInput);
  EXPECT_TRUE(arc.center().isEqualTo(before.center()));
  // Clockwise through three points in 2d.
  const KyGeCircArc2d cw(KyGePoint2d(-1, 0), KyGePoint2d(0, 1), KyGePoint2d(1, 0));
  // From (-1,0) over (0,1) to (1,0) the arc turns clockwise. The start and end must stay in the
  // order given and not be swapped to make the arc counter-clockwise.
  EXPECT_TRUE(cw.isClockWise());
  EXPECT_TRUE(cw.startPoint().isEqualTo({-1, 0}));
  EXPECT_TRUE(cw.endPoint().isEqualTo({1, 0}));
}

// A mirror reverses the turning sense. The arc must become clockwise and keep its parameters, so
// that each one still gives the image of the same point.
TEST(KyGeCircArc2d, MirrorKeepsTheArcOnTheMirroredSide)
{
  // Quarter arc from (1,0) to (0,1) about the origin, mirrored in the y axis.
  KyGeCircArc2d arc(KyGePoint2d::kOrigin, 1.0, 0.0, std::numbers::pi / 2);
  // Taken before the transform, because transformBy changes the arc itself.
  const KyGePoint2d mid = arc.evalPoint(std::numbers::pi / 4);
  KyGeMatrix2d mirror;
  mirror.setToMirroring(KyGeLine2d(KyGePoint2d::kOrigin, KyGeVector2d::kYAxis));
  ASSERT_EQ(arc.transformBy(mirror), Kymo::eOk);
  EXPECT_TRUE(arc.isClockWise());
  EXPECT_TRUE(arc.startPoint().isEqualTo({-1, 0}));
  EXPECT_TRUE(arc.endPoint().isEqualTo({0, 1}));
  // `mid` is const, so a copy of it is mirrored for the comparison.
  EXPECT_TRUE(arc.evalPoint(std::numbers::pi / 4).isEqualTo(KyGePoint2d(mid).transformBy(mirror)));
  // (0.6, 0.8) is on the quarter before the mirror and (-0.6, 0.8) on its image, so an arc left on
  // the old side fails both checks.
  EXPECT_FALSE(arc.isOn({0.6, 0.8}));
  EXPECT_TRUE(arc.isOn({-0.6, 0.8}));
}

TEST(KyGeCircArc3d, UnequalScalingIsRefusedAndTheEllipseTakesIt)
{
  // The reference direction is diagonal on purpose. Stretching x by 2 takes (1,1) to (2,1) and
  // (-1,1) to (-2,1), which are no longer perpendicular, so the ellipse can't simply keep the
  // images as its axes.
  KyGeCircArc3d arc(KyGePoint3d(1, 1, 0), KyGeVector3d::kZAxis, KyGeVector3d(1, 1, 0), 2.0, 0.0,
                    std::numbers::pi / 2);
  KyGeMatrix3d stretch;
  stretch(0, 0) = 2.0;
  EXPECT_EQ(arc.transformBy(stretch), Kymo::eInvalidInput);
  // A tolerance of zero: the refused transform may not touch the radius at all.
  EXPECT_NEAR(arc.radius(), 2.0, 0.0);
  KyGeEllipArc3d ellipse(arc);
  ASSERT_EQ(ellipse.transformBy(stretch), Kymo::eOk);
  // Checks that the points lie on the ellipse and does not compare them by parameter, since new
  // axes may give the same point another parameter.
  for (double t : {0.0, 0.3, std::numbers::pi / 4, std::numbers::pi / 2}) {
    const KyGePoint3d want = arc.evalPoint(t).transformBy(stretch);
    EXPECT_TRUE(ellipse.isOn(want, kTol)) << t;
  }
  EXPECT_TRUE(ellipse.startPoint().isEqualTo(arc.startPoint().transformBy(stretch), kTol));
  EXPECT_TRUE(ellipse.endPoint().isEqualTo(arc.endPoint().transformBy(stretch), kTol));
  EXPECT_GE(ellipse.majorRadius(), ellipse.minorRadius());
  // Uniform scaling keeps the circle and scales the radius.
  EXPECT_EQ(arc.scaleBy(3.0, KyGePoint3d(1, 1, 0)), Kymo::eOk);
  // 2 times 3. It starts from 2 because the refused stretch above left the arc alone.
  EXPECT_NEAR(arc.radius(), 6.0, 1e-12);
}

TEST(KyGeEllipArc2d, UnequalScalingOfA2dArc)
{
  // A clockwise half circle with a diagonal reference direction. The ellipse made from it must
  // first agree with it parameter by parameter, before the stretch by 3 along y is applied.
  const KyGeCircArc2d arc(KyGePoint2d(0, 0), 1.0, 0.0, std::numbers::pi, KyGeVector2d(1, 1), true);
  KyGeEllipArc2d ellipse(arc);
  EXPECT_TRUE(ellipse.startPoint().isEqualTo(arc.startPoint()));
  EXPECT_TRUE(ellipse.evalPoint(1.0).isEqualTo(arc.evalPoint(1.0)));
  KyGeMatrix2d m;
  m(1, 1) = 3.0;
  ASSERT_EQ(ellipse.transformBy(m), Kymo::eOk);
  EXPECT_TRUE(ellipse.isOn(KyGePoint2d(arc.evalPoint(2.0)).transformBy(m), kTol));
  EXPECT_NEAR(ellipse.majorRadius(), 3.0, 1e-12); // the unit circle stretched along y
  EXPECT_NEAR(ellipse.minorRadius(), 1.0, 1e-12);
}

TEST(KyGeCircArc3d, SamplePointsStayWithinTheDeviation)
{
  const KyGeCircArc3d arc(KyGePoint3d(kBig, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis,
                          100.0, 0.0, std::numbers::pi);
  // From coarse to fine, with a radius of 100. Both ends must be sampled exactly, whatever the
  // deviation allowed.
  for (double eps : {10.0, 1.0, 0.01, 1e-4}) {
    SCOPED_TRACE(eps);
    std::vector<KyGePoint3d> pts;
    ASSERT_EQ(arc.getSamplePoints(eps, pts), Kymo::eOk);
    EXPECT_TRUE(pts.front().isEqualTo(arc.startPoint(), kTol));
    EXPECT_TRUE(pts.back().isEqualTo(arc.endPoint(), kTol));
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      // A chord is furthest from its arc at its middle, where the gap is the radius less the
      // distance to the centre. The small factor on the limit leaves room for rounding.
      const KyGePoint3d mid = pts[i] + (pts[i + 1] - pts[i]) * 0.5;
      EXPECT_LE(100.0 - mid.distanceTo(arc.center()), eps * (1 + 1e-9));
    }
  }
  std::vector<KyGePoint3d> pts;
  EXPECT_EQ(arc.getSamplePoints(0.0, pts), Kymo::eInvalidInput);
  // NaN compares false with everything, so a plain test for "not above zero" written as eps <= 0
  // would let it through. It must be refused like zero, which no finite number of points could
  // meet.
  EXPECT_EQ(arc.getSamplePoints(std::nan(""), pts), Kymo::eInvalidInput);
}

TEST(KyGeCircArc3d, BoundBlockLengthReversal)
{
  // The sweep runs from -45 to 90 degrees, three quarters of pi. Its lowest point is the start, at
  // y = -2 sin 45 = -1.414, and its length is the radius 2 times the sweep.
  const KyGeCircArc3d arc(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 2.0,
                          -std::numbers::pi / 4, std::numbers::pi / 2);
  KyGePoint3d lo, hi;
  // The box can't be had from the end points alone: they lie at x = 1.414 and x = 0, while the arc
  // reaches x = 2 between them.
  arc.orthoBoundBlock().getMinMaxPoints(lo, hi);
  EXPECT_NEAR(hi.x, 2.0, 1e-12); // the extreme at angle 0 lies inside the sweep
  EXPECT_NEAR(lo.y, -std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(hi.y, 2.0, 1e-12);
  EXPECT_NEAR(arc.length(arc.startAng(), arc.endAng()), 2.0 * 0.75 * std::numbers::pi, 1e-12);
  KyGeCircArc3d reversed = arc;
  // Reversed on a copy, so the original is still there to compare with. The ends change places,
  // but the points covered stay the same.
  reversed.reverseParam();
  EXPECT_TRUE(reversed.startPoint().isEqualTo(arc.endPoint()));
  EXPECT_TRUE(reversed.endPoint().isEqualTo(arc.startPoint()));
  EXPECT_TRUE(reversed.isOn(arc.evalPoint(0.1)));
  EXPECT_FALSE(arc.isClosed());
  // Given no angles, the arc is a full circle and counts as closed.
  EXPECT_TRUE(KyGeCircArc3d(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, 1.0).isClosed());
}

struct SegCase {
  const char* name;
  KyGePoint2d a0, a1, b0, b1;
  int count;
};

TEST(KyGeLineSeg2d, SegmentIntersections)
{
  // Meeting at an end counts as a hit, and stopping 0.1 short does not. Collinear segments that
  // overlap have no single point to report and give 0; the overlap test below covers them.
  const SegCase cases[] = {
      {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, 1},
      {"touchingAtEnd", {0, 0}, {1, 0}, {1, 0}, {1, 5}, 1},
      {"shortOfTheOther", {0, 0}, {0.9, 0}, {1, -1}, {1, 1}, 0},
      {"parallel", {0, 0}, {1, 0}, {0, 1}, {1, 1}, 0},
      {"collinearOverlapGivesNoPoints", {0, 0}, {2, 0}, {1, 0}, {3, 0}, 0},
      {"huge", {kBig, kBig}, {kBig + 2, kBig + 2}, {kBig, kBig + 2}, {kBig + 2, kBig}, 1},
      // Far from the origin at a shallow angle: the carrier lines' closest
      // points, worked out apart, differ by far more than the tolerance.
      {"farAndShallow",
       {45300, 7728.9601409165771},
       {45300 + 0.11111 * 20000, 7728.9601409165771 + 0.91111 * 20000},
       {47405, 24950},
       {47404.114, 25091.06},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyGeLineSeg2d a(c.a0, c.a1), b(c.b0, c.b1);
    int count = -1;
    KyGePoint2d p1, p2;
    a.intersectWith(b, count, p1, p2);
    EXPECT_EQ(count, c.count);
    // p1 holds a result only when something was hit, and it must then lie on both segments, not
    // merely on the lines that carry them.
    if (count == 1) {
      EXPECT_TRUE(a.isOn(p1));
      EXPECT_TRUE(b.isOn(p1));
    }
  }
}

TEST(KyGeLineSeg2d, OverlapOfCollinearSegments)
{
  // The caller owns the entity handed back. `seg` below refers into it, so `seg` must not be used
  // once a later overlap() call is given the same pointer.
  std::unique_ptr<KyGeLinearEnt2d> common;
  // The second segment is given backwards, from 3 to 1. The common part still runs from 1 to 2, in
  // the direction of the first.
  ASSERT_TRUE(KyGeLineSeg2d({0, 0}, {2, 0}).overlap(KyGeLineSeg2d({3, 0}, {1, 0}), common));
  // The kind is checked first because the static_cast below would not notice a wrong one.
  ASSERT_TRUE(common->isKindOf(KyGe::kLineSeg2d));
  const auto& seg = static_cast<const KyGeLineSeg2d&>(*common);
  EXPECT_TRUE(seg.startPoint().isEqualTo({1, 0}));
  EXPECT_TRUE(seg.endPoint().isEqualTo({2, 0}));
  // Touching in the single point (1,0) counts as an overlap, while parallel segments apart from
  // each other do not.
  EXPECT_TRUE(KyGeLineSeg2d({0, 0}, {1, 0}).overlap(KyGeLineSeg2d({1, 0}, {2, 0}), common));
  EXPECT_FALSE(KyGeLineSeg2d({0, 0}, {1, 0}).overlap(KyGeLineSeg2d({0, 1}, {2, 1}), common));
}

TEST(KyGeLinearEnt3d, SkewLinesAndKinds)
{
  KyGePoint3d p;
  // These lines are not parallel, yet they pass each other at a distance of 1 along z, so there is
  // no intersection.
  EXPECT_FALSE(KyGeLine3d({0, 0, 0}, KyGeVector3d::kXAxis)
                   .intersectWith(KyGeLine3d({0, 0, 1}, KyGeVector3d::kYAxis), p));
  EXPECT_TRUE(KyGeRay3d({0, 0, 0}, KyGeVector3d::kXAxis)
                  .intersectWith(KyGeLine3d({5, 3, 0}, KyGeVector3d::kYAxis), p));
  EXPECT_TRUE(p.isEqualTo({5, 0, 0}));
  // The line crosses the x axis at -5, behind the start of the ray. The same crossing at +5 was a
  // hit.
  EXPECT_FALSE(KyGeRay3d({0, 0, 0}, KyGeVector3d::kXAxis)
                   .intersectWith(KyGeLine3d({-5, 3, 0}, KyGeVector3d::kYAxis), p));
  const KyGeLineSeg2d seg;
  // Written as plain numbers to pin the values of the type codes: a change in their order fails
  // here even if the code still compiles.
  EXPECT_EQ(seg.type(), 22);
  EXPECT_EQ(KyGeCircArc2d().type(), 10);
  // A kind test accepts the ancestors of a type as well as the type itself, but not a sibling such
  // as the arc.
  EXPECT_TRUE(seg.isKindOf(KyGe::kLinearEnt2d));
  EXPECT_TRUE(seg.isKindOf(KyGe::kCurve2d));
  EXPECT_FALSE(seg.isKindOf(KyGe::kCircArc2d));
  // Copied through the base pointer, the segment must keep its own type.
  const std::unique_ptr<KyGeCurve2d> copy = seg.copy();
  EXPECT_EQ(copy->type(), KyGe::kLineSeg2d);
}

TEST(KyGeLineSeg3d, ParametersAndLengths)
{
  KyGeLineSeg3d seg({1, 0, 0}, {1, 10, 0});
  // (5,5,0) projects onto (1,5,0), half way along the 10 long segment. A point past the end is
  // held at 1 and does not give 2.
  EXPECT_NEAR(seg.paramOf({5, 5, 0}), 0.5, 1e-15);
  EXPECT_NEAR(seg.paramOf({1, 20, 0}), 1.0, 0.0); // clamped to the end
  EXPECT_NEAR(seg.paramAtLength(0.0, 2.5), 0.25, 1e-15);
  // With `false` the length is measured backwards: 2.5 of 10 before the end is 0.75.
  EXPECT_NEAR(seg.paramAtLength(1.0, 2.5, false), 0.75, 1e-15);
  EXPECT_NEAR(seg.distanceTo({4, 5, 0}), 3.0, 1e-15);
  // Trimming changes the segment itself, so the end moves to y = 5 and later calls see the shorter
  // one. The default interval is refused and leaves it so, as the reversal shows by starting at y
  // = 5.
  ASSERT_EQ(seg.setInterval(KyGeInterval(0.0, 0.5)), Kymo::eOk);
  EXPECT_TRUE(seg.endPoint().isEqualTo({1, 5, 0}));
  EXPECT_EQ(seg.setInterval(KyGeInterval()), Kymo::eInvalidInput);
  seg.reverseParam();
  EXPECT_TRUE(seg.startPoint().isEqualTo({1, 5, 0}));
}

} // namespace

namespace {

TEST(KyGeEllipArc3d, NumericalIntersectionsConverge)
{
  // Two ellipses, 4 by 1 and 1 by 4, cross where x and y both have a square of 16/17, about 0.97
  // from the centre each way, once in each quadrant.
  const KyGeEllipArc3d wide(KyGePoint3d(kBig, 0, 0), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis,
                            4.0, 1.0);
  const KyGeEllipArc3d tall(KyGePoint3d(kBig, 0, 0), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis,
                            1.0, 4.0);
  std::vector<KyGePoint3d> points;
  EXPECT_TRUE(wide.intersectWith(tall, points, kTol));
  EXPECT_EQ(points.size(), 4u); // all four, not only the first two
  for (const KyGePoint3d& p : points) {
    EXPECT_TRUE(wide.isOn(p, kTol));
    EXPECT_TRUE(tall.isOn(p, kTol));
  }
  // An unbounded line through the centre, and one tangent at the top.
  EXPECT_TRUE(
      wide.intersectWith(KyGeLine3d(KyGePoint3d(kBig, 0, 0), KyGeVector3d(1, 1, 0)), points, kTol));
  // `points` still held four entries before this call, so the results must replace the old
  // contents and not be added to them.
  EXPECT_EQ(points.size(), 2u);
  EXPECT_TRUE(
      wide.intersectWith(KyGeLine3d(KyGePoint3d(kBig, 1, 0), KyGeVector3d::kXAxis), points, kTol));
  // The top of the ellipse is at y = 1. A touching line must give one point, not two nearly equal
  // ones, and a line at 1.1 gives none.
  EXPECT_EQ(points.size(), 1u);
  EXPECT_FALSE(wide.intersectWith(KyGeLine3d(KyGePoint3d(kBig, 1.1, 0), KyGeVector3d::kXAxis),
                                  points, kTol));
  // The circle's length from the numerical default agrees with the closed form.
  const KyGeEllipArc3d circle(KyGeCircArc3d(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, 2.0));
  EXPECT_NEAR(circle.length(0.0, 2 * std::numbers::pi), 4 * std::numbers::pi, 1e-9);
  // On radius 2 a length of pi spans an angle of pi / 2.
  EXPECT_NEAR(circle.paramAtLength(0.0, std::numbers::pi), std::numbers::pi / 2, 1e-9);
}

} // namespace

namespace {
/// The parameter of the nearest of many samples of the curve's interval.
double sampledNearest(const KyGeEllipArc3d& curve, const KyGePoint3d& point)
{
  // On a full ellipse the true parameter is at most about 1.6e-5 from a sample. Near the minimum
  // the distance changes with the square of that, well inside the 1e-6 allowed below.
  constexpr int kSamples = 200'000;
  const double step = (curve.endAng() - curve.startAng()) / kSamples;
  double best = curve.startAng(), bestDistance = point.distanceTo(curve.evalPoint(best));
  // Runs up to and including kSamples, so the end of an arc is tried as well as its start. Of
  // equally near samples the first is kept.
  for (int i = 1; i <= kSamples; ++i) {
    const double t = curve.startAng() + i * step;
    if (const double d = point.distanceTo(curve.evalPoint(t)); d < bestDistance)
      best = t, bestDistance = d;
  }
  return best;
}
} // namespace

// The nearest point of an ellipse is found in closed form wherever the point
// lies: outside, inside where two points are nearest alike, at the centre,
// above the plane; on an arc, where the whole ellipse's nearest point lies off
// it, an end or another point of the arc is.
TEST(KyGeEllipArc3d, NearestPointsMatchADenseSearch)
{
  const KyGeEllipArc3d flat(KyGePoint3d(1, 2, 0), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 4.0,
                            1.0);
  const KyGeEllipArc3d round(KyGePoint3d::kOrigin, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 2.0,
                             2.0);
  const KyGeEllipArc3d quarter(KyGePoint3d::kOrigin, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis,
                               4.0, 1.0, 0.0, std::numbers::pi / 2);
  // (0, 0.6, 0.8) has length 1 and is perpendicular to the x axis, so the radii 3 and 2 apply
  // unchanged in the tilted plane.
  const KyGeEllipArc3d tilted(KyGePoint3d::kOrigin, KyGeVector3d(0, 0.6, 0.8),
                              KyGeVector3d(1, 0, 0), 3.0, 2.0, 0.0, 2 * std::numbers::pi);
  // The cases refer to the curves above and do not copy them, so the curves must be declared first
  // and outlive the table.
  const struct {
    const char* name;
    const KyGeEllipArc3d& curve;
    KyGePoint3d point;
  } cases[] = {
      {"outside, first quadrant", flat, {4, 4, 0}},
      {"outside, third quadrant", flat, {-6, -1, 0}},
      {"inside near the end of the major axis", flat, {4.5, 2.2, 0}},
      {"inside on the major axis", flat, {2, 2, 0}},
      {"at the centre", flat, {1, 2, 0}},
      {"far away", flat, {1e4, -3e3, 0}},
      {"above the plane", flat, {3, 3, 5}},
      {"a circle's outside", round, {3, 1, 0}},
      {"nearest of the whole lies off the arc", quarter, {-3, -0.5, 0}},
      {"inside below the arc", quarter, {1, -0.2, 0}},
      {"tilted plane", tilted, {1, 2, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double t = c.curve.paramOf(c.point);
    // The parameter must lie within the arc's own interval; for the quarter, an angle of the whole
    // ellipse beyond pi / 2 would be wrong.
    EXPECT_GE(t, c.curve.startAng());
    EXPECT_LE(t, c.curve.endAng());
    const double found = c.point.distanceTo(c.curve.evalPoint(t));
    // Distances are compared, not parameters, because two points can be equally near. From the
    // centre of `flat`, (1,3) and (1,1) are both 1 away.
    const double sampled = c.point.distanceTo(c.curve.evalPoint(sampledNearest(c.curve, c.point)));
    // The closed form may not be worse than the best sample beyond rounding. The next check bounds
    // the gap on the other side as well.
    EXPECT_LE(found, sampled + 1e-9);
    EXPECT_NEAR(found, sampled, 1e-6);
    EXPECT_TRUE(c.curve.closestPointTo(c.point).isEqualTo(c.curve.evalPoint(t)));
  }
}

// A length whose tolerance no halving can meet (below what a double holds of a
// long arc, or an arc as thin as a line) costs a bounded time and stays close.
TEST(KyGeEllipArc3d, LengthCostIsBoundedWhereTheToleranceCantBeMet)
{
  // Near 6.28e12 neighbouring doubles are about 0.001 apart, so 1e-10 is out of reach. The thin
  // ellipse runs along its major axis and back, which is 4 times 1e6. The last case is an ordinary
  // one, for comparison.
  const struct {
    const char* name;
    double major, minor, expected;
  } cases[] = {
      {"longCircle", 1e12, 1e12, 2 * std::numbers::pi * 1e12},
      {"thinEllipse", 1e6, 1e-6, 4e6},
      {"typical", 2.0, 1.0, 9.688448220547675},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyGeEllipArc3d arc(KyGePoint3d(0, 0, 0), KyGeVector3d(1, 0, 0), KyGeVector3d(0, 1, 0),
                             c.major, c.minor);
    // steady_clock can't be set back or forward during the run. It measures elapsed time, so the
    // limit of one second also has to cover a busy machine.
    const auto start = std::chrono::steady_clock::now();
    const double length = arc.length(0, 2 * std::numbers::pi, 1e-10);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // The error allowed is relative: 1e-9 of 4e6 is 0.004 for the thin ellipse.
    EXPECT_NEAR(length, c.expected, c.expected * 1e-9);
  }
}
