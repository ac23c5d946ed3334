// KymoEdifexPluginScriptTest.cpp - the building-element plug-in in the host
// program: loaded by name with its prerequisites, refused without one of
// them, and linework converted into walls that one UNDO takes back.
#include <filesystem>
#include <regex>

#include "KymoScriptFixture.h"
#include "QorTestBuildPath.h"

namespace {

namespace fs = std::filesystem;

using KymoEdifexPluginScriptTest = KymoScriptFixture;

// Exact log lines stand for the load order here: the plug-in is the single module asked for by
// name, so the other five "loaded." lines come from its own initialisation, and its own line comes
// last because it is ready only when they are.
TEST_F(KymoEdifexPluginScriptTest, ItsPrerequisitesLoadFirstOnceAndUnloadLeavesNothing)
{
  // The version command runs on both sides of the unload. Its answer before shows that it works,
  // which gives the silence after the unload its meaning.
  const KymoRun r = run("appload QorEdifex40\nQorVersion\nunload QorEdifex40\nQorVersion\n");
  expectInOrder(r, {"QorCore40 loaded.", "QorVerbix40 loaded.", "QorPanels40 loaded.",
                    "QorEdifexCore40 loaded.", "QorHelpers40 loaded.", "QorEdifex40 loaded.",
                    "Description: QorEdifex40", "QorEdifex40 unloaded."});
  // The inner find gives the first hit and the outer one looks from one character further on, so a
  // second load of the same module would be found. A name that is absent altogether passes here,
  // since npos + 1 wraps to 0 and the search finds nothing again; the ordered check above is what
  // demands its presence.
  for (const char* name : {"QorPanels40 loaded.", "QorEdifexCore40 loaded.", "QorEdifex40 loaded."})
    EXPECT_EQ(r.output.find(name, r.output.find(name) + 1), std::string::npos) << name;
  // The prerequisites went with it: nothing answers the version command now.
  const std::size_t unloaded = r.output.find("QorEdifex40 unloaded.");
  // Searching from the unload message on leaves out the description printed by the first
  // QorVersion, which is expected to be there.
  EXPECT_EQ(r.output.find("Description: QorEdifex40", unloaded), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("can't be unloaded"), std::string::npos) << r.output;
}

/// A copy of the program whose module folder has no helpers module of its
/// own: none at all, or one that loads but never registers its service.
struct HelpersCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold letters,
  // digits or underscores alone.
  const char* name;
  const char* stand_in; // under the build tree; null for none
  // Listed in the order the program prints them, as the test looks for each one from the place of
  // the one before.
  std::vector<std::string> said;
};
const HelpersCase kHelpersCases[] = {
    {"Missing",
     nullptr,
     {"Cannot find QorHelpers40 on the module search path.",
      "Cannot load QorEdifex40: its initialisation failed."}},
    {"LoadedWithoutItsService",
     "lib/testmodules/libQorTestNoService.so",
     {"Cannot load application: QorEdifex40", "Required application \"QorHelpers40\" not loaded.",
      "Cannot load QorEdifex40: its initialisation failed."}},
};

// The script fixture already brings the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second one.
class KymoEdifexHelpersScriptTest : public KymoScriptFixture,
                                    public ::testing::WithParamInterface<HelpersCase> {};

