// KymoPanelsDialogScriptTest.cpp - the demo's dialogs in the host program:
// the test dialog on the dialog base reopening where it was left in a new
// session, its length read in architectural units and refused when not
// positive, its roll-up pictured, the distance dialog's value reaching its
// caller, the folder chosen and the progress window run to its end; the
// create and modify dialogs beside a prompt that each button wakes, also in
// a drawing with display configurations, its place shared with every create
// dialog only while the user's setting allows it; the style editor kept by
// OK in both file formats and undone by Cancel; picked lines and circles
// made grid segments; the tooltips of a cut-off list and a button, pictured.
#include <cairo.h>

#include <algorithm>
#include <fstream>
#include <regex>

#include "KymoScriptFixture.h"

namespace {

// A runScript call is one session of the host, started on a new drawing. What a later call in the
// same test finds again has therefore passed through files: a drawing saved under another name, or
// the settings kept in the fixture's folder.
class KymoPanelsDialogScriptTest : public KymoScriptFixture {
protected:
  // Frames the script with the load line and the closing quit, so the text passed in must end in a
  // newline. Both test.scr and plan.qdf have fixed names; a test that needs an earlier drawing
  // again saves it elsewhere and opens it with run directly.
  KymoRun runScript(const std::string& script)
  {
    const std::string whole = "appload QorPanelsDemo\n" + script + "quit\n";
    std::ofstream(path("test.scr")) << whole;
    return run(whole, "new '" + path("plan.qdf") + "' -s '" + path("test.scr") + "'");
  }
  /// The size of a picture the script took; 0 x 0 when it can't be read.
  static std::pair<int, int> pictureSize(const std::string& file)
  {
    // Cairo returns a surface even when the file is missing or broken, with the failure in its
    // status. Width and height are read just on success, while the destroy call below is due
    // either way.
    cairo_surface_t* picture = cairo_image_surface_create_from_png(file.c_str());
    std::pair<int, int> size = {0, 0};
    if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS)
      size = {cairo_image_surface_get_width(picture), cairo_image_surface_get_height(picture)};
    cairo_surface_destroy(picture);
    return size;
  }
};

// Both sessions start with a new drawing, so the place can't have come from the drawing. Cancel
// ends the first one, which shows that the place is kept without OK.
TEST_F(KymoPanelsDialogScriptTest, AMovedDialogReopensThereInANewSession)
{
  const KymoRun first = runScript("PANELDEMO\nDialog\n"
                                  "ui window \"Panel dialog\"\n"
                                  "ui move 40,50\n"
                                  "ui click Cancel\n");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const KymoRun second = runScript("PANELDEMO\nDialog\nui dump\n");
  // The open end of "(40,50" matches the upper left corner of the dumped rectangle and leaves the
  // far corner, which depends on the dialog's size, out of the check.
  EXPECT_NE(second.output.find("(40,50"), std::string::npos) << second.output;
  EXPECT_EQ(second.output.find("no scripted answer"), std::string::npos) << second.output;
}

TEST_F(KymoPanelsDialogScriptTest, ALengthIsReadInArchitecturalUnitsAndRefusedWhenNotPositive)
{
  // The units are set before the dialog opens. The -2 brings up a message, and "ui answer ok" has
  // to close it before the field can take the second text. Enter makes the field read its text and
  // leaves the dialog open, so OK is still clicked at the end.
  const KymoRun run = runScript("setvar lunits 4\n"
                                "PANELDEMO\nDialog\n"
                                "ui window \"Panel dialog\"\n"
                                "ui set 1101 -2\n"
                                "ui key Enter\n"
                                "ui answer ok\n"
                                "ui set 1101 10'-6 1/2\"\n"
                                "ui key Enter\n"
                                "ui click OK\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"The value for \"Wall length\" must be greater than zero.",
                      "Wall length: 10'-6 1/2\""});
}

