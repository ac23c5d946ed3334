// KyWinUserTest.cpp - windows and messages: stale handles, the order of
// messages on create, focus change and destroy, window positions, timers on
// the virtual clock, the queue and registered messages.
#include "KyWinUser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// Drives the window layer through its public calls and compares the messages, return values and
// window state that come out. The fixture resets that layer around each test and installs a spy
// that appends what it hears to mSeen; tests often clear the list after their setup so that only
// the step under test remains. Timers run on a clock the tests advance by hand, whereas the
// waiting and posting tests use real threads. The keyboard test at the end sets key states itself
// and reads the translated characters back from the queue.
struct Seen {
  HWND window;
  UINT message;
  WPARAM wParam;
};

class KyWinUserTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    kyWinResetUser();
    // The spy keeps this fixture's address, so it must not outlive the test.
    kyWinSetMessageSpy([this](HWND w, UINT m, WPARAM wp, LPARAM) { mSeen.push_back({w, m, wp}); });
    // Static, because the window class is registered once for the process while a fixture is built
    // for each test. Later tests therefore rely on the class surviving kyWinResetUser. The flag is
    // set only after success, so a failed registration is tried again by the next test.
    static bool registered = false;
    if (!registered) {
      WNDCLASSEX wc;
      wc.lpfnWndProc = DefWindowProc;
      wc.lpszClassName = "KyTestWindow";
      ASSERT_NE(RegisterClassEx(&wc), 0);
      registered = true;
    }
  }
  void TearDown() override
  {
    // Removed before the reset, so that nothing the reset sends is recorded and no later message
    // reaches a fixture that is gone.
    kyWinSetMessageSpy(nullptr);
    kyWinResetUser();
  }
  // The rectangle holds edges, while CreateWindowEx wants a width and height: the default is a 200
  // by 100 window at 10, 20. A child's id travels in the menu argument, as is usual for child
  // windows.
  HWND make(DWORD style, HWND parent = nullptr, int id = 0, RECT r = {10, 20, 210, 120})
  {
    return CreateWindowEx(
        0, "KyTestWindow", "w", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
  }
  /// The messages one window saw, in order, from the ones listed.
  std::vector<UINT> messagesOf(HWND window, std::initializer_list<UINT> only = {}) const
  {
    std::vector<UINT> out;
    // An empty list means no filter, so a comparison then also fails on a message nobody expected.
    for (const Seen& s : mSeen)
      if (s.window == window &&
          (only.size() == 0 || std::find(only.begin(), only.end(), s.message) != only.end()))
        out.push_back(s.message);
    return out;
  }
  std::vector<Seen> mSeen;
};

