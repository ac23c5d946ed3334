// QorGeProfileSegmentIndex.cpp - an R-tree of the profile's segment boxes,
// each box kept so that it can be taken out again when its segment moves.
#include "QorGeProfileSegmentIndex.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "QorGeBoxes.h"
#include "QorGeCompCurve2d.h"
#include "QorGeExtents.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"

namespace bgi = boost::geometry::index;

namespace {

using Box = QorGeBoxes::Box;
using Entry = std::pair<Box, QorGeSegmentPlace>;

Box boxOf(const QorGeSegment2d& segment)
{
  return QorGeBoxes::boxOf(segment.extents());
}

/// Whether the segment's ends meet its neighbours' in its ring.
bool joinsNeighbours(const QorGeRing& ring, int s)
{
  const int n = ring.numSegments();
  const double e = KyGeContext::gTol.equalPoint();
  const QorGeSegment2d& segment = *ring.segmentAt(s);
  return ring.segmentAt((s + n - 1) % n)->endPoint().distanceTo(segment.startPoint()) < e &&
         segment.endPoint().distanceTo(ring.segmentAt((s + 1) % n)->startPoint()) < e;
}

/// Whether the two segments cross as the profile's validity judges them:
/// in one ring as its self-intersection test does, in two rings at any point.
bool cross(const QorGeProfile& profile, const QorGeSegmentPlace& a, const QorGeSegmentPlace& b)
{
  const QorGeSegment2d& first = *profile.ringAt(a.first)->segmentAt(a.second);
  const QorGeSegment2d& second = *profile.ringAt(b.first)->segmentAt(b.second);
  if (a.first == b.first) {
    const auto [i, j] = std::minmax(a.second, b.second);
    return qorCurveSegmentsCross(a.second < b.second ? first : second,
                                 a.second < b.second ? second : first, i, j,
                                 profile.ringAt(a.first)->numSegments());
  }
  int count = 0;
  KyGePoint2d p1, p2;
  return first.intersectWith(second, count, p1, p2) && count > 0;
}

/// Twice the area a line segment adds to its ring's; none for an arc.
double twiceAreaOf(const QorGeSegment2d& segment)
{
  const KyGePoint2d p = segment.startPoint(), q = segment.endPoint();
  return segment.isLine() ? p.x * q.y - p.y * q.x : 0.0;
}

} // namespace

struct QorGeProfileSegmentIndex::Tree {
  bgi::rtree<Entry, bgi::rstar<16>> rtree;
  /// Each segment's box as the tree holds it, by ring.
  std::vector<std::vector<Box>> boxes;
  /// What each segment adds to twice its ring's area (lines only) and
  /// whether it is an arc, by ring; the sums by ring.
  std::vector<std::vector<double>> twice;
  std::vector<std::vector<bool>> arc;
  std::vector<double> twiceArea;
  std::vector<int> arcs;

  /// The segment at the place counts as it is now.
  void count(const QorGeSegment2d& segment, const QorGeSegmentPlace& place)
  {
    double& added = twice[std::size_t(place.first)][std::size_t(place.second)];
    std::vector<bool>::reference isArc = arc[std::size_t(place.first)][std::size_t(place.second)];
    twiceArea[std::size_t(place.first)] += twiceAreaOf(segment) - added;
    arcs[std::size_t(place.first)] += int(!segment.isLine()) - int(isArc);
    added = twiceAreaOf(segment);
    isArc = !segment.isLine();
  }
};

QorGeProfileSegmentIndex::QorGeProfileSegmentIndex(const QorGeProfile& profile)
    : mTree(std::make_unique<Tree>()), mValid(profile.isValid(false))
{
  std::vector<Entry> entries;
  mTree->twiceArea.assign(std::size_t(profile.numRings()), 0.0);
  mTree->arcs.assign(std::size_t(profile.numRings()), 0);
  for (int r = 0; r < profile.numRings(); ++r) {
    const QorGeRing& ring = *profile.ringAt(r);
    std::vector<Box>& boxes = mTree->boxes.emplace_back();
    mTree->twice.emplace_back(std::size_t(ring.numSegments()), 0.0);
    mTree->arc.emplace_back(std::size_t(ring.numSegments()), false);
    for (int s = 0; s < ring.numSegments(); ++s) {
      entries.emplace_back(boxes.emplace_back(boxOf(*ring.segmentAt(s))), QorGeSegmentPlace{r, s});
      mTree->count(*ring.segmentAt(s), {r, s});
    }
  }
  mTree->rtree = decltype(mTree->rtree)(entries.begin(), entries.end());
}

QorGeProfileSegmentIndex::~QorGeProfileSegmentIndex() = default;

std::unique_ptr<QorGeProfileSegmentIndex> QorGeProfileSegmentIndex::copy() const
{
  std::unique_ptr<QorGeProfileSegmentIndex> made(new QorGeProfileSegmentIndex);
  made->mTree = std::make_unique<Tree>(*mTree);
  made->mValid = mValid;
  return made;
}

bool QorGeProfileSegmentIndex::fits(const QorGeProfile& profile) const
{
  if (int(mTree->boxes.size()) != profile.numRings())
    return false;
  for (int r = 0; r < profile.numRings(); ++r)
    if (int(mTree->boxes[std::size_t(r)].size()) != profile.ringAt(r)->numSegments())
      return false;
  return true;
}

bool QorGeProfileSegmentIndex::isValidAfter(const QorGeProfile& profile,
                                            const std::vector<QorGeSegmentPlace>& changed)
{
  if (!fits(profile))
    return profile.isValid(false);
  update(profile, changed);
  if (!mValid)
    return mValid = profile.isValid(false);
  for (const QorGeSegmentPlace& place : changed) {
    const QorGeRing& ring = *profile.ringAt(place.first);
    if (!joinsNeighbours(ring, place.second))
      return false;
    const Box& box = mTree->boxes[std::size_t(place.first)][std::size_t(place.second)];
    for (auto it = mTree->rtree.qbegin(bgi::intersects(box)); it != mTree->rtree.qend(); ++it)
      if (it->second != place && cross(profile, place, it->second))
        return false;
  }
  return true;
}

void QorGeProfileSegmentIndex::update(const QorGeProfile& profile,
                                      const std::vector<QorGeSegmentPlace>& changed)
{
  if (!fits(profile))
    return;
  for (const QorGeSegmentPlace& place : changed) {
    Box& kept = mTree->boxes[std::size_t(place.first)][std::size_t(place.second)];
    mTree->rtree.remove(Entry(kept, place));
    const QorGeSegment2d& segment = *profile.ringAt(place.first)->segmentAt(place.second);
    kept = boxOf(segment);
    mTree->rtree.insert(Entry(kept, place));
    mTree->count(segment, place);
  }
}

bool QorGeProfileSegmentIndex::isClockwise(const QorGeProfile& profile, int ring) const
{
  if (!fits(profile) || mTree->arcs[std::size_t(ring)] > 0)
    return profile.ringAt(ring)->isClockwise();
  return mTree->twiceArea[std::size_t(ring)] < 0.0;
}
