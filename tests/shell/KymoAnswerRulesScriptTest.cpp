// KymoAnswerRulesScriptTest.cpp - the rules every prompt keeps: answers one
// a line do what the same answers on one line do, a script stops where an
// answer is refused, and every pick takes a point, a handle, L and P.
#include "KymoScriptFixture.h"

namespace {

struct PerLineCase {
  const char* name;
  /// Run first, as a script gives it.
  std::string setUp;
  /// The command and its answers; "" is Enter, and only trails the others.
  std::vector<std::string> answers;
  /// The file the two runs must write alike.
  std::string written = "a.dxf";
};

std::string oneLine(const std::vector<std::string>& answers)
{
  std::string line, enters;
  for (const std::string& answer : answers)
    if (answer.empty())
      enters += "\n";
    else
      line += (line.empty() ? "" : " ") + answer;
  return line + "\n" + enters;
}

std::string onePerLine(const std::vector<std::string>& answers)
{
  std::string lines;
  for (const std::string& answer : answers)
    lines += answer + "\n";
  return lines;
}

class KymoAnswerPerLineTest : public KymoScriptFixture,
                              public ::testing::WithParamInterface<PerLineCase> {
protected:
  /// The file the case writes after its command run as `command`.
  std::string written(const std::string& command)
  {
    const PerLineCase& c = GetParam();
    std::filesystem::remove(path(c.written));
    // Both forms of the case save the drawing anew.
    const KymoRun r =
        run(inFolder("replaceask 0\n" + c.setUp + command + "saveas {dir}/a.dxf\n", mFolder));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("Unknown command"), std::string::npos) << r.output;
    return read(c.written);
  }
};

/// The drawing (or picture) the answers make is the same whether they come
/// on one line or one a line, and the line after them runs as a command.
TEST_P(KymoAnswerPerLineTest, OneALineIsTheSameAsOneLine)
{
  const std::string together = written(oneLine(GetParam().answers));
  const std::string apart = written(onePerLine(GetParam().answers));
  ASSERT_FALSE(together.empty());
  EXPECT_EQ(together, apart);
}

const std::string kPickedBlock = "line 0,0 1,0\n\nblock B1 0,0 L\n\n";

