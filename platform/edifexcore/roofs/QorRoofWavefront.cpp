// QorRoofWavefront.cpp - the straight skeleton of a roof outline of one
// slope, by moving its edges inward at one speed: corners meet in edge
// events, an inward corner runs into an edge across in a split event. Each
// event is found in time order from a queue. An inward corner finds where
// its track leaves the outline through a grid of the edges, and the edges
// it may run into before that among the edges of each direction, sorted by
// how far their lines lie: an outline of few directions, as buildings have,
// costs about n log n however many inward corners it has.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <queue>

#include "QorRoofFaces.h"

namespace {

struct Vec {
  double x = 0.0;
  double y = 0.0;
};
Vec operator+(Vec a, Vec b)
{
  return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b)
{
  return {a.x - b.x, a.y - b.y};
}
Vec operator*(Vec a, double s)
{
  return {a.x * s, a.y * s};
}
double dot(Vec a, Vec b)
{
  return a.x * b.x + a.y * b.y;
}
double cross(Vec a, Vec b)
{
  return a.x * b.y - a.y * b.x;
}
double length(Vec a)
{
  return std::hypot(a.x, a.y);
}

/// One outline edge: its line at time t is dot(normal, p) = offset + t.
struct WaveEdge {
  Vec start;
  Vec direction;
  Vec normal;
  double offset = 0.0;
  double length = 0.0;
};

/// The outline's edges by the grid cells their boxes overlap, for the first
/// edge a ray from inside crosses.
class EdgeGrid {
public:
  EdgeGrid(const std::vector<WaveEdge>& edges, double margin);
  /// Calls visit(edge) for the edges of each cell the ray from `from` along
  /// `velocity` passes, in order, until `enough(s)` says that no edge in a
  /// later cell can be crossed at a ray parameter below s.
  template <class Visit, class Enough>
  void walk(Vec from, Vec velocity, Visit visit, Enough enough) const;

private:
  int column(double x) const
  {
    return std::clamp(static_cast<int>(std::floor((x - mLow.x) / mCell)), 0, mColumns - 1);
  }
  int row(double y) const
  {
    return std::clamp(static_cast<int>(std::floor((y - mLow.y) / mCell)), 0, mRows - 1);
  }

