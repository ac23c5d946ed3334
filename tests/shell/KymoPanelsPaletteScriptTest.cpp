// KymoPanelsPaletteScriptTest.cpp - a module's own data on the property
// palette in the host program: the demonstration module names the drawing
// while the palette is shown, and leaves it out while a create prompt lists
// its new object there, whether the palette was shown or opened for it.
#include <fstream>

#include "KymoScriptFixture.h"

namespace {

class KymoPanelsPaletteScriptTest : public KymoScriptFixture {
protected:
  KymoRun runScript(const std::string& script)
  {
    const std::string whole = "appload QorPanelsDemo\n" + script + "quit\n";
    std::ofstream(path("test.scr")) << whole;
    return run(whole, "new '" + path("plan.qdf") + "' -s '" + path("test.scr") + "'");
  }
};

const std::string kNamesTheDrawing = "Extended\n  Drawing = plan.qdf (read-only)\n";
/// What the palette shows of the box the create prompt waits to place.
const std::string kListsTheNewBox = "dump\nCommand\n  Width = 1000\n  Depth = 1000\n"
                                    "  Height = 1000\n  StyleName = Standard\n\nResuming";
const std::string kCreateWithDump = "PANELDEMO\nCreateBox\n'palette dump\n\n";

struct PaletteStartCase {
  const char* name;
  const char* before; // palette lines before the create
  std::vector<std::string> shown;
};

const PaletteStartCase kPaletteStartCases[] = {
    {"shownBefore",
     "palette show\npalette dump\n",
     {kNamesTheDrawing, kListsTheNewBox, "placed", kNamesTheDrawing}},
    {"openedForTheCreate", "palette hide\n", {kListsTheNewBox, "placed", kNamesTheDrawing}},
};

class KymoPanelsPaletteStart : public KymoPanelsPaletteScriptTest,
                               public ::testing::WithParamInterface<PaletteStartCase> {};

TEST_P(KymoPanelsPaletteStart, TheDrawingsNameIsLeftOutWhileTheCreateListsItsBox)
{
  const KymoRun run =
      runScript(std::string(GetParam().before) + kCreateWithDump + "palette dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, KymoPanelsPaletteStart, ::testing::ValuesIn(kPaletteStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KymoPanelsPaletteScriptTest, AHiddenPaletteGetsNoDataUntilItIsShown)
{
  const KymoRun run = runScript("palette dump\npalette show\npalette dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"The palette lists nothing.", kNamesTheDrawing});
}

// The data follows the current drawing: a new drawing's first palette
// change names it.
TEST_F(KymoPanelsPaletteScriptTest, AnotherCurrentDrawingIsNamedAtThePalettesNextChange)
{
  const KymoRun run = runScript("palette show\npalette dump\nnew\n" + kCreateWithDump + "palette dump\n");
  expectInOrder(run, {kNamesTheDrawing, "placed", "Extended\n  Drawing = Drawing2.qdf"});
}

} // namespace
