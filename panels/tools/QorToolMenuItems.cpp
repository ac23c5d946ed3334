// QorToolMenuItems.cpp - free command ids and entries inserted into menus.
#include "QorToolMenuItems.h"

#include <set>

#include "KyWinMenu.h"

namespace {

void collectIds(HMENU menu, std::set<UINT>& ids)
{
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    if (HMENU sub = GetSubMenu(menu, i))
      collectIds(sub, ids);
    else
      ids.insert(GetMenuItemID(menu, i));
  }
}

} // namespace

bool qorFreeMenuCommandId(HMENU menu, UINT start, UINT& id)
{
  id = start;
  if (!menu)
    return false;
  // Every id of the tree at once: raised past a submenu's ids first, an id
  // could land on one of them again when the top level pushes it on.
  std::set<UINT> used;
  collectIds(menu, used);
  while (used.count(id))
    ++id;
  return true;
}

bool qorInsertMenuItem(HMENU searchMenu, HMENU targetMenu, const char* text, UINT first, UINT last,
                       UINT& id)
{
  if (!qorFreeMenuCommandId(searchMenu, first, id) || id < first || id > last || !targetMenu)
    return false;
  UINT position = 0;
  for (UINT state; (state = GetMenuState(targetMenu, position, MF_BYPOSITION)) != UINT(-1);
       ++position)
    if ((state & MF_SEPARATOR) && !(state & MF_POPUP)) // a popup's count shares the bit
      break;
  return InsertMenu(targetMenu, position, MF_BYPOSITION | MF_STRING, id, text) != FALSE;
}
