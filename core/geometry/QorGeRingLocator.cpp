// QorGeRingLocator.cpp - an R-tree of a ring's segment boxes: the boundary
// test asks the segments at the point, each ray the segments along its line.
#include "QorGeRingLocator.h"

#include <algorithm>
#include <iterator>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "KyGeLineSeg2d.h"
#include "KyGeRay2d.h"
#include "QorGeExtents.h"
#include "QorGeSegment2d.h"

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {
using BoxPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<BoxPoint>;
using Entry = std::pair<Box, int>;

/// Wider than any tolerance the segment tests use, so no near segment is missed.
double margin()
{
  return 4 * KyGeContext::gTol.equalPoint();
}

// The box is padded on each side, so an axis-parallel line still gets a box with some height or
// width instead of one of zero thickness that a point within tolerance could miss.
Box boxOf(const QorGeExtents2d& extents)
{
  const double e = margin();
  return Box(BoxPoint(extents.minPoint().x - e, extents.minPoint().y - e),
             BoxPoint(extents.maxPoint().x + e, extents.maxPoint().y + e));
}
} // namespace

// Keeping the tree behind this type keeps Boost out of the header. Each entry pairs a padded box
// with the index of its segment in the ring.
struct QorGeRingLocator::Index {
  bgi::rtree<Entry, bgi::rstar<16>> tree;
};

// The ring is held by reference while its extents and segment boxes are taken once, here, so the
// ring must outlive the locator.
QorGeRingLocator::QorGeRingLocator(const QorGeRing& ring) : mRing(ring), mExtents(ring.extents())
{
  std::vector<Entry> entries;
  entries.reserve(std::size_t(ring.numSegments()));
  for (int i = 0; i < ring.numSegments(); ++i)
    entries.emplace_back(boxOf(ring.segmentAt(i)->extents()), i);
  mIndex = std::make_unique<Index>(Index{{entries.begin(), entries.end()}});
}

QorGeRingLocator::~QorGeRingLocator() = default;

// In box mode `from` must be the lower left corner and `to` the upper right; the boundary test
// passes one point twice. In line mode their order does not matter.
std::vector<int> QorGeRingLocator::near(const KyGePoint2d& from, const KyGePoint2d& to,
                                        bool line) const
{
  std::vector<Entry> hits;
  const BoxPoint a(from.x, from.y), b(to.x, to.y);
  if (line)
    mIndex->tree.query(bgi::intersects(bg::model::segment<BoxPoint>(a, b)),
                       std::back_inserter(hits));
  else
    mIndex->tree.query(bgi::intersects(Box(a, b)), std::back_inserter(hits));
  std::vector<int> found;
  found.reserve(hits.size());
  for (const Entry& hit : hits)
    found.push_back(hit.second);
  // The tree returns hits in no promised order, but the ring's `castRay` expects its list in ring
  // order.
  std::sort(found.begin(), found.end());
  return found;
}

int QorGeRingLocator::classifyPoint(const KyGePoint2d& point) const
{
  if (!mExtents.overlaps(QorGeExtents2d(point, point)))
    return QorGeRing::kOutside;
  bool on = false;
  for (int i : near(point, point, false))
    on = on || mRing.segmentAt(i)->isOn(point);
  // The ring still decides how rays combine into a verdict; it merely gets this class's indexed
  // `castRay` instead of its own.
  return mRing.classifyBy(on,
                          [&](const KyGeVector2d& direction) { return castRay(point, direction); });
}

std::optional<int> QorGeRingLocator::castRay(const KyGePoint2d& point,
                                             const KyGeVector2d& direction) const
{
  // The whole line through the ring's box: a line of the ring along it lies on it.
  const double reach = (mExtents.maxPoint() - mExtents.minPoint()).length() +
                       point.distanceTo(mExtents.minPoint()) + 1.0;
  // No part of the ring lies further from the point than its distance to the box's low corner plus
  // the diagonal. For a box from (0, 0) to (10, 10) and the point (3, 4) the reach is 14.14 + 5 +
  // 1 = 20.14 to either side.
  const KyGeVector2d step = direction.normal() * reach;
  const std::vector<int> along = near(point - step, point + step, true);
  const KyGeRay2d ray(point, direction);
  for (int i : along) {
    const QorGeSegment2d& s = *mRing.segmentAt(i);
    // The short list may be used when no line runs along the ray; otherwise the whole ring is
    // cast, as `castRay` demands of `only`.
    if (s.isLine() && static_cast<const KyGeLineSeg2d*>(s.curve())->isColinearTo(ray))
      return mRing.castRay(point, direction);
  }
  return mRing.castRay(point, direction, &along);
}

bool QorGeRingLocator::contains(const QorGeRing& inner) const
{
  return inner.isInsideBy(mExtents, [&](const KyGePoint2d& p) { return classifyPoint(p); });
}
