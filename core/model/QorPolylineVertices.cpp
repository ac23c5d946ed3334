// QorPolylineVertices.cpp - vertex positions of old-style polylines and meshes.
#include "QorPolylineVertices.h"

#include <algorithm>

#include "KyDb2dPolyline.h"
#include "KyDbObject.h"
#include "KyDbPolyFaceMesh.h"
#include "KyDbPolygonMesh.h"
#include "QorTextUtils.h"

namespace {

/// Hands each vertex that shapes the curve to `visit`; vertices that can't
/// be opened are passed over.
template <class Vertex, class Visit>
void forEachCurveVertex(const KyDbVertexPolyline& polyline, Visit visit)
{
  for (KyDbIdIterator it = polyline.vertexIterator(); !it.done(); it.step()) {
    // The guard lives for one pass of the loop, so the reference given to `visit` must not be kept
    // after the call.
    KyDbOpenGuard<Vertex> vertex(it.objectId(), KyDbOpenMode::eForRead);
    if (vertex && vertex->vertexType() != KyDbVertex::kSplineControl)
      visit(*vertex.get());
  }
}

} // namespace

bool qor2dPolylineHasWidth(const KyDb2dPolyline& polyline)
{
  bool wide = false;
  forEachCurveVertex<KyDb2dVertex>(polyline, [&wide](const KyDb2dVertex& vertex) {
    wide = wide || vertex.startWidth() != 0.0 || vertex.endWidth() != 0.0;
  });
  return wide;
}

void qorGet2dPolylineVertices(const KyDb2dPolyline& polyline, std::vector<KyGePoint3d>& points,
                              std::vector<double>& bulges, bool world)
{
  // The vectors may already hold other points, so this polyline starts at `first`, not at 0. With
  // 5 points before it, a closed triangle fills 5 to 7 and repeats entry 5 at index 8.
  const std::size_t first = points.size();
  forEachCurveVertex<KyDb2dVertex>(polyline, [&](const KyDb2dVertex& vertex) {
    points.push_back(world ? polyline.vertexPosition(vertex) : vertex.position());
    bulges.push_back(vertex.bulge());
  });
  if (polyline.isClosed() && points.size() > first) {
    points.push_back(points[first]);
    // A bulge belongs to the segment that starts at its vertex. The last real vertex keeps its own
    // for the closing segment; the repeated point starts none.
    bulges.push_back(0.0);
  }
}

void qorGet2dPolylineData(const KyDb2dPolyline& polyline, QorPolylineVertexData& data)
{
  // One index serves all five vectors, so they must have equal lengths on entry; each vertex then
  // adds one entry to each.
  const std::size_t first = data.points.size();
  forEachCurveVertex<KyDb2dVertex>(polyline, [&](const KyDb2dVertex& vertex) {
    data.points.push_back(polyline.vertexPosition(vertex));
    data.types.push_back(vertex.vertexType());
    data.bulges.push_back(vertex.bulge());
    data.startWidths.push_back(vertex.startWidth());
    data.endWidths.push_back(vertex.endWidth());
    // Nothing here resets the flag, so a width from an earlier append keeps it true.
    data.hasWidth = data.hasWidth || vertex.startWidth() != 0.0 || vertex.endWidth() != 0.0;
  });
  if (!polyline.isClosed() || data.points.size() == first)
    return;
  data.points.push_back(data.points[first]);
  data.types.push_back(data.types[first]);
  data.bulges.push_back(0.0);
  data.startWidths.push_back(data.startWidths[first]);
  data.endWidths.push_back(data.endWidths[first]);
}

void qorGet3dPolylineVertices(const KyDb3dPolyline& polyline, std::vector<KyGePoint3d>& points)
{
  const std::size_t first = points.size();
  forEachCurveVertex<KyDb3dPolylineVertex>(
      polyline, [&](const KyDb3dPolylineVertex& vertex) { points.push_back(vertex.position()); });
  // The size test keeps an empty closed polyline from reading a first point that is not there.
  if (polyline.isClosed() && points.size() > first)
    points.push_back(points[first]);
}

void qorGetPolyFaceMeshData(const KyDbPolyFaceMesh& mesh, KyDbObjectIdArray& faceIds,
                            std::vector<KyGePoint3d>& points)
{
  for (KyDbIdIterator it = mesh.vertexIterator(); !it.done(); it.step()) {
    // Vertices and face records come from the same iterator, so each item is opened as the base
    // class and sorted by cast below.
    KyDbOpenGuard<KyDbVertex> item(it.objectId(), KyDbOpenMode::eForRead);
    if (!item) {
      qorTraceErrorStatus(item.status());
      continue;
    }
    if (KyDbFaceRecord::cast(item.get()))
      faceIds.push_back(it.objectId());
    else if (const auto* vertex = KyDbPolyFaceMeshVertex::cast(item.get()))
      points.push_back(vertex->position());
  }
}

bool qorGetPolygonMeshVertices(const KyDbPolygonMesh& mesh, std::vector<KyGePoint3d>& points,
                               int& mCount, int& nCount)
{
  const bool smooth = mesh.polyMeshType() != KyDbPolygonMesh::kSimpleMesh;
  mCount = smooth ? mesh.mSurfaceDensity() : mesh.mSize();
  nCount = smooth ? mesh.nSurfaceDensity() : mesh.nSize();
  const std::size_t first = points.size();
  // Each row is measured from here; the mark moves past the closing copy, so that copy never
  // counts toward the next row.
  std::size_t rowStart = first;
  for (KyDbIdIterator it = mesh.vertexIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbPolygonMeshVertex> vertex(it.objectId(), KyDbOpenMode::eForRead);
    if (!vertex) {
      qorTraceErrorStatus(vertex.status());
      return false;
    }
    points.push_back(vertex->position());
    // A row ends after N points; closing it adds its first point once more.
    if (nCount > 0 && points.size() - rowStart == std::size_t(nCount)) {
      if (mesh.isNClosed())
        points.push_back(points[rowStart]);
      rowStart = points.size();
    }
  }
  // Raised only now, because the loop compares row lengths with the unclosed N.
  if (mesh.isNClosed())
    ++nCount;
  if (mesh.isMClosed()) {
    ++mCount;
    // N already includes the closing column, so a full row is copied: a simple 3 by 4 mesh closed
    // both ways has 15 points here and gets 5 more. The limits keep a negative N from becoming a
    // huge size and a short mesh from being read past its end.
    const std::size_t rowLength = std::min<std::size_t>(std::max(nCount, 0), points.size() - first);
    for (std::size_t i = 0; i < rowLength; ++i)
      points.push_back(points[first + i]);
  }
  return true;
}
