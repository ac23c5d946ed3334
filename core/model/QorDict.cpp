// QorDict.cpp - the record-dictionary accessor.
#include "QorDict.h"
#include <algorithm>
#include <cctype>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbIdMapping.h"
#include "KyDbPlaceHolder.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxHost.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbDictRecord.h"
#include "QorDictionaryUtils.h"
#include "QorShortcuts.h"
#include "QorStrObjIdList.h"
#include "QorTextUtils.h"

// Finds or creates one named dictionary of records in a drawing and serves lookups, additions,
// renames and clones on it. The first isValid call settles the dictionary's id and whether the
// accessor may be used; getId checks that decision, and the operations that open the dictionary go
// through it. Plain operations hold the dictionary in a guard for the length of the call, while
// the transaction variants borrow a pointer that the transaction keeps. Keys and the records' own
// names are separate: renameRecord changes both, setRecordNameOf only the record's own name.
KYRX_DEFINE_MEMBERS(QorDict, KyRxObject, 0, nullptr)
QOR_CLASS_INFO(QorDict, KyRxObject, gQorCoreModule, -1, -1);

namespace {

// Looks at the first character only, so "*", "*A" and "*U12" all count as anonymous. The name must
// not be null, which the callers check beforehand.
bool isAnonymous(const char* name)
{
  return name[0] == '*';
}

KyDbDatabase* orWorking(KyDbDatabase* database)
{
  // The result can still be null, when there are no host services or no working database.
  if (database)
    return database;
  const KyDbHostApplicationServices* services = hostApplicationServices();
  return services ? services->workingDatabase() : nullptr;
}

} // namespace

QorDict::QorDict(const char* name, const KyRxClass* recordClass, const KyRxClass* secondClass,
                 bool ensureStandard, KyDbDatabase* database)
    : mDatabase(orWorking(database)), mName(name ? name : ""), mRecordClass(recordClass),
      mSecondClass(secondClass), mEnsureStandard(ensureStandard)
{
}

const char* QorDict::standardName()
{
  // Being static, the string outlives the call, so the returned pointer stays usable.
  static const std::string name = kydbGetReservedString(KyDb::kStandard, true);
  return name.c_str();
}

