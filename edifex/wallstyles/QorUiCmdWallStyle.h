// QorUiCmdWallStyle.h - the wall style command group, and the fixed sample
// wall styles that "QorWall Hardwire" puts into a drawing.
#pragma once
#include <span>

#include "QorOpeningCommands.h"

class QorUiCmdWallStyle : public QorUiCmd {
public:
  /// "-QorWallStyle"; the dialog commands come with the style sheet.
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// No class yet: the group edits styles only through its command.
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  static std::span<const QorOpeningCommandRow> commands();
};

/// Adds the nine sample wall styles to the working drawing; a name there
/// already keeps its style. Each style is said once.
void qorHardwireSampleWallStyles();
