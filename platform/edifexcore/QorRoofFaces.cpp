// QorRoofFaces.cpp - faces of a roof: by straight skeleton for one slope,
// else as the lowest of the face planes over a convex outline; then the
// lines where faces meet.
#include "QorRoofFaces.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "QorRoofEdges.h"

namespace {

/// One straight piece of the plate outline and the edge it comes from.
struct RoofFacet {
  // From start to end the roof lies on the left, once roofFacets has put the outline in
  // counter-clockwise order; roofInward relies on it.
  KyGePoint2d start;
  KyGePoint2d end;
  // Index into the QorRoofEdges. An edge with more than two facet points gives several facets with
  // the same index.
  int edge = 0;
};

/// The plate outline cut into facets, counter-clockwise.
std::vector<RoofFacet> roofFacets(const QorRoofEdges& edges)
{
  std::vector<RoofFacet> facets;
  for (int i = 0; i < edges.count(); ++i) {
    const std::vector<KyGePoint2d> points = edges.at(i)->facetPoints();
    for (std::size_t k = 0; k + 1 < points.size(); ++k)
      facets.push_back({points[k], points[k + 1], i});
  }
  // A negative area means a clockwise outline. Reversing the list alone would leave each facet
  // pointing backwards, so the ends are swapped as well, and each facet again ends where the next
  // starts.
  if (edges.area() < 0.0) {
    std::reverse(facets.begin(), facets.end());
    for (RoofFacet& facet : facets)
      std::swap(facet.start, facet.end);
  }
  return facets;
}

KyGeVector2d roofInward(const RoofFacet& facet)
{
  // The left-hand normal, which points into the roof only because the facets run
  // counter-clockwise.
  return (facet.end - facet.start).perpVector().normal();
}

/// Where the lines of two facets, each moved outward by its overhang, meet;
/// the moved corner itself when they run on in one line.
KyGePoint2d roofEaveCorner(const RoofFacet& before, double beforeOut, const RoofFacet& after,
                           double afterOut)
{
  const KyGeVector2d n0 = roofInward(before), n1 = roofInward(after);
  const KyGePoint2d p0 = before.end - n0 * beforeOut;
  const KyGePoint2d p1 = after.start - n1 * afterOut;
  const KyGeVector2d d0 = before.end - before.start, d1 = after.end - after.start;
  const double cross = d0.crossProduct(d1);
  // Scaling by both lengths makes this a limit on the sine of the angle, the same for short and
  // long facets. It also keeps the division below away from zero.
  if (std::abs(cross) <= 1e-12 * d0.length() * d1.length())
    return p1;
  // For facets (0,0)-(10,0) and (10,0)-(10,8), both with overhang 1, p0 is (10,-1), p1 is (11,0)
  // and cross is 80. So t is 8 / 80 = 0.1 and the corner is (11,-1).
  const double t = (p1 - p0).crossProduct(d1) / cross;
  return p0 + d0 * t;
}

/// The eave corner before each facet.
std::vector<KyGePoint2d> roofEaveOutline(const std::vector<RoofFacet>& facets,
                                         const QorRoofEdges& edges)
{
  std::vector<KyGePoint2d> corners(facets.size());
  for (std::size_t k = 0; k < facets.size(); ++k) {
    // Adding the size before taking 1 off keeps the unsigned index from wrapping at facet 0, whose
    // neighbour is the last one. Corner k begins facet k, so side k of the eave outline belongs to
    // facet k; the skeleton's cells are matched to facets by that order.
    const RoofFacet& before = facets[(k + facets.size() - 1) % facets.size()];
    corners[k] = roofEaveCorner(before, edges.at(before.edge)->overhang(), facets[k],
                                edges.at(facets[k].edge)->overhang());
  }
  return corners;
}

bool roofIsConvex(const std::vector<KyGePoint2d>& points, double tol)
{
  const std::size_t n = points.size();
  for (std::size_t k = 0; k < n; ++k) {
    const KyGeVector2d a = points[(k + 1) % n] - points[k];
    const KyGeVector2d b = points[(k + 2) % n] - points[(k + 1) % n];
    // Only a clear right turn fails: corners in one line pass, and so does a slight dent within
    // the tolerance. A clockwise outline fails, so the points must run counter-clockwise.
    if (a.crossProduct(b) < -tol * (a.length() + b.length()))
      return false;
  }
  return true;
}

std::vector<KyGePoint2d> roofPlatePoints(const std::vector<RoofFacet>& facets)
{
  std::vector<KyGePoint2d> points;
  for (const RoofFacet& facet : facets)
    points.push_back(facet.start);
  return points;
}

/// One slope, plate height, overhang and face for all: the skeleton's case.
bool roofIsUniform(const QorRoofEdges& edges)
{
  // Needs at least one edge. Slopes, heights and overhangs are compared exactly, so edges that
  // differ by a rounding error go to the envelope method instead.
  const QorRoofEdge& first = *edges.at(0);
  return std::all_of(edges.edges().begin(), edges.edges().end(), [&](const QorRoofEdge& edge) {
    return edge.faceCount() == 1 && !edge.isGable() && edge.faceSlope(0) > 0.0 &&
           edge.faceSlope(0) == first.faceSlope(0) && edge.faceHeight(0) == first.faceHeight(0) &&
           edge.overhang() == first.overhang();
  });
}

QorRoofPlane roofPlaneOf(const RoofFacet& facet, const QorRoofEdge& edge, int face)
{
  // Slopes are angles in radians and rise is their tangent, the height gained per unit of plan
  // distance inward from the facet.
  QorRoofPlane plane{facet.start, roofInward(facet), edge.faceHeight(0),
                     std::tan(edge.faceSlope(0))};
  if (face == 0)
    return plane;
  // Face 1 starts on the line where face 0 reaches the upper height.
  const double depth = (edge.faceHeight(1) - edge.faceHeight(0)) / plane.rise;
  plane.origin = facet.start + plane.inward * depth;
  plane.height = edge.faceHeight(1);
  plane.rise = std::tan(edge.faceSlope(1));
  return plane;
}

KyGePoint3d roofLift(const KyGePoint2d& p, double z)
{
  return {p.x, p.y, z};
}

Kymo::ErrorStatus roofSkeletonFaces(const std::vector<RoofFacet>& facets,
                                    const std::vector<KyGePoint2d>& eaves,
                                    const QorRoofEdges& edges, QorRoofGeometry& geometry)
{
  std::vector<std::vector<QorRoofSkeletonPoint>> cells;
  if (!qorRoofSkeleton(eaves, cells))
    return Kymo::eInvalidInput;
  for (std::size_t k = 0; k < facets.size(); ++k) {
    const QorRoofEdge& edge = *edges.at(facets[k].edge);
    QorRoofFace face{facets[k].edge, 0, edge.faceSlope(0), roofPlaneOf(facets[k], edge, 0), {}};
    // Skeleton depths count from the eave, not from the plate. With plate height 3000, rise 0.5
    // and overhang 400 the eave is at 2800, and a corner at depth 400 is back at 3000. All edges
    // share these values here, so corners at equal depth get equal heights in neighbouring faces.
    const double eave = edge.faceHeight(0) - face.plane.rise * edge.overhang();
    for (const QorRoofSkeletonPoint& corner : cells[k])
      face.points.push_back(roofLift(corner.point, eave + face.plane.rise * corner.depth));
    geometry.faces.push_back(std::move(face));
  }
  return Kymo::eOk;
}

/// The part of a convex polygon where a + g.p <= 0.
std::vector<KyGePoint2d> roofClip(const std::vector<KyGePoint2d>& polygon, double a,
                                  const KyGeVector2d& g)
{
  std::vector<KyGePoint2d> kept;
  const std::size_t n = polygon.size();
  for (std::size_t k = 0; k < n; ++k) {
    const KyGePoint2d& p = polygon[k];
    const KyGePoint2d& q = polygon[(k + 1) % n];
    const double fp = a + g.x * p.x + g.y * p.y, fq = a + g.x * q.x + g.y * q.y;
    // Corners exactly on the line are kept here, and the crossing test below needs strictly
    // opposite signs, so such a corner does not add a crossing point too.
    if (fp <= 0.0)
      kept.push_back(p);
    if ((fp < 0.0 && fq > 0.0) || (fp > 0.0 && fq < 0.0))
      kept.push_back(p + (q - p) * (fp / (fp - fq)));
  }
  return kept;
}

double roofPlanArea(const std::vector<KyGePoint2d>& points)
{
  // Sums cross products around the outline; the result is positive for a counter-clockwise polygon
  // and negative for a clockwise one.
  double twice = 0.0;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const KyGePoint2d& p = points[k];
    const KyGePoint2d& q = points[(k + 1) % points.size()];
    twice += p.x * q.y - q.x * p.y;
  }
  return twice / 2.0;
}

