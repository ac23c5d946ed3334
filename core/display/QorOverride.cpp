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
#include "QorDbMaskBlockRef.h"
#include "QorDictionaryUtils.h"
#include "QorFilingConvention.h"
#include "QorObjReferenceMap.h"
#include "QorTextUtils.h"

// Files, copies, audits and purges overrides that pair a representation id with the id of one more
// record. The shared work sits in `QorRepOverride`, which asks `kind()` for the marker, audit
// texts, check function and flags by which the derived overrides differ. The setters mark the
// owner's references as changed, and a fixing audit nulls a bad id so that a later purge asks for
// the override's removal. Filing runs in a fixed order that reading has to repeat: base part,
// version, the two ids, then the fields of a derived kind.
KYRX_DEFINE_MEMBERS(QorOverride, QorImpObj, QorImpObj::kCurrentVersion,
                    []() -> KyRxObject* { return new QorOverride; })
QOR_CLASS_INFO(QorOverride, QorImpObj, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorOverrideDispProps, QorOverride, 40,
                    []() -> KyRxObject* { return new QorOverrideDispProps; })
QOR_CLASS_INFO(QorOverrideDispProps, QorOverride, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorOverrideMask, QorOverride, 40,
                    []() -> KyRxObject* { return new QorOverrideMask; })
QOR_CLASS_INFO(QorOverrideMask, QorOverride, gQorCoreModule, -1, -1);

namespace {

// The same number stands in `currentVersion()` and in the class definitions of both derived
// overrides.
constexpr std::int16_t kVersion = 40;
constexpr const char* kOverridesDictionary = "QOR_OVERRIDES";
constexpr unsigned kRepAuditName = 13522;
constexpr unsigned kPropsAuditName = 13523;
constexpr unsigned kMaskAuditName = 13524;
constexpr unsigned kMaskRepAuditName = 13525;

Kymo::ErrorStatus checkProps(const KyDbObject* owner, KyDbObjectId id, bool allowErased)
{
  return qorValidateObjectReference(owner, id, QorDbDispProps::desc(), false, allowErased);
}

/// A mask block reference in the masked entity's own block.
Kymo::ErrorStatus checkMask(const KyDbObject* owner, KyDbObjectId id, bool allowErased)
{
  return qorValidateEntityReference(KyDbEntity::cast(owner), id, QorDbMaskBlockRef::desc(), false,
                                    allowErased);
}

} // namespace

Kymo::ErrorStatus QorOverride::addToObject(KyDbObject* object, std::unique_ptr<KyDbObject>& record,
                                           KyDbObjectId& id)
{
  // Cleared before anything can fail, so an early return hands back a null id and not the caller's
  // old value.
  id = KyDbObjectId();
  KyDbDictionary* dictionary =
      object ? qorOpenOrCreateExtensionSubDictionary(object, kOverridesDictionary, true) : nullptr;
  if (!dictionary || !record)
    return Kymo::eInvalidInput;
  const Kymo::ErrorStatus es = dictionary->setAt("*", std::move(record), id);
  dictionary->close();
  // Leaves the caller's pointer empty whatever the status; a record still held at this point is
  // deleted here.
  record.reset();
  qorTraceErrorStatus(es);
  return es;
}

