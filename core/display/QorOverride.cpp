// QorOverride.cpp - the override base, the display-properties override and
// the storage of the records overrides point to.
#include "QorOverride.h"

#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbEntity.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbDispProps.h"
#include "QorDbDispRep.h"
#include "QorDictionaryUtils.h"
#include "QorFilingConvention.h"
#include "QorObjReferenceMap.h"
#include "QorTextUtils.h"

KYRX_DEFINE_MEMBERS(QorOverride, QorImpObj, QorImpObj::kCurrentVersion,
                    []() -> KyRxObject* { return new QorOverride; })
QOR_CLASS_INFO(QorOverride, QorImpObj, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorOverrideDispProps, QorOverride, 40,
                    []() -> KyRxObject* { return new QorOverrideDispProps; })
QOR_CLASS_INFO(QorOverrideDispProps, QorOverride, gQorCoreModule, -1, -1);

namespace {

constexpr std::int16_t kVersion = 40;
constexpr const char* kOverridesDictionary = "QOR_OVERRIDES";
constexpr unsigned kRepAuditName = 13522;
constexpr unsigned kPropsAuditName = 13523;

} // namespace

Kymo::ErrorStatus QorOverride::addToObject(KyDbObject* object, std::unique_ptr<KyDbObject>& record,
                                           KyDbObjectId& id)
{
  id = KyDbObjectId();
  KyDbDictionary* dictionary =
      object ? qorOpenOrCreateExtensionSubDictionary(object, kOverridesDictionary, true) : nullptr;
  if (!dictionary || !record)
    return Kymo::eInvalidInput;
  const Kymo::ErrorStatus es = dictionary->setAt("*", std::move(record), id);
  dictionary->close();
  record.reset();
  qorTraceErrorStatus(es);
  return es;
}

Kymo::ErrorStatus QorOverrideDispProps::copyFrom(const KyRxObject* other)
{
  const auto* source = QorOverrideDispProps::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorOverride::copyFrom(other); es != Kymo::eOk)
    return es;
  mDispRepId = source->mDispRepId;
  mDispPropsId = source->mDispPropsId;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorOverrideDispProps::storeId(KyDbObjectId& field, KyDbObjectId id)
{
  if (id.isNull())
    return Kymo::eNullObjectId;
  if (id == field)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  setOwnerReferencesChanged();
  field = id;
  return Kymo::eOk;
}

void QorOverrideDispProps::getReferences(QorObjReferenceMap& map) const
{
  QorOverride::getReferences(map);
  map.addDisplayReference(mDispRepId);
  map.addDisplayReference(mDispPropsId);
}

int QorOverrideDispProps::purgeReferences(int& count, void* arg)
{
  if (const int answer = QorOverride::purgeReferences(count, arg); answer != 0)
    return answer;
  const KyDbObject* owner = ownerObject();
  if (!arg)
    return mDispRepId.isNull() || mDispPropsId.isNull() ? Kymo::eRemoveSubObject : 0;
  if (!KyDbEntity::cast(owner))
    return 0;
  const bool sound = qorValidateObjectReference(owner, mDispRepId, QorDbDispRep::desc(), false,
                                                false) == Kymo::eOk &&
                     qorValidateObjectReference(owner, mDispPropsId, QorDbDispProps::desc(), false,
                                                false) == Kymo::eOk;
  return sound ? 0 : Kymo::eRemoveSubObject;
}

Kymo::ErrorStatus QorOverrideDispProps::audit(KyDbAuditInfo* info)
{
  if (auto es = QorOverride::audit(info); es != Kymo::eOk)
    return es;
  const KyDbObject* owner = ownerObject();
  if (!owner || !info)
    return Kymo::eOk;
  auto check = [&](KyDbObjectId& field, const KyRxClass* cls, bool allowErased, unsigned name) {
    const Kymo::ErrorStatus es = qorValidateObjectReference(owner, field, cls, false, allowErased);
    if (es == Kymo::eOk)
      return es;
    qorPrintAuditError(info, owner, qorCoreMessage(name).c_str(), qorErrorStatusText(es).c_str(),
                       "", "");
    info->errorsFound(1);
    if (info->fixErrors() && assertWriteEnabled() == Kymo::eOk) {
      field = KyDbObjectId();
      setOwnerReferencesChanged();
      info->errorsFixed(1);
    }
    return es;
  };
  check(mDispRepId, QorDbDispRep::desc(), false, kRepAuditName);
  return check(mDispPropsId, QorDbDispProps::desc(), true, kPropsAuditName);
}

Kymo::ErrorStatus QorOverrideDispProps::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorOverride::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kVersion);
  filer->writeHardPointerId(mDispRepId);
  filer->writeHardPointerId(mDispPropsId);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorOverrideDispProps::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorOverride::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  KyDbObjectId rep, props;
  filer->readHardPointerId(&rep);
  filer->readHardPointerId(&props);
  if (filer->filerStatus() == Kymo::eOk) {
    mDispRepId = rep;
    mDispPropsId = props;
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus QorOverrideDispProps::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorOverride::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorOverrideDispProps", kVersion);
  filer->writeObjectId(340, mDispRepId);
  filer->writeObjectId(341, mDispPropsId);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorOverrideDispProps::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorOverride::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kVersion;
  if (auto es = qorDxfInVersion(filer, "QorOverrideDispProps", kVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  return qorDxfInGroups(filer, [this](const KyDbDxfItem& item) {
    if (item.code == 340)
      setDispRepId(item.asObjectId());
    else if (item.code == 341)
      setDispPropsId(item.asObjectId());
    else
      return false;
    return true;
  });
}
