// KymoEdifexCompSheetScriptTest.cpp - GACOMPSHEET and GACOMPWSHT in the host
// program: the component editor as a page of the picked curtain wall's style
// sheet, or in the curtain wall's worksheet, its tree taking an edge group
// dragged onto another; OK writes the edit into the style (the object) as one
// UNDO step, Cancel writes nothing.
#include <string>

#include "KymoScriptFixture.h"

namespace {

using KymoEdifexCompSheetScriptTest = KymoScriptFixture;

const char* const kSheetCurtainWall =
    "appload QorEdifex40\nappload QorEdifexDemo\n"
    "QorCurtainWallAdd\nSTyle\nStandard\nHeight\n3000\n0,0\n6000,0\n\n";

/// The style's boundary edges as the sheet's editor lists them.
const char* const kListBoundaryEdges = "GACOMPSHEET\n3000,0\n\n"
                                       "ui select \"Component Tree\" \"Boundary Edges\"\n"
                                       "ui dump\nui click IDCANCEL\n";

/// The Internal Edges group of the tree dragged onto its Boundary Edges group.
const char* const kDragInternalOntoBoundary =
    "GACOMPSHEET\n3000,0\n\nui drag \"Component Tree\" 100,109 100,93\n";

struct SheetCloseCase {
  const char* name;
  const char* button;
  bool written;
};

class KymoEdifexCompSheetCloseTest : public KymoEdifexCompSheetScriptTest,
                                     public ::testing::WithParamInterface<SheetCloseCase> {};

TEST_P(KymoEdifexCompSheetCloseTest, TheDraggedEdgesReachTheStyleOnlyWithOk)
{
  const SheetCloseCase& c = GetParam();
  const KymoRun r = run(std::string(kSheetCurtainWall) + kDragInternalOntoBoundary + "ui click " +
                        c.button + "\n" + kListBoundaryEdges + "quit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("ui: "), std::string::npos) << r.output;
  // The style's own boundary edge, then the internal edge copied among them.
  expectInOrder(r, {"item 0 \"Frame\"", "item \"Boundary Edges\" selected"});
  EXPECT_EQ(r.output.find("item 1 \"Boundary Edge\"") != std::string::npos, c.written) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Buttons, KymoEdifexCompSheetCloseTest,
                         ::testing::Values(SheetCloseCase{"Ok", "IDOK", true},
                                           SheetCloseCase{"Cancel", "IDCANCEL", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KymoEdifexCompSheetScriptTest, OneUndoTakesTheSheetsEditBackExactly)
{
  const KymoRun r =
      // The first change of the style is its first step on the wall too.
      run(std::string(kSheetCurtainWall) + "saveas " + path("before.dxf") + "\n" +
          kDragInternalOntoBoundary + "ui click IDOK\nsaveas " + path("edited.dxf") +
          "\nundo 1\nsaveas " + path("after.dxf") + "\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(withoutHandleSeed("edited.dxf") != withoutHandleSeed("before.dxf"));
  EXPECT_TRUE(withoutHandleSeed("after.dxf") == withoutHandleSeed("before.dxf"));
}

/// The picked curtain wall's boundary edges as its worksheet's editor lists them.
const char* const kListWallBoundaryEdges = "GACOMPWSHT\n3000,0\n\n"
                                           "ui select \"Component Tree\" \"Boundary Edges\"\n"
                                           "ui dump\nui click IDCANCEL\n";

const char* const kWorksheetDragInternalOntoBoundary =
    "GACOMPWSHT\n3000,0\n\nui drag \"Component Tree\" 100,109 100,93\n";

class KymoEdifexCompWorksheetCloseTest : public KymoEdifexCompSheetScriptTest,
                                         public ::testing::WithParamInterface<SheetCloseCase> {};

TEST_P(KymoEdifexCompWorksheetCloseTest, TheDraggedEdgesReachTheObjectOnlyWithOk)
{
  const SheetCloseCase& c = GetParam();
  const KymoRun r =
      run(std::string(kSheetCurtainWall) + kWorksheetDragInternalOntoBoundary + "ui click " +
          c.button + "\n" + kListWallBoundaryEdges + kListBoundaryEdges + "quit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("ui: "), std::string::npos) << r.output;
  expectInOrder(r, {"item 0 \"Frame\"", "item \"Boundary Edges\" selected"});
  // The wall's worksheet, then its style's sheet: the style never takes it.
  const std::size_t style = r.output.rfind("GACOMPSHEET");
  ASSERT_NE(style, std::string::npos) << r.output;
  const std::string wall = r.output.substr(0, style);
  EXPECT_EQ(wall.find("item 1 \"Boundary Edge\"") != std::string::npos, c.written) << r.output;
  EXPECT_EQ(r.output.find("item 1 \"Boundary Edge\"", style), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Buttons, KymoEdifexCompWorksheetCloseTest,
                         ::testing::Values(SheetCloseCase{"Ok", "IDOK", true},
                                           SheetCloseCase{"Cancel", "IDCANCEL", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KymoEdifexCompSheetScriptTest, OneUndoTakesTheWorksheetsEditBackExactly)
{
  const KymoRun r =
      run(std::string(kSheetCurtainWall) + "saveas " + path("before.dxf") + "\n" +
          kWorksheetDragInternalOntoBoundary + "ui click IDOK\nsaveas " + path("edited.dxf") +
          "\nundo 1\nsaveas " + path("after.dxf") + "\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(withoutHandleSeed("edited.dxf") != withoutHandleSeed("before.dxf"));
  EXPECT_TRUE(withoutHandleSeed("after.dxf") == withoutHandleSeed("before.dxf"));
}

TEST_F(KymoEdifexCompSheetScriptTest, APickWithoutAGridAssemblyOpensNoSheet)
{
  const KymoRun r = run("appload QorEdifex40\nappload QorEdifexDemo\n"
                        "-QorWallAdd\n0,0\n6000,0\n\nGACOMPSHEET\n3000,0\n\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"GACOMPSHEET", "No grid assembly with a style picked."});
}

} // namespace
