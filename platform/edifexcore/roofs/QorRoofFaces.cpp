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
  KyGePoint2d start;
  KyGePoint2d end;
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
  if (edges.area() < 0.0) {
    std::reverse(facets.begin(), facets.end());
    for (RoofFacet& facet : facets)
      std::swap(facet.start, facet.end);
  }
  return facets;
}

KyGeVector2d roofInward(const RoofFacet& facet)
{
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
  if (std::abs(cross) <= 1e-12 * d0.length() * d1.length())
    return p1;
  const double t = (p1 - p0).crossProduct(d1) / cross;
  return p0 + d0 * t;
}

/// The eave corner before each facet.
std::vector<KyGePoint2d> roofEaveOutline(const std::vector<RoofFacet>& facets,
                                         const QorRoofEdges& edges)
{
  std::vector<KyGePoint2d> corners(facets.size());
  for (std::size_t k = 0; k < facets.size(); ++k) {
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
  const QorRoofEdge& first = *edges.at(0);
  return std::all_of(edges.edges().begin(), edges.edges().end(), [&](const QorRoofEdge& edge) {
    return edge.faceCount() == 1 && !edge.isGable() && edge.faceSlope(0) > 0.0 &&
           edge.faceSlope(0) == first.faceSlope(0) && edge.faceHeight(0) == first.faceHeight(0) &&
           edge.overhang() == first.overhang();
  });
}

/// One level plane for all: its lowest surface is that plane over any outline.
bool roofIsOneLevel(const QorRoofEdges& edges)
{
  const QorRoofEdge& first = *edges.at(0);
  return std::all_of(edges.edges().begin(), edges.edges().end(), [&](const QorRoofEdge& edge) {
    return edge.faceCount() == 1 && edge.faceSlope(0) == 0.0 &&
           edge.faceHeight(0) == first.faceHeight(0);
  });
}

QorRoofPlane roofPlaneOf(const RoofFacet& facet, const QorRoofEdge& edge, int face)
{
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
    QorRoofFace face{facets[k].edge, 0, edge.faceSlope(0), roofPlaneOf(facets[k], edge, 0), {},
                     edge.overhang()};
    const double eave = edge.faceHeight(0) - face.plane.rise * edge.overhang();
    for (const QorRoofSkeletonPoint& corner : cells[k])
      face.points.push_back(roofLift(corner.point, eave + face.plane.rise * corner.depth));
    geometry.faces.push_back(std::move(face));
  }
  return Kymo::eOk;
}

/// Cuts a convex polygon back to where a + g.p <= 0.
void roofClip(std::vector<KyGePoint2d>& polygon, double a, const KyGeVector2d& g)
{
  // One buffer for every cut: a roof of many faces makes many of them.
  thread_local std::vector<KyGePoint2d> kept;
  kept.clear();
  const std::size_t n = polygon.size();
  for (std::size_t k = 0; k < n; ++k) {
    const KyGePoint2d& p = polygon[k];
    const KyGePoint2d& q = polygon[(k + 1) % n];
    const double fp = a + g.x * p.x + g.y * p.y, fq = a + g.x * q.x + g.y * q.y;
    if (fp <= 0.0)
      kept.push_back(p);
    if ((fp < 0.0 && fq > 0.0) || (fp > 0.0 && fq < 0.0))
      kept.push_back(p + (q - p) * (fp / (fp - fq)));
  }
  polygon.swap(kept);
}

double roofPlanArea(const std::vector<KyGePoint2d>& points)
{
  double twice = 0.0;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const KyGePoint2d& p = points[k];
    const KyGePoint2d& q = points[(k + 1) % points.size()];
    twice += p.x * q.y - q.x * p.y;
  }
  return twice / 2.0;
}

/// A face plane as c + g.p, with the facet it rises from.
struct RoofCandidate {
  QorRoofFace face;
  std::size_t facet = 0;
  double c = 0.0;
  KyGeVector2d g;
};

