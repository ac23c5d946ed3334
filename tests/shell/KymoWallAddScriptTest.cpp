// KymoWallAddScriptTest.cpp - walls drawn with "-QorWallAdd" and "QorWallAdd"
// in the host program: a closed chain of a style, one UNDO that takes the
// whole command back, and a palette change while a point is asked.
#include "KymoScriptFixture.h"

namespace {

// Adds to the fixture what the wall tests share: a listing cut down to its walls, for comparing
// two drawings as text, and a count of repeated output.
class KymoWallAddScriptTest : public KymoScriptFixture {
protected:
  /// The walls of the building the example saves, as LIST shows them: the
  /// shared drawing of a fresh start, or drawn again after this test's runs.
  std::string buildingWalls(bool drawAgain)
  {
    const KymoRun built = drawAgain ? drawBuildingHere() : buildingExample();
    EXPECT_EQ(built.exitCode, 0) << built.output;
    const KymoRun listed =
        run("appload QorEdifexCore40\nopen " + path("building.qdf") + "\nlist\nall\n\n");
    std::istringstream lines(listed.output);
    std::string walls;
    bool inWall = false;
    for (std::string line; std::getline(lines, line);) {
      // An unindented line opens a new object in the listing, and the indented and empty lines
      // after it belong to that object. A "Wall " line thus switches copying on, and the next
      // object of another kind switches it off.
      if (!line.empty() && line[0] != ' ')
        inWall = line.rfind("Wall ", 0) == 0;
      if (inWall)
        walls += line + "\n";
    }
    return walls;
  }
  KymoRun drawBuildingHere()
  {
    const std::filesystem::path before = std::filesystem::current_path();
    // Relative file names in the script then resolve in this test's folder. The current folder
    // belongs to the whole process, so it is put back after the run for the tests that follow.
    std::filesystem::current_path(mFolder);
    KymoRun built = run("", "-s " + std::string(KYMO_EXAMPLES) + "/building.scr");
    std::filesystem::current_path(before);
    return built;
  }
  static std::size_t countOf(const std::string& text, const std::string& part)
  {
    std::size_t count = 0;
    // Moves on by one character, so overlapping matches count too: "aa" is found twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
      ++count;
    return count;
  }
};

TEST_F(KymoWallAddScriptTest, AClosedChainOfAStyleAndOneUndoTakesItAllBack)
{
  // before.dxf is saved after the style is made, so "undo 1" has to take back the walls and leave
  // the style. The LIST in between does not use up that one step.
  const KymoRun r = run("appload QorEdifex40\n"
                        "-QorWallStyle\nNew\nCavity\nComponent\nAdd\nEdit\n1\nName\nBrick\n"
                        "Width\n100\nPriority\n800\n\n\n\n\n"
                        "saveas " +
                        path("before.dxf") +
                        "\n-QorWallAdd STyle Cavity WIdth 300 0,0 8000,0 8000,6000 0,6000 Close\n"
                        "list\nall\n\nundo 1\nsaveas " +
                        path("after.dxf") + "\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Start point or [STyle/Group/WIdth/Height/OFfset/Justify/Match/Arc]:",
                    "End point or [STyle/", "/Arc/Undo]:", "/Arc/Undo/Close/ORtho]:", "4 found"});
  // Four points and Close give four walls, and the width set once holds for the whole chain.
  EXPECT_EQ(countOf(r.output, "Width: 300.0000"), 4u) << r.output;
  EXPECT_EQ(withoutHandleSeed("after.dxf"), withoutHandleSeed("before.dxf"));
}

TEST_F(KymoWallAddScriptTest, TheBuildingExampleDrawsItsWallsWhateverWasUsedLast)
{
  const std::string fresh = buildingWalls(false);
  // Two empty listings would compare equal, so the first must be shown to hold a wall.
  ASSERT_NE(fresh.find("Width: 100.0000"), std::string::npos) << fresh;
  // Leaves unusual last-used settings behind: width, height, offset and justification. The
  // building is then drawn again and must not pick them up.
  run("appload QorEdifex40\n-QorWallAdd WIdth 420 Height 3000 OFfset 300 Justify Right "
      "0,0 1000,0\n\n");
  EXPECT_EQ(buildingWalls(true), fresh);
}

TEST_F(KymoWallAddScriptTest, APaletteChangeAtAPointPromptIsAskedAgainAndReachesTheNextWall)
{
  // The leading apostrophe runs the palette command inside the open point prompt. The end point is
  // therefore asked again after the dump and after the set, and 8000,0 then draws the wall with
  // the new width.
  const KymoRun r = run("appload QorEdifex40\nQorWallAdd\n0,0\n'palette dump\n"
                        "'palette set Width 250\n8000,0\n\nlist\nall\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Start point or [", "Command", "StyleName = Standard",
                    "WidthDerivedLength = 16.666", "End point or [", "End point or [",
                    "Width: 250.0000"});
}

TEST_F(KymoWallAddScriptTest, TheSegmentTypeSetOnThePaletteTurnsTheNextSegmentsIntoArcs)
{
  // With the arc type set, 4000,4000 answers the point on the arc and 8000,0 its end. The prompt
  // after that offers Line where it offered Arc before.
  const KymoRun r = run("appload QorEdifex40\nQorWallAdd\n0,0\n"
                        "'palette set SegmentType 1\n'palette dump\n4000,4000\n8000,0\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Point on the arc or [", "Dimensions", "  BaselineOffset = 0",
                    "  SegmentType = 1", "End point or [", "/Match/Line/Undo/Close]"});
}

TEST_F(KymoWallAddScriptTest, AWallDrawnWhileABlockIsEditedInPlaceGoesIntoTheBlock)
{
  const KymoRun r = run("appload QorEdifex40\nline 0,0 10,0\n\nblock door 0,0 L\n\n"
                        "INSERT door 100,0 1 0\nREFEDIT\n105,0\n"
                        "-QorWallAdd 100,0 100,5000\n\nREFCLOSE\nSave\nlist all\n\n"
                        "EXPLODE\nL\n\nlist all\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The last LIST is the one after EXPLODE. Cutting the output there lets the next search from the
  // end find the LIST that followed REFCLOSE, which must count the block insert alone.
  const std::size_t exploded = r.output.rfind("Command: list");
  const std::string saved = r.output.substr(0, exploded);
  EXPECT_NE(saved.substr(saved.rfind("Command: list")).find("1 object listed."), std::string::npos)
      << "the wall left model space with the edit: " << r.output;
  EXPECT_NE(r.output.substr(exploded).find("2 objects listed."), std::string::npos)
      << "the block holds the line and the wall: " << r.output;
}

TEST_F(KymoWallAddScriptTest, AWallPickedFirstGivesItsSettingsToTheNewWalls)
{
  const KymoRun r = run("appload QorEdifex40\n-QorWallAdd WIdth 420 0,5000 4000,5000\n\n"
                        "QorWallAddSelected\nL\n0,0\n3000,0\n\nlist\nall\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // One match is the wall drawn first, the other the wall that took its width from it.
  EXPECT_EQ(countOf(r.output, "Width: 420.0000"), 2u) << r.output;
}

} // namespace
