// KyDbSymbolTable.cpp - symbol tables, their name index and their records.
#include "KyDbSymbolTable.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <numeric>
#include <span>

#include "KyDbAccess.h"
#include "KyDbDxfGroups.h"
#include "KyDbEntity.h"
#include "KyDbLayout.h"
#include "KyDbPlaceHolder.h"
#include "KyDbQdfFiler.h"
#include "KyDbQdfPackedFiler.h"
#include "KyDbText.h"
#include "KyRxClass.h"

namespace {
// Implements symbol tables and their records: naming rules, case-blind lookup, and filing in the
// native and DXF forms. A table keeps an ordered list of record handles and a map from upper-cased
// names to them; a rename or a read marks the map stale, and the next lookup rebuilds it. Setters
// check a value before storing it. Each qdfInFields() has to read in exactly the order in which
// its qdfOutFields() writes, base class first, and older files are told by version, flag bits or
// remaining bytes.
constexpr std::uint8_t kShapeFileBit = 1; // group 70 of a text style, and our filed byte
// Makes the key form of the name index, byte by byte, so that "Walls" and "WALLS" share one slot.
// The cast to unsigned char is needed because toupper is undefined for negative values, which
// non-ASCII bytes give where char is signed.
std::string upperCase(std::string_view name)
{
  std::string key(name);
  for (char& c : key)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}
// Records keep references as bare handles; this turns one into an id of the object's own drawing.
// Handle 0, or an object outside a drawing, gives the null id, so a field of 0 reads as no
// reference.
KyDbObjectId idIn(const KyDbObject& object, std::uint64_t handle)
{
  return handle && object.database() ? KyDbObjectId(object.database()->serial(), KyDbHandle(handle))
                                     : KyDbObjectId();
}
// NaN, the infinities, zero and negative numbers all fail.
bool isPositiveFinite(double value)
{
  return std::isfinite(value) && value > 0.0;
}
} // namespace

// For each table the macro also defines recordClass(), which add() uses to turn away records of
// another kind. A new table needs a line in this list with its record class, and its record needs
// a definition of its own below.
KYRX_DEFINE_MEMBERS(KyDbSymbolTableRecord, KyDbObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyDbSymbolTable, KyDbObject, 0, nullptr)
#define KYDB_DEFINE_TABLE(TABLE, RECORD)                                                           \
  KYRX_DEFINE_MEMBERS_DXF(TABLE, KyDbSymbolTable, 0, 0, 0, KYDB_CREATOR(TABLE), "TABLE", nullptr)  \
  KyRxClass* TABLE::recordClass() const                                                            \
  {                                                                                                \
    return RECORD::desc();                                                                         \
  }
KYDB_DEFINE_TABLE(KyDbBlockTable, KyDbBlockTableRecord)
KYDB_DEFINE_TABLE(KyDbLayerTable, KyDbLayerTableRecord)
KYDB_DEFINE_TABLE(KyDbLinetypeTable, KyDbLinetypeTableRecord)
KYDB_DEFINE_TABLE(KyDbTextStyleTable, KyDbTextStyleTableRecord)
KYDB_DEFINE_TABLE(KyDbDimStyleTable, KyDbDimStyleTableRecord)
KYDB_DEFINE_TABLE(KyDbRegAppTable, KyDbRegAppTableRecord)
KYDB_DEFINE_TABLE(KyDbUCSTable, KyDbUCSTableRecord)
KYDB_DEFINE_TABLE(KyDbViewTable, KyDbViewTableRecord)
KYDB_DEFINE_TABLE(KyDbViewportTable, KyDbViewportTableRecord)
#undef KYDB_DEFINE_TABLE
KYRX_DEFINE_MEMBERS_DXF(KyDbBlockTableRecord, KyDbSymbolTableRecord, 0, 0, 0,
                        KYDB_CREATOR(KyDbBlockTableRecord), "BLOCK_RECORD", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbLayerTableRecord, KyDbSymbolTableRecord, 0, 0, 0,
                        KYDB_CREATOR(KyDbLayerTableRecord), "LAYER", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbLinetypeTableRecord, KyDbSymbolTableRecord, 0, 0, 0,
                        KYDB_CREATOR(KyDbLinetypeTableRecord), "LTYPE", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbTextStyleTableRecord, KyDbSymbolTableRecord, 0, 0, 0,
                        KYDB_CREATOR(KyDbTextStyleTableRecord), "STYLE", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbDimStyleTableRecord, KyDbSymbolTableRecord, 0, 0, 0,
                        KYDB_CREATOR(KyDbDimStyleTableRecord), "DIMSTYLE", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbRegAppTableRecord, KyDbSymbolTableRecord, 0, 0, 0,
                        KYDB_CREATOR(KyDbRegAppTableRecord), "APPID", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbUCSTableRecord, KyDbSymbolTableRecord, 0, 0, 0,
                        KYDB_CREATOR(KyDbUCSTableRecord), "UCS", nullptr)
KYRX_DEFINE_MEMBERS(KyDbAbstractViewTableRecord, KyDbSymbolTableRecord, 0, nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbViewTableRecord, KyDbAbstractViewTableRecord, 0, 0, 0,
                        KYDB_CREATOR(KyDbViewTableRecord), "VIEW", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbViewportTableRecord, KyDbAbstractViewTableRecord, 0, 0, 0,
                        KYDB_CREATOR(KyDbViewportTableRecord), "VPORT", nullptr)

bool KyDbViewportTableRecord::showsNewSheet() const
{
  // The doubles are compared exactly: the smallest pan or zoom is enough for the view to stop
  // counting as the new sheet.
  return centerPoint() == KyGePoint2d(kNewSheetWidth / 2, kNewSheetHeight / 2) &&
         height() == kNewSheetHeight && width() == kNewSheetWidth;
}

// Folds case as the index keys do, so two names equal here find the same table slot. The size test
// has to come first: std::equal gets only the start of b and would read past the end of a shorter
// one.
bool kydbSymbolNamesEqual(std::string_view a, std::string_view b)
{
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

namespace {
constexpr std::string_view kForbidden = "<>/\\\":;?*,=`";
// The pipe is kept out of kForbidden because callers differ on it. Record names are checked with
// pipeAllowed true, so "plan|Walls" can name a layer.
bool forbidden(char c, bool pipeAllowed)
{
  return kForbidden.find(c) != std::string_view::npos || (!pipeAllowed && c == '|');
}
} // namespace

// A valid name has 1 to 255 bytes, no forbidden character and at least one character that isn't a
// space. The limit counts bytes, so a name with multi-byte characters reaches it sooner. A leading
// '*' fails here; checkRecordName() takes it off first for reserved names.
Kymo::ErrorStatus kydbSNValid(std::string_view name, bool pipeAllowed)
{
  if (name.empty() || name.size() > 255)
    return Kymo::eInvalidInput;
  if (std::ranges::any_of(name, [pipeAllowed](char c) { return forbidden(c, pipeAllowed); }))
    return Kymo::eInvalidInput;
  const bool blank = std::all_of(name.begin(), name.end(), [](char c) { return c == ' '; });
  return blank ? Kymo::eInvalidInput : Kymo::eOk;
}

// Puts '_' for each forbidden character, so "A/B" gives "A_B", and then tests the result. An
// empty, blank or overlong name can't be mended this way: it fails and `repaired` stays as it was.
// Two names can end up alike ("A/B" and "A:B"), so a caller that adds the result to a table still
// has to expect a duplicate.
Kymo::ErrorStatus kydbRepairSymbolName(std::string& repaired, std::string_view name,
                                       bool pipeAllowed)
{
  std::string candidate(name);
  std::ranges::replace_if(
      candidate, [pipeAllowed](char c) { return forbidden(c, pipeAllowed); }, '_');
  if (kydbSNValid(candidate, pipeAllowed) != Kymo::eOk)
    return Kymo::eInvalidInput;
  repaired = std::move(candidate);
  return Kymo::eOk;
}

// Only the status of the lookup counts; the id found is dropped. A drawing whose table can't be
// reached reports the application as not registered.
bool kydbIsRegAppRegistered(const KyDbDatabase& db, std::string_view app)
{
  auto* table = KyDbSymbolTable::cast(KyDbAccess::object(db, db.regAppTableId().handle().value()));
  KyDbObjectId id;
  return table && table->getAt(app, id) == Kymo::eOk;
}

// ---- records ----

Kymo::ErrorStatus KyDbSymbolTableRecord::getName(std::string& name) const
{
  name = mName;
  return Kymo::eOk;
}

namespace {
// Reserved names ("*Model_Space", "*U12") start with '*', which users can't type.
Kymo::ErrorStatus checkRecordName(std::string_view name)
{
  // Only the part after the star is judged, so "*U12" is tested as "U12" and the star doesn't
  // count towards the 255 bytes. For a lone "*" the letter "U" is tested in place of the empty
  // rest, which would otherwise be refused. A second star, as in "**A", still fails.
  if (!name.empty() && name.front() == '*')
    return kydbSNValid(name.substr(1).empty() ? "U" : name.substr(1), true);
  return kydbSNValid(name, true);
}
} // namespace

// Tests the form of the name, then looks for a duplicate in the owning table, and only then
// writes. A record outside a drawing has no table to ask, so for it the duplicate test waits until
// add().
Kymo::ErrorStatus KyDbSymbolTableRecord::setName(const std::string& name)
{
  if (checkRecordName(name) != Kymo::eOk)
    return Kymo::eInvalidInput;
  KyDbSymbolTable* table =
      database()
          ? KyDbSymbolTable::cast(KyDbAccess::object(*database(), ownerId().handle().value()))
          : nullptr;
  // Comparing with objectId() lets a record change just the case of its name: going from "walls"
  // to "Walls", the lookup finds the record itself, which is no duplicate.
  KyDbObjectId other;
  if (table && table->getAt(name, other) == Kymo::eOk && other != objectId())
    return Kymo::eDuplicateKey;
  if (auto es = setField(mName, name); es != Kymo::eOk)
    return es;
  // The map still holds the old name as the key of this record. Once it is marked stale, the next
  // getAt() rebuilds it and drops the cached last lookup as well.
  if (table)
    table->mIndexStale = true;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbSymbolTableRecord::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbObject::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  return filer->writeString(mName);
}

Kymo::ErrorStatus KyDbSymbolTableRecord::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbObject::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::string name;
  filer->readString(&name);
  // A read can bring in another name without passing through setName(), as when undo restores the
  // record, so the owning table's index has to be marked here too. An unchanged name spares the
  // table a rebuild.
  if (name != mName && database())
    if (auto* table =
            KyDbSymbolTable::cast(KyDbAccess::object(*database(), ownerId().handle().value())))
      table->mIndexStale = true;
  mName = std::move(name);
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbSymbolTableRecord::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbObject::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  // The usual order: both markers, then the name and the record's own groups.
  filer->writeSubclassMarker("KyDbSymbolTableRecord");
  // isA() gives the concrete class, so this one line writes "KyDbLayerTableRecord" for a layer,
  // the marker under which the layer's own dxfInFields() looks for its groups.
  filer->writeSubclassMarker(isA()->name());
  return filer->writeString(2, mName);
}

