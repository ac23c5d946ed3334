// FormixBodyBuilder.h - rebuilding the faces of a body: faces over plane
// regions with bridged holes, welding, stitching, merging and cleaning up.
#pragma once
#include "FormixBody.h"
#include "FormixCorefine.h"
#include "FormixPointerMap.h"
#include "FormixSettings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <numeric>
#include <span>
#include <unordered_set>
#include <vector>

namespace Formix {

/// Sets of the numbers 0 to n - 1, joined two at a time; each set is known by
/// its least number.
class DisjointSets {
public:
  explicit DisjointSets(std::size_t n) : mRoot(n) { std::iota(mRoot.begin(), mRoot.end(), 0); }
  std::size_t find(std::size_t i)
  {
    while (mRoot[i] != i)
      i = mRoot[i] = mRoot[mRoot[i]];
    return i;
  }
  /// Whether a and b were in two sets before.
  bool join(std::size_t a, std::size_t b)
  {
    const std::size_t ra = find(a), rb = find(b);
    mRoot[std::max(ra, rb)] = std::min(ra, rb);
    return ra != rb;
  }

private:
  std::vector<std::size_t> mRoot;
};

/// What an edge carries over from the edge it was made from.
struct EdgeData {
  Curve* curve = nullptr;
  int color = 0;
  int tag = 0;
  std::uint32_t flags = 0;
};

/// What a face carries over from the face it was made from.
struct FaceData {
  std::uintptr_t attrib = 0;
  int color = 0;
  int tag = 0;
  std::uint32_t flags = 0;
  Surface* surface = nullptr;
};

/// One directed side of a region's boundary; the region lies on its left.
struct Side {
  Vertex* from;
  Vertex* to;
  EdgeData data;
};

/// Calls f on every edge of the face's loop, in order.
template <class F> void forLoop(const Face& face, F&& f)
{
  Edge* e = face.edgeLoop();
  if (!e)
    return;
  do {
    Edge* next = e->next();
    f(*e);
    e = next;
  } while (e != face.edgeLoop());
}

class BodyBuilder {
public:
  explicit BodyBuilder(Body& body) : mBody(body) {}

  /// Room for so many more parts, taken at once instead of by doubling.
  void reserve(std::size_t vertices, std::size_t edges, std::size_t faces);
  Vertex* vertex(const Point3d& p) { return mBody.addVertex(p); }
  Surface* surface(std::unique_ptr<Surface> s) { return mBody.addSurface(std::move(s)); }
  Curve* curve(std::unique_ptr<Curve> c) { return mBody.addCurve(std::move(c)); }
  static EdgeData edgeData(const Edge& e);
  /// Takes over a face made by the caller, with its loop over new vertices
  /// and the curves of its arcs.
  void adoptFace(Face* face, const std::vector<Point3d>& points,
                 const std::vector<const PolygonVertexData*>& sources);
  static FaceData faceData(const Face& f);

  /// Faces over the regions the sides enclose in the plane (one or more outer
  /// loops and their holes), holes bridged by the one rule of Polygon::bridgeHoles.
  void addRegionFaces(std::span<const Side> sides, const Plane& plane, const FaceData& data);
  /// The vertices in order of their points, as they are saved.
  void sortVertices();
  /// A face over the loop of vertices, data[i] and bridges[i] for the edge
  /// from loop[i] to the next.
  void addLoopFace(std::span<Vertex* const> loop, std::span<const EdgeData> data,
                   const std::vector<bool>& bridges, const FaceData& face);

  /// Makes vertices within gEpsAbs one and drops the edges and faces that collapse.
  void weld();
  /// Splits edges alone between their two vertices where a vertex of another
  /// such edge lies on them; false when none was split.
  bool splitAtVertices();
  /// The same for the edges given by their places in the body, in order.
  bool splitAtVertices(std::span<const std::size_t> alone);
  /// Turns faces to agree with their neighbours, and each shell outward.
  void orient();
  /// Partners edges running the other way between the same vertices; edges
  /// that find none keep none. Returns the places in the body, in order, of
  /// the live edges alone between their two vertices.
  std::vector<std::size_t> pair();
  /// Drops every vertex between two collinear edges of the same two faces.
  void removeStraightVertices();
  /// Turns the face's loop round: each edge keeps its curve and runs from
  /// the next vertex to its own, as Body::flipOrientation turns them.
  static void reverseLoop(Face& face);
  /// Whether mergeCoplanarEntities makes the two neighbours one face.
  static bool mergeable(const Face& a, const Face& b);
  /// Makes each group (neighbouring faces of one plane and data, in body
  /// order) the faces over its region, as mergeCoplanarEntities would, in
  /// place and touching only the groups and their borders: for a closed body
  /// just made, whose partners are all set and whose only straight vertices
  /// can lie on the new faces. Lists and planes are brought up to date.
  void mergeInPlace(std::span<const std::vector<Face*>> groups);
  /// Flags bridges and approximating edges.
  void flagEdges();
  void removeFaces(const std::unordered_set<const Face*>& dead);
  /// Lists, planes; unused vertices, surfaces and curves go.
  void finish();

private:
  /// The loop's edges split into closed loops of sides, the region on their left.
  std::vector<std::vector<const Side*>> traceLoops(std::span<const Side> sides,
                                                   const Plane& plane) const;
  void unlinkEdge(Edge* e);
  /// Whether the vertex has exactly two edges leaving it, found round it
  /// through partners; they go into e1 and e2.
  static bool twoLeaving(const Vertex* v, Edge* from, Edge*& e1, Edge*& e2);
  /// Drops v, with its two leaving edges e1 and e2, when it lies between two
  /// collinear edges of the same two faces; returns whether it did.
  bool removeIfStraight(const Vertex* v, Edge* e1, Edge* e2);
  /// Most builds kill no edge: every edge is asked, so skip the table then.
  bool isDead(const Edge* e) const { return mDead.size() > 0 && mDead.find(e) != nullptr; }
  /// Links the items from first on into the circular list.
  template <class Items> static void linkTail(Items& items, std::size_t first)
  {
    for (std::size_t i = first == 0 ? 0 : first - 1; i < items.size(); ++i)
      items[i]->mNext = std::to_address(items[(i + 1) % items.size()]);
  }

  Body& mBody;
  /// Edges taken out of their loops, erased by finish.
  PointerMap<Edge, bool> mDead;
};

/// Triangles of the face's loop as index triples into its edges in loop order,
/// made in triangles, which the caller keeps from face to face to spare an
/// allocation a face; returns triangles.
const std::vector<std::array<int, 3>>& triangulateLoop(const Face& face, std::vector<Edge*>& edges,
                                                       std::vector<std::array<int, 3>>& triangles);

/// Body::contains() without the box tree of the faces that it keeps on the
/// body: for a few points, where building the tree costs more than going
/// through every face for each.
Body::Location locateWithoutIndex(const Body& body, const Point3d& p, Entity*& entity);

/// Whether two boxes lie apart by more than gEpsAbs along some axis.
inline bool disjoint(const Interval3d& a, const Interval3d& b)
{
  return a.upper.x < b.lower.x - gEpsAbs || b.upper.x < a.lower.x - gEpsAbs ||
         a.upper.y < b.lower.y - gEpsAbs || b.upper.y < a.lower.y - gEpsAbs ||
         a.upper.z < b.lower.z - gEpsAbs || b.upper.z < a.lower.z - gEpsAbs;
}

} // namespace Formix
