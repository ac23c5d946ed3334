// QorUiCmdWall.h - the wall command group: the wall commands on the host's
// command stack, and "QorWall", which gathers them under one prompt.
#pragma once
#include <memory>
#include <span>
#include <vector>

#include "KyEdCommandStack.h"
#include "QorUiCmd.h"

/// One wall command: names, flags, whether it leaves a drawing of a newer
/// release alone, and its handler.
struct QorWallCommandRow {
  const char* globalName;
  unsigned localNameId;
  int flags;
  bool refusesNewerDrawing;
  void (*handler)();
};

class QorUiCmdWall : public QorUiCmd {
public:
  /// Menu 2442 for selected walls: the items of the commands that exist.
  std::unique_ptr<QorUiMenu> getContextMenu(const KyRxClass* cls,
                                            const KyDbObjectIdArray& ids) override;
  /// Queues the command of the chosen item.
  bool onContextMenuCommand(unsigned id) override;
  /// A display-properties sheet ("DISPPROPS") of wall plan display
  /// properties gets the cut-plane page and the plan page, one of wall model
  /// display properties the model page.
  void addPropertyPages(void* sheetExtension) override;
  /// One cleanup group definition on its sheet; false for other classes or counts.
  bool editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids, CWnd* parent,
                   bool* handled) override;
  /// The group serves walls and cleanup group definitions.
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  /// Adds every row; each refusing row first tests the working drawing.
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// The rows registered, in registration order.
  static std::span<const QorWallCommandRow> commands();
};

/// "QorWall Cleanup": the command manager's groups first, else the editor
/// of the drawing's cleanup group definitions.
void qorCleanupGroupDefinitionsCommand();
/// "QorWall": the wall commands by keyword until Enter.
void qorWallCommand();
