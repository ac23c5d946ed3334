// QorPanelsDemoGrips.cpp - the guide lines and point reading the
// demonstration objects share.
#include "QorPanelsDemoGrips.h"

void qorDemoLine(KyGiWorldGeometry& geometry, const KyGePoint3d& from, const KyGePoint3d& to)
{
  const KyGePoint3d points[2] = {from, to};
  geometry.polyline(2, points);
}

Kymo::ErrorStatus qorDemoReadPoints(KyDbQdfFiler* filer, std::span<KyGePoint3d> points,
                                    std::size_t count)
{
  for (std::size_t i = 0; i < count && i < points.size(); ++i)
    if (auto es = filer->readPoint3d(&points[i]); es != Kymo::eOk)
      return es;
  return Kymo::eOk;
}
