// QorUiCmdVersionInfo.h - the command module's commands about the drawing as
// a whole: the version report of the loaded family modules and the menu of
// display configurations.
#pragma once
#include "QorUiCmd.h"

class QorUiCmdVersionInfo : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
};

/// "QorVersion": each loaded family module prints its file's version block.
void qorPrintFamilyVersions();
