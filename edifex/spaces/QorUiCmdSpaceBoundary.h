// QorUiCmdSpaceBoundary.h - the space boundary command group: boundaries
// drawn edge by edge (with the palette, at the command line, like a picked
// boundary, or as new edges of one), changed at the command line beside the
// modify dialog or in the edges sheet; "QorSpaceBoundary" gathers them
// under keyword menus.
#pragma once
#include <span>

#include "QorOpeningCommands.h"

class QorUiCmdSpaceBoundary : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// For space boundaries and the classes derived from them.
  std::unique_ptr<QorUiMenu> getContextMenu(const KyRxClass* cls,
                                            const KyDbObjectIdArray& ids) override;
  bool onContextMenuCommand(unsigned id) override;
  /// Double-click on a space boundary: its properties on the palette.
  bool handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids, int value,
                              bool* result) override;
  /// The sample boundary: a room with a bay and two inner edges; 3 for
  /// another object.
  int approveObject(KyRxObject* object) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  /// The rows registered, in registration order.
  static std::span<const QorOpeningCommandRow> commands();
};
