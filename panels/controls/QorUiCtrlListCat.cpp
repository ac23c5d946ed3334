// QorUiCtrlListCat.cpp - rows of the category control's flat list.
#include "QorUiCtrlListCat.h"

#include <strings.h>

#include "KyWinGdi.h"
#include "QorCategoryData.h"

int QorUiCtrlListCat::findRow(const CCatDisplayItem* item) const
{
  if (!item)
    return -1;
  // A sorted list keeps a row where its text sorted when it came in, and its
  // text is its label with or without the category: halving by each finds it
  // without reading every row, which adding many items would pay per item.
  if (GetStyle() & LVS_SORTASCENDING)
    for (const std::string& text :
         {item->getLabel(), item->getLabel() + " (" + item->getCategory() + ")"})
      if (const int row = findSortedRow(item, text); row >= 0)
        return row;
  LVFINDINFO find = {};
  find.flags = LVFI_PARAM;
  find.lParam = reinterpret_cast<LPARAM>(item);
  return FindItem(&find);
}

int QorUiCtrlListCat::findSortedRow(const CCatDisplayItem* item, const std::string& text) const
{
  const auto compared = [&](int row) {
    return strcasecmp(static_cast<const char*>(GetItemText(row, 0)), text.c_str());
  };
  int low = 0;
  for (int high = GetItemCount(); low < high;) {
    const int middle = low + (high - low) / 2;
    if (compared(middle) < 0)
      low = middle + 1;
    else
      high = middle;
  }
  for (int row = low; row < GetItemCount() && compared(row) == 0; ++row)
    if (GetItemData(row) == reinterpret_cast<DWORD_PTR>(item))
      return row;
  return -1;
}

bool QorUiCtrlListCat::insertItem(CCatDisplayItem* item, int where, const CCatDisplayItem* other)
{
  if ((GetStyle() & LVS_SORTASCENDING) || (where != -2 && !other))
    return appendItem(item);
  if (!other)
    return insertRow(0, item) >= 0;
  const int near = findRow(other);
  if (near < 0)
    return false;
  return insertRow(where == -2 ? near : near + 1, item) >= 0;
}

bool QorUiCtrlListCat::appendItem(CCatDisplayItem* item)
{
  return insertRow(GetItemCount(), item) >= 0;
}

bool QorUiCtrlListCat::removeItem(const CCatDisplayItem* item)
{
  const int row = findRow(item);
  return row >= 0 && DeleteItem(row);
}

std::string QorUiCtrlListCat::getDisplayText(const CCatDisplayItem* item) const
{
  if (!item || !item->duplicateName)
    return QorUiCtrlBaseCat::getDisplayText(item);
  return item->getLabel() + " (" + item->getCategory() + ")";
}

LRESULT QorUiCtrlListCat::onSubItemPrePaint(NMLVCUSTOMDRAW* draw)
{
  const LRESULT answer = QorUiCtrlBaseCat::onSubItemPrePaint(draw);
  const int row = static_cast<int>(draw->nmcd.dwItemSpec);
  const CCatDisplayItem* item = itemAt(row);
  const UINT state = GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED | LVIS_CUT);
  if (draw->iSubItem != 0 || !item || !item->duplicateName || state)
    return answer;
  RECT label;
  GetItemRect(row, &label, LVIR_LABEL);
  InflateRect(&label, -2, 0);
  const std::string& name = item->getLabel();
  constexpr UINT kFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  RECT measured = label;
  DrawText(draw->nmcd.hdc, name.c_str(), -1, &measured, kFormat | DT_CALCRECT);
  // Too narrow to show more than the label: the list draws the row text.
  if (measured.right >= label.right)
    return answer;
  HBRUSH brush = CreateSolidBrush(draw->clrTextBk);
  FillRect(draw->nmcd.hdc, &label, brush);
  DeleteObject(brush);
  // The list draws nothing of this cell now, its picture included.
  RECT icon;
  if (HIMAGELIST images = GetImageList(LVSIL_SMALL); images && GetItemRect(row, &icon, LVIR_ICON))
    ImageList_Draw(images, item->image >= 0 ? item->image : stateImage(kStateDefault),
                   draw->nmcd.hdc, icon.left, icon.top, ILD_TRANSPARENT);
  ::SetTextColor(draw->nmcd.hdc, draw->clrText);
  DrawText(draw->nmcd.hdc, name.c_str(), -1, &label, kFormat);
  RECT rest = label;
  rest.left = measured.right;
  COLORREF gray = 0;
  getDisabledTextColor(gray);
  ::SetTextColor(draw->nmcd.hdc, gray);
  const std::string suffix = " (" + item->getCategory() + ")";
  DrawText(draw->nmcd.hdc, suffix.c_str(), -1, &rest, kFormat | DT_END_ELLIPSIS);
  return CDRF_SKIPDEFAULT;
}
