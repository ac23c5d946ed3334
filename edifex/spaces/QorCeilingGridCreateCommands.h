// QorCeilingGridCreateCommands.h - the commands that create ceiling grids
// with the ceiling grid jig: from the last-used values, with or without the
// property palette, or like a grid picked first.
#pragma once
#include <span>

#include "QorOpeningCommands.h"

/// Places ceiling grids until Enter, the settings on the palette when asked.
void qorCeilingGridAdd(bool withPalette);
/// Places ceiling grids made like a picked one (no custom grid).
void qorCeilingGridAddSelected();

/// Registers the three create commands until the ceiling grid group takes
/// them over.
class QorUiCmdCeilingGridCreate : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// The rows registered, in registration order.
  static std::span<const QorOpeningCommandRow> commands();
};
