// KymoSection2dScriptTest.cpp - 2d sections from the command line: a test
// module places one as the generator fills it, with the user's edits, and
// it draws, lists and comes back from its file the same.
#include "KymoScriptFixture.h"

namespace {

using KymoSection2dScriptTest = KymoScriptFixture;

TEST_F(KymoSection2dScriptTest, ASectionDrawsListsAndComesBackFromItsFile)
{
  const std::string drawing = path("section.qdf");
  const KymoRun made =
      runWithTestModules("appload QorCore40\nappload QorTestSection2d\nSECTION2D 100,100\nrender " +
                         path("plan.svg") + "\n\nrender " + path("front.svg") + " front\nrender " +
                         path("iso.svg") + " swiso\nsaveas " + drawing + "\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  ASSERT_NE(made.output.find("2d section"), std::string::npos) << made.output;
  EXPECT_NE(read("plan.svg").find("<path"), std::string::npos) << read("plan.svg");
  EXPECT_NE(read("plan.svg"), read("front.svg"));

  const KymoRun reopened = run("appload QorCore40\nopen " + drawing + "\nrender " +
                               path("reopened.svg") + "\n\nlist\n\n");
  ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
  expectInOrder(reopened, {"Style: Standard", "Segments: 8"});
  EXPECT_EQ(read("reopened.svg"), read("plan.svg"));
}

} // namespace
