// QorSpatialTreeTransSpatialTest.cpp - ids of object-and-path keys, and
// objects of a drawing indexed through their block-reference paths.
#include <algorithm>
#include <filesystem>
#include <numbers>

#include <unistd.h>

#include <gtest/gtest.h>

#include "KyDbBlockReference.h"
#include "KyDbLine.h"
#include "QorDbGeo.h"
#include "QorSpatialTreeTransSpatial.h"
#include "QorStreamSpatialTree.h"
#include "QorStreamTestDrawing.h"

namespace {
// Exercises a spatial index whose keys are an object id plus an optional path of block references.
// Each test appends entities to a drawing of its own, registers them with addObject or addKey,
// then inspects the index by box query, by cells or by key lists. A key is pending until it is
// indexed: query() flushes first, while the cell lookups index pending keys themselves. Expected
// ids are literals because each test builds its own tree, which numbers its first key 42 and
// counts up.
class QorSpatialTreeTransSpatialTest : public ::testing::Test {
protected:
  // The block may be model space or a block definition. A line in a definition keeps the
  // definition's coordinates, and a reference decides where it appears in the drawing.
  KyDbObjectId addLine(KyDbObjectId block, const KyGePoint3d& from, const KyGePoint3d& to)
  {
    return drawing.append(block, std::make_unique<KyDbLine>(from, to));
  }

  // Returns the ids found in the box, sorted so that a comparison does not depend on the order of
  // the cells. Nothing here drops repeats, so an expected {42} also claims that 42 was collected
  // just once.
  std::vector<std::int32_t> query(QorSpatialTree& tree, const KyGePoint3d& low,
                                  const KyGePoint3d& high)
  {
    // The box query goes straight to the root cell, so keys that are still pending have to be
    // indexed before it.
    tree.flushPending();
    QorSpatialTreeCellArray cells;
    tree.root()->queryBox(cells, low, high, true);
    std::vector<std::int32_t> ids;
    for (const QorSpatialTreeCell* cell : cells)
      cell->collectIds(ids);
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  // The trees take a pointer to this drawing's database. They are locals of the test bodies, so
  // they are destroyed before this member.
  QorStreamTestDrawing drawing;
};

// Looks only at entries of the given id; inexact entries of other objects sharing a cell do not
// count against it.
bool allExact(const QorSpatialTreeCellArray& cells, std::int32_t id)
{
  for (const QorSpatialTreeCell* cell : cells)
    for (const QorSpatialTreeEntry& entry : cell->entries()->entries())
      if (entry.id() == id && !entry.isExact())
        return false;
  // With no cells the loops check nothing, so an empty list has to fail or an object that was
  // never indexed would pass.
  return !cells.empty();
}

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
  // A known key is accepted with eOk, not reported as a duplicate, so a caller may add without
  // looking it up first.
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
  // The pair is gone in both directions, from key to id and from id to key, and only b is still
  // tracked.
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
  // The box lies within the first line's extents, 0 to 4 by 0 to 1, and far from the second line
  // at 20. Its z range straddles 0 because the lines are flat.
  EXPECT_EQ(query(tree, {1, 0.2, -0.1}, {2, 0.5, 0.1}), (std::vector<std::int32_t>{42}));
  EXPECT_EQ(query(tree, {21, 20.2, -0.1}, {22, 20.5, 0.1}), (std::vector<std::int32_t>{43}));
  QorSpatialTreeCellArray cells;
  tree.cellsOfObject(a, cells);
  // The tree was built as not exact; it is the queries above, on reaching these entries, that
  // refined them.
  EXPECT_TRUE(allExact(cells, 42)) << "refined entries are exact";
  cells.clear();
  tree.cellsOfObjects({a, b}, cells);
  // More than two cells for two objects means that at least one of them is indexed in several
  // cells.
  EXPECT_GT(cells.size(), 2u);

  // Invalidating keeps the key and its id 43 but makes it pending again, so clear() below also has
  // to cope with a key waiting to be indexed.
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
  // Flushing directly, without a box query, leaves no query that could refine the entries, so they
  // must have been exact when they were indexed.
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
  // Without a path this key would be no different from the line's plain key, and the two keys
  // added below would not be distinct.
  ASSERT_FALSE(inBlock.pathId.isNull());
  KyGeMatrix3d placement;
  ASSERT_EQ(QorSpatialTreeTransSpatial::pathTransform(inBlock, placement), Kymo::eOk);
  EXPECT_TRUE(KyGePoint3d(0, 0, 0).transformBy(placement).isEqualTo({100, 0, 0}));
  // Starts from a translation, not the identity, so that a failing call which reset its output
  // would be noticed.
  KyGeMatrix3d untouched = KyGeMatrix3d::translation({1, 2, 3});
  EXPECT_EQ(QorSpatialTreeTransSpatial::pathTransform(QorDbPathRefId(line), untouched),
            Kymo::eInvalidInput);
  EXPECT_EQ(untouched, KyGeMatrix3d::translation({1, 2, 3}));

