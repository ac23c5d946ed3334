// FormixPolygon.h - plane polygons of face loops in 2d: projection, ear
// clipping of loops with bridges, strips of convex ones, and the one rule by
// which holes are bridged.
#pragma once
#include "FormixValues.h"

#include <array>
#include <span>
#include <vector>

namespace Formix::Polygon {

struct Point2d {
  double x, y;
  bool operator==(const Point2d&) const = default;
};

/// Maps points of a plane to 2d so that its normal faces the viewer:
/// loops counter-clockwise about the normal get a positive area.
class Projection {
public:
  Projection(const Vector3d& normal, const Point3d& origin);
  Point2d operator()(const Point3d& p) const;

private:
  Vector3d mU, mV;
  Point3d mOrigin;
};

/// Twice the signed area of the turn o, a, b: positive when counter-clockwise.
inline double cross(const Point2d& o, const Point2d& a, const Point2d& b)
{
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double signedArea(std::span<const Point2d> ring);

/// Triangles of a counter-clockwise ring that may touch itself along bridges
/// (a point repeated), as index triples into the ring. A point within flat
/// of the line through its neighbours is no corner of its own: it never
/// makes a sliver that a neighbouring face would make too. A convex ring
/// (straight within flat at worst) goes as one strip, in linear time.
std::vector<std::array<int, 3>> triangulate(const std::vector<Point2d>& ring, double flat);

/// Where an entry of a bridged loop comes from: ring 0 is the outer one.
struct Position {
  int ring;
  int index;
};

/// Joins the clockwise holes (rings 1 and on) into the counter-clockwise outer
/// ring 0 as one loop. Holes go in by decreasing largest x; each is bridged
/// from its rightmost point to a vertex seen along the ray towards +x, so no
/// bridge crosses another. The bridge ends appear twice in the loop.
std::vector<Position> bridgeHoles(const std::vector<std::vector<Point2d>>& rings);

} // namespace Formix::Polygon
