// QorLargePages.h - a memory resource for large arrays and pools: a
// request of a large page or more is served in large pages, so that an
// index of a million cells takes few page faults to build and few TLB
// misses to walk; smaller requests come from the heap.
#pragma once
#include <memory_resource>

/// The one resource, never destroyed: what outlives static destruction
/// still frees into it.
std::pmr::memory_resource* qorLargePages();
