// QorUiSpreadSheet.cpp - the spreadsheet grid: cell texts and colours set
// through the current cell or block, the selection the mouse makes, the
// events its parent hears, and its picture.
#include "QorUiSpreadSheet.h"

#include <algorithm>

#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "KyWinResources.h"
#include "KyWinUser.h"

namespace {

/// Pixels to the twips the right-click event gives, at 96 dots an inch.
constexpr int kSpreadTwipsPerPixel = 15;

// The number is given out at run time and is the same for every program that registers this name,
// so a static keeps it after the first call.
UINT spreadDumpItemsMessage()
{
  static const UINT message = RegisterWindowMessage("KyWinDumpItems");
  return message;
}

} // namespace

// The two colours are read once, here, and stay for the life of the grid. The window class must be
// registered before a window can be created, so the constructor sees to it.
QorUiSpreadSheet::QorUiSpreadSheet()
    : mCellColor(GetSysColor(COLOR_WINDOW)), mHeaderColor(GetSysColor(COLOR_BTNFACE))
{
  registerWindowClass();
}

void QorUiSpreadSheet::registerWindowClass()
{
  WNDCLASSEX wc;
  // Every grid's constructor comes here, but only the first one finds the class missing.
  if (GetClassInfoEx(nullptr, kClassName, &wc))
    return;
  wc = WNDCLASSEX();
  // Without CS_DBLCLKS Windows would send a second plain press and WM_LBUTTONDBLCLK would never
  // arrive.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = ::DefWindowProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  RegisterClassEx(&wc);
}

void QorUiSpreadSheet::SetMaxCols(int count)
{
  // Column 0 holds the row headers, so cells run from 1 to this count. Lowering it deletes no
  // texts or colours; they show again when it is raised.
  mMaxCols = std::max(0, count);
  redraw();
}

void QorUiSpreadSheet::SetMaxRows(int count)
{
  mMaxRows = std::max(0, count);
  redraw();
}

void QorUiSpreadSheet::SetColWidth(int column, double width)
{
  // The product is cut to whole pixels and kept at 1 or more, so a width of 0 still leaves a
  // column 1 pixel wide.
  mColumnWidths[column] = std::max(1, static_cast<int>(width * kWidthUnit));
  redraw();
}

int QorUiSpreadSheet::columnWidth(int column) const
{
  // The header column has a fixed width, whatever SetColWidth stored for column 0.
  if (column == 0)
    return kHeaderWidth;
  const auto found = mColumnWidths.find(column);
  return found != mColumnWidths.end() ? found->second : kDefaultColumnWidth * kWidthUnit;
}

// Turns open ends into real ones: a second corner of -1 becomes the last column or row, a first
// corner of -1 becomes 0. In a sheet of 5 columns and 10 rows, {2, -1, 0, -1} becomes columns 2 to
// 5 and rows 0 to 10.
QorUiSpreadSheet::Block QorUiSpreadSheet::bounded(const Block& block) const
{
  Block out = block;
  if (out.col2 < 0)
    out.col2 = mMaxCols;
  if (out.row2 < 0)
    out.row2 = mMaxRows;
  if (out.col < 0)
    out.col = 0;
  if (out.row < 0)
    out.row = 0;
  return out;
}

// Sorts each direction by itself: columns 4 to 2 and rows 3 to -1 give {2, 4, 3, -1}.
QorUiSpreadSheet::Block QorUiSpreadSheet::ordered(int col, int col2, int row, int row2)
{
  // An open end (-1) stays the second corner.
  if (col2 >= 0 && col > col2)
    std::swap(col, col2);
  if (row2 >= 0 && row > row2)
    std::swap(row, row2);
  return {col, col2, row, row2};
}

bool QorUiSpreadSheet::inBlock(const Block& block, int column, int row) const
{
  const Block b = bounded(block);
  return column >= b.col && column <= b.col2 && row >= b.row && row <= b.row2;
}

