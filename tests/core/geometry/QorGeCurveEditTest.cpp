// QorGeCurveEditTest.cpp - intersections, extending, trimming, joining and
// offsetting of host curves, and the sampling and conversion helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "KyDb2dPolyline.h"
#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbEllipse.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyDbSpline.h"
#include "KyDbSymbolTable.h"
#include "KyGeCircArc2d.h"
#include "KyGeCircArc3d.h"
#include "KyGeEllipArc2d.h"
#include "KyGeEllipArc3d.h"
#include "KyGeLine2d.h"
#include "KyGeLine3d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeLineSeg3d.h"
#include "KyGeMatrix3d.h"
#include "KyGePolyline3d.h"
#include "KyGeRay2d.h"
#include "KyGeRay3d.h"
#include "QorGeCurveDistances.h"
#include "QorGeCurveEdit.h"
#include "QorGeCurveSampling.h"
#include "QorGeTolerance.h"

namespace {

using P3 = KyGePoint3d;
using P2 = KyGePoint2d;

KyGeLineSeg3d seg(P3 a, P3 b)
{
  return KyGeLineSeg3d(a, b);
}

// Each row gives a pair of curves, the expected return value and the number of points added. The
// two are independent: a polyline that is missed still returns true with no points, while parallel
// lines, concentric circles and a pairing with an ellipse return false. A caller therefore has to
// look at the points as well as the result.
TEST(QorGeCurveEdit, IntersectCurves3d)
{
  const KyGeLine3d xAxis(P3(0, 0, 0), KyGeVector3d::kXAxis);
  const KyGeLine3d parallel(P3(0, 1, 0), KyGeVector3d::kXAxis);
  const KyGeCircArc3d circle(P3(0, 0, 0), KyGeVector3d::kZAxis, 1.0);
  const KyGeCircArc3d shifted(P3(1, 0, 0), KyGeVector3d::kZAxis, 1.0);
  // The legs rise from (0,-1) to (1,1) and fall to (2,-1), so the x axis cuts them at x = 0.5 and
  // x = 1.5. The bar at y = 0.5 cuts them at x = 0.75 and x = 1.25.
  const KyGePolyline3d zigzag({P3(0, -1, 0), P3(1, 1, 0), P3(2, -1, 0)});
  const KyGeLineSeg3d miss = seg(P3(0, 5, 0), P3(3, 5, 0));
  const KyGeCircArc3d bigger(P3(0, 0, 0), KyGeVector3d::kZAxis, 2.0);
  const KyGeEllipArc3d oval(P3(0, 0, 0), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 2, 1);
  const KyGePolyline3d bar({P3(-1, 0.5, 0), P3(3, 0.5, 0)}); // across both legs of the zigzag
  // The curves are held by reference to their base type, so one table can mix kinds without
  // slicing them. The segments made inside the table stay alive as long as it does, because brace
  // initialization of an aggregate extends the life of temporaries bound to its reference members.
  const struct {
    const char* name;
    const KyGeCurve3d& a;
    const KyGeCurve3d& b;
    bool result;
    std::size_t points;
  } cases[] = {
      {"parallelLines", xAxis, parallel, false, 0},
      {"lineThroughCentre", xAxis, circle, true, 2},
      {"circleAndLine", circle, xAxis, true, 2},
      {"sameArc", circle, circle, false, 0},
      {"twoCircles", circle, shifted, true, 2},
      {"polylineMissed", zigzag, miss, true, 0},
      {"polylineCrossed", zigzag, xAxis, true, 2},
      {"concentricCircles", circle, bigger, false, 0},
      {"segmentsApart", seg(P3(0, 0, 0), P3(1, 0, 0)), seg(P3(2, -1, 0), P3(2, 1, 0)), false, 0},
      {"lineAndEllipse", xAxis, oval, false, 0},
      {"ellipseAndLine", oval, xAxis, false, 0},
      {"twoPolylines", zigzag, bar, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The marker point is there before the call, so the size afterwards is one more than the
    // number of hits.
    std::vector<P3> points{P3(9, 9, 9)};
    EXPECT_EQ(qorIntersectCurves3d(c.a, c.b, points), c.result);
    EXPECT_EQ(points.size(), 1 + c.points); // appended, never cleared
  }
}

/// A full ellipse (or the arc from start to end) about the centre, its major axis along x or y.
KyGeEllipArc3d ellipse(P3 center, bool alongX, double major, double minor, double start = 0.0,
                       double end = 2 * M_PI)
{
  // The minor axis is z cross the major axis, so the parameter runs counter-clockwise seen from
  // +z. With the major axis along x the minor one is +y. With the major axis along y it is -x, so
  // the range 0 to 90 degrees then covers the second quadrant.
  const KyGeVector3d x = alongX ? KyGeVector3d::kXAxis : KyGeVector3d::kYAxis;
  return KyGeEllipArc3d(center, x, KyGeVector3d::kZAxis.crossProduct(x), major, minor, start, end);
}

/// True when every expected point is among the points and the counts agree.
bool sameSet(const std::vector<P3>& points, const std::vector<P3>& expected)
{
  // Order does not matter. The expected points in a list are distinct, so each needs a match of
  // its own, and with equal counts no room is left for a hit reported twice. An empty expected
  // list matches only an empty result.
  return points.size() == expected.size() &&
         std::all_of(expected.begin(), expected.end(), [&](const P3& e) {
           return std::any_of(points.begin(), points.end(),
                              [&](const P3& p) { return p.isEqualTo(e); });
         });
}

// Each pair goes through both functions, the second time with the arguments swapped, so the
// outcome may depend neither on the entry point nor on which ellipse comes first.
TEST(QorGeCurveEdit, EllipsesMeetOnBothArcs)
{
  // Crossed 2 by 1 ellipses meet where x = y = +-2/sqrt 5.
  const double k = 2 / std::sqrt(5.0);
  // With x = y the equation x^2/4 + y^2 = 1 becomes 5x^2/4 = 1, which gives x = 2/sqrt 5, about
  // 0.894. The other three points follow by symmetry.
  const KyGeEllipArc3d wide = ellipse(P3(0, 0, 0), true, 2, 1);
  const KyGeEllipArc3d tall = ellipse(P3(0, 0, 0), false, 2, 1);
  // A hit must lie on the swept part of both curves. In "quarterOfBoth" the first keeps y >= 0 and
  // the second runs from (0,2) to (-1,0), which leaves only (-k,k). "touching" has the ends of the
  // two major axes meeting at x = 2 = 4 - 2 and must give that point once. Coincident ellipses
  // share infinitely many points and are expected to report none.
  const struct {
    const char* name;
    KyGeEllipArc3d a, b;
    std::vector<P3> points;
  } cases[] = {
      {"crossed", wide, tall, {P3(k, k, 0), P3(-k, k, 0), P3(k, -k, 0), P3(-k, -k, 0)}},
      {"upperHalfOfOne",
       ellipse(P3(0, 0, 0), true, 2, 1, 0, M_PI),
       tall,
       {P3(k, k, 0), P3(-k, k, 0)}},
      {"quarterOfBoth",
       ellipse(P3(0, 0, 0), true, 2, 1, 0, M_PI), // tall runs from +y
       ellipse(P3(0, 0, 0), false, 2, 1, 0, M_PI / 2),
       {P3(-k, k, 0)}},
      {"raisedPlane",
       ellipse(P3(0, 0, 5), true, 2, 1),
       ellipse(P3(0, 0, 5), false, 2, 1),
       {P3(k, k, 5), P3(-k, k, 5), P3(k, -k, 5), P3(-k, -k, 5)}},
      {"touching", wide, ellipse(P3(4, 0, 0), true, 2, 1), {P3(2, 0, 0)}},
      {"apart", wide, ellipse(P3(10, 0, 0), true, 2, 1), {}},
      {"nested", wide, ellipse(P3(0, 0, 0), true, 1, 0.5), {}},
      {"same", wide, wide, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<P3> points{P3(9, 9, 9)};
    qorIntersectEllipses3d(c.a, c.b, points);
    // Stops the test before front() and erase(), which are undefined on an empty vector.
    ASSERT_FALSE(points.empty());
    EXPECT_TRUE(points.front().isEqualTo(P3(9, 9, 9))); // appended, never cleared
    // The marker goes away so that only the hits are compared with the expected set.
    points.erase(points.begin());
    EXPECT_TRUE(sameSet(points, c.points)) << points.size();
    std::vector<P3> again;
    // This vector starts empty, so it can be compared whole, without a marker to strip.
    qorIntersectEllipseArcs3d(c.b, c.a, again);
    EXPECT_TRUE(sameSet(again, c.points));
  }

  // An ellipse standing upright has no outline in plan: it meets nothing.
  const KyGeEllipArc3d upright(P3(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 2, 1);
  std::vector<P3> none;
  // The axes of this ellipse are z and x, so seen from above it shrinks to a stretch of the x
  // axis. Both orders are tried because the edge-on ellipse may arrive as either argument.
  qorIntersectEllipses3d(wide, upright, none);
  qorIntersectEllipses3d(upright, wide, none);
  EXPECT_TRUE(none.empty());

  // The same in 2d, the points dropped to the plane.
  const KyGeEllipArc2d wide2d(P2(0, 0), KyGeVector2d(1, 0), KyGeVector2d(0, 1), 2, 1, 0, M_PI);
  // The minor axis is given as -x, the same quarter turn from the major axis that the 3d helper
  // produces.
  const KyGeEllipArc2d tall2d(P2(0, 0), KyGeVector2d(0, 1), KyGeVector2d(-1, 0), 2, 1);
  std::vector<P2> flat;
  // Only the upper half of the wide ellipse is present, so each call finds (k,k) and (-k,k). Both
  // calls append to the same vector, which makes four points in all.
  qorIntersectEllipses2d(wide2d, tall2d, flat);
  qorIntersectEllipseArcs2d(wide2d, tall2d, flat);
  ASSERT_EQ(flat.size(), 4u);
  for (const P2& p : flat)
    EXPECT_TRUE(p.isEqualTo(P2(k, k)) || p.isEqualTo(P2(-k, k))) << p.x << "," << p.y;
}

TEST(QorGeCurveEdit, EllipseMeetsCircleOnTheCircularArc)
{
  // A 2 by 0.5 ellipse meets the unit circle where x^2 = 0.8 and y^2 = 0.2.
  const double x = std::sqrt(0.8), y = std::sqrt(0.2);
  // Putting y^2 = 1 - x^2 into x^2/4 + 4y^2 = 1 gives 4 - 3.75x^2 = 1, so x^2 = 0.8 and y^2 = 0.2.
  const KyGeEllipArc3d flat = ellipse(P3(0, 0, 0), true, 2, 0.5);
  // The circle's range filters the hits. With the normal at -z the angle grows clockwise from +x,
  // so 0 to 180 degrees passes through (0,-1) and keeps the two lower points. The circle about
  // (0,1.5) has its lowest point at y = 0.5, exactly the top of the ellipse, and that tangency
  // must count once.
  const struct {
    const char* name;
    KyGeCircArc3d circle;
    std::vector<P3> points;
  } cases[] = {
      {"fullCircle",
       KyGeCircArc3d(P3(0, 0, 0), KyGeVector3d::kZAxis, 1.0),
       {P3(x, y, 0), P3(-x, y, 0), P3(x, -y, 0), P3(-x, -y, 0)}},
      {"upperHalf",
       KyGeCircArc3d(P3(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 1.0, 0, M_PI),
       {P3(x, y, 0), P3(-x, y, 0)}},
      {"clockwiseLowerHalf",
       KyGeCircArc3d(P3(0, 0, 0), -KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 1.0, 0, M_PI),
       {P3(x, -y, 0), P3(-x, -y, 0)}},
      {"touchingAtTheTop",
       KyGeCircArc3d(P3(0, 1.5, 0), KyGeVector3d::kZAxis, 1.0),
       {P3(0, 0.5, 0)}},
      {"apart", KyGeCircArc3d(P3(0, 5, 0), KyGeVector3d::kZAxis, 1.0), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<P3> points;
    qorIntersectEllipseCircle3d(flat, c.circle, points);
    EXPECT_TRUE(sameSet(points, c.points)) << points.size();
  }

  const KyGeEllipArc2d flat2d(P2(0, 0), KyGeVector2d(1, 0), KyGeVector2d(0, 1), 2, 0.5);
  // The last argument makes the arc clockwise, so its half turn from +x runs below the x axis,
  // like the "clockwiseLowerHalf" row above.
  const KyGeCircArc2d lower(P2(0, 0), 1.0, 0, M_PI, KyGeVector2d(1, 0), true);
  std::vector<P2> points{P2(9, 9)};
  qorIntersectEllipseCircle2d(flat2d, lower, points);
  ASSERT_EQ(points.size(), 3u);
  // Index 0 is the marker put in before the call; the two hits follow it.
  for (std::size_t i = 1; i < points.size(); ++i)
    EXPECT_TRUE(points[i].isEqualTo(P2(x, -y)) || points[i].isEqualTo(P2(-x, -y)));
}

TEST(QorGeCurveEdit, FirstIntersectionAndSameCircle)
{
  // The line meets the circle at x = -1 and x = 1. Coming from x = -10 it reaches -1 first, and
  // the count still reports both crossings.
  const KyGeLine3d line(P3(-10, 0, 0), KyGeVector3d::kXAxis);
  const KyGeCircArc3d circle(P3(0, 0, 0), KyGeVector3d::kZAxis, 1.0);
  int count = 0;
  P3 hit;
  ASSERT_TRUE(qorFirstIntersectionOnLine3d(line, circle, count, hit));
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(hit.isEqualTo(P3(-1, 0, 0)));
  // An unbounded line is refused as the second curve, although the two lines do cross at the
  // origin. The next test shows that a bounded segment is accepted in 3d.
  EXPECT_FALSE(qorFirstIntersectionOnLine3d(line, KyGeLine3d(P3(0, 0, 0), KyGeVector3d::kYAxis),
                                            count, hit));

  // This arc spans only 0.5 to 2 radians of the circle. The comparison looks at the carrying
  // circle and not at the angles, so the arc still counts as the same circle.
  const KyGeCircArc3d part(P3(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 1.0, 0.5, 2);
  EXPECT_TRUE(qorIsSameCircle3d(circle, part));
  EXPECT_FALSE(qorIsSameCircle3d(circle, KyGeCircArc3d(P3(0, 0, 0), KyGeVector3d::kZAxis, 1.1)));
}

// The first hit is the one met first going along the line, whichever way it runs.
TEST(QorGeCurveEdit, FirstIntersectionAlongTheLine)
{
  const KyGeLine3d fromLeft(P3(-10, 0, 0), KyGeVector3d::kXAxis);
  const KyGeLine3d fromRight(P3(10, 0, 0), -KyGeVector3d::kXAxis);
  const KyGeCircArc3d circle(P3(0, 0, 0), KyGeVector3d::kZAxis, 1.0);
  // Counted from +y, the half turn goes through (-1,0) to (0,-1). A line coming from the right
  // would meet the full circle at (1,0) first, but that point is off the arc, so the count is 1
  // and the hit is (-1,0).
  const KyGeCircArc3d leftHalf(P3(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kYAxis, 1.0, 0,
                               qorPi);
  const KyGeLineSeg3d upright = seg(P3(0.5, -1, 0), P3(0.5, 1, 0));
  const KyGeEllipArc3d oval(P3(0, 0, 0), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 2, 1);
  const KyGeLine3d above(P3(0, 5, 0), KyGeVector3d::kXAxis);
  // The last three columns are the return value, the number of crossings and the point. Rows that
  // find nothing carry the marker point (7,7,7), because the output point has to keep its old
  // value when the function returns false.
  const struct {
    const char* name;
    const KyGeLine3d& line;
    const KyGeCurve3d& curve;
    bool found;
    int count;
    P3 point;
  } cases[] = {
      {"circleFromTheLeft", fromLeft, circle, true, 2, P3(-1, 0, 0)},
      {"circleFromTheRight", fromRight, circle, true, 2, P3(1, 0, 0)},
      {"arcCrossedOnce", fromRight, leftHalf, true, 1, P3(-1, 0, 0)},
      {"segment", fromRight, upright, true, 1, P3(0.5, 0, 0)},
      {"ellipseRefused", fromRight, oval, false, 0, P3(7, 7, 7)},
      {"circleMissed", above, circle, false, 0, P3(7, 7, 7)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int count = 0;
    P3 hit(7, 7, 7);
    EXPECT_EQ(qorFirstIntersectionOnLine3d(c.line, c.curve, count, hit), c.found);
    // The count is checked only after a hit, so the test fixes no value for it on failure.
    if (c.found) {
      EXPECT_EQ(count, c.count);
    }
    EXPECT_TRUE(hit.isEqualTo(c.point)) << hit.x << "," << hit.y;
  }

  // In 2d any linear entity is taken besides an arc.
  const KyGeLine2d leftwards(P2(10, 0), KyGeVector2d(-1, 0));
  // Travelling in -x from x = 10, the line reaches this circle at x = 1 before x = -1, so the
  // first hit is (1,0).
  const KyGeCircArc2d circle2d(P2(0, 0), 1.0);
  const KyGeRay2d ray(P2(0.5, -1), KyGeVector2d(0, 1));
  const KyGeEllipArc2d oval2d(P2(0, 0), KyGeVector2d(1, 0), KyGeVector2d(0, 1), 2, 1);
  const struct {
    const char* name;
    const KyGeCurve2d& curve;
    bool found;
    int count;
    P2 point;
  } flat[] = {
      {"circle", circle2d, true, 2, P2(1, 0)},
      {"ray", ray, true, 1, P2(0.5, 0)},
      {"ellipseRefused", oval2d, false, 0, P2(7, 7)},
  };
  for (const auto& c : flat) {
    SCOPED_TRACE(c.name);
    int count = 0;
    P2 hit(7, 7);
    EXPECT_EQ(qorFirstIntersectionOnLine2d(leftwards, c.curve, count, hit), c.found);
    if (c.found) {
      EXPECT_EQ(count, c.count);
    }
    EXPECT_TRUE(hit.isEqualTo(c.point)) << hit.x << "," << hit.y;
  }
}

TEST(QorGeCurveEdit, SameCircleWithinTheEqualPointValue)
{
  // The tolerance is read from the global context instead of being written as a number, so the
  // rows using e / 2 stay inside it if the setting changes. The rows that must differ are off by
  // 0.1.
  const double e = KyGeContext::gTol.equalPoint();
  const struct {
    const char* name;
    P2 centre;
    double radius;
    bool same;
  } cases[] = {
      {"otherAngles", P2(0, 0), 1.0, true},
      {"centreWithinTolerance", P2(e / 2, 0), 1.0, true},
      {"radiusWithinTolerance", P2(0, 0), 1.0 + e / 2, true},
      {"otherCentre", P2(0.1, 0), 1.0, false},
      {"otherRadius", P2(0, 0), 1.1, false},
  };
  const KyGeCircArc2d circle(P2(0, 0), 1.0);
  const KyGeCircArc3d circle3d(P3(0, 0, 0), KyGeVector3d::kZAxis, 1.0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The arc spans 0.5 to 2 radians in every row while the circle it is compared with is full, so
    // angles that influenced the answer would break the rows expecting true.
    const KyGeCircArc2d arc(c.centre, c.radius, 0.5, 2);
    EXPECT_EQ(qorIsSameCircle2d(circle, arc), c.same);
    const KyGeCircArc3d arc3d(P3(c.centre.x, c.centre.y, 0), KyGeVector3d::kZAxis,
                              KyGeVector3d::kXAxis, c.radius, 0.5, 2);
    EXPECT_EQ(qorIsSameCircle3d(circle3d, arc3d), c.same);
  }
}

TEST(QorGeCurveEdit, SegmentsOntoLines)
{
  KyGeLineSeg3d s = seg(P3(0, 0, 0), P3(1, 0, 0));
  qorExtendStartToLine(s, KyGeLine3d(P3(0, 5, 0), KyGeVector3d::kXAxis)); // parallel
  EXPECT_TRUE(s.startPoint().isEqualTo(P3(0, 0, 0)));
  // The calls work on the same segment one after another. It starts as 0 to 1 on the x axis, the
  // parallel line leaves it alone, the end goes out to x = 4, and then the start goes back to x =
  // -2.
  qorExtendEndToLine(s, KyGeLine3d(P3(4, 5, 0), KyGeVector3d::kYAxis));
  EXPECT_TRUE(s.endPoint().isEqualTo(P3(4, 0, 0)));
  qorExtendStartToLine(s, KyGeLine3d(P3(-2, 5, 0), KyGeVector3d::kYAxis));
  EXPECT_TRUE(s.startPoint().isEqualTo(P3(-2, 0, 0)));

  KyGeLineSeg3d a = seg(P3(0, 0, 0), P3(1, 0, 0)), b = seg(P3(2, 1, 0), P3(2, 2, 0));
  // The first segment lies on y = 0 and the second on x = 2, so their lines cross at (2,0,0). The
  // end of the first and the start of the second move there; the outer ends must stay.
  qorJoinSegments(a, b);
  EXPECT_TRUE(a.endPoint().isEqualTo(P3(2, 0, 0)));
  EXPECT_TRUE(b.startPoint().isEqualTo(P3(2, 0, 0)));
  EXPECT_TRUE(a.startPoint().isEqualTo(P3(0, 0, 0)));
  EXPECT_TRUE(b.endPoint().isEqualTo(P3(2, 2, 0)));

  KyGeLineSeg3d c = seg(P3(0, 0, 0), P3(1, 0, 0)), d = seg(P3(2, 1, 0), P3(3, 1, 0));
  qorJoinSegments(c, d); // parallel: no corner
  EXPECT_TRUE(c.endPoint().isEqualTo(P3(1, 0, 0)));
  EXPECT_TRUE(d.startPoint().isEqualTo(P3(2, 1, 0)));
}

TEST(QorGeCurveEdit, EndsOfTwoDimensionalCurves)
{
  KyGeLineSeg2d line(P2(0, 0), P2(4, 0));
  qorSetEndPoint2d(line, P2(0, 0)); // the start itself: unchanged
  EXPECT_TRUE(line.endPoint().isEqualTo(P2(4, 0)));
  qorSetEndPoint2d(line, P2(6, 1));
  EXPECT_TRUE(line.endPoint().isEqualTo(P2(6, 1)));
  qorSetStartPoint2d(line, P2(-1, 0));
  EXPECT_TRUE(line.startPoint().isEqualTo(P2(-1, 0)));

  KyGeCircArc2d arc(P2(0, 0), 1.0, 0.0, qorPi);
  // (0,-1) lies at 270 degrees on the same circle. The start stays at 0, so the sweep grows from
  // pi to 1.5 pi.
  qorSetEndPoint2d(arc, P2(0, -1)); // three quarters now, same circle
  EXPECT_TRUE(arc.endPoint().isEqualTo(P2(0, -1)));
  EXPECT_TRUE(arc.center().isEqualTo(P2(0, 0)));
  EXPECT_NEAR(arc.endAng() - arc.startAng(), 1.5 * qorPi, 1e-9);

  KyGeCircArc2d trimmed(P2(0, 0), 1.0, 0.0, qorPi);
  // Parameters of an arc are angles in radians, so this cuts the half circle at its top and leaves
  // 90 to 180 degrees.
  qorTrimStartAtParam2d(trimmed, qorHalfPi);
  EXPECT_TRUE(trimmed.startPoint().isEqualTo(P2(0, 1)));
  // The start is already at 90 degrees after the previous trim, so cutting the end at that same
  // angle would give a zero sweep.
  qorTrimEndAtParam2d(trimmed, qorHalfPi); // would leave nothing: unchanged
  EXPECT_TRUE(trimmed.endPoint().isEqualTo(P2(-1, 0)));
  KyGeLineSeg2d cut(P2(0, 0), P2(4, 0));
  // Parameters of a segment run from 0 to 1 as a fraction of its length: 0.25 of 4 puts the new
  // end at x = 1.
  qorTrimEndAtParam2d(cut, 0.25);
  EXPECT_TRUE(cut.endPoint().isEqualTo(P2(1, 0)));
  qorTrimEndAtParam2d(cut, 0.0); // would leave nothing: unchanged
  EXPECT_TRUE(cut.endPoint().isEqualTo(P2(1, 0)));
}

// The ends that stay and the ends that move, for each way of moving one.
TEST(QorGeCurveEdit, TwoDimensionalEndsMoveOrStay)
{
  // Beside the start of the half circle from 0 to 180 degrees.
  const double t = 0.002 * qorPi;
  // The point m lies 0.36 degrees round the circle from the start s.
  const P2 s(1, 0), m(std::cos(t), std::sin(t));
  // This point is on the straight line through s and m, three times as far out. No circle passes
  // through three points in a line, and the row that uses it expects the arc to stay as it was.
  const P2 beyondM = s + (m - s) * 3;
  // Each row holds an edit and the two ends expected after it. The segment starts out as (0,0) to
  // (4,0) and the arc as (1,0) to (-1,0), so a row that lists those ends again expects the edit to
  // be refused. That covers trims and moves which would bring one end onto the other.
  const struct {
    const char* name;
    std::function<void(KyGeCurve2d&)> edit;
    bool arc;
    P2 start, end;
  } cases[] = {
      {"segmentStartTrimmed", [](KyGeCurve2d& c) { qorTrimStartAtParam2d(c, 0.25); }, false,
       P2(1, 0), P2(4, 0)},
      {"segmentStartTrimmedToItsEnd", [](KyGeCurve2d& c) { qorTrimStartAtParam2d(c, 1.0); }, false,
       P2(0, 0), P2(4, 0)},
      {"segmentStartOntoItsEnd", [](KyGeCurve2d& c) { qorSetStartPoint2d(c, P2(4, 0)); }, false,
       P2(0, 0), P2(4, 0)},
      {"arcEndTrimmed", [](KyGeCurve2d& c) { qorTrimEndAtParam2d(c, qorHalfPi); }, true, P2(1, 0),
       P2(0, 1)},
      {"arcStartTrimmedToItsEnd", [](KyGeCurve2d& c) { qorTrimStartAtParam2d(c, qorPi); }, true,
       P2(1, 0), P2(-1, 0)},
      {"arcEndInLineWithItsBend", [&](KyGeCurve2d& c) { qorSetEndPoint2d(c, beyondM); }, true,
       P2(1, 0), P2(-1, 0)},
      {"arcEndOntoItsStart", [](KyGeCurve2d& c) { qorSetEndPoint2d(c, P2(1, 0)); }, true, P2(1, 0),
       P2(-1, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The edits take the base class, so one pointer serves for both kinds, and a fresh curve is
    // built for each row so that no edit affects the next.
    std::unique_ptr<KyGeCurve2d> curve;
    if (c.arc)
      curve = std::make_unique<KyGeCircArc2d>(P2(0, 0), 1.0, 0.0, qorPi);
    else
      curve = std::make_unique<KyGeLineSeg2d>(P2(0, 0), P2(4, 0));
    c.edit(*curve);
    P2 start, end;
    ASSERT_TRUE(curve->hasStartPoint(start) && curve->hasEndPoint(end));
    EXPECT_TRUE(start.isEqualTo(c.start)) << start.x << "," << start.y;
    EXPECT_TRUE(end.isEqualTo(c.end)) << end.x << "," << end.y;
  }

  // Other curves are left alone.
  KyGeEllipArc2d oval(P2(0, 0), KyGeVector2d(1, 0), KyGeVector2d(0, 1), 2, 1, 0, qorPi);
  // Four edits run in a row and the ends are checked once afterwards, so one edit that touched the
  // ellipse would be enough to fail the checks.
  qorSetEndPoint2d(oval, P2(5, 5));
  qorSetStartPoint2d(oval, P2(5, 5));
  qorTrimStartAtParam2d(oval, 1);
  qorTrimEndAtParam2d(oval, 2);
  EXPECT_TRUE(oval.startPoint().isEqualTo(P2(2, 0)));
  EXPECT_TRUE(oval.endPoint().isEqualTo(P2(-2, 0)));
}

// Moving one end keeps the other and the arc's bend near the end that stays.
TEST(QorGeCurveEdit, ArcEndsMoveAlongTheirCircle)
{
  // The sweep column tells the two arcs between the same ends apart. Moving the start to (0,-1)
  // with the end kept at 180 degrees gives -90 to 180, three quarters of a turn, and not the
  // quarter from 180 to 270. The last row would leave no arc, so the half turn stays.
  const struct {
    const char* name;
    bool atEnd;
    P2 point, start, end;
    double sweep;
  } cases[] = {
      {"end beyond the start", true, P2(0, -1), P2(1, 0), P2(0, -1), 1.5 * qorPi},
      {"start beyond the end", false, P2(0, -1), P2(0, -1), P2(-1, 0), 1.5 * qorPi},
      {"start onto the arc", false, P2(0, 1), P2(0, 1), P2(-1, 0), qorHalfPi},
      {"start onto the end: unchanged", false, P2(-1, 0), P2(1, 0), P2(-1, 0), qorPi},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyGeCircArc2d arc(P2(0, 0), 1.0, 0.0, qorPi);
    c.atEnd ? qorSetEndPoint2d(arc, c.point) : qorSetStartPoint2d(arc, c.point);
    EXPECT_TRUE(arc.center().isEqualTo(P2(0, 0)));
    EXPECT_TRUE(arc.startPoint().isEqualTo(c.start));
    EXPECT_TRUE(arc.endPoint().isEqualTo(c.end));
    KyGeInterval interval;
    arc.getInterval(interval);
    // The length of the interval is compared and not the angles themselves, because a start at -90
    // degrees may equally be stored as 270.
    EXPECT_NEAR(interval.length(), c.sweep, 1e-9);
  }
}

// An arc that misses its boundary reaches it along its full circle, at the
// crossing nearer the end being moved.
TEST(QorGeCurveEdit, ArcsExtendToTheNearerCrossingOfTheirCircle)
{
  // The line y = -0.5 meets the unit circle at x = +-sqrt 0.75, that is at 330 and 210 degrees.
  // The arc covers 0 to 45 degrees and misses both. "Nearer" is measured in a straight line: from
  // the end at (0.707,0.707) the right-hand crossing is about 1.22 away and the left-hand one
  // about 1.98, although going counter-clockwise reaches 210 degrees first.
  const KyGeLineSeg3d line = seg(P3(-2, -0.5, 0), P3(2, -0.5, 0));
  const KyGeCircArc3d circle(P3(2, 0, 0), KyGeVector3d::kZAxis, 1.5);
  // Subtracting x^2 + y^2 = 1 from (x - 2)^2 + y^2 = 2.25 leaves 4 - 4x = 1.25, so x = 0.6875. The
  // upper crossing lies at about 46.6 degrees, just past the arc's end at 45.
  const double meet = 0.6875; // where the unit circle meets that circle
  const struct {
    const char* name;
    bool atEnd;
    const KyGeCurve3d& boundary;
    P3 moved;
  } cases[] = {
      {"end to a line", true, line, P3(std::sqrt(0.75), -0.5, 0)},
      {"start to a line", false, line, P3(std::sqrt(0.75), -0.5, 0)},
      {"end to a circle", true, circle, P3(meet, std::sqrt(1 - meet * meet), 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyGeCircArc3d arc(P3(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 1.0, 0.0, qorPi / 4);
    // Read before the edit, since the arc is changed in place.
    const P3 kept = c.atEnd ? arc.startPoint() : arc.endPoint();
    c.atEnd ? qorExtendEndToBoundary(arc, c.boundary) : qorExtendStartToBoundary(arc, c.boundary);
    EXPECT_TRUE(arc.center().isEqualTo(P3(0, 0, 0)));
    EXPECT_TRUE((c.atEnd ? arc.endPoint() : arc.startPoint()).isEqualTo(c.moved));
    EXPECT_TRUE((c.atEnd ? arc.startPoint() : arc.endPoint()).isEqualTo(kept));
  }
}

TEST(QorGeCurveEdit, ExtendAndTrimToBoundaries)
{
  // Each row edits a new segment from (0,0) to (1,0). The same call lengthens or shortens it
  // depending on where the boundary lies: x = 3 extends the end and x = 0.5 cuts it back.
  const struct {
    const char* name;
    KyGeLineSeg3d boundary;
    bool atEnd;
    P3 start, end;
  } cases[] = {
      {"extendEnd", seg(P3(3, -1, 0), P3(3, 1, 0)), true, P3(0, 0, 0), P3(3, 0, 0)},
      {"trimEnd", seg(P3(0.5, -1, 0), P3(0.5, 1, 0)), true, P3(0, 0, 0), P3(0.5, 0, 0)},
      {"extendStart", seg(P3(-2, -1, 0), P3(-2, 1, 0)), false, P3(-2, 0, 0), P3(1, 0, 0)},
      // The boundary's carrying line counts, not just the segment.
      {"beyondBoundaryEnd", seg(P3(5, 1, 0), P3(5, 2, 0)), true, P3(0, 0, 0), P3(5, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyGeLineSeg3d s = seg(P3(0, 0, 0), P3(1, 0, 0));
    c.atEnd ? qorExtendEndToBoundary(s, c.boundary) : qorExtendStartToBoundary(s, c.boundary);
    EXPECT_TRUE(s.startPoint().isEqualTo(c.start));
    EXPECT_TRUE(s.endPoint().isEqualTo(c.end));
  }
  // A segment reaching a boundary arc: the hit nearer the end is taken.
  KyGeLineSeg3d s = seg(P3(-5, 0, 0), P3(-3, 0, 0));
  // The carrying line meets the circle at x = -1 and x = 1. From the end at x = -3 these are 2 and
  // 4 away, so -1 is taken.
  qorExtendEndToBoundary(s, KyGeCircArc3d(P3(0, 0, 0), KyGeVector3d::kZAxis, 1.0));
  EXPECT_TRUE(s.endPoint().isEqualTo(P3(-1, 0, 0)));
  // Starting back towards the circle: the crossing nearer the start.
  KyGeLineSeg3d back = seg(P3(3, 0, 0), P3(5, 0, 0));
  // From the start at x = 3 the crossings at 1 and -1 are 2 and 4 away. Only the start moves, so
  // the segment becomes longer and still ends at x = 5.
  qorExtendStartToBoundary(back, KyGeCircArc3d(P3(0, 0, 0), KyGeVector3d::kZAxis, 1.0));
  EXPECT_TRUE(back.startPoint().isEqualTo(P3(1, 0, 0)));
  EXPECT_TRUE(back.endPoint().isEqualTo(P3(5, 0, 0)));
  // A segment crossing the boundary arc itself is cut where it crosses, not
  // at the crossing of the arc's circle nearer its end.
  KyGeLineSeg3d across = seg(P3(-5, 0, 0), P3(0.5, 0, 0));
  // The end at x = 0.5 is only 0.5 from the crossing at x = 1 and 1.5 from the one at x = -1. The
  // segment itself passes through -1 and never reaches 1, so a real crossing takes precedence over
  // the nearer one on the extension.
  qorExtendEndToBoundary(across, KyGeCircArc3d(P3(0, 0, 0), KyGeVector3d::kZAxis, 1.0));
  EXPECT_TRUE(across.endPoint().isEqualTo(P3(-1, 0, 0)));
  EXPECT_TRUE(across.startPoint().isEqualTo(P3(-5, 0, 0)));
  // An arc's start cut where it crosses a boundary circle.
  KyGeCircArc3d upper(P3(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 1.0, qorPi / 4,
                      qorHalfPi);
  // The boundary meets the unit circle at about 46.6 degrees, inside this arc's range of 45 to 90,
  // so the start moves forward to that point and the end stays at the top.
  qorExtendStartToBoundary(upper, KyGeCircArc3d(P3(2, 0, 0), KyGeVector3d::kZAxis, 1.5));
  EXPECT_TRUE(upper.startPoint().isEqualTo(P3(0.6875, std::sqrt(1 - 0.6875 * 0.6875), 0)));
  EXPECT_TRUE(upper.endPoint().isEqualTo(P3(0, 1, 0)));
  // Curves or boundaries of other kinds change nothing.
  const KyGeEllipArc3d oval(P3(0, 0, 0), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 4, 2);
  KyGeLineSeg3d kept = seg(P3(0, 0, 0), P3(1, 0, 0));
  // The segment's line would meet this ellipse at (4,0,0), yet the end stays at x = 1 because an
  // ellipse is not accepted as a boundary.
  qorExtendEndToBoundary(kept, oval);
  EXPECT_TRUE(kept.endPoint().isEqualTo(P3(1, 0, 0)));
  KyGeEllipArc3d ovalKept = oval;
  // The line x = 3 does cross the ellipse, whose major radius is 4, but an ellipse is not edited
  // either.
  qorExtendEndToBoundary(ovalKept, seg(P3(3, -1, 0), P3(3, 1, 0)));
  EXPECT_TRUE(ovalKept.endPoint().isEqualTo(oval.endPoint()));
  // An arc extended along its own circle to a boundary line.
  KyGeCircArc3d arc(P3(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 1.0, 0.0, qorPi / 4);
  // The line y = 0.5 meets the unit circle at 30 and 150 degrees. The first lies within the arc's
  // 0 to 45, so the end is drawn back from 45 to 30 degrees.
  qorExtendEndToBoundary(arc, seg(P3(-2, 0.5, 0), P3(2, 0.5, 0)));
  EXPECT_TRUE(arc.endPoint().isEqualTo(P3(std::sqrt(0.75), 0.5, 0)));
  EXPECT_TRUE(arc.startPoint().isEqualTo(P3(1, 0, 0)));
}

TEST(QorGeCurveEdit, OffsetCopies)
{
  std::unique_ptr<KyGeCurve3d> copy;
  // A positive distance goes to the right of the direction of travel, seen with the normal
  // pointing at the viewer: direction cross normal. For +x and +z that is -y, so the segment moves
  // to y = -2.
  ASSERT_TRUE(qorOffsetCopy(seg(P3(0, 0, 0), P3(1, 0, 0)), copy, 2, KyGeVector3d::kZAxis));
  // This reference points into the object that copy owns, so it may be used only until the next
  // call replaces that object.
  const auto& moved = static_cast<const KyGeLineSeg3d&>(*copy);
  EXPECT_TRUE(moved.startPoint().isEqualTo(P3(0, -2, 0)));
  EXPECT_TRUE(moved.endPoint().isEqualTo(P3(1, -2, 0)));

  // Seen from below the right-hand side is the other one.
  ASSERT_TRUE(qorOffsetCopy(seg(P3(0, 0, 0), P3(1, 0, 0)), copy, 2, -KyGeVector3d::kZAxis));
  EXPECT_TRUE(static_cast<const KyGeLineSeg3d&>(*copy).startPoint().isEqualTo(P3(0, 2, 0)));
  // Here the direction is +y, and y cross z is +x, so the segment moves to x = 1.
  ASSERT_TRUE(qorOffsetCopy(seg(P3(0, 0, 0), P3(0, 3, 0)), copy, 1, KyGeVector3d::kZAxis));
  EXPECT_TRUE(static_cast<const KyGeLineSeg3d&>(*copy).endPoint().isEqualTo(P3(1, 3, 0)));

  const KyGeCircArc3d arc(P3(0, 0, 0), KyGeVector3d::kZAxis, 2.0);
  // The right-hand side of a counter-clockwise arc is its outside, so a positive distance enlarges
  // the radius: 2 + 1 = 3.
  ASSERT_TRUE(qorOffsetCopy(arc, copy, 1, KyGeVector3d::kZAxis));
  EXPECT_DOUBLE_EQ(static_cast<const KyGeCircArc3d&>(*copy).radius(), 3.0);
  const KyGeCircArc3d part(P3(1, 1, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 2.0, 0,
                           qorHalfPi);
  // A negative distance goes inward: 2 - 1.5 leaves a radius of 0.5, so the end at 90 degrees
  // comes to (1, 1 + 0.5).
  ASSERT_TRUE(qorOffsetCopy(part, copy, -1.5, KyGeVector3d::kZAxis));
  const auto& inner = static_cast<const KyGeCircArc3d&>(*copy);
  EXPECT_TRUE(inner.center().isEqualTo(P3(1, 1, 0)));
  EXPECT_TRUE(inner.endPoint().isEqualTo(P3(1, 1.5, 0))) << "the same sweep, closer in";
  // Emptied here so that the null check at the end shows that neither refused call left a curve
  // behind.
  copy.reset();
  // A radius of 2 - 2 = 0 is already refused, not just a negative one.
  EXPECT_FALSE(qorOffsetCopy(arc, copy, -2, KyGeVector3d::kZAxis)); // would turn inside out
  EXPECT_FALSE(
      qorOffsetCopy(KyGeLine3d(P3(0, 0, 0), KyGeVector3d::kXAxis), copy, 1, KyGeVector3d::kZAxis));
  EXPECT_EQ(copy, nullptr);
}

TEST(QorGeCurveSampling, CountsAndSamples)
{
  const KyGeCircArc2d half(P2(0, 0), 1.0, 0.0, qorPi);
  const KyGeCircArc2d tenDegrees(P2(0, 0), 1.0, 0.0, qorDegreesToRadians(10));
  // The count per full turn is scaled by the sweep: 25 * 180 / 360 = 12.5 is cut to 12. Ten
  // degrees would give 0.69, and there the lower limit of 2 takes over.
  EXPECT_EQ(qorArcSegmentCount2d(half, 25), 12);
  EXPECT_EQ(qorArcSegmentCount2d(tenDegrees, 25), 2);
  KyDbArc entity(P3(0, 0, 0), KyGeVector3d::kZAxis, 1.0, 0.0, qorDegreesToRadians(10));
  // The entity version has no such lower limit: the same 10 degrees at 25 per turn gives 0, so a
  // caller has to be ready for zero.
  EXPECT_EQ(qorCurveSegmentCount(entity, 25), 0);

  std::vector<P3> points;
  // The requested 10 is ignored for a segment, since its two ends describe it fully.
  qorSampleCurve3d(seg(P3(0, 0, 0), P3(1, 0, 0)), points, 10);
  EXPECT_EQ(points.size(), 2u);
  const KyGeCircArc3d quarter(P3(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 1, 0,
                              qorHalfPi);
  // Four pieces need five points. The two points of the earlier call are gone, so this function
  // replaces the contents of the vector.
  qorSampleCurve3d(quarter, points, 4);
  ASSERT_EQ(points.size(), 5u);
  EXPECT_TRUE(points.back().isEqualTo(P3(0, 1, 0)));
  std::vector<P3> appended{P3(7, 7, 7)};
  // Unlike qorSampleCurve3d, this one keeps what is there: the marker plus three samples make
  // four, and index 2 is the middle of the half circle.
  qorSampleCurve2dTo3d(half, appended, 2);
  ASSERT_EQ(appended.size(), 4u);
  EXPECT_TRUE(appended[2].isEqualTo(P3(0, 1, 0)));
}

TEST(QorGeCurveSampling, PointsNearTheEndsAndSamplesOfEachKind)
{
  const KyGeLineSeg2d flat(P2(0, 0), P2(10, 0));
  // The point lies one hundredth of the parameter range in from the end: 0.1 on a segment 10 long,
  // and 0.9 degrees on the quarter circle below.
  EXPECT_TRUE(qorPointNearStart2d(flat).isEqualTo(P2(0.1, 0)));
  EXPECT_TRUE(qorPointNearEnd2d(flat).isEqualTo(P2(9.9, 0)));
  const KyGeCircArc3d quarter(P3(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 1, 0,
                              qorHalfPi);
  const double near = 0.01 * qorHalfPi;
  EXPECT_TRUE(qorPointNearStart3d(quarter).isEqualTo(P3(std::cos(near), std::sin(near), 0)));
  // At 90 degrees minus the small angle, cosine and sine change places, so the expected
  // coordinates are those of the previous check swapped.
  EXPECT_TRUE(qorPointNearEnd3d(quarter).isEqualTo(P3(std::sin(near), std::cos(near), 0)));

  // A quarter of 24 is 6. A quarter of 4 would be 1, and the lower limit raises it to 2, as in 2d.
  EXPECT_EQ(qorArcSegmentCount3d(quarter, 24), 6);
  EXPECT_EQ(qorArcSegmentCount3d(quarter, 4), 2);

  // Two-dimensional samples end exactly at the upper bound; lines give their ends.
  const KyGeCircArc2d quarter2d(P2(0, 0), 1.0, 0.0, qorHalfPi);
  // The marker must disappear: five points after the call mean that the vector was refilled and
  // not added to.
  std::vector<P2> flatPoints{P2(7, 7)};
  qorSampleCurve2d(quarter2d, flatPoints, 4);
  ASSERT_EQ(flatPoints.size(), 5u);
  EXPECT_TRUE(flatPoints[0].isEqualTo(P2(1, 0)));
  // Four steps over 90 degrees are 22.5 degrees each, which is pi/8.
  EXPECT_TRUE(flatPoints[1].isEqualTo(P2(std::cos(qorPi / 8), std::sin(qorPi / 8))));
  EXPECT_EQ(flatPoints[4], quarter2d.endPoint());
  qorSampleCurve2d(flat, flatPoints, 10);
  ASSERT_EQ(flatPoints.size(), 2u);
  EXPECT_TRUE(flatPoints[1].isEqualTo(P2(10, 0)));

  // Entities: a line its ends; an arc n points at its parameters and its end.
  std::vector<P3> points{P3(7, 7, 7)};
  // The vector again holds a marker, and a size of 2 shows that it was replaced.
  qorSampleDbCurve(KyDbLine(P3(0, 0, 0), P3(3, 0, 0)), points, 8);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_TRUE(points[1].isEqualTo(P3(3, 0, 0)));
  const KyDbArc arc(P3(0, 0, 0), KyGeVector3d::kZAxis, 2.0, 0.0, qorHalfPi);
  qorSampleDbCurve(arc, points, 4);
  ASSERT_EQ(points.size(), 5u);
  EXPECT_TRUE(points[0].isEqualTo(P3(2, 0, 0)));
  EXPECT_TRUE(points[2].isEqualTo(P3(2 * std::cos(qorPi / 4), 2 * std::sin(qorPi / 4), 0)));
  EXPECT_TRUE(points[4].isEqualTo(P3(0, 2, 0)));
}

TEST(QorGeCurveSampling, UnboundedFormsOfEachKind)
{
  const auto line2 = qorToUnboundedCurve2d(KyGeLineSeg2d(P2(0, 0), P2(1, 1)));
  ASSERT_NE(line2, nullptr);
  EXPECT_TRUE(line2->isKindOf(KyGe::kLine2d));
  // (-5,-5) lies behind the start of the segment, so it is on the result only if the bounds were
  // really dropped. The checks on the rays and on the 3d segment work the same way.
  EXPECT_TRUE(line2->isOn(P2(-5, -5)));
  const auto ray2 = qorToUnboundedCurve2d(KyGeRay2d(P2(1, 0), KyGeVector2d::kYAxis));
  ASSERT_NE(ray2, nullptr);
  EXPECT_TRUE(ray2->isKindOf(KyGe::kLine2d));
  EXPECT_TRUE(ray2->isOn(P2(1, -5)));
  // A clockwise quarter with its reference along y. Opening it to a full circle must keep the
  // centre, radius, direction and reference vector, so values are chosen that differ from the
  // usual defaults.
  const KyGeCircArc2d cw(P2(1, 1), 2.0, 0.0, qorHalfPi, KyGeVector2d::kYAxis, true);
  const auto circle2 = qorToUnboundedCurve2d(cw);
  ASSERT_NE(circle2, nullptr);
  const auto& full2 = static_cast<const KyGeCircArc2d&>(*circle2);
  EXPECT_TRUE(full2.isClosed());
  EXPECT_TRUE(full2.isClockWise());
  EXPECT_TRUE(full2.center().isEqualTo(P2(1, 1)));
  EXPECT_EQ(full2.radius(), 2.0);
  EXPECT_TRUE(full2.refVec().isCodirectionalTo(KyGeVector2d::kYAxis));
  // The kind of the curve decides, not its shape: this ellipse has equal radii and is still
  // refused.
  EXPECT_EQ(qorToUnboundedCurve2d(KyGeEllipArc2d(KyGeCircArc2d(P2(0, 0), 1.0))), nullptr);

  const auto line3 = qorToUnboundedCurve3d(seg(P3(0, 0, 0), P3(0, 0, 1)));
  ASSERT_NE(line3, nullptr);
  EXPECT_TRUE(line3->isKindOf(KyGe::kLine3d));
  EXPECT_TRUE(line3->isOn(P3(0, 0, -5)));
  const auto ray3 = qorToUnboundedCurve3d(KyGeRay3d(P3(1, 0, 0), KyGeVector3d::kYAxis));
  ASSERT_NE(ray3, nullptr);
  EXPECT_TRUE(ray3->isOn(P3(1, -5, 0)));
  // With the normal at -z, a conversion that rebuilt the circle with +z would fail the check on
  // the normal below.
  const KyGeCircArc3d arc(P3(0, 0, 2), -KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 3, 0, 1);
  const auto circle3 = qorToUnboundedCurve3d(arc);
  ASSERT_NE(circle3, nullptr);
  const auto& full3 = static_cast<const KyGeCircArc3d&>(*circle3);
  EXPECT_TRUE(full3.isClosed());
  EXPECT_TRUE(full3.normal().isEqualTo(-KyGeVector3d::kZAxis));
  EXPECT_EQ(full3.radius(), 3.0);
  EXPECT_EQ(qorToUnboundedCurve3d(KyGeEllipArc3d(arc)), nullptr);
}

TEST(QorGeCurveSampling, PiecesOfArcsAndTransformedCurves)
{
  const KyGeCircArc2d quarter2d(P2(0, 0), 1.0, 0.0, qorHalfPi);
  // For an arc the two limits are angles in radians, so the piece keeps the circle and runs from
  // 0.25 to 0.5.
  const auto piece2 = qorSubCurve2d(quarter2d, 0.25, 0.5);
  ASSERT_NE(piece2, nullptr);
  EXPECT_TRUE(piece2->isKindOf(KyGe::kCircArc2d));
  P2 start2, end2;
  ASSERT_TRUE(piece2->hasStartPoint(start2) && piece2->hasEndPoint(end2));
  EXPECT_TRUE(start2.isEqualTo(P2(std::cos(0.25), std::sin(0.25))));
  EXPECT_TRUE(end2.isEqualTo(P2(std::cos(0.5), std::sin(0.5))));
  // For a segment the limits are fractions: 0.25 and 0.5 of a length of 4 give x = 1 to x = 2.
  const auto line2 = qorSubCurve2d(KyGeLineSeg2d(P2(0, 0), P2(4, 0)), 0.25, 0.5);
  ASSERT_NE(line2, nullptr);
  ASSERT_TRUE(line2->hasStartPoint(start2) && line2->hasEndPoint(end2));
  EXPECT_TRUE(start2.isEqualTo(P2(1, 0)));
  EXPECT_TRUE(end2.isEqualTo(P2(2, 0)));

  const KyGeCircArc3d quarter(P3(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 1, 0,
                              qorHalfPi);
  const auto piece3 = qorSubCurve3d(quarter, 0.25, 0.5);
  ASSERT_NE(piece3, nullptr);
  const auto& arc3 = static_cast<const KyGeCircArc3d&>(*piece3);
  EXPECT_TRUE(arc3.startPoint().isEqualTo(P3(std::cos(0.25), std::sin(0.25), 0)));
  EXPECT_TRUE(arc3.endPoint().isEqualTo(P3(std::cos(0.5), std::sin(0.5), 0)));
  EXPECT_TRUE(arc3.center().isEqualTo(P3(0, 0, 0)));
  EXPECT_EQ(qorSubCurve3d(KyGeEllipArc3d(quarter), 0.25, 0.5), nullptr);

  // A segment that the transform squeezes into one point stays as it was;
  // kinds other than lines and arcs are refused.
  std::unique_ptr<KyGeCurve2d> squeezed = std::make_unique<KyGeLineSeg2d>(P2(1, 0), P2(3, 0));
  KyGeMatrix3d flatten;
  // Projecting along x onto the plane x = 0 sends both (1,0) and (3,0) to the origin. The call
  // still returns eOk, so the status alone does not tell a caller that the curve was left
  // unchanged.
  flatten.setToProjection(KyGePlane(P3(0, 0, 0), KyGeVector3d::kXAxis), KyGeVector3d::kXAxis);
  ASSERT_EQ(qorTransformCurve2d(squeezed, flatten), Kymo::eOk);
  ASSERT_TRUE(squeezed->hasEndPoint(end2));
  EXPECT_TRUE(end2.isEqualTo(P2(3, 0)));
  std::unique_ptr<KyGeCurve2d> moved = std::make_unique<KyGeLineSeg2d>(P2(1, 0), P2(3, 0));
  // The curve stays two-dimensional: the shift by 2 in y is applied and the 5 in z is lost.
  ASSERT_EQ(qorTransformCurve2d(moved, KyGeMatrix3d::translation(KyGeVector3d(0, 2, 5))),
            Kymo::eOk);
  ASSERT_TRUE(moved->hasEndPoint(end2));
  EXPECT_TRUE(end2.isEqualTo(P2(3, 2)));
  std::unique_ptr<KyGeCurve2d> ellipse =
      std::make_unique<KyGeEllipArc2d>(KyGeCircArc2d(P2(0, 0), 1.0));
  EXPECT_EQ(qorTransformCurve2d(ellipse, KyGeMatrix3d::translation(KyGeVector3d(1, 0, 0))),
            Kymo::eInvalidInput);
}

TEST(QorGeCurveSampling, ArcsTurnToThePolylinesNormal)
{
  KyDbPolyline polyline;
  polyline.addVertexAt(0, P2(0, 0), 1.0);
  polyline.addVertexAt(1, P2(2, 0));
  // Counter-clockwise below the chord: normal +z, as the polyline's.
  KyGeCircArc3d same(P3(1, 0, 0), P3(2, -1, 0), P3(3, 0, 0));
  ASSERT_TRUE(same.normal().isEqualTo(KyGeVector3d::kZAxis));
  // This arc is not a segment of the polyline. What differs between the two calls in this test is
  // the polyline's normal, and here it already agrees, so neither direction nor ends may change.
  qorOrientArcToPolyline(same, polyline);
  EXPECT_TRUE(same.normal().isEqualTo(KyGeVector3d::kZAxis));
  EXPECT_TRUE(same.startPoint().isEqualTo(P3(1, 0, 0)));
  KyGeCircArc3d up = same;
  ASSERT_EQ(polyline.setNormal(-KyGeVector3d::kZAxis), Kymo::eOk);
  // The normal now points the other way, so the arc has to be run backwards: its ends change
  // places while it covers the same points. The last check, on (2,-1,0), makes sure that it did
  // not flip to the other side of its chord.
  qorOrientArcToPolyline(up, polyline);
  EXPECT_TRUE(up.normal().isEqualTo(-KyGeVector3d::kZAxis));
  EXPECT_TRUE(up.startPoint().isEqualTo(P3(3, 0, 0)));
  EXPECT_TRUE(up.endPoint().isEqualTo(P3(1, 0, 0)));
  EXPECT_TRUE(up.isOn(P3(2, -1, 0)));
}

TEST(QorGeCurveSampling, EntitiesOfEachKindAndBack)
{
  const auto line = qorCreateEntityFromCurve3d(seg(P3(0, 0, 0), P3(1, 2, 3)));
  // The cast pointer refers into the entity owned by the unique_ptr and is null for another kind,
  // hence the assertion before it is used.
  const auto* dbLine = KyDbLine::cast(line.get());
  ASSERT_NE(dbLine, nullptr);
  EXPECT_TRUE(dbLine->endPoint().isEqualTo(P3(1, 2, 3)));
  const auto lineBack = qorCreateCurveFromEntity(*dbLine);
  ASSERT_NE(lineBack, nullptr);
  EXPECT_TRUE(lineBack->isKindOf(KyGe::kLineSeg3d));

  // An arc facing down: the entity's angles count from its own x direction.
  const KyGeCircArc3d down(P3(1, 1, 1), -KyGeVector3d::kZAxis, KyGeVector3d::kYAxis, 2.0, 0.0,
                           qorHalfPi);
  // With normal -z and reference +y, the arc runs from (1,3,1) to (3,1,1). The checks compare end
  // points and not angles, because the same place has a different angle in the entity.
  const auto arc = qorCreateEntityFromCurve3d(down);
  const auto* dbArc = KyDbArc::cast(arc.get());
  ASSERT_NE(dbArc, nullptr);
  EXPECT_TRUE(dbArc->normal().isEqualTo(-KyGeVector3d::kZAxis));
  KyGePoint3d start, end;
  dbArc->getStartPoint(start);
  dbArc->getEndPoint(end);
  EXPECT_TRUE(start.isEqualTo(down.startPoint()));
  EXPECT_TRUE(end.isEqualTo(down.endPoint()));
  const auto arcBack = qorCreateCurveFromEntity(*dbArc);
  ASSERT_NE(arcBack, nullptr);
  const auto& back = static_cast<const KyGeCircArc3d&>(*arcBack);
  EXPECT_TRUE(back.startPoint().isEqualTo(down.startPoint()));
  EXPECT_TRUE(back.endPoint().isEqualTo(down.endPoint()));

  // A normal along x shows that the plane is taken over from the entity and not assumed to be the
  // xy plane.
  const KyDbCircle dbCircle(P3(0, 0, 5), KyGeVector3d::kXAxis, 3.0);
  const auto circle = qorCreateCurveFromEntity(dbCircle);
  ASSERT_NE(circle, nullptr);
  const auto& round = static_cast<const KyGeCircArc3d&>(*circle);
  EXPECT_TRUE(round.isClosed());
  EXPECT_TRUE(round.normal().isEqualTo(KyGeVector3d::kXAxis));
  EXPECT_EQ(round.radius(), 3.0);

  // Ellipses: the ratio of the radii, the angles of an open one, a full turn for a closed one.
  const KyGeEllipArc3d half(P3(0, 0, 0), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 4.0, 1.0, 0.0,
                            qorPi);
  const auto ellipse = qorCreateEntityFromCurve3d(half);
  const auto* dbEllipse = KyDbEllipse::cast(ellipse.get());
  ASSERT_NE(dbEllipse, nullptr);
  // The entity stores the major axis as a vector of length 4 and the minor radius as a ratio, 1 /
  // 4 = 0.25. On the way back 4 * 0.25 has to give 1 again.
  EXPECT_DOUBLE_EQ(dbEllipse->radiusRatio(), 0.25);
  EXPECT_TRUE(dbEllipse->majorAxis().isEqualTo(KyGeVector3d(4, 0, 0)));
  EXPECT_NEAR(dbEllipse->endAngle(), qorPi, 1e-12);
  const auto ellipseBack = qorCreateCurveFromEntity(*dbEllipse);
  ASSERT_NE(ellipseBack, nullptr);
  const auto& open = static_cast<const KyGeEllipArc3d&>(*ellipseBack);
  EXPECT_DOUBLE_EQ(open.minorRadius(), 1.0);
  EXPECT_NEAR(open.endAng(), qorPi, 1e-12);
  EXPECT_FALSE(open.isClosed());
  const auto whole = qorCreateEntityFromCurve3d(
      KyGeEllipArc3d(P3(0, 0, 0), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 4.0, 1.0));
  const auto* dbWhole = KyDbEllipse::cast(whole.get());
  ASSERT_NE(dbWhole, nullptr);
  EXPECT_TRUE(dbWhole->isClosed());
  // A polyline is not a single curve and an unbounded line has no entity here, so both directions
  // answer with null, which a caller has to check for.
  EXPECT_EQ(qorCreateCurveFromEntity(KyDbPolyline()), nullptr);
  EXPECT_EQ(qorCreateEntityFromCurve3d(KyGeLine3d(P3(0, 0, 0), KyGeVector3d::kXAxis)), nullptr);
}

TEST(QorGeCurveSampling, PolylinesExplodeIntoTheirSegments)
{
  // A bottom leg, a half circle up to (2,2) and back: closed, three segments.
  KyDbPolyline polyline;
  polyline.addVertexAt(0, P2(0, 0));
  // The bulge belongs to the segment that starts at its vertex. A bulge of 1 is a half circle,
  // here with the chord from (2,0) to (2,2), centre (2,1) and radius 1, bowing out to (3,1).
  polyline.addVertexAt(1, P2(2, 0), 1.0);
  polyline.addVertexAt(2, P2(2, 2));
  polyline.setClosed(true);
  std::vector<std::unique_ptr<KyGeCurve3d>> curves;
  qorExplodePolyline(polyline, curves, false);
  ASSERT_EQ(curves.size(), 3u);
  EXPECT_TRUE(curves[0]->isKindOf(KyGe::kLineSeg3d));
  const auto* arc = dynamic_cast<const KyGeCircArc3d*>(curves[1].get());
  ASSERT_NE(arc, nullptr);
  EXPECT_TRUE(arc->isOn(P3(3, 1, 0)));
  EXPECT_TRUE(curves[2]->isKindOf(KyGe::kLineSeg3d));

  std::vector<std::unique_ptr<KyGeCurve2d>> flat;
  qorExplodePolyline2d(polyline, flat);
  ASSERT_EQ(flat.size(), 3u);
  const auto* arc2 = dynamic_cast<const KyGeCircArc2d*>(flat[1].get());
  ASSERT_NE(arc2, nullptr);
  EXPECT_TRUE(arc2->isOn(P2(3, 1)));
  P2 end;
  // The third segment comes from the closed flag alone and must return to the first vertex.
  ASSERT_TRUE(flat[2]->hasEndPoint(end));
  EXPECT_TRUE(end.isEqualTo(P2(0, 0)));

  // Open, the closing leg is left out; a repeated vertex gives nothing.
  polyline.setClosed(false);
  // Emptied so that the next count covers this call alone.
  flat.clear();
  qorExplodePolyline2d(polyline, flat);
  ASSERT_EQ(flat.size(), 2u);
  ASSERT_TRUE(flat[1]->hasEndPoint(end));
  EXPECT_TRUE(end.isEqualTo(P2(2, 2)));
  // The new vertex repeats the last one. The three pairs of neighbours therefore include one of
  // zero length, which must be skipped, leaving two curves.
  polyline.addVertexAt(3, P2(2, 2));
  curves.clear();
  qorExplodePolyline(polyline, curves, false);
  EXPECT_EQ(curves.size(), 2u);
  flat.clear();
  qorExplodePolyline2d(polyline, flat);
  EXPECT_EQ(flat.size(), 2u);
}

TEST(QorGeCurveSampling, ParamAtDistance)
{
  const KyDbLine line(P3(0, 0, 0), P3(10, 0, 0)); // its parameter is the length along it
  const double e = KyGeContext::gTol.equalPoint();
  // Distances off the curve fail but still set the parameter to the nearer end. An overshoot of
  // half the tolerance counts as being on the end and succeeds, with the parameter held at 10.
  const struct {
    double distance;
    double param;
    Kymo::ErrorStatus status;
  } cases[] = {{-1, 0, Kymo::eInvalidInput},
               {0, 0, Kymo::eOk},
               {4, 4, Kymo::eOk},
               {10 + e / 2, 10, Kymo::eOk},
               {11, 10, Kymo::eInvalidInput}};
  for (const auto& c : cases) {
    // The start value of -7 matches no expected result, so the check fails if the function leaves
    // the parameter unwritten, also on an error.
    double param = -7;
    EXPECT_EQ(qorGetParamAtDistance(line, c.distance, param), c.status) << c.distance;
    EXPECT_NEAR(param, c.param, 1e-12) << c.distance;
  }
}

/// Distances are inverted through a table of lengths: every answer must agree
/// with the curve's own inversion over the whole curve, and the ends clamp.
TEST(QorGeCurveSampling, DistancesAgreeWithTheCurvesOwnInversion)
{
  // The bulge spans a chord of 6, so its half circle has radius 3 and length 3 pi. The whole is 10
  // + 9.42 + 10, about 29.42 long, and the samples fall on both straight parts and the arc.
  KyDbPolyline polyline; // a leg, a half-circle bulge, a leg
  polyline.addVertexAt(0, P2(0, 0));
  polyline.addVertexAt(1, P2(10, 0), 1.0);
  polyline.addVertexAt(2, P2(10, 6));
  polyline.addVertexAt(3, P2(0, 6));
  KyDbSpline spline;
  // Degree 3 with five control points needs 5 + 3 + 1 = 9 knots. The fourfold end knots make the
  // curve start and end on its outer control points, and the knot at 1 splits it into two spans of
  // different length.
  spline.setNurbsData(3, {P3(0, 0, 0), P3(3, 5, 0), P3(6, -2, 1), P3(9, 4, 0), P3(12, 0, 2)},
                      {0, 0, 0, 0, 1, 2, 2, 2, 2});
  const KyDbLine line(P3(1, 1, 0), P3(4, 5, 0));
  const struct {
    const char* name;
    const KyDbCurve& curve;
  } curves[] = {{"polyline with an arc", polyline}, {"spline", spline}, {"line", line}};
  const double e = KyGeContext::gTol.equalPoint();
  for (const auto& c : curves) {
    SCOPED_TRACE(c.name);
    // The object is built once per curve and then answers the many queries below.
    const QorCurveDistances along(c.curve);
    double start = 0.0, end = 0.0, length = 0.0;
    c.curve.getStartParam(start);
    c.curve.getEndParam(end);
    c.curve.getDistAtParam(end, length);
    EXPECT_NEAR(along.length(), length, 1e-9);
    // The ends are left out here, because the table further down checks them together with the
    // clamping.
    for (int k = 1; k < 40; ++k) {
      const double distance = length * k / 40;
      double expected = 0.0, param = 0.0, back = 0.0;
      c.curve.getParamAtDist(distance, expected);
      ASSERT_EQ(along.paramAt(distance, param), Kymo::eOk) << distance;
      // Two separate checks: putting the parameter back into the curve must return the distance
      // asked for, and the parameter must agree with the curve's own inversion.
      c.curve.getDistAtParam(param, back);
      EXPECT_NEAR(back, distance, 1e-8) << distance;
      EXPECT_NEAR(param, expected, 1e-7) << distance;
      KyGePoint3d point, wanted;
      // The point is taken at the parameter just found, while the reference uses the curve's own.
      // The two may differ by up to 1e-7, so the points are compared with the wider tolerance of
      // 1e-6.
      along.pointAt(param, point);
      c.curve.getPointAtParam(expected, wanted);
      EXPECT_TRUE(point.isEqualTo(wanted, KyGeTol(1e-6, 1e-6))) << distance;
      KyGeVector3d direction, own;
      along.firstDeriv(param, direction);
      c.curve.getFirstDeriv(expected, own);
      // Only the direction of the derivative is compared; its length is not checked.
      EXPECT_TRUE(direction.isCodirectionalTo(own, KyGeTol(1e-6, 1e-6))) << distance;
    }
    const struct {
      double distance;
      double param;
      Kymo::ErrorStatus status;
    } ends[] = {{-1, start, Kymo::eInvalidInput},
                {-e / 2, start, Kymo::eOk},
                {length + e / 2, end, Kymo::eOk},
                {length + 1, end, Kymo::eInvalidInput}};
    for (const auto& edge : ends) {
      double param = -7;
      EXPECT_EQ(along.paramAt(edge.distance, param), edge.status) << edge.distance;
      // An exact comparison: the clamped result has to be the end parameter itself and not a value
      // close to it.
      EXPECT_EQ(param, edge.param) << edge.distance;
    }
  }
}

TEST(QorGeCurveSampling, ConversionsAndSubCurves)
{
  // A clockwise quarter from 0 to 90 degrees (measured clockwise).
  const KyGeCircArc2d cw(P2(0, 0), 1.0, 0.0, qorHalfPi, KyGeVector2d::kXAxis, true);
  const auto arc3 = qorCurve2dTo3d(cw);
  ASSERT_NE(arc3, nullptr);
  const auto& a = static_cast<const KyGeCircArc3d&>(*arc3);
  // A 3d arc has no clockwise flag, so the direction goes into the normal: clockwise becomes -z.
  // The way back reads it from there again.
  EXPECT_TRUE(a.normal().isEqualTo(-KyGeVector3d::kZAxis));
  EXPECT_TRUE(a.startPoint().isEqualTo(P3(1, 0, 0)));
  EXPECT_TRUE(a.endPoint().isEqualTo(P3(0, -1, 0)));
  const auto back = qorCurve3dTo2d(a);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(static_cast<const KyGeCircArc2d&>(*back).isClockWise());

  // A range of zero length gives no curve, for arcs in 2d and in 3d alike.
  EXPECT_EQ(qorSubCurve2d(cw, 0.3, 0.3), nullptr);
  EXPECT_EQ(qorSubCurve3d(a, 0.3, 0.3), nullptr);
  // The piece runs from 0.25 * 4 = 1 to 0.5 * 4 = 2.
  const auto piece = qorSubCurve3d(seg(P3(0, 0, 0), P3(4, 0, 0)), 0.25, 0.5);
  ASSERT_NE(piece, nullptr);
  EXPECT_TRUE(static_cast<const KyGeLineSeg3d&>(*piece).endPoint().isEqualTo(P3(2, 0, 0)));
}

TEST(QorGeCurveSampling, MirroredArcsStayOnTheMirroredSide)
{
  KyGeMatrix3d mirrorX;
  mirrorX.setToMirroring(KyGePlane(P3(0, 0, 0), KyGeVector3d::kXAxis));
  const struct {
    const char* name;
    KyGeMatrix3d matrix;
  } cases[] = {{"mirrorInX", mirrorX},
               {"scaled", KyGeMatrix3d::scaling(3, P3(1, 1, 0))},
               {"rotated", KyGeMatrix3d::rotation(1.0, KyGeVector3d::kZAxis, P3(2, 0, 0))}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Through these three points the arc runs clockwise over the top. Mirrored in x it goes from
    // (-1,0) over (-2,1) to (-3,0), which is counter-clockwise, so the transform has to turn the
    // direction round. Keeping it would bend the arc to the lower side.
    std::unique_ptr<KyGeCurve2d> curve =
        std::make_unique<KyGeCircArc2d>(P2(1, 0), P2(2, 1), P2(3, 0));
    std::vector<P3> expected;
    // The start, middle and end are sampled and transformed as plain points before the call, since
    // the call changes the curve.
    for (double t : {0.0, 0.5, 1.0}) {
      KyGeInterval i;
      curve->getInterval(i);
      const P2 p = curve->evalPoint(i.lowerBound() + t * i.length());
      expected.push_back(P3(p.x, p.y, 0).transformBy(c.matrix));
    }
    ASSERT_EQ(qorTransformCurve2d(curve, c.matrix), Kymo::eOk);
    KyGeInterval i;
    // The interval is read again, because the transformed arc may have other bounds. The samples
    // are compared in order, so an arc with the right shape but reversed ends also fails.
    curve->getInterval(i);
    for (int k = 0; k < 3; ++k) {
      const P2 p = curve->evalPoint(i.lowerBound() + 0.5 * k * i.length());
      EXPECT_TRUE(P3(p.x, p.y, 0).isEqualTo(expected[k])) << k;
    }
  }
}

TEST(QorGeCurveSampling, EntitiesAndCurves)
{
  // Counted from +y, the quarter runs from (1,3,0) to (-1,1,0). Angles taken over without regard
  // to the reference vector would put both ends elsewhere.
  const KyGeCircArc3d arc(P3(1, 1, 0), KyGeVector3d::kZAxis, KyGeVector3d::kYAxis, 2.0, 0.0,
                          qorHalfPi);
  const auto entity = qorCreateEntityFromCurve3d(arc);
  const auto* dbArc = KyDbArc::cast(entity.get());
  ASSERT_NE(dbArc, nullptr);
  KyGePoint3d start;
  dbArc->getStartPoint(start);
  EXPECT_TRUE(start.isEqualTo(arc.startPoint()));
  const auto curve = qorCreateCurveFromEntity(*dbArc);
  ASSERT_NE(curve, nullptr);
  KyGePoint3d end;
  curve->hasEndPoint(end);
  EXPECT_TRUE(end.isEqualTo(arc.endPoint()));
  const auto circle =
      qorCreateEntityFromCurve3d(KyGeCircArc3d(P3(0, 0, 0), KyGeVector3d::kZAxis, 1));
  // A full turn becomes a circle entity and not an arc that happens to be closed.
  EXPECT_NE(KyDbCircle::cast(circle.get()), nullptr);
  EXPECT_EQ(KyDbArc::cast(circle.get()), nullptr);
}

/// An old-style polyline of the drawing's model space, opened for write.
template <class Polyline> KyDbObjectId addPolyline(KyDbDatabase& db)
{
  // The guard ends with this function, so the caller opens the new entity through its own guard,
  // using the id returned.
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  // Ownership of the polyline passes to the model space here; the caller keeps nothing but the id.
  space->appendKyDbEntity(id, std::make_unique<Polyline>());
  return id;
}

TEST(QorGeCurveEdit, ExplodeOldPolylinesByTheirCurveVertices)
{
  KyDbDatabase db;
  // A closed 2d polyline raised to 2, with a spline-frame vertex left out
  // and a half circle from (4,0) to (4,4) bulging out to (6,2).
  KyDbOpenGuard<KyDb2dPolyline> flat(addPolyline<KyDb2dPolyline>(db), KyDbOpenMode::eForWrite);
  flat->setElevation(2);
  KyDbObjectId vertex;
  flat->appendVertex(vertex, std::make_unique<KyDb2dVertex>(P3(0, 0, 2)));
  auto frame = std::make_unique<KyDb2dVertex>(P3(9, 9, 2));
  // The type marks this vertex as part of the spline frame and not of the curve. If it were
  // counted, there would be four curves, with a detour through (9,9).
  frame->setVertexType(KyDbVertex::kSplineControl);
  flat->appendVertex(vertex, std::move(frame));
  // The bulge of 1 over the chord from (4,0) to (4,4) gives a half circle of radius 2 about (4,2).
  flat->appendVertex(vertex, std::make_unique<KyDb2dVertex>(P3(4, 0, 2), 1.0));
  flat->appendVertex(vertex, std::make_unique<KyDb2dVertex>(P3(4, 4, 2)));
  flat->setClosed(true);
  std::vector<std::unique_ptr<KyGeCurve3d>> curves;
  qorExplodeOldPolyline(*flat.get(), curves, true);
  ASSERT_EQ(curves.size(), 3u);
  EXPECT_TRUE(curves[0]->isKindOf(KyGe::kLineSeg3d));
  const auto* arc = dynamic_cast<const KyGeCircArc3d*>(curves[1].get());
  ASSERT_NE(arc, nullptr);
  EXPECT_TRUE(arc->center().isEqualTo(P3(4, 2, 2)));
  EXPECT_TRUE(arc->isOn(P3(6, 2, 2)));
  EXPECT_TRUE(arc->normal().isEqualTo(KyGeVector3d::kZAxis));
  // The closed flag adds this leg from the last vertex back to the first, at the raised height of
  // 2 like the others.
  const auto* closing = dynamic_cast<const KyGeLineSeg3d*>(curves[2].get());
  ASSERT_NE(closing, nullptr);
  EXPECT_TRUE(closing->startPoint().isEqualTo(P3(4, 4, 2)));
  EXPECT_TRUE(closing->endPoint().isEqualTo(P3(0, 0, 2)));

  // Seen from below, an oriented arc keeps the polyline's normal.
  flat->setNormal(-KyGeVector3d::kZAxis);
  // Cleared so that index 1 below is the arc of this second run and not the one found before.
  curves.clear();
  qorExplodeOldPolyline(*flat.get(), curves, true);
  ASSERT_EQ(curves.size(), 3u);
  EXPECT_TRUE(
      static_cast<const KyGeCircArc3d&>(*curves[1]).normal().isEqualTo(-KyGeVector3d::kZAxis));

  // A closed 3d polyline: one line per pair, back to the start.
  KyDbOpenGuard<KyDb3dPolyline> spatial(addPolyline<KyDb3dPolyline>(db), KyDbOpenMode::eForWrite);
  for (P3 p : {P3(0, 0, 0), P3(1, 0, 1), P3(1, 1, 2)})
    spatial->appendVertex(vertex, std::make_unique<KyDb3dPolylineVertex>(p));
  spatial->setClosed(true);
  std::vector<std::unique_ptr<KyDbEntity>> lines;
  // This function delivers line entities and not curves. Three vertices of a closed polyline make
  // three pairs, the last one leading from (1,1,2) back to the origin.
  qorExplode3dPolyline(*spatial.get(), lines);
  ASSERT_EQ(lines.size(), 3u);
  const auto* last = KyDbLine::cast(lines[2].get());
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->startPoint().isEqualTo(P3(1, 1, 2)));
  EXPECT_TRUE(last->endPoint().isEqualTo(P3(0, 0, 0)));
}

TEST(QorGeCurveEdit, SplinesBecomeHostCurves)
{
  const std::vector<P3> frame{P3(0, 0, 0), P3(1, 2, 0), P3(2, 0, 0)};
  const std::vector<double> knots{0, 0, 0, 1, 1, 1};
  KyDbSpline plain, rational, fitted;
  // The same control points and knots go into the three splines. They differ only in the weights
  // and the fit data, so these alone decide which kind of curve comes back.
  ASSERT_EQ(plain.setNurbsData(2, frame, knots), Kymo::eOk);
  ASSERT_EQ(rational.setNurbsData(2, frame, knots, {1, 2, 1}), Kymo::eOk);
  ASSERT_EQ(fitted.setNurbsData(2, frame, knots), Kymo::eOk);
  ASSERT_EQ(fitted.setFitData({frame, {}, {}, 0.0}), Kymo::eOk);
  const auto straight = qorCreateCurveFromEntity(plain);
  // A spline with neither weights nor fit data is expected back as a segment between its ends,
  // without the bend towards (1,2,0). The local name hides the seg() helper for the rest of this
  // test.
  const auto* seg = dynamic_cast<const KyGeLineSeg3d*>(straight.get());
  ASSERT_NE(seg, nullptr);
  EXPECT_TRUE(seg->startPoint().isEqualTo(P3(0, 0, 0)));
  EXPECT_TRUE(seg->endPoint().isEqualTo(P3(2, 0, 0)));
  const auto nurb = qorCreateCurveFromEntity(rational);
  ASSERT_TRUE(nurb && nurb->isKindOf(KyGe::kNurbCurve3d));
  // In the middle of the range the basis values are 0.25, 0.5 and 0.25. With weights 1, 2, 1 they
  // become 0.25, 1 and 0.25, with the sum 1.5, so y = 2 * 1 / 1.5 = 4/3. Without the weights y
  // would be 1.
  EXPECT_TRUE(nurb->isOn(P3(1, 4.0 / 3, 0))); // the weighted middle
  const auto cubic = qorCreateCurveFromEntity(fitted);
  ASSERT_TRUE(cubic && cubic->isKindOf(KyGe::kCubicSplineCurve3d));
  // Taken as a control point, (1,2,0) would only pull the curve up to y = 1. Passing through it
  // shows that the fit data was used in place of the control points.
  EXPECT_TRUE(cubic->isOn(P3(1, 2, 0))); // through its fit points
}

} // namespace
