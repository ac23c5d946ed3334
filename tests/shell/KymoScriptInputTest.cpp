// KymoScriptInputTest.cpp - what kymo does with input no script should hold:
// folders, endless lines, bad numbers and texts, answers after a bad one.
#include "KymoScriptFixture.h"

namespace {

using KymoScriptInputTest = KymoScriptFixture;

TEST_F(KymoScriptInputTest, FolderIsNoScript)
{
  const KymoRun r = run("", "-s '" + mFolder + "'");
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("it is a folder"), std::string::npos) << r.output;
}

TEST_F(KymoScriptInputTest, EndlessLineEndsTheInputWithAMessage)
{
  const KymoRun r = run("", "-s /dev/zero");
  EXPECT_EQ(r.exitCode, 1) << r.output.substr(0, 200);
  EXPECT_NE(r.output.find("Line 1 is longer than 1048576 characters"), std::string::npos);
}

TEST_F(KymoScriptInputTest, LongLineStopsTheScriptButShorterLinesRun)
{
  const std::string longLine(std::size_t(1) << 20, 'x');
  const KymoRun r = run("circle 0,0 1\nlist\n\n" + longLine + "x\ncircle 5,5 1\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("1 object in model space."), std::string::npos);
  EXPECT_NE(r.output.find("Line 4 is longer than"), std::string::npos);
  EXPECT_EQ(r.output.find("Specify center point: 5,5"), std::string::npos)
      << "nothing after it runs";
  // Right at the limit a line is still read.
  EXPECT_EQ(run("; " + std::string((std::size_t(1) << 20) - 2, 'x') + "\n").exitCode, 0);
}

struct RefusedAnswer {
  const char* name;
  std::string script;
  const char* message;
};

class KymoRefusedAnswerTest : public KymoScriptInputTest,
                              public ::testing::WithParamInterface<RefusedAnswer> {};

// Typed at kymo's prompt, each refused answer prints why, is asked again (the
// input cancels there), fails the run and leaves the drawing as it was: one
// line from 0,0 to 1,0.
TEST_P(KymoRefusedAnswerTest, PrintsWhyAndChangesNothing)
{
  const KymoRun r = typed("line 0,0 1,0\n\n" + GetParam().script + "\n^C\nlist\n\n");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find(GetParam().message), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("1 object in model space."), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("to point,   X=1.0000 Y=0.0000 Z=0.0000"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KymoRefusedAnswerTest,
    ::testing::Values(
        RefusedAnswer{"GripNotANumber", "grip 1A 0 nan,0", "Point or option keyword required."},
        RefusedAnswer{"GripInfinity", "grip 1A 0 1,inf", "Point or option keyword required."},
        RefusedAnswer{"GripHugeNumber", "grip 1A 0 1e999,0", "Point or option keyword required."},
        RefusedAnswer{"GripPastTheBound", "grip 1A 0 9e14,0\ngrip 1A 0 9e14,0",
                      "Grip 0 of 1A not moved"},
        RefusedAnswer{"GripOffsetPastTheBound", "grip 1A 1 2e15,0",
                      "Point lies outside the drawing's coordinate range."},
        RefusedAnswer{"PointPastTheBoundInTheUcs", "ucs 9e14,0\n\nline 9e14,0 1,1",
                      "Point lies outside the drawing's coordinate range."},
        RefusedAnswer{"GripNumberNotWhole", "grip 1A 1.5", "Requires an integer value."},
        RefusedAnswer{"TextWithNul", std::string("text 5,5 1 0 \"a") + '\0' + "b\"",
                      "no control characters"},
        RefusedAnswer{"TextWithEscape", "text 5,5 1 0 \"\x1b[2J\"", "no control characters"},
        RefusedAnswer{"TextNotUtf8", "text 5,5 1 0 \"caf\xe9\"", "must be valid UTF-8"},
        RefusedAnswer{"MinsertRowsPastAnInteger", "block B 0,0\n\nminsert B 0,0 1e308",
                      "Requires an integer value."},
        RefusedAnswer{"MinsertRowsPastTheRange", "block B 0,0\n\nminsert B 0,0 40000 1",
                      "Requires an integer between -32768 and 32767."},
        RefusedAnswer{"EllipseAxisTooLong", "ellipse 0,0 1e308,1e308 1",
                      "Point lies outside the drawing's coordinate range."},
        // Sizes that would put the object's points past the bound are refused as such points are.
        RefusedAnswer{"EllipseOtherAxisPastTheBound", "ellipse 0,0 4,0 1e308",
                      "Point lies outside the drawing's coordinate range."},
        RefusedAnswer{"CircleRadiusPastTheBound", "circle 0,0 1e308",
                      "Point lies outside the drawing's coordinate range."},
        RefusedAnswer{"CircleDiameterPastTheBound", "circle 0,0 d 3e15",
                      "Point lies outside the drawing's coordinate range."},
        RefusedAnswer{"TextHeightPastTheBound", "text 0,0 1e308",
                      "Point lies outside the drawing's coordinate range."},
        RefusedAnswer{"TextHeightNotANumber", "text 0,0 nan", "Requires numeric distance"},
        RefusedAnswer{"PolylineWidthPastTheBound", "pline 2,2 w 1e308",
                      "Point lies outside the drawing's coordinate range."},
        RefusedAnswer{"PolylineBulgePastTheBound", "pline 2,2 3,3 b 1e308",
                      "Point lies outside the drawing's coordinate range."},
        RefusedAnswer{"HatchScalePastTheBound", "hatch ANSI31 1e308",
                      "Point lies outside the drawing's coordinate range."},
        // A distance within the point tolerance would offset onto the curve itself.
        RefusedAnswer{"OffsetDistanceWithinThePointTolerance", "offset 1e-300",
                      "Value must be positive and nonzero."},
        RefusedAnswer{"WallWidthPastTheBound", "appload QorEdifex40\n-QorWallAdd\n2,2\n1e308,5",
                      "Point lies outside the drawing's coordinate range."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KymoScriptInputTest, RestOfALineAfterABadAnswerIsNeverRunAsCommands)
{
  const KymoRun r = typed("circle 0,0 abc line 0,0 5,5\n^C\nlist\n\n");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("Requires numeric distance or second point."), std::string::npos);
  EXPECT_EQ(r.output.find("Command: line"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("0 objects in model space."), std::string::npos) << r.output;
}

TEST_F(KymoScriptInputTest, RefusedAnswerIsAskedAgain)
{
  const KymoRun r = typed("circle 0,0 -2\n3\nlist\n\n");
  EXPECT_EQ(r.exitCode, 1) << "a refused answer fails the script: " << r.output;
  const auto refused = r.output.find("Value must be positive and nonzero.");
  ASSERT_NE(refused, std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Specify radius of circle or [Diameter]: 3", refused), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("radius 3.0000"), std::string::npos) << r.output;
}

TEST_F(KymoScriptInputTest, BadAnswerStopsTheScriptAtItsLineAndUndoesItsCommand)
{
  const std::string script = "; a plan\n"
                             "line 0,0 1,0\n"
                             "\n"
                             "circle 5,5 1\n"
                             "circle 2,2 1\n"
                             "; the next line has a bad radius\n"
                             "circle 5,5 abc\n"
                             "circle 9,9 2\n"
                             "list\n\n";
  const KymoRun r = run(script);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  expectInOrder(r,
                {"Requires numeric distance or second point.",
                 "Line 7: \"abc\" does not answer \"Specify radius of circle or [Diameter]:\". The "
                 "command is cancelled and the script stops here.",
                 "*Cancel*"});
  EXPECT_EQ(r.output.find("9,9"), std::string::npos) << "nothing after it runs:\n" << r.output;
  // Typed, the bad answer is asked again, and ^C ends LINE keeping the three
  // lines it drew.
  const std::string lines = "line 0,0 1,0\n\nline 5,5 6,6 7,7 8,8 x\n";
  EXPECT_NE(run(lines).output.find("Line 3: \"x\""), std::string::npos);
  const KymoRun listed = typed(lines + "^C\nlist\n\n");
  EXPECT_NE(listed.output.find("4 objects in model space."), std::string::npos) << listed.output;
}

TEST_F(KymoScriptInputTest, EscCancelsAsCtrlCDoes)
{
  using namespace std::string_literals;
  for (const std::string& cancel : {"^C"s, "\x1b"s}) {
    const KymoRun r = run("circle 0,0 1\nline 0,0 1,0 " + cancel + "\n" + cancel + "\nlist\n\n");
    EXPECT_EQ(r.exitCode, 1) << "a cancelled command fails the script: " << r.output;
    expectInOrder(
        r, {"Specify next point or [Close/Undo]: 1,0", "*Cancel*", "2 objects in model space."});
  }
  // Pressed in the middle of an answer, it still cancels.
  const KymoRun r = run("circle 0,0\x1b\nlist\n\n");
  expectInOrder(r, {"*Cancel*", "0 objects in model space."});
}

} // namespace
