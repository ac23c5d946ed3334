// QorDbMaterialDefTest.cpp - material definitions: the drawing's "Standard"
// material, the typed opens and the record's filing.
#include <gtest/gtest.h>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyDbTransactionManager.h"
#include "QorDbMaterialDef.h"
#include "QorStreamTestDrawing.h"

namespace {

class QorDbMaterialDefTest : public ::testing::Test {
protected:
  // Runs once, before the first test of the suite, while the drawing below is built anew for each
  // test.
  static void SetUpTestSuite() { qorStreamTestSetUp(); }

  QorStreamTestDrawing drawing;
  // Refers into `drawing`, so it must stay declared after it: members are initialised in order of
  // declaration.
  KyDbDatabase& db = drawing.db;
};

TEST_F(QorDbMaterialDefTest, StandardMaterialIsMadeOnceWithItsDictionary)
{
  // Has to come first, as asking for the standard material below is what makes the dictionary.
  EXPECT_FALSE(QorDictMaterialDef(&db).exists());
  const KyDbObjectId id = qorStandardMaterialDefId(&db);
  ASSERT_FALSE(id.isNull());
  QorDictMaterialDef dictionary(&db);
  ASSERT_TRUE(dictionary.isValid(true));
  std::vector<std::string> names;
  ASSERT_EQ(dictionary.getNames(names), Kymo::eOk);
  EXPECT_EQ(names, std::vector<std::string>{QorDict::standardName()});
  // A second request finds the existing record and returns the same id.
  EXPECT_EQ(qorStandardMaterialDefId(&db), id);
  KyDbObjectId asStatus;
  EXPECT_EQ(qorGetStandardMaterialDef(asStatus, &db), Kymo::eOk);
  EXPECT_EQ(asStatus, id);

  QorDbMaterialDef* material = nullptr;
  ASSERT_EQ(QorDbMaterialDef::open(material, id, KyDbOpenMode::eForRead), Kymo::eOk);
  std::string name;
  EXPECT_EQ(material->getEntryName(name), Kymo::eOk);
  EXPECT_EQ(name, QorDict::standardName());
  // Opened through a raw pointer with no guard, so it must be closed by hand.
  material->close();
}

TEST_F(QorDbMaterialDefTest, TypedOpensRefuseOtherObjectsAndCloseThemAgain)
{
  QorDbMaterialDef* material = nullptr;
  EXPECT_EQ(QorDbMaterialDef::open(material, db.layerZero(), KyDbOpenMode::eForWrite),
            Kymo::eNotThatKindOfClass);
  EXPECT_EQ(material, nullptr);
  // The layer was opened to look at its class. That it can be opened for write again shows the
  // refusal closed it.
  KyDbOpenGuard<KyDbObject> again(db.layerZero(), KyDbOpenMode::eForWrite);
  EXPECT_EQ(again.status(), Kymo::eOk);

  EXPECT_EQ(QorDbMaterialDef::openInTransaction(material, KyDbObjectId(), KyDbOpenMode::eForRead),
            Kymo::eNullObjectId);
  KyDbTransactionManager* transactions = db.transactionManager();
  ASSERT_NE(transactions, nullptr);
  // What is opened inside the transaction is closed by endTransaction, so there is no close() call
  // in this part.
  transactions->startTransaction();
  const KyDbObjectId id = qorStandardMaterialDefId(&db);
  EXPECT_EQ(QorDbMaterialDef::openInTransaction(material, id, KyDbOpenMode::eForRead), Kymo::eOk);
  EXPECT_NE(material, nullptr);
  EXPECT_EQ(QorDbMaterialDef::openInTransaction(material, drawing.l1, KyDbOpenMode::eForRead),
            Kymo::eNotThatKindOfClass);
  transactions->endTransaction();
}

TEST_F(QorDbMaterialDefTest, RecordRoundTripsAndNewerOnesAreRefused)
{
  QorDbMaterialDef source;
  ASSERT_EQ(source.setRecordName("Concrete"), Kymo::eOk);
  // Each filer type must give the same name back and leave no bytes unread.
  for (KyDb::FilerType type : {KyDb::kFileFiler, KyDb::kCopyFiler, KyDb::kUndoFiler}) {
    SCOPED_TRACE(type);
    KyDbQdfMemoryFiler filer(type, &db);
    ASSERT_EQ(source.qdfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorDbMaterialDef read;
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    EXPECT_EQ(filer.bytesRemaining(), 0u);
    EXPECT_EQ(read.recordName(), "Concrete");
  }
  for (KyDb::FilerType type : {KyDb::kCopyFiler, KyDb::kBagFiler}) {
    SCOPED_TRACE(type);
    KyDbDxfMemoryFiler filer(type, &db);
    ASSERT_EQ(source.dxfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorDbMaterialDef read;
    ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    EXPECT_TRUE(filer.atEOF());
    EXPECT_EQ(read.recordName(), "Concrete");
  }
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &db);
  // Group code filing works for the copy and bag types above but is refused for the file type.
  EXPECT_EQ(source.dxfOutFields(&file), Kymo::eNotImplemented);

  KyDbQdfMemoryFiler newer(KyDb::kFileFiler, &db);
  // The qualified call writes the base record's part only. The 41 then stands where this class's
  // own part begins, and the reader answers it with eMakeMeProxy and does not read on.
  source.QorDbDictRecord::qdfOutFields(&newer);
  newer.writeInt16(41);
  newer.rewind();
  EXPECT_EQ(QorDbMaterialDef().qdfInFields(&newer), Kymo::eMakeMeProxy);
}

} // namespace
