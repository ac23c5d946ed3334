// KyDbLine.cpp - line geometry, queries and filing. The parameter of a line is
// the distance from its start.
#include "KyDbLine.h"

#include <cmath>

#include "KyDbQdfFiler.h"
#include "KyGeContext.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

KYRX_DEFINE_MEMBERS_DXF(KyDbLine, KyDbCurve, 0, 0, 0, KYDB_CREATOR(KyDbLine), "LINE", nullptr)

Kymo::ErrorStatus KyDbLine::setNormal(const KyGeVector3d& normal)
{
  if (normal.isZeroLength())
    return Kymo::eInvalidInput;
  return setField(mNormal, normal.normal());
}

Kymo::ErrorStatus KyDbLine::setThickness(double thickness)
{
  if (!std::isfinite(thickness))
    return Kymo::eInvalidInput;
  return setField(mThickness, thickness);
}

Kymo::ErrorStatus KyDbLine::getPlane(KyGePlane& plane) const
{
  const KyGeVector3d along = mEnd - mStart;
  KyGeVector3d normal = mNormal;
  if (!along.isZeroLength() && !along.isParallelTo(mNormal) && !along.isPerpendicularTo(mNormal))
    normal = along.perpVector();
  plane = KyGePlane(mStart, normal);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::transformBy(const KyGeMatrix3d& xform)
{
  if (xform.isSingular())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  const double scale = xform.scale();
  mStart.transformBy(xform);
  mEnd.transformBy(xform);
  KyGeVector3d normal = mNormal;
  normal.transformBy(xform);
  mNormal = normal.isZeroLength() ? mNormal : normal.normal();
  mThickness *= scale;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::getGeomExtents(KyDbExtents& extents) const
{
  extents = KyDbExtents(mStart, mEnd);
  const KyGeVector3d rise = mNormal * mThickness;
  extents.addPoint(mStart + rise);
  extents.addPoint(mEnd + rise);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::getStartParam(double& param) const
{
  param = 0.0;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::getEndParam(double& param) const
{
  param = mStart.distanceTo(mEnd);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::getPointAtParam(double param, KyGePoint3d& point) const
{
  const double length = mStart.distanceTo(mEnd);
  const double tol = KyGeContext::gTol.equalPoint();
  if (!std::isfinite(param) || param < -tol || param > length + tol)
    return Kymo::eInvalidInput;
  point = length > 0 ? mStart + (mEnd - mStart) * (param / length) : mStart;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::getParamAtPoint(const KyGePoint3d& point, double& param) const
{
  KyGePoint3d closest;
  getClosestPointTo(point, closest, false);
  if (!closest.isEqualTo(point))
    return Kymo::eInvalidInput;
  param = mStart.distanceTo(closest);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::getDistAtParam(double param, double& dist) const
{
  KyGePoint3d point;
  if (auto es = getPointAtParam(param, point); es != Kymo::eOk)
    return es;
  dist = param;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::getParamAtDist(double dist, double& param) const
{
  KyGePoint3d point;
  if (auto es = getPointAtParam(dist, point); es != Kymo::eOk)
    return es;
  param = dist;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::getFirstDeriv(double param, KyGeVector3d& deriv) const
{
  KyGePoint3d point;
  if (auto es = getPointAtParam(param, point); es != Kymo::eOk)
    return es;
  deriv = (mEnd - mStart).normal();
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::getSecondDeriv(double param, KyGeVector3d& deriv) const
{
  KyGePoint3d point;
  if (auto es = getPointAtParam(param, point); es != Kymo::eOk)
    return es;
  deriv = KyGeVector3d();
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::getClosestPointTo(const KyGePoint3d& given, KyGePoint3d& closest,
                                              bool extend) const
{
  const KyGeVector3d along = mEnd - mStart;
  const double lengthSqrd = along.lengthSqrd();
  if (lengthSqrd == 0.0) {
    closest = mStart;
    return Kymo::eOk;
  }
  double t = (given - mStart).dotProduct(along) / lengthSqrd;
  if (!extend)
    t = std::clamp(t, 0.0, 1.0);
  closest = mStart + along * t;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::getArea(double& area) const
{
  area = 0.0;
  return Kymo::eOk;
}

void KyDbLine::listData() const
{
  kyutPrintf("  from point, X=%g Y=%g Z=%g\n  to point,   X=%g Y=%g Z=%g\n  Length = %g\n",
             mStart.x, mStart.y, mStart.z, mEnd.x, mEnd.y, mEnd.z, mStart.distanceTo(mEnd));
}

Kymo::ErrorStatus KyDbLine::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbCurve::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writePoint3d(mStart);
  filer->writePoint3d(mEnd);
  filer->writeVector3d(mNormal);
  return filer->writeDouble(mThickness);
}

Kymo::ErrorStatus KyDbLine::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbCurve::qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readPoint3d(&mStart);
  filer->readPoint3d(&mEnd);
  filer->readVector3d(&mNormal);
  return filer->readDouble(&mThickness);
}

Kymo::ErrorStatus KyDbLine::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbCurve::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbLine");
  filer->writeDouble(39, mThickness);
  filer->writePoint3d(10, mStart);
  filer->writePoint3d(11, mEnd);
  return filer->writeVector3d(210, mNormal);
}

Kymo::ErrorStatus KyDbLine::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbCurve::dxfInFields(filer); es != Kymo::eOk)
    return es;
  if (!filer->atSubclassData("KyDbLine")) {
    filer->setError(Kymo::eDxfNotSupported, "subclass marker KyDbLine missing");
    return filer->filerStatus();
  }
  KyDbDxfItem item;
  while (filer->nextInSubclass(&item)) {
    const KyGePoint3d p = item.asPoint();
    switch (item.code) {
    case 39:
      mThickness = item.asDouble();
      break;
    case 10:
      mStart = p;
      break;
    case 11:
      mEnd = p;
      break;
    case 210:
      mNormal = p.asVector();
      break;
    default: // groups of other programs are skipped
      break;
    }
  }
  return filer->filerStatus();
}
