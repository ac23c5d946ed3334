// QorUiCtrlReportListForCell.cpp - the report list for cells as it shows a
// table: labels and list columns, rows drawn by their cells, the current
// cell, the detail view, focus, notifications and the widths in the registry.
#include "QorUiCtrlReportListForCell.h"

#include <algorithm>
#include <cstdio>

#include "KyUiTheme.h"
#include "KyWinPaint.h"
#include "QorPanelsApp.h"
#include "QorRegDefs.h"
#include "QorUiCellIds.h"
#include "QorUiCtrlNotification.h"
#include "QorUiCtrlReportListImp.h"

namespace {

/// The theme's colour of a disabled list's background.
constexpr int kThemeDisabledBackground = 29;
/// A column whose width nobody gave.
constexpr int kDefaultColumnWidth = 100;
constexpr double kDetailFraction0 = 0.4;
constexpr double kDetailFraction1 = 0.6;

int reportClientWidth(HWND window)
{
  RECT client{};
  GetClientRect(window, &client);
  return client.right - client.left;
}

} // namespace

// ---- labels

void QorUiReportLabelArray::removeAt(int index)
{
  if (valid(index))
    mLabels.erase(mLabels.begin() + index);
}

void QorUiReportLabelArray::copyFrom(const QorUiReportLabelArray& other)
{
  removeAll();
  for (const auto& label : other.mLabels)
    mLabels.push_back(std::make_unique<QorUiReportLabel>(*label));
}

void QorUiReportLabelArray::insertAt(int index, const std::string& title, int width,
                                     double fraction, int column)
{
  const int at = std::clamp(index, 0, count());
  mLabels.insert(mLabels.begin() + at,
                 std::make_unique<QorUiReportLabel>(title, width, fraction, column));
}

// ---- the implementation: what is shown

QorUiCtrlReportListForCellImp::QorUiCtrlReportListForCellImp(QorUiCtrlReportListForCell& control)
    : list(control), table(&emptyTable)
{
}

int QorUiCtrlReportListForCellImp::listRowCount() const
{
  return table->rowCount() + (allowInsert ? 1 : 0);
}

bool QorUiCtrlReportListForCellImp::isInsertionRow(int row) const
{
  return !detail && allowInsert && row == table->rowCount();
}

int QorUiCtrlReportListForCellImp::detailRow() const
{
  return detailColumns.valid(1) ? detailColumns[1].column : -1;
}

int QorUiCtrlReportListForCellImp::columnNumberAt(int row, int listColumn) const
{
  if (detail)
    return hasWindow() && row >= 0 ? static_cast<int>(list.GetItemData(row)) : -1;
  return normalColumns.valid(listColumn) ? normalColumns[listColumn].column : -1;
}

QorUiCellBase* QorUiCtrlReportListForCellImp::cellAt(int row, int listColumn) const
{
  if (detail) {
    const int shown = detailRow();
    return shown >= 0 && shown < table->rowCount() ? table->cellAt(shown, columnNumberAt(row, 1))
                                                   : nullptr;
  }
  if (row < 0 || row >= table->rowCount() || !normalColumns.valid(listColumn))
    return nullptr;
  return table->cellAt(row, normalColumns[listColumn].column);
}

bool QorUiCtrlReportListForCellImp::isCellDisabled(int row, int listColumn) const
{
  const QorUiCellBase* cell = cellAt(row, listColumn);
  return table->isColumnDisabled(columnNumberAt(row, listColumn)) || (cell && cell->isDisabled());
}

bool QorUiCtrlReportListForCellImp::isCellLocked(int row, int listColumn) const
{
  const QorUiCellBase* cell = cellAt(row, listColumn);
  return isCellDisabled(row, listColumn) ||
         table->isColumnLocked(columnNumberAt(row, listColumn)) || (cell && cell->isLocked());
}

std::string QorUiCtrlReportListForCellImp::itemText(int row) const
{
  if (detail)
    return normalColumns.valid(row + 1) ? normalColumns[row + 1].title : std::string();
  if (isInsertionRow(row) || row < 0 || row >= table->rowCount())
    return {};
  return table->rowLabel(row);
}

