// KyWinListControls.cpp - the list box (and check list) and the combo box:
// items with data, selection, finding by text, owner drawing, and the
// notifications a user's choice sends.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "KyWinControlKit.h"
#include "KyWinDriver.h"
#include "KyWinGdi.h"
#include "KyWinKeys.h"
#include "KyWinPaint.h"
#include "KyWinUserInternal.h"

namespace {

// An item as both classes hold it; the check and enabled fields matter to list boxes alone.
struct ListItem {
  std::string text;
  LPARAM data = 0;
  // Kept beside ListState::current: choosing an item sets both, while LB_SETSEL changes these
  // flags and leaves the current item where it is.
  bool selected = false;
  // One of BST_UNCHECKED, BST_CHECKED and BST_INDETERMINATE; toggleCheck counts through them as 0,
  // 1 and 2.
  WPARAM check = BST_UNCHECKED; // a check list's box
  bool enabled = true;
};

/// What both classes keep: the items and the current one.
struct ListState : KyWinControlState {
  std::vector<ListItem> items;
  // An index into items, or -1 for none. insert and erase shift it so that it stays with its item.
  int current = -1;
  // The first item painted; itemAt adds it when it turns a point into an index.
  int top = 0;
  std::string editText;          // a drop-down combo's own text
  bool editTextSelected = false; // all of it, so the next character typed replaces it
  bool dropped = false;
  // The longest text typing can produce, counted in chars. WM_CHAR checks it; WM_SETTEXT and a
  // chosen item's text do not.
  std::size_t limit = 0x7FFFFFFE;
  WPARAM checkStyle = 0; // BS_AUTOCHECKBOX or BS_AUTO3STATE makes a list box a check list
  // What CB_SETDROPPEDWIDTH asked for; droppedWidth uses it when the combo itself is narrower.
  int minDroppedWidth = 0;
};

/// The width of a check list's boxes, their margin included.
constexpr int kCheckWidth = kKyWinCheckBoxWidth;

ListState& stateOf(HWND handle)
{
  return kyWinControlState<ListState>(handle);
}

/// The first item after `start` (wrapping) whose text begins with, or is, `text`; -1 when none.
int find(const ListState& s, WPARAM start, const char* text, bool exact)
{
  if (!text)
    return -1;
  const std::string wanted(text);
  const int n = static_cast<int>(s.items.size());
  // WPARAM is unsigned, so the usual "from the beginning" value of -1 has to be made signed again
  // before it is compared.
  const int from = static_cast<int>(static_cast<std::intptr_t>(start));
  for (int step = 1; step <= n; ++step) {
    // With 5 items and a start of 3 the order is 4, 0, 1, 2, 3, the start item last; a start of -1
    // gives 0 to 4. Without items the loop doesn't run, so n is no zero divisor.
    const int i = ((from < 0 ? -1 : from) + step) % n;
    const std::string& t = s.items[i].text;
    if (kyWinTextMatches(t, wanted, exact))
      return i;
  }
  return -1;
}

// Puts the item in its sorted place, or at the given one; -1 or a place past the end appends.
// Sorting overrides the place asked for. Returns where the item went.
int insert(HWND handle, ListState& s, int at, const char* text, bool sorted)
{
  ListItem item;
  item.text = text ? text : "";
  if (sorted)
    at =
        static_cast<int>(std::upper_bound(s.items.begin(), s.items.end(), item,
                                          [](const ListItem& a, const ListItem& b) {
                                            // Letters compare without regard to case, and
                                            // upper_bound puts a new item after its equals:
                                            // "APPLE" goes to 1 in "apple", "Banana". It is a
                                            // binary search, so it counts on the items being in
                                            // this order already.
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
  // An item put at or before the current one pushes it down by one. With none current, -1 is less
  // than any place and stays.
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
  // Erasing the current item leaves none current; erasing one before it moves the index down, so
  // the same item stays current.
  if (s.current == static_cast<int>(index))
    s.current = -1;
  else if (s.current > static_cast<int>(index))
    --s.current;
  InvalidateRect(handle, nullptr, TRUE);
  return true;
}

// Returns the length without the terminator, and with a null out does nothing more. The message
// carries no buffer size, so the caller must have room for the length plus one.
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

// True for either style that allows several selected items. Painting then goes by the items' own
// flags instead of the current index.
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
  // Compared before the flags are cleared below; afterwards the old selection is gone and every
  // choice would look new.
  const bool changed = s.current != index || !s.items[index].selected;
  for (ListItem& item : s.items)
    item.selected = false;
  s.items[index].selected = true;
  s.current = index;
  InvalidateRect(handle, nullptr, TRUE);
  // The notification comes last because the parent may destroy the list in answering it, and s
  // would go with the window.
  if (changed && (GetWindowLong(handle, GWL_STYLE) & LBS_NOTIFY))
    kyWinNotifyCommand(handle, LBN_SELCHANGE);
}

// One line of the control's own font, in pixels. Painting and itemAt both use it, so a click meets
// the line that was drawn there. Without a font set, the device context's own one is measured.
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

/// Asks the parent to draw one item of an owner-drawn list or combo box.
void drawOwnerItem(HWND handle, HDC dc, UINT type, int index, const ListState& s, RECT rect,
                   UINT state)
{
  DRAWITEMSTRUCT item;
  item.CtlType = type;
  item.CtlID = static_cast<UINT>(GetDlgCtrlID(handle));
  // A combo without a selection passes -1, which becomes the largest UINT, the usual sign for "no
  // item"; itemData is then 0.
  item.itemID = static_cast<UINT>(index);
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = state | (IsWindowEnabled(handle) ? 0 : ODS_DISABLED);
  item.hwndItem = handle;
  item.hDC = dc;
  item.rcItem = rect;
  item.itemData = index >= 0 && index < static_cast<int>(s.items.size())
                      ? static_cast<ULONG_PTR>(s.items[index].data)
                      : 0;
  SendMessage(GetParent(handle), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void paintItems(HWND handle, HDC dc, const ListState& s, RECT area)
{
  const int height = itemHeight(handle);
  // A check list is drawn here even when it has the owner-draw style, as its boxes belong to the
  // control.
  const bool ownerDrawn = !s.checkStyle && (GetWindowLong(handle, GWL_STYLE) & LBS_OWNERDRAWFIXED);
  for (int i = s.top; i < static_cast<int>(s.items.size()) && area.top < area.bottom; ++i) {
    RECT line = {area.left, area.top, area.right, area.top + height};
    // area is the function's own copy, and its top moves down as lines are used up. The loop ends
    // with the items or with the space, so the last line may be cut off.
    area.top += height;
    const ListItem& item = s.items[i];
    // In a list with a single selection the current item shows as selected even without its flag;
    // where several are allowed the flags alone count.
    const bool selected = item.selected || (i == s.current && !multiple(handle));
    if (ownerDrawn) {
      drawOwnerItem(handle, dc, ODT_LISTBOX, i, s, line, selected ? ODS_SELECTED : 0);
      continue;
    }
    if (s.checkStyle) {
      FillRect(dc, &line, GetSysColorBrush(COLOR_WINDOW));
      // A box of 13 pixels centred in the line: with a height of 16 it begins 1 pixel down and
      // ends at 14.
      RECT box = {line.left + 1, line.top + (height - 13) / 2, line.left + 14,
                  line.top + (height - 13) / 2 + 13};
      DrawFrameControl(dc, &box, DFC_BUTTON,
                       DFCS_BUTTONCHECK | (item.check ? DFCS_CHECKED : 0) |
                           (item.check == BST_INDETERMINATE || !item.enabled ? DFCS_INACTIVE : 0));
      // Moves past the box, so the highlight and the text cover the rest of the line and the box
      // keeps the window's background.
      line.left += kCheckWidth;
    }
    FillRect(dc, &line, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(!item.enabled ? COLOR_GRAYTEXT
                                 : selected    ? COLOR_HIGHLIGHTTEXT
                                               : COLOR_WINDOWTEXT));
    RECT text = line;
    text.left += 2;
    DrawText(dc, item.text.c_str(), -1, &text, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
  }
}

void dumpItems(const ListState& s, std::string* out)
{
  // Indexed by the check state; the remainder taken below keeps the index within the three texts.
  // A line reads: item 0 "Red" checked selected.
  static const char* const checks[] = {" unchecked", " checked", " indeterminate"};
  for (std::size_t i = 0; i < s.items.size(); ++i) {
    const ListItem& item = s.items[i];
    *out += "item " + std::to_string(i) + " \"" + item.text + "\"" +
            (s.checkStyle ? checks[item.check % 3] : "") +
            (item.selected || static_cast<int>(i) == s.current ? " selected" : "") +
            (item.enabled ? "" : " disabled") + "\n";
  }
}

/// A user's click on a check list's box: the next check state, then the parent hears of it.
void toggleCheck(HWND handle, int index)
{
  ListState& s = stateOf(handle);
  if (index < 0 || index >= static_cast<int>(s.items.size()) || !s.items[index].enabled ||
      (s.checkStyle != BS_AUTOCHECKBOX && s.checkStyle != BS_AUTO3STATE))
    return; // the other styles leave checking to the program
  WPARAM& check = s.items[index].check;
  // With three states the order is unchecked, checked, indeterminate and round again. With two,
  // anything but unchecked becomes unchecked.
  check = s.checkStyle == BS_AUTO3STATE ? (check + 1) % 3 : (check ? 0 : 1);
  InvalidateRect(handle, nullptr, TRUE);
  kyWinNotifyCommand(handle, CLBN_CHKCHANGE);
}

/// The item under a point of the client area; -1 below the last.
int itemAt(HWND handle, const ListState& s, int y)
{
  const int index = s.top + y / itemHeight(handle);
  return y >= 0 && index < static_cast<int>(s.items.size()) ? index : -1;
}

/// Messages both classes share, by their own numbers; -2 when not one of them.
struct Common {
  // The two tables below fill these by position, so a new message needs its number at the same
  // place in both.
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

// Carries out a shared message and returns true, with its answer in result. False means the
// message is the caller's to handle and result was left as it was.
bool common(HWND handle, const Common& m, UINT message, WPARAM wParam, LPARAM lParam, bool sorted,
            LRESULT& result)
{
  ListState& s = stateOf(handle);
  const int n = static_cast<int>(s.items.size());
  // Makes one item the sole selection, or clears it for an index out of range. It uses the count
  // taken above, so it must not run after items were added or removed.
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
    // The range is checked twice on purpose: select clears the selection for a bad index, and the
    // answer then has to be -1 as well.
    select(index);
    result = index >= 0 && index < n ? index : -1;
  } else if (message == m.getText)
    result = copyText(s, wParam, lParam);
  else if (message == m.getTextLen)
    result = wParam < s.items.size() ? static_cast<LRESULT>(s.items[wParam].text.size()) : -1;
  else if (message == kyWinFindItemMessage())
    result = lParam ? find(s, static_cast<WPARAM>(-1), reinterpret_cast<const char*>(lParam), true)
             : wParam < s.items.size() ? static_cast<LRESULT>(wParam)
                                       : -1;
  else if (message == m.find || message == m.findExact)
    result = find(s, wParam, reinterpret_cast<const char*>(lParam), message == m.findExact);
  else if (message == m.select) {
    // Matches the beginning of the text, starting after wParam and wrapping. When nothing matches,
    // the old selection stays.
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

/// A drop-down list is as wide as its combo at least.
int droppedWidth(HWND handle, const ListState& s)
{
  RECT r;
  GetWindowRect(handle, &r);
  return std::max(s.minDroppedWidth, static_cast<int>(r.right - r.left));
}

DWORD comboType(HWND handle)
{
  // The type is a number in the two lowest bits: CBS_SIMPLE 1, CBS_DROPDOWN 2, CBS_DROPDOWNLIST 3.
  // Compare it with ==, because a bit test for either of the first two would also accept the
  // third.
  return static_cast<DWORD>(GetWindowLong(handle, GWL_STYLE)) & 3;
}

/// A user's choice in a combo box's list, as the mouse makes it: the list
/// opens, the pressed item becomes the selection, releasing the button
/// confirms it, the list closes. Whoever hears the confirmation reads the
/// chosen item as the current one.
void chooseComboItem(HWND handle, int index)
{
  ListState& s = stateOf(handle);
  if (index < 0 || index >= static_cast<int>(s.items.size()))
    return;
  const bool dropDown = comboType(handle) != CBS_SIMPLE;
  if (dropDown) {
    // Set before the parent is told, so a handler that asks for the dropped state hears that the
    // list is open.
    s.dropped = true;
    kyWinNotifyCommand(handle, CBN_DROPDOWN);
  }
  // Each notification runs the parent's code, which may destroy the combo. That is why the window
  // is tested after each one and the state fetched anew instead of going on with s.
  if (!IsWindow(handle))
    return;
  ListState& again = stateOf(handle);
  // Decides about CBN_SELCHANGE alone; choosing the current item again still confirms with
  // CBN_SELENDOK and closes the list.
  const bool changed = again.current != index;
  for (ListItem& item : again.items)
    item.selected = false;
  again.current = index;
  again.items[index].selected = true;
  if (changed)
    kyWinNotifyCommand(handle, CBN_SELCHANGE);
  if (!IsWindow(handle))
    return;
  // A drop-down's own text follows the choice only after the selection change.
  stateOf(handle).editText = stateOf(handle).items[index].text;
  // Sent with both the selection and the combo's own text in place, so the parent can read either.
  kyWinNotifyCommand(handle, CBN_SELENDOK);
  if (!IsWindow(handle))
    return;
  if (dropDown) {
    stateOf(handle).dropped = false;
    kyWinNotifyCommand(handle, CBN_CLOSEUP);
  }
  InvalidateRect(handle, nullptr, TRUE);
}

/// The list opened or closed from the keyboard (F4, Alt+Down, or Enter and
/// Esc on an open list), told to the parent.
void toggleDropped(HWND handle)
{
  // The state changes first and picks the notification: a closed list becomes open and reports
  // CBN_DROPDOWN.
  ListState& s = stateOf(handle);
  s.dropped = !s.dropped;
  kyWinNotifyCommand(handle, s.dropped ? CBN_DROPDOWN : CBN_CLOSEUP);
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
  // The button is as wide as a vertical scroll bar and is measured inside the edge, since
  // BF_ADJUST has already shrunk r.
  RECT button = {r.right - GetSystemMetrics(SM_CXVSCROLL), r.top, r.right, r.bottom};
  DrawFrameControl(dc, &button, DFC_BUTTON, DFCS_BUTTONPUSH);
  // The arrow: a small triangle pointing down.
  const int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2 - 1;
  // Four rows of 7, 5, 3 and 1 pixels, all centred on cx.
  for (int i = 0; i < 4; ++i) {
    RECT row = {cx - 3 + i, cy + i, cx + 4 - i, cy + i + 1};
    FillRect(dc, &row, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  RECT text = {r.left + 2, r.top, button.left - 1, r.bottom};
  // A drop-down list has no text of its own and shows the current item; the other types show what
  // was typed or last chosen.
  const std::string shown = comboType(handle) == CBS_DROPDOWNLIST
                                ? (s.current >= 0 ? s.items[s.current].text : std::string())
                                : s.editText;
  // The highlight marks focus for a drop-down list alone, whose text can't be edited.
  const bool focused = GetFocus() == handle && comboType(handle) == CBS_DROPDOWNLIST;
  if (GetWindowLong(handle, GWL_STYLE) & CBS_OWNERDRAWFIXED) {
    drawOwnerItem(handle, dc, ODT_COMBOBOX, s.current, s, text,
                  ODS_COMBOBOXEDIT | (focused ? ODS_SELECTED | ODS_FOCUS : 0));
    EndPaint(handle, &ps);
    return;
  }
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

/// The scripted user's messages, answered alike by both classes; false for others.
bool driverMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam,
                   void (*choose)(HWND, int))
{
  // The numbers are registered at run time, hence comparisons and no switch. choose is the class's
  // own way of taking a choice, with its own notifications.
  if (message == kyWinDumpItemsMessage() && lParam)
    dumpItems(stateOf(handle), reinterpret_cast<std::string*>(lParam));
  else if (message == kyWinChooseItemMessage())
    choose(handle, static_cast<int>(wParam));
  else
    return false;
  return true;
}

/// The item an arrow key moves to from the current one.
int stepped(const ListState& s, WPARAM key)
{
  // In a list of 3, Down on item 2 stays at 2. With no current item both arrows lead to item 0: -1
  // becomes 0 or -2, and the latter is raised to 0.
  return std::clamp(s.current + (key == VK_DOWN ? 1 : -1), 0, static_cast<int>(s.items.size()) - 1);
}

} // namespace

UINT kyWinDumpItemsMessage()
{
  // Registering the same name gives the same number each time, so senders and window procedures
  // agree without a shared constant.
  return RegisterWindowMessage("KyWinDumpItems");
}

LRESULT kyWinListBoxProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT result = 0;
  const bool sorted = GetWindowLong(handle, GWL_STYLE) & LBS_SORT;
  // Shared messages are answered first; what follows is particular to list boxes.
  if (common(handle, kListMessages, message, wParam, lParam, sorted, result))
    return result;
  ListState& s = stateOf(handle);
  switch (message) {
  case LB_GETSEL:
    return wParam < s.items.size() ? (s.items[wParam].selected ? 1 : 0) : -1;
  // wParam says whether to select and lParam which item. Only the flags change; the current item
  // stays and the parent isn't told.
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
    // The count is a question for lists with several selections; others answer -1.
    return multiple(handle) ? std::count_if(s.items.begin(), s.items.end(),
                                            [](const ListItem& i) { return i.selected; })
                            : -1;
  case LB_GETTOPINDEX:
    return s.top;
  case LB_SETTOPINDEX:
    // Index 0 is accepted even when the list is empty, hence the 1 as the smallest bound.
    if (wParam >= std::max<std::size_t>(s.items.size(), 1))
      return -1;
    s.top = static_cast<int>(wParam);
    return 0;
  case LB_GETITEMHEIGHT:
    return itemHeight(handle);
  case LB_KYSETCHECKSTYLE:
    if (wParam != BS_AUTOCHECKBOX && wParam != BS_AUTO3STATE && wParam != BS_CHECKBOX &&
        wParam != BS_3STATE)
      return FALSE;
    s.checkStyle = wParam;
    InvalidateRect(handle, nullptr, TRUE);
    return TRUE;
  case LB_KYGETCHECK:
    return wParam < s.items.size() ? static_cast<LRESULT>(s.items[wParam].check) : LB_ERR;
  case LB_KYSETCHECK:
    // A program's check sends no notification; a two-state list has no third state.
    if (wParam >= s.items.size() || static_cast<WPARAM>(lParam) > BST_INDETERMINATE ||
        (lParam == BST_INDETERMINATE && s.checkStyle != BS_AUTO3STATE && s.checkStyle != BS_3STATE))
      return LB_ERR;
    s.items[wParam].check = static_cast<WPARAM>(lParam);
    InvalidateRect(handle, nullptr, TRUE);
    return 0;
  case LB_KYENABLEITEM:
    if (wParam >= s.items.size())
      return LB_ERR;
    s.items[wParam].enabled = lParam != 0;
    InvalidateRect(handle, nullptr, TRUE);
    return 0;
  case LB_KYISITEMENABLED:
    return wParam < s.items.size() ? s.items[wParam].enabled : LB_ERR;
  case WM_GETDLGCODE:
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK: {
    // Moving the focus notifies the parent, which may close the window; the state is therefore
    // fetched again below instead of using s.
    SetFocus(handle);
    if (!IsWindow(handle))
      return 0;
    const int index = itemAt(handle, stateOf(handle), GET_Y_LPARAM(lParam));
    // A click on a check list's box checks it and leaves the selection alone.
    if (stateOf(handle).checkStyle && GET_X_LPARAM(lParam) < kCheckWidth) {
      toggleCheck(handle, index);
      return 0;
    }
    chooseListItem(handle, index);
    // The choice has been made and reported by now, so a handler of LBN_DBLCLK finds the item
    // under the pointer selected.
    if (message == WM_LBUTTONDBLCLK && IsWindow(handle) &&
        (GetWindowLong(handle, GWL_STYLE) & LBS_NOTIFY))
      kyWinNotifyCommand(handle, LBN_DBLCLK);
    return 0;
  }
  case WM_KEYDOWN:
    // Keys act as the user's choice and notify like a click: an arrow selects the neighbour, and
    // the space bar toggles the current item's box in a check list.
    if (wParam == VK_DOWN || wParam == VK_UP)
      chooseListItem(handle, stepped(s, wParam));
    else if (wParam == VK_SPACE && s.checkStyle)
      toggleCheck(handle, s.current);
    return 0;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    if (GetWindowLong(handle, GWL_STYLE) & LBS_NOTIFY)
      kyWinNotifyCommand(handle, message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
    return 0;
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(handle, &ps);
    RECT r;
    GetClientRect(handle, &r);
    // The items may not fill the client area and WM_ERASEBKGND paints nothing, so the background
    // is laid down here first.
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
  if (driverMessage(handle, message, wParam, lParam, chooseListItem))
    return 1;
  if (message == kyWinCheckItemMessage()) {
    // As a user: a click on the box when it shows something else.
    if (!s.checkStyle || wParam >= s.items.size() || !s.items[wParam].enabled)
      return 0;
    // From indeterminate to checked takes two clicks: the first leads to unchecked, the second to
    // checked. From checked to not checked one is enough, as the third state also counts as not
    // checked.
    if ((s.items[wParam].check == BST_CHECKED) != (lParam != 0))
      toggleCheck(handle, static_cast<int>(wParam));
    if (IsWindow(handle) && (stateOf(handle).items[wParam].check == BST_CHECKED) != (lParam != 0))
      toggleCheck(handle, static_cast<int>(wParam)); // past the third state
    // Says whether the wanted state was reached. It isn't where the style leaves checking to the
    // program, because toggleCheck then does nothing.
    return IsWindow(handle) &&
           (stateOf(handle).items[wParam].check == BST_CHECKED) == (lParam != 0);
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
      // Read back from the current item and not from wParam, so one branch serves both messages
      // and a cleared selection empties the text.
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
    // A buffer size of 0 must stop here: the subtraction below would wrap round to a huge length.
    if (wParam == 0 || !lParam)
      return 0;
    // wParam counts the terminator: "Hello" into a buffer of 4 gives "Hel", and 3 is returned.
    const std::size_t n = std::min<std::size_t>(text.size(), wParam - 1);
    std::copy_n(text.begin(), n, reinterpret_cast<char*>(lParam));
    reinterpret_cast<char*>(lParam)[n] = 0;
    return static_cast<LRESULT>(n);
  }
  case CB_SHOWDROPDOWN:
    // Asking for the state the list is already in sends no notification.
    if ((wParam != 0) != s.dropped) {
      s.dropped = wParam != 0;
      kyWinNotifyCommand(handle, s.dropped ? CBN_DROPDOWN : CBN_CLOSEUP);
    }
    return TRUE;
  case CB_GETDROPPEDSTATE:
    return s.dropped;
  case CB_SETDROPPEDWIDTH:
    if (comboType(handle) == CBS_SIMPLE || static_cast<std::intptr_t>(wParam) < 0)
      return CB_ERR;
    s.minDroppedWidth = static_cast<int>(wParam);
    return droppedWidth(handle, s);
  case CB_GETDROPPEDWIDTH:
    // A simple combo has no list that drops down.
    return comboType(handle) == CBS_SIMPLE ? CB_ERR : droppedWidth(handle, s);
  case CB_LIMITTEXT:
    // A limit of 0 brings back the default. Text already longer is kept; it just can't grow by
    // typing.
    s.limit = wParam ? wParam : 0x7FFFFFFE;
    return TRUE;
  case WM_GETDLGCODE:
    // An open list takes every key: Enter and Esc close it rather than the dialog.
    return DLGC_WANTARROWS | (s.dropped ? DLGC_WANTALLKEYS : 0) |
           (comboType(handle) == CBS_DROPDOWNLIST ? 0 : DLGC_WANTCHARS | DLGC_HASSETSEL);
  case WM_SYSKEYDOWN:
    // The Alt combinations arrive as WM_SYSKEYDOWN. A simple combo has nothing to open and leaves
    // them to the default procedure.
    if ((wParam == VK_DOWN || wParam == VK_UP) && comboType(handle) != CBS_SIMPLE) {
      toggleDropped(handle);
      return 0;
    }
    break;
  case WM_CHAR: {
    if (comboType(handle) == CBS_DROPDOWNLIST)
      return 0;
    // Backspace or a printable character first removes the selected text. Other control characters
    // drop the selection mark below but keep the text.
    if (s.editTextSelected && (wParam == VK_BACK || wParam >= 0x20))
      s.editText.clear();
    s.editTextSelected = false;
    if (wParam == VK_BACK) {
      // After a selected text was cleared there is nothing left to remove, and pop_back on an
      // empty string is undefined.
      if (!s.editText.empty())
        s.editText.pop_back();
    } else if (wParam >= 0x20 && s.editText.size() < s.limit) {
      s.editText += static_cast<char>(wParam);
    } else {
      // A control character, or one beyond the limit, changed nothing more, so the parent gets no
      // edit notification.
      return 0;
    }
    kyWinNotifyCommand(handle, CBN_EDITUPDATE);
    kyWinNotifyCommand(handle, CBN_EDITCHANGE);
    InvalidateRect(handle, nullptr, TRUE);
    return 0;
  }
  case EM_SETSEL:
    // Typing replaces the whole text, as the dialog manager selects it on entry.
    s.editTextSelected = wParam == 0 && lParam == -1;
    return 0;
  case WM_KEYDOWN:
    // Enter and Esc are taken just while the list is open, and do the same as F4: close it.
    if (comboType(handle) != CBS_SIMPLE &&
        (wParam == VK_F4 || (s.dropped && (wParam == VK_RETURN || wParam == VK_ESCAPE)))) {
      toggleDropped(handle);
      return 0;
    }
    if ((wParam == VK_DOWN || wParam == VK_UP) && !s.items.empty()) {
      // Arrows in a closed combo change the selection with one notification.
      const int next = stepped(s, wParam);
      // At either end of the list the step leads back to the same item, and the parent hears
      // nothing.
      if (next != s.current) {
        for (ListItem& item : s.items)
          item.selected = false;
        s.current = next;
        s.items[next].selected = true;
        // Sent before the combo's own text is updated, the same order as in chooseComboItem; the
        // window test then guards the update.
        kyWinNotifyCommand(handle, CBN_SELCHANGE);
        if (IsWindow(handle))
          stateOf(handle).editText = stateOf(handle).items[next].text;
      }
    }
    return 0;
  case WM_LBUTTONDOWN:
    SetFocus(handle);
    return 0;
  case WM_SETFOCUS:
    kyWinNotifyCommand(handle, CBN_SETFOCUS);
    return 0;
  case WM_KILLFOCUS:
    // An open list closes with the loss of focus, and its CBN_CLOSEUP goes out before
    // CBN_KILLFOCUS.
    if (s.dropped) {
      s.dropped = false;
      kyWinNotifyCommand(handle, CBN_CLOSEUP);
    }
    kyWinNotifyCommand(handle, CBN_KILLFOCUS);
    return 0;
  case WM_PAINT:
    paintCombo(handle);
    return 0;
  case WM_ERASEBKGND:
    return 1;
  default:
    break;
  }
  // The scripted user goes through chooseComboItem, so the parent sees the notifications of a
  // choice made with the mouse.
  if (driverMessage(handle, message, wParam, lParam, chooseComboItem))
    return 1;
  return DefWindowProc(handle, message, wParam, lParam);
}

UINT kyWinChooseItemMessage()
{
  return RegisterWindowMessage("KyWinChooseItem");
}
