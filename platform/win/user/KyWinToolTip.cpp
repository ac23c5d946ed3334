// KyWinToolTip.cpp - the tooltip: tools by window or by rectangle, mouse
// messages relayed to it (or seen by subclassing the tool's window), the tip
// shown after the initial delay with its text asked of the owner in the
// owner's text form, and hidden again on a click, on leaving or after a time.
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "KyComVariant.h"
#include "KyWinCommCtrl.h"
#include "KyWinControlKit.h"
#include "KyWinDialog.h"
#include "KyWinPaint.h"

namespace {

struct Tool {
  UINT flags = 0;
  HWND window = nullptr;
  UINT_PTR id = 0;
  RECT rect;
  std::string text;
  bool callback = false;
  LPARAM data = 0;
};

struct TipState : KyWinControlState {
  std::vector<Tool> tools;
  int hot = -1;   // the tool under the mouse
  int shown = -1; // the tool whose tip shows
  bool active = true;
  UINT initial = 500, autopop = 5000;
  int maxWidth = -1;
  POINT cursor;  // the last mouse position relayed, on the screen
  POINT tracked; // where a tracking tip shows
};

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
constexpr std::size_t kTextMax = 80; // the size of a tool text the owner fills

TipState& tipStateOf(HWND handle)
{
  return kyWinControlState<TipState>(handle);
}

/// Windows whose mouse messages tooltips see by subclassing: the procedure
/// they had and the tooltips listening.
struct Subclass {
  WNDPROC old = nullptr;
  std::vector<HWND> tips;
};

std::map<HWND, Subclass>& subclasses()
{
  static std::map<HWND, Subclass> table;
  return table;
}

LRESULT subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  const auto it = subclasses().find(window);
  if (it == subclasses().end())
    return DefWindowProc(window, message, wParam, lParam);
  const WNDPROC old = it->second.old;
  if ((message >= WM_MOUSEMOVE && message <= WM_RBUTTONUP) || message == WM_MOUSELEAVE) {
    MSG msg;
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    const std::vector<HWND> tips = it->second.tips;
    for (HWND tip : tips)
      if (IsWindow(tip))
        SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
  }
  if (message == WM_NCDESTROY) {
    SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    subclasses().erase(window);
  }
  return CallWindowProc(old, window, message, wParam, lParam);
}

void subclass(HWND tip, HWND window)
{
  if (!IsWindow(window))
    return;
  Subclass& entry = subclasses()[window];
  if (!entry.old)
    entry.old = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclassProc)));
  if (std::find(entry.tips.begin(), entry.tips.end(), tip) == entry.tips.end())
    entry.tips.push_back(tip);
}

HWND toolWindow(const Tool& tool)
{
  return (tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.window;
}

int findTool(const TipState& s, HWND window, UINT_PTR id)
{
  for (std::size_t i = 0; i < s.tools.size(); ++i)
    if (s.tools[i].window == window && s.tools[i].id == id)
      return static_cast<int>(i);
  return -1;
}

/// The tool under a point of a window's client area; -1 for none.
int toolAt(const TipState& s, HWND window, POINT p)
{
  for (std::size_t i = 0; i < s.tools.size(); ++i) {
    const Tool& tool = s.tools[i];
    if ((tool.flags & TTF_IDISHWND) ? toolWindow(tool) == window
                                    : tool.window == window && PtInRect(&tool.rect, p))
      return static_cast<int>(i);
  }
  return -1;
}

void readText(const TOOLINFO& in, Tool& tool)
{
  tool.callback = in.lpszText == LPSTR_TEXTCALLBACK;
  tool.text = !tool.callback && in.lpszText && !IS_INTRESOURCE(in.lpszText) ? in.lpszText : "";
}

/// A notification to the window that owns a tool.
LRESULT notifyOwner(HWND tip, const Tool& tool, UINT code, NMHDR& header)
{
  header.hwndFrom = tip;
  header.idFrom = tool.id;
  header.code = code;
  return IsWindow(tool.window)
             ? SendMessage(tool.window, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&header))
             : 0;
}

