// QorSlabSetOperation.cpp - set operations of slab outlines in about
// (n + i) log n: segments of both outlines in a grid of cells, so each finds
// the few it may cross; each split where it crosses; the first piece of each
// ring tested against the other outline, the others inside or out by the
// crossings before them; the pieces kept joined where they meet. Anything
// that touches instead of crossing is left to the exact Boolean.
#include "QorSlabSetOperation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <unordered_map>

#include "QorSlabArcs.h"

namespace {

/// One segment of either outline; arcs with their circle and signed sweep.
struct QorSlabSetSegment {
  KyGePoint2d a, b;
  double bulge = 0.0;
  const QorSlabEdge* edge = nullptr;
  int owner = 0;
  KyGePoint2d centre;
  double radius = 0.0, start = 0.0, sweep = 0.0;
  KyGePoint2d low, high;

  bool isArc() const { return bulge != 0.0; }
  double length() const { return isArc() ? radius * std::abs(sweep) : a.distanceTo(b); }
  /// The point a fraction of the way along.
  KyGePoint2d at(double t) const
  {
    if (!isArc())
      return a + (b - a) * t;
    const double angle = start + sweep * t;
    return centre + KyGeVector2d(std::cos(angle), std::sin(angle)) * radius;
  }
  /// The fraction of the way to a point of the circle; above 1 off the arc.
  double fractionOf(const KyGePoint2d& p) const
  {
    double turn = std::atan2(p.y - centre.y, p.x - centre.x) - start;
    if (sweep < 0.0)
      turn = -turn;
    turn = std::fmod(turn, 2.0 * std::numbers::pi);
    if (turn < 0.0)
      turn += 2.0 * std::numbers::pi;
    return turn / std::abs(sweep);
  }
};

QorSlabSetSegment slabSetSegment(const KyGePoint2d& a, const KyGePoint2d& b, double bulge,
                                 const QorSlabEdge* edge, int owner)
{
  QorSlabSetSegment s;
  s.a = a;
  s.b = b;
  s.bulge = a.isEqualTo(b) ? 0.0 : bulge;
  s.edge = edge;
  s.owner = owner;
  s.low = KyGePoint2d(std::min(a.x, b.x), std::min(a.y, b.y));
  s.high = KyGePoint2d(std::max(a.x, b.x), std::max(a.y, b.y));
  if (!s.isArc())
    return s;
  const QorSlabArcShape arc = qorSlabArcShape(a, b, bulge);
  s.centre = arc.centre;
  s.radius = arc.radius;
  s.start = std::atan2(a.y - arc.centre.y, a.x - arc.centre.x);
  s.sweep = 4.0 * std::atan(bulge);
  // The box takes the circle's extremes that lie on the arc.
  for (int quarter = 0; quarter < 4; ++quarter) {
    const double angle = quarter * std::numbers::pi / 2.0;
    const KyGePoint2d p = arc.centre + KyGeVector2d(std::cos(angle), std::sin(angle)) * arc.radius;
    if (s.fractionOf(p) <= 1.0) {
      s.low = KyGePoint2d(std::min(s.low.x, p.x), std::min(s.low.y, p.y));
      s.high = KyGePoint2d(std::max(s.high.x, p.x), std::max(s.high.y, p.y));
    }
  }
  return s;
}

/// Where two segments cross, as fractions along each and the point.
struct QorSlabCrossing {
  double first, second;
  KyGePoint2d point;
};

class QorSlabSetOperation {
public:
  QorSlabSetOperation(const QorSlabOutline& first, const QorSlabOutline& second)
  {
    add(first, 0);
    add(second, 1);
    buildGrid();
  }

  bool run(QorSlabOutline::Boolean operation, std::vector<QorSlabRing>& rings)
  {
    std::vector<std::vector<QorSlabCrossing>> splits(mSegments.size());
    if (!findCrossings(splits))
      return false;
    std::vector<Piece> kept;
    if (!keepPieces(splits, operation, kept))
      return false;
    return join(kept, rings);
  }

private:
  struct Piece {
    KyGePoint2d from, to;
    double bulge;
    const QorSlabEdge* edge;
  };

  void add(const QorSlabOutline& outline, int owner)
  {
    for (int r = 0; r < outline.ringCount(); ++r) {
      const QorSlabRing& ring = *outline.ringAt(r);
      mRingStarts.push_back(mSegments.size());
      for (int i = 0; i < ring.count(); ++i) {
        const QorSlabVertex& v = ring.vertices[std::size_t(i)];
        mSegments.push_back(slabSetSegment(v.point,
                                           ring.vertices[std::size_t((i + 1) % ring.count())].point,
                                           v.bulge, &ring.edges[std::size_t(i)], owner));
      }
    }
  }

