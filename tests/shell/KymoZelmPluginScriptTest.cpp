// KymoZelmPluginScriptTest.cpp - the regional plug-in in the host program: loaded
// with its prerequisites, refused without one, and the set-up a new drawing
// gets at its first family command.
#include <filesystem>
#include <fstream>

#include "KymoScriptFixture.h"
#include "QorTestBuildPath.h"

namespace {

namespace fs = std::filesystem;

using KymoZelmPluginScriptTest = KymoScriptFixture;

/// Asks the variables for their values (Enter keeps each).
std::string askVariables()
{
  // Each name is followed by an empty line that answers its prompt. The prompt shows the current
  // value in angle brackets, so the tests can read the values from the output without changing
  // them.
  return "limmax\n\nfacetres\n\ndimdec\n\nltscale\n\ndimstyle\n\n";
}

TEST_F(KymoZelmPluginScriptTest, ItsPrerequisitesLoadFirstAndUnloadTakesItsOwnAway)
{
  // QorVersion runs after the unload, so its listing shows what is still loaded at that point.
  const KymoRun r = run("appload QorZelm40\nunload QorZelm40\nQorVersion\n");
  expectInOrder(r, {"QorEdifex40 loaded.", "QorZelmCore40 loaded.", "QorMensor40 loaded.",
                    "QorFramingUi40 loaded.", "QorListings40 loaded.", "QorZelm40 loaded.",
                    "QorZelm40 unloaded."});
  // The core library's name does not contain this text, so it may stay listed without failing the
  // check.
  EXPECT_EQ(r.output.find("Description: QorZelm40"), std::string::npos) << r.output;
}

TEST_F(KymoZelmPluginScriptTest, WithoutTheListingLibraryItIsRefused)
{
  // Two steps up from the program, as from build/bin/kymo to build, which also holds lib.
  const fs::path built = fs::path(KYMO_PROGRAM).parent_path().parent_path();
  const fs::path copy = path("kymo-copy");
  fs::create_directories(copy / "bin");
  fs::create_directories(copy / "lib");
  fs::copy_file(KYMO_PROGRAM, copy / "bin" / "kymo");
  // Every library but the listing one is linked into the copy, so that one alone can be the cause
  // of the refusal.
  for (const auto& entry : fs::directory_iterator(built / "lib"))
    if (entry.path().filename() != "libQorListings40.so")
      fs::create_symlink(entry.path(), copy / "lib" / entry.path().filename());
  // The unnamed stream is destroyed at the end of this statement, which closes the script before
  // the program reads it.
  std::ofstream(path("test.scr")) << "appload QorZelm40\nQorVersion\n";
  // Error output is merged into the same pipe, so messages from both streams can be searched in
  // one text.
  const std::string command = "QOR_REGISTRY_DIR='" + path("registry") + "' QOR_MODULE_PATH= '" +
                              (copy / "bin" / "kymo").string() + "' -s '" + path("test.scr") +
                              "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  // An int holds the character so that EOF stays distinct from a byte of 255.
  for (int ch; (ch = fgetc(pipe)) != EOF;)
    output.push_back(static_cast<char>(ch));
  pclose(pipe);
  const std::size_t missing = output.find("Cannot find QorListings40 on the module search path.");
  ASSERT_NE(missing, std::string::npos) << output;
  // The search starts at the missing library's message: the cause must be told before the refusal.
  EXPECT_NE(output.find("Cannot load QorZelm40: its initialisation failed.", missing),
            std::string::npos)
      << output;
  EXPECT_EQ(output.find("QorZelm40 loaded."), std::string::npos) << output;
  EXPECT_EQ(output.find("Description: QorZelm40"), std::string::npos) << output;
}

TEST_F(KymoZelmPluginScriptTest, ANewMetricDrawingIsSetUpAtItsFirstFamilyCommandOnce)
{
  // The variables are asked before the first wall, after it and after the undo. Between the walls
  // FACETRES is set to 2 by hand; a set-up run again by the second wall would put back 10.
  const KymoRun r =
      run("appload QorZelm40\nnew\n" + askVariables() + "-QorWallAdd\n0,0\n5000,0\n\n" +
          askVariables() + "facetres\n2\n-QorWallAdd\n0,0\n0,3000\n\nfacetres\n\nundo 2\n" +
          askVariables());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::size_t walls = r.output.find("Command: -QorWallAdd");
  ASSERT_NE(walls, std::string::npos) << r.output;
  EXPECT_NE(r.output.find("LIMMAX <420,297,0>"), std::string::npos) << r.output;
  // The sheet's own limits must be shown before the first wall is asked for. Afterwards they are a
  // hundred times larger, 420 x 100 = 42000 and 297 x 100 = 29700, in step with the 1-100
  // dimension style.
  EXPECT_LT(r.output.find("LIMMAX <420,297,0>"), walls);
  expectInOrder(r, {"Command: -QorWallAdd", "LIMMAX <42000,29700,0>", "FACETRES <10>", "DIMDEC <4>",
                    "LTSCALE <1000>", "DIMSTYLE <Regional 1-100>", "Command: -QorWallAdd",
                    "FACETRES <2>",
                    // Undoing the walls leaves the set-up, which no command did.
                    "Command: undo", "LIMMAX <42000,29700,0>", "DIMSTYLE <Regional 1-100>"});
  EXPECT_EQ(r.output.find("not available"), std::string::npos) << r.output;
}

TEST_F(KymoZelmPluginScriptTest, ADrawingOpenedFromDxfIsLeftAsItWas)
{
  // The drawing is saved before any family command has run in it, so the DXF holds the values of a
  // plain new drawing.
  const KymoRun r = run("appload QorZelm40\nnew\nsaveas " + path("plain.dxf") + "\nopen " +
                        path("plain.dxf") + "\n-QorWallAdd\n0,0\n5000,0\n\n" + askVariables());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::size_t walls = r.output.find("Command: -QorWallAdd");
  ASSERT_NE(walls, std::string::npos) << r.output;
  // Searching from the wall command on makes sure the values are those left after it.
  EXPECT_NE(r.output.find("LIMMAX <420,297,0>", walls), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("FACETRES <0.5>", walls), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("DIMSTYLE <Standard>", walls), std::string::npos) << r.output;
}

TEST_F(KymoZelmPluginScriptTest, AWallStyleTypedAtTheStyleCommandSurvivesADxfReopen)
{
  // The answers are matched to the prompts by position, so a prompt added to or dropped from the
  // style command shifts those after it.
  const KymoRun r = run("appload QorZelm40\n-QorStyleInfo\nWD\nBrick\n\"Two leaves\"\nPlan\nNo\n"
                        "Outer\n2\n0\n0.1\n1\n2\nansi31\n1\nNo\n\x1b\nsaveas " +
                        path("styled.dxf") + "\nclose\nopen " + path("styled.dxf") +
                        "\n-QorStyleInfo\nWAll\n\x1b\n");
  // The Esc that ends each listing makes the run end as cancelled.
  expectInOrder(r, {"Wall style            Brick", "Width       0.100000",
                    "** Thanks for calling this command.", "Opened", "List styles of kind",
                    " Brick\n Standard"});
}

TEST_F(KymoZelmPluginScriptTest, TheDimensionsTabWritesTheDrawingAndShowsItAgain)
{
  // The first dialog session dumps its state before changing anything and ends with OK. The second
  // ends with Cancel and dumps before and after one selection, so what it shows was read back from
  // the drawing.
  const KymoRun r = run("appload QorZelm40\nOPTIONS\nui select 12320 #1\nui dump\n"
                        "ui check 28605 off\nui select 28580 #2\nui check 28599 on\n"
                        "ui select 28769 #1\nui check 28615 on\nui click 28785\nui click IDOK\n"
                        "OPTIONS\nui select 12320 #1\nui dump\nui select 28580 #2\nui dump\n"
                        "ui click IDCANCEL\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // A text that ends in a line break also pins the end of the line: a switch dumped with a further
  // word such as "checked" would not match.
  expectInOrder(r, {// A new metric drawing starts in metres, its switches on.
                    "\"Dimensions\" template=28751", "\"&Superscript\" focus checked",
                    "item 5 \"m\" selected", "\"Door sizes in c&entimetres\"\n",
                    // Reopened, it shows what OK wrote; each kind keeps its own switch.
                    // Feet have no superscript and no sizes in centimetres.
                    "\"Dimensions\" template=28751", "\"&Superscript\" disabled focus\n",
                    "item 1 \"ft\" selected", "\"&Choice of the dimension setting\" checked",
                    "\"S&econd\" checked", "\"Door sizes in c&entimetres\" disabled\n",
                    "\"Opening sizes in c&entimetres\" disabled checked"});
}

} // namespace