Kymo::ErrorStatus roofEnvelopeFaces(const std::vector<RoofFacet>& facets,
                                    const std::vector<KyGePoint2d>& eaves,
                                    const QorRoofEdges& edges, double tol,
                                    QorRoofGeometry& geometry)
{
  std::vector<QorRoofFace> candidates;
  for (const RoofFacet& facet : facets) {
    const QorRoofEdge& edge = *edges.at(facet.edge);
    // A gable edge gives no plane, so the planes of the other edges run on to its eave line.
    if (edge.isGable())
      continue;
    for (int face = 0; face < edge.faceCount(); ++face)
      candidates.push_back(
          {facet.edge, face, edge.faceSlope(face), roofPlaneOf(facet, edge, face), {}});
  }
  // Height as c + g.p for each plane.
  const auto linear = [](const QorRoofPlane& plane) {
    const KyGeVector2d g = plane.inward * plane.rise;
    return std::pair(plane.height - g.x * plane.origin.x - g.y * plane.origin.y, g);
  };
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const auto [ci, gi] = linear(candidates[i].plane);
    // Each candidate starts with the whole eave outline and loses the ground where another plane
    // is lower. What remains is where it is the lowest, and it stays convex, as roofClip needs.
    std::vector<KyGePoint2d> cell = eaves;
    for (std::size_t j = 0; j < candidates.size() && cell.size() >= 3; ++j) {
      if (j == i)
        continue;
      const auto [cj, gj] = linear(candidates[j].plane);
      // Parallel planes at different heights give a zero vector, and the clip then keeps or drops
      // the whole cell by the sign of ci - cj, so the lower plane wins.
      const KyGeVector2d g = gi - gj;
      // Planes that coincide give their ground to the first of them.
      if (g.length() <= 1e-12 && std::abs(ci - cj) <= tol) {
        // Two facets in one line with equal slopes come here. The later one empties its cell,
        // which also ends the loop, so the shared ground is not covered twice.
        if (j < i)
          cell.clear();
        continue;
      }
      cell = roofClip(cell, ci - cj, g);
    }
    // A clip through a corner leaves it twice.
    cell.erase(std::unique(cell.begin(), cell.end(),
                           [&](const KyGePoint2d& a, const KyGePoint2d& b) {
                             return (a - b).length() <= tol;
                           }),
               cell.end());
    // unique compares neighbours in the list only, so the last point against the first needs its
    // own test.
    if (cell.size() > 1 && (cell.front() - cell.back()).length() <= tol)
      cell.pop_back();
    // Drops planes that are nowhere lowest and slivers too small to be a face.
    if (cell.size() < 3 || roofPlanArea(cell) <= tol * tol)
      continue;
    QorRoofFace& face = candidates[i];
    for (const KyGePoint2d& p : cell)
      face.points.push_back(roofLift(p, face.plane.heightAt(p)));
    // Later candidates still clip against this one's plane, so the plane must stay readable after
    // the move; its points are not needed again.
    geometry.faces.push_back(std::move(face));
  }
  return geometry.faces.empty() ? Kymo::eInvalidInput : Kymo::eOk;
}

