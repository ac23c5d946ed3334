// Transforms: products, inverses, frames, mirrors and projections, and the shape tests
// callers rely on before trusting a transform.
#include "KyGeMatrix3d.h"
#include "KyGeLine2d.h"
#include "KyGeLine3d.h"
#include "KyGeMatrix2d.h"
#include "KyGePlane.h"
#include "KyGeScale3d.h"
#include "KyGeTolGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Checks 3d transforms, and some 2d ones, by sending points and frames through them and comparing
// with results worked by hand. Products apply their right factor first, and an inverse is judged
// by undoing the matrix it came from. Whether a finite matrix counts as singular depends on its
// axes, not on how far it moves, and a refused inversion must leave the matrix unchanged. Since
// the equal-point tolerance is shared state, the far-placement test sets it before building its
// matrices.
TEST(KyGeMatrix3d, RotationAboutPointKeepsTheCentreAndComposesRightToLeft)
{
  const KyGePoint3d c(1e7, 2e7, 5);
  const KyGeMatrix3d r = KyGeMatrix3d::rotation(std::numbers::pi / 2, KyGeVector3d::kZAxis, c);
  EXPECT_TRUE(KyGePoint3d(c).transformBy(r).isEqualTo(c));
  EXPECT_TRUE(KyGePoint3d(c + KyGeVector3d(1, 0, 0))
                  .transformBy(r)
                  .isEqualTo(c + KyGeVector3d(0, 1, 0), KyGeTol(1e-8, 1e-8)));
  // T * R applies R first.
  const KyGeMatrix3d t = KyGeMatrix3d::translation({10, 0, 0});
  const KyGeMatrix3d r0 = KyGeMatrix3d::rotation(std::numbers::pi / 2, KyGeVector3d::kZAxis);
  // The turn takes (1, 0, 0) to (0, 1, 0), then the move adds 10 in x. The other order would give
  // (0, 11, 0).
  EXPECT_TRUE(KyGePoint3d(1, 0, 0).transformBy(t * r0).isEqualTo({10, 1, 0}));
  KyGeMatrix3d m = r0;
  m.preMultBy(t);
  EXPECT_TRUE(m.isEqualTo(t * r0));
}

/// True when the entries are the same to the bit, the sign of a zero too.
bool sameBits(const KyGeMatrix3d& a, const KyGeMatrix3d& b)
{
  // The == operator takes 0.0 and -0.0 for equal, so the sign bit needs its own check.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (!(a(r, c) == b(r, c) && std::signbit(a(r, c)) == std::signbit(b(r, c))))
        return false;
  return true;
}

TEST(KyGeMatrix3d, ProductWithTheIdentityIsTheFullProductToTheBit)
{
  KyGeMatrix3d skew;
  skew.setCoordSystem({-0.0, 2, -3}, {2, -0.0, 0}, {0.5, 0, 3}, {-0.0, -1, -0.0});
  const KyGeMatrix3d cases[] = {
      KyGeMatrix3d::kIdentity,
      KyGeMatrix3d::translation({-0.0, -0.0, -0.0}), // an identity with negative zeros
      KyGeMatrix3d::translation({1.5, -0.0, -2}),
      KyGeMatrix3d::rotation(std::numbers::pi / 3, {1, 2, 3}),
      skew,
  };
  for (const auto& a : cases)
    for (const auto& b : cases) {
      // The full product is the yardstick. Handing back the other factor when one is the identity
      // would not always match it: identity times a move by -0.0 sums -0.0 with a +0.0 term and
      // yields +0.0.
      KyGeMatrix3d full;
      full.setToProduct(a, b);
      EXPECT_TRUE(sameBits(a * b, full));
    }
}

