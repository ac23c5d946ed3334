// KyDbClone.cpp - cloning between drawings: objects copy themselves through the
// clone filers, a second phase translates the ids they hold; duplicate records,
// insert, write-block and external references are built on that.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "KyDbAccess.h"
#include "KyDbBlockReference.h"
#include "KyDbDeepCloneFiler.h"
#include "KyDbDictionary.h"
#include "KyDbEntity.h"
#include "KyDbIdMapping.h"
#include "KyDbLayout.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "KyRxEvent.h"

namespace {
// ---- what one clone operation keeps between its phases ----

/// What an external reference's clone does with its records.
enum class XrefClone {
  kNone,
  kLoad,       // the file's records become dependent "xref|name" records
  kBind,       // dependent records become "xref$0$name"
  kBindInsert, // dependent records merge into the drawing's records by plain name
};

/// Records that replace others (policy 2, a reload, a bind) trade ids with them
/// before ids are translated; the owners kept by clones follow the trade.
struct CloneSession {
  const KyDbIdMapping* map = nullptr;
  std::vector<std::pair<KyDbObjectId, KyDbObjectId>> replacements; // existing, replacing
  std::unordered_map<std::uint64_t, std::uint64_t> traded;
  std::string xrefName;
  XrefClone xref = XrefClone::kNone;
};

std::vector<CloneSession*>& sessions()
{
  static std::vector<CloneSession*> open;
  return open;
}

CloneSession* sessionOf(const KyDbIdMapping& map)
{
  for (CloneSession* session : sessions())
    if (session->map == &map)
      return session;
  return nullptr;
}

class SessionScope {
public:
  SessionScope(CloneSession& session, const KyDbIdMapping& map)
  {
    session.map = &map;
    sessions().push_back(&session);
  }
  ~SessionScope() { sessions().pop_back(); }
  SessionScope(const SessionScope&) = delete;
  SessionScope& operator=(const SessionScope&) = delete;
};

/// Keeps the object's state for undo before the host changes it directly.
void recordChange(KyDbObject& object)
{
  if (object.database())
    kydbRecordChange(*object.database(), object);
}

void eraseRecorded(KyDbObject& object)
{
  recordChange(object);
  KyDbAccess::setErased(object, true);
}

/// Write access for the host's own changes of containers and clones, without
/// the open rules (an object may be open elsewhere while the host fills it).
class HostWrite {
public:
  /// kJoinOnly: the change only appends entities, whose joining undo records.
  enum Recording { kWholeState, kJoinOnly };
  explicit HostWrite(KyDbObject& object, Recording recording = kWholeState)
      : mObject(object), mGranted(!object.isWriteEnabled())
  {
    if (recording == kWholeState)
      recordChange(object);
    if (mGranted)
      KyDbAccess::beginInternalWrite(object);
  }
  ~HostWrite()
  {
    if (mGranted)
      KyDbAccess::endInternalWrite(mObject);
  }
  HostWrite(const HostWrite&) = delete;
  HostWrite& operator=(const HostWrite&) = delete;

private:
  KyDbObject& mObject;
  bool mGranted;
};

void fire(const std::function<void(KyRxEventReactor&)>& notify)
{
  kyrxEvent()->fireEvent(notify);
}

bool alreadyCloned(const KyDbObject& object, const KyDbIdMapping& map)
{
  return !map.translated(object.objectId()).isNull();
}

bool isFollowed(KyDbDeepCloneFiler::IdKind kind, bool wblock)
{
  using Kind = KyDbDeepCloneFiler::IdKind;
  return kind == Kind::kHardOwnership || (wblock && kind == Kind::kHardPointer);
}

// ---- names of duplicate records ----

using Taken = std::function<bool(const std::string&)>;

std::string firstFree(const std::string& prefix, const std::string& name, const Taken& taken)
{
  for (long i = 0;; ++i)
    if (std::string candidate = prefix + "$" + std::to_string(i) + "$" + name; !taken(candidate))
      return candidate;
}

/// "$12$name" gives "name"; anything else gives nothing.
std::optional<std::string> unmangled(const std::string& name)
{
  if (name.size() < 4 || name.front() != '$')
    return std::nullopt;
  const std::size_t end = name.find('$', 1);
  if (end == std::string::npos || end == 1 || end + 1 >= name.size())
    return std::nullopt;
  const bool digits = std::all_of(name.begin() + 1, name.begin() + std::ptrdiff_t(end), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
  return digits ? std::optional(name.substr(end + 1)) : std::nullopt;
}

/// True when the policy takes a mangled name back to its plain form.
bool unmangles(const std::string& name, const KyDbIdMapping& map)
{
  return map.duplicateRecordCloning() == KyDb::kDrcUnmangleName && unmangled(name);
}

/// What becomes of a record or entry whose name the destination holds. A
/// replacing copy takes the id of `replaces` (or of the record of its name).
struct Placement {
  Placement(bool toExisting, bool replacing, std::string recordName, KyDbObjectId replaced = {})
      : mapToExisting(toExisting), replace(replacing), name(std::move(recordName)),
        replaces(replaced)
  {
  }
  bool mapToExisting;
  bool replace;
  std::string name;
  KyDbObjectId replaces;
};

Placement placeDuplicate(const std::string& name, const KyDbIdMapping& map, const Taken& taken)
{
  const CloneSession* session = sessionOf(map);
  switch (map.duplicateRecordCloning()) {
  case KyDb::kDrcReplace:
    // Without a session nothing could trade ids later: keep the existing one.
    return session ? Placement{false, true, name} : Placement{true, false, name};
  case KyDb::kDrcXrefMangleName:
    if (session && !session->xrefName.empty())
      return {false, false, firstFree(session->xrefName, name, taken)};
    return {false, false, firstFree("", name, taken)};
  case KyDb::kDrcMangleName:
    return {false, false, firstFree("", name, taken)};
  case KyDb::kDrcUnmangleName:
    if (auto plain = unmangled(name); plain && !taken(*plain))
      return {false, false, *plain};
    return {true, false, unmangled(name).value_or(name)};
  default:
    return {true, false, name};
  }
}

// ---- the first phase ----

/// A clone filer for one object's copy, taken from those earlier copies left
/// (cleared) so that copying n objects doesn't make n filers and regrow their
/// buffers; copies nest while followers are copied, so several are out at once.
class FilerLease {
public:
  FilerLease(KyDbDatabase* source, bool wblock)
  {
    const KyDb::FilerType type = wblock ? KyDb::kWblockCloneFiler : KyDb::kDeepCloneFiler;
    auto& pool = spare();
    const auto fits = std::find_if(pool.begin(), pool.end(), [&](const auto& filer) {
      return filer->filerType() == type && filer->database() == source;
    });
    if (fits != pool.end()) {
      mFiler = std::move(*fits);
      pool.erase(fits);
    } else if (wblock)
      mFiler = std::make_unique<KyDbWblockCloneFiler>(source);
    else
      mFiler = std::make_unique<KyDbDeepCloneFiler>(source);
  }
  ~FilerLease()
  {
    constexpr std::size_t kKept = 8;
    mFiler->clear();
    if (auto& pool = spare(); pool.size() < kKept)
      pool.push_back(std::move(mFiler));
  }
  FilerLease(const FilerLease&) = delete;
  FilerLease& operator=(const FilerLease&) = delete;
  KyDbDeepCloneFiler* operator->() const { return mFiler.get(); }
  KyDbDeepCloneFiler* get() const { return mFiler.get(); }

private:
  static std::vector<std::unique_ptr<KyDbDeepCloneFiler>>& spare()
  {
    static thread_local std::vector<std::unique_ptr<KyDbDeepCloneFiler>> filers;
    return filers;
  }
  std::unique_ptr<KyDbDeepCloneFiler> mFiler;
};

/// Copies the object into the drawing under the owner's handle: through the
/// clone filer, so the copy holds the source's handles until translation; then
/// the objects it owns (and, writing a block, points at) follow.
Kymo::ErrorStatus copyInto(const KyDbObject& source, KyDbDatabase& destination, std::uint64_t owner,
                           KyDbIdMapping& map, bool isPrimary, bool wblock, KyDbObject*& clone)
{
  clone = nullptr;
  if (auto es = source.assertReadEnabled(); es != Kymo::eOk)
    return es;
  std::unique_ptr<KyRxObject> made(source.isA() ? source.isA()->create() : nullptr);
  if (!KyDbObject::cast(made.get()))
    return Kymo::eNotApplicable;
  std::unique_ptr<KyDbObject> copy(static_cast<KyDbObject*>(made.release()));
  const FilerLease filer(source.database(), wblock);
  if (auto es = source.qdfOutFields(filer.get()); es != Kymo::eOk)
    return es;
  filer->rewind();
  if (auto es = copy->qdfInFields(filer.get()); es != Kymo::eOk)
    return es;
  KyDbObjectId id;
  if (auto es = KyDbAccess::addResident(destination, std::move(copy), id, owner); es != Kymo::eOk)
    return es;
  KyDbObject& added = *KyDbAccess::object(id);
  KyDbAccess::beginInternalWrite(added);
  map.assign(KyDbIdPair(source.objectId(), id, true, isPrimary, true));
  KyDbAccess::notifyObject(source, [&](KyDbObjectReactor& r) { r.copied(&source, &added); });
  for (const auto& [referenced, kind] : filer->notedIds()) {
    if (!isFollowed(kind, wblock) || !map.translated(referenced).isNull())
      continue;
    KyDbOpenGuard<KyDbObject> object(referenced, KyDbOpenMode::eForRead);
    if (!object)
      continue; // erased or gone: translation drops the reference
    KyDbObject* follower = nullptr;
    const bool owned = kind == KyDbDeepCloneFiler::IdKind::kHardOwnership;
    const Kymo::ErrorStatus es = !wblock ? object->deepClone(&added, follower, map, false)
                                 : owned ? object->wblockClone(&added, follower, map, false)
                                         : object->wblockClone(&destination, follower, map, false);
    if (follower)
      follower->close();
    if (es != Kymo::eOk) {
      added.close();
      return es;
    }
  }
  clone = &added;
  return Kymo::eOk;
}

/// An entity copied into a block that isn't itself a copy joins its list; a
/// block that is a copy gets its list from its own image.
void joinBlock(KyDbObject& owner, const KyDbObject& clone, const KyDbIdMapping& map)
{
  auto* block = KyDbBlockTableRecord::cast(&owner);
  if (block && clone.isKindOf(KyDbEntity::desc()) && !map.isClone(owner.objectId())) {
    // Undo notes the joining, as for any appended entity: a snapshot of the
    // block would keep every entity of a large space for each copy.
    KyDbAccess::entities(*block).push_back(clone.handle().value());
    if (block->database())
      kydbRecordJoin(*block->database(), block->handle().value(), clone.handle().value());
  }
}

Kymo::ErrorStatus cloneIntoOwner(const KyDbObject& source, KyDbObject& owner, KyDbIdMapping& map,
                                 bool isPrimary, bool wblock, KyDbObject*& clone)
{
  if (!owner.database())
    return Kymo::eNoDatabase;
  if (auto es = copyInto(source, *owner.database(), owner.handle().value(), map, isPrimary, wblock,
                         clone);
      es != Kymo::eOk)
    return es;
  joinBlock(owner, *clone, map);
  return Kymo::eOk;
}

Kymo::ErrorStatus enterEntry(KyDbDictionary& dictionary, const std::string& key,
                             const KyDbObject& source, KyDbIdMapping& map, bool isPrimary,
                             KyDbObject*& clone);

/// A dictionary entry of the source goes into the destination dictionary under
/// its key; a dictionary the destination holds under the key takes the entries.
Kymo::ErrorStatus cloneEntryInto(KyDbDictionary& dictionary, const std::string& key,
                                 const KyDbObject& source, KyDbIdMapping& map, bool isPrimary,
                                 KyDbObject*& clone)
{
  clone = nullptr;
  KyDbObjectId existing;
  const bool anonymous = !key.empty() && key.front() == '*';
  if (anonymous || (dictionary.getAt(key, existing) != Kymo::eOk && !unmangles(key, map)))
    return enterEntry(dictionary, anonymous ? "*" : key, source, map, isPrimary, clone);
  auto* merged = KyDbDictionary::cast(KyDbAccess::object(existing));
  if (const auto* entries = KyDbDictionary::cast(&source); entries && merged) {
    map.assign(KyDbIdPair(source.objectId(), existing, false));
    for (const auto& [entryKey, entryId] : entries->entries()) {
      KyDbOpenGuard<KyDbObject> entry(entryId, KyDbOpenMode::eForRead);
      KyDbObject* entryClone = nullptr;
      if (!entry || alreadyCloned(*entry.get(), map))
        continue;
      const Kymo::ErrorStatus es =
          cloneEntryInto(*merged, entryKey, *entry.get(), map, false, entryClone);
      if (entryClone)
        entryClone->close();
      if (es != Kymo::eOk)
        return es;
    }
    return Kymo::eOk;
  }
  const Placement place =
      placeDuplicate(key, map, [&](const std::string& name) { return dictionary.has(name); });
  if (place.mapToExisting) {
    KyDbObjectId kept = existing;
    dictionary.getAt(place.name, kept);
    map.assign(KyDbIdPair(source.objectId(), kept, false));
    return Kymo::eOk;
  }
  if (!place.replace)
    return enterEntry(dictionary, place.name, source, map, isPrimary, clone);
  if (auto es = source.wblockClone(&dictionary, clone, map, isPrimary); es != Kymo::eOk || !clone)
    return es;
  sessionOf(map)->replacements.emplace_back(existing, clone->objectId());
  return Kymo::eOk;
}

Kymo::ErrorStatus enterEntry(KyDbDictionary& dictionary, const std::string& key,
                             const KyDbObject& source, KyDbIdMapping& map, bool isPrimary,
                             KyDbObject*& clone)
{
  if (auto es = source.wblockClone(&dictionary, clone, map, isPrimary); es != Kymo::eOk || !clone)
    return es;
  if (dictionary.has(clone->objectId()))
    return Kymo::eOk;
  HostWrite access(dictionary);
  return dictionary.setAt(key, clone->objectId());
}

/// The key under which the object's owner dictionary holds it ("*" when none).
std::string keyInOwner(const KyDbObject& object)
{
  auto* owner = KyDbDictionary::cast(KyDbAccess::object(object.ownerId()));
  std::string key;
  return owner && owner->nameAt(object.objectId(), key) == Kymo::eOk ? key : "*";
}

/// An object cloned for a drawing (not for an owner) goes where its source owner
/// went; an owner not yet cloned is cloned first, and may bring the object along.
Kymo::ErrorStatus cloneThroughOwner(const KyDbObject& source, KyDbDatabase& destination,
                                    KyDbIdMapping& map, bool isPrimary, KyDbObject*& clone)
{
  const KyDbObjectId sourceOwner = source.ownerId();
  KyDbObjectId owner = map.translated(sourceOwner);
  if (owner.isNull() && !sourceOwner.isNull()) {
    KyDbOpenGuard<KyDbObject> sourceOwnerObject(sourceOwner, KyDbOpenMode::eForRead);
    if (!sourceOwnerObject)
      return sourceOwnerObject.status();
    KyDbObject* ownerClone = nullptr;
    const Kymo::ErrorStatus es =
        sourceOwnerObject->wblockClone(&destination, ownerClone, map, false);
    if (ownerClone)
      ownerClone->close();
    if (es != Kymo::eOk || alreadyCloned(source, map))
      return es;
    owner = map.translated(sourceOwner);
  }
  KyDbObject* ownerObject = KyDbAccess::object(owner);
  if (!ownerObject)
    return copyInto(source, destination, 0, map, isPrimary, true, clone);
  if (auto* dictionary = KyDbDictionary::cast(ownerObject); dictionary && !map.isClone(owner))
    return cloneEntryInto(*dictionary, keyInOwner(source), source, map, isPrimary, clone);
  return cloneIntoOwner(source, *ownerObject, map, isPrimary, true, clone);
}

// ---- records ----

bool isStandardRecord(const KyDbSymbolTableRecord& record)
{
  static const char* const kNames[] = {"0", "ByLayer", "ByBlock", "Continuous"};
  const auto* block = KyDbBlockTableRecord::cast(&record);
  if (block)
    return block->isLayout();
  return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* name) {
    return kydbSymbolNamesEqual(record.getName(), name);
  });
}