/// A text given in a record: the pointer when there is one (a resource id gives none), else the
/// buffer.
template <class Char> std::basic_string<Char> givenText(const Char* pointer, const Char* buffer)
{
  if (pointer && reinterpret_cast<std::uintptr_t>(pointer) <= 0xFFFF)
    return {};
  const Char* text = pointer ? pointer : buffer;
  std::size_t n = 0;
  while (n < 1024 && text[n])
    ++n;
  return std::basic_string<Char>(text, n);
}

/// A tool's text; a callback tool's is asked of its owner in the form the owner answers to.
std::string toolText(HWND tip, const Tool& tool)
{
  if (!tool.callback)
    return tool.text;
  const LRESULT format =
      IsWindow(tool.window)
          ? SendMessage(tool.window, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(tip), NF_QUERY)
          : 0;
  if (format == NFR_UNICODE) {
    NMTTDISPINFOW info;
    info.uFlags = tool.flags;
    info.lParam = tool.data;
    notifyOwner(tip, tool, TTN_GETDISPINFOW, info.hdr);
    std::string text;
    kyUtf8FromUtf16(givenText<char16_t>(info.lpszText, info.szText), text);
    return text;
  }
  NMTTDISPINFOA info;
  info.uFlags = tool.flags;
  info.lParam = tool.data;
  notifyOwner(tip, tool, TTN_GETDISPINFOA, info.hdr);
  return givenText<char>(info.lpszText, info.szText);
}

void pop(HWND tip)
{
  TipState& s = tipStateOf(tip);
  KillTimer(tip, kPopTimer);
  const int shown = std::exchange(s.shown, -1);
  if (shown < 0 || shown >= static_cast<int>(s.tools.size()))
    return;
  ShowWindow(tip, SW_HIDE);
  NMHDR header;
  notifyOwner(tip, s.tools[shown], TTN_POP, header);
}

