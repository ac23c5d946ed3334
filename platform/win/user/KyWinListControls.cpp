// KyWinListControls.cpp - the list box and the combo box: items with data,
// selection, finding by text, and the notifications a user's choice sends.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "KyWinDriver.h"
#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "KyWinUserInternal.h"

namespace {

struct ListItem {
  std::string text;
  LPARAM data = 0;
  bool selected = false;
};

/// What both classes keep: the items and the current one.
struct ListState : KyWinControlState {
  std::vector<ListItem> items;
  int current = -1;
  int top = 0;
  std::string editText; // a drop-down combo's own text
  bool dropped = false;
  std::size_t limit = 0x7FFFFFFE;
};

ListState& stateOf(HWND handle)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w->control)
    w->control = std::make_unique<ListState>();
  return static_cast<ListState&>(*w->control);
}

bool sameText(const std::string& a, const std::string& b, std::size_t length)
{
  if (a.size() < length || b.size() < length)
    return false;
  for (std::size_t i = 0; i < length; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

/// The first item after `start` (wrapping) whose text begins with, or is, `text`; -1 when none.
int find(const ListState& s, WPARAM start, const char* text, bool exact)
{
  if (!text)
    return -1;
  const std::string wanted(text);
  const int n = static_cast<int>(s.items.size());
  const int from = static_cast<int>(static_cast<std::intptr_t>(start));
  for (int step = 1; step <= n; ++step) {
    const int i = ((from < 0 ? -1 : from) + step) % n;
    const std::string& t = s.items[i].text;
    if (exact ? t.size() == wanted.size() && sameText(t, wanted, t.size())
              : sameText(t, wanted, wanted.size()))
      return i;
  }
  return -1;
}

int insert(HWND handle, ListState& s, int at, const char* text, bool sorted)
{
  ListItem item;
  item.text = text ? text : "";
  if (sorted)
    at =
        static_cast<int>(std::upper_bound(s.items.begin(), s.items.end(), item,
                                          [](const ListItem& a, const ListItem& b) {
                                            return std::lexicographical_compare(
                                                a.text.begin(), a.text.end(), b.text.begin(),
                                                b.text.end(), [](unsigned char x, unsigned char y) {
                                                  return std::tolower(x) < std::tolower(y);
                                                });
                                          }) -
                         s.items.begin());
  else if (at < 0 || at > static_cast<int>(s.items.size()))
    at = static_cast<int>(s.items.size());
  s.items.insert(s.items.begin() + at, item);
  if (s.current >= at)
    ++s.current;
  InvalidateRect(handle, nullptr, TRUE);
  return at;
}

bool erase(HWND handle, ListState& s, WPARAM index)
{
  if (index >= s.items.size())
    return false;
  s.items.erase(s.items.begin() + static_cast<std::ptrdiff_t>(index));
  if (s.current == static_cast<int>(index))
    s.current = -1;
  else if (s.current > static_cast<int>(index))
    --s.current;
  InvalidateRect(handle, nullptr, TRUE);
  return true;
}

LRESULT copyText(const ListState& s, WPARAM index, LPARAM out)
{
  if (index >= s.items.size())
    return -1;
  const std::string& t = s.items[index].text;
  if (out) {
    std::copy(t.begin(), t.end(), reinterpret_cast<char*>(out));
    reinterpret_cast<char*>(out)[t.size()] = 0;
  }
  return static_cast<LRESULT>(t.size());
}

void notify(HWND control, WORD code)
{
  KyWinWindow* w = kyWinWindow(control);
  if (w && w->parent)
    SendMessage(w->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(w->id), code),
                reinterpret_cast<LPARAM>(control));
}

bool multiple(HWND handle)
{
  return GetWindowLong(handle, GWL_STYLE) & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL);
}

