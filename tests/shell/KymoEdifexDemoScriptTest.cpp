// KymoEdifexDemoScriptTest.cpp - EDIFEXDEMO in the host program: the roof
// and floor lines of picked walls and the wall anchor of a door changed in
// their worksheets, each taken back by one UNDO; and GACOMPDOC's edit of a
// curtain-wall style, committed or cancelled; GACONVERTGRID's unit made of
// a layout grid; StyleComponents' edit of a wall style's components, at the
// prompt and on the components page in a sheet; the records of two walls
// changed in their worksheets.
#include "KymoScriptFixture.h"

namespace {

using KymoEdifexDemoScriptTest = KymoScriptFixture;

// Both tests that pick "all" get three objects from this setup, two walls and a door, so the count
// each worksheet reports shows what it took. The walls differ in length, 6000 and 9000, so their
// middles differ too. The door is added last, which is why the selection answer L finds it; adding
// anything after it would break those picks.
const char* const kTwoWallsAndADoor = "appload QorEdifex40\nappload QorEdifexDemo\n"
                                      "-QorWallAdd\n0,0\n6000,0\n\n"
                                      "-QorWallAdd\n0,3000\n9000,3000\n\n"
                                      "-QorDoorAdd\n5900,0\nOFfset\n1200\n1250,50\n\n";

// The door is in the selection as well, yet 2 objects are expected, since the roof line is applied
// to walls only. The worksheet runs once, but the vertex must be worked out per wall: 6000 / 2 =
// 3000 on the first and 9000 / 2 = 4500 on the second.
TEST_F(KymoEdifexDemoScriptTest, AGableReachesEveryPickedWallAndOneUndoTakesItBack)
{
  // The order matters: list runs between the worksheet's OK and the undo, while the edit is still
  // in the drawing, and after.dxf is saved only after the undo. With undo 1, an edit recorded as
  // one step per wall would leave one wall changed in that file.
  const KymoRun r = run(std::string(kTwoWallsAndADoor) + "saveas " + path("before.dxf") +
                        "\nEDIFEXDEMO\nRoofFloorLine\nall\n\nui click 1178\nui click 1\n"
                        "list\nall\n\nundo 1\nsaveas " +
                        path("after.dxf") + "\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Worksheet [WallAnchor/RoofFloorLine/Slack/StyleComponents/Sweeps/"
                    "BodyModifiers/Interference/Priorities/PlanModifiers]:",
                    "Select walls or curtain walls", "The worksheet was applied to 2 objects.",
                    // The gable stands at each wall's middle.
                    "Roof line vertex 1 along: 3000", "Roof line vertex 1 along: 4500", "Undone"});
  // Equal files prove an undo only because the listing above has already shown both gables; a
  // worksheet that did nothing would pass this line alone.
  EXPECT_EQ(withoutHandleSeed("after.dxf"), withoutHandleSeed("before.dxf"));
}

