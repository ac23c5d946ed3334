// KyDbRay.cpp - rays and construction lines: geometry, queries and filing. The
// parameter is the distance from the base point along the direction.
#include "KyDbRay.h"

#include "KyDbDxfGroups.h"
#include "KyDbOcs.h"
#include "KyDbQdfFiler.h"
#include "KyDbUnits.h"
#include "KyGeLine3d.h"
#include "KyGeRay3d.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

// Both curve classes here are a base point and a direction held in one shared base class, which
// does the editing, transforming and filing. The setters and the transform test their input before
// they change a field, while the readers report a bad direction through the filer's error state. A
// ray and a construction line add only their own DXF subclass name and the geometry object they
// hand out.
KYRX_DEFINE_MEMBERS_DXF(KyDbRay, KyDbCurve, 0, 0, 0, KYDB_CREATOR(KyDbRay), "RAY", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbXline, KyDbCurve, 0, 0, 0, KYDB_CREATOR(KyDbXline), "XLINE", nullptr)

KyDbUnboundedLine::KyDbUnboundedLine(const KyGePoint3d& base, const KyGeVector3d& direction)
    : mBase(base),
      mDirection(kydbIsDirection(direction) ? direction.normal() : KyGeVector3d(1, 0, 0))
{
}

Kymo::ErrorStatus KyDbUnboundedLine::setBasePoint(const KyGePoint3d& point)
{
  if (!kydbIsFinite(point))
    return Kymo::eInvalidInput;
  return setField(mBase, point);
}

// Any usable length is accepted and scaled to one: (0, 3, 4) is stored as (0, 0.6, 0.8).
Kymo::ErrorStatus KyDbUnboundedLine::setUnitDir(const KyGeVector3d& direction)
{
  if (!kydbIsDirection(direction))
    return Kymo::eInvalidInput;
  return setField(mDirection, direction.normal());
}

Kymo::ErrorStatus KyDbUnboundedLine::transformBy(const KyGeMatrix3d& xform)
{
  // A singular matrix could flatten the direction to zero length, which has no unit form, so it is
  // refused before either field changes.
  if (xform.isSingular())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mBase.transformBy(xform);
  KyGeVector3d direction = mDirection;
  direction.transformBy(xform);
  // Scaling alters the length: a uniform scale by 2 turns (1, 0, 0) into (2, 0, 0), so the
  // direction is made unit again.
  mDirection = direction.normal();
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbUnboundedLine::getGeomExtents(KyDbExtents& extents) const
{
  // An endless curve has no finite box. The caller's extents are reset even though the call fails,
  // so don't pass in a box that is being accumulated.
  extents = KyDbExtents();
  return Kymo::eNotApplicable;
}

void KyDbUnboundedLine::listData() const
{
  kyutPrintf("  base point, %s\n  direction,  X=%g Y=%g Z=%g\n", kydbPointText(mBase).c_str(),
             mDirection.x, mDirection.y, mDirection.z);
}

Kymo::ErrorStatus KyDbUnboundedLine::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbCurve::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writePoint3d(mBase);
  return filer->writeVector3d(mDirection);
}

Kymo::ErrorStatus KyDbUnboundedLine::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbCurve::qdfInFields(filer); es != Kymo::eOk)
    return es;
  // The order must match `qdfOutFields`: both values are three doubles, so a swap would go
  // unnoticed.
  filer->readPoint3d(&mBase);
  filer->readVector3d(&mDirection);
  // Tested only after a good read, so an earlier error is not replaced.
  if (filer->filerStatus() == Kymo::eOk && !kydbIsDirection(mDirection))
    filer->setError(Kymo::eInvalidInput, "line direction is invalid");
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbUnboundedLine::dxfOutLine(KyDbDxfFiler* filer, const char* subclass) const
{
  if (auto es = KyDbCurve::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker(subclass);
  filer->writePoint3d(10, mBase);
  return filer->writeVector3d(11, mDirection);
}

Kymo::ErrorStatus KyDbUnboundedLine::dxfInLine(KyDbDxfFiler* filer, const char* subclass)
{
  if (auto es = KyDbCurve::dxfInFields(filer); es != Kymo::eOk)
    return es;
  // Each group is handled on its own, so 10 and 11 may come in either order. False marks a code
  // not handled here; a zero direction still returns true, leaves `mDirection` as it was and sets
  // the filer's error.
  return kydbReadDxfGroups(filer, subclass, [this, filer](const KyDbDxfItem& item) {
    if (item.code == 10)
      mBase = item.asPoint();
    else if (item.code != 11)
      return false;
    else if (const KyGeVector3d direction = item.asPoint().asVector(); kydbIsDirection(direction))
      mDirection = kydbUnitOf(direction);
    else
      filer->setError(Kymo::eInvalidDxfCode, "line direction is zero");
    return true;
  });
}

Kymo::ErrorStatus KyDbRay::dxfOutFields(KyDbDxfFiler* filer) const
{
  return dxfOutLine(filer, "KyDbRay");
}

Kymo::ErrorStatus KyDbRay::dxfInFields(KyDbDxfFiler* filer)
{
  return dxfInLine(filer, "KyDbRay");
}

std::unique_ptr<KyGeCurve3d> KyDbRay::geCurve() const
{
  return std::make_unique<KyGeRay3d>(basePoint(), unitDir());
}

Kymo::ErrorStatus KyDbXline::dxfOutFields(KyDbDxfFiler* filer) const
{
  return dxfOutLine(filer, "KyDbXline");
}

Kymo::ErrorStatus KyDbXline::dxfInFields(KyDbDxfFiler* filer)
{
  return dxfInLine(filer, "KyDbXline");
}

std::unique_ptr<KyGeCurve3d> KyDbXline::geCurve() const
{
  return std::make_unique<KyGeLine3d>(basePoint(), unitDir());
}
