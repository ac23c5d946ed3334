// FormixBoolean.cpp - booleans of bodies: complements by De Morgan, triangle
// meshes for the exact corefinement, faces rebuilt from its triangles, and
// cuts by planes.
#include "FormixBodyBuilder.h"
#include "FormixCorefine.h"
#include "FormixErrors.h"
#include "FormixSettings.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <span>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

// Only the R-tree of boxes and the distances its reinsertion compares: all of
// Boost.Geometry took this file's batch a seventh more memory.
#include <boost/geometry/algorithms/comparable_distance.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/geometry/strategies/cartesian/distance_pythagoras.hpp>

namespace Formix {

namespace {

/// From this many faces of both operands together the booleans corefine
/// only the faces near the other operand; below it the whole corefinement
/// costs no more, and its faces start where they always have (the slices
/// of plain boxes draw their stair edges from there).
constexpr int kNearFaces = 1000;

/// Above this many edges a face is not searched edge by edge for the source
/// of a piece whose two ends are both new; such a piece keeps no curve.
constexpr std::size_t kMaxScannedEdges = 256;

/// The edges of one source face by one end point, sorted for lookup; filled
/// anew for each face, so that it never holds more than one face's edges.
class EdgeIndex {
public:
  using Key = std::tuple<double, double, double>;