  Vec mLow;
  double mCell = 1.0;
  int mColumns = 1;
  int mRows = 1;
  std::vector<std::vector<int>> mCells;
};

EdgeGrid::EdgeGrid(const std::vector<WaveEdge>& edges, double margin)
{
  Vec high{-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  mLow = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
  for (const WaveEdge& e : edges) {
    mLow = {std::min(mLow.x, e.start.x), std::min(mLow.y, e.start.y)};
    high = {std::max(high.x, e.start.x), std::max(high.y, e.start.y)};
  }
  mLow = mLow - Vec{2 * margin, 2 * margin};
  high = high + Vec{2 * margin, 2 * margin};
  // About one cell per edge, square, over the outline's box.
  const double width = high.x - mLow.x, height = high.y - mLow.y;
  mCell = std::max(std::sqrt(width * height / static_cast<double>(edges.size())),
                   std::max(width, height) / 4096.0);
  mColumns = std::max(1, static_cast<int>(std::ceil(width / mCell)));
  mRows = std::max(1, static_cast<int>(std::ceil(height / mCell)));
  mCells.resize(static_cast<std::size_t>(mColumns) * static_cast<std::size_t>(mRows));
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const Vec a = edges[i].start, b = edges[i].start + edges[i].direction * edges[i].length;
    for (int r = row(std::min(a.y, b.y) - margin); r <= row(std::max(a.y, b.y) + margin); ++r)
      for (int c = column(std::min(a.x, b.x) - margin); c <= column(std::max(a.x, b.x) + margin);
           ++c)
        mCells[static_cast<std::size_t>(r) * static_cast<std::size_t>(mColumns) +
               static_cast<std::size_t>(c)]
            .push_back(static_cast<int>(i));
  }
}

template <class Visit, class Enough>
void EdgeGrid::walk(Vec from, Vec velocity, Visit visit, Enough enough) const
{
  // Cell by cell along the ray: the parameters at which it crosses the
  // next column and the next row line.
  int c = column(from.x), r = row(from.y);
  const int stepC = velocity.x > 0 ? 1 : -1, stepR = velocity.y > 0 ? 1 : -1;
  const auto crossing = [](double low, int index, int step, double at, double speed, double cell) {
    if (speed == 0.0)
      return std::numeric_limits<double>::infinity();
    const double line = low + cell * (index + (step > 0 ? 1 : 0));
    return std::max((line - at) / speed, 0.0);
  };
  double nextC = crossing(mLow.x, c, stepC, from.x, velocity.x, mCell);
  double nextR = crossing(mLow.y, r, stepR, from.y, velocity.y, mCell);
  const double perC = velocity.x == 0.0 ? 0.0 : mCell / std::abs(velocity.x);
  const double perR = velocity.y == 0.0 ? 0.0 : mCell / std::abs(velocity.y);
  while (true) {
    for (int e : mCells[static_cast<std::size_t>(r) * static_cast<std::size_t>(mColumns) +
                        static_cast<std::size_t>(c)])
      visit(e);
    const double leavesCell = std::min(nextC, nextR);
    if (enough(leavesCell))
      return;
    if (nextC <= nextR) {
      c += stepC;
      nextC += perC;
    } else {
      r += stepR;
      nextR += perR;
    }
    if (c < 0 || c >= mColumns || r < 0 || r >= mRows)
      return;
  }
}

/// The outline's edges grouped by their inward normal, each group sorted by
/// the offset of its edges' lines.
struct EdgeDirection {
  Vec normal;
  std::vector<std::pair<double, int>> byOffset;
};

/// A corner of the moving outline, between the edges before and after it,
/// from its birth at `point` at `time`. A corner between two edges of
/// opposite directions lies where their lines have met: it stands still
/// and slides to its neighbour at once.
struct WaveVertex {
  Vec point;
  double time = 0.0;
  int before = 0;
  int after = 0;
  int prev = 0;
  int next = 0;
  Vec velocity;
  bool alive = true;
  bool reflex = false;
  bool standing = false;
  /// Edges an inward corner may run into, as a heap of the soonest first.
  std::vector<std::pair<double, int>> targets;
};

struct WaveEvent {
  double time = 0.0;
  /// Among events at one time, a standing corner slides to its nearer neighbour first.
  double order = 0.0;
  enum Kind { kEdge, kSplit, kSearch };
  int vertex = 0;
  int other = 0;
  int kind = kEdge;

  bool operator>(const WaveEvent& e) const
  {
    return time != e.time ? time > e.time : order > e.order;
  }
};

class Wavefront {
public:
  Wavefront(const std::vector<KyGePoint2d>& polygon,
            std::vector<std::vector<QorRoofSkeletonPoint>>& faces);
  bool run();

private:
  Vec position(const WaveVertex& v, double time) const
  {
    return v.standing ? v.point : v.point + v.velocity * (time - v.time);
  }
  int addVertex(Vec point, double time, int before, int after);
  void link(int a, int b);
  void dies(int v, Vec point, double time);
  void mark(int edge, Vec point, double time);
  void pushEdgeEvent(int a);
  void findTargets(int v);
  void searchLater(int v);
  void pushSplitEvent(int v);
  void edgeEvent(const WaveEvent& e);
  void splitEvent(const WaveEvent& e);
  bool hitSegment(int v, int edge, double time, int& from) const;
  void closeEdgeLoop(int a, int b, double time);
  bool finishFaces();