  QorSpatialTreeTransSpatial tree(&drawing.db, false, 1.0);
  ASSERT_EQ(tree.addKey(inBlock), Kymo::eOk);
  ASSERT_EQ(tree.addObject(line), Kymo::eOk);
  // The line's stretch from x 0.5 to 1 in the block is moved by the reference's 100 to x 100.5 to
  // 101.
  EXPECT_EQ(query(tree, {100.5, 0.2, -0.1}, {101, 0.5, 0.1}), (std::vector<std::int32_t>{42}));
  // The plain key has no path, so it is indexed in the block's own coordinates near the origin. It
  // was added second and therefore has id 43.
  EXPECT_EQ(query(tree, {0.5, 0.2, -0.1}, {1, 0.5, 0.1}), (std::vector<std::int32_t>{43}));
  QorDbPathRefIdArray keys;
  tree.keysOfObject(line, keys);
  EXPECT_EQ(keys.size(), 2u);
  // Removing the block's key leaves the line's own.
  tree.removeKey(inBlock);
  EXPECT_EQ(query(tree, {100.5, 0.2, -0.1}, {101, 0.5, 0.1}), std::vector<std::int32_t>{});
  EXPECT_EQ(query(tree, {0.5, 0.2, -0.1}, {1, 0.5, 0.1}), (std::vector<std::int32_t>{43}));
}

/// A building object of a fixed local box, placed by its coordinate system.
class QorBoxedGeo : public QorDbGeo {
public:
  // The box lies off the origin on each axis, so a rotation moves it visibly and a wrong order of
  // transforms cannot give the right place by chance.
  Kymo::ErrorStatus getLocalExtents(KyGeBoundBlock3d& extents) const override
  {
    extents = KyGeBoundBlock3d({0.1, 0.1, 0.1}, {0.2, 0.2, 0.2});
    return Kymo::eOk;
  }
};

std::unique_ptr<QorDbGeo> boxedGeoAt(const KyGeVector3d& offset)
{
  auto geo = std::make_unique<QorBoxedGeo>();
  // A fatal assertion is only allowed in a function returning void, so this helper has to use
  // EXPECT_EQ.
  EXPECT_EQ(geo->setEcs(KyGeMatrix3d::translation(offset)), Kymo::eOk);
  return geo;
}

// Not the opposite of allExact: it looks at entries of whatever id and gives false for an empty
// list. A caller expecting false has to check first that there are cells.
bool anyExact(const QorSpatialTreeCellArray& cells)
{
  for (const QorSpatialTreeCell* cell : cells)
    for (const QorSpatialTreeEntry& entry : cell->entries()->entries())
      if (entry.isExact())
        return true;
  return false;
}

// Ids are never handed out twice: not for a known key, nor after a clear.
TEST_F(QorSpatialTreeTransSpatialTest, IdsGoOnCountingAndAKeyWithAPathIsAKeyOfItsOwn)
{
  const KyDbObjectId block = drawing.addBlock("B");
  const KyDbObjectId line = addLine(block, {0, 0, 0}, {1, 1, 0});
  const KyDbObjectId reference =
      drawing.append(drawing.db.modelSpaceId(),
                     std::make_unique<KyDbBlockReference>(KyGePoint3d(10, 0, 0), block));
  const QorDbPathRefId inBlock(line, {reference}, &drawing.db);
  QorSpatialTreeTransSpatial tree(&drawing.db, false, 1.0);
  EXPECT_EQ(tree.allocateId(QorDbPathRefId(line)), 42);
  // Asking again for a known key returns the id it already has and does not advance the counter.
  EXPECT_EQ(tree.allocateId(QorDbPathRefId(line)), 42);
  EXPECT_EQ(tree.allocateId(inBlock), 43);
  EXPECT_EQ(tree.clear(), Kymo::eOk);
  std::int32_t id = 0;
  EXPECT_EQ(tree.findId(inBlock, id), Kymo::eInvalidIndex);
  ASSERT_EQ(tree.addKey(inBlock), Kymo::eOk);
  ASSERT_EQ(tree.findId(inBlock, id), Kymo::eOk);
  // 42 and 43 were used before the clear. Clearing forgets the keys but not the counter, so the
  // same key now gets 44.
  EXPECT_EQ(id, 44);
  EXPECT_TRUE(tree.isPending(44));
}

// Keys come in ascending id order and are appended to what the array
// holds; all keys replace it.
TEST_F(QorSpatialTreeTransSpatialTest, KeysOfObjectsComeInIdOrderAfterWhatTheArrayHeld)
{
  const KyDbObjectId block = drawing.addBlock("B");
  const KyDbObjectId a = addLine(block, {0, 0, 0}, {1, 1, 0});
  const KyDbObjectId b = addLine(drawing.db.modelSpaceId(), {5, 0, 0}, {6, 1, 0});
  const KyDbObjectId reference =
      drawing.append(drawing.db.modelSpaceId(),
                     std::make_unique<KyDbBlockReference>(KyGePoint3d(10, 0, 0), block));
  const QorDbPathRefId inBlock(a, {reference}, &drawing.db);
  QorSpatialTreeTransSpatial tree(&drawing.db, false, 1.0);
  // The key with a path first: its id is lower though it sorts after the plain key.
  ASSERT_EQ(tree.addKey(inBlock), Kymo::eOk);
  // The order of adding fixes the ids: inBlock has 42, b gets 43 and the plain key of a gets 44.
  ASSERT_EQ(tree.addObject(b), Kymo::eOk);
  ASSERT_EQ(tree.addObject(a), Kymo::eOk);

  // The array starts with b, which is not a key of a, to show that the result is appended after
  // it.
  QorDbPathRefIdArray keys = {QorDbPathRefId(b)};
  EXPECT_EQ(tree.keysOfObject(a, keys), Kymo::eOk);
  EXPECT_EQ(keys, (QorDbPathRefIdArray{QorDbPathRefId(b), inBlock, QorDbPathRefId(a)}));
  keys.clear();
  // The objects are taken in the order passed, and ids ascend only within each object: b's 43
  // comes first, then a's 42 and 44.
  EXPECT_EQ(tree.keysOfObjects({b, a}, keys), Kymo::eOk);
  EXPECT_EQ(keys, (QorDbPathRefIdArray{QorDbPathRefId(b), inBlock, QorDbPathRefId(a)}));
  // The array still holds three keys from the call above. The result is three keys and not six,
  // now ordered by id across all objects.
  EXPECT_EQ(tree.allKeys(keys), Kymo::eOk);
  EXPECT_EQ(keys, (QorDbPathRefIdArray{inBlock, QorDbPathRefId(b), QorDbPathRefId(a)}));

  // The object-level operations take every key of the object.
  QorSpatialTreeCellArray inBlockCells, plainCells, cells;
  tree.cellsOfKey(inBlock, inBlockCells);
  tree.cellsOfKey(QorDbPathRefId(a), plainCells);
  EXPECT_EQ(tree.cellsOfObject(a, cells), Kymo::eOk);
  // An object's cells are those of its keys taken together, so the counts add up.
  EXPECT_EQ(cells.size(), inBlockCells.size() + plainCells.size());
  EXPECT_EQ(tree.invalidateObject(a), Kymo::eOk);
  EXPECT_TRUE(tree.isPending(42));
  // No call above asked for b's cells, yet b is no longer pending: looking up the cells of a's
  // keys indexed the other waiting key too.
  EXPECT_FALSE(tree.isPending(43));
  EXPECT_TRUE(tree.isPending(44));
  EXPECT_EQ(tree.removeObject(a), Kymo::eOk);
  EXPECT_EQ(tree.allKeys(keys), Kymo::eOk);
  EXPECT_EQ(keys, QorDbPathRefIdArray{QorDbPathRefId(b)});
  EXPECT_EQ(tree.trackedCount(), 1);
}

// What the tree doesn't know is no error; forgetting a key leaves what the
// tree holds of it, removing it takes that too.
TEST_F(QorSpatialTreeTransSpatialTest, UnknownKeysAreNoErrorAndForgettingKeepsTheEntries)
{
  const KyDbObjectId a = addLine(drawing.db.modelSpaceId(), {0, 0, 0}, {1, 1, 0});
  const KyDbObjectId b = addLine(drawing.db.modelSpaceId(), {5, 0, 0}, {6, 1, 0});
  QorSpatialTreeTransSpatial tree(&drawing.db, false, 1.0);
  ASSERT_EQ(tree.addObject(a), Kymo::eOk);
  // Cells of a pending key: the tree indexes it first.
  QorSpatialTreeCellArray cells;
  EXPECT_EQ(tree.cellsOfKey(QorDbPathRefId(a), cells), Kymo::eOk);
  EXPECT_FALSE(cells.empty());
  EXPECT_FALSE(tree.isPending(42));
  // Remembered to show that lookups of an unknown key add nothing to the array, and that
  // forgetting a key removes no cells.
  const std::size_t known = cells.size();
  // b exists in the drawing but was never added to the tree, which is what makes its key unknown
  // here.
  EXPECT_EQ(tree.cellsOfKey(QorDbPathRefId(b), cells), Kymo::eOk);
  EXPECT_EQ(tree.cellsOfObject(b, cells), Kymo::eOk);
  EXPECT_EQ(cells.size(), known);
  EXPECT_EQ(tree.invalidateKey(QorDbPathRefId(b)), Kymo::eOk);
  EXPECT_EQ(tree.removeKey(QorDbPathRefId(b)), Kymo::eOk);
  EXPECT_EQ(tree.removeObject(b), Kymo::eOk);
  EXPECT_EQ(tree.forgetKey(QorDbPathRefId(b)), Kymo::eOk);
  EXPECT_EQ(tree.trackedCount(), 1);

  EXPECT_EQ(tree.forgetKey(QorDbPathRefId(a)), Kymo::eOk);
  std::int32_t id = 0;
  EXPECT_EQ(tree.findId(QorDbPathRefId(a), id), Kymo::eInvalidIndex);
  EXPECT_EQ(tree.trackedCount(), 1) << "the tree still tracks id 42";
  cells.clear();
  // The key no longer leads to the id, but the entries are still stored under 42 and can be
  // reached by that number.
  EXPECT_EQ(tree.cellsOf(42, cells), Kymo::eOk);
  EXPECT_EQ(cells.size(), known);
}

TEST_F(QorSpatialTreeTransSpatialTest, AnObjectOfAnExternalReferenceIsRefused)
{
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qor-spatial-xref-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string site = (folder / "site.qdf").string();
  {
    KyDbDatabase other;
    KyDbOpenGuard<KyDbBlockTableRecord> space(other.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    space->appendKyDbEntity(id,
                            std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 1, 0)));
    // Ends the write access before saveAs; left to the guard's destructor, it would last until
    // after the save.
    space.close();
    ASSERT_EQ(other.saveAs(site), Kymo::eOk);
  }
  KyDbObjectId block;
  ASSERT_EQ(drawing.db.attachXref(block, site, "Site"), Kymo::eOk);
  // The file can go as soon as it is attached, because the rest of the test reads the referenced
  // database that the block record holds.
  std::filesystem::remove_all(folder);
  KyDbObjectId line;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> record(block, KyDbOpenMode::eForRead);
    ASSERT_TRUE(record);
    KyDbDatabase* referenced = record->xrefDatabase();
    ASSERT_NE(referenced, nullptr);
    KyDbOpenGuard<KyDbBlockTableRecord> space(referenced->modelSpaceId(), KyDbOpenMode::eForRead);
    KyDbIdIterator it = space->newIterator();
    ASSERT_FALSE(it.done());
    // This id belongs to the referenced database and not to the drawing the tree was built for,
    // which is why the plain key is refused below.
    line = it.objectId();
  }
  QorSpatialTreeTransSpatial tree(&drawing.db, false, 1.0);
  EXPECT_EQ(tree.addObject(line), Kymo::eInvalidInput);
  QorDbPathRefIdArray keys;
  tree.allKeys(keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(tree.trackedCount(), 0);
  const KyDbObjectId reference =
      drawing.append(drawing.db.modelSpaceId(),
                     std::make_unique<KyDbBlockReference>(KyGePoint3d(100, 0, 0), block));
  const QorDbPathRefId throughReference(line, {reference}, &drawing.db);
  // Reached through a reference of this drawing, it is indexed where that puts it.
  ASSERT_EQ(tree.addKey(throughReference), Kymo::eOk);
  // The line's middle at (0.5, 0.5) is moved by 100 into this box. Id 42 also shows that the
  // refused addObject used up no number.
  EXPECT_EQ(query(tree, {100.4, 0.4, -0.1}, {100.6, 0.6, 0.1}), (std::vector<std::int32_t>{42}));
}