void QorUiCtrlReportListForCellImp::applyColumns()
{
  const QorUiReportLabelArray& shown = labels();
  for (int i = 0; i < shown.count(); ++i) {
    const QorUiReportLabel& label = shown[i];
    char text[260] = {};
    LVCOLUMN present;
    present.mask = LVCF_TEXT | LVCF_SUBITEM;
    present.pszText = text;
    present.cchTextMax = sizeof text;
    // A column the user already sees as it is keeps the width the user gave it.
    if (list.SendMessage(LVM_GETCOLUMN, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(&present)) &&
        present.iSubItem == label.column && label.title == text)
      continue;
    LVCOLUMN column;
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    std::string title = label.title;
    column.pszText = title.data();
    column.cx = label.fraction >= 0
                    ? static_cast<int>(label.fraction * reportClientWidth(list.m_hWnd))
                : label.width >= 0 ? label.width
                                   : kDefaultColumnWidth;
    column.iSubItem = label.column;
    if (!list.SendMessage(LVM_SETCOLUMN, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column)))
      list.SendMessage(LVM_INSERTCOLUMN, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
  }
  while (list.DeleteColumn(shown.count())) {
  }
}

void QorUiCtrlReportListForCellImp::refresh()
{
  if (!hasWindow())
    return;
  if (detail) {
    list.DeleteAllItems();
    applyColumns();
    for (int i = 1; i < normalColumns.count(); ++i) {
      const int item = list.InsertItem(i - 1, LPSTR_TEXTCALLBACK);
      list.SetItemData(item, static_cast<DWORD_PTR>(normalColumns[i].column));
    }
    if (rememberedRow < 0 || rememberedRow >= list.GetItemCount())
      rememberedRow = 0;
    list.SetItemState(rememberedRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return;
  }
  applyColumns();
  const int rows = listRowCount();
  if (table->currentRow() > rows - 1)
    table->setCurrentRow(rows - 1);
  if (list.GetItemCount() == rows) {
    InvalidateRect(list.m_hWnd, nullptr, TRUE);
  } else {
    QorUiReportQuiet quiet(*this);
    list.DeleteAllItems();
    for (int i = 0; i < rows; ++i)
      list.InsertItem(i, LPSTR_TEXTCALLBACK);
  }
  if (table->currentRow() >= 0)
    list.SetItemState(table->currentRow(), LVIS_SELECTED | LVIS_FOCUSED,
                      LVIS_SELECTED | LVIS_FOCUSED);
}

void QorUiCtrlReportListForCellImp::saveWidths(QorUiReportLabelArray& which)
{
  if (!hasWindow())
    return;
  LVCOLUMN present;
  present.mask = LVCF_WIDTH;
  for (int i = 0; i < which.count(); ++i)
    if (list.SendMessage(LVM_GETCOLUMN, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(&present))) {
      which[i].width = list.GetColumnWidth(i);
      which[i].fraction = -1.0;
    }
}

bool QorUiCtrlReportListForCellImp::hasFocusWithin() const
{
  HWND focus = GetFocus();
  return focus && (focus == list.m_hWnd || IsChild(list.m_hWnd, focus));
}

int QorUiCtrlReportListForCellImp::focusedRow() const
{
  return hasWindow() ? list.GetNextItem(-1, LVNI_FOCUSED) : -1;
}

// ---- drawing

void QorUiCtrlReportListForCellImp::drawItem(const DRAWITEMSTRUCT& item)
{
  const int row = static_cast<int>(item.itemID);
  COLORREF text = 0, back = 0, highText = 0, highBack = 0;
  list.getNormalColors(text, back);
  list.getSelectionColors(highText, highBack);
  COLORREF grey = 0;
  list.getDisabledTextColor(grey);
  if (!list.IsWindowEnabled()) {
    text = grey;
    back =
        list.theme() ? list.theme()->GetColor(kThemeDisabledBackground) : GetSysColor(COLOR_MENU);
  }
  // Away from the list its selection is shown quietly, unless it always shows.
  if (!hasFocusWithin() && !cellEditing && !(list.GetStyle() & LVS_SHOWSELALWAYS)) {
    highText = GetSysColor(COLOR_MENUTEXT);
    highBack = GetSysColor(COLOR_MENU);
  }
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  int left = item.rcItem.left;
  for (int c = 0; c < labels().count() && left < item.rcItem.right; ++c) {
    const int width = list.GetColumnWidth(c);
    const RECT area = {left, item.rcItem.top, left + width - 1, item.rcItem.bottom};
    const bool high = selected && c == 0;
    HBRUSH brush = CreateSolidBrush(high ? highBack : back);
    FillRect(item.hDC, &area, brush);
    DeleteObject(brush);
    SetBkColor(item.hDC, high ? highBack : back);
    SetTextColor(item.hDC, high ? highText : text);
    if (isCellDisabled(row, c) || (item.itemState & ODS_DISABLED))
      SetTextColor(item.hDC, grey);
    drawCell(item, item.hDC, c, area);
    left += width;
  }
  if ((item.itemState & ODS_FOCUS) && GetFocus() == list.m_hWnd) {
    RECT focus = list.cellRect(row, detail || isInsertionRow(row) ? 0 : currentColumn);
    focus.right -= 1;
    focus.bottom -= 1;
    DrawFocusRect(item.hDC, &focus);
  }
}

void QorUiCtrlReportListForCellImp::drawCell(const DRAWITEMSTRUCT& item, HDC dc, int listColumn,
                                             const RECT& rect)
{
  if (rect.right - rect.left < 3)
    return;
  RECT inside = rect;
  inside.left += 2;
  const int row = static_cast<int>(item.itemID);
  if (listColumn == 0) {
    const std::string text = itemText(row);
    DrawText(dc, text.c_str(), -1, &inside,
             DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    return;
  }
  QorUiCellBase* cell = cellAt(row, listColumn);
  if (!cell)
    return;
  if (cell->isDisabled())
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  cell->draw(dc, inside);
}

// ---- the current cell, the views and the focus

void QorUiCtrlReportListForCellImp::setCurrentCell(int row, int column)
{
  if (!hasWindow() || row < 0 || row >= list.GetItemCount())
    return;
  const int oldRow = table->currentRow();
  const int oldColumn = currentColumn;
  {
    QorUiReportQuiet quiet(*this);
    if (!list.GetItemState(row, LVIS_FOCUSED))
      list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if (!detail) {
      const int clamped = std::clamp(column, 0, std::max(labels().count() - 1, 0));
      if (clamped != currentColumn) {
        currentColumn = clamped;
        InvalidateRect(list.m_hWnd, nullptr, TRUE);
      }
      scrollToCell(row, clamped);
    }
    rememberedRow = row;
  }
  reportMoved(oldRow, oldColumn);
}

void QorUiCtrlReportListForCellImp::scrollToCell(int row, int column)
{
  const RECT cell = list.cellRect(row, column);
  const int width = reportClientWidth(list.m_hWnd);
  // Past the right edge it comes in as far as it fits; its left edge stays in view.
  const int dx = cell.right > width ? std::min<int>(cell.right - width, cell.left)
                 : cell.left < 0    ? cell.left
                                    : 0;
  if (dx != 0)
    list.Scroll(dx, 0);
}

void QorUiCtrlReportListForCellImp::selectOnly(int row, int column)
{
  if (!hasWindow())
    return;
  if (!detail) {
    QorUiReportQuiet quiet(*this);
    for (int other = list.GetNextItem(-1, LVNI_SELECTED); other >= 0;
         other = list.GetNextItem(other, LVNI_SELECTED))
      if (other != row)
        list.SetItemState(other, 0, LVIS_SELECTED);
  }
  const int oldRow = table->currentRow();
  const int oldColumn = currentColumn;
  {
    QorUiReportQuiet quiet(*this);
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    setCurrentCell(row, column);
  }
  reportMoved(oldRow, oldColumn);
}

void QorUiCtrlReportListForCellImp::showDetail(int row, double fraction0, double fraction1,
                                               const std::string& title0, const std::string& title1)
{
  (void)title1; // the row's own name heads the value column
  if (!detail)
    saveWidths(normalColumns);
  detail = true;
  const std::string first = normalColumns.valid(0) ? normalColumns[0].title : title0;
  const std::string second =
      row >= 0 && row < table->rowCount() ? table->rowLabel(row) : std::string();
  detailColumns.removeAll();
  detailColumns.insertAt(0, first, -1, fraction0, 0);
  detailColumns.insertAt(1, second, -1, fraction1, row);
  refresh();
}

void QorUiCtrlReportListForCellImp::leaveDetail()
{
  detail = false;
  refresh();
}

void QorUiCtrlReportListForCellImp::moveDetail(int step)
{
  const int row = detailRow() + step;
  if (row < 0 || row >= table->rowCount())
    return;
  const int oldRow = table->currentRow();
  table->setCurrentRow(row);
  showDetail(row, kDetailFraction0, kDetailFraction1, {}, {});
  reportMoved(oldRow, currentColumn);
}

void QorUiCtrlReportListForCellImp::onItemChanged(const NMLISTVIEW& change)
{
  if (detail || !(change.uNewState & LVIS_FOCUSED) || (change.uOldState & LVIS_FOCUSED))
    return;
  const int oldRow = table->currentRow();
  table->setCurrentRow(change.iItem);
  reportMoved(oldRow, currentColumn);
}

void QorUiCtrlReportListForCellImp::onSetFocus(HWND previous)
{
  const int row = detail ? rememberedRow : table->currentRow();
  if (row >= 0 && row < list.GetItemCount())
    list.SetItemState(row, LVIS_FOCUSED, LVIS_FOCUSED);
  // The history belongs to one spell of work in the list: a window that
  // closed meanwhile (an in-place editor) was part of it.
  if (previous && !IsWindow(previous))
    return;
  if (!previous || (previous != list.m_hWnd && !IsChild(list.m_hWnd, previous))) {
    undo.clearUndo();
    undo.clearRedo();
  }
}

void QorUiCtrlReportListForCellImp::onKillFocus()
{
  rememberedRow = focusedRow();
  saveWidths(labels());
}

// ---- notifications

LRESULT QorUiCtrlReportListForCellImp::reportChanged()
{
  if (!hasWindow())
    return 0;
  if (changeMessage)
    if (HWND parent = GetParent(list.m_hWnd))
      SendMessage(parent, changeMessage, 0, 0);
  return QorUiCtrlNotification(QorUiCtrlNotification::kChanged, list.m_hWnd).notifyWithResult();
}

void QorUiCtrlReportListForCellImp::reportMoved(int oldRow, int oldColumn)
{
  if (suppressed || !hasWindow() || (table->currentRow() == oldRow && currentColumn == oldColumn))
    return;
  QorUiCtrlNotification(QorUiCtrlNotification::kCurrentCellMoved, list.m_hWnd).notifyWithResult();
}

void QorUiCtrlReportListForCellImp::reportInserted()
{
  if (hasWindow())
    QorUiCtrlNotification(QorUiCtrlNotification::kItemInserted, list.m_hWnd).notify();
}

void QorUiCtrlReportListForCellImp::reportDeleted()
{
  if (hasWindow())
    QorUiCtrlNotification(QorUiCtrlNotification::kItemsDeleted, list.m_hWnd).notify();
}

// ---- widths in the registry

const std::string& QorUiCtrlReportListForCellImp::columnKey()
{
  if (!cachedColumnKey.empty())
    return cachedColumnKey;
  std::string title = "Unknown";
  HWND parent = hasWindow() ? GetParent(list.m_hWnd) : nullptr;
  if (parent) {
    char text[256] = {};
    GetWindowText(parent, text, sizeof text);
    title = text;
  }
  char key[400];
  std::snprintf(key, sizeof key, "ListCtrlColumns %s %d", title.c_str(),
                hasWindow() ? GetDlgCtrlID(list.m_hWnd) : 0);
  cachedColumnKey = key;
  return cachedColumnKey;
}

namespace {

/// The value name of each label: its title, with a "+" more for each earlier namesake.
std::vector<std::string> reportWidthValueNames(const QorUiReportLabelArray& labels)
{
  std::vector<std::string> names;
  for (int i = 0; i < labels.count(); ++i) {
    std::string name = labels[i].title;
    while (std::find(names.begin(), names.end(), name) != names.end())
      name += "+";
    names.push_back(name);
  }
  return names;
}

} // namespace

void QorUiCtrlReportListForCellImp::saveColumnWidths()
{
  const std::string& key = columnKey();
  const std::string section = registrySubKey.empty() ? key : registrySubKey + "\\" + key;
  QorRegDefsUi regDefs(registryDatabase ? registryDatabase : qorCellWorkingDatabase(),
                       registryApplication ? registryApplication : qorPanelsApp(), section);
  const std::vector<std::string> names = reportWidthValueNames(normalColumns);
  // Written where `getInt` reads them back from (the unit setter writes below a unit's key).
  for (int i = 0; i < normalColumns.count(); ++i)
    if (normalColumns[i].width >= 0)
      regDefs.setInt(names[static_cast<std::size_t>(i)], normalColumns[i].width);
}

void QorUiCtrlReportListForCellImp::loadColumnWidths()
{
  const std::string& key = columnKey();
  const std::string section = registrySubKey.empty() ? key : registrySubKey + "\\" + key;
  QorRegDefsUi regDefs(registryDatabase ? registryDatabase : qorCellWorkingDatabase(),
                       registryApplication ? registryApplication : qorPanelsApp(), section);
  const std::vector<std::string> names = reportWidthValueNames(normalColumns);
  for (int i = 0; i < normalColumns.count(); ++i) {
    const int width = regDefs.getInt(names[static_cast<std::size_t>(i)], -1);
    if (width >= 0) {
      normalColumns[i].width = width;
      normalColumns[i].fraction = -1.0;
    }
  }
}

// ---- the control

QorUiCtrlReportListForCell::QorUiCtrlReportListForCell()
    : mImp(std::make_unique<QorUiCtrlReportListForCellImp>(*this))
{
}

QorUiCtrlReportListForCell::~QorUiCtrlReportListForCell() = default;

void QorUiCtrlReportListForCell::PreSubclassWindow()
{
  QorUiListCtrl::PreSubclassWindow();
  ModifyStyle(LVS_SMALLICON, LVS_REPORT | LVS_OWNERDRAWFIXED);
  mImp->loadColumnWidths();
  mImp->refresh();
}

void QorUiCtrlReportListForCell::setTable(QorUiCellTable* table)
{
  mImp->table = table ? table : &mImp->emptyTable;
}

QorUiCellTable* QorUiCtrlReportListForCell::table() const
{
  return mImp->table;
}

void QorUiCtrlReportListForCell::setAllowInsert(bool on)
{
  mImp->allowInsert = on;
}

void QorUiCtrlReportListForCell::setAllowDelete(bool on)
{
  mImp->allowDelete = on;
}

void QorUiCtrlReportListForCell::setAllowDetail(bool on)
{
  mImp->allowDetail = on;
}

void QorUiCtrlReportListForCell::setChangeMessage(UINT message)
{
  mImp->changeMessage = message;
}

void QorUiCtrlReportListForCell::setRegistrySection(KyDbDatabase* database, QorAppOvx* application,
                                                    const std::string& subKey)
{
  mImp->registryDatabase = database;
  mImp->registryApplication = application;
  mImp->registrySubKey = subKey;
}

void QorUiCtrlReportListForCell::addColumn(int index, const std::string& title,
                                           const QorUiCellBase* cell, int width)
{
  mImp->normalColumns.insertAt(index, title, width, -1.0, mImp->table->columnIndexOf(cell));
  if (m_hWnd)
    mImp->loadColumnWidths();
  refresh();
}

void QorUiCtrlReportListForCell::addColumn(int index, const std::string& title,
                                           const QorUiCellBase* cell, double fraction)
{
  mImp->normalColumns.insertAt(index, title, -1, fraction, mImp->table->columnIndexOf(cell));
  if (m_hWnd)
    mImp->loadColumnWidths();
  refresh();
}

void QorUiCtrlReportListForCell::addColumn(int index, const QorUiCellBase* cell, const char* title,
                                           double width)
{
  const std::string shown = title ? std::string(title) : cell ? cell->title() : std::string();
  if (width == -1)
    addColumn(index, shown, cell, -1);
  else if (width >= 0 && width <= 1)
    addColumn(index, shown, cell, width);
  else
    addColumn(index, shown, cell, static_cast<int>(width));
}

void QorUiCtrlReportListForCell::deleteColumn(int index)
{
  if (m_hWnd)
    DeleteColumn(index);
  mImp->normalColumns.removeAt(index);
}

void QorUiCtrlReportListForCell::refresh()
{
  mImp->refresh();
}

int QorUiCtrlReportListForCell::currentColumn() const
{
  return mImp->currentColumn;
}

int QorUiCtrlReportListForCell::columnCount() const
{
  return mImp->labels().count();
}

bool QorUiCtrlReportListForCell::canEditLabel() const
{
  return !mImp->detail && mImp->currentColumn == 0;
}

bool QorUiCtrlReportListForCell::inDetail() const
{
  return mImp->detail;
}

void QorUiCtrlReportListForCell::showDetail(int row, double fraction0, double fraction1,
                                            const std::string& title0, const std::string& title1)
{
  mImp->showDetail(row, fraction0, fraction1, title0, title1);
}

void QorUiCtrlReportListForCell::leaveDetail()
{
  mImp->leaveDetail();
}

void QorUiCtrlReportListForCell::toggleDetail()
{
  if (!mImp->allowDetail)
    return;
  if (mImp->detail) {
    leaveDetail();
    return;
  }
  const int row = mImp->focusedRow();
  if (m_hWnd && GetSelectedCount() > 0 && row >= 0 && row < mImp->table->rowCount())
    showDetail(row, kDetailFraction0, kDetailFraction1, {}, {});
}

void QorUiCtrlReportListForCell::selectCurrentCell()
{
  if (mImp->detail) {
    refresh();
    return;
  }
  if (mImp->table->currentRow() >= 0)
    selectOnly(mImp->table->currentRow(), mImp->currentColumn);
}

void QorUiCtrlReportListForCell::setCurrentCell(int row, int column)
{
  mImp->setCurrentCell(row, column);
}

void QorUiCtrlReportListForCell::selectOnly(int row, int column)
{
  mImp->selectOnly(row, column);
}

RECT QorUiCtrlReportListForCell::cellRect(int row, int column) const
{
  RECT bounds{};
  if (!m_hWnd || !GetItemRect(row, &bounds, LVIR_BOUNDS))
    return bounds;
  int left = bounds.left;
  for (int c = 0; c < column; ++c)
    left += GetColumnWidth(c);
  return {left, bounds.top, left + GetColumnWidth(column), bounds.bottom};
}

BOOL QorUiCtrlReportListForCell::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                               LRESULT* result)
{
  if (message == WM_DRAWITEM && lParam) {
    mImp->drawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    if (result)
      *result = TRUE;
    return TRUE;
  }
  const auto* header = message == WM_NOTIFY ? reinterpret_cast<const NMHDR*>(lParam) : nullptr;
  if (!header)
    return QorUiListCtrl::OnChildNotify(message, wParam, lParam, result);
  if (result)
    *result = 0;
  switch (header->code) {
  case LVN_GETDISPINFO: {
    auto* info = reinterpret_cast<NMLVDISPINFO*>(lParam);
    if ((info->item.mask & LVIF_TEXT) && info->item.pszText && info->item.cchTextMax > 0) {
      const std::string text = mImp->itemText(info->item.iItem);
      const std::size_t n =
          std::min(text.size(), static_cast<std::size_t>(info->item.cchTextMax - 1));
      text.copy(info->item.pszText, n);
      info->item.pszText[n] = '\0';
    }
    return TRUE;
  }
  case LVN_ITEMCHANGED:
    mImp->onItemChanged(*reinterpret_cast<const NMLISTVIEW*>(lParam));
    return FALSE;
  case LVN_BEGINLABELEDIT:
    mImp->labelEditing = true;
    return TRUE;
  case LVN_ENDLABELEDIT:
    mImp->onEndLabelEdit(*reinterpret_cast<const NMLVDISPINFO*>(lParam));
    return TRUE;
  default:
    return QorUiListCtrl::OnChildNotify(message, wParam, lParam, result);
  }
}

LRESULT QorUiCtrlReportListForCell::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_CHAR:
    if (mImp->onChar(static_cast<UINT>(wParam)))
      return 0;
    break;
  case WM_KEYDOWN:
    if (mImp->onKeyDown(static_cast<UINT>(wParam)))
      return 0;
    break;
  case WM_LBUTTONDOWN:
    if (mImp->onLeftButtonDown(wParam, lParam))
      return 0;
    break;
  case WM_SETFOCUS: {
    const LRESULT answer = QorUiListCtrl::WindowProc(message, wParam, lParam);
    mImp->onSetFocus(reinterpret_cast<HWND>(wParam));
    return answer;
  }
  case WM_KILLFOCUS:
    mImp->onKillFocus();
    break;
  case WM_DESTROY:
    mImp->saveColumnWidths();
    break;
  default:
    break;
  }
  return QorUiListCtrl::WindowProc(message, wParam, lParam);
}
