// QorGroupedListRows.cpp - rows, cells, selection and sorting of the grouped list.
#include <algorithm>
#include <memory>

#include "KyAfxFrame.h"
#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "QorGroupedListCollation.h"
#include "QorGroupedListCtrl.h"

namespace {
/// The cell a new row starts with: the column type's empty value.
CLgcData emptyCellOf(VARTYPE type)
{
  // An empty variant converted to the column's type gives that type's zero: an empty string for
  // VT_BSTR, 0 for VT_I4. A type the conversion refuses leaves the cell VT_EMPTY.
  CLgcData cell;
  CComVariant empty;
  if (SUCCEEDED(VariantChangeType(&cell.value, &empty, 0, type)))
    return cell;
  cell.value.Clear();
  return cell;
}
} // namespace

// The row is checked against the title rows and against the column's own cells, because insertRow
// and deleteRow change the two one after the other.
bool CGroupedListCtrl::validCell(const CListGroup* column, int row) const
{
  return column && column->showsCells() && row >= 0 && row < getRowCount() &&
         row < column->data.getCount();
}

// The title column grows here and is not made narrower. A text 80 wide with mMinCellWidth at 40
// asks for 100. Once mLayoutEstablished is set, the new width is stored without a new layout.
void CGroupedListCtrl::widenTitleFor(const std::string& text)
{
  HDC dc = ::GetDC(m_hWnd);
  SIZE size = {0, 0};
  if (dc) {
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::ReleaseDC(m_hWnd, dc);
  }
  const int wanted = size.cx + mMinCellWidth / 2;
  if (wanted > mTitleWidth) {
    mTitleWidth = wanted;
    if (!mLayoutEstablished)
      layout();
  }
}

// Answers the row's final index, or -1 without a window. The title goes in first, then a cell at
// the same index in each displayed column that shows cells, so titles and cells stay aligned.
int CGroupedListCtrl::insertRow(const std::string& text, LPARAM itemData, int index)
{
  if (!m_hWnd)
    return -1;
  auto row = std::make_unique<CGlcRow>();
  row->title = text;
  row->itemData = itemData;
  const int at = index < 0 || index > getRowCount() ? getRowCount() : index;
  mRows.insert(mRows.begin() + at, std::move(row));
  widenTitleFor(text);
  for (CListGroup* node : mDisplayOrder)
    if (node->showsCells())
      node->data.insertCell(at, emptyCellOf(node->valueType));
  int result = at;
  // Sorting may move the new row away from at, so it is looked up again by title and item data; of
  // rows equal in both, the first is answered.
  if (hasStyle(GLS_SORTHEADER)) {
    sortRows(mSortColumn, mSortAscending);
    result = -1;
    for (int i = 0; i < getRowCount() && result < 0; ++i)
      if (mRows[static_cast<size_t>(i)]->title == text &&
          mRows[static_cast<size_t>(i)]->itemData == itemData)
        result = i;
  } else if (index >= 0) {
    ensureVisible(nullptr, at);
  }
  updateScrollBars();
  return result;
}

bool CGroupedListCtrl::deleteRow(int index)
{
  if (index < 0 || index >= getRowCount())
    return false;
  // The row's own entry must go before the shift below: with rows 2 and 3 selected, deleting 2
  // turns 3 into 2, and emplace would keep the old entry for 2.
  deselectRow(index);
  // Later selected rows move up with their rows.
  std::map<int, LPARAM> moved;
  for (const auto& [row, data] : mSelectedRows)
    moved.emplace(row > index ? row - 1 : row, data);
  mSelectedRows = std::move(moved);
  mRows.erase(mRows.begin() + index);
  for (CListGroup* node : mDisplayOrder)
    if (node->showsCells())
      node->data.removeCell(index);
  // The current index stays the same unless it now lies past the end; deleting the last remaining
  // row makes it -1.
  if (mCurRow >= getRowCount())
    mCurRow = getRowCount() - 1;
  updateScrollBars();
  redraw();
  return true;
}

void CGroupedListCtrl::deleteAllRows()
{
  // From the last row: nothing behind it moves, so emptying stays linear.
  while (getRowCount() > 0)
    deleteRow(getRowCount() - 1);
}

