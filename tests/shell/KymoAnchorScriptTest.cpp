// KymoAnchorScriptTest.cpp - a column attached to a wall from kymo, moved
// to another wall, saved and reopened in both formats, and undone.
#include "KymoScriptFixture.h"

namespace {

using KymoAnchorScriptTest = KymoScriptFixture;

// Drives kymo through scripts that stand a column between two parallel walls, anchor it to the
// south one and then re-anchor it to the north one. Both tests append their own commands to this
// prefix, so it has to end in a newline. The column is drawn at y=3000, so a listed y of 0 or 6000
// comes from the anchor and not from where it was placed.
constexpr const char* kColumnOnTheSouthWall =
    "appload QorEdifexCore40\nappload QorEdifex40\n"
    "-QorWallAdd 0,0 6000,0\n\n-QorWallAdd 0,6000 6000,6000\n\n"
    "QorMassElemAdd Box 3000,3000 300 300 2500\n"
    "QorWallAnchor Attach L 3000,0\n";

TEST_F(KymoAnchorScriptTest, AColumnOnTheSouthWallMovesToTheNorthWallAndIsReopenedThere)
{
  for (const char* name : {"anchored.qdf", "anchored.dxf"}) {
    SCOPED_TRACE(name);
    const std::string drawing = path(name);
    // LIST comes before the wall is changed, so this run shows y=0 and the reopened drawing must
    // show 6000.
    const KymoRun made =
        run(std::string(kColumnOnTheSouthWall) +
            "list L\n\nQorWallAnchorSetWall L\n\n3000,6000\nsaveas " + drawing + "\n");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    expectInOrder(made, {"Select the object to anchor: L", "Select a wall: 3000,0",
                         "Location: (3000.0000, 0.0000, 0.0000)", "Anchored to: QorDbWall",
                         "Select anchored objects: L", "Select the new wall: 3000,6000"});
    const KymoRun reopened =
        run("appload QorEdifexCore40\nappload QorEdifex40\nopen " + drawing + "\nlist L\n\n");
    ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
    expectInOrder(reopened, {"Location: (3000.0000, 6000.0000, 0.0000)", "Anchored to: QorDbWall"});
  }
}

TEST_F(KymoAnchorScriptTest, OneUndoPutsTheColumnBackOnItsWall)
{
  const KymoRun r = run(std::string(kColumnOnTheSouthWall) +
                        "QorWallAnchorSetWall L\n\n3000,6000\nundo 1\nlist L\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Searching from the echoed undo keeps a location printed earlier from satisfying the check.
  const std::size_t undone = r.output.find("undo");
  ASSERT_NE(undone, std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Location: (3000.0000, 0.0000, 0.0000)", undone), std::string::npos)
      << r.output;
}

} // namespace
