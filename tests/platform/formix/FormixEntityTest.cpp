// FormixEntityTest.cpp - the modeller's heap: what a thread frees others reuse;
// the blocks that hold a body's parts.
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "FormixEntity.h"
#include "FormixParts.h"
#include "QorTestUnderSanitizer.h"

namespace {

// Deriving from Entity puts new and delete of a Part on the modeller's heap, which is what the
// first test measures.
struct Part : Formix::Entity {
  double values[4] = {};
};

TEST(FormixEntity, AThreadKeepsOnlyABoundedShareOfWhatItFrees)
{
  if (qorTestRunsWithAddressChecks())
    GTEST_SKIP() << "sanitizer builds use the general heap";
  constexpr int kCount = 100000;
  std::vector<Part*> parts;
  for (int i = 0; i < kCount; ++i)
    parts.push_back(new Part);
  // The addresses are noted while the parts still live; after the deletes they are only compared,
  // never followed.
  const std::set<const void*> freed(parts.begin(), parts.end());
  for (Part* part : parts)
    delete part;

  // Only the other thread writes this count while it runs, and this thread reads it after the
  // join, so it needs no lock or atomic.
  std::size_t reused = 0;
  std::thread other([&] {
    std::vector<Part*> mine;
    for (int i = 0; i < kCount; ++i)
      mine.push_back(new Part);
    // Deleting starts only once all the new parts exist. They are then all live at once, so no
    // address can be counted twice; freeing each part right after making it could hand back one
    // block again and again and inflate the count.
    for (Part* part : mine) {
      reused += freed.count(part);
      delete part;
    }
  });
  other.join();
  // This thread holds on to a few thousand blocks at most; the rest went back.
  EXPECT_GT(reused, std::size_t(kCount - 4096));
}

struct Numbered {
  std::size_t number = 0;
  double pad[3] = {};
};

struct BlockCase {
  const char* name;
  std::size_t reserved;
  std::size_t made;
};

class FormixPartBlocks : public ::testing::TestWithParam<BlockCase> {};

TEST_P(FormixPartBlocks, PartsKeepTheirPlaceAndValueWhileMoreAreMade)
{
  const BlockCase& c = GetParam();
  Formix::PartBlocks<Numbered> blocks;
  blocks.reserve(c.reserved);
  std::vector<Numbered*> parts;
  for (std::size_t i = 0; i < c.made; ++i)
    parts.push_back(blocks.make(Numbered{i}));
  // Overlapping slots would show as a part holding another's number.
  for (std::size_t i = 0; i < c.made; ++i)
    ASSERT_EQ(parts[i]->number, i);
  // Every part must also have an address of its own, so the set drops none as a duplicate.
  EXPECT_EQ(std::set<const Numbered*>(parts.begin(), parts.end()).size(), c.made);
}

// Reserving fewer parts than are made is allowed: with 5 reserved and 40 made, 35 go beyond the
// reservation.
INSTANTIATE_TEST_SUITE_P(Counts, FormixPartBlocks,
                         ::testing::Values(BlockCase{"OneInTheFirstBlock", 0, 1},
                                           BlockCase{"PastTheFirstBlock", 0, 9},
                                           BlockCase{"ManyBlocksUpToTheLargest", 0, 50000},
                                           BlockCase{"AllInOneReservedBlock", 1000, 1000},
                                           BlockCase{"PastAReservedBlock", 5, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormixPartBlocksMoves, AMovedFromStoreMakesPartsOfItsOwn)
{
  Formix::PartBlocks<Numbered> first;
  Numbered* kept = first.make(Numbered{1});
  Formix::PartBlocks<Numbered> second(std::move(first));
  // The slot after kept now belongs to second: first must not carve it.
  Numbered* fresh = first.make(Numbered{2});
  // Made after fresh, so if both stores still carved the same slot, this part would land on fresh
  // and its 3 would replace the 2.
  Numbered* next = second.make(Numbered{3});
  EXPECT_NE(fresh, next);
  EXPECT_EQ(kept->number, 1u);
  EXPECT_EQ(fresh->number, 2u);
  EXPECT_EQ(next->number, 3u);
}

TEST(FormixPartBlocksMoves, TakenBlocksOutliveTheStoreTheyCameFrom)
{
  Formix::PartBlocks<Numbered> mine;
  Numbered* a = mine.make(Numbered{1});
  std::vector<Numbered*> theirs;
  {
    Formix::PartBlocks<Numbered> other;
    for (std::size_t i = 0; i < 20; ++i)
      theirs.push_back(other.make(Numbered{100 + i}));
    // The take has to come before the inner scope ends, since other is destroyed there while
    // theirs still points at its 20 parts.
    mine.take(std::move(other));
  }
  // Made after the take, to show that mine can still hand out a slot without overwriting its own
  // part or the taken ones, numbered 100 to 119.
  Numbered* b = mine.make(Numbered{2});
  EXPECT_EQ(a->number, 1u);
  EXPECT_EQ(b->number, 2u);
  for (std::size_t i = 0; i < theirs.size(); ++i)
    EXPECT_EQ(theirs[i]->number, 100 + i);
}

} // namespace
