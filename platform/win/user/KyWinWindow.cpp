// KyWinWindow.cpp - window classes, creating and destroying windows, their
// words, texts, geometry, z-order, focus, activation and capture.
#include "KyWinUserInternal.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cstring>
#include <utility>

#include "KyWinGdi.h"
#include "KyWinMenu.h"

namespace {

// Makes the key of the class map, so that "Button" and "BUTTON" name one class. The cast to
// unsigned char is needed because toupper is undefined for negative values, which a plain char
// above 127 can have. Callers rule out a null name first.
std::string upper(std::string_view name)
{
  std::string out(name);
  for (char& c : out)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The z-order list a window stands in: its parent's children, or the top-level list when it has no
// parent. The result refers to the live list, so don't hold it across a SendMessage, whose handler
// may destroy the parent or change the list.
std::vector<HWND>& siblings(KyWinWindow& w)
{
  KyWinWindow* parent = kyWinWindow(w.parent);
  return parent ? parent->children : kyWinUser().topLevels;
}

// Goes by the style, not by the parent field. SetParent keeps the two in step, and
// SetWindowLongPtr doesn't let a caller change WS_CHILD.
bool isTopLevel(const KyWinWindow& w)
{
  return !(w.style & WS_CHILD);
}

// Climbs through parents and stops at the first window that isn't a child. Owners aren't followed,
// so an owned popup is its own top level. Null for a null or stale handle.
HWND topLevelOf(HWND handle)
{
  KyWinWindow* w = kyWinWindow(handle);
  while (w && (w->style & WS_CHILD) && w->parent)
    w = kyWinWindow(w->parent);
  return w ? w->handle : nullptr;
}

// Packs the event in the low word and the child's id, cut to 16 bits, in the high word. The
// parent's handler may destroy the child, so w must not be used after the send.
void notifyParent(KyWinWindow& w, UINT event)
{
  if (!(w.style & WS_CHILD) || (w.exStyle & WS_EX_NOPARENTNOTIFY) || !w.parent)
    return;
  SendMessage(w.parent, WM_PARENTNOTIFY,
              MAKEWPARAM(static_cast<WORD>(event), static_cast<WORD>(w.id)),
              reinterpret_cast<LPARAM>(w.handle));
}

/// Places a window in its sibling list by an insert-after value.
void placeInZOrder(KyWinWindow& w, HWND after)
{
  std::vector<HWND>& list = siblings(w);
  // Taken out first, so that the window can't be listed twice and the positions found below aren't
  // shifted by its removal.
  std::erase(list, w.handle);
  if (after == HWND_TOPMOST)
    w.exStyle |= WS_EX_TOPMOST;
  else if (after == HWND_NOTOPMOST)
    w.exStyle &= ~WS_EX_TOPMOST;
  // The border between the topmost windows and the rest. With a list of T1, T2, A, B, where the T
  // windows are topmost, a plain window sent to HWND_TOP lands at index 2, between T2 and A; a
  // topmost one goes before T1.
  auto firstPlain = std::find_if(list.begin(), list.end(), [](HWND h) {
    const KyWinWindow* s = kyWinWindow(h);
    return !s || !(s->exStyle & WS_EX_TOPMOST);
  });
  if (after == HWND_BOTTOM) {
    list.push_back(w.handle);
  } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    // Topmost windows stay above the others.
    list.insert((w.exStyle & WS_EX_TOPMOST) ? list.begin() : firstPlain, w.handle);
  } else {
    // Goes directly below the given window. One that isn't in this sibling list isn't found, and
    // the window then goes to the front.
    auto it = std::find(list.begin(), list.end(), after);
    list.insert(it == list.end() ? list.begin() : it + 1, w.handle);
  }
}

// Declared ahead because CreateWindowEx, which comes before the definition, needs it to undo a
// refused creation.
void destroyTree(HWND handle);

/// A control that lays itself out by its style (a list view's header) hears of a change.
void tellStyleChanged(HWND handle, int which, DWORD before, DWORD after)
{
  // Writing back the style a window already has sends nothing. Otherwise the structure can live on
  // the stack, as SendMessage returns after the handler has finished with it.
  if (before == after)
    return;
  STYLESTRUCT change;
  change.styleOld = before;
  change.styleNew = after;
  SendMessage(handle, WM_STYLECHANGED, static_cast<WPARAM>(which),
              reinterpret_cast<LPARAM>(&change));
}

} // namespace

// The state is built on the first call, and its uiThread member takes the thread of that call. The
// first use of the window system must therefore come from the thread that is to own the windows,
// or the assertions in kyWinAssertUiThread compare with the wrong one.
KyWinUserState& kyWinUser()
{
  static KyWinUserState state;
  // Registering calls back here; the flag is set first so that ends at once.
  if (!state.systemClassesRegistered) {
    state.systemClassesRegistered = true;
    kyWinRegisterSystemClasses();
  }
  return state;
}

// An assert, so the check disappears in builds with NDEBUG defined.
void kyWinAssertUiThread()
{
  assert(std::this_thread::get_id() == kyWinUser().uiThread && "window call from a worker thread");
}

// A null handle gives null without an error, which lets callers pass an empty parent or owner; a
// stale one also sets ERROR_INVALID_WINDOW_HANDLE. A handler may destroy the window, so after a
// SendMessage look the handle up again instead of keeping the pointer.
KyWinWindow* kyWinWindow(HWND handle)
{
  KyWinWindow* w = kyWinUser().windows.get(reinterpret_cast<std::uintptr_t>(handle));
  if (!w && handle)
    kyWinUser().lastError = ERROR_INVALID_WINDOW_HANDLE;
  return w;
}

DWORD GetLastError()
{
  return kyWinUser().lastError;
}
void SetLastError(DWORD error)
{
  kyWinUser().lastError = error;
}

