// KymoOpeningScriptTest.cpp - doors, windows and openings as a user puts
// them in walls from kymo: where they stand and what size they are, listed,
// saved and reopened; answers they can't take asked again; a wall
// lengthened at its start or mirrored keeps its door where it was; typed
// distances, flips and the opening commands.
#include <filesystem>
#include <map>
#include <regex>

#include "KymoScriptFixture.h"

namespace {

using KymoOpeningScriptTest = KymoScriptFixture;

// A wall 6000 along x; a door 1200 from its start, a window of 1500 on a
// sill of 900 at 3000 (900 on from the door, in the first third of the span
// the door leaves), and an arched opening at 5000 (200 before the wall's
// end, the cursor in the last third of the 1500 the window leaves). The
// walls are picked where no opening stands.
const char* const kWallWithOpenings =
    "appload QorEdifex40\n"
    "-QorWallAdd\n0,0\n6000,0\n\n"
    "-QorDoorAdd\n5900,0\nHEight\n2100\nOFfset\n1200\n1250,50\n\n"
    "-QorWindowAdd\n5900,0\nWIdth\n1500\nSIll\n900\nOFfset\n900\n3100,50\n\n"
    "-QorOpeningAdd\n5900,0\nWIdth\n800\nHeight\n1000\nSIll\n1100\nSHape\n6\nOffset\n200\n"
    "5700,50\n\n";

TEST_F(KymoOpeningScriptTest, OpeningsAreListedWithTheirWallSavedAndReopened)
{
  for (const char* name : {"openings.qdf", "openings.dxf"}) {
    SCOPED_TRACE(name);
    const std::string drawing = path(name);
    const KymoRun made = run(std::string(kWallWithOpenings) + "saveas " + drawing + "\nquit n\n");
    EXPECT_EQ(made.exitCode, 0) << made.output;
    const KymoRun listed =
        run("appload QorEdifexCore40\nopen " + drawing + "\nlist\nall\n\nquit n\n");
    for (const char* line :
         {"Shape: Rectangular", "Width: 900.0000", "Height: 2100.0000",
          "Distance from the wall's start: 1200.0000", "Sill height: 0.0000", "Width: 1500.0000",
          "Sill height: 900.0000", "Distance from the wall's start: 3000.0000", "Shape: Arch",
          "Rise: 0.0000", "Sill height: 1100.0000", "Distance from the wall's start: 5000.0000",
          "Style: Standard", "Frame width: By style", "Overall width: 900.0000"})
      EXPECT_NE(listed.output.find(line), std::string::npos) << line << "\n" << listed.output;
  }
}

// Undone after a redo, a door goes with its anchor quietly: the door read back
// has no anchor left to ask, and that is no fault to report.
TEST_F(KymoOpeningScriptTest, ADoorUndoneAfterARedoGoesWithoutAWord)
{
  const KymoRun r = run("appload QorEdifex40\n-QorWallAdd\n0,0\n6000,0\n\n"
                        "-QorDoorAdd\n5900,0\nOFfset\n1200\n1250,50\n\n"
                        "undo\n1\nredo\nundo\n1\nlist\nall\n\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Redone.", "Undone: -QORDOORADD", "1 object listed."});
  EXPECT_EQ(r.output.find("openAnchor"), std::string::npos) << r.output;
}