  void buildGrid()
  {
    mLow = mSegments.front().low;
    KyGePoint2d high = mSegments.front().high;
    for (const QorSlabSetSegment& s : mSegments) {
      mLow = KyGePoint2d(std::min(mLow.x, s.low.x), std::min(mLow.y, s.low.y));
      high = KyGePoint2d(std::max(high.x, s.high.x), std::max(high.y, s.high.y));
    }
    const double span = std::max({high.x - mLow.x, high.y - mLow.y, 1e-9});
    mTolerance = span * 1e-12;
    // About two cells a segment along each side, fewer when segments are
    // long: each finds the few it may cross in its cells.
    double extent = 0.0;
    for (const QorSlabSetSegment& s : mSegments)
      extent += std::max(s.high.x - s.low.x, s.high.y - s.low.y);
    extent = std::max(extent / double(mSegments.size()), span * 1e-6);
    mCells = std::clamp(long(span / extent), 1L,
                        std::max(1L, long(2.0 * std::sqrt(double(mSegments.size())))));
    mCellSize = span / double(mCells) * (1.0 + 1e-9);
    mGrid.assign(std::size_t(mCells * mCells), {});
    for (std::size_t k = 0; k < mSegments.size(); ++k) {
      const QorSlabSetSegment& s = mSegments[k];
      for (long y = cellOf(s.low.y - mLow.y); y <= cellOf(s.high.y - mLow.y); ++y)
        for (long x = cellOf(s.low.x - mLow.x); x <= cellOf(s.high.x - mLow.x); ++x)
          mGrid[std::size_t(y * mCells + x)].push_back(int(k));
    }
  }

  long cellOf(double offset) const
  {
    return std::clamp(long(std::floor(offset / mCellSize)), 0L, mCells - 1);
  }

  /// False when two segments touch or run along each other.
  bool findCrossings(std::vector<std::vector<QorSlabCrossing>>& splits) const
  {
    std::vector<QorSlabCrossing> found;
    for (long cell = 0; cell < mCells * mCells; ++cell) {
      const std::vector<int>& here = mGrid[std::size_t(cell)];
      for (int i : here) {
        if (mSegments[std::size_t(i)].owner != 0)
          continue;
        for (int j : here) {
          const QorSlabSetSegment &s = mSegments[std::size_t(i)], &t = mSegments[std::size_t(j)];
          if (t.owner != 1 || s.high.x < t.low.x || t.high.x < s.low.x || s.high.y < t.low.y ||
              t.high.y < s.low.y)
            continue;
          // A pair is met in every cell both boxes share: taken in the one
          // holding the corner where the boxes begin to overlap.
          const long x = cellOf(std::max(s.low.x, t.low.x) - mLow.x);
          const long y = cellOf(std::max(s.low.y, t.low.y) - mLow.y);
          if (y * mCells + x != cell)
            continue;
          found.clear();
          if (!cross(s, t, found))
            return false;
          for (const QorSlabCrossing& c : found) {
            splits[std::size_t(i)].push_back(c);
            splits[std::size_t(j)].push_back({c.second, c.first, c.point});
          }
        }
      }
    }
    return true;
  }

  bool nearEnd(const QorSlabSetSegment& s, const KyGePoint2d& p) const
  {
    return p.distanceTo(s.a) <= mTolerance || p.distanceTo(s.b) <= mTolerance;
  }

  /// Fractions of the points along each segment (their circles or lines).
  double fraction(const QorSlabSetSegment& s, const KyGePoint2d& p) const
  {
    if (s.isArc())
      return s.fractionOf(p);
    const KyGeVector2d d = s.b - s.a;
    return (p - s.a).dotProduct(d) / d.lengthSqrd();
  }

