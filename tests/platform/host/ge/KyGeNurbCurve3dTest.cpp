// NURBS curves: refused data, the rational circle against the exact one, derivatives
// against differences, periodic wrapping, exact transforms, reversal and sampling.
#include "KyGeNurbCurve3d.h"
#include "KyGeLine3d.h"
#include "KyGeMatrix3d.h"
#include "KyGePlane.h"
#include "KyGeTolGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Puts a closed rational quadratic and an open twisted rational cubic through the curve's
// operations and compares the results with values found another way: exact geometry, central
// differences, a matrix applied to single points, or a freshly built copy. The two fixtures are
// built by functions that return by value, so a test can transform, reverse or trim its curve
// without touching another test. The refusal table also checks that a failed set leaves the
// default curve in place. No test changes shared state, so their order does not matter.
const double kHalfRoot2 = std::sqrt(0.5);

/// The exact unit circle about the centre: nine control points, quarter arcs of degree 2.
KyGeNurbCurve3d circle(const KyGePoint3d& c = KyGePoint3d::kOrigin)
{
  // The control polygon is the square around the circle. Even entries lie on the circle, odd ones
  // are corners, and the ninth repeats the first so that the curve closes.
  const double x[] = {1, 1, 0, -1, -1, -1, 0, 1, 1};
  const double y[] = {0, 1, 1, 1, 0, -1, -1, -1, 0};
  std::vector<KyGePoint3d> points;
  std::vector<double> weights;
  for (int i = 0; i < 9; ++i) {
    points.push_back(c + KyGeVector3d(x[i], y[i], 0));
    // Corners need the weight cos 45°. Halfway through the first quarter, x = (0.25 + 0.5 *
    // 0.7071) / (0.5 + 0.5 * 0.7071) = 0.7071, and y is the same. With equal weights both would be
    // 0.75, off the circle.
    weights.push_back(i % 2 ? kHalfRoot2 : 1.0);
  }
  // Nine points of degree 2 take 9 + 2 + 1 = 12 knots. The doubled inner knots make the curve pass
  // through the even points, one quarter per unit of parameter: t = 1 gives (0, 1).
  const KyGeKnotVector knots({0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4}, 1e-9);
  return KyGeNurbCurve3d(2, knots, points, weights);
}

/// A non-planar rational cubic over five spans of unequal length.
KyGeNurbCurve3d twisted()
{
  // Eight points of degree 3 take 12 knots. The span lengths 0.5, 1, 0.5, 1.5, 0.5 read
  // differently backwards, so a reversal that left the knots as they are would show.
  const KyGeKnotVector knots({0, 0, 0, 0, 0.5, 1.5, 2, 3.5, 4, 4, 4, 4});
  const std::vector<KyGePoint3d> points = {{0, 0, 0}, {1, 2, 0},  {2, -1, 1}, {4, 0, 2},
                                           {5, 3, 0}, {6, 1, -1}, {7, 2, 0},  {8, 0, 1}};
  return KyGeNurbCurve3d(3, knots, points, {1, 2, 0.5, 1, 3, 1, 0.7, 1});
}

// One call of set() and the status it must return. The knots are built with a tolerance of 1e-9,
// which the near-equal cases straddle.
struct RefusalCase {
  const char* name;
  int degree;
  std::vector<double> knots;
  // A count only; the test generates the coordinates.
  int points;
  // Empty means no weights are given; otherwise there must be one per control point.
  std::vector<double> weights;
  bool periodic;
  Kymo::ErrorStatus want;
};

