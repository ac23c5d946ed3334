// KymoPanelsReportListScriptTest.cpp - PANELDEMO ReportList in the host
// program: a width typed into three selected rows of mass elements and
// undone, typed again and kept, a row copied and pasted onto two rows; the
// sizes written to the elements found again after the drawing went through
// the native format and DXF.
#include <fstream>

#include "KymoScriptFixture.h"

namespace {

// The list's rows are 16 pixels under a 20-pixel header; the width column
// runs from 70 to 150.
constexpr const char* kSecondRowsWidth = "ui mouse 2701 110,44\n";
constexpr const char* kThirdRowsWidth = "ui mouse 2701 110,60\n";
constexpr const char* kOpenList = "PANELDEMO\nReportList\nui window \"Mass elements\"\n";
constexpr const char* kFirstThreeRows = "ui key Home\nui key Shift+Down\nui key Shift+Down\n";

class KymoPanelsReportListScriptTest : public KymoScriptFixture {
protected:
  KymoRun runIn(const std::string& drawing, const std::string& verb, const std::string& script)
  {
    return run(script, verb + " '" + path(drawing) + "' -s '" + path("test.scr") + "'");
  }
};

TEST_F(KymoPanelsReportListScriptTest, EditsUndoAndPastesReachTheElementsAndSurviveBothFormats)
{
  const std::string picture = path("panels-reportlist.png");
  std::string script = "appload QorPanelsDemo\n";
  for (const char* at : {"0,0", "10,0", "20,0", "30,0"})
    script += std::string("QorMassElemAdd Box ") + at + " 2 3 4\n";
  // Three rows take one typed width, and one undo gives all three back.
  script += std::string(kOpenList) + kFirstThreeRows + kSecondRowsWidth +
            "ui set 5000 7\nui key Enter\nui key Ctrl+Z\nui click Close\n";
  // Typed again and kept.
  script += std::string(kOpenList) + kFirstThreeRows + kSecondRowsWidth +
            "ui set 5000 7\nui key Enter\nui snapshot " + picture + "\nui click Close\n";
  // The last row copied onto the first two.
  script += std::string(kOpenList) +
            "ui key End\nui key Ctrl+C\nui key Home\nui key Shift+Down\nui key Ctrl+V\n"
            "ui click Close\n";
  script += "saveas " + path("saved.qdf") + "\nsaveas " + path("saved.dxf") + "\nquit\nNo\n";
  const KymoRun made = runIn("plan.qdf", "new", script);
  ASSERT_EQ(made.exitCode, 0) << made.output;
  EXPECT_EQ(made.output.find("no scripted answer"), std::string::npos) << made.output;
  expectInOrder(
      made, {"0 mass elements changed.", "3 mass elements changed.", "2 mass elements changed."});
  EXPECT_TRUE(std::ifstream(picture, std::ios::binary).good());
  // Widths 2, 2, 7, 2 now: the third row's 7 made 2 in every row changes only its element.
  for (const char* drawing : {"saved.qdf", "saved.dxf"}) {
    SCOPED_TRACE(drawing);
    const KymoRun again = runIn(drawing, "open",
                                std::string("appload QorPanelsDemo\n") + kOpenList +
                                    kFirstThreeRows + "ui key Shift+Down\n" + kThirdRowsWidth +
                                    "ui set 5000 2\nui key Enter\nui click Close\nquit\nNo\n");
    EXPECT_EQ(again.exitCode, 0) << again.output;
    expectInOrder(again, {"1 mass elements changed."});
    EXPECT_EQ(again.output.find("no scripted answer"), std::string::npos) << again.output;
  }
}

TEST_F(KymoPanelsReportListScriptTest, WithoutMassElementsNoListOpens)
{
  const KymoRun run =
      runIn("plan.qdf", "new", "appload QorPanelsDemo\nPANELDEMO\nReportList\nquit\nNo\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"The drawing has no mass elements to show."});
}

} // namespace