/// From this many planes on, the planes' lower hull names each one's
/// neighbours; below, every plane is tried against every other.
constexpr std::size_t kRoofHullFrom = 48;

/// The inner side of the eave line before corner k + 1, as a + g.p <= 0.
void roofClipToEave(std::vector<KyGePoint2d>& cell, const std::vector<KyGePoint2d>& eaves,
                    std::size_t k)
{
  const KyGePoint2d& e0 = eaves[k];
  const KyGeVector2d d = eaves[(k + 1) % eaves.size()] - e0;
  roofClip(cell, d.x * e0.y - d.y * e0.x, KyGeVector2d(d.y, -d.x));
}

/// Inside the convex counter-clockwise polygon, within `slack`; by halving
/// the fan from its first corner.
bool roofInsideConvex(const std::vector<KyGePoint2d>& polygon, const KyGePoint2d& p, double slack)
{
  const auto side = [&](const KyGePoint2d& a, const KyGePoint2d& b) {
    const KyGeVector2d d = b - a;
    const double length = d.length();
    return length > 0.0 ? d.crossProduct(p - a) / length : 0.0;
  };
  const std::size_t n = polygon.size();
  if (side(polygon[0], polygon[1]) < -slack || side(polygon[n - 1], polygon[0]) < -slack)
    return false;
  std::size_t low = 1, high = n - 1;
  while (high - low > 1) {
    const std::size_t mid = (low + high) / 2;
    ((polygon[mid] - polygon[0]).crossProduct(p - polygon[0]) >= 0.0 ? low : high) = mid;
  }
  return side(polygon[low], polygon[high]) >= -slack;
}

/// The cell of one plane from its neighbours' planes over the box round the
/// eaves, cut back to the eaves by the lines next to its own; where it
/// still reaches past the eaves elsewhere, by all of them.
std::vector<KyGePoint2d> roofLocalCell(const std::vector<RoofCandidate>& candidates, std::size_t i,
                                       const std::vector<int>& neighbours,
                                       const std::vector<KyGePoint2d>& eaves,
                                       const std::vector<KyGePoint2d>& box, double slack)
{
  std::vector<KyGePoint2d> cell = box;
  const RoofCandidate& own = candidates[i];
  for (int j : neighbours) {
    const RoofCandidate& other = candidates[static_cast<std::size_t>(j)];
    roofClip(cell, own.c - other.c, own.g - other.g);
  }
  const std::size_t n = eaves.size();
  for (std::size_t k : {own.facet + n - 1, own.facet, own.facet + 1})
    roofClipToEave(cell, eaves, k % n);
  const bool inside = std::all_of(cell.begin(), cell.end(), [&](const KyGePoint2d& p) {
    return roofInsideConvex(eaves, p, slack);
  });
  for (std::size_t k = 0; !inside && k < n; ++k)
    roofClipToEave(cell, eaves, k);
  return cell;
}

/// The cell of one plane tried against every other, over the eaves.
std::vector<KyGePoint2d> roofFullCell(const std::vector<RoofCandidate>& candidates, std::size_t i,
                                      const std::vector<KyGePoint2d>& eaves, double tol)
{
  const RoofCandidate& own = candidates[i];
  std::vector<KyGePoint2d> cell = eaves;
  for (std::size_t j = 0; j < candidates.size() && cell.size() >= 3; ++j) {
    if (j == i)
      continue;
    const RoofCandidate& other = candidates[j];
    const KyGeVector2d g = own.g - other.g;
    // Planes that coincide give their ground to the first of them.
    if (g.length() <= 1e-12 && std::abs(own.c - other.c) <= tol) {
      if (j < i)
        cell.clear();
      continue;
    }
    roofClip(cell, own.c - other.c, g);
  }
  return cell;
}

