// KymoEndcapScriptTest.cpp - endcap styles as a user makes them from kymo:
// defined from polylines, saved and reopened outline by outline, drawn back
// as polylines; each endcap command taken back whole by one UNDO.
#include <fstream>
#include <string>

#include "KymoScriptFixture.h"

namespace {

using KymoEndcapScriptTest = KymoScriptFixture;

// Each script in this file loads both modules itself, the one that only reopens a saved drawing
// included.
constexpr const char* kEndcapLoad = "appload QorEdifexCore40\nappload QorEdifex40\n";

/// A style "Mine" of two outlines, the second with a hidden middle edge.
constexpr const char* kDefineMine =
    "pline\n0,0\n4,5\n0,10\n\n"
    "pline\n20,0\nWidth\n0\n0\n22,2\nWidth\n0.5\n0.5\n22,8\nWidth\n0\n0\n20,10\n\n"
    "-QorWallEndCapStyle\nDefine\nMine\n2,2.5\n1\nYes\n21,1\n2\nNo\n-4\n\n";

/// The drawing's DXF text without the handle seed, which never goes back.
std::string endcapDxfWithoutSeed(const std::string& file)
{
  // A file that can't be opened gives an empty text, not an error, so a caller has to check that
  // there is something to compare.
  std::ifstream in(file);
  std::string text, line;
  // The step runs after the body and still sees the line just read. After "$HANDSEED" skip is 2,
  // so the group code that follows is kept; then it is 1 and the seed itself is dropped. After
  // that it runs below zero and matches nothing until another "$HANDSEED".
  for (int skip = 0; std::getline(in, line); skip = line == "$HANDSEED" ? 2 : skip - 1)
    if (skip != 1)
      text += line + "\n";
  return text;
}

TEST_F(KymoEndcapScriptTest, AStyleDefinedFromPolylinesReopensOutlineByOutline)
{
  for (const char* name : {"endcaps.qdf", "endcaps.dxf"}) {
    SCOPED_TRACE(name);
    const KymoRun made = run("replaceask 0\n" + std::string(kEndcapLoad) + kDefineMine + "saveas " +
                             path(name) + "\n");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    // The source polylines were saved with the drawing, so they are erased first; otherwise "list
    // all" would show them beside the ones drawn back from the style.
    const KymoRun back = run(std::string(kEndcapLoad) + "open " + path(name) +
                             "\nerase all\n\nQorWallEndCap\nPline\nui select 22993 Mine\n"
                             "ui click IDOK\n100,100\n\nlist all\n\n");
    ASSERT_EQ(back.exitCode, 0) << back.output;
    EXPECT_NE(back.output.find("2 polylines made from the endcap style."), std::string::npos)
        << back.output;
    // Stacked from the point down: the first from (100, 90) to (100, 100),
    // the second below it.
    expectInOrder(back, {"X=100.0000 Y=90.0000", "X=104.0000 Y=95.0000", "X=100.0000 Y=100.0000",
                         "X=100.0000 Y=80.0000", "X=102.0000 Y=82.0000", "X=102.0000 Y=88.0000",
                         "X=100.0000 Y=90.0000"});
  }
}

// Each case runs in the same drawing, though only the automatic endcap uses the wall and the open
// polyline at its end.
TEST_F(KymoEndcapScriptTest, OneUndoAfterEachEndcapCommandRestoresTheDrawing)
{
  const struct {
    const char* name;
    std::string commands;
  } cases[] = {
      {"a style defined", "-QorWallEndCapStyle\nDefine\nOther\n2,2.5\n1\nNo\n0\n\n"},
      {"the samples", "QorWallEndCap\nHardwire\n\n"},
      {"a style drawn as polylines",
       "QorWallEndCap\nPline\nui select 22993 Mine\nui click IDOK\n100,100\n\n"},
      {"an automatic endcap",
       "QorWallAutoEndCap\n1500,1000\n3075,950\n\nYes\nOverride\nui click IDOK\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first save comes after all the setup and right before the case's commands, so "undo 1"
    // has to take back exactly what those commands did: less or more would show as a difference
    // between the two files.
    const KymoRun r =
        run("replaceask 0\n" + std::string(kEndcapLoad) + kDefineMine +
            "QorWallAdd WIdth 200 Justify Center 0,1000 3000,1000\n\n"
            "pline\n3000,900\n3150,1000\n3000,1100\n\nsaveas " +
            path("before.dxf") + "\n" + c.commands + "undo 1\nsaveas " + path("after.dxf") + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string before = endcapDxfWithoutSeed(path("before.dxf"));
    // Two unreadable files would both give an empty text and compare equal, so the first must hold
    // a real drawing.
    ASSERT_GT(before.size(), 1000u);
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both whole DXF texts on a failure.
    EXPECT_TRUE(before == endcapDxfWithoutSeed(path("after.dxf"))) << "differs after UNDO";
  }
}

TEST_F(KymoEndcapScriptTest, AnAutomaticEndcapLengthensTheWallAndItsEndShowsTheCap)
{
  const KymoRun r = run("replaceask 0\n" + std::string(kEndcapLoad) +
                        "QorWallAdd WIdth 200 Justify Center 0,0 3000,0\n\n"
                        "pline\n3000,-100\n3150,0\n3000,100\n\n"
                        "QorWallAutoEndCap\n1500,0\n3075,-50\n\nYes\nOverride\nui click IDOK\n"
                        "list all\n\nrender " +
                        path("cap.png") + " top\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The wall was drawn to x = 3000 and the polyline's tip stands at 3150, so the end moves out by
  // the cap's depth of 150.
  EXPECT_NE(r.output.find("End: (3150.0000, 0.0000, 0.0000)"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("1 object listed."), std::string::npos) << "the polyline erased";
}

TEST_F(KymoEndcapScriptTest, AnEndcapEditedInPlaceByItsTipGripSavesIntoItsStyle)
{
  // The cap's outline runs from (0,0) by its tip (150,100) to (0,200) in
  // its own coordinates, which the edit makes the current UCS.
  const std::string capped = "replaceask 0\n" + std::string(kEndcapLoad) +
                             "QorWallAdd WIdth 200 Justify Center 0,0 3000,0\n\n"
                             "pline\n3000,-100\n3150,0\n3000,100\n\n"
                             "QorWallAutoEndCap\n1500,0\n3075,-50\n\nYes\nOverride\n"
                             "ui click IDOK\n";
  // The script never types this style name: it is the one the automatic endcap gave the style it
  // made.
  const std::string drawBack =
      "QorWallEndCap\nPline\nui select 22993 \"Endcap Style 1\"\nui click IDOK\n0,0\n\n"
      "list last\n\n";
  // The World UCS is set before drawing back, so that 0,0 is a world point whatever UCS the edit
  // leaves. The outline is 200 high and hangs down from that point, which puts the tip (150,100)
  // at (150,-100); moved by 50,0 it lists as (200,-100).
  const KymoRun r = run(capped + "QorWallEndcapEdit\n1500,0\n3100,0\nGRIP\nlast\n0\n50,0\n" +
                        "QorInplaceEditSaveAll\nUCS\nWorld\n" + drawBack + "render " +
                        path("edited.png") + " top\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Grip 0 of", "moved.", "X=200.0000 Y=-100.0000"});
}

TEST_F(KymoEndcapScriptTest, TheBuildingExampleEditsTheGardenWallsEastCapInPlace)
{
  // The commands come from the fixture's example, so the test reads their echo: "moved." counts
  // only after the pick near the cap, not from an earlier command.
  const KymoRun r = buildingExample();
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Command: QorWallEndcapEdit", "Pick a point near the end to edit: 7550,-3500",
                    "moved.", "1 in-place edit(s) saved."});
}

} // namespace