Kymo::ErrorStatus QorRepOverride::storeId(KyDbObjectId& field, KyDbObjectId id)
{
  if (id.isNull())
    return Kymo::eNullObjectId;
  // Tested before write access is asked for, so setting the id already held succeeds on an object
  // open for reading and doesn't mark the owner.
  if (id == field)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  setOwnerReferencesChanged();
  field = id;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorRepOverride::copyFrom(const KyRxObject* other)
{
  // A language cast, because `QorRepOverride` declares no run-time class: its derived classes
  // register `QorOverride` as their parent.
  const auto* source = dynamic_cast<const QorRepOverride*>(other);
  // The cast above accepts any two-id override, so the run-time class is compared too. Without it
  // a mask override could take over a display properties id as its mask.
  if (!source || !other->isKindOf(isA()))
    return Kymo::eInvalidInput;
  if (auto es = QorOverride::copyFrom(other); es != Kymo::eOk)
    return es;
  mDispRepId = source->mDispRepId;
  mOther = source->mOther;
  return Kymo::eOk;
}

void QorRepOverride::getReferences(QorObjReferenceMap& map) const
{
  QorOverride::getReferences(map);
  map.addDisplayReference(mDispRepId);
  // A mask is entered as a location reference, display properties as a display reference.
  if (kind().locates)
    map.addLocationReference(mOther);
  else
    map.addDisplayReference(mOther);
}

int QorRepOverride::purgeReferences(int& count, void* arg)
{
  if (const int answer = QorOverride::purgeReferences(count, arg); answer != 0)
    return answer;
  // Without `arg` just the ids are looked at and no record is checked. This is the test that drops
  // an override whose id a fixing audit has nulled.
  if (!arg)
    return mDispRepId.isNull() || mOther.isNull() ? Kymo::eRemoveSubObject : 0;
  const KyDbObject* owner = ownerObject();
  if (!KyDbEntity::cast(owner))
    return 0;
  // Erased records fail here, so an override whose mask was erased is dropped although the audit
  // lets that mask pass.
  const bool sound = qorValidateObjectReference(owner, mDispRepId, QorDbDispRep::desc(), false,
                                                false) == Kymo::eOk &&
                     kind().check(owner, mOther, false) == Kymo::eOk;
  return sound ? 0 : Kymo::eRemoveSubObject;
}

Kymo::ErrorStatus QorRepOverride::audit(KyDbAuditInfo* info)
{
  if (auto es = QorOverride::audit(info); es != Kymo::eOk)
    return es;
  const KyDbObject* owner = ownerObject();
  if (!owner || !info || (kind().entitiesOnly && !KyDbEntity::cast(owner)))
    return Kymo::eOk;
  // Counts a bad reference as found even when it can't be fixed, and nulls the field only if the
  // audit fixes and write access is given. The answer stays the failing status after a fix.
  auto report = [&](KyDbObjectId& field, Kymo::ErrorStatus es, unsigned name) {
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
  report(mDispRepId,
         qorValidateObjectReference(owner, mDispRepId, QorDbDispRep::desc(), false, false),
         kind().repAuditName);
  return report(mOther, kind().check(owner, mOther, true), kind().otherAuditName);
}

Kymo::ErrorStatus QorRepOverride::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorOverride::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kVersion);
  filer->writeHardPointerId(mDispRepId);
  // Goes through `filedOther`, so a derived kind can have a null id written without changing the
  // member.
  filer->writeHardPointerId(filedOther(filer));
  qdfOutOwnFields(filer);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorRepOverride::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorOverride::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Read into locals and taken over only after the status check, so a failed read leaves the old
  // ids. They bypass the setters: a null id is kept as read and the owner isn't marked.
  KyDbObjectId rep, other;
  filer->readHardPointerId(&rep);
  filer->readHardPointerId(&other);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  mDispRepId = rep;
  mOther = other;
  return qdfInOwnFields(filer);
}

Kymo::ErrorStatus QorRepOverride::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Refused before the base part is written, so a file filer gets no partial record.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorOverride::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, kind().marker, kVersion);
  filer->writeObjectId(340, mDispRepId);
  filer->writeObjectId(341, mOther);
  dxfOutOwnFields(filer);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorRepOverride::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorOverride::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kVersion;
  if (auto es = qorDxfInVersion(filer, kind().marker, kVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Through the setters: null ids are dropped.
  return qorDxfInGroups(filer, [this](const KyDbDxfItem& item) {
    // These two codes are taken before `dxfInOwnField` is asked, so a derived kind can't use 340
    // or 341 for its own fields.
    if (item.code == 340)
      setDispRepId(item.asObjectId());
    else if (item.code == 341)
      storeId(mOther, item.asObjectId());
    else
      return dxfInOwnField(item);
    return true;
  });
}

const QorRepOverride::Kind& QorOverrideDispProps::kind() const
{
  // Neither flag is set: owners that aren't entities are audited too, and the properties count as
  // a display reference.
  static const Kind kind{
      "QorOverrideDispProps", kRepAuditName, kPropsAuditName, &checkProps, false, false};
  return kind;
}

const QorRepOverride::Kind& QorOverrideMask::kind() const
{
  // `checkMask` looks for the mask in an entity's block, so the audit is limited to entity owners
  // by the first flag.
  static const Kind kind{
      "QorOverrideMask", kMaskRepAuditName, kMaskAuditName, &checkMask, true, true};
  return kind;
}

KyDbObjectId QorOverrideMask::filedOther(const KyDbQdfFiler* filer) const
{
  // Both conditions must hold; with another filer type an erased mask's id is written unchanged.
  const bool dropped = filer->filerType() == KyDb::kWblockCloneFiler && maskId().isErased();
  return dropped ? KyDbObjectId() : maskId();
}
