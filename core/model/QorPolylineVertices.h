// QorPolylineVertices.h - the vertices that shape old-style 2d and 3d
// polylines (spline-frame vertices are left out, and a closed polyline
// repeats its first vertex at the end), and the vertices of meshes.
#pragma once
#include <vector>

#include "KyDbObjectId.h"
#include "KyGePoint3d.h"

class KyDb2dPolyline;
class KyDb3dPolyline;
class KyDbPolyFaceMesh;
class KyDbPolygonMesh;

/// True at the first shaping vertex with a start or end width.
bool qor2dPolylineHasWidth(const KyDb2dPolyline& polyline);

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
void qorGet2dPolylineData(const KyDb2dPolyline& polyline, QorPolylineVertexData& data);
/// Appends the positions.
void qorGet3dPolylineVertices(const KyDb3dPolyline& polyline, std::vector<KyGePoint3d>& points);

/// In the mesh's order, appends each face record's id to `faceIds` and each
/// vertex's position to `points`; what can't be opened is passed over (traced).
void qorGetPolyFaceMeshData(const KyDbPolyFaceMesh& mesh, KyDbObjectIdArray& faceIds,
                            std::vector<KyGePoint3d>& points);
/// The grid row by row (M rows of N points; a smoothed mesh counts by its
/// surface densities). A mesh closed in N repeats each row's first point at
/// its end and counts N one higher; closed in M it repeats the first row at
/// the end and counts M one higher. False (traced) when a vertex can't be
/// opened; the points walked so far stay.
bool qorGetPolygonMeshVertices(const KyDbPolygonMesh& mesh, std::vector<KyGePoint3d>& points,
                               int& mCount, int& nCount);
