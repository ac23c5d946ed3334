// QorClassInfoRecordTest.cpp - registering classes of two modules whose
// classes derive from each other's.
#include <gtest/gtest.h>

#include "KyDbBlockReference.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorClassificationAppliesToManager.h"
#include "QorCommonImages.h"
#include "QorResourceManager.h"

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

// A module whose records name icons of the object library's resource table.
KyModuleHandle gIconModule = reinterpret_cast<KyModuleHandle>(0x3000);

class QorTestIconBase : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorTestIconBase)
};
KYRX_DEFINE_MEMBERS(QorTestIconBase, KyRxObject, 0, nullptr)

class QorTestIconLeaf : public QorTestIconBase {
public:
  KYRX_DECLARE_MEMBERS(QorTestIconLeaf)
};
KYRX_DEFINE_MEMBERS(QorTestIconLeaf, QorTestIconBase, 0, nullptr)

class QorTestIconMissing : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorTestIconMissing)
};
KYRX_DEFINE_MEMBERS(QorTestIconMissing, KyRxObject, 0, nullptr)

QorClassInfoRecord gIconBaseRecord(typeid(QorTestIconBase), typeid(KyRxObject),
                                   &QorTestIconBase::rxInit, &QorTestIconBase::desc, &gIconModule,
                                   -1, 14344);
QorClassInfoRecord gIconLeafRecord(typeid(QorTestIconLeaf), typeid(QorTestIconBase),
                                   &QorTestIconLeaf::rxInit, &QorTestIconLeaf::desc, &gIconModule,
                                   -1, -1);
QorClassInfoRecord gIconMissingRecord(typeid(QorTestIconMissing), typeid(KyRxObject),
                                      &QorTestIconMissing::rxInit, &QorTestIconMissing::desc,
                                      &gIconModule, -1, 99999);

class KyDbDerivedLine : public KyDbLine {
public:
  KYRX_DECLARE_MEMBERS(KyDbDerivedLine)
};
KYRX_DEFINE_MEMBERS(KyDbDerivedLine, KyDbLine, 0, nullptr)

namespace {

std::vector<std::uint8_t> pixelsOf(const std::unique_ptr<QorIcon>& icon)
{
  return icon ? icon->rgba : std::vector<std::uint8_t>();
}

TEST(QorClassInfoRecordTest, IconsComeFromTheRecordTheParentOrTheCommonSet)
{
  ASSERT_TRUE(QorResourceManager::attach("QorCore40", "QorCore40enu.txt", ""));
  registerModuleClasses(gIconModule, "QorCore40");
  KyDbDerivedLine::rxInit();
  kyrxBuildClassHierarchy();
  ASSERT_NE(KyDbDerivedLine::desc(), nullptr);
  const auto line = pixelsOf(QorCommonImages::iconFromResource("QorCore40", 14344));
  const auto generic = pixelsOf(QorCommonImages().copyIcon(3));
  ASSERT_FALSE(line.empty());
  ASSERT_FALSE(generic.empty());

  EXPECT_EQ(pixelsOf(gIconBaseRecord.icon()), line);
  EXPECT_EQ(pixelsOf(gIconLeafRecord.icon()), line); // the parent's
  EXPECT_EQ(gIconMissingRecord.icon(), nullptr);     // the resource isn't there
  EXPECT_EQ(pixelsOf(gOtherRecord.icon()), generic); // no ancestor with a record

  struct Case {
    const char* name;
    const KyRxClass* cls;
    Kymo::ErrorStatus want;
    std::vector<std::uint8_t> pixels;
  };
  const auto block = pixelsOf(QorCommonImages::iconFromResource("QorCore40", 14341));
  for (const Case& c : {Case{"record", QorTestIconLeaf::desc(), Kymo::eOk, line},
                        Case{"hostLine", KyDbLine::desc(), Kymo::eOk, line},
                        Case{"blockReference", KyDbBlockReference::desc(), Kymo::eOk, block},
                        Case{"blockTable", KyDbBlockTable::desc(), Kymo::eOk, block},
                        Case{"derivedLine", KyDbDerivedLine::desc(), Kymo::eInvalidInput, generic},
                        Case{"none", nullptr, Kymo::eInvalidInput, generic}}) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QorIcon> icon;
    EXPECT_EQ(qorGetClassImage(c.cls, icon), c.want);
    EXPECT_EQ(pixelsOf(icon), c.pixels);
  }
  unregisterModuleClasses(gIconModule);
  QorResourceManager::release("QorCore40");
}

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

TEST(QorClassificationAppliesToManagerTest, AClassIsListedOnceAndTakenOutOnce)
{
  QorClassificationAppliesToManager& manager = QorClassificationAppliesToManager::instance();
  const KyRxClass* lines = KyDbLine::desc();
  ASSERT_FALSE(manager.appliesTo(lines));
  EXPECT_EQ(manager.addClass(lines), Kymo::eOk);
  EXPECT_TRUE(manager.appliesTo(lines));
  EXPECT_FALSE(manager.appliesTo(KyDbBlockReference::desc()));
  EXPECT_EQ(manager.addClass(lines), Kymo::eDuplicateKey);
  EXPECT_EQ(manager.addClass(nullptr), Kymo::eNullPtr);
  EXPECT_EQ(manager.removeClass(KyDbBlockReference::desc()), Kymo::eNotSupported);
  EXPECT_EQ(manager.removeClass(lines), Kymo::eOk);
  EXPECT_FALSE(manager.appliesTo(lines));
  EXPECT_EQ(manager.removeClass(lines), Kymo::eNotSupported);
}

} // namespace