Kymo::ErrorStatus roofEnvelopeFaces(const std::vector<RoofFacet>& facets,
                                    const std::vector<KyGePoint2d>& eaves,
                                    const QorRoofEdges& edges, double tol,
                                    QorRoofGeometry& geometry)
{
  std::vector<RoofCandidate> candidates;
  for (std::size_t k = 0; k < facets.size(); ++k) {
    const QorRoofEdge& edge = *edges.at(facets[k].edge);
    if (edge.isGable())
      continue;
    for (int face = 0; face < edge.faceCount(); ++face) {
      const QorRoofPlane plane = roofPlaneOf(facets[k], edge, face);
      const KyGeVector2d g = plane.inward * plane.rise;
      candidates.push_back({{facets[k].edge,
                             face,
                             edge.faceSlope(face),
                             plane,
                             {},
                             face == 0 ? edge.overhang() : 0.0},
                            k,
                            plane.height - g.x * plane.origin.x - g.y * plane.origin.y,
                            g});
    }
  }
  std::vector<KyGePoint3d> duals;
  for (const RoofCandidate& candidate : candidates)
    duals.emplace_back(candidate.g.x, candidate.g.y, candidate.c);
  std::vector<std::vector<int>> neighbours;
  const bool byHull =
      candidates.size() >= kRoofHullFrom && qorRoofEnvelopeNeighbours(duals, neighbours);
  KyGePoint2d low = eaves[0], high = eaves[0];
  for (const KyGePoint2d& p : eaves) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  const std::vector<KyGePoint2d> box{low, {high.x, low.y}, high, {low.x, high.y}};
  const double extent =
      std::max({std::abs(low.x), std::abs(low.y), std::abs(high.x), std::abs(high.y)});
  const double slack = std::max(tol, 1e-9 * extent);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (byHull && neighbours[i].empty())
      continue;
    std::vector<KyGePoint2d> cell =
        byHull ? roofLocalCell(candidates, i, neighbours[i], eaves, box, slack)
               : roofFullCell(candidates, i, eaves, tol);
    // A clip through a corner leaves it twice.
    cell.erase(std::unique(cell.begin(), cell.end(),
                           [&](const KyGePoint2d& a, const KyGePoint2d& b) {
                             return (a - b).length() <= tol;
                           }),
               cell.end());
    if (cell.size() > 1 && (cell.front() - cell.back()).length() <= tol)
      cell.pop_back();
    if (cell.size() < 3 || roofPlanArea(cell) <= tol * tol)
      continue;
    QorRoofFace& face = candidates[i].face;
    for (const KyGePoint2d& p : cell)
      face.points.push_back(roofLift(p, face.plane.heightAt(p)));
    geometry.faces.push_back(std::move(face));
  }
  return geometry.faces.empty() ? Kymo::eInvalidInput : Kymo::eOk;
}

/// Plan points rounded to a grid far finer than a drawing's tolerance, so
/// that faces computed one by one find the corners they share.
using RoofPointKey = std::pair<long long, long long>;
RoofPointKey roofKey(const KyGePoint3d& p)
{
  return {std::llround(p.x * 1e3), std::llround(p.y * 1e3)};
}

bool roofSamePlane(const QorRoofPlane& a, const QorRoofPlane& b, double tol)
{
  const KyGeVector2d ga = a.inward * a.rise, gb = b.inward * b.rise;
  return (ga - gb).length() <= 1e-12 && std::abs(a.heightAt(b.origin) - b.height) <= tol;
}

