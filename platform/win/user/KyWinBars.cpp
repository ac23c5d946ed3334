// KyWinBars.cpp - the progress bar, the status bar with its parts and the
// toolbar with its buttons: states, the notices a user's click sends, and
// their places along their parent's edges.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "KyWinCommCtrl.h"
#include "KyWinControlKit.h"
#include "KyWinPaint.h"

namespace {

DWORD barStyleOf(HWND handle)
{
  return static_cast<DWORD>(GetWindowLong(handle, GWL_STYLE));
}

/// Places a bar along its parent's top or bottom edge, full width, unless its style keeps it put.
void alignToParent(HWND handle, int height, bool bottom)
{
  // Either style bit is enough to leave the bar where it was put, so a caller that sets one has to
  // size and place the bar itself.
  const DWORD style = barStyleOf(handle);
  if (style & (CCS_NOPARENTALIGN | CCS_NORESIZE))
    return;
  RECT parent;
  GetClientRect(GetParent(handle), &parent);
  // A client rectangle starts at 0,0, so its right and bottom are the parent's width and height.
  // In a 400 by 300 parent, a 22 high bar lands at y = 278 when it goes to the bottom and at y = 0
  // otherwise, 400 wide in both cases.
  SetWindowPos(handle, nullptr, 0, bottom ? parent.bottom - height : 0, parent.right, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- Progress --------------------------------------------------------------

struct ProgressState : KyWinControlState {
  // Nothing forces high to lie above low, since the range messages store what they are given;
  // moveTo and paintProgress each cope with an empty or reversed range themselves.
  int low = 0;
  int high = 100;
  int pos = 0;
  int step = 10;
  // CLR_DEFAULT marks "no colour of its own"; paintProgress turns it into the system highlight
  // colour at each paint, so a changed system colour is picked up.
  COLORREF bar = CLR_DEFAULT;
};

ProgressState& progressOf(HWND handle)
{
  return kyWinControlState<ProgressState>(handle);
}

/// Moves to a position; past either end a step starts over from the other.
int moveTo(HWND handle, long long wanted, bool wrap)
{
  ProgressState& s = progressOf(handle);
  const int old = s.pos;
  // Computed in 64 bits because the distance between two int limits may not fit an int.
  const long long span = static_cast<long long>(s.high) - s.low;
  // Only a target beyond an end wraps; landing exactly on high stays there. With 0..100, position
  // 95 and step 10 the target 105 becomes 5, while 90 goes to 100 and the next step to 10. The
  // added span turns the negative remainder of a target below low into a positive one, so -5
  // becomes 95.
  if (wrap && span > 0 && (wanted > s.high || wanted < s.low))
    wanted = s.low + ((wanted - s.low) % span + span) % span;
  // The upper bound is never below low, because std::clamp is undefined for crossed bounds; with a
  // reversed range the position simply becomes low.
  s.pos = static_cast<int>(std::clamp<long long>(wanted, s.low, std::max(s.low, s.high)));
  InvalidateRect(handle, nullptr, TRUE);
  return old;
}

void paintProgress(HWND handle)
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(handle, &ps);
  RECT r;
  GetClientRect(handle, &r);
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  const ProgressState& s = progressOf(handle);
  const bool vertical = barStyleOf(handle) & PBS_VERTICAL;
  // At least 1, so that an empty range does not divide by zero below.
  const long long span = std::max<long long>(static_cast<long long>(s.high) - s.low, 1);
  // Measured after DrawEdge has shrunk the rectangle, so the filled part never covers the sunken
  // border.
  const int length = vertical ? r.bottom - r.top : r.right - r.left;
  // The product is formed in 64 bits before the division, which keeps it from overflowing on wide
  // ranges. An inner length of 200 with range 0..100 and position 25 gives 50 filled pixels.
  const int filled = static_cast<int>(length * (static_cast<long long>(s.pos) - s.low) / span);
  // A vertical bar grows upwards from its bottom edge, a horizontal one from the left.
  RECT done = vertical ? RECT{r.left, r.bottom - filled, r.right, r.bottom}
                       : RECT{r.left, r.top, r.left + filled, r.bottom};
  // Even the system colour gets a brush created here, so the DeleteObject at the end is right in
  // both cases.
  HBRUSH brush = CreateSolidBrush(s.bar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : s.bar);
  if (barStyleOf(handle) & PBS_SMOOTH) {
    FillRect(dc, &done, brush);
  } else {
    // Blocks with gaps, as wide as two thirds of the bar's thickness.
    const int block = std::max(2, (vertical ? r.right - r.left : r.bottom - r.top) * 2 / 3);
    // Each round moves on by a block and a 2 pixel gap, and the last block is cut at the filled
    // length. A thickness of 18 gives blocks of 12, so 50 filled pixels show as 0-12, 14-26, 28-40
    // and 42-50.
    for (int at = 0; at < filled; at += block + 2) {
      RECT piece =
          vertical ? RECT{r.left, r.bottom - std::min(at + block, filled), r.right, r.bottom - at}
                   : RECT{r.left + at, r.top, r.left + std::min(at + block, filled), r.bottom};
      FillRect(dc, &piece, brush);
    }
  }
  DeleteObject(brush);
  EndPaint(handle, &ps);
}

// --- Status bar ------------------------------------------------------------

struct Part {
  std::string text;
  // Holds the SBT_ drawing bits from the second byte of SB_SETTEXT's wParam; the part's index is
  // not kept in it.
  WPARAM type = 0;
  // Set instead of the text when the part is owner-drawn, and handed back to the parent as
  // itemData in WM_DRAWITEM.
  LPARAM ownerData = 0;
  HICON icon = nullptr;
  std::string tip;
};

struct StatusState : KyWinControlState {
  // This list and the parts run in parallel and must keep the same length, since partRect and the
  // dump use one index for both. SB_SETPARTS changes the two together.
  std::vector<int> edges = {-1}; // right edges; -1 runs to the end
  std::vector<Part> parts = {Part()};
  // Simple mode only switches what is shown: the ordinary parts keep their texts and edges and
  // come back when it is turned off.
  bool simple = false;
  Part simplePart;
  int minHeight = 0;
};

StatusState& statusOf(HWND handle)
{
  return kyWinControlState<StatusState>(handle);
}

int statusHeight(HWND handle)
{
  // Room for one line of text plus 6 pixels, or the minimum height if that is larger.
  return std::max(kyWinLineHeight(handle) + 6, statusOf(handle).minHeight);
}

RECT partRect(HWND handle, int index)
{
  const StatusState& s = statusOf(handle);
  RECT client;
  GetClientRect(handle, &client);
  if (s.simple)
    return {0, 2, client.right, client.bottom};
  // A part starts 2 pixels after the edge of the one before. With edges 100, 200 and -1 the second
  // part spans 102 to 200 and the third runs from 202 to the end of the client area.
  const int left = index == 0 ? 0 : s.edges[index - 1] + 2;
  const int right = s.edges[index] < 0 ? client.right : s.edges[index];
  // A bar too narrow for its parts gives empty rectangles instead of ones with right below left.
  return {left, 2, std::max(left, right), client.bottom};
}

int partAt(HWND handle, int x)
{
  const StatusState& s = statusOf(handle);
  // Simple mode skips the loop and answers SB_SIMPLEID. Otherwise an x in the gap between two
  // parts, or past the last edge, belongs to no part and gives -1.
  for (int i = 0; i < static_cast<int>(s.parts.size()) && !s.simple; ++i) {
    const RECT r = partRect(handle, i);
    if (x >= r.left && x < r.right)
      return i;
  }
  return s.simple ? static_cast<int>(SB_SIMPLEID) : -1;
}

void paintStatus(HWND handle)
{
  PAINTSTRUCT ps;
  RECT client;
  HDC dc = kyWinBeginControlPaint(handle, ps, client, COLOR_BTNFACE);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  const int count = statusOf(handle).simple ? 1 : static_cast<int>(statusOf(handle).parts.size());
  // Owner-drawn parts send a message to the parent in the middle of the painting, and its handler
  // may destroy this window, so each round checks that the window still exists before it looks the
  // state up.
  for (int i = 0; i < count && IsWindow(handle); ++i) {
    const StatusState& s = statusOf(handle);
    const Part& part = s.simple ? s.simplePart : s.parts[i];
    RECT r = partRect(handle, i);
    if (!(part.type & SBT_NOBORDERS))
      DrawEdge(dc, &r, (part.type & SBT_POPOUT) ? BDR_RAISEDINNER : BDR_SUNKENOUTER,
               BF_RECT | BF_ADJUST);
    if (part.type & SBT_OWNERDRAW) {
      DRAWITEMSTRUCT item;
      item.CtlID = static_cast<UINT>(GetDlgCtrlID(handle));
      item.itemID = static_cast<UINT>(i);
      item.hwndItem = handle;
      item.hDC = dc;
      // The rectangle is already reduced by the border, so the parent draws inside the frame.
      // Neither icon nor text is drawn here for such a part.
      item.rcItem = r;
      item.itemData = static_cast<ULONG_PTR>(part.ownerData);
      SendMessage(GetParent(handle), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
      continue;
    }
    InflateRect(&r, -2, 0);
    if (part.icon) {
      // The icon is drawn at 16 by 16, centred vertically, and moves the text area 18 pixels to
      // the right.
      DrawIconEx(dc, r.left, (r.top + r.bottom - 16) / 2, part.icon, 16, 16, 0, nullptr, DI_NORMAL);
      r.left += 18;
    }
    // Tabs split a part's text into left, centred and right pieces.
    const std::string& text = part.text;
    const std::size_t first = text.find('\t');
    // Without a first tab there is no second one to look for; npos is carried on and the whole
    // text is drawn on the left.
    const std::size_t second = first == std::string::npos ? first : text.find('\t', first + 1);
    const UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    DrawText(dc, text.substr(0, first).c_str(), -1, &r, flags | DT_LEFT);
    // All pieces share one rectangle and differ only in alignment. For "a\tb\tc" the tabs are at 1
    // and 3 and the middle piece has length 3 - 1 - 1 = 1. With a single tab the length computed
    // from npos is huge, and substr cuts it to the rest of the text.
    if (first != std::string::npos)
      DrawText(dc, text.substr(first + 1, second - first - 1).c_str(), -1, &r, flags | DT_CENTER);
    if (second != std::string::npos)
      DrawText(dc, text.substr(second + 1).c_str(), -1, &r, flags | DT_RIGHT);
  }
  // Three diagonal strokes, 4, 8 and 12 pixels from the corner, drawn last so that they lie over
  // the last part.
  if (IsWindow(handle) && (barStyleOf(handle) & SBARS_SIZEGRIP))
    for (int d = 4; d < 13; d += 4) {
      MoveToEx(dc, client.right - d, client.bottom - 1, nullptr);
      LineTo(dc, client.right - 1, client.bottom - d);
    }
  EndPaint(handle, &ps);
}

// Answers the SB_ messages and returns false for others, which tells kyWinStatusBarProc to go on
// with its own handling. Messages that fail or have nothing to report leave result as the caller
// set it.
bool statusMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
  StatusState& s = statusOf(handle);
  const int index = static_cast<int>(wParam & 0xFF);
  // Worked out for any message before its meaning is known, so it counts only in the cases whose
  // wParam carries a part index. SB_SIMPLEID reaches the simple part whether or not simple mode is
  // on.
  Part* part = (wParam & 0xFF) == SB_SIMPLEID             ? &s.simplePart
               : index < static_cast<int>(s.parts.size()) ? &s.parts[index]
                                                          : nullptr;
  switch (message) {
  case SB_SETPARTS: {
    const int n = static_cast<int>(wParam);
    const auto* edges = reinterpret_cast<const int*>(lParam);
    result = n > 0 && n <= 256 && edges;
    if (result) {
      s.edges.assign(edges, edges + n);
      // Parts that remain keep their text and icon, added ones start empty, and those beyond the
      // new count are dropped.
      s.parts.resize(static_cast<std::size_t>(n));
      InvalidateRect(handle, nullptr, TRUE);
    }
    break;
  }
  case SB_GETPARTS: {
    // Copies no more than the caller has room for, but the answer is the full number of parts, so
    // a call with no buffer can ask for the size first.
    const int n = std::min<int>(static_cast<int>(wParam), static_cast<int>(s.edges.size()));
    if (auto* out = reinterpret_cast<int*>(lParam))
      std::copy_n(s.edges.begin(), n, out);
    result = static_cast<LRESULT>(s.edges.size());
    break;
  }
  case SB_SETTEXT:
    result = part != nullptr;
    if (part) {
      part->type = wParam & 0xFF00;
      part->text.clear();
      // For an owner-drawn part lParam is a value of the application's own and must not be read as
      // a string.
      if (part->type & SBT_OWNERDRAW)
        part->ownerData = lParam;
      else if (lParam)
        part->text = reinterpret_cast<const char*>(lParam);
      InvalidateRect(handle, nullptr, TRUE);
    }
    break;
  case SB_GETTEXT:
  case SB_GETTEXTLENGTH:
    if (!part)
      break;
    if (part->type & SBT_OWNERDRAW) {
      result = part->ownerData;
      break;
    }
    // The size passed on is the text's own length plus its terminator, not a limit from the
    // caller: the buffer must be large enough, which SB_GETTEXTLENGTH lets the caller find out.
    if (message == SB_GETTEXT && lParam)
      kyWinCopyText(part->text, reinterpret_cast<char*>(lParam),
                    static_cast<int>(part->text.size()) + 1);
    result = MAKELONG(static_cast<WORD>(part->text.size()), static_cast<WORD>(part->type));
    break;
  case SB_GETRECT:
    result = part && lParam;
    if (result)
      *reinterpret_cast<RECT*>(lParam) = partRect(handle, index);
    break;
  case SB_SIMPLE:
    s.simple = wParam != 0;
    InvalidateRect(handle, nullptr, TRUE);
    break;
  case SB_ISSIMPLE:
    result = s.simple;
    break;
  case SB_SETICON:
    result = part != nullptr;
    if (part)
      part->icon = reinterpret_cast<HICON>(lParam);
    InvalidateRect(handle, nullptr, TRUE);
    break;
  case SB_GETICON:
    result = part ? reinterpret_cast<LRESULT>(part->icon) : 0;
    break;
  case SB_SETTIPTEXT:
    if (part && lParam)
      part->tip = reinterpret_cast<const char*>(lParam);
    break;
  case SB_SETMINHEIGHT:
    // Only stored here; the bar takes the new height when WM_SIZE next places it.
    s.minHeight = static_cast<int>(wParam);
    break;
  default:
    return false;
  }
  return true;
}

void notifyMouse(HWND handle, UINT code, DWORD_PTR item, LPARAM lParam)
{
  NMMOUSE nm;
  // For the status bar this is the value from partAt: a part's index, SB_SIMPLEID in simple mode,
  // or -1 converted to unsigned when the click hit no part.
  nm.dwItemSpec = item;
  nm.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  kyWinNotifyParent(handle, code, nm.hdr);
}

// --- Toolbar ---------------------------------------------------------------

struct Button {
  int image = 0;
  int command = 0;
  BYTE state = TBSTATE_ENABLED;
  BYTE style = BTNS_BUTTON;
  DWORD_PTR data = 0;
  std::string text;
};

struct ToolbarState : KyWinControlState {
  std::vector<Button> buttons;
  // Supplied through TB_SETIMAGELIST and never destroyed here; the setter returns the previous
  // list, so the application can deal with it.
  HIMAGELIST images = nullptr;
  SIZE buttonSize = {24, 22};
  SIZE bitmapSize = {16, 15};
  HWND tips = nullptr;
  // Index of the button the mouse is holding down, or -1. It is separate from TBSTATE_PRESSED,
  // which a program sets with TB_PRESSBUTTON; paintToolbar shows either one as sunken.
  int pressed = -1;
  DWORD extended = 0;
};

constexpr int kSeparatorWidth = 8;
/// The arrow part that split drop-down buttons add to their width.
constexpr int kArrowWidth = 11;

ToolbarState& toolbarOf(HWND handle)
{
  return kyWinControlState<ToolbarState>(handle);
}

bool splitArrow(const ToolbarState& s, const Button& b)
{
  return (b.style & BTNS_DROPDOWN) && (s.extended & TBSTYLE_EX_DRAWDDARROWS);
}

int buttonWidth(const ToolbarState& s, const Button& b)
{
  // Zero width closes the gap a hidden button would leave, and since PtInRect finds nothing in an
  // empty rectangle it also keeps the mouse from hitting it.
  if (b.state & TBSTATE_HIDDEN)
    return 0;
  if (b.style & BTNS_SEP)
    return kSeparatorWidth;
  return s.buttonSize.cx + (splitArrow(s, b) ? kArrowWidth : 0);
}

// Adds up the widths of the buttons before this one, so a change to a button's state, style or
// size moves those after it. With default sizes, a plain button, a separator and a split drop-down
// start at 2, 26 and 34, and the last ends at 34 + 24 + 11 = 69. The index must be valid.
RECT buttonRect(HWND handle, int index)
{
  const ToolbarState& s = toolbarOf(handle);
  int left = 2;
  for (int i = 0; i < index; ++i)
    left += buttonWidth(s, s.buttons[i]);
  return {left, 2, left + buttonWidth(s, s.buttons[index]), 2 + s.buttonSize.cy};
}

/// Whether a point of a drop-down button asks for its menu: anywhere on it,
/// unless its arrow is a part of its own.
bool onDropDown(HWND handle, int index, POINT p)
{
  const ToolbarState& s = toolbarOf(handle);
  const Button& b = s.buttons[index];
  // For a split button spanning 34 to 69 the arrow takes x from 58 on; the rest of it acts as an
  // ordinary button.
  return (b.style & BTNS_DROPDOWN) &&
         (!splitArrow(s, b) || p.x >= buttonRect(handle, index).right - kArrowWidth);
}

int buttonAt(HWND handle, POINT p)
{
  for (int i = 0; i < static_cast<int>(toolbarOf(handle).buttons.size()); ++i) {
    const RECT r = buttonRect(handle, i);
    if (PtInRect(&r, p))
      return i;
  }
  return -1;
}

// Finds the first button with this command, so among buttons sharing a command the later ones
// cannot be reached by it. Gives -1 when there is none.
int indexOf(HWND handle, WPARAM command)
{
  const auto& buttons = toolbarOf(handle).buttons;
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].command == static_cast<int>(command))
      return static_cast<int>(i);
  return -1;
}

