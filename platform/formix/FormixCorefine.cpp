// FormixCorefine.cpp - the only file that includes CGAL: corefinement of two
// meshes with a visitor that carries every triangle's source face number.
#include "FormixCorefine.h"

#include "FormixBodyBuilder.h"
#include "FormixErrors.h"
#include "FormixPointerMap.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Polygon_mesh_processing/self_intersections.h>
#include <CGAL/Surface_mesh.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

namespace Formix {

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Mesh = CGAL::Surface_mesh<Kernel::Point_3>;
using FaceIndex = Mesh::Face_index;
using SourceMap = Mesh::Property_map<FaceIndex, int>;
namespace PMP = CGAL::Polygon_mesh_processing;

SourceMap sourceMap(Mesh& mesh)
{
  return mesh.add_property_map<FaceIndex, int>("f:source", -1).first;
}

/// Halfedges by the two ends of their edge, kept at most half full: a heap
/// node per edge costs more than adding the face, and probing a fuller table
/// more than its room.
using EdgeTable = FlatMap<std::uint64_t, Mesh::Halfedge_index, ~std::uint64_t(0), 50>;

/// A closed mesh under construction, a triangle at a time. Its parts are
/// numbered by the build itself in property arrays sized at once: growing
/// every array part by part costs more than the linking. An edge is found by
/// its two ends in a table, as the mesh's own search walks round the end
/// vertex, so that a fan of n triangles (the cap of a finely faceted cylinder)
/// would cost n squared steps. Each halfedge is linked straight to its own
/// triangle's next side and each vertex to the side into it of its last
/// triangle: that is what the mesh's face rules leave in a closed mesh,
/// without the border links they keep up for every face on the way.
class MeshBuild : public Mesh {
public:
  MeshBuild(std::size_t vertices, std::size_t edges, std::size_t faces) : mEdges(edges)
  {
    resize(size(vertices), size(edges), size(faces));
  }

  /// The next vertex, of all that the build was sized for, at p.
  Vertex_index addVertex(const Kernel::Point_3& p)
  {
    const Vertex_index v(mMade.vertices++);
    point(v) = p;
    return v;
  }

  /// The triangle over three different vertices; the null face where one of
  /// its edges has its two sides already or one running the same way.
  FaceIndex addTriangle(const std::array<Vertex_index, 3>& v)
  {
    makeRoom();
    const std::array<Halfedge_index, 3> h{side(v[0], v[1]), side(v[1], v[2]), side(v[2], v[0])};
    if (std::ranges::find(h, null_halfedge()) != h.end())
      return null_face();
    const FaceIndex f(mMade.faces++);
    set_halfedge(f, h[2]);
    linkCorner(h[0], h[1], v[1], f);
    linkCorner(h[1], h[2], v[2], f);
    linkCorner(h[2], h[0], v[0], f);
    return f;
  }

  /// The mesh made, without the room left over; throws eBadBodyGeometry
  /// unless it is closed and its triangles make one fan round each vertex.
  Mesh finish() &&
  {
    resize(mMade.vertices, mMade.edges, mMade.faces);
    if (mPaired != mMade.edges || !oneFanRoundEachVertex())
      throwError(eBadBodyGeometry);
    return std::move(static_cast<Mesh&>(*this));
  }

private:
  static size_type size(std::size_t count) { return static_cast<size_type>(count); }

  /// Room for one more triangle: the sizes given are only estimates.
  void makeRoom()
  {
    if (mMade.edges + 3 <= num_edges() && mMade.faces < num_faces())
      return;
    resize(num_vertices(), std::max(mMade.edges + 3, num_edges() * 3 / 2),
           std::max(mMade.faces + 1, num_faces() * 3 / 2));
  }

  /// The side into corner v of face f, followed by the side out of it.
  void linkCorner(Halfedge_index in, Halfedge_index out, Vertex_index v, FaceIndex f)
  {
    set_face(in, f);
    set_next(in, out);
    set_halfedge(v, in);
  }

