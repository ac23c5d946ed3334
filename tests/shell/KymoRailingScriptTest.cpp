// KymoRailingScriptTest.cpp - railings as a user places them from kymo:
// free-standing with a fixed post, along a polyline with an arc, and on a
// stair's flight; their posts and rails listed, saved and reopened; picks
// the railing can't take asked again.
#include <filesystem>

#include "KymoScriptFixture.h"

namespace {

using KymoRailingScriptTest = KymoScriptFixture;

// 5000 along x with a guardrail and a fixed post 500 from the start; then a
// straight stair of 17 risers and a railing on its left side, 50 in.
const char* const kTwoRailings =
    "appload QorEdifex40\n"
    "-QorRailingAdd\nAttach\nNone\nGuardrail\nYes\n0,0\n5000,0\n\n\n"
    "QorRailingPostAdd\nlast\n\n500,0\n\n"
    "-QorStairAdd\nSHape\nsTraight\nHeight\n3000\nTread\n282.05882352941\n0,5000\n100,5000\n\n"
    "-QorRailingAdd\nAttach\nFlight\n2000,5450\n\n";

TEST_F(KymoRailingScriptTest, PostsAndRailsAreListedSavedAndReopened)
{
  for (const char* name : {"railings.qdf", "railings.dxf"}) {
    SCOPED_TRACE(name);
    const std::string drawing = path(name);
    const KymoRun made = run(std::string(kTwoRailings) + "saveas " + drawing + "\nquit n\n");
    EXPECT_EQ(made.exitCode, 0) << made.output;
    const KymoRun listed =
        run("appload QorEdifexCore40\nopen " + drawing + "\nlist\nall\n\nquit n\n");
    expectInOrder(listed,
                  {"Railing", "Style: Standard", "Length: 5000.0000", "Guardrail height: 1000.0000",
                   "Handrail height: 900.0000", "Fixed posts: 3", "Posts: 7",
                   "Post 3 (fixed): 500.0000", "Post 4: 1991.6667", "Post 7 (fixed): 5000.0000",
                   "Railing", "Flight: 1", "Side: left", "Offset: 50.0000", "Length: 4487.9412"});
  }
}

TEST_F(KymoRailingScriptTest, PicksTheRailingCantTakeAreAskedAgain)
{
  // A point given twice is one vertex; a line picked for the stair is asked again.
  const KymoRun r = run(
      "appload QorEdifex40\n"
      "-QorRailingAdd\n0,0\n0,0\n3000,0\n\n\nlist last\n\n"
      "line 0,-900 100,-900\n\n"
      "-QorStairAdd\nSHape\nsTraight\nHeight\n3000\nTread\n282.05882352941\n0,5000\n100,5000\n\n"
      "-QorRailingAdd\nAttach\nFlight\n50,-900\n2000,5450\n\nlist last\n\n"
      "quit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Length: 3000.0000", "Select an object of these classes: QOR_STAIR.",
                    "Anchored to: QorDbStair", "Flight: 1", "Side: left"});
}

TEST_F(KymoRailingScriptTest, ARailingRunsOnAlongAPolylinesArc)
{
  // 2000 along x, then half round (2000, 1000) through (3000, 1000).
  const KymoRun r = run("appload QorEdifex40\n"
                        "pline 0,0 2000,0 Bulge 1 2000,2000\n\n"
                        "-QorRailingConvert\nlast\n\nYes\n"
                        "list\nall\n\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Railing", "Length: 5141.5927", "Fixed posts: 2", "Posts: 6",
                    "Post 6 (fixed): 5141.5927", "1 object listed."});
}

TEST_F(KymoRailingScriptTest, ACopiedStairKeepsItsCopiedRailingWhenTheOriginalGoes)
{
  // A U stair with a railing on its second flight, both copied 10000 up and
  // the original stair erased; then the two made a block, placed and exploded.
  const KymoRun r =
      run("appload QorEdifex40\n"
          "-QorStairAdd\nSHape\nU-shaped\nHeight\n3000\nTread\n282.05882352941\n11000,3000\n12200,"
          "3000\n\n"
          "-QorRailingAdd\nAttach\nFlight\n12700,4000\n\n"
          "copy\nall\n\n0,0\n0,10000\nerase 11000,4000\n\nlist\nall\n\n"
          "block STAIR 0,0 all\n\ninsert STAIR 0,30000 1 0\nexplode last\n\nlist\nall\n\n"
          "quit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const auto listed = r.output.find("2 objects listed.");
  ASSERT_NE(listed, std::string::npos) << "the copied railing went with the original stair\n"
                                       << r.output;
  const auto exploded = r.output.find("exploded into 2 objects.", listed);
  ASSERT_NE(exploded, std::string::npos) << r.output;
  // Both times the railing follows the stair beside it, on its second flight.
  for (const auto from : {r.output.find("Command: list"), exploded}) {
    const auto railing = r.output.find("Railing              Layer", from);
    ASSERT_NE(railing, std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Anchored to: QorDbStair", railing), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Flight: 2", railing), std::string::npos) << r.output;
  }
}

