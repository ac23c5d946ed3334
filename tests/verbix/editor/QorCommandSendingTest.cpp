// QorCommandSendingTest.cpp - command text queued for the current document,
// and commands run at once.
#include <gtest/gtest.h>

#include "KyApDocManager.h"
#include "KyEdCommandStack.h"
#include "QorCommandSending.h"

namespace {

class QorCommandSendingTest : public ::testing::Test {
protected:
  void TearDown() override { kyDocManagerPtr()->closeAll(); }
};

TEST_F(QorCommandSendingTest, TextIsQueuedWithALineEndForTheCurrentDocumentOnly)
{
  KyApDocument* other = kyDocManagerPtr()->newDocument();
  KyApDocument* current = kyDocManagerPtr()->newDocument();
  qorSendCommandString("", true);
  qorSendStringToExecute("", false);
  EXPECT_FALSE(current->hasQueuedText());
  qorSendStringToExecute("QorVersion", false);
  qorSendCommandString("LINE 0,0 1,1", false);
  ASSERT_TRUE(current->hasQueuedText());
  EXPECT_EQ(current->takeQueuedText(), "QorVersion\n");
  EXPECT_EQ(current->takeQueuedText(), "LINE 0,0 1,1\n");
  EXPECT_FALSE(other->hasQueuedText());
  EXPECT_EQ(kyDocManagerPtr()->mdiActiveDocument(), current);
}

TEST_F(QorCommandSendingTest, ActivatingMakesTheDocumentActive)
{
  KyApDocument* target = kyDocManagerPtr()->newDocument();
  KyApDocument* active = kyDocManagerPtr()->newDocument();
  ASSERT_EQ(kyDocManagerPtr()->setCurDocument(target), Kymo::eOk);
  EXPECT_EQ(kyDocManagerPtr()->mdiActiveDocument(), active);
  qorSendCommandString("QorVersion", true);
  EXPECT_TRUE(target->hasQueuedText());
  EXPECT_EQ(kyDocManagerPtr()->mdiActiveDocument(), target);
}

TEST_F(QorCommandSendingTest, ACommandRunsAtOnceAndANullOneDoesNothing)
{
  kyDocManagerPtr()->newDocument();
  int runs = 0;
  ASSERT_EQ(kyedRegCmds()->addCommand("QorTestGroup", "QorTestCount", "QorTestCount", 0,
                                      [&runs] { ++runs; }),
            Kymo::eOk);
  qorRunCommand(nullptr);
  EXPECT_EQ(runs, 0);
  qorRunCommand("QorTestCount");
  EXPECT_EQ(runs, 1);
  kyedRegCmds()->removeGroup("QorTestGroup");
}

} // namespace
