// QorVerbixAppTest.cpp - the command module loaded as the host loads it: its
// services, its commands under the registry's filter, its unload, and the
// dialog-position preferences.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "KyDbEntity.h"
#include "KyDbHostApplicationServices.h"
#include "KyEdInput.h"
#include "KyEdSysVar.h"
#include "KyEdUi.h"
#include "KyResBuf.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxService.h"
#include "KyWinRegistry.h"
#include "QorAppDictionary.h"
#include "QorAppOvx.h"
#include "QorCoreServices.h"
#include "QorGripManager.h"
#include "QorRegistryAccess.h"
#include "QorRegistryInfo.h"
#include "QorStyleRegister.h"
#include "QorUiCmd.h"
#include "QorVerbixApp.h"
#include "QorVerbixModuleTest.h"
#include "QorVerbixServices.h"

namespace {

using QorVerbixAppTest = QorVerbixModuleTest;

// The module's own name is part of the path, so values written here filter the commands of
// QorVerbix40 and of no other loader.
std::string loaderCommandsKey()
{
  return std::string(kyrxProductKey()) + "\\QOR\\Loaders\\QorVerbix40\\Commands";
}

TEST_F(QorVerbixAppTest, LoadingRegistersServicesAndCommandsAndUnloadTakesThemAway)
{
  ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
  // The test asked for QorVerbix40 alone; the library was brought in with it and, as the end of
  // the test shows, leaves with it too.
  EXPECT_TRUE(linker()->isAppLoaded("QorCore40")); // its prerequisite
  EXPECT_TRUE(kyrxServiceIsRegistered("QorVerbixServices"));
  ASSERT_NE(QorVerbixServices::existingInstance(), nullptr);
  EXPECT_NE(QorVerbixServices::instance()->commandManager(), nullptr);
  const KyEdCommand* version = command("QorVersion");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->group, "QorVerbix40");
  EXPECT_EQ(version->localName, "QORVERSION"); // the host keeps names upper-case
  std::vector<QorUiCmd*> groups;
  // Asks for the groups that serve the base class of entities, which makes the count cover the
  // module's groups and not its single commands.
  EXPECT_EQ(
      QorVerbixServices::instance()->commandManager()->groupsForClass(KyDbEntity::desc(), groups),
      Kymo::eOk);
  // The version report, the courtesy messages, the relation graph and the layer commands.
  EXPECT_EQ(groups.size(), 4u);
  EXPECT_NE(command("-QorLayerStandard"), nullptr);
  EXPECT_NE(command("-QorLayerSnapshot"), nullptr);

  ASSERT_TRUE(linker()->unloadApp("QorVerbix40", false)) << mOutput.take();
  EXPECT_EQ(command("QorVersion"), nullptr);
  EXPECT_EQ(command("-QorLayerSnapshot"), nullptr);
  EXPECT_FALSE(kyrxServiceIsRegistered("QorVerbixServices"));
  EXPECT_FALSE(linker()->isAppLoaded("QorCore40"));
}

// The reverse of the test before: here the library is asked for and brings the command module, so
// the library's unload decides when both go.
TEST_F(QorVerbixAppTest, TheLibraryLoadsItsCommandModuleAndTakesItAlong)
{
  ASSERT_TRUE(load("QorCore40")) << mOutput.take();
  EXPECT_TRUE(linker()->isAppLoaded("QorVerbix40"));
  EXPECT_NE(command("QorVersion"), nullptr);
  // The library loaded it: it goes with the library, not on its own.
  EXPECT_FALSE(linker()->unloadApp("QorVerbix40", false));
  EXPECT_NE(mOutput.take().find("QorVerbix40 can't be unloaded: QorCore40 needs it."),
            std::string::npos);
  ASSERT_TRUE(linker()->unloadApp("QorCore40", false)) << mOutput.take();
  EXPECT_FALSE(linker()->isAppLoaded("QorVerbix40"));
  EXPECT_EQ(command("QorVersion"), nullptr);
}

struct FilterCase {
  const char* name;
  // An empty list means that the key is not written at all, which differs from a key whose values
  // name no command.
  std::vector<const char*> valueNames; // "" is the key's default value
  bool registered;
  bool reported;
};