// A wall erased takes its door with it; the door in the same selection is no
// reason to refuse the erase, whichever comes first.
TEST_F(KymoOpeningScriptTest, AWallErasedWithItsDoorTakesBoth)
{
  for (const char* select : {"all", "L\n5000,0"}) {
    SCOPED_TRACE(select);
    const KymoRun r = run(std::string("appload QorEdifex40\n-QorWallAdd\n0,0\n6000,0\n\n"
                                      "-QorDoorAdd\n5900,0\nOFfset\n1200\n1250,50\n\n"
                                      "erase ") +
                          select + "\n\nlist\nall\n\nquit n\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    expectInOrder(r, {"2 erased."});
    EXPECT_EQ(r.output.find("Can't erase"), std::string::npos) << r.output;
  }
}

// A line is no container, a shape number outside the list is asked again,
// and a shape without a rise asks none.
TEST_F(KymoOpeningScriptTest, AnswersTheOpeningCantTakeAreAskedAgain)
{
  const KymoRun r = run("appload QorEdifex40\n"
                        "-QorWallAdd\n0,0\n6000,0\n\n"
                        "line 0,-900 100,-900\n\n"
                        "-QorOpeningAdd\n50,-900\n3000,0\nSHape\n14\n0\n9\nRise\n3000,50\n\n"
                        "list\nlast\n\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r,
                {"Select an object of these classes: QOR_WALL, QOR_SPACE_BOUNDARY.",
                 "The value must lie between 1 and 13.", "The value must lie between 1 and 13.",
                 "The opening's shape has no rise.", "Shape: Right Triangle", "Wall: QorDbWall"});
}

TEST_F(KymoOpeningScriptTest, AWindowAssemblyIsSetInAWallAndAnswersItCantTakeAreAskedAgain)
{
  // Typed: a zero length is asked again, a style the drawing lacks is said
  // and the one it had kept.
  const KymoRun r = typed("appload QorEdifex40\n"
                          "-QorWallAdd\n0,0\n6000,0\n\n"
                          "QorDoorWinAssemblyAdd\n5900,0\nLEngth\n0\n1500\nHEight\n1200\n"
                          "SIll\n900\nSTyle\nNowhere\nAuto\n2000,50\n\n"
                          "list\nall\n\nquit n\n");
  expectInOrder(r, {"nonzero", "The drawing has no style \"Nowhere\"", "Window assembly",
                    "Length: 1500.0000", "Height: 1200.0000",
                    "Location: (2000.0000, 0.0000, 900.0000)", "Anchored to: QorDbWall",
                    "Style: Standard"});
}

// The opening's gap becomes the window assembly's: the wall keeps it, cut
// out of its plan as before.
TEST_F(KymoOpeningScriptTest, AnOpeningTurnedIntoAWindowAssemblyLeavesItsGapToIt)
{
  const KymoRun r = run("appload QorEdifex40\n"
                        "-QorWallAdd\n0,0\n6000,0\n\n"
                        "-QorOpeningAdd\n3000,0\nWIdth\n1000\nAuto\n1500,50\n\n"
                        "QorDoorWinAssemblyConvertOpenings\nall\n\n"
                        "list\n"
                        "QorEdifexWallPlanProfile\n3000,0\n\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The new assembly is selected: LIST takes it.
  expectInOrder(r, {"1 openings turned into window assemblies.", "Window assembly",
                    "Length: 1000.0000", "Anchored to: QorDbWall", "2 rings, area 0.50m2."});
  EXPECT_EQ(r.output.find("Opening  "), std::string::npos) << "the opening is gone: " << r.output;
}

TEST_F(KymoOpeningScriptTest, ADoorStaysWhereItWasWhenItsWallIsLengthenedAtTheStart)
{
  const KymoRun r = run("appload QorEdifex40\n"
                        "-QorWallAdd\n0,0\n4000,0\n\n"
                        "-QorDoorAdd\n3900,0\nOFfset\n1200\n1250,50\n\n"
                        "extend 100,0 -500,0\n"
                        "list\nall\n\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Distance from the wall's start: 1700.0000"});
}

// Openings dragged along a wall, then one UNDO: the drawing is as it was.
struct UndoneAddCase {
  const char* name;
  const char* placed;
  std::vector<std::string> listed;
};

// The first in the wall's last third, 150 from its end, swung to the
// right; the second in the first third of what is left, 150 from the start.
const UndoneAddCase kUndoneAdds[] = {
    {"doors",
     "-QorDoorAdd\n3000,0\nWIdth\n900\nTHreshold\n0\nOFfset\n150\n"
     "drag 500,100 2500,100 3000,100\n5500,-100\n1000,100\n\n",
     {"Distance from the wall's start: 4950.0000", "Distance from the wall's start: 150.0000"}},
    {"plainOpenings",
     "-QorOpeningAdd\n3000,0\nWIdth\n1000\nHeight\n1000\nSIll\n900\nOffset\n150\n"
     "drag 500,100 2500,100 3000,100\n5500,-100\n1000,100\n\n",
     {"Distance from the wall's start: 4850.0000", "Distance from the wall's start: 150.0000"}},
};

class KymoUndoneAddTest : public KymoScriptFixture,
                          public ::testing::WithParamInterface<UndoneAddCase> {};

TEST_P(KymoUndoneAddTest, OneUndoTakesTheWholeCommandBack)
{
  const std::string before = path("before.dxf"), after = path("after.dxf");
  // The wall is drawn before the first save, as on screen, so both saves
  // file the extents it measured.
  const KymoRun r = run("appload QorEdifex40\n"
                        "-QorWallAdd\n0,0\n6000,0\n\n"
                        "render " +
                        path("shown.png") + " top\nsaveas " + before + "\n" + GetParam().placed +
                        "list\nall\n\n"
                        "undo 1\nsaveas " +
                        after + "\nquit n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, GetParam().listed);
  // The same objects as before, each of its kind under its handle: no door,
  // no anchor, nothing else the command made is left.
  const auto objects = [](const std::string& dxf) {
    std::vector<std::string> found;
    for (std::size_t at = 0; (at = dxf.find("\n  0\n", at)) != std::string::npos; ++at) {
      const std::size_t type = at + 5, end = dxf.find('\n', type);
      std::string entry = dxf.substr(type, end - type);
      if (dxf.compare(end, 6, "\n  5\n") == 0)
        entry += " " + dxf.substr(end + 6, dxf.find('\n', end + 6) - end - 6);
      found.push_back(entry);
    }
    return found;
  };
  EXPECT_EQ(objects(read("before.dxf")), objects(read("after.dxf")));
  // Byte for byte but for the handle seed, which an UNDO never takes back.
  EXPECT_EQ(withoutHandleSeed("after.dxf"), withoutHandleSeed("before.dxf"));
}

INSTANTIATE_TEST_SUITE_P(Cases, KymoUndoneAddTest, ::testing::ValuesIn(kUndoneAdds),
                         [](const auto& info) { return std::string(info.param.name); });

struct OpeningMirrorCase {
  const char* name;
  const char* selection;
};
class KymoOpeningMirrorScriptTest : public KymoScriptFixture,
                                    public ::testing::WithParamInterface<OpeningMirrorCase> {};

// Mirrored about a line along the wall, the wall runs the other way: the
// door, 900 wide, is 1900 from its new start, where it stood; UNDO puts it
// back.
TEST_P(KymoOpeningMirrorScriptTest, ADoorStaysWhereItStoodWhenItsWallIsMirroredAndUndoPutsItBack)
{
  const KymoRun r = run(std::string("appload QorEdifex40\n"
                                    "-QorWallAdd\n0,0\n4000,0\n\n"
                                    "-QorDoorAdd\n3900,0\nOFfset\n1200\n1250,50\n\n"
                                    "mirror ") +
                        GetParam().selection +
                        "\n\n0,1 1,1 Y\n"
                        "list\nall\n\nundo 1\nlist\nall\n\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"mirrored.", "Distance from the wall's start: 1900.0000",
                    "Distance from the wall's start: 1200.0000"});
}
INSTANTIATE_TEST_SUITE_P(Cases, KymoOpeningMirrorScriptTest,
                         ::testing::Values(OpeningMirrorCase{"TheWallAlone", "3000,0"},
                                           OpeningMirrorCase{"TheWallWithItsDoor", "all"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KymoOpeningScriptTest, TypedDistancesPlaceDoorsAndThePercentageTogglesAndUndoes)
{
  const KymoRun r = run("appload QorEdifex40\n"
                        "-QorWallAdd\n0,0\n6000,0\n\n"
                        "-QorDoorAdd\n5900,0\nOPening\n30\ndim 1 1200\n"
                        "Cyclemeasureto\ndrag 3000,50\ndim 1 2400\n\n"
                        "list\nall\n\n"
                        "QorOpeningPercent\nall\n\nToggle\nToggle\nToggle\nToggle\n\n"
                        "list\nall\n\nundo 1\nlist\nall\n\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The measured edge 1200 from the wall's start; then, dragged past the
  // first door, the centre 2400 from the end of that door (2100).
  expectInOrder(r, {"Open percentage: 30", "Distance from the wall's start: 1200.0000",
                    "Open percentage: 30", "Distance from the wall's start: 4050.0000",
                    "Open percentage: 50", "Open percentage: 50", "Open percentage: 30",
                    "Open percentage: 30"});
}

// A space boundary (93) of one edge, 4000 along x, 100 wide and 2700 high.
const char* const kBoundaryOfOneEdge = "appload QorEdifex40\n-QorSpaceBoundaryAdd\nWidth\n100\n"
                                       "Height\n2700\n0,0\n4000,0\n\n";

// On that boundary a window 1000 wide dragged
// past the middle of the edge below it hinges at its far jamb and swings
// below; typed 600 from the edge's start it stands from 600 to 1600, its
// location at the far jamb. The next, dragged past the middle of the 1600 ..
// 4000 the first leaves, typed 400 from that span's start stands from 2000
// to 3000. Placed freely, one 600 wide typed 100 before the edge's end
// stands from 3300 to 3900 in the 3000 .. 4000 left, facing the cursor above.
TEST_F(KymoOpeningScriptTest, TypedDistancesPlaceWindowsAlongASpaceBoundarysEdge)
{
  const KymoRun r = run(std::string(kBoundaryOfOneEdge) +
                        "-QorWindowAdd\n#93\nOFfset\n0\nWIdth\n1000\nSIll\n900\n"
                        "drag 2500,-50\ndim 1 600\ndrag 3000,50\ndim 1 400\n\n"
                        "-QorWindowAdd\n#93\nWIdth\n600\nAuto\ndrag 3500,50\ndim 3 100\n\n"
                        "list\nall\n\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Window", "Location: (1600.0000, 0.0000, 900.0000)", "Rotation: 180",
                    "Anchored to: QorDbSpaceBoundary : 93", "Window",
                    "Location: (3000.0000, 0.0000, 900.0000)", "Rotation: 180", "Window",
                    "Location: (3300.0000, 0.0000, 900.0000)", "Rotation: 0",
                    "Anchored to: QorDbSpaceBoundary : 93"});
}

// A plain opening 800 wide in the first third of a boundary's edge of 4000,
// the cursor past its centre: typed 600 from the edge's start it stands from
// 600 to 1400, its location at the far jamb.
TEST_F(KymoOpeningScriptTest, ATypedDistancePlacesAPlainOpeningOnASpaceBoundary)
{
  const KymoRun r = run(std::string(kBoundaryOfOneEdge) +
                        "-QorOpeningAdd\n#93\nOffset\n0\nWIdth\n800\ndrag 1000,50\n"
                        "dim 1 600\n\nlist\nall\n\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Location: (1400.0000, 0.0000, 0.0000)", "Rotation: 180",
                    "Anchored to: QorDbSpaceBoundary : 93", "Width: 800.0000"});
}

// From a reference point below a boundary's edge the one dimension runs
// from the point's foot on the edge (500): typed 300, the window 1000 wide,
// hinged at its far jamb past the middle, stands from 800 to 1800.
TEST_F(KymoOpeningScriptTest, AWindowOnASpaceBoundaryIsTypedFromAReferencePointsFoot)
{
  const KymoRun r = run(std::string(kBoundaryOfOneEdge) +
                        "-QorWindowAdd\n#93\nOFfset\n0\nWIdth\n1000\nSIll\n900\n"
                        "REferencepointon\n500,-800\ndrag 2500,50\ndim 1 300\n\n"
                        "list\nall\n\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Location: (1800.0000, 0.0000, 900.0000)", "Rotation: 180",
                    "Anchored to: QorDbSpaceBoundary : 93"});
}

// A 900 door framed 50 inside (1000 overall) in a 5000 wall: the first
// dimension runs from the wall's start to its measured edge, the frame's
// inside, or after Cyclemeasureto to its centre. The second wall lies 3000
// up.
TEST_F(KymoOpeningScriptTest, AFramedDoorTypedFromTheSpanStartPutsItsMeasuredEdgeOrCentreThere)
{
  const KymoRun r = run("appload QorEdifex40\n"
                        "-QorWallAdd\n0,0\n5000,0\n\n"
                        "-QorWallAdd\n0,3000\n5000,3000\n\n"
                        "QorDoorAdd\n4900,0\n'palette set FrameWidth 50\nWIdth\n900\n"
                        "dim 1 1200\n\n"
                        "QorDoorAdd\n4900,3000\n'palette set FrameWidth 50\nCyclemeasureto\n"
                        "dim 1 1200\n\n"
                        "list\nall\n\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Overall width: 1000.0000", "Frame width: 50.0000",
                    "Distance from the wall's start: 1150.0000", "Overall width: 1000.0000",
                    "Distance from the wall's start: 700.0000"});
}

