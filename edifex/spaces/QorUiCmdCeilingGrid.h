// QorUiCmdCeilingGrid.h - the ceiling-grid command group: grids created,
// converted from layout grids, shown on the palette, modified beside a
// dialog and edited line by line; "QorCeilingGrid" gathers them under one
// prompt. Also the steps its commands share.
#pragma once
#include <span>

#include "QorOpeningCommands.h"

class QorToolBase;

class QorUiCmdCeilingGrid : public QorUiCmd {
public:
  /// Menu 2424 for a selection of ceiling grids unless every one is custom.
  std::unique_ptr<QorUiMenu> getContextMenu(const KyRxClass* cls,
                                            const KyDbObjectIdArray& ids) override;
  bool onContextMenuCommand(unsigned id) override;
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// Double-click: ceiling grids (exactly that class) on the property palette.
  bool handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids, int value,
                              bool* result) override;
  /// A rectangular sample grid of 144 by 192 in bays of 24 by 48, in drawing
  /// units; 3, nothing changed, for another object.
  int approveObject(KyRxObject* object) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  /// The rows registered, in registration order.
  static std::span<const QorOpeningCommandRow> commands();
};

/// The ceiling grids the user selects, in selection order; empty when the
/// selection was cancelled or took none.
KyDbObjectIdArray qorSelectCeilingGrids();
/// False, with warning 3708, when a grid that opens has another shape than
/// the first (rectangular taken when the first does not open).
bool qorCheckCeilingGridShapes(const KyDbObjectIdArray& ids);
/// True, with string 7315 printed, when any of the ids is a custom grid.
bool qorRefuseCustomCeilingGrids(const KyDbObjectIdArray& ids);
/// Selected layout grids become ceiling grids of their geometry, with the
/// tool's settings first when there is one; the originals erased when asked.
void qorConvertLayoutGridsToCeilingGrids(QorToolBase* tool);
/// 120 inches in the working drawing's linear unit.
double qorCeilingGridDefaultDistance();
