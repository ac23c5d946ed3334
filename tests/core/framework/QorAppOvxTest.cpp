// QorAppOvxTest.cpp - message dispatch, init and unload of family modules.
#include <gtest/gtest.h>

#include "../../platform/host/rx/KyRxTestOutput.h"
#include "KyDbHostApplicationServices.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxDynamicLinker.h"
#include "KyRxEntryPoint.h"
#include "KyRxHost.h"
#include "KyWinDriver.h"
#include "QorAppOvx.h"
#include "QorCoreModuleTest.h"
#include "QorRegistryAccess.h"
#include "QorRegistryInfo.h"
#include "QorShortcuts.h"
#include "QorTestRegistryDir.h"
#include "QorTestBuildPath.h"

namespace {

// Records which hooks the dispatcher reached.
class QorProbeApp : public QorAppOvx {
public:
  QorProbeApp(const char* resourceLibraryName = "probe.txt")
      : QorAppOvx("QorProbe", nullptr, nullptr, resourceLibraryName)
  {
  }
  int onInvokeSubroutine() override { return note("subr"); }
  int onConfigure() override { return note("cfg"); }
  int onEnd() override { return note("end"); }
  int onQuit() override { return note("quit"); }
  int onSave() override { return note("save"); }
  int onDependency() override { return note("dep"); }
  int onNoDependency() override { return note("nodep"); }
  int onOleUnload() override { return note("ole"); }
  int onInitDialog(void*) override { return note("initdlg"); }
  int onEndDialog(void*) override { return note("enddlg"); }
  std::string calls;

private:
  int note(const char* hook)
  {
    calls += hook;
    calls += ' ';
    return 0;
  }
};

TEST(QorAppOvxDispatch, EachMessageReachesItsHookAndOthersNothing)
{
  QorProbeApp app;
  const std::pair<int, const char*> cases[] = {
      {5, "subr "}, {6, "cfg "},    {7, "end "},  {8, "quit "},     {9, "save "},
      {10, "dep "}, {11, "nodep "}, {12, "ole "}, {14, "initdlg "}, {15, "enddlg "},
      {0, ""},      {16, ""},       {-1, ""}};
  for (const auto& [message, hook] : cases) {
    SCOPED_TRACE(message);
    app.calls.clear();
    EXPECT_EQ(app.messageHandler(message, nullptr), 0);
    EXPECT_EQ(app.calls, hook);
  }
}

TEST(QorAppOvxDispatch, BeforeInitTheRegistryInfoIsNullAndNamesAreKept)
{
  QorProbeApp app;
  EXPECT_EQ(app.machineRegistryInfo(), nullptr);
  EXPECT_EQ(app.userRegistryInfo(), nullptr);
  EXPECT_EQ(app.generalRegistryInfo(), nullptr);
  EXPECT_EQ(app.loadersRegistryInfo(), nullptr);
  EXPECT_EQ(app.resourceLibraryName(), "probe.txt");
  EXPECT_EQ(app.supportFolder(), "Support\\");
  EXPECT_FALSE(app.isInitialised());
}

TEST(QorAppOvxDispatch, ResourceLibraryNameFollowsTheLanguageAtConstruction)
{
  QorTestRegistryDir registry;
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  QorProbeApp german(nullptr);
  setenv("LC_ALL", "C", 1);
  QorProbeApp english(nullptr);
  unsetenv("LC_ALL");
  EXPECT_NE(german.resourceLibraryName().find("deu"), std::string::npos);
  EXPECT_NE(english.resourceLibraryName().find("enu"), std::string::npos);
}

// The host's own language setting wins over the system's; an empty one does not.
TEST(QorAppOvxDispatch, LanguageComesFromTheHostsKeyFirst)
{
  QorTestRegistryDir registry;
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  const std::pair<const char*, const char*> cases[] = {{"fra", "fra"}, {"", "deu"}};
  for (const auto& [stored, want] : cases) {
    SCOPED_TRACE(stored);
    QorRegistryWriteAccess key(HKEY_LOCAL_MACHINE, kyrxProductKey());
    ASSERT_TRUE(key.setString("LangAbbrev", stored));
    EXPECT_EQ(qorGetLanguageAbbreviation(), want);
    EXPECT_NE(QorProbeApp(nullptr).resourceLibraryName().find(want), std::string::npos);
  }
  unsetenv("LC_ALL");
}

// The host program's identity decides the command module's name.
class KymiServices : public KyDbHostApplicationServices {
public:
  const std::string& program() const override { return mProgram; }
  const std::string& productKey() const override { return mKey; }

private:
  std::string mProgram = "kymi";
  std::string mKey = "Software\\Kymotex\\Kymi\\R9\\KYMI-1:409";
};

TEST(QorAppOvxDispatch, CommandModuleFileNameCarriesTheReducedHostsRelease)
{
  QorProbeApp app;
  std::string file;
  app.commandModuleFileName(file);
  EXPECT_EQ(file, "QorVerbix40.kpx");
  KymiServices kymi;
  kyrxSetHostApplicationServices(&kymi);
  app.commandModuleFileName(file);
  kyrxSetHostApplicationServices(nullptr);
  EXPECT_EQ(file, "QorVerbix40kymi9.kpx");
}

class QorModuleLoadTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    mSavedPath = linker()->moduleSearchPath();
    linker()->setModuleSearchPath({QOR_TEST_MODULES, QOR_MODULES});
  }
  void TearDown() override
  {
    for (const char* app : {"QorTestAppA", "QorTestAppB", "QorTestAppE", "QorTestNoService"})
      linker()->unloadApp(app, true);
    qorUnloadCore();
    linker()->setModuleSearchPath(mSavedPath);
  }
  static KyRxDynamicLinker* linker() { return kyrxDynamicLinker(); }
  bool load(const char* app) { return linker()->loadApp(app, KyRx::kOnLoadRequest, true, false); }

  QorTestRegistryDir mRegistry;
  KyRxTestOutput mOutput;
  std::vector<std::string> mSavedPath;
};

