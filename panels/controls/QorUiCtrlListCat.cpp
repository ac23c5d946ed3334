// QorUiCtrlListCat.cpp - rows of the category control's flat list.
#include "QorUiCtrlListCat.h"

#include "QorCategoryData.h"

int QorUiCtrlListCat::findRow(const CCatDisplayItem* item) const
{
  if (!item)
    return -1;
  for (int row = 0; row < GetItemCount(); ++row)
    if (reinterpret_cast<const CCatDisplayItem*>(GetItemData(row)) == item)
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
