// KyWinDialog.cpp - dialogs from templates, the default dialog procedure,
// the dialog manager's keyboard and the modal loop.
#include "KyWinDialog.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <vector>

#include "KyWinGdi.h"
#include "KyWinUserInternal.h"
#include "QorRmResourceModule.h"

// Builds dialog windows from templates, routes their messages and runs them modally. Creation
// parks a state record in the shared user state, and DefDlgProc attaches it to the window on
// WM_NCCREATE; the procedure, default button, saved focus and result are then reached through that
// record. A modal call creates the dialog hidden, pumps messages, scripted actions and timers
// until EndDialog marks the record ended, then destroys the window. Module handles are one-based
// positions in the list returned here, so its entries must keep their places.
std::vector<KyWinModuleEntry>& kyWinModules()
{
  static std::vector<KyWinModuleEntry> list;
  return list;
}

// Null, out-of-range handles and entries whose resources were not loaded yet all give nullptr:
// handle 1 is list[0], and handle 0 fails the lower bound.
const QorRmResourceModule* kyWinModuleOf(HINSTANCE handle)
{
  const auto index = reinterpret_cast<std::uintptr_t>(handle);
  auto& list = kyWinModules();
  return index >= 1 && index <= list.size() ? list[index - 1].resources.get() : nullptr;
}

namespace {

KyWinModalHooks& hooks()
{
  static KyWinModalHooks h;
  return h;
}

KyWinDialogState* dialogOf(HWND handle)
{
  KyWinWindow* w = kyWinWindow(handle);
  return w ? w->dialog.get() : nullptr;
}

bool takesTab(HWND control)
{
  const LONG style = GetWindowLong(control, GWL_STYLE);
  return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// Returns a copy, so the caller may reverse it without touching the window's own order; an unknown
// window gives an empty list.
std::vector<HWND> childrenOf(HWND dialog)
{
  KyWinWindow* w = kyWinWindow(dialog);
  return w ? w->children : std::vector<HWND>{};
}

/// Moves focus to a control as the dialog manager does: an edit gets its
/// text selected, so typing replaces it.
void focusControl(HWND dialog, HWND control)
{
  if (!control)
    return;
  if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
    SendMessage(control, EM_SETSEL, 0, -1);
  SetFocus(control);
  // Looked up after SetFocus, because the messages sent above may have destroyed the dialog.
  if (KyWinDialogState* d = dialogOf(dialog))
    d->savedFocus = control;
}

// Moves the default mark from one button to another. The id is stored even if no such control
// exists, so Enter still sends that command.
void setDefaultButton(HWND dialog, UINT id)
{
  KyWinDialogState* d = dialogOf(dialog);
  if (!d)
    return;
  const UINT old = d->defaultId;
  d->defaultId = id;
  auto restyle = [&](UINT buttonId, DWORD type) {
    HWND button = GetDlgItem(dialog, static_cast<int>(buttonId));
    const LRESULT code = button ? SendMessage(button, WM_GETDLGCODE, 0, 0) : 0;
    // Restyling is limited to controls that report themselves as push buttons; BM_SETSTYLE would
    // turn a check box or radio button with this id into a push button.
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
      SendMessage(button, BM_SETSTYLE, type, TRUE);
  };
  // When the id stays the same the plain style is skipped, so the button doesn't lose its default
  // look for a moment.
  if (old && old != id)
    restyle(old, BS_PUSHBUTTON);
  restyle(id, BS_DEFPUSHBUTTON);
}

// Sends the command a click would send. With no such control it is still sent, with a null handle,
// so Escape and closing work in a dialog that has no Cancel button.
void pressButton(HWND dialog, int id)
{
  HWND button = GetDlgItem(dialog, id);
  if (button && !IsWindowEnabled(button))
    return; // a disabled default button does nothing on Enter
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
              reinterpret_cast<LPARAM>(button));
}

// Gives the average letter width, rounded, and the font height. A text extent of 338 gives 338 /
// 26 = 13, then (13 + 1) / 2 = 7.
SIZE baseUnitsOf(HFONT font)
{
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, font);
  SIZE size;
  GetTextExtentPoint32(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &size);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  DeleteDC(dc);
  return {(size.cx / 26 + 1) / 2, tm.tmHeight};
}

