// Planes, bounded planes, bound blocks and intervals.
#include "KyGePlane.h"
#include "KyGeBoundBlock2d.h"
#include "KyGeBoundBlock3d.h"
#include "KyGeBoundedPlane.h"
#include "KyGeInterval.h"
#include "KyGeLine3d.h"
#include "KyGeLineSeg3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <numbers>
#include <utility>

namespace {

// Checks planes, bounded faces, blocks and intervals against small cases worked out by hand,
// mostly with one value on each side of a limit. Calls without a tolerance argument use the global
// one, so offsets such as 1e-9 have to stay above it. The bit-exact block test works differently:
// it rebuilds the extremes from all eight corners with a helper and demands identical doubles from
// the block.
TEST(KyGePlane, FramesAndRefusals)
{
  // The normal has length 2, yet the frame must have unit axes, or the signed distance below would
  // not be -3.
  KyGePlane plane(KyGePoint3d(0, 0, 5), KyGeVector3d(0, 0, 2));
  KyGePoint3d o;
  KyGeVector3d u, v;
  plane.getCoordSystem(o, u, v);
  EXPECT_TRUE(u.isEqualTo(KyGeVector3d::kXAxis) && v.isEqualTo(KyGeVector3d::kYAxis));
  EXPECT_TRUE(plane.isOn({7, -3, 5}));
  EXPECT_FALSE(plane.isOn({7, -3, 5 + 1e-9}));
  EXPECT_NEAR(plane.signedDistanceTo({0, 0, 2}), -3.0, 1e-15);
  EXPECT_EQ(plane.set(KyGePoint3d::kOrigin, KyGeVector3d::kIdentity), Kymo::eInvalidInput);
  // The three points lie on one line and so fix no plane.
  EXPECT_EQ(plane.set(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 1, 1), KyGePoint3d(2, 2, 2)),
            Kymo::eInvalidInput);
  EXPECT_TRUE(plane.isOn({1, 1, 5})); // unchanged after the refusals
  // (point, u, v) keeps u as the first axis and makes v perpendicular.
  const KyGePlane skew(KyGePoint3d::kOrigin, KyGeVector3d(2, 0, 0), KyGeVector3d(1, 1, 0));
  skew.getCoordSystem(o, u, v);
  EXPECT_TRUE(u.isEqualTo(KyGeVector3d::kXAxis) && v.isEqualTo(KyGeVector3d::kYAxis));
}

TEST(KyGePlane, LineAndPlaneIntersections)
{
  KyGePoint3d p;
  EXPECT_TRUE(KyGePlane::kXYPlane.intersectWith(KyGeLine3d({1, 2, 3}, KyGeVector3d(0, 0, -1)), p));
  EXPECT_TRUE(p.isEqualTo({1, 2, 0}));
  // The segment stops at z = 1, before the plane; the endless line through it would hit.
  EXPECT_FALSE(KyGePlane::kXYPlane.intersectWith(KyGeLineSeg3d({1, 2, 3}, {1, 2, 1}), p));
  // A line lying in the plane has no single point of intersection and counts as none.
  EXPECT_FALSE(KyGePlane::kXYPlane.intersectWith(KyGeLine3d({0, 0, 0}, KyGeVector3d::kXAxis), p));
  KyGeLine3d line;
  ASSERT_TRUE(KyGePlane::kXYPlane.intersectWith(
      KyGePlane(KyGePoint3d(3, 0, 0), KyGeVector3d::kXAxis), line));
  // The planes x = 3 and z = 0 share the points (3, y, 0).
  EXPECT_TRUE(line.isOn({3, 7, 0}));
  EXPECT_TRUE(line.direction().isParallelTo(KyGeVector3d::kYAxis));
  EXPECT_FALSE(KyGePlane::kXYPlane.intersectWith(
      KyGePlane(KyGePoint3d(0, 0, 1), KyGeVector3d::kZAxis), line));
}

