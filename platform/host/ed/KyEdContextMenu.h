// KyEdContextMenu.h - context menus modules add to the host's right-click
// menu: default ones (nothing selected) and object ones (for the selected
// entities' class), with the host's menu built from them and a choice sent
// back to the module that offered it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyWinMenu.h"

class KyRxClass;

/// A module's context menu. The host asks it for its menu each time the user
/// right-clicks and tells it the id of the item chosen from it.
class KyEdUIContext {
public:
  virtual ~KyEdUIContext() = default;
  /// The menu for the selected entities (none for a default menu) and the
  /// class they share; the handle stays the context's. Null offers nothing.
  virtual HMENU* getMenuContext(const KyRxClass* cls, const std::vector<KyDbObjectId>& ids) = 0;
  /// The item of the context's own menu that was chosen.
  virtual void onCommand(std::uint32_t id) = 0;
};

/// Adds the module's default menu, shown in a popup under `appName`; 0 when
/// refused (no context or name, or the context is there already).
int kyedAddDefaultContextMenu(KyEdUIContext* context, const void* appId, const char* appName);
/// 0 when the context was not added.
int kyedRemoveDefaultContextMenu(KyEdUIContext* context);
/// Adds an object menu for entities of the class and its descendants; 0 when refused.
int kyedAddObjectContextMenu(const KyRxClass* cls, KyEdUIContext* context, const void* appId);
int kyedRemoveObjectContextMenu(const KyRxClass* cls, KyEdUIContext* context);

/// The user's right-click on the current drawing: the object menus for the
/// pick-first selection, or the default menus without one. An empty `choice`
/// prints the menu; else the item by text path ("Wall>Add", '&' ignored) or id
/// is sent to its context. kKyEdError when there is no menu or no such item
/// (or it is greyed), with a message.
int kyedRightClick(const std::string& choice);
