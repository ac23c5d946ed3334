// QorDisplayCache.cpp - display caches joining and leaving their manager's
// list, and the class-to-ids table.
#include "QorDisplayCache.h"

#include "QorDispRepMgr.h"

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

void QorRxClassToObjectIdArray::clear()
{
  mTable.clear();
  mCursor = mTable.end();
}

KyDbObjectIdArray& QorRxClassToObjectIdArray::arrayFor(const KyRxClass* rxClass)
{
  std::unique_ptr<KyDbObjectIdArray>& ids = mTable[rxClass];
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
