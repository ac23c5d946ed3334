// QorLargePages.cpp - large pages asked for where the system has them.
#include "QorLargePages.h"

#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace {
// Serves requests of at least one large page from aligned, rounded-up chunks and smaller ones from
// operator new; the size alone selects the path, on release as well as on allocation.
class LargePageResource final : public std::pmr::memory_resource {
  static constexpr std::size_t kLargePage = std::size_t{1} << 21;

  static std::size_t rounded(std::size_t bytes)
  {
    // The mask works because the page size is a power of two: 3 MiB becomes 4 MiB, and 2 MiB
    // stays.
    return (bytes + kLargePage - 1) & ~(kLargePage - 1);
  }

  void* do_allocate(std::size_t bytes, std::size_t alignment) override
  {
    if (bytes < kLargePage)
      return ::operator new(bytes, std::align_val_t(alignment));
    void* chunk = std::aligned_alloc(kLargePage, rounded(bytes));
    if (!chunk)
      throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // Only a hint: without large pages the chunk works as any other.
    madvise(chunk, rounded(bytes), MADV_HUGEPAGE);
#endif
    return chunk;
  }
  void do_deallocate(void* chunk, std::size_t bytes, std::size_t alignment) override
  {
    // `bytes` must be the size originally requested, or memory goes back to the wrong allocator.
    if (bytes < kLargePage)
      ::operator delete(chunk, std::align_val_t(alignment));
    else
      std::free(chunk);
  }
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override
  {
    return this == &other;
  }
};
} // namespace

std::pmr::memory_resource* qorLargePages()
{
  // Placement into static storage means no destructor is registered to run at exit.
  alignas(LargePageResource) static unsigned char storage[sizeof(LargePageResource)];
  static LargePageResource* const resource = new (storage) LargePageResource;
  return resource;
}