/// Plan points rounded to a grid far finer than a drawing's tolerance, so
/// that faces computed one by one find the corners they share.
using RoofPointKey = std::pair<long long, long long>;
RoofPointKey roofKey(const KyGePoint3d& p)
{
  // Thousandths of a unit: x values 12.3456 and 12.3459 both become 12346. Height is left out, so
  // corners are matched in plan only.
  return {std::llround(p.x * 1e3), std::llround(p.y * 1e3)};
}

int roofLineKind(const QorRoofFace& a, const QorRoofFace& b, const KyGePoint3d& from,
                 const KyGePoint3d& to, double tol)
{
  // Tested before the ridge, because the line between the two faces of one edge is level as well
  // and would be taken for one.
  if (a.edge == b.edge)
    return QorRoofLine::kBreak;
  if (std::abs(from.z - to.z) <= tol)
    return QorRoofLine::kRidge;
  // A step off the line into face a: where b lies above a there, the faces
  // meet at a crest, else in a trough.
  const KyGePoint2d middle((from.x + to.x) / 2.0, (from.y + to.y) / 2.0);
  KyGeVector2d side = KyGeVector2d(to.x - from.x, to.y - from.y).perpVector().normal();
  KyGePoint2d centre;
  for (const KyGePoint3d& p : a.points)
    centre += KyGeVector2d(p.x, p.y) / static_cast<double>(a.points.size());
  // The perpendicular may point to either side; the average of a's corners tells which side is a's
  // ground.
  if ((centre - middle).dotProduct(side) < 0.0)
    side = -side;
  const KyGePoint2d probe = middle + side * 1.0;
  // With a rising as y and b as x, the line is x = y and a's ground lies where y is less than x. A
  // probe there at about (5.7, 4.3) finds b at 5.7 above a at 4.3, so the line is a hip.
  return b.plane.heightAt(probe) > a.plane.heightAt(probe) ? QorRoofLine::kHip
                                                           : QorRoofLine::kValley;
}

