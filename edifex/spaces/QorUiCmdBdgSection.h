// QorUiCmdBdgSection.h - the command group of the results cut from section
// and elevation lines (building sections and 2d sections): their
// properties and their update from the line; "QorBldgSection" gathers them.
#pragma once
#include <span>

#include "QorOpeningCommands.h"

class QorUiCmdBdgSection : public QorUiCmd {
public:
  std::unique_ptr<QorUiMenu> getContextMenu(const KyRxClass* cls,
                                            const KyDbObjectIdArray& ids) override;
  bool onContextMenuCommand(unsigned id) override;
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// Double-click: building sections on the property palette.
  bool handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids, int value,
                              bool* result) override;
  /// A sample building section cut by the drawing's first section line that
  /// opens, centred on the origin: 0, or 3 for another object or no line.
  int approveObject(KyRxObject* object) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  /// The rows registered, in registration order.
  static std::span<const QorOpeningCommandRow> commands();
};
