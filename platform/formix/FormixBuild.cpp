// FormixBuild.cpp - faces from point loops, stitching, edge flags, merging of
// coplanar faces with bridged holes, loop extraction and face triangulation.
#include "FormixBodyBuilder.h"
#include "FormixCallbacks.h"
#include "FormixErrors.h"
#include "FormixOutline.h"
#include "FormixPolygon.h"
#include "FormixSettings.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <numeric>
#include <optional>
#include <tuple>
#include <unordered_map>

namespace Formix {

namespace {

struct PairHash {
  template <class A, class B> std::size_t operator()(const std::pair<A, B>& p) const
  {
    const std::size_t a = std::hash<A>()(p.first);
    return a ^ (std::hash<B>()(p.second) + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
  }
};

template <class K, class V> using PairMap = std::unordered_map<K, V, PairHash>;
using VertexPair = std::pair<const Vertex*, const Vertex*>;

VertexPair undirected(const Edge& e)
{
  const Vertex* a = e.vertex();
  const Vertex* b = e.next()->vertex();
  return a < b ? VertexPair{a, b} : VertexPair{b, a};
}

Vector3d newell(const Face& face)
{
  Vector3d n;
  forLoop(face,
          [&](const Edge& e) { n += e.point().asVector().cross(e.next()->point().asVector()); });
  return n;
}

double distToSegmentSqrd(const Point3d& p, const Point3d& a, const Point3d& b, double& t)
{
  const Vector3d ab = b - a;
  const double len2 = ab.lengthSqrd();
  t = len2 > 0.0 ? (p - a) % ab / len2 : 0.0;
  return p.distSqrd(a + ab * std::clamp(t, 0.0, 1.0));
}

/// The grid cell of a point for welding; cells are twice the tolerance wide.
struct Cell {
  std::int64_t x, y, z;
  bool operator==(const Cell&) const = default;
};

struct CellHash {
  std::size_t operator()(const Cell& c) const
  {
    // Unsigned products: cells far from the origin must wrap, not overflow.
    const auto u = [](std::int64_t v) { return static_cast<std::uint64_t>(v); };
    return static_cast<std::size_t>(u(c.x) * 73856093ULL ^ u(c.y) * 19349663ULL ^
                                    u(c.z) * 83492791ULL);
  }
};

Cell cellOf(const Point3d& p, double size)
{
  // Far points (1e13 at the default tolerance) share the outermost cells,
  // which costs only distance tests: a cast past the integers is undefined.
  constexpr double kOutermost = 0x1p62;
  auto k = [size](double v) {
    const double cell = std::floor(v / size);
    if (cell >= -kOutermost && cell <= kOutermost)
      return static_cast<std::int64_t>(cell);
    return static_cast<std::int64_t>(cell > 0 ? kOutermost : -kOutermost);
  };
  return {k(p.x), k(p.y), k(p.z)};
}

/// Whether the triangle a, b, c turns left seen along the normal by so wide a
/// margin that its projection into the plane, rounded as it may be, turns
/// left at every corner too and has a positive area: the projection is spared.
bool clearlyLeft(const Point3d& a, const Point3d& b, const Point3d& c, const Vector3d& normal)
{
  const Vector3d ab = b - a, ac = c - a, bc = c - b;
  const double longest = std::max({ab.lengthSqrd(), ac.lengthSqrd(), bc.lengthSqrd()});
  return normal.lengthSqrd() > 0.25 && ab.cross(ac) % normal > 1e-12 * longest;
}

/// The loop's edges in strip order (first, second, last, third, last but
/// one, ...) when the face is convex and has no bridges.
bool convexStrip(const Face& face, std::vector<Edge*>& strip)
{
  std::vector<Edge*> loop;
  bool convex = true;
  forLoop(face, [&](Edge& e) {
    loop.push_back(&e);
    const Vector3d turn = e.prev()->vector().cross(e.vector());
    convex = convex && !e.isBridge() && turn % face.plane().normal >= 0.0;
  });
  if (!convex || loop.size() < 3)
    return false;
  strip.clear();
  for (std::size_t l = 0, r = loop.size(); l < r;) {
    strip.push_back(loop[l++]);
    if (l < r && strip.size() > 1)
      strip.push_back(loop[--r]);
  }
  return true;
}

} // namespace

const std::vector<std::array<int, 3>>& triangulateLoop(const Face& face, std::vector<Edge*>& edges,
                                                       std::vector<std::array<int, 3>>& triangles)
{
  edges.clear();
  triangles.clear();
  forLoop(face, [&](Edge& e) { edges.push_back(&e); });
  const Vector3d& normal = face.plane().normal;
  if (edges.size() == 3 &&
      clearlyLeft(edges[0]->point(), edges[1]->point(), edges[2]->point(), normal)) {
    triangles.push_back({0, 1, 2});
    return triangles;
  }
  const Polygon::Projection proj(normal, edges.front()->point());
  if (edges.size() == 3) {
    // A triangle turning left at every corner is its own strip, as most faces
    // of meshes are: no ring to build.
    const Polygon::Point2d a = proj(edges[0]->point()), b = proj(edges[1]->point()),
                           c = proj(edges[2]->point());
    if (Polygon::cross(c, a, b) > 0.0 && Polygon::cross(a, b, c) > 0.0 &&
        Polygon::cross(b, c, a) > 0.0) {
      triangles.push_back({0, 1, 2});
      return triangles;
    }
  }
  std::vector<Polygon::Point2d> ring;
  ring.reserve(edges.size());
  for (const Edge* e : edges)
    ring.push_back(proj(e->point()));
  triangles = Polygon::triangulate(ring, gEpsAbs);
  // Corners on one vertex (the two ends of a bridge) make no triangle.
  std::erase_if(triangles, [&](const std::array<int, 3>& t) {
    const Vertex *a = edges[t[0]]->vertex(), *b = edges[t[1]]->vertex(), *c = edges[t[2]]->vertex();
    return a == b || b == c || c == a;
  });
  return triangles;
}

// ---- faces from point loops ----

Face::Face(Body* body, const Point3d* points, int count, int tag, bool checkPlanar)
    : Face(body, points, nullptr, count, nullptr, tag, checkPlanar)
{
}

Face::Face(Body* body, const Point3d* points, const PolygonVertexData* const* data, int count,
           int tag, bool checkPlanar)
    : Face(body, points, data, count, nullptr, tag, checkPlanar)
{
}

Face::Face(Body* body, const Point3d* points, const PolygonVertexData* const* data, int count,
           const Vector3d& normal, int tag, bool checkPlanar)
    : Face(body, points, data, count, &normal, tag, checkPlanar)
{
}

Face::Face(Body* body, const Point3d* points, const PolygonVertexData* const* data, int count,
           const Vector3d* normal, int tag, bool checkPlanar)
{
  if (!body)
    throwError(eBodyPointerIsNull);
  Outline o = expandOutline(points, data, count, normal, checkPlanar);
  if (normal && o.plane.normal % *normal < 0.0) {
    // Edge k of the reversed loop is edge n - 2 - k of the given one.
    const std::size_t n = o.points.size();
    std::reverse(o.points.begin(), o.points.end());
    std::vector<const PolygonVertexData*> sources(n);
    for (std::size_t k = 0; k < n; ++k)
      sources[k] = o.sources[(2 * n - 2 - k) % n];
    o.sources = std::move(sources);
    o.plane = -o.plane;
  }
  setTag(tag);
  mPlane = o.plane;
  BodyBuilder(*body).adoptFace(this, o.points, o.sources);
}

void BodyBuilder::adoptFace(Face* face, const std::vector<Point3d>& points,
                            const std::vector<const PolygonVertexData*>& sources)
{
  // Room first: once the body holds the face nothing may throw. Growing by
  // half again keeps adding faces one by one linear overall.
  auto room = [](auto& items, std::size_t more) {
    if (items.size() + more > items.capacity())
      items.reserve(std::max(items.size() + more, items.capacity() * 3 / 2));
  };
  room(mBody.mFaces, 1);
  room(mBody.mCallerFaces, 1);
  room(mBody.mEdges, points.size());
  mBody.mEdgeBlocks.reserve(points.size());
  std::vector<Curve*> curves;
  std::vector<std::pair<const PolygonVertexData*, Curve*>> made;
  for (const PolygonVertexData* src : sources) {
    auto it =
        std::find_if(made.begin(), made.end(), [src](const auto& m) { return m.first == src; });
    if (src && it == made.end()) {
      made.emplace_back(src, curve(src->type() == PolygonVertexData::kArc
                                       ? std::make_unique<Curve>(src->circle())
                                       : std::make_unique<Curve>()));
      it = made.end() - 1;
    }
    curves.push_back(src ? it->second : nullptr);
  }
  const std::size_t firstVertex = mBody.mVertices.size();
  std::vector<Vertex*> loop;
  for (const Point3d& p : points)
    loop.push_back(vertex(p));
  const std::size_t firstFace = mBody.mFaces.size();
  mBody.addFace(loop, curves, std::unique_ptr<Face>(face));
  mBody.changed();
  linkTail(mBody.mVertices, firstVertex);
  linkTail(mBody.mFaces, firstFace);
  linkTail(mBody.mCurves, mBody.mCurves.size() - made.size());
}

// ---- loops and triangles ----

std::vector<std::vector<Edge*>> Face::extractAllLoops() const
{
  std::vector<Edge*> all;
  forLoop(*this, [&](Edge& e) { all.push_back(&e); });
  // The way on past a bridge is the edge after its other half.
  auto across = [&](Edge* bridge) {
    if (Edge* p = bridge->partner())
      return p->next();
    for (Edge* e : all)
      if (e != bridge && e->isBridge() && e->vertex() == bridge->next()->vertex() &&
          e->next()->vertex() == bridge->vertex())
        return e->next();
    throwError(eBadBodyGeometry);
  };
  std::vector<std::vector<Edge*>> loops;
  std::vector<const Edge*> taken;
  for (Edge* start : all) {
    if (start->isBridge() || std::find(taken.begin(), taken.end(), start) != taken.end())
      continue;
    std::vector<Edge*> loop;
    Edge* e = start;
    do {
      loop.push_back(e);
      taken.push_back(e);
      Edge* next = e->next();
      for (std::size_t guard = 0; next->isBridge(); ++guard) {
        if (guard > all.size())
          throwError(eBadBodyGeometry);
        next = across(next);
      }
      e = next;
      if (loop.size() > all.size())
        throwError(eBadBodyGeometry);
    } while (e != start);
    loops.push_back(std::move(loop));
  }
  // The outer loop is the one of largest area along the face's normal.
  auto area = [this](const std::vector<Edge*>& loop) {
    Vector3d n;
    for (const Edge* e : loop)
      n += e->point().asVector().cross(e->next()->point().asVector());
    return n % mPlane.normal;
  };
  const auto outer = std::max_element(
      loops.begin(), loops.end(), [&](const auto& a, const auto& b) { return area(a) < area(b); });
  if (outer != loops.end())
    std::rotate(loops.begin(), outer, outer + 1);
  return loops;
}

void Face::triangulate(OutputTriangleCallback& callback, int type, bool strips) const
{
  if (type != 0 && type != 1)
    throwError(eBadInput);
  std::vector<Edge*> edges;
  if (strips && convexStrip(*this, edges)) {
    callback.outputTriStrip(edges.data(), static_cast<int>(edges.size()));
    return;
  }
  std::vector<std::array<int, 3>> triangles;
  triangulateLoop(*this, edges, triangles);
  // Two triangles on one diagonal, t's side a to b, make the quadrilateral
  // b, c, a, apex when it is convex.
  auto joined = [&](const std::array<int, 3>& t,
                    const std::array<int, 3>& u) -> std::optional<std::array<Edge*, 4>> {
    for (int k = 0; k < 3; ++k) {
      const int a = t[k], b = t[(k + 1) % 3];
      for (int j = 0; j < 3; ++j) {
        if (u[j] != b || u[(j + 1) % 3] != a)
          continue;
        const std::array<Edge*, 4> q{edges[b], edges[t[(k + 2) % 3]], edges[a],
                                     edges[u[(j + 2) % 3]]};
        for (int m = 0; m < 4; ++m) {
          const Vector3d d1 = q[(m + 1) % 4]->point() - q[m]->point();
          const Vector3d d2 = q[(m + 2) % 4]->point() - q[(m + 1) % 4]->point();
          if (!(d1.cross(d2) % mPlane.normal > 0.0))
            return std::nullopt;
        }
        return q;
      }
    }
    return std::nullopt;
  };
  for (std::size_t i = 0; i < triangles.size(); ++i) {
    if (type == 1 && i + 1 < triangles.size())
      if (const auto quad = joined(triangles[i], triangles[i + 1])) {
        callback.outputTriangle(quad->data(), 4);
        ++i;
        continue;
      }
    const auto& t = triangles[i];
    const std::array<Edge*, 3> piece{edges[t[0]], edges[t[1]], edges[t[2]]};
    callback.outputTriangle(piece.data(), 3);
  }
}

void Body::triangulate(OutputTriangleCallback& callback, int type, bool strips) const
{
  for (const auto& f : mFaces)
    f->triangulate(callback, type, strips);
}

// ---- stitching and flags ----

void Body::stitchFaces(bool weld, bool split, bool orient)
{
  // Works in place: a copy of a large body costs more than the stitching.
  // Faces left with an area are never flat afterwards, so only one whose
  // area overflows could make finishing throw, and it is refused first.
  for (const auto& f : mFaces)
    if (const Vector3d n = newell(*f); !std::isfinite(n.lengthSqrd()))
      throwError(eBadBodyGeometry);
  BodyBuilder build(*this);
  if (weld)
    build.weld();
  if (split)
    build.splitAtVertices();
  if (orient)
    build.orient();
  build.pair();
  build.finish();
}

void Body::setAEFAndBEFFlags()
{
  BodyBuilder(*this).flagEdges();
}

void BodyBuilder::flagEdges()
{
  constexpr std::uint32_t bridge = Edge::kBridgeFlag | Edge::kBridgeMarkFlag;
  for (auto& e : mBody.mEdges)
    e->setFlag(bridge, e->mPartner && e->mPartner->mFace == e->mFace);
  for (auto& e : mBody.mEdges)
    e->setFlag(Edge::kApproxFlag, e->isApprox());
}

void BodyBuilder::weld()
{
  // Cells twice the tolerance wide: a point's neighbours within the
  // tolerance lie in its cell or the one next to it on its nearer side, in
  // each axis, so eight cells are searched.
  const double size = 2.0 * gEpsAbs;
  const std::size_t n = mBody.mVertices.size();
  std::unordered_map<Cell, std::size_t, CellHash> head;
  head.reserve(n);
  constexpr std::size_t kEnd = ~std::size_t(0);
  std::vector<std::size_t> nextInCell(n, kEnd);
  // The list link is rebuilt by finish; meanwhile it holds the vertex each one
  // is welded to, which spares a map as large as the body.
  for (std::size_t i = 0; i < n; ++i) {
    Vertex* v = mBody.mVertices[i];
    const Point3d& p = v->mPoint;
    const Cell c = cellOf(p, size);
    auto side = [size](double value, std::int64_t cell) {
      return value - static_cast<double>(cell) * size < size / 2 ? -1 : 1;
    };
    const std::int64_t sx = side(p.x, c.x), sy = side(p.y, c.y), sz = side(p.z, c.z);
    Vertex* found = nullptr;
    for (int k = 0; k < 8 && !found; ++k) {
      const auto it =
          head.find({c.x + (k & 1 ? sx : 0), c.y + (k & 2 ? sy : 0), c.z + (k & 4 ? sz : 0)});
      if (it == head.end())
        continue;
      for (std::size_t j = it->second; j != kEnd && !found; j = nextInCell[j])
        if (mBody.mVertices[j]->mPoint.distSqrd(p) <= gEpsAbsSqrd)
          found = mBody.mVertices[j];
    }
    if (!found) {
      auto [it, fresh] = head.emplace(c, i);
      if (!fresh) {
        nextInCell[i] = it->second;
        it->second = i;
      }
      found = v;
    }
    v->mNext = found;
  }
  for (auto& e : mBody.mEdges)
    e->mVertex = e->mVertex->mNext;
  std::unordered_set<const Face*> collapsed;
  for (auto& f : mBody.mFaces) {
    std::vector<Edge*> loop;
    forLoop(*f, [&](Edge& e) { loop.push_back(&e); });
    for (Edge* e : loop)
      if (e->mNext != e && e->mVertex == e->mNext->mVertex)
        unlinkEdge(e);
    if (f->edgeCount() < 3)
      collapsed.insert(f);
  }
  removeFaces(collapsed);
}

void BodyBuilder::unlinkEdge(Edge* e)
{
  Face* f = e->mFace;
  if (f->mLoop == e)
    f->mLoop = e->mNext;
  e->mPrev->mNext = e->mNext;
  e->mNext->mPrev = e->mPrev;
  e->setPartner(nullptr);
  mDead.emplace(e, true);
}

bool BodyBuilder::splitAtVertices()
{
  // The edges alone between their two vertices, found by sorting: hashing
  // every edge of a large body costs more than the rest of the work.
  std::vector<std::pair<VertexPair, std::size_t>> byEnds;
  byEnds.reserve(mBody.mEdges.size());
  for (std::size_t i = 0; i < mBody.mEdges.size(); ++i)
    byEnds.emplace_back(undirected(*mBody.mEdges[i]), i);
  std::sort(byEnds.begin(), byEnds.end());
  std::vector<std::size_t> alone;
  for (std::size_t k = 0; k < byEnds.size(); ++k)
    if ((k == 0 || byEnds[k - 1].first != byEnds[k].first) &&
        (k + 1 == byEnds.size() || byEnds[k + 1].first != byEnds[k].first))
      alone.push_back(byEnds[k].second);
  std::sort(alone.begin(), alone.end());
  return splitAtVertices(alone);
}

bool BodyBuilder::splitAtVertices(std::span<const std::size_t> alone)
{
  if (alone.empty())
    return false;
  std::vector<Edge*> open;
  PointerMap<Vertex, bool> isEnd(alone.size());
  for (std::size_t i : alone) {
    open.push_back(mBody.mEdges[i]);
    isEnd.emplace(mBody.mEdges[i]->mVertex, true);
  }
  // The ends in their order in the body: cuts at one point (vertices not
  // welded) then go in the order their vertices were made, not by address.
  std::vector<Vertex*> ends;
  for (const auto& v : mBody.mVertices)
    if (isEnd.find(v))
      ends.push_back(v);
  bool split = false;
  for (Edge* e : open) {
    const Point3d a = e->point(), b = e->mNext->point();
    std::vector<std::pair<double, Vertex*>> cuts;
    for (Vertex* v : ends) {
      double t = 0.0;
      if (v != e->mVertex && v != e->mNext->mVertex &&
          distToSegmentSqrd(v->mPoint, a, b, t) <= gEpsAbsSqrd && t > 0.0 && t < 1.0)
        cuts.emplace_back(t, v);
    }
    // Ties go by the point, then by the order of the ends.
    std::stable_sort(cuts.begin(), cuts.end(), [](const auto& c, const auto& d) {
      const Point3d &p = c.second->mPoint, &q = d.second->mPoint;
      return std::tie(c.first, p.x, p.y, p.z) < std::tie(d.first, q.x, q.y, q.z);
    });
    split = split || !cuts.empty();
    Edge* at = e;
    for (const auto& [t, v] : cuts) {
      Edge* piece = mBody.mEdgeBlocks.make(*at);
      mBody.mEdges.push_back(piece);
      piece->mVertex = v;
      piece->mPartner = nullptr;
      piece->mPrev = at;
      at->mNext->mPrev = piece;
      at->mNext = piece;
      at = piece;
    }
  }
  return split;
}

void BodyBuilder::reverseLoop(Face& face)
{
  // Each edge starts where it ended, and the links run the other way.
  Edge* const start = face.mLoop;
  Vertex* const first = start->mVertex;
  for (Edge* e = start; e != start->mPrev; e = e->mNext)
    e->mVertex = e->mNext->mVertex;
  start->mPrev->mVertex = first;
  Edge* e = start;
  do {
    Edge* next = e->mNext;
    std::swap(e->mNext, e->mPrev);
    e = next;
  } while (e != start);
}

void BodyBuilder::orient()
{
  PairMap<VertexPair, std::vector<Edge*>> sharing;
  for (const auto& e : mBody.mEdges)
    sharing[undirected(*e)].push_back(e);
  std::unordered_map<const Face*, int> index;
  for (std::size_t i = 0; i < mBody.mFaces.size(); ++i)
    index[mBody.mFaces[i]] = static_cast<int>(i);
  const std::size_t n = mBody.mFaces.size();
  std::vector<int> flip(n, -1);
  std::vector<std::vector<int>> shells;
  for (std::size_t seed = 0; seed < n; ++seed) {
    if (flip[seed] >= 0)
      continue;
    flip[seed] = 0;
    shells.push_back({static_cast<int>(seed)});
    for (std::size_t k = 0; k < shells.back().size(); ++k) {
      const int fi = shells.back()[k];
      forLoop(*mBody.mFaces[fi], [&](Edge& e) {
        const auto& others = sharing[undirected(e)];
        if (others.size() != 2)
          return; // a seam of more than two faces says nothing about orientation
        const Edge* o = others[0] == &e ? others[1] : others[0];
        const int oi = index.at(o->mFace);
        if (flip[oi] >= 0)
          return;
        // Neighbours agree when they run along their common edge opposite ways.
        flip[oi] = flip[fi] ^ (o->mVertex == e.mVertex ? 1 : 0);
        shells.back().push_back(oi);
      });
    }
  }
  for (std::size_t i = 0; i < n; ++i)
    if (flip[i] == 1)
      reverseLoop(*mBody.mFaces[i]);
  for (const auto& shell : shells) {
    const Point3d ref = mBody.mFaces[shell.front()]->mLoop->point();
    double six = 0.0;
    for (int fi : shell) {
      const Vector3d a = mBody.mFaces[fi]->mLoop->point() - ref;
      forLoop(*mBody.mFaces[fi],
              [&](const Edge& e) { six += a % (e.point() - ref).cross(e.next()->point() - ref); });
    }
    if (six < 0.0)
      for (int fi : shell)
        reverseLoop(*mBody.mFaces[fi]);
  }
}

std::vector<std::size_t> BodyBuilder::pair()
{
  // Edges between the same two vertices lie together, in their order in the
  // body, so that where several could pair the result does not depend on
  // addresses; each is paired with the first free one running the other way.
  // Edges are bucketed by their lower vertex's place in the body, a bucket
  // sorted by the higher one's place, then the edge's place and way (from the
  // lower vertex or not) in the lowest bit: a few bytes an edge and small
  // sorts, where a body of a million edges is paired at the peak of a boolean.
  assert(mBody.mEdges.size() < (std::size_t(1) << 31) && "edge places overflow their word");
  PointerMap<Vertex, std::uint32_t> place(mBody.mVertices.size());
  for (std::size_t i = 0; i < mBody.mVertices.size(); ++i)
    place.emplace(mBody.mVertices[i], static_cast<std::uint32_t>(i));
  auto placeOf = [&](const Vertex* v) {
    const std::uint32_t* at = place.find(v);
    assert(at && "edge on a vertex of another body");
    return *at;
  };
  struct End {
    std::uint32_t high;
    std::uint32_t placeAndWay;
    auto operator<=>(const End&) const = default;
  };
  const std::size_t n = mBody.mEdges.size();
  // Each live edge's start's place first; its end is mostly the start of the
  // edge after it in the body, which spares looking it up. Then the lower and
  // the higher end's place, with the way in the higher one's top bit.
  std::vector<std::uint32_t> low(n), high(n);
  for (std::size_t i = 0; i < n; ++i) {
    Edge* e = mBody.mEdges[i];
    e->mPartner = nullptr;
    if (!isDead(e))
      low[i] = placeOf(e->mVertex);
  }
  constexpr std::uint32_t kWayBit = std::uint32_t(1) << 31;
  std::vector<std::uint32_t> start(mBody.mVertices.size() + 1, 0);
  for (std::size_t i = 0; i < n; ++i) {
    const Edge* e = mBody.mEdges[i];
    if (isDead(e))
      continue;
    const std::uint32_t from = low[i];
    const std::uint32_t to =
        i + 1 < n && mBody.mEdges[i + 1] == e->mNext ? low[i + 1] : placeOf(e->mNext->mVertex);
    low[i] = std::min(from, to);
    high[i] = std::max(from, to) | (to < from ? kWayBit : 0);
    ++start[low[i] + 1];
  }
  std::partial_sum(start.begin(), start.end(), start.begin());
  std::vector<End> ends(start.back());
  std::vector<std::uint32_t> at(start.begin(), start.end() - 1);
  for (std::size_t i = 0; i < n; ++i)
    if (!isDead(mBody.mEdges[i]))
      ends[at[low[i]]++] = {high[i] & ~kWayBit,
                            static_cast<std::uint32_t>(2 * i + (high[i] & kWayBit ? 1 : 0))};
  low = {};
  high = {};
  at = {};
  std::vector<std::size_t> alone;
  std::vector<bool> paired(ends.size());
  for (std::size_t v = 0; v + 1 < start.size(); ++v) {
    std::sort(ends.begin() + start[v], ends.begin() + start[v + 1]);
    for (std::size_t first = start[v]; first < start[v + 1];) {
      std::size_t last = first + 1;
      while (last < start[v + 1] && ends[last].high == ends[first].high)
        ++last;
      if (last - first == 1)
        alone.push_back(ends[first].placeAndWay / 2);
      // An edge from a vertex to itself runs either way.
      const bool loop = ends[first].high == v;
      for (std::size_t k = first; k < last; ++k)
        for (std::size_t o = first; o < last && !paired[k]; ++o)
          if (!paired[o] && o != k &&
              (loop || (ends[o].placeAndWay & 1) != (ends[k].placeAndWay & 1))) {
            mBody.mEdges[ends[k].placeAndWay / 2]->setPartner(
                mBody.mEdges[ends[o].placeAndWay / 2]);
            paired[k] = paired[o] = true;
          }
      first = last;
    }
  }
  std::sort(alone.begin(), alone.end());
  return alone;
}

void BodyBuilder::removeFaces(const std::unordered_set<const Face*>& dead)
{
  if (dead.empty())
    return;
  for (auto& e : mBody.mEdges)
    if (dead.count(e->mFace)) {
      e->setPartner(nullptr);
      mDead.emplace(e, true);
    }
  std::erase_if(mBody.mFaces, [&](const auto& f) { return dead.count(f) > 0; });
}

void BodyBuilder::removeStraightVertices()
{
  struct Leaving {
    std::array<Edge*, 2> edges{};
    int count = 0;
  };
  PointerMap<Vertex, Leaving> leaving(mBody.mVertices.size());
  for (auto& e : mBody.mEdges)
    if (!isDead(e)) {
      Leaving& l = leaving.emplace(e->mVertex, {});
      if (l.count < 2)
        l.edges[l.count] = e;
      ++l.count;
    }
  for (auto& v : mBody.mVertices)
    if (const Leaving* it = leaving.find(v); it && it->count == 2)
      removeIfStraight(v, it->edges[0], it->edges[1]);
}

bool BodyBuilder::removeIfStraight(const Vertex* v, Edge* e1, Edge* e2)
{
  if (e1->isBridge() || e2->isBridge() || e1->mFace == e2->mFace || e1->mPrev->mPartner != e2 ||
      e2->mPrev->mPartner != e1 || e1->mFace->edgeCount() < 4 || e2->mFace->edgeCount() < 4)
    return false;
  double t = 0.0;
  const Point3d& a = e1->mPrev->point();
  const Point3d& c = e1->mNext->point();
  if (distToSegmentSqrd(v->mPoint, a, c, t) > gEpsAbsSqrd || !(t > 0.0 && t < 1.0))
    return false;
  Edge* p1 = e1->mPrev;
  Edge* p2 = e2->mPrev;
  if (p1->mCurve != e1->mCurve)
    p1->mCurve = nullptr;
  if (p2->mCurve != e2->mCurve)
    p2->mCurve = nullptr;
  unlinkEdge(e1);
  unlinkEdge(e2);
  p1->setPartner(p2);
  return true;
}

bool BodyBuilder::twoLeaving(const Vertex* v, Edge* from, Edge*& e1, Edge*& e2)
{
  // Round a vertex of a closed body the next leaving edge is the partner of
  // the edge into it in the same face.
  int count = 0;
  Edge* e = from;
  do {
    if (e->mVertex != v || !e->mPrev->mPartner || ++count > 2)
      return false;
    (count == 1 ? e1 : e2) = e;
    e = e->mPrev->mPartner;
  } while (e != from);
  return count == 2;
}

void BodyBuilder::mergeInPlace(std::span<const std::vector<Face*>> groups)
{
  // The sides of all groups with the neighbours' edges across them, which
  // the new edges take as partners; the groups' faces then go.
  PairMap<VertexPair, Edge*> across;
  const std::size_t firstFace = mBody.mFaces.size(), firstEdge = mBody.mEdges.size();
  for (const auto& group : groups) {
    const std::unordered_set<const Face*> members(group.begin(), group.end());
    std::vector<Side> sides;
    for (const Face* f : group)
      forLoop(*f, [&](const Edge& e) {
        if (!e.mPartner || !members.count(e.mPartner->mFace)) {
          sides.push_back({e.mVertex, e.mNext->mVertex, edgeData(e)});
          across.emplace(VertexPair{e.mVertex, e.mNext->mVertex}, e.mPartner);
        }
      });
    addRegionFaces(sides, group.front()->mPlane, faceData(*group.front()));
  }
  // The groups' parts go, found by lookups in small tables: reading every
  // part of the body would cost more than all the merging. Their vertices
  // stay where a new edge starts from them.
  PointerMap<Face, bool> deadFaces;
  std::vector<const Vertex*> inner;
  for (const auto& group : groups)
    for (Face* f : group) {
      forLoop(*f, [&](Edge& e) {
        e.mFace = nullptr;
        mDead.emplace(&e, true);
        inner.push_back(e.mVertex);
      });
      deadFaces.emplace(f, true);
    }
  // A new edge pairs with the edge across its side, or where that went
  // with another group, with the new edge that took its place; bridges pair
  // among themselves.
  PairMap<VertexPair, Edge*> fresh;
  for (std::size_t i = firstEdge; i < mBody.mEdges.size(); ++i)
    fresh.emplace(VertexPair{mBody.mEdges[i]->mVertex, mBody.mEdges[i]->mNext->mVertex},
                  mBody.mEdges[i]);
  auto partnerOf = [](const PairMap<VertexPair, Edge*>& map, const VertexPair& ends) {
    const auto it = map.find(ends);
    if (it == map.end())
      throwError(eBadBodyGeometry);
    return it->second;
  };
  for (std::size_t i = firstEdge; i < mBody.mEdges.size(); ++i) {
    Edge* e = mBody.mEdges[i];
    if (e->mPartner)
      continue;
    const VertexPair ends{e->mVertex, e->mNext->mVertex};
    Edge* other = e->isBridge() ? nullptr : partnerOf(across, ends);
    e->setPartner(other && other->mFace ? other : partnerOf(fresh, {ends.second, ends.first}));
  }
  std::vector<Face*> touched(mBody.mFaces.begin() + static_cast<std::ptrdiff_t>(firstFace),
                             mBody.mFaces.end());
  for (std::size_t i = firstEdge, end = mBody.mEdges.size(); i < end; ++i) {
    Edge* e = mBody.mEdges[i];
    Edge *e1 = nullptr, *e2 = nullptr;
    if (!isDead(e) && twoLeaving(e->mVertex, e, e1, e2) && removeIfStraight(e->mVertex, e1, e2))
      for (Edge* kept : {e1->mPrev, e2->mPrev})
        touched.push_back(kept->mFace);
  }
  PointerMap<Vertex, bool> used;
  for (std::size_t i = firstEdge; i < mBody.mEdges.size(); ++i)
    if (!isDead(mBody.mEdges[i]))
      used.emplace(mBody.mEdges[i]->mVertex, true);
  std::erase_if(inner, [&](const Vertex* v) { return used.find(v) != nullptr; });
  const PointerMap<Vertex, bool> unused = [&] {
    PointerMap<Vertex, bool> map(inner.size());
    for (const Vertex* v : inner)
      map.emplace(v, true);
    return map;
  }();
  std::erase_if(mBody.mEdges, [&](const Edge* e) { return isDead(e); });
  std::erase_if(mBody.mFaces, [&](const Face* f) { return deadFaces.find(f) != nullptr; });
  if (unused.size() > 0)
    std::erase_if(mBody.mVertices, [&](const Vertex* v) { return unused.find(v) != nullptr; });
  mDead = {};
  mBody.relink();
  for (Face* f : touched)
    Body::computePlane(*f);
}

void BodyBuilder::finish()
{
  auto eraseDead = [&] {
    std::erase_if(mBody.mEdges, [&](const auto& e) { return isDead(e); });
    mDead = {};
  };
  eraseDead();
  std::unordered_set<const Face*> flat;
  for (const auto& f : mBody.mFaces)
    if (!(newell(*f).length() > 0.0))
      flat.insert(f);
  removeFaces(flat);
  eraseDead();
  // Unused vertices go; the list link, relinked below, marks the used ones.
  for (const auto& v : mBody.mVertices)
    v->mNext = nullptr;
  for (const auto& e : mBody.mEdges)
    e->mVertex->mNext = e->mVertex;
  std::erase_if(mBody.mVertices, [&](const auto& v) { return !v->mNext; });
  mBody.relink();
  mBody.computePlanes();
}

// ---- faces over plane regions ----

void BodyBuilder::reserve(std::size_t vertices, std::size_t edges, std::size_t faces)
{
  mBody.mVertices.reserve(mBody.mVertices.size() + vertices);
  mBody.mEdges.reserve(mBody.mEdges.size() + edges);
  mBody.mFaces.reserve(mBody.mFaces.size() + faces);
}

void BodyBuilder::sortVertices()
{
  std::sort(mBody.mVertices.begin(), mBody.mVertices.end(), [](const Vertex* a, const Vertex* b) {
    const Point3d &p = a->mPoint, &q = b->mPoint;
    return std::tie(p.x, p.y, p.z) < std::tie(q.x, q.y, q.z);
  });
}

bool BodyBuilder::mergeable(const Face& a, const Face& b)
{
  return &a != &b && a.mAttrib == b.mAttrib && a.mColor == b.mColor && a.mSurface == b.mSurface &&
         a.mPlane.isEqual(b.mPlane);
}

EdgeData BodyBuilder::edgeData(const Edge& e)
{
  constexpr std::uint32_t computed = Edge::kBridgeFlag | Edge::kBridgeMarkFlag | Edge::kApproxFlag;
  return {e.mCurve, e.mColor, e.tag(), e.flags() & ~computed};
}

FaceData BodyBuilder::faceData(const Face& f)
{
  return {f.mAttrib, f.mColor, f.tag(), f.flags(), f.mSurface};
}

std::vector<std::vector<const Side*>> BodyBuilder::traceLoops(std::span<const Side> sides,
                                                              const Plane& plane) const
{
  const Polygon::Projection proj(plane.normal, sides.front().from->mPoint);
  std::unordered_map<const Vertex*, std::vector<int>> leaving;
  for (std::size_t i = 0; i < sides.size(); ++i)
    leaving[sides[i].from].push_back(static_cast<int>(i));
  auto angleOf = [&](const Vertex* from, const Vertex* to) {
    const Polygon::Point2d a = proj(from->mPoint), b = proj(to->mPoint);
    return std::atan2(b.y - a.y, b.x - a.x);
  };
  std::vector<bool> used(sides.size(), false);
  std::vector<std::vector<const Side*>> loops;
  for (std::size_t s = 0; s < sides.size(); ++s) {
    if (used[s])
      continue;
    std::vector<const Side*> loop;
    int cur = static_cast<int>(s);
    while (true) {
      used[cur] = true;
      loop.push_back(&sides[cur]);
      const Side& in = sides[cur];
      // Of the sides leaving the end, the first clockwise from the way back
      // keeps the region on the left.
      const double back = angleOf(in.to, in.from);
      int best = -1;
      double bestTurn = 0.0;
      for (int c : leaving[in.to]) {
        if (used[c] && c != static_cast<int>(s))
          continue;
        double turn = back - angleOf(sides[c].from, sides[c].to);
        while (turn <= 0.0)
          turn += 2.0 * std::numbers::pi;
        while (turn > 2.0 * std::numbers::pi)
          turn -= 2.0 * std::numbers::pi;
        if (best < 0 || turn < bestTurn) {
          best = c;
          bestTurn = turn;
        }
      }
      if (best < 0)
        throwError(eBadBodyGeometry);
      if (best == static_cast<int>(s))
        break;
      cur = best;
    }
    loops.push_back(std::move(loop));
  }
  return loops;
}

void BodyBuilder::addRegionFaces(std::span<const Side> sides, const Plane& plane,
                                 const FaceData& data)
{
  if (sides.empty())
    return;
  if (sides.size() == 3 && sides[0].to == sides[1].from && sides[1].to == sides[2].from &&
      sides[2].to == sides[0].from) {
    // One triangle, as most regions are: its loop is the sides as they come.
    const std::array corners{sides[0].from, sides[1].from, sides[2].from};
    double area = 1.0;
    if (!clearlyLeft(corners[0]->mPoint, corners[1]->mPoint, corners[2]->mPoint, plane.normal)) {
      const Polygon::Projection proj(plane.normal, corners[0]->mPoint);
      area = Polygon::signedArea(
          std::array{proj(corners[0]->mPoint), proj(corners[1]->mPoint), proj(corners[2]->mPoint)});
    }
    if (area < 0.0)
      throwError(eBadBodyGeometry); // a hole with nothing round it
    static const std::vector<bool> kNoBridges(3, false);
    if (area > 0.0)
      addLoopFace(corners, std::array{sides[0].data, sides[1].data, sides[2].data}, kNoBridges,
                  data);
    return;
  }
  const Polygon::Projection proj(plane.normal, sides.front().from->mPoint);
  const auto loops = traceLoops(sides, plane);
  std::vector<std::vector<Polygon::Point2d>> rings;
  std::vector<int> outers, holes;
  for (const auto& loop : loops) {
    std::vector<Polygon::Point2d> ring;
    for (const Side* s : loop)
      ring.push_back(proj(s->from->mPoint));
    const double area = Polygon::signedArea(ring);
    if (area > 0.0)
      outers.push_back(static_cast<int>(rings.size()));
    else if (area < 0.0)
      holes.push_back(static_cast<int>(rings.size()));
    rings.push_back(std::move(ring));
  }
  // Each hole belongs to the smallest outer loop around its first point.
  auto inside = [&](const Polygon::Point2d& p, const std::vector<Polygon::Point2d>& ring) {
    bool in = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
      if ((ring[i].y > p.y) != (ring[j].y > p.y) &&
          p.x < ring[i].x + (p.y - ring[i].y) * (ring[j].x - ring[i].x) / (ring[j].y - ring[i].y))
        in = !in;
    return in;
  };
  std::vector<std::vector<int>> holesOf(rings.size());
  for (int h : holes) {
    int owner = -1;
    for (int o : outers)
      if ((outers.size() == 1 || inside(rings[h].front(), rings[o])) &&
          (owner < 0 || Polygon::signedArea(rings[o]) < Polygon::signedArea(rings[owner])))
        owner = o;
    if (owner < 0)
      throwError(eBadBodyGeometry);
    holesOf[owner].push_back(h);
  }
  for (int o : outers) {
    std::vector<int> members{o};
    members.insert(members.end(), holesOf[o].begin(), holesOf[o].end());
    std::vector<std::vector<Polygon::Point2d>> group;
    for (int m : members)
      group.push_back(rings[m]);
    const std::vector<Polygon::Position> order = Polygon::bridgeHoles(group);
    std::vector<Vertex*> loop;
    std::vector<EdgeData> edges;
    std::vector<bool> bridges;
    for (std::size_t k = 0; k < order.size(); ++k) {
      const Polygon::Position& at = order[k];
      const Polygon::Position& next = order[(k + 1) % order.size()];
      const auto& ringSides = loops[members[at.ring]];
      loop.push_back(ringSides[at.index]->from);
      const bool along =
          next.ring == at.ring && next.index == (at.index + 1) % static_cast<int>(ringSides.size());
      bridges.push_back(!along);
      edges.push_back(along ? ringSides[at.index]->data : EdgeData{nullptr, data.color, 0, 0});
    }
    addLoopFace(loop, edges, bridges, data);
  }
}

void BodyBuilder::addLoopFace(std::span<Vertex* const> loop, std::span<const EdgeData> data,
                              const std::vector<bool>& bridges, const FaceData& face)
{
  const std::size_t first = mBody.mEdges.size();
  Face* f = mBody.addFace(loop);
  f->mAttrib = face.attrib;
  f->mColor = face.color;
  f->setTag(face.tag);
  f->setFlags(face.flags);
  f->mSurface = face.surface;
  // The new edges lie at the end of the body's list, in loop order.
  for (std::size_t i = 0; i < loop.size(); ++i) {
    Edge& e = *mBody.mEdges[first + i];
    e.mCurve = data[i].curve;
    e.mColor = data[i].color;
    e.setTag(data[i].tag);
    e.setFlags(data[i].flags);
    e.setFlag(Edge::kBridgeFlag | Edge::kBridgeMarkFlag, bridges[i]);
  }
}

// ---- merging ----

void Body::mergeCoplanarEntities()
{
  // The groups are found on this body; the work copy, whose faces come in
  // the same order, is made only when some group has faces to merge.
  const std::size_t n = mFaces.size();
  PointerMap<Face, std::size_t> index(n);
  for (std::size_t i = 0; i < n; ++i)
    index.emplace(mFaces[i], i);
  DisjointSets sets(n);
  bool merging = false;
  for (const auto& e : mEdges) {
    const Face* a = e->mFace;
    const Face* b = e->mPartner ? e->mPartner->mFace : nullptr;
    if (b && BodyBuilder::mergeable(*a, *b))
      merging = sets.join(*index.find(a), *index.find(b)) || merging;
  }
  if (!merging)
    return;
  Body work(*this);
  BodyBuilder build(work);
  std::vector<std::vector<Face*>> groups(n);
  for (std::size_t i = 0; i < n; ++i)
    groups[sets.find(i)].push_back(work.mFaces[i]);
  std::unordered_set<const Face*> merged;
  for (const auto& group : groups) {
    if (group.size() < 2)
      continue;
    const std::unordered_set<const Face*> members(group.begin(), group.end());
    std::vector<Side> sides;
    for (const Face* f : group)
      forLoop(*f, [&](const Edge& e) {
        if (!e.mPartner || !members.count(e.mPartner->mFace))
          sides.push_back({e.mVertex, e.mNext->mVertex, BodyBuilder::edgeData(e)});
      });
    build.addRegionFaces(sides, group.front()->mPlane, BodyBuilder::faceData(*group.front()));
    merged.insert(members.begin(), members.end());
  }
  if (merged.empty())
    return;
  build.removeFaces(merged);
  build.pair();
  build.removeStraightVertices();
  build.finish();
  work.mNextBody = mNextBody;
  *this = std::move(work);
}

} // namespace Formix
