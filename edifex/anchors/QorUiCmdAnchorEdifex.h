// QorUiCmdAnchorEdifex.h - the anchor command group: objects attached to
// walls and space boundaries and freed again, their anchors moved to another
// wall or boundary, objects swapped between grid-assembly cells, the menus
// of anchored objects and the anchor page of the object property sheet.
#pragma once
#include <span>

#include "QorOpeningCommands.h"

class QorUiCmdAnchorEdifex : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// The menu of the selected objects' common anchor class, else the
  /// railing or stair menu by their common class; none for anything else.
  std::unique_ptr<QorUiMenu> getContextMenu(const KyRxClass* cls,
                                            const KyDbObjectIdArray& ids) override;
  bool onContextMenuCommand(unsigned id) override;
  /// At most one page, for the anchor class the sheet's objects share.
  void addPropertyPages(void* sheetExtension) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  /// The rows registered, in registration order.
  static std::span<const QorOpeningCommandRow> commands();
};

void qorWallAnchorCommand();
void qorSpaceBoundaryAnchorCommand();
void qorGridAssemblyAnchorCommand();
