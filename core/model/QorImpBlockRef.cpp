// QorImpBlockRef.cpp - definition and scale of the family's reference
// entity: filing, references, description and sizing.
#include "QorImpBlockRef.h"

#include <cmath>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorObjReferenceMap.h"
#include "QorScaleInfo.h"

// Stores the id of a definition and three scale factors, and files both after the base fields. The
// scale doubles as the object's size: getLocalExtents turns it into a box, and setLocalExtents
// turns a box back into a scale. The setters ask for write access only when a value really
// changes. DXF reading and unit scaling go through them, while copying and QDF reading assign the
// fields directly.
KYRX_DEFINE_MEMBERS(QorImpBlockRef, QorImpGeo, QorImpBlockRef::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpBlockRef; })
QOR_CLASS_INFO(QorImpBlockRef, QorImpGeo, gQorCoreModule, -1, -1);

namespace {
constexpr unsigned kDefinitionLabel = 14145;
constexpr unsigned kScaleLabel = 14146;
constexpr int kDefinitionGroup = 341;
constexpr int kScaleGroup = 15;
/// Sizes at or below this are no size at all.
constexpr double kSmallestSize = 1e-11;
} // namespace

Kymo::ErrorStatus QorImpBlockRef::copyFrom(const KyRxObject* other)
{
  // The type is checked before the base copy, so a source of another class leaves this object
  // unchanged.
  const auto* source = QorImpBlockRef::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorImpGeo::copyFrom(other); es != Kymo::eOk)
    return es;
  mDefinitionId = source->mDefinitionId;
  mScale = source->mScale;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpBlockRef::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpGeo::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  // In a wblock clone an erased definition is filed as the null id; other filers get the id as it
  // stands.
  const bool dropErased = filer->filerType() == KyDb::kWblockCloneFiler && mDefinitionId.isErased();
  filer->writeHardPointerId(dropErased ? KyDbObjectId() : mDefinitionId);
  filer->writeScale3d(mScale);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpBlockRef::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpGeo::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Read into locals first: when the filer fails, the definition and scale keep their old values,
  // though the base fields and the version have already been read.
  KyDbObjectId definition;
  KyGeScale3d scale;
  filer->readHardPointerId(&definition);
  filer->readScale3d(&scale);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  mDefinitionId = definition;
  mScale = scale;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpBlockRef::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorImpGeo::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpBlockRef", kCurrentVersion);
  filer->writeObjectId(kDefinitionGroup, mDefinitionId);
  filer->writeScale3d(kScaleGroup, mScale);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpBlockRef::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorImpGeo::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpBlockRef", kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Each group is handled on its own, so a value whose group is absent stays as it was. A null id
  // is refused by setDefinitionId and likewise leaves the old definition.
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code == kDefinitionGroup) {
      setDefinitionId(item.asObjectId());
      return true;
    }
    if (item.code == kScaleGroup) {
      const KyGePoint3d factors = item.asPoint();
      setScale(KyGeScale3d(factors.x, factors.y, factors.z));
      return true;
    }
    return false;
  });
}

void QorImpBlockRef::getReferences(QorObjReferenceMap& map) const
{
  map.addDisplayReference(mDefinitionId);
  QorImpGeo::getReferences(map);
}

void QorImpBlockRef::describe(QorDesc& list) const
{
  QorImpGeo::describe(list);
  list.addCoordinates(qorCoreLabel(kScaleLabel, "Scale"),
                      KyGeVector3d(mScale.sx, mScale.sy, mScale.sz), 2, -1);
  list.addDictRecord(qorCoreLabel(kDefinitionLabel, "Definition"), mDefinitionId, false);
}

Kymo::ErrorStatus QorImpBlockRef::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpGeo::scaleBy(scale); es != Kymo::eOk)
    return es;
  // Only a unit change alters the stored factors, axis by axis: (2, 3, 1) under a scale of 10 on
  // each axis becomes (20, 30, 10).
  if (!scale.unitChange)
    return Kymo::eOk;
  return setScale(KyGeScale3d(scale.scale.sx * mScale.sx, scale.scale.sy * mScale.sy,
                              scale.scale.sz * mScale.sz));
}

Kymo::ErrorStatus QorImpBlockRef::getLocalExtents(KyGeBoundBlock3d& extents) const
{
  // The box is centred in x and y and rises from z 0: a scale of (4, 2, 3) gives a box from (-2,
  // -1, 0) to (2, 1, 3).
  extents.set(KyGePoint3d(-mScale.sx / 2, -mScale.sy / 2, 0), KyGeVector3d(mScale.sx, 0, 0),
              KyGeVector3d(0, mScale.sy, 0), KyGeVector3d(0, 0, mScale.sz));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpBlockRef::setLocalExtents(const KyGeBoundBlock3d& extents, int flags)
{
  KyGePoint3d low, high;
  extents.getMinMaxPoints(low, high);
  // Bits 1, 2 and 4 of `flags` keep the present width, depth and height; with 5, only the depth
  // comes from the box. The box's position is not used, just its sizes.
  const double width = flags & 1 ? mScale.sx : high.x - low.x;
  const double depth = flags & 2 ? mScale.sy : high.y - low.y;
  const double height = flags & 4 ? mScale.sz : high.z - low.z;
  // Width and depth may be negative, as a kept mirrored factor is, but the height must be
  // positive. The test is negated so that a NaN size, which fails every comparison, is refused
  // too.
  if (!(std::fabs(width) > kSmallestSize && std::fabs(depth) > kSmallestSize &&
        height > kSmallestSize))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mScale = KyGeScale3d(width, depth, height);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpBlockRef::styleId(KyDbObjectId& id) const
{
  id = mDefinitionId;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpBlockRef::definitionId(KyDbObjectId& id) const
{
  id = mDefinitionId;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpBlockRef::setDefinitionId(KyDbObjectId id)
{
  if (id.isNull())
    return Kymo::eNullObjectId;
  // Null and unchanged ids return before the write check, so neither needs write access nor tells
  // the owner of a change.
  if (id == mDefinitionId)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  setOwnerReferencesChanged();
  mDefinitionId = id;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpBlockRef::scale(KyGeScale3d& scale) const
{
  scale = mScale;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpBlockRef::setScale(const KyGeScale3d& scale)
{
  if (scale == mScale)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mScale = scale;
  return Kymo::eOk;
}