// Horizontal units are quarters of the base width, vertical ones eighths of the base height. With
// base units 6 by 13, x 7, y 7, cx 50, cy 14 become left 11, top 11, right 86, bottom 34. The size
// is rounded apart from the position, so equal controls stay equally large wherever they stand.
RECT toPixels(SIZE units, int x, int y, int cx, int cy)
{
  const int left = MulDiv(x, units.cx, 4), top = MulDiv(y, units.cy, 8);
  return {left, top, left + MulDiv(cx, units.cx, 4), top + MulDiv(cy, units.cy, 8)};
}

LRESULT CALLBACK dialogClassProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
  return DefDlgProc(handle, message, wParam, lParam);
}

void report(const std::string& text)
{
  std::fprintf(stderr, "ui: %s\n", text.c_str());
}

} // namespace

// Must run before a dialog is created from a template without a class name, as those use this
// class.
void kyWinRegisterDialogClass()
{
  WNDCLASSEX wc;
  wc.lpfnWndProc = dialogClassProc;
  wc.lpszClassName = WC_DIALOG;
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  RegisterClassEx(&wc);
}

// Unlike kyWinModuleOf, this also answers for an entry that has a name but no resources yet.
std::string kyWinResourceModuleName(HINSTANCE module)
{
  const auto index = reinterpret_cast<std::uintptr_t>(module);
  auto& list = kyWinModules();
  return index >= 1 && index <= list.size() ? list[index - 1].name : std::string();
}

// Finds or opens the resources and answers the same handle for the same folder. The search goes
// from cheap to costly: loaded entries by name and language, then opening, then a match by folder,
// then a nameplate entry to fill, and last a new entry.
HINSTANCE kyWinResourceModule(const char* module, const char* language)
{
  if (!module)
    return nullptr;
  const std::string lang = language ? language : "enu";
  auto& list = kyWinModules();
  // The last part of the folder's path is compared with the language, so one module can have an
  // entry for each language.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].resources && list[i].name == module &&
        list[i].resources->folder().filename() == lang)
      return reinterpret_cast<HINSTANCE>(i + 1);
  auto opened = QorRmResourceModule::open(module, lang);
  if (!opened)
    return nullptr;
  // A different spelling of the name can open a folder that is already listed; the existing handle
  // is returned and the new object dropped.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].resources && list[i].resources->folder() == opened->folder())
      return reinterpret_cast<HINSTANCE>(i + 1);
  // A library loaded before its resources were asked for keeps its handle.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!list[i].resources && list[i].name == module) {
      list[i].resources = std::move(opened);
      return reinterpret_cast<HINSTANCE>(i + 1);
    }
  // Braced initialisers are evaluated left to right, so the name is read before the pointer is
  // moved from. The new size is the index plus one, which is the handle.
  list.push_back({opened->name(), std::move(opened)});
  return reinterpret_cast<HINSTANCE>(list.size());
}

int kyWinDialogTemplateId(HWND window)
{
  const KyWinDialogState* d = dialogOf(window);
  return d ? d->templateId : 0;
}

