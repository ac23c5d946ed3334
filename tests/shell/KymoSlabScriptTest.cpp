// KymoSlabScriptTest.cpp - slabs as a user places, trims, copies, undoes,
// saves and pictures them from kymo.
#include <filesystem>

#include <fstream>
#include <iterator>

#include "KyGiTestPicture.h"
#include "KymoDamagedDrawing.h"
#include "KymoScriptFixture.h"

namespace {

using KymoSlabScriptTest = KymoScriptFixture;

/// A 6000 x 4000 slab 200 thick with a 1000 x 1000 hole cut from a polyline.
const std::string kSlabWithHole =
    "appload QorEdifex40\nQorSlabAdd\nThickness\n200\n0,0\n6000,0\n6000,4000\n0,4000\nClose\n\n"
    "pline 1000,1500 2000,1500 2000,2500 1000,2500 c\nQorSlabAddHole\nALL\nL\n\nYes\n";

// A spot in a rendered picture, counted in pixels from its top left corner with y growing
// downwards. It stays fractional until the int casts at each use cut it to a whole pixel.
struct SlabPixel {
  double x, y;
};

TEST_F(KymoSlabScriptTest, TheBuildingExamplePicturesItsSlab)
{
  const KymoRun r = buildingExample();
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Every object draws, the curtain walls too.
  EXPECT_EQ(r.output.find("not drawn"), std::string::npos) << r.output;
  // Two rings are the outline and one hole, so a hole lost on the way would change both this count
  // and the area below.
  EXPECT_NE(r.output.find("Rings: 2"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Area: 23.00m2"), std::string::npos) << r.output;
  // Only the presence of these files is checked here; what a plan and a shaded view show is tested
  // pixel by pixel in the next test.
  for (const char* file : {"building-plan.png", "building-iso.png", "building.qdf"})
    EXPECT_TRUE(std::filesystem::exists(path(file))) << file;
}

TEST_F(KymoSlabScriptTest, ThePlanHatchesTheSlabAndLeavesItsHoleOpen)
{
  const KymoRun r = run(kSlabWithHole + "render " + path("plan.png") + " top\nrender " +
                        path("iso.png") + " --mode shaded swiso\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const Picture plan(path("plan.png"));
  ASSERT_TRUE(plan.ok());
  // 800 by 600 with a margin: 0.12 pixels a unit, the slab's corner at 40, 540.
  const auto at = [](double x, double y) { return SlabPixel{40 + 0.12 * x, 540 - 0.12 * y}; };
  // One row through the middle of the slab, y = 2000, which is pixel row 300. It starts at x =
  // 3000, well past the hole's edge at 2000, and stops short of the outline at 6000, so ink from
  // either can't pass for hatch.
  int hatched = 0;
  for (double x = 3000; x < 5800; x += 10)
    hatched += plan.isInk(int(at(x, 2000).x), int(at(x, 2000).y)) ? 1 : 0;
  EXPECT_GT(hatched, 5) << "the slab shows no hatch";
  // The hole spans 1000..2000 by 1500..2500. The samples keep 100 units, 12 pixels, inside its
  // edges, so that its own outline isn't counted as hatch.
  int inHole = 0;
  for (double x = 1100; x < 1900; x += 10)
    for (double y = 1600; y < 2400; y += 10)
      inHole += plan.isInk(int(at(x, y).x), int(at(x, y).y)) ? 1 : 0;
  EXPECT_EQ(inHole, 0) << "the hole is hatched over";
  // A point on the slab's east edge: 40 + 0.12 * 6000 = 760 across and 540 - 0.12 * 1000 = 420
  // down.
  EXPECT_TRUE(plan.isInk(int(at(6000, 1000).x), int(at(6000, 1000).y))) << "no outline";
  const Picture iso(path("iso.png"));
  ASSERT_TRUE(iso.ok());
  // Seen from the south-west the body fills the middle; the hole's middle stays open.
  EXPECT_TRUE(iso.isInk(iso.width() / 2, iso.height() / 2));
  // This pixel and the next are fixed for this slab, view and picture size. Changing any of them
  // moves the body and the hole, and the numbers must then be found again.
  EXPECT_TRUE(iso.isInk(500, 300));
  EXPECT_FALSE(iso.isInk(292, 352));
}

TEST_F(KymoSlabScriptTest, ThePlanPropertiesComeBackWithTheDrawing)
{
  // Drawn once, the slab's plan properties are made; saved, they come back from both formats.
  ASSERT_EQ(run(kSlabWithHole + "render " + path("first.png") + " top\nsaveas " + path("p.qdf") +
                "\nsaveas " + path("p.dxf") + "\n")
                .exitCode,
            0);
  for (const char* name : {"p.qdf", "p.dxf"}) {
    SCOPED_TRACE(name);
    const std::string picture = path(std::string(name) + ".png");
    // The drawing is opened in a run of its own that draws no slab, so the hatch can only come
    // from what the file holds.
    const KymoRun r =
        run("appload QorEdifexCore40\nopen " + path(name) + "\nrender " + picture + " top\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Picture plan(picture);
    ASSERT_TRUE(plan.ok());
    // The same row as in the plan test, given straight in pixels: 400 is x = 3000 and 300 is y =
    // 2000.
    int hatched = 0;
    for (int x = 400; x < 740; ++x)
      hatched += plan.isInk(x, 300) ? 1 : 0;
    EXPECT_GT(hatched, 5) << r.output;
    // Pixel 220,300 is 1500,2000 in the drawing, the middle of the hole.
    EXPECT_FALSE(plan.isInk(220, 300));
  }
}

TEST_F(KymoSlabScriptTest, RefusedAnswersAreAskedAgainAndTheSlabReopensWithItsValues)
{
  for (const char* name : {"slab.qdf", "slab.dxf"}) {
    SCOPED_TRACE(name);
    // The bow tie's first and third edges cross at 5,5. QorSlabAdd isn't typed again after the
    // refusal: Thickness and the second outline are answers to the same command, which must still
    // be asking.
    const std::string drawing = path(name);
    // Typed: a bow tie makes no slab, a thickness of 0 is asked again.
    const KymoRun made = typed("appload QorEdifex40\nQorSlabAdd\n0,0\n10,10\n10,0\n0,10\nClose\n"
                               "Thickness\n0\n250\n0,0\n5000,0\n5000,3000\n0,3000\nClose\n\n"
                               "saveas " +
                               drawing + "\n");
    for (const char* line : {"The outline crosses itself or has no area.",
                             "No slab could be made of the outline.", "Thickness <"})
      EXPECT_NE(made.output.find(line), std::string::npos) << line << "\n" << made.output;
    const KymoRun listed = run("appload QorEdifexCore40\nopen " + drawing + "\nlist\nall\n\n");
    for (const char* line : {"Thickness: 250.0000", "Vertical offset: 0.0000", "Slope: 0",
                             "Style: Standard", "Rings: 1", "Edges: 4", "Area: 15.00m2"})
      EXPECT_NE(listed.output.find(line), std::string::npos) << line << "\n" << listed.output;
    // A single object shows that the refused bow tie left nothing behind in the drawing.
    EXPECT_NE(listed.output.find("1 object listed."), std::string::npos) << listed.output;
  }
}

TEST_F(KymoSlabScriptTest, AHoleOutsideIsRefusedAndASlabDoesNotTrimItself)
{
  // The triangle starts at x = 5000, east of the slab's edge at 4000. In the trim, 2000,0 is given
  // twice, so the slab is picked both as the trimming object and as the slab to trim.
  const KymoRun r = typed("appload QorEdifex40\nline 0,-500 100,-500\n\nQorSlabAdd\n"
                          "0,0\n4000,0\n4000,3000\n0,3000\nClose\n\n"
                          "pline 5000,0 6000,0 6000,1000 c\nQorSlabAddHole\n2000,0\nL\n\nYes\n"
                          "list all\n\nQorSlabTrim\n2000,0\n2000,0\n");
  // The closed polyline must still be listed: a refused hole doesn't erase the polyline it was to
  // be cut from, even though the answer was Yes.
  for (const char* line : {"No hole was made.", "must lie inside the slab's outline", "Rings: 1",
                           "Closed  3 vertices", "A slab can't trim itself."})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
}

TEST_F(KymoSlabScriptTest, ATrimKeepsTheSidePickedAndCopyAndUndoFollow)
{
  // The last polyline, at x = -10, passes west of the slab, which by then spans 3000 to 6000, so
  // that trim has nothing to cut.
  const KymoRun r = run(kSlabWithHole +
                        "pline 3000,-500 3000,4500\n\nQorSlabTrim\nL\n5000,0\n5000,100\n"
                        "list 5000,0\n\ncopy 5000,0\n\n0,0 10000,0\nlist all\n\nundo 1\n"
                        "list all\n\npline -10,-500 -10,4500\n\nQorSlabTrim\nL\n5000,0\n-100,0\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // East of x = 3000 lie 3000 x 4000, 12 m2. The west side would give 11, as the hole takes 1 from
  // it, so the figure tells which side stayed.
  EXPECT_NE(r.output.find("Area: 12.00m2"), std::string::npos) << r.output;
  // The trimming polyline, the trimmed slab and its copy; the hole's polyline went when the hole
  // was cut. The undo takes away the copy alone, which leaves two.
  EXPECT_NE(r.output.find("3 objects listed."), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("2 objects listed."), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("The slab was not trimmed"), std::string::npos) << r.output;
}

TEST_F(KymoSlabScriptTest, ADamagedSlabIsRefusedAndTheOpenDrawingKept)
{
  // A thickness no other value of the drawing has, to find it in the files.
  const std::string slab =
      "appload QorEdifex40\nQorSlabAdd\nThickness\n237.5\n0,0\n5000,0\n5000,3000\nClose\n\n";
  ASSERT_EQ(run(slab + "saveas " + path("s.qdf") + "\nsaveas " + path("s.dxf") + "\n").exitCode, 0);
  const std::string damagedQdf = withRecordValueNaN(path("s.qdf"), 237.5);
  std::ifstream in(path("s.dxf"));
  std::string dxf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The DXF file carries the slab as the bytes of its native record, in hex.
  const std::size_t at = dxf.find("0000000000B06D40");
  ASSERT_NE(at, std::string::npos);
  // Sixteen digits replace sixteen, so the rest of the record keeps its place and the thickness is
  // the only thing damaged.
  dxf.replace(at, 16, "000000000000F87F");
  // The unnamed stream closes at the end of this statement, so the file is complete before the run
  // below opens it.
  std::ofstream(path("damaged.dxf")) << dxf;
  for (const std::string& file : {damagedQdf, path("damaged.dxf")}) {
    SCOPED_TRACE(file);
    // A slab with a different thickness, 180, is drawn before the open. Finding it listed
    // afterwards shows that the failed open didn't replace the drawing.
    const KymoRun r = run("appload QorEdifex40\nQorSlabAdd\nThickness\n180\n0,0\n10,0\n10,10\n"
                          "Close\n\nopen " +
                          file + "\nlist\nall\n\n");
    EXPECT_NE(r.output.find("Can't open \"" + file + "\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Thickness: 180.0000"), std::string::npos) << r.output;
  }
}

/// Four walls round a 6000 x 4000 room, 200 wide, their left faces on the baseline.
const std::string kRoomWalls =
    "appload QorEdifex40\n-QorWallAdd WIdth 200 0,0 6000,0 6000,4000 0,4000 Close\n";

TEST_F(KymoSlabScriptTest, FourWallsBecomeOneSlabAndOneUndoGivesThemBack)
{
  // The answers follow the order of the prompts checked below; a prompt added or dropped would
  // shift each later answer to the wrong question.
  const KymoRun r = run(kRoomWalls + "saveas " + path("before.dxf") +
                        "\nQorSlabConvert\nALL\n\nYes\nBottom\nBaseline\nRight\n"
                        // The new slab is selected on the palette: list takes it.
                        "list\nundo 1\nsaveas " +
                        path("after.dxf") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // 24 m2 is the 6000 x 4000 baseline. The walls' outer faces, 200 further out on each side, would
  // give 6400 x 4400, or 28.16 m2.
  expectInOrder(r,
                {"Select polylines or walls:", "Erase the selected objects? [Yes/No] <No>:",
                 "Justification [Top/Center/Bottom/Slopeline] <Bottom>:",
                 "Horizontal justification [Left/Center/Right/Baseline] <Baseline>:",
                 "Side [Left/Right] <Left>:", "1 slab made.", "Area: 24.00m2", "1 object listed."});
  EXPECT_EQ(r.output.find("Outline [Direct/Projected]"), std::string::npos)
      << "asked of polylines only\n"
      << r.output;
  // The one undo has to remove the slab and bring back the four erased walls together.
  EXPECT_EQ(withoutHandleSeed("after.dxf"), withoutHandleSeed("before.dxf"));
}

TEST_F(KymoSlabScriptTest, APaletteSlabToolStartsTheAddCommandWithItsThickness)
{
  std::ofstream(path("slabs.xml"))
      << R"(<ToolPalette Name="Slabs"><Tool ID="{0A1B2C3D-0000-4000-8000-0000000000E1}">)"
         R"(<Name>Slab</Name><StockToolRef idValue="{6BD34B7E-4BC0-46EC-938B-3FB10126BA2E}"/>)"
         R"(<Data><Units>mm</Units><QorDbSlab><Style>Standard</Style>)"
         R"(<Dimensions Thickness="300"/></QorDbSlab></Data></Tool></ToolPalette>)";
  // No thickness is typed after the click, only points, so the 300 listed must come from the
  // tool's Dimensions.
  const KymoRun r = run("appload QorEdifex40\ntoolpalette load " + path("slabs.xml") +
                        "\ntool 1 click\n0,0\n4000,0\n4000,3000\n0,3000\nClose\n\nlist\nALL\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(
      r, {"1 tool on the palette.", "Command: QorSlabAdd", "Thickness: 300.0000", "Area: 12.00m2"});
}

} // namespace
