// EdifexAppTest.cpp - the building-element plug-in as the host loads it: its
// prerequisites, services, command groups, style dictionaries, in-place edit
// refusals and its registrar scripts, and what unload leaves.
#include <filesystem>
#include <fstream>
#include <regex>
#include <variant>

#include "KyUiOptionsDialog.h"
#include "KyWinDriver.h"
#include "QorDbVarsQdfSetup.h"
#include "QorEdifexAppGroups.h"
#include "QorEdifexCoreDatabaseData.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorStyleRegister.h"
#include "QorUiCmdAnchorEdifex.h"
#include "QorUiCmdBdgElevLine.h"
#include "QorUiCmdBdgSection.h"
#include "QorUiCmdBdgSectionLine.h"
#include "QorUiCmdCeilingGrid.h"
#include "QorUiCmdCurtainWallLayout.h"
#include "QorUiCmdCurtainWallUnit.h"
#include "QorUiCmdCutLine.h"
#include "QorUiCmdDoor.h"
#include "QorUiCmdDoorStyle.h"
#include "QorUiCmdEndcapStyle.h"
#include "QorUiCmdGridAssembly.h"
#include "QorUiCmdOpenFiller.h"
#include "QorUiCmdOpening.h"
#include "QorUiCmdOpeningBase.h"
#include "QorUiCmdOpeningEndcapStyle.h"
#include "QorUiCmdRailing.h"
#include "QorUiCmdRailingStyle.h"
#include "QorUiCmdRoof.h"
#include "QorUiCmdRoofSlab.h"
#include "QorUiCmdSlab.h"
#include "QorUiCmdSlabStyle.h"
#include "QorUiCmdSpace.h"
#include "QorUiCmdSpaceBoundary.h"
#include "QorUiCmdStair.h"
#include "QorUiCmdStairStyle.h"
#include "QorUiCmdWall.h"
#include "QorUiCmdWallModStyle.h"
#include "QorUiCmdWallStyle.h"
#include "QorUiCmdWindow.h"
#include "QorUiCmdWindowAssembly.h"
#include "QorUiCmdWindowStyle.h"
#include "QorUiPpOptionsObjectDefaults.h"

