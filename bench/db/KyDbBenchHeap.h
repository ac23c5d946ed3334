// KyDbBenchHeap.h - heap bytes counted by the benchmarks' replaced global
// allocator (the library allocates through it too): live now, peak since a
// reset, and the allocations made so far.
#pragma once
#include <cstddef>

namespace KyDbBenchHeap {
std::size_t live();
std::size_t peak();
std::size_t allocations();
/// Starts a new peak from what is live now.
void resetPeak();
} // namespace KyDbBenchHeap
