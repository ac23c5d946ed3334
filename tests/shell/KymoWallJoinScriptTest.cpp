// KymoWallJoinScriptTest.cpp - the commands that change how walls meet, as a
// user runs them from kymo: each one UNDO step, and the host's FILLET and
// CHAMFER of lines and what QorFillet hands them.
#include "KymoScriptFixture.h"

namespace {

using KymoWallJoinScriptTest = KymoScriptFixture;

/// Two collinear walls along X and a third standing apart to the east.
const std::string kWalls = "replaceask 0\nappload QorEdifexCore40\nappload QorEdifex40\n"
                           "-QorWallAdd\nWIdth\n200\nJustify\nCenter\n0,0\n4000,0\n\n"
                           "-QorWallAdd\n4000,0\n8000,0\n\n"
                           "-QorWallAdd\n9000,1000\n9000,5000\n\n";

// The unnamed namespace keeps this type apart from the UndoCase of the grip tests, which has other
// fields.
struct UndoCase {
  const char* name;
  // Answers every prompt of the command, the closing empty lines included; otherwise the "saveas"
  // after it would be taken as an answer.
  const char* command;
};
// The picks name the walls by place: 1000,0 lies on the first wall, 6000,0 and 7000,0 on the
// second, 9000,3000 on the one standing apart.
const UndoCase kUndoCases[] = {
    {"Join", "QorWallJoin\n1000,0\n7000,0\n"},
    {"CleanupL", "QorWallCleanupL\n6000,0\n9000,3000\n"},
    {"CleanupT", "QorWallCleanupT\n9000,3000\n\n6000,0\n"},
    {"Fillet", "QorFillet\nRadius\n500\n6000,0\n9000,3000\n"},
    {"Chamfer", "QorChamfer\nDistance\n100\n200\n6000,0\n9000,3000\n"},
    {"RadiusOverride", "QorWallApplyCleanupRadiusOverride\n1000,0\n500,0\n50\n"},
    {"MergeAdd", "QorWallMergeAdd\n1000,0\n9000,3000\n\n"},
    {"GraphToggle", "QorWallGraphDisplayToggle\n"},
    {"Reverse", "QorWallReverse\nall\n\n"},
};

class KymoWallUndo : public KymoWallJoinScriptTest,
                     public ::testing::WithParamInterface<UndoCase> {};

TEST_P(KymoWallUndo, OneUndoBringsTheDrawingBack)
{
  // Three saves of one session: before the command, after it, and after a single undo.
  const KymoRun r =
      run(kWalls + "saveas " + path("before.dxf") + "\n" + GetParam().command + "saveas " +
          path("changed.dxf") + "\nundo 1\nsaveas " + path("after.dxf") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Without this check, a command that did nothing would pass the comparison after the undo.
  EXPECT_FALSE(withoutHandleSeed("changed.dxf") == withoutHandleSeed("before.dxf"))
      << "the command changed the drawing: " << r.output;
  EXPECT_TRUE(withoutHandleSeed("after.dxf") == withoutHandleSeed("before.dxf")) << r.output;
}
INSTANTIATE_TEST_SUITE_P(Commands, KymoWallUndo, ::testing::ValuesIn(kUndoCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KymoWallJoinScriptTest, TheWallMenuStartsTheJoin)
{
  const KymoRun r = run(kWalls + "pick 1000,0\nrightclick \"Wall Join\"\n1000,0\n7000,0\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Command: QorWallJoin", "The walls are joined."});
}

TEST_F(KymoWallJoinScriptTest, FilletOfTwoLinesAddsTheArcAndTrimsThem)
{
  // The lines would meet at 10,0. With radius 2 the arc's centre is 2 from both, at 8,2, so the
  // first line is cut back to 8,0. The second starts at 10,1 and is cut back to 10,2.
  const KymoRun lines = run("line 0,0 10,0\n\nline 10,1 10,10\n\nFILLETRAD 2\nFILLET\n2,0\n10,8\n"
                            "list all\n\n");
  ASSERT_EQ(lines.exitCode, 0) << lines.output;
  expectInOrder(lines, {"to point,   X=8.0000 Y=0.0000", "from point, X=10.0000 Y=2.0000",
                        "center point, X=8.0000 Y=2.0000"});
}

TEST_F(KymoWallJoinScriptTest, ChamferOfTwoLinesAddsALineBetweenTheDistances)
{
  // The first distance belongs to the line picked first: it ends 1 short of the corner at 9,0, the
  // second starts 2 above it at 10,2, and the new line joins those points.
  const KymoRun r = run("line 0,0 10,0\n\nline 10,1 10,10\n\nCHAMFER\nDistance\n1\n2\n2,0\n10,8\n"
                        "list all\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"to point,   X=9.0000 Y=0.0000", "from point, X=10.0000 Y=2.0000",
                    "from point, X=9.0000 Y=0.0000", "to point,   X=10.0000 Y=2.0000"});
}

TEST_F(KymoWallJoinScriptTest, QorFilletHandsAPickedArcToTheHost)
{
  // The arc's centre is 8,3 and its radius 5. A fillet of radius 1 resting on the line has its
  // centre at y 1 and 5 + 1 = 6 from 8,3, so x is 8 - sqrt(36 - 4) = 2.3431. The arc's end moves
  // from 270 degrees to the touching point at 180 + atan(2 / 5.6569) = 199.471.
  const KymoRun r = run("appload QorEdifexCore40\nappload QorEdifex40\nline 0,0 10,0\n\n"
                        "arc 8,3 5 90 270\nFILLETRAD 1\nQorFillet\n3,3\n1,0\nlist all\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Command: ._fillet", "to point,   X=2.3431 Y=0.0000", "end angle 199.471",
                    "center point, X=2.3431 Y=1.0000"});
}

} // namespace
