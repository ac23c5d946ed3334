// KyDbDictionary.cpp - dictionaries and xrecords.
#include "KyDbDictionary.h"

#include <algorithm>
#include <cctype>

#include "KyDbAccess.h"
#include "KyDbDxfGroups.h"
#include "KyDbQdfFiler.h"
#include "KyRxClass.h"

// Keeps named entries as a map from the upper-cased key to the key as spelled and the object's
// handle, so an id is rebuilt from the drawing's serial at a lookup. Changes are checked first,
// then `assertWriteEnabled` is asked, and then the map and the owner of the object entered or
// removed are brought into step. Reading goes through a local map that takes the place of the old
// one at the end. The dictionary with default adds one handle that counts as long as it names a
// live entry; the xrecord files a plain list of group-coded items.
KYRX_DEFINE_MEMBERS_DXF(KyDbDictionary, KyDbObject, 0, 0, 0, KYDB_CREATOR(KyDbDictionary),
                        "DICTIONARY", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbDictionaryWithDefault, KyDbDictionary, 0, 0, 0,
                        KYDB_CREATOR(KyDbDictionaryWithDefault), "KYDBDICTIONARYWDFLT", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbXrecord, KyDbObject, 0, 0, 0, KYDB_CREATOR(KyDbXrecord), "XRECORD",
                        nullptr)

namespace {
// Works byte by byte through the C library's case rules, so "Door" and "DOOR" both give "DOOR".
// Lookups and insertions must both go through it, or an entry would be stored under a key that no
// search finds.
std::string upperKey(const std::string& key)
{
  std::string upper = key;
  // `toupper` is undefined for negative values other than EOF, hence the step through unsigned
  // char for bytes above 127.
  for (char& c : upper)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}
} // namespace

// The id is cleared first, so it is null on eKeyNotFound; with eWasErased it still names the
// erased object. A dictionary in no drawing finds nothing, as there is no serial to build an id
// from.
Kymo::ErrorStatus KyDbDictionary::getAt(const std::string& key, KyDbObjectId& id) const
{
  id = {};
  auto found = mEntries.find(upperKey(key));
  if (found == mEntries.end() || !database())
    return Kymo::eKeyNotFound;
  id = KyDbObjectId(database()->serial(), KyDbHandle(found->second.handle));
  return id.isErased() ? Kymo::eWasErased : Kymo::eOk;
}

// An erased entry counts as absent here, since `getAt` then returns eWasErased. The overload by id
// differs: it asks `nameAt`, which doesn't look at the erased state.
bool KyDbDictionary::has(const std::string& key) const
{
  KyDbObjectId id;
  return getAt(key, id) == Kymo::eOk;
}

bool KyDbDictionary::has(KyDbObjectId id) const
{
  std::string key;
  return nameAt(id, key) == Kymo::eOk;
}

// Everything that can be refused is tested before the object goes into the drawing, so an empty
// key or a closed dictionary leaves no stray object behind. The object is added with this
// dictionary as owner, so the overload it ends in finds the ownership already right.
Kymo::ErrorStatus KyDbDictionary::setAt(const std::string& key, std::unique_ptr<KyDbObject> object,
                                        KyDbObjectId& id)
{
  id = {};
  if (!object)
    return Kymo::eNullPtr;
  if (!database())
    return Kymo::eNoDatabase;
  if (key.empty())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = database()->addObject(std::move(object), id, objectId()); es != Kymo::eOk)
    return es;
  return setAt(key, id);
}

// Enters the id under its key in four steps: settle the name, erase the object that held the key,
// take over ownership, write the entry.
Kymo::ErrorStatus KyDbDictionary::setAt(const std::string& key, KyDbObjectId id)
{
  if (key.empty())
    return Kymo::eInvalidInput;
  if (id.isNull())
    return Kymo::eNullObjectId;
  if (!database() || id.database() != database())
    return database() ? Kymo::eWrongDatabase : Kymo::eNoDatabase;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  std::string name = key;
  // The counter goes up until a free name turns up: at 2, with "*A3" already taken, the new entry
  // becomes "*A4". The write check stands before this because the counter is a filed field.
  if (key == "*" || upperKey(key) == "*A") {
    do
      name = "*A" + std::to_string(++mAnonymousCount);
    while (mEntries.count(upperKey(name)));
  }
  const std::string upper = upperKey(name);
  // Entering the same object under its own key again must not erase it, so the handles are
  // compared; such a call just renews the spelling of the key.
  if (auto present = mEntries.find(upper);
      present != mEntries.end() && present->second.handle != id.handle().value()) {
    // The replaced object was owned here; left alone it would belong to nobody.
    KyDbOpenGuard<KyDbObject> old(
        KyDbObjectId(database()->serial(), KyDbHandle(present->second.handle)),
        KyDbOpenMode::eForWrite);
    if (old)
      old->erase();
  }
  {
    KyDbObject* entry = KyDbAccess::object(id);
    if (entry && entry->ownerId() != objectId()) {
      KyDbOpenGuard<KyDbObject> owned(id, KyDbOpenMode::eForWrite, true);
      // eWasOpenForWrite is let through: the object is already open elsewhere, so the owner is set
      // directly through `KyDbAccess` below instead of by way of the guard.
      if (owned.status() != Kymo::eOk && owned.status() != Kymo::eWasOpenForWrite)
        return owned.status();
      if (owned)
        owned->setOwnerId(objectId());
      else
        KyDbAccess::setOwner(*entry, handle().value());
    }
  }
  mEntries[upper] = Entry{name, id.handle().value()};
  return Kymo::eOk;
}

