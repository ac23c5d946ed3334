// QorUiCtrlBaseCat.cpp - row writing, selection and renaming shared by the
// category control's views.
#include "QorUiCtrlBaseCat.h"

#include <algorithm>

#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "KyWinUser.h"
#include "QorCategoryDataController.h"

void QorUiCtrlBaseCat::styleChanged(DWORD oldStyle, DWORD newStyle)
{
  if (!((oldStyle ^ newStyle) & CATS_HEADER) || !GetSafeHwnd())
    return;
  if (newStyle & CATS_HEADER)
    ModifyStyle(LVS_NOCOLUMNHEADER, 0);
  else
    ModifyStyle(0, LVS_NOCOLUMNHEADER);
}

void QorUiCtrlBaseCat::setColumnWidths(int width, double share)
{
  const int first = std::max(0, static_cast<int>(width * share));
  const int others = mColumns - 1;
  const int rest = std::max(0, width - first);
  const int even = rest / others;
  const int remainder = rest % others;
  const bool header = !(GetStyle() & LVS_NOCOLUMNHEADER);
  const int last = (header || mColumns > 2) && remainder ? even + remainder
                                                         : even - 2 * GetSystemMetrics(SM_CXBORDER);
  const bool make = GetColumnWidth(0) <= 0 && !GetHeaderCtrl();
  for (int column = 0; column < mColumns; ++column) {
    const int size = column == 0 ? first : column == mColumns - 1 ? last : even;
    if (make)
      InsertColumn(column, titleOf(column).c_str(), LVCFMT_LEFT, size);
    else
      SetColumnWidth(column, size);
  }
}

std::string QorUiCtrlBaseCat::titleOf(int column) const
{
  return column < static_cast<int>(mTitles.size()) ? mTitles[static_cast<std::size_t>(column)] : "";
}

void QorUiCtrlBaseCat::setColumnText(int column, const std::string& text)
{
  if (column < 0 || column >= mColumns)
    return;
  if (static_cast<int>(mTitles.size()) <= column)
    mTitles.resize(static_cast<std::size_t>(column) + 1);
  mTitles[static_cast<std::size_t>(column)] = text;
  QorUiListCtrl::setColumnText(column, text);
}

std::string QorUiCtrlBaseCat::getDisplayText(const CCatDisplayItem* item) const
{
  return item ? item->getLabel() : std::string();
}

int QorUiCtrlBaseCat::valueImage(const CCatDisplayItem& item) const
{
  const CCatDataSubItem& cell = item.getSubItem(kCatValueCell);
  if ((item.itemFlags | cell.getFlags()) & CATF_CHECKBOX)
    return item.checked ? kImageBoxTicked : kImageBoxEmpty;
  if (cell.getFlags() & (CATF_BUTTON | CATF_IMAGELIST))
    return cell.getImage() >= 0 ? cell.getImage() : kImageDefault;
  return -1;
}

int QorUiCtrlBaseCat::insertRow(int index, CCatDisplayItem* item)
{
  LVITEM row = {};
  row.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE | LVIF_INDENT;
  row.iItem = index;
  row.iIndent = getIndent();
  const std::string name = getDisplayText(item);
  row.pszText = const_cast<char*>(name.c_str());
  row.lParam = reinterpret_cast<LPARAM>(item);
  row.iImage = item->image >= 0 ? item->image : kImageDefault;
  const int at = InsertItem(&row);
  if (at >= 0)
    rewriteRow(*item, at);
  return at;
}

void QorUiCtrlBaseCat::rewriteRow(const CCatDisplayItem& item, int row)
{
  SetItemText(row, 0, getDisplayText(&item).c_str());
  rewriteValueCell(item, row);
  for (int n = 0; n < item.getSubItemCount() && n + 2 < getColumnCount(); ++n) {
    const std::string text = controller() ? controller()->cellText(item, n)
                                          : qorCatCellText(item, n);
    SetItemText(row, n + 2, text.c_str());
  }
}

void QorUiCtrlBaseCat::rewriteValueCell(const CCatDisplayItem& item, int row)
{
  LVITEM cell = {};
  cell.mask = LVIF_TEXT | LVIF_IMAGE;
  cell.iItem = row;
  cell.iSubItem = 1;
  const std::string text = controller() ? controller()->cellText(item, kCatValueCell)
                                        : qorCatCellText(item, kCatValueCell);
  cell.pszText = const_cast<char*>(text.c_str());
  cell.iImage = valueImage(item);
  SetItem(&cell);
}

void QorUiCtrlBaseCat::updateRowImage(const CCatDisplayItem& item)
{
  const int row = findRow(&item);
  if (row < 0)
    return;
  LVITEM image = {};
  image.mask = LVIF_IMAGE;
  image.iItem = row;
  image.iImage = item.image >= 0 ? item.image : kImageDefault;
  SetItem(&image);
  UpdateWindow(m_hWnd);
}

void QorUiCtrlBaseCat::selectRow(int row)
{
  SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (row >= 0)
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

CEdit* QorUiCtrlBaseCat::startRenaming(const CCatDisplayItem& item)
{
  const int row = findRow(&item);
  return row >= 0 ? EditLabel(row) : nullptr;
}

CEdit* QorUiCtrlBaseCat::labelEdit() const
{
  return FromHandleAs<CEdit>(reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL)));
}