// A non-periodic row needs points + degree + 1 knots, so a row about another rule has to keep that
// count. The periodic row with 5 points and 6 knots gives one period instead.
const RefusalCase kRefusalCases[] = {
    {"validClampedCubic", 3, {0, 0, 0, 0, 1, 1, 1, 1}, 4, {}, false, Kymo::eOk},
    {"degreeZero", 0, {0, 1, 2, 3}, 3, {}, false, Kymo::eInvalidInput},
    {"degreeAboveLimit", 26, std::vector<double>(54, 0.0), 27, {}, false, Kymo::eInvalidInput},
    {"tooFewPoints", 3, {0, 0, 0, 1, 1, 1}, 3, {}, false, Kymo::eInvalidInput},
    {"knotCountWrong", 2, {0, 0, 0, 1, 1}, 3, {}, false, Kymo::eInvalidInput},
    {"knotsDecrease", 1, {0, 0, 2, 1, 3}, 3, {}, false, Kymo::eInvalidInput},
    {"stepBackWithinTolIsEqual", 2, {0, 0, 0, 1, 1 - 0.5e-9, 2, 2, 2}, 5, {}, false, Kymo::eOk},
    {"stepBackBeyondTol", 2, {0, 0, 0, 1, 1 - 2e-9, 2, 2, 2}, 5, {}, false, Kymo::eInvalidInput},
    {"interiorKnotTooOften", 2, {0, 0, 0, 1, 1, 1, 2, 2, 2}, 6, {}, false, Kymo::eInvalidInput},
    {"interiorKnotAtDegree", 2, {0, 0, 0, 1, 1, 2, 2, 2}, 5, {}, false, Kymo::eOk},
    {"emptyDomain", 1, {0, 0, 0, 0}, 2, {}, false, Kymo::eInvalidInput},
    {"nearlyEmptyDomain", 1, {0, 0, 0.5e-9, 0.5e-9}, 2, {}, false, Kymo::eInvalidInput},
    {"domainJustAboveTol", 1, {0, 0, 2e-9, 2e-9}, 2, {}, false, Kymo::eOk},
    {"weightZero", 1, {0, 0, 1, 1}, 2, {1, 0}, false, Kymo::eInvalidInput},
    {"weightNegative", 1, {0, 0, 1, 1}, 2, {1, -2}, false, Kymo::eInvalidInput},
    {"weightCountWrong", 1, {0, 0, 1, 1}, 2, {1}, false, Kymo::eInvalidInput},
    {"weightNan", 1, {0, 0, 1, 1}, 2, {1, std::nan("")}, false, Kymo::eInvalidInput},
    {"knotNan", 1, {0, 0, std::nan(""), 1}, 2, {}, false, Kymo::eInvalidInput},
    {"periodicOnePeriod", 3, {0, 1, 2, 3, 4, 5}, 5, {}, true, Kymo::eOk},
    {"periodicRepeatedFormOpen", 1, {0, 0, 1, 2, 2}, 3, {}, true, Kymo::eInvalidInput},
};

TEST(KyGeNurbCurve3d, RefusedDataLeavesTheCurveUnchanged)
{
  for (const RefusalCase& c : kRefusalCases) {
    SCOPED_TRACE(c.name);
    std::vector<KyGePoint3d> points;
    // First and last point never coincide, since x is the index. The periodic row with repeated
    // end knots relies on that: its points run from (0, 0) to (2, 1) and do not close.
    for (int i = 0; i < c.points; ++i)
      points.emplace_back(i, i * i % 3, 0);
    // Built anew for each row, so a refusal is measured against the default curve and not against
    // the row before.
    KyGeNurbCurve3d curve;
    EXPECT_EQ(curve.set(c.degree, KyGeKnotVector(c.knots, 1e-9), points, c.weights, c.periodic),
              c.want);
    // The default curve has degree 1 and two points and reaches (1, 0, 0) at t = 1.
    if (c.want != Kymo::eOk) {
      EXPECT_EQ(curve.degree(), 1);
      EXPECT_EQ(curve.numControlPoints(), 2);
      EXPECT_TRUE(curve.evalPoint(1.0).isEqualTo({1, 0, 0}));
    }
  }
}

TEST(KyGeNurbCurve3d, NonFiniteControlPointIsRefused)
{
  KyGeNurbCurve3d curve;
  // Knots and counts are in order here, which leaves the infinite coordinate as the reason for the
  // refusal.
  EXPECT_EQ(curve.set(1, KyGeKnotVector({0, 0, 1, 1}), {{0, 0, 0}, {INFINITY, 0, 0}}),
            Kymo::eInvalidInput);
}

