// KymoFilletScriptTest.cpp - the host's FILLET and CHAMFER of lines and arcs,
// as a user types them in kymo: what each pair becomes, which sides stay, and
// what is refused with the drawing left as it was.
#include "KymoScriptFixture.h"

namespace {

using KymoFilletScriptTest = KymoScriptFixture;

/// A line along X crossed at (4,0) by the left half of a circle about (8,3).
const std::string kLineAndArc = "line 0,0 10,0\n\narc 8,3 5 90 270\n";
/// Two quarter arcs crossing at (4,3) and (4,-3).
const std::string kTwoArcs = "arc 0,0 5 0 90\narc 8,0 5 90 180\n";

// One pair of objects to join, whether it succeeds or is refused; both tables share the type and
// the test body.
struct JoinCase {
  // Also the test's name in GoogleTest, so it may hold only letters, digits and underscores and
  // must be unique within its table.
  const char* name;
  // The pick points matter beyond choosing the objects: the side picked is the side that stays.
  // Where a pick is refused for its kind of object (Circle, Ellipse), an extra empty line ends the
  // command before the listing.
  std::string script;                // the objects drawn and the command with its picks
  std::vector<std::string> expected; // in order in the output, the listing after it included
};

// The numbers follow from the geometry. A fillet of radius 1 outside the arc about (8,3) has its
// centre at y = 1, 5 + 1 = 6 from the arc's centre, so x = 8 - sqrt(36 - 4) = 2.3431. A chamfer
// distance on an arc is measured along it: 2 on radius 5 is 22.918 degrees, from the crossing at
// 216.87 back to 193.952. The count listed tells whether anything was added: 2 objects at radius
// zero, 3 with a fillet arc or a chamfer line.
const JoinCase kJoinCases[] = {
    {"LineThenArcByATangentArc",
     kLineAndArc + "FILLETRAD 1\nFILLET\n1,0\n3,3\n",
     {"to point,   X=2.3431 Y=0.0000", "start angle 90", "end angle 199.471",
      "center point, X=2.3431 Y=1.0000", "start angle 270", "end angle 19.4712"}},
    {"ArcThenLineTheSame",
     kLineAndArc + "FILLETRAD 1\nFILLET\n3,3\n1,0\n",
     {"to point,   X=2.3431 Y=0.0000", "end angle 199.471", "center point, X=2.3431 Y=1.0000",
      "start angle 270", "end angle 19.4712"}},
    {"PicksKeepTheOtherSides",
     kLineAndArc + "FILLETRAD 0.5\nFILLET\n9,0\n5.5,-1.3301\n",
     {"from point, X=5.1716 Y=0.0000", "to point,   X=10.0000", "start angle 231.058",
      "end angle 270", "center point, X=5.1716 Y=-0.5000", "start angle 90", "end angle 231.058"}},
    {"TwoArcsByATangentArc",
     kTwoArcs + "FILLETRAD 0.5\nFILLET\n4.9,1\n3.1,1\n",
     {"start angle 0", "end angle 27.266", "start angle 152.734", "end angle 180",
      "center point, X=4.0000 Y=2.0616", "start angle 27.266", "end angle 152.734"}},
    {"RadiusZeroRunsALineOnToTheArc",
     "line 20,0 22,0\n\narc 26,2 3 90 270\nFILLETRAD 0\nFILLET\n21,0\n23,2\n",
     {"to point,   X=23.7639 Y=0.0000", "start angle 90", "end angle 221.81", "2 objects listed"}},
    {"RadiusZeroRunsAnArcOnToTheLine",
     "line 0,0 10,0\n\narc 8,3 5 90 200\nFILLETRAD 0\nFILLET\n1,0\n3.6699,5.5\n",
     {"to point,   X=4.0000 Y=0.0000", "start angle 90", "end angle 216.87", "2 objects listed"}},
    {"RadiusZeroTrimsAtTheCrossingNearerThePicks",
     kTwoArcs + "FILLETRAD 0\nFILLET\n4.9,1\n3.1,1\n",
     {"start angle 0", "end angle 36.8699", "start angle 143.13", "end angle 180",
      "2 objects listed"}},
    {"NoTrimAddsTheArcOnly",
     kLineAndArc + "TRIMMODE 0\nFILLETRAD 1\nFILLET\n1,0\n3,3\n",
     {"to point,   X=10.0000 Y=0.0000", "end angle 270", "center point, X=2.3431 Y=1.0000",
      "3 objects listed"}},
    {"ChamferOfALineAndAnArcByDistancesAlongEach",
     kLineAndArc + "CHAMFER\nDistance\n1\n2\n1,0\n3,3\n",
     {"to point,   X=3.0000 Y=0.0000", "end angle 193.952", "from point, X=3.0000 Y=0.0000",
      "to point,   X=3.1475 Y=1.7945", "3 objects listed"}},
    {"ChamferOfAnArcThenALine",
     kLineAndArc + "CHAMFER\nDistance\n2\n1\n3,3\n1,0\n",
     {"to point,   X=3.0000 Y=0.0000", "end angle 193.952", "from point, X=3.1475 Y=1.7945",
      "to point,   X=3.0000 Y=0.0000", "3 objects listed"}},
};

/// What can't be joined says why and leaves both objects as they were.
const JoinCase kRefusedCases[] = {
    {"RadiusLargerThanTheArcsLeft",
     kTwoArcs + "FILLETRAD 1\nFILLET\n4.9,1\n3.1,1\n",
     {"Radius is too large.", "end angle 90", "start angle 90", "end angle 180"}},
    {"RadiusNoArcTouchesBoth",
     kLineAndArc + "FILLETRAD 40\nFILLET\n1,0\n3,3\n",
     {"Radius is too large.", "to point,   X=10.0000", "end angle 270"}},
    {"ObjectsThatDontMeet",
     "line 20,0 30,0\n\narc 26,5 3 90 270\nFILLETRAD 1\nFILLET\n21,0\n23,5\n",
     {"The objects don't meet.", "to point,   X=30.0000", "end angle 270"}},
    {"ChamferLongerThanTheArc",
     kLineAndArc + "CHAMFER\nDistance\n1\n20\n1,0\n3,3\n",
     {"Distance is too large.", "to point,   X=10.0000", "end angle 270"}},
    {"ChamferOfAnArcByAngle",
     kLineAndArc + "CHAMFER\nMethod\nAngle\n1,0\n3,3\n",
     {"An arc is chamfered by two distances: choose the Method Distance.", "to point,   X=10.0000",
      "end angle 270"}},
    {"ArcWithItself",
     kLineAndArc + "FILLETRAD 1\nFILLET\n3,3\n3,3\n",
     {"An object can't be joined with itself.", "end angle 270"}},
    {"Circle",
     "line 0,0 10,0\n\ncircle 8,3 5\nFILLET\n3,3\n\n",
     {"Only lines and arcs can be joined here.", "to point,   X=10.0000"}},
    {"Ellipse",
     "line 0,0 10,0\n\nellipse 8,3 13,3 2\nFILLET\n13,3\n\n",
     {"Only lines and arcs can be joined here.", "to point,   X=10.0000"}},
};

// Carries a JoinCase into the script fixture, so that one body serves both tables.
class KymoFilletJoins : public KymoFilletScriptTest,
                        public ::testing::WithParamInterface<JoinCase> {};

TEST_P(KymoFilletJoins, ListsWhatThePairBecame)
{
  // The listing is added here and not in the cases, so what the command says comes first and the
  // objects as it left them after that.
  const KymoRun r = run(GetParam().script + "list all\n\n");
  // A refused join is no failure of the run: the exit code is 0 for both tables.
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Joined, KymoFilletJoins, ::testing::ValuesIn(kJoinCases),
                         [](const auto& info) { return std::string(info.param.name); });
// The refused cases expect the reason first, then the ends and angles as drawn. In the first,
// radius 1 puts the fillet's centre 5 - 1 = 4 from both arc centres, at (4,0); it would touch the
// first arc at its very start, leaving nothing of it.
INSTANTIATE_TEST_SUITE_P(Refused, KymoFilletJoins, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Saves the drawing before the fillet, after it and after the UNDO, and compares the texts without
// the handle seed.
TEST_F(KymoFilletScriptTest, OneUndoTakesAFilletOfAnArcBack)
{
  // A SAVEAS stands between the fillet and "undo 1", so the single step has to reach past the save
  // to the fillet, and take back the trimmed line, the trimmed arc and the new arc together.
  const KymoRun r = run("replaceask 0\n" + kLineAndArc + "saveas " + path("before.dxf") +
                        "\nFILLETRAD 1\nFILLET\n1,0\n3,3\nsaveas " + path("changed.dxf") +
                        "\nundo 1\nsaveas " + path("after.dxf") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Without this check a fillet that did nothing would pass the comparison below.
  EXPECT_FALSE(withoutHandleSeed("changed.dxf") == withoutHandleSeed("before.dxf")) << r.output;
  EXPECT_TRUE(withoutHandleSeed("after.dxf") == withoutHandleSeed("before.dxf")) << r.output;
}

} // namespace
