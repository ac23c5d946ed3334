// KymoSectionScriptTest.cpp - section and elevation lines added from the
// command line, their refusals, and sections generated from them.
#include <fstream>

#include "KymoScriptFixture.h"

namespace {

using KymoSectionScriptTest = KymoScriptFixture;

// Two walls 4000 apart, the south one with a door-sized box cut out.
const std::string kSectionWalls = "appload QorEdifex40\n"
                                  "-QorWallAdd\n0,0\n6000,0\n\n"
                                  "-QorWallAdd\n0,4000\n6000,4000\n\n"
                                  "QorMassElemAdd Box 3000,0,0 1000 1000 2100\n"
                                  "QorWallInterferenceAdd\n1000,0\n\nlast\n\nSubtractive\n";

// Each case is a script typed after the two walls are drawn, with the texts its output must hold.
// Blank lines in the scripts are answers: after a section line's points the first closes the list
// and the next takes the length offered, whereas an elevation line stops at two points and needs
// just the one for its length.
TEST_F(KymoSectionScriptTest, LinesAreAddedOrRefusedAndSectionsGenerated)
{
  // said lists its texts in the order they are expected, so a message repeated in the output is
  // matched by its place as well as its words.
  struct Case {
    const char* name;
    std::string commands;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"a section line and its 2d section",
       "QorEdifexSectionLineAdd\n3000,-1000\n3000,5000\n\n\n"
       "QorEdifexSectionGenerate\n3000,-500\n1000,0\n1000,4000\n\n20000,0\n2d\n",
       {"Section line", "added, 5000.0000 deep.", "2d section", "generated from 2 objects."}},
      {"an elevation line and its 3d elevation",
       "QorEdifexElevationLineAdd\n-1000,-2000\n7000,-2000\n\n"
       "QorEdifexSectionGenerate\n-1000,-2000\n1000,0\n\n20000,0\n3d\n",
       {"Elevation line", "added, 8000.0000 deep.", "3d section", "generated from 1 object."}},
      // Labels are the drawing's annotation size, 317.5 (3.175 at 1:100), and
      // the section line's stand 3 of them beyond its ends, turned as the ends are.
      {"a section line labelled at its ends",
       "QorEdifexSectionLineAdd\n0,-3000\n4000,-3000\n\n\nlist last\n\n",
       {"Section line", "Location: (4952.5000, -3000.0000, 0.0000)",
        "Anchored to: QorDbBdgSectionLine", "target orientation", "X: 317.5000",
        "Definition: Section Label"}},
      {"an elevation line labelled at its middle",
       "QorEdifexElevationLineAdd\n-1000,-2000\n7000,-2000\n\nlist last\n\n",
       {"Elevation line", "Location: (3000.0000, -2000.0000, 0.0000)",
        "Anchored to: QorDbBdgElevLine", "Offset along the curve: 0.0000",
        "Measured from: curve middle", "X: 317.5000", "Definition: Elevation Label"}},
      {"a section line of one point",
       "QorEdifexSectionLineAdd\n100,100\n\n",
       {"A section line needs two points or more; none was added."}},
      {"a zero-length section line",
       "QorEdifexSectionLineAdd\n100,100\n100,100\n\n\n",
       {"The section line needs two points or more, no two of them equal; none was added."}},
      {"an elevation line between equal points",
       "QorEdifexElevationLineAdd\n100,100\n100,100\n",
       {"The elevation line's two points are the same; none was added."}},
      {"no line picked",
       "QorEdifexSectionGenerate\n1000,0\n",
       {"That is no section or elevation line."}},
      {"no objects selected",
       "QorEdifexSectionLineAdd\n3000,-1000\n3000,5000\n\n\n"
       "QorEdifexSectionGenerate\n3000,-500\n\n",
       {"No objects selected; nothing was generated."}},
  };
  for (const Case& c : cases) {
    // The cases share the assertions below, so the trace is what tells which of them failed.
    SCOPED_TRACE(c.name);
    const KymoRun r = run(kSectionWalls + c.commands);
    // A fatal assertion leaves the whole test, so the cases after a failing exit code do not run.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    expectInOrder(r, c.said);
  }
}

