// QorSpatialTree.cpp - the octree's cells, entries and lazy indexing.
#include "QorSpatialTree.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <new>
#include <unordered_set>
#include <utility>

#include "FormixBody.h"
#include "FormixErrors.h"
#include "KyGeBoundBlock3d.h"
#include "KyGeContext.h"
#include "QorLargePages.h"
#include "QorModelerDiagnostics.h"
#include "QorStreamKymo.h"
#include "QorStreamSpatialTree.h"

namespace {
int gLiveCells = 0;
// Refinement gathers ids into arrays that start at the largest length seen.
std::size_t gRefineHighWater = 8;
// Beyond this edge a doubled root would no longer hold finite centres.
constexpr double kLargestEdge = 1e300;

// Child k's side per axis: bit 4 x, bit 2 y, bit 1 z.
double side(int k, int bit)
{
  return (k & bit) ? 1.0 : -1.0;
}

std::string format(const char* pattern, const void* cell, long long value)
{
  char text[160];
  std::snprintf(text, sizeof text, pattern, cell, value);
  return text;
}
} // namespace

bool qorBodyMeetsCube(const Formix::Body& body, const KyGePoint3d& centre, double halfEdge)
{
  const double e = 2.0 * halfEdge;
  try {
    const Formix::Body cube = Formix::Body::box(
        Formix::Point3d(centre.x - halfEdge, centre.y - halfEdge, centre.z - halfEdge),
        Formix::Vector3d(e, e, e));
    return body.interfere(cube) != Formix::Body::kNoInterference;
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
    return false;
  }
}

namespace {
// The closed-cube tests the walks inline; the cell's static tests forward here.
bool cubeHolds(const KyGePoint3d& c, double h, const KyGePoint3d& p)
{
  return c.x - h <= p.x && p.x <= c.x + h && c.y - h <= p.y && p.y <= c.y + h && c.z - h <= p.z &&
         p.z <= c.z + h;
}

// All six comparisons at once: a walk tests eight children and their
// outcomes don't follow a pattern a branch could learn.
bool cubeMeetsBox(const KyGePoint3d& c, double h, const KyGePoint3d& lo, const KyGePoint3d& hi)
{
  return (c.x + h > lo.x) & (c.x - h <= hi.x) & (c.y + h > lo.y) & (c.y - h <= hi.y) &
         (c.z + h > lo.z) & (c.z - h <= hi.z);
}

bool cubeMeetsSphere(const KyGePoint3d& c, double half, const KyGePoint3d& q, double radius)
{
  double sum = 0.0;
  const double centre[3] = {c.x, c.y, c.z};
  const double point[3] = {q.x, q.y, q.z};
  for (int axis = 0; axis < 3; ++axis) {
    const double low = centre[axis] - half, high = centre[axis] + half;
    if (point[axis] < low)
      sum += (point[axis] - low) * (point[axis] - low);
    else if (point[axis] > high)
      sum += (point[axis] - high) * (point[axis] - high);
  }
  return sum <= radius * radius;
}

// Woo's test: the candidate plane of the largest parameter is the one the
// half-line enters by, if it enters at all.
bool cubeMeetsRay(const KyGePoint3d& centre, double half, const KyGePoint3d& origin,
                  const KyGeVector3d& direction)
{
  const double o[3] = {origin.x, origin.y, origin.z};
  const double d[3] = {direction.x, direction.y, direction.z};
  const double c[3] = {centre.x, centre.y, centre.z};
  double low[3], high[3], candidate[3];
  bool between[3];
  for (int axis = 0; axis < 3; ++axis) {
    low[axis] = c[axis] - half;
    high[axis] = c[axis] + half;
    between[axis] = false;
    if (o[axis] < low[axis])
      candidate[axis] = low[axis];
    else if (o[axis] > high[axis])
      candidate[axis] = high[axis];
    else
      between[axis] = true;
  }
  if (between[0] && between[1] && between[2])
    return true;
  double t[3];
  for (int axis = 0; axis < 3; ++axis)
    t[axis] = !between[axis] && d[axis] != 0.0 ? (candidate[axis] - o[axis]) / d[axis] : -1.0;
  int plane = 0;
  for (int axis = 1; axis < 3; ++axis)
    if (t[axis] > t[plane])
      plane = axis;
  if (t[plane] < 0.0)
    return false;
  for (int axis = 0; axis < 3; ++axis) {
    if (axis == plane)
      continue;
    const double at = o[axis] + t[plane] * d[axis];
    if (at < low[axis] || at > high[axis])
      return false;
  }
  return true;
}

bool cubeMeetsBoundBlock(const KyGePoint3d& c, double h, const KyGeBoundBlock3d& block)
{
  const double e = 2.0 * h;
  const KyGePoint3d base(c.x - h, c.y - h, c.z - h);
  const KyGeBoundBlock3d cube(base, KyGeVector3d(e, 0, 0), KyGeVector3d(0, e, 0),
                              KyGeVector3d(0, 0, e));
  return !cube.isDisjoint(block);
}

/// The spans of a box along the world axes; false for a parallelepiped or a
/// box not finite, which only the general test answers.
bool boxSpans(const KyGeBoundBlock3d& block, KyGePoint3d& low, KyGePoint3d& high)
{
  if (!block.isBox())
    return false;
  block.getMinMaxPoints(low, high);
  return std::isfinite(low.x) && std::isfinite(low.y) && std::isfinite(low.z) &&
         std::isfinite(high.x) && std::isfinite(high.y) && std::isfinite(high.z);
}

/// cubeMeetsBoundBlock for a box given by its spans: the separating axes of
/// two blocks along the world axes are those axes, so the spans meeting
/// within the tolerance on each of them is the general test's answer. The
/// cube's upper corner is worked out as the general test does (base plus edge).
bool cubeMeetsSpans(const KyGePoint3d& c, double h, const KyGePoint3d& low, const KyGePoint3d& high,
                    double tol)
{
  const double e = 2.0 * h;
  const auto meets = [&](double centre, double lo, double hi) {
    const double base = centre - h;
    return !(lo > base + e + tol || base > hi + tol);
  };
  return meets(c.x, low.x, high.x) && meets(c.y, low.y, high.y) && meets(c.z, low.z, high.z);
}

bool cubeMeetsBody(const KyGePoint3d& c, double h, const Formix::Body* body)
{
  if (!body)
    return false;
  const Formix::Interval3d box = body->interval();
  if (box.isNull() || !cubeMeetsBox(c, h, KyGePoint3d(box.lower.x, box.lower.y, box.lower.z),
                                    KyGePoint3d(box.upper.x, box.upper.y, box.upper.z)))
    return false;
  return qorBodyMeetsCube(*body, c, h);
}
} // namespace

