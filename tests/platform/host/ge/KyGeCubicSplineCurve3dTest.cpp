// Cubic splines through fit points: interpolation, end conditions, collinear and
// coincident fit points, smoothness at the joints and far-away coordinates.
#include "KyGeCubicSplineCurve3d.h"
#include "KyGeLine3d.h"
#include "KyGeMatrix3d.h"
#include "KyGePlane.h"
#include "KyGeTolGuard.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks splines that run through given points, with the running sum of straight distances between
// those points as the parameter. Each test builds a curve from fit points and optional end
// tangents, then walks the same sum to know where a fit point must be found. An end without a
// tangent has zero second derivative; an end with one takes its direction only. Refused input
// leaves the default two-point curve in place, and transforms and reversal have to keep fit points
// and parameters in step.
const std::vector<KyGePoint3d> kWave = {{0, 0, 0}, {2, 1, 0}, {3, 3, 1}, {5, 2, 2}, {8, 4, 0}};

TEST(KyGeCubicSplineCurve3d, PassesThroughItsFitPointsAtChordLengths)
{
  for (const KyGeVector3d shift : {KyGeVector3d(), KyGeVector3d(1e7, 1e7, -1e7)}) {
    SCOPED_TRACE(shift.x);
    std::vector<KyGePoint3d> fit;
    for (const KyGePoint3d& p : kWave)
      fit.push_back(p + shift);
    const KyGeCubicSplineCurve3d spline(fit);
    ASSERT_EQ(spline.numFitPoints(), 5);
    // For the unshifted points the sum runs 0, sqrt(5) = 2.236, then 4.686 after the next chord of
    // sqrt(6), and so on.
    double t = 0.0;
    for (size_t i = 0; i < fit.size(); ++i) {
      if (i > 0)
        t += fit[i - 1].distanceTo(fit[i]);
      EXPECT_TRUE(spline.evalPoint(t).isEqualTo(fit[i], KyGeTol(1e-8, 1e-8)));
      EXPECT_TRUE(spline.isOn(fit[i], KyGeTol(1e-8, 1e-8)));
    }
    // Natural ends: no curvature at either end (far away, up to the coordinates' rounding).
    const double flat = shift.isZeroLength() ? 1e-12 : 1e-7;
    EXPECT_LT(spline.derivAt(0.0, 2).length(), flat);
    EXPECT_LT(spline.derivAt(t, 2).length(), flat);
  }
}

TEST(KyGeCubicSplineCurve3d, SecondDerivativeIsContinuousAtInteriorFitPoints)
{
  const KyGeCubicSplineCurve3d spline(kWave);
  double t = 0.0;
  // The two end points are left out, since there is no curve on one side of them to compare with.
  for (size_t i = 1; i + 1 < kWave.size(); ++i) {
    t += kWave[i - 1].distanceTo(kWave[i]);
    // The samples lie 2e-9 apart, so a smooth curve changes far less than the 1e-6 allowed, while
    // a real jump at the joint would show.
    for (int order = 1; order <= 2; ++order)
      EXPECT_TRUE(spline.derivAt(t - 1e-9, order)
                      .isEqualTo(spline.derivAt(t + 1e-9, order), KyGeTol(1e-6, 1e-6)));
  }
}

TEST(KyGeCubicSplineCurve3d, EndTangentsFixTheDirections)
{
  const KyGeVector3d start(0, 5, 0);
  const KyGeVector3d end(1, -1, 0);
  const KyGeCubicSplineCurve3d spline(kWave, start, end);
  KyGeInterval range;
  spline.getInterval(range);
  // The given tangent has length 5, yet the derivative has length 1: only the direction counts.
  EXPECT_TRUE(spline.derivAt(range.lowerBound(), 1).isEqualTo(start.normal()));
  EXPECT_TRUE(spline.derivAt(range.upperBound(), 1).isEqualTo(end.normal()));
  // Only the start given: the end stays natural.
  const KyGeCubicSplineCurve3d oneSided(kWave, start, KyGeVector3d::kIdentity);
  // The range taken from the first spline still fits, because the parameters come from the fit
  // points and not from the tangents.
  EXPECT_LT(oneSided.derivAt(range.upperBound(), 2).length(), 1e-9);
}