/// The destination's table of the kind of the record's own table.
KyDbSymbolTable* tableFor(const KyDbSymbolTableRecord& record, KyDbDatabase& destination,
                          const KyDbIdMapping& map)
{
  if (auto* mapped = KyDbSymbolTable::cast(KyDbAccess::object(map.translated(record.ownerId()))))
    return mapped;
  const KyDbObject* sourceTable = KyDbAccess::object(record.ownerId());
  for (auto which = 0; which <= int(KyDbWellKnown::eViewportTable); ++which) {
    auto* table = KyDbSymbolTable::cast(
        KyDbAccess::object(KyDbAccess::wellKnown(destination, static_cast<KyDbWellKnown>(which))));
    if (table && sourceTable && table->isA() == sourceTable->isA())
      return table;
  }
  return nullptr;
}

/// The first free name of the anonymous block's kind ("*U", "*D").
std::string anonymousBlockName(const KyDbBlockTableRecord& block, const KyDbSymbolTable& table)
{
  const std::string prefix = block.getName().substr(0, 2);
  for (int i = 1;; ++i)
    if (std::string name = prefix + std::to_string(i); !table.has(name))
      return name;
}

/// The record's name without the reference's "xref|" prefix; nothing when it is
/// no dependent record of that reference.
std::optional<std::string> plainName(const std::string& name, const std::string& xrefName)
{
  const std::size_t length = xrefName.size() + 1;
  if (name.size() <= length || name[xrefName.size()] != '|' ||
      !kydbSymbolNamesEqual(name.substr(0, xrefName.size()), xrefName))
    return std::nullopt;
  return name.substr(length);
}

/// True for an overlay block of the record's drawing and for the records that
/// depend on one: a drawing that references that drawing leaves them out.
bool fromOverlay(const KyDbSymbolTableRecord& record)
{
  if (const auto* block = KyDbBlockTableRecord::cast(&record))
    if (block->isFromOverlayReference())
      return true;
  const std::size_t bar = record.getName().find('|');
  if (bar == std::string::npos || !record.database())
    return false;
  const auto* blocks = KyDbSymbolTable::cast(KyDbAccess::object(record.database()->blockTableId()));
  KyDbObjectId owner;
  if (!blocks || blocks->getAt(record.getName().substr(0, bar), owner) != Kymo::eOk)
    return false;
  const auto* block = KyDbBlockTableRecord::cast(KyDbAccess::object(owner));
  return block && block->isFromOverlayReference();
}

/// Loading a reference: the file's records become (or refresh) dependent records;
/// nested overlays stay out (mapped to nothing).
Placement placeLoaded(const KyDbSymbolTableRecord& record, const KyDbSymbolTable& table,
                      const CloneSession& session)
{
  if (fromOverlay(record))
    return {true, false, {}};
  const std::string dependent = session.xrefName + "|" + record.getName();
  KyDbObjectId existing;
  table.getAt(dependent, existing);
  return {false, !existing.isNull(), dependent, existing};
}

