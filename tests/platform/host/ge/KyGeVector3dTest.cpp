// Tolerance semantics of points and vectors: both sides of every boundary, the global
// tolerance read at call time, the perpendicular rule.
#include "KyGeLine2d.h"
#include "KyGePlane.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeTolGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

struct BoundaryCase {
  const char* name;
  double offset; // distance from the reference, in units of the tolerance
  bool equal;
};

const BoundaryCase kBoundaryCases[] = {
    {"inside", 0.5, true},
    {"justOutside", 1.5, false},
    {"far", 10.0, false},
};

TEST(KyGePoint3d, EqualityOnBothSidesOfTolerance)
{
  const KyGeTol tol(1e-6, 1e-6);
  for (const auto& c : kBoundaryCases) {
    SCOPED_TRACE(c.name);
    const KyGePoint3d p(1e7, -1e7, 3.0);
    EXPECT_EQ(p.isEqualTo(p + KyGeVector3d(0, 0, c.offset * 1e-6), tol), c.equal);
    EXPECT_EQ(KyGeVector3d(c.offset * 1e-6, 0, 0).isZeroLength(tol), c.equal);
    // Parallel compares unit vectors: an angle of offset * tolerance.
    const KyGeVector3d tilted(std::cos(c.offset * 1e-6), std::sin(c.offset * 1e-6), 0);
    EXPECT_EQ(KyGeVector3d::kXAxis.isParallelTo(tilted, tol), c.equal);
    EXPECT_EQ(KyGeVector3d::kYAxis.isPerpendicularTo(tilted, tol), c.equal);
  }
}

TEST(KyGeContext, DefaultArgumentsReadTheGlobalToleranceAtCallTime)
{
  const KyGePoint3d a(0, 0, 0);
  const KyGePoint3d b(0, 0, 1e-5);
  EXPECT_FALSE(a == b);
  {
    KyGeTolGuard loose(KyGeTol(1e-4, 1e-4));
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(KyGeVector3d(1e-5, 0, 0).isZeroLength());
  }
  EXPECT_FALSE(a == b);
  EXPECT_EQ(KyGeContext::gTol.equalPoint(), 1e-10);
  EXPECT_EQ(KyGeContext::gTol.equalVector(), 1e-10);
}

TEST(KyGeVector3d, ZeroVectorsAreNeitherParallelNorPerpendicular)
{
  EXPECT_FALSE(KyGeVector3d::kIdentity.isParallelTo(KyGeVector3d::kXAxis));
  EXPECT_FALSE(KyGeVector3d::kXAxis.isPerpendicularTo(KyGeVector3d::kIdentity));
  KyGeVector3d zero;
  zero.normalize();
  EXPECT_EQ(zero.length(), 0.0); // stays zero, no NaN
}

TEST(KyGeVector3d, PerpVectorTurnsHorizontalVectorsLeftAndNearVerticalOnesAboutY)
{
  EXPECT_TRUE(KyGeVector3d(3, 0, 0).perpVector().isCodirectionalTo(KyGeVector3d::kYAxis));
  EXPECT_TRUE(KyGeVector3d(0, 2, 0).perpVector().isCodirectionalTo(-KyGeVector3d::kXAxis));
  // Within 1/64 of z the world y axis is crossed instead: y x z = x.
  EXPECT_TRUE(KyGeVector3d(0.01, 0, 1)
                  .perpVector()
                  .isCodirectionalTo(KyGeVector3d::kXAxis, KyGeTol(0.02, 0.02)));
  EXPECT_TRUE(KyGeVector3d::kZAxis.perpVector().isCodirectionalTo(KyGeVector3d::kXAxis));
  for (const KyGeVector3d& v :
       {KyGeVector3d(1, 2, 3), KyGeVector3d(0, 0, -1), KyGeVector3d(0.02, 0, 1)})
    EXPECT_TRUE(v.perpVector().isPerpendicularTo(v));
  EXPECT_TRUE(KyGeVector2d(1, 0).perpVector().isCodirectionalTo(KyGeVector2d(0, 1)));
}

TEST(KyGeVector3d, AnglesAboutAReferenceAndOnAPlane)
{
  const KyGeVector3d x = KyGeVector3d::kXAxis;
  const KyGeVector3d y = KyGeVector3d::kYAxis;
  EXPECT_NEAR(x.angleTo(y), std::numbers::pi / 2, 1e-15);
  EXPECT_NEAR(x.angleTo(y, KyGeVector3d::kZAxis), std::numbers::pi / 2, 1e-15);
  EXPECT_NEAR(x.angleTo(y, -KyGeVector3d::kZAxis), 3 * std::numbers::pi / 2, 1e-15);
  EXPECT_NEAR(x.angleTo(-x), std::numbers::pi, 1e-15);
  // Plane spanned by u = y and v = -x: the direction -x is a quarter turn from u.
  const KyGePlane plane(KyGePoint3d::kOrigin, y, -x);
  EXPECT_NEAR((-x).angleOnPlane(plane), std::numbers::pi / 2, 1e-15);
  EXPECT_NEAR(KyGeVector3d(0, -1, 5).angleOnPlane(plane), std::numbers::pi, 1e-15);
}

TEST(KyGePoint3d, ProjectionOntoPlaneAlongDirection)
{
  const KyGePlane plane(KyGePoint3d(0, 0, 2), KyGeVector3d::kZAxis);
  EXPECT_TRUE(KyGePoint3d(1, 1, 5).project(plane, KyGeVector3d(1, 0, -1)).isEqualTo({4, 1, 2}));
  EXPECT_TRUE(KyGePoint3d(1, 1, 5).orthoProject(plane).isEqualTo({1, 1, 2}));
  // A direction in the plane reaches no point: the point stays where it is.
  EXPECT_TRUE(KyGePoint3d(1, 1, 5).project(plane, KyGeVector3d::kXAxis).isEqualTo({1, 1, 5}));
}

TEST(KyGePoint2d, MirrorInLine)
{
  KyGePoint2d p(3, 1);
  p.mirror(KyGeLine2d(KyGePoint2d(0, 0), KyGeVector2d(1, 1)));
  EXPECT_TRUE(p.isEqualTo({1, 3}));
}

} // namespace
