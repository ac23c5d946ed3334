// QorGeRingOffset.cpp - rings moved sideways: each segment is offset, the
// neighbours are joined where their extensions meet, segments turned inside
// out or shrunk to nothing drop out, gaps are bridged with lines, and a
// result that crosses itself is split into simple rings.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "KyGeCircArc2d.h"
#include "KyGeLine2d.h"
#include "KyGeLineSeg2d.h"
#include "KyRxClass.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeRingLocator.h"
#include "QorGeSegmentGraph.h"

namespace {
/// Where each copy stands in the walk over the joins.
enum State {
  // Must stay 0, since `run` compares the states with a literal 0. It marks an arc whose radius
  // fell to 0 or below before any join.
  kDropped = 0,
  kShrunk = 1,
  // Both ends are settled, but the copy now runs against its original. It is passed over by later
  // joins unless a neighbour's turning reopens it.
  kTurned = 2,
  kOffset = 3,
  // Both ends are settled and the copy goes into the result. `kStartSettled` and `kEndSettled` are
  // the halfway states, with one end still to be joined.
  kKept = 4,
  // The copy stays in the result, but its end met nothing, so `rebuild` closes the gap after it
  // with a line.
  kBridged = 5,
  kStartSettled = 6,
  kEndSettled = 7
};
/// What a join answers.
enum Join { kVanished = 0, kTurnedRound = 1, kDone = 2, kGap = 3, kNextTurned = 4 };

constexpr double kEndCut = 0.01;

// Works on clones, so the source ring stays as it is and serves as the reference for directions
// and corner points. `run` is for one call: `rebuild` moves the clones out.
class RingOffset {
public:
  RingOffset(const QorGeRing& ring, const std::vector<double>& distances)
      : mRing(ring), mCount(ring.numSegments())
  {
    mValid = static_cast<int>(distances.size()) == mCount && mCount > 0;
    for (int i = 0; mValid && i < mCount; ++i)
      mValid = offsetCopy(*ring.segmentAt(i), distances[i]);
  }

  /// The joined ring; null when the offset fails or everything collapsed.
  std::unique_ptr<QorGeRing> run()
  {
    // With every copy dropped there is nothing to join, as when a clockwise circle of radius 5 is
    // moved by 5 or more.
    if (!mValid || std::all_of(mStates.begin(), mStates.end(), [](int s) { return s == 0; }))
      return nullptr;
    if (!walk())
      return nullptr;
    return rebuild();
  }

private:
  const QorGeSegment2d& own(int i) const { return *mRing.segmentAt(i); }

  bool offsetCopy(const QorGeSegment2d& segment, double d)
  {
    std::unique_ptr<QorGeSegment2d> copy(static_cast<QorGeSegment2d*>(segment.clone()));
    copy->setParentImp(nullptr);
    int state = kOffset;
    if (const KyGeCircArc2d* arc = segment.circularArc()) {
      // A positive distance lies to the right of travel, which is outward on a counter-clockwise
      // arc and inward on a clockwise one. With radius 5 and d = 2 the results are 7 and 3.
      const double radius = arc->radius() + (arc->isClockWise() ? -d : d);
      if (radius <= 0.0) {
        copy->setCollapseMark(true);
        state = kDropped;
      } else {
        static_cast<KyGeCircArc2d*>(copy->curve())->setRadius(radius);
      }
    } else if (segment.isLine() && segment.curve()->type() == KyGe::kLineSeg2d) {
      const KyGePoint2d s = segment.startPoint(), e = segment.endPoint();
      const KyGeVector2d v = (e - s).normal();
      // The direction turned a quarter to the right: a line from (0, 0) to (10, 0) has n = (0,
      // -1), so d = 2 puts it from (0, -2) to (10, -2).
      const KyGeVector2d n(v.y, -v.x);
      copy->setCurve(std::make_unique<KyGeLineSeg2d>(s + n * d, e + n * d));
    } else {
      return false;
    }
    mCopies.push_back(std::move(copy));
    mStates.push_back(state);
    return true;
  }

  /// The next copy after i, cyclically, still in play; -1 when none.
  int nextLive(int i) const
  {
    // The count stops short of a full round, so i is never its own neighbour. Shrunk and bridged
    // copies still count as live here.
    for (int k = 1; k < mCount; ++k) {
      const int j = (i + k) % mCount;
      if (mStates[j] != kDropped && mStates[j] != kTurned)
        return j;
    }
    return -1;
  }

