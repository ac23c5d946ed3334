// QorGroupedListInput.cpp - the grouped list under the mouse and the keys:
// click selection, the current cell, row keys, type-ahead and check toggling.
#include <cctype>

#include "KyWinCommCtrl.h"
#include "KyWinPaint.h"
#include "KyWinResources.h"
#include "QorGroupedListCtrl.h"

namespace {
// Page keys, which the window layer does not name.
constexpr UINT kVkPageUp = 0x21;
constexpr UINT kVkPageDown = 0x22;
constexpr UINT kNoDropCursor = 30982;

// Packs the modifiers as bits, 1 for Alt, 2 for Ctrl and 4 for Shift, so Ctrl with Shift gives 6.
WORD keyModifiers()
{
  return static_cast<WORD>((GetKeyState(VK_MENU) < 0 ? 1 : 0) |
                           (GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
                           (GetKeyState(VK_SHIFT) < 0 ? 4 : 0));
}
} // namespace

// Applies a click to header focus, row selection and current column. The old values are kept so
// that the parent window is notified at the end, once the state is settled, and only of what
// changed.
void CGroupedListCtrl::clickSelect(UINT buttons, int x, int y)
{
  const GLHITTEST hit = hitTest(x, y);
  const bool ctrl = (buttons & MK_CONTROL) || GetKeyState(VK_CONTROL) < 0;
  const bool shift = (buttons & MK_SHIFT) || GetKeyState(VK_SHIFT) < 0;
  if (ctrl && hit.code == GLHT_HEADER)
    return;
  CListGroup* focusBefore = mHeaderFocus;
  CListGroup* columnBefore = mCurColumn;
  const int rowBefore = mCurRow;
  if (hit.code == GLHT_HEADER && hit.node != mHeaderFocus) {
    mHeaderFocus = hit.node;
    if (focusBefore)
      redraw();
  }
  if (hit.row >= 0) {
    // A nonzero answer from the parent window stops the selection; the row is then merely scrolled
    // into view.
    if (notifyParent(GLN_ROWCLICK, hit.node, hit.row, 0))
      ensureVisible(nullptr, hit.row);
    else
      setCurSel(hit.row);
  }
  if (hit.node && hit.node != &mTitleNode && hit.node->showsCells())
    mCurColumn = hit.node;
  redraw();
  // Shift with a click that doesn't move the header focus drops it, and the notification below
  // then carries a null node.
  if (shift && mHeaderFocus == focusBefore)
    mHeaderFocus = nullptr;
  if (mHeaderFocus != focusBefore)
    notifyParent(GLN_HEADERFOCUS, mHeaderFocus, mCurRow, 0);
  if (mCurColumn != columnBefore || mCurRow != rowBefore)
    notifyParent(GLN_CURCELL, mCurColumn, mCurRow, 0);
}

void CGroupedListCtrl::toggleCheck(CListGroup* column, int row)
{
  // The order matters: validCell must pass before the column pointer is read.
  if (hasStyle(GLS_READONLY) || !validCell(column, row) || (column->flags & CListGroup::kFixed) ||
      column->valueType != VT_BOOL)
    return;
  const CLgcData cell = column->data.getCell(row);
  if (cell.flags & CLgcData::kReadOnly)
    return;
  CLgcData next = cell;
  // Anything but a stored true becomes true, an empty cell included. All target rows then get this
  // one value, taken from the clicked row, rather than each being reversed.
  next.value = CComVariant(cell.value.vt == VT_BOOL && cell.value.boolVal != 0 ? false : true);
  applyToTargets(column, targetRows(row), next);
}

// Searches from the row after the current one and wraps round, so repeating a key walks through
// the matches. With 5 rows and row 3 current, the order is 4, 0, 1, 2.
int CGroupedListCtrl::typeAheadRow(char typed) const
{
  const int count = getRowCount();
  const int from = mCurRow < 0 ? 0 : mCurRow;
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 could give.
  const int lower = std::tolower(static_cast<unsigned char>(typed));
  for (int step = 1; step <= count; ++step) {
    const int row = (from + step) % count;
    const std::string& title = mRows[static_cast<size_t>(row)]->title;
    if (row != from && !title.empty() &&
        std::tolower(static_cast<unsigned char>(title[0])) == lower)
      return row;
  }
  return -1;
}

// The parent window hears of each key first. Then mFocusInHeader, set by the last left press,
// decides whether the key goes to the header or to the rows. Cases that break out of the switch
// scroll the current cell into view and report it, even if it didn't change.
bool CGroupedListCtrl::onKeyDown(UINT key)
{
  notifyParent(GLN_KEYDOWN, mHeaderFocus, mCurRow, MAKELPARAM(key, keyModifiers()));
  if (mFocusInHeader) {
    if (hasStyle(GLS_NOHEADERKEYS) || key == VK_SHIFT || key == VK_CONTROL)
      return true;
    if (key == VK_F2) {
      editColumnTitle(mHeaderFocus);
      return true;
    }
    notifyParent(GLN_HEADERKEY, mHeaderFocus, 0, static_cast<LPARAM>(key));
    return false;
  }
  if (getRowCount() == 0)
    return false;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  switch (key) {
  case VK_RETURN:
  case VK_F2:
    // The answer works as a veto: editing starts when the parent window returns zero.
    if (mCurColumn && !notifyParent(GLN_CANEDIT, mCurColumn, mCurRow, 0))
      editCell(mCurColumn, mCurRow);
    return false;
  case kVkPageUp:
  case kVkPageDown:
    ::PostMessage(m_hWnd, WM_VSCROLL, key == kVkPageUp ? SB_PAGEUP : SB_PAGEDOWN, 0);
    return false;
  case VK_HOME:
  case VK_END:
    // With Ctrl the selection stays where it is, and the current cell is just scrolled back into
    // view.
    if (!ctrl)
      setCurSel(key == VK_HOME ? 0 : getRowCount() - 1);
    break;
  case VK_UP:
  case VK_DOWN:
    if (const int next = mCurRow + (key == VK_UP ? -1 : 1); next >= 0 && next < getRowCount())
      setCurSel(next);
    break;
  case VK_LEFT:
  case VK_RIGHT:
    if (CListGroup* next = neighbour(mCurColumn, true, key == VK_LEFT ? -1 : 1))
      mCurColumn = next;
    break;
  default:
    // Virtual key codes of digits and letters equal their ASCII characters, which lets the key be
    // used directly as the typed character.
    if (key < 0x30 || key > 0x5A)
      return false;
    if (const int row = typeAheadRow(static_cast<char>(key)); row >= 0)
      setCurSel(row);
    break;
  }
  ensureVisible(mCurColumn, mCurRow);
  notifyParent(GLN_CURCELL, mCurColumn, mCurRow, 0);
  return false;
}

// Updates focus and selection first, then starts the action for the place that was hit. Header
// actions and cell drags run their own message loops, so this may return only after the button is
// up.
void CGroupedListCtrl::onLeftPress(const GLHITTEST& hit, UINT buttons, POINT at, bool plain)
{
  SendMessage(WM_SETREDRAW, FALSE);
  SetFocus();
  mFocusInHeader = hit.code == GLHT_HEADER;
  // A hit on the title heading carries no node, so the title node is put in its place.
  if (CListGroup* node = hit.code == GLHT_TITLEHEADER ? &mTitleNode : hit.node)
    selectColumnByClick(node);
  SendMessage(WM_SETREDRAW, TRUE);
  redraw();
  // A press on a cell doesn't select yet. That waits for the release in onMouse, so a drag can
  // start with the selection untouched.
  if (hit.code != GLHT_CELL)
    clickSelect(buttons, at.x, at.y);
  if (!plain)
    return;
  switch (hit.code) {
  case GLHT_HEADER:
    onHeaderClick(hit.node, at);
    break;
  case GLHT_TITLEHEADER:
    onHeaderClick(&mTitleNode, at);
    break;
  case GLHT_HEADERRIGHTEDGE:
    trackColumnResize(getColumnIndex(hit.node));
    break;
  case GLHT_HEADERBOTTOMEDGE:
    trackLevelResize(getColumnIndex(hit.node));
    break;
  case GLHT_TITLEEDGE:
    trackTitleResize();
    break;
  case GLHT_ROWTITLE:
    if (hasStyle(GLS_CLICKEDIT))
      beginEditAt(buttons, at.x, at.y, true);
    break;
  case GLHT_CELL:
    if (hasStyle(GLS_DRAGCELLS))
      trackCellDrag(hit.node, hit.row);
    break;
  case GLHT_CELLBUTTON:
    notifyParent(GLN_BUTTONCLICK, hit.node, hit.row, 0);
    break;
  default:
    break;
  }
}

// Waits until the press turns out to be a click or a drag, measured from mPressPoint, which
// onMouse stores before it gets here. A drag starts only if the parent window answers
// GLN_BEGINDRAG with nonzero.
void CGroupedListCtrl::trackCellDrag(CListGroup* column, int row)
{
  const POINT press = mPressPoint;
  bool dragging = false;
  ::SetCapture(m_hWnd);
  trackMouse("grouped list cell press", [&](const MSG& msg) {
    if (msg.message == WM_LBUTTONUP)
      return Track::doneAndDeliver; // a click: the release selects as usual
    if (msg.message != WM_MOUSEMOVE ||
        !movedFar(press, {GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)}))
      return Track::more;
    dragging = notifyParent(GLN_BEGINDRAG, column, row, 0) != 0;
    return Track::done;
  });
  // The capture is kept from the first loop into the second, because trackMouse runs only while
  // the window holds it.
  if (dragging)
    runCellDrag(column, row);
  ReleaseCapture();
}

