// QorGaInterference.cpp - the interference record and its filing.
#include "QorGaInterference.h"

#include "KyDbDxfFiler.h"
#include "KyDbEntity.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbObject.h"
#include "QorObjReferenceMap.h"
#include "QorTextUtils.h"

// Keeps one entity reference and a 16-bit flag word consistent through setting, copying, filing,
// purge and audit. The id is filed as a soft pointer and judged by checkEntity against the owning
// object, which has to be an entity for the check to run. The filing methods hand the base class's
// filing to a shared level helper before their own fields, and each reader accepts what its writer
// puts out.
KYRX_DEFINE_MEMBERS(QorGaInterference, QorImpObj, kQorGridVersion,
                    []() -> KyRxObject* { return new QorGaInterference; })
QOR_CLASS_INFO(QorGaInterference, QorImpObj, gQorCoreModule, -1, -1);

namespace {
constexpr unsigned kAuditName = 13504;
constexpr const char* kClassName = "QorGaInterference";
} // namespace

Kymo::ErrorStatus QorGaInterference::setEntityId(KyDbObjectId id)
{
  if (id.isNull())
    return Kymo::eNullObjectId;
  if (id == mEntityId)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Reached only for a different id on a writable object, so setting the id already held succeeds
  // without asking for write access.
  setOwnerReferencesChanged();
  mEntityId = id;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGaInterference::checkEntity(bool allowNull) const
{
  const auto* owner = KyDbEntity::cast(ownerObject());
  if (!owner)
    return Kymo::eNoOwner;
  return qorValidateEntityReference(owner, mEntityId, KyDbEntity::desc(), allowNull, false);
}

Kymo::ErrorStatus QorGaInterference::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorGaInterference::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mEntityId = source->mEntityId;
  mFlags = source->mFlags;
  setOwnerReferencesChanged();
  return Kymo::eOk;
}

void QorGaInterference::getReferences(QorObjReferenceMap& map) const
{
  QorImpObj::getReferences(map);
  map.addDisplayReference(mEntityId);
}

int QorGaInterference::purgeReferences(int& count, void* fix)
{
  if (const int answer = QorImpObj::purgeReferences(count, fix); answer != 0)
    return answer;
  if (!fix)
    return mEntityId.isNull() ? Kymo::eRemoveSubObject : 0;
  // A record whose owner is no entity also asks for removal here, since checkEntity then answers
  // eNoOwner.
  return checkEntity(false) == Kymo::eOk ? 0 : Kymo::eRemoveSubObject;
}

Kymo::ErrorStatus QorGaInterference::audit(KyDbAuditInfo* info)
{
  if (auto es = QorImpObj::audit(info); es != Kymo::eOk)
    return es;
  const KyDbObject* owner = ownerObject();
  // Without an entity as owner there is nothing to check against; that passes the audit instead of
  // surfacing as eNoOwner.
  if (!owner || !KyDbEntity::cast(owner))
    return Kymo::eOk;
  // Null is allowed, so an id cleared by an earlier audit is not reported again.
  const auto es = checkEntity(true);
  if (es == Kymo::eOk || !info)
    return es;
  qorPrintAuditError(info, owner, qorCoreMessage(kAuditName).c_str(),
                     qorErrorStatusText(es).c_str(), "", "");
  info->errorsFound(1);
  if (info->fixErrors() && assertWriteEnabled() == Kymo::eOk) {
    setOwnerReferencesChanged();
    mEntityId = KyDbObjectId();
    info->errorsFixed(1);
  }
  // The error is returned even when the id was just cleared; the repair shows only in the count of
  // fixed errors.
  return es;
}

Kymo::ErrorStatus QorGaInterference::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qorGridQdfOutLevel(filer, [&] { return QorImpObj::qdfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  filer->writeSoftPointerId(mEntityId);
  return filer->writeUInt16(mFlags);
}

Kymo::ErrorStatus QorGaInterference::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGaInterference::desc());
  std::int16_t version = 0;
  if (auto es = qorGridQdfInLevel(
          filer, [&] { return QorImpObj::qdfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  // The order must match qdfOutFields: the pointer first, then the flags. The two reads are not
  // tested one by one; the filer's status answers for both.
  filer->readSoftPointerId(&mEntityId);
  filer->readUInt16(&mFlags);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGaInterference::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es =
          qorGridDxfOutLevel(filer, kClassName, [&] { return QorImpObj::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  if (!mEntityId.isNull())
    filer->writeObjectId(330, mEntityId);
  // The group is signed, so flags of 0x8000 go out as -32768, and the cast in dxfInFields turns
  // that back into 0x8000.
  return filer->writeInt16(70, static_cast<std::int16_t>(mFlags));
}

Kymo::ErrorStatus QorGaInterference::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, kClassName, [&] { return QorImpObj::dxfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code == 330)
      mEntityId = item.asObjectId();
    else if (item.code == 70)
      mFlags = static_cast<std::uint16_t>(item.asInt());
    else
      return false;
    return true;
  });
}