// A tree that is not exact indexes extents coarsely, for the first query
// that reaches them to refine.
TEST_F(QorSpatialTreeTransSpatialTest, ATreeThatIsNotExactIndexesExtentsCoarsely)
{
  QorSpatialTreeTransSpatial tree(&drawing.db, false, 1.0);
  const KyDbObjectId a = addLine(drawing.db.modelSpaceId(), {0, 0, 0}, {4, 1, 0});
  tree.addObject(a);
  QorSpatialTreeCellArray cells;
  // Looking up cells indexes the pending line but does not refine it as a box query would, so the
  // entries can be seen in their coarse state.
  tree.cellsOfObject(a, cells);
  ASSERT_FALSE(cells.empty());
  EXPECT_FALSE(anyExact(cells));
  EXPECT_FALSE(tree.recorder().isExact());
}

// A building object's local box is placed by its coordinate system, then
// by the path of block references it is reached through.
TEST_F(QorSpatialTreeTransSpatialTest, ABuildingObjectsBoxIsPlacedByItsFrameThenItsPath)
{
  const KyDbObjectId block = drawing.addBlock("B");
  const KyDbObjectId inBlock = drawing.append(block, boxedGeoAt({10, 0, 0}));
  auto turned = std::make_unique<KyDbBlockReference>(KyGePoint3d(100, 0, 0), block);
  // In the block, the frame puts the box at x 10.1 to 10.2, y 0.1 to 0.2. A quarter turn makes x
  // the negated y, -0.2 to -0.1, and y the old x; adding 100 gives x 99.8 to 99.9, y 10.1 to 10.2.
  // Turning before applying the frame would end near x 109.8 instead.
  ASSERT_EQ(turned->setRotation(std::numbers::pi / 2), Kymo::eOk);
  const KyDbObjectId reference = drawing.append(drawing.db.modelSpaceId(), std::move(turned));
  const KyDbObjectId placed = drawing.append(drawing.db.modelSpaceId(), boxedGeoAt({10, 0, 0}));
  // One without a local box has none to be indexed by.
  const KyDbObjectId boxless =
      drawing.append(drawing.db.modelSpaceId(), std::make_unique<QorDbGeo>());

  QorSpatialTreeTransSpatial tree(&drawing.db, true, 1.0);
  ASSERT_EQ(tree.addObject(placed), Kymo::eOk);
  ASSERT_EQ(tree.addKey(QorDbPathRefId(inBlock, {reference}, &drawing.db)), Kymo::eOk);
  // Adding succeeds even though the object has no extents; it only ends up with no cells.
  ASSERT_EQ(tree.addObject(boxless), Kymo::eOk);
  EXPECT_EQ(query(tree, {10.1, 0.1, 0.1}, {10.2, 0.2, 0.2}), (std::vector<std::int32_t>{42}));
  // Turned a quarter about the reference's insertion point after the frame moved it.
  EXPECT_EQ(query(tree, {99.8, 10.1, 0.1}, {99.9, 10.2, 0.2}), (std::vector<std::int32_t>{43}));
  QorSpatialTreeCellArray cells;
  tree.cellsOfObject(boxless, cells);
  EXPECT_TRUE(cells.empty());
}