// ---- entry list

QorSpatialTreeEntry& QorSpatialTreeEntryList::append(const QorSpatialTreeEntry& entry)
{
  if (size() == mSlots)
    mSlots += 2;
  mEntries.push_back(entry);
  return mEntries.back();
}

QorSpatialTreeEntry QorSpatialTreeEntryList::find(std::int32_t id, int& index) const
{
  for (index = 0; index < size(); ++index)
    if (mEntries[index].id() == id)
      return mEntries[index];
  index = -1;
  return QorSpatialTreeEntry();
}

bool QorSpatialTreeEntryList::removeId(std::int32_t id)
{
  int index = -1;
  find(id, index);
  if (index < 0)
    return false;
  mEntries.erase(mEntries.begin() + index);
  return true;
}

// ---- cell

QorSpatialTreeCell::QorSpatialTreeCell()
{
  ++gLiveCells;
}

QorSpatialTreeCell::QorSpatialTreeCell(QorSpatialTree* tree, const KyGePoint3d& centre, double edge)
    : mCentre(centre), mHalfEdge(0.5 * edge), mTree(tree)
{
  ++gLiveCells;
}

QorSpatialTreeCell::~QorSpatialTreeCell()
{
  deleteChildren();
  --gLiveCells;
}

int QorSpatialTreeCell::liveCount()
{
  return gLiveCells;
}

QorSpatialTreeEntryList& QorSpatialTreeCell::entryList()
{
  // Whoever gets the list may add a coarse entry: walks look here again.
  if (mHolder)
    mHolder->mayBeCoarse |= 1u << mSlot;
  mHasList = true;
  return mEntries;
}

void QorSpatialTreeCell::enter(const QorSpatialTreeEntry& entry)
{
  if (mHolder && !entry.isExact())
    mHolder->mayBeCoarse |= 1u << mSlot;
  mHasList = true;
  mEntries.append(entry);
}

bool QorSpatialTreeCell::contains(const KyGePoint3d& c, double h, const KyGePoint3d& p)
{
  return cubeHolds(c, h, p);
}

bool QorSpatialTreeCell::contains(const KyGePoint3d& p) const
{
  return cubeHolds(mCentre, mHalfEdge, p);
}

bool QorSpatialTreeCell::intersectsBox(const KyGePoint3d& c, double h, const KyGePoint3d& lo,
                                       const KyGePoint3d& hi)
{
  return cubeMeetsBox(c, h, lo, hi);
}

bool QorSpatialTreeCell::intersectsBox(const KyGePoint3d& lo, const KyGePoint3d& hi) const
{
  return intersectsBox(mCentre, mHalfEdge, lo, hi);
}

bool QorSpatialTreeCell::intersectsBoundBlock(const KyGeBoundBlock3d& block) const
{
  return cubeMeetsBoundBlock(mCentre, mHalfEdge, block);
}

bool QorSpatialTreeCell::intersectsSphere(const KyGePoint3d& q, double radius) const
{
  return intersectsSphere(mCentre, mHalfEdge, q, radius);
}

bool QorSpatialTreeCell::intersectsSphere(const KyGePoint3d& c, double half, const KyGePoint3d& q,
                                          double radius)
{
  return cubeMeetsSphere(c, half, q, radius);
}

bool QorSpatialTreeCell::intersectsRay(const KyGePoint3d& origin,
                                       const KyGeVector3d& direction) const
{
  return intersectsRay(mCentre, mHalfEdge, origin, direction);
}

bool QorSpatialTreeCell::intersectsRay(const KyGePoint3d& centre, double half,
                                       const KyGePoint3d& origin, const KyGeVector3d& direction)
{
  return cubeMeetsRay(centre, half, origin, direction);
}

bool QorSpatialTreeCell::interferesWithBody(const Formix::Body* body) const
{
  return cubeMeetsBody(mCentre, mHalfEdge, body);
}

