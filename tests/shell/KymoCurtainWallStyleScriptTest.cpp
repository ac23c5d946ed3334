// KymoCurtainWallStyleScriptTest.cpp - the curtain-wall style editor and
// sheet in the host program as a user drives them: a bay typed on the
// Components page of the sheet that the editor's Edit opens reaches every
// curtain wall of the style with OK on both, as one UNDO step that gives the
// drawing back exactly; Cancel on either writes nothing. The style-edit
// command opens the same editor with the picked wall's style and its sheet.
#include <string>
#include <vector>

#include "KymoScriptFixture.h"

namespace {

using KymoCurtainWallStyleScriptTest = KymoScriptFixture;

/// Two curtain walls of the standard style, the drawing saved as it is then.
const char* const kTwoCurtainWalls =
    "appload QorEdifex40\n"
    "QorCurtainWallAdd\nSTyle\nStandard\nHeight\n3000\n0,0\n6000,0\n\n"
    "QorCurtainWallAdd\n0,5000\n4500,5000\n\n";

/// The standard style's bays made 1200 on the sheet that the style editor's
/// Edit opens, the sheet closed with `sheetButton`, the editor with
/// `editorButton`.
std::string narrowTheBays(const char* sheetButton, const char* editorButton)
{
  return std::string("QorCurtainWallStyle\nui select 22994 Standard\nui click 22733\n"
                     "ui select 12320 \"Components\"\nui set 2102 1200\nui key Tab\n"
                     "ui click ") +
         sheetButton + "\nui click " + editorButton + "\n";
}

struct StyleCloseCase {
  const char* name;
  const char* sheetButton;
  const char* editorButton;
  bool written;
};

class KymoCurtainWallStyleCloseTest : public KymoCurtainWallStyleScriptTest,
                                      public ::testing::WithParamInterface<StyleCloseCase> {};

TEST_P(KymoCurtainWallStyleCloseTest, TheBaysReachBothCurtainWallsOnlyWithOkAndOneUndoTakesThemBack)
{
  const StyleCloseCase& c = GetParam();
  const KymoRun r =
      run(std::string(kTwoCurtainWalls) + "saveas " + path("before.dxf") + "\n" +
          narrowTheBays(c.sheetButton, c.editorButton) + "saveas " + path("edited.dxf") +
          "\nundo 1\nsaveas " + path("after.dxf") + "\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("ui: "), std::string::npos) << r.output;
  const std::string before = withoutHandleSeed("before.dxf");
  const std::string edited = withoutHandleSeed("edited.dxf");
  ASSERT_GT(before.size(), 1000u);
  EXPECT_EQ(edited != before, c.written);
  if (!c.written)
    return;
  EXPECT_TRUE(withoutHandleSeed("after.dxf") == before) << "the drawing differs after UNDO";
  // Each wall's record (its class name in hex first) holds its cells: both
  // were laid out again.
  const auto records = [](const std::string& text) {
    const std::string name = "516F72496D704375727461696E57616C6C4C61796F7574";
    std::vector<std::string> found;
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
      found.push_back(text.substr(at, text.find("\n  0\n", at) - at));
    return found;
  };
  const std::vector<std::string> was = records(before), now = records(edited);
  ASSERT_EQ(was.size(), 2u);
  ASSERT_EQ(now.size(), 2u);
  EXPECT_NE(was[0], now[0]);
  EXPECT_NE(was[1], now[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, KymoCurtainWallStyleCloseTest,
    ::testing::Values(StyleCloseCase{"Ok", "IDOK", "IDOK", true},
                      StyleCloseCase{"CancelOnTheSheet", "IDCANCEL", "IDOK", false},
                      StyleCloseCase{"CancelOnTheEditor", "IDOK", "IDCANCEL", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KymoCurtainWallStyleScriptTest, TheStyleEditCommandOpensTheSheetOfThePickedWallsStyle)
{
  // The editor opens on the wall's style with its sheet over it at once,
  // and ends as the sheet does.
  const KymoRun r =
      run(std::string(kTwoCurtainWalls) + "saveas " + path("before.dxf") +
          "\nQorCurtainWallStyleEdit\n3000,0\nui dialog 22858\n"
          "ui select 12320 \"Components\"\nui set 2102 1200\nui key Tab\n"
          "ui click IDOK\nsaveas " +
          path("edited.dxf") + "\nundo 1\nsaveas " + path("after.dxf") + "\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("ui: "), std::string::npos) << r.output;
  expectInOrder(r, {"Undone: QORCURTAINWALLSTYLEEDIT"});
  const std::string before = withoutHandleSeed("before.dxf");
  EXPECT_TRUE(withoutHandleSeed("edited.dxf") != before);
  EXPECT_TRUE(withoutHandleSeed("after.dxf") == before) << "the drawing differs after UNDO";
}

TEST_F(KymoCurtainWallStyleScriptTest, TheStyleCommandOpensTheEditorAndAsksNoName)
{
  // Were a name asked first, the ui line would be taken for it.
  const KymoRun r = run("appload QorEdifex40\nQorCurtainWallStyle\nui dialog 22858\n"
                        "ui click IDCANCEL\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("ui: "), std::string::npos) << r.output;
}

} // namespace
