// KyGeBoundBlock3d.cpp - boxes and parallelepipeds.
#include "KyGeBoundBlock3d.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

KyGeBoundBlock3d::KyGeBoundBlock3d(const KyGePoint3d& point1, const KyGePoint3d& point2)
{
  set(point1, point2);
}

KyGeBoundBlock3d::KyGeBoundBlock3d(const KyGePoint3d& base, const KyGeVector3d& side1,
                                   const KyGeVector3d& side2, const KyGeVector3d& side3)
{
  set(base, side1, side2, side3);
}

namespace {
/// Corner i of the block: the base plus the sides whose bits (1, 2, 4) i has.
KyGePoint3d cornerOf(const KyGePoint3d& base, const KyGeVector3d side[3], int i)
{
  return base + side[0] * (i & 1) + side[1] * ((i >> 1) & 1) + side[2] * ((i >> 2) & 1);
}

/// The least and the greatest of the corners' coordinates on an axis along
/// which they take two values, as the loop over the corners from `near` finds them.
void span(double near, double far, double& least, double& most)
{
  least = far < near ? far : near;
  most = near < far ? far : near;
}
} // namespace

void KyGeBoundBlock3d::corners(KyGePoint3d out[8]) const
{
  for (int i = 0; i < 8; ++i)
    out[i] = cornerOf(mBase, mSide, i);
}

void KyGeBoundBlock3d::getMinMaxPoints(KyGePoint3d& minPoint, KyGePoint3d& maxPoint) const
{
  if (mIsBox) {
    // A box's sides lie along the axes, their other components +0: each
    // coordinate of a corner is that of corner 0 or of the corner one side
    // away, made the same way to the bit. Four corners answer for eight.
    const KyGePoint3d origin = cornerOf(mBase, mSide, 0), x = cornerOf(mBase, mSide, 1),
                      y = cornerOf(mBase, mSide, 2), z = cornerOf(mBase, mSide, 4);
    span(origin.x, x.x, minPoint.x, maxPoint.x);
    span(origin.y, y.y, minPoint.y, maxPoint.y);
    span(origin.z, z.z, minPoint.z, maxPoint.z);
    return;
  }
  KyGePoint3d c[8];
  corners(c);
  minPoint = maxPoint = c[0];
  for (const KyGePoint3d& p : c) {
    minPoint = {std::min(minPoint.x, p.x), std::min(minPoint.y, p.y), std::min(minPoint.z, p.z)};
    maxPoint = {std::max(maxPoint.x, p.x), std::max(maxPoint.y, p.y), std::max(maxPoint.z, p.z)};
  }
}

void KyGeBoundBlock3d::get(KyGePoint3d& base, KyGeVector3d& side1, KyGeVector3d& side2,
                           KyGeVector3d& side3) const
{
  base = mBase;
  side1 = mSide[0];
  side2 = mSide[1];
  side3 = mSide[2];
}

KyGeBoundBlock3d& KyGeBoundBlock3d::set(const KyGePoint3d& point1, const KyGePoint3d& point2)
{
  const KyGePoint3d lo{std::min(point1.x, point2.x), std::min(point1.y, point2.y),
                       std::min(point1.z, point2.z)};
  const KyGePoint3d hi{std::max(point1.x, point2.x), std::max(point1.y, point2.y),
                       std::max(point1.z, point2.z)};
  mBase = lo;
  mSide[0] = {hi.x - lo.x, 0.0, 0.0};
  mSide[1] = {0.0, hi.y - lo.y, 0.0};
  mSide[2] = {0.0, 0.0, hi.z - lo.z};
  mIsBox = true;
  return *this;
}

KyGeBoundBlock3d& KyGeBoundBlock3d::set(const KyGePoint3d& base, const KyGeVector3d& side1,
                                        const KyGeVector3d& side2, const KyGeVector3d& side3)
{
  mBase = base;
  mSide[0] = side1;
  mSide[1] = side2;
  mSide[2] = side3;
  mIsBox = false;
  return *this;
}