// The object is neither erased nor changed beyond its owner, which becomes null.
Kymo::ErrorStatus KyDbDictionary::remove(const std::string& key, KyDbObjectId* removed)
{
  auto found = mEntries.find(upperKey(key));
  if (found == mEntries.end())
    return Kymo::eKeyNotFound;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The id is built before the erase, which invalidates `found`.
  const KyDbObjectId id(database() ? database()->serial() : 0, KyDbHandle(found->second.handle));
  mEntries.erase(found);
  if (KyDbObject* entry = KyDbAccess::object(id)) {
    KyDbOpenGuard<KyDbObject> owned(id, KyDbOpenMode::eForWrite, true);
    if (owned)
      owned->setOwnerId({});
    else
      KyDbAccess::setOwner(*entry, 0);
  }
  if (removed)
    *removed = id;
  return Kymo::eOk;
}

// A linear search, as the map is ordered by key. The drawing is compared first because a handle
// identifies an object within one drawing only. An object entered under two keys gives the first
// in key order; `key` is left alone on failure.
Kymo::ErrorStatus KyDbDictionary::nameAt(KyDbObjectId id, std::string& key) const
{
  if (!database() || id.database() != database())
    return Kymo::eKeyNotFound;
  for (const auto& [upper, entry] : mEntries)
    if (entry.handle == id.handle().value()) {
      key = entry.key;
      return Kymo::eOk;
    }
  return Kymo::eKeyNotFound;
}

Kymo::ErrorStatus KyDbDictionary::setName(const std::string& oldKey, const std::string& newKey)
{
  auto found = mEntries.find(upperKey(oldKey));
  if (found == mEntries.end())
    return Kymo::eKeyNotFound;
  if (newKey.empty())
    return Kymo::eInvalidInput;
  const std::string upper = upperKey(newKey);
  // A change of case alone, "Door" to "DOOR", maps to the entry's own key and must not count as a
  // duplicate.
  if (upper != found->first && mEntries.count(upper))
    return Kymo::eDuplicateKey;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The handle is copied out before the erase makes `found` invalid. Erasing first also keeps a
  // change of case from removing the entry just written.
  const std::uint64_t handle = found->second.handle;
  mEntries.erase(found);
  mEntries[upper] = Entry{newKey, handle};
  return Kymo::eOk;
}

// Returns a snapshot, so callers may change the dictionary while they walk it. Entries whose
// object is erased or gone stay in the map but don't appear here.
std::vector<std::pair<std::string, KyDbObjectId>> KyDbDictionary::entries() const
{
  std::vector<std::pair<std::string, KyDbObjectId>> live;
  if (!database())
    return live;
  for (const auto& [upper, entry] : mEntries) {
    const KyDbObjectId id(database()->serial(), KyDbHandle(entry.handle));
    if (id.isValid() && !id.isErased())
      live.emplace_back(entry.key, id);
  }
  return live;
}

// Builds the full list to count it, so the cost grows with the dictionary; the size of `mEntries`
// would include erased entries.
std::size_t KyDbDictionary::numEntries() const
{
  return entries().size();
}

