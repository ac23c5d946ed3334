// KymoPanelsCellsScriptTest.cpp - PANELDEMO Cells in the host program: a
// picked mass element's display component edited through its cells (the
// colour by layer, a linetype from the dialog), written to the component and
// found again after the drawing went through the native format and DXF.
#include <fstream>

#include "KymoScriptFixture.h"

namespace {

// Rows of the grid, 18 pixels each: the entity component's by-material
// switch, its colour and its linetype.
constexpr const char* kByMaterialRow = "ui mouse 2601 200,27\n";
constexpr const char* kColourRow = "ui mouse 2601 200,63\n";
constexpr const char* kLinetypeRow = "ui mouse 2601 200,81\n";
constexpr const char* kScaleRow = "ui mouse 2601 200,117\n";

class KymoPanelsCellsScriptTest : public KymoScriptFixture {
protected:
  KymoRun runIn(const std::string& drawing, const std::string& verb, const std::string& script)
  {
    return run(script, verb + " '" + path(drawing) + "' -s '" + path("test.scr") + "'");
  }
  /// The cells of element 1E open; what the colour and linetype dialogs show, then cancelled.
  std::string shownAgain(const std::string& drawing)
  {
    const KymoRun again = runIn(drawing, "open",
                                std::string("appload QorPanelsDemo\nPANELDEMO\nCells\n#1E\n\n"
                                            "ui window Cells\n") +
                                    kColourRow + "ui dump\nui click 2\n" + kLinetypeRow +
                                    "ui dump\nui click 2\nui click Close\nquit\nNo\n");
    EXPECT_EQ(again.exitCode, 0) << again.output;
    return again.output;
  }
};

TEST_F(KymoPanelsCellsScriptTest, AnEditedComponentSurvivesBothFormats)
{
  const std::string picture = path("panels-cells.png");
  const std::string script =
      std::string("appload QorPanelsDemo\nQorMassElemAdd Box 0,0 2 3 4\nPANELDEMO\nCells\n#1E\n\n"
                  "ui window Cells\nui snapshot ") +
      picture + "\n" + kByMaterialRow + kColourRow + "ui set 1001 bylayer\nui click 1\n" +
      kLinetypeRow + "ui select 22987 Continuous\nui click 1\nui click Close\nsaveas " +
      path("saved.qdf") + "\nsaveas " + path("saved.dxf") + "\nquit\nNo\n";
  const KymoRun run = runIn("plan.qdf", "new", script);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("no scripted answer"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("ui: no picture"), std::string::npos) << run.output;
  EXPECT_TRUE(std::ifstream(picture, std::ios::binary).good());
  for (const char* drawing : {"saved.qdf", "saved.dxf"}) {
    SCOPED_TRACE(drawing);
    const std::string shown = shownAgain(drawing);
    EXPECT_NE(shown.find("ComboBox id=1001 (123,12)-(314,33) \"BYLAYER\""), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("item 0 \"Continuous\" \"Solid line\" selected"), std::string::npos)
        << shown;
    EXPECT_EQ(shown.find("no scripted answer"), std::string::npos) << shown;
  }
}

// A refused linetype scale and a cancelled colour dialog leave the component
// as it was, while the accepted by-material switch beside them is written.
TEST_F(KymoPanelsCellsScriptTest, ARefusedTextOrACancelledDialogLeavesTheComponent)
{
  const std::string script =
      std::string("appload QorPanelsDemo\nQorMassElemAdd Box 0,0 2 3 4\nPANELDEMO\nCells\n#1E\n\n"
                  "ui window Cells\n") +
      kByMaterialRow + kScaleRow + "ui set 5000 -2\nui key Enter\nui answer ok\nui key Escape\n" +
      kColourRow + "ui set 1001 bylayer\nui click 2\nui click Close\nsaveas " + path("kept.qdf") +
      "\nquit\nNo\n";
  const KymoRun made = runIn("plan.qdf", "new", script);
  ASSERT_EQ(made.exitCode, 0) << made.output;
  expectInOrder(made, {"The value for \"Linetype scale\" must be greater than zero."});
  const KymoRun again = runIn("kept.qdf", "open",
                              std::string("appload QorPanelsDemo\nPANELDEMO\nCells\n#1E\n\n"
                                          "ui window Cells\n") +
                                  kScaleRow + "ui dump\nui key Escape\n" + kColourRow +
                                  "ui dump\nui click 2\nui click Close\nquit\nNo\n");
  ASSERT_EQ(again.exitCode, 0) << again.output;
  // The scale row opens (by material is off now) on the scale it had.
  EXPECT_NE(again.output.find("Edit id=5000 (150,108)-(431,126) \"1.0000\""), std::string::npos)
      << again.output;
  EXPECT_NE(again.output.find("ComboBox id=1001 (123,12)-(314,33) \"BYBLOCK\""), std::string::npos)
      << again.output;
  EXPECT_EQ(again.output.find("no scripted answer"), std::string::npos) << again.output;
}

TEST_F(KymoPanelsCellsScriptTest, WithNothingPickedNoDialogOpens)
{
  const KymoRun run =
      runIn("plan.qdf", "new", "appload QorPanelsDemo\nPANELDEMO\nCells\n\nquit\nNo\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"No mass element was picked."});
}

} // namespace
