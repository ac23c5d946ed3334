// KyWinMessage.cpp - sending and posting, the queue, the default window
// procedure, registered messages, timers and the virtual clock.
#include "KyWinMessageHook.h"
#include "KyWinUserInternal.h"
#include "KyWinIcons.h"
#include "KyWinKeys.h"

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstring>
#include <utility>

namespace {

/// Kept apart from the window system's state, as the message filter is: the
/// host installs it once.
KyWinMessageHook& windowMessageHook()
{
  static KyWinMessageHook hook;
  return hook;
}

/// Calls the window's procedure, the hook passed already.
LRESULT deliverToWindow(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w)
    return 0; // a stale handle gets no message: its window is gone
  // The procedure is read before the spy runs, because a spy that destroys the window would leave
  // w pointing at nothing.
  const WNDPROC proc = w->proc;
  if (const auto& spy = kyWinUser().spy)
    spy(handle, message, wParam, lParam);
  return proc(handle, message, wParam, lParam);
}

/// True when the hook ate the message.
bool hookEats(MSG& msg)
{
  // A copy: a hook that sets another hook (or none) must not free itself while it runs.
  const KyWinMessageHook hook = windowMessageHook();
  return msg.hwnd && hook && hook(&msg);
}

} // namespace

// Replaces the hook for the whole process; an empty one turns hooking off, and SendMessage then
// skips building a MSG.
void kyWinSetMessageHook(KyWinMessageHook hook)
{
  windowMessageHook() = std::move(hook);
}

LRESULT SendMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
  kyWinAssertUiThread();
  // Checked before the hook is asked, so the hook isn't shown messages for windows that are gone.
  if (!kyWinWindow(handle))
    return 0;
  if (!windowMessageHook())
    return deliverToWindow(handle, message, wParam, lParam);
  MSG msg;
  msg.hwnd = handle;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = GetTickCount();
  msg.pt = kyWinUser().cursor;
  if (hookEats(msg))
    return 0;
  // The hook may have rewritten the message and its parameters, and those changes are delivered; a
  // changed hwnd or time has no effect here.
  return deliverToWindow(handle, msg.message, msg.wParam, msg.lParam);
}

BOOL PostMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
  auto& state = kyWinUser();
  // Has no UI thread assertion, unlike SendMessage: the lock guards the queue for posts from other
  // threads.
  std::lock_guard lock(state.queueLock);
  // A window handle is checked under the lock: the table is the UI thread's,
  // but looking a value up only reads it.
  if (handle && !state.windows.get(reinterpret_cast<std::uintptr_t>(handle)))
    return FALSE;
  MSG msg;
  msg.hwnd = handle;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = static_cast<DWORD>(state.clock);
  state.queue.push_back(msg);
  // Wakes a MsgWaitForMultipleObjects that sleeps on the queue.
  state.queuePosted.notify_all();
  return TRUE;
}

void PostQuitMessage(int exitCode)
{
  // A null window marks the message as the thread's own, so it isn't dropped when windows go away.
  PostMessage(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}

namespace {

bool matches(const MSG& msg, HWND window, UINT first, UINT last)
{
  // A window filter also lets through messages for that window's children.
  if (window && msg.hwnd != window && !IsChild(window, msg.hwnd))
    return false;
  // Both bounds 0 mean no range at all, not just message 0.
  if (first == 0 && last == 0)
    return true;
  return msg.message >= first && msg.message <= last;
}

/// The first queued message that matches; taken off the queue with PM_REMOVE.
bool takeQueued(MSG& msg, HWND window, UINT first, UINT last, UINT remove)
{
  auto& state = kyWinUser();
  std::lock_guard lock(state.queueLock);
  // Messages for windows that have gone since they were posted are dropped.
  std::erase_if(state.queue, [&](const MSG& m) {
    return m.hwnd && !state.windows.get(reinterpret_cast<std::uintptr_t>(m.hwnd));
  });
  const auto it = std::find_if(state.queue.begin(), state.queue.end(), [&](const MSG& m) {
    // WM_QUIT passes whatever filter is given, so a loop that waits for one window or range still
    // ends.
    return matches(m, window, first, last) || m.message == WM_QUIT;
  });
  if (it == state.queue.end())
    return false;
  msg = *it;
  // Without PM_REMOVE the message stays and the next call finds it again.
  if (remove & PM_REMOVE)
    state.queue.erase(it);
  return true;
}

} // namespace

BOOL PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT remove)
{
  // Only posted messages are found here; timers don't go through the queue but are delivered by
  // kyWinFireDueTimers.
  kyWinAssertUiThread();
  MSG m;
  // The hook sees a posted message once, as it leaves the queue, and outside
  // the queue's lock, since it may post; an eaten one makes way for the next.
  while (takeQueued(m, window, first, last, remove))
    if (!(remove & PM_REMOVE) || !hookEats(m)) {
      if (msg)
        *msg = m;
      return TRUE;
    }
  return FALSE;
}