// Creates the frame, then the controls, then calls the procedure with WM_INITDIALOG, and shows the
// window last. Returns null if a window can't be made or the procedure destroys the dialog while
// initialising.
HWND CreateDialogIndirectParam(HINSTANCE module, const QorRmDialogTemplate& t, HWND owner,
                               DLGPROC proc, LPARAM param)
{
  kyWinAssertUiThread();
  auto& state = kyWinUser();
  // Points become pixels at 96 per inch, and the minus sign asks for character height rather than
  // cell height: 8 points give -11.
  const HFONT font = CreateFont(-MulDiv(t.pointSize, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0,
                                0, 0, t.fontName.c_str());
  const SIZE units = baseUnitsOf(font);
  RECT client = toPixels(units, 0, 0, t.cx, t.cy);
  RECT frame = client;
  // Kept hidden until the controls exist and WM_INITDIALOG has run; the original t.style decides
  // at the end whether to show it.
  const DWORD style = t.style & ~WS_VISIBLE;
  // The template's size is that of the client area, so the border, caption and menu are added
  // around it.
  AdjustWindowRectEx(&frame, style, !t.menu.empty(), t.exStyle);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  POINT at = {MulDiv(t.x, units.cx, 4), MulDiv(t.y, units.cy, 8)};
  // A top-level template at 0, 0 is centred as if it had DS_CENTER. An area from 0 to 1024 and a
  // width of 300 put the left edge at 362.
  if ((t.style & DS_CENTER) || (t.x == 0 && t.y == 0 && !(t.style & WS_CHILD))) {
    RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner && !(t.style & WS_CHILD))
      GetWindowRect(GetAncestor(owner, GA_ROOT), &area);
    at = {area.left + (area.right - area.left - width) / 2,
          area.top + (area.bottom - area.top - height) / 2};
  } else if (owner && !(t.style & WS_CHILD)) {
    // A popup's template position counts from the owner's client area, while CreateWindowEx
    // expects screen coordinates. A child's position is already relative to its parent and stays
    // as it is.
    ClientToScreen(owner, &at);
  }
  auto dialog = std::make_unique<KyWinDialogState>();
  dialog->proc = proc;
  dialog->templateId = t.id;
  dialog->font = font;
  dialog->baseUnits = units;
  dialog->defaultId = IDOK;
  if (const QorRmResourceModule* m = kyWinModuleOf(module))
    dialog->module = m->name();
  // WM_NCCREATE arrives inside CreateWindowEx, before there is a handle to attach the state to, so
  // it waits here for DefDlgProc to take it.
  state.pendingDialog = std::move(dialog);
  const std::string className = t.className.empty() ? WC_DIALOG : t.className;
  HWND handle = CreateWindowEx(t.exStyle, className.c_str(), t.caption.c_str(), style, at.x, at.y,
                               width, height, owner, nullptr, module, nullptr);
  // Drops the state if the window didn't take it, so that the next dialog can't pick it up by
  // mistake.
  state.pendingDialog.reset();
  if (!handle) {
    DeleteObject(font);
    report("dialog " + std::to_string(t.id) + " could not be created");
    return nullptr;
  }
  SendMessage(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  for (const QorRmDialogItem& item : t.items) {
    const RECT r = toPixels(units, item.x, item.y, item.cx, item.cy);
    // For a child window the menu argument carries the control id, by which GetDlgItem finds it.
    HWND control = CreateWindowEx(
        item.exStyle, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD, r.left,
        r.top, r.right - r.left, r.bottom - r.top, handle,
        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(item.id)), module, nullptr);
    if (!control) {
      // A control of an unknown class makes the whole dialog fail, not half of it.
      report("dialog " + std::to_string(t.id) + ": no control class \"" + item.className +
             "\" for control " + std::to_string(item.id));
      DestroyWindow(handle);
      return nullptr;
    }
    SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The class is checked as well because these low style bits mean something else for other
    // classes. If several buttons carry the style the last one wins; with none, IDOK stays the
    // default.
    if ((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && item.className == "Button")
      if (KyWinDialogState* d = dialogOf(handle))
        d->defaultId = static_cast<UINT>(item.id);
  }
  HWND first = GetNextDlgTabItem(handle, nullptr, FALSE);
  LRESULT focusDefault = TRUE;
  // A nonzero answer lets the first tab stop take the focus; zero means the procedure has placed
  // the focus itself.
  if (KyWinDialogState* d = dialogOf(handle); d && d->proc)
    focusDefault = d->proc(handle, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  // The procedure may have destroyed the dialog, so the handle is checked before it is used or
  // returned.
  if (!IsWindow(handle))
    return nullptr;
  if (focusDefault && first && IsWindow(first))
    focusControl(handle, first);
  if (t.style & WS_VISIBLE)
    ShowWindow(handle, SW_SHOW);
  return handle;
}

bool kyWinLoadDialogTemplate(HINSTANCE module, int id, QorRmDialogTemplate& out)
{
  const QorRmResourceModule* m = kyWinModuleOf(module);
  std::string error;
  if (!m) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    report("no resource module for a dialog");
    return false;
  }
  if (!m->dialog(id, out, error)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    report(error);
    return false;
  }
  return true;
}

// Takes integer ids only: MAKEINTRESOURCE(101) is a pointer of value 101, turned back into the id
// here. A real string is refused before anything is loaded.
HWND CreateDialogParam(HINSTANCE module, const char* name, HWND owner, DLGPROC proc, LPARAM param)
{
  QorRmDialogTemplate t;
  if (!IS_INTRESOURCE(name) ||
      !kyWinLoadDialogTemplate(module, static_cast<int>(reinterpret_cast<std::uintptr_t>(name)), t))
    return nullptr;
  return CreateDialogIndirectParam(module, t, owner, proc, param);
}

// Clears WS_VISIBLE in a copy, as the modal loop shows the dialog itself once the owner is
// disabled. Answers -1 when creation fails.
INT_PTR DialogBoxIndirectParam(HINSTANCE module, const QorRmDialogTemplate& t, HWND owner,
                               DLGPROC proc, LPARAM param)
{
  QorRmDialogTemplate visible = t;
  visible.style &= ~WS_VISIBLE;
  HWND dialog = CreateDialogIndirectParam(module, visible, owner, proc, param);
  return dialog ? kyWinRunModalLoop(dialog) : -1;
}

INT_PTR DialogBoxParam(HINSTANCE module, const char* name, HWND owner, DLGPROC proc, LPARAM param)
{
  QorRmDialogTemplate t;
  if (!IS_INTRESOURCE(name) ||
      !kyWinLoadDialogTemplate(module, static_cast<int>(reinterpret_cast<std::uintptr_t>(name)), t))
    return -1;
  return DialogBoxIndirectParam(module, t, owner, proc, param);
}

void kyWinSetModalHooks(KyWinModalHooks h)
{
  hooks() = std::move(h);
}

namespace {

/// The filters of the modal loops running, innermost last.
std::vector<const std::function<bool(MSG&)>*>& modalFilters()
{
  static std::vector<const std::function<bool(MSG&)>*> filters;
  return filters;
}

/// Keeps a loop's filter among the running ones while the loop runs.
class ModalFilterScope {
public:
  // Keeps the address of the filter, which must therefore outlive this scope. An empty filter
  // isn't added, so an enclosing loop's filter stays in charge.
  explicit ModalFilterScope(const std::function<bool(MSG&)>& filter)
      : mKept(static_cast<bool>(filter))
  {
    if (mKept)
      modalFilters().push_back(&filter);
  }
  ~ModalFilterScope()
  {
    // Popping the last entry is right because scopes end in the reverse order of their creation,
    // as nested loops do.
    if (mKept)
      modalFilters().pop_back();
  }
  // A copy would remove the filter a second time.
  ModalFilterScope(const ModalFilterScope&) = delete;
  ModalFilterScope& operator=(const ModalFilterScope&) = delete;

private:
  bool mKept;
};

} // namespace

bool kyWinModalFilter(MSG& msg)
{
  const auto& filters = modalFilters();
  // The innermost filter alone is asked; when it declines, those of outer loops are not tried.
  return !filters.empty() && (*filters.back())(msg);
}

// Each round takes one queued message; once the queue is empty it tries idle work, then a scripted
// action, then the next timer, and finally gives up through cancel. The pump's running and cancel
// are called without a check and must be set.
void kyWinPumpModal(HWND window, const KyWinModalPump& pump)
{
  auto& state = kyWinUser();
  const ModalFilterScope filtered(pump.filter);
  ++state.modalDepth;
  int idleSteps = 0;
  // A loop that only ever has a timer to run would never end: its idle steps are counted.
  constexpr int kMaxIdleSteps = 100;
  // The window is tested first because running may look into state that is gone with the window.
  while (IsWindow(window) && pump.running()) {
    MSG msg;
    if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // Posted again so that the enclosing loop sees the quit too; this loop leaves without
        // calling cancel.
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      if (kyWinModalFilter(msg))
        continue;
      // IsDialogMessage dispatches what it accepts, so dispatching here as well would deliver the
      // message twice.
      if (!kyWinFilterMessage(&msg) && !(pump.dialogKeys && IsDialogMessage(window, &msg))) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
      continue;
    }
    if (pump.idle)
      pump.idle();
    // Idle work may have closed the window or ended the pump, and no scripted action should be
    // spent on it then.
    if (!IsWindow(window) || !pump.running())
      break;
    // What the command line does next raises the box the answer is for.
    if (pump.leaveWhenUnanswered && hooks().answerWaits && hooks().answerWaits())
      break;
    if (hooks().act && hooks().act(window)) {
      // Only a scripted action resets the count; messages don't, or a repeating timer could keep
      // the loop alive for ever.
      idleSteps = 0;
      continue;
    }
    if (const std::uint64_t due = kyWinNextTimerDue(); due && idleSteps < kMaxIdleSteps) {
      ++idleSteps;
      // Time is moved forward instead of waited for: with the clock at 1000 and a timer due at
      // 1250 it advances by 250, and for an overdue timer by 0.
      kyWinAdvanceClock(static_cast<DWORD>(due > state.clock ? due - state.clock : 0));
      continue;
    }
    if (pump.leaveWhenUnanswered)
      break;
    if (hooks().unanswered)
      hooks().unanswered(pump.what);
    else
      report("no scripted answer for " + pump.what);
    // The loop goes round again after this, so cancel has to make running false or destroy the
    // window.
    pump.cancel();
  }
  --state.modalDepth;
}

