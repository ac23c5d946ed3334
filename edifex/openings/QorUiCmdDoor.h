// QorUiCmdDoor.h - the door command group: adding doors along walls (with
// and without the property palette, or like a picked door), their
// properties, and "QorDoor", which gathers them under one prompt.
#pragma once
#include <span>

#include "QorOpeningCommands.h"

class QorUiCmdDoor : public QorUiCmd {
public:
  /// The door menu for a selection of doors: add, add like the selected one,
  /// properties.
  std::unique_ptr<QorUiMenu> getContextMenu(const KyRxClass* cls,
                                            const KyDbObjectIdArray& ids) override;
  bool onContextMenuCommand(unsigned id) override;
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// The door's properties on the palette for a selection of doors.
  bool handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids, int value,
                              bool* result) override;
  /// A new door takes the drawing's defaults; 3 for another object.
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

/// "QorDoor": the door commands by keyword until Enter.
void qorDoorCommand();
