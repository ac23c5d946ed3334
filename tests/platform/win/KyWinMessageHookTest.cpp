// KyWinMessageHookTest.cpp - the hook before every window procedure: each
// sent and each posted message passes it once, in the order the window gets
// them, and what it eats never reaches the window.
#include "KyWinMessageHook.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KyWinUser.h"

namespace {

constexpr UINT kFirst = WM_USER + 1;
constexpr UINT kSecond = WM_USER + 2;
constexpr UINT kEaten = WM_USER + 3;

/// Who saw what: "hook kFirst" or "window kFirst/7" (the wParam the window got).
using Steps = std::vector<std::string>;

Steps* gSteps = nullptr;

std::string name(UINT message)
{
  return message == kFirst    ? "first"
         : message == kSecond ? "second"
         : message == kEaten  ? "eaten"
                              : "other";
}

LRESULT CALLBACK recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (gSteps && message >= kFirst && message <= kEaten)
    gSteps->push_back("window " + name(message) + "/" + std::to_string(wParam));
  return message == kFirst ? 42 : DefWindowProc(window, message, wParam, lParam);
}

class KyWinMessageHookTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    kyWinResetUser();
    gSteps = &mSteps;
    static bool registered = false;
    if (!registered) {
      WNDCLASSEX wc;
      wc.lpfnWndProc = recordingProc;
      wc.lpszClassName = "KyHookTestWindow";
      ASSERT_NE(RegisterClassEx(&wc), 0);
      registered = true;
    }
    mWindow = CreateWindowEx(0, "KyHookTestWindow", "w", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                             nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(mWindow);
    // The hook records only the test's messages; it eats kEaten.
    kyWinSetMessageHook([this](MSG* msg) {
      if (msg->message < kFirst || msg->message > kEaten)
        return false;
      mSteps.push_back("hook " + name(msg->message));
      if (mInHook)
        mInHook(msg);
      return msg->message == kEaten;
    });
  }
  void TearDown() override
  {
    kyWinSetMessageHook(nullptr);
    gSteps = nullptr;
    kyWinResetUser();
  }
  void pump()
  {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
      DispatchMessage(&msg);
  }
  HWND mWindow = nullptr;
  Steps mSteps;
  std::function<void(MSG*)> mInHook;
};

TEST_F(KyWinMessageHookTest, ASentMessagePassesTheHookOnceThenTheWindow)
{
  EXPECT_EQ(SendMessage(mWindow, kFirst, 7, 0), 42);
  EXPECT_EQ(mSteps, (Steps{"hook first", "window first/7"}));
}

TEST_F(KyWinMessageHookTest, APostedMessagePassesTheHookAsItLeavesTheQueueNotAgainAtDispatch)
{
  PostMessage(mWindow, kFirst, 1, 0);
  PostMessage(mWindow, kSecond, 2, 0);
  MSG peeked;
  ASSERT_TRUE(PeekMessage(&peeked, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_TRUE(mSteps.empty()) << "a look at the queue takes nothing off it";
  pump();
  const Steps want = {"hook first", "window first/1", "hook second", "window second/2"};
  EXPECT_EQ(mSteps, want);
}

TEST_F(KyWinMessageHookTest, WhatTheHookEatsNeverReachesTheWindow)
{
  EXPECT_EQ(SendMessage(mWindow, kEaten, 3, 0), 0);
  PostMessage(mWindow, kEaten, 4, 0);
  PostMessage(mWindow, kSecond, 5, 0);
  MSG msg;
  // One call passes over the eaten message to the one behind it.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, kSecond);
  DispatchMessage(&msg);
  const Steps want = {"hook eaten", "hook eaten", "hook second", "window second/5"};
  EXPECT_EQ(mSteps, want);
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(KyWinMessageHookTest, TheWindowGetsWhatTheHookMadeOfTheMessage)
{
  mInHook = [](MSG* msg) {
    if (msg->message == kSecond)
      msg->wParam = 99;
  };
  SendMessage(mWindow, kSecond, 1, 0);
  PostMessage(mWindow, kSecond, 2, 0);
  pump();
  const Steps want = {"hook second", "window second/99", "hook second", "window second/99"};
  EXPECT_EQ(mSteps, want);
}

TEST_F(KyWinMessageHookTest, AHookMayPostAndSendWhileItLooks)
{
  // Posting from the hook must not wait on the queue's lock the hook was called from.
  mInHook = [this](MSG* msg) {
    if (msg->message == kFirst && msg->wParam == 1) {
      PostMessage(mWindow, kSecond, 2, 0);
      SendMessage(mWindow, kSecond, 3, 0);
    }
  };
  PostMessage(mWindow, kFirst, 1, 0);
  pump();
  const Steps want = {"hook first",     "hook second", "window second/3",
                      "window first/1", "hook second", "window second/2"};
  EXPECT_EQ(mSteps, want);
}

TEST_F(KyWinMessageHookTest, MessagesWithoutAWindowAndStaleWindowsPassUnseen)
{
  PostMessage(nullptr, kFirst, 0, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  const HWND gone = mWindow;
  DestroyWindow(mWindow);
  SendMessage(gone, kFirst, 0, 0);
  EXPECT_TRUE(mSteps.empty());
}

TEST_F(KyWinMessageHookTest, AWindowTimerPassesTheHook)
{
  kyWinSetMessageHook([this](MSG* msg) {
    if (msg->message == WM_TIMER)
      mSteps.push_back("hook timer " + std::to_string(msg->wParam));
    return true; // eaten: the default procedure would not mind, but nothing may reach it
  });
  SetTimer(mWindow, 5, 10, nullptr);
  kyWinAdvanceClock(25);
  EXPECT_EQ(mSteps, (Steps{"hook timer 5", "hook timer 5"}));
}

} // namespace
