// KymoEdifexOverrideSheetScriptTest.cpp - GAOVERRIDESHEET in the host
// program: the overrides page over a picked curtain wall with a merge and a
// cell override. Both removed on the page and the sheet closed with OK leave
// the drawing as if they had never been made, as one UNDO step; Cancel
// writes nothing.
#include <string>

#include "KymoScriptFixture.h"

namespace {

using KymoEdifexOverrideSheetScriptTest = KymoScriptFixture;

const char* const kCurtainWall =
    "appload QorEdifex40\nappload QorEdifexDemo\n"
    "QorCurtainWallAdd\nSTyle\nStandard\nHeight\n3000\n0,0\n6000,0\n\n";
/// Two cells of the bottom row merged, a cell of the top row left without infill.
const char* const kMergeAndOverride = "QorGridAssemblyMergeCells\n750,0,625\n2250,0,625\n"
                                      "QorGridAssemblyAddCellOverride\n750,0,1875\n\n"
                                      "ui click 2951\nui click IDOK\n";
/// The page over the wall, the merge's row and the cell override's row removed.
const char* const kRemoveBoth = "GAOVERRIDESHEET\n3000,0\n\n"
                                "ui select 6834 \"Grid Definition.(1).Grid Definition.(1)\"\n"
                                "ui click 1208\n"
                                "ui select 6834 \"Grid Definition.(1).Grid Definition.(2)\"\n"
                                "ui click 1208\n";

TEST_F(KymoEdifexOverrideSheetScriptTest, RemovingBothRowsWithOkDropsExactlyTheirRecords)
{
  const KymoRun plain =
      run(std::string(kCurtainWall) + "saveas " + path("plain.dxf") + "\nquit n\n");
  ASSERT_EQ(plain.exitCode, 0) << plain.output;
  const KymoRun r =
      run(std::string(kCurtainWall) + kMergeAndOverride + "saveas " + path("before.dxf") + "\n" +
          kRemoveBoth + "ui click IDOK\nsaveas " + path("edited.dxf") + "\nundo 1\nsaveas " +
          path("after.dxf") + "\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("ui: "), std::string::npos) << r.output;
  expectInOrder(r, {"Undone: GAOVERRIDESHEET"});
  EXPECT_TRUE(withoutHandleSeed("before.dxf") != withoutHandleSeed("plain.dxf"));
  // The wall laid out again without the two records is the wall never given them.
  EXPECT_TRUE(withoutHandleSeed("edited.dxf") == withoutHandleSeed("plain.dxf"));
  EXPECT_TRUE(withoutHandleSeed("after.dxf") == withoutHandleSeed("before.dxf"));
}

TEST_F(KymoEdifexOverrideSheetScriptTest, CancelWritesNothingThePageRemoved)
{
  const KymoRun r =
      run(std::string(kCurtainWall) + kMergeAndOverride + "saveas " + path("before.dxf") + "\n" +
          kRemoveBoth + "ui click IDCANCEL\nsaveas " + path("cancelled.dxf") + "\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("ui: "), std::string::npos) << r.output;
  EXPECT_TRUE(withoutHandleSeed("cancelled.dxf") == withoutHandleSeed("before.dxf"));
}

TEST_F(KymoEdifexOverrideSheetScriptTest, APickWithoutAGridAssemblyOpensNoSheet)
{
  const KymoRun r = run("appload QorEdifex40\nappload QorEdifexDemo\n"
                        "-QorWallAdd\n0,0\n6000,0\n\nGAOVERRIDESHEET\n3000,0\n\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"GAOVERRIDESHEET", "No grid assembly picked."});
}

} // namespace
