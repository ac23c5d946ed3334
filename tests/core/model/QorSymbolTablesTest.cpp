// QorSymbolTablesTest.cpp - symbol tables by record class, block records.
#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbMlineStyle.h"
#include "KyDbSymbolTable.h"
#include "QorStrObjIdList.h"
#include "QorSymbolTables.h"

namespace {

template <class Record>
KyDbObjectId addRecord(KyDbDatabase& db, const std::string& name, const std::string& path = {})
{
  KyDbOpenGuard<KyDbSymbolTable> table =
      qorOpenSymbolTable(Record::desc(), KyDbOpenMode::eForWrite, &db);
  auto record = std::make_unique<Record>();
  EXPECT_EQ(record->setName(name), Kymo::eOk);
  if constexpr (std::is_same_v<Record, KyDbBlockTableRecord>)
    record->setPathName(path);
  KyDbObjectId id;
  EXPECT_EQ(table->add(std::move(record), id), Kymo::eOk);
  return id;
}

KyDbObjectId addLine(KyDbObjectId blockId, KyDbObjectId layer)
{
  KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForWrite);
  auto line = std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  KyDbObjectId id;
  EXPECT_EQ(block->appendKyDbEntity(id, std::move(line)), Kymo::eOk);
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
  EXPECT_EQ(entity->setLayer(layer), Kymo::eOk);
  return id;
}

std::vector<std::string> names(const QorStrObjIdList& list)
{
  std::vector<std::string> out;
  for (int i = 0; i < list.count(); ++i) {
    QorRmCString name;
    KyDbObjectId id;
    list.getAt(i, name, id);
    out.push_back(name.c_str());
  }
  return out;
}

TEST(QorSymbolTablesTest, TablesAreChosenByTheirRecordsClass)
{
  KyDbDatabase db;
  KyDbOpenGuard<KyDbSymbolTable> layers =
      qorOpenSymbolTable(KyDbLayerTableRecord::desc(), KyDbOpenMode::eForRead, &db);
  ASSERT_TRUE(layers);
  EXPECT_EQ(layers->objectId(), db.layerTableId());
  layers.close();
  EXPECT_FALSE(qorOpenSymbolTable(KyDbLine::desc(), KyDbOpenMode::eForRead, &db));
  KyDbObjectId id;
  EXPECT_EQ(qorGetSymbolTableRecordId(KyDbLinetypeTableRecord::desc(), "continuous", id, &db),
            Kymo::eOk);
  EXPECT_EQ(id, db.continuousLinetype());
  EXPECT_EQ(qorGetSymbolTableRecordId(KyDbLine::desc(), "0", id, &db), Kymo::eInvalidInput);
  EXPECT_EQ(qorGetSymbolTableRecordId(KyDbLayerTableRecord::desc(), "none", id, &db),
            Kymo::eKeyNotFound);
  EXPECT_TRUE(qorHasSymbolTableRecord(KyDbLayerTableRecord::desc(), "0", &db));
  EXPECT_FALSE(qorHasSymbolTableRecord(KyDbTextStyleTableRecord::desc(), "none", &db));
}

TEST(QorSymbolTablesTest, ListingsSortNamesAndLeaveDependentRecordsOutUnlessAsked)
{
  KyDbDatabase db;
  addRecord<KyDbLayerTableRecord>(db, "b");
  const KyDbObjectId site = addRecord<KyDbLayerTableRecord>(db, "SITE|WALL");
  addRecord<KyDbLayerTableRecord>(db, "A");
  QorStrObjIdList own, all;
  ASSERT_EQ(qorGetSymbolTableNames(KyDbLayerTableRecord::desc(), own, false, &db), Kymo::eOk);
  ASSERT_EQ(qorGetSymbolTableNames(KyDbLayerTableRecord::desc(), all, true, &db), Kymo::eOk);
  EXPECT_EQ(names(own), (std::vector<std::string>{"0", "A", "b"}));
  EXPECT_EQ(names(all), (std::vector<std::string>{"0", "A", "b", "SITE|WALL"}));
  KyDbObjectIdArray ownIds, allIds;
  ASSERT_EQ(qorGetSymbolTableRecordIds(KyDbLayerTableRecord::desc(), ownIds, false, &db),
            Kymo::eOk);
  ASSERT_EQ(qorGetSymbolTableRecordIds(KyDbLayerTableRecord::desc(), allIds, true, &db), Kymo::eOk);
  EXPECT_EQ(ownIds.size(), 3u);
  EXPECT_EQ(allIds.size(), 4u);
  EXPECT_EQ(allIds[2], site); // table order
  QorStrObjIdList none;
  EXPECT_EQ(qorGetSymbolTableNames(KyDbLine::desc(), none, true, &db), Kymo::eInvalidInput);
}

