// QorUiCmdTest.cpp - a command group of a plug-in: its commands take their
// local names from the plug-in's texts and pass its filter, a refusal of the
// host is reported and the next command still added; its menus come from the
// plug-in's resources, a damaged one reported; its erase counts nothing else.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyEdSelection.h"
#include "KyPpPropertyPalette.h"
#include "KyResBuf.h"
#include "QorAppKpx.h"
#include "QorRegistryAccess.h"
#include "QorUiCmd.h"
#include "QorVerbixModuleTest.h"

namespace fs = std::filesystem;

namespace {

/// Three commands; the second has no local name in the texts, the third
/// takes a name the command module holds already.
class ProbeGroup : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack*, const char*) override
  {
    // The second argument is the number of a line in texts.txt. 1 finds "ProbeFirst" there, 99
    // finds no line, and 3 and 4 find the names of the two commands below.
    addCommand(
        "QorProbeFirst", 1, [] {}, 0);
    addCommand(
        "QorProbeUnnamed", 99, [] {}, 0);
    addCommand(
        "QorVersion", 3, [] {}, 0);
    // It comes after the refused command, so finding it shows that registration went on. Its flags
    // differ from the 0 of the others, which lets a test see that they arrive unchanged.
    addCommand(
        "QorProbeLast", 4, [] {}, 2);
  }
};

class QorUiCmdTest : public QorVerbixModuleTest {
protected:
  // The order matters: the base fixture supplies the registry folder in which the resources are
  // made, and the text file must be on disk before loadResourceLibrary() reads it.
  void SetUp() override
  {
    QorVerbixModuleTest::SetUp();
    mFolder = fs::path(mRegistry.path()) / "resources";
    fs::create_directories(mFolder / "ui" / "QorProbe" / "enu");
    // Each line is a number, a tab and a text. Texts 1, 3 and 4 serve as local names, while text 5
    // is a command line for sendCommandString().
    std::ofstream(mFolder / "texts.txt") << "1\tProbeFirst\n3\tProbeVersion\n4\tProbeLast\n"
                                         << "5\tQorProbeFirst\n";
    // The command module goes first, so that "QorVersion" is already held when the probe group
    // asks for a local name and command of its own.
    ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
    mApp = std::make_unique<QorAppKpx>("QorProbe", nullptr, nullptr,
                                       (mFolder / "texts.txt").string().c_str());
    ASSERT_EQ(mApp->loadResourceLibrary(), 0);
    mApp->openRegistryInfo();
    // Drops what loading printed, so that the searches and comparisons of output in the tests see
    // what the tests themselves caused.
    mOutput.take();
  }
  // Commands go before the groups that made them, and both before the texts and the application
  // object. One test has already unregistered the commands itself, so unregisterCommands() then
  // runs a second time.
  void TearDown() override
  {
    mApp->unregisterCommands();
    mApp->deleteCommandGroups();
    mApp->unloadResourceLibrary();
    mApp.reset();
    kyDocManagerPtr()->closeAll();
    QorVerbixModuleTest::TearDown();
  }
  // Reads the filter before anything registers, so a test that wants one must write it to the
  // registry before calling this. The result is eOk even though one probe command has no text and
  // another is refused: neither makes the whole registration fail.
  void registerProbe()
  {
    mApp->readCommandFilter();
    mApp->addCommandGroup(std::make_unique<ProbeGroup>());
    ASSERT_EQ(mApp->registerCommands(), Kymo::eOk);
  }
  // Needs registerProbe() to have run, because front() of an empty list is undefined.
  QorUiCmd& group() const { return *mApp->commandGroups().front(); }

  fs::path mFolder;
  std::unique_ptr<QorAppKpx> mApp;
};

