// KymoPanelsCategoryScriptTest.cpp - PANELDEMO Category in the host program:
// a picked mass element's test property set in the category control, its
// list tab and its category tab.
#include <fstream>
#include <iterator>

#include "KymoScriptFixture.h"

namespace {

class KymoPanelsCategoryScriptTest : public KymoScriptFixture {
protected:
  KymoRun runInNewDrawing(const std::string& script)
  {
    return run(script, "new '" + path("plan.qdf") + "' -s '" + path("test.scr") + "'");
  }
};

TEST_F(KymoPanelsCategoryScriptTest, ThePickedElementsPropertiesShowOnBothTabs)
{
  const std::string list = path("list.png"), tree = path("panels-category.png");
  const std::string script = "appload QorPanelsDemo\nQorMassElemAdd Box 0,0 2 3 4\n"
                             "PANELDEMO\nCategory\n#1E\n\nui window Category control\n"
                             "ui select 2101 List\nui dump\nui snapshot " +
                             list + "\nui select 2101 Categories\nui snapshot " + tree +
                             "\nui click Close\nquit\nNo\n";
  const KymoRun run = runInNewDrawing(script);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The two heights are told apart by their categories in the list.
  expectInOrder(run, {"Height (Dimensions)", "Height (Placement)"});
  EXPECT_EQ(run.output.find("no scripted answer"), std::string::npos) << run.output;
  for (const std::string& picture : {list, tree}) {
    std::ifstream in(picture, std::ios::binary);
    EXPECT_TRUE(in.good()) << picture;
  }
}

// The user types a level, chooses a style from the list and ticks a box; the
// element keeps the style and the mark through the file, and the category
// folded last time is still folded when the dialog opens again.
TEST_F(KymoPanelsCategoryScriptTest, EditedCellsReachTheElementAndTheFoldingIsKept)
{
  const std::string qdf = path("edited.qdf"), dxf = path("edited.dxf");
  const std::string open = "PANELDEMO\nCategory\n#1E\n\nui window \"Category control\"\n";
  const std::string script =
      "appload QorPanelsDemo\nQorMassElemAdd Box 0,0 2 3 4\nQorMassElemStyle\nGlazed\n\n\n" + open +
      "ui select 2101 List\nui select 4097 Level\nui key Right\nui key Space\n"
      "ui set 8192 12\nui key Home\nui type -\nui key Home\nui type -\nui key Enter\n"
      "ui select 4097 Style\nui key Right\nui key Space\nui select 8192 Glazed\n"
      "ui select 4097 \"Fire rated\"\nui key Space\nui dump\n"
      "ui select 2101 Categories\nui select 4098 Identity\nui key Space\nui click Close\n"
      "saveas " +
      qdf + "\nsaveas " + dxf + "\n";
  const KymoRun made = runInNewDrawing(script + "quit\n");
  EXPECT_EQ(made.exitCode, 0) << made.output;
  EXPECT_EQ(made.output.find("no scripted answer"), std::string::npos) << made.output;
  expectInOrder(made, {"\"Level\"", "\"-12\"", "\"Style\"", "\"Glazed\""});
  for (const std::string& file : {qdf, dxf}) {
    SCOPED_TRACE(file);
    const KymoRun reopened = run("appload QorPanelsDemo\n" + open +
                                     "ui select 2101 List\nui dump\nui select 2101 "
                                     "Categories\nui dump\nui click Close\nquit\nNo\n",
                                 "open '" + file + "' -s '" + path("test.scr") + "'");
    EXPECT_EQ(reopened.exitCode, 0) << reopened.output;
    expectInOrder(reopened, {"\"Style\"", "\"Glazed\""});
    // The identity rows stay folded: the tree shows no handle row.
    const std::size_t tree = reopened.output.rfind("id=4098");
    ASSERT_NE(tree, std::string::npos) << reopened.output;
    EXPECT_EQ(reopened.output.find("\"Handle\"", tree), std::string::npos) << reopened.output;
    EXPECT_NE(reopened.output.find("\"Identity\"", tree), std::string::npos);
  }
}

TEST_F(KymoPanelsCategoryScriptTest, WithNothingPickedNoDialogOpens)
{
  const KymoRun run = runInNewDrawing("appload QorPanelsDemo\nPANELDEMO\nCategory\n\nquit\nNo\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"No mass element was picked."});
}

} // namespace
