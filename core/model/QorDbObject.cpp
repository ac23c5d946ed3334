// QorDbObject.cpp - the persistent root of the family's objects and its filing.
#include "QorDbObject.h"

#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyDbTransactionManager.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbRefAuditContext.h"
#include "QorFilingConvention.h"
#include "QorGUID.h"
#include "QorObjReferenceMap.h"
#include "QorObjRelGraph.h"
#include "QorSubObjectFiling.h"

namespace {
constexpr std::int16_t kLastOldDrawingVersion = 21;
constexpr int kOwnerGroup = 340;
constexpr unsigned kClassIdText = 13302;
constexpr int kInvalidObject = 2;

// Objects show materials; a changed material changes how they look.
bool isMaterialSender(const KyDbObject* sender)
{
  for (const char* name : {"QorDbMaterialDef", "QorDbDispPropsMaterial"})
    if (const KyRxClass* cls = kyrxFindClass(name); cls && sender->isA()->isDerivedFrom(cls))
      return true;
  return false;
}

bool isZero(const GUID& id)
{
  return QorGUID(id).equals(QorGUID(GUID{}));
}

KyRxObject* createDbObject()
{
  return new QorDbObject;
}
} // namespace

KYRX_DEFINE_MEMBERS_DXF(QorDbObject, KyDbObject, 21, 0, 129, createDbObject, "QOR_OBJECT",
                        kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbObject, KyDbObject, gQorCoreModule, -1, -1);

const GUID kQorDefaultObjectClassId = {
    0x979F9A0A, 0x9738, 0x40FC, {0xA2, 0x16, 0x84, 0xBD, 0x6D, 0xD2, 0x7A, 0x88}};

Kymo::ErrorStatus qorGetObjectClassId(const std::string&, GUID& classId)
{
  classId = kQorDefaultObjectClassId;
  return Kymo::eOk;
}

QorDbObject::QorDbObject() : QorDbObject(true)
{
  setImp(std::make_unique<QorImpObj>());
}

QorDbObject::QorDbObject(bool) {}

QorDbObject::~QorDbObject() = default;

