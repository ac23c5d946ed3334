// KyEdTextCmdLineTest.cpp - Escape typed into the host's command-line window
// cancels the prompt the running command waits at, and only then.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyEdCommandStack.h"
#include "KyEdTestInput.h"
#include "KyEdTextCmdLine.h"
#include "KyWinUser.h"

namespace {

/// A command that asks for two texts; what each prompt answered is kept.
class KyEdTextCmdLineTest : public ::testing::Test {
protected:
  // Registers ASKTWO afresh for each test. The lambda keeps the fixture's `this`, so the command
  // must be gone before the fixture is, which TearDown sees to.
  void SetUp() override
  {
    ASSERT_EQ(mStack->addCommand("TESTCMDLINE", "ASKTWO", "ASKTWO", 0,
                                 [this] {
                                   // With typeEscapeBefore at 1 the first round answers normally,
                                   // the second types Escape and then asks, and the cancelled
                                   // result ends the command. The default of -1 matches no round,
                                   // so no Escape is typed from inside the command.
                                   for (int i = 0; i < 2; ++i) {
                                     if (typeEscapeBefore == i)
                                       typeEscape();
                                     std::string text;
                                     results.push_back(kyedGetString(0, "\nText: ", text));
                                     if (results.back() != kKyEdNormal)
                                       return;
                                   }
                                 }),
              Kymo::eOk);
  }
  void TearDown() override { mStack->removeGroup("TESTCMDLINE"); }
  // SendMessage returns after the window procedure has handled the key, so the Escape has taken
  // effect before the next prompt opens.
  static void typeEscape() { SendMessage(kyedGetKymoTextCmdLine(), WM_CHAR, VK_ESCAPE, 0); }
  void run() { mStack->run(*mStack->lookupCmd("ASKTWO")); }

  KyEdCommandStack* mStack = kyedRegCmds();
  int typeEscapeBefore = -1;
  std::vector<int> results;
};

TEST_F(KyEdTextCmdLineTest, EscapeCancelsThePromptTheCommandWaitsAt)
{
  // Three answers for two prompts: the first prompt takes "first", the cancelled one takes none,
  // and "second" and "third" are left.
  KyEdTestInput input({"first", "second", "third"});
  typeEscapeBefore = 1;
  run();
  EXPECT_EQ(results, (std::vector<int>{kKyEdNormal, kKyEdCancel}));
  // The answer typed ahead was not taken by the cancelled prompt.
  EXPECT_EQ(input.left(), 2u);
}

TEST_F(KyEdTextCmdLineTest, EscapeWithNoCommandRunningDoesNothing)
{
  KyEdTestInput input({"first", "second"});
  // Typed before run(), so a cancel wrongly kept for later would show up as kKyEdCancel at the
  // first prompt.
  typeEscape();
  run();
  EXPECT_EQ(results, (std::vector<int>{kKyEdNormal, kKyEdNormal}));
}

TEST_F(KyEdTextCmdLineTest, OtherCharactersLeaveThePromptAlone)
{
  KyEdTestInput input({"first", "second"});
  SendMessage(kyedGetKymoTextCmdLine(), WM_CHAR, 'x', 0);
  SendMessage(kyedGetKymoTextCmdLine(), WM_CHAR, VK_RETURN, 0);
  run();
  EXPECT_EQ(results, (std::vector<int>{kKyEdNormal, kKyEdNormal}));
}

TEST_F(KyEdTextCmdLineTest, ADestroyedWindowIsMadeAgain)
{
  HWND first = kyedGetKymoTextCmdLine();
  ASSERT_TRUE(IsWindow(first));
  EXPECT_EQ(kyedGetKymoTextCmdLine(), first);
  DestroyWindow(first);
  HWND again = kyedGetKymoTextCmdLine();
  EXPECT_TRUE(IsWindow(again));
  KyEdTestInput input({"first", "second"});
  // Escape comes before the first prompt, so the command returns after one result. This shows that
  // the new window reaches the running command as the old one did.
  typeEscapeBefore = 0;
  run();
  EXPECT_EQ(results, std::vector<int>{kKyEdCancel});
}

} // namespace
