// BenchMemory.h - what a benchmark holds in memory, as the system counts it
// for the process, whichever allocator the memory came from.
#pragma once
#include <malloc.h>

#include <cstddef>
#include <fstream>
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

} // namespace BenchMemory