// Carries an erase or its reversal on to the owned objects; soft entries are left alone. The
// entries stay in the map when erased, which is how the reversal finds the objects again.
Kymo::ErrorStatus KyDbDictionary::subErase(bool erasing)
{
  if (auto es = KyDbObject::subErase(erasing); es != Kymo::eOk)
    return es;
  if (!mHard || !database())
    return Kymo::eOk;
  for (const auto& [upper, entry] : mEntries) {
    KyDbOpenGuard<KyDbObject> owned(KyDbObjectId(database()->serial(), KyDbHandle(entry.handle)),
                                    KyDbOpenMode::eForWrite, true);
    // Objects already in the wanted state are passed over.
    if (owned && owned->isErased() != erasing)
      owned->erase(erasing);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbDictionary::audit(KyDbAuditInfo* info)
{
  if (auto es = KyDbObject::audit(info); es != Kymo::eOk)
    return es;
  // Counting happens in pass 1 alone, so a further pass doesn't report the same entries again.
  if (!info || info->pass() != 1 || !database() || isErased())
    return Kymo::eOk;
  auto lost = [this](const auto& entry) {
    return !KyDbAccess::object(*database(), entry.second.handle);
  };
  const auto missing = std::ranges::count_if(mEntries, lost);
  if (missing == 0)
    return Kymo::eOk;
  // Without write access the loss is still reported, but nothing is removed and nothing counted as
  // fixed.
  const bool fix = info->fixErrors() && assertWriteEnabled() == Kymo::eOk;
  info->errorsFound(int(missing));
  info->printError(isA()->name() + " " + handle().text(),
                   std::to_string(missing) + " entries of " + ownKey(), "missing",
                   fix ? "Removed" : "");
  if (fix) {
    std::erase_if(mEntries, lost);
    info->errorsFixed(int(missing));
  }
  return Kymo::eOk;
}

// Falls back to the handle when the owner can't be opened as a dictionary or doesn't list this
// one.
std::string KyDbDictionary::ownKey() const
{
  KyDbOpenGuard<KyDbDictionary> owner(ownerId(), KyDbOpenMode::eForRead);
  std::string key;
  if (!owner || owner->nameAt(objectId(), key) != Kymo::eOk)
    key = handle().text();
  return key;
}

Kymo::ErrorStatus KyDbDictionary::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbObject::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // A file gets live entries only. The other filers get the erased and lost ones too, so that an
  // image taken through them gives back the same map.
  const bool dropErased = filer->filerType() == KyDb::kFileFiler;
  std::vector<const Entry*> kept;
  for (const auto& [upper, entry] : mEntries) {
    const KyDbObject* object = database() ? KyDbAccess::object(*database(), entry.handle) : nullptr;
    if (!dropErased || (object && !object->isErased()))
      kept.push_back(&entry);
  }
  filer->writeBool(mHard);
  filer->writeUInt32(mAnonymousCount);
  // The count stands before the entries, which is why they are gathered first. The order of fields
  // here must match `qdfInFields`.
  filer->writeUInt32(static_cast<std::uint32_t>(kept.size()));
  for (const Entry* entry : kept) {
    filer->writeString(entry->key);
    const KyDbObjectId id(database() ? database()->serial() : 0, KyDbHandle(entry->handle));
    if (mHard)
      filer->writeHardOwnershipId(id);
    else
      filer->writeSoftOwnershipId(id);
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbDictionary::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbObject::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::uint32_t count = 0;
  filer->readBool(&mHard);
  filer->readUInt32(&mAnonymousCount);
  if (filer->readCount(&count, 12) != Kymo::eOk)
    return filer->filerStatus();
  // Entries gather in a local map, so a read that fails halfway leaves the old ones in place.
  // `mHard` and the counter have been overwritten by then.
  std::map<std::string, Entry> read;
  for (std::uint32_t i = 0; i < count && filer->filerStatus() == Kymo::eOk; ++i) {
    std::string key;
    KyDbObjectId id;
    filer->readString(&key);
    if (mHard)
      filer->readHardOwnershipId(&id);
    else
      filer->readSoftOwnershipId(&id);
    // A null id is an entry that a clone left behind.
    if (id.isNull() && filer->filerType() == KyDb::kIdXlateFiler)
      continue;
    // Keys that differ in case alone, such as "Door" and "DOOR", collide here and fail the read.
    if (key.empty() || !read.emplace(upperKey(key), Entry{key, id.handle().value()}).second)
      filer->setError(Kymo::eInvalidInput, "dictionary key \"" + key + "\" is empty or repeated");
  }
  if (filer->filerStatus() == Kymo::eOk)
    mEntries = std::move(read);
  return filer->filerStatus();
}

// The anonymous counter has no group. After a DXF read `setAt` may count from a lower number, and
// its search for a free name steps over those in use.
Kymo::ErrorStatus KyDbDictionary::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbObject::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbDictionary");
  filer->writeInt16(280, 0);
  filer->writeInt16(281, mHard ? 1 : 0);
  for (const auto& [key, id] : entries()) {
    filer->writeString(3, key);
    filer->writeObjectId(mHard ? 360 : 350, id);
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbDictionary::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbObject::dxfInFields(filer); es != Kymo::eOk)
    return es;
  if (!filer->atSubclassData("KyDbDictionary")) {
    filer->setError(Kymo::eDxfNotSupported, "subclass marker KyDbDictionary missing");
    return filer->filerStatus();
  }
  // Expects pairs: a group 3 with the key, then 350 or 360 with the object. Hardness comes from
  // group 281, not from which of the two codes was used. A repeated key replaces the earlier entry
  // here, where the binary read reports an error.
  std::map<std::string, Entry> read;
  KyDbDxfItem item, value;
  while (filer->readItem(&item) == Kymo::eOk) {
    if (item.code == 280)
      continue;
    if (item.code == 281) {
      mHard = item.asInt() != 0;
      continue;
    }
    // The foreign item goes back to the filer, because a derived class reads its own subclass data
    // after this.
    if (item.code != 3) {
      filer->pushBackItem();
      break;
    }
    if (filer->readItem(&value) != Kymo::eOk || (value.code != 350 && value.code != 360)) {
      filer->setError(Kymo::eInvalidDxfCode, "dictionary entry without object");
      return filer->filerStatus();
    }
    read[upperKey(item.asString())] = Entry{item.asString(), value.asObjectId().handle().value()};
  }
  mEntries = std::move(read);
  return filer->filerStatus();
}

// ---- dictionary with default ----

KyDbObjectId KyDbDictionaryWithDefault::defaultId() const
{
  if (!mDefault || !database())
    return {};
  const KyDbObjectId id(database()->serial(), KyDbHandle(mDefault));
  // Removing an entry doesn't reset `mDefault`, so membership is asked at each call. `has` by id
  // accepts erased entries, hence the second test.
  return has(id) && !id.isErased() ? id : KyDbObjectId();
}

Kymo::ErrorStatus KyDbDictionaryWithDefault::setDefaultId(KyDbObjectId id)
{
  if (id.isNull())
    return Kymo::eNullObjectId;
  if (!has(id))
    return Kymo::eKeyNotFound;
  return setField(mDefault, id.handle().value());
}

void KyDbDictionaryWithDefault::takeDefault(KyDbObjectId id)
{
  // A damaged file may name any object; only an entry can be the default.
  mDefault = has(id) ? id.handle().value() : 0;
}

// Writes what `defaultId` returns, so a default whose entry has gone is filed as a null id and not
// as a stale handle.
Kymo::ErrorStatus KyDbDictionaryWithDefault::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbDictionary::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  return filer->writeHardPointerId(defaultId());
}