void CGroupedListCtrl::runCellDrag(CListGroup* column, int row)
{
  const HCURSOR before = ::GetCursor();
  trackMouse("grouped list cell drag", [&](const MSG& msg) {
    if (msg.message == WM_CHAR)
      return msg.wParam == VK_ESCAPE ? Track::done : Track::more;
    const GLHITTEST hit = hitTest(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
    const bool release = msg.message == WM_LBUTTONUP;
    // Everything but a plain cell refuses the drop, cell buttons and row titles included, and
    // clears the highlight.
    if (hit.code != GLHT_CELL) {
      showCursor(kNoDropCursor);
      setDropHighlight(-1, nullptr);
      return release ? Track::done : Track::more;
    }
    // The cell under the mouse comes first, the cell the drag started from second.
    GLNMDRAG drag{hit.node, hit.row, column, row};
    if (release) {
      notifyParent(GLN_DROP, hit.node, hit.row, reinterpret_cast<LPARAM>(&drag));
      return Track::done;
    }
    // The parent window's answer is itself the cursor handle to show; zero means no drop here.
    const auto cursor = reinterpret_cast<HCURSOR>(
        notifyParent(GLN_DRAGOVER, hit.node, hit.row, reinterpret_cast<LPARAM>(&drag)));
    if (cursor)
      ::SetCursor(cursor);
    else
      showCursor(kNoDropCursor);
    return Track::more;
  });
  ::SetCursor(before);
}

// Row and column together mark a cell, a row alone the whole row, a column with row -1 its body
// below the header, and -1 with null clears the mark. A row out of range clears it too and returns
// 0.
int CGroupedListCtrl::setDropHighlight(int row, CListGroup* column)
{
  if (row != -1 && (row < 0 || row >= getRowCount())) {
    setDropHighlight(-1, nullptr);
    return 0;
  }
  RECT client;
  GetClientRect(&client);
  RECT rect = {0, 0, 0, 0};
  if (row >= 0) {
    getCellRect(column, row, rect);
    if (!column) {
      rect.left = mTitleRect.left;
      rect.right = client.right;
    }
  } else if (column) {
    getCellRect(column, -1, rect);
    rect.top = mHeaderRect.bottom + 3;
    rect.bottom = client.bottom - 2;
  }
  // An unchanged rectangle needs no repaint, which spares flicker while the mouse moves within one
  // cell.
  if (::EqualRect(&rect, &mDropRect))
    return 1;
  ::InvalidateRect(m_hWnd, &mDropRect, FALSE);
  ::InvalidateRect(m_hWnd, &rect, FALSE);
  mDropRect = rect;
  mDropRow = row;
  mDropCellColumn = row >= 0 ? column : nullptr;
  mDropColumn = row < 0 ? column : nullptr;
  return 1;
}

// A null result has two meanings: with a row of 0 or more the whole row is marked, with -1 nothing
// is.
CListGroup* CGroupedListCtrl::getDropHighlight(int& row) const
{
  row = mDropRow;
  return mDropRow != -1 ? mDropCellColumn : mDropColumn;
}

LRESULT CGroupedListCtrl::onMouse(UINT message, WPARAM wParam, LPARAM lParam)
{
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);
  const UINT buttons = static_cast<UINT>(wParam);
  const GLHITTEST hit = hitTest(x, y);
  if (message == WM_LBUTTONDOWN)
    mPressPoint = {x, y};
  const bool plain = !(buttons & (MK_SHIFT | MK_CONTROL)) && GetKeyState(VK_SHIFT) >= 0 &&
                     GetKeyState(VK_CONTROL) >= 0;
  switch (message) {
  case WM_LBUTTONDOWN:
    if (hit.node && hit.node->isHidden())
      return 0;
    onLeftPress(hit, buttons, POINT{x, y}, plain);
    break;
  case WM_LBUTTONUP: {
    // Must be read before clickSelect changes mCurRow. It makes a first click on a row select it
    // and a later click on the same row open the editor.
    const int rowBefore = mCurRow;
    if (hit.code == GLHT_CELL) {
      redraw();
      clickSelect(buttons, x, y);
      if (plain && hasStyle(GLS_CLICKEDIT) &&
          (hit.row == rowBefore || (getSelectedCount() > 1 && isRowSelected(hit.row))))
        ::PostMessage(m_hWnd, preEditMessage(), buttons, lParam);
    } else if (hit.code == GLHT_CELLBUTTON) {
      redraw();
    }
    notifyParent(GLN_LBUTTONUP, hit.node, hit.row, 0);
    break;
  }
  case WM_RBUTTONDOWN:
    // A nonzero answer means the parent window dealt with the press, and the selection stays as it
    // was.
    if (!notifyParent(GLN_RBUTTONDOWN, hit.node, hit.row, 0))
      clickSelect(buttons, x, y);
    break;
  case WM_RBUTTONUP:
    if (::IsWindowEnabled(m_hWnd) && ::IsWindowVisible(m_hWnd) &&
        !notifyParent(GLN_RBUTTONUP, hit.node, hit.row, 0) && (mExStyle & GLS_EX_COPYMENU))
      runCopyMenu();
    break;
  default:
    break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
