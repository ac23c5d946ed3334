// KyDbPoint.cpp - point geometry and filing.
#include "KyDbPoint.h"

#include <cmath>
#include <numbers>

#include "KyDbDxfGroups.h"
#include "KyDbOcs.h"
#include "KyDbQdfFiler.h"
#include "KyDbUnits.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

// Keeps a point's position, normal, thickness and rotation, and files them in two forms. The
// setters turn away values that are not finite before setField stores them, and the plane and
// extents are worked out from the fields at each call. qdfOutFields and qdfInFields rely on the
// same fixed order of fields, while dxfInFields goes by group codes. The rotation is in radians in
// memory and in degrees in DXF.
KYRX_DEFINE_MEMBERS_DXF(KyDbPoint, KyDbEntity, 0, 0, 0, KYDB_CREATOR(KyDbPoint), "POINT", nullptr)

Kymo::ErrorStatus KyDbPoint::setPosition(const KyGePoint3d& position)
{
  if (!kydbIsFinite(position))
    return Kymo::eInvalidInput;
  return setField(mPosition, position);
}

Kymo::ErrorStatus KyDbPoint::setNormal(const KyGeVector3d& normal)
{
  if (!kydbIsFinite(normal) || normal.isZeroLength())
    return Kymo::eInvalidInput;
  // Unit length lets getGeomExtents multiply the normal by the thickness and get a true distance:
  // (0, 0, 5) is stored as (0, 0, 1).
  return setField(mNormal, normal.normal());
}

Kymo::ErrorStatus KyDbPoint::setThickness(double thickness)
{
  if (!std::isfinite(thickness))
    return Kymo::eInvalidInput;
  return setField(mThickness, thickness);
}

Kymo::ErrorStatus KyDbPoint::setEcsRotation(double angle)
{
  if (!std::isfinite(angle))
    return Kymo::eInvalidInput;
  return setField(mRotation, angle);
}

Kymo::ErrorStatus KyDbPoint::getPlane(KyGePlane& plane) const
{
  plane = KyGePlane(mPosition, mNormal);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbPoint::transformBy(const KyGeMatrix3d& xform)
{
  KyDbOcsTransform move;
  // Worked out before any field changes, so a matrix refused here leaves the point as it was.
  if (auto es = move.set({mNormal, 0.0}, xform, false); es != Kymo::eOk)
    return es;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mPosition.transformBy(xform);
  mNormal = move.to().normal;
  // Thickness is a length and takes the scale: 2 under a scale of 3 becomes 6.
  mThickness *= move.scale();
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbPoint::getGeomExtents(KyDbExtents& extents) const
{
  // From the position to the far end of the thickness: (1, 2, 0) with normal (0, 0, 1) and
  // thickness 3 spans z 0 to 3, and zero thickness gives a single point.
  extents = KyDbExtents(mPosition, mPosition + mNormal * mThickness);
  return Kymo::eOk;
}

void KyDbPoint::listData() const
{
  kyutPrintf("  at point, %s\n", kydbPointText(mPosition).c_str());
}

Kymo::ErrorStatus KyDbPoint::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbEntity::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The values carry no tags, so a change of order here needs the same change in qdfInFields.
  filer->writePoint3d(mPosition);
  filer->writeVector3d(mNormal);
  filer->writeDouble(mThickness);
  return filer->writeDouble(mRotation);
}

Kymo::ErrorStatus KyDbPoint::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbEntity::qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readPoint3d(&mPosition);
  filer->readVector3d(&mNormal);
  filer->readDouble(&mThickness);
  filer->readDouble(&mRotation);
  // Tested only after a good read, so an earlier error is not replaced.
  if (filer->filerStatus() == Kymo::eOk && (!kydbIsFinite(mNormal) || mNormal.isZeroLength()))
    filer->setError(Kymo::eInvalidInput, "point normal is invalid");
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbPoint::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbEntity::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbPoint");
  filer->writePoint3d(10, mPosition);
  filer->writeDouble(39, mThickness);
  filer->writeVector3d(210, mNormal);
  return filer->writeDouble(50, mRotation * 180.0 / std::numbers::pi);
}

Kymo::ErrorStatus KyDbPoint::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbEntity::dxfInFields(filer); es != Kymo::eOk)
    return es;
  return kydbReadDxfGroups(filer, "KyDbPoint", [this](const KyDbDxfItem& item) {
    switch (item.code) {
    case 10:
      mPosition = item.asPoint();
      return true;
    case 39:
      mThickness = item.asDouble();
      return true;
    case 210:
      mNormal = item.asPoint().asVector();
      return true;
    case 50:
      // The reverse of dxfOutFields: 90 in the file becomes pi / 2.
      mRotation = item.asDouble() * std::numbers::pi / 180.0;
      return true;
    }
    return false;
  });
}
