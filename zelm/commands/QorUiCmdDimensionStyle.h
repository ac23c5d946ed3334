// QorUiCmdDimensionStyle.h - the dimension style command group: the style
// dictionary editor, the same editor on the style of a picked dimension
// group, the command-line style editor, and one dimension style edited on
// its sheet at another group's request.
#pragma once
#include "QorUiCmd.h"

class QorUiCmdDimensionStyle : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// One dimension style on its sheet; false for another class or count.
  bool editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids, CWnd* parent,
                   bool* handled) override;
  /// Dimension groups and the dimension style dictionary's accessor class.
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
};

/// "QorDimStyle": the command manager's groups first, else the editor.
void qorCmdDimStyle();
/// "QorDimStyleEdit": the editor with the picked group's style selected.
void qorCmdDimStyleEdit();
