// QorSpatialTreeTransSpatialTest.cpp - ids of object-and-path keys, and
// objects of a drawing indexed through their block-reference paths.
#include <algorithm>

#include <gtest/gtest.h>

#include "KyDbBlockReference.h"
#include "KyDbLine.h"
#include "QorSpatialTreeTransSpatial.h"
#include "QorStreamTestDrawing.h"

namespace {
class QorSpatialTreeTransSpatialTest : public ::testing::Test {
protected:
  KyDbObjectId addLine(KyDbObjectId block, const KyGePoint3d& from, const KyGePoint3d& to)
  {
    return drawing.append(block, std::make_unique<KyDbLine>(from, to));
  }

  std::vector<std::int32_t> query(QorSpatialTree& tree, const KyGePoint3d& low,
                                  const KyGePoint3d& high)
  {
    tree.flushPending();
    QorSpatialTreeCellArray cells;
    tree.root()->queryBox(cells, low, high, true);
    std::vector<std::int32_t> ids;
    for (const QorSpatialTreeCell* cell : cells)
      cell->collectIds(ids);
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  QorStreamTestDrawing drawing;
};

bool allExact(const QorSpatialTreeCellArray& cells, std::int32_t id)
{
  for (const QorSpatialTreeCell* cell : cells)
    for (const QorSpatialTreeEntry& entry : cell->entries()->entries())
      if (entry.id() == id && !entry.isExact())
        return false;
  return !cells.empty();
}
} // namespace

TEST_F(QorSpatialTreeTransSpatialTest, TheFirstKeyGets42AndAKnownKeyKeepsItsId)
{
  QorSpatialTreeTransSpatial tree(&drawing.db, false, 1.0);
  const KyDbObjectId a = addLine(drawing.db.modelSpaceId(), {0, 0, 0}, {4, 1, 0});
  const KyDbObjectId b = addLine(drawing.db.modelSpaceId(), {50, 0, 0}, {51, 1, 0});
  ASSERT_EQ(tree.addObject(a), Kymo::eOk);
  std::int32_t id = 0;
  ASSERT_EQ(tree.findId(QorDbPathRefId(a), id), Kymo::eOk);
  EXPECT_EQ(id, 42);
  // Adding it again neither gives a second id nor a second set of entries.
  tree.flushPending();
  QorSpatialTreeCellArray before;
  tree.cellsOfObject(a, before);
  ASSERT_EQ(tree.addObject(a), Kymo::eOk);
  QorDbPathRefIdArray keys;
  tree.allKeys(keys);
  EXPECT_EQ(keys.size(), 1u);
  QorSpatialTreeCellArray after;
  tree.cellsOfObject(a, after);
  EXPECT_EQ(after.size(), before.size());
  ASSERT_EQ(tree.addObject(b), Kymo::eOk);
  ASSERT_EQ(tree.findId(QorDbPathRefId(b), id), Kymo::eOk);
  EXPECT_EQ(id, 43);
  const QorDbPathRefId* key = nullptr;
  ASSERT_EQ(tree.findKey(43, key), Kymo::eOk);
  EXPECT_EQ(key->ref.objectId(), b);

  // Removal forgets the object everywhere: no query finds it afterwards.
  EXPECT_EQ(query(tree, {0, 0, 0}, {4, 1, 0}), (std::vector<std::int32_t>{42}));
  EXPECT_EQ(tree.removeObject(a), Kymo::eOk);
  EXPECT_EQ(query(tree, {0, 0, 0}, {4, 1, 0}), std::vector<std::int32_t>{});
  EXPECT_EQ(tree.findId(QorDbPathRefId(a), id), Kymo::eInvalidIndex);
  EXPECT_EQ(tree.findKey(42, key), Kymo::eInvalidIndex);
  EXPECT_EQ(tree.trackedCount(), 1);
}

TEST_F(QorSpatialTreeTransSpatialTest, LineWorkIsFoundByItsExtentsAfterRefinement)
{
  QorSpatialTreeTransSpatial tree(&drawing.db, false, 1.0);
  const KyDbObjectId a = addLine(drawing.db.modelSpaceId(), {0, 0, 0}, {4, 1, 0});
  const KyDbObjectId b = addLine(drawing.db.modelSpaceId(), {20, 20, 0}, {24, 21, 0});
  tree.addObject(a);
  tree.addObject(b);
  EXPECT_EQ(query(tree, {1, 0.2, -0.1}, {2, 0.5, 0.1}), (std::vector<std::int32_t>{42}));
  EXPECT_EQ(query(tree, {21, 20.2, -0.1}, {22, 20.5, 0.1}), (std::vector<std::int32_t>{43}));
  QorSpatialTreeCellArray cells;
  tree.cellsOfObject(a, cells);
  EXPECT_TRUE(allExact(cells, 42)) << "refined entries are exact";
  cells.clear();
  tree.cellsOfObjects({a, b}, cells);
  EXPECT_GT(cells.size(), 2u);

  tree.invalidateObject(b);
  EXPECT_TRUE(tree.isPending(43));
  EXPECT_EQ(tree.clear(), Kymo::eOk);
  QorDbPathRefIdArray keys;
  tree.allKeys(keys);
  EXPECT_TRUE(keys.empty());
}

TEST_F(QorSpatialTreeTransSpatialTest, AnExactTreeNeverRefinesItsExtents)
{
  QorSpatialTreeTransSpatial tree(&drawing.db, true, 1.0);
  const KyDbObjectId a = addLine(drawing.db.modelSpaceId(), {0, 0, 0}, {4, 1, 0});
  tree.addObject(a);
  tree.flushPending();
  QorSpatialTreeCellArray cells;
  tree.cellsOfObject(a, cells);
  EXPECT_TRUE(allExact(cells, 42));
}

TEST_F(QorSpatialTreeTransSpatialTest, AnObjectInABlockIsIndexedWhereItsReferencePutsIt)
{
  const KyDbObjectId block = drawing.addBlock("B");
  const KyDbObjectId line = addLine(block, {0, 0, 0}, {2, 1, 0});
  const KyDbObjectId reference =
      drawing.append(drawing.db.modelSpaceId(),
                     std::make_unique<KyDbBlockReference>(KyGePoint3d(100, 0, 0), block));
  const QorDbPathRefId inBlock(line, {reference}, &drawing.db);
  ASSERT_FALSE(inBlock.pathId.isNull());
  KyGeMatrix3d placement;
  ASSERT_EQ(QorSpatialTreeTransSpatial::pathTransform(inBlock, placement), Kymo::eOk);
  EXPECT_TRUE(KyGePoint3d(0, 0, 0).transformBy(placement).isEqualTo({100, 0, 0}));
  KyGeMatrix3d untouched = KyGeMatrix3d::translation({1, 2, 3});
  EXPECT_EQ(QorSpatialTreeTransSpatial::pathTransform(QorDbPathRefId(line), untouched),
            Kymo::eInvalidInput);
  EXPECT_EQ(untouched, KyGeMatrix3d::translation({1, 2, 3}));

  QorSpatialTreeTransSpatial tree(&drawing.db, false, 1.0);
  ASSERT_EQ(tree.addKey(inBlock), Kymo::eOk);
  ASSERT_EQ(tree.addObject(line), Kymo::eOk);
  EXPECT_EQ(query(tree, {100.5, 0.2, -0.1}, {101, 0.5, 0.1}), (std::vector<std::int32_t>{42}));
  EXPECT_EQ(query(tree, {0.5, 0.2, -0.1}, {1, 0.5, 0.1}), (std::vector<std::int32_t>{43}));
  QorDbPathRefIdArray keys;
  tree.keysOfObject(line, keys);
  EXPECT_EQ(keys.size(), 2u);
  // Removing the block's key leaves the line's own.
  tree.removeKey(inBlock);
  EXPECT_EQ(query(tree, {100.5, 0.2, -0.1}, {101, 0.5, 0.1}), std::vector<std::int32_t>{});
  EXPECT_EQ(query(tree, {0.5, 0.2, -0.1}, {1, 0.5, 0.1}), (std::vector<std::int32_t>{43}));
}