TEST_F(KymoPanelsDialogScriptTest, TheDistanceDialogsValueReachesItsCaller)
{
  // The value is typed as 12.5 and printed by the calling command with four decimals, as
  // "12.5000".
  const KymoRun run = runScript("PANELDEMO\nDist\n"
                                "ui set 22943 12.5\n"
                                "ui click OK\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"Distance: 12.5000"});
}

TEST_F(KymoPanelsDialogScriptTest, AMetricDrawingsLinetypeComesFromTheMetricFileAndIsKept)
{
  const std::string saved = path("metric.qdf");
  // The drawing is made metric before the linetype dialog opens, since that setting decides the
  // file named in the answer, kymoiso.lin. DASHDOT can be selected here after the click on 23063.
  const KymoRun first = runScript("setvar measurement 1\n"
                                  "PANELDEMO\nLtype\n"
                                  "ui click 23063\n"
                                  "ui select 22987 DASHDOT\n"
                                  "ui click OK\n"
                                  "saveas " +
                                  saved + "\n");
  EXPECT_EQ(first.exitCode, 0) << first.output;
  expectInOrder(first, {"Linetype: DASHDOT (kymoiso.lin)"});
  // Reopened, the drawing lists the linetype among its own.
  const std::string again = "appload QorPanelsDemo\nPANELDEMO\nLtype\n"
                            "ui select 22987 DASHDOT\nui click OK\n"
                            "PANELDEMO\nLtype\nui click Cancel\nquit\n";
  std::ofstream(path("again.scr")) << again;
  // runScript would begin a new drawing, so the saved one is opened through run with a script file
  // of its own.
  const KymoRun second = run(again, "open '" + saved + "' -s '" + path("again.scr") + "'");
  EXPECT_EQ(second.exitCode, 0) << second.output;
  expectInOrder(second, {"Linetype: DASHDOT (kymoiso.lin)", "No linetype chosen."});
}

TEST_F(KymoPanelsDialogScriptTest, TheHatchPatternChosenReachesTheCommand)
{
  // The entry is chosen by its visible text, and the command answers with the number of the
  // pattern type, 3 for "Solid fill".
  const KymoRun run = runScript("PANELDEMO\nHatch\n"
                                "ui select 23058 \"Solid fill\"\n"
                                "ui click OK\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"Hatch pattern: type 3"});
}

TEST_F(KymoPanelsDialogScriptTest, TheFolderChosenAndTheProgressRunReachTheCommand)
{
  // The folder command runs twice, once answered with the fixture's folder and once cancelled, so
  // both ways out of the folder dialog are seen. Progress needs no ui line: its window runs to the
  // end and the command then prints "done".
  const KymoRun run = runScript("PANELDEMO\nFolder\n"
                                "ui folder " +
                                mFolder +
                                "\n"
                                "PANELDEMO\nFolder\n"
                                "ui folder cancel\n"
                                "PANELDEMO\nProgress\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"Folder: " + mFolder, "No folder chosen.", "Progress: done."});
}

TEST_F(KymoPanelsDialogScriptTest, UnpinnedTheDialogRollsUpToItsCaptionOnceTheMouseLeaves)
{
  // The first picture is taken before the caption is clicked, as the measure for the second. The
  // wait after the mouse has left gives the dialog time to roll up; a picture taken at once could
  // still show it open.
  const KymoRun run = runScript("PANELDEMO\nDialog\n"
                                "ui window \"Panel dialog\"\n"
                                "ui snapshot " +
                                path("panels-dialog.png") +
                                "\n"
                                "ui caption 313\n"
                                "ui leave\n"
                                "ui wait 800\n"
                                "ui snapshot " +
                                path("panels-rolled.png") + "\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const auto open = pictureSize(path("panels-dialog.png"));
  const auto rolled = pictureSize(path("panels-rolled.png"));
  // An unreadable picture counts as 0 x 0. It fails here for the open dialog, and the check for
  // more than 0 below catches it for the rolled one, which would otherwise pass as lower than 30.
  // The 60 keeps the open dialog well clear of that limit.
  ASSERT_GT(open.second, 60);
  EXPECT_GT(rolled.second, 0);
  EXPECT_LT(rolled.second, 30) << "caption-high";
  EXPECT_LT(rolled.first, open.first);
}

TEST_F(KymoPanelsDialogScriptTest, TheModifyPromptHearsApplyAndOkButNotARefusedValue)
{
  // The Apply on -3 leads to the message and not to the prompt, so the first thing the prompt
  // hears is 250. Apply and Select leave the dialog open for the next click, while OK ends it. The
  // second opening types nothing, so the length it reports is the one it was given by the first.
  const KymoRun run = runScript("PANELDEMO\nModifyDialog\n"
                                "ui window \"Change walls\"\n"
                                "ui set 1201 -3\n"
                                "ui click Apply\n"
                                "ui answer ok\n"
                                "ui set 1201 250\n"
                                "ui click Apply\n"
                                "ui click Select\n"
                                "ui click OK\n"
                                "PANELDEMO\nModifyDialog\n"
                                "ui window \"Change walls\"\n"
                                "ui click OK\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"The value for \"Wall length\" must be greater than zero.",
                      "The dialog asks to apply; wall length 250.0000.",
                      "The dialog asks to select; wall length 250.0000.",
                      "The dialog asks to end; wall length 250.0000.",
                      // The next dialog shows the length applied.
                      "The dialog asks to end; wall length 250.0000."});
  // The ordered list above would also pass with an extra line in between, so the refused value is
  // looked for on its own.
  EXPECT_EQ(run.output.find("wall length -3"), std::string::npos) << run.output;
}

TEST_F(KymoPanelsDialogScriptTest, TheCreatePromptTakesTheDialogsValuesAndCancelClosesIt)
{
  // Place is clicked before anything is typed and so reports the starting length, 120; Apply
  // follows the typed 80. The Dist command after Cancel is there to show that the command line
  // takes input again once the dialog has closed.
  const KymoRun run = runScript("PANELDEMO\nCreateDialog\n"
                                "ui window \"New wall\"\n"
                                "ui click Place\n"
                                "ui set 1201 80\n"
                                "ui click Apply\n"
                                "ui click Cancel\n"
                                "PANELDEMO\nDist\n"
                                "ui click Cancel\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"The dialog asks to place; wall length 120.0000.",
                      "The dialog asks to apply; wall length 80.0000.", "The dialog was closed.",
                      "Command: PANELDEMO"});
}

TEST_F(KymoPanelsDialogScriptTest, AModifyDialogOpensInADrawingWithDisplayConfigurations)
{
  // Drawing a building object gives the drawing its display configurations.
  const KymoRun run = runScript("QorMassElemAdd Box 0,0 12 8 3\n"
                                "render " +
                                path("plan.png") +
                                " top\n"
                                "PANELDEMO\nModifyDialog\n"
                                "ui window \"Change walls\"\n"
                                "ui click OK\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"The dialog asks to end; wall length 120.0000."});
}

TEST_F(KymoPanelsDialogScriptTest, ADialogTheScriptLeavesIsCancelledAndTheNextCommandRuns)
{
  // No ui line answers the dialog: the next line of the script is already a command. The host
  // names the dialog left without an answer and closes it, and LINE then reaches the command line
  // instead of being lost in the dialog.
  const KymoRun run = runScript("PANELDEMO\nModifyDialog\n"
                                "LINE 0,0 10,0\n\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run,
                {"no scripted answer for dialog 121", "The dialog was closed.", "Command: LINE"});
}

TEST_F(KymoPanelsDialogScriptTest, TheDrawingsSummaryIsKeptInBothFormatsAndShowsInTheInfoWindow)
{
  const std::string qdf = path("house.qdf"), dxf = path("house.dxf");
  // The quotes hold the title together over its spaces and aren't part of it, as the reopened
  // drawing shows. The empty line ends DRAWINGINFO, so that saveas is read as a command. Both
  // files are saved before the Info window opens.
  const KymoRun made = runScript("DRAWINGINFO\nTitle\n\"House by the lake\"\nAuthor\nAnna\n"
                                 "Hyperlink\nhttps://example.invalid/house/\n\n"
                                 "saveas " +
                                 qdf + "\nsaveas " + dxf +
                                 "\n"
                                 "PANELDEMO\nInfo\nui window \"Drawing information\"\n"
                                 "ui snapshot " +
                                 path("info.png") + "\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  EXPECT_EQ(pictureSize(path("info.png")), std::make_pair(400, 280));
  for (const std::string& file : {qdf, dxf}) {
    SCOPED_TRACE(file);
    // The demo isn't loaded here, since DRAWINGINFO works without it. The empty line at the "New
    // value <Anna>" prompt gives no new author, and the next one ends the command. The stored name
    // showing up as the proposed value proves it was read from the file.
    const KymoRun reopened =
        run("DRAWINGINFO\nAuthor\n\n\nquit\n", "'" + file + "' -s '" + path("test.scr") + "'");
    EXPECT_EQ(reopened.exitCode, 0) << reopened.output;
    expectInOrder(reopened,
                  {"Title: House by the lake", "Author: Anna",
                   "Hyperlink base: https://example.invalid/house/", "New value <Anna>: "});
  }
}

TEST_F(KymoPanelsDialogScriptTest, TheOptionsDialogShowsTheDemosTabWithItsIconAndHelp)
{
  // OPTIONS is opened once with the demo loaded and once after it is unloaded, each time dumped
  // and cancelled. The first round must be closed before the unload line, which is a command and
  // not a ui line.
  const KymoRun run = runScript("OPTIONS\n"
                                "ui dump\n"
                                "ui click 57670\n"
                                "ui key F1\n"
                                "ui dump\n"
                                "ui click IDCANCEL\n"
                                "unload QorPanelsDemo\n"
                                "OPTIONS\n"
                                "ui dump\n"
                                "ui click IDCANCEL\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The Help button and F1 over it (no context-help file) both open the tab's topic.
  expectInOrder(run, {"\"Panels\" template=190", "tab 0 \"Panels\" selected",
                      "help kymo.chm#190\nhelp kymo.chm#190\n", "Options cancelled",
                      "QorPanelsDemo unloaded", "Options cancelled"});
  // The first OPTIONS dump does contain the tab, so the search begins at the unload message and
  // covers just the second one.
  EXPECT_EQ(run.output.find("tab 0 \"Panels\"", run.output.find("QorPanelsDemo unloaded")),
            std::string::npos);
}

// A line and a circle picked at the prompt become a custom grid of three
// segments: the line and the circle's two halves.
TEST_F(KymoPanelsDialogScriptTest, PickedLinesAndCirclesBecomeGridSegments)
{
  // The empty line after the second point ends the line command, and the one after "all" ends the
  // picking. The last answer, No, goes to the question about erasing the picked objects.
  const KymoRun run =
      runScript("line 0,0 10,0\n\ncircle 20,0 5\nPANELDEMO\nGridSegments\nall\n\nNo\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"Select the objects whose lines and arcs become grid segments: all",
                      "Erase the picked objects? [Yes/No] <No>: No", "Grid of 3 segments added."});
  EXPECT_EQ(run.output.find("segments::"), std::string::npos) << "the prompt ends in one colon";
}

/// In the style editor: a new style "Timber", a copy of the standard style
/// (proposed "Standard (2)"), "Timber" renamed "Oak" in the list, and
/// "Granite" imported from another drawing; the editor is left open.
std::string styleEditorScript(const std::string& other)
{
  // Each "ui dialog" line names the dialog that the lines after it are meant for, so it is
  // repeated whenever a nested dialog has closed. The path of the other drawing stands on a line
  // of its own, right after the click that asks for it. That drawing must already hold a style
  // "Granite". The caller decides the outcome by appending a click on OK or on Cancel.
  return "PANELDEMO\nStyles\n"
         "ui dialog 22858\n"
         "ui click 22743\nui dialog 22877\nui set 22942 Timber\nui click OK\n"
         "ui dialog 22858\nui select 22994 Standard\nui click 22729\n"
         "ui dialog 22877\nui click OK\n"
         "ui dialog 22858\nui edit 22994 Timber Oak\n"
         "ui click 22738\nui dialog 22859\nui click 22747\n" +
         other +
         "\n"
         "ui select 22984 Granite\nui click 22737\nui click OK\n"
         "ui dialog 22858\n";
}

TEST_F(KymoPanelsDialogScriptTest, TheStyleEditorsWorkIsKeptByOkInBothFormatsAndUndoneByCancel)
{
  const std::string other = path("other.qdf");
  // The drawing to import from is made first, with the style "Granite" that styleEditorScript
  // selects in it. The rest of the test depends on this file, so a failed run stops the test here.
  const KymoRun made = runScript("PANELDEMO\nStyles\nui dialog 22858\n"
                                 "ui click 22743\nui dialog 22877\nui set 22942 Granite\n"
                                 "ui click OK\nui dialog 22858\nui click OK\n"
                                 "saveas " +
                                 other + "\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  expectInOrder(made, {"Styles kept."});

  const std::string qdf = path("styles.qdf"), dxf = path("styles.dxf");
  // The picture is taken while the editor is still open, after the last edit and before OK. Both
  // saves come after OK, so they hold the styles as kept.
  const KymoRun kept =
      runScript(styleEditorScript(other) + "ui snapshot " + path("panels-styles.png") +
                "\nui click OK\nsaveas " + qdf + "\nsaveas " + dxf + "\n");
  ASSERT_EQ(kept.exitCode, 0) << kept.output;
  expectInOrder(kept, {"Styles kept."});
  for (const std::string& file : {qdf, dxf}) {
    SCOPED_TRACE(file);
    const KymoRun reopened = run("appload QorPanelsDemo\nPANELDEMO\nNames\nui click OK\nquit\n",
                                 "'" + file + "' -s '" + path("test.scr") + "'");
    EXPECT_EQ(reopened.exitCode, 0) << reopened.output;
    // Four names remain: Standard was there, Standard (2) is its copy, Granite was imported, and
    // Timber appears under its new name, Oak. A rename that made a second style instead would
    // leave Timber in the list as well.
    expectInOrder(reopened, {"Names marked: Granite, Oak, Standard, Standard (2)"});
  }

  const std::string before = path("before.qdf"), after = path("after.qdf");
  // Opening the editor gives the drawing its styles; a drawing that has them is kept as it was.
  const KymoRun undone = runScript("PANELDEMO\nStyles\nui dialog 22858\nui click Cancel\n"
                                   "saveas " +
                                   before + "\n" + styleEditorScript(other) +
                                   "ui click Cancel\nsaveas " + after + "\n");
  ASSERT_EQ(undone.exitCode, 0) << undone.output;
  expectInOrder(undone, {"No style changed."});
  // Byte for byte from the classes on: the header differs only in the next
  // handle, which the styles made and taken back have used up.
  const auto fromClasses = [this](const std::string& file) {
    const std::string bytes = read(file);
    // When the marker isn't found, find returns npos and substr would throw; cut down to the size,
    // the position is valid and gives an empty string.
    return bytes.substr(std::min(bytes.find("CLAS"), bytes.size()));
  };
  EXPECT_EQ(fromClasses("before.qdf"), fromClasses("after.qdf"))
      << "Cancel leaves the drawing as it was";
  // The length takes in the header too, which the comparison above leaves out: its bytes may
  // differ, but not its size.
  EXPECT_EQ(read("before.qdf").size(), read("after.qdf").size());
}

TEST_F(KymoPanelsDialogScriptTest, StylesExportedFromTheEditorAreInTheOtherDrawingsReopened)
{
  const std::string other = path("other.qdf"), fresh = path("fresh.dxf");
  // The other drawing is saved in a session of its own, so that the editor has an existing file to
  // open in the next one.
  const KymoRun made = runScript("saveas " + other + "\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  // "Timber" goes into other.qdf, saved when New closes it, then into a new
  // DXF drawing, saved at OK.
  const KymoRun exported =
      runScript("PANELDEMO\nStyles\nui dialog 22858\n"
                "ui click 22743\nui dialog 22877\nui set 22942 Timber\nui click OK\n"
                "ui dialog 22858\nui click 22738\nui dialog 22859\nui click 22747\n" +
                other +
                "\n"
                "ui select 22982 Timber\nui click 22735\n"
                "ui click 22743\n" +
                fresh +
                "\n"
                "ui answer yes\n"
                "ui dialog 22859\nui select 22982 Timber\nui click 22735\n"
                "ui click OK\nui answer yes\nui dialog 22858\nui click OK\n");
  ASSERT_EQ(exported.exitCode, 0) << exported.output;
  expectInOrder(exported, {"Styles kept."});
  const std::string otherDxf = path("other.dxf");
  // This part ends without quit, because the first use goes on to save the drawing and the second
  // one quits at once.
  const std::string names = "appload QorPanelsDemo\nPANELDEMO\nNames\nui click OK\n";
  // Saving other.qdf once more as DXF puts the exported style through a second format, so the loop
  // below reads a DXF file for both targets.
  const KymoRun reopened = run(names + "saveas " + otherDxf + "\nquit\n",
                               "'" + other + "' -s '" + path("test.scr") + "'");
  EXPECT_EQ(reopened.exitCode, 0) << reopened.output;
  expectInOrder(reopened, {"Names marked: Standard, Timber"});
  for (const std::string& file : {otherDxf, fresh}) {
    SCOPED_TRACE(file);
    const KymoRun again = run(names + "quit\n", "'" + file + "' -s '" + path("test.scr") + "'");
    EXPECT_EQ(again.exitCode, 0) << again.output;
    expectInOrder(again, {"Names marked: Standard, Timber"});
  }
}

TEST_F(KymoPanelsDialogScriptTest, TheCreateDialogSharesItsPlaceOnlyWhileTheUserAllowsIt)
{
  // The user's setting, as the next session reads it from the settings folder.
  const auto allowCommonPlaces = [this](bool allowed) {
    const std::string file = path("registry/HKEY_CURRENT_USER.reg");
    // Just the digit of this one entry is exchanged, and the rest of the settings, with the places
    // stored so far, is written back as it was. The pattern takes 0 or 1, so the call works
    // whatever the entry holds. The file must exist by then, which is why a session runs before
    // the first call.
    const std::string text =
        std::regex_replace(read("registry/HKEY_CURRENT_USER.reg"),
                           std::regex("\"UseCommonPositionForSimilarDialogs\"=dword:0000000[01]"),
                           std::string("\"UseCommonPositionForSimilarDialogs\"=dword:0000000") +
                               (allowed ? "1" : "0"));
    // The old text has been read in full before this line empties the file. The unnamed stream
    // closes at the end of the statement, so the change is on disk before the next session starts.
    std::ofstream(file, std::ios::binary) << text;
  };
  const auto opensAt = [](const KymoRun& run, const std::string& place) {
    // Matches the dump line of the dialog by class, upper left corner and title, and accepts any
    // far corner. The place goes into the pattern as it is, which works for plain "x,y" numbers.
    return std::regex_search(run.output,
                             std::regex("#32770 \\(" + place + "\\)-\\([0-9,]+\\) \"New wall\""));
  };
  const auto moveTo = [this](const std::string& place) {
    // The dump comes before the move, so the output tells where the dialog opened, that is, what
    // earlier sessions stored. The move then sets the place for a later session, and Cancel is
    // enough to keep it.
    return runScript("PANELDEMO\nCreateDialog\nui window \"New wall\"\nui dump\nui move " + place +
                     "\nui click Cancel\n");
  };
  // Shared: the place is kept under the common name.
  ASSERT_EQ(moveTo("40,50").exitCode, 0);
  allowCommonPlaces(false);
  // This session opens away from the shared 40,50 and then stores 60,70 as the dialog's own place.
  const KymoRun own = moveTo("60,70");
  ASSERT_EQ(own.exitCode, 0) << own.output;
  EXPECT_FALSE(opensAt(own, "40,50")) << "refused, the dialog has no place of its own yet\n"
                                      << own.output;
  allowCommonPlaces(true);
  // Allowed again, the dialog opens at 40,50: the move to 60,70 hasn't touched the shared place.
  // The shared place now becomes 80,90.
  const KymoRun shared = moveTo("80,90");
  EXPECT_TRUE(opensAt(shared, "40,50")) << shared.output;
  allowCommonPlaces(false);
  // The own place is still 60,70 although the shared one has moved on to 80,90, so the two are
  // kept side by side. The 80,90 passed here is not looked at afterwards.
  const KymoRun ownAgain = moveTo("80,90");
  EXPECT_TRUE(opensAt(ownAgain, "60,70")) << ownAgain.output;
}

TEST_F(KymoPanelsDialogScriptTest, TooltipsShowACutOffItemsFullTextAndAButtonsTip)
{
  const std::string picture = path("panels-tooltip.png");
  // The first two hovers are on the same list at heights 5 and 22, which are two different items,
  // and the third is on the button. A tip appears after a delay, so each hover is followed by a
  // wait before its dump. The picture is taken last and shows the button's tip.
  const KymoRun run = runScript("PANELDEMO\nTooltip\nui window Tooltips\n"
                                "ui hover 5801 30,5\nui wait 600\nui dump\n"
                                "ui hover 5801 30,22\nui wait 600\nui dump\n"
                                "ui hover 5802 5,5\nui wait 600\nui dump\n"
                                "ui snapshot " +
                                picture + "\nui click Close\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The window class is listed anew before each text, so every dump has to show a tip window of
  // its own, with the full text of the item hovered last.
  expectInOrder(run, {"tooltips_class32 (", ") \"Single swing door of the entrance hall\"",
                      "tooltips_class32 (", ") \"Double swing door to the garden\"",
                      "tooltips_class32 (", ") \"Chooses the style of new doors\""});
  // The doubled backslash makes this look for a backslash and an n in the output, not for a line
  // break.
  EXPECT_EQ(run.output.find("Door styles\\n"), std::string::npos) << "only the tip's line";
  EXPECT_GT(pictureSize(picture).first, 0);
}

} // namespace
