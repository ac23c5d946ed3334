// QorCoreClassRecordsTest.cpp - the object library's own class records: the
// resource ids, proxy flags and creators its classes are registered with.
#include <gtest/gtest.h>

#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorClassNumbers.h"
#include "QorCommonImages.h"
#include "QorCoreApp.h"
#include "QorDatabaseData.h"
#include "QorDbDictRecord.h"
#include "QorDict.h"
#include "QorImpDictRecord.h"
#include "QorResourceManager.h"
#include "QorStreamNull.h"

namespace {

TEST(QorCoreClassRecordsTest, ClassesCarryTheirResourceIdsFlagsAndCreators)
{
  struct Case {
    const char* className;
    // In both id columns -1 means that the class has no such resource; the lookups of name and
    // icon further down are then skipped.
    int nameId;
    int imageId;
    int proxyFlags;
    bool creatable;
  };
  // The three classes without a creator are also the three with proxy flags 0; the creatable ones
  // have flags other than 0.
  const Case cases[] = {
      {"QorDbObject", -1, 13361, 129, true},        {"QorDbDictRecord", 13632, -1, 129, true},
      {"QorImpDictRecord", -1, -1, 41, true},       {"QorDatabaseData", -1, -1, 40, true},
      {"QorDatabaseDataQorCore", -1, -1, 40, true}, {"QorStreamKyGi", -1, -1, 40, true},
      {"QorStreamOSnap", -1, -1, 40, true},         {"QorStreamNull", -1, -1, 40, true},
      {"QorStreamKymo", -1, -1, 0, false},          {"QorDict", -1, -1, 0, false},
      {"QorDatabaseDataMgr", -1, -1, 0, false},     {"QorDbEntity", -1, 13361, 893, true},
      {"QorDbGeo", 13681, -1, 893, true},           {"QorDbAnchor", 13625, 13341, 129, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    QorClassInfoRecord* record = findClassInfoByName(c.className);
    // The record is used right below, so a class not registered ends the test here instead of
    // crashing it.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->nameResourceId(), c.nameId);
    EXPECT_EQ(record->imageResourceId(), c.imageId);
    const KyRxClass* cls = record->desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->proxyFlags(), c.proxyFlags);
    // The caller owns what create() returns. A class without a creator gives null, which the last
    // column expects.
    std::unique_ptr<KyRxObject> made(cls->create());
    EXPECT_EQ(made != nullptr, c.creatable);
    if (made) {
      // Catches a creator registered under the wrong class: the object made must name this very
      // class as its own.
      EXPECT_EQ(made->isA(), cls);
    }
    // Every id given must be found in the library's resources.
    if (c.nameId != -1) {
      EXPECT_NE(record->displayName(), "");
    }
    if (c.imageId != -1) {
      EXPECT_NE(record->icon(), nullptr);
    }
  }
  // An unknown name gives null, not an empty record, so callers have to test the answer.
  EXPECT_EQ(findClassInfoByName("QorNoSuchClass"), nullptr);
}

TEST(QorCoreClassRecordsTest, DisplayNameComesFromTheResourceAndIsKept)
{
  QorClassInfoRecord* record = findClassInfo(QorDbDictRecord::desc());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->displayName(), "Dictionary Record");
  std::string name;
  EXPECT_EQ(qorClassDisplayName(QorDbDictRecord::desc(), name), Kymo::eOk);
  EXPECT_EQ(name, "Dictionary Record");
  // Loaded once: the name stays when the resource library goes away.
  QorResourceManager::release(qorCoreAppName());
  // The name was loaded by the first call above, so it is answered from the record and not from
  // the library just released.
  EXPECT_EQ(record->displayName(), "Dictionary Record");
  // Attached again because the library is shared by the whole process, and tests run after this
  // one look up names and icons in it.
  ASSERT_TRUE(QorResourceManager::attach(qorCoreAppName(), "QorCore40enu.txt", ""));
  // A class without a name id shows its DXF name.
  EXPECT_EQ(qorClassDisplayName(QorDbObject::desc(), name), Kymo::eOk);
  // QorDbObject is registered with name id -1, as the first table shows, so this is the way
  // without a resource.
  EXPECT_EQ(name, "QOR_OBJECT");
}

} // namespace

namespace {

// The numbers are part of the drawing format: each class keeps its own.
TEST(QorCoreClassRecordsTest, FiledClassesKeepTheirNumbers)
{
  const std::pair<const char*, std::uint16_t> cases[] = {
      {"QorGeCompCurve2d", 11},    {"QorGePolyline2d", 30},  {"QorGeProfile", 31},
      {"QorGeRing", 32},           {"QorGeSegment2d", 33},   {"QorImpAnchor", 37},
      {"QorImpArray", 45},         {"QorImpDictRecord", 52}, {"QorImpEnt", 55},
      {"QorImpGeo", 57},           {"QorImpObj", 88},        {"QorOverride", 113},
      {"QorGenericOverride", 144}, {"QorGeCompSegment", 522}};
  for (const auto& [className, want] : cases) {
    SCOPED_TRACE(className);
    const KyRxClass* cls = kyrxFindClass(className);
    ASSERT_NE(cls, nullptr);
    std::uint16_t number = 0;
    EXPECT_EQ(qorClassNumber(cls, number), Kymo::eOk);
    EXPECT_EQ(number, want);
    // Both directions are asked: a number given to two classes would pass the first lookup but
    // come back as the wrong class for one of them.
    const KyRxClass* back = nullptr;
    EXPECT_EQ(qorClassForNumber(want, back), Kymo::eOk);
    EXPECT_EQ(back, cls);
  }
  // Gaps in the numbering answer eKeyNotFound and leave the class pointer null; 145 lies just past
  // the 144 of QorGenericOverride.
  for (std::uint16_t unused : {58, 93, 145}) {
    const KyRxClass* cls = nullptr;
    EXPECT_EQ(qorClassForNumber(unused, cls), Kymo::eKeyNotFound) << unused;
  }
}

} // namespace
