// FormixCorefine.cpp - the only file that includes CGAL: corefinement of two
// meshes with a visitor that carries every triangle's source face number.
#include "FormixCorefine.h"

#include "FormixBodyBuilder.h"
#include "FormixErrors.h"
#include "FormixPointerMap.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/connected_components.h>
#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Polygon_mesh_processing/self_intersections.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/box_intersection_d.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <tuple>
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

/// The faces of two operands, a's then b's, each with the box of its points
/// and whether that box meets the box of a face of the other operand.
struct FaceSet {
  std::vector<const Face*> faces;
  std::size_t firstOfB = 0;
  std::vector<bool> near;

  FaceSet(const Body& a, const Body& b)
  {
    add(a);
    firstOfB = faces.size();
    add(b);
    near.assign(faces.size(), false);
    using Box = CGAL::Box_intersection_d::Box_with_info_d<double, 3, std::size_t>;
    // Only faces within the other operand's box can meet its faces: the
    // pairs are then searched among few.
    const std::array<CGAL::Bbox_3, 2> within{bodyBox(b), bodyBox(a)};
    std::vector<Box> boxesA, boxesB;
    for (std::size_t i = 0; i < faces.size(); ++i) {
      const CGAL::Bbox_3 face = box(*faces[i]);
      if (CGAL::do_overlap(face, within[i < firstOfB ? 0 : 1]))
        (i < firstOfB ? boxesA : boxesB).emplace_back(face, i);
    }
    CGAL::box_intersection_d(boxesA.begin(), boxesA.end(), boxesB.begin(), boxesB.end(),
                             [&](const Box& x, const Box& y) {
                               near[x.info()] = true;
                               near[y.info()] = true;
                             });
  }

private:
  void add(const Body& body)
  {
    const Face* f = body.faceList();
    for (int i = 0; i < body.faceCount(); ++i, f = f->next())
      faces.push_back(f);
  }
  static CGAL::Bbox_3 bodyBox(const Body& body)
  {
    const Interval3d box = body.interval();
    return CGAL::Bbox_3(box.lower.x, box.lower.y, box.lower.z, box.upper.x, box.upper.y,
                        box.upper.z);
  }
  /// Grown by the tolerance, so that faces closer than it count as meeting.
  static CGAL::Bbox_3 box(const Face& face)
  {
    const Point3d& first = face.edgeLoop()->point();
    CGAL::Bbox_3 out(first.x, first.y, first.z, first.x, first.y, first.z);
    forLoop(face, [&](const Edge& e) {
      const Point3d& p = e.point();
      out += CGAL::Bbox_3(p.x, p.y, p.z, p.x, p.y, p.z);
    });
    return CGAL::Bbox_3(out.xmin() - gEpsAbs, out.ymin() - gEpsAbs, out.zmin() - gEpsAbs,
                        out.xmax() + gEpsAbs, out.ymax() + gEpsAbs, out.zmax() + gEpsAbs);
  }
};

/// Where a piece of one operand lies against the other.
enum class Side { kInside, kOutside, kOnSame, kOnOpposite };

/// Where a triangle of one operand lies against the other body, judged at
/// its centre without the other's box tree: only a few are asked; nothing where the centre is on an
/// edge of the other, or on one of its faces that the triangle does not lie in.
std::optional<Side> sideOf(const std::array<Point3d, 3>& t, const Body& other)
{
  const Point3d centre((t[0].x + t[1].x + t[2].x) / 3, (t[0].y + t[1].y + t[2].y) / 3,
                       (t[0].z + t[1].z + t[2].z) / 3);
  Entity* hit = nullptr;
  switch (locateWithoutIndex(other, centre, hit)) {
  case Body::kInside:
    return Side::kInside;
  case Body::kOutside:
    return Side::kOutside;
  case Body::kOnFace: {
    const Plane& plane = static_cast<const Face*>(hit)->plane();
    for (const Point3d& p : t)
      if (std::fabs(plane.dist(p)) > gEpsAbs)
        return std::nullopt;
    const Vector3d normal = (t[1] - t[0]).cross(t[2] - t[0]);
    return normal % plane.normal > 0 ? Side::kOnSame : Side::kOnOpposite;
  }
  default:
    return std::nullopt;
  }
}

