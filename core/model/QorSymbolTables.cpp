// QorSymbolTables.cpp - symbol tables by record class; block records.
#include "QorSymbolTables.h"

#include <array>
#include <utility>

#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbMlineStyle.h"
#include "QorDbAccessUtils.h"
#include "QorStrObjIdList.h"
#include "QorTextUtils.h"

namespace {

// Finds, lists and opens symbol table records by their record class, and creates or refills block
// records. A record class is mapped to a table id of the database, qorOpenSymbolTable opens that
// table, and the lookups and listings work through the guard it returns. Listings share one walk,
// forEachRecord, and differ in what their visitor collects. Block creation opens the block table
// for write, adds or empties a record and hands it back open for write. Open guards carry failure:
// a caller must test one before using it.
KyDbObjectId tableIdOf(const KyRxClass* recordClass, const KyDbDatabase& database)
{
  using TableOf = KyDbObjectId (KyDbDatabase::*)() const;
  // A record class is paired with the database method that answers its table's id, so supporting
  // another table takes one more pair and the new array size.
  const std::array<std::pair<KyRxClass*, TableOf>, 9> tables{{
      {KyDbBlockTableRecord::desc(), &KyDbDatabase::blockTableId},
      {KyDbDimStyleTableRecord::desc(), &KyDbDatabase::dimStyleTableId},
      {KyDbLayerTableRecord::desc(), &KyDbDatabase::layerTableId},
      {KyDbLinetypeTableRecord::desc(), &KyDbDatabase::linetypeTableId},
      {KyDbTextStyleTableRecord::desc(), &KyDbDatabase::textStyleTableId},
      {KyDbRegAppTableRecord::desc(), &KyDbDatabase::regAppTableId},
      {KyDbUCSTableRecord::desc(), &KyDbDatabase::UCSTableId},
      {KyDbViewTableRecord::desc(), &KyDbDatabase::viewTableId},
      {KyDbViewportTableRecord::desc(), &KyDbDatabase::viewportTableId},
  }};
  // Classes are compared by identity, so a class derived from a listed one finds no table and gets
  // the null id below.
  for (const auto& [cls, tableOf] : tables)
    if (cls == recordClass)
      return (database.*tableOf)();
  return {};
}

// Dependent records are opened to be judged only when the caller leaves them out.
template <class Visit>
Kymo::ErrorStatus forEachRecord(const KyRxClass* recordClass, bool includeDependent,
                                KyDbDatabase* database, Visit visit)
{
  // The table stays open for read during the whole walk, so the visitors run while both it and the
  // current record are open.
  KyDbOpenGuard<KyDbSymbolTable> table =
      qorOpenSymbolTable(recordClass, KyDbOpenMode::eForRead, database);
  if (!table)
    return Kymo::eInvalidInput;
  for (KyDbIdIterator it = table->newIterator(); !it.done(); it.step()) {
    // The record is opened whatever includeDependent says, because the visitor takes the record
    // itself. One that can't be opened is passed over, and the walk still ends with eOk.
    KyDbOpenGuard<KyDbSymbolTableRecord> record(it.objectId(), KyDbOpenMode::eForRead);
    if (record && (includeDependent || !record->isDependent()))
      visit(*record, it.objectId());
  }
  return Kymo::eOk;
}

} // namespace

KyDbOpenGuard<KyDbSymbolTable> qorOpenSymbolTable(const KyRxClass* recordClass, KyDbOpenMode mode,
                                                  KyDbDatabase* database)
{
  database = qorDatabaseOrWorking(database);
  // There may be no database even after the fallback. A null id then stands for both that case and
  // an unknown record class, and is traced as eInvalidInput below.
  const KyDbObjectId tableId = database ? tableIdOf(recordClass, *database) : KyDbObjectId();
  KyDbOpenGuard<KyDbSymbolTable> table(tableId, mode);
  if (!table)
    qorTraceErrorStatus(tableId.isNull() ? Kymo::eInvalidInput : table.status());
  return table;
}

