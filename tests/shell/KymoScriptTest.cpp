// KymoScriptTest.cpp - the host program run on scripts, as a user runs it.
#include "KymoScriptFixture.h"
#include "QorTestBuildPath.h"

namespace fs = std::filesystem;

namespace {

using KymoScriptTest = KymoScriptFixture;

TEST_F(KymoScriptTest, FirstExampleLoadsAndUnloadsTheObjectLibrary)
{
  // The example writes its pictures and drawing into the current folder.
  const fs::path before = fs::current_path();
  fs::current_path(mFolder);
  const KymoRun r = run("", "-s " + std::string(KYMO_EXAMPLES) + "/first.scr");
  fs::current_path(before);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("QorCore40 loaded."), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("QorCore40 unloaded."), std::string::npos);
  for (const char* file : {"first-top.png", "first-iso.png", "first.qdf"})
    EXPECT_TRUE(fs::exists(fs::path(mFolder) / file)) << file;
}

TEST_F(KymoScriptTest, TourExampleRunsAsTheReadmeShowsIt)
{
  const fs::path before = fs::current_path();
  fs::current_path(mFolder);
  const KymoRun r = run("", "-s " + std::string(KYMO_EXAMPLES) + "/tour.scr");
  fs::current_path(before);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Picture written to tour-plan.png.", "QorCore40 loaded.",
                    "Box mass element 23 added", "Picture written to tour-iso.png.", "1 moved.",
                    "1 copied.", "Undone: COPY", "7 objects in model space."});
  for (const char* file : {"tour-plan.png", "tour-iso.png", "tour.qdf"})
    EXPECT_TRUE(fs::exists(fs::path(mFolder) / file)) << file;
}