TEST_F(QorModuleLoadTest, PrerequisitesLoadFirstAndUnloadLast)
{
  ASSERT_TRUE(load("QorTestAppA"));
  const std::string loading = mOutput.take();
  const auto core = loading.find("QorCore40 loaded.");
  const auto b = loading.find("<QorTestAppB:init>");
  const auto a = loading.find("<QorTestAppA:init>");
  ASSERT_NE(core, std::string::npos) << loading;
  EXPECT_LT(core, b);
  EXPECT_LT(b, a);
  for (const char* service : {"QorFormix40", "QorCore40", "QorTestAppB", "QorTestAppA"})
    EXPECT_TRUE(kyrxServiceIsRegistered(service)) << service;
  for (const char* cls : {"QorAppOvx", "QorCoreApp", "QorTestAppAClass", "QorTestAppBClass"})
    EXPECT_NE(kyrxFindClass(cls), nullptr) << cls;
  EXPECT_EQ(kyrxFindClass("QorCoreApp")->myParent(), kyrxFindClass("QorAppOvx"));
  ASSERT_NE(qorFindApp("QorTestAppA"), nullptr);
  EXPECT_TRUE(qorFindApp("QorTestAppA")->isInitialised());
  EXPECT_NE(qorFindApp("QorTestAppA")->machineRegistryInfo(), nullptr);
  EXPECT_EQ(qorFindApp("QorCore40")->registryKeyPath(),
            std::string(kyrxPlexbaseRegistryKey()) + "\\QOR\\4.0\\QorCore40");

  ASSERT_TRUE(linker()->unloadApp("QorTestAppA", false));
  const std::string unloading = mOutput.take();
  EXPECT_LT(unloading.find("<QorTestAppA:unload>"), unloading.find("<QorTestAppB:unload>"));
  EXPECT_TRUE(kyrxLoadedApps().empty());
  for (const char* service : {"QorFormix40", "QorCore40", "QorTestAppB", "QorTestAppA"})
    EXPECT_FALSE(kyrxServiceIsRegistered(service)) << service;
  for (const char* cls : {"QorAppOvx", "QorCoreApp", "QorTestAppAClass", "QorTestAppBClass"})
    EXPECT_EQ(kyrxFindClass(cls), nullptr) << cls;
  EXPECT_EQ(qorFindApp("QorCore40"), nullptr);
  EXPECT_EQ(kyrxSysRegistry()->at("QorAppRegistry"), nullptr);
}