TEST(KyGeNurbCurve3d, WeightedCircleMatchesTheExactCircle)
{
  // Near 1e7 neighbouring doubles are about 1.9e-9 apart, so the far centre sets how tight the
  // distance checks below can be.
  for (const KyGePoint3d c : {KyGePoint3d(0, 0, 0), KyGePoint3d(1e7, -1e7, 5)}) {
    SCOPED_TRACE(c.x);
    const KyGeNurbCurve3d curve = circle(c);
    EXPECT_TRUE(curve.isRational());
    for (int i = 0; i <= 400; ++i) {
      // A hundred steps per quarter; i = 100, 200 and 300 land exactly on the inner knots, where
      // two arcs join.
      const double t = 4.0 * i / 400;
      const KyGePoint3d p = curve.evalPoint(t);
      EXPECT_NEAR(p.distanceTo(c), 1.0, 1e-8);
      // The tangent is perpendicular to the radius.
      const KyGeVector3d d = curve.derivAt(t, 1);
      EXPECT_NEAR(d.normal().dotProduct((p - c).normal()), 0.0, 1e-8);
    }
    // The parameter does not run evenly along the arc, so the full turn has to come from
    // integrating the speed, not from scaling the parameter.
    EXPECT_NEAR(curve.length(0.0, 4.0), 2 * std::numbers::pi, 1e-9);
    const KyGeTol loose(1e-7, 1e-9);
    EXPECT_TRUE(curve.isClosed(loose));
    KyGePlane plane;
    EXPECT_TRUE(curve.isPlanar(plane, loose));
    EXPECT_TRUE(plane.normal().isParallelTo(KyGeVector3d::kZAxis));
    // Off the circle by 0.5: the closest point lies on the ray from the centre.
    const KyGeVector3d dir = KyGeVector3d(3, 4, 0).normal();
    // The direction is (0.6, 0.8), so from the origin the probe is (0.9, 1.2) and its nearest
    // point (0.6, 0.8).
    const KyGePoint3d near = curve.closestPointTo(c + dir * 1.5);
    EXPECT_TRUE(near.isEqualTo(c + dir, loose));
    EXPECT_TRUE(curve.isOn(c + dir, loose));
    // A factor of 1.001 is 1e-3 off the circle, far beyond the 1e-7 point tolerance.
    EXPECT_FALSE(curve.isOn(c + dir * 1.001, loose));
  }
}

TEST(KyGeNurbCurve3d, CircleMeetsALineAtTheExactPoints)
{
  const KyGeNurbCurve3d curve = circle();
  std::vector<KyGePoint3d> points;
  EXPECT_TRUE(curve.intersectWith(KyGeLine3d({-5, 0.6, 0}, KyGeVector3d::kXAxis), points));
  ASSERT_EQ(points.size(), 2u);
  // At y = 0.6, x is ±sqrt(1 - 0.36) = ±0.8. The order expected is that of the curve's parameter:
  // the line, running towards +x, would meet -0.8 first.
  EXPECT_TRUE(points[0].isEqualTo({0.8, 0.6, 0}));
  EXPECT_TRUE(points[1].isEqualTo({-0.8, 0.6, 0}));
}

TEST(KyGeNurbCurve3d, DerivativesAgreeWithDifferences)
{
  const KyGeNurbCurve3d curve = twisted();
  constexpr double h = 1e-5;
  // The parameters keep at least 0.1 away from the knots, so t - h and t + h fall in the same
  // polynomial span.
  for (double t : {0.3, 0.7, 1.1, 1.7, 2.5, 3.9}) {
    SCOPED_TRACE(t);
    const KyGeVector3d d1 = (curve.evalPoint(t + h) - curve.evalPoint(t - h)) / (2 * h);
    const KyGeVector3d d2 = (curve.derivAt(t + h, 1) - curve.derivAt(t - h, 1)) / (2 * h);
    EXPECT_TRUE(curve.derivAt(t, 1).isEqualTo(d1, KyGeTol(1e-5, 1e-5)));
    EXPECT_TRUE(curve.derivAt(t, 2).isEqualTo(d2, KyGeTol(1e-4, 1e-4)));
    // Holds derivatives from the first order up, without the point: index 1 is the second
    // derivative.
    std::vector<KyGeVector3d> derivs;
    EXPECT_TRUE(curve.evalPoint(t, 2, derivs).isEqualTo(curve.evalPoint(t)));
    EXPECT_TRUE(derivs[1].isEqualTo(curve.derivAt(t, 2)));
  }
  // A non-rational cubic has no fourth derivative.
  const KyGeNurbCurve3d plain(3, KyGeKnotVector({0, 0, 0, 0, 1, 1, 1, 1}),
                              {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}, {3, 3, 0}});
  EXPECT_TRUE(plain.derivAt(0.3, 4).isZeroLength());
  // The third derivative is the constant 6 * (P3 - 3 P2 + 3 P1 - P0) = (0, 54, 0), the last one
  // that does not vanish.
  EXPECT_FALSE(plain.derivAt(0.3, 3).isZeroLength());
}

