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
  /// The in-place edit operations of the endcap, sweep-profile and body
  /// editors on a wall (`b` points at the editor's id, `a` at the edited
  /// component's): 1 saves as new, 2 discards, 3 and 4 save, 5 (the wall
  /// was erased) ends the edit; 11 and 12 show and hide endcap edges.
  bool handleClassAction(const KyRxClass* cls, const KyRxClass* other, int action, std::intptr_t a,
                         std::intptr_t b, std::intptr_t c) override;
  /// The sweep-profile editor on a wall may save as new (query 1).
  bool queryClassAction(const KyRxClass* cls, const KyRxClass* other, int action,
                        bool* allowed) override;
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