  // The full circle or the unbounded line under the segment, so that neighbours pulled apart by
  // the offset can still meet beyond their own ends.
  static std::unique_ptr<KyGeCurve2d> extended(const QorGeSegment2d& segment)
  {
    if (const KyGeCircArc2d* arc = segment.circularArc())
      return std::make_unique<KyGeCircArc2d>(arc->center(), arc->radius());
    return std::make_unique<KyGeLine2d>(segment.startPoint(),
                                        segment.endPoint() - segment.startPoint());
  }

  /// A line by whether it runs right (or, nearly vertical, up); an arc by its sense.
  static int directionClass(const QorGeSegment2d& segment)
  {
    if (const KyGeCircArc2d* arc = segment.circularArc())
      return arc->isClockWise() ? 1 : 0;
    const KyGeVector2d v = (segment.endPoint() - segment.startPoint()).normal();
    if (std::abs(v.x) > 1e-8)
      return v.x > 0 ? 2 : 3;
    return v.y > 0 ? 4 : 5;
  }

  static double paramLength(const QorGeSegment2d& segment)
  {
    KyGeInterval interval;
    segment.getInterval(interval);
    return interval.upperBound() - interval.lowerBound();
  }

  // Meaningful once both ends are settled. A line that ran right from x = 0 to x = 2 and now
  // starts at 3 and ends at 1 goes from class 2 to 3, so it has turned. An arc keeps its sense
  // when its ends pass each other, so a jump of half a turn or more in its parameter range is the
  // sign instead.
  bool hasTurned(int i) const
  {
    if (directionClass(*mCopies[i]) != directionClass(own(i)))
      return true;
    return mCopies[i]->circularArc() &&
           std::abs(paramLength(*mCopies[i]) - paramLength(own(i))) >= std::numbers::pi;
  }

  // Moves an end that is still open 1% inwards, from [0, 1] to [0.01, 1] at the start. Without it,
  // putting the other end on the same point would leave a segment of no length. The moved end gets
  // its real place in its own join.
  static void cutInterval(QorGeSegment2d& segment, bool atStart)
  {
    KyGeInterval interval;
    segment.getInterval(interval);
    const double cut = kEndCut * (interval.upperBound() - interval.lowerBound());
    segment.setInterval(atStart ? KyGeInterval(interval.lowerBound() + cut, interval.upperBound())
                                : KyGeInterval(interval.lowerBound(), interval.upperBound() - cut));
  }

  // Settles the end of copy b against the start of copy a. It updates a's state itself, but
  // reports b's outcome to `walk`, which sets b's state from the answer.
  int join(int b, int a)
  {
    QorGeSegment2d& bc = *mCopies[b];
    QorGeSegment2d& ac = *mCopies[a];
    int count = 0;
    KyGePoint2d p1, p2, meet;
    qorIntersectCurves2d(*extended(bc), *extended(ac), count, p1, p2);
    if (count == 0) {
      // Extensions that do not cross may still touch end to start, as two lines in one direction
      // do; that shared point then serves as the meeting point. Otherwise a keeps its start and
      // the caller marks b as bridged.
      if (!bc.endPoint().isEqualTo(ac.startPoint())) {
        if (mStates[a] != kBridged)
          mStates[a] = kStartSettled;
        return kGap;
      }
      meet = bc.endPoint();
    } else if (count == 2) {
      // Of two crossings, the one nearer to the original corner is the continuation of that
      // corner. With distances 2.0 and 1.5 the second is taken; within tolerance of a tie the
      // first wins, so rounding does not sway the choice.
      const KyGePoint2d ownEnd = own(b).endPoint();
      const double d1 = p1.distanceTo(ownEnd), d2 = p2.distanceTo(ownEnd);
      meet = d2 < d1 && std::abs(d1 - d2) > KyGeContext::gTol.equalPoint() ? p2 : p1;
    } else {
      meet = p1;
    }
    bool bShrunk = false;
    // The meeting point falls on b's own start. If that start is settled, nothing is left of b; if
    // it is open, it is moved aside first.
    if (meet.isEqualTo(bc.startPoint())) {
      if (mStates[b] == kStartSettled || mStates[b] == kKept)
        bShrunk = true;
      else
        cutInterval(bc, true);
    }
    if (meet.isEqualTo(ac.endPoint())) {
      if (mStates[a] == kEndSettled || mStates[a] == kKept)
        mStates[a] = kShrunk;
      else
        cutInterval(ac, false);
    }
    int answer = kVanished;
    if (!bShrunk) {
      bc.setEndPoint(meet);
      // A turn can be judged only when the start was settled before, because until now one of b's
      // ends was provisional.
      answer = mStates[b] == kStartSettled && hasTurned(b) ? kTurnedRound : kDone;
    }
    if (mStates[a] != kShrunk) {
      ac.setStartPoint(meet);
      // If a's end was settled earlier, this join fixes its second end, so a is judged here as
      // kept or turned.
      if (mStates[a] != kEndSettled && mStates[a] != kKept) {
        mStates[a] = kStartSettled;
      } else if (!hasTurned(a)) {
        mStates[a] = kKept;
      } else {
        mStates[a] = kTurned;
        // Copies directly after a that had turned are put back into play, because a no longer
        // stands before them. The search stops at the first copy that is still live.
        for (int k = 1; k < mCount; ++k) {
          const int j = (a + k) % mCount;
          if (mStates[j] != kDropped && mStates[j] != kTurned)
            break;
          if (mStates[j] == kTurned)
            mStates[j] = kOffset;
        }
        // Tells `walk` to keep b where it is and join it again, now with the next live copy beyond
        // a.
        answer = kNextTurned;
      }
    }
    return answer;
  }

