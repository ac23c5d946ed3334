// KyEdWinMsgTest.cpp - the host's window-message filters and watches, heard
// as the scripted user presses keys: filters first, in the order of
// registering, a dropping filter ending the message there, then the watches.
#include "KyEdWinMsg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyWinDriver.h"
#include "KyWinUser.h"

namespace {

// Global because the filters, watches and window procedure are plain functions with no place for a
// context pointer. SetUp empties it, so a test starts with nothing heard.
std::vector<std::string> gWinMsgHeard;

// Makes one log entry, such as "watchA down 17" for Ctrl pressed, 17 being VK_CONTROL. Messages
// other than the two key ones would give an empty middle word, so callers test for a key first.
std::string winMsgStep(const char* who, const MSG* msg)
{
  const char* what = msg->message == WM_KEYDOWN ? "down" : msg->message == WM_KEYUP ? "up" : "";
  return std::string(who) + " " + what + " " + std::to_string(msg->wParam);
}

// Creating and focusing a window sends messages too. Without this test they would end up in the
// log and break the exact comparison.
bool isKeyMessage(const MSG* msg)
{
  return msg->message == WM_KEYDOWN || msg->message == WM_KEYUP;
}

void watchA(const MSG* msg)
{
  if (isKeyMessage(msg))
    gWinMsgHeard.push_back(winMsgStep("watchA", msg));
}
void watchB(const MSG* msg)
{
  if (isKeyMessage(msg))
    gWinMsgHeard.push_back(winMsgStep("watchB", msg));
}
bool passingFilter(MSG* msg)
{
  if (isKeyMessage(msg))
    gWinMsgHeard.push_back(winMsgStep("pass", msg));
  // False lets the message go on to the next filter, the watches and the window.
  return false;
}
/// Drops the release of Ctrl.
bool droppingFilter(MSG* msg)
{
  // Logged before the decision, so the dropped release still leaves "drop up 17" as the last
  // entry.
  if (isKeyMessage(msg))
    gWinMsgHeard.push_back(winMsgStep("drop", msg));
  return msg->message == WM_KEYUP && msg->wParam == VK_CONTROL;
}
/// Takes watchB off as it hears the first key.
void removingWatch(const MSG* msg)
{
  // The key test comes first, so an earlier message of another kind removes nothing. Removal
  // succeeds once, for the press; at the release it returns false and nothing is logged. As watchB
  // is registered after this watch, it must miss even the press being handed round.
  if (isKeyMessage(msg) && kyedRemoveWatchWinMsg(watchB))
    gWinMsgHeard.push_back("watchB removed");
}

LRESULT CALLBACK keyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_KEYDOWN || message == WM_KEYUP) {
    // winMsgStep takes a MSG, so one is put together from the two fields it reads; the others stay
    // unused.
    MSG msg;
    msg.message = message;
    msg.wParam = wParam;
    gWinMsgHeard.push_back(winMsgStep("window", &msg));
  }
  return DefWindowProc(window, message, wParam, lParam);
}

struct Registration {
  std::vector<KyEdFilterWinMsgFn> filters;
  std::vector<KyEdWatchWinMsgFn> watches;
};

// The name also becomes the test's name, so it may hold only letters, digits and underscores.
struct SequenceCase {
  const char* name;
  Registration registered;
  std::vector<std::string> want; // what "ui key Ctrl" is heard as, in order
};

const SequenceCase kSequences[] = {
    {"nothingRegistered", {}, {"window down 17", "window up 17"}},
    {"watchesInTheirOrder",
     {{}, {watchB, watchA}},
     {"watchB down 17", "watchA down 17", "window down 17", "watchB up 17", "watchA up 17",
      "window up 17"}},
    {"filtersBeforeWatches",
     {{passingFilter}, {watchA}},
     {"pass down 17", "watchA down 17", "window down 17", "pass up 17", "watchA up 17",
      "window up 17"}},
    {"aDroppedMessageGoesNoFurther",
     {{droppingFilter, passingFilter}, {watchA}},
     {"drop down 17", "pass down 17", "watchA down 17", "window down 17", "drop up 17"}},
    {"aWatchRemovedMeanwhileHearsNoMore",
     {{}, {removingWatch, watchB, watchA}},
     {"watchB removed", "watchA down 17", "window down 17", "watchA up 17", "window up 17"}},
};

