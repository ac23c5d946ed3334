// KyGeBoundBlock2d.cpp - 2d boxes and parallelograms.
#include "KyGeBoundBlock2d.h"

#include <algorithm>
#include <utility>
#include <vector>

// Keeps a region as a base corner and two side vectors, with a flag that says whether it is
// treated as an axis-aligned box or as a parallelogram. Growing, swelling and transforming branch
// on that flag: a box is rebuilt from its least and greatest points, while a parallelogram has its
// base and sides changed in place. The four corners, derived afresh when needed, feed the bounds,
// the transform of a box and the separation test, which also answers point containment.
KyGeBoundBlock2d::KyGeBoundBlock2d(const KyGePoint2d& point1, const KyGePoint2d& point2)
{
  set(point1, point2);
}

KyGeBoundBlock2d::KyGeBoundBlock2d(const KyGePoint2d& base, const KyGeVector2d& side1,
                                   const KyGeVector2d& side2)
{
  set(base, side1, side2);
}

void KyGeBoundBlock2d::corners(KyGePoint2d out[4]) const
{
  // Bit 0 of i adds the first side and bit 1 the second, so i = 3 is the corner opposite the base.
  for (int i = 0; i < 4; ++i)
    out[i] = mBase + mSide[0] * (i & 1) + mSide[1] * ((i >> 1) & 1);
}

void KyGeBoundBlock2d::getMinMaxPoints(KyGePoint2d& minPoint, KyGePoint2d& maxPoint) const
{
  KyGePoint2d c[4];
  corners(c);
  // All four corners are compared because a parallelogram's sides may have negative components, so
  // its base need not be the least point.
  minPoint = maxPoint = c[0];
  for (const KyGePoint2d& p : c) {
    minPoint = {std::min(minPoint.x, p.x), std::min(minPoint.y, p.y)};
    maxPoint = {std::max(maxPoint.x, p.x), std::max(maxPoint.y, p.y)};
  }
}

void KyGeBoundBlock2d::get(KyGePoint2d& base, KyGeVector2d& side1, KyGeVector2d& side2) const
{
  base = mBase;
  side1 = mSide[0];
  side2 = mSide[1];
}

KyGeBoundBlock2d& KyGeBoundBlock2d::set(const KyGePoint2d& point1, const KyGePoint2d& point2)
{
  mBase = {std::min(point1.x, point2.x), std::min(point1.y, point2.y)};
  // Base and sides agree whatever the order of the points: (5,1) and (2,3) give base (2,1) and
  // sides (3,0) and (0,2).
  mSide[0] = {std::abs(point2.x - point1.x), 0.0};
  mSide[1] = {0.0, std::abs(point2.y - point1.y)};
  mIsBox = true;
  return *this;
}

KyGeBoundBlock2d& KyGeBoundBlock2d::set(const KyGePoint2d& base, const KyGeVector2d& side1,
                                        const KyGeVector2d& side2)
{
  mBase = base;
  mSide[0] = side1;
  mSide[1] = side2;
  mIsBox = false;
  return *this;
}

KyGeBoundBlock2d& KyGeBoundBlock2d::extend(const KyGePoint2d& point)
{
  if (mIsBox) {
    KyGePoint2d lo, hi;
    getMinMaxPoints(lo, hi);
    return set({std::min(lo.x, point.x), std::min(lo.y, point.y)},
               {std::max(hi.x, point.x), std::max(hi.y, point.y)});
  }
  KyGeMatrix2d frame;
  // The inverted frame gives the point in units of the sides, where the block is the unit square.
  frame.setCoordSystem(mBase, mSide[0], mSide[1]);
  if (frame.invert() != Kymo::eOk)
    return setToBox(true).extend(point);
  const KyGePoint2d local = KyGePoint2d(point).transformBy(frame);
  const double t[2] = {local.x, local.y};
  for (int i = 0; i < 2; ++i) {
    if (t[i] < 0.0) {
      // At t = -0.5 the base steps back half a side and the side grows to 1.5 times its length, so
      // the far edge stays put. The base must move first, while the side still has its old length.
      mBase += mSide[i] * t[i];
      mSide[i] *= 1.0 - t[i];
    } else if (t[i] > 1.0) {
      mSide[i] *= t[i];
    }
  }
  return *this;
}

