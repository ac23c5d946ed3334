// QorDbObject.cpp - the persistent root of the family's objects and its filing.
#include "QorDbObject.h"
#include "QorRelatedChange.h"

#include <algorithm>

#include "KyComRegistry.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbIdMapping.h"
#include "KyDbQdfFiler.h"
#include "KyDbTransactionManager.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDatabaseData.h"
#include "QorDbDeepCloneTracker.h"
#include "QorDbDictRecord.h"
#include "QorDbEntity.h"
#include "QorDbRefAuditContext.h"
#include "QorDictionaryUtils.h"
#include "QorFilingConvention.h"
#include "QorGUID.h"
#include "QorGenericDbObject.h"
#include "QorObjReferenceMap.h"
#include "QorObjRelGraph.h"
#include "QorRecordNames.h"
#include "QorSubObjectFiling.h"

namespace {
// Implements the root of the non-graphical family objects: automation class ids, change messages,
// closing, filing and cloning, plus helpers that open objects directly or through a transaction.
// Filing leaves the data to the shared family and parts routines and adds what this level needs
// around them, such as version, owner group and purge notes. References reach the relation graph
// at close and, after a native read, through the guard of the object's own class level.
// Write-block cloning finds a destination dictionary, then a name, and only then clones the object
// and enters the copy.
constexpr int kOwnerGroup = 340;
constexpr unsigned kClassIdText = 13302;

// Objects show materials; a changed material changes how they look.
bool isMaterialSender(const KyDbObject* sender)
{
  // A class that is not registered gives null from the lookup and is skipped, so without the
  // material classes no sender counts as a material. The derived-from test lets their subclasses
  // through as well.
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

// ---- cloning between drawings ----

bool isKindOfNamed(const KyDbObject& object, const char* className)
{
  const KyRxClass* cls = kyrxFindClass(className);
  return cls && object.isKindOf(cls);
}

/// Records of which a drawing keeps one per name: an arriving one always
/// maps onto the record already there.
bool keepsExistingRecord(const KyDbObject& object)
{
  for (const char* name : {"QorDbDispRep", "QorDbBlockRefPathDictRec", "QorDbVars"})
    if (isKindOfNamed(object, name))
      return true;
  return false;
}

/// The destination dictionary of one write-block clone. Only one clone at a
/// time may hold a dictionary open for write, so a clone nested in another
/// takes the dictionary the outer one opened through the destination packet.
class QorCloneDestination {
public:
  QorCloneDestination(KyRxObject* owner, const std::string& name)
  {
    KyDbObjectId id;
    // A dictionary the caller already holds open for write is used as it is. It is neither
    // registered nor closed here, since mEnteredName and mOpenedHere stay empty.
    if (auto* dictionary = KyDbDictionary::cast(owner)) {
      if (dictionary->isWriteEnabled()) {
        mDictionary = dictionary;
        return;
      }
      id = dictionary->objectId();
    } else if (auto* database = KyDbDatabase::cast(owner)) {
      id = qorGetNamedDictionaryId(name.c_str(), true, database);
    }
    KyDbDatabase* database = id.isNull() ? KyDbDatabase::cast(owner) : id.database();
    QorCoreServices* services = QorCoreServices::existingInstance();
    mPacket = services ? services->databaseData(database) : nullptr;
    KyDbObject* opened = nullptr;
    // Opening for write fails while an outer clone holds the dictionary; control then drops to the
    // packet lookup at the end. After a successful open the return skips that lookup, even when
    // the object is no dictionary, which leaves dictionary() null.
    if (!id.isNull() && kyDbOpenObject(opened, id, KyDbOpenMode::eForWrite) == Kymo::eOk) {
      mOpenedHere = opened;
      mDictionary = KyDbDictionary::cast(opened);
      // Known by its name in the drawing, so that nested clones find it.
      std::string key;
      if (mPacket && mDictionary && qorGetNameInNamedObjectsDictionary(id, key) &&
          mPacket->addClonedDictionary(key, mDictionary) == Kymo::eOk)
        mEnteredName = key;
      return;
    }
    if (mPacket)
      mPacket->findClonedDictionary(name, mDictionary);
  }
  ~QorCloneDestination()
  {
    // The entry goes before the close, so the packet does not offer a nested clone a dictionary
    // that is already closed. A filled mEnteredName implies that mPacket is not null.
    if (!mEnteredName.empty())
      mPacket->removeClonedDictionary(mEnteredName);
    if (mOpenedHere)
      mOpenedHere->close();
  }
  // A copy would remove the entry and close the dictionary a second time.
  QorCloneDestination(const QorCloneDestination&) = delete;
  QorCloneDestination& operator=(const QorCloneDestination&) = delete;

  KyDbDictionary* dictionary() const { return mDictionary; }

private:
  KyDbDictionary* mDictionary = nullptr;
  // Set only when this object opened the dictionary itself; it marks the duty to close it.
  KyDbObject* mOpenedHere = nullptr;
  QorDatabaseDataQorCore* mPacket = nullptr;
  std::string mEnteredName;
};

/// The destination name under the mapping's policy; nothing when the object
/// maps onto the destination's record of the returned name instead.
struct QorClonePlace {
  std::string name;
  bool mapToExisting = false;
};

// Decides in a fixed order: starred names, records kept once per name, the mapping's policy, then
// the record's own verdict. With the default policy and an entry Door, a free name gives a new
// record Door; a taken one maps onto the existing Door, unless queryStatus answers 2, which leads
// to a new unique name.
QorClonePlace placeRecord(const QorDbObject& object, const std::string& entryName,
                          const KyDbDictionary& destination, const KyDbIdMapping& map)
{
  // Names with a leading star are reduced to the bare star, so *A12 and *B3 both ask for "*" and
  // are not compared with the destination. The same star is the fallback when making a name fails
  // below.
  if (!entryName.empty() && entryName.front() == '*')
    return {"*", false};
  const bool taken = destination.has(entryName);
  if (keepsExistingRecord(object))
    return {entryName, taken};
  std::string name = entryName;
  switch (map.duplicateRecordCloning()) {
  case KyDb::kDrcXrefMangleName:
    if (!qorXrefMangleRecordName(name, object.database(), destination))
      name = "*";
    return {name, false};
  case KyDb::kDrcMangleName:
    qorMangleRecordName(name, destination);
    return {name, false};
  case KyDb::kDrcUnmangleName:
    qorUnmangleRecordName(name);
    // The question is asked for the unmangled name, not for entryName: that name may be taken
    // although the arriving one was free.
    return {name, destination.has(name)};
  default:
    break;
  }
  if (!taken)
    return {name, false};
  const auto* record = QorDbDictRecord::cast(&object);
  KyDbObjectId existing;
  destination.getAt(entryName, existing);
  // An object that is no dictionary record, or has no implementation object, cannot be asked for a
  // status and so maps onto the existing entry.
  if (!record || !record->recordImp() ||
      record->recordImp()->queryStatus(map.deepCloneContext(), existing) != 2)
    return {name, true};
  if (!qorMakeUniqueRecordName(name, destination))
    name = "*";
  return {name, false};
}
} // namespace

KYRX_DEFINE_MEMBERS_DXF(QorDbObject, KyDbObject, 21, 0, 129, createDbObject, "QOR_OBJECT",
                        kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbObject, KyDbObject, gQorCoreModule, -1, 13361);

const GUID kQorDefaultObjectClassId = {
    0x979F9A0A, 0x9738, 0x40FC, {0xA2, 0x16, 0x84, 0xBD, 0x6D, 0xD2, 0x7A, 0x88}};

const GUID kQorDefaultEntityClassId = {
    0xAE1348D9, 0x6BC1, 0x4F2E, {0x89, 0x03, 0x7E, 0x89, 0x4E, 0x0B, 0x71, 0x99}};
const GUID kQorObjectAutomationIid = {
    0xB205D354, 0x37A2, 0x4159, {0xAF, 0x10, 0x04, 0x54, 0x24, 0x61, 0x58, 0x2C}};
const GUID kQorEntityAutomationIid = {
    0xED471E71, 0x0DED, 0x490F, {0xA1, 0x1E, 0xFC, 0x85, 0x77, 0x11, 0x44, 0x1A}};

namespace {
bool toClassId(const std::string& text, CLSID& clsid)
{
  // The text is tried as a GUID first, and as a registered ProgID only when that fails.
  return SUCCEEDED(kyGuidFromText(text, &clsid)) || SUCCEEDED(CLSIDFromProgID(text, &clsid));
}

bool canCreate(const CLSID& clsid, const IID& iid)
{
  // An instance is really made, which shows that the class is installed and offers the interface,
  // and it is released at once. CoCreateInstance needs COM initialised on the calling thread;
  // without it the answer is false.
  IUnknown* made = nullptr;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, iid, reinterpret_cast<void**>(&made))) ||
      !made)
    return false;
  made->Release();
  return true;
}
} // namespace