  std::vector<WaveEdge> mEdges;
  std::vector<WaveVertex> mVertices;
  std::vector<std::vector<int>> mStarting; // per edge: corners it runs from
  std::vector<EdgeDirection> mDirections;
  std::unique_ptr<EdgeGrid> mGrid;
  std::priority_queue<WaveEvent, std::vector<WaveEvent>, std::greater<>> mQueue;
  std::vector<std::vector<QorRoofSkeletonPoint>>& mFaces;
  double mTol = 0.0;
};

Wavefront::Wavefront(const std::vector<KyGePoint2d>& polygon,
                     std::vector<std::vector<QorRoofSkeletonPoint>>& faces)
    : mFaces(faces)
{
  const std::size_t n = polygon.size();
  double extent = 0.0;
  for (const KyGePoint2d& p : polygon)
    extent = std::max({extent, std::abs(p.x), std::abs(p.y)});
  mTol = 1e-9 * std::max(extent, 1.0);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec a{polygon[i].x, polygon[i].y};
    const Vec b{polygon[(i + 1) % n].x, polygon[(i + 1) % n].y};
    const double l = length(b - a);
    const Vec d = l > 0.0 ? (b - a) * (1.0 / l) : Vec{};
    const Vec normal{-d.y, d.x};
    mEdges.push_back({a, d, normal, dot(normal, a), l});
  }
  mStarting.resize(n);
  faces.assign(n, {});
  std::map<std::pair<double, double>, std::size_t> byNormal;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec normal = mEdges[i].normal;
    const auto [at, made] = byNormal.try_emplace({normal.x, normal.y}, mDirections.size());
    if (made)
      mDirections.push_back({normal, {}});
    mDirections[at->second].byOffset.emplace_back(mEdges[i].offset, static_cast<int>(i));
  }
  for (EdgeDirection& direction : mDirections)
    std::sort(direction.byOffset.begin(), direction.byOffset.end());
  if (n > 0)
    mGrid = std::make_unique<EdgeGrid>(mEdges, 16 * mTol);
}

int Wavefront::addVertex(Vec point, double time, int before, int after)
{
  WaveVertex v;
  v.point = point;
  v.time = time;
  v.before = before;
  v.after = after;
  const WaveEdge& eb = mEdges[static_cast<std::size_t>(before)];
  const WaveEdge& ea = mEdges[static_cast<std::size_t>(after)];
  const double turn = cross(eb.direction, ea.direction);
  const double along = 1.0 + dot(eb.normal, ea.normal);
  // Opposite edges that have met: nothing lies between them any more.
  v.standing = along < 1e-10;
  if (!v.standing)
    v.velocity = (eb.normal + ea.normal) * (1.0 / along);
  v.reflex = !v.standing && turn < -1e-12;
  mVertices.push_back(std::move(v));
  const int id = static_cast<int>(mVertices.size()) - 1;
  mStarting[static_cast<std::size_t>(after)].push_back(id);
  mark(before, point, time);
  mark(after, point, time);
  return id;
}

void Wavefront::link(int a, int b)
{
  mVertices[static_cast<std::size_t>(a)].next = b;
  mVertices[static_cast<std::size_t>(b)].prev = a;
}

void Wavefront::mark(int edge, Vec point, double time)
{
  mFaces[static_cast<std::size_t>(edge)].push_back({{point.x, point.y}, time});
}

void Wavefront::dies(int id, Vec point, double time)
{
  WaveVertex& v = mVertices[static_cast<std::size_t>(id)];
  v.alive = false;
  mark(v.before, point, time);
  mark(v.after, point, time);
}

void Wavefront::pushEdgeEvent(int id)
{
  const WaveVertex& a = mVertices[static_cast<std::size_t>(id)];
  const WaveVertex& b = mVertices[static_cast<std::size_t>(a.next)];
  const Vec d = mEdges[static_cast<std::size_t>(a.after)].direction;
  const double now = std::max(a.time, b.time);
  const double gap = dot(position(b, now) - position(a, now), d);
  if (a.standing || b.standing || gap <= mTol) {
    mQueue.push({now, length(position(b, now) - position(a, now)), id, a.next});
    return;
  }
  const double closing = dot(a.velocity, d) - dot(b.velocity, d);
  if (closing > 1e-12)
    mQueue.push({now + gap / closing, 0.0, id, a.next});
}

