// KymoWindowAssemblyStyleRulesScriptTest.cpp - WASTYLERULES in the host
// program: the design rules of the picked window assembly's style in a sheet;
// OK writes the shape chosen as one UNDO step, Cancel writes nothing.
#include <string>

#include "KymoScriptFixture.h"

namespace {

using KymoWindowAssemblyStyleRulesScriptTest = KymoScriptFixture;

const char* const kWindowAssemblyInAWall =
    "appload QorEdifex40\nappload QorEdifexDemo\n-QorWallAdd\n0,0\n6000,0\n\n"
    "QorDoorWinAssemblyAdd\n5900,0\nLEngth\n1500\nHEight\n1200\nSIll\n900\n2000,50\n\n";

/// The sheet over the last object's style, the arch (the sixth shape) chosen.
std::string chooseTheArch(const char* button)
{
  return std::string("WASTYLERULES\nlast\n\nui select 2862 #5\nui click ") + button + "\n";
}

struct RulesCloseCase {
  const char* name;
  const char* button;
  bool written;
};

class KymoWindowAssemblyRulesCloseTest : public KymoWindowAssemblyStyleRulesScriptTest,
                                         public ::testing::WithParamInterface<RulesCloseCase> {};

TEST_P(KymoWindowAssemblyRulesCloseTest, TheShapeReachesTheStyleOnlyWithOkAndOneUndoTakesItBack)
{
  const RulesCloseCase& c = GetParam();
  // The page makes the drawing's profile dictionary when it is missing: a
  // sheet cancelled first leaves only the shape to compare. The first change
  // of the style lays its assembly out again inside the sheet's step, so one
  // UNDO gives the drawing back as it was saved.
  const KymoRun r =
      run(std::string(kWindowAssemblyInAWall) + "WASTYLERULES\nlast\n\nui click IDCANCEL\n" +
          "saveas " + path("before.dxf") + "\n" + chooseTheArch(c.button) + "saveas " +
          path("chosen.dxf") + "\nundo 1\nsaveas " + path("after.dxf") + "\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("ui: "), std::string::npos) << r.output;
  const std::string before = withoutHandleSeed("before.dxf");
  ASSERT_GT(before.size(), 1000u);
  EXPECT_EQ(withoutHandleSeed("chosen.dxf") != before, c.written);
  if (c.written)
    EXPECT_TRUE(withoutHandleSeed("after.dxf") == before) << "the drawing differs after UNDO";
}

INSTANTIATE_TEST_SUITE_P(Buttons, KymoWindowAssemblyRulesCloseTest,
                         ::testing::Values(RulesCloseCase{"Ok", "IDOK", true},
                                           RulesCloseCase{"Cancel", "IDCANCEL", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KymoWindowAssemblyStyleRulesScriptTest, APickWithoutAWindowAssemblyOpensNoSheet)
{
  const KymoRun r = run("appload QorEdifex40\nappload QorEdifexDemo\n"
                        "-QorWallAdd\n0,0\n6000,0\n\nWASTYLERULES\nlast\n\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"WASTYLERULES", "No window assembly picked."});
}

} // namespace
