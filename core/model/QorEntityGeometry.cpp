// QorEntityGeometry.cpp - lightweight polyline queries.
#include "QorEntityGeometry.h"

#include "KyDbPolyline.h"

bool qorPolylineHasWidth(const KyDbPolyline& polyline)
{
  return qorPolylineRangeHasWidth(polyline, 0, polyline.numVerts());
}

bool qorPolylineRangeHasWidth(const KyDbPolyline& polyline, unsigned first, unsigned end)
{
  for (unsigned i = first; i < end; ++i) {
    double startWidth = 0, endWidth = 0;
    if (polyline.getWidthsAt(i, startWidth, endWidth) == Kymo::eOk &&
        (startWidth > 0 || endWidth > 0))
      return true;
  }
  return false;
}

unsigned qorPolylineSegmentCount(const KyDbPolyline& polyline)
{
  const unsigned vertices = polyline.numVerts();
  if (polyline.isClosed())
    return vertices;
  return vertices > 0 ? vertices - 1 : 0;
}

bool qorPolylineHasDegenerateSegment(const KyDbPolyline& polyline)
{
  const unsigned segments = qorPolylineSegmentCount(polyline);
  for (unsigned i = 0; i < segments; ++i) {
    const KyDbPolyline::SegType type = polyline.segType(i);
    if (type == KyDbPolyline::kCoincident || type == KyDbPolyline::kPoint ||
        type == KyDbPolyline::kEmpty)
      return true;
  }
  return false;
}