Kymo::ErrorStatus KyDbSymbolTableRecord::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbObject::dxfInFields(filer); es != Kymo::eOk)
    return es;
  if (!filer->atSubclassData("KyDbSymbolTableRecord")) {
    filer->setError(Kymo::eDxfNotSupported, "subclass marker KyDbSymbolTableRecord missing");
    return filer->filerStatus();
  }
  // The name stands after the record's own marker in most files: read on past
  // it, leaving it for the record's class to find.
  KyDbDxfItem item;
  while (filer->readItem(&item) == Kymo::eOk) {
    if (item.code == KyDbDxfCode::kSubclass && item.asString() != isA()->name()) {
      filer->pushBackItem();
      break;
    }
    dxfInCommonGroup(item);
  }
  return filer->filerStatus();
}

// Returns whether the group was taken. Group 70 is accepted but not stored here: classes that keep
// some of its bits read them first, and for the others it only has to count as known.
bool KyDbSymbolTableRecord::dxfInCommonGroup(const KyDbDxfItem& item)
{
  if (item.code == 2)
    mName = item.asString();
  return item.code == 2 || item.code == 70;
}

// ---- tables ----

KyDbSymbolTableRecord* KyDbSymbolTable::liveRecord(std::uint64_t handle, bool getErased) const
{
  if (!database())
    return nullptr;
  // A handle that leads to an object of another kind gives null, just as an erased record does
  // when getErased is false.
  auto* record = KyDbSymbolTableRecord::cast(KyDbAccess::object(*database(), handle));
  return record && (getErased || !record->isErased()) ? record : nullptr;
}

// The index follows the records' names; a rename or a restore marks it stale and
// the next lookup rebuilds it once. Live records win over erased ones of a name.
const std::unordered_map<std::string, std::uint64_t>& KyDbSymbolTable::index() const
{
  if (!mIndexStale)
    return mIndex;
  mIndex.clear();
  // The cached lookup goes with the old map. Its handle was found under a name that may have
  // changed, and getAt() would go on answering from it without a look at the new map.
  mLastHandle = 0;
  for (std::uint64_t handle : mRecords) {
    const KyDbSymbolTableRecord* record = liveRecord(handle, true);
    if (!record)
      continue;
    // emplace keeps the first record of a name, and a later one takes the slot only when it is
    // live. With an erased "A" at handle 20 and a live "A" at 31, the slot ends at 31; with both
    // erased it stays at 20, for callers that ask for erased records.
    auto [slot, added] = mIndex.emplace(upperCase(record->getName()), handle);
    if (!added && !record->isErased())
      slot->second = handle;
  }
  mIndexStale = false;
  return mIndex;
}

// Works in two steps: a cache of the last name found, then the index. Repeated lookups of one
// spelling skip both the case folding and the hash search. index() has to be called before the
// cache is tested, because a rebuild resets mLastHandle, and 0 there means that nothing is cached.
Kymo::ErrorStatus KyDbSymbolTable::getAt(std::string_view name, KyDbObjectId& id,
                                         bool getErased) const
{
  id = {};
  const auto& names = index();
  if (mLastHandle == 0 || name != mLastName) {
    auto found = names.find(upperCase(name));
    if (found == names.end())
      return Kymo::eKeyNotFound;
    mLastName = name;
    mLastHandle = found->second;
  }
  // The index holds erased records too, so getErased is applied only here. A cached handle is
  // tested again at each call, since its record may have been erased after it was cached.
  if (!liveRecord(mLastHandle, getErased))
    return Kymo::eKeyNotFound;
  id = idIn(*this, mLastHandle);
  return Kymo::eOk;
}

bool KyDbSymbolTable::has(std::string_view name) const
{
  KyDbObjectId id;
  return getAt(name, id) == Kymo::eOk;
}

// Searches the list, so the cost grows with the number of records. The drawing is compared first
// because a handle means something only within its own drawing: handle 31 of another one could be
// in this list by chance.
bool KyDbSymbolTable::has(KyDbObjectId id) const
{
  return id.database() == database() &&
         std::find(mRecords.begin(), mRecords.end(), id.handle().value()) != mRecords.end() &&
         !id.isErased();
}

// The record is passed by value, so on a failure here it is destroyed with the parameter, and a
// caller mustn't use a raw pointer to it afterwards. The id is null after each refusal that comes
// before addObject().
Kymo::ErrorStatus KyDbSymbolTable::add(std::unique_ptr<KyDbSymbolTableRecord> record,
                                       KyDbObjectId& id)
{
  id = {};
  if (!record || !database())
    return record ? Kymo::eNoDatabase : Kymo::eNullPtr;
  if (!record->isKindOf(recordClass()))
    return Kymo::eWrongObjectType;
  // "*U" (a user's anonymous block) and "*D" (a dimension's) take the next free number.
  if (const std::string prefix = record->getName();
      isKindOf(KyDbBlockTable::desc()) &&
      (kydbSymbolNamesEqual(prefix, "*U") || kydbSymbolNamesEqual(prefix, "*D"))) {
    // Both prefixes share one counter. With it at 4, a new "*D" tries "*D5", and then "*D6" if
    // that name is taken. The loop is needed because a block can also come in under an explicit
    // name like "*D5", which the counter doesn't know of. The counter is filed with the table, so
    // numbering goes on after a reload.
    std::string anonymous;
    do
      anonymous = prefix + std::to_string(++mAnonymousCount);
    while (has(anonymous));
    record->mName = anonymous;
  }
  // The name is tested after the numbering, so an anonymous block is judged by its final name.
  if (checkRecordName(record->getName()) != Kymo::eOk)
    return Kymo::eInvalidInput;
  if (has(record->getName()))
    return Kymo::eDuplicateKey;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The pointer and the key are taken before the move, after which `record` is null. The pointer
  // is used again once the database has taken the object, to give the layer its linetype.
  auto* layer = KyDbLayerTableRecord::cast(record.get());
  const std::string key = upperCase(record->getName());
  if (auto es = database()->addObject(std::move(record), id, objectId()); es != Kymo::eOk)
    return es;
  // A new layer that names no linetype draws solid lines: it gets "Continuous".
  if (layer && layer->linetypeObjectId().isNull()) {
    KyDbAccess::beginInternalWrite(*layer);
    layer->setLinetypeObjectId(KyDbAccess::wellKnown(*database(), KyDbWellKnown::eContinuous));
    KyDbAccess::endInternalWrite(*layer);
  }
  mRecords.push_back(id.handle().value());
  // A current index gets just the new key, not a rebuild. Assignment is needed, not emplace, so
  // that the new record takes over the slot of an erased one with the same name. A stale index
  // will find the record through mRecords.
  if (!mIndexStale)
    mIndex[key] = id.handle().value();
  // has() above may have cached the handle of an erased record of this name even while it answered
  // no. Without the reset, the next getAt() with the same spelling would look at that record and
  // miss the new one.
  mLastHandle = 0;
  return Kymo::eOk;
}

// The iterator gets its own list of ids, so records added during a walk neither disturb it nor
// turn up in it. Erased records are in that list, and skipErased is left to the iterator.
KyDbIdIterator KyDbSymbolTable::newIterator(bool skipErased) const
{
  std::vector<KyDbObjectId> ids;
  ids.reserve(mRecords.size());
  for (std::uint64_t handle : mRecords)
    ids.push_back(idIn(*this, handle));
  return KyDbIdIterator(std::move(ids), skipErased);
}