  void clear() { mItems.clear(); }
  void add(const Point3d& p, const Edge* e)
  {
    mItems.push_back({{p.x, p.y, p.z}, mItems.size(), e});
  }
  void sort() { std::sort(mItems.begin(), mItems.end()); }
  /// Calls f on every edge with that end point, in the order they were added.
  template <class F> void forEach(const Point3d& p, F&& f) const
  {
    const Key key{p.x, p.y, p.z};
    auto it = std::lower_bound(mItems.begin(), mItems.end(), Item{key, 0, nullptr});
    for (; it != mItems.end() && std::get<0>(*it) == key; ++it)
      f(std::get<2>(*it));
  }

private:
  // Edges on one point keep their order of adding, not that of their addresses.
  using Item = std::tuple<Key, std::size_t, const Edge*>;
  std::vector<Item> mItems;
};

bool onSegment(const Point3d& p, const Point3d& a, const Point3d& b)
{
  const Vector3d ab = b - a;
  const double len2 = ab.lengthSqrd();
  const double t = len2 > 0.0 ? std::clamp((p - a) % ab / len2, 0.0, 1.0) : 0.0;
  return p.distSqrd(a + ab * t) <= gEpsAbsSqrd;
}

using Triangle = std::array<Vertex*, 3>;
using VertexPair = std::pair<const Vertex*, const Vertex*>;

struct VertexPairHash {
  std::size_t operator()(const VertexPair& p) const
  {
    return std::hash<const void*>()(p.first) * 31 ^ std::hash<const void*>()(p.second);
  }
};

/// The side (from corner k to corner k + 1) of a triangle no higher than the
/// tolerance over it, or -1 for a triangle of some height.
int sliverSide(const Triangle& t)
{
  const Point3d &a = t[0]->point(), &b = t[1]->point(), &c = t[2]->point();
  // Twice the tolerance high or more, as most are: no root needs taking.
  const Vector3d ab = b - a, ac = c - a;
  const double longestSqrd = std::max({ab.lengthSqrd(), ac.lengthSqrd(), (c - b).lengthSqrd()});
  if (ab.cross(ac).lengthSqrd() > 4.0 * gEpsAbsSqrd * longestSqrd)
    return -1;
  int side = 0;
  double longest = 0.0;
  for (int k = 0; k < 3; ++k)
    if (const double d = t[k]->point().dist(t[(k + 1) % 3]->point()); d > longest) {
      longest = d;
      side = k;
    }
  // Twice the area over the longest side is the least height.
  return ab.cross(ac).length() / longest <= gEpsAbs ? side : -1;
}

/// Which triangles go: those the weld collapsed, and slivers of strips thinner
/// than the tolerance. From a sliver the way leads across its longest side
/// through slivers of the same source face; if it reaches a wider triangle of
/// that face, the slivers only line the face's border (the ears of a finely
/// faceted polygon) and stay, since dropping them would take from the face
/// vertices that its neighbours keep.
std::vector<bool> droppedTriangles(const std::vector<Triangle>& triangles,
                                   const std::vector<int>& sources)
{
  enum State : char { kKept, kDropped, kUndecided, kOnWay };
  const std::size_t n = triangles.size();
  std::vector<State> state(n, kKept);
  std::vector<int> longSide(n, -1);
  bool slivers = false;
  for (std::size_t i = 0; i < n; ++i) {
    const Triangle& t = triangles[i];
    if (t[0] == t[1] || t[1] == t[2] || t[2] == t[0])
      state[i] = kDropped;
    else if ((longSide[i] = sliverSide(t)) >= 0)
      state[i] = kUndecided;
    slivers = slivers || state[i] == kUndecided;
  }
  std::vector<bool> dropped(n);
  for (std::size_t i = 0; i < n; ++i)
    dropped[i] = state[i] == kDropped;
  if (!slivers)
    return dropped;
  // The first triangle running along each side by which a way leaves a sliver
  // (the other way round): only those sides are ever asked for, and a table of
  // every side cost more than all the rest of the work.
  constexpr std::size_t kNoOwner = ~std::size_t(0);
  std::unordered_map<VertexPair, std::size_t, VertexPairHash> owner;
  for (std::size_t i = 0; i < n; ++i)
    if (state[i] == kUndecided) {
      const Triangle& t = triangles[i];
      owner.emplace(VertexPair{t[(longSide[i] + 1) % 3], t[longSide[i]]}, kNoOwner);
    }
  for (std::size_t i = 0; i < n; ++i)
    if (state[i] != kDropped)
      for (int k = 0; k < 3; ++k)
        if (const auto it = owner.find({triangles[i][k], triangles[i][(k + 1) % 3]});
            it != owner.end() && it->second == kNoOwner)
          it->second = i;
  std::vector<std::size_t> way;
  for (std::size_t i = 0; i < n; ++i) {
    State outcome = kDropped;
    for (std::size_t at = i; state[at] == kUndecided;) {
      state[at] = kOnWay;
      way.push_back(at);
      const Triangle& t = triangles[at];
      const int k = longSide[at];
      const auto it = owner.find({t[(k + 1) % 3], t[k]});
      assert(it != owner.end() && "an undecided sliver's side is in the table");
      if (it->second == kNoOwner || sources[it->second] != sources[at])
        break;
      at = it->second;
      if (state[at] != kUndecided)
        outcome = state[at] == kOnWay ? kDropped : state[at];
    }
    for (std::size_t w : way)
      state[w] = outcome;
    way.clear();
  }
  for (std::size_t i = 0; i < n; ++i)
    dropped[i] = state[i] == kDropped;
  return dropped;
}

/// Builds the result body from the corefined triangles: each region of one
/// source face becomes faces with that face's data.
class ResultBuilder {
public:
  ResultBuilder(Body& result, const std::vector<const Face*>& sources)
      : mBuild(result), mSources(sources)
  {
  }