  int nextOpen(int b) const
  {
    for (int k = 1; k < mCount; ++k) {
      const int j = (b + k) % mCount;
      if (mStates[j] == kOffset || mStates[j] == kStartSettled)
        return j;
    }
    return -1;
  }

  /// The nearest copy before b still in play, opened again for its join.
  int reopenPrevious(int b)
  {
    // Undoes just the end of the previous copy: a shrunk or kept one goes back to a settled start,
    // an end-settled or bridged one to fully open. Its end can then be joined to what follows the
    // turned copy.
    for (int k = 1; k < mCount; ++k) {
      const int j = (b - k + mCount) % mCount;
      if (mStates[j] == kDropped || mStates[j] == kTurned)
        continue;
      if (mStates[j] == kShrunk || mStates[j] == kKept)
        mStates[j] = kStartSettled;
      else if (mStates[j] == kEndSettled || mStates[j] == kBridged)
        mStates[j] = kOffset;
      return j;
    }
    return -1;
  }

  bool walk()
  {
    // Reopening can send the walk backwards, so the number of passes is capped to make it end.
    // Four segments give a budget of 12, which allows 10 passes before the offset fails.
    int budget = 3 * mCount;
    for (int b = 0;;) {
      if (--budget <= 1)
        return false;
      const int a = nextLive(b);
      const int state = mStates[b];
      if ((state != kDropped && state != kOffset && state != kStartSettled) || a < 0)
        return true;
      if (state == kDropped) {
        b = a;
        continue;
      }
      const int answer = join(b, a);
      if (answer == kNextTurned)
        continue;
      // Indexed by the answer of `join`, so the order must follow `Join`: 0 shrunk, 1 turned, 2
      // kept, 3 bridged. `kNextTurned` has been dealt with above. A done join of a copy whose
      // start is still open gives `kEndSettled` instead of `kKept`.
      static constexpr int kStateAfter[] = {kShrunk, kTurned, kKept, kBridged};
      mStates[b] = answer == kDone && state != kStartSettled ? kEndSettled : kStateAfter[answer];
      b = mStates[b] == kTurned ? reopenPrevious(b) : nextOpen(b);
      if (b < 0)
        return true;
    }
  }

  std::unique_ptr<QorGeSegment2d> bridge(const KyGePoint2d& from, const KyGePoint2d& to) const
  {
    // The line takes the run-time class of the ring's first segment, so a ring of derived segments
    // does not get a plain one mixed in. If that class does not create a segment, the plain class
    // is used.
    std::unique_ptr<KyRxObject> made(own(0).isA()->create());
    std::unique_ptr<QorGeSegment2d> line;
    if (QorGeSegment2d::cast(made.get()))
      line.reset(static_cast<QorGeSegment2d*>(made.release()));
    else
      line = std::make_unique<QorGeSegment2d>();
    line->setCurve(std::make_unique<KyGeLineSeg2d>(from, to));
    return line;
  }

