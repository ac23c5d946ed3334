// QorEdUiContext.h - the command module's object context menu: the menu the
// command manager merges from every loaded module's groups for the selection.
#pragma once
#include "KyEdContextMenu.h"

/// Registered for the host's entity class, so it is asked for every selection.
class QorEdUiContext : public KyEdUIContext {
public:
  QorEdUiContext() = default;
  ~QorEdUiContext() override;
  QorEdUiContext(const QorEdUiContext&) = delete;
  QorEdUiContext& operator=(const QorEdUiContext&) = delete;

  HMENU* getMenuContext(const KyRxClass* cls, const std::vector<KyDbObjectId>& ids) override;
  void onCommand(std::uint32_t id) override;

  void registerForEntities(const void* appId);
  void unregisterForEntities();

private:
  HMENU mMenu = nullptr; // the handle last handed to the host; ours
  bool mRegistered = false;
};