  /// The points where the line or circle of s meets that of t.
  bool meet(const QorSlabSetSegment& s, const QorSlabSetSegment& t,
            std::vector<KyGePoint2d>& points) const
  {
    if (!s.isArc() && !t.isArc()) {
      const KyGeVector2d u = s.b - s.a, v = t.b - t.a;
      const double across = u.crossProduct(v);
      if (std::abs(across) <= 1e-12 * u.length() * v.length()) {
        // Parallel: along each other is a touch, apart or beside nothing.
        const double off = std::abs(u.crossProduct(t.a - s.a)) / u.length();
        const double ta = fraction(s, t.a), tb = fraction(s, t.b);
        const double slack = mTolerance / u.length();
        return off > mTolerance || std::max(ta, tb) < -slack || std::min(ta, tb) > 1.0 + slack;
      }
      points.push_back(s.a + u * ((t.a - s.a).crossProduct(v) / across));
      return true;
    }
    if (s.isArc() && t.isArc()) {
      const KyGeVector2d d = t.centre - s.centre;
      const double distance = d.length();
      if (distance <= mTolerance && std::abs(s.radius - t.radius) <= mTolerance)
        return false; // one circle: the arcs may run along each other
      if (distance <= mTolerance || distance > s.radius + t.radius + mTolerance ||
          distance < std::abs(s.radius - t.radius) - mTolerance)
        return true;
      const double along =
          (s.radius * s.radius - t.radius * t.radius + distance * distance) / (2.0 * distance);
      const double squared = s.radius * s.radius - along * along;
      if (squared <= mTolerance * s.radius)
        return tangentApart(s, t, s.centre + d * (along / distance));
      const KyGePoint2d foot = s.centre + d * (along / distance);
      const KyGeVector2d side = d.perpVector() * (std::sqrt(squared) / distance);
      points.push_back(foot + side);
      points.push_back(foot - side);
      return true;
    }
    const QorSlabSetSegment& arc = s.isArc() ? s : t;
    const QorSlabSetSegment& line = s.isArc() ? t : s;
    const KyGeVector2d d = (line.b - line.a).normal();
    const double along = (arc.centre - line.a).dotProduct(d);
    const KyGePoint2d foot = line.a + d * along;
    const double off = foot.distanceTo(arc.centre);
    if (off > arc.radius + mTolerance)
      return true;
    const double squared = arc.radius * arc.radius - off * off;
    if (squared <= mTolerance * arc.radius)
      return tangentApart(s, t, foot);
    const double half = std::sqrt(squared);
    points.push_back(foot + d * half);
    points.push_back(foot - d * half);
    return true;
  }

  /// A tangent point that lies on both segments is a touch.
  bool tangentApart(const QorSlabSetSegment& s, const QorSlabSetSegment& t,
                    const KyGePoint2d& p) const
  {
    const double fs = fraction(s, p), ft = fraction(t, p);
    const double slack = 1e-6;
    return !(fs > -slack && fs < 1.0 + slack && ft > -slack && ft < 1.0 + slack);
  }

  /// The crossings of two segments; false when they touch instead: a
  /// meeting point at or near an end of either.
  bool cross(const QorSlabSetSegment& s, const QorSlabSetSegment& t,
             std::vector<QorSlabCrossing>& found) const
  {
    std::vector<KyGePoint2d> points;
    if (!meet(s, t, points))
      return false;
    for (const KyGePoint2d& p : points) {
      const double fs = fraction(s, p), ft = fraction(t, p);
      const bool nearS = nearEnd(s, p), nearT = nearEnd(t, p);
      const bool onS = nearS || (fs >= 0.0 && fs <= 1.0), onT = nearT || (ft >= 0.0 && ft <= 1.0);
      if (!onS || !onT)
        continue;
      if (nearS || nearT)
        return false;
      found.push_back({fs, ft, p});
    }
    return true;
  }

  /// Whether the point lies inside the outline `owner`, by the parity of
  /// the chords a ray to the right crosses and of the arcs' caps holding
  /// it; false in `clear` when the point lies on that outline. Asked once a
  /// ring, so it looks at every segment.
  bool isInside(const KyGePoint2d& p, int owner, bool& clear) const
  {
    bool in = false;
    for (const QorSlabSetSegment& s : mSegments) {
      if (s.owner != owner)
        continue;
      if (distanceTo(s, p) <= mTolerance) {
        clear = false;
        return false;
      }
      if ((s.a.y > p.y) != (s.b.y > p.y) &&
          s.a.x + (p.y - s.a.y) / (s.b.y - s.a.y) * (s.b.x - s.a.x) > p.x)
        in = !in;
      if (!s.isArc() || p.distanceTo(s.centre) >= s.radius)
        continue;
      const KyGeVector2d chord = s.b - s.a;
      if (chord.crossProduct(p - s.a) * chord.crossProduct(s.at(0.5) - s.a) > 0.0)
        in = !in;
    }
    return in;
  }

  double distanceTo(const QorSlabSetSegment& s, const KyGePoint2d& p) const
  {
    const double t = fraction(s, p);
    if (s.isArc() && t <= 1.0)
      return std::abs(p.distanceTo(s.centre) - s.radius);
    if (!s.isArc() && t >= 0.0 && t <= 1.0)
      return p.distanceTo(s.at(t));
    return std::min(p.distanceTo(s.a), p.distanceTo(s.b));
  }

