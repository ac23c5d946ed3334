// KymoRailingScriptTest.cpp - railings as a user places them from kymo:
// free-standing with a fixed post or an arc, and on a stair's flight; their posts and
// rails listed, saved and reopened; answers the railing can't take asked
// again.
#include "KymoScriptFixture.h"

namespace {

using KymoRailingScriptTest = KymoScriptFixture;

// 5000 along x with a fixed post 500 from the start; then a straight stair of
// 17 risers and a railing on its left side, 50 in.
const char* const kTwoRailings =
    "appload QorEdifex40\n"
    "QorEdifexRailingAdd\n\n0,0\nPost\n500\n5000,0\n\n"
    "-QorStairAdd\nSHape\nsTraight\nHeight\n3000\nTread\n282.05882352941\n0,5000\n100,5000\n\n"
    "QorEdifexRailingAdd\n\nStair\n2000,5000\n\nLeft\n\n";

TEST_F(KymoRailingScriptTest, PostsAndRailsAreListedSavedAndReopened)
{
  for (const char* name : {"railings.qdf", "railings.dxf"}) {
    SCOPED_TRACE(name);
    const std::string drawing = path(name);
    const KymoRun made = run(std::string(kTwoRailings) + "saveas " + drawing + "\nquit n\n");
    EXPECT_EQ(made.exitCode, 0) << made.output;
    for (const char* line : {"added: 5000.0000 long, 6 posts.", "added: 4512.9412 long, 5 posts."})
      EXPECT_NE(made.output.find(line), std::string::npos) << line << "\n" << made.output;
    const KymoRun listed =
        run("appload QorEdifexCore40\nopen " + drawing + "\nlist\nall\n\nquit n\n");
    for (const char* line : {"Length: 5000.0000", "Posts: 6", "Fixed posts: 1",
                             "Post 2 (fixed): 500.0000", "Post 3: 1625.0000", "Post 5: 3875.0000",
                             "Post 6 (fixed): 5000.0000", "Guardrail height: 1000.0000",
                             "Handrail height: 900.0000", "Style: Standard", "Length: 4512.9412"})
      EXPECT_NE(listed.output.find(line), std::string::npos) << line << "\n" << listed.output;
  }
}

TEST_F(KymoRailingScriptTest, AnswersTheRailingCantTakeAreAskedAgain)
{
  const KymoRun r = run(
      "appload QorEdifex40\n"
      "QorEdifexRailingAdd\n\n0,0\n\n0,0\n3000,0\n\n"
      "line 0,-900 100,-900\n\n"
      "-QorStairAdd\nSHape\nsTraight\nHeight\n3000\nTread\n282.05882352941\n0,5000\n100,5000\n\n"
      "QorEdifexRailingAdd\n\nStair\n50,-900\n2000,5000\n3\n1\n\n\n"
      "quit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  for (const char* line :
       {"The railing needs another point.", "The point must differ from the one before.",
        "added: 3000.0000 long, 4 posts.", "That is no stair.", "The stair has no flight 3."})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
}

TEST_F(KymoRailingScriptTest, ARailingRunsOnAlongAnArcThroughAPoint)
{
  // 2000 along x, then half round (2000, 1000) through (3000, 1000); three
  // points on a line make no arc and are asked again.
  const KymoRun r = run("appload QorEdifexCore40\n"
                        "QorEdifexRailingAdd\n\n0,0\n2000,0\nArc\n2500,0\n3000,0\n"
                        "3000,1000\n2000,2000\n\n"
                        "list\nlast\n\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  for (const char* line : {"The three points make no arc.", "added: 5141.5927 long, 6 posts.",
                           "Post 6 (fixed): 5141.5927"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
}

TEST_F(KymoRailingScriptTest, ACopiedStairKeepsItsCopiedRailingWhenTheOriginalGoes)
{
  // A U stair with a railing on its second flight, both copied 10000 up and
  // the original stair erased; then the two made a block, placed and exploded.
  const KymoRun r =
      run("appload QorEdifex40\n"
          "-QorStairAdd\nSHape\nU-shaped\nHeight\n3000\nTread\n282.05882352941\n11000,3000\n12200,"
          "3000\n\n"
          "QorEdifexRailingAdd\n\nStair\n12200,4000\n2\nLeft\n50\n"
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

} // namespace
