// QorGaStyleCommandHelpTest.cpp - HELP on the style commands of curtain
// walls, units and window assemblies tells what they do: they open the kind's
// style editor at once, with no style name to type.
#include <string>

#include "KyEdInput.h"
#include "KyEdUi.h"
#include "QorEdifexModuleTest.h"

namespace {

struct StyleHelpCase {
  const char* name;
  const char* command;
  const char* editor;
};

class QorGaStyleCommandHelpTest : public QorEdifexDocumentTest,
                                  public ::testing::WithParamInterface<StyleHelpCase> {};

TEST_P(QorGaStyleCommandHelpTest, TheHelpNamesTheStyleEditorAndNoPrompt)
{
  const StyleHelpCase& c = GetParam();
  std::string purpose, prompts;
  ASSERT_EQ(kyedGetCommandHelp(c.command, purpose, prompts), kKyEdNormal) << c.command;
  EXPECT_NE(purpose.find(c.editor), std::string::npos) << purpose;
  EXPECT_EQ(prompts, "(the " + std::string(c.editor) + ")") << "nothing is asked at the prompt";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, QorGaStyleCommandHelpTest,
    ::testing::Values(
        StyleHelpCase{"CurtainWall", "QorCurtainWallStyle", "curtain-wall style editor"},
        StyleHelpCase{"Unit", "QorCwUnitStyle", "curtain-wall-unit style editor"},
        StyleHelpCase{"WindowAssembly", "QorDoorWinAssemblyStyle", "window-assembly style editor"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
