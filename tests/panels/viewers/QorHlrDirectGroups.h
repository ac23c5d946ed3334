// QorHlrDirectGroups.h - the overlap removal of hidden-line results done the
// plain way, each new line walking every line of its group: what the indexed
// groups are checked against and timed beside.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "QorGeTolerance.h"
#include "QorHlrLineGroups.h"

/// Every line of the group met from the last to the first, as the groups
/// did before they were indexed; removed lines leave at the end of the pass.
class HlrDirectGroups {
public:
  // Takes the line by value, because classifying may swap its ends and each meeting may leave cuts
  // in it.
  void add(QorHlrResultLine line)
  {
    const int group = qorHlrClassify(line);
    // A line that is a single point in x and y belongs to no group and is dropped.
    if (group < 0)
      return;
    std::vector<QorHlrResultLine>& lines = mGroups[group];
    std::vector<bool> gone(lines.size(), false);
    std::vector<std::size_t> cut;
    bool arrivingGone = false;
    // Counts down from the last line without the unsigned index running below zero, and stops as
    // soon as the arriving line is gone.
    for (std::size_t i = lines.size(); i-- > 0 && !arrivingGone;) {
      const QorHlrMeeting meeting = qorHlrMeet(line, lines[i], group);
      gone[i] = meeting.existingGone;
      if (meeting.existingCut)
        cut.push_back(i);
      arrivingGone = meeting.arrivingGone;
    }
    std::vector<QorHlrResultLine> pieces;
    // A line that turned out covered adds nothing and trims nothing, but stored lines already
    // marked gone during the walk still leave below.
    if (!arrivingGone) {
      // The walk found the cut lines from last to first; sorting makes their pieces come out in
      // the order in which the lines are stored.
      std::sort(cut.begin(), cut.end());
      for (const std::size_t i : cut)
        qorHlrTrim(lines[i], pieces);
      qorHlrSplit(line, pieces);
    }
    std::vector<QorHlrResultLine> kept;
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (!gone[i]) {
        // Cuts hold for one pass only; left in place, they would be mixed with those of the next
        // arriving line.
        lines[i].cuts.clear();
        lines[i].cutFlags.clear();
        kept.push_back(lines[i]);
      }
    // The survivors keep their order, then come the pieces of trimmed lines, then those of the new
    // line. The comparison with the indexed groups goes position by position, so this order
    // counts.
    kept.insert(kept.end(), pieces.begin(), pieces.end());
    lines = std::move(kept);
  }
  // The index must be 0 to 3 and isn't checked; the next add to that group replaces the contents.
  const std::vector<QorHlrResultLine>& group(int which) const { return mGroups[which]; }

private:
  std::vector<QorHlrResultLine> mGroups[4];
};

/// The overlap removal written out from its rules alone, sharing nothing
/// with the groups but the line record and the tolerances, so that a fault
/// in the shared comparison shows as a disagreement.
class HlrPlainGroups {
public:
  void add(QorHlrResultLine line)
  {
    const int group = classify(line);
    if (group >= 0)
      removeOverlaps(group, std::move(line));
  }
  const std::vector<QorHlrResultLine>& group(int which) const { return mGroups[which]; }

private:
  // Three outcomes are possible: the end coincides with an end of the other line in depth too, it
  // lies on the line with t and gap filled in, or neither flag is set and t and gap mean nothing.
  struct EndOn {
    bool coincides = false;
    bool on = false;
    double t = 0.0;
    double gap = 0.0; ///< the other line's depth there less the end's
  };

  static double tol() { return qorEqualPoint(); }
  static bool sameXY(const KyGePoint3d& a, const KyGePoint3d& b)
  {
    return std::hypot(a.x - b.x, a.y - b.y) <= tol();
  }
  static bool same(const KyGePoint3d& a, const KyGePoint3d& b)
  {
    return sameXY(a, b) && std::abs(a.z - b.z) <= tol();
  }
  // Works in x, y and depth alike: t 0 gives the start and 1 the end.
  static KyGePoint3d at(const QorHlrResultLine& line, double t)
  {
    return {line.start.x + t * (line.end.x - line.start.x),
            line.start.y + t * (line.end.y - line.start.y),
            line.start.z + t * (line.end.z - line.start.z)};
  }

  static int classify(QorHlrResultLine& line)
  {
    const bool vertical = std::abs(line.start.x - line.end.x) <= tol();
    const bool horizontal = std::abs(line.start.y - line.end.y) <= tol();
    // Both differences within the tolerance mean a point in x and y, however far it runs in depth.
    if (vertical && horizontal)
      return -1;
    const double dx = std::abs(line.end.x - line.start.x);
    const double dy = std::abs(line.end.y - line.start.y);
    // Shallow needs dx clearly above dy, so an exact diagonal goes to group 3.
    const int group = vertical ? 0 : horizontal ? 1 : dx > dy + qorCoarseTolerance ? 2 : 3;
    const bool upwards = group == 0 || group == 3;
    // Lines of one group all run the same way, which the later comparisons of starts and ends rely
    // on. For example (0, 0)-(2, -5) is in group 3 and is turned to start at (2, -5).
    if (upwards ? line.start.y > line.end.y : line.start.x > line.end.x)
      std::swap(line.start, line.end);
    return group;
  }

