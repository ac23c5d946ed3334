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
#include "QorGenericDbObject.h"
#include "QorObjReferenceMap.h"
#include "QorObjRelGraph.h"
#include "QorSubObjectFiling.h"

namespace {
constexpr std::int16_t kLastOldDrawingVersion = 21;
constexpr int kOwnerGroup = 340;
constexpr unsigned kClassIdText = 13302;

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
QOR_CLASS_INFO(QorDbObject, KyDbObject, gQorCoreModule, -1, 13361);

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
    imp()->setDatabaseDefaults(database);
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

Kymo::ErrorStatus QorDbObject::copyImpFrom(const QorDbObject* other)
{
  if (!other)
    return Kymo::eInvalidInput;
  return imp()->copyFrom(other->imp());
}

Kymo::ErrorStatus QorDbObject::subClose()
{
  if (auto es = KyDbObject::subClose(); es != Kymo::eOk)
    return es;
  const bool isNew = isNewObject() && database() && isWriteEnabled();
  if (isNew) {
    setNotNew();
    setDatabaseDefaults(database());
  }
  if (isNew || referencesChanged())
    updateRelationGraph();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbObject::audit(KyDbAuditInfo* info)
{
  if (!database())
    return Kymo::eOk;
  KyDbObject::audit(info);
  auditParts(info);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbObject::qdfOutFields(KyDbQdfFiler* filer) const
{
  return qdfOutFamily(filer);
}

Kymo::ErrorStatus QorDbObject::qdfInFields(KyDbQdfFiler* filer)
{
  return qdfInFamily(filer, QorDbObject::desc());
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
  dxfOutParts(filer);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbObject::dxfInFields(KyDbDxfFiler* filer)
{
  markDxfReading(filer);
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = KyDbObject::dxfInFields(filer); es != Kymo::eOk)
    return es;
  setNotNew();
  std::int16_t version = 0;
  if (auto es = qorDxfInVersion(filer, "QorDbObject", kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // The owner group that old drawings carry is not needed: the host knows the owner.
  KyDbDxfItem skipped;
  if (version == 1)
    filer->readItem(&skipped);
  else
    filer->atCode(kOwnerGroup, &skipped);
  return dxfInParts(filer);
}

QorQdfInFieldsGuard::~QorQdfInFieldsGuard()
{
  if (mFiler->filerStatus() != Kymo::eOk || !mObject || mObject->isA() != mClass)
    return;
  const QorGenericDbObject object(KyDbObject::cast(mObject), true);
  if (object.referencesChanged())
    object.updateRelationGraph();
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
