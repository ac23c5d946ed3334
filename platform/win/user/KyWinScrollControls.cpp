// KyWinScrollControls.cpp - scroll bars (a window's own and the control),
// the size box that resizes its window, and the spin (up-down) control with
// its buddy: each tells its parent by scroll messages, the spin first asks.
#include <algorithm>
#include <string>
#include <utility>

#include "KyWinCommCtrl.h"
#include "KyWinControlKit.h"
#include "KyWinPaint.h"

namespace {

// --- Scroll state, shared by window bars and the control -------------------

int lastPosition(const KyWinScrollState& s)
{
  return std::max(s.min, s.max - std::max(s.page - 1, 0));
}

/// Applies what a record sets, keeping the page within the range and the
/// position within what the page leaves; answers the position.
int applyInfo(KyWinScrollState& s, const SCROLLINFO& info)
{
  if (info.fMask & SIF_RANGE) {
    s.min = info.nMin;
    s.max = std::max(info.nMin, info.nMax);
  }
  if (info.fMask & SIF_PAGE)
    s.page = static_cast<int>(
        std::min<long long>(info.nPage, static_cast<long long>(s.max) - s.min + 1));
  if (info.fMask & SIF_POS)
    s.pos = info.nPos;
  s.pos = std::clamp(s.pos, s.min, lastPosition(s));
  return s.pos;
}

void readInfo(const KyWinScrollState& s, SCROLLINFO& info)
{
  if (info.fMask & SIF_RANGE)
    info.nMin = s.min, info.nMax = s.max;
  if (info.fMask & SIF_PAGE)
    info.nPage = static_cast<UINT>(s.page);
  if (info.fMask & SIF_POS)
    info.nPos = s.pos;
  if (info.fMask & SIF_TRACKPOS)
    info.nTrackPos = s.track;
}

struct ScrollBarState : KyWinControlState {
  KyWinScrollState bar;
  bool thumbDrag = false;
  int grab = 0;        // where on the thumb the mouse holds it
  bool sizing = false; // a size box being dragged
  POINT from;
  SIZE startSize;
};

ScrollBarState& scrollBarStateOf(HWND handle)
{
  return kyWinControlState<ScrollBarState>(handle);
}

DWORD scrollBarStyleOf(HWND handle)
{
  return static_cast<DWORD>(GetWindowLong(handle, GWL_STYLE));
}

bool isSizeBox(HWND handle)
{
  return scrollBarStyleOf(handle) & (SBS_SIZEBOX | SBS_SIZEGRIP);
}

bool vertical(HWND handle)
{
  return scrollBarStyleOf(handle) & SBS_VERT;
}

/// The bar's length and thickness, its arrows being squares of the thickness.
struct Track {
  int length, thickness, thumbStart, thumbLength;
};

Track trackOf(HWND handle)
{
  RECT r;
  GetClientRect(handle, &r);
  const bool v = vertical(handle);
  Track t;
  t.length = v ? r.bottom : r.right;
  t.thickness = v ? r.right : r.bottom;
  const KyWinScrollState& s = scrollBarStateOf(handle).bar;
  const int inner = std::max(0, t.length - 2 * t.thickness);
  const int range = s.max - s.min + 1;
  t.thumbLength = s.page > 0 ? std::clamp(inner * s.page / std::max(range, 1), 8, inner)
                             : std::min(t.thickness, inner);
  const int travel = std::max(lastPosition(s) - s.min, 1);
  t.thumbStart = t.thickness + (inner - t.thumbLength) * (s.pos - s.min) / travel;
  return t;
}

void tellParent(HWND handle, WORD code, int position)
{
  SendMessage(GetParent(handle), vertical(handle) ? WM_VSCROLL : WM_HSCROLL,
              MAKEWPARAM(code, static_cast<WORD>(position)), reinterpret_cast<LPARAM>(handle));
}

/// A drag of the size box: the window it sits in grows or shrinks with the mouse.
void sizeDrag(HWND handle, UINT message, LPARAM lParam)
{
  ScrollBarState& s = scrollBarStateOf(handle);
  POINT p = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(handle, &p);
  const HWND root = GetAncestor(handle, GA_ROOT);
  if (message == WM_LBUTTONDOWN) {
    RECT r;
    GetWindowRect(root, &r);
    s.sizing = true;
    s.from = p;
    s.startSize = {r.right - r.left, r.bottom - r.top};
    SetCapture(handle);
    return;
  }
  if (!s.sizing)
    return;
  // As the sizing frame does: the window says how small and large it may get.
  MINMAXINFO limits{};
  limits.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  limits.ptMaxTrackSize = {GetSystemMetrics(SM_CXVIRTUALSCREEN),
                           GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  SendMessage(root, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  const auto span = [](LONG size, LONG least, LONG most) {
    return std::clamp<LONG>(size, least, std::max(least, most));
  };
  SetWindowPos(
      root, nullptr, 0, 0,
      span(s.startSize.cx + p.x - s.from.x, limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x),
      span(s.startSize.cy + p.y - s.from.y, limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y),
      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (message == WM_LBUTTONUP && IsWindow(handle)) {
    scrollBarStateOf(handle).sizing = false;
    ReleaseCapture();
  }
}

void barMouse(HWND handle, UINT message, LPARAM lParam)
{
  ScrollBarState& s = scrollBarStateOf(handle);
  const int at = vertical(handle) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam);
  const Track t = trackOf(handle);
  if (message == WM_LBUTTONDOWN) {
    SetCapture(handle);
    if (at < t.thickness)
      tellParent(handle, SB_LINEUP, 0);
    else if (at >= t.length - t.thickness)
      tellParent(handle, SB_LINEDOWN, 0);
    else if (at < t.thumbStart)
      tellParent(handle, SB_PAGEUP, 0);
    else if (at >= t.thumbStart + t.thumbLength)
      tellParent(handle, SB_PAGEDOWN, 0);
    else
      s.thumbDrag = true, s.grab = at - t.thumbStart, s.bar.track = s.bar.pos;
    return;
  }
  if (s.thumbDrag) {
    // The thumb follows the mouse; the parent moves the position.
    const int inner = std::max(1, t.length - 2 * t.thickness - t.thumbLength);
    const int offset = std::clamp(at - s.grab - t.thickness, 0, inner);
    s.bar.track = s.bar.min + (lastPosition(s.bar) - s.bar.min) * offset / inner;
    const int track = s.bar.track;
    tellParent(handle, message == WM_LBUTTONUP ? SB_THUMBPOSITION : SB_THUMBTRACK, track);
  }
  if (message == WM_LBUTTONUP && IsWindow(handle)) {
    scrollBarStateOf(handle).thumbDrag = false;
    ReleaseCapture();
    tellParent(handle, SB_ENDSCROLL, 0);
  }
}

void paintBar(HWND handle)
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(handle, &ps);
  RECT r;
  GetClientRect(handle, &r);
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  if (isSizeBox(handle)) {
    // The grip: three diagonal ridges in the corner.
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < 2; ++k) {
        const int d = 3 + i * 4 + k;
        HPEN pen = CreatePen(0, 1, GetSysColor(k ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, r.right - d, r.bottom - 1, nullptr);
        LineTo(dc, r.right - 1, r.bottom - d);
        SelectObject(dc, old);
        DeleteObject(pen);
      }
    EndPaint(handle, &ps);
    return;
  }
  const bool v = vertical(handle);
  const Track t = trackOf(handle);
  RECT first = v ? RECT{0, 0, t.thickness, t.thickness} : RECT{0, 0, t.thickness, t.thickness};
  RECT second = v ? RECT{0, t.length - t.thickness, t.thickness, t.length}
                  : RECT{t.length - t.thickness, 0, t.length, t.thickness};
  const bool enabled = IsWindowEnabled(handle) &&
                       scrollBarStateOf(handle).bar.max > scrollBarStateOf(handle).bar.min;
  const COLORREF arrow = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  RECT trackArea = v ? RECT{0, t.thickness, t.thickness, t.length - t.thickness}
                     : RECT{t.thickness, 0, t.length - t.thickness, t.thickness};
  FillRect(dc, &trackArea, GetSysColorBrush(COLOR_SCROLLBAR));
  DrawFrameControl(dc, &first, DFC_BUTTON, DFCS_BUTTONPUSH);
  DrawFrameControl(dc, &second, DFC_BUTTON, DFCS_BUTTONPUSH);
  kyWinDrawArrow(dc, first, v ? KyWinArrow::Up : KyWinArrow::Left, arrow);
  kyWinDrawArrow(dc, second, v ? KyWinArrow::Down : KyWinArrow::Right, arrow);
  if (enabled) {
    RECT thumb = v ? RECT{0, t.thumbStart, t.thickness, t.thumbStart + t.thumbLength}
                   : RECT{t.thumbStart, 0, t.thumbStart + t.thumbLength, t.thickness};
    DrawFrameControl(dc, &thumb, DFC_BUTTON, DFCS_BUTTONPUSH);
  }
  EndPaint(handle, &ps);
}

// --- Spin ------------------------------------------------------------------

struct UpDownState : KyWinControlState {
  int lower = 100; // with the default range the up arrow counts down
  int upper = 0;
  int pos = 0;
  HWND buddy = nullptr;
  bool pressed = false;
};

UpDownState& spinOf(HWND handle)
{
  return kyWinControlState<UpDownState>(handle);
}

std::string withThousands(int value, bool separate)
{
  std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
  if (separate)
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
      digits.insert(static_cast<std::size_t>(i), ",");
  return (value < 0 ? "-" : "") + digits;
}

/// The buddy's text as a number; false when it reads as none.
bool buddyValue(HWND buddy, int& value)
{
  std::string text = kyWinText(buddy);
  std::erase(text, ',');
  try {
    std::size_t used = 0;
    const long long v = std::stoll(text, &used);
    if (used != text.size() || v < INT32_MIN || v > INT32_MAX)
      return false;
    value = static_cast<int>(v);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void showInBuddy(HWND handle)
{
  const UpDownState& s = spinOf(handle);
  const DWORD style = scrollBarStyleOf(handle);
  if ((style & UDS_SETBUDDYINT) && IsWindow(s.buddy))
    SetWindowText(s.buddy, withThousands(s.pos, !(style & UDS_NOTHOUSANDS)).c_str());
}

int spinPosition(HWND handle, bool* failed)
{
  UpDownState& s = spinOf(handle);
  int value = s.pos;
  const bool fromBuddy = (scrollBarStyleOf(handle) & UDS_SETBUDDYINT) && IsWindow(s.buddy);
  const bool ok = !fromBuddy || buddyValue(s.buddy, value);
  if (fromBuddy && ok)
    s.pos = std::clamp(value, std::min(s.lower, s.upper), std::max(s.lower, s.upper));
  if (failed)
    *failed = !ok;
  return s.pos;
}

/// One press of an arrow: the parent may refuse or change the step, then the
/// position moves (wrapping or stopping at the range's ends), the buddy shows
/// it and the parent hears the new position.
void step(HWND handle, bool up)
{
  const int pos = spinPosition(handle, nullptr);
  UpDownState& s = spinOf(handle);
  NMUPDOWN nm;
  nm.iPos = pos;
  nm.iDelta = (up == (s.upper >= s.lower)) ? 1 : -1;
  if (kyWinNotifyParent(handle, UDN_DELTAPOS, nm.hdr) || !IsWindow(handle))
    return;
  UpDownState& now = spinOf(handle);
  const int low = std::min(now.lower, now.upper), high = std::max(now.lower, now.upper);
  long long next = static_cast<long long>(pos) + nm.iDelta;
  if (next < low || next > high) {
    if (!(scrollBarStyleOf(handle) & UDS_WRAP))
      next = std::clamp<long long>(next, low, high);
    else
      next = next < low ? high : low;
  }
  if (next == now.pos)
    return;
  now.pos = static_cast<int>(next);
  showInBuddy(handle);
  InvalidateRect(handle, nullptr, TRUE);
  SendMessage(GetParent(handle), (scrollBarStyleOf(handle) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
              MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(now.pos)),
              reinterpret_cast<LPARAM>(handle));
}

/// Takes a buddy: with right or left alignment the spin moves onto the buddy's edge.
void attachBuddy(HWND handle, HWND buddy)
{
  spinOf(handle).buddy = buddy;
  const DWORD style = scrollBarStyleOf(handle);
  if (!IsWindow(buddy) || !(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)))
    return;
  RECT b, self;
  GetWindowRect(buddy, &b);
  GetWindowRect(handle, &self);
  const int width = self.right - self.left;
  POINT origin = {b.left, b.top};
  ScreenToClient(GetParent(buddy), &origin);
  const int height = b.bottom - b.top, buddyWidth = b.right - b.left - width;
  if (style & UDS_ALIGNRIGHT) {
    SetWindowPos(buddy, nullptr, 0, 0, buddyWidth, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(handle, nullptr, origin.x + buddyWidth, origin.y, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    SetWindowPos(buddy, nullptr, origin.x + width, origin.y, buddyWidth, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(handle, nullptr, origin.x, origin.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void paintSpin(HWND handle)
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(handle, &ps);
  RECT r;
  GetClientRect(handle, &r);
  const bool horizontal = scrollBarStyleOf(handle) & UDS_HORZ;
  RECT first = r, second = r;
  if (horizontal)
    first.right = second.left = r.right / 2;
  else
    first.bottom = second.top = r.bottom / 2;
  DrawFrameControl(dc, &first, DFC_BUTTON, DFCS_BUTTONPUSH);
  DrawFrameControl(dc, &second, DFC_BUTTON, DFCS_BUTTONPUSH);
  const COLORREF arrow = GetSysColor(IsWindowEnabled(handle) ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  kyWinDrawArrow(dc, first, horizontal ? KyWinArrow::Left : KyWinArrow::Up, arrow);
  kyWinDrawArrow(dc, second, horizontal ? KyWinArrow::Right : KyWinArrow::Down, arrow);
  EndPaint(handle, &ps);
}

bool spinMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
  UpDownState& s = spinOf(handle);
  switch (message) {
  case UDM_SETRANGE:
    s.upper = static_cast<std::int16_t>(LOWORD(lParam));
    s.lower = static_cast<std::int16_t>(HIWORD(lParam));
    break;
  case UDM_GETRANGE:
    result = MAKELONG(static_cast<WORD>(s.upper), static_cast<WORD>(s.lower));
    break;
  case UDM_SETRANGE32:
    s.lower = static_cast<int>(static_cast<std::intptr_t>(wParam));
    s.upper = static_cast<int>(lParam);
    break;
  case UDM_GETRANGE32:
    if (wParam)
      *reinterpret_cast<int*>(wParam) = s.lower;
    if (lParam)
      *reinterpret_cast<int*>(lParam) = s.upper;
    break;
  case UDM_SETPOS:
  case UDM_SETPOS32: {
    const int wanted = message == UDM_SETPOS ? static_cast<std::int16_t>(LOWORD(lParam))
                                             : static_cast<int>(lParam);
    result = s.pos;
    s.pos = std::clamp(wanted, std::min(s.lower, s.upper), std::max(s.lower, s.upper));
    showInBuddy(handle);
    InvalidateRect(handle, nullptr, TRUE);
    break;
  }
  case UDM_GETPOS: {
    bool failed = false;
    const int pos = spinPosition(handle, &failed);
    result = MAKELONG(static_cast<WORD>(pos), failed ? 1 : 0);
    break;
  }
  case UDM_GETPOS32: {
    bool failed = false;
    result = spinPosition(handle, &failed);
    if (lParam)
      *reinterpret_cast<BOOL*>(lParam) = failed;
    break;
  }
  case UDM_SETBUDDY:
    result = reinterpret_cast<LRESULT>(s.buddy);
    attachBuddy(handle, reinterpret_cast<HWND>(wParam));
    break;
  case UDM_GETBUDDY:
    result = reinterpret_cast<LRESULT>(s.buddy);
    break;
  default:
    return false;
  }
  return true;
}

} // namespace

int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw)
{
  if (!info)
    return 0;
  if (bar == SB_CTL)
    return static_cast<int>(
        SendMessage(window, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
  KyWinWindow* w = kyWinWindow(window);
  if (!w || (bar != SB_HORZ && bar != SB_VERT))
    return 0;
  return applyInfo(w->bars[bar], *info);
}

BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info)
{
  if (!info)
    return FALSE;
  if (bar == SB_CTL)
    return static_cast<BOOL>(
        SendMessage(window, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
  KyWinWindow* w = kyWinWindow(window);
  if (!w || (bar != SB_HORZ && bar != SB_VERT))
    return FALSE;
  readInfo(w->bars[bar], *info);
  return TRUE;
}

int SetScrollPos(HWND window, int bar, int position, BOOL redraw)
{
  SCROLLINFO info;
  info.fMask = SIF_POS;
  GetScrollInfo(window, bar, &info);
  const int old = info.nPos;
  info.nPos = position;
  SetScrollInfo(window, bar, &info, redraw);
  return old;
}

int GetScrollPos(HWND window, int bar)
{
  SCROLLINFO info;
  info.fMask = SIF_POS;
  return GetScrollInfo(window, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw)
{
  SCROLLINFO info;
  info.fMask = SIF_RANGE;
  info.nMin = minimum;
  info.nMax = maximum;
  SetScrollInfo(window, bar, &info, redraw);
  return IsWindow(window);
}

BOOL GetScrollRange(HWND window, int bar, int* minimum, int* maximum)
{
  SCROLLINFO info;
  info.fMask = SIF_RANGE;
  if (!GetScrollInfo(window, bar, &info))
    return FALSE;
  if (minimum)
    *minimum = info.nMin;
  if (maximum)
    *maximum = info.nMax;
  return TRUE;
}

LRESULT kyWinScrollBarProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
  KyWinScrollState& bar = scrollBarStateOf(handle).bar;
  switch (message) {
  case SBM_SETPOS: {
    const int old = bar.pos;
    bar.pos = std::clamp(static_cast<int>(static_cast<std::intptr_t>(wParam)), bar.min,
                         lastPosition(bar));
    InvalidateRect(handle, nullptr, TRUE);
    return old;
  }
  case SBM_GETPOS:
    return bar.pos;
  case SBM_SETRANGE: {
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    info.nMin = static_cast<int>(static_cast<std::intptr_t>(wParam));
    info.nMax = static_cast<int>(lParam);
    const int old = bar.pos;
    applyInfo(bar, info);
    InvalidateRect(handle, nullptr, TRUE);
    return old;
  }
  case SBM_GETRANGE:
    if (wParam)
      *reinterpret_cast<int*>(wParam) = bar.min;
    if (lParam)
      *reinterpret_cast<int*>(lParam) = bar.max;
    return 0;
  case SBM_SETSCROLLINFO:
    if (!lParam)
      return bar.pos;
    InvalidateRect(handle, nullptr, TRUE);
    return applyInfo(bar, *reinterpret_cast<const SCROLLINFO*>(lParam));
  case SBM_GETSCROLLINFO:
    if (!lParam)
      return FALSE;
    readInfo(bar, *reinterpret_cast<SCROLLINFO*>(lParam));
    return TRUE;
  case WM_NCHITTEST:
    return isSizeBox(handle) ? HTBOTTOMRIGHT : HTCLIENT;
  case WM_GETDLGCODE:
    return isSizeBox(handle) ? 0 : DLGC_WANTARROWS;
  case WM_LBUTTONDOWN:
  case WM_MOUSEMOVE:
  case WM_LBUTTONUP:
    if (isSizeBox(handle))
      sizeDrag(handle, message, lParam);
    else if (message == WM_LBUTTONDOWN || GetCapture() == handle)
      barMouse(handle, message, lParam);
    return 0;
  case WM_KEYDOWN:
    if (!isSizeBox(handle) && (wParam == VK_UP || wParam == VK_LEFT || wParam == VK_DOWN ||
                               wParam == VK_RIGHT || wParam == VK_HOME || wParam == VK_END)) {
      const WORD code = wParam == VK_HOME                        ? SB_TOP
                        : wParam == VK_END                       ? SB_BOTTOM
                        : (wParam == VK_UP || wParam == VK_LEFT) ? SB_LINEUP
                                                                 : SB_LINEDOWN;
      tellParent(handle, code, 0);
      if (IsWindow(handle))
        tellParent(handle, SB_ENDSCROLL, 0);
    }
    return 0;
  case WM_PAINT:
    paintBar(handle);
    return 0;
  case WM_ERASEBKGND:
    return 1;
  default:
    break;
  }
  if (message == kyWinDumpItemsMessage() && lParam && !isSizeBox(handle)) {
    *reinterpret_cast<std::string*>(lParam) +=
        "position " + std::to_string(bar.pos) + " of " + std::to_string(bar.min) + ".." +
        std::to_string(bar.max) + " page " + std::to_string(bar.page) + "\n";
    return 2;
  }
  return DefWindowProc(handle, message, wParam, lParam);
}

LRESULT kyWinUpDownProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT result = 0;
  if (spinMessage(handle, message, wParam, lParam, result))
    return result;
  switch (message) {
  case WM_CREATE:
    // An automatic buddy is the window made just before the spin.
    if (scrollBarStyleOf(handle) & UDS_AUTOBUDDY)
      attachBuddy(handle, GetWindow(handle, GW_HWNDPREV));
    return 0;
  case WM_LBUTTONDOWN: {
    RECT r;
    GetClientRect(handle, &r);
    const bool horizontal = scrollBarStyleOf(handle) & UDS_HORZ;
    const bool up =
        horizontal ? GET_X_LPARAM(lParam) >= r.right / 2 : GET_Y_LPARAM(lParam) < r.bottom / 2;
    spinOf(handle).pressed = true;
    SetCapture(handle);
    step(handle, up);
    return 0;
  }
  case WM_LBUTTONUP:
    if (GetCapture() == handle)
      ReleaseCapture();
    if (std::exchange(spinOf(handle).pressed, false))
      SendMessage(GetParent(handle),
                  (scrollBarStyleOf(handle) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                  MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(spinOf(handle).pos)),
                  reinterpret_cast<LPARAM>(handle));
    return 0;
  case WM_KEYDOWN:
    if (wParam == VK_UP || wParam == VK_DOWN)
      step(handle, wParam == VK_UP);
    return 0;
  case WM_PAINT:
    paintSpin(handle);
    return 0;
  case WM_ERASEBKGND:
    return 1;
  default:
    break;
  }
  if (message == kyWinDumpItemsMessage() && lParam) {
    const UpDownState& s = spinOf(handle);
    *reinterpret_cast<std::string*>(lParam) += "position " + std::to_string(s.pos) + " of " +
                                               std::to_string(s.lower) + ".." +
                                               std::to_string(s.upper) + "\n";
    return 2;
  }
  return DefWindowProc(handle, message, wParam, lParam);
}
