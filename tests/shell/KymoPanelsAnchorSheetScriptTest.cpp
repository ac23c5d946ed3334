// KymoPanelsAnchorSheetScriptTest.cpp - PANELDEMO AnchorSheet in the host
// program over objects anchored with the anchor commands: two boxes on one
// line, one flipped, show the flip indeterminate and take one typed offset
// across the line; a node and a leader anchor show "*VARIES*" and no cell or
// leader controls, a curve anchor among them left out; the leader's and the
// node's own edits; everything listed again from both formats.
#include <filesystem>

#include "KymoScriptFixture.h"

namespace {

class KymoPanelsAnchorSheetScriptTest : public KymoScriptFixture {
protected:
  KymoRun runInNewDrawing(const std::string& script)
  {
    return run(inFolder(script, mFolder),
               "new '" + path("plan.qdf") + "' -s '" + path("test.scr") + "'");
  }
  /// The drawing saved in both formats, each reopened and listed.
  static std::string listedFromBothFormats()
  {
    return "saveas {dir}/anchored.qdf\nsaveas {dir}/anchored.dxf\nclose\n"
           "open {dir}/anchored.qdf\nlist\n\nclose\nopen {dir}/anchored.dxf\nlist\n\nquit\n";
  }
};

TEST_F(KymoPanelsAnchorSheetScriptTest, MixedFlipsStayAndATypedOffsetMovesBothBoxesInBothFormats)
{
  const std::string picture = path("panels-anchor-page.png");
  const KymoRun run = runInNewDrawing(
      "appload QorPanelsDemo\nline 0,0 10000,0\n\n"
      "QorMassElemAdd Box 0,1000 900 200 2000\nQorMassElemAdd Box 0,3000 900 200 2000\n"
      "QorAnchorToCurve 450,1000 5000,0 1000 Start\nQorAnchorToCurve 450,3000 5000,0 3000 Start\n"
      // The first box flipped on its own sheet, then both on one.
      "#1F\nPANELDEMO\nAnchorSheet\nui window \"Anchor Properties\"\nui click 22808\n"
      "ui click OK\n#1F\n#22\nPANELDEMO\nAnchorSheet\nui window \"Anchor Properties\"\n"
      "ui dump\nui snapshot " +
      picture + "\nui set 22885 250\nui click OK\n" + listedFromBothFormats());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::vector<std::string> listed = {"Handle = 1F",
                                           "Location: (1450.0000, 250.0000, 0.0000)",
                                           "Offset along the curve: 1000.0000",
                                           "Offset across the curve: 250.0000",
                                           "Flipped: X",
                                           "Handle = 22",
                                           "Location: (3450.0000, 250.0000, 0.0000)",
                                           "Offset along the curve: 3000.0000",
                                           "Offset across the curve: 250.0000",
                                           "Flipped: none"};
  std::vector<std::string> expected = {"The sheet was applied to 1 objects.",
                                       "\"QorDbAnchorEntToCurve\"",
                                       "Edit id=22884 (96,54)-(201,75) \"*VARIES*\"",
                                       "\"Flip\" indeterminate",
                                       "tab 0 \"Anchor\" selected",
                                       "The sheet was applied to 2 objects."};
  for (int format = 0; format < 2; ++format)
    expected.insert(expected.end(), listed.begin(), listed.end());
  expectInOrder(run, expected);
  EXPECT_EQ(run.output.find("no scripted answer"), std::string::npos) << run.output;
  EXPECT_TRUE(std::filesystem::exists(picture)) << run.output;
}

TEST_F(KymoPanelsAnchorSheetScriptTest, NodeAndLeaderAnchorsShowTheirKindAndKeepTheirOwnEdits)
{
  const KymoRun run = runInNewDrawing(
      "appload QorPanelsDemo\nQorLayoutGrid2dAdd Rectangular 0,0 4000 2 3000 1\n"
      "line 0,10000 10000,10000\n\n"
      "QorMassElemAdd Box 20000,0 1000 1000 1000\nQorMassElemAdd Box 20000,5000 1000 1000 1000\n"
      "QorMassElemAdd Box 0,12000 900 200 2000\n"
      "QorAnchorToLayout 20500,500 4000,0 Node 4000,0\n"
      "QorAnchorLeaderToNode 20500,5500 6000,0 8000,0 90 1000 500\n"
      "QorAnchorToCurve 450,12000 5000,10000 1000 Start\n"
      // Everything: the node and the leader anchor on one page, the rest left out.
      "PANELDEMO\nAnchorSheet\nALL\n\nui window \"Anchor Properties\"\nui dump\n"
      "ui set 22929 100\nui click OK\n"
      // The leader alone, then the node alone with its orientation cleared.
      "#23\nPANELDEMO\nAnchorSheet\nui window \"Anchor Properties\"\nui dump\n"
      "ui set 22908 2000\nui set 22912 45\nui click OK\n"
      "#20\nPANELDEMO\nAnchorSheet\nui window \"Anchor Properties\"\nui check 22822 off\n"
      "ui set 22926 1\nui click OK\n" +
      listedFromBothFormats());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::vector<std::string> listed = {"Handle = 20",
                                           "Offset: (100.0000, 0.0000, 0.0000)",
                                           "Anchor normal: (0.0000, 0.0000, 1.0000)",
                                           "Placement: centred on the target\n",
                                           "Handle = 23",
                                           "Offset: (100.0000, 0.0000, 0.0000)",
                                           "First extension: 2000.0000",
                                           "Second extension: 500.0000",
                                           "Leader angle: 45",
                                           "Handle = 24",
                                           "Offset along the curve: 1000.0000",
                                           "Offset across the curve: 0.0000"};
  std::vector<std::string> expected = {
      // Mixed kinds: no cell or leader controls, the normal locked by the node's orientation.
      "Static id=23751 (88,12)-(429,26) \"*VARIES*\"",
      "Edit id=22924 (306,84)-(411,105) \"0.0000\" disabled", "\"Cell\" hidden",
      "\"Leader\" hidden", "The sheet was applied to 5 objects.",
      // The leader alone shows its own controls.
      "\"QorDbAnchorLeadEntToNode\"", "\"Cell\" hidden",
      "Button id=22960 (12,310)-(429,401) \"Leader\"\n",
      "Edit id=22912 (158,329)-(263,350) \"90\"\n",
      "Edit id=22908 (158,354)-(263,375) \"1000.0000\"\n",
      "Edit id=22941 (158,378)-(263,399) \"500.0000\"\n", "The sheet was applied to 1 objects.",
      "The sheet was applied to 1 objects."};
  for (int format = 0; format < 2; ++format)
    expected.insert(expected.end(), listed.begin(), listed.end());
  expectInOrder(run, expected);
  EXPECT_EQ(run.output.find("no scripted answer"), std::string::npos) << run.output;
}

TEST_F(KymoPanelsAnchorSheetScriptTest, WithoutAnAnchoredObjectNoSheetOpens)
{
  const KymoRun run =
      runInNewDrawing("appload QorPanelsDemo\nQorMassElemAdd Box 0,0 2 3 4\n"
                      "PANELDEMO\nAnchorSheet\n\n#1E\nPANELDEMO\nAnchorSheet\nquit\nNo\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"Nothing was picked.",
                      "None of the picked objects is anchored to a curve or a layout node."});
  EXPECT_EQ(run.output.find("Anchor Properties"), std::string::npos) << run.output;
}

} // namespace