  static std::uint64_t key(Vertex_index a, Vertex_index b)
  {
    const std::uint64_t lo = std::min(a.idx(), b.idx()), hi = std::max(a.idx(), b.idx());
    return lo << 32 | hi;
  }

  /// The halfedge from u to v for a new triangle: a new edge's first one,
  /// or the other side of the edge made by a triangle before; null where that
  /// side is taken or the edge runs from u to v already.
  Halfedge_index side(Vertex_index u, Vertex_index v)
  {
    Halfedge_index& first = mEdges.emplace(key(u, v), null_halfedge());
    if (first == null_halfedge()) {
      first = Halfedge_index(2 * mMade.edges++);
      set_target(first, v);
      set_target(opposite(first), u);
      return first;
    }
    const Halfedge_index second = opposite(first);
    if (target(first) == v || face(second) != null_face())
      return null_halfedge();
    ++mPaired;
    return second;
  }

  /// Whether going once round each vertex passes every corner: a vertex
  /// where shells meet has a fan for each, and going round it stays in one.
  bool oneFanRoundEachVertex() const
  {
    std::size_t corners = 0;
    for (const Vertex_index v : vertices()) {
      const Halfedge_index start = halfedge(v);
      if (start == null_halfedge())
        continue;
      Halfedge_index h = start;
      do {
        ++corners;
        h = opposite(next(h));
      } while (h != start);
    }
    return corners == 3 * std::size_t(mMade.faces);
  }

  EdgeTable mEdges;
  /// How many of each part are in use.
  struct {
    size_type vertices = 0, edges = 0, faces = 0;
  } mMade;
  /// How many edges have their second side.
  size_type mPaired = 0;
};

/// The triangles of the body's faces, each carrying the number its face gets
/// in faces, made straight from the faces: no copy of the body as triangles
/// is alive beside the mesh.
Mesh toCgal(const Body& body, std::vector<const Face*>& faces)
{
  // A face of n edges makes n - 2 triangles (more only round bridged holes).
  const auto triangles =
      static_cast<std::size_t>(std::max(0, body.edgeCount() - 2 * body.faceCount()));
  MeshBuild build(static_cast<std::size_t>(body.vertexCount()), triangles * 3 / 2, triangles);
  PointerMap<Vertex, Mesh::Vertex_index> index(body.vertexCount());
  const Vertex* v = body.vertexList();
  for (int i = 0; i < body.vertexCount(); ++i, v = v->next()) {
    const Point3d& p = v->point();
    index.emplace(v, build.addVertex(Kernel::Point_3(p.x, p.y, p.z)));
  }
  auto indexOf = [&](const Edge* e) {
    const Mesh::Vertex_index* i = index.find(e->vertex());
    if (!i)
      throwError(eBadBodyGeometry);
    return *i;
  };
  SourceMap source = sourceMap(build);
  std::vector<Edge*> edges;
  std::vector<std::array<int, 3>> pieces;
  faces.reserve(faces.size() + static_cast<std::size_t>(body.faceCount()));
  const Face* f = body.faceList();
  for (int i = 0; i < body.faceCount(); ++i, f = f->next()) {
    for (const auto& t : triangulateLoop(*f, edges, pieces)) {
      const std::array<Mesh::Vertex_index, 3> corners{indexOf(edges[t[0]]), indexOf(edges[t[1]]),
                                                      indexOf(edges[t[2]])};
      const FaceIndex added = build.addTriangle(corners);
      if (added == Mesh::null_face())
        throwError(eBadBodyGeometry);
      source[added] = static_cast<int>(faces.size());
    }
    faces.push_back(f);
  }
  return std::move(build).finish();
}

TriangleMesh fromCgal(Mesh& mesh)
{
  TriangleMesh out;
  const SourceMap source = sourceMap(mesh);
  std::vector<int> index(mesh.number_of_vertices() + mesh.number_of_removed_vertices(), -1);
  for (const Mesh::Vertex_index v : mesh.vertices()) {
    const Kernel::Point_3& p = mesh.point(v);
    index[v] = static_cast<int>(out.points.size());
    out.points.emplace_back(CGAL::to_double(p.x()), CGAL::to_double(p.y()), CGAL::to_double(p.z()));
  }
  for (const FaceIndex f : mesh.faces()) {
    std::array<int, 3> t{};
    int k = 0;
    for (const Mesh::Vertex_index v : CGAL::vertices_around_face(mesh.halfedge(f), mesh))
      t[k++] = index[v];
    out.triangles.push_back(t);
    out.sources.push_back(source[f]);
  }
  return out;
}

/// Copies the source number onto every piece of a split triangle and onto
/// every triangle copied into the result. The maps are looked up once: a
/// lookup by name for every triangle costs more than the copying.
class SourceVisitor : public PMP::Corefinement::Default_visitor<Mesh> {
public:
  SourceVisitor(Mesh& a, Mesh& b, Mesh& out)
      : mMeshes{&a, &b, &out}, mMaps{sourceMap(a), sourceMap(b), sourceMap(out)}
  {
  }
  void before_subface_creations(FaceIndex split, const Mesh& mesh) { mSplit = map(mesh)[split]; }
  void after_subface_created(FaceIndex piece, const Mesh& mesh) { map(mesh)[piece] = mSplit; }
  void after_face_copy(FaceIndex from, const Mesh& fromMesh, FaceIndex to, const Mesh& toMesh)
  {
    map(toMesh)[to] = map(fromMesh)[from];
  }

private:
  SourceMap map(const Mesh& mesh) const
  {
    for (int i = 0; i < 2; ++i)
      if (mMeshes[i] == &mesh)
        return mMaps[i];
    return mMaps[2];
  }
  std::array<const Mesh*, 3> mMeshes;
  std::array<SourceMap, 3> mMaps;
  int mSplit = -1;
};

/// a op b into out, every triangle keeping its source number; false where
/// CGAL refuses the operands (such as ones that intersect themselves) or the
/// result is not a manifold.
bool corefineInto(Mesh& a, Mesh& b, Mesh& out, MeshOperation op)
{
  const auto params = PMP::parameters::visitor(SourceVisitor(a, b, out));
  try {
    switch (op) {
    case MeshOperation::kUnion:
      return PMP::corefine_and_compute_union(a, b, out, params);
    case MeshOperation::kIntersection:
      return PMP::corefine_and_compute_intersection(a, b, out, params);
    case MeshOperation::kDifference:
      return PMP::corefine_and_compute_difference(a, b, out, params);
    }
  } catch (const std::exception&) {
  }
  return false;
}

} // namespace

