// KyDbBenchHeap.h - heap bytes counted by the benchmarks' replaced global
// allocator (the library allocates through it too): live now and peak since a reset.
#pragma once
#include <cstddef>

namespace KyDbBenchHeap {
std::size_t live();
std::size_t peak();
/// Starts a new peak from what is live now.
void resetPeak();
} // namespace KyDbBenchHeap