// Gives the tooltip window one tool per button that is not a separator, with the place it has now.
// The rectangles are a snapshot, so this has to run again after a change that moves buttons.
void updateTips(HWND handle)
{
  const ToolbarState& s = toolbarOf(handle);
  if (!IsWindow(s.tips))
    return;
  for (int i = 0; i < static_cast<int>(s.buttons.size()); ++i) {
    if (s.buttons[i].style & BTNS_SEP)
      continue;
    TOOLINFO tool;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = handle;
    // The toolbar's handle and the button's command together identify the tool; TB_DELETEBUTTON
    // uses the same pair to remove it.
    tool.uId = static_cast<UINT_PTR>(s.buttons[i].command);
    tool.rect = buttonRect(handle, i);
    // No text is stored in the tip: it asks with a notification when it needs one, and
    // kyWinToolbarProc passes that on to the parent.
    tool.lpszText = LPSTR_TEXTCALLBACK;
    SendMessage(s.tips, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

/// A user's click on a button: a check button toggles (one of a group stays
/// checked), then the parent hears the command; on a drop-down's arrow the
/// parent is asked for the menu instead.
void clickToolbarButton(HWND handle, int index, bool onArrow)
{
  ToolbarState& s = toolbarOf(handle);
  if (index < 0 || index >= static_cast<int>(s.buttons.size()))
    return;
  Button& b = s.buttons[index];
  // Separators, disabled and hidden buttons do nothing, which also covers the scripted click that
  // does not pass through the mouse handling.
  if ((b.style & BTNS_SEP) || !(b.state & TBSTATE_ENABLED) || (b.state & TBSTATE_HIDDEN))
    return;
  if ((b.style & BTNS_DROPDOWN) && onArrow) {
    NMTOOLBAR nm;
    nm.iItem = b.command;
    nm.rcButton = buttonRect(handle, index);
    kyWinNotifyParent(handle, TBN_DROPDOWN, nm.hdr);
    return;
  }
  // BTNS_CHECKGROUP is made of several bits, among them BTNS_CHECK, so the whole mask is compared;
  // testing for any bit would take a plain check button for a group member.
  if ((b.style & BTNS_CHECKGROUP) == BTNS_CHECKGROUP) {
    // The neighbours of the same group give up their check.
    for (int i = index - 1; i >= 0 && (s.buttons[i].style & BTNS_CHECKGROUP) == BTNS_CHECKGROUP;
         --i)
      s.buttons[i].state &= ~TBSTATE_CHECKED;
    for (int i = index + 1; i < static_cast<int>(s.buttons.size()) &&
                            (s.buttons[i].style & BTNS_CHECKGROUP) == BTNS_CHECKGROUP;
         ++i)
      s.buttons[i].state &= ~TBSTATE_CHECKED;
    b.state |= TBSTATE_CHECKED;
  } else if (b.style & BTNS_CHECK) {
    b.state ^= TBSTATE_CHECKED;
  }
  InvalidateRect(handle, nullptr, TRUE);
  // Sent after the new check state is stored, so a handler that queries the button sees the result
  // of the click. Nothing is touched afterwards, because the handler may change the buttons or
  // destroy the toolbar.
  SendMessage(GetParent(handle), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(b.command), BN_CLICKED),
              reinterpret_cast<LPARAM>(handle));
}

void readButton(const TBBUTTON& in, Button& b)
{
  b.image = in.iBitmap;
  b.command = in.idCommand;
  b.state = in.fsState;
  b.style = in.fsStyle;
  b.data = in.dwData;
  // A text comes as a pointer; small numbers index a string pool we do not keep.
  b.text = in.iString > 0xFFFF ? reinterpret_cast<const char*>(in.iString) : "";
}

void paintToolbar(HWND handle)
{
  PAINTSTRUCT ps;
  RECT client;
  HDC dc = kyWinBeginControlPaint(handle, ps, client, COLOR_BTNFACE);
  const ToolbarState& s = toolbarOf(handle);
  const bool flat = barStyleOf(handle) & TBSTYLE_FLAT;
  for (int i = 0; i < static_cast<int>(s.buttons.size()); ++i) {
    const Button& b = s.buttons[i];
    if (b.state & TBSTATE_HIDDEN)
      continue;
    RECT r = buttonRect(handle, i);
    if (b.style & BTNS_SEP) {
      // The etched line stands in the middle of the separator's width: one from 26 to 34 draws it
      // at x = 29.
      RECT line = {(r.left + r.right) / 2 - 1, r.top + 2, (r.left + r.right) / 2 + 1, r.bottom - 2};
      DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
      continue;
    }
    const bool down = (b.state & (TBSTATE_CHECKED | TBSTATE_PRESSED)) || s.pressed == i;
    if (down)
      DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
    else if (!flat)
      DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
    const bool enabled = b.state & TBSTATE_ENABLED;
    // The frame above was drawn over the full width; only now is the arrow part taken off, so that
    // picture and text are centred in what remains.
    if (splitArrow(s, b)) {
      // A small triangle pointing down in the arrow part, which the picture leaves free.
      r.right -= kArrowWidth;
      const int x = r.right + kArrowWidth / 2, y = (r.top + r.bottom) / 2 - 1;
      for (int row = 0; row < 3; ++row) {
        // LineTo leaves out its end point, so the three rows are 5, 3 and 1 pixels wide.
        MoveToEx(dc, x - 2 + row, y + row, nullptr);
        LineTo(dc, x + 3 - row, y + row);
      }
    }
    // A negative image index means no picture. A button that is down shifts its picture one pixel
    // right and down, and a disabled one is drawn blended.
    if (s.images && b.image >= 0)
      ImageList_Draw(s.images, b.image, dc,
                     (r.left + r.right - s.bitmapSize.cx) / 2 + (down ? 1 : 0),
                     r.top + 3 + (down ? 1 : 0), enabled ? ILD_TRANSPARENT : ILD_BLEND50);
    if (!b.text.empty()) {
      SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
      RECT text = {r.left, r.bottom - kyWinLineHeight(handle) - 1, r.right, r.bottom};
      DrawText(dc, b.text.c_str(), -1, &text, DT_SINGLELINE | DT_CENTER | DT_NOPREFIX);
    }
  }
  EndPaint(handle, &ps);
}

LRESULT setButtonState(HWND handle, WPARAM command, BYTE flag, bool on)
{
  const int index = indexOf(handle, command);
  if (index < 0)
    return FALSE;
  BYTE& state = toolbarOf(handle).buttons[index].state;
  state = on ? (state | flag) : (state & ~flag);
  InvalidateRect(handle, nullptr, TRUE);
  // Hiding or showing a button moves those after it, so their tip rectangles have to be set again;
  // the other flags change no positions.
  if (flag == TBSTATE_HIDDEN)
    updateTips(handle);
  return TRUE;
}

bool toolbarMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
  ToolbarState& s = toolbarOf(handle);
  // Looked up for any message, but it means something only where wParam is a command.
  // TB_DELETEBUTTON, TB_GETBUTTON and TB_GETITEMRECT take wParam as a position and check it
  // against the count themselves.
  const int index = indexOf(handle, wParam);
  // An unknown command reads as no flags set, so the TB_IS... questions answer false for it, while
  // TB_GETSTATE tells the two apart with -1.
  const BYTE state = index >= 0 ? s.buttons[index].state : 0;
  switch (message) {
  case TB_BUTTONSTRUCTSIZE:
    break;
  case TB_ADDBUTTONS:
  case TB_INSERTBUTTON: {
    const auto* in = reinterpret_cast<const TBBUTTON*>(lParam);
    const int n = message == TB_ADDBUTTONS ? static_cast<int>(wParam) : 1;
    result = in && n >= 0;
    if (!result)
      break;
    // Added buttons go to the end; an insert position past the end is pulled back to it. Moving at
    // along with i keeps several buttons in the order of the caller's array.
    int at = message == TB_ADDBUTTONS
                 ? static_cast<int>(s.buttons.size())
                 : std::clamp(static_cast<int>(wParam), 0, static_cast<int>(s.buttons.size()));
    for (int i = 0; i < n; ++i, ++at) {
      Button b;
      readButton(in[i], b);
      s.buttons.insert(s.buttons.begin() + at, b);
    }
    updateTips(handle);
    InvalidateRect(handle, nullptr, TRUE);
    break;
  }
  case TB_DELETEBUTTON:
    result = wParam < s.buttons.size();
    if (result) {
      // The tool goes first, while the button is still there to give its command. The remaining
      // tips are then placed anew, since the buttons behind have moved left.
      if (IsWindow(s.tips)) {
        TOOLINFO tool;
        tool.hwnd = handle;
        tool.uId = static_cast<UINT_PTR>(s.buttons[wParam].command);
        SendMessage(s.tips, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&tool));
      }
      toolbarOf(handle).buttons.erase(toolbarOf(handle).buttons.begin() +
                                      static_cast<std::ptrdiff_t>(wParam));
      updateTips(handle);
      InvalidateRect(handle, nullptr, TRUE);
    }
    break;
  case TB_GETBUTTON: {
    auto* out = reinterpret_cast<TBBUTTON*>(lParam);
    result = wParam < s.buttons.size() && out;
    if (result) {
      const Button& b = s.buttons[wParam];
      out->iBitmap = b.image;
      out->idCommand = b.command;
      out->fsState = b.state;
      out->fsStyle = b.style;
      out->dwData = b.data;
    }
    break;
  }
  case TB_BUTTONCOUNT:
    result = static_cast<LRESULT>(s.buttons.size());
    break;
  case TB_COMMANDTOINDEX:
    result = index;
    break;
  case TB_ENABLEBUTTON:
    result = setButtonState(handle, wParam, TBSTATE_ENABLED, LOWORD(lParam) != 0);
    break;
  case TB_CHECKBUTTON:
    result = setButtonState(handle, wParam, TBSTATE_CHECKED, LOWORD(lParam) != 0);
    break;
  case TB_PRESSBUTTON:
    result = setButtonState(handle, wParam, TBSTATE_PRESSED, LOWORD(lParam) != 0);
    break;
  case TB_HIDEBUTTON:
    result = setButtonState(handle, wParam, TBSTATE_HIDDEN, LOWORD(lParam) != 0);
    break;
  case TB_INDETERMINATE:
    result = setButtonState(handle, wParam, TBSTATE_INDETERMINATE, LOWORD(lParam) != 0);
    break;
  case TB_ISBUTTONENABLED:
    result = (state & TBSTATE_ENABLED) != 0;
    break;
  case TB_ISBUTTONCHECKED:
    result = (state & TBSTATE_CHECKED) != 0;
    break;
  case TB_ISBUTTONPRESSED:
    result = (state & TBSTATE_PRESSED) != 0;
    break;
  case TB_ISBUTTONHIDDEN:
    result = (state & TBSTATE_HIDDEN) != 0;
    break;
  case TB_GETSTATE:
    result = index >= 0 ? state : -1;
    break;
  case TB_SETSTATE:
    // Replaces the whole state byte, unlike the messages above that change one flag; the hidden
    // flag may be among the changes, so the tips are refreshed too.
    result = index >= 0;
    if (result) {
      s.buttons[index].state = static_cast<BYTE>(LOWORD(lParam));
      updateTips(handle);
      InvalidateRect(handle, nullptr, TRUE);
    }
    break;
  case TB_GETITEMRECT:
    result = wParam < s.buttons.size() && lParam;
    if (result)
      *reinterpret_cast<RECT*>(lParam) = buttonRect(handle, static_cast<int>(wParam));
    break;
  case TB_SETBUTTONSIZE:
    // Only stored, low word as width and high word as height; TB_AUTOSIZE then gives the bar its
    // matching height and refreshes the tip rectangles.
    s.buttonSize = {LOWORD(lParam), HIWORD(lParam)};
    result = TRUE;
    break;
  case TB_SETBITMAPSIZE:
    s.bitmapSize = {LOWORD(lParam), HIWORD(lParam)};
    result = TRUE;
    break;
  case TB_GETBUTTONSIZE:
    result = MAKELONG(static_cast<WORD>(s.buttonSize.cx), static_cast<WORD>(s.buttonSize.cy));
    break;
  case TB_AUTOSIZE:
    // The 4 extra pixels are the 2 above the buttons, where buttonRect starts, and 2 below: 26 for
    // the default height of 22.
    alignToParent(handle, s.buttonSize.cy + 4, false);
    updateTips(handle);
    break;
  case TB_SETIMAGELIST:
    result =
        reinterpret_cast<LRESULT>(std::exchange(s.images, reinterpret_cast<HIMAGELIST>(lParam)));
    InvalidateRect(handle, nullptr, TRUE);
    break;
  case TB_GETIMAGELIST:
    result = reinterpret_cast<LRESULT>(s.images);
    break;
  case TB_GETTOOLTIPS:
    result = reinterpret_cast<LRESULT>(s.tips);
    break;
  case TB_SETTOOLTIPS:
    s.tips = reinterpret_cast<HWND>(wParam);
    updateTips(handle);
    break;
  case TB_SETEXTENDEDSTYLE:
    result = static_cast<LRESULT>(std::exchange(s.extended, static_cast<DWORD>(lParam)));
    // The arrow style changes the width of drop-down buttons and with it the place of those that
    // follow.
    updateTips(handle);
    InvalidateRect(handle, nullptr, TRUE);
    break;
  case TB_GETEXTENDEDSTYLE:
    result = static_cast<LRESULT>(s.extended);
    break;
  case TB_HITTEST: {
    const auto* p = reinterpret_cast<const POINT*>(lParam);
    const int at = p ? buttonAt(handle, *p) : -1;
    // A separator answers its index as a negative number, nothing the count's negative.
    result = at < 0                             ? -static_cast<LRESULT>(s.buttons.size()) - 1
             : (s.buttons[at].style & BTNS_SEP) ? -at - 1
                                                : at;
    break;
  }
  default:
    return false;
  }
  return true;
}