/// The name a record of a bound reference takes before the reference's own
/// prefix: records of references it carried ("inner|name") are bound along, as
/// "inner$0$name", or by their plain name in an insert-style bind.
std::string boundAlong(const std::string& plain, XrefClone bind)
{
  if (bind == XrefClone::kBindInsert)
    return plain.substr(plain.rfind('|') + 1);
  std::string bound;
  for (char c : plain)
    bound += c == '|' ? std::string("$0$") : std::string(1, c);
  return bound;
}

/// Binding a reference: its dependent records are copied under their bound
/// names and take the ids of the records they stand for; the drawing's own
/// records stay themselves.
Placement placeBound(const KyDbSymbolTableRecord& record, const KyDbSymbolTable& table,
                     const CloneSession& session)
{
  const Taken taken = [&](const std::string& name) { return table.has(name); };
  const auto plain = plainName(record.getName(), session.xrefName);
  if (!plain)
    return {true, false, record.getName()};
  const std::string name = boundAlong(*plain, session.xref);
  if (session.xref == XrefClone::kBindInsert && taken(name))
    return {true, false, name};
  const std::string bound =
      session.xref == XrefClone::kBind ? firstFree(session.xrefName, name, taken) : name;
  return {false, true, bound, record.objectId()};
}

/// The name a record takes in the destination, or the record it maps onto.
Placement placeRecord(const KyDbSymbolTableRecord& record, const KyDbSymbolTable& table,
                      const KyDbIdMapping& map)
{
  const auto* block = KyDbBlockTableRecord::cast(&record);
  if (block && block->isAnonymous())
    return {false, false, anonymousBlockName(*block, table)};
  const Taken taken = [&](const std::string& name) { return table.has(name); };
  const std::string& name = record.getName();
  if (isStandardRecord(record) && taken(name))
    return {true, false, name};
  const CloneSession* session = sessionOf(map);
  if (session && session->xref == XrefClone::kLoad)
    return placeLoaded(record, table, *session);
  if (session && session->xref != XrefClone::kNone)
    return placeBound(record, table, *session);
  if (!taken(name) && !unmangles(name, map))
    return {false, false, name};
  return placeDuplicate(name, map, taken);
}
} // namespace

Kymo::ErrorStatus KyDbObject::deepClone(KyDbObject* owner, KyDbObject*& clone, KyDbIdMapping& idMap,
                                        bool isPrimary) const
{
  clone = nullptr;
  if (!owner)
    return Kymo::eNullObjectPointer;
  if (alreadyCloned(*this, idMap))
    return Kymo::eOk;
  return cloneIntoOwner(*this, *owner, idMap, isPrimary, false, clone);
}

Kymo::ErrorStatus KyDbObject::wblockClone(KyRxObject* owner, KyDbObject*& clone,
                                          KyDbIdMapping& idMap, bool isPrimary) const
{
  clone = nullptr;
  if (alreadyCloned(*this, idMap))
    return Kymo::eOk;
  if (auto* ownerObject = KyDbObject::cast(owner))
    return cloneIntoOwner(*this, *ownerObject, idMap, isPrimary, true, clone);
  auto* destination = KyDbDatabase::cast(owner);
  if (!destination)
    return Kymo::eNullObjectPointer;
  return cloneThroughOwner(*this, *destination, idMap, isPrimary, clone);
}

Kymo::ErrorStatus KyDbSymbolTableRecord::wblockClone(KyRxObject* owner, KyDbObject*& clone,
                                                     KyDbIdMapping& idMap, bool isPrimary) const
{
  clone = nullptr;
  if (alreadyCloned(*this, idMap))
    return Kymo::eOk;
  auto* destination = KyDbDatabase::cast(owner);
  KyDbSymbolTable* table = KyDbSymbolTable::cast(owner);
  if (destination)
    table = tableFor(*this, *destination, idMap);
  if (!table)
    return KyDbObject::wblockClone(owner, clone, idMap, isPrimary);
  const Placement place = placeRecord(*this, *table, idMap);
  if (place.mapToExisting) {
    KyDbObjectId existing;
    if (!place.name.empty())
      table->getAt(place.name, existing);
    idMap.assign(KyDbIdPair(objectId(), existing, false));
    return Kymo::eOk;
  }
  if (auto es = KyDbObject::wblockClone(table, clone, idMap, isPrimary); es != Kymo::eOk)
    return es;
  KyDbAccess::setRecordName(*KyDbSymbolTableRecord::cast(clone), place.name);
  if (place.replace) {
    KyDbObjectId existing = place.replaces;
    if (existing.isNull())
      table->getAt(place.name, existing);
    sessionOf(idMap)->replacements.emplace_back(existing, clone->objectId());
  } else {
    recordChange(*table);
    KyDbAccess::appendRecord(*table, clone->handle().value());
  }
  return Kymo::eOk;
}

// ---- external-reference load state ----

KyDb::XrefStatus KyDbBlockTableRecord::xrefStatus() const
{
  return mPathName.empty() ? KyDb::kXrfNotAnXref : mXrefStatus;
}

KyDbDatabase* KyDbBlockTableRecord::xrefDatabase() const
{
  if (!database() || !isFromExternalReference())
    return nullptr;
  const auto& loaded = KyDbAccess::contents(*database()).xrefDatabases;
  const auto found = loaded.find(handle().value());
  return found == loaded.end() ? nullptr : found->second.get();
}

void KyDbAccess::setRecordName(KyDbSymbolTableRecord& record, const std::string& name)
{
  recordChange(record);
  record.mName = name;
  if (auto* table = KyDbSymbolTable::cast(KyDbAccess::object(record.ownerId())))
    table->mIndexStale = true;
}

std::vector<std::uint64_t>& KyDbAccess::entities(KyDbBlockTableRecord& block)
{
  return block.mEntities;
}

// The block files its load state for undo only: the journal puts it back.
void KyDbAccess::setXrefStatus(KyDbBlockTableRecord& block, int status)
{
  recordChange(block);
  block.mXrefStatus = static_cast<KyDb::XrefStatus>(status);
}