// Takes one frame width, the first that applies of sizing frame, dialog frame and border, then
// adds an edge to it. The caption, menu bar and scroll bars widen one side each. GetClientRect,
// kyWinClientOrigin and AdjustWindowRectEx all rely on this, which keeps their answers consistent.
RECT kyWinFrameInsets(const KyWinWindow& w)
{
  int frame = 0;
  if (w.style & WS_THICKFRAME)
    frame = GetSystemMetrics(SM_CXFRAME);
  else if ((w.style & WS_DLGFRAME) || (w.exStyle & WS_EX_DLGMODALFRAME))
    frame = GetSystemMetrics(SM_CXDLGFRAME);
  else if (w.style & WS_BORDER)
    frame = GetSystemMetrics(SM_CXBORDER);
  if (w.exStyle & WS_EX_CLIENTEDGE)
    frame += GetSystemMetrics(SM_CXEDGE);
  else if (w.exStyle & WS_EX_STATICEDGE)
    frame += GetSystemMetrics(SM_CXBORDER);
  RECT insets = {frame, frame, frame, frame};
  if ((w.style & WS_CAPTION) == WS_CAPTION)
    insets.top += (w.exStyle & WS_EX_TOOLWINDOW) ? GetSystemMetrics(SM_CYSMCAPTION)
                                                 : GetSystemMetrics(SM_CYCAPTION);
  // A menu bar takes room on top-level windows alone. The style is checked as well because
  // SetParent can turn a window that has a menu into a child.
  if (w.menu && isTopLevel(w))
    insets.top += GetSystemMetrics(SM_CYMENU);
  if (w.style & WS_VSCROLL)
    insets.right += GetSystemMetrics(SM_CXVSCROLL);
  if (w.style & WS_HSCROLL)
    insets.bottom += GetSystemMetrics(SM_CYHSCROLL);
  return insets;
}

// Calls kyWinClientOrigin for the parent, which calls back here, and so climbs until it meets a
// window that isn't a child. With a parent whose client area starts at (104, 130), a child at (10,
// 20) gets the screen position (114, 150). A top-level rect is in screen coordinates already.
RECT kyWinScreenRect(const KyWinWindow& w)
{
  RECT r = w.rect;
  if (const KyWinWindow* parent = kyWinWindow(w.parent); parent && (w.style & WS_CHILD)) {
    const POINT o = kyWinClientOrigin(*parent);
    OffsetRect(&r, o.x, o.y);
  }
  return r;
}

POINT kyWinClientOrigin(const KyWinWindow& w)
{
  const RECT screen = kyWinScreenRect(w);
  const RECT insets = kyWinFrameInsets(w);
  return {screen.left + insets.left, screen.top + insets.top};
}

// Refuses a missing name or procedure without setting an error, and a name in use, in whatever
// case, with ERROR_CLASS_ALREADY_EXISTS. The strings are copied, so the caller's structure may go
// away afterwards.
ATOM RegisterClassEx(const WNDCLASSEX* wc)
{
  if (!wc || !wc->lpszClassName || !*wc->lpszClassName || !wc->lpfnWndProc)
    return 0;
  auto& classes = kyWinUser().classes;
  const std::string key = upper(wc->lpszClassName);
  if (classes.count(key)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  // Windows hold a plain pointer to this record, so it must stay where it is while one of them
  // lives; UnregisterClass sees to that.
  auto c = std::make_unique<KyWinClass>();
  c->name = wc->lpszClassName;
  c->style = wc->style;
  c->proc = wc->lpfnWndProc;
  c->wndExtra = std::max(wc->cbWndExtra, 0);
  c->background = wc->hbrBackground;
  c->cursor = wc->hCursor;
  c->icon = wc->hIcon;
  classes[key] = std::move(c);
  return static_cast<ATOM>(0xC000 + classes.size());
}

BOOL UnregisterClass(const char* name, HINSTANCE)
{
  if (!name)
    return FALSE;
  auto& state = kyWinUser();
  const auto it = state.classes.find(upper(name));
  if (it == state.classes.end())
    return FALSE;
  bool inUse = false;
  // Looks through the whole window table, since a class keeps no count of its windows. Erasing a
  // class in use would leave their windowClass pointers dangling.
  state.windows.forEach([&](std::uintptr_t, const KyWinWindow& w) {
    inUse = inUse || w.windowClass == it->second.get();
  });
  if (inUse)
    return FALSE; // windows of the class still live
  state.classes.erase(it);
  return TRUE;
}

// Fills a structure that can be altered and registered under a new name, which is how a class is
// derived from a system one. The HINSTANCE isn't looked at: classes are found by name alone.
BOOL GetClassInfoEx(HINSTANCE, const char* name, WNDCLASSEX* out)
{
  if (!name || !out)
    return FALSE;
  const auto it = kyWinUser().classes.find(upper(name));
  if (it == kyWinUser().classes.end()) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return FALSE;
  }
  const KyWinClass& c = *it->second;
  *out = WNDCLASSEX{};
  out->style = c.style;
  out->lpfnWndProc = c.proc;
  out->cbWndExtra = c.wndExtra;
  out->hbrBackground = c.background;
  out->hCursor = c.cursor;
  out->hIcon = c.icon;
  // Points into the class record, so it is good until the class is unregistered.
  out->lpszClassName = c.name.c_str();
  return TRUE;
}

// Copies at most size - 1 characters and always ends them with a zero: "Button" into a buffer of 4
// gives "But" and the answer 3.
int GetClassName(HWND handle, char* name, int size)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w || !name || size <= 0)
    return 0;
  const std::string& n = w->windowClass->name;
  const int count = std::min<int>(static_cast<int>(n.size()), size - 1);
  std::memcpy(name, n.data(), count);
  name[count] = 0;
  return count;
}

namespace {

/// Kept apart from the window system's state: a fresh window system keeps the class library's hook.
KyWinCreationHook& creationHook()
{
  static KyWinCreationHook hook;
  return hook;
}

} // namespace

// An empty function switches the hook off, as CreateWindowEx tests it before calling.
void kyWinSetCreationHook(KyWinCreationHook hook)
{
  creationHook() = std::move(hook);
}