Kymo::ErrorStatus qorGetSymbolTableRecordId(const KyRxClass* recordClass, std::string_view name,
                                            KyDbObjectId& id, KyDbDatabase* database)
{
  KyDbOpenGuard<KyDbSymbolTable> table =
      qorOpenSymbolTable(recordClass, KyDbOpenMode::eForRead, database);
  // The reason the table did not open has been traced already; callers get eInvalidInput for all
  // such reasons, and otherwise the table's own answer, such as eKeyNotFound.
  if (!table)
    return Kymo::eInvalidInput;
  return table->getAt(name, id);
}

// False means either that the name is missing or that the table could not be opened.
bool qorHasSymbolTableRecord(const KyRxClass* recordClass, std::string_view name,
                             KyDbDatabase* database)
{
  KyDbOpenGuard<KyDbSymbolTable> table =
      qorOpenSymbolTable(recordClass, KyDbOpenMode::eForRead, database);
  return table && table->has(name);
}

// Names are added to what the list already holds, by sorted insertion, so a list that is not empty
// must come in sorted.
Kymo::ErrorStatus qorGetSymbolTableNames(const KyRxClass* recordClass, QorStrObjIdList& list,
                                         bool includeDependent, KyDbDatabase* database)
{
  return forEachRecord(recordClass, includeDependent, database,
                       [&list](const KyDbSymbolTableRecord& record, KyDbObjectId id) {
                         list.insertSorted(QorRmCString(record.getName()), id);
                       });
}

// Ids are appended in the order of the table's iterator; the array is not cleared first.
Kymo::ErrorStatus qorGetSymbolTableRecordIds(const KyRxClass* recordClass, KyDbObjectIdArray& ids,
                                             bool includeDependent, KyDbDatabase* database)
{
  return forEachRecord(
      recordClass, includeDependent, database,
      [&ids](const KyDbSymbolTableRecord&, KyDbObjectId id) { ids.push_back(id); });
}

Kymo::ErrorStatus qorGetBlockRecordIds(KyDbObjectIdArray& ids, bool skipLayouts, bool skipExternal,
                                       bool skipDependent, bool skipAnonymous,
                                       KyDbDatabase* database)
{
  // The walk asks what to include and this function what to skip, hence the negation:
  // skipDependent true becomes includeDependent false.
  return forEachRecord(KyDbBlockTableRecord::desc(), !skipDependent, database,
                       [&](const KyDbSymbolTableRecord& record, KyDbObjectId id) {
                         // The cast relies on the walk being over the block table, whose records
                         // are block records.
                         const auto& block = static_cast<const KyDbBlockTableRecord&>(record);
                         // One matching condition is enough to leave a block out. The return ends
                         // this visit, not the walk.
                         if ((skipLayouts && block.isLayout()) ||
                             (skipExternal && block.isFromExternalReference()) ||
                             (skipAnonymous && block.isAnonymous()))
                           return;
                         ids.push_back(id);
                       });
}

namespace {

// This overload and the next give readRecordName one way to ask for a name, as the two classes
// call their accessors differently.
const std::string& recordName(const KyDbSymbolTableRecord& record)
{
  return record.getName();
}

const std::string& recordName(const KyDbMlineStyle& style)
{
  return style.name();
}

/// The name of the record open for read; eInvalidInput (traced) when it can't be opened.
template <typename Record> Kymo::ErrorStatus readRecordName(KyDbObjectId id, std::string& name)
{
  KyDbOpenGuard<Record> record(id, KyDbOpenMode::eForRead);
  if (!record) {
    qorTraceErrorStatus(record.status());
    return Kymo::eInvalidInput;
  }
  // The name is copied while the guard still holds the record open, since recordName answers a
  // reference into it.
  name = recordName(*record);
  return Kymo::eOk;
}

} // namespace

Kymo::ErrorStatus qorGetSymbolRecordName(KyDbObjectId id, std::string& name)
{
  // A null id still fills in the name, with a text fit for display, though the status is an error.
  if (id.isNull()) {
    name = "KyDbObjectId::kNull";
    return Kymo::eNullObjectId;
  }
  return readRecordName<KyDbSymbolTableRecord>(id, name);
}

Kymo::ErrorStatus qorGetMlineStyleName(KyDbObjectId id, std::string& name)
{
  return readRecordName<KyDbMlineStyle>(id, name);
}