namespace {
void tradeHandles(KyDbDatabase& db, KyDbObject& a, KyDbObject& b)
{
  recordChange(a);
  recordChange(b);
  const std::uint64_t ha = a.handle().value(), hb = b.handle().value();
  KyDbAccess::contents(db).objects.swap(ha, hb);
  KyDbAccess::setHandle(a, hb);
  KyDbAccess::setHandle(b, ha);
  // Name indexes hold handles: renaming in place marks them for rebuilding.
  for (KyDbObject* object : {&a, &b})
    if (auto* record = KyDbSymbolTableRecord::cast(object))
      KyDbAccess::setRecordName(*record, record->getName());
}

void eraseWithEntities(KyDbObject& object)
{
  if (auto* block = KyDbBlockTableRecord::cast(&object))
    for (std::uint64_t handle : KyDbAccess::entities(*block))
      if (KyDbObject* entity = KyDbAccess::object(*object.database(), handle))
        eraseRecorded(*entity);
  eraseRecorded(object);
}

/// The replacing copies take the ids of the records they replace; those are erased.
void applyReplacements(CloneSession& session, KyDbIdMapping& map, KyDbDatabase& destination)
{
  for (const auto& [existingId, replacingId] : session.replacements) {
    KyDbObject* existing = KyDbAccess::object(existingId);
    KyDbObject* replacing = KyDbAccess::object(replacingId);
    if (!existing || !replacing)
      continue;
    tradeHandles(destination, *existing, *replacing);
    const std::uint64_t from = replacingId.handle().value(), to = existingId.handle().value();
    session.traded[from] = to;
    session.traded[to] = from;
    for (KyDbIdPair pair : map.pairs())
      if (pair.value() == replacingId) {
        pair.setValue(existingId);
        map.assign(pair);
      }
    eraseWithEntities(*existing);
  }
}

/// The second phase: every copy files its ids out through the translation filer
/// and back in; its owner is kept (or, when not yet translated, translated).
Kymo::ErrorStatus translateClones(const CloneSession& session, const KyDbIdMapping& map)
{
  KyDbIdXlateFiler filer(map);
  const std::vector<KyDbIdPair> pairs = map.pairs();
  for (const KyDbIdPair& pair : pairs) {
    KyDbObject* clone = pair.isCloned() ? KyDbAccess::object(pair.value()) : nullptr;
    if (!clone)
      continue;
    std::uint64_t owner = clone->ownerId().handle().value();
    if (auto traded = session.traded.find(owner); traded != session.traded.end())
      owner = traded->second;
    if (!pair.isOwnerXlated())
      owner = filer.translate(clone->ownerId(), KyDbDeepCloneFiler::IdKind::kSoftOwnership)
                  .handle()
                  .value();
    HostWrite access(*clone);
    filer.clear();
    clone->qdfOutFields(&filer);
    filer.rewind();
    if (filer.filerStatus() != Kymo::eOk || clone->qdfInFields(&filer) != Kymo::eOk)
      return filer.filerStatus() != Kymo::eOk ? filer.filerStatus() : Kymo::eCopyFailed;
    KyDbAccess::setOwner(*clone, owner);
  }
  return Kymo::eOk;
}

void eraseClones(const KyDbIdMapping& map)
{
  for (const KyDbIdPair& pair : map.pairs())
    if (KyDbObject* clone = pair.isCloned() ? KyDbAccess::object(pair.value()) : nullptr)
      eraseWithEntities(*clone);
}

int idsInFlux = 0;

/// Marks the translation phase of a clone (clones may run inside clones).
class IdsInFlux {
public:
  IdsInFlux() { ++idsInFlux; }
  ~IdsInFlux() { --idsInFlux; }
  IdsInFlux(const IdsInFlux&) = delete;
  IdsInFlux& operator=(const IdsInFlux&) = delete;
};

using Step = std::function<Kymo::ErrorStatus()>;

/// What an operation tells around its deep clone: `begun` right after the
/// clone's begin (a write-block's begin), `other` once the copies are made
/// (the insert's, write-block's and attach's "other" events).
struct CloneEvents {
  std::function<void()> begun, other;
};

/// One deep clone between its begin and its end or abort event; `copy` makes the copies.
Kymo::ErrorStatus runClone(KyDbDatabase& destination, KyDbIdMapping& map, CloneSession& session,
                           const Step& copy, const CloneEvents& events = {})
{
  SessionScope scope(session, map);
  fire([&](KyRxEventReactor& r) { r.beginDeepClone(&destination, map); });
  if (events.begun)
    events.begun();
  Kymo::ErrorStatus es = copy();
  if (es == Kymo::eOk && events.other)
    events.other();
  if (es == Kymo::eOk) {
    const IdsInFlux flux;
    applyReplacements(session, map, destination);
    fire([&](KyRxEventReactor& r) { r.beginDeepCloneXlation(map, &es); });
    if (es == Kymo::eOk)
      es = translateClones(session, map);
  }
  if (es != Kymo::eOk) {
    fire([&](KyRxEventReactor& r) { r.abortDeepClone(map); });
    eraseClones(map);
    return es;
  }
  fire([&](KyRxEventReactor& r) { r.endDeepClone(map); });
  return Kymo::eOk;
}

/// Opens each id for read and lets `clone` copy it; clones come back closed.
Kymo::ErrorStatus
cloneEach(const KyDbObjectIdArray& ids,
          const std::function<Kymo::ErrorStatus(const KyDbObject&, KyDbObject*&)>& clone)
{
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<KyDbObject> source(id, KyDbOpenMode::eForRead);
    if (!source)
      return source.status();
    KyDbObject* made = nullptr;
    const Kymo::ErrorStatus es = clone(*source.get(), made);
    if (made)
      made->close();
    if (es != Kymo::eOk)
      return es;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus checkIds(const KyDbObjectIdArray& ids, const KyDbDatabase* db)
{
  for (KyDbObjectId id : ids) {
    if (id.isNull())
      return Kymo::eNullObjectId;
    if (id.database() != db)
      return Kymo::eWrongDatabase;
  }
  return Kymo::eOk;
}

/// The source's tables, named-objects dictionary and layouts stand for the destination's.
void mapWellKnown(const KyDbDatabase& source, const KyDbDatabase& destination, KyDbIdMapping& map)
{
  using W = KyDbWellKnown;
  for (W which : {W::eBlockTable, W::eLayerTable, W::eLinetypeTable, W::eTextStyleTable,
                  W::eDimStyleTable, W::eRegAppTable, W::eUcsTable, W::eViewTable,
                  W::eViewportTable, W::eNamedObjects, W::eModelSpace, W::ePaperSpace}) {
    const KyDbObjectId from = KyDbAccess::wellKnown(source, which);
    const KyDbObjectId to = KyDbAccess::wellKnown(destination, which);
    if (from.isValid() && to.isValid())
      map.assign(KyDbIdPair(from, to, false));
  }
}

/// Maps the owners of the ids to `owner`, with room made for the ids' own pairs.
void mapOwners(const KyDbObjectIdArray& ids, KyDbObjectId owner, KyDbIdMapping& map)
{
  map.reserve(map.size() + 2 * ids.size());
  for (KyDbObjectId id : ids)
    if (const KyDbObject* object = KyDbAccess::object(id); object && !object->ownerId().isNull())
      map.assign(KyDbIdPair(object->ownerId(), owner, false));
}

KyDbObjectIdArray liveIds(KyDbIdIterator it)
{
  KyDbObjectIdArray ids;
  for (it.start(); !it.done(); it.step())
    ids.push_back(it.objectId());
  return ids;
}

/// Every record of every table of the source, each finding its place by name.
Kymo::ErrorStatus cloneAllRecords(KyDbDatabase& source, KyDbDatabase& destination,
                                  KyDbIdMapping& map)
{
  for (int which = 0; which <= int(KyDbWellKnown::eViewportTable); ++which) {
    auto* table = KyDbSymbolTable::cast(
        KyDbAccess::object(KyDbAccess::wellKnown(source, static_cast<KyDbWellKnown>(which))));
    if (!table)
      continue;
    if (auto es = cloneEach(liveIds(table->newIterator()),
                            [&](const KyDbObject& record, KyDbObject*& clone) {
                              return record.wblockClone(&destination, clone, map, false);
                            });
        es != Kymo::eOk)
      return es;
  }
  return Kymo::eOk;
}

/// The source's named dictionaries, merged by name into the destination's.
Kymo::ErrorStatus mergeNamedObjects(KyDbDatabase& source, KyDbDatabase& destination,
                                    KyDbIdMapping& map)
{
  auto* from = KyDbDictionary::cast(KyDbAccess::object(source.namedObjectsDictionaryId()));
  auto* to = KyDbDictionary::cast(KyDbAccess::object(destination.namedObjectsDictionaryId()));
  if (!from || !to)
    return Kymo::eOk;
  // Layouts belong to their spaces: the inserted model space has none of its own.
  const KyDbObjectId layouts = kydbLayoutDictionaryId(&source);
  for (const auto& [key, id] : from->entries()) {
    if (id == layouts)
      continue;
    KyDbOpenGuard<KyDbObject> entry(id, KyDbOpenMode::eForRead);
    KyDbObject* clone = nullptr;
    if (!entry || alreadyCloned(*entry.get(), map))
      continue;
    const Kymo::ErrorStatus es = cloneEntryInto(*to, key, *entry.get(), map, false, clone);
    if (clone)
      clone->close();
    if (es != Kymo::eOk)
      return es;
  }
  return Kymo::eOk;
}

/// True for a reference to an overlay of a drawing being loaded as a reference:
/// overlays are not carried into the drawing that references it.
bool showsNestedOverlay(const KyDbObject& entity, const KyDbIdMapping& map)
{
  const CloneSession* session = sessionOf(map);
  const auto* reference = KyDbBlockReference::cast(&entity);
  if (!session || session->xref != XrefClone::kLoad || !reference)
    return false;
  const auto* block = KyDbBlockTableRecord::cast(KyDbAccess::object(reference->blockTableRecord()));
  return block && block->isFromOverlayReference();
}

/// What a drawing brings when it is inserted or read as a reference: its records,
/// its model space into `block` and, for an insert, its named dictionaries.
Kymo::ErrorStatus cloneDrawing(KyDbDatabase& source, KyDbDatabase& destination,
                               KyDbBlockTableRecord& block, KyDbIdMapping& map, bool dictionaries)
{
  map.assign(KyDbIdPair(source.modelSpaceId(), block.objectId(), false));
  if (auto es = cloneAllRecords(source, destination, map); es != Kymo::eOk)
    return es;
  auto* space = KyDbBlockTableRecord::cast(KyDbAccess::object(source.modelSpaceId()));
  if (!space)
    return Kymo::eNoDatabase;
  if (auto es = cloneEach(liveIds(space->newIterator()),
                          [&](const KyDbObject& entity, KyDbObject*& clone) {
                            if (showsNestedOverlay(entity, map))
                              return Kymo::eOk;
                            return entity.wblockClone(&block, clone, map, true);
                          });
      es != Kymo::eOk)
    return es;
  return dictionaries ? mergeNamedObjects(source, destination, map) : Kymo::eOk;
}

/// A new block of the destination (for an insert or a reference), open as the host's own.
Kymo::ErrorStatus addBlock(KyDbDatabase& db, const std::string& name, const std::string& path,
                           const KyGePoint3d& origin, KyDbBlockTableRecord*& block)
{
  block = nullptr;
  if (kydbSNValid(name, false) != Kymo::eOk)
    return Kymo::eInvalidInput;
  auto* table = KyDbSymbolTable::cast(KyDbAccess::object(db.blockTableId()));
  if (!table)
    return Kymo::eNoDatabase;
  if (table->has(name))
    return Kymo::eDuplicateKey;
  auto record = std::make_unique<KyDbBlockTableRecord>();
  record->setName(name);
  record->setOrigin(origin);
  record->setPathName(path);
  KyDbObjectId id;
  HostWrite access(*table);
  if (auto es = table->add(std::move(record), id); es != Kymo::eOk)
    return es;
  block = KyDbBlockTableRecord::cast(KyDbAccess::object(id));
  return Kymo::eOk;
}

Kymo::ErrorStatus checkSource(const KyDbDatabase* source, const KyDbDatabase* destination)
{
  if (!source)
    return Kymo::eNullPtr;
  return source == destination ? Kymo::eInvalidInput : Kymo::eOk;
}

/// Header settings travel with a written drawing; its own records stay current.
void copyHeader(const KyDbDatabase& source, KyDbDatabase& output)
{
  KyDbHeaderVars& header = KyDbAccess::contents(output).header;
  const KyDbHeaderVars kept = header;
  header = KyDbAccess::contents(source).header;
  header.clayer = kept.clayer;
  header.celtype = kept.celtype;
  header.textstyle = kept.textstyle;
  header.dimstyle = kept.dimstyle;
}
} // namespace

Kymo::ErrorStatus KyDbObject::swapIdWith(KyDbObjectId otherId)
{
  if (!mDatabase)
    return Kymo::eNoDatabase;
  if (otherId.database() != mDatabase)
    return otherId.isNull() ? Kymo::eNullObjectId : Kymo::eWrongDatabase;
  if (auto es = assertWriteEnabled(false, false); es != Kymo::eOk)
    return es;
  KyDbObject* other = KyDbAccess::object(otherId);
  if (!other)
    return Kymo::eHandleLookupFailed;
  if (other != this && other->isWriteEnabled())
    return Kymo::eWasOpenForWrite;
  if (other == this)
    return Kymo::eOk;
  // Each lets what it holds of the two ids follow the trade.
  KyDbIdMapping traded;
  traded.assign(KyDbIdPair(objectId(), otherId, false));
  traded.assign(KyDbIdPair(otherId, objectId(), false));
  tradeHandles(*mDatabase, *this, *other);
  KyDbAccess::tradePersistentReactors(*this, *other);
  if (auto es = swapReferences(traded); es != Kymo::eOk)
    return es;
  HostWrite access(*other);
  return other->swapReferences(traded);
}

bool isKyDbObjectIdsInFlux()
{
  return idsInFlux > 0;
}

// ---- database operations ----

Kymo::ErrorStatus KyDbBlockReference::explodeToOwnerSpace(KyDbObjectIdArray& made) const
{
  KyDbDatabase* db = database();
  if (!db)
    return Kymo::eNoDatabase;
  auto* space = KyDbBlockTableRecord::cast(KyDbAccess::object(ownerId()));
  const auto* block = KyDbBlockTableRecord::cast(KyDbAccess::object(blockTableRecord()));
  if (!space || !block)
    return Kymo::eNotInBlock;
  // One placement only: an array of them isn't taken apart.
  if (const auto* array = KyDbMInsertBlock::cast(this);
      array && array->rows() * array->columns() > 1)
    return Kymo::eNotApplicable;
  KyDbIdMapping map(db, KyDb::kDcExplode);
  map.setOrigDb(db);
  CloneSession session;
  const KyGeMatrix3d placed = blockTransform();
  const std::size_t first = made.size();
  const Kymo::ErrorStatus es = runClone(*db, map, session, [&] {
    KyDbIdIterator it = block->newIterator();
    for (it.start(); !it.done(); it.step()) {
      KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead);
      if (!entity)
        return entity.status();
      KyDbEntity* copy = nullptr;
      if (auto es = entity->getTransformedCopy(placed, copy); es != Kymo::eOk)
        return es;
      KyDbObjectId id;
      HostWrite access(*space, HostWrite::kJoinOnly);
      if (auto es = space->appendKyDbEntity(id, std::unique_ptr<KyDbEntity>(copy)); es != Kymo::eOk)
        return es;
      map.assign(KyDbIdPair(it.objectId(), id, true, true, true));
      made.push_back(id);
    }
    return Kymo::eOk;
  });
  if (es != Kymo::eOk) {
    made.resize(first);
    return es;
  }
  // Each copy closes once more now that its ids point at the other copies.
  for (std::size_t i = first; i < made.size(); ++i)
    KyDbOpenGuard<KyDbObject> closing(made[i], KyDbOpenMode::eForWrite);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbDatabase::deepCloneObjects(const KyDbObjectIdArray& ids, KyDbObjectId owner,
                                                 KyDbIdMapping& idMap)
{
  if (auto es = checkIds(ids, this); es != Kymo::eOk)
    return es;
  KyDbObject* ownerObject = owner.database() == this ? KyDbAccess::object(owner) : nullptr;
  if (!ownerObject)
    return owner.isNull() ? Kymo::eNullObjectId : Kymo::eWrongDatabase;
  idMap.setDestDb(this);
  idMap.setOrigDb(this);
  mapOwners(ids, owner, idMap);
  CloneSession session;
  auto* dictionary = KyDbDictionary::cast(ownerObject);
  return runClone(*this, idMap, session, [&] {
    return cloneEach(ids, [&](const KyDbObject& source, KyDbObject*& clone) {
      const Kymo::ErrorStatus es = source.deepClone(ownerObject, clone, idMap, true);
      if (es != Kymo::eOk || !clone || !dictionary || dictionary->has(clone->objectId()))
        return es;
      HostWrite access(*dictionary);
      const std::string key = keyInOwner(source);
      return dictionary->setAt(dictionary->has(key) ? "*" : key, clone->objectId());
    });
  });
}

Kymo::ErrorStatus KyDbDatabase::wblockCloneObjects(const KyDbObjectIdArray& ids, KyDbObjectId owner,
                                                   KyDbIdMapping& idMap,
                                                   KyDb::DuplicateRecordCloning policy)
{
  if (ids.empty())
    return Kymo::eOk;
  KyDbDatabase* source = ids.front().database();
  if (auto es = checkIds(ids, source); es != Kymo::eOk)
    return es;
  KyDbObject* ownerObject = owner.database() == this ? KyDbAccess::object(owner) : nullptr;
  if (!ownerObject)
    return owner.isNull() ? Kymo::eNullObjectId : Kymo::eWrongDatabase;
  idMap.setDestDb(this);
  idMap.setOrigDb(source);
  idMap.setDeepCloneContext(KyDb::kDcWblkObjects);
  idMap.setDuplicateRecordCloning(policy);
  if (source != this)
    mapWellKnown(*source, *this, idMap);
  mapOwners(ids, owner, idMap);
  CloneSession session;
  return runClone(*this, idMap, session, [&] {
    fire([&](KyRxEventReactor& r) { r.beginWblockObjects(source, idMap); });
    return cloneEach(ids, [&](const KyDbObject& object, KyDbObject*& clone) {
      return object.wblockClone(ownerObject, clone, idMap, true);
    });
  });
}

namespace {
bool isLayoutName(const std::string& name)
{
  return kydbSymbolNamesEqual(name, "*Model_Space") || kydbSymbolNamesEqual(name, "*Paper_Space");
}

/// An insert between its begin event and its end or abort event.
Kymo::ErrorStatus runInsert(KyDbDatabase& destination, KyDbDatabase& source,
                            KyDbBlockTableRecord& block, KyDbIdMapping& map,
                            const std::function<void()>& before)
{
  map.setDestDb(&destination);
  map.setOrigDb(&source);
  mapWellKnown(source, destination, map);
  before();
  CloneSession session;
  // Applications merge their own dictionaries at the "other" event, before
  // the host merges what is left of the named dictionaries.
  const Kymo::ErrorStatus es = runClone(destination, map, session, [&] {
    if (auto es = cloneDrawing(source, destination, block, map, false); es != Kymo::eOk)
      return es;
    fire([&](KyRxEventReactor& r) { r.otherInsert(&destination, map, &source); });
    return mergeNamedObjects(source, destination, map);
  });
  if (es != Kymo::eOk)
    fire([&](KyRxEventReactor& r) { r.abortInsert(&destination); });
  return es;
}
} // namespace

Kymo::ErrorStatus KyDbDatabase::insert(KyDbObjectId& blockId, const std::string& blockName,
                                       KyDbDatabase* source, KyDb::DuplicateRecordCloning policy)
{
  blockId = {};
  if (auto es = checkSource(source, this); es != Kymo::eOk)
    return es;
  KyDbBlockTableRecord* block = nullptr;
  if (isLayoutName(blockName)) {
    const KyDbObjectId layout =
        kydbSymbolNamesEqual(blockName, "*Model_Space") ? modelSpaceId() : paperSpaceId();
    block = KyDbBlockTableRecord::cast(KyDbAccess::object(layout));
  } else if (auto es = addBlock(*this, blockName, {}, source->insbase(), block); es != Kymo::eOk)
    return es;
  KyDbIdMapping map(this, KyDb::kDcInsert, policy);
  const Kymo::ErrorStatus es = runInsert(*this, *source, *block, map, [&] {
    fire([&](KyRxEventReactor& r) { r.beginInsert(this, blockName.c_str(), source); });
  });
  if (es != Kymo::eOk) {
    if (!block->isLayout())
      eraseWithEntities(*block);
    return es;
  }
  blockId = block->objectId();
  fire([&](KyRxEventReactor& r) { r.endInsert(this); });
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbDatabase::insert(const KyGeMatrix3d& xform, KyDbDatabase* source,
                                       KyDb::DuplicateRecordCloning policy)
{
  if (auto es = checkSource(source, this); es != Kymo::eOk)
    return es;
  auto* block = KyDbBlockTableRecord::cast(KyDbAccess::object(modelSpaceId()));
  if (!block)
    return Kymo::eNoDatabase;
  KyDbIdMapping map(this, KyDb::kDcInsertCopy, policy);
  if (auto es = runInsert(
          *this, *source, *block, map,
          [&] { fire([&](KyRxEventReactor& r) { r.beginInsert(this, xform, source); }); });
      es != Kymo::eOk)
    return es;
  for (const KyDbIdPair& pair : map.pairs())
    if (auto* entity = pair.isPrimary() && pair.isCloned()
                           ? KyDbEntity::cast(KyDbAccess::object(pair.value()))
                           : nullptr) {
      HostWrite access(*entity);
      entity->transformBy(xform);
    }
  fire([&](KyRxEventReactor& r) { r.endInsert(this); });
  return Kymo::eOk;
}

namespace {
/// A write-block into a new drawing: `begin` sends its begin event once the
/// clone has begun; `copy` fills the new drawing.
Kymo::ErrorStatus runWblock(KyDbDatabase& source, std::unique_ptr<KyDbDatabase>& output,
                            KyDb::DuplicateRecordCloning policy,
                            const std::function<void(KyDbDatabase&)>& begin,
                            const std::function<Kymo::ErrorStatus(KyDbIdMapping&)>& copy)
{
  output.reset();
  auto written = std::make_unique<KyDbDatabase>();
  copyHeader(source, *written);
  fire([&](KyRxEventReactor& r) { r.wblockNotice(&source); });
  KyDbIdMapping map(written.get(), KyDb::kDcWblock, policy);
  map.setOrigDb(&source);
  mapWellKnown(source, *written, map);
  CloneSession session;
  const Kymo::ErrorStatus es = runClone(
      *written, map, session, [&] { return copy(map); },
      {.begun = [&] { begin(*written); },
       .other =
           [&] {
             fire([&](KyRxEventReactor& r) { r.otherWblock(written.get(), map, &source); });
           }});
  if (es != Kymo::eOk) {
    fire([&](KyRxEventReactor& r) { r.abortWblock(written.get()); });
    return es;
  }
  fire([&](KyRxEventReactor& r) { r.endWblock(written.get()); });
  output = std::move(written);
  return Kymo::eOk;
}

Kymo::ErrorStatus cloneEntitiesInto(const KyDbObjectIdArray& ids, KyDbDatabase& output,
                                    KyDbIdMapping& map)
{
  auto* space = KyDbBlockTableRecord::cast(KyDbAccess::object(output.modelSpaceId()));
  return cloneEach(ids, [&](const KyDbObject& entity, KyDbObject*& clone) {
    if (!entity.isKindOf(KyDbEntity::desc()))
      return Kymo::eNotAnEntity;
    return entity.wblockClone(space, clone, map, true);
  });
}
} // namespace

Kymo::ErrorStatus KyDbDatabase::wblock(std::unique_ptr<KyDbDatabase>& output,
                                       const KyDbObjectIdArray& ids, const KyGePoint3d& basePoint,
                                       KyDb::DuplicateRecordCloning policy)
{
  if (auto es = checkIds(ids, this); es != Kymo::eOk)
    return es;
  return runWblock(
      *this, output, policy,
      [&](KyDbDatabase& written) {
        written.setInsbase(basePoint);
        fire([&](KyRxEventReactor& r) { r.beginWblock(&written, this, basePoint); });
      },
      [&](KyDbIdMapping& map) {
        fire([&](KyRxEventReactor& r) { r.beginWblockObjects(this, map); });
        return cloneEntitiesInto(ids, *map.destDb(), map);
      });
}

Kymo::ErrorStatus KyDbDatabase::wblock(std::unique_ptr<KyDbDatabase>& output, KyDbObjectId blockId)
{
  auto* block = blockId.database() == this ? KyDbBlockTableRecord::cast(KyDbAccess::object(blockId))
                                           : nullptr;
  if (!block)
    return blockId.database() == this ? Kymo::eWrongObjectType : Kymo::eWrongDatabase;
  const KyDbObjectIdArray ids = liveIds(block->newIterator());
  return runWblock(
      *this, output, KyDb::kDrcIgnore,
      [&](KyDbDatabase& written) {
        written.setInsbase(block->origin());
        fire([&](KyRxEventReactor& r) { r.beginWblock(&written, this, blockId); });
      },
      [&](KyDbIdMapping& map) { return cloneEntitiesInto(ids, *map.destDb(), map); });
}

Kymo::ErrorStatus KyDbDatabase::wblock(std::unique_ptr<KyDbDatabase>& output)
{
  return runWblock(
      *this, output, KyDb::kDrcIgnore,
      [&](KyDbDatabase& written) {
        fire([&](KyRxEventReactor& r) { r.beginWblock(&written, this); });
      },
      [&](KyDbIdMapping& map) {
        KyDbDatabase& written = *map.destDb();
        auto* space = KyDbBlockTableRecord::cast(KyDbAccess::object(written.modelSpaceId()));
        return cloneDrawing(*this, written, *space, map, true);
      });
}

// ---- external references ----

namespace {
KyDbBlockTableRecord* xrefBlock(KyDbObjectId id, const KyDbDatabase* host)
{
  auto* block =
      id.database() == host ? KyDbBlockTableRecord::cast(KyDbAccess::object(id)) : nullptr;
  return block && block->isFromExternalReference() ? block : nullptr;
}

/// Erases what a reference showed; its dependent records stay for the next load.
void dropContents(KyDbBlockTableRecord& block)
{
  recordChange(block);
  std::vector<std::uint64_t>& entities = KyDbAccess::entities(block);
  for (std::uint64_t handle : entities)
    if (KyDbObject* entity = KyDbAccess::object(*block.database(), handle))
      eraseRecorded(*entity);
  entities.clear();
}

/// The live records of every table that depend on the reference ("xref|name").
KyDbObjectIdArray dependentRecords(const KyDbDatabase& db, const std::string& xrefName)
{
  KyDbObjectIdArray ids;
  for (int which = 0; which <= int(KyDbWellKnown::eViewportTable); ++which)
    if (auto* table = KyDbSymbolTable::cast(
            KyDbAccess::object(KyDbAccess::wellKnown(db, static_cast<KyDbWellKnown>(which)))))
      for (KyDbObjectId id : liveIds(table->newIterator()))
        if (auto* record = KyDbSymbolTableRecord::cast(KyDbAccess::object(id));
            record && plainName(record->getName(), xrefName))
          ids.push_back(id);
  return ids;
}

/// Files the object out through the filer (cleared first), as the host reads it.
void fileOut(const KyDbObject& object, KyDbDeepCloneFiler& filer)
{
  filer.clear();
  auto& readable = const_cast<KyDbObject&>(object);
  KyDbAccess::beginInternalRead(readable);
  object.qdfOutFields(&filer);
  KyDbAccess::endInternalRead(readable);
}

bool isPointer(KyDbDeepCloneFiler::IdKind kind)
{
  return kind == KyDbDeepCloneFiler::IdKind::kHardPointer ||
         kind == KyDbDeepCloneFiler::IdKind::kSoftPointer;
}

/// The handles that live objects of the drawing point at (ownership aside).
std::unordered_set<std::uint64_t> pointedAt(KyDbDatabase& db)
{
  std::unordered_set<std::uint64_t> handles;
  KyDbDeepCloneFiler filer(&db);
  KyDbAccess::contents(db).objects.forEach([&](KyDbObject& object) {
    if (object.isErased())
      return;
    fileOut(object, filer);
    for (const auto& [id, kind] : filer.notedIds())
      if (isPointer(kind))
        handles.insert(id.handle().value());
  });
  return handles;
}

/// Erases the records nothing live points at; a record that only erased ones
/// used goes too.
void eraseUnused(KyDbDatabase& db, const KyDbObjectIdArray& records)
{
  for (bool erased = true; erased;) {
    erased = false;
    const std::unordered_set<std::uint64_t> used = pointedAt(db);
    for (KyDbObjectId id : records) {
      KyDbObject* record = KyDbAccess::object(id);
      if (record && !record->isErased() && !used.count(id.handle().value())) {
        eraseWithEntities(*record);
        erased = true;
      }
    }
  }
}

/// Files pointers out as the records they were merged into.
class RedirectFiler : public KyDbDeepCloneFiler {
public:
  RedirectFiler(KyDbDatabase& db, const std::unordered_map<std::uint64_t, KyDbObjectId>& to)
      : KyDbDeepCloneFiler(&db, KyDb::kIdXlateFiler), mTo(to)
  {
  }
  Kymo::ErrorStatus writeHardPointerId(KyDbObjectId value) override
  {
    return KyDbDeepCloneFiler::writeHardPointerId(redirected(value));
  }
  Kymo::ErrorStatus writeSoftPointerId(KyDbObjectId value) override
  {
    return KyDbDeepCloneFiler::writeSoftPointerId(redirected(value));
  }

private:
  KyDbObjectId redirected(KyDbObjectId id) const
  {
    const auto found = mTo.find(id.handle().value());
    return found == mTo.end() ? id : found->second;
  }
  const std::unordered_map<std::uint64_t, KyDbObjectId>& mTo;
};

/// Records a bind merged into records of the drawing: whatever pointed at them
/// points at those records, and they go.
Kymo::ErrorStatus redirectMerged(KyDbDatabase& db, const KyDbIdMapping& map,
                                 const KyDbObjectIdArray& records)
{
  std::unordered_map<std::uint64_t, KyDbObjectId> merged;
  for (KyDbObjectId id : records)
    if (KyDbObjectId into = map.translated(id); !into.isNull() && into != id)
      merged.emplace(id.handle().value(), into);
  if (merged.empty())
    return Kymo::eOk;
  std::vector<KyDbObject*> pointing;
  KyDbDeepCloneFiler probe(&db);
  KyDbAccess::contents(db).objects.forEach([&](KyDbObject& object) {
    if (object.isErased())
      return;
    fileOut(object, probe);
    const auto& noted = probe.notedIds();
    if (std::any_of(noted.begin(), noted.end(), [&](const auto& id) {
          return isPointer(id.kind) && merged.count(id.id.handle().value());
        }))
      pointing.push_back(&object);
  });
  RedirectFiler filer(db, merged);
  for (KyDbObject* object : pointing) {
    HostWrite access(*object);
    fileOut(*object, filer);
    filer.rewind();
    if (auto es = object->qdfInFields(&filer); es != Kymo::eOk)
      return es;
  }
  for (const auto& [handle, into] : merged)
    eraseWithEntities(*KyDbAccess::object(db, handle));
  return Kymo::eOk;
}

/// Reads the referenced drawing: a path a user chose is opened only as a file.
Kymo::ErrorStatus readReferenced(KyDbDatabase& referenced, const std::string& path)
{
  std::error_code error;
  const std::filesystem::file_type type = std::filesystem::status(path, error).type();
  if (type == std::filesystem::file_type::not_found)
    return Kymo::eFileNotFound;
  if (type != std::filesystem::file_type::regular)
    return Kymo::eCantOpenFile;
  return referenced.readDrawingFile(path);
}

/// The reference's records that the loaded version no longer has go, unless
/// something still points at them.
void dropStaleRecords(KyDbDatabase& host, const KyDbBlockTableRecord& block,
                      const KyDbIdMapping& map)
{
  std::unordered_set<KyDbObjectId> loaded;
  for (const KyDbIdPair& pair : map.pairs())
    loaded.insert(pair.value());
  KyDbObjectIdArray stale;
  for (KyDbObjectId id : dependentRecords(host, block.getName()))
    if (!loaded.count(id))
      stale.push_back(id);
  eraseUnused(host, stale);
}

using XrefDatabase = std::shared_ptr<KyDbDatabase>;

/// One external-reference sub-command: it tells its start, end or abort
/// through `edge` and each reference's start and end through `item`, and keeps
/// the drawings it reads or lets go of alive until its end or abort has been
/// told, so that those events can still name what the references showed.
class XrefSubcommand {
public:
  using Item = std::function<void(KyRxEventReactor&, int activity, const KyDbObjectId&)>;
  explicit XrefSubcommand(Item edge, Item item = {})
      : mEdge(std::move(edge)), mItem(item ? std::move(item) : mEdge)
  {
  }
  void tell(int activity, const KyDbObjectId& id = {})
  {
    const Item& event =
        activity == KyRx::kXrefItemStart || activity == KyRx::kXrefItemEnd ? mItem : mEdge;
    fire([&](KyRxEventReactor& r) { event(r, activity, id); });
  }
  XrefDatabase readAside() { return keep(std::make_shared<KyDbDatabase>(false)); }
  XrefDatabase keep(XrefDatabase database)
  {
    if (database)
      mKept.push_back(database);
    return database;
  }

private:
  Item mEdge, mItem;
  std::vector<XrefDatabase> mKept;
};

using XrefGraph = std::unordered_map<std::uint64_t, XrefDatabase>;

XrefGraph& xrefGraphOf(KyDbDatabase& host)
{
  return KyDbAccess::contents(host).xrefDatabases;
}

/// Lets go of the drawing the block showed, and of the drawings of the
/// references it carried ("block|inner"), which the sub-command keeps to its end.
void releaseXrefDatabase(KyDbDatabase& host, const KyDbBlockTableRecord& block,
                         const KyDbObjectIdArray& records, XrefSubcommand& command)
{
  XrefGraph& graph = xrefGraphOf(host);
  const auto release = [&](std::uint64_t handle) {
    const auto found = graph.find(handle);
    if (found == graph.end())
      return false;
    command.keep(found->second);
    kydbSetXrefDatabase(host, handle, nullptr);
    return true;
  };
  release(block.handle().value());
  for (KyDbObjectId id : records)
    if (auto* nested = KyDbBlockTableRecord::cast(KyDbAccess::object(id));
        nested && release(id.handle().value()) && nested->isFromExternalReference())
      KyDbAccess::setXrefStatus(*nested, KyDb::kXrfUnloaded);
}

void releaseXrefDatabase(KyDbDatabase& host, const KyDbBlockTableRecord& block,
                         XrefSubcommand& command)
{
  releaseXrefDatabase(host, block, dependentRecords(host, block.getName()), command);
}

/// The files being loaded, outermost first: a drawing that references itself,
/// directly or further down, leaves that reference unresolved.
std::vector<std::filesystem::path>& filesLoading()
{
  static std::vector<std::filesystem::path> loading;
  return loading;
}

Kymo::ErrorStatus loadXref(KyDbDatabase& host, KyDbBlockTableRecord& block, XrefSubcommand& command,
                           bool keepOnFailure = false);

/// A drawing read as a reference loads the references it carries itself (its
/// overlays aside); one that can't be read keeps what its file showed.
void loadNestedXrefs(KyDbDatabase& referenced, XrefSubcommand& command)
{
  auto* table = KyDbBlockTable::cast(KyDbAccess::object(referenced.blockTableId()));
  if (!table)
    return;
  for (KyDbObjectId id : liveIds(table->newIterator()))
    if (auto* nested = KyDbBlockTableRecord::cast(KyDbAccess::object(id));
        nested && nested->isFromExternalReference() && !nested->isFromOverlayReference())
      loadXref(referenced, *nested, command, true);
}

/// What the load of a carried reference made of the inner drawing's objects,
/// taken on through the outer load to the copies it made here.
std::vector<std::pair<std::uint64_t, std::uint64_t>>
chainedLoaded(const KyDbDatabase& referenced, std::uint64_t handle, const KyDbIdMapping& map)
{
  std::vector<std::pair<std::uint64_t, std::uint64_t>> chained;
  const auto& all = KyDbAccess::contents(referenced).xrefLoadedHandles;
  const auto loaded = all.find(handle);
  if (loaded == all.end())
    return chained;
  for (const auto& [inner, there] : loaded->second)
    if (const KyDbObjectId here =
            map.translated(KyDbObjectId(referenced.serial(), KyDbHandle(there)));
        !here.isNull())
      chained.emplace_back(inner, here.handle().value());
  return chained;
}

/// The host's copies of the references the drawing carried show the drawings
/// those loaded, and remember what those loads made of them here.
void linkNestedXrefs(KyDbDatabase& host, KyDbDatabase& referenced, const KyDbIdMapping& map)
{
  for (const auto& [handle, shown] : xrefGraphOf(referenced)) {
    KyDbObjectId inner;
    if (referenced.getKyDbObjectId(inner, KyDbHandle(handle)) != Kymo::eOk)
      continue;
    auto* copy = KyDbBlockTableRecord::cast(KyDbAccess::object(map.translated(inner)));
    if (!copy || copy->database() != &host || !copy->isFromExternalReference())
      continue;
    kydbSetXrefDatabase(host, copy->handle().value(), shown);
    KyDbAccess::contents(host).xrefLoadedHandles[copy->handle().value()] =
        chainedLoaded(referenced, handle, map);
    KyDbAccess::setXrefStatus(*copy, KyDb::kXrfResolved);
  }
}

using HostItem = void (KyRxEventReactor::*)(KyDbDatabase*, int, const KyDbObjectId&);

XrefSubcommand::Item hostItem(KyDbDatabase& host, HostItem event)
{
  return [&host, event](KyRxEventReactor& r, int activity, const KyDbObjectId& id) {
    (r.*event)(&host, activity, id);
  };
}

/// Keeps which object of the referenced drawing each loaded one stands for.
void rememberLoaded(KyDbDatabase& host, const KyDbBlockTableRecord& block,
                    const KyDbDatabase& referenced, const KyDbIdMapping& map)
{
  auto& loaded = KyDbAccess::contents(host).xrefLoadedHandles[block.handle().value()];
  loaded.clear();
  for (const KyDbIdPair& pair : map.pairs())
    if (pair.key().database() == &referenced && !pair.value().isNull())
      loaded.emplace_back(pair.key().handle().value(), pair.value().handle().value());
}

/// A bind maps the referenced drawing's objects too, as if it cloned them
/// from there: each to the copy of what its load made of it, else to that.
void mapReferenced(const KyDbDatabase& host, const KyDbBlockTableRecord& block, KyDbIdMapping& map)
{
  const KyDbDatabase* referenced = block.xrefDatabase();
  const auto& all = KyDbAccess::contents(host).xrefLoadedHandles;
  const auto loaded = all.find(block.handle().value());
  if (!referenced || loaded == all.end())
    return;
  for (const auto& [there, here] : loaded->second) {
    const KyDbObjectId local(host.serial(), KyDbHandle(here));
    const KyDbObjectId copy = map.translated(local);
    map.assign(KyDbIdPair(KyDbObjectId(referenced->serial(), KyDbHandle(there)),
                          copy.isNull() ? local : copy, false));
  }
}

/// Reads the referenced drawing, with the references it carries, and copies
/// its model space into the block by a symbol-table merge; dependent records of
/// an earlier load are refreshed in place (their ids kept). The block's drawing
/// keeps the drawing read while the reference stays loaded. `keepOnFailure`:
/// a file that can't be read leaves what the block showed.
Kymo::ErrorStatus loadXref(KyDbDatabase& host, KyDbBlockTableRecord& block, XrefSubcommand& command,
                           bool keepOnFailure)
{
  std::error_code error;
  const std::filesystem::path file = std::filesystem::weakly_canonical(block.pathName(), error);
  if (std::ranges::find(filesLoading(), file) != filesLoading().end()) {
    KyDbAccess::setXrefStatus(block, KyDb::kXrfUnresolved);
    return Kymo::eInvalidInput;
  }
  const XrefDatabase read = command.readAside();
  KyDbDatabase& referenced = *read;
  if (auto es = readReferenced(referenced, block.pathName()); es != Kymo::eOk) {
    KyDbAccess::setXrefStatus(block, es == Kymo::eFileNotFound ? KyDb::kXrfFileNotFound
                                                               : KyDb::kXrfUnresolved);
    return es;
  }
  KyDbAccess::setXrefBlockId(referenced, block.objectId());
  filesLoading().push_back(file);
  loadNestedXrefs(referenced, command);
  filesLoading().pop_back();
  if (keepOnFailure)
    dropContents(block);
  fire([&](KyRxEventReactor& r) { r.beginAttach(&host, block.pathName().c_str(), &referenced); });
  KyDbIdMapping map(&host, KyDb::kDcSymTableMerge, KyDb::kDrcXrefMangleName);
  map.setOrigDb(&referenced);
  mapWellKnown(referenced, host, map);
  // Linked first, so that what copies its records can already name the drawing.
  kydbSetXrefDatabase(host, block.handle().value(), read);
  CloneSession session;
  session.xrefName = block.getName();
  session.xref = XrefClone::kLoad;
  const Kymo::ErrorStatus es = runClone(
      host, map, session, [&] { return cloneDrawing(referenced, host, block, map, false); },
      {.begun = {},
       .other = [&] { fire([&](KyRxEventReactor& r) { r.otherAttach(&host, &referenced); }); }});
  if (es != Kymo::eOk) {
    kydbSetXrefDatabase(host, block.handle().value(), nullptr);
    fire([&](KyRxEventReactor& r) { r.abortAttach(&referenced); });
    KyDbAccess::setXrefStatus(block, KyDb::kXrfUnresolved);
    return es;
  }
  dropStaleRecords(host, block, map);
  KyDbAccess::setXrefStatus(block, KyDb::kXrfResolved);
  rememberLoaded(host, block, referenced, map);
  linkNestedXrefs(host, referenced, map);
  fire([&](KyRxEventReactor& r) { r.endAttach(&host); });
  return Kymo::eOk;
}

Kymo::ErrorStatus reloadXref(KyDbDatabase& host, KyDbBlockTableRecord& block,
                             XrefSubcommand& command)
{
  dropContents(block);
  releaseXrefDatabase(host, block, command);
  return loadXref(host, block, command);
}

/// The bind made the references that the bound one carried ordinary blocks too.
void unmakeNestedXrefs(const KyDbIdMapping& map, const KyDbObjectIdArray& records)
{
  for (KyDbObjectId id : records) {
    KyDbIdPair pair(id, {}, false);
    auto* block = map.compute(pair) && pair.isCloned()
                      ? KyDbBlockTableRecord::cast(KyDbAccess::object(pair.value()))
                      : nullptr;
    if (!block || !block->isFromExternalReference())
      continue;
    HostWrite access(*block);
    block->setOverlaid(false);
    block->setPathName({});
  }
}

/// Binds a loaded reference with a bind clone: its dependent records are copied
/// under their bound names (or merged by plain name) and take over their ids,
/// what it shows is copied into the block, which becomes an ordinary block;
/// so do the references it carries.
Kymo::ErrorStatus bindXref(KyDbDatabase& host, KyDbBlockTableRecord& block, bool insertStyle,
                           XrefSubcommand& command)
{
  if (block.xrefStatus() != KyDb::kXrfResolved)
    return Kymo::eXrefNotLoaded;
  const KyDbObjectIdArray shown = liveIds(block.newIterator());
  const KyDbObjectIdArray records = dependentRecords(host, block.getName());
  KyDbIdMapping map(&host, insertStyle ? KyDb::kDcXrefInsert : KyDb::kDcXrefBind,
                    insertStyle ? KyDb::kDrcIgnore : KyDb::kDrcXrefMangleName);
  map.setOrigDb(&host);
  map.assign(KyDbIdPair(block.objectId(), block.objectId(), false));
  CloneSession session;
  session.xrefName = block.getName();
  session.xref = insertStyle ? XrefClone::kBindInsert : XrefClone::kBind;
  if (auto es =
          runClone(host, map, session,
                   [&] {
                     if (auto es = cloneEach(records,
                                             [&](const KyDbObject& record, KyDbObject*& clone) {
                                               return record.wblockClone(&host, clone, map, false);
                                             });
                         es != Kymo::eOk)
                       return es;
                     if (auto es = cloneEach(shown,
                                             [&](const KyDbObject& entity, KyDbObject*& clone) {
                                               return entity.deepClone(&block, clone, map, true);
                                             });
                         es != Kymo::eOk)
                       return es;
                     mapReferenced(host, block, map);
                     for (KyDbObjectId id : records)
                       if (const auto* nested = KyDbBlockTableRecord::cast(KyDbAccess::object(id)))
                         mapReferenced(host, *nested, map);
                     return Kymo::eOk;
                   });
      es != Kymo::eOk)
    return es;
  recordChange(block);
  std::vector<std::uint64_t>& entities = KyDbAccess::entities(block);
  for (KyDbObjectId id : shown) {
    std::erase(entities, id.handle().value());
    eraseRecorded(*KyDbAccess::object(id));
  }
  if (auto es = redirectMerged(host, map, records); es != Kymo::eOk)
    return es;
  unmakeNestedXrefs(map, records);
  releaseXrefDatabase(host, block, records, command);
  HostWrite access(block);
  block.setOverlaid(false);
  return block.setPathName({});
}

/// Detaches a reference: its instances in layouts, the block with what it shows
/// and the dependent records nothing else uses go. A reference that other
/// blocks still show is refused (eDuplicateUsage).
Kymo::ErrorStatus detachXref(KyDbDatabase& host, KyDbBlockTableRecord& block,
                             XrefSubcommand& command)
{
  std::vector<KyDbObject*> instances;
  bool nested = false;
  KyDbAccess::contents(host).objects.forEach([&](KyDbObject& object) {
    const auto* reference = KyDbBlockReference::cast(&object);
    if (!reference || object.isErased() || reference->blockTableRecord() != block.objectId())
      return;
    const auto* owner = KyDbBlockTableRecord::cast(KyDbAccess::object(object.ownerId()));
    if (owner && owner->isLayout())
      instances.push_back(&object);
    else if (owner && !owner->isErased() && owner != &block)
      nested = true;
  });
  if (nested)
    return Kymo::eDuplicateUsage;
  for (KyDbObject* instance : instances)
    eraseRecorded(*instance);
  releaseXrefDatabase(host, block, command);
  eraseWithEntities(block);
  eraseUnused(host, dependentRecords(host, block.getName()));
  return Kymo::eOk;
}

Kymo::ErrorStatus checkXrefs(const KyDbDatabase& host, const KyDbObjectIdArray& ids)
{
  for (KyDbObjectId id : ids)
    if (!xrefBlock(id, &host))
      return id.database() == &host ? Kymo::eNotApplicable : Kymo::eWrongDatabase;
  return Kymo::eOk;
}

using EachXref = std::function<Kymo::ErrorStatus(KyDbBlockTableRecord&, XrefSubcommand&)>;

/// Runs `each` on every reference block between the sub-command's events; the
/// first failure aborts the sub-command.
Kymo::ErrorStatus runXrefItems(KyDbDatabase& host, const KyDbObjectIdArray& ids,
                               XrefSubcommand& command, const EachXref& each)
{
  if (auto es = checkXrefs(host, ids); es != Kymo::eOk)
    return es;
  command.tell(KyRx::kXrefStart);
  for (KyDbObjectId id : ids) {
    command.tell(KyRx::kXrefItemStart, id);
    if (auto es = each(*xrefBlock(id, &host), command); es != Kymo::eOk) {
      command.tell(KyRx::kXrefAbort, id);
      return es;
    }
    command.tell(KyRx::kXrefItemEnd, id);
  }
  command.tell(KyRx::kXrefEnd);
  return Kymo::eOk;
}
} // namespace

Kymo::ErrorStatus KyDbDatabase::attachXref(KyDbObjectId& xrefBlockId, const std::string& path,
                                           const std::string& blockName, bool overlay)
{
  xrefBlockId = {};
  if (path.empty())
    return Kymo::eInvalidInput;
  KyDbBlockTableRecord* block = nullptr;
  if (auto es = addBlock(*this, blockName, path, KyGePoint3d(), block); es != Kymo::eOk)
    return es;
  xrefBlockId = block->objectId();
  if (overlay) {
    HostWrite access(*block);
    block->setOverlaid(true);
  }
  const auto event = overlay ? &KyRxEventReactor::xrefSubcommandOverlayItem
                             : &KyRxEventReactor::xrefSubcommandAttachItem;
  XrefSubcommand command(
      [this, event, &path](KyRxEventReactor& r, int activity, const KyDbObjectId&) {
        (r.*event)(this, activity, path.c_str());
      });
  command.tell(KyRx::kXrefStart);
  command.tell(KyRx::kXrefItemStart);
  if (auto es = loadXref(*this, *block, command); es != Kymo::eOk) {
    command.tell(KyRx::kXrefAbort);
    return es;
  }
  command.tell(KyRx::kXrefItemEnd);
  command.tell(KyRx::kXrefEnd);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbDatabase::reloadXrefs(const KyDbObjectIdArray& xrefBlockIds)
{
  XrefSubcommand command(hostItem(*this, &KyRxEventReactor::xrefSubcommandReloadItem));
  return runXrefItems(*this, xrefBlockIds, command,
                      [this](KyDbBlockTableRecord& block, XrefSubcommand& reloading) {
                        return reloadXref(*this, block, reloading);
                      });
}

Kymo::ErrorStatus KyDbDatabase::unloadXrefs(const KyDbObjectIdArray& xrefBlockIds)
{
  XrefSubcommand command(hostItem(*this, &KyRxEventReactor::xrefSubcommandUnloadItem));
  return runXrefItems(*this, xrefBlockIds, command,
                      [this](KyDbBlockTableRecord& block, XrefSubcommand& unloading) {
                        dropContents(block);
                        releaseXrefDatabase(*this, block, unloading);
                        KyDbAccess::setXrefStatus(block, KyDb::kXrfUnloaded);
                        return Kymo::eOk;
                      });
}

Kymo::ErrorStatus KyDbDatabase::bindXrefs(const KyDbObjectIdArray& xrefBlockIds, bool insertStyle)
{
  XrefSubcommand command(hostItem(*this, &KyRxEventReactor::xrefSubcommandBindItem));
  return runXrefItems(*this, xrefBlockIds, command,
                      [this, insertStyle](KyDbBlockTableRecord& block, XrefSubcommand& binding) {
                        return bindXref(*this, block, insertStyle, binding);
                      });
}

Kymo::ErrorStatus KyDbDatabase::detachXrefs(const KyDbObjectIdArray& xrefBlockIds)
{
  XrefSubcommand command(hostItem(*this, &KyRxEventReactor::xrefSubcommandDetachItem));
  return runXrefItems(*this, xrefBlockIds, command,
                      [this](KyDbBlockTableRecord& block, XrefSubcommand& detaching) {
                        return detachXref(*this, block, detaching);
                      });
}

Kymo::ErrorStatus KyDbDatabase::setXrefPath(KyDbObjectId xrefBlockId, const std::string& path)
{
  if (path.empty())
    return Kymo::eInvalidInput;
  XrefSubcommand command(
      [xrefBlockId, &path](KyRxEventReactor& r, int activity, const KyDbObjectId&) {
        r.xrefSubcommandPathItem(activity, xrefBlockId, path.c_str());
      },
      hostItem(*this, &KyRxEventReactor::xrefSubcommandReloadItem));
  return runXrefItems(*this, {xrefBlockId}, command,
                      [&](KyDbBlockTableRecord& block, XrefSubcommand& reloading) {
                        {
                          HostWrite access(block);
                          block.setPathName(path);
                        }
                        return reloadXref(*this, block, reloading);
                      });
}