TEST_F(QorModuleLoadTest, PrerequisiteWithoutServiceFailsInitAndRegistersNothing)
{
  EXPECT_FALSE(load("QorTestAppC"));
  const std::string output = mOutput.take();
  EXPECT_NE(output.find("\nCannot load application: QorTestAppC"), std::string::npos) << output;
  EXPECT_NE(output.find("\nRequired application \"QorTestNoService\" not loaded.\n"),
            std::string::npos);
  EXPECT_FALSE(linker()->isAppLoaded("QorTestAppC"));
  EXPECT_FALSE(kyrxServiceIsRegistered("QorTestAppC"));
  EXPECT_EQ(kyrxFindClass("QorTestAppCClass"), nullptr);
  EXPECT_EQ(qorFindApp("QorTestAppC"), nullptr);
}

TEST_F(QorModuleLoadTest, MissingPrerequisiteFileFailsInitAndRegistersNothing)
{
  EXPECT_FALSE(load("QorTestAppD"));
  EXPECT_NE(mOutput.take().find("Cannot find QorTestMissing"), std::string::npos);
  EXPECT_FALSE(kyrxServiceIsRegistered("QorTestAppD"));
  EXPECT_EQ(kyrxFindClass("QorTestAppDClass"), nullptr);
}

TEST_F(QorModuleLoadTest, DependenciesOnItsOwnServiceLockAndUnlockTheModule)
{
  ASSERT_TRUE(load("QorTestAppB"));
  EXPECT_FALSE(linker()->isAppLocked("QorTestAppB"));
  KyRxService* own = qorFindService("QorTestAppB");
  ASSERT_NE(own, nullptr);
  own->addDependency();
  EXPECT_TRUE(linker()->isAppLocked("QorTestAppB"));
  own->removeDependency();
  EXPECT_FALSE(linker()->isAppLocked("QorTestAppB"));
  // A dependency message about another service reaches the hook only.
  EXPECT_EQ(qorFindApp("QorTestAppB")->messageHandler(KyRx::kDependencyMsg, kyrxKernel()), 0);
  EXPECT_FALSE(linker()->isAppLocked("QorTestAppB"));
}

TEST_F(QorModuleLoadTest, ModuleThatIsNotUnloadableStaysLocked)
{
  ASSERT_TRUE(load("QorTestAppE"));
  EXPECT_TRUE(linker()->isAppLocked("QorTestAppE"));
  KyRxService* own = qorFindService("QorTestAppE");
  own->addDependency();
  own->removeDependency(); // message 11 locks it again instead of unlocking
  EXPECT_TRUE(linker()->isAppLocked("QorTestAppE"));
  EXPECT_FALSE(linker()->unloadApp("QorTestAppE", false));
}

TEST_F(QorModuleLoadTest, SecondApplicationOfANameKeepsTheFirst)
{
  ASSERT_TRUE(load("QorCore40"));
  mOutput.take();
  EXPECT_EQ(qorFindApp("QorProbe"), nullptr);
  QorProbeApp one, two;
  qorAddApp(&one);
  // The command module the library loaded shows errors in a message box.
  KyWinDriver::instance().queue({"answer", "ok"});
  testing::internal::CaptureStdout();
  qorAddApp(&two);
  const std::string box = testing::internal::GetCapturedStdout();
  EXPECT_NE(box.find("\"QorProbe\" is already registered"), std::string::npos) << box;
  EXPECT_EQ(qorFindApp("QorProbe"), &one);
  qorRemoveApp(&two); // not the registered one: nothing changes
  EXPECT_EQ(qorFindApp("QorProbe"), &one);
  qorRemoveApp(&one);
  EXPECT_EQ(qorFindApp("QorProbe"), nullptr);
  std::vector<QorAppOvx*> apps;
  qorListApps(apps);
  // QorCore40 itself and the command module it loads.
  ASSERT_EQ(apps.size(), 2u);
  EXPECT_EQ(apps[0]->appName(), "QorCore40");
  EXPECT_EQ(apps[1]->appName(), "QorVerbix40");
}

TEST_F(QorModuleLoadTest, VersionResourceIsPrintedWhenTheModuleHasOne)
{
  ASSERT_TRUE(load("QorTestAppB"));
  mOutput.take();
  QorAppOvx* core = qorFindApp("QorCore40");
  ASSERT_NE(core, nullptr);
  core->printVersionInfo();
  EXPECT_EQ(mOutput.take(), "\nCompany: Marvolen\nDescription: QorCore40\nFile version: 4.0.0.0"
                            "\nCopyright: Copyright (c) Marvolen\n");
  core->printVersionNumbers();
  EXPECT_EQ(mOutput.take(), "\nQorCore40 version 4.0.0.0");
  qorFindApp("QorTestAppB")->printVersionInfo(); // built without a version resource
  EXPECT_EQ(mOutput.take(), "");
}