  std::unique_ptr<QorGeRing> rebuild()
  {
    auto ring = qorCreateRingOfClass(mRing.isA());
    int kept = 0;
    for (int i = 0; i < mCount; ++i) {
      const int state = mStates[i];
      // An end that was never joined means the walk stopped early, so no ring is made from the
      // pieces.
      if (state == kOffset || state == kStartSettled || state == kEndSettled)
        return nullptr;
      if (state != kKept && state != kBridged)
        continue;
      ++kept;
      // Read before the move below, which leaves `mCopies[i]` empty.
      const KyGePoint2d end = mCopies[i]->endPoint();
      ring->addSegment(std::move(mCopies[i]));
      if (state != kBridged)
        continue;
      // Runs up to and including i itself, so a sole survivor is bridged back to its own start.
      for (int k = 1; k <= mCount; ++k) {
        const int j = (i + k) % mCount;
        if (mStates[j] != kKept && mStates[j] != kBridged)
          continue;
        // An empty entry has already moved into the new ring. Going round cyclically, that is the
        // first survivor, so the ring's start point is the one wanted.
        const KyGePoint2d start = j == i       ? ring->startPoint()
                                  : mCopies[j] ? mCopies[j]->startPoint()
                                               : ring->startPoint();
        if (!end.isEqualTo(start))
          ring->addSegment(bridge(end, start));
        break;
      }
    }
    if (kept == 1 && std::count(mStates.begin(), mStates.end(), kBridged) == 1)
      return nullptr;
    return ring;
  }

  const QorGeRing& mRing;
  int mCount;
  bool mValid = false;
  std::vector<std::unique_ptr<QorGeSegment2d>> mCopies;
  std::vector<int> mStates;
};

/// The simple rings of a self-crossing offset that belong to the region.
void splitCrossing(std::unique_ptr<QorGeRing> ring, bool clockwise,
                   std::vector<std::unique_ptr<QorGeRing>>& out)
{
  QorGeSegmentGraph graph;
  // Hands the segments over to the graph until the ring is empty.
  while (ring->numSegments() > 0)
    graph.addSegment(ring->detachSegment(true));
  std::vector<std::unique_ptr<QorGeRing>> rings;
  graph.extractRings(rings, false);
  // Rings of the region's sense, indexed once: many small loops may ask the long one.
  std::vector<std::pair<std::size_t, std::unique_ptr<QorGeRingLocator>>> containers;
  for (std::size_t j = 0; j < rings.size(); ++j)
    if (rings[j]->isClockwise() == clockwise)
      containers.emplace_back(j, std::make_unique<QorGeRingLocator>(*rings[j]));
  const auto insideSame = [&](std::size_t i) {
    // The null test must come before the locator is used: a locator refers to its ring, and the
    // loop below deletes rings while their locators remain.
    for (const auto& [j, locator] : containers)
      if (j != i && rings[j] && locator->contains(*rings[i]))
        return true;
    return false;
  };
  for (std::size_t i = rings.size(); i-- > 0;) {
    const bool zero = std::abs(rings[i]->area()) <= KyGeContext::gTol.equalPoint();
    const bool same = rings[i]->isClockwise() == clockwise;
    // For a counter-clockwise region, a counter-clockwise loop inside another is an overlap and
    // goes, and a clockwise loop stays only as a hole inside a counter-clockwise one. Rings
    // deleted earlier in the loop no longer count as containers.
    if (zero || (same && insideSame(i)) || (!same && !insideSame(i)))
      rings[i].reset();
  }
  for (auto& kept : rings)
    if (kept)
      out.push_back(std::move(kept));
}
} // namespace

void QorGeRing::offsetSegments(const std::vector<double>& distances,
                               std::vector<std::unique_ptr<QorGeRing>>& rings) const
{
  std::unique_ptr<QorGeRing> result = RingOffset(*this, distances).run();
  if (!result || result->numSegments() == 0)
    return;
  // The caller's list may already hold rings; from this index on they are new and take this ring's
  // parent.
  const std::size_t first = rings.size();
  if (!result->isSelfIntersecting())
    rings.push_back(std::move(result));
  else
    splitCrossing(std::move(result), isClockwise(), rings);
  for (std::size_t i = first; i < rings.size(); ++i)
    rings[i]->setParentImp(parentImp());
}

void QorGeRing::offset(double distance, std::vector<std::unique_ptr<QorGeRing>>& rings) const
{
  offsetSegments(std::vector<double>(numSegments(), distance), rings);
}

// The same signed distance suits outlines and holes: a positive one moves to the right of travel,
// so counter-clockwise outlines grow while clockwise holes shrink. A ring that yields nothing is
// left out, and the result is null when none remain.
std::unique_ptr<QorGeProfile> QorGeProfile::offset(double distance) const
{
  auto result = std::make_unique<QorGeProfile>();
  for (int i = 0; i < numRings(); ++i) {
    std::vector<std::unique_ptr<QorGeRing>> rings;
    ringAt(i)->offset(distance, rings);
    for (auto& ring : rings)
      result->addRing(std::move(ring));
  }
  if (result->numRings() == 0)
    return nullptr;
  return result;
}
