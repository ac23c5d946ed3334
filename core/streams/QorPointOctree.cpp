// QorPointOctree.cpp - matching points through octants.
#include "QorPointOctree.h"

#include <cmath>
#include <limits>

#include "KyGeContext.h"

namespace {

constexpr std::int32_t kDefaultCapacity = 64;
/// How far the root's box reaches past a point that falls outside it.
constexpr double kGrowth = 50.0;

double& coord(KyGePoint3d& p, int axis)
{
  return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

double coord(const KyGePoint3d& p, int axis)
{
  return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

/// The octant bit of an axis: x 4, y 2, z 1.
constexpr int bitOf(int axis)
{
  return 4 >> axis;
}

} // namespace

double QorPointOctree::matchTolerance()
{
  // The decimal, not a third: stored snap points were matched this way.
  return KyGeContext::gTol.equalPoint() * 0.333333;
}

QorPointOctree::QorPointOctree(const std::vector<KyGePoint3d>* points, std::int32_t capacity)
    : mCapacity(capacity > 0 ? capacity : kDefaultCapacity), mPoints(points)
{
  constexpr double big = std::numeric_limits<double>::max();
  setBox(big, big, big, -big, -big, -big);
  if (mPoints)
    for (std::size_t i = 0; i < mPoints->size(); ++i)
      insert(std::int32_t(i));
}

QorPointOctree::~QorPointOctree() = default;

void QorPointOctree::clear()
{
  mChildren.reset();
  mIndices.clear();
}

std::int32_t QorPointOctree::setCapacity(std::int32_t capacity)
{
  const std::int32_t old = mCapacity;
  mCapacity = capacity > 0 ? capacity : kDefaultCapacity;
  return old;
}

void QorPointOctree::setBox(double minX, double minY, double minZ, double maxX, double maxY,
                            double maxZ)
{
  mMin = KyGePoint3d(minX, minY, minZ);
  mMax = KyGePoint3d(maxX, maxY, maxZ);
  // Halves first: the empty box's corners would overflow when added.
  mCentre = KyGePoint3d(minX / 2 + maxX / 2, minY / 2 + maxY / 2, minZ / 2 + maxZ / 2);
}

int QorPointOctree::octantOf(const KyGePoint3d& point) const
{
  int octant = 0;
  for (int axis = 0; axis < 3; ++axis)
    if (coord(point, axis) >= coord(mCentre, axis))
      octant |= bitOf(axis);
  return octant;
}

void QorPointOctree::moveBound(int axis, bool high, double value)
{
  coord(high ? mMax : mMin, axis) = value;
  if (!mChildren) {
    coord(mCentre, axis) = coord(mMin, axis) / 2 + coord(mMax, axis) / 2;
    return;
  }
  for (int k = 0; k < 8; ++k)
    if (bool(k & bitOf(axis)) == high)
      (*mChildren)[k].moveBound(axis, high, value);
}

void QorPointOctree::growToTake(const KyGePoint3d& point)
{
  for (int axis = 0; axis < 3; ++axis) {
    const double v = coord(point, axis);
    if (v < coord(mMin, axis))
      moveBound(axis, false, v - kGrowth);
    if (v > coord(mMax, axis))
      moveBound(axis, true, v + kGrowth);
  }
}

void QorPointOctree::insert(std::int32_t index)
{
  if (!mPoints || index < 0 || std::size_t(index) >= mPoints->size())
    return;
  if (!mParent)
    growToTake((*mPoints)[index]);
  insertHere(index);
}

void QorPointOctree::insertHere(std::int32_t index)
{
  if (std::int32_t(mIndices.size()) >= mCapacity)
    split();
  if (mChildren)
    (*mChildren)[octantOf((*mPoints)[index])].insertHere(index);
  else
    mIndices.push_back(index);
}

void QorPointOctree::split()
{
  // A cell no wider than the tolerance would only split into more such
  // cells: it keeps its points instead.
  const double t = matchTolerance();
  for (int axis = 0; axis < 3; ++axis)
    if (!(coord(mMax, axis) - coord(mMin, axis) > t))
      return;
  mChildren = std::make_unique<Children>();
  for (int k = 0; k < 8; ++k) {
    QorPointOctree& child = (*mChildren)[k];
    KyGePoint3d low, high;
    for (int axis = 0; axis < 3; ++axis) {
      const bool upper = k & bitOf(axis);
      coord(low, axis) = upper ? coord(mCentre, axis) : coord(mMin, axis);
      coord(high, axis) = upper ? coord(mMax, axis) : coord(mCentre, axis);
    }
    child.setBox(low.x, low.y, low.z, high.x, high.y, high.z);
    child.mCapacity = mCapacity;
    child.mPoints = mPoints;
    child.mParent = this;
  }
  std::vector<std::int32_t> moved;
  moved.swap(mIndices);
  for (std::int32_t index : moved)
    (*mChildren)[octantOf((*mPoints)[index])].insertHere(index);
}

std::int32_t QorPointOctree::matchHere(const KyGePoint3d& point, double tolerance) const
{
  for (std::int32_t index : mIndices) {
    const KyGePoint3d& stored = (*mPoints)[index];
    if (std::abs(stored.x - point.x) < tolerance && std::abs(stored.y - point.y) < tolerance &&
        std::abs(stored.z - point.z) < tolerance)
      return index;
  }
  return -1;
}

std::int32_t QorPointOctree::searchDown(const KyGePoint3d& point, double tolerance,
                                        const QorPointOctree* skip) const
{
  // Per axis: both halves when the point is within the tolerance of the
  // splitting plane, else only the half nearest it. Far from every plane
  // that is one child: the one climbed from, or, below, the side facing
  // the point, where a match across the plane above may lie.
  int both = 0;
  for (int axis = 0; axis < 3; ++axis)
    if (std::abs(coord(point, axis) - coord(mCentre, axis)) < tolerance)
      both |= bitOf(axis);
  const int own = octantOf(point);
  for (int k = 0; k < 8; ++k) {
    if ((k & ~both) != (own & ~both))
      continue;
    const QorPointOctree& child = (*mChildren)[k];
    if (&child == skip)
      continue;
    const std::int32_t found = child.mChildren ? child.searchDown(point, tolerance, nullptr)
                                               : child.matchHere(point, tolerance);
    if (found >= 0)
      return found;
  }
  return -1;
}

std::int32_t QorPointOctree::find(const KyGePoint3d& point) const
{
  if (!mPoints)
    return -1;
  const QorPointOctree* cell = this;
  while (cell->mChildren)
    cell = &(*cell->mChildren)[cell->octantOf(point)];
  const double t = matchTolerance();
  if (const std::int32_t found = cell->matchHere(point, t); found >= 0)
    return found;
  // Climb, searching the octants within the tolerance of each splitting
  // plane on the way: a match may lie just across one.
  for (const QorPointOctree* from = cell; from->mParent; from = from->mParent)
    if (const std::int32_t found = from->mParent->searchDown(point, t, from); found >= 0)
      return found;
  return -1;
}

int QorPointOctree::forEachPoint(PointCallback callback, void* userData) const
{
  if (!callback)
    return 1;
  if (mChildren) {
    for (const QorPointOctree& child : *mChildren)
      if (const int answer = child.forEachPoint(callback, userData); answer != 1)
        return answer;
    return 1;
  }
  for (std::int32_t index : mIndices)
    if (const int answer = callback((*mPoints)[index], userData); answer != 1)
      return answer;
  return 1;
}