// Puts the window into the table and its sibling list first, so that handlers can already use the
// handle, then sends WM_GETMINMAXINFO (top-level windows), WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE,
// WM_SIZE and WM_MOVE, notifies the parent and at last shows the window. A handler may destroy the
// window on the way; the answer is then null.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* text, DWORD style, int x,
                    int y, int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                    void* param)
{
  kyWinAssertUiThread();
  auto& state = kyWinUser();
  const auto it = className ? state.classes.find(upper(className)) : state.classes.end();
  if (it == state.classes.end()) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  if (parent && !kyWinWindow(parent))
    return nullptr;
  if ((style & WS_CHILD) && !parent)
    return nullptr; // a child needs its parent
  auto w = std::make_unique<KyWinWindow>();
  w->windowClass = it->second.get();
  w->proc = w->windowClass->proc;
  w->style = style & ~WS_VISIBLE; // shown at the end, with the messages of showing
  w->exStyle = exStyle;
  w->instance = instance;
  // Rounds the bytes up to whole 8-byte slots: 12 extra bytes give (12 + 7) / 8 = 2 slots, reached
  // with the indexes 0 and 8.
  w->extra.assign((w->windowClass->wndExtra + 7) / 8, 0);
  // The same argument is a control id for a child and a menu for a top-level window.
  if (style & WS_CHILD) {
    w->parent = parent;
    w->id = static_cast<LONG_PTR>(reinterpret_cast<std::uintptr_t>(menuOrId));
  } else {
    // An owner is a top-level window, so a control passed as the parent stands for the window it
    // sits in.
    w->owner = parent ? topLevelOf(parent) : nullptr;
    w->menu = menuOrId;
  }
  // Negative sizes count as 0, which keeps right and bottom from falling before left and top. The
  // CREATESTRUCT below still carries the sizes as the caller gave them.
  w->rect = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
  w->normalRect = w->rect;
  // The table takes over the record and w is empty afterwards. The handle exists only from here
  // on, which is why the record learns its own handle after being added.
  const HWND handle = reinterpret_cast<HWND>(state.windows.add(std::move(w)));
  KyWinWindow* window = kyWinWindow(handle);
  window->handle = handle;
  // Children line up in creation order (the first on top, as tab order
  // expects); a new top-level window comes to the front.
  placeInZOrder(*window, (style & WS_CHILD)          ? HWND_BOTTOM
                         : (exStyle & WS_EX_TOPMOST) ? HWND_TOPMOST
                                                     : HWND_TOP);

  // The hook must run before the first message, so that the class library's object is bound when
  // WM_GETMINMAXINFO or WM_NCCREATE arrives.
  if (creationHook())
    creationHook()(handle);
  CREATESTRUCT cs;
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menuOrId;
  cs.hwndParent = parent;
  cs.x = x;
  cs.y = y;
  cs.cx = width;
  cs.cy = height;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = text;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;
  if (!(style & WS_CHILD)) {
    MINMAXINFO info;
    info.ptMaxSize = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    info.ptMaxTrackSize = info.ptMaxSize;
    SendMessage(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  }
  // A refusal here frees the window directly, without the hiding, activation changes and parent
  // notice of DestroyWindow; it has been neither shown nor announced yet.
  if (!SendMessage(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    destroyTree(handle);
    return nullptr;
  }
  RECT calc = window->rect;
  SendMessage(handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&calc));
  if (SendMessage(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  // A WM_CREATE handler can destroy its window and still answer 0.
  if (!IsWindow(handle))
    return nullptr;
  RECT client;
  GetClientRect(handle, &client);
  SendMessage(handle, WM_SIZE, 0,
              MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
  window = kyWinWindow(handle);
  if (!window)
    return nullptr;
  // WM_MOVE reports the client area's corner, for a child relative to the parent's client area. A
  // child at (10, 20) with a frame 2 wide reports (12, 22).
  const POINT origin = kyWinClientOrigin(*window);
  POINT local = origin;
  if (window->parent && (window->style & WS_CHILD))
    ScreenToClient(window->parent, &local);
  SendMessage(handle, WM_MOVE, 0,
              MAKELPARAM(static_cast<WORD>(local.x), static_cast<WORD>(local.y)));
  if (KyWinWindow* created = kyWinWindow(handle))
    notifyParent(*created, WM_CREATE);
  // The style bit was held back until now, so ShowWindow sees a hidden window and goes through the
  // messages of showing and, for a top-level window, activation.
  if ((style & WS_VISIBLE) && IsWindow(handle))
    ShowWindow(handle, SW_SHOW);
  return IsWindow(handle) ? handle : nullptr;
}

namespace {

// Tells a window first and then its children, while all of them still exist. The caller marks the
// top window as destroying; children are marked here before their message, so a DestroyWindow from
// their handler returns at once and none hears WM_DESTROY twice.
void sendDestroy(HWND handle)
{
  SendMessage(handle, WM_DESTROY, 0, 0);
  KyWinWindow* w = kyWinWindow(handle);
  if (!w)
    return;
  // A copy, as handlers may add or remove children during the walk.
  const std::vector<HWND> children = w->children;
  for (HWND child : children)
    if (KyWinWindow* c = kyWinWindow(child); c && !c->destroying) {
      c->destroying = true;
      sendDestroy(child);
    }
}

// Frees children before their parent. Each window gets WM_NCDESTROY while its record still exists;
// then whatever refers to the handle here (timers, focus, capture, activation, sibling list,
// menus) is cleared, and the record goes last.
void freeTree(HWND handle)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w)
    return;
  const std::vector<HWND> children = w->children;
  for (HWND child : children)
    freeTree(child);
  SendMessage(handle, WM_NCDESTROY, 0, 0);
  w = kyWinWindow(handle);
  if (!w)
    return;
  auto& state = kyWinUser();
  std::erase_if(state.timers, [&](const KyWinTimer& t) { return t.window == handle; });
  // Cleared without messages: a window this far gone isn't told that it lost the focus, the
  // capture or its activation.
  if (state.focus == handle)
    state.focus = nullptr;
  if (state.capture == handle)
    state.capture = nullptr;
  if (state.active == handle)
    state.active = nullptr;
  // Needs w->parent to find the list, so it must come before the record is removed.
  std::erase(siblings(*w), handle);
  if (w->systemMenu)
    DestroyMenu(w->systemMenu);
  if (IsMenu(w->menu) && !(w->style & WS_CHILD))
    DestroyMenu(w->menu); // a window's menu bar goes with it
  state.windows.remove(reinterpret_cast<std::uintptr_t>(handle));
}

// Two passes over the tree. For a dialog D with a button B the order is WM_DESTROY to D,
// WM_DESTROY to B, WM_NCDESTROY to B, WM_NCDESTROY to D, so a WM_DESTROY handler in D can still
// read its controls.
void destroyTree(HWND handle)
{
  if (KyWinWindow* w = kyWinWindow(handle))
    w->destroying = true;
  sendDestroy(handle);
  freeTree(handle);
}

/// The next top-level window to take activation when `leaving` goes.
HWND nextActive(HWND leaving)
{
  KyWinWindow* w = kyWinWindow(leaving);
  // The owner comes first, so that closing a dialog gives activation back to the window it belongs
  // to. Otherwise the frontmost visible and enabled window takes it.
  if (w && w->owner && IsWindowVisible(w->owner) && IsWindowEnabled(w->owner))
    return w->owner;
  for (HWND h : kyWinUser().topLevels)
    if (h != leaving && IsWindowVisible(h) && IsWindowEnabled(h) && !kyWinWindow(h)->destroying)
      return h;
  return nullptr;
}

/// Moves focus and activation off a window that hides, goes or is disabled.
void leaveWindow(HWND handle)
{
  auto& state = kyWinUser();
  if (state.focus && (state.focus == handle || IsChild(handle, state.focus))) {
    KyWinWindow* w = kyWinWindow(handle);
    // A child hands the focus up to its parent. A top-level window has no parent to give it to,
    // and focus becomes null until the next activation sets it.
    const HWND parent = w && (w->style & WS_CHILD) ? w->parent : nullptr;
    SetFocus(parent && !kyWinWindow(parent)->destroying ? parent : nullptr);
  }
  if (state.capture && (state.capture == handle || IsChild(handle, state.capture)))
    ReleaseCapture();
  if (state.active == handle) {
    // With a successor, SetActiveWindow sends the deactivation messages to the leaving window.
    // Without one they are sent here, after active is cleared, so that a handler asking
    // GetActiveWindow gets null.
    const HWND next = nextActive(handle);
    if (next)
      SetActiveWindow(next);
    else {
      state.active = nullptr;
      SendMessage(handle, WM_NCACTIVATE, FALSE, 0);
      SendMessage(handle, WM_ACTIVATE, WA_INACTIVE, 0);
      if (state.focus && topLevelOf(state.focus) == handle)
        SetFocus(nullptr);
    }
  }
}

} // namespace

// Destroys owned windows, hides the window, moves focus and activation away, notifies the parent
// and then takes the tree down. The handle is looked up again between the steps, because the
// handlers they run may destroy the window themselves.
BOOL DestroyWindow(HWND handle)
{
  kyWinAssertUiThread();
  KyWinWindow* w = kyWinWindow(handle);
  if (!w)
    return FALSE;
  // A handler that destroys its window again during destruction ends here; the call already
  // running finishes the work.
  if (w->destroying)
    return TRUE;
  // Owned windows go first.
  std::vector<HWND> owned;
  // Collects the handles first, as destroying windows inside forEach would change the table being
  // walked.
  kyWinUser().windows.forEach([&](std::uintptr_t, const KyWinWindow& o) {
    if (o.owner == handle)
      owned.push_back(o.handle);
  });
  for (HWND o : owned)
    DestroyWindow(o);
  w = kyWinWindow(handle);
  if (!w)
    return TRUE;
  if (w->style & WS_VISIBLE)
    SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  w = kyWinWindow(handle);
  if (!w)
    return TRUE;
  // Marked after hiding and before focus and activation move, so that nextActive and nested
  // DestroyWindow calls pass over it. Hiding has moved them for a visible window; the call below
  // also serves a window that had the focus without being visible.
  w->destroying = true;
  leaveWindow(handle);
  if (KyWinWindow* again = kyWinWindow(handle))
    notifyParent(*again, WM_DESTROY);
  destroyTree(handle);
  return TRUE;
}

// Takes the windows down by DestroyWindow, so their procedures hear the usual messages and free
// their own data. The loop ends because each call removes the front window, so don't call this
// from a handler of a window being destroyed. Window classes, the clock and the message spy stay
// as they are.
void kyWinResetUser()
{
  auto& state = kyWinUser();
  while (!state.topLevels.empty())
    DestroyWindow(state.topLevels.front());
  std::lock_guard lock(state.queueLock);
  state.queue.clear();
  state.timers.clear();
  state.focus = state.active = state.capture = nullptr;
  state.modalDepth = 0;
  state.cursor = {-1, -1};
  state.mouseTrackers.clear();
}

// Asks the table directly instead of kyWinWindow, so that testing a stale handle leaves the last
// error alone.
BOOL IsWindow(HWND handle)
{
  const KyWinWindow* w = kyWinUser().windows.get(reinterpret_cast<std::uintptr_t>(handle));
  return w != nullptr;
}

// A child counts as visible when it and each parent above it have WS_VISIBLE. The climb stops at
// the top-level window, so a hidden owner makes no difference.
BOOL IsWindowVisible(HWND handle)
{
  for (KyWinWindow* w = kyWinWindow(handle); w;
       w = (w->style & WS_CHILD) ? kyWinWindow(w->parent) : nullptr)
    if (!(w->style & WS_VISIBLE))
      return FALSE;
  return IsWindow(handle);
}

// Looks at the window's own bit alone; a control in a disabled dialog still answers TRUE.
BOOL IsWindowEnabled(HWND handle)
{
  KyWinWindow* w = kyWinWindow(handle);
  return w && !(w->style & WS_DISABLED);
}

// Answers whether the window was disabled before, not whether the call succeeded. Asking for the
// state it already has sends no WM_ENABLE.
BOOL EnableWindow(HWND handle, BOOL enable)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w)
    return FALSE;
  const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  if (wasDisabled == !enable)
    return wasDisabled;
  if (!enable) {
    w->style |= WS_DISABLED;
    // A disabled window can't keep the keyboard.
    auto& state = kyWinUser();
    if (state.focus && (state.focus == handle || IsChild(handle, state.focus)))
      SetFocus(nullptr);
  } else {
    w->style &= ~WS_DISABLED;
  }
  SendMessage(handle, WM_ENABLE, enable ? TRUE : FALSE, 0);
  if (KyWinWindow* again = kyWinWindow(handle))
    again->needsPaint = true;
  return wasDisabled;
}