TEST(KyGeMatrix3d, InverseRoundTripAndSingularRefusal)
{
  KyGeMatrix3d m;
  // The axes are perpendicular with lengths 2, 3 and 1, giving a determinant of 6, so the inverse
  // has to undo unequal scales as well as the move.
  m.setCoordSystem({1, 2, 3}, {2, 0, 0}, {0, 0, 3}, {0, -1, 0});
  EXPECT_TRUE((m * m.inverse()).isEqualTo(KyGeMatrix3d::kIdentity));
  KyGeMatrix3d flat;
  // The second axis is twice the first, so the frame spans no volume.
  flat.setCoordSystem({1, 2, 3}, {1, 0, 0}, {2, 0, 0}, {0, 0, 1});
  const KyGeMatrix3d before = flat;
  EXPECT_TRUE(flat.isSingular());
  EXPECT_EQ(flat.invert(), Kymo::eInvalidInput);
  EXPECT_TRUE(flat.isEqualTo(before));
}

// A placement's inverse takes a point back wherever the placement lies: in a
// drawing in millimetres (equal-point 1e-5) a wall 101 m out was refused as
// singular and its inverse came back as the identity. Only the axes decide.
struct FarPlacement {
  const char* name;
  double x, y, z;
  // Equal-point tolerance in force for the case, in the same unit as the coordinates.
  double tolerance;
};

// GoogleTest finds this function by argument lookup, so it has to stay in the namespace of the
// struct; failures then show the case name instead of raw bytes.
void PrintTo(const FarPlacement& c, std::ostream* os)
{
  *os << c.name;
}

class KyGeFarPlacement : public ::testing::TestWithParam<FarPlacement> {};

TEST_P(KyGeFarPlacement, InvertsBackToThePointInBothDimensions)
{
  const FarPlacement& c = GetParam();
  const KyGeTolGuard tol(KyGeTol(c.tolerance, 1e-8));
  const double turn = std::numbers::pi / 6;
  const KyGeVector3d x(std::cos(turn), std::sin(turn), 0);
  KyGeMatrix3d m;
  // The second axis is z cross x, which makes a right-handed frame of unit axes turned by 30
  // degrees. Its determinant is 1 wherever the origin lies.
  m.setCoordSystem({c.x, c.y, c.z}, x, KyGeVector3d::kZAxis.crossProduct(x), KyGeVector3d::kZAxis);
  EXPECT_FALSE(m.isSingular());
  KyGeMatrix3d inverse = m;
  ASSERT_EQ(inverse.invert(), Kymo::eOk);
  EXPECT_TRUE(KyGePoint3d(c.x, c.y, c.z).transformBy(inverse).isEqualTo(KyGePoint3d::kOrigin));
  const KyGePoint3d local(1500, 100, 1000);
  EXPECT_TRUE(KyGePoint3d(local).transformBy(m).transformBy(m.inverse()).isEqualTo(local));

  KyGeMatrix2d plan;
  // The same placement seen from above: the second axis is the first turned by a quarter.
  plan.setCoordSystem({c.x, c.y}, {x.x, x.y}, {-x.y, x.x});
  EXPECT_FALSE(plan.isSingular());
  const KyGeMatrix2d planInverse = plan.inverse();
  EXPECT_TRUE(KyGePoint2d(c.x, c.y).transformBy(planInverse).isEqualTo(KyGePoint2d::kOrigin));

  // Axes that have collapsed stay refused however far out they stand.
  KyGeMatrix3d flat;
  flat.setCoordSystem({c.x, c.y, c.z}, x, 2 * x, KyGeVector3d::kZAxis);
  const KyGeMatrix3d before = flat;
  EXPECT_TRUE(flat.isSingular());
  EXPECT_EQ(flat.invert(), Kymo::eInvalidInput);
  EXPECT_TRUE(flat.isEqualTo(before));
}

