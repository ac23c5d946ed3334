// KymoSpaceBoundaryScriptTest.cpp - space boundaries as a user draws them
// edge by edge at kymo, takes one back with UNDO, and changes them beside
// the modify dialog and in the edges sheet.
#include <fstream>
#include <iterator>

#include "KymoScriptFixture.h"

namespace {

using KymoSpaceBoundaryScriptTest = KymoScriptFixture;

/// A room of 9400 x 7400 drawn with 100 wide bands 2700 high.
const std::string kBoundaryRoom = "appload QorEdifex40\n-QorSpaceBoundaryAdd\nWidth\n100\nHeight\n"
                                  "2700\n300,300\n9700,300\n9700,7700\n300,7700\nClose\n";

/// The file's text without the handle seed: handles taken are never given
/// again, so an undone drawing keeps a higher seed.
std::string boundaryDxfWithoutSeed(const std::string& file)
{
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t seed = text.find("$HANDSEED");
  if (seed == std::string::npos)
    return text;
  const std::size_t value = text.find("\n  9\n", seed);
  return text.erase(seed, value == std::string::npos ? std::string::npos : value - seed);
}

TEST_F(KymoSpaceBoundaryScriptTest, OneUndoTakesTheWholeBoundaryBack)
{
  const KymoRun r = run("appload QorEdifex40\nsaveas " + path("before.dxf") + "\n" +
                        kBoundaryRoom.substr(std::string("appload QorEdifex40\n").size()) +
                        "undo 1\nsaveas " + path("after.dxf") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Undone: -QORSPACEBOUNDARYADD"), std::string::npos) << r.output;
  EXPECT_TRUE(boundaryDxfWithoutSeed(path("after.dxf")) ==
              boundaryDxfWithoutSeed(path("before.dxf")))
      << r.output;
}

TEST_F(KymoSpaceBoundaryScriptTest, TheRoomIsModifiedBesideTheDialogAndShownInTheEdgesSheet)
{
  const KymoRun r = run(kBoundaryRoom + "-QorSpaceBoundaryModify\nall\n\nui snapshot " +
                        path("modify.png") + "\nWidth\n150\n\nQorSpaceBoundaryProps\nall\n\n" +
                        "ui snapshot " + path("edges.png") + "\nui click OK\nlist\nall\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Edges: 4"), std::string::npos) << r.output;
  EXPECT_TRUE(std::ifstream(path("modify.png")).good()) << r.output;
  EXPECT_TRUE(std::ifstream(path("edges.png")).good()) << r.output;
}

// Rooms' lines at two heights, converted with the lines erased, then a
// boundary's walls: one UNDO after each takes it back whole.
TEST_F(KymoSpaceBoundaryScriptTest, ConvertedLineworkAndGeneratedWallsAreEachOneUndo)
{
  const std::string rooms = "line 0,0 4000,0 4000,3000 0,3000 Close\n"
                            "line 0,0,3000 4000,0,3000 4000,3000,3000 0,3000,3000 Close\n";
  const KymoRun r =
      run("appload QorEdifex40\n" + rooms + "saveas " + path("before.dxf") +
          "\nQorSpaceBoundaryConvertEdge\nall\n\nYes\nundo 1\nsaveas " + path("after.dxf") +
          "\n" + kBoundaryRoom.substr(std::string("appload QorEdifex40\n").size()) + "saveas " +
          path("room.dxf") + "\nQorSpaceBoundaryGenerateWalls\nlast\nlist\nall\n\n" +
          "undo 1\nsaveas " + path("unwalled.dxf") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("2 space boundaries made"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Undone: QORSPACEBOUNDARYCONVERTEDGE"), std::string::npos) << r.output;
  EXPECT_TRUE(boundaryDxfWithoutSeed(path("after.dxf")) ==
              boundaryDxfWithoutSeed(path("before.dxf")))
      << r.output;
  EXPECT_NE(r.output.find("Wall "), std::string::npos) << r.output;
  EXPECT_TRUE(boundaryDxfWithoutSeed(path("unwalled.dxf")) ==
              boundaryDxfWithoutSeed(path("room.dxf")))
      << r.output;
}

} // namespace
