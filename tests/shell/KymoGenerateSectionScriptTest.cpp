// KymoGenerateSectionScriptTest.cpp - PANELDEMO GenerateSection in the host
// program: two overlapping boxes, the line through the first, come back as
// a 2d section of their visible edges and the cut's outline, by component; a
// cancelled worksheet makes nothing.
#include "KymoScriptFixture.h"

namespace {

class KymoGenerateSectionScriptTest : public KymoScriptFixture {
protected:
  KymoRun runInNewDrawing(const std::string& script)
  {
    return run(inFolder(script, mFolder),
               "new '" + path("plan.qdf") + "' -s '" + path("test.scr") + "'");
  }
};

TEST_F(KymoGenerateSectionScriptTest, TwoOverlappingBoxesGiveTheirVisibleEdgesAndACancelNothing)
{
  const std::string boxesAndLine = "appload QorPanelsDemo\nQorMassElemAdd Box 0,0 4 3 2\n"
                                   "QorMassElemAdd Box 2,1 5 4 3\n"
                                   "QorClipVolAdd\n-1,-1\n10,-1\n10\nall\n\n";
  const std::string twoD = "PANELDEMO\nGenerateSection\n4,-1\n\n\n"
                           "ui click 23070\nui select 22792 Standard\nui click OK\n";
  const std::string cancelled = "PANELDEMO\nGenerateSection\n4,-1\n\n\nui click Cancel\n";
  const KymoRun r = runInNewDrawing(boxesAndLine + twoD + "render {dir}/section.png top\n" +
                                    cancelled + "quit\nNo\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The line runs through the first box: its cut outline comes as component 14.
  expectInOrder(r, {"Section: a 2d section of", "component 4:", "component 14: 4 segments",
                    "Section: nothing was made."});
  EXPECT_EQ(r.output.find("no scripted answer"), std::string::npos) << r.output;
}

} // namespace