// A new session's elevate offers No and "Atpostlocationsonly".
TEST_F(KymoRailingScriptTest, ElevateFirstOffersNoAndPostLocations)
{
  const KymoRun r = run("appload QorEdifex40\nQorMassElemAdd Box 0,-500 3000 1000 400\n"
                        "-QorRailingAdd\n0,0\n3000,0\n\n\n"
                        "QorRailingElevate\nlast\nall\n\n\n\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"[Yes/No] <No>", "<Atpostlocationsonly>"});
}

// The railing commands as "-QorRailingAdd" leaves a railing: a post added
// and undone, and two reverses, each give the drawing back exactly.
TEST_F(KymoRailingScriptTest, UndoAfterAPostAndTwoReversesGiveTheDrawingBackExactly)
{
  const KymoRun r = run("replaceask 0\nappload QorEdifex40\n"
                        "-QorRailingAdd\n0,0\n5000,0\n\n\n"
                        "saveas " +
                        path("a.dxf") +
                        "\n"
                        "QorRailingPostAdd\nlast\n\n500,0\n\n"
                        "list last\n\n"
                        "UNDO\n1\nsaveas " +
                        path("b.dxf") +
                        "\n"
                        "QorRailingReverse\nlast\n\nQorRailingReverse\nlast\n\n"
                        "saveas " +
                        path("c.dxf") + "\nquit n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Fixed posts: 3"), std::string::npos) << r.output;
  EXPECT_EQ(withoutHandleSeed("b.dxf"), withoutHandleSeed("a.dxf"));
  EXPECT_EQ(withoutHandleSeed("c.dxf"), withoutHandleSeed("a.dxf"));
}

// A railing on the U stair's second flight, its stair page's posts switch
// checked on the object sheet: a post half a main post (50 wide) before the
// line where the flight meets the floor above, and end posts at both ends,
// the end-post distance being 0. Filed in both formats; one UNDO takes the
// posts back.
TEST_F(KymoRailingScriptTest, ThePostsSwitchOfTheStairPagePutsPostsAtTheStairsEdges)
{
  const std::string page = path("railing-anchor-stair.png");
  const KymoRun r =
      run("replaceask 0\nappload QorEdifex40\nappload QorPanelsDemo\n"
          "-QorStairAdd\nSHape\nU-shaped\nHeight\n3000\nTread\n282.05882352941\n11000,3000\n12200,"
          "3000\n\n"
          "-QorRailingAdd\nAttach\nFlight\n12700,4000\n\nsaveas " +
          path("before.dxf") +
          "\nPANELDEMO\nSheet\nlast\n\nui window \"Object Properties\"\nui select 12320 Anchor\n"
          "ui click 2704\nui snapshot " +
          page + "\nui click OK\nsaveas " + path("posts.qdf") + "\nsaveas " + path("posts.dxf") +
          "\nU\nsaveas " + path("undone.dxf") + "\nopen " + path("posts.qdf") +
          "\nlist\nall\n\nopen " + path("posts.dxf") + "\nlist\nall\n\nquit n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("ui: "), std::string::npos) << r.output;
  const std::vector<std::string> posts = {"Fixed posts: 3", "Post 1 (fixed): 0.0000",
                                          "Post 3 (fixed): 1924.4118", "Post 4 (fixed): 1949.4118"};
  std::vector<std::string> expected = {"The sheet was applied to 1 objects."};
  for (int format = 0; format < 2; ++format)
    expected.insert(expected.end(), posts.begin(), posts.end());
  expectInOrder(r, expected);
  EXPECT_TRUE(std::filesystem::exists(page));
  EXPECT_EQ(withoutHandleSeed("undone.dxf"), withoutHandleSeed("before.dxf"));
}

} // namespace
