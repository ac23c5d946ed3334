// QorDictionaryUtils.cpp - named-objects, extension and style dictionaries.
#include "QorDictionaryUtils.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbHostApplicationServices.h"
#include "KyRxHost.h"
#include "QorCoreTexts.h"
#include "QorDict.h"
#include "QorStrObjIdList.h"
#include "QorTextUtils.h"

namespace {

// Finds, creates, opens and purges dictionaries below a drawing's named-objects dictionary, below
// an object's extension dictionary or behind a QorDict. Functions that answer a pointer hand over
// an open object, which the caller must close; those that answer an id leave nothing newly opened
// behind. An entry is added only on request, and a parent open for read is upgraded just before
// that. Parents opened here are released before the return, by a guard or an explicit close.
// Functions taking a QorDict call isValid first, which may itself create the dictionary.
constexpr unsigned kCannotAddDictionary = 13759;
constexpr unsigned kNoExtensionDictionary = 13760;

// Lets a caller that merely probes for something suppress the report; the failure still shows in
// its result.
void trace(Kymo::ErrorStatus status, bool quiet)
{
  if (!quiet)
    qorTraceErrorStatus(status);
}

KyDbDatabase* orWorking(KyDbDatabase* database)
{
  // Without host services or a working database the answer is null, so callers test it before use.
  if (database)
    return database;
  const KyDbHostApplicationServices* services = hostApplicationServices();
  return services ? services->workingDatabase() : nullptr;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
  // The casts are needed because std::tolower is undefined for negative values, which a plain char
  // may hold. Strings of different length are unequal.
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Opens the object of the id as a dictionary; null (closed again) for another kind.
KyDbDictionary* openDictionary(KyDbObjectId id, KyDbOpenMode mode, Kymo::ErrorStatus& status)
{
  KyDbDictionary* dictionary = nullptr;
  status = kyDbOpenObject(dictionary, id, mode);
  return dictionary;
}

// Read to write; already open for write counts as done.
Kymo::ErrorStatus makeWritable(KyDbDictionary* dictionary)
{
  const Kymo::ErrorStatus es = dictionary->upgradeOpen();
  // A dictionary that was open for write beforehand answers eWasOpenForWrite, which callers could
  // otherwise mistake for a failure.
  return es == Kymo::eWasOpenForWrite ? Kymo::eOk : es;
}

// Adds an empty dictionary under the name of a write-open dictionary.
Kymo::ErrorStatus addSubDictionary(KyDbDictionary* dictionary, const char* name, KyDbObjectId& id)
{
  return dictionary->setAt(name, std::make_unique<KyDbDictionary>(), id);
}

// The entry of the name opened for write as a dictionary, added when missing
// and `create`; the shared path of the named and extension variants.
KyDbDictionary* entryForWrite(KyDbDictionary* dictionary, const char* name, bool create, bool quiet)
{
  KyDbObjectId id;
  Kymo::ErrorStatus es = dictionary->getAt(name, id);
  // Only a missing key leads to an addition; another failure of getAt takes the branch below, so
  // an entry that can't be looked up isn't replaced.
  if (es == Kymo::eKeyNotFound && create) {
    // The upgrade waits until something has to be added, so finding an existing entry works with a
    // parent open for read.
    es = makeWritable(dictionary);
    if (es == Kymo::eOk)
      es = addSubDictionary(dictionary, name, id);
    if (es != Kymo::eOk) {
      trace(es, quiet);
      if (!quiet)
        kyutPrintf("%s", qorCoreMessage(kCannotAddDictionary, name).c_str());
      return nullptr;
    }
  } else if (es != Kymo::eOk) {
    trace(es, quiet);
    return nullptr;
  }
  // Found and newly added entries meet here, and es now takes the status of the open. An entry
  // that isn't a dictionary gives null.
  KyDbDictionary* entry = openDictionary(id, KyDbOpenMode::eForWrite, es);
  if (!entry)
    trace(es, quiet);
  return entry;
}

// Takes the record's entry out of the dictionary and erases the record, so
// that no ownerless object stays behind in the drawing.
Kymo::ErrorStatus removeRecord(KyDbDictionary* dictionary, const std::string& name)
{
  // The caller may pass a dictionary open for read. Removal comes first because it yields the id
  // through which the record is then opened and erased.
  Kymo::ErrorStatus es = makeWritable(dictionary);
  KyDbObjectId removed;
  if (es == Kymo::eOk)
    es = dictionary->remove(name, &removed);
  if (es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    return es;
  }
  KyDbOpenGuard<KyDbObject> record(removed, KyDbOpenMode::eForWrite);
  es = record ? record->erase() : record.status();
  if (es != Kymo::eOk)
    qorTraceErrorStatus(es);
  return es;
}

} // namespace

KyDbDictionary* qorOpenNamedDictionary(const char* name, KyDbDatabase* database, bool quiet)
{
  database = orWorking(database);
  if (!database)
    return nullptr;
  KyDbOpenGuard<KyDbDictionary> named(database->namedObjectsDictionaryId(), KyDbOpenMode::eForRead);
  if (!named) {
    trace(named.status(), quiet);
    return nullptr;
  }
  // The guard closes the named-objects dictionary on return, while the result stays open for read.
  // A missing name gives null without a trace, even when quiet is false.
  return qorFindSubDictionary(name, named.get());
}

KyDbObjectId qorGetNamedDictionaryId(const char* name, bool create, KyDbDatabase* database)
{
  database = orWorking(database);
  if (!database || !name || !*name)
    return {};
  // Opened for read at first, so looking up an existing dictionary doesn't need write access to
  // the named-objects dictionary.
  KyDbOpenGuard<KyDbDictionary> named(database->namedObjectsDictionaryId(), KyDbOpenMode::eForRead);
  if (!named) {
    qorTraceErrorStatus(named.status());
    return {};
  }
  KyDbObjectId id;
  // The id is answered without opening the entry, so its kind isn't checked here.
  if (named->getAt(name, id) == Kymo::eOk)
    return id;
  if (!create || makeWritable(named.get()) != Kymo::eOk)
    return {};
  // Looks the name up once more and adds it only for eKeyNotFound. The parent is already writable
  // by now, which makeWritable accepts as done.
  KyDbDictionary* made = qorGetOrCreateSubDictionary(name, true, named.get());
  if (!made)
    return {};
  id = made->objectId();
  // The new dictionary comes back open for write; it is closed here because the caller gets just
  // the id.
  made->close();
  return id;
}

KyDbDictionary* qorOpenOrCreateNamedDictionary(const char* name, bool create,
                                               KyDbDatabase* database, bool quiet)
{
  database = orWorking(database);
  if (!database || !name || !*name)
    return nullptr;
  // Opened for write from the start, whatever create says, so this needs write access even to
  // reach an existing entry. Use qorOpenNamedDictionary for reading.
  KyDbOpenGuard<KyDbDictionary> named(database->namedObjectsDictionaryId(),
                                      KyDbOpenMode::eForWrite);
  if (!named) {
    trace(named.status(), quiet);
    return nullptr;
  }
  return qorGetOrCreateSubDictionary(name, create, named.get(), quiet);
}

KyDbDictionary* qorFindSubDictionary(const char* name, const KyDbDictionary* dictionary)
{
  KyDbObjectId id;
  // A missing name is an ordinary answer here and isn't traced. The parent stays open, and closing
  // it remains the caller's task.
  if (!dictionary || !name || dictionary->getAt(name, id) != Kymo::eOk)
    return nullptr;
  Kymo::ErrorStatus es;
  // The status is dropped: an entry that doesn't open and one of another kind both end as null.
  return openDictionary(id, KyDbOpenMode::eForRead, es);
}

KyDbDictionary* qorFindSubDictionaryById(KyDbObjectId dictionaryId, const char* name, bool quiet)
{
  if (dictionaryId.isNull())
    return nullptr;
  KyDbOpenGuard<KyDbDictionary> dictionary(dictionaryId, KyDbOpenMode::eForRead);
  if (!dictionary) {
    trace(dictionary.status(), quiet);
    return nullptr;
  }
  // The result remains open after the guard has closed its parent.
  return qorFindSubDictionary(name, dictionary.get());
}

KyDbDictionary* qorGetOrCreateSubDictionary(const char* name, bool create,
                                            KyDbDictionary* dictionary, bool quiet)
{
  // Rejects an empty name before the shared path could add an entry under it.
  if (!dictionary || !name || !*name)
    return nullptr;
  return entryForWrite(dictionary, name, create, quiet);
}

KyDbDictionary* qorOpenOrCreateSubDictionaryById(const char* name, bool create,
                                                 KyDbObjectId dictionaryId, bool quiet)
{
  if (dictionaryId.isNull())
    return nullptr;
  KyDbOpenGuard<KyDbDictionary> dictionary(dictionaryId, KyDbOpenMode::eForWrite);
  if (!dictionary) {
    trace(dictionary.status(), quiet);
    return nullptr;
  }
  return qorGetOrCreateSubDictionary(name, create, dictionary.get(), quiet);
}

// The dictionary must be open, for read at least. It stays open on return, and is open for write
// if an entry had to be added.
KyDbObjectId qorGetSubDictionaryId(KyDbDictionary* dictionary, const char* name, bool create)
{
  KyDbObjectId id;
  if (!dictionary || !name || !*name)
    return {};
  Kymo::ErrorStatus es = dictionary->getAt(name, id);
  if (es == Kymo::eOk)
    return id;
  // A failure other than a missing key is traced and ends the call, even with create set; a plain
  // miss without create is silent.
  if (es != Kymo::eKeyNotFound) {
    qorTraceErrorStatus(es);
    return {};
  }
  if (!create)
    return {};
  es = makeWritable(dictionary);
  if (es == Kymo::eOk)
    es = addSubDictionary(dictionary, name, id);
  if (es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    return {};
  }
  return id;
}

KyDbObjectId qorGetExtensionDictionaryId(KyDbObject* object, bool create)
{
  if (!object)
    return {};
  if (object->extensionDictionary().isNull() && create) {
    if (const Kymo::ErrorStatus es = object->createExtensionDictionary(); es != Kymo::eOk) {
      qorTraceErrorStatus(es);
      return {};
    }
  }
  // Read again from the object, so an extension dictionary made just above is included. Without
  // create the answer may be null.
  return object->extensionDictionary();
}

KyDbDictionary* qorOpenExtensionDictionary(const KyDbObject* object)
{
  // Nothing is created for a const object; a missing extension dictionary simply gives null.
  if (!object || object->extensionDictionary().isNull())
    return nullptr;
  Kymo::ErrorStatus es;
  return openDictionary(object->extensionDictionary(), KyDbOpenMode::eForRead, es);
}

KyDbDictionary* qorOpenExtensionDictionaryForWrite(KyDbObject* object, bool create)
{
  if (!object)
    return nullptr;
  if (object->extensionDictionary().isNull()) {
    if (!create)
      return nullptr;
    if (const Kymo::ErrorStatus es = object->createExtensionDictionary(); es != Kymo::eOk) {
      qorTraceErrorStatus(es);
      return nullptr;
    }
    // The id is tested again after a successful creation, because the open below needs one; if it
    // is still null, the user is told.
    if (object->extensionDictionary().isNull()) {
      kyutPrintf("%s", qorCoreMessage(kNoExtensionDictionary).c_str());
      return nullptr;
    }
  }
  Kymo::ErrorStatus es;
  KyDbDictionary* dictionary =
      openDictionary(object->extensionDictionary(), KyDbOpenMode::eForWrite, es);
  if (!dictionary)
    qorTraceErrorStatus(es);
  return dictionary;
}

KyDbObjectId qorGetExtensionSubDictionaryId(KyDbObject* object, const char* name, bool create)
{
  const KyDbObjectId extensionId = qorGetExtensionDictionaryId(object, create);
  // Also ends the call when the object is null, or when it has no extension dictionary and create
  // is false.
  if (extensionId.isNull() || !name || !*name)
    return {};
  KyDbOpenGuard<KyDbDictionary> extension(extensionId, KyDbOpenMode::eForRead);
  if (!extension)
    return {};
  KyDbObjectId id;
  const Kymo::ErrorStatus es = extension->getAt(name, id);
  if (es == Kymo::eOk)
    return id;
  // The upgrade stands last in the condition, so it is tried only when the key is missing and an
  // addition is wanted.
  if (es != Kymo::eKeyNotFound || !create || makeWritable(extension.get()) != Kymo::eOk)
    return {};
  // The new dictionary hard-owns its entries (the host's default).
  if (addSubDictionary(extension.get(), name, id) != Kymo::eOk)
    return {};
  return id;
}

KyDbDictionary* qorOpenExtensionSubDictionary(KyDbObject* object, const char* name,
                                              KyDbOpenMode mode)
{
  // The mode decides about creation: with eForRead a missing dictionary gives null and the object
  // is left unchanged, while another mode adds what is missing.
  const KyDbObjectId id =
      qorGetExtensionSubDictionaryId(object, name, mode != KyDbOpenMode::eForRead);
  if (id.isNull())
    return nullptr;
  Kymo::ErrorStatus es;
  return openDictionary(id, mode, es);
}

KyDbDictionary* qorOpenExtensionSubDictionaryForRead(const KyDbObject* object, const char* name)
{
  KyDbDictionary* extension = qorOpenExtensionDictionary(object);
  if (!extension)
    return nullptr;
  KyDbDictionary* dictionary = qorFindSubDictionary(name, extension);
  // The extension dictionary came as a raw pointer, so it has to be closed by hand, whether or not
  // the entry was found. The result stays open.
  extension->close();
  return dictionary;
}

KyDbDictionary* qorOpenOrCreateExtensionSubDictionary(KyDbObject* object, const char* name,
                                                      bool create)
{
  // The name is tested before the object is touched, so an empty one doesn't leave a new extension
  // dictionary behind.
  if (!name || !*name)
    return nullptr;
  KyDbDictionary* extension = qorOpenExtensionDictionaryForWrite(object, create);
  if (!extension)
    return nullptr;
  KyDbDictionary* dictionary = entryForWrite(extension, name, create, false);
  // Closed on success and failure alike; the sub-dictionary handed back stays open for write.
  extension->close();
  return dictionary;
}

KyDbObject* qorOpenExtensionDictionaryEntry(const KyDbObject* object, const char* subName,
                                            const char* entryName, KyDbOpenMode mode)
{
  KyDbDictionary* dictionary = qorOpenExtensionSubDictionaryForRead(object, subName);
  if (!dictionary)
    return nullptr;
  KyDbObjectId id;
  // The id is fetched while the dictionary is open and remains usable after the close. The entry
  // is then opened in the caller's mode with no dictionary held.
  const bool found = entryName && dictionary->getAt(entryName, id) == Kymo::eOk;
  dictionary->close();
  KyDbObject* entry = nullptr;
  if (found)
    kyDbOpenObject(entry, id, mode);
  return entry;
}

bool qorGetNameInOwnerDictionary(KyDbObjectId id, std::string& name)
{
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
  if (!object)
    return false;
  // The key is kept by the owner, not by the object, so the owner has to open as a dictionary; for
  // an object owned by something else the answer is false.
  KyDbOpenGuard<KyDbDictionary> owner(object->ownerId(), KyDbOpenMode::eForRead);
  return owner && owner->nameAt(id, name) == Kymo::eOk;
}

bool qorGetNameInNamedObjectsDictionary(KyDbObjectId id, std::string& name)
{
  // The drawing is taken from the id, not from the working database, so this also serves ids of
  // other drawings. Only direct entries are found, not those of nested dictionaries.
  KyDbDatabase* database = id.database();
  if (!database)
    return false;
  KyDbOpenGuard<KyDbDictionary> named(database->namedObjectsDictionaryId(), KyDbOpenMode::eForRead);
  return named && named->nameAt(id, name) == Kymo::eOk;
}

Kymo::ErrorStatus qorGetDictionaryEntryIds(const KyDbDictionary* dictionary, KyDbObjectIdArray& ids)
{
  if (!dictionary)
    return Kymo::eInvalidInput;
  // Null ids are skipped, so the number of ids added may be smaller than the number of keys.
  // Existing elements of the array are kept.
  for (const auto& entry : dictionary->entries())
    if (!entry.second.isNull())
      ids.push_back(entry.second);
  return Kymo::eOk;
}

Kymo::ErrorStatus qorVisitDictionaryNames(KyDbDictionary* dictionary,
                                          const QorDictNameVisitor& visit)
{
  if (!dictionary)
    return Kymo::eInvalidInput;
  for (const auto& entry : dictionary->entries())
    visit(entry.first);
  // The function takes over an open dictionary: it is closed here, and the caller must not use the
  // pointer afterwards. While visit runs, the dictionary is still open.
  return dictionary->close();
}

Kymo::ErrorStatus qorVisitDictionaryNamesById(KyDbObjectId dictionaryId,
                                              const QorDictNameVisitor& visit)
{
  Kymo::ErrorStatus es;
  KyDbDictionary* dictionary = openDictionary(dictionaryId, KyDbOpenMode::eForRead, es);
  // The dictionary opened here is closed by qorVisitDictionaryNames, so there is no close in this
  // function.
  return dictionary ? qorVisitDictionaryNames(dictionary, visit) : es;
}

Kymo::ErrorStatus qorGetDictRecordNameIds(QorDict& dict, QorStrObjIdList& list)
{
  // Passing false asks for creation, so on an accessor not yet decided this may add the dictionary
  // to the drawing.
  return dict.isValid(false) ? dict.getNameIdList(list) : Kymo::eInvalidInput;
}

Kymo::ErrorStatus qorVisitDictRecords(QorDict& dict, const QorDictRecordVisitor& visit)
{
  QorStrObjIdList list;
  // The complete list is gathered first. By the time visit runs, getNameIdList has released the
  // dictionary, so the visitor can open it again.
  if (const Kymo::ErrorStatus es = qorGetDictRecordNameIds(dict, list); es != Kymo::eOk)
    return es;
  for (int i = 0; i < list.count(); ++i) {
    QorRmCString name;
    KyDbObjectId id;
    list.getAt(i, name, id);
    visit(name.str(), id);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus qorGetDictRecordNamesAndIds(QorDict& dict, std::vector<std::string>& names,
                                              KyDbObjectIdArray& ids)
{
  // Each visit appends to both arrays, so names[i] belongs to ids[i] if the two had equal lengths
  // at the start. Earlier contents are kept.
  return qorVisitDictRecords(dict, [&](const std::string& name, KyDbObjectId id) {
    names.push_back(name);
    ids.push_back(id);
  });
}

Kymo::ErrorStatus qorPurgeDictionaryRecord(QorDict& dict, KyDbObjectId recordId)
{
  if (recordId.isNull() || !dict.isValid(false))
    return Kymo::eInvalidInput;
  QorStrObjIdList records;
  if (const Kymo::ErrorStatus es = dict.getNameIdList(records); es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    return es;
  }
  // Open for read is enough for the tests; removeRecord upgrades it when the record really goes.
  KyDbOpenGuard<KyDbDictionary> dictionary(dict.getId(), KyDbOpenMode::eForRead);
  if (!dictionary) {
    qorTraceErrorStatus(dictionary.status());
    return dictionary.status();
  }
  QorRmCString name;
  // An id that isn't among the dictionary's records of its record class is refused here. The name
  // found is also the key for the removal.
  if (!records.getNameById(recordId, name))
    return Kymo::eInvalidInput;
  KyDbObjectIdArray purge;
  // The standard record isn't put up for purging if the accessor keeps one: with the flag set and
  // "Standard" as the reserved name, a record "STANDARD" leaves the array empty and the call ends
  // in eInvalidInput.
  if (!dict.standardRecordFlag() || !equalsNoCase(name.str(), QorDict::standardName()))
    purge.push_back(recordId);
  KyDbDatabase* database = dict.database();
  // The array goes to the database and then to the accessor's filter, and its remaining contents
  // decide: the record is removed only if the array isn't empty after both.
  if (!database || database->purge(purge) != Kymo::eOk)
    return Kymo::eInvalidInput;
  if (!purge.empty())
    dict.filterPurgeIds(purge);
  if (purge.empty())
    return Kymo::eInvalidInput;
  return removeRecord(dictionary.get(), name.str());
}
