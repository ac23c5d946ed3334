// LayerManagerStore.cpp - the layer manager's records in the drawing.
#include "LayerManagerStore.h"

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyQorBinRecord.h"
#include "QorTextUtils.h"

namespace {
KyDbDatabase* currentDocumentDatabase()
{
  const KyApDocument* document = kyDocManagerPtr()->curDocument();
  return document ? document->database() : nullptr;
}

/// The dictionary under `key` in `owner`, made when `create` (owner upgraded to writing).
KyDbObjectId subDictionary(KyDbObjectId ownerId, const std::string& key, bool create)
{
  KyDbOpenGuard<KyDbDictionary> owner(ownerId, KyDbOpenMode::eForRead);
  if (!owner)
    return {};
  KyDbObjectId id;
  // With create off, a missing key yields the null id. The owner is opened for reading and
  // upgraded only when something has to be made, so a plain lookup doesn't need write access.
  if (owner->getAt(key, id) == Kymo::eOk || !create)
    return id;
  if (owner->upgradeOpen() != Kymo::eOk)
    return {};
  auto dictionary = std::make_unique<KyDbDictionary>();
  dictionary->setTreatElementsAsHard(true);
  if (owner->setAt(key, std::move(dictionary), id) != Kymo::eOk)
    return {};
  return id;
}
} // namespace

// With another drawing's database the cached request is ignored, and each put or remove goes to
// the drawing at once.
LayerManagerStore::LayerManagerStore(KyDbDatabase* database, bool cached)
    : mDatabase(database), mCached(cached && (!database || database == currentDocumentDatabase()))
{
}

KyDbDatabase* LayerManagerStore::database() const
{
  // Without a given database the current document is looked up at each call, not stored.
  return mDatabase ? mDatabase : currentDocumentDatabase();
}

// The tab parts section and entry: flush() splits at the first one, and cachedEntries() ends its
// prefix with it. A section name must therefore hold no tab; an entry name may.
std::string LayerManagerStore::key(const std::string& section, const std::string& entry)
{
  return section + '\t' + entry;
}

KyDbObjectId LayerManagerStore::sectionDictionary(const std::string& section, bool forWrite) const
{
  KyDbDatabase* db = database();
  if (!db)
    return {};
  const KyDbObjectId root =
      subDictionary(db->namedObjectsDictionaryId(), kQorLayerRootKey, !mCached);
  if (root.isNull())
    return {};
  return subDictionary(root, section, forWrite && !mCached);
}

// Reads the drawing and ignores the cache. A set chain marks an extended-data record; without one
// the item is raw data, even with no bytes. The changed flag stays false, so flush() doesn't write
// the item back.
std::optional<LayerManagerStore::Item> LayerManagerStore::readItem(const std::string& section,
                                                                   const std::string& entry) const
{
  KyDbOpenGuard<KyDbDictionary> dictionary(sectionDictionary(section, false),
                                           KyDbOpenMode::eForRead);
  KyDbObjectId id;
  if (!dictionary || dictionary->getAt(entry, id) != Kymo::eOk)
    return std::nullopt;
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
  if (!object)
    return std::nullopt;
  Item item;
  if (const auto* record = KyDbXrecord::cast(object.get())) {
    item.chain = record->items();
    return item;
  }
  if (const auto* record = KyQorBinRecord::cast(object.get())) {
    record->getData(item.bytes);
    return item;
  }
  return std::nullopt;
}

KyResBufPtr LayerManagerStore::getXrecord(const std::string& section,
                                          const std::string& entry) const
{
  // A cached item decides alone: if it is marked for removal or holds raw data, the answer is null
  // even when the drawing still has a record.
  if (mCached) {
    const auto cached = mCache.find(key(section, entry));
    if (cached != mCache.end())
      return cached->second.toRemove || !cached->second.chain
                 ? nullptr
                 : kyutItemsToRb(*cached->second.chain);
  }
  const auto item = readItem(section, entry);
  return item && item->chain ? kyutItemsToRb(*item->chain) : nullptr;
}

