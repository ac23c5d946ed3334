// KymoUiScriptTest.cpp - "ui" lines in host scripts: a dialog answered by
// the lines after it, its dump and picture, and unanswered dialogs in
// lenient and strict mode.
#include <cairo.h>

#include <cstdlib>

#include "KymoScriptFixture.h"

namespace {

// Feeds "ui" lines to the host as a scripted user and checks what the host prints, the pictures it
// writes and the settings it keeps. A line that opens a dialog is followed by the lines that
// answer it, so their order is part of each test: a dump shows the dialog as the lines before it
// left it. The fixture points QOR_RESOURCE_DIR at the test templates while a test runs. Dialogs
// end with 1 for OK and 2 for Cancel, the values of IDOK and IDCANCEL.
class KymoUiScriptTest : public KymoScriptFixture {
protected:
  void SetUp() override
  {
    KymoScriptFixture::SetUp();
    // The last argument makes setenv overwrite. With 0, the value that TearDown set after the test
    // before would stay, and the test templates would not be used.
    setenv("QOR_RESOURCE_DIR", KYMO_UI_TEST_RESOURCES, 1);
  }
  void TearDown() override
  {
    // The environment belongs to the whole test process, so the variable is set back for tests of
    // other fixtures that run after this one.
    setenv("QOR_RESOURCE_DIR", KYMO_RESOURCES, 1);
    KymoScriptFixture::TearDown();
  }
};

TEST_F(KymoUiScriptTest, ScriptAnswersTheDialogItOpens)
{
  // The local variable run hides the inherited method from its own initializer on, so the call
  // needs this->. Tests that name their result otherwise call run directly. The second dump comes
  // after Enter has ended the dialog and must not spoil the exit code.
  const KymoRun run = this->run("ui open QorUiTest 100\n"
                                "ui set 1001 \"Party wall\"\n"
                                "ui check 1004\n"
                                "ui dump\n"
                                "ui snapshot " +
                                path("wall.png") +
                                "\n"
                                "ui key Enter\n"
                                "ui dump\n"
                                "quit\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("  Edit id=1001 (88,12)-(314,33) \"Party wall\""), std::string::npos)
      << run.output;
  // One line proves two effects of "ui check": the button is checked and it has the focus. The
  // dump keeps the ampersand of the caption.
  EXPECT_NE(run.output.find("  Button id=1004 (12,72)-(187,90) \"&Bearing wall\" focus checked"),
            std::string::npos);
  // Enter ends the dialog as its OK button would.
  EXPECT_NE(run.output.find("ui: dialog 100 ended with 1"), std::string::npos);
  // Cairo returns a surface even when the file is missing or broken, so failure shows in the
  // status and not as a null pointer. The destroy below is therefore right in both cases.
  cairo_surface_t* picture = cairo_image_surface_create_from_png(path("wall.png").c_str());
  EXPECT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(picture), 332);
  cairo_surface_destroy(picture);
}