void dumpToolbar(HWND handle, std::string& out)
{
  const ToolbarState& s = toolbarOf(handle);
  for (std::size_t i = 0; i < s.buttons.size(); ++i) {
    const Button& b = s.buttons[i];
    out += "button " + std::to_string(i);
    if (b.style & BTNS_SEP) {
      out += " separator\n";
      continue;
    }
    out += " cmd=" + std::to_string(b.command) + " image=" + std::to_string(b.image);
    if (!b.text.empty())
      out += " \"" + b.text + "\"";
    if (b.state & TBSTATE_CHECKED)
      out += " checked";
    if (!(b.state & TBSTATE_ENABLED))
      out += " disabled";
    if (b.state & TBSTATE_HIDDEN)
      out += " hidden";
    out += "\n";
  }
}

} // namespace

LRESULT kyWinProgressProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
  ProgressState& s = progressOf(handle);
  switch (message) {
  case PBM_SETRANGE: {
    // The old limits come back as 16 bits each, so values outside that range are cut; PBM_GETRANGE
    // fills in the full ints.
    const LRESULT old = MAKELONG(static_cast<WORD>(s.low), static_cast<WORD>(s.high));
    s.low = LOWORD(lParam);
    s.high = HIWORD(lParam);
    // Moves to the current position to bring it into the new range and repaint: at 80, a new range
    // of 0..50 leaves 50.
    moveTo(handle, s.pos, false);
    return old;
  }
  case PBM_SETRANGE32: {
    const LRESULT old = MAKELONG(static_cast<WORD>(s.low), static_cast<WORD>(s.high));
    s.low = static_cast<int>(static_cast<std::intptr_t>(wParam));
    s.high = static_cast<int>(lParam);
    moveTo(handle, s.pos, false);
    return old;
  }
  case PBM_GETRANGE:
    if (auto* range = reinterpret_cast<PBRANGE*>(lParam))
      range->iLow = s.low, range->iHigh = s.high;
    return wParam ? s.low : s.high;
  case PBM_SETPOS:
    return moveTo(handle, static_cast<int>(static_cast<std::intptr_t>(wParam)), false);
  case PBM_DELTAPOS:
    // Added in 64 bits, so a large delta ends at the limit through moveTo's clamp instead of
    // overflowing.
    return moveTo(handle, static_cast<long long>(s.pos) + static_cast<std::intptr_t>(wParam),
                  false);
  case PBM_SETSTEP:
    return std::exchange(s.step, static_cast<int>(static_cast<std::intptr_t>(wParam)));
  case PBM_STEPIT:
    return moveTo(handle, static_cast<long long>(s.pos) + s.step, true);
  case PBM_GETPOS:
    return s.pos;
  case PBM_SETBARCOLOR:
    return static_cast<LRESULT>(std::exchange(s.bar, static_cast<COLORREF>(lParam)));
  case WM_PAINT:
    paintProgress(handle);
    return 0;
  case WM_ERASEBKGND:
    // Reports the background as done, because paintProgress fills the whole client area itself and
    // erasing first would only flicker.
    return 1;
  default:
    break;
  }
  if (message == kyWinDumpItemsMessage() && lParam) {
    *reinterpret_cast<std::string*>(lParam) += "position " + std::to_string(s.pos) + " of " +
                                               std::to_string(s.low) + ".." +
                                               std::to_string(s.high) + "\n";
    return 2;
  }
  return DefWindowProc(handle, message, wParam, lParam);
}

