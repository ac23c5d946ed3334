// KymoRoofScriptTest.cpp - roofs as a user places, lists, copies, undoes,
// saves and pictures them from kymo.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "KyGiTestPicture.h"
#include "KymoDamagedDrawing.h"
#include "KymoScriptFixture.h"

namespace {

using KymoRoofScriptTest = KymoScriptFixture;

/// QorRoofAdd's answers for a 10000 x 8000 roof at 30 degrees from
/// 2345.5, 300 over, with a gable at the west end: the edge that closes the
/// outline takes the values in force at Enter.
const std::string kRoofValues = "appload QorEdifex40\nQorRoofAdd\nPHeight\n2345.5\nPSlope\n30\n"
                                "overhangValue\n300\n";
const std::string kGableRoof = kRoofValues + "0,0\n10000,0\n10000,8000\n0,8000\nGable\nYes\n\n";

TEST_F(KymoRoofScriptTest, TheBuildingExampleRoofsItsWalls)
{
  const KymoRun r = buildingExample();
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Command: QorRoofAdd",
                    "Edge 4: (0.0000,8000.0000) to (0.0000,0.0000), gable, overhang 300.0000",
                    "Faces: 3", "ridge: length 6300.0000 from height 5009.4011",
                    "Picture written to building-iso.png."});
}

// The gable end's wall closes the triangle under the roof: cut just under
// the ridge it still stands, halfway along; just over it, it is gone.
TEST_F(KymoRoofScriptTest, TheBuildingExamplesGableWallRisesToTheRidge)
{
  const KymoRun built = buildingExample();
  ASSERT_EQ(built.exitCode, 0) << built.output;
  const KymoRun r = run("appload QorEdifexCore40\nopen " + path("building.qdf") +
                        "\nQorEdifexWallPlanProfile\n0,7000\n4900\n"
                        "QorEdifexWallPlanProfile\n0,7000\n5100\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Cut height <1000.0000>: 4900", "1 ring,", "Cut height <1000.0000>: 5100",
                    "The cut at 5100.0000"});
}

TEST_F(KymoRoofScriptTest, ThePlanShowsTheRidgeAndTheHips)
{
  const KymoRun r = run(kGableRoof + "render " + path("plan.png") + " top\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const Picture plan(path("plan.png"));
  ASSERT_TRUE(plan.ok());
  // The eaves fill the picture; the ridge runs along its middle from the
  // west rake to x = 6000, the picture's middle being x = 5000.
  const int middle = plan.height() / 2;
  EXPECT_TRUE(plan.isInk(plan.width() / 2, middle)) << "no ridge";
  EXPECT_TRUE(plan.isInk(plan.width() / 4, middle)) << "no ridge";
  EXPECT_FALSE(plan.isInk(plan.width() / 2, middle - 60)) << "a line across a face";
  // A hip runs from the ridge's end to each eastern corner: three quarters
  // of the way east it lies about a quarter of the depth off the middle.
  int hips = 0;
  for (int dy = 40; dy < 160; ++dy)
    hips += plan.isInk(plan.width() * 3 / 4, middle - dy) ? 1 : 0;
  EXPECT_GT(hips, 0) << "no hip";
}

// A value the prompt refuses is asked again; one an edge refuses drops the
// corner, which is given again once the value is mended.
TEST_F(KymoRoofScriptTest, RefusedAnswersAreAskedAgain)
{
  const KymoRun r =
      typed(kRoofValues + "PSlope\n0\n95\n0,0\n10000,0\nPSlope\n30\n10000,0\nUHeight\n"
                          "overhangValue\n-5\n0\n10000,8000\nShape\nd\nUHeight\n4000\nUSlope\n"
                          "60\n0,8000\nUSlope\n15\n0,8000\n\nlist all\n\n");
  expectInOrder(r,
                {"The value must lie between", "The edge refuses these values",
                 "Only a double-slope roof has an upper height.", "Value must be positive.",
                 "The edge refuses these values", "Edges: 4",
                 "Edge 4: (0.0000,8000.0000) to (0.0000,0.0000), face 0 from 2345.5000 at 30 deg, "
                 "face 1 from 4000.0000 at 15 deg, overhang 0.0000",
                 "Faces: "});
}

TEST_F(KymoRoofScriptTest, APointGivenTwiceMakesNoEdge)
{
  // With the second corner given twice the roof still has four edges, the
  // closing one at the west end a gable.
  const KymoRun r = run(kRoofValues + "0,0\n10000,0\n10000,0\n10000,8000\n0,8000\nGable\nYes\n\n"
                                      "list all\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Edges: 4",
                    "Edge 4: (0.0000,8000.0000) to (0.0000,0.0000), gable, overhang 300.0000",
                    "Faces: 3"});
}