TEST_F(QorUiCmdTest, CommandsNeedALocalNameAndARefusalIsReported)
{
  registerProbe();
  const KyEdCommand* first = command("QorProbeFirst");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->group, "QorProbe");
  EXPECT_EQ(first->localName, "PROBEFIRST");
  EXPECT_EQ(command("QorProbeUnnamed"), nullptr);
  // The command module's own command stays; the refusal is reported, the next one added.
  EXPECT_EQ(command("QorVersion")->group, "QorVerbix40");
  EXPECT_NE(mOutput.take().find("The command \"QorVersion\" could not be added."),
            std::string::npos);
  ASSERT_NE(command("QorProbeLast"), nullptr);
  EXPECT_EQ(command("QorProbeLast")->flags, 2);
  // Unregistering goes by the group's own commands: the probe's first command is gone afterwards,
  // while "QorVersion", which the probe group asked for but did not get, stays with its module.
  ASSERT_EQ(mApp->unregisterCommands(), Kymo::eOk);
  EXPECT_EQ(command("QorProbeFirst"), nullptr);
  EXPECT_NE(command("QorVersion"), nullptr);
}

TEST_F(QorUiCmdTest, TheFilterOfTheGroupsApplicationDecides)
{
  // The value's name is what names the command. The temporary object is destroyed at the end of
  // the statement, before registerProbe() reads the key. The key's last part but one is the name
  // given to mApp, so this filter is the probe's and not the command module's.
  QorRegistryWriteAccess(HKEY_LOCAL_MACHINE,
                         std::string(kyrxProductKey()) + "\\QOR\\Loaders\\QorProbe\\Commands")
      .setString("QorProbeLast", "");
  registerProbe();
  EXPECT_EQ(command("QorProbeFirst"), nullptr);
  EXPECT_NE(command("QorProbeLast"), nullptr);
  // A filtered command is left out without a word.
  EXPECT_EQ(mOutput.take().find("could not be added"), std::string::npos);
}

// The two flags are separate because a null menu has two causes: a damaged file is reported, a
// missing one is passed over silently.
struct MenuFileCase {
  const char* name;
  const char* text; // null: no file
  bool loaded;
  bool reported;
};

// The sound text closes both of its BEGIN lines with an END. The damaged one stops after the POPUP
// line, with its outer block still open.
const MenuFileCase kMenuFileCases[] = {
    {"Sound", "7 MENU\nBEGIN\n POPUP \"m\"\n BEGIN\n  MENUITEM \"Go\", 1\n END\nEND\n", true,
     false},
    {"Damaged", "7 MENU\nBEGIN\n POPUP \"m\"\n", false, true},
    {"Missing", nullptr, false, false},
};

class QorUiCmdMenuTest : public QorUiCmdTest, public ::testing::WithParamInterface<MenuFileCase> {};

TEST_P(QorUiCmdMenuTest, MenusComeFromTheApplicationsResources)
{
  const MenuFileCase& c = GetParam();
  // The path is built from the application's name, the language folder and the menu's number, so
  // menu 7 of QorProbe is ui/QorProbe/enu/7.menu below the resource folder.
  if (c.text)
    std::ofstream(mFolder / "ui" / "QorProbe" / "enu" / "7.menu") << c.text;
  registerProbe();
  // The variable belongs to the whole process, so it is set just around the load and removed again
  // before the checks, which keeps it from reaching later tests.
  setenv("QOR_RESOURCE_DIR", mFolder.c_str(), 1);
  const std::unique_ptr<QorUiMenu> menu = group().loadMenu(7);
  unsetenv("QOR_RESOURCE_DIR");
  EXPECT_EQ(menu != nullptr, c.loaded);
  // Comparing the two truth values checks both directions: the message must appear for the damaged
  // file and must be absent for the other two.
  EXPECT_EQ(mOutput.take().find("Menu 7 of QorProbe is damaged") != std::string::npos, c.reported);
}

// The case's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, QorUiCmdMenuTest, ::testing::ValuesIn(kMenuFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiCmdTest, ChosenItemsSendTheirTextToTheCurrentDocument)
{
  registerProbe();
  // The new document is not handed to sendCommandString(); finding the text queued in it shows
  // that it became the current one.
  KyApDocument* doc = kyDocManagerPtr()->newDocument();
  EXPECT_FALSE(group().sendCommandString(0, false));
  EXPECT_FALSE(group().sendCommandString(99, false)); // no such text
  EXPECT_FALSE(doc->hasQueuedText());
  EXPECT_TRUE(group().sendCommandString(5, false));
  ASSERT_TRUE(doc->hasQueuedText());
  // Text 5 is "QorProbeFirst"; the line end is added on sending, so the queued text is a complete
  // command line.
  EXPECT_EQ(doc->takeQueuedText(), "QorProbeFirst\n");
}