// The caller gives up the record, whatever the outcome. The new id is dropped, so a caller who
// needs it must look it up by name.
Kymo::ErrorStatus qorAddSymbolTableRecord(KyDbSymbolTable& table,
                                          std::unique_ptr<KyDbSymbolTableRecord> record)
{
  KyDbObjectId id;
  return table.add(std::move(record), id);
}

Kymo::ErrorStatus qorStripXrefPrefix(const KyDbSymbolTableRecord& record, std::string& name)
{
  const std::string& full = record.getName();
  // The last bar counts, so nested prefixes go together: in "A|B|C" the bar is at 3 and "C" is
  // left. A name with no bar, or with nothing before or after the last one, is refused and the
  // output left alone.
  const std::size_t bar = full.rfind('|');
  if (bar == std::string::npos || bar == 0 || bar + 1 == full.size())
    return Kymo::eInvalidInput;
  name = full.substr(bar + 1);
  return Kymo::eOk;
}

Kymo::ErrorStatus qorOpenBlockRecordByName(std::string_view name,
                                           KyDbOpenGuard<KyDbBlockTableRecord>& record,
                                           KyDbOpenMode mode, KyDbDatabase* database)
{
  KyDbObjectId id;
  const Kymo::ErrorStatus es =
      qorGetSymbolTableRecordId(KyDbBlockTableRecord::desc(), name, id, database);
  if (es != Kymo::eOk) {
    // A missing name is an ordinary answer and is not traced. On any lookup error the caller's
    // guard is left as it was.
    if (es != Kymo::eKeyNotFound)
      qorTraceErrorStatus(es);
    return es;
  }
  record = KyDbOpenGuard<KyDbBlockTableRecord>(id, mode);
  if (!record)
    qorTraceErrorStatus(record.status());
  return record.status();
}

KyDbOpenGuard<KyDbBlockTableRecord> qorOpenModelSpace(KyDbOpenMode mode, KyDbDatabase* database)
{
  KyDbOpenGuard<KyDbBlockTableRecord> record(KyDbObjectId(), mode);
  // The status is dropped here; a failure shows as a guard that tests false.
  qorOpenBlockRecordByName("*Model_Space", record, mode, database);
  return record;
}

KyDbOpenGuard<KyDbBlockTableRecord> qorOpenPaperSpace(KyDbOpenMode mode, KyDbDatabase* database)
{
  KyDbOpenGuard<KyDbBlockTableRecord> record(KyDbObjectId(), mode);
  qorOpenBlockRecordByName("*Paper_Space", record, mode, database);
  return record;
}

KyDbOpenGuard<KyDbBlockTableRecord> qorOpenCurrentSpace(KyDbOpenMode mode, KyDbDatabase* database)
{
  database = qorDatabaseOrWorking(database);
  // The current space is known by id, so no lookup by name is needed. Without a database the guard
  // is given a null id.
  return KyDbOpenGuard<KyDbBlockTableRecord>(database ? database->currentSpaceId() : KyDbObjectId(),
                                             mode);
}

Kymo::ErrorStatus qorGetBlockRecordId(const char* name, KyDbDatabase* database, KyDbObjectId& id)
{
  // A null database is refused here, not replaced by the working one. The name must be checked
  // before it becomes a string_view, which can't be made from a null pointer.
  if (!name || !database)
    return Kymo::eInvalidInput;
  return qorGetSymbolTableRecordId(KyDbBlockTableRecord::desc(), name, id, database);
}

namespace {

// Stops at the first entity that can't be opened or erased; those before it stay erased.
Kymo::ErrorStatus eraseEntitiesOf(const KyDbBlockTableRecord& block)
{
  for (KyDbIdIterator it = block.newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForWrite);
    if (!entity)
      return entity.status();
    if (const Kymo::ErrorStatus es = entity->erase(); es != Kymo::eOk)
      return es;
  }
  return Kymo::eOk;
}

// A new record named `name` ("*U" for an anonymous one), left open for write.
Kymo::ErrorStatus addBlockRecord(KyDbSymbolTable& blocks, const std::string& name,
                                 KyDbOpenGuard<KyDbBlockTableRecord>& record, KyDbObjectId& id)
{
  auto created = std::make_unique<KyDbBlockTableRecord>();
  if (const Kymo::ErrorStatus es = created->setName(name); es != Kymo::eOk)
    return es;
  // The id goes to a local first, so the caller's id changes only once the new record has also
  // been opened.
  KyDbObjectId added;
  if (const Kymo::ErrorStatus es = blocks.add(std::move(created), added); es != Kymo::eOk)
    return es;
  // Ownership went to the table with the add, so the record is reached again through its id. If
  // this open fails, the record is nevertheless in the table.
  record = KyDbOpenGuard<KyDbBlockTableRecord>(added, KyDbOpenMode::eForWrite);
  if (record)
    id = added;
  return record.status();
}

} // namespace

