// KymoPanelsEntDisplayScriptTest.cpp - PANELDEMO EntDisplay in the host
// program: the plan representation's switch clicked on a mass element's
// entity-display sheet gives the element its own override, which comes back
// from both formats and goes again with a second click; a sheet with nothing
// picked does not open.
#include "KymoScriptFixture.h"

namespace {

class KymoPanelsEntDisplayScriptTest : public KymoScriptFixture {
protected:
  KymoRun runInNewDrawing(const std::string& script)
  {
    return run(inFolder(script, mFolder),
               "new '" + path("plan.qdf") + "' -s '" + path("test.scr") + "'");
  }
  enum class Switch { kLeft, kOn, kOff };
  /// Every element picked for the sheet, the plan switch clicked as asked (a
  /// new override opens in the display-properties sheet, answered OK), then OK.
  static std::string entDisplay(Switch click)
  {
    const std::string clicked = "ui select 12320 \"Display Properties\"\nui mouse 22969 328,41\n";
    return std::string("PANELDEMO\nEntDisplay\nALL\n\nui window \"Entity Display\"\n") +
           (click == Switch::kOn    ? clicked + "ui click OK\n"
            : click == Switch::kOff ? clicked
                                    : "") +
           "ui click OK\n";
  }
};

TEST_F(KymoPanelsEntDisplayScriptTest, APlanOverrideSwitchedOnIsKeptInBothFormats)
{
  const KymoRun run = runInNewDrawing(
      "appload QorPanelsDemo\nQorMassElemAdd Box 0,0 2 3 4\n" + entDisplay(Switch::kOn) +
      "saveas {dir}/own.qdf\nsaveas {dir}/own.dxf\nclose\nopen {dir}/own.qdf\n" +
      entDisplay(Switch::kLeft) + "close\nNo\nopen {dir}/own.dxf\n" + entDisplay(Switch::kLeft) +
      entDisplay(Switch::kOff) + "quit\nNo\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::string own = "the element overrides 1 display representations, its style 0.";
  expectInOrder(run, {own, own, own, "the element overrides 0 display representations"});
  EXPECT_EQ(run.output.find("no scripted answer"), std::string::npos) << run.output;
}

TEST_F(KymoPanelsEntDisplayScriptTest, WithNoMassElementPickedNoSheetOpens)
{
  const KymoRun run = runInNewDrawing(
      "appload QorPanelsDemo\nLINE\n0,0\n10,0\n\nPANELDEMO\nEntDisplay\nALL\n\nquit\nNo\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"No mass element was picked."});
  EXPECT_EQ(run.output.find("Entity Display"), std::string::npos) << run.output;
}

} // namespace
