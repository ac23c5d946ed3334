// QorStorageBody.cpp - the stored body's copy, extents and (empty) filing.
#include "QorStorageBody.h"

#include "KyDbEntity.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"

// Keeps a modeller body in memory as one kind of stored graphics. Copying duplicates the body,
// while both filing formats carry only what the base class writes for the kind. Reading therefore
// drops the held body first, so the object ends up empty like the record it came from.
KYRX_DEFINE_MEMBERS(QorStorageBody, QorGraphicsStorage, QorGraphicsStorage::kStorageVersion,
                    []() -> KyRxObject* { return new QorStorageBody; })
QOR_CLASS_INFO(QorStorageBody, QorGraphicsStorage, gQorCoreModule, -1, -1);

Kymo::ErrorStatus QorStorageBody::addToExtents(KyDbExtents& extents) const
{
  if (!mBody)
    return Kymo::eOk;
  const Formix::Interval3d box = mBody->interval();
  // A null interval has no usable corners, so such a body leaves the extents as they were and
  // still succeeds.
  if (box.isNull())
    return Kymo::eOk;
  extents.addPoint(KyGePoint3d(box.lower.x, box.lower.y, box.lower.z));
  extents.addPoint(KyGePoint3d(box.upper.x, box.upper.y, box.upper.z));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStorageBody::scaleBy(const QorScaleInfo& scale)
{
  return beginScale(scale);
}

Kymo::ErrorStatus QorStorageBody::copyFrom(const KyRxObject* other)
{
  if (auto es = QorGraphicsStorage::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorStorageBody::cast(QorGraphicsStorage::cast(other));
  // The copy gets a body of its own; a source without one empties this object.
  mBody = source->mBody ? std::make_unique<Formix::Body>(*source->mBody) : nullptr;
  mFaceMask = source->mFaceMask;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStorageBody::qdfOutFields(KyDbQdfFiler* filer) const
{
  return qdfOutKind(filer);
}

Kymo::ErrorStatus QorStorageBody::qdfInFields(KyDbQdfFiler* filer)
{
  mBody.reset();
  return qdfInKind(filer);
}

Kymo::ErrorStatus QorStorageBody::dxfOutFields(KyDbDxfFiler* filer) const
{
  return dxfOutKind(filer, "QorStorageBody");
}

Kymo::ErrorStatus QorStorageBody::dxfInFields(KyDbDxfFiler* filer)
{
  mBody.reset();
  return dxfInKind(filer, "QorStorageBody");
}
