// QorHlrLineGroups.cpp - overlap removal of hidden-line results by direction
// group, each group indexed on its sweep axis.
#include "QorHlrLineGroups.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "QorGeTolerance.h"

namespace {

/// Cuts whose parameters lie this close leave no piece between them.
constexpr double kHlrNoPiece = 1e-8;

bool hlrSameXY(const KyGePoint3d& a, const KyGePoint3d& b, double tol)
{
  return std::hypot(a.x - b.x, a.y - b.y) <= tol;
}

bool hlrSweepsAlongY(int group)
{
  return group == kQorHlrVertical || group == kQorHlrSteep;
}

double hlrSweep(const KyGePoint3d& p, int group)
{
  return hlrSweepsAlongY(group) ? p.y : p.x;
}

double hlrAcross(const KyGePoint3d& p, int group)
{
  return hlrSweepsAlongY(group) ? p.x : p.y;
}

bool hlrRangesMeet(double low, double high, double otherLow, double otherHigh, double tol)
{
  return otherLow <= high + tol && otherHigh >= low - tol;
}

/// Where an end of one line stands against another line.
struct HlrEndOnLine {
  bool coincides = false; ///< with an end of the other line, depth included
  bool on = false;        ///< on the other line's segment in x and y
  double t = 0.0;         ///< the other line's parameter there
  double gap = 0.0;       ///< the other line's depth there less the end's

  bool covered(double tol) const { return on && gap <= tol; }
  bool deeper(double tol) const { return on && gap > tol; }
  bool strictlyNearer(double tol) const { return on && gap < -tol; }
};

bool hlrOnSegment(const QorHlrResultLine& line, const KyGePoint3d& p, double tol, double& t)
{
  const double dx = line.end.x - line.start.x, dy = line.end.y - line.start.y;
  const double length2 = dx * dx + dy * dy;
  if (length2 == 0.0)
    return false;
  t = std::clamp(((p.x - line.start.x) * dx + (p.y - line.start.y) * dy) / length2, 0.0, 1.0);
  return std::hypot(p.x - (line.start.x + t * dx), p.y - (line.start.y + t * dy)) <= tol;
}

/// An end touching the other line's far end in x and y, the lines running
/// on one after the other, is not on it: touching lines leave each other be.
HlrEndOnLine hlrEndOn(const KyGePoint3d& end, bool isStart, const QorHlrResultLine& other,
                      double tol)
{
  HlrEndOnLine where;
  if (end.isEqualTo(other.start) || end.isEqualTo(other.end)) {
    where.coincides = true;
    return where;
  }
  if (hlrSameXY(end, isStart ? other.end : other.start, tol))
    return where;
  where.on = hlrOnSegment(other, end, tol, where.t);
  if (where.on)
    where.gap = other.pointAt(where.t).z - end.z;
  return where;
}

/// The line whose ends these are lies wholly behind the other one.
bool hlrCovered(const HlrEndOnLine& start, const HlrEndOnLine& end, double tol)
{
  return (start.covered(tol) && end.covered(tol)) || (start.coincides && end.strictlyNearer(tol)) ||
         (end.coincides && start.covered(tol));
}

/// An axis-parallel line of the group that holds the arriving one strictly
/// inside and crosses it in depth would cut it wrongly at one end: skipped.
bool hlrCrossesInDepth(const QorHlrResultLine& arriving, const QorHlrResultLine& existing,
                       int group, double tol)
{
  const double across = hlrAcross(arriving.start, group);
  if (std::abs(hlrAcross(existing.start, group) - across) > tol ||
      std::abs(hlrAcross(existing.end, group) - across) > tol)
    return false;
  const double low = hlrSweep(existing.start, group), high = hlrSweep(existing.end, group);
  const double from = hlrSweep(arriving.start, group), to = hlrSweep(arriving.end, group);
  if (!(low < from - tol && high > to + tol))
    return false;
  auto depthAt = [&](double c) {
    return existing.start.z + (c - low) / (high - low) * (existing.end.z - existing.start.z);
  };
  const double gapStart = depthAt(from) - arriving.start.z;
  const double gapEnd = depthAt(to) - arriving.end.z;
  return (gapStart > tol && gapEnd < -tol) || (gapStart < -tol && gapEnd > tol);
}

bool hlrBoxesMeet(const QorHlrResultLine& a, const QorHlrResultLine& b, double tol)
{
  return hlrRangesMeet(std::min(a.start.x, a.end.x), std::max(a.start.x, a.end.x),
                       std::min(b.start.x, b.end.x), std::max(b.start.x, b.end.x), tol) &&
         hlrRangesMeet(std::min(a.start.y, a.end.y), std::max(a.start.y, a.end.y),
                       std::min(b.start.y, b.end.y), std::max(b.start.y, b.end.y), tol);
}

bool hlrCanMeet(const QorHlrResultLine& arriving, const QorHlrResultLine& existing, int group,
                double tol)
{
  if (group == kQorHlrShallow || group == kQorHlrSteep)
    return hlrBoxesMeet(arriving, existing, tol);
  return hlrRangesMeet(hlrSweep(arriving.start, group), hlrSweep(arriving.end, group),
                       hlrSweep(existing.start, group), hlrSweep(existing.end, group), tol) &&
         !hlrCrossesInDepth(arriving, existing, group, tol);
}

QorHlrResultLine hlrPiece(const QorHlrResultLine& line, const KyGePoint3d& start,
                          const KyGePoint3d& end)
{
  QorHlrResultLine piece;
  piece.start = start;
  piece.end = end;
  piece.propertyIndex = line.propertyIndex;
  piece.hidden = line.hidden;
  return piece;
}

} // namespace