TEST_F(KymoUiScriptTest, ClassLibraryDialogsAndSheetsSayWhatTheyExchanged)
{
  // One template id opens a dialog, two open a sheet with a page for each. Control 12320 is the
  // sheet's tab control: Display has to be selected before 1301 on that page is checked.
  const KymoRun run = this->run("ui exchange QorUiTest 105\n"
                                "ui set 1101 2750\n"
                                "ui set 1102 \"Fire wall\"\n"
                                "ui click IDOK\n"
                                "ui exchange QorUiTest 106 107\n"
                                "ui set 1201 A-WALL-EXT\n"
                                "ui select 12320 Display\n"
                                "ui check 1301\n"
                                "ui click IDOK\n"
                                "ui exchange QorUiTest 105\n"
                                "ui click IDCANCEL\n"
                                "quit\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The line breaks inside the strings matter: the exchanged values must follow the ending line at
  // once and in this order. For the sheet, the values of both pages come after one ending line.
  for (const char* line : {"ui: dialog 105 ended with 1\nui: 1101 = 2750\nui: 1102 = Fire wall",
                           "ui: sheet QorUiTest ended with 1\nui: 1201 = A-WALL-EXT\nui: 1301 = 1",
                           "ui: dialog 105 ended with 2\n"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  // Two failures in one run: a template that does not exist, and a call without any template id.
  // The second message can only appear if the host went on after the first.
  const KymoRun missing = this->run("ui exchange QorUiTest 4242\nui exchange QorUiTest\nquit\n");
  EXPECT_NE(missing.output.find("no resource 4242.dlg"), std::string::npos) << missing.output;
  EXPECT_EQ(missing.output.find("ui: dialog 4242 ended"), std::string::npos);
  EXPECT_NE(missing.output.find("ui: usage: ui exchange MODULE TEMPLATE-ID [TEMPLATE-ID ...]"),
            std::string::npos);
}

TEST_F(KymoUiScriptTest, UnansweredDialogIsCancelledAndStrictModeFails)
{
  // The line after the open is quit, which is no "ui" line and so no answer. In lenient mode the
  // dialog is cancelled, giving 2, and the script still ends with exit code 0.
  const KymoRun lenient = run("ui open QorUiTest 101\nquit\n");
  EXPECT_EQ(lenient.exitCode, 0) << lenient.output;
  EXPECT_NE(lenient.output.find("ui: no scripted answer for dialog 101"), std::string::npos)
      << lenient.output;
  EXPECT_NE(lenient.output.find("ui: dialog 101 ended with 2"), std::string::npos);
  // The same two lines as before, but strict mode is switched on ahead of the open and turns the
  // missing answer into a failing exit code.
  const KymoRun strict = run("ui strict on\nui open QorUiTest 101\nquit\n");
  EXPECT_NE(strict.exitCode, 0) << strict.output;
}

TEST_F(KymoUiScriptTest, BadLinesSayWhy)
{
  // The wrong click must leave the dialog open, because the IDCANCEL after it is what ends it with
  // 2. The remaining bad lines each get their own message, so one bad line does not stop the
  // script.
  const KymoRun run =
      this->run("ui open QorUiTest 100\nui click 4242\nui click IDCANCEL\nui open NoModule 1\n"
                "ui open QorUiTest 0\nui wobble\nquit\n");
  EXPECT_NE(run.output.find("ui: no control 4242 in \"Wall properties\""), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("ui: dialog 100 ended with 2"), std::string::npos);
  EXPECT_NE(run.output.find("ui: no resource module NoModule"), std::string::npos);
  // Zero lies just below the allowed range, so it is refused as a number before a template is
  // looked for.
  EXPECT_NE(run.output.find("ui: a template id is a number from 1 to 65535: 0"), std::string::npos);
  EXPECT_NE(run.output.find("ui: unknown action wobble"), std::string::npos);
}

TEST_F(KymoUiScriptTest, ScriptReachesTheCommonControls)
{
  // The drag runs from 2,2 to 32,22, which is 30 across and 20 down. The select names an item that
  // control 4002 lacks; it must be reported without ending the dialog or the script.
  const KymoRun run = this->run("ui open QorUiTest 104\n"
                                "ui drag 4010 2,2 32,22\n"
                                "ui hover 4014 3,3\n"
                                "ui select 4002 Plan\n"
                                "ui dump\n"
                                "ui click IDOK\n"
                                "quit\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The size box made the dialog 30 by 20 pixels larger.
  EXPECT_NE(run.output.find("#32770 (348,325)-(962,719) \"Every control\""), std::string::npos)
      << run.output;
  // Order is not checked here, only presence. The deeper indent marks a child or a detail of the
  // control above it, as with the header inside the list view. The space after an id keeps 4001
  // from matching a longer number.
  for (const char* line :
       {"  SysListView32 id=4001 ", "    SysHeader32 id=0 ", "  SysTreeView32 id=4004 ",
        "  msctls_updown32 id=4008 ", "    position 0 of 100..0\n", "  msctls_statusbar32 id=4011 ",
        "    part 0 \"\" -1\n"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line;
  EXPECT_NE(run.output.find("ui: control 4002 has no item Plan"), std::string::npos);
  EXPECT_NE(run.output.find("ui: dialog 104 ended with 1"), std::string::npos);
}

// A module's pane on each drawing's status bar: the scripted user finds the
// bar by its drawing's name, sees the pane in the dump and clicks it.
TEST_F(KymoUiScriptTest, AModulesStatusBarPaneShowsInTheDumpAndHearsItsClick)
{
  // The status bars of both drawings have the id 59393, so "ui window" must choose the drawing
  // before the mouse line. The same click at 5,5 then has to name Drawing1 the first time and
  // Drawing2 the second.
  const KymoRun run = runWithTestModules("appload QorTestStatusPane\n"
                                         "ui window Drawing1.qdf\n"
                                         "ui dump\n"
                                         "ui mouse 59393 5,5\n"
                                         "new\n"
                                         "ui window Drawing2.qdf\n"
                                         "ui mouse 59393 5,5\n"
                                         "quit\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"\"Drawing1.qdf\"", "\"Test pane\"",
                      "The test pane of \"Drawing1.qdf\" was clicked.",
                      "The test pane of \"Drawing2.qdf\" was clicked."});
}

TEST_F(KymoUiScriptTest, OptionsDialogShowsAModulesTabThatOkKeepsAndCancelLeavesAlone)
{
  // The first OPTIONS runs before the module is loaded, so the dialog must also open and cancel
  // without the module's tab. The dump in the second comes before any change, which is why Apply
  // is still disabled there.
  const KymoRun taken = runWithTestModules("OPTIONS\n"
                                           "ui click IDCANCEL\n"
                                           "appload QorTestOptions\n"
                                           "OPTIONS\n"
                                           "ui dump\n"
                                           "ui set 1201 Gridline\n"
                                           "ui check 1202\n"
                                           "ui click IDOK\n"
                                           "quit\n");
  EXPECT_EQ(taken.exitCode, 0) << taken.output;
  expectInOrder(taken, {"Options cancelled", "\"Options\"", "template=120", "Edit id=1201 ",
                        "tab 0 \"Test\" selected", "\"&Apply\" disabled", "Options taken"});
  // Kept whole, not just searched, so that the cancelled run below can be compared with it.
  const std::string settings = read("registry/HKEY_CURRENT_USER.reg");
  EXPECT_NE(settings.find("\"Name\"=\"Gridline\""), std::string::npos) << settings;

  // The next time the tab shows what was kept; cancelled, the settings file stays as it was.
  const KymoRun cancelled = runWithTestModules("appload QorTestOptions\n"
                                               "OPTIONS\n"
                                               "ui dump\n"
                                               "ui set 1201 Other\n"
                                               "ui check 1202 off\n"
                                               "ui click IDCANCEL\n"
                                               "quit\n");
  EXPECT_EQ(cancelled.exitCode, 0) << cancelled.output;
  // This run has set nothing before its dump, so the name and the check mark can only come from
  // what the first run saved.
  expectInOrder(cancelled, {"Edit id=1201 (88,12)-(298,33) \"Gridline\"",
                            "\"&Snap to grid\" checked", "Options cancelled"});
  // Comparing the whole file also catches a write to some other setting.
  EXPECT_EQ(read("registry/HKEY_CURRENT_USER.reg"), settings);
}

TEST_F(KymoUiScriptTest, OptionsTabChangedLightsApplyAndARefusedValueKeepsTheDialogOpen)
{
  // Control 12321 is the Apply button. The three dumps show the dialog after a change, after Apply
  // and after the refused empty name. "ui answer OK" closes the message about the name, and only
  // then do the lines reach the dialog again.
  const KymoRun r = runWithTestModules("appload QorTestOptions\n"
                                       "OPTIONS\n"
                                       "ui set 1201 Gridline\n"
                                       "ui dump\n"
                                       "ui click 12321\n"
                                       "ui dump\n"
                                       "ui set 1201 \"\"\n"
                                       "ui click IDOK\n"
                                       "ui answer OK\n"
                                       "ui dump\n"
                                       "ui click IDCANCEL\n"
                                       "quit\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The line break right after the first Apply tells an enabled button from the disabled one that
  // follows. The empty field with the focus shows that the dialog stayed open at the refused
  // value.
  expectInOrder(r, {"\"&Apply\"\n", "\"&Apply\" disabled", "A name is needed.", "\"Options\"",
                    "Edit id=1201 (88,12)-(298,33) \"\" focus", "Options cancelled"});
  // Apply kept the first name; the refused one was never written.
  const std::string settings = read("registry/HKEY_CURRENT_USER.reg");
  // The dialog was cancelled in the end, so this also shows that Cancel does not take back what
  // Apply has written.
  EXPECT_NE(settings.find("\"Name\"=\"Gridline\""), std::string::npos) << settings;
  EXPECT_EQ(settings.find("\"Name\"=\"\""), std::string::npos);
}

TEST_F(KymoUiScriptTest, ColorAloneOpensTheTrueColourPickDialogTheScriptAnswers)
{
  // The second COLOR shows the colour the first one set and refuses 300, which is above 255; the
  // message is answered before the dialog is cancelled. The last one has no "ui" line after it, so
  // it asks at the command line, where the empty line keeps BYBLOCK.
  const KymoRun r = run("COLOR\n"
                        "ui set 1001 255,128,0\n"
                        "ui click IDOK\n"
                        "COLOR\n"
                        "ui dump\n"
                        "ui set 1001 300\n"
                        "ui click IDOK\n"
                        "ui answer ok\n"
                        "ui click IDCANCEL\n"
                        "COLOR\n"
                        "ui select 1001 BYBLOCK\n"
                        "ui key Enter\n"
                        "color\n"
                        "\n"
                        "quit no\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r,
                {"Current color: 255,128,0", "\"Select Color\"",
                 "ComboBox id=1001 (123,12)-(314,33) \"255,128,0\" focus", "\"BYLAYER (7)\"",
                 "Give BYLAYER, BYBLOCK or an index from 1 to 255 or red,green,blue from 0 to 255.",
                 "Current color: BYBLOCK",
                 // With no scripted user at the screen it asks at the command line.
                 "New current color [BYLAYER/BYBLOCK] or 1-255 <BYBLOCK>: "});
  EXPECT_EQ(r.output.find("Current color: 300"), std::string::npos);
}

TEST_F(KymoUiScriptTest, OptionsTabComesEachTimeTheDialogOpensAndGoesWithItsModule)
{
  const KymoRun r = runWithTestModules("appload QorTestOptions\n"
                                       "OPTIONS\n"
                                       "ui dump\n"
                                       "ui click IDCANCEL\n"
                                       "OPTIONS\n"
                                       "ui dump\n"
                                       "ui click IDCANCEL\n"
                                       "unload QorTestOptions\n"
                                       "OPTIONS\n"
                                       "ui dump\n"
                                       "ui click IDCANCEL\n"
                                       "quit\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // A second opening gets a tab again; once the module is gone, none.
  expectInOrder(r, {"tab 0 \"Test\"", "Options cancelled", "tab 0 \"Test\"", "Options cancelled",
                    "\"Options\"", "Options cancelled"});
  // The last title belongs to the dump made after the unload. Searching from there leaves out the
  // tabs of the two earlier dialogs, which would otherwise make the check fail.
  const std::size_t last = r.output.rfind("\"Options\"");
  EXPECT_EQ(r.output.find("tab 0", last), std::string::npos) << r.output.substr(last);
}

TEST_F(KymoUiScriptTest, OptionsTabRefusingToBeLeftStaysInFront)
{
  // The same select is tried twice: with an empty name the tab must refuse to be left, and with
  // Gridline it must let go. Nothing else differs between the two dumps.
  const KymoRun r = runWithTestModules("appload QorTestOptions\n"
                                       "OPTIONS\n"
                                       "ui set 1201 \"\"\n"
                                       "ui select 12320 More\n"
                                       "ui dump\n"
                                       "ui set 1201 Gridline\n"
                                       "ui select 12320 More\n"
                                       "ui dump\n"
                                       "ui click IDCANCEL\n"
                                       "quit\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // In the first dump Test is selected and the line of More ends without that word. Only the
  // second dump may show template 121, the page of More.
  expectInOrder(r, {"tab 0 \"Test\" selected", "tab 1 \"More\"\n", "template=121",
                    "tab 1 \"More\" selected", "Options cancelled"});
}

} // namespace
