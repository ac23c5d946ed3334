// QorKeywordCommanderOptionTest.cpp - whether Enter answers the keyword
// commander's prompt: with the option it ends the loop, without it the
// prompt asks again until a keyword comes.
#include <deque>
#include <memory>
#include <string>

#include "QorPromptTestInput.h"
#include "QorTazmirApp.h"
#include "QorUiKeyWordCommander.h"
#include "QorZelmModuleTest.h"

namespace {

class Done : public QorKWCFunctor {
public:
  int invoke() override { return 1; }
};

struct EnterCase {
  const char* name;
  bool allowNone;
  bool ran;
  std::size_t asked;
};

using QorKeywordCommanderOptionTest = QorZelmModuleTest;

TEST_F(QorKeywordCommanderOptionTest, EnterEndsTheLoopOnlyWhenTheOptionAllowsIt)
{
  const EnterCase cases[] = {
      {"Enter allowed ends without a keyword", true, false, 1},
      {"Enter refused asks until a keyword", false, true, 2},
  };
  for (const EnterCase& c : cases) {
    SCOPED_TRACE(c.name);
    QorKeywordArray keywords(qorTazmirAppName().c_str());
    keywords.add("Left", "Left", "Left", 1, 1);
    keywords.add("Right", "Right", "Right", 1, 1);
    Done left, right;
    QorUiKeyWordPromptCommander commander("Which side", &keywords, "", {&left, &right},
                                          c.allowNone);
    QorPromptTestInput input({"", "Right"});
    EXPECT_EQ(commander.run(), c.ran);
    EXPECT_EQ(input.asked.size(), c.asked);
  }
}

} // namespace