  /// Takes the mesh to let each part of it go as soon as it is used: they
  /// would otherwise be alive beside the whole result body.
  /// whole marks the source faces kept as they are (1) or turned round (2),
  /// each made one face straight from the source's loop.
  void build(TriangleMesh mesh, const std::vector<char>& whole = {})
  {
    addFaces(std::move(mesh), whole);
    // The vertices of faces kept whole come in the order of their faces.
    if (!whole.empty())
      mBuild.sortVertices();
    // Slivers dropped after rounding leave an edge facing two shorter ones.
    if (mBuild.splitAtVertices(mBuild.pair()))
      mBuild.pair();
    mBuild.removeStraightVertices();
    mBuild.finish();
  }

private:
  /// The faces of the regions of each source face; the triangles and the
  /// vertex table go on return, before the edges are paired.
  void addFaces(TriangleMesh mesh, const std::vector<char>& whole)
  {
    mBuild.reserve(mesh.points.size(), 0, 0);
    const std::vector<Vertex*> vertices = weld(mesh.points);
    if (!whole.empty())
      for (std::size_t i = 0; i < vertices.size(); ++i)
        mWelded.emplace(std::tuple{mesh.points[i].x, mesh.points[i].y, mesh.points[i].z},
                        vertices[i]);
    mesh.points = {};
    std::vector<Triangle> triangles;
    triangles.reserve(mesh.triangles.size());
    for (const auto& t : mesh.triangles)
      triangles.push_back({vertices[t[0]], vertices[t[1]], vertices[t[2]]});
    mesh.triangles = {};
    const std::vector<std::size_t> start = groupBySource(triangles, mesh.sources);
    mesh.sources = {};
    // Most regions are one triangle, made one face of three edges.
    mBuild.reserve(0, 3 * triangles.size(), triangles.size());
    for (std::size_t s = 0; s + 1 < start.size(); ++s) {
      const std::span<const Triangle> pieces(triangles.begin() + start[s],
                                             triangles.begin() + start[s + 1]);
      const Face& source = *mSources[s];
      if (!whole.empty() && whole[s]) {
        addWhole(source, whole[s] == 2);
        continue;
      }
      if (pieces.empty())
        continue;
      if (pieces.size() == 1) {
        // A face left whole, as most are: its triangle's three sides.
        const Triangle& t = pieces.front();
        std::array<Side, 3> sides;
        if (const auto edges = sourceEdges(source, t)) {
          for (int k = 0; k < 3; ++k)
            sides[k] = {t[k], t[(k + 1) % 3], edgeData(*(*edges)[k])};
        } else {
          indexEdges(source);
          for (int k = 0; k < 3; ++k)
            sides[k] = {t[k], t[(k + 1) % 3],
                        edgeData(source, t[k]->point(), t[(k + 1) % 3]->point())};
        }
        addRegion(source, sides);
        continue;
      }
      indexEdges(source);
      for (const auto& sides : regions(source, pieces))
        addRegion(source, sides);
    }
  }

  /// Keeps the triangles that stay, those of each source face together in
  /// their order; returns where each source face's triangles start, and
  /// where the last ones end.
  std::vector<std::size_t> groupBySource(std::vector<Triangle>& triangles,
                                         const std::vector<int>& sources) const
  {
    const std::vector<bool> dropped = droppedTriangles(triangles, sources);
    std::vector<std::size_t> start(mSources.size() + 1, 0);
    for (std::size_t i = 0; i < triangles.size(); ++i)
      if (!dropped[i]) {
        if (sources[i] < 0 || static_cast<std::size_t>(sources[i]) >= mSources.size())
          throwError(eBadBodyGeometry);
        ++start[sources[i] + 1];
      }
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<Triangle> grouped(start.back());
    std::vector<std::size_t> at(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < triangles.size(); ++i)
      if (!dropped[i])
        grouped[at[sources[i]]++] = triangles[i];
    triangles = std::move(grouped);
    return start;
  }

  /// The source face over the result's vertices, each edge with its data;
  /// turned round, each edge runs back along the one before it.
  void addWhole(const Face& source, bool turned)
  {
    mLoop.clear();
    mData.clear();
    mBridges.clear();
    forLoop(source, [&](const Edge& e) {
      mLoop.push_back(copied(e.vertex()));
      mData.push_back(edgeData(e));
      mBridges.push_back(e.isBridge());
    });
    if (turned) {
      std::reverse(mLoop.begin() + 1, mLoop.end());
      std::reverse(mData.begin(), mData.end());
      std::reverse(mBridges.begin(), mBridges.end());
    }
    mBuild.addLoopFace(mLoop, mData, mBridges, faceData(source));
  }