// Calls apply for the current cell, or in block mode for each cell of the current block; the text
// and colour setters all work through it. Outside block mode -1 means header 0. In block mode it
// means all from 1 on, leaving the headers alone: with 3 columns, mCol -1 and rows 2 to 4, columns
// 1 to 3 of those rows are visited.
template <class F> void QorUiSpreadSheet::forCurrent(F apply)
{
  if (!mBlockMode) {
    apply(mCol < 0 ? 0 : mCol, mRow < 0 ? 0 : mRow);
    return;
  }
  // A -1 first corner stands for the whole sheet along that direction.
  const Block b = bounded(
      {mCol < 0 ? 1 : mCol, mCol < 0 ? -1 : mCol2, mRow < 0 ? 1 : mRow, mRow < 0 ? -1 : mRow2});
  for (int column = b.col; column <= b.col2; ++column)
    for (int row = b.row; row <= b.row2; ++row)
      apply(column, row);
}

void QorUiSpreadSheet::SetAction(int action)
{
  switch (action) {
  case kActiveCell:
    moveActive(mCol, mRow);
    break;
  case kSelectBlock:
    // Added to the blocks already selected; only kDeselect, an arrow key or a press without Ctrl
    // clears them.
    mBlocks.push_back({mCol, mCol2, mRow, mRow2});
    break;
  case kClearText:
    forCurrent([this](int column, int row) { mTexts.erase({column, row}); });
    break;
  case kDeselect:
    mBlocks.clear();
    break;
  case kSelectionState:
    // A snapshot: later changes of the selection don't show in it until this action is run again.
    mStateCount = static_cast<int>(mBlocks.size());
    mStateBlockSelected = mStateCount > 0;
    break;
  default:
    return;
  }
  redraw();
}

void QorUiSpreadSheet::SetReDraw(bool on)
{
  // Set before the call, so switching on repaints all that changed meanwhile, and switching off
  // invalidates nothing.
  mRedraw = on;
  redraw();
}

void QorUiSpreadSheet::SetText(const std::string& text)
{
  forCurrent([&](int column, int row) {
    // An empty text removes the entry, so a stored text is never empty and GetDataRowCnt can count
    // entries without looking at them.
    if (text.empty())
      mTexts.erase({column, row});
    else
      mTexts[{column, row}] = text;
  });
  redraw();
}

std::string QorUiSpreadSheet::GetText(int column, int row) const
{
  const auto found = mTexts.find({column, row});
  return found != mTexts.end() ? found->second : std::string();
}

void QorUiSpreadSheet::SetBackColor(COLORREF color)
{
  forCurrent([&](int column, int row) { mColors[{column, row}] = color; });
  redraw();
}

void QorUiSpreadSheet::GetColors(COLORREF& cell, COLORREF& header) const
{
  cell = mCellColor;
  header = mHeaderColor;
}

COLORREF QorUiSpreadSheet::backColorAt(int column, int row) const
{
  // Headers are decided first, so a colour stored for a header cell is not shown.
  if (column == 0 || row == 0)
    return mHeaderColor;
  const auto found = mColors.find({column, row});
  return found != mColors.end() ? found->second : mCellColor;
}

void QorUiSpreadSheet::SetFontName(const std::string& face)
{
  if (!face.empty())
    mFontName = face;
}

int QorUiSpreadSheet::GetDataRowCnt() const
{
  // The last row can stand in whichever column, so all texts are visited. Row labels in column 0
  // don't count: texts at (1, 2), (3, 7) and (0, 9) give 7.
  int last = 0;
  for (const auto& [cell, text] : mTexts)
    if (cell.first >= 1 && cell.second > last)
      last = cell.second;
  return last;
}

const QorUiSpreadSheet::Block& QorUiSpreadSheet::selected() const
{
  static const Block none{0, 0, 0, 0};
  if (mSelIndex < 0 || mSelIndex >= static_cast<int>(mBlocks.size()))
    return none;
  // A reference into the vector, valid only until the selection changes.
  return mBlocks[static_cast<std::size_t>(mSelIndex)];
}