void roofLines(QorRoofGeometry& geometry, double tol)
{
  // Each side of each face by its two ends; a side that two faces have is a line between them.
  std::map<std::pair<RoofPointKey, RoofPointKey>, std::size_t> firstFace;
  for (std::size_t f = 0; f < geometry.faces.size(); ++f) {
    const std::vector<KyGePoint3d>& points = geometry.faces[f].points;
    for (std::size_t k = 0; k < points.size(); ++k) {
      const KyGePoint3d& from = points[k];
      const KyGePoint3d& to = points[(k + 1) % points.size()];
      // Sides whose ends fall on the same key have no usable direction and would match themselves.
      if (roofKey(from) == roofKey(to))
        continue;
      // Faces all run counter-clockwise, so two neighbours pass along a shared side in opposite
      // directions, and the second finds the first under the swapped ends.
      const auto reversed = std::pair(roofKey(to), roofKey(from));
      if (const auto found = firstFace.find(reversed); found != firstFace.end()) {
        const int kind =
            roofLineKind(geometry.faces[f], geometry.faces[found->second], from, to, tol);
        geometry.lines.push_back({from, to, kind});
        // Removed once paired, so a side makes one line. Sides still in the map at the end, such
        // as those along the eaves, have a face on one side only and make none.
        firstFace.erase(found);
        continue;
      }
      firstFace[{roofKey(from), roofKey(to)}] = f;
    }
  }
}

} // namespace

std::vector<KyGePoint3d> QorRoofFace::polygon(bool upperSide, double thickness) const
{
  if (!upperSide)
    return points;
  // Thickness is measured square to the face, while the points move straight up: 200 at a slope of
  // 60 degrees lifts them by 200 / 0.5 = 400.
  const double lift = thickness / std::cos(slope);
  std::vector<KyGePoint3d> upper = points;
  for (KyGePoint3d& p : upper)
    p.z += lift;
  return upper;
}

KyGeVector3d QorRoofFace::slopeDirection() const
{
  // A level face has no uphill direction, so it answers straight up. Otherwise the result has unit
  // length, as inward does: for 30 degrees and inward (0,1) it is about (0, 0.866, 0.5).
  if (kind() == kLevel)
    return {0, 0, 1};
  return {plane.inward.x * std::cos(slope), plane.inward.y * std::cos(slope), std::sin(slope)};
}

double QorRoofFace::area() const
{
  // Heights are dropped, so this is the ground the face covers: a face over 10 by 5 gives 50 at
  // any slope.
  std::vector<KyGePoint2d> plan;
  for (const KyGePoint3d& p : points)
    plan.emplace_back(p.x, p.y);
  return roofPlanArea(plan);
}

Kymo::ErrorStatus qorRoofFaces(const QorRoofEdges& edges, double tol, QorRoofGeometry& geometry)
{
  if (!edges.isValid(true, tol))
    return Kymo::eInvalidInput;
  const std::vector<RoofFacet> facets = roofFacets(edges);
  const std::vector<KyGePoint2d> eaves = roofEaveOutline(facets, edges);
  // Everything is built here and moved out at the end, so geometry stays untouched on every
  // refusal.
  QorRoofGeometry made;
  for (std::size_t k = 0; k < facets.size(); ++k) {
    const QorRoofEdge& edge = *edges.at(facets[k].edge);
    const QorRoofPlane plane = roofPlaneOf(facets[k], edge, 0);
    // A gable's eave stays at plate height because no plane falls away over its overhang. Each
    // corner takes the height of the facet that starts there.
    const double eave =
        edge.isGable() ? edge.faceHeight(0) : edge.faceHeight(0) - plane.rise * edge.overhang();
    made.eaves.push_back(roofLift(eaves[k], eave));
  }
  // Stands when neither method applies: edges that differ need a convex outline both at the eaves
  // and at the plate, so a mixed L-shaped roof is refused.
  Kymo::ErrorStatus es = Kymo::eInvalidInput;
  if (roofIsUniform(edges))
    es = roofSkeletonFaces(facets, eaves, edges, made);
  else if (roofIsConvex(eaves, tol) && roofIsConvex(roofPlatePoints(facets), tol))
    es = roofEnvelopeFaces(facets, eaves, edges, tol, made);
  if (es != Kymo::eOk)
    return es;
  // Runs last, since it pairs the sides of the finished faces.
  roofLines(made, tol);
  geometry = std::move(made);
  return Kymo::eOk;
}