DWORD MsgWaitForMultipleObjects(DWORD count, const void* const*, BOOL, DWORD milliseconds,
                                DWORD)
{
  // Waiting on kernel handles isn't supported, so a count above 0 fails at once; only the queue
  // can end the wait.
  if (count != 0)
    return WAIT_FAILED;
  auto& state = kyWinUser();
  std::unique_lock lock(state.queueLock);
  // The predicate covers messages posted before the wait began and spurious wakeups. The timeout
  // runs in real time, not on the virtual clock.
  const auto posted = [&state] { return !state.queue.empty(); };
  if (milliseconds == INFINITE)
    state.queuePosted.wait(lock, posted);
  else if (!state.queuePosted.wait_for(lock, std::chrono::milliseconds(milliseconds), posted))
    return WAIT_TIMEOUT;
  return WAIT_OBJECT_0 + count;
}

BOOL GetMessage(MSG* msg, HWND window, UINT first, UINT last)
{
  MSG m;
  // Doesn't block. FALSE means either that WM_QUIT was taken or that nothing matched; the caller
  // can tell by the message, which is cleared in the second case.
  if (!PeekMessage(&m, window, first, last, PM_REMOVE)) {
    // Nothing can arrive while we wait on one thread: end the loop.
    if (msg)
      *msg = MSG{};
    return FALSE;
  }
  if (msg)
    *msg = m;
  return m.message != WM_QUIT;
}

BOOL TranslateMessage(const MSG* msg)
{
  if (!msg || msg->message != WM_KEYDOWN)
    return FALSE;
  const UINT key = static_cast<UINT>(msg->wParam);
  // Stays 0 for keys that type nothing, such as arrows or function keys, and no WM_CHAR is posted
  // for them.
  char c = 0;
  // With Ctrl held a letter types its control character (Ctrl+A is 1), as the keyboard gives it.
  if (key >= 'A' && key <= 'Z' && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0)
    c = static_cast<char>(key - 'A' + 1);
  else if (key >= 'A' && key <= 'Z')
    c = static_cast<char>(std::tolower(static_cast<int>(key)));
  else if ((key >= '0' && key <= '9') || key == VK_SPACE)
    c = static_cast<char>(key);
  else if (key == VK_RETURN || key == VK_ESCAPE || key == VK_BACK || key == VK_TAB)
    c = static_cast<char>(key);
  if (!c)
    return FALSE;
  // Goes to the end of the queue, so messages already waiting are handled before the character.
  return PostMessage(msg->hwnd, WM_CHAR, static_cast<unsigned char>(c), msg->lParam);
}

LRESULT DispatchMessage(const MSG* msg)
{
  if (!msg || !msg->hwnd)
    return 0;
  // A timer's procedure travels in lParam and is called in place of the window's procedure.
  if (msg->message == WM_TIMER && msg->lParam) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
    return 0;
  }
  // The hook saw the message as it left the queue.
  return deliverToWindow(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (!proc)
    return 0;
  // Reports calls passed along to another procedure, as in subclassing; the window's current
  // procedure is left out because deliverToWindow has told the spy about that one.
  if (const auto& spy = kyWinUser().spy; spy && proc != kyWinWindow(window)->proc)
    spy(window, message, wParam, lParam);
  return proc(window, message, wParam, lParam);
}

void kyWinSetMessageSpy(KyWinMessageSpy spy)
{
  kyWinUser().spy = std::move(spy);
}

namespace {

/// Kept apart from the window system's state: a fresh window system keeps the class library's
/// filter.
KyWinMessageFilter& messageFilter()
{
  static KyWinMessageFilter filter;
  return filter;
}

} // namespace

void kyWinSetMessageFilter(KyWinMessageFilter filter)
{
  messageFilter() = std::move(filter);
}

// False for a null message or when no filter is set; otherwise the filter's own answer.
bool kyWinFilterMessage(MSG* msg)
{
  return msg && messageFilter() && messageFilter()(msg);
}