  /// Where an end of one line lies on the other, in x and y.
  static EndOn endOn(const KyGePoint3d& end, bool isStart, const QorHlrResultLine& other)
  {
    EndOn where;
    if (same(end, other.start) || same(end, other.end)) {
      where.coincides = true;
      return where;
    }
    // As both lines run the same way, a start on the other's end, or an end on its start, only
    // touches it in passing and counts as not lying on it.
    if (sameXY(end, isStart ? other.end : other.start))
      return where;
    const double dx = other.end.x - other.start.x, dy = other.end.y - other.start.y;
    // Projects the end onto the other line. The divisor is that line's squared length in x and y,
    // which is why classify turns points away.
    const double t =
        ((end.x - other.start.x) * dx + (end.y - other.start.y) * dy) / (dx * dx + dy * dy);
    // Clamping measures an end beyond the line against the line's nearer end. For an end (4, 0, 1)
    // on a line (0, 0, 0)-(10, 0, 10), t is 0.4, the depth there 4 and the gap 3: the end is the
    // nearer one.
    const KyGePoint3d p = at(other, std::clamp(t, 0.0, 1.0));
    if (std::hypot(p.x - end.x, p.y - end.y) > tol())
      return where;
    where.on = true;
    where.t = std::clamp(t, 0.0, 1.0);
    where.gap = p.z - end.z;
    return where;
  }

  // Equal depth counts as covered, so of two lines in one place only one stays.
  static bool covered(const EndOn& e) { return e.on && e.gap <= tol(); }
  // A line goes when both ends are covered, or when one end coincides and the other lies on the
  // line. With a shared start, the other line must be clearly nearer at the end; with a shared
  // end, equal depth at the start is enough.
  static bool gone(const EndOn& start, const EndOn& end)
  {
    return (covered(start) && covered(end)) || (start.coincides && end.on && end.gap < -tol()) ||
           (end.coincides && covered(start));
  }

  static bool skipped(const QorHlrResultLine& n, const QorHlrResultLine& o, int group)
  {
    // Oblique lines are passed over when their x or y ranges lie further apart than the tolerance.
    if (group >= 2) {
      auto meet = [](double a, double b, double c, double d) {
        return std::min(c, d) <= std::max(a, b) + tol() && std::max(c, d) >= std::min(a, b) - tol();
      };
      return !meet(n.start.x, n.end.x, o.start.x, o.end.x) ||
             !meet(n.start.y, n.end.y, o.start.y, o.end.y);
    }
    // Group 1 sweeps x and lies at one y, group 0 the other way round.
    auto sweep = [group](const KyGePoint3d& p) { return group == 1 ? p.x : p.y; };
    auto across = [group](const KyGePoint3d& p) { return group == 1 ? p.y : p.x; };
    if (sweep(o.start) > sweep(n.end) + tol() || sweep(o.end) < sweep(n.start) - tol())
      return true;
    const bool onN = std::abs(across(o.start) - across(n.start)) <= tol() &&
                     std::abs(across(o.end) - across(n.start)) <= tol();
    // Only an existing line that reaches beyond the new one at both ends can still be skipped from
    // here on.
    if (!onN || !(sweep(o.start) < sweep(n.start) - tol() && sweep(o.end) > sweep(n.end) + tol()))
      return false;
    auto depth = [&](const KyGePoint3d& p) {
      return o.start.z +
             (sweep(p) - sweep(o.start)) / (sweep(o.end) - sweep(o.start)) * (o.end.z - o.start.z);
    };
    // Opposite signs mean that the lines cross in depth, and then both are left alone. With o from
    // (0, 0, 0) to (10, 0, 10) and n from (2, 0, 5) to (8, 0, 5) the differences are -3 and 3, so
    // the pair is skipped.
    const double atStart = depth(n.start) - n.start.z, atEnd = depth(n.end) - n.end.z;
    return (atStart > tol() && atEnd < -tol()) || (atStart < -tol() && atEnd > tol());
  }

  static void insertCut(QorHlrResultLine& line, double t, int flag)
  {
    std::size_t i = 0;
    // Cuts stay in ascending order. Among cuts within a tenth of the tolerance, flag 1 goes in
    // front and flag 0 behind.
    while (i < line.cuts.size() && !(line.cuts[i] > t + tol() * 0.1) &&
           !(flag == 1 && !(line.cuts[i] < t - tol() * 0.1)))
      ++i;
    // Cuts and flags are parallel lists and must always grow at the same index.
    line.cuts.insert(line.cuts.begin() + std::ptrdiff_t(i), t);
    line.cutFlags.insert(line.cutFlags.begin() + std::ptrdiff_t(i), flag);
  }