TEST_F(QorModuleLoadTest, ModellerSettingsAreWrittenBackOnFirstStart)
{
  ASSERT_TRUE(load("QorCore40"));
  QorRegistryInfo formix(HKEY_LOCAL_MACHINE, std::string(kyrxPlexbaseRegistryKey()) + "\\QOR\\4.0",
                         "QorFormix40");
  // Read back without write-back: the value must be there now.
  EXPECT_EQ(formix.getDouble("Defaults", "EpsAbs", -1.0, false), 1e-6);
  EXPECT_EQ(formix.getDword("Defaults", "Integrity", -1, false), 0);
}

} // namespace

namespace {

// An application of the test program itself whose init can fail at each step
// that has a failure path.
class QorInitProbe : public QorAppOvx {
public:
  explicit QorInitProbe(std::string failAt)
      : QorAppOvx("QorInitProbe", kyModuleHandleOf(&gAnchor), nullptr, "probe.txt"),
        mFailAt(std::move(failAt))
  {
  }
  int createServices() override { return step("services", 1); }
  int beforeInitApplication() override { return step("before", KyRx::kRetError); }
  int initApplication() override { return step("init", KyRx::kRetError); }
  int unloadApplication() override { return step("unload", 0); }
  void destroyServices() override { calls += "destroy "; }
  void registerDispReps() override { calls += "dispreps "; }
  void preQuitCleanup() override { calls += "prequit "; }
  std::string calls;

private:
  static inline int gAnchor = 0;
  int step(const char* name, int failure)
  {
    calls += name;
    calls += ' ';
    return mFailAt == name ? failure : 0;
  }
  std::string mFailAt;
};

TEST_F(QorModuleLoadTest, FailedInitTakesItsStepsBackAndUnloadSkipsThem)
{
  ASSERT_TRUE(load("QorCore40"));
  const std::pair<const char*, const char*> cases[] = {{"services", "services destroy "},
                                                       {"before", "services before destroy "},
                                                       {"init", "services before init destroy "}};
  for (const auto& [failAt, calls] : cases) {
    SCOPED_TRACE(failAt);
    QorInitProbe app(failAt);
    EXPECT_EQ(app.messageHandler(KyRx::kInitAppMsg, nullptr), KyRx::kRetError);
    EXPECT_EQ(app.calls, calls);
    EXPECT_FALSE(app.isInitialised());
    EXPECT_EQ(qorFindApp("QorInitProbe"), nullptr);
    EXPECT_FALSE(kyrxServiceIsRegistered("QorInitProbe"));
    app.calls.clear();
    EXPECT_EQ(app.messageHandler(KyRx::kPreQuitMsg, nullptr), 0);
    EXPECT_EQ(app.messageHandler(KyRx::kUnloadAppMsg, nullptr), 0);
    EXPECT_EQ(app.calls, "");
  }
}

TEST_F(QorModuleLoadTest, InitialisedApplicationCleansUpBeforeQuitAndUnloadsWhole)
{
  ASSERT_TRUE(load("QorCore40"));
  QorInitProbe app("");
  ASSERT_EQ(app.messageHandler(KyRx::kInitAppMsg, nullptr), 0);
  EXPECT_EQ(app.calls, "services before init dispreps ");
  EXPECT_TRUE(app.isInitialised());
  EXPECT_EQ(qorFindApp("QorInitProbe"), &app);
  EXPECT_TRUE(kyrxServiceIsRegistered("QorInitProbe"));
  app.calls.clear();
  EXPECT_EQ(app.messageHandler(KyRx::kPreQuitMsg, nullptr), 0);
  EXPECT_EQ(app.messageHandler(KyRx::kUnloadAppMsg, nullptr), 0);
  EXPECT_EQ(app.calls, "prequit unload destroy ");
  EXPECT_EQ(qorFindApp("QorInitProbe"), nullptr);
  EXPECT_FALSE(kyrxServiceIsRegistered("QorInitProbe"));
}

} // namespace
