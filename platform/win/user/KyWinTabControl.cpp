// KyWinTabControl.cpp - the tab control: a row of tabs over a display area;
// a user's change of tab is told as changing (refusable), then changed.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "KyWinCommCtrl.h"
#include "KyWinControlKit.h"
#include "KyWinPaint.h"

namespace {

// Keeps a row of tabs as per-window state and works out every tab's rectangle afresh from its
// text, so painting, hit testing and the program's queries agree. The window procedure offers a
// message to the program's interface first, then to the scripted driver's, and only then treats it
// as mouse, keyboard or paint input. A user's click or arrow key goes through one routine that
// asks the parent before the change and tells it afterwards, while a program's change is silent.
// Since a parent may destroy the window while it is being notified, code that goes on after a
// notification checks that the window still exists.
struct Tab {
  std::string text;
  int image = -1;
  LPARAM data = 0;
};

struct TabState : KyWinControlState {
  std::vector<Tab> tabs;
  // An index into tabs, or -1 when none is current. Inserting and deleting shift it so that it
  // stays on the same tab.
  int current = -1;
  HIMAGELIST images = nullptr;
};

TabState& tabStateOf(HWND handle)
{
  return kyWinControlState<TabState>(handle);
}

// The drawn tabs, their hit areas and the display area all build on this height, so a change here
// moves them together.
int tabHeight(HWND handle)
{
  return kyWinLineHeight(handle) + 6;
}

// Adds up the widths from the first tab, since each depends on its own text. Without images, texts
// 30 and 40 pixels wide give tabs from 2 to 44 and from 44 to 96. A negative index gives an empty
// rectangle and one past the end the last tab's, so callers check the index first.
RECT tabRect(HWND handle, int index)
{
  const TabState& s = tabStateOf(handle);
  HDC dc = GetDC(handle);
  // Text is measured in the font selected into the device context, so this has to come before the
  // loop.
  kyWinUseControlFont(handle, dc);
  int cx = 0, cy = 0;
  if (s.images)
    ImageList_GetIconSize(s.images, &cx, &cy);
  int left = 2;
  RECT r = {};
  for (int i = 0; i <= index && i < static_cast<int>(s.tabs.size()); ++i) {
    SIZE size;
    GetTextExtentPoint32(dc, s.tabs[i].text.c_str(), -1, &size);
    // The 12 pixels are 6 on either side of the text; paintTabs starts its text at the same 6. An
    // image adds its width and a gap of 3.
    const int width = size.cx + 12 + (s.images && s.tabs[i].image >= 0 ? cx + 3 : 0);
    r = {left, 2, left + width, 2 + tabHeight(handle)};
    left += width;
  }
  ReleaseDC(handle, dc);
  return r;
}

/// The display area from the window's rectangle, or the window's from the display area's.
void adjust(HWND handle, bool larger, RECT& r)
{
  // With a tab height of 20 this is 22, and a window of {0, 0, 200, 100} has the display area {4,
  // 24, 196, 96}; the other direction gives the window back.
  const int top = tabHeight(handle) + 2;
  if (larger)
    r = {r.left - 4, r.top - top - 2, r.right + 4, r.bottom + 4};
  else
    r = {r.left + 4, r.top + top + 2, r.right - 4, r.bottom - 4};
}

// Gives -1 for a point beside the tabs, which choose ignores. PtInRect leaves out the right edge,
// so a point where two tabs meet belongs to the right one.
int tabHit(HWND handle, POINT p)
{
  for (int i = 0; i < static_cast<int>(tabStateOf(handle).tabs.size()); ++i) {
    const RECT r = tabRect(handle, i);
    if (PtInRect(&r, p))
      return i;
  }
  return -1;
}

/// A user's change of tab.
void choose(HWND handle, int index)
{
  const TabState& s = tabStateOf(handle);
  // A click beside the tabs, an arrow key past either end and a choice of the current tab all stop
  // here, before the parent hears anything.
  if (index < 0 || index >= static_cast<int>(s.tabs.size()) || index == s.current)
    return;
  if (kyWinNotifyCode(handle, TCN_SELCHANGING) || !IsWindow(handle))
    return;
  tabStateOf(handle).current = index;
  InvalidateRect(handle, nullptr, TRUE);
  // Sent last, so that the parent already reads the new tab with TCM_GETCURSEL and nothing here
  // touches the window afterwards.
  kyWinNotifyCode(handle, TCN_SELCHANGE);
}

// Takes over only the fields the mask names: a new tab keeps its defaults for the rest, a changed
// one its former values.
void readTab(const TCITEM& in, Tab& tab)
{
  if ((in.mask & TCIF_TEXT) && in.pszText)
    tab.text = in.pszText;
  if (in.mask & TCIF_IMAGE)
    tab.image = in.iImage;
  if (in.mask & TCIF_PARAM)
    tab.data = in.lParam;
}

void paintTabs(HWND handle)
{
  PAINTSTRUCT ps;
  RECT client;
  HDC dc = kyWinBeginControlPaint(handle, ps, client, COLOR_BTNFACE);
  const TabState& s = tabStateOf(handle);
  const bool buttons = GetWindowLong(handle, GWL_STYLE) & TCS_BUTTONS;
  // The top equals the bottom of the tabs' rectangles. The body is drawn first, so that the
  // current tab, grown by 3 pixels at its bottom, covers the edge beneath it.
  RECT body = {0, tabHeight(handle) + 2, client.right, client.bottom};
  if (!buttons)
    DrawEdge(dc, &body, EDGE_RAISED, BF_RECT);
  int cx = 0, cy = 0;
  if (s.images)
    ImageList_GetIconSize(s.images, &cx, &cy);
  for (int i = 0; i < static_cast<int>(s.tabs.size()); ++i) {
    RECT r = tabRect(handle, i);
    const bool current = i == s.current;
    if (buttons) {
      DrawEdge(dc, &r, current ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    } else {
      // The current tab stands up over the body's edge.
      if (current)
        InflateRect(&r, 2, 2), r.bottom += 1;
      FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
      // The bottom edge is left out, so that a tab opens into the body.
      DrawEdge(dc, &r, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
    }
    RECT text = r;
    text.left += 6;
    if (s.images && s.tabs[i].image >= 0) {
      ImageList_Draw(s.images, s.tabs[i].image, dc, text.left, (r.top + r.bottom - cy) / 2,
                     ILD_TRANSPARENT);
      text.left += cx + 3;
    }
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawText(dc, s.tabs[i].text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER);
    if (current && GetFocus() == handle) {
      InflateRect(&r, -3, -3);
      DrawFocusRect(dc, &r);
    }
  }
  EndPaint(handle, &ps);
}

bool tabMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
  TabState& s = tabStateOf(handle);
  const int n = static_cast<int>(s.tabs.size());
  // The signed cast turns an index passed as -1 back into -1, which then fails the range check.
  const auto index = static_cast<int>(static_cast<std::intptr_t>(wParam));
  const bool valid = index >= 0 && index < n;
  switch (message) {
  case TCM_INSERTITEM: {
    if (!lParam) {
      result = -1;
      break;
    }
    Tab tab;
    readTab(*reinterpret_cast<const TCITEM*>(lParam), tab);
    // A negative index inserts at the front and one beyond the count appends: with 3 tabs, 10
    // becomes 3.
    const int at = std::clamp(index, 0, n);
    // With current 1, inserting at 0 or 1 makes it 2 and inserting at 2 leaves it. With none
    // current, tab 0 is taken wherever the new tab went.
    s.tabs.insert(s.tabs.begin() + at, tab);
    // The first tab becomes current; a tab put before the current one moves it along.
    if (s.current < 0)
      s.current = 0;
    else if (at <= s.current)
      ++s.current;
    InvalidateRect(handle, nullptr, TRUE);
    result = at;
    break;
  }
  case TCM_DELETEITEM:
    result = valid;
    if (valid) {
      // With current 2, deleting tab 0 makes it 1; deleting tab 2 itself leaves no tab current,
      // and the parent isn't told.
      s.tabs.erase(s.tabs.begin() + index);
      if (s.current == index)
        s.current = -1;
      else if (s.current > index)
        --s.current;
      InvalidateRect(handle, nullptr, TRUE);
    }
    break;
  case TCM_DELETEALLITEMS:
    s.tabs.clear();
    s.current = -1;
    InvalidateRect(handle, nullptr, TRUE);
    result = TRUE;
    break;
  case TCM_GETITEMCOUNT:
    result = n;
    break;
  case TCM_GETITEM: {
    auto* out = reinterpret_cast<TCITEM*>(lParam);
    result = valid && out;
    if (result) {
      if (out->mask & TCIF_TEXT)
        kyWinCopyText(s.tabs[index].text, out->pszText, out->cchTextMax);
      // Image and data are filled in whatever the mask says; only the text depends on it.
      out->iImage = s.tabs[index].image;
      out->lParam = s.tabs[index].data;
    }
    break;
  }
  case TCM_SETITEM:
    result = valid && lParam;
    if (result) {
      readTab(*reinterpret_cast<const TCITEM*>(lParam), s.tabs[index]);
      InvalidateRect(handle, nullptr, TRUE);
    }
    break;
  case TCM_GETCURSEL:
    result = s.current;
    break;
  // Answers with the previous index; an index out of range changes nothing and answers -1.
  case TCM_SETCURSEL:
    // A program's change is silent.
    result = valid ? std::exchange(s.current, index) : -1;
    InvalidateRect(handle, nullptr, TRUE);
    break;
  case TCM_GETITEMRECT:
    result = valid && lParam;
    if (result)
      *reinterpret_cast<RECT*>(lParam) = tabRect(handle, index);
    break;
  case TCM_HITTEST:
    result = lParam ? tabHit(handle, reinterpret_cast<const TCHITTESTINFO*>(lParam)->pt) : -1;
    break;
  case TCM_ADJUSTRECT:
    if (lParam)
      adjust(handle, wParam != 0, *reinterpret_cast<RECT*>(lParam));
    break;
  // The former list goes back to the caller and is not destroyed here.
  case TCM_SETIMAGELIST:
    result =
        reinterpret_cast<LRESULT>(std::exchange(s.images, reinterpret_cast<HIMAGELIST>(lParam)));
    InvalidateRect(handle, nullptr, TRUE);
    break;
  case TCM_GETIMAGELIST:
    result = reinterpret_cast<LRESULT>(s.images);
    break;
  default:
    return false;
  }
  return true;
}

bool tabDriverMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
  const TabState& s = tabStateOf(handle);
  if (message == kyWinDumpItemsMessage() && lParam) {
    auto& out = *reinterpret_cast<std::string*>(lParam);
    for (std::size_t i = 0; i < s.tabs.size(); ++i)
      out += "tab " + std::to_string(i) + " \"" + s.tabs[i].text + "\"" +
             (static_cast<int>(i) == s.current ? " selected" : "") + "\n";
    result = 1;
  } else if (message == kyWinFindItemMessage()) {
    // Without a text the question is only whether the index exists; with one, the first matching
    // tab is the answer.
    result = -1;
    if (!lParam)
      result = wParam < s.tabs.size() ? static_cast<LRESULT>(wParam) : -1;
    for (std::size_t i = 0; lParam && i < s.tabs.size() && result < 0; ++i)
      if (kyWinTextMatches(s.tabs[i].text, reinterpret_cast<const char*>(lParam), true))
        result = static_cast<LRESULT>(i);
  } else if (message == kyWinChooseItemMessage()) {
    // The order of a real click: the change of tab comes first, then NM_CLICK.
    choose(handle, static_cast<int>(wParam));
    if (IsWindow(handle))
      kyWinNotifyCode(handle, NM_CLICK);
    result = 1;
  } else {
    return false;
  }
  return true;
}

} // namespace

