// QorUiCmdDispConfigDefine.h - "-QorDisplayConfigSetCurrent": shows the
// display configuration in force and makes another current by name.
#pragma once
#include <string>

#include "QorUiCmd.h"

class QorUiCmdDispConfigDefine : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
};

/// The command: the configuration in force, then names asked until one is
/// set, listed or the prompt is cancelled.
void qorDisplayConfigSetCurrent();
/// One prompt; true asks again (the name was no configuration).
bool qorAskDisplayConfig();
/// Prints the drawing's configuration names.
void qorListDisplayConfigs();
/// Makes the named configuration current for the current viewport, or for
/// the drawing without one; true when the name is no configuration.
bool qorSetCurrentDisplayConfig(const std::string& name);