namespace {
/// The places in `handles` of the objects a file leaves out: the erased ones
/// and any the drawing doesn't hold, seldom any. A native save names the
/// erased handles, so that only the table's slots are looked at, not the objects.
std::vector<std::size_t> leftOutPlaces(const KyDbDatabase& db, const KyDbQdfPackedWriter* packed,
                                       const std::vector<std::uint64_t>& handles)
{
  // The writer's list of erased handles has to be sorted, as it is searched by halves. A null list
  // means that the writer has none, and then each object is asked itself. The places come out in
  // ascending order, on which kydbWriteOwned() relies when it cuts the list into runs.
  const std::vector<std::uint64_t>* erased = packed ? packed->erasedHandles() : nullptr;
  std::vector<std::size_t> places;
  for (std::size_t i = 0; i < handles.size(); ++i)
    if (const KyDbObject* object = KyDbAccess::object(db, handles[i]);
        !object || (erased ? std::ranges::binary_search(*erased, handles[i]) : object->isErased()))
      places.push_back(i);
  return places;
}

/// Files a run of owned handles: a packed writer takes them
/// in one call, not a call for each.
void writeOwnedRun(KyDbQdfFiler* filer, KyDbQdfPackedWriter* packed, const KyDbObject& owner,
                   std::span<const std::uint64_t> handles)
{
  if (packed)
    packed->writeHandles(handles);
  else
    for (std::uint64_t handle : handles)
      filer->writeHardOwnershipId(idIn(owner, handle));
}
} // namespace

// Owned handles are filed as a count and hard-ownership ids; a file leaves out
// erased objects, which don't go into it. Not gathered: a model space holds
// millions of handles, and a copy would be a save's largest block.
void kydbWriteOwned(KyDbQdfFiler* filer, const KyDbObject& owner,
                    const std::vector<std::uint64_t>& handles)
{
  // Only a file filer leaves anything out. For undo and other filers db stays null, and the list
  // is filed whole, erased objects included, so that they are still in their places when the list
  // is read back.
  const KyDbDatabase* db = filer->filerType() == KyDb::kFileFiler ? owner.database() : nullptr;
  // Ids of a drawing are its handles as they stand: a packed writer files those.
  KyDbQdfPackedWriter* packed = db ? KyDbQdfPackedWriter::cast(filer) : nullptr;
  const std::vector<std::size_t> leftOut =
      db && !handles.empty() ? leftOutPlaces(*db, packed, handles) : std::vector<std::size_t>();
  // This has to be the number of ids that really follow, because kydbReadOwned() reads exactly as
  // many.
  filer->writeUInt32(static_cast<std::uint32_t>(handles.size() - leftOut.size()));
  const std::span<const std::uint64_t> all(handles);
  std::size_t from = 0;
  // Files the runs between the places left out. For handles 5, 6, 7, 8 with place 2 left out, the
  // count above is 3, the loop files 5 and 6, and the call after it files 8. With nothing left
  // out, that last call files the whole list.
  for (std::size_t place : leftOut) {
    writeOwnedRun(filer, packed, owner, all.subspan(from, place - from));
    from = place + 1;
  }
  writeOwnedRun(filer, packed, owner, all.subspan(from));
}

Kymo::ErrorStatus kydbReadOwned(KyDbQdfFiler* filer, std::vector<std::uint64_t>& handles)
{
  std::uint32_t count = 0;
  if (filer->readCount(&count, 8) != Kymo::eOk)
    return filer->filerStatus();
  // The ids are gathered in a local list and moved over only when the filer reports no error, so a
  // failed read leaves the caller's list as it was. The count is used for reserve() only after it
  // was read successfully.
  std::vector<std::uint64_t> read;
  read.reserve(count);
  // A null id is an owned object that a clone left behind.
  for (std::uint32_t i = 0; i < count; ++i) {
    KyDbObjectId id;
    filer->readHardOwnershipId(&id);
    if (!id.isNull())
      read.push_back(id.handle().value());
  }
  if (filer->filerStatus() == Kymo::eOk)
    handles = std::move(read);
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbSymbolTable::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbObject::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  kydbWriteOwned(filer, *this, mRecords);
  return filer->writeUInt32(mAnonymousCount);
}

Kymo::ErrorStatus KyDbSymbolTable::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbObject::qdfInFields(filer); es != Kymo::eOk)
    return es;
  kydbReadOwned(filer, mRecords);
  filer->readUInt32(&mAnonymousCount);
  // The index and its cached lookup belong to the list that was just replaced.
  mIndexStale = true;
  return filer->filerStatus();
}

// ---- block table record ----

Kymo::ErrorStatus KyDbBlockTableRecord::appendKyDbEntity(KyDbObjectId& id,
                                                         std::unique_ptr<KyDbEntity> entity)
{
  // The steps have a fixed order: the database takes the entity and gives it a handle, the block
  // lists that handle, the joining is recorded for undo, and the entity is closed last.
  id = {};
  if (!entity)
    return Kymo::eNullPtr;
  if (!database())
    return Kymo::eNoDatabase;
  // Undo records the entity's joining, not the whole list.
  if (auto es = assertWriteEnabled(false); es != Kymo::eOk)
    return es;
  KyDbObject* added = entity.get();
  if (auto es = KyDbAccess::addNew(*database(), std::move(entity), id, objectId()); es != Kymo::eOk)
    return es;
  // The list grows only after the database has accepted the entity, so a failure above leaves the
  // block unchanged. Since assertWriteEnabled(false) keeps the list itself out of undo, each
  // append needs the record of the joining that follows; a bare push_back would be unknown to
  // undo.
  mEntities.push_back(id.handle().value());
  kydbRecordJoin(*database(), handle().value(), id.handle().value());
  // Closed once it stands in the block, as its creator would close it.
  KyDbAccess::closeNew(*added);
  return Kymo::eOk;
}

// As with the tables, the ids are copied first: entities appended during a walk aren't visited,
// and the walk stays valid.
KyDbIdIterator KyDbBlockTableRecord::newIterator(bool skipErased) const
{
  std::vector<KyDbObjectId> ids;
  ids.reserve(mEntities.size());
  for (std::uint64_t handle : mEntities)
    ids.push_back(idIn(*this, handle));
  return KyDbIdIterator(std::move(ids), skipErased);
}

// Searches from the end and stops at the first live entity, which is quick unless many at the end
// were erased. A block with no live entity gives the null id, as does one outside a drawing.
KyDbObjectId KyDbBlockTableRecord::lastEntityId() const
{
  if (!database())
    return {};
  // As the iterator steps: an entity that is gone or erased is passed over.
  for (auto handle = mEntities.rbegin(); handle != mEntities.rend(); ++handle)
    if (const KyDbObject* entity = KyDbAccess::resident(*database(), *handle);
        entity && !entity->isErased())
      return idIn(*this, *handle);
  return {};
}

bool KyDbBlockTableRecord::isLayout() const
{
  // The model space has to match whole, a paper space only in its first 12 characters, the length
  // of "*Paper_Space". So "*Paper_Space0" and "*PAPER_SPACE12" count as layouts too.
  return kydbSymbolNamesEqual(getName(), "*Model_Space") ||
         kydbSymbolNamesEqual(getName().substr(0, 12), "*Paper_Space");
}

bool KyDbBlockTableRecord::isAnonymous() const
{
  // A block with a path name isn't anonymous, whatever it is called. Otherwise the first two
  // characters decide: "*U", "*u7" and "*D12" match, "*Model_Space" doesn't.
  if (!mPathName.empty() || getName().size() < 2)
    return false;
  const std::string prefix = getName().substr(0, 2);
  return kydbSymbolNamesEqual(prefix, "*U") || kydbSymbolNamesEqual(prefix, "*D");
}

// Nothing is remembered between calls: each one walks the entities up to the first live attribute
// definition, or through the whole list when there is none. Keep that in mind before calling it in
// a loop over large blocks.
bool KyDbBlockTableRecord::hasAttributeDefinitions() const
{
  if (!database())
    return false;
  return std::any_of(mEntities.begin(), mEntities.end(), [this](std::uint64_t handle) {
    const KyDbObject* entity = KyDbAccess::object(*database(), handle);
    return entity && !entity->isErased() && entity->isKindOf(KyDbAttributeDefinition::desc());
  });
}

