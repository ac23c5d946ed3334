// QorCommandSendingTest.cpp - command text queued for the current document,
// commands run at once, and the running command cancelled.
#include <gtest/gtest.h>

#include "KyApDocManager.h"
#include "KyEdCommandStack.h"
#include "KyEdTestInput.h"
#include "QorCommandSending.h"

namespace {

// Queues text in documents and runs commands registered for the purpose, then checks what arrived.
// Queued text is read back through takeQueuedText, while the registered commands report through
// locals that their lambdas capture by reference. The document manager and the command stack are
// shared by the tests, so TearDown closes the documents, and a test that registers QorTestGroup
// removes it again before its locals go. Several tests hold two documents to show which one a call
// reached.
class QorCommandSendingTest : public ::testing::Test {
protected:
  void TearDown() override { kyDocManagerPtr()->closeAll(); }
};

TEST_F(QorCommandSendingTest, TextIsQueuedWithALineEndForTheCurrentDocumentOnly)
{
  KyApDocument* other = kyDocManagerPtr()->newDocument();
  KyApDocument* current = kyDocManagerPtr()->newDocument();
  // Both calls get an empty text before anything else is sent, so even a lone line end in the
  // queue would show up in the check below.
  qorSendCommandString("", true);
  qorSendStringToExecute("", false);
  EXPECT_FALSE(current->hasQueuedText());
  qorSendStringToExecute("QorVersion", false);
  qorSendCommandString("LINE 0,0 1,1", false);
  ASSERT_TRUE(current->hasQueuedText());
  // Each take returns one entry, oldest first. The line end was added on sending: "QorVersion"
  // went in and "QorVersion\n" comes out.
  EXPECT_EQ(current->takeQueuedText(), "QorVersion\n");
  EXPECT_EQ(current->takeQueuedText(), "LINE 0,0 1,1\n");
  EXPECT_FALSE(other->hasQueuedText());
  EXPECT_EQ(kyDocManagerPtr()->mdiActiveDocument(), current);
}

TEST_F(QorCommandSendingTest, ActivatingMakesTheDocumentActive)
{
  KyApDocument* target = kyDocManagerPtr()->newDocument();
  KyApDocument* active = kyDocManagerPtr()->newDocument();
  // Making a document current does not activate it, so from here target is current and active is
  // still the active one. The test needs the two apart to see which of them the call changes.
  ASSERT_EQ(kyDocManagerPtr()->setCurDocument(target), Kymo::eOk);
  EXPECT_EQ(kyDocManagerPtr()->mdiActiveDocument(), active);
  qorSendCommandString("QorVersion", true);
  EXPECT_TRUE(target->hasQueuedText());
  EXPECT_EQ(kyDocManagerPtr()->mdiActiveDocument(), target);
}

// The flag is the caller's, not an activation: the current document is
// queued for where it stands, and with no document nothing is queued.
TEST_F(QorCommandSendingTest, QueuedTextNeverActivatesItsDocument)
{
  // No document is open yet. The call has to return quietly, and the text must not turn up later
  // in the first document created.
  qorSendStringToExecute("QorVersion", true);
  KyApDocument* target = kyDocManagerPtr()->newDocument();
  KyApDocument* active = kyDocManagerPtr()->newDocument();
  ASSERT_EQ(kyDocManagerPtr()->setCurDocument(target), Kymo::eOk);
  qorSendStringToExecute("QorVersion", true);
  EXPECT_EQ(target->takeQueuedText(), "QorVersion\n");
  EXPECT_FALSE(active->hasQueuedText());
  EXPECT_EQ(kyDocManagerPtr()->mdiActiveDocument(), active);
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
  // The registered lambda refers to the local runs, so the group has to be gone before this
  // function returns.
  kyedRegCmds()->removeGroup("QorTestGroup");
}

// The command cancels itself, then may ask for a text.
TEST_F(QorCommandSendingTest, CancellingEndsTheRunningCommandNowOrAtItsNextPrompt)
{
  struct Case {
    const char* label;
    bool send, asks;
    KyEdCommandEnd end;
  };
  kyDocManagerPtr()->newDocument();
  // The lambdas below read these flags by reference. The loop changes them between runs, so one
  // registered command serves all four cases.
  bool send = false, asks = false;
  int asked = kKyEdNormal;
  ASSERT_EQ(kyedRegCmds()->addCommand("QorTestGroup", "QorTestCancel", "QorTestCancel", 0,
                                      [&] {
                                        qorCancelCommand(send);
                                        std::string text;
                                        if (asks)
                                          asked = kyedGetString(0, "Text: ", text);
                                      }),
            Kymo::eOk);
  ASSERT_EQ(kyedRegCmds()->addCommand("QorTestGroup", "QorTestAsk", "QorTestAsk", 0,
                                      [&] {
                                        std::string text;
                                        asked = kyedGetString(0, "Text: ", text);
                                      }),
            Kymo::eOk);
  // Both references point into the command stack's own entries, so they are used only up to
  // removeGroup at the end.
  const KyEdCommand& cancelling = *kyedRegCmds()->lookupGlobalCmd("QorTestCancel");
  const KyEdCommand& asking = *kyedRegCmds()->lookupGlobalCmd("QorTestAsk");
  // A sent cancel ends the command as cancelled even when it asks nothing. A posted one waits for
  // the next prompt; without a prompt the command runs to its normal end, hence kEnded in the last
  // case.
  for (const Case& c : {Case{"sent, then asks", true, true, KyEdCommandEnd::kCancelled},
                        Case{"posted, then asks", false, true, KyEdCommandEnd::kCancelled},
                        Case{"sent, asks nothing", true, false, KyEdCommandEnd::kCancelled},
                        Case{"posted, asks nothing", false, false, KyEdCommandEnd::kEnded}}) {
    SCOPED_TRACE(c.label);
    send = c.send;
    asks = c.asks;
    // Reset for each case, so a command that asks nothing is seen to leave the value as it was.
    asked = kKyEdNormal;
    KyEdTestInput input({"kept", "next"});
    EXPECT_EQ(kyedRegCmds()->run(cancelling), c.end);
    EXPECT_EQ(asked, c.asks ? kKyEdCancel : kKyEdNormal);
    EXPECT_EQ(input.left(), 2u); // the prompt took the Escape, not an answer
    // No Escape outlives its command.
    EXPECT_EQ(kyedRegCmds()->run(asking), KyEdCommandEnd::kEnded);
    // The second command gets the answer "kept" normally. A cancel left over from the run before
    // would have shown here as kKyEdCancel.
    EXPECT_EQ(asked, kKyEdNormal);
  }
  // With no command running, Escape does nothing.
  qorCancelCommand(true);
  // Fresh input after the loop: the prompt must be answered although a cancel was sent just
  // before, while no command was running.
  KyEdTestInput input({"kept"});
  EXPECT_EQ(kyedRegCmds()->run(asking), KyEdCommandEnd::kEnded);
  EXPECT_EQ(asked, kKyEdNormal);
  kyedRegCmds()->removeGroup("QorTestGroup");
}

TEST_F(QorCommandSendingTest, TheHostRepeatsNoCommand)
{
  EXPECT_FALSE(qorIsCommandRepeated(kyDocManagerPtr()->newDocument()));
}

} // namespace