int roofLineKind(const QorRoofFace& a, const QorRoofFace& b, const KyGePoint3d& from,
                 const KyGePoint3d& to, double tol)
{
  // The facets of one arc are faces of one edge too; they meet in hips and valleys.
  if (a.edge == b.edge && a.face != b.face)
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
  if ((centre - middle).dotProduct(side) < 0.0)
    side = -side;
  const KyGePoint2d probe = middle + side * 1.0;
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
      if (roofKey(from) == roofKey(to))
        continue;
      const auto reversed = std::pair(roofKey(to), roofKey(from));
      if (const auto found = firstFace.find(reversed); found != firstFace.end()) {
        const QorRoofFace& other = geometry.faces[found->second];
        // Faces of edges in one line with one slope lie in one plane: no line between them.
        if (!roofSamePlane(geometry.faces[f].plane, other.plane, tol))
          geometry.lines.push_back(
              {from, to, roofLineKind(geometry.faces[f], other, from, to, tol)});
        firstFace.erase(found);
        continue;
      }
      firstFace[{roofKey(from), roofKey(to)}] = f;
    }
  }
}

} // namespace

bool QorRoofFace::isEaveCorner(std::size_t k, double tol) const
{
  const KyGePoint3d& p = points[k];
  return face == 0 && kind() == kSloped &&
         std::abs((KyGePoint2d(p.x, p.y) - plane.origin).dotProduct(plane.inward) + overhang) <=
             tol;
}

std::vector<KyGePoint3d> QorRoofFace::polygon(bool upperSide, double thickness, int edgeCut) const
{
  if (!upperSide)
    return points;
  const double lift = thickness / std::cos(slope);
  std::vector<KyGePoint3d> upper = points;
  for (KyGePoint3d& p : upper)
    p.z += lift;
  if (edgeCut != kSquareCut)
    return upper;
  // Square to the face the top's eave runs out by thickness x sin(slope);
  // each eave corner moves along the side that leaves it, so that side
  // stays in its upright plane and meets the face beside it there.
  const double tol = 1e-9 * std::max(1.0, thickness);
  const KyGeVector2d out = -plane.inward * (thickness * std::sin(slope));
  const KyGeVector2d along = plane.inward.perpVector();
  const std::size_t n = points.size();
  for (std::size_t k = 0; k < n; ++k) {
    if (!isEaveCorner(k, tol))
      continue;
    const std::size_t before = (k + n - 1) % n, after = (k + 1) % n;
    const std::size_t side = isEaveCorner(after, tol) ? before : after;
    if (isEaveCorner(side, tol))
      continue;
    const KyGePoint2d p(points[k].x, points[k].y);
    const KyGeVector2d run = KyGePoint2d(points[side].x, points[side].y) - p;
    const double across = run.crossProduct(along);
    if (std::abs(across) <= 1e-12 * run.length())
      continue;
    const KyGePoint2d moved = p + run * (out.crossProduct(along) / across);
    upper[k] = KyGePoint3d(moved.x, moved.y, plane.heightAt(moved) + lift);
  }
  return upper;
}

KyGeVector3d QorRoofFace::slopeDirection() const
{
  if (kind() == kLevel)
    return {0, 0, 1};
  return {plane.inward.x * std::cos(slope), plane.inward.y * std::cos(slope), std::sin(slope)};
}

double QorRoofFace::area() const
{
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
  QorRoofGeometry made;
  for (std::size_t k = 0; k < facets.size(); ++k) {
    const QorRoofEdge& edge = *edges.at(facets[k].edge);
    const QorRoofPlane plane = roofPlaneOf(facets[k], edge, 0);
    const double eave =
        edge.isGable() ? edge.faceHeight(0) : edge.faceHeight(0) - plane.rise * edge.overhang();
    made.eaves.push_back(roofLift(eaves[k], eave));
  }
  Kymo::ErrorStatus es = Kymo::eInvalidInput;
  if (roofIsUniform(edges))
    es = roofSkeletonFaces(facets, eaves, edges, made);
  else if (roofIsOneLevel(edges) ||
           (roofIsConvex(eaves, tol) && roofIsConvex(roofPlatePoints(facets), tol)))
    es = roofEnvelopeFaces(facets, eaves, edges, tol, made);
  if (es != Kymo::eOk)
    return es;
  roofLines(made, tol);
  geometry = std::move(made);
  return Kymo::eOk;
}
