// KymoZelmDimCommandsScriptTest.cpp - the dimension commands as a user meets
// them from kymo: a group placed by "-QorDimAdd" over two walls and a door
// measures what the chain check measures on them, attached objects are
// detached once, host dimensions become one group, and one UNDO after each
// command gives back the drawing it changed, to the byte.
#include <string>
#include <vector>

#include "KymoScriptFixture.h"

namespace {

using KymoZelmDimCommandsScriptTest = KymoScriptFixture;

/// Two walls of 3000 along the X axis, a door of 900 1000 from the start,
/// and the chain check's group on them.
constexpr const char* kFront = "replaceask 0\nappload QorEdifex40\n-QorWallAdd\nWIdth\n200\n"
                               "0,0\n3000,0\n6000,0\n\n-QorDoorAdd\n1000,0\nWIdth\n900\nOFfset\n"
                               "1000\n500,-100\n\nappload QorZelm40\nappload QorTestZelm\n"
                               "ZELMCHAINS\n";
/// The walls and the door, by a window around them and the door's swing (its
/// half-open leaf reaches y -736), short of a group's location at y -800: a
/// crossing over the walls would take the groups whose extension lines start there.
constexpr const char* kWindowFront = "W\n-200,-760\n6200,150\n\n";
constexpr const char* kDimAdd = "-QorDimAdd\nW\n-200,-760\n6200,150\n\n3000,-800\n";

TEST_F(KymoZelmDimCommandsScriptTest, AGroupPlacedOverTheWallsAndDoorMeasuresAsTheChainCheck)
{
  const KymoRun r = runWithTestModules(std::string(kFront) + kDimAdd + "ZELMTEXTS\nlist\nL\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const char* chains = "\nChain 1: 3000 3000\nChain 2: 1000 900 1100 3000";
  expectInOrder(r, {std::string("A dimension group on 3 objects:") + chains, "3 found",
                    "3 object(s) attached.",
                    std::string("The last dimension group, on 3 objects:") + chains,
                    "Dimension group", "Location: (3000.0000, -800.0000, 0.0000)", "Rotation: 0.00",
                    "Attached objects: 3"});
}

TEST_F(KymoZelmDimCommandsScriptTest, RotationTurnsTheLineAndItMeasuresTheSameObjectsReversed)
{
  const KymoRun r = runWithTestModules(std::string(kFront) +
                                       "-QorDimAdd\nW\n-200,-760\n6200,150\n\nRotation\n90\n"
                                       "3000,-800\nZELMTEXTS\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"The last dimension group, on 3 objects:", "Chain 1: 3000 3000",
                    "Chain 2: 3000 1100 900 1000"});
}

TEST_F(KymoZelmDimCommandsScriptTest, DetachingTwiceDetachesOnceThenFindsNothingAttached)
{
  const std::string detach = std::string("QorDimDetach\nL\n\n") + kWindowFront;
  const KymoRun r = runWithTestModules(std::string(kFront) + kDimAdd + detach + detach);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"3 object(s) detached, 0 not attached.",
                    "0 object(s) detached, 3 not attached.", "3 object(s) left as they were."});
}

TEST_F(KymoZelmDimCommandsScriptTest, AttachingAnAttachedObjectChangesNothingAndSaysSo)
{
  const KymoRun r =
      runWithTestModules(std::string(kFront) + kDimAdd + "QorDimAttach\nL\n\n" + kWindowFront);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(
      r, {"3 object(s) attached.", "0 object(s) attached.", "3 object(s) left as they were."});
}

TEST_F(KymoZelmDimCommandsScriptTest, AddingAPointAlreadyMeasuredAddsNothing)
{
  const std::string add = "QorDimPointsAdd\n500,-2000\n\n3000,-800\n";
  const KymoRun r = runWithTestModules(std::string(kFront) + kDimAdd + add + add);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"1 point(s) added.", "0 point(s) added.", "1 object(s) left as they were."});
}

/// A crossing drawn from right to left over the extension lines of the walls' shared end.
constexpr const char* kRemoveDoorEdges = "QorDimPointsRemove\n3500,300\n2500,-2500\n\n";

