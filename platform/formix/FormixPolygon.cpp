// FormixPolygon.cpp - strips, ear clipping and hole bridging in the plane of a face.
#include "FormixPolygon.h"

#include "FormixErrors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>

namespace Formix::Polygon {

Projection::Projection(const Vector3d& normal, const Point3d& origin)
    : mU(normal.perpend()), mV(normal.unit().cross(mU)), mOrigin(origin)
{
}

Point2d Projection::operator()(const Point3d& p) const
{
  const Vector3d d = p - mOrigin;
  return {d % mU, d % mV};
}

double signedArea(std::span<const Point2d> ring)
{
  double twice = 0.0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const Point2d& a = ring[i];
    const Point2d& b = ring[(i + 1) % ring.size()];
    twice += a.x * b.y - a.y * b.x;
  }
  return twice / 2.0;
}

namespace {

bool inClosedTriangle(const Point2d& p, const Point2d& a, const Point2d& b, const Point2d& c)
{
  return cross(a, b, p) >= 0.0 && cross(b, c, p) >= 0.0 && cross(c, a, p) >= 0.0;
}

/// The corner at b stands out of the line a to c by more than flat.
bool isCorner(const Point2d& a, const Point2d& b, const Point2d& c, double flat)
{
  return cross(a, b, c) > flat * std::hypot(c.x - a.x, c.y - a.y);
}

/// Every corner turns left or runs on straight within flat, once round in all.
bool convex(const std::vector<Point2d>& ring, double flat)
{
  const std::size_t n = ring.size();
  double turning = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const Point2d &a = ring[(i + n - 1) % n], &b = ring[i], &c = ring[(i + 1) % n];
    const double turn = cross(a, b, c);
    const double ahead = (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y);
    if (turn <= 0.0 && (ahead <= 0.0 || -turn > flat * std::hypot(c.x - a.x, c.y - a.y)))
      return false;
    turning += std::atan2(turn, ahead);
  }
  return std::fabs(turning - 2.0 * std::numbers::pi) < std::numbers::pi;
}

/// A strip zig-zagging across a convex ring from its edge n-1, 0: each step
/// takes the shorter diagonal that still turns left, so no vertex gathers a
/// fan and points in line make no triangle. Empty when rounding leaves no step.
std::vector<std::array<int, 3>> strip(const std::vector<Point2d>& ring)
{
  auto dist2 = [&](int i, int j) {
    return std::pow(ring[i].x - ring[j].x, 2) + std::pow(ring[i].y - ring[j].y, 2);
  };
  std::vector<std::array<int, 3>> out;
  out.reserve(ring.size() - 2);
  int l = 0, r = static_cast<int>(ring.size()) - 1;
  while (r - l > 1) {
    const bool leftOk = cross(ring[l], ring[l + 1], ring[r]) > 0.0;
    const bool rightOk = cross(ring[l], ring[r - 1], ring[r]) > 0.0;
    if (!leftOk && !rightOk)
      return {};
    if (leftOk && (!rightOk || dist2(l + 1, r) <= dist2(l, r - 1))) {
      out.push_back({l, l + 1, r});
      ++l;
    } else {
      out.push_back({l, r - 1, r});
      --r;
    }
  }
  return out;
}

/// Ear clipping over a circular list; points equal to a corner of the ear
/// (the two ends of a bridge) never block it.
class EarClipper {
public:
  EarClipper(const std::vector<Point2d>& ring, double flat)
      : mRing(ring), mFlat(flat), mNext(ring.size()), mPrev(ring.size())
  {
    const int n = static_cast<int>(ring.size());
    for (int i = 0; i < n; ++i) {
      mNext[i] = (i + 1) % n;
      mPrev[i] = (i + n - 1) % n;
    }
  }