class KyEdWinMsgSequence : public ::testing::TestWithParam<SequenceCase> {
protected:
  // Starts from a reset user state with an empty log and gives the keyboard focus to a new window,
  // so that the key press ends in keyWindowProc.
  void SetUp() override
  {
    kyWinResetUser();
    gWinMsgHeard.clear();
    // Registering a class name that is already taken fails, so it is done once per process. The
    // class is expected to survive kyWinResetUser.
    static bool registered = false;
    if (!registered) {
      WNDCLASSEX wc;
      wc.lpfnWndProc = keyWindowProc;
      wc.lpszClassName = "KyEdKeyWindow";
      ASSERT_NE(RegisterClassEx(&wc), 0);
      registered = true;
    }
    mWindow = CreateWindowEx(0, "KyEdKeyWindow", "keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                             100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(mWindow);
    SetFocus(mWindow);
  }
  void TearDown() override
  {
    // Tries every function a test may have registered and ignores the refusals for those that are
    // absent. One left behind would be heard in the next test.
    for (KyEdFilterWinMsgFn f : {passingFilter, droppingFilter})
      kyedRemoveFilterWinMsg(f);
    for (KyEdWatchWinMsgFn w : {watchA, watchB, removingWatch})
      kyedRemoveWatchWinMsg(w);
    kyWinResetUser();
  }
  HWND mWindow = nullptr;
};

TEST_P(KyEdWinMsgSequence, APressedKeyIsHeardInOrder)
{
  const SequenceCase& c = GetParam();
  // The registering order is the order under test, so the lists are gone through from front to
  // back.
  for (KyEdFilterWinMsgFn f : c.registered.filters)
    ASSERT_TRUE(kyedRegisterFilterWinMsg(f));
  for (KyEdWatchWinMsgFn w : c.registered.watches)
    ASSERT_TRUE(kyedRegisterWatchWinMsg(w));
  std::string output, error;
  ASSERT_TRUE(KyWinDriver::instance().perform({"key", "Ctrl"}, output, error)) << error;
  EXPECT_EQ(gWinMsgHeard, c.want);
}

INSTANTIATE_TEST_SUITE_P(Cases, KyEdWinMsgSequence, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

// Borrows the parameterised fixture for its window and clean-up. It runs without a parameter, so
// GetParam must not be called here.
TEST_F(KyEdWinMsgSequence, RegisteringTwiceOrNothingIsRefusedAndRemovingNeedsARegistration)
{
  EXPECT_FALSE(kyedRegisterWatchWinMsg(nullptr));
  EXPECT_FALSE(kyedRegisterFilterWinMsg(nullptr));
  EXPECT_FALSE(kyedRemoveWatchWinMsg(watchA));
  EXPECT_FALSE(kyedRemoveFilterWinMsg(passingFilter));
  ASSERT_TRUE(kyedRegisterWatchWinMsg(watchA));
  EXPECT_FALSE(kyedRegisterWatchWinMsg(watchA)) << "one registration, heard once";
  ASSERT_TRUE(kyedRegisterFilterWinMsg(passingFilter));
  EXPECT_FALSE(kyedRegisterFilterWinMsg(passingFilter));
  // Sent straight to the window without the driver, the message still passes the filters and
  // watches first. 'A' is 65, and each function is heard once although its registration was tried
  // twice.
  SendMessage(mWindow, WM_KEYUP, 'A', 0);
  EXPECT_EQ(gWinMsgHeard, (std::vector<std::string>{"pass up 65", "watchA up 65", "window up 65"}));
  EXPECT_TRUE(kyedRemoveWatchWinMsg(watchA));
  EXPECT_TRUE(kyedRemoveFilterWinMsg(passingFilter));
  EXPECT_FALSE(kyedRemoveWatchWinMsg(watchA));
  // Emptied so that the second comparison sees the second message alone.
  gWinMsgHeard.clear();
  SendMessage(mWindow, WM_KEYUP, 'A', 0);
  EXPECT_EQ(gWinMsgHeard, (std::vector<std::string>{"window up 65"}))
      << "removed ones hear nothing";
}

} // namespace