// Names are compared with their case, so "qorversion" keeps "QorVersion" out without a report. A
// name that cannot be a command, such as "Qor Version", is reported and dropped; with nothing else
// left there is no filter and the command registers. Dropping one such name does not disturb a
// good one beside it.
const FilterCase kFilterCases[] = {
    {"NoKey", {}, true, false},
    {"NamesTheCommand", {"QorVersion"}, true, false},
    {"NamesItInAnotherCase", {"qorversion"}, false, false},
    {"NamesAnotherCommand", {"QorSomethingElse"}, false, false},
    {"OnlyTheDefaultValue", {""}, true, true},
    {"NameWithBlanks", {"Qor Version"}, true, true},
    {"DefaultValueBesideTheCommand", {"", "QorVersion"}, true, true},
};

class QorVerbixFilterTest : public QorVerbixAppTest,
                            public ::testing::WithParamInterface<FilterCase> {};

TEST_P(QorVerbixFilterTest, OnlyNamedCommandsRegister)
{
  const FilterCase& c = GetParam();
  // The block closes the key before the module is loaded, because the filter is read during the
  // load.
  if (!c.valueNames.empty()) {
    QorRegistryWriteAccess commands(HKEY_LOCAL_MACHINE, loaderCommandsKey());
    ASSERT_TRUE(commands.isOpen());
    for (const char* name : c.valueNames)
      ASSERT_TRUE(commands.setString(name, "1"));
  }
  ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
  EXPECT_EQ(command("QorVersion") != nullptr, c.registered);
  const std::string output = mOutput.take();
  // The output is streamed into the failure message because take() has already removed it from the
  // fixture.
  EXPECT_EQ(output.find("names no command and is left out") != std::string::npos, c.reported)
      << output;
}