bool QorSpatialTreeCell::cornerInside(const QorSpatialTreeCell& other) const
{
  static constexpr int kCorners[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                         {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
  for (const auto& corner : kCorners) {
    const KyGePoint3d p(mCentre.x + corner[0] * mHalfEdge, mCentre.y + corner[1] * mHalfEdge,
                        mCentre.z + corner[2] * mHalfEdge);
    if (other.contains(p))
      return true;
  }
  return false;
}

void QorSpatialTreeCell::getMinMax(KyGePoint3d& low, KyGePoint3d& high) const
{
  low = KyGePoint3d(mCentre.x - mHalfEdge, mCentre.y - mHalfEdge, mCentre.z - mHalfEdge);
  high = KyGePoint3d(mCentre.x + mHalfEdge, mCentre.y + mHalfEdge, mCentre.z + mHalfEdge);
}

void QorSpatialTreeCell::split()
{
  if (mChildren)
    return;
  setChildren(mTree->newChildArray());
  for (int k = 0; k < kChildren; ++k) {
    QorSpatialTreeCell* cell =
        new (mChildren->block->storage[k]) QorSpatialTreeCell(mTree, childCentre(k), mHalfEdge);
    cell->mHolder = mChildren;
    cell->mSlot = static_cast<std::int8_t>(k);
  }
}

void QorSpatialTreeCell::deleteChildren()
{
  if (!mChildren)
    return;
  for (int k = 0; k < kChildren; ++k)
    if (k == mOutsider)
      mTree->deleteCell(mChildren->outsider);
    else
      std::destroy_at(mChildren->inBlock(k));
  mTree->deleteChildArray(mChildren);
  setChildren(nullptr);
  mOutsider = -1;
}

QorSpatialTreeCell* QorSpatialTreeCell::findOrCreate(const KyGePoint3d& point, double size,
                                                     bool create)
{
  QorSpatialTreeCell* cell = this;
  if (!cell->contains(point))
    return nullptr;
  // A loop, not recursion: the chain from a large root to a small cell can be long.
  for (;;) {
    if (size >= cell->edge())
      return cell;
    if (cell->isLeaf()) {
      if (!create)
        return cell;
      cell->split();
    }
    cell = cell->childHolding(point);
    if (!cell)
      return nullptr;
  }
}

QorSpatialTreeCell* QorSpatialTreeCell::childHolding(const KyGePoint3d& point) const
{
  // The lowest-numbered child holding the point lies on the negative side
  // of every axis the point doesn't pass; rounding far from the origin may
  // disagree, and then the children are asked in turn.
  const double half = 0.5 * mHalfEdge;
  const int guess = 4 * (point.x > mCentre.x) + 2 * (point.y > mCentre.y) + (point.z > mCentre.z);
  if (cubeHolds(childCentre(guess), half, point))
    return childAt(guess);
  for (int k = 0; k < kChildren; ++k)
    if (cubeHolds(childCentre(k), half, point))
      return childAt(k);
  return nullptr;
}

inline KyGePoint3d QorSpatialTreeCell::Parent::childCentre(int k) const
{
  if (k == outsider)
    return children->outsider->mCentre;
  const double q = 0.5 * halfEdge;
  return KyGePoint3d(centre.x + side(k, 4) * q, centre.y + side(k, 2) * q,
                     centre.z + side(k, 1) * q);
}

void QorSpatialTreeCell::setChildren(QorSpatialTreeChildren* children)
{
  mChildren = children;
  if (mHolder)
    mHolder->grand[mSlot] = children;
}

QorSpatialTreeCell* QorSpatialTreeCell::firstCellOfSize(double size)
{
  QorSpatialTreeCell* cell = this;
  while (size < cell->edge()) {
    cell->split();
    cell = cell->childAt(0);
  }
  return cell;
}

void QorSpatialTreeCell::prune()
{
  if (isLeaf())
    return;
  bool allEmpty = true;
  for (int k = 0; k < kChildren; ++k) {
    childAt(k)->prune();
    allEmpty = allEmpty && childAt(k)->isEmptyLeaf();
  }
  if (allEmpty)
    deleteChildren();
}

inline void QorSpatialTreeCell::refineIfCoarse()
{
  for (const QorSpatialTreeEntry& entry : mEntries.entries())
    if (!entry.isExact()) {
      refineEntries();
      return;
    }
  if (mHolder)
    mHolder->mayBeCoarse &= ~(1u << mSlot);
}

void QorSpatialTreeCell::refineEntries()
{
  const auto& entries = mEntries.entries();
  const auto first = std::find_if(entries.begin(), entries.end(),
                                  [](const QorSpatialTreeEntry& e) { return !e.isExact(); });
  if (first == entries.end())
    return;
  std::vector<std::int32_t> coarse;
  coarse.reserve(gRefineHighWater);
  for (auto entry = first; entry != entries.end(); ++entry)
    if (!entry->isExact())
      coarse.push_back(entry->id());
  mTree->refine(coarse);
  gRefineHighWater = std::max(gRefineHighWater, coarse.size());
}

void QorSpatialTreeCell::refineAll()
{
  refineEntries();
  for (int k = 0; k < kChildren && mChildren; ++k)
    childAt(k)->refineAll();
}

void QorSpatialTreeCell::collectIds(std::vector<std::int32_t>& ids) const
{
  for (const QorSpatialTreeEntry& entry : mEntries.entries())
    if (std::find(ids.begin(), ids.end(), entry.id()) == ids.end())
      ids.push_back(entry.id());
}

template <class Test>
void QorSpatialTreeCell::query(QorSpatialTreeCellArray& out, bool descend, const Test& test)
{
  query(out, descend, test, [&test](const Parent& parent) { return childrenMet(parent, test); });
}

template <class Test, class Met>
void QorSpatialTreeCell::query(QorSpatialTreeCellArray& out, bool descend, const Test& test,
                               const Met& met)
{
  if (test(mCentre, mHalfEdge))
    walk(out, descend, met, this, mChildren, mCentre, mHalfEdge, mOutsider, true);
}

template <class Met>
void QorSpatialTreeCell::walk(QorSpatialTreeCellArray& out, bool descend, const Met& met,
                              QorSpatialTreeCell* cell, QorSpatialTreeChildren* const& children,
                              const KyGePoint3d& centre, double half, int outsider,
                              bool mayBeCoarse)
{
  if (mayBeCoarse)
    cell->refineIfCoarse();
  out.push_back(cell);
  // Refinement may split this cell; its children are read after it.
  if (!descend || !children)
    return;
  const Parent parent{centre, half, children, outsider};
  const unsigned bits = met(parent);
  // The headers of the next level, and the cells whose entries the caller
  // reads, are fetched together before the first child is walked.
  const unsigned inBlock = outsider < 0 ? bits : bits & ~(1u << outsider);
  for (int k = 0; k < kChildren; ++k)
    if (inBlock & (1u << k)) {
      __builtin_prefetch(children->grand[k]);
      __builtin_prefetch(children->inBlock(k));
    }
  for (int k = 0; k < kChildren; ++k) {
    if (!(bits & (1u << k)))
      continue;
    if (k == outsider) {
      QorSpatialTreeCell* old = children->outsider;
      walk(out, true, met, old, old->mChildren, old->mCentre, old->mHalfEdge, old->mOutsider, true);
    } else {
      walk(out, true, met, children->inBlock(k), children->grand[k], parent.childCentre(k),
           0.5 * half, -1, children->mayBeCoarse & (1u << k));
    }
  }
}

template <class Test>
unsigned QorSpatialTreeCell::childrenMet(const Parent& parent, const Test& test)
{
  const double half = 0.5 * parent.halfEdge;
  unsigned bits = 0;
  for (int k = 0; k < kChildren; ++k)
    if (test(parent.childCentre(k), half))
      bits |= 1u << k;
  return bits;
}

inline unsigned QorSpatialTreeCell::childrenMeetingBox(const Parent& parent, const KyGePoint3d& low,
                                                       const KyGePoint3d& high)
{
  const double q = 0.5 * parent.halfEdge;
  // Per axis, the children on the negative half and on the positive half
  // (the masks of the clear and the set bit) when that half meets the box;
  // each half's centre and test are worked out as for a single child.
  auto halves = [q](double c, double lo, double hi, unsigned negative) {
    const double n = c + -1.0 * q, p = c + q;
    return (((n + q > lo) & (n - q <= hi)) ? negative : 0u) |
           (((p + q > lo) & (p - q <= hi)) ? ~negative & 0xFFu : 0u);
  };
  const KyGePoint3d& c = parent.centre;
  unsigned bits = halves(c.x, low.x, high.x, 0x0F) & halves(c.y, low.y, high.y, 0x33) &
                  halves(c.z, low.z, high.z, 0x55);
  if (parent.outsider >= 0) {
    const unsigned outsider = 1u << parent.outsider;
    bits &= ~outsider;
    if (cubeMeetsBox(parent.childCentre(parent.outsider), q, low, high))
      bits |= outsider;
  }
  return bits;
}

void QorSpatialTreeCell::queryBox(QorSpatialTreeCellArray& out, const KyGePoint3d& low,
                                  const KyGePoint3d& high, bool descend)
{
  query(
      out, descend, [&](const KyGePoint3d& c, double h) { return cubeMeetsBox(c, h, low, high); },
      [&](const Parent& parent) { return childrenMeetingBox(parent, low, high); });
}

void QorSpatialTreeCell::queryCellBox(QorSpatialTreeCellArray& out, const QorSpatialTreeCell& cell,
                                      bool descend)
{
  KyGePoint3d low, high;
  cell.getMinMax(low, high);
  queryBox(out, low, high, descend);
}

void QorSpatialTreeCell::queryBoundBlock(QorSpatialTreeCellArray& out,
                                         const KyGeBoundBlock3d& block, bool descend)
{
  KyGePoint3d low, high;
  if (boxSpans(block, low, high)) {
    const double tol = KyGeContext::gTol.equalPoint();
    query(out, descend,
          [&](const KyGePoint3d& c, double h) { return cubeMeetsSpans(c, h, low, high, tol); });
    return;
  }
  query(out, descend,
        [&](const KyGePoint3d& c, double h) { return cubeMeetsBoundBlock(c, h, block); });
}

void QorSpatialTreeCell::queryRay(QorSpatialTreeCellArray& out, const KyGePoint3d& origin,
                                  const KyGeVector3d& direction, bool descend)
{
  query(out, descend,
        [&](const KyGePoint3d& c, double h) { return cubeMeetsRay(c, h, origin, direction); });
}

void QorSpatialTreeCell::querySphere(QorSpatialTreeCellArray& out, const KyGePoint3d& centre,
                                     double radius, bool descend)
{
  query(out, descend,
        [&](const KyGePoint3d& c, double h) { return cubeMeetsSphere(c, h, centre, radius); });
}

void QorSpatialTreeCell::queryPoint(QorSpatialTreeCellArray& out, const KyGePoint3d& point,
                                    bool descend)
{
  query(out, descend, [&](const KyGePoint3d& c, double h) { return cubeHolds(c, h, point); });
}

void QorSpatialTreeCell::queryBody(QorSpatialTreeCellArray& out, const Formix::Body* body,
                                   bool descend)
{
  query(out, descend, [&](const KyGePoint3d& c, double h) { return cubeMeetsBody(c, h, body); });
}

void QorSpatialTreeCell::maxDepth(int& max, int& depth) const
{
  ++depth;
  max = std::max(max, depth);
  for (int k = 0; k < kChildren && mChildren; ++k)
    childAt(k)->maxDepth(max, depth);
  --depth;
}

void QorSpatialTreeCell::depthSum(int& sum, int& depth, int& leaves) const
{
  ++depth;
  if (isLeaf()) {
    sum += depth;
    ++leaves;
  }
  for (int k = 0; k < kChildren && mChildren; ++k)
    childAt(k)->depthSum(sum, depth, leaves);
  --depth;
}

void QorSpatialTreeCell::cellCount(int& count) const
{
  ++count;
  for (int k = 0; k < kChildren && mChildren; ++k)
    childAt(k)->cellCount(count);
}

int QorSpatialTreeCell::bytesUsed() const
{
  return 64 + (mHasList ? 4 * mEntries.slots() : 0);
}

int QorSpatialTreeCell::totalBytesUsed() const
{
  int total = bytesUsed();
  for (int k = 0; k < kChildren && mChildren; ++k)
    total += childAt(k)->totalBytesUsed();
  return total;
}

void QorSpatialTreeCell::checkChildren(QorSpatialTreeSink& sink) const
{
  for (int k = 0; k < kChildren && mChildren; ++k) {
    if (contains(childAt(k)->mCentre))
      continue;
    const std::string pattern =
        "Cell %p with size %lld has a problem with child " + std::to_string(k) + "\n";
    sink.report("", format(pattern.c_str(), this, static_cast<long long>(edge())));
  }
}

void QorSpatialTreeCell::checkOrganization(QorSpatialTreeSink* sink, bool recurse) const
{
  if (isLeaf())
    return;
  for (int k = 0; k < kChildren; ++k) {
    const KyGePoint3d& c = childAt(k)->mCentre;
    auto onSide = [k](int bit, double child, double parent) {
      return (k & bit) ? child >= parent : child <= parent;
    };
    const bool placed =
        onSide(4, c.x, mCentre.x) && onSide(2, c.y, mCentre.y) && onSide(1, c.z, mCentre.z);
    if (!placed && sink) {
      const std::string pattern = "Cell %p is not organized correctly - cell " + std::to_string(k) +
                                  " is in the wrong spot\n";
      sink->report("", format(pattern.c_str(), this, 0));
    }
  }
  for (int k = 0; k < kChildren && recurse; ++k)
    childAt(k)->checkOrganization(sink, true);
}

bool QorSpatialTreeCell::hasOverlappingChildren() const
{
  if (isLeaf())
    return false;
  for (int k = 0; k < kChildren; ++k)
    if (childAt(k)->hasOverlappingChildren())
      return true;
  for (int i = 0; i < kChildren; ++i)
    for (int j = 0; j < kChildren; ++j)
      if (i != j && childAt(i)->cornerInside(*childAt(j)))
        return true;
  return false;
}

void QorSpatialTreeCell::drawBox(QorStreamKymo& stream) const
{
  const double h = 0.95 * mHalfEdge;
  auto corner = [&](double x, double y, double z) {
    return KyGePoint3d(mCentre.x + x * h, mCentre.y + y * h, mCentre.z + z * h);
  };
  static constexpr double kSquare[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (double z : {-1.0, 1.0})
    for (int i = 0; i < 4; ++i) {
      const auto& a = kSquare[i];
      const auto& b = kSquare[(i + 1) % 4];
      stream.linePrimitive(corner(a[0], a[1], z), corner(b[0], b[1], z));
    }
  for (const auto& c : kSquare)
    stream.linePrimitive(corner(c[0], c[1], -1), corner(c[0], c[1], 1));
}

void QorSpatialTreeCell::drawCells(QorStreamKymo& stream, bool recurse, bool leavesOnly) const
{
  if (isLeaf()) {
    if (hasEntries())
      drawBox(stream);
    return;
  }
  if (!leavesOnly && hasEntries())
    drawBox(stream);
  for (int k = 0; k < kChildren && recurse; ++k)
    childAt(k)->drawCells(stream, true, leavesOnly);
}

// ---- tree

namespace {
/// Chunks double up to this many blocks, so that a large tree's come in large pages.
std::pmr::pool_options poolOptions()
{
  std::pmr::pool_options options;
  options.max_blocks_per_chunk = std::size_t{1} << 16;
  return options;
}
} // namespace

QorSpatialTree::QorSpatialTree(KyDbDatabase* database, double baseSize)
    : mPool(poolOptions(), qorLargePages()), mHeaderPool(poolOptions(), qorLargePages()),
      mBaseSize(std::isfinite(baseSize) && baseSize > 0 ? baseSize : 1.0,
                QorUnitType(QorUnitCode::kInch)),
      mDatabase(database), mRecorder(std::make_unique<QorStreamSpatialTreeAdd>(this)),
      mDeferred(qorLargePages())
{
  resetRoot();
}

QorSpatialTree::~QorSpatialTree()
{
  mReleasing = true;
  deleteCell(mRoot);
}

QorSpatialTreeCell* QorSpatialTree::newCell(const KyGePoint3d& centre, double edge)
{
  std::pmr::polymorphic_allocator<QorSpatialTreeCell> alloc(&mPool);
  return alloc.new_object<QorSpatialTreeCell>(this, centre, edge);
}

void QorSpatialTree::deleteCell(QorSpatialTreeCell* cell)
{
  if (mReleasing) {
    std::destroy_at(cell);
    return;
  }
  std::pmr::polymorphic_allocator<QorSpatialTreeCell> alloc(&mPool);
  alloc.delete_object(cell);
}

QorSpatialTreeChildren* QorSpatialTree::newChildArray()
{
  std::pmr::polymorphic_allocator<QorSpatialTreeChildren> alloc(&mHeaderPool);
  QorSpatialTreeChildren* children = alloc.new_object<QorSpatialTreeChildren>();
  children->block = std::pmr::polymorphic_allocator<QorSpatialTreeCellBlock>(&mPool).allocate(1);
  return children;
}

void QorSpatialTree::deleteChildArray(QorSpatialTreeChildren* children)
{
  if (mReleasing)
    return;
  std::pmr::polymorphic_allocator<QorSpatialTreeCellBlock>(&mPool).deallocate(children->block, 1);
  std::pmr::polymorphic_allocator<QorSpatialTreeChildren> alloc(&mHeaderPool);
  alloc.delete_object(children);
}

Kymo::ErrorStatus QorSpatialTree::clear()
{
  clearEntries();
  mTracked.clear();
  return Kymo::eOk;
}

bool QorSpatialTree::growRoot(const KyGePoint3d& p)
{
  QorSpatialTreeCell* old = mRoot;
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) ||
      old->edge() > kLargestEdge)
    return false;
  const KyGePoint3d& c = old->mCentre;
  const double h = old->mHalfEdge;
  const KyGePoint3d centre(p.x > c.x ? c.x + h : c.x - h, p.y > c.y ? c.y + h : c.y - h,
                           p.z > c.z ? c.z + h : c.z - h);
  QorSpatialTreeCell* root = newCell(centre, 4.0 * h);
  root->split();
  const int slot = 4 * (p.x <= c.x) + 2 * (p.y <= c.y) + (p.z <= c.z);
  std::destroy_at(root->mChildren->inBlock(slot));
  root->mChildren->outsider = old;
  root->mOutsider = static_cast<std::int8_t>(slot);
  mRoot = root;
  return true;
}

bool QorSpatialTree::growUntilContains(const KyGePoint3d& point)
{
  while (!mRoot->contains(point))
    if (!growRoot(point))
      return false;
  return true;
}

QorSpatialTreeCell* QorSpatialTree::cellFor(const KyGePoint3d& point, double size)
{
  if (!growUntilContains(point))
    return nullptr;
  return mRoot->findOrCreate(point, size, true);
}

Kymo::ErrorStatus QorSpatialTree::insert(std::int32_t id, const std::vector<KyGePoint3d>& points,
                                         double size, int* added, bool exact)
{
  *added = 0;
  const std::uint32_t record = mTracked.find(id);
  if (id == 0 || record == QorSpatialTreeIds::kNone || !std::isfinite(size) || size <= 0.0)
    return Kymo::eInvalidInput;
  Kymo::ErrorStatus status = Kymo::eOk;
  for (const KyGePoint3d& point : points) {
    if (mDeferring) {
      if (!defer(id, record, point, size, exact)) {
        status = Kymo::eInvalidInput;
        continue;
      }
      ++*added;
      continue;
    }
    QorSpatialTreeCell* cell = cellFor(point, size);
    if (!cell) {
      status = Kymo::eInvalidInput;
      continue;
    }
    cell->enter(QorSpatialTreeEntry(id, exact));
    mTracked.cells(record).push_back(cell);
    ++*added;
  }
  return status;
}

bool QorSpatialTree::defer(std::int32_t id, std::uint32_t record, const KyGePoint3d& point,
                           double size, bool exact)
{
  // The root grows now, in the order the points come.
  if (!growUntilContains(point))
    return false;
  // A sample as large as the root goes in the root of this moment, as
  // inserting one by one puts it: a later root would hold it lower down.
  QorSpatialTreeCell* cell = nullptr;
  if (size >= mRoot->edge()) {
    cell = mRoot;
    cell->enter(QorSpatialTreeEntry(id, exact));
  }
  mDeferred.push_back({point, size, cell, record, id, exact, cell != nullptr});
  return true;
}

namespace {
/// snapAxis on the grid offset by d, the grid's origin's remainder by the size.
void snapAxisBy(double& min, double& max, double d, double size)
{
  // Whole cell numbers kept as doubles: no narrowing beyond 2^31 cells.
  const double i = std::floor(min * (1.0 / size));
  const double j = std::ceil(max * (1.0 / size));
  min = i * size + 0.5 * size + d;
  max = j * size + 0.5 * size + d;
}
} // namespace

double QorSpatialTree::roundSize(double x) const
{
  const double b = std::fabs(x);
  double a = baseSize();
  // Doubling a finite base ends at infinity at the latest, which is above any b but NaN.
  while (a <= b && std::isfinite(a))
    a *= 2.0;
  const double c = 0.5 * a;
  return a - b > b - c ? c : a;
}

double QorSpatialTree::cellSizeFor(double dx, double dy, double dz, bool useLargest) const
{
  const double e = roundSize(0.25 * dx), f = roundSize(0.25 * dy), g = roundSize(0.25 * dz);
  const double h = useLargest ? std::max({e, f, g}) : (g + f + e) * 0.33333333333333;
  return roundSize(h);
}

void QorSpatialTree::snapAxis(double& min, double& max, double origin, double size)
{
  snapAxisBy(min, max, std::fmod(origin, size), size);
}

void QorSpatialTree::snapToGrid(double& xMin, double& xMax, double& yMin, double& yMax,
                                double& zMin, double& zMax, double size)
{
  const QorSpatialTreeCell* origin = mRoot->firstCellOfSize(size);
  KyGePoint3d low, high;
  origin->getMinMax(low, high);
  snapAxis(xMin, xMax, low.x, size);
  snapAxis(yMin, yMax, low.y, size);
  snapAxis(zMin, zMax, low.z, size);
}

Kymo::ErrorStatus QorSpatialTree::markPending(std::int32_t id)
{
  if (id == 0)
    return Kymo::eInvalidIndex;
  mPending.insert(id);
  return Kymo::eOk;
}

void QorSpatialTree::dropEntriesOf(std::int32_t id, CellList& cells)
{
  for (QorSpatialTreeCell* cell : cells)
    cell->mEntries.removeId(id);
  cells.clear();
}

void QorSpatialTree::invalidate(std::int32_t id)
{
  if (const std::uint32_t record = mTracked.find(id); record != QorSpatialTreeIds::kNone)
    dropEntriesOf(id, mTracked.cells(record));
  mPending.insert(id);
}

void QorSpatialTree::invalidateAll(const std::vector<std::int32_t>& ids)
{
  for (std::int32_t id : ids)
    invalidate(id);
}

Kymo::ErrorStatus QorSpatialTree::remove(std::int32_t id)
{
  mPending.erase(id);
  const std::uint32_t record = mTracked.find(id);
  if (record == QorSpatialTreeIds::kNone)
    return Kymo::eKeyNotFound;
  dropEntriesOf(id, mTracked.cells(record));
  mTracked.erase(id);
  return Kymo::eOk;
}

void QorSpatialTree::flushPending()
{
  // The ids drawn may mark others pending: work on a taken set.
  const std::unordered_set<std::int32_t> pending = std::move(mPending);
  mPending.clear();
  std::vector<std::int32_t> one(1);
  mDeferring = true;
  mDeferred.reserve(pending.size());
  mTracked.reserve(mTracked.size() + pending.size());
  for (std::int32_t id : pending) {
    mTracked.track(id);
    mRecorder->setExact(false);
    mRecorder->pushId(id);
    one[0] = id;
    indexByExtents(one, *mRecorder);
    mRecorder->popId();
  }
  mDeferring = false;
  placeDeferred();
}

Kymo::ErrorStatus QorSpatialTree::addBoxes(std::span<const std::int32_t> ids,
                                           std::span<const QorSpatialTreeBox> boxes, bool exact)
{
  if (ids.size() != boxes.size())
    return Kymo::eInvalidInput;
  Kymo::ErrorStatus status = Kymo::eOk;
  // Called while flushing, the boxes join the samples already put off.
  const bool placeHere = !mDeferring;
  mDeferring = true;
  mTracked.reserve(mTracked.size() + ids.size());
  // Most boxes touch a cell or two.
  mDeferred.reserve(mDeferred.size() + ids.size() + ids.size() / 2);
  GridCorner corner;
  constexpr std::size_t kAhead = 16;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i + kAhead < ids.size())
      mTracked.prefetch(ids[i + kAhead]);
    const std::int32_t id = ids[i];
    if (id == 0) {
      status = Kymo::eInvalidIndex;
      continue;
    }
    const std::uint32_t record = mTracked.track(id);
    dropEntriesOf(id, mTracked.cells(record));
    if (!mPending.empty())
      mPending.erase(id);
    if (!deferBox(id, record, boxes[i], exact, corner) && status == Kymo::eOk)
      status = Kymo::eInvalidInput;
  }
  if (placeHere) {
    mDeferring = false;
    placeDeferred();
  }
  return status;
}