LRESULT kyWinTabControlProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT result = 0;
  if (tabMessage(handle, message, wParam, lParam, result) ||
      tabDriverMessage(handle, message, wParam, lParam, result))
    return result;
  switch (message) {
  // Without this answer a dialog would use the arrow keys to move between its controls.
  case WM_GETDLGCODE:
    return DLGC_WANTARROWS;
  case WM_LBUTTONDOWN:
    if (!(GetWindowLong(handle, GWL_STYLE) & TCS_FOCUSNEVER))
      SetFocus(handle);
    choose(handle, tabHit(handle, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
    return 0;
  case WM_LBUTTONUP: {
    kyWinNotifyCode(handle, NM_CLICK);
    return 0;
  }
  case WM_RBUTTONUP: {
    kyWinNotifyCode(handle, NM_RCLICK);
    return 0;
  }
  case WM_KEYDOWN: {
    NMTCKEYDOWN key;
    key.wVKey = static_cast<WORD>(wParam);
    kyWinNotifyParent(handle, TCN_KEYDOWN, key.hdr);
    // With no current tab (-1), the right arrow goes to tab 0 and the left one to -2, which choose
    // turns down.
    if (IsWindow(handle) && (wParam == VK_LEFT || wParam == VK_RIGHT))
      choose(handle, tabStateOf(handle).current + (wParam == VK_RIGHT ? 1 : -1));
    return 0;
  }
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    InvalidateRect(handle, nullptr, TRUE);
    return 0;
  case WM_PAINT:
    paintTabs(handle);
    return 0;
  case WM_ERASEBKGND:
    return 1;
  default:
    break;
  }
  return DefWindowProc(handle, message, wParam, lParam);
}
