// QorStreamSpatialTree.cpp - turning boxes and bodies into grid samples.
#include "QorStreamSpatialTree.h"

#include <algorithm>
#include <cmath>

#include "FormixBody.h"
#include "KyGeBoundBlock3d.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorGeExtents.h"
#include "QorSpatialTree.h"

// Turns drawn bound blocks, extents boxes and bodies into lists of grid cell centres for a spatial
// tree. Each draw call works out a box and an acceptance test, then passes both to the shared
// sampling routine. That routine takes a cell size from the tree, grows the tree, snaps the box to
// the grid and keeps the accepted centres. The kept centres go to a virtual recorder, which here
// inserts them under the id on top of the id stack, so the id must be pushed before drawing.
KYRX_DEFINE_MEMBERS(QorStreamSpatialTree, QorStreamKymo, kQorRxProxyFlags, nullptr)
QOR_CLASS_INFO(QorStreamSpatialTree, QorStreamKymo, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorStreamSpatialTreeAdd, QorStreamSpatialTree, kQorRxProxyFlags, nullptr)
QOR_CLASS_INFO(QorStreamSpatialTreeAdd, QorStreamSpatialTree, gQorCoreModule, -1, -1);

namespace {
// Sample arrays start at the largest count seen so far, per kind of record.
std::size_t gBlockHighWater = 8;
std::size_t gExtentsHighWater = 8;
std::size_t gBodyHighWater = 8;
// A damaged span can't ask for more room than this up front.
constexpr double kMostReserved = 1 << 16;

bool isFinite(const KyGePoint3d& p)
{
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

/// Each side runs along one world axis: the block is the box of its corners.
bool isAxisAligned(const KyGeBoundBlock3d& block)
{
  // A side passes with at most one non-zero component: (0, 2, 0) counts 1, while (1, 1, 0) counts
  // 2 and fails. The comparison is exact, so rounding residue from a rotation sends the block to
  // the general test.
  KyGePoint3d base;
  KyGeVector3d sides[3];
  block.get(base, sides[0], sides[1], sides[2]);
  for (const KyGeVector3d& v : sides)
    if ((v.x != 0.0) + (v.y != 0.0) + (v.z != 0.0) > 1)
      return false;
  return true;
}

// Counts grid steps with both ends included: 0 to 6 at size 2 gives floor(3) + 1 = 4 centres.
double countAlong(double min, double max, double size)
{
  return std::floor(std::fabs(max - min) * (1.0 / size)) + 1.0;
}
} // namespace

// The tree is dereferenced here, so it can't be null; the stream keeps a plain pointer and never
// deletes it.
QorStreamSpatialTree::QorStreamSpatialTree(QorSpatialTree* tree)
    : QorStreamKymo(tree->database()), mTree(tree)
{
}

void QorStreamSpatialTree::popId()
{
  if (!mIds.empty())
    mIds.pop_back();
}

// `low` and `high` set the cell size and the walk, while `growLow` and `growHigh` are what the
// tree must cover first. `accept` gets a centre and half the cell edge.
template <class Accept>
void QorStreamSpatialTree::sample(const KyGePoint3d& low, const KyGePoint3d& high,
                                  const KyGePoint3d& growLow, const KyGePoint3d& growHigh,
                                  double slack, std::size_t& highWater, const Accept& accept)
{
  // A damaged object's infinite or undefined box is left out, not chased.
  if (!isFinite(low) || !isFinite(high) || !isFinite(growLow) || !isFinite(growHigh))
    return;
  const double s = mTree->cellSizeFor(high.x - low.x, high.y - low.y, high.z - low.z, false);
  if (!mTree->growUntilContains(growLow) || !mTree->growUntilContains(growHigh))
    return;
  // Snapping works on copies, because the callers' acceptance tests still compare against the
  // unsnapped box.
  double x0 = low.x, x1 = high.x, y0 = low.y, y1 = high.y, z0 = low.z, z1 = high.z;
  mTree->snapToGrid(x0, x1, y0, y1, z0, z1, s);
  const double estimate = countAlong(x0, x1, s) * countAlong(y0, y1, s) * countAlong(z0, z1, s);
  // The cap is applied while the estimate is still a double, since converting an out-of-range
  // double to an integer is undefined.
  highWater = std::max(highWater, static_cast<std::size_t>(std::min(estimate, kMostReserved)));
  std::vector<KyGePoint3d> centres;
  centres.reserve(highWater);
  qorForEachGridCentre(x0, x1, y0, y1, z0, z1, s, slack, [&](const KyGePoint3d& p) {
    if (accept(p, 0.5 * s))
      centres.push_back(p);
  });
  // This runs even when no centre was accepted, and the list dies with this call, so an override
  // must copy what it keeps.
  recordSamples(centres, s, mExact);
  highWater = std::max(highWater, centres.size());
}

void QorStreamSpatialTree::boundBlock(const KyGeBoundBlock3d& block)
{
  KyGeBoundBlock3d placed = block;
  placed.setToBox(false);
  placed.transformBy(modelTransform());
  KyGePoint3d low, high;
  placed.getMinMaxPoints(low, high);
  const double slack = KyGeContext::gTol.equalPoint();
  // A box that stays a box meets a cell when their spans meet on every
  // axis: the general test would only find the same.
  if (isAxisAligned(placed)) {
    sample(low, high, low, high, slack, gBlockHighWater,
           [&](const KyGePoint3d& p, double h) { return qorCubeMeetsBox(p, h, low, high, slack); });
    return;
  }
  sample(low, high, low, high, slack, gBlockHighWater, [&](const KyGePoint3d& p, double h) {
    KyGeBoundBlock3d cell(KyGePoint3d(p.x - h, p.y - h, p.z - h),
                          KyGePoint3d(p.x + h, p.y + h, p.z + h));
    cell.setToBox(false);
    return !cell.isDisjoint(placed);
  });
}

void QorStreamSpatialTree::drawExtents(const QorGeExtents3d& extents)
{
  QorGeExtents3d placed = extents;
  placed.transformBy(modelTransform());
  // Validity is tested after the transform, before the corner points are used.
  if (!placed.isValid())
    return;
  const KyGePoint3d& low = placed.minPoint();
  const KyGePoint3d& high = placed.maxPoint();
  sample(low, high, low, high, 0.0, gExtentsHighWater,
         [](const KyGePoint3d&, double) { return true; });
}

void QorStreamSpatialTree::drawBody(const Formix::Body& body, const QorStreamColorToPropsMap*)
{
  const Formix::Interval3d box = body.interval();
  if (body.isNull() || box.isNull())
    return;
  const KyGePoint3d low(box.lower.x, box.lower.y, box.lower.z);
  const KyGePoint3d high(box.upper.x, box.upper.y, box.upper.z);
  // Same arguments as the size request in `sample`, so `h` is half a cell there too. With size 2,
  // a body spanning 0 to 10 grows the tree to cover -1 to 11.
  const double h = 0.5 * mTree->cellSizeFor(high.x - low.x, high.y - low.y, high.z - low.z, false);
  const KyGeVector3d margin(h, h, h);
  sample(low, high, low - margin, high + margin, 0.0, gBodyHighWater,
         [&](const KyGePoint3d& p, double half) { return qorBodyMeetsCube(body, p, half); });
}

Kymo::ErrorStatus QorStreamSpatialTreeAdd::recordSamples(const std::vector<KyGePoint3d>& centres,
                                                         double size, bool exact)
{
  return tree()->insert(currentId(), centres, size, &mLastAdded, exact);
}