TEST(KyGeNurbCurve3d, PeriodicCurveWrapsAndClosesSmoothly)
{
  // Five points, one period of knots: a closed C2 loop.
  const std::vector<KyGePoint3d> points = {{0, 0, 0}, {4, 0, 0}, {5, 3, 1}, {2, 5, 0}, {-1, 3, 0}};
  const KyGeNurbCurve3d curve(3, KyGeKnotVector({0, 1, 2, 3, 4, 5}), points, {}, true);
  ASSERT_TRUE(curve.isPeriodic());
  // The first three points, as many as the degree, are repeated at the end: 5 + 3 = 8.
  ASSERT_EQ(curve.numControlPoints(), 8);
  KyGeInterval range;
  curve.getInterval(range);
  EXPECT_DOUBLE_EQ(range.lowerBound(), 0.0);
  EXPECT_DOUBLE_EQ(range.upperBound(), 5.0);
  EXPECT_TRUE(curve.isClosed());
  // Simple knots in a cubic keep two derivatives continuous, so the seam is checked up to order 2.
  for (int order = 1; order <= 2; ++order)
    EXPECT_TRUE(
        curve.derivAt(0.0, order).isEqualTo(curve.derivAt(5.0, order), KyGeTol(1e-9, 1e-9)));
  // Shifts by whole periods on both sides of the domain: 0.3 - 10 = -9.7 has to give the point at
  // 0.3.
  for (double t : {0.3, 2.2, 4.9})
    for (double k : {-2.0, 1.0, 3.0})
      EXPECT_TRUE(curve.evalPoint(t + 5.0 * k).isEqualTo(curve.evalPoint(t), KyGeTol(1e-9, 1e-9)));
}

TEST(KyGeNurbCurve3d, TransformMovesEveryPointAsTheMatrixDoes)
{
  KyGeMatrix3d m = KyGeMatrix3d::rotation(0.7, KyGeVector3d(1, 2, 3), KyGePoint3d(4, 5, 6));
  KyGeMatrix3d shear;
  shear(0, 1) = 0.5;
  shear(2, 2) = 3.0;
  // Rotation combined with shear and uneven scaling is still affine, so moving the control points
  // under unchanged weights moves the curve exactly. A shortcut that holds for rigid motions alone
  // would fail here.
  m.postMultBy(shear);
  const KyGeNurbCurve3d before = twisted();
  KyGeNurbCurve3d after = before;
  ASSERT_EQ(after.transformBy(m), Kymo::eOk);
  // 0.25 is exact in binary, so the steps hit each inner knot and end at exactly 4.0.
  for (double t = 0.0; t <= 4.0; t += 0.25)
    EXPECT_TRUE(
        after.evalPoint(t).isEqualTo(before.evalPoint(t).transformBy(m), KyGeTol(1e-9, 1e-9)));
}

TEST(KyGeNurbCurve3d, ReversalKeepsPointsAndDomain)
{
  const KyGeNurbCurve3d before = twisted();
  KyGeNurbCurve3d after = before;
  ASSERT_EQ(after.reverseParam(), Kymo::eOk);
  KyGeInterval range;
  after.getInterval(range);
  EXPECT_DOUBLE_EQ(range.lowerBound(), 0.0);
  EXPECT_DOUBLE_EQ(range.upperBound(), 4.0);
  for (double t = 0.0; t <= 4.0; t += 0.2)
    EXPECT_TRUE(after.evalPoint(4.0 - t).isEqualTo(before.evalPoint(t), KyGeTol(1e-9, 1e-9)));
}

