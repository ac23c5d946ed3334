// QorGeProfileGrips.cpp - grip points of profiles, moving them on a copy
// that replaces the profile only when every ring stays closed, the
// orientation guard and the sizing helpers of profile definitions.
#include "QorGeProfileGrips.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "KyDbObject.h"
#include "KyGeCircArc2d.h"
#include "KyGeLine2d.h"
#include "QorDbProfileDef.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"

namespace {
// Lists the grip points of a profile, moves selected ones, and scales or measures stored profile
// definitions. A move first turns grip numbers into one work list per ring, which a `RingGripMove`
// then applies segment by segment. `moveGrips` does this on a clone and copies it back on success,
// while `QorGeProfileGripMove` edits in place and keeps clones of the touched segments for `undo`.
// Both depend on the numbering that `qorGetProfileGripPoints` produces. Definitions are opened and
// closed through `withDefinition`.
bool contains(const std::vector<int>& list, int value)
{
  return std::find(list.begin(), list.end(), value) != list.end();
}

void appendOnce(std::vector<int>& list, int value)
{
  if (!contains(list, value))
    list.push_back(value);
}

/// The work list of each ring: vertex numbers, and arc codes (segment + n) in front.
std::vector<std::vector<int>> workLists(const QorGeProfile& profile, int base,
                                        const std::vector<int>& selected, bool keepLines)
{
  std::vector<std::vector<int>> lists(profile.numRings());
  for (int g : selected) {
    // Example: base 100 and rings of 4 and 3 segments. Grip 109 gives h = 9; the first ring takes
    // 8, leaving h = 1 in the second, which is the middle of its segment 0. Numbers below the base
    // or beyond the last ring are ignored.
    int h = g - base;
    if (h < 0)
      continue;
    for (int r = 0; r < profile.numRings(); ++r) {
      const QorGeRing& ring = *profile.ringAt(r);
      const int n = ring.numSegments();
      if (h >= 2 * n) {
        h -= 2 * n;
        continue;
      }
      if (h % 2 == 0) {
        appendOnce(lists[r], h / 2);
      } else if (const int t = (h - 1) / 2;
                 ring.segmentAt(t)->curve()->type() == KyGe::kLineSeg2d) {
        // A line has no middle of its own to move, so its middle grip stands for both end
        // vertices; `appendOnce` keeps a vertex shared with another picked grip from moving twice.
        if (!keepLines) {
          appendOnce(lists[r], t);
          appendOnce(lists[r], (t + 1) % n);
        }
      } else {
        // Codes from n upward mean arc middles, e.g. segment 0 of 3 becomes 3. They go in front
        // because `moveArcMiddle` must read the end points before any vertex in the list has moved
        // them.
        lists[r].insert(lists[r].begin(), t + n);
      }
      break;
    }
  }
  return lists;
}

/// Moves the grips of one ring; false when the move must be refused.
class RingGripMove {
public:
  /// `keep` hears of each segment just before it first changes.
  using Keep = std::function<void(int)>;
  // The list is held by reference and must outlive this object. The segment count is read once, so
  // the ring must not gain or lose segments during the move.
  RingGripMove(QorGeRing& ring, const std::vector<int>& list, const KyGeVector2d& offset,
               Keep keep = nullptr)
      : mRing(ring), mList(list), mOffset(offset), mCount(ring.numSegments()),
        mKeep(std::move(keep))
  {
  }

  /// Without the closing check of the whole ring.
  bool moveAll()
  {
    for (int code : mList)
      if (!(code >= mCount ? moveArcMiddle(code - mCount) : moveVertex(code)))
        return false;
    return true;
  }
  bool run() { return moveAll() && mRing.isContinuous() && mRing.isClosed(); }

private:
  // Segments are to be fetched through here before a change, so that `keep` sees the old state.
  // `mKept` makes it fire once per segment, even when both ends move.
  QorGeSegment2d& changing(int index)
  {
    if (mKeep && !contains(mKept, index)) {
      mKept.push_back(index);
      mKeep(index);
    }
    return *mRing.segmentAt(index);
  }

  bool moveArcMiddle(int t)
  {
    QorGeSegment2d& segment = changing(t);
    KyGePoint2d s = segment.startPoint(), e = segment.endPoint();
    // Example: an arc from (0,0) to (2,0) with its middle at (1,1). Offset (0,1) reshapes it
    // through (1,2); offset (0,-1) puts the middle at (1,0), on the line of the ends, where no
    // circle fits, and the move is refused.
    const KyGePoint2d m = segment.midPoint() + mOffset;
    // Ends that are also in the work list move together with the middle; with both listed, the
    // whole arc shifts without changing shape.
    if (contains(mList, t))
      s += mOffset;
    if (contains(mList, (t + 1) % mCount))
      e += mOffset;
    // Marks the segment as finished, so that `moveEnd` does not add the offset to its ends again
    // when the vertices come up later in the list.
    mReshaped.push_back(t);
    if (s.isEqualTo(e))
      return true;
    if (KyGeLine2d(s, e - s).isOn(m) || m.isEqualTo(s) || m.isEqualTo(e))
      return false;
    return setArc(segment, s, m, e);
  }

