// QorDictionaryUtils.h - reaching a drawing's dictionaries: the named-objects
// dictionary and the dictionaries under it, an object's extension dictionary
// and its sub-dictionaries, entry names, and the records of a style
// dictionary accessor, including the purge of one record.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

class KyDbDatabase;
class KyDbDictionary;
class KyDbObject;
class QorDict;
class QorStrObjIdList;

// A dictionary or object handed out is open in the mode the function names and
// the caller closes it. Failures of host calls go to the trace hook unless
// `quiet` is asked. A null database means the working drawing.

/// The entry `name` of the named-objects dictionary, open for read; null when
/// absent or not a dictionary.
KyDbDictionary* qorOpenNamedDictionary(const char* name, KyDbDatabase* database = nullptr,
                                       bool quiet = false);
/// The id of the named-objects dictionary's entry `name`, added as an empty
/// dictionary when absent and `create`; null when absent or on failure.
KyDbObjectId qorGetNamedDictionaryId(const char* name, bool create,
                                     KyDbDatabase* database = nullptr);
/// As `qorGetOrCreateSubDictionary` on the named-objects dictionary: open for write.
KyDbDictionary* qorOpenOrCreateNamedDictionary(const char* name, bool create,
                                               KyDbDatabase* database = nullptr,
                                               bool quiet = false);

/// The entry `name` of an open dictionary, open for read, when it is a dictionary.
KyDbDictionary* qorFindSubDictionary(const char* name, const KyDbDictionary* dictionary);
KyDbDictionary* qorFindSubDictionaryById(KyDbObjectId dictionaryId, const char* name,
                                         bool quiet = false);
/// The entry `name` of a write-open dictionary, open for write when it is a
/// dictionary; added as a new dictionary when absent and `create` (message
/// 13759 when adding fails).
KyDbDictionary* qorGetOrCreateSubDictionary(const char* name, bool create,
                                            KyDbDictionary* dictionary, bool quiet = false);
KyDbDictionary* qorOpenOrCreateSubDictionaryById(const char* name, bool create,
                                                 KyDbObjectId dictionaryId, bool quiet = false);
/// The id of an open dictionary's entry; with `create` a missing one is added
/// as a dictionary (the dictionary is made writable for that). Null on failure.
KyDbObjectId qorGetSubDictionaryId(KyDbDictionary* dictionary, const char* name, bool create);

/// The object's extension dictionary; created when missing and `create` (the
/// object must then be open for write). Null when there is none.
KyDbObjectId qorGetExtensionDictionaryId(KyDbObject* object, bool create);
KyDbDictionary* qorOpenExtensionDictionary(const KyDbObject* object);
/// Message 13760 when it is still missing after being created.
KyDbDictionary* qorOpenExtensionDictionaryForWrite(KyDbObject* object, bool create);
/// The id of the extension dictionary's sub-dictionary `name`; with `create`
/// both are made when missing.
KyDbObjectId qorGetExtensionSubDictionaryId(KyDbObject* object, const char* name, bool create);
/// Opened in `mode`; any mode but read creates what is missing.
KyDbDictionary* qorOpenExtensionSubDictionary(KyDbObject* object, const char* name,
                                              KyDbOpenMode mode);
KyDbDictionary* qorOpenExtensionSubDictionaryForRead(const KyDbObject* object, const char* name);
/// Open for write; added when missing and `create` (message 13759 when that fails).
KyDbDictionary* qorOpenOrCreateExtensionSubDictionary(KyDbObject* object, const char* name,
                                                      bool create);
/// The entry `entryName` of the extension sub-dictionary `subName`, opened in `mode`.
KyDbObject* qorOpenExtensionDictionaryEntry(const KyDbObject* object, const char* subName,
                                            const char* entryName, KyDbOpenMode mode);

/// The key under which the object's owner dictionary holds it; true when found.
bool qorGetNameInOwnerDictionary(KyDbObjectId id, std::string& name);
/// The key under which its drawing's named-objects dictionary holds the id.
bool qorGetNameInNamedObjectsDictionary(KyDbObjectId id, std::string& name);
/// Appends the id of every entry; eInvalidInput for a null dictionary.
Kymo::ErrorStatus qorGetDictionaryEntryIds(const KyDbDictionary* dictionary,
                                           KyDbObjectIdArray& ids);

using QorDictNameVisitor = std::function<void(const std::string& name)>;
using QorDictRecordVisitor = std::function<void(const std::string& name, KyDbObjectId id)>;
/// Hands every key to `visit`, then closes the dictionary.
Kymo::ErrorStatus qorVisitDictionaryNames(KyDbDictionary* dictionary,
                                          const QorDictNameVisitor& visit);
/// Opens the dictionary for read first; its open status when that fails.
Kymo::ErrorStatus qorVisitDictionaryNamesById(KyDbObjectId dictionaryId,
                                              const QorDictNameVisitor& visit);

// Records of a style dictionary, found or created through the accessor;
// eInvalidInput when it isn't available.
Kymo::ErrorStatus qorGetDictRecordNameIds(QorDict& dict, QorStrObjIdList& list);
/// Records by name without regard to case.
Kymo::ErrorStatus qorVisitDictRecords(QorDict& dict, const QorDictRecordVisitor& visit);
/// The same order into parallel lists.
Kymo::ErrorStatus qorGetDictRecordNamesAndIds(QorDict& dict, std::vector<std::string>& names,
                                              KyDbObjectIdArray& ids);
/// Removes and erases the record when nothing else in the drawing refers to
/// it, it isn't the kept standard record and the accessor lets it go;
/// eInvalidInput when it stays or isn't a record of the dictionary.
Kymo::ErrorStatus qorPurgeDictionaryRecord(QorDict& dict, KyDbObjectId recordId);
