// FormixPointerMap.h - maps in one flat table: copying or rebuilding a body of
// a million parts must not cost a heap node per part.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Formix {

/// Open addressing with linear probing over a power-of-two table kept at most
/// `kLoadPercent` full. `kEmpty` marks a free slot and is never a key.
template <class Key, class V, Key kEmpty, std::size_t kLoadPercent = 50> class FlatMap {
public:
  FlatMap() : FlatMap(0) {}
  explicit FlatMap(std::size_t expected)
  {
    rehash(std::bit_ceil(expected * 100 / kLoadPercent + 2));
  }

  /// Inserts value for key unless key is there; returns the stored value.
  V& emplace(Key key, V value)
  {
    if (100 * (mSize + 1) > kLoadPercent * mSlots.size())
      rehash(2 * mSlots.size());
    Slot& s = probe(key);
    if (s.key == kEmpty) {
      s = {key, value};
      ++mSize;
    }
    return s.value;
  }
  /// The value stored for key, or null.
  const V* find(Key key) const
  {
    const Slot& s = const_cast<FlatMap*>(this)->probe(key);
    return s.key != kEmpty ? &s.value : nullptr;
  }
  std::size_t size() const { return mSize; }

private:
  struct Slot {
    Key key = kEmpty;
    V value{};
  };
  static std::uint64_t bits(Key key)
  {
    if constexpr (std::is_pointer_v<Key>)
      return reinterpret_cast<std::uintptr_t>(key);
    else
      return static_cast<std::uint64_t>(key);
  }
  Slot& probe(Key key)
  {
    const std::size_t mask = mSlots.size() - 1;
    // Fibonacci hashing spreads aligned addresses and packed indices over the table.
    std::size_t i = (bits(key) * 0x9E3779B97F4A7C15ULL) >> mShift;
    while (mSlots[i].key != kEmpty && mSlots[i].key != key)
      i = (i + 1) & mask;
    return mSlots[i];
  }
  void rehash(std::size_t slots)
  {
    std::vector<Slot> old(slots);
    old.swap(mSlots);
    mShift = 64 - std::countr_zero(slots);
    mSize = 0;
    for (const Slot& s : old)
      if (s.key != kEmpty)
        emplace(s.key, s.value);
  }
  std::vector<Slot> mSlots;
  int mShift = 64;
  std::size_t mSize = 0;
};

/// A map keyed by the parts of a body.
template <class K, class V> using PointerMap = FlatMap<const K*, V, nullptr>;

} // namespace Formix
