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
#include <span>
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
/// (the cap of a finely faceted cylinder) would cost n squared steps.
/// Its parts are numbered by the build itself in property arrays sized at
/// once: growing every array part by part costs more than the linking.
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

  /// The mesh made, without the room left over.
  Mesh finish() &&
  {
    resize(mMade.vertices, mMade.edges, mMade.faces);
    return std::move(static_cast<Mesh&>(*this));
  }

  /// The triangle added by the mesh library's own face rules, step for step,
  /// so that the mesh comes out the same, without the lists those rules
  /// allocate for every face; the null face where they refuse it. The
  /// corners are three different vertices.
  FaceIndex addTriangle(const std::array<Vertex_index, 3>& v)
  {
    std::array<Halfedge_index, 3> h;
    std::array<bool, 3> fresh{};
    for (int i = 0; i < 3; ++i) {
      const Halfedge_index at = halfedge(v[i]);
      if (at != null_halfedge() && borderAround(at) == null_halfedge())
        return null_face(); // a vertex closed all round takes no more faces
      h[i] = find(v[i], v[(i + 1) % 3]);
      fresh[i] = h[i] == null_halfedge();
      if (!fresh[i] && !is_border(h[i]))
        return null_face();
    }
    Links links;
    if (!relinkPatches(h, fresh, links))
      return null_face();
    makeRoom();
    for (int i = 0; i < 3; ++i)
      if (fresh[i]) {
        h[i] = newEdge(v[i], v[(i + 1) % 3]);
        mEdges.emplace(key(v[i], v[(i + 1) % 3]), h[i]);
        set_face(opposite(h[i]), null_face());
      }
    const FaceIndex f(mMade.faces++);
    set_halfedge(f, h[2]);
    for (int i = 0; i < 3; ++i) {
      const int ii = (i + 1) % 3;
      if (fresh[i] || fresh[ii])
        linkCorner(v[ii], h[i], h[ii], fresh[i], fresh[ii], links);
      set_face(h[i], f);
    }
    for (const auto& [from, to] : std::span(links.items.data(), links.count))
      set_next(from, to);
    for (const Vertex_index corner : v)
      adjustIncoming(corner);
    return f;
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

  /// The next edge, as halfedges from u to v (returned) and back.
  Halfedge_index newEdge(Vertex_index u, Vertex_index v)
  {
    const Halfedge_index h(2 * mMade.edges++);
    set_target(h, v);
    set_target(opposite(h), u);
    return h;
  }

  /// The next links to set once the face is in, in the order they are set.
  struct Links {
    std::array<std::pair<Halfedge_index, Halfedge_index>, 18> items;
    std::size_t count = 0;
    void add(Halfedge_index from, Halfedge_index to) { items[count++] = {from, to}; }
  };

  static std::uint64_t key(Vertex_index a, Vertex_index b)
  {
    const std::uint64_t lo = std::min(a.idx(), b.idx()), hi = std::max(a.idx(), b.idx());
    return lo << 32 | hi;
  }

  /// The halfedge from u to v, or the null halfedge.
  Halfedge_index find(Vertex_index u, Vertex_index v) const
  {
    const Halfedge_index* h = mEdges.find(key(u, v));
    if (!h)
      return null_halfedge();
    return target(*h) == v ? *h : opposite(*h);
  }

  /// The first border halfedge going once round the target of h from h on, or null.
  Halfedge_index borderAround(Halfedge_index h) const
  {
    const Halfedge_index start = h;
    do {
      if (is_border(h))
        return h;
      h = opposite(next(h));
    } while (h != start);
    return null_halfedge();
  }

  /// Where two sides of the new face are there already but not one after the
  /// other, the patch between them moves to a free gap round their vertex;
  /// false when there is none.
  bool relinkPatches(const std::array<Halfedge_index, 3>& h, const std::array<bool, 3>& fresh,
                     Links& links) const
  {
    for (int i = 0; i < 3; ++i) {
      const int ii = (i + 1) % 3;
      if (fresh[i] || fresh[ii] || next(h[i]) == h[ii])
        continue;
      Halfedge_index borderPrev = opposite(h[ii]);
      do
        borderPrev = opposite(next(borderPrev));
      while (!is_border(borderPrev) || borderPrev == h[i]);
      const Halfedge_index borderNext = next(borderPrev);
      if (borderNext == h[ii])
        return false;
      links.add(borderPrev, next(h[i]));
      links.add(prev(h[ii]), borderNext);
      links.add(h[i], h[ii]);
    }
    return true;
  }

  /// The links round corner v between the new face's sides in and out, one
  /// of them or both new.
  void linkCorner(Vertex_index v, Halfedge_index in, Halfedge_index out, bool freshIn,
                  bool freshOut, Links& links)
  {
    const Halfedge_index outerPrev = opposite(out), outerNext = opposite(in);
    if (!freshOut) {
      const Halfedge_index borderPrev = prev(out);
      links.add(borderPrev, outerNext);
      set_halfedge(v, borderPrev);
    } else if (!freshIn) {
      links.add(outerPrev, next(in));
      set_halfedge(v, outerPrev);
    } else {
      // Both new: join a border round v if there is one.
      Halfedge_index hv = halfedge(v);
      if (hv != null_halfedge() && !is_border(hv))
        hv = borderAround(hv);
      if (hv == null_halfedge()) {
        set_halfedge(v, outerPrev);
        links.add(outerPrev, outerNext);
      } else {
        links.add(hv, outerNext);
        links.add(outerPrev, next(hv));
      }
    }
    links.add(in, out);
  }

  /// Points v's halfedge at a border halfedge into v when there is one.
  void adjustIncoming(Vertex_index v)
  {
    Halfedge_index h = halfedge(v);
    if (h == null_halfedge())
      return;
    if (target(h) != v) {
      h = opposite(h);
      set_halfedge(v, h);
    }
    const Halfedge_index start = h;
    do {
      if (face(h) == null_face()) {
        set_halfedge(v, h);
        return;
      }
      h = opposite(next(h));
    } while (h != start);
  }

  EdgeTable mEdges;
  /// How many of each part are in use.
  struct {
    size_type vertices = 0, edges = 0, faces = 0;
  } mMade;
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
  Mesh mesh = std::move(build).finish();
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