void CGroupedListCtrl::resetContent()
{
  if (m_hWnd)
    SendMessage(WM_SETREDRAW, FALSE);
  // Rows go first because deleteRow takes each cell out through mDisplayOrder, which is cleared
  // below.
  deleteAllRows();
  if (mNodes.beginUpdate()) {
    mNodes.removeAll();
    mNodes.endUpdate();
  }
  // What refers to a column is reset together with the columns, and sorting falls back to the
  // title, so no later sort asks for a removed column.
  mDisplayOrder.clear();
  mSelectedColumns.clear();
  mDropCellColumn = mDropColumn = nullptr;
  mDropRow = -1;
  mCurRow = -1;
  mHeaderFocus = nullptr;
  mCurColumn = nullptr;
  mSortColumn = &mTitleNode;
  if (m_hWnd)
    SendMessage(WM_SETREDRAW, TRUE);
  redraw();
}

std::string CGroupedListCtrl::getRowText(int index) const
{
  return index >= 0 && index < getRowCount() ? mRows[static_cast<size_t>(index)]->title
                                             : std::string();
}

bool CGroupedListCtrl::setRowText(int index, const std::string& text)
{
  if (index < 0 || index >= getRowCount())
    return false;
  mRows[static_cast<size_t>(index)]->title = text;
  redraw();
  return true;
}

LPARAM CGroupedListCtrl::getRowItem(int index) const
{
  return index >= 0 && index < getRowCount() ? mRows[static_cast<size_t>(index)]->itemData : 0;
}

bool CGroupedListCtrl::setRowItem(int index, LPARAM data)
{
  if (index < 0 || index >= getRowCount())
    return false;
  mRows[static_cast<size_t>(index)]->itemData = data;
  // mSelectedRows holds a copy of the item data, which has to follow. The count test comes first
  // because operator[] would add the row to the selection.
  if (mSelectedRows.count(index))
    mSelectedRows[index] = data;
  return true;
}

bool CGroupedListCtrl::setRowState(int index, DWORD clear, DWORD set)
{
  if (index < 0 || index >= getRowCount())
    return false;
  CGlcRow& row = *mRows[static_cast<size_t>(index)];
  row.state = (row.state & ~clear) | set;
  redraw();
  return true;
}

int CGroupedListCtrl::getRowImage(int index) const
{
  return index >= 0 && index < getRowCount() ? mRows[static_cast<size_t>(index)]->image : -1;
}

bool CGroupedListCtrl::setRowImage(int index, int image)
{
  if (index < 0 || index >= getRowCount())
    return false;
  mRows[static_cast<size_t>(index)]->image = image;
  redraw();
  return true;
}

int CGroupedListCtrl::findRow(int start, const std::string& text) const
{
  for (int i = std::max(start, 0); i < getRowCount(); ++i)
    if (mRows[static_cast<size_t>(i)]->title == text)
      return i;
  return -1;
}

// Title, sort key, cells, selection and current row move here together. sortRange moves rows
// through this method alone, which keeps them aligned.
void CGroupedListCtrl::swapRows(int a, int b)
{
  if (a == b || a < 0 || b < 0 || a >= getRowCount() || b >= getRowCount())
    return;
  std::swap(mRows[static_cast<size_t>(a)], mRows[static_cast<size_t>(b)]);
  if (!mSortKeys.empty())
    std::swap(mSortKeys[static_cast<size_t>(a)], mSortKeys[static_cast<size_t>(b)]);
  for (CListGroup* node : mDisplayOrder)
    if (node->showsCells())
      node->data.swapCells(a, b);
  // Both marks are taken out before either is put back, otherwise the second erase would remove
  // the first row's new mark. getRowItem reads after the swap, so each mark gets the data of the
  // row that moved.
  const bool aSelected = mSelectedRows.erase(a) > 0;
  const bool bSelected = mSelectedRows.erase(b) > 0;
  if (aSelected)
    mSelectedRows[b] = getRowItem(b);
  if (bSelected)
    mSelectedRows[a] = getRowItem(a);
  if (mCurRow == a || mCurRow == b) {
    const int other = mCurRow == a ? b : a;
    mCurRow = other;
    ensureVisible(nullptr, other);
    notifyParent(GLN_CURROW, nullptr, other, 0);
  }
}

int CGroupedListCtrl::compareTitles(int a, int b) const
{
  if (a < 0 || b < 0 || a >= getRowCount() || b >= getRowCount())
    return 0;
  if (mSortKeys.size() == mRows.size())
    return mSortKeys[static_cast<size_t>(a)].compare(mSortKeys[static_cast<size_t>(b)]);
  // Outside a sort: a compare function of the owner may still ask.
  const auto collator = qorOpenTitleCollator();
  return qorSortKeyOf(collator.get(), getRowText(a))
      .compare(qorSortKeyOf(collator.get(), getRowText(b)));
}