TEST(KyGeNurbCurve3d, SamplesKeepTheChordDeviationAndHitEveryKnot)
{
  const KyGeNurbCurve3d curve = twisted();
  for (double eps : {1e-1, 1e-3, 1e-6}) {
    SCOPED_TRACE(eps);
    std::vector<KyGePoint3d> points;
    std::vector<double> params;
    ASSERT_EQ(curve.getSamplePoints(eps, points, &params), Kymo::eOk);
    ASSERT_EQ(points.size(), params.size());
    // Compared without tolerance: the sampler has to return the knot value itself, not a parameter
    // close to it.
    for (double knot : {0.5, 1.5, 2.0, 3.5})
      EXPECT_NE(std::find(params.begin(), params.end(), knot), params.end());
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      // The curve between two samples stays within eps of their chord.
      for (double f : {0.25, 0.5, 0.75}) {
        const KyGePoint3d q = curve.evalPoint(params[i] + (params[i + 1] - params[i]) * f);
        const KyGeVector3d chord = points[i + 1] - points[i];
        // Clamping measures to the segment and not to its endless line. The division needs two
        // consecutive samples to be distinct points.
        const double along =
            std::clamp((q - points[i]).dotProduct(chord) / chord.lengthSqrd(), 0.0, 1.0);
        // One percent of slack covers an estimate of the deviation that lands slightly above eps.
        EXPECT_LE(q.distanceTo(points[i] + chord * along), eps * 1.01);
      }
    }
  }
  std::vector<KyGePoint3d> points;
  EXPECT_EQ(curve.getSamplePoints(0.0, points), Kymo::eInvalidInput);
  EXPECT_EQ(curve.getSamplePoints(std::nan(""), points), Kymo::eInvalidInput);
}

TEST(KyGeNurbCurve3d, IntervalStaysInsideTheDomain)
{
  KyGeNurbCurve3d curve = twisted();
  // The domain is [0, 4], so -1 lies outside; the next interval is inside but has no length.
  EXPECT_EQ(curve.setInterval(KyGeInterval(-1.0, 2.0)), Kymo::eInvalidInput);
  EXPECT_EQ(curve.setInterval(KyGeInterval(1.0, 1.0)), Kymo::eInvalidInput);
  ASSERT_EQ(curve.setInterval(KyGeInterval(1.0, 3.0)), Kymo::eOk);
  KyGePoint3d start;
  ASSERT_TRUE(curve.hasStartPoint(start));
  EXPECT_TRUE(start.isEqualTo(twisted().evalPoint(1.0)));
  // Narrowing keeps the parameters: the point at 2.2 of the full curve is still at 2.2, not at a
  // value rescaled to the new interval.
  EXPECT_NEAR(curve.paramOf(twisted().evalPoint(2.2)), 2.2, 1e-9);
  // This point lies on the part cut away, so just the range of the answer is fixed, not its value.
  const double outside = curve.paramOf(twisted().evalPoint(0.2));
  EXPECT_TRUE(outside >= 1.0 && outside <= 3.0);
  EXPECT_NEAR(curve.length(1.0, 3.0), twisted().length(1.0, 3.0), 1e-9);
}

TEST(KyGeNurbCurve3d, CopyHasTheExactClassAndKinds)
{
  const KyGeNurbCurve3d curve = circle();
  // Called through the base class, so the copy has to come from the dynamic type.
  const std::unique_ptr<KyGeCurve3d> base = static_cast<const KyGeCurve3d&>(curve).copy();
  EXPECT_EQ(base->type(), KyGe::kNurbCurve3d);
  EXPECT_TRUE(base->isKindOf(KyGe::kSplineEnt3d));
  EXPECT_TRUE(base->isKindOf(KyGe::kCurve3d));
  EXPECT_FALSE(base->isKindOf(KyGe::kCubicSplineCurve3d));
  EXPECT_TRUE(base->evalPoint(1.0).isEqualTo({0, 1, 0}));
}

TEST(KyGeKnotVector, MultiplicityAndSnappingUseTheTolerance)
{
  // 1 and 1 + 0.5e-9 count as one knot. 1 + 2e-9 is 1.5e-9 beyond the second of them, more than
  // the tolerance, and stays apart.
  KyGeKnotVector knots({0, 0, 1, 1 + 0.5e-9, 1 + 2e-9, 3}, 1e-9);
  EXPECT_TRUE(knots.isValid());
  EXPECT_EQ(knots.multiplicityAt(2), 2);
  EXPECT_EQ(knots.distinctKnots().size(), 4u); // 0, 1, 1 + 2e-9, 3
  // Snapping gives near-equal knots the very same double, which is why the checks below compare
  // exactly.
  knots.snapEqualKnots();
  EXPECT_EQ(knots[3], 1.0);
  EXPECT_NE(knots[4], 1.0);
  EXPECT_FALSE(KyGeKnotVector({0, 1}, -1.0).isValid());
}

} // namespace
