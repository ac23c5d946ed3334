// KyDbAlloc.cpp - the database's heap: the process heap, with a count of the
// blocks handed out so a module can check it freed what it allocated.
#include "KyDbAlloc.h"

#include <new>

namespace {
// Single-threaded like the rest of the host: a plain counter is enough.
std::size_t liveBlocks = 0;
} // namespace

void* kydbAlloc(std::size_t size)
{
  void* memory = ::operator new(size);
  ++liveBlocks;
  return memory;
}

void kydbFree(void* memory) noexcept
{
  if (!memory)
    return;
  ::operator delete(memory);
  --liveBlocks;
}

std::size_t kydbAllocatedBlocks() noexcept
{
  return liveBlocks;
}
