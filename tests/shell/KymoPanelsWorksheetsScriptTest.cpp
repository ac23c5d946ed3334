// KymoPanelsWorksheetsScriptTest.cpp - the worksheets in the host program:
// descriptions of picked boxes shown as "*VARIES*" and kept in both file
// formats, a tool's command string, the choices for a section, and a
// reference document added then cancelled, which leaves the saved drawing
// byte for byte as it was.
#include <fstream>

#include "KymoScriptFixture.h"

namespace {

// Runs the demo's worksheets from scripts, each test in a new drawing, and checks the lines they
// print in order. The scripts write {dir} for the test's folder and pick objects by handle, so
// what is created before a pick, and in which order, decides what the pick means. A worksheet
// ended with OK must print or keep its values, and one ended with Cancel must leave the earlier
// state.
class KymoPanelsWorksheetsScriptTest : public KymoScriptFixture {
protected:
  KymoRun runInNewDrawing(const std::string& script)
  {
    return run(inFolder(script, mFolder),
               "new '" + path("plan.qdf") + "' -s '" + path("test.scr") + "'");
  }
  static constexpr const char* kTwoBoxes =
      "appload QorPanelsDemo\nQorMassElemAdd Box 0,0 2 3 4\nQorMassElemAdd Box 5,0 2 3 4\n";
};

TEST_F(KymoPanelsWorksheetsScriptTest, DifferingDescriptionsShowVariesAndAreKeptInBothFormats)
{
  // The first box has the handle 1E; the empty line ends the selection. Only this box gets a
  // description, so the two differ from here on.
  const std::string describeFirst =
      "PANELDEMO\nDescription\n#1E\n\nui set 22905 \"Party wall\"\nui click OK\n";
  // OK is pressed with "*VARIES*" still in the field. The reopened drawings must show it again, so
  // that text may not be written to the boxes as their description.
  const std::string describeAll = "PANELDEMO\nDescription\nall\n\nui dump\nui click OK\n";
  const KymoRun run =
      runInNewDrawing(std::string(kTwoBoxes) + describeFirst + describeAll +
                      "saveas {dir}/kept.qdf\nsaveas {dir}/kept.dxf\nclose\nopen {dir}/kept.qdf\n" +
                      describeAll + "close\nopen {dir}/kept.dxf\n" + describeAll + "quit\nNo\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"Description: Party wall", "*VARIES*", "Description: *VARIES*", "*VARIES*",
                      "*VARIES*"});
  EXPECT_EQ(run.output.find("no scripted answer"), std::string::npos) << run.output;
}

TEST_F(KymoPanelsWorksheetsScriptTest, ACommandStringTypedIsTheToolsAndCancelKeepsIt)
{
  // The string lasts from one PANELDEMO to the next: OK stores -QorSlabAdd, the -QorRoofAdd typed
  // next is dropped by Cancel, and the third worksheet shows -QorSlabAdd again.
  const KymoRun run = runInNewDrawing(
      "appload QorPanelsDemo\nPANELDEMO\nCmdString\nui dump\nui set 22905 -QorSlabAdd\n"
      "ui click OK\nPANELDEMO\nCmdString\nui set 22905 -QorRoofAdd\nui click Cancel\n"
      "PANELDEMO\nCmdString\nui dump\nui click OK\nquit\nNo\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run,
                {"-QorMassElemAdd Box", "Command string: -QorSlabAdd",
                 "The worksheet was cancelled.", "-QorSlabAdd", "Command string: -QorSlabAdd"});
}

TEST_F(KymoPanelsWorksheetsScriptTest, TheSectionChoicesArePrinted)
{
  // The pick happens while the worksheet is open: all and the empty line answer the click on
  // 22756. The two boxes give the 2 in the result, and the 5 typed into 22954 its x.
  const KymoRun run =
      runInNewDrawing(std::string(kTwoBoxes) +
                      "PANELDEMO\nSection\nui click 23065\nui set 22954 5\nui click 22756\nall\n\n"
                      "ui click OK\nquit\nNo\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"New 2D result of 2 object(s) at 5,0,0"});
}

TEST_F(KymoPanelsWorksheetsScriptTest, AReferenceDocumentAddedThenCancelledLeavesTheFileAsItWas)
{
  std::ofstream(path("Plan.pdf")) << "x";
  const KymoRun run = runInNewDrawing(
      "appload QorPanelsDemo\nQorMassElemAdd Box 0,0 2 3 4\nsaveas {dir}/before.qdf\n"
      "PANELDEMO\nRefDocs\n#1E\n\n\nui click 22753\nui file {dir}/Plan.pdf\nui dump\n"
      "ui click Cancel\nsaveas {dir}/after.qdf\nquit\nNo\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"Plan.pdf", "The worksheet was cancelled."});
  // Two empty strings would also compare equal, so the first file must be shown to hold something.
  EXPECT_FALSE(read("before.qdf").empty());
  EXPECT_EQ(read("after.qdf"), read("before.qdf"));
}

} // namespace
