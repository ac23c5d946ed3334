// QorUiKeyWordCommanderTest.cpp - the keyword loop: actions that ask again,
// end, fail or pass; a list without actions; Enter with and without a default.
#include <deque>
#include <memory>
#include <string>

#include "QorPromptTestInput.h"
#include "QorTazmirApp.h"
#include "QorUiKeyWordCommander.h"
#include "QorZelmModuleTest.h"

namespace {

/// Answers its results in turn, counting its calls.
class ScriptedAction : public QorUiKeyWordAction {
public:
  ScriptedAction(std::deque<int> results, int& calls) : mResults(std::move(results)), mCalls(calls)
  {
  }
  int execute() override
  {
    ++mCalls;
    const int result = mResults.front();
    if (mResults.size() > 1)
      mResults.pop_front();
    return result;
  }

private:
  std::deque<int> mResults;
  int& mCalls;
};

QorUiKeyWordCommander twoKeywords()
{
  QorKeywordArray keywords(qorTazmirAppName().c_str());
  keywords.add("Left", "Left", "Left", 1, 1);
  keywords.add("Right", "Right", "Right", 1, 1);
  return QorUiKeyWordCommander(std::move(keywords), "Which side");
}

struct CommanderCase {
  const char* name;
  std::deque<int> results;
  std::deque<std::string> answers;
  bool ran;
  int calls;
};

using QorUiKeyWordCommanderTest = QorZelmModuleTest;

TEST_F(QorUiKeyWordCommanderTest, TheActionsDecideWhetherToAskAgain)
{
  const CommanderCase cases[] = {
      {"asked again twice, then done", {0, 0, 1}, {"Left", "Left", "Left"}, true, 3},
      {"failed", {2}, {"Left"}, false, 1},
      {"not handled", {3}, {"Left"}, false, 1},
      {"another answer ends as done", {7}, {"Left"}, true, 1},
      {"a cancel ends without the action", {1}, {"\x1b"}, false, 0},
  };
  for (const CommanderCase& c : cases) {
    SCOPED_TRACE(c.name);
    int calls = 0;
    QorUiKeyWordCommander commander = twoKeywords();
    commander.addAction(std::make_unique<ScriptedAction>(c.results, calls));
    commander.addAction(std::make_unique<ScriptedAction>(std::deque<int>{2}, calls));
    QorPromptTestInput input(c.answers);
    EXPECT_EQ(commander.run(), c.ran);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(input.asked.size(), c.answers.size());
    ASSERT_FALSE(input.asked.empty());
    EXPECT_NE(input.asked.front().find("Which side [Left/Right] "), std::string::npos)
        << input.asked.front();
  }
}

TEST_F(QorUiKeyWordCommanderTest, AKeywordOfTheSecondActionRunsItAndOneWithoutActionsEnds)
{
  int calls = 0;
  QorUiKeyWordCommander commander = twoKeywords();
  commander.addAction(std::make_unique<ScriptedAction>(std::deque<int>{2}, calls));
  commander.addAction(std::make_unique<ScriptedAction>(std::deque<int>{1}, calls));
  QorPromptTestInput input({"Right"});
  EXPECT_TRUE(commander.run());
  EXPECT_EQ(commander.currentIndex(), 1);
  QorUiKeyWordCommander bare = twoKeywords();
  QorPromptTestInput again({"Left"});
  EXPECT_TRUE(bare.run());
  EXPECT_EQ(bare.currentIndex(), 0);
}

TEST_F(QorUiKeyWordCommanderTest, AnActionMissingForTheKeywordCountsAsNotHandled)
{
  int calls = 0;
  QorUiKeyWordCommander commander = twoKeywords();
  commander.addAction(std::make_unique<ScriptedAction>(std::deque<int>{1}, calls));
  QorPromptTestInput input({"Right"});
  EXPECT_FALSE(commander.run());
  EXPECT_EQ(calls, 0);
}

TEST_F(QorUiKeyWordCommanderTest, EnterTakesTheDefaultKeyword)
{
  QorUiKeyWordCommander commander = twoKeywords();
  commander.setDefaultKeyword("Right");
  QorPromptTestInput input({""});
  EXPECT_TRUE(commander.run());
  EXPECT_EQ(commander.currentIndex(), 1);
}

} // namespace