// The second point is followed directly by "list all". Were the length still asked for, that text
// would be taken as its answer and the listing would not happen.
TEST_F(KymoSectionScriptTest, EqualElevationPointsAreRefusedBeforeTheLengthIsAsked)
{
  const KymoRun r = run("appload QorEdifexCore40\nQorEdifexElevationLineAdd\n100,100\n100,100\n"
                        "list all\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"The elevation line's two points are the same; none was added."});
  // The length prompt shows its default in angle brackets, so this text would appear if the
  // question had been put.
  EXPECT_EQ(r.output.find("Length <"), std::string::npos) << r.output;
  // The search minds case: the refusal says "elevation line" in small letters, so only a listed or
  // added object could match the capital E.
  EXPECT_EQ(r.output.find("Elevation line"), std::string::npos) << "nothing was made";
}

// Labels stand 3 label sizes (952.5) before the start and beyond the end,
// along the path, and both sides are as deep as the length entered.
struct KymoSectionLabelCase {
  // Also becomes the end of the test's name, so it must be unique in the table and hold just
  // letters, digits or underscores.
  const char* name;
  // Ends with a line break, so the one the test puts before the length makes the blank line that
  // closes the point list.
  std::string points;
  // Label positions as the listing prints them, with four decimals, compared as text.
  std::string start, end;
};
// The slanted path runs 3000 by 4000, so 5000 long with direction (0.6, 0.8). 952.5 along it is
// (571.5, 762), which gives 1000 - 571.5 = 428.5 and 2000 - 762 = 1238 for the start, 4571.5 and
// 6762 for the end. The southward path has its start label above, at -500 + 952.5 = 452.5, and its
// end label below, at -4500 - 952.5 = -5452.5.
const KymoSectionLabelCase kSectionLabelCases[] = {
    {"slanted", "1000,2000\n4000,6000\n", "(428.5000, 1238.0000, 0.0000)",
     "(4571.5000, 6762.0000, 0.0000)"},
    {"southwards", "500,-500\n500,-4500\n", "(500.0000, 452.5000, 0.0000)",
     "(500.0000, -5452.5000, 0.0000)"},
};
// A class of its own rather than an alias as above, because the parameter interface has to be
// joined to the script fixture before TEST_P can use GetParam.
class KymoSectionLabels : public KymoScriptFixture,
                          public testing::WithParamInterface<KymoSectionLabelCase> {};

TEST_P(KymoSectionLabels, BothSidesTakeTheLengthAndTheLabelsStandBeyondTheEnds)
{
  // 2500 is typed instead of taking the default, so the two lengths listed must come from the
  // entry.
  const KymoRun r = run("appload QorEdifexCore40\nQorEdifexSectionLineAdd\n" + GetParam().points +
                        "\n2500\nlist all\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Start label first, then end label. The offsets are signed along the path, negative before the
  // start and positive past the end, and read the same for both directions in the table. Their
  // texts stop after the first coordinate, leaving the others unchecked.
  expectInOrder(r, {"Bdg section line", "Length 1: 2500.0000", "Length 2: 2500.0000",
                    "Mv block ref", "Location: " + GetParam().start, "Offset: (-952.5000",
                    "Mv block ref", "Location: " + GetParam().end, "Offset: (952.5000"});
}
// Names the instances by case, such as Paths/KymoSectionLabels with the suffix slanted, instead of
// by index.
INSTANTIATE_TEST_SUITE_P(Paths, KymoSectionLabels, testing::ValuesIn(kSectionLabelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KymoSectionScriptTest, TheLastSectionLengthIsOfferedNextTime)
{
  // Both lines are added in one run, since the second prompt is to offer what the first was given.
  // The second line's length is left blank to accept it.
  const KymoRun r = run("appload QorEdifexCore40\n"
                        "QorEdifexSectionLineAdd\n0,0\n4000,0\n\n2500\n"
                        "QorEdifexSectionLineAdd\n0,3000\n4000,3000\n\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The default goes from 5000 to 2500 between the prompts, and the second line must really be
  // made with it, not just be shown it.
  expectInOrder(r, {"Length <5000.0000>: 2500", "added, 2500.0000 deep.",
                    "Length <2500.0000>:", "added, 2500.0000 deep."});
}

} // namespace

namespace {

// Bays are reported as the count along Y by the count along X, and a blank second size repeats the
// first. In the 4200 by 3600 room, 600 gives 3600 / 600 = 6 by 4200 / 600 = 7, while 600 by 1200
// gives 3600 / 1200 = 3 by 7.
TEST_F(KymoSectionScriptTest, ACeilingGridCoversARoomAtItsCeilingOrIsRefused)
{
  // The line at Y 5000 lies clear of the room, so the case that picks it cannot hit the space
  // instead.
  const std::string room = "appload QorEdifexCore40\n"
                           "QorEdifexSpaceAdd 0,0 4200,0 4200,3600 0,3600\n\n2400\n\n"
                           "line 0,5000 4000,5000\n\n";
  struct Case {
    const char* name;
    std::string commands;
    std::string said;
  };
  // The polyline stands at X 10000, away from the room, and measures 2400 by 1800: 3 bays by 4. It
  // has no ceiling, so its grid lies at the polyline's own height of 0, against 2400 in the room.
  const Case cases[] = {
      {"600 square bays", "QorEdifexCeilingGridAdd\n2100,0\n600\n\n",
       "added: 6 x 7 bays at height 2400.0000."},
      {"600 by 1200 bays", "QorEdifexCeilingGridAdd\n2100,0\n600\n1200\n",
       "added: 3 x 7 bays at height 2400.0000."},
      {"a line picked", "QorEdifexCeilingGridAdd\n2000,5000\n",
       "That is no space and no closed polyline."},
      {"a closed polyline at its elevation",
       "pline 10000,0 12400,0 12400,1800 10000,1800 c\nQorEdifexCeilingGridAdd\n11000,0\n600\n\n",
       "added: 3 x 4 bays at height 0.0000."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KymoRun r = run(room + c.commands);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
  }
}

} // namespace

namespace {

TEST_F(KymoSectionScriptTest, LinesResultsAndGridsAreAllDrawn)
{
  // The room comes after both sections are generated because its south edge also runs through
  // 1000,0, where the south wall is picked. The second result is placed at Y 9000 to keep it off
  // the first. The kinds are swapped from the earlier cases: the section is 3d here and the
  // elevation 2d.
  const KymoRun r =
      run(kSectionWalls +
          "QorEdifexSectionLineAdd\n3000,-1000\n3000,5000\n\n\n"
          "QorEdifexElevationLineAdd\n-1000,-2000\n7000,-2000\n\n"
          "QorEdifexSectionGenerate\n3000,-500\n1000,0\n1000,4000\n\n20000,0\n3d\n"
          "QorEdifexSectionGenerate\n-1000,-2000\n1000,0\n\n20000,9000\n2d\n"
          "QorEdifexSpaceAdd 0,0 4200,0 4200,3600 0,3600\n\n2400\n\n"
          "QorEdifexCeilingGridAdd\n2100,0\n600\n\n"
          "render " +
          path("sections.png") + " top\nrender " + path("sections-iso.png") + " swiso\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // "Picture written to" stands twice, once for each render.
  expectInOrder(
      r, {"3d section", "2d section", "Ceiling grid", "Picture written to", "Picture written to"});
  // Guards against an object being skipped with a notice while the pictures are still written and
  // the exit code stays 0.
  EXPECT_EQ(r.output.find("not drawn"), std::string::npos) << r.output;
}

} // namespace

namespace {

// The counts tell whether the polyline survived: a section line brings two labels, so 4 found is
// those three objects plus the polyline, and 3 found is without it.
TEST_F(KymoSectionScriptTest, APolylineBecomesASectionLineOrIsRefusedAndKept)
{
  struct Case {
    const char* name;
    std::string commands;
    std::vector<std::string> said;
  };
  // Stops at the pick on the first segment, so that each case can add its own answer on erasing,
  // then the blank that accepts the length.
  const std::string open = "pline 0,0 4000,0 4000,2000\n\nQorEdifexSectionLineConvert\n2000,0\n";
  // The closed and the arc polylines are refused at the pick, so their scripts answer nothing
  // further. The repeated vertex is found after the erase question and the length, which is why
  // that script answers both.
  const Case cases[] = {
      {"kept when not to be erased",
       open + "No\n\nlist all\n\n",
       {"Section line", "added, 5000.0000 deep.", "4 found"}},
      {"erased when asked",
       open + "Yes\n\nlist all\n\n",
       {"Section line", "added, 5000.0000 deep.", "3 found"}},
      {"a closed polyline",
       "pline 0,0 4000,0 4000,2000 c\nQorEdifexSectionLineConvert\n2000,0\n",
       {"A section line follows an open polyline of straight segments whose ends differ; none "
        "was made."}},
      {"an arc segment",
       "pline 0,0 b 0.5 4000,0\n\nQorEdifexSectionLineConvert\n0,0\n",
       {"A section line follows an open polyline"}},
      // Repeated vertices leave no line, so the polyline stays though its erasing was asked for.
      {"a repeated vertex",
       "pline 0,0 4000,0 4000,0 4000,2000\n\nQorEdifexSectionLineConvert\n2000,0\nYes\n\n"
       "list all\n\n",
       {"no two of them equal; none was added.", "1 found"}},
      {"no polyline picked",
       "line 0,0 100,0\n\nQorEdifexSectionLineConvert\n50,0\n",
       {"That is no polyline."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No walls are drawn here, as they would add to the "found" counts.
    const KymoRun r = run("appload QorEdifexCore40\n" + c.commands);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    expectInOrder(r, c.said);
  }
}

TEST_F(KymoSectionScriptTest, LiveSectionsAreSwitchedOnceForEachLine)
{
  // Enable and disable are each given twice for the same line, so the second of each must report 0
  // display sets changed while still counting the line. The plain line at Y 3000 checks that other
  // objects are left out of the selection.
  const KymoRun r = run("appload QorEdifexCore40\n"
                        "QorEdifexSectionLineAdd\n0,0\n4000,0\n\n\n"
                        "line 0,3000 4000,3000\n\n"
                        "QorEdifexLiveSectionEnable\n2000,0\n\n"
                        "QorEdifexLiveSectionEnable\n2000,0\n\n"
                        "QorEdifexLiveSectionDisable\n2000,0\n\n"
                        "QorEdifexLiveSectionDisable\n2000,0\n\n"
                        "QorEdifexLiveSectionEnable\n2000,3000\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // A line already listed, or one not listed, leaves the lists as they are.
  expectInOrder(r, {"Live sections on for 1 line in 1 display set.",
                    "Live sections on for 1 line in 0 display sets.",
                    "Live sections off for 1 line in 1 display set.",
                    "Live sections off for 1 line in 0 display sets.",
                    "No section or elevation line selected."});
}

} // namespace

namespace {

// A 2d section of the south wall alone at (20000, 0): its lintel's cut lies
// 950 to 1050 along the path and 2100 to 2500 up.
const std::string kSouthSection = "QorEdifexSectionLineAdd\n3000,-1000\n3000,5000\n\n\n"
                                  "QorEdifexSectionGenerate\n3000,-500\n1000,0\n\n20000,0\n2d\n";

TEST_F(KymoSectionScriptTest, ASectionIsUpdatedFromItsOwnObjectsOrTheOtherObjectRefused)
{
  struct Case {
    const char* name;
    std::string commands;
    std::vector<std::string> said;
  };
  // The update picks 21000,2500, the top edge of the lintel's cut: the path starts at Y -1000, so
  // the wall at Y 0 is cut 1000 along it, drawn at 20000 + 1000. The wall has by then moved to Y
  // -300, but the section keeps its old outline until updated, so the pick still finds it.
  const Case cases[] = {
      {"the section picked after its wall moved",
       "MOVE\n1000,0\n\n0,0\n0,-300\nQorEdifexSectionUpdate\n21000,2500\n",
       {"2d section", "Section", "updated from its line."}},
      {"a wall picked", "QorEdifexSectionUpdate\n1000,4000\n", {"That is no building section."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KymoRun r = run(kSectionWalls + kSouthSection + c.commands);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    expectInOrder(r, c.said);
  }
}

} // namespace

namespace {

// The section line group asks again after each choice, so Reverse is typed without repeating the
// command, and a blank line leaves the group. Reversing keeps the path in place: the same point,
// 3000,-500, picks the line for the generating that follows.
TEST_F(KymoSectionScriptTest, TheSectionCommandGroupsAddReverseGenerateAndUpdate)
{
  const KymoRun r = run(kSectionWalls +
                        "QorBldgSectionLine\nAdd\n3000,-1000\n3000,5000\n\n\n"
                        "Reverse\n3000,-500\n\n\n"
                        "QorBldgSectionLineGenerate\n3000,-500\n1000,0\n1000,4000\n\n20000,0\n2d\n"
                        "QorBldgSectionUpdate\nlast\n"
                        "QorBldgElevationLineAdd\n-1000,-2000\n7000,-2000\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The second "Section line command" comes after the selection made for Reverse, showing that the
  // prompt returned.
  expectInOrder(r, {"Section line command [Add/Convert/Properties/Reverse/Generate]",
                    "Section line", "added, 5000.0000 deep.", "Select section lines",
                    "Section line command", "2d section", "generated from 2 objects.",
                    "updated from its line.", "Elevation line", "added, 8000.0000 deep."});
}

} // namespace

namespace {

// One grid of 600 by 600 in a 4200 by 3600 room, changed by the ceiling-grid
// commands as a user types them: a line along X refused while X repeats, the
// front end's X menu switching to manual and adding it, the modify dialog
// setting the Y bay, and the palette tool's menu converting layout grids.
TEST_F(KymoSectionScriptTest, ACeilingGridIsEditedByItsCommandsDialogAndTool)
{
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the script loads it.
  std::ofstream(path("grids.xml"))
      << R"(<ToolPalette Name="Grids"><Tool ID="{0A1B2C3D-0000-4000-8000-0000000000C1}">)"
         R"(<Name>Ceiling</Name><StockToolRef idValue="{2A44FB09-B99E-4534-AE81-0B5E8AEF7419}"/>)"
         R"(<Data><QorDbLayoutGrid2d><Shape>0</Shape></QorDbLayoutGrid2d></Data></Tool></ToolPalette>)";
  // The same line at 2500 is added twice: once while X repeats, which must leave the grid alone,
  // and again after the mode is manual. The menu is first shown without a choice, to list its
  // entries, then opened again to take entry 2.
  const KymoRun r = run("appload QorEdifex40\npline 0,0 4200,0 4200,3600 0,3600 c\n"
                        "QorEdifexCeilingGridAdd 2100,0 600 600\n"
                        "QorCeilingGrid X Add last\n\n2500\n\n"
                        "X Mode last\n\nManual\nAdd last\n\n2500\n\n\n"
                        "-QorCeilingGridModify last\n\n"
                        "ui window \"Modify Ceiling Grid\"\nui set 2040 1000\nui click OK\n"
                        "list last\n\n"
                        "toolpalette load " +
                        path("grids.xml") + "\ntool 1 menu\ntool 1 menu 2\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The manual X layout keeps the 600 lines it had and gains 2500 between 2400 and 3000. In Y,
  // bays of 1000 fit three times into 3600, so the lines end at 3000 and the last 600 holds no
  // further line.
  expectInOrder(
      r, {"6 x 7 bays", "Ceiling grid command [Add/COnvert/Properties/X/Y/CLip]:",
          "Grids laid out by repeat, left as they were: 1.",
          "X division [Manual/Repeat/Space] <Manual>: Manual",
          "Ceiling grid [WIdth/Depth/XSpacing/YSpacing/Match]: DBOX", "U layout: Manual",
          "V bay size: 1000.0000", "U lines: 0, 600, 1200, 1800, 2400, 2500, 3000, 3600, 4200",
          "V lines: 0, 1000, 2000, 3000", "2. Convert Layout Grids to Ceiling Grids",
          "3. Custom Ceiling Grid from Linework", "Command: QorCeilingGridToolToLayoutGrid"});
}

// Typed, so that a refused value is asked again rather than ending the script.
TEST_F(KymoSectionScriptTest, TheCeilingGridJigHangsAGridInARoomAndUndoTakesItBack)
{
  // Zero, a negative and a non-number are tried before 600. Each must bring the same question back
  // with its default of 3000 unchanged, so a refused value is not remembered.
  const KymoRun r = typed("appload QorEdifex40\n"
                          "QorEdifexSpaceAdd 0,0 4200,0 4200,3600 0,3600\n\n2400\n\n"
                          "-QorCeilingGridAdd\nXSpacing\n0\n-600\nnan\n600\nYSpacing\n600\n"
                          "WIdth\n4200\nDepth\n3600\nSEt\n2100,0\nSNap\n\n\n"
                          "list last\n\nundo\n1\nlist all\n\n");
  expectInOrder(
      r,
      {"Insertion point or [WIdth/Depth/XSpacing/YSpacing/XDivide/YDivide/SEt/SNap/Match]: "
       "XSpacing",
       "X bay size <3000.0000>: 0", "Value must be positive and nonzero.",
       "X bay size <3000.0000>: -600", "Value must be positive and nonzero.",
       "X bay size <3000.0000>: nan", "Requires numeric distance or second point.",
       "X bay size <3000.0000>: 600", "Select a space or a closed polyline as the boundary: 2100,0",
       "Rotation or [WIdth/Depth/XSpacing/YSpacing/XDivide/YDivide/SEt/SNap/Match] <0>: ",
       // Undo is offered once a grid is there.
       "/SEt/SNap/Match/Undo]: ", "Ceiling grid", "Location: (0.0000, 0.0000, 2400.0000)",
       "Boundary: QorDbSpace", "U lines: 0, 600, 1200, 1800, 2400, 3000, 3600, 4200",
       "V lines: 0, 600, 1200, 1800, 2400, 3000, 3600", "1 object listed.",
       "Undone: -QORCEILINGGRIDADD", "1 found"});
  // 6 x 7 bays; after the undo only the room is listed.
  const std::size_t listed = r.output.find("Ceiling grid");
  // Cuts out the listing of the grid alone, from its heading to the count of objects, so that
  // cells are not counted from other output.
  const std::string grid = r.output.substr(listed, r.output.find("1 object listed.") - listed);
  std::size_t cells = 0;
  // Moves on one character past each match to find the next; 6 rows of 7 bays must give 42 cells.
  for (std::size_t at = grid.find(" Cell "); at != std::string::npos;
       at = grid.find(" Cell ", at + 1))
    ++cells;
  EXPECT_EQ(cells, 42u) << grid;
  const std::size_t undone = r.output.find("Undone: -QORCEILINGGRIDADD");
  // Searches from the undo message onwards, as the grid rightly appears in the output before it.
  EXPECT_EQ(r.output.find("Ceiling grid", undone), std::string::npos) << r.output;
}

} // namespace