std::optional<QorLayerRecordBytes>
LayerManagerStore::getBinaryRecord(const std::string& section, const std::string& entry) const
{
  if (mCached) {
    const auto cached = mCache.find(key(section, entry));
    if (cached != mCache.end()) {
      if (cached->second.toRemove || cached->second.chain)
        return std::nullopt;
      return QorLayerRecordBytes{cached->second.bytes, 25};
    }
  }
  // Not done through readItem, because the drawing version is needed and Item has no place for it.
  KyDbOpenGuard<KyDbDictionary> dictionary(sectionDictionary(section, false),
                                           KyDbOpenMode::eForRead);
  KyDbObjectId id;
  if (!dictionary || dictionary->getAt(entry, id) != Kymo::eOk)
    return std::nullopt;
  KyDbOpenGuard<KyQorBinRecord> record(id, KyDbOpenMode::eForRead);
  if (!record)
    return std::nullopt;
  QorLayerRecordBytes result;
  result.drawingVersion = record->drawingVersion();
  record->getData(result.bytes);
  return result;
}

Kymo::ErrorStatus LayerManagerStore::putObject(const std::string& section, const std::string& entry,
                                               std::unique_ptr<KyDbObject> object)
{
  const KyDbObjectId sectionId = sectionDictionary(section, true);
  if (sectionId.isNull())
    return database() ? Kymo::eInvalidInput : Kymo::eNoDatabase;
  KyDbOpenGuard<KyDbDictionary> dictionary(sectionId, KyDbOpenMode::eForWrite);
  if (!dictionary)
    return dictionary.status();
  KyDbObjectId old;
  if (dictionary->remove(entry, &old) == Kymo::eOk) {
    KyDbOpenGuard<KyDbObject> gone(old, KyDbOpenMode::eForWrite);
    if (gone)
      gone->erase();
  }
  KyDbObjectId id;
  return dictionary->setAt(entry, std::move(object), id);
}

Kymo::ErrorStatus LayerManagerStore::putXrecord(const std::string& section,
                                                const std::string& entry, const resbuf* chain)
{
  std::vector<KyDbDxfItem> items;
  // Done in both modes, so a chain that can't be converted is refused before the cache or the
  // drawing is touched.
  if (const Kymo::ErrorStatus es = kyutRbToItems(chain, items); es != Kymo::eOk)
    return es;
  if (mCached) {
    Item& item = mCache[key(section, entry)];
    // The whole item is replaced, including an earlier removal mark or raw bytes: remove()
    // followed by a put ends as a write.
    item = Item{std::move(items), {}, true, false};
    return Kymo::eOk;
  }
  auto record = std::make_unique<KyDbXrecord>();
  if (const Kymo::ErrorStatus es = record->setFromRbChain(chain); es != Kymo::eOk)
    return es;
  return putObject(section, entry, std::move(record));
}

Kymo::ErrorStatus LayerManagerStore::putBinary(const std::string& section, const std::string& entry,
                                               const std::uint8_t* bytes, std::size_t count)
{
  if (mCached) {
    // Copies the bytes, so the caller's buffer may go away before flush().
    mCache[key(section, entry)] = Item{std::nullopt, {bytes, bytes + count}, true, false};
    return Kymo::eOk;
  }
  auto record = std::make_unique<KyQorBinRecord>();
  if (count > 0)
    if (const Kymo::ErrorStatus es = record->setData(bytes, static_cast<int>(count));
        es != Kymo::eOk)
      return es;
  return putObject(section, entry, std::move(record));
}

