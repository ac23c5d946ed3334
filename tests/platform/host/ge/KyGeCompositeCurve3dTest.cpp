// Polylines and composite curves: index parameters, exact lengths and boxes, the
// continuity check, piece-wise queries and all-or-none transforms.
#include "KyGeCompositeCurve3d.h"
#include "KyGeCircArc3d.h"
#include "KyGeLine3d.h"
#include "KyGeLineSeg3d.h"
#include "KyGeMatrix3d.h"
#include "KyGeNurbCurve3d.h"
#include "KyGePlane.h"
#include "KyGePolyline3d.h"
#include "KyGeTolGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Checks curves whose parameter counts pieces: the whole number i marks the start of piece i, and
// the fraction is the share of that piece covered. The polyline tests read this on vertices; the
// composite tests read it on a segment joined to an arc, built by one helper and handed over
// through unique pointers. Building passes through a gate that refuses bad input and leaves the
// curve as it was, so the queries only ever meet chains that were accepted. Expected values come
// from plane geometry worked by hand, not from the library.
const std::vector<KyGePoint3d> kZigzag = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {8, 3, 5}};

TEST(KyGePolyline3d, VerticesSitAtWholeParameters)
{
  const KyGePolyline3d poly(kZigzag);
  ASSERT_EQ(poly.numFitPoints(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(poly.evalPoint(i).isEqualTo(kZigzag[i]));
  // Parameter 1.5 is halfway along the second span, from (4, 0, 0) to (4, 3, 0).
  EXPECT_TRUE(poly.evalPoint(1.5).isEqualTo({4, 1.5, 0}));
  // The last span runs by (4, 0, 5), hence the root of 16 + 25 = 41.
  EXPECT_NEAR(poly.length(0.0, 3.0), 4.0 + 3.0 + std::sqrt(41.0), 1e-12);
  // The nearest point is (4, 1, 0), one unit up the second span of length 3, so the parameter is 1
  // + 1/3.
  EXPECT_NEAR(poly.paramOf({5, 1, 0}), 1.0 + 1.0 / 3.0, 1e-12);
  KyGePoint3d lo, hi;
  poly.orthoBoundBlock().getMinMaxPoints(lo, hi);
  EXPECT_TRUE(lo.isEqualTo({0, 0, 0}));
  EXPECT_TRUE(hi.isEqualTo({8, 3, 5}));
  KyGePlane plane;
  // The last vertex stands at z = 5 while the other three lie in z = 0, so no plane holds all
  // four.
  EXPECT_FALSE(poly.isPlanar(plane));
  std::vector<KyGePoint3d> points;
  ASSERT_EQ(poly.getSamplePoints(1e-3, points), Kymo::eOk);
  EXPECT_EQ(points.size(), 4u); // straight spans add no inner points
}

TEST(KyGePolyline3d, RefusesTooFewPointsAndKnowsWhenItCloses)
{
  KyGePolyline3d poly;
  EXPECT_EQ(poly.set({{1, 1, 1}}), Kymo::eInvalidInput);
  EXPECT_EQ(poly.set({{0, 0, 0}, {0, NAN, 0}}), Kymo::eInvalidInput);
  // Both refusals leave the two points that a default-built polyline starts with.
  EXPECT_EQ(poly.numFitPoints(), 2);
  // Unlike a cubic spline's fit points, neighbouring vertices may coincide here; the curve closes
  // because the last vertex equals the first.
  ASSERT_EQ(poly.set({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}}), Kymo::eOk);
  EXPECT_TRUE(poly.isClosed());
  EXPECT_TRUE(poly.isKindOf(KyGe::kSplineEnt3d));
  EXPECT_EQ(poly.copy()->type(), KyGe::kPolyline3d);
}

TEST(KyGePolyline3d, MeetsALineOncePerCrossingEvenAtAVertex)
{
  const KyGePolyline3d poly({{0, 0, 0}, {2, 2, 0}, {4, 0, 0}, {6, 2, 0}});
  std::vector<KyGePoint3d> points;
  // y = 1 crosses three segments; y = 2 touches two vertices; y = 3 misses.
  EXPECT_TRUE(poly.intersectWith(KyGeLine3d({0, 1, 0}, KyGeVector3d::kXAxis), points));
  EXPECT_EQ(points.size(), 3u);
  EXPECT_TRUE(poly.intersectWith(KyGeLine3d({0, 2, 0}, KyGeVector3d::kXAxis), points));
  // The vertex (2, 2, 0) ends one segment and starts the next, so both report it; it must be
  // merged into one hit. The other hit is the end point (6, 2, 0).
  EXPECT_EQ(points.size(), 2u);
  EXPECT_FALSE(poly.intersectWith(KyGeLine3d({0, 3, 0}, KyGeVector3d::kXAxis), points));
}

/// A segment of length 10 along x, then a half circle of radius 2 turning back.
KyGeCompositeCurve3d::Curves hairpin(double gap = 0.0)
{
  KyGeCompositeCurve3d::Curves curves;
  curves.push_back(std::make_unique<KyGeLineSeg3d>(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0)));
  // The reference direction (0, -1, 0) puts the arc's start straight below its centre, at (10 +
  // gap, 0, 0). It then turns through (12, 2, 0) to (10, 4, 0) when the gap is 0, so the gap is
  // exactly the distance between the two pieces.
  curves.push_back(std::make_unique<KyGeCircArc3d>(KyGePoint3d(10 + gap, 2, 0),
                                                   KyGeVector3d::kZAxis, KyGeVector3d(0, -1, 0),
                                                   2.0, 0.0, std::numbers::pi));
  return curves;
}

