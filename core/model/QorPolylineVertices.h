// QorPolylineVertices.h - the vertices that shape old-style 2d and 3d
// polylines: spline-frame vertices are left out, and a closed polyline
// repeats its first vertex at the end.
#pragma once
#include <vector>

#include "KyGePoint3d.h"

class KyDb2dPolyline;
class KyDb3dPolyline;

/// Appends positions (world ones when asked, else the vertices' own) and
/// bulges; the repeated first vertex has bulge 0.
void qorGet2dPolylineVertices(const KyDb2dPolyline& polyline, std::vector<KyGePoint3d>& points,
                              std::vector<double>& bulges, bool world);
/// What shapes a wide old-style 2d polyline, one entry per vertex (a closed
/// one repeats its first at the end, bulge 0, its widths kept).
struct QorPolylineVertexData {
  std::vector<KyGePoint3d> points; // world positions
  std::vector<int> types;
  std::vector<double> bulges;
  std::vector<double> startWidths;
  std::vector<double> endWidths;
  bool hasWidth = false; // some width is not 0
};
/// Appends the vertices that shape the curve, as above.
void qorGet2dPolylineVertexData(const KyDb2dPolyline& polyline, QorPolylineVertexData& data);
/// Appends the positions.
void qorGet3dPolylineVertices(const KyDb3dPolyline& polyline, std::vector<KyGePoint3d>& points);
