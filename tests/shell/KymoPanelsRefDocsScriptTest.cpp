// KymoPanelsRefDocsScriptTest.cpp - PANELDEMO RefDocs in the host program:
// files kept with a picked mass element as reference documents, listed with
// their types, and still there after the drawing is saved and reopened.
#include <fstream>

#include "KymoScriptFixture.h"

namespace {

class KymoPanelsRefDocsScriptTest : public KymoScriptFixture {
protected:
  void SetUp() override
  {
    KymoScriptFixture::SetUp();
    for (const char* name : {"Plan.pdf", "Brief.pdf", "Notes.txt"})
      std::ofstream(path(name)) << "x";
  }
  KymoRun runInNewDrawing(const std::string& script)
  {
    return run(inFolder(script, mFolder),
               "new '" + path("plan.qdf") + "' -s '" + path("test.scr") + "'");
  }
  /// Opens the element's documents again and lists them; OK marks the
  /// element changed, so the drawing is closed without saving.
  static std::string listAgain(const std::string& drawing)
  {
    return "open {dir}/" + drawing +
           "\nPANELDEMO\nRefDocs\n#1E\n\n\nui window \"Reference documents\"\nui dump\n"
           "ui click OK\nclose\nNo\n";
  }
};

TEST_F(KymoPanelsRefDocsScriptTest, KeptFilesAreListedByTypeAndComeBackInBothFormats)
{
  const std::string picture = path("panels-refdocs.png");
  const std::string script =
      "appload QorPanelsDemo\nQorMassElemAdd Box 0,0 2 3 4\n"
      "PANELDEMO\nRefDocs\n#1E\n\n{dir}/Plan.pdf\n{dir}/Notes.txt\n{dir}/Brief.pdf\n"
      "{dir}/gone/Lost.pdf\n\n"
      "ui window \"Reference documents\"\nui dump\nui snapshot " +
      picture + "\nui click OK\nsaveas {dir}/kept.qdf\nsaveas {dir}/kept.dxf\nclose\n" +
      listAgain("kept.qdf") + listAgain("kept.dxf") + "quit\nNo\n";
  const KymoRun run = runInNewDrawing(script);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"No file is at " + path("gone/Lost.pdf"), "Plan.pdf", "PDF Document",
                      "Notes.txt", "Text Document", "Brief.pdf", "Lost.pdf", "File not found",
                      "keeps 4 reference document(s)"});
  // Each reopened drawing, native and DXF, lists the same four documents.
  expectInOrder(run, {"keeps 4 reference document(s)", "Plan.pdf", "Lost.pdf",
                      "keeps 4 reference document(s)", "Plan.pdf", "Lost.pdf",
                      "keeps 4 reference document(s)"});
  EXPECT_EQ(run.output.find("no scripted answer"), std::string::npos) << run.output;
  std::ifstream in(picture, std::ios::binary);
  EXPECT_TRUE(in.good()) << picture;
}

TEST_F(KymoPanelsRefDocsScriptTest, AnElementWithoutDocumentsShowsAnEmptyList)
{
  const KymoRun run = runInNewDrawing(
      "appload QorPanelsDemo\nQorMassElemAdd Box 0,0 2 3 4\nPANELDEMO\nRefDocs\n#1E\n\n\n"
      "ui window \"Reference documents\"\nui dump\nui click OK\nquit\nNo\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"Document", "Type", "Description", "keeps 0 reference document(s)"});
}

TEST_F(KymoPanelsRefDocsScriptTest, WithNothingPickedNoDialogOpens)
{
  const KymoRun run = runInNewDrawing("appload QorPanelsDemo\nPANELDEMO\nRefDocs\n\nquit\nNo\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"No mass element was picked."});
  EXPECT_EQ(run.output.find("Reference documents"), std::string::npos) << run.output;
}

} // namespace
