// KymoOpeningGripScriptTest.cpp - the grips of doors and windows as a user
// drives them from kymo in plan: the width dragged and typed keeping the
// far jamb, the swing clicked over and back, the location stepped by Ctrl
// from along the wall to across and up it, and UNDO putting a drag back.
#include <fstream>
#include <iterator>

#include "KymoScriptFixture.h"

namespace {

using KymoOpeningGripScriptTest = KymoScriptFixture;

// A wall 6000 along x; a door of 900 in it, its middle 3000 from the start,
// and a window of 1200 on a sill of 900. In plan a door's grips are its
// location (0), its swing (1) and hinge (2) flips and its start-side (3)
// and end-side (4) width grips: its height grips show only in the model.
const char* const kDoorInAWall = "appload QorEdifex40\n"
                                 "-QorWallAdd\nWIdth\n200\nJustify\nCenter\n0,0\n6000,0\n\n"
                                 "-QorDoorAdd\n3000,0\nWIdth\n900\nOFfset\n2000\n2500,-100\n\n";

std::string fileText(const std::string& name)
{
  std::ifstream in(name);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(KymoOpeningGripScriptTest, TheWidthDraggedAndTypedKeepsTheFarJamb)
{
  const KymoRun r = run(std::string(kDoorInAWall) + "GRIP\nlast\n4\n100,0\nlist\nlast\n\n"
                                                    "GRIP\nlast\n3\nValue\n1200\nlist\nlast\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Grip 4 of", "moved.", "Width: 1000.0000",
                    "Distance from the wall's start: 2550.0000", "Grip 3 of", "moved.",
                    "Width: 1200.0000", "Distance from the wall's start: 2350.0000"});
}

TEST_F(KymoOpeningGripScriptTest, TheSwingClickedTwiceIsBackAndOneUndoTakesADragBack)
{
  const KymoRun r =
      run(std::string(kDoorInAWall) + "saveas " + path("before.dxf") +
          "\nGRIP\nlast\n1\n0,0\nlist\nlast\n\nGRIP\nlast\n1\n0,0\nsaveas " + path("flipped.dxf") +
          "\nGRIP\nlast\n0\n300,0\nlist\nlast\n\nUNDO\n1\nsaveas " + path("undone.dxf") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The door swings out to the side of the cursor given: flipped on Y.
  expectInOrder(
      r, {"Grip 1 of", "moved.", "Flipped: none", "Distance from the wall's start: 2850.0000"});
  const std::string before = fileText(path("before.dxf"));
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(fileText(path("flipped.dxf")), before) << "two clicks restore the door";
  EXPECT_EQ(fileText(path("undone.dxf")), before) << "one UNDO restores the drag";
}

// Ctrl steps the location grip from along the wall to across and up it: a
// value typed then goes to the mode's own dimension, the window's sill.
TEST_F(KymoOpeningGripScriptTest, CtrlStepsTheLocationGripToTheModeAValueIsTypedInto)
{
  const KymoRun r = run("appload QorEdifex40\n"
                        "-QorWallAdd\nWIdth\n200\nJustify\nCenter\n0,0\n6000,0\n\n"
                        "-QorWindowAdd\n3000,0\nWIdth\n1200\nSIll\n900\nOFfset\n1500\n2000,100\n\n"
                        "GRIP\nlast\n0\nCtrl\n0,50\nlist\nlast\n\n"
                        "GRIP\nlast\n0\nCtrl\nCtrl\nValue\n1000\nlist\nlast\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Drag across the wall", "moved.", "Offset across the curve: 50.0000",
                    "Sill height: 900.0000", "Drag up or down", "moved.",
                    "Offset along the curve: 3000.0000", "Sill height: 1000.0000"});
}

} // namespace