bool QorUiSpreadSheet::IsCellSelected(int column, int row) const
{
  return std::ranges::any_of(mBlocks, [&](const Block& block) {
    if (column != 0)
      return inBlock(block, column, row);
    // A row header counts as selected only when a block spans every column: with 5 columns,
    // columns 1 to 5 of row 3 select its header, columns 2 to 5 don't.
    const Block b = bounded(block);
    return b.col <= 1 && b.col2 >= mMaxCols && row >= b.row && row <= b.row2;
  });
}

RECT QorUiSpreadSheet::cellRect(int column, int row) const
{
  if (column < 0 || column > mMaxCols || row < 0 || row > mMaxRows)
    return {};
  int left = 0;
  for (int c = 0; c < column; ++c)
    left += columnWidth(c);
  const int top = row * kRowHeight;
  return {left, top, left + columnWidth(column), top + kRowHeight};
}

bool QorUiSpreadSheet::cellAt(POINT p, int& column, int& row) const
{
  // Tested before dividing, since integer division rounds toward zero and a point just above the
  // grid would land in row 0. The outputs mean something only when the result is true.
  if (p.x < 0 || p.y < 0)
    return false;
  row = p.y / kRowHeight;
  if (row > mMaxRows)
    return false;
  int left = 0;
  for (column = 0; column <= mMaxCols; ++column) {
    left += columnWidth(column);
    if (p.x < left)
      return true;
  }
  return false;
}

LRESULT QorUiSpreadSheet::send(int dispatchId, std::initializer_list<int> args)
{
  HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
  if (!parent)
    return 0;
  QorUiSpreadSheetEvent event;
  event.header.hwndFrom = m_hWnd;
  event.header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  event.header.code = kNotifyCode;
  event.dispatchId = dispatchId;
  // At most 5 values fit the event; any beyond them are dropped.
  std::copy_n(args.begin(), std::min<std::size_t>(args.size(), 5), event.args);
  // SendMessage waits, so the parent's handler has run to its end before the grid goes on.
  return ::SendMessage(parent, WM_NOTIFY, event.header.idFrom, reinterpret_cast<LPARAM>(&event));
}

void QorUiSpreadSheet::moveActive(int column, int row)
{
  // The inner max keeps the upper bound at 1 in an empty sheet, because clamp needs its bounds in
  // order. In a sheet of 5 columns, column 9 becomes 5.
  column = std::clamp(column, 1, std::max(1, mMaxCols));
  row = std::clamp(row, 1, std::max(1, mMaxRows));
  if (column == mActiveCol && row == mActiveRow)
    return;
  const int oldCol = mActiveCol, oldRow = mActiveRow;
  // The new cell is stored before the event goes out, so a parent that asks during kLeaveCell
  // already gets the new position. A move to the same cell sends nothing.
  mActiveCol = column;
  mActiveRow = row;
  if (m_hWnd)
    send(kLeaveCell, {oldCol, oldRow, column, row, 0});
}

void QorUiSpreadSheet::onButtonDown(POINT p, bool extend, bool add)
{
  int column = 0, row = 0;
  if (!cellAt(p, column, row))
    return;
  if (::GetFocus() != m_hWnd)
    ::SetFocus(m_hWnd);
  // A first Ctrl press turns the active cell into a block of its own, or it would drop out of the
  // selection once the active cell moves on.
  if (add && mBlocks.empty() && column > 0 && row > 0)
    mBlocks.push_back({mActiveCol, mActiveCol, mActiveRow, mActiveRow});
  else if (!add)
    mBlocks.clear();
  if (column == 0 || row == 0) {
    // A header picks the whole row, the whole column or, in the corner, all.
    mBlocks.push_back({column == 0 ? 0 : column, column == 0 ? -1 : column, row == 0 ? 0 : row,
                       row == 0 ? -1 : row});
    mAnchorCol = column;
    mAnchorRow = row;
    // A column header makes its first cell active and a row header the first cell of its row; the
    // corner leaves the active cell where it is.
    if (column > 0)
      moveActive(column, 1);
    else if (row > 0)
      moveActive(1, row);
  } else {
    // Shift spans from the active cell, which stays: active (2, 3) and a press on (4, 1) select
    // columns 2 to 4 and rows 1 to 3. A plain press adds no block; the drag makes one when it
    // leaves the cell.
    if (extend)
      mBlocks.push_back(ordered(mActiveCol, column, mActiveRow, row));
    else if (add)
      mBlocks.push_back({column, column, row, row});
    else
      moveActive(column, row);
    // The anchor is the fixed corner from which a drag stretches the block.
    mAnchorCol = extend ? mActiveCol : column;
    mAnchorRow = extend ? mActiveRow : row;
  }
  // With the mouse captured, moves and the release still arrive when the pointer leaves the
  // window.
  mDragging = true;
  ::SetCapture(m_hWnd);
  redraw();
}