KyGeBoundBlock3d& KyGeBoundBlock3d::extend(const KyGePoint3d& point)
{
  if (mIsBox) {
    KyGePoint3d lo, hi;
    getMinMaxPoints(lo, hi);
    set({std::min(lo.x, point.x), std::min(lo.y, point.y), std::min(lo.z, point.z)},
        {std::max(hi.x, point.x), std::max(hi.y, point.y), std::max(hi.z, point.z)});
    return *this;
  }
  KyGeMatrix3d frame;
  frame.setCoordSystem(mBase, mSide[0], mSide[1], mSide[2]);
  // A flat parallelepiped has no coordinates for points off its plane: grow as a box.
  if (frame.invert() != Kymo::eOk)
    return setToBox(true).extend(point);
  const KyGePoint3d local = KyGePoint3d(point).transformBy(frame);
  const double t[3] = {local.x, local.y, local.z};
  for (int i = 0; i < 3; ++i) {
    if (t[i] < 0.0) {
      mBase += mSide[i] * t[i];
      mSide[i] *= 1.0 - t[i];
    } else if (t[i] > 1.0) {
      mSide[i] *= t[i];
    }
  }
  return *this;
}

KyGeBoundBlock3d& KyGeBoundBlock3d::extend(const KyGeBoundBlock3d& other)
{
  KyGePoint3d c[8];
  other.corners(c);
  for (const KyGePoint3d& p : c)
    extend(p);
  return *this;
}

KyGeBoundBlock3d& KyGeBoundBlock3d::swell(double distance)
{
  if (mIsBox) {
    KyGePoint3d lo, hi;
    getMinMaxPoints(lo, hi);
    const KyGeVector3d d(distance, distance, distance);
    return set(lo - d, hi + d);
  }
  for (KyGeVector3d& side : mSide) {
    const double len = side.length();
    if (len == 0.0)
      continue; // a zero side has no outward direction of its own
    mBase -= side * (distance / len);
    side *= 1.0 + 2.0 * distance / len;
  }
  return *this;
}

KyGeBoundBlock3d& KyGeBoundBlock3d::transformBy(const KyGeMatrix3d& m)
{
  if (!mIsBox) {
    mBase.transformBy(m);
    for (KyGeVector3d& side : mSide)
      side.transformBy(m);
    return *this;
  }
  KyGePoint3d c[8];
  corners(c);
  KyGePoint3d first = c[0];
  first.transformBy(m);
  set(first, first);
  for (KyGePoint3d& p : c)
    extend(p.transformBy(m));
  return *this;
}

KyGeBoundBlock3d& KyGeBoundBlock3d::setToBox(bool toBox)
{
  if (toBox && !mIsBox) {
    KyGePoint3d lo, hi;
    getMinMaxPoints(lo, hi);
    set(lo, hi);
  }
  mIsBox = toBox;
  return *this;
}

bool KyGeBoundBlock3d::contains(const KyGePoint3d& point, const KyGeTol& tol) const
{
  return !isDisjoint(KyGeBoundBlock3d(point, point), tol);
}

bool KyGeBoundBlock3d::isDisjoint(const KyGeBoundBlock3d& other, const KyGeTol& tol) const
{
  // Separating-axis test: world axes, face normals and in-face edge normals of both
  // blocks, and the cross products of their edges. The blocks are convex, so no separating
  // axis means they meet; the extra axes keep flat and line-like blocks right.
  std::vector<KyGeVector3d> axes;
  const auto addAxis = [&](const KyGeVector3d& v) {
    if (!v.isZeroLength(tol))
      axes.push_back(v.normal(tol));
  };
  for (const KyGeVector3d& a : {KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis})
    addAxis(a);
  for (const KyGeBoundBlock3d* b : {this, &other})
    for (int i = 0; i < 3; ++i) {
      const KyGeVector3d face = b->mSide[i].crossProduct(b->mSide[(i + 1) % 3]);
      addAxis(face);
      for (const KyGeVector3d& side : b->mSide)
        addAxis(side.crossProduct(face));
    }
  for (const KyGeVector3d& a : mSide)
    for (const KyGeVector3d& b : other.mSide)
      addAxis(a.crossProduct(b));
  KyGePoint3d mine[8], theirs[8];
  corners(mine);
  other.corners(theirs);
  for (const KyGeVector3d& axis : axes) {
    const auto range = [&](const KyGePoint3d(&c)[8]) {
      double lo = c[0].asVector().dotProduct(axis);
      double hi = lo;
      for (const KyGePoint3d& p : c) {
        const double d = p.asVector().dotProduct(axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
      }
      return std::pair{lo, hi};
    };
    const auto [lo1, hi1] = range(mine);
    const auto [lo2, hi2] = range(theirs);
    if (lo2 > hi1 + tol.equalPoint() || lo1 > hi2 + tol.equalPoint())
      return true;
  }
  return false;
}
