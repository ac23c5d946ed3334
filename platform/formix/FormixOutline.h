// FormixOutline.h - input polygons with their arcs faceted, as primitives and
// faces built from point loops take them.
#pragma once
#include "FormixValues.h"

#include <vector>

namespace Formix {

/// A polygon with its arcs faceted: points, and for each edge the record it
/// came from (null for a plain straight edge).
struct Outline {
  std::vector<Point3d> points;
  std::vector<const PolygonVertexData*> sources;
  Plane plane;
};

/// Facets the arc from a to b counter-clockwise about the circle's normal;
/// appends the points after a, up to but without b.
void appendArc(const Point3d& a, const Point3d& b, const PolygonVertexData& arc,
               std::vector<Point3d>& out);

/// Drops repeated points and facets arcs. A normal, when given, turns the
/// polygon to face it whatever its winding; without checkPlanar points off
/// the plane are let through.
Outline expandOutline(const Point3d* points, const PolygonVertexData* const* data, int count,
                      const Vector3d* normal, bool checkPlanar = true);

} // namespace Formix