  std::vector<std::array<int, 3>> run()
  {
    std::vector<std::array<int, 3>> out;
    int remaining = static_cast<int>(mRing.size());
    int i = 0, misses = 0;
    while (remaining > 3) {
      if (misses >= remaining)
        i = forcedEar(i);
      else if (!isEar(i)) {
        i = mNext[i];
        ++misses;
        continue;
      }
      out.push_back({mPrev[i], i, mNext[i]});
      const int next = mNext[i];
      mNext[mPrev[i]] = next;
      mPrev[next] = mPrev[i];
      i = next;
      --remaining;
      misses = 0;
    }
    out.push_back({mPrev[i], i, mNext[i]});
    return out;
  }

private:
  double turn(int i) const { return cross(mRing[mPrev[i]], mRing[i], mRing[mNext[i]]); }

  bool isEar(int i) const
  {
    if (!isCorner(mRing[mPrev[i]], mRing[i], mRing[mNext[i]], mFlat))
      return false;
    const Point2d &a = mRing[mPrev[i]], &b = mRing[i], &c = mRing[mNext[i]];
    for (int p = mNext[mNext[i]]; p != mPrev[i]; p = mNext[p]) {
      const Point2d& q = mRing[p];
      if (q == a || q == b || q == c || turn(p) > 0.0)
        continue;
      if (inClosedTriangle(q, a, b, c))
        return false;
    }
    return true;
  }

  /// Rounding can leave no clean ear: take the most convex corner.
  int forcedEar(int start) const
  {
    int best = start;
    int i = start;
    do {
      if (turn(i) > turn(best))
        best = i;
      i = mNext[i];
    } while (i != start);
    return best;
  }

  const std::vector<Point2d>& mRing;
  double mFlat;
  std::vector<int> mNext, mPrev;
};

} // namespace

std::vector<std::array<int, 3>> triangulate(const std::vector<Point2d>& ring, double flat)
{
  const int n = static_cast<int>(ring.size());
  if (n < 3)
    return {};
  if (convex(ring, flat))
    if (auto triangles = strip(ring); !triangles.empty())
      return triangles;
  return EarClipper(ring, flat).run();
}

namespace {

/// The loop being built, as a circular list of ring positions.
struct LoopNode {
  Position at;
  Point2d p;
  int next;
  int prev;
};

class HoleBridger {
public:
  explicit HoleBridger(const std::vector<std::vector<Point2d>>& rings) : mRings(rings)
  {
    const auto& outer = rings.front();
    for (std::size_t i = 0; i < outer.size(); ++i)
      add({0, static_cast<int>(i)}, outer[i]);
    close(0);
  }

  void insert(int ring)
  {
    const std::vector<Point2d>& hole = mRings[ring];
    int h = 0;
    for (int i = 1; i < static_cast<int>(hole.size()); ++i)
      if (hole[i].x > hole[h].x || (hole[i].x == hole[h].x && hole[i].y < hole[h].y))
        h = i;
    const int m = visibleVertex(hole[h]);
    // m, h, the hole round to h again, then back to a copy of m.
    const int after = mNodes[m].next;
    int last = m;
    const int n = static_cast<int>(hole.size());
    for (int k = 0; k <= n; ++k) {
      const int idx = (h + k) % n;
      last = link(last, add({ring, idx}, hole[idx]));
    }
    last = link(last, add(mNodes[m].at, mNodes[m].p));
    mNodes[last].next = after;
    mNodes[after].prev = last;
  }

  std::vector<Position> loop() const
  {
    std::vector<Position> out;
    int i = 0;
    do {
      out.push_back(mNodes[i].at);
      i = mNodes[i].next;
    } while (i != 0);
    return out;
  }

private:
  int add(Position at, const Point2d& p)
  {
    mNodes.push_back({at, p, -1, -1});
    return static_cast<int>(mNodes.size()) - 1;
  }
  int link(int a, int b)
  {
    mNodes[a].next = b;
    mNodes[b].prev = a;
    return b;
  }
  void close(int first)
  {
    for (int i = first; i + 1 < static_cast<int>(mNodes.size()); ++i)
      link(i, i + 1);
    link(static_cast<int>(mNodes.size()) - 1, first);
  }