// Answers whether the window was visible before. Visibility, size and activation are changed
// through SetWindowPos; this method picks its flags and target and sends WM_SHOWWINDOW when the
// visibility changes.
BOOL ShowWindow(HWND handle, int command)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w)
    return FALSE;
  const BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  const bool show = command != SW_HIDE;
  UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
  if (command == SW_SHOWNA || command == SW_SHOWNOACTIVATE || command == SW_HIDE ||
      command == SW_MINIMIZE || (w->style & WS_CHILD))
    flags |= SWP_NOACTIVATE;
  if (command == SW_SHOWMAXIMIZED || command == SW_MINIMIZE || command == SW_SHOWMINIMIZED ||
      command == SW_RESTORE) {
    // The normal rectangle is saved from the plain state alone. If a minimized window is then
    // maximized, saving again would record the small rectangle, and SW_RESTORE would bring that
    // one back.
    const bool wasPlain = !(w->style & (WS_MAXIMIZE | WS_MINIMIZE));
    if (wasPlain)
      w->normalRect = w->rect;
    w->style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
    RECT target = w->normalRect;
    if (command == SW_SHOWMAXIMIZED) {
      w->style |= WS_MAXIMIZE;
      target = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    } else if (command != SW_RESTORE) {
      w->style |= WS_MINIMIZE;
      target = {w->rect.left, w->rect.top, w->rect.left + 160,
                w->rect.top + GetSystemMetrics(SM_CYCAPTION) + 6};
    }
    flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
    // Already visible: just the rectangle changes, so no WM_SHOWWINDOW is sent.
    if (wasVisible == show)
      return SetWindowPos(handle, nullptr, target.left, target.top, target.right - target.left,
                          target.bottom - target.top, flags) &&
             wasVisible;
    SendMessage(handle, WM_SHOWWINDOW, show, 0);
    SetWindowPos(handle, nullptr, target.left, target.top, target.right - target.left,
                 target.bottom - target.top, flags | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    return wasVisible;
  }
  if (wasVisible == show)
    return wasVisible;
  SendMessage(handle, WM_SHOWWINDOW, show, 0);
  SetWindowPos(handle, nullptr, 0, 0, 0, 0, flags | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  return wasVisible;
}

BOOL IsIconic(HWND handle)
{
  KyWinWindow* w = kyWinWindow(handle);
  return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND handle)
{
  KyWinWindow* w = kyWinWindow(handle);
  return w && (w->style & WS_MAXIMIZE);
}

// Two relations in one answer: the parent of a child, the owner of a top-level window. GetAncestor
// with GA_PARENT leaves owners out.
HWND GetParent(HWND handle)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w)
    return nullptr;
  return (w->style & WS_CHILD) ? w->parent : w->owner;
}