// Two doors in a wall, hinged and swung differently, and one standing free
// 900 wide at 1000,3000: each flip toggles each wall door's own flags, the
// free one is mirrored along its width; one UNDO takes back each command.
TEST_F(KymoOpeningScriptTest, FlipsToggleEachDoorsOwnFlagsAndUndoTakesEachBackInOneStep)
{
  const char* const listDoors = "list\nall\n\n";
  const KymoRun r = run(std::string("appload QorEdifex40\n"
                                    "-QorWallAdd\n0,0\n6000,0\n\n"
                                    "-QorDoorAdd\n5900,0\nOFfset\n1200\n1250,50\n4500,-50\n\n"
                                    "-QorDoorAdd\n\n1000,3000\n0\n\n"
                                    "QorOpeningFlipHinge\nall\n\n") +
                        listDoors + "QorOpeningFlipSwing\nall\n\n" + listDoors + "undo 1\n" +
                        listDoors + "undo 1\n" + listDoors + "quit n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {// the hinges flipped
                    "Flipped: X\n", "Flipped: Y\n", "Location: (1900.0000, 3000.0000, 0.0000)",
                    // then the swings
                    "Flipped: X, Y", "Flipped: none", "Location: (1900.0000, 3000.0000, 0.0000)",
                    // the swings undone
                    "Flipped: X\n", "Flipped: Y\n",
                    // the hinges undone
                    "Flipped: none", "Flipped: X, Y", "Location: (1000.0000, 3000.0000, 0.0000)"});
}