void QorUiSpreadSheet::onRightClick(POINT p)
{
  int column = 0, row = 0;
  if (!cellAt(p, column, row))
    return;
  // A point 10 pixels from the left edge is sent as 10 * 15 = 150.
  send(kRightClick, {1, column, row, static_cast<int>(p.x) * kSpreadTwipsPerPixel,
                     static_cast<int>(p.y) * kSpreadTwipsPerPixel});
}

void QorUiSpreadSheet::onKey(WPARAM key)
{
  const struct {
    WPARAM key;
    int column, row;
  } kMoves[] = {{VK_LEFT, -1, 0}, {VK_RIGHT, 1, 0}, {VK_UP, 0, -1}, {VK_DOWN, 0, 1}};
  // Arrow keys drop the selected blocks and move one cell, stopped at the edges by moveActive;
  // they are not reported as kKeyDown. Other keys change nothing here and go to the parent.
  for (const auto& move : kMoves)
    if (move.key == key) {
      mBlocks.clear();
      moveActive(mActiveCol + move.column, mActiveRow + move.row);
      redraw();
      return;
    }
  int code = static_cast<int>(key);
  send(kKeyDown, {code});
}

LRESULT QorUiSpreadSheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // The halves are signed: during a captured drag the pointer can be left of or above the window,
  // and 0xFFFB must read as -5, not 65531.
  const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  // Compared outside the switch because a registered number is no compile-time constant. lParam is
  // used as a string's address, so the sender must be in the same process.
  if (message == spreadDumpItemsMessage()) {
    dumpItems(*reinterpret_cast<std::string*>(lParam));
    return 2;
  }
  switch (message) {
  case WM_GETDLGCODE:
    // Without this a dialog would use the arrow keys to move between its controls.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
  case WM_LBUTTONDOWN:
    onButtonDown(at, (wParam & MK_SHIFT) || GetKeyState(VK_SHIFT) < 0,
                 (wParam & MK_CONTROL) || GetKeyState(VK_CONTROL) < 0);
    return 0;
  case WM_MOUSEMOVE: {
    int column = 0, row = 0;
    if (mDragging && cellAt(at, column, row) && !mBlocks.empty() &&
        (column != mAnchorCol || row != mAnchorRow)) {
      // The last block is the one this drag stretches. An anchor in a header keeps its open end:
      // dragging from column header 2 to column 4 gives {2, 4, 0, -1}, whatever row the pointer is
      // over.
      Block& growing = mBlocks.back();
      growing = ordered(mAnchorCol, mAnchorCol == 0 ? -1 : column, mAnchorRow,
                        mAnchorRow == 0 ? -1 : row);
      redraw();
    } else if (mDragging && mBlocks.empty() && cellAt(at, column, row) &&
               (column != mAnchorCol || row != mAnchorRow)) {
      // The drag has left the cell of a plain press, which made no block, so the first one starts
      // here; later moves stretch it.
      mBlocks.push_back(ordered(mAnchorCol, column, mAnchorRow, row));
      redraw();
    }
    return 0;
  }
  case WM_LBUTTONUP:
    if (mDragging) {
      // The drag ends before the event goes out, so a parent that opens a window in its handler
      // doesn't leave the grid dragging. kClick names the active cell, even after a press on a
      // header.
      mDragging = false;
      ::ReleaseCapture();
      send(kClick, {mActiveCol, mActiveRow});
    }
    return 0;
  case WM_LBUTTONDBLCLK: {
    int column = 0, row = 0;
    if (cellAt(at, column, row))
      send(kDblClick, {column, row});
    return 0;
  }
  case WM_RBUTTONDOWN:
    onRightClick(at);
    return 0;
  case WM_KEYDOWN:
    onKey(wParam);
    return 0;
  case WM_PAINT:
    paint();
    return 0;
  default:
    return CWnd::WindowProc(message, wParam, lParam);
  }
}

