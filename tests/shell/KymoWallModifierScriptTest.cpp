// KymoWallModifierScriptTest.cpp - wall modifier styles as a user makes them
// from kymo: defined from a polyline, saved and reopened, drawn back as a
// polyline; each command taken back whole by one UNDO.
#include <string>

#include "KymoScriptFixture.h"

namespace {

using KymoWallModifierScriptTest = KymoScriptFixture;

constexpr const char* kWallModLoad = "appload QorEdifexCore40\nappload QorEdifex40\n";

/// A style "Bump" from a polyline whose middle edge is drawn with a width.
constexpr const char* kDefineBump = "pline\n0,0\n0,2\nWidth\n0.5\n0.5\n8,2\nWidth\n0\n0\n8,0\n\n"
                                    "-QorWallModifier\nDefine\nBump\n0,1\n\n";

TEST_F(KymoWallModifierScriptTest, AStyleDefinedFromAPolylineReopensAndDrawsBackAsItWasDrawn)
{
  for (const char* name : {"modifiers.qdf", "modifiers.dxf"}) {
    SCOPED_TRACE(name);
    const KymoRun made = run("replaceask 0\n" + std::string(kWallModLoad) + kDefineBump +
                             "saveas " + path(name) + "\n");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const KymoRun back = run(std::string(kWallModLoad) + "open " + path(name) +
                             "\nerase all\n\nQorWallModifier\nPline\nui select 22993 Bump\n"
                             "ui click IDOK\n100,100\n\nlist all\n\n");
    ASSERT_EQ(back.exitCode, 0) << back.output;
    // The first vertex on the point, the bump on the left of its chord.
    expectInOrder(back, {"X=100.0000 Y=100.0000", "X=100.0000 Y=102.0000", "X=108.0000 Y=102.0000",
                         "X=108.0000 Y=100.0000"});
  }
}

TEST_F(KymoWallModifierScriptTest, OneUndoAfterEachWallModifierCommandRestoresTheDrawing)
{
  const struct {
    const char* name;
    std::string commands;
  } cases[] = {
      {"a style defined", "-QorWallModifier\nDefine\nOther\n20,1\n\n"},
      {"the samples", "QorWallModifier\nHardwire\n\n"},
      {"a style drawn as a polyline",
       "QorWallModifier\nPline\nui select 22993 Bump\nui click IDOK\n100,100\n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KymoRun r = run("replaceask 0\n" + std::string(kWallModLoad) + kDefineBump +
                          "pline\n20,0\n20,3\n25,3\n25,0\n\nsaveas " + path("before.dxf") + "\n" +
                          c.commands + "undo 1\nsaveas " + path("after.dxf") + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string before = withoutHandleSeed("before.dxf");
    ASSERT_GT(before.size(), 1000u);
    EXPECT_TRUE(before == withoutHandleSeed("after.dxf")) << "differs after UNDO";
  }
}

} // namespace