TEST(KyGeBoundedPlane, InsideOnEdgesAndOutside)
{
  // The face lies in y = 0, 4 long in x and 2 in z. Doubles near 1e7 are about 1.9e-9 apart, fine
  // enough for the 0.5e-6 and 2e-6 steps over the edge.
  const KyGeBoundedPlane face(KyGePoint3d(1e7, 0, 0), KyGeVector3d(4, 0, 0), KyGeVector3d(0, 0, 2));
  const KyGeTol tol(1e-6, 1e-6);
  EXPECT_TRUE(face.isOn({1e7 + 2, 0, 1}, tol));
  EXPECT_TRUE(face.isOn({1e7 + 4 + 0.5e-6, 0, 2}, tol));
  EXPECT_FALSE(face.isOn({1e7 + 4 + 2e-6, 0, 2}, tol));
  KyGePoint3d p;
  // The line starts at y = 5 and points away from the face, so the hit lies behind its base point:
  // a line extends both ways.
  EXPECT_TRUE(face.intersectWith(KyGeLine3d({1e7 + 1, 5, 1}, KyGeVector3d::kYAxis), p, tol));
  EXPECT_FALSE(face.intersectWith(KyGeLine3d({1e7 + 5, 5, 1}, KyGeVector3d::kYAxis), p, tol));
}

TEST(KyGeBoundBlock3d, BoxesParallelepipedsAndDisjointness)
{
  // The corners come in the wrong order and have to be sorted per coordinate.
  KyGeBoundBlock3d box({1, 1, 1}, {0, 0, 0});
  box.extend(KyGePoint3d(2, -1, 0.5));
  KyGePoint3d lo, hi;
  box.getMinMaxPoints(lo, hi);
  EXPECT_TRUE(lo.isEqualTo({0, -1, 0}) && hi.isEqualTo({2, 1, 1}));
  // Touching faces are not disjoint; a gap beyond the tolerance is.
  EXPECT_FALSE(box.isDisjoint(KyGeBoundBlock3d({2, 0, 0}, {3, 1, 1})));
  EXPECT_TRUE(box.isDisjoint(KyGeBoundBlock3d({2 + 1e-9, 0, 0}, {3, 1, 1})));
  // A box turned by 45 degrees: as a parallelepiped it stays tight, as a box it grows.
  const KyGeMatrix3d turn = KyGeMatrix3d::rotation(std::numbers::pi / 4, KyGeVector3d::kZAxis);
  KyGeBoundBlock3d unit({0, 0, 0}, {1, 1, 1});
  KyGeBoundBlock3d exact = unit;
  // Has to come before the transform: a block still marked as a box would be enlarged to an
  // upright box again, as `unit` is.
  exact.setToBox(false).transformBy(turn);
  unit.transformBy(turn);
  EXPECT_TRUE(unit.isBox());
  // The turned square covers points with y >= |x|, and the probe has y <= 0.2 at x >= 0.6, so it
  // misses. The upright box around it spans x up to 0.707 and y from 0 to 1.414 and contains it.
  const KyGeBoundBlock3d probe({0.6, 0.1, 0}, {0.7, 0.2, 1});
  EXPECT_FALSE(unit.isDisjoint(probe));
  EXPECT_TRUE(exact.isDisjoint(probe));
  EXPECT_TRUE(exact.contains(KyGePoint3d(0, 1, 0.5)));
  KyGeBoundBlock2d flat({0, 0}, {1, 1});
  EXPECT_TRUE(flat.contains({1, 1}));
  EXPECT_FALSE(flat.contains({1.1, 1}));
}