/// Whether a piece of a (or of b) on that side of the other operand is part of
/// a op b: in a plane both share the same way round, a's piece stands for both.
bool kept(MeshOperation op, bool ofA, Side side)
{
  switch (op) {
  case MeshOperation::kUnion:
    return side == Side::kOutside || (ofA && side == Side::kOnSame);
  case MeshOperation::kIntersection:
    return side == Side::kInside || (ofA && side == Side::kOnSame);
  case MeshOperation::kDifference:
    return ofA ? side == Side::kOutside || side == Side::kOnOpposite : side == Side::kInside;
  }
  return false;
}

/// The larger of the triangles, the one whose centre judges its piece best.
bool larger(const std::array<Point3d, 3>& t, const std::array<Point3d, 3>& u)
{
  return (t[1] - t[0]).cross(t[2] - t[0]).lengthSqrd() >
         (u[1] - u[0]).cross(u[2] - u[0]).lengthSqrd();
}

/// Whether the body's own edges close it as corefine() asks of its mesh: each
/// edge has a partner running the other way, and going round each vertex
/// through partners passes every edge leaving it (shells meeting at a vertex
/// make a fan each).
bool closedManifold(const Body& body)
{
  std::size_t edges = 0;
  bool paired = true;
  PointerMap<Vertex, const Edge*> leaving(static_cast<std::size_t>(body.vertexCount()));
  std::vector<const Edge*> starts;
  const Face* f = body.faceList();
  for (int i = 0; i < body.faceCount() && paired; ++i, f = f->next())
    forLoop(*f, [&](const Edge& e) {
      const Edge* p = e.partner();
      paired = paired && p && p != &e && p->partner() == &e && p->vertex() == e.next()->vertex();
      if (const Edge*& start = leaving.emplace(e.vertex(), nullptr); !start) {
        start = &e;
        starts.push_back(&e);
      }
      ++edges;
    });
  if (!paired)
    return false;
  std::size_t corners = 0;
  for (const Edge* start : starts) {
    const Edge* e = start;
    do {
      ++corners;
      e = e->prev()->partner();
    } while (e != start && corners <= edges);
  }
  return corners == edges;
}

/// a op b with only the faces near the other operand corefined, or nothing
/// where the shortcut can't settle it.
class NearBoolean {
public:
  NearBoolean(const Body& a, const Body& b, MeshOperation op) : mBodies{&a, &b}, mOp(op), mSet(a, b)
  {
  }

  /// Whether few enough edges lie near the other operand to be worth it.
  bool worthIt() const
  {
    std::size_t near = 0, all = 0;
    for (std::size_t i = 0; i < mSet.faces.size(); ++i) {
      const auto n = static_cast<std::size_t>(mSet.faces[i]->edgeCount());
      all += n;
      near += mSet.near[i] ? n : 0;
    }
    return near > 0 && 2 * near <= all;
  }

  std::optional<NearMesh> run()
  {
    std::array<Mesh, 2> near;
    if (!split(near) || !judge(near) || !manifold(mOut.cut))
      return std::nullopt;
    return std::move(mOut);
  }

  const std::vector<const Face*>& faces() const { return mSet.faces; }

private:
  bool ofA(std::size_t face) const { return face < mSet.firstOfB; }

  /// The near faces' triangles into a mesh for each operand, corefined; the
  /// vertex each mesh vertex was made from is kept.
  bool split(std::array<Mesh, 2>& near)
  {
    for (int k = 0; k < 2; ++k) {
      PointerMap<Vertex, Mesh::Vertex_index> index(0);
      SourceMap source = sourceMap(near[k]);
      for (std::size_t i = 0; i < mSet.faces.size(); ++i) {
        if (!mSet.near[i] || ofA(i) != (k == 0))
          continue;
        for (const auto& t : triangulateLoop(*mSet.faces[i], mEdges, mPieces)) {
          std::array<Mesh::Vertex_index, 3> corners;
          for (int c = 0; c < 3; ++c) {
            const Vertex* v = mEdges[t[c]]->vertex();
            if (const Mesh::Vertex_index* found = index.find(v)) {
              corners[c] = *found;
            } else {
              const Point3d& p = v->point();
              corners[c] = index.emplace(v, near[k].add_vertex(Kernel::Point_3(p.x, p.y, p.z)));
              mOrigin[k].push_back(v);
            }
          }
          const FaceIndex added = near[k].add_face(corners[0], corners[1], corners[2]);
          if (added == Mesh::null_face())
            return false;
          source[added] = static_cast<int>(i);
        }
      }
    }
    mCut = {near[0].add_property_map<Mesh::Edge_index, bool>("e:cut", false).first,
            near[1].add_property_map<Mesh::Edge_index, bool>("e:cut", false).first};
    Mesh unused;
    try {
      PMP::corefine(near[0], near[1],
                    PMP::parameters::visitor(SourceVisitor(near[0], near[1], unused))
                        .edge_is_constrained_map(mCut[0]),
                    PMP::parameters::edge_is_constrained_map(mCut[1]));
    } catch (const std::exception&) {
      return false;
    }
    return true;
  }