/// A user's choice of an item in a list box: selection, then the notification.
void chooseListItem(HWND handle, int index)
{
  ListState& s = stateOf(handle);
  if (index < 0 || index >= static_cast<int>(s.items.size()))
    return;
  const bool changed = s.current != index || !s.items[index].selected;
  for (ListItem& item : s.items)
    item.selected = false;
  s.items[index].selected = true;
  s.current = index;
  InvalidateRect(handle, nullptr, TRUE);
  if (changed && (GetWindowLong(handle, GWL_STYLE) & LBS_NOTIFY))
    notify(handle, LBN_SELCHANGE);
}

int itemHeight(HWND handle)
{
  HDC dc = GetDC(handle);
  if (HFONT font = reinterpret_cast<HFONT>(SendMessage(handle, WM_GETFONT, 0, 0)))
    SelectObject(dc, font);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  ReleaseDC(handle, dc);
  return tm.tmHeight;
}

void paintItems(HWND handle, HDC dc, const ListState& s, RECT area)
{
  const int height = itemHeight(handle);
  for (int i = s.top; i < static_cast<int>(s.items.size()) && area.top < area.bottom; ++i) {
    RECT line = {area.left, area.top, area.right, area.top + height};
    const bool selected = s.items[i].selected || (i == s.current && !multiple(handle));
    FillRect(dc, &line, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT text = line;
    text.left += 2;
    DrawText(dc, s.items[i].text.c_str(), -1, &text, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
    area.top += height;
  }
}

void dumpItems(const ListState& s, std::string* out)
{
  for (std::size_t i = 0; i < s.items.size(); ++i)
    *out += "item " + std::to_string(i) + " \"" + s.items[i].text + "\"" +
            (s.items[i].selected || static_cast<int>(i) == s.current ? " selected" : "") + "\n";
}

/// Messages both classes share, by their own numbers; -2 when not one of them.
struct Common {
  UINT add, insert, erase, reset, count, getCurSel, setCurSel, getText, getTextLen, find, findExact,
      select, getData, setData;
};
constexpr Common kListMessages = {
    LB_ADDSTRING,       LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT, LB_GETCOUNT,
    LB_GETCURSEL,       LB_SETCURSEL,    LB_GETTEXT,      LB_GETTEXTLEN,   LB_FINDSTRING,
    LB_FINDSTRINGEXACT, LB_SELECTSTRING, LB_GETITEMDATA,  LB_SETITEMDATA};
constexpr Common kComboMessages = {
    CB_ADDSTRING,       CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT, CB_GETCOUNT,
    CB_GETCURSEL,       CB_SETCURSEL,    CB_GETLBTEXT,    CB_GETLBTEXTLEN, CB_FINDSTRING,
    CB_FINDSTRINGEXACT, CB_SELECTSTRING, CB_GETITEMDATA,  CB_SETITEMDATA};

bool common(HWND handle, const Common& m, UINT message, WPARAM wParam, LPARAM lParam, bool sorted,
            LRESULT& result)
{
  ListState& s = stateOf(handle);
  const int n = static_cast<int>(s.items.size());
  auto select = [&](int index) {
    for (ListItem& item : s.items)
      item.selected = false;
    s.current = index >= 0 && index < n ? index : -1;
    if (s.current >= 0)
      s.items[s.current].selected = true;
    InvalidateRect(handle, nullptr, TRUE);
  };
  if (message == m.add)
    result = insert(handle, s, -1, reinterpret_cast<const char*>(lParam), sorted);
  else if (message == m.insert)
    result = insert(handle, s, static_cast<int>(static_cast<std::intptr_t>(wParam)),
                    reinterpret_cast<const char*>(lParam), false);
  else if (message == m.erase)
    result = erase(handle, s, wParam) ? static_cast<LRESULT>(s.items.size()) : -1;
  else if (message == m.reset)
    s.items.clear(), s.current = -1, s.top = 0, result = 0;
  else if (message == m.count)
    result = n;
  else if (message == m.getCurSel)
    result = s.current;
  else if (message == m.setCurSel) {
    // A program's selection sends no notification; an index out of range clears it.
    const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    select(index);
    result = index >= 0 && index < n ? index : -1;
  } else if (message == m.getText)
    result = copyText(s, wParam, lParam);
  else if (message == m.getTextLen)
    result = wParam < s.items.size() ? static_cast<LRESULT>(s.items[wParam].text.size()) : -1;
  else if (message == m.find || message == m.findExact)
    result = find(s, wParam, reinterpret_cast<const char*>(lParam), message == m.findExact);
  else if (message == m.select) {
    const int found = find(s, wParam, reinterpret_cast<const char*>(lParam), false);
    if (found >= 0)
      select(found);
    result = found;
  } else if (message == m.getData)
    result = wParam < s.items.size() ? s.items[wParam].data : -1;
  else if (message == m.setData) {
    if (wParam >= s.items.size())
      result = -1;
    else
      s.items[wParam].data = lParam, result = 0;
  } else
    return false;
  return true;
}

DWORD comboType(HWND handle)
{
  return static_cast<DWORD>(GetWindowLong(handle, GWL_STYLE)) & 3;
}

/// A user's choice in a combo box's list, as the mouse makes it: the list
/// opens, the choice is confirmed, the selection changes, the list closes.
void chooseComboItem(HWND handle, int index)
{
  ListState& s = stateOf(handle);
  if (index < 0 || index >= static_cast<int>(s.items.size()))
    return;
  const bool dropDown = comboType(handle) != CBS_SIMPLE;
  if (dropDown) {
    s.dropped = true;
    notify(handle, CBN_DROPDOWN);
  }
  if (!IsWindow(handle))
    return;
  notify(handle, CBN_SELENDOK);
  if (!IsWindow(handle))
    return;
  ListState& again = stateOf(handle);
  const bool changed = again.current != index;
  for (ListItem& item : again.items)
    item.selected = false;
  again.current = index;
  again.items[index].selected = true;
  if (changed)
    notify(handle, CBN_SELCHANGE);
  if (!IsWindow(handle))
    return;
  // A drop-down's own text follows the choice only after the selection change.
  stateOf(handle).editText = stateOf(handle).items[index].text;
  if (dropDown) {
    stateOf(handle).dropped = false;
    notify(handle, CBN_CLOSEUP);
  }
  InvalidateRect(handle, nullptr, TRUE);
}

void paintCombo(HWND handle)
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(handle, &ps);
  const ListState& s = stateOf(handle);
  RECT r;
  GetClientRect(handle, &r);
  const bool enabled = IsWindowEnabled(handle);
  FillRect(dc, &r, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  RECT button = {r.right - GetSystemMetrics(SM_CXVSCROLL), r.top, r.right, r.bottom};
  DrawFrameControl(dc, &button, DFC_BUTTON, DFCS_BUTTONPUSH);
  // The arrow: a small triangle pointing down.
  const int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2 - 1;
  for (int i = 0; i < 4; ++i) {
    RECT row = {cx - 3 + i, cy + i, cx + 4 - i, cy + i + 1};
    FillRect(dc, &row, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  RECT text = {r.left + 2, r.top, button.left - 1, r.bottom};
  const std::string shown = comboType(handle) == CBS_DROPDOWNLIST
                                ? (s.current >= 0 ? s.items[s.current].text : std::string())
                                : s.editText;
  const bool focused = GetFocus() == handle && comboType(handle) == CBS_DROPDOWNLIST;
  if (focused)
    FillRect(dc, &text, GetSysColorBrush(COLOR_HIGHLIGHT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(!enabled  ? COLOR_GRAYTEXT
                               : focused ? COLOR_HIGHLIGHTTEXT
                                         : COLOR_WINDOWTEXT));
  DrawText(dc, shown.c_str(), -1, &text,
           DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  EndPaint(handle, &ps);
}

} // namespace

UINT kyWinDumpItemsMessage()
{
  return RegisterWindowMessage("KyWinDumpItems");
}

LRESULT kyWinListBoxProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT result = 0;
  const bool sorted = GetWindowLong(handle, GWL_STYLE) & LBS_SORT;
  if (common(handle, kListMessages, message, wParam, lParam, sorted, result))
    return result;
  ListState& s = stateOf(handle);
  switch (message) {
  case LB_GETSEL:
    return wParam < s.items.size() ? (s.items[wParam].selected ? 1 : 0) : -1;
  case LB_SETSEL: {
    // -1 stands for every item.
    const auto index = static_cast<std::intptr_t>(lParam);
    if (index >= static_cast<std::intptr_t>(s.items.size()))
      return -1;
    for (std::size_t i = 0; i < s.items.size(); ++i)
      if (index < 0 || static_cast<std::intptr_t>(i) == index)
        s.items[i].selected = wParam != 0;
    InvalidateRect(handle, nullptr, TRUE);
    return 0;
  }
  case LB_GETSELCOUNT:
    return multiple(handle) ? std::count_if(s.items.begin(), s.items.end(),
                                            [](const ListItem& i) { return i.selected; })
                            : -1;
  case LB_GETTOPINDEX:
    return s.top;
  case LB_SETTOPINDEX:
    if (wParam >= std::max<std::size_t>(s.items.size(), 1))
      return -1;
    s.top = static_cast<int>(wParam);
    return 0;
  case LB_GETITEMHEIGHT:
    return itemHeight(handle);
  case WM_GETDLGCODE:
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK: {
    SetFocus(handle);
    const int index = s.top + GET_Y_LPARAM(lParam) / std::max(itemHeight(handle), 1);
    chooseListItem(handle, index);
    if (message == WM_LBUTTONDBLCLK && IsWindow(handle) &&
        (GetWindowLong(handle, GWL_STYLE) & LBS_NOTIFY))
      notify(handle, LBN_DBLCLK);
    return 0;
  }
  case WM_KEYDOWN:
    if (wParam == VK_DOWN || wParam == VK_UP) {
      const int next = std::clamp(s.current + (wParam == VK_DOWN ? 1 : -1), 0,
                                  static_cast<int>(s.items.size()) - 1);
      chooseListItem(handle, next);
    }
    return 0;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    if (GetWindowLong(handle, GWL_STYLE) & LBS_NOTIFY)
      notify(handle, message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
    return 0;
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(handle, &ps);
    RECT r;
    GetClientRect(handle, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    paintItems(handle, dc, stateOf(handle), r);
    EndPaint(handle, &ps);
    return 0;
  }
  case WM_ERASEBKGND:
    return 1;
  default:
    break;
  }
  if (message == kyWinDumpItemsMessage() && lParam) {
    dumpItems(s, reinterpret_cast<std::string*>(lParam));
    return 1;
  }
  if (message == kyWinChooseItemMessage()) {
    chooseListItem(handle, static_cast<int>(wParam));
    return 1;
  }
  return DefWindowProc(handle, message, wParam, lParam);
}

LRESULT kyWinComboBoxProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT result = 0;
  const bool sorted = GetWindowLong(handle, GWL_STYLE) & CBS_SORT;
  if (common(handle, kComboMessages, message, wParam, lParam, sorted, result)) {
    // The combo's own text follows a program's selection at once.
    if ((message == CB_SETCURSEL || message == CB_SELECTSTRING) && IsWindow(handle)) {
      ListState& s = stateOf(handle);
      s.editText = s.current >= 0 ? s.items[s.current].text : std::string();
    }
    return result;
  }
  ListState& s = stateOf(handle);
  switch (message) {
  case WM_CREATE: {
    // Closed, a drop-down shows one line; the template's height was the open list's.
    if (comboType(handle) != CBS_SIMPLE) {
      RECT r;
      GetWindowRect(handle, &r);
      SetWindowPos(handle, nullptr, 0, 0, r.right - r.left, 21,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return 0;
  }
  case WM_SETTEXT:
    if (comboType(handle) == CBS_DROPDOWNLIST)
      return find(s, static_cast<WPARAM>(-1), reinterpret_cast<const char*>(lParam), true) >= 0
                 ? TRUE
                 : -1;
    s.editText = lParam ? reinterpret_cast<const char*>(lParam) : "";
    InvalidateRect(handle, nullptr, TRUE);
    return TRUE;
  case WM_GETTEXT:
  case WM_GETTEXTLENGTH: {
    const std::string text = comboType(handle) == CBS_DROPDOWNLIST
                                 ? (s.current >= 0 ? s.items[s.current].text : std::string())
                                 : s.editText;
    if (message == WM_GETTEXTLENGTH)
      return static_cast<LRESULT>(text.size());
    if (wParam == 0 || !lParam)
      return 0;
    const std::size_t n = std::min<std::size_t>(text.size(), wParam - 1);
    std::copy_n(text.begin(), n, reinterpret_cast<char*>(lParam));
    reinterpret_cast<char*>(lParam)[n] = 0;
    return static_cast<LRESULT>(n);
  }
  case CB_SHOWDROPDOWN:
    if ((wParam != 0) != s.dropped) {
      s.dropped = wParam != 0;
      notify(handle, s.dropped ? CBN_DROPDOWN : CBN_CLOSEUP);
    }
    return TRUE;
  case CB_GETDROPPEDSTATE:
    return s.dropped;
  case CB_LIMITTEXT:
    s.limit = wParam ? wParam : 0x7FFFFFFE;
    return TRUE;
  case WM_GETDLGCODE:
    return DLGC_WANTARROWS |
           (comboType(handle) == CBS_DROPDOWNLIST ? 0 : DLGC_WANTCHARS | DLGC_HASSETSEL);
  case WM_CHAR: {
    if (comboType(handle) == CBS_DROPDOWNLIST)
      return 0;
    if (wParam == VK_BACK) {
      if (!s.editText.empty())
        s.editText.pop_back();
    } else if (wParam >= 0x20 && s.editText.size() < s.limit) {
      s.editText += static_cast<char>(wParam);
    } else {
      return 0;
    }
    notify(handle, CBN_EDITUPDATE);
    notify(handle, CBN_EDITCHANGE);
    InvalidateRect(handle, nullptr, TRUE);
    return 0;
  }
  case EM_SETSEL:
    // Typing replaces the whole text, as the dialog manager selects it on entry.
    if (wParam == 0 && lParam == -1)
      s.editText.clear();
    return 0;
  case WM_KEYDOWN:
    if ((wParam == VK_DOWN || wParam == VK_UP) && !s.items.empty()) {
      // Arrows in a closed combo change the selection with one notification.
      const int next = std::clamp(s.current + (wParam == VK_DOWN ? 1 : -1), 0,
                                  static_cast<int>(s.items.size()) - 1);
      if (next != s.current) {
        for (ListItem& item : s.items)
          item.selected = false;
        s.current = next;
        s.items[next].selected = true;
        notify(handle, CBN_SELCHANGE);
        if (IsWindow(handle))
          stateOf(handle).editText = stateOf(handle).items[next].text;
      }
    }
    return 0;
  case WM_LBUTTONDOWN:
    SetFocus(handle);
    return 0;
  case WM_SETFOCUS:
    notify(handle, CBN_SETFOCUS);
    return 0;
  case WM_KILLFOCUS:
    if (s.dropped) {
      s.dropped = false;
      notify(handle, CBN_CLOSEUP);
    }
    notify(handle, CBN_KILLFOCUS);
    return 0;
  case WM_PAINT:
    paintCombo(handle);
    return 0;
  case WM_ERASEBKGND:
    return 1;
  default:
    break;
  }
  if (message == kyWinDumpItemsMessage() && lParam) {
    dumpItems(s, reinterpret_cast<std::string*>(lParam));
    return 1;
  }
  if (message == kyWinChooseItemMessage()) {
    chooseComboItem(handle, static_cast<int>(wParam));
    return 1;
  }
  return DefWindowProc(handle, message, wParam, lParam);
}

UINT kyWinChooseItemMessage()
{
  return RegisterWindowMessage("KyWinChooseItem");
}
