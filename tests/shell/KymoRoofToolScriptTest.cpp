// KymoRoofToolScriptTest.cpp - roof tools and roof edges as a user works
// them from kymo: a tool's click drawing a roof of its values, its linework
// entry roofing walls, and edges picked on a roof edited in their dialog,
// undone in one step.
#include <fstream>

#include "KymoScriptFixture.h"

namespace {

using KymoRoofToolScriptTest = KymoScriptFixture;

/// A palette of one roof tool: 35 degrees, 500 of overhang, 220 thick.
const char* const kRoofPalette =
    R"(<ToolPalette Name="Roofs"><Tool ID="{0A1B2C3D-0000-4000-8000-0000000000C2}">
  <Name>Roof 35</Name><StockToolRef idValue="{B4E3EFB1-D5A3-436A-A6D9-9F44395DE306}"/>
  <Data><Units>mm</Units><QorDbRoof><Dimensions Thickness="220"/><NextEdge Shape="0"
    Overhang="500" Slope="0.6108652"/></QorDbRoof></Data></Tool></ToolPalette>
)";

TEST_F(KymoRoofToolScriptTest, TheToolsClickDrawsARoofOfItsValues)
{
  std::ofstream(path("roofs.xml")) << kRoofPalette;
  const KymoRun r = run("appload QorEdifex40\ntoolpalette load " + path("roofs.xml") +
                        "\ntool 1 menu\ntool 1 click\n0,0\n8000,0\n8000,5000\n0,5000\n\nLIST\n"
                        "last\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"1 tool on the palette.", "2. Apply Tool Properties to Linework and Walls",
                    "Command: QorRoofAdd", "Thickness: 220.0000", "at 35 deg, overhang 500.0000"});
}

TEST_F(KymoRoofToolScriptTest, TheLineworkEntryRoofsWallsAtTheirTopWithTheToolsSlope)
{
  std::ofstream(path("roofs.xml")) << kRoofPalette;
  const KymoRun r = run("appload QorEdifex40\n-QorWallAdd\n0,0\n6000,0\n6000,4000\n0,4000\nC\n"
                        "toolpalette load " +
                        path("roofs.xml") + "\ntool 1 menu 2\nALL\n\nN\nLIST\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Command: QorRoofToolToLinework", "Thickness: 220.0000",
                    "face 0 from 2500.0000 at 35 deg, overhang 500.0000"});
}

// Edges 4 and 1 picked (4 first), the second row's overhang typed: edge 4
// takes it; one U gives it back.
TEST_F(KymoRoofToolScriptTest, PickedEdgesAreEditedInTheDialogAndUndoneInOneStep)
{
  const KymoRun r = run(
      "appload QorEdifex40\nQorRoofAdd\noverhangValue\n300\n0,0\n8000,0\n8000,5000\n0,5000\n\n"
      "QorRoofEditEdges\n-300,2500\n4000,-300\n\nui key Down\nui key Right\nui key Right\n"
      "ui key Space\nui set 5000 450\nui key Enter\nui click 1\nLIST\nlast\n\nU\nLIST\nlast\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Command: QorRoofEditEdges", "Edge 1:", "overhang 300.0000",
                    "Edge 4:", "overhang 450.0000", "Command: U", "Edge 4:", "overhang 300.0000"});
}

} // namespace