Kymo::ErrorStatus QorDbObject::setImp(std::unique_ptr<QorImpObj> imp)
{
  if (!imp)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mImp = std::move(imp);
  mImp->setOwnerObject(this);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbObject::getClassDisplayName(std::string& name) const
{
  return qorClassDisplayName(isA(), name);
}

Kymo::ErrorStatus QorDbObject::getComponentIds(std::vector<int>& indices,
                                               std::vector<std::string>& names,
                                               KyDbObjectIdArray& ids) const
{
  return mImp->getComponentIds(indices, names, ids);
}

Kymo::ErrorStatus QorDbObject::setComponentIds(const std::vector<int>& indices,
                                               const KyDbObjectIdArray& ids)
{
  return mImp->setComponentIds(indices, ids);
}

Kymo::ErrorStatus QorDbObject::getClassID(GUID& classId) const
{
  // A zero id means the lookup failed: try again next time.
  static GUID cached{};
  if (isZero(cached))
    qorGetObjectClassId(qorCoreMessage(kClassIdText), cached);
  classId = cached;
  return Kymo::eOk;
}

void QorDbObject::setDatabaseDefaults(KyDbDatabase* database)
{
  if (isWriteEnabled())
    mImp->setDatabaseDefaults(database);
}

void QorDbObject::setObjectDefaults(KyDbDatabase* database)
{
  mImp->applyObjectDefaults(database);
}

Kymo::ErrorStatus QorDbObject::message(const KyDbObject* sender, int messageKind, int)
{
  if (messageKind != QorObjRelGraph::kModified || !sender || isErased() ||
      !isMaterialSender(sender))
    return Kymo::eOk;
  const Kymo::ErrorStatus upgraded = upgradeOpen();
  if (upgraded != Kymo::eOk && upgraded != Kymo::eWasOpenForWrite)
    return upgraded;
  // Recorded as modified, so it is redrawn and saved with the new material.
  const Kymo::ErrorStatus es = assertWriteEnabled();
  if (upgraded == Kymo::eOk)
    downgradeOpen();
  return es;
}

void QorDbObject::enhancedReferenceMessage(KyDbObjectId blockReference, int event)
{
  mImp->enhancedReferenceMessage(blockReference, event);
  if (mOverrides)
    mOverrides->enhancedReferenceMessage(blockReference, event);
}

void QorDbObject::getReferences(QorObjReferenceMap& map) const
{
  mImp->getReferences(map);
  if (mOverrides)
    mOverrides->getReferences(map);
}

void QorDbObject::setReferencesChanged()
{
  mReferencesChanged = true;
}

void QorDbObject::updateRelationGraph()
{
  mReferencesChanged = false;
  QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(database());
  if (!graph)
    return;
  QorObjReferenceMap map;
  map.collectReferences(this);
  graph->update(this, map);
}

int QorDbObject::auditReferences(QorDbRefAuditContext* context)
{
  const int answer = mImp->auditReferences(context);
  if ((answer == 0 || answer == 1) && mOverrides)
    return mOverrides->auditReferences(context);
  return answer;
}

int QorDbObject::purgeReferences(int& count, void* arg)
{
  if (const int answer = mImp->purgeReferences(count, arg); answer != 0)
    return answer;
  purgeOverrides();
  return 0;
}

Kymo::ErrorStatus QorDbObject::scaleBy(const QorScaleInfo& scale)
{
  return mImp->scaleBy(scale);
}

Kymo::ErrorStatus QorDbObject::copyImpFrom(const QorDbObject* other)
{
  if (!other)
    return Kymo::eInvalidInput;
  return mImp->copyFrom(other->imp());
}

void QorDbObject::describe(QorDesc& list) const
{
  mImp->describe(list);
}

const KyRxClass* QorDbObject::impBaseClass() const
{
  return QorImpObj::desc();
}

Kymo::ErrorStatus QorDbObject::swapReferences(const KyDbIdMapping& mapping)
{
  mSwappingReferences = true;
  const Kymo::ErrorStatus es = KyDbObject::swapReferences(mapping);
  mSwappingReferences = false;
  return es;
}

Kymo::ErrorStatus QorDbObject::subClose()
{
  if (auto es = KyDbObject::subClose(); es != Kymo::eOk)
    return es;
  const bool isNew = mIsNew && database() && isWriteEnabled();
  if (isNew) {
    mIsNew = false;
    setDatabaseDefaults(database());
  }
  if (isNew || mReferencesChanged)
    updateRelationGraph();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbObject::audit(KyDbAuditInfo* info)
{
  if (!database())
    return Kymo::eOk;
  KyDbObject::audit(info);
  const bool fixErrors = info && info->fixErrors();
  QorDbRefAuditContext context(database(), 0, fixErrors, info);
  if (auditReferences(&context) == kInvalidObject && fixErrors)
    erase();
  mImp->audit(info);
  if (mOverrides) {
    mOverrides->audit(info);
    if (info && info->fixErrors())
      purgeOverrides();
  }
  return Kymo::eOk;
}

void QorDbObject::dropEmptyOverrides()
{
  if (mOverrides && mOverrides->count() == 0 && assertWriteEnabled() == Kymo::eOk)
    mOverrides.reset();
}

void QorDbObject::purgeOverrides()
{
  if (!mOverrides)
    return;
  int removed = 0;
  if (mOverrides->purgeReferences(removed, nullptr) != 0) {
    if (assertWriteEnabled() == Kymo::eOk)
      mOverrides.reset();
    return;
  }
  dropEmptyOverrides();
}

void QorDbObject::nameNewOverrides(bool hadArray)
{
  if (mOverrides && !hadArray)
    mOverrides->setName(kOverridesName);
}

Kymo::ErrorStatus QorDbObject::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = assertReadEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = KyDbObject::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  qorQdfOutSubObject(filer, mImp.get(), kCurrentVersion);
  // A copy never carries the overrides.
  const bool copy = filer->filerType() == KyDb::kCopyFiler;
  qorQdfOutSubObject(filer, copy ? nullptr : mOverrides.get(), kCurrentVersion);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbObject::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  QorQdfInFieldsGuard guard(filer, this, QorDbObject::desc());
  if (auto es = KyDbObject::qdfInFields(filer); es != Kymo::eOk)
    return es;
  mIsNew = false;
  if (auto es = qorQdfInVersion(filer, kCurrentVersion, mVersion); es != Kymo::eOk)
    return es;
  if (auto es = qorQdfSkipLegacyBoolean(filer, mVersion); es != Kymo::eOk)
    return es;
  if (auto es = qorQdfInSubObjectOf(filer, this, mImp, mVersion, impBaseClass()); es != Kymo::eOk)
    return es;
  if (!mImp)
    return qorQdfFail(filer, Kymo::eInvalidInput);
  const bool hadArray = mOverrides != nullptr;
  qorQdfInSubObject(filer, this, mOverrides, mVersion);
  nameNewOverrides(hadArray);
  if (filer->filerType() == KyDb::kFileFiler)
    purgeOverrides();
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbObject::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = assertReadEnabled(); es != Kymo::eOk)
    return es;
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = KyDbObject::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorDbObject", kCurrentVersion);
  if (filer->drawingVersion() <= kLastOldDrawingVersion)
    filer->writeObjectId(kOwnerGroup, ownerId());
  qorDxfOutSubObject(filer, mImp.get());
  qorDxfOutSubObject(filer, mOverrides.get());
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbObject::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = KyDbObject::dxfInFields(filer); es != Kymo::eOk)
    return es;
  mIsNew = false;
  if (auto es = qorDxfInVersion(filer, "QorDbObject", kCurrentVersion, mVersion); es != Kymo::eOk)
    return es;
  // The owner group that old drawings carry is not needed: the host knows the owner.
  KyDbDxfItem skipped;
  if (mVersion == 1)
    filer->readItem(&skipped);
  else
    filer->atCode(kOwnerGroup, &skipped);
  if (auto es = qorDxfInSubObjectOf(filer, this, mImp, impBaseClass()); es != Kymo::eOk)
    return es;
  if (!mImp)
    return qorDxfFail(filer, Kymo::eInvalidInput);
  const bool hadArray = mOverrides != nullptr;
  qorDxfInSubObject(filer, this, mOverrides);
  nameNewOverrides(hadArray);
  purgeOverrides();
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbObject::addOverride(std::unique_ptr<QorImpObj> override)
{
  if (!mOverrides) {
    if (auto es = assertWriteEnabled(); es != Kymo::eOk)
      return es;
    mOverrides = std::make_unique<QorImpArray>();
    mOverrides->setOwnerObject(this);
    mOverrides->setName(kOverridesName);
  }
  return mOverrides->append(std::move(override));
}

