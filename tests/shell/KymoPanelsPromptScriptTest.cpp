// KymoPanelsPromptScriptTest.cpp - the create and modify prompts in the host
// program through the demo module: a box mass element placed beside its
// create dialog with a style named at the command line and kept through the
// native file and DXF; the style question's list, default, case and unknown
// names; picked mass elements changed beside the modify dialog in one undo
// step, and left byte for byte as they were when it is cancelled.
#include <fstream>

#include "KymoScriptFixture.h"

namespace {

// These tests drive the demo module's create and modify commands, where a command-line prompt and
// a dialog work on the same values at once. Script lines starting with "ui" go to the dialog and
// the others answer the prompt, so their order decides which side acts first. Fields 1221 to 1223
// hold width, depth and height in the create dialog, 1231 to 1233 in the modify dialog. Elements
// are picked by handle, which depends on what the script made before them. Results are read from
// the output, from a listing or from the saved files.
class KymoPanelsPromptScriptTest : public KymoScriptFixture {
protected:
  // Adds the loading of the demo module and the final quit, so callers pass only the lines
  // between, each ending in a newline. Nothing replaces {dir} here; file names have to be built
  // with path().
  KymoRun runScript(const std::string& script)
  {
    const std::string whole = "appload QorPanelsDemo\n" + script + "quit\n";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before run starts.
    std::ofstream(path("test.scr")) << whole;
    return run(whole, "new '" + path("plan.qdf") + "' -s '" + path("test.scr") + "'");
  }
  // Loads QorCore40 and not the demo module, so what is listed must come from the file without the
  // module that placed the box. The blank line after list makes it list the whole model space.
  KymoRun reopen(const std::string& file)
  {
    return run("appload QorCore40\nopen " + path(file) + "\nlist\n\nquit\n");
  }
};

/// A second style beside the standard one.
const std::string kTallStyle = "QorMassElemStyle\nTall\n\n\n";
/// Two boxes, 1E of depth 3 and 21 of depth 5, picked for the modify dialog.
const std::string kTwoBoxesModified = "QorMassElemAdd Box 0,0 2 3 4\n"
                                      "QorMassElemAdd Box 10,0 2 5 4\n"
                                      "PANELDEMO\nModify\n#1E\n#21\n\n"
                                      "ui window \"Change mass elements\"\n";

TEST_F(KymoPanelsPromptScriptTest, ABoxPlacedBesideItsDialogKeepsItsValuesThroughQdfAndDxf)
{
  // Apply hands the typed sizes to the waiting location prompt, which then still takes Style and a
  // point. Depth is never typed and so keeps its 1000, and the style typed as "tall" is reported
  // by its stored name, Tall.
  const KymoRun made = runScript(kTallStyle +
                                 "PANELDEMO\nCreateBox\n"
                                 "ui window \"New mass element\"\n"
                                 "ui set 1221 4\n"
                                 "ui set 1223 2.5\n"
                                 "ui click Apply\n"
                                 "Style\ntall\n"
                                 "5,6\n"
                                 "saveas " +
                                 path("box.qdf") + "\nsaveas " + path("box.dxf") + "\n");
  // A failed run stops the test here, since the files to reopen may not exist.
  ASSERT_EQ(made.exitCode, 0) << made.output;
  expectInOrder(made, {"Location or [Style] <0.0000,0.0000,0.0000>: DBOX",
                       "Style name or [?] <Standard>: tall",
                       "Mass element 1F placed: 4.0000 by 1000.0000 by 2.5000, style Tall."});
  for (const char* file : {"box.qdf", "box.dxf"}) {
    SCOPED_TRACE(file);
    const KymoRun reopened = reopen(file);
    ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
    expectInOrder(reopened, {"Mass element", "Location: (5.0000, 6.0000, 0.0000)", "Style: Tall",
                             "Width: 4.0000", "Depth: 1000.0000", "Height: 2.5000",
                             "1 object in model space."});
  }
}

// The palette lists the new box while its prompt waits; a value set there
// interrupts the prompt, which asks again with the dialog showing the value.
TEST_F(KymoPanelsPromptScriptTest, APaletteChangeReachesTheWaitingPromptAndItsDialog)
{
  // The leading quote runs palette inside the waiting prompt without ending PANELDEMO. The last
  // blank line accepts the offered location and places the box.
  const KymoRun made = runScript(kTallStyle +
                                 "PANELDEMO\nCreateBox\n"
                                 "Style\nstandard\n"
                                 "'palette dump\n"
                                 "'palette set Height 3\n"
                                 "ui window \"New mass element\"\n"
                                 "ui dump\n"
                                 "\n"
                                 "saveas " +
                                 path("box.qdf") + "\nsaveas " + path("box.dxf") + "\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  // The palette prints 1000 where the dialog shows 1000.0000. After the change only the height
  // differs in the dialog, and the box is placed with that 3.
  expectInOrder(
      made,
      {"Style name or [?] <Standard>: standard",
       "Command\n  Width = 1000\n  Depth = 1000\n  Height = 1000\n  StyleName = Standard\n",
       "Value: 3\nResuming PANELDEMO command.", "Edit id=1221 (105,12)-(228,33) \"1000.0000\"",
       "Edit id=1223 (105,68)-(228,89) \"3.0000\"",
       "placed: 1000.0000 by 1000.0000 by 3.0000, style Standard."});
  for (const char* file : {"box.qdf", "box.dxf"}) {
    SCOPED_TRACE(file);
    const KymoRun reopened = reopen(file);
    ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
    expectInOrder(reopened, {"Style: Standard", "Width: 1000.0000", "Height: 3.0000",
                             "1 object in model space."});
  }
}

// One way of answering the style question, with what must be printed and the style the box must
// end up with.
struct StyleAnswerCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  const char* answers; // after "Style" at the location prompt
  // Expected in this order, before the line that reports the placed box.
  std::vector<std::string> shown;
  const char* placedStyle;
  bool refused = false; // the answer named no style of the drawing
};

// Cases that first answer Tall move away from the default Standard. Only then does a kept Tall, or
// a return to Standard, show that the second answer did its work.
const StyleAnswerCase kStyleAnswerCases[] = {
    {"listKeywordListsTheNamesAndAsksAgain",
     "?\nTall\n",
     {"The style names of the drawing:\n  Standard\n  Tall\n",
      "Style name or [?] <Standard>: Tall"},
     "Tall"},
    {"enterKeepsTheCurrentName", "\n", {"Style name or [?] <Standard>: \n"}, "Standard"},
    {"enterKeepsAStyleChosenBefore", "Tall\nStyle\n\n", {"Style name or [?] <Tall>: \n"}, "Tall"},
    {"aNameInOtherCaseFindsItsStyle",
     "tall\nStyle\nstandard\n",
     {"Style name or [?] <Tall>: standard"},
     "Standard"},
    {"anUnknownNameIsSaidAndChangesNothing",
     "Tall\nStyle\nShort\n",
     {"The drawing has no style \"Short\"."},
     "Tall",
     true},
};

class KymoPanelsStyleAnswers : public KymoPanelsPromptScriptTest,
                               public ::testing::WithParamInterface<StyleAnswerCase> {};

TEST_P(KymoPanelsStyleAnswers, TheBoxTakesTheStyleTheAnswersChose)
{
  const StyleAnswerCase& c = GetParam();
  // The answers must end back at the location prompt, because the added blank line is meant to
  // accept the location. For enterKeepsTheCurrentName, the first blank line after Style keeps
  // Standard and the second places the box.
  const KymoRun run = runScript(kTallStyle + "PANELDEMO\nCreateBox\nStyle\n" + c.answers + "\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::vector<std::string> texts = c.shown;
  // The full stop ends the name, so a longer style name starting the same way does not match.
  texts.push_back(std::string("style ") + c.placedStyle + ".");
  expectInOrder(run, texts);
  // Compares two truth values, so the message must appear in the refused case and must be absent
  // in the others.
  EXPECT_EQ(run.output.find("The drawing has no style") != std::string::npos, c.refused)
      << run.output;
}

INSTANTIATE_TEST_SUITE_P(Cases, KymoPanelsStyleAnswers, ::testing::ValuesIn(kStyleAnswerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KymoPanelsPromptScriptTest, OkInTheCreateDialogLeavesThePlacingToTheCommandLine)
{
  // OK reaches the prompt as DBOX, just as Apply does, and the prompt asks again. The box is
  // placed only when 2,2 answers it, with the 6 as its depth.
  const KymoRun run = runScript("PANELDEMO\nCreateBox\n"
                                "ui window \"New mass element\"\n"
                                "ui set 1222 6\n"
                                "ui click OK\n"
                                "2,2\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"Location or [Style] <0.0000,0.0000,0.0000>: DBOX",
                      "Location or [Style] <0.0000,0.0000,0.0000>: 2,2",
                      "placed: 1000.0000 by 6.0000 by 1000.0000"});
}

TEST_F(KymoPanelsPromptScriptTest, CancelInTheCreateDialogPlacesNothing)
{
  // The script goes on after the cancelled command, so list can show that the drawing is still
  // empty.
  const KymoRun run = runScript("PANELDEMO\nCreateBox\n"
                                "ui window \"New mass element\"\n"
                                "ui click Cancel\n"
                                "list\n\n");
  EXPECT_EQ(run.exitCode, 1) << "a cancelled command fails the script: " << run.output;
  expectInOrder(run, {"*Cancel*", "0 objects in model space."});
  EXPECT_EQ(run.output.find("placed:"), std::string::npos) << run.output;
}

TEST_F(KymoPanelsPromptScriptTest, TheModifyDialogShowsVaryingSizesAndWritesOnlyWhatWasTyped)
{
  // Both boxes are 2 wide but 3 and 5 deep, so width shows a number and depth shows *VARIES*. OK
  // must leave that untouched depth field out of what it writes.
  const KymoRun run = runScript(kTwoBoxesModified + "ui dump\n"
                                                    "ui set 1231 7\n"
                                                    "ui click OK\n"
                                                    "list\n\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"Edit id=1231 (105,12)-(228,33) \"2.0000\"",
                      "Edit id=1232 (105,40)-(228,61) \"*VARIES*\"", "2 mass elements changed.",
                      // Each keeps its own depth: only the typed width was written.
                      "Handle = 1E", "Width: 7.0000", "Depth: 3.0000", "Handle = 21",
                      "Width: 7.0000", "Depth: 5.0000"});
}

TEST_F(KymoPanelsPromptScriptTest, AStyleNamedAtTheModifyPromptGoesToEverySelectedElement)
{
  // The boxes are made before the style so that their handles are 1E and 21. With the style made
  // first, the box in the first test gets 1F, and #1E would not pick a box.
  const KymoRun run = runScript("QorMassElemAdd Box 0,0 2 3 4\n"
                                "QorMassElemAdd Box 10,0 2 5 4\n" +
                                kTallStyle +
                                "PANELDEMO\nModify\n#1E\n#21\n\n"
                                "Style\n?\ntall\n"
                                "ui window \"Change mass elements\"\n"
                                "ui dump\n"
                                "\n"
                                "list\n\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // After ? the same question comes again, still offering Standard. The name typed next shows in
  // the open dialog before the blank line finishes the command.
  expectInOrder(run, {"Change [Style] <done>: Style", "Style name or [?] <Standard>: ?",
                      "The style names of the drawing:\n  Standard\n  Tall\n",
                      "Style name or [?] <Standard>: tall",
                      "Static id=1234 (105,100)-(228,114) \"Tall\"",
                      "Change [Style] <done>: \n2 mass elements changed.", "Handle = 1E",
                      "Style: Tall", "Handle = 21", "Style: Tall"});
}

// Elements of one style are offered it: Enter at the style question keeps
// it. Elements of several styles are offered the first.
TEST_F(KymoPanelsPromptScriptTest, TheModifyPromptsStyleQuestionOffersTheElementsStyle)
{
  // The first PANELDEMO gives both boxes Tall. In the second, one blank line accepts the offered
  // Tall and the next finishes the command.
  const KymoRun run = runScript("QorMassElemAdd Box 0,0 2 3 4\n"
                                "QorMassElemAdd Box 10,0 2 5 4\n" +
                                kTallStyle +
                                "PANELDEMO\nModify\n#1E\n#21\n\n"
                                "Style\ntall\n\n"
                                "PANELDEMO\nModify\n#1E\n#21\n\n"
                                "Style\n\n\n"
                                "list\n\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"Style name or [?] <Standard>: tall", "2 mass elements changed.",
                      "Style name or [?] <Tall>: \n", "2 mass elements changed.", "Style: Tall",
                      "Style: Tall"});
  // Enter must not be looked up as an empty style name.
  EXPECT_EQ(run.output.find("The drawing has no style"), std::string::npos) << run.output;
}

TEST_F(KymoPanelsPromptScriptTest, ApplyAndOkOfTheModifyDialogAreUndoneAsOneStep)
{
  // Apply writes the width and OK the height, in one run of the command. The listing before the
  // undo proves that both arrived, and the one after it that a single undo takes both back.
  const KymoRun run = runScript(kTwoBoxesModified + "ui set 1231 7\n"
                                                    "ui click Apply\n"
                                                    "ui set 1233 9\n"
                                                    "ui click OK\n"
                                                    "list\n\n"
                                                    "undo\n\n"
                                                    "list\n\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The boxes are still listed after the undo with their first sizes, 2 and 4, so the commands
  // that added them were not undone.
  expectInOrder(run,
                {"2 mass elements changed.", "Width: 7.0000", "Height: 9.0000", "Width: 7.0000",
                 "Height: 9.0000", "Undone: PANELDEMO", "Handle = 1E", "Width: 2.0000",
                 "Height: 4.0000", "Handle = 21", "Width: 2.0000", "Height: 4.0000"});
}

TEST_F(KymoPanelsPromptScriptTest, CancelOfTheModifyDialogLeavesTheSavedDrawingByteForByte)
{
  // The height is typed but never applied, so Cancel has to drop it without leaving a trace in the
  // drawing.
  const KymoRun run = runScript("QorMassElemAdd Box 0,0 2 3 4\n"
                                "saveas " +
                                path("before.qdf") +
                                "\nPANELDEMO\nModify\n#1E\n\n"
                                "ui window \"Change mass elements\"\n"
                                "ui set 1233 9\n"
                                "ui click Cancel\n"
                                "saveas " +
                                path("after.qdf") + "\n");
  EXPECT_EQ(run.exitCode, 1) << "a cancelled command fails the script: " << run.output;
  // "Saved" must follow the cancel, which shows that the second file was written afterwards.
  expectInOrder(run, {"*Cancel*", "Saved"});
  EXPECT_EQ(run.output.find("changed."), std::string::npos) << run.output;
  const std::string before = read("before.qdf");
  // Two empty texts would compare equal and prove nothing.
  ASSERT_FALSE(before.empty());
  // This also requires the native format to write the same bytes for an unchanged drawing, so
  // anything that differs from save to save, such as a time, would fail here.
  EXPECT_EQ(read("after.qdf"), before);
}

} // namespace