LRESULT DefWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w)
    return 0;
  switch (message) {
  case WM_NCCREATE: {
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    // The window's first text comes from here, so a procedure that handles WM_NCCREATE without
    // calling this one has to set it itself.
    if (cs && cs->lpszName)
      w->text = cs->lpszName;
    return TRUE;
  }
  case WM_SETTEXT:
    w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
    w->needsPaint = true;
    return TRUE;
  case WM_GETTEXT: {
    if (wParam == 0 || !lParam)
      return 0;
    // wParam is the buffer size with the terminator: size 6 for "Settings" copies "Setti" and
    // returns 5.
    const std::size_t n = std::min<std::size_t>(w->text.size(), wParam - 1);
    std::memcpy(reinterpret_cast<char*>(lParam), w->text.data(), n);
    reinterpret_cast<char*>(lParam)[n] = 0;
    return static_cast<LRESULT>(n);
  }
  case WM_GETTEXTLENGTH:
    return static_cast<LRESULT>(w->text.size());
  case WM_SETFONT:
    w->font = reinterpret_cast<HFONT>(wParam);
    // The low word of lParam asks for a repaint with the new font.
    if (LOWORD(static_cast<std::uintptr_t>(lParam)))
      w->needsPaint = true;
    return 0;
  case WM_GETFONT:
    return reinterpret_cast<LRESULT>(w->font);
  case WM_SETICON:
    if (wParam > ICON_BIG)
      return 0;
    // Stores the new icon and hands back the previous one, which the caller may then destroy.
    return reinterpret_cast<LRESULT>(
        std::exchange(w->icons[wParam], reinterpret_cast<HICON>(lParam)));
  case WM_GETICON:
    return wParam <= ICON_BIG ? reinterpret_cast<LRESULT>(w->icons[wParam]) : 0;
  case WM_WINDOWPOSCHANGED: {
    const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
    // WM_SIZE and WM_MOVE are born here, so a procedure that keeps WM_WINDOWPOSCHANGED to itself
    // gets neither.
    if (!(pos->flags & SWP_NOSIZE)) {
      RECT client;
      GetClientRect(handle, &client);
      // The values are those of WM_SIZE: 2 maximized, 1 minimized, 0 restored.
      const WPARAM kind = (w->style & WS_MAXIMIZE) ? 2 : (w->style & WS_MINIMIZE) ? 1 : 0;
      SendMessage(handle, WM_SIZE, kind,
                  MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
    }
    // The WM_SIZE handler may have destroyed the window, so it is checked and looked up again
    // instead of using w.
    if (!(pos->flags & SWP_NOMOVE) && IsWindow(handle)) {
      POINT origin = kyWinClientOrigin(*kyWinWindow(handle));
      // WM_MOVE carries the client origin relative to the parent's client area, or in screen
      // coordinates without a parent.
      if (HWND parent = kyWinWindow(handle)->parent)
        ScreenToClient(parent, &origin);
      SendMessage(handle, WM_MOVE, 0,
                  MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
    }
    return 0;
  }
  case WM_CLOSE:
    DestroyWindow(handle);
    return 0;
  case WM_SYSCOMMAND:
    // The low four bits of a system command are reserved for the system and masked off before
    // comparing.
    if ((wParam & 0xFFF0) == SC_CLOSE)
      SendMessage(handle, WM_CLOSE, 0, 0);
    return 0;
  case WM_ACTIVATE:
    // A minimized window is activated without taking the focus.
    if (LOWORD(wParam) != WA_INACTIVE && !(w->style & WS_MINIMIZE))
      SetFocus(handle);
    return 0;
  case WM_NCACTIVATE:
    w->needsPaint = true;
    return TRUE;
  case WM_ERASEBKGND:
    return kyWinEraseBackground(handle, reinterpret_cast<HDC>(wParam));
  case WM_PAINT:
    // Marks the window as painted even though nothing was drawn; otherwise it would go on asking
    // for WM_PAINT.
    kyWinValidate(handle);
    return 0;
  case WM_NCHITTEST: {
    // The band above the client area of a captioned window is its caption.
    const POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const RECT outer = kyWinScreenRect(*w);
    const bool captioned = (w->style & WS_CAPTION) == WS_CAPTION;
    if (!PtInRect(&outer, at))
      return HTNOWHERE;
    // With the window's top at 100 and its client area starting at 123, a point at y 110 is on the
    // caption and one at 130 in the client area.
    return captioned && at.y < kyWinClientOrigin(*w).y ? HTCAPTION : HTCLIENT;
  }
  case WM_KEYDOWN:
    if (wParam == VK_F1)
      SendMessage(handle, WM_KEYF1, 0, 0);
    return 0;
  case WM_KEYUP:
    // The menu key and Shift+F10 ask for a context menu at no point (-1, -1).
    if (wParam == VK_APPS || (wParam == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000)))
      SendMessage(handle, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(handle), -1);
    return 0;
  case WM_KEYF1: {
    HELPINFO info;
    info.iCtrlId = GetDlgCtrlID(handle);
    info.hItemHandle = handle;
    // info lives on this stack frame, which is fine only because the message is sent and not
    // posted; a handler must not keep the pointer.
    SendMessage(handle, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    return 0;
  }
  case WM_HELP:
  case WM_CONTEXTMENU:
  case WM_MOUSEWHEEL:
  case WM_SETCURSOR:
    // Children pass these up until a window handles them.
    if ((w->style & WS_CHILD) && w->parent)
      return SendMessage(w->parent, message,
                         message == WM_CONTEXTMENU || message == WM_SETCURSOR ? wParam : wParam,
                         lParam);
    return 0;
  case WM_MOUSEACTIVATE:
    return 1; // MA_ACTIVATE
  default:
    return 0;
  }
}

UINT RegisterWindowMessage(const char* name)
{
  if (!name || !*name)
    return 0;
  std::string key(name);
  // Names are compared without regard to case, so "MyMsg" and "MYMSG" share one number.
  for (char& c : key)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  auto& table = kyWinUser().registeredMessages;
  const auto it = table.find(key);
  if (it != table.end())
    return it->second;
  // Numbers follow the table's size: the first name gets 0xC000, the third 0xC002. They stay
  // unique only as long as entries aren't removed.
  const UINT number = 0xC000 + static_cast<UINT>(table.size());
  table.emplace(key, number);
  return number;
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
  auto& state = kyWinUser();
  if (window && !kyWinWindow(window))
    return 0;
  if (!window) {
    // A timer without a window gets a fresh id of its own.
    UINT_PTR next = 1;
    // One above the highest id among the windowless timers: with 1 and 4 in use the next is 5.
    for (const KyWinTimer& t : state.timers)
      if (!t.window)
        next = std::max(next, t.id + 1);
    id = next;
  }
  // Setting a timer again for the same window and id replaces it and starts its interval anew.
  std::erase_if(state.timers,
                [&](const KyWinTimer& t) { return t.window == window && t.id == id; });
  KyWinTimer timer;
  timer.window = window;
  timer.id = id;
  // The lower bound also keeps kyWinFireDueTimers finite: with an interval of 0 a timer would stay
  // due after each firing.
  timer.elapse = std::max(elapse, USER_TIMER_MINIMUM);
  timer.proc = proc;
  timer.due = state.clock + timer.elapse;
  state.timers.push_back(timer);
  return window ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
  auto& timers = kyWinUser().timers;
  return std::erase_if(timers,
                       [&](const KyWinTimer& t) { return t.window == window && t.id == id; }) > 0;
}

DWORD GetTickCount()
{
  return static_cast<DWORD>(kyWinUser().clock);
}

std::uint64_t kyWinNextTimerDue()
{
  // 0 stands for no timers, which kyWinAdvanceClock relies on to stop.
  std::uint64_t due = 0;
  for (const KyWinTimer& t : kyWinUser().timers)
    if (due == 0 || t.due < due)
      due = t.due;
  return due;
}

void kyWinFireDueTimers()
{
  auto& state = kyWinUser();
  while (true) {
    // The earliest due timer first; among equals the one set first.
    auto it =
        std::min_element(state.timers.begin(), state.timers.end(),
                         [](const KyWinTimer& a, const KyWinTimer& b) { return a.due < b.due; });
    if (it == state.timers.end() || it->due > state.clock)
      return;
    // Copied because the procedure or handler may set or kill timers, which would invalidate the
    // iterator.
    const KyWinTimer fired = *it;
    // Moved on before the call, and from the due time rather than the clock, so no interval is
    // lost: due at 100, every 50, with the clock at 230, it fires for 100, 150 and 200 and is next
    // due at 250.
    it->due += it->elapse;
    MSG msg;
    msg.hwnd = fired.window;
    msg.message = WM_TIMER;
    msg.wParam = fired.id;
    msg.lParam = reinterpret_cast<LPARAM>(fired.proc);
    msg.time = static_cast<DWORD>(fired.due);
    // A timer with a procedure is called directly and the hook isn't asked; one without goes to
    // its window unless the hook eats it.
    if (fired.proc)
      fired.proc(fired.window, WM_TIMER, fired.id, msg.time);
    else if (!hookEats(msg))
      DispatchMessage(&msg);
  }
}

void kyWinAdvanceClock(DWORD milliseconds)
{
  auto& state = kyWinUser();
  const std::uint64_t target = state.clock + milliseconds;
  while (true) {
    const std::uint64_t due = kyWinNextTimerDue();
    if (due == 0 || due > target)
      break;
    // The clock stops at each due time so handlers see that time in GetTickCount. From 1000,
    // advancing 100 with a timer every 40 stops at 1040 and 1080, then ends at 1100. The max keeps
    // an overdue timer from turning the clock back.
    state.clock = std::max(state.clock, due);
    kyWinFireDueTimers();
  }
  state.clock = target;
}

short GetKeyState(int key)
{
  const auto& keys = kyWinUser().keysDown;
  const auto it = keys.find(key);
  // The high bit makes the short negative, so both the "< 0" and the "& 0x8000" tests work; the
  // toggle bit isn't kept.
  return it != keys.end() && it->second ? static_cast<short>(0x8000) : 0;
}

short GetAsyncKeyState(int key)
{
  // Keys come from the same table kyWinSetKeyDown fills, so there is no difference between the
  // queued and the immediate state.
  return GetKeyState(key);
}

void kyWinSetKeyDown(int key, bool down)
{
  kyWinUser().keysDown[key] = down;
}

namespace {
bool cursorOverTracker(HWND tracker, POINT at)
{
  const HWND under = WindowFromPoint(at);
  // Being over a child still counts as being over the tracker, so moving onto a child causes no
  // WM_MOUSELEAVE.
  return under && (under == tracker || IsChild(tracker, under));
}
} // namespace

BOOL GetCursorPos(POINT* point)
{
  if (!point)
    return FALSE;
  *point = kyWinUser().cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
  auto& state = kyWinUser();
  state.cursor = {x, y};
  auto& trackers = state.mouseTrackers;
  for (auto it = trackers.begin(); it != trackers.end();) {
    if (!IsWindow(*it)) {
      it = trackers.erase(it);
    } else if (!cursorOverTracker(*it, state.cursor)) {
      // Posted, so no handler runs and changes the tracker list during this loop. The entry is
      // then erased: one request yields one WM_MOUSELEAVE, and the window must ask again.
      PostMessage(*it, WM_MOUSELEAVE, 0, 0);
      it = trackers.erase(it);
    } else {
      ++it;
    }
  }
  return TRUE;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track)
{
  // Only leave tracking is supported; a request without TME_LEAVE fails.
  if (!track || !(track->dwFlags & TME_LEAVE) || !IsWindow(track->hwndTrack))
    return FALSE;
  auto& state = kyWinUser();
  auto& trackers = state.mouseTrackers;
  const auto found = std::find(trackers.begin(), trackers.end(), track->hwndTrack);
  if (track->dwFlags & TME_CANCEL) {
    if (found != trackers.end())
      trackers.erase(found);
    return TRUE;
  }
  // With the cursor already outside, the leave is reported at once and no tracking is kept, since
  // no later move would cross the border.
  if (!cursorOverTracker(track->hwndTrack, state.cursor)) {
    PostMessage(track->hwndTrack, WM_MOUSELEAVE, 0, 0);
    if (found != trackers.end())
      trackers.erase(found);
  } else if (found == trackers.end()) {
    // Added only when not yet listed, so repeated requests still give a single leave message.
    trackers.push_back(track->hwndTrack);
  }
  return TRUE;
}

namespace {
int& speakerBeepCount()
{
  static int beeps = 0;
  return beeps;
}
} // namespace

BOOL MessageBeep(UINT)
{
  ++speakerBeepCount();
  return TRUE;
}

BOOL Beep(DWORD frequency, DWORD)
{
  // The range Beep accepts, in hertz; outside it nothing is counted.
  if (frequency < 37 || frequency > 32767)
    return FALSE;
  ++speakerBeepCount();
  return TRUE;
}

int kyWinTakeBeeps()
{
  // Reading resets the count, so each call tells the beeps since the one before.
  return std::exchange(speakerBeepCount(), 0);
}
