// QorUiCmdSpace.h - the space command group: spaces placed with the create
// jig, at the command line or beside the palette, or like a picked space;
// "QorSpace" gathers them under one prompt. Also the space selections its
// commands share.
#pragma once
#include <span>

#include "QorOpeningCommands.h"

class QorStrObjIdList;

class QorUiCmdSpace : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// For spaces: adding, converting, joining, dividing, swapping, interference.
  std::unique_ptr<QorUiMenu> getContextMenu(const KyRxClass* cls,
                                            const KyDbObjectIdArray& ids) override;
  bool onContextMenuCommand(unsigned id) override;
  /// Double-click: spaces on the property palette, one space style on its sheet.
  bool handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids, int value,
                              bool* result) override;
  /// A sample space: a rectangle of the style's nominal length and width,
  /// 100 by 100 without them, placed by the current coordinate system.
  int approveObject(KyRxObject* object) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  /// The rows registered, in registration order.
  static std::span<const QorOpeningCommandRow> commands();
};

/// The spaces the user selects; false when the selection was cancelled.
bool qorSelectSpaces(KyDbObjectIdArray& ids);
/// One space the user picks; false when none was picked.
bool qorSelectSpace(KyDbObjectId& id);
/// The working drawing's space styles with their ids; none (said) in a
/// drawing of a newer release.
void qorListSpaceStyles(QorStrObjIdList& styles);
