// KyDbShape.cpp - shape placement, extents and filing.
#include "KyDbShape.h"

#include <cmath>
#include <numbers>

#include "KyDbDxfGroups.h"
#include "KyDbOcs.h"
#include "KyDbQdfFiler.h"
#include "KyDbUnits.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

KYRX_DEFINE_MEMBERS_DXF(KyDbShape, KyDbEntity, 0, 0, 0, KYDB_CREATOR(KyDbShape), "SHAPE", nullptr)

namespace {

bool isSize(double value)
{
  return std::isfinite(value) && value > 0;
}
} // namespace

Kymo::ErrorStatus KyDbShape::setPosition(const KyGePoint3d& point)
{
  if (!kydbIsFinite(point))
    return Kymo::eInvalidInput;
  return setField(mPosition, point);
}

Kymo::ErrorStatus KyDbShape::setSize(double size)
{
  if (!isSize(size))
    return Kymo::eInvalidInput;
  return setField(mSize, size);
}

Kymo::ErrorStatus KyDbShape::setName(const std::string& name)
{
  if (name.empty())
    return Kymo::eInvalidInput;
  return setField(mName, name);
}

Kymo::ErrorStatus KyDbShape::setRotation(double angle)
{
  if (!std::isfinite(angle))
    return Kymo::eInvalidInput;
  return setField(mRotation, angle);
}

Kymo::ErrorStatus KyDbShape::setWidthFactor(double factor)
{
  if (!isSize(factor))
    return Kymo::eInvalidInput;
  return setField(mWidthFactor, factor);
}

Kymo::ErrorStatus KyDbShape::setOblique(double angle)
{
  if (!std::isfinite(angle))
    return Kymo::eInvalidInput;
  return setField(mOblique, angle);
}

Kymo::ErrorStatus KyDbShape::setNormal(const KyGeVector3d& normal)
{
  if (!kydbIsDirection(normal))
    return Kymo::eInvalidInput;
  return setField(mNormal, normal.normal());
}

Kymo::ErrorStatus KyDbShape::setThickness(double thickness)
{
  if (!std::isfinite(thickness))
    return Kymo::eInvalidInput;
  return setField(mThickness, thickness);
}

Kymo::ErrorStatus KyDbShape::getPlane(KyGePlane& plane) const
{
  plane = KyGePlane(mPosition, mNormal);
  return Kymo::eOk;
}

KyGeVector3d KyDbShape::xDirection() const
{
  KyGeMatrix3d ecs;
  ecs.setToPlaneToWorld(mNormal);
  KyGeVector3d direction(std::cos(mRotation), std::sin(mRotation), 0.0);
  direction.transformBy(ecs);
  return direction.normal();
}

Kymo::ErrorStatus KyDbShape::transformBy(const KyGeMatrix3d& xform)
{
  KyDbOcsTransform move;
  if (auto es = move.set({mNormal, 0.0}, xform, true); es != Kymo::eOk)
    return es;
  KyGeVector3d direction = xDirection();
  direction.transformBy(xform);
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mPosition.transformBy(xform);
  mNormal = move.to().normal;
  KyGeMatrix3d toPlane;
  toPlane.setToWorldToPlane(mNormal);
  direction.transformBy(toPlane);
  mRotation = std::atan2(direction.y, direction.x);
  mSize *= move.scale();
  mThickness *= move.scale();
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbShape::getGeomExtents(KyDbExtents& extents) const
{
  const KyGeVector3d across = xDirection() * (mSize * mWidthFactor);
  const KyGeVector3d up = mNormal.crossProduct(xDirection()) * mSize;
  const KyGeVector3d rise = mNormal * mThickness;
  extents = KyDbExtents();
  for (const KyGePoint3d& corner :
       {mPosition, mPosition + across, mPosition + up, mPosition + across + up}) {
    extents.addPoint(corner);
    extents.addPoint(corner + rise);
  }
  return Kymo::eOk;
}

void KyDbShape::listData() const
{
  kyutPrintf("  Shape: \"%s\"  at %s  size %s  rotation %g\n", mName.c_str(),
             kydbPointText(mPosition).c_str(), kydbLengthText(mSize).c_str(),
             mRotation * kDxfDegrees);
}

bool KyDbShape::isValid() const
{
  return kydbIsFinite(mPosition) && isSize(mSize) && !mName.empty() && std::isfinite(mRotation) &&
         isSize(mWidthFactor) && std::isfinite(mOblique) && kydbIsDirection(mNormal) &&
         std::isfinite(mThickness);
}

Kymo::ErrorStatus KyDbShape::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbEntity::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writePoint3d(mPosition);
  filer->writeString(mName);
  for (double value : {mSize, mRotation, mWidthFactor, mOblique, mThickness})
    filer->writeDouble(value);
  return filer->writeVector3d(mNormal);
}

Kymo::ErrorStatus KyDbShape::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbEntity::qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readPoint3d(&mPosition);
  filer->readString(&mName);
  for (double* value : {&mSize, &mRotation, &mWidthFactor, &mOblique, &mThickness})
    filer->readDouble(value);
  filer->readVector3d(&mNormal);
  if (filer->filerStatus() == Kymo::eOk && !isValid())
    filer->setError(Kymo::eInvalidInput, "shape data is invalid");
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbShape::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbEntity::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbShape");
  filer->writeDouble(39, mThickness);
  filer->writePoint3d(10, mPosition);
  filer->writeDouble(40, mSize);
  filer->writeString(2, mName);
  filer->writeDouble(50, mRotation * kDxfDegrees);
  filer->writeDouble(41, mWidthFactor);
  filer->writeDouble(51, mOblique * kDxfDegrees);
  return filer->writeVector3d(210, mNormal);
}

Kymo::ErrorStatus KyDbShape::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbEntity::dxfInFields(filer); es != Kymo::eOk)
    return es;
  const auto es = kydbReadDxfGroups(filer, "KyDbShape", [this](const KyDbDxfItem& item) {
    switch (item.code) {
    case 39:
      mThickness = item.asDouble();
      return true;
    case 10:
      mPosition = item.asPoint();
      return true;
    case 40:
      mSize = item.asDouble();
      return true;
    case 2:
      mName = item.asString();
      return true;
    case 50:
      mRotation = item.asDouble() / kDxfDegrees;
      return true;
    case 41:
      mWidthFactor = item.asDouble();
      return true;
    case 51:
      mOblique = item.asDouble() / kDxfDegrees;
      return true;
    case 210:
      mNormal = kydbUnitOf(item.asPoint().asVector());
      return true;
    }
    return false;
  });
  if (es == Kymo::eOk && !isValid())
    filer->setError(Kymo::eInvalidDxfCode, "shape data is invalid");
  return filer->filerStatus();
}
