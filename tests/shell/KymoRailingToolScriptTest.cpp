// KymoRailingToolScriptTest.cpp - a palette of one railing tool as a user
// works it from kymo: its menu, a click that draws a railing of the tool's
// style, its polyline entry, a drawing's railing dropped on it, and a tool
// whose style drawing is damaged refused.
#include <fstream>

#include "KymoScriptFixture.h"

namespace {

using KymoRailingToolScriptTest = KymoScriptFixture;

/// A palette of one tool of "Guard" railings, free-standing.
const char* const kRailingPalette =
    R"(<ToolPalette Name="Railings"><Tool ID="{0A1B2C3D-0000-4000-8000-0000000000D2}">
  <Name>Guard</Name><StockToolRef idValue="{5D370FFD-8173-4ECF-95D4-F87B55A25AC3}"/>
  <Data><Units>mm</Units><QorDbRailing><Style>Guard</Style><Location AttachedTo="0"/>
  </QorDbRailing></Data></Tool></ToolPalette>
)";

const char* const kGuardStyle = "appload QorEdifex40\n-QorRailingStyle\nNew\nGuard\n\n";

TEST_F(KymoRailingToolScriptTest, TheToolsClickDrawsARailingOfItsStyle)
{
  std::ofstream(path("railings.xml")) << kRailingPalette;
  const KymoRun r = run(std::string(kGuardStyle) + "toolpalette load " + path("railings.xml") +
                        "\ntool 1 menu\ntool 1 click\n0,0\n3000,0\n\n\nLIST\nlast\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"1 tool on the palette.", "Railing from Polyline", "Railing Styles...",
                    "Command: QorRailingAdd", "Railing", "Style: Guard", "Length: 3000.0000"});
}

// The polyline entry turns a polyline into a railing of the tool's style,
// shown on the palette and so listed by LIST.
TEST_F(KymoRailingToolScriptTest, ThePolylineEntryMakesARailingOfTheToolsStyle)
{
  std::ofstream(path("railings.xml")) << kRailingPalette;
  const KymoRun r =
      run(std::string(kGuardStyle) + "pline 0,0 2000,0 2000,1000\n\ntoolpalette load " +
          path("railings.xml") + "\ntool 1 click\n\ntool 1 menu 2\nlast\n\nNo\nLIST\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r,
                {"Command: QorRailingToolToPline", "Railing", "Style: Guard", "Length: 3000.0000"});
}

// A drawing dropped on the tool gives it the style of its railing, saved
// with the tool together with the drawing it comes from.
TEST_F(KymoRailingToolScriptTest, ADroppedDrawingsRailingGivesTheToolItsStyle)
{
  std::ofstream(path("railings.xml"))
      << "<ToolPalette Name=\"Railings\"><Tool ID=\"{0A1B2C3D-0000-4000-8000-0000000000D3}\">"
         "<Name>Railing</Name><StockToolRef idValue=\"{5D370FFD-8173-4ECF-95D4-F87B55A25AC3}\"/>"
         "<Data><QorDbGeo/></Data></Tool></ToolPalette>";
  const KymoRun r = run(
      std::string(kGuardStyle) + "-QorRailingAdd\nStyle\nGuard\n0,0\n3000,0\n\n\nsaveas " +
      path("guard.qdf") + "\ntoolpalette load " + path("railings.xml") + "\ntool 1 drop --file " +
      path("guard.qdf") + "\ntoolpalette save " + path("saved.xml") + "\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const std::string saved = read("saved.xml");
  EXPECT_NE(saved.find("guard.qdf\">Guard</Style>"), std::string::npos) << saved << r.output;
}

TEST_F(KymoRailingToolScriptTest, AToolWhoseStyleDrawingIsDamagedDoesNotRun)
{
  std::ofstream(path("damaged.qdf")) << "no drawing at all";
  std::ofstream(path("railings.xml"))
      << "<ToolPalette Name=\"Railings\"><Tool ID=\"{0A1B2C3D-0000-4000-8000-0000000000D4}\">"
         "<Name>Oak</Name><StockToolRef idValue=\"{5D370FFD-8173-4ECF-95D4-F87B55A25AC3}\"/>"
         "<Data><QorDbRailing><Style ref=\""
      << path("damaged.qdf") << "\">Oak</Style></QorDbRailing></Data></Tool></ToolPalette>";
  const KymoRun r =
      run("appload QorEdifex40\ntoolpalette load " + path("railings.xml") + "\ntool 1 click\n");
  EXPECT_EQ(r.output.find("Command: QorRailingAdd"), std::string::npos) << r.output;
  EXPECT_EQ(read("damaged.qdf"), "no drawing at all");
}

} // namespace
