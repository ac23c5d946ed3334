// Lumo8Engine.cpp - hidden lines in the device window through the modeller's
// occlusion core: polygons become triangles whose sides on a polygon's
// outline draw in by the tolerance, so a line along its own polygon's edge
// stays seen while one behind two polygons that meet is hidden throughout.
#include "Lumo8Engine.h"

#include "FormixOcclusion.h"
#include "FormixPolygon.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace Lumo8 {

namespace {

using Formix::Occluder;
using Formix::OcclusionIndex;
using Formix::Piece;
using Formix::Point3d;

/// The occlusion core wants z growing towards the viewer.
Point3d pictureOf(const WindowPoint& p)
{
  return {p.x, p.y, -p.z};
}

WindowPoint windowAt(const WindowPoint& a, const WindowPoint& b, double t)
{
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

/// How far apart two things may be and still count as touching, from the
/// size of the scene: window points arrive in single precision.
struct Tolerances {
  double xy = 0.0, z = 0.0;
};

Tolerances tolerancesOf(const std::vector<Segment>& segments, const std::vector<Polygon>& polygons)
{
  double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  auto add = [&](const WindowPoint& p) {
    const double c[3] = {p.x, p.y, p.z};
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], c[k]);
      hi[k] = std::max(hi[k], c[k]);
    }
  };
  for (const Segment& s : segments) {
    add(s.a);
    add(s.b);
  }
  for (const Polygon& p : polygons)
    std::for_each(p.points.begin(), p.points.end(), add);
  if (lo[0] > hi[0])
    return {};
  const double xy = std::max({hi[0] - lo[0], hi[1] - lo[1], std::fabs(lo[0]), std::fabs(hi[0]),
                              std::fabs(lo[1]), std::fabs(hi[1])});
  const double z = hi[2] - lo[2] + std::max(std::fabs(lo[2]), std::fabs(hi[2]));
  return {1e-6 * xy, 1e-6 * z};
}

/// A polygon as a counter-clockwise ring in the picture, consecutive
/// repeats left out; empty when it is seen edge-on.
std::vector<Point3d> ringOf(const Polygon& polygon, double eps)
{
  std::vector<Point3d> ring;
  for (const WindowPoint& w : polygon.points) {
    const Point3d p = pictureOf(w);
    if (ring.empty() || std::hypot(p.x - ring.back().x, p.y - ring.back().y) > eps)
      ring.push_back(p);
  }
  while (ring.size() > 1 &&
         std::hypot(ring.front().x - ring.back().x, ring.front().y - ring.back().y) <= eps)
    ring.pop_back();
  double area = 0.0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const Point3d& p = ring[i];
    const Point3d& q = ring[(i + 1) % ring.size()];
    area += p.x * q.y - q.x * p.y;
  }
  const double perimeter = [&] {
    double sum = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i)
      sum += std::hypot(ring[(i + 1) % ring.size()].x - ring[i].x,
                        ring[(i + 1) % ring.size()].y - ring[i].y);
    return sum;
  }();
  if (ring.size() < 3 || std::fabs(area) <= eps * perimeter)
    return {};
  if (area < 0.0)
    std::reverse(ring.begin(), ring.end());
  return ring;
}

/// For each side of each ring, whether another ring has it too, running the
/// other way: such a side lies inside what the polygons cover together, and a
/// line behind them must not show through there.
std::vector<std::vector<bool>> sharedSides(const std::vector<std::vector<Point3d>>& rings)
{
  struct Side {
    double ax, ay, bx, by; // lower end first
    bool forward;
    std::size_t ring, index;
  };
  std::vector<Side> sides;
  std::vector<std::vector<bool>> shared(rings.size());
  for (std::size_t r = 0; r < rings.size(); ++r) {
    const std::vector<Point3d>& ring = rings[r];
    shared[r].assign(ring.size(), false);
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const Point3d& p = ring[i];
      const Point3d& q = ring[(i + 1) % ring.size()];
      const bool forward = std::make_pair(p.x, p.y) < std::make_pair(q.x, q.y);
      const Point3d& lo = forward ? p : q;
      const Point3d& hi = forward ? q : p;
      sides.push_back({lo.x, lo.y, hi.x, hi.y, forward, r, i});
    }
  }
  auto key = [](const Side& s) { return std::make_tuple(s.ax, s.ay, s.bx, s.by); };
  std::sort(sides.begin(), sides.end(),
            [&](const Side& a, const Side& b) { return key(a) < key(b); });
  for (std::size_t from = 0; from < sides.size();) {
    std::size_t to = from;
    bool ways[2] = {false, false};
    for (; to < sides.size() && key(sides[to]) == key(sides[from]); ++to)
      ways[sides[to].forward] = true;
    for (std::size_t k = from; ways[0] && ways[1] && k < to; ++k)
      shared[sides[k].ring][sides[k].index] = true;
    from = to;
  }
  return shared;
}

