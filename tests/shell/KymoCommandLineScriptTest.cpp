// KymoCommandLineScriptTest.cpp - the command line as a CAD user drives it:
// a cancel that keeps what LINE drew, U and UNDO naming the steps they take
// back, RENDER's --window as a view, and settings that stay in the folder
// given, so that a script draws the same every run.
#include <filesystem>

#include "KymoScriptFixture.h"

namespace {

/// What a user types and what the command line answers, in order.
struct CommandLineCase {
  const char* name;
  std::string typed;
  std::vector<std::string> shown;
  int exitCode;
};

class KymoCommandLineScriptTest : public KymoScriptFixture,
                                  public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(KymoCommandLineScriptTest, TheCommandLineAnswersAsACadUserExpects)
{
  const CommandLineCase& c = GetParam();
  const KymoRun r = typed(inFolder(c.typed, mFolder));
  EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
  expectInOrder(r, c.shown);
}

const std::string kThreeCircles = "circle 0,0 1\ncircle 0,0 2\ncircle 0,0 3\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, KymoCommandLineScriptTest,
    ::testing::Values(
        CommandLineCase{"CtrlCInLineKeepsTheLinesDrawn",
                        "line 0,0 10,0 10,10 ^C\nlist\n\n",
                        {"*Cancel*", "to point,   X=10.0000 Y=0.0000 Z=0.0000",
                         "to point,   X=10.0000 Y=10.0000 Z=0.0000", "2 objects in model space."},
                        1},
        CommandLineCase{"EscInLineKeepsTheLinesDrawn",
                        "line 0,0 10,0 \x1b\nlist\n\n",
                        {"*Cancel*", "1 object in model space."},
                        1},
        CommandLineCase{"KeptLinesAreOneStep",
                        "line 0,0 10,0 10,10 ^C\nu\nlist\n\n",
                        {"*Cancel*", "Undone: LINE", "0 objects in model space."},
                        1},
        CommandLineCase{"CtrlCAtTheFirstPointDrawsNothing",
                        "line ^C\nlist\n\nu\n",
                        {"*Cancel*", "0 objects in model space.", "Nothing to undo."},
                        1},
        CommandLineCase{"UUndoesOneStepAndNamesIt",
                        "circle 0,0 1\ncircle 5,5 1\nmove L\n\n0,0 1,0\nu\nu\nlist\n\n",
                        {"1 moved.", "Undone: MOVE", "Undone: CIRCLE", "1 object in model space."},
                        0},
        CommandLineCase{"UndoNamesEveryStepNewestFirst",
                        "line 0,0 1,0\n\ncircle 0,0 1\ncopy L\n\n0,0 1,0\nundo 3\n",
                        {"1 copied.", "Undone: COPY, CIRCLE, LINE"},
                        0},
        CommandLineCase{"UndoPastTheFirstStepSaysEverythingIsUndone",
                        "circle 0,0 1\nundo 3\nu\n",
                        {"Undone: CIRCLE", "Everything has been undone.", "Nothing to undo."},
                        1},
        CommandLineCase{"ARedoneStepKeepsItsName",
                        "circle 0,0 1\nu\nredo\nu\n",
                        {"Undone: CIRCLE", "Redone.", "Undone: CIRCLE"},
                        0},
        CommandLineCase{"AGroupIsUndoneAsOneNamedStep",
                        "undo BEgin\ncircle 0,0 1\nline 0,0 1,0\n\nundo End\nu\nlist\n\n",
                        {"Undone: GROUP", "0 objects in model space."},
                        0},
        CommandLineCase{"AModuleCommandIsNamedAsTyped",
                        "appload QorCore40\nQorMassElemAdd Box 0,0 1 1 1\nu\n",
                        {"Box mass element", "Undone: QORMASSELEMADD"},
                        0},
        CommandLineCase{"UndoPastTheLimitSaysHowManyStepsWereKept",
                        "undolimit 2\n" + kThreeCircles + "undo 5\nu\nlist\n\n",
                        {"Undone: CIRCLE, CIRCLE",
                         "Undo kept the last 2 steps: older ones can no longer be undone.",
                         "Nothing to undo.",
                         "Undo kept the last 2 steps: older ones can no longer be undone.",
                         "radius 1.0000\n", "1 object in model space."},
                        1},
        CommandLineCase{"UndoWithinTheLimitSaysNothingOfIt",
                        "undolimit 5\n" + kThreeCircles + "undo 2\n",
                        {"Undone: CIRCLE, CIRCLE\nCommand:"},
                        0},
        CommandLineCase{"RenderWindowIsTheView",
                        "circle 0,0 1\nrender {dir}/w.png --window\nlist\n\n",
                        {"--window", "Picture written to", "Command: list", "radius 1.0000"},
                        0},
        CommandLineCase{
            "RenderOptionsGoBeforeTheWindow",
            "circle 0,0 1\nrender {dir}/w.png --size 40x30 --window\nlist\n\n",
            {"Size WxH <800x600>: 40x30", "--window", "Picture written to", "Command: list"},
            0}),
    [](const auto& info) { return std::string(info.param.name); });

