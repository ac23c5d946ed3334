// QorTazmirAppTest.cpp - the regional plug-in as the host loads it: its
// prerequisites, service, style dictionary and reactors, and what unload leaves.
#include <algorithm>

#include "KyRxDictionary.h"
#include "QorDbDimensionStyle.h"
#include "QorStyleRegister.h"
#include "QorSysVarEditorReactor.h"
#include "QorTazmirServices.h"
#include "QorUiCmdDispConfigDefine.h"
#include "QorUiCmdHardWired.h"
#include "QorZelmModuleTest.h"

namespace {

using QorTazmirAppTest = QorPanelsModuleTest;

// Compares dictionary names over the whole register. `data` is read only after `getRegistration`
// has succeeded, which the order of the two conditions ensures.
bool dimStylesRegistered()
{
  const QorStyleRegister& styles = qorStyleRegister();
  for (std::size_t i = 0; i < styles.registrationCount(); ++i) {
    const QorStyleRegisterData* data = nullptr;
    if (styles.getRegistration(i, data) && data->dictionaryName() == QorDictDimensionStyle::kName)
      return true;
  }
  return false;
}

TEST_F(QorTazmirAppTest, PrerequisitesLoadDepthFirstInTheirOrderBeforeIt)
{
  ASSERT_TRUE(load("QorZelm40")) << mOutput.take();
  const std::string output = mOutput.take();
  std::size_t at = 0;
  for (const char* name : {"QorEdifex40", "QorZelmCore40", "QorMensor40", "QorFramingUi40",
                           "QorListings40", "QorZelm40"}) {
    SCOPED_TRACE(name);
    // Each search starts at the previous hit, so a name that was printed too early is not found.
    // "QorZelm40 loaded" cannot match inside "QorZelmCore40 loaded", as the text before " loaded"
    // differs.
    const std::size_t found = output.find(std::string(name) + " loaded", at);
    ASSERT_NE(found, std::string::npos) << output;
    at = found;
  }
}

TEST_F(QorTazmirAppTest, RequiredAppsAreAppendedAfterWhatTheListHeld)
{
  // The application object is there without a load and can still be asked after an unload. Only
  // what it holds comes and goes.
  ASSERT_NE(qorTazmirApp(), nullptr);
  std::vector<std::string> apps = {"Earlier"};
  qorTazmirApp()->getRequiredApps(apps);
  EXPECT_EQ(apps, (std::vector<std::string>{"Earlier", "QorEdifex40", "QorZelmCore40",
                                            "QorMensor40", "QorFramingUi40", "QorListings40"}));
}

TEST_F(QorTazmirAppTest, ItsNameAndDisplayNameComeFromItsTexts)
{
  ASSERT_TRUE(load("QorZelm40")) << mOutput.take();
  // Filled beforehand, to show that the call replaces the text, whereas `getRequiredApps` adds to
  // its list.
  std::string name = "before";
  qorTazmirApp()->getAppName(name);
  EXPECT_EQ(name, "Regional Edition");
  EXPECT_EQ(qorTazmirAppName(), "QorZelm40");
  EXPECT_NE(qorTazmirLoadString(30813).find("newer release"), std::string::npos);
}

TEST_F(QorTazmirAppTest, LoadedItHoldsServiceStylesAndReactorUnloadedNone)
{
  ASSERT_TRUE(load("QorZelm40")) << mOutput.take();
  ASSERT_NE(qorTazmirServices(), nullptr);
  EXPECT_EQ(kyrxServiceDictionary()->at(QorTazmirServices::kServiceName), qorTazmirServices());
  // The one dependency is the plug-in's own, so its unload is enough to end the service.
  EXPECT_EQ(qorTazmirServices()->dependencyCount(), 1);
  EXPECT_TRUE(dimStylesRegistered());
  EXPECT_NE(qorTazmirApp()->sysVarReactor(), nullptr);
  // Reactors for new drawings exist per drawing, so one has to be opened before there is anything
  // to find.
  kyDocManagerPtr()->newDocument("plan.qdf");
  KyDbDatabase* drawing = kyDocManagerPtr()->curDocument()->database();
  EXPECT_NE(qorTazmirApp()->initReactor(drawing), nullptr);

  ASSERT_TRUE(linker()->unloadApp("QorZelm40", false));
  EXPECT_FALSE(qorTazmirApp()->isInitialised());
  EXPECT_EQ(qorTazmirServices(), nullptr);
  EXPECT_FALSE(kyrxServiceDictionary()->has(QorTazmirServices::kServiceName));
  EXPECT_FALSE(kyrxServiceIsRegistered("QorZelm40"));
  EXPECT_FALSE(dimStylesRegistered());
  EXPECT_EQ(qorTazmirApp()->sysVarReactor(), nullptr);
  // The drawing is still open and had no family command yet, so its waiting reactor has to go with
  // the plug-in.
  EXPECT_EQ(qorTazmirApp()->initReactor(drawing), nullptr);
  EXPECT_EQ(qorFindApp("QorZelm40"), nullptr);
}

TEST_F(QorTazmirAppTest, AServiceEntryOfAnotherStaysTheirsAndGetsNoDependency)
{
  // Lives on the stack, while the dictionary keeps its address. The entry therefore has to be
  // removed before the test ends.
  KyRxService others;
  kyrxServiceDictionary()->atPut(QorTazmirServices::kServiceName, &others);
  // Kept in a variable and checked with EXPECT, so that a failed load still reaches the removal at
  // the end.
  const bool loaded = load("QorZelm40");
  EXPECT_TRUE(loaded) << mOutput.take();
  EXPECT_EQ(qorTazmirServices(), nullptr);
  EXPECT_EQ(others.dependencyCount(), 0);
  linker()->unloadApp("QorZelm40", false);
  EXPECT_EQ(kyrxServiceDictionary()->at(QorTazmirServices::kServiceName), &others);
  kyrxServiceDictionary()->remove(QorTazmirServices::kServiceName);
}

TEST_F(QorTazmirAppTest, AnotherUsersDependencyKeepsTheServiceUntilItLetsGo)
{
  ASSERT_TRUE(load("QorZelm40")) << mOutput.take();
  QorTazmirServices* service = qorTazmirServices();
  ASSERT_NE(service, nullptr);
  // The count goes from 1 to 2 here, back to 1 with the unload, to 2 with the next acquire, to 1
  // when this dependency is removed and to 0 with the release. Only then does the service
  // disappear.
  service->addDependency();
  linker()->unloadApp("QorZelm40", false);
  EXPECT_EQ(qorTazmirServices(), service);
  EXPECT_EQ(kyrxServiceDictionary()->at(QorTazmirServices::kServiceName), service);
  // The next start joins the same object; its stop then takes the last dependency.
  qorAcquireTazmirServices();
  EXPECT_EQ(qorTazmirServices(), service);
  EXPECT_EQ(service->dependencyCount(), 2);
  service->removeDependency();
  qorReleaseTazmirServices();
  EXPECT_EQ(qorTazmirServices(), nullptr);
  EXPECT_FALSE(kyrxServiceDictionary()->has(QorTazmirServices::kServiceName));
}

TEST_F(QorTazmirAppTest, AFailingPrerequisiteFailsInitAndLeavesNothing)
{
  // Loaded ahead of the plug-in, so that its service can be taken away while the library itself
  // stays.
  ASSERT_TRUE(load("QorListings40")) << mOutput.take();
  // Without its service the listing library counts as not loaded.
  KyRxObject* listings = kyrxServiceDictionary()->remove("QorListings40");
  ASSERT_NE(listings, nullptr);
  const bool loaded = load("QorZelm40");
  // Put back before the first check, so that the library has its service again whatever the checks
  // find.
  kyrxServiceDictionary()->atPut("QorListings40", listings);
  EXPECT_FALSE(loaded);
  EXPECT_NE(mOutput.take().find("Required application \"QorListings40\" not loaded."),
            std::string::npos);
  EXPECT_EQ(qorFindApp("QorZelm40"), nullptr);
  EXPECT_EQ(qorTazmirServices(), nullptr);
  EXPECT_FALSE(dimStylesRegistered());
  EXPECT_EQ(qorTazmirApp()->sysVarReactor(), nullptr);
}

struct GroupCase {
  const char* name;
  // A reference, because `std::type_info` cannot be copied. What `typeid` refers to lives until
  // the program ends.
  const std::type_info& type;
};
const GroupCase kGroupCases[] = {
    {"DisplayConfigurations", typeid(QorUiCmdDispConfigDefine)},
    {"RegistryEditing", typeid(QorUiCmdRegEdit)},
    {"FixedCommands", typeid(QorUiCmdHardWired)},
};

TEST_F(QorTazmirAppTest, EachCommandGroupIsFoundByItsOwnClass)
{
  ASSERT_TRUE(load("QorZelm40")) << mOutput.take();
  for (const GroupCase& c : kGroupCases) {
    SCOPED_TRACE(c.name);
    const QorUiCmd* group = qorTazmirFindCommandGroup(c.type);
    ASSERT_NE(group, nullptr);
    // Since the group is reached through its base class, `typeid` of the object gives the actual
    // class and not the type of the pointer.
    EXPECT_EQ(typeid(*group), c.type);
  }
  // Every group derives from the base class, yet none is of it.
  EXPECT_EQ(qorTazmirFindCommandGroup(typeid(QorUiCmd)), nullptr);
}

} // namespace