Kymo::ErrorStatus LayerManagerStore::remove(const std::string& section, const std::string& entry)
{
  if (mCached) {
    auto found = mCache.find(key(section, entry));
    if (found == mCache.end()) {
      Item item = readItem(section, entry).value_or(Item{});
      // An entry not cached yet gets an item to carry the removal mark, blank if the drawing has
      // none. The call then succeeds even for a missing entry, unlike the direct path below.
      found = mCache.emplace(key(section, entry), std::move(item)).first;
    }
    found->second.toRemove = true;
    return Kymo::eOk;
  }
  // Asked for without forWrite, so removing from a missing section doesn't make that section.
  KyDbOpenGuard<KyDbDictionary> dictionary(sectionDictionary(section, false),
                                           KyDbOpenMode::eForWrite);
  if (!dictionary)
    return Kymo::eKeyNotFound;
  KyDbObjectId old;
  const Kymo::ErrorStatus es = dictionary->remove(entry, &old);
  if (es == Kymo::eOk) {
    KyDbOpenGuard<KyDbObject> gone(old, KyDbOpenMode::eForWrite);
    if (gone)
      gone->erase();
  }
  return es;
}

void LayerManagerStore::preloadSection(const std::string& section)
{
  const bool cached = std::exchange(mCached, false);
  for (const std::string& entry : drawingEntries(section)) {
    auto item = readItem(section, entry);
    // Items already cached are kept, so pending changes and removal marks survive; extended-data
    // records aren't loaded.
    if (item && !item->chain && !mCache.contains(key(section, entry)))
      mCache.emplace(key(section, entry), std::move(*item));
  }
  mCached = cached;
}

Kymo::ErrorStatus LayerManagerStore::flush()
{
  // Cached mode is off during the loop, or remove() and the puts would go back into mCache, which
  // is being walked.
  const bool cached = std::exchange(mCached, false);
  Kymo::ErrorStatus result = Kymo::eOk;
  for (const auto& [cacheKey, item] : mCache) {
    const std::size_t tab = cacheKey.find('\t');
    const std::string section = cacheKey.substr(0, tab);
    const std::string entry = cacheKey.substr(tab + 1);
    Kymo::ErrorStatus es = Kymo::eOk;
    // Removal is tested first, since a changed item may be marked too. Items neither marked nor
    // changed, such as preloaded ones, aren't written.
    if (item.toRemove)
      es = remove(section, entry);
    else if (item.changed && item.chain)
      es = putXrecord(section, entry, kyutItemsToRb(*item.chain).get());
    else if (item.changed)
      es = putBinary(section, entry, item.bytes.data(), item.bytes.size());
    // eKeyNotFound is no failure here: an entry put and removed before the flush may never have
    // been in the drawing. Other failures don't stop the loop, and the last one is returned.
    if (es != Kymo::eOk && es != Kymo::eKeyNotFound) {
      qorTraceErrorStatus(es);
      result = es;
    }
  }
  mCache.clear();
  mCached = cached;
  return result;
}

std::vector<std::string> LayerManagerStore::cachedEntries(const std::string& section) const
{
  std::vector<std::string> entries;
  const std::string prefix = section + '\t';
  // Sorted keys keep a section's entries side by side, so the walk ends at the first other prefix.
  // The tab keeps "SnapShots" from matching a section "SnapShots2".
  for (auto it = mCache.lower_bound(prefix); it != mCache.end() && it->first.starts_with(prefix);
       ++it)
    if (!it->second.toRemove && !it->second.chain)
      entries.push_back(it->first.substr(prefix.size()));
  return entries;
}

// True also for an item marked for removal.
bool LayerManagerStore::isCached(const std::string& section, const std::string& entry) const
{
  return mCache.contains(key(section, entry));
}

// Shows the drawing as it is, without cached changes, and lists entries of any class.
std::vector<std::string> LayerManagerStore::drawingEntries(const std::string& section) const
{
  std::vector<std::string> names;
  KyDbOpenGuard<KyDbDictionary> dictionary(sectionDictionary(section, false),
                                           KyDbOpenMode::eForRead);
  if (dictionary)
    for (const auto& [name, id] : dictionary->entries())
      names.push_back(name);
  return names;
}