  /// The segment from node a towards d leaves a into the loop's inside.
  bool locallyInside(int a, const Point2d& d) const
  {
    const Point2d& p = mNodes[mNodes[a].prev].p;
    const Point2d& o = mNodes[a].p;
    const Point2d& n = mNodes[mNodes[a].next].p;
    if (cross(p, o, n) >= 0.0)
      return cross(o, n, d) >= 0.0 && cross(o, d, p) >= 0.0;
    return !(cross(o, p, d) > 0.0 && cross(o, d, n) > 0.0);
  }

  /// The loop vertex that the hole point h sees first towards +x, or the one
  /// of least angle to that ray among those in front of it.
  int visibleVertex(const Point2d& h) const
  {
    double qx = std::numeric_limits<double>::infinity();
    int m = -1;
    for (int i = 0; i < static_cast<int>(mNodes.size()); ++i) {
      const Point2d& a = mNodes[i].p;
      const Point2d& b = mNodes[mNodes[i].next].p;
      if (a.y == b.y || h.y < std::min(a.y, b.y) || h.y > std::max(a.y, b.y))
        continue;
      const double x = a.x + (h.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (x < h.x || x >= qx)
        continue;
      qx = x;
      if (x == h.x && (h == a || h == b))
        return h == a ? i : mNodes[i].next;
      // The end further along the ray; of two level with it, the nearer one.
      if (a.x != b.x)
        m = a.x > b.x ? i : mNodes[i].next;
      else
        m = std::fabs(a.y - h.y) <= std::fabs(b.y - h.y) ? i : mNodes[i].next;
    }
    if (m < 0)
      throwError(eBadBodyGeometry);
    // Loop vertices inside the triangle h, (qx, h.y), m would hide m.
    const Point2d mp = mNodes[m].p;
    const Point2d q{qx, h.y};
    double bestTan = std::numeric_limits<double>::infinity();
    for (int i = 0; i < static_cast<int>(mNodes.size()); ++i) {
      const Point2d& p = mNodes[i].p;
      if (i == m || p.x < h.x || p.x > mp.x || p == mp)
        continue;
      const bool inside =
          h.y < mp.y ? inClosedTriangle(p, h, q, mp) : inClosedTriangle(p, h, mp, q);
      if (!inside || !locallyInside(i, h))
        continue;
      const double tan = std::fabs(h.y - p.y) / (p.x - h.x);
      if (tan < bestTan || (tan == bestTan && p.x < mNodes[m].p.x)) {
        bestTan = tan;
        m = i;
      }
    }
    // A point bridged before appears more than once: take the appearance whose
    // corner the bridge leaves into, so that the loop never overlaps itself there.
    if (!locallyInside(m, h))
      for (int i = 0; i < static_cast<int>(mNodes.size()); ++i)
        if (mNodes[i].p == mNodes[m].p && locallyInside(i, h))
          return i;
    return m;
  }

  const std::vector<std::vector<Point2d>>& mRings;
  std::vector<LoopNode> mNodes;
};

} // namespace

std::vector<Position> bridgeHoles(const std::vector<std::vector<Point2d>>& rings)
{
  HoleBridger bridger(rings);
  std::vector<int> holes(rings.size() - 1);
  std::iota(holes.begin(), holes.end(), 1);
  auto maxX = [&](int r) {
    double x = -std::numeric_limits<double>::infinity();
    for (const Point2d& p : rings[r])
      x = std::max(x, p.x);
    return x;
  };
  std::stable_sort(holes.begin(), holes.end(), [&](int a, int b) { return maxX(a) > maxX(b); });
  for (int r : holes)
    bridger.insert(r);
  return bridger.loop();
}

} // namespace Formix::Polygon