// Takes over the dialog and destroys it before returning. If EndDialog was already called during
// WM_INITDIALOG, the pump stops at its first test and that result is returned.
INT_PTR kyWinRunModalLoop(HWND dialog)
{
  const HWND owner = GetWindow(dialog, GW_OWNER);
  // An owner that was already disabled, for instance by an outer modal loop, is left that way at
  // the end.
  const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled)
    EnableWindow(owner, FALSE);
  ShowWindow(dialog, SW_SHOW);
  KyWinModalPump pump;
  pump.what = "dialog " + std::to_string(kyWinDialogTemplateId(dialog));
  pump.running = [dialog] { return !dialogOf(dialog)->ended; };
  // The Cancel command goes first so that the dialog's own handling runs; EndDialog follows if the
  // dialog ignored it or its Cancel button is disabled.
  pump.cancel = [dialog] {
    pressButton(dialog, IDCANCEL);
    if (IsWindow(dialog) && !dialogOf(dialog)->ended)
      EndDialog(dialog, IDCANCEL);
  };
  pump.dialogKeys = true;
  kyWinPumpModal(dialog, pump);
  // Read before the window is destroyed, as the state goes with it. A dialog destroyed during the
  // loop counts as cancelled.
  const INT_PTR result = IsWindow(dialog) ? dialogOf(dialog)->result : IDCANCEL;
  // The owner is enabled before the dialog goes, since a disabled window can't take the activation
  // and another window would get it.
  if (ownerWasEnabled && IsWindow(owner))
    EnableWindow(owner, TRUE);
  if (IsWindow(dialog))
    DestroyWindow(dialog);
  if (ownerWasEnabled && IsWindow(owner))
    SetActiveWindow(owner);
  return result;
}

