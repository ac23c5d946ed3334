// QorNestedEntitySetTest.cpp - picked entities sharing their paths.
#include <gtest/gtest.h>

#include "QorNestedEntitySet.h"

namespace {

KyDbObjectId id(std::uint64_t handle)
{
  return KyDbObjectId(1, KyDbHandle(handle));
}

TEST(QorNestedEntitySet, EqualPathsAreSharedAndGoWithTheirLastEntry)
{
  const KyDbObjectIdArray first{id(10), id(11)};
  const KyDbObjectIdArray second{id(20)};
  QorNestedEntitySet set;
  ASSERT_EQ(set.add(id(1), first), Kymo::eOk);
  EXPECT_EQ(set.add(id(1), first), Kymo::eDuplicateKey);
  EXPECT_EQ(set.count(), 1);
  ASSERT_EQ(set.add(id(1), first, true), Kymo::eOk);
  ASSERT_EQ(set.add(id(2), first), Kymo::eOk);
  ASSERT_EQ(set.add(id(3), second), Kymo::eOk);
  EXPECT_EQ(set.count(), 4);

  // Removing every user of the first path moves the second path's users along.
  ASSERT_EQ(set.removeAt(0), Kymo::eOk);
  ASSERT_EQ(set.remove(id(1), first), Kymo::eOk);
  EXPECT_EQ(set.pathAt(0), first);
  ASSERT_EQ(set.remove(id(2), first), Kymo::eOk);
  EXPECT_EQ(set.remove(id(2), first), Kymo::eKeyNotFound);
  ASSERT_EQ(set.count(), 1);
  KyDbObjectId entity;
  KyDbObjectIdArray path;
  ASSERT_EQ(set.get(0, entity, path), Kymo::eOk);
  EXPECT_EQ(entity, id(3));
  EXPECT_EQ(path, second);
}

TEST(QorNestedEntitySet, OutOfRangeAndPathlessEntries)
{
  QorNestedEntitySet set;
  ASSERT_EQ(set.addWithoutPath(id(5)), Kymo::eOk);
  KyDbObjectIdArray path;
  EXPECT_EQ(set.getPath(0, path), Kymo::eInvalidInput);
  EXPECT_EQ(set.remove(id(5), {id(9)}), Kymo::eInvalidInput);
  EXPECT_EQ(set.removeAt(0), Kymo::eInvalidInput);
  EXPECT_TRUE(set.pathAt(7).empty());
  EXPECT_TRUE(set.idAt(7).isNull());
  EXPECT_EQ(set.idAt(0), id(5));

  QorNestedEntitySet copy = set;
  copy.add(id(6), {id(9)});
  QorNestedEntitySet merged;
  merged.addAll(copy);
  merged.addAll(copy);
  copy.clear();
  EXPECT_EQ(set.count(), 1);
  EXPECT_EQ(merged.count(), 2);
  EXPECT_EQ(merged.pathAt(1), KyDbObjectIdArray{id(9)});
}

} // namespace
