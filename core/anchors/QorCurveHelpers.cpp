// QorCurveHelpers.cpp - the closed-outline test on drawing entities.
#include "QorCurveHelpers.h"

#include "KyDbCircle.h"
#include "KyDbEllipse.h"
#include "KyDbObject.h"
#include "KyDbPolyline.h"
#include "KyDbSpline.h"

bool qorIsClosedCurveEntity(const KyDbObjectId& id)
{
  const KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  if (!entity)
    return false;
  if (KyDbCircle::cast(entity.get()) || KyDbEllipse::cast(entity.get()))
    return true;
  if (const auto* polyline = KyDbPolyline::cast(entity.get())) {
    if (polyline->isClosed())
      return true;
    KyGePoint3d start, end;
    return polyline->getStartPoint(start) == Kymo::eOk && polyline->getEndPoint(end) == Kymo::eOk &&
           start.isEqualTo(end);
  }
  if (const auto* spline = KyDbSpline::cast(entity.get()))
    return spline->isClosed() && spline->isPlanar();
  return false;
}
