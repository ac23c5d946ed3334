// QorFlatHashTest.cpp - flat sets and maps of ids and pointers agree with the
// standard containers through inserts, lookups and erasures.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <vector>

#include "KyDbObjectId.h"
#include "QorFlatHash.h"

namespace {

// The serial tells drawings apart and is part of the key; tests that need one drawing only leave
// it at 1.
KyDbObjectId idOf(std::uint64_t handle, std::uint32_t serial = 1)
{
  return KyDbObjectId(serial, KyDbHandle(handle));
}

TEST(QorFlatHashTest, SetHoldsEachKeyOnceAndNeverTheDefault)
{
  QorFlatHash<KyDbObjectId> set;
  EXPECT_FALSE(set.contains(idOf(5)));
  EXPECT_TRUE(set.insert(idOf(5)));
  EXPECT_FALSE(set.insert(idOf(5)));
  // The default key is turned away with the same false as a duplicate, so the result alone doesn't
  // tell the two apart.
  EXPECT_FALSE(set.insert(KyDbObjectId()));
  EXPECT_FALSE(set.contains(KyDbObjectId()));
  EXPECT_TRUE(set.contains(idOf(5)));
  // The same handle in another drawing is another key.
  EXPECT_FALSE(set.contains(idOf(5, 2)));
  EXPECT_EQ(set.size(), 1u);
  EXPECT_FALSE(set.erase(idOf(6)));
  EXPECT_TRUE(set.erase(idOf(5)));
  EXPECT_FALSE(set.contains(idOf(5)));
  EXPECT_TRUE(set.empty());
}

TEST(QorFlatHashTest, MapKeepsTheFirstValueOfAKey)
{
  QorFlatHash<KyDbObjectId, KyDbObjectId> map;
  EXPECT_EQ(map.find(idOf(1)), nullptr);
  ASSERT_NE(map.emplace(idOf(1), idOf(10)), nullptr);
  // The pointer leads to the value already held, so the second emplace yields 10 and the 11 is
  // dropped.
  EXPECT_EQ(*map.emplace(idOf(1), idOf(11)), idOf(10));
  // A null value is a value like any other.
  ASSERT_NE(map.emplace(idOf(2), KyDbObjectId()), nullptr);
  // Presence shows in the pointer, not in the value: a held null id still gives a non-null
  // pointer.
  EXPECT_TRUE(map.find(idOf(2))->isNull());
  EXPECT_EQ(map.emplace(KyDbObjectId(), idOf(3)), nullptr);
  EXPECT_EQ(*map.find(idOf(1)), idOf(10));
  EXPECT_TRUE(map.erase(idOf(1)));
  EXPECT_EQ(map.find(idOf(1)), nullptr);
  EXPECT_EQ(map.size(), 1u);
}

TEST(QorFlatHashTest, ClearForgetsEveryKey)
{
  QorFlatHash<KyDbObjectId> set;
  // Forty keys don't fit in a fresh table of 16 slots, so the table being cleared has already
  // grown.
  for (std::uint64_t handle = 1; handle <= 40; ++handle)
    set.insert(idOf(handle));
  set.clear();
  EXPECT_TRUE(set.empty());
  EXPECT_FALSE(set.contains(idOf(7)));
  EXPECT_TRUE(set.insert(idOf(7)));
}

// Random inserts and erasures over few keys crowd the slots into long runs,
// so that erasing moves later keys back across the table's end too.
TEST(QorFlatHashTest, AgreesWithStandardContainersThroughRandomChanges)
{
  QorFlatHash<KyDbObjectId, std::uint64_t> flat;
  std::map<std::uint64_t, std::uint64_t> expected;
  // The fixed seed gives the same sequence on each run, so the step number in a failure message
  // can be reached again.
  std::mt19937 random(11);
  std::uniform_int_distribution<std::uint64_t> pick(1, 300);
  for (int step = 0; step < 20000; ++step) {
    const std::uint64_t handle = pick(random);
    // About one step in three erases, often a key that isn't there, and the two containers must
    // agree on that result too.
    if (random() % 3 == 0) {
      EXPECT_EQ(flat.erase(idOf(handle)), expected.erase(handle) == 1) << step;
    } else {
      // Both containers keep the first value: a handle added at step 10 and again at step 15 holds
      // 10 in each. The flag only words the failure message.
      const bool fresh = expected.emplace(handle, step).second;
      const std::uint64_t* held = flat.emplace(idOf(handle), std::uint64_t(step));
      ASSERT_NE(held, nullptr);
      EXPECT_EQ(*held, expected[handle]) << step << (fresh ? " new" : " held");
    }
    ASSERT_EQ(flat.size(), expected.size()) << step;
  }
  // Goes through every handle that could have been picked, so it finds lost keys as well as erased
  // ones that are still there.
  for (std::uint64_t handle = 1; handle <= 300; ++handle) {
    const std::uint64_t* held = flat.find(idOf(handle));
    const auto found = expected.find(handle);
    ASSERT_EQ(held != nullptr, found != expected.end()) << handle;
    if (held) {
      EXPECT_EQ(*held, found->second) << handle;
    }
  }
}

// Keys of one home slot in a fresh table of 16 slots.
std::vector<KyDbObjectId> keysOfOneHome(std::size_t count)
{
  // Handle 1 matches itself and is the first key. The shift and mask have to follow the table's
  // own choice of home slot; if that changes, the keys stop colliding and the erase test below no
  // longer exercises probing.
  std::vector<KyDbObjectId> keys;
  for (std::uint64_t handle = 1; keys.size() < count; ++handle)
    if (((qorFlatHash(idOf(handle)) >> 32) & 15) == ((qorFlatHash(idOf(1)) >> 32) & 15))
      keys.push_back(idOf(handle));
  return keys;
}

TEST(QorFlatHashTest, ErasingAKeyKeepsTheKeysThatProbedPastIt)
{
  // Each of the first three keys is erased in turn from a new set. The fourth is left out, as no
  // key inserted later could have probed past it.
  for (std::size_t erased = 0; erased < 3; ++erased) {
    const std::vector<KyDbObjectId> keys = keysOfOneHome(4);
    QorFlatHash<KyDbObjectId> set;
    for (KyDbObjectId key : keys)
      set.insert(key);
    ASSERT_TRUE(set.erase(keys[erased]));
    for (std::size_t i = 0; i < keys.size(); ++i)
      EXPECT_EQ(set.contains(keys[i]), i != erased) << erased << " " << i;
  }
}

TEST(QorFlatHashTest, VisitsEachPointerOnce)
{
  int objects[50] = {};
  QorFlatHash<const void*> set;
  for (const int& object : objects)
    set.insert(&object);
  // Erasing every second pointer leaves 25, so the visit must also skip slots that were emptied.
  for (int i = 0; i < 50; i += 2)
    set.erase(&objects[i]);
  // A multiset keeps duplicates, so a pointer visited twice makes the comparison fail; a plain set
  // would hide it.
  std::multiset<const void*> visited;
  set.forEach([&](const void* pointer) { visited.insert(pointer); });
  std::multiset<const void*> expected;
  for (int i = 1; i < 50; i += 2)
    expected.insert(&objects[i]);
  EXPECT_EQ(visited, expected);
}

TEST(QorFlatHashTest, MapVisitsEachKeyWithItsValue)
{
  QorFlatHash<KyDbObjectId, int> map;
  for (int i = 1; i <= 20; ++i)
    map.emplace(idOf(std::uint64_t(i)), 100 + i);
  std::map<std::uint64_t, int> visited;
  // Adding instead of assigning exposes a repeated visit: key 5 would end up at 210 instead of
  // 105.
  map.forEach([&](KyDbObjectId id, int value) { visited[id.handle().value()] += value; });
  ASSERT_EQ(visited.size(), 20u);
  for (const auto& [handle, value] : visited)
    EXPECT_EQ(value, 100 + int(handle));
}

} // namespace