/// Only the polygons not marked left out become occluders.
std::vector<Occluder> occludersOf(const std::vector<Polygon>& polygons,
                                  const std::vector<bool>& leftOut, double eps)
{
  std::vector<std::vector<Point3d>> rings;
  rings.reserve(polygons.size());
  for (std::size_t n = 0; n < polygons.size(); ++n)
    rings.push_back(leftOut[n] ? std::vector<Point3d>{} : ringOf(polygons[n], eps));
  const std::vector<std::vector<bool>> shared = sharedSides(rings);
  std::vector<Occluder> occluders;
  std::vector<Formix::Polygon::Point2d> flat;
  for (std::size_t n = 0; n < polygons.size(); ++n) {
    const std::vector<Point3d>& ring = rings[n];
    flat.clear();
    for (const Point3d& p : ring)
      flat.push_back({p.x, p.y});
    for (const auto& t : Formix::Polygon::triangulate(flat, eps)) {
      Occluder o;
      o.owner = &polygons[n];
      for (int k = 0; k < 3; ++k) {
        const std::size_t from = t[k], to = t[(k + 1) % 3];
        o.corners[k] = ring[from];
        const bool outline = to == (from + 1) % ring.size() && !shared[n][from];
        o.inset[k] = outline ? eps : -eps;
      }
      occluders.push_back(o);
    }
  }
  return occluders;
}

/// Gives a piece too short to see the visibility of the one before it (of
/// the first that is long enough, at the start), then joins alike neighbours.
void absorbShortPieces(std::vector<Piece>& pieces, double shortest)
{
  auto isShort = [shortest](const Piece& p) { return p.to - p.from < shortest; };
  auto first = std::find_if_not(pieces.begin(), pieces.end(), isShort);
  bool visible = first == pieces.end() ? pieces.front().visible : first->visible;
  std::vector<Piece> joined;
  for (Piece p : pieces) {
    if (!isShort(p))
      visible = p.visible;
    p.visible = visible;
    if (!joined.empty() && joined.back().visible == p.visible)
      joined.back().to = p.to;
    else
      joined.push_back(p);
  }
  pieces = std::move(joined);
}

class LineWriter {
public:
  LineWriter(const OcclusionIndex& index, const EngineOptions& options, double shortest)
      : mIndex(index), mOptions(options), mShortest(shortest)
  {
  }

  void write(const WindowPoint& a, const WindowPoint& b, std::uint32_t index, const void* ownA,
             const void* ownB)
  {
    std::vector<Piece> pieces = mIndex.pieces(pictureOf(a), pictureOf(b), ownA, ownB);
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    absorbShortPieces(pieces, length > 0.0 ? mShortest / length : HUGE_VAL);
    for (const Piece& p : pieces) {
      if (!p.visible && !mOptions.keepHidden)
        continue;
      const std::uint32_t shown = p.visible || mOptions.retainHiddenIndex ? index : kNoPrimitive;
      mLines.push_back({p.from == 0.0 ? a : windowAt(a, b, p.from),
                        p.to == 1.0 ? b : windowAt(a, b, p.to), shown, !p.visible});
    }
  }

  std::vector<Line> take() { return std::move(mLines); }

private:
  const OcclusionIndex& mIndex;
  const EngineOptions& mOptions;
  double mShortest;
  std::vector<Line> mLines;
};

/// Where triangle a crosses the plane of b: false unless a has corners
/// beyond eps on both sides of it.
bool crossingOfPlane(const Occluder& a, const Occluder& b, double eps, Point3d ends[2])
{
  const Formix::Vector3d n = (b.corners[1] - b.corners[0]).cross(b.corners[2] - b.corners[0]);
  const double len = n.length();
  double d[3];
  for (int k = 0; k < 3; ++k)
    d[k] = (a.corners[k] - b.corners[0]) % n / len;
  if (std::max({d[0], d[1], d[2]}) <= eps || std::min({d[0], d[1], d[2]}) >= -eps)
    return false;
  int found = 0;
  for (int k = 0; k < 3 && found < 2; ++k) {
    const int j = (k + 1) % 3;
    if (d[k] == 0.0)
      ends[found++] = a.corners[k];
    else if ((d[k] < 0.0) != (d[j] < 0.0) && d[j] != 0.0)
      ends[found++] = a.corners[k] + (a.corners[j] - a.corners[k]) * (d[k] / (d[k] - d[j]));
  }
  return found == 2;
}