  /// The result's vertex for a source vertex of a face kept whole: the one
  /// welded from the cut triangles' points where it borders them.
  Vertex* copied(const Vertex* v)
  {
    if (Vertex* const* found = mCopies.find(v))
      return *found;
    const Point3d& p = v->point();
    const auto welded = mWelded.find(std::tuple{p.x, p.y, p.z});
    return mCopies.emplace(v, welded != mWelded.end() ? welded->second : mBuild.vertex(p));
  }

  void addRegion(const Face& source, std::span<const Side> sides)
  {
    // Faces of the second operand turn round in a difference.
    Vector3d area;
    for (const Side& side : sides)
      area += side.from->point().asVector().cross(side.to->point().asVector());
    const Plane& plane = source.plane();
    mBuild.addRegionFaces(sides, area % plane.normal < 0.0 ? -plane : plane, faceData(source));
  }

  void indexEdges(const Face& source)
  {
    mFrom.clear();
    mTo.clear();
    forLoop(source, [&](const Edge& e) {
      mFrom.add(e.point(), &e);
      mTo.add(e.next()->point(), &e);
    });
    mFrom.sort();
    mTo.sort();
  }

  /// One new vertex per cluster of points within gEpsAbs.
  std::vector<Vertex*> weld(const std::vector<Point3d>& points)
  {
    struct Placed {
      Point3d point;
      std::size_t index;
    };
    std::vector<Placed> sorted(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
      sorted[i] = {points[i], i};
    // The points in order of their coordinates alone: the mesh lists them in
    // an order that can vary from run to run, and the vertices are made and
    // saved in this order. Points alike are welded into one vertex, so their
    // order among themselves does not matter. The points sorted beside their
    // indices spare looking each one up at every comparison.
    std::sort(sorted.begin(), sorted.end(), [](const Placed& a, const Placed& b) {
      const Point3d &p = a.point, &q = b.point;
      return std::tie(p.x, p.y, p.z) < std::tie(q.x, q.y, q.z);
    });
    std::vector<Vertex*> byIndex(points.size(), nullptr);
    // Sweep in x: only points within gEpsAbs in x can be welded.
    std::size_t lo = 0;
    for (std::size_t k = 0; k < sorted.size(); ++k) {
      const Point3d& p = sorted[k].point;
      Vertex*& welded = byIndex[sorted[k].index];
      while (sorted[lo].point.x < p.x - gEpsAbs)
        ++lo;
      for (std::size_t j = lo; j < k && !welded; ++j)
        if (sorted[j].point.distSqrd(p) <= gEpsAbsSqrd)
          welded = byIndex[sorted[j].index];
      if (!welded)
        welded = mBuild.vertex(p);
    }
    return byIndex;
  }

  /// The boundary sides of each edge-connected region of the triangles.
  std::vector<std::vector<Side>> regions(const Face& source, std::span<const Triangle> triangles)
  {
    const std::size_t n = triangles.size();
    DisjointSets sets(n);
    std::unordered_map<VertexPair, std::size_t, VertexPairHash> owner;
    for (std::size_t i = 0; i < n; ++i)
      for (int k = 0; k < 3; ++k) {
        const Vertex *a = triangles[i][k], *b = triangles[i][(k + 1) % 3];
        const auto [it, fresh] = owner.emplace(a < b ? std::pair{a, b} : std::pair{b, a}, i);
        if (!fresh)
          sets.join(i, it->second);
      }
    std::vector<std::vector<std::size_t>> groups(n);
    for (std::size_t i = 0; i < n; ++i)
      groups[sets.find(i)].push_back(i);
    std::vector<std::vector<Side>> out;
    for (const auto& group : groups) {
      if (group.empty())
        continue;
      // Sides met once, not cancelled by a neighbour running the other way.
      std::unordered_map<VertexPair, int, VertexPairHash> count;
      for (std::size_t i : group)
        for (int k = 0; k < 3; ++k) {
          const Vertex *a = triangles[i][k], *b = triangles[i][(k + 1) % 3];
          if (int& back = count[{b, a}]; back > 0)
            --back;
          else
            ++count[{a, b}];
        }
      std::vector<Side> sides;
      for (std::size_t i : group)
        for (int k = 0; k < 3; ++k) {
          Vertex *a = triangles[i][k], *b = triangles[i][(k + 1) % 3];
          if (int& c = count[{a, b}]; c > 0) {
            --c;
            sides.push_back({a, b, edgeData(source, a->point(), b->point())});
          }
        }
      out.push_back(std::move(sides));
    }
    return out;
  }

  /// The edges of a triangular source face under the triangle's sides in
  /// turn, when its corners are the face's points, either way round: then
  /// each side's edge is the one between its ends, as the search by points
  /// would find it. (It could find another only for a corner within the
  /// tolerance of the side across, a sliver, and a sliver alone in its face
  /// is dropped.)
  static std::optional<std::array<const Edge*, 3>> sourceEdges(const Face& source,
                                                               const Triangle& t)
  {
    if (source.edgeCount() != 3)
      return std::nullopt;
    const Edge* e = source.edgeLoop();
    for (int turn = 0; turn < 2 && e->point() != t[0]->point(); ++turn)
      e = e->next();
    const Point3d &from = e->point(), &next = e->next()->point(), &prev = e->prev()->point();
    if (from != t[0]->point())
      return std::nullopt;
    if (next == t[1]->point() && prev == t[2]->point())
      return std::array<const Edge*, 3>{e, e->next(), e->prev()};
    if (prev == t[1]->point() && next == t[2]->point())
      return std::array<const Edge*, 3>{e->prev(), e->next(), e};
    return std::nullopt;
  }

  /// Data of the source face's edge that the piece p to q lies on.
  EdgeData edgeData(const Face& source, const Point3d& p, const Point3d& q)
  {
    const Edge* found = nullptr;
    mFrom.forEach(p, [&](const Edge* e) {
      if (onSegment(q, e->point(), e->next()->point()))
        found = e;
    });
    if (!found)
      mTo.forEach(q, [&](const Edge* e) {
        if (onSegment(p, e->point(), e->next()->point()))
          found = e;
      });
    if (!found && static_cast<std::size_t>(source.edgeCount()) <= kMaxScannedEdges)
      forLoop(source, [&](const Edge& e) {
        if (!e.isBridge() && onSegment(p, e.point(), e.next()->point()) &&
            onSegment(q, e.point(), e.next()->point()))
          found = &e;
      });
    if (!found)
      return {nullptr, gDefaultColor, 0, 0};
    return edgeData(*found);
  }

  /// The edge's data with its curve copied into the result.
  EdgeData edgeData(const Edge& e)
  {
    EdgeData d = BodyBuilder::edgeData(e);
    d.curve = curve(d.curve);
    return d;
  }

  FaceData faceData(const Face& source)
  {
    FaceData d = BodyBuilder::faceData(source);
    if (d.surface) {
      auto [it, fresh] = mSurfaces.emplace(d.surface, nullptr);
      if (fresh)
        it->second = mBuild.surface(d.surface->clone());
      d.surface = it->second;
    }
    return d;
  }

  Curve* curve(const Curve* c)
  {
    if (!c)
      return nullptr;
    auto [it, fresh] = mCurves.emplace(c, nullptr);
    if (fresh)
      it->second = mBuild.curve(std::make_unique<Curve>(*c));
    return it->second;
  }

  BodyBuilder mBuild;
  const std::vector<const Face*>& mSources;
  /// The edges of the source face whose pieces are being made.
  EdgeIndex mFrom, mTo;
  std::unordered_map<const Surface*, Surface*> mSurfaces;
  std::unordered_map<const Curve*, Curve*> mCurves;
  /// For faces kept whole: the vertices welded from the triangles' points by
  /// those points, the source vertices copied, and the loop being made.
  std::map<std::tuple<double, double, double>, Vertex*> mWelded;
  PointerMap<Vertex, Vertex*> mCopies;
  std::vector<Vertex*> mLoop;
  std::vector<EdgeData> mData;
  std::vector<bool> mBridges;
};

/// A group for each body, numbered from 0 in order of first use, such that
/// the boxes of one group's bodies lie apart: each body takes the least group
/// that no body before it whose box meets its own is in.
std::vector<std::size_t> apartGroups(std::span<const Body* const> bodies)
{
  namespace bg = boost::geometry;
  namespace bgi = boost::geometry::index;
  using Point = bg::model::point<double, 3, bg::cs::cartesian>;
  using Box = bg::model::box<Point>;
  // Grown by half the tolerance: boxes closer than it then overlap.
  const double half = gEpsAbs / 2;
  bgi::rtree<std::pair<Box, std::size_t>, bgi::rstar<16>> placed;
  std::vector<std::size_t> group(bodies.size());
  std::vector<bool> taken;
  std::vector<std::pair<Box, std::size_t>> met;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const Interval3d box = bodies[i]->interval();
    const Box grown({box.lower.x - half, box.lower.y - half, box.lower.z - half},
                    {box.upper.x + half, box.upper.y + half, box.upper.z + half});
    met.clear();
    placed.query(bgi::intersects(grown), std::back_inserter(met));
    taken.assign(met.size() + 1, false);
    for (const auto& other : met)
      if (group[other.second] < taken.size())
        taken[group[other.second]] = true;
    group[i] = std::size_t(std::ranges::find(taken, false) - taken.begin());
    placed.insert({grown, i});
  }
  return group;
}

/// a op b through corefineNear() into out; false where that gives no answer
/// or pieces that do not close up, and the whole corefinement is to decide.
bool nearBoolean(const Body& a, const Body& b, MeshOperation op, Body& out)
{
  std::vector<const Face*> sources;
  std::optional<NearMesh> mesh = corefineNear(a, b, op, sources);
  if (!mesh)
    return false;
  try {
    ResultBuilder(out, sources).build(std::move(mesh->cut), mesh->whole);
    if (out.isValid(0))
      return true;
  } catch (ErrorCode) {
  }
  out = Body();
  return false;
}

} // namespace

Body Body::combine(const Body& a, const Body& b, int type)
{
  if (a.isNull() || b.isNull() || disjoint(a.interval(), b.interval())) {
    // Nothing to cut: the operands' shells are the answer as they are.
    if (type == kIntersection)
      return Body();
    Body out = a.mNegated ? a.positive() : a;
    if (type == kUnion)
      out.appendShells(b);
    return out;
  }
  std::vector<const Face*> sources;
  const MeshOperation op = type == kUnion          ? MeshOperation::kUnion
                           : type == kIntersection ? MeshOperation::kIntersection
                                                   : MeshOperation::kDifference;
  Body out;
  if (a.faceCount() + b.faceCount() >= kNearFaces && nearBoolean(a, b, op, out))
    return out;
  ResultBuilder(out, sources).build(corefine(a, b, op, sources));
  if (!out.isValid(0))
    throwError(eBadBodyGeometry);
  return out;
}

Body Body::boolean(const Body& a, const Body& b, int type)
{
  // Complements by De Morgan, so that only shells reach the mesh booleans.
  const bool na = a.mNegated && !a.isNull(), nb = b.mNegated && !b.isNull();
  auto negated = [](Body body) {
    body.mNegated = !body.isNull();
    return body;
  };
  switch (type) {
  case kUnion:
    if (na && nb)
      return negated(combine(a, b, kIntersection));
    if (nb)
      return negated(combine(b, a, kSubtraction));
    if (na)
      return negated(combine(a, b, kSubtraction));
    return combine(a, b, kUnion);
  case kIntersection:
    if (na && nb)
      return negated(combine(a, b, kUnion));
    if (nb)
      return combine(a, b, kSubtraction);
    if (na)
      return combine(b, a, kSubtraction);
    return combine(a, b, kIntersection);
  case kSubtraction:
    if (na && nb)
      return combine(b, a, kSubtraction);
    if (nb)
      return combine(a, b, kIntersection);
    if (na)
      return negated(combine(a, b, kUnion));
    return combine(a, b, kSubtraction);
  default:
    throwError(eBadInput);
  }
}

Body Body::positive() const
{
  Body out(*this);
  out.mNegated = false;
  return out;
}

void Body::appendShells(const Body& other)
{
  takeParts(other.positive());
  relink();
}

void Body::takeParts(Body&& other)
{
  auto move = [](auto& from, auto& to) {
    to.reserve(to.size() + from.size());
    for (auto& item : from)
      to.push_back(std::move(item));
    from.clear();
  };
  move(other.mVertices, mVertices);
  move(other.mEdges, mEdges);
  move(other.mFaces, mFaces);
  move(other.mSurfaces, mSurfaces);
  move(other.mCurves, mCurves);
  move(other.mCallerFaces, mCallerFaces);
  mVertexBlocks.take(std::move(other.mVertexBlocks));
  mEdgeBlocks.take(std::move(other.mEdgeBlocks));
  mFaceBlocks.take(std::move(other.mFaceBlocks));
  other.changed();
}

Body Body::unionOf(std::span<const Body* const> operands)
{
  std::vector<const Body*> bodies;
  for (const Body* body : operands)
    if (!body->isNull())
      bodies.push_back(body);
  Body out;
  if (std::ranges::any_of(bodies, &Body::isNegated)) {
    // Complements go through the booleans one by one, as De Morgan has them.
    for (const Body* body : bodies)
      out = boolean(out, *body, kUnion);
  } else {
    std::vector<Body> groups;
    const std::vector<std::size_t> group = apartGroups(bodies);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      if (group[i] == groups.size())
        groups.emplace_back();
      groups[group[i]].takeParts(bodies[i]->copy());
    }
    for (Body& joined : groups)
      joined.relink();
    // Neighbours in turn, the earlier on the left, until one body is left.
    for (std::size_t step = 1; step < groups.size(); step *= 2)
      for (std::size_t i = 0; i + step < groups.size(); i += 2 * step)
        groups[i] = combine(groups[i], groups[i + step], kUnion);
    if (!groups.empty())
      out = std::move(groups.front());
  }
  if (!operands.empty()) {
    const Body& first = *operands.front();
    out.setTag(first.tag());
    out.setFlags(first.flags());
    out.mHiddenLine = first.mHiddenLine;
  }
  return out;
}

