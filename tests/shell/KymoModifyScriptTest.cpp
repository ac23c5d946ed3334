// KymoModifyScriptTest.cpp - MOVE, ROTATE, MIRROR, SCALE, OFFSET and STRETCH
// from the command line, on host entities and building objects, each listed
// after the edit, after UNDO and after REDO.
#include <cctype>
#include <string>
#include <vector>

#include "KymoScriptFixture.h"

namespace {

/// A drawing, one edit of it, what LIST shows before and after the edit, and
/// what LIST must no longer show after it.
struct EditCase {
  // Becomes part of the test's name, so it may hold letters, digits and underscores and must
  // differ from the others of its suite.
  const char* name;
  std::string drawing;
  // Has to start with the command's name, from which the test builds the UNDO message, and to end
  // with a newline, because the next LIST is appended directly.
  std::string edit;
  std::string done; // the edit's closing message
  // Each list is looked for in the order given and twice over: before in the first listing and
  // after UNDO, after in the second listing and after REDO.
  std::vector<std::string> before, after;
  // Must not be empty: an empty text is found in any output and the check would fail.
  std::string gone; // shown before, not after
};

// The suite mixes TEST_P with plain TEST_F tests. GetParam() works in the TEST_P ones alone; in a
// TEST_F there is no parameter and the call aborts.
class KymoModifyScriptTest : public KymoScriptFixture,
                             public ::testing::WithParamInterface<EditCase> {};

// The blank line ends LINE. Without it the next command would be read as another point.
const std::string kLine = "line 0,0 10,0\n\n";
const std::string kPolyline = "pline 0,0 10,0 10,10\n\n";
// Answers may share a line, parted by spaces. The box is 900 wide, 200 deep and 2000 high and
// stands centred on 0,0, so its sides lie at x = ±450 and y = ±100. The cases below pick it and
// reckon its new places from these.
const std::string kBox = "appload QorCore40\nQorMassElemAdd Box 0,0 900 200 2000\n";
// A box anchored 1000 along a line from its start: it stands at 1450,0.
const std::string kAnchored = "appload QorCore40\nline 0,0 5000,0\n\n"
                              "QorMassElemAdd Box 0,1000 900 200 2000\n"
                              "QorAnchorToCurve 450,1000 2500,0 1000 Start\n";

TEST_P(KymoModifyScriptTest, TheEditGivesItsCoordinatesAndUndoAndRedoRestoreThemExactly)
{
  const EditCase& c = GetParam();
  // Four listings: the drawing as made, after the edit, after UNDO and after REDO. Every text
  // expected below belongs to one of them or to the messages in between.
  const KymoRun r = run(c.drawing + "list\n\n" + c.edit + "list\n\nundo 1\nlist\n\nredo\nlist\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::vector<std::string> order = c.before;
  order.push_back(c.done);
  order.insert(order.end(), c.after.begin(), c.after.end());
  // UNDO names the command it took back.
  const std::string command = c.edit.substr(0, c.edit.find_first_of(" \n"));
  std::string undoneStep = "Undone: ";
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF, and char may be signed.
  for (char letter : command)
    undoneStep += static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  order.push_back(undoneStep);
  // After the UNDO message the same texts are expected once more, so the old coordinates have to
  // come back digit for digit and the new ones have to follow after REDO.
  order.insert(order.end(), c.before.begin(), c.before.end());
  order.insert(order.end(), c.after.begin(), c.after.end());
  expectInOrder(r, order);
  // Between the edit and UNDO the old place is gone.
  const std::size_t edited = r.output.find(c.done);
  // The search starts at the edit's message and finds the UNDO that belongs to it.
  const std::size_t undone = r.output.find(undoneStep, edited);
  // The check is held to this stretch of output because the old place rightly shows before the
  // edit and again after UNDO.
  EXPECT_EQ(r.output.substr(edited, undone - edited).find(c.gone), std::string::npos)
      << c.gone << "\n"
      << r.output;
}

const std::vector<std::string> kLineAt0 = {"from point, X=0.0000 Y=0.0000 Z=0.0000",
                                           "to point,   X=10.0000 Y=0.0000 Z=0.0000",
                                           "1 object in model space."};
// The newline in each text ties it to the end of its line, so a value with more digits or a
// further coordinate doesn't pass.
const std::vector<std::string> kPolylineAt0 = {
    "at point  X=0.0000 Y=0.0000\n", "at point  X=10.0000 Y=0.0000\n",
    "at point  X=10.0000 Y=10.0000\n", "1 object in model space."};
const std::vector<std::string> kBoxAt0 = {"Location: (0.0000, 0.0000, 0.0000)", "Rotation: 0\n",
                                          "Width: 900.0000"};
// 1450 is the offset of 1000 from the line's start plus 450, half the box's width: the offset
// reaches the box's near side, while its location is its centre.
const std::vector<std::string> kAnchoredAt1450 = {"from point, X=0.0000 Y=0.0000 Z=0.0000",
                                                  "Location: (1450.0000, 0.0000, 0.0000)",
                                                  "Offset along the curve: 1000.0000"};

// Turning 90 degrees about 5,0 takes the start 0,0, five to the left, to 5,-5; the reference pair
// 45 and 135 gives the same 90. A reference of 10 to 5 scales by a half about 10,0 and brings the
// start to 5. In the UCS turned 45 degrees the end 10,0 reads 7.07,-7.07 and lies in the window;
// its shift 0,5 is -3.5355,3.5355 in the world, so it ends at 6.4645,3.5355. Copies are listed
// after their source, which the mirror and offset cases rely on.
INSTANTIATE_TEST_SUITE_P(
    Lines, KymoModifyScriptTest,
    ::testing::Values(
        EditCase{
            "MoveByTwoPoints",
            kLine,
            "move L\n\n0,0 5,5\n",
            "1 moved.",
            kLineAt0,
            {"from point, X=5.0000 Y=5.0000 Z=0.0000", "to point,   X=15.0000 Y=5.0000 Z=0.0000"},
            "from point, X=0.0000 Y=0.0000 Z=0.0000"},
        EditCase{
            "MoveByADisplacement",
            kLine,
            "move L\n\nD 3,4\n",
            "1 moved.",
            kLineAt0,
            {"from point, X=3.0000 Y=4.0000 Z=0.0000", "to point,   X=13.0000 Y=4.0000 Z=0.0000"},
            "from point, X=0.0000 Y=0.0000 Z=0.0000"},
        EditCase{
            "EnterAtTheSecondPointTakesTheFirstAsTheDisplacement",
            kLine,
            "move L\n\n2,1\n\n",
            "1 moved.",
            kLineAt0,
            {"from point, X=2.0000 Y=1.0000 Z=0.0000", "to point,   X=12.0000 Y=1.0000 Z=0.0000"},
            "from point, X=0.0000 Y=0.0000 Z=0.0000"},
        EditCase{
            "MoveToAPointRelativeToTheBasePoint",
            kLine,
            "move L\n\n1,1 @2,0\n",
            "1 moved.",
            kLineAt0,
            {"from point, X=2.0000 Y=0.0000 Z=0.0000", "to point,   X=12.0000 Y=0.0000 Z=0.0000"},
            "from point, X=0.0000 Y=0.0000 Z=0.0000"},
        EditCase{
            "RotateByAnAngle",
            kLine,
            "rotate L\n\n5,0 90\n",
            "1 rotated.",
            kLineAt0,
            {"from point, X=5.0000 Y=-5.0000 Z=0.0000", "to point,   X=5.0000 Y=5.0000 Z=0.0000"},
            "from point, X=0.0000 Y=0.0000 Z=0.0000"},
        EditCase{
            "RotateByAReferenceAngle",
            kLine,
            "rotate L\n\n5,0 R 45 135\n",
            "1 rotated.",
            kLineAt0,
            {"from point, X=5.0000 Y=-5.0000 Z=0.0000", "to point,   X=5.0000 Y=5.0000 Z=0.0000"},
            "from point, X=0.0000 Y=0.0000 Z=0.0000"},
        EditCase{
            "ScaleByAFactor",
            kLine,
            "scale L\n\n0,0 2\n",
            "1 scaled.",
            kLineAt0,
            {"from point, X=0.0000 Y=0.0000 Z=0.0000", "to point,   X=20.0000 Y=0.0000 Z=0.0000"},
            "to point,   X=10.0000 Y=0.0000 Z=0.0000"},
        EditCase{
            "ScaleByAReferenceLength",
            kLine,
            "scale L\n\n10,0 R 10 5\n",
            "1 scaled.",
            kLineAt0,
            {"from point, X=5.0000 Y=0.0000 Z=0.0000", "to point,   X=10.0000 Y=0.0000 Z=0.0000"},
            "from point, X=0.0000 Y=0.0000 Z=0.0000"},
        EditCase{"MirrorErasingTheSource",
                 kLine,
                 "mirror L\n\n0,1 1,1 Y\n",
                 "1 mirrored.",
                 kLineAt0,
                 {"from point, X=0.0000 Y=2.0000 Z=0.0000",
                  "to point,   X=10.0000 Y=2.0000 Z=0.0000", "1 object in model space."},
                 "from point, X=0.0000 Y=0.0000 Z=0.0000"},
        EditCase{"MirrorKeepingTheSourceByEnter",
                 kLine,
                 "mirror L\n\n0,1 1,1\n\n",
                 "1 mirrored.",
                 kLineAt0,
                 {"from point, X=0.0000 Y=0.0000 Z=0.0000",
                  "from point, X=0.0000 Y=2.0000 Z=0.0000", "2 objects in model space."},
                 "1 object in model space."},
        EditCase{"OffsetToThePickedSide",
                 kLine,
                 "offset 2 5,0 5,3\n\n",
                 "1 offset.",
                 kLineAt0,
                 {"from point, X=0.0000 Y=0.0000 Z=0.0000",
                  "from point, X=0.0000 Y=2.0000 Z=0.0000", "2 objects in model space."},
                 "1 object in model space."},
        EditCase{"OffsetThroughAPoint",
                 kLine,
                 "offset T 5,0 5,-4\n\n",
                 "1 offset.",
                 kLineAt0,
                 {"from point, X=0.0000 Y=0.0000 Z=0.0000",
                  "from point, X=0.0000 Y=-4.0000 Z=0.0000", "2 objects in model space."},
                 "1 object in model space."},
        EditCase{
            "StretchTheEndInTheWindow",
            kLine,
            "stretch C 8,-1 12,1\n\n0,0 0,5\n",
            "1 stretched.",
            kLineAt0,
            {"from point, X=0.0000 Y=0.0000 Z=0.0000", "to point,   X=10.0000 Y=5.0000 Z=0.0000"},
            "to point,   X=10.0000 Y=0.0000 Z=0.0000"},
        EditCase{
            "StretchMovesWhatLiesInside",
            kLine,
            "stretch C -1,-1 11,1\n\n0,0 0,5\n",
            "1 stretched.",
            kLineAt0,
            {"from point, X=0.0000 Y=5.0000 Z=0.0000", "to point,   X=10.0000 Y=5.0000 Z=0.0000"},
            "from point, X=0.0000 Y=0.0000 Z=0.0000"},
        EditCase{
            "StretchInATurnedUcsTakesTheWindowInThatUcs",
            kLine + "ucs 0,0 1,1\n",
            "stretch C 6,-8 8,-6\n\n0,0 0,5\n",
            "1 stretched.",
            kLineAt0,
            {"from point, X=0.0000 Y=0.0000 Z=0.0000", "to point,   X=6.4645 Y=3.5355 Z=0.0000"},
            "to point,   X=10.0000 Y=0.0000 Z=0.0000"},
        // The two ends in two windows move the whole line; the
        // line a third window crosses between its ends stays.
        EditCase{
            "StretchUsesEveryWindowAndCountsWhatChanged",
            kLine + "line -5,5 15,5\n\n",
            "stretch C -1,-1 1,1 C 9,-1 11,1 C 4,4 6,6\n\n0,0 0,5\n",
            "1 stretched.",
            {"from point, X=0.0000 Y=0.0000 Z=0.0000", "to point,   X=10.0000 Y=0.0000 Z=0.0000",
             "from point, X=-5.0000 Y=5.0000 Z=0.0000"},
            {"from point, X=0.0000 Y=5.0000 Z=0.0000", "to point,   X=10.0000 Y=5.0000 Z=0.0000",
             "from point, X=-5.0000 Y=5.0000 Z=0.0000", "to point,   X=15.0000 Y=5.0000 Z=0.0000"},
            "from point, X=0.0000 Y=0.0000 Z=0.0000"},
        EditCase{
            "StretchByACrossingPolygon",
            kLine,
            "stretch CP 8,-1 12,-1 12,1 8,1\n\n\n0,0 0,5\n",
            "1 stretched.",
            kLineAt0,
            {"from point, X=0.0000 Y=0.0000 Z=0.0000", "to point,   X=10.0000 Y=5.0000 Z=0.0000"},
            "to point,   X=10.0000 Y=0.0000 Z=0.0000"},
        // Its closing edge, from the last corner to the first, counts too.
        EditCase{
            "StretchByACrossingTriangle",
            kLine,
            "stretch CP 8,-1 14,-1 8,3\n\n\n0,0 0,5\n",
            "1 stretched.",
            kLineAt0,
            {"from point, X=0.0000 Y=0.0000 Z=0.0000", "to point,   X=10.0000 Y=5.0000 Z=0.0000"},
            "to point,   X=10.0000 Y=0.0000 Z=0.0000"},
        EditCase{
            "StretchTakesAnEndOnTheWindowsEdge",
            kLine,
            "stretch C 10,-1 12,1\n\n0,0 0,5\n",
            "1 stretched.",
            kLineAt0,
            {"from point, X=0.0000 Y=0.0000 Z=0.0000", "to point,   X=10.0000 Y=5.0000 Z=0.0000"},
            "to point,   X=10.0000 Y=0.0000 Z=0.0000"}),
    [](const auto& info) { return std::string(info.param.name); });

// Half a turn about 10,10 swaps 0,0 to 20,20, and the mirror line x = 20 sends x to 40 - x. The
// offset of 1 towards 5,5 pulls both segments inward, so the corner 10,0 becomes 9,1 while the
// open ends move straight across their segments, to 0,1 and 9,10. The stretch window holds just
// the last vertex, and the other two stay.
INSTANTIATE_TEST_SUITE_P(
    Polylines, KymoModifyScriptTest,
    ::testing::Values(EditCase{"Move",
                               kPolyline,
                               "move L\n\n0,0 1,2\n",
                               "1 moved.",
                               kPolylineAt0,
                               {"at point  X=1.0000 Y=2.0000\n", "at point  X=11.0000 Y=2.0000\n",
                                "at point  X=11.0000 Y=12.0000\n"},
                               "at point  X=10.0000 Y=10.0000\n"},
                      EditCase{"Rotate",
                               kPolyline,
                               "rotate L\n\n10,10 180\n",
                               "1 rotated.",
                               kPolylineAt0,
                               {"at point  X=20.0000 Y=20.0000\n",
                                "at point  X=10.0000 Y=20.0000\n",
                                "at point  X=10.0000 Y=10.0000\n"},
                               "at point  X=0.0000 Y=0.0000\n"},
                      EditCase{"Scale",
                               kPolyline,
                               "scale L\n\n0,0 0.5\n",
                               "1 scaled.",
                               kPolylineAt0,
                               {"at point  X=0.0000 Y=0.0000\n", "at point  X=5.0000 Y=0.0000\n",
                                "at point  X=5.0000 Y=5.0000\n"},
                               "at point  X=10.0000 Y=10.0000\n"},
                      EditCase{"Mirror",
                               kPolyline,
                               "mirror L\n\n20,0 20,1 Y\n",
                               "1 mirrored.",
                               kPolylineAt0,
                               {"at point  X=40.0000 Y=0.0000\n", "at point  X=30.0000 Y=0.0000\n",
                                "at point  X=30.0000 Y=10.0000\n"},
                               "at point  X=0.0000 Y=0.0000\n"},
                      EditCase{"OffsetInsideTheCorner",
                               kPolyline,
                               "offset 1 5,0 5,5\n\n",
                               "1 offset.",
                               kPolylineAt0,
                               {"at point  X=10.0000 Y=10.0000\n", "at point  X=0.0000 Y=1.0000\n",
                                "at point  X=9.0000 Y=1.0000\n", "at point  X=9.0000 Y=10.0000\n",
                                "2 objects in model space."},
                               "1 object in model space."},
                      EditCase{"StretchAVertex",
                               kPolyline,
                               "stretch C 9,9 11,11\n\n0,0 0,5\n",
                               "1 stretched.",
                               kPolylineAt0,
                               {"at point  X=0.0000 Y=0.0000\n", "at point  X=10.0000 Y=0.0000\n",
                                "at point  X=10.0000 Y=15.0000\n"},
                               "at point  X=10.0000 Y=10.0000\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A quarter turn about 100,0 moves the centre from 100 left of that point to 100 below it and adds
// 90 to the rotation. Scaling multiplies all three sizes, the height included. Mirrored across x =
// 1000 the centre goes to 2000 and the box is stored with a rotation of 180. The last window
// surrounds the whole box, so STRETCH moves it by 10 and leaves its sizes alone.
INSTANTIATE_TEST_SUITE_P(
    MassElements, KymoModifyScriptTest,
    ::testing::Values(EditCase{"Move",
                               kBox,
                               "move L\n\n0,0 100,50\n",
                               "1 moved.",
                               kBoxAt0,
                               {"Location: (100.0000, 50.0000, 0.0000)", "Rotation: 0\n"},
                               "Location: (0.0000, 0.0000, 0.0000)"},
                      EditCase{"Rotate",
                               kBox,
                               "rotate L\n\n100,0 90\n",
                               "1 rotated.",
                               kBoxAt0,
                               {"Location: (100.0000, -100.0000, 0.0000)", "Rotation: 90\n"},
                               "Rotation: 0\n"},
                      EditCase{"Scale",
                               kBox,
                               "scale L\n\n0,0 2\n",
                               "1 scaled.",
                               kBoxAt0,
                               {"Width: 1800.0000", "Depth: 400.0000", "Height: 4000.0000"},
                               "Width: 900.0000"},
                      EditCase{"Mirror",
                               kBox,
                               "mirror L\n\n1000,0 1000,1 Y\n",
                               "1 mirrored.",
                               kBoxAt0,
                               {"Location: (2000.0000, 0.0000, 0.0000)", "Rotation: 180\n"},
                               "Location: (0.0000, 0.0000, 0.0000)"},
                      EditCase{"StretchAroundItMovesIt",
                               kBox,
                               "stretch C -1000,-1000 1000,1000\n\n0,0 10,0\n",
                               "1 stretched.",
                               kBoxAt0,
                               {"Location: (10.0000, 0.0000, 0.0000)"},
                               "Location: (0.0000, 0.0000, 0.0000)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The box follows its line and keeps its offset of 1000. When both are selected the move counts
// once: 1450 + 100 is 1550, not 1650. A quarter turn about 1000,0 takes the box from 450 right of
// that point to 450 above it. Stretching the far end from 5000 to 6000 leaves the box, because its
// offset is measured from the start.
INSTANTIATE_TEST_SUITE_P(
    AnchoredToALine, KymoModifyScriptTest,
    ::testing::Values(
        EditCase{"MovingTheLineCarriesTheBox",
                 kAnchored,
                 "move 2500,0\n\n0,0 0,500\n",
                 "1 moved.",
                 kAnchoredAt1450,
                 {"from point, X=0.0000 Y=500.0000 Z=0.0000",
                  "Location: (1450.0000, 500.0000, 0.0000)", "Offset along the curve: 1000.0000"},
                 "Location: (1450.0000, 0.0000, 0.0000)"},
        EditCase{"MovingBothKeepsTheBoxsPlaceOnTheLine",
                 kAnchored,
                 "move ALL\n\n0,0 100,100\n",
                 "2 moved.",
                 kAnchoredAt1450,
                 {"from point, X=100.0000 Y=100.0000 Z=0.0000",
                  "Location: (1550.0000, 100.0000, 0.0000)", "Offset along the curve: 1000.0000"},
                 "Location: (1450.0000, 0.0000, 0.0000)"},
        EditCase{"RotatingTheLineTurnsTheBox",
                 kAnchored,
                 "rotate 2500,0\n\n1000,0 90\n",
                 "1 rotated.",
                 kAnchoredAt1450,
                 {"from point, X=1000.0000 Y=-1000.0000 Z=0.0000",
                  "Location: (1000.0000, 450.0000, 0.0000)", "Rotation: 90\n"},
                 "Location: (1450.0000, 0.0000, 0.0000)"},
        EditCase{"StretchingTheFarEndLeavesTheBox",
                 kAnchored,
                 "stretch C 4900,-100 5100,100\n\n0,0 1000,0\n",
                 "1 stretched.",
                 kAnchoredAt1450,
                 {"Length = 6000.0000", "Location: (1450.0000, 0.0000, 0.0000)",
                  "Offset along the curve: 1000.0000"},
                 "Length = 5000.0000"}),
    [](const auto& info) { return std::string(info.param.name); });

// One bay of 350 by one of 500, placed at 100,0. LIST gives the nodes relative to the grid's
// location, so node 4 reads 350, 500 wherever the grid stands.
const std::string kGrid = "appload QorCore40\nQorLayoutGrid2dAdd Rectangular 100,0 350 1 500 1\n";
// Walls come from another module than the mass elements, so this drawing loads QorEdifex40. The
// blank line ends the command after one wall of 4000.
const std::string kWall = "appload QorEdifex40\n-QorWallAdd WIdth 240 Height 2700 0,0 4000,0\n\n";

// The grid turns about its own location, which therefore stays, so the old rotation is the text
// that has to go. Moving the grid must leave its node as listed, and moving the wall must leave
// its length.
INSTANTIATE_TEST_SUITE_P(
    LayoutGridsAndWalls, KymoModifyScriptTest,
    ::testing::Values(EditCase{"MoveAGrid",
                               kGrid,
                               "move L\n\n0,0 10,20\n",
                               "1 moved.",
                               {"Location: (100.0000, 0.0000, 0.0000)", "Node 4: (350, 500)"},
                               {"Location: (110.0000, 20.0000, 0.0000)", "Node 4: (350, 500)"},
                               "Location: (100.0000, 0.0000, 0.0000)"},
                      EditCase{"RotateAGrid",
                               kGrid,
                               "rotate L\n\n100,0 90\n",
                               "1 rotated.",
                               {"Location: (100.0000, 0.0000, 0.0000)", "Rotation: 0\n"},
                               {"Location: (100.0000, 0.0000, 0.0000)", "Rotation: 90\n"},
                               "Rotation: 0\n"},
                      EditCase{"MoveAWall",
                               kWall,
                               "move L\n\n0,0 0,1000\n",
                               "1 moved.",
                               {"Location: (0.0000, 0.0000, 0.0000)", "Length: 4000.0000"},
                               {"Location: (0.0000, 1000.0000, 0.0000)", "Length: 4000.0000"},
                               "Location: (0.0000, 0.0000, 0.0000)"}),
    [](const auto& info) { return std::string(info.param.name); });

/// An L-shaped profile definition being edited in place through an edit
/// profile at 11,10, which takes no turn, scale or mirror.
const std::string kEditProfile = "appload QorCore40\npline 0,0 4,0 4,1 1,1 1,3 0,3 c\n"
                                 "QorProfileDefAdd Sill 2,0\n\n"
                                 "QorMassElemAdd Box 10,10 2 3 4\n"
                                 "QorProfileDefEdit Sill 11,10\n";

TEST_F(KymoModifyScriptTest, AnObjectThatRefusesTheChangeIsNamedAndStays)
{
  // L picks the edit profile, the last object made. It refuses three edits in a row and then takes
  // a move, which shows that the refusals left it in place and still editable: the location stays
  // 11,10 and then becomes 12,10.
  const KymoRun r = run(kEditProfile + "rotate L\n\n0,0 90\nlist L\n\nscale L\n\n0,0 2\n" +
                        "mirror L\n\n0,0 1,0 Y\nlist L\n\nmove L\n\n0,0 1,0\nlist L\n\n");
  expectInOrder(r, {"Can't rotate \"", "\": this does not apply here.", "Nothing changed.",
                    "Location: (11.0000, 10.0000, 0.0000)", "Can't scale \"", "Nothing changed.",
                    "Can't mirror \"", "Nothing changed.", "Location: (11.0000, 10.0000, 0.0000)",
                    "1 moved.", "Location: (12.0000, 10.0000, 0.0000)"});
  // A refusal must not also be reported as a success.
  EXPECT_EQ(r.output.find("1 rotated."), std::string::npos) << r.output;
}

TEST_F(KymoModifyScriptTest, AStretchLeavesAnObjectWithoutStretchPointsThatOnlyCrossesIt)
{
  // The box reaches from -450 to 450 and the window starts at x = 0, so it holds half of the box.
  // An object without stretch points moves only when it lies wholly inside, as in the mass element
  // case above. Here it is selected but counted as 0 stretched, and the script still ends with 0.
  const KymoRun r = run(kBox + "stretch C 0,-1000 1000,1000\n\n0,0 10,0\nlist\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"0 stretched.", "Location: (0.0000, 0.0000, 0.0000)"});
}

TEST_F(KymoModifyScriptTest, ThroughInALaterOffsetGoesThroughThePointNotByTheLastDistance)
{
  // The first OFFSET leaves 2 as the last distance. The second is to go through 5,-4, so its copy
  // must lie at y = -4; a copy made with the remembered distance would lie at -2.
  const KymoRun r = run(kLine + "offset 2 5,0 5,3\n\noffset T 5,0 5,-4\n\nlist\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r,
                {"from point, X=0.0000 Y=0.0000 Z=0.0000", "from point, X=0.0000 Y=2.0000 Z=0.0000",
                 "from point, X=0.0000 Y=-4.0000 Z=0.0000", "3 objects in model space."});
}

/// The handle an "added" message names, or empty.
std::string addedHandle(const std::string& output)
{
  // Takes the text between "Copy " and the next " added.", so "Copy 1C added." gives 1C. The 5 is
  // the length of "Copy ", its space included.
  const std::size_t at = output.find("Copy ");
  const std::size_t end = output.find(" added.", at);
  // With either mark missing the result is empty and substr isn't reached, which would throw for a
  // start past the end.
  return at == std::string::npos || end == std::string::npos ? ""
                                                             : output.substr(at + 5, end - at - 5);
}

struct AddingCase {
  const char* name;
  std::string edit;
  // Has to be a text that the copy shows and the source line doesn't, or the test couldn't tell
  // the two apart.
  std::string listed; // what LIST of the named handle shows
};

class KymoModifyAddingTest : public KymoScriptFixture,
                             public ::testing::WithParamInterface<AddingCase> {};

TEST_P(KymoModifyAddingTest, TheAddedObjectIsNamedByItsHandle)
{
  const AddingCase& c = GetParam();
  // The first run is there to learn the handle. The second repeats the same script, in which the
  // copy gets the same handle again, and lists it through the # form of selection.
  const std::string handle = addedHandle(run(kLine + c.edit).output);
  // Without a handle the second run would list nothing useful, so the test stops here.
  ASSERT_FALSE(handle.empty());
  const KymoRun r = run(kLine + c.edit + "list #" + handle + "\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find(c.listed), std::string::npos) << c.listed << "\n" << r.output;
  // The handle is the copy's, not the source's.
  EXPECT_EQ(r.output.find("from point, X=0.0000 Y=0.0000 Z=0.0000"), std::string::npos) << r.output;
}

// Both edits put the copy at y = 2, by a distance of 2 or by mirroring across y = 1. The mirror
// keeps its source by Enter at the last prompt; with the source erased there would be no copy to
// name.
INSTANTIATE_TEST_SUITE_P(Copies, KymoModifyAddingTest,
                         ::testing::Values(AddingCase{"Offset", "offset 2 5,0 5,3\n\n",
                                                      "from point, X=0.0000 Y=2.0000 Z=0.0000"},
                                           AddingCase{"MirrorKeepingTheSource",
                                                      "mirror L\n\n0,1 1,1\n\n",
                                                      "from point, X=0.0000 Y=2.0000 Z=0.0000"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KymoModifyScriptTest, AMixedSelectionWithARefusingObjectChangesNothing)
{
  // The edit profile at 11,10 refuses to turn, while the line could. The edit is all or nothing,
  // so the line picked with it has to stay at 20,20 as well.
  const KymoRun r =
      run(kEditProfile + "line 20,20 30,20\n\nrotate 11,10 25,20\n\n0,0 90\n" + "list 25,20\n\n");
  expectInOrder(
      r, {"Can't rotate \"", "Nothing changed.", "from point, X=20.0000 Y=20.0000 Z=0.0000"});
}

/// A drawing, a command given what it can't use, and what it says.
struct RefusedCase {
  const char* name;
  // Starts with kLine in all cases, because the test looks for that line unchanged at the end.
  std::string drawing;
  std::string edit;
  // A part of the message is enough; it is searched for anywhere in the output.
  std::string said;
  // The objects expected after the refusal. A case that adds a second object to the drawing has to
  // give its own count.
  std::string count = "1 object in model space.";
  // Holds the line number and the answer as the message prints them, counted from the first line
  // of drawing. Left empty, it means that the script is expected to run on to its LIST.
  std::string stopsAt = {}; // the script line a refusal stops the script at
};

class KymoModifyRefusalTest : public KymoScriptFixture,
                              public ::testing::WithParamInterface<RefusedCase> {};

// Refusals come in two kinds. Some end the command and let the script go on, so one run shows both
// the message and the listing. Others stop the script at the answer, and the same lines have to be
// typed in a second run to reach LIST.
TEST_P(KymoModifyRefusalTest, TheCommandSaysWhyAndTheDrawingStays)
{
  const RefusedCase& c = GetParam();
  const std::string script = c.drawing + c.edit + "list\n\n";
  const KymoRun r = run(script);
  EXPECT_NE(r.output.find(c.said), std::string::npos) << c.said << "\n" << r.output;
  if (!c.stopsAt.empty()) {
    // The number and the answer are checked together, so the script has to stop at the very word
    // that was refused and not at a later one.
    EXPECT_NE(r.output.find(c.stopsAt + " does not answer"), std::string::npos) << r.output;
    // The script ended there: LIST after it never ran.
    EXPECT_EQ(r.output.find("Length = "), std::string::npos) << r.output;
  }
  // Typed, the refusal ends the command and the next line lists the drawing as it was.
  const KymoRun listed = c.stopsAt.empty() ? r : typed(script);
  // An edit that left a copy behind, or erased an object, would change this count.
  EXPECT_NE(listed.output.find(c.count), std::string::npos) << listed.output;
  // Both ends are matched as one text, so they have to belong to the same line entity.
  EXPECT_NE(
      listed.output.find(
          "from point, X=0.0000 Y=0.0000 Z=0.0000\n  to point,   X=10.0000 Y=0.0000 Z=0.0000"),
      std::string::npos)
      << listed.output;
}

INSTANTIATE_TEST_SUITE_P(
    Edits, KymoModifyRefusalTest,
    ::testing::Values(RefusedCase{"NothingSelected", kLine, "move 50,50\n\n", "Nothing selected.",
                                  "1 object in model space.", "Line 4: \"\""},
                      RefusedCase{"AMirrorLineOfOnePoint", kLine, "mirror L\n\n3,3 3,3\n",
                                  "The mirror line needs two different points.",
                                  "1 object in model space.", "Line 5: \"3,3\""},
                      RefusedCase{"AnOffsetSideOnTheCurve", kLine, "offset 1 5,0 5,0\n\n",
                                  "the point is on the curve"},
                      RefusedCase{"AnOffsetOfWhatIsNoCurve", kLine + "point 20,0\n",
                                  "offset 1 20,0 20,5\n\n", "it isn't a curve",
                                  "2 objects in model space."},
                      RefusedCase{"AStretchWithoutACrossing", kLine, "stretch L\n\n",
                                  "Select by a crossing window or polygon (C or CP) to stretch.",
                                  "1 object in model space.", "Line 4: \"\""}),
    [](const auto& info) { return std::string(info.param.name); });

// The line at the origin and an object near the coordinate bound (1B): an edit
// that would carry any of it past the bound is refused as a prompt refuses a
// point there, and nothing changes, the line at the origin included.
const std::string kPastTheBound = "\"1B\": Point lies outside the drawing's coordinate range.";
// Put together from kLine while the globals are set up. Within one file that happens from top to
// bottom, so kLine has to stay above this line.
const std::string kFarCircle = kLine + "circle 9e14,0 10\n";
// The line stands upright at x = 9e14, so a shift of 2e14 in x carries both of its ends past the
// bound, while the stretch case takes the upper end alone.
const std::string kFarLine = kLine + "line 9e14,0 9e14,10\n\n";
// The wall case expects the message without a handle in front, unlike the line and circle cases.
const std::string kFarWall = kLine + "appload QorEdifex40\n-QorWallAdd\n9e14,0\n9e14,1000\n\n";
// Also shows that nothing was added: the mirror and offset cases would leave more than two objects
// if a copy slipped through.
const std::string kTwo = "2 objects in model space.";

// The points typed are themselves accepted; what is refused is where the objects would end up.
// Moved, 9e14 + 2e14 is 1.1e15. Turned 45 degrees, 9e14,9e14 comes to about 1.27e15 on the y axis.
// Mirrored across 9.9e14 it is 1.08e15, and there the message names 1D, the copy, because the
// source stays. These cases need a bound between 9.9e14 and 1.08e15. The refusal follows the last
// answer, so the script isn't stopped and the default stopsAt applies.
INSTANTIATE_TEST_SUITE_P(
    PastTheCoordinateRange, KymoModifyRefusalTest,
    ::testing::Values(
        RefusedCase{"MoveALine", kFarLine, "move all\n\n0,0 2e14,0\n", kPastTheBound, kTwo},
        RefusedCase{"RotateACircle", kLine + "circle 9e14,9e14 10\n", "rotate all\n\n0,0 45\n",
                    kPastTheBound, kTwo},
        RefusedCase{"MirrorACircleIntoCopies", kFarCircle, "mirror all\n\n9.9e14,0 9.9e14,1\n\n",
                    "\"1D\": Point lies outside the drawing's coordinate range.", kTwo},
        RefusedCase{"ScaleACircle", kFarCircle, "scale all\n\n0,0 10\n", kPastTheBound, kTwo},
        RefusedCase{"ScaleAWall", kFarWall, "scale all\n\n0,0 10\n",
                    "Point lies outside the drawing's coordinate range.", kTwo},
        RefusedCase{"StretchALineEnd", kFarLine, "stretch C 8.9e14,5 9.1e14,15\n\n0,0 2e14,0\n",
                    kPastTheBound, kTwo},
        // The grip point itself stays within the bound; the circle it widens does not.
        RefusedCase{"GripACircleWider", kFarCircle, "grip 1B 2 0,5e14\n",
                    "Grip 2 of 1B not moved: Point lies outside the drawing's coordinate range.",
                    kTwo},
        RefusedCase{"OffsetACircle", kFarCircle, "offset 5e14 9e14,10 9.5e14,5\n\n",
                    "\"1B\": Point lies outside the drawing's coordinate range.", kTwo}),
    [](const auto& info) { return std::string(info.param.name); });

// Far across the drawing but within its range, a move is no singular transform.
TEST_F(KymoModifyScriptTest, AMoveFarWithinTheRangeIsTaken)
{
  // 5e14 is far below 2^53, about 9e15, up to which a double holds whole numbers exactly, so the
  // listing can be expected to the last digit.
  const KymoRun r = run(kLine + "move all\n\n0,0 5e14,0\nlist\n\n");
  expectInOrder(r, {"1 moved.", "from point, X=500000000000000.0000 Y=0.0000 Z=0.0000"});
}

TEST_F(KymoModifyScriptTest, AZeroScaleFactorStopsAScriptAndIsAskedAgainWhenTyped)
{
  // The same text serves both ways of running. In the script the 0 ends the run. Typed, the prompt
  // comes back and takes the 2 on the next line, which scales the end from 10 to 20.
  const std::string edit = kLine + "scale L\n\n0,0 0\n2\nlist\n\n";
  const KymoRun script = run(edit);
  EXPECT_NE(script.output.find(
                "Line 5: \"0\" does not answer \"Specify scale factor or [Reference] <1>:\""),
            std::string::npos)
      << script.output;
  EXPECT_EQ(script.output.find("1 scaled."), std::string::npos) << script.output;
  expectInOrder(typed(edit), {"Specify scale factor or [Reference] <1>:", "1 scaled.",
                              "to point,   X=20.0000 Y=0.0000 Z=0.0000"});
}

// A mass element offsets its outline through its own offset protocol, which
// says so and gives plain curves; the distance is offered again next time.
TEST_F(KymoModifyScriptTest, AMassElementOffsetsItsOutlineAndTheDistanceIsOfferedNextTime)
{
  // The second OFFSET answers the distance with Enter and so takes the 5 offered from the first.
  // That copy lies towards y = -1000, at -2000 + 5 = -1995.
  const KymoRun r = run(kBox + "line 0,-2000 10,-2000\n\noffset 5 450,100 0,500\n\n" +
                        "offset\n\n5,-2000 5,-1000\n\nlist\n\nundo 1\nundo 1\nlist\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The box's outline reaches 450 and 100 from its centre, and 5 further out gives the corners
  // ±455, ±105. Two sources and two copies make four objects. Each OFFSET is an undo step of its
  // own, so two steps bring the drawing back to two.
  expectInOrder(r, {"The object is offset along its axis: the copies are plain curves.",
                    "1 offset.", "Specify offset distance or [Through] <5.0000>:", "1 offset.",
                    "at point  X=-455.0000 Y=-105.0000\n", "at point  X=455.0000 Y=105.0000\n",
                    "from point, X=0.0000 Y=-1995.0000 Z=0.0000", "4 objects in model space.",
                    "Undone: OFFSET", "Undone: OFFSET", "2 objects in model space."});
}

TEST_F(KymoModifyScriptTest, ArcsAndCirclesOffsetAndStretch)
{
  // One OFFSET takes two objects in turn. The arc goes inward, from 10 to 8, because the side
  // point 0,5 lies inside it, and the circle outward, from 5 to 7. The stretch window holds the
  // arc's end at 10,0 but not the copy's end at 8,0, so the copy keeps its centre and radius. The
  // moved end makes the arc span 12 - (-10) = 22, which gives the radius 11 about x = 1.
  const KymoRun r = run("arc 0,0 10 0 180\ncircle 50,0 5\noffset 2 0,10 0,5\n50,5 50,20\n\n"
                        "stretch C 9,-1 12,1\n\n0,0 2,0\nlist\n\n");
  // The stretched arc keeps its half turn: from 12,0 to -10,0 about 1,0.
  expectInOrder(r, {"2 offset.", "1 stretched.", "center point, X=1.0000 Y=", "radius 11.0000\n",
                    "end angle 180", "center point, X=50.0000 Y=0.0000 Z=0.0000\n  radius 5.0000\n",
                    "center point, X=0.0000 Y=0.0000 Z=0.0000\n  radius 8.0000\n",
                    "center point, X=50.0000 Y=0.0000 Z=0.0000\n  radius 7.0000\n"});
}

} // namespace