/// Shows the tip of tool `index` at a screen point when it has a text and
/// its window may show one (always, or only while the window's dialog is active).
void show(HWND tip, int index, POINT at)
{
  TipState& s = tipStateOf(tip);
  if (index < 0 || index >= static_cast<int>(s.tools.size()) || !s.active)
    return;
  const Tool tool = s.tools[index];
  const bool always = GetWindowLong(tip, GWL_STYLE) & TTS_ALWAYSTIP;
  if (!always && GetActiveWindow() != GetAncestor(toolWindow(tool), GA_ROOT))
    return;
  const std::string text = toolText(tip, tool);
  if (!IsWindow(tip) || text.empty())
    return;
  NMHDR header;
  notifyOwner(tip, tool, TTN_SHOW, header);
  if (!IsWindow(tip))
    return;
  SetWindowText(tip, text.c_str());
  HDC dc = GetDC(tip);
  RECT extent = {0, 0, tipStateOf(tip).maxWidth > 0 ? tipStateOf(tip).maxWidth : 4000, 0};
  DrawText(dc, text.c_str(), -1, &extent,
           DT_CALCRECT | DT_NOPREFIX |
               (tipStateOf(tip).maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE));
  ReleaseDC(tip, dc);
  tipStateOf(tip).shown = index;
  SetWindowPos(tip, HWND_TOPMOST, at.x, at.y, extent.right + 8, extent.bottom + 4,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  SetTimer(tip, kPopTimer, tipStateOf(tip).autopop, nullptr);
}

/// The tool under the mouse: the tooltip asks itself which window lies under
/// the point, so that a subclass may name another; an answer that is no
/// tool's window leaves the window the message came to.
int toolUnder(HWND tip, const MSG& msg, POINT local, POINT screen)
{
  POINT asked = screen;
  const auto under = reinterpret_cast<HWND>(
      SendMessage(tip, TTM_WINDOWFROMPOINT, 0, reinterpret_cast<LPARAM>(&asked)));
  if (under && under != msg.hwnd && IsWindow(under)) {
    POINT there = screen;
    ScreenToClient(under, &there);
    const int tool = toolAt(tipStateOf(tip), under, there);
    if (tool >= 0)
      return tool;
  }
  return toolAt(tipStateOf(tip), msg.hwnd, local);
}

void relay(HWND tip, const MSG& msg)
{
  const POINT local = {GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  POINT p = local;
  ClientToScreen(msg.hwnd, &p);
  const int tool = msg.message == WM_MOUSEMOVE ? toolUnder(tip, msg, local, p)
                                               : toolAt(tipStateOf(tip), msg.hwnd, local);
  if (!IsWindow(tip))
    return;
  TipState& s = tipStateOf(tip);
  s.cursor = p;
  if (msg.message == WM_MOUSELEAVE) {
    KillTimer(tip, kShowTimer);
    pop(tip);
    tipStateOf(tip).hot = -1;
    return;
  }
  if (msg.message != WM_MOUSEMOVE) {
    // A click hides the tip; it comes back only after the mouse leaves the tool.
    KillTimer(tip, kShowTimer);
    pop(tip);
    tipStateOf(tip).hot = tool;
    return;
  }
  if (tool == s.hot)
    return;
  pop(tip);
  tipStateOf(tip).hot = tool;
  KillTimer(tip, kShowTimer);
  if (tool >= 0 && tipStateOf(tip).active)
    SetTimer(tip, kShowTimer, tipStateOf(tip).initial, nullptr);
}

void setDelay(TipState& s, WPARAM which, int ms)
{
  const bool automatic = ms < 0;
  if (which == TTDT_AUTOMATIC) {
    s.initial = automatic ? 500 : static_cast<UINT>(ms);
    s.autopop = s.initial * 10;
  } else if (which == TTDT_INITIAL) {
    s.initial = automatic ? 500 : static_cast<UINT>(ms);
  } else if (which == TTDT_AUTOPOP) {
    s.autopop = automatic ? s.initial * 10 : static_cast<UINT>(ms);
  }
}

void paintTip(HWND tip)
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(tip, &ps);
  RECT r;
  GetClientRect(tip, &r);
  FillRect(dc, &r, GetSysColorBrush(COLOR_INFOBK));
  FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  InflateRect(&r, -4, -2);
  const std::string text = kyWinText(tip);
  DrawText(dc, text.c_str(), -1, &r,
           DT_NOPREFIX | (tipStateOf(tip).maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE));
  EndPaint(tip, &ps);
}

void dumpTip(HWND tip, std::string& out)
{
  for (const Tool& tool : tipStateOf(tip).tools)
    out += "tool " + std::to_string(tool.id) + " \"" + (tool.callback ? "(asked)" : tool.text) +
           "\"\n";
}

bool tipMessage(HWND tip, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
  if (message < TTM_ACTIVATE || message > TTM_POP)
    return false;
  TipState& s = tipStateOf(tip);
  const auto* info = reinterpret_cast<const TOOLINFO*>(lParam);
  const bool toolMessage = message == TTM_ADDTOOL || message == TTM_DELTOOL ||
                           message == TTM_NEWTOOLRECT || message == TTM_UPDATETIPTEXT ||
                           message == TTM_GETTOOLINFO || message == TTM_GETTEXT ||
                           message == TTM_TRACKACTIVATE;
  const int index = toolMessage && info ? findTool(s, info->hwnd, info->uId) : -1;
  switch (message) {
  case TTM_ADDTOOL: {
    if (!info) {
      result = FALSE;
      break;
    }
    Tool tool;
    tool.flags = info->uFlags;
    tool.window = info->hwnd;
    tool.id = info->uId;
    tool.rect = info->rect;
    tool.data = info->lParam;
    readText(*info, tool);
    if (index >= 0)
      s.tools[index] = tool;
    else
      s.tools.push_back(tool);
    if (tool.flags & TTF_SUBCLASS)
      subclass(tip, toolWindow(tool));
    result = TRUE;
    break;
  }
  case TTM_DELTOOL:
    if (index >= 0) {
      if (s.shown == index)
        pop(tip);
      TipState& now = tipStateOf(tip);
      now.tools.erase(now.tools.begin() + index);
      now.hot = now.shown = -1;
    }
    break;
  case TTM_NEWTOOLRECT:
    if (index >= 0)
      s.tools[index].rect = info->rect;
    break;
  case TTM_UPDATETIPTEXT:
    if (index >= 0) {
      readText(*info, s.tools[index]);
      if (s.shown == index)
        SetWindowText(tip, toolText(tip, tipStateOf(tip).tools[index]).c_str());
    }
    break;
  case TTM_GETTOOLCOUNT:
    result = static_cast<LRESULT>(s.tools.size());
    break;
  case TTM_GETTOOLINFO:
  case TTM_GETTEXT: {
    auto* out = reinterpret_cast<TOOLINFO*>(lParam);
    result = index >= 0;
    if (!result)
      break;
    const Tool& tool = s.tools[index];
    if (message == TTM_GETTOOLINFO) {
      out->uFlags = tool.flags;
      out->rect = tool.rect;
      out->lParam = tool.data;
    }
    if (out->lpszText && out->lpszText != LPSTR_TEXTCALLBACK && !IS_INTRESOURCE(out->lpszText))
      kyWinCopyText(tool.text, out->lpszText,
                    message == TTM_GETTEXT && wParam ? static_cast<int>(wParam)
                                                     : static_cast<int>(kTextMax));
    break;
  }
  case TTM_RELAYEVENT:
    if (lParam)
      relay(tip, *reinterpret_cast<const MSG*>(lParam));
    break;
  case TTM_ACTIVATE:
    s.active = wParam != 0;
    if (!s.active) {
      KillTimer(tip, kShowTimer);
      pop(tip);
    }
    break;
  case TTM_SETDELAYTIME:
    setDelay(s, wParam, static_cast<std::int16_t>(LOWORD(lParam)));
    break;
  case TTM_GETDELAYTIME:
    result = wParam == TTDT_AUTOPOP ? s.autopop : s.initial;
    break;
  case TTM_POP:
    // Popped, the tip of the tool under the mouse comes back at the next move.
    KillTimer(tip, kShowTimer);
    pop(tip);
    tipStateOf(tip).hot = -1;
    break;
  case TTM_WINDOWFROMPOINT:
    result =
        lParam ? reinterpret_cast<LRESULT>(WindowFromPoint(*reinterpret_cast<const POINT*>(lParam)))
               : 0;
    break;
  case TTM_SETMAXTIPWIDTH:
    result = std::exchange(s.maxWidth, static_cast<int>(lParam));
    break;
  case TTM_TRACKPOSITION:
    s.tracked = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (s.shown >= 0)
      SetWindowPos(tip, nullptr, s.tracked.x, s.tracked.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    break;
  case TTM_TRACKACTIVATE:
    pop(tip);
    if (wParam && index >= 0)
      show(tip, index, tipStateOf(tip).tracked);
    break;
  default:
    return false;
  }
  return true;
}

} // namespace

LRESULT kyWinToolTipProc(HWND tip, UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT result = 0;
  if (tipMessage(tip, message, wParam, lParam, result))
    return result;
  if (message == kyWinDumpItemsMessage() && lParam) {
    dumpTip(tip, *reinterpret_cast<std::string*>(lParam));
    return 2;
  }
  switch (message) {
  case WM_TIMER:
    KillTimer(tip, wParam);
    if (wParam == kShowTimer) {
      const POINT at = {tipStateOf(tip).cursor.x, tipStateOf(tip).cursor.y + 20};
      show(tip, tipStateOf(tip).hot, at);
    } else if (wParam == kPopTimer) {
      pop(tip);
    }
    return 0;
  case WM_NCHITTEST:
    return -1; // the mouse goes through to what lies below
  case WM_PAINT:
    paintTip(tip);
    return 0;
  case WM_ERASEBKGND:
    return 1;
  default:
    break;
  }
  return DefWindowProc(tip, message, wParam, lParam);
}
