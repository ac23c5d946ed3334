// QorKeywordSelectionFixture.h - a drawing with one line, and the keyword
// selection asked inside a command as a dimension command asks it.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "KyDbLine.h"
#include "KyEdCommandStack.h"
#include "QorPromptTestInput.h"
#include "QorSpaces.h"
#include "QorUiPrEntitySetKw.h"
#include "QorZelmModuleTest.h"

class QorKeywordSelectionFixture : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mDrawing = kyDocManagerPtr()->newDocument("keywords.qdf")->database();
    auto line = std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0));
    line->setDatabaseDefaults(mDrawing);
    EXPECT_EQ(qorAppendToModelSpace(std::move(line), mLine, mDrawing), Kymo::eOk);
    mOutput.take();
  }
  /// The prompt's answer to the answers, selecting lines, as a command does.
  int select(std::deque<std::string> answers, QorUiPrEntitySetKw& prompt)
  {
    QorPromptTestInput input(std::move(answers));
    int result = -1;
    KyEdCommandStack* stack = kyedRegCmds();
    EXPECT_EQ(stack->addCommand("QORTESTKW", "TESTKW", "TESTKW", 0,
                                [&] {
                                  prompt.addClass(KyDbLine::desc(), 0);
                                  result = prompt.acquire();
                                }),
              Kymo::eOk);
    stack->run(*stack->lookupCmd("TESTKW"));
    stack->removeGroup("QORTESTKW");
    mAsked = input.asked;
    mSaid = mOutput.take();
    return result;
  }
  KyDbDatabase* mDrawing = nullptr;
  KyDbObjectId mLine;
  std::vector<std::string> mAsked;
  std::string mSaid;
};