struct ChainCase {
  const char* name;
  double gap;
  Kymo::ErrorStatus want;
};

const ChainCase kChainCases[] = {
    {"joined", 0.0, Kymo::eOk},
    {"gapWithinTol", 0.5e-9, Kymo::eOk},
    {"gapBeyondTol", 2e-9, Kymo::eInvalidInput},
    {"gapWide", 1.0, Kymo::eInvalidInput},
};

TEST(KyGeCompositeCurve3d, PiecesMustContinueEachOther)
{
  // The gaps in the table are sized against an equal-point tolerance of 1e-9, so it must be in
  // force before a chain is checked: 0.5e-9 still joins, 2e-9 does not.
  const KyGeTolGuard tol(KyGeTol(1e-9, 1e-9));
  for (const ChainCase& c : kChainCases) {
    SCOPED_TRACE(c.name);
    // A default-built chain already holds one curve, which is why a refusal leaves a count of 1.
    KyGeCompositeCurve3d chain;
    KyGeCompositeCurve3d::Curves curves = hairpin(c.gap);
    EXPECT_EQ(chain.set(std::move(curves)), c.want);
    // A refused chain stays as it was and the caller keeps the pieces.
    EXPECT_EQ(chain.numCurves(), c.want == Kymo::eOk ? 2 : 1);
    EXPECT_EQ(curves.size(), c.want == Kymo::eOk ? 0u : 2u);
  }
}

TEST(KyGeCompositeCurve3d, NullUnboundedOrNoPiecesAreRefused)
{
  KyGeCompositeCurve3d chain;
  KyGeCompositeCurve3d::Curves none;
  EXPECT_EQ(chain.set(std::move(none)), Kymo::eInvalidInput);
  // Two good pieces come first, so the null alone can cause the refusal.
  KyGeCompositeCurve3d::Curves withNull = hairpin();
  withNull.push_back(nullptr);
  EXPECT_EQ(chain.set(std::move(withNull)), Kymo::eInvalidInput);
  KyGeCompositeCurve3d::Curves unbounded;
  // An infinite line has no end for a next piece to continue and no finite range to map onto one
  // unit of parameter.
  unbounded.push_back(std::make_unique<KyGeLine3d>(KyGePoint3d::kOrigin, KyGeVector3d::kXAxis));
  EXPECT_EQ(chain.set(std::move(unbounded)), Kymo::eInvalidInput);
}

