// QorUiCmdCurtainWallLayout.h - the curtain-wall command group: the
// curtain-wall commands on the host's command stack, "QorCurtainWall" and
// "QorCurtainWallConvert", which gather them under one prompt each, and
// reversing a curtain wall.
#pragma once
#include <span>

#include "QorOpeningCommands.h"

class QorDbCurtainWallLayout;

class QorUiCmdCurtainWallLayout : public QorUiCmd {
public:
  /// Adds every command whose handler exists; all but the grid conversions
  /// first leave a drawing of a newer release alone.
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// Menu 2425 for selected curtain walls, with the items of the commands
  /// that exist; none while the first is edited in place as a grid.
  std::unique_ptr<QorUiMenu> getContextMenu(const KyRxClass* cls,
                                            const KyDbObjectIdArray& ids) override;
  bool onContextMenuCommand(unsigned id) override;
  /// Curtain walls asked for go on the property palette.
  bool handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids, int value,
                              bool* result) override;
  /// A new curtain wall takes the working drawing's entity and object defaults and a straight
  /// baseline three times its base height long from the origin along world
  /// X, laid out; 3, nothing changed, for another object.
  int approveObject(KyRxObject* object) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  /// The rows registered, in registration order.
  static std::span<const QorOpeningCommandRow> commands();
};

/// Turns the curtain wall, open for write, end for end: its baseline, roof
/// and floor lines and its start and end miters. False, with nothing
/// changed, for one that follows a curve of the drawing.
bool qorReverseCurtainWall(QorDbCurtainWallLayout& wall);
