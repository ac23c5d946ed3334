// KymoEdifexDemoScriptTest.cpp - EDIFEXDEMO in the host program: the roof
// and floor lines of picked walls and the wall anchor of a door changed in
// their worksheets, each taken back by one UNDO.
#include "KymoScriptFixture.h"

namespace {

using KymoEdifexDemoScriptTest = KymoScriptFixture;

const char* const kTwoWallsAndADoor = "appload QorEdifex40\nappload QorEdifexDemo\n"
                                      "-QorWallAdd\n0,0\n6000,0\n\n"
                                      "-QorWallAdd\n0,3000\n9000,3000\n\n"
                                      "-QorDoorAdd\n5900,0\nOFfset\n1200\n1250,50\n\n";

TEST_F(KymoEdifexDemoScriptTest, AGableReachesEveryPickedWallAndOneUndoTakesItBack)
{
  const KymoRun r = run(std::string(kTwoWallsAndADoor) + "saveas " + path("before.dxf") +
                        "\nEDIFEXDEMO\nRoofFloorLine\nall\n\nui click 1178\nui click 1\n"
                        "list\nall\n\nundo 1\nsaveas " +
                        path("after.dxf") + "\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Worksheet [WallAnchor/RoofFloorLine/Slack]:", "Select walls or curtain walls",
                    "The worksheet was applied to 2 objects.",
                    // The gable stands at each wall's middle.
                    "Roof line vertex 1 along: 3000", "Roof line vertex 1 along: 4500", "Undone"});
  EXPECT_EQ(withoutHandleSeed("after.dxf"), withoutHandleSeed("before.dxf"));
}

TEST_F(KymoEdifexDemoScriptTest, ADoorMovedInTheWallAnchorWorksheetAndUndone)
{
  const KymoRun r = run(std::string(kTwoWallsAndADoor) + "saveas " + path("before.dxf") +
                        "\nEDIFEXDEMO\nWallAnchor\nall\n\nui set 2024 1500\nui click 1\n"
                        "list\nL\n\nundo 1\nsaveas " +
                        path("after.dxf") + "\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"The worksheet was applied to 1 objects.", "Offset along the curve: 1500.0000",
                    "Undone"});
  EXPECT_EQ(withoutHandleSeed("after.dxf"), withoutHandleSeed("before.dxf"));
}

TEST_F(KymoEdifexDemoScriptTest, ObjectsTheWorksheetCannotTakeAreNamedAndNothingOpens)
{
  const KymoRun r = run(std::string(kTwoWallsAndADoor) +
                        "EDIFEXDEMO\nRoofFloorLine\nL\n\nEDIFEXDEMO\nWallAnchor\n0,0\n\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"No wall or curtain wall picked.", "Nothing picked is placed in a wall."});
}

} // namespace