// Earlier files could list an object that is no entity among a block's
// entities: a fix takes it off the list; the object stays in the drawing. A
// salvaged file can list entities it lost: a fix takes them off, counted in
// one line.
Kymo::ErrorStatus KyDbBlockTableRecord::audit(KyDbAuditInfo* info)
{
  if (auto es = KyDbSymbolTableRecord::audit(info); es != Kymo::eOk)
    return es;
  // The check runs in a single pass, so that an error isn't reported and counted again in the
  // others.
  if (!info || info->pass() != 1 || !database())
    return Kymo::eOk;
  // When write access is refused, errors are still reported, but the list stays as it is and
  // nothing is counted as fixed.
  const bool fix = info->fixErrors() && assertWriteEnabled() == Kymo::eOk;
  std::vector<std::uint64_t> kept;
  int missing = 0;
  // Entries that stay are gathered in `kept`, in their old order. Without a fix that is each
  // entry, bad ones included. As entries are only ever dropped, equal sizes at the end mean equal
  // lists, and the block isn't touched.
  for (std::uint64_t entry : mEntities) {
    KyDbObject* object = KyDbAccess::object(*database(), entry);
    if (!object) {
      ++missing;
      if (!fix)
        kept.push_back(entry);
      continue;
    }
    if (KyDbEntity::cast(object)) {
      kept.push_back(entry);
      continue;
    }
    info->errorsFound(1);
    info->printError(object->isA()->name() + " " + object->handle().text(),
                     "in the entities of " + getName(), "not an entity", fix ? "Removed" : "");
    if (fix) {
      // The owner is cleared only when it is this block. An object that is merely listed here but
      // belongs elsewhere keeps its true owner.
      if (object->ownerId().handle() == handle())
        KyDbAccess::setOwner(*object, 0);
      info->errorsFixed(1);
    } else {
      kept.push_back(entry);
    }
  }
  if (missing > 0) {
    // Three lost entities give one printed line but raise the error count by 3, so the totals
    // agree with those of the other kind of error, which is counted one by one.
    info->errorsFound(missing);
    info->printError(isA()->name() + " " + handle().text(),
                     std::to_string(missing) + " entities of " + getName(), "missing",
                     fix ? "Removed" : "");
    if (fix)
      info->errorsFixed(missing);
  }
  if (kept.size() != mEntities.size())
    mEntities = std::move(kept);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbBlockTableRecord::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbSymbolTableRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writePoint3d(mOrigin);
  filer->writeString(mPathName);
  kydbWriteOwned(filer, *this, mEntities);
  // In a file this flag has to stay the last value: the reader tells whether it is there by
  // whether any bytes are left.
  filer->writeBool(mOverlaid);
  // The load state is the session's: undo keeps it, files don't.
  if (filer->filerType() == KyDb::kUndoFiler)
    filer->writeUInt8(static_cast<std::uint8_t>(mXrefStatus));
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbBlockTableRecord::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbSymbolTableRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readPoint3d(&mOrigin);
  filer->readString(&mPathName);
  if (auto es = kydbReadOwned(filer, mEntities); es != Kymo::eOk)
    return es;
  // Files of earlier writers end before the overlay flag.
  mOverlaid = false;
  // Here the end of the data is what tells an older file, not a version number as with dimension
  // styles and views.
  if (filer->bytesRemaining() > 0)
    filer->readBool(&mOverlaid);
  // Has to go by the same filer test as qdfOutFields(). Reading the state from a file, which
  // doesn't hold it, would put the reader out of step. For other filers mXrefStatus keeps its
  // value.
  if (filer->filerType() == KyDb::kUndoFiler) {
    std::uint8_t status = KyDb::kXrfUnresolved;
    filer->readUInt8(&status);
    mXrefStatus = static_cast<KyDb::XrefStatus>(status);
  }
  return filer->filerStatus();
}

// ---- layer ----

Kymo::ErrorStatus KyDbLayerTableRecord::setIsFrozen(bool frozen)
{
  // Layer "0" and the current layer can't be frozen; thawing needs no such test. A layer outside a
  // drawing can't be the current one, so for it only the name counts.
  if (frozen &&
      (kydbSymbolNamesEqual(getName(), "0") || (database() && database()->clayer() == objectId())))
    return Kymo::eInvalidInput;
  return setField(mFrozen, frozen);
}

KyDbLayerTableRecord::KyDbLayerTableRecord()
{
  // A new layer needs a definite colour from the start, because entities set to ByLayer take
  // theirs from it.
  mColor.setColorIndex(7);
}

Kymo::ErrorStatus KyDbLayerTableRecord::setColor(const KyCmColor& color)
{
  // These three would send the question of the colour on to something else, while the layer is
  // where ByLayer ends.
  if (color.isByLayer() || color.isByBlock() || color.isNone())
    return Kymo::eInvalidInput;
  return setField(mColor, color);
}

KyDbObjectId KyDbLayerTableRecord::linetypeObjectId() const
{
  return idIn(*this, mLinetype);
}

Kymo::ErrorStatus KyDbLayerTableRecord::setLinetypeObjectId(KyDbObjectId linetype)
{
  // Only the handle is stored, and linetypeObjectId() later reads it as one of the layer's own
  // drawing. An id from another drawing would then quietly mean a different object, hence the
  // test.
  if (database() && linetype.database() != database())
    return Kymo::eWrongDatabase;
  return setField(mLinetype, linetype.handle().value());
}

Kymo::ErrorStatus KyDbLayerTableRecord::setLineWeight(int weight)
{
  // ByLayer and ByBlock are valid weights in general, but a layer has to give a weight of its own.
  if (!KyDb::isValidLineWeight(weight) || weight == KyDb::kLnWtByLayer ||
      weight == KyDb::kLnWtByBlock)
    return Kymo::eInvalidInput;
  return setField(mLineWeight, static_cast<std::int16_t>(weight));
}

// Falls back when asked, not when stored: if the kept id leads to no named plot style, the
// drawing's default is returned and mPlotStyle stays as it is. Both writers go through here, so a
// file gets the default's id and not one that leads nowhere.
KyDbObjectId KyDbLayerTableRecord::plotStyleNameId() const
{
  const KyDbObjectId id = idIn(*this, mPlotStyle);
  return kydbPlotStyleNameOf(database(), id).empty() ? kydbDefaultPlotStyleNameId(database()) : id;
}

Kymo::ErrorStatus KyDbLayerTableRecord::setPlotStyleName(KyDbObjectId id)
{
  if (id.isNull())
    return Kymo::eNullObjectId;
  if (database() && id.database() != database())
    return Kymo::eWrongDatabase;
  // The style is looked up in the drawing of the id, not of the layer, so that a layer not yet in
  // a drawing can be given one.
  if (kydbPlotStyleNameOf(id.database(), id).empty())
    return Kymo::eKeyNotFound;
  return setField(mPlotStyle, id.handle().value());
}

std::string KyDbLayerTableRecord::plotStyleName() const
{
  return kydbPlotStyleNameOf(database(), plotStyleNameId());
}

// Only turns the name into an id; the drawing and the style itself are checked by the overload.
Kymo::ErrorStatus KyDbLayerTableRecord::setPlotStyleName(const std::string& name)
{
  KyDbObjectId id;
  if (auto es = kydbGetPlotStyleNameId(database(), name, id); es != Kymo::eOk)
    return es;
  return setPlotStyleName(id);
}

// Bit 3 of the filed flags says the plot style follows as an id. Earlier
// writers filed a name instead, into a dictionary that had no entries: such
// layers take the drawing's default.
constexpr std::uint8_t kFiledPlotStyleId = 8;
// Set bits, so that layers filed before these flags existed read back as
// plottable and thawed in new viewports.
constexpr std::uint8_t kFiledNotPlottable = 16;
constexpr std::uint8_t kFiledFrozenInNewViewports = 32;

Kymo::ErrorStatus KyDbLayerTableRecord::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbSymbolTableRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // A layer that is off and locked files 1 + 4 + 8 = 13, and 29 if it isn't plotted either. The 8
  // is in each byte written here, because the plot style now goes out as an id.
  filer->writeUInt8(std::uint8_t(mOff | mFrozen << 1 | mLocked << 2 | kFiledPlotStyleId |
                                 (mPlottable ? 0 : kFiledNotPlottable) |
                                 (mFrozenInNewViewports ? kFiledFrozenInNewViewports : 0)));
  filer->writeUInt32(mColor.entityColor().value());
  filer->writeHardPointerId(linetypeObjectId());
  filer->writeInt16(mLineWeight);
  return filer->writeSoftPointerId(plotStyleNameId());
}

Kymo::ErrorStatus KyDbLayerTableRecord::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbSymbolTableRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::uint8_t flags = 0;
  std::uint32_t color = 0;
  KyDbObjectId linetype;
  filer->readUInt8(&flags);
  filer->readUInt32(&color);
  filer->readHardPointerId(&linetype);
  filer->readInt16(&mLineWeight);
  KyDbObjectId plotStyle;
  // Either way the field has to be read, even though a name is then dropped: skipping it would
  // shift whatever is read next. The plot style id stays null in that case, and plotStyleNameId()
  // answers with the default.
  if (flags & kFiledPlotStyleId) {
    filer->readSoftPointerId(&plotStyle);
  } else {
    std::string name;
    filer->readString(&name);
  }
  mPlotStyle = plotStyle.handle().value();
  mOff = flags & 1, mFrozen = flags & 2, mLocked = flags & 4;
  mPlottable = !(flags & kFiledNotPlottable);
  mFrozenInNewViewports = flags & kFiledFrozenInNewViewports;
  mLinetype = linetype.handle().value();
  // The colour is decoded only after all reads have succeeded; otherwise it might still be the 0
  // set above, and the first error would be replaced by one about the colour. A colour that can't
  // be decoded fails the whole read.
  if (filer->filerStatus() == Kymo::eOk &&
      mColor.setEntityColor(KyCmEntityColor(color)) != Kymo::eOk)
    filer->setError(Kymo::eInvalidInput, "layer colour is malformed");
  return filer->filerStatus();
}

// ---- linetype ----

Kymo::ErrorStatus KyDbLinetypeTableRecord::setDashes(const std::vector<double>& dashes)
{
  // Zero and negative lengths are allowed. A single NaN would make the whole pattern length NaN.
  if (!std::all_of(dashes.begin(), dashes.end(), [](double d) { return std::isfinite(d); }))
    return Kymo::eInvalidInput;
  return setField(mDashes, dashes);
}

// Gaps are kept as negative lengths, so the absolute values are summed: 0.5, -0.25, 0, -0.25 make
// a pattern 1.0 long. An empty list gives 0.
double KyDbLinetypeTableRecord::patternLength() const
{
  return std::accumulate(mDashes.begin(), mDashes.end(), 0.0,
                         [](double sum, double dash) { return sum + std::fabs(dash); });
}

