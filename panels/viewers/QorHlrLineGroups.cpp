// QorHlrLineGroups.cpp - overlap removal of hidden-line results by direction
// group, each group indexed on its sweep axis.
#include "QorHlrLineGroups.h"

#include <algorithm>
#include <cmath>

#include "QorGeTolerance.h"

namespace {

/// Cuts whose parameters lie this close leave no piece between them.
constexpr double kHlrNoPiece = 1e-8;

bool hlrSameXY(const KyGePoint3d& a, const KyGePoint3d& b, double tol)
{
  return std::hypot(a.x - b.x, a.y - b.y) <= tol;
}

// Range tests and depth interpolation go through this choice, so it has to agree with the way
// qorHlrClassify orders the ends.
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

// Expects low <= high in both pairs. Ranges that only touch, or miss each other by up to tol,
// still meet.
bool hlrRangesMeet(double low, double high, double otherLow, double otherHigh, double tol)
{
  return otherLow <= high + tol && otherHigh >= low - tol;
}

/// Where an end of one line stands against another line.
struct HlrEndOnLine {
  bool coincides = false; ///< with an end of the other line, depth included
  bool on = false;        ///< on the other line's segment in x and y
  // Meaningful only while `on` is true; a failed projection can leave a value here too.
  double t = 0.0;         ///< the other line's parameter there
  // Smaller z is nearer, so a positive gap puts the other line behind this end: an end at z 2 over
  // a line at z 5 gives 3.
  double gap = 0.0;       ///< the other line's depth there less the end's

