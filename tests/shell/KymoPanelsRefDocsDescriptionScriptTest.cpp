// KymoPanelsRefDocsDescriptionScriptTest.cpp - PANELDEMO RefDocs in the host
// program: a description typed into a document's cell goes into the drawing
// and is there again after saving and reopening, native and DXF.
#include <fstream>

#include "KymoScriptFixture.h"

namespace {

class KymoPanelsRefDocsDescriptionScriptTest : public KymoScriptFixture {
protected:
  void SetUp() override
  {
    KymoScriptFixture::SetUp();
    for (const char* name : {"Plan.pdf", "Notes.txt"})
      std::ofstream(path(name)) << "x";
  }
  /// Opens the drawing again and lists the element's documents; OK marks the
  /// element changed, so the drawing is closed without saving.
  static std::string listAgain(const std::string& drawing)
  {
    return "open {dir}/" + drawing +
           "\nPANELDEMO\nRefDocs\n#1E\n\n\nui window \"Reference documents\"\nui dump\n"
           "ui click OK\nclose\nNo\n";
  }
};

TEST_F(KymoPanelsRefDocsDescriptionScriptTest, ATypedDescriptionIsKeptThroughBothFormats)
{
  // The user clicks the plan's description cell (the third column, past
  // the name and the type), types and ends with Enter.
  const std::string script = "appload QorPanelsDemo\nQorMassElemAdd Box 0,0 2 3 4\n"
                             "PANELDEMO\nRefDocs\n#1E\n\n{dir}/Plan.pdf\n{dir}/Notes.txt\n\n"
                             "ui window \"Reference documents\"\n"
                             "ui mouse 23003 330,28\n"
                             "ui set 8192 Ground floor revised\nui key Enter\n"
                             "ui dump\nui click OK\n"
                             "saveas {dir}/kept.qdf\nsaveas {dir}/kept.dxf\nclose\n" +
                             listAgain("kept.qdf") + listAgain("kept.dxf") + "quit\nNo\n";
  const KymoRun run = this->run(inFolder(script, mFolder),
                                "new '" + path("plan.qdf") + "' -s '" + path("test.scr") + "'");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("no scripted answer"), std::string::npos) << run.output;
  // Shown in the row at once, then in the rows of each reopened drawing.
  const std::string shown = "\"Plan.pdf\" \"PDF Document\" \"Ground floor revised\"";
  expectInOrder(run, {shown, "keeps 2 reference document(s)", shown,
                      "keeps 2 reference document(s)", shown, "keeps 2 reference document(s)"});
}

} // namespace