Kymo::ErrorStatus KyDbDictionaryWithDefault::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbDictionary::qdfInFields(filer); es != Kymo::eOk)
    return es;
  KyDbObjectId id;
  // The entries must have been read by now, as `takeDefault` looks the id up among them.
  if (filer->readHardPointerId(&id) == Kymo::eOk)
    takeDefault(id);
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbDictionaryWithDefault::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbDictionary::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbDictionaryWithDefault");
  if (const KyDbObjectId id = defaultId(); !id.isNull())
    filer->writeObjectId(340, id);
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbDictionaryWithDefault::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbDictionary::dxfInFields(filer); es != Kymo::eOk)
    return es;
  KyDbObjectId id;
  kydbDxfInSubclass(filer, "KyDbDictionaryWithDefault", [&id](const KyDbDxfItem& item) {
    if (item.code == 340)
      id = item.asObjectId();
  });
  // Without a group 340 the id is still null, which is no entry, and the default becomes 0.
  takeDefault(id);
  return filer->filerStatus();
}

// ---- xrecord ----

KyResBufPtr KyDbXrecord::rbChain() const
{
  return kyutItemsToRb(mItems);
}

// The whole chain is converted and checked before `mItems` is touched, so one bad link leaves the
// record as it was.
Kymo::ErrorStatus KyDbXrecord::setFromRbChain(const resbuf* chain)
{
  std::vector<KyDbDxfItem> items;
  if (auto es = kyutRbToItems(chain, items); es != Kymo::eOk)
    return es;
  for (const KyDbDxfItem& item : items)
    if (!item.isWellFormed())
      return Kymo::eInvalidInput;
  return setField(mItems, items);
}

Kymo::ErrorStatus KyDbXrecord::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbObject::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  return kydbQdfOutItems(filer, mItems);
}

Kymo::ErrorStatus KyDbXrecord::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbObject::qdfInFields(filer); es != Kymo::eOk)
    return es;
  return kydbQdfInItems(filer, mItems);
}

Kymo::ErrorStatus KyDbXrecord::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbObject::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbXrecord");
  for (const KyDbDxfItem& item : mItems)
    filer->writeItem(item);
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbXrecord::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbObject::dxfInFields(filer); es != Kymo::eOk)
    return es;
  if (!filer->atSubclassData("KyDbXrecord")) {
    filer->setError(Kymo::eDxfNotSupported, "subclass marker KyDbXrecord missing");
    return filer->filerStatus();
  }
  std::vector<KyDbDxfItem> items;
  KyDbDxfItem item;
  // Takes whatever follows the marker until the filer has no more items, whatever the codes; an
  // xrecord has no fixed groups to tell its own from others.
  while (filer->readItem(&item) == Kymo::eOk)
    items.push_back(item);
  mItems = std::move(items);
  return filer->filerStatus();
}
