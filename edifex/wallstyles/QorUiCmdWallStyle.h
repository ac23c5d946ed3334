// QorUiCmdWallStyle.h - the wall style command group: the wall style
// dictionary editor, the style of a picked wall opened in it, the
// command-line editor, the sheet for one style when the command module asks,
// and the fixed sample wall styles that "QorWall Hardwire" puts into a drawing.
#pragma once
#include <span>

#include "QorOpeningCommands.h"

class QorUiCmdWallStyle : public QorUiCmd {
public:
  /// Item 1063 runs "QorWallStyle"; no other item is the group's.
  bool onContextMenuCommand(unsigned id) override;
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// One wall style on its sheet; false for other classes or counts.
  bool editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids, CWnd* parent,
                   bool* handled) override;
  /// The dictionary accessor of wall styles.
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  static std::span<const QorOpeningCommandRow> commands();
};

/// "QorWallStyle": the style manager's groups first, else the editor.
void qorWallStyleCommand();
/// "QorWallStyleEdit": the editor of the picked wall's drawing, its style selected.
void qorWallStyleEditCommand();

/// Adds the nine sample wall styles to the working drawing; a name there
/// already keeps its style. Each style is said once.
void qorHardwireSampleWallStyles();