void Wavefront::findTargets(int id)
{
  WaveVertex& v = mVertices[static_cast<std::size_t>(id)];
  // The corner's track leaves the outline where it first crosses an edge;
  // it meets its end before that, so later edges need no look.
  double leaves = std::numeric_limits<double>::infinity();
  const double speed = length(v.velocity);
  mGrid->walk(
      v.point, v.velocity,
      [&](int f) {
        const WaveEdge& e = mEdges[static_cast<std::size_t>(f)];
        const Vec to = e.start - v.point;
        const double across = cross(v.velocity, e.direction);
        if (std::abs(across) < 1e-15)
          return;
        const double s = cross(to, e.direction) / across;
        const double u = cross(to, v.velocity) / across;
        if (s > mTol && u >= -mTol && u <= e.length + mTol)
          leaves = std::min(leaves, s);
      },
      // A crossing in a later cell lies past this one's end, give or take
      // the edges' slack that the cells were widened by.
      [&](double leavesCell) { return leaves * speed + 8 * mTol < leavesCell * speed; });
  // An edge of inward normal m is run into at v.time + ahead / closing,
  // ahead falling as its line's offset grows: among the edges of one
  // normal, those within reach lie in one range of offsets.
  const double reach = leaves + mTol;
  for (const EdgeDirection& direction : mDirections) {
    const double closing = 1.0 - dot(direction.normal, v.velocity);
    if (closing <= 1e-12)
      continue;
    const double level = dot(direction.normal, v.point) - v.time;
    const double slack = 1e-9 * (std::abs(level) + reach * closing + 1.0) + mTol;
    const auto& edges = direction.byOffset;
    const auto from = std::isinf(reach)
                          ? edges.begin()
                          : std::lower_bound(edges.begin(), edges.end(),
                                             std::pair(level - reach * closing - slack,
                                                       std::numeric_limits<int>::min()));
    for (auto it = from; it != edges.end() && it->first <= level + mTol + slack; ++it) {
      const int f = it->second;
      if (f == v.before || f == v.after)
        continue;
      const WaveEdge& e = mEdges[static_cast<std::size_t>(f)];
      const double ahead = dot(e.normal, v.point) - e.offset - v.time;
      if (ahead < -mTol)
        continue;
      const double at = v.time + std::max(ahead, 0.0) / closing;
      if (at - v.time <= leaves + mTol)
        v.targets.emplace_back(at, f);
    }
  }
  std::make_heap(v.targets.begin(), v.targets.end(), std::greater<>());
}

void Wavefront::searchLater(int id)
{
  // Where many corners meet at once most new ones die in that same
  // instant: an inward one looks for edges ahead only once it outlives it.
  if (mVertices[static_cast<std::size_t>(id)].reflex)
    mQueue.push({mVertices[static_cast<std::size_t>(id)].time,
                 std::numeric_limits<double>::infinity(), id, 0, WaveEvent::kSearch});
}

void Wavefront::pushSplitEvent(int id)
{
  const WaveVertex& v = mVertices[static_cast<std::size_t>(id)];
  if (!v.targets.empty())
    mQueue.push({v.targets.front().first, 0.0, id, v.targets.front().second, WaveEvent::kSplit});
}

bool Wavefront::hitSegment(int id, int edge, double time, int& from) const
{
  const WaveVertex& v = mVertices[static_cast<std::size_t>(id)];
  const Vec d = mEdges[static_cast<std::size_t>(edge)].direction;
  const double at = dot(position(v, time), d);
  for (int u : mStarting[static_cast<std::size_t>(edge)]) {
    const WaveVertex& a = mVertices[static_cast<std::size_t>(u)];
    // The edges beside its neighbours are theirs to meet in edge events.
    if (!a.alive || u == v.next || a.next == v.prev)
      continue;
    const WaveVertex& b = mVertices[static_cast<std::size_t>(a.next)];
    if (at >= dot(position(a, time), d) - mTol && at <= dot(position(b, time), d) + mTol) {
      from = u;
      return true;
    }
  }
  return false;
}

