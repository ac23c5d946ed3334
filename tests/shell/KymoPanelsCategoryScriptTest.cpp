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

TEST_F(KymoPanelsCategoryScriptTest, WithNothingPickedNoDialogOpens)
{
  const KymoRun run = runInNewDrawing("appload QorPanelsDemo\nPANELDEMO\nCategory\n\nquit\nNo\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"No mass element was picked."});
}

} // namespace
