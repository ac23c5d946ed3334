// FormixQuery.cpp - CGAL's box tree and convex hull behind plain types.
#include "FormixQuery.h"

#include "FormixErrors.h"

#include <CGAL/AABB_traits.h>
#include <CGAL/AABB_tree.h>
#include <CGAL/AABB_triangle_primitive.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/convex_hull_3.h>

#include <algorithm>
#include <cmath>

namespace Formix {

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using KPoint = Kernel::Point_3;
using KTriangle = Kernel::Triangle_3;
using KSegment = Kernel::Segment_3;
using Iterator = std::vector<KTriangle>::const_iterator;
using Primitive = CGAL::AABB_triangle_primitive<Kernel, Iterator>;
using Tree = CGAL::AABB_tree<CGAL::AABB_traits<Kernel, Primitive>>;

KPoint kpoint(const Point3d& p)
{
  return {p.x, p.y, p.z};
}

/// Directions for rays out of a point: spread, and unlikely to run along the
/// axis-aligned faces buildings are made of.
const std::array<Vector3d, 8> kRays = {
    Vector3d(0.5773, 0.5774, 0.5775),  Vector3d(-0.6131, 0.3217, 0.7213),
    Vector3d(0.2311, -0.8419, 0.4877), Vector3d(-0.3011, -0.4103, -0.8607),
    Vector3d(0.8812, 0.1207, -0.4571), Vector3d(-0.7409, 0.6611, -0.1183),
    Vector3d(0.1031, 0.9127, -0.3955), Vector3d(0.4519, -0.2291, -0.8624)};

} // namespace

// Entry i of faces belongs to entry i of triangles. The tree refers to the triangles by iterator,
// so that vector must not grow or move its elements once the tree is filled.
struct FaceTree::Impl {
  std::vector<KTriangle> triangles;
  std::vector<int> faces;
  Tree tree;
  double reach = 0.0;
};