TEST_F(KymoZelmDimCommandsScriptTest, PointsRemovedByACrossingLeaveTheChains)
{
  const KymoRun r =
      runWithTestModules(std::string(kFront) + kDimAdd + kRemoveDoorEdges + "ZELMTEXTS\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The shared end goes from both chains; the door's edges stay.
  expectInOrder(
      r, {"The last dimension group, on 3 objects:", "Chain 1: 6000", "Chain 2: 1000 900 4100"});
}

TEST_F(KymoZelmDimCommandsScriptTest, PointsMarkedWithoutImmediateUpdateGoWhenThePromptEnds)
{
  const KymoRun r = runWithTestModules(std::string(kFront) + kDimAdd + "QorDimImmedUpdate\nNo\n" +
                                       kRemoveDoorEdges + "ZELMTEXTS\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Both groups measure the walls' shared end, and both give it up.
  expectInOrder(r, {"Points removed from 2 dimension group(s).",
                    "The last dimension group, on 3 objects:", "Chain 2: 1000 900 4100"});
}

// The first regional command looks at plan through the detail sets: what drew
// in plan before it, the door with its swing and the wall piece it sits in,
// draws there just the same.
TEST_F(KymoZelmDimCommandsScriptTest, TheRegionalSetUpKeepsDrawingWhatPlanDrew)
{
  const std::string walls = "replaceask 0\nappload QorEdifex40\n-QorWallAdd\nWIdth\n200\n"
                            "0,0\n3000,0\n6000,0\n\n";
  const std::string door = "-QorDoorAdd\n1000,0\nWIdth\n900\nOFfset\n1000\n500,-100\n\n";
  const KymoRun r =
      run(walls + "render " + path("walls.svg") + " top\n" + door + "render " + path("before.svg") +
          " top\nappload QorZelm40\n-QorDimAdd\n\nrender " + path("after.svg") + " top\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string before = read("before.svg"), after = read("after.svg");
  ASSERT_GT(occurrences(before, "<path"), occurrences(read("walls.svg"), "<path")) << before;
  EXPECT_EQ(occurrences(after, "<path"), occurrences(before, "<path"));
  EXPECT_TRUE(after == before);
}

struct SelectCase {
  const char* name;
  const char* selection;
  std::vector<std::string> expected;
};

// The group placed at 3000,-800 draws its first chain's line at y -1600 from
// 0 to 6000, with extension lines up to the walls: selection meets what it
// draws, wherever its location lies.
TEST_F(KymoZelmDimCommandsScriptTest, SelectionFindsAGroupByWhatItDraws)
{
  const SelectCase cases[] = {
      {"a crossing over the chain's line between extension lines",
       "C\n2100,-1650\n2900,-1550\n",
       {"1 found", "Dimension group", "Location: (3000.0000, -800.0000, 0.0000)"}},
      {"a window around both groups and the door",
       "W\n-200,-2400\n6200,50\n",
       {"3 found", "Door", "Location: (0.0000, -600.0000, 0.0000)",
        "Location: (3000.0000, -800.0000, 0.0000)"}},
      {"a window around the location alone", "W\n2900,-900\n3100,-700\n", {"0 found"}},
  };
  for (const SelectCase& c : cases) {
    SCOPED_TRACE(c.name);
    const KymoRun r =
        runWithTestModules(std::string(kFront) + kDimAdd + "list\n" + c.selection + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    expectInOrder(r, c.expected);
  }
}

TEST_F(KymoZelmDimCommandsScriptTest, TwoRotatedHostDimensionsBecomeOneGroupOnTheirPoints)
{
  const KymoRun r = run("replaceask 0\nappload QorZelm40\nopen " + std::string(KYMO_TEST_DATA) +
                        "/two-rotated-dims.dxf\nQorDimConvert\nALL\n\n0,-1500\n0,0\nYes\n"
                        "list\nALL\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"2 found", "6 point(s) added.", "Dimension group",
                    "Location: (0.0000, -1500.0000, 0.0000)",
                    "Chain 1: (0.0000,0.0000) (3000.0000,0.0000) (6000.0000,0.0000)",
                    "1 object listed."});
  EXPECT_EQ(r.output.find("Rotated dimension"), std::string::npos) << r.output;
}

struct UndoCase {
  const char* name;
  /// What the drawing has before the command, after the front and a group on it.
  const char* before;
  const char* command;
};

TEST_F(KymoZelmDimCommandsScriptTest, OneUndoAfterEachCommandGivesBackTheDrawing)
{
  const UndoCase cases[] = {
      {"-QorDimAdd", "", "-QorDimAdd\nW\n-200,-760\n6200,150\n\n3000,-800\n"},
      {"QorDimDetach", "", "QorDimDetach\nL\n\nW\n-200,-760\n6200,150\n\n"},
      {"QorDimAttach", "QorDimDetach\nL\n\nW\n-200,-760\n6200,150\n\n",
       "QorDimAttach\nL\n\nW\n-200,-760\n6200,150\n\n"},
      {"QorDimPointsAdd", "", "QorDimPointsAdd\n500,-2000\n\n3000,-800\n"},
      {"QorDimPointsRemove", "", kRemoveDoorEdges},
  };
  for (const UndoCase& c : cases) {
    SCOPED_TRACE(c.name);
    const KymoRun r =
        runWithTestModules(std::string(kFront) + kDimAdd + c.before + "saveas " +
                           path("before.dxf") + "\n" + c.command + "saveas " + path("changed.dxf") +
                           "\nundo\n1\nsaveas " + path("undone.dxf") + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Compared whole, so that a failure does not print two drawings.
    EXPECT_TRUE(withoutHandleSeed("changed.dxf") != withoutHandleSeed("before.dxf"));
    EXPECT_TRUE(withoutHandleSeed("undone.dxf") == withoutHandleSeed("before.dxf"));
  }
}

TEST_F(KymoZelmDimCommandsScriptTest, OneUndoAfterAConversionBringsTheHostDimensionsBack)
{
  const KymoRun r = run("replaceask 0\nappload QorZelm40\nopen " + std::string(KYMO_TEST_DATA) +
                        "/two-rotated-dims.dxf\nsaveas " + path("before.dxf") +
                        "\nQorDimConvert\nALL\n\n0,-1500\n0,0\nYes\n" + "undo\n1\nsaveas " +
                        path("undone.dxf") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(withoutHandleSeed("undone.dxf") == withoutHandleSeed("before.dxf"));
}

} // namespace