void Wavefront::closeEdgeLoop(int a, int b, double time)
{
  const Vec pa = position(mVertices[static_cast<std::size_t>(a)], time);
  const Vec pb = position(mVertices[static_cast<std::size_t>(b)], time);
  dies(a, pb, time);
  dies(b, pa, time);
}

void Wavefront::edgeEvent(const WaveEvent& e)
{
  const WaveVertex& a = mVertices[static_cast<std::size_t>(e.vertex)];
  if (!a.alive || a.next != e.other || !mVertices[static_cast<std::size_t>(e.other)].alive)
    return;
  const WaveVertex& b = mVertices[static_cast<std::size_t>(e.other)];
  const Vec pa = position(a, e.time), pb = position(b, e.time);
  // A standing corner slides to the other end; two moving ones meet between.
  const Vec at = a.standing ? pb : b.standing ? pa : (pa + pb) * 0.5;
  const int before = a.prev, after = b.next;
  if (after == e.vertex) { // two corners left: they close the loop
    closeEdgeLoop(e.vertex, e.other, e.time);
    return;
  }
  dies(e.vertex, at, e.time);
  dies(e.other, at, e.time);
  if (before == after) { // a triangle shrinks to its last point
    dies(before, at, e.time);
    return;
  }
  const int c = addVertex(at, e.time, a.before, b.after);
  link(before, c);
  link(c, after);
  pushEdgeEvent(before);
  pushEdgeEvent(c);
  searchLater(c);
}

void Wavefront::splitEvent(const WaveEvent& e)
{
  WaveVertex& v = mVertices[static_cast<std::size_t>(e.vertex)];
  if (!v.alive)
    return;
  int from = 0;
  if (!hitSegment(e.vertex, e.other, e.time, from)) {
    // Its track crosses that edge's line only once: never that edge again.
    std::pop_heap(v.targets.begin(), v.targets.end(), std::greater<>());
    v.targets.pop_back();
    pushSplitEvent(e.vertex);
    return;
  }
  const Vec at = position(v, e.time);
  const int before = v.prev, after = v.next, before_edge = v.before, after_edge = v.after;
  const int to = mVertices[static_cast<std::size_t>(from)].next;
  dies(e.vertex, at, e.time);
  const int left = addVertex(at, e.time, before_edge, e.other);
  const int right = addVertex(at, e.time, e.other, after_edge);
  link(before, left);
  link(left, to);
  link(from, right);
  link(right, after);
  for (int c : {left, right}) {
    const WaveVertex& n = mVertices[static_cast<std::size_t>(c)];
    if (mVertices[static_cast<std::size_t>(n.next)].next == c) {
      closeEdgeLoop(c, n.next, e.time);
      continue;
    }
    pushEdgeEvent(n.prev);
    pushEdgeEvent(c);
    searchLater(c);
  }
}

bool Wavefront::run()
{
  const int n = static_cast<int>(mEdges.size());
  for (int i = 0; i < n; ++i) {
    const WaveEdge& e = mEdges[static_cast<std::size_t>(i)];
    if (e.direction.x == 0.0 && e.direction.y == 0.0)
      return false;
    addVertex(e.start, 0.0, (i + n - 1) % n, i);
  }
  for (int i = 0; i < n; ++i)
    link(i, (i + 1) % n);
  for (int i = 0; i < n; ++i) {
    if (mVertices[static_cast<std::size_t>(i)].standing)
      return false;
    pushEdgeEvent(i);
    if (mVertices[static_cast<std::size_t>(i)].reflex) {
      findTargets(i);
      pushSplitEvent(i);
    }
  }
  // A sound run takes a few events per corner; a fault stops here, and the
  // faces then fail their check.
  std::size_t budget = 64 * static_cast<std::size_t>(n) + 1024;
  while (!mQueue.empty() && budget-- > 0) {
    const WaveEvent e = mQueue.top();
    mQueue.pop();
    if (e.kind == WaveEvent::kSplit)
      splitEvent(e);
    else if (e.kind == WaveEvent::kEdge)
      edgeEvent(e);
    else if (mVertices[static_cast<std::size_t>(e.vertex)].alive) {
      findTargets(e.vertex);
      pushSplitEvent(e.vertex);
    }
  }
  return std::none_of(mVertices.begin(), mVertices.end(),
                      [](const WaveVertex& v) { return v.alive; }) &&
         finishFaces();
}

