// KyDbOwnedEntities.cpp - the sequence of entities an entity owns.
#include "KyDbOwnedEntities.h"

#include <algorithm>

#include "KyDbAccess.h"

// The sequence lives in mHandles as bare handle values, and a walk turns them into ids of
// whichever database the owner is in at that moment. addOwned files an item in the database first
// and records its handle after that; liveOwned, ownedExtents and eraseOwned read the sequence back
// through vertexIterator. Erased items keep their place in mHandles, so positions count them too.
KyDbIdIterator KyDbOwnedEntities::vertexIterator(bool skipErased) const
{
  KyDbDatabase* db = mOwner.database();
  std::vector<KyDbObjectId> ids;
  ids.reserve(mHandles.size());
  for (std::uint64_t handle : mHandles)
    ids.push_back(db ? KyDbObjectId(db->serial(), KyDbHandle(handle)) : KyDbObjectId());
  return KyDbIdIterator(std::move(ids), skipErased);
}

Kymo::ErrorStatus KyDbOwnedEntities::addOwned(KyDbObjectId& id, std::unique_ptr<KyDbEntity> item,
                                              std::size_t at)
{
  id = {};
  if (!item)
    return Kymo::eNullPtr;
  KyDbDatabase* db = mOwner.database();
  if (!db)
    return Kymo::eNoDatabase;
  // Checked before addObject, so that an owner not open for write leaves no entity in the database
  // outside the sequence.
  if (auto es = mOwner.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = db->addObject(std::move(item), id, mOwner.objectId()); es != Kymo::eOk)
    return es;
  // The id has its handle only once addObject has succeeded. With 3 handles, the default position
  // SIZE_MAX is cut to 3, the end.
  mHandles.insert(mHandles.begin() + std::ptrdiff_t(std::min(at, mHandles.size())),
                  id.handle().value());
  return Kymo::eOk;
}

std::vector<const KyDbObject*> KyDbOwnedEntities::liveOwned() const
{
  std::vector<const KyDbObject*> live;
  for (KyDbIdIterator it = vertexIterator(); !it.done(); it.step())
    if (const KyDbObject* item = KyDbAccess::object(it.objectId()))
      live.push_back(item);
  return live;
}

Kymo::ErrorStatus KyDbOwnedEntities::ownedExtents(KyDbExtents& extents) const
{
  extents = KyDbExtents();
  // Only items the owner takes: a damaged drawing may nest owners in a loop.
  for (const KyDbEntity* item : ownedOf<KyDbEntity>()) {
    KyDbExtents part;
    if (takes(*item) && item->getGeomExtents(part) == Kymo::eOk)
      extents.addExt(part);
  }
  return extents.isEmpty() ? Kymo::eNotApplicable : Kymo::eOk;
}

void KyDbOwnedEntities::eraseOwned(bool erasing)
{
  // Erased items are walked too, since unerasing has to reach them; those already in the wanted
  // state are left alone.
  for (KyDbIdIterator it = vertexIterator(false); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbObject> item(it.objectId(), KyDbOpenMode::eForWrite, true);
    if (item && item->isErased() != erasing)
      item->erase(erasing);
  }
}

void KyDbOwnedEntities::writeOwned(KyDbQdfFiler* filer) const
{
  kydbWriteOwned(filer, mOwner, mHandles);
}

Kymo::ErrorStatus KyDbOwnedEntities::readOwned(KyDbQdfFiler* filer)
{
  return kydbReadOwned(filer, mHandles);
}