HWND SetParent(HWND handle, HWND parent)
{
  KyWinWindow* w = kyWinWindow(handle);
  // Moving a window under itself or one of its descendants would close a ring of parents, and
  // climbs such as IsChild and kyWinScreenRect would never end.
  if (!w || (parent && !kyWinWindow(parent)) || parent == handle ||
      (parent && IsChild(handle, parent)))
    return nullptr;
  const HWND old = w->parent;
  // Must happen before the parent changes, because siblings finds the old list through w->parent.
  // placeInZOrder then works on the new one. The rectangle's numbers stay the same and from now on
  // count from the new parent's client area.
  std::erase(siblings(*w), handle);
  w->parent = parent;
  if (parent)
    w->style |= WS_CHILD;
  else
    w->style &= ~WS_CHILD;
  placeInZOrder(*w, HWND_TOP);
  return old ? old : GetDesktopWindow();
}

HWND GetAncestor(HWND handle, UINT flags)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w)
    return nullptr;
  if (flags == GA_PARENT)
    return (w->style & WS_CHILD) ? w->parent : GetDesktopWindow();
  return topLevelOf(handle);
}

HWND GetWindow(HWND handle, UINT relation)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w)
    return nullptr;
  if (relation == GW_CHILD)
    return w->children.empty() ? nullptr : w->children.front();
  if (relation == GW_OWNER)
    return w->owner;
  // The list holds the window itself, so it isn't empty and front and back can be read. It runs
  // from the top down: GW_HWNDNEXT is the window below, GW_HWNDPREV the one above.
  const std::vector<HWND>& list = siblings(*w);
  const auto it = std::find(list.begin(), list.end(), handle);
  switch (relation) {
  case GW_HWNDFIRST:
    return list.front();
  case GW_HWNDLAST:
    return list.back();
  case GW_HWNDNEXT:
    return it + 1 < list.end() ? *(it + 1) : nullptr;
  case GW_HWNDPREV:
    return it != list.begin() ? *(it - 1) : nullptr;
  default:
    return nullptr;
  }
}

HWND GetTopWindow(HWND handle)
{
  if (!handle)
    return kyWinUser().topLevels.empty() ? nullptr : kyWinUser().topLevels.front();
  return GetWindow(handle, GW_CHILD);
}

// True at any depth below the parent, but not for the parent itself. Owned windows aren't
// children.
BOOL IsChild(HWND parent, HWND handle)
{
  for (KyWinWindow* w = kyWinWindow(handle); w && (w->style & WS_CHILD); w = kyWinWindow(w->parent))
    if (w->parent == parent)
      return TRUE;
  return FALSE;
}

HWND GetDesktopWindow()
{
  // The desktop is no window of ours; a fixed non-null value stands for it.
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10));
}

int GetDlgCtrlID(HWND handle)
{
  KyWinWindow* w = kyWinWindow(handle);
  return w && (w->style & WS_CHILD) ? static_cast<int>(w->id) : 0;
}

// Searches direct children from the top of the z-order. When several share an id, the first one
// found is returned, for freshly made controls the one created first.
HWND GetDlgItem(HWND dialog, int id)
{
  KyWinWindow* w = kyWinWindow(dialog);
  if (!w)
    return nullptr;
  for (HWND child : w->children)
    if (GetDlgCtrlID(child) == id)
      return child;
  return nullptr;
}