class KymoSettingsScriptTest : public KymoScriptFixture {
protected:
  /// Runs the example in the test's folder on the settings the fixture gives.
  KymoRun runExample(const char* example)
  {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(mFolder);
    const KymoRun r = run("", "-s " + std::string(KYMO_EXAMPLES) + "/" + example);
    std::filesystem::current_path(before);
    return r;
  }
  /// The building the example saved, as the DXF file `name`; the saved
  /// drawing is taken away, so that the next run makes it anew.
  std::string buildingDxf(const std::string& name)
  {
    const KymoRun saved = run("saveas " + path(name) + "\n",
                              "'" + path("building.qdf") + "' -s '" + path("test.scr") + "'");
    EXPECT_EQ(saved.exitCode, 0) << saved.output;
    std::filesystem::remove(path("building.qdf"));
    return read(name);
  }
};

// Another script between two runs types other widths, heights, offsets and
// a justification: the building takes none of them, as it gives its own.
// Both buildings are drawn on settings a run of the example has left: the
// style sheet it opens remembers its page, and a sheet opened on another page
// draws its preview sooner, which numbers the drawing's display objects in
// another order.
TEST_F(KymoSettingsScriptTest, TheBuildingIsTheSameAfterAScriptThatTypedOtherValues)
{
  ASSERT_EQ(runExample("building.scr").exitCode, 0);
  std::filesystem::remove(path("building.qdf"));
  ASSERT_EQ(runExample("building.scr").exitCode, 0);
  const std::string first = buildingDxf("first.dxf");
  ASSERT_FALSE(first.empty());
  const KymoRun other = run("appload QorEdifex40\n"
                            "-QorWallAdd\nWIdth\n300\nHeight\n3000\n0,0\n5000,0\n\n"
                            "-QorWallAdd\nOFfset\n50\nJustify\nRight\n\n"
                            "-QorDoorAdd\n2500,0\nWIdth\n1000\nHEight\n2400\nTHreshold\n100\n"
                            "OFfset\n500\n1000,-100\n\n"
                            "-QorWindowAdd\n2500,0\nWIdth\n600\nHEight\n1800\nSIll\n300\n"
                            "OFfset\n200\n4000,-100\n\n"
                            "QorEdifexSectionLineAdd\n0,-1000\n0,1000\n\n4000\n");
  ASSERT_EQ(other.exitCode, 0) << other.output;
  expectInOrder(other, {"Wall width <100.0000>: 300", "Height <1200.0000>: 1800"});
  ASSERT_EQ(runExample("building.scr").exitCode, 0);
  EXPECT_TRUE(first == buildingDxf("second.dxf")) << "the second building differs from the first";
}

// --settings keeps the settings in the folder named, as QOR_REGISTRY_DIR does:
// the next run on it offers what this one typed, a run elsewhere does not.
TEST_F(KymoSettingsScriptTest, SettingsStayInTheFolderGiven)
{
  const std::string own = path("own settings");
  const std::string wall = "appload QorEdifex40\n-QorWallAdd\nWIdth\n";
  const auto onOwn = [&](const std::string& script) {
    std::ofstream(path("own.scr")) << script;
    return run("", "--settings '" + own + "' -s '" + path("own.scr") + "'");
  };
  ASSERT_EQ(onOwn(wall + "345\n0,0\n1000,0\n\n").exitCode, 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(own + "/HKEY_CURRENT_USER.reg"));
  EXPECT_NE(onOwn(wall + "\n0,0\n1000,0\n\n").output.find("Wall width <345.0000>:"),
            std::string::npos);
  EXPECT_EQ(run(wall + "\n0,0\n1000,0\n\n").output.find("<345.0000>"), std::string::npos)
      << "the fixture's own settings never saw the width";
  const KymoRun bare = run("", "--settings");
  EXPECT_EQ(bare.exitCode, 2) << bare.output;
  EXPECT_NE(bare.output.find("[--settings DIR]"), std::string::npos) << bare.output;
}

} // namespace