void QorUiSpreadSheet::redraw()
{
  if (m_hWnd && mRedraw)
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void QorUiSpreadSheet::paint()
{
  PAINTSTRUCT ps;
  // BeginPaint validates the window; without this pair WM_PAINT would come again without end.
  HDC dc = BeginPaint(m_hWnd, &ps);
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_APPWORKSPACE));
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  HBRUSH grid = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
  for (int row = 0; row <= mMaxRows; ++row) {
    // Rows and columns past the visible edge end their loops early, so a large sheet costs only
    // what shows.
    if (row * kRowHeight > client.bottom)
      break;
    for (int column = 0; column <= mMaxCols; ++column) {
      RECT cell = cellRect(column, row);
      if (cell.left > client.right)
        break;
      const bool header = column == 0 || row == 0;
      // Headers keep their own colour even inside a block; the active cell is highlighted without
      // one.
      const bool chosen =
          !header && (IsCellSelected(column, row) || (column == mActiveCol && row == mActiveRow));
      HBRUSH fill =
          CreateSolidBrush(chosen ? GetSysColor(COLOR_HIGHLIGHT) : backColorAt(column, row));
      FillRect(dc, &cell, fill);
      DeleteObject(fill);
      FrameRect(dc, &cell, grid);
      std::string text = GetText(column, row);
      // A header without a text shows its row number or a letter, and the corner stays blank.
      // Letters repeat after Z: column 3 gives C, and column 27 gives (27 - 1) % 26 = 0, so A
      // again.
      if (text.empty() && header && (column == 0) != (row == 0))
        text = column == 0 ? std::to_string(row) : std::string(1, char('A' + (column - 1) % 26));
      SetTextColor(dc, GetSysColor(chosen ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
      RECT inner{cell.left + 3, cell.top, cell.right - 3, cell.bottom};
      DrawText(dc, text.c_str(), -1, &inner,
               DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS |
                   (header ? DT_CENTER : DT_LEFT));
    }
  }
  DeleteObject(grid);
  // The stock font is taken out again before EndPaint gives the context back.
  SelectObject(dc, oldFont);
  EndPaint(m_hWnd, &ps);
}

void QorUiSpreadSheet::dumpItems(std::string& out) const
{
  // Rows after the last one with a text are left out, but row 0, the column headers, is always
  // written, for instance as "row 0: Name | Size".
  const int rows = GetDataRowCnt();
  for (int row = 0; row <= rows; ++row) {
    out += "row " + std::to_string(row) + ":";
    for (int column = 1; column <= mMaxCols; ++column)
      out += (column == 1 ? " " : " | ") + GetText(column, row);
    out += "\n";
  }
  out += "active " + std::to_string(mActiveCol) + "," + std::to_string(mActiveRow) + "\n";
  for (const Block& block : mBlocks)
    out += "block " + std::to_string(block.col) + "," + std::to_string(block.row) + " to " +
           std::to_string(block.col2) + "," + std::to_string(block.row2) + "\n";
  // A column counts as grey when its cell in row 1 has the header colour; other rows are not
  // looked at, and no line is written when none matches.
  std::string grey;
  for (int column = 1; column <= mMaxCols; ++column)
    if (backColorAt(column, 1) == mHeaderColor)
      grey += " " + std::to_string(column);
  if (!grey.empty())
    out += "grey columns" + grey + "\n";
}