// Visits each child before its own children, over a copy of the list, since the callback may
// destroy or create windows. Windows that are gone by their turn are skipped.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param)
{
  KyWinWindow* w = kyWinWindow(parent);
  if (!w || !proc)
    return FALSE;
  const std::vector<HWND> children = w->children;
  for (HWND child : children) {
    if (!IsWindow(child))
      continue;
    if (!proc(child, param))
      return FALSE;
    // A FALSE from the nested walk can mean that the callback stopped it, or that the child
    // vanished during its own callback. The tests on the child keep the second case from ending
    // the whole walk.
    if (!EnumChildWindows(child, proc, param) && kyWinWindow(child) &&
        !kyWinWindow(child)->children.empty())
      return FALSE;
  }
  return TRUE;
}

LONG_PTR GetWindowLongPtr(HWND handle, int index)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w)
    return 0;
  switch (index) {
  case GWLP_WNDPROC:
    return reinterpret_cast<LONG_PTR>(w->proc);
  case GWLP_HINSTANCE:
    return reinterpret_cast<LONG_PTR>(w->instance);
  case GWLP_HWNDPARENT:
    return reinterpret_cast<LONG_PTR>(GetParent(handle));
  case GWL_STYLE:
    return static_cast<LONG_PTR>(w->style);
  case GWL_EXSTYLE:
    return static_cast<LONG_PTR>(w->exStyle);
  case GWLP_USERDATA:
    return w->userData;
  case GWLP_ID:
    return w->id;
  default:
    break;
  }
  // Dialog words are tried before the extra bytes, so on a window with dialog state the indexes 0,
  // 8 and 16 don't reach the first three slots.
  if (w->dialog && index == DWLP_MSGRESULT)
    return w->dialog->msgResult;
  if (w->dialog && index == DWLP_DLGPROC)
    return reinterpret_cast<LONG_PTR>(w->dialog->proc);
  if (w->dialog && index == DWLP_USER)
    return w->dialog->user;
  // Accepts whole slots alone: index 8 reads slot 1, index 12 gives 0. As 0 is also a possible
  // value, it doesn't tell a failure apart.
  if (index >= 0 && index % 8 == 0 && static_cast<std::size_t>(index / 8) < w->extra.size())
    return w->extra[index / 8];
  return 0;
}

LONG_PTR SetWindowLongPtr(HWND handle, int index, LONG_PTR value)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w)
    return 0;
  // Works for the integer words. Procedure pointers need a reinterpret_cast to become a LONG_PTR
  // and are exchanged separately.
  auto swap = [](auto& slot, auto v) {
    const auto old = slot;
    slot = v;
    return static_cast<LONG_PTR>(old);
  };
  switch (index) {
  case GWLP_WNDPROC:
    // The old procedure is returned so that a subclass can pass messages on to it with
    // CallWindowProc. A null value leaves the procedure in place, so a window doesn't end up
    // without one.
    return reinterpret_cast<LONG_PTR>(
        std::exchange(w->proc, value ? reinterpret_cast<WNDPROC>(value) : w->proc));
  case GWL_STYLE: {
    // Visibility and disabling go through their own calls; the bits follow them.
    const DWORD keep = w->style & (WS_VISIBLE | WS_DISABLED | WS_CHILD);
    const DWORD old = w->style;
    // WS_VISIBLE and WS_CHILD stay as they are, and the other bits, WS_DISABLED among them, come
    // from value. Writing 0 to a visible child leaves WS_VISIBLE | WS_CHILD. A WS_CHILD changed
    // here would disagree with the parent field and the sibling list.
    w->style = (static_cast<DWORD>(value) & ~(WS_VISIBLE | WS_CHILD)) | (keep & ~WS_DISABLED) |
               (static_cast<DWORD>(value) & WS_DISABLED);
    // The handler may destroy the window, so the answer comes from the local copy and w isn't used
    // again.
    tellStyleChanged(handle, GWL_STYLE, old, w->style);
    return static_cast<LONG_PTR>(old);
  }
  case GWL_EXSTYLE: {
    const DWORD old = std::exchange(w->exStyle, static_cast<DWORD>(value));
    tellStyleChanged(handle, GWL_EXSTYLE, old, w->exStyle);
    return static_cast<LONG_PTR>(old);
  }
  case GWLP_USERDATA:
    return swap(w->userData, value);
  case GWLP_ID:
    return swap(w->id, value);
  default:
    break;
  }
  if (w->dialog && index == DWLP_MSGRESULT)
    return swap(w->dialog->msgResult, value);
  if (w->dialog && index == DWLP_DLGPROC)
    return reinterpret_cast<LONG_PTR>(
        std::exchange(w->dialog->proc, reinterpret_cast<DLGPROC>(value)));
  if (w->dialog && index == DWLP_USER)
    return swap(w->dialog->user, value);
  if (index >= 0 && index % 8 == 0 && static_cast<std::size_t>(index / 8) < w->extra.size())
    return swap(w->extra[index / 8], value);
  return 0;
}

// Replaces a value stored under the same name; names are compared with their case. The window
// doesn't own the handle: it is dropped, not freed, when the window goes.
BOOL SetProp(HWND handle, const char* name, HANDLE value)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w || !name)
    return FALSE;
  w->props[name] = value;
  return TRUE;
}

HANDLE GetProp(HWND handle, const char* name)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w || !name)
    return nullptr;
  const auto it = w->props.find(name);
  return it == w->props.end() ? nullptr : it->second;
}

HANDLE RemoveProp(HWND handle, const char* name)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w || !name)
    return nullptr;
  const auto it = w->props.find(name);
  if (it == w->props.end())
    return nullptr;
  HANDLE value = it->second;
  w->props.erase(it);
  return value;
}

