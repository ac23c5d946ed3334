// KyDbSolid.cpp - solids and traces: corners, thickness, normal and filing.
#include "KyDbSolid.h"

#include <cmath>

#include "KyDbDxfGroups.h"
#include "KyDbOcs.h"
#include "KyDbQdfFiler.h"
#include "KyDbUnits.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

KYRX_DEFINE_MEMBERS_DXF(KyDbSolid, KyDbEntity, 0, 0, 0, KYDB_CREATOR(KyDbSolid), "SOLID", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbTrace, KyDbEntity, 0, 0, 0, KYDB_CREATOR(KyDbTrace), "TRACE", nullptr)

namespace {
bool isCorner(int index)
{
  return index >= 0 && index < 4;
}
} // namespace

Kymo::ErrorStatus KyDbQuadEntity::getPointAt(int index, KyGePoint3d& point) const
{
  if (!isCorner(index))
    return Kymo::eInvalidIndex;
  point = mCorners[index];
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbQuadEntity::setPointAt(int index, const KyGePoint3d& point)
{
  if (!isCorner(index))
    return Kymo::eInvalidIndex;
  if (!kydbIsFinite(point))
    return Kymo::eInvalidInput;
  return setField(mCorners[index], point);
}

Kymo::ErrorStatus KyDbQuadEntity::setThickness(double thickness)
{
  if (!std::isfinite(thickness))
    return Kymo::eInvalidInput;
  return setField(mThickness, thickness);
}

Kymo::ErrorStatus KyDbQuadEntity::setNormal(const KyGeVector3d& normal)
{
  if (!kydbIsDirection(normal))
    return Kymo::eInvalidInput;
  return setField(mNormal, normal.normal());
}

Kymo::ErrorStatus KyDbQuadEntity::transformBy(const KyGeMatrix3d& xform)
{
  KyDbOcsTransform move;
  if (auto es = move.set({mNormal, 0.0}, xform, false); es != Kymo::eOk)
    return es;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  for (KyGePoint3d& corner : mCorners)
    corner.transformBy(xform);
  mNormal = move.to().normal;
  mThickness *= move.scale();
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbQuadEntity::getGeomExtents(KyDbExtents& extents) const
{
  extents = KyDbExtents();
  const KyGeVector3d rise = mNormal * mThickness;
  for (const KyGePoint3d& corner : mCorners) {
    extents.addPoint(corner);
    extents.addPoint(corner + rise);
  }
  return Kymo::eOk;
}

void KyDbQuadEntity::listData() const
{
  for (int i = 0; i < 4; ++i)
    kyutPrintf("  corner %d, %s\n", i + 1, kydbPointText(mCorners[i]).c_str());
  kyutPrintf("  thickness = %s\n", kydbLengthText(mThickness).c_str());
}

Kymo::ErrorStatus KyDbQuadEntity::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbEntity::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  for (const KyGePoint3d& corner : mCorners)
    filer->writePoint3d(corner);
  filer->writeVector3d(mNormal);
  return filer->writeDouble(mThickness);
}

Kymo::ErrorStatus KyDbQuadEntity::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbEntity::qdfInFields(filer); es != Kymo::eOk)
    return es;
  for (KyGePoint3d& corner : mCorners)
    filer->readPoint3d(&corner);
  filer->readVector3d(&mNormal);
  filer->readDouble(&mThickness);
  if (filer->filerStatus() == Kymo::eOk && !kydbIsDirection(mNormal))
    filer->setError(Kymo::eInvalidInput, "normal is invalid");
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbQuadEntity::dxfOutQuad(KyDbDxfFiler* filer, const char* subclass) const
{
  if (auto es = KyDbEntity::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker(subclass);
  for (int i = 0; i < 4; ++i)
    filer->writePoint3d(10 + i, mCorners[i]);
  filer->writeDouble(39, mThickness);
  return filer->writeVector3d(210, mNormal);
}

Kymo::ErrorStatus KyDbQuadEntity::dxfInQuad(KyDbDxfFiler* filer, const char* subclass)
{
  if (auto es = KyDbEntity::dxfInFields(filer); es != Kymo::eOk)
    return es;
  // Files mark a solid with the trace's marker: the two are the same quad.
  if (!filer->atSubclassData(subclass) && !filer->atSubclassData("KyDbTrace")) {
    filer->setError(Kymo::eDxfNotSupported,
                    std::string("subclass marker ") + subclass + " missing");
    return filer->filerStatus();
  }
  KyDbDxfItem room;
  while (const KyDbDxfItem* lent = filer->lendInSubclass(room)) {
    const KyDbDxfItem& item = *lent;
    if (item.code >= 10 && item.code <= 13)
      mCorners[item.code - 10] = item.asPoint();
    else if (item.code == 39)
      mThickness = item.asDouble();
    else if (item.code != 210)
      continue;
    else if (const KyGeVector3d normal = item.asPoint().asVector(); kydbIsDirection(normal))
      mNormal = kydbUnitOf(normal);
    else
      filer->setError(Kymo::eInvalidDxfCode, "normal is zero");
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbSolid::dxfOutFields(KyDbDxfFiler* filer) const
{
  return dxfOutQuad(filer, "KyDbSolid");
}

Kymo::ErrorStatus KyDbSolid::dxfInFields(KyDbDxfFiler* filer)
{
  return dxfInQuad(filer, "KyDbSolid");
}

Kymo::ErrorStatus KyDbTrace::dxfOutFields(KyDbDxfFiler* filer) const
{
  return dxfOutQuad(filer, "KyDbTrace");
}

Kymo::ErrorStatus KyDbTrace::dxfInFields(KyDbDxfFiler* filer)
{
  return dxfInQuad(filer, "KyDbTrace");
}