// The build tree stays untouched: a small program tree with its own bin and lib is set up in the
// test's folder, and the script runs against that. The judgement rests on the printed text alone,
// read back through a pipe.
TEST_P(KymoEdifexHelpersScriptTest, WithoutTheHelpersModuleItIsRefusedAndLeavesNothingOfItsOwn)
{
  const HelpersCase& c = GetParam();
  // Two steps up from the program file: a program at /b/bin/kymo gives /b, and its modules are
  // then taken from /b/lib.
  const fs::path built = fs::path(KYMO_PROGRAM).parent_path().parent_path();
  const fs::path copy = path("kymo-copy");
  fs::create_directories(copy / "bin");
  fs::create_directories(copy / "lib");
  // A real copy where the modules are links, so that the program's own path lies in the new tree
  // even when links are followed.
  fs::copy_file(KYMO_PROGRAM, copy / "bin" / "kymo");
  for (const auto& entry : fs::directory_iterator(built / "lib"))
    if (entry.path().filename() != "libQorHelpers40.so")
      fs::create_symlink(entry.path(), copy / "lib" / entry.path().filename());
  if (c.stand_in)
    fs::create_symlink(qorTestBuildPath(c.stand_in), copy / "lib" / "libQorHelpers40.so");
  // The stream is a temporary, closed at the end of this statement, so the script is complete on
  // disk before the program starts. The two commands after the appload probe what a refused load
  // leaves behind.
  std::ofstream(path("test.scr")) << "appload QorEdifex40\nQorWallConvert\nQorVersion\n";
  // The two variables are set for this one process and leave the test's own environment alone.
  // Quotes keep paths with spaces whole, and 2>&1 joins the error messages to the output that is
  // searched.
  const std::string command = "QOR_REGISTRY_DIR='" + path("registry") + "' QOR_MODULE_PATH= '" +
                              (copy / "bin" / "kymo").string() + "' -s '" + path("test.scr") +
                              "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  // The character is held as an int because EOF lies outside the range of a byte; in a char, a
  // byte of 0xFF could end the reading early.
  for (int ch; (ch = fgetc(pipe)) != EOF;)
    output.push_back(static_cast<char>(ch));
  pclose(pipe);
  std::size_t at = 0;
  for (const std::string& line : c.said) {
    // The assertion has to stop the test at a missing line: with npos as the new start, every
    // later search would fail too and hide which line was the first to be absent.
    at = output.find(line, at);
    ASSERT_NE(at, std::string::npos) << line << "\n" << output;
  }
  // Without a service to miss, the module says nothing of its own.
  EXPECT_EQ(output.find("Cannot load application") == std::string::npos, c.stand_in == nullptr)
      << output;
  EXPECT_EQ(output.find("QorEdifex40 loaded."), std::string::npos) << output;
  // This is the prompt of QorWallConvert, which the script calls right after the refused load.
  EXPECT_EQ(output.find("Select lines, arcs"), std::string::npos) << "no command was left";
  // The prerequisites it loaded stay usable; nothing of the plug-in does.
  EXPECT_NE(output.find("Description: QorPanels40"), std::string::npos) << output;
  EXPECT_EQ(output.find("Description: QorEdifex40"), std::string::npos) << output;
}
// The generator puts the case's name in place of an index, so a failure reads as ".../Missing" and
// not ".../0".
INSTANTIATE_TEST_SUITE_P(Cases, KymoEdifexHelpersScriptTest, ::testing::ValuesIn(kHelpersCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KymoEdifexPluginScriptTest, LineworkBecomesWallsAndOneUndoTakesItAllBack)
{
  // The count of 8 adds up from the input: the closed polyline has four segments, one of them
  // bulged, the arc and the line give one wall each, and the circle accounts for the remaining
  // two. "undo 1" comes after the save of the converted drawing, so the conversion must be a
  // single step for the last file to match the first.
  const KymoRun r = run("appload QorEdifex40\n"
                        "pline 0,0 b -0.5 4000,0 4000,4000 0,4000 c\n"
                        "circle 10000,0 1500\narc 0,-6000 2000 0 90\nline 0,-3000 5000,-3000\n\n"
                        "saveas " +
                        path("before.dxf") +
                        "\n-QorWallConvert\nall\n\nYes\nWidth\n300\nStyle\n?\nStandard\n\n"
                        "list\nall\n\nsaveas " +
                        path("converted.qdf") + "\nundo 1\nsaveas " + path("after.dxf") + "\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r,
                {"New walls [Style/Width]:", "Wall width <", "Wall style or ? to list <Standard>:",
                 "Wall styles of this drawing:", "  Standard", "8 walls added.", "8 found"});
  EXPECT_EQ(r.output.find("Circle "), std::string::npos) << "the linework was erased";
  std::size_t widths = 0;
  // Each search resumes one character past the last hit, so every wall's listing is counted once.
  // The total shows that the typed width reached all 8 walls and not just the first.
  for (std::size_t at = r.output.find("Width: 300.0000"); at != std::string::npos;
       at = r.output.find("Width: 300.0000", at + 1))
    ++widths;
  EXPECT_EQ(widths, 8u) << r.output;
  // Compared without the handle seed, as handles given out to the walls may stay taken after the
  // undo although the walls are gone.
  EXPECT_EQ(withoutHandleSeed("after.dxf"), withoutHandleSeed("before.dxf"));
}

TEST_F(KymoEdifexPluginScriptTest, ADoorStylesSizesChangedInTheGridReopenAndOneUndoTakesThemBack)
{
  // The style's sheet from the dictionary dialog, on its standard sizes
  // (the fourth tab): row 3's height double-clicked and typed.
  const std::string sheet =
      "QorDoorStyle\nui select 22994 InteriorDouble\nui click 22733\nui select 12320 #3\n";
  // Tabs count from 0, so "#3" is the fourth. Three OKs stand against two cancels at the end: the
  // first takes the value typed in the grid, the others close the sheet and the dictionary dialog.
  // The changed drawing is saved before the undo, then opened to read the sizes back from the
  // file.
  const KymoRun r =
      run("appload QorEdifex40\nQorDoor\nHardwire\n\nsaveas " + path("before.dxf") + "\n" + sheet +
          "ui mouse 2982 268,63 double\nui set 2123 84\nui click IDOK\n"
          "ui click IDOK\nui click IDOK\nsaveas " +
          path("sizes.qdf") + "\nundo 1\nsaveas " + path("after.dxf") + "\nopen " +
          path("sizes.qdf") + "\n" + sheet + "ui dump\nui click IDCANCEL\nui click IDCANCEL\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(withoutHandleSeed("after.dxf"), withoutHandleSeed("before.dxf"));
  // Rows 2 and 4 are checked along with the edited row 3, so a value landing in a neighbouring row
  // would show.
  expectInOrder(r, {"Undone: QORDOORSTYLE", "row 2:  | 32.0000 | 84.0000 |  | ",
                    "row 3:  | 32.0000 | 84.0000 |  | ", "row 4:  | 34.0000 | 80.0000 |  | ",
                    "grey columns 4 5"});
}

/// The file a door style's changed frame is saved in and read back from.
struct DoorStyleFileCase {
  const char* name;
  // The extension picks the format written and read; the same script serves both.
  const char* file;
};
const DoorStyleFileCase kDoorStyleFileCases[] = {{"Native", "frame.qdf"}, {"Dxf", "frame.dxf"}};

class KymoDoorStyleFileTest : public KymoScriptFixture,
                              public ::testing::WithParamInterface<DoorStyleFileCase> {};

// The undo is checked on the drawing in memory and the widened frame on the saved file, so the
// save has to come between the edit and the undo.
TEST_P(KymoDoorStyleFileTest, AFrameWidenedInTheSheetReopensAndOneUndoTakesItBack)
{
  const std::string file = path(GetParam().file);
  // The dimensions are the second tab; the command-line editor reads the frame back.
  const KymoRun r =
      run("appload QorEdifex40\nQorDoor\nHardwire\n\nsaveas " + path("before.dxf") +
          "\nQorDoorStyle\nui select 22994 InteriorDouble\nui click 22733\nui select 12320 #1\n"
          "ui set 2132 60\nui click IDOK\nui click IDOK\nsaveas " +
          file + "\nundo 1\nsaveas " + path("after.dxf") + "\nopen " + file +
          "\n-QorDoorStyle\nEdit\nInteriorDouble\nDImensions\nFrame\n\n\n\n\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(withoutHandleSeed("after.dxf"), withoutHandleSeed("before.dxf"));
  // The prompt offers the current value in angle brackets, so the 60 set in the sheet is read back
  // as <60.0000> without changing anything; the empty answers accept what is offered and leave the
  // editor.
  expectInOrder(
      r, {"Undone: QORDOORSTYLE", "Frame width <60.0000>:", "Frame depth or [Auto] <7.0000>:"});
}
INSTANTIATE_TEST_SUITE_P(Files, KymoDoorStyleFileTest, ::testing::ValuesIn(kDoorStyleFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// One way through the drawing-defaults tab: what the user does in it, and
/// what the tab shows when the drawing is opened again from the saved file.
struct OptionsCase {
  const char* name;
  // Joined directly to "saveas", so it must end in a newline and must have closed the dialog, by
  // OK or by Cancel.
  const char* actions;
  const char* file;
  // Pieces of the dialog's dump, in the order the dump prints them.
  std::vector<std::string> shownAgain;
};
// The first case types 200.9 and expects 200: cut off, not rounded to 201. The last one leaves by
// Cancel and still expects both ticks, because checking 1456 writes at once and takes the earlier
// change of 1295 with it.
const OptionsCase kOptionsCases[] = {
    {"MaximumFacetsCutToAWholeNumber",
     "ui set 2022 200.9\nui click IDOK\n",
     "f.qdf",
     {"Edit id=2022 ", "\"200\""}},
    {"WallDefaultsSurviveDxf",
     "ui check 2911\nui check 1295\nui check 1294\nui check 1340\nui set 2285 250\n"
     "ui select 2879 #1\nui click IDOK\n",
     "f.dxf",
     {"\"&Use the drawing defaults\" checked", "\"Apply the distance to new &walls\" checked",
      "\"Apply the distance after &grip edits\" checked", "Edit id=2285 ", "\"250.0000\"",
      "\"Clean up &openings with their walls\" checked",
      "item 1 \"Risers counted from the landing\" selected"}},
    {"FacetValuesSurviveDxfWithTheDrawingSetUp",
     "ui set 2020 0.25\nui set 2022 300\nui click IDOK\n",
     "f.dxf",
     {"Edit id=2020 ", "\"0.2500\"", "Edit id=2022 ", "\"300\""}},
    {"TheMeasureListShowsItsChoice",
     "ui select 2880 #0\nui click IDOK\n",
     "f.dxf",
     {"item 0 \"From the wall's outside\" selected",
      "item 0 \"Risers counted from the floor\" selected"}},
    {"OptionBWritesAtOnceWithWhatChangedBeforeIt",
     "ui check 1295\nui check 1456\nui click IDCANCEL\n",
     "f.dxf",
     {"\"Apply the distance to new &walls\" checked", "\"&Show element names at once\" checked"}},
};

class KymoEdifexOptionsScriptTest : public KymoScriptFixture,
                                    public ::testing::WithParamInterface<OptionsCase> {};

// Setting and reading back happen in two separate runs of the program, so the values shown can
// come from the saved file and not from the first session's memory.
TEST_P(KymoEdifexOptionsScriptTest, WhatTheTabWroteIsThereWhenTheDrawingOpensAgain)
{
  const OptionsCase& c = GetParam();
  const std::string file = path(c.file);
  const KymoRun made =
      run(std::string("appload QorEdifex40\nOPTIONS\n") + c.actions + "saveas " + file + "\n");
  EXPECT_EQ(made.exitCode, 0) << made.output;
  const KymoRun opened =
      run("appload QorEdifex40\nopen " + file + "\nOPTIONS\nui dump\nui click IDCANCEL\n");
  EXPECT_EQ(opened.exitCode, 0) << opened.output;
  expectInOrder(opened, c.shownAgain);
}
INSTANTIATE_TEST_SUITE_P(Cases, KymoEdifexOptionsScriptTest, ::testing::ValuesIn(kOptionsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KymoEdifexPluginScriptTest, OptionsConfirmedUnchangedLeaveTheDrawingUnmodified)
{
  // The first opening makes the library's settings record; the saved drawing
  // then has it. Each run saves the drawing anew.
  const std::string start =
      "replaceask 0\nappload QorEdifex40\nOPTIONS\nui click IDCANCEL\nsaveas " + path("d.qdf") +
      "\nOPTIONS\n";
  // The script saves before it opens the options again, so a question about saving at quit can
  // only come from what this last dialog wrote.
  const KymoRun unchanged = run(start + "ui click IDOK\nquit\n");
  expectInOrder(unchanged, {"Options taken", "Command: quit"});
  EXPECT_EQ(unchanged.output.find("Save changes"), std::string::npos) << unchanged.output;
  // The counterpart that proves the question does appear after a real change; "No" answers it so
  // that the program can end.
  const KymoRun changed = run(start + "ui check 1340\nui click IDOK\nquit\nNo\n");
  EXPECT_NE(changed.output.find("Save changes"), std::string::npos) << changed.output;
  const KymoRun cancelled = run(start + "ui check 1340\nui click IDCANCEL\nquit\n");
  EXPECT_EQ(cancelled.output.find("Save changes"), std::string::npos) << cancelled.output;
}

TEST_F(KymoEdifexPluginScriptTest, OkUnchangedOverValuesAllSetWritesNothing)
{
  // Every value away from its default: what the tab shows must read back as
  // the same value, or OK would write what the user never changed.
  const std::string start =
      "appload QorEdifex40\nOPTIONS\nui check 2911\nui check 1295\nui check 1294\n"
      "ui check 1340\nui check 1456\nui set 2285 250\nui select 2880 #0\n"
      "ui select 2879 #1\nui set 2020 0.25\nui set 2022 300\nui click IDOK\nsaveas " +
      path("all.qdf") + "\nOPTIONS\n";
  // "Options taken" is expected twice: once for the OK that set the values, once for the OK that
  // changed nothing. The save between them makes the second the only possible cause of a question
  // at quit.
  const KymoRun r = run(start + "ui click IDOK\nquit\n");
  expectInOrder(r, {"Options taken", "Options taken", "Command: quit"});
  EXPECT_EQ(r.output.find("Save changes"), std::string::npos) << r.output;
}

TEST_F(KymoEdifexPluginScriptTest, TheTabShowsAPictureAtEachValuesLine)
{
  const KymoRun r = run("appload QorEdifex40\nOPTIONS\nui dump\nui click IDCANCEL\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  for (const char* id :
       {"1079", "1081", "1082", "1083", "1084", "1085", "1086", "1087", "1088", "1080"}) {
    SCOPED_TRACE(id);
    // [^\n]* keeps the match on one line of the dump, so an icon belonging to a later control
    // can't stand in for a missing one.
    EXPECT_TRUE(
        std::regex_search(r.output, std::regex(std::string("Static id=") + id + " [^\n]* icon\n")))
        << r.output;
  }
}

TEST_F(KymoEdifexPluginScriptTest, TheTabRefusesFacetValuesOutOfRange)
{
  // 50 lies below the lower limit of 100 and is refused. The 300 that follows is within range, so
  // the second refusal is due to the deviation of 0 alone. After the cancel the reopened tab shows
  // 500, which means that neither the 50 nor the valid 300 was kept.
  const KymoRun r = run("appload QorEdifex40\nOPTIONS\nui set 2022 50\nui click IDOK\n"
                        "ui dump\nui set 2022 300\nui set 2020 0\nui click IDOK\n"
                        "ui click IDCANCEL\nOPTIONS\nui dump\nui click IDCANCEL\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // Each refusal keeps the dialog open; nothing of it reaches the drawing.
  expectInOrder(r, {"\"Maximum facets on a circle\" must lie between 100 and 10000", "\"Options\"",
                    "\"Facet deviation\" must be greater than zero", "Options cancelled",
                    "Edit id=2022 ", "\"500\"", "Options cancelled"});
  EXPECT_EQ(r.output.find("Options taken"), std::string::npos) << r.output;
}

} // namespace