// Goes through WM_SETTEXT, so a control's own procedure can take the text in its own way. Null is
// sent as an empty string.
BOOL SetWindowText(HWND handle, const char* text)
{
  return IsWindow(handle) &&
         SendMessage(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int GetWindowText(HWND handle, char* text, int size)
{
  if (!IsWindow(handle) || !text || size <= 0)
    return 0;
  return static_cast<int>(
      SendMessage(handle, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLength(HWND handle)
{
  return IsWindow(handle) ? static_cast<int>(SendMessage(handle, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

// Reserves one character more than the length for the closing zero, then cuts the string to the
// count really copied. A stale window gives length 0 and so an empty string.
std::string kyWinText(HWND handle)
{
  const int length = GetWindowTextLength(handle);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowText(handle, text.data(), length + 1)));
  return text;
}

BOOL GetWindowRect(HWND handle, RECT* rect)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w || !rect)
    return FALSE;
  *rect = kyWinScreenRect(*w);
  return TRUE;
}

// The client area starts at (0, 0), so right and bottom are its width and height: a window 100
// wide with a frame of 4 on both sides gives 92. A window smaller than its frame gives 0, not a
// negative size.
BOOL GetClientRect(HWND handle, RECT* rect)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w || !rect)
    return FALSE;
  const RECT insets = kyWinFrameInsets(*w);
  *rect = {0, 0, std::max<LONG>(w->rect.right - w->rect.left - insets.left - insets.right, 0),
           std::max<LONG>(w->rect.bottom - w->rect.top - insets.top - insets.bottom, 0)};
  return TRUE;
}

BOOL ClientToScreen(HWND handle, POINT* point)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w || !point)
    return FALSE;
  const POINT o = kyWinClientOrigin(*w);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND handle, POINT* point)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w || !point)
    return FALSE;
  const POINT o = kyWinClientOrigin(*w);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