TEST_F(QorUiCmdTest, EraseObjectsErasesEachEntity)
{
  KyApDocument* doc = kyDocManagerPtr()->newDocument();
  KyDbObjectIdArray ids;
  {
    // The inner block closes the model space before the erase opens the lines in it.
    KyDbOpenGuard<KyDbBlockTableRecord> space(doc->database()->modelSpaceId(),
                                              KyDbOpenMode::eForWrite);
    for (int i = 0; i < 2; ++i) {
      KyDbObjectId id;
      ASSERT_EQ(space->appendKyDbEntity(
                    id, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, i, 0))),
                Kymo::eOk);
      ids.push_back(id);
    }
  }
  ids.push_back(KyDbObjectId()); // a null id is passed over
  qorEraseObjects(ids);
  EXPECT_TRUE(ids[0].isErased());
  EXPECT_TRUE(ids[1].isErased());
  // Neither the erased lines nor the null id may be counted as an object on a locked layer.
  EXPECT_EQ(mOutput.take().find("locked layers"), std::string::npos);
}

TEST_F(QorUiCmdTest, EraseObjectsCountsThoseOnLockedLayers)
{
  KyApDocument* doc = kyDocManagerPtr()->newDocument();
  KyDbDatabase* db = doc->database();
  KyDbObjectIdArray ids;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
    for (int i = 0; i < 3; ++i) {
      KyDbObjectId id;
      auto line = std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, i, 0));
      ASSERT_EQ(space->appendKyDbEntity(id, std::move(line)), Kymo::eOk);
      ids.push_back(id);
    }
  }
  KyDbObjectId locked;
  {
    // add() takes over the record and fills in the id, which the lines need for setLayer(). The
    // block closes the layer table before the lines and the layer are opened.
    KyDbOpenGuard<KyDbSymbolTable> layers(db->layerTableId(), KyDbOpenMode::eForWrite);
    auto layer = std::make_unique<KyDbLayerTableRecord>();
    layer->setName("LOCKED");
    ASSERT_EQ(layers->add(std::move(layer), locked), Kymo::eOk);
  }
  for (int i = 1; i < 3; ++i)
    ASSERT_EQ(KyDbOpenGuard<KyDbEntity>(ids[i], KyDbOpenMode::eForWrite)->setLayer(locked),
              Kymo::eOk);
  // The guard is a temporary, so the layer is closed again when this statement ends and the erase
  // meets it locked.
  KyDbOpenGuard<KyDbLayerTableRecord>(locked, KyDbOpenMode::eForWrite)->setIsLocked(true);
  qorEraseObjects(ids);
  EXPECT_TRUE(ids[0].isErased());
  EXPECT_FALSE(ids[1].isErased());
  EXPECT_FALSE(ids[2].isErased());
  // The whole output is compared, not searched: of three lines one is erased, two are counted, and
  // a single message covers both.
  EXPECT_EQ(mOutput.take(), "\n2 object(s) on locked layers were not erased.");
}

/// Which objects are handed to the palette (by their place among two lines,
/// an erased line and a null id), what it answers and what it then lists.
struct PaletteEditCase {
  const char* name;
  std::vector<int> handed;
  int answer;
  std::vector<int> listed; // with 0 the selection made before stays
};

const PaletteEditCase kPaletteEditCases[] = {
    {"BothLinesAreListed", {0, 1}, 1, {0, 1}},
    {"OneLineIsListedAlone", {1}, 1, {1}},
    {"AnErasedLineAndANullIdArePassedOver", {2, 0, 3}, 1, {0}},
    {"NothingHandedKeepsTheSelection", {}, 0, {0, 1}},
    {"OnlyAnErasedLineKeepsTheSelection", {2, 3}, 0, {0, 1}},
};