// QorOpening's Properties and QorOpeningProps hand the selected openings,
// not the door, to the palette: `list` then takes them as its selection
// (and uses it up).
TEST_F(KymoOpeningScriptTest, TheOpeningCommandsShowOnlyOpeningsOnThePalette)
{
  const KymoRun r = run("appload QorEdifex40\n"
                        "-QorWallAdd\n0,0\n5000,0\n\n"
                        "-QorOpeningAdd\n4900,0\nWIdth\n800\n3000,50\n\n"
                        "-QorDoorAdd\n4900,0\n1000,50\n\n"
                        "QorOpening\nProperties\nall\n\n\n"
                        "list\n"
                        "QorOpeningProps\nall\n\n"
                        "list\n"
                        "quit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  for (const char* command : {"QorOpening", "QorOpeningProps"}) {
    SCOPED_TRACE(command);
    const std::size_t from = r.output.find(std::string("Command: ") + command + "\n");
    const std::size_t listed = r.output.find("Command: list", from);
    const std::size_t end = r.output.find("listed.", listed);
    ASSERT_NE(end, std::string::npos) << r.output;
    const std::string list = r.output.substr(listed, end - listed);
    EXPECT_NE(list.find("Opening "), std::string::npos) << list;
    EXPECT_EQ(list.find("Door "), std::string::npos) << list;
    EXPECT_NE(r.output.substr(from, listed - from).find("Select openings: all"), std::string::npos);
  }
}

} // namespace

