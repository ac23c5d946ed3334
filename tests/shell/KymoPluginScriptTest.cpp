// KymoPluginScriptTest.cpp - a plug-in built on the command module as a user
// meets it: its commands follow its own filter, its context menus and
// commands send command text that runs in the current document.
#include "KymoScriptFixture.h"

#include <vector>

namespace fs = std::filesystem;

namespace {

using KymoPluginScriptTest = KymoScriptFixture;

TEST_F(KymoPluginScriptTest, CommandTextSentToTheDocumentRunsThere)
{
  const KymoRun r = runWithTestModules("appload QorTestPlugin\nQorTestSend\nQorTestCount\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The sent command runs once the sending one has ended.
  expectInOrder(r, {"QorTestPlugin loaded.", "Command: QorTestSend", "Command: QorVersion",
                    "Description: QorVerbix40", "Command: QorTestCount", "Counted."});
}

// A module zooms through the host's ZOOM: the window around the line, 10 %
// larger, becomes the view that a picture of the current window shows.
TEST_F(KymoPluginScriptTest, AModuleZoomsTheViewToSelectedObjects)
{
  const KymoRun r = runWithTestModules(
      "appload QorTestPlugin\nline 0,0 40,0\n\nQorTestZoomToObjects #1A\n\nsetvar viewctr\n\n"
      "setvar viewsize\n\nsetvar cmdecho\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Command: QorTestZoomToObjects", "Zoom to objects: 0.", "VIEWCTR <20,0,0>",
                    "VIEWSIZE <33>", "CMDECHO <1>"});
  // The zoom runs with its echo off.
  EXPECT_EQ(r.output.find("_Window"), std::string::npos) << r.output;
}

// The plug-in refuses its counting command while a block is edited in place.
TEST_F(KymoPluginScriptTest, AModuleRefusesItsEditCommandWhileAReferenceIsEdited)
{
  const KymoRun r = runWithTestModules(
      "appload QorTestPlugin\nline 0,0 10,0\n\nblock door 0,0 L\n\nINSERT door 0,0 1 0\n"
      "QorTestCount\nREFEDIT\n5,0\nQorTestCount\nREFCLOSE\nDiscard\nQorTestCount\n");
  expectInOrder(r, {"Counted.", "out for editing",
                    "The command QORTESTCOUNT can't run while a reference is edited in place",
                    "The block's changes are discarded.", "Counted."});
  const std::size_t edited = r.output.find("out for editing");
  EXPECT_EQ(r.output.find("Counted.", edited), r.output.rfind("Counted.")) << r.output;
}

TEST_F(KymoPluginScriptTest, ContextMenusOfAPluginSendTheirCommands)
{
  const KymoRun r = runWithTestModules("appload QorTestPlugin\nrightclick\nrightclick "
                                       "QorTestPlugin>Version\nline 0,0 1,0\n\n#1A\n"
                                       "rightclick\nrightclick Listing\nunload QorTestPlugin\n"
                                       "rightclick\n");
  // The last right-click, after the unload, finds no menu: the only failure.
  EXPECT_EQ(r.exitCode, 1) << r.output;
  expectInOrder(r, {"\"QorTestPlugin\"\n  \"Version\" id=", "Command: QorVersion",
                    "Description: QorVerbix40", "\"Listing\" id=", "Command: LIST", "Handle = 1A",
                    "QorTestPlugin unloaded.", "No context menu."});
}

TEST_F(KymoPluginScriptTest, EachPluginHasItsOwnCommandFilter)
{
  fs::create_directories(path("registry"));
  std::ofstream(path("registry/HKEY_LOCAL_MACHINE.reg"))
      << "Windows Registry Editor Version 5.00\n\n"
         "[HKEY_LOCAL_MACHINE\\Software\\Kymotex\\Kymo\\R16.0\\KYMO-4001:409\\QOR\\Loaders\\"
         "QorTestPlugin\\Commands]\n\"QorTestCount\"=\"\"\n";
  const KymoRun r =
      runWithTestModules("appload QorTestPlugin\nQorTestCount\nQorVersion\nQorTestSend\n");
  // Only the plug-in's own filter applies to it; the command module keeps all of its commands.
  EXPECT_EQ(r.exitCode, 1) << r.output;
  expectInOrder(r, {"Counted.", "Description: QorVerbix40", "Unknown command \"QORTESTSEND\"."});
}

TEST_F(KymoPluginScriptTest, APluginWhoseStartFailsLeavesNoCommandBehind)
{
  setenv("QOR_TEST_PLUGIN_FAIL", "1", 1);
  const KymoRun r = runWithTestModules("appload QorTestPlugin\nQorTestCount\nQorVersion\n");
  unsetenv("QOR_TEST_PLUGIN_FAIL");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  // Its commands went with it; the command module it loaded stays usable.
  expectInOrder(r, {"Unknown command \"QORTESTCOUNT\".", "Description: QorVerbix40"});
}

TEST_F(KymoPluginScriptTest, AScriptAnswersEachPromptKindOfAPlugin)
{
  const KymoRun r = runWithTestModules(
      "appload QorTestPlugin\nline\n0,0\n4,0\n\nQorTestPrompts\n7\n_Width\n\n2,3\n^MODELESS\n"
      "_Attach\nBlock\n2,0\nW\n-1,-1\n5,5\n\n2,0\ndrag 1,1 2,2\n3,3\n1,1\n_Back\n2,2\n4,4\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // A modeless interruption asks the same question again in place.
  expectInOrder(r, {"Count <4>: 7", "Integer: 3 7", "Distance: 2 0.000000 Width",
                    "Rotation <0>: \nAngle: 3 0.000000", "Point: 3 2,3",
                    "Mode <Frei>: ^MODELESS\rMode <Frei>: _Attach", "Keyword: 3 Attach",
                    "Text: 3 Block", "Object: 3 1A", "Objects: 3 1", "Nested: 3 0",
                    // The dragged point's previews, then the value; the sheet asks the
                    // first corner again on Back.
                    "Dragged to 1,1:", "Dragged to 2,2:", "Dragged: 3 3,3", "Sheet value at 0",
                    "Sheet value at 0", "Sheet value at 1", "Sheet: 3 2,2 4,4"});
}

TEST_F(KymoPluginScriptTest, AScriptManagesMassElementStylesOnTheCommandLine)
{
  const KymoRun r =
      runWithTestModules("appload QorTestPlugin\nQorTestMassElemStyles\nNew\nTall\nTallest\n?\n\n"
                         "Copy\nTall\nTaller\nPurge\nT*\nYes\nYes\nNo\n^C\n");
  // Only a cancel ends the options.
  expectInOrder(r, {"Mass element style [New/Copy/Edit/Purge/?]:", "Style Tall created.",
                    "Description <>: Tallest", "Styles:\n  Standard\n  Tall",
                    "Style Tall copied to Taller.", "Purge style Tall? [Yes/No] <No>: Yes",
                    "Purge style Taller? [Yes/No] <No>: No"});
}

} // namespace