// The owner's function gets the rows' present indexes, which change with each swap, so it has to
// read the values when called. Without a function, or when it answers 0, the titles decide.
int CGroupedListCtrl::compareRows(GLCompareFunc compare, CListGroup* column, int a, int b)
{
  const int order = compare ? compare(this, column, a, b) : 0;
  return order != 0 ? order : compareTitles(a, b);
}

// Quicksort in place over low to high, both included. It isn't stable: rows that tie on value and
// title may change places.
void CGroupedListCtrl::sortRange(GLCompareFunc compare, CListGroup* column, bool ascending, int low,
                                 int high)
{
  while (low < high) {
    // The median of the first, middle and last rows stands in as the last
    // row, so that rows already in order (a second click) stay n log n.
    const int mid = low + (high - low) / 2;
    const int sign = ascending ? 1 : -1;
    // After the first two tests low holds the smallest of the three, and the third puts the
    // smaller of the other two at high. Titles 9, 5, 7 become 5, 9, 7, and 7 is the pivot.
    if (sign * compareRows(compare, column, mid, low) < 0)
      swapRows(mid, low);
    if (sign * compareRows(compare, column, high, low) < 0)
      swapRows(high, low);
    if (sign * compareRows(compare, column, mid, high) < 0)
      swapRows(mid, high);
    const int pivot = high;
    int left = low;
    int right = high - 1;
    for (;;) {
      // Both scans stop at rows equal to the pivot, so a long run of equal rows is split near the
      // middle rather than all to one side.
      while (left < high && sign * compareRows(compare, column, left, pivot) < 0)
        ++left;
      while (right > low && sign * compareRows(compare, column, right, pivot) > 0)
        --right;
      if (left >= right)
        break;
      swapRows(left, right);
      ++left;
      --right;
    }
    // left is now the first row that doesn't sort before the pivot, so this swap puts the pivot in
    // its final place and neither half needs to include it.
    swapRows(left, pivot);
    // The smaller half by recursion keeps the stack shallow on sorted input.
    if (left - low < high - left) {
      sortRange(compare, column, ascending, low, left - 1);
      low = left + 1;
    } else {
      sortRange(compare, column, ascending, left + 1, high);
      high = left - 1;
    }
  }
}

void CGroupedListCtrl::sortRows(CListGroup* column, bool ascending)
{
  CListGroup* key = column ? column : &mTitleNode;
  GLCompareFunc compare = nullptr;
  CWaitCursor wait;
  if (key != &mTitleNode) {
    // The owner answers the notification with the address of its compare function. An answer of 0
    // ends the sort before mSortColumn changes, so the earlier order stays on record.
    compare = reinterpret_cast<GLCompareFunc>(notifyParent(GLN_SORTCOMPARE, key, -1, 0));
    if (!compare)
      return;
  }
  // Keys made once per sort, so each comparison is a byte comparison.
  const auto collator = qorOpenTitleCollator();
  mSortKeys.clear();
  mSortKeys.reserve(mRows.size());
  for (const auto& row : mRows)
    mSortKeys.push_back(qorSortKeyOf(collator.get(), row->title));
  sortRange(compare, key, ascending, 0, getRowCount() - 1);
  // Keys must not outlive the sort: after setRowText they would no longer match the titles, and
  // compareTitles would still use them.
  mSortKeys.clear();
  mSortColumn = key;
  mSortAscending = ascending;
  redraw();
}

bool CGroupedListCtrl::getItemValue(CListGroup* column, int row, CLgcData& out) const
{
  if (!validCell(column, row))
    return false;
  out = column->data.getCell(row);
  return true;
}

bool CGroupedListCtrl::setItemValue(CListGroup* column, int row, const CLgcData& cell)
{
  if (!validCell(column, row))
    return false;
  column->data.setCell(row, cell);
  redraw();
  return true;
}

bool CGroupedListCtrl::setItemText(CListGroup* column, int row, const char* text)
{
  if (!validCell(column, row))
    return false;
  // A fresh cell replaces the old one, so flags and image set earlier don't carry over and have to
  // be set after the text. A null text is stored as an empty string.
  CLgcData cell;
  cell.value.vt = VT_BSTR;
  cell.value.bstrVal = kyBstrFromUtf8(text ? text : "");
  return setItemValue(column, row, cell);
}

