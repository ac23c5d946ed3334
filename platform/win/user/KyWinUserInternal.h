// KyWinUserInternal.h - what the window system's files share: the records
// behind window handles, window classes and the per-process state.
#pragma once
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "KyWinHandleTable.h"
#include "KyWinUser.h"

struct KyWinClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int wndExtra = 0;
  HBRUSH background = nullptr;
  HCURSOR cursor = nullptr;
  HICON icon = nullptr;
};

/// State a control class keeps per window.
struct KyWinControlState {
  virtual ~KyWinControlState() = default;
};

/// What a dialog keeps beyond its window.
struct KyWinDialogState {
  DLGPROC proc = nullptr;
  int templateId = 0;
  std::string module;
  LONG_PTR msgResult = 0;
  LONG_PTR user = 0;
  bool ended = false;
  INT_PTR result = 0;
  HWND savedFocus = nullptr;
  UINT defaultId = 0;
  HFONT font = nullptr;
  SIZE baseUnits;
};

/// One scroll bar's range, page and position.
struct KyWinScrollState {
  int min = 0;
  int max = 0;
  int page = 0;
  int pos = 0;
  int track = 0;
};

struct KyWinWindow {
  HWND handle = nullptr;
  const KyWinClass* windowClass = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr; // null for top-level windows
  HWND owner = nullptr;
  std::vector<HWND> children; // z-order, topmost first
  RECT rect;                  // window rectangle in the parent's client coordinates
  std::string text;
  LONG_PTR id = 0;
  LONG_PTR userData = 0;
  HINSTANCE instance = nullptr;
  std::vector<LONG_PTR> extra;
  HFONT font = nullptr;
  HICON icons[2] = {nullptr, nullptr}; // small and big, as WM_SETICON gave them
  HMENU menu = nullptr;
  HMENU systemMenu = nullptr;
  std::map<std::string, HANDLE> props;
  std::unique_ptr<KyWinControlState> control;
  std::unique_ptr<KyWinDialogState> dialog;
  RECT normalRect;
  KyWinScrollState bars[2] = {{0, 100}, {0, 100}}; // the window's own horizontal and vertical bars
  bool destroying = false;
  bool needsPaint = false;
};

struct KyWinTimer {
  HWND window = nullptr;
  UINT_PTR id = 0;
  UINT elapse = 0;
  TIMERPROC proc = nullptr;
  std::uint64_t due = 0;
};

struct KyWinUserState {
  KyWinHandleTable<KyWinWindow> windows;
  std::map<std::string, std::unique_ptr<KyWinClass>> classes; // by upper-case name
  std::vector<HWND> topLevels;                                // z-order, topmost first
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  DWORD lastError = 0;
  std::mutex queueLock;
  std::deque<MSG> queue;
  std::condition_variable queuePosted; // with queueLock: a worker's post wakes a waiting loop
  std::vector<KyWinTimer> timers;
  std::uint64_t clock = 0;
  std::map<std::string, UINT> registeredMessages;
  std::thread::id uiThread = std::this_thread::get_id();
  KyWinMessageSpy spy;
  int modalDepth = 0;
  bool systemClassesRegistered = false;
  std::unique_ptr<KyWinDialogState> pendingDialog; // picked up by the dialog's creation
  std::map<int, bool> keysDown;
  POINT cursor = {-1, -1};         // off every window until the user moves the mouse
  std::vector<HWND> mouseTrackers; // told once when the mouse leaves them
};

KyWinUserState& kyWinUser();
/// Menus made and not destroyed.
std::size_t kyWinLiveMenuCount();
/// The live window of a handle; null (and the last error set) when stale.
KyWinWindow* kyWinWindow(HWND window);
/// Asserts the caller runs on the window system's thread.
void kyWinAssertUiThread();

/// Non-client insets (left, top, right, bottom) of a window's style.
RECT kyWinFrameInsets(const KyWinWindow& window);
/// The top-left of a window's client area in screen coordinates.
POINT kyWinClientOrigin(const KyWinWindow& window);
/// The window rectangle in screen coordinates.
RECT kyWinScreenRect(const KyWinWindow& window);

/// Registers the window classes the system provides.
void kyWinRegisterSystemClasses();
class QorRmResourceModule;
/// One module handle: a module's window resources, its shared library, or
/// both. A handle is the entry's index + 1 and stays valid for the process.
struct KyWinModuleEntry {
  std::string name;
  std::shared_ptr<const QorRmResourceModule> resources;
  void* library = nullptr; // while loaded by LoadLibrary
  int loads = 0;
};
std::vector<KyWinModuleEntry>& kyWinModules();
/// The resource module behind a module handle; null for others.
const QorRmResourceModule* kyWinModuleOf(HINSTANCE module);
/// The dialog class, "#32770".
void kyWinRegisterDialogClass();
/// The controls' default procedures (button, static, edit).
LRESULT kyWinButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT kyWinStaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT kyWinEditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT kyWinListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT kyWinComboBoxProc(HWND, UINT, WPARAM, LPARAM);
/// The common controls' procedures.
LRESULT kyWinComboExProc(HWND, UINT, WPARAM, LPARAM);
LRESULT kyWinHeaderProc(HWND, UINT, WPARAM, LPARAM);
LRESULT kyWinListViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT kyWinTreeViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT kyWinTabControlProc(HWND, UINT, WPARAM, LPARAM);
LRESULT kyWinToolTipProc(HWND, UINT, WPARAM, LPARAM);
LRESULT kyWinProgressProc(HWND, UINT, WPARAM, LPARAM);
LRESULT kyWinUpDownProc(HWND, UINT, WPARAM, LPARAM);
LRESULT kyWinScrollBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT kyWinStatusBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT kyWinToolbarProc(HWND, UINT, WPARAM, LPARAM);
/// Our own messages to controls: "append your items (or your state) as text
/// lines to the std::string at lParam" (answered 1 by controls whose items a
/// user chooses, 2 by those that only describe themselves), and "choose item
/// wParam as a user does".
UINT kyWinDumpItemsMessage();
UINT kyWinChooseItemMessage();

/// Fills a window's background with its class brush; false when it has none.
BOOL kyWinEraseBackground(HWND window, HDC dc);
/// Validates a window's area without painting (the default painting).
void kyWinValidate(HWND window);

/// Fires the timers due by the virtual clock's time.
void kyWinFireDueTimers();
/// The earliest time a timer is due; 0 when there is none.
std::uint64_t kyWinNextTimerDue();
