// QorUrlXDataTest.cpp - the address on an object's extended data.
#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyQorBinRecord.h"
#include "QorAppXdata.h"
#include "QorUrlXData.h"

namespace {

// Tests writing, reading and removing an address in an object's extended data. Each test gets a
// new database with one record in it, kept open for writing from SetUp to TearDown, so all steps
// work on the same open object. A second application's data is added where a test must show that
// only the address is touched.
class QorUrlXDataTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    KyDbObjectId id;
    ASSERT_EQ(mDb.addObject(std::make_unique<KyQorBinRecord>(), id), Kymo::eOk);
    ASSERT_EQ(kyDbOpenObject(mObject, id, KyDbOpenMode::eForWrite), Kymo::eOk);
  }
  // The object is closed here, while the database that owns it still exists.
  void TearDown() override { mObject->close(); }
  void addOtherData()
  {
    QorAppXdata other("QOR_OTHER", &mDb, true);
    other.setString(1, "kept");
    ASSERT_EQ(other.applyTo(mObject), Kymo::eOk);
  }
  std::string otherData()
  {
    QorAppXdata other("QOR_OTHER", &mDb, false);
    other.readFrom(mObject);
    std::string text;
    other.getString(1, text, false);
    return text;
  }

  KyDbDatabase mDb;
  KyDbObject* mObject = nullptr;
};

TEST_F(QorUrlXDataTest, WriteThenReadGivesTheAddressBack)
{
  QorUrlXData url;
  url.setUrl("https://example.org/room?id=1.04");
  ASSERT_EQ(url.writeTo(mObject), Kymo::eOk);
  QorUrlXData read;
  ASSERT_EQ(read.readFrom(mObject), Kymo::eOk);
  EXPECT_EQ(read.url(), "https://example.org/room?id=1.04");
  // The raw items: application, key 100, the address.
  KyResBufPtr chain = mObject->xData(QorUrlXData::kAppName);
  std::vector<std::pair<int, std::string>> items;
  // Items of group 1070 hold an integer and the others here a string, so the group decides which
  // member of the value may be read.
  for (const resbuf* item = chain.get(); item; item = item->rbnext)
    items.emplace_back(item->restype, item->restype == 1070 ? std::to_string(item->resval.rint)
                                                            : std::string(item->resval.rstring));
  EXPECT_EQ(items,
            (std::vector<std::pair<int, std::string>>{
                {1001, "QOR_URLDATA"}, {1070, "100"}, {1000, "https://example.org/room?id=1.04"}}));
}

TEST_F(QorUrlXDataTest, ObjectWithoutAddressGives22AndKeepsTheField)
{
  QorUrlXData url;
  url.setUrl("unchanged");
  EXPECT_EQ(url.readFrom(mObject), Kymo::eKeyNotFound);
  EXPECT_EQ(url.url(), "unchanged");
}

TEST_F(QorUrlXDataTest, WriteDropsOtherKeysOfTheApplication)
{
  QorAppXdata data(QorUrlXData::kAppName, &mDb, true);
  // Key 7 is not the address's key, so writing the address must replace the application's whole
  // data, not merge into it.
  data.setString(7, "stale");
  ASSERT_EQ(data.applyTo(mObject), Kymo::eOk);
  QorUrlXData url;
  url.setUrl("a");
  ASSERT_EQ(url.writeTo(mObject), Kymo::eOk);
  QorAppXdata after(QorUrlXData::kAppName, &mDb, false);
  after.readFrom(mObject);
  std::string text;
  EXPECT_FALSE(after.getString(7, text, false));
}

TEST_F(QorUrlXDataTest, RemoveLeavesOtherExtendedData)
{
  for (const bool hadAddress : {false, true}) {
    SCOPED_TRACE(hadAddress);
    addOtherData();
    QorUrlXData url;
    url.setUrl("https://example.org");
    if (hadAddress) {
      ASSERT_EQ(url.writeTo(mObject), Kymo::eOk);
    }
    // Removing succeeds whether or not there was an address, so callers need not look first.
    EXPECT_EQ(url.removeFrom(mObject), Kymo::eOk);
    EXPECT_EQ(QorUrlXData().readFrom(mObject), Kymo::eKeyNotFound);
    EXPECT_EQ(otherData(), "kept");
  }
}

} // namespace