TEST(QorSymbolTablesTest, BlockRecordFilters)
{
  KyDbDatabase db;
  const KyDbObjectId door = addRecord<KyDbBlockTableRecord>(db, "DOOR");
  const KyDbObjectId site = addRecord<KyDbBlockTableRecord>(db, "SITE", "site.qdf");
  const KyDbObjectId nested = addRecord<KyDbBlockTableRecord>(db, "SITE|TREE");
  KyDbObjectId anonymous;
  ASSERT_EQ(qorCreateAnonymousBlockId(anonymous, &db), Kymo::eOk);
  struct Case {
    bool layouts, external, dependent, anonymous;
    KyDbObjectIdArray want;
  } cases[] = {
      {true, true, true, true, {door}},
      {true, false, true, true, {door, site}},
      {true, true, false, true, {door, nested}},
      {true, true, true, false, {door, anonymous}},
      {false, true, true, true, {db.modelSpaceId(), db.paperSpaceId(), door}},
  };
  for (const Case& c : cases) {
    KyDbObjectIdArray ids;
    ASSERT_EQ(qorGetBlockRecordIds(ids, c.layouts, c.external, c.dependent, c.anonymous, &db),
              Kymo::eOk);
    EXPECT_EQ(ids, c.want) << c.layouts << c.external << c.dependent << c.anonymous;
  }
}