  static QorHlrResultLine piece(const QorHlrResultLine& line, const KyGePoint3d& from,
                                const KyGePoint3d& to)
  {
    QorHlrResultLine cutOff;
    cutOff.start = from;
    cutOff.end = to;
    cutOff.propertyIndex = line.propertyIndex;
    cutOff.hidden = line.hidden;
    return cutOff;
  }

  /// The existing line shortened by its cuts; a piece before two cuts goes to `pieces`.
  static void trim(QorHlrResultLine& o, std::vector<QorHlrResultLine>& pieces)
  {
    // Needs at least one cut. Points are worked out before an end moves, as t refers to the line's
    // present ends.
    const KyGePoint3d first = at(o, o.cuts[0]);
    if (o.cuts.size() == 1) {
      if (o.cutFlags[0] == 0 && !same(first, o.start))
        o.end = first;
      else if (o.cutFlags[0] == 1 && !same(first, o.end))
        o.start = first;
    } else {
      const KyGePoint3d second = at(o, o.cuts[1]);
      const bool before = !same(o.start, first), after = !same(second, o.end);
      // With cuts 0.3 and 0.6 on a line from 0 to 10, the part 0 to 3 becomes a piece and the line
      // itself keeps 6 to 10.
      if (before && after)
        pieces.push_back(piece(o, o.start, first));
      if (before && !after)
        o.end = first;
      else if (after)
        o.start = second;
    }
    o.cuts.clear();
    o.cutFlags.clear();
  }

  static void split(const QorHlrResultLine& n, std::vector<QorHlrResultLine>& pieces)
  {
    if (n.cuts.empty()) {
      pieces.push_back(piece(n, n.start, n.end));
      return;
    }
    // Flag 0 opens a covered stretch and flag 1 closes it, so a first cut with flag 0 leaves a
    // visible part in front of it.
    if (n.cutFlags[0] == 0 && !same(at(n, n.cuts[0]), n.start))
      pieces.push_back(piece(n, n.start, at(n, n.cuts[0])));
    for (std::size_t i = 0; i < n.cuts.size(); ++i) {
      if (n.cutFlags[i] != 1)
        continue;
      if (i + 1 == n.cuts.size()) {
        if (!same(at(n, n.cuts[i]), n.end))
          pieces.push_back(piece(n, at(n, n.cuts[i]), n.end));
      } else {
        // The limit is on the ratio along the line, not on a length.
        if (n.cuts[i + 1] - n.cuts[i] > 1e-8)
          pieces.push_back(piece(n, at(n, n.cuts[i]), at(n, n.cuts[i + 1])));
        // The next cut has served as this piece's end. Cuts 0.2, 0.5, 0.7, 0.9 flagged 0, 1, 0, 1
        // on a line from 0 to 10 give 0 to 2, 5 to 7 and 9 to 10.
        ++i;
      }
    }
  }

  void removeOverlaps(int group, QorHlrResultLine n)
  {
    std::vector<QorHlrResultLine>& lines = mGroups[group];
    std::vector<bool> removed(lines.size(), false), cut(lines.size(), false);
    bool nGone = false;
    for (std::size_t i = lines.size(); i-- > 0 && !nGone;) {
      QorHlrResultLine& o = lines[i];
      o.cuts.clear();
      o.cutFlags.clear();
      if (skipped(n, o, group))
        continue;
      if (same(n.start, o.start) && same(n.end, o.end)) {
        // Of two identical lines the stored one stays, unless it is hidden and the new one isn't.
        removed[i] = !n.hidden && o.hidden;
        nGone = !removed[i];
        continue;
      }
      const EndOn nStart = endOn(n.start, true, o), nEnd = endOn(n.end, false, o);
      // A positive gap means the new line is nearer here, so its start opens a covered stretch on
      // the existing line and its end closes it.
      if (nStart.on && nStart.gap > tol()) {
        o.cuts.push_back(nStart.t);
        o.cutFlags.push_back(0);
      }
      if (nEnd.on && nEnd.gap > tol()) {
        o.cuts.push_back(nEnd.t);
        o.cutFlags.push_back(1);
      }
      nGone = gone(nStart, nEnd);
      if (nGone)
        continue;
      cut[i] = !o.cuts.empty();
      const EndOn oStart = endOn(o.start, true, n), oEnd = endOn(o.end, false, n);
      // The new line gathers cuts from many lines in no set order, hence the sorted insertion
      // instead of push_back.
      if (oStart.on && oStart.gap > tol())
        insertCut(n, oStart.t, 0);
      if (oEnd.on && oEnd.gap > tol())
        insertCut(n, oEnd.t, 1);
      removed[i] = gone(oStart, oEnd);
    }
    // A line covered by a nearer one leaves no trims behind.
    std::vector<QorHlrResultLine> kept, pieces;
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (!removed[i]) {
        if (cut[i] && !nGone)
          trim(lines[i], pieces);
        lines[i].cuts.clear();
        lines[i].cutFlags.clear();
        kept.push_back(lines[i]);
      }
    if (!nGone)
      split(n, pieces);
    kept.insert(kept.end(), pieces.begin(), pieces.end());
    lines = std::move(kept);
  }

  std::vector<QorHlrResultLine> mGroups[4];
};
