// KymoPanelsObjectPagesScriptTest.cpp - PANELDEMO BlockRef, ClipVol and
// Classify in the host program: mask blocks scaled 1, 1, 1 and 2, 1, 1 show
// a varying X and take a typed Z; clip volumes take an added height; a style
// is classified in its list; each holds in both formats after reopening.
#include "KymoScriptFixture.h"

namespace {

// Each test builds one script, runs it in a new drawing and reads the printed output, so a sheet
// is judged by what it dumps and by what later commands list. A test makes its objects, edits them
// in a sheet, then appends inBothFormats to look at them again from each saved file. Scripts carry
// {dir} until runInNewDrawing passes them through inFolder. Every prompt takes the next line, so
// the order and number of blank lines matter.
class KymoPanelsObjectPagesScriptTest : public KymoScriptFixture {
protected:
  KymoRun runInNewDrawing(const std::string& script)
  {
    return run(inFolder(script, mFolder),
               "new '" + path("plan.qdf") + "' -s '" + path("test.scr") + "'");
  }
  /// Saved in both formats, each reopened and shown by `show`.
  static std::string inBothFormats(const std::string& name, const std::string& show)
  {
    // `show` needs its own final newline, because close and quit are appended straight to it.
    // Neither gets a No line here, so `show` should leave the drawing unchanged, as Cancel and
    // list do.
    return "saveas {dir}/" + name + ".qdf\nsaveas {dir}/" + name + ".dxf\nclose\nopen {dir}/" +
           name + ".qdf\n" + show + "close\nopen {dir}/" + name + ".dxf\n" + show + "quit\n";
  }
};

TEST_F(KymoPanelsObjectPagesScriptTest, ATypedZGoesToBothReferencesAndTheVaryingXStays)
{
  const std::string page = "PANELDEMO\nBlockRef\nALL\n\nui window \"Block Reference Properties\"\n"
                           "ui dump\n";
  // Blank answers leave the first block at 1, 1, 1, while the 2 typed after 5,0 becomes the second
  // one's X. Only Z is typed in the sheet, so OK must not write an X to either block.
  const KymoRun run = runInNewDrawing(
      "appload QorPanelsDemo\nQorMaskBlockAdd\n\n0,0\n\n\n\nQorMaskBlockAdd\n\n5,0\n2\n\n\n" +
      page + "ui set 22940 3\nui key Tab\nui click OK\n" +
      inBothFormats("scaled", page + "ui click Cancel\n"));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The texts include each field's rectangle, so moving a field in the sheet's layout fails this
  // test too.
  const std::string x = "Edit id=22938 (105,35)-(245,56) ", z = "Edit id=22940 (105,88)-(245,109) ";
  expectInOrder(run, {x + "\"*VARIES*\"", z + "\"1.0000\"", "The sheet was applied to 2 objects.",
                      x + "\"*VARIES*\"", z + "\"3.0000\"", "The sheet was cancelled.",
                      x + "\"*VARIES*\"", z + "\"3.0000\"", "The sheet was cancelled."});
  EXPECT_EQ(run.output.find("no scripted answer"), std::string::npos) << run.output;
}

TEST_F(KymoPanelsObjectPagesScriptTest, AnAddedHeightGoesToBothVolumesInOrder)
{
  // The heights 100 and 200 are typed in opposite order for the two volumes, yet the sheet must
  // list them ascending.
  const std::string volumes = "QorClipVolAdd\n0,0\n10,0\nS\n100\n200\n\n2000\n\n"
                              "QorClipVolAdd\n0,10\n10,10\nS\n200\n100\n\n3000\n\n";
  const std::string page = "PANELDEMO\nClipVol\nALL\n\nui window \"Clip Volume Properties\"\n"
                           "ui dump\n";
  // Clicking 22722 leads to a second dialog, where 150 is typed. After its OK the script must name
  // the sheet's window again before it can click the sheet's own OK.
  const KymoRun run = runInNewDrawing(
      "appload QorPanelsDemo\n" + volumes + page +
      "ui click 22722\nui dialog 22860\nui set 22943 150\nui click OK\n"
      "ui window \"Clip Volume Properties\"\nui snapshot {dir}/panels-clipvol.png\nui click OK\n" +
      inBothFormats("cut", page + "ui click Cancel\n"));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The new 150 has to come between 100 and 200, not after them, in both reopened files.
  expectInOrder(run, {"\"*VARIES*\"", "item 0 \"100.0000\" selected", "item 1 \"200.0000\"",
                      "The sheet was applied to 2 objects.", "item 0 \"100.0000\" selected",
                      "item 1 \"150.0000\"", "item 2 \"200.0000\"", "The sheet was cancelled.",
                      "item 0 \"100.0000\" selected", "item 1 \"150.0000\"", "item 2 \"200.0000\"",
                      "The sheet was cancelled."});
  EXPECT_EQ(run.output.find("no scripted answer"), std::string::npos) << run.output;
}

TEST_F(KymoPanelsObjectPagesScriptTest, AChosenClassificationReplacesAndNoneRemovesInBothFormats)
{
  // Fire (row 1) becomes 60 again, Acoustic (row 0) loses its A.
  const KymoRun run = runInNewDrawing(
      "appload QorPanelsDemo\nQorMassElemAdd Box 0,0 2 3 4\nQorClassify Fire 60 Standard\n"
      "QorClassify Fire 90 Standard\nQorClassify Acoustic A Standard\n"
      "PANELDEMO\nClassify\nALL\n\nui window \"Style Classifications\"\n"
      "ui mouse 23002 250,42\nui mouse 23002 250,42\nui select 4099 60\nui key Enter\n"
      "ui mouse 23002 250,28\nui mouse 23002 250,28\nui select 4099 *NONE*\nui key Enter\n"
      "ui snapshot {dir}/panels-classify.png\nui click OK\n" +
      inBothFormats("classified", "list\nALL\n\n"));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The commands left Fire at 90, so a listed 60 can only come from the sheet.
  expectInOrder(run, {"Classifying the style \"Standard\".", "The sheet was applied to 1 objects.",
                      "Classifications:", "Fire: 60", "1 object listed.",
                      "Classifications:", "Fire: 60", "1 object listed."});
  EXPECT_EQ(run.output.find("Acoustic: A"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("no scripted answer"), std::string::npos) << run.output;
}

TEST_F(KymoPanelsObjectPagesScriptTest, WithoutWhatThePageEditsNoSheetOpens)
{
  // The line gives ALL something to pick, so each page refuses because of the object's kind and
  // not because the selection is empty. It also changes the drawing, hence the No after quit.
  const KymoRun run = runInNewDrawing("appload QorPanelsDemo\nLINE\n0,0\n1,0\n\n"
                                      "PANELDEMO\nBlockRef\nALL\n\nPANELDEMO\nClipVol\nALL\n\n"
                                      "PANELDEMO\nClassify\nALL\n\nquit\nNo\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"No block reference was picked.", "No clip volume was picked.",
                      "None of the picked objects has a style."});
  // Both the block reference and the clip volume window titles end in this text.
  EXPECT_EQ(run.output.find("Properties\""), std::string::npos) << run.output;
}

} // namespace