KyGePoint3d QorHlrResultLine::pointAt(double t) const
{
  return {start.x + t * (end.x - start.x), start.y + t * (end.y - start.y),
          start.z + t * (end.z - start.z)};
}

int qorHlrClassify(QorHlrResultLine& line)
{
  const double tol = qorEqualPoint();
  const bool vertical = std::abs(line.start.x - line.end.x) <= tol;
  const bool horizontal = std::abs(line.start.y - line.end.y) <= tol;
  if (vertical && horizontal)
    return -1;
  int group = kQorHlrSteep;
  if (vertical)
    group = kQorHlrVertical;
  else if (horizontal)
    group = kQorHlrHorizontal;
  else if (std::abs(line.end.x - line.start.x) >
           std::abs(line.end.y - line.start.y) + qorCoarseTolerance)
    group = kQorHlrShallow;
  if (hlrSweep(line.start, group) > hlrSweep(line.end, group))
    std::swap(line.start, line.end);
  return group;
}

QorHlrMeeting qorHlrMeet(QorHlrResultLine& arriving, QorHlrResultLine& existing, int group)
{
  QorHlrMeeting meeting;
  existing.cuts.clear();
  existing.cutFlags.clear();
  const double tol = qorEqualPoint();
  if (!hlrCanMeet(arriving, existing, group, tol))
    return meeting;
  if (arriving.start.isEqualTo(existing.start) && arriving.end.isEqualTo(existing.end)) {
    if (!arriving.hidden && existing.hidden)
      meeting.existingGone = true;
    else
      meeting.arrivingGone = true;
    return meeting;
  }
  const HlrEndOnLine start = hlrEndOn(arriving.start, true, existing, tol);
  const HlrEndOnLine end = hlrEndOn(arriving.end, false, existing, tol);
  if (hlrCovered(start, end, tol)) {
    meeting.arrivingGone = true;
    return meeting;
  }
  if (start.deeper(tol)) {
    existing.cuts.push_back(start.t);
    existing.cutFlags.push_back(0);
  }
  if (end.deeper(tol)) {
    existing.cuts.push_back(end.t);
    existing.cutFlags.push_back(1);
  }
  const HlrEndOnLine itsStart = hlrEndOn(existing.start, true, arriving, tol);
  const HlrEndOnLine itsEnd = hlrEndOn(existing.end, false, arriving, tol);
  if (itsStart.deeper(tol))
    qorHlrInsertCut(arriving, itsStart.t, 0);
  if (itsEnd.deeper(tol))
    qorHlrInsertCut(arriving, itsEnd.t, 1);
  meeting.existingGone = hlrCovered(itsStart, itsEnd, tol);
  meeting.existingCut = !meeting.existingGone && !existing.cuts.empty();
  return meeting;
}

void qorHlrInsertCut(QorHlrResultLine& line, double t, int flag)
{
  const double tol = qorFineTolerance;
  std::size_t at = 0;
  while (at < line.cuts.size()) {
    const double cut = line.cuts[at];
    if (cut > t + tol || (flag == 1 && cut >= t - tol))
      break;
    ++at;
  }
  line.cuts.insert(line.cuts.begin() + std::ptrdiff_t(at), t);
  line.cutFlags.insert(line.cutFlags.begin() + std::ptrdiff_t(at), flag);
}