const KyGePoint3d& QorSpatialTree::gridOffset(GridCorner& corner, double size)
{
  if (corner.root != mRoot || corner.size != size) {
    KyGePoint3d low, high;
    mRoot->firstCellOfSize(size)->getMinMax(low, high);
    corner.offset = {std::fmod(low.x, size), std::fmod(low.y, size), std::fmod(low.z, size)};
    corner.root = mRoot;
    corner.size = size;
  }
  return corner.offset;
}

bool QorSpatialTree::deferBox(std::int32_t id, std::uint32_t record, const QorSpatialTreeBox& box,
                              bool exact, GridCorner& corner)
{
  // The corners the box's bound block gives: its lower corner, and that
  // corner plus its sides.
  const KyGePoint3d& a = box.low;
  const KyGePoint3d& b = box.high;
  const KyGePoint3d low(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
  const KyGePoint3d upper(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
  const KyGePoint3d high(low.x + (upper.x - low.x), low.y + (upper.y - low.y),
                         low.z + (upper.z - low.z));
  const auto finite = [](const KyGePoint3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
  };
  if (!finite(low) || !finite(high))
    return true;
  const double s = cellSizeFor(high.x - low.x, high.y - low.y, high.z - low.z, false);
  if (!growUntilContains(low) || !growUntilContains(high))
    return false;
  double x0 = low.x, x1 = high.x, y0 = low.y, y1 = high.y, z0 = low.z, z1 = high.z;
  const KyGePoint3d& offset = gridOffset(corner, s);
  snapAxisBy(x0, x1, offset.x, s);
  snapAxisBy(y0, y1, offset.y, s);
  snapAxisBy(z0, z1, offset.z, s);
  const double slack = KyGeContext::gTol.equalPoint();
  bool reached = true;
  qorForEachGridCentre(x0, x1, y0, y1, z0, z1, s, slack, [&](const KyGePoint3d& p) {
    if (qorCubeMeetsBox(p, 0.5 * s, low, high, slack))
      reached = defer(id, record, p, s, exact) && reached;
  });
  return reached;
}

namespace {
/// The low 21 bits of v spread to every third bit.
std::uint64_t spreadBits(std::uint64_t v)
{
  v &= 0x1FFFFF;
  v = (v | v << 32) & 0x1F00000000FFFF;
  v = (v | v << 16) & 0x1F0000FF0000FF;
  v = (v | v << 8) & 0x100F00F00F00F00F;
  v = (v | v << 4) & 0x10C30C30C30C30C3;
  v = (v | v << 2) & 0x1249249249249249;
  return v;
}

using Keyed = std::pair<std::uint64_t, std::size_t>;

/// Sorts by key, ties in the order given (as sorting the pairs would, the
/// second members rising): least significant digit first, 11 bits a pass,
/// passing over digits every key shares.
void sortByKey(std::pmr::vector<Keyed>& items)
{
  constexpr int kBits = 11, kPasses = 6;
  constexpr std::size_t kBuckets = std::size_t{1} << kBits;
  std::vector<std::size_t> counts(kPasses * kBuckets);
  for (const Keyed& item : items)
    for (int pass = 0; pass < kPasses; ++pass)
      ++counts[pass * kBuckets + ((item.first >> (pass * kBits)) & (kBuckets - 1))];
  std::pmr::vector<Keyed> other(items.size(), items.get_allocator());
  for (int pass = 0; pass < kPasses; ++pass) {
    std::size_t* count = &counts[pass * kBuckets];
    const int shift = pass * kBits;
    if (count[(items.front().first >> shift) & (kBuckets - 1)] == items.size())
      continue;
    std::size_t start = 0;
    for (std::size_t b = 0; b < kBuckets; ++b)
      start += std::exchange(count[b], start);
    for (const Keyed& item : items)
      other[count[(item.first >> shift) & (kBuckets - 1)]++] = item;
    items.swap(other);
  }
}
} // namespace

void QorSpatialTree::placeDeferred()
{
  if (mDeferred.empty())
    return;
  KyGePoint3d low, high;
  mRoot->getMinMax(low, high);
  // Places on a grid of 2^21 steps a side, x the highest bit of each triple
  // as in a child's number. Steps of a power of two of the root's edge put
  // each cell's centre on its own step, the low digits of the key zero in
  // every sample, which sorting then passes over.
  const double scale = 2097152.0 / mRoot->edge();
  auto step = [&](double v, double from) {
    return static_cast<std::uint64_t>(std::clamp((v - from) * scale, 0.0, 2097151.0));
  };
  // The arrays are as large as the samples: their pages come large too.
  std::pmr::vector<Keyed> order(qorLargePages());
  order.reserve(mDeferred.size());
  for (std::size_t i = 0; i < mDeferred.size(); ++i) {
    const KyGePoint3d& p = mDeferred[i].point;
    order.emplace_back(spreadBits(step(p.x, low.x)) << 2 | spreadBits(step(p.y, low.y)) << 1 |
                           spreadBits(step(p.z, low.z)),
                       i);
  }
  sortByKey(order);
  // Each sample keeps the cell found; and in the sorted order with the
  // entries to enter, so that entering them reads one array in turn.
  std::pmr::vector<std::pair<QorSpatialTreeCell*, QorSpatialTreeEntry>> found(order.size(),
                                                                              qorLargePages());
  bool centred = true;
  // The sorted order reads the samples at random: each is asked for ahead.
  constexpr std::size_t kAhead = 16;
  const auto samePlace = [](const Deferred& a, const Deferred& b) {
    return a.point.x == b.point.x && a.point.y == b.point.y && a.point.z == b.point.z &&
           a.size == b.size;
  };
  const Deferred* last = nullptr;
  QorSpatialTreeCell* lastCell = nullptr;
  for (std::size_t j = 0; j < order.size(); ++j) {
    if (j + kAhead < order.size()) {
      const Deferred* ahead = &mDeferred[order[j + kAhead].second];
      __builtin_prefetch(ahead);
      __builtin_prefetch(reinterpret_cast<const char*>(ahead + 1) - 1);
    }
    const std::size_t i = order[j].second;
    Deferred& entry = mDeferred[i];
    if (entry.inRoot)
      continue;
    // Samples of one point and size share a key and mostly come in runs:
    // one walk finds a run's cell.
    if (!last || !samePlace(entry, *last))
      lastCell = mRoot->findOrCreate(entry.point, entry.size, true);
    last = &entry;
    QorSpatialTreeCell* cell = lastCell;
    entry.cell = cell;
    found[j] = {cell, QorSpatialTreeEntry(entry.id, entry.exact)};
    const KyGePoint3d* c = cell ? &cell->mCentre : &entry.point;
    centred = centred && c->x == entry.point.x && c->y == entry.point.y && c->z == entry.point.z;
  }
  // Points at their cells' centres put all of a cell's entries in one run of
  // equal keys, where ties keep the drawing order: the cells fill one after
  // another, their entries in the order one-by-one inserts leave. Any other
  // point may share its cell with points of other keys.
  if (centred) {
    for (const auto& [cell, entry] : found)
      if (cell)
        cell->enter(entry);
  } else {
    for (const Deferred& sample : mDeferred)
      if (sample.cell && !sample.inRoot)
        sample.cell->enter(QorSpatialTreeEntry(sample.id, sample.exact));
  }
  // An object's entries were drawn together: its list fills in one run.
  for (const Deferred& sample : mDeferred)
    if (sample.cell)
      mTracked.cells(sample.record).push_back(sample.cell);
  mDeferred.clear();
  mDeferred.shrink_to_fit();
}

void QorSpatialTree::refine(const std::vector<std::int32_t>& ids)
{
  invalidateAll(ids);
  mRecorder->setExact(true);
  if (indexByGeometry(ids, *mRecorder) != Kymo::eOk)
    return;
  // Each object whose full drawing left no entry (line work only) is taken
  // by its extents: another object's entries must not leave it unindexed.
  std::vector<std::int32_t> missed;
  std::unordered_set<std::int32_t> seen;
  for (std::int32_t id : ids) {
    const std::uint32_t record = mTracked.find(id);
    if (record != QorSpatialTreeIds::kNone && mTracked.cells(record).empty() &&
        seen.insert(id).second)
      missed.push_back(id);
  }
  if (!missed.empty() && indexByExtents(missed, *mRecorder) != Kymo::eOk)
    return;
  mPending.clear();
}

Kymo::ErrorStatus QorSpatialTree::cellsOf(std::int32_t id, QorSpatialTreeCellArray& out)
{
  flushPending();
  const std::uint32_t record = mTracked.find(id);
  if (record == QorSpatialTreeIds::kNone)
    return Kymo::eNothingToClear;
  const CellList& cells = mTracked.cells(record);
  out.insert(out.end(), cells.begin(), cells.end());
  return Kymo::eOk;
}

void QorSpatialTree::queryBoundBlock(QorSpatialTreeCellArray& out, const KyGeBoundBlock3d& block)
{
  flushPending();
  mRoot->queryBoundBlock(out, block, true);
}

void QorSpatialTree::clearEntries()
{
  // Ascending, so that the pending set fills in the same order every time.
  for (std::int32_t id : mTracked.sortedIds()) {
    for (QorSpatialTreeCell* cell : mTracked.cells(mTracked.find(id)))
      cell->mEntries.clear();
    mPending.insert(id);
  }
  mTracked.clearCells();
}

void QorSpatialTree::resetRoot()
{
  clearEntries();
  if (mRoot)
    deleteCell(mRoot);
  mRoot = newCell(KyGePoint3d(0, 0, 0), baseSize());
}

void QorSpatialTree::reset()
{
  mTracked.clearCells();
  resetRoot();
}

Kymo::ErrorStatus QorSpatialTree::setBaseSize(double size)
{
  if (!std::isfinite(size) || size <= 0.0)
    return Kymo::eInvalidInput;
  if (size != baseSize()) {
    // The new root is made at the size being set, not the old one.
    mBaseSize.setValue(size);
    reset();
  }
  return Kymo::eOk;
}

void QorSpatialTree::setBaseUnit(int unitCode)
{
  mBaseSize.convertTo(QorUnitType(unitCode));
  mBaseSize.setValue(roundSize(mBaseSize.value()));
  reset();
}

void QorSpatialTree::printStatistics(QorSpatialTreeSink& sink) const
{
  int max = 0, depth = 0, cells = 0, sum = 0, leaves = 0;
  mRoot->maxDepth(max, depth);
  mRoot->cellCount(cells);
  depth = 0;
  mRoot->depthSum(sum, depth, leaves);
  const double average = leaves ? static_cast<double>(sum / leaves) : 0.0;
  const int bytes = mRoot->totalBytesUsed() + 8 * trackedCount() + 4;
  char text[96];
  auto line = [&](const char* pattern, auto value) {
    std::snprintf(text, sizeof text, pattern, value);
    sink.report("Tree Stats", text);
  };
  line("number of entities being tracked: %d\n", trackedCount());
  line("number of cells: %d\n", cells);
  line("max depth: %d\n", max);
  line("average depth: %f\n", average);
  line("bytes used: %d\n", bytes);
  mRoot->checkChildren(sink);
  mRoot->checkOrganization(&sink, true);
}
