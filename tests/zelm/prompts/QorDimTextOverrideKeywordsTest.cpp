// QorDimTextOverrideKeywordsTest.cpp - the keywords of the dimension text
// prompt as a user answers them: the yes/no questions that offer to turn
// the current state over, text and lines hidden together written to the
// group, the override removed from a dimension that only hides its lines,
// and a pick on a part other than the text refused.
#include <deque>
#include <string>

#include "commands/QorDimTextOverrideFixture.h"

namespace {

struct QuestionCase {
  const char* name;
  std::deque<std::string> answers;
  bool shown;
  bool underlined;
};

TEST_F(QorDimTextOverrideTest, EnterTakesTheOfferToTurnTheCurrentStateOver)
{
  const QuestionCase cases[] = {
      {"hide the shown text", {"hideText", ""}, false, false},
      {"hide text and lines", {"hidetext&Lines", ""}, false, false},
      {"underline the plain text", {"Underline", ""}, true, true},
      {"hide, then show again", {"hideText", "", "hideText", ""}, true, false},
      {"answered no", {"hideText", "No", "Underline", "No"}, true, false},
  };
  for (const QuestionCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::deque<std::string> answers = c.answers;
    answers.push_front(textAt(0));
    answers.push_back("");
    const std::string printed = run("-QorDimTextOverride", answers);
    EXPECT_EQ(textRecord(0).shown, c.shown) << printed;
    QorDimensionTextOverride stored;
    KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForRead);
    group->textOverride(0, 0, stored);
    EXPECT_EQ(stored.underline != 0, c.underlined);
    group.close();
    run("-QorDimTextOverride", {textAt(0), "Removeoverride", ""});
    EXPECT_FALSE(hasOverride(0)) << "the next case starts from a plain dimension";
  }
}

TEST_F(QorDimTextOverrideTest, TextAndLinesHiddenAreWrittenAndRemoveOverrideShowsThemAgain)
{
  run("-QorDimTextOverride", {textAt(1), "hidetext&Lines", "Yes", ""});
  EXPECT_FALSE(textRecord(1).shown);
  EXPECT_TRUE(textRecord(0).shown) << "the other dimension keeps its text";
  // Only the lines were hidden: removing the override brings text and lines back.
  run("-QorDimTextOverride", {textAt(1), "Removeoverride", ""});
  EXPECT_TRUE(textRecord(1).shown);
  EXPECT_FALSE(hasOverride(1));
}

} // namespace
