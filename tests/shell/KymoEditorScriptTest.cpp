// KymoEditorScriptTest.cpp - the editor as a script meets it: selection
// modes at "Select objects:", system variables, transparent commands, help,
// context menus and the file dialog.
#include "KymoScriptFixture.h"
#include "QorTestBuildPath.h"

#include <sstream>
#include <vector>

namespace {

class KymoEditorScriptTest : public KymoScriptFixture {
protected:
  /// Runs the script with the test modules on the module path; fails unless the
  /// texts show in the output in this order.
  void runExpectingInOrder(const std::string& script, const std::vector<std::string>& texts)
  {
    expectInOrder(runWithTestModules(script), texts);
  }
};

/// Four lines: 17 and 18 near the origin, 19 crossing x = 5, 1A far away.
const std::string kLines = "line 0,0 1,1\n\nline 2,0 2,2\n\nline 4,0 6,0\n\nline 50,50 51,50\n\n";

TEST_F(KymoEditorScriptTest, SelectionModesPickWhatTheyShould)
{
  const struct {
    const char* answers;
    const char* erased;
  } cases[] = {
      {"W -1,-1 3,3", "2 erased."},
      {"C 3,-1 5,1", "1 erased."},
      {"F 0.5,-1 0.5,3 3,1\n", "2 erased."},
      {"WP -1,-1 1.5,-1 1.5,2 -1,2\n", "1 erased."},
      {"CP 5,-1 5,1 7,1\n", "1 erased."},
      {"ALL R #1D", "3 erased."},
      {"2,1 L", "2 erased."},
      {"#1A #1A 1B", "2 erased."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    const KymoRun r = run(kLines + "erase " + c.answers + "\n\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(c.erased), std::string::npos) << r.output;
  }
}

TEST_F(KymoEditorScriptTest, EraseLeavesWhatLiesOnALockedLayer)
{
  const KymoRun r = run("layer new L1 set L1 lock L1\n\nline 0,0 1,1\n\nlayer set 0\n\n"
                        "line 2,0 2,2\n\nerase all\n\nlist\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"1 erased.", "1 on a locked layer.", "Line"});
  EXPECT_EQ(r.output.find("Can't erase"), std::string::npos) << r.output;
}

TEST_F(KymoEditorScriptTest, VariablesAreSetByNameOrSetvar)
{
  const KymoRun r = run("lunits\n4\nsetvar luprec 9\ncmdnames\nx\nsetvar NOPE\n");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("Invalid value for LUPREC: it takes an integer from 0 to 8."),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("CMDNAMES is read-only."), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Unknown variable \"NOPE\"."), std::string::npos) << r.output;
}

TEST_F(KymoEditorScriptTest, TransparentSetvarChangesHowThePromptReads)
{
  // Architectural units, set inside the radius prompt, read feet and inches.
  const KymoRun r = run("circle 0,0 'setvar lunits 4 1'6\"\nlist\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Resuming CIRCLE command."), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("radius 1'-6\""), std::string::npos) << "listed in the units too\n"
                                                               << r.output;
}

TEST_F(KymoEditorScriptTest, TypedPointsAreInTheUcs)
{
  // Origin 10,0, then turned so its x axis is the world's y: a line, a
  // circle and a selection window all read in it.
  const KymoRun r = run("ucs 10,0\n\nline 0,0 1,0\n\nucs z 90\nline 0,0 @1,0\n\n"
                        "circle 2,0 1\nerase W -1,-1 1.5,1.5\n\nlist\n\nucs 0,0 0,1\n"
                        "ucs 0,0 0,0\nucs w\nline 0,0 1,1\n\nlist\n\n");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  const auto erased = r.output.find("2 erased.");
  const auto circle = r.output.find("center point, X=10.0000 Y=2.0000 Z=0.0000", erased);
  const auto refused = r.output.find(
      "The point on the x axis must lie off the origin in the current plane.", circle);
  const auto world = r.output.find("to point,   X=1.0000 Y=1.0000 Z=0.0000", refused);
  EXPECT_NE(erased, std::string::npos) << r.output;
  EXPECT_NE(circle, std::string::npos) << r.output;
  EXPECT_NE(refused, std::string::npos) << r.output;
  EXPECT_NE(world, std::string::npos) << r.output;
}

TEST_F(KymoEditorScriptTest, LispExpressionsAnswerPrompts)
{
  const KymoRun r = run("(setq p (list 5 5))\nline !p (list 6 6 0)\n\n"
                        "circle (list 0 0) (quote 2)\ntext 0,0 1 0 (list 1 2)\n"
                        "(command \"line\" (list 7 7) (list 8 8) nil \"circle\" p 3)\nlist\n\n"
                        "line (car p) 1,1\n");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("to point,   X=6.0000 Y=6.0000 Z=0.0000"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("radius 2.0000"), std::string::npos) << r.output;
  // (command ...) runs commands, its values answering their prompts.
  EXPECT_NE(r.output.find("from point, X=7.0000 Y=7.0000 Z=0.0000"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("center point, X=5.0000 Y=5.0000 Z=0.0000\n  radius 3.0000"),
            std::string::npos)
      << r.output;
  // A text prompt takes "(" as text; a failing expression is refused and asked again.
  EXPECT_NE(r.output.find("Text: \"(list 1 2)\""), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("; error: no function definition: CAR"), std::string::npos) << r.output;
}

/// The "[...]" lines a watching module printed, in order.
std::vector<std::string> heard(const std::string& output)
{
  std::vector<std::string> lines;
  std::istringstream text(output);
  for (std::string line; std::getline(text, line);)
    if (line.starts_with('['))
      lines.push_back(line);
  return lines;
}

TEST_F(KymoEditorScriptTest, InputRequestsAndEditorEventsAreHeardInOrder)
{
  ASSERT_EQ(run("saveas " + path("b.qdf") + "\n").exitCode, 0);
  setenv("QOR_MODULE_PATH", KYMO_TEST_MODULES, 1);
  const KymoRun r = run("saveas " + path("a.qdf") + "\nappload QorTestWatch\n" +
                        "line 0,0 1,0\n\n#1A\n^C\ncircle 0,0 drag 1,0\n1\n"
                        "hatch ANSI31 2 0 L\n\ncolor byl\nerase W -1,-1 2,2\n\nopen " +
                        path("b.qdf") + "\nquit n\n");
  unsetenv("QOR_MODULE_PATH");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const std::vector<std::string> expected = {
      "[begin quiescent]", "[end quiescent]", "[command LINE]", "[begin point]", "[end point]",
      "[begin point]", "[end point]", "[begin point]", "[end point]", "[begin quiescent]",
      // A pick and a cancel with no command running keep the command line waiting.
      "[pick-first modified]", "[pick-first modified]", "[end quiescent]", "[command CIRCLE]",
      "[begin point]", "[end point]", "[begin drag]", "[end drag]", "[begin quiescent]",
      "[end quiescent]", "[command HATCH]", "[begin string]", "[end string]",
      "[begin scale factor]", "[end scale factor]", "[begin angle]", "[end angle]", "[begin ssget]",
      "[add 1]", "[end ssget 5100 1]", "[begin quiescent]", "[end quiescent]", "[command COLOR]",
      "[begin color]", "[end color 256]", "[begin quiescent]", "[end quiescent]", "[command ERASE]",
      "[begin ssget]", "[begin point]", "[end point]", "[begin corner]", "[end corner]", "[add 3]",
      "[end ssget 5100 3]", "[begin quiescent]", "[end quiescent]", "[command OPEN]",
      "[begin string]", "[end string]", "[begin open]", "[end open]", "[begin quiescent]",
      "[end quiescent]", "[command QUIT]", "[begin keyword]", "[end keyword]"};
  EXPECT_EQ(heard(r.output), expected) << r.output;
}

TEST_F(KymoEditorScriptTest, EachDrawingKeepsItsPickFirstAndPreviousSelection)
{
  // A pick with no command running selects for the next command that takes
  // it; each drawing keeps its own, and its own previous set.
  const KymoRun r = run("line 0,0 1,1\n\nline 2,0 2,2\n\nerase W 1.5,-1 3,3\n\nundo 1\n#1A\n"
                        "new\nline 5,5 6,6\n\nerase P\n\npick 5.5,5.5\ndrawings 1\nerase\nlist\n\n"
                        "drawings 2\nerase\nlist\n\nquit n n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The new drawing has no previous set: the first drawing's is not its own.
  const auto none = r.output.find("0 erased.");
  const auto first = r.output.find("\"Drawing1.qdf\" is current.", none);
  const auto kept = r.output.find("from point, X=2.0000 Y=0.0000 Z=0.0000", first);
  const auto second = r.output.find("\"Drawing2.qdf\" is current.", kept);
  const auto erased = r.output.find("1 erased.", second);
  EXPECT_NE(none, std::string::npos) << r.output;
  EXPECT_NE(kept, std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("from point, X=0.0000 Y=0.0000 Z=0.0000", first), std::string::npos)
      << r.output;
  EXPECT_NE(erased, std::string::npos) << r.output;
  EXPECT_NE(r.output.find("0 objects in model space.", erased), std::string::npos) << r.output;
}

TEST_F(KymoEditorScriptTest, ChangedDrawingsAreNotDiscardedWithoutAsking)
{
  const struct {
    const char* name;
    std::string script;
    int exitCode;
    std::string shown;
  } cases[] = {
      {"cancelKeepsIt", "line 0,0 1,1\n\nclose c\nlist\n\n", 1, "1 object in model space."},
      {"enterSavesUnderAName", "line 0,0 1,1\n\nclose\n\n" + path("b.qdf") + "\n", 0,
       "Saved \"" + path("b.qdf") + "\"."},
      {"noDiscards", "line 0,0 1,1\n\nclose n\nlist\n\n", 0, "0 objects in model space."},
      {"savedAsksNothing", "line 0,0 1,1\n\nsaveas " + path("c.qdf") + "\nclose\nlist\n\n", 0,
       "0 objects in model space."},
      {"quitCancelled", "color 3\nquit c\nlist\n\n", 1, "Quit cancelled"},
      {"inputEnds", "line 0,0 1,1\n\n", 0,
       "The input ended: changes to \"Drawing1.qdf\" are not saved."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KymoRun r = run(c.script);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
    EXPECT_NE(r.output.find(c.shown), std::string::npos) << r.output;
  }
}

TEST_F(KymoEditorScriptTest, DrawingsSwitchWithTheirOwnUndo)
{
  // A line in the first drawing, a circle in a second; undo in the first
  // takes back the line only.
  const KymoRun r =
      run("line 0,0 1,1\n\nnew\ncircle 0,0 2\ndrawings\n\ndrawings 1\nundo 1\nlist\n\n"
          "drawings 2\nlist\n\nclose n\nlist\n\ndrawings 9\n");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  const auto listed = r.output.find("* 2  Drawing2.qdf");
  const auto first = r.output.find("\"Drawing1.qdf\" is current.", listed);
  const auto empty = r.output.find("0 objects in model space.", first);
  const auto second = r.output.find("\"Drawing2.qdf\" is current.", empty);
  const auto circle = r.output.find("1 object in model space.", second);
  const auto closed = r.output.find("Closed \"Drawing2.qdf\".", circle);
  const auto back = r.output.find("0 objects in model space.", closed);
  EXPECT_NE(listed, std::string::npos) << r.output;
  EXPECT_NE(back, std::string::npos) << r.output;
  EXPECT_NE(r.output.find("No open drawing \"9\".", back), std::string::npos) << r.output;
}

TEST_F(KymoEditorScriptTest, OpeningReplacesTheUntouchedDrawingOnly)
{
  ASSERT_EQ(
      run("circle 0,0 1\nsaveas " + path("a.qdf") + "\nsaveas " + path("b.qdf") + "\n").exitCode,
      0);
  const KymoRun r = run("open " + path("a.qdf") + "\ndrawings\n\nline 0,0 1,1\n\nopen " +
                        path("b.qdf") + "\nopen " + path("missing.qdf") + "\ndrawings\n");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  // The first open replaces the empty drawing kymo starts with; the drawing
  // changed after it stays open beside the second.
  const auto once = r.output.find("* 1  " + path("a.qdf"));
  EXPECT_NE(once, std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Drawing1.qdf"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Can't open \"" + path("missing.qdf") + "\""), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("* 2  " + path("b.qdf"), once), std::string::npos) << r.output;
}

TEST_F(KymoEditorScriptTest, UndoGoesBackToMarksAndTakesGroupsWhole)
{
  const struct {
    const char* script;
    const char* left; // model space after it
  } cases[] = {
      // Back stops at the mark: the first circle stays.
      {"circle 0,0 1\nundo mark\ncircle 0,0 2\ncircle 0,0 3\nundo back\n", "1 object"},
      // Two marks: Back twice goes to the first.
      {"undo m\ncircle 0,0 1\nundo m\ncircle 0,0 2\nundo b\nundo b\n", "0 objects"},
      // A group from BEgin to End is one step.
      {"circle 0,0 1\nundo be\ncircle 0,0 2\ncircle 0,0 3\nundo e\nundo 1\n", "1 object"},
      // UNDO ends an open group before undoing it.
      {"undo be\ncircle 0,0 2\ncircle 0,0 3\nundo 1\n", "0 objects"},
      // A count undoes that many commands.
      {"circle 0,0 1\ncircle 0,0 2\ncircle 0,0 3\nundo 2\n", "1 object"},
      // Back without a mark asks first; No keeps everything.
      {"circle 0,0 1\nundo back N\n", "1 object"},
      {"circle 0,0 1\ncircle 0,0 2\nundo back\n\n", "0 objects"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const KymoRun r = run(std::string(c.script) + "list\n\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(std::string(c.left) + " in model space."), std::string::npos)
        << r.output;
  }
}

TEST_F(KymoEditorScriptTest, CircleRadiusIsDraggedOrTypedIntoItsDimension)
{
  const KymoRun r = typed("circle 0,0 drag 1,0 2,0\n3\ncircle 5,5 dim 1 7\ncircle 0,0 dim 2 1\n^C\n"
                          "list\n\n");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  const auto first = r.output.find("Dragged to 1,0:\n  circle c=(0,0,0) r=1 ");
  const auto second = r.output.find("Dragged to 2,0:\n  circle c=(0,0,0) r=2 ", first);
  EXPECT_NE(first, std::string::npos) << r.output;
  EXPECT_NE(second, std::string::npos) << r.output;
  EXPECT_NE(r.output.find("No dynamic dimension of that number takes a value."), std::string::npos)
      << r.output;
  const auto typed = r.output.find("radius 3.0000");
  EXPECT_NE(r.output.find("radius 7.0000", typed), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("2 objects in model space."), std::string::npos) << r.output;
}

TEST_F(KymoEditorScriptTest, LispFunctionsOfAModuleAreCalledInEachDrawing)
{
  setenv("QOR_MODULE_PATH", KYMO_TEST_MODULES, 1);
  const KymoRun r = run("(qor_test_sum 1 2)\nappload QorTestLisp\n(qor_test_sum 1 2 (+ 1 2))\n"
                        "(qor_test_sum 1 2 39)\n(setq a (qor_test_sum 4 \"x\"))\n"
                        "(qor_test_keep '(1 \"two words\" (3.5 nil)))\nnew\n(qor_test_sum 5)\n"
                        "(list a qor_kept)\n");
  unsetenv("QOR_MODULE_PATH");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  const std::string expected[] = {
      "; error: no function definition: QOR_TEST_SUM",
      "; error: no function definition: +",
      "(42 \"sum\")",
      "nil",
      "((1 \"two words\" (3.5 nil)))",
      // A new drawing has the module's functions too, and symbols of its own.
      "(5 \"sum\")",
      "(nil nil)",
  };
  std::size_t at = 0;
  for (const std::string& line : expected) {
    at = r.output.find("\n" + line + "\n", at);
    ASSERT_NE(at, std::string::npos) << line << "\n" << r.output;
  }
}

TEST_F(KymoEditorScriptTest, HelpShowsWhatAModuleAttached)
{
  runExpectingInOrder("help qor_test_sum\nappload QorTestLisp\nhelp QOR_TEST_SUM\n"
                      "line 0,0 'help qor_test_sum 1,1\n\n",
                      {"No help for qor_test_sum.",
                       "Help for QOR_TEST_SUM: \"qortest.chm\", topic \"QORID_qor_test_sum\".",
                       "Help for qor_test_sum:", "Resuming LINE command."});
}

TEST_F(KymoEditorScriptTest, RightClickShowsAndChoosesContextMenus)
{
  runExpectingInOrder("rightclick\nappload QorTestWatch\nrightclick\nrightclick Watch>Hello\n"
                      "line 0,0 1,0\n\n#1A\nrightclick Inspect\nrightclick Never\n",
                      {"No context menu.", "\"Watch\"\n  \"Hello\" id=1",
                       "[menu Hello 7, 0 selected]", "[menu Inspect 7, 1 selected]",
                       "The context menu has no item Never to choose."});
}

TEST_F(KymoEditorScriptTest, FileNamesAreAskedByTheFileDialog)
{
  // SAVEAS of a drawing with a file offers it, which Enter takes; a new one
  // offers none, so Enter gives no name and the command fails.
  const KymoRun r = run("line 0,0 1,1\n\nsaveas " + path("a.qdf") + "\nsaveas\n\nnew\nsaveas\n\n");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  expectInOrder(
      r, {"Saved \"" + path("a.qdf") + "\".", "File name or [Version] <" + path("a.qdf") + ">: ",
          "Saved \"" + path("a.qdf") + "\".", "File name or [Version]: ", "No file name given."});
}

TEST_F(KymoEditorScriptTest, BadLispIsRefusedWithAMessage)
{
  const struct {
    std::string expression;
    const char* message;
  } cases[] = {
      {"(list 1 2", "; error: malformed list on input"},
      {"(list \"open", "; error: malformed string on input"},
      {"(list 1))", "; error: extra right paren on input"},
      {std::string(100, '(') + std::string(100, ')'), "; error: lists nest deeper than 64"},
      {"(list " + std::string(70000, '1') + ")", "; error: the expression is longer than 65536"},
      {"(list 1e999)", "; error: invalid number 1e999"},
      {"(setq 3 4)", "; error: bad argument type: 3"},
      {"(3 4)", "; error: bad function: 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const KymoRun r = run(c.expression + "\n(setq b (list 1 \"(a b)\" 'c))\n");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output.substr(0, 2000);
    // The next line still reads and runs.
    EXPECT_NE(r.output.find("\n(1 \"(a b)\" C)\n"), std::string::npos) << r.output.substr(0, 2000);
  }
}

TEST_F(KymoEditorScriptTest, NamedUcsAreSavedAndRestored)
{
  // Saved at 10,0, left for the world, then brought back: the line reads in it.
  const KymoRun r = run("ucs 10,0\n\nucs save FLOOR1\nucs w\nucs restore FLOOR1\n"
                        "line 0,0 1,0\n\nlist\n\nucs restore NONE\n");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  const auto line = r.output.find("from point, X=10.0000 Y=0.0000 Z=0.0000");
  EXPECT_NE(line, std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Cannot find UCS \"NONE\".", line), std::string::npos) << r.output;
}

TEST_F(KymoEditorScriptTest, SavingUnderATakenNameMovesThatUcs)
{
  const KymoRun r = run("ucs 10,0\n\nucs save A\nucs 5,5\n\nucs save A\nucs w\nucs restore A\n"
                        "line 0,0 1,0\n\nlist\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("from point, X=15.0000 Y=5.0000 Z=0.0000"), std::string::npos)
      << r.output;
}

} // namespace
