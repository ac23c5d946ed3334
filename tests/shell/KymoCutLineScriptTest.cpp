// KymoCutLineScriptTest.cpp - a wall's roof and floor lines as a user sets
// them in kymo: by offset, from a polyline drawn in elevation, back to the
// default, and edited in place on the wall's elevation outline.

#include "KymoScriptFixture.h"

namespace {

using KymoCutLineScriptTest = KymoScriptFixture;

/// A wall 8000 long along X, 2500 high, and the list of it after each step.
const std::string kWall = "appload QorEdifex40\n-QorWallAdd\n0,0\n8000,0\n\n";
// The pick at 0,0 is the wall's start, so this lists the wall whatever was drawn last; the empty
// line ends the selection. It is a plan pick and needs the World UCS.
const std::string kListWall = "list\n0,0\n\n";

/// A polyline drawn upright over the wall's plane through the points (along, height).
std::string elevationPolyline(const std::string& points)
{
  // Turned 90 degrees about X, the UCS has its Y along the world's Z, so a typed pair is (along,
  // height). Each point must end with its own newline: the one added after them is then the empty
  // line that ends PLINE. The return to World lets the picks that follow, such as 0,0, be plan
  // points again.
  return "UCS\nX\n90\nPLINE\n" + points + "\nUCS\nWorld\n";
}

// The Project step on the wall for the roof line, or for the floor line when `roof` is false. The
// polyline must be the newest object in the drawing, as it is taken with "last", and the World UCS
// must be current for the pick at 0,0.
std::string projected(bool roof)
{
  // The wall is answered first and its selection closed with an empty line; only then is the
  // polyline asked for.
  return std::string(roof ? "QorRoofLine" : "QorFloorLine") + "\nProject\n0,0\n\nlast\n\n";
}

// A default roof line lies at the wall's height, so the first offset gives 2500 + 500 = 3000. The
// second run starts from that line, not from the default again, and gives 3000 + 500 = 3500.
TEST_F(KymoCutLineScriptTest, OffsetGivesAWallWithoutARoofLineTheDefaultLineRaised)
{
  // In the second run the offset is answered with an empty line, which takes the 500 offered.
  const KymoRun r = run(kWall + "QorRoofLine\nOffset\nlast\n\n500\n\n" + kListWall +
                        "QorRoofLine\nOffset\nlast\n\n\n\n" + kListWall + "quit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // Both vertices are checked after the first run, as a line made from the default has to span the
  // wall's whole length, 0 to 8000.
  expectInOrder(r, {"Offset <0.0000>", "Roof line vertex 0 height: 3000.0000",
                    "Roof line vertex 1 along: 8000.0000", "Roof line vertex 1 height: 3000.0000",
                    // The second run offers the offset last given.
                    "Offset <500.0000>", "Roof line vertex 0 height: 3500.0000"});
}

TEST_F(KymoCutLineScriptTest, AutoFitsTheRoofLineUnderASlabAndSaysWhereNothingIsReached)
{
  // A slab 1000 thick at 2000 over the middle of the wall, and a box far off.
  const std::string slab = "appload QorCore40\nQorMassElemAdd Box 4000,0 5000 2000 1000\n"
                           "move\nlast\n\n0,0\n0,0,2000\n";
  // Along X this box overlaps the wall; only its distance of 20000 in Y keeps it from being
  // reached.
  const std::string apart = "QorMassElemAdd Box 4000,20000 1000 1000 1000\n";
  // The second box is made after the first list, so "last" means the slab for the roof line and
  // the far box for the floor line.
  const KymoRun r = run(kWall + slab + "QorRoofLine\nAuto\n0,0\n\nlast\n\n\n" + kListWall + apart +
                        "QorFloorLine\nAuto\n0,0\n\nlast\n\n\n" + kListWall + "quit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The slab is 5000 long about 4000, so it covers 1500 to 6500, and its underside is at 2000. The
  // roof line drops from 2500 to 2000 there. Each vertical jump takes two vertices at the same
  // distance along, which makes six with the two ends.
  expectInOrder(r,
                {"1 wall(s) fitted.", "Roof line vertex 0 height: 2500.0000",
                 "Roof line vertex 1 along: 1500.0000", "Roof line vertex 1 height: 2500.0000",
                 "Roof line vertex 2 along: 1500.0000", "Roof line vertex 2 height: 2000.0000",
                 "Roof line vertex 3 along: 6500.0000", "Roof line vertex 3 height: 2000.0000",
                 "Roof line vertex 4 along: 6500.0000", "Roof line vertex 4 height: 2500.0000",
                 "Roof line vertex 5 along: 8000.0000", "Floor line: default",
                 // The box beside the wall is not reached: the floor line stays.
                 "No section was found for a wall.", "0 wall(s) fitted.", "Floor line: default"});
}

TEST_F(KymoCutLineScriptTest, ResetOnAPlainWallChangesNothing)
{
  // The two saves stand directly around the reset, so that nothing else lies between the files;
  // the list comes after both.
  const KymoRun r = run(kWall + "saveas " + path("a.dxf") + "\nQorRoofLine\nReset\nlast\n\n\n" +
                        "saveas " + path("b.dxf") + "\n" + kListWall + "quit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Roof line: default", "Floor line: default"});
  EXPECT_EQ(withoutHandleSeed(path("a.dxf")), withoutHandleSeed(path("b.dxf")));
}

// The polyline runs 1000 past the wall at either end, so the line the wall keeps has new end
// points on the polyline's slopes. It has to come through both file formats, and one UNDO has to
// take it back.
TEST_F(KymoCutLineScriptTest, APolylineIsCutAtTheWallsEndsAndKeptThroughFilesAndUndone)
{
  // UNDO 1 takes back the projection alone and leaves the polyline drawn, which is why the same
  // projection can run again. Both files are written before either is opened, since opening one
  // replaces the drawing that holds the line.
  const std::string script = kWall + elevationPolyline("-1000,2700\n4000,5000\n9000,2700\n") +
                             "saveas " + path("before.dxf") + "\n" + projected(true) +
                             "UNDO\n1\nsaveas " + path("undone.dxf") + "\n" + projected(true) +
                             "saveas " + path("lines.qdf") + "\nsaveas " + path("lines.dxf") +
                             "\nopen " + path("lines.qdf") + "\n" + kListWall + "open " +
                             path("lines.dxf") + "\n" + kListWall + "quit n\n";
  const KymoRun r = run(script);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The slopes rise 2300 over 5000, or 0.46 for each unit along. At 0 the height is 2700 + 1000 *
  // 0.46 = 3160, and at 8000 it is 5000 - 4000 * 0.46 = 3160. The peak at 4000 lies within the
  // wall and is kept as it is.
  const std::vector<std::string> line = {"Roof line vertices: 3",
                                         "Roof line vertex 0 along: 0.0000",
                                         "Roof line vertex 0 height: 3160.0000",
                                         "Roof line vertex 1 along: 4000.0000",
                                         "Roof line vertex 1 height: 5000.0000",
                                         "Roof line vertex 2 along: 8000.0000",
                                         "Roof line vertex 2 height: 3160.0000"};
  std::vector<std::string> twice = {"1 wall(s) changed.", "Undone: QORROOFLINE"};
  for (const char* file : {"lines.qdf", "lines.dxf"}) {
    // The file's name stands before its vertices, so the second set has to be listed after
    // lines.dxf is named again on opening; the list from lines.qdf cannot serve for both.
    twice.push_back(file);
    twice.insert(twice.end(), line.begin(), line.end());
  }
  expectInOrder(r, twice);
  EXPECT_EQ(withoutHandleSeed(path("before.dxf")), withoutHandleSeed(path("undone.dxf")));
}

// The wall's line runs from the wall's start to its end, whichever end the polyline was begun at.
TEST_F(KymoCutLineScriptTest, APolylineDrawnEitherWayGivesTheWallTheSameLine)
{
  const struct {
    const char* name;
    const char* points;
  } cases[] = {{"left to right", "-1000,2700\n4000,5000\n9000,2700\n"},
               {"right to left", "9000,2700\n4000,5000\n-1000,2700\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KymoRun r =
        run(kWall + elevationPolyline(c.points) + projected(true) + kListWall + "quit n\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Both cut ends are 3160 high, so it is the distances 0, 4000 and 8000 that show the order of
    // the vertices: taken in the polyline's order, the second case would begin at 8000.
    expectInOrder(r,
                  {"1 wall(s) changed.", "Roof line vertices: 3",
                   "Roof line vertex 0 along: 0.0000", "Roof line vertex 0 height: 3160.0000",
                   "Roof line vertex 1 along: 4000.0000", "Roof line vertex 1 height: 5000.0000",
                   "Roof line vertex 2 along: 8000.0000", "Roof line vertex 2 height: 3160.0000"});
  }
}

TEST_F(KymoCutLineScriptTest, APolylineWhollyBeforeTheWallChangesNothing)
{
  // The polyline ends at -1000, before the wall's start at 0, so no part of it stands over the
  // wall. The command counts no wall as changed and the roof line stays the default.
  const KymoRun r = run(kWall + elevationPolyline("-3000,2700\n-1000,3000\n") + projected(true) +
                        kListWall + "quit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"0 wall(s) changed.", "Roof line: default"});
}

TEST_F(KymoCutLineScriptTest, AStepAddedInPlaceIsSavedOrDiscarded)
{
  // The edit sets the UCS to the wall's plane: 3000,2500 is on the roof line.
  const std::string step = "QorWallLineEdit\n0,0\nQorInplaceEditAddStep\n3000,2500\n";
  // The same step is made twice, first discarded and then saved. The list between the two shows
  // that the discarded one left nothing on the wall for the second to build on.
  const KymoRun r = run(kWall + kListWall + step + "QorInplaceEditDiscard\n" + kListWall + step +
                        "QorInplaceEditSaveAll\n" + kListWall + "quit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The pick at 3000 only chooses the segment; the step stands at its middle, 4000. The part after
  // it rises by half the wall's height, 2500 + 1250 = 3750, and the riser needs two vertices at
  // 4000.
  expectInOrder(r, {"Roof line: default", "1 in-place edit(s) discarded.", "Roof line: default",
                    "1 in-place edit(s) saved.", "Roof line vertices: 4",
                    "Roof line vertex 0 along: 0.0000", "Roof line vertex 0 height: 2500.0000",
                    "Roof line vertex 1 along: 4000.0000", "Roof line vertex 1 height: 2500.0000",
                    "Roof line vertex 2 along: 4000.0000", "Roof line vertex 2 height: 3750.0000",
                    "Roof line vertex 3 along: 8000.0000", "Roof line vertex 3 height: 3750.0000",
                    "Floor line: default"});
}

TEST_F(KymoCutLineScriptTest, ADiscardedEditGivesEachLineBackWhatItHadBefore)
{
  // The roof line raised, the floor line default; the floor line's first
  // vertex dragged down in place, then the edit discarded.
  const KymoRun r = run(kWall + "QorRoofLine\nOffset\nlast\n\n300\n\n" +
                        "QorWallLineEdit\n0,0\nGRIP\nlast\n2\n0,-300\n"
                        "QorInplaceEditDiscard\n" +
                        kListWall + "quit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The "moved." shows that there was a change to discard. The roof line goes back to its own 2500
  // + 300 = 2800, not to the default, and the floor line to the default, not to a line of two
  // vertices at height 0.
  expectInOrder(r, {"moved.", "1 in-place edit(s) discarded.", "Roof line vertices: 2",
                    "Roof line vertex 0 height: 2800.0000", "Roof line vertex 1 along: 8000.0000",
                    "Roof line vertex 1 height: 2800.0000", "Floor line: default"});
}

TEST_F(KymoCutLineScriptTest, ACurtainWallsLinesAreEditedInPlaceAsAWallsAre)
{
  // While the edit is open its outline is the newest object, so "last" gives GRIP the outline and
  // not the curtain wall. Grip 2 is the start of the floor line.
  const KymoRun r = run("appload QorEdifex40\nQorCurtainWallAdd\nHeight\n2500\n0,0\n8000,0\n\n"
                        "QorWallLineEdit\n0,0\nGRIP\nlast\n2\n0,-300\nQorInplaceEditSaveAll\n" +
                        kListWall + "quit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // A curtain wall lists its line as points, in other words than a wall does. Only the dragged
  // start goes to -300; the end stays at 0, and the untouched roof line is saved as the default
  // still.
  expectInOrder(r, {"moved.", "1 in-place edit(s) saved.", "Roof line: default",
                    "Floor line: 2 vertices", "Floor line point 0 along: 0.0000",
                    "Floor line point 0 height: -300.0000", "Floor line point 1 height: 0.0000"});
}

TEST_F(KymoCutLineScriptTest, AWallOnALockedLayerIsPassedOverForTheNextPick)
{
  // The first wall's layer is locked: the pick is asked again and the wall
  // on the unlocked layer is edited.
  const KymoRun r = run(kWall + "LAYER\nMake\nfree\n\n-QorWallAdd\n0,5000\n8000,5000\n\n"
                                "LAYER\nLOck\n0\n\n"
                                "QorWallLineEdit\n0,0\n0,5000\nGRIP\nlast\n2\n0,-300\n"
                                "QorInplaceEditSaveAll\nlist\n0,0\n\nlist\n0,5000\n\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The Layer lines tell the two lists apart: the wall on layer 0 must have both lines default,
  // and the drag must have reached the wall on "free".
  expectInOrder(r, {"1 in-place edit(s) saved.", "Layer: \"0\"", "Roof line: default",
                    "Floor line: default", "Layer: \"free\"", "Roof line: default",
                    "Floor line vertex 0 height: -300.0000"});
}

// The pick 0,1250 is halfway up the outline's side at the wall's start, which belongs to neither
// the roof nor the floor line. The refusal leaves the edit open and does not fail the script, so
// the save still runs and both lines stay default.
TEST_F(KymoCutLineScriptTest, AGablePickedOnTheWallsEndIsRefused)
{
  const KymoRun r = run(kWall +
                        "QorWallLineEdit\n0,0\nQorInplaceEditAddGable\n0,1250\n"
                        "QorInplaceEditSaveAll\n" +
                        kListWall + "quit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"That is not a part this command works on.", "Roof line: default",
                    "Floor line: default"});
}

// The raised roof line leaves the floor line as the only default one, so the step is made there
// without a pick. It rises by half of the wall's own height, 2500 / 2 = 1250, and not by half of
// the 2800 up to the raised roof line.
TEST_F(KymoCutLineScriptTest, AStepOnTheFloorLineRisesHalfTheWallAsOnTheRoofLine)
{
  const KymoRun r = run(kWall + "QorRoofLine\nOffset\nlast\n\n300\n\n" +
                        "QorWallLineEdit\n0,0\nQorInplaceEditAddStep\nQorInplaceEditSaveAll\n" +
                        kListWall + "quit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r,
                {"Floor line vertices: 4", "Floor line vertex 1 height: 0.0000",
                 "Floor line vertex 2 height: 1250.0000", "Floor line vertex 3 height: 1250.0000"});
}

TEST_F(KymoCutLineScriptTest, AGableGoesToTheDefaultLineWhenTheOtherIsReshaped)
{
  // Nothing is asked: the one default line takes the gable, the other stays.
  const struct {
    const char* name;
    // Gives one of the lines a shape of its own, which leaves the other as the only default line.
    std::string reshape;
    // The gable's peak is at mid-length, one wall height outside the line: 2500 + 2500 = 5000 on
    // the roof, 0 - 2500 = -2500 on the floor. The reshaped line has to keep its two vertices.
    std::vector<std::string> listed;
  } cases[] = {
      {"roof raised",
       "QorRoofLine\nOffset\nlast\n\n300\n\n",
       {"Roof line vertices: 2", "Roof line vertex 0 height: 2800.0000",
        "Roof line vertex 1 height: 2800.0000", "Floor line vertices: 3",
        "Floor line vertex 1 along: 4000.0000", "Floor line vertex 1 height: -2500.0000",
        "Floor line vertex 2 height: 0.0000"}},
      {"floor lowered",
       "QorFloorLine\nOffset\nlast\n\n-300\n\n",
       {"Roof line vertices: 3", "Roof line vertex 1 along: 4000.0000",
        "Roof line vertex 1 height: 5000.0000", "Roof line vertex 2 height: 2500.0000",
        "Floor line vertices: 2", "Floor line vertex 0 height: -300.0000",
        "Floor line vertex 1 height: -300.0000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No point follows QorInplaceEditAddGable. Were one asked for, the save command would stand
    // where the answer belongs.
    const KymoRun r = run(kWall + c.reshape +
                          "QorWallLineEdit\n0,0\nQorInplaceEditAddGable\nQorInplaceEditSaveAll\n" +
                          kListWall + "quit n\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("Pick a point on the roof or floor line"), std::string::npos)
        << r.output;
    expectInOrder(r, c.listed);
  }
}

TEST_F(KymoCutLineScriptTest, AReversedLineRunsTheOtherWay)
{
  // A step on the roof line, then the roof line reversed: the high half moves to the start.
  const KymoRun r = run(kWall +
                        "QorWallLineEdit\n0,0\nQorInplaceEditAddStep\n3000,2500\n"
                        "QorInplaceEditReverseLine\n2000,2500\n2000,2500\nQorInplaceEditSaveAll\n" +
                        kListWall + "quit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The line is mirrored about the wall's middle, along becoming 8000 - along. The last vertex, at
  // 8000 and 3750 high, is now the first, at 0, while the riser at 4000 stays in its place.
  expectInOrder(r, {"1 in-place edit(s) saved.", "Roof line vertices: 4",
                    "Roof line vertex 0 along: 0.0000", "Roof line vertex 0 height: 3750.0000",
                    "Roof line vertex 1 along: 4000.0000", "Roof line vertex 1 height: 3750.0000",
                    "Roof line vertex 2 along: 4000.0000", "Roof line vertex 2 height: 2500.0000",
                    "Roof line vertex 3 along: 8000.0000", "Roof line vertex 3 height: 2500.0000",
                    "Floor line: default"});
}

TEST_F(KymoCutLineScriptTest, EachProjectItemOfTheProfilesMenuAsksForWhatItFitsTo)
{
  // With both lines default the menu reads: 1 gable, 2 step, 3 project, 4 auto project.
  const struct {
    const char* name;
    // The id in the menu as it stands with both lines default; a menu offering other items would
    // number them differently.
    const char* item;
    const char* asked;
  } cases[] = {{"project to polyline", "3", "Select a polyline"},
               {"auto project", "4", "Select the objects to fit to"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The script ends at the question: only what is asked matters here.
    const KymoRun r =
        run(kWall + "QorWallLineEdit\n0,0\nrightclick\nrightclick " + c.item + "\n3000,2500\n");
    // The first rightclick prints the menu and the second chooses from it. The point 3000,2500
    // answers the pick on the roof line, after which the question of the chosen item must come.
    // The exit code is left unchecked because the script stops at that question.
    expectInOrder(r, {"\"&Project to Polyline\" id=3", "\"&Auto Project\" id=4",
                      "Pick a point on the roof or floor line", c.asked});
  }
}

// A gable or a step is offered while at least one line is default, reversing and removing while at
// least one is not. With one line of each kind all four are there.
TEST_F(KymoCutLineScriptTest, TheProfilesMenuOffersWhatTheLinesTake)
{
  const std::string roofRaised = "QorRoofLine\nOffset\n0,0\n\n300\n\n";
  const std::string floorRaised = "QorFloorLine\nOffset\n0,0\n\n300\n\n";
  const struct {
    const char* name;
    std::string lines;
    std::vector<const char*> offered, withheld;
  } cases[] = {
      {"both default",
       "",
       {"Add &Gable", "Add &Step", "&Project to Polyline"},
       {"&Reverse", "Re&move"}},
      {"one default", roofRaised, {"Add &Gable", "Add &Step", "&Reverse", "Re&move"}, {}},
      {"neither default",
       roofRaised + floorRaised,
       {"&Auto Project", "&Reverse", "Re&move"},
       {"Add &Gable", "Add &Step"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KymoRun r = run(kWall + c.lines +
                          "QorWallLineEdit\n0,0\nrightclick\n"
                          "QorInplaceEditDiscard\nquit n\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Only the text from the rightclick on is searched, so nothing printed earlier can pass for a
    // menu item. If the command were not echoed, substr would throw and the test would fail.
    const std::string menu = r.output.substr(r.output.find("Command: rightclick"));
    // The quotes around an item make the whole label match, not a part of a longer one.
    for (const char* item : c.offered)
      EXPECT_NE(menu.find(std::string("\"") + item + "\""), std::string::npos) << item << menu;
    for (const char* item : c.withheld)
      EXPECT_EQ(menu.find(std::string("\"") + item + "\""), std::string::npos) << item << menu;
  }
}

// The outline's grips: 0 and 1 the roof line's ends (over the start, over
// the end), 2 and 3 the floor line's, 4 and 5 the lines' segments, 6 and 7
// the grips that move the roof and the floor line.
TEST_F(KymoCutLineScriptTest, ADragThatMakesTheOutlineCrossItselfIsRefused)
{
  // Up past the roof line the outline crosses itself; a little down it does not.
  const KymoRun r = run(kWall +
                        "QorWallLineEdit\n0,0\nGRIP\nlast\n2\n0,3000\n"
                        "GRIP\nlast\n2\n0,-300\nQorInplaceEditSaveAll\n" +
                        kListWall + "quit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The first drag would take the floor line's start to 3000, over the roof line at 2500. The
  // second ends at exactly -300, which shows that it began from 0 and that the refused drag had
  // moved nothing.
  expectInOrder(r, {"Floor line vertices: 2", "Floor line vertex 0 along: 0.0000",
                    "Floor line vertex 0 height: -300.0000", "Floor line vertex 1 height: 0.0000"});
}

TEST_F(KymoCutLineScriptTest, AnEndVertexKeepsToTheWallsEndAndTheMoveGripTakesHeights)
{
  // Dragged aside the roof's end vertex only rises; the move grip refuses no
  // change and takes a new height above the wall's top.
  const KymoRun r = run(kWall +
                        "QorWallLineEdit\n0,0\nGRIP\nlast\n0\n700,400\n"
                        "GRIP\nlast\n7\nValue\n0\nGRIP\nlast\n6\nValue\n1000\n"
                        "QorInplaceEditSaveAll\n" +
                        kListWall + "quit n\n");
  // A refused value counts as an error of the script, although the commands after it still run.
  EXPECT_EQ(r.exitCode, 1) << "the refused value fails the script: " << r.output;
  // The drag by 700,400 lifts the start to 2900 and leaves it at 0 along. The 1000 on the move
  // grip brings that vertex to 2500 + 1000 = 3500, a rise of 600, and the other end rises as much,
  // from 2500 to 3100. The 0 on grip 7 is where the floor line already lies, so it is refused and
  // the line stays default.
  expectInOrder(r, {"Grip 0 of", "moved.", "Grip 7 of", "not moved: the value is not valid.",
                    "Grip 6 of", "moved.", "Roof line vertex 0 along: 0.0000",
                    "Roof line vertex 0 height: 3500.0000", "Roof line vertex 1 along: 8000.0000",
                    "Roof line vertex 1 height: 3100.0000", "Floor line: default"});
}

TEST_F(KymoCutLineScriptTest, GenerateDrawsTheLineWhereTheWallStandsInElevation)
{
  // A wall off the origin: the polyline lies in its plane (2000 off the
  // world's X axis), its points at (along the world X, height).
  const std::string wall = "appload QorEdifex40\n-QorWallAdd\n1000,2000\n9000,2000\n\n";
  const struct {
    const char* name;
    // Gives the wall the line to be drawn; its first line, the command's name, is used again for
    // Generate.
    std::string command;
    const char* height;
  } cases[] = {{"roof raised", "QorRoofLine\nOffset\nlast\n\n500\n\n", "3000.0000"},
               {"floor lowered", "QorFloorLine\nOffset\nlast\n\n-300\n\n", "-300.0000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The part up to the first newline is the command's name, so each case generates the same line
    // that it has just changed.
    const std::string generate =
        c.command.substr(0, c.command.find('\n')) + "\nGenerate\n1000,2000\n\n\n";
    const KymoRun r = run(wall + c.command + generate + "list\nlast\n\nquit n\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The polyline's plane faces the world's negative Y, so a wall at Y 2000 has the elevation
    // -2000. X is the world's, 1000 to 9000, not the distance from the wall's start. The heights
    // are 2500 + 500 = 3000 and 0 - 300 = -300.
    expectInOrder(r, {"Polyline", "Open  2 vertices  elevation -2000.0000",
                      std::string("at point  X=1000.0000 Y=") + c.height,
                      std::string("at point  X=9000.0000 Y=") + c.height});
  }
}

TEST_F(KymoCutLineScriptTest, AHeightTypedAtAnEndVertexIsTakenFromItsLinesOwnLevel)
{
  // The roof line's heights count from the wall's top, the floor line's from its bottom.
  const KymoRun r = run(kWall +
                        "QorWallLineEdit\n0,0\nGRIP\nlast\n0\nValue\n800\n"
                        "GRIP\nlast\n2\nValue\n-200\nQorInplaceEditSaveAll\n" +
                        kListWall + "quit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The typed 800 counts from the wall's top, 2500 + 800 = 3300, and the -200 from its bottom, 0 -
  // 200 = -200. Only the vertex of the grip moves; the far ends stay at 2500 and 0.
  expectInOrder(r, {"Grip 0 of", "moved.", "Grip 2 of", "moved.", "Roof line vertices: 2",
                    "Roof line vertex 0 height: 3300.0000", "Roof line vertex 1 height: 2500.0000",
                    "Floor line vertices: 2", "Floor line vertex 0 height: -200.0000",
                    "Floor line vertex 1 height: 0.0000"});
}

TEST_F(KymoCutLineScriptTest, ASegmentGripMovesItsLineTowardsTheOtherLine)
{
  // The roof line's segment dragged down and the floor line's up: each line
  // moves whole, staying between the wall's top and bottom.
  const KymoRun r = run(kWall +
                        "QorWallLineEdit\n0,0\nGRIP\nlast\n4\n0,-500\n"
                        "GRIP\nlast\n5\n0,300\nQorInplaceEditSaveAll\n" +
                        kListWall + "quit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // Both ends of a line move by the same amount, unlike a drag on an end vertex: the roof line
  // goes from 2500 to 2000 and the floor line from 0 to 300.
  expectInOrder(r,
                {"Roof line vertices: 2", "Roof line vertex 0 height: 2000.0000",
                 "Roof line vertex 1 height: 2000.0000", "Floor line vertices: 2",
                 "Floor line vertex 0 height: 300.0000", "Floor line vertex 1 height: 300.0000"});
}

} // namespace
