// QorNestedEntitySetTest.cpp - picked entities sharing their paths.
#include <gtest/gtest.h>

#include "QorNestedEntitySet.h"

namespace {

// Exercises a set whose entries pair an entity id with the path it was picked through, kept in the
// order of adding and reachable by index or by the pair. Ids are made from bare handles by id()
// and no database is opened, so only the bookkeeping is tested: duplicates, shared paths, removal,
// copying and failed lookups.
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
  // The same entity with the same path is refused and the count stays at 1, unless the third
  // argument is true, as in the next add.
  EXPECT_EQ(set.add(id(1), first), Kymo::eDuplicateKey);
  EXPECT_EQ(set.count(), 1);
  ASSERT_EQ(set.add(id(1), first, true), Kymo::eOk);
  ASSERT_EQ(set.add(id(2), first), Kymo::eOk);
  ASSERT_EQ(set.add(id(3), second), Kymo::eOk);
  EXPECT_EQ(set.count(), 4);

  // Removing every user of the first path moves the second path's users along.
  ASSERT_EQ(set.removeAt(0), Kymo::eOk);
  // Index 0 is gone, but the duplicate behind it still matches the pair. Its removal leaves id(2)
  // at index 0, still using the first path, so that path must survive.
  ASSERT_EQ(set.remove(id(1), first), Kymo::eOk);
  EXPECT_EQ(set.pathAt(0), first);
  ASSERT_EQ(set.remove(id(2), first), Kymo::eOk);
  EXPECT_EQ(set.remove(id(2), first), Kymo::eKeyNotFound);
  ASSERT_EQ(set.count(), 1);
  KyDbObjectId entity;
  KyDbObjectIdArray path;
  // The first path has lost its last user by now. If the remaining entry were not adjusted, id(3)
  // would no longer lead to the second path.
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
  // The entity is present but has no path, which gives eInvalidInput rather than eKeyNotFound.
  EXPECT_EQ(set.remove(id(5), {id(9)}), Kymo::eInvalidInput);
  // The index is valid here; an entry without a path is refused by removeAt() all the same.
  EXPECT_EQ(set.removeAt(0), Kymo::eInvalidInput);
  // These two return values instead of a status, so a bad index gives an empty path or a null id.
  EXPECT_TRUE(set.pathAt(7).empty());
  EXPECT_TRUE(set.idAt(7).isNull());
  EXPECT_EQ(set.idAt(0), id(5));

  QorNestedEntitySet copy = set;
  copy.add(id(6), {id(9)});
  QorNestedEntitySet merged;
  merged.addAll(copy);
  // The second pass brings only duplicates, and without the flag they are not added: merged stays
  // at 2.
  merged.addAll(copy);
  // Clearing the copy must touch neither the set it was made from nor the one it was merged into.
  copy.clear();
  EXPECT_EQ(set.count(), 1);
  EXPECT_EQ(merged.count(), 2);
  EXPECT_EQ(merged.pathAt(1), KyDbObjectIdArray{id(9)});
}

TEST(QorNestedEntitySet, OneEntityPickedThroughTwoPathsIsTwoEntries)
{
  const KyDbObjectIdArray outer{id(10)};
  const KyDbObjectIdArray inner{id(10), id(11)};
  QorNestedEntitySet set;
  ASSERT_EQ(set.add(id(1), outer), Kymo::eOk);
  ASSERT_EQ(set.add(id(1), inner), Kymo::eOk);
  EXPECT_TRUE(set.contains(id(1), inner));
  // An empty path is not a wildcard: it does not match an entry that has a path.
  EXPECT_FALSE(set.contains(id(1), {}));
  EXPECT_FALSE(set.contains(id(2), outer));

  // The search passes over the entity's entry of another path.
  ASSERT_EQ(set.remove(id(1), inner), Kymo::eOk);
  ASSERT_EQ(set.count(), 1);
  EXPECT_EQ(set.pathAt(0), outer);
  EXPECT_EQ(set.remove(id(1), inner), Kymo::eKeyNotFound);
}

TEST(QorNestedEntitySet, AnEntryWithoutPathEndsTheSearchForItsEntity)
{
  QorNestedEntitySet set;
  ASSERT_EQ(set.addWithoutPath(id(5)), Kymo::eOk);
  ASSERT_EQ(set.add(id(5), {id(9)}), Kymo::eOk);
  // The pathless entry at index 0 is met first and stops the search, so the matching entry at
  // index 1 is not reached and both remain.
  EXPECT_EQ(set.remove(id(5), {id(9)}), Kymo::eInvalidInput);
  EXPECT_EQ(set.count(), 2);
}

TEST(QorNestedEntitySet, ReadersRefuseWhatIsNotThere)
{
  const KyDbObjectIdArray path{id(9)};
  QorNestedEntitySet set;
  ASSERT_EQ(set.addWithoutPath(id(5)), Kymo::eOk);
  ASSERT_EQ(set.add(id(6), path), Kymo::eOk);
  // The outputs are preset to these values, which occur nowhere in the set, to show that a refused
  // read leaves them unchanged.
  const KyDbObjectId untouched = id(77);
  const KyDbObjectIdArray untouchedPath{id(78)};
  // One index with the status expected from each of the three readers. Only getId() accepts the
  // pathless entry at index 0.
  struct Row {
    const char* name;
    int index;
    Kymo::ErrorStatus get, getId, getPath;
  };
  const Row rows[] = {
      {"withoutPath", 0, Kymo::eInvalidInput, Kymo::eOk, Kymo::eInvalidInput},
      {"withPath", 1, Kymo::eOk, Kymo::eOk, Kymo::eOk},
      {"pastTheEnd", 2, Kymo::eInvalidInput, Kymo::eInvalidInput, Kymo::eInvalidInput},
      {"negative", -1, Kymo::eInvalidInput, Kymo::eInvalidInput, Kymo::eInvalidInput},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyDbObjectId entity = untouched;
    KyDbObjectIdArray got = untouchedPath;
    EXPECT_EQ(set.get(row.index, entity, got), row.get);
    EXPECT_EQ(entity, row.get == Kymo::eOk ? id(6) : untouched);
    EXPECT_EQ(got, row.get == Kymo::eOk ? path : untouchedPath);
    entity = untouched;
    EXPECT_EQ(set.getId(row.index, entity), row.getId);
    EXPECT_EQ(entity, row.getId == Kymo::eOk ? set.idAt(row.index) : untouched);
    got = untouchedPath;
    EXPECT_EQ(set.getPath(row.index, got), row.getPath);
    EXPECT_EQ(got, row.getPath == Kymo::eOk ? path : untouchedPath);
  }
  EXPECT_EQ(set.removeAt(2), Kymo::eInvalidInput);
  EXPECT_EQ(set.count(), 2);
}

TEST(QorNestedEntitySet, AddingAllWithDuplicatesKeepsEveryEntry)
{
  QorNestedEntitySet picked;
  picked.add(id(1), {id(9)});
  picked.addWithoutPath(id(2));
  QorNestedEntitySet merged;
  ASSERT_EQ(merged.addAll(picked, true), Kymo::eOk);
  ASSERT_EQ(merged.addAll(picked, true), Kymo::eOk);
  // With the flag set the second pass appends the whole batch again, giving id(1), id(2), id(1),
  // id(2), so index 2 starts the repeat.
  ASSERT_EQ(merged.count(), 4);
  EXPECT_EQ(merged.idAt(2), id(1));
  EXPECT_EQ(merged.pathAt(2), KyDbObjectIdArray{id(9)});
  EXPECT_EQ(merged.idAt(3), id(2));
}

} // namespace
