// KyDbBenchHeap.cpp - the counting global allocator of the db benchmarks.
#include "KyDbBenchHeap.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> gLive{0}, gPeak{0}, gAllocations{0};
} // namespace

std::size_t KyDbBenchHeap::live()
{
  return gLive;
}

std::size_t KyDbBenchHeap::peak()
{
  return gPeak;
}

std::size_t KyDbBenchHeap::allocations()
{
  return gAllocations;
}

void KyDbBenchHeap::resetPeak()
{
  gPeak = gLive.load();
}

// Out of line, so that the compiler doesn't pair the replaced operators with
// malloc and free and warn about a mismatch.
[[gnu::noinline]] void* countedAllocate(std::size_t size)
{
  ++gAllocations;
  void* block = std::malloc(size ? size : 1);
  if (!block)
    throw std::bad_alloc();
  const std::size_t live = gLive += malloc_usable_size(block);
  for (std::size_t peak = gPeak; live > peak && !gPeak.compare_exchange_weak(peak, live);)
    ;
  return block;
}

[[gnu::noinline]] void countedFree(void* block)
{
  if (!block)
    return;
  gLive -= malloc_usable_size(block);
  std::free(block);
}

void* operator new(std::size_t size)
{
  return countedAllocate(size);
}
void* operator new[](std::size_t size)
{
  return operator new(size);
}
void operator delete(void* block) noexcept
{
  countedFree(block);
}
void operator delete[](void* block) noexcept
{
  operator delete(block);
}
void operator delete(void* block, std::size_t) noexcept
{
  operator delete(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
  operator delete(block);
}