TEST_F(KyWinUserTest, StaleHandleIsRefusedNeverDereferenced)
{
  HWND window = make(WS_OVERLAPPED);
  ASSERT_TRUE(IsWindow(window));
  ASSERT_TRUE(DestroyWindow(window));
  EXPECT_FALSE(IsWindow(window));
  // Cleared first, so the error read below can only come from this SendMessage.
  SetLastError(0);
  EXPECT_EQ(SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x")), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  RECT r;
  EXPECT_FALSE(GetWindowRect(window, &r));
  EXPECT_FALSE(SetWindowPos(window, nullptr, 0, 0, 5, 5, SWP_NOZORDER));
  EXPECT_FALSE(PostMessage(window, WM_USER, 0, 0));
  EXPECT_FALSE(DestroyWindow(window));
  // Many windows later the old handle still names none of them.
  for (int i = 0; i < 300; ++i) {
    // Each round frees its window again, which gives a scheme that reuses handles 300 chances to
    // hand out the old value.
    HWND other = make(WS_OVERLAPPED);
    EXPECT_NE(other, window);
    EXPECT_FALSE(IsWindow(window));
    DestroyWindow(other);
  }
}

TEST_F(KyWinUserTest, MessagesOnCreateComeInTheirOrder)
{
  HWND top = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  // Compared without a filter: an extra, missing or swapped message fails the test. Activation and
  // focus come last, after the window is shown and positioned.
  EXPECT_EQ(messagesOf(top),
            (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE,
                               WM_MOVE, WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED,
                               WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}));
  EXPECT_EQ(GetFocus(), top);
  mSeen.clear();
  HWND child = make(WS_CHILD | WS_VISIBLE, top, 7, {1, 2, 51, 22});
  // A child is not activated and gets no minimum-size query; its parent hears of it after WM_MOVE.
  EXPECT_EQ(messagesOf(child),
            (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
                               WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
  // Exactly one notice reaches the parent, and the focus stays with it.
  EXPECT_EQ(messagesOf(top, {WM_PARENTNOTIFY}), std::vector<UINT>{WM_PARENTNOTIFY});
  EXPECT_EQ(GetDlgCtrlID(child), 7);
  EXPECT_EQ(GetFocus(), top);
}

TEST_F(KyWinUserTest, CreateRefusedByTheWindowLeavesNoWindow)
{
  WNDCLASSEX wc;
  // Answering WM_CREATE with -1 refuses the window, so CreateWindowEx must undo what it has built
  // and return null.
  wc.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    return m == WM_CREATE ? -1 : DefWindowProc(w, m, wp, lp);
  };
  wc.lpszClassName = "KyTestRefusing";
  // Static, so that running the test again in the same process does not register the name twice.
  static const ATOM atom = RegisterClassEx(&wc);
  ASSERT_NE(atom, 0);
  EXPECT_EQ(CreateWindowEx(0, "KyTestRefusing", "", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                           nullptr, nullptr),
            nullptr);
  // Asks for the topmost top-level window; null shows that the refused one was not left in the
  // list.
  EXPECT_EQ(GetTopWindow(nullptr), nullptr);
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
}

TEST_F(KyWinUserTest, FocusChangeTellsTheOldWindowFirst)
{
  HWND top = make(WS_OVERLAPPED | WS_VISIBLE);
  HWND a = make(WS_CHILD | WS_VISIBLE, top, 1);
  HWND b = make(WS_CHILD | WS_VISIBLE, top, 2);
  SetFocus(a);
  mSeen.clear();
  // SetFocus returns the window that had the focus before.
  EXPECT_EQ(SetFocus(b), a);
  // Both windows are children of the same active parent, so no activation messages join these two.
  // Each message names the other party in wParam: the loser learns who gains the focus, the gainer
  // who lost it.
  ASSERT_EQ(mSeen.size(), 2u);
  EXPECT_EQ(mSeen[0].window, a);
  EXPECT_EQ(mSeen[0].message, WM_KILLFOCUS);
  EXPECT_EQ(mSeen[0].wParam, reinterpret_cast<WPARAM>(b));
  EXPECT_EQ(mSeen[1].window, b);
  EXPECT_EQ(mSeen[1].message, WM_SETFOCUS);
  EXPECT_EQ(mSeen[1].wParam, reinterpret_cast<WPARAM>(a));
  // Disabling the focused window takes the keyboard from it.
  EnableWindow(b, FALSE);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(KyWinUserTest, DestroyNotifiesParentsFirstAndFreesChildrenFirst)
{
  HWND top = make(WS_OVERLAPPED | WS_VISIBLE);
  HWND a = make(WS_CHILD | WS_VISIBLE, top, 1);
  HWND b = make(WS_CHILD | WS_VISIBLE, a, 2);
  SetFocus(b);
  mSeen.clear();
  DestroyWindow(top);
  // The three windows share one list here, because the order between windows is what is being
  // tested.
  std::vector<std::pair<HWND, UINT>> order;
  for (const Seen& s : mSeen)
    if (s.message == WM_DESTROY || s.message == WM_NCDESTROY || s.message == WM_KILLFOCUS)
      order.push_back({s.window, s.message});
  // The focus goes first, then WM_DESTROY runs from the parent down and WM_NCDESTROY from the
  // innermost child up. A parent handling WM_DESTROY thus still has its children.
  const std::vector<std::pair<HWND, UINT>> expected = {
      {b, WM_KILLFOCUS}, {top, WM_DESTROY}, {a, WM_DESTROY},    {b, WM_DESTROY},
      {b, WM_NCDESTROY}, {a, WM_NCDESTROY}, {top, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
  EXPECT_FALSE(IsWindow(a) || IsWindow(b) || IsWindow(top));
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(GetActiveWindow(), nullptr);
}

struct PosCase {
  const char* name;
  UINT flags;
  // Edges, not a size: {5, 6, 45, 36} is a window of 40 by 30 at 5, 6.
  RECT want;        // in the parent's client area
  bool moveMessage; // WM_MOVE sent
  bool sizeMessage; // WM_SIZE sent
  bool onTop;       // first in z-order afterwards
  bool visible;
};

// Every row makes the same request, 40 by 30 at 5, 6 and on top, of a 10 by 10 window at 0, 0; the
// flags decide which parts of it count. With SWP_NOMOVE, for example, the size alone changes and
// the result is {0, 0, 40, 30}. Only the zOrderOnly row leaves out SWP_NOZORDER, so only there
// does HWND_TOP take effect.
const PosCase kPosCases[] = {
    {"moveAndSize", SWP_NOZORDER, {5, 6, 45, 36}, true, true, false, true},
    {"noMove", SWP_NOMOVE | SWP_NOZORDER, {0, 0, 40, 30}, false, true, false, true},
    {"noSize", SWP_NOSIZE | SWP_NOZORDER, {5, 6, 15, 16}, true, false, false, true},
    {"neither", SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER, {0, 0, 10, 10}, false, false, false, true},
    {"zOrderOnly", SWP_NOMOVE | SWP_NOSIZE, {0, 0, 10, 10}, false, false, true, true},
    {"hide",
     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW,
     {0, 0, 10, 10},
     false,
     false,
     false,
     false},
};

class KyWinSetWindowPos : public KyWinUserTest, public ::testing::WithParamInterface<PosCase> {};

TEST_P(KyWinSetWindowPos, FlagsDecideWhatChanges)
{
  const PosCase& c = GetParam();
  HWND top = make(WS_OVERLAPPED | WS_VISIBLE);
  HWND first = make(WS_CHILD | WS_VISIBLE, top, 1, {0, 0, 10, 10});
  HWND second = make(WS_CHILD | WS_VISIBLE, top, 2, {0, 0, 10, 10});
  // The child made first is on top, so the second starts below it and a rise can be seen.
  ASSERT_EQ(GetWindow(top, GW_CHILD), first);
  mSeen.clear();
  ASSERT_TRUE(SetWindowPos(second, HWND_TOP, 5, 6, 40, 30, c.flags));
  RECT r;
  GetWindowRect(second, &r);
  // GetWindowRect answers in screen coordinates; taking off the screen position of the parent's
  // client corner makes the result comparable with the table.
  POINT origin = {0, 0};
  ClientToScreen(top, &origin);
  OffsetRect(&r, -origin.x, -origin.y);
  EXPECT_TRUE(EqualRect(&r, &c.want))
      << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  const auto seen =
      messagesOf(second, {WM_MOVE, WM_SIZE, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED});
  EXPECT_EQ(std::count(seen.begin(), seen.end(), WM_MOVE), c.moveMessage ? 1 : 0);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), WM_SIZE), c.sizeMessage ? 1 : 0);
  // Expected in every row, even the one where nothing changes, and ahead of any move or size
  // message.
  EXPECT_EQ(seen.front(), WM_WINDOWPOSCHANGING);
  EXPECT_EQ(GetWindow(top, GW_CHILD) == second, c.onTop);
  EXPECT_EQ(IsWindowVisible(second) != 0, c.visible);
}

INSTANTIATE_TEST_SUITE_P(Cases, KyWinSetWindowPos, ::testing::ValuesIn(kPosCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyWinUserTest, PositionChangingHandlerHasTheLastWord)
{
  WNDCLASSEX wc;
  wc.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_WINDOWPOSCHANGING) {
      // lParam points at the request itself, so what the handler writes here is what gets applied.
      auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
      pos->cx = std::max(pos->cx, 100); // a minimum width
      pos->flags |= SWP_NOMOVE;
    }
    return DefWindowProc(w, m, wp, lp);
  };
  wc.lpszClassName = "KyTestMinimum";
  static const ATOM atom = RegisterClassEx(&wc);
  ASSERT_NE(atom, 0);
  HWND w = CreateWindowEx(0, "KyTestMinimum", "", WS_POPUP, 10, 10, 200, 50, nullptr, nullptr,
                          nullptr, nullptr);
  // Asks for 20 by 20 at 300, 300. The handler widens 20 to 100 and forbids the move, so the
  // window stays at 10, 10 and only the height is taken as asked.
  SetWindowPos(w, nullptr, 300, 300, 20, 20, SWP_NOZORDER);
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.right - r.left, 100);
  EXPECT_EQ(r.bottom - r.top, 20);
}