Kymo::ErrorStatus KyDbLinetypeTableRecord::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbSymbolTableRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeString(mComments);
  filer->writeUInt32(static_cast<std::uint32_t>(mDashes.size()));
  for (double dash : mDashes)
    filer->writeDouble(dash);
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbLinetypeTableRecord::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbSymbolTableRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readString(&mComments);
  std::uint32_t count = 0;
  if (filer->readCount(&count, 8) != Kymo::eOk)
    return filer->filerStatus();
  // The count sizes the list only after it was read successfully; when that fails, the old dashes
  // stay.
  mDashes.assign(count, 0.0);
  for (double& dash : mDashes)
    filer->readDouble(&dash);
  return filer->filerStatus();
}

// ---- text style ----

Kymo::ErrorStatus KyDbTextStyleTableRecord::setTextSize(double size)
{
  // Zero is allowed, unlike for the width factor: by the usual convention it means that the style
  // doesn't fix a text height.
  if (!std::isfinite(size) || size < 0.0)
    return Kymo::eInvalidInput;
  return setField(mSize, size);
}

Kymo::ErrorStatus KyDbTextStyleTableRecord::setXScale(double factor)
{
  if (!isPositiveFinite(factor))
    return Kymo::eInvalidInput;
  return setField(mWidthFactor, factor);
}

Kymo::ErrorStatus KyDbTextStyleTableRecord::setFlagBits(std::uint8_t flags)
{
  // Unknown bits are refused, not masked off. The lowest one mustn't get into mFlags in
  // particular, because the native file uses it for the shape-file mark.
  if (flags & ~(kBackward | kUpsideDown))
    return Kymo::eInvalidInput;
  return setField(mFlags, flags);
}

Kymo::ErrorStatus KyDbTextStyleTableRecord::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbSymbolTableRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeString(mFont);
  filer->writeString(mBigFont);
  filer->writeDouble(mSize);
  filer->writeDouble(mWidthFactor);
  filer->writeDouble(mOblique);
  filer->writeBool(mVertical);
  // The shape-file mark takes the generation byte's free low bit: older files never set it.
  return filer->writeUInt8(std::uint8_t(mFlags | (mShapeFile ? kShapeFileBit : 0)));
}

Kymo::ErrorStatus KyDbTextStyleTableRecord::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbSymbolTableRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readString(&mFont);
  filer->readString(&mBigFont);
  filer->readDouble(&mSize);
  filer->readDouble(&mWidthFactor);
  filer->readDouble(&mOblique);
  filer->readBool(&mVertical);
  filer->readUInt8(&mFlags);
  // The shape-file mark has to be taken from the byte before the mask removes it. A filed 1 gives
  // mShapeFile true and mFlags 0.
  mShapeFile = mFlags & kShapeFileBit;
  mFlags &= kBackward | kUpsideDown;
  return filer->filerStatus();
}

// ---- dimension style ----

namespace {
/// The native file version from which dimension styles keep their tick size and arrowhead.
constexpr int kDimArrowsVersion = 13;
// Each group of later fields has its own version: 13 brought tick size and arrowhead, 14 text
// movement, 15 colours and separate arrowheads. A further field needs a new constant and belongs
// after all the others, or files of these versions would be read out of step.
constexpr int kDimTextMoveVersion = 14;
constexpr int kDimColorsVersion = 15;

KyCmColor byBlockColor()
{
  KyCmColor color;
  color.setColorMethod(KyCm::kByBlock);
  return color;
}

// Wider than what a layer takes: a dimension may leave its colours to its block or its layer. The
// setters refuse other colour methods, and the native reader reports them as an error.
bool isDimColor(const KyCmColor& color)
{
  return color.isByBlock() || color.isByLayer() || color.isByACI() || color.isByColor();
}
} // namespace

KyDbDimStyleTableRecord::KyDbDimStyleTableRecord()
    : mLineColor(byBlockColor()), mExtensionColor(byBlockColor()), mTextColor(byBlockColor())
{
}

Kymo::ErrorStatus KyDbDimStyleTableRecord::setDimscale(double scale)
{
  // Zero passes here and for the arrow and tick sizes; the text height, in setDimtxt(), is the one
  // size of a style that has to be above zero.
  if (!std::isfinite(scale) || scale < 0.0)
    return Kymo::eInvalidInput;
  return setField(mScale, scale);
}

Kymo::ErrorStatus KyDbDimStyleTableRecord::setDimasz(double size)
{
  if (!std::isfinite(size) || size < 0.0)
    return Kymo::eInvalidInput;
  return setField(mArrowSize, size);
}

Kymo::ErrorStatus KyDbDimStyleTableRecord::setDimtsz(double size)
{
  if (!std::isfinite(size) || size < 0.0)
    return Kymo::eInvalidInput;
  return setField(mTickSize, size);
}

KyDbObjectId KyDbDimStyleTableRecord::dimblk() const
{
  return idIn(*this, mArrowBlock);
}

// Serves the three arrowhead setters. A null id clears the field to 0; any other has to lead to a
// block table record, and to one of the same drawing when the style is in a drawing, because only
// the handle is kept.
Kymo::ErrorStatus KyDbDimStyleTableRecord::setBlockField(std::uint64_t& field, KyDbObjectId block)
{
  if (block.isNull())
    return setField(field, std::uint64_t(0));
  if (database() && block.database() != database())
    return Kymo::eWrongDatabase;
  if (!KyDbBlockTableRecord::cast(KyDbAccess::object(block)))
    return Kymo::eWrongObjectType;
  return setField(field, block.handle().value());
}

Kymo::ErrorStatus KyDbDimStyleTableRecord::setDimblk(KyDbObjectId block)
{
  return setBlockField(mArrowBlock, block);
}

KyDbObjectId KyDbDimStyleTableRecord::dimblk1() const
{
  return idIn(*this, mArrowBlock1);
}

Kymo::ErrorStatus KyDbDimStyleTableRecord::setDimblk1(KyDbObjectId block)
{
  return setBlockField(mArrowBlock1, block);
}

KyDbObjectId KyDbDimStyleTableRecord::dimblk2() const
{
  return idIn(*this, mArrowBlock2);
}

Kymo::ErrorStatus KyDbDimStyleTableRecord::setDimblk2(KyDbObjectId block)
{
  return setBlockField(mArrowBlock2, block);
}

// End 1 gives the first arrowhead and any other number the second. While mSeparateArrows is off
// both ends use the common block; the two separate ones keep their values and count again once it
// is switched on.
KyDbObjectId KyDbDimStyleTableRecord::arrowBlockOf(int end) const
{
  if (!mSeparateArrows)
    return dimblk();
  return end == 1 ? dimblk1() : dimblk2();
}

Kymo::ErrorStatus KyDbDimStyleTableRecord::setColorField(KyCmColor& field, const KyCmColor& color)
{
  return isDimColor(color) ? setField(field, color) : Kymo::eInvalidInput;
}

Kymo::ErrorStatus KyDbDimStyleTableRecord::setDimclrd(const KyCmColor& color)
{
  return setColorField(mLineColor, color);
}

Kymo::ErrorStatus KyDbDimStyleTableRecord::setDimclre(const KyCmColor& color)
{
  return setColorField(mExtensionColor, color);
}

Kymo::ErrorStatus KyDbDimStyleTableRecord::setDimclrt(const KyCmColor& color)
{
  return setColorField(mTextColor, color);
}

Kymo::ErrorStatus KyDbDimStyleTableRecord::setDimtxt(double height)
{
  if (!isPositiveFinite(height))
    return Kymo::eInvalidInput;
  return setField(mTextHeight, height);
}

Kymo::ErrorStatus KyDbDimStyleTableRecord::setDimdec(int decimals)
{
  // dxfInFields() repeats this range when it decides whether to take group 271, so the two have to
  // be changed together.
  if (decimals < 0 || decimals > 8)
    return Kymo::eInvalidInput;
  return setField(mDecimals, static_cast<std::int16_t>(decimals));
}

KyDbObjectId KyDbDimStyleTableRecord::dimtxsty() const
{
  return idIn(*this, mTextStyle);
}

Kymo::ErrorStatus KyDbDimStyleTableRecord::setDimtxsty(KyDbObjectId style)
{
  if (database() && style.database() != database())
    return Kymo::eWrongDatabase;
  return setField(mTextStyle, style.handle().value());
}

Kymo::ErrorStatus KyDbDimStyleTableRecord::setDimtmove(int move)
{
  // Both readers test for 0 to 2 as well: the native one turns other values into 0, the DXF one
  // passes over them.
  if (move < 0 || move > 2)
    return Kymo::eInvalidInput;
  return setField(mTextMove, static_cast<std::int16_t>(move));
}

Kymo::ErrorStatus KyDbDimStyleTableRecord::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbSymbolTableRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The order of these six is part of the file format and stands again in qdfInFields(); a swap in
  // one place would read, say, the offset as the gap without any error.
  for (double value : {mScale, mArrowSize, mTextHeight, mExtension, mOffset, mGap})
    filer->writeDouble(value);
  filer->writeInt16(mDecimals);
  if (auto es = filer->writeHardPointerId(dimtxsty()); es != Kymo::eOk)
    return es;
  filer->writeDouble(mTickSize);
  if (auto es = filer->writeHardPointerId(dimblk()); es != Kymo::eOk)
    return es;
  filer->writeInt16(mTextMove);
  for (const KyCmColor* color : {&mLineColor, &mExtensionColor, &mTextColor})
    filer->writeUInt32(color->entityColor().value());
  filer->writeBool(mSeparateArrows);
  if (auto es = filer->writeHardPointerId(dimblk1()); es != Kymo::eOk)
    return es;
  return filer->writeHardPointerId(dimblk2());
}