TEST(QorSymbolTablesTest, RecordNamesAndTheirPlainNames)
{
  KyDbDatabase db;
  std::string name;
  EXPECT_EQ(qorGetSymbolRecordName(KyDbObjectId(), name), Kymo::eNullObjectId);
  EXPECT_EQ(name, "KyDbObjectId::kNull");
  EXPECT_EQ(qorGetSymbolRecordName(db.layerZero(), name), Kymo::eOk);
  EXPECT_EQ(name, "0");
  EXPECT_EQ(qorGetSymbolRecordName(db.modelSpaceId(), name), Kymo::eOk);
  EXPECT_EQ(qorGetSymbolRecordName(db.layerTableId(), name), Kymo::eInvalidInput);

  struct Case {
    const char* name;
    const char* plain; // null: refused
  } cases[] = {{"SITE|WALL", "WALL"},
               {"A|B|WALL", "WALL"},
               {"WALL", nullptr},
               {"|WALL", nullptr},
               {"SITE|", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbLayerTableRecord layer;
    ASSERT_EQ(layer.setName(c.name), Kymo::eOk);
    std::string plain = "kept";
    EXPECT_EQ(qorStripXrefPrefix(layer, plain), c.plain ? Kymo::eOk : Kymo::eInvalidInput);
    EXPECT_EQ(plain, c.plain ? c.plain : "kept");
  }
}

TEST(QorSymbolTablesTest, MultilineStyleNamesAndOtherObjects)
{
  KyDbDatabase db;
  KyDbObjectId styles;
  ASSERT_EQ(kydbMlineStyleDictionaryId(&db, styles, true), Kymo::eOk);
  const KyDbObjectId standard = kydbMlineStyleNamed(&db, "Standard");
  ASSERT_FALSE(standard.isNull());
  std::string name = "kept";
  EXPECT_EQ(qorGetMlineStyleName(standard, name), Kymo::eOk);
  EXPECT_EQ(name, "Standard");
  name = "kept";
  EXPECT_EQ(qorGetMlineStyleName(db.layerZero(), name), Kymo::eInvalidInput);
  EXPECT_EQ(qorGetMlineStyleName(KyDbObjectId(), name), Kymo::eInvalidInput);
  EXPECT_EQ(name, "kept");
}

TEST(QorSymbolTablesTest, AddedRecordsStandClosedAndRefusedOnesGo)
{
  KyDbDatabase db;
  KyDbOpenGuard<KyDbSymbolTable> layers =
      qorOpenSymbolTable(KyDbLayerTableRecord::desc(), KyDbOpenMode::eForWrite, &db);
  ASSERT_TRUE(layers);
  auto wall = std::make_unique<KyDbLayerTableRecord>();
  ASSERT_EQ(wall->setName("WALL"), Kymo::eOk);
  EXPECT_EQ(qorAddSymbolTableRecord(*layers, std::move(wall)), Kymo::eOk);
  auto again = std::make_unique<KyDbLayerTableRecord>();
  ASSERT_EQ(again->setName("wall"), Kymo::eOk);
  EXPECT_EQ(qorAddSymbolTableRecord(*layers, std::move(again)), Kymo::eDuplicateKey);
  EXPECT_EQ(qorAddSymbolTableRecord(*layers, std::make_unique<KyDbLinetypeTableRecord>()),
            Kymo::eWrongObjectType);
  layers.close();
  KyDbObjectId id;
  ASSERT_EQ(qorGetSymbolTableRecordId(KyDbLayerTableRecord::desc(), "WALL", id, &db), Kymo::eOk);
  EXPECT_TRUE(KyDbOpenGuard<KyDbLayerTableRecord>(id, KyDbOpenMode::eForWrite))
      << "closed once it stood in the table";
}

TEST(QorSymbolTablesTest, BlockRecordsByName)
{
  KyDbDatabase db;
  KyDbOpenGuard<KyDbBlockTableRecord> record(KyDbObjectId(), KyDbOpenMode::eForRead);
  EXPECT_EQ(qorOpenBlockRecordByName("none", record, KyDbOpenMode::eForRead, &db),
            Kymo::eKeyNotFound);
  EXPECT_FALSE(record);
  EXPECT_EQ(qorOpenBlockRecordByName("*MODEL_SPACE", record, KyDbOpenMode::eForRead, &db),
            Kymo::eOk);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->objectId(), db.modelSpaceId());
  record.close();
  EXPECT_EQ(qorOpenModelSpace(KyDbOpenMode::eForRead, &db)->objectId(), db.modelSpaceId());
  EXPECT_EQ(qorOpenPaperSpace(KyDbOpenMode::eForRead, &db)->objectId(), db.paperSpaceId());
  EXPECT_EQ(qorOpenCurrentSpace(KyDbOpenMode::eForRead, &db)->objectId(), db.currentSpaceId());
  KyDbObjectId id;
  EXPECT_EQ(qorGetBlockRecordId(nullptr, &db, id), Kymo::eInvalidInput);
  EXPECT_EQ(qorGetBlockRecordId("*Paper_Space", nullptr, id), Kymo::eInvalidInput);
  EXPECT_EQ(qorGetBlockRecordId("*Paper_Space", &db, id), Kymo::eOk);
  EXPECT_EQ(id, db.paperSpaceId());
}

