// KymoPanelsSheetScriptTest.cpp - PANELDEMO Sheet and StyleSheet in the host
// program: the object sheet over three picked mass elements on layers A, B
// and B shows their layers as varying, a layer chosen moves all three and
// comes back from both formats; the colour page pictured; a style renamed on
// its style sheet's General page takes the new name in title and dictionary;
// PANELDEMO Kymo's host-properties sheet over two lines on layers A and B.
#include <fstream>

#include "KymoScriptFixture.h"

namespace {

class KymoPanelsSheetScriptTest : public KymoScriptFixture {
protected:
  KymoRun runInNewDrawing(const std::string& script)
  {
    return run(inFolder(script, mFolder),
               "new '" + path("plan.qdf") + "' -s '" + path("test.scr") + "'");
  }
  /// The three boxes picked and their sheet's Layer page listed.
  static std::string layerPage(const std::string& close)
  {
    return "#1F\n#23\n#24\nPANELDEMO\nSheet\nui window \"Object Properties\"\n"
           "ui select 12320 Layer\nui dump\n" +
           close;
  }
};

TEST_F(KymoPanelsSheetScriptTest, AChosenLayerMovesEveryPickedElementAndIsKeptInBothFormats)
{
  const std::string picture = path("panels-sheet.png");
  const std::string script =
      "appload QorPanelsDemo\nLAYER Make A\n\nQorMassElemAdd Box 0,0 2 3 4\n"
      "LAYER Make B\n\nQorMassElemAdd Box 5,0 2 3 4\nQorMassElemAdd Box 10,0 2 3 4\n"
      "LAYER Make C\n\nLAYER Set 0\n\n" +
      layerPage("ui select 12320 Color\nui snapshot " + picture +
                "\nui select 12320 Layer\nui select 23004 C\nui click OK\n") +
      "saveas {dir}/moved.qdf\nsaveas {dir}/moved.dxf\nclose\n"
      "open {dir}/moved.qdf\n" +
      layerPage("ui click Cancel\n") + "close\nopen {dir}/moved.dxf\n" +
      layerPage("ui click Cancel\n") + "quit\n";
  const KymoRun run = runInNewDrawing(script);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"3 selected.", "Static id=23777 (88,12)-(429,26) \"*VARIES*\"",
                      "The sheet was applied to 3 objects.",
                      "Static id=23777 (88,12)-(429,26) \"C\"", "The sheet was cancelled.",
                      "Static id=23777 (88,12)-(429,26) \"C\"", "The sheet was cancelled."});
  EXPECT_EQ(run.output.find("no scripted answer"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Save changes"), std::string::npos)
      << "a cancelled sheet leaves the reopened drawings unchanged";
  std::ifstream in(picture, std::ios::binary);
  EXPECT_TRUE(in.good()) << picture;
}

TEST_F(KymoPanelsSheetScriptTest, RenamingAStyleOnItsSheetRenamesItInTheTitleAndTheDrawing)
{
  const KymoRun run = runInNewDrawing(
      "appload QorPanelsDemo\nPANELDEMO\nCopyStyle\nui set 22942 Brick\nui click OK\n"
      "PANELDEMO\nStyleSheet\nBrick\nui window \"Mass Element Style Properties - Brick\"\n"
      "ui set 22923 Stone\nui key Tab\nui window \"Mass Element Style Properties - Stone\"\n"
      "ui click OK\nPANELDEMO\nStyleSheet\nBrick\nPANELDEMO\nStyleSheet\nStone\n"
      "ui window \"Mass Element Style Properties - Stone\"\nui click Cancel\nquit\nNo\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"Style copied as Brick.", "The style is now \"Stone\".",
                      "There is no mass-element style \"Brick\".", "The sheet was cancelled."});
  EXPECT_EQ(run.output.find("no scripted answer"), std::string::npos) << run.output;
}

TEST_F(KymoPanelsSheetScriptTest, WithNothingPickedNoSheetOpens)
{
  const KymoRun run = runInNewDrawing("appload QorPanelsDemo\nPANELDEMO\nSheet\n\nquit\nNo\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"Nothing was picked."});
  EXPECT_EQ(run.output.find("Object Properties"), std::string::npos) << run.output;
}

TEST_F(KymoPanelsSheetScriptTest, TheHostPropertiesSheetMovesPickedLinesAndIsKeptInBothFormats)
{
  // Both lines picked, their sheet's Layer page listed.
  const auto layerPage = [](const std::string& close) {
    return "PANELDEMO\nKymo\nALL\n\nui window \"Entity Properties\"\nui dump\n" + close;
  };
  const KymoRun run = runInNewDrawing(
      "appload QorPanelsDemo\nLAYER Make A\n\nLINE\n0,0\n10,0\n\n"
      "LAYER Make B\n\nLINE\n0,5\n10,5\n\nLAYER Make C\n\nLAYER Set 0\n\n" +
      layerPage("ui select 23004 C\nui click OK\n") +
      "saveas {dir}/lines.qdf\nsaveas {dir}/lines.dxf\nclose\nopen {dir}/lines.qdf\n" +
      layerPage("ui click Cancel\n") + "close\nopen {dir}/lines.dxf\n" +
      layerPage("ui click Cancel\n") + "quit\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"2 found", "\"*VARIES*\"", "The sheet was applied to 2 objects.", "id=23777",
                      "\"C\"", "The sheet was cancelled.", "id=23777", "\"C\"",
                      "The sheet was cancelled."});
  EXPECT_EQ(run.output.find("no scripted answer"), std::string::npos) << run.output;
}

} // namespace
