// KymoPanelsDispPropsScriptTest.cpp - PANELDEMO DispProps in the host
// program: a mass element picked, its model representation named, a
// component hidden, taken off its material and recoloured in the grid of the
// entity-component page;
// the values found again after the drawing went through the native format
// and DXF, and Cancel changing nothing; the sheet pictured.
#include <fstream>

#include "KymoScriptFixture.h"

namespace {

// The grid's rows are 16 pixels under a 20-pixel header; a click on a row's
// name gives the grid the focus, Right moves a column, Space edits the cell.
constexpr const char* kSheet = "ui window \"Display Properties (Drawing Default) - Mass Element "
                               "Model Display Representation\"\n";
const std::string kOpenSheet = std::string("PANELDEMO\nDispProps\n#1E\n\nModel\n") + kSheet;
constexpr const char* kFirstRow = "ui mouse 22991 10,28\n";

class KymoPanelsDispPropsScriptTest : public KymoScriptFixture {
protected:
  KymoRun runIn(const std::string& drawing, const std::string& verb, const std::string& script)
  {
    return run(script, verb + " '" + path(drawing) + "' -s '" + path("test.scr") + "'");
  }
};

TEST_F(KymoPanelsDispPropsScriptTest, AComponentHiddenAndRecolouredIsKeptInBothFormats)
{
  const std::string picture = path("panels-dispprops.png");
  std::string script = "appload QorPanelsDemo\nQorMassElemAdd Box 0,0 2 3 4\n";
  // Cancel first: nothing changes.
  script += kOpenSheet + kFirstRow + "ui key Right\nui key Space\nui click Cancel\n";
  // Hidden, its colour no longer the material's, then picked.
  script += kOpenSheet + kFirstRow + "ui key Right\nui key Space\n" + kFirstRow +
            "ui key Right\nui key Right\nui key Space\n" + kFirstRow +
            "ui key Right\nui key Right\nui key Right\nui key Right\nui key Space\n"
            "ui set 1001 4\nui click OK\n" +
            kSheet + "ui snapshot " + picture + "\nui click OK\n";
  script += "saveas " + path("saved.qdf") + "\nsaveas " + path("saved.dxf") + "\nquit\nNo\n";
  const KymoRun made = runIn("plan.qdf", "new", script);
  ASSERT_EQ(made.exitCode, 0) << made.output;
  EXPECT_EQ(made.output.find("no scripted answer"), std::string::npos) << made.output;
  expectInOrder(made, {"The sheet was cancelled.", "The display properties were applied.",
                       "hidden, color 4"});
  EXPECT_TRUE(std::ifstream(picture, std::ios::binary).good());
  for (const char* drawing : {"saved.qdf", "saved.dxf"}) {
    SCOPED_TRACE(drawing);
    const KymoRun again =
        runIn(drawing, "open", "appload QorPanelsDemo\n" + kOpenSheet + "ui click OK\nquit\nNo\n");
    EXPECT_EQ(again.exitCode, 0) << again.output;
    expectInOrder(again, {"The display properties were applied.", "hidden, color 4"});
  }
}

TEST_F(KymoPanelsDispPropsScriptTest, AnUnknownRepresentationOpensNoSheet)
{
  const KymoRun run = runIn("plan.qdf", "new",
                            "appload QorPanelsDemo\nQorMassElemAdd Box 0,0 2 3 4\n"
                            "PANELDEMO\nDispProps\n#1E\n\nElevation\nquit\nNo\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"There is no display representation \"Elevation\"."});
  EXPECT_EQ(run.output.find("Display Properties ("), std::string::npos) << run.output;
}

} // namespace