// The cases at 99000 and 101000 stand on either side of 1 / 1e-5 = 100000, where a determinant of
// 1 divided by the distance would fall below the tolerance. The last argument names the instances,
// so case names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    KyGeMatrix3d, KyGeFarPlacement,
    ::testing::Values(FarPlacement{"OriginInMillimetres", 0, 0, 0, 1e-5},
                      FarPlacement{"At99mInMillimetres", 99000, 0, 0, 1e-5},
                      FarPlacement{"At101mInMillimetres", 101000, 0, 0, 1e-5},
                      FarPlacement{"At150mInMillimetres", 150000, 0, 900, 1e-5},
                      FarPlacement{"West110mInMillimetres", -110000, 0, 0, 1e-5},
                      FarPlacement{"North110mInMillimetres", 0, 110000, 0, 1e-5},
                      FarPlacement{"At10kmInMillimetres", 1e7, 0, 0, 1e-5},
                      FarPlacement{"At10kmInMetres", 1e4, 0, 0, 2.54e-8},
                      FarPlacement{"At1000kmInMetres", 1e6, -1e6, 0, 2.54e-8}),
    [](const auto& info) { return std::string(info.param.name); });

// How far a matrix moves, and how much it scales all alike, has no say in
// whether it is singular: only whether it flattens does.
TEST(KyGeMatrix3d, AMoveFarAcrossTheDrawingIsNoSingularMatrix)
{
  // An infinite move counts as singular even though its axes are those of the identity, because no
  // finite move takes it back.
  const struct {
    const char* name;
    KyGeMatrix3d matrix;
    bool singular;
  } cases[] = {
      {"move by 5e14", KyGeMatrix3d::translation({5e14, 0, 0}), false},
      {"move by -9e14 in y and z", KyGeMatrix3d::translation({0, -9e14, 9e14}), false},
      {"scale by 1e12", KyGeMatrix3d::scaling(1e12), false},
      {"flat and moved far", KyGeMatrix3d::scaling(0.0) * KyGeMatrix3d::translation({5e14, 0, 0}),
       true},
      {"moved by infinity", KyGeMatrix3d::translation({INFINITY, 0, 0}), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.matrix.isSingular(), c.singular);
    KyGeMatrix3d inverted = c.matrix;
    EXPECT_EQ(inverted.invert(), c.singular ? Kymo::eInvalidInput : Kymo::eOk);
    if (!c.singular) {
      // The moves are whole numbers below 2^53, so doubles hold them exactly and they cancel
      // without a remainder.
      EXPECT_TRUE((c.matrix * inverted).isEqualTo(KyGeMatrix3d::kIdentity));
    }
  }
}

TEST(KyGeMatrix3d, CoordSystemRoundTripAndAlignment)
{
  const KyGePoint3d o(5, 6, 7);
  const KyGeVector3d x(0, 1, 0), y(-1, 0, 0), z(0, 0, 1);
  KyGeMatrix3d m;
  m.setCoordSystem(o, x, y, z);
  KyGePoint3d o2;
  KyGeVector3d x2, y2, z2;
  m.getCoordSystem(o2, x2, y2, z2);
  EXPECT_TRUE(o2.isEqualTo(o) && x2.isEqualTo(x) && y2.isEqualTo(y) && z2.isEqualTo(z));
  const KyGeMatrix3d a =
      KyGeMatrix3d::alignCoordSys(KyGePoint3d::kOrigin, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis,
                                  KyGeVector3d::kZAxis, o, x, y, z);
  // Aligning from the world frame at the origin has nothing to undo first, so the result is the
  // target frame's own matrix.
  EXPECT_TRUE(a.isEqualTo(m));
  // The source frame names x twice and cannot be inverted, so no alignment from it exists.
  EXPECT_EQ(m.setToAlignCoordSys(o, x, x, z, o, x, y, z), Kymo::eInvalidInput);
}

