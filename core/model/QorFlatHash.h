// QorFlatHash.h - sets and maps of object ids or pointers kept in one array:
// no allocation per entry and one probe into memory for most lookups, which
// matters once a drawing's hundreds of thousands of objects are recorded.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "KyDbObjectId.h"

/// Spreads keys that count up (handles, neighbouring addresses) over the slots.
inline std::uint64_t qorFlatHash(KyDbObjectId id)
{
  return (id.handle().value() ^ (std::uint64_t(id.databaseSerial()) << 40)) * 0x9E3779B97F4A7C15ull;
}

inline std::uint64_t qorFlatHash(const void* pointer)
{
  return std::uint64_t(reinterpret_cast<std::uintptr_t>(pointer)) * 0x9E3779B97F4A7C15ull;
}

/// The slots, a power of two from 16 and at least `current`, that hold `count` keys at most half
/// full.
inline std::size_t qorFlatHashRoom(std::size_t count, std::size_t current)
{
  std::size_t size = std::max<std::size_t>(16, current);
  while (2 * count > size)
    size *= 2;
  return size;
}

/// Linear probing over a power of two of slots, at most half taken. The
/// default key (null id, null pointer) marks a free slot and is never held.
/// With `Mapped` void it is a set.
template <class Key, class Mapped = void> class QorFlatHash {
  static constexpr bool kIsSet = std::is_void_v<Mapped>;
  using Slot =
      std::conditional_t<kIsSet, Key, std::pair<Key, std::conditional_t<kIsSet, int, Mapped>>>;

public:
  std::size_t size() const { return mCount; }
  bool empty() const { return mCount == 0; }
  void clear()
  {
    mSlots.clear();
    mCount = 0;
  }
  bool contains(const Key& key) const { return slotOf(key) != kAbsent; }
  /// Room for `count` keys in all without growing: a batch of inserts moves the slots once.
  void reserve(std::size_t count)
  {
    if (const std::size_t size = qorFlatHashRoom(count, mSlots.size()); size > mSlots.size())
      rehash(size);
  }
  /// Asks for the line where the key's search starts, ahead of a search for it.
  void prefetch(const Key& key) const
  {
    if (!mSlots.empty())
      __builtin_prefetch(&mSlots[homeOf(key)]);
  }

  /// False when the key is held already, or is the default key.
  bool insert(const Key& key) requires kIsSet { return place(key) != kAbsent; }

  /// The value held for the key; null when there is none.
  template <class M = Mapped>
  requires(!kIsSet) M* find(const Key& key)
  {
    const std::size_t slot = slotOf(key);
    return slot == kAbsent ? nullptr : &mSlots[slot].second;
  }

  /// Holds `value` for a key not held yet; the value held otherwise. Null for the default key.
  template <class M = Mapped>
  requires(!kIsSet) M* emplace(const Key& key, M value)
  {
    if (M* held = find(key))
      return held;
    const std::size_t slot = place(key);
    if (slot == kAbsent)
      return nullptr;
    mSlots[slot].second = std::move(value);
    return &mSlots[slot].second;
  }

  /// False when the key isn't held. Later keys of the run move back into the gap.
  bool erase(const Key& key)
  {
    std::size_t gap = slotOf(key);
    if (gap == kAbsent)
      return false;
    const std::size_t mask = mSlots.size() - 1;
    for (std::size_t next = (gap + 1) & mask; !isFree(mSlots[next]); next = (next + 1) & mask) {
      // A key may fill the gap when its home lies cyclically outside (gap, next].
      const std::size_t home = homeOf(keyOf(mSlots[next]));
      if (((next - home) & mask) >= ((next - gap) & mask)) {
        mSlots[gap] = std::move(mSlots[next]);
        gap = next;
      }
    }
    mSlots[gap] = Slot();
    --mCount;
    return true;
  }

  /// Calls `visit` with each key (set) or each key and value (map), in no set order.
  template <class Visit> void forEach(Visit visit) const
  {
    for (const Slot& slot : mSlots) {
      if (isFree(slot))
        continue;
      if constexpr (kIsSet)
        visit(slot);
      else
        visit(slot.first, slot.second);
    }
  }

private:
  static constexpr std::size_t kAbsent = ~std::size_t(0);

  static const Key& keyOf(const Slot& slot)
  {
    if constexpr (kIsSet)
      return slot;
    else
      return slot.first;
  }
  static bool isFree(const Slot& slot) { return keyOf(slot) == Key(); }
  std::size_t homeOf(const Key& key) const
  {
    return (qorFlatHash(key) >> 32) & (mSlots.size() - 1);
  }

  std::size_t slotOf(const Key& key) const
  {
    if (mSlots.empty() || key == Key())
      return kAbsent;
    const std::size_t mask = mSlots.size() - 1;
    for (std::size_t slot = homeOf(key);; slot = (slot + 1) & mask) {
      if (isFree(mSlots[slot]))
        return kAbsent;
      if (keyOf(mSlots[slot]) == key)
        return slot;
    }
  }

  /// The free slot the new key now takes; absent when it is held or the default key.
  std::size_t place(const Key& key)
  {
    if (key == Key() || contains(key))
      return kAbsent;
    if (2 * (mCount + 1) > mSlots.size())
      rehash(std::max<std::size_t>(16, 2 * mSlots.size()));
    const std::size_t mask = mSlots.size() - 1;
    std::size_t slot = homeOf(key);
    while (!isFree(mSlots[slot]))
      slot = (slot + 1) & mask;
    if constexpr (kIsSet)
      mSlots[slot] = key;
    else
      mSlots[slot].first = key;
    ++mCount;
    return slot;
  }

  void rehash(std::size_t size)
  {
    std::vector<Slot> old(size);
    old.swap(mSlots);
    const std::size_t mask = mSlots.size() - 1;
    for (Slot& entry : old) {
      if (isFree(entry))
        continue;
      std::size_t slot = homeOf(keyOf(entry));
      while (!isFree(mSlots[slot]))
        slot = (slot + 1) & mask;
      mSlots[slot] = std::move(entry);
    }
  }

  std::vector<Slot> mSlots;
  std::size_t mCount = 0;
};