/// Every example builds a drawing an audit finds nothing wrong with: the
/// audit runs where the example ends (before it quits).
class KymoExampleAuditTest : public KymoScriptFixture,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(KymoExampleAuditTest, TheExamplesDrawingAuditsClean)
{
  std::ifstream in(std::string(KYMO_EXAMPLES) + "/" + GetParam() + ".scr");
  std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(script.empty());
  script = std::regex_replace(script, std::regex("\nquit[^\n]*\\s*$"), "\n") + "audit\nNo\n";
  // The examples write into the current folder; read from standard input,
  // they find the palette files they ship beside them there.
  for (const fs::directory_entry& shipped : fs::directory_iterator(KYMO_EXAMPLES))
    if (shipped.path().extension() == ".xml")
      fs::copy_file(shipped.path(), fs::path(mFolder) / shipped.path().filename(),
                    fs::copy_options::overwrite_existing);
  const fs::path before = fs::current_path();
  fs::current_path(mFolder);
  const KymoRun r = run(script);
  fs::current_path(before);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Auditing the drawing.", "Total errors found 0 fixed 0"});
}
INSTANTIATE_TEST_SUITE_P(Examples, KymoExampleAuditTest,
                         ::testing::Values("first", "tour", "masses", "clipvol", "building"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(KymoScriptTest, ModuleLoadsAgainAfterItsUnload)
{
  const KymoRun r =
      run("appload QorCore40\nunload QorCore40\nappload QorCore40\nunload QorCore40\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("FATAL"), std::string::npos) << r.output;
}

TEST_F(KymoScriptTest, SettingsSurviveARestart)
{
  ASSERT_EQ(run("appload QorCore40\n").exitCode, 0);
  // The first start wrote the modeller's defaults; a second start finds them.
  std::ifstream registry(mFolder + "/registry/HKEY_CURRENT_USER.reg");
  const std::string text((std::istreambuf_iterator<char>(registry)),
                         std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"EpsAbs\"=\"1e-06\""), std::string::npos) << text;
  EXPECT_EQ(run("appload QorCore40\n").exitCode, 0);
}

TEST_F(KymoScriptTest, LoadingTheLibraryPutsItsPreferencesInForce)
{
  // The modeller came along as the library's prerequisite and stays while it is needed.
  const KymoRun prerequisite = run("appload QorCore40\nunload QorFormix40\n");
  EXPECT_NE(prerequisite.output.find("QorFormix40 can't be unloaded: QorCore40 needs it."),
            std::string::npos)
      << prerequisite.output;
  const std::string script = "appload QorCore40\nQorQdfUnitsSetup\n\n";
  const KymoRun quiet = run(script);
  ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
  EXPECT_EQ(quiet.output.find("QorObjRelGraph::"), std::string::npos) << quiet.output;
  // The first start wrote the defaults; the user switches the graph's diagnostics on.
  const std::string file = mFolder + "/registry/HKEY_CURRENT_USER.reg";
  std::string text = read("registry/HKEY_CURRENT_USER.reg");
  const std::string off = "\"ObjectRelationshipGraphDiagnostics\"=dword:00000000";
  ASSERT_NE(text.find(off), std::string::npos) << text;
  for (std::size_t at; (at = text.find(off)) != std::string::npos;)
    text.replace(at + off.size() - 1, 1, "1");
  std::ofstream(file) << text;
  const KymoRun traced = run(script);
  EXPECT_EQ(traced.exitCode, 0) << traced.output;
  EXPECT_NE(traced.output.find("QorObjRelGraph::update"), std::string::npos) << traced.output;
}

struct FailingScript {
  const char* name;
  const char* script;
  const char* message;
};

class KymoFailingScriptTest : public KymoScriptTest,
                              public ::testing::WithParamInterface<FailingScript> {};

TEST_P(KymoFailingScriptTest, PrintsWhyAndExitsNonZero)
{
  const KymoRun r = run(GetParam().script);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find(GetParam().message), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KymoFailingScriptTest,
    ::testing::Values(
        FailingScript{"UnknownCommand", "frobnicate\n", "Unknown command \"FROBNICATE\"."},
        FailingScript{"MissingModule", "appload NoSuchModule\n", "Unable to load NoSuchModule."},
        FailingScript{"UnloadNotLoaded", "unload QorCore40\n", "QorCore40 is not loaded."},
        FailingScript{"FailureDoesNotStopTheScript", "frobnicate\nappload QorCore40\n",
                      "QorCore40 loaded."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KymoScriptTest, WarningsAndErrorsPrintOnTheCommandLine)
{
  setenv("QOR_MODULE_PATH", KYMO_TEST_MODULES, 1);
  const KymoRun r = run("appload QorTestMessages\n");
  unsetenv("QOR_MODULE_PATH");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const auto warning = r.output.find("\nWarning: the test module started.");
  const auto error = r.output.find("\nError: the test module reports a failure.");
  ASSERT_NE(warning, std::string::npos) << r.output;
  EXPECT_LT(warning, error);
  EXPECT_LT(r.output.find("QorCore40 loaded."), warning);
}

// The drawing holds objects of both modules' classes until the host quits:
// neither module may go before the drawing does.
TEST_F(KymoScriptTest, FamilyObjectsKeepTheirModulesUntilTheDrawingGoes)
{
  fs::create_directories(path("registry"));
  std::ofstream(path("registry/HKEY_CURRENT_USER.reg"))
      << "Windows Registry Editor Version 5.00\n\n"
         "[HKEY_CURRENT_USER\\Software\\Kymotex\\Kymo\\R16.0\\KYMO-4001:409\\Profiles\\"
         "<<Unnamed Profile>>\\Preferences\\QorCore40]\n"
         "\"ObjectRelationshipGraphDiagnostics\"=dword:00000001\n";
  setenv("QOR_MODULE_PATH", KYMO_TEST_MODULES, 1);
  const KymoRun r = run("appload QorTestGeo\ngeolink 1,2\nlist\n\nunload QorCore40\n"
                        "erase #1A\n\nundo 1\nquit n\n");
  const KymoRun again = run("appload QorTestGeo\ngeolink 0,0\nclose n\nunload QorTestGeo\n");
  unsetenv("QOR_MODULE_PATH");
  // The refused unload is the only failure.
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("QorCore40 is locked and can't be unloaded."), std::string::npos)
      << r.output;
  for (const char* expected :
       {"Geo entity 1A shown by 1B.", "Geo                  Layer: \"0\"  Handle = 1A",
        "Location: (2.0000, 2.0000, 0.0000)", "2 objects in model space.",
        "QorObjRelGraph::erased   <QorDbGeo             1A  >\n"
        "MSG: <QorDbGeo             1A  > --> <QorTestDbGeoView     1B  > \n"
        "MSG: [Erased     RELTYPE: DispRefOf]",
        "1 erased.",
        "QorObjRelGraph::unerased <QorDbGeo             1A  >\n"
        "MSG: <QorDbGeo             1A  > --> <QorTestDbGeoView     1B  > \n"
        "MSG: [UnErased   RELTYPE: DispRefOf]",
        "QorObjRelGraph::removing <QorDbGeo             1A  >"})
    EXPECT_NE(r.output.find(expected), std::string::npos) << expected << "\n" << r.output;
  EXPECT_EQ(r.output.find("Erased     RELTYPE", r.output.find("1 erased.")), std::string::npos)
      << "the erase was relayed twice:\n"
      << r.output;
  // Once the drawing that held them is gone, the module may go.
  EXPECT_EQ(again.exitCode, 0) << again.output;
  EXPECT_NE(again.output.find("QorTestGeo unloaded."), std::string::npos) << again.output;
}

// A module's command is one undo step, as the host's own commands are.
TEST_F(KymoScriptTest, ModuleCommandIsUndoneAndRedoneAsOneStep)
{
  setenv("QOR_MODULE_PATH", KYMO_TEST_MODULES, 1);
  const KymoRun r = run("appload QorTestGeo\ngeolink 1,2\nundo 1\nlist\n\nredo\nlist\n\nclose n\n");
  unsetenv("QOR_MODULE_PATH");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto undone = r.output.find("Undone: GEOLINK");
  ASSERT_NE(undone, std::string::npos) << r.output;
  const auto emptied = r.output.find("0 objects in model space.", undone);
  EXPECT_NE(emptied, std::string::npos) << r.output;
  const auto redone = r.output.find("Redone.", undone);
  ASSERT_NE(redone, std::string::npos) << r.output;
  EXPECT_NE(r.output.find("2 objects in model space.", redone), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Location: (2.0000, 2.0000, 0.0000)", redone), std::string::npos)
      << r.output;
}

// The set-up follows MEASUREMENT when it is made, is changed by keyword, and
// keeps through the native file.
TEST_F(KymoScriptTest, DrawingSetUpIsShownChangedAndKept)
{
  const std::string file = path("setup.qdf");
  const KymoRun r = run("appload QorCore40\nmeasurement 0\nqorqdfunitssetup\nLinearUnit 30\n"
                        "AreaUnit 57\n\nsaveas " +
                        file + "\nclose\nopen " + file + "\nqorqdfunitssetup\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto first = r.output.find("Drawing set-up (imperial):\n  Linear unit       31 (inches)\n"
                                   "  Facet deviation   0.5");
  ASSERT_NE(first, std::string::npos) << r.output;
  const auto changed = r.output.find("Linear unit       30 (foot)\n  Facet deviation   0.0416667");
  EXPECT_NE(changed, std::string::npos) << r.output;
  EXPECT_NE(r.output.find("AreaUnit not changed"), std::string::npos) << r.output;
  const auto reopened = r.output.find("Opened");
  EXPECT_NE(r.output.find("Linear unit       30 (foot)", reopened), std::string::npos) << r.output;
  const KymoRun metric = run("appload QorCore40\nqorqdfunitssetup\n\n");
  EXPECT_NE(metric.output.find("Drawing set-up (metric):\n  Linear unit       25 (millimeter)\n"
                               "  Facet deviation   1"),
            std::string::npos)
      << metric.output;
}

TEST_F(KymoScriptTest, MissingScriptFileIsAUsageError)
{
  const KymoRun r = run("", "-s /nonexistent/script.scr");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("cannot open script"), std::string::npos);
}

// ---- the drawing commands ----

TEST_F(KymoScriptTest, DrawSaveReopenAndList)
{
  const std::string drawing = mFolder + "/plan.qdf";
  const KymoRun made = run("line 0,0 10,0 10,5,1\n\ncircle 3,3 2.5\nsaveas " + drawing +
                           "\nnew\nlist\n\nopen " + drawing + "\nlist\n\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  EXPECT_NE(made.output.find("0 objects in model space."), std::string::npos) << made.output;
  EXPECT_NE(made.output.find("to point,   X=10.0000 Y=5.0000 Z=1.0000"), std::string::npos)
      << made.output;
  EXPECT_NE(made.output.find("radius 2.5000"), std::string::npos) << made.output;
  EXPECT_NE(made.output.find("3 objects in model space."), std::string::npos) << made.output;

  // Given on the command line, the drawing is open before the script starts.
  std::ofstream(fs::path(mFolder) / "list.scr") << "list\n\nerase 1A\n\nsave\n";
  const KymoRun opened = run("", "'" + drawing + "' -s '" + mFolder + "/list.scr'");
  ASSERT_EQ(opened.exitCode, 0) << opened.output;
  EXPECT_NE(opened.output.find("\nCircle "), std::string::npos) << opened.output;
  EXPECT_NE(opened.output.find("1 erased."), std::string::npos) << opened.output;
  const KymoRun again = run("", "open '" + drawing + "' -s '" + mFolder + "/list.scr'");
  EXPECT_NE(again.output.find("2 objects in model space."), std::string::npos) << again.output;

  const std::string fresh = mFolder + "/fresh.qdf";
  std::ofstream(fs::path(mFolder) / "save.scr") << "circle 1,1 1\nsave\n";
  EXPECT_EQ(run("", "new '" + fresh + "' -s '" + mFolder + "/save.scr'").exitCode, 0);
  EXPECT_TRUE(fs::exists(fresh));
}

TEST_F(KymoScriptTest, UndoAndRedoTakeWholeCommands)
{
  const KymoRun r = run("line 0,0 1,1 2,0\n\ncircle 0,0 1\nundo 1\nlist\n\nredo\nlist\n\n"
                        "undo 1\nundo 1\nlist\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto one = r.output.find("2 objects in model space.");
  const auto all = r.output.find("3 objects in model space.", one);
  const auto none = r.output.find("0 objects in model space.", all);
  EXPECT_NE(one, std::string::npos) << r.output;
  EXPECT_NE(all, std::string::npos) << r.output;
  EXPECT_NE(none, std::string::npos) << r.output;
}

TEST_F(KymoScriptTest, UndoKeepsAsManyStepsAsTheUserSets)
{
  const KymoRun r = run("undolimit\n2\ncircle 0,0 1\ncircle 0,0 2\ncircle 0,0 3\n"
                        "undo 1\nundo 1\nundo 1\nlist\n\n");
  EXPECT_NE(r.output.find("Undo keeps 1000 steps."), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Undo keeps the last 2 steps: older ones can no longer be undone."),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("Nothing to undo."), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("1 object in model space."), std::string::npos) << r.output;
  for (const char* bad : {"0", "2.5", "1e7"}) {
    const KymoRun refused = run(std::string("undolimit\n") + bad + "\n");
    EXPECT_NE(refused.output.find("Give a whole number of steps from 1 to 1000000."),
              std::string::npos)
        << bad << refused.output;
  }
}

TEST_F(KymoScriptTest, DamagedDrawingIsRefused)
{
  const std::string drawing = mFolder + "/damaged.qdf";
  std::ofstream(drawing) << "not a drawing at all, only text";
  const KymoRun r = run("circle 0,0 1\nopen " + drawing + "\nlist\n\n");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("Can't open \"" + drawing + "\": not a drawing file."), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("1 object in model space."), std::string::npos) << r.output;
  EXPECT_EQ(run("", "'" + drawing + "'").exitCode, 1);
}

TEST_F(KymoScriptTest, DxfDrawingsSaveOpenAndExchange)
{
  const std::string dxf = mFolder + "/plan.dxf", part = mFolder + "/part.qdf";
  const KymoRun saved =
      run("line 0,0 4,0 4,3\n\ncircle 2,1 0.5\nsaveas " + dxf + "\nwblock " + part + "\n");
  ASSERT_EQ(saved.exitCode, 0) << saved.output;
  EXPECT_NE(saved.output.find("Wrote 3 objects to \"" + part + "\"."), std::string::npos)
      << saved.output;

  const KymoRun opened = run("open " + dxf + "\nlist\n\ninsert " + part + " 10,0 1 0\nxattach " +
                             part + "\n\nxunload part\nxreload part\nxreload nothing\n");
  EXPECT_EQ(opened.exitCode, 1) << opened.output;
  EXPECT_NE(opened.output.find("3 objects in model space."), std::string::npos) << opened.output;
  EXPECT_NE(opened.output.find("Inserted \"" + part + "\" as block \"part\"."), std::string::npos)
      << opened.output;
  EXPECT_NE(opened.output.find("Can't attach \"" + part + "\""), std::string::npos)
      << "the block name is taken: " << opened.output;
  EXPECT_NE(opened.output.find("Can't unload \"part\": it is no reference."), std::string::npos)
      << opened.output;
  EXPECT_NE(opened.output.find("No reference is named \"nothing\"."), std::string::npos)
      << opened.output;
}

TEST_F(KymoScriptTest, ExternalReferenceUnloadsAndReloads)
{
  const std::string site = mFolder + "/site.qdf";
  ASSERT_EQ(run("circle 0,0 2\nsaveas " + site + "\n").exitCode, 0);
  const KymoRun r = run("xattach " + site + " 5,5\nxunload site\nxreload site\nlist\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Reference \"site\" attached."), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Reference \"site\" unloaded."), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Reference \"site\" reloaded."), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("1 object in model space."), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Drawing, KymoFailingScriptTest,
    ::testing::Values(
        FailingScript{"BadPointStopsTheScript", "line 0,0 1,1 x,y\n^C\nlist\n\n",
                      "Line 1: \"x,y\" does not answer"},
        FailingScript{"BadPointIsRefused", "line 0,0 1,1,1,1\n",
                      "Point or option keyword required."},
        FailingScript{"BadRadius", "circle 0,0 -1\n", "Value must be positive and nonzero."},
        FailingScript{"MissingFile", "open /nonexistent/plan.qdf\n",
                      "Can't open \"/nonexistent/plan.qdf\""},
        FailingScript{"UnknownKind", "saveas plan.txt\n", "drawings are saved as .qdf"},
        FailingScript{"NoFileNameYet", "save\n", "No file name given."},
        FailingScript{"UnknownHandle", "erase ZZ\n", "*Invalid selection* \"ZZ\""},
        FailingScript{"NothingToUndo", "undo 1\n", "Nothing to undo."},
        FailingScript{"InsertMissingFile", "insert /nonexistent/part.qdf\n",
                      "Can't insert \"/nonexistent/part.qdf\""},
        FailingScript{"WblockUnknownHandle", "wblock part.qdf ZZ\n", "*Invalid selection* \"ZZ\""},
        FailingScript{"XreloadNoName", "xreload\n", "No reference name given."}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST_F(KymoScriptTest, ExplodeTakesABlockReferenceApartButNotAnArray)
{
  const std::string block = "line 0,0 1,0\n\nblock B 0,0 L\n\n";
  const KymoRun r = run(block + "minsert B 10,0 1 1\nexplode L\n\nlist\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto exploded = r.output.find("exploded into 1 object.");
  EXPECT_NE(exploded, std::string::npos) << r.output;
  EXPECT_NE(r.output.find("X=11.0000 Y=0.0000", exploded), std::string::npos)
      << "placed by the reference";
  EXPECT_NE(r.output.find("1 object in model space.", exploded), std::string::npos)
      << "the reference is gone";

  const KymoRun array = run(block + "minsert B 0,5 2 1 3 0\nexplode L\n\nlist\n\n");
  EXPECT_NE(array.exitCode, 0) << "a refused command fails the script";
  EXPECT_NE(array.output.find("can't be exploded"), std::string::npos) << array.output;
  EXPECT_NE(array.output.find("1 object in model space."), std::string::npos) << "the array stays";
}

namespace {

TEST_F(KymoScriptTest, ADebugEntityExplodesIntoItsSegments)
{
  setenv("QOR_MODULE_PATH", KYMO_TEST_MODULES, 1);
  const KymoRun r = run("appload QorTestGeo\ndebugent 0,0 1,0 1,1\nexplode L\n\nlist\n\n");
  unsetenv("QOR_MODULE_PATH");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto exploded = r.output.find("exploded into 2 objects.");
  ASSERT_NE(exploded, std::string::npos) << r.output;
  EXPECT_NE(r.output.find("2 objects in model space.", exploded), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("to point,   X=1.0000 Y=1.0000 Z=0.0000", exploded), std::string::npos)
      << r.output;
}

} // namespace
