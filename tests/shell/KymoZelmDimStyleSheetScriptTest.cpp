// KymoZelmDimStyleSheetScriptTest.cpp - a user edits the display properties
// of a dimension style on its sheet's Display Properties tab from kymo: the
// walls' widths ticked for chain 2 on the contents page reach what the
// style's groups measure, whether the style names display properties of its
// own or the drawing default's (as the example building's style does), and a
// reopened DXF keeps them; the style's own level switched off leaves its
// groups on the drawing default, and Cancel leaves the drawing as it was.
#include <string>
#include <vector>

#include "KymoScriptFixture.h"

namespace {

using KymoZelmDimStyleSheetScriptTest = KymoScriptFixture;

/// Two walls of 3000 along the X axis.
constexpr const char* kWalls = "replaceask 0\nappload QorEdifex40\n-QorWallAdd\nWIdth\n200\n"
                               "0,0\n3000,0\n6000,0\n\nappload QorZelm40\nappload QorTestZelm\n";
/// The Standard style given display properties of its own, whose second
/// chain measures the walls' ends, and a group of it on the walls.
constexpr const char* kOwnProps = "ZELMCHAINS\n";
/// As the example building: a group on the walls, then the Standard style
/// given the plan's drawing default at the command line, with the walls'
/// outer boundaries in chain 2.
constexpr const char* kDrawingDefault =
    "-QorDimAdd\nW\n-200,-300\n6200,300\n\nRotation\n0\n3000,-1500\n"
    "-QorDimStyle\nEdit\nStandard\nRepresentation\n\nContents\n2\nQOR_WALL\n1\n7\n\n\n\n";
/// The style's sheet from its group, on its Display Properties tab.
constexpr const char* kOpenTab = "QorDimStyleEdit\nL\nui select 12320 \"Display Properties\"\n";
/// The plan's row picked, its display properties edited: the contents page
/// ticks the walls' widths for chain 2; OK on both sheets.
constexpr const char* kTickWidths = "ui mouse 22969 60,29\nui click 22786\n"
                                    "ui select 12320 \"Contents\"\nui select 28715 \"Chain 2\"\n"
                                    "ui select 28718 \"Walls\"\nui check 28634 on\n"
                                    "ui click IDOK\nui click IDOK\n";
/// A click on the plan row's switch of the style's level, then OK.
constexpr const char* kSwitchStyleLevel = "ui mouse 22969 325,29\nui click IDOK\n";
/// The style's level switched on: its new display properties open in their
/// sheet at once, whose contents page ticks the walls' widths for chain 2.
constexpr const char* kSwitchOnAndTickWidths =
    "ui mouse 22969 325,29\nui select 12320 \"Contents\"\nui select 28715 \"Chain 2\"\n"
    "ui select 28718 \"Walls\"\nui check 28634 on\nui click IDOK\nui click IDOK\n";

/// The measured texts of the group, then again from the DXF reopened.
std::string textsAndReopened(const std::string& saved)
{
  return "ZELMTEXTS\nsaveas " + saved + "\nclose\nopen " + saved +
         "\nappload QorTestZelm\nZELMTEXTS\n";
}

struct DispLevelCase {
  const char* name;
  std::string setUp;
  const char* onTab;
  /// The group's texts before the sheet and after it, in the reopened DXF too.
  const char* before;
  const char* after;
};
const DispLevelCase kDispLevelCases[] = {
    // Chain 2 measures the walls' ends, then each wall's faces at its middle too.
    {"TheStylesOwnPropsTakeTheTickedWidths", kOwnProps, kTickWidths,
     "Chain 1: 3000 3000\nChain 2: 3000 3000", "Chain 1: 3000 3000\nChain 2: 1500 1500 1500 1500"},
    {"TheDrawingDefaultTheStyleNamesTakesTheTickedWidths", kDrawingDefault, kTickWidths,
     "Chain 1:\nChain 2: 3000 3000", "Chain 1:\nChain 2: 1500 1500 1500 1500"},
    // The drawing default, made for the tab, measures nothing.
    {"TheStylesLevelSwitchedOffLeavesTheNewDrawingDefault", kOwnProps, kSwitchStyleLevel,
     "Chain 1: 3000 3000\nChain 2: 3000 3000", "Chain 1:\nChain 2:\nCommand"},
    // The drawing default measures the walls' outer boundaries in chain 2 only.
    {"TheStylesLevelSwitchedOffTakesTheDrawingDefault", std::string(kDrawingDefault) + kOwnProps,
     kSwitchStyleLevel, "Chain 1: 3000 3000\nChain 2: 3000 3000", "Chain 1:\nChain 2: 3000 3000"},
    // The new display properties start as a copy of the drawing default.
    {"TheStylesLevelSwitchedOnTakesItsNewPropsEdited", kDrawingDefault, kSwitchOnAndTickWidths,
     "Chain 1:\nChain 2: 3000 3000", "Chain 1:\nChain 2: 1500 1500 1500 1500"},
};

class KymoZelmDimStyleDispLevel : public KymoZelmDimStyleSheetScriptTest,
                                  public ::testing::WithParamInterface<DispLevelCase> {};

TEST_P(KymoZelmDimStyleDispLevel, TheGroupsDrawWithWhatTheTabEdited)
{
  const DispLevelCase& c = GetParam();
  const KymoRun r = runWithTestModules(kWalls + c.setUp + "ZELMTEXTS\n" + kOpenTab + c.onTab +
                                       textsAndReopened(path("edited.dxf")));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {c.before, "Command: QorDimStyleEdit", c.after, "Opened", c.after});
}
INSTANTIATE_TEST_SUITE_P(Levels, KymoZelmDimStyleDispLevel, ::testing::ValuesIn(kDispLevelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KymoZelmDimStyleSheetScriptTest, CancelAfterSwitchingTheStylesLevelLeavesTheDrawing)
{
  const KymoRun r = runWithTestModules(
      std::string(kWalls) + kOwnProps + "saveas " + path("before.dxf") + "\n" + kOpenTab +
      "ui mouse 22969 325,29\nui click IDCANCEL\nsaveas " + path("after.dxf") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(withoutHandleSeed("after.dxf") == withoutHandleSeed("before.dxf"));
}

} // namespace