TEST_F(KyWinUserTest, ClientAreaLiesInsideFrameAndCaption)
{
  HWND top = make(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, nullptr, 0, {100, 100, 300, 250});
  HWND child = make(WS_CHILD | WS_BORDER, top, 3, {10, 10, 30, 30});
  POINT p = {0, 0};
  ClientToScreen(child, &p);
  const int frame = GetSystemMetrics(SM_CXDLGFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
  // The window's left edge, its frame, the child's offset in the client area, and one pixel for
  // the child's own border. Downwards the caption is added as well.
  EXPECT_EQ(p.x, 100 + frame + 10 + 1);
  EXPECT_EQ(p.y, 100 + frame + caption + 10 + 1);
  RECT client;
  GetClientRect(top, &client);
  // The frame is taken off on both sides of the 200 wide window; the caption comes off the height
  // once.
  EXPECT_EQ(client.right, 200 - 2 * frame);
  EXPECT_EQ(client.bottom, 150 - 2 * frame - caption);
  POINT back = p;
  ScreenToClient(child, &back);
  EXPECT_EQ(back.x, 0);
  EXPECT_EQ(back.y, 0);
}

TEST_F(KyWinUserTest, TimersFireOnlyAsTheClockAdvances)
{
  HWND w = make(WS_OVERLAPPED);
  const DWORD start = GetTickCount();
  // Each id equals the period asked for, so wParam tells which timer fired.
  SetTimer(w, 20, 20, nullptr);
  SetTimer(w, 750, 750, nullptr);
  SetTimer(w, 5, 5, nullptr); // below the minimum: runs every 10 ms
  EXPECT_TRUE(messagesOf(w, {WM_TIMER}).empty());
  kyWinAdvanceClock(100);
  std::vector<WPARAM> ids;
  for (const Seen& s : mSeen)
    if (s.message == WM_TIMER)
      ids.push_back(s.wParam);
  // In 100 ms the 20 ms timer fires 5 times, the one raised to 10 ms fires 10 times, and the 750
  // ms one is not yet due.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 20u), 5);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 5u), 10);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 750u), 0);
  // At 20 ms both fall due; the one set first fires first.
  EXPECT_EQ(ids[0], 5u);
  EXPECT_EQ(ids[1], 20u);
  EXPECT_EQ(GetTickCount() - start, 100u);
  KillTimer(w, 5);
  // The 20 and 750 timers are still set at this point; the 1000 ms below would be enough to fire
  // both. The list is cleared afterwards because destroying sends messages of its own.
  DestroyWindow(w);
  mSeen.clear();
  kyWinAdvanceClock(1000);
  EXPECT_TRUE(mSeen.empty()); // a destroyed window's timers died with it
}

TEST_F(KyWinUserTest, AWaitForMessagesEndsWhenAWorkerPostsOrTheTimeIsUp)
{
  HWND a = make(WS_OVERLAPPED);
  // Nothing has been posted yet, so the wait runs out after its 1 ms.
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT), WAIT_TIMEOUT);
  std::thread worker([&] {
    // The pause makes it likely that the main thread is already waiting. The result does not
    // depend on it, since a message queued earlier ends the wait too.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    PostMessage(a, WM_APP + 3, 7, 0);
  });
  // Woken by the post, not by the time: the wait would last a minute.
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 60000, QS_ALLINPUT), WAIT_OBJECT_0);
  worker.join();
  // A message already queued answers at once, even without waiting.
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), WAIT_OBJECT_0);
  const void* handle = this;
  // Waiting on a handle is refused even though a message is queued; the handle's value does not
  // matter here.
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &handle, FALSE, 0, QS_ALLINPUT), WAIT_FAILED);
  MSG msg;
  // The waits left the message in the queue, so it can still be fetched.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(KyWinUserTest, PostedMessagesArriveInOrderAndStaleOnesAreDropped)
{
  HWND a = make(WS_OVERLAPPED);
  HWND b = make(WS_OVERLAPPED);
  std::thread worker([&] {
    for (WPARAM i = 0; i < 3; ++i)
      PostMessage(a, WM_APP + 2, i, 0);
  });
  // Joined before the next post, so the worker's three messages are surely in the queue first.
  worker.join();
  PostMessage(b, WM_USER, 0, 0);
  // The message for b is still queued here and must vanish with its window; the loop below may see
  // only a.
  DestroyWindow(b);
  std::vector<WPARAM> got;
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    EXPECT_EQ(msg.hwnd, a);
    got.push_back(msg.wParam);
  }
  EXPECT_EQ(got, (std::vector<WPARAM>{0, 1, 2}));
  PostQuitMessage(3);
  // WM_QUIT makes GetMessage return zero, which ends a message loop, and brings the exit code in
  // wParam.
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_FALSE(
      GetMessage(&msg, nullptr, 0, 0)); // an empty queue ends a loop instead of waiting forever
}