/// The stretch where two triangles pierce each other, when there is one
/// longer than eps.
bool piercing(const Occluder& a, const Occluder& b, double eps, Point3d& from, Point3d& to)
{
  Point3d onA[2], onB[2];
  if (!crossingOfPlane(a, b, eps, onA) || !crossingOfPlane(b, a, eps, onB))
    return false;
  const Formix::Vector3d dir = onA[1] - onA[0];
  const double len2 = dir % dir;
  if (len2 <= eps * eps)
    return false;
  double s0 = (onB[0] - onA[0]) % dir / len2, s1 = (onB[1] - onA[0]) % dir / len2;
  if (s0 > s1)
    std::swap(s0, s1);
  const double lo = std::max(0.0, s0), hi = std::min(1.0, s1);
  if ((hi - lo) * std::sqrt(len2) <= eps)
    return false;
  from = onA[0] + dir * lo;
  to = onA[0] + dir * hi;
  return true;
}

WindowPoint windowOf(const Point3d& p)
{
  return {p.x, p.y, -p.z};
}

void writeIntersections(const OcclusionIndex& index, double eps, LineWriter& writer)
{
  const std::vector<Occluder>& all = index.occluders();
  std::vector<std::size_t> hits;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Point3d* c = all[i].corners;
    const Point3d lo{std::min({c[0].x, c[1].x, c[2].x}), std::min({c[0].y, c[1].y, c[2].y}), 0.0};
    const Point3d hi{std::max({c[0].x, c[1].x, c[2].x}), std::max({c[0].y, c[1].y, c[2].y}), 0.0};
    index.near(lo, hi, hits);
    for (const std::size_t j : hits) {
      Point3d from, to;
      if (j > i && all[j].owner != all[i].owner && piercing(all[i], all[j], eps, from, to))
        writer.write(windowOf(from), windowOf(to), kNoPrimitive, all[i].owner, all[j].owner);
    }
  }
}

/// A polygon's corners with repeats of the one before (and of the first at
/// the end) left out, compared exactly: shells are joined by equal corners.
std::vector<WindowPoint> distinctCorners(const Polygon& polygon)
{
  auto same = [](const WindowPoint& a, const WindowPoint& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
  };
  std::vector<WindowPoint> corners;
  for (const WindowPoint& p : polygon.points)
    if (corners.empty() || !same(corners.back(), p))
      corners.push_back(p);
  while (corners.size() > 1 && same(corners.front(), corners.back()))
    corners.pop_back();
  return corners;
}

auto shellKeyOf(const WindowPoint& p)
{
  return std::make_tuple(p.x, p.y, p.z);
}

/// One side of a polygon, lower end first, for matching sides of a shell.
struct ShellSide {
  WindowPoint lo, hi;
  bool forward;
  std::size_t polygon;
};

bool shellSidesMeet(const ShellSide& a, const ShellSide& b)
{
  return shellKeyOf(a.lo) == shellKeyOf(b.lo) && shellKeyOf(a.hi) == shellKeyOf(b.hi);
}

std::size_t shellRootOf(std::vector<std::size_t>& parent, std::size_t i)
{
  while (parent[i] != i)
    i = parent[i] = parent[parent[i]];
  return i;
}

/// Joins polygons into shells through sides met exactly twice, once each
/// way, by two polygons; polygons with a side met otherwise are open.
std::vector<std::size_t> joinShells(const std::vector<std::vector<WindowPoint>>& corners,
                                    std::vector<bool>& open)
{
  std::vector<ShellSide> sides;
  for (std::size_t r = 0; r < corners.size(); ++r) {
    open[r] = corners[r].size() < 3;
    for (std::size_t i = 0; i < corners[r].size(); ++i) {
      const WindowPoint& p = corners[r][i];
      const WindowPoint& q = corners[r][(i + 1) % corners[r].size()];
      const bool forward = shellKeyOf(p) < shellKeyOf(q);
      sides.push_back({forward ? p : q, forward ? q : p, forward, r});
    }
  }
  std::sort(sides.begin(), sides.end(), [](const ShellSide& a, const ShellSide& b) {
    return std::make_pair(shellKeyOf(a.lo), shellKeyOf(a.hi)) <
           std::make_pair(shellKeyOf(b.lo), shellKeyOf(b.hi));
  });
  std::vector<std::size_t> parent(corners.size());
  for (std::size_t r = 0; r < parent.size(); ++r)
    parent[r] = r;
  for (std::size_t from = 0; from < sides.size();) {
    std::size_t to = from + 1;
    while (to < sides.size() && shellSidesMeet(sides[from], sides[to]))
      ++to;
    const bool paired = to - from == 2 && sides[from].forward != sides[from + 1].forward &&
                        sides[from].polygon != sides[from + 1].polygon;
    if (paired)
      parent[shellRootOf(parent, sides[from].polygon)] =
          shellRootOf(parent, sides[from + 1].polygon);
    for (std::size_t k = from; !paired && k < to; ++k)
      open[sides[k].polygon] = true;
    from = to;
  }
  for (std::size_t r = 0; r < parent.size(); ++r)
    parent[r] = shellRootOf(parent, r);
  return parent;
}

