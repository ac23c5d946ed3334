// KyWinHandleTable.h - handles that can go stale: a handle carries the slot
// it names and the slot's generation, so a handle kept past its object's end
// is refused instead of reaching a reused slot or freed memory.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

/// Owns objects of T and hands out handle values for them. A handle value is
/// never zero; it encodes (generation, slot, kind). Freed slots are reused
/// oldest first, so a stale handle meets a newer generation, never its old
/// object.
template <class T> class KyWinHandleTable {
public:
  static constexpr unsigned kKindBits = 4;
  static constexpr unsigned kSlotBits = 20;

  /// Takes the object; answers its handle value.
  std::uintptr_t add(std::unique_ptr<T> object, unsigned kind = 0)
  {
    std::uint32_t slot = 0;
    if (mFree.size() > kReuseDelay || mSlots.size() + 1 >= (1u << kSlotBits)) {
      slot = mFree.front();
      mFree.pop_front();
    } else {
      mSlots.push_back({});
      slot = static_cast<std::uint32_t>(mSlots.size());
    }
    Slot& s = mSlots[slot - 1];
    s.object = std::move(object);
    s.kind = kind & ((1u << kKindBits) - 1);
    ++mLive;
    return encode(slot, s.generation, s.kind);
  }

  /// The object of a live handle; null for zero, stale or foreign values.
  T* get(std::uintptr_t handle) const
  {
    const Slot* s = find(handle);
    return s ? s->object.get() : nullptr;
  }

  /// Ends a handle and gives its object back; null when it was not live.
  std::unique_ptr<T> remove(std::uintptr_t handle)
  {
    Slot* s = const_cast<Slot*>(find(handle));
    if (!s)
      return nullptr;
    std::unique_ptr<T> object = std::move(s->object);
    ++s->generation;
    mFree.push_back(static_cast<std::uint32_t>(slotOf(handle)));
    --mLive;
    return object;
  }

  /// The kind given when the handle was made.
  static unsigned kindOf(std::uintptr_t handle) { return handle & ((1u << kKindBits) - 1); }
  std::size_t size() const { return mLive; }

  /// Calls f(handle, object) for every live object, oldest slot first.
  template <class F> void forEach(F&& f) const
  {
    for (std::size_t i = 0; i < mSlots.size(); ++i)
      if (mSlots[i].object)
        f(encode(static_cast<std::uint32_t>(i + 1), mSlots[i].generation, mSlots[i].kind),
          *mSlots[i].object);
  }

private:
  // Freed slots wait in line this long before reuse: a handle that has just
  // gone stale is the one most likely to be used by mistake.
  static constexpr std::size_t kReuseDelay = 64;

  struct Slot {
    std::unique_ptr<T> object;
    std::uint32_t generation = 1;
    unsigned kind = 0;
  };

  static std::uintptr_t encode(std::uint32_t slot, std::uint32_t generation, unsigned kind)
  {
    return (static_cast<std::uintptr_t>(generation & 0x7f) << (kSlotBits + kKindBits)) |
           (static_cast<std::uintptr_t>(slot) << kKindBits) | kind;
  }
  static std::uintptr_t slotOf(std::uintptr_t handle)
  {
    return (handle >> kKindBits) & ((1u << kSlotBits) - 1);
  }

  const Slot* find(std::uintptr_t handle) const
  {
    const std::uintptr_t slot = slotOf(handle);
    if (slot == 0 || slot > mSlots.size())
      return nullptr;
    const Slot& s = mSlots[slot - 1];
    if (!s.object || encode(static_cast<std::uint32_t>(slot), s.generation, s.kind) != handle)
      return nullptr;
    return &s;
  }

  std::vector<Slot> mSlots;
  std::deque<std::uint32_t> mFree;
  std::size_t mLive = 0;
};
