// KymoWallBodyScriptTest.cpp - a wall's solid as a user shapes it from kymo:
// a roof line, a box cut out of it, its plan profile at a cut height, and
// what files and the removal of the box keep.
#include <fstream>
#include <iterator>
#include <vector>

#include "KymoScriptFixture.h"

namespace {

using KymoWallBodyScriptTest = KymoScriptFixture;

/// Two walls 100 wide and 2500 high in an L, the south one 10000 long.
const std::string kWallBodyWalls = "appload QorEdifex40\n"
                                   "-QorWallAdd\n0,0\n0,8000\n\n"
                                   "-QorWallAdd\n10000,0\n0,0\n\n";

/// The south wall's roof line stepped up 1000 halfway along it: a polyline
/// drawn upright over the wall (which runs from 10000,0 to 0,0) projected onto it.
const std::string kWallBodySteppedRoof = "UCS\nX\n90\nPLINE\n10000,2500\n5000,2500\n"
                                         "5000,3500\n0,3500\n\nUCS\nWorld\n"
                                         "QorRoofLine\nProject\n3000,0\n\nlast\n\n";

/// A box 1500 x 1000 x 1200 centred on 8000,0 from 900 up, cut out of the south wall.
const std::string kWallBodyCutOut =
    "QorMassElemAdd Box 8000,0,900 1500 1000 1200\n"
    "QorWallInterferenceAdd\n3000,0\n\nlast\n\nSubtractive\n";

// Picks the south wall at 3000,0, well clear of the box, which spans x from 7250 to 8750. The pick
// therefore finds the wall whether or not it is cut there.
std::string wallBodyPlanProfile(const char* height)
{
  return std::string("QorEdifexWallPlanProfile\n3000,0\n") + height + "\n";
}

// The box is deeper than the wall is thick, so where it cuts it goes right through and leaves two
// separate pieces.
TEST_F(KymoWallBodyScriptTest, ABoxCutOutOfAWallSplitsItsPlanProfileAtTheCut)
{
  // The box stands from 900 to 2100, so 1500 cuts through it and 2500 passes above it. 2500 is
  // also the wall's very top, which still counts as a hit; 5000 is beyond it.
  const KymoRun r = run(kWallBodyWalls + kWallBodyCutOut + wallBodyPlanProfile("1500") +
                        wallBodyPlanProfile("2500") + wallBodyPlanProfile("5000"));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("1 interference(s) added to wall"), std::string::npos) << r.output;
  // The L's corner keeps 50 x 100 of the south wall's end.
  EXPECT_NE(r.output.find("2 rings, area 0.84m2."), std::string::npos) << r.output;
  // 10000 x 100 less the corner's 50 x 100 is 0.995 m2, shown as 0.99. The cut at 1500 also loses
  // 1500 x 100, which leaves 0.845, shown as 0.84.
  EXPECT_NE(r.output.find("1 ring, area 0.99m2."), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("The cut at 5000.0000 misses the wall."), std::string::npos) << r.output;
}

TEST_F(KymoWallBodyScriptTest, AnIgnoredBoxIsRecordedAndCutsNothing)
{
  const KymoRun r =
      run(kWallBodyWalls +
          "QorMassElemAdd Box 8000,0,900 1500 1000 1200\n"
          "QorWallInterferenceAdd\n3000,0\n\nlast\n\nIgnore\nlist\n3000,0\n\n" +
          wallBodyPlanProfile("1500"));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("1 interference(s) added to wall"), std::string::npos) << r.output;
  // The record is kept and listed although the profile below it is that of an uncut wall.
  EXPECT_NE(r.output.find("Interference, ignored"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("1 ring, area 0.99m2."), std::string::npos) << r.output;
}

TEST_F(KymoWallBodyScriptTest, ASteppedRoofLineRaisesPartOfTheWall)
{
  // At 3000 the plain wall of 2500 is missed, but the half raised to 3500 is hit: 5000 x 100 less
  // 50 x 100 is 0.495 m2, shown as 0.49. After Reset the same cut misses again.
  const KymoRun r = run(kWallBodyWalls + kWallBodySteppedRoof + wallBodyPlanProfile("3000") +
                        "QorRoofLine\nReset\n3000,0\n\n\n" + wallBodyPlanProfile("3000"));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"1 wall(s) changed.",
                    // Above 2500 only the half from 5000 on stands, less its half of the corner.
                    "1 ring, area 0.49m2.", "The cut at 3000.0000 misses the wall."});
}

