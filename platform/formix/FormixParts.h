// FormixParts.h - storage for a body's vertices, edges and faces: blocks the
// body owns, so that a part costs no heap object of its own and all of them
// go at once with the body.
#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace Formix {

/// Parts of one kind in blocks that never move: a part keeps its address
/// while more are made. A part the body drops stays in its block until the
/// blocks go, so parts must need no destructor.
template <class T> class PartBlocks {
  static_assert(std::is_trivially_destructible_v<T>, "parts are never destroyed one by one");

public:
  PartBlocks() = default;
  PartBlocks(const PartBlocks&) = delete;
  PartBlocks& operator=(const PartBlocks&) = delete;
  PartBlocks(PartBlocks&& other) noexcept { *this = std::move(other); }
  PartBlocks& operator=(PartBlocks&& other) noexcept
  {
    // The other must not go on carving from a block that is now ours.
    mBlocks = std::exchange(other.mBlocks, {});
    mNext = std::exchange(other.mNext, nullptr);
    mLeft = std::exchange(other.mLeft, 0);
    mHeld = std::exchange(other.mHeld, 0);
    return *this;
  }

  /// Room for at least so many more parts, taken now: making them then
  /// cannot fail.
  void reserve(std::size_t more)
  {
    if (mLeft < more)
      grow(std::max(more, nextBlock()));
  }
  /// A new part constructed from the arguments.
  template <class... Args> T* make(Args&&... args)
  {
    if (mLeft == 0)
      grow(nextBlock());
    T* part = ::new (static_cast<void*>(mNext->bytes)) T(std::forward<Args>(args)...);
    ++mNext;
    --mLeft;
    return part;
  }
  /// Takes over the other's blocks; their parts keep their addresses.
  void take(PartBlocks&& other)
  {
    for (auto& block : other.mBlocks)
      mBlocks.push_back(std::move(block));
    mHeld += other.mHeld;
    other = PartBlocks();
  }

private:
  struct Slot {
    alignas(T) std::byte bytes[sizeof(T)];
  };
  static constexpr std::size_t kFirstBlock = 8;
  static constexpr std::size_t kLargestBlock = std::max(kFirstBlock, (1 << 16) / sizeof(T));

  /// Each block as large as all before it, up to a size that the heap still
  /// carves from memory freed before (larger ones are mapped afresh, and one
  /// huge block would take fresh pages beside that memory).
  std::size_t nextBlock() const { return std::clamp(mHeld, kFirstBlock, kLargestBlock); }

  void grow(std::size_t count)
  {
    mBlocks.push_back(std::make_unique_for_overwrite<Slot[]>(count));
    mNext = mBlocks.back().get();
    mLeft = count;
    mHeld += count;
  }

  std::vector<std::unique_ptr<Slot[]>> mBlocks;
  Slot* mNext = nullptr;
  /// Free slots from mNext on, and slots in all blocks.
  std::size_t mLeft = 0;
  std::size_t mHeld = 0;
};

} // namespace Formix