TEST(QorSymbolTablesTest, GettingAnExistingBlockEmptiesIt)
{
  KyDbDatabase db;
  const KyDbObjectId door = addRecord<KyDbBlockTableRecord>(db, "DOOR");
  const KyDbObjectId first = addLine(door, db.layerZero());
  const KyDbObjectId second = addLine(door, db.layerZero());
  KyDbOpenGuard<KyDbBlockTableRecord> record(KyDbObjectId(), KyDbOpenMode::eForRead);
  KyDbObjectId id;
  ASSERT_EQ(qorGetOrCreateBlockRecord("door", record, id, &db), Kymo::eOk);
  EXPECT_EQ(id, door);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->objectId(), door);
  EXPECT_TRUE(record->isWriteEnabled());
  EXPECT_TRUE(first.isErased());
  EXPECT_TRUE(second.isErased());
  record.close();
  KyDbObjectId window;
  ASSERT_EQ(qorEnsureBlockRecord("WINDOW", window, &db), Kymo::eOk);
  EXPECT_EQ(qorGetBlockRecordId("window", &db, id), Kymo::eOk);
  EXPECT_EQ(id, window);
  EXPECT_NE(qorEnsureBlockRecord("bad<name", window, &db), Kymo::eOk);
  EXPECT_EQ(window, id);
}

TEST(QorSymbolTablesTest, SpacesAreNeverEmptiedAsBlocks)
{
  KyDbDatabase db;
  const KyDbObjectId model = addLine(db.modelSpaceId(), db.layerZero());
  const KyDbObjectId paper = addLine(db.paperSpaceId(), db.layerZero());
  for (const char* name : {"*Model_Space", "*PAPER_SPACE"}) {
    SCOPED_TRACE(name);
    KyDbOpenGuard<KyDbBlockTableRecord> record(KyDbObjectId(), KyDbOpenMode::eForRead);
    KyDbObjectId id;
    EXPECT_EQ(qorGetOrCreateBlockRecord(name, record, id, &db), Kymo::eInvalidInput);
    EXPECT_FALSE(record);
    EXPECT_TRUE(id.isNull());
  }
  EXPECT_FALSE(model.isErased());
  EXPECT_FALSE(paper.isErased());
}

TEST(QorSymbolTablesTest, AnonymousBlocksGetNamesOfTheirOwn)
{
  KyDbDatabase db;
  KyDbOpenGuard<KyDbBlockTableRecord> record(KyDbObjectId(), KyDbOpenMode::eForRead);
  KyDbObjectId first, second;
  ASSERT_EQ(qorCreateAnonymousBlock(record, first, &db), Kymo::eOk);
  EXPECT_TRUE(record->isAnonymous());
  EXPECT_TRUE(record->isWriteEnabled());
  record.close();
  ASSERT_EQ(qorCreateAnonymousBlockId(second, &db), Kymo::eOk);
  EXPECT_NE(first, second);
}

TEST(QorSymbolTablesTest, EntitiesOfABlockAllOrOnALayer)
{
  KyDbDatabase db;
  const KyDbObjectId walls = addRecord<KyDbLayerTableRecord>(db, "WALLS");
  const KyDbObjectId onZero = addLine(db.modelSpaceId(), db.layerZero());
  const KyDbObjectId onWalls = addLine(db.modelSpaceId(), walls);
  const KyDbObjectId erased = addLine(db.modelSpaceId(), walls);
  {
    KyDbOpenGuard<KyDbEntity> entity(erased, KyDbOpenMode::eForWrite);
    ASSERT_EQ(entity->erase(), Kymo::eOk);
  }
  KyDbOpenGuard<KyDbBlockTableRecord> model(db.modelSpaceId(), KyDbOpenMode::eForRead);
  KyDbObjectIdArray live, every, wallsLive, wallsEvery;
  qorGetBlockEntityIds(*model, live, true);
  qorGetBlockEntityIds(*model, every, false);
  qorGetBlockEntityIdsOnLayer(*model, walls, wallsLive, true);
  qorGetBlockEntityIdsOnLayer(*model, walls, wallsEvery, false);
  EXPECT_EQ(live, (KyDbObjectIdArray{onZero, onWalls}));
  EXPECT_EQ(every, (KyDbObjectIdArray{onZero, onWalls, erased}));
  EXPECT_EQ(wallsLive, (KyDbObjectIdArray{onWalls}));
  EXPECT_EQ(wallsEvery, (KyDbObjectIdArray{onWalls, erased}));
}

} // namespace
