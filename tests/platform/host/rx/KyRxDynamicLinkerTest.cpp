// KyRxDynamicLinkerTest.cpp - loading, unloading and locking test modules.
#include <gtest/gtest.h>

#include "KyRxDictionary.h"
#include "KyRxDynamicLinker.h"
#include "KyRxEntryPoint.h"
#include "KyRxService.h"
#include "KyRxTestOutput.h"
#include "QorTestBuildPath.h"

namespace {

// Loads, unloads and locks small modules through the one linker and checks the printed messages,
// the loaded list and the services after each step. Each module prints what it receives as
// [name:code]; mOutput collects this, and take() returns and clears it, so an expectation sees
// only what was printed since the last take. The linker's state outlives a test, so the fixture
// sets the search path before each test, then unloads the modules and puts the old path back.
class KyRxDynamicLinkerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    mSavedPath = linker()->moduleSearchPath();
    linker()->setModuleSearchPath({KY_TEST_MODULES});
  }
  void TearDown() override
  {
    // Forced, because KyTestAppLocked refuses a plain unload. The results are ignored, as a test
    // may have loaded none of these.
    for (const char* app : {"KyTestAppA", "KyTestAppB", "KyTestAppLocked"})
      linker()->unloadApp(app, true);
    linker()->setModuleSearchPath(mSavedPath);
  }
  static KyRxDynamicLinker* linker() { return kyrxDynamicLinker(); }
  bool load(const std::string& name)
  {
    return linker()->loadApp(name, KyRx::kOnLoadRequest, true, false);
  }

  KyRxTestOutput mOutput;
  std::vector<std::string> mSavedPath;
};

TEST_F(KyRxDynamicLinkerTest, PrerequisiteInitsInsideItsDependantAndUnloadsAfterIt)
{
  ASSERT_TRUE(load("KyTestAppA"));
  // A prints its line first, then loads B from inside its own init handler, so B's line follows.
  EXPECT_EQ(mOutput.take(), "[KyTestAppA:1][KyTestAppB:1]");
  EXPECT_EQ(kyrxLoadedApps(), (std::vector<std::string>{"KyTestAppA.kpx", "KyTestAppB.kpx"}));
  EXPECT_TRUE(kyrxServiceIsRegistered("KyTestAppB"));

  // A loaded module is not initialised again.
  EXPECT_TRUE(load("kytestappb"));
  EXPECT_EQ(mOutput.take(), "");

  // Refused while A, which loaded B as its prerequisite, is still there.
  EXPECT_FALSE(linker()->unloadApp("KyTestAppB", false));
  EXPECT_NE(mOutput.take().find("KyTestAppA needs it"), std::string::npos);

  // A's unload handler releases B after printing, so one call empties the list.
  EXPECT_TRUE(linker()->unloadApp("KyTestAppA", false));
  EXPECT_EQ(mOutput.take(), "[KyTestAppA:2][KyTestAppB:2]");
  EXPECT_TRUE(kyrxLoadedApps().empty());
  EXPECT_FALSE(kyrxServiceIsRegistered("KyTestAppA"));
  EXPECT_FALSE(kyrxServiceIsRegistered("KyTestAppB"));

  ASSERT_TRUE(load("KyTestAppA")); // and loads again after that
  EXPECT_EQ(mOutput.take(), "[KyTestAppA:1][KyTestAppB:1]");
}

struct RefusedLoad {
  const char* name;
  const char* message;
};

class KyRxRefusedLoadTest : public KyRxDynamicLinkerTest,
                            public ::testing::WithParamInterface<RefusedLoad> {};

TEST_P(KyRxRefusedLoadTest, RefusesAndKeepsNothing)
{
  const RefusedLoad& c = GetParam();
  EXPECT_FALSE(load(c.name));
  EXPECT_NE(mOutput.take().find(c.message), std::string::npos);
  EXPECT_FALSE(linker()->isAppLoaded(c.name));
  // A module that fails its init returns before it registers its service.
  EXPECT_FALSE(kyrxServiceIsRegistered(c.name));
}

INSTANTIATE_TEST_SUITE_P(Cases, KyRxRefusedLoadTest,
                         ::testing::Values(RefusedLoad{"KyTestAppMissing", "Cannot find"},
                                           RefusedLoad{"KyTestNoEntry", "no kyrxEntryPoint"},
                                           RefusedLoad{"KyTestAppFails", "initialisation failed"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyRxDynamicLinkerTest, LockedModuleUnloadsOnlyWhenForced)
{
  ASSERT_TRUE(load("KyTestAppLocked"));
  EXPECT_TRUE(linker()->isAppLocked("KyTestAppLocked"));
  EXPECT_FALSE(linker()->unloadApp("KyTestAppLocked", false));
  EXPECT_TRUE(linker()->isAppLoaded("KyTestAppLocked"));
  EXPECT_TRUE(linker()->unloadApp("KyTestAppLocked", true));
  EXPECT_FALSE(linker()->isAppLoaded("KyTestAppLocked"));
}

TEST_F(KyRxDynamicLinkerTest, FirstAndLastDependencyReachTheServicesModule)
{
  ASSERT_TRUE(load("KyTestAppB"));
  // Drops the init line, so that the next take holds only the dependency messages.
  mOutput.take();
  auto* service = KyRxService::cast(kyrxServiceDictionary()->at("KyTestAppB"));
  ASSERT_NE(service, nullptr);
  service->addDependency();
  service->addDependency();
  // Two adds print one message: the count going from 1 to 2 is silent, as is its way back from 2
  // to 1.
  EXPECT_EQ(mOutput.take(), "[KyTestAppB:10]");
  service->removeDependency();
  service->removeDependency();
  EXPECT_EQ(mOutput.take(), "[KyTestAppB:11]");
}

TEST(KyRxAppNameOfFileTest, HostAndDiskNamesGiveTheApplicationName)
{
  for (const char* file : {"QorCore40", "QorCore40.kpx", "libQorCore40.so", "/x/y/libQorCore40.so"})
    EXPECT_EQ(kyrxAppNameOfFile(file), "QorCore40") << file;
}

} // namespace
