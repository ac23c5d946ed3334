// KyWinUser.h - the window system: window classes and procedures, windows
// and their geometry, z-order, focus, capture and activation, sent and
// posted messages, the message loop and timers on a virtual clock. Headless
// and single-threaded: only PostMessage may be called from other threads.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "KyWinControlTypes.h"
#include "KyWinGdi.h"

// Errors.
DWORD GetLastError();
void SetLastError(DWORD error);

// Classes and windows.
ATOM RegisterClassEx(const WNDCLASSEX* windowClass);
BOOL UnregisterClass(const char* className, HINSTANCE instance);
BOOL GetClassInfoEx(HINSTANCE instance, const char* className, WNDCLASSEX* out);
int GetClassName(HWND window, char* name, int size);
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* text, DWORD style, int x,
                    int y, int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                    void* param);
BOOL DestroyWindow(HWND window);
/// False for null, stale and destroyed handles; never touches a freed window.
BOOL IsWindow(HWND window);
BOOL IsWindowVisible(HWND window);
BOOL IsWindowEnabled(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL ShowWindow(HWND window, int command);
BOOL IsIconic(HWND window);
BOOL IsZoomed(HWND window);
HWND GetParent(HWND window);
HWND SetParent(HWND window, HWND parent);
HWND GetAncestor(HWND window, UINT flags);
HWND GetWindow(HWND window, UINT relation);
HWND GetTopWindow(HWND window);
BOOL IsChild(HWND parent, HWND window);
HWND GetDesktopWindow();
int GetDlgCtrlID(HWND window);
HWND GetDlgItem(HWND dialog, int id);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param);

LONG_PTR GetWindowLongPtr(HWND window, int index);
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value);
inline LONG GetWindowLong(HWND window, int index)
{
  return static_cast<LONG>(GetWindowLongPtr(window, index));
}
inline LONG SetWindowLong(HWND window, int index, LONG value)
{
  return static_cast<LONG>(SetWindowLongPtr(window, index, value));
}
BOOL SetProp(HWND window, const char* name, HANDLE value);
HANDLE GetProp(HWND window, const char* name);
HANDLE RemoveProp(HWND window, const char* name);

BOOL SetWindowText(HWND window, const char* text);
int GetWindowText(HWND window, char* text, int size);
int GetWindowTextLength(HWND window);
/// The window's text as a string (a convenience for our own code and tests).
std::string kyWinText(HWND window);

// Geometry, in screen coordinates unless named otherwise.
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement);
BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement);
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
HWND WindowFromPoint(POINT point);
HWND ChildWindowFromPoint(HWND parent, POINT point);
BOOL BringWindowToTop(HWND window);

// Focus, activation, capture.
HWND SetFocus(HWND window);
HWND GetFocus();
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND window);
HWND GetForegroundWindow();
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

// The mouse: where it is, and who wants to hear that it left.
BOOL GetCursorPos(POINT* point);
/// Moves the cursor; each window that tracks the mouse and no longer has it
/// (the window under the cursor is neither it nor one of its children) gets
/// WM_MOUSELEAVE posted, once.
BOOL SetCursorPos(int x, int y);
inline constexpr DWORD TME_LEAVE = 0x00000002;
inline constexpr DWORD TME_CANCEL = 0x80000000;
struct TRACKMOUSEEVENT {
  DWORD cbSize = sizeof(TRACKMOUSEEVENT);
  DWORD dwFlags = 0;
  HWND hwndTrack = nullptr;
  DWORD dwHoverTime = 0;
};
/// TME_LEAVE: the window hears once when the mouse leaves it (at once when
/// the mouse is not over it); with TME_CANCEL the wish is withdrawn.
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);
/// Keys held down: 0x8000 set while down. The scripted user presses them.
short GetKeyState(int key);
/// The same keys asked as they are now; with one thread and a scripted
/// keyboard that is what GetKeyState answers.
short GetAsyncKeyState(int key);
void kyWinSetKeyDown(int key, bool down);

// Messages.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
/// Thread-safe; false for a stale window.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
/// Waits for nothing: when the queue is empty and no timer is due it answers
/// false, as a loop must end when nothing can happen any more.
BOOL GetMessage(MSG* msg, HWND window, UINT first, UINT last);
BOOL PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT remove);
inline constexpr DWORD INFINITE = 0xFFFFFFFF;
inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_TIMEOUT = 0x102;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
inline constexpr DWORD QS_ALLINPUT = 0x04FF;
/// Waits up to `milliseconds` of real time for a message in the queue, as a
/// worker thread posts one: WAIT_OBJECT_0 + count when one is there,
/// WAIT_TIMEOUT when none came. The queue is the only thing waited on here,
/// so any handle given answers WAIT_FAILED.
DWORD MsgWaitForMultipleObjects(DWORD count, const void* const* handles, BOOL waitAll,
                                DWORD milliseconds, DWORD wakeMask);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
/// The same number for the same name (case-insensitive), from 0xC000 up.
UINT RegisterWindowMessage(const char* name);

// Timers and the virtual clock.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND window, UINT_PTR id);
/// Milliseconds on the virtual clock.
DWORD GetTickCount();
/// Advances the virtual clock, firing each timer as it falls due, in order.
void kyWinAdvanceClock(DWORD milliseconds);

/// Sees each message a message loop takes before it is dispatched (the class
/// library lets its windows pre-translate it); true keeps it from its window.
using KyWinMessageFilter = std::function<bool(MSG*)>;
void kyWinSetMessageFilter(KyWinMessageFilter filter);
bool kyWinFilterMessage(MSG* msg);

/// Hears of each new window before its first message (the class library
/// binds the object that is making it).
using KyWinCreationHook = std::function<void(HWND)>;
void kyWinSetCreationHook(KyWinCreationHook hook);

/// Sees every message a window procedure is called with (tests record orders with it).
using KyWinMessageSpy = std::function<void(HWND, UINT, WPARAM, LPARAM)>;
void kyWinSetMessageSpy(KyWinMessageSpy spy);

// The process's use of the window system, and the debugger's output.
inline constexpr DWORD GR_USEROBJECTS = 1;
/// Stands for the calling process.
HANDLE GetCurrentProcess();
/// Live objects of the process: drawing objects (GR_GDIOBJECTS) or windows
/// and menus (GR_USEROBJECTS); 0 for another kind.
DWORD GetGuiResources(HANDLE process, DWORD kind);
void OutputDebugStringA(const char* text);
/// What was written to the debugger since the last call.
std::string kyWinTakeDebugOutput();

/// Destroys every window, timer and queued message: a fresh window system.
void kyWinResetUser();
/// The speaker: each beep is counted (see kyWinTakeBeeps).
BOOL MessageBeep(UINT type);
/// A tone of the speaker, counted as one beep; false for a frequency outside
/// 37 to 32767 Hz, which the speaker can't sound.
BOOL Beep(DWORD frequency, DWORD duration);
/// Beeps since the last call.
int kyWinTakeBeeps();