bool QorDict::isStandardName(std::string_view name)
{
  // Names of different length compare unequal. The lambda takes unsigned char because std::tolower
  // is undefined for the negative values a plain char may hold.
  return std::ranges::equal(
      name, std::string_view(standardName()),
      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool QorDict::isValid(bool lookupOnly)
{
  if (!mDecided) {
    // Set before the lookup, so the outcome is final for this object: a later call with another
    // lookupOnly value neither searches again nor creates the dictionary.
    mDecided = true;
    mDictionaryId = qorGetNamedDictionaryId(mName.c_str(), !lookupOnly, mDatabase);
    mValid = !mDictionaryId.isNull();
    // A lookup is content with the id and doesn't open the dictionary. Otherwise it has to open,
    // and with mEnsureStandard it must also hold or receive the standard record; if either fails,
    // mValid goes back to false although mDictionaryId is set.
    if (mValid && !lookupOnly) {
      KyDbOpenGuard<KyDbDictionary> dictionary(mDictionaryId, KyDbOpenMode::eForRead);
      if (!dictionary)
        qorTraceErrorStatus(dictionary.status());
      mValid =
          dictionary && (!mEnsureStandard || ensureStandardRecord(dictionary.get()) == Kymo::eOk);
    }
  }
  // This stands outside the first-call block, so the message is printed again on each call that
  // answers false.
  if (!mValid)
    kyutPrintf("\n%s", qorCoreMessage(13864).c_str());
  return mValid;
}

void QorDict::checkUsable() const
{
  // The two messages tell a forgotten isValid call from one whose false answer was passed over.
  if (!mDecided)
    kyrx_abort("ERROR: QorDict::isValid() never called!");
  if (!mValid)
    kyrx_abort("ERROR: QorDict::isValid() ignored!");
}

KyDbObjectId QorDict::getId() const
{
  checkUsable();
  return mDictionaryId;
}

KyDbOpenGuard<KyDbDictionary> QorDict::openDictionary(KyDbOpenMode mode) const
{
  KyDbOpenGuard<KyDbDictionary> dictionary(getId(), mode);
  if (!dictionary)
    qorTraceErrorStatus(dictionary.status());
  return dictionary;
}

KyDbDictionary* QorDict::openDictionaryInTransaction(KyDbOpenMode mode,
                                                     KyDbTransactionManager* transactions) const
{
  // Fetched before the null test, so a missing isValid call is reported even when no transaction
  // manager is given.
  const KyDbObjectId id = getId();
  if (!transactions)
    return nullptr;
  KyDbObject* object = nullptr;
  if (auto es = transactions->getObject(object, id, mode); es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    return nullptr;
  }
  // The transaction keeps the object open, so callers must not close or delete the result. An
  // object of another kind gives null.
  return KyDbDictionary::cast(object);
}

bool QorDict::exists() const
{
  // Asks the drawing afresh and leaves mDecided alone, so this works without isValid and doesn't
  // influence its decision.
  return !qorGetNamedDictionaryId(mName.c_str(), false, mDatabase).isNull();
}

Kymo::ErrorStatus QorDict::getAt(const char* name, KyDbObjectId& id) const
{
  auto dictionary = openDictionary(KyDbOpenMode::eForRead);
  if (!dictionary || !name)
    return Kymo::eInvalidInput;
  return dictionary->getAt(name, id);
}

Kymo::ErrorStatus QorDict::nameAt(KyDbObjectId id, std::string& name) const
{
  auto dictionary = openDictionary(KyDbOpenMode::eForRead);
  if (!dictionary)
    return Kymo::eInvalidInput;
  return dictionary->nameAt(id, name);
}

Kymo::ErrorStatus QorDict::getNameIdList(QorStrObjIdList& list) const
{
  auto dictionary = openDictionary(KyDbOpenMode::eForRead);
  if (!dictionary)
    return Kymo::eInvalidInput;
  for (const auto& [key, id] : dictionary->entries()) {
    // Each entry is opened to learn its class; one that doesn't open is left out without failing
    // the whole list.
    KyDbOpenGuard<KyDbObject> entry(id, KyDbOpenMode::eForRead);
    if (entry && entry->isKindOf(mRecordClass))
      list.insertSorted(key, id);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDict::getRecordIds(KyDbObjectIdArray& ids) const
{
  auto dictionary = openDictionary(KyDbOpenMode::eForRead);
  if (!dictionary)
    return Kymo::eInvalidInput;
  // The ids are appended in the dictionary's own order, and the array isn't cleared first.
  for (const auto& [key, id] : dictionary->entries()) {
    KyDbOpenGuard<KyDbObject> entry(id, KyDbOpenMode::eForRead);
    if (entry && entry->isKindOf(mRecordClass))
      ids.push_back(id);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDict::getNames(std::vector<std::string>& names) const
{
  auto dictionary = openDictionary(KyDbOpenMode::eForRead);
  if (!dictionary)
    return Kymo::eInvalidInput;
  for (const auto& entry : dictionary->entries())
    names.push_back(entry.first);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDict::addEntry(KyDbDictionary& dictionary, const char* name,
                                    std::unique_ptr<KyDbObject> object, KyDbObjectId& id)
{
  // An anonymous name skips the duplicate test and is reduced to "*": "*A" and "*B" both reach the
  // host as "*", while a second "Brick" answers eDuplicateKey.
  if (!isAnonymous(name) && dictionary.has(name))
    return Kymo::eDuplicateKey;
  return dictionary.setAt(isAnonymous(name) ? "*" : name, std::move(object), id);
}

Kymo::ErrorStatus QorDict::setAt(const char* name, std::unique_ptr<KyDbObject> object,
                                 KyDbObjectId* id)
{
  if (!name || !*name || !object)
    return Kymo::eInvalidInput;
  auto dictionary = openDictionary(KyDbOpenMode::eForWrite);
  if (!dictionary)
    return Kymo::eInvalidInput;
  KyDbObjectId added;
  const Kymo::ErrorStatus es = addEntry(*dictionary.get(), name, std::move(object), added);
  // Written on failure too: after eDuplicateKey the caller's id is null.
  if (id)
    *id = added;
  return es;
}

Kymo::ErrorStatus QorDict::setAtInTransaction(const char* name, std::unique_ptr<KyDbObject> object,
                                              KyDbTransactionManager* transactions,
                                              KyDbObjectId* id)
{
  if (!name || !*name || !object)
    return Kymo::eInvalidInput;
  KyDbDictionary* dictionary = openDictionaryInTransaction(KyDbOpenMode::eForWrite, transactions);
  if (!dictionary)
    return Kymo::eInvalidInput;
  // The raw pointer is taken before the move, because the transaction needs the object after its
  // ownership has passed on.
  KyDbObject* added = object.get();
  KyDbObjectId addedId;
  Kymo::ErrorStatus es = addEntry(*dictionary, name, std::move(object), addedId);
  // Only an object the dictionary accepted is registered; after a refusal the pointer may no
  // longer be valid.
  if (es == Kymo::eOk)
    es = transactions->topTransaction()->addNewlyCreatedKyDbObject(added);
  if (id)
    *id = addedId;
  return es;
}

bool QorDict::has(const char* name) const
{
  auto dictionary = openDictionary(KyDbOpenMode::eForRead);
  return dictionary && name && dictionary->has(name);
}

bool QorDict::hasInTransaction(const char* name, KyDbTransactionManager* transactions) const
{
  const KyDbDictionary* dictionary =
      openDictionaryInTransaction(KyDbOpenMode::eForRead, transactions);
  return dictionary && name && dictionary->has(name);
}

KyDbObjectId QorDict::renameEntry(KyDbDictionary* dictionary, const char* oldName,
                                  const char* newName)
{
  KyDbObjectId id;
  // A dictionary that didn't open arrives as null and ends as a null id, so callers need a single
  // test for both failures.
  if (dictionary && dictionary->setName(oldName, newName) == Kymo::eOk)
    dictionary->getAt(newName, id);
  return id;
}

bool QorDict::renameRecord(const char* oldName, const char* newName)
{
  if (!oldName || !newName)
    return false;
  // The guard is a temporary that lasts to the end of this statement: the dictionary stays open
  // during the rename and is let go before the record is opened.
  const KyDbObjectId id =
      renameEntry(openDictionary(KyDbOpenMode::eForWrite).get(), oldName, newName);
  if (id.isNull())
    return false;
  KyDbOpenGuard<QorDbDictRecord> record(id, KyDbOpenMode::eForWrite);
  if (record)
    record->setRecordName(newName);
  return true;
}

bool QorDict::renameRecordInTransaction(const char* oldName, const char* newName,
                                        KyDbTransactionManager* transactions)
{
  if (!oldName || !newName)
    return false;
  const KyDbObjectId id = renameEntry(
      openDictionaryInTransaction(KyDbOpenMode::eForWrite, transactions), oldName, newName);
  if (id.isNull())
    return false;
  KyDbObject* object = nullptr;
  // The manager can't be null here: without one the dictionary is null too, and the null id has
  // already returned false.
  if (transactions->getObject(object, id, KyDbOpenMode::eForWrite) == Kymo::eOk)
    if (auto* record = QorDbDictRecord::cast(object))
      record->setRecordName(newName);
  return true;
}

std::unique_ptr<KyDbObject> QorDict::createRecord() const
{
  // The new object stays with this pointer until the cast has succeeded, so one that isn't a
  // database object is deleted on return.
  std::unique_ptr<KyRxObject> made(mRecordClass ? mRecordClass->create() : nullptr);
  if (!KyDbObject::cast(made.get()))
    return nullptr;
  std::unique_ptr<KyDbObject> record(static_cast<KyDbObject*>(made.release()));
  if (auto* dictRecord = QorDbDictRecord::cast(record.get())) {
    dictRecord->setObjectDefaults(mDatabase);
    dictRecord->setDatabaseDefaults(mDatabase);
  }
  return record;
}

Kymo::ErrorStatus QorDict::cloneRecord(const KyDbObject* record, const char* newName,
                                       KyDbObjectId& id)
{
  if (!record || !newName)
    return Kymo::eInvalidInput;
  KyDbDatabase* database = record->database();
  if (!database)
    return Kymo::eNoDatabase;
  // Tested before cloning, since the clone enters the dictionary before it gets its new name.
  if (!isAnonymous(newName) && has(newName))
    return Kymo::eDuplicateKey;
  // The host's deep clone carries what the record owns (its extension
  // dictionary among them) and lets the family's clone handling run.
  KyDbIdMapping mapping;
  if (auto es = database->deepCloneObjects({record->objectId()}, getId(), mapping); es != Kymo::eOk)
    return es;
  // The mapping is asked for the clone that belongs to the source id; without one there is nothing
  // to name.
  KyDbIdPair pair(record->objectId(), {}, false);
  if (!mapping.compute(pair) || pair.value().isNull())
    return Kymo::eInvalidInput;
  id = pair.value();
  if (isAnonymous(newName))
    return Kymo::eOk;
  // The clone's present key isn't known here. It is read back so that renameRecord can set the key
  // and the record's own name together.
  std::string key;
  if (nameAt(id, key) != Kymo::eOk || !renameRecord(key.c_str(), newName))
    return Kymo::eInvalidInput;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDict::getDisplayName(std::string& name) const
{
  // isA gives the run-time class, so a derived accessor answers with its own display name.
  return qorClassDisplayName(isA(), name);
}

// The base keeps nothing out. qorPurgeDictionaryRecord calls this with the ids that remain after
// the database's purge.
void QorDict::filterPurgeIds(KyDbObjectIdArray&) const {}

Kymo::ErrorStatus QorDict::ensureStandardRecord(KyDbDictionary* dictionary)
{
  // Returning before the upgrade means that a dictionary which already has the record needs no
  // write access.
  if (dictionary->has(standardName()))
    return Kymo::eOk;
  Kymo::ErrorStatus es = dictionary->upgradeOpen();
  if (es != Kymo::eOk && es != Kymo::eWasOpenForWrite)
    return es;
  std::unique_ptr<KyDbObject> record = createRecord();
  KyDbObjectId id;
  es = record ? dictionary->setAt(standardName(), std::move(record), id) : Kymo::eInvalidInput;
  // Covers a record that couldn't be made as well as a refused setAt.
  if (es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    qorShowWarning(qorCoreMessage(13744, standardName()).c_str());
  }
  return es;
}

KyDbObjectId QorDict::getStandardRecordId() const
{
  KyDbObjectId id;
  if (auto es = getAt(standardName(), id); es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    return {};
  }
  return id;
}

template <class Visit> void QorDict::forEachRecordName(Visit visit) const
{
  KyDbObjectIdArray ids;
  {
    // The ids are copied inside this block so that the dictionary is released before the records
    // are opened and visit runs.
    auto dictionary = openDictionary(KyDbOpenMode::eForRead);
    if (!dictionary)
      return;
    for (const auto& entry : dictionary->entries())
      ids.push_back(entry.second);
  }
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<QorDbDictRecord> record(id, KyDbOpenMode::eForRead);
    if (record && !record->recordName().empty())
      visit(id, record->recordName());
  }
}

bool QorDict::hasRecordName(const char* text) const
{
  bool found = false;
  if (text)
    forEachRecordName([&](KyDbObjectId, const std::string& name) {
      found = found || kydbSymbolNamesEqual(name, text);
    });
  return found;
}

void QorDict::getRecordNames(std::vector<std::string>& names) const
{
  forEachRecordName([&](KyDbObjectId, const std::string& name) { names.push_back(name); });
}

bool QorDict::setRecordNameOf(const char* text, const char* newText)
{
  KyDbObjectId first;
  if (text)
    forEachRecordName([&](KyDbObjectId id, const std::string& name) {
      // Only the id is noted, because the record is still open for read; the write follows after
      // the walk. Of two records named "Brick" and "brick" the first is changed, whereas
      // getIdByRecordName answers the second.
      if (first.isNull() && kydbSymbolNamesEqual(name, text))
        first = id;
    });
  KyDbOpenGuard<QorDbDictRecord> record(first, KyDbOpenMode::eForWrite);
  return record && record->setRecordName(newText) == Kymo::eOk;
}

Kymo::ErrorStatus QorDict::getIdByRecordName(const char* text, KyDbObjectId& id) const
{
  KyDbObjectId last;
  if (text)
    forEachRecordName([&](KyDbObjectId candidate, const std::string& name) {
      if (kydbSymbolNamesEqual(name, text))
        last = candidate;
    });
  // The caller's id is left untouched when nothing matches.
  if (last.isNull())
    return Kymo::eInvalidInput;
  id = last;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDict::getRecordNameOf(KyDbObjectId id, std::string& name) const
{
  KyDbOpenGuard<QorDbDictRecord> record(id, KyDbOpenMode::eForRead);
  if (!record || record->recordName().empty())
    return Kymo::eInvalidInput;
  name = record->recordName();
  return Kymo::eOk;
}

std::unique_ptr<QorDict> QorDict::qorFindDictForRecordClass(const KyRxClass* recordClass)
{
  if (!recordClass || !recordClass->isDerivedFrom(QorDbDictRecord::desc()))
    return nullptr;
  for (const auto& [name, entry] : kyrxClassDictionary()->entries()) {
    const auto* cls = KyRxClass::cast(entry);
    if (!cls || cls == QorDict::desc() || !cls->isDerivedFrom(QorDict::desc()))
      continue;
    // The record class can be asked only of an object, so one of each candidate is made and
    // deleted again if it doesn't fit. The classes must be equal: an accessor for a base class of
    // recordClass is passed over.
    std::unique_ptr<KyRxObject> made(cls->create());
    auto* dict = QorDict::cast(made.get());
    if (dict && dict->recordClass() == recordClass) {
      // Both pointers mean the same object, so the first owner must let go before the second takes
      // it.
      made.release();
      return std::unique_ptr<QorDict>(dict);
    }
  }
  return nullptr;
}
