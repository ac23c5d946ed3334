// BenchMemory.h - what a benchmark holds in memory, as the system counts it
// for the process, whichever allocator the memory came from.
#pragma once
#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>

namespace BenchMemory {

/// Resident bytes now ("VmRSS:"), or the most since the last reset ("VmHWM:").
inline std::size_t statusBytes(const char* key)
{
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word;)
    if (word == key) {
      std::size_t kilobytes = 0;
      status >> kilobytes;
      return kilobytes * 1024;
    }
  return 0;
}

/// Hands freed memory back and starts the most resident ("VmHWM:") anew from now.
inline void resetPeak()
{
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

/// The figures of `firstPeakBytes`, by key, for the whole program.
inline std::map<std::int64_t, double>& firstPeaks()
{
  static std::map<std::int64_t, double> first;
  return first;
}

/// The most resident bytes that `work` added, taken at its first run for
/// `key` in the program and answered again at later ones: a later run reuses
/// the heap that earlier ones freed and kept (the database keeps its small
/// blocks for the next drawing), and would count too little. Work that makes
/// the same thing takes the same key.
template <class Work> double firstPeakBytes(std::int64_t key, Work&& work)
{
  std::map<std::int64_t, double>& first = firstPeaks();
  if (const auto found = first.find(key); found != first.end()) {
    work();
    return found->second;
  }
  resetPeak();
  const std::size_t before = statusBytes("VmRSS:");
  work();
  const std::size_t peak = statusBytes("VmHWM:");
  return first[key] = peak > before ? double(peak - before) : 0.0;
}

} // namespace BenchMemory