Kymo::ErrorStatus qorGetOrCreateBlockRecord(std::string_view name,
                                            KyDbOpenGuard<KyDbBlockTableRecord>& record,
                                            KyDbObjectId& id, KyDbDatabase* database)
{
  // Opened for write even if the name turns out to exist, as a record may have to be added.
  KyDbOpenGuard<KyDbSymbolTable> blocks =
      qorOpenSymbolTable(KyDbBlockTableRecord::desc(), KyDbOpenMode::eForWrite, database);
  if (!blocks)
    return blocks.status();
  KyDbObjectId existing;
  if (blocks->getAt(name, existing) != Kymo::eOk)
    return addBlockRecord(*blocks, std::string(name), record, id);
  // A local guard keeps the caller's record and id untouched until the block has been emptied.
  KyDbOpenGuard<KyDbBlockTableRecord> found(existing, KyDbOpenMode::eForWrite);
  if (!found)
    return found.status();
  // Emptying a space would erase the user's drawing, not a block's definition.
  if (found->isLayout())
    return Kymo::eInvalidInput;
  if (const Kymo::ErrorStatus es = eraseEntitiesOf(*found); es != Kymo::eOk)
    return es;
  record = std::move(found);
  id = existing;
  return Kymo::eOk;
}

// An existing block is emptied here too, since the work is done by qorGetOrCreateBlockRecord. The
// local guard ends with the call, so the caller is left with the id alone.
Kymo::ErrorStatus qorEnsureBlockRecord(std::string_view name, KyDbObjectId& id,
                                       KyDbDatabase* database)
{
  KyDbOpenGuard<KyDbBlockTableRecord> record(KyDbObjectId(), KyDbOpenMode::eForRead);
  return qorGetOrCreateBlockRecord(name, record, id, database);
}

Kymo::ErrorStatus qorCreateAnonymousBlock(KyDbOpenGuard<KyDbBlockTableRecord>& record,
                                          KyDbObjectId& id, KyDbDatabase* database)
{
  KyDbOpenGuard<KyDbSymbolTable> blocks =
      qorOpenSymbolTable(KyDbBlockTableRecord::desc(), KyDbOpenMode::eForWrite, database);
  if (!blocks)
    return blocks.status();
  // A table that won't open was traced by qorOpenSymbolTable, so this traces just the failures of
  // adding.
  const Kymo::ErrorStatus es = addBlockRecord(*blocks, "*U", record, id);
  if (es != Kymo::eOk)
    qorTraceErrorStatus(es);
  return es;
}

Kymo::ErrorStatus qorCreateAnonymousBlockId(KyDbObjectId& id, KyDbDatabase* database)
{
  KyDbOpenGuard<KyDbBlockTableRecord> record(KyDbObjectId(), KyDbOpenMode::eForRead);
  return qorCreateAnonymousBlock(record, id, database);
}

// Appends the ids without opening the entities; skipErased is left to the iterator.
void qorGetBlockEntityIds(const KyDbBlockTableRecord& block, KyDbObjectIdArray& ids,
                          bool skipErased)
{
  for (KyDbIdIterator it = block.newIterator(skipErased); !it.done(); it.step())
    ids.push_back(it.objectId());
}

void qorGetBlockEntityIdsOnLayer(const KyDbBlockTableRecord& block, KyDbObjectId layerId,
                                 KyDbObjectIdArray& ids, bool skipErased)
{
  for (KyDbIdIterator it = block.newIterator(skipErased); !it.done(); it.step()) {
    // The walk and the open must agree on erased entities: skipErased false passes true here. The
    // entity has to be opened to ask its layer, and one that can't be opened is left out without
    // an error.
    KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead, !skipErased);
    if (entity && entity->layerId() == layerId)
      ids.push_back(it.objectId());
  }
}
