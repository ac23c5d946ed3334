// QorRoofSkeleton.cpp - the straight skeleton of a roof outline by exact
// predicates: one face per edge, each corner with its depth inward of that
// edge; and which face planes meet on their lowest surface. The only file
// of roofs that sees the geometry library; it builds on its own.
#include <map>
#include <tuple>
#include <utility>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_2.h>
#include <CGAL/Polyhedron_3.h>
#include <CGAL/convex_hull_3.h>
#include <CGAL/create_straight_skeleton_2.h>

#include "QorRoofFaces.h"

namespace {

using RoofSkeletonKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using RoofSkeletonPolygon = CGAL::Polygon_2<RoofSkeletonKernel>;

} // namespace

bool qorRoofIsSimpleCounterClockwise(const std::vector<KyGePoint2d>& polygon)
{
  RoofSkeletonPolygon outline;
  for (const KyGePoint2d& p : polygon)
    outline.push_back(RoofSkeletonKernel::Point_2(p.x, p.y));
  return outline.size() >= 3 && outline.is_simple() &&
         outline.orientation() == CGAL::COUNTERCLOCKWISE;
}

bool qorRoofExactSkeleton(const std::vector<KyGePoint2d>& polygon,
                          std::vector<std::vector<QorRoofSkeletonPoint>>& faces)
{
  RoofSkeletonPolygon outline;
  // Contour corners come back as the points given, so they name their edge.
  std::map<std::pair<double, double>, int> edgeOf;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    outline.push_back(RoofSkeletonKernel::Point_2(polygon[i].x, polygon[i].y));
    edgeOf[{polygon[i].x, polygon[i].y}] = static_cast<int>(i);
  }
  if (edgeOf.size() != polygon.size() || !outline.is_simple() ||
      outline.orientation() != CGAL::COUNTERCLOCKWISE)
    return false;
  const auto skeleton = CGAL::create_interior_straight_skeleton_2(
      outline.vertices_begin(), outline.vertices_end(), RoofSkeletonKernel());
  if (!skeleton)
    return false;
  faces.assign(polygon.size(), {});
  for (auto face = skeleton->faces_begin(); face != skeleton->faces_end(); ++face) {
    const auto contour = face->halfedge()->defining_contour_edge();
    const auto& source = contour->opposite()->vertex()->point();
    const auto found = edgeOf.find({source.x(), source.y()});
    if (found == edgeOf.end())
      return false;
    std::vector<QorRoofSkeletonPoint>& corners = faces[static_cast<std::size_t>(found->second)];
    corners.push_back({{source.x(), source.y()}, 0.0});
    for (auto h = contour; h->next() != contour; h = h->next()) {
      const auto& vertex = *h->vertex();
      corners.push_back({{vertex.point().x(), vertex.point().y()}, vertex.time()});
    }
  }
  return true;
}

bool qorRoofEnvelopeNeighbours(const std::vector<KyGePoint3d>& planes,
                               std::vector<std::vector<int>>& neighbours)
{
  using Point = RoofSkeletonKernel::Point_3;
  std::vector<Point> points;
  std::map<std::tuple<double, double, double>, int> planeOf;
  for (std::size_t i = 0; i < planes.size(); ++i) {
    points.emplace_back(planes[i].x, planes[i].y, planes[i].z);
    planeOf.emplace(std::tuple(planes[i].x, planes[i].y, planes[i].z), static_cast<int>(i));
  }
  if (planeOf.size() < 4)
    return false;
  CGAL::Polyhedron_3<RoofSkeletonKernel> hull;
  CGAL::convex_hull_3(points.begin(), points.end(), hull);
  if (hull.size_of_facets() < 4)
    return false;
  const auto indexOf = [&](const Point& p) { return planeOf.at({p.x(), p.y(), p.z()}); };
  // Seen from below: a facet whose outward normal points down is of the lower hull.
  const auto isLower = [](auto facet) {
    const auto h = facet->halfedge();
    return CGAL::normal(h->vertex()->point(), h->next()->vertex()->point(),
                        h->next()->next()->vertex()->point())
               .z() < 0.0;
  };
  neighbours.assign(planes.size(), {});
  for (auto edge = hull.edges_begin(); edge != hull.edges_end(); ++edge) {
    if (!isLower(edge->facet()) && !isLower(edge->opposite()->facet()))
      continue;
    const int a = indexOf(edge->vertex()->point());
    const int b = indexOf(edge->opposite()->vertex()->point());
    neighbours[static_cast<std::size_t>(a)].push_back(b);
    neighbours[static_cast<std::size_t>(b)].push_back(a);
  }
  return true;
}