TEST_F(KyWinUserTest, RegisteredMessagesAreSharedByName)
{
  const UINT a = RegisterWindowMessage("qorGrpListMsg_PreEdit");
  // Registered messages start at 0xC000, clear of WM_USER and WM_APP numbers.
  EXPECT_GE(a, 0xC000u);
  // Names are compared without regard to case.
  EXPECT_EQ(RegisterWindowMessage("QORGRPLISTMSG_PREEDIT"), a);
  EXPECT_NE(RegisterWindowMessage("QOR EDIFEX NOTIFY"), a);
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

TEST_F(KyWinUserTest, TextAndWordsRoundTrip)
{
  HWND w = make(WS_OVERLAPPED);
  SetWindowText(w, "Roll-up");
  EXPECT_EQ(kyWinText(w), "Roll-up");
  char small[4];
  // Four bytes hold three characters and the closing zero; the count returned leaves the zero out.
  EXPECT_EQ(GetWindowText(w, small, sizeof small), 3);
  EXPECT_STREQ(small, "Rol");
  SetWindowLongPtr(w, GWLP_USERDATA, 2024);
  EXPECT_EQ(GetWindowLongPtr(w, GWLP_USERDATA), 2024);
  SetProp(w, "QorUi", reinterpret_cast<HANDLE>(5));
  EXPECT_EQ(GetProp(w, "QorUi"), reinterpret_cast<HANDLE>(5));
  // Removing a property hands back its value, and a later lookup finds nothing.
  EXPECT_EQ(RemoveProp(w, "QorUi"), reinterpret_cast<HANDLE>(5));
  EXPECT_EQ(GetProp(w, "QorUi"), nullptr);
}

} // namespace