// Null stands for the screen, whose origin stays (0, 0). From a client area at (100, 50) to one at
// (30, 20) the shift is (70, 30), and the point (5, 5) becomes (75, 35). The packed shift is
// returned; 0 can mean failure or equal origins.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count)
{
  POINT a{}, b{};
  if ((from && !ClientToScreen(from, &a)) || (to && !ClientToScreen(to, &b)) || !points)
    return 0;
  const int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint)
{
  return SetWindowPos(handle, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// The one path for moving, sizing, ordering, showing and hiding. It lets the window adjust the
// request, applies it, reports the result with WM_WINDOWPOSCHANGED, and last moves focus and
// activation. Handlers may destroy the window, so w is looked up again after messages.
BOOL SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
  kyWinAssertUiThread();
  KyWinWindow* w = kyWinWindow(handle);
  if (!w)
    return FALSE;
  // The insert-after window must exist just when the z-order is to change; with SWP_NOZORDER its
  // value is ignored.
  if (insertAfter && insertAfter != HWND_BOTTOM && insertAfter != HWND_TOPMOST &&
      insertAfter != HWND_NOTOPMOST && !(flags & SWP_NOZORDER) && !kyWinWindow(insertAfter))
    return FALSE;
  WINDOWPOS pos;
  pos.hwnd = handle;
  pos.hwndInsertAfter = insertAfter;
  pos.x = x;
  pos.y = y;
  pos.cx = width;
  pos.cy = height;
  pos.flags = flags;
  if (!(flags & SWP_NOSENDCHANGING)) {
    SendMessage(handle, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    w = kyWinWindow(handle);
    if (!w)
      return FALSE;
  }
  // The handler may have added flags or changed the numbers.
  flags = pos.flags;
  const RECT old = w->rect;
  // Moves the whole rectangle and keeps its size. It must come before the resize, which measures
  // from the new left and top: from {10, 10, 60, 40}, a move to (100, 100) with size 80 by 20
  // gives {100, 100, 180, 120}.
  if (!(flags & SWP_NOMOVE))
    OffsetRect(&w->rect, pos.x - w->rect.left, pos.y - w->rect.top);
  if (!(flags & SWP_NOSIZE)) {
    w->rect.right = w->rect.left + std::max(pos.cx, 0);
    w->rect.bottom = w->rect.top + std::max(pos.cy, 0);
  }
  if (!(flags & SWP_NOZORDER))
    placeInZOrder(*w, pos.hwndInsertAfter);
  const bool moved = old.left != w->rect.left || old.top != w->rect.top;
  const bool sized = (old.right - old.left) != (w->rect.right - w->rect.left) ||
                     (old.bottom - old.top) != (w->rect.bottom - w->rect.top);
  if ((flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE))
    w->style |= WS_VISIBLE;
  // Remembered before the bit is cleared. Focus and activation leave after WM_WINDOWPOSCHANGED,
  // when the window already counts as hidden and can't be chosen again.
  const bool hiding = (flags & SWP_HIDEWINDOW) && (w->style & WS_VISIBLE);
  if (hiding)
    w->style &= ~WS_VISIBLE;
  if (!(flags & SWP_NOREDRAW))
    w->needsPaint = true;
  // What the changed message reports: the result, with "no move" and "no
  // size" added when nothing moved or changed size.
  pos.x = w->rect.left;
  pos.y = w->rect.top;
  pos.cx = w->rect.right - w->rect.left;
  pos.cy = w->rect.bottom - w->rect.top;
  pos.flags = flags | (moved ? 0 : SWP_NOMOVE) | (sized ? 0 : SWP_NOSIZE);
  SendMessage(handle, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  if (hiding)
    leaveWindow(handle);
  w = kyWinWindow(handle);
  // Activation needs SWP_SHOWWINDOW, so a mere move or reorder doesn't activate even without
  // SWP_NOACTIVATE.
  if (w && (flags & SWP_SHOWWINDOW) && !(flags & SWP_NOACTIVATE) && isTopLevel(*w))
    SetActiveWindow(handle);
  return IsWindow(handle);
}

BOOL GetWindowPlacement(HWND handle, WINDOWPLACEMENT* placement)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w || !placement)
    return FALSE;
  placement->length = sizeof(WINDOWPLACEMENT);
  placement->flags = 0;
  placement->showCmd = !(w->style & WS_VISIBLE)   ? SW_HIDE
                       : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                       : (w->style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                                                  : SW_SHOWNORMAL;
  placement->ptMinPosition = {-1, -1};
  placement->ptMaxPosition = {-1, -1};
  // normalRect is current while the window is maximized or minimized. A plain window may have
  // moved since it was saved, so its real rectangle is given.
  placement->rcNormalPosition = (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) ? w->normalRect : w->rect;
  return TRUE;
}

// Refuses a structure whose length isn't set. For a maximized or minimized window the rectangle is
// just stored and takes effect when ShowWindow restores it; a plain window moves at once.
BOOL SetWindowPlacement(HWND handle, const WINDOWPLACEMENT* placement)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w || !placement || placement->length != sizeof(WINDOWPLACEMENT))
    return FALSE;
  const RECT& r = placement->rcNormalPosition;
  w->normalRect = r;
  if (!(w->style & (WS_MAXIMIZE | WS_MINIMIZE)))
    SetWindowPos(handle, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(handle, static_cast<int>(placement->showCmd));
  return TRUE;
}

// Grows a wanted client rectangle to the window around it by asking kyWinFrameInsets about a
// made-up window. With a frame of 4 and no caption, {0, 0, 200, 100} becomes {-4, -4, 204, 104}.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle)
{
  if (!rect)
    return FALSE;
  KyWinWindow probe;
  probe.style = style;
  probe.exStyle = exStyle;
  // Just has to be non-null: kyWinFrameInsets tests whether there is a menu and doesn't use the
  // handle.
  probe.menu = menu ? reinterpret_cast<HMENU>(1) : nullptr;
  const RECT insets = kyWinFrameInsets(probe);
  rect->left -= insets.left;
  rect->top -= insets.top;
  rect->right += insets.right;
  rect->bottom += insets.bottom;
  return TRUE;
}

namespace {

// Takes the frontmost visible child under the point and goes on inside it; with none, the window
// itself is the answer. Disabled windows count too. The handle must be live, as the record is used
// unchecked.
HWND deepestAt(HWND handle, POINT screen)
{
  KyWinWindow* w = kyWinWindow(handle);
  for (HWND child : w->children) {
    KyWinWindow* c = kyWinWindow(child);
    const RECT r = kyWinScreenRect(*c);
    if ((c->style & WS_VISIBLE) && PtInRect(&r, screen))
      return deepestAt(child, screen);
  }
  return handle;
}

} // namespace

HWND WindowFromPoint(POINT point)
{
  for (HWND top : kyWinUser().topLevels) {
    KyWinWindow* w = kyWinWindow(top);
    const RECT r = kyWinScreenRect(*w);
    if ((w->style & WS_VISIBLE) && PtInRect(&r, point))
      return deepestAt(top, point);
  }
  return nullptr;
}

// Unlike WindowFromPoint it takes client coordinates, looks at direct children alone and finds
// hidden ones too. A point outside the client area gives null, one on no child gives the parent.
HWND ChildWindowFromPoint(HWND parent, POINT point)
{
  KyWinWindow* w = kyWinWindow(parent);
  if (!w)
    return nullptr;
  RECT client;
  GetClientRect(parent, &client);
  if (!PtInRect(&client, point))
    return nullptr;
  ClientToScreen(parent, &point);
  for (HWND child : w->children) {
    const RECT r = kyWinScreenRect(*kyWinWindow(child));
    if (PtInRect(&r, point))
      return child;
  }
  return parent;
}

// Raises without activating, since SetWindowPos activates only together with SWP_SHOWWINDOW.
BOOL BringWindowToTop(HWND handle)
{
  return SetWindowPos(handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// A child stands for its top-level window, and a disabled top level is refused. The old window is
// told first, while it still counts as active; then the new one is recorded, raised and told. Null
// comes back both on failure and when no window was active before.
HWND SetActiveWindow(HWND handle)
{
  auto& state = kyWinUser();
  const HWND top = topLevelOf(handle);
  if (!top || !IsWindowEnabled(top))
    return nullptr;
  const HWND old = state.active;
  if (old == top)
    return old;
  if (IsWindow(old)) {
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(top));
  }
  // The handlers of the old window may have destroyed the new one.
  if (!IsWindow(top))
    return old;
  // Recorded before its own messages, so that a handler calling SetActiveWindow or SetFocus for
  // this window finds it active and doesn't start over.
  state.active = top;
  placeInZOrder(*kyWinWindow(top), HWND_TOP);
  SendMessage(top, WM_NCACTIVATE, TRUE, 0);
  SendMessage(top, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(old));
  return IsWindow(old) ? old : nullptr;
}

HWND GetActiveWindow()
{
  return kyWinUser().active;
}
BOOL SetForegroundWindow(HWND handle)
{
  // SetActiveWindow also answers null when nothing was active before, so the second test looks at
  // whether the window is the active one now.
  return SetActiveWindow(handle) != nullptr || GetActiveWindow() == topLevelOf(handle);
}
HWND GetForegroundWindow()
{
  return kyWinUser().active;
}

// Activates the top-level window first, then moves the focus and sends WM_KILLFOCUS before
// WM_SETFOCUS. Null takes the focus away from all windows. A window that already has it hears
// nothing.
HWND SetFocus(HWND handle)
{
  kyWinAssertUiThread();
  auto& state = kyWinUser();
  if (handle && !kyWinWindow(handle))
    return nullptr;
  const HWND old = state.focus;
  if (handle == old)
    return old;
  if (handle) {
    const HWND top = topLevelOf(handle);
    if (state.active != top) {
      SetActiveWindow(top);
      // Activation may have set the focus itself already.
      if (state.focus == handle)
        return old;
    }
  }
  // Read again, because activation handlers may have moved the focus since old was taken; the
  // window that holds it now must hear WM_KILLFOCUS.
  const HWND leaving = state.focus;
  state.focus = handle;
  if (IsWindow(leaving))
    SendMessage(leaving, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
  // If the WM_KILLFOCUS handler put the focus elsewhere or destroyed the window, telling it that
  // it has the focus would be untrue.
  if (handle && IsWindow(handle) && state.focus == handle)
    SendMessage(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(leaving), 0);
  return IsWindow(old) ? old : nullptr;
}

HWND GetFocus()
{
  return kyWinUser().focus;
}

// The new owner is recorded before the old one hears WM_CAPTURECHANGED, so GetCapture in that
// handler gives the new window. Capturing again for the same window sends nothing, and a null
// handle is refused; use ReleaseCapture to give it up.
HWND SetCapture(HWND handle)
{
  auto& state = kyWinUser();
  if (!kyWinWindow(handle))
    return nullptr;
  const HWND old = state.capture;
  state.capture = handle;
  if (IsWindow(old) && old != handle)
    SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(handle));
  return old;
}

BOOL ReleaseCapture()
{
  auto& state = kyWinUser();
  // Cleared before the message, so that a WM_CAPTURECHANGED handler calling ReleaseCapture again
  // finds nothing to release and the calls don't repeat without end.
  const HWND old = std::exchange(state.capture, nullptr);
  if (IsWindow(old))
    SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture()
{
  return kyWinUser().capture;
}
