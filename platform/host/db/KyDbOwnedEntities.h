// KyDbOwnedEntities.h - the entities an entity owns as a sequence filed after
// it (a polyline's vertices, a mesh's vertices and face records): added at a
// position, moved, erased and filed with their owner.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "KyDbEntity.h"

class KyDbQdfFiler;

/// The base of entities that own a sequence of entities.
class KyDbOwnedEntities {
public:
  /// The owned entities in order.
  KyDbIdIterator vertexIterator(bool skipErased = true) const;
  /// Whether the entity may join the sequence (a file reader asks for each
  /// entity that follows the owner).
  virtual bool takes(const KyDbEntity& item) const = 0;

protected:
  explicit KyDbOwnedEntities(KyDbEntity& owner) : mOwner(owner) {}
  ~KyDbOwnedEntities() = default;
  KyDbOwnedEntities(const KyDbOwnedEntities&) = delete;
  KyDbOwnedEntities& operator=(const KyDbOwnedEntities&) = delete;

  /// Erased ones too.
  std::size_t ownedCount() const { return mHandles.size(); }
  /// Adds the item to the drawing, owned by the entity, at `at` of the sequence
  /// (at its end past it); the owner is write-open and in a database.
  Kymo::ErrorStatus addOwned(KyDbObjectId& id, std::unique_ptr<KyDbEntity> item,
                             std::size_t at = SIZE_MAX);
  /// The live items in order.
  std::vector<const KyDbObject*> liveOwned() const;
  /// The live items of class `Item`, in order.
  template <class Item> std::vector<const Item*> ownedOf() const;
  /// Opens for write, as `Item`s, the live items that `picks` (given the id)
  /// chooses, then - all of them open and the owner writable - hands each to
  /// `move`: a refusal, such as an item of another class, leaves all in place.
  template <class Item, class Picks, class Move>
  Kymo::ErrorStatus moveOwned(Picks picks, Move move);
  /// The box of the live items it takes that have one; eNotApplicable without any.
  Kymo::ErrorStatus ownedExtents(KyDbExtents& extents) const;
  /// The items share the owner's erasing and unerasing.
  void eraseOwned(bool erasing);
  void writeOwned(KyDbQdfFiler* filer) const;
  Kymo::ErrorStatus readOwned(KyDbQdfFiler* filer);

private:
  friend struct KyDbAccess;
  KyDbEntity& mOwner;
  std::vector<std::uint64_t> mHandles;
};

template <class Item> std::vector<const Item*> KyDbOwnedEntities::ownedOf() const
{
  std::vector<const Item*> found;
  for (const KyDbObject* item : liveOwned())
    if (item->isKindOf(Item::desc()))
      found.push_back(static_cast<const Item*>(item));
  return found;
}

template <class Item, class Picks, class Move>
Kymo::ErrorStatus KyDbOwnedEntities::moveOwned(Picks picks, Move move)
{
  std::vector<std::unique_ptr<KyDbOpenGuard<Item>>> opened;
  for (KyDbIdIterator it = vertexIterator(); !it.done(); it.step()) {
    if (!picks(it.objectId()))
      continue;
    opened.push_back(std::make_unique<KyDbOpenGuard<Item>>(it.objectId(), KyDbOpenMode::eForWrite));
    if (opened.back()->status() != Kymo::eOk)
      return opened.back()->status();
  }
  if (auto es = mOwner.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  for (const auto& item : opened)
    move(*item->get());
  return Kymo::eOk;
}