bool CGroupedListCtrl::getItemText(CListGroup* column, int row, std::string& out) const
{
  out.clear();
  if (column == &mTitleNode && row >= 0 && row < getRowCount()) {
    out = getRowText(row);
    return true;
  }
  if (!validCell(column, row))
    return false;
  const CLgcData cell = column->data.getCell(row);
  CComVariant text;
  if (FAILED(VariantChangeType(&text, &cell.value, 0, VT_BSTR)))
    return false;
  return kyUtf8FromUtf16(kyBstrView(text.bstrVal), out) || (out.clear(), false);
}

bool CGroupedListCtrl::setItemFlags(CListGroup* column, int row, DWORD clear, DWORD set)
{
  if (!validCell(column, row))
    return false;
  CLgcData cell = column->data.getCell(row);
  cell.flags = (cell.flags & ~clear) | set;
  column->data.setCell(row, cell);
  redraw();
  return true;
}

void CGroupedListCtrl::applySelectionRule(int row)
{
  if (!hasStyle(GLS_MULTISELECT)) {
    mCurRow = row;
    redraw();
    return;
  }
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  // A shift selection runs from mCurRow and leaves it in place as the anchor: with 3 current and
  // shift held, selectRow(6) marks 3 to 6 and then selectRow(1) marks 1 to 3.
  if (shift) {
    mSelectedRows.clear();
    const int from = mCurRow < 0 ? row : std::min(mCurRow, row);
    const int to = mCurRow < 0 ? row : std::max(mCurRow, row);
    for (int i = from; i <= to; ++i)
      mSelectedRows[i] = getRowItem(i);
  } else if (ctrl) {
    if (!mSelectedRows.erase(row))
      mSelectedRows[row] = getRowItem(row);
  } else {
    mSelectedRows.clear();
    mSelectedRows[row] = getRowItem(row);
  }
  if (!shift)
    mCurRow = row;
  redraw();
}

int CGroupedListCtrl::setCurSel(int row)
{
  if (row < 0 || row >= getRowCount())
    return mCurRow;
  applySelectionRule(row);
  ensureVisible(nullptr, row);
  // applySelectionRule leaves the current row alone under shift; here it moves in any case.
  mCurRow = row;
  notifyParent(GLN_CURROW, nullptr, row, 0);
  return mCurRow;
}

// A group of columns can take the header focus, but the current column has to be a leaf, so the
// first visible child is followed down until one has no visible children. If no leaf is found, the
// old focus stays and nobody is notified.
CListGroup* CGroupedListCtrl::setHeaderColumn(CListGroup* node)
{
  CListGroup* leaf = nullptr;
  if (node && node->showsCells())
    leaf = node;
  else if (isDisplayed(node) && node->hasVisibleChildren()) {
    leaf = node;
    while (leaf->hasVisibleChildren())
      leaf = leaf->getVisibleChild(0);
  }
  if (!leaf)
    return mHeaderFocus;
  mCurColumn = leaf;
  mHeaderFocus = node;
  ensureVisible(node, -1);
  notifyParent(GLN_HEADERFOCUS, node, -1, 0);
  return mHeaderFocus;
}

bool CGroupedListCtrl::setCurCell(CListGroup* column, int row)
{
  if (!validCell(column, row))
    return false;
  ensureVisible(column, row);
  notifyParent(GLN_CURCELL, column, row, 0);
  return true;
}

// A bad row is answered with the row count, not -1. Unlike setCurSel this neither scrolls nor
// notifies.
int CGroupedListCtrl::selectRow(int row)
{
  if (row < 0 || row >= getRowCount())
    return getRowCount();
  applySelectionRule(row);
  return row;
}

int CGroupedListCtrl::deselectRow(int row)
{
  if (row < 0 || row >= getRowCount())
    return getRowCount();
  mSelectedRows.erase(row);
  redraw();
  return row;
}

void CGroupedListCtrl::deselectAll()
{
  mSelectedRows.clear();
  mCurRow = -1;
  redraw();
}

bool CGroupedListCtrl::isRowSelected(int row) const
{
  if (hasStyle(GLS_MULTISELECT))
    return mSelectedRows.count(row) > 0;
  return row >= 0 && row == mCurRow;
}

int CGroupedListCtrl::getSelectedCount() const
{
  if (hasStyle(GLS_MULTISELECT))
    return static_cast<int>(mSelectedRows.size());
  return mCurRow >= 0 && mCurRow < getRowCount() ? 1 : 0;
}

std::vector<int> CGroupedListCtrl::getSelectedRows() const
{
  std::vector<int> rows;
  if (!hasStyle(GLS_MULTISELECT)) {
    if (getSelectedCount())
      rows.push_back(mCurRow);
    return rows;
  }
  for (const auto& entry : mSelectedRows)
    rows.push_back(entry.first);
  return rows;
}
