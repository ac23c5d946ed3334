// QorGeExtents.cpp - growing, overlap and corner queries of boxes.
#include "QorGeExtents.h"

#include <algorithm>
#include <array>
#include <functional>

#include "KyGeBoundBlock3d.h"
#include "KyGeContext.h"
#include "KyGeMatrix3d.h"

namespace {

/// The corner whose squared distance beats every earlier one strictly.
template <class Point, std::size_t N, class Better>
Point pickCorner(const std::array<Point, N>& corners, const Point& point, Better better)
{
  Point best = corners[0];
  double bestDistance = (corners[0] - point).lengthSqrd();
  for (std::size_t i = 1; i < N; ++i) {
    const double distance = (corners[i] - point).lengthSqrd();
    if (better(distance, bestDistance)) {
      best = corners[i];
      bestDistance = distance;
    }
  }
  return best;
}

std::array<KyGePoint2d, 4> cornersOf(const KyGePoint2d& lo, const KyGePoint2d& hi)
{
  return {KyGePoint2d(lo.x, lo.y), KyGePoint2d(lo.x, hi.y), KyGePoint2d(hi.x, hi.y),
          KyGePoint2d(hi.x, lo.y)};
}

std::array<KyGePoint3d, 8> cornersOf(const KyGePoint3d& lo, const KyGePoint3d& hi)
{
  std::array<KyGePoint3d, 8> corners;
  const auto plan = cornersOf(KyGePoint2d(lo.x, lo.y), KyGePoint2d(hi.x, hi.y));
  for (std::size_t i = 0; i < 4; ++i) {
    corners[i] = KyGePoint3d(plan[i].x, plan[i].y, lo.z);
    corners[i + 4] = KyGePoint3d(plan[i].x, plan[i].y, hi.z);
  }
  return corners;
}

} // namespace

void QorGeExtents2d::set(double minX, double minY, double maxX, double maxY)
{
  mMin = KyGePoint2d(minX, minY);
  mMax = KyGePoint2d(maxX, maxY);
}

void QorGeExtents2d::setEmpty()
{
  *this = QorGeExtents2d();
}

QorGeExtents2d& QorGeExtents2d::addPoint(const KyGePoint2d& point)
{
  mMin = KyGePoint2d(std::min(mMin.x, point.x), std::min(mMin.y, point.y));
  mMax = KyGePoint2d(std::max(mMax.x, point.x), std::max(mMax.y, point.y));
  return *this;
}

bool QorGeExtents2d::overlaps(const QorGeExtents2d& other) const
{
  const double e = KyGeContext::gTol.equalPoint();
  return !(other.mMin.x - e > mMax.x || other.mMax.x + e < mMin.x || other.mMin.y - e > mMax.y ||
           mMin.y > other.mMax.y + e);
}

void QorGeExtents2d::nearestCorner(KyGePoint2d& corner, const KyGePoint2d& point) const
{
  corner = pickCorner(cornersOf(mMin, mMax), point, std::less<>());
}

void QorGeExtents2d::farthestCorner(KyGePoint2d& corner, const KyGePoint2d& point) const
{
  corner = pickCorner(cornersOf(mMin, mMax), point, std::greater<>());
}

QorGeExtents3d& QorGeExtents3d::addPoint(const KyGePoint3d& point)
{
  mMin =
      KyGePoint3d(std::min(mMin.x, point.x), std::min(mMin.y, point.y), std::min(mMin.z, point.z));
  mMax =
      KyGePoint3d(std::max(mMax.x, point.x), std::max(mMax.y, point.y), std::max(mMax.z, point.z));
  return *this;
}

QorGeExtents3d& QorGeExtents3d::addBoundBlock(const KyGeBoundBlock3d& block)
{
  KyGePoint3d base;
  KyGeVector3d side1, side2, side3;
  block.get(base, side1, side2, side3);
  for (const KyGeVector3d& low : {KyGeVector3d(), side3})
    for (const KyGeVector3d& offset : {low, low + side1, low + side1 + side2, low + side2})
      addPoint(base + offset);
  return *this;
}

bool QorGeExtents3d::isValid() const
{
  return mMin.x <= mMax.x && mMin.y <= mMax.y && mMin.z <= mMax.z;
}

void QorGeExtents3d::transformBy(const KyGeMatrix3d& matrix)
{
  if (!isValid())
    return;
  QorGeExtents3d grown;
  for (KyGePoint3d corner : cornersOf(mMin, mMax))
    grown.addPoint(corner.transformBy(matrix));
  *this = grown;
}

void QorGeExtents3d::nearestCorner(KyGePoint3d& corner, const KyGePoint3d& point) const
{
  corner = pickCorner(cornersOf(mMin, mMax), point, std::less<>());
}

void QorGeExtents3d::farthestCorner(KyGePoint3d& corner, const KyGePoint3d& point) const
{
  corner = pickCorner(cornersOf(mMin, mMax), point, std::greater<>());
}
