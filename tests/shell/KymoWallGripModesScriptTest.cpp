// KymoWallGripModesScriptTest.cpp - a user edits a wall by its cleanup and
// reverse grips and by its justification mode from kymo:
// each edit does what it says and one UNDO gives the drawing back byte for byte.
#include <fstream>
#include <iterator>

#include "KymoScriptFixture.h"

namespace {

using KymoWallGripModesScriptTest = KymoScriptFixture;

// A straight wall 0,0 to 4000,0 of width 200, left justified; in plan its
// grips 5 and 6 are the cleanup circles and 7 reverses it. Its
// grips' dimensions are listed once first, as the drawing's first
// dimensions take handles that no UNDO gives back.
const char* const kWall = "replaceask 0\nappload QorEdifex40\n-QorWallAdd\nWIdth\n200\n"
                          "Justify\nLeft\n0,0\n4000,0\n\nGRIP L 4 Dims\n";

std::string textOf(const std::string& file)
{
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct UndoCase {
  const char* name;
  const char* edit;    ///< the commands of one edit
  const char* listed;  ///< what the list shows after it
  bool leavesSelected; ///< the wall stays selected: the list asks for nothing
};
const UndoCase kUndoCases[] = {
    {"CleanupRadiusDrag", "GRIP L 6 Value 300\n", "component 0 at the end: 300.0000", false},
    {"ReverseClick", "GRIP L 7 0,0\n", "Start: (4000.0000, -200.0000, 0.0000)", false},
    {"ReverseCtrlClick", "GRIP L 7 Ctrl 0,0\n", "Start: (4000.0000, 0.0000, 0.0000)", false},
    {"PotentialJustificationCtrlClick", "QorWallEditJustification\nL\nGRIP L 3 Ctrl 0,0\n",
     "Start: (0.0000, -200.0000, 0.0000)", true},
};
class KymoWallGripUndo : public KymoWallGripModesScriptTest,
                         public ::testing::WithParamInterface<UndoCase> {};

TEST_P(KymoWallGripUndo, TheEditShowsAndOneUndoRestoresTheDrawing)
{
  const UndoCase& c = GetParam();
  const std::string before = path("before.dxf"), after = path("after.dxf");
  const KymoRun r = run(std::string(kWall) + "saveas " + before + "\n" + c.edit +
                        (c.leavesSelected ? "list\n" : "list L\n\n") + "U\nsaveas " + after + "\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"moved.", c.listed, "Undone: GRIP"});
  const std::string a = textOf(before);
  EXPECT_FALSE(a.empty());
  EXPECT_TRUE(a == textOf(after)) << "the drawing after the UNDO differs\n" << r.output;
}
INSTANTIATE_TEST_SUITE_P(Cases, KymoWallGripUndo, ::testing::ValuesIn(kUndoCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The reverse grip asks for a reverse that "QorWallReverseUsingGrip" makes
// again; a click on a justification offered without Ctrl sets it only, and
// the wall is back in plain grips after it.
TEST_F(KymoWallGripModesScriptTest, ReverseUsingGripAndTheJustificationModeFromTheCommandLine)
{
  const KymoRun r = run(std::string(kWall) + "GRIP L 7 0,0\nQorWallReverseUsingGrip\nlist L\n\n"
                                             "QorWallEditJustification\nL\nGRIP L 4 0,0\nlist\n"
                                             "GRIP L 2 500,0\nlist\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Grip 7 of", "moved.", "Command: QorWallReverseUsingGrip",
                    "Start: (0.0000, -200.0000, 0.0000)", "Grip 4 of", "moved.",
                    "Start: (0.0000, -200.0000, 0.0000)", "Justification: centre",
                    "Start: (500.0000, -200.0000, 0.0000)"});
}

} // namespace