  /// An arc keeps passing through its middle as it was before the move.
  KyGePoint2d middleOf(int index)
  {
    // Remembered at first use, because an arc with two moving ends is reset twice. After the first
    // reset its midpoint is a different one, and using that would let the second reset drift from
    // the original curve.
    const auto kept = mMiddles.find(index);
    if (kept != mMiddles.end())
      return kept->second;
    return mMiddles[index] = mRing.segmentAt(index)->midPoint();
  }

  static bool setArc(QorGeSegment2d& segment, const KyGePoint2d& s, const KyGePoint2d& m,
                     const KyGePoint2d& e)
  {
    // A segment whose curve is not a circular arc yields null here and so refuses the move.
    auto* arc = dynamic_cast<KyGeCircArc2d*>(segment.curve());
    return arc && arc->set(s, m, e) == Kymo::eOk;
  }

  bool moveEnd(int index, bool atStart)
  {
    if (contains(mReshaped, index))
      return true;
    QorGeSegment2d& segment = changing(index);
    const KyGePoint2d moved = (atStart ? segment.startPoint() : segment.endPoint()) + mOffset;
    const KyGePoint2d fixed = atStart ? segment.endPoint() : segment.startPoint();
    if (moved.isEqualTo(fixed))
      return false;
    if (!segment.circularArc()) {
      atStart ? segment.setStartPoint(moved) : segment.setEndPoint(moved);
      return true;
    }
    const KyGePoint2d m = middleOf(index);
    return atStart ? setArc(segment, moved, m, fixed) : setArc(segment, fixed, m, moved);
  }

  // Vertex k is the start of segment k and the end of the one before it, so both must move for the
  // ring to stay joined. In a ring of 4, vertex 0 pairs segment 0 with (0 + 4 - 1) % 4 = 3.
  bool moveVertex(int k) { return moveEnd(k, true) && moveEnd((k + mCount - 1) % mCount, false); }