  /// Groups of the far faces, joined across their shared edges, and of the
  /// pieces the cuts leave of the near ones, joined to the far faces they
  /// share a vertex with (no cut reaches a far face's vertex); each group is
  /// judged by one point and kept whole or not.
  bool judge(std::array<Mesh, 2>& near)
  {
    const std::size_t n = mSet.faces.size();
    std::array<Mesh::Property_map<FaceIndex, std::size_t>, 2> piece;
    std::array<std::size_t, 3> first{n, 0, 0};
    for (int k = 0; k < 2; ++k) {
      piece[k] = near[k].add_property_map<FaceIndex, std::size_t>("f:piece", 0).first;
      first[k + 1] =
          first[k] + PMP::connected_components(near[k], piece[k],
                                               PMP::parameters::edge_is_constrained_map(mCut[k]));
    }
    DisjointSets groups(first[2]);
    PointerMap<Face, std::size_t> number(n);
    for (std::size_t i = 0; i < n; ++i)
      number.emplace(mSet.faces[i], i);
    PointerMap<Vertex, std::size_t> farFaceAt(0);
    for (std::size_t i = 0; i < n; ++i)
      if (!mSet.near[i])
        forLoop(*mSet.faces[i], [&](const Edge& e) {
          const std::size_t* j = e.partner() ? number.find(e.partner()->face()) : nullptr;
          if (j && !mSet.near[*j])
            groups.join(i, *j);
          farFaceAt.emplace(e.vertex(), i);
        });
    for (int k = 0; k < 2; ++k)
      for (const FaceIndex f : near[k].faces())
        for (const Mesh::Vertex_index v : CGAL::vertices_around_face(near[k].halfedge(f), near[k]))
          if (v.idx() < mOrigin[k].size())
            if (const std::size_t* j = farFaceAt.find(mOrigin[k][v.idx()]))
              groups.join(first[k] + piece[k][f], *j);
    // A far face's triangle judges its group (it lies clear of the other
    // operand), else the largest triangle of its pieces.
    std::vector<std::optional<std::array<Point3d, 3>>> probe(first[2]);
    for (std::size_t i = 0; i < n; ++i)
      if (auto& best = probe[groups.find(i)]; !mSet.near[i] && !best)
        for (const auto& t : triangulateLoop(*mSet.faces[i], mEdges, mPieces)) {
          best = {mEdges[t[0]]->point(), mEdges[t[1]]->point(), mEdges[t[2]]->point()};
          break;
        }
    for (int k = 0; k < 2; ++k)
      for (const FaceIndex f : near[k].faces())
        if (const std::size_t root = groups.find(first[k] + piece[k][f]); root >= n) {
          const std::array<Point3d, 3> t = corners(near[k], f);
          if (!probe[root] || larger(t, *probe[root]))
            probe[root] = t;
        }
    std::vector<char> keep(first[2], 0);
    for (std::size_t g = 0; g < first[2]; ++g) {
      // Far faces that give no triangle to judge them by are not to be guessed.
      if (!probe[g] && g < n && !mSet.near[g] && groups.find(g) == g)
        return false;
      if (!probe[g])
        continue;
      const bool inA = g < n ? ofA(g) : g < first[1];
      const std::optional<Side> side = sideOf(*probe[g], *mBodies[inA ? 1 : 0]);
      if (!side || (g < n && (*side == Side::kOnSame || *side == Side::kOnOpposite)))
        return false;
      keep[g] = kept(mOp, inA, *side);
    }
    mOut.whole.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i)
      if (!mSet.near[i] && keep[groups.find(i)])
        mOut.whole[i] = mOp == MeshOperation::kDifference && !ofA(i) ? 2 : 1;
    for (int k = 0; k < 2; ++k)
      addPieces(near[k], [&](FaceIndex f) { return keep[groups.find(first[k] + piece[k][f])]; });
    return true;
  }

  /// Whether no side of the kept cut triangles is shared by more than two of
  /// them, by their points: the two operands' pieces meet there only along
  /// a cut, as the whole corefinement asks of a result (operands touching
  /// along an edge leave four).
  static bool manifold(const TriangleMesh& mesh)
  {
    using Key = std::tuple<double, double, double>;
    auto key = [&](int i) {
      const Point3d& p = mesh.points[static_cast<std::size_t>(i)];
      return Key{p.x, p.y, p.z};
    };
    std::map<std::pair<Key, Key>, int> sides;
    for (const auto& t : mesh.triangles)
      for (int k = 0; k < 3; ++k) {
        const Key u = key(t[k]), v = key(t[(k + 1) % 3]);
        if (++sides[u < v ? std::pair{u, v} : std::pair{v, u}] > 2)
          return false;
      }
    return true;
  }

  /// The triangles of the mesh that keep() takes, with their sources.
  template <class Keep> void addPieces(Mesh& mesh, Keep keep)
  {
    const SourceMap source = sourceMap(mesh);
    std::vector<int> index(mesh.number_of_vertices() + mesh.number_of_removed_vertices(), -1);
    for (const FaceIndex f : mesh.faces()) {
      if (!keep(f))
        continue;
      std::array<int, 3> t{};
      int c = 0;
      for (const Mesh::Vertex_index v : CGAL::vertices_around_face(mesh.halfedge(f), mesh)) {
        if (index[v] < 0) {
          const Kernel::Point_3& p = mesh.point(v);
          index[v] = static_cast<int>(mOut.cut.points.size());
          mOut.cut.points.emplace_back(p.x(), p.y(), p.z());
        }
        t[c++] = index[v];
      }
      // b's triangles turn round in a difference, as its faces face into a.
      if (mOp == MeshOperation::kDifference && !ofA(static_cast<std::size_t>(source[f])))
        std::swap(t[1], t[2]);
      mOut.cut.triangles.push_back(t);
      mOut.cut.sources.push_back(source[f]);
    }
  }

  static std::array<Point3d, 3> corners(const Mesh& mesh, FaceIndex f)
  {
    std::array<Point3d, 3> t;
    int c = 0;
    for (const Mesh::Vertex_index v : CGAL::vertices_around_face(mesh.halfedge(f), mesh)) {
      const Kernel::Point_3& p = mesh.point(v);
      t[c++] = Point3d(p.x(), p.y(), p.z());
    }
    return t;
  }

  std::array<const Body*, 2> mBodies;
  MeshOperation mOp;
  FaceSet mSet;
  std::array<Mesh::Property_map<Mesh::Edge_index, bool>, 2> mCut;
  /// The vertex each near mesh's vertex was made from, by its index there.
  std::array<std::vector<const Vertex*>, 2> mOrigin;
  std::vector<Edge*> mEdges;
  std::vector<std::array<int, 3>> mPieces;
  NearMesh mOut;
};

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

std::optional<NearMesh> corefineNear(const Body& a, const Body& b, MeshOperation op,
                                     std::vector<const Face*>& sources)
{
  if (a.isNegated() || b.isNegated())
    return std::nullopt;
  NearBoolean boolean(a, b, op);
  // Operands are refused as corefine() refuses them, though most of their
  // faces never reach the corefinement.
  if (!boolean.worthIt() || !closedManifold(a) || !closedManifold(b))
    return std::nullopt;
  std::optional<NearMesh> out = boolean.run();
  if (out)
    sources = boolean.faces();
  return out;
}

struct CorefineOperands::Meshes {
  Mesh a, b, runA, runB;
};

CorefineOperands::CorefineOperands(const Body& a, const Body& b)
    : mMeshes(std::make_unique<Meshes>())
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