TEST(KyGeCompositeCurve3d, ParameterRunsPieceByPiece)
{
  const KyGeCompositeCurve3d chain(hairpin());
  ASSERT_EQ(chain.numCurves(), 2);
  KyGeInterval range;
  chain.getInterval(range);
  EXPECT_EQ(range.lowerBound(), 0.0);
  EXPECT_EQ(range.upperBound(), 2.0);
  EXPECT_TRUE(chain.evalPoint(0.5).isEqualTo({5, 0, 0}));
  EXPECT_TRUE(chain.evalPoint(1.0).isEqualTo({10, 0, 0}));
  EXPECT_TRUE(chain.evalPoint(1.5).isEqualTo({12, 2, 0}));
  EXPECT_TRUE(chain.evalPoint(2.0).isEqualTo({10, 4, 0}));
  // Derivatives follow the chain rule: the segment spans 10 per unit, the arc pi.
  std::vector<KyGeVector3d> derivs;
  chain.evalPoint(range.lowerBound(), 1, derivs);
  // Entry 0 holds the first derivative, not the point.
  EXPECT_TRUE(derivs[0].isEqualTo({10, 0, 0}));
  chain.evalPoint(range.upperBound(), 1, derivs);
  EXPECT_TRUE(derivs[0].isEqualTo({-2 * std::numbers::pi, 0, 0}));
  EXPECT_NEAR(chain.length(0.0, 2.0), 10.0 + 2 * std::numbers::pi, 1e-9);
  // Half the segment gives 5, and half the arc gives 2 * pi / 2 = pi.
  EXPECT_NEAR(chain.length(0.5, 1.5), 5.0 + std::numbers::pi, 1e-9);
  EXPECT_NEAR(chain.paramOf({13, 2, 0}), 1.5, 1e-9);
  // The point drops onto (3, 0, 0), which is 3/10 of the first piece.
  EXPECT_NEAR(chain.paramOf({3, -1, 0}), 0.3, 1e-12);
  EXPECT_TRUE(chain.closestPointTo({13, 2, 0}).isEqualTo({12, 2, 0}));
  KyGePlane plane;
  EXPECT_TRUE(chain.isPlanar(plane));
  EXPECT_TRUE(plane.normal().isParallelTo(KyGeVector3d::kZAxis));
  EXPECT_FALSE(chain.isClosed());
}

TEST(KyGeCompositeCurve3d, SamplesIncludeTheJointAndKeepOrder)
{
  const KyGeCompositeCurve3d chain(hairpin());
  std::vector<KyGePoint3d> points;
  std::vector<double> params;
  ASSERT_EQ(chain.getSamplePoints(1e-3, points, &params), Kymo::eOk);
  EXPECT_TRUE(points.front().isEqualTo({0, 0, 0}));
  EXPECT_TRUE(points.back().isEqualTo({10, 4, 0}));
  // The joint must appear as exactly 1.0, since the search compares doubles without a tolerance.
  EXPECT_NE(std::find(params.begin(), params.end(), 1.0), params.end());
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_TRUE(chain.evalPoint(params[i]).isEqualTo(points[i]));
    if (i > 0) {
      // The joint belongs to both pieces; sampled twice, it would give two equal parameters and
      // fail this strict order.
      EXPECT_LT(params[i - 1], params[i]);
    }
  }
  // A start parameter above the end one asks for the samples in reverse order.
  ASSERT_EQ(chain.getSamplePoints(2.0, 0.0, 1e-3, points, &params), Kymo::eOk);
  EXPECT_TRUE(points.front().isEqualTo({10, 4, 0}));
  EXPECT_TRUE(points.back().isEqualTo({0, 0, 0}));
}

TEST(KyGeCompositeCurve3d, MeetsOtherCurvesPieceByPiece)
{
  const KyGeCompositeCurve3d chain(hairpin());
  std::vector<KyGePoint3d> points;
  // x = 11 crosses the arc twice; x = 5 only the segment.
  EXPECT_TRUE(chain.intersectWith(KyGeLine3d({11, 0, 0}, KyGeVector3d::kYAxis), points));
  // The hits lie at y = 2 - sqrt(3) and y = 2 + sqrt(3); the segment stops at x = 10 and adds
  // none.
  EXPECT_EQ(points.size(), 2u);
  EXPECT_TRUE(chain.intersectWith(KyGeLineSeg3d({5, -1, 0}, {5, 1, 0}), points));
  ASSERT_EQ(points.size(), 1u);
  EXPECT_TRUE(points[0].isEqualTo({5, 0, 0}));
  // Against a polyline: its riser crosses the segment, its top the arc.
  const KyGePolyline3d poly({{5, -1, 0}, {5, 1, 0}, {13, 1, 0}});
  EXPECT_TRUE(chain.intersectWith(poly, points));
  ASSERT_EQ(points.size(), 2u);
  EXPECT_TRUE(points[0].isEqualTo({5, 0, 0}));
  // On the arc, y = 1 gives (x - 10)^2 + 1 = 4, so x = 10 + sqrt(3). The arc covers only the right
  // half of its circle, so the left solution is no hit.
  EXPECT_TRUE(points[1].isEqualTo({10 + std::sqrt(3.0), 1, 0}));
}

