// QorUiCmdCourtesyMessages.h - the switches of the three courtesy messages:
// opening a drawing of another release, copying objects of a newer one and
// saving in an older format.
#pragma once
#include "QorUiCmd.h"

class QorUiCmdCourtesyMessages : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// Message 11929 for a format below version 25, unless switched off: on
  /// the command line while a script runs, else as a warning.
  static void showPreviousVersionSaveMessage(int version);
};

/// Whether the user's switch of that name shows its message; a missing
/// value (or no settings) shows it.
bool qorCourtesyMessageOn(const char* name);
