// QorSymbolTables.h - the drawing's symbol tables chosen by the class of their
// records, lookups and listings of their records, and named and anonymous
// block records with the entities in them.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "KyDbObject.h"
#include "KyDbObjectId.h"
#include "KyDbSymbolTable.h"

class KyDbDatabase;
class KyRxClass;
class QorStrObjIdList;

// A null database is the working one throughout.

/// The table whose records are of `recordClass` (one of the nine record
/// classes); the guard holds nothing when it can't be opened or for any other
/// class (eInvalidInput traced then).
KyDbOpenGuard<KyDbSymbolTable> qorOpenSymbolTable(const KyRxClass* recordClass, KyDbOpenMode mode,
                                                  KyDbDatabase* database = nullptr);
/// eInvalidInput when the table can't be opened, else the lookup's status.
Kymo::ErrorStatus qorGetSymbolTableRecordId(const KyRxClass* recordClass, std::string_view name,
                                            KyDbObjectId& id, KyDbDatabase* database = nullptr);
bool qorHasSymbolTableRecord(const KyRxClass* recordClass, std::string_view name,
                             KyDbDatabase* database = nullptr);
/// Adds (name, id) of every live record in sorted order; records of external
/// references only with `includeDependent`. eInvalidInput when the table can't be opened.
Kymo::ErrorStatus qorGetSymbolTableNames(const KyRxClass* recordClass, QorStrObjIdList& list,
                                         bool includeDependent, KyDbDatabase* database = nullptr);
/// Appends the ids of the live records, as above.
Kymo::ErrorStatus qorGetSymbolTableRecordIds(const KyRxClass* recordClass, KyDbObjectIdArray& ids,
                                             bool includeDependent,
                                             KyDbDatabase* database = nullptr);
/// Appends the block records that pass every filter asked for.
Kymo::ErrorStatus qorGetBlockRecordIds(KyDbObjectIdArray& ids, bool skipLayouts, bool skipExternal,
                                       bool skipDependent, bool skipAnonymous,
                                       KyDbDatabase* database = nullptr);
/// eNullObjectId with the text "KyDbObjectId::kNull" for a null id;
/// eInvalidInput (traced) when the record can't be opened.
Kymo::ErrorStatus qorGetSymbolRecordName(KyDbObjectId id, std::string& name);
/// The multiline style's name; eInvalidInput (traced) when it can't be opened.
Kymo::ErrorStatus qorGetMlineStyleName(KyDbObjectId id, std::string& name);
/// Adds the record to the table open for write: closed once it stands in the
/// table, deleted when refused; the table's status.
Kymo::ErrorStatus qorAddSymbolTableRecord(KyDbSymbolTable& table,
                                          std::unique_ptr<KyDbSymbolTableRecord> record);
/// The name after its last '|'; eInvalidInput when there is none or nothing follows.
Kymo::ErrorStatus qorStripXrefPrefix(const KyDbSymbolTableRecord& record, std::string& name);

/// Opens the live named block record in the mode; eKeyNotFound (not traced) when absent.
Kymo::ErrorStatus qorOpenBlockRecordByName(std::string_view name,
                                           KyDbOpenGuard<KyDbBlockTableRecord>& record,
                                           KyDbOpenMode mode, KyDbDatabase* database = nullptr);
KyDbOpenGuard<KyDbBlockTableRecord> qorOpenModelSpace(KyDbOpenMode mode,
                                                      KyDbDatabase* database = nullptr);
KyDbOpenGuard<KyDbBlockTableRecord> qorOpenPaperSpace(KyDbOpenMode mode,
                                                      KyDbDatabase* database = nullptr);
KyDbOpenGuard<KyDbBlockTableRecord> qorOpenCurrentSpace(KyDbOpenMode mode,
                                                        KyDbDatabase* database = nullptr);
/// eInvalidInput without a name or a database, else the lookup's status.
Kymo::ErrorStatus qorGetBlockRecordId(const char* name, KyDbDatabase* database, KyDbObjectId& id);

/// The named block record open for write, emptied of its entities when it
/// existed, else new; nothing is given on failure. A space (model or a
/// layout's) is refused with eInvalidInput and keeps its entities.
Kymo::ErrorStatus qorGetOrCreateBlockRecord(std::string_view name,
                                            KyDbOpenGuard<KyDbBlockTableRecord>& record,
                                            KyDbObjectId& id, KyDbDatabase* database = nullptr);
/// As above, closing the record.
Kymo::ErrorStatus qorEnsureBlockRecord(std::string_view name, KyDbObjectId& id,
                                       KyDbDatabase* database = nullptr);
/// A new anonymous block record, open for write; the status is traced on failure.
Kymo::ErrorStatus qorCreateAnonymousBlock(KyDbOpenGuard<KyDbBlockTableRecord>& record,
                                          KyDbObjectId& id, KyDbDatabase* database = nullptr);
Kymo::ErrorStatus qorCreateAnonymousBlockId(KyDbObjectId& id, KyDbDatabase* database = nullptr);

/// Appends the block's entities, all of them or those on the layer.
void qorGetBlockEntityIds(const KyDbBlockTableRecord& block, KyDbObjectIdArray& ids,
                          bool skipErased);
void qorGetBlockEntityIdsOnLayer(const KyDbBlockTableRecord& block, KyDbObjectId layerId,
                                 KyDbObjectIdArray& ids, bool skipErased);