TEST_F(KymoRoofScriptTest, ThePaletteSetsHowTheEavesAreCut)
{
  const struct {
    const char* name;
    std::string answers;
    const char* listed;
  } cases[] = {
      {"plumbWithoutTheOption", "", "Edge cut: plumb"},
      {"square", "'palette set EdgeCut 1\n", "Edge cut: square"},
      {"theLastAnswerHolds", "'palette set EdgeCut 1\n'palette set EdgeCut 0\n", "Edge cut: plumb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KymoRun r =
        run(kRoofValues + "0,0\n10000,0\n10000,8000\n" + c.answers + "0,8000\n\nlist all\n\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    expectInOrder(r, {c.listed, "Edges: 4"});
  }
}

TEST_F(KymoRoofScriptTest, PointsOnOneLineMakeNoRoof)
{
  const KymoRun r = run(kRoofValues + "0,0\n5000,0\n9000,0\n\nlist all\n\n");
  EXPECT_NE(r.output.find("The roof could not be built"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("0 found"), std::string::npos) << r.output;
}

TEST_F(KymoRoofScriptTest, AnInwardCornerNeedsOneSlope)
{
  const std::string outline = "0,0\n8000,0\n8000,4000\n4000,4000\n4000,8000\n0,8000\n\n";
  const KymoRun r = run("appload QorEdifex40\nQorRoofAdd\nPHeight\n0\nPSlope\n30\n"
                        "overhangValue\n0\nShape\nDouble\nUHeight\n1000\nUSlope\n15\n" +
                        outline);
  EXPECT_NE(r.output.find("The roof could not be built"), std::string::npos) << r.output;
  const KymoRun same = run("appload QorEdifex40\nQorRoofAdd\nPHeight\n0\nPSlope\n30\n"
                           "overhangValue\n0\n" +
                           outline + "list all\n\n");
  EXPECT_NE(same.output.find("Faces: 6"), std::string::npos) << same.output;
  EXPECT_NE(same.output.find("valley: length"), std::string::npos) << same.output;
}

TEST_F(KymoRoofScriptTest, ARoofReopensFromBothFormatsAndCopyAndUndoFollow)
{
  const KymoRun made = run(kGableRoof + "list all\n\nsaveas " + path("roof.qdf") + "\nsaveas " +
                           path("roof.dxf") + "\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  const std::size_t from = made.output.find("Edges: 4");
  const std::size_t to = made.output.find("1 object listed.");
  ASSERT_NE(from, std::string::npos) << made.output;
  ASSERT_NE(to, std::string::npos) << made.output;
  const std::string listing = made.output.substr(from, to - from);
  for (const char* name : {"roof.qdf", "roof.dxf"}) {
    SCOPED_TRACE(name);
    const KymoRun r = run("appload QorEdifex40\nopen " + path(name) +
                          "\nlist all\n\ncopy L\n\n0,0 20000,0\nlist all\n\nundo 1\nlist all\n\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(listing), std::string::npos) << r.output;
    expectInOrder(r, {"1 object listed.", "2 objects listed.", "1 object listed."});
  }
}

TEST_F(KymoRoofScriptTest, OneUndoTakesTheRoofBackWhole)
{
  const KymoRun r = run("appload QorEdifex40\nline 0,0 100,0\n\nsaveas " + path("before.dxf") +
                        "\n" + kGableRoof.substr(kGableRoof.find("QorRoofAdd")) +
                        "undo 1\nsaveas " + path("after.dxf") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Undone: QORROOFADD"});
  // Byte for byte but for the handle seed, which an UNDO never takes back.
  EXPECT_EQ(withoutHandleSeed("after.dxf"), withoutHandleSeed("before.dxf"));
}

// A value set on the palette while a corner is asked goes to the edges
// made after it, and the command does not stop.
TEST_F(KymoRoofScriptTest, APlateHeightFromThePaletteTakesTheNextEdges)
{
  const KymoRun r = run(kRoofValues + "0,0\n10000,0\n'palette set PlateHeight 3000\n10000,8000\n"
                                      "0,8000\n\nlist all\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Edge 1: (0.0000,0.0000) to (10000.0000,0.0000), face 0 from 2345.5000",
                    "Edge 2: (10000.0000,0.0000) to (10000.0000,8000.0000), face 0 from 3000.0000",
                    "Edge 4: (0.0000,8000.0000) to (0.0000,0.0000), face 0 from 3000.0000"});
}

// The palette lists the settings' own shape and the one the edges take:
// either makes the next edges double-sloped.
TEST_F(KymoRoofScriptTest, ADoubleSlopeFromThePaletteOffersTheUpperValues)
{
  const KymoRun r =
      run(kRoofValues + "'palette set Shape 1\nUHeight\n4000\nUSlope\n15\n0,0\n10000,0\n"
                        "10000,8000\n\nlist all\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("Only a double-slope roof"), std::string::npos) << r.output;
  expectInOrder(r, {"Edge 1: (0.0000,0.0000) to (10000.0000,0.0000), face 0 from 2345.5000 at 30 "
                    "deg, face 1 from 4000.0000 at 15 deg"});
}

// Until the third corner the preview is the open outline at the plate
// height; from it the roof closed back to the first corner, its hips up to
// the apex; and the rubber band from the last corner in plan.
TEST_F(KymoRoofScriptTest, ThePreviewShowsTheRoofFromTheThirdCorner)
{
  const KymoRun r = run("appload QorEdifex40\nQorRoofAdd\nPHeight\n2400\nPSlope\n45\n"
                        "overhangValue\n75\n0,0\n10000,0\ndrag 10000,8000\n10000,8000\n"
                        "drag 0,8000\n^C\n");
  const std::size_t second = r.output.find("Dragged to 10000,8000:");
  const std::size_t third = r.output.find("Dragged to 0,8000:");
  ASSERT_NE(second, std::string::npos) << r.output;
  ASSERT_NE(third, std::string::npos) << r.output;
  const std::string open = r.output.substr(second, third - second);
  const std::string closed = r.output.substr(third);
  EXPECT_NE(open.find("polyline (0,0,2400) (10000,0,2400)"), std::string::npos) << open;
  EXPECT_NE(open.find("polyline (10000,0,0) (10000,8000,0)"), std::string::npos) << open;
  EXPECT_EQ(open.find("4996.875763"), std::string::npos) << open;
  EXPECT_NE(closed.find("(7403.124237,2596.875763,4996.875763) (10075,-75,2325)"),
            std::string::npos)
      << closed;
  EXPECT_NE(closed.find("polyline (10000,8000,0) (0,8000,0)"), std::string::npos) << closed;
}

TEST_F(KymoRoofScriptTest, ADamagedRoofIsRefusedAndTheOpenDrawingKept)
{
  ASSERT_EQ(
      run(kGableRoof + "saveas " + path("r.qdf") + "\nsaveas " + path("r.dxf") + "\n").exitCode, 0);
  const std::string damagedQdf = withRecordValueNaN(path("r.qdf"), 2345.5);
  std::ifstream in(path("r.dxf"));
  std::string dxf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The DXF file carries the roof as the bytes of its native record, in hex.
  const std::size_t at = dxf.find("000000000053A240");
  ASSERT_NE(at, std::string::npos);
  dxf.replace(at, 16, "000000000000F87F");
  std::ofstream(path("damaged.dxf")) << dxf;
  for (const std::string& file : {damagedQdf, path("damaged.dxf")}) {
    SCOPED_TRACE(file);
    const KymoRun r = run("appload QorEdifex40\nQorRoofAdd\nPHeight\n1800\nPSlope\n30\n"
                          "0,0\n5000,0\n5000,3000\n\nopen " +
                          file + "\nlist\nall\n\n");
    EXPECT_NE(r.output.find("Can't open \"" + file + "\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("face 0 from 1800.0000 at 30 deg"), std::string::npos) << r.output;
  }
}

} // namespace
