// FormixPointerMap.h - a map from the parts of one body to those of another,
// in one flat table: copying or rebuilding a body of a million parts must not
// cost a heap node per part.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Formix {

/// Open addressing with linear probing over a power-of-two table kept at
/// most half full. Keys are never null.
template <class K, class V> class PointerMap {
public:
  PointerMap() : PointerMap(0) {}
  explicit PointerMap(std::size_t expected) { rehash(std::bit_ceil(2 * expected + 2)); }

  /// Inserts value for key unless key is there; returns the stored value.
  V& emplace(const K* key, V value)
  {
    if (2 * (mSize + 1) > mSlots.size())
      rehash(2 * mSlots.size());
    Slot& s = probe(key);
    if (!s.key) {
      s = {key, value};
      ++mSize;
    }
    return s.value;
  }
  /// The value stored for key, or null.
  const V* find(const K* key) const
  {
    const Slot& s = const_cast<PointerMap*>(this)->probe(key);
    return s.key ? &s.value : nullptr;
  }
  std::size_t size() const { return mSize; }

private:
  struct Slot {
    const K* key = nullptr;
    V value{};
  };
  Slot& probe(const K* key)
  {
    const std::size_t mask = mSlots.size() - 1;
    // Fibonacci hashing spreads the aligned addresses over the table.
    std::size_t i = (reinterpret_cast<std::uintptr_t>(key) * 0x9E3779B97F4A7C15ULL) >> mShift;
    while (mSlots[i].key && mSlots[i].key != key)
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
      if (s.key)
        emplace(s.key, s.value);
  }
  std::vector<Slot> mSlots;
  int mShift = 64;
  std::size_t mSize = 0;
};

} // namespace Formix