QorImpObj* QorDbObject::getOverride(int index) const
{
  if (!mOverrides || index < 0 || index >= mOverrides->count())
    return nullptr;
  return mOverrides->at(index);
}

int QorDbObject::overrideCount() const
{
  return mOverrides ? mOverrides->count() : 0;
}

std::unique_ptr<QorImpObj> QorDbObject::detachOverride(int index)
{
  if (!mOverrides)
    return nullptr;
  std::unique_ptr<QorImpObj> detached = mOverrides->detachAt(index);
  dropEmptyOverrides();
  return detached;
}

Kymo::ErrorStatus QorDbObject::deleteOverride(int index)
{
  if (!mOverrides)
    return Kymo::eInvalidIndex;
  if (auto es = mOverrides->removeAt(index); es != Kymo::eOk)
    return es;
  dropEmptyOverrides();
  return Kymo::eOk;
}

QorQdfInFieldsGuard::~QorQdfInFieldsGuard()
{
  if (mFiler->filerStatus() != Kymo::eOk || !mObject || mObject->isA() != mClass)
    return;
  if (auto* object = QorDbObject::cast(mObject); object && object->referencesChanged())
    object->updateRelationGraph();
}

Kymo::ErrorStatus qorOpenDbObject(QorDbObject*& object, KyDbObjectId id, KyDbOpenMode mode,
                                  bool openErased)
{
  return qorOpenFamilyObject(object, id, mode, openErased);
}

Kymo::ErrorStatus qorOpenInTransaction(KyDbObject*& object, KyDbObjectId id, KyDbOpenMode mode,
                                       bool openErased)
{
  object = nullptr;
  if (id.isNull())
    return Kymo::eNullObjectId;
  KyDbDatabase* database = id.database();
  KyDbTransactionManager* transactions = database ? database->transactionManager() : nullptr;
  if (!transactions)
    return Kymo::eInvalidInput;
  return transactions->getObject(object, id, mode, openErased);
}

Kymo::ErrorStatus qorOpenDbObjectInTransaction(QorDbObject*& object, KyDbObjectId id,
                                               KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObjectInTransaction(object, id, mode, openErased);
}