TriangleMesh corefine(const Body& a, const Body& b, MeshOperation op,
                      std::vector<const Face*>& sources)
{
  Mesh ma = toCgal(a, sources);
  Mesh mb = toCgal(b, sources);
  Mesh out;
  if (!corefineInto(ma, mb, out, op))
    throwError(eBadBodyGeometry);
  // The corefined operands are done with: let them go before the result is copied.
  ma = Mesh();
  mb = Mesh();
  return fromCgal(out);
}

struct CorefineOperands::Meshes {
  Mesh a, b, runA, runB;
};

CorefineOperands::CorefineOperands(const Body& a, const Body& b) : mMeshes(std::make_unique<Meshes>())
{
  std::vector<const Face*> sources;
  mMeshes->a = toCgal(a, sources);
  mMeshes->b = toCgal(b, sources);
}

CorefineOperands::~CorefineOperands() = default;

void CorefineOperands::prepare()
{
  mMeshes->runA = mMeshes->a;
  mMeshes->runB = mMeshes->b;
}

long CorefineOperands::run(MeshOperation op)
{
  Mesh out;
  if (!corefineInto(mMeshes->runA, mMeshes->runB, out, op))
    return -1;
  return static_cast<long>(out.number_of_faces());
}

bool selfIntersects(const Body& body)
{
  std::vector<const Face*> faces;
  return PMP::does_self_intersect(toCgal(body, faces));
}

} // namespace Formix