KyGeBoundBlock2d& KyGeBoundBlock2d::swell(double distance)
{
  if (mIsBox) {
    KyGePoint2d lo, hi;
    getMinMaxPoints(lo, hi);
    const KyGeVector2d d(distance, distance);
    return set(lo - d, hi + d);
  }
  for (KyGeVector2d& side : mSide) {
    const double len = side.length();
    if (len == 0.0)
      continue;
    // With length 4 and distance 1, the base moves back a quarter of the side and the side is
    // scaled by 1.5 to 6, one unit more at each end.
    mBase -= side * (distance / len);
    side *= 1.0 + 2.0 * distance / len;
  }
  return *this;
}

KyGeBoundBlock2d& KyGeBoundBlock2d::transformBy(const KyGeMatrix2d& m)
{
  if (!mIsBox) {
    mBase.transformBy(m);
    for (KyGeVector2d& side : mSide)
      side.transformBy(m);
    return *this;
  }
  // The corners are copied out first because the block is then collapsed to the first transformed
  // corner and regrown, which keeps its old extent out of the result.
  KyGePoint2d c[4];
  corners(c);
  KyGePoint2d first = c[0];
  first.transformBy(m);
  set(first, first);
  for (KyGePoint2d& p : c)
    extend(p.transformBy(m));
  return *this;
}

KyGeBoundBlock2d& KyGeBoundBlock2d::setToBox(bool toBox)
{
  if (toBox && !mIsBox) {
    KyGePoint2d lo, hi;
    getMinMaxPoints(lo, hi);
    set(lo, hi);
  }
  mIsBox = toBox;
  return *this;
}

bool KyGeBoundBlock2d::contains(const KyGePoint2d& point, const KyGeTol& tol) const
{
  // The point becomes a box of zero size, so points outside by no more than the equal-point
  // tolerance still count as contained.
  return !isDisjoint(KyGeBoundBlock2d(point, point), tol);
}

bool KyGeBoundBlock2d::isDisjoint(const KyGeBoundBlock2d& other, const KyGeTol& tol) const
{
  // Separating-axis test over the world axes and the edge normals of both blocks.
  std::vector<KyGeVector2d> axes{KyGeVector2d::kXAxis, KyGeVector2d::kYAxis};
  // Zero sides have no normal and are skipped. The world axes still separate points, and collinear
  // segments that their own normals cannot tell apart.
  for (const KyGeBoundBlock2d* b : {this, &other})
    for (const KyGeVector2d& side : b->mSide)
      if (!side.isZeroLength(tol))
        axes.push_back(side.perpVector().normal(tol));
  KyGePoint2d mine[4], theirs[4];
  corners(mine);
  other.corners(theirs);
  const auto range = [](const KyGePoint2d(&c)[4], const KyGeVector2d& axis) {
    double lo = c[0].asVector().dotProduct(axis);
    double hi = lo;
    for (const KyGePoint2d& p : c) {
      lo = std::min(lo, p.asVector().dotProduct(axis));
      hi = std::max(hi, p.asVector().dotProduct(axis));
    }
    return std::pair{lo, hi};
  };
  for (const KyGeVector2d& axis : axes) {
    const auto [lo1, hi1] = range(mine, axis);
    const auto [lo2, hi2] = range(theirs, axis);
    // One axis with a gap wider than the tolerance is enough; the axes are unit vectors, so the
    // gap is a distance.
    if (lo2 > hi1 + tol.equalPoint() || lo1 > hi2 + tol.equalPoint())
      return true;
  }
  return false;
}