Kymo::ErrorStatus KyDbDimStyleTableRecord::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbSymbolTableRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  for (double* value : {&mScale, &mArrowSize, &mTextHeight, &mExtension, &mOffset, &mGap})
    filer->readDouble(value);
  filer->readInt16(&mDecimals);
  KyDbObjectId style;
  filer->readHardPointerId(&style);
  mTextStyle = style.handle().value();
  if (filer->formatVersion() >= kDimArrowsVersion) {
    filer->readDouble(&mTickSize);
    KyDbObjectId block;
    filer->readHardPointerId(&block);
    mArrowBlock = block.handle().value();
    // A damaged tick size becomes 0 and the read goes on, while a malformed colour below fails it.
    if (!std::isfinite(mTickSize) || mTickSize < 0.0)
      mTickSize = 0.0;
  }
  // Older files kept no text movement: their texts moved with the dimension line.
  if (filer->formatVersion() >= kDimTextMoveVersion) {
    filer->readInt16(&mTextMove);
    if (mTextMove < 0 || mTextMove > 2)
      mTextMove = 0;
  }
  // Older files kept no colours and one arrowhead: the defaults stand.
  if (filer->formatVersion() < kDimColorsVersion)
    return filer->filerStatus();
  // Each colour is given a defined value even when the filer has failed: ByBlock, as in a new
  // style. Decoding isn't enough of a test, since a colour can be well formed and still be of a
  // kind that dimensions don't take; isDimColor() sorts those out.
  for (KyCmColor* color : {&mLineColor, &mExtensionColor, &mTextColor}) {
    std::uint32_t value = 0;
    filer->readUInt32(&value);
    KyCmColor read;
    if (filer->filerStatus() == Kymo::eOk &&
        (read.setEntityColor(KyCmEntityColor(value)) != Kymo::eOk || !isDimColor(read)))
      filer->setError(Kymo::eInvalidInput, "dimension style colour is malformed");
    *color = filer->filerStatus() == Kymo::eOk ? read : byBlockColor();
  }
  filer->readBool(&mSeparateArrows);
  KyDbObjectId first, second;
  filer->readHardPointerId(&first);
  filer->readHardPointerId(&second);
  mArrowBlock1 = first.handle().value();
  mArrowBlock2 = second.handle().value();
  return filer->filerStatus();
}

// ---- UCS ----

Kymo::ErrorStatus KyDbUCSTableRecord::setAxes(const KyGeVector3d& xAxis, const KyGeVector3d& yAxis)
{
  // The axes are tested as a pair and set together after one write check, so the rule that they
  // are perpendicular unit vectors isn't broken halfway, as it could be with one setter for each.
  if (!xAxis.isUnitLength() || !yAxis.isUnitLength() || !xAxis.isPerpendicularTo(yAxis))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mXAxis = xAxis;
  mYAxis = yAxis;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbUCSTableRecord::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbSymbolTableRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writePoint3d(mOrigin);
  filer->writeVector3d(mXAxis);
  return filer->writeVector3d(mYAxis);
}

Kymo::ErrorStatus KyDbUCSTableRecord::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbSymbolTableRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readPoint3d(&mOrigin);
  filer->readVector3d(&mXAxis);
  return filer->readVector3d(&mYAxis);
}

// ---- views ----

Kymo::ErrorStatus KyDbAbstractViewTableRecord::setHeight(double height)
{
  // The height has to stay above zero, as a viewport's DXF output divides the width by it.
  if (!isPositiveFinite(height))
    return Kymo::eInvalidInput;
  return setField(mHeight, height);
}

Kymo::ErrorStatus KyDbAbstractViewTableRecord::setWidth(double width)
{
  if (!isPositiveFinite(width))
    return Kymo::eInvalidInput;
  return setField(mWidth, width);
}

Kymo::ErrorStatus KyDbAbstractViewTableRecord::setViewDirection(const KyGeVector3d& direction)
{
  // Any length but zero will do, since centerInWorld() normalises the direction itself.
  if (direction.isZeroLength())
    return Kymo::eInvalidInput;
  return setField(mDirection, direction);
}

namespace {
// These are the mode bits a view knows. setViewMode() and both readers refuse a mode with any
// other bit, so a new bit has to be added here as well as in viewMode() and takeViewMode().
constexpr int kViewModeBits =
    KyDbAbstractViewTableRecord::kPerspective | KyDbAbstractViewTableRecord::kFrontClip |
    KyDbAbstractViewTableRecord::kBackClip | KyDbAbstractViewTableRecord::kFrontClipNotAtEye;
/// The native format version from which views file their perspective,
/// clipping, twist and lens.
constexpr int kViewCameraVersion = 11;

bool isLensLength(double length)
{
  return std::isfinite(length) && length >= KyDbAbstractViewTableRecord::kMinLensLength &&
         length <= KyDbAbstractViewTableRecord::kMaxLensLength;
}
} // namespace

// Packs the four switches into one number. The last is stored the other way round: its bit is set
// when the front clip is not at the eye. So a view with perspective on, no clipping and the front
// clip at the eye gives just kPerspective.
int KyDbAbstractViewTableRecord::viewMode() const
{
  return (mPerspective ? kPerspective : 0) | (mFrontClip ? kFrontClip : 0) |
         (mBackClip ? kBackClip : 0) | (mFrontClipAtEye ? 0 : kFrontClipNotAtEye);
}

// The inverse of viewMode(). It neither tests the bits nor asks for write access, so that the
// readers can use it while filing; setViewMode() does both before it calls this.
void KyDbAbstractViewTableRecord::takeViewMode(int mode)
{
  mPerspective = (mode & kPerspective) != 0;
  mFrontClip = (mode & kFrontClip) != 0;
  mBackClip = (mode & kBackClip) != 0;
  mFrontClipAtEye = (mode & kFrontClipNotAtEye) == 0;
}

Kymo::ErrorStatus KyDbAbstractViewTableRecord::setViewMode(int mode)
{
  if ((mode & ~kViewModeBits) != 0)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  takeViewMode(mode);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbAbstractViewTableRecord::setFrontClipDistance(double distance)
{
  // Negative distances are allowed; only values that aren't finite are refused.
  return std::isfinite(distance) ? setField(mFrontClipDistance, distance) : Kymo::eInvalidInput;
}

Kymo::ErrorStatus KyDbAbstractViewTableRecord::setBackClipDistance(double distance)
{
  return std::isfinite(distance) ? setField(mBackClipDistance, distance) : Kymo::eInvalidInput;
}

Kymo::ErrorStatus KyDbAbstractViewTableRecord::setViewTwist(double twist)
{
  return std::isfinite(twist) ? setField(mTwist, twist) : Kymo::eInvalidInput;
}

Kymo::ErrorStatus KyDbAbstractViewTableRecord::setLensLength(double length)
{
  return isLensLength(length) ? setField(mLensLength, length) : Kymo::eInvalidInput;
}

// Turns the view centre, given in the view's own plane, into a world point. It builds an up vector
// at right angles to the direction, turns it by the twist, gets the right-hand vector as up x d,
// and goes from the target along both. Looking down with d = (0,0,1) and up = (0,1,0), right is
// (1,0,0), so a centre of (3,2) lies at target + (3,2,0).
KyGePoint3d KyDbAbstractViewTableRecord::centerInWorld() const
{
  const KyGeVector3d d = mDirection.normal();
  KyGeVector3d up = d.crossProduct(d.perpVector().normal()).normal();
  // The twist is applied with its sign reversed. In the example above, a twist of 90 degrees turns
  // up to (1,0,0) and right to (0,-1,0), and the centre (3,2) then lies at target + (2,-3,0).
  up.rotateBy(-mTwist, d);
  return mTarget + up.crossProduct(d) * mCenter.x + up * mCenter.y;
}

// Gathers the rules of the four camera setters for values that were read straight into the fields.
// A limit changed in a setter has to hold here too.
bool KyDbAbstractViewTableRecord::hasValidCamera() const
{
  return std::isfinite(mFrontClipDistance) && std::isfinite(mBackClipDistance) &&
         std::isfinite(mTwist) && isLensLength(mLensLength);
}

Kymo::ErrorStatus KyDbAbstractViewTableRecord::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbSymbolTableRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writePoint2d(mCenter);
  filer->writeDouble(mHeight);
  filer->writeDouble(mWidth);
  filer->writePoint3d(mTarget);
  filer->writeVector3d(mDirection);
  filer->writeInt16(static_cast<std::int16_t>(viewMode()));
  filer->writeDouble(mFrontClipDistance);
  filer->writeDouble(mBackClipDistance);
  filer->writeDouble(mTwist);
  return filer->writeDouble(mLensLength);
}

Kymo::ErrorStatus KyDbAbstractViewTableRecord::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbSymbolTableRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readPoint2d(&mCenter);
  filer->readDouble(&mHeight);
  filer->readDouble(&mWidth);
  filer->readPoint3d(&mTarget);
  filer->readVector3d(&mDirection);
  // An older file ends here for a view, and the camera fields keep the values the record already
  // had.
  if (filer->formatVersion() < kViewCameraVersion)
    return filer->filerStatus();
  std::int16_t mode = 0;
  filer->readInt16(&mode);
  filer->readDouble(&mFrontClipDistance);
  filer->readDouble(&mBackClipDistance);
  filer->readDouble(&mTwist);
  filer->readDouble(&mLensLength);
  takeViewMode(mode);
  // The raw mode is tested because takeViewMode() simply ignores unknown bits. Bad camera data
  // fail a native read, while the DXF reader passes over the bad value and keeps the old one.
  if (filer->filerStatus() == Kymo::eOk && ((mode & ~kViewModeBits) != 0 || !hasValidCamera()))
    filer->setError(Kymo::eInvalidInput, "view data is invalid");
  return filer->filerStatus();
}