TEST(KyGeMatrix3d, MirrorsAndProjection)
{
  KyGeMatrix3d mp;
  mp.setToMirroring(KyGePlane(KyGePoint3d(2, 0, 0), KyGeVector3d::kXAxis));
  // The mirror stands at x = 2, so x = 3 goes to 2 * 2 - 3 = 1.
  EXPECT_TRUE(KyGePoint3d(3, 1, 1).transformBy(mp).isEqualTo({1, 1, 1}));
  // A mirror keeps volume but flips handedness, hence -1 and not 1.
  EXPECT_NEAR(mp.det(), -1.0, 1e-12);
  // Mirroring in a 3d line is the half turn about it.
  KyGeMatrix3d ml;
  ml.setToMirroring(KyGeLine3d(KyGePoint3d::kOrigin, KyGeVector3d::kYAxis));
  EXPECT_TRUE(KyGePoint3d(1, 2, 3).transformBy(ml).isEqualTo({-1, 2, -3}));
  KyGeMatrix3d pr;
  pr.setToProjection(KyGePlane::kXYPlane, KyGeVector3d(1, 0, -1));
  // The projection is oblique: from z = 2 the point travels twice along (1, 0, -1) to reach the
  // plane, gaining 2 in x.
  EXPECT_TRUE(KyGePoint3d(0, 0, 2).transformBy(pr).isEqualTo({2, 0, 0}));
  KyGeMatrix2d m2;
  m2.setToMirroring(KyGeLine2d(KyGePoint2d(0, 1), KyGeVector2d::kXAxis));
  // The mirror line is y = 1, so y = 3 goes to 2 - 3 = -1.
  EXPECT_TRUE(KyGePoint2d(4, 3).transformBy(m2).isEqualTo({4, -1}));
}

TEST(KyGeMatrix3d, WorldToPlaneMapsThePlaneOntoWorldXY)
{
  const KyGePlane plane(KyGePoint3d(1, 2, 3), KyGeVector3d(1, 1, 1));
  KyGeMatrix3d w2p;
  w2p.setToWorldToPlane(plane);
  EXPECT_NEAR(KyGePoint3d(1, 2, 3).transformBy(w2p).z, 0.0, 1e-12);
  // Plane coordinates use a normal of unit length. The step (1, 1, 1) therefore counts as its true
  // length, sqrt(3), and not as 1.
  EXPECT_NEAR((KyGePoint3d(1, 2, 3) + KyGeVector3d(1, 1, 1)).transformBy(w2p).z, std::sqrt(3.0),
              1e-12);
  KyGeMatrix3d p2w;
  p2w.setToPlaneToWorld(plane);
  EXPECT_TRUE((p2w * w2p).isEqualTo(KyGeMatrix3d::kIdentity));
}

// The first flag asks for perpendicular axes that have not collapsed; the second also wants them
// equally long. A mirror passes both, so handedness plays no part.
struct ShapeCase {
  const char* name;
  KyGeMatrix3d m;
  bool scaledOrthogonal;
  bool uniScaled;
};

TEST(KyGeMatrix3d, ShapeTests)
{
  KyGeMatrix3d mirror;
  mirror.setToMirroring(KyGePlane::kYZPlane);
  KyGeMatrix3d shear;
  // This tilts the y axis to (0.5, 1, 0), no longer perpendicular to x.
  shear(0, 1) = 0.5;
  KyGeMatrix3d proj;
  // Projecting along z leaves the z axis with no length, so both tests must fail.
  proj.setToProjection(KyGePlane::kXYPlane, KyGeVector3d::kZAxis);
  const ShapeCase cases[] = {
      {"identity", KyGeMatrix3d::kIdentity, true, true},
      {"scaled", KyGeMatrix3d::scaling(3.0, {1, 1, 1}), true, true},
      {"mirror", mirror, true, true},
      {"unequal", KyGeScale3d(1, 2, 1).matrix(), true, false},
      {"shear", shear, false, false},
      {"projection", proj, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.m.isScaledOrthogonal(), c.scaledOrthogonal);
    EXPECT_EQ(c.m.isUniScaledOrthonormal(), c.uniScaled);
  }
  // With axes of length 1, 2 and 1 the scale is the longest, not the mean of 4/3.
  EXPECT_DOUBLE_EQ(KyGeScale3d(1, 2, 1).matrix().scale(), 2.0);
}

} // namespace