/// The least and greatest corner of a block as its eight corners give them,
/// each made as base plus the sides of its bits and taken in turn.
std::pair<KyGePoint3d, KyGePoint3d> cornerSpan(const KyGeBoundBlock3d& block)
{
  KyGePoint3d base, lo, hi;
  KyGeVector3d side[3];
  block.get(base, side[0], side[1], side[2]);
  for (int i = 0; i < 8; ++i) {
    // Bit k of i adds side k: i = 5 is base + side[0] + side[2].
    const KyGePoint3d p =
        base + side[0] * (i & 1) + side[1] * ((i >> 1) & 1) + side[2] * ((i >> 2) & 1);
    // Seeded with a real corner, since a start at the origin would pull a block lying away from it
    // towards zero.
    if (i == 0)
      lo = hi = p;
    // std::min and std::max keep their first argument on a tie, so between 0.0 and -0.0 the
    // earlier corner decides the sign. The order of the loop is therefore part of the result.
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  return {lo, hi};
}

// Compares bytes because == takes 0.0 and -0.0 as equal.
bool sameBits(const KyGePoint3d& a, const KyGePoint3d& b)
{
  return std::memcmp(&a.x, &b.x, sizeof a.x) == 0 && std::memcmp(&a.y, &b.y, sizeof a.y) == 0 &&
         std::memcmp(&a.z, &b.z, sizeof a.z) == 0;
}

struct BoxCase {
  const char* name;
  KyGeBoundBlock3d block;
};

// A box's extremes come from four of its corners, not eight: the same doubles
// to the bit as the eight give, signed zeros and sums that round included.
TEST(KyGeBoundBlock3d, ABoxsExtremesAreThoseOfItsEightCorners)
{
  const double tiny = std::numeric_limits<double>::denorm_min();
  KyGeBoundBlock3d grown({0.1, 0.2, 0.3}, {0.1, 0.2, 0.3});
  // Around 1e16 doubles are 2 apart, so adding small terms to such a side loses them.
  for (const KyGePoint3d& p :
       {KyGePoint3d(0.7, -1e-17, 3), KyGePoint3d(-2.2, 1e16, -0.0), KyGePoint3d(1.1, 0.3, 1e-300)})
    grown.extend(p);
  KyGeBoundBlock3d turned({-1, -2, -3}, {1.5, 2.25, 3.125});
  turned.transformBy(KyGeMatrix3d::rotation(0.3, KyGeVector3d(1, 2, 3).normal()));
  KyGeBoundBlock3d swollen({1e15, -1e15, 0.1}, {1e15 + 0.5, -1e15 + 0.25, 0.3});
  // Near 1e15 the spacing is 0.125, so moving a bound by 0.1 has to round.
  swollen.swell(0.1);
  const BoxCase cases[] = {
      {"empty", KyGeBoundBlock3d()},
      {"negativeZeros", KyGeBoundBlock3d({-0.0, -0.0, -0.0}, {-0.0, 0.0, -0.0})},
      {"aPoint", KyGeBoundBlock3d({-3.5, 2, 1e-320}, {-3.5, 2, 1e-320})},
      {"sumsThatRound", KyGeBoundBlock3d({0.1, 1e16, -0.3}, {0.7, 1e16 + 2, 0.2})},
      {"subnormals", KyGeBoundBlock3d({-tiny, tiny, 0}, {tiny, -tiny, -tiny})},
      {"grownByPoints", grown},
      {"turned", turned},
      {"swollen", swollen},
      {"parallelepipedMadeABox",
       KyGeBoundBlock3d({1, 2, 3}, {1, 1, 0}, {-1, 1, 0.5}, {0, 0.1, 2}).setToBox(true)},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The claim holds for boxes; the skewed block qualifies because setToBox(true) turned it into
    // one.
    ASSERT_TRUE(c.block.isBox());
    KyGePoint3d lo, hi;
    c.block.getMinMaxPoints(lo, hi);
    const auto [cornerLo, cornerHi] = cornerSpan(c.block);
    EXPECT_TRUE(sameBits(lo, cornerLo) && sameBits(hi, cornerHi));
  }
}

TEST(KyGeInterval, BoundsAndTolerance)
{
  // Bounds given in reverse are swapped.
  const KyGeInterval iv(2.0, 1.0);
  EXPECT_EQ(iv.lowerBound(), 1.0);
  // Half of 1e-12 past the end still counts as inside, twice that does not.
  EXPECT_TRUE(iv.contains(2.0 + 0.5e-12));
  EXPECT_FALSE(iv.contains(2.0 + 2e-12));
  KyGeInterval common;
  EXPECT_TRUE(iv.intersectWith(KyGeInterval(1.5, 9.0), common));
  EXPECT_EQ(common.lowerBound(), 1.5);
  EXPECT_EQ(common.upperBound(), 2.0);
  EXPECT_FALSE(iv.intersectWith(KyGeInterval(3.0, 4.0), common));
  EXPECT_FALSE(KyGeInterval().isBounded());
}

} // namespace
