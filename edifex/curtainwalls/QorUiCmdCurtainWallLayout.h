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
  /// The rows registered, in registration order.
  static std::span<const QorOpeningCommandRow> commands();
};

/// Turns the curtain wall, open for write, end for end: its baseline, roof
/// and floor lines and its start and end miters. False, with the baseline
/// kept, for one that follows a curve of the drawing.
bool qorReverseCurtainWall(QorDbCurtainWallLayout& wall);