namespace {

/// The corners of the face's loop and their mean.
struct FaceCorners {
  Face* face;
  std::vector<Point3d> corners;
  Point3d centre;
};

FaceCorners faceCorners(Face& face)
{
  FaceCorners out{&face, {}, {}};
  Vector3d sum;
  forLoop(face, [&](const Edge& e) {
    out.corners.push_back(e.point());
    sum += e.point().asVector();
  });
  out.centre = Point3d() + sum * (1.0 / double(std::max<std::size_t>(1, out.corners.size())));
  return out;
}

/// Whether the faces lie in one plane turned opposite ways on the same corners.
bool mirrored(const FaceCorners& a, const FaceCorners& b)
{
  if (a.corners.size() != b.corners.size() || !a.face->plane().isEqual(-b.face->plane()))
    return false;
  std::vector<bool> matched(b.corners.size());
  for (const Point3d& p : a.corners) {
    std::size_t k = 0;
    while (k < b.corners.size() && (matched[k] || p.distSqrd(b.corners[k]) > gEpsAbsSqrd))
      ++k;
    if (k == b.corners.size())
      return false;
    matched[k] = true;
  }
  return true;
}

/// The faces that have a mirrored partner among the others, both of each pair.
std::unordered_set<const Face*> mirroredFaces(const std::vector<Face*>& faces)
{
  std::vector<FaceCorners> items;
  items.reserve(faces.size());
  for (Face* f : faces)
    items.push_back(faceCorners(*f));
  // Mirrored faces have their centres within the tolerance: a sweep in x.
  std::sort(items.begin(), items.end(),
            [](const FaceCorners& a, const FaceCorners& b) { return a.centre.x < b.centre.x; });
  std::unordered_set<const Face*> dead;
  for (std::size_t i = 0; i < items.size(); ++i)
    for (std::size_t j = i + 1; !dead.count(items[i].face) && j < items.size() &&
                                items[j].centre.x <= items[i].centre.x + gEpsAbs;
         ++j)
      if (!dead.count(items[j].face) && items[i].centre.distSqrd(items[j].centre) <= gEpsAbsSqrd &&
          mirrored(items[i], items[j]))
        dead.insert({items[i].face, items[j].face});
  return dead;
}

} // namespace

