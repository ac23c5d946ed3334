// KymoConnectionScriptTest.cpp - objects connected through the drawing's
// connection graph, as a user makes them with the test module's CGLINE:
// listed with what they meet, told once when a partner moves, left alone
// when it is erased, and connected again by a rebuild after opening.
#include <string>

#include "KymoScriptFixture.h"

namespace {

class KymoConnectionScriptTest : public KymoScriptFixture {};

const std::string kTwoLines = "appload QorTestGeo\nCGLINE 0,0 2,0\nCGLINE 4,0 2,0\n";

TEST_F(KymoConnectionScriptTest, AMovedLineLeavesItsPartnerAndTellsItOnce)
{
  const KymoRun r =
      runWithTestModules(kTwoLines + "list last\n\nmove last\n\n0,0 0,5\n" + "list all\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::size_t moved = r.output.find("Specify second point");
  ASSERT_NE(moved, std::string::npos) << r.output;
  expectInOrder(r, {"Connecting line", "Connecting line", "Connected object: QorTestDbCgLine",
                    "told of a change.", "Connected objects: None", "Connected objects: None"});
  EXPECT_EQ(occurrences(r.output.substr(moved), "told of a change."), 1) << r.output;
}

TEST_F(KymoConnectionScriptTest, ErasingALineLeavesNoConnectionToIt)
{
  const KymoRun r = runWithTestModules(kTwoLines + "erase last\n\nlist all\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"told of a change.", "Connected objects: None"});
  EXPECT_EQ(r.output.find("Connected object:"), std::string::npos) << r.output;
}

TEST_F(KymoConnectionScriptTest, AnOpenedDrawingConnectsItsLinesWhenRebuilt)
{
  const std::string drawing = path("joined.qdf");
  ASSERT_EQ(runWithTestModules(kTwoLines + "saveas " + drawing + "\n").exitCode, 0);
  const KymoRun r = runWithTestModules("appload QorTestGeo\nopen " + drawing +
                                       "\nlist all\n\nCGREBUILD\nlist all\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::size_t rebuilt = r.output.find("CGREBUILD");
  ASSERT_NE(rebuilt, std::string::npos) << r.output;
  EXPECT_EQ(occurrences(r.output.substr(0, rebuilt), "Connected objects: None"), 2) << r.output;
  EXPECT_EQ(occurrences(r.output.substr(rebuilt), "Connected object: QorTestDbCgLine"), 2)
      << r.output;
}

} // namespace