  /// Each ring's pieces, inside or outside the other outline: the first
  /// piece asks, and each crossing after it turns the answer round.
  bool keepPieces(std::vector<std::vector<QorSlabCrossing>>& splits,
                  QorSlabOutline::Boolean operation, std::vector<Piece>& kept) const
  {
    for (std::size_t r = 0; r < mRingStarts.size(); ++r) {
      const std::size_t first = mRingStarts[r];
      const std::size_t end = r + 1 < mRingStarts.size() ? mRingStarts[r + 1] : mSegments.size();
      for (std::size_t k = first; k < end; ++k)
        std::sort(
            splits[k].begin(), splits[k].end(),
            [](const QorSlabCrossing& x, const QorSlabCrossing& y) { return x.first < y.first; });
      const QorSlabSetSegment& lead = mSegments[first];
      bool clear = true;
      bool in = isInside(lead.at((splits[first].empty() ? 1.0 : splits[first].front().first) / 2.0),
                         1 - lead.owner, clear);
      if (!clear)
        return false;
      for (std::size_t k = first; k < end; ++k)
        keepPiecesOf(k, splits[k], operation, in, kept);
    }
    return true;
  }

  void keepPiecesOf(std::size_t k, const std::vector<QorSlabCrossing>& cuts,
                    QorSlabOutline::Boolean operation, bool& in, std::vector<Piece>& kept) const
  {
    using Boolean = QorSlabOutline::Boolean;
    const QorSlabSetSegment& s = mSegments[k];
    double from = 0.0;
    KyGePoint2d start = s.a;
    for (std::size_t c = 0; c <= cuts.size(); ++c) {
      const double to = c < cuts.size() ? cuts[c].first : 1.0;
      const KyGePoint2d end = c < cuts.size() ? cuts[c].point : s.b;
      // Union keeps what lies outside the other, intersection what lies
      // inside; a difference keeps the first outside and the second
      // inside, turned round.
      const bool keep = operation == Boolean::kUnion       ? !in
                        : operation == Boolean::kIntersect ? in
                                                           : (s.owner == 0) != in;
      const double bulge = s.isArc() ? std::tan((to - from) * s.sweep / 4.0) : 0.0;
      if (keep && !start.isEqualTo(end))
        kept.push_back(operation == Boolean::kSubtract && s.owner == 1
                           ? Piece{end, start, -bulge, s.edge}
                           : Piece{start, end, bulge, s.edge});
      if (c < cuts.size())
        in = !in;
      from = to;
      start = end;
    }
  }

  struct PointKey {
    std::uint64_t x, y;
    bool operator==(const PointKey&) const = default;
  };
  struct PointHash {
    std::size_t operator()(const PointKey& k) const
    {
      return std::hash<std::uint64_t>()(k.x * 31 + k.y);
    }
  };
  static PointKey keyOf(const KyGePoint2d& p)
  {
    return {std::bit_cast<std::uint64_t>(p.x), std::bit_cast<std::uint64_t>(p.y)};
  }

  /// The kept pieces end to end into rings; false when a point has other
  /// than one piece to go on with.
  static bool join(const std::vector<Piece>& kept, std::vector<QorSlabRing>& rings)
  {
    std::unordered_map<PointKey, int, PointHash> startingAt;
    startingAt.reserve(kept.size());
    for (std::size_t k = 0; k < kept.size(); ++k)
      if (!startingAt.emplace(keyOf(kept[k].from), int(k)).second)
        return false;
    std::vector<bool> used(kept.size(), false);
    for (std::size_t k = 0; k < kept.size(); ++k) {
      QorSlabRing ring;
      for (std::size_t at = k; !used[at];) {
        used[at] = true;
        ring.vertices.push_back({kept[at].from, kept[at].bulge});
        ring.edges.push_back(*kept[at].edge);
        const auto next = startingAt.find(keyOf(kept[at].to));
        if (next == startingAt.end())
          return false;
        at = std::size_t(next->second);
        if (used[at] && at != k)
          return false;
      }
      if (ring.vertices.empty())
        continue;
      if (ring.cleanUp() != Kymo::eOk)
        return false;
      rings.push_back(std::move(ring));
    }
    return true;
  }

  std::vector<QorSlabSetSegment> mSegments;
  /// Where each ring's segments begin in mSegments.
  std::vector<std::size_t> mRingStarts;
  KyGePoint2d mLow;
  double mCellSize = 1.0, mTolerance = 0.0;
  long mCells = 1;
  std::vector<std::vector<int>> mGrid;
};

} // namespace

bool qorSlabQuickSetOperation(const QorSlabOutline& first, const QorSlabOutline& second,
                              QorSlabOutline::Boolean operation, std::vector<QorSlabRing>& rings)
{
  if (first.isEmpty() || second.isEmpty())
    return false;
  return QorSlabSetOperation(first, second).run(operation, rings);
}