// ---- DXF ----

namespace {

// Gives 0 when the table or the name isn't found, which a record's handle field takes as no
// reference, so callers can store the result as it comes.
std::uint64_t handleOfRecord(KyDbObjectId table, const std::string& name)
{
  auto* records = KyDbSymbolTable::cast(KyDbAccess::object(table));
  KyDbObjectId id;
  return records && records->getAt(name, id) == Kymo::eOk ? id.handle().value() : 0;
}

std::string nameOfRecord(KyDbObjectId id)
{
  auto* record = KyDbSymbolTableRecord::cast(KyDbAccess::object(id));
  return record ? record->getName() : std::string();
}
} // namespace

Kymo::ErrorStatus KyDbSymbolTable::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbObject::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbSymbolTable");
  // Group 70 holds 16 bits, so the count is capped: 40000 records are filed as 32767. It counts
  // the whole list, erased records included.
  return filer->writeInt16(
      70, static_cast<std::int16_t>(std::min<std::size_t>(mRecords.size(), 32767)));
}

Kymo::ErrorStatus KyDbSymbolTable::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbObject::dxfInFields(filer); es != Kymo::eOk)
    return es;
  mIndexStale = true;
  // The function given takes no group at all: the filed count isn't needed, as the list of records
  // isn't built from it.
  return kydbDxfInSubclass(filer, "KyDbSymbolTable", [](const KyDbDxfItem&) { return false; });
}

Kymo::ErrorStatus KyDbBlockTableRecord::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbSymbolTableRecord::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  // A space points to its layout (which names the space in turn).
  if (const KyDbObjectId layout = isLayout() ? kydbLayoutOf(*this) : KyDbObjectId();
      !layout.isNull())
    filer->writeObjectId(340, layout);
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbBlockTableRecord::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbSymbolTableRecord::dxfInFields(filer); es != Kymo::eOk)
    return es;
  return kydbDxfInSubclass(filer, "KyDbBlockTableRecord",
                           [this](const KyDbDxfItem& item) { return dxfInCommonGroup(item); });
}

Kymo::ErrorStatus KyDbRegAppTableRecord::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbSymbolTableRecord::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  return filer->writeInt16(70, dependencyFlags());
}

Kymo::ErrorStatus KyDbLayerTableRecord::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbSymbolTableRecord::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  // These bits differ from those of the native flags byte: frozen is 1 here and 2 there. That the
  // layer is off isn't among them.
  filer->writeInt16(70,
                    static_cast<std::int16_t>((mFrozen ? 1 : 0) | (mFrozenInNewViewports ? 2 : 0) |
                                              (mLocked ? 4 : 0) | dependencyFlags()));
  // The sign of the colour number says whether the layer is on: colour 7 goes out as 7, or as -7
  // when it is off. A true colour adds its 24 bits in group 420, and the index before it serves
  // readers that don't know that group.
  const int index = mColor.colorIndex();
  filer->writeInt16(62, static_cast<std::int16_t>(mOff ? -index : index));
  if (mColor.isByColor())
    filer->writeInt32(420, static_cast<std::int32_t>(mColor.entityColor().value() & 0xFFFFFF));
  // A layer without a linetype draws solid lines; other readers take an empty name as dashed.
  const std::string linetype = nameOfRecord(linetypeObjectId());
  filer->writeString(6, linetype.empty() ? "Continuous" : linetype);
  // Written only for a layer that isn't plotted. When the group is missing, dxfInFields() leaves
  // mPlottable as it was.
  if (!mPlottable)
    filer->writeBool(290, false);
  filer->writeInt16(370, mLineWeight);
  if (const KyDbObjectId plotStyle = plotStyleNameId(); !plotStyle.isNull())
    filer->writeObjectId(390, plotStyle);
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbLayerTableRecord::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbSymbolTableRecord::dxfInFields(filer); es != Kymo::eOk)
    return es;
  return kydbDxfInSubclass(filer, "KyDbLayerTableRecord", [this](const KyDbDxfItem& item) {
    const std::int64_t value = item.asInt();
    switch (item.code) {
    case 70:
      mFrozen = value & 1, mFrozenInNewViewports = value & 2, mLocked = value & 4;
      return true;
    case 290:
      mPlottable = value != 0;
      return true;
    case 62:
      // The reverse of the writer's sign rule: -7 gives a layer that is off, with colour 7.
      mOff = value < 0;
      return mColor.setColorIndex(static_cast<std::uint16_t>(value < 0 ? -value : value)) ==
             Kymo::eOk;
    case 420:
      // Takes the number apart by bytes: 0x102030 gives red 16, green 32 and blue 48. The later of
      // groups 62 and 420 decides the colour, and the writer puts 420 second so that the true
      // colour stands.
      return mColor.setRGB(value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF) == Kymo::eOk;
    case 6:
      // The linetype comes as a name and is looked up at once, so the linetypes have to be in
      // their table before the layers are read. A name that isn't found stores 0, no linetype.
      if (database())
        mLinetype = handleOfRecord(database()->linetypeTableId(), item.asString());
      return true;
    case 370:
      mLineWeight = KyDb::isValidLineWeight(int(value)) ? std::int16_t(value) : mLineWeight;
      return true;
    case 390:
      // Stored without a test, as the style may not be there yet; plotStyleNameId() gives the
      // default for an id that leads to no style.
      mPlotStyle = item.asObjectId().handle().value();
      return true;
    default:
      return dxfInCommonGroup(item);
    }
  });
}

Kymo::ErrorStatus KyDbLinetypeTableRecord::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbSymbolTableRecord::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(70, dependencyFlags());
  filer->writeString(3, mComments);
  filer->writeInt16(72, 65);
  // The number of dashes and the total length are derived from the dashes. dxfInFields() doesn't
  // use either and goes by the 49 groups alone.
  filer->writeInt16(73, static_cast<std::int16_t>(mDashes.size()));
  filer->writeDouble(40, patternLength());
  for (double dash : mDashes) {
    filer->writeDouble(49, dash);
    filer->writeInt16(74, 0);
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbLinetypeTableRecord::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbSymbolTableRecord::dxfInFields(filer); es != Kymo::eOk)
    return es;
  // The 49 groups are appended one at a time, so without this the dashes of the file would be
  // added to those already there.
  mDashes.clear();
  return kydbDxfInSubclass(filer, "KyDbLinetypeTableRecord", [this](const KyDbDxfItem& item) {
    if (item.code == 3)
      mComments = item.asString();
    else if (item.code == 49 && std::isfinite(item.asDouble()))
      mDashes.push_back(item.asDouble());
    else
      return dxfInCommonGroup(item);
    return true;
  });
}

Kymo::ErrorStatus KyDbTextStyleTableRecord::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbSymbolTableRecord::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(70, static_cast<std::int16_t>((mShapeFile ? kShapeFileBit : 0) |
                                                  (mVertical ? 4 : 0) | dependencyFlags()));
  filer->writeDouble(40, mSize);
  filer->writeDouble(41, mWidthFactor);
  // The angle is multiplied by kDxfDegrees on the way out and divided by it on the way in: about
  // 0.2618 radians go out as 15 degrees.
  filer->writeDouble(50, mOblique * kDxfDegrees);
  filer->writeInt16(71, mFlags);
  // The text size goes out a second time; the reader takes it from group 40 only.
  filer->writeDouble(42, mSize);
  filer->writeString(3, mFont);
  return filer->writeString(4, mBigFont);
}

Kymo::ErrorStatus KyDbTextStyleTableRecord::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbSymbolTableRecord::dxfInFields(filer); es != Kymo::eOk)
    return es;
  return kydbDxfInSubclass(filer, "KyDbTextStyleTableRecord", [this](const KyDbDxfItem& item) {
    const double value = item.asDouble();
    switch (item.code) {
    case 70:
      mShapeFile = item.asInt() & kShapeFileBit;
      mVertical = item.asInt() & 4;
      return dxfInCommonGroup(item);
    case 40:
      // A damaged number leaves the old value in place, and the group still counts as taken, so
      // one bad value doesn't stop the rest. The width factor and the angle below are treated the
      // same way.
      mSize = std::isfinite(value) && value >= 0 ? value : mSize;
      return true;
    case 41:
      mWidthFactor = isPositiveFinite(value) ? value : mWidthFactor;
      return true;
    case 50:
      mOblique = std::isfinite(value) ? value / kDxfDegrees : mOblique;
      return true;
    case 71:
      // Unlike setFlagBits(), which refuses unknown bits, the reader just drops them.
      mFlags = static_cast<std::uint8_t>(item.asInt() & (kBackward | kUpsideDown));
      return true;
    case 3:
      mFont = item.asString();
      return true;
    case 4:
      mBigFont = item.asString();
      return true;
    default:
      return dxfInCommonGroup(item);
    }
  });
}

