// QorRoofSkeleton.cpp - the straight skeleton of a roof outline by exact
// predicates: one face per edge, each corner with its depth inward of that
// edge; and which face planes meet on their lowest surface. The only file
// of roofs that sees the geometry library; it builds on its own.
#include <algorithm>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_2_algorithms.h>
#include <CGAL/Regular_triangulation_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <CGAL/create_straight_skeleton_2.h>

#include "QorRoofFaces.h"

namespace {

using RoofSkeletonKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using RoofSkeletonOutline = std::vector<RoofSkeletonKernel::Point_2>;

// Asked of the points themselves, with a kernel made for the call: a polygon object hands the
// predicates its own empty traits member, which the compiler takes for uninitialised.
bool isSimple(const RoofSkeletonOutline& outline)
{
  return CGAL::is_simple_2(outline.begin(), outline.end(), RoofSkeletonKernel());
}

bool isCounterClockwise(const RoofSkeletonOutline& outline)
{
  return CGAL::orientation_2(outline.begin(), outline.end(), RoofSkeletonKernel()) ==
         CGAL::COUNTERCLOCKWISE;
}

} // namespace

bool qorRoofIsSimpleCounterClockwise(const std::vector<KyGePoint2d>& polygon)
{
  RoofSkeletonOutline outline;
  for (const KyGePoint2d& p : polygon)
    outline.push_back(RoofSkeletonKernel::Point_2(p.x, p.y));
  return outline.size() >= 3 && isSimple(outline) && isCounterClockwise(outline);
}

bool qorRoofExactSkeleton(const std::vector<KyGePoint2d>& polygon,
                          std::vector<std::vector<QorRoofSkeletonPoint>>& faces)
{
  RoofSkeletonOutline outline;
  // Contour corners come back as the points given, so they name their edge.
  std::map<std::pair<double, double>, int> edgeOf;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    outline.push_back(RoofSkeletonKernel::Point_2(polygon[i].x, polygon[i].y));
    edgeOf[{polygon[i].x, polygon[i].y}] = static_cast<int>(i);
  }
  if (edgeOf.size() != polygon.size() || !isSimple(outline) || !isCounterClockwise(outline))
    return false;
  const auto skeleton = CGAL::create_interior_straight_skeleton_2(outline.begin(), outline.end(),
                                                                  RoofSkeletonKernel());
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
  // The lower hull of the points (a, b, c), seen from above, is their
  // regular triangulation in the plane with weights a^2 + b^2 - c: the same
  // edges for a fraction of the cost of the whole hull in space.
  using Vertex = CGAL::Triangulation_vertex_base_with_info_2<
      int, RoofSkeletonKernel, CGAL::Regular_triangulation_vertex_base_2<RoofSkeletonKernel>>;
  using Face = CGAL::Regular_triangulation_face_base_2<RoofSkeletonKernel>;
  using Triangulation =
      CGAL::Regular_triangulation_2<RoofSkeletonKernel,
                                    CGAL::Triangulation_data_structure_2<Vertex, Face>>;
  using Weighted = RoofSkeletonKernel::Weighted_point_2;
  // Of planes that coincide the first stands for them all.
  std::vector<int> order(planes.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = static_cast<int>(i);
  const auto key = [&](int i) {
    const KyGePoint3d& p = planes[static_cast<std::size_t>(i)];
    return std::tuple(p.x, p.y, p.z);
  };
  std::sort(order.begin(), order.end(),
            [&](int a, int b) { return key(a) != key(b) ? key(a) < key(b) : a < b; });
  order.erase(
      std::unique(order.begin(), order.end(), [&](int a, int b) { return key(a) == key(b); }),
      order.end());
  std::vector<std::pair<Weighted, int>> sites;
  for (int i : order) {
    const KyGePoint3d& p = planes[static_cast<std::size_t>(i)];
    sites.emplace_back(Weighted(RoofSkeletonKernel::Point_2(p.x, p.y), p.x * p.x + p.y * p.y - p.z),
                       i);
  }
  Triangulation triangulation(sites.begin(), sites.end());
  if (triangulation.dimension() < 2)
    return false;
  neighbours.assign(planes.size(), {});
  for (auto edge = triangulation.finite_edges_begin(); edge != triangulation.finite_edges_end();
       ++edge) {
    const int a = edge->first->vertex(Triangulation::cw(edge->second))->info();
    const int b = edge->first->vertex(Triangulation::ccw(edge->second))->info();
    neighbours[static_cast<std::size_t>(a)].push_back(b);
    neighbours[static_cast<std::size_t>(b)].push_back(a);
  }
  return true;
}
