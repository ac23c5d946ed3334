// QorSpatialTreeTransSpatial.cpp - keys, ids and drawing through paths.
#include "QorSpatialTreeTransSpatial.h"

#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyGeBoundBlock3d.h"
#include "QorDbBlockRefPath.h"
#include "QorDbDispRepSet.h"
#include "QorDbEntity.h"
#include "QorDispRepDicts.h"
#include "QorStreamSpatialTree.h"

namespace {
// The host's status once a counter has handed out every id.
constexpr Kymo::ErrorStatus kIdsUsedUp = Kymo::eBodyUnusable;

/// The object's box in world coordinates; false when it has none.
bool worldBox(const KyDbEntity& entity, KyGeBoundBlock3d& box)
{
  // A family entity is measured in its own coordinates and then placed; the extents of other
  // entities are used as they come.
  if (const auto* family = QorDbEntity::cast(&entity)) {
    if (family->getLocalExtents(box) != Kymo::eOk)
      return false;
    // Without a matrix the local box passes for the world one.
    if (const KyGeMatrix3d* ecs = family->ecsMatrix())
      box.transformBy(*ecs);
    return true;
  }
  KyDbExtents extents;
  if (entity.getGeomExtents(extents) != Kymo::eOk)
    return false;
  box.set(extents.minPoint(), extents.maxPoint());
  return true;
}
} // namespace

bool QorPathRefIdLess::operator()(const QorDbPathRefId& a, const QorDbPathRefId& b) const
{
  // Two keys are the same only when object and path both match, so one object reached through two
  // paths has two keys and two ids.
  const KyDbObjectId objectA = a.ref.objectId(), objectB = b.ref.objectId();
  if (objectA != objectB)
    return objectA < objectB;
  return a.pathId < b.pathId;
}

QorSpatialTreeTransSpatial::QorSpatialTreeTransSpatial(KyDbDatabase* database, bool exact,
                                                       double baseSize)
    : QorSpatialTree(database, baseSize), mExact(exact)
{
}

Kymo::ErrorStatus QorSpatialTreeTransSpatial::clear()
{
  // mLastId keeps its value, so numbering goes on after a clear instead of starting again at 42.
  mIdToKey.clear();
  mKeyToId.clear();
  return QorSpatialTree::clear();
}

std::int32_t QorSpatialTreeTransSpatial::allocateId(const QorDbPathRefId& key)
{
  // A second id for one key would leave the first behind in the tree when
  // the key is removed, so queries would still find it.
  if (const auto known = mKeyToId.find(key); known != mKeyToId.end())
    return known->second;
  // The counter is unsigned, so running past its end wraps to 0 in a defined way. Ids from
  // 2147483648 on come out negative here.
  const auto id = static_cast<std::int32_t>(++mLastId);
  mKeyToId[key] = id;
  mIdToKey[id] = key;
  return id;
}

