// KyHeapTest.cpp - a program linked to the host's heap has its memory in large
// pages from the first allocation on, the block taken before main included.
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "QorTestUnderSanitizer.h"

namespace {
/// Whether the system gives large pages at all (its setting isn't "[never]").
bool systemHasLargePages()
{
  std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string text;
  return std::getline(setting, text) && text.find("[never]") == std::string::npos;
}

/// The "THPeligible" value of the mapping holding `address`, or -1.
int largePagesAt(const void* address)
{
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream maps("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(maps, line);) {
    std::uintptr_t from = 0, to = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> from >> dash >> to && dash == '-')
      inside = from <= at && at < to;
    else if (inside && line.rfind("THPeligible:", 0) == 0)
      return std::stoi(line.substr(12));
  }
  return -1;
}
} // namespace

TEST(KyHeap, SmallBlocksLieInLargePages)
{
#if KY_HEAP_LARGE_PAGES
  // Linked into the sanitizer build, the program has the checks' allocator.
  if (qorTestRunsWithAddressChecks())
    GTEST_SKIP() << "this build keeps the system's allocator";
  if (!systemHasLargePages())
    GTEST_SKIP() << "the system gives no large pages";
  // A small block comes from the block the program took before main.
  const auto block = std::make_unique<int>(1);
  EXPECT_EQ(largePagesAt(block.get()), 1);
#else
  GTEST_SKIP() << "this build keeps the system's allocator";
#endif
}
