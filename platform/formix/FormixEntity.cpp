// FormixEntity.cpp - allocation of the modeller's heap objects. Bodies are
// made of very many small parts, built and dropped together; each thread
// keeps free lists of them by size, carved from large chunks, which costs a
// fraction of the general heap. Sanitizer builds use the general heap, so
// that it still catches misuse of freed parts.
#include "FormixEntity.h"

#include <array>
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

class Pool {
public:
  void* allocate(std::size_t size)
  {
    FreeBlock*& head = mFree[slot(size)];
    if (FreeBlock* b = head) {
      head = b->next;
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
  void release(void* p, std::size_t size)
  {
    FreeBlock*& head = mFree[slot(size)];
    head = ::new (p) FreeBlock{head};
  }
  static bool pooled(std::size_t size) { return size > 0 && size <= kMaxPooled; }

private:
  static std::size_t slot(std::size_t size) { return (size - 1) / kGrain; }
  std::array<FreeBlock*, kMaxPooled / kGrain> mFree{};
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

void Entity::operator delete(void* p, std::size_t size) noexcept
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