TEST(KyGeCompositeCurve3d, RefusedTransformChangesNoPiece)
{
  KyGeCompositeCurve3d chain(hairpin());
  KyGeMatrix3d stretch;
  // Stretching x alone would turn the arc into an ellipse, which a circular arc cannot hold,
  // though the segment could take it.
  stretch(0, 0) = 3.0;
  EXPECT_EQ(chain.transformBy(stretch), Kymo::eInvalidInput);
  // Had the stretch reached this joint, it would stand at x = 30.
  EXPECT_TRUE(chain.evalPoint(1.0).isEqualTo({10, 0, 0}));
  ASSERT_EQ(chain.transformBy(KyGeMatrix3d::scaling(2.0)), Kymo::eOk);
  EXPECT_TRUE(chain.evalPoint(2.0).isEqualTo({20, 8, 0}));
}

TEST(KyGeCompositeCurve3d, ReversalAndCopiesAreWholeAndIndependent)
{
  const KyGeCompositeCurve3d chain(hairpin());
  KyGeCompositeCurve3d reversed = chain;
  ASSERT_EQ(reversed.reverseParam(), Kymo::eOk);
  // The range is 0 to 2, so reversal maps t to 2 - t: the point at 1.7 on the original is found at
  // 0.3.
  for (double t : {0.0, 0.4, 1.0, 1.7, 2.0})
    EXPECT_TRUE(reversed.evalPoint(2.0 - t).isEqualTo(chain.evalPoint(t)));
  // The copy owns its own pieces: reversing it left the original alone.
  EXPECT_TRUE(chain.evalPoint(0.0).isEqualTo({0, 0, 0}));
  // Copying through the base class must still yield a composite curve.
  const std::unique_ptr<KyGeCurve3d> copy = static_cast<const KyGeCurve3d&>(chain).copy();
  EXPECT_EQ(copy->type(), KyGe::kCompositeCrv3d);
  EXPECT_TRUE(copy->evalPoint(1.5).isEqualTo({12, 2, 0}));
}

TEST(KyGeCompositeCurve3d, HoldsSplinesAndFarAwayPieces)
{
  // Near 1e7 neighbouring doubles lie about 1.9e-9 apart, so the joint is tested where rounding
  // already counts.
  const KyGeVector3d far(1e7, 1e7, 0);
  KyGeCompositeCurve3d::Curves curves;
  curves.push_back(std::make_unique<KyGePolyline3d>(
      std::vector<KyGePoint3d>{KyGePoint3d(0, 0, 0) + far, KyGePoint3d(1, 1, 0) + far}));
  // The repeated end knots make the spline start at its first control point, where the polyline
  // ends, and finish at its last.
  curves.push_back(std::make_unique<KyGeNurbCurve3d>(
      2, KyGeKnotVector({0, 0, 0, 1, 1, 1}),
      std::vector<KyGePoint3d>{KyGePoint3d(1, 1, 0) + far, KyGePoint3d(2, 2, 0) + far,
                               KyGePoint3d(3, 1, 0) + far}));
  const KyGeCompositeCurve3d chain(std::move(curves));
  ASSERT_EQ(chain.numCurves(), 2);
  EXPECT_TRUE(chain.evalPoint(2.0).isEqualTo(KyGePoint3d(3, 1, 0) + far));
  EXPECT_NEAR(chain.paramOf(KyGePoint3d(0.5, 0.5, 0) + far), 0.5, 1e-9);
}

} // namespace
