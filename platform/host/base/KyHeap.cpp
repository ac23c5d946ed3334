// KyHeap.cpp - the programs' allocator. Touching fresh memory costs a fault per
// 4 kB page, and on some machines each fault is dear: opening a large drawing
// spent a third of its time there. Large pages fault once per 2 MB.
#include "KyHeap.h"

#if KY_HEAP_LARGE_PAGES
#include <mimalloc.h>

namespace {
// The allocator reads its settings when the first library starts, and its
// first block of memory stays the program's: set before any of that, as the
// program's very first step. MIMALLOC_LARGE_OS_PAGES=0 still turns it off.
void useLargePages(int, char**, char**)
{
  mi_option_set_enabled_default(mi_option_large_os_pages, true);
}
[[gnu::section(".preinit_array"), gnu::used]] void (*const gUseLargePages)(int, char**,
                                                                           char**) = useLargePages;
} // namespace

void kyHeapRelease()
{
  mi_collect(true);
}
#else
#include <malloc.h>

void kyHeapRelease()
{
  malloc_trim(0);
}
#endif