  QorGeRing& mRing;
  const std::vector<int>& mList;
  KyGeVector2d mOffset;
  int mCount;
  std::map<int, KyGePoint2d> mMiddles;
  std::vector<int> mReshaped;
  Keep mKeep;
  std::vector<int> mKept;
};

Kymo::ErrorStatus moveGrips(QorGeProfile& profile, int base, const std::vector<int>& selected,
                            const KyGeVector2d& offset, bool keepLines)
{
  // The clone takes all the changes, so a refusal in a later ring drops the earlier rings' moves
  // with it. `made` owns the clone; `copy` only points into it.
  std::unique_ptr<KyRxObject> made(profile.clone());
  auto* copy = QorGeProfile::cast(made.get());
  if (!copy)
    return Kymo::eInvalidInput;
  const std::vector<std::vector<int>> lists = workLists(*copy, base, selected, keepLines);
  for (int r = 0; r < copy->numRings(); ++r) {
    QorGeRing& ring = *copy->ringAt(r);
    ring.setModified(true);
    // Rings with an empty list are checked as well, so one ring that is already open makes the
    // whole move fail.
    if (!RingGripMove(ring, lists[r], offset).run())
      return Kymo::eInvalidInput;
  }
  if (auto es = profile.copyFrom(copy); es != Kymo::eOk)
    return es;
  if (auto es = profile.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  profile.markExtentsStale();
  return Kymo::eOk;
}

// `use` runs only after a successful open, and its status is returned after the close. The
// definition must not be kept beyond the call.
template <class Use> Kymo::ErrorStatus withDefinition(KyDbObjectId id, KyDbOpenMode mode, Use use)
{
  QorDbProfileDef* definition = nullptr;
  if (auto es = QorDbProfileDef::open(definition, id, mode); es != Kymo::eOk)
    return es;
  const Kymo::ErrorStatus es = use(*definition);
  definition->close();
  return es;
}
} // namespace

Kymo::ErrorStatus qorGetProfileGripPoints(const QorGeProfile& profile,
                                          std::vector<KyGePoint2d>& points)
{
  // Appends without clearing, so the base for a later move is the size `points` had before this
  // call.
  for (int r = 0; r < profile.numRings(); ++r) {
    const QorGeRing& ring = *profile.ringAt(r);
    for (int i = 0; i < ring.numSegments(); ++i) {
      points.push_back(ring.segmentAt(i)->startPoint());
      points.push_back(ring.segmentAt(i)->midPoint());
    }
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus qorMoveProfileGripPoints(QorGeProfile& profile, int base,
                                           const std::vector<int>& selected,
                                           const KyGeVector2d& offset)
{
  return moveGrips(profile, base, selected, offset, false);
}

Kymo::ErrorStatus qorMoveProfileGripPointsKeepLines(QorGeProfile& profile, int base,
                                                    const std::vector<int>& selected,
                                                    const KyGeVector2d& offset)
{
  return moveGrips(profile, base, selected, offset, true);
}

QorGeProfileGripMove::QorGeProfileGripMove() = default;
QorGeProfileGripMove::~QorGeProfileGripMove() = default;

Kymo::ErrorStatus QorGeProfileGripMove::run(QorGeProfile& profile, int base,
                                            const std::vector<int>& selected,
                                            const KyGeVector2d& offset)
{
  // Checked before anything else because the profile itself is edited, not a copy.
  if (auto es = profile.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  const std::vector<std::vector<int>> lists = workLists(profile, base, selected, false);
  bool moved = true;
  for (int r = 0; moved && r < profile.numRings(); ++r) {
    if (lists[std::size_t(r)].empty())
      continue;
    QorGeRing& ring = *profile.ringAt(r);
    // The pair and the clone are added together, so index i in `mChanged` always belongs to index
    // i in `mKept`. Both lists only grow, which is why one object serves one move.
    moved = RingGripMove(ring, lists[std::size_t(r)], offset, [&](int s) {
              mChanged.emplace_back(r, s);
              mKept.emplace_back(ring.segmentAt(s)->clone());
            }).moveAll();
    // Set after a refused move too, since some segments of the ring may already have changed.
    ring.setModified(true);
  }
  profile.markExtentsStale();
  if (moved)
    return Kymo::eOk;
  undo(profile);
  return Kymo::eInvalidInput;
}

// Needs the rings and segments in the same order as during `run`. Also usable after a successful
// move, when the caller finds a ring no longer closed.
void QorGeProfileGripMove::undo(QorGeProfile& profile)
{
  for (std::size_t i = 0; i < mChanged.size(); ++i) {
    QorGeRing& ring = *profile.ringAt(mChanged[i].first);
    ring.segmentAt(mChanged[i].second)->copyFrom(mKept[i].get());
    ring.setModified(true);
  }
  profile.markExtentsStale();
}

// Keeps the raw pointer, so the profile must outlive this object. A null profile gives count 0,
// and the destructor then does nothing.
QorGeProfileDirectionController::QorGeProfileDirectionController(QorGeProfile* profile)
    : mProfile(profile), mRingCount(profile ? profile->numRings() : 0)
{
  for (int i = 0; i < mRingCount; ++i)
    mClockwise.push_back(profile->ringAt(i)->isClockwise() ? 1 : 0);
}

QorGeProfileDirectionController::~QorGeProfileDirectionController()
{
  // Orientations are matched by ring index; with a different count the indices no longer pair up.
  if (!mProfile || mRingCount == 0 || mProfile->numRings() != mRingCount)
    return;
  for (int i = 0; i < mRingCount; ++i) {
    QorGeRing& ring = *mProfile->ringAt(i);
    if (ring.isClockwise() != (mClockwise[i] != 0))
      ring.reverse(false);
  }
}

Kymo::ErrorStatus qorGetProfileDefExtents(KyDbObjectId id, KyGePoint2d& upperLeft,
                                          KyGePoint2d& lowerRight)
{
  return withDefinition(id, KyDbOpenMode::eForRead, [&](QorDbProfileDef& definition) {
    definition.profile()->getExtents(upperLeft, lowerRight);
    return Kymo::eOk;
  });
}

Kymo::ErrorStatus qorGetProfileDefSize(KyDbObjectId id, double& width, double& height)
{
  KyGePoint2d first, second;
  if (auto es = qorGetProfileDefExtents(id, first, second); es != Kymo::eOk)
    return es;
  // The first corner is the upper left, hence the opposite signs: (1,5) and (4,3) give width 3 and
  // height 2.
  width = second.x - first.x;
  height = first.y - second.y;
  return Kymo::eOk;
}

// A shape without width or height would scale by infinity: refused.
Kymo::ErrorStatus qorScaleProfileDef(KyDbObjectId id, double width, double height)
{
  // The finite test also stops NaN, for which `<= 0.0` is false.
  if (!std::isfinite(width) || !std::isfinite(height) || width <= 0.0 || height <= 0.0)
    return Kymo::eInvalidInput;
  return withDefinition(id, KyDbOpenMode::eForWrite, [&](QorDbProfileDef& definition) {
    const QorGeProfile& shape = *definition.profile();
    KyGePoint2d first, second;
    shape.getExtents(first, second);
    const double tol = KyGeContext::gTol.equalPoint();
    if (std::abs(first.x - second.x) <= tol || std::abs(first.y - second.y) <= tol)
      return Kymo::eInvalidInput;
    // Each axis has its own factor: a 4 by 2 shape brought to 8 by 1 gets fx = 2 and fy = 0.5, and
    // an insertion point (3,6) becomes (6,3).
    const double fx = width / std::abs(first.x - second.x);
    const double fy = height / std::abs(first.y - second.y);
    QorGeProfile scaled;
    scaled.appendRingCopies(shape);
    scaled.scaleBy(fx, fy);
    const KyGePoint2d insertion = definition.insertionPoint();
    return definition.setProfile(scaled, true, KyGePoint2d(insertion.x * fx, insertion.y * fy));
  });
}
