// QorSpatialTreeIdsTest.cpp - the spatial tree's table of tracked ids.
#include "QorSpatialTreeIds.h"

#include <map>
#include <random>

#include <gtest/gtest.h>

namespace {
auto* cellAt(std::uintptr_t n)
{
  return reinterpret_cast<QorSpatialTreeCell*>(n * 128);
}

TEST(QorSpatialTreeIdsTest, FindsOnlyTrackedIdsIncludingZeroAndNegatives)
{
  QorSpatialTreeIds ids;
  EXPECT_EQ(ids.find(5), QorSpatialTreeIds::kNone);
  EXPECT_FALSE(ids.erase(5));
  const std::uint32_t zero = ids.track(0), negative = ids.track(-7);
  EXPECT_NE(zero, negative);
  // Tracking an id again must return its existing record, which is why the size below is 2 after
  // three calls.
  EXPECT_EQ(ids.track(0), zero);
  EXPECT_EQ(ids.find(-7), negative);
  EXPECT_EQ(ids.find(7), QorSpatialTreeIds::kNone);
  EXPECT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids.sortedIds(), (std::vector<std::int32_t>{-7, 0}));
}

// Ids tracked and dropped at random, with runs of neighbours that share
// their probes: every look-up agrees with an ordered map, and each id keeps
// its cell list while the table grows and others leave.
TEST(QorSpatialTreeIdsTest, AgreesWithAMapThroughGrowthAndRemoval)
{
  QorSpatialTreeIds ids;
  std::map<std::int32_t, std::uintptr_t> model;
  std::mt19937 random(11);
  std::uniform_int_distribution<std::int32_t> pick(-300, 3000);
  for (int step = 0; step < 20000; ++step) {
    // The first 1000 steps track 0 to 999 in order, making the long run of neighbours; later steps
    // pick at random and drop about one time in three.
    const std::int32_t id = step < 1000 ? step : pick(random);
    if (step >= 1000 && random() % 3 == 0) {
      EXPECT_EQ(ids.erase(id), model.erase(id) == 1) << id;
      continue;
    }
    const std::uint32_t record = ids.track(id);
    // Only a newly added id gets a cell, so tracking a known id again must leave its list at one
    // entry.
    if (model.emplace(id, static_cast<std::uintptr_t>(step + 1)).second)
      ids.cells(record).push_back(cellAt(static_cast<std::uintptr_t>(step + 1)));
  }
  EXPECT_EQ(ids.size(), model.size());
  // The range covers every id that could have been tracked, so dropped and unused ids are checked
  // too.
  for (std::int32_t id = -300; id <= 3000; ++id) {
    const std::uint32_t record = ids.find(id);
    const auto kept = model.find(id);
    ASSERT_EQ(record != QorSpatialTreeIds::kNone, kept != model.end()) << id;
    if (kept == model.end())
      continue;
    ASSERT_EQ(ids.cells(record).size(), 1u) << id;
    EXPECT_EQ(ids.cells(record)[0], cellAt(kept->second)) << id;
  }
  std::vector<std::int32_t> expected;
  // An ordered map walks its keys in ascending order, so the expected list needs no sorting.
  for (const auto& [id, cell] : model)
    expected.push_back(id);
  EXPECT_EQ(ids.sortedIds(), expected);
}

// Ids a large power of two apart share their low bits.
TEST(QorSpatialTreeIdsTest, IdsAPowerOfTwoApartAreTrackedApart)
{
  QorSpatialTreeIds ids;
  // The largest id, 999 << 20, is 1047527424 and still fits in 32 signed bits.
  for (std::int32_t k = 1; k < 1000; ++k)
    ids.cells(ids.track(k << 20)).push_back(cellAt(static_cast<std::uintptr_t>(k)));
  for (std::int32_t k = 1; k < 1000; k += 2)
    ASSERT_TRUE(ids.erase(k << 20));
  // Dropping the odd multiples must not cut off the even ones or mix up their cells.
  for (std::int32_t k = 2; k < 1000; k += 2)
    ASSERT_EQ(ids.cells(ids.find(k << 20))[0], cellAt(static_cast<std::uintptr_t>(k))) << k;
  EXPECT_EQ(ids.find(1 << 20), QorSpatialTreeIds::kNone);
}

TEST(QorSpatialTreeIdsTest, ADroppedIdComesBackWithNoCells)
{
  QorSpatialTreeIds ids;
  ids.cells(ids.track(3)).push_back(cellAt(1));
  ids.cells(ids.track(4)).push_back(cellAt(2));
  ASSERT_TRUE(ids.erase(3));
  EXPECT_TRUE(ids.cells(ids.track(3)).empty());
  // clearCells() empties the lists but keeps the ids, so find(4) still gives a usable record;
  // clear() drops the ids as well.
  ids.clearCells();
  EXPECT_TRUE(ids.cells(ids.find(4)).empty());
  ids.clear();
  EXPECT_EQ(ids.size(), 0u);
  EXPECT_EQ(ids.find(4), QorSpatialTreeIds::kNone);
}
} // namespace
