// QorUiCmdRoof.h - the roof command group: the roof commands on the host's
// command stack, "QorRoof", which gathers them under one prompt, and the
// group's answers for roofs.
#pragma once
#include <span>

#include "QorOpeningCommands.h"

class QorUiCmdRoof : public QorUiCmd {
public:
  /// Menu 2434 for roofs; none for any other class.
  std::unique_ptr<QorUiMenu> getContextMenu(const KyRxClass* cls,
                                            const KyDbObjectIdArray& ids) override;
  bool onContextMenuCommand(unsigned id) override;
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// Roofs on the property palette; false for another class.
  bool handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids, int value,
                              bool* result) override;
  /// A new roof takes the working drawing's defaults and the outline of a
  /// new roof: 0, or 3 for another object.
  int approveObject(KyRxObject* object) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  /// The rows registered, in registration order.
  static std::span<const QorOpeningCommandRow> commands();
};