void qorHlrTrim(QorHlrResultLine& line, std::vector<QorHlrResultLine>& pieces)
{
  if (line.cuts.size() == 1) {
    const KyGePoint3d at = line.pointAt(line.cuts[0]);
    if (line.cutFlags[0] == 0 && !at.isEqualTo(line.start))
      line.end = at;
    else if (line.cutFlags[0] == 1 && !at.isEqualTo(line.end))
      line.start = at;
  } else if (line.cuts.size() >= 2) {
    const KyGePoint3d first = line.pointAt(line.cuts[0]);
    const KyGePoint3d second = line.pointAt(line.cuts[1]);
    const bool before = !first.isEqualTo(line.start), after = !second.isEqualTo(line.end);
    if (before && after)
      pieces.push_back(hlrPiece(line, line.start, first));
    if (after)
      line.start = second;
    else if (before)
      line.end = first;
  }
  line.cuts.clear();
  line.cutFlags.clear();
}

void qorHlrSplit(const QorHlrResultLine& line, std::vector<QorHlrResultLine>& pieces)
{
  const std::vector<double>& cuts = line.cuts;
  if (cuts.empty()) {
    pieces.push_back(hlrPiece(line, line.start, line.end));
    return;
  }
  if (line.cutFlags[0] == 0 && !line.pointAt(cuts[0]).isEqualTo(line.start))
    pieces.push_back(hlrPiece(line, line.start, line.pointAt(cuts[0])));
  for (std::size_t i = 0; i < cuts.size(); ++i) {
    if (line.cutFlags[i] != 1)
      continue;
    if (i + 1 < cuts.size()) {
      if (cuts[i + 1] - cuts[i] > kHlrNoPiece)
        pieces.push_back(hlrPiece(line, line.pointAt(cuts[i]), line.pointAt(cuts[i + 1])));
      ++i;
    } else if (!line.pointAt(cuts[i]).isEqualTo(line.end)) {
      pieces.push_back(hlrPiece(line, line.pointAt(cuts[i]), line.end));
    }
  }
}

// The index: a treap keyed by (low end, id), each node knowing the highest
// high end below it, so that a query leaves out whole subtrees.

bool QorHlrIntervalIndex::before(int node, double low, std::uint32_t id) const
{
  const Node& n = mNodes[std::size_t(node)];
  return n.low < low || (n.low == low && n.id < id);
}

void QorHlrIntervalIndex::update(int node)
{
  Node& n = mNodes[std::size_t(node)];
  n.maxHigh = n.high;
  if (n.left >= 0)
    n.maxHigh = std::max(n.maxHigh, mNodes[std::size_t(n.left)].maxHigh);
  if (n.right >= 0)
    n.maxHigh = std::max(n.maxHigh, mNodes[std::size_t(n.right)].maxHigh);
}

void QorHlrIntervalIndex::split(int tree, double low, std::uint32_t id, int& lower, int& upper)
{
  if (tree < 0) {
    lower = upper = -1;
    return;
  }
  Node& n = mNodes[std::size_t(tree)];
  if (before(tree, low, id)) {
    split(n.right, low, id, n.right, upper);
    lower = tree;
  } else {
    split(n.left, low, id, lower, n.left);
    upper = tree;
  }
  update(tree);
}

int QorHlrIntervalIndex::merge(int lower, int upper)
{
  if (lower < 0)
    return upper;
  if (upper < 0)
    return lower;
  Node& l = mNodes[std::size_t(lower)];
  Node& u = mNodes[std::size_t(upper)];
  if (l.priority > u.priority) {
    l.right = merge(l.right, upper);
    update(lower);
    return lower;
  }
  u.left = merge(lower, u.left);
  update(upper);
  return upper;
}

void QorHlrIntervalIndex::insert(double low, double high, std::uint32_t id)
{
  mSeed ^= mSeed << 13;
  mSeed ^= mSeed >> 17;
  mSeed ^= mSeed << 5;
  int node = 0;
  if (!mFree.empty()) {
    node = mFree.back();
    mFree.pop_back();
  } else {
    node = int(mNodes.size());
    mNodes.emplace_back();
  }
  mNodes[std::size_t(node)] = Node{low, high, high, id, mSeed};
  int lower = -1, upper = -1;
  split(mRoot, low, id, lower, upper);
  mRoot = merge(merge(lower, node), upper);
}

void QorHlrIntervalIndex::erase(double low, std::uint32_t id)
{
  int lower = -1, rest = -1, found = -1, upper = -1;
  split(mRoot, low, id, lower, rest);
  split(rest, low, id + 1, found, upper);
  if (found >= 0)
    mFree.push_back(found);
  mRoot = merge(lower, upper);
}

void QorHlrIntervalIndex::collect(int tree, double low, double high,
                                  std::vector<std::uint32_t>& ids) const
{
  if (tree < 0)
    return;
  const Node& n = mNodes[std::size_t(tree)];
  if (n.maxHigh < low)
    return;
  collect(n.left, low, high, ids);
  if (n.low > high)
    return;
  if (n.high >= low)
    ids.push_back(n.id);
  collect(n.right, low, high, ids);
}