// The reverse of the roof line case: of the same three objects only the door sits in a wall, so 1
// object is expected. The setup places it at offset 1200 and the worksheet sets 1500, so the
// listed 1500.0000 can't be the starting value.
TEST_F(KymoEdifexDemoScriptTest, ADoorMovedInTheWallAnchorWorksheetAndUndone)
{
  const KymoRun r = run(std::string(kTwoWallsAndADoor) + "saveas " + path("before.dxf") +
                        "\nEDIFEXDEMO\nWallAnchor\nall\n\nui set 2024 1500\nui click 1\n"
                        "list\nL\n\nundo 1\nsaveas " +
                        path("after.dxf") + "\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The offset is read from list, which asks the door itself after the worksheet has closed, not
  // from the worksheet's own box.
  expectInOrder(r, {"The worksheet was applied to 1 objects.", "Offset along the curve: 1500.0000",
                    "Undone"});
  EXPECT_EQ(withoutHandleSeed("after.dxf"), withoutHandleSeed("before.dxf"));
}

// Each pick is the wrong kind for its worksheet: L is the door, given to the roof line, and 0,0 is
// the start of the first wall, given to the wall anchor. The script has no ui lines, because each
// command must end with its message and leave no window to answer.
TEST_F(KymoEdifexDemoScriptTest, ObjectsTheWorksheetCannotTakeAreNamedAndNothingOpens)
{
  const KymoRun r = run(std::string(kTwoWallsAndADoor) +
                        "EDIFEXDEMO\nRoofFloorLine\nL\n\nEDIFEXDEMO\nWallAnchor\n0,0\n\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"No wall or curtain wall picked.", "Nothing picked is placed in a wall."});
}

// The wall runs from 0,0 to 6000,0, so the pick 3000,0 used with GACOMPDOC in the tests below is
// the middle of its base line.
const char* const kStandardCurtainWall =
    "appload QorEdifex40\nappload QorEdifexDemo\n"
    "QorCurtainWallAdd\nSTyle\nStandard\nHeight\n3000\n0,0\n6000,0\n\n";

// Two sessions run on the same style. The first adds an infill, declines the purge and cancels;
// the second adds two and commits. NewInfill only changes the session's working state, and the
// closing Commit or Cancel decides whether the style gets it.
TEST_F(KymoEdifexDemoScriptTest, AStyleEditCommittedComesBackFromDxfAndACancelledOneLeavesIt)
{
  // after.dxf has to be saved between the two sessions, as it is compared with before.dxf to show
  // that the cancelled infill is gone. edited.dxf then holds the committed pair for the second
  // run.
  const KymoRun r =
      run(std::string(kStandardCurtainWall) + "saveas " + path("before.dxf") +
          "\nGACOMPDOC\n3000,0\n\nNewInfill\nPurge\nui click IDCANCEL\nCancel\n"
          "saveas " +
          path("after.dxf") + "\nGACOMPDOC\n3000,0\n\nNewInfill\nNewInfill\nCommit\nsaveas " +
          path("edited.dxf") + "\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // Answering the purge with IDCANCEL gives a count of 0 even though an unused infill exists at
  // that point.
  expectInOrder(r, {"Infill added.", "0 unused components purged.", "The style was left as it was.",
                    "Infill 2 added.", "The style takes the edit."});
  EXPECT_EQ(withoutHandleSeed("after.dxf"), withoutHandleSeed("before.dxf"));
  // A second run of the host starts without the first one's drawing, so whatever it finds in the
  // style was read from the file. Purge serves as the counter here, confirmed with IDOK this time.
  const KymoRun reopened =
      run("appload QorEdifex40\nappload QorEdifexDemo\nopen " + path("edited.dxf") +
          "\nGACOMPDOC\n3000,0\n\nPurge\nui click IDOK\nCommit\nquit n\n");
  EXPECT_EQ(reopened.exitCode, 0) << reopened.output;
  // The two infills came back from the file, unused.
  expectInOrder(reopened, {"2 unused components purged.", "The style takes the edit."});
}

// The number in a new cell's name serves as the count of those already there: the first gets none,
// the second gets 2. If the file had lost the cells, the reopened run would start again at the
// plain name instead of 3.
TEST_F(KymoEdifexDemoScriptTest, ACellWithANestedGridIsAddedToTheStyleAndComesBackFromDxf)
{
  const KymoRun r = run(std::string(kStandardCurtainWall) +
                        "GACOMPDOC\n3000,0\n\nNestedGridCell\nNestedGridCell\nCommit\nsaveas " +
                        path("cells.dxf") + "\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(
      r, {"Cell Assignment added.", "Cell Assignment 2 added.", "The style takes the edit."});
  const KymoRun reopened =
      run("appload QorEdifex40\nappload QorEdifexDemo\nopen " + path("cells.dxf") +
          "\nGACOMPDOC\n3000,0\n\nNestedGridCell\nCancel\nquit n\n");
  EXPECT_EQ(reopened.exitCode, 0) << reopened.output;
  // The two cells came back from the file: the next name is the third.
  expectInOrder(reopened, {"Cell Assignment 3 added.", "The style was left as it was."});
}

// The typed size passes three stages: Enter takes it from the box, IDOK closes the editor, and
// Commit writes the session to the style. The file holds 1250 only if each stage hands it on.
TEST_F(KymoEdifexDemoScriptTest, ACellSizeTypedInTheDivisionPaneComesBackFromDxf)
{
  const KymoRun r = run(std::string(kStandardCurtainWall) +
                        "GACOMPDOC\n3000,0\n\nEditor\nui set 2102 1250\nui key Enter\n"
                        "ui click IDOK\nCommit\nsaveas " +
                        path("division.dxf") + "\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"The style takes the edit."});
  // The dump comes before -5 is typed, so the 1250.0000 it prints is the value from the file. The
  // session is then left through IDCANCEL and Cancel, and the style stays as it was.
  const KymoRun reopened =
      run("appload QorEdifex40\nappload QorEdifexDemo\nopen " + path("division.dxf") +
          "\nGACOMPDOC\n3000,0\n\nEditor\nui dump\nui set 2102 -5\nui key Enter\n"
          "ui answer ok\nui key Escape\nui click IDCANCEL\nCancel\nquit n\n");
  EXPECT_EQ(reopened.exitCode, 0) << reopened.output;
  expectInOrder(reopened, {"\"Columns\"", "\"1250.0000\"", "The style was left as it was."});
}

// The unit's size follows from the grid's bays: 3 of 1000 give the length 3000, and 4 of 500 give
// the height 2000. The curtain wall stands at y = 5000, clear of the grid, and the override's pick
// 750,5000,600 lies 750 along it and 600 up.
TEST_F(KymoEdifexDemoScriptTest, ALayoutGridBecomesAUnitOfItsBaysAndOverridesEmptyACell)
{
  // L changes its meaning along the script: for GACONVERTGRID it is the layout grid, for the final
  // list the curtain wall. The answer Vertical differs from the prompt's default, Horizontal.
  const KymoRun r =
      run("appload QorEdifex40\nappload QorEdifexDemo\n"
          "QorLayoutGrid2dAdd\nRectangular\n0,0\n1000\n3\n500\n4\n"
          // The new unit is selected: LIST takes it.
          "GACONVERTGRID\nUnit\nL\nNo\nVertical\nui click IDOK\nlist\n"
          "QorCurtainWallAdd\nSTyle\nStandard\nHeight\n3000\n0,5000\n6000,5000\n\n"
          "QorGridAssemblyAddCellOverride\n750,5000,600\n\nui click 2951\nui click IDOK\n"
          "list\nL\n\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Primary division [Vertical/Horizontal] <Horizontal>:", "Curtain wall unit",
                    "Length: 3000.0000", "Height: 2000.0000", "Style: Converted curtain-wall unit",
                    "Number of cells: 15", "Select the cells to override",
                    "Number of cell overrides: 1"});
}

// The style name is matched without regard to case, "cavity" finding Cavity. Starting from facer
// and facel, Add on row 2 gives a third row, which becomes current, gets half the base width and
// moves up to row 2. The refused "half" must leave the width set just before it, as the row still
// shows BASEWIDTH / 2 after Up.
TEST_F(KymoEdifexDemoScriptTest, AComponentAddedToCavityTakesHalfTheWallsWidthAndIsSaved)
{
  const KymoRun r = run("appload QorEdifex40\nappload QorEdifexDemo\nQorWall\nHardwire\n\n"
                        "EDIFEXDEMO\nStyleComponents\nNone\n"
                        "EDIFEXDEMO\nStyleComponents\ncavity\nCurrent\n2\nAdd\nCurrent\n3\n"
                        "Width\nBASEWIDTH/2\nWidth\nhalf\nUp\nDone\n"
                        "-QorWallStyle\nEdit\nCavity\nComponent\nList\n\n\n\nsaveas " +
                        path("edited.dxf") + "\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"No wall style of that name in this drawing.", "> 1.  facer", "  2.  facel",
                    "  3.  facel", "> 3.  facel  BASEWIDTH / 2",
                    "That width does not read as a length or the base width term.",
                    "> 2.  facel  BASEWIDTH / 2",
                    "Components:\n  1.  facer\n  2.  facel\n  3.  facel"});
  // Row 1 is current on entry, so the first Remove takes facer and the half-width facel moves up
  // to row 1, the line marked with > below. The second Remove takes that one too, and undo 1 must
  // bring both back.
  const KymoRun reopened =
      run("appload QorEdifex40\nappload QorEdifexDemo\nopen " + path("edited.dxf") +
          "\nEDIFEXDEMO\nStyleComponents\nCavity\nRemove\nRemove\nDone\nundo 1\n"
          "-QorWallStyle\nEdit\nCavity\nComponent\nList\n\n\n\nquit n\n");
  EXPECT_EQ(reopened.exitCode, 0) << reopened.output;
  // The edit came back from the file; the two removals are one UNDO step.
  expectInOrder(reopened,
                {"  2.  facel  BASEWIDTH / 2", "  3.  facel", "> 1.  facel  BASEWIDTH / 2",
                 "Undone: EDIFEXDEMO", "Components:\n  1.  facer\n  2.  facel\n  3.  facel"});
}

// Here Add copies row 1, which is current when the page opens, so the new row is a second facer,
// not a facel as in the prompt test.
TEST_F(KymoEdifexDemoScriptTest, AComponentAddedOnThePageKeepsItsWidthAndCancelLeavesTheDrawing)
{
  // The page's Add, then the new second row's width typed into its cell.
  const std::string addHalf = "EDIFEXDEMO\nStyleComponents\nCavity\nSheet\nui click 1177\n"
                              "ui mouse 100 140,62\nui mouse 100 140,62\n"
                              "ui set 4102 BASEWIDTH/2\nui key Enter\nui click 1\nDone\n";
  // edited.dxf has two uses: it is the baseline for cancelled.dxf and one of the two files
  // reopened below. Done is still needed after the page is cancelled, because closing the page
  // returns to the command's own prompt.
  const KymoRun r =
      run("appload QorEdifex40\nappload QorEdifexDemo\nQorWall\nHardwire\n\n" + addHalf +
          "saveas " + path("edited.dxf") + "\nsaveas " + path("edited.qdf") +
          "\nEDIFEXDEMO\nStyleComponents\nCavity\nSheet\nui click 1228\n"
          "ui click 1177\nui click 2\nDone\nsaveas " +
          path("cancelled.dxf") + "\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The rows are one string with line breaks, so they must stand together in a single listing;
  // separate strings could match rows of different listings.
  expectInOrder(r, {"> 1.  facer  4.0000\n  2.  facer  BASEWIDTH / 2.0000\n  3.  facel  4.0000"});
  // Cancel took back the removal and the copy made on the page.
  EXPECT_EQ(withoutHandleSeed("cancelled.dxf"), withoutHandleSeed("edited.dxf"));
  // The width term has to survive in both file formats, so each is opened in a run of its own.
  // Done straight away prints the rows and changes nothing.
  for (const char* file : {"edited.dxf", "edited.qdf"}) {
    const KymoRun reopened = run("appload QorEdifex40\nappload QorEdifexDemo\nopen " + path(file) +
                                 "\nEDIFEXDEMO\nStyleComponents\nCavity\nDone\nquit n\n");
    EXPECT_EQ(reopened.exitCode, 0) << reopened.output;
    expectInOrder(reopened, {"  2.  facer  BASEWIDTH / 2.0000\n  3.  facel  4.0000"});
  }
}

/// Two walls of the sample cavity style, each with a box taken in as a body
/// modifier of its first component.
const char* const kTwoBodyWalls =
    "appload QorEdifex40\nappload QorEdifexDemo\nQorWall\nHardwire\n\n"
    "-QorWallAdd\nSTyle\nCavity\nJustify\nLeft\n0,0\n10000,0\n\n"
    "-QorWallAdd\nSTyle\nCavity\nJustify\nLeft\n0,4000\n10000,4000\n\n"
    "QorMassElemAdd\nBox\n4000,-500\n1000\n1000\n3000\n"
    "QorWallBody\n5000,0\n4500,-500\n\nui select 2834 facer\nui click IDOK\n"
    "QorMassElemAdd\nBox\n4000,3500\n1000\n1000\n3000\n"
    "QorWallBody\n5000,4000\n4500,3500\n\nui select 2834 facer\nui click IDOK\n";

TEST_F(KymoEdifexDemoScriptTest, WallRecordWorksheetsWriteToBothWallsAndOneUndoTakesThemBack)
{
  // Each sheet begins with the worksheet's option and the picks of both walls, and ends with its
  // OK. A text given twice in shown is meant once for each wall, as the list that follows takes
  // both.
  const struct {
    const char* name;
    std::string sheet;
    std::vector<std::string> shown;
  } cases[] = {
      {"an operation chosen in its cell's list",
       // A click selects the row, a second one on its operation opens the list.
       "BodyModifiers\n5000,0\n5000,4000\n\nui mouse 3463 180,30\nui mouse 3463 180,30\n"
       "ui select 8192 Replace\nui click IDOK\n",
       {"The worksheet was applied to 2 objects.", "Body modifier, replacing, component 1: solid",
        "Body modifier, replacing, component 1: solid"}},
      {"a plan modifier added to the first wall on its first component",
       "PlanModifiers\n5000,0\n5000,4000\n\nui click 1218\nui set 2178 1500\nui click IDOK\n",
       {"The worksheet was applied to 2 objects.", "Wall modifier, component 1",
        "Wall modifier, component 1, start offset: 1500.0000"}},
      {"a priority override added",
       "Priorities\n5000,0\n5000,4000\n\nui click 1269\nui click IDOK\n",
       {"The worksheet was applied to 2 objects.", "Priority override, component 1 at the start: 0",
        "Priority override, component 1 at the start: 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier cases' files are replaced without asking.
    const KymoRun r =
        run("replaceask 0\n" + std::string(kTwoBodyWalls) + "saveas " + path("before.dxf") +
            "\nEDIFEXDEMO\n" + c.sheet + "list\n5000,0\n5000,4000\n\nundo 1\nsaveas " +
            path("after.dxf") + "\nquit n\n");
    // ASSERT_EQ leaves the whole test, so a failed run also skips the cases after it, while the
    // EXPECT checks below let the loop go on.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The case is const, so its texts are copied before the undo message, common to all cases, is
    // added at the end.
    std::vector<std::string> shown = c.shown;
    shown.push_back("Undone: EDIFEXDEMO");
    expectInOrder(r, shown);
    EXPECT_EQ(withoutHandleSeed("after.dxf"), withoutHandleSeed("before.dxf"));
  }
}

// Interference is given 4500,-500, the point by which the setup picks the first box, so no wall is
// in the selection. BodyModifiers gets a real wall, and its worksheet is worked in before
// IDCANCEL, so the equal files show that those steps stayed in the worksheet.
TEST_F(KymoEdifexDemoScriptTest, ACancelledRecordWorksheetLeavesTheWallsAndAWallIsAskedFor)
{
  const KymoRun r = run(std::string(kTwoBodyWalls) + "saveas " + path("before.dxf") +
                        "\nEDIFEXDEMO\nInterference\n4500,-500\n\n"
                        "EDIFEXDEMO\nBodyModifiers\n5000,0\n\n"
                        "ui mouse 3463 180,30\nui click 1267\nui click IDCANCEL\nsaveas " +
                        path("after.dxf") + "\nquit n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"No wall picked.", "The worksheet was cancelled."});
  EXPECT_EQ(withoutHandleSeed("after.dxf"), withoutHandleSeed("before.dxf"));
}

} // namespace