/// Each face is monotone along its edge: past the edge's two ends its
/// corners run back from the far end to the near one. Among corners
/// square above each other, the far side climbs and the near side falls.
bool Wavefront::finishFaces()
{
  double total = 0.0, outline = 0.0;
  for (std::size_t f = 0; f < mFaces.size(); ++f) {
    const WaveEdge& e = mEdges[f];
    const WaveEdge& next = mEdges[(f + 1) % mEdges.size()];
    outline += cross(e.start, next.start);
    std::vector<QorRoofSkeletonPoint> chain;
    const auto along = [&](const QorRoofSkeletonPoint& p) {
      return dot(Vec{p.point.x, p.point.y} - e.start, e.direction);
    };
    for (const QorRoofSkeletonPoint& p : mFaces[f])
      if (p.depth > mTol)
        chain.push_back(p);
    std::sort(chain.begin(), chain.end(),
              [&](const auto& p, const auto& q) { return along(p) > along(q); });
    const double middle = along({{next.start.x, next.start.y}, 0.0}) / 2.0;
    for (std::size_t k = 0; k < chain.size();) {
      std::size_t end = k + 1;
      while (end < chain.size() && along(chain[k]) - along(chain[end]) <= mTol)
        ++end;
      std::sort(chain.begin() + std::ptrdiff_t(k), chain.begin() + std::ptrdiff_t(end),
                [&](const auto& p, const auto& q) {
                  return along(chain[k]) >= middle ? p.depth < q.depth : p.depth > q.depth;
                });
      k = end;
    }
    std::vector<QorRoofSkeletonPoint> face{{{e.start.x, e.start.y}, 0.0},
                                           {{next.start.x, next.start.y}, 0.0}};
    for (const QorRoofSkeletonPoint& p : chain) {
      const KyGePoint2d& last = face.back().point;
      if (std::hypot(p.point.x - last.x, p.point.y - last.y) > mTol)
        face.push_back(p);
    }
    const KyGePoint2d& first = face.front().point;
    if (face.size() > 2 &&
        std::hypot(face.back().point.x - first.x, face.back().point.y - first.y) <= mTol)
      face.pop_back();
    double twice = 0.0;
    for (std::size_t k = 0; k < face.size(); ++k) {
      const KyGePoint2d& p = face[k].point;
      const KyGePoint2d& q = face[(k + 1) % face.size()].point;
      twice += p.x * q.y - q.x * p.y;
    }
    if (face.size() < 3 || twice <= 0.0)
      return false;
    total += twice;
    mFaces[f] = std::move(face);
  }
  // The faces tile the outline exactly when no event was missed.
  return std::abs(total - outline) <= 1e-9 * std::abs(outline);
}

} // namespace

bool qorRoofWavefront(const std::vector<KyGePoint2d>& polygon,
                      std::vector<std::vector<QorRoofSkeletonPoint>>& faces)
{
  if (polygon.size() >= 3 && Wavefront(polygon, faces).run())
    return true;
  faces.clear();
  return false;
}

bool qorRoofSkeleton(const std::vector<KyGePoint2d>& polygon,
                     std::vector<std::vector<QorRoofSkeletonPoint>>& faces)
{
  if (!qorRoofIsSimpleCounterClockwise(polygon))
    return false;
  return qorRoofWavefront(polygon, faces) || qorRoofExactSkeleton(polygon, faces);
}