namespace {

// A door picked in its wall offers its menu (with "Add Profile...", its
// style having no profile of its own); "Add Selected Door..." places
// one like it (800 wide) without asking for the wall, the properties take
// the selection (let go by a cancel), QorWindow places a window by
// keyword and QorDoor's Hardwire adds its two styles once.
TEST_F(KymoOpeningScriptTest, TheDoorsMenuAndTheDoorAndWindowCommandsRunTheirCommands)
{
  const KymoRun r = run("appload QorEdifex40\n"
                        "-QorWallAdd\n0,0\n6000,0\n\n"
                        "-QorDoorAdd\n5900,0\nWIdth\n800\nOFfset\n1200\n1250,50\n\n"
                        "pick\n1650,0\nrightclick\nrightclick 5\n4500,50\n\n"
                        "pick\n1650,0\nrightclick 3\n^C\n"
                        "QorWindow\nAdd\n5900,0\nWIdth\n700\n5500,50\n\n\n"
                        "QorDoor\nHardwire\nHardwire\n\n"
                        "list\nall\n\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(
      r, {"1 selected.", "\"&Add Door...\" id=1", "\"&Modify Doors...\" id=2",
          "\"Door &Properties...\" id=3", "\"Add P&rofile...\" id=4",
          "\"Add &Selected Door...\" id=5", "Command: QorDoorAddSelected", "Command: QorDoorProps",
          "Window command [Add/Properties/STyles/Hinge/SWing]: Add",
          "Hardwired Door style \"InteriorDouble\".", "Hardwired Door style \"ClosetBifold\".",
          "Door style \"InteriorDouble\" already there.", "Width: 800.0000",
          "Distance from the wall's start: 1200.0000", "Width: 800.0000",
          "Distance from the wall's start: 3600.0000", "Width: 700.0000",
          "Distance from the wall's start: 5150.0000"});
}

/// A door, window or opening typed wider than the wall it is placed in has
/// room for: it goes in as typed, with one warning line; one that fits gets
/// none.
struct WideOpeningCase {
  const char* name;
  const char* placed;  // after a wall 6000 long along x
  const char* warning; // null for none
  const char* listed;
};

const WideOpeningCase kWideOpenings[] = {
    // The door itself is no neighbour of its own: 5950 at 100 fits the 6000.
    {"aDoorAtAnOffsetWithinItsWall", "-QorDoorAdd\n5900,0\nWIdth\n5950\nOFfset\n100\n1000,50\n\n",
     nullptr, "Overall width: 5950.0000"},
    {"aDoorWiderThanItsWall", "-QorDoorAdd\n5900,0\nWIdth\n12000\nOFfset\n0\n3000,50\n\n",
     "Warning: the door is 12000.0000 wide, wider than the free span of 6000.0000 in its wall.",
     "Overall width: 12000.0000"},
    {"aWindowAsWideAsItsWall",
     "-QorWindowAdd\n5900,0\nWIdth\n6000\nSIll\n900\nOFfset\n0\n3000,50\n\n", nullptr,
     "Overall width: 6000.0000"},
    {"aWindowJustWiderThanItsWall",
     "-QorWindowAdd\n5900,0\nWIdth\n6001\nSIll\n900\nOFfset\n0\n3000,50\n\n",
     "Warning: the window is 6001.0000 wide, wider than the free span of 6000.0000 in its wall.",
     "Overall width: 6001.0000"},
    // A door 900 wide at 1200 leaves 3900 beyond it.
    {"aDoorFillingTheSpanBesideAnother",
     "-QorDoorAdd\n5900,0\nWIdth\n900\nOFfset\n1200\n1250,50\n\n"
     "-QorDoorAdd\n5900,0\nWIdth\n3900\nOFfset\n0\n5000,50\n\n",
     nullptr, "Overall width: 3900.0000"},
    {"aDoorWiderThanTheSpanBesideAnother",
     "-QorDoorAdd\n5900,0\nWIdth\n900\nOFfset\n1200\n1250,50\n\n"
     "-QorDoorAdd\n5900,0\nWIdth\n3901\nOFfset\n0\n5000,50\n\n",
     "Warning: the door is 3901.0000 wide, wider than the free span of 3900.0000 in its wall.",
     "Overall width: 3901.0000"},
    {"anOpeningFillingTheWall", "-QorOpeningAdd\n5900,0\nWIdth\n6000\n3000,50\n\n", nullptr,
     "Overall width: 6000.0000"},
    {"anOpeningWiderThanTheWall", "-QorOpeningAdd\n5900,0\nWIdth\n6001\n3000,50\n\n",
     "Warning: the opening is 6001.0000 wide, wider than the free span of 6000.0000 in its wall.",
     "Overall width: 6001.0000"},
    {"aWindowAssemblyWiderThanItsWall",
     "QorDoorWinAssemblyAdd\n5900,0\nLEngth\n9000\nSIll\n600\n3000,50\n\n",
     "Warning: the window assembly is 9000.0000 wide, wider than the free span of 6000.0000 in "
     "its wall.",
     "Length: 9000.0000"},
};

class KymoWideOpeningTest : public KymoScriptFixture,
                            public ::testing::WithParamInterface<WideOpeningCase> {};

TEST_P(KymoWideOpeningTest, IsPlacedAsTypedAndWarnedOfOnlyWhenItDoesNotFit)
{
  const WideOpeningCase& c = GetParam();
  const KymoRun r = run(std::string("appload QorEdifex40\n-QorWallAdd\n0,0\n6000,0\n\n") +
                        c.placed + "list\nall\n\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find(c.listed), std::string::npos) << r.output;
  if (c.warning) {
    const auto at = r.output.find(c.warning);
    EXPECT_NE(at, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Warning:", at + 1), std::string::npos) << "one line: " << r.output;
  } else {
    EXPECT_EQ(r.output.find("Warning:"), std::string::npos) << r.output;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, KymoWideOpeningTest, ::testing::ValuesIn(kWideOpenings),
                         [](const auto& info) { return std::string(info.param.name); });

// A centred wall 250 wide with two windows, each picked inside the band
// (on the baseline, 125 from either face).
const char* const kWallWithTwoWindows =
    "appload QorEdifex40\n"
    "-QorWallAdd\nWIdth\n250\nJustify\nCenter\n0,0\n10000,0\n\n"
    "-QorWindowAdd\n2000,0\nWIdth\n1200\nSIll\n900\nOFfset\n1000\n1500,100\n\n"
    "-QorWindowAdd\n8000,0\nWIdth\n1200\nSIll\n900\nOFfset\n1000\n8500,100\n\n";

/// The handles of the walls a listing shows, each with the windows it lists
/// anchored to it.
std::map<std::string, int> windowsPerWall(const std::string& listing)
{
  std::map<std::string, int> walls;
  const std::regex wall("Wall +Layer: \"[^\"]*\" +Handle = ([0-9A-F]+)");
  for (std::sregex_iterator it(listing.begin(), listing.end(), wall), end; it != end; ++it)
    walls[(*it)[1]];
  const std::regex anchored("Anchored to: QorDbWall : ([0-9A-F]+)");
  for (std::sregex_iterator it(listing.begin(), listing.end(), anchored), end; it != end; ++it)
    ++walls[(*it)[1]];
  return walls;
}

struct CopiedWallCase {
  const char* name;
  const char* edit;
  int walls;
  /// A point in the band of the last wall made, where no window stands.
  const char* inLastWall;
  /// Drawn before it is saved, as a user sees it: a wall places itself when
  /// first drawn, and an undone window's erasure would place it otherwise.
  bool drawnFirst = false;
};

// The copies are picked inside their bands too, for their plan profile.
const CopiedWallCase kCopiedWallCases[] = {
    {"Copy", "copy\n5000,0\n\n0,0\n0,5000\n", 2, "5000,5050"},
    // The window first: the wall's copy takes its other window only.
    {"CopyOfAWindowAndItsWall", "copy\n1600,0\n5000,0\n\n0,0\n0,5000\n", 2, "5000,5050", true},
    {"CopyToSeveralPoints", "copy\n5000,0\n\nMultiple\n0,0\n0,5000\n0,10000\n\n", 3, "5000,10050"},
    {"Mirror", "mirror\n5000,0\n\n0,2500\n10000,2500\n\n", 2, "5000,4950"},
};

class KymoCopiedWallScriptTest : public KymoScriptFixture,
                                 public testing::WithParamInterface<CopiedWallCase> {};

TEST_P(KymoCopiedWallScriptTest, EveryCopyHasBothWindowsAndGapsAndOneUndoTakesThemAll)
{
  const CopiedWallCase& c = GetParam();
  const KymoRun r =
      run(std::string(kWallWithTwoWindows) +
          (c.drawnFirst ? "render " + path("drawn.png") + " top\n" : std::string()) + "saveas " +
          path("before.dxf") + "\n" + c.edit + "QorEdifexWallPlanProfile\n" + c.inLastWall +
          "\n1000\nlist\nall\n\nsaveas " + path("copied.qdf") + "\nsaveas " + path("copied.dxf") +
          "\nundo\n1\nsaveas " + path("undone.dxf") + "\nquit n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The band and the two gaps of the copy's windows.
  expectInOrder(r, {"3 rings, area 1.90m2."});
  const auto listed = windowsPerWall(r.output);
  ASSERT_EQ(int(listed.size()), c.walls) << r.output;
  for (const auto& [wall, windows] : listed)
    EXPECT_EQ(windows, 2) << "wall " << wall << "\n" << r.output;
  EXPECT_EQ(withoutHandleSeed("undone.dxf"), withoutHandleSeed("before.dxf"));
  for (const char* file : {"copied.qdf", "copied.dxf"}) {
    SCOPED_TRACE(file);
    const KymoRun reopened =
        run("appload QorEdifexCore40\nopen " + path(file) + "\nlist\nall\n\nquit n\n");
    EXPECT_EQ(windowsPerWall(reopened.output), listed) << reopened.output;
  }
}

INSTANTIATE_TEST_SUITE_P(Edits, KymoCopiedWallScriptTest, testing::ValuesIn(kCopiedWallCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A free opening given a new profile from its context menu: the worksheet's
// new entry, the edit it goes on to, saved from the floating dialog; the
// opening keeps its custom shape through both formats.
TEST_F(KymoOpeningScriptTest, AnOpeningTakesANewProfileFromItsMenuAndKeepsItReopened)
{
  for (const char* name : {"profiled.qdf", "profiled.dxf"}) {
    SCOPED_TRACE(name);
    const std::string drawing = path(name);
    const std::string picture = path("openings-add-profile.png");
    const KymoRun made = run("appload QorEdifex40\nappload QorPanels40\n"
                             "-QorOpeningAdd\n\nWIdth\n900\nHeight\n2100\n1000,0\n\n\n"
                             "pick 1000,0\nrightclick \"Add Profile...\"\nui snapshot " +
                             picture +
                             "\nui click IDOK\nui dialog 22867\nui click 22789\n"
                             "QorProfileDefList\nsaveas " +
                             drawing + "\nquit n\n");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    expectInOrder(made, {"Command: QorOpeningAddProfile", "1 in-place edit(s) saved.",
                         "Profile definition \"Opening Profile\": 1 ring(s), area 1.89m2",
                         "insertion point 450.0000,1050.0000."});
    EXPECT_TRUE(std::filesystem::exists(picture));
    const KymoRun listed =
        run("appload QorEdifexCore40\nopen " + drawing + "\nlist\nall\n\nquit n\n");
    ASSERT_EQ(listed.exitCode, 0) << listed.output;
    expectInOrder(listed, {"Opening ", "Shape: Custom", "Width: 900.0000"});
  }
}

} // namespace
