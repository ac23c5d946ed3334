// QorSparseValueTest.cpp - sparse values and a wall's record lists:
// nothing held while default, deep copies, equality by value.
#include <gtest/gtest.h>

#include <vector>

#include "QorSparseValue.h"
#include "QorWallRecords.h"

namespace {

using Numbers = QorSparseValue<std::vector<int>>;

// A null held() is the sign that nothing is stored. Edits run on the value whether or not one is
// held, and the result is compared with the default afterwards to decide if it stays.
TEST(QorSparseValue, HoldsAValueOnlyWhileItDiffersFromTheDefault)
{
  Numbers numbers;
  EXPECT_EQ(numbers.held(), nullptr);
  EXPECT_TRUE(numbers.isDefault());
  // An edit that leaves the default allocates nothing.
  numbers.edit([](std::vector<int>& v) { v.clear(); });
  EXPECT_EQ(numbers.held(), nullptr);
  // What the callable returns comes back through edit, here the size 1 after the push.
  const int size = numbers.edit([](std::vector<int>& v) {
    v.push_back(4);
    return static_cast<int>(v.size());
  });
  EXPECT_EQ(size, 1);
  ASSERT_NE(numbers.held(), nullptr);
  EXPECT_FALSE(numbers.isDefault());
  EXPECT_EQ(numbers.get(), std::vector<int>{4});
  numbers.edit([](std::vector<int>& v) { v.push_back(5); });
  EXPECT_EQ(numbers.get(), (std::vector<int>{4, 5}));
  // Back at the default, the value is dropped.
  numbers.edit([](std::vector<int>& v) { v.clear(); });
  EXPECT_EQ(numbers.held(), nullptr);
  EXPECT_TRUE(numbers.isDefault());
  // A value that was held and dropped equals one that was never edited.
  EXPECT_EQ(numbers, Numbers());
}

TEST(QorSparseValue, CopiesAreDeepAndCompareByValue)
{
  Numbers original;
  original.edit([](std::vector<int>& v) { v = {1, 2}; });
  Numbers copy = original;
  EXPECT_EQ(copy, original);
  // Different addresses show that the copy has a vector of its own; the edit below would otherwise
  // reach the original too.
  EXPECT_NE(copy.held(), original.held());
  copy.edit([](std::vector<int>& v) { v.push_back(3); });
  EXPECT_EQ(original.get(), (std::vector<int>{1, 2}));
  EXPECT_NE(copy, original);
  // Copying a default value over a held one drops it.
  copy = Numbers();
  EXPECT_EQ(copy.held(), nullptr);
  Numbers assigned;
  assigned = original;
  EXPECT_EQ(assigned.get(), (std::vector<int>{1, 2}));
  // The source isn't looked at after the move, so nothing is claimed about its state.
  Numbers moved = std::move(assigned);
  EXPECT_EQ(moved.get(), (std::vector<int>{1, 2}));
}

// show lends the value by reference for the length of the call, which lets a caller look at it
// without causing storage to be kept.
TEST(QorSparseValue, ShowsTheHeldValueItselfOrADefaultAndKeepsNothing)
{
  Numbers numbers;
  // A default value is shown as a default, and nothing is held afterwards.
  const std::size_t shownSize = numbers.show([](std::vector<int>& v) { return v.size(); });
  EXPECT_EQ(shownSize, 0u);
  EXPECT_EQ(numbers.held(), nullptr);
  numbers.edit([](std::vector<int>& v) { v = {7, 8}; });
  const std::vector<int>* shown = nullptr;
  numbers.show([&](std::vector<int>& v) { shown = &v; });
  // The same address means that the callable saw the stored vector and not a copy. The pointer is
  // compared while numbers still holds the value.
  EXPECT_EQ(shown, numbers.held());
  EXPECT_EQ(numbers.get(), (std::vector<int>{7, 8}));
}

// Indexes outside the list give null, past the end as well as negative, through the const and the
// non-const at alike.
TEST(QorWallRecordList, AnEmptiedListEqualsAFreshOneAndRecordsChangeInPlace)
{
  QorWallRecordList<QorWallMergeRecord> list;
  ASSERT_EQ(list.add(QorWallMergeRecord{KyDbObjectId(), 3}), Kymo::eOk);
  ASSERT_EQ(list.add(QorWallMergeRecord{KyDbObjectId(), 4}), Kymo::eOk);
  // at gives a pointer to the record in the list, so this write is seen by the reads below without
  // setting the record back.
  list.at(1)->componentId = 9;
  EXPECT_EQ(list.at(1)->componentId, 9);
  EXPECT_EQ(list.at(2), nullptr);
  const QorWallRecordList<QorWallMergeRecord>& view = list;
  EXPECT_EQ(view.at(1)->componentId, 9);
  EXPECT_EQ(view.at(2), nullptr);
  EXPECT_EQ(view.at(-1), nullptr);
  EXPECT_EQ(list.remove(0), Kymo::eOk);
  // Removal closes the gap: the record with 9 moves from index 1 to index 0.
  EXPECT_EQ(list.at(0)->componentId, 9);
  list.removeIf([](const QorWallMergeRecord& record) { return record.componentId == 9; });
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.at(0), nullptr);
  // The list is compared with one that never had a record, so nothing may remain of the two that
  // were added.
  EXPECT_EQ(list, QorWallRecordList<QorWallMergeRecord>());
}

} // namespace