Body Body::glue(const std::vector<Body>& parts)
{
  Body out;
  for (const Body& part : parts)
    if (!part.isNull()) {
      if (out.isNull())
        out = part.positive();
      else
        out.appendShells(part);
    }
  const std::unordered_set<const Face*> dead = mirroredFaces(out.mFaces);
  if (dead.empty())
    return out;
  BodyBuilder build(out);
  build.removeFaces(dead);
  build.weld();
  // A border one side split at a vertex the other lacks is split to match.
  if (build.splitAtVertices(build.pair()))
    build.pair();
  build.removeStraightVertices();
  build.finish();
  out.changed();
  if (!out.isValid(0))
    throwError(eBadBodyGeometry);
  return out;
}

void Body::adopt(Body&& result)
{
  const int tag = this->tag();
  const std::uint32_t flags = this->flags();
  result.mNextBody = mNextBody;
  result.mHiddenLine = mHiddenLine;
  *this = std::move(result);
  setTag(tag);
  setFlags(flags);
}

Body& Body::operator+=(const Body& other)
{
  adopt(boolean(*this, other, kUnion));
  return *this;
}

Body& Body::operator-=(const Body& other)
{
  adopt(boolean(*this, other, kSubtraction));
  return *this;
}

Body& Body::operator*=(const Body& other)
{
  adopt(boolean(*this, other, kIntersection));
  return *this;
}

