// QorUiCmdTool.h - the tool palettes' command group: the settings of the
// drawing's tool applied to picked objects, and a picture of picked objects
// made the tool's palette image.
#pragma once
#include "QorUiCmd.h"

/// The panel module's application makes the group when the module starts.
class QorUiCmdTool : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
};

/// "QorApplyToolToObjects": the objects picked of the class of the drawing's
/// tool take its carried settings (one undo step); nothing without a tool.
void qorCmdApplyToolToObjects();
/// "QorSetToolImageFromSelection": the picked objects drawn become the
/// tool's image; the picture file goes in every case.
void qorCmdSetToolImageFromSelection();
