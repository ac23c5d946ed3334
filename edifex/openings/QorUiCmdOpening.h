// QorUiCmdOpening.h - the command group of plain openings (holes in a wall
// without a door or window): their properties, and "QorOpening", which
// gathers the opening commands under one prompt.
#pragma once
#include <span>

#include "QorOpeningCommands.h"

class QorUiCmdOpening : public QorUiCmd {
public:
  /// The menu of selected openings, with the custom-shape items that suit them.
  std::unique_ptr<QorUiMenu> getContextMenu(const KyRxClass* cls,
                                            const KyDbObjectIdArray& ids) override;
  bool onContextMenuCommand(unsigned id) override;
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// The opening's properties on the palette for a selection of openings.
  bool handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids, int value,
                              bool* result) override;
  /// A new opening takes the drawing's defaults; 3 for another object.
  int approveObject(KyRxObject* object) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  /// The display-property pages of the group's representations.
  void addPropertyPages(void* sheetExtension) override;
  /// The in-place edit of the element's custom shape.
  bool handleClassAction(const KyRxClass* cls, const KyRxClass* other, int action, std::intptr_t a,
                         std::intptr_t b, std::intptr_t c) override;
  bool queryClassAction(const KyRxClass* cls, const KyRxClass* other, int action,
                        bool* allowed) override;
  /// The rows registered, in registration order.
  static std::span<const QorOpeningCommandRow> commands();
};

/// "QorOpening": the opening commands by keyword until Enter.
void qorOpeningCommand();
