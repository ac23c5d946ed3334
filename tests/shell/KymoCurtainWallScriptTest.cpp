// KymoCurtainWallScriptTest.cpp - curtain walls as a user draws them from
// kymo: straight and on an arc, chains taken back, squared and closed,
// listed, saved and reopened; their last values remembered; made from walls
// and on curves, reversed; pictured in plan and in the model; moved, turned
// and copied with the units in its cells.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>

#include "KyGiTestPicture.h"
#include "KymoScriptFixture.h"

namespace {

using KymoCurtainWallScriptTest = KymoScriptFixture;

constexpr const char* kLoad = "appload QorEdifexCore40\nappload QorEdifex40\n";

TEST_F(KymoCurtainWallScriptTest, ACurtainWallIsDrawnListedAndReopenedWithItsGrid)
{
  for (const char* name : {"curtain.qdf", "curtain.dxf"}) {
    SCOPED_TRACE(name);
    const std::string drawing = path(name);
    // Typed: an end on the start makes nothing and the end is asked again.
    const KymoRun made =
        typed(std::string(kLoad) +
              "QorCurtainWallAdd\nSTyle\nStandard\nHeight\n2500\n0,0\n0,0\n3000,0\n\n"
              "QorCurtainWallAdd\nHeight\n3000\n0,5000\nArc\n1500,5600\n3000,5000\n\n"
              "saveas " +
              drawing + "\n");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const KymoRun listed = run(std::string(kLoad) + "open " + drawing + "\nlist\nall\n\n");
    EXPECT_NE(listed.output.find("2 objects listed."), std::string::npos) << listed.output;
    for (const char* line :
         {"Baseline: straight", "Length: 3000.0000", "Base height: 2500.0000", "Roof line: default",
          "Floor line: default", "Baseline: arc", "Base height: 3000.0000", "Number of cells: 6",
          "Style: Standard", "Cell 0.1.1: ", "Edge 0"}) {
      EXPECT_NE(listed.output.find(line), std::string::npos) << line << "\n" << listed.output;
    }
  }
}

TEST_F(KymoCurtainWallScriptTest, AStartPointAndEnterMakeNothing)
{
  const KymoRun r = run(std::string(kLoad) + "QorCurtainWallAdd 0,0\n\nlist all\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("Curtain wall layout"), std::string::npos) << r.output;
}

// The arc's end on the line through its start and its point: the preview
// keeps the chord shown while the point was sought, and that is made.
TEST_F(KymoCurtainWallScriptTest, ThreePointsOnALineKeepTheLastBaselineShown)
{
  const KymoRun r =
      run(std::string(kLoad) + "QorCurtainWallAdd 0,0 Arc 1000,0 2000,0\n\nlist all\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("1 object listed."), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Baseline: straight"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Length: 1000.0000"), std::string::npos) << r.output;
}

// Undo, Close and ORtho join the keywords as segments are made; Undo
// starts again from the first point; ORtho ends the leg towards the point
// given on the square to the first segment through the first point, and
// Close brings the outline back to its start.
TEST_F(KymoCurtainWallScriptTest, UndoOrthoAndCloseMakeAClosedRectangle)
{
  const KymoRun r =
      run(std::string(kLoad) + "QorCurtainWallAdd STyle Standard Height 3000 0,0 4000,0 Undo "
                               "5000,0 5000,3000 ORtho 0,3500\nlist all\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"End point or [STyle/Height/Match/Arc]: 4000,0",
                    "End point or [STyle/Height/Match/Arc/Undo]: Undo",
                    "End point or [STyle/Height/Match/Arc]: 5000,0",
                    "End point or [STyle/Height/Match/Arc/Undo]: 5000,3000",
                    "End point or [STyle/Height/Match/Arc/Undo/Close/ORtho]: ORtho"});
  EXPECT_NE(r.output.find("4 objects listed."), std::string::npos) << r.output;
  for (const char* placed :
       {"Location: (0.0000, 0.0000, 0.0000)", "Location: (5000.0000, 0.0000",
        "Location: (5000.0000, 3000.0000", "Location: (0.0000, 3500.0000", "Length: 3500.0000"})
    EXPECT_NE(r.output.find(placed), std::string::npos) << placed << "\n" << r.output;
  EXPECT_EQ(r.output.find("Length: 4000.0000"), std::string::npos) << "the undone wall stays";
}

// Close before the arc's point is given closes with a straight segment;
// Match with All (the default) takes the picked curtain wall's height and style.
TEST_F(KymoCurtainWallScriptTest, CloseInTheArcStageIsStraightAndMatchTakesAll)
{
  const KymoRun r = run(std::string(kLoad) +
                        "QorCurtainWallAdd STyle Standard Height 1234 0,0 4000,0\n\n"
                        "QorCurtainWallAdd Height 3000 0,5000 4000,5000 4000,8000 Arc Close\n"
                        "QorCurtainWallAdd Match 1000,0\n\n0,-5000 3000,-5000\n\n"
                        "list all\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("5 objects listed."), std::string::npos) << r.output;
  expectInOrder(r, {"Point on the arc or [STyle/Height/Match/Line/Undo/Close/ORtho]: Close",
                    "Match [Style/Height/All] <All>: "});
  // The closing segment, from (4000, 8000) back to the start, and the matched one.
  expectInOrder(r,
                {"Length: 5000.0000", "Location: (4000.0000, 8000.0000", "Baseline: straight",
                 "Length: 3000.0000", "Base height: 1234.0000", "Location: (0.0000, -5000.0000"});
}

// One UNDO takes the whole command back: the drawing is written as before
// but for the handle seed, which never goes back.
TEST_F(KymoCurtainWallScriptTest, OneUndoAfterTheCommandRestoresTheDrawing)
{
  const KymoRun r = run("replaceask 0\n" + std::string(kLoad) + "line 0,0 1000,0\n\nsaveas " +
                        path("before.dxf") +
                        "\nQorCurtainWallAdd STyle Standard Height 3000 0,0 4000,0 4000,3000 "
                        "Close\nundo 1\nsaveas " +
                        path("after.dxf") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::ifstream before(path("before.dxf")), after(path("after.dxf"));
  // "$HANDSEED", its group code, then the seed.
  const auto withoutSeed = [](std::ifstream& in) {
    std::string text, line;
    for (int skip = 0; std::getline(in, line); skip = line == "$HANDSEED" ? 2 : skip - 1)
      if (skip != 1)
        text += line + "\n";
    return text;
  };
  const std::string a = withoutSeed(before), b = withoutSeed(after);
  ASSERT_GT(a.size(), 1000u);
  EXPECT_TRUE(a == b) << "the drawing differs after UNDO";
}

// The palette's roof-line and floor-line offsets give the next curtain walls
// level lines at those offsets from the top and the bottom; its segment kind
// turns the chain to arcs while a point is asked, and Undo of a straight
// segment turns it back.
TEST_F(KymoCurtainWallScriptTest, ThePalettesOffsetsAndSegmentKindShapeTheNextCurtainWalls)
{
  const KymoRun r = run(std::string(kLoad) +
                        "QorCurtainWallAdd STyle Standard Height 3000 0,0\n"
                        "'palette set RoofLineOffset 500\n'palette set FloorLineOffset 200\n"
                        "4000,0\n'palette set SegmentKind 1\n2000,1000 0,0\n"
                        "'palette set RoofLineOffset 0\n'palette set FloorLineOffset 0\n"
                        "'palette set SegmentKind 0\n0,-3000\n'palette set SegmentKind 1\nUndo\n\n"
                        "list all\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Point on the arc or [STyle/Height/Match/Line/Undo]: 2000,1000",
                    "End point or [STyle/Height/Match/Arc/Undo/Close/ORtho]: ",
                    "Point on the arc or [STyle/Height/Match/Line/Undo/Close/ORtho]: Undo",
                    "End point or [STyle/Height/Match/Arc/Undo/Close/ORtho]: "});
  EXPECT_NE(r.output.find("2 objects listed."), std::string::npos) << r.output;
  expectInOrder(r, {"Baseline: straight", "Roof line point 0 height: 3500.0000",
                    "Roof line point 1 height: 3500.0000", "Floor line point 0 height: 200.0000",
                    "Floor line point 1 height: 200.0000", "Baseline: arc",
                    "Roof line point 1 height: 3500.0000", "Floor line point 1 height: 200.0000"});
}

// Offsets that bring the floor line over the roof line are said; the
// curtain wall keeps its default lines. An offset of 0 adds no line.
TEST_F(KymoCurtainWallScriptTest, OffsetsThatCrossTheLinesAreSaidAndLeaveTheDefaultLines)
{
  const KymoRun r =
      run(std::string(kLoad) + "QorCurtainWallAdd STyle Standard Height 3000 0,0\n"
                               "'palette set FloorLineOffset 4000\n4000,0\n"
                               "'palette set FloorLineOffset 0\n4000,3000\n\nlist all\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("would cross; the curtain wall keeps the lines it had."),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("2 objects listed."), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Roof line: 2 vertices"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Floor line: 2 vertices"), std::string::npos) << r.output;
}

// The lines the palette's offsets give run the whole length of each
// curtain wall: from its start to its end, straight or along an arc.
TEST_F(KymoCurtainWallScriptTest, ThePalettesLinesRunFromTheStartToTheEndOfEachCurtainWall)
{
  const KymoRun r =
      run(std::string(kLoad) + "QorCurtainWallAdd STyle Standard Height 3000 0,0\n"
                               "'palette set RoofLineOffset 500\n'palette set FloorLineOffset 200\n"
                               "4000,0\n6000,0\n\nlist all\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("2 objects listed."), std::string::npos) << r.output;
  expectInOrder(r, {"Length: 4000.0000", "Roof line point 0 along: 0.0000",
                    "Roof line point 1 along: 4000.0000", "Floor line point 0 along: 0.0000",
                    "Floor line point 1 along: 4000.0000", "Length: 2000.0000",
                    "Roof line point 1 along: 2000.0000", "Floor line point 1 along: 2000.0000"});
}

// A roof-line offset the curtain wall could take, given with a floor-line
// offset that crosses it, is refused with it: the curtain wall keeps both
// of its lines as they were.
TEST_F(KymoCurtainWallScriptTest, ARoofLineOffsetGivenWithACrossingFloorLineIsRefusedWithIt)
{
  const KymoRun r = run(std::string(kLoad) +
                        "QorCurtainWallAdd STyle Standard Height 3000 0,0\n"
                        "'palette set RoofLineOffset 500\n'palette set FloorLineOffset 4000\n"
                        "4000,0\n\nlist all\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("would cross; the curtain wall keeps the lines it had."),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("1 object listed."), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Roof line: default"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Floor line: default"), std::string::npos) << r.output;
}

// The last style and height come back in the next command; a command
// started from a picked curtain wall writes none of its own.
TEST_F(KymoCurtainWallScriptTest, TheLastStyleAndHeightAreRememberedUnlessStartedFromOne)
{
  const KymoRun r =
      run(std::string(kLoad) + "QorCurtainWallAdd Height 2750 0,0 3000,0\n\n"
                               "QorCurtainWallAdd Height\n\n\n"
                               "QorCurtainWallAdd Height 4000 0,5000 3000,5000\n\n"
                               "QorCurtainWallAddSelected 0,5000 Height\n\n\n"
                               "QorCurtainWallAddSelected 0,0 Height 1000 0,9000 3000,9000\n\n"
                               "QorCurtainWallAdd Height\n\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Wall height <", "Wall height <2750.0000>", "Wall height <4000.0000>",
                    "Wall height <4000.0000>"});
  const std::size_t last = r.output.rfind("Wall height <");
  EXPECT_EQ(r.output.substr(last, 22), "Wall height <4000.0000") << r.output;
}

/// Whether any pixel of the column between the rows is not white.
bool inkInColumn(const Picture& picture, int x, int fromY, int toY)
{
  for (int y = fromY; y <= toY; ++y)
    if (picture.isInk(x, y))
      return true;
  return false;
}

// One 1500 bay, 2500 high: in plan (0.48 pixels a unit, the baseline on
// row 300) the cut shows the jambs' 50 deep sections and between them the
// 25 thick glass, not the sill below the cut; in the model the whole frame.
TEST_F(KymoCurtainWallScriptTest, ACurtainWallIsDrawnCutInPlanAndWholeInTheModel)
{
  const KymoRun r = run(
      std::string(kLoad) + "QorCurtainWallAdd STyle Standard Height 2500 0,0 1500,0\n\nrender " +
      path("plan.png") + " top\nrender " + path("front.png") + " --mode shaded front\nrender " +
      path("iso.png") + " --mode shaded swiso\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("not drawn"), std::string::npos) << r.output;
  const Picture plan(path("plan.png"));
  ASSERT_TRUE(plan.ok());
  // The start jamb's section, 0 to 150 along: its back and front 12 pixels off the baseline.
  EXPECT_TRUE(inkInColumn(plan, 76, 286, 289));
  EXPECT_TRUE(inkInColumn(plan, 76, 310, 313));
  // Mid-bay only the glass is cut.
  EXPECT_TRUE(inkInColumn(plan, 400, 292, 295));
  EXPECT_TRUE(inkInColumn(plan, 400, 305, 308));
  EXPECT_FALSE(inkInColumn(plan, 400, 280, 290)) << "the sill below the cut is drawn";
  EXPECT_FALSE(inkInColumn(plan, 400, 309, 320)) << "the sill below the cut is drawn";
  const Picture front(path("front.png"));
  ASSERT_TRUE(front.ok());
  // 1500 x 2500 fills the height: 0.216 pixels a unit about the middle.
  const std::array<int, 4> box = front.inkBox();
  EXPECT_NEAR(box[0], 238, 3);
  EXPECT_NEAR(box[2], 562, 3);
  EXPECT_NEAR(box[1], 30, 3);
  EXPECT_NEAR(box[3], 570, 3);
  EXPECT_TRUE(front.isInk(400, 150)) << "no glass in the upper light";
  const Picture iso(path("iso.png"));
  ASSERT_TRUE(iso.ok());
  EXPECT_TRUE(iso.isInk(iso.width() / 2, iso.height() / 2));
}

/// The locations LIST shows between the first `from` and the next `to` (no
/// `to`: the end), each "x,y,z", sorted.
std::vector<std::string> listedLocations(const std::string& output, const std::string& from,
                                         const std::string& to = "")
{
  const std::size_t begin = output.find(from);
  if (begin == std::string::npos)
    return {};
  const std::string part =
      output.substr(begin, to.empty() ? std::string::npos : output.find(to, begin) - begin);
  static const std::regex location(R"(Location: \((-?[0-9.]+), (-?[0-9.]+), (-?[0-9.]+)\))");
  std::vector<std::string> found;
  const auto shown = [](const std::string& number) {
    return number == "-0.0000" ? "0.0000" : number;
  };
  for (std::sregex_iterator it(part.begin(), part.end(), location), last; it != last; ++it)
    found.push_back(shown((*it)[1]) + "," + shown((*it)[2]) + "," + shown((*it)[3]));
  std::ranges::sort(found);
  return found;
}

// A wall whose four panels hold units, moved, turned and copied with its
// units all selected: each unit goes with its cell once, as the wall does,
// and UNDO puts them back.
TEST_F(KymoCurtainWallScriptTest, UnitsSelectedWithTheirWallGoWithItOnce)
{
  const KymoRun r = runWithTestModules(std::string(kLoad) +
                                       "appload QorTestCurtainUnits\nUNITPANELS\n"
                                       "QorCurtainWallAdd STyle Standard Height 2500 0,0 3000,0\n\n"
                                       "move ALL\n\n0,0 0,5000\nlist\n\nundo 1\nlist\n\n"
                                       "rotate ALL\n\n0,0 90\nlist\n\nundo 1\n"
                                       "copy ALL\n\n0,0 0,5000\nlist\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  ASSERT_NE(r.output.find("Standard curtain-wall panels hold units."), std::string::npos)
      << r.output;
  // The wall and its units stand on the corners of their cells.
  const std::vector<std::string> placed = {"0.0000,0.0000,0.0000", "0.0000,0.0000,0.0000",
                                           "0.0000,0.0000,1250.0000", "1500.0000,0.0000,0.0000",
                                           "1500.0000,0.0000,1250.0000"};
  const std::vector<std::string> moved = {
      "0.0000,5000.0000,0.0000", "0.0000,5000.0000,0.0000", "0.0000,5000.0000,1250.0000",
      "1500.0000,5000.0000,0.0000", "1500.0000,5000.0000,1250.0000"};
  const std::vector<std::string> turned = {"0.0000,0.0000,0.0000", "0.0000,0.0000,0.0000",
                                           "0.0000,0.0000,1250.0000", "0.0000,1500.0000,0.0000",
                                           "0.0000,1500.0000,1250.0000"};
  std::vector<std::string> copied = placed;
  copied.insert(copied.end(), moved.begin(), moved.end());
  std::ranges::sort(copied);
  EXPECT_EQ(listedLocations(r.output, "5 moved.", "Undone: MOVE"), moved) << r.output;
  EXPECT_EQ(listedLocations(r.output, "Undone: MOVE", "5 rotated."), placed) << r.output;
  EXPECT_EQ(listedLocations(r.output, "5 rotated.", "Undone: ROTATE"), turned) << r.output;
  EXPECT_EQ(listedLocations(r.output, " copied."), copied) << r.output;
}

constexpr const char* kUnitPanels = "appload QorTestCurtainUnits\nUNITPANELS\n";

// A wall drawn like one whose panels hold units holds units of its own; the
// picked one keeps its units where they were.
TEST_F(KymoCurtainWallScriptTest, AWallAddedLikeOneWithUnitsLeavesItItsUnits)
{
  const KymoRun r = runWithTestModules(std::string(kLoad) + kUnitPanels +
                                       "QorCurtainWallAdd STyle Standard Height 2500 0,0 3000,0\n\n"
                                       "QorCurtainWallAddSelected #97 0,5000 3000,5000\n\n"
                                       "list ALL\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("10 objects listed."), std::string::npos) << r.output;
  std::vector<std::string> both = {"0.0000,0.0000,0.0000",       "0.0000,0.0000,0.0000",
                                   "0.0000,0.0000,1250.0000",    "1500.0000,0.0000,0.0000",
                                   "1500.0000,0.0000,1250.0000", "0.0000,5000.0000,0.0000",
                                   "0.0000,5000.0000,0.0000",    "0.0000,5000.0000,1250.0000",
                                   "1500.0000,5000.0000,0.0000", "1500.0000,5000.0000,1250.0000"};
  std::ranges::sort(both);
  EXPECT_EQ(listedLocations(r.output, "Command: list"), both) << r.output;
}

// Undo takes the last wall back with the units in its cells; UNDO after the
// command leaves the drawing as it was before it.
TEST_F(KymoCurtainWallScriptTest, UndoTakesTheUnitsOfTheWallItTakesBack)
{
  const KymoRun r = runWithTestModules(
      std::string(kLoad) + kUnitPanels +
      "QorCurtainWallAdd STyle Standard Height 2500 0,0 3000,0 3000,3000 Undo 0,3000\n\n"
      "list ALL\n\nundo 1\nlist ALL\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The first wall's four units and the diagonal one's six; none of the
  // wall taken back, whose second column stood at (3000, 1500).
  EXPECT_NE(r.output.find("12 objects listed."), std::string::npos) << r.output;
  const std::vector<std::string> left = listedLocations(r.output, "Command: list", "Undone:");
  EXPECT_EQ(std::ranges::count_if(
                left, [](const std::string& at) { return at.starts_with("3000.0000,1500.0000"); }),
            0)
      << r.output;
  EXPECT_EQ(listedLocations(r.output, "Undone:"), std::vector<std::string>{}) << r.output;
}

// A point on a curtain wall's baseline, between its faces, picks it: on a
// mullion, on glass and where its panels hold units.
TEST_F(KymoCurtainWallScriptTest, APointBetweenACurtainWallsFacesPicksIt)
{
  const KymoRun r = runWithTestModules(std::string(kLoad) +
                                       "QorCurtainWallAdd STyle Standard Height 2500 0,0 3000,0\n\n"
                                       "QorCurtainWallReverse 1500,0\n\n" +
                                       kUnitPanels +
                                       "QorCurtainWallAdd 0,5000 3000,5000\n\n"
                                       "QorCurtainWallAddSelected 1000,5000\n0,9000 3000,9000\n\n"
                                       "list ALL\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("1 curtain walls reversed."), std::string::npos) << r.output;
  // Three walls with four units each: the first follows its style's panels too.
  EXPECT_NE(r.output.find("15 objects listed."), std::string::npos) << r.output;
}

struct CurtainWallLengthGripCase {
  const char* name;
  int grip;
  const char* offset;
  const char* length;
};

class KymoCurtainWallLengthGripTest
    : public KymoScriptFixture,
      public ::testing::WithParamInterface<CurtainWallLengthGripCase> {};

// The lengthen grips are shown beside the end grips they would hide, yet a
// drag moves the wall's end by the offset alone, as the end grip does.
TEST_P(KymoCurtainWallLengthGripTest, ADragChangesTheLengthByTheOffset)
{
  const CurtainWallLengthGripCase& c = GetParam();
  const KymoRun r = run(std::string(kLoad) +
                        "QorCurtainWallAdd STyle Standard Height 3000 0,0 6000,0\n\nGRIP last " +
                        std::to_string(c.grip) + " " + c.offset + "\nlist last\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("not moved"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(std::string("Length: ") + c.length), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Grips, KymoCurtainWallLengthGripTest,
    ::testing::Values(CurtainWallLengthGripCase{"EndGrip", 2, "300,0", "6300.0000"},
                      CurtainWallLengthGripCase{"StartLengthenGrip", 3, "300,0", "5700.0000"},
                      CurtainWallLengthGripCase{"EndLengthenGrip", 4, "300,0", "6300.0000"},
                      CurtainWallLengthGripCase{"EndLengthenGripAcross", 4, "300,500", "6300.0000"},
                      CurtainWallLengthGripCase{"EndLengthenGripByNothing", 4, "0,0", "6000.0000"}),
    [](const auto& info) { return std::string(info.param.name); });

struct CurtainWallGripUndoCase {
  const char* name;
  bool arc;
  int grip;
  const char* offset;
};

class KymoCurtainWallGripUndoTest : public KymoScriptFixture,
                                    public ::testing::WithParamInterface<CurtainWallGripUndoCase> {
};

// A grip changes the curtain wall in one step: the drawing differs after it,
// and one UNDO writes it exactly as before (but for the handle seed).
TEST_P(KymoCurtainWallGripUndoTest, OneUndoAfterAGripRestoresTheDrawing)
{
  const CurtainWallGripUndoCase& c = GetParam();
  const std::string wall = c.arc ? "0,0 Arc 3000,1000 6000,0" : "0,0 6000,0";
  const KymoRun r = run(
      "replaceask 0\n" + std::string(kLoad) + "QorCurtainWallAdd STyle Standard Height 3000 " +
      wall + "\n\nsaveas " + path("before.dxf") + "\nGRIP\nlast\n" + std::to_string(c.grip) + "\n" +
      c.offset + "\nsaveas " + path("moved.dxf") + "\nundo 1\nsaveas " + path("after.dxf") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Grip " + std::to_string(c.grip) + " of"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("not moved"), std::string::npos) << r.output;
  // "$HANDSEED", its group code, then the seed.
  const auto withoutSeed = [this](const char* name) {
    std::ifstream in(path(name));
    std::string text, line;
    for (int skip = 0; std::getline(in, line); skip = line == "$HANDSEED" ? 2 : skip - 1)
      if (skip != 1)
        text += line + "\n";
    return text;
  };
  const std::string before = withoutSeed("before.dxf");
  ASSERT_GT(before.size(), 1000u);
  EXPECT_NE(withoutSeed("moved.dxf"), before) << "the grip changed nothing";
  EXPECT_TRUE(withoutSeed("after.dxf") == before) << "the drawing differs after UNDO";
}

INSTANTIATE_TEST_SUITE_P(
    Grips, KymoCurtainWallGripUndoTest,
    ::testing::Values(CurtainWallGripUndoCase{"Moved", false, 0, "500,700"},
                      CurtainWallGripUndoCase{"StartShortened", false, 3, "1000,0"},
                      CurtainWallGripUndoCase{"EndLengthened", false, 4, "1000,0"},
                      CurtainWallGripUndoCase{"Reversed", false, 5, "0,0"},
                      CurtainWallGripUndoCase{"ArcBentThroughANewMiddle", true, 3, "0,500"},
                      CurtainWallGripUndoCase{"ArcReversed", true, 7, "0,0"}),
    [](const auto& info) { return std::string(info.param.name); });

struct GridElementGripUndoCase {
  const char* name;
  bool windowAssembly;
  /// The grip's number and what is given it, a line each.
  const char* grip;
};

class KymoGridElementGripUndoTest : public KymoScriptFixture,
                                    public ::testing::WithParamInterface<GridElementGripUndoCase> {
};

// A unit 1500 wide, or a window assembly 2000 wide in a wall along Y: each
// grip changes it in one step, and one UNDO writes the drawing exactly as
// before (but for the handle seed).
TEST_P(KymoGridElementGripUndoTest, OneUndoAfterAGripRestoresTheDrawing)
{
  const GridElementGripUndoCase& c = GetParam();
  const std::string element =
      c.windowAssembly
          ? "-QorWallAdd\n0,0\n0,8000\n\nQorDoorWinAssemblyAdd\n100,5500\nSTyle\nStandard\n"
            "LEngth\n2000\nHEight\n2100\nSIll\n600\nOFfset\n1800\ndrag -100,3000\n"
            "dim 1 1800\n\n"
          : "QorCwUnitAdd 8000,-4500 9500,-4500 2400\nui select 22993 Standard\nui click IDOK\n";
  const KymoRun r = run("replaceask 0\n" + std::string(kLoad) + element + "saveas " +
                        path("before.dxf") + "\nGRIP\nlast\n" + c.grip + "\nsaveas " +
                        path("moved.dxf") + "\nundo 1\nsaveas " + path("after.dxf") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("moved."), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("not moved"), std::string::npos) << r.output;
  const std::string before = withoutHandleSeed("before.dxf");
  ASSERT_GT(before.size(), 1000u);
  EXPECT_NE(withoutHandleSeed("moved.dxf"), before) << "the grip changed nothing";
  EXPECT_TRUE(withoutHandleSeed("after.dxf") == before) << "the drawing differs after UNDO";
}

INSTANTIATE_TEST_SUITE_P(
    Grips, KymoGridElementGripUndoTest,
    ::testing::Values(GridElementGripUndoCase{"UnitMoved", false, "0\n500,700"},
                      GridElementGripUndoCase{"UnitStartSidePulledOut", false, "1\n-200,0"},
                      GridElementGripUndoCase{"UnitEndSideTurned", false, "2\n-500,800"},
                      GridElementGripUndoCase{"UnitLengthened", false, "4\n300,0"},
                      GridElementGripUndoCase{"UnitNewWidthTyped", false, "2\nValue\n2000"},
                      GridElementGripUndoCase{"AssemblyWidenedAtItsStart", true, "1\n0,-200"},
                      GridElementGripUndoCase{"AssemblyMovedAlong", true, "0\n0,300"},
                      GridElementGripUndoCase{"AssemblySillRaised", true, "0\nCtrl\nCtrl\n0,0,150"},
                      GridElementGripUndoCase{"AssemblyNewWidthTyped", true, "1\nValue\n2400"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
