// FormixEntity.h - the base of everything a body owns: an integer tag and
// flag bits free for callers, and allocation through the modeller's own heap.
#pragma once
#include <cstddef>
#include <cstdint>

namespace Formix {

class Entity {
public:
  /// Heap objects come from the modeller so that any module may delete them.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  int tag() const { return mTag; }
  void setTag(int tag) { mTag = tag; }
  std::uint32_t flags() const { return mFlags; }
  void setFlags(std::uint32_t flags) { mFlags = flags; }
  bool hasFlag(std::uint32_t bits) const { return (mFlags & bits) == bits; }
  void setFlag(std::uint32_t bits, bool on = true) { mFlags = on ? mFlags | bits : mFlags & ~bits; }
  void setFlagOff(std::uint32_t bits) { setFlag(bits, false); }

protected:
  Entity() = default;
  Entity(const Entity&) = default;
  Entity& operator=(const Entity&) = default;
  ~Entity() = default;

private:
  int mTag = 0;
  std::uint32_t mFlags = 0;
};

} // namespace Formix
