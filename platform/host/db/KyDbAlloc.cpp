// KyDbAlloc.cpp - the database's heap, with a count of the blocks handed out
// so a module can check it freed what it allocated. Small blocks come from
// free lists by size, carved from large chunks of the process heap: a drawing
// holds millions of small objects, which the process heap frees one by one
// and merges again (half the cost of closing a large drawing); a free block
// here is only put back on its list, for the next drawing to take. A
// sanitizer build takes every block from the process heap, so that each use
// after free and each overrun is still seen.
#include "KyDbAlloc.h"

#include <atomic>
#include <cstdint>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KYDB_PLAIN_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KYDB_PLAIN_HEAP 1
#endif

namespace {
// Worker threads (downloads, thread jobs) may make and free objects too.
std::atomic<std::size_t> liveBlocks = 0;

#ifndef KYDB_PLAIN_HEAP
// Each block follows a head of one grain telling its size class; the class
// past the last marks a large block of the process heap.
constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kClasses = 32;
constexpr std::size_t kChunkSize = std::size_t(256) << 10;

struct FreeBlock {
  FreeBlock* next;
};

struct SmallBlocks {
  FreeBlock* free[kClasses] = {};
  char* carveAt = nullptr;
  char* chunkEnd = nullptr;
};
// The chunks stay for the life of the process: their blocks are reused. Each
// thread keeps lists of its own, so no list is ever shared; a block freed on
// another thread than the one that made it joins that thread's list, which is
// as good a home as any, since no chunk is ever given back.
thread_local SmallBlocks small;

std::size_t& classOf(void* block)
{
  return *reinterpret_cast<std::size_t*>(static_cast<char*>(block) - kGrain);
}

void* largeBlock(std::size_t size)
{
  char* head = static_cast<char*>(::operator new(size + kGrain));
  void* block = head + kGrain;
  classOf(block) = kClasses;
  return block;
}

void* carve(std::size_t sizeClass)
{
  const std::size_t length = kGrain + (sizeClass + 1) * kGrain;
  if (std::size_t(small.chunkEnd - small.carveAt) < length) {
    small.carveAt = static_cast<char*>(::operator new(kChunkSize));
    small.chunkEnd = small.carveAt + kChunkSize;
  }
  void* block = small.carveAt + kGrain;
  small.carveAt += length;
  classOf(block) = sizeClass;
  return block;
}
#endif
} // namespace

void* kydbAlloc(std::size_t size)
{
#ifdef KYDB_PLAIN_HEAP
  void* memory = ::operator new(size);
#else
  const std::size_t sizeClass = size == 0 ? 0 : (size - 1) / kGrain;
  void* memory = nullptr;
  if (sizeClass >= kClasses) {
    memory = largeBlock(size);
  } else if (FreeBlock* reused = small.free[sizeClass]) {
    small.free[sizeClass] = reused->next;
    memory = reused;
  } else {
    memory = carve(sizeClass);
  }
#endif
  ++liveBlocks;
  return memory;
}

void kydbFree(void* memory) noexcept
{
  if (!memory)
    return;
#ifdef KYDB_PLAIN_HEAP
  ::operator delete(memory);
#else
  const std::size_t sizeClass = classOf(memory);
  if (sizeClass >= kClasses) {
    ::operator delete(static_cast<char*>(memory) - kGrain);
  } else {
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = small.free[sizeClass];
    small.free[sizeClass] = block;
  }
#endif
  --liveBlocks;
}

std::size_t kydbAllocatedBlocks() noexcept
{
  return liveBlocks;
}