Body Body::operator+(const Body& other) const
{
  return boolean(*this, other, kUnion);
}

Body Body::operator-(const Body& other) const
{
  return boolean(*this, other, kSubtraction);
}

Body Body::operator*(const Body& other) const
{
  return boolean(*this, other, kIntersection);
}

void Body::boolOper(const Body& other, int type)
{
  adopt(boolean(*this, other, type));
}

Body& Body::operator-=(const Plane& plane)
{
  section(plane);
  return *this;
}

void Body::section(const Plane& plane)
{
  const Vector3d& n = plane.normal;
  if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z) ||
      !std::isfinite(plane.d) || n.isNull())
    throwError(eBadPlane);
  if (isNull())
    return;
  bool ahead = false;
  for (const auto& v : mVertices)
    ahead = ahead || plane.dist(v->mPoint) > gEpsAbs;
  if (!ahead)
    return;
  // The half-space ahead of the plane, as a box far larger than the body
  // with one face in the plane.
  const Interval3d box = interval();
  const Point3d mid((box.lower.x + box.upper.x) / 2, (box.lower.y + box.upper.y) / 2,
                    (box.lower.z + box.upper.z) / 2);
  const Vector3d unit = n.unit();
  const double size = 2.0 * (box.lower.dist(box.upper) + std::fabs(plane.dist(mid))) + 1.0;
  const Point3d c = mid - unit * ((unit % mid.asVector()) + plane.d / n.length());
  const Vector3d u = unit.perpend() * size, v = unit.cross(unit.perpend()) * size;
  const Point3d square[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
  const Body cutter = extrusion(square, nullptr, 4, unit, unit * size);
  adopt(boolean(*this, cutter, kSubtraction));
}

} // namespace Formix