Kymo::ErrorStatus qorGetObjectClassId(const std::string& text, GUID& classId)
{
  classId = kQorDefaultObjectClassId;
  // canCreate runs only after toClassId succeeded, so `named` is not read before it is filled.
  if (CLSID named; toClassId(text, named) && canCreate(named, kQorObjectAutomationIid))
    classId = named;
  return Kymo::eOk;
}

bool qorGetEntityClassId(const std::string& text, GUID& classId)
{
  classId = kQorDefaultEntityClassId;
  CLSID named;
  if (!toClassId(text, named)) {
    // Replaces the default stored above. A class that is named but cannot be created is a
    // different case: it keeps the default and answers false.
    classId = GUID{};
    return true;
  }
  if (canCreate(named, kQorEntityAutomationIid))
    classId = named;
  return false;
}

Kymo::ErrorStatus qorCachedClassId(GUID& cache, unsigned textId, bool entity, GUID& classId)
{
  // The default ids are nonzero, so falling back to one also ends the lookup for good. An entity
  // text that names no class leaves the cache zero, and the next call resolves the text again.
  if (isZero(cache)) {
    const std::string text = qorCoreMessage(textId);
    if (entity)
      qorGetEntityClassId(text, cache);
    else
      qorGetObjectClassId(text, cache);
  }
  classId = cache;
  return Kymo::eOk;
}