Kymo::ErrorStatus QorSpatialTreeTransSpatial::findId(const QorDbPathRefId& key,
                                                     std::int32_t& id) const
{
  const auto found = mKeyToId.find(key);
  if (found == mKeyToId.end())
    return Kymo::eInvalidIndex;
  id = found->second;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorSpatialTreeTransSpatial::findKey(std::int32_t id,
                                                      const QorDbPathRefId*& key) const
{
  const auto found = mIdToKey.find(id);
  if (found == mIdToKey.end())
    return Kymo::eInvalidIndex;
  // Points into the map: good until this key is forgotten or the tree cleared. Adding other keys
  // doesn't disturb it.
  key = &found->second;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorSpatialTreeTransSpatial::forgetKey(const QorDbPathRefId& key)
{
  std::int32_t id = 0;
  // The id is read before either map changes, as it is what leads to the second entry. Both
  // entries go together; an unknown key is no error.
  if (findId(key, id) == Kymo::eOk) {
    mKeyToId.erase(key);
    mIdToKey.erase(id);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorSpatialTreeTransSpatial::addKey(const QorDbPathRefId& key)
{
  std::int32_t id = 0;
  // A known key returns before markPending, so adding it twice doesn't queue it twice.
  if (findId(key, id) == Kymo::eOk)
    return Kymo::eOk;
  id = allocateId(key);
  // After 4294967295 the counter wraps to 0, which isn't above kIdBase. The pair that allocateId
  // just entered is taken out again, or the key would look known without being tracked. Comparing
  // as unsigned lets negative ids through: -1 stands for 4294967295.
  if (static_cast<std::uint32_t>(id) <= kIdBase) {
    forgetKey(key);
    return kIdsUsedUp;
  }
  return markPending(id);
}

Kymo::ErrorStatus QorSpatialTreeTransSpatial::addObject(KyDbObjectId object)
{
  const KyDbDatabase* database = object.database();
  // An object without a database passes this test and gets a key with no path.
  if (database && !database->xrefBlockId().isNull())
    return Kymo::eInvalidInput;
  return addKey(QorDbPathRefId(object));
}

Kymo::ErrorStatus QorSpatialTreeTransSpatial::keysOfObject(KyDbObjectId object,
                                                           QorDbPathRefIdArray& keys) const
{
  // Goes through all keys, since this map is ordered by id. Keys are appended, so what the caller
  // already had in the array stays; the callers here pass an empty one or collect over several
  // objects.
  for (const auto& [id, key] : mIdToKey)
    if (key.ref.objectId() == object)
      keys.push_back(key);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorSpatialTreeTransSpatial::keysOfObjects(const KyDbObjectIdArray& objects,
                                                            QorDbPathRefIdArray& keys) const
{
  // An object listed twice gives its keys twice.
  for (KyDbObjectId object : objects)
    keysOfObject(object, keys);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorSpatialTreeTransSpatial::allKeys(QorDbPathRefIdArray& keys) const
{
  // Unlike keysOfObject, this empties the array first.
  keys.clear();
  for (const auto& [id, key] : mIdToKey)
    keys.push_back(key);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorSpatialTreeTransSpatial::cellsOfKey(const QorDbPathRefId& key,
                                                         QorSpatialTreeCellArray& cells)
{
  std::int32_t id = 0;
  // An unknown key adds no cells and still counts as success, so one stale key doesn't spoil a
  // list.
  if (findId(key, id) == Kymo::eOk)
    cellsOf(id, cells);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorSpatialTreeTransSpatial::cellsOfKeys(const QorDbPathRefIdArray& keys,
                                                          QorSpatialTreeCellArray& cells)
{
  for (const QorDbPathRefId& key : keys)
    cellsOfKey(key, cells);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorSpatialTreeTransSpatial::cellsOfObject(KyDbObjectId object,
                                                            QorSpatialTreeCellArray& cells)
{
  QorDbPathRefIdArray keys;
  keysOfObject(object, keys);
  return cellsOfKeys(keys, cells);
}

Kymo::ErrorStatus QorSpatialTreeTransSpatial::cellsOfObjects(const KyDbObjectIdArray& objects,
                                                             QorSpatialTreeCellArray& cells)
{
  QorDbPathRefIdArray keys;
  keysOfObjects(objects, keys);
  return cellsOfKeys(keys, cells);
}

Kymo::ErrorStatus QorSpatialTreeTransSpatial::removeKey(const QorDbPathRefId& key)
{
  std::int32_t id = 0;
  if (findId(key, id) == Kymo::eOk) {
    // The tree lets go of the id while the maps still know it. Forgetting the key alone would
    // leave entries whose id findKey can't resolve.
    remove(id);
    forgetKey(key);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorSpatialTreeTransSpatial::removeObject(KyDbObjectId object)
{
  QorDbPathRefIdArray keys;
  // Collected up front, because removeKey erases from mIdToKey, the map that keysOfObject walks.
  keysOfObject(object, keys);
  for (const QorDbPathRefId& key : keys)
    removeKey(key);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorSpatialTreeTransSpatial::invalidateKey(const QorDbPathRefId& key)
{
  std::int32_t id = 0;
  if (findId(key, id) == Kymo::eOk)
    invalidate(id);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorSpatialTreeTransSpatial::invalidateObject(KyDbObjectId object)
{
  QorDbPathRefIdArray keys;
  // An object seen through three paths has three keys, and all three are invalidated.
  keysOfObject(object, keys);
  for (const QorDbPathRefId& key : keys)
    invalidateKey(key);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorSpatialTreeTransSpatial::pathTransform(const QorDbPathRefId& key,
                                                            KyGeMatrix3d& matrix)
{
  KyDbOpenGuard<QorDbBlockRefPath> path(key.pathId, KyDbOpenMode::eForRead);
  if (path.status() != Kymo::eOk || !path)
    return Kymo::eInvalidInput;
  return path->getTransform(matrix);
}

Kymo::ErrorStatus QorSpatialTreeTransSpatial::indexByExtents(const std::vector<std::int32_t>& ids,
                                                             QorStreamSpatialTree& recorder)
{
  for (std::int32_t id : ids) {
    const QorDbPathRefId* key = nullptr;
    // An id whose key has been forgotten is passed over, and the rest of the list goes on.
    if (findKey(id, key) != Kymo::eOk)
      continue;
    KyGeMatrix3d placement;
    // The status isn't looked at: a null path fails here and leaves the placement as constructed,
    // so an object outside any block reference still goes on to be measured.
    pathTransform(*key, placement);
    KyDbOpenGuard<KyDbEntity> entity(key->ref.objectId(), KyDbOpenMode::eForRead);
    KyGeBoundBlock3d box;
    if (!entity || !worldBox(*entity, box))
      continue;
    // The entity's own placement was applied in worldBox, the path's comes second. Matrix order
    // matters: swapped, a turned reference would put the box elsewhere.
    box.transformBy(placement);
    if (mExact)
      recorder.setExact(true);
    recorder.pushId(id);
    recorder.boundBlock(box);
    recorder.popId();
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorSpatialTreeTransSpatial::indexByGeometry(const std::vector<std::int32_t>& ids,
                                                              QorStreamSpatialTree& recorder)
{
  for (std::int32_t id : ids) {
    const QorDbPathRefId* key = nullptr;
    if (findKey(id, key) != Kymo::eOk)
      continue;
    KyGeMatrix3d placement;
    pathTransform(*key, placement);
    KyDbOpenGuard<KyDbEntity> entity(key->ref.objectId(), KyDbOpenMode::eForRead);
    if (!entity)
      continue;
    KyDbDatabase* database = entity->database();
    // Looked up for each object in that object's own drawing, since keys may reach into external
    // references with display sets of their own.
    const KyDbObjectId setId =
        qorGetOrCreateDispRepSet(qorStandardDispRepSetName("Model", database).c_str(), database);
    // Leaves before anything is pushed for this object, so the recorder's pushes and pops stay
    // paired. Objects earlier in the list have been drawn by then, and later ones are not reached.
    if (setId.isNull())
      return Kymo::eInvalidInput;
    KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForRead);
    // When the set exists but can't be opened, the object is drawn without it; the same test at
    // the end keeps the pop matched to the push.
    if (set)
      recorder.pushDisplayRepSet(set.get());
    recorder.pushId(id);
    // The drawing happens inside the id and the path's transform, and the pops run in the reverse
    // order of the pushes.
    recorder.pushModelTransform(placement);
    recorder.drawEntity(entity.get(), true);
    recorder.popModelTransform();
    recorder.popId();
    if (set)
      recorder.popDisplayRepSet();
  }
  return Kymo::eOk;
}