class QorEditInPaletteTest : public QorVerbixModuleTest,
                             public ::testing::WithParamInterface<PaletteEditCase> {
protected:
  // Fills mObjects in the order the cases count on: places 0 and 1 are live lines, 2 is erased and
  // 3 is a null id. Selecting both lines at the end gives the cases that answer 0 something to
  // keep.
  void SetUp() override
  {
    QorVerbixModuleTest::SetUp();
    KyApDocument* doc = kyDocManagerPtr()->newDocument();
    {
      KyDbOpenGuard<KyDbBlockTableRecord> space(doc->database()->modelSpaceId(),
                                                KyDbOpenMode::eForWrite);
      for (int i = 0; i < 3; ++i) {
        KyDbObjectId id;
        ASSERT_EQ(space->appendKyDbEntity(
                      id, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, i, 0))),
                  Kymo::eOk);
        mObjects.push_back(id);
      }
    }
    ASSERT_EQ(KyDbOpenGuard<KyDbEntity>(mObjects[2], KyDbOpenMode::eForWrite)->erase(), Kymo::eOk);
    mObjects.push_back(KyDbObjectId());
    // The user had both lines selected.
    ASSERT_EQ(qorEditInPropertyPalette({mObjects[0], mObjects[1]}), 1);
  }
  void TearDown() override
  {
    // The selection belongs to the host and not to this fixture, so it is cleared before the next
    // case.
    kyedSSSetFirst(nullptr, nullptr);
    QorVerbixModuleTest::TearDown();
  }
  // Keeps the order of the places, since the result is compared element by element. Places are not
  // checked and must lie between 0 and 3.
  std::vector<KyDbObjectId> objects(const std::vector<int>& places) const
  {
    std::vector<KyDbObjectId> out;
    for (int place : places)
      out.push_back(mObjects[place]);
    return out;
  }
  std::vector<KyDbObjectId> mObjects;
};

TEST_P(QorEditInPaletteTest, ThePaletteListsWhatItTook)
{
  const PaletteEditCase& c = GetParam();
  EXPECT_EQ(qorEditInPropertyPalette(objects(c.handed)), c.answer);
  std::vector<KyDbObjectId> selected;
  kyedGetCurrentSelectionSet(selected);
  EXPECT_EQ(selected, objects(c.listed));
  // The palette's count must agree with the selection, also where the call took nothing and both
  // were to stay as they were.
  EXPECT_EQ(kyppListedCount(), static_cast<std::int32_t>(c.listed.size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, QorEditInPaletteTest, ::testing::ValuesIn(kPaletteEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The module's own Help folder first, then the search path; a name found
// nowhere is used as it is.
TEST(QorAppKpxHelp, AHelpFileIsLookedForBesideTheModuleFirst)
{
  // The process number in the name keeps test programs running at the same time out of each
  // other's folders.
  const fs::path folder = fs::temp_directory_path() / ("qor-help-" + std::to_string(::getpid()));
  fs::create_directories(folder / "Help");
  fs::create_directories(folder / "elsewhere");
  // Both folders hold a file of the same name, so the path returned tells which place was searched
  // first.
  std::ofstream(folder / "Help" / "walls.hlp") << "x";
  std::ofstream(folder / "elsewhere" / "walls.hlp") << "x";
  const std::string module = folder.string() + "/";
  EXPECT_EQ(qorResolveHelpFile(module, "walls.hlp"), (folder / "Help" / "walls.hlp").string());
  // The working directory is shared by the whole process. It is changed so that the relative name
  // can be found from there, and put back before the folder is removed.
  const fs::path saved = fs::current_path();
  fs::current_path(folder);
  // The folder "none" does not exist, so the search goes past the module's Help folder. The name
  // is then found below the working directory and comes back as a full path.
  EXPECT_EQ(qorResolveHelpFile(module + "none/", "elsewhere/walls.hlp"),
            (folder / "elsewhere" / "walls.hlp").string());
  fs::current_path(saved);
  EXPECT_EQ(qorResolveHelpFile(module, "missing.hlp"), "missing.hlp");
  EXPECT_EQ(qorResolveHelpFile(module, ""), "");
  fs::remove_all(folder);
}

} // namespace
