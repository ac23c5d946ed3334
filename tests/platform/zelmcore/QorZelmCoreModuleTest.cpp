// QorZelmCoreModuleTest.cpp - the regional library as the host loads it: its
// service and classes while loaded, nothing of them after unload; the
// framing and listing libraries beside it.
#include <set>
#include <string>
#include <vector>

#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "QorCoreModuleTest.h"
#include "QorDispRepMgr.h"
#include "QorTestExportedSymbols.h"
#include "QorZelmServices.h"

namespace {

class QorZelmCoreModuleTest : public QorCoreModuleTest {
protected:
  void TearDown() override
  {
    linker()->unloadAll();
    QorCoreModuleTest::TearDown();
  }
  static bool load(const char* app)
  {
    return linker()->loadApp(app, KyRx::kOnLoadRequest, true, false);
  }
  static KyRxObject* service(const char* name) { return kyrxServiceDictionary()->at(name); }
};

// What a drawing or a plug-in finds by name of the library's classes.
const std::vector<std::string> kZelmClassNames = {"QorZelmCoreApp",
                                                  "QorZelmServices",
                                                  "QorDbDimensionGroup",
                                                  "QorDbDimensionStyle",
                                                  "QorDictDimensionStyle",
                                                  "QorDbDispPropsDimGroup",
                                                  "QorDbDispRepDimGroupPlan",
                                                  "QorDbAnchorTag",
                                                  "QorDbAnchorOpeningTag",
                                                  "QorZelmDatabaseData",
                                                  "QorDbDispPropsZelmDoorPlan",
                                                  "QorDbDispPropsZelmStairB",
                                                  "QorDbDispPropsZelmMassGroupPlan"};

TEST_F(QorZelmCoreModuleTest, LoadRegistersServiceAndClassesAndUnloadLeavesNothing)
{
  ASSERT_TRUE(load("QorZelmCore40")) << mOutput.take();
  EXPECT_NE(service("QorZelmCore40"), nullptr);
  ASSERT_NE(qorZelmServices(), nullptr);
  EXPECT_EQ(service(QorZelmServices::kServiceName), qorZelmServices());
  for (const std::string& name : kZelmClassNames)
    EXPECT_NE(kyrxFindClass(name), nullptr) << name;
  EXPECT_EQ(QorDispRepMgr::registrationCount(kyrxFindClass("QorDbDispRepDimGroupPlan")), 1);

  ASSERT_TRUE(linker()->unloadApp("QorZelmCore40", false));
  EXPECT_EQ(service("QorZelmCore40"), nullptr);
  EXPECT_EQ(service(QorZelmServices::kServiceName), nullptr);
  EXPECT_EQ(qorZelmServices(), nullptr);
  for (const std::string& name : kZelmClassNames)
    EXPECT_EQ(kyrxFindClass(name), nullptr) << name;
}

// A regional drawing looks at plan through the detail configurations' sets
// as well: a group drawn in none of them is found by its location alone.
TEST_F(QorZelmCoreModuleTest, TheGroupDrawsInEveryPlanSetWhileLoaded)
{
  ASSERT_TRUE(load("QorZelmCore40")) << mOutput.take();
  const KyRxClass* plan = kyrxFindClass("QorDbDispRepDimGroupPlan");
  for (const char* set : {"Plan", "Plan Low Detail", "Plan High Detail"})
    EXPECT_EQ(QorDispRepMgr::defaultSetCount(set, plan), 1) << set;
  ASSERT_TRUE(linker()->unloadApp("QorZelmCore40", false));
  for (const char* set : {"Plan", "Plan Low Detail", "Plan High Detail"})
    EXPECT_EQ(QorDispRepMgr::defaultSetCount(set, plan), 0) << set;
}

// Loaded again after an unload, the library starts afresh.
TEST_F(QorZelmCoreModuleTest, ALoadAfterAnUnloadRegistersAgain)
{
  ASSERT_TRUE(load("QorZelmCore40")) << mOutput.take();
  ASSERT_TRUE(linker()->unloadApp("QorZelmCore40", false));
  // The unload took the core along, which this program keeps linked.
  qorUnloadCore();
  ASSERT_TRUE(load("QorZelmCore40")) << mOutput.take();
  EXPECT_NE(qorZelmServices(), nullptr);
  EXPECT_NE(kyrxFindClass("QorDbDimensionGroup"), nullptr);
}

TEST_F(QorZelmCoreModuleTest, FramingAndListingsLoadAsModulesAndLeaveNothing)
{
  for (const auto& [module, cls] : {std::pair{"QorFraming40", "QorDbStructuralMember"},
                                    std::pair{"QorListings40", "QorDbDispRepListing"}}) {
    SCOPED_TRACE(module);
    ASSERT_TRUE(load(module)) << mOutput.take();
    EXPECT_NE(service(module), nullptr);
    EXPECT_NE(kyrxFindClass(cls), nullptr);
    ASSERT_TRUE(linker()->unloadApp(module, false));
    EXPECT_EQ(service(module), nullptr);
    EXPECT_EQ(kyrxFindClass(cls), nullptr);
    qorUnloadCore();
  }
}

// A plug-in reaches the library's classes and functions only, through the
// entry point and its version data.
TEST(QorZelmCoreExports, OnlyTheExportListIsVisible)
{
  const std::string library = std::string(QOR_MODULES) + "/libQorZelmCore40.so";
  std::set<std::string> plain;
  for (const std::string& name : qorExportedSymbols(library, false))
    if (!name.starts_with("_Z"))
      plain.insert(name);
  const std::set<std::string> expected = {"kyrxEntryPoint", "qorVersionResource_QorZelmCore40"};
  EXPECT_EQ(plain, expected);
  const std::set<std::string> names = qorExportedSymbols(library, true);
  EXPECT_TRUE(names.contains("QorDbDimensionGroup::desc()"));
  for (const std::string& name : names)
    if (!expected.contains(name))
      EXPECT_TRUE(qorIsOwnExport(name)) << name;
}

} // namespace