// Only marks the dialog; the modal loop notices the mark and destroys the window. The calling
// handler can therefore go on using the dialog, and a modeless one stays open.
BOOL EndDialog(HWND dialog, INT_PTR result)
{
  KyWinDialogState* d = dialogOf(dialog);
  if (!d)
    return FALSE;
  d->ended = true;
  d->result = result;
  return TRUE;
}

// Offers each message to the dialog procedure first and applies the default handling below only if
// that returns zero.
LRESULT DefDlgProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w)
    return 0;
  // A window class of its own must pass WM_NCCREATE on to here, or the dialog gets no state and
  // its procedure is not called.
  if (message == WM_NCCREATE && kyWinUser().pendingDialog)
    w->dialog = std::move(kyWinUser().pendingDialog);
  KyWinDialogState* d = w->dialog.get();
  if (d && d->proc) {
    // Cleared so that an earlier message's result isn't returned for this one. A message sent to
    // the same dialog from within the procedure clears it too, so the result has to be set after
    // such calls.
    d->msgResult = 0;
    const INT_PTR handled = d->proc(handle, message, wParam, lParam);
    if (!IsWindow(handle))
      return 0;
    d = dialogOf(handle);
    if (handled) {
      // These messages take the procedure's own answer; the rest its message result.
      if ((message >= WM_CTLCOLOREDIT && message <= WM_CTLCOLORSTATIC) || message == WM_INITDIALOG)
        return handled;
      return d->msgResult;
    }
  }
  switch (message) {
  case WM_NCDESTROY:
    // The controls share this font and are destroyed before their parent gets this message, so it
    // is no longer needed.
    if (d && d->font)
      DeleteObject(d->font);
    break;
  case DM_GETDEFID:
    // The id is in the low word and the marker in the high word; 0 means no default, and Enter
    // then falls back to IDOK.
    return d && d->defaultId ? MAKELONG(static_cast<WORD>(d->defaultId), DC_HASDEFID) : 0;
  case DM_SETDEFID:
    setDefaultButton(handle, static_cast<UINT>(wParam));
    return TRUE;
  case WM_GETFONT:
    return reinterpret_cast<LRESULT>(d ? d->font : w->font);
  case WM_CLOSE:
    // Closing only sends the Cancel command; the window stays until the procedure ends or destroys
    // it.
    pressButton(handle, IDCANCEL);
    return 0;
  case WM_NEXTDLGCTL: {
    // A nonzero low word of lParam means wParam is the control itself; otherwise wParam gives the
    // direction, nonzero for backwards.
    HWND target = LOWORD(static_cast<std::uintptr_t>(lParam))
                      ? reinterpret_cast<HWND>(wParam)
                      : GetNextDlgTabItem(handle, GetFocus(), wParam != 0);
    focusControl(handle, target);
    return 0;
  }
  case WM_ACTIVATE:
    if (LOWORD(wParam) == WA_INACTIVE) {
      // Remembered so that the same control gets the focus back when the dialog is activated
      // again.
      if (d && IsChild(handle, GetFocus()))
        d->savedFocus = GetFocus();
      return 0;
    }
    [[fallthrough]];
  case WM_SETFOCUS: {
    HWND target =
        d && IsWindow(d->savedFocus) ? d->savedFocus : GetNextDlgTabItem(handle, nullptr, FALSE);
    if (target && GetFocus() != target)
      SetFocus(target);
    return 0;
  }
  case WM_CTLCOLORDLG:
  case WM_CTLCOLORSTATIC:
  case WM_CTLCOLORBTN:
    SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  default:
    break;
  }
  return DefWindowProc(handle, message, wParam, lParam);
}

