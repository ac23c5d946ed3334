// KymoOpeningScriptTest.cpp - doors, windows and openings as a user puts
// them in walls from kymo: where they stand and what size they are, listed,
// saved and reopened; answers they can't take asked again; a wall
// lengthened at its start or mirrored keeps its door where it was; typed
// distances, flips and the opening commands.
#include "KymoScriptFixture.h"

namespace {

using KymoOpeningScriptTest = KymoScriptFixture;

// A wall 6000 along x; a door 1200 from its start, a window of 1500 on a
// sill of 900 at 3000 (900 on from the door, in the first third of the span
// the door leaves), and an arched opening at 5000. The walls are picked
// where no opening stands.
const char* const kWallWithOpenings =
    "appload QorEdifex40\n"
    "-QorWallAdd\n0,0\n6000,0\n\n"
    "-QorDoorAdd\n5900,0\nHEight\n2100\nOFfset\n1200\n1250,50\n\n"
    "-QorWindowAdd\n5900,0\nWIdth\n1500\nSIll\n900\nOFfset\n900\n3100,50\n\n"
    "QorEdifexOpeningAdd\n5900,0\n5000\n800\n1000\n1100\n5\n";

TEST_F(KymoOpeningScriptTest, OpeningsAreListedWithTheirWallSavedAndReopened)
{
  for (const char* name : {"openings.qdf", "openings.dxf"}) {
    SCOPED_TRACE(name);
    const std::string drawing = path(name);
    const KymoRun made = run(std::string(kWallWithOpenings) + "saveas " + drawing + "\nquit n\n");
    EXPECT_EQ(made.exitCode, 0) << made.output;
    expectInOrder(made, {"added: 800.0000 x 1000.0000 in wall", "at 5000.0000."});
    const KymoRun listed =
        run("appload QorEdifexCore40\nopen " + drawing + "\nlist\nall\n\nquit n\n");
    for (const char* line :
         {"Shape: Rectangular", "Width: 900.0000", "Height: 2100.0000",
          "Distance from the wall's start: 1200.0000", "Sill height: 0.0000", "Width: 1500.0000",
          "Sill height: 900.0000", "Distance from the wall's start: 3000.0000", "Shape: Arch",
          "Rise: 0.0000", "Sill height: 1100.0000", "Style: Standard", "Frame width: By style",
          "Overall width: 900.0000"})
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

TEST_F(KymoOpeningScriptTest, AnswersTheOpeningCantTakeAreAskedAgain)
{
  const KymoRun r = run("appload QorEdifex40\n"
                        "-QorWallAdd\n0,0\n6000,0\n\n"
                        "line 0,-900 100,-900\n\n"
                        "QorEdifexOpeningAdd\n50,-900\n3000,0\n1000\n\n\n\n13\n14\n9\n"
                        "quit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"That is no wall.", "Shape 13 refused", "Shape 14 refused",
                    "added: 1000.0000 x 1000.0000 in wall"});
}

TEST_F(KymoOpeningScriptTest, AWindowAssemblyIsSetInAWallAndAnswersItCantTakeAreAskedAgain)
{
  // Typed: a zero width and a style the drawing lacks are asked again.
  const KymoRun r = typed("appload QorEdifex40\n"
                          "-QorWallAdd\n0,0\n6000,0\n\n"
                          "QorEdifexWindowAssemblyAdd\n5900,0\n2000\n0\n1500\n1200\n900\n"
                          "Nowhere\nStandard\n"
                          "quit n\n");
  expectInOrder(r, {"nonzero", "The drawing has no window-assembly style \"Nowhere\"",
                    "Window assembly", "added: 1500.0000 x 1200.0000 in wall", "at 2000.0000."});
  EXPECT_EQ(r.output.find("could not be laid out"), std::string::npos) << r.output;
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

TEST_F(KymoOpeningScriptTest, DoorsDraggedAlongAWallAndOneUndoTakesTheWholeCommandBack)
{
  const std::string before = path("before.dxf"), after = path("after.dxf");
  // The wall is drawn before the first save, as on screen, so both saves
  // file the extents it measured.
  const KymoRun r = run("appload QorEdifex40\n"
                        "-QorWallAdd\n0,0\n6000,0\n\n"
                        "render " +
                        path("shown.png") + " top\nsaveas " + before +
                        "\n"
                        "-QorDoorAdd\n3000,0\nWIdth\n900\nTHreshold\n0\nOFfset\n150\n"
                        "drag 500,100 2500,100 3000,100\n5500,-100\n1000,100\n\n"
                        "list\nall\n\n"
                        "undo 1\nsaveas " +
                        after + "\nquit n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The first in the wall's last third, 150 from its end, swung to the
  // right; the second in the first third of what is left, 150 from the start.
  expectInOrder(
      r, {"Distance from the wall's start: 4950.0000", "Distance from the wall's start: 150.0000"});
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
                        "QorEdifexOpeningAdd\n4900,0\n3000\n800\n1000\n1100\n5\n"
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

// A door picked in its wall offers its menu; "Add Selected Door..." places
// one like it (800 wide) without asking for the wall, the properties take
// the selection (let go by a cancel), QorWindow places a window by
// keyword and QorDoor's Hardwire adds its two styles once.
TEST_F(KymoOpeningScriptTest, TheDoorsMenuAndTheDoorAndWindowCommandsRunTheirCommands)
{
  const KymoRun r = run("appload QorEdifex40\n"
                        "-QorWallAdd\n0,0\n6000,0\n\n"
                        "-QorDoorAdd\n5900,0\nWIdth\n800\nOFfset\n1200\n1250,50\n\n"
                        "pick\n1650,0\nrightclick\nrightclick 3\n4500,50\n\n"
                        "pick\n1650,0\nrightclick 2\n^C\n"
                        "QorWindow\nAdd\n5900,0\nWIdth\n700\n5500,50\n\n\n"
                        "QorDoor\nHardwire\nHardwire\n\n"
                        "list\nall\n\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"1 selected.", "\"&Add Door...\" id=1", "\"Door &Properties...\" id=2",
                    "\"Add &Selected Door...\" id=3", "Command: QorDoorAddSelected",
                    "Command: QorDoorProps", "Window command [Add/Properties/Hinge/SWing]: Add",
                    "Hardwired Door style \"InteriorDouble\".",
                    "Hardwired Door style \"ClosetBifold\".",
                    "Door style \"InteriorDouble\" already there.", "Width: 800.0000",
                    "Distance from the wall's start: 1200.0000", "Width: 800.0000",
                    "Distance from the wall's start: 3600.0000", "Width: 700.0000",
                    "Distance from the wall's start: 5150.0000"});
}

} // namespace