// An object erased after it was indexed is skipped by both passes when a
// query refines its entries: it leaves nothing behind.
TEST_F(QorSpatialTreeTransSpatialTest, AnErasedObjectIsSkippedWhenItsEntriesAreRefined)
{
  QorSpatialTreeTransSpatial tree(&drawing.db, false, 1.0);
  const KyDbObjectId a = addLine(drawing.db.modelSpaceId(), {0, 0, 0}, {4, 1, 0});
  // Overlaps the first line's extents between y 0.5 and 1, so a box there reaches the entries of
  // both.
  const KyDbObjectId b = addLine(drawing.db.modelSpaceId(), {0, 0.5, 0}, {4, 1.5, 0});
  tree.addObject(a);
  tree.addObject(b);
  // Indexes both lines before the erase, so that the tree really holds entries of an object that
  // is gone when the query comes.
  tree.flushPending();
  {
    // The guard's scope ends the write access before the query below refines the entries.
    KyDbOpenGuard<KyDbEntity> line(a, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(line);
    ASSERT_EQ(line->erase(), Kymo::eOk);
  }
  // y 0.6 to 0.7 lies within both lines' extents, so 42 would be found too if the erased line
  // still counted.
  EXPECT_EQ(query(tree, {1, 0.6, -0.1}, {2, 0.7, 0.1}), (std::vector<std::int32_t>{43}));
  QorSpatialTreeCellArray cells;
  tree.cellsOfObject(a, cells);
  EXPECT_TRUE(cells.empty());
  tree.cellsOfObject(b, cells);
  // The erased neighbour does not stop the refinement: the entries of the line that is left have
  // become exact.
  EXPECT_TRUE(allExact(cells, 43));
}

} // namespace