namespace {

using EdifexAppTest = QorPanelsModuleTest;

// Lists the registered dictionaries in registry order. An entry that can't be read is skipped, so
// a position in this list is the registry's own index only as long as none is skipped.
std::vector<std::string> registeredDictionaries()
{
  std::vector<std::string> names;
  const QorStyleRegister& styles = qorStyleRegister();
  for (std::size_t i = 0; i < styles.registrationCount(); ++i) {
    const QorStyleRegisterData* data = nullptr;
    if (styles.getRegistration(i, data))
      names.push_back(data->dictionaryName());
  }
  return names;
}

// The names the library says it has, in its own table's order; the tests compare them with what is
// registered and with the registry script.
std::vector<std::string> libraryDictionaries()
{
  std::vector<std::string> names;
  for (const QorEdifexStyleDictionary& row : qorEdifexStyleDictionaries())
    names.push_back(row.name);
  return names;
}

TEST_F(EdifexAppTest, PrerequisitesLoadDepthFirstEachOnce)
{
  ASSERT_TRUE(load("QorEdifex40")) << mOutput.take();
  const std::string output = mOutput.take();
  // Each module tells it is there once its own prerequisites are.
  std::size_t at = 0;
  // The order is the point of this list: a module stands after those that have to be loaded before
  // it, and the plug-in itself comes last.
  for (const char* name : {"QorCore40", "QorVerbix40", "QorPanels40", "QorEdifexCore40",
                           "QorHelpers40", "QorEdifex40"}) {
    SCOPED_TRACE(name);
    const std::string told = std::string(name) + " loaded";
    // Searching from the place of the previous message makes the order count: a module that
    // reported too early is not found any more.
    const std::size_t found = output.find(told, at);
    ASSERT_NE(found, std::string::npos) << output;
    // A second message further on would mean the module was loaded twice by way of two dependants.
    EXPECT_EQ(output.find(told, found + 1), std::string::npos) << output;
    at = found;
  }
}

TEST_F(EdifexAppTest, TheGroupsBuiltNowRegisterInOrderAndOnlyTheirCommands)
{
  ASSERT_TRUE(load("QorEdifex40")) << mOutput.take();
  const auto& groups = qorEdifexApp()->commandGroups();
  // Fatal, because the lines below index up to groups[36]. A group added in the middle moves all
  // those after it, so the count and the indexes have to change together.
  ASSERT_EQ(groups.size(), 37u);
  // The cast gives null for a group of another class, so each line checks both that the group is
  // there and that it stands at this position.
  EXPECT_NE(dynamic_cast<QorUiCmdSpace*>(groups[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdSpaceBoundary*>(groups[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdWall*>(groups[2].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdWallStyle*>(groups[3].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdOpeningBase*>(groups[4].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdOpenFiller*>(groups[5].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdOpening*>(groups[6].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdDoorStyle*>(groups[7].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdDoor*>(groups[8].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdWindowStyle*>(groups[9].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdWindow*>(groups[10].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdEndcapStyle*>(groups[11].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdWallModStyle*>(groups[12].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdApp*>(groups[13].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdCeilingGrid*>(groups[14].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdAnchorEdifex*>(groups[15].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdBdgSection*>(groups[16].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdBdgSectionLine*>(groups[17].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdBdgElevLine*>(groups[18].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdRoof*>(groups[19].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdRoofSlab*>(groups[20].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdRoofSlabStyle*>(groups[21].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdRoofSlabEdgeStyle*>(groups[22].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdStair*>(groups[23].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdStairStyle*>(groups[24].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdStairWinderStyle*>(groups[25].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdRailing*>(groups[26].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdCurtainWallLayout*>(groups[27].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdCurtainWallUnit*>(groups[28].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdWindowAssembly*>(groups[29].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdGridAssembly*>(groups[30].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdSlab*>(groups[31].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdSlabStyle*>(groups[32].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdSlabEdgeStyle*>(groups[33].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdOpeningEndcapStyle*>(groups[34].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdCutLine*>(groups[35].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiCmdRailingStyle*>(groups[36].get()), nullptr);
  // Collects each command name with the flags it should be registered with, so the same list
  // serves before and after the unload. It keeps bare pointers to the names, which have to stay
  // readable once the module is unloaded.
  std::vector<std::pair<const char*, int>> offered;
  // The wall's rows have a type of their own and can't go through the loops for the opening rows.
  for (const QorWallCommandRow& row : QorUiCmdWall::commands())
    offered.emplace_back(row.globalName, row.flags);
  // All calls in one such braced list must return the same type, as auto deduces a single element
  // type from it. A group whose commands() returns something else needs a loop of its own.
  for (const auto& rows : {QorUiCmdDoor::commands(),
                           QorUiCmdWindow::commands(),
                           QorUiCmdOpening::commands(),
                           QorUiCmdBdgSectionLine::commands(),
                           QorUiCmdBdgElevLine::commands(),
                           QorUiCmdBdgSection::commands(),
                           QorUiCmdCeilingGrid::commands(),
                           QorUiCmdRoof::commands(),
                           QorUiCmdSlab::commands(),
                           QorUiCmdSpace::commands(),
                           QorUiCmdCurtainWallLayout::commands(),
                           QorUiCmdCurtainWallUnit::commands(),
                           QorUiCmdWindowAssembly::commands(),
                           QorUiCmdGridAssembly::commands(),
                           QorUiCmdWallStyle::commands(),
                           QorUiCmdDoorStyle::commands(),
                           QorUiCmdSpaceBoundary::commands(),
                           QorUiCmdEndcapStyle::commands(),
                           QorUiCmdWallModStyle::commands(),
                           QorUiCmdRailing::commands(),
                           QorUiCmdRailingStyle::commands(),
                           QorUiCmdWindowStyle::commands()})
    for (const QorOpeningCommandRow& row : rows)
      offered.emplace_back(row.globalName, row.flags);
  for (const QorOpeningCommandRow& row : QorUiCmdAnchorEdifex::commands())
    offered.emplace_back(row.globalName, row.flags);
  for (const auto& rows : {QorUiCmdSlabStyle::commands(), QorUiCmdSlabEdgeStyle::commands(),
                           QorUiCmdRoofSlab::commands(), QorUiCmdRoofSlabStyle::commands(),
                           QorUiCmdRoofSlabEdgeStyle::commands()})
    for (const QorOpeningCommandRow& row : rows)
      offered.emplace_back(row.globalName, row.flags);
  // Stair rows are again another type, with the same two members in use.
  for (const auto& rows : {QorUiCmdStair::commands(), QorUiCmdStairStyle::commands(),
                           QorUiCmdStairWinderStyle::commands()})
    for (const QorStairCommandRow& row : rows)
      offered.emplace_back(row.globalName, row.flags);
  // From here on the names and flags are spelled out instead of being taken from a table, so a
  // change of flags at the registration has to be repeated here.
  offered.emplace_back("QorOpeningFlipHinge", 0);
  offered.emplace_back("QorRepositionAlong", int(KyEd::kUsePickSet));
  offered.emplace_back("QorRepositionWithin", int(KyEd::kUsePickSet));
  offered.emplace_back("QorOpeningFlipSwing", int(KyEd::kUsePickSet));
  offered.emplace_back("QorOpeningPercent", 0);
  offered.emplace_back("QorSlabAddHole", int(KyEd::kUsePickSet));
  offered.emplace_back("QorSlabHole", int(KyEd::kUsePickSet));
  for (const char* name :
       {"QorInplaceEditAddGable", "QorInplaceEditAddStep", "QorInplaceEditReverseLine",
        "QorInplaceEditProjectLine", "QorInplaceEditAutoProjectLine", "QorInplaceEditRemove"})
    offered.emplace_back(name, int(KyEd::kUsePickSet));
  for (const auto& [name, flags] : offered) {
    SCOPED_TRACE(name);
    const KyEdCommand* found = command(name);
    // Stops the test at the first missing command, before the pointer is used for its flags and
    // group.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->flags, flags);
    EXPECT_EQ(found->group, "QorEdifex40");
  }
  // Commands whose handlers come later are not offered yet.
  for (const char* later : {"QorCurtainWallConvertGrid", "QorCurtainWallConvertLineworkSketch"})
    EXPECT_EQ(command(later), nullptr) << later;
  // With the module gone, every name found above must be unknown again; one left behind would
  // still point to a handler of the unloaded module.
  linker()->unloadApp("QorEdifex40", false);
  for (const auto& [name, flags] : offered)
    EXPECT_EQ(command(name), nullptr) << name;
}

// Looks at the registry twice, with the module loaded and after its unload, and compares both with
// the library's own table.
TEST_F(EdifexAppTest, StyleDictionariesComeAndGoWithTheModule)
{
  ASSERT_TRUE(load("QorEdifex40")) << mOutput.take();
  const std::vector<std::string> loaded = registeredDictionaries();
  const std::vector<std::string> ours = libraryDictionaries();
  // Registered one after the other, in the library's order, under the module's label.
  const auto first = std::search(loaded.begin(), loaded.end(), ours.begin(), ours.end());
  // The search finds the names only as one unbroken run, so a missing, swapped or interleaved
  // dictionary ends here.
  ASSERT_NE(first, loaded.end());
  const std::size_t at = static_cast<std::size_t>(first - loaded.begin());
  // The position found in the list of names is used as the registry's index, which fits because
  // both count the same entries.
  for (std::size_t i = at; i < at + ours.size(); ++i) {
    const QorStyleRegisterData* data = nullptr;
    ASSERT_TRUE(qorStyleRegister().getRegistration(i, data));
    EXPECT_EQ(data->category(), "Building Elements") << data->dictionaryName();
  }
  linker()->unloadApp("QorEdifex40", false);
  const std::vector<std::string> left = registeredDictionaries();
  // Only the module's own names have to be gone; dictionaries of the other modules may remain.
  for (const std::string& name : ours)
    EXPECT_EQ(std::count(left.begin(), left.end(), name), 0) << name;
}

TEST_F(EdifexAppTest, ARefusedServiceFailsInitAndLeavesNothing)
{
  // The prerequisites are loaded beforehand, so that the load that fails below is the plug-in's
  // own and the library is there to be taken out.
  ASSERT_TRUE(load("QorPanels40"));
  ASSERT_TRUE(load("QorEdifexCore40"));
  // The object library answers 3 to a plug-in when its own module is not started.
  QorAppOvx* library = qorFindApp("QorEdifexCore40");
  ASSERT_NE(library, nullptr);
  // Only takes the library out of the list of applications; it isn't unloaded, and the pointer is
  // used again to put it back.
  qorRemoveApp(library);
  // Taken after the prerequisites have loaded, so their dictionaries count as already there and
  // only additions by the failed load would differ.
  const std::vector<std::string> dictionariesBefore = registeredDictionaries();
  const bool loaded = load("QorEdifex40");
  // Put back before the first check, so the library is listed again for what follows whatever the
  // checks say.
  qorAddApp(library);
  EXPECT_FALSE(loaded);
  // A failed start has to undo all of its registrations: application, service, dictionaries and
  // commands are each looked up.
  EXPECT_EQ(qorFindApp("QorEdifex40"), nullptr);
  EXPECT_FALSE(kyrxServiceIsRegistered("QorEdifex40"));
  EXPECT_EQ(registeredDictionaries(), dictionariesBefore);
  for (const QorWallCommandRow& row : QorUiCmdWall::commands())
    EXPECT_EQ(command(row.globalName), nullptr) << row.globalName;
  mOutput.take();
}

TEST_F(EdifexAppTest, UnloadedItIsNoLongerInitialised)
{
  // Linked into this program, its application object outlives the unload
  // and meets the next load (which may fail) as it was left.
  ASSERT_TRUE(load("QorEdifex40")) << mOutput.take();
  // Checked while loaded too, since the check after the unload would also pass if the flag were
  // never set.
  EXPECT_TRUE(qorEdifexApp()->isInitialised());
  linker()->unloadApp("QorEdifex40", false);
  EXPECT_FALSE(qorEdifexApp()->isInitialised());
}

TEST_F(EdifexAppTest, RequiredAppsFollowWhatTheListHeld)
{
  ASSERT_NE(qorEdifexApp(), nullptr);
  // An entry already in the list shows that the call appends: a version that cleared the list
  // would lose "Earlier". Nothing is loaded here, as the application object exists without it.
  std::vector<std::string> apps = {"Earlier"};
  qorEdifexApp()->getRequiredApps(apps);
  // Only three modules are named by the plug-in itself, in this order; the load test also sees
  // QorCore40 and QorVerbix40 come up.
  EXPECT_EQ(apps, (std::vector<std::string>{"Earlier", "QorPanels40", "QorEdifexCore40",
                                            "QorHelpers40"}));
}

TEST_F(EdifexAppTest, ItsDefaultMenuIsNamedFromItsTexts)
{
  ASSERT_TRUE(load("QorEdifex40")) << mOutput.take();
  // Starts with another text to show that the name is replaced and not appended to. The name shown
  // to users differs from the module's name, which is checked below it.
  std::string name = "before";
  qorEdifexApp()->getAppName(name);
  EXPECT_EQ(name, "Building Elements");
  EXPECT_EQ(qorEdifexAppName(), "QorEdifex40");
}

// A command name, whether an in-place edit is running, and whether the command has to be refused
// then.
struct EditCommandCase {
  const char* name;
  const char* command;
  bool editing;
  bool answer;
};
// Two kinds of command are refused on opposite sides: those that start an edit while one is
// running, those that work inside an edit while none is. Names match in full and in upper case
// only: "QORWALLSWEEPPROFILE" starts with the listed "QORWALLSWEEP" and is the start of
// "QORWALLSWEEPPROFILEEDIT", yet is neither.
const EditCommandCase kEditCommandCases[] = {
    {"SweepRefusedWhileEditing", "QORWALLSWEEP", true, true},
    {"SweepAllowedOutsideAnEdit", "QORWALLSWEEP", false, false},
    {"LineEditRefusedWhileEditing", "QORWALLLINEEDIT", true, true},
    {"LowerCaseNeverMatches", "qorwallsweep", true, false},
    {"LowerCaseNeverMatchesOutside", "qorinplaceeditremove", false, false},
    {"RemoveRefusedOutsideAnEdit", "QORINPLACEEDITREMOVE", false, true},
    {"RemoveAllowedWhileEditing", "QORINPLACEEDITREMOVE", true, false},
    {"LastInsideCommandRefusedOutside", "QORINPLACEEDITREPLACEMODIFIER", false, true},
    {"PrefixOfAListedName", "QORWALLSWEEPPROFILE", true, false},
    {"OtherCommand", "QORWALLCONVERT", true, false},
};
// Needs no drawing and no loaded module: the question is answered by the application object alone.
class EdifexAppEditCommand : public ::testing::TestWithParam<EditCommandCase> {};

TEST_P(EdifexAppEditCommand, AnswerAndRefuseFlagAgree)
{
  const EditCommandCase& c = GetParam();
  ASSERT_NE(qorEdifexApp(), nullptr);
  bool refuse = !c.answer; // a stale value must be overwritten
  // The answer comes back twice, as the return value and through the flag, and the two must agree,
  // also when the command is allowed.
  EXPECT_EQ(qorEdifexApp()->isModuleEditCommand(c.command, c.editing, &refuse), c.answer);
  EXPECT_EQ(refuse, c.answer);
}
INSTANTIATE_TEST_SUITE_P(Cases, EdifexAppEditCommand, ::testing::ValuesIn(kEditCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every name of both lists, each refused only on its own side of an edit.
TEST(EdifexAppEditLists, EachListedCommandIsRefusedOnItsSideOfAnEditOnly)
{
  ASSERT_NE(qorEdifexApp(), nullptr);
  // Commands that begin an edit, refused while another one is running.
  const char* startingAnEdit[] = {"QOROPENINGADDPROFILE",
                                  "QOROPENINGPROFILEEDIT",
                                  "QORRAILINGADDCOMPONENTPROFILE",
                                  "QORRAILINGPROFILEEDIT",
                                  "QORGRIDASSEMBLYADDPROFILEOVERRIDE",
                                  "QORGRIDASSEMBLYPROFILEEDIT",
                                  "QORGRIDASSEMBLYEDITGRID",
                                  "QORSLABADDEDGEPROFILES",
                                  "QORROOFSLABEDGEPROFILEEDIT",
                                  "QORROOFSLABADDEDGEPROFILES",
                                  "QORWALLSWEEP",
                                  "QORWALLENDCAPEDIT",
                                  "QORWALLBODYEDIT",
                                  "QORWALLSWEEPPROFILEEDIT",
                                  "QORWALLMODIFIEREDIT",
                                  "QORWALLLINEEDIT"};
  // Commands that need a running edit, refused when there is none.
  const char* insideAnEdit[] = {"QORINPLACEEDITADDGABLE",        "QORINPLACEEDITADDSTEP",
                                "QORINPLACEEDITREVERSELINE",     "QORINPLACEEDITPROJECTLINE",
                                "QORINPLACEEDITAUTOPROJECTLINE", "QORINPLACEEDITREMOVE",
                                "QORINPLACEEDITREMOVEENDCAP",    "QORINPLACEEDITREPLACEENDCAP",
                                "QORINPLACEEDITREMOVEMODIFIER",  "QORINPLACEEDITREPLACEMODIFIER"};
  // The arrays differ in length, 16 and 10 names, so they are copied into vectors to give both
  // pairs one type. The bool is the state in which that list is refused.
  for (const auto& [names, editing] :
       {std::pair{std::vector<const char*>(std::begin(startingAnEdit), std::end(startingAnEdit)),
                  true},
        std::pair{std::vector<const char*>(std::begin(insideAnEdit), std::end(insideAnEdit)),
                  false}})
    for (const char* name : names) {
      SCOPED_TRACE(name);
      bool refuse = false;
      EXPECT_TRUE(qorEdifexApp()->isModuleEditCommand(name, editing, &refuse));
      EXPECT_TRUE(refuse);
      // Asks again on the other side with the flag still true from the call before, so an allowed
      // command has to clear it and can't just leave it alone.
      EXPECT_FALSE(qorEdifexApp()->isModuleEditCommand(name, !editing, &refuse));
      EXPECT_FALSE(refuse);
    }
}

// Returns the whole script as text. A file that can't be opened gives an empty string, so the
// caller has to check for that before it counts anything.
std::string readScript(const char* file)
{
  std::ifstream in(std::filesystem::path(QOR_EDIFEX_RESOURCES) / file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts matches that don't overlap; the empty braces stand for the default iterator, which marks
// the end.
std::size_t count(const std::string& text, const std::regex& pattern)
{
  return static_cast<std::size_t>(
      std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), {}));
}

TEST_F(EdifexAppTest, RegistrarScriptsShipButAreNeverApplied)
{
  const std::string registry = readScript("6000.registry");
  const std::string tools = readScript("IDR_TOOLCLSSERVER1.toolclsserver");
  ASSERT_FALSE(registry.empty());
  ASSERT_FALSE(tools.empty());
  // A rough check of the structure: each block opened is closed again, as a cut-off script would
  // not show.
  EXPECT_EQ(std::count(registry.begin(), registry.end(), '{'),
            std::count(registry.begin(), registry.end(), '}'));
  EXPECT_EQ(std::count(tools.begin(), tools.end(), '{'),
            std::count(tools.begin(), tools.end(), '}'));
  // A dictionary manager for every dictionary but the stair winders' and
  // the opening endcaps'.
  for (const std::string& name : libraryDictionaries()) {
    const bool listed = registry.find("'" + name + "' { val DefaultURL") != std::string::npos;
    // Compares two truths, so it fails both when a dictionary that should be listed is missing and
    // when one of the two exceptions is listed after all.
    EXPECT_EQ(listed, name != "QOR_STAIR_WINDER_STYLES" && name != "QOR_OPENING_ENDCAP_STYLES")
        << name;
  }
  // The counts of the class entries, of the loader lines and of the lines naming the plug-in
  // belong together: a tool class added to the script raises all three from 15 to 16.
  EXPECT_EQ(count(tools, std::regex("ToolClass'")), 15u);
  // The braces are escaped because a regular expression would otherwise read them as a repeat
  // count; %DEBUG% is matched as it stands in the script.
  EXPECT_EQ(count(tools, std::regex("InProcServer32 = s 'QorXToolClassLoader%DEBUG%.dll' \\{ val "
                                    "ThreadingModel = s 'Apartment' \\}")),
            15u);
  EXPECT_EQ(count(tools, std::regex("val AppName = s 'QorEdifex40'  val ClassName = s 'QorTool")),
            15u);
  ASSERT_TRUE(load("QorEdifex40")) << mOutput.take();
  // Loading writes none of the keys the scripts name.
  const std::filesystem::path registryFolder = std::getenv("QOR_REGISTRY_DIR");
  // No folder means that the load has written no keys at all, which is what the test wants.
  if (!std::filesystem::exists(registryFolder))
    return;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(registryFolder)) {
    std::ifstream in(entry.path());
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(text.find("AdditionalModules"), std::string::npos) << entry.path();
    EXPECT_EQ(text.find("ToolClass"), std::string::npos) << entry.path();
    EXPECT_EQ(text.find("MaxHatch"), std::string::npos) << entry.path();
  }
}

} // namespace

namespace {

/// A host dialog that modules extend, keeping what they add.
class RecordingTabExtension : public CKyUiTabExtension {
public:
  explicit RecordingTabExtension(const char* name) : mName(name) {}
  // The application decides by this name whether the dialog gets its tab.
  const char* GetDialogName() const override { return mName; }
  // Keeps what was passed and reports success, so the caller carries on as with a real dialog. The
  // page is only remembered, not owned or deleted here.
  BOOL AddTab(HINSTANCE, UINT templateId, const char* tabName, CNuUiTabChildDialog* page) override
  {
    tabs.push_back({templateId, tabName, page});
    return TRUE;
  }
  struct Tab {
    UINT templateId;
    std::string name;
    CNuUiTabChildDialog* page;
  };
  // Starts empty with each object, so the count tells what a single opening has added.
  std::vector<Tab> tabs;

private:
  // A bare pointer, so the text must outlive the object; the literals of the case table do.
  const char* mName;
};

// The name the dialog gives itself, whether the drawing is marked newer, and whether the tab is
// expected.
struct OptionsTabCase {
  const char* name;
  const char* dialog;
  bool newerDrawing;
  bool added;
};
// The last two rows differ from the first in one thing each, the dialog's name or the newer
// drawing, and either is enough to keep the tab away.
const OptionsTabCase kOptionsTabCases[] = {
    {"OptionsDialog", "OptionsDialog", false, true},
    {"NameInAnyCase", "optionsdialog", false, true},
    {"AnotherDialog", "PlotDialog", false, false},
    {"NewerDrawing", "OptionsDialog", true, false},
};
class EdifexAppOptionsTab : public QorEdifexDocumentTest,
                            public ::testing::WithParamInterface<OptionsTabCase> {};

TEST_P(EdifexAppOptionsTab, TheTabIsAddedAtEachOpeningOfTheOptionsDialogOnly)
{
  const OptionsTabCase& c = GetParam();
  if (c.newerDrawing)
    markNewer();
  // Twice, to show that the second opening gets a tab again, and just one, after the first has
  // been ended.
  for (int opening = 0; opening < 2; ++opening) {
    RecordingTabExtension dialog(c.dialog);
    // The answer is 0 whether or not a tab is added, so it can't be used to tell the two apart.
    EXPECT_EQ(qorEdifexApp()->onInitDialog(static_cast<CKyUiTabExtension*>(&dialog)), 0);
    // Fatal, since tabs[0] is read below; with an empty list that would reach past its end.
    ASSERT_EQ(dialog.tabs.size(), c.added ? 1u : 0u);
    EXPECT_EQ(qorEdifexApp()->optionsPage() != nullptr, c.added);
    if (c.added) {
      EXPECT_EQ(dialog.tabs[0].templateId, 2762u);
      EXPECT_EQ(dialog.tabs[0].name, "Drawing Defaults");
      EXPECT_EQ(dialog.tabs[0].page, qorEdifexApp()->optionsPage());
    }
    // Called also for a dialog that got no tab, which has to do no harm.
    qorEdifexApp()->onEndDialog(&dialog);
    EXPECT_EQ(qorEdifexApp()->optionsPage(), nullptr) << "the tab goes with its dialog";
  }
  // A profile change after the dialog ended reaches no tab.
  qorEdifexApp()->onProfileEvent(1, "Other");
}
INSTANTIATE_TEST_SUITE_P(Cases, EdifexAppOptionsTab, ::testing::ValuesIn(kOptionsTabCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// The host's Options dialog driven as a user drives it; between the user's
/// actions the test looks at the drawing-defaults tab.
class EdifexAppOptionsDriven : public QorEdifexDocumentTest {
protected:
  using Step = std::variant<KyWinAction, std::function<void(QorUiPpOptionsObjectDefaults&)>>;
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    // The driver is one object for the whole program, so anything a test before has left in it
    // would act on this one.
    KyWinDriver::instance().reset();
    // Turns what the driver reports as going wrong into a failure of the running test, where it
    // would otherwise go unseen.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    // Drops the source and the handler set for this test before the document goes.
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  /// Runs the dialog through the steps; the looks run when their turn comes.
  INT_PTR run(std::deque<Step> steps)
  {
    // The source is asked for the user's next action while the dialog runs. It holds the steps by
    // reference, so it must not be asked again once run() has returned.
    KyWinDriver::instance().setSource([&]() -> std::optional<KyWinAction> {
      // Runs looks one after the other until it meets an action, which it returns. With look, set,
      // look, click the first call runs a look and returns the set, the second runs a look and
      // returns the click, and the third finds nothing and returns no action.
      while (!steps.empty()) {
        // Moved out before the pop, as the pop destroys the front element.
        Step step = std::move(steps.front());
        steps.pop_front();
        if (auto* action = std::get_if<KyWinAction>(&step))
          return *action;
        // Fetched anew for each look, because the tab exists only as long as its dialog does.
        QorUiPpOptionsObjectDefaults* tab = qorEdifexApp()->optionsPage();
        if (!tab || !tab->GetSafeHwnd()) {
          ADD_FAILURE() << "no drawing-defaults tab shown";
          // Goes on to the next step after the failure, so the click that closes the dialog is
          // still delivered.
          continue;
        }
        std::get<1>(step)(*tab);
      }
      return std::nullopt;
    });
    CKyUiOptionsDialog dialog;
    // Blocks until a step closes the dialog, so the list of steps has to end with a click on OK or
    // Cancel.
    return dialog.DoModal();
  }
  // Reads a control as the user sees it, at most 63 characters; a longer text is cut and still
  // ends in a zero.
  static std::string textOf(const CWnd& tab, int id)
  {
    char text[64] = {};
    GetDlgItemText(tab.GetSafeHwnd(), id, text, sizeof text);
    return text;
  }
  // The index counts from 0; a list with nothing selected gives -1.
  static int selectionOf(const CWnd& tab, int id)
  {
    return static_cast<int>(SendDlgItemMessage(tab.GetSafeHwnd(), id, CB_GETCURSEL, 0, 0));
  }
};

/// What the user does to one control (a value typed is taken as the focus leaves).
struct MarkingCase {
  const char* name;
  std::vector<KyWinAction> actions;
  // Whether the tab counts as modified after the actions.
  bool marks;
  int choiceBefore = 0; // the drawing's choice when the dialog opens
};
// Found by the test framework when it prints a parameter; without it a failing case would be shown
// as raw bytes.
void PrintTo(const MarkingCase& c, std::ostream* os)
{
  *os << c.name;
}
// Stands before the table because objects in one source file are initialised in the order of their
// definition, and the table copies it.
const KyWinAction kLeaveTheBox = {"key", "Tab"};
// "FirstChoice" starts from choice 1 because with choice 0 its button is on already, and switching
// it on would change nothing.
const MarkingCase kMarkingCases[] = {
    {"SecondChoice", {{"check", "2911", "on"}}, true},
    {"FirstChoice", {{"check", "2910", "on"}}, true, 1},
    {"ApplyOnCreate", {{"check", "1295", "on"}}, true},
    {"ApplyOnGripEdit", {{"check", "1294", "on"}}, true},
    {"OptionA", {{"check", "1340", "on"}}, true},
    {"OptionB", {{"check", "1456", "on"}}, true},
    {"Distance", {{"set", "2285", "250"}, kLeaveTheBox}, true},
    {"MeasureList", {{"select", "2880", "#0"}}, true},
    {"FacetDeviation", {{"set", "2020", "0.25"}, kLeaveTheBox}, true},
    {"MaximumFacets", {{"set", "2022", "300"}, kLeaveTheBox}, true},
    {"StairListWaitsForTheSave", {{"select", "2879", "#1"}}, false},
};
class EdifexAppOptionsMarks : public EdifexAppOptionsDriven,
                              public ::testing::WithParamInterface<MarkingCase> {};

// Each control the user changes marks the tab modified (the host's Apply
// button lights up), but for the stair list, which is read at the save.
TEST_P(EdifexAppOptionsMarks, EachControlMarksTheTabModified)
{
  const MarkingCase& c = GetParam();
  // Set before the dialog opens, so the tab shows it from the start and it isn't taken for a
  // change by the user.
  QorEdifexCoreDatabaseData::setDefaultsChoice(drawing(), c.choiceBefore);
  // Both start with the value opposite to the usual expectation, so a look that never ran doesn't
  // pass as a tab first clean and then marked.
  bool before = true, after = false;
  std::deque<Step> steps = {[&](QorUiPpOptionsObjectDefaults& tab) { before = tab.IsDirty(); }};
  // The case's actions go between the two looks; each is turned into a step on the way in.
  steps.insert(steps.end(), c.actions.begin(), c.actions.end());
  steps.push_back([&](QorUiPpOptionsObjectDefaults& tab) { after = tab.IsDirty(); });
  // Cancel comes after the last look, as the tab is gone once the dialog has closed.
  steps.push_back(KyWinAction{"click", "IDCANCEL"});
  run(std::move(steps));
  EXPECT_FALSE(before);
  EXPECT_EQ(after, GetParam().marks);
}
INSTANTIATE_TEST_SUITE_P(Cases, EdifexAppOptionsMarks, ::testing::ValuesIn(kMarkingCases),
                         [](const auto& info) { return std::string(info.param.name); });

class EdifexAppOptionsProfiles : public EdifexAppOptionsDriven,
                                 public ::testing::WithParamInterface<int> {};

// When the current profile changes (1) or is reset (3) while the tab is open,
// every value is read anew from the drawing and shown, and the values read
// are no change of the user's: the tab is not marked. Another profile event
// (2) leaves the tab showing what it showed.
TEST_P(EdifexAppOptionsProfiles, AProfileChangeReadsEveryValueAnew)
{
  // One of 1, 2 or 3; only 2 is expected to leave the controls as they were.
  const int event = GetParam();
  const bool reloads = event != 2;
  using Data = QorEdifexCoreDatabaseData;
  // Runs as a step, so the drawing changes behind the back of a tab already open and showing the
  // old values. Only the event at its end tells the tab to look again.
  const auto changeTheDrawing = [&](QorUiPpOptionsObjectDefaults&) {
    KyDbDatabase* db = drawing();
    Data::setDefaultsChoice(db, 1);
    Data::setApplyDistanceOnWallCreate(db, true);
    Data::setApplyDistanceOnWallGripEdit(db, true);
    Data::setWallDefaultDistance(db, 375);
    Data::setDefaultsOptionA(db, true);
    Data::setDefaultsOptionB(db, true);
    Data::setDefaultsListChoice(db, 0);
    Data::setStairListChoice(db, true);
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, db);
    // Fatal only for this lambda: it returns, the event is not sent, and the dialog still goes
    // through its other steps.
    ASSERT_NE(setUp, nullptr);
    setUp->setFacetDev(0.125);
    setUp->setMaxFacetsOnCircle(640);
    // Closed before the event is sent, so the tab can open the same object to read it during the
    // reload.
    setUp->close();
    qorEdifexApp()->onProfileEvent(event, "Other");
  };
  // Starts as true, so the check fails if the look never ran.
  bool dirty = true;
  std::vector<UINT> checks;
  std::vector<std::string> texts;
  std::vector<int> lists;
  run({changeTheDrawing,
       [&](QorUiPpOptionsObjectDefaults& tab) {
         dirty = tab.IsDirty();
         // The order of these ids is the order of the expected values below: the two choices,
         // distance on create, distance on grip edit, option A, option B.
         for (int id : {2910, 2911, 1295, 1294, 1340, 1456})
           checks.push_back(IsDlgButtonChecked(tab.GetSafeHwnd(), id));
         for (int id : {2285, 2020, 2022})
           texts.push_back(textOf(tab, id));
         lists = {selectionOf(tab, 2880), selectionOf(tab, 2879)};
       },
       KyWinAction{"click", "IDOK"}});
  if (reloads) {
    // 2910 is off and 2911 on, because the drawing's choice is now 1; the other four were set to
    // true.
    EXPECT_EQ(checks, (std::vector<UINT>{0, 1, 1, 1, 1, 1}));
    ASSERT_EQ(texts.size(), 3u);
    // Only looked for within the text, so it may carry more than the number; the count of facets
    // below has to match exactly.
    EXPECT_NE(texts[0].find("375"), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("0.125"), std::string::npos) << texts[1];
    EXPECT_EQ(texts[2], "640");
    // The measure list was set to 0, and true for the stair list shows as its second item, index
    // 1.
    EXPECT_EQ(lists, (std::vector<int>{0, 1}));
  } else {
    // The controls as they were at the opening, though the drawing already holds the new values.
    EXPECT_EQ(checks, (std::vector<UINT>{1, 0, 0, 0, 0, 0}));
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].find("375"), std::string::npos) << texts[0];
  }
  // Also asked after a reload, where filling the controls from the drawing must not count as the
  // user's input.
  EXPECT_FALSE(dirty);
  // Matters most for event 2: the tab still shows the old distance when OK is clicked, and an
  // unmarked tab must not write it over the 375.
  EXPECT_DOUBLE_EQ(Data::wallDefaultDistance(drawing()), 375) << "OK wrote nothing";
}
// The event number is used as the index, 1 giving "Changed" and 3 "Reset"; the empty name fills
// place 0. A further event needs a name here first, or the index runs past the array.
std::string profileEventName(const ::testing::TestParamInfo<int>& info)
{
  const char* const names[] = {"", "Changed", "Renamed", "Reset"};
  return names[info.param];
}
INSTANTIATE_TEST_SUITE_P(Events, EdifexAppOptionsProfiles, ::testing::Values(1, 2, 3),
                         profileEventName);

} // namespace
