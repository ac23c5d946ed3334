// QorGaStyleEditPickPromptTest.cpp - each style-edit command asks for the
// one element whose style it opens in words of its own kind: a curtain wall,
// a curtain-wall unit or a window assembly, never a set of them.
#include <string>

#include "QorEdifexModuleTest.h"

namespace {

struct PickPromptCase {
  const char* name;
  const char* command;
  const char* prompt;
};

class QorGaStyleEditPickPromptTest : public QorEdifexDrivenTest,
                                     public ::testing::WithParamInterface<PickPromptCase> {};

TEST_P(QorGaStyleEditPickPromptTest, TheCommandAsksForOneElementOfItsKind)
{
  const PickPromptCase& c = GetParam();
  // An empty answer ends the command before any editor opens.
  const std::string said = runCommand(c.command, {""});
  // The prompt on a line of its own, as a whole.
  const std::string asked = "\n" + std::string(c.prompt) + ":";
  EXPECT_NE(said.find(asked), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, QorGaStyleEditPickPromptTest,
    ::testing::Values(PickPromptCase{"CurtainWall", "QorCurtainWallStyleEdit",
                                     "Select a curtain wall"},
                      PickPromptCase{"Unit", "QorCwUnitStyleEdit", "Select a curtain wall unit"},
                      PickPromptCase{"WindowAssembly", "QorDoorWinAssemblyStyleEdit",
                                     "Select a window assembly"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
