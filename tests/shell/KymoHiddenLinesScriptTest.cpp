// KymoHiddenLinesScriptTest.cpp - PANELDEMO HiddenLines in the host program:
// a box seen from a corner comes back as its nine visible edges, added to
// the drawing; hidden edges only in a colour named; a view it doesn't know
// is refused with the views it does.
#include <fstream>

#include "KymoScriptFixture.h"

namespace {

class KymoHiddenLinesScriptTest : public KymoScriptFixture {
protected:
  KymoRun runScript(const std::string& script)
  {
    const std::string whole = "appload QorCore40\nappload QorPanelsDemo\n"
                              "color 5\nQorMassElemAdd Box 0,0 12 8 3\n" +
                              script + "quit\nNo\n";
    std::ofstream(path("test.scr")) << whole;
    return run(whole, "new '" + path("plan.qdf") + "' -s '" + path("test.scr") + "'");
  }
};

struct HiddenLinesCase {
  const char* name;
  std::string answers;
  std::string said;
};

const HiddenLinesCase kHiddenLinesCases[] = {
    {"visibleEdgesOnly", "swiso\nall\n\n", "Hidden lines: 9 lines of 1 object drawn."},
    {"hiddenEdgesOfTheBoxColour", "Hidden\n5\nswiso\nall\n\n",
     "Hidden lines: 12 lines of 1 object drawn."},
    {"hiddenEdgesOfAnotherColour", "Hidden\n1\nswiso\nall\n\n",
     "Hidden lines: 9 lines of 1 object drawn."},
    {"faceOnFromTheTop", "top\nall\n\n", "Hidden lines: 4 lines of 1 object drawn."},
    {"unknownView", "sideways\n", "Unknown view \"sideways\": give top, bottom, front, back"},
};

class KymoHiddenLines : public KymoHiddenLinesScriptTest,
                        public ::testing::WithParamInterface<HiddenLinesCase> {};

TEST_P(KymoHiddenLines, TheLineWorkOfTheViewIsAddedToTheDrawing)
{
  const KymoRun run = runScript("PANELDEMO\nHiddenLines\n" + GetParam().answers);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find(GetParam().said), std::string::npos) << run.output;
}
INSTANTIATE_TEST_SUITE_P(Cases, KymoHiddenLines, ::testing::ValuesIn(kHiddenLinesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KymoHiddenLinesScriptTest, TheProgressWindowIsGoneOnceTheLineWorkIsDrawn)
{
  const KymoRun run = runScript("PANELDEMO\nHiddenLines\nswiso\nall\n\nui dump\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"Hidden lines: 9 lines of 1 object drawn.", "plan.qdf"});
  EXPECT_EQ(run.output.find("\"Progress\""), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Cleaning up"), std::string::npos) << run.output;
}

} // namespace
