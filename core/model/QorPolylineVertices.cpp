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

void qorGet2dPolylineVertexData(const KyDb2dPolyline& polyline, QorPolylineVertexData& data)
{
  const std::size_t first = data.points.size();
  forEachCurveVertex<KyDb2dVertex>(polyline, [&](const KyDb2dVertex& vertex) {
    data.points.push_back(polyline.vertexPosition(vertex));
    data.types.push_back(vertex.vertexType());
    data.bulges.push_back(vertex.bulge());
    data.startWidths.push_back(vertex.startWidth());
    data.endWidths.push_back(vertex.endWidth());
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
  if (polyline.isClosed() && points.size() > first)
    points.push_back(points[first]);
}