void QorHlrIntervalIndex::query(double low, double high, std::vector<std::uint32_t>& ids) const
{
  collect(mRoot, low, high, ids);
}

void QorHlrIntervalIndex::clear()
{
  mNodes.clear();
  mFree.clear();
  mRoot = -1;
}

QorHlrLineGroups::QorHlrLineGroups() = default;

std::uint32_t QorHlrLineGroups::store(Group& group, int which, QorHlrResultLine line)
{
  const auto slot = std::uint32_t(group.slots.size());
  if (which != kQorHlrUnclassified)
    group.index.insert(hlrSweep(line.start, which), hlrSweep(line.end, which), slot);
  group.slots.push_back(std::move(line));
  group.alive.push_back(true);
  ++group.aliveCount;
  group.orderStale = true;
  return slot;
}

void QorHlrLineGroups::remove(Group& group, int which, std::uint32_t slot)
{
  QorHlrResultLine& line = group.slots[slot];
  group.index.erase(hlrSweep(line.start, which), slot);
  line = QorHlrResultLine();
  group.alive[slot] = false;
  --group.aliveCount;
  group.orderStale = true;
}

void QorHlrLineGroups::append(int group, QorHlrResultLine line)
{
  store(mGroups[group], group, std::move(line));
}

void QorHlrLineGroups::addCleaned(int which, QorHlrResultLine line)
{
  Group& group = mGroups[which];
  const double tol = qorEqualPoint();
  mCandidates.clear();
  group.index.query(hlrSweep(line.start, which) - tol, hlrSweep(line.end, which) + tol,
                    mCandidates);
  // Latest first, as a walk of the whole group from its end would meet them.
  std::sort(mCandidates.begin(), mCandidates.end(), std::greater<>());
  mCut.clear();
  for (const std::uint32_t slot : mCandidates) {
    const QorHlrMeeting meeting = qorHlrMeet(line, group.slots[slot], which);
    if (meeting.existingGone)
      remove(group, which, slot);
    else if (meeting.existingCut)
      mCut.push_back(slot);
    if (meeting.arrivingGone) {
      for (const std::uint32_t cut : mCut) {
        group.slots[cut].cuts.clear();
        group.slots[cut].cutFlags.clear();
      }
      return;
    }
  }
  std::sort(mCut.begin(), mCut.end());
  mPieces.clear();
  for (const std::uint32_t slot : mCut) {
    QorHlrResultLine& existing = group.slots[slot];
    group.index.erase(hlrSweep(existing.start, which), slot);
    qorHlrTrim(existing, mPieces);
    group.index.insert(hlrSweep(existing.start, which), hlrSweep(existing.end, which), slot);
  }
  qorHlrSplit(line, mPieces);
  for (QorHlrResultLine& piece : mPieces)
    store(group, which, std::move(piece));
  mPieces.clear();
}

void QorHlrLineGroups::clear()
{
  for (Group& group : mGroups)
    group = Group();
}

int QorHlrLineGroups::count(int group) const
{
  return mGroups[group].aliveCount;
}

int QorHlrLineGroups::count() const
{
  int total = 0;
  for (const Group& group : mGroups)
    total += group.aliveCount;
  return total;
}

const std::vector<int>& QorHlrLineGroups::order(const Group& group) const
{
  if (group.orderStale) {
    group.order.clear();
    for (std::size_t slot = 0; slot < group.slots.size(); ++slot)
      if (group.alive[slot])
        group.order.push_back(int(slot));
    group.orderStale = false;
  }
  return group.order;
}

const QorHlrResultLine* QorHlrLineGroups::line(int index) const
{
  if (index < 0)
    return nullptr;
  for (const Group& group : mGroups) {
    if (index < group.aliveCount)
      return &group.slots[std::size_t(order(group)[std::size_t(index)])];
    index -= group.aliveCount;
  }
  return nullptr;
}

QorHlrResultLine* QorHlrLineGroups::line(int which, int index)
{
  Group& group = mGroups[which];
  if (index < 0 || index >= group.aliveCount)
    return nullptr;
  return &group.slots[std::size_t(order(group)[std::size_t(index)])];
}

std::vector<QorHlrResultLine*> QorHlrLineGroups::lines(int which)
{
  std::vector<QorHlrResultLine*> all;
  Group& group = mGroups[which];
  for (const int slot : order(group))
    all.push_back(&group.slots[std::size_t(slot)]);
  return all;
}