LRESULT kyWinStatusBarProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT result = 0;
  if (statusMessage(handle, message, wParam, lParam, result))
    return result;
  switch (message) {
  case WM_CREATE:
  case WM_SIZE:
    // The parent passes its own size on; the bar keeps to its bottom edge.
    if (message == WM_CREATE || !(barStyleOf(handle) & CCS_NORESIZE))
      alignToParent(handle, statusHeight(handle), true);
    return 0;
  case WM_SETTEXT:
    // The window's own text is set as well, so that it and part 0 agree. The zero wParam that
    // follows selects part 0 and resets its type to a normal border.
    DefWindowProc(handle, message, wParam, lParam);
    statusMessage(handle, SB_SETTEXT, 0, lParam, result);
    return TRUE;
  case WM_NCHITTEST: {
    RECT r;
    GetWindowRect(handle, &r);
    const bool grip = barStyleOf(handle) & SBARS_SIZEGRIP;
    // Both the point and the window rectangle are in screen coordinates. The rightmost 14 pixels
    // count as the corner over the full height of the bar.
    return grip && GET_X_LPARAM(lParam) >= r.right - 14 ? HTBOTTOMRIGHT : HTCLIENT;
  }
  case WM_LBUTTONUP:
    notifyMouse(handle, NM_CLICK, static_cast<DWORD_PTR>(partAt(handle, GET_X_LPARAM(lParam))),
                lParam);
    return 0;
  case WM_LBUTTONDBLCLK:
    notifyMouse(handle, NM_DBLCLK, static_cast<DWORD_PTR>(partAt(handle, GET_X_LPARAM(lParam))),
                lParam);
    return 0;
  case WM_RBUTTONUP:
    notifyMouse(handle, NM_RCLICK, static_cast<DWORD_PTR>(partAt(handle, GET_X_LPARAM(lParam))),
                lParam);
    return 0;
  case WM_PAINT:
    paintStatus(handle);
    return 0;
  case WM_ERASEBKGND:
    return 1;
  default:
    break;
  }
  if (message == kyWinDumpItemsMessage() && lParam) {
    const StatusState& s = statusOf(handle);
    auto& out = *reinterpret_cast<std::string*>(lParam);
    if (s.simple)
      out += "simple \"" + s.simplePart.text + "\"\n";
    for (std::size_t i = 0; i < s.parts.size() && !s.simple; ++i)
      out += "part " + std::to_string(i) + " \"" + s.parts[i].text + "\" " +
             std::to_string(s.edges[i]) + "\n";
    return 2;
  }
  return DefWindowProc(handle, message, wParam, lParam);
}