Kymo::ErrorStatus KyDbDimStyleTableRecord::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbSymbolTableRecord::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(70, dependencyFlags());
  filer->writeDouble(40, mScale);
  filer->writeDouble(41, mArrowSize);
  filer->writeDouble(42, mOffset);
  filer->writeDouble(44, mExtension);
  filer->writeDouble(140, mTextHeight);
  filer->writeDouble(142, mTickSize);
  filer->writeDouble(147, mGap);
  filer->writeInt16(271, mDecimals);
  // Says which arrowheads count. All three handles are written below whatever it is, so the ones
  // not in use come back too.
  filer->writeInt16(173, mSeparateArrows ? 1 : 0);
  filer->writeInt16(176, static_cast<std::int16_t>(mLineColor.colorIndex()));
  filer->writeInt16(177, static_cast<std::int16_t>(mExtensionColor.colorIndex()));
  filer->writeInt16(178, static_cast<std::int16_t>(mTextColor.colorIndex()));
  filer->writeInt16(279, mTextMove);
  if (auto es = filer->writeObjectId(340, dimtxsty()); es != Kymo::eOk)
    return es;
  if (auto es = filer->writeObjectId(342, dimblk()); es != Kymo::eOk)
    return es;
  if (auto es = filer->writeObjectId(343, dimblk1()); es != Kymo::eOk)
    return es;
  return filer->writeObjectId(344, dimblk2());
}

Kymo::ErrorStatus KyDbDimStyleTableRecord::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbSymbolTableRecord::dxfInFields(filer); es != Kymo::eOk)
    return es;
  return kydbDxfInSubclass(filer, "KyDbDimStyleTableRecord", [this](const KyDbDxfItem& item) {
    const double value = item.asDouble();
    // Pairs each plain real with its group. The order isn't that of the native file: 42 is the
    // offset and 44 the extension. The tick size stands apart below because it has a further rule,
    // that it may not be negative.
    const std::pair<int, double*> reals[] = {{40, &mScale},     {41, &mArrowSize},   {42, &mOffset},
                                             {44, &mExtension}, {140, &mTextHeight}, {147, &mGap}};
    for (const auto& [code, field] : reals)
      if (item.code == code) {
        *field = std::isfinite(value) ? value : *field;
        return true;
      }
    // For 271 and 279 the range is part of the condition. A value outside it matches no later
    // branch either and reaches dxfInCommonGroup(), which doesn't take it: 271 with 12 leaves
    // mDecimals as it was.
    if (item.code == 142)
      mTickSize = std::isfinite(value) && value >= 0.0 ? value : mTickSize;
    else if (item.code == 271 && item.asInt() >= 0 && item.asInt() <= 8)
      mDecimals = static_cast<std::int16_t>(item.asInt());
    else if (item.code == 279 && item.asInt() >= 0 && item.asInt() <= 2)
      mTextMove = static_cast<std::int16_t>(item.asInt());
    else if (item.code == 173)
      mSeparateArrows = item.asInt() != 0;
    else if (KyCmColor* color = item.code == 176   ? &mLineColor
                                : item.code == 177 ? &mExtensionColor
                                : item.code == 178 ? &mTextColor
                                                   : nullptr) {
      // An index out of 0..256 leaves the colour as it was.
      if (item.asInt() >= 0 && item.asInt() <= 256)
        color->setColorIndex(static_cast<std::uint16_t>(item.asInt()));
    } else if (item.code == 340)
      mTextStyle = item.asObjectId().handle().value();
    else if (item.code == 342)
      mArrowBlock = item.asObjectId().handle().value();
    else if (item.code == 343)
      mArrowBlock1 = item.asObjectId().handle().value();
    else if (item.code == 344)
      mArrowBlock2 = item.asObjectId().handle().value();
    else
      return dxfInCommonGroup(item);
    return true;
  });
}

Kymo::ErrorStatus KyDbUCSTableRecord::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbSymbolTableRecord::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(70, dependencyFlags());
  filer->writePoint3d(10, mOrigin);
  filer->writeVector3d(11, mXAxis);
  return filer->writeVector3d(12, mYAxis);
}

Kymo::ErrorStatus KyDbUCSTableRecord::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbSymbolTableRecord::dxfInFields(filer); es != Kymo::eOk)
    return es;
  // The new axes wait in locals until the groups are read, because they come one at a time. Going
  // from (1,0,0), (0,1,0) to (0,1,0), (-1,0,0), both axes would be the same after group 11, and a
  // test at that point would refuse a good pair.
  KyGeVector3d x = mXAxis, y = mYAxis;
  kydbDxfInSubclass(filer, "KyDbUCSTableRecord", [&](const KyDbDxfItem& item) {
    if (item.code == 10)
      mOrigin = item.asPoint();
    else if (item.code == 11)
      x = item.asPoint().asVector();
    else if (item.code == 12)
      y = item.asPoint().asVector();
    else
      return dxfInCommonGroup(item);
    return true;
  });
  // A pair that fails the test is dropped without an error: the old axes stay, while the origin
  // from the file is kept. This is the rule of setAxes(), without its check for write access.
  if (x.isUnitLength() && y.isUnitLength() && x.isPerpendicularTo(y))
    mXAxis = x, mYAxis = y;
  return filer->filerStatus();
}

namespace {
/// Views and viewports lay the same values out under different groups.
struct ViewCodes {
  int center, direction, target, twist;
  // True when group 41 holds the width divided by the height, false when it holds the width
  // itself.
  bool aspect;
};
// Viewports get the first set of codes; any other kind of view record gets the second. Reader and
// writer both ask here, so they can't drift apart.
ViewCodes viewCodesOf(const KyDbAbstractViewTableRecord& record)
{
  return record.isKindOf(KyDbViewportTableRecord::desc()) ? ViewCodes{12, 16, 17, 51, true}
                                                          : ViewCodes{10, 11, 12, 50, false};
}
} // namespace

Kymo::ErrorStatus KyDbAbstractViewTableRecord::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbSymbolTableRecord::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  const ViewCodes codes = viewCodesOf(*this);
  filer->writeInt16(70, dependencyFlags());
  filer->writePoint2d(codes.center, mCenter);
  filer->writeVector3d(codes.direction, mDirection);
  filer->writePoint3d(codes.target, mTarget);
  filer->writeDouble(40, mHeight);
  // A viewport 20 wide and 10 high files 2 here, a view of the same size files 20.
  filer->writeDouble(41, codes.aspect ? mWidth / mHeight : mWidth);
  filer->writeDouble(42, mLensLength);
  filer->writeDouble(43, mFrontClipDistance);
  filer->writeDouble(44, mBackClipDistance);
  filer->writeDouble(codes.twist, mTwist);
  return filer->writeInt16(71, static_cast<std::int16_t>(viewMode()));
}

namespace {
/// A camera group of a view record: a damaged value is passed over and the
/// record keeps what it had.
bool takeViewCameraGroup(const KyDbDxfItem& item, int twistCode, double& lens, double& front,
                         double& back, double& twist, int& mode)
{
  const auto finite = [&item](double& slot) {
    if (std::isfinite(item.asDouble()))
      slot = item.asDouble();
  };
  // False means only that the group isn't a camera group. Bad values of 42 and 71 miss their
  // branches and are still reported as taken by the last return; for 43, 44 and the twist,
  // finite() does the sorting out.
  if (item.code == 42 && isLensLength(item.asDouble()))
    lens = item.asDouble();
  else if (item.code == 43)
    finite(front);
  else if (item.code == 44)
    finite(back);
  else if (item.code == twistCode)
    finite(twist);
  else if (item.code == 71 && (item.asInt() & ~kViewModeBits) == 0)
    mode = item.asInt();
  else
    return item.code == 42 || item.code == 71;
  return true;
}
} // namespace

Kymo::ErrorStatus KyDbAbstractViewTableRecord::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbSymbolTableRecord::dxfInFields(filer); es != Kymo::eOk)
    return es;
  const ViewCodes codes = viewCodesOf(*this);
  // Holds what group 41 would: a ratio for a viewport, a plain width for a view. A viewport of 20
  // by 10 starts with 2, so a file that gives only a new height of 15 ends with a width of 30 and
  // keeps its shape.
  double width = mWidth / (codes.aspect ? mHeight : 1.0);
  int mode = viewMode();
  // Views and viewports share this method, so the marker to look for comes from the record's
  // class, as it does when the marker is written.
  kydbDxfInSubclass(filer, isA()->name().c_str(), [&](const KyDbDxfItem& item) {
    const KyGePoint3d p = item.asPoint();
    if (item.code == codes.center)
      mCenter = KyGePoint2d(p.x, p.y);
    else if (item.code == codes.direction && !p.asVector().isZeroLength())
      mDirection = p.asVector();
    else if (item.code == codes.target)
      mTarget = p;
    else if (item.code == 40 && isPositiveFinite(item.asDouble()))
      mHeight = item.asDouble();
    else if (item.code == 41 && isPositiveFinite(item.asDouble()))
      width = item.asDouble();
    else if (!takeViewCameraGroup(item, codes.twist, mLensLength, mFrontClipDistance,
                                  mBackClipDistance, mTwist, mode))
      return dxfInCommonGroup(item);
    return true;
  });
  takeViewMode(mode);
  // The ratio is multiplied out only now, since the height may come after group 41. Two finite
  // numbers can still overflow or vanish in the product, so it is tested again, and a bad one
  // leaves the old width.
  const double fullWidth = codes.aspect ? width * mHeight : width;
  if (isPositiveFinite(fullWidth))
    mWidth = fullWidth;
  return filer->filerStatus();
}