  // An end level with the other line counts as covered, so a line lying within another at the same
  // depth gives way.
  bool covered(double tol) const { return on && gap <= tol; }
  bool deeper(double tol) const { return on && gap > tol; }
  bool strictlyNearer(double tol) const { return on && gap < -tol; }
};

bool hlrOnSegment(const QorHlrResultLine& line, const KyGePoint3d& p, double tol, double& t)
{
  const double dx = line.end.x - line.start.x, dy = line.end.y - line.start.y;
  const double length2 = dx * dx + dy * dy;
  // A line seen end-on has no direction in x and y and would divide by zero below; t is then left
  // as it was.
  if (length2 == 0.0)
    return false;
  // The clamp measures a point beyond an end against that end, so up to tol past it still counts
  // as on, with t exactly 0 or 1.
  t = std::clamp(((p.x - line.start.x) * dx + (p.y - line.start.y) * dy) / length2, 0.0, 1.0);
  return std::hypot(p.x - (line.start.x + t * dx), p.y - (line.start.y + t * dy)) <= tol;
}

/// An end touching the other line's far end in x and y, the lines running
/// on one after the other, is not on it: touching lines leave each other be.
HlrEndOnLine hlrEndOn(const KyGePoint3d& end, bool isStart, const QorHlrResultLine& other,
                      double tol)
{
  HlrEndOnLine where;
  // A shared end leaves `on` false, so it makes no cut and is not covered by itself; hlrCovered
  // reads `coincides` for it instead.
  if (end.isEqualTo(other.start) || end.isEqualTo(other.end)) {
    where.coincides = true;
    return where;
  }
  // Both lines run along the sweep, so a start is tried against the other's end and an end against
  // its start. With x 0 to 5 and x 5 to 9, the meeting at 5 is a mere join and gives no cut.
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
  // A coinciding end is never `on`, so the shared-end cases are listed apart and are decided by
  // the depth at the free end.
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
  // Being strictly inside also makes high - low greater than zero, which depthAt divides by.
  if (!(low < from - tol && high > to + tol))
    return false;
  auto depthAt = [&](double c) {
    return existing.start.z + (c - low) / (high - low) * (existing.end.z - existing.start.z);
  };
  // Say the existing line runs x 0 to 10 with z 0 to 10, and the arriving one x 2 to 8 at z 5. The
  // gaps are -3 and 3, so they cross. Without the skip, the far end alone would cut the existing
  // line at 0.8 with flag 1, and trimming would drop everything from x 0 to 8.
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
  // Oblique lines need both axes tested, as neither stays constant. For axis-parallel ones the
  // sweep ranges do, and parallel lines lying apart are sorted out later by hlrOnSegment.
  if (group == kQorHlrShallow || group == kQorHlrSteep)
    return hlrBoxesMeet(arriving, existing, tol);
  return hlrRangesMeet(hlrSweep(arriving.start, group), hlrSweep(arriving.end, group),
                       hlrSweep(existing.start, group), hlrSweep(existing.end, group), tol) &&
         !hlrCrossesInDepth(arriving, existing, group, tol);
}

QorHlrResultLine hlrPiece(const QorHlrResultLine& line, const KyGePoint3d& start,
                          const KyGePoint3d& end)
{
  // The piece starts with empty cuts; only the property index and the hidden flag carry over from
  // the line.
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
  // z is interpolated along with x and y, so a cut end keeps its true depth on the line.
  return {start.x + t * (end.x - start.x), start.y + t * (end.y - start.y),
          start.z + t * (end.z - start.z)};
}

int qorHlrClassify(QorHlrResultLine& line)
{
  const double tol = qorEqualPoint();
  const bool vertical = std::abs(line.start.x - line.end.x) <= tol;
  const bool horizontal = std::abs(line.start.y - line.end.y) <= tol;
  // This has to come before the swap, since the line must stay untouched when there is no
  // direction to go by.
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
  // The comparisons rely on this order: range tests take start as the low end, and cut flags take
  // start as where a cover begins.
  if (hlrSweep(line.start, group) > hlrSweep(line.end, group))
    std::swap(line.start, line.end);
  return group;
}

QorHlrMeeting qorHlrMeet(QorHlrResultLine& arriving, QorHlrResultLine& existing, int group)
{
  QorHlrMeeting meeting;
  // Only the existing line is emptied. The arriving line's cuts pile up over all the lines it
  // meets in the pass and must survive this call.
  existing.cuts.clear();
  existing.cutFlags.clear();
  const double tol = qorEqualPoint();
  if (!hlrCanMeet(arriving, existing, group, tol))
    return meeting;
  // Of two identical lines one stays. A visible arrival replaces a hidden line and goes on to meet
  // the others; in the other cases the arrival is dropped.
  if (arriving.start.isEqualTo(existing.start) && arriving.end.isEqualTo(existing.end)) {
    if (!arriving.hidden && existing.hidden)
      meeting.existingGone = true;
    else
      meeting.arrivingGone = true;
    return meeting;
  }
  const HlrEndOnLine start = hlrEndOn(arriving.start, true, existing, tol);
  const HlrEndOnLine end = hlrEndOn(arriving.end, false, existing, tol);
  // Tested before any cut is made, so a covered arrival leaves no mark on this line.
  if (hlrCovered(start, end, tol)) {
    meeting.arrivingGone = true;
    return meeting;
  }
  // Both lines run the same way, so start.t comes before end.t and plain appending keeps the cuts
  // ascending. An existing line x 0 to 10 at z 5 under an arrival x 3 to 6 at z 0 gets cuts 0.3
  // with flag 0 and 0.6 with flag 1.
  if (start.deeper(tol)) {
    existing.cuts.push_back(start.t);
    existing.cutFlags.push_back(0);
  }
  if (end.deeper(tol)) {
    existing.cuts.push_back(end.t);
    existing.cutFlags.push_back(1);
  }
  // The roles turn round: where the existing line is nearer, its ends mark the covered stretch on
  // the arriving one. These cuts come from many lines in no set order, hence the ordered insert.
  const HlrEndOnLine itsStart = hlrEndOn(existing.start, true, arriving, tol);
  const HlrEndOnLine itsEnd = hlrEndOn(existing.end, false, arriving, tol);
  if (itsStart.deeper(tol))
    qorHlrInsertCut(arriving, itsStart.t, 0);
  if (itsEnd.deeper(tol))
    qorHlrInsertCut(arriving, itsEnd.t, 1);
  // A line that is wholly covered leaves the group, so its cuts no longer matter and it is not
  // reported as cut.
  meeting.existingGone = hlrCovered(itsStart, itsEnd, tol);
  meeting.existingCut = !meeting.existingGone && !existing.cuts.empty();
  return meeting;
}

void qorHlrInsertCut(QorHlrResultLine& line, double t, int flag)
{
  // Cuts within a tenth of the point tolerance stand at one place.
  const double tol = qorEqualPoint() * 0.1;
  // At one place an end of cover goes before a beginning. Covers 0.2 to 0.5 and 0.5 to 0.8 thus
  // give flags 0 1 0 1, and qorHlrSplit finds no piece at 0.5. As 0 0 1 1 it would keep 0.5 to
  // 0.8, which is covered.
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
  // qorHlrMeet leaves at most two cuts on a line of the group. With one, flag 0 keeps the part
  // before it and flag 1 the part after; a cut at the line's own end would leave no length, so the
  // line stays whole.
  if (line.cuts.size() == 1) {
    const KyGePoint3d at = line.pointAt(line.cuts[0]);
    if (line.cutFlags[0] == 0 && !at.isEqualTo(line.start))
      line.end = at;
    else if (line.cutFlags[0] == 1 && !at.isEqualTo(line.end))
      line.start = at;
  } else if (line.cuts.size() >= 2) {
    const KyGePoint3d first = line.pointAt(line.cuts[0]);
    const KyGePoint3d second = line.pointAt(line.cuts[1]);
    // Tells whether anything is left in front of the first cut and behind the second. For x 0 to
    // 10 with cuts 0.3 and 0.6 both hold: 0 to 3 becomes a new piece and the line itself shrinks
    // to 6 to 10.
    const bool before = !first.isEqualTo(line.start), after = !second.isEqualTo(line.end);
    if (before && after)
      pieces.push_back(hlrPiece(line, line.start, first));
    // The front piece has to be copied out before this, as it needs the old start.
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
  // The front of the line survives only if the first cut begins a cover; a first cut with flag 1
  // means the line starts out covered.
  if (line.cutFlags[0] == 0 && !line.pointAt(cuts[0]).isEqualTo(line.start))
    pieces.push_back(hlrPiece(line, line.start, line.pointAt(cuts[0])));
  // Each end of cover opens a piece that runs to the next cut, or to the line's end after the
  // last. On x 0 to 10, cuts 0.2, 0.5 and 0.7 with flags 0, 1, 0 give 0 to 2 from above and 5 to 7
  // here.
  for (std::size_t i = 0; i < cuts.size(); ++i) {
    if (line.cutFlags[i] != 1)
      continue;
    if (i + 1 < cuts.size()) {
      if (cuts[i + 1] - cuts[i] > kHlrNoPiece)
        pieces.push_back(hlrPiece(line, line.pointAt(cuts[i]), line.pointAt(cuts[i + 1])));
      // The next cut closed this piece, so it is stepped over and opens none of its own.
      ++i;
    } else if (!line.pointAt(cuts[i]).isEqualTo(line.end)) {
      pieces.push_back(hlrPiece(line, line.pointAt(cuts[i]), line.end));
    }
  }
}

void QorHlrCellIndex::setCellSize(double size)
{
  // A size that is negative, zero, infinite or NaN falls back to the single cell.
  mCellSize = std::isfinite(size) && size > 0.0 ? size : 0.0;
  // The keys depend on the cell size, so the old entries go. Lines stored before are no longer
  // found by a query; set the size before adding lines.
  mCells.clear();
}

template <class Visit>
void QorHlrCellIndex::cells(const KyGePoint3d& start, const KyGePoint3d& end, Visit visit)
{
  if (mCellSize == 0.0) {
    visit(0);
    return;
  }
  const double tol = qorEqualPoint();
  auto cell = [&](double v) {
    // The bounds keep cell numbers within 32 signed bits, as the key packs two of them.
    // Coordinates farther out share the outermost cell.
    return std::int64_t(std::clamp(std::floor(v / mCellSize), -2e9, 2e9));
  };
  auto key = [](std::int64_t cx, std::int64_t cy) {
    // The cast to 32 bits keeps a negative row from spreading its sign bits over the column half.
    return (std::uint64_t(std::uint32_t(cx)) << 32) | std::uint32_t(cy);
  };
  const double x0 = std::min(start.x, end.x), x1 = std::max(start.x, end.x);
  const double dx = end.x - start.x, dy = end.y - start.y;
  // Column by column, the stretch of y the segment covers in that column.
  for (std::int64_t cx = cell(x0 - tol); cx <= cell(x1 + tol); ++cx) {
    double y0 = std::min(start.y, end.y), y1 = std::max(start.y, end.y);
    // A segment with almost no x extent would divide by a tiny dx, so it keeps its whole y range
    // instead.
    if (std::abs(dx) > tol) {
      // With cells of 10, a segment from (5,5) to (25,25) covers y 10 to 20 in column 1; the
      // tolerance adds rows 0 and 2 to row 1.
      const double from = std::max(x0, double(cx) * mCellSize - tol);
      const double to = std::min(x1, double(cx + 1) * mCellSize + tol);
      const double ya = start.y + (from - start.x) / dx * dy;
      const double yb = start.y + (to - start.x) / dx * dy;
      y0 = std::min(ya, yb);
      y1 = std::max(ya, yb);
    }
    for (std::int64_t cy = cell(y0 - tol); cy <= cell(y1 + tol); ++cy)
      visit(key(cx, cy));
  }
}

void QorHlrCellIndex::insert(const KyGePoint3d& start, const KyGePoint3d& end, std::uint32_t id)
{
  cells(start, end, [&](std::uint64_t key) { mCells[key].push_back(id); });
}

void QorHlrCellIndex::query(const KyGePoint3d& start, const KyGePoint3d& end,
                            const std::vector<bool>& alive, std::vector<std::uint32_t>& ids)
{
  // Ids the caller already had stay as they are; only those added from here on are sorted and made
  // unique.
  const std::size_t first = ids.size();
  cells(start, end, [&](std::uint64_t key) {
    const auto found = mCells.find(key);
    if (found == mCells.end())
      return;
    // Lines gone leave the cell as it is passed, so that no cell fills up with them.
    std::vector<std::uint32_t>& cell = found->second;
    // Live ids are moved forward in place, keeping their order. Dropping the others is final,
    // since a slot is not brought back to life.
    std::size_t kept = 0;
    for (const std::uint32_t id : cell)
      if (id < alive.size() && alive[id]) {
        cell[kept++] = id;
        ids.push_back(id);
      }
    cell.resize(kept);
  });
  // A line passing through several of the cells is found in each.
  std::sort(ids.begin() + std::ptrdiff_t(first), ids.end());
  ids.erase(std::unique(ids.begin() + std::ptrdiff_t(first), ids.end()), ids.end());
}

void QorHlrCellIndex::clear()
{
  mCells.clear();
}

QorHlrLineGroups::QorHlrLineGroups() = default;

void QorHlrLineGroups::setCellSize(double size)
{
  for (Group& group : mGroups)
    group.index.setCellSize(size);
}

std::uint32_t QorHlrLineGroups::store(Group& group, int which, QorHlrResultLine line)
{
  // Slots are only appended, so a number stays valid as an id in the index until clear(), and
  // ascending numbers give the order of joining.
  const auto slot = std::uint32_t(group.slots.size());
  // Unclassified lines are not compared with others, so they need no index entry. The insert comes
  // before the move below, which may empty the line.
  if (which != kQorHlrUnclassified)
    group.index.insert(line.start, line.end, slot);
  group.slots.push_back(std::move(line));
  group.alive.push_back(true);
  ++group.aliveCount;
  group.orderStale = true;
  return slot;
}

// The index keeps the slot of a line gone; a query passes over it.
void QorHlrLineGroups::remove(Group& group, std::uint32_t slot)
{
  // The slot is emptied but not erased: erasing would shift later slots and make the ids in the
  // index and in mCandidates point at other lines.
  group.slots[slot] = QorHlrResultLine();
  group.alive[slot] = false;
  --group.aliveCount;
  group.orderStale = true;
}

// Lines put into groups 0 to 3 this way are indexed and meet later arrivals, so their ends must
// already be in the order qorHlrClassify gives.
void QorHlrLineGroups::append(int group, QorHlrResultLine line)
{
  store(mGroups[group], group, std::move(line));
}

// Expects a line already passed through qorHlrClassify, with the group it returned. The member
// vectors are scratch space for one call at a time.
void QorHlrLineGroups::addCleaned(int which, QorHlrResultLine line)
{
  Group& group = mGroups[which];
  mCandidates.clear();
  group.index.query(line.start, line.end, group.alive, mCandidates);
  // Latest first, as a walk of the whole group from its end would meet them.
  std::reverse(mCandidates.begin(), mCandidates.end());
  mCut.clear();
  for (const std::uint32_t slot : mCandidates) {
    const QorHlrMeeting meeting = qorHlrMeet(line, group.slots[slot], which);
    if (meeting.existingGone)
      remove(group, slot);
    else if (meeting.existingCut)
      mCut.push_back(slot);
    // Nothing of the arrival will be stored, so the stretches it would have hidden must stay: the
    // cuts collected so far are thrown away. Lines already removed in this pass stay removed.
    if (meeting.arrivingGone) {
      for (const std::uint32_t cut : mCut) {
        group.slots[cut].cuts.clear();
        group.slots[cut].cutFlags.clear();
      }
      return;
    }
  }
  // The slots were gathered latest first; sorting makes the split-off pieces join the group in the
  // order of the lines they came from.
  std::sort(mCut.begin(), mCut.end());
  mPieces.clear();
  for (const std::uint32_t slot : mCut) {
    // A trimmed line lies within the cells it was found by.
    qorHlrTrim(group.slots[slot], mPieces);
  }
  qorHlrSplit(line, mPieces);
  // Storing waits until the comparing and trimming are done, because it can reallocate group.slots
  // and would leave references into it dangling.
  for (QorHlrResultLine& piece : mPieces)
    store(group, which, std::move(piece));
  mPieces.clear();
}

void QorHlrLineGroups::clear()
{
  // The cell size of each index is kept. Pointers handed out by line() and lines() are no longer
  // valid after this.
  for (Group& group : mGroups) {
    group.slots.clear();
    group.alive.clear();
    group.order.clear();
    group.orderStale = false;
    group.aliveCount = 0;
    group.index.clear();
  }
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
  // store() and remove() only mark the list stale, so a run of changes costs one rebuild at the
  // next read. Trimming keeps the slot and needs no mark.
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
    // Carries the remainder into the next group: with counts 2, 0 and 3, index 3 becomes 1 and
    // picks the second live line of the third group.
    index -= group.aliveCount;
  }
  return nullptr;
}

// The pointers lead into the group's slots and hold only until a line is added or the group is
// cleared.
std::vector<QorHlrResultLine*> QorHlrLineGroups::lines(int which)
{
  std::vector<QorHlrResultLine*> all;
  Group& group = mGroups[which];
  for (const int slot : order(group))
    all.push_back(&group.slots[std::size_t(slot)]);
  return all;
}