LRESULT kyWinToolbarProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT result = 0;
  if (toolbarMessage(handle, message, wParam, lParam, result))
    return result;
  switch (message) {
  case WM_CREATE:
    if (barStyleOf(handle) & TBSTYLE_TOOLTIPS)
      toolbarOf(handle).tips = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, "", WS_POPUP, 0, 0, 0,
                                              0, handle, nullptr, nullptr, nullptr);
    alignToParent(handle, toolbarOf(handle).buttonSize.cy + 4, false);
    return 0;
  case WM_DESTROY:
    // The tooltip window goes with the toolbar, including one handed over by TB_SETTOOLTIPS.
    if (IsWindow(toolbarOf(handle).tips))
      DestroyWindow(toolbarOf(handle).tips);
    return 0;
  case WM_NOTIFY:
  case WM_NOTIFYFORMAT:
    // The tips' questions are the parent's to answer.
    return SendMessage(GetParent(handle), message, wParam, lParam);
  case WM_LBUTTONDOWN: {
    const POINT p = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const int at = buttonAt(handle, p);
    ToolbarState& s = toolbarOf(handle);
    if (at >= 0 && !(s.buttons[at].style & BTNS_SEP) && (s.buttons[at].state & TBSTATE_ENABLED)) {
      // A drop-down asks for its menu on the press and is neither marked as pressed nor captured,
      // so the release that follows sends no command.
      if (onDropDown(handle, at, p)) {
        clickToolbarButton(handle, at, true);
        return 0;
      }
      s.pressed = at;
      // With the capture the release arrives here even if the mouse has left the toolbar, so the
      // button cannot stay sunken.
      SetCapture(handle);
      InvalidateRect(handle, nullptr, TRUE);
    }
    return 0;
  }
  case WM_LBUTTONUP: {
    const int at = buttonAt(handle, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    // The mark is cleared before the command goes out, so a handler that runs its own message loop
    // does not find the button still held.
    const int pressed = std::exchange(toolbarOf(handle).pressed, -1);
    if (GetCapture() == handle)
      ReleaseCapture();
    InvalidateRect(handle, nullptr, TRUE);
    // Only a release over the button that was pressed is a click; moving off it first cancels.
    if (pressed >= 0 && pressed == at)
      clickToolbarButton(handle, at, false);
    return 0;
  }
  case WM_PAINT:
    paintToolbar(handle);
    return 0;
  case WM_ERASEBKGND:
    return 1;
  default:
    break;
  }
  if (message == kyWinDumpItemsMessage() && lParam) {
    dumpToolbar(handle, *reinterpret_cast<std::string*>(lParam));
    return 1;
  }
  if (message == kyWinFindItemMessage()) {
    // Without a string wParam is a position to check; with one, the first button whose text
    // matches or whose command number reads the same is taken, so "105" finds command 105. No
    // match gives -1.
    const auto& buttons = toolbarOf(handle).buttons;
    if (!lParam)
      return wParam < buttons.size() ? static_cast<LRESULT>(wParam) : -1;
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (kyWinTextMatches(buttons[i].text, reinterpret_cast<const char*>(lParam), true) ||
          std::to_string(buttons[i].command) == reinterpret_cast<const char*>(lParam))
        return static_cast<LRESULT>(i);
    return -1;
  }
  if (message == kyWinChooseItemMessage()) {
    // The scripted click takes a split button's command, not its arrow.
    const int index = static_cast<int>(wParam);
    const ToolbarState& s = toolbarOf(handle);
    // True is passed for plain buttons too, which has no effect as the flag counts only for
    // drop-downs; an unsplit drop-down asks for its menu. An index out of range is not read here
    // and is turned away by clickToolbarButton.
    clickToolbarButton(handle, index,
                       index >= 0 && index < static_cast<int>(s.buttons.size()) &&
                           !splitArrow(s, s.buttons[index]));
    return 1;
  }
  return DefWindowProc(handle, message, wParam, lParam);
}