TEST_F(KymoWallBodyScriptTest, TheCutOutStaysThroughBothFormatsAndGoesWithItsRecord)
{
  for (const char* name : {"cut.qdf", "cut.dxf"}) {
    // Names the file in any failure message, as both formats run through the same checks.
    SCOPED_TRACE(name);
    const std::string file = path(name);
    // Saved in one run and opened in another, so the cut can come from nothing but the file.
    ASSERT_EQ(run(kWallBodyWalls + kWallBodyCutOut + "saveas " + file + "\n").exitCode, 0);
    const KymoRun r =
        run("appload QorEdifex40\nopen " + file + "\n" + wallBodyPlanProfile("1500") +
            "QorWallInterference\nRemove\n3000,0\n\nall\n\n\n" + wallBodyPlanProfile("1500"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto cut = r.output.find("2 rings, area 0.84m2.");
    EXPECT_NE(cut, std::string::npos) << r.output;
    // Searching from the first profile on proves that these texts came after it. If that profile
    // is missing, cut is npos and these searches fail as well.
    EXPECT_NE(r.output.find("1 interference(s) removed from wall", cut), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("1 ring, area 0.99m2.", cut), std::string::npos) << r.output;
  }
}

/// The whole file's bytes; empty when it can't be read.
std::string wallBodyFileBytes(const std::string& file)
{
  // Binary mode keeps line-end translation from changing the picture's bytes.
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(KymoWallBodyScriptTest, TheShadedPictureIsTheSameAfterBothFormats)
{
  const std::string roof = kWallBodySteppedRoof;
  const std::string before = path("before.png");
  // The order inside each script part matters: "last" picks the newest object, so the box must be
  // cut out before the roof's polyline is drawn, and the polyline projected right after it.
  const KymoRun made = run(kWallBodyWalls + kWallBodyCutOut + roof + "render " + before +
                           " --mode shaded swiso\nsaveas " + path("walls.qdf") + "\nsaveas " +
                           path("walls.dxf") + "\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  const std::string picture = wallBodyFileBytes(before);
  // Unreadable files come back as empty strings, and two of those would compare equal below.
  ASSERT_FALSE(picture.empty());
  for (const char* name : {"walls.qdf", "walls.dxf"}) {
    SCOPED_TRACE(name);
    const std::string after = path(std::string(name) + ".png");
    const KymoRun r = run("appload QorEdifexCore40\nopen " + path(name) + "\nrender " + after +
                          " --mode shaded swiso\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Compared inside EXPECT_TRUE so that a failure prints the program's output and not two
    // pictures' bytes.
    EXPECT_TRUE(wallBodyFileBytes(after) == picture) << r.output;
  }
}

/// A script after the two walls, and the texts its output holds in order.
struct KymoWallBodyCase {
  const char* name;
  // A std::string, since the cases build their scripts at run time from wallBodyPlanProfile.
  std::string script;
  // A text given twice must appear twice in the output.
  std::vector<std::string> shown;
};

class KymoWallBodyCaseTest : public KymoScriptFixture,
                             public ::testing::WithParamInterface<KymoWallBodyCase> {};

TEST_P(KymoWallBodyCaseTest, TheCommandsAnswerSo)
{
  const KymoRun r = run(kWallBodyWalls + GetParam().script);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::size_t from = 0;
  for (const std::string& text : GetParam().shown) {
    // Each search starts behind the end of the previous hit, so one "1 interference(s) added to
    // wall" cannot serve for two.
    const std::size_t at = r.output.find(text, from);
    // Stops the test here: npos plus the text's length would wrap round to a small number, and the
    // next search would begin near the start again.
    ASSERT_NE(at, std::string::npos) << text << "\n" << r.output;
    from = at + text.size();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KymoWallBodyCaseTest,
    ::testing::Values(
        // The box reaches 450 past either face of the 100 wide wall.
        KymoWallBodyCase{
            "AnAdditiveBoxWidensThePlanProfile",
            "QorMassElemAdd Box 8000,0,900 1500 1000 1200\n"
            "QorWallInterferenceAdd\n3000,0\n\nlast\n\nAdditive\n"
            "list\n3000,0\n\n" +
                wallBodyPlanProfile("1500"),
            {"1 interference(s) added to wall", "Interference, additive", "1 ring, area 2.34m2."}},
        KymoWallBodyCase{"ARaisedFloorLineLiftsTheWallOffTheCut",
                         "QorFloorLine\nOffset\n3000,0\n\n500\n\n" + wallBodyPlanProfile("300") +
                             "QorFloorLine\nReset\n3000,0\n\n\n" + wallBodyPlanProfile("300"),
                         {"The cut at 300.0000 misses the wall.", "1 ring, area 0.99m2."}},
        KymoWallBodyCase{"AnObjectAddedTwiceGoesWithOneRemove",
                         std::string(kWallBodyCutOut) +
                             "QorWallInterferenceAdd\n3000,0\n\nlast\n\nSubtractive\n"
                             "QorWallInterference\nRemove\n3000,0\n\nlast\n\n\n" +
                             wallBodyPlanProfile("1500"),
                         {"1 interference(s) added to wall", "1 interference(s) added to wall",
                          "1 interference(s) removed from wall", "1 ring, area 0.99m2."}},
        KymoWallBodyCase{"AnObjectAddedAgainTakesItsNewKind",
                         std::string(kWallBodyCutOut) +
                             "QorWallInterferenceAdd\n3000,0\n\nlast\n\nIgnore\n"
                             "list\n3000,0\n\n" +
                             wallBodyPlanProfile("1500"),
                         {"Interference, ignored", "1 ring, area 0.99m2."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KymoWallBodyScriptTest, PickingNoWallIsRefused)
{
  // A plain line gives the pick at 2500,5000 something to hit that is not a wall; the west wall,
  // at x 0, is far from that point.
  const std::string line = "line 0,5000 5000,5000\n\n";
  const KymoRun r = run(kWallBodyWalls + line + "QorEdifexWallPlanProfile\n2500,5000\n");
  EXPECT_NE(r.output.find("That is not a wall."), std::string::npos) << r.output;
  const KymoRun none = run(kWallBodyWalls + line + "QorWallInterferenceAdd\n2500,5000\n\n");
  EXPECT_NE(none.output.find("0 found, 0 total"), std::string::npos) << none.output;
  // With no wall chosen the command must end before its second question.
  EXPECT_EQ(none.output.find("Select interfering objects"), std::string::npos)
      << "no wall: no objects asked for\n"
      << none.output;
}

} // namespace
