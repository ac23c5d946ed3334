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

/// Halfedges by the two ends of their edge, kept at most three quarters full:
/// a heap node per edge costs more than adding the face.
using EdgeTable = FlatMap<std::uint64_t, Mesh::Halfedge_index, ~std::uint64_t(0), 75>;

/// A mesh under construction that finds an edge by its two ends in a table.
/// The mesh's own search walks round the end vertex, so a fan of n triangles
/// (the cap of a finely faceted cylinder) would cost n squared steps. Faces
/// are still added by the mesh library's own rules, through the two functions
/// below, so the mesh comes out the same.
class MeshBuild : public Mesh {
public:
  explicit MeshBuild(std::size_t edges) : mEdges(edges) {}

  /// The halfedge from u to v, or the null halfedge.
  Halfedge_index find(Vertex_index u, Vertex_index v) const
  {
    const Halfedge_index* h = mEdges.find(key(u, v));
    if (!h)
      return null_halfedge();
    return target(*h) == v ? *h : opposite(*h);
  }
  Edge_index addEdge(Vertex_index from, Vertex_index to)
  {
    const Halfedge_index h = add_edge(from, to);
    mEdges.emplace(key(from, to), h);
    return edge(h);
  }

private:
  static std::uint64_t key(Vertex_index a, Vertex_index b)
  {
    const std::uint64_t lo = std::min(a.idx(), b.idx()), hi = std::max(a.idx(), b.idx());
    return lo << 32 | hi;
  }

  EdgeTable mEdges;
};

} // namespace
} // namespace Formix

template <> struct boost::graph_traits<Formix::MeshBuild> : boost::graph_traits<Formix::Mesh> {
};

namespace Formix {
namespace {

// The face adder finds these by argument-dependent lookup before its own.
std::pair<Mesh::Halfedge_index, bool> halfedge(Mesh::Vertex_index u, Mesh::Vertex_index v,
                                               const MeshBuild& mesh)
{
  const Mesh::Halfedge_index h = mesh.find(u, v);
  return {h, h != Mesh::null_halfedge()};
}

Mesh::Edge_index add_edge(Mesh::Vertex_index from, Mesh::Vertex_index to, MeshBuild& mesh)
{
  return mesh.addEdge(from, to);
}

/// The triangles of the body's faces, each carrying the number its face gets
/// in faces, made straight from the faces: no copy of the body as triangles
/// is alive beside the mesh.
Mesh toCgal(const Body& body, std::vector<const Face*>& faces)
{
  // A face of n edges makes n - 2 triangles (more only round bridged holes).
  const auto triangles =
      static_cast<std::size_t>(std::max(0, body.edgeCount() - 2 * body.faceCount()));
  MeshBuild build(triangles * 3 / 2);
  build.reserve(body.vertexCount(), triangles * 3 / 2, triangles);
  PointerMap<Vertex, Mesh::Vertex_index> index(body.vertexCount());
  const Vertex* v = body.vertexList();
  for (int i = 0; i < body.vertexCount(); ++i, v = v->next()) {
    const Point3d& p = v->point();
    index.emplace(v, build.add_vertex(Kernel::Point_3(p.x, p.y, p.z)));
  }
  auto indexOf = [&](const Edge* e) {
    const Mesh::Vertex_index* i = index.find(e->vertex());
    if (!i)
      throwError(eBadBodyGeometry);
    return *i;
  };
  SourceMap source = sourceMap(build);
  std::vector<Edge*> edges;
  const Face* f = body.faceList();
  for (int i = 0; i < body.faceCount(); ++i, f = f->next()) {
    for (const auto& t : triangulateLoop(*f, edges)) {
      const std::array<Mesh::Vertex_index, 3> corners{indexOf(edges[t[0]]), indexOf(edges[t[1]]),
                                                      indexOf(edges[t[2]])};
      const FaceIndex added = CGAL::Euler::add_face(corners, build);
      if (added == Mesh::null_face())
        throwError(eBadBodyGeometry);
      source[added] = static_cast<int>(faces.size());
    }
    faces.push_back(f);
  }
  Mesh mesh(std::move(static_cast<Mesh&>(build)));
  if (!CGAL::is_closed(mesh))
    throwError(eBadBodyGeometry);
  return mesh;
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

} // namespace

TriangleMesh corefine(const Body& a, const Body& b, MeshOperation op,
                      std::vector<const Face*>& sources)
{
  Mesh ma = toCgal(a, sources);
  Mesh mb = toCgal(b, sources);
  Mesh out;
  const auto params = PMP::parameters::visitor(SourceVisitor(ma, mb, out));
  bool manifold = false;
  try {
    switch (op) {
    case MeshOperation::kUnion:
      manifold = PMP::corefine_and_compute_union(ma, mb, out, params);
      break;
    case MeshOperation::kIntersection:
      manifold = PMP::corefine_and_compute_intersection(ma, mb, out, params);
      break;
    case MeshOperation::kDifference:
      manifold = PMP::corefine_and_compute_difference(ma, mb, out, params);
      break;
    }
  } catch (const std::exception&) {
    // Operands CGAL cannot take, such as ones that intersect themselves.
    throwError(eBadBodyGeometry);
  }
  if (!manifold)
    throwError(eBadBodyGeometry);
  // The corefined operands are done with: let them go before the result is copied.
  ma = Mesh();
  mb = Mesh();
  return fromCgal(out);
}

bool selfIntersects(const Body& body)
{
  std::vector<const Face*> faces;
  return PMP::does_self_intersect(toCgal(body, faces));
}

} // namespace Formix