// Walks the direct children in a circle and tests the starting control last. From index 2 of 4 the
// order is 3, 0, 1, 2; if none takes Tab, the given control comes back.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
  std::vector<HWND> list = childrenOf(dialog);
  if (previous)
    std::reverse(list.begin(), list.end());
  auto start = std::find(list.begin(), list.end(), control);
  const std::size_t n = list.size();
  // An unknown or null control starts at the last index, so the first step lands on index 0. For
  // an empty list the value wraps round, but the loop below doesn't run.
  const std::size_t from =
      start == list.end() ? n - 1 : static_cast<std::size_t>(start - list.begin());
  for (std::size_t step = 1; step <= n; ++step) {
    HWND candidate = list[(from + step) % n];
    if (takesTab(candidate))
      return candidate;
  }
  return control;
}

// With A and D marked WS_GROUP in A, B, C, D, the group of C is A, B, C: the next item after C is
// A, the previous one B. Hidden and disabled controls are passed over; a control that isn't a
// child gives null.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
  const std::vector<HWND> list = childrenOf(dialog);
  const auto at = std::find(list.begin(), list.end(), control);
  if (at == list.end())
    return nullptr;
  // The group runs from the last control marked WS_GROUP up to the next one.
  auto first = at;
  while (first != list.begin() && !(GetWindowLong(*first, GWL_STYLE) & WS_GROUP))
    --first;
  auto last = at + 1;
  while (last != list.end() && !(GetWindowLong(*last, GWL_STYLE) & WS_GROUP))
    ++last;
  std::vector<HWND> group(first, last);
  if (previous)
    std::reverse(group.begin(), group.end());
  const auto pos = std::find(group.begin(), group.end(), control) - group.begin();
  for (std::size_t step = 1; step <= group.size(); ++step) {
    HWND candidate = group[(pos + step) % group.size()];
    const LONG style = GetWindowLong(candidate, GWL_STYLE);
    if ((style & WS_VISIBLE) && !(style & WS_DISABLED))
      return candidate;
  }
  return control;
}

