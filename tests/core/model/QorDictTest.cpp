// QorDictTest.cpp - style dictionaries: the standard record, lookups by key
// and by the records' own names, renaming and copying records.
#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbQdfFiler.h"
#include "KyDbTransactionManager.h"
#include "QorDbDictRecord.h"
#include "QorDict.h"
#include "QorModelTestClasses.h"
#include "QorStrObjIdList.h"

namespace {

class QorDictTest : public ::testing::Test {
protected:
  QorDict styles(bool ensureStandard = true)
  {
    return QorDict("QOR_TEST_STYLES", QorDbDictRecord::desc(), nullptr, ensureStandard, &db);
  }
  KyDbObjectId addRecord(QorDict& dict, const char* key, const char* recordName)
  {
    auto record = std::make_unique<QorDbDictRecord>();
    record->setRecordName(recordName);
    KyDbObjectId id;
    EXPECT_EQ(dict.setAt(key, std::move(record), &id), Kymo::eOk);
    return id;
  }
  KyDbDatabase db;
};

TEST_F(QorDictTest, FirstUseCreatesTheDictionaryWithItsStandardRecord)
{
  QorDict lookup = styles();
  EXPECT_FALSE(lookup.isValid(true)); // lookup only: nothing is created
  EXPECT_FALSE(lookup.exists());

  QorDict dict = styles();
  ASSERT_TRUE(dict.isValid());
  EXPECT_TRUE(dict.exists());
  const KyDbObjectId standard = dict.getStandardRecordId();
  ASSERT_FALSE(standard.isNull());
  KyDbOpenGuard<QorDbDictRecord> record(standard, KyDbOpenMode::eForRead);
  EXPECT_TRUE(record);
  std::string entry;
  EXPECT_EQ(record->getEntryName(entry), Kymo::eOk);
  EXPECT_EQ(entry, "Standard");
}

TEST_F(QorDictTest, TakenNamesAreRefusedAnonymousNamesAlwaysAdd)
{
  QorDict dict = styles();
  ASSERT_TRUE(dict.isValid());
  addRecord(dict, "Brick", "Brick");
  EXPECT_EQ(dict.setAt("brick", std::make_unique<QorDbDictRecord>()), Kymo::eDuplicateKey);
  KyDbObjectId first, second;
  EXPECT_EQ(dict.setAt("*", std::make_unique<QorDbDictRecord>(), &first), Kymo::eOk);
  EXPECT_EQ(dict.setAt("*", std::make_unique<QorDbDictRecord>(), &second), Kymo::eOk);
  EXPECT_NE(first, second);
  QorStrObjIdList list;
  EXPECT_EQ(dict.getNameIdList(list), Kymo::eOk);
  EXPECT_EQ(list.count(), 4);
}

TEST_F(QorDictTest, RenameKeepsTheRecordNameEqualToTheKey)
{
  QorDict dict = styles();
  ASSERT_TRUE(dict.isValid());
  const KyDbObjectId id = addRecord(dict, "Old", "Old");
  EXPECT_TRUE(dict.renameRecord("Old", "New"));
  EXPECT_FALSE(dict.has("Old"));
  std::string name;
  EXPECT_EQ(dict.getRecordNameOf(id, name), Kymo::eOk);
  EXPECT_EQ(name, "New");
  EXPECT_FALSE(dict.renameRecord("Missing", "Other"));
}

TEST_F(QorDictTest, RecordNamesAreFoundWithoutRegardToCaseLastMatchWins)
{
  QorDict dict = styles(false);
  ASSERT_TRUE(dict.isValid());
  addRecord(dict, "A", "Shared");
  const KyDbObjectId last = addRecord(dict, "B", "shared");
  EXPECT_TRUE(dict.hasRecordName("SHARED"));
  KyDbObjectId found;
  EXPECT_EQ(dict.getIdByRecordName("Shared", found), Kymo::eOk);
  EXPECT_EQ(found, last);
  EXPECT_EQ(dict.getIdByRecordName("none", found), Kymo::eInvalidInput);
  EXPECT_TRUE(dict.setRecordNameOf("shared", "Renamed"));
  std::vector<std::string> names;
  dict.getRecordNames(names);
  EXPECT_EQ(names, (std::vector<std::string>{"Renamed", "shared"}));
}

TEST_F(QorDictTest, CloneAddsACopyUnderTheNewName)
{
  QorDict dict = styles();
  ASSERT_TRUE(dict.isValid());
  const KyDbObjectId source = addRecord(dict, "Source", "Source");
  KyDbObjectId copy;
  {
    KyDbOpenGuard<QorDbDictRecord> record(source, KyDbOpenMode::eForRead);
    ASSERT_TRUE(record);
    EXPECT_EQ(dict.cloneRecord(record.get(), "Source", copy), Kymo::eDuplicateKey);
    EXPECT_EQ(dict.cloneRecord(record.get(), "Copy", copy), Kymo::eOk);
  }
  std::string name;
  EXPECT_EQ(dict.getRecordNameOf(copy, name), Kymo::eOk);
  EXPECT_EQ(name, "Copy");
  QorDbDictRecord loose;
  EXPECT_EQ(dict.cloneRecord(&loose, "Loose", copy), Kymo::eNoDatabase);
}

TEST_F(QorDictTest, TransactionAddsAreRefusedOrKeptUntilTheTransactionEnds)
{
  QorDict dict = styles();
  ASSERT_TRUE(dict.isValid());
  KyDbTransactionManager* transactions = db.transactionManager();
  struct Case {
    const char* label;
    const char* name;
    bool withObject;
    bool withTransactions;
    Kymo::ErrorStatus expected;
  };
  const Case cases[] = {
      {"added", "Brick", true, true, Kymo::eOk},
      {"anonymous beside a taken name", "*", true, true, Kymo::eOk},
      {"taken", "standard", true, true, Kymo::eDuplicateKey},
      {"no name", nullptr, true, true, Kymo::eInvalidInput},
      {"no object", "Other", false, true, Kymo::eInvalidInput},
      {"no transaction manager", "Other", true, false, Kymo::eInvalidInput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    transactions->startTransaction();
    KyDbObjectId id;
    auto record = c.withObject ? std::make_unique<QorDbDictRecord>() : nullptr;
    EXPECT_EQ(dict.setAtInTransaction(c.name, std::move(record),
                                      c.withTransactions ? transactions : nullptr, &id),
              c.expected);
    EXPECT_EQ(transactions->endTransaction(), Kymo::eOk);
    EXPECT_EQ(id.isNull(), c.expected != Kymo::eOk);
  }
  EXPECT_TRUE(dict.has("Brick"));
  QorStrObjIdList list;
  EXPECT_EQ(dict.getNameIdList(list), Kymo::eOk);
  EXPECT_EQ(list.count(), 3); // Standard, Brick and the anonymous one

  transactions->startTransaction();
  EXPECT_EQ(dict.setAtInTransaction("Dropped", std::make_unique<QorDbDictRecord>(), transactions),
            Kymo::eOk);
  EXPECT_TRUE(dict.hasInTransaction("Dropped", transactions));
  EXPECT_FALSE(dict.hasInTransaction("Dropped", nullptr));
  EXPECT_EQ(transactions->abortTransaction(), Kymo::eOk);
  EXPECT_FALSE(dict.has("Dropped"));
}

TEST_F(QorDictTest, TransactionRenameIsUndoneByAbort)
{
  QorDict dict = styles();
  ASSERT_TRUE(dict.isValid());
  const KyDbObjectId id = addRecord(dict, "Old", "Old");
  KyDbTransactionManager* transactions = db.transactionManager();

  transactions->startTransaction();
  EXPECT_FALSE(dict.renameRecordInTransaction("Missing", "Other", transactions));
  EXPECT_FALSE(dict.renameRecordInTransaction("Old", "Standard", transactions));
  EXPECT_FALSE(dict.renameRecordInTransaction(nullptr, "Other", transactions));
  EXPECT_FALSE(dict.renameRecordInTransaction("Old", "New", nullptr));
  EXPECT_TRUE(dict.renameRecordInTransaction("Old", "New", transactions));
  EXPECT_TRUE(dict.hasInTransaction("New", transactions));
  EXPECT_EQ(transactions->abortTransaction(), Kymo::eOk);
  EXPECT_TRUE(dict.has("Old"));

  transactions->startTransaction();
  EXPECT_TRUE(dict.renameRecordInTransaction("Old", "New", transactions));
  EXPECT_EQ(transactions->endTransaction(), Kymo::eOk);
  EXPECT_FALSE(dict.has("Old"));
  std::string name;
  EXPECT_EQ(dict.getRecordNameOf(id, name), Kymo::eOk);
  EXPECT_EQ(name, "New");
}

TEST_F(QorDictTest, RecordVersionsReadWhatTheyCarry)
{
  // Version 35 carries the name but no classifications; 25 the legacy flag and no name.
  struct Case {
    std::int16_t version;
    const char* expectedName;
  };
  for (const Case c : {Case{35, "Named"}, Case{25, ""}}) {
    SCOPED_TRACE(c.version);
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
    QorImpObj().qdfOutFields(&filer);
    filer.writeInt16(c.version);
    if (c.version < 30)
      filer.writeBool(false);
    else
      filer.writeString("Named");
    filer.rewind();
    QorImpDictRecord record;
    EXPECT_EQ(record.qdfInFields(&filer), Kymo::eOk);
    EXPECT_EQ(record.recordName(), c.expectedName);
    EXPECT_EQ(filer.bytesRemaining(), 0u);
  }
  QorImpDictRecord alone;
  std::string entry;
  EXPECT_EQ(alone.getEntryName(entry), Kymo::eNoOwner);
}

} // namespace