INSTANTIATE_TEST_SUITE_P(Cases, QorVerbixFilterTest, ::testing::ValuesIn(kFilterCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A module that depends on the command module, as the panel module does.
class QorDependantApp : public QorAppOvx {
public:
  // Serves as a second holder of the services and is handed to create() and destroy() directly,
  // without being loaded by the linker.
  QorDependantApp() : QorAppOvx("QorDependant", nullptr, nullptr, "none") {}
};

TEST_F(QorVerbixAppTest, ServicesAreSharedByTheirDependants)
{
  ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
  QorVerbixServices* shared = QorVerbixServices::instance();
  // The loaded command module is the first holder, so the count starts at 1 and not at 0.
  EXPECT_EQ(shared->dependencyCount(), 1);
  QorDependantApp dependant;
  // With an instance already there, create() succeeds by adding a holder: the count goes from 1 to
  // 2 and the pointer stays the same.
  EXPECT_EQ(QorVerbixServices::create(&dependant), 0);
  EXPECT_EQ(QorVerbixServices::instance(), shared);
  EXPECT_EQ(shared->dependencyCount(), 2);
  // Releasing one of two holders must leave the instance standing; it ends when the module, the
  // remaining holder, is unloaded below.
  QorVerbixServices::destroy(&dependant);
  EXPECT_EQ(QorVerbixServices::instance(), shared);

  ASSERT_TRUE(linker()->unloadApp("QorVerbix40", false));
  EXPECT_FALSE(kyrxServiceIsRegistered("QorVerbixServices"));
  EXPECT_EQ(QorVerbixServices::existingInstance(), nullptr);
  // existingInstance() answers null after the unload, but instance() ends the program. The death
  // test runs that call in a child process, so this one goes on.
  EXPECT_DEATH(QorVerbixServices::instance(),
               "Attempt to access QorVerbixServices after shutdown!");
}

// The host's grip colours set before the module loads are the grip manager's from its start.
TEST_F(QorVerbixAppTest, TheGripColoursSetBeforeLoadingAreTakenAtTheStart)
{
  // Passes the number as a short in a zeroed resbuf, with the type code telling which member of
  // the value is set, and returns the host's status for the caller to check.
  const auto setVar = [](const char* name, int value) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = short(value);
    return kyedSetVar(name, &rb);
  };
  // Both variables must be set before load(), since the manager takes them over when it starts. 4
  // and 6 differ from each other, so swapped colours would show.
  ASSERT_EQ(setVar("GRIPHOVER", 4), kKyEdNormal);
  ASSERT_EQ(setVar("GRIPHOT", 6), kKyEdNormal);
  ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
  const QorGripManager* grips = QorCoreServices::instance()->gripManager();
  ASSERT_NE(grips, nullptr);
  EXPECT_EQ(grips->hoverColorIndex(), 4);
  EXPECT_EQ(grips->hotColorIndex(), 6);
  // The variables belong to the host and outlast the module, so they are not left at this test's 4
  // and 6.
  setVar("GRIPHOVER", 3);
  setVar("GRIPHOT", 1);
}

TEST_F(QorVerbixAppTest, ThePaletteHoldsTheHostsColours)
{
  ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
  PALETTEENTRY entries[256];
  ASSERT_EQ(GetPaletteEntries(QorVerbixServices::instance()->palette(), 0, 256, entries), 256u);
  // Samples both ends of the table and some entries between. Entry 0 is compared with the host's
  // colour 7, the others with the colour of their own number.
  for (int index : {0, 1, 5, 100, 255}) {
    SCOPED_TRACE(index);
    // The value holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0xFF8040 gives
    // 255, 128 and 64. The shift binds tighter than the mask, so no brackets are needed.
    const unsigned long rgb = kyedGetRGB(index == 0 ? 7 : index);
    EXPECT_EQ(entries[index].peRed, rgb >> 16 & 0xFF);
    EXPECT_EQ(entries[index].peGreen, rgb >> 8 & 0xFF);
    EXPECT_EQ(entries[index].peBlue, rgb & 0xFF);
  }
}

TEST_F(QorVerbixAppTest, DialogPositionsStartSharedAndAreWrittenForMachineAndUser)
{
  // Before start-up nothing is cached.
  EXPECT_EQ(useCommonDialogPosition(false), 0);
  ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
  // With false the functions answer from the cached value, with true they read the registry again.
  // Both settings are 1 after the first load.
  EXPECT_EQ(useCommonDialogPosition(false), 1);
  EXPECT_EQ(useCommonViewerDialogPosition(false), 1);
  QorVerbixApp* app = qorVerbixApp();
  for (const char* name :
       {"UseCommonPositionForSimilarDialogs", "UseCommonViewerPositionForSimilarDialogs"}) {
    SCOPED_TRACE(name);
    // The default of 7 is no value the module writes, so getting 1 proves that the value is really
    // stored and not filled in by the call.
    EXPECT_EQ(app->machineRegistryInfo()->getDword("Preferences", name, 7, false), 1);
    QorRegistryInfo* user = app->userRegistryInfo();
    // The user's values are looked up under the profile, in a subkey with the module's name; the
    // machine's lie directly under "Preferences".
    user->setUseProfile(true);
    EXPECT_EQ(user->getDword("Preferences\\QorVerbix40", name, 7, false), 1);
  }
  // The user's choice wins over the machine's at the next read.
  setUseCommonDialogPosition(0, false, true);
  EXPECT_EQ(useCommonDialogPosition(false), 1);
  EXPECT_EQ(useCommonDialogPosition(true), 0);
}

// The machine's value is what a user without one of their own gets; the
// viewer setting is kept and written apart from the other.
TEST_F(QorVerbixAppTest, AMachineValueStandsForAMissingUserValue)
{
  ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
  QorVerbixApp* app = qorVerbixApp();
  const char* name = "UseCommonViewerPositionForSimilarDialogs";
  // Machine and user both hold 1 after the load. Setting the machine's value to 0 and deleting the
  // user's leaves the 0 as the one value that can be found.
  app->machineRegistryInfo()->setDword("Preferences", name, 0);
  QorRegistryInfo* user = app->userRegistryInfo();
  user->setUseProfile(true);
  const HKEY key = user->openKey("Preferences\\QorVerbix40", KEY_ALL_ACCESS);
  ASSERT_NE(key, nullptr);
  // Success also shows that the load had written a value for the user; without one there would be
  // nothing to delete.
  EXPECT_EQ(kyRegDeleteValue(key, name), ERROR_SUCCESS);
  kyRegCloseKey(key);
  EXPECT_EQ(useCommonViewerDialogPosition(true), 0);
  EXPECT_EQ(useCommonDialogPosition(true), 1) << "the other setting is its own";
  // The opposite of a write without caching: the cache becomes 1 while the registry still leads to
  // the machine's 0, so the two reads that follow differ.
  setUseCommonViewerDialogPosition(1, true, false);
  EXPECT_EQ(useCommonViewerDialogPosition(false), 1) << "cached";
  EXPECT_EQ(useCommonViewerDialogPosition(true), 0) << "not written";
  // Now the 1 is written, and the next read finds it before the machine's 0. The general setting
  // has stayed at 1 throughout.
  setUseCommonViewerDialogPosition(1, false, true);
  EXPECT_EQ(useCommonViewerDialogPosition(true), 1);
  EXPECT_EQ(useCommonDialogPosition(false), 1);
}

TEST_F(QorVerbixAppTest, TheDefinitionDictionariesAreOfferedAsStylesWhileLoaded)
{
  ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
  // Gathers the dictionary names of one category, so registrations under other categories do not
  // disturb the comparison. The names are copied into strings, and the lambda can be run again
  // after the unload to see what is left.
  const auto registered = [] {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < qorStyleRegister().registrationCount(); ++i) {
      const QorStyleRegisterData* data = nullptr;
      if (qorStyleRegister().getRegistration(i, data) &&
          data->category() == "Multi-Purpose Objects")
        names.push_back(data->dictionaryName());
    }
    return names;
  };
  // The comparison includes the order, so the register must list the three dictionaries in this
  // sequence.
  EXPECT_EQ(registered(), (std::vector<std::string>{"QOR_MASKBLOCK_DEFS", "QOR_MVBLOCK_DEFS",
                                                    "QOR_PROFILE_DEFS"}));
  const QorStyleRegisterData* data = nullptr;
  // Stops at the matching entry, which leaves data pointing to it for the checks below.
  for (std::size_t i = 0; i < qorStyleRegister().registrationCount(); ++i)
    if (qorStyleRegister().getRegistration(i, data) && data->dictionaryName() == "QOR_PROFILE_DEFS")
      break;
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->referenceClass(), nullptr);
  EXPECT_EQ(data->recordClass(), kyrxFindClass("QorDbProfileDef"));
  ASSERT_TRUE(linker()->unloadApp("QorVerbix40", false)) << mOutput.take();
  EXPECT_TRUE(registered().empty());
}

