// QorClassInfoRecordTest.cpp - registering classes of two modules whose
// classes derive from each other's.
#include <gtest/gtest.h>

#include "KyRxClass.h"
#include "QorClassInfoRecord.h"

// Two stand-in modules: "base" holds QorTestBase, "leaf" holds QorTestLeaf
// deriving from it and QorTestOther deriving from a host class.
KyModuleHandle gBaseModule = reinterpret_cast<KyModuleHandle>(0x1000);
KyModuleHandle gLeafModule = reinterpret_cast<KyModuleHandle>(0x2000);
int gBaseInits = 0;

class QorTestBase : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorTestBase)
  static void countedRxInit()
  {
    ++gBaseInits;
    rxInit();
  }
};
KYRX_DEFINE_MEMBERS_DXF(QorTestBase, KyRxObject, 25, 0, 129, nullptr, "QOR_TEST_BASE", "QorTest")

class QorTestLeaf : public QorTestBase {
public:
  KYRX_DECLARE_MEMBERS(QorTestLeaf)
};
KYRX_DEFINE_MEMBERS(QorTestLeaf, QorTestBase, 0, nullptr)

class QorTestOther : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorTestOther)
};
KYRX_DEFINE_MEMBERS(QorTestOther, KyRxObject, 0, nullptr)

QorClassInfoRecord gBaseRecord(typeid(QorTestBase), typeid(KyRxObject), &QorTestBase::countedRxInit,
                               &QorTestBase::desc, &gBaseModule, -1, -1);
QorClassInfoRecord gLeafRecord(typeid(QorTestLeaf), typeid(QorTestBase), &QorTestLeaf::rxInit,
                               &QorTestLeaf::desc, &gLeafModule, -1, -1);
QorClassInfoRecord gOtherRecord(typeid(QorTestOther), typeid(KyRxObject), &QorTestOther::rxInit,
                                &QorTestOther::desc, &gLeafModule, -1, -1);

namespace {

TEST(QorClassInfoRecordTest, BaseOfAnotherModuleLivesWhileADescendantNeedsIt)
{
  gBaseInits = 0;
  registerModuleClasses(gLeafModule, "QorTestLeafApp");
  // The leaf module registered the base class it needs, parents first.
  ASSERT_NE(kyrxFindClass("QorTestBase"), nullptr);
  EXPECT_EQ(QorTestLeaf::desc()->myParent(), QorTestBase::desc());
  EXPECT_EQ(gBaseRecord.useCount(), 1);
  EXPECT_EQ(gBaseInits, 1);

  registerModuleClasses(gBaseModule, "QorTestBaseApp");
  EXPECT_EQ(gBaseRecord.useCount(), 2);
  EXPECT_EQ(gBaseInits, 1); // not created again
  EXPECT_EQ(findClassInfo(QorTestBase::desc()), &gBaseRecord);
  EXPECT_EQ(gBaseRecord.appName(), "QorTestBaseApp");

  unregisterModuleClasses(gBaseModule);
  EXPECT_NE(kyrxFindClass("QorTestBase"), nullptr); // the leaf still rests on it
  EXPECT_EQ(findClassInfo(QorTestBase::desc()), &gBaseRecord);
  EXPECT_EQ(gBaseRecord.appName(), "");

  unregisterModuleClasses(gLeafModule);
  for (const char* name : {"QorTestBase", "QorTestLeaf", "QorTestOther"})
    EXPECT_EQ(kyrxFindClass(name), nullptr) << name;
  EXPECT_TRUE(gBaseRecord.isUnregistered());
  EXPECT_EQ(gBaseRecord.useCount(), 0);
}

TEST(QorClassInfoRecordTest, DisplayNameFallsBackToTheDxfName)
{
  registerModuleClasses(gBaseModule, "QorTestBaseApp");
  std::string name;
  EXPECT_EQ(qorClassDisplayName(QorTestBase::desc(), name), Kymo::eOk);
  EXPECT_EQ(name, "QOR_TEST_BASE");
  // A class without record answers its (empty) DXF name and failure.
  EXPECT_EQ(qorClassDisplayName(KyRxClass::desc(), name), Kymo::eInvalidInput);
  EXPECT_EQ(name, "");
  unregisterModuleClasses(gBaseModule);
}

TEST(QorClassInfoRecordTest, SecondRecordOfATypeLeavesTheFirstInPlace)
{
  {
    QorClassInfoRecord twin(typeid(QorTestOther), typeid(KyRxObject), &QorTestOther::rxInit,
                            &QorTestOther::desc, &gBaseModule, -1, -1);
  }
  // The twin's end must not take the first record out of the table.
  registerModuleClasses(gLeafModule, "QorTestLeafApp");
  EXPECT_EQ(findClassInfo(QorTestOther::desc()), &gOtherRecord);
  unregisterModuleClasses(gLeafModule);
}

} // namespace
