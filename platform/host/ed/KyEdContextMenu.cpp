// KyEdContextMenu.cpp - the host's right-click menu, merged from the
// modules' context menus with its own item ids routed back to them.
#include "KyEdContextMenu.h"

#include <algorithm>
#include <memory>

#include "KyDbEntity.h"
#include "KyDbObject.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

namespace {

struct Registered {
  KyEdUIContext* context;
  const KyRxClass* cls; // object menus only
  std::string appName;  // default menus only
};

std::vector<Registered>& defaults()
{
  static std::vector<Registered> menus;
  return menus;
}

std::vector<Registered>& objects()
{
  static std::vector<Registered> menus;
  return menus;
}

bool remove(std::vector<Registered>& menus, const KyEdUIContext* context, const KyRxClass* cls)
{
  return std::erase_if(
             menus, [&](const Registered& r) { return r.context == context && r.cls == cls; }) > 0;
}

/// An item of the host's menu: the context that offered it and its id there.
struct Route {
  KyEdUIContext* context;
  std::uint32_t id;
};

struct MenuDestroyer {
  void operator()(KyWinMenuHandle* menu) const { DestroyMenu(menu); }
};
using MenuPtr = std::unique_ptr<KyWinMenuHandle, MenuDestroyer>;

/// The host's menu; item ids are 1 + their index in `routes`.
struct HostMenu {
  MenuPtr menu{CreatePopupMenu()};
  std::vector<Route> routes;
};

constexpr UINT kKeptStates = MF_GRAYED | MF_DISABLED | MF_CHECKED;

/// Appends copies of the source's items to the target, numbered for the host.
void copyItems(HMENU source, HMENU target, KyEdUIContext* context, std::vector<Route>& routes)
{
  for (int i = 0; i < GetMenuItemCount(source); ++i) {
    const UINT at = static_cast<UINT>(i);
    char text[256] = {};
    GetMenuString(source, at, text, sizeof text, MF_BYPOSITION);
    const UINT state = GetMenuState(source, at, MF_BYPOSITION);
    if (HMENU sub = GetSubMenu(source, i)) {
      HMENU copy = CreatePopupMenu();
      copyItems(sub, copy, context, routes);
      AppendMenu(target, MF_POPUP | (state & kKeptStates), reinterpret_cast<UINT_PTR>(copy), text);
    } else if (state & MF_SEPARATOR) {
      AppendMenu(target, MF_SEPARATOR, 0, nullptr);
    } else {
      routes.push_back({context, GetMenuItemID(source, i)});
      AppendMenu(target, MF_STRING | (state & kKeptStates), routes.size(), text);
    }
  }
}

/// The deepest class all the entities share; null when none opens.
const KyRxClass* commonClass(const std::vector<KyDbObjectId>& ids)
{
  const KyRxClass* common = nullptr;
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    if (!entity)
      continue;
    const KyRxClass* cls = entity->isA();
    if (!common)
      common = cls;
    while (common && !cls->isDerivedFrom(common))
      common = common->myParent();
  }
  return common;
}

/// A context's menu, when it offers one with items.
HMENU offered(KyEdUIContext* context, const KyRxClass* cls, const std::vector<KyDbObjectId>& ids)
{
  HMENU* menu = context->getMenuContext(cls, ids);
  return menu && IsMenu(*menu) && GetMenuItemCount(*menu) > 0 ? *menu : nullptr;
}

HostMenu build(const std::vector<KyDbObjectId>& ids)
{
  HostMenu host;
  // A context may add or remove menus while asked: ask those there now.
  if (ids.empty()) {
    for (const Registered& r : std::vector(defaults()))
      if (HMENU menu = offered(r.context, nullptr, ids)) {
        HMENU popup = CreatePopupMenu();
        copyItems(menu, popup, r.context, host.routes);
        AppendMenu(host.menu.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(popup), r.appName.c_str());
      }
    return host;
  }
  const KyRxClass* cls = commonClass(ids);
  for (const Registered& r : std::vector(objects()))
    if (cls && cls->isDerivedFrom(r.cls))
      if (HMENU menu = offered(r.context, cls, ids)) {
        if (GetMenuItemCount(host.menu.get()) > 0)
          AppendMenu(host.menu.get(), MF_SEPARATOR, 0, nullptr);
        copyItems(menu, host.menu.get(), r.context, host.routes);
      }
  return host;
}

} // namespace

int kyedAddDefaultContextMenu(KyEdUIContext* context, const void*, const char* appName)
{
  if (!context || !appName || !*appName ||
      std::ranges::any_of(defaults(), [&](const Registered& r) { return r.context == context; }))
    return 0;
  defaults().push_back({context, nullptr, appName});
  return 1;
}

int kyedRemoveDefaultContextMenu(KyEdUIContext* context)
{
  return remove(defaults(), context, nullptr) ? 1 : 0;
}

int kyedAddObjectContextMenu(const KyRxClass* cls, KyEdUIContext* context, const void*)
{
  if (!cls || !context || std::ranges::any_of(objects(), [&](const Registered& r) {
        return r.context == context && r.cls == cls;
      }))
    return 0;
  objects().push_back({context, cls, {}});
  return 1;
}

int kyedRemoveObjectContextMenu(const KyRxClass* cls, KyEdUIContext* context)
{
  return cls && remove(objects(), context, cls) ? 1 : 0;
}

int kyedRightClick(const std::string& choice)
{
  std::vector<KyDbObjectId> ids;
  kyedGetCurrentSelectionSet(ids);
  const HostMenu host = build(ids);
  if (GetMenuItemCount(host.menu.get()) <= 0) {
    kyutPrintf("\nNo context menu.");
    return kKyEdError;
  }
  if (choice.empty()) {
    kyutPrintf("\n%s", kyWinMenuText(host.menu.get(), 0).c_str());
    return kKyEdNormal;
  }
  HMENU holder = nullptr;
  int position = 0;
  const bool found = kyWinFindMenuItem(host.menu.get(), choice, holder, position);
  const UINT state = found ? GetMenuState(holder, static_cast<UINT>(position), MF_BYPOSITION) : 0;
  const UINT id = found ? GetMenuItemID(holder, position) : 0;
  if (!found || (state & (MF_GRAYED | MF_DISABLED | MF_POPUP | MF_SEPARATOR)) || id == 0 ||
      id > host.routes.size()) {
    kyutPrintf("\nThe context menu has no item %s to choose.", choice.c_str());
    return kKyEdError;
  }
  const Route route = host.routes[id - 1];
  route.context->onCommand(route.id);
  return kKyEdNormal;
}