// TRUE means the message has been dealt with, dispatching included, and the caller must not
// dispatch it again. FALSE means it belongs to another window.
BOOL IsDialogMessage(HWND dialog, MSG* msg)
{
  if (!msg || !IsWindow(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
    return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_CHAR) {
    DispatchMessage(msg);
    return TRUE;
  }
  const LRESULT code =
      SendMessage(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
  // The control sees the message itself in this query and can claim a single key, which then skips
  // the dialog's handling.
  if (code & DLGC_WANTMESSAGE) {
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
  }
  if (msg->message == WM_CHAR) {
    // Characters for a control that doesn't take them end here, as the keys did their work.
    if (code & DLGC_WANTCHARS)
      DispatchMessage(msg);
    return TRUE;
  }
  const bool shift = GetKeyState(VK_SHIFT) & 0x8000;
  switch (msg->wParam) {
  case VK_TAB:
    if (!(code & DLGC_WANTTAB)) {
      focusControl(dialog, GetNextDlgTabItem(dialog, GetFocus(), shift));
      return TRUE;
    }
    break;
  case VK_RETURN: {
    // A focused push button is pressed in place of the default one.
    if (code & DLGC_DEFPUSHBUTTON || code & DLGC_UNDEFPUSHBUTTON) {
      pressButton(dialog, GetDlgCtrlID(msg->hwnd));
      return TRUE;
    }
    const LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
    pressButton(dialog, HIWORD(static_cast<std::uintptr_t>(def)) == DC_HASDEFID
                            ? LOWORD(static_cast<std::uintptr_t>(def))
                            : IDOK);
    return TRUE;
  }
  case VK_ESCAPE:
    pressButton(dialog, IDCANCEL);
    return TRUE;
  case VK_LEFT:
  case VK_UP:
  case VK_RIGHT:
  case VK_DOWN:
    if (!(code & DLGC_WANTARROWS)) {
      HWND next =
          GetNextDlgGroupItem(dialog, GetFocus(), msg->wParam == VK_LEFT || msg->wParam == VK_UP);
      focusControl(dialog, next);
      // Arrow keys select a radio button as they reach it, whereas other controls just get the
      // focus.
      if (next && (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
        SendMessage(next, BM_CLICK, 0, 0);
      return TRUE;
    }
    break;
  default:
    break;
  }
  // Reached by keys without a dialog meaning and by Tab or arrows that the control wants for
  // itself.
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}

// Scales each edge on its own, unlike toPixels, so a width can differ by a pixel: with base width
// 6, edges 1 and 2 become 2 and 3, while a width of 1 alone becomes 2.
BOOL MapDialogRect(HWND dialog, RECT* rect)
{
  const KyWinDialogState* d = dialogOf(dialog);
  if (!d || !rect)
    return FALSE;
  *rect = {MulDiv(rect->left, d->baseUnits.cx, 4), MulDiv(rect->top, d->baseUnits.cy, 8),
           MulDiv(rect->right, d->baseUnits.cx, 4), MulDiv(rect->bottom, d->baseUnits.cy, 8)};
  return TRUE;
}

LONG GetDialogBaseUnits()
{
  const SIZE units = baseUnitsOf(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  return static_cast<LONG>(MAKELONG(static_cast<WORD>(units.cx), static_cast<WORD>(units.cy)));
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text)
{
  return SetWindowText(GetDlgItem(dialog, id), text);
}

UINT GetDlgItemText(HWND dialog, int id, char* text, int size)
{
  HWND item = GetDlgItem(dialog, id);
  if (!item) {
    // The caller's buffer is emptied so that it doesn't keep old text when the control is missing.
    if (text && size > 0)
      text[0] = 0;
    return 0;
  }
  return static_cast<UINT>(GetWindowText(item, text, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
  // The same bits read both ways: 0xFFFFFFFF is written as -1 when signed and as 4294967295 when
  // not.
  const std::string text =
      isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
  return SetDlgItemText(dialog, id, text.c_str());
}

// Without the translated flag a result of 0 can't be told from a failure.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
  if (translated)
    *translated = FALSE;
  HWND item = GetDlgItem(dialog, id);
  if (!item)
    return 0;
  std::string text = kyWinText(item);
  const auto first = text.find_first_not_of(' ');
  const auto last = text.find_last_not_of(' ');
  text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number once outer spaces are trimmed: "12a" and an empty text fail,
  // and so does "+5", as from_chars takes no plus sign.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size())
    return 0;
  // The wider type makes this test possible before the value is cut to 32 bits; a signed -1 is
  // returned as 0xFFFFFFFF.
  if (isSigned ? (value < INT32_MIN || value > INT32_MAX) : (value < 0 || value > UINT32_MAX))
    return 0; // out of range is not a number
  if (translated)
    *translated = TRUE;
  return static_cast<UINT>(value);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
  HWND item = GetDlgItem(dialog, id);
  // The comma expression discards the message's result, so the answer tells whether the control
  // exists.
  return item && (SendMessage(item, BM_SETCHECK, check, 0), TRUE);
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
  HWND item = GetDlgItem(dialog, id);
  return item ? static_cast<UINT>(SendMessage(item, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check)
{
  if (!IsWindow(dialog))
    return FALSE;
  // Ids without a control are skipped, and a check outside the range clears the whole group.
  for (int id = first; id <= last; ++id)
    if (HWND item = GetDlgItem(dialog, id))
      SendMessage(item, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  return TRUE;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
  HWND item = GetDlgItem(dialog, id);
  return item ? SendMessage(item, message, wParam, lParam) : 0;
}