FaceTree::FaceTree(std::vector<Triangle> triangles, std::vector<int> faces)
    : mImpl(std::make_unique<Impl>())
{
  mImpl->triangles.reserve(triangles.size());
  for (const Triangle& t : triangles) {
    mImpl->triangles.emplace_back(kpoint(t[0]), kpoint(t[1]), kpoint(t[2]));
    // The reach is the largest absolute coordinate, so no corner lies farther from the origin than
    // reach times the square root of 3.
    for (const Point3d& p : t)
      mImpl->reach = std::max({mImpl->reach, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
  }
  mImpl->faces = std::move(faces);
  // Insertion has to wait until the triangle vector is complete, as a later reallocation would
  // leave the tree with dangling iterators.
  mImpl->tree.insert(mImpl->triangles.cbegin(), mImpl->triangles.cend());
  mImpl->tree.build();
}

// The destructor is defined here because unique_ptr needs the complete Impl to delete it.
FaceTree::~FaceTree() = default;

// The test region is a cube, not a ball: with margin 1, a triangle touching only its corner, about
// 1.73 from p, is still reported.
std::vector<int> FaceTree::facesNear(const Point3d& p, double margin) const
{
  std::vector<Primitive::Id> hits;
  const CGAL::Bbox_3 box(p.x - margin, p.y - margin, p.z - margin, p.x + margin, p.y + margin,
                         p.z + margin);
  mImpl->tree.all_intersected_primitives(box, std::back_inserter(hits));
  std::vector<int> out;
  // A hit is an iterator, so its distance from the start of the vector is the index into faces.
  for (const auto& it : hits)
    out.push_back(mImpl->faces[it - mImpl->triangles.cbegin()]);
  // Several triangles may carry the same face number. Sorting brings the repeats together, which
  // unique needs to drop them.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// Results are fractions of the way from a to b, in ascending order. Repeats stay: a crossing on an
// edge shared by two triangles can appear twice.
std::vector<double> FaceTree::crossings(const Point3d& a, const Point3d& b) const
{
  const KSegment segment(kpoint(a), kpoint(b));
  // A zero-length segment would make param divide by zero.
  if (segment.is_degenerate())
    return {};
  std::vector<Tree::Intersection_and_primitive_id<KSegment>::Type> hits;
  mImpl->tree.all_intersections(segment, std::back_inserter(hits));
  const Vector3d ab = b - a;
  // Projects q onto ab. With a at the origin, b at (10,0,0) and q at (4,0,0), this gives 40 / 100
  // = 0.4.
  auto param = [&](const KPoint& q) {
    return (Point3d(q.x(), q.y(), q.z()) - a) % ab / ab.lengthSqrd();
  };
  std::vector<double> out;
  for (const auto& hit : hits) {
    if (const KPoint* q = boost::get<KPoint>(&hit.first))
      out.push_back(param(*q));
    else if (const KSegment* s = boost::get<KSegment>(&hit.first)) {
      // A segment lying in a triangle's plane overlaps it along a stretch, recorded by both its
      // ends.
      out.push_back(param(s->source()));
      out.push_back(param(s->target()));
    }
  }
  // Drops hits at a or b themselves; the negated form also drops NaN, which would upset the sort.
  std::erase_if(out, [](double t) { return !(t > 0.0 && t < 1.0); });
  std::sort(out.begin(), out.end());
  return out;
}

bool FaceTree::meets(const Triangle& t) const
{
  const KTriangle k(kpoint(t[0]), kpoint(t[1]), kpoint(t[2]));
  if (k.is_degenerate())
    return false;
  return mImpl->tree.do_intersect(k);
}

// Counts crossings by parity: odd means inside, which presumes the triangles form a closed
// surface. The result means something only when certain comes back true.
bool FaceTree::encloses(const Point3d& p, bool& certain) const
{
  // A ray is a segment reaching past every triangle. It must cross each
  // triangle it meets cleanly: through the inside, not along an edge or in
  // the plane, or the count says nothing and another direction is tried.
  const double far = 4.0 * (mImpl->reach + p.asVector().length()) + 1.0;
  // The directions have nearly unit length, so far is close to the real length. With reach 10 and
  // p at the origin it is 41, while no corner is beyond 17.4.
  const KPoint from = kpoint(p);
  for (const Vector3d& d : kRays) {
    const KPoint to = kpoint(p + d * far);
    const KSegment ray(from, to);
    std::vector<Primitive::Id> hits;
    mImpl->tree.all_intersected_primitives(ray, std::back_inserter(hits));
    bool clean = true;
    for (const auto& it : hits) {
      const KTriangle& t = *it;
      const KPoint &a = t.vertex(0), &b = t.vertex(1), &c = t.vertex(2);
      // The first two tests catch an end of the ray in the triangle's plane, the other three a ray
      // whose line meets the line of an edge. An edge hit could count two neighbouring triangles
      // for one crossing.
      if (CGAL::orientation(a, b, c, from) == CGAL::COPLANAR ||
          CGAL::orientation(a, b, c, to) == CGAL::COPLANAR ||
          CGAL::orientation(from, to, a, b) == CGAL::COPLANAR ||
          CGAL::orientation(from, to, b, c) == CGAL::COPLANAR ||
          CGAL::orientation(from, to, c, a) == CGAL::COPLANAR) {
        clean = false;
        break;
      }
    }
    // No hits at all is also a clean answer: zero is even, so p is outside.
    if (clean) {
      certain = true;
      return hits.size() % 2 == 1;
    }
  }
  certain = false;
  return false;
}

// The input is copied before the outputs are cleared, so points and corners may be the same
// vector.
void convexHull(const std::vector<Point3d>& points, std::vector<Point3d>& corners,
                std::vector<std::array<int, 3>>& triangles)
{
  std::vector<KPoint> in;
  in.reserve(points.size());
  for (const Point3d& p : points)
    in.push_back(kpoint(p));
  if (in.size() < 4)
    throwError(eAtLeast4NonCoplanarPointsRequired);
  CGAL::Surface_mesh<KPoint> hull;
  CGAL::convex_hull_3(in.begin(), in.end(), hull);
  // The smallest solid hull, a tetrahedron, has 4 faces. Flat or collinear input passes the count
  // of points above but gives no closed mesh, and is caught here.
  if (hull.number_of_faces() < 4 || !CGAL::is_closed(hull))
    throwError(eAtLeast4NonCoplanarPointsRequired);
  corners.clear();
  triangles.clear();
  // Corners are stored in vertex order, because the triangles below use the vertex index as the
  // position in corners.
  for (const auto v : hull.vertices()) {
    const KPoint& p = hull.point(v);
    corners.emplace_back(p.x(), p.y(), p.z());
  }
  for (const auto f : hull.faces()) {
    // Three slots are enough because convex_hull_3 yields triangular faces.
    std::array<int, 3> t{};
    int k = 0;
    for (const auto v : CGAL::vertices_around_face(hull.halfedge(f), hull))
      t[k++] = static_cast<int>(v);
    triangles.push_back(t);
  }
}

} // namespace Formix
