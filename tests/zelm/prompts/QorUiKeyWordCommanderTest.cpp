// QorUiKeyWordCommanderTest.cpp - the keyword loop: handlers that ask again,
// end, fail or pass; a list without handlers; Enter with and without a
// default; a level nested in a handler; a level without options.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "QorPromptTestInput.h"
#include "QorTazmirApp.h"
#include "QorUiKeyWordCommander.h"
#include "QorZelmModuleTest.h"

namespace {

/// Answers its results in turn, counting its calls.
class ScriptedHandler : public QorKWCFunctor {
public:
  ScriptedHandler(std::deque<int> results, int& calls) : mResults(std::move(results)), mCalls(calls)
  {
  }
  int invoke() override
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

QorKeywordArray twoKeywords()
{
  QorKeywordArray keywords(qorTazmirAppName().c_str());
  keywords.add("Left", "Left", "Left", 1, 1);
  keywords.add("Right", "Right", "Right", 1, 1);
  return keywords;
}

struct CommanderCase {
  const char* name;
  std::deque<int> results;
  std::deque<std::string> answers;
  bool ran;
  int calls;
};

using QorUiKeyWordCommanderTest = QorZelmModuleTest;

TEST_F(QorUiKeyWordCommanderTest, TheHandlersDecideWhetherToAskAgain)
{
  const CommanderCase cases[] = {
      {"asked again twice, then done", {0, 0, 1}, {"Left", "Left", "Left"}, true, 3},
      {"failed", {2}, {"Left"}, false, 1},
      {"not handled", {3}, {"Left"}, false, 1},
      {"another answer ends as done", {7}, {"Left"}, true, 1},
      {"a cancel ends without the handler", {1}, {"\x1b"}, false, 0},
  };
  for (const CommanderCase& c : cases) {
    SCOPED_TRACE(c.name);
    int calls = 0;
    QorKeywordArray keywords = twoKeywords();
    ScriptedHandler left(c.results, calls), right({2}, calls);
    QorUiKeyWordPromptCommander commander("Which side", &keywords, "", {&left, &right}, true);
    QorPromptTestInput input(c.answers);
    EXPECT_EQ(commander.run(), c.ran);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(input.asked.size(), c.answers.size());
    ASSERT_FALSE(input.asked.empty());
    EXPECT_NE(input.asked.front().find("Which side [Left/Right] "), std::string::npos)
        << input.asked.front();
  }
}

TEST_F(QorUiKeyWordCommanderTest, AKeywordOfTheSecondHandlerRunsItAndOneWithoutHandlersEnds)
{
  int calls = 0;
  QorKeywordArray keywords = twoKeywords();
  ScriptedHandler left({2}, calls), right({1}, calls);
  QorUiKeyWordPromptCommander commander("Which side", &keywords, "", {&left, &right}, true);
  QorPromptTestInput input({"Right"});
  EXPECT_TRUE(commander.run());
  EXPECT_EQ(commander.currentIndex(), 1);
  EXPECT_EQ(commander.reset(), -1);
  EXPECT_EQ(commander.currentIndex(), -1);
  QorUiKeyWordPromptCommander bare("Which side", &keywords, "", {}, true);
  QorPromptTestInput again({"Left"});
  EXPECT_TRUE(bare.run());
  EXPECT_EQ(bare.currentIndex(), 0);
}

TEST_F(QorUiKeyWordCommanderTest, AHandlerMissingForTheKeywordCountsAsNotHandled)
{
  int calls = 0;
  QorKeywordArray keywords = twoKeywords();
  ScriptedHandler left({1}, calls);
  QorUiKeyWordPromptCommander commander("Which side", &keywords, "", {&left}, true);
  QorPromptTestInput input({"Right"});
  EXPECT_FALSE(commander.run());
  EXPECT_EQ(calls, 0);
}

TEST_F(QorUiKeyWordCommanderTest, EnterTakesTheDefaultKeyword)
{
  QorKeywordArray keywords = twoKeywords();
  QorUiKeyWordPromptCommander commander("Which side", &keywords, "Right", {}, true);
  QorPromptTestInput input({""});
  EXPECT_TRUE(commander.run());
  EXPECT_EQ(commander.currentIndex(), 1);
}

/// Its Left keyword runs a nested level of one keyword, and answers 0.
class Outer {
public:
  int onLeft()
  {
    ++nestedRuns;
    QorKeywordArray inner(qorTazmirAppName().c_str());
    inner.add("Deeper", "Deeper", "Deeper", 1, 1);
    QorKWCSimpleFunctor<Outer> deeper(&Outer::onDeeper, this);
    QorUiKeyWordPromptCommander("Inner", &inner, "", {&deeper}, true).run();
    return 0;
  }
  int onDeeper()
  {
    ++deeperRuns;
    return 0;
  }
  int onRight() { return 2; }
  int nestedRuns = 0, deeperRuns = 0;
};

TEST_F(QorUiKeyWordCommanderTest, EnterAtANestedLevelEndsOnlyThatLevel)
{
  Outer outer;
  QorKeywordArray keywords = twoKeywords();
  QorKWCSimpleFunctor<Outer> left(&Outer::onLeft, &outer), right(&Outer::onRight, &outer);
  QorUiKeyWordPromptCommander commander("Outer", &keywords, "", {&left, &right}, true);
  // Left, then Deeper twice in the nested level, Enter ends it, Right ends the outer.
  QorPromptTestInput input({"Left", "Deeper", "Deeper", "", "Right"});
  EXPECT_FALSE(commander.run());
  EXPECT_EQ(outer.nestedRuns, 1);
  EXPECT_EQ(outer.deeperRuns, 2);
  ASSERT_EQ(input.asked.size(), 5u);
  EXPECT_NE(input.asked[4].find("Outer [Left/Right] "), std::string::npos) << input.asked[4];
  EXPECT_NE(input.asked[1].find("Inner [Deeper] "), std::string::npos) << input.asked[1];
}

TEST_F(QorUiKeyWordCommanderTest, ALevelWithoutOptionsShowsTheTextAndTwoBlanks)
{
  QorKeywordArray keywords(qorTazmirAppName().c_str());
  keywords.add("Hidden", "Hidden", "Hidden", 0, 1);
  QorUiKeyWordPromptCommander commander("Nothing shown", &keywords, "", {}, true);
  QorPromptTestInput input({""});
  EXPECT_FALSE(commander.run());
  ASSERT_EQ(input.asked.size(), 1u);
  EXPECT_NE(input.asked[0].find("Nothing shown  : "), std::string::npos) << input.asked[0];
}

} // namespace
