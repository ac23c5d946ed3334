// QorStreamOSnapCache.cpp - snap points routed by selection marker.
#include "QorStreamOSnapCache.h"

#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"

// Sorts the points of one draw by selection marker, by switching the base stream's output arrays
// as markers are pushed and popped. A stack of entries brings back the enclosing marker's arrays
// after a nested one, so pushes and pops must pair up.
KYRX_DEFINE_MEMBERS(QorStreamOSnapCache, QorStreamOSnap, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorStreamOSnapCache; })
QOR_CLASS_INFO(QorStreamOSnapCache, QorStreamOSnap, gQorCoreModule, -1, -1);

QorStreamOSnapCache::QorStreamOSnapCache(KyDbDatabase* database, int snapMode, std::intptr_t,
                                         const KyGePoint3d& pickPoint, const KyGePoint3d& lastPoint,
                                         const KyGeMatrix3d& viewTransform)
    : QorStreamOSnap(database, snapMode, 0, pickPoint, lastPoint, viewTransform, nullptr, nullptr)
{
}

bool QorStreamOSnapCache::pushSelectionMarker(std::intptr_t marker)
{
  const bool taken = QorStreamOSnap::pushSelectionMarker(marker);
  // A marker met again goes on with its old entry. Entries are held by pointer, so the addresses
  // on the stack and in the base stay good while the map grows.
  auto& entry = mEntries[marker];
  if (!entry)
    entry = std::make_unique<Entry>();
  mMarkerStack.push_back(entry.get());
  setOutputArrays(&entry->points, &entry->geometryIds);
  return taken;
}

void QorStreamOSnapCache::popSelectionMarker()
{
  QorStreamOSnap::popSelectionMarker();
  if (!mMarkerStack.empty())
    mMarkerStack.pop_back();
  if (!mMarkerStack.empty()) {
    setOutputArrays(&mMarkerStack.back()->points, &mMarkerStack.back()->geometryIds);
    return;
  }
  // Points drawn outside every marker are kept by no one.
  mOwn.points.clear();
  mOwn.geometryIds.clear();
  setOutputArrays(&mOwn.points, &mOwn.geometryIds);
}