TEST(KyGeCubicSplineCurve3d, CollinearFitPointsGiveAStraightSpline)
{
  // The points are 0, 1, 1.5 and 4 times (1, 2, 3): on one line, in order, but unevenly spaced.
  const std::vector<KyGePoint3d> fit = {{0, 0, 0}, {1, 2, 3}, {1.5, 3, 4.5}, {4, 8, 12}};
  const KyGeCubicSplineCurve3d spline(fit);
  const KyGeLine3d line(fit.front(), fit.back() - fit.front());
  std::vector<KyGePoint3d> points;
  ASSERT_EQ(spline.getSamplePoints(1e-6, points), Kymo::eOk);
  for (const KyGePoint3d& p : points)
    EXPECT_TRUE(line.isOn(p, KyGeTol(1e-9, 1e-9)));
  KyGePlane plane;
  // Many planes hold a straight curve; the query must still succeed.
  EXPECT_TRUE(spline.isPlanar(plane));
  // With the points in order on a line, the chords add up to the end-to-end distance, 4 *
  // sqrt(14), which is therefore also the last parameter.
  EXPECT_NEAR(spline.length(0.0, fit.front().distanceTo(fit.back())),
              fit.front().distanceTo(fit.back()), 1e-9);
}

struct FitCase {
  const char* name;
  std::vector<KyGePoint3d> fit;
  Kymo::ErrorStatus want;
};

// Neighbours at a distance up to and including the tolerance of 1e-9 are refused, while 2e-9
// passes. Only neighbours count: the closed loop repeats its first point at the end and is
// accepted.
const FitCase kFitCases[] = {
    {"twoPointsMakeASegment", {{0, 0, 0}, {3, 4, 0}}, Kymo::eOk},
    {"onePoint", {{1, 1, 1}}, Kymo::eInvalidInput},
    {"none", {}, Kymo::eInvalidInput},
    {"repeatWithinTol", {{0, 0, 0}, {1, 0, 0}, {1 + 0.5e-9, 0, 0}, {2, 1, 0}}, Kymo::eInvalidInput},
    {"repeatAtTol", {{0, 0, 0}, {1e-9, 0, 0}, {1, 1, 0}}, Kymo::eInvalidInput},
    {"closeButApart", {{0, 0, 0}, {1, 0, 0}, {1 + 2e-9, 0, 0}, {2, 1, 0}}, Kymo::eOk},
    {"nonFinite", {{0, 0, 0}, {NAN, 0, 0}}, Kymo::eInvalidInput},
    {"closedLoop", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}, Kymo::eOk},
};

TEST(KyGeCubicSplineCurve3d, DegenerateFitPointsAreRefused)
{
  const KyGeTolGuard tol(KyGeTol(1e-9, 1e-9));
  for (const FitCase& c : kFitCases) {
    SCOPED_TRACE(c.name);
    KyGeCubicSplineCurve3d spline;
    EXPECT_EQ(spline.set(c.fit), c.want);
    EXPECT_EQ(spline.numFitPoints(), c.want == Kymo::eOk ? static_cast<int>(c.fit.size()) : 2);
  }
  KyGeCubicSplineCurve3d spline;
  // Good fit points do not excuse a tangent that is not finite.
  EXPECT_EQ(spline.set(kWave, KyGeVector3d(INFINITY, 0, 0)), Kymo::eInvalidInput);
}

TEST(KyGeCubicSplineCurve3d, TransformAndReversalCarryTheFitPoints)
{
  const KyGeCubicSplineCurve3d before(kWave, KyGeVector3d(1, 0, 0), KyGeVector3d(0, 1, 0));
  KyGeCubicSplineCurve3d moved = before;
  KyGeMatrix3d m = KyGeMatrix3d::scaling(2.0, KyGePoint3d(1, 1, 1));
  // The scaling about (1, 1, 1) moves by -1 on each axis, so the matrix now takes (x, y, z) to (2x
  // - 1, 5y - 1, 2z - 1); the fit point (2, 1, 0) lands on (3, 4, -1). Unequal scaling is allowed
  // here.
  m(1, 1) = 5.0;
  ASSERT_EQ(moved.transformBy(m), Kymo::eOk);
  for (int i = 0; i < moved.numFitPoints(); ++i)
    EXPECT_TRUE(moved.fitPointAt(i).isEqualTo(KyGePoint3d(kWave[i]).transformBy(m)));
  // The same parameter must give the moved point, so the old parameters are kept although the
  // chords have changed length.
  EXPECT_TRUE(moved.evalPoint(1.3).isEqualTo(before.evalPoint(1.3).transformBy(m)));

  KyGeCubicSplineCurve3d reversed = before;
  ASSERT_EQ(reversed.reverseParam(), Kymo::eOk);
  EXPECT_TRUE(reversed.fitPointAt(0).isEqualTo(kWave.back()));
  KyGeInterval range;
  before.getInterval(range);
  const double sum = range.lowerBound() + range.upperBound();
  // The range ends at about 11.26, so the point at 2.0 is found at about 9.26 after reversal.
  EXPECT_TRUE(reversed.evalPoint(sum - 2.0).isEqualTo(before.evalPoint(2.0)));
  EXPECT_EQ(reversed.copy()->type(), KyGe::kCubicSplineCurve3d);
}

} // namespace
