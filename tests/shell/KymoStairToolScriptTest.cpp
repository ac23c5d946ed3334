// KymoStairToolScriptTest.cpp - a palette of one stair tool as a user works
// it from kymo: its menu, a click that draws a stair of the tool's settings,
// the tool applied to a stair, a width set on the palette and saved with the
// tool, and a tool whose style drawing is damaged refused.
#include <fstream>

#include "KymoScriptFixture.h"

namespace {

using KymoStairToolScriptTest = KymoScriptFixture;

/// A palette of one tool of U stairs, 1300 wide, climbing 2800.
const char* const kStairPalette =
    R"(<ToolPalette Name="Stairs"><Tool ID="{0A1B2C3D-0000-4000-8000-0000000000B2}">
  <Name>Stair 1300</Name><StockToolRef idValue="{6F8E8B8F-011B-4E17-8EE6-1BFCD004EAC7}"/>
  <Data><Units>mm</Units><QorDbStair><Style>Standard</Style><Shape>0</Shape><TurnType>0</TurnType>
    <Dimensions Width="1300" Height="2800"/></QorDbStair></Data></Tool></ToolPalette>
)";

TEST_F(KymoStairToolScriptTest, TheToolsClickDrawsAUStairOfItsWidthAndHeight)
{
  std::ofstream(path("stairs.xml")) << kStairPalette;
  const KymoRun r = run("appload QorEdifex40\ntoolpalette load " + path("stairs.xml") +
                        "\ntool 1 menu\ntool 1 click\n0,0\n3000,0\n\nLIST\nlast\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"1 tool on the palette.", "2. Stair Styles...", "Command: QorStairAdd",
                    "Shape: U-shaped", "Width: 1300.0000", "Height: 2800.0000"});
}

// The menu's first entry applies the tool to a picked straight stair: it
// takes the tool's width and height and stays straight.
TEST_F(KymoStairToolScriptTest, ApplyingTheToolToAStraightStairGivesItsSizesNotItsShape)
{
  std::ofstream(path("stairs.xml")) << kStairPalette;
  const KymoRun r = run("appload QorEdifex40\n-QorStairAdd\nSHape\nsTraight\n0,0\n100,0\n\n"
                        "toolpalette load " +
                        path("stairs.xml") + "\ntool 1 menu 1\nlast\n\nLIST\nlast\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Command: QorApplyToolToObjects", "Shape: straight", "Width: 1300.0000",
                    "Height: 2800.0000"});
}

TEST_F(KymoStairToolScriptTest, AWidthSetOnThePaletteIsSavedWithTheTool)
{
  std::ofstream(path("stairs.xml")) << kStairPalette;
  const KymoRun r = run("appload QorEdifex40\ntoolpalette load " + path("stairs.xml") +
                        "\ntool 1 edit\npalette set Width 1500\ntool 1 save\ntoolpalette save " +
                        path("saved.xml") + "\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const std::string saved = read("saved.xml");
  EXPECT_NE(saved.find("<Dimensions Width=\"1500\" Height=\"2800\" />"), std::string::npos)
      << saved;
  EXPECT_NE(saved.find("<Shape>0</Shape>"), std::string::npos) << saved;
}

TEST_F(KymoStairToolScriptTest, AToolWhoseStyleDrawingIsDamagedDoesNotRun)
{
  std::ofstream(path("damaged.qdf")) << "no drawing at all";
  std::ofstream(path("stairs.xml"))
      << "<ToolPalette Name=\"Stairs\"><Tool ID=\"{0A1B2C3D-0000-4000-8000-0000000000B3}\">"
         "<Name>Oak</Name><StockToolRef idValue=\"{6F8E8B8F-011B-4E17-8EE6-1BFCD004EAC7}\"/>"
         "<Data><QorDbStair><Style ref=\""
      << path("damaged.qdf") << "\">Oak</Style></QorDbStair></Data></Tool></ToolPalette>";
  const KymoRun r =
      run("appload QorEdifex40\ntoolpalette load " + path("stairs.xml") + "\ntool 1 click\n");
  EXPECT_EQ(r.output.find("Command: QorStairAdd"), std::string::npos) << r.output;
  EXPECT_EQ(read("damaged.qdf"), "no drawing at all");
}

} // namespace