QorDbObject::QorDbObject() : QorDbObject(true)
{
  setImp(std::make_unique<QorImpObj>());
}

// The bool only selects this overload; its value is ignored and no implementation object is set.
QorDbObject::QorDbObject(bool) {}

QorDbObject::~QorDbObject() = default;

Kymo::ErrorStatus QorDbObject::getClassID(GUID& classId) const
{
  static GUID cached{};
  return qorCachedClassId(cached, kClassIdText, false, classId);
}

void QorDbObject::setDatabaseDefaults(KyDbDatabase* database)
{
  if (isWriteEnabled())
    imp()->setDatabaseDefaults(database);
}

Kymo::ErrorStatus QorDbObject::message(const KyDbObject* sender, int messageKind, int)
{
  // Other messages, and those reaching an erased object, are answered with eOk and no change. The
  // null test must come before isMaterialSender, which dereferences the sender.
  if (messageKind != QorObjRelGraph::kModified || !sender || isErased() ||
      !isMaterialSender(sender))
    return Kymo::eOk;
  return qorRecordRelatedChange(*this);
}

Kymo::ErrorStatus qorRecordRelatedChange(QorDbObject& object)
{
  // eOk means the object was raised to write here, eWasOpenForWrite that it was writable already.
  // Only the first case is undone below, so the caller gets the object back in the mode it had.
  const Kymo::ErrorStatus upgraded = object.upgradeOpen();
  if (upgraded != Kymo::eOk && upgraded != Kymo::eWasOpenForWrite)
    return upgraded;
  // Recorded as modified, so it is redrawn and saved with the new material.
  const Kymo::ErrorStatus es = object.assertWriteEnabled();
  if (upgraded == Kymo::eOk)
    object.downgradeOpen();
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
  // An object without a database, or not open for write, stays new, so its defaults and first
  // registration wait for a later close.
  const bool isNew = isNewObject() && database() && isWriteEnabled();
  if (isNew) {
    // Clearing the flag makes this a one-time step: at its next close the object is registered
    // again only if referencesChanged() says so.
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
  return auditParts(info);
}

namespace {

/// After an insert brought a paper space in, a family object keeps the
/// dictionary holding it from the purge and names it for the purge at the next save.
void noteOwnerDictionaryForPurge(const KyDbObject& object, KyDbQdfFiler* filer)
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  QorDatabaseDataQorCore* packet = services ? services->databaseData(object.database()) : nullptr;
  if (!packet || !packet->m_paperSpaceInserted)
    return;
  const KyDbObjectId owner = object.ownerId();
  // Opened just to learn whether the owner is a dictionary; the guard is a temporary and is gone
  // before the pointer is written.
  if (!KyDbOpenGuard<KyDbDictionary>(owner, KyDbOpenMode::eForRead))
    return;
  filer->writeHardPointerId(owner);
  KyDbObjectIdArray& dictionaries = packet->m_purgeDictionaries;
  // Several objects can share one dictionary, so the owner is listed once although each object
  // writes its own pointer.
  if (std::ranges::find(dictionaries, owner) == dictionaries.end())
    dictionaries.push_back(owner);
}

} // namespace

