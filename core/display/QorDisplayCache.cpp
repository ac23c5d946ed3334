// QorDisplayCache.cpp - display caches joining and leaving their manager's
// list, and the class-to-ids table.
#include "QorDisplayCache.h"

#include "QorDispRepMgr.h"

// Keeps each cache on its manager's list for as long as the cache lives, and implements the
// viewport cache and the class-to-ids table. The viewport cache pairs a list ordered by last use
// with a map from key to list position, so both must change together. The table owns its arrays;
// what it hands out stays valid until `clear` or destruction.
QorDisplayCache::QorDisplayCache(QorDispRepMgr* manager) : mManager(manager)
{
  if (mManager)
    mManager->addCache(this);
}

QorDisplayCache::~QorDisplayCache()
{
  if (mManager)
    mManager->removeCache(this);
}

// A capacity of 0 becomes 1, because `store` reads the last entry when full and an empty list has
// none.
QorDispViewportCache::QorDispViewportCache(QorDispRepMgr* manager, std::size_t capacity)
    : QorDisplayCache(manager), mCapacity(capacity ? capacity : 1)
{
}

void QorDispViewportCache::flush()
{
  mIndex.clear();
  mEntries.clear();
}

bool QorDispViewportCache::find(KyDbObjectId viewportId, const KyGeVector3d& direction,
                                QorViewportChoice& choice)
{
  const auto found = mIndex.find(Key(viewportId, direction.x, direction.y, direction.z));
  if (found == mIndex.end())
    return false;
  // Splicing relinks the node without moving it, so the iterator held in the index stays valid.
  mEntries.splice(mEntries.begin(), mEntries, found->second);
  choice = found->second->second;
  return true;
}

void QorDispViewportCache::store(KyDbObjectId viewportId, const KyGeVector3d& direction,
                                 const QorViewportChoice& choice)
{
  const Key key(viewportId, direction.x, direction.y, direction.z);
  if (const auto found = mIndex.find(key); found != mIndex.end()) {
    mEntries.splice(mEntries.begin(), mEntries, found->second);
    found->second->second = choice;
    return;
  }
  if (mIndex.size() < mCapacity) {
    mEntries.emplace_front(key, choice);
    mIndex.emplace(key, mEntries.begin());
    return;
  }
  // Full: the least recent entry's nodes take the new pair, so a long orbit
  // allocates nothing.
  auto node = mIndex.extract(mEntries.back().first);
  // The index node had to come out under the old key before the entry is overwritten below.
  mEntries.splice(mEntries.begin(), mEntries, std::prev(mEntries.end()));
  mEntries.front() = {key, choice};
  node.key() = key;
  node.mapped() = mEntries.begin();
  mIndex.insert(std::move(node));
}

void QorRxClassToObjectIdArray::clear()
{
  mTable.clear();
  // A cursor left on an erased entry would dangle; at the end, `done` is true and `next` does
  // nothing.
  mCursor = mTable.end();
}

KyDbObjectIdArray& QorRxClassToObjectIdArray::arrayFor(const KyRxClass* rxClass)
{
  std::unique_ptr<KyDbObjectIdArray>& ids = mTable[rxClass];
  // Indexing a new class inserts a null pointer, so it must be filled before it is dereferenced.
  if (!ids)
    ids = std::make_unique<KyDbObjectIdArray>();
  return *ids;
}

bool QorRxClassToObjectIdArray::find(const KyRxClass* rxClass, KyDbObjectIdArray*& ids) const
{
  const auto at = mTable.find(rxClass);
  if (at == mTable.end())
    return false;
  ids = at->second.get();
  return true;
}

void QorRxClassToObjectIdArray::next()
{
  if (mCursor != mTable.end())
    ++mCursor;
}

bool QorRxClassToObjectIdArray::current(const KyRxClass*& rxClass, KyDbObjectIdArray*& ids) const
{
  if (mCursor == mTable.end())
    return false;
  rxClass = mCursor->first;
  ids = mCursor->second.get();
  return true;
}
