// KymoZelmDimGripScriptTest.cpp - a user edits a placed dimension group by
// its grips from kymo: a click on the edit-in-place grip brings the override
// grips, a chain grip moves its chain across the dimension line, a text grip
// moves a text that a reopened DXF keeps, and one UNDO after each drag gives
// the drawing back to the byte; the context menu's "Edit Overrides" brings
// the override grips as the click does.
#include <string>

#include "KymoScriptFixture.h"

namespace {

using KymoZelmDimGripScriptTest = KymoScriptFixture;

// A wall 0,0 to 10000,0 and, 1500 below it, the example building's group
// with its own points at 0, 2600, 3600 and 10000 in its first chain. In the
// override mode its grips are: 0 edit in place; 1 to 3 the texts of the
// first chain's three dimensions; 4 and 5 the first chain's ends; 6 to 9 its
// extension lines. The second chain measures nothing and shows no grip.
constexpr const char* kGroup = "replaceask 0\nappload QorEdifex40\n-QorWallAdd\nWIdth\n200\n"
                               "0,0\n10000,0\n\nappload QorZelm40\nappload QorTestZelm\n"
                               "-QorDimAdd\nW\n-200,-300\n10200,300\n\nRotation\n0\n5000,-1500\n"
                               "QorDimPointsAdd\n0,0\n2600,0\n3600,0\n10000,0\n\n5000,-1500\n";
constexpr const char* kEditOverrides = "GRIP\nL\n0\n0,0\n";

std::string gripDrag(int grip, const char* offset)
{
  return "GRIP\nL\n" + std::to_string(grip) + "\n" + offset + "\n";
}

TEST_F(KymoZelmDimGripScriptTest, AChainGripDragChangesItsChainOffsetByTheDrag)
{
  // Across is down: dragged 300 down the chain stands 300 further off.
  const KymoRun r =
      runWithTestModules(std::string(kGroup) + kEditOverrides + gripDrag(4, "0,-300") +
                         "ZELMOVERRIDES\n" + gripDrag(5, "0,200") + "ZELMOVERRIDES\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Grip 0 of", "moved.", "Grip 4 of", "moved.", "Chain offsets: 800 500",
                    "Grip 5 of", "moved.", "Chain offsets: 600 500"});
}

TEST_F(KymoZelmDimGripScriptTest, EditOverridesFromTheContextMenuBringsTheOverrideGrips)
{
  // Picked on its first chain's text and right-clicked; typed again, the
  // command leaves the override grips as they are, so grip 4 is still the
  // first chain's end.
  const KymoRun r =
      runWithTestModules(std::string(kGroup) + "pick\n1300,-2000\nrightclick \"Edit Overrides\"\n" +
                         gripDrag(4, "0,-300") + "ZELMOVERRIDES\nQorDimEditOverrides\n" +
                         gripDrag(4, "0,-100") + "ZELMOVERRIDES\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Command: QorDimEditOverrides", "Grip 4 of", "moved.", "Chain offsets: 800 500",
                    "Grip 4 of", "moved.", "Chain offsets: 900 500"});
}

TEST_F(KymoZelmDimGripScriptTest, InThePickModeTheSecondGripMovesTheWholeGroup)
{
  const KymoRun r =
      runWithTestModules(std::string(kGroup) + gripDrag(1, "0,-250") + "list\nL\n\n" +
                         kEditOverrides + kEditOverrides + gripDrag(1, "0,-250") + "list\nL\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Grip 1 of", "moved.", "Location: (5000.0000, -1750.0000, 0.0000)", "Grip 1 of",
                    "moved.", "Location: (5000.0000, -2000.0000, 0.0000)"});
}

TEST_F(KymoZelmDimGripScriptTest, AMovedTextAndExtensionLineSurviveTheDxfReopened)
{
  const std::string saved = path("moved.dxf");
  const KymoRun r = runWithTestModules(
      std::string(kGroup) + kEditOverrides + gripDrag(2, "100,400") + gripDrag(7, "0,-100") +
      "ZELMOVERRIDES\nsaveas " + saved + "\nopen " + saved + "\nZELMOVERRIDES\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The line from its point at 0 to the dimension line at -2000, pulled in by 100.
  const char* moved = "Moved texts: 1.2 by (100, 400)\nExtension lines: 1.2 of 1900";
  expectInOrder(r, {moved, "Saved", moved});
}

TEST_F(KymoZelmDimGripScriptTest, TheExampleBuildingsGroupTakesAChainAndATextDrag)
{
  const KymoRun r = buildingExample();
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"4 point(s) added.", "Grip 0 of", "moved.", "Grip 4 of", "moved.", "Grip 2 of",
                    "moved.", "Picture written to building-dims.png."});
}

struct GripUndoCase {
  const char* name;
  /// Done before the drawing is saved: the first chain drag gives the
  /// style display properties of its own, whose handles no UNDO gives back.
  const char* before;
  int grip;
  const char* offset;
  /// The drag makes objects, whose handles stay used after the UNDO.
  bool makesObjects;
};
const GripUndoCase kGripUndoCases[] = {
    {"ChainGrip", "GRIP\nL\n4\n0,-100\n", 4, "0,-300", false},
    {"FirstChainDrag", "", 5, "0,-300", true},
    {"TextGrip", "", 1, "250,300", false},
    {"ExtensionLineGrip", "", 6, "0,-200", false},
};
class KymoZelmDimGripUndo : public KymoZelmDimGripScriptTest,
                            public ::testing::WithParamInterface<GripUndoCase> {};

TEST_P(KymoZelmDimGripUndo, OneUndoGivesBackTheDrawing)
{
  const GripUndoCase& c = GetParam();
  const KymoRun r =
      runWithTestModules(std::string(kGroup) + kEditOverrides + c.before + "saveas " +
                         path("before.dxf") + "\n" + gripDrag(c.grip, c.offset) + "saveas " +
                         path("changed.dxf") + "\nundo\n1\nsaveas " + path("undone.dxf") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Grip " + std::to_string(c.grip) + " of", "moved."});
  EXPECT_TRUE(withoutHandleSeed("changed.dxf") != withoutHandleSeed("before.dxf"));
  EXPECT_TRUE(withoutHandleSeed("undone.dxf") == withoutHandleSeed("before.dxf"));
  if (!c.makesObjects)
    EXPECT_TRUE(read("undone.dxf") == read("before.dxf")) << "the handle seed moved";
}
INSTANTIATE_TEST_SUITE_P(Grips, KymoZelmDimGripUndo, ::testing::ValuesIn(kGripUndoCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