/// What a shell encloses, signed: above zero when its polygons run
/// counter-clockwise seen from outside.
struct ShellVolume {
  bool open = false, started = false;
  WindowPoint origin{};
  double volume = 0.0, lo[3] = {}, hi[3] = {};

  void add(const std::vector<WindowPoint>& corners)
  {
    if (!started)
      origin = corners.front();
    for (const WindowPoint& p : corners) {
      const double c[3] = {p.x, p.y, p.z};
      for (int k = 0; k < 3; ++k) {
        lo[k] = started ? std::min(lo[k], c[k]) : c[k];
        hi[k] = started ? std::max(hi[k], c[k]) : c[k];
      }
      started = true;
    }
    const Formix::Vector3d a = fromOrigin(corners[0]);
    for (std::size_t i = 1; i + 1 < corners.size(); ++i)
      volume += a % fromOrigin(corners[i]).cross(fromOrigin(corners[i + 1])) / 6.0;
  }

  Formix::Vector3d fromOrigin(const WindowPoint& p) const
  {
    return {p.x - origin.x, p.y - origin.y, p.z - origin.z};
  }

  /// A volume clearly apart from nothing against the shell's box: a sheet
  /// sent once each way encloses none and has no side turned away.
  bool encloses() const
  {
    return !open && std::fabs(volume) > 1e-6 * (hi[0] - lo[0]) * (hi[1] - lo[1]) * (hi[2] - lo[2]);
  }
};

double windowArea(const std::vector<WindowPoint>& corners)
{
  double area = 0.0;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const WindowPoint& p = corners[i];
    const WindowPoint& q = corners[(i + 1) % corners.size()];
    area += p.x * q.y - q.x * p.y;
  }
  return area / 2.0;
}

} // namespace

std::vector<bool> turnedAwayOnClosedShells(const std::vector<Polygon>& polygons)
{
  std::vector<std::vector<WindowPoint>> corners;
  corners.reserve(polygons.size());
  for (const Polygon& p : polygons)
    corners.push_back(distinctCorners(p));
  std::vector<bool> open(polygons.size());
  const std::vector<std::size_t> shellOf = joinShells(corners, open);
  std::vector<ShellVolume> shells(polygons.size());
  for (std::size_t r = 0; r < polygons.size(); ++r) {
    shells[shellOf[r]].open = shells[shellOf[r]].open || open[r];
    if (!open[r])
      shells[shellOf[r]].add(corners[r]);
  }
  std::vector<bool> away(polygons.size(), false);
  for (std::size_t r = 0; r < polygons.size(); ++r) {
    const ShellVolume& shell = shells[shellOf[r]];
    // The window looks along growing z: a side whose outward normal has z
    // above zero is turned away.
    away[r] = shell.encloses() && shell.volume * windowArea(corners[r]) > 0.0;
  }
  return away;
}

std::vector<Line> removeHiddenLines(const std::vector<Segment>& segments,
                                    const std::vector<Polygon>& polygons,
                                    const EngineOptions& options)
{
  const Tolerances tol = tolerancesOf(segments, polygons);
  // Polygons turned away on closed shells hide nothing their shell's near
  // side does not, but where they pierce other polygons they draw lines.
  const std::vector<bool> leftOut = options.intersections
                                        ? std::vector<bool>(polygons.size(), false)
                                        : turnedAwayOnClosedShells(polygons);
  const OcclusionIndex index(occludersOf(polygons, leftOut, tol.xy), tol.xy, tol.z);
  LineWriter writer(index, options, 10.0 * tol.xy);
  for (const Segment& s : segments)
    writer.write(s.a, s.b, s.index, nullptr, nullptr);
  if (options.intersections)
    writeIntersections(index, tol.xy, writer);
  return writer.take();
}

} // namespace Lumo8