// This program keeps the modules' state through their unload; the restart
// after it must forget what the last load read, or each case depends on the
// ones that ran before it.
TEST_F(QorVerbixAppTest, ALoadAfterTheRestartStartsAfresh)
{
  {
    // Sets up a filter that keeps "QorVersion" out. The key is closed at the end of the block,
    // before the load reads it.
    QorRegistryWriteAccess commands(HKEY_LOCAL_MACHINE, loaderCommandsKey());
    ASSERT_TRUE(commands.setString("QorSomethingElse", "1"));
  }
  ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
  // These two checks make sure that there is something to forget: a filter that was applied and a
  // cached position of 1.
  ASSERT_EQ(command("QorVersion"), nullptr);
  ASSERT_EQ(useCommonDialogPosition(false), 1);
  // The modules are unloaded first, then the state of the services is reset, and the library's own
  // state goes last.
  linker()->unloadAll();
  QorVerbixServices::restartAfterUnload();
  qorUnloadCore();
  // With the value gone from the registry, a filter that still kept "QorVersion" out after the
  // next load could come from nothing but remembered state.
  ASSERT_TRUE(QorRegistryDeleteAccess(HKEY_LOCAL_MACHINE, loaderCommandsKey())
                  .deleteValue("QorSomethingElse"));

  // 0 is the answer given before any start-up, as against the 1 that the last load had cached.
  EXPECT_EQ(useCommonDialogPosition(false), 0) << "no cached position";
  ASSERT_TRUE(loadCore()) << mOutput.take();
  EXPECT_TRUE(linker()->isAppLoaded("QorVerbix40")) << "the library started first again";
  EXPECT_NE(command("QorVersion"), nullptr) << "no filter left from the last load";
}

} // namespace
