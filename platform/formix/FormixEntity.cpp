// FormixEntity.cpp - allocation of the modeller's heap objects. Bodies are
// made of very many small parts, built and dropped together; each thread
// keeps bounded free lists of them by size, carved from large chunks, which
// costs a fraction of the general heap. Sanitizer builds use the general heap, so
// that it still catches misuse of freed parts.
#include "FormixEntity.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define FORMIX_GENERAL_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FORMIX_GENERAL_HEAP 1
#endif
#endif

namespace Formix {

#ifndef FORMIX_GENERAL_HEAP
namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kMaxPooled = 256;
constexpr std::size_t kChunkSize = std::size_t(1) << 20;

struct FreeBlock {
  FreeBlock* next;
};

/// Chunks live as long as the process: a part may outlive the thread that
/// made it and be freed by another.
std::byte* newChunk()
{
  static std::mutex guard;
  static auto* chunks = new std::vector<std::unique_ptr<std::byte[]>>;
  const std::lock_guard lock(guard);
  chunks->push_back(std::make_unique_for_overwrite<std::byte[]>(kChunkSize));
  return chunks->back().get();
}

constexpr std::size_t kSlots = kMaxPooled / kGrain;
/// Blocks of one size a thread keeps for itself; beyond that half of them go
/// to the shared lists, where any thread takes them before carving new ones.
constexpr std::size_t kThreadKeeps = 1024;
constexpr std::size_t kBatch = kThreadKeeps / 2;

struct FreeList {
  FreeBlock* head = nullptr;
  std::size_t count = 0;

  void push(FreeBlock* b)
  {
    b->next = head;
    head = b;
    ++count;
  }
  /// Moves up to `n` blocks from the front of this list to the front of `to`.
  void moveTo(FreeList& to, std::size_t n)
  {
    while (head && n-- > 0) {
      FreeBlock* b = head;
      head = b->next;
      --count;
      to.push(b);
    }
  }
};

/// Blocks given back by threads that keep enough or that ended.
class SharedLists {
public:
  void give(FreeList& from, std::size_t slot, std::size_t n)
  {
    const std::lock_guard lock(mGuard);
    from.moveTo(mFree[slot], n);
    mAny[slot].store(true, std::memory_order_relaxed);
  }
  void take(FreeList& to, std::size_t slot)
  {
    // Carving threads find nothing here most of the time: don't lock for that.
    if (!mAny[slot].load(std::memory_order_relaxed))
      return;
    const std::lock_guard lock(mGuard);
    mFree[slot].moveTo(to, kBatch);
    mAny[slot].store(mFree[slot].head != nullptr, std::memory_order_relaxed);
  }

private:
  std::mutex mGuard;
  std::array<FreeList, kSlots> mFree{};
  std::array<std::atomic<bool>, kSlots> mAny{};
};

SharedLists& shared()
{
  static auto* lists = new SharedLists; // outlives every thread's pool
  return *lists;
}

class Pool {
public:
  Pool() = default;
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;
  ~Pool()
  {
    for (std::size_t slot = 0; slot < kSlots; ++slot)
      if (mFree[slot].count > 0)
        shared().give(mFree[slot], slot, mFree[slot].count);
  }

  // Out of line, so that the thread's pool is found once a block, not again
  // after every call within.
  [[gnu::noipa]] void* allocate(std::size_t size)
  {
    FreeList& list = mFree[slot(size)];
    if (!list.head)
      shared().take(list, slot(size));
    if (FreeBlock* b = list.head) {
      list.head = b->next;
      --list.count;
      return b;
    }
    const std::size_t rounded = (slot(size) + 1) * kGrain;
    if (mLeft < rounded) {
      mCursor = newChunk();
      mLeft = kChunkSize;
    }
    void* p = mCursor;
    mCursor += rounded;
    mLeft -= rounded;
    return p;
  }
  [[gnu::noipa]] void release(void* p, std::size_t size)
  {
    FreeList& list = mFree[slot(size)];
    list.push(::new (p) FreeBlock{nullptr});
    if (list.count > kThreadKeeps)
      shared().give(list, slot(size), kBatch);
  }
  static bool pooled(std::size_t size) { return size > 0 && size <= kMaxPooled; }

private:
  static std::size_t slot(std::size_t size) { return (size - 1) / kGrain; }
  std::array<FreeList, kSlots> mFree{};
  std::byte* mCursor = nullptr;
  std::size_t mLeft = 0;
};

thread_local Pool tPool;

} // namespace
#endif

void* Entity::operator new(std::size_t size)
{
#ifndef FORMIX_GENERAL_HEAP
  if (Pool::pooled(size))
    return tPool.allocate(size);
#endif
  return ::operator new(size);
}

void Entity::operator delete(void* p, [[maybe_unused]] std::size_t size) noexcept
{
  if (!p)
    return;
#ifndef FORMIX_GENERAL_HEAP
  if (Pool::pooled(size))
    return tPool.release(p, size);
#endif
  ::operator delete(p);
}

} // namespace Formix

#undef FORMIX_GENERAL_HEAP
