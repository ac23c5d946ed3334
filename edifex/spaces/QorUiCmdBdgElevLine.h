// QorUiCmdBdgElevLine.h - the building elevation line command group: lines
// added between two points, reversed, shown on the palette and generated
// into elevations; "QorBldgElevationLine" gathers them under one prompt.
#pragma once
#include <span>

#include "QorOpeningCommands.h"

class QorUiCmdBdgElevLine : public QorUiCmd {
public:
  std::unique_ptr<QorUiMenu> getContextMenu(const KyRxClass* cls,
                                            const KyDbObjectIdArray& ids) override;
  bool onContextMenuCommand(unsigned id) override;
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// Double-click: elevation lines on the property palette.
  bool handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids, int value,
                              bool* result) override;
  /// A sample elevation line for viewers: 0, or 3 for another object.
  int approveObject(KyRxObject* object) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  /// The rows registered, in registration order.
  static std::span<const QorOpeningCommandRow> commands();
};