namespace {

/// The character a key-down message is translated into, if any.
int translatedCharacter(HWND window, UINT key)
{
  MSG down{};
  down.hwnd = window;
  down.message = WM_KEYDOWN;
  down.wParam = key;
  // Translation posts the character as a separate WM_CHAR instead of returning it, hence the look
  // into the queue below. The answer -1 stands for no character.
  if (!TranslateMessage(&down))
    return -1;
  MSG typed{};
  // Filtered to this window and to WM_CHAR, so other queued messages are not mistaken for the
  // character. Removing it keeps the next call from reading it again.
  return PeekMessage(&typed, window, WM_CHAR, WM_CHAR, PM_REMOVE) ? static_cast<int>(typed.wParam)
                                                                  : -1;
}

TEST_F(KyWinUserTest, CtrlWithALetterTypesItsControlCharacter)
{
  HWND window = make(WS_OVERLAPPED | WS_VISIBLE);
  EXPECT_EQ(translatedCharacter(window, 'Z'), 'z');
  kyWinSetKeyDown(VK_CONTROL, true);
  // A control character is the letter's place in the alphabet: Z is the 26th, 0x1A, and A the
  // first, 0x01.
  EXPECT_EQ(translatedCharacter(window, 'Z'), 0x1A);
  EXPECT_EQ(translatedCharacter(window, 'A'), 0x01);
  EXPECT_EQ(translatedCharacter(window, '5'), '5') << "digits stay";
  kyWinSetKeyDown(VK_MENU, true);
  EXPECT_EQ(translatedCharacter(window, 'Z'), 'z') << "Ctrl with Alt is no control character";
  // Both keys are released again, so no held key is left behind by this test.
  kyWinSetKeyDown(VK_MENU, false);
  kyWinSetKeyDown(VK_CONTROL, false);
}

} // namespace
