// QorPolylineVertices.cpp - vertex positions of old-style polylines.
#include "QorPolylineVertices.h"

#include "KyDb2dPolyline.h"
#include "KyDbObject.h"

namespace {

/// Hands each vertex that shapes the curve to `visit`; vertices that can't
/// be opened are passed over.
template <class Vertex, class Visit>
void forEachCurveVertex(const KyDbVertexPolyline& polyline, Visit visit)
{
  for (KyDbIdIterator it = polyline.vertexIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<Vertex> vertex(it.objectId(), KyDbOpenMode::eForRead);
    if (vertex && vertex->vertexType() != KyDbVertex::kSplineControl)
      visit(*vertex.get());
  }
}

} // namespace

void qorGet2dPolylineVertices(const KyDb2dPolyline& polyline, std::vector<KyGePoint3d>& points,
                              std::vector<double>& bulges, bool world)
{
  const std::size_t first = points.size();
  forEachCurveVertex<KyDb2dVertex>(polyline, [&](const KyDb2dVertex& vertex) {
    points.push_back(world ? polyline.vertexPosition(vertex) : vertex.position());
    bulges.push_back(vertex.bulge());
  });
  if (polyline.isClosed() && points.size() > first) {
    points.push_back(points[first]);
    bulges.push_back(0.0);
  }
}

void qorGet3dPolylineVertices(const KyDb3dPolyline& polyline, std::vector<KyGePoint3d>& points)
{
  const std::size_t first = points.size();
  forEachCurveVertex<KyDb3dPolylineVertex>(
      polyline, [&](const KyDb3dPolylineVertex& vertex) { points.push_back(vertex.position()); });
  if (polyline.isClosed() && points.size() > first)
    points.push_back(points[first]);
}
