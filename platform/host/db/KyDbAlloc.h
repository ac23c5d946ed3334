// KyDbAlloc.h - the database's heap, from which modules allocate the objects
// that hold their drawing data (the class-level new and delete of those classes).
#pragma once
#include <cstddef>

/// Memory for one object; throws std::bad_alloc when there is none, like the
/// global operator new. A size of 0 gives a unique block.
void* kydbAlloc(std::size_t size);
/// Frees memory from `kydbAlloc`; null is ignored.
void kydbFree(void* memory) noexcept;
/// Blocks from `kydbAlloc` not yet freed (for leak checks).
std::size_t kydbAllocatedBlocks() noexcept;
