// FormixEntityTest.cpp - the modeller's heap: what a thread frees others reuse.
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "FormixEntity.h"

namespace {

struct Part : Formix::Entity {
  double values[4] = {};
};

TEST(FormixEntity, AThreadKeepsOnlyABoundedShareOfWhatItFrees)
{
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "sanitizer builds use the general heap";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "sanitizer builds use the general heap";
#endif
#endif
  constexpr int kCount = 100000;
  std::vector<Part*> parts;
  for (int i = 0; i < kCount; ++i)
    parts.push_back(new Part);
  const std::set<const void*> freed(parts.begin(), parts.end());
  for (Part* part : parts)
    delete part;

  std::size_t reused = 0;
  std::thread other([&] {
    std::vector<Part*> mine;
    for (int i = 0; i < kCount; ++i)
      mine.push_back(new Part);
    for (Part* part : mine) {
      reused += freed.count(part);
      delete part;
    }
  });
  other.join();
  // This thread holds on to a few thousand blocks at most; the rest went back.
  EXPECT_GT(reused, std::size_t(kCount - 4096));
}

} // namespace