INSTANTIATE_TEST_SUITE_P(
    Commands, KymoAnswerPerLineTest,
    ::testing::Values(
        PerLineCase{"Insert", kPickedBlock, {"insert", "B1", "7,7", "2", "30"}},
        PerLineCase{"InsertTakingTheDefaults", kPickedBlock, {"insert", "B1", "", "", ""}},
        PerLineCase{"Minsert", kPickedBlock, {"minsert", "B1", "1,1", "2", "3", "4", "5"}},
        PerLineCase{"Render",
                    "circle 0,0 2\n",
                    {"render", "{dir}/r.png", "--size", "60x40", "front"},
                    "r.png"},
        PerLineCase{"Undo", "line 0,0 1,0\n\nline 0,0 0,1\n\nline 0,0 1,1\n\n", {"undo", "2"}},
        PerLineCase{"Text", "", {"text", "1,1", "0.5", "30", "PLAN"}},
        PerLineCase{"Zoom", "circle 0,0 2\n", {"zoom", "-5,-5", "5,5"}},
        PerLineCase{"MassElement",
                    "appload QorCore40\n",
                    {"QorMassElemAdd", "Gable", "2,2", "3", "4", "5", "1"}},
        PerLineCase{"Hatch", "circle 5,5 2\n", {"hatch", "ANSI31", "2", "45", "L", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedNameCase {
  const char* name;
  std::string script;
  /// Why it was refused, then what the stop names.
  std::vector<std::string> shown;
};

class KymoRefusalStopsTest : public KymoScriptFixture,
                             public ::testing::WithParamInterface<RefusedNameCase> {};

/// The refused answer ends its command and the script there, naming the
/// line; neither the answers after it nor the next line run.
TEST_P(KymoRefusalStopsTest, TheScriptStopsNamingTheLine)
{
  const KymoRun r = run(GetParam().script + "circle 9,9 1\n");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  expectInOrder(r, GetParam().shown);
  expectInOrder(r, {"The command is cancelled and the script stops here."});
  EXPECT_EQ(r.output.find("Unknown command"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Specify center point"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, KymoRefusalStopsTest,
    ::testing::Values(
        RefusedNameCase{"MinsertOfNoBlock",
                        "minsert NOPE 0,0 1 1\n",
                        {"No block \"NOPE\".", "Line 1: \"NOPE\" does not answer \"Block name:\""}},
        RefusedNameCase{"InsertOfNoBlockOrFile",
                        "insert NOPE 0,0\n",
                        {"no block or drawing file has that name",
                         "Line 1: \"NOPE\" does not answer \"Block or file name:\""}},
        RefusedNameCase{
            "LayerOfNoName", "layer set NOPE\n", {"No layer \"NOPE\"", "Line 1: \"NOPE\""}},
        RefusedNameCase{"DrawingOfNoNumber", "drawings\n7\n", {"No open drawing \"7\".", "Line 2"}},
        RefusedNameCase{"SnapModeOfNoName", "snappoints NOPE\n", {"Unknown snap mode", "Line 1"}},
        RefusedNameCase{
            "ReferenceOfNoName", "xreload NOPE\n", {"No reference is named \"NOPE\".", "Line 1"}},
        RefusedNameCase{"UndoOfNoNumber", "line 0,0 1,0\n\nundo\nlist\n", {"Line 4: \"list\""}},
        RefusedNameCase{"ProfileDefinitionOfNoName",
                        "appload QorCore40\nQorMassElemAdd Extrusion Definition NOPE 0,0 1\n",
                        {"The drawing has no profile definition \"NOPE\".", "Line 2: \"NOPE\""}},
        RefusedNameCase{
            "NegativeWidth",
            "appload QorCore40\nQorMassElemAdd Box 0,0 -2 3 4\n",
            {"Value must be positive and nonzero.", "Line 2: \"-2\" does not answer \"Width"}},
        RefusedNameCase{
            "ZeroDepth",
            "appload QorCore40\nQorMassElemAdd Box 0,0 2 0 4\n",
            {"Value must be positive and nonzero.", "Line 2: \"0\" does not answer \"Depth"}},
        RefusedNameCase{"NegativeHeight",
                        "appload QorCore40\nQorMassElemAdd Box 0,0 2 3 -4\n",
                        {"Value must be positive and nonzero.", "Line 2: \"-4\""}},
        RefusedNameCase{"GableRisingAboveItsHeight",
                        "appload QorCore40\nQorMassElemAdd Gable 0,0 2 3 4 5\n",
                        {"The rise can't exceed the height (4.0000).",
                         "Line 2: \"5\" does not answer \"Rise"}}),
    [](const auto& info) { return std::string(info.param.name); });

class KymoAnswerRulesTest : public KymoScriptFixture {};

// At the command line a refused size asks again, and the next answer is taken.
TEST_F(KymoAnswerRulesTest, ARefusedSizeIsAskedAgainWhenTyped)
{
  const KymoRun r = typed("appload QorCore40\nQorMassElemAdd Gable 0,0 2 3 4 5\n1\nlist\n\n");
  expectInOrder(r, {"The rise can't exceed the height (4.0000).", "Rise <", "1",
                    "Gable mass element", "added", "Rise: 1.0000"});
}

// Typing the standard record's name does what Enter does, in a drawing that
// has no such records yet: each command's script with Enter and with the name.
struct StandardByName {
  const char* name;
  const char* before; // what comes before the prompt that offers <Standard>
  const char* after;  // what comes after it
};

const StandardByName kStandardByName[] = {
    {"profileDefinitionOfAMassElement", "QorMassElemAdd Extrusion Definition", "0,0 3 4 5"},
    {"maskBlockDefinition", "QorMassElemAdd Box 0,0 4 4 2\nQorMaskBlockAdd", "1,1 2 3 L\n"},
    {"multiViewBlockDefinition", "QorMvBlockAdd", "0,0 30"},
    {"wallStyle", "appload QorEdifex40\n-QorWallAdd WIdth 240 Height 2700 STyle",
     "0,0 4000,0\n\nlist L\n"},
};

class KymoStandardByName : public KymoScriptFixture,
                           public ::testing::WithParamInterface<StandardByName> {};

TEST_P(KymoStandardByName, TheStandardRecordIsTakenByNameAsByEnter)
{
  const StandardByName& c = GetParam();
  const auto script = [&](const std::string& answer, const char* file) {
    return std::string("appload QorCore40\n") + c.before + "\n" + answer + "\n" + c.after +
           "\nsaveas " + path(file) + "\n";
  };
  const KymoRun byEnter = run(script("", "enter.dxf"));
  const KymoRun byName = run(script("standard", "named.dxf"));
  ASSERT_EQ(byEnter.exitCode, 0) << byEnter.output;
  ASSERT_EQ(byName.exitCode, 0) << byName.output;
  EXPECT_EQ(read("enter.dxf"), read("named.dxf"));
}

INSTANTIATE_TEST_SUITE_P(Cases, KymoStandardByName, ::testing::ValuesIn(kStandardByName),
                         [](const auto& info) { return std::string(info.param.name); });

// A script that ends right after a command's last required answer still
// gets its one Enter: the picture is written with the default view.
TEST_F(KymoAnswerRulesTest, AScriptEndingAfterRenderStillRenders)
{
  const KymoRun r = run("circle 0,0 1\nrender " + path("end.png"));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(std::filesystem::exists(path("end.png"))) << r.output;
}

struct PickCase {
  const char* name;
  /// What picks the closed polyline ("{h}": its handle).
  std::string pick;
};

class KymoPickRuleTest : public KymoScriptFixture,
                         public ::testing::WithParamInterface<PickCase> {};

/// The handle the output gives the only polyline.
std::string polylineHandle(const std::string& output)
{
  const std::size_t at = output.find("Polyline ");
  const std::size_t handle = output.find("Handle = ", at);
  if (at == std::string::npos || handle == std::string::npos)
    return {};
  const std::size_t start = handle + 9;
  return output.substr(start, output.find_first_of(" \n", start) - start);
}

/// A selection prompt and a single-object prompt both take the answer.
TEST_P(KymoPickRuleTest, EveryPickPromptTakesIt)
{
  // The polyline is the last object drawn ("L"), and LIST leaves it as the previous selection
  // ("P").
  const std::string outline = "circle 20,20 1\npline 0,0 4,0 4,3 0,3 c\n";
  const KymoRun listed = run(outline + "list L\n\n");
  const std::string handle = polylineHandle(listed.output);
  ASSERT_FALSE(handle.empty()) << listed.output;
  std::string pick = GetParam().pick;
  if (const std::size_t at = pick.find("{h}"); at != std::string::npos)
    pick.replace(at, 3, handle);
  const std::string before = outline + "list " + handle + "\n\n";
  const KymoRun selected = run(before + "erase " + pick + "\n\nlist\n\n");
  EXPECT_EQ(selected.exitCode, 0) << selected.output;
  EXPECT_NE(selected.output.find("1 found"), std::string::npos) << selected.output;
  const KymoRun single = run("appload QorCore40\n" + before + "QorMassElemAdd Extrusion Polyline " +
                             pick + " 0,0 4 3 2\n");
  EXPECT_EQ(single.exitCode, 0) << single.output;
  EXPECT_NE(single.output.find("Extrusion mass element"), std::string::npos) << single.output;
}

INSTANTIATE_TEST_SUITE_P(Picks, KymoPickRuleTest,
                         ::testing::Values(PickCase{"Point", "4,1.5"},
                                           PickCase{"HashHandle", "#{h}"},
                                           PickCase{"BareHandle", "{h}"}, PickCase{"Last", "L"},
                                           PickCase{"Previous", "P"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