Kymo::ErrorStatus QorDbObject::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qdfOutFamily(filer); es != Kymo::eOk)
    return es;
  // Only the purge filer may receive this extra pointer: qdfInFields has no read that would match
  // it.
  if (filer->filerType() == KyDb::kPurgeFiler)
    noteOwnerDictionaryForPurge(*this, filer);
  return filer->filerStatus();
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
  // Stands between the version and the parts, and dxfInFields has to step over it at that same
  // place.
  if (filer->drawingVersion() <= kQorLastOldDrawingVersion)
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
  // What is read here must not count as new, or subClose would apply the database defaults on top
  // of it.
  setNotNew();
  std::int16_t version = 0;
  if (auto es = qorDxfInVersion(filer, "QorDbObject", kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // The owner group that old drawings carry is not needed: the host knows the owner.
  KyDbDxfItem skipped;
  // Version 1 has one item taken here whatever its code; other versions ask for code 340, the
  // owner group.
  if (version == 1)
    filer->readItem(&skipped);
  else
    filer->atCode(kOwnerGroup, &skipped);
  return dxfInParts(filer);
}

Kymo::ErrorStatus QorDbObject::deepClone(KyDbObject* owner, KyDbObject*& clone,
                                         KyDbIdMapping& idMap, bool isPrimary) const
{
  clone = nullptr;
  // An object that already has a translation is not copied twice. The caller gets eOk with a null
  // clone and finds the copy in the mapping.
  if (!idMap.translated(objectId()).isNull())
    return Kymo::eOk;
  const KyDb::DeepCloneType context = idMap.deepCloneContext();
  if (context == KyDb::kDcExplode || context == KyDb::kDcInsert || context == KyDb::kDcInsertCopy)
    return KyDbObject::deepClone(owner, clone, idMap, isPrimary);
  QorObjReferenceMap references(QorObjReferenceMap::kDeepClone, owner, &idMap);
  references.collectReferences(this);
  // Runs before the base clone, because the mapping must hold the kept targets by then: a kept
  // target T is entered as the pair T to T, so the copy goes on pointing at T.
  for (int i = 0; i < references.length(); ++i) {
    const QorObjReferenceInfo* info = references.at(i);
    // A target copied earlier in this clone keeps its copy.
    if (info->disposition() == QorObjReferenceInfo::kKeepTarget && !info->targetId().isNull() &&
        idMap.translated(info->targetId()).isNull())
      idMap.assign(KyDbIdPair(info->targetId(), info->targetId(), false, false, true));
  }
  return KyDbObject::deepClone(owner, clone, idMap, isPrimary);
}

Kymo::ErrorStatus QorDbObject::wblockClone(KyRxObject* owner, KyDbObject*& clone,
                                           KyDbIdMapping& idMap, bool isPrimary) const
{
  clone = nullptr;
  const KyDb::DeepCloneType context = idMap.deepCloneContext();
  if (context != KyDb::kDcXrefBind && context != KyDb::kDcXrefInsert &&
      context != KyDb::kDcWblkObjects)
    return KyDbObject::wblockClone(owner, clone, idMap, isPrimary);
  if (!idMap.translated(objectId()).isNull())
    return Kymo::eOk;
  // Only an entry of a dictionary that itself has a name in the named objects dictionary is placed
  // here. Other objects, and owners that are neither database nor dictionary, go to the host's own
  // cloning.
  std::string dictionaryName, entryName;
  if (!qorGetNameInNamedObjectsDictionary(ownerId(), dictionaryName) ||
      !qorGetNameInOwnerDictionary(objectId(), entryName))
    return KyDbObject::wblockClone(owner, clone, idMap, isPrimary);
  if (!KyDbDatabase::cast(owner) && !KyDbDictionary::cast(owner))
    return KyDbObject::wblockClone(owner, clone, idMap, isPrimary);
  // Has to live until the method returns: it keeps the dictionary it opened available for the
  // clone and for setAt, and clones nested in the base call can find it through the packet.
  const QorCloneDestination destination(owner, dictionaryName);
  KyDbDictionary* dictionary = destination.dictionary();
  if (!dictionary)
    return Kymo::eInvalidInput;
  if (context == KyDb::kDcWblkObjects)
    idMap.assign(KyDbIdPair(ownerId(), dictionary->objectId(), false));
  const QorClonePlace place = placeRecord(*this, entryName, *dictionary, idMap);
  // Nothing is copied: references to the arriving object are led to the record already there. The
  // clone stays null with eOk, which callers must expect.
  if (place.mapToExisting) {
    KyDbObjectId existing;
    dictionary->getAt(place.name, existing);
    idMap.assign(KyDbIdPair(objectId(), existing, false));
    return Kymo::eOk;
  }
  // The dictionary replaces the given owner, so a call that came with a database still puts the
  // copy under the dictionary.
  if (auto es = KyDbObject::wblockClone(dictionary, clone, idMap, isPrimary);
      es != Kymo::eOk || !clone)
    return es;
  if (dictionary->setAt(place.name, clone->objectId()) != Kymo::eOk) {
    clone->close();
    clone = nullptr;
  }
  return Kymo::eOk;
}

// Defined here because converting a QorDbEntity pointer to its bases needs the complete class,
// which the header only forward declares.
QorQdfInFieldsGuard::QorQdfInFieldsGuard(KyDbQdfFiler* filer, QorDbEntity* entity,
                                         const KyRxClass* cls)
    : mFiler(filer), mObject(entity), mDbObject(entity), mEntity(entity), mClass(cls)
{
}

namespace {

// The clone's end records the copy's references with its fixed paths: the flag stays till then.
bool recordedAtCloneEnd(const KyDbObject* object)
{
  // The tracker is asked only while ids are in flux; otherwise services is null and the answer is
  // false.
  QorCoreServices* services =
      isKyDbObjectIdsInFlux() ? QorCoreServices::existingInstance() : nullptr;
  const QorDbDeepCloneTracker* tracker = services ? services->cloneTracker() : nullptr;
  return tracker && object && tracker->recordsAtEnd(object->objectId());
}

} // namespace

QorQdfInFieldsGuard::~QorQdfInFieldsGuard()
{
  // Guards of nested levels end from the base upwards. For an object of class B derived from A,
  // the guard of A sees isA() give B and leaves; the guard of B matches and registers the
  // references when all levels are read. A failed read registers nothing.
  if (mFiler->filerStatus() != Kymo::eOk || !mObject || mObject->isA() != mClass)
    return;
  if (mEntity) {
    if (mEntity->referencesChanged() && !recordedAtCloneEnd(mEntity))
      mEntity->updateRelationGraph();
    return;
  }
  // Only the KyRxObject constructor leaves mDbObject null for a given object, so the cast serves
  // that case alone.
  const QorGenericDbObject object(mDbObject ? mDbObject : KyDbObject::cast(mObject), true);
  if (object.referencesChanged() && !recordedAtCloneEnd(object.object()))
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
  // Callers must not close the result: it belongs to the transaction, even when their cast to the
  // wanted class fails.
  return transactions->getObject(object, id, mode, openErased);
}

Kymo::ErrorStatus qorOpenDbObjectInTransaction(QorDbObject*& object, KyDbObjectId id,
                                               KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObjectInTransaction(object, id, mode, openErased);
}
