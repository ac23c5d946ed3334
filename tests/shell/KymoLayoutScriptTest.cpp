// KymoLayoutScriptTest.cpp - layout curves, layout grids and their anchors
// from the command line: made, drawn, snapped to, dragged, listed and kept
// through the file.
#include <cstdio>
#include <filesystem>
#include <initializer_list>

#include "KyGePoint3d.h"
#include "KymoScriptFixture.h"

namespace {

// Gives the layout tests a check over two runs, one that makes and saves a grid and one that opens
// and lists it, so what is listed must have come from the file.
class KymoLayoutScriptTest : public KymoScriptFixture {
protected:
  /// Places a grid by the command line, saves the drawing, opens it again
  /// and expects each text in what `list` shows.
  void expectKeptThroughTheFile(const std::string& placing, const char* added,
                                std::initializer_list<const char*> shown)
  {
    const std::string drawing = path("grid.qdf");
    // A failed ASSERT leaves only this helper and not the test that called it. Both callers do
    // nothing after the call; a test that goes on would have to check for the failure itself.
    const KymoRun made = run("appload QorCore40\n" + placing + "\nsaveas " + drawing + "\n");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    EXPECT_NE(made.output.find(added), std::string::npos) << made.output;
    // The module is loaded before the drawing is opened, as without it the grid would be kept but
    // not be a live object.
    const KymoRun reopened = run("appload QorCore40\nopen " + drawing + "\nlist\n\n");
    ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
    for (const char* text : shown)
      EXPECT_NE(reopened.output.find(text), std::string::npos) << text << "\n" << reopened.output;
  }
};

TEST_F(KymoLayoutScriptTest, ACircleWithFourEvenNodesIsDrawnAndKeepsItsNodesThroughTheFile)
{
  const std::string drawing = path("nodes.qdf");
  const std::string picture = path("nodes.png");
  // The circle takes handle 1A and the layout curve 1B. The two zeros are the offsets at start and
  // end, followed by the number of nodes.
  const KymoRun made =
      run("appload QorCore40\ncircle 0,0 2000\nQorLayoutCurveAdd 2000,0 SpaceEvenly 0 0 4\n"
          "render " +
          picture + "\n\nSNAPPOINTS NODe L\n\n0,0\n0,0\nsaveas " + drawing + "\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  EXPECT_NE(made.output.find("Layout curve 1B added with 4 nodes."), std::string::npos)
      << made.output;
  EXPECT_TRUE(std::filesystem::exists(picture)) << made.output;
  // The circle of radius 2000 about 0,0 starts at 2000,0, and so does the first node. Snapping is
  // asked of the last object, L, so the circle's own points don't count.
  EXPECT_NE(made.output.find("offers 4 snap points.\n  2000,0,0\n"), std::string::npos)
      << made.output;

  // The list in a second run shows that the number of nodes and the mode were saved, not just the
  // drawn result.
  const KymoRun reopened = run("appload QorCore40\nopen " + drawing + "\nlist\n\n");
  ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
  EXPECT_NE(reopened.output.find("Layout curve"), std::string::npos) << reopened.output;
  EXPECT_NE(reopened.output.find("Nodes: 4"), std::string::npos) << reopened.output;
  EXPECT_NE(reopened.output.find("Layout mode: Space evenly"), std::string::npos)
      << reopened.output;
}

TEST_F(KymoLayoutScriptTest, AManualNodeDraggedPastTheEndLandsOnTheEndPoint)
{
  // Grips are counted from 0, so grip 1 is the second of the three nodes. Dragged to 9000 on a
  // line that ends at 6000, it stops at 6000.
  const KymoRun run1 = run("appload QorCore40\nline 0,0 6000,0\n\n"
                           "QorLayoutCurveAdd 3000,0 Manual 0 0 3\nGRIP 1B 1 9000,0\n"
                           "SNAPPOINTS NODe L\n\n0,0\n0,0\n");
  ASSERT_EQ(run1.exitCode, 0) << run1.output;
  EXPECT_NE(run1.output.find("Grip 1 of 1B moved."), std::string::npos) << run1.output;
  // The end point is offered twice: by the dragged node and by the one that was there before.
  // Nodes that coincide are not merged.
  EXPECT_NE(run1.output.find("offers 3 snap points.\n  0,0,0\n  6000,0,0\n  6000,0,0"),
            std::string::npos)
      << run1.output;
}

TEST_F(KymoLayoutScriptTest, AnObjectAnchoredToALineFollowsItAndIsListedWithItsPlace)
{
  // The box is 900 wide and its start side is put 1000 along the line, so its middle lies at 1000
  // + 900 / 2 = 1450. Y goes from 1000 to 0, onto the line.
  const KymoRun made = run("appload QorCore40\nline 0,0 5000,0\n\n"
                           "QorMassElemAdd Box 0,1000 900 200 2000\n"
                           "QorAnchorToCurve 450,1000 2500,0 1000 Start\nlist\n\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  EXPECT_NE(made.output.find("Object anchored to the curve."), std::string::npos) << made.output;
  EXPECT_NE(made.output.find("Location: (1450.0000, 0.0000, 0.0000)"), std::string::npos)
      << made.output;
  EXPECT_NE(made.output.find("Offset along the curve: 1000.0000"), std::string::npos)
      << made.output;
  EXPECT_NE(made.output.find("Placed by its: start side"), std::string::npos) << made.output;
}

TEST_F(KymoLayoutScriptTest, WhatCantBeFollowedIsRefusedAndTheDrawingKept)
{
  // The command gets only the pick point, because it refuses the point object before it asks for a
  // mode. The refusal is a message and not a script failure, so the exit code stays 0.
  const KymoRun made = run("appload QorCore40\npoint 10,10\nQorLayoutCurveAdd 10,10\nlist\n\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  EXPECT_NE(made.output.find("That object can't be followed"), std::string::npos) << made.output;
  EXPECT_NE(made.output.find("1 object in model space."), std::string::npos) << made.output;
}

TEST_F(KymoLayoutScriptTest, A2dGridIsPlacedAndListedWithItsIdsThroughTheFile)
{
  // One bay each way gives 2 x 2 = 4 nodes and 1 cell. Cells are numbered on from the nodes, hence
  // Cell 5. The nodes are listed relative to the grid: it stands at 100,0, yet node 4 is (350,
  // 500) and not (450, 500).
  expectKeptThroughTheFile("QorLayoutGrid2dAdd Rectangular 100,0 350 1 500 1",
                           "Layout grid 1A added with 4 nodes and 1 cell.",
                           {"U lines: 0, 350", "V lines: 0, 500", "Node 4: (350, 500)",
                            "Cell 5: [0, 0]", "U layout: Repeat"});
}

TEST_F(KymoLayoutScriptTest, ARadialGridTakesItsBaysInDegrees)
{
  const KymoRun made = run("appload QorCore40\nQorLayoutGrid2dAdd Radial 0,0 350 2 90 2\nlist\n\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  EXPECT_NE(made.output.find("Layout grid 1A added with 9 nodes and 4 cells."), std::string::npos)
      << made.output;
  EXPECT_NE(made.output.find("U lines: 0, 350, 700"), std::string::npos) << made.output;
}

TEST_F(KymoLayoutScriptTest, ACustomGridOfTwoCrossingSegmentsKeepsItsNodesThroughTheFile)
{
  // Two segments have four ends and cross once, at 600,0: 5 nodes. Unlike those of the rectangular
  // grid, these nodes are listed at the coordinates typed, although the grid stands at 100,0. The
  // trailing line break ends the prompt for more segments.
  expectKeptThroughTheFile("QorLayoutGrid2dAdd Custom 100,0 100,0 1100,0 600,-500 600,500\n",
                           "Layout grid 1A added with 5 nodes and 0 cells.",
                           {"Node 1: (600, 500) end of 2", "Node 2: (600, -500) start of 2",
                            "Node 4: (600, 0) crossing of 1, 2", "Node 5: (100, 0) start of 1"});
}

TEST_F(KymoLayoutScriptTest, DraggingACustomGridsMiddleGripCarriesItsSegmentAndIsDrawn)
{
  const std::string picture = path("custom.png");
  // Segment 1 moves from Y 0 to Y 300 and keeps its X range of 100 to 1100; segment 2 stays, so
  // their crossing moves from 600,0 to 600,300. The list picks the grid at that new crossing.
  const KymoRun made =
      run("appload QorCore40\nQorLayoutGrid2dAdd Custom 100,0 100,0 1100,0 600,-500 600,500\n\n"
          "GRIP 1A 1 0,300\nlist 600,300\n\nrender " +
          picture + "\n\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  EXPECT_NE(made.output.find("Grip 1 of 1A moved."), std::string::npos) << made.output;
  for (const char* shown : {"Node 3: (1100, 300) end of 1", "Node 4: (600, 300) crossing of 1, 2",
                            "Node 5: (100, 300) start of 1"})
    EXPECT_NE(made.output.find(shown), std::string::npos) << shown << "\n" << made.output;
  // Only the picture's existence is checked here and in the other render tests, not what it shows.
  EXPECT_TRUE(std::filesystem::exists(picture)) << made.output;
}

TEST_F(KymoLayoutScriptTest, A3dGridIsPlacedWithItsVolumeAndKeptThroughDxf)
{
  const std::string drawing = path("grid3d.dxf");
  // One bay in each of three directions makes a box: 2 x 2 x 2 = 8 nodes, 6 faces as cells and 1
  // volume. Numbering runs on through the kinds, so the cells are 9 to 14 and the volume is 15.
  const KymoRun made =
      run("appload QorCore40\nQorLayoutGrid3dAdd 0,0 350 1 500 1 150 1\nsaveas " + drawing + "\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  EXPECT_NE(made.output.find("Layout grid 1A added with 8 nodes, 6 cells and 1 volume."),
            std::string::npos)
      << made.output;
  const KymoRun reopened = run("appload QorCore40\nopen " + drawing + "\nlist\n\n");
  ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
  for (const char* shown :
       {"W lines: 0, 150", "Cell 13: [0, 0, 0 facing 2]", "Volume 15: [0, 0, 0]"})
    EXPECT_NE(reopened.output.find(shown), std::string::npos) << shown << "\n" << reopened.output;
}

TEST_F(KymoLayoutScriptTest, AnObjectAnchoredToAGridCellIsSizedDrawnAndKeptThroughBothFormats)
{
  const std::string picture = path("anchored.png");
  const std::string native = path("anchored.qdf");
  const std::string dxf = path("anchored.dxf");
  // The grid has two cells of 4000 by 3000. The point 6000,1500 is the middle of the second, which
  // spans X 4000 to 8000, and the box is to land there. Yes asks for it to be sized to the cell,
  // with a margin of 500.
  const KymoRun made = run("appload QorCore40\nQorLayoutGrid2dAdd Rectangular 0,0 4000 2 3000 1\n"
                           "QorMassElemAdd Box 10000,10000 1000 1000 1000\n"
                           "QorAnchorToLayout 10500,10500 4000,0 Cell 6000,1500 Yes 500\nrender " +
                           picture + "\n\nSNAPPOINTS NODe 0,0\n\n0,0\n0,0\nsaveas " + native +
                           "\nsaveas " + dxf + "\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  EXPECT_NE(made.output.find("Object anchored to the layout tool."), std::string::npos)
      << made.output;
  EXPECT_TRUE(std::filesystem::exists(picture)) << made.output;
  // Only the nodes within the grid's size per node of the pick point.
  EXPECT_NE(made.output.find("offers 3 snap points.\n  0,0,0\n  4000,0,0\n  0,3000,0\n"),
            std::string::npos)
      << made.output;
  // Both files come from the same session, so a difference between them lies in the format. The
  // list picks at 6000,1500, where the box stands once anchored. The margin is added on each side:
  // 4000 + 2 x 500 = 5000 wide and 3000 + 2 x 500 = 4000 deep.
  for (const std::string& drawing : {native, dxf}) {
    const KymoRun reopened = run("appload QorCore40\nopen " + drawing + "\nlist 6000,1500\n\n");
    ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
    for (const char* shown : {"Location: (6000.0000, 1500.0000, 0.0000)", "Margin: 500.0000",
                              "Placement: centred on the target, target orientation",
                              "Width: 5000.0000", "Depth: 4000.0000"})
      EXPECT_NE(reopened.output.find(shown), std::string::npos) << drawing << ": " << shown << "\n"
                                                                << reopened.output;
  }
}

/// The first "Location: (x, y, z)" the output lists.
KyGePoint3d listedLocation(const std::string& output)
{
  // Without a "Location" label in the output the point is returned as it was constructed. A caller
  // that wants a certain object's location has to cut the output so that the object comes first.
  KyGePoint3d at;
  const std::size_t found = output.find("Location: (");
  if (found != std::string::npos)
    std::sscanf(output.c_str() + found, "Location: (%lf, %lf, %lf)", &at.x, &at.y, &at.z);
  return at;
}

TEST_F(KymoLayoutScriptTest, ALeaderAtAQuarterTurnLandsItsExtensionsAlongTheNodesYAndIsDrawn)
{
  // Both runs share this start, so the two listed locations can differ only by the way the box is
  // anchored.
  const std::string start = "appload QorCore40\nQorLayoutGrid2dAdd Rectangular 0,0 4000 2 3000 1\n"
                            "QorMassElemAdd Box 10000,10000 1000 1000 1000\n";
  // The reference run: the box anchored straight to the node at 4000,0, with no leader.
  const KymoRun node = run(start + "QorAnchorToLayout 10500,10500 4000,0 Node 4000,0\nlist\n\n");
  ASSERT_EQ(node.exitCode, 0) << node.output;
  const std::string picture = path("leader.png");
  const std::string drawing = path("leader.qdf");
  // The leader goes from the same node at 90 degrees, with extensions of 2000 and 1000.
  const KymoRun led = run(start +
                          "QorAnchorLeaderToNode 10500,10500 4000,0 4000,0 90 2000 1000\n"
                          "list\n\nrender " +
                          picture + "\n\nsaveas " + drawing + "\n");
  ASSERT_EQ(led.exitCode, 0) << led.output;
  EXPECT_NE(led.output.find("Object anchored to the node by a leader."), std::string::npos)
      << led.output;
  EXPECT_TRUE(std::filesystem::exists(picture)) << led.output;
  // The grid has a location too, so the text is cut at "Mass element" first. This needs the
  // heading to be present, as substr throws when given npos.
  const KyGePoint3d atNode = listedLocation(node.output.substr(node.output.find("Mass element")));
  const KyGePoint3d atEnd = listedLocation(led.output.substr(led.output.find("Mass element")));
  EXPECT_NEAR(atEnd.x, atNode.x, 1e-6) << led.output;
  // At a quarter turn both extensions run along Y: 2000 + 1000 = 3000, with X unchanged. The
  // listing prints four decimals, so a tolerance of 1e-6 asks for agreement in every printed
  // digit.
  EXPECT_NEAR(atEnd.y, atNode.y + 3000, 1e-6) << led.output;
  const KymoRun reopened = run("appload QorCore40\nopen " + drawing + "\nlist\n\n");
  ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
  EXPECT_NE(reopened.output.find("2000.0000"), std::string::npos) << reopened.output;
}

TEST_F(KymoLayoutScriptTest, ALeaderToWhatHasNoNodeIsRefusedAndTheObjectKept)
{
  // The second pick, 2500,0, hits the line, which has no nodes. The command ends there, so no
  // node, angle or lengths are given; they would be read as new commands.
  const KymoRun made = run("appload QorCore40\nline 0,0 5000,0\n\n"
                           "QorMassElemAdd Box 0,1000 900 200 2000\n"
                           "QorAnchorLeaderToNode 450,1000 2500,0\nlist 450,1000\n\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  EXPECT_NE(made.output.find("That object is no layout tool."), std::string::npos) << made.output;
  // Lower case on purpose: the message after success is "Object anchored to the node by a leader."
  EXPECT_EQ(made.output.find("anchored"), std::string::npos) << made.output;
}

TEST_F(KymoLayoutScriptTest, AnchoringToWhatIsNoLayoutToolIsRefusedAndTheObjectKept)
{
  // The same picks as for the leader, now for QorAnchorToLayout, which has to refuse the line
  // before it asks what to anchor to.
  const KymoRun made = run("appload QorCore40\nline 0,0 5000,0\n\n"
                           "QorMassElemAdd Box 0,1000 900 200 2000\n"
                           "QorAnchorToLayout 450,1000 2500,0\nlist 450,1000\n\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  EXPECT_NE(made.output.find("That object is no layout tool."), std::string::npos) << made.output;
  EXPECT_EQ(made.output.find("Anchored to"), std::string::npos) << made.output;
}

TEST_F(KymoLayoutScriptTest, AGridBoundedWithAHoleKeepsItsOutlinesAndRefusesAnOpenOne)
{
  const std::string picture = path("clipped.png");
  const std::string drawing = path("clipped.dxf");
  // The first clip picks the plain line at 500,5500, halfway along it, and is refused because the
  // line is open. The second picks the outer outline at 500,0 and the hole at 3000,2000, both
  // points on their edges; the empty line ends the choice of holes.
  const KymoRun made =
      run("appload QorCore40\nQorLayoutGrid2dAdd Rectangular 0,0 1000 8 1000 4\n"
          "pline 500,-500 7500,-500 7500,3500 500,3500 c\npline 3000,1500 5000,1500 5000,2500 "
          "3000,2500 c\nline 0,5000 1000,6000\n\nQorLayoutGrid2dClip 0,2000 500,5500\n"
          "QorLayoutGrid2dClip 0,2000 500,0 3000,2000\n\nrender " +
          picture + "\n\nsaveas " + drawing + "\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  EXPECT_NE(made.output.find("Only closed polylines bound a grid."), std::string::npos)
      << made.output;
  EXPECT_NE(made.output.find("The grid is bounded, with 1 hole."), std::string::npos)
      << made.output;
  EXPECT_TRUE(std::filesystem::exists(picture)) << made.output;
  // The hole is looked for after a DXF round trip, so the grid must have saved its outlines with
  // itself.
  const KymoRun reopened = run("appload QorCore40\nopen " + drawing + "\nlist 0,2000\n\n");
  ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
  EXPECT_NE(reopened.output.find("Hole"), std::string::npos) << reopened.output;
}

TEST_F(KymoLayoutScriptTest, DraggingAGridsFirstCornerMovesItsLinesAndLocation)
{
  // The grid spans 8000 by 3000. Its first corner moves to 2000,1000 while the opposite one stays
  // at 8000,3000, so the lengths become 8000 - 2000 = 6000 and 3000 - 1000 = 2000. The list picks
  // on the far edge, which hasn't moved.
  const KymoRun made = run("appload QorCore40\nQorLayoutGrid2dAdd Rectangular 0,0 4000 2 3000 1\n"
                           "GRIP 1A 0 2000,1000\nlist 6000,3000\n\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  EXPECT_NE(made.output.find("Grip 0 of 1A moved."), std::string::npos) << made.output;
  for (const char* shown :
       {"Location: (2000.0000, 1000.0000, 0.0000)", "U length: 6000.0000", "V length: 2000.0000"})
    EXPECT_NE(made.output.find(shown), std::string::npos) << shown << "\n" << made.output;
}

TEST_F(KymoLayoutScriptTest, ABoxAnchoredToALineKeepsItsPlaceThroughBreakTrimAndExtendAndUndo)
{
  // 30% along a line of 10000; each step lists the drawing.
  const KymoRun r = run("appload QorCore40\nline 0,0 10000,0\n\n"
                        "QorMassElemAdd Box 0,1000 900 200 2000\n"
                        "QorAnchorToCurve 450,1000 5000,0 3000 Start\n"
                        "extend 9000,0 12000,0\nlist\n\n"
                        "extend 1000,0 -2000,0\nlist\n\n"
                        "break 7000,0 8000,0\nlist\n\n"
                        "break 0,0 1000,0\nlist\n\n"
                        "trim 3500,0 4000,0\nlist\n\n"
                        "undo 1\nlist\n\nundo 1\nlist\n\nundo 1\nlist\n\nundo 1\nlist\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The start side is at 3000 and the box is 900 wide, so its middle is at 3450. This stays the
  // same in every step; only the offset changes, because it is measured from the curve's own base:
  // 3000, then 5000 from -2000, then 2000 from 1000.
  const std::string place = "Location: (3450.0000, 0.0000, 0.0000)";
  expectInOrder(
      r, {// Extending the far end moves nothing.
          "Curve extended.", "Length = 12000.0000", place, "Offset along the curve: 3000.0000",
          // Extending the base end adds to the offset.
          "Curve extended.", "Length = 14000.0000", place, "Offset along the curve: 5000.0000",
          // A break beyond it leaves it alone.
          "Curve broken.", place, "Offset along the curve: 5000.0000", "3 objects in model space.",
          // A break before it moves it onto the new piece, 3000 shorter at its base.
          "Curve broken.", place, "Offset along the curve: 2000.0000", "4 objects in model space.",
          // Its part trimmed away, it goes.
          "Curve trimmed.", "3 objects in model space.",
          // Each undo brings back the step before.
          "Undone: TRIM", place, "Offset along the curve: 2000.0000", "4 objects in model space.",
          "Undone: BREAK", place, "Offset along the curve: 5000.0000", "3 objects in model space.",
          "Undone: BREAK", place, "Offset along the curve: 5000.0000", "2 objects in model space.",
          "Undone: EXTEND", "Length = 12000.0000", place, "Offset along the curve: 3000.0000"});
  // The ordered check can't show that something is missing between two messages. So the first
  // "Shape: Box" after the trim is sought, and it has to come later than the undo that brings the
  // box back.
  const std::size_t trimmed = r.output.find("Curve trimmed.");
  const std::size_t undone = r.output.find("Undone: TRIM");
  EXPECT_GT(r.output.find("Shape: Box", trimmed), undone) << "the box outlived its part\n"
                                                          << r.output;
}

TEST_F(KymoLayoutScriptTest, CurveEditsRefuseWhatTheyCantDoAndKeepTheDrawing)
{
  // Three edits that can't be done: a break in a circle, which is closed, an extension to 900,300,
  // which is off the line's direction, and a trim up to 1000,0, the line's own end.
  const KymoRun r = run("appload QorCore40\nline 0,0 1000,0\n\ncircle 5000,0 500\n"
                        "break 5500,0 5000,500\nextend 900,0 900,300\ntrim 500,0 1000,0\n"
                        "list\n\n");
  EXPECT_NE(r.output.find("Can't cut \"a closed curve\""), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("the point isn't on its continuation"), std::string::npos) << r.output;
  // Listed after all three edits, so the full length shows that neither extend nor trim touched
  // the line.
  EXPECT_NE(r.output.find("Length = 1000.0000"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("2 objects in model space."), std::string::npos) << r.output;
}

} // namespace
